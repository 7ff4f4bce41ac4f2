// The property mail to agents (pbMailSend): the recipient and property checks, the
// template action of each tab and kind, the Bcc-only tenant-side mail, the source-sheet
// attachments and the send dates after a hand-over.

#include <QFile>
#include <QAbstractButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "agent/AgentMailDocsFixture.h"
#include "agent/IAgentPropertyMail.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/MessageWindow.h"
#include "platform/controls/VbComboBox.h"
#include "property/search/cSQLEstBuilder.h"
#include "shell/startup/dAboutBox.h"
#include "support/WanderingFolder.h"

namespace {

class PropertyMailDouble : public IAgentPropertyMail {
public:
    QString MakeText(const QList<qint64>& numbers, int style) override {
        // Style and numbers are recorded as "text 4 101,103", which shows which properties
        // survived the checks and in what order.
        calls << QStringLiteral("text %1 %2").arg(style).arg(join(numbers));
        return QStringLiteral("|物件");
    }
    QString MakeHtml(const QList<qint64>& numbers, int style, const QString& reply) override {
        calls << QStringLiteral("html %1 %2 %3").arg(style).arg(join(numbers), reply);
        // An empty result leaves the template text alone in the body; the page travels as an
        // attachment by the path from PageFile, where this double writes nothing.
        return QString();
    }
    QString PageFile() override { return QStringLiteral("/tmp/bukken.html"); }
    static QString join(const QList<qint64>& numbers) {
        QStringList out;
        for (const qint64 n : numbers)
            out << QString::number(n);
        return out.join(u',');
    }
    QStringList calls;
};

class AgentMailRun : public AgentMailDocsTest {
protected:
    void SetUp() override {
        AgentMailDocsTest::SetUp();
        IAgentPropertyMail::setInstance(&renderer);
        // This takes the place of the reader factory from the base class, so requests are recorded
        // as "to|bcc|subject|body|attachments". TearDown of the base removes it as well.
        WindowRegistry::registerFactory<fMailSendRequest>(
            [this](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
                composed << r.ToList + u'|' + r.BccList + u'|' + r.Subject + u'|' + r.Body + u'|' +
                                r.AttachmentList.join(u',');
                EXPECT_TRUE(r.Modal);
                // The result goes back through a pointer that belongs to the caller. It has to be
                // written before the return, as that is when a modal caller goes on and decides
                // about the send date.
                if (r.Sent != nullptr)
                    *r.Sent = sendResult;
                return nullptr;
            });
        ConfigSetting.OutlookMode = 2;
        ConfigSetting.Company = QStringLiteral("本店");
        ConfigSetting.Email = QStringLiteral("office@q.jp");
        addAgent(7, 1, u"元付商事"_qs);
        db.execute(u"UPDATE 業者マスタ SET 業者Email='moto@b.jp' WHERE 業者No=7"_qs);
        for (const int no : {101, 102, 103})
            addProperty(u"T_取扱物件"_qs, no, 7, 0, 0);
    }
    void TearDown() override {
        IAgentPropertyMail::setInstance(nullptr);
        ConfigSetting.Company.clear();
        ConfigSetting.Email.clear();
        AgentMailDocsTest::TearDown();
    }
    static void selectRows(FlexGrid* g, const QStringList& numbers) {
        // Each row is set to -1 or 0, so a call replaces the former selection instead of adding to
        // it. An empty list clears the grid.
        for (int r = 1; r < g->Rows(); ++r)
            g->setTextMatrix(r, g->ColIndex(u"選択"_qs),
                             numbers.contains(g->TextMatrix(r, g->ColIndex(u"物件番号"_qs))) ? u"-1"_qs : u"0"_qs);
    }
    static QStringList selected(FlexGrid* g) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex(u"選択"_qs)) == u"-1")
                out << g->TextMatrix(r, g->ColIndex(u"物件番号"_qs));
        return out;
    }
    void slotZero(int no) {
        // An empty file is enough, since what the test varies is whether the image exists. The
        // directory is created first because opening for writing does not make it.
        const QString path = AppEnv::nativePath(ImageObject().SlotFilePath(no, 0, 0, PublishFlag::No, 0));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList mailDates() {
        // Matches just the fixture's today, so an agent with an empty or another date is left out
        // of the result.
        return rows(u"SELECT 業者No FROM 業者マスタ WHERE メール送信日='2026/06/01' ORDER BY 業者No"_qs);
    }

    PropertyMailDouble renderer;
    QStringList composed;
    bool sendResult = true;
};

} // namespace

