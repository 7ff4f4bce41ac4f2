// The customer list of the register as a user works it: a double click on a customer,
// the question before changed input is dropped, the header sort and column menu, and
// the similar-customer lookup while a new customer is typed.

#include "RegisterWindowFixture.h"

#include <QScrollBar>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include "customer/register/wishes/WishStorage.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Recordset.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Adds customer rows, row lookup and mouse input to the register fixture. The tests insert their
// customers first and open the window afterwards, through openLarge or openOnRow; the loop tests
// delete each window before the next one is opened.
class CustList : public RegisterWindowFixture {
protected:
    // The two dates are the same literals for each customer, so rows added here cannot be told
    // apart by date. A telephone number left out is bound as a null string.
    void add(int no, int kind, const QString& name, const QString& furigana, const QString& tel = {},
             const QString& mobile = {}) {
        // The values are bound and not pasted into the statement, so a name with a quote such as
        // A'B is stored as it stands.
        db.execute(QStringLiteral("INSERT INTO ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                       QStringLiteral(" (顧客番号,顧客種別,氏名,氏名フリガナ,TEL,携帯電話,登録日,編集日) "
                                      "VALUES (?,?,?,?,?,?,'16/06/01','2016/06/01 09:00:00')"),
                   {no, kind, name, furigana, tel, mobile});
    }
    // Inserted as 5, 7, 3, 8, so a sort by number has something to change. For a lookup of 03,
    // customer 5 begins with it in TEL and 3 in the mobile number, 7 has it inside 0603 and 090-03
    // but not at the front, and 8 has no number.
    void addFour() {
        add(5, 0, u"山田太郎"_qs, u"ヤマダタロウ"_qs, u"03-1111"_qs);
        add(7, 0, u"青木花子"_qs, u"アオキハナコ"_qs, u"0603"_qs, u"090-03"_qs);
        add(3, 0, u"青木一郎"_qs, u"アオキイチロウ"_qs, QString(), u"03-9"_qs);
        add(8, 0, u"佐藤"_qs, u"サトウ"_qs);
    }
    // The search starts at row 1, past the header, and looks in the number column. A customer's
    // row changes with the sort, so the tests ask again instead of keeping an index.
    static int rowOf(FlexGrid* g, const QString& no) {
        return g->FindRow(no, 1, g->ColIndex(u"顧客番号"_qs), true, true);
    }
    // A real double click on a cell of the list (row 0: the header).
    static void doubleClick(FlexGrid* g, int row, int col) {
        if (row == 0) {
            // The header has its own viewport and no model index. Grid columns count from 1 here
            // and header sections from 0, so column 3 is section 2; the click lands 3 pixels
            // inside its left edge.
            QHeaderView* h = g->horizontalHeader();
            QTest::mouseDClick(h->viewport(), Qt::LeftButton, {},
                               QPoint(h->sectionViewportPosition(col - 1) + 3, h->height() / 2));
            return;
        }
        // The grid counts its header row and row header, the model does not: grid cell (2, 4) is
        // model index (1, 3). visualRect answers in viewport coordinates, which is why the events
        // go to the viewport.
        const QRect r = g->visualRect(g->model()->index(row - 1, col - 1));
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The register from the menu at a size that shows the list's rows.
    fCustMast* openLarge() {
        // The size is set before the tab is chosen and the events are processed last, so the
        // layout is done by the time a caller asks for a cell's rectangle or the top row.
        fCustMast* w = openFromMenu();
        w->resize(1400, 1000);
        w->selectViewTab(u"LIST"_qs);
        QApplication::processEvents();
        return w;
    }
    // The list opened on customer no, in edit mode.
    fCustMast* openOnRow(const QString& no) {
        // The customer must already stand in the list. setRow moves the current row and the
        // handler is then called by hand, so the customer is opened without a mouse event.
        fCustMast* w = openLarge();
        FlexGrid* g = w->custList();
        g->setRow(rowOf(g, no));
        w->VsCust_RowChange();
        return w;
    }
    // The number is pasted into the SQL, so it has to be plain digits. An unknown customer gives
    // an empty string and no failure.
    QString stored(const QString& no) {
        return rows(QStringLiteral("SELECT 氏名 FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                    QStringLiteral(" WHERE 顧客番号=") + no)
            .value(0);
    }
};

} // namespace

// ---------------------------------------------------------------- the row change

TEST_F(CustList, ADoubleClickOnACustomerBringsEveryPaneToIt) {
    addFour();
    db.execute(QStringLiteral("INSERT INTO ") + StoreTables::name(QStringLiteral("スケジュールマスタ")) +
               QStringLiteral(" (スケジュールNo,顧客番号,予定日,スケジュール名) VALUES (1,5,'2026/06/20','内見')"));
    fCustMast* w = openLarge();
    ASSERT_EQ(w->intEditMode, 0);
    FlexGrid* g = w->custList();
    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    // The month label and the filter button are put on values that the load has to change: 2025/01
    // must become 2026/06 and button 0 must give way to button 2. Left at their start values they
    // could pass without being touched.
    w->ctl<QLabel>(u"lbSearchYMD"_qs)->setText(u"2025/01"_qs);
    w->ctl<QToolButton>(u"ssSelect"_qs, 0)->setChecked(true);

    // the header, the row header and the space beside the cells do nothing
    doubleClick(g, 0, g->ColIndex(u"氏名"_qs));
    // The first row's rectangle supplies the height for the click on the row header. The click
    // after it lands 3 pixels above the bottom of the viewport, below the four customers.
    const QRect first = g->visualRect(g->model()->index(0, 0));
    QTest::mouseDClick(g->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(3, first.center().y()));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(3, g->viewport()->height() - 3));
    doubleClick(g, 0, g->ColIndex(u"顧客番号"_qs));
    // The tag of the number box tells which customer is loaded; an empty tag means none.
    EXPECT_TRUE(no->tag().isEmpty());
    EXPECT_EQ(w->intEditMode, 0);

    doubleClick(g, rowOf(g, u"5"_qs), g->ColIndex(u"氏名"_qs));
    EXPECT_EQ(no->tag(), u"5"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"山田太郎"_qs);
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssRibon"_qs, 1)->isChecked());
    EXPECT_EQ(w->ctl<QLabel>(u"lbSearchYMD"_qs)->text(), u"2026/06"_qs);
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssSelect"_qs, 2)->isChecked());
    // Two rows are the header and the one schedule stored for customer 5.
    EXPECT_EQ(w->ctl<FlexGrid>(u"VsSch2"_qs)->Rows(), 2);
    EXPECT_TRUE(w->ctl<QWidget>(u"pbHtyEdit"_qs)->isEnabled());
    EXPECT_FALSE(no->isEnabled());
    // Once the load is over the reading flag must be down and repainting on again; a widget left
    // with its updates disabled would stop drawing itself.
    EXPECT_FALSE(w->gblnReadData);
    EXPECT_TRUE(w->updatesEnabled());
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbEmail"_qs)->tag(), u"0"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

    // while a delete runs nothing is asked
    w->ctl<VbTextBox>(u"txTel"_qs)->setText(u"changed"_qs);
    // Tag 1 on the delete button marks a running delete. The telephone number was changed just
    // before, which would otherwise raise the question, yet customer 7 has to load without a box.
    VbControl::setTag(w->ctl(u"pbDelete"_qs), u"1"_qs);
    doubleClick(g, rowOf(g, u"7"_qs), g->ColIndex(u"氏名"_qs));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(no->tag(), u"7"_qs);
}

// The question before changed input is lost: what counts as a change.
TEST_F(CustList, OnlyARealDifferenceAsksBeforeAnotherCustomerIsOpened) {
    addFour();
    // One contact status exists, so that the check code of a 1 and 199 zeros has an entry to tick.
    db.execute(QStringLiteral("INSERT INTO 接客状況マスタ (状況No,状況名称,表示順番) VALUES (1,'来店',1)"));
    // Customer 5 gets a stored wish with post code 100. The untouched case thus compares a filled
    // wish, and the edit to 101 differs from a stored value.
    WishArray wishes;
    wishes[0].strPost = u"100"_qs;
    WishStorage::SaveHopeRecords(db, 5, wishes);
    // Each case names itself for the failure text, edits the open window and tells whether a
    // question is due. The final values count, so a name changed and put back is no change, while
    // a blank at the end or a full-width digit is one.
    const struct {
        const char* what;
        std::function<void(fCustMast*)> change;
        bool asks;
    } cases[] = {
        {"untouched", [](fCustMast*) {}, false},
        {"changed and changed back",
         [](fCustMast* w) {
             auto* t = w->ctl<VbTextBox>(u"TxKyaku"_qs);
             t->setText(u"別人"_qs);
             t->setText(u"山田太郎"_qs);
         },
         false},
        {"a trailing blank", [](fCustMast* w) { w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(u"山田太郎 "_qs); }, true},
        {"a wide letter", [](fCustMast* w) { w->ctl<VbTextBox>(u"txTel"_qs)->setText(u"０３-1111"_qs); }, true},
        {"a check box", [](fCustMast* w) { w->ctl<VbCheckBox>(u"ChkMrktPrc"_qs)->setValue(1); }, true},
        {"one contact status", [](fCustMast* w) { w->ofgCustmer->setCheckCode(u"1"_qs + QString(199, u'0')); }, true},
        {"an unsaved wish edit on the visible tab",
         [](fCustMast* w) { w->ctl<VbTextBox>(u"txtPostEst"_qs)->setText(u"101"_qs); }, true},
        {"a wish on another tab",
         [](fCustMast* w) { w->HopeMatch[2].strAddress = u"渋谷"_qs; }, true},
    };
    for (const auto& c : cases) {
        fCustMast* w = openOnRow(u"5"_qs);
        ASSERT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs) << c.what;
        boxes.clear();
        c.change(w);
        // No is queued even where nothing may be asked; the number of boxes shows whether it was
        // used. The queue is emptied at the end of the round, so an unused No cannot answer a
        // question of the next case.
        answers = {MsgBox::vbNo};
        FlexGrid* g = w->custList();
        // Read before the move to customer 7, because setting the row can scroll the list. After a
        // No the list has to stand where it stood.
        const int top = g->TopRow();
        g->setRow(rowOf(g, u"7"_qs));
        w->VsCust_RowChange();
        EXPECT_EQ(boxes.size(), c.asks ? 1 : 0) << c.what;
        if (c.asks) {
            // The fixture records a box as its text, a bar and its title, so one comparison covers
            // both.
            EXPECT_EQ(boxes.value(0),
                      u"顧客情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                      "操作を中止する場合は「いいえ」をクリックしてください。|変更内容未登録"_qs)
                << c.what;
            // The second of the two buttons, No, is the default: Enter pressed without reading
            // keeps the input.
            EXPECT_EQ(requests.last().buttons, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
            // No: nothing loaded, the shown customer's row selected again, not scrolled
            EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs) << c.what;
            EXPECT_EQ(g->Row(), rowOf(g, u"5"_qs)) << c.what;
            EXPECT_EQ(g->TopRow(), top) << c.what;
        } else {
            EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"7"_qs) << c.what;
        }
        answers.clear();
        w->pCallFormhWnd = 1;
        delete w;
    }
}

