// The pre-send preview of one step send: the header, the mail as it will be sent with
// the customer's own values, the stored sent mail, the tab choice, GOIDs and mail
// folders that must not lead anywhere, and the window's placement and closing.
#include "StepmailFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>

#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "core/config/WindowPlacement.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/TextCodec.h"
#include "stepmail/fStpPreSendRequest.h"
#include "stepmail/presend/fStpPreSend.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

namespace {

QString U(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Both GOIDs have the braced form that StoredMailPath accepts: hex groups of 8, 4, 4, 4 and 12
// digits. The path test derives its rejected GOIDs from this shape, so keep these two well formed.
const QString kPcGuid = QStringLiteral("{0D3C0B3E-1A2B-4C5D-8E9F-001122334455}");
const QString kMobileGuid = QStringLiteral("{7F000001-AAAA-4BBB-8CCC-0000000000FF}");

// Builds one Base64 encoded word without splitting it, so it suits only the short names and
// subjects used here.
QByteArray encodedWord(const QString& text) {
    return "=?ISO-2022-JP?B?" + TextCodec::toIso2022jp(text).toBase64() + "?=";
}

// A stored mail as the sender leaves it: ISO-2022-JP header words and body.
QByteArray storedMail(const QString& subject, const QString& body) {
    // The To header mixes a bare address with a named one, so a test can see that the preview
    // lists only the addresses. The body goes in as raw ISO-2022-JP bytes, which are 7-bit and so
    // agree with the transfer encoding declared above it.
    return "From: " + encodedWord(U(u"営業部")) +
           " <info@example.jp>\r\n"
           "To: b@x.jp, " +
           encodedWord(U(u"山田")) +
           " <c@x.jp>\r\n"
           "Subject: " +
           encodedWord(subject) +
           "\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=ISO-2022-JP\r\n"
           "Content-Transfer-Encoding: 7bit\r\n\r\n" +
           TextCodec::toIso2022jp(body) + "\r\n";
}

} // namespace

// Adds a second database, mailDb, for the mail accounts and the folder table, next to the
// fixture's own database with customers, scenarios and sends. Tests build their data with
// delivery(), then addPlanned() or markSent(), then storeMail() where a sent mail exists, and call
// open() last, because the preview reads everything while it opens.
class PreSend : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        // The document key 会社名 resolves to this setting and not to the customer's own 会社_学校名,
        // which addCustomer sets to a different name.
        ConfigSetting.Company = U(u"東都不動産");
        // Answers message boxes with OK and records their text, so no test waits for a click and a
        // test can assert that nothing was shown.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            return int(MsgBox::vbOK);
        });
        fStpPreSend::registerWindow();
        mShellKt::OpenMainDatabase(mailDb, true);
        mailDb.execute(
            QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,名前,Email) VALUES (1,0,?,?)"),
            {U(u"営業部"), QStringLiteral("info@example.jp")});
    }
    // The window goes first, while the databases it was opened on still exist. If it has already
    // closed itself the QPointer is null and there is nothing to delete. The registry, the
    // placement table, the current recipient, the handler and the company name are shared by the
    // whole process, so they are reset here or the next test would inherit them.
    void TearDown() override {
        if (window)
            delete window.data();
        WindowRegistry::unregisterFactory(QStringLiteral("fStpPreSend"));
        WindowStateTable[fStpPreSend::kWindowEntry] = {};
        CurrentRecipient = CurrentRecipientType{};
        MsgBox::setHandler({});
        ConfigSetting.Company.clear();
        mShellKt::CloseObjects(mailDb);
        StepmailFixture::TearDown();
    }

    // 山田 太郎: Email has text but is not flagged, Email2 and Email3 are; mobile 1 flagged.
    void addCustomer(int no, const QString& store = {}) {
        // The store text is a suffix of the table name: "2" writes to 顧客マスタ2 and an empty text to
        // 顧客マスタ.
        exec(QStringLiteral("INSERT INTO 顧客マスタ") + store +
                 QStringLiteral(
                     " (顧客番号,氏名,担当者,会社_学校名,Email,Email送信,Email2,Email送信2,Email3,Email送信3,"
                     "携帯Email,携帯送信,携帯Email2,携帯送信2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {no, U(u"山田 太郎"), U(u"佐藤"), U(u"北商事"), QStringLiteral("a@x.jp"), false,
              QStringLiteral("b@x.jp"), true, QStringLiteral("c@x.jp"), true, QStringLiteral("m@docomo.jp"),
              true, QStringLiteral("n@docomo.jp"), false});
    }
    // Target 1 marks a PC document and 2 a mobile one. The id returned is the highest in the
    // table, which is the row just inserted.
    int addDocument(int target, const QString& subject, const QString& body, int store = 0) {
        exec(QStringLiteral(
                 "INSERT INTO ステップ原稿マスタ (タイトル,メール対象,件名テキスト,本文テキスト,分割番号) "
                 "VALUES ('t',?,?,?,?)"),
             {target, subject, body, store});
        return int(value(QStringLiteral("SELECT MAX(原稿ID) FROM ステップ原稿マスタ")));
    }
    // A scenario of one step with both documents; returns the registration.
    int delivery(int target, int account = 1, int store = 0, const QString& storeText = {}) {
        // Uses customer 7 on each call, so a test that calls this in a loop empties 顧客マスタ first.
        // Scenarios, steps and documents of earlier calls may stay, since each call works with the
        // new ids.
        addCustomer(7, storeText);
        const int scenario = addScenario(U(u"春の案内"), true, false, store);
        // Target 1 is PC, 2 mobile, 3 both and 0 neither. The step gets both documents whatever
        // the target, so an empty pane shows that the target was respected and not that a document
        // was lacking.
        exec(QStringLiteral("UPDATE シナリオマスタ SET 配信対象=?, アカウントNo=? WHERE シナリオID=?"),
             {target, account, scenario});
        addSteps(scenario, {{0, 0, 9}});
        const int pc = addDocument(1, U(u"[[ %顧客名% ]]様へのご案内"),
                                   U(u"[[ %顧客名% ]]様\r\n[[ %会社名% ]]の[[ %担当者% ]]です。"), store);
        const int mobile = addDocument(2, U(u"携帯：[[ %顧客名(姓)% ]]様"), U(u"携帯本文"), store);
        exec(QStringLiteral("UPDATE ステップマスタ SET PC原稿ID=?, 携帯原稿ID=? WHERE シナリオID=?"),
             {pc, mobile, scenario});
        return addRegistration(7, scenario, 1, false, 0, store);
    }
    void markSent(int listId, const QString& pcGuid, const QString& mobileGuid) {
        // Takes the newest step, so this must follow the delivery() whose registration is being
        // marked and come before another one.
        const int stepId = int(value(QStringLiteral("SELECT MAX(ステップID) FROM ステップマスタ")));
        addSent(listId, 1, QStringLiteral("2016/06/10 09:00:00"), stepId);
        exec(QStringLiteral("UPDATE 配信履歴リスト SET PCGUID=?, 携帯GUID=? WHERE 顧客リストID=?"),
             {pcGuid, mobileGuid, listId});
    }
    void storeMail(const QString& goid, const QString& folderText, const QByteArray& bytes,
                   const QString& store = {}) {
        mailDb.execute(QStringLiteral("INSERT INTO メールフォルダ") + store +
                           QStringLiteral(" (GOID,保存フォルダ) VALUES (?,?)"),
                       {goid, folderText});
        const QString file =
            folder.path(QStringLiteral("mail") + store + u'\\' + folderText + goid + QStringLiteral(".eml"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        // ASSERT_TRUE requires a void function and leaves only this helper when it fails; the
        // calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Opens through the registry with a typed request, so the factory registered in SetUp is
    // exercised too. The default serial 1 matches the send that most tests plan or mark as sent.
    fStpPreSend* open(int listId, int serial = 1) {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{},
                                         fStpPreSendRequest{.custlistId = listId, .serialNo = serial}, w));
        window = qobject_cast<fStpPreSend*>(w);
        QApplication::processEvents();
        return window;
    }
    // Looks for a rich text pane first and then for a plain field. An unknown name is recorded as
    // a failure, so it can't pass as an empty pane. toPlainText() separates lines with \n, which
    // is why expected bodies have \n where the documents have \r\n.
    QString text(const char* name) {
        if (auto* box = window->findChild<QTextEdit*>(QString::fromUtf8(name)))
            return box->toPlainText();
        if (auto* field = window->findChild<VbTextBox*>(QString::fromUtf8(name)))
            return field->text();
        ADD_FAILURE() << name;
        return {};
    }
    QTabWidget* tabs() { return window->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1")); }
    // "1010@1": tabs shown (1) or hidden (0), then the selected tab when any is shown.
    QString tabState() {
        // The four tabs are, in order, PC document, mobile document, sent PC mail and sent mobile
        // mail. The selected index is left out when all are hidden, because it then says nothing
        // useful.
        QString s;
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            s += tabs()->isTabVisible(i) ? u'1' : u'0';
            any = any || tabs()->isTabVisible(i);
        }
        return any ? s + u'@' + QString::number(tabs()->currentIndex() + 1) : s;
    }

    ldb::Database mailDb;
    // A QPointer turns null when the window is destroyed, which lets a test tell closing from
    // hiding and keeps TearDown from deleting twice.
    QPointer<fStpPreSend> window;
    QStringList prompts;
};