TEST_F(AgentMailRun, TheListingSideMailGoesToTheAgentOnShowWithTheSelectedProperties) {
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    FlexGrid* g = w->bukkenGrid(0);
    // The header and three properties. 102 is then deleted behind the grid's back and stays
    // selected there, so the mail code has to notice it in the database, name it and go on with
    // 101 and 103.
    ASSERT_EQ(g->Rows(), 4);
    selectRows(g, {u"101"_qs, u"102"_qs, u"103"_qs});
    // A property deleted by another user after the list was filled.
    db.execute(u"DELETE FROM T_取扱物件 WHERE 物件番号=102"_qs);
    boxes.clear();
    w->pbMailSend_Click();
    EXPECT_EQ(boxes, QStringList{u"物件番号：102は「削除」されています！！|メール送信"_qs});
    EXPECT_EQ(renderer.calls, QStringList{u"text 4 101,103"_qs});
    EXPECT_EQ(docs.choices, QStringList{u"6|1|moto@b.jp"_qs});
    // The Bcc field is empty and the body is "B" plus the block "|物件"; the last bar is the
    // separator before an empty attachment list.
    EXPECT_EQ(composed, QStringList{u"moto@b.jp||S|B|物件|"_qs});
    EXPECT_EQ(mailDates(), QStringList{u"7"_qs});
    EXPECT_EQ(text(w, u"txtMailDate"_qs)->text(), u"2026/06/01"_qs);
    EXPECT_TRUE(w->isEnabled());

    // HTML: the page is attached and the template text is the body; closed unsent,
    // no date is written.
    db.execute(u"UPDATE 業者マスタ SET メール送信日=''"_qs);
    sendResult = false;
    selectRows(w->bukkenGrid(0), {u"101"_qs});
    w->ctl<VbComboBox>(u"cmbMailType"_qs)->setListIndex(1);
    composed.clear();
    renderer.calls.clear();
    boxes.clear();
    w->pbMailSend_Click();
    EXPECT_EQ(renderer.calls, QStringList{u"html 4 101 moto@b.jp"_qs});
    EXPECT_EQ(composed, QStringList{u"moto@b.jp||S|B|/tmp/bukken.html"_qs});
    EXPECT_TRUE(mailDates().isEmpty());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

    // The stops.
    selectRows(w->bukkenGrid(0), {});
    w->pbMailSend_Click();
    // No property is selected at this point either, yet the message is about the address: that
    // check comes before the one on the selection.
    text(w, u"txtEmail(0)"_qs)->setText(QString());
    w->pbMailSend_Click();
    EXPECT_EQ(boxes, (QStringList{u"送信する物件を選択してください！！|メール送信"_qs,
                                  u"メールアドレスが未設定です！！|メール送信"_qs}));
    EXPECT_EQ(composed.size(), 1);
}