// Nothing is typed in this window. The stored row gets the first of its 200 special flags while
// the window still holds the wish without it, and that difference alone has to ask. Yes then goes
// on to customer 7.
TEST_F(CustList, AStoredWishChangedElsewhereOrDifferingInItsSpecialsAsks) {
    addFour();
    WishArray wishes;
    wishes[0].strPost = u"100"_qs;
    WishStorage::SaveHopeRecords(db, 5, wishes);
    fCustMast* w = openOnRow(u"5"_qs);
    // another window ticks a special of the stored wish
    db.execute(QStringLiteral("UPDATE ") + StoreTables::name(QStringLiteral("顧客希望管理")) +
               QStringLiteral(" SET 特選コード=? WHERE 顧客番号=5"),
               {u"1"_qs + QString(199, u'0')});
    answers = {MsgBox::vbYes};
    FlexGrid* g = w->custList();
    g->setRow(rowOf(g, u"7"_qs));
    w->VsCust_RowChange();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"7"_qs);

    // a new customer being typed: every wish must be empty
    boxes.clear();
    w->ctl<QToolButton>(u"ssRibon"_qs, 0)->click();
    ASSERT_TRUE(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag().isEmpty());
    // Emptied again after the click, so the count at the end covers the two direct calls alone.
    boxes.clear();
    // An empty number stands for a customer not stored yet. There is no row to compare with, so
    // the wishes are measured against empty ones.
    EXPECT_TRUE(w->ConfirmDiscardChanges(QString(), false));
    // A single flag at the last of 200 places in the fifth wish is enough to ask. A check of the
    // first wish or of the leading flags alone would miss it.
    w->HopeMatch[4].strTokuCode = QString(199, u'0') + u'1';
    answers = {MsgBox::vbNo};
    EXPECT_FALSE(w->ConfirmDiscardChanges(QString(), false));
    EXPECT_EQ(boxes.size(), 1);
}

