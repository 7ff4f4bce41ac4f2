// The sent-list search: the statement of its conditions, the number/code switch, the
// kept or cleared conditions when it is shown again, the recorded header sort, the
// hand-back to its owner (also by the close box) and the layout saved on a moved column.
#include "mail_compose/ComposeFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/CustList.h"
#include "mail/compose/fSendListSrch.h"
#include "mail/compose/fSendListSrchRequest.h"
#include "platform/controls/CheckDateEdit.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/SettingsReader.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/mVSFlex.h"

namespace {

// These tests open the sent-list search window on an owner, fill its boxes as a user would, and
// check the statement it builds, the rows it counts and what it leaves behind. The global
// SendListQuery is the link between the two sides: the window writes its statement and sort there,
// and the owner records the statement at each return and shows itself again. ConfigSetting, the
// store's select number and the message handler are shared state too. The window stays loaded when
// it is closed, so each test has to unload it explicitly at the end.
class Owner : public QWidget, public ISendListSrchOwner {
public:
    void SendListSrchReturn() override {
        sql << SendListQuery.Sql;
        show();
    }
    QStringList sql;
};

class fSendListSrchTest : public ComposeFixture {
protected:
    void SetUp() override {
        ComposeFixture::SetUp();
        // Tests change CCodeMode in this global, so the whole setting is copied here and put back
        // in TearDown.
        saved = ConfigSetting;
        fSendListSrch::registerWindow();
        // The handler answers OK at once, so a message can't block the test, and it keeps the text
        // for checking. It captures this fixture and therefore has to be removed in TearDown.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            return MsgBox::vbOK;
        });
        // The members are the statement, the sort direction and the sort column, in that order.
        // Tests that expect an unchanged sort compare with these values.
        SendListQuery = {QStringLiteral("SELECT * FROM 送信済みリスト1"), QStringLiteral("ASC"), QStringLiteral("顧客番号")};
        // Two of the three names contain 青空, so a search for it must bring the count from 3 to 2.
        // The customer number also supplies the last digit of the date text, 16/06/01 to 16/06/03,
        // and so has to stay a single digit.
        for (const auto& [cust, prop, name, rank] : {std::tuple{1, 100, "青空ハイツ", "A"}, std::tuple{2, 150, "緑荘", "B"},
                                                     std::tuple{3, 250, "青空コーポ", "C"}})
            db.execute(QStringLiteral("INSERT INTO 送信済みリスト1 (顧客番号,物件番号,物件名,ランク,帯送信) VALUES (?,?,?,?,?)"),
                       {cust, prop, QString::fromUtf8(name), QString::fromLatin1(rank), QStringLiteral("16/06/0%1").arg(cust)});
    }
    void TearDown() override {
        // Closing only hides the window, so it is unloaded by request. This must come before the
        // factory is unregistered, because the request goes through the registry as well.
        WindowRegistry::open(FeatureRequest{}, fSendListSrchRequest{.Unload = true}, none);
        WindowRegistry::unregisterFactory(QStringLiteral("fSendListSrch"));
        MsgBox::setHandler({});
        ConfigSetting = saved;
        ComposeFixture::TearDown();
    }
    fSendListSrch* show() {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &owner}, fSendListSrchRequest{.Owner = &owner}, w));
        return qobject_cast<fSendListSrch*>(w);
    }
    // Replaces the box's text through typeText(), so the box's own character filter applies:
    // "2x00" ends up as 200. An empty text just clears the box.
    static void type(fSendListSrch* w, const char* box, const QString& text) {
        auto* b = w->ctl<VbTextBox>(QString::fromLatin1(box));
        b->clear();
        b->typeText(text);
    }
    // Side 0 is the lower limit of the date range (>=) and side 1 the upper one (<=).
    static void pick(fSendListSrch* w, const char* picker, int side, const QDate& d) {
        w->ctl<CheckDateEdit>(QString::fromLatin1(picker), side)->setValue(d);
    }
    static void rank(fSendListSrch* w, const char* box, const QString& r) {
        auto* c = w->ctl<VbComboBox>(QString::fromLatin1(box));
        // findText() gives -1 for a rank that is not in the list, which would leave the box
        // without a selection.
        c->setCurrentIndex(c->findText(r));
    }
    // Starts from an empty string, so the result comes from BuildSearchSql() alone. The test of a
    // refused statement passes its own text instead, to see that it is kept.
    static QString sqlOf(fSendListSrch* w) {
        QString sql;
        w->BuildSearchSql(sql);
        return sql;
    }
    static void click(fSendListSrch* w, const char* name) { w->ctl<QPushButton>(QString::fromLatin1(name))->click(); }

    ConfigSettingType saved;
    Owner owner;
    QStringList messages;
    QWidget* none = nullptr;
};

