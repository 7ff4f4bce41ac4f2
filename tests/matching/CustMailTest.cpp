// The matching window's mail to the customer and its FAX sheet settings, as the
// staff meet them: template choice per side, the hand-over by mail program kind, the
// last mail date with its schedule rules, the history line and the operation log;
// the items and paper kind handed to the FAX layout window and when its button shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "agent/fAgentFaxSetRequest.h"
#include "platform/ini/IniFile.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/log/mLogData.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/cMailOutlook.h"
#include "mail/fMailSendRequest.h"
#include "mail/templates/fSignChoice.h"
#include "matching/window/fCustMatch.h"
#include "matching/wish/fKibouPrev.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/Clock.h"
#include "schedule/IScheduleRules.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowRegistry.h"

#include "MatchingWindowFixture.h"

namespace {

// Drives the matching window through its own buttons while recorders stand in for what lies beyond
// it: program starts, schedule rules, the template chooser, the log sink and window factories. A
// test fills the global CurrentCustomer and ConfigSetting, opens the window, clicks, then compares
// the recorded strings and the customer row of the test database. Addresses and modes are set
// before the window opens. The recorders are reached through process-wide hooks, so the fixture
// installs them in SetUp and takes them out in TearDown.
class LauncherSpy : public Launcher {
public:
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        started << program;
        args << arguments;
        // The folder change hits the whole test process, which is why the fixture puts the
        // starting folder back.
        if (!wander.isEmpty())
            QDir::setCurrent(wander);  // as a mail program may
        return 4711;
    }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString&) override { return true; }
    // Filled in step with args: entry i of both lists belongs to the same start. Tests count the
    // mails handed over by the size of args.
    QStringList started;
    QList<QStringList> args;
    QString wander;
};

class RuleSpy : public IScheduleRules {
public:
    bool ScheduleRuleApply(std::int16_t mode, const QString& custNo, const QString& custName, bool applyAll,
                           const QString& anchors, const QString& sentNos) override {
        // One string per call, so that a single comparison covers all arguments. Mode 0 for
        // customer 7 without applyAll and without sent numbers gives "0|7|山田|0|最終メール送信日|"; the bar
        // at the end is the empty sentNos.
        calls << QStringList{QString::number(mode), custNo, custName, applyAll ? QStringLiteral("1") : QStringLiteral("0"),
                             anchors, sentNos}
                     .join(u'|');
        return result;
    }
    QStringList calls;
    bool result = false;
};

// Customer 7 exists three times here: as a database row, in the request and in CurrentCustomer.
// Number and name must agree in all three, since the expected log, history and rule strings are
// built from them.
class CustMail : public MatchingWindowFixture<> {
protected:
    CustMail() : MatchingWindowFixture(QDateTime(QDate(2025, 1, 15), QTime(10, 30))) {}

