#pragma once
// An installation for sending: the main and mail databases of the base set and sets 1
// and 2 (a store context that knows both), the user "office01", a fixed clock
// (2016/06/14 09:05:33), scripted boxes (answers in turn, OK when none is left), a
// fake SMTP server on 127.0.0.1 and an account that sends through it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/accounts/cStoreContext.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_input.h"
#include "mail/cMailData.h"
#include "mail/cMailSend.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/mail/MimeMessage.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/FakeMailServers.h"
#include "support/TempAppFolder.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class SendFixture : public ::testing::Test {
protected:
    class TwoSetStore : public cStoreContext {
    public:
        int DataSetCount() const override { return 2; }
    };

    void SetUp() override {
        AppEnv::setUserName(QStringLiteral("office01"));
        setStoreContext(&store);
        mShellKt::PrepareDatabases({QString(), QStringLiteral("1"), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(db);
        mShellKt::OpenMainDatabase(mail, true);
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5, 33)));
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        account = std::make_shared<cMailData>();
        account->setSmtp(QStringLiteral("127.0.0.1"));
        account->setSMTPPortNo(QString::number(server.port()));
        account->setAcount(QStringLiteral("user"));
        account->setPassword(QStringLiteral("secret"));
        account->setEmail(QStringLiteral("office@example.jp"));
        account->setAcountNo(7);
        account->setTimeOut(QStringLiteral("5"));
        // The office has let its passwords go to the test servers, which offer no TLS.
        account->setTlsState(cMailData::Server::Pop3, cMailData::ClearLoginAccepted);
        account->setTlsState(cMailData::Server::Smtp, cMailData::ClearLoginAccepted);
    }
    void TearDown() override {
        SysLib::setCtrlKeyProbe({});
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        mShellKt::CloseObjects(db, mail);
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
        IniFile::clearCache();
    }

    // A sender with the account and the window's SMTP client.
    std::unique_ptr<cMailSend> sender(const QString& to, const QString& subject = QStringLiteral("件名")) {
        auto s = std::make_unique<cMailSend>();
        s->SetClsMail(account);
        s->SetSMTP(&smtp);
        s->SendList = to;
        s->Subject = subject;
        s->Body = QStringLiteral("本文");
        s->MailProperty = 3;
        return s;
    }
    void customer(const QString& set, int no, const QString& name, const QString& column, const QString& address) {
        db.execute(QStringLiteral("INSERT INTO [顧客マスタ") + set + QStringLiteral("] (顧客番号, 氏名, [") + column +
                       QStringLiteral("]) VALUES (?,?,?)"),
                   {no, name, address});
    }
    void agent(int no, const QString& name, const QString& office, const QString& home) {
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 自宅Email) VALUES (?,?,?,?)"),
                   {no, name, office, home});
    }
    // The rows of メールフォルダ (base set) as "column=value" texts of the given
    // columns, in the order they were written.
    QStringList rows(const QStringList& columns, const QString& where = QStringLiteral("True"),
                     const QVariantList& params = {}) {
        QStringList out;
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT * FROM メールフォルダ WHERE ") + where,
                                               ldb::RecordsetKind::Snapshot, 0, params);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (const QString& c : columns)
                cells << rs[QStringView(c)].value().toString();
            out << cells.join(QLatin1Char('|'));
        }
        rs.close();
        return out;
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        const QVariant v = rs.eof() ? QVariant() : rs.field(0).value();
        rs.close();
        return v;
    }
    // The files of a folder below AppFolder.
    QStringList files(const QString& relative) const {
        return QDir(folder.path(relative)).entryList(QDir::Files, QDir::Name);
    }
    // The last delivered message, read back.
    void readBack(MimeMessage& m) const {
        ASSERT_FALSE(server.delivered.isEmpty());
        m.loadBytes(server.delivered.last().data);
    }

    TempAppFolder folder;
    TwoSetStore store;
    ldb::Database db;
    ldb::Database mail;
    FakeMail::SmtpServer server;
    SmtpClient smtp;
    std::shared_ptr<cMailData> account;
    QList<MsgBox::Request> boxes;
    QList<int> answers;
};