// An HTML property mail handed to the mail program (route 1): the plain template and
// signature text joined to the page keeps its angle brackets and ampersands as text.
TEST_F(AgentMailRun, AnHtmlMailByTheMailProgramKeepsTheTemplateTextAsText) {
    QTemporaryDir bin;
    const QString mailer = bin.path() + u"/xdg-email"_qs;
    QFile f(mailer);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    cMailOutlook::setMailProgram(mailer);
    // The guard also runs when an ASSERT leaves the test early, so the path of the deleted script
    // does not reach the next test.
    const auto restore = qScopeGuard([] { cMailOutlook::setMailProgram(QString()); });
    FakeLauncher launcher;
    ConfigSetting.OutlookMode = 1;
    // Read as HTML, the parts in angle brackets would vanish as unknown tags and &copy would turn
    // into a sign even without a semicolon. The expected body has them unchanged, with CR LF
    // turned into LF.
    docs.body = u"<ご案内>\r\nABC不動産 <info@abc.example> &copy 2016"_qs;
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    selectRows(w->bukkenGrid(0), {u"101"_qs});
    w->ctl<VbComboBox>(u"cmbMailType"_qs)->setListIndex(1);
    QTest::mouseClick(w->ctl<QAbstractButton>(u"pbMailSend"_qs), Qt::LeftButton);
    ASSERT_EQ(launcher.started.size(), 1);
    const QStringList args = launcher.started[0].arguments;
    // If the option were missing, indexOf would give -1 and value(0) the first argument; nothing
    // crashes, and the check below fails with that text shown.
    const QString body = args.value(args.indexOf(u"--body"_qs) + 1);
    EXPECT_TRUE(body.contains(u"<ご案内>\nABC不動産 <info@abc.example> &copy 2016"_qs)) << body.toStdString();
}

// The template and signature text keeps its lines in the HTML body whatever line break
// it holds: CR LF from a file, LF as the template window's multi-line box saves it, a
// lone CR.
TEST_F(AgentMailRun, AnHtmlMailByTheMailProgramKeepsEveryLineOfTheTemplate) {
    QTemporaryDir bin;
    const QString mailer = bin.path() + u"/xdg-email"_qs;
    QFile f(mailer);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    cMailOutlook::setMailProgram(mailer);
    const auto restore = qScopeGuard([] { cMailOutlook::setMailProgram(QString()); });
    ConfigSetting.OutlookMode = 1;
    struct Case {
        const char* name;
        QString lineBreak;
    };
    const Case cases[] = {{"CR LF", u"\r\n"_qs}, {"LF", u"\n"_qs}, {"CR", u"\r"_qs}};
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    for (const Case& c : cases) {
        // Created anew for each case, so the count of one start below does not include earlier
        // rounds.
        FakeLauncher launcher;
        docs.body = QStringList{u"ABC不動産"_qs, u"東京都千代田区"_qs, u"TEL 03-0000-0000"_qs}.join(c.lineBreak);
        selectRows(w->bukkenGrid(0), {u"101"_qs});
        w->ctl<VbComboBox>(u"cmbMailType"_qs)->setListIndex(1);
        QTest::mouseClick(w->ctl<QAbstractButton>(u"pbMailSend"_qs), Qt::LeftButton);
        ASSERT_EQ(launcher.started.size(), 1) << c.name;
        const QStringList args = launcher.started[0].arguments;
        const QString body = args.value(args.indexOf(u"--body"_qs) + 1);
        // The lines must be joined by exactly one LF. A CR LF handled as two breaks would put an
        // empty line between them and fail here, and the same goes for a doubled <br> in the page.
        EXPECT_TRUE(body.contains(u"ABC不動産\n東京都千代田区\nTEL 03-0000-0000"_qs)) << c.name << ": " << body.toStdString();
        // The page is taken from the last --attach argument and read from disk, so it has to exist
        // still after the hand-over.
        QFile page(args.value(args.lastIndexOf(u"--attach"_qs) + 1));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(u"ABC不動産<br>東京都千代田区<br>TEL 03-0000-0000"_qs))
            << c.name;
    }
}

