#pragma once
// The send installation with a receiver of the base set's mail folder "mail\": the
// account sends through the fake SMTP server, the template choice answers with a fixed
// automatic reply, and one receive work table is ready for filing.

#include "mail/SendFixture.h"

#include "mail/cMailRead.h"
#include "mail/templates/fSignChoice.h"
#include "mail/mMail_store.h"

class ReceiveFixture : public SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        fSignChoice::setChooser([this](const fSignChoice& c, bool, bool) {
            chosen.append({c.ActionNo, c.TemplateNo, c.SignNo, c.RegulationOnly ? 1 : 0});
            return QStringLiteral("Thanks||||自動返信の本文");
        });
        receiver = std::make_unique<cMailRead>();
        receiver->SetClsMail(account);
        receiver->SetSMTP(&smtp);
        receiver->SetMailFolder(QStringLiteral("mail\\"));
        mMail::MakeDmyTable(kWork, mail);
    }
    void TearDown() override {
        receiver.reset();
        mMail::DeleteDmyTable(kWork, mail);
        fSignChoice::setChooser({});
        SendFixture::TearDown();
    }

    void rule(int no, int order, const QString& condition, const QString& folder, bool enabled = true,
              const QString& forward = {}, bool reply = false) {
        mail.execute(QStringLiteral("INSERT INTO 仕訳マスタ (ルールNo, 仕訳名称, 仕訳ルール, 保存フォルダ, 適用, 自動返信, "
                                    "使用ひな形, 使用署名, 転送先, 実行順位) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                     {no, QStringLiteral("rule") + QString::number(no), condition, folder, enabled, reply, 3, 0,
                      forward, order});
    }

    // A plain text mail from the sender, with extra header lines (each ending in CR LF).
    static QByteArray plainMail(const QByteArray& from, const QByteArray& subject, const QByteArray& body,
                                const QByteArray& extra = {}) {
        return "From: " + from + "\r\nTo: office@example.jp\r\nSubject: " + subject +
               "\r\nDate: Tue, 14 Jun 2016 09:00:00 +0900\r\nMessage-ID: <m1@example.jp>\r\n" + extra +
               "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\n" + body + "\r\n";
    }

    struct Filed {
        qint16 result = -1;
        QString goid;
    };
    // Writes the work row as the intake would and files the mail.
    Filed fileMail(const QByteArray& raw, bool junk = false, const QString& target = {},
                   const QString& senderName = {}) {
        MimeMessage message;
        message.loadBytes(raw);
        Filed f;
        f.goid = QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(++m_count, 8, 10, QLatin1Char('0'));
        QString name;
        QString address;
        cMailRead::GetReplaceEmail(message.from(), name, address);
        if (!senderName.isEmpty())
            name = senderName;
        QString subject = message.subject();
        subject.remove(QStringLiteral("\r\n"));
        mail.execute(QStringLiteral("INSERT INTO [") + kWork +
                         QStringLiteral("] (GOID, フラグ, 受信日, 受信時間, 件名, 差出人, アドレス, アカウントID) "
                                        "VALUES (?,0,'2016/06/14','09:00:00',?,?,?,7)"),
                     {f.goid, subject, name, address});
        f.result = receiver->MailMoveFolder(db, mail, kWork, message, f.goid, junk, target);
        return f;
    }
    QString folderOf(const QString& goid) {
        const QStringList r = rows({QStringLiteral("保存フォルダ")}, QStringLiteral("GOID=?"), {goid});
        return r.isEmpty() ? QString() : r.first();
    }
    bool emlAt(const QString& folderName, const QString& goid) const {
        return QFileInfo(folder.path(QStringLiteral("mail\\") + folderName + goid + QStringLiteral(".eml"))).isFile();
    }
    int workRows() {
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT COUNT(*) FROM [") + kWork + u']',
                                               ldb::RecordsetKind::Snapshot);
        const int n = rs.field(0).value().toInt();
        rs.close();
        return n;
    }
    // The recipients of each delivered mail, in delivery order ("a@x,b@x").
    QStringList deliveries() const {
        QStringList out;
        for (const auto& m : server.delivered) {
            QStringList r;
            for (const QByteArray& a : m.recipients)
                r << QString::fromLatin1(a);
            out << r.join(u',');
        }
        return out;
    }

    const QString kWork = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    std::unique_ptr<cMailRead> receiver;
    QList<QList<int>> chosen; // action, template, signature, default-only of each template choice

private:
    int m_count = 0;
};
