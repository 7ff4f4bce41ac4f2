// The mail main window opened from the main menu's mail button on a small mail box:
// two accounts, thirty stored mails with their files, a user folder
// 受信フォルダ\取引先\; its start, its closing and the folder tree.

#include "mail_window/MailWindowFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QSignalSpy>
#include <QToolButton>
#include <QToolBar>
#include <QTest>
#include <QTreeWidget>

#include "shell/mainmenu/FeatureRequests.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "mail/settings/fMailSet.h"
#include "mail/compose/fMailSend.h"
#include "mail/fMailSendRequest.h"
#include "ui/WindowRegistry.h"
#include "ui/Twips.h"

// Stand-in of the compose window, found by its object name.
class ComposeStandIn : public QWidget {
    Q_OBJECT
public:
    ComposeStandIn() { setObjectName(QStringLiteral("fMailSend")); }
    int asked = 0;
    bool cancel = true;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++asked;
        if (cancel) {
            gblnMailCloseCancel = true;
            e->ignore();
        } else {
            e->accept();
        }
    }
};

namespace {

class MailWindowTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        gblnMailCloseCancel = false;
        ProgramEnding = false;
        gblnMailForceClose = false;
    }
    static void flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // A file under the installation folder.
    void touch(const QString& relative, const QByteArray& bytes = "x") { writeFile(app.path(relative), bytes); }
    bool exists(const QString& relative) const { return QFileInfo::exists(app.path(relative)); }

    // Accounts user1 (default) and user2; thirty mails, twelve unread (eight of user1).
    void mailBox(bool accounts = true) {
        if (accounts) {
            addAccount(1, QStringLiteral("user1"), true);
            addAccount(2, QStringLiteral("user2"));
        }
        for (int i = 0; i < 30; ++i) {
            const QString goid = QStringLiteral("{%1}").arg(i, 8, 10, QLatin1Char('0'));
            const QString folder = i < 10   ? QStringLiteral("受信フォルダ\\取引先\\")
                                   : i < 25 ? QStringLiteral("受信フォルダ\\")
                                            : QStringLiteral("送信済フォルダ\\");
            const int flag = i >= 25 ? 3 : (i % 2 == 0 && i < 24 ? 0 : 1);
            const int account = i < 16 ? 1 : 2;
            exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, アカウントID, 件名, "
                                "受信日, 受信時間) VALUES (?,?,?,?,?,?,?)"),
                 {goid, flag, folder, account, QStringLiteral("件名%1").arg(i), QStringLiteral("2026/12/01"),
                  QStringLiteral("09:00:00")});
            writeFile(mailPath(folder, goid), "From: a@example.jp\r\n\r\nbody\r\n");
        }
    }

    fMailMast* openFromMenu() {
        if (menu == nullptr)
            loadMenu();
        click("pbKeltoMailer");
        flush();
        return fMailMast::instance();
    }
    QTreeWidgetItem* node(fMailMast* w, const QString& relative) {
        return w->mailTree()->node(w->MailBoxKey() + relative);
    }
    QAction* folderAction(fMailMast* w, const char* name) {
        return w->findChild<QMenu*>(QStringLiteral("mnu_popup"))->findChild<QAction*>(QLatin1String(name));
    }
};

