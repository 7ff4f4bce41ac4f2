// The customer register's side: the list commands (default list, sort, saved search,
// layout reset), the matching start and the current customer, the similar-customer
// list, the web address, the documents, the service history, the free-item editor and
// the close guard.
#include "RegisterWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QSplitter>
#include <QTimer>

#include "core/config/SettingsFile.h"
#include "media/IDocumentMail.h"
#include "media/fEstDocuments.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/dSortChgEx.h"
#include "core/shellkt/CurrentCustomer.h"
#include "customer/register/fCustHstry.h"
#include "platform/controls/VbTextBox.h"
#include "customer/search/fCustSrch.h"
#include "matching/window/fCustMatch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "property/search/fFindList.h"
#include "settings/fRankMast.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WindowRegistry.h"
#include "matching/window/IMatchingOwner.h"
#include "support/ModalDialogs.h"
#include "support/ForcedFailure.h"
#include "support/TypeText.h"
#include "core/shellkt/StoreTables.h"

namespace {

// Runs act on the modal dialog of type T once it is open.
template <typename T>
void whenOpen(std::function<void(T&)> act) {
    // Register the action before the click that opens the dialog: a modal dialog holds up the
    // click until it is closed. act is captured by value because this function has returned long
    // before the dialog appears.
    TestDialogs::whenModal<T>([act](T* dialog) { act(*dialog); });
}

// Stands in for the real launcher so that nothing is started on the test machine. Each of the
// three routes keeps its own list, which lets a test check both what was opened and that the other
// routes stayed unused. The two open calls report success, so the callers follow their normal
// path.
class LauncherSpy : public Launcher {
public:
    qint64 startProgram(const QString& program, const QStringList&, const QString&) override {
        started << program;
        return 0;
    }
    bool openUrl(const QUrl& url) override {
        urls << url.toString();
        return true;
    }
    bool openDocument(const QString& path) override {
        documents << path;
        return true;
    }
    QStringList started, urls, documents;
};

// The matching window as the register sees it: it keeps its start values and, when
// it closes, shows its owner again and calls it back.
class FakeMatch : public QWidget {
    Q_OBJECT
public:
    fCustMatchRequest request;
    // A QPointer turns null when the register is destroyed first, which is what the check in
    // closeEvent relies on.
    QPointer<QWidget> owner;

protected:
    // The owner is shown before it is called back. It is stored as a plain QWidget, so the cast
    // finds out whether it takes the callback; an owner without IMatchingOwner is just shown
    // again.
    void closeEvent(QCloseEvent* e) override {
        if (owner) {
            owner->show();
            if (auto* o = dynamic_cast<IMatchingOwner*>(owner.data()))
                o->RcpHtyLstSet();
        }
        QWidget::closeEvent(e);
    }
};

// Shared setup for the tests below: a launcher spy, a replaceable matching window and helpers that
// read the register's controls and per-user files. The hooks, the window factory and the launcher
// instance are process-wide, so whatever a test sets there has to be undone in TearDown.
class CustSide : public RegisterWindowFixture {
protected:
    void SetUp() override {
        RegisterWindowFixture::SetUp();
        Launcher::setInstance(&launcher);
    }
    // The show hooks and the fake window's factory capture objects of the finished test, so they
    // are replaced before those objects go. The spy is taken out while the launcher member still
    // exists, and the base fixture is torn down last, in the reverse order of SetUp.
    void TearDown() override {
        fFindList::setShowHook({});
        fCustHstry::setShowHook({});
        fCustMatch::registerWindow();
        // A closed FakeMatch is merely hidden, as it does not delete itself on close. Left alive,
        // it would show up in the next test's topLevel search and spoil its window count. Deleting
        // through a QPointer that is already null does nothing.
        for (const QPointer<FakeMatch>& m : TestWindows::topLevel<FakeMatch>())
            delete m.data();
        Launcher::setInstance(nullptr);
        RegisterWindowFixture::TearDown();
    }
    // Read when the factory runs, not when it is registered, so a test may set it before or after
    // useFakeMatch.
    bool matchFails = false;
    // The stand-in takes the matching window's place (after the menu registered its own).
    void useFakeMatch() {
        // Call this after the register has been opened from the menu, or the menu's own
        // registration replaces the fake one. The window that asked for matching arrives as
        // from.menu and becomes the owner that closeEvent shows again.
        WindowRegistry::registerFactory<fCustMatchRequest>(
            [this](const FeatureRequest& from, const fCustMatchRequest& r) -> QWidget* {
                if (matchFails)
                    throw VbError(91, u"開けません"_qs);
                auto* w = new FakeMatch;
                w->request = r;
                w->owner = from.menu;
                w->show();
                return w;
            });
    }
    // The seven values are bound in the order of the column list; both dates are fixed. The old
    // 編集日 of 2016 makes it visible when an action under test stamps the row with a new edit time.
    void addCustomer(int no, int kind, const QString& name, const QString& furigana, const QString& tel = {},
                     const QString& mobile = {}, const QString& mail = {}) {
        db.execute(QStringLiteral("INSERT INTO ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                       QStringLiteral(" (顧客番号,顧客種別,氏名,氏名フリガナ,TEL,携帯電話,Email,登録日,編集日) "
                                      "VALUES (?,?,?,?,?,?,?,'16/06/01','2016/06/01 09:00:00')"),
                   {no, kind, name, furigana, tel, mobile, mail});
    }
    // Reads one column from top to bottom, looked up by its key so that moved columns do not
    // matter. Row 0 holds the headings and is skipped: a grid with Rows() of 1 gives an empty
    // list.
    static QStringList column(FlexGrid* grid, const QString& key) {
        QStringList out;
        const int c = grid->ColIndex(key);
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, c);
        return out;
    }
    // QAbstractButton::click does nothing on a disabled button, so a test that goes through here
    // also depends on the button being enabled.
    static void click(fCustMast* w, const QString& name) { w->ctl<QPushButton>(name)->click(); }
    // The sort dialog opened by pbSort, closed at once (optionally descending).
    static void sortClosing(fCustMast* w, bool descending) {
        // The handler is set up before pbSort is clicked, because that click does not return until
        // the dialog has closed. By then the register has sorted its list again, and callers can
        // read the grid straight away.
        whenOpen<dSortChgEx>([descending](dSortChgEx& d) {
            d.findChild<QRadioButton*>(descending ? u"optSort(1)"_qs : u"optSort(0)"_qs)->setChecked(true);
            d.findChild<QPushButton*>(u"pbClose"_qs)->click();
        });
        click(w, u"pbSort"_qs);
    }
    // Both paths pass through AppEnv::nativePath so that QFile can open them on the platform the
    // test runs on. The search conditions file has the user's name in its file name, so it belongs
    // to one user.
    QString userLayout() const { return AppEnv::nativePath(mVSFlex::ColumnLayoutFile(u"C"_qs)); }
    QString searchItems() const {
        return AppEnv::nativePath(SettingsPaths::systemFile(WindowsUserName() + u"CustSrchItems.ini"_qs));
    }