// An error while the customer is loaded leaves no mixture of two customers behind.
TEST_F(CustList, AnErrorDuringTheLoadLeavesTheInputsCleared) {
    addFour();
    fCustMast* w = openOnRow(u"5"_qs);
    w->ctl<QToolButton>(u"ssRibon"_qs, 0)->click();  // new mode, nothing loaded
    ASSERT_TRUE(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag().isEmpty());
    boxes.clear();
    // The wish table goes after the window is open, so opening succeeds and the load of customer 7
    // is what fails.
    db.execute(QStringLiteral("DROP TABLE ") + StoreTables::name(QStringLiteral("顧客希望管理")));
    FlexGrid* g = w->custList();
    g->setRow(rowOf(g, u"7"_qs));
    w->VsCust_RowChange();
    ASSERT_EQ(boxes.size(), 1);
    // The error number and its description come from the database layer, so the frame of the
    // message and its title are compared and not the whole text.
    EXPECT_TRUE(boxes[0].startsWith(u"ErrNumber："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(u"\r\nErrDescription："_qs));
    EXPECT_TRUE(boxes[0].endsWith(u"|エラー情報"_qs));
    // Tag, number and name are empty together. If the name of 7 stayed without its number, the
    // input would look like a new customer.
    EXPECT_TRUE(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag().isEmpty());
    EXPECT_TRUE(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->text().isEmpty());
    EXPECT_TRUE(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text().isEmpty());
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssRibon"_qs, 0)->isChecked());
    EXPECT_TRUE(w->updatesEnabled());
    EXPECT_FALSE(w->gblnReadData);
    // The failed load must not have written the cleared inputs back over customer 7.
    EXPECT_EQ(stored(u"7"_qs), u"青木花子"_qs);
}

// ---------------------------------------------------------------- the wish rules

TEST_F(CustList, AWishMatchesItsStoredRowByTheComparisonRules) {
    const QString table = StoreTables::name(QStringLiteral("顧客希望管理"));
    // Each case starts from a wish with just a post code. It is stored, one column is overwritten
    // in the table and at most one property in memory, so a wrong result points at a single rule.
    cCustMatch base;
    base.strPost = u"100"_qs;
    // Areas are expected to be cut to two decimals and not rounded: 25.551 and 25.559 are both
    // 25.55 and match, while 25.56 and 25.559 do not. Rounding would turn both results round.
    const struct {
        const char* column;
        // An invalid QVariant is written as NULL. A NULL area matches a wish of 40 and a NULL rent
        // matches 0, but a NULL rent and a wish of -1 differ. A stored rent of -5 matches a wish
        // of 80000.
        QVariant stored;
        std::function<void(cCustMatch&)> property;
        // For 沿線, half-width blanks at the end of the stored text are ignored and a full-width
        // blank is not. The post code is compared with its blanks. NULL and an empty text both
        // match a special code without flags.
        bool matches;
        // Cases that leave it out run with 0. With 1 a stored bus text, walking maximum or
        // distance is accepted although the wish sets none; with 0 the bus text is a difference.
        int walkMode = 0;
    } cases[] = {
        {"面積min", 25.551, [](cCustMatch& m) { m.dblMenseki1 = 25.559; }, true},
        {"面積min", 25.56, [](cCustMatch& m) { m.dblMenseki1 = 25.559; }, false},
        {"面積min", -1, [](cCustMatch& m) { m.dblMenseki1 = 0; }, true},
        {"面積min", 0, [](cCustMatch& m) { m.dblMenseki1 = -1; }, true},
        {"面積min", QVariant(), [](cCustMatch& m) { m.dblMenseki1 = 40; }, true},
        {"賃料min", QVariant(), [](cCustMatch& m) { m.dblPay1 = 0; }, true},
        {"賃料min", QVariant(), [](cCustMatch& m) { m.dblPay1 = -1; }, false},
        {"賃料min", -5, [](cCustMatch& m) { m.dblPay1 = 80000; }, true},
        {"共益費_管理費込み", QVariant(), [](cCustMatch& m) { m.blnKyoeki = true; }, true},
        {"共益費_管理費込み", true, [](cCustMatch& m) { m.blnKyoeki = false; }, false},
        {"沿線", u"東西線  "_qs, [](cCustMatch& m) { m.strTrainName = u"東西線"_qs; }, true},
        {"沿線", u"東西線　"_qs, [](cCustMatch& m) { m.strTrainName = u"東西線"_qs; }, false},
        {"郵便番号", u"100 "_qs, [](cCustMatch&) {}, false},
        {"バス", u"可"_qs, [](cCustMatch&) {}, true, 1},
        {"バス", u"可"_qs, [](cCustMatch&) {}, false, 0},
        {"徒歩max", 10, [](cCustMatch&) {}, true, 1},
        {"距離", 500, [](cCustMatch&) {}, true, 1},
        {"物件種別", 2, [](cCustMatch&) {}, true},
        {"面積単位", u"坪"_qs, [](cCustMatch&) {}, true},
        {"階数min", 3, [](cCustMatch& m) { m.strKaisu = u"3"_qs; }, true},
        {"特選コード", QVariant(), [](cCustMatch&) {}, true},
        {"特選コード", QString(), [](cCustMatch&) {}, true},
        {"特選コード", u"1"_qs + QString(199, u'0'), [](cCustMatch&) {}, false},
        {"特色コード", QString(199, u'0') + u'1', [](cCustMatch&) {}, false},
    };
    for (const auto& c : cases) {
        // The table is emptied and filled anew for each case, so the UPDATE below can do without a
        // WHERE and no value of the case before remains.
        db.execute(QStringLiteral("DELETE FROM ") + table);
        WishArray w;
        w[0] = base;
        WishStorage::SaveHopeRecords(db, 1, w);
        db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + QString::fromUtf8(c.column) +
                       QStringLiteral("=?"),
                   {c.stored});
        // The mode is global and not an argument of the comparison, so it has to be set before the
        // call. After the loop it goes back to 0.
        ConfigSetting.WalkMode = c.walkMode;
        cCustMatch wish = base;
        c.property(wish);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + table, ldb::RecordsetKind::Snapshot);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(fCustMast::CompareHopeRecord(wish, rs), c.matches)
            << c.column << " " << c.stored.toString().toStdString();
    }

    // empty wishes
    ConfigSetting.WalkMode = 0;
    cCustMatch empty;
    mMatchingHelper::ResetMatchingCondition(empty);
    EXPECT_TRUE(fCustMast::IsHopeEmpty(empty));
    // The kind of property alone does not make a wish. The copies below carry this 2 along, so
    // what makes them count is the one field they add.
    empty.lngSyubetu = 2;
    EXPECT_TRUE(fCustMast::IsHopeEmpty(empty));
    cCustMatch tubo = empty;
    tubo.dblTuboPay2 = 5000;
    EXPECT_FALSE(fCustMast::IsHopeEmpty(tubo));
    cCustMatch bus = empty;
    bus.strBusChk = u"可"_qs;
    EXPECT_FALSE(fCustMast::IsHopeEmpty(bus));
    // The same bus wish is content in mode 0 and empty in mode 1, in line with the stored bus text
    // in the table above.
    ConfigSetting.WalkMode = 1;
    EXPECT_TRUE(fCustMast::IsHopeEmpty(bus));
    ConfigSetting.WalkMode = 0;
}

