// The assignment dialog: who is listed (customers with a name and a sendable address,
// agents by kind), the kind ribbons, the remembered header sort, and the confirmation
// of each mode.
#include "mail/SendFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/config/ConfigSetting.h"
#include "mail/settings/fMailSetCust.h"
#include "platform/controls/VbTextBox.h"
#include "support/ChoiceSteps.h"
#include "support/TypeText.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Tests the assignment dialog by driving it from inside its show hook. A test fills 顧客マスタ or
// 業者マスタ, sets the mode and the mail count on the dialog, installs a lambda with setShowHook() and
// calls ShowModal(), during which the lambda gets the dialog and clicks, types and searches in it.
// The confirmations asked are collected in boxes, a refusal is queued in answers, and
// SelectCustNo() is read after ShowModal() returns. The hook and the remembered sort
// (CustSortItem, CustSortMode) outlive a dialog, so TearDown() puts them back.
class AssignDialogTest : public SendFixture {
protected:
    // The hook is emptied because its lambda captures locals of the test body by reference; those
    // are gone by now, and a later dialog must not run it.
    void TearDown() override {
        fMailSetCust::setShowHook({});
        CustSortItem = savedItem;
        CustSortMode = savedMode;
        SendFixture::TearDown();
    }
    // The column names go into the SQL text through arg(), since a ? can stand only for a value.
    // Each call fills one address column and sets one send flag, so the caller decides which
    // address the customer has; a null QVariant makes a customer without a name.
    void customer(int no, const QVariant& name, const QString& kana, int kind, const QString& column, const QString& flag) {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 氏名フリガナ, 顧客種別, [%1], [%2]) VALUES (?,?,?,?,'a@x.jp',True)")
                       .arg(column, flag),
                   {no, name, kana, kind});
    }
    // 山田 (kind 0), 青木 (kind 1) and 佐藤 (kind 5), each with a sendable address.
    void threeCustomers() {
        customer(1, QStringLiteral("山田"), QStringLiteral("ヤマダ"), 0, QStringLiteral("Email"), QStringLiteral("Email送信"));
        customer(2, QStringLiteral("青木"), QStringLiteral("アオキ"), 1, QStringLiteral("携帯Email"), QStringLiteral("携帯送信"));
        customer(3, QStringLiteral("佐藤"), QStringLiteral("サトウ"), 5, QStringLiteral("Email3"), QStringLiteral("Email送信3"));
    }
    // The one confirmation asked, naming 山田 for the mails, and 山田 handed back.
    void expectAssignedToYamada(const fMailSetCust& dialog, int mails) {
        // A failed ASSERT leaves only this helper, which is enough to keep boxes[0] from being
        // read when nothing was asked. Callers clear boxes just before pressing 割付, so earlier
        // prompts do not count.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択した %1 件のメールを\r\n顧客番号： 1  氏名： 山田様\r\nに割付してもよろしいですか？").arg(mails));
        EXPECT_EQ(dialog.SelectCustNo(), QStringLiteral("1"));
    }
    // The dialog shown, its list laid out.
    static FlexGrid* shownList(fMailSetCust& d) {
        // Presses are aimed at cell positions, which are settled only once the pending show and
        // layout events have run.
        d.show();
        QApplication::processEvents();
        return d.list();
    }
    // Gives each row as number|kind, such as "1|通常". Row 0 holds the headers, so reading starts at
    // 1; a kind without a caption leaves the part after the bar empty, as in "3|" for kind 5.
    static QStringList listed(fMailSetCust& d) {
        QStringList out;
        for (int r = 1; r < d.list()->Rows(); ++r)
            out << d.list()->TextMatrix(r, 1) + u'|' + d.list()->TextMatrix(r, 2);
        return out;
    }
    // Read when the fixture object is built, before the test body can change the two globals;
    // GoogleTest builds a new object for each test.
    QString savedItem = CustSortItem, savedMode = CustSortMode;
};