    // Has to stay a fixture member: Launcher holds a plain pointer to it from SetUp to TearDown,
    // longer than the body of a test.
    LauncherSpy launcher;
};

// ---------------------------------------------------------------- list commands

TEST_F(CustSide, DefaultListShowsKindZeroByFuriganaAndForgetsTheSearch) {
    // Customer 2 has kind 1 and must drop out. Customers 3 and 4 share the reading イトウ, so their
    // number decides between them, and イトウ comes before サトウ. That gives 3, 4, 1 and a count of
    // three.
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 1, u"阿部"_qs, u"アベ"_qs);
    addCustomer(3, 0, u"伊藤"_qs, u"イトウ"_qs);
    addCustomer(4, 0, u"伊藤"_qs, u"イトウ"_qs);
    fCustMast* w = openFromMenu();
    // The query starts with a different order and direction, so the checks below prove that the
    // reset puts its own defaults back and does not merely leave them alone.
    CustListQuery = {u"SELECT * FROM 顧客マスタ"_qs, u"DESC"_qs, u"顧客番号"_qs};
    QFile items(searchItems());
    // An empty file is enough here, since the reset is judged by the file being gone afterwards
    // and not by its content.
    ASSERT_TRUE(items.open(QIODevice::WriteOnly));
    items.close();

    click(w, u"pbReset"_qs);
    EXPECT_EQ(column(w->custList(), u"顧客番号"_qs), (QStringList{u"3"_qs, u"4"_qs, u"1"_qs}));
    EXPECT_EQ(w->ctl<QLabel>(u"TxSrchCnt"_qs)->text(), u"3人"_qs);
    EXPECT_EQ(CustListQuery.SortItem, u"氏名フリガナ,顧客番号"_qs);
    EXPECT_EQ(CustListQuery.SortMode, u"ASC"_qs);
    EXPECT_FALSE(QFile::exists(searchItems()));
    // a missing conditions file is no error
    click(w, u"pbReset"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(CustSide, SortWritesItsSettingsAndAMovedColumnIsSavedOnce) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 0, u"阿部"_qs, u"アベ"_qs);
    fCustMast* w = openFromMenu();
    int position = 3;
    // The signal alone is sent; no column really moves. It just marks the layout as changed, and
    // the file is not written until the list is next loaded, which the following check confirms.
    emit w->custList()->AfterMoveColumn(2, position);
    ASSERT_FALSE(QFile::exists(userLayout()));

    sortClosing(w, true);
    // Read after the sort dialog has closed, so these values come from the settings file itself
    // and not from CustListQuery in memory.
    const SettingsFile cfg(SettingsPaths::sysCfgFile(QString()));
    EXPECT_EQ(cfg.readText(u"Option"_qs, u"CustSortItem"_qs, QString()), u"氏名フリガナ,顧客番号"_qs);
    EXPECT_EQ(cfg.readText(u"Option"_qs, u"CustSortMode"_qs, QString()), u"DESC"_qs);
    // Descending by reading puts サトウ before アベ, so customer 1 leads. The ascending sort further
    // down turns this round.
    EXPECT_EQ(column(w->custList(), u"顧客番号"_qs), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_TRUE(QFile::exists(userLayout()));
    // The window's Tag is the mark for a layout that still has to be saved; the reload that wrote
    // the file has emptied it. The layout reset test below shows the same mark set to 1.
    EXPECT_TRUE(w->property("Tag").toString().isEmpty());

    // the mark is cleared: the next reload writes nothing
    ASSERT_TRUE(QFile::remove(userLayout()));
    // The file was removed just before, so if this second sort saved the layout again the file
    // would reappear.
    sortClosing(w, false);
    EXPECT_FALSE(QFile::exists(userLayout()));
    EXPECT_EQ(column(w->custList(), u"顧客番号"_qs), (QStringList{u"2"_qs, u"1"_qs}));
}

TEST_F(CustSide, LayoutResetWritesNothingUntilTheNextReload) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    fCustMast* w = openFromMenu();
    // One answer is queued, and the first prompt uses it up. The second click further down finds
    // the queue empty and goes ahead on the fixture's default reply.
    answers = {MsgBox::vbCancel};
    click(w, u"pbInitialize"_qs);
    EXPECT_TRUE(w->property("Tag").toString().isEmpty());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].title, u"初期化確認"_qs);
    EXPECT_EQ(requests[0].prompt, u"列幅、項目位置を全て初期状態に戻します。\r\n処理を実行しますか？"_qs);

    click(w, u"pbInitialize"_qs);
    // The confirmed reset leaves a mark on the window but writes no file. The click on pbReset
    // below reloads the list, and that reload saves the layout.
    EXPECT_EQ(w->property("Tag").toString(), u"1"_qs);
    EXPECT_FALSE(QFile::exists(userLayout()));
    click(w, u"pbReset"_qs);
    EXPECT_TRUE(QFile::exists(userLayout()));
}

TEST_F(CustSide, SavedSearchRunsTheChosenQueryAndACancelChangesNothing) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 2, u"阿部"_qs, u"アベ"_qs);
    // The row number ties the two halves of a saved search together: the SQL sits in row 4 of the
    // table, and its conditions sit in system/find/4.ini, created below.
    db.execute(u"INSERT INTO 検索条件マスタ (番号,検索SQL,物件モード,タイトル) VALUES (4,?,0,'客止め')"_qs,
               {u"SELECT * FROM 顧客マスタ WHERE 顧客種別=2"_qs});
    QDir().mkpath(folder.path(u"system/find"_qs));
    QFile saved(folder.path(u"system/find/4.ini"_qs));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("[Items]\r\nkind=2\r\n");
    saved.close();
    fCustMast* w = openFromMenu();
    const ListQuery before = CustListQuery;
    // The dash is a marker. Reloading the list would overwrite the label with a count, so finding
    // the dash still there after the cancelled choice proves that no reload took place.
    w->ctl<QLabel>(u"TxSrchCnt"_qs)->setText(u"-"_qs);

    // This hook looks but chooses nothing, which counts as a cancel. Two rows are the heading and
    // the one saved search.
    fFindList::setShowHook([](fFindList& list) { EXPECT_EQ(list.grid()->Rows(), 2); });
    click(w, u"pbOpen"_qs);
    EXPECT_EQ(CustListQuery.Sql, before.Sql);
    EXPECT_EQ(w->ctl<QLabel>(u"TxSrchCnt"_qs)->text(), u"-"_qs);

    // Row 1 is the first saved search below the heading. Choosing it replaces the current SQL,
    // reloads the list and leaves the conditions in the user's file.
    fFindList::setShowHook([](fFindList& list) { EXPECT_TRUE(list.ChooseRow(1)); });
    click(w, u"pbOpen"_qs);
    EXPECT_EQ(CustListQuery.Sql, u"SELECT * FROM 顧客マスタ WHERE 顧客種別=2"_qs);
    EXPECT_EQ(column(w->custList(), u"顧客番号"_qs), QStringList{u"2"_qs});
    EXPECT_EQ(w->ctl<QLabel>(u"TxSrchCnt"_qs)->text(), u"1人"_qs);
    QFile items(searchItems());
    ASSERT_TRUE(items.open(QIODevice::ReadOnly));
    // The saved conditions must arrive byte for byte, line ends included, in the file that belongs
    // to this user.
    EXPECT_EQ(items.readAll(), QByteArray("[Items]\r\nkind=2\r\n"));
}