// Whatever the hand-over gives, the data folder is current after it.
TEST_F(AgentMailRun, TheHandOverMakesTheDataFolderCurrentAgainWhateverItsResult) {
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    WanderingFolder here;
    // This replaces the factory from SetUp for the one test and holds the local folder object by
    // reference, so no mail may be requested once the test body is left.
    WindowRegistry::registerFactory<fMailSendRequest>([&](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
        here.wander();  // as a dialog of the mail may leave it
        if (r.Sent != nullptr)
            *r.Sent = sendResult;
        return nullptr;
    });
    // The unsent round comes first. The final check on the dates looks at both rounds together,
    // and the date it finds comes from the second.
    for (const bool sent : {false, true}) {
        sendResult = sent;
        selectRows(w->bukkenGrid(0), {u"101"_qs});
        w->pbMailSend_Click();
        // Checked within the loop, since a return to the folder on just one of the two results
        // would otherwise go unseen.
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << "sent " << sent;
    }
    EXPECT_EQ(mailDates(), QStringList{u"7"_qs});
}

// The notice stands while the property block or page is made and is gone before the
// template choice.
TEST_F(AgentMailRun, TheStartingNoticeStandsWhileThePropertyMailIsMade) {
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    QStringList notices;
    MessageWindow::install(
        [&](const QString& message, const QString& title, int icon) {
            // The sizes of both call lists are stored with the notice and so act as a clock:
            // "8|0|0" means icon 8 before anything was made or chosen.
            notices << QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(message, title)
                           .arg(icon)
                           .arg(renderer.calls.size())
                           .arg(docs.choices.size());
            dAboutBox::ShowWindow(message, title, icon);
        },
        [&] {
            // "close|1|0" places the closing after the one renderer call and before the template
            // choice. Both lambdas also pass the call on, so the real window opens and closes too.
            notices << QStringLiteral("close|%1|%2").arg(renderer.calls.size()).arg(docs.choices.size());
            dAboutBox::CloseWindow();
        });
    // The installed lambdas refer to locals of this test, so the plain functions must be back
    // before those are gone, even on an early return.
    const auto reinstall = qScopeGuard([] { MessageWindow::install(&dAboutBox::ShowWindow, &dAboutBox::CloseWindow); });
    const QStringList expected{u"メールソフトを起動中．．．しばらくお待ちください|メール送信|8|0|0"_qs, u"close|1|0"_qs};
    for (const int format : {0, 1}) {
        notices.clear();
        renderer.calls.clear();
        docs.choices.clear();
        selectRows(w->bukkenGrid(0), {u"101"_qs});
        w->ctl<VbComboBox>(u"cmbMailType"_qs)->setListIndex(format);
        w->pbMailSend_Click();
        // (the agent list's own notice follows when it is refilled after the hand-over)
        EXPECT_EQ(notices.mid(0, 2), expected) << format;
        EXPECT_EQ(docs.choices.size(), 1) << format;
        EXPECT_EQ(dAboutBox::current(), nullptr) << format;
    }
}

TEST_F(AgentMailRun, SourceSheetsAreAttachedInListOrderOnlyWhereTheImageExists) {
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    press(w, u"optGyoMail"_qs, 0);
    selectRows(w->bukkenGrid(0), {u"101"_qs, u"103"_qs});
    boxes.clear();
    w->pbMailSend_Click();
    // Neither 101 nor 103 has an image yet, so nothing is left to attach and the mail stops before
    // it is composed.
    EXPECT_EQ(boxes, QStringList{u"原紙が登録されている物件を選択してください！！|メール送信"_qs});
    EXPECT_TRUE(composed.isEmpty());

    slotZero(103);
    selectRows(w->bukkenGrid(0), {u"101"_qs, u"103"_qs});
    boxes.clear();
    w->pbMailSend_Click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(renderer.calls.isEmpty());
    EXPECT_EQ(docs.choices, QStringList{u"6|0|"_qs + MailRecipientAddress});
    ASSERT_EQ(composed.size(), 1);
    // 101 is left out without a message, as one sheet was found for 103. The body is the template
    // alone, because no property block was made.
    EXPECT_EQ(composed[0], u"moto@b.jp||S|B|"_qs + ImageObject().ImagePath(103, 0, 0, PublishFlag::No, 0));
}

