// The data-set selection dialog and the customer data management window over an
// installation with sets 0 to 3: listing, counts, renaming, switching, the checks
// before a run, moving and deleting customers (both databases in one transaction,
// files after the commit) and moving and copying mail accounts. Clock fixed at
// 2016/06/14 09:05; message boxes scripted.

#include <gtest/gtest.h>
#include "ui/Twips.h"

#include <QPalette>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "core/accounts/cStoreContext.h"
#include "core/os/FileJournal.h"
#include "core/os/cShlwVB.h"
#include "support/RefusedSettings.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/datasets/CustNumberButton.h"
#include "customer/datasets/fCustDivide.h"
#include "customer/viewer/fCustDisp.h"
#include "customer/datasets/fCustSelectEx.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/ITaskWindow.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Stands in for the access rights a real installation would supply. The flags are read from the
// right, so "0101" offers sets 0 and 2 in the selection dialog; the combo boxes of the management
// window still list the other sets.
class SetsContext : public cStoreContext {
public:
    int level = 1;
    QString flags = QStringLiteral("0101");
    int VPNReadAdminLevel() const override { return level; }
    QString VPNAccessNoBitGet() const override { return flags; }
};

// The resident task as the window sees it: busy or idle, its timer calls recorded.
class TaskStub : public QWidget, public ITaskWindow {
public:
    // A status of 1 makes the window refuse a run, 0 lets it go on. The recorded actions are 0 for
    // the pause and 1 for the resumption.
    int status = 0;
    QList<int> actions;
    int GetStatus() const override { return status; }
    void SchedulLoopCheck() override {}
    void TimerAction(int value) override { actions << value; }
};

class DataSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
        // Creates the databases with the tables of the base set and of sets 1 to 3; this has to
        // happen before either one is opened below.
        mShellKt::PrepareDatabases({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        store.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
        store.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        store.setCheckTableName(QStringLiteral("送信済みリスト"));
        store.setSysCfgFilePath(AppFolder() + QStringLiteral("system\\SysCfg.ini"));
        bool kept = true;
        // Goes through without a dialog to answer, unlike the call with 1 in
        // ChoosingThroughTheStoreContext. The number is then cleared, so each test starts on the
        // base set whatever this call selected.
        store.cStoreContext::SelectCustDataNumber(0, kept);
        store.setSelectNumber(QString());
        // Only a pointer is registered, and the store is a member of the fixture. TearDown
        // therefore takes it out again before the store is destroyed.
        setStoreContext(&store);
        FeatureWindows::registerAll();
        mShellKt::OpenMainDatabase(db);
        // The flag opens the mail database, which has a connection of its own. Mail folders,
        // accounts and owed file copies are queried there, customers and schedules in the main
        // one.
        mShellKt::OpenMainDatabase(mailDb, true);
        // Records each box as "prompt|title" and answers from the queue. With an empty queue the
        // answer is OK, which is not Yes, so a test that wants a run to proceed has to queue vbYes
        // first.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    void TearDown() override {
        // Hooks and box handlers may hold references to locals of the test or to the fixture, so
        // both are removed before those objects go away.
        fCustDivide::setRunHook({});
        mShellKt::CloseObjects(db);
        mShellKt::CloseObjects(mailDb);
        MsgBox::setHandler({});
        Clock::setFixed({});
        IniFile::clearCache();
        StoreTables::setSelectNumber(QString());
        setStoreContext(nullptr);
    }
    QStringList rows(ldb::Database& d, const QString& sql) { return queryRows(d, sql); }
    // The set is the suffix of the table name: an empty text for the base set, "2" for set 2.
    // Customer 4 is named 客4, which the viewer test reads back.
    void addCustomer(const QString& set, int no, int kind) {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ") + set
                       + QStringLiteral(" (顧客番号,顧客種別,氏名,メモ) VALUES (?,?,?,'memo')"),
                   {no, kind, QStringLiteral("客%1").arg(no)});
    }
    // The management window with the source and destination sets chosen.
    std::unique_ptr<fCustDivide> window(int mode, int source, int destination) {
        // The lists have one entry ahead of set 0, so set 2 sits at list index 3, and -1 picks
        // that first entry and thus no set. The click handlers are called by hand after each index
        // is set, the source before the destination.
        auto w = std::make_unique<fCustDivide>(mode);
        auto* s = w->findChild<VbComboBox*>(QStringLiteral("cobSource"));
        auto* d = w->findChild<VbComboBox*>(QStringLiteral("cobDestinate"));
        s->setListIndex(source + 1);
        w->cobSource_Click();
        d->setListIndex(destination + 1);
        w->cobDestinate_Click();
        return w;
    }
    static FlexGrid* grid(fCustDivide& w, const char* name) { return w.findChild<FlexGrid*>(QString::fromLatin1(name)); }
    static void tickAll(fCustDivide& w) { w.rbAllSel_Click(true); }

    // Declared first and so destroyed last: the folder outlives the store and both database
    // connections that work inside it.
    TempAppFolder folder;
    SetsContext store;
    ldb::Database db, mailDb;
    QStringList boxes;
    QList<int> answers;
};

// A customer of set 0 with everything a move carries: two wishes, a sent row, two
// schedules of rule 7 (action 3) and two filed mails with their files.
void fillCustomer(ldb::Database& db, ldb::Database& mail, int no) {
    // The phone number is there so that a move can be checked for carrying more than the columns
    // addCustomer fills.
    db.execute(u"INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,メモ,TEL) VALUES (?,0,?,'memo','03')"_qs,
               {no, QStringLiteral("客%1").arg(no)});
    for (int w = 1; w <= 2; ++w)
        db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min) VALUES (?,?,0,50000)"_qs, {no, w});
    db.execute(u"INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (?,100,'物件')"_qs, {no});
    for (int s = 1; s <= 2; ++s)
        db.execute(u"INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,ルールNo,アクションNo,スケジュール名,予定日) "
                   "VALUES (?,?,7,3,'予定','2016/06/20')"_qs,
                   {no, s});
    for (int m = 1; m <= 2; ++m) {
        // The mail id is also the file name: customer 5 gets G5-1.eml and G5-2.eml. The row's
        // folder text already ends in a backslash, so folder and id can simply be joined.
        const QString goid = QStringLiteral("G%1-%2").arg(no).arg(m);
        mail.execute(u"INSERT INTO メールフォルダ (GOID,フラグ,保存フォルダ,分類,顧客番号,件名) VALUES (?,1,'顧客\\',1,?,'件名')"_qs,
                     {goid, no});
        // The base set files its mails under mail\, set 2 under mail2\, with the same folder text
        // below.
        const QString dir = AppEnv::nativePath(AppFolder() + QStringLiteral("mail\\顧客"));
        QDir().mkpath(dir);
        QFile f(dir + u'/' + goid + QStringLiteral(".eml"));
        f.open(QIODevice::WriteOnly);
        // The content is compared after a copy in ChoosingASetFinishesTheCopiesOwedToIt, so it
        // must not be changed on its own.
        f.write("mail");
    }
}


} // namespace