TEST_F(CustSide, TheSearchDialogListsWhatItFoundWhenItCloses) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 2, u"阿部*"_qs, u"アベ"_qs);
    // This name also begins with 阿部, but the customer has kind 0. Leaving it out of the result
    // therefore depends on the kind boxes and not on the name.
    addCustomer(3, 0, u"阿部一"_qs, u"アベ"_qs);
    fCustMast* w = openFromMenu();
    click(w, u"pbFind"_qs);
    // The search window is not modal, so the click has already returned and the window is looked
    // up among the top-level ones. The register is hidden for as long as it is open.
    const QList<QPointer<fCustSrch>> dialogs = TestWindows::topLevel<fCustSrch>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_FALSE(w->isVisible());
    // 客止め by name: the search window's close hands its list to the register.
    dialogs[0]->findChild<VbCheckBox*>(u"chkType(1)"_qs)->setValue(0);
    dialogs[0]->findChild<VbCheckBox*>(u"chkType(4)"_qs)->setValue(1);
    dialogs[0]->findChild<VbComboBox*>(u"cobKanzi"_qs)->setListIndex(1);
    dialogs[0]->findChild<VbTextBox*>(u"TxSimei1"_qs)->setText(u"阿部"_qs);
    dialogs[0]->findChild<QPushButton*>(u"pbKensaku"_qs)->click();
    dialogs[0]->findChild<QPushButton*>(u"pbClose"_qs)->click();
    // Qt holds back deletions requested with deleteLater until control is back in the event loop.
    // They are delivered by hand here so that the closed search window is gone before the register
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(column(w->custList(), u"顧客番号"_qs), QStringList{u"2"_qs});
    EXPECT_EQ(w->ctl<QLabel>(u"TxSrchCnt"_qs)->text(), u"1人"_qs);
}

TEST_F(CustSide, ASortSettingWithForeignTextSortsByItsColumnsOnly) {
    addCustomer(1, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(2, 0, u"阿部"_qs, u"アベ"_qs);
    fCustMast* w = openFromMenu();
    // One valid column is followed by text that names no column. ReloadCustList has to keep the
    // first part, drop the rest before it builds the ORDER BY, and write the reduced value back to
    // CustListQuery, as the checks below read it from there.
    CustListQuery.SortItem = u"氏名フリガナ,x;DROP TABLE 顧客希望管理"_qs;
    // The return value is the number of customers listed. アベ sorts before サトウ, so the order is 2,
    // 1.
    EXPECT_EQ(w->ReloadCustList(1), 2);
    EXPECT_EQ(column(w->custList(), u"顧客番号"_qs), (QStringList{u"2"_qs, u"1"_qs}));
    EXPECT_FALSE(CustListQuery.SortItem.contains(u"DROP"_qs));
    EXPECT_TRUE(CustListQuery.SortItem.startsWith(u"氏名フリガナ"_qs));
    EXPECT_TRUE(db.tableExists(u"顧客希望管理"_qs));
}

// ---------------------------------------------------------------- matching

// The wish choice toggle takes the focus from the input to the window's hidden box and
// shows or hides the choice panel.
TEST_F(CustSide, TheWishChoiceToggleMovesTheFocusToTheHiddenBox) {
    fCustMast* w = openFromMenu();
    // focusWidget() is null while the application has no active window, so the focus checks depend
    // on the window having really become active.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* name = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    name->setFocus();
    QWidget* panel = w->ctl<QWidget>(u"SSFrChoiceHope"_qs);
    const bool shown = panel->isVisible();
    // Starting with the opposite of the present state and then going back tests both directions,
    // whatever state the panel opens in.
    for (const bool visible : {!shown, shown}) {
        // A simulated mouse press can move the focus the way a user's click does, whereas click()
        // triggers the button without any press. The focus is the point of this test, so the
        // shorter helper will not do.
        QTest::mouseClick(w->ctl<QPushButton>(u"SSpbHope"_qs), Qt::LeftButton);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), u"dmy"_qs);
        EXPECT_EQ(panel->isVisible(), visible);
        name->setFocus();
    }
}

TEST_F(CustSide, MatchingNeedsAStoredCustomer) {
    fCustMast* w = openFromMenu();
    // Typing a number loads nothing: the box's text changes but its tag, which names the loaded
    // customer, does not. Matching goes by the loaded customer and must refuse.
    w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->setText(u"12"_qs);
    useFakeMatch();
    click(w, u"pbMatch"_qs);
    EXPECT_EQ(boxes, QStringList{u"顧客番号が未設定です！！|顧客情報マッチング"_qs});
    EXPECT_TRUE(TestWindows::topLevel<FakeMatch>().isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(CustSide, MatchingHandsTheShownWishesAndHidesTheRegisterUntilItCloses) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs, u"03-1111"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"7"_qs);
    w->ctl<VbTextBox>(u"txtEmail(0)"_qs)->setText(u"  sato@example.jp  "_qs);
    w->ctl<VbCheckBox>(u"chkEmailCheck(0)"_qs)->setValue(1);
    w->ctl<VbTextBox>(u"txtPhEmail(1)"_qs)->setText(u"sato@\r\nphone.jp\n"_qs);
    w->ctl<VbTextBox>(u"TxOffice"_qs)->setText(u"佐藤商事"_qs);
    // The wish inputs belong to the tab in front, so the price typed next must land in
    // HopeMatch[1]. It is entered in units of ten thousand: 6 becomes 60000.
    w->hopeTabs()->setCurrentIndex(1);
    w->ctl<VbTextBox>(u"txtKakaku1"_qs)->setText(u"6"_qs);
    // One box is cleared so that the loop below can tell the positions apart: Matching[4] must be
    // 0 and the other nine must be 1.
    w->ctl<VbCheckBox>(u"CheckHope(4)"_qs)->setValue(0);

    useFakeMatch();
    click(w, u"pbMatch"_qs);
    const QList<QPointer<FakeMatch>> windows = TestWindows::topLevel<FakeMatch>();
    ASSERT_EQ(windows.size(), 1);
    FakeMatch* m = windows[0];
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m->request.Matching[std::size_t(i)], i == 4 ? 0 : 1) << i;
    // Compares addresses, not contents. The matching window gets the register's own wishes and no
    // copy, so both sides see the same values, and the register is hidden rather than destroyed
    // while the matching window is open.
    EXPECT_EQ(m->request.Wishes.get(), &w->HopeMatch);
    EXPECT_EQ(m->request.CustListLoad, 0);
    EXPECT_EQ(m->request.CustTel, u"03-1111"_qs);
    EXPECT_EQ(m->request.CustOffice, u"佐藤商事"_qs);
    EXPECT_EQ(m->request.Customer.CustNo, 7);
    EXPECT_EQ(m->request.Customer.CustName, u"佐藤"_qs);
    EXPECT_EQ(w->HopeMatch[1].dblPay1, 60000.0);
    // Pressing the button converts the wishes in memory alone; the table of stored wishes must
    // still be empty.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 顧客希望管理"_qs), QStringList{u"0"_qs});
    // The customer travels by two ways, in the request and in the global CurrentCustomer. Both
    // have to be filled, so the global is checked as well.
    EXPECT_EQ(CurrentCustomer.CustNo, 7);
    EXPECT_EQ(CurrentCustomer.CustName, u"佐藤"_qs);
    EXPECT_EQ(CurrentCustomer.Email[0], u"sato@example.jp"_qs);
    EXPECT_EQ(CurrentCustomer.EmailCheck[0], 1);
    EXPECT_EQ(CurrentCustomer.PhEmail[1], u"sato@phone.jp"_qs);
    EXPECT_EQ(CurrentCustomer.CustOffice, u"佐藤商事"_qs);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(m->isVisible());

    // closing calls the register back: the history is read again and it shows
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴='2026/06/14 10:00 マッチング' WHERE 顧客番号=7"_qs);
    m->close();
    EXPECT_TRUE(w->isVisible());
    // The history was changed in the database behind the register's back, so one entry here can
    // come only from reading it again. The stored text has no closing line break and therefore
    // yields no empty second entry.
    EXPECT_EQ(w->ctl<VbComboBox>(u"CobHistory"_qs)->count(), 1);
}

