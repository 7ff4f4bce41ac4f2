// The customer register window as a user meets it offscreen: opened from the main
// menu, looking customers up by number, the called show-only window, the entry from
// the customer list, and the three edit modes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/data/cRoomConverter.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustMast.h"
#include "customer/register/wishes/WishStorage.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "core/config/SettingsFile.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/IScheduleLinks.h"
#include "ui/grid/FlexGrid.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"
#include "support/TopLevelWindows.h"

namespace {

// The store context for the register: admin level 1, and captions handed back unchanged, so the
// tests can compare window titles with the exact text they passed.
class AdminContext : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// One row for addCustomer: kind goes into 顧客種別, by which the register tells normal, closed and
// stopped customers apart, and furigana is the reading the list sorts by.
struct Customer {
    int no;
    int kind;
    QString name, furigana;
};

// Gives each test its own folder, a database of six customers, a fixed clock and a message handler
// that answers in place of a user. The handler writes each box into boxes as "prompt|title" and
// returns answer, so a test sets answer before the action that asks and afterwards compares boxes.
// The handler, clock and store context are global, and TearDown takes them away again.
class CustRegister : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        // The expected values of a new record follow from this day: 26/06/14, year 2026, month 06
        // and 中旬, the middle third of the month.
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        // Tests change these modes without putting them back. That works because they are set anew
        // here before each test.
        ConfigSetting.WalkMode = 0;
        ConfigSetting.CCodeMode = 0;
        ConfigSetting.OutlookMode = 0;
        fCustMast::setMailHistory(nullptr);
        CustListQuery = {};
        CustListPos = {};
        // Prepares the unnumbered data set and set 3. The inserts below go into 顧客マスタ and 顧客マスタ3,
        // so both sets have to be there first.
        mShellKt::PrepareDatabases({QString(), QStringLiteral("3")});
        mShellKt::OpenMainDatabase(db);
        // The handler captures this, so it must not stay installed after the fixture is gone;
        // TearDown replaces it.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return answer;
        });
        // Three customers of kind 0, one of kind 1 and one of kind 2. Numbers 7 and 3 share the
        // reading アオキハナコ, so only the number decides between them and the normal list runs 3, 7,
        // 5.
        const Customer customers[] = {{5, 0, u"山田太郎"_qs, u"ヤマダタロウ"_qs}, {7, 0, u"青木花子"_qs, u"アオキハナコ"_qs},
                                      {3, 0, u"青木一郎"_qs, u"アオキハナコ"_qs}, {9, 1, u"佐藤成約"_qs, u"サトウ"_qs},
                                      {11, 2, u"鈴木止め"_qs, u"スズキ"_qs}};
        for (const Customer& c : customers)
            addCustomer(QString(), c.no, c.kind, c.name, c.furigana);
        // Lies in data set 3 only, so it must neither be found by number nor be counted in the
        // main register.
        addCustomer(QStringLiteral("3"), 21, 0, u"別店舗"_qs, u"ベツ"_qs);
    }
    void TearDown() override {
        // The list holds QPointers because deleting one register may take another with it; such an
        // entry turns null and is skipped.
        for (const QPointer<fCustMast>& c : TestWindows::topLevel<fCustMast>())
            if (c) {
                c->pCallFormhWnd = 1;  // nothing to confirm on the way out
                delete c.data();
            }
        // Windows go first and their pending events run while the database is still open; only
        // then is it closed.
        QApplication::processEvents();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed({});
        IniFile::clearCache();
        StoreTables::setSelectNumber(QString());
        setStoreContext(nullptr);
    }
    // The set is appended to the table name: an empty one gives 顧客マスタ, "3" gives 顧客マスタ3. It
    // becomes part of the SQL text, while the values are bound and may hold quotes.
    void addCustomer(const QString& set, int no, int kind, const QString& name, const QString& furigana) {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ") + set +
                       QStringLiteral(" (顧客番号,顧客種別,氏名,氏名フリガナ,登録日,編集日) VALUES (?,?,?,?,?,?)"),
                   {no, kind, name, furigana, u"16/06/01"_qs, u"2016/06/01 09:00:00"_qs});
    }
    // Reads one column from row 1 on. Row 0 is left out, so an expected list names data rows only.
    static QStringList column(FlexGrid* g, const QString& key) {
        QStringList out;
        const int c = g->ColIndex(key);
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, c);
        return out;
    }
    // Sends real key events, so the key filter and the Return handler of the box run; setText
    // would go past both. The box is not cleared first: typed text is added to what it holds.
    static void enter(QWidget* box, const QString& typed) {
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The feature windows are registered before the button is pressed, as the press has to find
    // the register among them. sharedInstance(false) only looks up and creates nothing, so a null
    // result means that the press opened no register.
    fCustMast* openFromMenu(fMainMnu& menu) {
        FeatureWindows::registerAll();
        menu.show();
        menu.ButtonClick(u"pbCustMast"_qs);
        return fCustMast::sharedInstance(false);
    }
    // Presses a mode ribbon as the user's click does.
    static void click(fCustMast* w, int ribbon) { w->ctl<QToolButton>(u"ssRibon"_qs, ribbon)->click(); }

    // Declared first and therefore destroyed last: the database object is gone before its folder
    // is.
    TempAppFolder folder;
    AdminContext store;
    ldb::Database db;
    QStringList boxes;
    // Fits plain messages. A test that expects a question sets vbYes or vbNo itself.
    int answer = MsgBox::vbOK;
};