TEST_F(AssignDialogTest, CustomersKindsAndTheRememberedSort) {
    // An empty sort item stands for nothing remembered, so the list opens in order of reading.
    // Both globals are set before the dialog is built.
    CustSortItem.clear();
    CustSortMode = QStringLiteral("ASC");
    threeCustomers();
    // Customer 4 has no name and customer 5 has an address only in 携帯Email2; the first list
    // expected below leaves both out.
    customer(4, QVariant(), QStringLiteral("ナシ"), 0, QStringLiteral("Email"), QStringLiteral("Email送信"));
    customer(5, QStringLiteral("携帯2"), QStringLiteral("ケイタイ"), 0, QStringLiteral("携帯Email2"), QStringLiteral("携帯送信2"));
    fMailSetCust dialog;
    dialog.setSelectItemsCount(2);
    bool ran = false;
    // The checks run inside ShowModal(), so ran is needed to tell a hook that passed from one that
    // was not called at all.
    fMailSetCust::setShowHook([&](fMailSetCust& d) {
        ran = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("顧客割付"));
        // The order follows the readings アオキ, サトウ, ヤマダ, not the numbers.
        EXPECT_EQ(listed(d), (QStringList{QStringLiteral("2|成約済"), QStringLiteral("3|"), QStringLiteral("1|通常")}));
        EXPECT_EQ(d.list()->TextMatrix(1, 0), QStringLiteral("0"));
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("pbSetCust"))->isEnabled());
        // 成約/客止: every kind but 0.
        d.findChild<QPushButton*>(QStringLiteral("rbnType(2)"))->click();
        d.pbSearchAction_Click();
        EXPECT_EQ(listed(d), (QStringList{QStringLiteral("2|成約済"), QStringLiteral("3|")}));
        d.findChild<QPushButton*>(QStringLiteral("rbnType(1)"))->click();
        d.pbSearchAction_Click();
        EXPECT_EQ(listed(d), QStringList{QStringLiteral("1|通常")});
        // Undoes the narrowing to kind 0 as well: 佐藤, of kind 5, is expected back in the list
        // after the next search.
        d.findChild<QPushButton*>(QStringLiteral("pbClear"))->click();
        // The name header sorts the rows and the next search, a second click turns the
        // order; 顧客No sorts the rows by number and the search by reading, as it is no column.
        d.RecordSort(3);
        d.pbSearchAction_Click();
        // The reading and the number follow the chosen column as tie-breakers.
        EXPECT_EQ(d.SortItems(), QStringLiteral("氏名,氏名フリガナ,顧客番号"));
        EXPECT_EQ(listed(d).first(), QStringLiteral("3|"));  // 佐藤 < 山田 < 青木 in code order
        d.RecordSort(3);
        EXPECT_EQ(d.SortMode(), QStringLiteral("DESC"));
        // The mode was DESC a line earlier, yet 山田 (1) must come first: a newly chosen column
        // starts ascending. The search that follows then orders by reading again, which brings 青木
        // (2) to the top.
        d.RecordSort(1);
        EXPECT_EQ(listed(d).first(), QStringLiteral("1|通常"));
        d.pbSearchAction_Click();
        EXPECT_EQ(d.SortItems(), QStringLiteral("氏名フリガナ,顧客番号"));
        EXPECT_EQ(listed(d).first(), QStringLiteral("2|成約済"));
        // A typed apostrophe never stays; a blank between words does.
        auto* search = d.findChild<VbTextBox*>(QStringLiteral("txtSearch"));
        search->setText(QStringLiteral("山 '田"));
        EXPECT_EQ(search->text(), QStringLiteral("山 田"));
        search->setText(QStringLiteral("山'田"));
        EXPECT_EQ(search->text(), QStringLiteral("山田"));
        d.pbSearchAction_Click();
        EXPECT_EQ(listed(d), QStringList{QStringLiteral("1|通常")});
        d.ChooseRow(1);
        // Drops whatever was asked before, so the helper after ShowModal() counts the assignment
        // prompt alone.
        boxes.clear();
        d.findChild<QPushButton*>(QStringLiteral("pbSetCust"))->click();
    });
    dialog.ShowModal();
    ASSERT_TRUE(ran);
    expectAssignedToYamada(dialog, 2);
}

// A name written with a blank is found by the name typed with its blank, in both modes.
TEST_F(AssignDialogTest, ABlankTypedBetweenTwoWordsStaysAndFindsTheName) {
    // The two names differ only in the blank, so exactly one row found proves that the blank took
    // part in the search.
    customer(1, QStringLiteral("山田 太郎"), QStringLiteral("ヤマダ"), 0, QStringLiteral("Email"), QStringLiteral("Email送信"));
    customer(2, QStringLiteral("山田太郎"), QStringLiteral("ヤマダ"), 0, QStringLiteral("Email"), QStringLiteral("Email送信"));
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 業者種別) VALUES (5, 'ABC 不動産', 'o@x.jp', 1)"));
    // kept is the text the box should hold after typing, listed the number of rows found. A
    // leading blank is dropped, while a trailing one stays in the box and still does not stop ABC
    // 不動産 from being found.
    struct Case { bool agents; QString typed, kept; int listed; };
    const Case cases[] = {{false, QStringLiteral(" 山田 太郎"), QStringLiteral("山田 太郎"), 1},
                          {true, QStringLiteral("ABC 不動産 "), QStringLiteral("ABC 不動産 "), 1}};
    for (const Case& c : cases) {
        fMailSetCust dialog;
        dialog.setSelectItemsCount(1);
        dialog.setSetGyosyaMode(c.agents);
        QString kept;
        // Stays -1 if the hook does not run, which fails the row check below without a separate
        // flag.
        int rows = -1;
        fMailSetCust::setShowHook([&](fMailSetCust& d) {
            auto* search = d.findChild<VbTextBox*>(QStringLiteral("txtSearch"));
            search->clear();
            typeText(search, c.typed);
            kept = search->text();
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("pbSearchAction")), Qt::LeftButton);
            // Rows() counts the header row too.
            rows = d.list()->Rows() - 1;
        });
        dialog.ShowModal();
        EXPECT_EQ(kept, c.kept) << c.agents;
        EXPECT_EQ(rows, c.listed) << c.agents;
    }
}

