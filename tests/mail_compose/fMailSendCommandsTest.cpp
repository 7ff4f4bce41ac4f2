// Commands of the compose window on a mail of the mail window's list: the flag with its
// note, the neighbours of the list (or of the mail search that opened the window),
// delete to 削除済 and from there for good; the customer viewer is told to reload its
// mail list.

#include "mail_window/MailCommandFixture.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include "core/config/ConfigSetting.h"
#include "customer/register/cCustMailHistory.h"
#include "customer/register/fCustMast.h"
#include "mail/ICustomerViewer.h"
#include "mail/compose/fMailSend.h"
#include "mail/settings/fMailSrch.h"
#include "ui/ToolBar.h"

namespace {

// No test hands this widget to a compose window. It is a parentless widget with the object name
// fCustDisp, and its counter shows how many commands reached a viewer. The other two interface
// methods have empty answers, so only ReloadMail leaves a trace.
class ViewerSpy : public QWidget, public ICustomerViewer {
public:
    ViewerSpy() { setObjectName(QStringLiteral("fCustDisp")); }
    void MakeSchedulDisp(const QString&, const QString&) override {}
    QVariant RequestMailDataPath(int, int&) override { return {}; }
    void ReloadMail() override { ++reloads; }
    int reloads = 0;
};

// Adds to the mail window's fixture what these tests need beside the list: customer registers with
// their mail history, a reader for stored mails, and a teardown that removes windows before the
// data they work on.
class ComposeCommandsTest : public MailCommandTest {
protected:
    // Goes from the dependent to the depended on: compose windows, search windows, registers, the
    // shared history pointer, and last the base fixture. A test that stops at a failed ASSERT
    // leaves its windows to this method.
    void TearDown() override {
        // topLevelWidgets returns a list by value, so closing windows inside the loop does not
        // disturb the iteration.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(w)) {
                // Closing a mail in state "2" brings up the question whether to save it. State "1"
                // lets the window close without a box.
                c->setChangeState(QStringLiteral("1"));
                c->close();
            }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* search = qobject_cast<fMailSrch*>(w))
                delete search;
        // The registry is static and outlives the fixture. One test registers the search window,
        // so the factory is taken out again here.
        WindowRegistry::unregisterFactory(QStringLiteral("fMailSrch"));
        // A QPointer turns null when its register is destroyed. The test that deletes registers
        // itself relies on this, since its deleted entries are still in the list.
        for (const QPointer<fCustMast>& r : std::as_const(m_registers))
            if (r) {
                r->pCallFormhWnd = 1;
                delete r.data();
            }
        // The history is a member of this fixture and dies with it, so the static pointer is
        // cleared once no register is left to use it.
        fCustMast::setMailHistory(nullptr);
        // No event loop runs between tests, so objects waiting on deleteLater are destroyed only
        // when their DeferredDelete events are delivered here, while the base fixture still
        // stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MailCommandTest::TearDown();
    }
    // A customer's register for each number, its mail list shown; the register's mail side
    // is the program's own.
    QList<QPointer<fCustMast>> registersOn(const QStringList& customers) {
        ConfigSetting.OutlookMode = 2;
        fCustMast::setMailHistory(&m_history);
        for (const QString& no : customers) {
            // The result is appended before it is checked, so a register that could not be opened
            // still takes its place as a null entry and registers[i] belongs to customers[i].
            // Callers assert the entries before using them.
            m_registers << fCustMast::CallInstanceMode(no, QString());
            if (m_registers.back()) {
                m_registers.back()->selectViewTab(QStringLiteral("MAIL"));
                m_registers.back()->ReloadMail();
            }
        }
        QApplication::processEvents();
        // The caller gets a copy of the list. Its QPointers follow the same registers as the
        // member, so a deletion shows in both.
        return m_registers;
    }
    cCustMailHistory m_history;
    QList<QPointer<fCustMast>> m_registers;
    // Opens a stored mail for reading, without any hint about which list it came from; previous
    // and next then take their place from the list that serves the window. Returns null when the
    // open fails, which callers assert.
    fMailSend* read(const QString& folder, const QString& goid) {
        fMailSendRequest r;
        r.Mode = 1;
        r.ReadMailData = mailPath(folder, goid);
        r.GOID = goid;
        QWidget* w = nullptr;
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, r, w));
        return qobject_cast<fMailSend*>(w);
    }
};