TEST_F(CustRegister, MainMenuOpensTheSharedRegisterOnTheNormalCustomersAndComesBackWhenItCloses) {
    // An empty search item file is put in place beforehand; opening the register has to remove it,
    // which is checked further down.
    const QString items = AppFolder() + u"system\\"_qs + WindowsUserName() + u"CustSrchItems.ini"_qs;
    QFile f(AppEnv::nativePath(items));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // Due on the day the clock is fixed to and with an empty 対応日. Customer 7 stands in row 2 of 3,
    // 7, 5, so only that row may carry a picture.
    db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (スケジュールNo,顧客番号,スケジュール名,予定日,対応日) "
                              "VALUES (1,7,'内見','2026/06/14','')"));
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(w->windowTitle(), u"顧客カルテ"_qs);
    EXPECT_EQ(w->CallFormType, fCustMast::MainMenuCaller);
    // The pressed ribbon has one colour and the other two share another. Ribbon 0 belongs to edit
    // mode 0, the new record.
    EXPECT_EQ(VbControl::backColor(w->ctl(u"ssRibon"_qs, 0)), CustColour(0x80FFFF));
    EXPECT_EQ(VbControl::backColor(w->ctl(u"ssRibon"_qs, 1)), CustColour(0xFCFA9C));
    EXPECT_EQ(VbControl::backColor(w->ctl(u"ssRibon"_qs, 2)), CustColour(0xFCFA9C));
    EXPECT_EQ(w->intEditMode, 0);
    // kind 0 only, by reading and then number
    EXPECT_EQ(column(w->custList(), u"顧客番号"_qs), (QStringList{u"3"_qs, u"7"_qs, u"5"_qs}));
    EXPECT_EQ(w->ctl<QLabel>(u"TxSrchCnt"_qs)->text(), u"3人"_qs);
    // the customer due today is marked, the others not
    const int numberCol = w->custList()->ColIndex(u"顧客番号"_qs);
    EXPECT_FALSE(w->custList()->CellPicture(2, numberCol).isNull());
    EXPECT_TRUE(w->custList()->CellPicture(1, numberCol).isNull());
    EXPECT_TRUE(w->custList()->CellPicture(3, numberCol).isNull());
    EXPECT_EQ(w->viewTabs()->tabBar()->tabTextColor(0), QColor(0, 0, 255));
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(items)));
    EXPECT_EQ(w->selectedViewTab(), u"LIST"_qs);
    // The total is the sum of the kinds, 3 + 0 + 1 + 1 = 5. Customer 21 of data set 3 is not among
    // them.
    EXPECT_EQ(w->statusPanelText(1), u"総顧客：5人中　通常：3人　商談中：0人　成約済：1人　客止め：1人"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

    // Nothing was typed, so closing asks nothing. The shared instance is then null and the menu
    // shows again.
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(fCustMast::sharedInstance(false), nullptr);
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(CustRegister, NumberAndEnterLoadsTheCustomerIntoTheInputs) {
    // Each value here has a special form on loading. Age 0 shows as empty. The move-in date
    // 2016/06/31 is no calendar day, yet it loads as 2016, 06 and 下旬. The doubled quote stores
    // O'Hara, and the load drops the apostrophe, giving OHara.
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 顧客種別=1, 年齢=0, 性別='不明', Email2='b@example.jp', "
                              "Email送信2=-1, 編集日='2016/06/14 10:20:30', 入居年月='2016/06/31', 氏名='O''Hara', "
                              "最終メール送信日='2016/06/10', 最終FAX送信日='2016/06/12' WHERE 顧客番号=5"));
    // One field is enough to mark a wish tab, even a kind of 0. Array index and tab number differ
    // by one: wishes 0 and 2 mark tabs 1 and 3, and the other eight stay without a picture.
    WishArray wishes;
    wishes[0].lngSyubetu = 0;
    wishes[2].dblPay2 = 80000;
    WishStorage::SaveHopeRecords(db, 5, wishes);

    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    click(w, 1);  // the search state opens the number input
    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    EXPECT_TRUE(no->isEnabled());
    enter(no, u"5"_qs);

    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The text is what was typed, the tag is the number of the customer really loaded. That is why
    // the tests check the tag to prove a load.
    EXPECT_EQ(no->tag(), u"5"_qs);
    EXPECT_FALSE(no->isEnabled());
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"OHara"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->tag(), u"OHara"_qs);
    auto* kind = w->ctl<VbComboBox>(u"CombMode"_qs);
    EXPECT_EQ(kind->text(), u"成約済"_qs);
    EXPECT_EQ(VbControl::backColor(kind), CustColour(0xFF0000));
    EXPECT_EQ(kind->property("ForeColor").toUInt(), CustColour(0xFFFF00));
    // The stored kind and the remembered combo position are different numbers: kind 1 shows 成約済
    // and leaves 2 here.
    EXPECT_EQ(w->intLastCombMode, 2);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbToshi"_qs)->text(), QString());
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbSeibetu"_qs)->listIndex(), 0);
    auto* mail = w->ctl<VbComboBox>(u"cmbEmail"_qs);
    EXPECT_EQ(mail->itemText(1), u"b@example.jp"_qs);
    EXPECT_EQ(mail->itemText(0), u"１つ目のEmailを入力してください。"_qs);
    // The first entry is chosen; its empty text is not the entry's, so ListIndex is none.
    EXPECT_EQ(mail->currentIndex(), 0);
    EXPECT_EQ(mail->listIndex(), -1);
    EXPECT_EQ(mail->text(), QString());
    // Only the second address had its send flag set to -1. The first entry is the chosen one, so
    // the box stays unticked.
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkEmail"_qs)->value(), 0);
    // The stored edit time 2016/06/14 10:20:30 is cut down to a date with a two-digit year.
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtDate(2)"_qs)->text(), u"16/06/14"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbNyuuY"_qs)->text(), u"2016"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbNyuuM"_qs)->text(), u"06"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbNyuuJun"_qs)->text(), u"下旬"_qs);
    for (int tab = 1; tab <= 10; ++tab)
        EXPECT_EQ(w->HopeTabPicture(tab), tab == 1 || tab == 3 ? u"PICUP"_qs : QString()) << tab;
    EXPECT_EQ(w->statusPanelText(2), u"最終メール：【2016/06/10】 最終FAX：【2016/06/12】 "_qs);
    // a kind-1 customer is not in the normal list: the list falls back to row 1
    EXPECT_EQ(w->custList()->Row(), 1);
}

