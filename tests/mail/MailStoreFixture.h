#pragma once
// An installation with the main and mail databases of the base data set and data
// set 2, the mail database open as `mail`, and helpers to put stored mails (rows of
// メールフォルダ<n> and their message files) in place and read them back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class MailStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mShellKt::PrepareDatabases({QString(), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(mail, true);
    }
    void TearDown() override {
        StoreTables::setSelectNumber(QString());
        Clock::setFixed(QDateTime());
        mShellKt::CloseObjects(mail);
        IniFile::clearCache();
    }

    // One row of a stored mail in メールフォルダ + set.
    void addRow(const QString& goid, const QString& folder, const QString& address,
                const QString& subject = QStringLiteral("件名"), const QString& set = QString(),
                int flag = 0) {
        mail.execute(QStringLiteral("INSERT INTO [メールフォルダ") + set +
                         QStringLiteral("] (GOID, フラグ, 保存フォルダ, アドレス, 件名, 差出人, 受信日, "
                                        "受信時間) VALUES (?,?,?,?,?,?,?,?)"),
                     {goid, flag, folder, address, subject, address, QStringLiteral("2024/05/01"),
                      QStringLiteral("09:30:00")});
    }
    // A message file below AppFolder (system path text, "\" separators); returns that text.
    QString writeFile(const QString& relative,
                      const QByteArray& content = "From: a@example.jp\r\n\r\nbody\r\n") {
        const QString native = folder.path(relative);
        QDir().mkpath(QFileInfo(native).absolutePath());
        QFile f(native);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return AppFolder() + relative;
    }
    bool fileAt(const QString& relative) const { return QFileInfo(folder.path(relative)).isFile(); }
    // The folders of the rows of a GOID, in row order.
    QStringList foldersOf(const QString& goid, const QString& set = QString()) {
        return column(goid, u"保存フォルダ", set);
    }
    QStringList column(const QString& goid, const char16_t* name, const QString& set = QString()) {
        QStringList out;
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT * FROM [メールフォルダ") + set +
                                                   QStringLiteral("] WHERE GOID=? ORDER BY アドレス"),
                                               ldb::RecordsetKind::Snapshot, 0, {goid});
        for (; !rs.eof(); rs.moveNext())
            out << rs[QStringView(name)].text();
        rs.close();
        return out;
    }
    QString readText(const QString& relative) const {
        QFile f(folder.path(relative));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return TextCodec::fromCp932(f.readAll());
    }

    TempAppFolder folder;
    ldb::Database mail;
};