// ---------------------------------------------------------------- header sort and menu

TEST_F(CustList, TheHeaderSortTogglesItsDirectionAndSortsFreeFieldsByTheirColumn) {
    addFour();
    fCustMast* w = openLarge();
    FlexGrid* g = w->custList();
    const int number = g->ColIndex(u"顧客番号"_qs);
    // Reads the numbers in display order, without the header. The grid pointer is captured and not
    // the rows, so a later call sees the list as the latest sort left it.
    const auto numbers = [g, number] {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, number);
        return out;
    };
    // a real click on the header
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(number - 1) + 3, h->height() / 2));
    EXPECT_EQ(CustListQuery.SortItem, u"顧客番号,氏名フリガナ"_qs);
    EXPECT_EQ(CustListQuery.SortMode, u"ASC"_qs);
    EXPECT_EQ(numbers(), (QStringList{u"3"_qs, u"5"_qs, u"7"_qs, u"8"_qs}));
    // Scrolled sideways before the next sort, so a sort that loses the horizontal position shows.
    g->setLeftCol(2);
    const int left = g->LeftCol();
    w->VsCust_AfterSort(g->ColIndex(u"顧客番号"_qs));
    EXPECT_EQ(g->LeftCol(), left);
    EXPECT_EQ(CustListQuery.SortMode, u"DESC"_qs);
    EXPECT_EQ(numbers(), (QStringList{u"8"_qs, u"7"_qs, u"5"_qs, u"3"_qs}));
    w->VsCust_AfterSort(g->ColIndex(u"顧客番号"_qs));
    EXPECT_EQ(CustListQuery.SortMode, u"ASC"_qs);

    // a free field shows the user's caption and sorts by its own column
    const int free2 = g->ColIndex(u"フリー2"_qs);
    ASSERT_GE(free2, 1);
    // The caption of the free field is set on its button and in the header cell. The sort has to
    // find its way from 車等 back to フリー2, the column of the table.
    w->ctl<QPushButton>(u"pbRankMast"_qs, 7)->setText(u"車等"_qs);
    g->setTextMatrix(0, free2, u"車等"_qs);
    w->VsCust_AfterSort(free2);
    // The sort before ended at ASC, so a plain toggle would give DESC here; a newly chosen column
    // starts at ASC. The customer number as last key settles rows with equal readings.
    EXPECT_EQ(CustListQuery.SortItem, u"フリー2,氏名フリガナ,顧客番号"_qs);
    EXPECT_EQ(CustListQuery.SortMode, u"ASC"_qs);

    // メモ is not sorted
    const int memo = g->ColIndex(u"メモ"_qs);
    ASSERT_GE(memo, 1);
    w->VsCust_AfterSort(memo);
    EXPECT_EQ(CustListQuery.SortItem, u"フリー2,氏名フリガナ,顧客番号"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(CustList, TheHeaderMenuMarksTheAlignmentAndChangesTheLayout) {
    addFour();
    fCustMast* w = openLarge();
    FlexGrid* g = w->custList();
    auto* menu = w->findChild<QMenu*>(u"mnu_align"_qs);
    ASSERT_NE(menu, nullptr);
    const int col = g->ColIndex(u"氏名"_qs);
    QHeaderView* h = g->horizontalHeader();
    // Alignment 7 is set beforehand so that the entry for the right side has to carry the mark.
    // The centre entry later turns it into 4.
    g->setColAlignment(col, 7);
    // the menu opens on the press, before the button is let go
    QTest::mousePress(h->viewport(), Qt::RightButton, {}, QPoint(h->sectionViewportPosition(col - 1) + 3, h->height() / 2));
    EXPECT_TRUE(menu->isVisible());
    // The grid's Tag holds the column on which the menu was opened. The entries triggered below
    // get no position of their own and have to act on that column.
    EXPECT_EQ(g->property("Tag").toString(), QString::number(col));
    EXPECT_TRUE(w->findChild<QAction*>(u"mnu_RightAlign"_qs)->isChecked());
    EXPECT_FALSE(w->findChild<QAction*>(u"mnu_LeftAlign"_qs)->isChecked());
    EXPECT_GT(menu->pos().y(), h->mapToGlobal(QPoint(0, h->height())).y());
    menu->hide();

    w->findChild<QAction*>(u"mnu_CenterAlign"_qs)->trigger();
    EXPECT_EQ(g->ColAlignment(col), 4);
    EXPECT_TRUE(w->property("Tag").toString().isEmpty());  // an alignment is saved at once
    // Unlike the alignment, freezing leaves a 1 in the window's Tag.
    w->findChild<QAction*>(u"mnu_FrozonCol"_qs)->trigger();
    EXPECT_EQ(g->FrozenCols(), col);
    EXPECT_EQ(w->property("Tag").toString(), u"1"_qs);

    // an empty list opens no menu
    db.execute(QStringLiteral("DELETE FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")));
    w->RefreshCustList();
    // The Tag still holds the column of the first menu. Without emptying it the last check could
    // not tell whether the second press had written it.
    g->setProperty("Tag", QString());
    QTest::mousePress(h->viewport(), Qt::RightButton, {}, QPoint(h->sectionViewportPosition(col - 1) + 3, h->height() / 2));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(g->property("Tag").toString().isEmpty());
}