TEST_F(PreSend, PlannedSendShowsTheDocumentWithTheCustomersOwnValues) {
    const int id = delivery(1);
    // This time differs from the one markSent writes, so the date shown tells which table the
    // preview read.
    addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    // Another window's customer must not reach the preview.
    CurrentRecipient.CustName = U(u"鈴木 一郎");
    open(id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), U(u"配信原稿プレビュー - ステップメール"));
    EXPECT_EQ(text("txtCustName"), U(u"山田 太郎"));
    EXPECT_EQ(text("txtScenarioName"), U(u"春の案内"));
    EXPECT_EQ(text("txtStepNo"), QStringLiteral("1"));
    EXPECT_EQ(text("txtSendDate"), QStringLiteral("2016/06/20 09:00:00"));
    // The sender is filled on both sides even though target 1 uses only the PC side; the receiver,
    // subject and body depend on the target.
    EXPECT_EQ(text("rtxtDocSender(0)"), U(u"\"営業部\" <info@example.jp>"));
    EXPECT_EQ(text("rtxtDocSender(1)"), U(u"\"営業部\" <info@example.jp>"));
    EXPECT_EQ(text("rtxtDocReceiver(0)"), QStringLiteral("b@x.jp;c@x.jp"));
    EXPECT_EQ(text("rtxtDocSubject(0)"), U(u"山田 太郎様へのご案内"));
    // 会社名 comes from ConfigSetting.Company and 担当者 from the customer row, so the second line reads
    // 東都不動産の佐藤です。 and not 北商事.
    EXPECT_EQ(text("rtxtDocBody(0)"), U(u"山田 太郎様\n東都不動産の佐藤です。"));
    // Target 1: the mobile side stays empty and only the PC document tab shows.
    EXPECT_EQ(text("rtxtDocReceiver(1)"), QString());
    EXPECT_EQ(text("rtxtDocBody(1)"), QString());
    EXPECT_EQ(tabState(), QStringLiteral("1000@1"));
    EXPECT_TRUE(prompts.isEmpty());
    for (QTextEdit* pane : window->findChildren<QTextEdit*>())
        EXPECT_TRUE(pane->isReadOnly()) << pane->objectName().toStdString();

    // The customer's values end with the preview.
    CurrentRecipient.AgentName = U(u"北不動産");
    window->close();
    QApplication::processEvents();
    // Closing has to destroy the window, not just hide it, within one pass of the event loop.
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(CurrentRecipient.CustName.isEmpty());
    EXPECT_TRUE(CurrentRecipient.Tanto.isEmpty());
    // Closing may clear only the customer's values. Resetting the whole of CurrentRecipient would
    // lose AgentName, which was set after the preview had opened.
    EXPECT_EQ(CurrentRecipient.AgentName, U(u"北不動産"));
}