// A customer loaded by number offers what a load from the list offers, and one whose
// stored wish holds only a kind leaves again without a question.
TEST_F(CustRegister, ByNumberAsFromTheListTheCommandsOpenAndNothingIsAskedOnLeaving) {
    WishArray wishes;
    wishes[0].lngSyubetu = 1;
    WishStorage::SaveHopeRecords(db, 5, wishes);
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    auto* documents = w->ctl<QWidget>(u"pbDocument"_qs);
    auto* history = w->ctl<QWidget>(u"pbHtyEdit"_qs);

    // from the list
    FlexGrid* list = w->custList();
    list->setRow(3);  // 5 山田太郎
    // The handler is called directly after setRow, so the test does not depend on the grid
    // reporting a row change made by program.
    w->VsCust_RowChange();
    ASSERT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs);
    EXPECT_TRUE(documents->isEnabled());
    EXPECT_TRUE(history->isEnabled());
    EXPECT_TRUE(w->ConfirmDiscardChanges(u"5"_qs, false));

    // by number in the edit state
    click(w, 0);
    click(w, 1);
    EXPECT_FALSE(documents->isEnabled());
    enter(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), u"5"_qs);
    ASSERT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs);
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_TRUE(documents->isEnabled());
    EXPECT_TRUE(history->isEnabled());
    // True means that the caller may go on. Together with the empty boxes below it shows that this
    // was decided without asking.
    EXPECT_TRUE(w->ConfirmDiscardChanges(u"5"_qs, false));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(CustRegister, TheListSelectsTheLoadedCustomersRow) {
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    click(w, 1);
    // Customer 7 stands in row 2. Row 1 would prove nothing, since the list also falls back to it
    // when the customer is not listed.
    enter(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), u"7"_qs);
    FlexGrid* list = w->custList();
    EXPECT_EQ(list->TextMatrix(list->Row(), list->ColIndex(u"顧客番号"_qs)), u"7"_qs);
}