// ---------------------------------------------------------------- similar customers

TEST_F(CustList, TheTelephoneLookupListsPrefixMatchesAndDownEnterLoadsTheCustomer) {
    addFour();
    // Forty more customers, 100 to 139, have no telephone number and so stay out of the lookup.
    // They make the main list long enough for the check of its top row.
    for (int i = 0; i < 40; ++i)
        add(100 + i, 0, u"他"_qs + QString::number(i), u"ア"_qs + QString::number(100 + i));
    fCustMast* w = openFromMenu();
    auto* list = w->ctl<FlexGrid>(u"VsCustList"_qs);
    auto* tel = w->ctl<VbTextBox>(u"txTel"_qs);
    w->ctl<QToolButton>(u"ssRibon"_qs, 1)->click();  // the search form of edit mode
    ASSERT_TRUE(w->SimilarListActive());
    tel->setFocus();
    QTest::keyClicks(tel, u"03"_qs);
    ASSERT_TRUE(list->isVisible());
    QStringList found;
    for (int r = 1; r < list->Rows(); ++r)
        found << list->TextMatrix(r, list->ColIndex(u"顧客番号"_qs));
    // Sorted as text, so the comparison does not depend on the order in which the lookup lists its
    // hits.
    found.sort();
    EXPECT_EQ(found, (QStringList{u"3"_qs, u"5"_qs}));  // not 7 (0603, 090-03)
    EXPECT_GT(list->y(), tel->mapTo(w, QPoint(0, tel->height())).y());

    // Down into the list, Enter on its first row
    const QString first = list->TextMatrix(1, list->ColIndex(u"顧客番号"_qs));
    QTest::keyClick(tel, Qt::Key_Down);
    EXPECT_EQ(list->Row(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), first);
    FlexGrid* g = w->custList();
    EXPECT_EQ(g->TextMatrix(g->Row(), g->ColIndex(u"顧客番号"_qs)), first);
    // the row at the top, or as near as the end of the list lets it
    EXPECT_EQ(g->TopRow(), std::min(g->Row(), g->verticalScrollBar()->maximum() + 1));
    EXPECT_FALSE(list->isVisible());
}