// Previous / next from an HTML mail to a text mail shows the text again; the header
// pane stays as the user left it.
TEST_F(ComposeCommandsTest, ANeighbourShowsItsOwnBodyViewAndKeepsTheHeaderPaneAsItWas) {
    // The list is ordered by the stored time, newest first, so this mail at 11:00 stands above the
    // text mail at 10:00. The Date line inside the file plays no part in the order expected here.
    add({.goid = QStringLiteral("{h}"), .time = QStringLiteral("11:00:00"),
         .file = "From: a@example.jp\r\nDate: Tue, 14 Jun 2016 10:00:00 +0900\r\nSubject: h\r\nMIME-Version: 1.0\r\n"
                 "Content-Type: text/html; charset=UTF-8\r\n\r\n<html><body><p>html body</p></body></html>\r\n"});
    // Without a file of its own the mail gets the fixture's content, whose text is the "body"
    // expected after the move.
    add({.goid = QStringLiteral("{t}"), .time = QStringLiteral("10:00:00")});
    fMailMast* mast = open();
    ASSERT_NE(mast, nullptr);
    listFolder(mast, QStringLiteral("受信フォルダ\\"));
    ASSERT_EQ(listed(mast), (QStringList{QStringLiteral("{h}"), QStringLiteral("{t}")}));
    // Previous and next start from the row the list stands on, not from the mail the window shows,
    // so the row has to match the mail opened next.
    mast->mailList()->setRow(rowOf(mast, QStringLiteral("{h}")));
    fMailSend::registerWindow();
    QPointer<fMailSend> w = read(QStringLiteral("受信フォルダ\\"), QStringLiteral("{h}"));
    ASSERT_FALSE(w.isNull());
    auto* body = w->findChild<QTextEdit*>(QStringLiteral("txtBody"));
    auto* header = w->findChild<QTextEdit*>(QStringLiteral("txtHeader"));
    ASSERT_TRUE(body && header);
    ASSERT_TRUE(body->isHidden()) << "the HTML mail is shown in the view";
    // isVisibleTo asks whether the pane would show along with the window, so the answer does not
    // depend on the window being on the screen.
    ASSERT_FALSE(header->parentWidget()->isVisibleTo(w));
    w->toolBar()->tool(QStringLiteral("ID_MOVE_DOWN"))->trigger();
    ASSERT_TRUE(w->ReadMailData.endsWith(QStringLiteral("{t}.eml"))) << w->ReadMailData.toStdString();
    EXPECT_FALSE(body->isHidden());
    EXPECT_EQ(body->toPlainText().trimmed(), QStringLiteral("body"));
    EXPECT_FALSE(header->parentWidget()->isVisibleTo(w)) << "the closed header pane stays closed";
    // opened by the user, it stays open over a move
    w->toolBar()->tool(QStringLiteral("ID_HEADER"))->trigger();
    ASSERT_TRUE(header->parentWidget()->isVisibleTo(w));
    // Back to the HTML mail: the text box hides again while the header pane, now opened by the
    // user, stays.
    w->toolBar()->tool(QStringLiteral("ID_MOVE_UP"))->trigger();
    EXPECT_TRUE(header->parentWidget()->isVisibleTo(w));
    EXPECT_TRUE(body->isHidden());
}