TEST_F(CustRegister, UnknownNumbersAreNotFoundAndTheLoadedCustomerStays) {
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    click(w, 1);
    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    enter(no, u"5"_qs);
    click(w, 2);  // copy mode opens the number input on the loaded customer
    ASSERT_TRUE(no->isEnabled());

    // 21 exists only in data set 3; "12a" arrives pasted past the key filter.
    for (const QString& typed : {u"21"_qs, u"12a"_qs, u"1234567890"_qs}) {
        boxes.clear();
        // setText goes past the key filter, so letters and a tenth digit reach the lookup. All
        // three inputs must end in the same message.
        no->setText(typed);
        QTest::keyClick(no, Qt::Key_Return);
        EXPECT_EQ(boxes, QStringList{u"顧客番号が違います！！|顧客情報読込み"_qs}) << typed.toStdString();
        // A failed lookup empties the typed text only. Tag and name still belong to customer 5, so
        // the record on screen keeps its number.
        EXPECT_EQ(no->text(), QString());
        EXPECT_EQ(no->tag(), u"5"_qs);
        EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"山田太郎"_qs);
        // Customer 5 was in row 3, but after a failed lookup the list stands on row 1.
        EXPECT_EQ(w->custList()->Row(), 1);
    }

    // typing keeps to nine digits
    no->clear();
    QTest::keyClicks(no, u"12345678901ab"_qs);
    EXPECT_EQ(no->text(), u"123456789"_qs);

    boxes.clear();
    no->clear();
    // An empty number has a message of its own and is not reported as a wrong one.
    QTest::keyClick(no, Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{u"顧客番号を入力してください！！|顧客情報読込み"_qs});
}

TEST_F(CustRegister, CalledInstanceShowsOneCustomerOnItsScheduleTab) {
    db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (スケジュールNo,顧客番号,スケジュール名,予定日,対応日) "
                              "VALUES (1,5,'内見','2026/06/20','')"));
    // Makes a window apart from the shared register: the shared instance stays null, the mode
    // frame is hidden and the list tab is disabled, so this window keeps to the one customer.
    fCustMast* w = fCustMast::CallInstanceMode(u"5"_qs, u"山田太郎様 情報表示"_qs);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->calledInstance());
    EXPECT_NE(w, fCustMast::sharedInstance(false));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), u"山田太郎様 情報表示"_qs);
    EXPECT_TRUE(w->ctl(u"frmAppear"_qs)->isHidden());
    EXPECT_FALSE(w->viewTabs()->isTabEnabled(0));
    EXPECT_EQ(w->selectedViewTab(), u"SCHEDUL"_qs);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbClose"_qs)->text(), u" 閉じる"_qs);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbClose"_qs)->property("PictureKey").toString(), u"CLOSE"_qs);
    // Every control given a picture by name draws it.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const QString key = c->property("PictureKey").toString();
        if (key.isEmpty())
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(c);
        const auto* label = qobject_cast<QLabel*>(c);
        const bool drawn = (button && !button->icon().isNull()) || (label && !label->pixmap().isNull());
        EXPECT_TRUE(drawn) << c->objectName().toStdString() << " " << key.toStdString();
    }
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"山田太郎"_qs);
    EXPECT_EQ(w->intEditMode, 1);
    // The single schedule row inserted above plus the heading row.
    EXPECT_EQ(w->ctl<FlexGrid>(u"VsSch2"_qs)->Rows(), 2);
    EXPECT_TRUE(w->statusPanelText(1).startsWith(u"総件数："_qs)) << w->statusPanelText(1).toStdString();

    // closing asks nothing, even after a change
    w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(u"変更"_qs);
    // The window deletes itself on closing, so w must not be used after that. The QPointer turns
    // null and can still be asked.
    QPointer<fCustMast> gone = w;
    boxes.clear();
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(gone.isNull());

    // an empty caption keeps "顧客カルテ"; an unknown number opens with the message
    fCustMast* unknown = fCustMast::CallInstanceMode(u"404"_qs, QString());
    // Unlike a load that fails with an error, an unknown number still returns a window, with its
    // number input emptied.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->windowTitle(), u"顧客カルテ"_qs);
    EXPECT_EQ(boxes, QStringList{u"顧客番号が違います！！|顧客情報読込み"_qs});
    EXPECT_EQ(unknown->ctl<VbTextBox>(u"TxKyakuNo"_qs)->text(), QString());
}

TEST_F(CustRegister, CalledInstanceThatCannotLoadIsNotLeftOpen) {
    // Without this table the load of customer 5 fails partway, though the customer itself exists.
    db.execute(QStringLiteral("DROP TABLE 接客状況マスタ"));
    fCustMast* w = fCustMast::CallInstanceMode(u"5"_qs, u"山田太郎様 情報表示"_qs);
    EXPECT_EQ(w, nullptr);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(u"|エラー情報"_qs)) << boxes[0].toStdString();
    QApplication::processEvents();
    // The null result alone does not tell whether a window was left behind, so the top-level
    // windows are searched as well.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<fCustMast*>(top), nullptr);
}