TEST_F(CustSide, OnTheServiceTabNothingIsConverted) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs);
    fCustMast* w = openOn(u"7"_qs);
    // Tab 10 has no wish inputs to convert. Had the 9 been taken over, it would show as 90000; the
    // wish keeps its initial -1 instead, and matching opens all the same.
    w->hopeTabs()->setCurrentIndex(10);
    w->ctl<VbTextBox>(u"txtKakaku1"_qs)->setText(u"9"_qs);
    useFakeMatch();
    click(w, u"pbMatch"_qs);
    EXPECT_EQ(w->HopeMatch[0].dblPay1, -1.0);
    ASSERT_EQ(TestWindows::topLevel<FakeMatch>().size(), 1);
}

TEST_F(CustSide, AMatchingWindowThatFailsToOpenBringsTheRegisterBack) {
    matchFails = true;
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs);
    fCustMast* w = openOn(u"7"_qs);
    useFakeMatch();
    click(w, u"pbMatch"_qs);
    // The error number and the description follow each other without a separator, and the window
    // title comes after the bar. The register was to be hidden for matching, so it must be visible
    // again after the failure.
    EXPECT_EQ(boxes, QStringList{u"ErrNumer：91ErrDescription：開けません|マッチング処理準備エラー"_qs});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(TestWindows::topLevel<FakeMatch>().isEmpty());
}

// ---------------------------------------------------------------- similar customers

TEST_F(CustSide, SimilarCustomersAppearOnlyForANewEntryInEditOrCopyMode) {
    // The telephone numbers are chosen for the search with 03#1. Customer 1 starts with exactly
    // that, customer 2 would fit if # stood for a digit, and customer 3 contains it but not at the
    // start.
    addCustomer(1, 1, u"山田太郎"_qs, u"ヤマダ"_qs, u"03#1234"_qs, QString(), u"taro@example.jp"_qs);
    addCustomer(2, 0, u"山本"_qs, u"ヤマモト"_qs, u"0311234"_qs);
    addCustomer(3, 0, u"川口"_qs, u"カワグチ"_qs, u"0303#1"_qs);
    fCustMast* w = openFromMenu();
    auto* list = w->ctl<FlexGrid>(u"VsCustList"_qs);
    auto* name = w->ctl<VbTextBox>(u"TxKyaku"_qs);

    name->setText(u"山"_qs);  // new mode
    EXPECT_FALSE(list->isVisible());

    answers = {MsgBox::vbYes};  // the typed name is dropped
    w->ctl<QToolButton>(u"ssRibon(1)"_qs)->click();
    // Asserted first because the list depends on this mode. Without it the checks below would fail
    // for a reason that has nothing to do with the search.
    ASSERT_TRUE(w->SimilarListActive());
    name->setText(u"山"_qs);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(column(list, u"顧客番号"_qs), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(list->TextMatrix(1, list->ColIndex(u"顧客種別"_qs)), u"成約済"_qs);
    EXPECT_EQ(list->property("Tag").toString(), u"1"_qs);

    // Just customer 1 may remain. This shows that # is taken literally and that the match begins
    // at the start of the number.
    w->ctl<VbTextBox>(u"TxHandy"_qs)->setText(u"03#1"_qs);
    EXPECT_EQ(column(list, u"顧客番号"_qs), QStringList{u"1"_qs});
    // a window narrower than 17100 twips, frame included, moves the list left by the rest
    {
        auto* handy = w->ctl<VbTextBox>(u"TxHandy"_qs);
        // The width is the larger of the window's minimum and 900 pixels. At 15 twips to the pixel
        // the limit of 17100 would be 1140 pixels, so a frame 900 pixels wide would move the list
        // 240 pixels to the left.
        w->resize(std::max(w->minimumWidth(), 900), w->height());
        QApplication::processEvents();
        // The list is placed anew when the text changes, and setting the same text again would not
        // count as a change. Hence 03# here and 03#1 again at the end of the block.
        handy->setText(u"03#"_qs);
        const int outer = w->frameGeometry().width() * TwipsPerPixel;
        ASSERT_LT(outer, 17100);
        ASSERT_GT(w->frameGeometry().width(), w->width()) << "the window has its frame";
        const int left = handy->mapTo(w, QPoint(0, 0)).x() + 5 - (17100 - outer) / TwipsPerPixel;
        // The shift can exceed the room to the left of the box, so the position is cut off at 0 to
        // keep the list inside the window.
        EXPECT_EQ(list->x(), std::max(0, left));
        handy->setText(u"03#1"_qs);
    }
    // The asterisk is an ordinary character as well. As a wildcard it would find customers 1 to 3;
    // taken literally it finds none.
    w->ctl<VbTextBox>(u"TxHandy"_qs)->setText(u"03*"_qs);
    EXPECT_TRUE(column(list, u"顧客番号"_qs).isEmpty());

    // a loaded customer: the name box lists nothing, the e-mail search box still does
    list->hide();
    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    no->setText(u"2"_qs);
    // Return in the number box is what loads the customer. The tag checked next confirms that
    // customer 2 is loaded before the name box is tried again.
    QTest::keyClick(no, Qt::Key_Return);
    ASSERT_EQ(no->tag(), u"2"_qs);
    name->setText(u"山田"_qs);
    EXPECT_FALSE(list->isVisible());
    w->ctl<VbTextBox>(u"txtEmailSrch"_qs)->setText(u"taro"_qs);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(column(list, u"Email"_qs), QStringList{u"taro@example.jp"_qs});

    // choosing a row loads that customer
    list->setRow(1);
    w->VsCustList_Choose();
    EXPECT_EQ(no->tag(), u"1"_qs);
}

TEST_F(CustSide, ForbiddenCharactersGoOnlyFromTheFieldsThatStripThem) {
    fCustMast* w = openFromMenu();
    // One row for each input: its name, the text put in, and the text it must show afterwards.
    // Where the last two are equal, the box has to leave |, ' and [ alone.
    struct Case {
        const char16_t* box;
        const char16_t* pasted;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"txFax", u"03|'[1", u"03|'[1"},         {u"TxOffice", u"a|b'c", u"a|b'c"},
        {u"txtPostCust", u"1|2'3[", u"123"},      {u"txtSBukken", u"4|5", u"45"},
        {u"txtFurigana", u"ア|イ", u"ア|イ"},     {u"txTel", u"03'1", u"03'1"},
        {u"cmbTanto", u"佐|藤", u"佐|藤"},        {u"cmbRank", u"A'", u"A'"},
        {u"cmbNyuuM", u"1|", u"1|"},              {u"cmbSelect", u"区|分", u"区分"},
        {u"cmbWalkDisctance", u"1|0", u"1|0"},
    };
    // ctl gives null when the named control is not of the type asked for, so trying the combo box
    // first tells the two kinds of input apart.
    const auto shown = [w](const QString& name) {
        if (auto* c = w->ctl<VbComboBox>(name))
            return c->text();
        return w->ctl<VbTextBox>(name)->text();
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.box);
        SCOPED_TRACE(name.toStdString());
        if (auto* combo = w->ctl<VbComboBox>(name))
            combo->setEditText(QString::fromUtf16(c.pasted));
        else
            w->ctl<VbTextBox>(name)->setText(QString::fromUtf16(c.pasted));
        EXPECT_EQ(shown(name), QString::fromUtf16(c.shown));
    }
    // In the search form the reading and the telephone number are stripped.
    answers = {MsgBox::vbYes};
    // The texts entered above count as unsaved input, so changing the mode asks first; the queued
    // Yes lets it go on. In this mode the same two boxes that kept | and ' before must now remove
    // them.
    w->ctl<QToolButton>(u"ssRibon(1)"_qs)->click();
    ASSERT_TRUE(w->SimilarListActive());
    w->ctl<VbTextBox>(u"txtFurigana"_qs)->setText(u"カ|ワ"_qs);
    EXPECT_EQ(shown(u"txtFurigana"_qs), u"カワ"_qs);
    w->ctl<VbTextBox>(u"txTel"_qs)->setText(u"03'9"_qs);
    EXPECT_EQ(shown(u"txTel"_qs), u"039"_qs);
}