TEST_F(CustList, TheLookupTakesWildcardsAndQuotesLiterally) {
    // The names differ in their middle character alone. AxB holds no special character and is
    // there to be hit wrongly by one that acts as a wildcard.
    const QString names[] = {u"A*B"_qs, u"A?B"_qs, u"A%B"_qs, u"A_B"_qs, u"A#B"_qs, u"A[B"_qs, u"A'B"_qs, u"AxB"_qs};
    int no = 1;
    for (const QString& n : names)
        add(no++, 0, n, QString());
    fCustMast* w = openFromMenu();
    auto* list = w->ctl<FlexGrid>(u"VsCustList"_qs);
    for (const QChar c : u"*?%_#['"_qs) {
        // A typed A?B or A_B must bring its own row and no other. Passed on as a wildcard, the
        // middle character would bring further names of the same pattern.
        const QString typed = u"A"_qs + c + u'B';
        EXPECT_TRUE(w->ListSimilarCust(typed, 2)) << typed.toStdString();
        QStringList shown;
        for (int r = 1; r < list->Rows(); ++r)
            shown << list->TextMatrix(r, list->ColIndex(u"氏名"_qs));
        EXPECT_EQ(shown, QStringList{typed}) << typed.toStdString();
    }
    EXPECT_FALSE(w->ListSimilarCust(u"zz"_qs, 2));
    EXPECT_EQ(list->Rows(), 1);
    // The A begins all eight names, so the false comes from the 6 given as second argument and not
    // from a missing match.
    EXPECT_FALSE(w->ListSimilarCust(u"A"_qs, 6));
}