// A mail opened from a customer's register steps through that register's mail list, also
// while another customer's register stands beside it.
TEST_F(ComposeCommandsTest, PreviousAndNextComeFromTheRegisterWhoseListOpenedTheMail) {
    fMailSend::registerWindow();
    // Holds a customer with two mails; one step down from the newer must give the older.
    struct Customer {
        int no;
        const char16_t* name;
        QString newer, older;
    };
    const Customer customers[] = {{7, u"山田", QStringLiteral("{a1}"), QStringLiteral("{a2}")},
                                  {8, u"青木", QStringLiteral("{b1}"), QStringLiteral("{b2}")}};
    for (const Customer& c : customers) {
        addCustomer(c.no, QString::fromUtf16(c.name));
        add({.goid = c.newer, .kind = 1, .cust = c.no, .time = QStringLiteral("11:00:00")});
        add({.goid = c.older, .kind = 1, .cust = c.no, .time = QStringLiteral("10:00:00")});
    }
    // Both registers are open before the first mail is, so a window that asked the wrong one would
    // land on {b2} where {a2} is expected.
    const QList<QPointer<fCustMast>> registers = registersOn({QStringLiteral("7"), QStringLiteral("8")});
    ASSERT_TRUE(registers[0] && registers[1]);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(customers[i].no);
        auto* list = registers[i]->ctl<FlexGrid>(QStringLiteral("VsMailList"));
        // The search starts at row 1, below the heading row. A mail that is not listed gives no
        // positive row, which the next line catches before a click goes to a wrong place.
        const int row = list->FindRow(customers[i].newer, 1, list->ColIndex(QStringLiteral("GOID")), true, true);
        ASSERT_GT(row, 0);
        // Grid rows and columns count the fixed heading row and column, while the model does not.
        // Grid row 1 is therefore model row 0, and the column index drops by one in the same way.
        const QPoint at = list->visualRect(list->model()->index(row - 1, list->ColIndex(QStringLiteral("件名")) - 1)).center();
        // A double click: a click, then the double-click press and its release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QPointer<fMailSend> w;
        // The double click hands back no window, so it is looked up among the top-level widgets by
        // the file it shows.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(top); c && c->ReadMailData.endsWith(customers[i].newer + QStringLiteral(".eml")))
                w = c;
        ASSERT_FALSE(w.isNull());
        // For customer 7 the step goes from {a1} to {a2}, for customer 8 from {b1} to {b2}.
        w->toolBar()->tool(QStringLiteral("ID_MOVE_DOWN"))->trigger();
        EXPECT_TRUE(w->ReadMailData.endsWith(customers[i].older + QStringLiteral(".eml"))) << w->ReadMailData.toStdString();
        w->setChangeState(QStringLiteral("1"));
        w->close();
    }
}

// With the register that opened the mail gone, previous / next come from the register loaded
// first among those still open, whatever their number.
TEST_F(ComposeCommandsTest, WithItsOpenerGoneAMailStepsThroughTheFirstLoadedRegister) {
    fMailSend::registerWindow();
    // The numbers are loaded in rising order, but sorted as text 10 and 11 would come before 7. A
    // choice by text order would therefore fail in the first round.
    const QStringList customers = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                                   QStringLiteral("11")};
    for (const QString& no : customers) {
        addCustomer(no.toInt(), u"顧客"_qs + no);
        // The names carry the customer number: {n7} is the newer and {o7} the older mail of
        // customer 7, so the mail reached tells which register answered.
        add({.goid = u"{n"_qs + no + u'}', .kind = 1, .cust = no.toInt(), .time = QStringLiteral("11:00:00")});
        add({.goid = u"{o"_qs + no + u'}', .kind = 1, .cust = no.toInt(), .time = QStringLiteral("10:00:00")});
    }
    QList<QPointer<fCustMast>> registers = registersOn(customers);
    for (int i = 0; i < registers.size(); ++i) {
        ASSERT_TRUE(registers[i]);
        // each list stands on its customer's newer mail
        auto* list = registers[i]->ctl<FlexGrid>(QStringLiteral("VsMailList"));
        const int row = list->FindRow(u"{n"_qs + customers[i] + u'}', 1, list->ColIndex(QStringLiteral("GOID")), true, true);
        ASSERT_GT(row, 0);
        // With every list standing on its newer mail, one step down gives the older mail of
        // whichever register is asked.
        list->setRow(row);
    }
    // Round 0 expects {o7} with all five registers open. Register 7 then goes and round 1 expects
    // {o8}, and after register 8 goes round 2 expects {o9}. Registers 10 and 11 are left for
    // TearDown.
    for (int first = 0; first < 3; ++first) {
        const QString no = customers[first];
        SCOPED_TRACE(no.toStdString());
        fMailSendRequest r;
        r.Mode = 1;
        r.ReadMailData = mailPath(QStringLiteral("受信フォルダ\\"), u"{n"_qs + no + u'}');
        r.GOID = u"{n"_qs + no + u'}';
        // The request says that the mail comes from a register but names none, so the window has
        // no opener to fall back on and must choose among the open registers.
        r.CallCustMast = true;
        QWidget* opened = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, r, opened));
        QPointer<fMailSend> w = qobject_cast<fMailSend*>(opened);
        ASSERT_FALSE(w.isNull());
        w->toolBar()->tool(QStringLiteral("ID_MOVE_DOWN"))->trigger();
        EXPECT_TRUE(w->ReadMailData.endsWith(u"{o"_qs + no + u"}.eml"_qs)) << w->ReadMailData.toStdString();
        w->setChangeState(QStringLiteral("1"));
        w->close();
        // the register loaded first closes: the next one is the first loaded
        registers[first]->pCallFormhWnd = 1;
        delete registers[first].data();
        // Delivers the deletion of the closed compose window, so the next round starts with none
        // from this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A flag set on a mail reaches every register that lists it: the one opened for the