TEST_F(DataSetsTest, SelectionDialogListsCountsRenamesAndSwitches) {
    // The kinds 0, 3 and 1 fall into three different count lines, which leaves 客止め at 0 while the
    // total is 3.
    addCustomer(QString(), 1, 0);
    addCustomer(QString(), 2, 3);
    addCustomer(QString(), 3, 1);
    fCustSelectEx dialog;
    EXPECT_EQ(dialog.size(), QSize(6765 / TwipsPerPixel, 6300 / TwipsPerPixel)) << "the client area of the design";
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lvwTables"));
    ASSERT_EQ(list->count(), 2);  // flags "0101": sets 0 and 2
    EXPECT_EQ(list->item(0)->text(), u"0： 顧客データ"_qs);
    EXPECT_EQ(list->item(1)->text(), u"2： 顧客データ2"_qs);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbSelectedTable"))->text(),
              u"現在使用している顧客データ　[ 0： 顧客データ ]"_qs);
    auto* info = dialog.findChild<QTreeWidget*>(QStringLiteral("lvwTableInfo"));
    QStringList counts;
    for (int i = 0; i < info->topLevelItemCount(); ++i)
        counts << info->topLevelItem(i)->text(0) + u'=' + info->topLevelItem(i)->text(1);
    EXPECT_EQ(counts, (QStringList{u"総顧客数=3人"_qs, u" ( 通常 )=1人"_qs, u" ( 商談中 )=1人"_qs, u" ( 成約済 )=1人"_qs,
                                   u" ( 客止め )=0人"_qs}));
    // Renaming to "" stores the default name.
    dialog.lvwTables_Click(1);
    dialog.findChild<VbTextBox*>(QStringLiteral("txtTableName"))->setText(u"本店"_qs);
    dialog.pbApply_Click();
    EXPECT_EQ(list->item(1)->text(), u"2： 本店"_qs);
    dialog.findChild<VbTextBox*>(QStringLiteral("txtTableName"))->setText(QString());
    dialog.pbApply_Click();
    EXPECT_EQ(list->item(1)->text(), u"2： 顧客データ2"_qs);
    // Applying a name refreshes the texts but must keep the row, or the next rename would hit
    // another set.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}

// The hidden account button: a right release on the label with Shift+Ctrl+Alt shows or hides
// it, while the window takes input (a release queued while it is disabled around the
// management window's return does nothing).
TEST_F(DataSetsTest, TheAccountButtonTogglesOnARightReleaseWithShiftCtrlAltWhileTheWindowTakesInput) {
    fCustSelectEx dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* account = dialog.findChild<QPushButton*>(QStringLiteral("pbAccount"));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("lbSelectedTable"));
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    struct Case {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool windowEnabled;
        bool shown;
    };
    // The cases build on each other and must stay in this order: the third shows the button, the
    // fourth expects it to be still shown because the disabled window ignored the release, and the
    // fifth hides it.
    for (const Case& c : {Case{"shift+ctrl", Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, true, false},
                          Case{"left with all three", Qt::LeftButton, all, true, false},
                          Case{"right with all three", Qt::RightButton, all, true, true},
                          Case{"again, while disabled", Qt::RightButton, all, false, true},
                          Case{"again", Qt::RightButton, all, true, false}}) {
        dialog.setEnabled(c.windowEnabled);
        // Sends only the release, without a press before it, since the release is what the label
        // reacts to.
        QTest::mouseRelease(label, c.button, c.modifiers, QPoint(5, 5));
        dialog.setEnabled(true);
        // isHidden() asks for the button's own state, so the answer does not depend on whether its
        // parents are visible.
        EXPECT_EQ(!account->isHidden(), c.shown) << c.what;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DataSetsTest, ASetPickedWithTheArrowKeysIsTheOneShownAndRenamed) {
    addCustomer(u"2"_qs, 1, 1);
    fCustSelectEx dialog;
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lvwTables"));
    auto* name = dialog.findChild<VbTextBox*>(QStringLiteral("txtTableName"));
    auto* info = dialog.findChild<QTreeWidget*>(QStringLiteral("lvwTableInfo"));
    ASSERT_EQ(list->count(), 2);
    // The click puts the name of row 0 into the text box. The arrow key must then replace it;
    // otherwise the apply below would write the name of set 0 to set 2.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(name->text(), u"顧客データ"_qs);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 1);
    EXPECT_EQ(name->text(), u"顧客データ2"_qs);
    EXPECT_EQ(info->topLevelItem(0)->text(1), u"1人"_qs);  // the counts of set 2
    auto* apply = dialog.findChild<QPushButton*>(QStringLiteral("pbApply"));
    ASSERT_TRUE(apply->isEnabled());
    // The name is applied unedited, so afterwards both list entries and the stored name must read
    // as before.
    apply->click();
    EXPECT_EQ(list->item(0)->text(), u"0： 顧客データ"_qs);
    EXPECT_EQ(list->item(1)->text(), u"2： 顧客データ2"_qs);
    EXPECT_EQ(StoreContext().SelectTableName(u"2"_qs), u"顧客データ2"_qs);
}