TEST_F(CustList, ARowOfTheLookupWithNoKnownKindShowsNoColoursOfTheCustomerListedThereBefore) {
    add(1, 1, u"成約済の客"_qs, QString());
    add(2, 0, u"種別なし"_qs, QString());
    // add takes the kind as a number, so the NULL has to be written afterwards.
    db.execute(QStringLiteral("UPDATE ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
               QStringLiteral(" SET 顧客種別=NULL WHERE 顧客番号=2"));
    fCustMast* w = openFromMenu();
    auto* list = w->ctl<FlexGrid>(u"VsCustList"_qs);
    ASSERT_TRUE(w->ListSimilarCust(u"成約済"_qs, 2));
    const int kind = list->ColIndex(u"顧客種別"_qs);
    ASSERT_EQ(list->TextMatrix(1, kind), u"成約済"_qs);
    ASSERT_EQ(list->CellBackColor(1, kind), 255);
    // The second lookup uses row 1 again, which the first one filled with 成約済 and colour 255. Both
    // colours must return to the default, not just the text to empty.
    ASSERT_TRUE(w->ListSimilarCust(u"種別なし"_qs, 2));
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, kind), QString());
    EXPECT_EQ(list->CellBackColor(1, kind), -1);  // the grid's default
    EXPECT_EQ(list->CellForeColor(1, kind), -1);
}