TEST_F(MailWindowTest, OpensFromTheMenuOnceWithItsFoldersRootsAccountAndControls) {
    mailBox();
    touch(QStringLiteral("mail\\受信フォルダ\\keep.txt"));
    fMailMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // A first start lists the mail box folder.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("メールBox -- kelto Mail"));
    EXPECT_EQ(openFromMenu(), w); // a second press brings the same window forward
    int windows = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        windows += QLatin1String(t->metaObject()->className()) == u"fMailMast";
    EXPECT_EQ(windows, 1);

    for (const char* f : {"受信フォルダ", "送信済フォルダ", "未送信フォルダ", "迷惑メール", "削除済", "tmp"})
        EXPECT_TRUE(QFileInfo(app.path(QStringLiteral("mail\\") + QString::fromUtf8(f))).isDir()) << f;
    EXPECT_TRUE(exists(QStringLiteral("mail\\受信フォルダ\\keep.txt")));

    QTreeWidgetItem* unread = w->mailTree()->topLevelItem(0);
    QTreeWidgetItem* box = w->mailTree()->topLevelItem(1);
    EXPECT_EQ(unread->text(0), QStringLiteral("未読メール (12)"));
    EXPECT_TRUE(unread->font(0).bold());
    EXPECT_EQ(unread->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_EQ(box->text(0), QStringLiteral("メールBox"));
    EXPECT_FALSE(box->font(0).bold());
    // The folders with unread mail are open down to 取引先.
    ASSERT_NE(node(w, QStringLiteral("受信フォルダ\\取引先\\")), nullptr);
    EXPECT_TRUE(node(w, QStringLiteral("受信フォルダ\\"))->isExpanded());

    EXPECT_EQ(w->statusPanel(QStringLiteral("MAIL_ACTION"))->text(), QStringLiteral("既定アカウント【 user1 】"));
    EXPECT_EQ(KnownMailCount, 30);
    QStringList accounts;
    for (int i = 0; i < w->accountSelector()->count(); ++i)
        accounts << w->accountSelector()->itemText(i) + u'=' + w->accountSelector()->itemData(i).toString();
    EXPECT_EQ(accounts, (QStringList{"全て=0", "user1=1", "user2=2"}));
    EXPECT_FALSE(w->tool(QStringLiteral("ID_PROCESS"))->isVisible());

    const char* controls[] = {
        "TextMenu", "Botton", "SearchMenu", "ID_FILE", "ID_APPEAR", "ID_EDIT", "ID_TOOL", "ID_HELP", "ID_SKIN",
        "ID_NEW_MAIL", "ID_DELETE", "ID_MAIL_MOVE", "ID_RCV_MAIl", "ID_ALL_RCV_MAIL", "ID_TRANS_MAIL", "ID_RcvSend",
        "ID_SEARCH", "ID_SELECT_ACOUNT", "ID_REFRESH", "ID_INPORT", "ID_GET_MESSAGEID", "ID_PROCESS", "ID_END",
        "ID_MAIL_OPEN", "ID_NON_MAIL_OPEN", "ID_SET_ACOUNT", "ID_SIGN_SET", "ID_OPTION", "ID_ErrMail", "ID_REPORT",
        "ID_SKIN_BLUE", "ID_SKIN_YELLOW", "ID_SKIN_GREEN", "ID_SKIN_SILVER", "ID_TOOLBAR", "ID_STATUSBAR",
        "ID_EASY_MODE", "ID_PREVIEW", "ID_OPEN_HELP", "ID_SEARCH_FOLDER", "ID_SEARCH_WAY", "ID_SEARCH_STRING",
        "ID_SEARCH_ANDOR", "ID_CUST_SEARCH", "ID_SEARCH_ATTEACHMENTS", "ID_SEARCH_START", "ssSplit", "pnlMail",
        "MailTree", "pnlCust", "CustTree", "ChangeMode", "ListName", "MailList", "PreView", "StatusBar",
        "pnlMailTree", "ssMailTree", "pnlCustTree", "pbFind", "pbOpen", "rbnSort(0)", "rbnSort(1)", "imgCustSymbol",
        "ssCustTree", "pnlChangeMode", "rbnMode(0)", "rbnMode(1)", "chkOwner", "pnlListName", "imgSelectIcon",
        "VsMailList", "txtSQL", "frmPreview", "pnlHeader(0)", "pnlHeader(1)", "pbDownLoad", "pbAttachment", "txtBody",
        "wbBro", "txtWebSource", "VsAttach", "picIcon", "stBar", "MAIL_STATE", "MAIL_MSG", "MAIL_ACTION", "mnu_popup",
        "mnu_Open_Folder", "mnu_Folder_NameChange", "mnu_space", "mnu_Folder_NewMake", "mnu_space2",
        "mnu_Folder_Delete", "mnu_dastbox_all_delete", "mnu_popup_maillist", "mnu_Mail(0)", "mnu_Mail(24)",
        "mnu_cust_menu", "mnu_select_cust_call", "mnu_select_cust_mail", "mnu_select_cust_mobilemail",
        "mnu_gyousya_menu", "mnu_select_gyousya_call", "mnu_select_gyousya_mail", "mnu_Attachment", "mnu_AttachOpen",
        "mnu_AttachSave", "TimerLoop", "TimerSound", "TimerUnloadWait", "timLoopClick"};
    for (const char* name : controls)
        EXPECT_NE(w->findChild<QObject*>(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("txtSQL"))->isVisibleTo(w));
    EXPECT_EQ(w->findChild<QTimer*>(QStringLiteral("TimerUnloadWait"))->interval(), 1000);
    EXPECT_EQ(w->GetStatus(), 0);
    w->pop().Tag = QStringLiteral("Proccessing...");
    EXPECT_EQ(w->GetStatus(), 1);
    w->pop().Tag.clear();
    EXPECT_TRUE(boxes.isEmpty());
}

// The button band's commands show their access keys, and Alt with the letter presses an
// enabled one.
TEST_F(MailWindowTest, TheButtonBandsAccessKeysPressTheirCommands) {
    mailBox();
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* band = w->findChild<QToolBar*>(QStringLiteral("Botton"));
    ASSERT_NE(band, nullptr);
    const struct {
        const char* id;
        Qt::Key key;
    } keys[] = {{"ID_NEW_MAIL", Qt::Key_N},   {"ID_RCV_MAIl", Qt::Key_R}, {"ID_ALL_RCV_MAIL", Qt::Key_A},
                {"ID_TRANS_MAIL", Qt::Key_W}, {"ID_RcvSend", Qt::Key_C},  {"ID_SEARCH", Qt::Key_I}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.id);
        QAction* action = w->tool(QString::fromLatin1(k.id));
        auto* button = qobject_cast<QToolButton*>(band->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), action->text());
        EXPECT_EQ(QKeySequence::mnemonic(button->text()), QKeySequence(Qt::AltModifier | k.key));
        // the command's own handler is held off: only whether the key reaches it is asked
        QSignalBlocker quiet(action);
        int pressed = 0;
        const auto seen = QObject::connect(button, &QToolButton::clicked, w, [&] { ++pressed; });
        action->setEnabled(true);
        QTest::keyClick(w, k.key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pressed == 1; }, 2000));
        QObject::disconnect(seen);
    }
}