TEST_F(PreSend, MobileSideAndAMissingAccount) {
    // Only account 1 exists, so account 99 leaves both senders empty while the receiver and
    // subject are still filled.
    const int id = delivery(2, 99);
    addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    open(id);
    EXPECT_EQ(text("rtxtDocSender(0)"), QString());
    EXPECT_EQ(text("rtxtDocSender(1)"), QString());
    // Only the flagged mobile address; the surname key of the mobile document.
    EXPECT_EQ(text("rtxtDocReceiver(1)"), QStringLiteral("m@docomo.jp"));
    // 顧客名(姓) gives the part of 山田 太郎 before the space.
    EXPECT_EQ(text("rtxtDocSubject(1)"), U(u"携帯：山田様"));
    EXPECT_EQ(text("rtxtDocReceiver(0)"), QString());
    EXPECT_EQ(tabState(), QStringLiteral("0100@2"));
}

TEST_F(PreSend, TabsByTargetAndWhatWasFoundInTheMailStore) {
    struct Case {
        int target;
        bool sent;
        bool pcStored;
        bool mobileStored;
        const char* tabs;
    };
    // A stored mail replaces the document tab of its own side only, and the first visible tab is
    // selected. With target 3 and only the PC mail stored, tab 3 takes the place of tab 1 and tab
    // 2 stays, giving 0110@2. With target 1 the stored mobile mail is ignored, so the result is
    // 0010@3.
    const Case cases[] = {
        {1, false, false, false, "1000@1"}, {2, false, false, false, "0100@2"},
        {3, false, false, false, "1100@1"}, {3, true, true, false, "0110@2"},
        {3, true, true, true, "0011@3"},    {1, true, true, true, "0010@3"},
        {2, true, false, false, "0100@2"},  {0, false, false, false, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << c.sent << c.pcStored << c.mobileStored);
        // All cases share customer 7 and the same two GOIDs, so the customer, the folder rows and,
        // at the end of the loop, the files are removed. Anything left over could make a later
        // case find a mail it did not store.
        exec(QStringLiteral("DELETE FROM 顧客マスタ"));
        mailDb.execute(QStringLiteral("DELETE FROM メールフォルダ"));
        const int id = delivery(c.target);
        if (c.sent)
            markSent(id, kPcGuid, kMobileGuid);
        else
            addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
        if (c.pcStored)
            storeMail(kPcGuid, U(u"送信済\\"), storedMail(U(u"件名"), U(u"本文")));
        if (c.mobileStored)
            storeMail(kMobileGuid, U(u"送信済\\"), storedMail(U(u"携帯件名"), U(u"携帯")));
        open(id);
        EXPECT_EQ(tabState(), QString::fromLatin1(c.tabs));
        delete window.data();
        QDir(folder.path(QStringLiteral("mail"))).removeRecursively();
    }
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(PreSend, SentMailIsReadFromTheStoredMessage) {
    const int id = delivery(1);
    // The empty mobile GOID stands for a side that was not sent.
    markSent(id, kPcGuid, QString());
    storeMail(kPcGuid, U(u"送信済\\"),
              storedMail(U(u"ご案内の件"), U(u"山田様\r\nいつもありがとうございます。")));
    open(id);
    EXPECT_EQ(tabState(), QStringLiteral("0010@3"));
    EXPECT_EQ(text("txtSendDate"), QStringLiteral("2016/06/10 09:00:00"));
    // The stored From header has no quotes round the name, and the preview shows it that way,
    // unlike the document tabs, which add them.
    EXPECT_EQ(text("rtxtSendSender(0)"), U(u"\"営業部\" <info@example.jp>").remove(u'"'));
    EXPECT_EQ(text("rtxtSendReceiver(0)"), QStringLiteral("b@x.jp;c@x.jp"));
    EXPECT_EQ(text("rtxtSendSubject(0)"), U(u"ご案内の件"));
    // Only the start is compared because storedMail ends the body with one more line break.
    EXPECT_TRUE(text("rtxtSendBody(0)").startsWith(U(u"山田様\nいつもありがとうございます。")));
}

TEST_F(PreSend, SentStepWithoutAReadableStoredMailShowsTheDocument) {
    struct Case {
        const char* label;
        QString pcGuid;
        QString rowGuid; // the メールフォルダ row (empty: none)
        QString rowFolder;
        QString fileAt; // where the file really lies, relative to AppFolder
    };
    const QString file = kPcGuid + QStringLiteral(".eml");
    const Case cases[] = {
        {"marked by hand", QString(), QString(), QString(), QString()},
        {"file deleted", kPcGuid, kPcGuid, U(u"送信済\\"), QString()},
        {"row gone", kPcGuid, QString(), QString(), U(u"mail\\送信済\\") + file},
        {"quote in GOID", QStringLiteral("x' OR '1'='1"), QStringLiteral("x' OR '1'='1"), U(u"送信済\\"),
         U(u"mail\\送信済\\x' OR '1'='1.eml")},
        {"folder upwards", kPcGuid, kPcGuid, QStringLiteral("..\\"), file},
        {"folder two upwards", kPcGuid, kPcGuid, QStringLiteral("..\\..\\"), QString()},
        {"inner step upwards", kPcGuid, kPcGuid, U(u"送信済\\..\\..\\"), file},
        {"absolute folder", kPcGuid, kPcGuid, folder.folder().replace(u'/', u'\\'), file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        exec(QStringLiteral("DELETE FROM 顧客マスタ"));
        mailDb.execute(QStringLiteral("DELETE FROM メールフォルダ"));
        const int id = delivery(1);
        markSent(id, c.pcGuid, QString());
        if (!c.rowGuid.isEmpty())
            mailDb.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID,保存フォルダ) VALUES (?,?)"),
                           {c.rowGuid, c.rowFolder});
        if (!c.fileAt.isEmpty()) {
            const QString path = folder.path(c.fileAt);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(storedMail(U(u"外のメール"), U(u"外")));
        }
        open(id);
        EXPECT_EQ(tabState(), QStringLiteral("1000@1"));
        // The fallback is the document with the customer's values filled in, just as for a planned
        // send.
        EXPECT_EQ(text("rtxtDocSubject(0)"), U(u"山田 太郎様へのご案内"));
        // The planted mail has a subject, so an empty pane here proves that it was not read.
        EXPECT_EQ(text("rtxtSendSubject(0)"), QString());
        delete window.data();
        // Some of these files lie directly in AppFolder, outside mail\, so each is removed by its
        // own path before the next case.
        if (!c.fileAt.isEmpty())
            QFile::remove(folder.path(c.fileAt));
    }
    // No SQL error and no missing-file message on any of them.
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join(u'/').toStdString();
}