// The search and return buttons are pictures without text.
TEST_F(fSendListSrchTest, TheSearchAndReturnButtonsArePictures) {
    fSendListSrch* w = show();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* name;
        const char16_t* tip;
    } buttons[] = {{"pbKensaku", u"検索"}, {"pbBack", u"戻る"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = w->findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->toolTip(), QString::fromUtf16(b.tip));
    }
}

TEST_F(fSendListSrchTest, ConditionsGiveTheStatementOfTheirKind) {
    fSendListSrch* w = show();
    ASSERT_NE(w, nullptr);
    // Only the first eight characters, the length of the expected text, are compared, so text that
    // follows them in the title doesn't matter.
    EXPECT_EQ(w->windowTitle().left(8), QStringLiteral("送信済リスト検索"));
    EXPECT_EQ(sqlOf(w), QStringLiteral("SELECT * FROM 送信済みリスト1"));

    // The select number becomes the suffix of the table name: "3" reads 送信済みリスト3, and an empty one
    // reads 送信済みリスト.
    store.setSelectNumber(QStringLiteral("3"));
    type(w, "TxBukkenNo1", QStringLiteral("100"));
    type(w, "TxBukkenNo2", QStringLiteral("2x00"));  // the letter never gets in
    EXPECT_EQ(sqlOf(w), QStringLiteral("SELECT * FROM 送信済みリスト3 WHERE 物件番号>=100 AND 物件番号<=200"));

    store.setSelectNumber(QString());
    // Emptying the upper box removes just its own condition; the 100 typed earlier in the lower
    // box still counts in the next statement.
    type(w, "TxBukkenNo2", QString());
    rank(w, "CobRankMin", QStringLiteral("A"));
    // Dates are compared as text with a two-digit year, the form the rows are stored in, so
    // 2016-06-01 becomes '16/06/01'.
    pick(w, "dtpObisousin", 0, QDate(2016, 6, 1));
    EXPECT_EQ(sqlOf(w), QStringLiteral("SELECT * FROM 送信済みリスト WHERE 物件番号>=100 AND ランク>='A' AND 帯送信>='16/06/01'"));

    w->ClearConditions();
    pick(w, "dtpFax", 1, QDate(2024, 12, 31));
    type(w, "TxKyakuNo1", QStringLiteral("0"));  // customer number 0: no condition
    // Of the four signs typed after 青空 only the * reaches the statement. With the * put on either
    // side of the name, the pattern becomes *青空**.
    type(w, "TxBukkenName", QStringLiteral("青空*'|;"));
    EXPECT_EQ(sqlOf(w), QStringLiteral("SELECT * FROM 送信済みリスト WHERE (物件名 LIKE '*青空**') AND FAX送信<='24/12/31'"));
    // Setting the upper date must not fill in the lower one, or an unwanted >= condition would
    // appear.
    EXPECT_FALSE(w->ctl<CheckDateEdit>(QStringLiteral("dtpFax"), 0)->value().has_value());
    // A typed "[" never opens a character list: the box drops it as it is typed.
    w->ClearConditions();
    type(w, "TxBukkenName", QStringLiteral("[青空]"));
    EXPECT_EQ(sqlOf(w), QStringLiteral("SELECT * FROM 送信済みリスト WHERE (物件名 LIKE '*青空]*')"));

    // Codes only while codes are in use and the selector says so; quotes never get in.
    w->ClearConditions();
    ConfigSetting.CCodeMode = 1;
    w->ctl<VbComboBox>(QStringLiteral("cmbCustNoCode"))->setCurrentIndex(1);
    // The handler is called directly, so the test doesn't rely on a selection made in code raising
    // the click.
    w->cmbCustNoCode_Click();
    type(w, "TxKyakuNo1", QStringLiteral("C'01"));
    type(w, "TxKyakuNo2", QStringLiteral("C99"));
    EXPECT_EQ(sqlOf(w), QStringLiteral("SELECT * FROM 送信済みリスト WHERE 顧客コード>='C01' AND 顧客コード<='C99'"));
    // The selector still stands on codes here, which shows that CCodeMode overrules it: the boxes
    // are read as numbers again and both conditions drop out.
    ConfigSetting.CCodeMode = 0;
    EXPECT_EQ(sqlOf(w), QStringLiteral("SELECT * FROM 送信済みリスト"));  // "C01" is no number above 0
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(fSendListSrchTest, ATooComplexStatementIsRefusedAndKeepsTheLastOne) {
    fSendListSrch* w = show();
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("AND");
    type(w, "TxBukkenName", words.join(u' '));
    // The string goes in with a statement already in it. A refusal has to leave it untouched, so
    // that the caller can go on using the last valid one.
    QString sql = QStringLiteral("SELECT * FROM 送信済みリスト1 WHERE 物件番号>=5");
    w->BuildSearchSql(sql);
    EXPECT_EQ(sql, QStringLiteral("SELECT * FROM 送信済みリスト1 WHERE 物件番号>=5"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("検索条件が複雑すぎます！！\r\n検索条件を減らしてください")});
}

TEST_F(fSendListSrchTest, SwitchingBackToNumbersCleansTheBoxes) {
    // Set before the window is shown, because the selector's visibility is checked right after
    // opening.
    ConfigSetting.CCodeMode = 1;
    fSendListSrch* w = show();
    auto* selector = w->ctl<VbComboBox>(QStringLiteral("cmbCustNoCode"));
    EXPECT_TRUE(selector->isVisibleTo(w));
    selector->setCurrentIndex(1);
    w->cmbCustNoCode_Click();
    type(w, "TxKyakuNo1", QStringLiteral("007"));
    type(w, "TxKyakuNo2", QStringLiteral("0"));
    // Going back to numbers rewrites what was typed as a code: 007 loses its leading zeros and
    // becomes 7, and 0 becomes empty, as customer number 0 is no condition.
    selector->setCurrentIndex(0);
    w->cmbCustNoCode_Click();
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("TxKyakuNo1"))->text(), QStringLiteral("7"));
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("TxKyakuNo2"))->text(), QString());
    selector->setCurrentIndex(1);
    w->cmbCustNoCode_Click();
    // Twelve digits are cut to the first nine. The largest nine-digit number, 999999999, still
    // fits a 32-bit integer.
    type(w, "TxKyakuNo1", QStringLiteral("123456789012"));
    selector->setCurrentIndex(0);
    w->cmbCustNoCode_Click();
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("TxKyakuNo1"))->text(), QStringLiteral("123456789"));
}