TEST_F(MailWindowTest, TheDataSetSwitchClearsTheSavedSelectionsAndReopensTheWindow) {
    mailBox();
    fMailMast* first = openFromMenu();
    ASSERT_NE(first, nullptr);
    QPointer<fMailMast> old(first);
    // The window's unload writes the folder it shows; the switch empties it afterwards.
    first->mailTree()->setCurrentItem(node(first, QStringLiteral("受信フォルダ\\")));
    writeIni(options(), QStringLiteral("MailMast"), QStringLiteral("CustSelectFolder"), QStringLiteral("1"));
    store.choose = [](int, bool& kept) { kept = false; };
    click("pbCustSelect");
    flush();
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(fMailMast::instance(), nullptr);
    EXPECT_TRUE(fMailMast::instance()->isVisible());
    EXPECT_EQ(readIni(options(), QStringLiteral("MailMast"), QStringLiteral("MailSelectFolder")), QString());
    EXPECT_EQ(readIni(options(), QStringLiteral("MailMast"), QStringLiteral("CustSelectFolder")), QString());
}

TEST_F(MailWindowTest, ExpandingAFolderSwitchesTheSearchToolsBackToTheFolders) {
    mailBox();
    QDir().mkpath(app.path(QStringLiteral("mail\\受信フォルダ\\取引先\\2026\\12")));
    fMailMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    w->SetSearchToolMode(false);  // as after a customer was chosen
    // 取引先 opened with the window (it holds unread mail); its sub-folder is expanded first now.
    QTreeWidgetItem* year = node(w, QStringLiteral("受信フォルダ\\取引先\\2026\\"));
    ASSERT_NE(year, nullptr);
    ASSERT_FALSE(year->isExpanded());
    year->setExpanded(true);
    ASSERT_NE(w->tool(QStringLiteral("ID_SEARCH_FOLDER")), nullptr);
    EXPECT_TRUE(w->tool(QStringLiteral("ID_SEARCH_FOLDER"))->isVisible());
    EXPECT_FALSE(w->tool(QStringLiteral("ID_CUST_SEARCH"))->isVisible());
}

