/*
 * Prepares the settings, database rows and log file that the area page tests share, and offers
 * short calls for adding properties, starting a run and reading the pages back. SetUp builds on
 * the base fixture, whose folder and database it uses at once. A test then adds properties, calls
 * run and looks at the result through index, listed or logText. The cancel flag and the status
 * object belong to Html and not to the fixture, so TearDown resets them; StopAtFile uses both to
 * break off a run midway.
 */
#pragma once
// The area, featured and saved-search page tests: the classic fixture with three areas of
// line 10's stations, a log file and helpers for the pages and their listed properties.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "ClassicFixture.h"
#include "core/config/HpGeneralSetting.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "web/area/HtmlArea.h"
#include "web/detail/HtmlDetail.h"

namespace WebTest {

class AreaFixture : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        HpGeneralSetting.Visible = {true, true, false, false, true};
        HpGeneralSetting.Title = QStringLiteral("緑町不動産");
        HpGeneralSetting.ListNoMake = 0;
        Logger().setOutputPath(AppFolder() + QStringLiteral("area.log"));
        Logger().setOutputLevel(cLogger2::Debug);
        Logger().setAllowOutput(true);
        // Area 1 (stations 10-1, 10-2), area 2 (10-3), area 3 hidden for every kind (10-4).
        area(1, QStringLiteral("北<区>"), true);
        area(2, QStringLiteral("南区"), true);
        area(3, QStringLiteral("西区"), false);
        for (int s : {1, 2})
            areaStation(1, 10, s);
        areaStation(2, 10, 3);
        areaStation(3, 10, 4);
    }
    // A status object usually lives on the stack of a test, so its pointer must not outlast it,
    // and a cancel flag left set would reach into the next test. This is undone before the base
    // fixture is torn down.
    void TearDown() override {
        Html::SetOutputCancel(0);
        Html::SetDetailRunStatus(nullptr);
        Logger().setAllowOutput(false);
        ClassicFixture::TearDown();
    }
    // One flag fills the three display columns, so an area is shown or hidden for every kind
    // alike.
    void area(int no, const QString& name, bool shown) {
        db.execute(QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示, HP表示J, HP表示P) VALUES (?, ?, ?, ?, ?)"),
                   {no, name, shown, shown, shown});
    }
    void areaStation(int area, int line, int station) {
        db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (?, ?, ?)"), {area, line, station});
    }
    // A published live property of kind 0 at station 10-s1 (and 10-s2 as its second pair).
    void property(qint64 number, int s1, int s2 = 0, const QVariantMap& more = {}) {
        QVariantMap c{{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), s1}, {QStringLiteral("駅名"), QStringLiteral("駅") + QString::number(s1)},
                      {QStringLiteral("種目コード"), QStringLiteral("10")}};
        // A second station of 0 means that there is no second pair.
        if (s2 != 0) {
            c.insert(QStringLiteral("沿線番号2"), 10);
            c.insert(QStringLiteral("駅番号2"), s2);
            c.insert(QStringLiteral("駅名2"), QStringLiteral("駅") + QString::number(s2));
        }
        // Merged last, so a test can override the defaults: 種目コード "11" in more replaces the "10"
        // above. Kind and publication option are read from the merged map for the same reason.
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addPublished(number, c.value(QStringLiteral("種別"), 0).toInt(), c.value(QStringLiteral("公開オプション"), 0).toInt(), c);
    }
    // The member index has its own folder and a 2 in its name: Html/area.html against
    // Html/kaiin/area2.html.
    QString index(bool member = false, const QString& name = QStringLiteral("area")) {
        return pageText(member ? QStringLiteral("Html/kaiin/") + name + QStringLiteral("2.html") : QStringLiteral("Html/") + name + QStringLiteral(".html"));
    }
    bool exists(const QString& relativePath) { return QFileInfo::exists(folder.path(relativePath)); }
    QString logText() {
        QFile f(AppEnv::nativePath(AppFolder() + QStringLiteral("area.log")));
        // A log that cannot be opened reads as empty text.
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    void run(bool member = false, std::int16_t kind = 0, bool updatedOnly = false, const QString& next = QStringLiteral("false")) {
        Html::MakeAreaHtml(member, kind, next, updatedOnly);
    }
    // The 物件番号 of the detail links of a list page, in order.
    QStringList listed(const QString& relativePath) {
        QStringList out;
        // Captures the last number, so syousai/10/123ssi.html gives 123, with or without the ssi
        // or dat suffix.
        static const QRegularExpression link(QStringLiteral("syousai/\\d+/(\\d+)(?:ssi|dat)?\\.html"));
        for (auto m = link.globalMatch(pageText(relativePath)); m.hasNext();) {
            const QString n = m.next().captured(1);
            // A property linked more than once counts once, at its first place.
            if (!out.contains(n))
                out << n;
        }
        return out;
    }
};


// Stops the run when the status bar names the given page.
class StopAtFile : public Html::IDetailRunStatus {
public:
    explicit StopAtFile(QString file) : m_file(std::move(file)) {}
    void setRunText(const QString&) override {}
    void setFileText(const QString& text) override {
        // This merely sets the flag; the run goes on until it next checks it.
        if (text.startsWith(m_file))
            Html::SetOutputCancel(-1);
    }

private:
    QString m_file;
};


} // namespace WebTest
