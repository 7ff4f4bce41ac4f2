// The delivery program's passes against the fake SMTP server: the due send to every
// enabled address with the constant Bcc and the preview's texts, its record and the
// registration's end; what is not sent; a refused recipient retried by the next pass;
// test sends; the texts it builds; and the program itself started as the office
// starts it (lock file, one instance, requests, exit).
#include "StepmailFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QTextEdit>
#include <QThread>

#include <csignal>

#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/os/cModfileInfo.h"
#include "core/os/mLockKey.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/ProcessTable.h"
#include "stepmail/cStepmailManager.h"
#include "stepmail/fStpPreSendRequest.h"
#include "stepmail/presend/fStpPreSend.h"
#include "ui/WindowRegistry.h"
#include "stepmail/delivery/cStepDelivery.h"
#include "support/FakeMailServers.h"

namespace {

// Takes no length, so the text ends at the first null character; a literal with a null inside
// would be cut short there.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Polls about every 10 ms until the condition holds or the limit has passed. The condition is
// tested before the clock, so one that already holds returns true even with a limit of 0. Events
// are processed between two tests so that queued work of this process goes on while another
// process is awaited. The limit can be overrun by however long the condition and the events take.
bool waitFor(const std::function<bool()>& done, int msecs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > msecs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

} // namespace

// Works on two databases: db from the base fixture holds customers, scenarios and plans, mailDb
// holds the mail account and the sent-mail folder table. Tests build their data with delivery(),
// add the planned rows themselves and then run a pass against the server member, which notes every
// mail it takes.
class DeliveryRun : public StepmailFixture {
protected:
    // The base SetUp must come first, as the folder and the databases used below come from it.
    // Company is the value the key %会社名% gets in the texts.
    void SetUp() override {
        StepmailFixture::SetUp();
        ConfigSetting.Company = U(u"東都不動産");
        // Answers every message box with OK at once, so that no box waits for a user, and keeps
        // its prompt in boxes. The handler holds this, so TearDown has to take it out again.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return int(MsgBox::vbOK);
        });
        mShellKt::OpenMainDatabase(mailDb, true);
        // Account 1 is the one delivery() gives its scenario. It points at the fake server on the
        // local host and whatever port that got. The password is stored encoded; its plain text is
        // what a later test looks for in the log.
        mailDb.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,名前,Email,smtp,SMTPポート番号,"
                                      "SMTP認証,アカウント名,パスワード,タイムアウト) VALUES (1,0,?,?,'127.0.0.1',?,1,'user',?,5)"),
                       {U(u"営業部"), QStringLiteral("info@example.jp"), QString::number(server.port()),
                        mLockKey::EncodeText(QStringLiteral("secret"))});
        settings(QStringLiteral("SendInterval=1\r\nBccAddress=boss@example.jp; bad address\r\n"));
    }
    // mailDb is closed before the base fixture goes down, and the handler is removed while the
    // object it points to still exists. Company is global and would otherwise carry over into the
    // next test.
    void TearDown() override {
        mShellKt::CloseObjects(mailDb);
        MsgBox::setHandler({});
        ConfigSetting.Company.clear();
        StepmailFixture::TearDown();
    }
    // Opening with WriteOnly truncates the file, so a call replaces the settings and does not add
    // to them: after DeliveryProgram::SetUp has called this, there is no BccAddress line any more.
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void settings(const QString& lines) {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QFile f(folder.path(QStringLiteral("system/SysStep.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("[Property]\r\n") + lines).toUtf8());
        f.close();
        // Without this, a read in this process could still return the lines cached from the file's
        // former content.
        IniFile::clearCache();
    }
    // 山田 太郎 with Email (off), Email2 and Email3 (on); a one-step scenario to PC.
    int delivery(int steps = 1) {
        // The address that is switched off must never turn up among the recipients. 7 is the
        // customer number handed to addRegistration below. The function adds no planned row, so
        // each test chooses the time and the step itself.
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,担当者,Email,Email送信,Email2,Email送信2,Email3,Email送信3) "
                            "VALUES (7,?,?,'off@x.jp',False,'b@x.jp',True,'c@x.jp',True)"),
             {U(u"山田 太郎"), U(u"佐藤")});
        scenario = addScenario(U(u"春の案内"));
        // Target 1 asks for the PC mail alone; a test further down sets 3 to get the mobile mail
        // as well. Account 1 is the row inserted by SetUp.
        exec(QStringLiteral("UPDATE シナリオマスタ SET 配信対象=1, アカウントNo=1 WHERE シナリオID=?"), {scenario});
        QList<StepDef> defs;
        for (int i = 0; i < steps; ++i)
            defs << StepDef{i, 0, 9};
        addSteps(scenario, defs);
        // Both texts carry keys, so a sent mail shows whether they were filled: 顧客名 and 担当者 come
        // from the customer row, 会社名 from ConfigSetting.Company.
        exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,メール対象,件名テキスト,本文テキスト) VALUES ('t',1,?,?)"),
             {U(u"[[ %顧客名% ]]様へのご案内"), U(u"[[ %顧客名% ]]様\r\n[[ %会社名% ]]の[[ %担当者% ]]です。")});
        // Takes the highest id as that of the row just inserted, which holds as long as ids rise
        // with each insert.
        const int doc = int(value(QStringLiteral("SELECT MAX(原稿ID) FROM ステップ原稿マスタ")));
        // There is no condition on the step, so all steps of the scenario share this one document.
        exec(QStringLiteral("UPDATE ステップマスタ SET PC原稿ID=? WHERE シナリオID=?"), {doc, scenario});
        return addRegistration(7, scenario, 1);
    }
    // Counts from Clock, not from the system time, so it fits both the fixed clock of the base
    // fixture and the real one of DeliveryProgram.
    QDateTime minuteAgo() const { return Clock::now().addSecs(-60); }
    qint64 planned(int listId) { return value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト WHERE 顧客リストID=?"), {listId}); }
    // Opens the log database anew for each call and closes it again, so that entries written by
    // the delivery program in its own process are seen and the test keeps no hold on the file.
    // Each entry becomes one line, 区分 and 内容 joined by a bar.
    QString logText() {
        ldb::Database log = ldb::Engine::instance().defaultWorkspace().openDatabase(
            folder.path(QStringLiteral("db/StepmailLogDB.mdb")), false, true,
            QStringLiteral(";pwd=") + cStepmailManager::LogDbPassword());
        const QString text = queryRows(log, QStringLiteral("SELECT 区分,内容 FROM 配信ログ ORDER BY ログID")).join(u'\n');
        log.close();
        return text;
    }

    ldb::Database mailDb;
    FakeMail::SmtpServer server;
    QStringList boxes;
    int scenario = 0;
};