TEST_F(DataSetsTest, ARenameTheSettingsFileRefusesIsShownAndTheTypedNameStays) {
    addCustomer(u"2"_qs, 1, 1);
    fCustSelectEx dialog;
    dialog.show();
    dialog.activateWindow();
    // The focus checks further down need an active window, because without one the application
    // reports no focus widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lvwTables"));
    auto* name = dialog.findChild<VbTextBox*>(QStringLiteral("txtTableName"));
    auto* apply = dialog.findChild<QPushButton*>(QStringLiteral("pbApply"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(name->text(), u"顧客データ2"_qs);
    name->setText(u"横浜店"_qs);
    boxes.clear();
    {
        // The names are kept per set beside the main settings file: SysCfg.ini without its
        // extension plus "2.ini" gives SysCfg2.ini for set 2. The file refuses writing only while
        // this object lives, so the second attempt after the block succeeds.
        RefusedSettingsFile refused(AppEnv::nativePath(cShlwVB::VBRemoveExtension(store.SysCfgFilePath()) + u"2.ini"_qs));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pbApply")), Qt::LeftButton);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"75"_qs)) << boxes[0].toStdString();
    EXPECT_EQ(name->text(), u"横浜店"_qs);
    // The list keeps the stored name while the text box keeps the typed one, so the user can press
    // the button again without retyping.
    EXPECT_EQ(list->item(1)->text(), u"2： 顧客データ2"_qs);
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(apply->isEnabled());
    // the button pressed has the focus again, as after every disabled stretch
    EXPECT_EQ(QApplication::focusWidget(), apply);
    // Stored once the file takes it.
    boxes.clear();
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(list->item(1)->text(), u"2： 横浜店"_qs);
    EXPECT_EQ(QApplication::focusWidget(), apply);
}

TEST_F(DataSetsTest, ChoosingThroughTheStoreContext) {
    struct Case {
        int row;
        QList<int> answers;
        bool kept;
        QString selected;
        int questions;
    } cases[] = {
        {0, {}, true, QString(), 0},                        // the set in use: no question
        {1, {MsgBox::vbNo}, true, QString(), 1},        // No keeps the dialog open; then cancelled
        {1, {MsgBox::vbYes}, false, u"2"_qs, 1},            // Yes switches
    };
    // Each round starts from the base set with an empty record of boxes, because the Yes case
    // changes the selection.
    for (const Case& c : cases) {
        store.setSelectNumber(QString());
        boxes.clear();
        answers = c.answers;
        // Acts once the dialog is up (ShowDlg first lets pending events run).
        QTimer poll;
        // SelectCustDataNumber does not return while its dialog is open, so the dialog has to be
        // worked from a timer that fires inside its event loop.
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The dialog may not exist or not be visible yet on the first ticks; those do nothing
            // and wait for the next one.
            fCustSelectEx* d = fCustSelectEx::shown();
            if (d == nullptr || !d->isVisible())
                return;
            poll.stop();
            d->lvwTables_Click(c.row);
            d->pbOk_Click();
            // After No the dialog stays open. Without this cancel the call below would not come
            // back.
            if (d->isVisible())
                d->pbCancel_Click();
        });
        poll.start();
        bool kept = true;
        store.SelectCustDataNumber(1, kept);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(store.SelectNumber(), c.selected);
        EXPECT_EQ(boxes.size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(boxes.first(), u"顧客データを [ 顧客データ ] から [ 顧客データ2 ] に切り替えます。\nよろしいですか？|顧客データ選択"_qs);
        }
    }
}

TEST_F(DataSetsTest, ChecksBeforeARunInTheirOrder) {
    addCustomer(QString(), 1, 0);
    struct Case {
        // Each of the four move cases clears the obstacle of the one before: first no source, then
        // no ticked customer, then no destination, then the same set twice. The last one shows
        // that deleting has its own text for a missing source.
        int source, destination;
        bool tick;
        int mode;  // rbMode index
        QString box;
    } cases[] = {
        {-1, -1, false, 0, u"移動元の顧客データを選択してください。|顧客データ移動"_qs},
        {0, -1, false, 0, u"顧客が選択されてません。|顧客データ移動"_qs},
        {0, -1, true, 0, u"移動先の顧客データを選択してください。|顧客データ移動"_qs},
        {0, 0, true, 0, u"移動元と移動先の顧客データが同一です。|顧客データ移動"_qs},
        {-1, -1, false, 1, u"削除する顧客データを選択してください。|顧客データ削除"_qs},
    };
    for (const Case& c : cases) {
        boxes.clear();
        auto w = window(0, c.source, c.destination);
        // The mode is switched after the sets are chosen, and with no source set the delete check
        // has to speak up first.
        if (c.mode == 1)
            w->rbMode_Click(1);
        if (c.tick)
            tickAll(*w);
        w->pbExecute_Click();
        EXPECT_EQ(boxes, QStringList{c.box});
    }
    // A busy resident task: the box and nothing done; an idle one is paused and resumed,
    // also when the question is answered No.
    TaskStub task;
    // The window finds the resident task by this object name; no pointer to the stub is handed
    // over.
    task.setObjectName(QStringLiteral("fTask"));
    task.status = 1;
    auto w = window(0, 0, 2);
    tickAll(*w);
    boxes.clear();
    w->pbExecute_Click();
    EXPECT_EQ(boxes, QStringList{u"スケジュールまたはメールが処理中です。\nしばらくしてから再度行ってください。|顧客データ管理"_qs});
    EXPECT_TRUE(task.actions.isEmpty());
    task.status = 0;
    answers = {MsgBox::vbNo};
    w->pbExecute_Click();
    // The pause comes before the question and the resumption after it, so a No must not leave the
    // task standing still.
    EXPECT_EQ(task.actions, (QList<int>{0, 1}));
    EXPECT_EQ(rows(db, u"SELECT 顧客番号 FROM 顧客マスタ"_qs), QStringList{u"1"_qs});
    // The source count text follows the ticks.
    EXPECT_EQ(w->MakeSourceCountText(), u"1人の登録情報／1人を選択中"_qs);
}

TEST_F(DataSetsTest, TheButtonInACustomerNumberCellShowsThatCustomerInTheViewer) {
    addCustomer(QString(), 4, 0);
    addCustomer(QString(), 7, 1);
    addCustomer(u"2"_qs, 9, 0);
    auto w = window(0, 0, 2);
    w->show();
    // What the viewer showed, read while it is open (it is modal), then closed.
    // pressShift: where the press was, from the release (none: the same place)
    const auto pressIn = [&](FlexGrid* g, int row, QPoint offset, QPoint pressShift = {}) {
        // Stays "none" when no viewer opens, which is what the presses beside the button expect.
        QString shown = u"none"_qs;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            fCustDisp* v = fCustDisp::loadedInstance();
            // The viewer is read only once it is the active modal window; before that its fields
            // may not be filled yet.
            if (v == nullptr || QApplication::activeModalWidget() != v)
                return;
            poll.stop();
            shown = v->findChild<VbTextBox*>(u"txtKokyakuNo"_qs)->text() + u'|' +
                    v->findChild<VbTextBox*>(u"txtKokyaku"_qs)->text() + u'|' +
                    (!w->isEnabled() ? u"owner off"_qs : u"owner on"_qs) +
                    (QApplication::overrideCursor() != nullptr ? u"|hourglass"_qs : QString());
            v->close();
        });
        poll.start(10);
        // Grid rows and columns are counted with the header as 0, the model without it, hence the
        // - 1 on both.
        const QRect cell = g->visualRect(g->model()->index(row - 1, g->ColIndex(u"顧客番号"_qs) - 1));
        const QPoint at = CustNumberButton::buttonRect(cell).center() + offset;
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at + pressShift);
        // With a hit on the button the release opens the modal viewer and returns only after the
        // timer has read and closed it. The timer therefore has to be running before the press.
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        return shown;
    };
    FlexGrid* source = grid(*w, "vfSource");
    // the hourglass only while the viewer loads: the open viewer and the window after it
    // have the user's pointer
    EXPECT_EQ(pressIn(source, 2, {}), u"7|客7|owner off"_qs);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(pressIn(grid(*w, "vfDestinate"), 1, {}), u"9|客9|owner off"_qs);  // the destination's own set
    // beside the button the cell is only a cell: no viewer, the number unchanged
    const int width = CustNumberButton::buttonRect(source->visualRect(source->model()->index(0, 1))).width();
    // Shifting by the button's full width to the left puts press and release outside it but still
    // in the same row.
    EXPECT_EQ(pressIn(source, 1, {-width, 0}), u"none"_qs);
    // a press beside the button released on it is no click
    EXPECT_EQ(pressIn(source, 2, {}, {-width, 0}), u"none"_qs);
    EXPECT_EQ(source->TextMatrix(1, source->ColIndex(u"顧客番号"_qs)), u"4"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // a customer gone meanwhile: the viewer's box comes with the normal pointer while its
    // wait lets events run, as a shown box does, and no hourglass is left after it
    db.execute(u"DELETE FROM 顧客マスタ WHERE 顧客番号=7"_qs);
    bool duringWait = false;
    // Replaces the fixture's handler for the rest of the test: it notes the pointer state at the
    // moment the box comes up and then lets events run for 120 ms, as an open box would.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.prompt;
        duringWait = MsgBox::cameDuringWait() && QApplication::overrideCursor() == nullptr;
        QTest::qWait(120);
        return int(MsgBox::vbOK);
    });
    EXPECT_EQ(pressIn(source, 2, {}), u"none"_qs);
    EXPECT_EQ(boxes, QStringList{u"選択顧客データが見つかりません。"_qs});
    EXPECT_TRUE(duringWait);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(DataSetsTest, ARunLetsEventsRunAndShowsItsProgressAtEveryRow) {
    // eight ticked customers and one left unticked between them: the percentage after
    // each customer, halves to even (12.5 gives 12, 37.5 gives 38), and events at each row
    for (int no = 1; no <= 9; ++no)
        addCustomer(QString(), no, 0);
    QTimer pass;
    int passes = 0;
    QObject::connect(&pass, &QTimer::timeout, [&] { ++passes; });
    // An interval of 0 fires on every pass of the event loop, so the counter grows only when the
    // run really lets events through.
    pass.start(0);
    auto w = window(0, 0, 2);
    auto* progress = w->findChild<QProgressBar*>(u"pnProc"_qs);
    QList<int> shown, passesAt;
    // Called once per ticked customer and once more before the commit. Both lists get one entry
    // per call, so their indexes match.
    fCustDivide::setRunHook([&](int) {
        shown << progress->value();
        passesAt << passes;
    });
    tickAll(*w);
    // A click in row 5 takes the tick off customer 5, so the run has a gap in the middle and eight
    // customers to move.
    w->vfSource_Click(5, 5);
    answers = {MsgBox::vbYes};
    w->pbExecute_Click();
    // One customer is worth 12.5 percent. The first value is taken before any is done, and after
    // the third 37.5 is shown as 38, after the fifth 62.5 as 62.
    EXPECT_EQ(shown, (QList<int>{0, 12, 25, 38, 50, 62, 75, 88, 100}));  // the last before the commit
    // Compares each row with the one before it but leaves out the last entry, the call just before
    // the commit, where no pass of the event loop is asked for.
    for (qsizetype i = 1; i + 1 < passesAt.size(); ++i)
        EXPECT_GT(passesAt[i], passesAt[i - 1]) << i;
    EXPECT_EQ(rows(db, u"SELECT 顧客番号 FROM 顧客マスタ"_qs), QStringList{u"5"_qs});
    EXPECT_EQ(rows(db, u"SELECT COUNT(*) FROM 顧客マスタ2"_qs), QStringList{u"8"_qs});
}

