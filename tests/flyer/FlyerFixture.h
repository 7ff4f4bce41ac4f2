#pragma once
// An installation with the main database and template folders the tests write
// themselves: template lines built field by field, properties as one-row recordsets,
// the renderer drawing on a page document, and the error boxes it shows.

#include <QDir>
#include <QFile>
#include <QMap>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/mShellKt_db.h"
#include "flyer/cAdvTemplate.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PageDocument.h"
#include "platform/text/TextCodec.h"
#include "shell/startup/KtMain.h"
#include "support/TempAppFolder.h"

using PD = PageDocument;
inline constexpr double kMm = 56.7;

inline bool nearRect(const QRectF& a, const QRectF& b) {
    return std::abs(a.left() - b.left()) < 1e-6 && std::abs(a.top() - b.top()) < 1e-6 &&
           std::abs(a.width() - b.width()) < 1e-6 && std::abs(a.height() - b.height()) < 1e-6;
}

// A template line of the 29 fields: every field "0" but the texts (fields 0, 12, 15,
// 17, 19, 23, 25), then the given ones.
inline QString templateLine(const QString& kind, const QMap<int, QString>& fields) {
    QStringList f;
    for (int i = 0; i < 29; ++i)
        f << QStringLiteral("0");
    f[0] = kind;
    f[12] = f[15] = f[23] = QStringLiteral("&H000000");
    f[17] = f[25] = QString();
    f[19] = QStringLiteral("ＭＳ Ｐゴシック");
    f[20] = QStringLiteral("10");
    f[11] = QStringLiteral("1");   // no fill
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f[it.key()] = it.value();
    return f.join(u',');
}

// A text line: box at (left, top) of width x height mm with the content.
inline QString textLine(const QString& content, double left, double top, double width, double height,
                        const QMap<int, QString>& more = {}) {
    QMap<int, QString> f{{1, QString::number(left)}, {2, QString::number(top)},   {5, QString::number(width)},
                         {6, QString::number(height)}, {25, content}};
    for (auto it = more.begin(); it != more.end(); ++it)
        f[it.key()] = it.value();
    return templateLine(QStringLiteral("TXT"), f);
}

class FlyerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KtMain::InitImageStore();
        ImageObject().setAPLSourcePath(QString());
        ImageObject().setSymbolIndex(0);
        ConfigSetting = ConfigSettingType{};
        mWin32Api::InstallFontAliases();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        renderer = std::make_unique<cAdvTemplate>();
    }
    void TearDown() override {
        renderer.reset();
        db.close();
        MsgBox::setHandler({});
    }

    // Writes a file of Adv\<name>\<folder>\ in CP932, the lines ended by CR LF (or as given).
    void writeFile(const QString& name, const QString& folder, const QString& file, const QStringList& lines,
                   const QString& end = QStringLiteral("\r\n"), bool lastEnded = true) {
        const QString dir = app.path(QStringLiteral("Adv\\") + name + u'\\' + folder);
        QDir().mkpath(dir);
        QFile f(dir + u'/' + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QString text = lines.join(end);
        if (lastEnded && !lines.isEmpty())
            text += end;
        f.write(TextCodec::toCp932(text));
    }

    // Chooses the template and draws the company band of the frame type.
    void choose(const QString& name, int frameType) {
        renderer->setTemplateName(name);
        renderer->ChangeTemplate();
        renderer->setFrameType(frameType);
        renderer->setVsPreview(&doc);
        renderer->ReloadBackImage();
    }

    // A one-row recordset whose fields hold the values (texts stay texts).
    ldb::Recordset property(const QVariantMap& columns) {
        QStringList select;
        QVariantList values;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            select << QStringLiteral("? AS ") + ldb::sqltext::bracketName(it.key());
            values << it.value();
        }
        return db.openRecordset(QStringLiteral("SELECT ") + select.join(u','), ldb::RecordsetKind::Snapshot, 0, values);
    }

    // The texts of page 1 in drawing order.
    QStringList texts() const {
        QStringList out;
        for (const PD::Op& op : doc.pageOps(0))
            if (op.kind == PD::Op::Text)
                out << op.text;
        return out;
    }
    std::vector<PD::Op> opsOf(PD::Op::Kind kind) const {
        std::vector<PD::Op> out;
        for (const PD::Op& op : doc.pageOps(0))
            if (op.kind == kind)
                out.push_back(op);
        return out;
    }

    TempAppFolder app;
    ldb::Database db;
    PageDocument doc;
    std::unique_ptr<cAdvTemplate> renderer;
    QList<MsgBox::Request> boxes;
};
