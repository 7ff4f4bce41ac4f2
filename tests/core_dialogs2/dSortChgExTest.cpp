/*
 * Tests the multi-level sort dialog against a customer list built by the fixture. run registers
 * the steps, calls ShowDlg and gets the comma-separated keys and the direction, ASC or DESC, back
 * through the references it passed. In the dialog the five levels are rows of flxSort; a click on
 * one shows cmbSort over it, and pick chooses an entry there. The levels are handed back both by
 * pbClose and by the window's close button, and Esc does not close the dialog.
 */
#include "core/dialogs/dSortChgEx.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "core_dialogs2/DialogTestHelpers.h"
#include "platform/controls/VbComboBox.h"
#include "ui/grid/FlexGrid.h"
#include "support/FixedCellClicks.h"

using namespace DialogTest;

namespace {

// A customer list as the customer windows show it: key = header, a few hidden columns.
struct SortDialogTest : ::testing::Test {
    // Declared before list because the initializer of list uses its address, and members are
    // constructed in order of declaration.
    QWidget window;
    FlexGrid* list = new FlexGrid(QStringLiteral("VSFlexGrid1"), &window);

    SortDialogTest() {
        const struct { const char* key; bool hidden; } columns[] = {
            {"顧客番号", false}, {"氏名", false},       {"氏名フリガナ", false}, {"番号", false},
            {"住所", false},     {"メモ", false},       {"備考", false},         {"駅表示番号1", true},
            {"間取番号", true},  {"顧客種別", true},     {"登録日", false},       {"電話", false},
            {"Email", false},
        };
        // One more than the table has entries: the keyed columns start at 1, and column 0 gets
        // neither key nor header.
        list->setCols(int(std::size(columns)) + 1);
        int c = 1;
        for (const auto& col : columns) {
            list->setColKey(c, QString::fromUtf8(col.key));
            // The header repeats the key, so the tests can use one text for the item offered in
            // the dialog and for the key handed back.
            list->setTextMatrix(0, c, QString::fromUtf8(col.key));
            list->setColHidden(c, col.hidden);
            ++c;
        }
        list->setRows(3);
        window.resize(600, 300);
        window.show();
    }

    // Opens the dialog, runs act inside it and closes it with pbClose unless act closed it.
    void run(QString& keys, QString& direction, const QString& defaults, int kind, std::function<void(dSortChgEx&)> act) {
        whenOpen<dSortChgEx>([act](dSortChgEx& d) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            act(d);
            // A failed ASSERT in act only leaves act, so the dialog is still closed here and
            // ShowDlg can return. When act has closed the dialog itself, the button is not
            // pressed.
            if (d.isVisible())
                child<QPushButton>(d, QStringLiteral("pbClose"))->click();
        });
        dSortChgEx::ShowDlg(list, keys, direction, defaults, kind);
    }

    static FlexGrid* levels(dSortChgEx& d) { return child<FlexGrid>(d, QStringLiteral("flxSort")); }
    static VbComboBox* items(dSortChgEx& d) { return child<VbComboBox>(d, QStringLiteral("cmbSort")); }
    static QStringList levelTexts(dSortChgEx& d) {
        QStringList out;
        // Row 0 holds the captions, so the five levels are rows 1 to 5, with the item text in
        // column 1.
        for (int r = 1; r <= 5; ++r)
            out << levels(d)->TextMatrix(r, 1);
        return out;
    }
    static QStringList offeredItems(dSortChgEx& d) {
        QStringList out;
        for (int i = 0; i < items(d)->count(); ++i)
            out << items(d)->itemText(i);
        return out;
    }
    // A user's click on a level's item cell.
    static void clickLevel(dSortChgEx& d, int row) {
        FlexGrid* g = levels(d);
        // The model leaves out the caption row and the number column: level 2, which is
        // TextMatrix(2, 1), is model row 1, column 0.
        const QPoint at = g->visualRect(g->gridModel()->index(row - 1, 0)).center();
        // Both events go to the same point, because a press counts as a click only when it is
        // released on the same level.
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The last button argument is the state after the event, so the left button is held on
            // the press and no button on the release.
            QMouseEvent e(t, QPointF(at), g->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &e);
        }
    }
    // A user's pick of an entry from the open list of cmbSort.
    static void pick(dSortChgEx& d, const QString& text) {
        VbComboBox* box = items(d);
        ASSERT_TRUE(box->isVisible());
        // The list has to be open and laid out before visualRect can give the place of an entry,
        // hence the events processed after this.
        box->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = box->view();
        // An empty text finds the blank entry at the top of the list, which is how a test empties
        // a level.
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        const QRect r = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }

    // Answers Yes to message boxes unless a test sets another handler, and keeps the requests for
    // the checks.
    MessageLog log{MsgBox::vbYes};
};