// Enter in either grid or a set's list starts nothing; Enter on 実行 with the focus runs it.
TEST_F(DataSetsTest, EnterRunsTheMoveOnlyFromTheFocusedExecuteButton) {
    for (int no = 1; no <= 3; ++no)
        addCustomer(QString(), no, 0);
    // The case that runs comes last because it empties the source set; the ones before it need all
    // three customers still there.
    const struct {
        const char* control;
        bool runs;
    } cases[] = {{"vfSource", false}, {"vfDestinate", false}, {"cobSource", false}, {"pbExecute", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto w = window(0, 0, 2);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        tickAll(*w);
        boxes.clear();
        // Yes is queued for the controls that must not run as well. If Enter did start a run
        // there, it would go through and the count of 3 would give it away.
        answers = {MsgBox::vbYes};
        auto* target = w->findChild<QWidget*>(QString::fromLatin1(c.control));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(boxes.isEmpty(), !c.runs);
        EXPECT_EQ(rows(db, u"SELECT COUNT(*) FROM 顧客マスタ2"_qs), QStringList{c.runs ? u"3"_qs : u"0"_qs});
        EXPECT_TRUE(w->isVisible());
    }
}

// Esc during a run neither hides nor closes the window, nor after it (the window has no
// cancel button); the close box, refused during the run, closes it then.
TEST_F(DataSetsTest, EscDuringARunLeavesTheWindowShown) {
    for (int no = 1; no <= 3; ++no)
        addCustomer(QString(), no, 0);
    auto w = window(0, 0, 2);
    w->show();
    bool visibleAfterEsc = false;
    // The hook is called from inside the run, so the key press arrives while customers are being
    // moved. The window's state is taken right after it.
    fCustDivide::setRunHook([&](int) {
        QTest::keyClick(w.get(), Qt::Key_Escape);
        visibleAfterEsc = w->isVisible();
    });
    tickAll(*w);
    answers = {MsgBox::vbYes};
    w->pbExecute_Click();
    // The hook refers to the window, which is destroyed at the end of this test, and it must not
    // send Esc again.
    fCustDivide::setRunHook({});
    EXPECT_TRUE(visibleAfterEsc);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    TestWindows::pressCloseBox(w.get());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(DataSetsTest, MovingACustomerCarriesItsRowsRulesMailsAndStopsStepMail) {
    // Action 3 and rule 7 are missing from set 2 and have to come along with the schedules that
    // use them. Action 1 is already there and has to stay.
    db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名,表示色) VALUES (3,'電話',255)"_qs);
    // The rule's query names the tables of the base set. In set 2 it must name 顧客マスタ2 and 顧客希望管理2,
    // or the moved rule would go on selecting customers of the old set.
    db.execute(u"INSERT INTO ルールマスタ (ルールNo,ルール名,対象SQL,アクションNo) VALUES "
               "(7,'r','SELECT * FROM 顧客マスタ INNER JOIN 顧客希望管理 ON 顧客マスタ.顧客番号=顧客希望管理.顧客番号',3)"_qs);
    db.execute(u"INSERT INTO アクションマスタ2 (アクションNo,アクション名,表示色) VALUES (1,'来店',0)"_qs);
    QDir().mkpath(AppEnv::nativePath(AppFolder() + u"system\\schedul"_qs));
    QDir().mkpath(AppEnv::nativePath(AppFolder() + u"system\\schedul2"_qs));
    // The condition file belongs to rule 7 by its number and is expected under the same name in
    // the schedule folder of the destination.
    QFile cond(AppEnv::nativePath(AppFolder() + u"system\\schedul\\c7.ini"_qs));
    cond.open(QIODevice::WriteOnly);
    cond.write("[x]\r\n");
    cond.close();
    fillCustomer(db, mailDb, 5);
    mailDb.execute(u"INSERT INTO メールフォルダ (GOID,フラグ,保存フォルダ,分類,顧客番号,件名) VALUES ('GX',1,'..\\x\\',1,5,'外')"_qs);
    QDir().mkpath(AppEnv::nativePath(AppFolder() + u"x"_qs));
    // The file really exists, so its absence from the copies comes from the folder text and not
    // from a missing source.
    QFile(AppEnv::nativePath(AppFolder() + u"x\\GX.eml"_qs)).open(QIODevice::WriteOnly);
    // Flag 1 is a running delivery that the move has to stop. The second row, flag 2 with the memo
    // 終了, is finished and has to keep both flag and memo.
    db.execute(u"INSERT INTO 配信顧客リスト (顧客番号,分割番号,配信フラグ,メモ) VALUES (5,0,1,'')"_qs);
    db.execute(u"INSERT INTO 配信顧客リスト (顧客番号,分割番号,配信フラグ,メモ) VALUES (5,0,2,'終了')"_qs);
    // The memo written on the stopped delivery names both sets, so this display name has to appear
    // in it instead of the default 顧客データ2.
    store.setSelectTableName(u"2"_qs, u"本店"_qs);

    auto w = window(0, 0, 2);
    tickAll(*w);
    answers = {MsgBox::vbYes};
    w->pbExecute_Click();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();  // the question only
    const QString customerCols = u"顧客番号,顧客種別,氏名,メモ,TEL"_qs;
    // Every column is compared, down to the phone number, so a column lost during the move shows
    // up.
    EXPECT_EQ(rows(db, u"SELECT "_qs + customerCols + u" FROM 顧客マスタ2"_qs), QStringList{u"5|0|客5|memo|03"_qs});
    EXPECT_TRUE(rows(db, u"SELECT 顧客番号 FROM 顧客マスタ"_qs).isEmpty());
    EXPECT_EQ(rows(db, u"SELECT 希望番号, 賃料min FROM 顧客希望管理2 ORDER BY 希望番号"_qs),
              (QStringList{u"1|50000"_qs, u"2|50000"_qs}));
    EXPECT_EQ(rows(db, u"SELECT 物件番号 FROM 送信済みリスト2"_qs), QStringList{u"100"_qs});
    EXPECT_EQ(rows(db, u"SELECT スケジュールNo, ルールNo FROM スケジュールマスタ2 ORDER BY スケジュールNo"_qs),
              (QStringList{u"1|7"_qs, u"2|7"_qs}));
    EXPECT_EQ(rows(db, u"SELECT 対象SQL FROM ルールマスタ2"_qs),
              QStringList{u"SELECT * FROM 顧客マスタ2 INNER JOIN 顧客希望管理2 ON 顧客マスタ2.顧客番号=顧客希望管理2.顧客番号"_qs});
    EXPECT_EQ(rows(db, u"SELECT アクションNo FROM アクションマスタ2 ORDER BY アクションNo"_qs), (QStringList{u"1"_qs, u"3"_qs}));
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(AppFolder() + u"system\\schedul2\\c7.ini"_qs)));
    EXPECT_EQ(rows(mailDb, u"SELECT GOID FROM メールフォルダ2 ORDER BY GOID"_qs),
              (QStringList{u"G5-1"_qs, u"G5-2"_qs, u"GX"_qs}));
    EXPECT_EQ(rows(mailDb, u"SELECT COUNT(*) FROM メールフォルダ"_qs), QStringList{u"3"_qs});  // the source keeps its mails
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(AppFolder() + u"mail2\\顧客\\G5-1.eml"_qs)));
    // The folder text that leaves the mail folder: the row is copied, its file is not.
    EXPECT_EQ(QDir(AppEnv::nativePath(AppFolder() + u"mail2"_qs)).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
    // The time in the memo is the fixed clock of SetUp, and the last column is the Windows user
    // who ran the move. The finished row has no such user.
    EXPECT_EQ(rows(db, u"SELECT 配信フラグ, メモ, 更新者 FROM 配信顧客リスト ORDER BY 顧客リストID"_qs),
              (QStringList{u"0|2016/06/14 09:05:00:顧客データを 顧客データ から 本店 へ移動したため配信停止処理を行いました。|"_qs
                               + WindowsUserName(),
                           u"2|終了|"_qs}));
}