TEST_F(CustRegister, CustomerListEntryLoadsTheGivenCustomerInEditMode) {
    QWidget list;
    // The customer list hands over its query, sort direction and sort item through this global, so
    // it has to be set before SubLoad reads it.
    CustListQuery = {u"SELECT * FROM 顧客マスタ"_qs, u"ASC"_qs, u"顧客番号"_qs};
    // With true the shared register is created when none is open. SubLoad then makes the actual
    // entry, with the calling window, the kind of caller and the number.
    fCustMast* w = fCustMast::sharedInstance(true);
    w->SubLoad(&list, fCustMast::CustListCaller, u"7"_qs);
    EXPECT_EQ(w->CallFormType, fCustMast::CustListCaller);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"7"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"青木花子"_qs);
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssRibon"_qs, 1)->isChecked());
    EXPECT_EQ(CustListQuery.SortItem, u"顧客番号,氏名フリガナ"_qs);  // the list's own sort comes first
    // The handed-over query has no condition on the kind, so all five customers of the main set
    // are listed, against three when coming from the menu.
    EXPECT_EQ(w->ctl<QLabel>(u"TxSrchCnt"_qs)->text(), u"5人"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(CustRegister, NewWithChangesAsksAndNoKeepsEverything) {
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    click(w, 1);
    enter(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), u"5"_qs);
    auto* name = w->ctl<VbTextBox>(u"TxKyaku"_qs);
    // Text set by program counts as a change too: the name no longer matches the loaded one, so
    // leaving the record has to ask.
    name->setText(u"山田次郎"_qs);

    answer = MsgBox::vbNo;
    boxes.clear();
    click(w, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(u"|変更内容未登録"_qs));
    EXPECT_TRUE(boxes[0].startsWith(u"顧客情報が変更されています。"_qs));
    // The click had already moved the check to ribbon 0. After いいえ it must be back on ribbon 1,
    // with colour and mode to match.
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssRibon"_qs, 1)->isChecked());
    EXPECT_FALSE(w->ctl<QToolButton>(u"ssRibon"_qs, 0)->isChecked());
    EXPECT_EQ(VbControl::backColor(w->ctl(u"ssRibon"_qs, 1)), CustColour(0x80FFFF));
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_EQ(name->text(), u"山田次郎"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs);
    // The reading flag must be down again after either answer; it is checked once more after はい.
    EXPECT_FALSE(w->gblnReadData);

    // Yes: an empty record of today
    w->ctl<VbCheckBox>(u"chkNyuukyo"_qs)->setValue(1);
    auto* emptyList = w->ctl<VbComboBox>(u"CobEkinm2"_qs);
    emptyList->clear();
    answer = MsgBox::vbYes;
    boxes.clear();
    click(w, 0);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(w->intEditMode, 0);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), QString());
    // Dates 0 and 2 take today's date and date 1 stays empty. The tag gets the same value as the
    // text.
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtDate(0)"_qs)->text(), u"26/06/14"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtDate(0)"_qs)->tag(), u"26/06/14"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtDate(2)"_qs)->text(), u"26/06/14"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtDate(1)"_qs)->text(), QString());
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbNyuuY"_qs)->text(), u"2026"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbNyuuM"_qs)->text(), u"06"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbNyuuJun"_qs)->text(), u"中旬"_qs);
    for (VbCheckBox* k : w->ctl(u"VsPortInput"_qs)->findChildren<VbCheckBox*>()) {
        if (k->objectName().startsWith(u"CheckHope"))
            continue;  // the wish choices are ticked again for the mode
        EXPECT_EQ(k->value(), 0) << k->objectName().toStdString();
        EXPECT_EQ(k->tag(), u"0"_qs) << k->objectName().toStdString();
    }
    EXPECT_EQ(emptyList->listIndex(), -1);
    EXPECT_EQ(w->ctl<VbComboBox>(u"CobEnsen"_qs)->listIndex(), 0);
    EXPECT_EQ(w->ctl<VbComboBox>(u"CombMode"_qs)->listIndex(), 0);
    EXPECT_EQ(VbControl::backColor(w->ctl(u"CombMode"_qs)), CustColour(0x00FF00));
    EXPECT_EQ(w->HopeTabPicture(1), QString());
    EXPECT_FALSE(w->ctl(u"TxKyakuNo"_qs)->isEnabled());
    EXPECT_FALSE(w->gblnReadData);
}