TEST_F(MailWindowTest, WithoutAnAccountTheStatusSaysSoWithTheErrorPicture) {
    mailBox(false);
    fMailMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    QLabel* action = w->statusPanel(QStringLiteral("MAIL_ACTION"));
    EXPECT_EQ(action->text(), QStringLiteral("アカウント未設定"));
    EXPECT_EQ(action->property("PictureKey").toString(), QStringLiteral("ERR"));
    // The picture stands left of the text, which moves right to make room.
    EXPECT_GT(action->indent(), 0);
    action->setProperty("PictureKey", QString());
    EXPECT_EQ(action->indent(), -1);
    EXPECT_EQ(w->accountSelector()->count(), 1);
}

TEST_F(MailWindowTest, WithAModalDialogOpenTheStartFailsAndNoWindowStays) {
    loadMenu();
    QDialog modal;
    modal.setModal(true);
    modal.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = menu}, fMailMastRequest{.MailFolder = QStringLiteral("mail\\")}, window);
    flush();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(fMailMast::instance(), nullptr);
    EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("fMailMast")));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().title, QStringLiteral("KeltoMail起動失敗"));
    modal.hide();
}

TEST_F(MailWindowTest, AnyOtherStartErrorIsShownAndNoWindowStays) {
    loadMenu();
    QWidget* window = nullptr;
    // Without the options file's path the options cannot be read.
    WindowRegistry::open(FeatureRequest{.menu = menu}, fMailMastRequest{.MailFolder = QStringLiteral("mail\\")}, window);
    flush();
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("fMailMast")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("KeltoMail起動エラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：17\r\nErrDescription：")));
}

TEST_F(MailWindowTest, CtrlDoubleClickOnTheFolderTitleRevealsTheCorrectionTool) {
    fMailMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    QWidget* title = w->findChild<QWidget*>(QStringLiteral("pnlMailTree"));
    QAction* process = w->tool(QStringLiteral("ID_PROCESS"));
    for (const bool ctrl : {false, true}) {
        SysLib::setCtrlKeyProbe([ctrl] { return ctrl; });
        QTest::mouseDClick(title, Qt::LeftButton);
        EXPECT_EQ(process->isVisible(), ctrl);
    }
    SysLib::setCtrlKeyProbe({});
}

TEST_F(MailWindowTest, ClosingWaitsForTheReceiverTheSettingsWindowAndACancellingComposeWindow) {
    mailBox();
    fMailMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    QPointer<fMailMast> guard(w);

    // A receive run keeps the window; it closes itself after the marker clears.
    w->pop().Tag = QStringLiteral("Proccessing...");
    w->close();
    flush();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->isVisible());
    QTest::qWait(1100);
    ASSERT_TRUE(guard);
    w->pop().Tag.clear();
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); }, 1500));

    // The account window keeps it silently.
    w = openFromMenu();
    guard = w;
    {
        fMailSet settings;
        settings.show();
        w->close();
        flush();
        EXPECT_TRUE(guard);
    }

    // A compose window answering Cancel keeps both; the next close asks again.
    auto* compose = new ComposeStandIn;
    compose->show();
    w->close();
    flush();
    EXPECT_TRUE(guard);
    EXPECT_TRUE(compose->isVisible());
    EXPECT_FALSE(gblnMailCloseCancel);
    EXPECT_EQ(compose->asked, 1);
    compose->cancel = false;
    w->close();
    flush();
    EXPECT_EQ(compose->asked, 2);
    EXPECT_TRUE(guard.isNull());
    delete compose;
    EXPECT_TRUE(boxes.isEmpty());
}

