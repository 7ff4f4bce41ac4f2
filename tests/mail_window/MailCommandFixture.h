#pragma once
// The mail window on a small installation, with stored mails, customers and agents,
// for the tests of its commands on selected mails, dropped files and imports.

#include "core_mainmenu/MainMenuFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/shellkt/mShellKt_db.h"
#include "mail/fMailMast.h"
#include "mail/fMailSendRequest.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"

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

class MailCommandTest : public MainMenuTest {
public:
    void SetUp() override {
        MainMenuTest::SetUp();
        mShellKt::PrepareDatabases({QString()});
        mainMenuLinks().OutlookMode = [] { return 2; };
        fMailMast::registerWindow();
        WindowRegistry::registerFactory<fMailSendRequest>([](const FeatureRequest&, const fMailSendRequest&) {
            return nullptr;
        });
        KnownMailCount = 0;
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0)));
        exec(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, 規定) VALUES (1, 0, 'user1', -1)"));
        writeIni(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini"), QStringLiteral("Property"),
                 QStringLiteral("UseAcountNo"), QStringLiteral("1"));
    }
    void TearDown() override {
        if (fMailMast* w = fMailMast::instance())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        Clock::setFixed(QDateTime());
        MainMenuTest::TearDown();
    }
    static void exec(const QString& sql, const QVariantList& params = {}, bool mail = true) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, mail);
        db.execute(sql, params);
        db.close();
    }
    // The rows of a statement on the mail database, fields joined by "|".
    static QStringList query(const QString& sql, bool mail = true) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, mail);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).text();
            out << fields.join(u'|');
        }
        rs.close();
        db.close();
        return out;
    }
    void add(const StoredMail& m) {
        exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, アドレス, "
                            "受信日, 受信時間, アカウントID) VALUES (?,1,?,?,?,?,?,?,'2016/06/13',?,1)"),
             {m.goid, m.folder, m.kind, m.cust, m.subject, m.address, m.address, m.time});
        if (m.withFile)
            writeFile(app.path(QStringLiteral("mail\\") + m.folder + m.goid + QStringLiteral(".eml")), m.file);
    }
    static void writeFile(const QString& native, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(native).absolutePath());
        QFile f(native);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void addCustomer(int no, const QString& name) {
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, Email, Email送信) VALUES (?, ?, 'c@example.jp', True)"),
             {no, name}, false);
    }
    void addAgent(int no, const QString& name, int kind) {
        exec(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 業者種別) VALUES (?, ?, 'g@example.jp', ?)"),
             {no, name, kind}, false);
    }
    fMailMast* open() {
        if (menu == nullptr)
            loadMenu();
        click("pbKeltoMailer");
        QApplication::processEvents();
        return fMailMast::instance();
    }
    static void listFolder(fMailMast* w, const QString& relative) {
        w->MakeMailList(w->MailBoxKey() + relative, {}, {}, QStringLiteral("OR"), {}, QStringLiteral("全て"), {},
                        QStringLiteral("受信日時"), QStringLiteral("DESC"), 1);
    }
    static int rowOf(fMailMast* w, const QString& goid) {
        FlexGrid* g = w->mailList();
        return g->FindRow(goid, 1, g->ColIndex(QStringLiteral("GOID")), true, true);
    }
    // Lists the folder and selects the rows from the first to the last GOID.
    static void select(fMailMast* w, const QString& relative, const QString& first, const QString& last) {
        listFolder(w, relative);
        FlexGrid* g = w->mailList();
        const int a = rowOf(w, first), b = rowOf(w, last);
        g->Select(qMin(a, b), 1, qMax(a, b), g->Cols() - 1);
    }
};