// The label follows mouse and keyboard, but not setRow() called by code. The steps build on each
// other: rows 1, 2, 3 are 青木, 佐藤, 山田, and after setRow(2) the label still says 青木様 while the next
// down arrow goes from row 2 to 3 and shows 山田様. The prompt must then name the customer last
// shown.
TEST_F(AssignDialogTest, TheNameAndTheConfirmationFollowEveryCustomerTheUserMakesCurrent) {
    threeCustomers();
    fMailSetCust dialog;
    dialog.setSelectItemsCount(1);
    bool ran = false;
    fMailSetCust::setShowHook([&](fMailSetCust& d) {
        ran = true;
        FlexGrid* list = shownList(d);
        // The steps below use fixed row numbers, so a different order stops the hook here.
        ASSERT_EQ(listed(d), (QStringList{QStringLiteral("2|成約済"), QStringLiteral("3|"), QStringLiteral("1|通常")}));
        auto* name = d.findChild<QLabel*>(QStringLiteral("pnlName"));
        runChoiceSteps({
            {"a left press on 青木", pressOn(list, 1, 3), QStringLiteral("青木様")},
            {"the down arrow", keyOn(list, Qt::Key_Down), QStringLiteral("佐藤様")},
            {"ctrl end", keyOn(list, Qt::Key_End, Qt::ControlModifier), QStringLiteral("山田様")},
            {"a right press on 青木", pressOn(list, 1, 3, Qt::RightButton), QStringLiteral("青木様")},
            {"佐藤 made current by code", [list] { list->setRow(2); }, QStringLiteral("青木様")},
            {"the down arrow to 山田", keyOn(list, Qt::Key_Down), QStringLiteral("山田様")},
        }, [name] { return name->text(); });
        boxes.clear();
        d.findChild<QPushButton*>(QStringLiteral("pbSetCust"))->click();
    });
    dialog.ShowModal();
    ASSERT_TRUE(ran);
    expectAssignedToYamada(dialog, 1);
}

// A header click moves the rows; the customer the user chose and sees named stays the
// current row, 割付 waits for a click on a row (the header click disabled it) and then
// assigns to that customer.
TEST_F(AssignDialogTest, AHeaderClickKeepsTheChosenCustomerTheOneAssigned) {
    threeCustomers();
    fMailSetCust dialog;
    dialog.setSelectItemsCount(1);
    struct Case {
        const char* header;
        // Counted as the grid counts, with the fixed column as 0; the header view numbers its
        // sections from 0 without it, hence col - 1 below.
        int col;
        QString firstRow;  // the number in the first row after the click
    };
    const Case cases[] = {
        {"氏名", 3, QStringLiteral("3")},      // 佐藤 < 山田 < 青木 in code order
        {"氏名 again", 3, QStringLiteral("2")},
        {"顧客No", 1, QStringLiteral("1")},
        {"顧客No again", 1, QStringLiteral("3")},
    };
    bool ran = false;
    fMailSetCust::setShowHook([&](fMailSetCust& d) {
        ran = true;
        FlexGrid* list = shownList(d);
        ASSERT_EQ(listed(d).first(), QStringLiteral("2|成約済"));
        pressCell(list, 1, 3);  // 青木
        auto* name = d.findChild<QLabel*>(QStringLiteral("pnlName"));
        ASSERT_EQ(name->text(), QStringLiteral("青木様"));
        QHeaderView* header = list->horizontalHeader();
        // The sort carries over from one case to the next, so their order matters. 青木 moves from
        // row 1 to rows 3, 1, 2 and 2 in turn, and Row() has to follow each move.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.header);
            // Five pixels in from the section's left edge, off the border where a press could
            // start a column resize.
            const QPoint at(header->sectionViewportPosition(c.col - 1) + 5, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            EXPECT_EQ(list->TextMatrix(1, 1), c.firstRow);
            EXPECT_EQ(list->TextMatrix(list->Row(), 1), QStringLiteral("2"));
            EXPECT_EQ(name->text(), QStringLiteral("青木様"));
            auto* assign = d.findChild<QPushButton*>(QStringLiteral("pbSetCust"));
            EXPECT_FALSE(assign->isEnabled());
            // Presses the row that is already current; this must be enough to enable 割付 again
            // without changing the customer.
            pressCell(list, list->Row(), 2);
            EXPECT_EQ(name->text(), QStringLiteral("青木様"));
            // Refused on each pass, so the dialog can be used for the next case and SelectCustNo()
            // is still empty at the end.
            answers = {MsgBox::vbCancel};
            boxes.clear();
            assign->click();
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択した 1 件のメールを\r\n顧客番号： 2  氏名： 青木様\r\nに割付してもよろしいですか？"));
        }
    });
    dialog.ShowModal();
    ASSERT_TRUE(ran);
    EXPECT_EQ(dialog.SelectCustNo(), QString());
}