// The mail window's close asks its compose windows with unsaved mails in the order they
// were opened: No to the first two and Cancel to the third closes the first two and keeps
// the mail window with the third and the later ones.
TEST_F(MailWindowTest, ItsCloseAsksTheComposeWindowsInTheOrderTheyWereOpened) {
    fMailSend::registerWindow();
    addAccount(1, QStringLiteral("user1"), true);
    fMailMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    QPointer<fMailMast> guard = w;
    QList<QPointer<fMailSend>> composes;
    for (int i = 0; i < 5; ++i) {
        fMailSendRequest r;
        r.Mode = 0;
        QWidget* c = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, r, c));
        composes << qobject_cast<fMailSend*>(c);
        ASSERT_NE(composes.back(), nullptr);
        QTest::keyClicks(composes.back()->findChild<QLineEdit*>(QStringLiteral("txtSubject")), QStringLiteral("Re"));
    }
    int asked = 0;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes.append(r);
        return r.title == u"メール作成保存" && ++asked <= 2 ? MsgBox::vbNo : MsgBox::vbCancel;
    });
    w->close();
    flush();
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(guard);
    QList<bool> open;
    for (const QPointer<fMailSend>& c : std::as_const(composes))
        open << (c != nullptr && c->isVisible());
    EXPECT_EQ(open, (QList<bool>{false, false, true, true, true}));
    for (const QPointer<fMailSend>& c : std::as_const(composes))
        if (c != nullptr) {
            c->setChangeState(QStringLiteral("1"));
            c->close();
        }
    flush();
}

TEST_F(MailWindowTest, WorkFilesGoAtCloseAndLooseMailBoxFilesAtTheNextStart) {
    mailBox();
    fMailMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    const QString work = w->WorkFolder().mid(AppFolder().size());
    touch(work + QStringLiteral("見積.pdf"));
    touch(QStringLiteral("mail\\tmp\\99999\\other.pdf")); // another user's open attachment
    // another PC's, whose process has this process's number
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QStringList otherPcs = {QStringLiteral("mail\\tmp\\") + pid + QStringLiteral("\\other-pc.pdf"),
                                  QStringLiteral("mail\\tmp\\") + WindowsUserName() + QStringLiteral("_OTHERPC_") + pid +
                                      QStringLiteral("\\other-pc.pdf")};
    for (const QString& f : otherPcs)
        touch(f);
    touch(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("_Mail_CustSrchItems.ini"));
    w->close();
    flush();
    touch(QStringLiteral("mail\\loose.eml"));
    EXPECT_EQ(fMailMast::instance(), nullptr);
    EXPECT_FALSE(exists(work + QStringLiteral("見積.pdf")));
    EXPECT_TRUE(exists(QStringLiteral("mail\\tmp\\99999\\other.pdf")));
    for (const QString& f : otherPcs)
        EXPECT_TRUE(exists(f)) << f.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("_Mail_CustSrchItems.ini")));
    EXPECT_TRUE(exists(QStringLiteral("mail\\loose.eml")));

    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_FALSE(exists(QStringLiteral("mail\\loose.eml")));
    EXPECT_TRUE(exists(QStringLiteral("mail\\受信フォルダ\\{00000010}.eml")));
    EXPECT_TRUE(exists(QStringLiteral("mail\\tmp\\99999\\other.pdf")));
}

TEST_F(MailWindowTest, BackupsOfMailsBeingWrittenAreOfferedAgain) {
    touch(QStringLiteral("mail\\未送信フォルダ\\{A}.rl"));
    touch(QStringLiteral("mail\\未送信フォルダ\\{B}.rl"));
    const struct {
        const char* autoBackUp;
        int answer;
        int questions;
        int composed;
    } cases[] = {{"0", MsgBox::vbOK, 0, 0}, {"1", MsgBox::vbCancel, 1, 0}, {"1", MsgBox::vbOK, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoBackUp + std::to_string(c.answer));
        writeIni(options(), QStringLiteral("MailSend"), QStringLiteral("AutoBackUp"), QString::fromLatin1(c.autoBackUp));
        boxes.clear();
        composed.clear();
        answer = c.answer;
        fMailMast* w = openFromMenu();
        ASSERT_NE(w, nullptr);
        int questions = 0;
        for (const MsgBox::Request& r : boxes)
            questions += r.title == u"作成中ファイル検出";
        EXPECT_EQ(questions, c.questions);
        ASSERT_EQ(composed.size(), c.composed);
        for (const fMailSendRequest& r : composed) {
            EXPECT_EQ(r.Mode, 0);
            EXPECT_EQ(r.MailSendType, 3);
            EXPECT_EQ(r.DeleteFile, r.ReadMailData);
            EXPECT_TRUE(r.DeleteFile.endsWith(QStringLiteral("\\未送信フォルダ\\") + r.GOID + QStringLiteral(".rl")));
        }
        EXPECT_TRUE(exists(QStringLiteral("mail\\未送信フォルダ\\{A}.rl")));
        w->close();
        flush();
    }
}