TEST_F(CustList, TheScheduleListShowsTheLatestPlannedDayFirstWithItsNumberHidden) {
    addFour();
    const QString table = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    // Stored as 1 May, 20 June, 1 June, which is neither rising nor falling, so the order of
    // insertion cannot pass for the sort.
    const struct {
        int no;
        const char* day;
        const char16_t* name;
    } schedules[] = {{1, "2026/05/01", u"あ"}, {2, "2026/06/20", u"い"}, {3, "2026/06/01", u"う"}};
    for (const auto& s : schedules)
        db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (スケジュールNo,顧客番号,予定日,スケジュール名) VALUES (?,5,?,?)"),
                   {s.no, QString::fromLatin1(s.day), QString::fromUtf16(s.name)});
    fCustMast* w = openLarge();
    FlexGrid* g = w->custList();
    doubleClick(g, rowOf(g, u"5"_qs), g->ColIndex(u"氏名"_qs));
    auto* list = w->ctl<FlexGrid>(u"VsSch2"_qs);
    ASSERT_EQ(list->Rows(), 4);
    EXPECT_EQ(list->ColIndex(u"スケジュール名"_qs), 1);
    EXPECT_EQ(list->ColIndex(u"予定日"_qs), 2);
    EXPECT_TRUE(list->ColHidden(list->ColIndex(u"スケジュールNo"_qs)));
    // Days and numbers are read from the same rows. The order 2, 3, 1 shows that a schedule's
    // number moved along with its day.
    QStringList days, numbers;
    for (int r = 1; r < list->Rows(); ++r) {
        days << list->TextMatrix(r, 2);
        numbers << list->RowData(r).toString();
    }
    EXPECT_EQ(days, (QStringList{u"2026/06/20"_qs, u"2026/06/01"_qs, u"2026/05/01"_qs}));
    EXPECT_EQ(numbers, (QStringList{u"2"_qs, u"3"_qs, u"1"_qs}));
}

// Tab and Shift+Tab leave the list at once after a click on a cell, as from every list.
TEST_F(CustList, TabLeavesTheListAfterAClickOnANameCell) {
    addFour();
    fCustMast* w = openLarge();
    w->show();
    w->activateWindow();
    // Keyboard focus needs an active window, so the test waits for that before its first click.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    FlexGrid* g = w->custList();
    const int row = rowOf(g, u"5"_qs);
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        const QRect r = g->visualRect(g->model()->index(row - 1, g->ColIndex(u"氏名"_qs) - 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == g; }, 5000));
        // Qt delivers Shift+Tab as a key of its own, Key_Backtab, so the key changes together with
        // the modifier.
        QTest::keyClick(QApplication::focusWidget(), mods ? Qt::Key_Backtab : Qt::Key_Tab, mods);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != g; }, 5000))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
}