// Two customers moved together: a destination row of customer 5 under a key only
// customer 6 has in the source is another customer's row and stays; customer 5's own
// keys are overwritten.
TEST_F(DataSetsTest, AMoveOverwritesOnlyTheRowsOfTheSameCustomerAndKey) {
    fillCustomer(db, mailDb, 5);
    // Customer 6 uses wish 3, property 200 and schedule 3, while customer 5 uses wishes 1 and 2,
    // property 100 and schedules 1 and 2. No key is shared in the source, so clearing the
    // destination by key alone would hit the wrong customer.
    db.execute(u"INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名) VALUES (6,0,'客6')"_qs);
    db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,賃料min) VALUES (6,3,70000)"_qs);
    db.execute(u"INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (6,200,'六')"_qs);
    db.execute(u"INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,ルールNo,アクションNo,スケジュール名,予定日) "
               "VALUES (6,3,0,0,'六の予定','2016/06/21')"_qs);
    // the destination already holds customer 5 under customer 6's keys, and an old copy
    // of customer 5's wish 1
    db.execute(u"INSERT INTO 顧客希望管理2 (顧客番号,希望番号,賃料min) VALUES (5,3,11111)"_qs);
    db.execute(u"INSERT INTO 顧客希望管理2 (顧客番号,希望番号,賃料min) VALUES (5,1,22222)"_qs);
    db.execute(u"INSERT INTO 送信済みリスト2 (顧客番号,物件番号,物件名) VALUES (5,200,'五の')"_qs);
    db.execute(u"INSERT INTO スケジュールマスタ2 (顧客番号,スケジュールNo,ルールNo,アクションNo,スケジュール名,予定日) "
               "VALUES (5,3,0,0,'五の予定','2016/06/22')"_qs);

    auto w = window(0, 0, 2);
    tickAll(*w);
    answers = {MsgBox::vbYes};
    w->pbExecute_Click();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    // The old rent 22222 of customer 5's wish 1 is replaced by 50000. The 11111 under wish 3
    // survives, because in the source only customer 6 has a wish 3.
    EXPECT_EQ(rows(db, u"SELECT 顧客番号, 希望番号, 賃料min FROM 顧客希望管理2 ORDER BY 顧客番号, 希望番号"_qs),
              (QStringList{u"5|1|50000"_qs, u"5|2|50000"_qs, u"5|3|11111"_qs, u"6|3|70000"_qs}));
    EXPECT_EQ(rows(db, u"SELECT 顧客番号, 物件番号, 物件名 FROM 送信済みリスト2 ORDER BY 顧客番号, 物件番号"_qs),
              (QStringList{u"5|100|物件"_qs, u"5|200|五の"_qs, u"6|200|六"_qs}));
    EXPECT_EQ(rows(db, u"SELECT 顧客番号, スケジュールNo, スケジュール名 FROM スケジュールマスタ2 ORDER BY 顧客番号, スケジュールNo"_qs),
              (QStringList{u"5|1|予定"_qs, u"5|2|予定"_qs, u"5|3|五の予定"_qs, u"6|3|六の予定"_qs}));
}