TEST_F(PreSend, StoredMailPathStaysInsideTheMailFolder) {
    EXPECT_EQ(fStpPreSend::StoredMailPath(U(u"送信済\\"), kPcGuid),
              AppFolder() + U(u"mail\\送信済\\") + kPcGuid + QStringLiteral(".eml"));
    EXPECT_EQ(fStpPreSend::StoredMailPath(QString(), kPcGuid),
              AppFolder() + QStringLiteral("mail\\") + kPcGuid + ".eml");
    for (const QString& bad :
         {QStringLiteral("..\\"), QStringLiteral("a\\..\\..\\"), QStringLiteral("\\etc\\"),
          QStringLiteral("C:\\mail\\"), QStringLiteral("a/../../")})
        EXPECT_EQ(fStpPreSend::StoredMailPath(bad, kPcGuid), QString()) << bad.toStdString();
    // The second GOID has 11 digits in its last group instead of 12. The third ends in a line
    // break, which a regular expression closed with a plain $ would let through, so the match has
    // to cover the whole text.
    for (const QString& bad :
         {QStringLiteral("x' OR '1'='1"), QStringLiteral("{0D3C0B3E-1A2B-4C5D-8E9F-00112233445}"),
          kPcGuid + QStringLiteral("\n"), QStringLiteral("..\\") + kPcGuid})
        EXPECT_EQ(fStpPreSend::StoredMailPath(U(u"送信済\\"), bad), QString()) << bad.toStdString();
}