TEST_F(MailWindowTest, FolderTreeRules) {
    mailBox();
    for (const char* f : {"受信フォルダ\\tmp\\x", "受信フォルダ\\取引先\\tmp", "受信フォルダ\\削除済", "&share"})
        QDir().mkpath(app.path(QStringLiteral("mail\\") + QString::fromUtf8(f)));
    fMailMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    MailFolderTree* tree = w->mailTree();

    // tmp never shows; siblings by name.
    QTreeWidgetItem* inbox = node(w, QStringLiteral("受信フォルダ\\"));
    QStringList children;
    for (int i = 0; i < inbox->childCount(); ++i)
        children << inbox->child(i)->text(0);
    EXPECT_EQ(children, (QStringList{"削除済", "取引先 (5)"})); // with its unread mails
    EXPECT_EQ(tree->node(w->MailBoxKey() + QStringLiteral("tmp\\")), nullptr);
    node(w, QStringLiteral("受信フォルダ\\取引先\\"))->setExpanded(true);
    EXPECT_EQ(node(w, QStringLiteral("受信フォルダ\\取引先\\"))->childCount(), 0);

    // Right-click rules.
    struct Case {
        QString key;
        bool menu;
        bool rename;
        bool empty;
    };
    const Case cases[] = {
        {w->MailBoxKey(), false, false, false},
        {w->NonReadKey(), false, false, false},
        {w->MailBoxKey() + QStringLiteral("受信フォルダ\\"), true, false, false},
        {w->MailBoxKey() + QStringLiteral("削除済\\"), true, false, true},
        {w->MailBoxKey() + QStringLiteral("受信フォルダ\\削除済\\"), true, true, false},
        {w->MailBoxKey() + QStringLiteral("受信フォルダ\\取引先\\"), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        tree->setCurrentItem(tree->node(c.key));
        EXPECT_EQ(w->PrepareFolderMenu(), c.menu);
        if (!c.menu)
            continue;
        EXPECT_EQ(folderAction(w, "mnu_Folder_NameChange")->isEnabled(), c.rename);
        EXPECT_EQ(folderAction(w, "mnu_Folder_Delete")->isEnabled(), c.rename);
        EXPECT_EQ(folderAction(w, "mnu_dastbox_all_delete")->isVisible(), c.empty);
        EXPECT_TRUE(folderAction(w, "mnu_Folder_NewMake")->isEnabled());
    }
    // The menu opens on the right button's release, 45 x 75 twips off the pointer, not on its press.
    auto* popup = w->findChild<QMenu*>(QStringLiteral("mnu_popup"));
    tree->setCurrentItem(tree->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\")));
    const QPoint at = tree->visualItemRect(tree->currentItem()).center();
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
    EXPECT_FALSE(popup->isVisible());
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), tree->viewport()->mapToGlobal(at) + QPoint(45 / TwipsPerPixel, 75 / TwipsPerPixel));
    popup->hide();
    // A user folder named like a fixed folder keeps the fixed folder's picture.
    EXPECT_EQ(node(w, QStringLiteral("受信フォルダ\\削除済\\"))->icon(0).pixmap(16).toImage(),
              node(w, QStringLiteral("削除済\\"))->icon(0).pixmap(16).toImage());

    // Typed "(" and "&" are dropped (no keyboard search to "&share"); no label editing.
    tree->setCurrentItem(tree->topLevelItem(1));
    tree->setFocus();
    QTest::keyClick(tree, '&');
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1));
    QTest::keyClick(tree, '(');
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1));
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);

    // 送信済フォルダ: headings and PIN; the unread node disables the move item.
    FlexGrid* list = w->mailList();
    QAction* move = w->findChild<QMenu*>(QStringLiteral("mnu_popup_maillist"))->findChild<QAction*>(QStringLiteral("mnu_Mail(10)"));
    w->FolderNodeClicked(node(w, QStringLiteral("送信済フォルダ\\")));
    EXPECT_EQ(list->TextMatrix(0, list->ColIndex(QStringLiteral("受信日時"))), QStringLiteral("送信日時"));
    EXPECT_EQ(list->TextMatrix(0, list->ColIndex(QStringLiteral("差出人"))), QStringLiteral("宛先"));
    EXPECT_TRUE(list->ColHidden(list->ColIndex(QStringLiteral("PIN"))));
    w->FolderNodeClicked(tree->node(w->NonReadKey()));
    EXPECT_FALSE(move->isEnabled());
    EXPECT_EQ(list->TextMatrix(0, list->ColIndex(QStringLiteral("受信日時"))), QStringLiteral("受信日時"));
    EXPECT_FALSE(list->ColHidden(list->ColIndex(QStringLiteral("PIN"))));
    w->FolderNodeClicked(node(w, QStringLiteral("受信フォルダ\\")));
    EXPECT_TRUE(move->isEnabled());

    // The account selector narrows the unread count.
    w->accountSelector()->setCurrentIndex(2);
    w->RefreshList(-1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("未読メール (4)"));
    EXPECT_EQ(w->GetNonReadCount(false), 4);

    // A second expansion reads no disk: a folder made meanwhile shows after a rebuild.
    node(w, QStringLiteral("受信フォルダ\\"))->setExpanded(true);
    QTreeWidgetItem* deals = node(w, QStringLiteral("受信フォルダ\\取引先\\"));
    ASSERT_NE(deals, nullptr);
    deals->setExpanded(true);
    deals->setExpanded(false);
    QDir().mkpath(app.path(QStringLiteral("mail\\受信フォルダ\\取引先\\2026\\12")));
    deals->setExpanded(true);
    EXPECT_EQ(deals->childCount(), 0);
    KnownMailCount = 77;
    QTest::keyClick(w, Qt::Key_F5); // the window's refresh key rebuilds the tree
    EXPECT_EQ(KnownMailCount, 77);
    // Other windows call it by name with -1.
    EXPECT_TRUE(QMetaObject::invokeMethod(w, "RefreshList", Q_ARG(int, -1)));
    node(w, QStringLiteral("受信フォルダ\\"))->setExpanded(true);
    node(w, QStringLiteral("受信フォルダ\\取引先\\"))->setExpanded(true);
    EXPECT_NE(node(w, QStringLiteral("受信フォルダ\\取引先\\2026\\")), nullptr);
}