const QString kDefaults = QStringLiteral("氏名フリガナ,顧客番号");

} // namespace

TEST_F(SortDialogTest, DefaultsFillTheFreeLevels) {
    // Defaults go into the levels left free, skipping those already present: with 顧客番号 given, only
    // 氏名フリガナ is added. In the last row seven keys meet five levels, so 顧客番号 and 番号 drop out and no
    // default fits. An empty direction counts as ascending and comes back as ASC.
    const struct { const char* keys; const char* direction; QStringList levels; bool ascending; bool descending; const char* back; } cases[] = {
        {"", "", {"氏名フリガナ", "顧客番号", "", "", ""}, true, false, "氏名フリガナ,顧客番号"},
        {"顧客番号", "DESC", {"顧客番号", "氏名フリガナ", "", "", ""}, false, true, "顧客番号,氏名フリガナ"},
        {"住所,電話", "ASC", {"住所", "電話", "氏名フリガナ", "顧客番号", ""}, true, false, "住所,電話,氏名フリガナ,顧客番号"},
        {"氏名,住所,電話,Email,登録日,顧客番号,番号", "ASC", {"氏名", "住所", "電話", "Email", "登録日"}, true, false,
         "氏名,住所,電話,Email,登録日"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        QString keys = QString::fromUtf8(c.keys), direction = QString::fromUtf8(c.direction);
        run(keys, direction, kDefaults, -1, [&](dSortChgEx& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("複数条件ソート"));
            EXPECT_EQ(levelTexts(d), c.levels);
            EXPECT_EQ(child<QRadioButton>(d, QStringLiteral("optSort(0)"))->isChecked(), c.ascending);
            EXPECT_EQ(child<QRadioButton>(d, QStringLiteral("optSort(1)"))->isChecked(), c.descending);
            EXPECT_EQ(levels(d)->TextMatrix(0, 0), QStringLiteral("順"));
            EXPECT_EQ(levels(d)->TextMatrix(0, 1), QStringLiteral("項目"));
            EXPECT_EQ(levels(d)->TextMatrix(3, 0), QStringLiteral("3"));
            EXPECT_FALSE(items(d)->isVisible());
        });
        // The filled-in defaults come back as part of the keys even though the user changed
        // nothing.
        EXPECT_EQ(keys, QString::fromUtf8(c.back));
        EXPECT_EQ(direction, c.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    }
    // A default that is part of a current key is not added: 番号 is in 顧客番号.
    QString keys = QStringLiteral("顧客番号"), direction = QStringLiteral("ASC");
    run(keys, direction, QStringLiteral("番号"), -1, [](dSortChgEx& d) {
        EXPECT_EQ(levelTexts(d), (QStringList{"顧客番号", "", "", "", ""}));
    });
}

TEST_F(SortDialogTest, OfferedItemsFollowHeadersHiddenColumnsAndKind) {
    // 間取番号 is a hidden column that is offered for kinds -1 and 0 and left out for 1 and 2. The
    // other checks in the loop hold for all four kinds.
    const struct { int kind; bool floorPlan; } cases[] = {{-1, true}, {0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        QString keys, direction;
        run(keys, direction, kDefaults, c.kind, [&](dSortChgEx& d) {
            const QStringList offered = offeredItems(d);
            // The first entry is blank; choosing it empties a level.
            EXPECT_EQ(offered.first(), QString());
            EXPECT_TRUE(offered.contains(u"駅表示番号1"));  // hidden order column
            EXPECT_FALSE(offered.contains(u"顧客種別"));    // another hidden column
            EXPECT_FALSE(offered.contains(u"備考"));
            EXPECT_FALSE(offered.contains(u"メモ"));
            EXPECT_TRUE(offered.contains(u"住所"));
            EXPECT_EQ(offered.contains(u"間取番号"), c.floorPlan) << c.kind;
        });
    }
}

TEST_F(SortDialogTest, LevelsAreEditedFromTheTopWithoutGapsOrRepeats) {
    QString keys = QStringLiteral("顧客番号,氏名,住所,電話"), direction = QStringLiteral("ASC");
    // The defaults are empty, so level 5 starts free and nothing but the given keys and the edits
    // below decides the result.
    run(keys, direction, QString(), -1, [this](dSortChgEx& d) {
        // Emptying level 2 of four moves 3 and 4 up.
        clickLevel(d, 2);
        // editRow counts levels from 1 and is -1 while none is being edited.
        EXPECT_EQ(d.editRow(), 2);
        EXPECT_TRUE(items(d)->isVisible());
        EXPECT_EQ(items(d)->text(), QStringLiteral("氏名"));
        pick(d, QString());
        EXPECT_EQ(levelTexts(d), (QStringList{"顧客番号", "住所", "電話", "", ""}));
        EXPECT_FALSE(items(d)->isVisible());

        // Level 5 while level 4 is empty: nothing.
        clickLevel(d, 5);
        EXPECT_EQ(d.editRow(), -1);
        EXPECT_FALSE(items(d)->isVisible());

        // The item of level 1 for level 2: refused with the message, level 2 as it was.
        clickLevel(d, 2);
        pick(d, QStringLiteral("顧客番号"));
        ASSERT_EQ(log.requests.size(), 1);
        EXPECT_EQ(log.requests[0].prompt, QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"));
        EXPECT_EQ(log.requests[0].title, QStringLiteral("複数条件ソート"));
        // The mask keeps the icon part of the flags, so the check does not depend on which buttons
        // the message offers.
        EXPECT_EQ(log.requests[0].buttons & 0xF0, int(MsgBox::vbExclamation));
        EXPECT_EQ(levels(d)->TextMatrix(2, 1), QStringLiteral("住所"));
        EXPECT_EQ(d.editRow(), 2);  // still being edited

        // A free item fills level 4.
        pick(d, QStringLiteral("Email"));
        EXPECT_EQ(levels(d)->TextMatrix(2, 1), QStringLiteral("Email"));
        // Level 4 is the first free one, directly below 電話, so unlike level 5 before it may be
        // filled.
        clickLevel(d, 4);
        pick(d, QStringLiteral("登録日"));
        EXPECT_EQ(levelTexts(d), (QStringList{"顧客番号", "Email", "電話", "登録日", ""}));
        child<QRadioButton>(d, QStringLiteral("optSort(1)"))->click();
    });
    EXPECT_EQ(keys, QStringLiteral("顧客番号,Email,電話,登録日"));
    EXPECT_EQ(direction, QStringLiteral("DESC"));
}

// A press on one level released on another is no Click: no list opens over either.
TEST_F(SortDialogTest, APressReleasedOnAnotherLevelOpensNoList) {
    QString keys = QStringLiteral("顧客番号,氏名,住所"), direction = QStringLiteral("ASC");
    run(keys, direction, QString(), -1, [](dSortChgEx& d) {
        FlexGrid* g = levels(d);
        // Model rows 0 and 2 are levels 1 and 3. Both hold an item, so either could open the list
        // if the mouse action counted as a click.
        const QPoint from = g->visualRect(g->gridModel()->index(0, 0)).center();
        const QPoint to = g->visualRect(g->gridModel()->index(2, 0)).center();
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(g->viewport(), to);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, to);
        QApplication::processEvents();
        EXPECT_EQ(d.editRow(), -1);
        EXPECT_FALSE(items(d)->isVisible());
        // Shows that the abandoned press leaves nothing behind that would block the next real
        // click.
        clickLevel(d, 3);  // a Click still opens the list
        EXPECT_EQ(d.editRow(), 3);
        EXPECT_TRUE(items(d)->isVisible());
    });
}

// A click on the fixed corner or on a caption is on no level: no list opens over the current one.
TEST_F(SortDialogTest, AClickOnTheCornerOrACaptionOpensNoList) {
    QString keys = QStringLiteral("顧客番号,氏名,住所"), direction = QStringLiteral("ASC");
    run(keys, direction, QString(), -1, [](dSortChgEx& d) {
        FlexGrid* g = levels(d);
        // Makes level 2 current, so a click outside the levels that was taken for the current one
        // would open the list and fail the checks.
        g->Select(2, 1);
        clickCornerAndCaption(g, [&d] {
            EXPECT_EQ(d.editRow(), -1);
            EXPECT_FALSE(items(d)->isVisible());
        });
    });
}

TEST_F(SortDialogTest, ResetAsksTheCloseBoxCollectsAndEscIsNoWayOut) {
    QString keys = QStringLiteral("住所,電話"), direction = QStringLiteral("DESC");
    log.requests.clear();
    // Replaces the fixture's answer with No but still records into the same log, so the request
    // can be examined.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        log.requests.append(r);
        return MsgBox::vbNo;
    });
    run(keys, direction, kDefaults, -1, [this](dSortChgEx& d) {
        child<QPushButton>(d, QStringLiteral("pbSortReset"))->click();
        ASSERT_EQ(log.requests.size(), 1);
        EXPECT_EQ(log.requests[0].prompt, QStringLiteral("ソート条件をリセットしますか？"));
        EXPECT_EQ(log.requests[0].buttons & 0x0F, int(MsgBox::vbYesNo));
        EXPECT_EQ(log.requests[0].buttons & 0xF0, int(MsgBox::vbQuestion));
        // After No the levels stay as they were at opening, including the two defaults that were
        // added below the given keys.
        EXPECT_EQ(levelTexts(d), (QStringList{"住所", "電話", "氏名フリガナ", "顧客番号", ""}));
        MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbYes; });
        child<QPushButton>(d, QStringLiteral("pbSortReset"))->click();
        // After Yes the given keys are gone and only the defaults remain. The direction goes back
        // to ascending as well, although the dialog was opened with DESC.
        EXPECT_EQ(levelTexts(d), (QStringList{"氏名フリガナ", "顧客番号", "", "", ""}));
        EXPECT_TRUE(child<QRadioButton>(d, QStringLiteral("optSort(0)"))->isChecked());
        // The window's close button: the window system's close request reaches the window.
        ASSERT_NE(d.windowHandle(), nullptr);
        // A local event is enough, because sendEvent delivers it at once and does not take
        // ownership.
        QCloseEvent request;
        QApplication::sendEvent(d.windowHandle(), &request);
    });
    EXPECT_EQ(keys, QStringLiteral("氏名フリガナ,顧客番号"));
    EXPECT_EQ(direction, QStringLiteral("ASC"));

    // Esc is no way out: the dialog stays with the direction chosen, and 閉じる then takes it.
    keys = QStringLiteral("住所");
    direction = QStringLiteral("DESC");
    bool openAfterEsc = false;
    run(keys, direction, kDefaults, -1, [&openAfterEsc](dSortChgEx& d) {
        auto* ascending = child<QRadioButton>(d, QStringLiteral("optSort(0)"));
        ascending->click();
        // Tries Esc on a focused child and on the dialog itself. The casts give both list elements
        // the type QWidget*, which the loop needs.
        for (QWidget* target : {static_cast<QWidget*>(ascending), static_cast<QWidget*>(&d)}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        }
        // Recorded inside the callback because run closes the dialog as soon as this returns.
        openAfterEsc = d.isVisible() && ascending->isChecked();
    });
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(keys, QStringLiteral("住所,氏名フリガナ,顧客番号"));
    EXPECT_EQ(direction, QStringLiteral("ASC"));
}