// ---------------------------------------------------------------- contact inputs

TEST_F(CustSide, TheWebButtonOpensOnlyWebAddresses) {
    fCustMast* w = openFromMenu();
    auto* url = w->ctl<VbTextBox>(u"txtURL"_qs);
    const struct {
        const char16_t* typed;
        // A null here means that nothing may be opened for the typed text.
        const char16_t* opened;
    } cases[] = {{u" www.example.jp ", u"http://www.example.jp"},
                 {u"https://x.jp/a", u"https://x.jp/a"},
                 {u"file:///etc/passwd", nullptr},
                 {u"/usr/bin/x", nullptr},
                 {u"C:\\x.exe", nullptr},
                 {u"javascript:x", nullptr},
                 {u"   ", nullptr}};
    for (const auto& c : cases) {
        launcher.urls.clear();
        url->setText(QString::fromUtf16(c.typed));
        click(w, u"pbWeb"_qs);
        EXPECT_EQ(launcher.urls, c.opened ? QStringList{QString::fromUtf16(c.opened)} : QStringList())
            << QString::fromUtf16(c.typed).toStdString();
    }
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(launcher.documents.isEmpty());
}

TEST_F(CustSide, TheWebAddressTakesAtMost128TypedCharacters) {
    fCustMast* w = openFromMenu();
    auto* url = w->ctl<VbTextBox>(u"txtURL"_qs);
    // The box starts one character short of the limit. Of the three keys typed, b fills position
    // 128 while c and d are refused.
    url->setText(QString(127, u'a'));
    url->setFocus();
    // Puts the cursor at the end without selecting anything, so that the typed keys are appended
    // and replace nothing.
    url->end(false);
    QTest::keyClicks(url, u"bcd"_qs);
    EXPECT_EQ(url->text(), QString(127, u'a') + u'b');
    // A full box must still accept editing: deleting one character takes it from 128 back to 127.
    QTest::keyClick(url, Qt::Key_Backspace);
    EXPECT_EQ(url->text().size(), 127);
}

TEST_F(CustSide, TheVisibleSendFlagsFollowTheChosenAddress) {
    fCustMast* w = openFromMenu();
    auto* mail = w->ctl<VbComboBox>(u"cmbEmail"_qs);
    // The position in the address list selects the flag. With entry 2 chosen, the visible box sets
    // chkEmailCheck(2), and the flag of entry 0 must stay untouched.
    mail->setListIndex(2);
    w->ctl<VbCheckBox>(u"chkEmail"_qs)->click();
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkEmailCheck(2)"_qs)->value(), 1);
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkEmailCheck(0)"_qs)->value(), 0);
    w->ctl<VbComboBox>(u"cmbPhEmail"_qs)->setListIndex(1);
    w->ctl<VbCheckBox>(u"ChkKeitai"_qs)->click();
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkPhEmailCheck(1)"_qs)->value(), 1);
}