TEST_F(CustRegister, CopyKeepsTheCustomerAndBlinksEditPutsTheNumberBack) {
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    click(w, 1);
    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    enter(no, u"5"_qs);
    EXPECT_EQ(w->registerPicture(), u"SAVE"_qs);
    EXPECT_FALSE(w->registerBlinking());

    boxes.clear();
    // Copy mode keeps the loaded customer on screen, so there is nothing to lose and nothing to
    // ask.
    click(w, 2);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(w->intEditMode, 2);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"山田太郎"_qs);
    EXPECT_EQ(no->text(), u"5"_qs);
    EXPECT_EQ(w->registerPicture(), u"COPY"_qs);
    EXPECT_TRUE(w->registerBlinking());
    EXPECT_EQ(w->registerBlinkPeriod(), 500);
    // In copy mode these four inputs stay open in a colour of their own, while the others checked
    // below are locked and grey.
    for (const QString& key : {u"TxKyaku"_qs, u"txtFurigana"_qs, u"txTel"_qs, u"TxHandy"_qs}) {
        EXPECT_TRUE(w->ctl(key)->isEnabled()) << key.toStdString();
        EXPECT_EQ(VbControl::backColor(w->ctl(key)), CustColour(0xFFFFC0)) << key.toStdString();
    }
    for (const QString& other : {u"txtURL"_qs, u"cmbTanto"_qs, u"txtKakaku1"_qs}) {
        EXPECT_FALSE(w->ctl(other)->isEnabled()) << other.toStdString();
        EXPECT_EQ(VbControl::backColor(w->ctl(other)), CustColour(0xE0E0E0)) << other.toStdString();
    }
    // check boxes keep their colour; only their Enabled follows the mode
    EXPECT_FALSE(w->ctl(u"chkNyuukyo"_qs)->isEnabled());
    EXPECT_TRUE(no->isEnabled());
    EXPECT_EQ(VbControl::backColor(no), CustColour(0x80FFFF));

    // another number typed, then 編集: the loaded number comes back without a question
    no->setText(u"777"_qs);
    click(w, 1);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(no->text(), u"5"_qs);
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_FALSE(w->registerBlinking());
    EXPECT_EQ(w->registerPicture(), u"SAVE"_qs);
    EXPECT_TRUE(w->ctl(u"txtURL"_qs)->isEnabled());
}

// One stored row against what the load puts into the inputs.
struct LoadCase {
    const char16_t* column;
    QString stored;
    const char16_t* input;
    QString shown;
};

