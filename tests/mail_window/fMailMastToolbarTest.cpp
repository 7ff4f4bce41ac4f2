// The toolbar of the mail main window: every tool reaches its command or the
// neighbour window it opens, the account selector after the account settings, the
// commands carried out by the toolbar itself (new mail, search, manual, the folder
// correction run, the easy-mode and preview switches) and the keys of reply to all.

#include "mail_window/MailWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QAbstractButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "mail/FolderDestination.h"
#include "mail/fMailToolsRequests.h"
#include "mail/templates/fSignChoice.h"
#include "mail/settings/fMailSrch.h"
#include "platform/dialogs/FileChooser.h"

namespace {

// Replaces the windows the toolbar can open with spies that add one text line to opened, so a test
// compares strings instead of driving real windows. The message boxes, their preset answer and the
// desktop launcher come from the base fixture.
class MailToolbarTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        // Spies of the neighbour windows: what each was opened with.
        WindowRegistry::registerFactory<fMailSendRequest>(
            [this](const FeatureRequest&, const fMailSendRequest& r) {
                // Subject and Body go into one arg call, so a percent sign in the subject is not
                // taken for the place of the body. A new mail for the first account reads
                // "fMailSend 0 件名01|本文 0 1".
                opened << QStringLiteral("fMailSend %1 %2|%3 %4 %5")
                              .arg(r.Mode)
                              .arg(r.Subject, r.Body)
                              .arg(r.OwnerVisibleMode)
                              .arg(r.KeltoMailerOnly);
                return nullptr;
            });
        WindowRegistry::registerFactory<fMailSetRequest>(
            [this](const FeatureRequest&, const fMailSetRequest& r) {
                // Only the part after the last backslash is kept, so the expected text does not
                // depend on the folder the ini file lies in.
                opened << QStringLiteral("fMailSet ") + r.SysMail.section(u'\\', -1);
                // Runs while the toolbar command is still opening the account window. Whatever the
                // hook changes in the database is therefore there when the command goes on to
                // refill the selector.
                if (accountWindow)
                    accountWindow();
                return nullptr;
            });
        WindowRegistry::registerFactory<fSignMastRequest>([this](const FeatureRequest& from,
                                                                 const fSignMastRequest& r) {
            // The last number is 1 when the request names the current mail window as its opener,
            // and 0 otherwise.
            opened << QStringLiteral("fSignMast %1 %2").arg(r.Mode).arg(from.menu == fMailMast::instance());
            return nullptr;
        });
        WindowRegistry::registerFactory<fMailRuleRequest>(
            [this](const FeatureRequest& from, const fMailRuleRequest& r) {
                opened << QStringLiteral("fMailRule %1 %2 %3 %4")
                              .arg(r.SysMail.section(u'\\', -1), r.MailFolder)
                              .arg(r.OwnerVisible)
                              .arg(from.menu == fMailMast::instance());
                return nullptr;
            });
        WindowRegistry::registerFactory(QStringLiteral("fMailErr"), [this](const FeatureRequest& from) {
            opened << QStringLiteral("fMailErr %1").arg(from.menu == fMailMast::instance());
            return nullptr;
        });
        WindowRegistry::registerFactory<fMailSrchRequest>(
            [this](const FeatureRequest&, const fMailSrchRequest& r) {
                // The brackets keep empty values visible: a search without folder and customer
                // reads "fMailSrch [] [] 0".
                opened << QStringLiteral("fMailSrch [%1] [%2] %3")
                              .arg(r.MailSrch_SelectFolder, r.MailSrch_CustNumber)
                              .arg(r.MailSrch_CallType);
                return nullptr;
            });
        // Answers subject and body in one string, joined by "||||". With ActionNo 0 and PhMode 1
        // it is "件名01||||本文", which the send spy then shows as subject 件名01 and body 本文.
        fSignChoice::setChooser([](const fSignChoice& c, bool, bool) {
            return QStringLiteral("件名%1%2||||本文").arg(c.ActionNo).arg(c.PhMode);
        });
        // The file and folder choices of the commands answer Cancel.
        FileChooser::setHandler([this](const FileChooser::OpenRequest&) {
            opened << QStringLiteral("FileChooser");
            return QString();
        });
        FolderDestination::setChooser([this](QWidget*, const QString&, const QString&, const QString& caption,
                                             const QString&) {
            // The caption is recorded as well, so a tool that unexpectedly asks for a folder adds
            // a line and fails the comparison with opened.
            opened << QStringLiteral("FolderDestination ") + caption;
            return QString();
        });
    }
    void TearDown() override {
        // The window closes first, while the spies and choosers are still in place for anything it
        // calls on its way out.
        closeWindow();
        for (const char* name : {"fMailSet", "fMailRule", "fMailErr", "fMailSrch"})
            WindowRegistry::unregisterFactory(QString::fromLatin1(name));
        // Empty functions take the test's own handlers out again. The file and folder choosers
        // hold a pointer to this fixture, which does not outlive the test.
        fSignChoice::setChooser({});
        FileChooser::setHandler({});
        FolderDestination::setChooser({});
        MailWindowFixture::TearDown();
    }
    // Writes the selector as text=data in display order, for example "全て=0", "user1=1", so one
    // comparison covers names, account numbers and order.
    static QStringList selector(fMailMast* w) {
        QStringList items;
        for (int i = 0; i < w->accountSelector()->count(); ++i)
            items << w->accountSelector()->itemText(i) + u'=' + w->accountSelector()->itemData(i).toString();
        return items;
    }

    // One line per neighbour window or chooser, in the order of the calls. It grows until a test
    // clears it.
    QStringList opened;
    // Stands for what the user does in the account window. Empty unless a test sets it, and then
    // called at each opening of fMailSet.
    std::function<void()> accountWindow;
};

