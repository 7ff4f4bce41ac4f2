#pragma once
// The detail page tests: the web fixture with the website settings at their file
// defaults (as after the program's start, so the style sheets a run writes have their
// sizes), a page builder that records every page the run asks for and writes a small
// page through the page set-up, and helpers for
// property rows, pictures, map positions and the files the run writes.

#include <QFile>
#include <functional>

#include "WebFixture.h"
#include "core/config/MapSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/config/cImageObject.h"
#include "platform/text/TextCodec.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"

namespace WebTest {

// One page the run asked for.
struct BuiltPage {
    qint32 number = 0;
    qint16 memberRun = 0;
    bool memberRecord = false;  // the member-area settings record was passed
    bool singlePage = false;
    QString path;               // relative to the application folder, with '/'
};

class DetailFixture : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        SysFile::LoadHomepage();
        MapSetting = MapSettingType{};
        installRecorder(0);
        installRecorder(1);
    }
    void TearDown() override {
        Html::SetDetailPageBuilder(0, {});
        Html::SetDetailPageBuilder(1, {});
        Html::SetDetailRunStatus(nullptr);
        MapSetting = MapSettingType{};
        WebFixture::TearDown();
    }

    // The recording builder of a design: sets the page up, writes two lines (the
    // hook runs between them) and closes the page.
    void installRecorder(int design) {
        Html::SetDetailPageBuilder(design, [this](const HpPageSetting& s, bool single, qint16 memberRun, bool preview) {
            const Html::DetailPage p = Html::BeginDetailPage(s, single, memberRun, preview);
            BuiltPage b;
            b.number = p.BukkenNo;
            b.memberRun = memberRun;
            b.memberRecord = &s == &HpKyojyu[1] || &s == &HpJigyo[1] || &s == &HpChusya[1];
            b.singlePage = single;
            b.path = relative(p.PagePath);
            built << b;
            PageWriter page(p.PagePath);
            page.writeLine(QStringLiteral("new ") + QString::number(p.BukkenNo));
            if (duringPage)
                duringPage(p.BukkenNo);
            page.writeLine(QStringLiteral("end"));
            page.close();
            return p.PagePath;
        });
    }

    static QString relative(const QString& systemPath) {
        return systemPath.mid(AppFolder().size()).replace(u'\\', u'/');
    }
    // A published live property of the kind with the publication option.
    void addPublished(qint64 number, int kind = 0, int option = 0, const QVariantMap& more = {}) {
        QVariantMap c{{QStringLiteral("種別"), kind},
                      {QStringLiteral("物件分類"), 0},
                      {QStringLiteral("HP公開"), true},
                      {QStringLiteral("公開オプション"), option}};
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addLive(number, c);
    }
    void addMap(qint64 number, bool memberOnly) {
        db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (?, ?)"), {number, memberOnly});
    }
    // A member-only photo in slot 4, its file present or not.
    void addMemberPhoto(qint32 number, bool withFile) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, 1, 1, 1)"), {number});
        if (withFile)
            touch(relative(ImageObject().ImagePath(number, 4, 0, PublishFlag::Yes, 1)));
    }
    QByteArray fileBytes(const QString& relativePath) {
        QFile f(folder.path(relativePath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList pathsBuilt() const {
        QStringList out;
        for (const BuiltPage& b : built)
            out << b.path;
        return out;
    }

    QList<BuiltPage> built;
    std::function<void(qint32)> duringPage;
};

} // namespace WebTest