    void SetUp() override {
        // Process-wide values are saved before anything changes them, and TearDown writes them
        // back for the tests that follow.
        savedCustomer = CurrentCustomer;
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        // Action and fields are joined by bars, and empty fields stay as bare bars, so an expected
        // entry must end in the right number of them. The lambda holds this fixture and has to be
        // removed before the fixture dies.
        mLogData::setSink([this](const mLogData::Record& r) {
            QStringList parts{r.action};
            for (const QString& f : r.func)
                parts << f;
            log << parts.join(u'|');
        });
        MatchingWindowFixture::SetUp();
        // The row starts with a history text so that a test can tell a line put in front of it
        // from one that replaces it.
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,接客履歴) VALUES (7,'山田','前の履歴')"));
        // Answers in place of the template choice and notes ActionNo, PhMode, Header and CustMode.
        // The answer carries PhMode in subject and body: 件名1 marks the mail to a PC address, 件名2
        // the one to a mobile address.
        fSignChoice::setChooser([this](const fSignChoice& c, bool, bool) {
            choices << QStringLiteral("%1|%2|%3|%4").arg(c.ActionNo).arg(c.PhMode).arg(c.Header).arg(c.CustMode);
            return QStringLiteral("件名%1||||本文%1").arg(c.PhMode);
        });
        Launcher::setInstance(&launcher);
        IScheduleRules::setInstance(&rules);
        // A stub script in the temporary folder. The launcher recorder only notes the start, so
        // the script's content plays no part.
        const QString mailer = bin.path() + QStringLiteral("/xdg-email");
        QFile f(mailer);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cMailOutlook::setMailProgram(mailer);
        request.Wishes = std::make_shared<WishArray>();
        request.Customer = MatchingCustomer{7, QStringLiteral("山田"), {}, {}, {}};
        // Starts from an empty record, so addresses and permissions from an earlier test cannot
        // add mails.
        CurrentCustomer = CurrentCustomerRecord{};
        CurrentCustomer.CustNo = 7;
        CurrentCustomer.CustName = QStringLiteral("山田");
        startDirectory = QDir::currentPath();
    }
    void TearDown() override {
        // A test may have left the process inside bin, a folder that is deleted together with the
        // fixture.
        QDir::setCurrent(startDirectory);
        MatchingWindowFixture::TearDown();
        // The factories registered by tests capture local variables by reference; replacing them
        // with empty ones keeps a later opening from touching variables that are gone.
        WindowRegistry::registerFactory<fMailSendRequest>({});
        WindowRegistry::registerFactory<fAgentFaxSetRequest>({});
        cMailOutlook::setMailProgram(QString());
        // The launcher and rule recorders are members of this fixture, so the global pointers to
        // them are cleared while they still exist.
        Launcher::setInstance(nullptr);
        IScheduleRules::setInstance(nullptr);
        fSignChoice::setChooser({});
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        CurrentCustomer = savedCustomer;
    }

    // The name must be the object name of a QPushButton inside the window.
    static void click(fCustMatch* w, const char* name) {
        w->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    QStringList customer(const QString& columns) {
        return queryRows(db, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM 顧客マスタ WHERE 顧客番号=7"));
    }

    QTemporaryDir bin;
    QString startDirectory;
    CurrentCustomerRecord savedCustomer;
    bool savedLogging = false;
    LauncherSpy launcher;
    RuleSpy rules;
    QStringList choices, log;
};

// ---- addresses and template choice

TEST_F(CustMail, AddressesDecideTheTemplateChoices) {
    // The check values are the permissions to mail; an address counts only together with its own.
    struct Case {
        const char* name;
        QString pc, mobile;
        std::int16_t pcCheck, mobileCheck;
        QStringList choices;
        int mails;
    };
    // Choices read ActionNo|PhMode|Header|CustMode. With both addresses the PC choice comes first,
    // then the mobile one, and each leads to its own mail. An address whose check is 0 gives no
    // choice and no mail.
    const Case cases[] = {
        {"mobile only", {}, QStringLiteral("m@x.jp"), 0, 1, {QStringLiteral("1|2||1")}, 1},
        {"both", QStringLiteral("p@x.jp"), QStringLiteral("m@x.jp"), 1, 1,
         {QStringLiteral("1|1||1"), QStringLiteral("1|2||1")}, 2},
        {"unflagged only address", QStringLiteral("p@x.jp"), {}, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders live as long as the test, so each case empties them. The titles are not
        // emptied, hence the look at the last one only.
        choices.clear();
        messages.clear();
        launcher.args.clear();
        CurrentCustomer.Email[0] = c.pc;
        CurrentCustomer.EmailCheck[0] = c.pcCheck;
        CurrentCustomer.PhEmail[0] = c.mobile;
        CurrentCustomer.PhEmailCheck[0] = c.mobileCheck;
        fCustMatch* w = open();
        click(w, "pbMail");
        EXPECT_EQ(choices, c.choices);
        EXPECT_EQ(launcher.args.size(), c.mails);
        if (c.mails == 0) {
            EXPECT_EQ(messages, QStringList{QStringLiteral("メールアドレスの設定、又は許可がされていません。")});
            EXPECT_EQ(titles.last(), QStringLiteral("メール送信"));
            EXPECT_FALSE(w->mailsMade);
        }
        delete w;
    }
}

// ---- sending and recording

TEST_F(CustMail, SentMailIsLoggedDatedAndPutInTheHistory) {
    CurrentCustomer.Email[0] = QStringLiteral("p@x.jp");
    CurrentCustomer.EmailCheck[0] = 1;
    // The mobile address sits in the second slot with the first left empty, so the later slots
    // must be searched too.
    CurrentCustomer.PhEmail[1] = QStringLiteral("m@x.jp");
    CurrentCustomer.PhEmailCheck[1] = 1;
    fCustMatch* w = open();
    click(w, "pbMail");
    // Stops the test here if a mail is missing, because the next lines index both entries.
    ASSERT_EQ(launcher.args.size(), 2);
    EXPECT_TRUE(launcher.args[0].contains(QStringLiteral("件名1")));
    EXPECT_TRUE(launcher.args[0].contains(QStringLiteral("p@x.jp")));
    EXPECT_TRUE(launcher.args[1].contains(QStringLiteral("件名2")));
    EXPECT_TRUE(launcher.args[1].contains(QStringLiteral("m@x.jp")));
    EXPECT_TRUE(w->mailsMade);
    // Two mails make a single log entry, just as they make one history line and one rule call
    // below.
    EXPECT_EQ(log, QStringList{QStringLiteral("メール送信|顧客カルテ|物件マッチング|物件なし|顧客No-7|山田|||||")});
    EXPECT_EQ(customer(QStringLiteral("最終メール送信日")), QStringList{QStringLiteral("2025/01/15")});
    EXPECT_EQ(customer(QStringLiteral("接客履歴")), QStringList{QStringLiteral("25/01/15 10:30 メール送信\r\n前の履歴")});
    EXPECT_EQ(rules.calls, QStringList{QStringLiteral("0|7|山田|0|最終メール送信日|")});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sentQuestions, 1) << "one question for both mails";
}

// The user closed the composers without sending: nothing is recorded.
TEST_F(CustMail, AMailNotSentFromTheMailProgramRecordsNothing) {
    CurrentCustomer.Email[0] = QStringLiteral("p@x.jp");
    CurrentCustomer.EmailCheck[0] = 1;
    fCustMatch* w = open();
    // Only the answer to the question differs from the sending case. The mail program is still
    // started once, so recording must hang on the answer and not on the start.
    sentAnswer = MsgBox::vbNo;
    click(w, "pbMail");
    EXPECT_EQ(launcher.args.size(), 1);
    EXPECT_EQ(sentQuestions, 1);
    EXPECT_FALSE(w->mailsMade);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(customer(QStringLiteral("最終メール送信日")), QStringList{QString()});
    EXPECT_EQ(customer(QStringLiteral("接客履歴")), QStringList{QStringLiteral("前の履歴")});
    EXPECT_TRUE(rules.calls.isEmpty());
}

// The tick changes the choice from action 1 to action 8 and passes the name with 様 and a line
// break as the header; the history line gets its own wording as well.
TEST_F(CustMail, PasswordIssueMailStartsWithTheName) {
    CurrentCustomer.Email[0] = QStringLiteral("p@x.jp");
    CurrentCustomer.EmailCheck[0] = 1;
    fCustMatch* w = open();
    w->findChild<QCheckBox*>(QStringLiteral("chkPwIssue"))->setChecked(true);
    click(w, "pbMail");
    EXPECT_EQ(choices, QStringList{QStringLiteral("8|1|山田様\r\n|1")});
    EXPECT_EQ(customer(QStringLiteral("接客履歴")),
              QStringList{QStringLiteral("25/01/15 10:30 パスワード発行メール送信\r\n前の履歴")});
}

TEST_F(CustMail, ProgramFolderIsCurrentAgainAfterTheMail) {
    // The mail program leaves the process in its own folder, whether or not a mail goes out.
    CurrentCustomer.Email[0] = QStringLiteral("p@x.jp");
    CurrentCustomer.EmailCheck[0] = 1;
    launcher.wander = bin.path();
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    const QString home = QDir(AppEnv::nativePath(AppFolder())).canonicalPath();
    // canonicalPath is empty for a folder that does not exist, and two empty paths would compare
    // equal below.
    ASSERT_FALSE(home.isEmpty());
    // Mode 1 starts the mail program, so the recorder moves the process. Mode 3 starts none.
    for (const std::int16_t mode : {std::int16_t(1), std::int16_t(3)}) {
        SCOPED_TRACE(mode);
        ConfigSetting.OutlookMode = mode;
        // Puts the process in the wrong folder beforehand, so mode 3 also has something to undo.
        QDir::setCurrent(bin.path());
        fCustMatch* w = open();
        click(w, "pbMail");
        EXPECT_EQ(QDir::current().canonicalPath(), home);
        delete w;
    }
}

TEST_F(CustMail, CustomerDeletedMeanwhileGetsNoHistory) {
    CurrentCustomer.Email[0] = QStringLiteral("p@x.jp");
    CurrentCustomer.EmailCheck[0] = 1;
    fCustMatch* w = open();
    // Deleted after the window is open, so the missing row is met only once the mail has been
    // handed over. The log entry is still written; the user is told, and no schedule rule runs.
    db.execute(QStringLiteral("DELETE FROM 顧客マスタ WHERE 顧客番号=7"));
    click(w, "pbMail");
    EXPECT_EQ(launcher.args.size(), 1);
    EXPECT_EQ(log.size(), 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("顧客番号 : 7は既に削除されています。")});
    EXPECT_TRUE(rules.calls.isEmpty());
}