// Esc drops no level: pressed in the level grid, in the item list shown over a level (its
// list closed) and in its open list, the dialog stays with the levels just set; 閉じる
// and the window's close button then hand them back.
TEST_F(SortDialogTest, EscKeepsTheLevelsJustSetForTheWaysOut) {
    const struct {
        const char* wayOut;
        bool closeBox;
    } cases[] = {{"pbClose", false}, {"close box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wayOut);
        QString keys = QStringLiteral("顧客番号"), direction = QStringLiteral("ASC");
        bool open = false;
        QStringList shown;
        run(keys, direction, QString(), -1, [&](dSortChgEx& d) {
            // The Esc presses below are meant for an active window with focus, so activation is
            // awaited before the first step.
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            clickLevel(d, 2);
            pick(d, QStringLiteral("住所"));
            ASSERT_EQ(levels(d)->TextMatrix(2, 1), QStringLiteral("住所"));
            // Changes the direction from the ASC passed in, so the result also shows that Esc does
            // not undo the direction.
            child<QRadioButton>(d, QStringLiteral("optSort(1)"))->click();
            // Esc in the level grid
            levels(d)->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(levels(d), Qt::Key_Escape);
            // Esc in the item list over level 3, closed and then open
            clickLevel(d, 3);
            ASSERT_TRUE(items(d)->isVisible());
            // The list is closed here, so the key reaches the combo box itself; further down it
            // goes to the view of the open list, where it may close the list but not the dialog.
            QTest::keyClick(items(d), Qt::Key_Escape);
            items(d)->showPopup();
            QApplication::processEvents();
            ASSERT_TRUE(items(d)->view()->isVisible());
            QTest::keyClick(items(d)->view(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(items(d)->view()->isVisible());
            QTest::keyClick(&d, Qt::Key_Escape);
            // Taken before the way out is used, since afterwards the dialog is closed in both
            // cases.
            open = d.isVisible();
            shown = levelTexts(d);
            // Both ways out have to give the same keys and direction, so the expectations after
            // run are shared.
            if (c.closeBox) {
                ASSERT_NE(d.windowHandle(), nullptr);
                QCloseEvent request;
                QApplication::sendEvent(d.windowHandle(), &request);
            } else {
                QTest::mouseClick(child<QPushButton>(d, QStringLiteral("pbClose")), Qt::LeftButton);
            }
            // Shows that the chosen way out closed the dialog. Otherwise run would press pbClose
            // afterwards and the close-box case would pass by the wrong route.
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(open);
        // Level 3 stays empty: its list was opened and left with Esc without an entry being
        // chosen.
        EXPECT_EQ(shown, (QStringList{"顧客番号", "住所", "", "", ""}));
        EXPECT_EQ(keys, QStringLiteral("顧客番号,住所"));
        EXPECT_EQ(direction, QStringLiteral("DESC"));
    }
}