TEST_F(CustRegister, RecordLoadTurnsStoredValuesIntoInputs) {
    // Zeros load as empty text, outer spaces go, and the characters | and [ are dropped from the
    // memo. Day 20 still belongs to 中旬. A move-in date of only two parts leaves the year empty.
    const LoadCase cases[] = {
        {u"年齢", u"25"_qs, u"cmbToshi", u"25"_qs},
        {u"人員", u"0"_qs, u"cmbJinin", QString()},
        {u"成約物件番号", u"0"_qs, u"txtSBukken", QString()},
        {u"性別", u"女性"_qs, u"cmbSeibetu", u"女性"_qs},
        {u"入居年月", u"2016/06/20"_qs, u"cmbNyuuJun", u"中旬"_qs},
        {u"入居年月", u"2016/06"_qs, u"cmbNyuuY", QString()},
        {u"生年月日", u"1980/04/01"_qs, u"cobBirthM", u"04"_qs},
        {u"契約形態", u" 法人 "_qs, u"CobKeiyaku", u"法人"_qs},
        {u"メモ", u"a|b[c"_qs, u"TxMemo", u"abc"_qs},
    };
    QWidget caller;
    fCustMast* w = fCustMast::sharedInstance(true);
    w->SubLoad(&caller, fCustMast::MainMenuCaller, QString());
    // The cases share customer 5 and one window, so values stored by earlier cases remain. The
    // birthday check after the loop relies on this.
    for (const LoadCase& c : cases) {
        db.execute(QStringLiteral("UPDATE 顧客マスタ SET ") + QString::fromUtf16(c.column) + QStringLiteral("=? WHERE 顧客番号=5"),
                   {c.stored});
        w->LoadCustRecord(u"5"_qs);
        QWidget* input = w->ctl(QString::fromUtf16(c.input));
        QString shown;
        // The memo input is neither of the two box types, so its text is read by property name.
        if (auto* t = qobject_cast<VbTextBox*>(input))
            shown = t->text();
        else if (auto* combo = qobject_cast<VbComboBox*>(input))
            shown = combo->currentText();
        else
            shown = input->property("plainText").toString();
        EXPECT_EQ(shown, c.shown) << QString::fromUtf16(c.column).toStdString() << " " << c.stored.toStdString();
    }
    // a birthday of two parts leaves the inputs as they were; no last-sent date empties panel 2
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 生年月日='1980/05' WHERE 顧客番号=5"));
    w->LoadCustRecord(u"5"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobBirthM"_qs)->currentText(), u"04"_qs);
    EXPECT_EQ(w->statusPanelText(2), QString());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(CustRegister, CodeLookupRunsInTheSearchStateAndInCopyMode) {
    ConfigSetting.CCodeMode = 1;
    // The doubled quote stores the code K-7'x. The input drops the apostrophe and looks for K-7x,
    // so even the exact code is not found until the stored one has none.
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 顧客コード='K-7''x' WHERE 顧客番号=7"));
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    click(w, 1);
    auto* code = w->ctl<VbTextBox>(u"txtCustCode"_qs);
    EXPECT_TRUE(code->isVisibleTo(w));
    code->setText(u"K-7'x"_qs);  // the apostrophe is dropped as it changes
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{u"顧客コードが違います！！|顧客情報読込み"_qs});
    EXPECT_EQ(code->text(), QString());

    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 顧客コード='K-7' WHERE 顧客番号=7"));
    boxes.clear();
    enter(code, u"K-7"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"7"_qs);
    EXPECT_FALSE(w->KnoRecSrch(u"7"_qs, QString()));  // found and loaded, still false

    // edit mode with a customer loaded: Enter only moves on
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 顧客コード='K-5' WHERE 顧客番号=5"));
    // The number tag staying at 7 proves that no lookup ran: customer 5 does have this code by
    // now.
    code->setText(u"K-5"_qs);
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"7"_qs);
    // copy mode always looks up
    click(w, 2);
    code->setText(u"K-5"_qs);
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs);
    // The lookup loaded customer 5 but did not leave copy mode, so this input is still locked.
    EXPECT_FALSE(w->ctl(u"txtURL"_qs)->isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(CustRegister, TheTaskPanelLoadsACustomerIntoTheOpenMainRegisterOnly) {
    IScheduleLinks* links = IScheduleLinks::instance();
    ASSERT_NE(links, nullptr);
    // The link does not open a register by itself; without one it only reports false.
    EXPECT_FALSE(links->loadIntoMainRegister(u"7"_qs));  // no register open
    QWidget caller;
    CustListQuery = {u"SELECT * FROM 顧客マスタ"_qs, u"ASC"_qs, u"顧客番号"_qs};
    fCustMast* w = fCustMast::sharedInstance(true);
    w->SubLoad(&caller, fCustMast::MainMenuCaller, QString());
    // Starts from the new record, so the checked edit ribbon further down must come from the load.
    w->pressRibbon(0);
    ASSERT_TRUE(links->loadIntoMainRegister(u"7"_qs));
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"青木花子"_qs);
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssRibon"_qs, 1)->isChecked());
    const FlexGrid& list = *w->custList();
    EXPECT_EQ(list.TextMatrix(list.Row(), list.ColIndex(u"顧客番号"_qs)), u"7"_qs);
    // A hidden register counts as not open, although the window still exists.
    w->hide();
    EXPECT_FALSE(links->loadIntoMainRegister(u"5"_qs));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(CustRegister, ARibbonPressedBackByProgramOnlyRecolours) {
    QWidget caller;
    fCustMast* w = fCustMast::sharedInstance(true);
    w->SubLoad(&caller, fCustMast::MainMenuCaller, QString());
    w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(u"入力中"_qs);
    // The tag "1" marks the next press of this ribbon as made by program. The press uses it up, so
    // the tag is empty afterwards and a later click works in full.
    VbControl::setTag(w->ctl(u"ssRibon"_qs, 2), u"1"_qs);
    w->pressRibbon(2);
    EXPECT_EQ(w->intEditMode, 2);
    EXPECT_EQ(VbControl::tag(w->ctl(u"ssRibon"_qs, 2)), QString());
    EXPECT_EQ(VbControl::backColor(w->ctl(u"ssRibon"_qs, 2)), CustColour(0x80FFFF));
    EXPECT_EQ(VbControl::backColor(w->ctl(u"ssRibon"_qs, 0)), CustColour(0xFCFA9C));
    // A full change to copy mode would blink the register button. Here mode and colours change,
    // but the typed name stays and nothing blinks.
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"入力中"_qs);
    EXPECT_FALSE(w->registerBlinking());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CustRegister, PickingAListRowLoadsThatCustomerAndLeavesNewMode) {
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    ASSERT_EQ(w->intEditMode, 0);
    FlexGrid* list = w->custList();
    list->setRow(3);  // 5 山田太郎
    w->VsCust_RowChange();
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"山田太郎"_qs);
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssRibon"_qs, 1)->isChecked());
    EXPECT_EQ(list->TextMatrix(list->Row(), list->ColIndex(u"顧客番号"_qs)), u"5"_qs);

    // a changed customer asks first; いいえ keeps it and its row
    w->ctl<VbTextBox>(u"txTel"_qs)->setText(u"03-1111-2222"_qs);
    answer = MsgBox::vbNo;
    // The selection has already moved to customer 3 when the question comes, so いいえ must also move
    // it back to the row of customer 5.
    list->setRow(1);
    w->VsCust_RowChange();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(u"|変更内容未登録"_qs));
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs);
    EXPECT_EQ(list->TextMatrix(list->Row(), list->ColIndex(u"顧客番号"_qs)), u"5"_qs);
}