TEST_F(DeliveryRun, DueSendGoesToEveryEnabledAddressWithTheBccAndIsRecorded) {
    const int listId = delivery();
    addPlanned(listId, 1, minuteAgo());
    cStepDelivery run;
    run.ReadSettings();
    // The result counts planned rows that were settled, not mails or recipients: one row gives 1
    // here although the mail has three recipients.
    EXPECT_EQ(run.RunPass(), 1);

    ASSERT_EQ(server.delivered.size(), 1);
    const auto& mail = server.delivered.first();
    EXPECT_EQ(mail.recipients, (QList<QByteArray>{"b@x.jp", "c@x.jp", "boss@example.jp"}));
    MimeMessage m;
    m.loadBytes(mail.data);
    EXPECT_EQ(m.subject(), U(u"山田 太郎様へのご案内"));
    // Line ends are made equal and the ends trimmed, so the comparison covers the filled text and
    // not how the mail format closes its last line.
    EXPECT_EQ(m.bodyText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed(),
              U(u"山田 太郎様\n東都不動産の佐藤です。"));
    EXPECT_TRUE(m.from().contains(QStringLiteral("info@example.jp")));
    // The Bcc recipient is known to the server alone; a header line would show the address to the
    // customer.
    EXPECT_FALSE(mail.data.contains("Bcc:"));

    const QStringList sent = rows(QStringLiteral("SELECT PCGUID,携帯GUID FROM 配信履歴リスト WHERE 顧客リストID=?"), {listId});
    ASSERT_EQ(sent.size(), 1);
    // The history row reads PCGUID, a bar, then 携帯GUID. The first part is the GOID that ties the
    // three records together: this history row, the row in mailDb and the name of the .eml file.
    // The mobile part is empty because the scenario asks for no mobile mail.
    const QString goid = sent.first().section(u'|', 0, 0);
    EXPECT_EQ(sent.first().section(u'|', 1), QString());
    EXPECT_FALSE(queryRows(mailDb, QStringLiteral("SELECT GOID FROM メールフォルダ WHERE GOID=?"), {goid}).isEmpty());
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("mail/送信済フォルダ/") + goid + QStringLiteral(".eml"))));
    EXPECT_EQ(planned(listId), 0);
    // 2 means finished. The scenario has one step, so nothing is left planned once it has gone
    // out.
    EXPECT_EQ(value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト WHERE 顧客リストID=?"), {listId}), 2);
    QString modmsg;
    ASSERT_TRUE(cModfileInfo().Readfile(AppFolder() + QStringLiteral("stepmail_modmsg"), modmsg));
    EXPECT_EQ(cModfileInfo::GetInfoNote(modmsg), QStringLiteral("app stepmail refresh."));
}