// F5 rebuilds the trees whatever the modifier keys held with it.
// While a run holds the window disabled (the mail deletion lets events in), a right
// click on the folder tree opens no folder menu.
TEST_F(MailWindowTest, TheFolderMenuStaysClosedWhileTheWindowIsDisabled) {
    fMailMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    MailFolderTree* tree = w->mailTree();
    auto* popup = w->findChild<QMenu*>(QStringLiteral("mnu_popup"));
    tree->setCurrentItem(tree->node(w->MailBoxKey() + QStringLiteral("受信フォルダ\\")));
    const QPoint at = tree->visualItemRect(tree->currentItem()).center();
    for (const bool disabled : {true, false}) {
        SCOPED_TRACE(disabled);
        w->setEnabled(!disabled);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
        EXPECT_EQ(popup->isVisible(), !disabled);
        popup->hide();
    }
}

TEST_F(MailWindowTest, F5WithAnyModifiersRefreshes) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    const Qt::KeyboardModifiers cases[] = {
        Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier,
        Qt::ShiftModifier | Qt::AltModifier, Qt::ControlModifier | Qt::AltModifier,
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
    int n = 0;
    for (const Qt::KeyboardModifiers held : cases) {
        SCOPED_TRACE(int(held));
        node(w, QStringLiteral("受信フォルダ\\"))->setExpanded(true); // its sub-folders are read now
        const QString name = QStringLiteral("新%1").arg(++n);
        QDir().mkpath(app.path(QStringLiteral("mail\\受信フォルダ\\") + name));
        QTest::keyClick(w, Qt::Key_F5, held);
        node(w, QStringLiteral("受信フォルダ\\"))->setExpanded(true);
        EXPECT_NE(node(w, QStringLiteral("受信フォルダ\\") + name + QStringLiteral("\\")), nullptr);
    }
}

} // namespace

#include "fMailMastTest.moc"