TEST_F(fSendListSrchTest, WithoutCustomerCodesTheLabelStandsForTheSelector) {
    // CCodeMode is left as the fixture set it, so the selector is hidden, its label takes the
    // place, and the box takes digits only: 1a2 becomes 12.
    fSendListSrch* w = show();
    EXPECT_FALSE(w->ctl<VbComboBox>(QStringLiteral("cmbCustNoCode"))->isVisibleTo(w));
    EXPECT_TRUE(w->ctl<QWidget>(QStringLiteral("lblCustNo"))->isVisibleTo(w));
    type(w, "TxKyakuNo1", QStringLiteral("1a2"));
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("TxKyakuNo1"))->text(), QStringLiteral("12"));
}

TEST_F(fSendListSrchTest, SearchReturnAndReopeningKeepOrClearTheConditions) {
    fSendListSrch* w = show();
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("TxSrchCnt"))->text(), QStringLiteral("3件"));
    type(w, "TxBukkenName", QStringLiteral("青空"));
    click(w, "pbKensaku");
    // The search stores its statement in SendListQuery at once, before the window returns to its
    // owner.
    EXPECT_EQ(SendListQuery.Sql, QStringLiteral("SELECT * FROM 送信済みリスト1 WHERE (物件名 LIKE '*青空*')"));
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("TxSrchCnt"))->text(), QStringLiteral("2件"));

    click(w, "pbBack");
    // The owner has been called exactly once, and by then SendListQuery already held the searched
    // statement.
    EXPECT_EQ(owner.sql, QStringList{SendListQuery.Sql});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fSendListSrch::loaded(), w);

    // Shown again while the owner still lists its statement: the conditions stay.
    EXPECT_EQ(show(), w);
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("TxBukkenName"))->text(), QStringLiteral("青空"));
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("TxSrchCnt"))->text(), QStringLiteral("2件"));

    // The close box returns as 戻る does and the window stays loaded.
    w->close();
    // The first entry came from the return button and the second from this close; showing the
    // window again in between added none.
    EXPECT_EQ(owner.sql.size(), 2);
    EXPECT_EQ(fSendListSrch::loaded(), w);

    // The owner showed another sent list meanwhile: the conditions come back empty.
    SendListQuery.Sql = QStringLiteral("SELECT * FROM 送信済みリスト1");
    show();
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("TxBukkenName"))->text(), QString());
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("TxSrchCnt"))->text(), QStringLiteral("3件"));
}