// A click on the number header sorts the rows shown by number, customers and agents alike;
// a second click turns the order.
TEST_F(AssignDialogTest, TheNumberHeaderSortsTheRowsByNumberInBothModes) {
    // Chosen to tell numbers from text: as text 10 would come before 7 and 9, as numbers the order
    // is 7, 9, 10. They are also inserted unsorted.
    for (int no : {9, 10, 7}) {
        customer(no, QStringLiteral("顧客%1").arg(no), QStringLiteral("コキャク"), 0, QStringLiteral("Email"), QStringLiteral("Email送信"));
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 業者種別) VALUES (?, ?, 'o@x.jp', 1)"),
                   {no, QStringLiteral("業者%1").arg(no)});
    }
    // Both passes share the remembered sort. The customer pass ends in descending order, yet the
    // first click on the agents must give ascending numbers again.
    for (bool agents : {false, true}) {
        SCOPED_TRACE(agents ? "agents" : "customers");
        fMailSetCust dialog;
        dialog.setSetGyosyaMode(agents);
        dialog.setSelectItemsCount(1);
        QStringList first, second;
        fMailSetCust::setShowHook([&](fMailSetCust& d) {
            QHeaderView* header = d.list()->horizontalHeader();
            // Section 0 is grid column 1, the number.
            const QPoint at(header->sectionViewportPosition(0) + 5, header->height() / 2);
            const auto numbers = [&d] {
                QStringList out;
                for (int r = 1; r < d.list()->Rows(); ++r)
                    out << d.list()->TextMatrix(r, 1);
                return out;
            };
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            first = numbers();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            second = numbers();
        });
        dialog.ShowModal();
        EXPECT_EQ(first, (QStringList{QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("10")}));
        EXPECT_EQ(second, (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("7")}));
    }
}

// Agent 7 (kind 1) is listed in both passes, agent 8 (kind 4) only when owners are made visible.
// The prompt uses the agent wording, and a refusal hands back no number.
TEST_F(AssignDialogTest, AgentsByKindAndTheirConfirmation) {
    for (const auto& [no, kind] : {std::pair{7, 1}, std::pair{8, 4}})
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 業者種別) VALUES (?, ?, 'o@x.jp', ?)"),
                   {no, QStringLiteral("業者%1").arg(no), kind});
    for (bool owners : {false, true}) {
        fMailSetCust dialog;
        dialog.setSetGyosyaMode(true);
        dialog.setOwnerVisibleMode(owners);
        dialog.setSelectItemsCount(1);
        answers = {MsgBox::vbCancel};
        boxes.clear();
        fMailSetCust::setShowHook([&](fMailSetCust& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("業者割付"));
            EXPECT_EQ(d.list()->TextMatrix(0, 1), QStringLiteral("業者No"));
            // rowOf() gives a negative row for a number that is not listed.
            EXPECT_EQ(d.rowOf(QStringLiteral("8")) >= 0, owners);
            d.ChooseRow(d.rowOf(QStringLiteral("7")));
            d.ConfirmAssign(QStringLiteral("7"));
        });
        dialog.ShowModal();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択した 1 件のメールを\r\n業者番号： 7  業者名： 業者7様\r\nに割付してもよろしいですか？"));
        EXPECT_EQ(dialog.SelectCustNo(), QString());
    }
}

} // namespace