// Runs a real pass first and then opens the preview for the same registration and serial number,
// so what the window shows must come from what the pass stored.
TEST_F(DeliveryRun, TheRecordedSendOpensInThePreviewAsTheStoredMail) {
    const int listId = delivery();
    addPlanned(listId, 1, minuteAgo());
    cStepDelivery run;
    ASSERT_EQ(run.RunPass(), 1);

    fStpPreSend::registerWindow();
    QWidget* w = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fStpPreSendRequest{.custlistId = listId, .serialNo = 1}, w));
    QPointer<fStpPreSend> window = qobject_cast<fStpPreSend*>(w);
    ASSERT_TRUE(window);
    QCoreApplication::processEvents();
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), U(u"配信済みメール（PC）"));
    // Tab 2 is the one for the PC mail that was sent; tab 0 must be hidden, since this step is no
    // longer waiting to go out.
    EXPECT_TRUE(tabs->isTabVisible(2));
    EXPECT_FALSE(tabs->isTabVisible(0));
    auto* subject = window->findChild<QTextEdit*>(QStringLiteral("rtxtSendSubject(0)"));
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->toPlainText(), U(u"山田 太郎様へのご案内"));
    // The window goes first, then its factory and its entry in the window table. In this order
    // nothing that the closing window writes into the table stays behind for the next test.
    delete window.data();
    WindowRegistry::unregisterFactory(QStringLiteral("fStpPreSend"));
    WindowStateTable[fStpPreSend::kWindowEntry] = {};
}