TEST_F(AgentMailRun, TheTenantSideMailShowsOnlyTheOfficeAndSendsTheAgentsAsBcc) {
    addAgentRow(2, 2, u"客付一"_qs, u"03-2"_qs, u"業者Email='one@k.jp'"_qs);
    // An address of blanks has to count as missing, although the field is not empty.
    addAgentRow(3, 2, u"客付二"_qs, u"03-3"_qs, u"業者Email='  '"_qs);
    addAgentRow(4, 2, u"客付三"_qs, u"03-4"_qs, u"業者Email='three@k.jp'"_qs);
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    w->GyosyaList_Get(GyosyaListQuery);
    FlexGrid* agents = w->gyosyaGrid();
    const auto markAll = [&] {
        for (int r = 1; r < agents->Rows(); ++r)
            agents->setTextMatrix(r, agents->ColIndex(u"選択"_qs), u"■"_qs);
    };
    markAll();
    w->DBQuery_Search(w->sqlBuilder()->Build(true, false, QString()), false);
    FlexGrid* list = w->bukkenGrid(1);
    ASSERT_GE(list->Rows(), 3);
    selectRows(list, {u"101"_qs, u"102"_qs});
    boxes.clear();
    w->pbMailSend_Click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The marks are gone after the hand-over, which is why they are set again before the next
    // mail.
    EXPECT_EQ(column(w, u"選択"_qs).count(u"■"_qs), 0); // the list was refilled
    EXPECT_EQ(renderer.calls, QStringList{u"text 5 101,102"_qs});
    EXPECT_EQ(docs.choices.value(0).section(u'|', 0, 1), u"7|0"_qs);
    // Agent 3 is dropped without a message. The others stand in Bcc, joined by a semicolon, so
    // they do not see each other's address, and the office fills the visible recipient.
    EXPECT_EQ(composed, QStringList{u"本店 <office@q.jp>|one@k.jp;three@k.jp|S|B|物件|"_qs});
    // Agent 3 was marked but got no mail, so it must not get a date.
    EXPECT_EQ(mailDates(), (QStringList{u"2"_qs, u"4"_qs}));

    // The password notice: no property block, its own templates.
    markAll();
    press(w, u"optGyoMail"_qs, 2);
    composed.clear();
    renderer.calls.clear();
    docs.choices.clear();
    docs.chosen = false; // a cancelled choice still hands over
    w->pbMailSend_Click();
    EXPECT_TRUE(renderer.calls.isEmpty());
    EXPECT_EQ(docs.choices.value(0).section(u'|', 0, 1), u"12|0"_qs);
    // The cancelled choice returns an empty subject and the empty preset, and there is no
    // attachment: what follows the Bcc list is just the three separators.
    EXPECT_EQ(composed, QStringList{u"本店 <office@q.jp>|one@k.jp;three@k.jp|||"_qs});

    // Only the agent without an address marked: unmarked, and nobody is left.
    for (int r = 1; r < agents->Rows(); ++r)
        agents->setTextMatrix(r, agents->ColIndex(u"選択"_qs),
                              agents->TextMatrix(r, agents->ColIndex(u"業者No"_qs)) == u"3" ? u"■"_qs : u"□"_qs);
    boxes.clear();
    w->pbMailSend_Click();
    EXPECT_EQ(boxes, QStringList{u"送信する業者を選択してください！！|メール送信"_qs});
    EXPECT_EQ(column(w, u"選択"_qs).count(u"■"_qs), 0);
    // The one entry is the password notice from before; the stopped mail added nothing.
    EXPECT_EQ(composed.size(), 1);
}

