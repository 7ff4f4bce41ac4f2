#pragma once
// The mail window on a small installation, with stored mails, customers and agents,
// for the tests of its commands on selected mails, dropped files and imports.

#include "mail_window/MailWindowFixture.h"

struct StoredMail {
    QString goid;
    QString folder = QStringLiteral("受信フォルダ\\");
    QString subject = QStringLiteral("件名");
    QString address = QStringLiteral("a@example.jp");
    int kind = 0;
    int cust = 0;
    QString time = QStringLiteral("09:00:00");
    QByteArray file = "From: a@example.jp\r\nDate: Tue, 14 Jun 2016 10:00:00 +0900\r\nSubject: s\r\n\r\nbody\r\n";
    bool withFile = true;
};

class MailCommandTest : public MailWindowFixture {
public:
    void SetUp() override {
        MailWindowFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0)));
        addAccount(1, QStringLiteral("user1"), true);
    }
    void add(const StoredMail& m) {
        exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, アドレス, "
                            "受信日, 受信時間, アカウントID) VALUES (?,1,?,?,?,?,?,?,'2016/06/13',?,1)"),
             {m.goid, m.folder, m.kind, m.cust, m.subject, m.address, m.address, m.time});
        if (m.withFile)
            writeFile(mailPath(m.folder, m.goid), m.file);
    }
    void addCustomer(int no, const QString& name) {
        execMain(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, Email, Email送信) VALUES (?, ?, 'c@example.jp', True)"),
                 {no, name});
    }
    void addAgent(int no, const QString& name, int kind) {
        execMain(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 業者種別) VALUES (?, ?, 'g@example.jp', ?)"),
                 {no, name, kind});
    }
    // Lists the folder and selects the rows from the first to the last GOID.
    static void select(fMailMast* w, const QString& relative, const QString& first, const QString& last) {
        listFolder(w, relative);
        FlexGrid* g = w->mailList();
        const int a = rowOf(w, first), b = rowOf(w, last);
        g->Select(qMin(a, b), 1, qMax(a, b), g->Cols() - 1);
    }
};