TEST_F(CustMail, MailProgramKinds) {
    CurrentCustomer.Email[0] = QStringLiteral("p@x.jp");
    CurrentCustomer.EmailCheck[0] = 1;
    int composeOpened = 0;
    // Stands in for the compose window. It reports the mail as sent through the request's Sent
    // pointer, which may be null, and returns no widget.
    WindowRegistry::registerFactory<fMailSendRequest>([&](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
        ++composeOpened;
        EXPECT_EQ(r.ToList, QStringLiteral("p@x.jp"));
        if (r.Sent)
            *r.Sent = true;
        return nullptr;
    });
    struct Case {
        std::int16_t mode;
        int mails, composes;
        bool recorded;
    };
    // Mode 1 goes to the mail program, mode 2 to the compose window and mode 3 to neither, so the
    // last records nothing.
    for (const Case& c : {Case{1, 1, 0, true}, Case{2, 0, 1, true}, Case{3, 0, 0, false}}) {
        SCOPED_TRACE(c.mode);
        ConfigSetting.OutlookMode = c.mode;
        launcher.args.clear();
        composeOpened = 0;
        log.clear();
        // Clears the stamp of the previous mode, which would otherwise pass for one made by this
        // mode.
        db.execute(QStringLiteral("UPDATE 顧客マスタ SET 最終メール送信日=NULL, 接客履歴='' WHERE 顧客番号=7"));
        fCustMatch* w = open();
        click(w, "pbMail");
        EXPECT_EQ(launcher.args.size(), c.mails);
        EXPECT_EQ(composeOpened, c.composes);
        EXPECT_EQ(log.size(), c.recorded ? 1 : 0);
        // A date set to NULL reads back as "~" here, whereas the untouched date of the freshly
        // inserted row is expected as an empty text.
        EXPECT_EQ(customer(QStringLiteral("最終メール送信日")),
                  QStringList{c.recorded ? QStringLiteral("2025/01/15") : QStringLiteral("~")});
        EXPECT_EQ(w->mailsMade, c.recorded);
        delete w;
    }
}

