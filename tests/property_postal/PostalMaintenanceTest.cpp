/*
 * Exercises the postal look-up dialog, both as a plain look-up and in the maintenance mode that
 * can add, change and delete rows. Most tests fill the table directly, run a search to load the
 * list, work the controls, and then compare grid, labels, captured boxes and stored rows. The
 * deletion tests hook onPairDone, which is called from inside the run, to press buttons or inspect
 * the window while rows are being deleted. Tests that open the dialog modally register their
 * action first, because the opening call blocks until the dialog closes.
 */
#include <QScrollBar>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QItemSelectionModel>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PostalFixture.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "support/ModalDialogs.h"
#include "core/dialogs/MessageWindow.h"
#include "shell/startup/dAboutBox.h"
#include "platform/controls/VbTextBox.h"
#include "property/dPostAddrEx.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

using DialogTest::child;

namespace {

struct PostalMaintenanceTest : PostalFixture {
    // The number of rows comes from the dialog and the texts from the grid, so the two have to
    // agree for a comparison to hold.
    QList<Pair> listed(dPostAddrEx& d) {
        auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        QList<Pair> out;
        for (int row = 1; row <= d.RowCount(); ++row)
            out.append({grid->TextMatrix(row, grid->ColIndex(U(u"郵便番号"))), grid->TextMatrix(row, grid->ColIndex(U(u"住所")))});
        return out;
    }
    // Prepare comes before the search. An empty code and an empty address set no condition, so the
    // whole table is listed. Call type 1 is maintenance, 0 the plain look-up.
    void open(dPostAddrEx& d, int callType = 1) {
        d.Prepare(U(u"郵便番号"), callType);
        d.PostQuery_Search(QString(), QString(), U(u"郵便番号"));
    }
    // Takes the data row counted from 1, as the count label shows it, while the model counts from
    // 0. Moving the current row also fills the two boxes.
    void pick(dPostAddrEx& d, int dataRow) {
        auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        grid->setCurrentIndex(grid->model()->index(dataRow - 1, 0));
    }
    // The range is set after pick, because moving the current row changes the selection itself.
    // The indexes name just column 0; the Rows flag widens them to whole rows.
    void selectRows(dPostAddrEx& d, int from, int to) {
        auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        pick(d, from);
        grid->selectionModel()->select(QItemSelection(grid->model()->index(from - 1, 0), grid->model()->index(to - 1, 0)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

// Halves round to the even second: 2.5 s gives 2 and 3.5 s gives 4. The unit is chosen before
// rounding, so 60.5 s rounds to 60 yet reads 1分, while exactly 60 s still reads 60秒. Hours begin
// at 61 minutes: 3,659 s is 60分59秒 and 3,660 s is 1時間1分. A part that is zero is left out.
TEST(PostalTimeText, DurationsAndTimeLeft) {
    const std::pair<int, const char16_t*> cases[] = {
        {0, u"0秒"},          {60'000, u"60秒"},        {61'000, u"1分1秒"},        {120'000, u"2分"},
        {3'600'000, u"60分"}, {3'659'000, u"60分59秒"}, {3'660'000, u"1時間1分"},   {7'200'000, u"2時間"},
        {60'500, u"1分"},     {2'500, u"2秒"},          {3'500, u"4秒"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(dPostAddrEx::TimeFormat(ms), U(text)) << ms;
    // Two of ten done in 10 s makes 5 s apiece, so the eight that remain need 40 s.
    EXPECT_EQ(dPostAddrEx::RemainTimeText(10'000, 2, 10), U(u"40秒"));
    // With nothing done there is no average to divide by, and the text falls back to zero seconds.
    EXPECT_EQ(dPostAddrEx::RemainTimeText(0, 0, 10), U(u"0秒"));
}

TEST_F(PostalMaintenanceTest, MaintenanceControlsOnlyWithCallTypeOne) {
    for (int callType : {0, 1}) {
        dPostAddrEx d;
        open(d, callType);
        // isVisible is false for a child of a hidden window, so the dialog must be shown before
        // the buttons are asked.
        d.show();
        for (const char* name : {"pbAdd", "pbEdit", "pbDel", "pbGetPostData"})
            EXPECT_EQ(child<QPushButton>(d, QString::fromLatin1(name))->isVisible(), callType == 1) << name << callType;
        EXPECT_FALSE(child<QPushButton>(d, QStringLiteral("pbAbort"))->isVisible());
    }
}

// The client area and the columns are given in twips and pixels of the screen: at another
// density the pixels of the columns stay, the window follows its twips.
TEST_F(PostalMaintenanceTest, SizesFollowTheScreensTwipsPerPixel) {
    insert({{U(u"1000001"), U(u"甲")}});
    const std::int16_t kept = TwipsPerPixel;
    for (const std::int16_t tpp : {std::int16_t(15), std::int16_t(12)}) {
        SCOPED_TRACE(tpp);
        TwipsPerPixel = tpp;
        dPostAddrEx d;
        open(d);
        d.show();
        // Integer division gives 394 by 518 pixels at 15 twips and 492 by 647 at 12.
        EXPECT_EQ(d.size(), QSize(5910 / tpp, 7770 / tpp));
        auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        // The widths are kept in twips, so 60 pixels are 900 twips at 15 per pixel and 720 at 12.
        EXPECT_EQ(grid->ColWidth(grid->ColIndex(U(u"郵便番号"))) / tpp, 60);
        EXPECT_EQ(grid->ColWidth(grid->ColIndex(U(u"住所"))) / tpp, 305);
    }
    TwipsPerPixel = kept;
}

TEST_F(PostalMaintenanceTest, RowButtonsStepAndSelectionIsCounted) {
    insert({{U(u"1000001"), U(u"甲")}, {U(u"1000002"), U(u"乙")}, {U(u"1000003"), U(u"丙")}});
    dPostAddrEx d;
    open(d);
    auto* count = child<QLabel>(d, QStringLiteral("lbSearchCount"));
    child<QPushButton>(d, QStringLiteral("pbFor"))->click();  // no row current: nothing moves
    EXPECT_EQ(count->text(), QStringLiteral("0/3"));
    pick(d, 2);
    // Starting on row 2, the single steps stop at either end instead of wrapping round: pbFor on
    // the last row stays at 3 and pbBack on the first stays at 1.
    const std::pair<const char*, const char*> steps[] = {
        {"pbFor", "3/3"}, {"pbFor", "3/3"}, {"pbDashBack", "1/3"}, {"pbBack", "1/3"}, {"pbDashFor", "3/3"}, {"pbBack", "2/3"}};
    for (const auto& [name, text] : steps) {
        child<QPushButton>(d, QString::fromLatin1(name))->click();
        EXPECT_EQ(count->text(), QString::fromLatin1(text)) << name;
    }
    EXPECT_EQ(child<QLabel>(d, QStringLiteral("lbMessage"))->text(), U(u"郵便番号[ 1000002 ]を選択しています"));
    auto* code = child<VbTextBox>(d, QStringLiteral("txtPostNo"));
    auto* address = child<VbTextBox>(d, QStringLiteral("txtAddress"));
    // The boxes still hold row 2 from pick, although the current row is now the third.
    child<QPushButton>(d, QStringLiteral("pbDashFor"))->click();
    EXPECT_EQ(code->text(), QStringLiteral("1000002")) << "the row buttons leave the boxes as they are";
    EXPECT_EQ(address->text(), U(u"乙"));

    // a click on the current row takes it again, also after the boxes were edited
    d.show();
    auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
    code->setText(QStringLiteral("999"));
    const QRect cell = grid->visualRect(grid->model()->index(2, 0));
    // Row 3 is current already, so no change of the current row is signalled and the click itself
    // has to fill the boxes.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(code->text(), QStringLiteral("1000003"));
    EXPECT_EQ(address->text(), U(u"丙"));
    selectRows(d, 1, 3);
    EXPECT_EQ(child<QLabel>(d, QStringLiteral("lbOperate"))->text(), U(u"3件 選択中..."));
    // The count is text for several rows; a single selected row empties it.
    selectRows(d, 2, 2);
    EXPECT_TRUE(child<QLabel>(d, QStringLiteral("lbOperate"))->text().isEmpty());
}

TEST_F(PostalMaintenanceTest, EnterInEitherBoxSearchesUnderTheSearchingLine) {
    insert({{U(u"1000001"), U(u"東京都千代田区")}, {U(u"5300001"), U(u"大阪府大阪市北区")}});
    dPostAddrEx d;
    open(d);
    d.show();
    auto* message = child<QLabel>(d, QStringLiteral("lbMessage"));
    QStringList linesWhileLoading;
    auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
    // Reads the message at the moment the model changes, which is the way to see a text that has
    // been replaced again by the time the search returns. Either signal counts as loading.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, &d, [&] { linesWhileLoading << message->text(); });
    QObject::connect(grid->model(), &QAbstractItemModel::layoutChanged, &d, [&] { linesWhileLoading << message->text(); });
    const struct {
        const char* box;
        const char16_t* text;
        QStringList codes;
    } cases[] = {{"txtPostNo", u"530", {QStringLiteral("5300001")}}, {"txtAddress", u"千代田", {QStringLiteral("1000001")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Both boxes are emptied so that the text of the case before does not narrow this search.
        child<VbTextBox>(d, QStringLiteral("txtPostNo"))->clear();
        child<VbTextBox>(d, QStringLiteral("txtAddress"))->clear();
        auto* box = child<VbTextBox>(d, QString::fromLatin1(c.box));
        box->setText(U(c.text));
        // Cleared right before the key press, so the first recorded line belongs to this search.
        linesWhileLoading.clear();
        QTest::keyClick(box, Qt::Key_Return);
        QStringList codes;
        for (const Pair& p : listed(d))
            codes << p.first;
        EXPECT_EQ(codes, c.codes);
        ASSERT_FALSE(linesWhileLoading.isEmpty());
        EXPECT_EQ(linesWhileLoading.first(), U(u"検索中．．．しばらくお待ちください"));
        EXPECT_EQ(message->text(), U(u"一覧から選択してください"));
        // Enter in a dialog can also press a default button, so the window has to be still open
        // after the search.
        EXPECT_TRUE(d.isVisible());
    }
}

// The code box takes digits, Backspace, Tab and Enter from the keyboard; a paste is a key
// it drops.
TEST_F(PostalMaintenanceTest, TheCodeBoxTakesDigitsOnlyAndNoPaste) {
    dPostAddrEx d;
    open(d);
    auto* box = child<VbTextBox>(d, QStringLiteral("txtPostNo"));
    // The letter, the hyphen, the space and the full-width digit are dropped, which leaves 123.
    box->typeText(QStringLiteral("12a-3 ４"));
    EXPECT_EQ(box->text(), QStringLiteral("123"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    // The clipboard text contains digits on purpose: filtering the paste would give 12456, whereas
    // dropping it whole leaves 12.
    QApplication::clipboard()->setText(QStringLiteral("-456"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("12"));
}

// Each opening in a run of the program comes up where the last one closed; the first
// at the screen's top-left corner.
TEST_F(PostalMaintenanceTest, TheLookUpReopensWhereItLastClosed) {
    insert({{U(u"1000001"), U(u"甲")}});
    QList<QPoint> shownAt;
    const auto look = [&](QPoint moveBy) {
        // Registered before PostSearch, which does not return until the dialog has closed. The
        // position is noted before the move, so it is the place where the dialog opened.
        TestDialogs::whenModal<dPostAddrEx>([&shownAt, moveBy](dPostAddrEx* d) {
            shownAt << d->pos();
            d->move(d->pos() + moveBy);
            d->reject();
        });
        QString code, address;
        // The first opening is expected at the corner of the screen in spite of the two values of
        // 100 passed here.
        dPostAddrEx::PostSearch(code, address, U(u"郵便番号"), 100, 100, 0, 0);
    };
    look(QPoint(40, 30));
    look(QPoint());
    ASSERT_EQ(shownAt.size(), 2);
    EXPECT_EQ(shownAt[0], QGuiApplication::primaryScreen()->geometry().topLeft());
    // The second opening adds the 40 and 30 pixels by which the first was moved before it closed.
    EXPECT_EQ(shownAt[1], shownAt[0] + QPoint(40, 30));
}

TEST_F(PostalMaintenanceTest, BothBoxesDropForbiddenCharacters) {
    dPostAddrEx d;
    open(d);
    for (const char* name : {"txtPostNo", "txtAddress"}) {
        auto* box = child<VbTextBox>(d, QString::fromLatin1(name));
        // The text is set by code and not typed, so the filter has to act on the change of the
        // text and not just on key presses. The bar, the quote and the bracket go and 1234 stays.
        box->setText(QStringLiteral("12|3'4["));
        EXPECT_EQ(box->text(), QStringLiteral("1234")) << name;
    }
}

TEST_F(PostalMaintenanceTest, InputIsCheckedBeforeAdding) {
    dPostAddrEx d;
    open(d);
    d.show();
    auto* code = child<VbTextBox>(d, QStringLiteral("txtPostNo"));
    auto* address = child<VbTextBox>(d, QStringLiteral("txtAddress"));
    // Without the letter and the hyphen eight digits are typed, and the eighth no longer fits.
    QTest::keyClicks(code, QStringLiteral("12a-345678"));
    EXPECT_EQ(code->text(), QStringLiteral("1234567"));  // digits only, seven at most

    // An empty code is also shorter than seven digits, yet exactly one box is expected, so
    // checking stops at the first message.
    const struct {
        const char16_t* code;
        const char16_t* address;
        const char16_t* message;
    } cases[] = {{u"", u"東京都", u"郵便番号を入力してください"},
                 {u"123456", u"東京都", u"7桁の郵便番号を入力してください"},
                 {u"1234567", u"", u"住所を入力してください"}};
    for (const auto& c : cases) {
        boxes.clear();
        code->setText(U(c.code));
        address->setText(U(c.address));
        d.pbAdd_Click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, U(c.message));
        EXPECT_EQ(boxes[0].title, U(u"郵便番号 - 住所追加"));
    }
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(PostalMaintenanceTest, AddRefusesAnExistingPairAndStoresANewOne) {
    insert({{U(u"1000001"), U(u"東京都千代田区千代田")}});
    dPostAddrEx d;
    open(d);
    auto* code = child<VbTextBox>(d, QStringLiteral("txtPostNo"));
    auto* address = child<VbTextBox>(d, QStringLiteral("txtAddress"));
    code->setText(QStringLiteral("1000001"));
    address->setText(U(u"東京都千代田区千代田"));
    d.pbAdd_Click();
    EXPECT_EQ(prompts(), QStringList{U(u"すでに全く同じデータが登録されているので追加しません")});
    EXPECT_EQ(stored().size(), 1);

    boxes.clear();
    address->setText(U(u"東京都千代田区O'Hara"));  // the box drops the quote as it changes
    d.pbAdd_Click();
    EXPECT_TRUE(boxes.isEmpty());
    // The new pair comes first because stored() sorts by address within a code, and the Latin
    // letters sort ahead of the kanji.
    EXPECT_EQ(stored(), (QList<Pair>{{U(u"1000001"), U(u"東京都千代田区OHara")}, {U(u"1000001"), U(u"東京都千代田区千代田")}}));
    EXPECT_EQ(d.RowCount(), 2);
    // After adding, the list is loaded again and the new row, which sorts first, is made current.
    EXPECT_EQ(child<QLabel>(d, QStringLiteral("lbSearchCount"))->text(), QStringLiteral("1/2"));  // the new row is current
}

TEST_F(PostalMaintenanceTest, APairStoredTwiceIsListedOnceChangedOnceDeletedTwice) {
    insert({{U(u"1000002"), U(u"東京都千代田区皇居外苑")}, {U(u"1000002"), U(u"東京都千代田区皇居外苑")},
            {U(u"1600022"), U(u"東京都新宿区新宿")}});
    dPostAddrEx d;
    open(d);
    EXPECT_EQ(listed(d), (QList<Pair>{{U(u"1000002"), U(u"東京都千代田区皇居外苑")}, {U(u"1600022"), U(u"東京都新宿区新宿")}}));

    pick(d, 1);
    child<VbTextBox>(d, QStringLiteral("txtAddress"))->setText(U(u"東京都千代田区外苑"));
    d.pbEdit_Click();
    EXPECT_EQ(prompts(), QStringList{U(u"このデータを変更します\r\nよろしいですか？")});
    // Two equal rows were stored and one was changed, so the other keeps the old address and the
    // two now show as separate pairs.
    EXPECT_EQ(stored(), (QList<Pair>{{U(u"1000002"), U(u"東京都千代田区外苑")}, {U(u"1000002"), U(u"東京都千代田区皇居外苑")},
                                     {U(u"1600022"), U(u"東京都新宿区新宿")}}));

    boxes.clear();
    insert({{U(u"1000002"), U(u"東京都千代田区外苑")}});
    // The row was inserted behind the dialog's back, so the list needs a new search before the
    // test goes on.
    d.PostQuery_Search(QString(), QString(), U(u"郵便番号"));
    pick(d, 1);  // 外苑, now stored twice
    auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
    // Deletion goes by the selected rows, not by the current one.
    grid->clearSelection();  // current but not selected: nothing asked, nothing deleted
    d.pbDel_Click();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(stored().size(), 4);
    pick(d, 1);
    grid->selectRow(0);
    d.pbDel_Click();
    EXPECT_EQ(prompts(), QStringList{U(u"このデータを削除します\r\nよろしいですか？")});
    // Both copies of the pair go with the one listed row, so two of the four stored rows remain.
    EXPECT_EQ(stored(), (QList<Pair>{{U(u"1000002"), U(u"東京都千代田区皇居外苑")}, {U(u"1600022"), U(u"東京都新宿区新宿")}}));
}

// The list selects one range of rows from the current row, in maintenance only: a Ctrl click is
// a plain click (no row is picked on its own, so the count and the deletion read one range),
// and a Shift click extends; the look-up takes one row at a time.
TEST_F(PostalMaintenanceTest, TheListSelectsOneRangeOfRowsAndOnlyInMaintenance) {
    insert({{U(u"1000001"), U(u"甲")}, {U(u"1000002"), U(u"乙")}, {U(u"1000003"), U(u"丙")}, {U(u"1000004"), U(u"丁")}});
    for (const int callType : {1, 0}) {
        SCOPED_TRACE(callType == 1 ? "maintenance" : "look-up");
        dPostAddrEx d;
        open(d, callType);
        d.show();
        // Clicks are aimed at cell positions, which are settled once the window is really on the
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        const auto click = [grid](int row, Qt::KeyboardModifiers modifiers) {
            // ColIndex counts the grid's columns with one more in front than the model has, and
            // rows are counted from 1, so both are lowered by one.
            const QRect cell = grid->visualRect(grid->model()->index(row - 1, grid->ColIndex(U(u"住所")) - 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
        };
        click(1, {});
        // An added selection would give rows 1 and 3; as a plain click it leaves row 3 alone.
        click(3, Qt::ControlModifier);
        EXPECT_EQ(grid->SelectedRows(), QList<int>{3});
        // The range runs upwards from the current row 3 to row 1. In the plain look-up the same
        // click just takes row 1.
        click(1, Qt::ShiftModifier);
        EXPECT_EQ(grid->SelectedRows(), callType == 1 ? (QList<int>{1, 2, 3}) : QList<int>{1});
        if (callType != 1)
            continue;
        EXPECT_EQ(child<QLabel>(d, QStringLiteral("lbOperate"))->text(), U(u"3件 選択中..."));
        boxes.clear();
        // Answering no keeps the four rows for the second round and still captures the count in
        // the question.
        answers = {MsgBox::vbNo};
        d.pbDel_Click();
        EXPECT_EQ(prompts(), QStringList{U(u"3 件のデータを削除します\r\nよろしいですか？")});
        EXPECT_EQ(stored().size(), 4);
    }
}

TEST_F(PostalMaintenanceTest, ManySelectedRowsAskFirstAndNoKeepsThem) {
    QList<Pair> rows;
    // Six padded digits after the leading 1 give seven-digit codes from 1000000 to 1000100.
    for (int i = 0; i < 101; ++i)
        rows.append({QStringLiteral("1%1").arg(i, 6, 10, QLatin1Char('0')), U(u"某県某市")});
    insert(rows);
    dPostAddrEx d;
    open(d);
    // The warning about the long duration starts above 100 rows, so the two counts stand on either
    // side of the limit.
    for (int count : {100, 101}) {
        boxes.clear();
        answers = {MsgBox::vbNo};
        selectRows(d, 1, count);
        d.pbDel_Click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QString::number(count) + U(u" 件のデータを削除します\r\n") +
                                       (count > 100 ? U(u"削除にはかなり時間がかかりますがよろしいですか？") : U(u"よろしいですか？")));
    }
    EXPECT_EQ(stored().size(), 101);
}

// The run's controls stand in the frame frmProcess below the search frame.
TEST_F(PostalMaintenanceTest, TheRunsControlsStandInTheirFrame) {
    dPostAddrEx d;
    open(d);
    auto* frame = child<QFrame>(d, QStringLiteral("frmProcess"));
    ASSERT_NE(frame, nullptr);
    for (const char* name : {"pbDashBack", "pbBack", "pbFor", "pbDashFor", "pbSel", "pbClose", "pbAbort", "pbGetPostData",
                             "pnlProgless", "lbSearchCount", "lbOperate", "lbMessage"}) {
        auto* c = child<QWidget>(d, QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        // isAncestorOf also accepts a control nested deeper inside the frame.
        EXPECT_TRUE(frame->isAncestorOf(c)) << name;
    }
}

// A database that cannot be opened for the deletion run ends the run with the error box;
// the window stays open with its list and its buttons back.
TEST_F(PostalMaintenanceTest, ADatabaseThatCannotBeOpenedEndsTheDeletionRunOnly) {
    insert({{U(u"1000001"), U(u"甲")}, {U(u"1000002"), U(u"乙")}});
    dPostAddrEx d;
    open(d);
    d.show();
    selectRows(d, 1, 1);
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + QStringLiteral("system\\dbconfig.ini"));
    ini.setSectionName(QStringLiteral("Database"));
    ini.setKeyName(QStringLiteral("MainDbPassword"));
    const QString kept = ini.GetString();
    // The password is changed after the list was loaded, so the search has succeeded and opening
    // the database fails just for the deletion.
    ini.SetString(QStringLiteral("wrong"));
    boxes.clear();
    answers = {MsgBox::vbYes};
    d.pbDel_Click();
    // Put back before the checks, because stored() opens the same database with this setting.
    ini.SetString(kept);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, U(u"郵便番号削除エラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(U(u"ErrNumber："))) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains(U(u"\r\nErrDescription：")));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.RowCount(), 2);
    EXPECT_TRUE(child<QPushButton>(d, QStringLiteral("pbClose"))->isEnabled());
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(PostalMaintenanceTest, AbortDuringTheFirstPairEndsAfterTheSecond) {
    insert({{U(u"1000001"), U(u"甲")}, {U(u"1000002"), U(u"乙")}, {U(u"1000003"), U(u"丙")}, {U(u"1000004"), U(u"丁")}});
    dPostAddrEx d;
    open(d);
    d.show();
    auto* abort = child<QPushButton>(d, QStringLiteral("pbAbort"));
    bool abortShown = false;
    d.onPairDone = [&](int k) {
        abortShown = abortShown || abort->isVisible();
        // The queued click is not carried out here; it waits until the run lets events in again.
        // By then the second pair is under way, and the run finishes it before it stops, so pairs
        // 1 and 2 are gone and the selected pair 3 stays.
        if (k == 1)  // pressed while the first pair is being deleted
            QMetaObject::invokeMethod(abort, "click", Qt::QueuedConnection);
    };
    selectRows(d, 1, 3);
    d.pbDel_Click();
    EXPECT_TRUE(abortShown);
    EXPECT_EQ(prompts(), (QStringList{U(u"3 件のデータを削除します\r\nよろしいですか？"), U(u"削除処理を中止しました")}));
    EXPECT_EQ(stored(), (QList<Pair>{{U(u"1000003"), U(u"丙")}, {U(u"1000004"), U(u"丁")}}));
    EXPECT_FALSE(abort->isVisible());
    // The list is loaded again after an aborted run too, so it shows the two rows that are left.
    EXPECT_EQ(d.RowCount(), 2);
    EXPECT_TRUE(child<QLabel>(d, QStringLiteral("lbOperate"))->text().isEmpty());
}

TEST_F(PostalMaintenanceTest, ADeletionRunCanOnlyBeAbortedAndChoosingStaysOnAfterIt) {
    insert({{U(u"1000001"), U(u"甲")}, {U(u"1000002"), U(u"乙")}, {U(u"1000003"), U(u"丙")}});
    dPostAddrEx d;
    open(d);
    d.show();
    auto* choose = child<QPushButton>(d, QStringLiteral("pbSel"));
    const QStringList commands = {QStringLiteral("pbSel"), QStringLiteral("pbClose"), QStringLiteral("pbGetPostData"),
                                  QStringLiteral("pbDashBack"), QStringLiteral("pbBack"), QStringLiteral("pbFor"),
                                  QStringLiteral("pbDashFor")};
    // Collects the names of buttons that are wrongly enabled, so that a failure says which ones
    // they are.
    QStringList usable;
    bool stillOpen = true;
    d.onPairDone = [&](int k) {
        // The hook is called for each pair; looking once, while a second pair is still to come, is
        // enough.
        if (k != 1)
            return;
        for (const QString& name : commands)
            if (child<QPushButton>(d, name)->isEnabled())
                usable << name;
        EXPECT_TRUE(child<QPushButton>(d, QStringLiteral("pbAbort"))->isEnabled());
        // the close box and Esc during the run leave the window where it is
        d.close();
        QTest::keyClick(&d, Qt::Key_Escape);
        stillOpen = d.isVisible();
    };
    selectRows(d, 1, 2);
    // Without this condition the checks after the run could not tell a restored button from one
    // that had been off from the start.
    ASSERT_TRUE(choose->isEnabled());  // a row was taken
    d.pbDel_Click();
    EXPECT_TRUE(usable.isEmpty()) << usable.join(u' ').toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(stored(), (QList<Pair>{{U(u"1000003"), U(u"丙")}}));
    // afterwards every command is back, 確定 among them (a row was taken before)
    for (const QString& name : commands)
        EXPECT_TRUE(child<QPushButton>(d, name)->isEnabled()) << name.toStdString();
    // a search keeps 確定 on too
    d.pbSearch_Click();
    EXPECT_TRUE(choose->isEnabled());
}

// The run greys the list: a click on it while the run lets events in takes no row into the
// boxes and leaves 確定 off.
TEST_F(PostalMaintenanceTest, AClickOnTheGreyListDuringTheDeletionRunTakesNoRow) {
    insert({{U(u"1000001"), U(u"甲")}, {U(u"1000002"), U(u"乙")}, {U(u"1000003"), U(u"丙")}});
    dPostAddrEx d;
    open(d);
    d.show();
    // Lets the layout settle, so that the cell positions used for the click are valid.
    QApplication::processEvents();
    auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
    auto* code = child<VbTextBox>(d, QStringLiteral("txtPostNo"));
    auto* choose = child<QPushButton>(d, QStringLiteral("pbSel"));
    pick(d, 1);
    grid->selectRow(0);
    // A text that no row has: if the click took a row, its code would replace 999.
    code->setText(QStringLiteral("999"));
    // Starts true so that the test fails if the hook does not run.
    bool chooseDuringRun = true;
    QString codeDuringRun;
    d.onPairDone = [&](int k) {
        if (k != 1)
            return;
        // A failing ASSERT leaves just this lambda; the run and the checks after it still go on.
        ASSERT_FALSE(choose->isEnabled());  // the run holds it
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(2, 0)).center());
        chooseDuringRun = choose->isEnabled();
        codeDuringRun = code->text();
    };
    // No answer is queued, so the fixture answers the question with yes.
    d.pbDel_Click();
    EXPECT_FALSE(chooseDuringRun);
    EXPECT_EQ(codeDuringRun, QStringLiteral("999"));
    EXPECT_EQ(stored(), (QList<Pair>{{U(u"1000002"), U(u"乙")}, {U(u"1000003"), U(u"丙")}}));
}

} // namespace

namespace {

// The rows 1000000 .. 1000000 + count - 1, enough to scroll the list.
void insertMany(int count) {
    QList<Pair> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QString::number(1000000 + i), U(u"住所") + QString::number(i)});
    PostalFixture::insert(rows);
}

TEST_F(PostalMaintenanceTest, ASearchKeepsTheTopRowAndHoldsTheRowButtonsWhileTheListLoads) {
    insertMany(80);
    dPostAddrEx d;
    // A small window makes sure that 80 rows do not fit and row 40 can stand at the top.
    d.resize(500, 400);
    d.show();
    open(d);
    auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
    grid->setTopRow(40);
    ASSERT_EQ(grid->TopRow(), 40);
    QStringList duringLoad;
    // Connected after the first load, so just the second search is recorded. A plus or minus
    // behind the name tells whether the button was enabled.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, &d, [&] {
        for (const char* name : {"pbDashBack", "pbBack", "pbFor", "pbDashFor"})
            duringLoad << QString::fromLatin1(name) + (child<QPushButton>(d, QString::fromLatin1(name))->isEnabled() ? u'+' : u'-');
    });
    d.PostQuery_Search(QString(), QString(), U(u"郵便番号"));
    EXPECT_EQ(grid->TopRow(), 40);
    ASSERT_FALSE(duringLoad.isEmpty());
    // The first four entries belong to the first reset; later resets are not compared.
    EXPECT_EQ(duringLoad.mid(0, 4), (QStringList{u"pbDashBack-"_qs, u"pbBack-"_qs, u"pbFor-"_qs, u"pbDashFor-"_qs}));
    for (const char* name : {"pbDashBack", "pbBack", "pbFor", "pbDashFor"})
        EXPECT_TRUE(child<QPushButton>(d, QString::fromLatin1(name))->isEnabled()) << name;
}

// The notice stands while the first search of an opening runs: shown before the list
// holds rows, closed once it holds them.
TEST_F(PostalMaintenanceTest, TheFirstSearchRunsUnderTheMessageWindow) {
    insert({{U(u"1000001"), U(u"甲")}, {U(u"1000002"), U(u"乙")}});
    QStringList notices;
    bool noticeGone = false;
    // Finds the dialog among the top-level windows, since PostSearch creates it and gives no
    // access to it. The value -1 means that there is no such window, which differs from an empty
    // list.
    const auto listedRows = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<dPostAddrEx*>(w))
                return d->RowCount();
        return -1;
    };
    // The replacements note the call and then pass it on to the real window, so that its absence
    // can be checked later.
    MessageWindow::install(
        [&](const QString& message, const QString& title, int icon) {
            notices << message + u'|' + title + u'|' + QString::number(icon) + u'|' + QString::number(listedRows());
            dAboutBox::ShowWindow(message, title, icon);
        },
        [&] {
            notices << u"close|"_qs + QString::number(listedRows());
            dAboutBox::CloseWindow();
        });
    // Closes the window once it stands open.
    QTimer poll;
    // PostSearch blocks, so a timer looks from inside its event loop. While another window or none
    // is the active modal one the cast gives null and the timer goes on.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<dPostAddrEx*>(QApplication::activeModalWidget())) {
            poll.stop();
            noticeGone = dAboutBox::current() == nullptr;
            d->reject();
        }
    });
    poll.start(10);
    QString code, address;
    dPostAddrEx::PostSearch(code, address, U(u"郵便番号"), -1, -1, 0, 0);
    // The lambdas refer to local variables of this test, so the standard functions must be back
    // before it ends.
    MessageWindow::install(&dAboutBox::ShowWindow, &dAboutBox::CloseWindow);
    // The notice appears when the dialog exists with 0 rows and closes when it holds 2.
    EXPECT_EQ(notices, (QStringList{U(u"郵便番号および住所データ検索中．．．|郵便番号 - 住所検索|0|0"), u"close|2"_qs}));
    EXPECT_TRUE(noticeGone);
}

// The previous and next buttons scroll the list by one row with the current row; the
// last-row button brings the last rows up as far as the list scrolls.
TEST_F(PostalMaintenanceTest, RowButtonsMoveTheTopRowWithTheCurrentRow) {
    insertMany(60);
    dPostAddrEx d;
    open(d);
    d.show();
    QApplication::processEvents();
    auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
    pick(d, 10);
    // The current row has index 9 and the top row index 4, so both can move without meeting an end
    // of the list.
    grid->scrollTo(grid->model()->index(4, 0), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(grid->rowAt(0), 4);
    child<QPushButton>(d, QStringLiteral("pbFor"))->click();
    // One step forward takes the top from 4 to 5 and the current row from 9 to 10; two steps back
    // lead to 3 and 8.
    EXPECT_EQ(grid->rowAt(0), 5);
    EXPECT_EQ(grid->currentIndex().row(), 10);
    child<QPushButton>(d, QStringLiteral("pbBack"))->click();
    child<QPushButton>(d, QStringLiteral("pbBack"))->click();
    EXPECT_EQ(grid->rowAt(0), 3);
    EXPECT_EQ(grid->currentIndex().row(), 8);
    child<QPushButton>(d, QStringLiteral("pbDashFor"))->click();
    EXPECT_EQ(grid->currentIndex().row(), 59);
    // The last row cannot stand at the top, so the scroll bar at its maximum is checked instead of
    // the top row.
    EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    child<QPushButton>(d, QStringLiteral("pbDashBack"))->click();
    EXPECT_EQ(grid->rowAt(0), 0);
}

} // namespace