// customer and the other beside it.
TEST_F(ComposeCommandsTest, AFlagSetOnAMailShowsInEveryRegisterListingIt) {
    fMailSend::registerWindow();
    addCustomer(7, QStringLiteral("山田"));
    add({.goid = QStringLiteral("{a1}"), .kind = 1, .cust = 7});
    fMailMast* mast = open();
    ASSERT_NE(mast, nullptr);
    listFolder(mast, QStringLiteral("受信フォルダ\\"));
    // The same customer is asked for twice, which gives two registers that both list {a1}.
    const QList<QPointer<fCustMast>> registers = registersOn({QStringLiteral("7"), QStringLiteral("7")});
    ASSERT_TRUE(registers[0] && registers[1]);
    // Reads the flag column of each register at the time of the call. A register that does not
    // list the mail gives an empty entry, so a lost row differs from a cleared flag.
    const auto flags = [&registers] {
        QStringList out;
        for (const QPointer<fCustMast>& r : registers) {
            auto* list = r->ctl<FlexGrid>(QStringLiteral("VsMailList"));
            const int row = list->FindRow(QStringLiteral("{a1}"), 1, list->ColIndex(QStringLiteral("GOID")), true, true);
            out << (row > 0 ? list->TextMatrix(row, list->ColIndex(QStringLiteral("旗"))) : QString());
        }
        return out;
    };
    // Both lists start unflagged; without this the first change could not be told from an old
    // state.
    ASSERT_EQ(flags(), (QStringList{QStringLiteral("False"), QStringLiteral("False")}));
    // the mail window's flag column
    FlexGrid* mails = mast->mailList();
    // The cell's centre is taken from the model index, one less than the grid's row and column
    // because the fixed ones are not in the model.
    const QPoint pin = mails->visualRect(mails->model()->index(rowOf(mast, QStringLiteral("{a1}")) - 1,
                                                               mails->ColIndex(QStringLiteral("PIN")) - 1)).center();
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, pin);
    QApplication::processEvents();  // the press is handled after the grid's own
    EXPECT_EQ(flags(), (QStringList{QStringLiteral("True"), QStringLiteral("True")}));
    // the compose window's flag
    QPointer<fMailSend> w = read(QStringLiteral("受信フォルダ\\"), QStringLiteral("{a1}"));
    ASSERT_FALSE(w.isNull());
    // Changing the tool's state runs the flag command at once. Unlike the click in the grid, it
    // needs no processEvents before the registers are read.
    w->toolBar()->setToolState(QStringLiteral("ID_PIN"), 0);
    EXPECT_EQ(flags(), (QStringList{QStringLiteral("False"), QStringLiteral("False")}));
}