// ---- FAX sheet settings

TEST_F(CustMail, FaxSettingsOfferTheItemsAndThePaperKind) {
    ConfigSetting.BCodeMode = 1;
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    ConfigSetting.WalkMode = 0;
    QList<fAgentFaxSetRequest> opened;
    WindowRegistry::registerFactory<fAgentFaxSetRequest>(
        [&](const FeatureRequest&, const fAgentFaxSetRequest& r) -> QWidget* {
            // Keeps a copy of the request, as the reference is only good for the duration of the
            // call.
            opened << r;
            return nullptr;
        });
    fCustMatch* w = open();
    // The chosen mail kind decides the paper kind: button 2 must arrive as YousiCall 4.
    w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(2)"))->setChecked(true);
    click(w, "pbFaxSet");
    ASSERT_EQ(opened.size(), 1);
    const QStringList items = opened[0].PrintFields;
    EXPECT_EQ(items.mid(0, 10), (QStringList{"物件分類", "物件番号", "種別", "種目名", "物件コード", "沿線", "バス", "徒歩",
                                             "距離", "賃料"}));
    EXPECT_EQ(items.last(), QStringLiteral("重量"));
    EXPECT_EQ(items.size(), 84);
    EXPECT_FALSE(items.contains(QString()));
    EXPECT_EQ(opened[0].CallForm, 1);
    EXPECT_EQ(opened[0].YousiCall, 4);

    // Back to default settings, then the item list is asked for directly, without a window. It
    // shrinks from 84 to 79 items; four of the five that go are named in the loop below.
    ConfigSetting = ConfigSettingType{};
    ConfigSetting.WalkMode = 1;
    const QStringList plain = fCustMatch::FaxPrintFields();
    for (const char* item : {"バス", "徒歩", "距離", "物件コード"})
        EXPECT_FALSE(plain.contains(QString::fromUtf8(item))) << item;
    EXPECT_EQ(plain.size(), 79);
}

TEST_F(CustMail, FaxSettingsButtonFollowsOfficeUseModeAndTheRegisteredOffice) {
    // The round without Office has to come first: the registry file written in the second round
    // stays in place.
    for (bool office : {false, true}) {
        if (office) {
            QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
            QFile f(AppEnv::appPath(QStringLiteral("system\\registry.ini")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[HKEY_CLASSES_ROOT\\Excel.Application\\CurVer]\r\n@=Excel.Application.16\r\n"
                    "[HKEY_CLASSES_ROOT\\Word.Application\\CurVer]\r\n@=Word.Application.16\r\n");
            f.close();
            // The first round may have left the settings files cached as they were before this
            // file was written.
            IniFile::clearCache();
        }
        for (int mode : {0, 1}) {
            // Written before the window opens, since each combination is judged on a new window.
            SettingsFile env(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
            env.writeNumber(QStringLiteral("FAX"), QStringLiteral("OfficeUseMode"), mode);
            fCustMatch* w = open();
            // Of the four combinations only a registered Office with mode 0 shows the button and
            // the colour box. isHidden asks about the widget's own state, so the result does not
            // depend on the window being on screen.
            EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("pbFaxSet"))->isHidden(), !(office && mode == 0))
                << mode << office;
            EXPECT_EQ(w->findChild<QCheckBox*>(QStringLiteral("chkColor"))->isHidden(), !(office && mode == 0))
                << mode << office;
            delete w;
        }
    }
}

} // namespace