// A new record left untouched over midnight (or past the 10th or 20th) has nothing to
// ask at closing, also when it was begun after a loaded customer.
TEST_F(CustRegister, AnUntouchedNewRecordClosesWithoutAQuestionOnALaterDay) {
    // Run once with a record new from the start and once with one begun after customer 5, since
    // the values that changes are compared with are set up on different ways.
    for (bool afterLoaded : {false, true}) {
        SCOPED_TRACE(afterLoaded);
        // Twenty minutes pass between the two clock settings, from 20 June 23:50 to 21 June 00:10.
        // That changes the date and also the third of the month, from 中旬 to 下旬.
        Clock::setFixed(QDateTime(QDate(2026, 6, 20), QTime(23, 50)));
        fMainMnu menu;
        fCustMast* w = openFromMenu(menu);
        QPointer<fCustMast> alive = w;
        if (afterLoaded) {
            click(w, 1);
            enter(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), u"5"_qs);
            click(w, 0);
        }
        ASSERT_TRUE(w->ctl<QToolButton>(u"ssRibon"_qs, 0)->isChecked());
        Clock::setFixed(QDateTime(QDate(2026, 6, 21), QTime(0, 10)));
        boxes.clear();
        // With いいえ an unexpected question would also keep the window open, so both checks below
        // would fail.
        answer = MsgBox::vbNo;
        w->close();
        QApplication::processEvents();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_TRUE(alive.isNull());
        // A register left open would be found again by the second pass, so it is removed here.
        if (alive)
            delete alive.data();
    }
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
}

TEST_F(CustRegister, ClosingWithUnsavedInputAsksAndStaysOpenOnNo) {
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    QPointer<fCustMast> alive = w;
    w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(u"新しい顧客"_qs);
    answer = MsgBox::vbNo;
    w->close();
    QApplication::processEvents();
    // Stops the test if the window is gone, because w is used again below.
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(boxes.size(), 1);

    answer = MsgBox::vbYes;
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(menu.isVisible());
    // Drops the cached ini content, so the sort order is read from the file as it was written.
    IniFile::clearCache();
    EXPECT_EQ(SettingsFile(AppFolder() + u"system\\SysCfg.ini"_qs).readText(u"Option"_qs, u"CustSortItem"_qs),
              u"氏名フリガナ,顧客番号"_qs);
}

// Notes each request in asked and gives fixed answers. The two texts differ, so a test can tell
// from the status panel which of the two methods filled it.
class FakeMail : public ICustMailHistory {
public:
    QStringList asked;
    QString MakeMailHistoryList(const QString& custNo, FlexGrid& list) override {
        asked << u"list "_qs + custNo;
        // The heading and two mails, in line with the count in the returned text.
        list.setRows(3);
        return u"総件数： 2件 "_qs;
    }
    QString GetMailHistoryCount(const QString& custNo) override {
        asked << u"count "_qs + custNo;
        // Without a customer number there is nothing to count, and the panel has to stay empty.
        return custNo.isEmpty() ? QString() : u"総件数： 2件 受信数： 1件 送信数： 1件 "_qs;
    }
};

TEST_F(CustRegister, TheBuiltInMailerFillsTheMailPaneOfTheLoadedCustomer) {
    // The register keeps only a pointer to this object, so the pointer is set to null at the end
    // of the test, before the object goes out of scope.
    FakeMail mail;
    ConfigSetting.OutlookMode = 2;
    fMainMnu menu;
    fCustMast* w = openFromMenu(menu);
    fCustMast::setMailHistory(&mail);  // after the menu installed the mail module's
    w->selectViewTab(u"MAIL"_qs);
    EXPECT_EQ(w->statusPanelText(1), QString());  // no customer: no count
    click(w, 1);
    // The mail tab is already selected, so the load itself must ask for the list of customer 7.
    enter(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), u"7"_qs);
    EXPECT_TRUE(mail.asked.contains(u"list 7"_qs));
    EXPECT_EQ(w->ctl<FlexGrid>(u"VsMailList"_qs)->Rows(), 3);
    EXPECT_EQ(w->statusPanelText(1), u"総件数： 2件 "_qs);
    // Leaving the tab and coming back shows the longer text of the count method instead of the one
    // returned with the list.
    w->selectViewTab(u"LIST"_qs);
    w->selectViewTab(u"MAIL"_qs);
    EXPECT_EQ(w->statusPanelText(1), u"総件数： 2件 受信数： 1件 送信数： 1件 "_qs);
    fCustMast::setMailHistory(nullptr);
}

TEST_F(CustRegister, OtherCallersLeaveTheEntryStateAlone) {
    QWidget list, other;
    fCustMast* w = fCustMast::sharedInstance(true);
    w->SubLoad(&list, fCustMast::CustListCaller, u"7"_qs);
    // A second entry with another kind of caller and another number. Caller kind and number must
    // still be those of the first entry, and the shared window must not turn into a called one.
    w->SubLoad(&other, fCustMast::OtherCaller, u"5"_qs);
    EXPECT_EQ(w->CallFormType, fCustMast::CustListCaller);
    EXPECT_EQ(w->CallCustNo, u"7"_qs);
    EXPECT_FALSE(w->calledInstance());
}

} // namespace