TEST_F(DataSetsTest, AFailedRunLeavesBothDatabasesAndTheFilesAsTheyWere) {
    for (int no = 1; no <= 5; ++no)
        fillCustomer(db, mailDb, no);
    // The hook gets the zero-based place of the customer, so 2 stops the run with two customers
    // already handled, and -1 stops it when all are done but nothing is committed. The second
    // round can reuse the data only because the first one was rolled back.
    for (const int failAt : {2, -1}) {  // the 3rd customer, and the commit
        boxes.clear();
        fCustDivide::setRunHook([failAt](int i) {
            if (i == failAt)
                throw std::runtime_error("injected");
        });
        auto w = window(0, 0, 2);
        tickAll(*w);
        answers = {MsgBox::vbYes};
        w->pbExecute_Click();
        // The first box is the question, the second the error.
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_TRUE(boxes[1].startsWith(u"顧客データ操作中にエラーが発生しました。"_qs)) << boxes[1].toStdString();
        EXPECT_TRUE(boxes[1].endsWith(u"|顧客データ操作エラー"_qs));
        EXPECT_EQ(rows(db, u"SELECT COUNT(*) FROM 顧客マスタ"_qs), QStringList{u"5"_qs});
        EXPECT_EQ(rows(db, u"SELECT COUNT(*) FROM 顧客マスタ2"_qs), QStringList{u"0"_qs});
        EXPECT_EQ(rows(mailDb, u"SELECT COUNT(*) FROM メールフォルダ2"_qs), QStringList{u"0"_qs});
        // Not even the folder may exist: files are copied after the commit, so a run that fails
        // before it must leave no trace on the disk.
        EXPECT_FALSE(QDir(AppEnv::nativePath(AppFolder() + u"mail2\\顧客"_qs)).exists());
    }
}

TEST_F(DataSetsTest, TheModeButtonsCaptionTheChosenOperationInItsColour) {
    auto w = window(0, 0, -1);
    // the set lists drop 16 entries; the name column is 900 twips
    for (const char* name : {"cobSource", "cobDestinate"})
        EXPECT_EQ(w->findChild<VbComboBox*>(QString::fromLatin1(name))->maxVisibleItems(), 16) << name;
    EXPECT_EQ(grid(*w, "vfSource")->ColWidth(grid(*w, "vfSource")->ColIndex(u"氏名"_qs)), 900);
    const auto colour = [&](int i) {
        // Reads the caption colour of one mode button from its palette. The chosen operation is
        // blue for moving and red for deleting, and the other button goes back to black.
        return w->findChild<QToolButton*>(QStringLiteral("rbMode(%1)").arg(i))->palette().color(QPalette::ButtonText);
    };
    w->findChild<QToolButton*>(u"rbMode(1)"_qs)->click();
    EXPECT_EQ(colour(0), QColor(0, 0, 0));
    EXPECT_EQ(colour(1), QColor(255, 0, 0));
    w->findChild<QToolButton*>(u"rbMode(0)"_qs)->click();
    EXPECT_EQ(colour(0), QColor(0, 0, 255));
    EXPECT_EQ(colour(1), QColor(0, 0, 0));
}

// The window carries the program's icon; each mode's operation buttons are ribbons, one
// down at a time; in mail-account mode "実行" carries its picture beside the caption.
TEST_F(DataSetsTest, TheOperationRibbonsAndTheExecutePictureFollowTheMode) {
    // Window mode 0 manages customers and has the rbMode buttons, mode 1 manages mail accounts and
    // has the ssMode ones.
    const struct {
        int mode;
        const char* ribbons;
        QString picture;  // PictureKey of pbExecute
    } cases[] = {{0, "rbMode", QString()}, {1, "ssMode", QStringLiteral("MAILACCOUNT")}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.ribbons);
        auto w = window(k.mode, -1, -1);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const auto ribbon = [&](int i) {
            return w->findChild<QToolButton*>(QString::fromLatin1(k.ribbons) + QStringLiteral("(%1)").arg(i));
        };
        ASSERT_NE(ribbon(0), nullptr);
        ASSERT_NE(ribbon(1), nullptr);
        EXPECT_TRUE(ribbon(0)->isCheckable());
        EXPECT_TRUE(ribbon(0)->isVisible());
        EXPECT_TRUE(ribbon(0)->isChecked());
        // The second click on 1 hits a button that is already down and must leave it down; a plain
        // checkable button would pop up again and no operation would be chosen.
        for (int click : {1, 1, 0}) {
            QTest::mouseClick(ribbon(click), Qt::LeftButton);
            EXPECT_TRUE(ribbon(click)->isChecked()) << click;
            EXPECT_FALSE(ribbon(1 - click)->isChecked()) << click;
        }
        EXPECT_FALSE(w->windowIcon().isNull());
        auto* execute = w->findChild<QPushButton*>(QStringLiteral("pbExecute"));
        EXPECT_EQ(execute->text(), QStringLiteral("実行"));
        EXPECT_EQ(execute->property("PictureKey").toString(), k.picture);
        // A picture key and an actual icon have to go together: a key without an icon would mean
        // that the picture was not found.
        EXPECT_EQ(execute->icon().isNull(), k.picture.isEmpty());
        w->hide();
    }
}

TEST_F(DataSetsTest, DeletingRemovesTheCustomerAndItsStepMail) {
    fillCustomer(db, mailDb, 8);
    db.execute(u"INSERT INTO 配信顧客リスト (顧客番号,分割番号,配信フラグ) VALUES (8,0,1)"_qs);
    // The database assigns this number itself, so it is read back before the planned and past
    // deliveries can be attached to it.
    const QString id = rows(db, u"SELECT 顧客リストID FROM 配信顧客リスト"_qs).value(0);
    db.execute(u"INSERT INTO 配信予定リスト (顧客リストID) VALUES (?)"_qs, {id.toInt()});
    db.execute(u"INSERT INTO 配信履歴リスト (顧客リストID) VALUES (?)"_qs, {id.toInt()});
    auto w = window(0, 0, -1);
    // Switches the window from moving to deleting, which needs no destination set.
    w->rbMode_Click(1);
    tickAll(*w);
    answers = {MsgBox::vbYes};
    w->pbExecute_Click();
    // The planned and past deliveries hold no customer number, only the list id, so they have to
    // be deleted by way of the customer's list rows.
    for (const char* t : {"顧客マスタ", "顧客希望管理", "送信済みリスト", "スケジュールマスタ", "配信顧客リスト", "配信予定リスト",
                          "配信履歴リスト"})
        EXPECT_EQ(rows(db, u"SELECT COUNT(*) FROM "_qs + QString::fromUtf8(t)), QStringList{u"0"_qs}) << t;
    // The mails of a deleted customer are kept, here the two that fillCustomer filed.
    EXPECT_EQ(rows(mailDb, u"SELECT COUNT(*) FROM メールフォルダ"_qs), QStringList{u"2"_qs});
}