TEST_F(PreSend, SelectedDataSetReadsItsOwnCustomersAndMailFolder) {
    StoreTables::setSelectNumber(QStringLiteral("2"));
    // The data set is passed in two forms: the number 2 goes into 分割番号 of the scenario, documents
    // and registration, and the text "2" selects the customer table 顧客マスタ2. storeMail below uses
    // the same suffix for メールフォルダ2 and the folder mail2.
    const int id = delivery(1, 1, 2, QStringLiteral("2"));
    markSent(id, kPcGuid, QString());
    storeMail(kPcGuid, U(u"送信済\\"), storedMail(U(u"第二店の件"), U(u"本文")), QStringLiteral("2"));
    open(id);
    EXPECT_EQ(text("txtCustName"), U(u"山田 太郎"));
    EXPECT_EQ(tabState(), QStringLiteral("0010@3"));
    EXPECT_EQ(text("rtxtSendSubject(0)"), U(u"第二店の件"));
}

TEST_F(PreSend, MissingSendCustomerOrStepShowsNothing) {
    const int id = delivery(3);
    addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    struct Case {
        const char* label;
        int serial;
        QString change;
    };
    // The changes are not undone between cases, so the order matters: the case that needs all rows
    // intact comes first, and a new case sees whatever the earlier ones changed.
    const Case cases[] = {
        {"no such send", 2, QString()},
        {"step deleted", 1, QStringLiteral("UPDATE ステップマスタ SET 削除フラグ=True")},
        {"customer gone", 1, QStringLiteral("DELETE FROM 顧客マスタ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.change.isEmpty())
            exec(c.change);
        open(id, c.serial);
        EXPECT_EQ(text("txtCustName"), QString());
        EXPECT_EQ(text("txtSendDate"), QString());
        EXPECT_EQ(text("rtxtDocSender(0)"), QString());
        // Finding nothing hides all four tabs. This differs from an error during the refresh,
        // which leaves them as they were created.
        EXPECT_EQ(tabState(), QStringLiteral("0000"));
        delete window.data();
    }
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(PreSend, SentStepIsShownAfterItsStepWasDeleted) {
    const int id = delivery(1);
    markSent(id, QString(), QString());
    // A planned send of a deleted step shows nothing, but a sent one is history and must stay
    // viewable. Without GOIDs it falls back to the document.
    exec(QStringLiteral("UPDATE ステップマスタ SET 削除フラグ=True"));
    open(id);
    EXPECT_EQ(text("txtCustName"), U(u"山田 太郎"));
    EXPECT_EQ(tabState(), QStringLiteral("1000@1"));
}

TEST_F(PreSend, CaretStatusFollowsTheBodyPanes) {
    const int id = delivery(1);
    addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    open(id);
    auto* body = window->findChild<QTextEdit*>(QStringLiteral("rtxtDocBody(0)"));
    auto* panel = window->findChild<QLabel*>(QStringLiteral("CURSOR"));
    // The panes filled at opening have already set the status.
    EXPECT_TRUE(panel->text().startsWith(U(u"行 1  桁 "))) << panel->text().toStdString();
    // The pane gets its focus event only in an active window, so the window is activated before
    // setFocus().
    window->activateWindow();
    QApplication::setActiveWindow(window);
    body->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(panel->text().startsWith(U(u"行 1  桁 "))) << panel->text().toStdString();
    // The PC document has one line break, hence two lines. The count is checked only now, when the
    // body pane is known to have set the status.
    EXPECT_TRUE(panel->text().contains(U(u"行数 : 2"))) << panel->text().toStdString();
}

TEST_F(PreSend, PlacementHasAMinimumAndNeverOpensMinimised) {
    // The values are in twips. The left edge of -200 must become 0, the size of 8000 must grow to
    // at least 9600, and state 1 must not open the window minimised.
    WindowStateTable[fStpPreSend::kWindowEntry] = {-200, 45, 8000, 8000, 1};
    const int id = delivery(1);
    addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    open(id);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->x(), 0);
    EXPECT_GE(window->frameGeometry().width() * TwipsPerPixel, 9600);  // the outer window
    EXPECT_GE(window->frameGeometry().height() * TwipsPerPixel, 9600);
    // Measured before closing, because the window is gone afterwards.
    const int frameWidth = window->frameGeometry().width() - window->width();
    window->close();
    QApplication::processEvents();
    // Closing writes the entry back with the normal state, replacing the 1 it was opened with.
    EXPECT_EQ(WindowStateTable[fStpPreSend::kWindowEntry].State, 0);
    // The minimum applies to the outer window but the saved width excludes the frame, so the frame
    // is added before comparing.
    EXPECT_GE(WindowStateTable[fStpPreSend::kWindowEntry].Width + frameWidth * TwipsPerPixel, 9600);  // the client area
}

TEST_F(PreSend, CloseButtonStands180TwipsFromTheRightEdge) {
    const int id = delivery(1);
    addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    open(id);
    // Two widths show that the button moves with the edge. The gap is taken from the actual width
    // after the resize, not from the requested one.
    for (const int width : {700, 1000}) {
        window->resize(width, window->height());
        QApplication::processEvents();
        const QWidget* close = window->findChild<QWidget*>(QStringLiteral("pbClose"));
        EXPECT_EQ(window->width() - (close->x() + close->width()), 180 / TwipsPerPixel) << width;
    }
}

TEST_F(PreSend, ErrorOfTheRefreshIsShownAndLeavesTheTabsAsCreated) {
    const int id = delivery(1);
    addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    // The account table is read after the header is filled, so dropping it breaks the refresh
    // halfway.
    mailDb.execute(QStringLiteral("DROP TABLE メールアカウントマスタ"));
    open(id);
    // Stops the test if there is no prompt, since prompts[0] is read next.
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith(U(u"ErrNumber："))) << prompts[0].toStdString();
    EXPECT_TRUE(prompts[0].contains(U(u"\r\nErrDescription：")));
    // The header was filled before the error; the document panes were not.
    EXPECT_EQ(text("txtCustName"), U(u"山田 太郎"));
    EXPECT_EQ(text("rtxtDocSubject(0)"), QString());
    // The tabs are chosen only after the panes are filled, so an error before that leaves all four
    // visible with the first selected.
    EXPECT_EQ(tabState(), QStringLiteral("1111@1"));
}
