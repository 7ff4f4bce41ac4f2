// The logging switch read at start-up holds for every writer of operation-log records.

#include <QFileInfo>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "../support/TempAppFolder.h"
#include "core/accounts/fAccountManage.h"
#include "core/log/mLogData.h"
#include "shell/mainmenu/MainMenuLinks.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/startup/Installation.h"
#include "shell/startup/KtMain.h"
#include "shell/startup/mVersionFixHelper.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"

namespace {

// The actions of this month's operation-log file, oldest first.
QStringList loggedActions() {
    QStringList out;
    // The year and month must match the clock the test fixes, since they pick the file that is
    // read.
    ldb::Database db = ldb::Engine::instance().defaultWorkspace().openDatabase(
        AppEnv::nativePath(mLogData::monthFilePath(2024, 6)), false, false, mLogData::connectText());
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Action FROM LogData"), ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).text();
    rs.close();
    db.close();
    return out;
}

// One case of the test: name labels failures, action is the UTF-8 text expected in the Action
// column, and run does the work that should log it.
struct Writer {
    const char* name;
    const char* action;
    std::function<void()> run;
};

} // namespace

TEST(OperationLogSwitch, LoggingOffAtStartUpSilencesEveryWriterAndOnLetsThemWrite) {
    const Writer writers[] = {
        {"main menu log-out", "LogOut",
         [] {
             fMainMnu menu;
             menu.Load();
             menu.Unload();
         }},
        {"user management", "Check-In",
         [] {
             // Declared before the window, so it is destroyed after the window that was loaded
             // with it.
             QWidget owner;
             fAccountManage window;
             EXPECT_TRUE(window.Form_Load(&owner));
             window.close();
         }},
        {"one-time fix", "顧客マスタ接客データ修正",
         [] {
             ldb::Database db;
             mShellKt::OpenMainDatabase(db);
             EXPECT_TRUE(mVersionFixHelper::FixContactStatusOfTable(db, QStringLiteral("顧客マスタ"), {QStringLiteral("来店")}));
             mShellKt::CloseObjects(db);
         }},
    };
    QStringList boxes;
    // Answers each box with OK and keeps its text as title:prompt, so an unexpected message shows
    // up as a failure below.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.title + u':' + r.prompt;
        return int(MsgBox::vbOK);
    });
    // 14 June 2024 puts the records in the 2024, 6 month file that the checks look for.
    Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(9, 0)));
    for (const Writer& w : writers) {
        // Three writers with the switch off, then on, make six rounds, each with its own folder so
        // that no round finds a log file left by another.
        for (const bool on : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (on ? " Logging=1" : " Logging=0"));
            TempAppFolder folder;
            IniFile::clearCache();
            resetMainMenuLinks();
            boxes.clear();
            ASSERT_TRUE(Installation::Run());
            KtMain::InitStoreContext();
            // Written before StartOperationLog, so that the start of logging finds this round's
            // value.
            IniFile::writeString(folder.path(QStringLiteral("system\\SysDat.ini")), u"System", u"Logging",
                                 on ? QStringLiteral("1") : QStringLiteral("0"));

            // Has to succeed with logging off too: the switch silences the log but does not fail
            // the start.
            ASSERT_TRUE(KtMain::StartOperationLog());
            w.run();

            const bool written = QFileInfo::exists(AppEnv::nativePath(mLogData::monthFilePath(2024, 6)));
            // With Logging=0 the file must not exist at all; an empty one would fail as well.
            EXPECT_EQ(written, on);
            if (written) {
                const QStringList actions = loggedActions();
                // The trailing space is part of the expected text. On an empty list value(0)
                // yields an empty string, so the check fails without reading out of range.
                EXPECT_EQ(actions.value(0), QStringLiteral("LogIn "));
                EXPECT_TRUE(actions.contains(QString::fromUtf8(w.action))) << actions.join(u',').toStdString();
            }
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
        }
    }
    // The handler refers to the local boxes list, so it must go before the test returns.
    MsgBox::setHandler({});
    Clock::setFixed(QDateTime());
    mLogData::LoggingOn = true;
    IniFile::clearCache();
}