// A desktop mail composer that starts and does nothing.
static bool writeMailProgram(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\n");
    f.close();
    // The owner's execute bit makes the script usable as a program; callers assert the result, as
    // a failure here would look like a composer that did not start.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(AgentMailRun, TheMailComposerGetsTheOfficeAndBlindCopiesAndAComposerThatDidNotStartStampsNothing) {
    QTemporaryDir bin;
    const QString mailer = bin.path() + u"/xdg-email"_qs;
    FakeLauncher launcher;
    addAgentRow(2, 2, u"客付一"_qs, u"03-2"_qs, u"業者Email='one@k.jp'"_qs);
    addAgentRow(4, 2, u"客付三"_qs, u"03-4"_qs, u"業者Email='three@k.jp'"_qs);
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    w->GyosyaList_Get(GyosyaListQuery);
    FlexGrid* agents = w->gyosyaGrid();
    w->DBQuery_Search(w->sqlBuilder()->Build(true, false, QString()), false);
    ConfigSetting.OutlookMode = 0;
    // In the first round the path is set but no file exists there. The launcher and the database
    // are shared by both rounds, so the first must leave no trace for the totals after the loop to
    // hold.
    for (const bool present : {false, true}) {
        if (present)
            ASSERT_TRUE(writeMailProgram(mailer));
        cMailOutlook::setMailProgram(mailer);
        for (int r = 1; r < agents->Rows(); ++r)
            agents->setTextMatrix(r, agents->ColIndex(u"選択"_qs), u"■"_qs);
        selectRows(w->bukkenGrid(1), {u"101"_qs});
        boxes.clear();
        // The answer is queued before the click, because the question is asked while the click is
        // being handled. The first round gets none: its one box reports the failure and no
        // question may follow.
        if (present)
            answers << MsgBox::vbYes;  // the mail went out
        w->pbMailSend_Click();
        if (!present) {
            EXPECT_TRUE(launcher.started.isEmpty());
            EXPECT_EQ(boxes.size(), 1);
            EXPECT_TRUE(mailDates().isEmpty());
        }
    }
    cMailOutlook::setMailProgram(QString());
    ASSERT_EQ(launcher.started.size(), 1);
    const QStringList args = launcher.started[0].arguments;
    // Each agent gets a --bcc option of its own, unlike the semicolon list of the built-in mailer.
    // The office comes last as the plain recipient.
    EXPECT_EQ(args.count(u"--bcc"_qs), 2);
    EXPECT_TRUE(args.contains(u"one@k.jp"_qs) && args.contains(u"three@k.jp"_qs));
    EXPECT_EQ(args.last(), u"本店 <office@q.jp>"_qs);
    EXPECT_EQ(mailDates(), (QStringList{u"2"_qs, u"4"_qs}));
}

// The mail program cannot tell whether the user sent the mail: a No to the question
// stamps no send date.
TEST_F(AgentMailRun, ANoToTheWentOutQuestionStampsNoSendDate) {
    QTemporaryDir bin;
    const QString mailer = bin.path() + u"/xdg-email"_qs;
    ASSERT_TRUE(writeMailProgram(mailer));
    cMailOutlook::setMailProgram(mailer);
    const auto restore = qScopeGuard([] { cMailOutlook::setMailProgram(QString()); });
    FakeLauncher launcher;
    addAgentRow(2, 2, u"客付一"_qs, u"03-2"_qs, u"業者Email='one@k.jp'"_qs);
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    w->GyosyaList_Get(GyosyaListQuery);
    FlexGrid* agents = w->gyosyaGrid();
    w->DBQuery_Search(w->sqlBuilder()->Build(true, false, QString()), false);
    ConfigSetting.OutlookMode = 0;
    for (int r = 1; r < agents->Rows(); ++r)
        agents->setTextMatrix(r, agents->ColIndex(u"選択"_qs), u"■"_qs);
    selectRows(w->bukkenGrid(1), {u"101"_qs});
    boxes.clear();
    answers << MsgBox::vbNo;
    w->pbMailSend_Click();
    // The composer did start, so a missing date comes from the answer and not from a failed
    // launch.
    EXPECT_EQ(launcher.started.size(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"メールを送信しましたか？"_qs));
    // Agent 2 was marked, has an address and was handed over, so its empty date rests on the No
    // alone.
    EXPECT_TRUE(mailDates().isEmpty());
}