TEST_F(fSendListSrchTest, AHeaderSortIsRecordedAndTurnsOnTheSecondClick) {
    fSendListSrch* w = show();
    FlexGrid* g = w->grid();
    const int name = g->ColIndex(QStringLiteral("物件名"));
    const int feature = g->ColIndex(QStringLiteral("特色"));
    // An unknown column name would not give an index above 0, so a renamed column stops the test
    // here instead of sorting the wrong one.
    ASSERT_GT(name, 0);
    bool cancel = false;
    int order = FlexGrid::SortAscending;
    // Stands for a click on the header. The sort recorded so far is on 顧客番号, so the first click on
    // another column starts ascending.
    emit g->BeforeSort(name, order, cancel);
    EXPECT_EQ(SendListQuery.SortItem, QStringLiteral("物件名"));
    EXPECT_EQ(SendListQuery.SortMode, QStringLiteral("ASC"));
    EXPECT_EQ(g->TextMatrix(1, name), QStringLiteral("緑荘"));
    // The order passed in is the same as before; the turn to DESC comes from the column already
    // being the recorded one. Row 1 changes from 緑荘 to 青空ハイツ, which sorts after 青空コーポ.
    emit g->BeforeSort(name, order, cancel);
    EXPECT_EQ(SendListQuery.SortMode, QStringLiteral("DESC"));
    EXPECT_EQ(w->SortStateMode(), QStringLiteral("DESC"));
    EXPECT_EQ(g->TextMatrix(1, name), QStringLiteral("青空ハイツ"));
    // A click on 特色 must leave the recorded item alone, both in SendListQuery and in the window's
    // own state.
    emit g->BeforeSort(feature, order, cancel);
    EXPECT_EQ(SendListQuery.SortItem, QStringLiteral("物件名"));
    EXPECT_EQ(w->SortStateItem(), QStringLiteral("物件名"));
}

// 特色 is shown in its order without being recorded; a second click turns the order
// over, as for a recorded column.
TEST_F(fSendListSrchTest, AnUnrecordedColumnTurnsItsOrderOnTheSecondClick) {
    // Customer 1 gets "b", so the stored order begins with neither the smallest nor the largest
    // value and can't pass for a sorted one.
    for (const auto& [cust, feature] : {std::pair{1, "b"}, std::pair{2, "a"}, std::pair{3, "c"}})
        db.execute(QStringLiteral("UPDATE 送信済みリスト1 SET 特色=? WHERE 顧客番号=?"), {QString::fromLatin1(feature), cust});
    fSendListSrch* w = show();
    FlexGrid* g = w->grid();
    const int feature = g->ColIndex(QStringLiteral("特色"));
    ASSERT_GT(feature, 0);
    bool cancel = false;
    int order = FlexGrid::SortAscending;
    // The third click has to come back to "a", which shows that the order alternates and doesn't
    // stay descending.
    const char* firsts[] = {"a", "c", "a"};
    for (const char* first : firsts) {
        emit g->BeforeSort(feature, order, cancel);
        EXPECT_EQ(g->TextMatrix(1, feature), QString::fromLatin1(first));
    }
    // After three clicks the recorded sort is still the one SetUp wrote.
    EXPECT_EQ(SendListQuery.SortItem, QStringLiteral("顧客番号"));
    EXPECT_EQ(SendListQuery.SortMode, QStringLiteral("ASC"));
}

TEST_F(fSendListSrchTest, AMovedColumnIsSavedInTheSentListLayoutOnReturn) {
    fSendListSrch* w = show();
    FlexGrid* g = w->grid();
    const int name = g->ColIndex(QStringLiteral("物件名"));
    g->setColPosition(name, 1);
    int position = 1;
    // Reports the move to the window by hand, as dragging a header would. The marker then reads
    // "1" until the layout has been saved, and the return empties it.
    emit g->AfterMoveColumn(1, position);
    EXPECT_EQ(w->LayoutMarker(), QStringLiteral("1"));
    click(w, "pbBack");
    EXPECT_EQ(w->LayoutMarker(), QString());
    // The default for a missing entry is 0, so reading 1 proves that the column's new position was
    // really written.
    EXPECT_EQ(SettingsReader(mVSFlex::ColumnLayoutFile(QStringLiteral("S"))).readLong(QStringLiteral("Send"), QStringLiteral("物件名"), 0), 1);
}

} // namespace