// The steps build on each other: the delete command moves {2} to 削除済, and the last part opens it
// from there. The viewer's count also runs through the whole test: 1 after flagging, 2 after
// clearing, 3 after deleting.
TEST_F(ComposeCommandsTest, FlagNeighboursAndDelete) {
    add({.goid = QStringLiteral("{1}"), .time = QStringLiteral("09:00:00")});
    add({.goid = QStringLiteral("{2}"), .time = QStringLiteral("10:00:00")});
    add({.goid = QStringLiteral("{3}"), .time = QStringLiteral("11:00:00")});
    fMailMast* mast = open();
    ASSERT_NE(mast, nullptr);
    listFolder(mast, QStringLiteral("受信フォルダ\\"));
    ASSERT_EQ(listed(mast), (QStringList{QStringLiteral("{3}"), QStringLiteral("{2}"), QStringLiteral("{1}")}));
    mast->mailList()->setRow(rowOf(mast, QStringLiteral("{2}")));
    fMailSend::registerWindow();
    // Stands before the mail is opened and lives until the test ends, so it sees each command of
    // the window.
    ViewerSpy viewer;
    QPointer<fMailSend> w = read(QStringLiteral("受信フォルダ\\"), QStringLiteral("{2}"));
    ASSERT_FALSE(w.isNull());

    // The flag is written, noted in the info bar and told to the viewer.
    auto* bar = w->findChild<QLabel*>(QStringLiteral("pnlProperty"));
    w->toolBar()->setToolState(QStringLiteral("ID_PIN"), 1);
    EXPECT_EQ(query(QStringLiteral("SELECT PIN FROM メールフォルダ WHERE GOID='{2}'")), QStringList{QStringLiteral("True")});
    EXPECT_EQ(bar->text(), QStringLiteral("　このメッセージの状況　：　フラグが付いています"));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(viewer.reloads, 1);
    w->toolBar()->setToolState(QStringLiteral("ID_PIN"), 0);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(viewer.reloads, 2);

    // The neighbours of the opening list; the last row keeps the shown mail.
    mast->mailList()->setRow(rowOf(mast, QStringLiteral("{2}")));
    // The list reads {3}, {2}, {1}, so down from {2} reaches {1}. That is the last row, and the
    // second down has nowhere to go.
    w->toolBar()->tool(QStringLiteral("ID_MOVE_DOWN"))->trigger();
    EXPECT_TRUE(w->ReadMailData.endsWith(QStringLiteral("{1}.eml"))) << w->ReadMailData.toStdString();
    // A move replaces the whole content but must not count as an edit, or closing the window would
    // ask to save a mail that was only read.
    EXPECT_EQ(w->ChangeState(), QStringLiteral("1"));
    w->toolBar()->tool(QStringLiteral("ID_MOVE_DOWN"))->trigger();
    EXPECT_TRUE(w->ReadMailData.endsWith(QStringLiteral("{1}.eml")));
    w->toolBar()->tool(QStringLiteral("ID_MOVE_UP"))->trigger();
    EXPECT_TRUE(w->ReadMailData.endsWith(QStringLiteral("{2}.eml")));

    // Delete: to 削除済 without a question, the window closes.
    boxes.clear();
    w->toolBar()->tool(QStringLiteral("ID_DELETE"))->trigger();
    // The command only schedules the window's destruction. The QPointer becomes null when the
    // event is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(query(QStringLiteral("SELECT 保存フォルダ FROM メールフォルダ WHERE GOID='{2}'")),
              QStringList{QStringLiteral("削除済\\")});
    // Both halves of the move are checked: the folder column in the table and the file under its
    // new path.
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(mailPath(QStringLiteral("削除済\\"), QStringLiteral("{2}")))));
    EXPECT_EQ(viewer.reloads, 3);
    // From 削除済: Cancel keeps it, OK deletes it for good.
    w = read(QStringLiteral("削除済\\"), QStringLiteral("{2}"));
    // The fixture answers message boxes with this value and records them in boxes. That list has
    // been empty since before the first delete, so exactly one entry must come from this command.
    answer = MsgBox::vbCancel;
    w->toolBar()->tool(QStringLiteral("ID_DELETE"))->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("メール削除確認"));
    ASSERT_FALSE(w.isNull());
    answer = MsgBox::vbOK;
    w->toolBar()->tool(QStringLiteral("ID_DELETE"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // Deleting for good takes away the row as well as the file, where the first delete only moved
    // them.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM メールフォルダ WHERE GOID='{2}'")), 0);
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(mailPath(QStringLiteral("削除済\\"), QStringLiteral("{2}")))));
}

// Covers a move that fails halfway: the error must come up as one box, and the window must still
// be able to close.
TEST_F(ComposeCommandsTest, ANeighbourThatCannotBeShownLeavesTheWindowClosable) {
    // At 08:00 this mail is older than {B}, so it is the next one down. It carries an attachment
    // because only writing one out can fail in the way set up below.
    StoredMail withFile{.goid = QStringLiteral("{A}"), .time = QStringLiteral("08:00:00")};
    withFile.file = "From: a@example.jp\r\nSubject: s\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                    "--b\r\nContent-Type: text/plain\r\n\r\nbody\r\n"
                    "--b\r\nContent-Type: application/pdf; name=\"a.pdf\"\r\nContent-Disposition: attachment; "
                    "filename=\"a.pdf\"\r\n\r\npdf\r\n--b--\r\n";
    add(withFile);
    add({.goid = QStringLiteral("{B}"), .time = QStringLiteral("09:00:00")});
    fMailMast* mast = open();
    ASSERT_NE(mast, nullptr);
    listFolder(mast, QStringLiteral("受信フォルダ\\"));
    mast->mailList()->setRow(rowOf(mast, QStringLiteral("{B}")));
    fMailSend::registerWindow();
    QPointer<fMailSend> w = read(QStringLiteral("受信フォルダ\\"), QStringLiteral("{B}"));
    ASSERT_FALSE(w.isNull());
    // The attachments of the next mail cannot be written: a file stands where the
    // window's folder would go.
    const QString temp = AppEnv::nativePath(AppFolder() + QStringLiteral("Temp\\") + WindowsUserName());
    // Opening {B} may already have made this folder. It is removed first so that a plain file can
    // take its path, and no folder can be created beneath a plain file.
    QDir(temp).removeRecursively();
    writeFile(temp, "x");
    boxes.clear();
    w->toolBar()->tool(QStringLiteral("ID_MOVE_DOWN"))->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
    // The failed move leaves the unedited state, so the close that follows is not held up by
    // unsaved content.
    EXPECT_EQ(w->ChangeState(), QStringLiteral("1"));
    EXPECT_TRUE(w->close());
}