TEST_F(CustSide, TheDocumentButtonCountsFilesOfTheCustomersFolder) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(8, 0, u"阿部"_qs, u"アベ"_qs);
    const QString base = folder.path(u"CustFileManager/7"_qs);
    QDir().mkpath(base + u"/sub"_qs);
    // Two files lie in the customer's folder and three in sub. The expected 5 shows that
    // subfolders are searched and that the folder sub is not itself counted, which would give 6.
    for (const QString& f : {u"/a.pdf"_qs, u"/b.jpg"_qs, u"/sub/c"_qs, u"/sub/d"_qs, u"/sub/e"_qs}) {
        QFile file(base + f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    fCustMast* w = openOn(u"7"_qs);
    QWidget* documents = w->ctl(u"pbDocument"_qs);
    EXPECT_EQ(documents->toolTip(), u"5個のファイルが保存されています"_qs);
    EXPECT_EQ(documents->property("BackColor").toString(), u"#FFFF00"_qs);
    // The document window opens modally on the customer's folder.
    QString shown;
    // The timer is queued before the dialog opens and fires inside the dialog's own event loop,
    // where it notes the folder and closes the dialog. If no document window has opened, it does
    // nothing and shown stays empty.
    auto answerDocuments = [&shown] {
        QTimer::singleShot(0, [&shown] {
            if (auto* d = qobject_cast<fEstDocuments*>(QApplication::activeModalWidget())) {
                shown = d->RecordFolder();
                d->close();
            }
        });
    };
    answerDocuments();
    w->pbDocument_Click();
    // Canonical paths are compared so that different spellings of the same folder, such as
    // symbolic links or extra separators, count as equal.
    EXPECT_EQ(QDir(shown).canonicalPath(), QDir(base).canonicalPath());
    EXPECT_EQ(CurrentCustomer.CustNo, 7);

    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    w->KnoRecSrch(u"8"_qs, QString());
    ASSERT_EQ(no->tag(), u"8"_qs);
    EXPECT_EQ(documents->toolTip(), u"ファイルが保存されていません"_qs);
    EXPECT_TRUE(documents->property("BackColor").toString().isEmpty());

    shown.clear();
    // The number box now holds text that is no customer number, though customer 8 is still loaded.
    // The folder is derived from the text, so it must come out empty, and the document window must
    // not open.
    no->setText(u"../.."_qs);
    EXPECT_EQ(w->CountCustDocuments(), 0);
    EXPECT_TRUE(w->CustDocumentFolder().isEmpty());
    answerDocuments();
    w->pbDocument_Click();
    // With no dialog there is no event loop to run the queued timer. Waiting briefly lets it fire
    // now, while the local string it refers to still exists.
    QTest::qWait(10);
    EXPECT_TRUE(shown.isEmpty());
}

// The mail hand-over of the document window: every mail is taken as sent, and the
// customer's rules on 最終メール送信日 make one schedule on the day of the mail.
class SentDocuments : public IDocumentMail {
public:
    // Remembers the instance in use before replacing it; the destructor puts that one back. The
    // previous handler is therefore active again as soon as the test's local object goes out of
    // scope.
    explicit SentDocuments(ldb::Database& db) : m_db(db), m_before(IDocumentMail::instance()) {
        IDocumentMail::setInstance(this);
    }
    ~SentDocuments() override { IDocumentMail::setInstance(m_before); }
    bool chooseTemplate(QWidget*, bool, QString&, QString&) override { return false; }
    bool send(QWidget*, const Mail&) override { return true; }
    void applyMailRules(QWidget*, qint32 custNo, const QString&) override {
        // Writes a real row, so the register can show the schedule only by reading the table again
        // after the document window has closed.
        m_db.execute(QStringLiteral("INSERT INTO ") + StoreTables::name(QStringLiteral("スケジュールマスタ")) +
                         QStringLiteral(" (顧客番号,スケジュールNo,スケジュール名,予定日,指定時間) "
                                        "VALUES (?,31,'資料送付後の連絡','2026/06/14','')"),
                     {custNo});
    }
    bool startupPassword(QWidget*) override { return true; }
    bool makeDocumentFolder(QWidget*, const QString&, const QString&, int) override { return false; }

private:
    ldb::Database& m_db;
    IDocumentMail* m_before;
};

TEST_F(CustSide, MailedDocumentsRefreshTheHistoryAndTheSchedules) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs, QString(), QString(), u"sato@example.jp"_qs);
    db.execute(u"UPDATE 顧客マスタ SET Email送信=-1, 接客履歴=? WHERE 顧客番号=7"_qs, {u"来店\r\n"_qs});
    const QString base = folder.path(u"CustFileManager/7"_qs);
    QDir().mkpath(base);
    QFile file(base + u"/見積.pdf"_qs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    fCustMast* w = openOn(u"7"_qs);
    SentDocuments mail(db);  // after the menu installed the program's own
    auto* history = w->ctl<VbComboBox>(u"CobHistory"_qs);
    ASSERT_EQ(history->count(), 2);  // 来店 and the empty piece after its CRLF
    auto* list = w->ctl<FlexGrid>(u"VsSch2"_qs);
    ASSERT_EQ(list->Rows(), 1);

    bool mailed = false;
    // Marks the first document and presses the mail button. Mailed() is read before the window
    // closes, since the result is needed after the dialog is done with.
    whenOpen<fEstDocuments>([&mailed](fEstDocuments& d) {
        d.FlipMarks(1, 1);
        d.toolClick(u"ID_Mail"_qs);
        mailed = d.Mailed();
        d.close();
    });
    click(w, u"pbDocument"_qs);
    ASSERT_TRUE(mailed);
    // The mail adds one line on top of the two pieces already there. The new line is first in the
    // list, is selected, and shows its year with two digits.
    ASSERT_EQ(history->count(), 3);
    EXPECT_EQ(history->itemText(0), u"26/06/14 10:00 メール送信"_qs);
    EXPECT_EQ(history->currentIndex(), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    ASSERT_EQ(list->Rows(), 2) << "the schedule the rules made is listed";
    // Days are counted from 0, so the 14th is at index 13. The entry holds the number of the
    // schedule that applyMailRules inserted.
    EXPECT_EQ(w->strDaySchedul.value(13), u"31"_qs) << "and drawn on its day";
}

// The register's schedule list follows the shared layout: the newest planned date on
// top, whatever the names, and the current column on 予定日.
TEST_F(CustSide, TheScheduleListIsSortedByThePlannedDateNewestFirst) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs, QString(), QString(), QString());
    const QString table = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    // A has the later date but the smaller number and the earlier name. A descending sort by
    // number or by name would put B on top, so the order checked below can come only from the
    // date.
    db.execute(u"INSERT INTO "_qs + table + u" (顧客番号, スケジュールNo, スケジュール名, 予定日, 指定時間) VALUES (7, 1, 'A', '2026/07/20', '')"_qs);
    db.execute(u"INSERT INTO "_qs + table + u" (顧客番号, スケジュールNo, スケジュール名, 予定日, 指定時間) VALUES (7, 2, 'B', '2026/07/10', '')"_qs);
    fCustMast* w = openOn(u"7"_qs);
    auto* list = w->ctl<FlexGrid>(u"VsSch2"_qs);
    ASSERT_EQ(list->Rows(), 3);
    const int name = list->ColIndex(u"スケジュール名"_qs);
    EXPECT_EQ(list->TextMatrix(1, name), u"A"_qs);
    EXPECT_EQ(list->TextMatrix(2, name), u"B"_qs);
    EXPECT_EQ(list->ColIndex(u"予定日"_qs), 2);
    EXPECT_EQ(list->Col(), 2);
    // The schedule number is hidden from the user but stays in the grid as a column, so it can
    // still be looked up by its key.
    EXPECT_TRUE(list->ColHidden(list->ColIndex(u"スケジュールNo"_qs)));
}