// One window serves the whole table, so a tool that closed it or left a message behind would
// disturb those after it. ID_END therefore comes last.
TEST_F(MailToolbarTest, EveryToolReachesItsCommandOrItsNeighbourWindow) {
    // An account is needed here: without one, ID_NEW_MAIL and ID_RcvSend show a message instead of
    // doing their work.
    addAccount(1, "user1", true);
    writeFile(app.path(QStringLiteral("help\\UsersManualQ5.pdf")), "%PDF-1.4\n");
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    const QString options = WindowsUserName() + QStringLiteral("SysMail.ini");
    struct Case {
        const char* id;
        QString opened; // the neighbour's spy; empty for the commands of the window itself
    };
    // No folder has been chosen in the tree by the test, so the search is expected to start from
    // MailBoxKey. Ids with odd spellings such as ID_RCV_MAIl are looked up as written, so do not
    // tidy them up here alone.
    const Case cases[] = {
        {"ID_NEW_MAIL", QStringLiteral("fMailSend 0 件名01|本文 0 1")},
        {"ID_SET_ACOUNT", QStringLiteral("fMailSet ") + options},
        {"ID_SIGN_SET", QStringLiteral("fSignMast 0 1")},
        {"ID_OPTION", QStringLiteral("fMailRule ") + options + QStringLiteral(" mail\\ 0 1")},
        {"ID_ErrMail", QStringLiteral("fMailErr 1")},
        {"ID_SEARCH", QStringLiteral("fMailSrch [%1] [] 0").arg(w->MailBoxKey())},
        // Commands that other parts of the window carry out.
        {"ID_DELETE", {}},
        {"ID_MAIL_MOVE", {}},
        {"ID_MAIL_OPEN", {}},
        {"ID_NON_MAIL_OPEN", {}},
        {"ID_RCV_MAIl", {}},
        {"ID_ALL_RCV_MAIL", {}},
        {"ID_TRANS_MAIL", {}},
        {"ID_RcvSend", {}},
        {"ID_REFRESH", {}},
        {"ID_INPORT", QStringLiteral("FileChooser")},
        {"ID_SKIN_BLUE", {}},
        {"ID_SKIN_YELLOW", {}},
        {"ID_SKIN_GREEN", {}},
        {"ID_SKIN_SILVER", {}},
        {"ID_TOOLBAR", {}},
        {"ID_STATUSBAR", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        opened.clear();
        boxes.clear();
        ASSERT_NE(w->tool(QString::fromLatin1(c.id)), nullptr);
        w->ToolClick(QString::fromLatin1(c.id));
        // The whole list is compared: a tool with a neighbour must open it exactly once, and a
        // tool without one must open nothing.
        EXPECT_EQ(opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
        EXPECT_TRUE(boxes.isEmpty());
        // An ASSERT, because the next round uses w again and the pointer would be stale if the
        // tool had closed the window.
        ASSERT_EQ(fMailMast::instance(), w);
    }

    // The manual goes to the desktop.
    w->tool(QStringLiteral("ID_OPEN_HELP"))->trigger();
    // The launcher list was not cleared before, so the single entry also proves that no tool of
    // the table sent a document to the desktop.
    EXPECT_EQ(launcher.documents, QStringList{app.path(QStringLiteral("help\\UsersManualQ5.pdf"))});

    // Tools without a command cannot be clicked; ID_END closes the window.
    for (const char* id : {"ID_GET_MESSAGEID", "ID_REPORT", "ID_SEARCH_START"})
        EXPECT_FALSE(w->tool(QString::fromLatin1(id))->isEnabled()) << id;
    // Calling ToolClick directly goes round the disabled action. The id must then simply do
    // nothing; the check of boxes at the end covers it too.
    w->ToolClick(QStringLiteral("ID_GET_MESSAGEID"));
    w->tool(QStringLiteral("ID_END"))->trigger();
    // Gives events queued by the closing a turn before the instance is checked.
    QApplication::processEvents();
    EXPECT_EQ(fMailMast::instance(), nullptr);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MailToolbarTest, WithoutAnAccountNewMailAndReceiveOnlySaySo) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // Drops messages from the opening, so the count of one below belongs to the tool alone.
    boxes.clear();
    for (const char* id : {"ID_NEW_MAIL", "ID_RcvSend"}) {
        SCOPED_TRACE(id);
        w->tool(QString::fromLatin1(id))->trigger();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt,
                  QStringLiteral("メールアカウントが設定されていません。\r\n"
                                 "『ツール』→『アカウント』からメールアカウントを作成してください。"));
        EXPECT_EQ(boxes[0].title, QStringLiteral("メールアカウント未設定"));
        EXPECT_EQ(boxes[0].buttons, MsgBox::vbExclamation);
        boxes.clear();
    }
    // The message takes the place of the mail window: the send spy was never called.
    EXPECT_TRUE(opened.isEmpty());
}