TEST_F(DataSetsTest, AMovedAccountWhoseKeysTheFileRefusesIsTold) {
    mailDb.execute(u"INSERT INTO メールアカウントマスタ (番号,分割番号,規定,アカウント名) VALUES (5,2,-1,'本店')"_qs);
    const QString sysMail = AppEnv::nativePath(AppFolder() + u"system\\"_qs + WindowsUserName() + u"SysMail.ini"_qs);
    // The settings file is per Windows user, and the key ends in the set number: account 5 is the
    // sender of set 2. Once the account moves away this entry has to be reset, and that is the
    // write refused below.
    IniFile::writeString(sysMail, u"Parameter"_qs, u"SenderAccountNo2"_qs, u"5"_qs);
    auto w = window(1, 2, 3);
    w->show();
    tickAll(*w);
    answers = {MsgBox::vbYes};
    {
        // Writing is refused only during the click; the reads at the end see the file as usual.
        RefusedSettingsFile refused(sysMail);
        QTest::mouseClick(w->findChild<QPushButton*>(u"pbExecute"_qs), Qt::LeftButton);
    }
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith(u"メールアカウントの操作中にエラーが発生しました。\r\n75\r\n"_qs)) << boxes[1].toStdString();
    // The move is committed; the key still names the account the set has lost.
    EXPECT_EQ(rows(mailDb, u"SELECT 分割番号 FROM メールアカウントマスタ"_qs), QStringList{u"3"_qs});
    EXPECT_EQ(IniFile::readString(sysMail, u"Parameter"_qs, u"SenderAccountNo2"_qs, QString()), u"5"_qs);
}

TEST_F(DataSetsTest, MovingAndCopyingMailAccounts) {
    mailDb.execute(u"INSERT INTO メールアカウントマスタ (番号,分割番号,規定,アカウント名,パスワード) VALUES (5,2,-1,'本店','x#9Q')"_qs);
    mailDb.execute(u"INSERT INTO メールアカウントマスタ (番号,分割番号,規定,アカウント名) VALUES (6,2,0,'支店')"_qs);
    const QString sysMail = AppEnv::nativePath(AppFolder() + u"system\\"_qs + WindowsUserName() + u"SysMail.ini"_qs);
    IniFile::writeString(sysMail, u"Parameter"_qs, u"SenderAccountNo2"_qs, u"5"_qs);
    IniFile::writeString(sysMail, u"Property"_qs, u"UseAcountNo2"_qs, u"5"_qs);
    // The destination set already names account 5. The move must clear only the two keys of the
    // source set and leave this one alone.
    IniFile::writeString(sysMail, u"Property"_qs, u"UseAcountNo3"_qs, u"5"_qs);
    // A failing account shows its box, the run goes on; the keys wait for the commit.
    fCustDivide::setRunHook([&](int account) {
        if (account == 6)
            throw std::runtime_error("injected");
        EXPECT_EQ(IniFile::readString(sysMail, u"Parameter"_qs, u"SenderAccountNo2"_qs, QString()), u"5"_qs);
    });
    auto w = window(1, 2, 3);
    EXPECT_EQ(w->windowTitle(), u"メールアカウント管理"_qs);
    // The header row and the two accounts of set 2.
    EXPECT_EQ(grid(*w, "vfSource")->Rows(), 3);
    tickAll(*w);
    answers = {MsgBox::vbYes};
    w->pbExecute_Click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith(u"メールアカウントの操作中にエラーが発生しました。"_qs));
    // Account 5 changes its set and loses its 規定 mark, so it cannot become a second default in set
    // 3. The failed account 6 stays in set 2 unchanged.
    EXPECT_EQ(rows(mailDb, u"SELECT 番号, 分割番号, 規定 FROM メールアカウントマスタ ORDER BY 番号"_qs),
              (QStringList{u"5|3|False"_qs, u"6|2|False"_qs}));
    EXPECT_EQ(IniFile::readString(sysMail, u"Parameter"_qs, u"SenderAccountNo2"_qs, QString()), u"0"_qs);
    EXPECT_EQ(IniFile::readString(sysMail, u"Property"_qs, u"UseAcountNo2"_qs, QString()), u"0"_qs);
    EXPECT_EQ(IniFile::readString(sysMail, u"Property"_qs, u"UseAcountNo3"_qs, QString()), u"5"_qs);

    // Copy: max + 1, 規定 0, the destination set, the stored password text as it is.
    fCustDivide::setRunHook({});
    boxes.clear();
    // Set 3 now holds just the account moved above, so ticking all rows copies exactly one.
    auto c = window(1, 3, -1);
    c->ssMode_Click(1);  // the operation empties the destination side
    // List index 2 is set 1. This has to come after ssMode_Click, which would otherwise clear the
    // choice again.
    c->findChild<VbComboBox*>(QStringLiteral("cobDestinate"))->setListIndex(2);
    c->cobDestinate_Click();
    tickAll(*c);
    answers = {MsgBox::vbYes};
    c->pbExecute_Click();
    EXPECT_EQ(boxes.size(), 1);
    // The highest number in the table is 6, held by the account that failed to move, so the copy
    // becomes 7.
    EXPECT_EQ(rows(mailDb, u"SELECT 番号, 分割番号, 規定, パスワード FROM メールアカウントマスタ WHERE 番号=7"_qs),
              QStringList{u"7|1|False|x#9Q"_qs});
}

TEST_F(DataSetsTest, TheMailAccountRunShowsItsProgressHalvesToEven) {
    for (int no = 1; no <= 8; ++no)
        mailDb.execute(u"INSERT INTO メールアカウントマスタ (番号,分割番号,規定,アカウント名) VALUES (?,2,0,?)"_qs,
                       {no, QStringLiteral("口座%1").arg(no)});
    auto w = window(1, 2, 3);
    auto* progress = w->findChild<QProgressBar*>(u"pnProc"_qs);
    QList<int> shown;
    fCustDivide::setRunHook([&](int) { shown << progress->value(); });
    tickAll(*w);
    answers = {MsgBox::vbYes};
    w->pbExecute_Click();
    fCustDivide::setRunHook({});
    // Eight accounts of 12.5 percent each. The hook is called after an account is counted, so the
    // list starts at 12 and not at 0, and there is no further call before the commit.
    EXPECT_EQ(shown, (QList<int>{12, 25, 38, 50, 62, 75, 88, 100}));
}

// ---------------------------------------------------------------- files owed after a commit

namespace {

// Serves as both switch and argument: its value is the installation folder the worker is to use,
// and without it the worker test skips itself.
constexpr const char* kMoveWorker = "Q5TAV_DATASETS_MOVE_WORKER";

// Every mail row of set n whose file is missing from mail<n>\.
QStringList mailsWithoutFile(ldb::Database& mail, int set) {
    QStringList out;
    const QString sfx = QString::number(set);
    for (const QString& row : queryRows(mail, QStringLiteral("SELECT GOID, 保存フォルダ FROM メールフォルダ") + sfx)) {
        // queryRows joins the columns with "|", so part 0 is the mail id and part 1 the folder
        // text. Neither may contain that character.
        const QStringList parts = row.split(u'|');
        const QString file = AppEnv::nativePath(AppFolder() + QStringLiteral("mail") + sfx + u'\\' + parts[1] + parts[0]
                                                + QStringLiteral(".eml"));
        if (!QFile::exists(file))
            out << parts[0];
    }
    return out;
}

} // namespace