// The mail window and the search list the same three mails in opposite orders, so each step shows
// which of the two lists was asked.
TEST_F(ComposeCommandsTest, AMailOpenedByTheSearchStepsThroughTheFoundMails) {
    const QString inbox = QStringLiteral("受信フォルダ\\");
    add({.goid = QStringLiteral("{1}"), .time = QStringLiteral("09:00:00")});
    add({.goid = QStringLiteral("{2}"), .time = QStringLiteral("10:00:00")});
    add({.goid = QStringLiteral("{3}"), .time = QStringLiteral("11:00:00")});
    fMailMast* mast = open();
    ASSERT_NE(mast, nullptr);
    listFolder(mast, inbox);
    ASSERT_EQ(listed(mast), (QStringList{QStringLiteral("{3}"), QStringLiteral("{2}"), QStringLiteral("{1}")}));
    mast->mailList()->setRow(rowOf(mast, QStringLiteral("{1}")));
    fMailSend::registerWindow();
    // Registered for this test alone; TearDown removes the factory again.
    fMailSrch::registerWindow();
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = mast}, fMailSrchRequest{}, opened));
    QPointer<fMailSrch> search = qobject_cast<fMailSrch*>(opened);
    ASSERT_FALSE(search.isNull());
    // Found in the other order than the mail window lists them.
    search->LoadFoundMails({QStringLiteral("{1}.eml"), QStringLiteral("{2}.eml"), QStringLiteral("{3}.eml")});
    FlexGrid* found = search->mailList();
    // Three found mails and the heading row.
    ASSERT_EQ(found->Rows(), 4);
    found->setRow(1);
    search->OpenMail(1);
    QPointer<fMailSend> w;
    // No other compose window is open yet, so the one found is the one the search opened.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<fMailSend*>(top))
            w = c;
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(w->CallMailSrch);
    // Gives the file name without folder and ending, such as {1}. It reads the window's current
    // path at each call, so it follows the moves.
    const auto shown = [&w] { return QFileInfo(AppEnv::nativePath(w->ReadMailData)).completeBaseName(); };
    const auto step = [&w](const char* tool) { w->toolBar()->tool(QString::fromLatin1(tool))->trigger(); };
    EXPECT_EQ(shown(), QStringLiteral("{1}"));

    // The found mails in the search's order; the last keeps the shown mail.
    step("ID_MOVE_DOWN");
    // In the mail window's list {1} is the last row and a step down would stay there. Reaching {2}
    // shows that the search's list is used.
    EXPECT_EQ(shown(), QStringLiteral("{2}"));
    step("ID_MOVE_DOWN");
    EXPECT_EQ(shown(), QStringLiteral("{3}"));
    step("ID_MOVE_DOWN");
    EXPECT_EQ(shown(), QStringLiteral("{3}"));
    // The moves carry the search's selection along, from row 1 over 2 to 3, where it stays at the
    // end.
    EXPECT_EQ(found->Row(), 3);
    EXPECT_EQ(w->ChangeState(), QStringLiteral("1"));

    // A mail the mail window opened still steps through the mail window's list.
    QPointer<fMailSend> fromList = read(inbox, QStringLiteral("{2}"));
    ASSERT_FALSE(fromList.isNull());
    mast->mailList()->setRow(rowOf(mast, QStringLiteral("{2}")));
    // Down from {2} is {1} in the mail window's list, while the search's order would give {3}.
    fromList->toolBar()->tool(QStringLiteral("ID_MOVE_DOWN"))->trigger();
    EXPECT_TRUE(fromList->ReadMailData.endsWith(QStringLiteral("{1}.eml"))) << fromList->ReadMailData.toStdString();

    // With the search closed the window falls back to the mail window's list.
    search->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(search.isNull());
    // The previous move left the mail window's list on {1}, so up gives {2}. The window still
    // shows {3}, the top row of that list, and a step counted from there could not reach {2}.
    step("ID_MOVE_UP");
    EXPECT_EQ(shown(), QStringLiteral("{2}"));
}

} // namespace