TEST_F(CustSide, TheContractedPropertyNameGoesToTheClipboard) {
    fCustMast* w = openFromMenu();
    w->ctl<QLabel>(u"lblCustInfo(85)"_qs)->setText(u"メゾン青葉"_qs);
    auto* copy = w->ctl<QAbstractButton>(u"pbEstNameCopy"_qs);
    EXPECT_EQ(copy->text().trimmed(), u"物件名をコピー"_qs);
    w->pbEstNameCopy_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"メゾン青葉"_qs);
}

TEST_F(CustSide, ThePostalLookUpFillsTheOwnAddressAndItsSelector) {
    db.execute(u"INSERT INTO 郵便番号_顧客 (郵便番号, 住所) VALUES ('9990001', '顧客県顧客市')"_qs);
    fCustMast* w = openFromMenu();
    // Part of a postal code is enough: 999 finds 9990001. After the choice the box must hold the
    // full code.
    w->ctl<VbTextBox>(u"txtPostCust"_qs)->setText(u"999"_qs);
    whenOpen<QDialog>([](QDialog& d) {
        auto* grid = d.findChild<FlexGrid*>(u"VsPost"_qs);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        d.findChild<QPushButton*>(u"pbSel"_qs)->click();
        // If the button did not close the dialog, it is cancelled here. Otherwise the click on
        // pbPostCust would never return and the test would hang instead of failing.
        if (d.isVisible())
            d.reject();
    });
    click(w, u"pbPostCust"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtPostCust"_qs)->text(), u"9990001"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtAddressCust(0)"_qs)->text(), u"顧客県顧客市"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbAddressCust"_qs)->currentText(), u"顧客県顧客市"_qs);
}

// ---------------------------------------------------------------- history, lists, close

TEST_F(CustSide, TheHistoryListHoldsOneEntryPerStoredLine) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs);
    addCustomer(8, 0, u"阿部"_qs, u"アベ"_qs);
    // the stored text is split as it is: leading blanks stay, a closing CRLF gives an empty last entry
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴=? WHERE 顧客番号=7"_qs, {u"  c\r\nb\r\na\r\n"_qs});
    // Text made up of blanks alone counts as no history and gives no entry at all, although
    // leading blanks in front of real text are kept.
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴=? WHERE 顧客番号=8"_qs, {u"   "_qs});
    fCustMast* w = openOn(u"7"_qs);
    auto* history = w->ctl<VbComboBox>(u"CobHistory"_qs);
    QStringList shown;
    for (int i = 0; i < history->count(); ++i)
        shown << history->itemText(i);
    EXPECT_EQ(shown, (QStringList{u"  c"_qs, u"b"_qs, u"a"_qs, QString()}));
    EXPECT_EQ(history->currentIndex(), 0);
    // The second combo box is filled alongside the visible one and must have the same number of
    // entries, the empty last one included.
    EXPECT_EQ(w->ctl<VbComboBox>(u"CobHideHty"_qs)->count(), 4);

    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    w->KnoRecSrch(u"8"_qs, QString());
    ASSERT_EQ(no->tag(), u"8"_qs);
    EXPECT_EQ(history->count(), 0);
    EXPECT_EQ(w->ctl<VbComboBox>(u"CobHideHty"_qs)->count(), 0);
}

TEST_F(CustSide, TheHistoryEditorBlocksClosingAndItsEditShowsAfterwards) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs);
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴=? WHERE 顧客番号=7"_qs, {u"a\r\n"_qs});
    fCustMast* w = openOn(u"7"_qs);
    // Both flags start with the value that fails the test, so a hook that never runs cannot pass
    // unnoticed.
    bool closed = true, shown = false;
    fCustHstry::setShowHook([&](fCustHstry& editor) {
        shown = true;
        // The editor drops the empty piece after the closing line break, so "a\r\n" is one entry
        // here, while the register's combo box shows two.
        EXPECT_EQ(editor.entries(), QStringList{u"a"_qs});
        // Tries to close the register while its editor is open. The attempt has to be refused, and
        // the entry saved afterwards must still reach the register.
        closed = w->close();
        editor.textBox()->setText(u"b"_qs);
        editor.pbSave_Click();
    });
    w->pbHtyEdit_Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w->isVisible());
    auto* history = w->ctl<VbComboBox>(u"CobHistory"_qs);
    ASSERT_EQ(history->count(), 3);  // b, a and the empty piece after the last CRLF
    EXPECT_EQ(history->itemText(0), u"b"_qs);
    // The new entry goes in front of the old one with its own line break, and the edit time moves
    // from the 2016 value written by addCustomer to the present time of the test.
    EXPECT_EQ(rows(u"SELECT 接客履歴, 編集日 FROM 顧客マスタ WHERE 顧客番号=7"_qs),
              QStringList{u"b\r\na\r\n|2026/06/14 10:00:00"_qs});
    // With the editor gone there is no objection to closing any more.
    EXPECT_FALSE(w->QueryUnload());
}

// The edited list lives only in the editor until it closes: a write-back that fails
// keeps the editor open with the list, and the next 閉じる stores it.
TEST_F(CustSide, AHistoryThatCannotBeWrittenBackKeepsTheEditorOpenForTheNextClose) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs);
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴=? WHERE 顧客番号=7"_qs, {u"a\r\n"_qs});
    fCustMast* w = openOn(u"7"_qs);
    // Makes the database refuse updates that change the history and lets other updates of the
    // customer through. IS NOT also compares null values, where <> would give null and let the
    // write pass.
    failWritesWhen(db, StoreTables::name(u"顧客マスタ"_qs), "UPDATE", u"NEW.接客履歴 IS NOT OLD.接客履歴"_qs);
    bool openAfterFailure = false, closedAfterStore = false;
    QStringList shownAfterFailure;
    whenOpen<fCustHstry>([&](fCustHstry& editor) {
        typeText(editor.textBox(), u"来店"_qs);
        QTest::mouseClick(editor.findChild<QPushButton*>(u"pbSave"_qs), Qt::LeftButton);
        auto* close = editor.findChild<QPushButton*>(u"pbClose"_qs);
        // Saving may leave the close button disabled for a while, and a mouse click on a disabled
        // button is lost. The wait ends after five seconds at most.
        QTest::qWaitFor([close] { return close->isEnabled(); }, 5000);
        // Whatever was shown while saving is dropped, so the count of two below covers just the
        // failed close: the error and the question.
        boxes.clear();
        answers = {MsgBox::vbOK, MsgBox::vbNo};  // the error, then: keep the editor
        QTest::mouseClick(close, Qt::LeftButton);
        openAfterFailure = editor.isVisible();
        shownAfterFailure = editor.entries();
        // The cause of the failure is removed while the editor still holds the edited list, so the
        // second click on the same button can store it.
        clearForcedFailures(db);
        QTest::mouseClick(close, Qt::LeftButton);
        closedAfterStore = !editor.isVisible();
    });
    QTest::mouseClick(w->ctl<QPushButton>(u"pbHtyEdit"_qs), Qt::LeftButton);
    EXPECT_TRUE(openAfterFailure);
    ASSERT_GE(shownAfterFailure.size(), 2) << shownAfterFailure.join(u'/').toStdString();
    // Only the end of the entry is compared, which leaves room for text the editor may have put in
    // front of the typed words.
    EXPECT_TRUE(shownAfterFailure[0].endsWith(u"来店"_qs)) << shownAfterFailure[0].toStdString();
    EXPECT_EQ(shownAfterFailure[1], u"a"_qs);
    ASSERT_EQ(boxes.size(), 2) << boxes.join(u'/').toStdString();
    EXPECT_TRUE(boxes[0].endsWith(u"|接客履歴"_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].startsWith(u"接客履歴を保存できませんでした。"_qs)) << boxes[1].toStdString();
    EXPECT_TRUE(closedAfterStore);
    const QStringList stored = rows(u"SELECT 接客履歴 FROM 顧客マスタ WHERE 顧客番号=7"_qs);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].contains(u"来店\r\na"_qs)) << stored[0].toStdString();
}