// A set chosen in the selection dialog first gets the copies a run left owed for it.
TEST_F(DataSetsTest, ChoosingASetFinishesTheCopiesOwedToIt) {
    fillCustomer(db, mailDb, 5);
    // Puts an owed copy into the journal of set 2 by hand, as a run that ended between its commit
    // and its file work would leave it. Both paths are relative to the installation folder.
    mailDb.execute(u"INSERT INTO ファイル作業2 (元,先) VALUES ('mail\\顧客\\G5-1.eml','mail2\\顧客\\G5-1.eml')"_qs);
    fCustSelectEx dialog;
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lvwTables"));
    // Row 1 of the list is set 2.
    list->setCurrentRow(1);
    answers = {MsgBox::vbYes};
    dialog.pbOk_Click();
    EXPECT_EQ(StoreContext().SelectNumber(), u"2"_qs);
    QFile copied(AppEnv::nativePath(AppFolder() + u"mail2\\顧客\\G5-1.eml"_qs));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("mail"));
    // The entry must be gone once the copy is made, or it would be carried out again next time.
    EXPECT_TRUE(rows(mailDb, u"SELECT 番号 FROM ファイル作業2"_qs).isEmpty());
}

// The move run killed at random points around its commit, ten times: after each kill
// the start's finishing of owed copies leaves no mail row of a target set without its
// file, and no journal entry.
TEST_F(DataSetsTest, AMoveKilledAfterItsCommitLeavesNoMailWithoutItsFileAfterTheRestart) {
    // The kill times differ from run to run. The seed is part of each failure message, so the same
    // delays can be drawn again.
    const unsigned seed = unsigned(QDateTime::currentMSecsSinceEpoch());
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    int owedSeen = 0;  // kills that left copies owed
    int next = 1;
    // Ten kills at least; on a loaded machine the run moves slower, so while no kill has
    // met owed copies yet the delays grow and a few more are tried.
    for (int attempt = 0; attempt < 10 || (owedSeen == 0 && attempt < 20); ++attempt) {
        // The first ten attempts wait up to 40 ms after the signal. From then on the limit grows
        // by 40 each time: 80 ms for attempt 10, 440 ms for attempt 19.
        std::uniform_int_distribution<int> delayMs(0, attempt < 10 ? 40 : 40 * (attempt - 8));
        // The numbers go on counting over all attempts, since customers moved earlier already
        // exist in a target set. Sixty customers with two mails each give enough files to be
        // interrupted in the middle of copying.
        for (int i = 0; i < 60; ++i)
            fillCustomer(db, mailDb, next++);
        // Goes through the sets 1, 2, 3 in turn.
        const int target = 1 + attempt % 3;
        QProcess worker;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kMoveWorker), folder.folder());
        env.insert(QStringLiteral("Q5TAV_DATASETS_MOVE_TARGET"), QString::number(target));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        worker.setProcessEnvironment(env);
        // Starts this same test program with a filter that picks only the worker test, in a
        // process of its own that can be killed without harming this one.
        worker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DataSetsMoveWorker.*")});
        ASSERT_TRUE(worker.waitForStarted(10000));
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        // Reads until the worker reports its commit, ends by itself or a minute has passed. The
        // delay is counted from that report, so the start-up time of the process plays no part.
        while (!out.contains("COMMITTING") && worker.state() == QProcess::Running && waited.elapsed() < 60000) {
            worker.waitForReadyRead(100);
            out += worker.readAllStandardOutput();
        }
        ASSERT_TRUE(out.contains("COMMITTING")) << out.toStdString() << worker.readAllStandardError().toStdString();
        QThread::msleep(unsigned(delayMs(random)));
        // The process gets no chance to clean up, so whatever it had not copied yet is still in
        // the journal.
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished(10000));

        // Has to be read before finishAll, which empties the journal.
        const QStringList owed = rows(mailDb, u"SELECT 番号 FROM ファイル作業"_qs + QString::number(target));
        if (!owed.isEmpty())
            ++owedSeen;
        // The restart.
        FileJournal::finishAll(mailDb);
        // All three sets are checked each time, so damage to a target of an earlier attempt is
        // noticed as well.
        for (int set = 1; set <= 3; ++set) {
            EXPECT_EQ(mailsWithoutFile(mailDb, set), QStringList()) << "set " << set << ", attempt " << attempt;
            EXPECT_TRUE(rows(mailDb, u"SELECT 番号 FROM ファイル作業"_qs + QString::number(set)).isEmpty());
        }
        // No temporary file stays beside the copies.
        QDirIterator it(AppEnv::nativePath(AppFolder() + u"mail"_qs + QString::number(target)), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            EXPECT_TRUE(it.next().endsWith(u".eml"_qs)) << it.filePath().toStdString();
    }
    // The kills really met copies still owed.
    EXPECT_GT(owedSeen, 0);
}

// Runs only as the worker of the test above: moves every customer of set 0 to the
// target set and says when it is about to commit.
TEST(DataSetsMoveWorker, MovesEveryCustomerOfTheBaseSet) {
    const QString appFolder = qEnvironmentVariable(kMoveWorker);
    // In an ordinary run of all tests the variable is not set, and the worker must not touch any
    // installation.
    if (appFolder.isEmpty())
        GTEST_SKIP();
    // The worker has no fixture and no temporary folder of its own. It works in the parent's
    // folder, whose databases are already prepared, so only the store is set up here.
    AppEnv::setAppFolder(appFolder);
    SetsContext store;
    store.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    store.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    store.setCheckTableName(QStringLiteral("送信済みリスト"));
    store.setSysCfgFilePath(AppFolder() + QStringLiteral("system\\SysCfg.ini"));
    bool kept = true;
    store.cStoreContext::SelectCustDataNumber(0, kept);
    store.setSelectNumber(QString());
    setStoreContext(&store);
    FeatureWindows::registerAll();
    // The worker has nobody to answer, so every box gets Yes, including the question before the
    // move.
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbYes); });
    fCustDivide::setRunHook([](int i) {
        // The hook is called with -1 once all customers are handled and the commit comes next.
        if (i == -1) {
            std::fputs("COMMITTING\n", stdout);
            // Output to a pipe is held back in a buffer; without the flush the parent would see
            // the word only when the worker ends.
            std::fflush(stdout);
        }
    });
    auto w = std::make_unique<fCustDivide>(0);
    auto* s = w->findChild<VbComboBox*>(QStringLiteral("cobSource"));
    auto* d = w->findChild<VbComboBox*>(QStringLiteral("cobDestinate"));
    s->setListIndex(1);
    w->cobSource_Click();
    // The same shift by one as in the fixture's window(): target 2 is list index 3, and the
    // source's index 1 is the base set.
    d->setListIndex(qEnvironmentVariableIntValue("Q5TAV_DATASETS_MOVE_TARGET") + 1);
    w->cobDestinate_Click();
    w->rbAllSel_Click(true);
    w->pbExecute_Click();
    // The store is a local of this test, so the global pointer to it is cleared before it goes out
    // of scope.
    setStoreContext(nullptr);
}