// The selector first keeps its position if the new list still has one there, then looks for the
// account selected before, and falls back to 全て at 0. With a single account, only 全て is listed.
TEST_F(MailToolbarTest, TheSelectorKeepsItsPositionOrItsAccountAfterTheAccountWindow) {
    addAccount(1, "user1", true);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // One account: only "全て".
    EXPECT_EQ(selector(w), QStringList{QStringLiteral("全て=0")});

    struct Step {
        const char* name;
        QStringList sql;   // what the account window changes
        int position;      // selected before
        QStringList items; // the selector after
        int selected;      // the position after
    };
    // arg replaces both places of %1, so add(3) inserts number 3 named user3. 規定 is 0, so none of
    // these becomes the default account.
    auto add = [](int no) {
        return QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, 規定) "
                              "VALUES (%1, 0, 'user%1', 0)")
            .arg(no);
    };
    auto remove = [](int no) {
        return QStringLiteral("DELETE FROM メールアカウントマスタ WHERE 番号=%1").arg(no);
    };
    // The steps build on each other, so their order matters. Third step: position 3 is user4;
    // without user2 the list ends at 2, so user4 is found again at 2. Fifth step: position 4 is
    // user6, which is deleted itself, so the selector goes to 0.
    const Step steps[] = {
        {"two accounts are listed", {add(2)}, 0, {"全て=0", "user1=1", "user2=2"}, 0},
        {"the position stays though another account sits there",
         {remove(1), add(3), add(4)},
         1,
         {"全て=0", "user2=2", "user3=3", "user4=4"},
         1},
        {"a lost position finds the old account", {remove(2)}, 3, {"全て=0", "user3=3", "user4=4"}, 2},
        {"more accounts", {add(5), add(6)}, 2, {"全て=0", "user3=3", "user4=4", "user5=5", "user6=6"}, 2},
        {"else 全て", {remove(6)}, 4, {"全て=0", "user3=3", "user4=4", "user5=5"}, 0},
        {"one account left", {remove(3), remove(4)}, 1, {"全て=0"}, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        w->accountSelector()->setCurrentIndex(s.position);
        // The lambda refers to s, which lives for one round only, so the hook is set afresh before
        // each click.
        accountWindow = [&] {
            for (const QString& sql : s.sql)
                exec(sql);
        };
        w->tool(QStringLiteral("ID_SET_ACOUNT"))->trigger();
        EXPECT_EQ(selector(w), s.items);
        EXPECT_EQ(w->accountSelector()->currentIndex(), s.selected);
    }
    // The default account (now gone) is shown as missing.
    EXPECT_EQ(w->statusPanel(QStringLiteral("MAIL_ACTION"))->text(), QStringLiteral("アカウント未設定"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MailToolbarTest, ChoosingAnAccountListsTheFolderAgain) {
    addAccount(1, "user1", true);
    addAccount(2, "user2");
    // The only mail belongs to account 1 and lies in the inbox, so the row count tells which
    // account the list was read for.
    exec(QStringLiteral(
        "INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, アカウントID, 件名, 受信日, 受信時間) "
        "VALUES ('{a}', 1, '受信フォルダ\\', 1, 'a', '2026/12/01', '09:00:00')"));
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // The inbox must be the current folder, since choosing an account reads the current folder
    // again.
    w->mailTree()->setCurrentItem(w->mailTree()->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\")));
    QComboBox* box = w->accountSelector();
    for (const int index : {1, 2}) {
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user,
        // so the test emits it itself.
        emit box->activated(index);
        // Account 1 gives 3 rows; account 2 has no mail, so only the header row is left.
        EXPECT_EQ(w->mailList()->Rows(), index == 1 ? 3 : 1) << index; // header, date group, mail
    }
}

TEST_F(MailToolbarTest, SearchWindowGetsTheFolderOrTheCustomerAndReplacesAnOpenOne) {
    addAccount(1, "user1", true);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // Made directly, not through the registry, so that a real search window is open when the tool
    // is clicked. The QPointer turns null once the window is deleted.
    auto* old = new fMailSrch;
    old->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<fMailSrch> oldGuard(old);
    old->show();
    const QString inbox = w->MailBoxKey() + QStringLiteral("受信フォルダ\\");
    w->mailTree()->setCurrentItem(w->mailTree()->node(inbox));
    w->tool(QStringLiteral("ID_SEARCH"))->trigger();
    QApplication::processEvents();
    // Either outcome will do, because deletion on close may come later than the hiding.
    EXPECT_TRUE(oldGuard.isNull() || !old->isVisible());

    // The unread node is not handed on as a folder: the request is expected with an empty one.
    w->mailTree()->setCurrentItem(w->mailTree()->node(w->NonReadKey()));
    w->tool(QStringLiteral("ID_SEARCH"))->trigger();

    // The mails of a customer, then of an agent, chosen in the customer tree.
    auto choose = [w](const QString& key) {
        // Calls the click handler for the first node with this key. It returns false when there is
        // none, so the ASSERT at the call stops the test before a search with the wrong choice.
        for (QTreeWidgetItemIterator it(w->custTree()); *it; ++it)
            if ((*it)->data(0, fMailMast::kCustKeyRole).toString() == key) {
                w->CustTreeNodeClick(*it);
                return true;
            }
        return false;
    };
    // Customer and agent share the number 12 on purpose: only the call type, 1 or 2, can then tell
    // the two requests apart.
    execMain(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, Email, Email送信) VALUES (12, '山田', 'y@example.jp', True)"));
    execMain(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 業者種別) VALUES (12, '元付', 'm@example.jp', 5)"));
    // Both rows were inserted after the window opened, so the display is refreshed before the
    // nodes are looked for.
    w->RefreshList(-1);
    ASSERT_TRUE(choose(QStringLiteral("12")));
    w->tool(QStringLiteral("ID_SEARCH"))->trigger();
    // Turns the tree from customers to agents, so the next choice of "12" finds the agent.
    w->findChild<QAbstractButton*>(QStringLiteral("rbnMode(1)"))->setChecked(true);
    ASSERT_TRUE(choose(QStringLiteral("12")));
    w->tool(QStringLiteral("ID_SEARCH"))->trigger();
    // A folder list ignores the chosen customer.
    w->mailList()->setProperty("Tag", QStringLiteral("Mail"));
    w->tool(QStringLiteral("ID_SEARCH"))->trigger();

    // Comparing all five lines at once also shows that each click sent exactly one request.
    EXPECT_EQ(opened,
              (QStringList{QStringLiteral("fMailSrch [%1] [] 0").arg(inbox),
                           QStringLiteral("fMailSrch [] [] 0"), QStringLiteral("fMailSrch [] [12] 1"),
                           QStringLiteral("fMailSrch [] [12] 2"), QStringLiteral("fMailSrch [] [] 0")}));
}

TEST_F(MailToolbarTest, TheManualOpensOnTheDesktopOrSaysWhyNot) {
    addAccount(1, "user1", true);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* name;
        bool file, desktop;
        const char* message;
    };
    // The missing case must come first, because the file written by the second case stays for the
    // third.
    for (const Case& c :
         {Case{"missing", false, true, "ユーザーズマニュアルが見つかりません。"},
          Case{"no PDF program", true, false, "PDF文書を開けません。"}, Case{"opened", true, true, ""}}) {
        SCOPED_TRACE(c.name);
        if (c.file)
            writeFile(app.path(QStringLiteral("help\\UsersManualQ5.pdf")), "%PDF-1.4\n");
        launcher.succeed = c.desktop;
        launcher.documents.clear();
        boxes.clear();
        w->tool(QStringLiteral("ID_OPEN_HELP"))->trigger();
        // A missing file never reaches the desktop. An existing one is handed over once, even when
        // the desktop then refuses it.
        EXPECT_EQ(launcher.documents.size(), c.file ? 1 : 0);
        if (*c.message == 0) {
            EXPECT_TRUE(boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes[0].title, QStringLiteral("ヘルプファイル"));
        EXPECT_EQ(boxes[0].buttons, MsgBox::vbExclamation);
    }
}

TEST_F(MailToolbarTest, TheCorrectionRunAsksHoldsTheWindowBusyAndReportsTheEnd) {
    addAccount(1, "user1", true);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QStringList tags;
    // Still fills boxes and returns answer, but also notes the Tag of pop() at the moment each box
    // appears, which shows whether the window was busy just then.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        tags << w->pop().Tag;
        return answer;
    });
    answer = MsgBox::vbCancel;
    w->ToolClick(QStringLiteral("ID_PROCESS"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("正誤処理確認"));
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
    EXPECT_TRUE(
        boxes[0].prompt.startsWith(QStringLiteral("※注意※\r\n正誤処理を行う場合は『必ず』メインPCで")));

    answer = MsgBox::vbOK;
    w->ToolClick(QStringLiteral("ID_PROCESS"));
    // Not cleared in between: the cancelled question, the second question and the closing message
    // make three. After Cancel nothing but the question had appeared.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2].prompt, QStringLiteral("正誤処理が完了しました。"));
    EXPECT_EQ(boxes[2].title, QStringLiteral("正誤処理終了"));
    EXPECT_EQ(boxes[2].buttons, MsgBox::vbInformation);
    // Both questions come before the window turns busy, while the closing message appears with the
    // busy mark still set. The spelling "Proccessing..." has to match the window's text.
    EXPECT_EQ(tags, (QStringList{QString(), QString(), QStringLiteral("Proccessing...")}));
    EXPECT_EQ(w->GetStatus(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A mail database that cannot be opened: the error is shown and the window is free again.
    const QString file = app.path(QStringLiteral("db\\Q5TavMailDB.mdb"));
    // With the file renamed, the run gets past the question and fails on opening the database.
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".away")));
    boxes.clear();
    tags.clear();
    w->ToolClick(QStringLiteral("ID_PROCESS"));
    // Put back before the checks, since a failing ASSERT leaves the test at once.
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".away"), file));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].buttons, MsgBox::vbCritical);
    // Unlike the closing message of a good run, the error is shown only after the busy mark is
    // gone.
    EXPECT_EQ(tags[1], QString());
    EXPECT_EQ(w->GetStatus(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Each step starts from the state the one before left: switched on without a question, kept on by
// No, switched off by Yes.
TEST_F(MailToolbarTest, EasyModeAsksBeforeSwitchingOffAndResetsTheSortButtons) {
    addAccount(1, "user1", true);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QAction* easy = w->tool(QStringLiteral("ID_EASY_MODE"));
    auto* ascending = w->findChild<QAbstractButton*>(QStringLiteral("rbnSort(0)"));
    ASSERT_NE(ascending, nullptr);
    {
        // A first start shows the easy display; the steps start from it switched off.
        const QSignalBlocker quiet(easy);
        easy->setChecked(false);
    }
    struct Step {
        bool on;
        int answer;
        int questions;
        bool after;
    };
    for (const Step& s : {Step{true, MsgBox::vbYes, 0, true}, Step{false, MsgBox::vbNo, 1, true},
                          Step{false, MsgBox::vbYes, 1, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(s.on).arg(s.answer).toStdString());
        // Checked anew for each step, because every switch must clear it, even the one answered
        // with No.
        ascending->setChecked(true);
        boxes.clear();
        answer = s.answer;
        easy->setChecked(s.on);
        ASSERT_EQ(boxes.size(), s.questions);
        if (s.questions == 1) {
            EXPECT_EQ(boxes[0].prompt,
                      QStringLiteral(
                          "簡易表示をオフにしますか？\r\nオフにした場合、動作が重くなる可能性があります。"));
            EXPECT_EQ(boxes[0].title, QStringLiteral("簡易表示確認"));
            EXPECT_EQ(boxes[0].buttons, MsgBox::vbYesNo | MsgBox::vbInformation);
        }
        // After No the tool is set back to on. As exactly one question was counted, this setting
        // back does not ask again.
        EXPECT_EQ(easy->isChecked(), s.after);
        EXPECT_FALSE(ascending->isChecked());
    }
}

TEST_F(MailToolbarTest, ThePreviewSwitchGivesThePaneHalfTheListOrNothing) {
    addAccount(1, "user1", true);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // A fixed size and one round of events give the splitter real heights before they are
    // measured.
    w->resize(900, 700);
    QApplication::processEvents();
    QWidget* pane = w->findChild<QWidget*>(QStringLiteral("PreView"));
    auto* split = qobject_cast<QSplitter*>(pane->parentWidget());
    ASSERT_NE(split, nullptr);
    const int at = split->indexOf(pane),
              listAt = split->indexOf(w->findChild<QWidget*>(QStringLiteral("MailList")));
    QAction* preview = w->tool(QStringLiteral("ID_PREVIEW"));
    // Taken before the switch, as the list gives up part of its height to the preview. With a list
    // of 400, a pane between 170 and 230 passes.
    const int list = w->PaneHeight(QStringLiteral("MailList"));
    preview->setChecked(true);
    EXPECT_NEAR(w->PaneHeight(QStringLiteral("PreView")), list / 2, 30);

    preview->setChecked(false);
    EXPECT_EQ(w->PaneHeight(QStringLiteral("PreView")), 0);
    // Locked: the pane takes no height until the preview is on again.
    QList<int> sizes = split->sizes();
    // Moves 200 from the list to the pane, leaving the sum unchanged, as dragging the handle
    // would.
    sizes[listAt] -= 200;
    sizes[at] = 200;
    split->setSizes(sizes);
    EXPECT_EQ(w->PaneHeight(QStringLiteral("PreView")), 0);

    preview->setChecked(true);
    EXPECT_GT(w->PaneHeight(QStringLiteral("PreView")), 0);
    // An empty list shows nothing.
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("pnlHeader(0)"))->text().isEmpty());
}

// ReplyKindOfClick is 4 for a plain reply and 6 for reply to all, read from the keys held at that
// moment.
TEST_F(MailToolbarTest, ReplyTurnsIntoReplyToAllOnlyWhileShiftCtrlAndRAreHeld) {
    addAccount(1, "user1", true);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QWidget* focus = w;
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        bool r;
        int kind;
    };
    for (const Case& c :
         {Case{"nothing", Qt::NoModifier, false, 4},
          Case{"shift ctrl", Qt::ShiftModifier | Qt::ControlModifier, false, 4},
          Case{"ctrl r", Qt::ControlModifier, true, 4}, Case{"shift r", Qt::ShiftModifier, true, 4},
          Case{"shift ctrl r", Qt::ShiftModifier | Qt::ControlModifier, true, 6}}) {
        SCOPED_TRACE(c.name);
        // keyPress sends no release, so R counts as held during the check that follows.
        if (c.r)
            QTest::keyPress(focus, Qt::Key_R, c.keys);
        EXPECT_EQ(w->ReplyKindOfClick(), c.kind);
        if (c.r)
            QTest::keyRelease(focus, Qt::Key_R, c.keys);
        // Letting go must bring back the plain reply: after the last case the kind goes from 6 to
        // 4, so a later click does not reply to all by mistake.
        EXPECT_EQ(w->ReplyKindOfClick(), 4);
    }
}

} // namespace

