#pragma once
// The mail window opened from the main menu on a small installation of its own: the
// prepared databases, the window registered, and the helpers every mail window test needs
// (statements on the mail and main databases, stored mail files, the listed rows). Each
// test file derives its own fixture for its spies and its data.

#include "shell_mainmenu/MainMenuFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "shell/mainmenu/SharedGlobals.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/MailFolderTree.h"
#include "mail/fMailMast.h"
#include "mail/fMailMast_preview.h"
#include "mail/fMailSendRequest.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"

// Stands in for the network when the preview fetches a picture: notes what was asked,
// gives nothing.
class SpyFetch : public PreviewImageFetch {
public:
    QByteArray fetch(const QUrl& url) override {
        asked << url.toString();
        return {};
    }
    QStringList asked;
};

class MailWindowFixture : public MainMenuTest {
public:
    void SetUp() override {
        MainMenuTest::SetUp();
        mShellKt::PrepareDatabases({QString()});
        if (ownMailer)
            mainMenuLinks().OutlookMode = [] { return 2; };
        fMailMast::registerWindow();
        // The compose window is not loaded; the tests see what it was asked for.
        WindowRegistry::registerFactory<fMailSendRequest>([this](const FeatureRequest&, const fMailSendRequest& r) {
            composed.append(r);
            return nullptr;
        });
        KnownMailCount = 0;
    }
    void TearDown() override {
        closeWindow();
        Clock::setFixed(QDateTime());
        MainMenuTest::TearDown();
    }

    // Closes the window (a receive still marked running would keep it open) and lets the
    // deferred deletes run.
    static void closeWindow() {
        if (fMailMast* w = fMailMast::instance()) {
            w->pop().Tag.clear();
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Opens the window from the menu's mailer button.
    fMailMast* open() {
        if (menu == nullptr)
            loadMenu();
        click("pbKeltoMailer");
        QApplication::processEvents();
        return fMailMast::instance();
    }

    // A statement on the mail database, or on the main database when mail is false.
    static void exec(const QString& sql, const QVariantList& params = {}, bool mail = true) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, mail);
        db.execute(sql, params);
        db.close();
    }
    static void execMain(const QString& sql, const QVariantList& params = {}) { exec(sql, params, false); }
    // The rows of a statement, fields joined by "|", in the statement's order.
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
    static QStringList sortedQuery(const QString& sql, bool mail = true) {
        QStringList out = query(sql, mail);
        out.sort();
        return out;
    }
    static int count(const QString& sql) { return int(query(sql).size()); }

    // The per-user mail options file.
    static QString options() { return QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini"); }
    void useAccount(int no) {
        writeIni(options(), QStringLiteral("Property"), QStringLiteral("UseAcountNo"), QString::number(no));
    }
    // A mail account; the default one is also the account the user works with.
    void addAccount(int no, const QString& name, bool isDefault = false) {
        exec(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, 規定) VALUES (?, 0, ?, ?)"),
             {no, name, isDefault ? -1 : 0});
        if (isDefault)
            useAccount(no);
    }

    static void writeFile(const QString& native, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(native).absolutePath());
        QFile f(native);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Where the file of a stored mail lies.
    QString mailPath(const QString& folder, const QString& goid) const {
        return app.path(QStringLiteral("mail\\") + folder + goid + QStringLiteral(".eml"));
    }

    // Lists a folder of the mail box, newest first unless told otherwise.
    static void listFolder(fMailMast* w, const QString& relative, const QString& sortKey = QStringLiteral("受信日時"),
                           const QString& mode = QStringLiteral("DESC")) {
        w->MakeMailList(w->MailBoxKey() + relative, {}, {}, QStringLiteral("OR"), {}, QStringLiteral("全て"), {}, sortKey,
                        mode, 1);
    }
    // Lists a folder as a click on its node does.
    static void clickFolder(fMailMast* w, const QString& relative) {
        w->FolderNodeClicked(w->mailTree()->node(w->MailBoxKey() + relative));
    }
    static QString cell(FlexGrid* g, int row, const char* k) { return g->TextMatrix(row, g->ColIndex(QString::fromUtf8(k))); }
    static int rowOf(fMailMast* w, const QString& goid) {
        FlexGrid* g = w->mailList();
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex(QStringLiteral("GOID"))) == goid)
                return r;
        return -1;
    }
    // One column of the listed mails, group heads left out.
    static QStringList listed(fMailMast* w, const char* k = "GOID") {
        FlexGrid* g = w->mailList();
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->IsSubtotal(r))
                out << cell(g, r, k);
        return out;
    }

    bool ownMailer = true; // the menu's mailer button opens this window (set false in a constructor to keep the default)
    QList<fMailSendRequest> composed;
};