TEST_F(DeliveryRun, OnlyTheDueRowIsSentAndALaterStepKeepsTheRegistrationRunning) {
    const int listId = delivery(2);
    addPlanned(listId, 1, minuteAgo());
    // With step 1 a minute overdue and step 2 a day ahead, the pass settles one row and leaves
    // one. The registration therefore stays at 1, running, and does not go to 2 as in the one-step
    // case.
    addPlanned(listId, 2, Clock::now().addDays(1));
    cStepDelivery run;
    run.ReadSettings();
    EXPECT_EQ(run.RunPass(), 1);
    EXPECT_EQ(server.delivered.size(), 1);
    EXPECT_EQ(planned(listId), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト WHERE 顧客リストID=?"), {listId}), 1);
}

// Each case spoils a single condition of a delivery that would otherwise go out. The row must also
// survive the pass, so that a stopped delivery can go on later.
TEST_F(DeliveryRun, NothingIsSentThatIsNotDue) {
    struct Case {
        const char* name;
        std::function<void(int)> change;
        QVariant when;
    };
    // Held as a QVariant so that the last case can pass an empty one, which stores a planned row
    // without a time.
    const QVariant ago = Clock::now().addSecs(-60);
    const Case cases[] = {
        {"registration stopped", [this](int id) { exec(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=0 WHERE 顧客リストID=?"), {id}); }, ago},
        {"registration finished", [this](int id) { exec(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=2 WHERE 顧客リストID=?"), {id}); }, ago},
        {"registration removed", [this](int id) { exec(QStringLiteral("UPDATE 配信顧客リスト SET 削除フラグ=True WHERE 顧客リストID=?"), {id}); }, ago},
        {"scenario stopped", [this](int) { exec(QStringLiteral("UPDATE シナリオマスタ SET 配信フラグ=False")); }, ago},
        {"scenario deleted", [this](int) { exec(QStringLiteral("UPDATE シナリオマスタ SET 削除フラグ=True")); }, ago},
        {"step deleted", [this](int) { exec(QStringLiteral("UPDATE ステップマスタ SET 削除フラグ=True")); }, ago},
        {"future", [](int) {}, Clock::now().addSecs(60)},
        {"no time", [](int) {}, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // delivery() inserts customer 7 again in every round, and the updates in the cases have no
        // condition on the scenario or step, so the rows of the round before must be gone. The
        // documents may stay, because delivery() picks the newest.
        exec(QStringLiteral("DELETE FROM 配信予定リスト"));
        exec(QStringLiteral("DELETE FROM 配信顧客リスト"));
        exec(QStringLiteral("DELETE FROM シナリオマスタ"));
        exec(QStringLiteral("DELETE FROM ステップマスタ"));
        exec(QStringLiteral("DELETE FROM 顧客マスタ"));
        const int listId = delivery();
        addPlanned(listId, 1, c.when);
        // The change comes after the row is planned: the pass has to look at the current state of
        // registration, scenario and step and cannot rely on the plan alone.
        c.change(listId);
        cStepDelivery run;
        EXPECT_EQ(run.RunPass(), 0);
        EXPECT_TRUE(server.delivered.isEmpty());
        EXPECT_EQ(planned(listId), 1);
    }
}

TEST_F(DeliveryRun, ARefusedRecipientLeavesTheRowPlannedUntilTheNextPass) {
    const int listId = delivery();
    addPlanned(listId, 1, minuteAgo());
    server.rejectRecipients.insert("c@x.jp");
    cStepDelivery run;
    run.ReadSettings();
    EXPECT_EQ(run.RunPass(), 0);
    EXPECT_TRUE(server.delivered.isEmpty());
    EXPECT_EQ(planned(listId), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信履歴リスト")), 0);
    const QString log = logText();
    EXPECT_TRUE(log.contains(U(u"送信失敗"))) << log.toStdString();
    // "secret" is the account password from SetUp; the failure text must not carry it into the
    // log.
    EXPECT_FALSE(log.contains(QStringLiteral("secret")));

    server.rejectRecipients.clear();
    // The same object runs the retry, so a failed pass must leave nothing in it that blocks the
    // row.
    EXPECT_EQ(run.RunPass(), 1);
    EXPECT_EQ(server.delivered.size(), 1);
    EXPECT_EQ(planned(listId), 0);
}

TEST_F(DeliveryRun, AMailTheServerTookIsNeverSentAgain) {
    // The sent copy cannot be stored (a file stands where the sent-mail folder goes):
    // the mail went out, so the row is recorded, without a GOID, and the error logged.
    const int listId = delivery(2);
    addPlanned(listId, 1, minuteAgo());
    QDir().mkpath(folder.path(QStringLiteral("mail")));
    // A plain file under the folder's name makes it impossible to create the folder or to write a
    // file below it, while the mail itself still goes out.
    QFile blocker(folder.path(QStringLiteral("mail/送信済フォルダ")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    cStepDelivery run;
    run.ReadSettings();
    EXPECT_EQ(run.RunPass(), 1);
    // The second pass finds no row. Had the failed copy kept the row planned, the customer would
    // get the same mail again.
    EXPECT_EQ(run.RunPass(), 0);
    EXPECT_EQ(server.delivered.size(), 1);
    EXPECT_EQ(planned(listId), 0);
    // A lone bar is a history row with both GUIDs empty: the step counts as sent, but no stored
    // mail belongs to it.
    EXPECT_EQ(rows(QStringLiteral("SELECT PCGUID,携帯GUID FROM 配信履歴リスト")), QStringList{QStringLiteral("|")});
    const QString log = logText();
    EXPECT_TRUE(log.contains(U(u"エラー|メールは送信されましたが、送信済メールを保存できませんでした。"))) << log.toStdString();

    // Two sides: the server takes the PC mail and refuses the mobile one. The next
    // pass sends only the mobile mail and records both.
    QFile::remove(folder.path(QStringLiteral("mail/送信済フォルダ")));
    server.delivered.clear();
    exec(QStringLiteral("UPDATE 顧客マスタ SET 携帯Email='m@x.jp', 携帯送信=True"));
    // Target 3 stands for PC and mobile together. The new document below has target 2, mobile, and
    // is entered in 携帯原稿ID beside the PC document that is already there.
    exec(QStringLiteral("UPDATE シナリオマスタ SET 配信対象=3 WHERE シナリオID=?"), {scenario});
    exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,メール対象,件名テキスト,本文テキスト) VALUES ('m',2,'mobile','m')"));
    exec(QStringLiteral("UPDATE ステップマスタ SET 携帯原稿ID=? WHERE シナリオID=?"),
         {value(QStringLiteral("SELECT MAX(原稿ID) FROM ステップ原稿マスタ")), scenario});
    // Sets the registration running again whatever the first part left, since a finished one is
    // passed over.
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=1"));
    addPlanned(listId, 2, minuteAgo());
    server.rejectRecipients.insert("m@x.jp");
    // The result is 0 although one mail went out, because a row counts only when both of its sides
    // are done. The row stays planned, and the finished PC side has to be remembered until the
    // next pass.
    EXPECT_EQ(run.RunPass(), 0);
    EXPECT_EQ(server.delivered.size(), 1);
    EXPECT_EQ(planned(listId), 1);
    server.rejectRecipients.clear();
    EXPECT_EQ(run.RunPass(), 1);
    ASSERT_EQ(server.delivered.size(), 2);
    EXPECT_TRUE(server.delivered.last().recipients.contains("m@x.jp"));
    EXPECT_FALSE(server.delivered.last().recipients.contains("b@x.jp"));
    EXPECT_EQ(planned(listId), 0);
    const QStringList recorded = rows(QStringLiteral("SELECT PCGUID,携帯GUID FROM 配信履歴リスト WHERE シリアルNo=2"));
    ASSERT_EQ(recorded.size(), 1);
    // A GUID in braces has 32 hex digits, 4 hyphens and 2 braces, 38 characters. Two of them and
    // the bar make 77, so both sides kept their GOID although they were sent in different passes.
    EXPECT_EQ(recorded.first().size(), 38 + 1 + 38) << recorded.first().toStdString();
}

// A step left unsure that the user set back to planned (a new planned row) goes out;
// the hand-over of the row that is gone is dropped.
TEST_F(DeliveryRun, AStepSetBackToPlannedAfterAnUnsureHandOverIsSent) {
    const int listId = delivery();
    addPlanned(listId, 1, minuteAgo());
    const qint64 old = value(QStringLiteral("SELECT リストID FROM 配信予定リスト WHERE 顧客リストID=?"), {listId});
    // Enters by hand what a run leaves when it ends between handing over the mail and hearing the
    // answer: side 0, the PC mail, in state 1. The kill test below finds the same values in a real
    // run.
    exec(QStringLiteral("INSERT INTO 配信受渡記録 (予定ID,面,状態,GOID) VALUES (?,0,1,'')"), {old});
    cStepDelivery run;
    EXPECT_EQ(run.RunPass(), 0);
    EXPECT_TRUE(server.delivered.isEmpty());
    exec(QStringLiteral("DELETE FROM 配信予定リスト WHERE リストID=?"), {old});
    // The new row describes the same step but has another リストID. Hand-overs are matched by that
    // id, so the old one does not hold the new row back.
    addPlanned(listId, 1, minuteAgo());
    EXPECT_EQ(run.RunPass(), 1);
    EXPECT_EQ(server.delivered.size(), 1);
    EXPECT_TRUE(rows(QStringLiteral("SELECT 予定ID FROM 配信受渡記録")).isEmpty());
}

TEST_F(DeliveryRun, ACustomerWithoutAnAddressIsRecordedWithoutMail) {
    const int listId = delivery();
    exec(QStringLiteral("UPDATE 顧客マスタ SET Email送信2=False, Email送信3=False"));
    addPlanned(listId, 1, minuteAgo());
    cStepDelivery run;
    // The row is settled and counted although no mail exists; the empty history entry and the log
    // line are its only trace.
    EXPECT_EQ(run.RunPass(), 1);
    EXPECT_TRUE(server.delivered.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT PCGUID,携帯GUID FROM 配信履歴リスト")), QStringList{QStringLiteral("|")});
    EXPECT_TRUE(logText().contains(U(u"宛先なし")));
}

TEST_F(DeliveryRun, ATestSendGoesToTheAccountAndIsRemoved) {
    // The returned registration is not needed, since a test send names scenario and step. With no
    // planned row the pass returns 0, which also shows that test sends are not counted.
    delivery();
    exec(QStringLiteral("INSERT INTO ステップ送信テスト (シナリオID,ステップNo,テスト日時,分割番号) VALUES (?,1,?,0)"),
         {scenario, Clock::now()});
    cStepDelivery run;
    EXPECT_EQ(run.RunPass(), 0);
    ASSERT_EQ(server.delivered.size(), 1);
    EXPECT_EQ(server.delivered.first().recipients.first(), QByteArray("info@example.jp"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップ送信テスト")), 0);
}

// Entries are split at the semicolon, trimmed, and dropped when empty, so a trailing semicolon
// does no harm. An entry that is more than a bare address gives nothing at all, not its usable
// part: a line break, angle brackets or a comma rejects it whole.
TEST(DeliveryTexts, BccEntriesAreSingleAddressesOnly) {
    const struct {
        const char* text;
        QStringList entries;
    } cases[] = {
        {"", {}},
        {"a@x.jp", {QStringLiteral("a@x.jp")}},
        {" a@x.jp ; b@y.jp;", {QStringLiteral("a@x.jp"), QStringLiteral("b@y.jp")}},
        {"a@x.jp\r\nBcc: b@x.jp", {}},
        {"Name <a@x.jp>", {}},
        {"a@x.jp,b@x.jp", {}},
        {"no-at-sign", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cStepDelivery::BccEntries(QString::fromUtf8(c.text)), c.entries) << c.text;
}

// A full-width character takes two columns, so width 4 holds "abcd" but only two kana. An existing
// line break starts the count again, a lone line feed comes out as CR LF, and blank lines are
// kept.
TEST(DeliveryTexts, LinesWrapAtTheWidthInHalfWidthColumns) {
    EXPECT_EQ(cStepDelivery::WrapLines(QStringLiteral("abcdef"), 4), QStringLiteral("abcd\r\nef"));
    EXPECT_EQ(cStepDelivery::WrapLines(U(u"あいうえ"), 4), U(u"あい\r\nうえ"));
    EXPECT_EQ(cStepDelivery::WrapLines(QStringLiteral("ab\ncd"), 4), QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(cStepDelivery::WrapLines(QStringLiteral("ab\r\n\r\ncd"), 75), QStringLiteral("ab\r\n\r\ncd"));
}

// The program itself, started by the manager from the build folder (the installation
// folder of the tests) for the login user, with the real clock.
class DeliveryProgram : public DeliveryRun {
protected:
    void SetUp() override {
        DeliveryRun::SetUp();
        // An empty time releases the fixed clock. The program runs in a process of its own on
        // system time, so a row planned by a fixed clock would not be a minute old for it.
        Clock::setFixed(QDateTime());
        // The name set for the tests is cleared first so that WindowsUserName() gives the login
        // user, under whom the program will run; that name is then used for the test process and
        // the manager alike.
        AppEnv::setUserName(QString());
        user = WindowsUserName();
        AppEnv::setUserName(user);
        manager.setUserName(user);
        manager.setSerialNumber(QStringLiteral("PC-1"));
        manager.setModuleName(QStringLiteral("q5_stepmail.exe"));
        manager.setModuleArgument(QStringLiteral("-qx"));
        manager.setOutlookMode(2);
        ASSERT_TRUE(manager.SetStepmailAuth(user, QStringLiteral("PC-1")));
        settings(QStringLiteral("ScheduleInterval=1\r\nSendInterval=1\r\n"));
    }
    // Ends the processes that a failed assertion left running, before the databases are closed.
    // The name is checked as well as the pid, because the system may have given the number to
    // another process since.
    void TearDown() override {
        for (qint64 pid : started)
            if (ProcessTable::isRunning(pid) && ProcessTable::processName(pid) == u"q5_stepmail") {
                ProcessTable::terminate(pid);
                ProcessTable::waitForExit(pid, 2000);
            }
        DeliveryRun::TearDown();
    }
    qint64 start() {
        manager.ModuleRun();
        const qint64 pid = manager.ProcessId();
        if (pid > 0)
            started << pid;
        return pid;
    }
    bool lockFresh() {
        return manager.ModfileArraival(0) && manager.GetModfileValue(0, 1) == user;
    }
    // Files below AppFolder()/db that the process holds open.
    QStringList openDbFiles(qint64 pid) const {
        // Reads the links in /proc/<pid>/fd. Their targets are resolved paths, hence the canonical
        // path of the folder to compare with. The list is also empty when the process is gone.
        QStringList out;
        const QString db = QDir(folder.path(QStringLiteral("db"))).canonicalPath();
        const QDir fds(QStringLiteral("/proc/") + QString::number(pid) + QStringLiteral("/fd"));
        // QDir::System is needed for links whose target no longer exists, which is how a database
        // file deleted while still open appears.
        for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            if (fd.symLinkTarget().startsWith(db))
                out << fd.symLinkTarget();
        return out;
    }

    cStepmailManager manager;
    QString user;
    QList<qint64> started;
};

TEST_F(DeliveryProgram, StartsSendsDueMailAndEndsOnTheExitRequest) {
    const int listId = delivery();
    addPlanned(listId, 1, minuteAgo());
    const qint64 pid = start();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitFor([&] { return lockFresh(); }, 2000));
    // What the scheduler's status panel shows as running.
    QString boundUser, code;
    EXPECT_EQ(manager.GetDeliveryUserState(boundUser, code), 1);
    ASSERT_TRUE(waitFor([&] { return server.delivered.size() == 1; }, 3000)) << logText().toStdString();
    // The server has the mail before the program has written its records, so the end of the
    // planned row is awaited separately.
    EXPECT_TRUE(waitFor([&] { return planned(listId) == 0; }, 1000));
    EXPECT_EQ(value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト WHERE 顧客リストID=?"), {listId}), 2);

    // A second copy for the same user ends at once and leaves the first running.
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The second copy is started directly and not through the manager, so the test itself tells it
    // which installation folder to use.
    env.insert(QStringLiteral("Q5TAV_FOLDER"), AppEnv::nativePath(AppFolder()));
    second.setProcessEnvironment(env);
    second.start(manager.ModulePath(), {QStringLiteral("-qx")});
    ASSERT_TRUE(second.waitForFinished(2000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(ProcessTable::isRunning(pid));

    manager.ModuleExit();
    EXPECT_TRUE(waitFor([&] { return !ProcessTable::isRunning(pid); }, 2000));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("stepmail_locked"))));

    // The exit request still in the request file does not end the next start.
    const qint64 next = start();
    ASSERT_GT(next, 0);
    EXPECT_TRUE(waitFor([&] { return lockFresh(); }, 2000));
    // Gives the new process time to come upon the old exit request; checking at once would pass
    // even if it were about to obey it.
    QThread::msleep(800);
    EXPECT_TRUE(ProcessTable::isRunning(next));
}

// Two runs: the first is killed after the server took the mail but before its answer
// reached the program. The second neither sends it again nor records it as sent: the
// row stays planned and is logged as unsure; a later step of the same customer goes out.
TEST_F(DeliveryProgram, AMailTakenBeforeAKillIsNotSentAgainByTheNextRun) {
    const int listId = delivery(2);
    addPlanned(listId, 1, minuteAgo());
    // The server takes the mail but keeps back its answer, which stops the program at the one
    // point where it cannot know whether the mail arrived.
    server.holdDataAnswer = true;
    const qint64 first = start();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitFor([&] { return server.delivered.size() == 1; }, 5000)) << logText().toStdString();
    // SIGKILL cannot be caught, so the program gets no chance to tidy up. What is found afterwards
    // must have been written before the hand-over began.
    ASSERT_EQ(::kill(pid_t(first), SIGKILL), 0);
    ASSERT_TRUE(ProcessTable::waitForExit(first, 5000));
    const qint64 plan = value(QStringLiteral("SELECT リストID FROM 配信予定リスト WHERE 顧客リストID=?"), {listId});
    EXPECT_EQ(rows(QStringLiteral("SELECT 予定ID,面,状態 FROM 配信受渡記録")),
              QStringList{QStringLiteral("%1|0|1").arg(plan)});

    server.holdDataAnswer = false;
    // The killed run left its lock file behind; it is removed so that it cannot stand in the way
    // of the next start.
    QFile::remove(folder.path(QStringLiteral("stepmail_locked")));
    const qint64 second = start();
    ASSERT_GT(second, 0);
    // Step 2 is planned only after the unsure row was logged. The second mail the server then sees
    // must be that of step 2, as the history check on serial number 2 confirms.
    ASSERT_TRUE(waitFor([&] { return logText().contains(U(u"送信不明")); }, 5000)) << logText().toStdString();
    addPlanned(listId, 2, minuteAgo());
    ASSERT_TRUE(waitFor([&] { return server.delivered.size() == 2; }, 5000)) << logText().toStdString();
    EXPECT_TRUE(waitFor([&] { return planned(listId) == 1; }, 2000));
    EXPECT_EQ(value(QStringLiteral("SELECT リストID FROM 配信予定リスト WHERE 顧客リストID=?"), {listId}), plan);
    EXPECT_EQ(rows(QStringLiteral("SELECT シリアルNo FROM 配信履歴リスト")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(rows(QStringLiteral("SELECT 予定ID,状態 FROM 配信受渡記録")), QStringList{QStringLiteral("%1|1").arg(plan)});
    // The unsure row is met again by every later pass, but is logged once.
    EXPECT_EQ(logText().count(U(u"送信不明")), 1);
}

TEST_F(DeliveryProgram, PausedItHoldsNoDatabaseAndSendsNothingUntilResumed) {
    const int listId = delivery();
    const qint64 pid = start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitFor([&] { return lockFresh(); }, 2000));
    // No row is planned yet, so nothing can go out before the pause takes hold.
    manager.ModulePause();
    EXPECT_TRUE(waitFor([&] { return openDbFiles(pid).isEmpty(); }, 2000)) << openDbFiles(pid).join(u' ').toStdString();

    // The main database is replaced while paused.
    mShellKt::CloseObjects(db, mailDb);
    const QString main = folder.path(QStringLiteral("db/Q5TavDB.mdb"));
    ASSERT_TRUE(QFile::rename(main, main + QStringLiteral(".old")));
    ASSERT_TRUE(QFile::copy(main + QStringLiteral(".old"), main));
    mShellKt::OpenMainDatabase(db);
    mShellKt::OpenMainDatabase(mailDb, true);
    addPlanned(listId, 1, minuteAgo());
    QThread::msleep(1500);
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.delivered.isEmpty());
    EXPECT_EQ(planned(listId), 1);

    manager.ModuleReset();
    // The due row was written to the copy only, so this mail also proves that the program opened
    // the database afresh after the pause.
    ASSERT_TRUE(waitFor([&] { return server.delivered.size() == 1; }, 3000));
    EXPECT_TRUE(waitFor([&] { return planned(listId) == 0; }, 1000));

    // SIGTERM ends it as the exit request does.
    ASSERT_TRUE(ProcessTable::terminate(pid));
    EXPECT_TRUE(ProcessTable::waitForExit(pid, 2000));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("stepmail_locked"))));
}