// The down arrow stands over the history's caption while it has entries, not over the
// fixed column's corner.
TEST_F(CustSide, TheHistoryEditorsSortPointerStandsOverTheCaptionOnly) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs);
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴=? WHERE 顧客番号=7"_qs, {u"a\r\nb\r\n"_qs});
    fCustMast* w = openOn(u"7"_qs);
    bool shown = false;
    fCustHstry::setShowHook([&](fCustHstry& editor) {
        // Set before the assertions, because an ASSERT inside a lambda leaves just the lambda and
        // the test goes on after it.
        shown = true;
        // The header positions used below exist once the window has been shown and laid out, hence
        // the explicit show and the event run.
        editor.show();
        QApplication::processEvents();
        auto* grid = editor.findChild<FlexGrid*>(u"VsHistory"_qs);
        ASSERT_NE(grid, nullptr);
        auto* corner = grid->findChild<QAbstractButton*>();
        ASSERT_NE(corner, nullptr);
        QHeaderView* h = grid->horizontalHeader();
        // Sends a mouse move straight to the widget and looks at its cursor afterwards.
        // WA_SetCursor is checked too, because cursor() falls back to the parent's cursor when the
        // widget has none of its own. BitmapCursor is the shape Qt reports for a cursor made from
        // a picture.
        const auto arrowOn = [](QWidget* strip, QPoint at) {
            QMouseEvent e(QEvent::MouseMove, QPointF(at), strip->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(strip, &e);
            return strip->testAttribute(Qt::WA_SetCursor) && strip->cursor().shape() == Qt::BitmapCursor;
        };
        const struct {
            const char* where;
            QWidget* strip;
            QPoint at;
            bool arrow;
        } cases[] = {{"fixed column", corner, corner->rect().center(), false},
                     {"history", h->viewport(), QPoint(h->sectionViewportPosition(0) + 10, h->height() / 2), true}};
        for (const auto& c : cases)
            EXPECT_EQ(arrowOn(c.strip, c.at), c.arrow) << c.where;
        editor.close();
    });
    w->pbHtyEdit_Click();
    EXPECT_TRUE(shown);
}

TEST_F(CustSide, RenamingAFreeItemRenamesItsButtonAndListColumn) {
    addCustomer(7, 0, u"佐藤"_qs, u"サトウ"_qs);
    fCustMast* w = openFromMenu();
    // ConfigSetting is shared by the whole process. The old name is kept and restored at the end
    // so that later tests do not see the renamed item.
    const QString before = ConfigSetting.Free1Name;
    whenOpen<fRankMast>([](fRankMast& editor) {
        EXPECT_EQ(editor.Mode(), 18);
        EXPECT_TRUE(editor.CompFields().contains(u"氏名"_qs));
        // the editor's rename of the free item
        ConfigSetting.Free1Name = u"ペット種類"_qs;
        // The editor is left with reject, yet the new name must still appear. The register
        // therefore has to take up the name whenever the editor closes, not just after an accepted
        // dialog.
        editor.reject();
    });
    w->ctl<QPushButton>(u"pbRankMast(6)"_qs)->click();
    EXPECT_EQ(w->ctl<QPushButton>(u"pbRankMast(6)"_qs)->text(), u"ペット種類"_qs);
    FlexGrid* list = w->custList();
    // The column is still found by its key フリー1; the rename touches the heading in row 0 and
    // nothing else.
    EXPECT_EQ(list->TextMatrix(0, list->ColIndex(u"フリー1"_qs)), u"ペット種類"_qs);
    ConfigSetting.Free1Name = before;
}

} // namespace

#include "CustSideTest.moc"

// CustSide can be used here although the unnamed namespace is closed, since its names stay visible
// to the end of the same source file. Both actions start with the list pane reduced to a strip,
// and afterwards the splitter must have exactly its first sizes again.
TEST_F(CustSide, TheListPaneComesBackFromItsStripAfterASaveOrASearch) {
    fCustMast* w = openFromMenu();
    w->resize(1366, 900);
    QApplication::processEvents();
    QSplitter* s = w->splitter();
    // Taken after the resize has been processed; sizes read earlier would belong to another window
    // height and could not be compared with those at the end.
    const QList<int> normal = s->sizes();
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"save", [w] {
             w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(u"山田太郎"_qs);
             w->ctl<QPushButton>(u"pbToroku"_qs)->click();
         }},
        {"search", [w] {
             w->ctl<QPushButton>(u"pbFind"_qs)->click();
             for (const QPointer<fCustSrch>& d : TestWindows::topLevel<fCustSrch>())
                 if (d)
                     d->findChild<QPushButton*>(u"pbClose"_qs)->click();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
    };
    for (const auto& [name, act] : actions) {
        SCOPED_TRACE(name);
        // Going through the other mode first means that both rounds reach the new-customer mode by
        // the same change, whatever the previous action left behind.
        w->ctl<QToolButton>(u"ssRibon"_qs, 1)->click();
        w->ctl<QToolButton>(u"ssRibon"_qs, 0)->click();  // a new customer: the list pane becomes a strip
        // Pane 2 is the customer list. A size equal to its minimum height proves that it really is
        // a strip, so that its return after the action means something.
        ASSERT_EQ(s->sizes().value(2), s->widget(2)->minimumHeight());
        act();
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(s->sizes(), normal);
        EXPECT_EQ(w->ctl<QWidget>(u"frmMinMaxButton"_qs)->property("Tag").toString(), QString());
    }
    // The save added one customer and the search none, so one row is expected after both rounds.
    // The collected message boxes are printed on failure because a refused save would explain
    // itself there.
    EXPECT_EQ(rows(u"SELECT 氏名 FROM 顧客マスタ ORDER BY 顧客番号"_qs), (QStringList{u"山田太郎"_qs})) << boxes.join(u"/").toStdString();
}
