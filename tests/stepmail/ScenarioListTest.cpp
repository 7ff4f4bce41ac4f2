// The scenario list window: the category and scenario lists, the name search, the
// running switch of the action cell and the hand-offs to the editor and delivery list.
#include "StepmailFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <functional>
#include <sqlite3.h>

#include "core/config/WindowPlacement.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "schedule/IRuleStepmails.h"
#include "stepmail/custset/fStpCustSetRequest.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "stepmail/scenarios/fStpGridDebug.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "stepmail/scenarios/fStpScenario.h"
#include "stepmail/shared/RuleStepmails.h"
#include "support/ChoiceSteps.h"
#include "support/SplitterDrag.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Reads up to the terminating zero, so it takes zero-terminated text such as the u"" literals used
// here; the result is a copy of its own.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

} // namespace

// Each test starts with the scenario list registered as a window, the message box replaced by a
// recorder and the delivery list replaced by a stub. A test fills the tables, calls open(), drives
// the window through its handlers or real input events, then checks the grid, the recorded prompts
// and the stored rows. Rows have to be added before open() or be followed by a reload, because the
// grid shows what was read at the last fill.
class ScenarioList : public StepmailFixture {
protected:
    // The base set-up runs first because the steps after it write to the database it prepares.
    void SetUp() override {
        StepmailFixture::SetUp();
        fStpScenario::registerWindow();
        // Every message box ends here instead of on the screen. Prompt and title are appended
        // together, so equal indexes in the two lists belong to one message. Answers are taken
        // from the front; when none is left the reply is vbOK, which is neither vbYes nor vbNo, so
        // a test has to queue one answer for each Yes/No question it expects.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        // The delivery list is not built: the stub notes which scenario it was asked for and
        // returns no window. Tests compare deliveryLists with the ids they expect.
        WindowRegistry::registerFactory<fStpCustSetRequest>([this](const FeatureRequest&, const fStpCustSetRequest& r) -> QWidget* {
            deliveryLists << r.scenarioId;
            return nullptr;
        });
        // Account number 1 becomes the one valid mail account. Scenarios do not refer to it by
        // themselves; the running switch test sets アカウントNo=1 to make its scenario acceptable.
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,Email) VALUES (1,0,'本店','a@example.jp')"));
        mShellKt::CloseObjects(mail);
    }
    // Undoes the set-up in an order that matters: the window goes while the handler and the
    // database still exist, then the global hooks and registrations, and the base class last.
    void TearDown() override {
        // The QPointer is null when a test opened no window or the window is already destroyed, so
        // it is not deleted twice.
        if (list)
            delete list.data();
        // The handler captures this fixture. Left in place it would write into a destroyed object
        // at the next message.
        MsgBox::setHandler({});
        fStpCategory::setShowHook({});
        // The names are removed whether or not the test registered them, so a factory whose lambda
        // refers to this test cannot be reached by the next one.
        for (const char16_t* w : {u"fStpScenario", u"fStpScenSet", u"fStpCustSet", u"fStpCategory"})
            WindowRegistry::unregisterFactory(U(w));
        // This table outlives the windows. Without the reset, an entry left by one test would
        // carry over into the next one's window.
        WindowStateTable[fStpScenario::kWindowEntry] = {};
        WindowStateTable[fStpScenSet::kWindowEntry] = {};
        StepmailFixture::TearDown();
    }
    // Returns the id of the new category by reading the highest 区分ID, which holds because the row
    // was inserted just before. The order argument decides the place in the category list, below
    // "(区分無し)".
    int category(const QString& name, int order) {
        exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順,分割番号) VALUES (?,?,0)"), {name, order});
        return int(value(QStringLiteral("SELECT MAX(区分ID) FROM ステップメール区分マスタ")));
    }
    // Goes through the registry as the program does, not through the constructor. The check is an
    // EXPECT because an ASSERT cannot stand in a function that returns a value; on failure the
    // result is null, so callers that go on to use it assert it first.
    fStpScenario* open() {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, fStpScenarioRequest{}, w));
        list = qobject_cast<fStpScenario*>(w);
        return list;
    }
    // Rows count from 1 for the first scenario, since row 0 is the heading. The column is looked
    // up by its key, so a moved column does not break the tests. open() must have succeeded.
    QString cell(int row, const char16_t* key) { return list->List()->TextMatrix(row, list->List()->ColIndex(U(key))); }
    // Makes the cell current and then calls the click handler directly. The order matters, as the
    // call hands over no row or column. No mouse event is sent, so this does not cover what the
    // grid itself does on a press.
    void clickCell(int row, const char16_t* key) {
        list->List()->Select(row, list->List()->ColIndex(U(key)));
        list->fgScenarioList_Click();
    }
    // The editor is found among the visible top-level widgets because the list does not hand it
    // out. Null means that no editor is showing.
    static fStpScenSet* shownEditor() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<fStpScenSet*>(w); e && e->isVisible())
                return e;
        return nullptr;
    }
    // Runs SQL straight on the SQLite handle, which the tests use to create and drop the triggers
    // that force a save to fail. The ASSERT leaves this helper alone; the calling test goes on.
    void raw(const char* sql) { ASSERT_EQ(sqlite3_exec(db.connection()->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK); }

    QPointer<fStpScenario> list;
    QStringList prompts, titles;
    QList<int> answers;
    QList<std::int32_t> deliveryLists;
};

TEST_F(ScenarioList, FillsTheFirstCategoryWithAScenario) {
    category(U(u"空"), 1);
    const int used = category(U(u"新規客"), 2);
    const int id = addScenario(U(u"春"), true, false, 0, false, used, 1);
    addSteps(id, {{0, 0, 9}, {2, 1, 9}, {1, 2, 9}});
    addScenario(U(u"夏"), false, false, 0, false, used, 2);
    // The five flags give the numbers in the 配信者数 cell: two of 1 are counted as 配, one 0 as 停 and
    // two of 2 as 終, hence "5 人" with 2/1/2.
    for (int flag : {1, 1, 0, 2, 2})
        addRegistration(12, id, flag);
    link(3, id, 0);
    open();
    FlexGrid* cats = list->Categories();
    // Four rows are the heading, "(区分無し)" and the two categories.
    ASSERT_EQ(cats->Rows(), 4);
    EXPECT_EQ(cats->TextMatrix(1, 1), U(u"(区分無し)"));
    // The empty category in row 2 is passed over: the list opens on row 3, the first category that
    // holds a scenario.
    EXPECT_EQ(cats->Row(), 3);
    ASSERT_EQ(list->List()->Rows(), 3);
    EXPECT_EQ(cell(1, u"ステップ数"), U(u"3 ステップ\r\n(最短 46 日間)"));
    EXPECT_EQ(cell(1, u"配信者数"), U(u"5 人\r\n(配:2/ 停:1/ 終:2)"));
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"稼働中"));
    // The action cell names the state a click would switch to, so a scenario that is not running
    // offers 稼働中にする.
    EXPECT_EQ(cell(2, u"稼働設定"), U(u"稼働中にする"));
    EXPECT_EQ(cell(1, u"ルール連動数"), QStringLiteral("1"));
    EXPECT_EQ(cell(2, u"ルール連動数"), QStringLiteral("0"));
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("COUNT"))->text(), U(u"シナリオ数：2 件 (稼働中：1/ 非稼働：1)"));
    // The "(区分無し)" row lists the scenarios without a category.
    cats->Select(1, 1);
    list->fgCategoryList_Click();
    // Only the heading is left, because both scenarios belong to a category.
    EXPECT_EQ(list->List()->Rows(), 1);
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("COUNT"))->text(), U(u"シナリオ数：0 件 (稼働中：0/ 非稼働：0)"));
}

TEST_F(ScenarioList, EveryCategoryAndScenarioTheUserMakesCurrentIsListedOrGetsTheRowCommands) {
    category(U(u"空"), 1);
    const int used = category(U(u"新規客"), 2);
    addScenario(U(u"春"), true, false, 0, false, used, 1);
    addScenario(U(u"夏"), false, false, 0, false, used, 2);
    open();
    list->show();
    QApplication::processEvents();
    FlexGrid* cats = list->Categories();
    FlexGrid* scenarios = list->List();
    const int name = cats->ColIndex(U(u"区分"));
    // The number after each step is the row count of the scenario list: 3 is the heading plus 春
    // and 夏, 1 is the heading alone. Keys and presses of either button list the category they land
    // on. setRow(1) from code does not, so the count stays 3 there, and the next down arrow moves
    // from row 1 to the empty category in row 2.
    runChoiceSteps({
        {"the up arrow to an empty category", keyOn(cats, Qt::Key_Up), QStringLiteral("1")},
        {"a right press on the used one", pressOn(cats, 3, name, Qt::RightButton), QStringLiteral("3")},
        {"the first made current by code", [cats] { cats->setRow(1); }, QStringLiteral("3")},
        {"the down arrow from it", keyOn(cats, Qt::Key_Down), QStringLiteral("1")},
        {"a left press on the used one", pressOn(cats, 3, name), QStringLiteral("3")},
    }, [scenarios] { return QString::number(scenarios->Rows()); });

    // pbCopy stands for the row commands here. Selecting a row from code leaves it disabled ("0");
    // moving with a key enables it ("1").
    auto* copy = list->findChild<QPushButton*>(QStringLiteral("pbCopy"));
    const int state = scenarios->ColIndex(U(u"稼働状況"));
    runChoiceSteps({
        {"a scenario made current by code", [scenarios, state] { scenarios->Select(1, state); }, QStringLiteral("0")},
        {"the down arrow", keyOn(scenarios, Qt::Key_Down), QStringLiteral("1")},
    }, [copy] { return QString::number(copy->isEnabled()); });
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"稼働中"));  // the keys switch nothing
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(ScenarioList, TheWindowAndItsPanesAreLightGreen) {
    fStpScenario* w = open();
    ASSERT_NE(w, nullptr);
    for (const QWidget* part : {static_cast<QWidget*>(w), w->findChild<QWidget*>(QStringLiteral("SSSplitter1")),
                                w->findChild<QWidget*>(QStringLiteral("frScenarioList"))}) {
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->palette().color(QPalette::Window), QColor(224, 255, 224)) << part->objectName().toStdString();
        // The palette colour alone would not show: a child widget paints its own background only
        // with autoFillBackground set.
        EXPECT_TRUE(part->autoFillBackground()) << part->objectName().toStdString();
    }
    // 更新, ▲ and ▼ stand in a column right of the scenario list, 更新 level with its top.
    w->show();
    QApplication::processEvents();
    QWidget* pane = w->findChild<QWidget*>(QStringLiteral("frScenarioList"));
    // Gives a control's rectangle in the coordinates of the scenario pane, so that controls with
    // different parents can be compared. The pane must be an ancestor of the control, and the
    // window must have been laid out first, hence the show() and processEvents() above.
    const auto at = [&](const char* name) {
        QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        return QRect(c->mapTo(pane, QPoint(0, 0)), c->size());
    };
    const QRect grid = at("fgScenarioList"), refresh = at("pbRefresh"), up = at("pbUp"), down = at("pbDown");
    EXPECT_EQ(refresh.top(), grid.top());
    // QRect::right() is the last column inside the rectangle, so being greater than it means the
    // two do not overlap. The same holds for bottom() in the next two checks.
    EXPECT_GT(refresh.left(), grid.right());
    EXPECT_GT(up.top(), refresh.bottom());
    EXPECT_GT(down.top(), up.bottom());
    EXPECT_EQ(up.left(), refresh.left());
}

// The picture buttons are 405-twip squares with pictures; the category list shows no
// column in front of 区分; the search caption is labSearch.
TEST_F(ScenarioList, PictureButtonsCategoryColumnsAndTheSearchCaption) {
    fStpScenario* w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    const int side = 405 / TwipsPerPixel;
    for (const char* name : {"pbSearch", "pbRefresh", "pbUp", "pbDown"}) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->size(), QSize(side, side)) << name;
        EXPECT_FALSE(b->icon().isNull()) << name;
    }
    auto* categories = w->findChild<FlexGrid*>(QStringLiteral("fgCategoryList"));
    // Either way of removing the row header is accepted, hidden or zero wide; what counts is that
    // it takes no space beside the first column.
    EXPECT_TRUE(categories->verticalHeader()->isHidden() || categories->verticalHeader()->width() == 0);
    EXPECT_EQ(categories->columnViewportPosition(0), 0);  // 区分 at the list's left edge
    auto* caption = w->findChild<QLabel*>(QStringLiteral("labSearch"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), U(u"シナリオ名検索"));
}

// The bar between the category list and the scenario pane dragged far either way stops
// at the pane's least size: neither the categories nor the scenarios shut to nothing.
TEST_F(ScenarioList, TheSplitterPanesKeepTheirLeastSize) {
    fStpScenario* w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    auto* splitter = w->findChild<QSplitter*>(QStringLiteral("SSSplitter1"));
    ASSERT_NE(splitter, nullptr);
    // The bar goes far left, far right and far left again, so the last drag starts from the
    // opposite stop and shows that a pane pushed to its least size can be widened and pushed back.
    for (int by : {-3000, 3000, -3000}) {
        SCOPED_TRACE(by);
        dragSplitterBar(splitter, 1, by);
        const QList<int> sizes = splitter->sizes();
        ASSERT_EQ(sizes.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QWidget* pane = splitter->widget(i);
            // Checked apart from the least size below, because a pane whose least size came out as
            // 0 would pass that check even when shut.
            EXPECT_GT(sizes[i], 0) << pane->objectName().toStdString();
            // A minimum width set on the pane counts first; the size hint is used when none is
            // set.
            EXPECT_GE(sizes[i], pane->minimumWidth() > 0 ? pane->minimumWidth() : pane->minimumSizeHint().width())
                << pane->objectName().toStdString();
        }
        EXPECT_TRUE(w->Categories()->isVisible());
        EXPECT_TRUE(w->List()->isVisible());
    }
}

TEST_F(ScenarioList, TheButtonsAndTheCategoryPaneStandAtTheirDesignPlaces) {
    fStpScenario* w = open();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    // Turns twips into pixels rounding up, so a place that falls between two pixels goes to the
    // higher one.
    const auto px = [](int twips) { return (twips + TwipsPerPixel - 1) / TwipsPerPixel; };
    // A left of -1 marks a button that is placed from the right edge. For pbClose the expected
    // left is the window width less px(180) for the margin and px(1515) for the button. Each
    // length is rounded by itself before the subtraction, so rounding the sum instead could be off
    // by a pixel.
    const struct {
        const char* name;
        int left, width;
    } cases[] = {{"pbCategory", 180, 1575}, {"pbNew", 2940, 1455},  {"pbCopy", 4560, 1455},
                 {"pbDelete", 6180, 1455},  {"pbTest", 8340, 1455}, {"pbClose", -1, 1515}};
    for (const auto& c : cases) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(b, nullptr) << c.name;
        const QPoint at = b->mapTo(w, QPoint(0, 0));
        const int left = c.left >= 0 ? px(c.left) : w->width() - px(180) - px(c.width);
        EXPECT_EQ(at.x(), left) << c.name;
        EXPECT_EQ(at.y(), px(180)) << c.name;
        EXPECT_EQ(b->size(), QSize(px(c.width), px(615))) << c.name;
    }
    auto* splitter = w->findChild<QWidget*>(QStringLiteral("SSSplitter1"));
    EXPECT_EQ(splitter->mapTo(w, QPoint(0, 0)), QPoint(px(180), px(960)));
    EXPECT_EQ(w->Categories()->width(), px(2685));
    // the search row stands at its places in the scenario pane, however wide the window
    auto* pane = w->findChild<QWidget*>(QStringLiteral("frScenarioList"));
    ASSERT_NE(pane, nullptr);
    const struct {
        const char* name;
        int left, width; // width -1: not fixed
    } row[] = {{"labSearch", 3480, -1}, {"txtSearch", 4920, 3765}, {"pbSearch", 8730, -1}};
    // Two widths are needed to show that the row neither moves nor stretches. The places are
    // measured from the pane, not from the window, because the pane itself begins right of the
    // category list.
    for (int width : {1000, 1500}) {
        w->resize(width, w->height());
        QApplication::processEvents();
        for (const auto& c : row) {
            auto* control = w->findChild<QWidget*>(QString::fromLatin1(c.name));
            ASSERT_NE(control, nullptr) << c.name;
            EXPECT_EQ(control->mapTo(pane, QPoint(0, 0)).x(), px(c.left)) << c.name << " at " << width;
            if (c.width > 0)
                EXPECT_EQ(control->width(), px(c.width)) << c.name << " at " << width;
        }
    }
}

TEST_F(ScenarioList, ScenarioRowsAreHighEnoughForTheirTwoLineCells) {
    const int id = addScenario(U(u"春"), true, false, 0, false, 0, 1);
    addSteps(id, {{0, 0, 9}});
    open();
    FlexGrid* g = list->List();
    ASSERT_EQ(g->Rows(), 2);
    // Guards the height check: without a line break in the cell, a row two lines high would prove
    // nothing.
    ASSERT_TRUE(cell(1, u"ステップ数").contains(u'\n'));
    // RowHeight is in twips while the font metrics are in pixels, so the line spacing is converted
    // before comparing.
    const int line = QFontMetrics(g->font()).lineSpacing() * TwipsPerPixel;
    EXPECT_GE(g->RowHeight(1), 2 * line);
    // the category list's rows are fitted too: one line each
    FlexGrid* cats = list->Categories();
    EXPECT_GE(cats->RowHeight(1), line);
    EXPECT_LT(cats->RowHeight(1), 2 * line);
}

TEST_F(ScenarioList, AfterTheCategoryDialogTheRememberedCategoryIsListedEvenWhenDeleted) {
    fStpCategory::registerWindow();
    const int gone = category(U(u"消える"), 1);
    addSteps(addScenario(U(u"区分の客"), true, false, 0, false, gone, 1), {{0, 0, 9}});
    addSteps(addScenario(U(u"無区分の客"), true, false, 0, false, 0, 2), {{0, 0, 9}});
    open();
    // Row 2 is the only category, after the heading and "(区分無し)".
    ASSERT_EQ(list->Categories()->Row(), 2);
    // The hook acts as the user inside the dialog: it picks the first entry, deletes it and
    // confirms with OK. It must be set before the click on pbCategory, which opens the dialog.
    fStpCategory::setShowHook([](fStpCategory& d) {
        d.selectEntry(1);
        d.pbDelete_Click();
        d.pbOk_Click();
    });
    answers = {MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes};
    list->findChild<QPushButton*>(QStringLiteral("pbCategory"))->click();
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップメール区分マスタ")), 0);
    EXPECT_EQ(list->Categories()->Row(), 1);  // "(区分無し)", the category being gone
    // The highlight falls back to row 1, but the list is still filled by the remembered category
    // id. So it shows 区分の客, whose category was deleted, and not 無区分の客, which is the scenario
    // without a category.
    ASSERT_EQ(list->List()->Rows(), 2);
    EXPECT_EQ(cell(1, u"シナリオ名"), U(u"区分の客"));
}

TEST_F(ScenarioList, NameSearchCyclesThroughTheMatches) {
    for (const char16_t* n : {u"春", u"秋の案内", u"夏", u"冬", u"秋のフォロー"})
        addScenario(U(n), false, false, 0, false, 0, 0);
    // All five were added with the same order number. Setting it to the id makes the grid follow
    // the order of insertion, which puts the two names with 秋 in rows 2 and 5.
    exec(QStringLiteral("UPDATE シナリオマスタ SET 表示順=シナリオID"));
    open();
    auto* text = list->findChild<VbTextBox*>(QStringLiteral("txtSearch"));
    text->setText(QStringLiteral("  "));
    list->pbSearch_Click();
    EXPECT_EQ(list->List()->Row(), 0);  // blanks only: nothing happens
    text->setText(U(u"秋"));
    QList<int> rows;
    for (int i = 0; i < 3; ++i) {
        list->pbSearch_Click();
        rows << list->List()->Row();
    }
    // Each search starts after the current row and wraps at the end: from row 0 it finds 2, from 2
    // it finds 5, and from 5 it comes round to 2 again.
    EXPECT_EQ(rows, (QList<int>{2, 5, 2}));
    text->setText(U(u"なし"));
    list->pbSearch_Click();
    // A search without a match gives up the current row; the last hit in row 2 does not stay
    // selected.
    EXPECT_EQ(list->List()->Row(), 0);
}

TEST_F(ScenarioList, RunningSwitchAsksSavesAndRestoresAFailedRow) {
    const int id = addScenario(U(u"春"), false);
    addSteps(id, {{0, 0, 9}});
    // The registration has no planned send of its own. The single row counted in 配信予定リスト near the
    // end is therefore the one made by switching the scenario on.
    const int listId = addRegistration(12, id, 1);
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 登録フラグ=0 WHERE 顧客リストID=?"), {listId});
    QList<fStpScenSetRequest> editors;
    // Replaces the editor by a recorder that opens no window. It refers to the local list above,
    // so it may run only while this test body does.
    WindowRegistry::registerFactory<fStpScenSetRequest>([&](const FeatureRequest&, const fStpScenSetRequest& r) -> QWidget* {
        editors << r;
        return nullptr;
    });
    open();
    // No valid account: the warning, then the editor for the row; nothing changes.
    clickCell(1, u"稼働設定");
    EXPECT_TRUE(prompts.last().startsWith(U(u"このシナリオに有効なメールアカウントが設定されていません。")));
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors[0].screenMode, 2);
    EXPECT_EQ(editors[0].scenarioId, id);
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"非稼働"));
    // Points the scenario to the account added in SetUp. The window cannot notice a direct update,
    // so the refresh must follow before the next click.
    exec(QStringLiteral("UPDATE シナリオマスタ SET アカウントNo=1 WHERE シナリオID=?"), {id});
    list->pbRefresh_Click();
    // A forced failure: the row shows the stored state again.
    raw("CREATE TRIGGER fail BEFORE UPDATE ON シナリオマスタ BEGIN SELECT RAISE(ABORT, 'forced'); END");
    answers = {MsgBox::vbYes};
    clickCell(1, u"稼働設定");
    EXPECT_EQ(titles.last(), U(u"保存失敗"));
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"非稼働"));
    EXPECT_EQ(cell(1, u"稼働設定"), U(u"稼働中にする"));
    raw("DROP TRIGGER fail");
    // Yes: the flag and the planned sends in one save.
    answers = {MsgBox::vbYes};
    clickCell(1, u"稼働設定");
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"稼働中"));
    EXPECT_EQ(rows(QStringLiteral("SELECT 配信フラグ FROM シナリオマスタ WHERE シナリオID=?"), {id}), QStringList{U(u"True")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト WHERE 顧客リストID=?"), {listId}), 1);
    // No changes nothing.
    answers = {MsgBox::vbNo};
    clickCell(1, u"稼働設定");
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"稼働中"));
}

TEST_F(ScenarioList, NewScenarioLeadsOnToItsDeliveryList) {
    const int cat = category(U(u"新規客"), 1);
    addScenario(U(u"既存"), false, false, 0, false, cat, 1);
    fStpScenSet::registerWindow();
    open();
    list->findChild<QPushButton*>(QStringLiteral("pbNew"))->click();
    fStpScenSet* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    // The list hides while the editor is open, and the editor starts with the category that was
    // current in the list.
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(editor->categoryId, cat);
    // The editor saved a new scenario: the list selects it, says what follows, opens its delivery list.
    exec(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,分割番号,削除フラグ,区分ID,表示順) VALUES ('新',0,False,?,2)"), {cat});
    editor->scenarioId = std::int32_t(value(QStringLiteral("SELECT MAX(シナリオID) FROM シナリオマスタ")));
    // Called by hand with result 1 in place of the editor closing after a save. The list reads the
    // id from the editor object, so scenarioId has to be set first and the editor must still
    // exist.
    list->ReturnScenarioSet(editor, 1);
    EXPECT_EQ(prompts.last(), U(u"続いてシナリオを配信する顧客を設定します。"));
    EXPECT_EQ(deliveryLists, QList<std::int32_t>{editor->scenarioId});
    EXPECT_EQ(cell(list->List()->Row(), u"シナリオ名"), U(u"新"));
    // The editor is deleted by the test itself, since TearDown deletes just the list window.
    delete editor;
}

TEST_F(ScenarioList, AScenarioRemovedMeanwhileIsNamedAndBothListsStay) {
    category(U(u"新規客"), 1);
    const int second = category(U(u"既存客"), 2);
    addScenario(U(u"二番目の区分"), false, false, 0, false, second, 1);
    fStpScenSet::registerWindow();
    open();
    auto* categories = list->findChild<FlexGrid*>(QStringLiteral("fgCategoryList"));
    ASSERT_NE(categories, nullptr);
    // Looks for the category by its id in column 2, starting below the heading. If it is not found
    // the loop ends at Rows(), which the assertion after it catches.
    int row = 1;
    while (row < categories->Rows() && categories->TextMatrix(row, 2).toInt() != second)
        ++row;
    ASSERT_LT(row, categories->Rows());
    categories->Select(row, 0);
    list->fgCategoryList_Click();
    ASSERT_EQ(cell(1, u"シナリオ名"), U(u"二番目の区分"));
    list->findChild<QPushButton*>(QStringLiteral("pbNew"))->click();
    fStpScenSet* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    // No scenario has this id, so the lookup after the return has to fail.
    editor->scenarioId = 999;  // saved, then removed by another user
    // Earlier messages are dropped so that first() below is the first one raised by the return
    // itself.
    prompts.clear();
    titles.clear();
    list->ReturnScenarioSet(editor, 1);
    ASSERT_FALSE(prompts.isEmpty());
    EXPECT_EQ(prompts.first(), U(u"指定されたシナリオが見つかりません。"));
    EXPECT_EQ(titles.first(), U(u"シナリオ選択"));
    EXPECT_EQ(categories->TextMatrix(categories->Row(), 2).toInt(), second);
    ASSERT_EQ(list->List()->Rows(), 2);
    EXPECT_EQ(cell(1, u"シナリオ名"), U(u"二番目の区分"));
    delete editor;
}

TEST_F(ScenarioList, MovedRowsAreStoredBeforeAReloadAndDroppedByTheCloseBox) {
    const int cat = category(U(u"新規客"), 1);
    // The order numbers begin at 5 on purpose. Storing a move renumbers the rows from 1 in their
    // shown order, so 5, 6, 7 turning into 2, 3, 1 shows that every row was written, not just the
    // moved one.
    const int a = addScenario(U(u"A"), false, false, 0, false, cat, 5);
    const int b = addScenario(U(u"B"), false, false, 0, false, cat, 6);
    const int c = addScenario(U(u"C"), false, false, 0, false, cat, 7);
    open();
    // Sorted by id, not by the order number, so the expected strings stay in the sequence A, B, C
    // whatever was moved.
    const QString order = QStringLiteral("SELECT シナリオID, 表示順 FROM シナリオマスタ ORDER BY シナリオID");
    // Nothing moves on the first row (up) or the last row (down).
    list->List()->Select(1, 2);
    list->pbUp_Click();
    list->List()->Select(3, 2);
    list->pbDown_Click();
    EXPECT_EQ(cell(1, u"シナリオ名"), QStringLiteral("A"));
    EXPECT_EQ(cell(3, u"シナリオ名"), QStringLiteral("C"));
    // The current row is still 3, so two steps up bring C from row 3 to row 1, and the current row
    // travels with it.
    list->pbUp_Click();
    list->pbUp_Click();
    EXPECT_EQ(list->List()->Row(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT 表示順 FROM シナリオマスタ WHERE シナリオID=?"), {c}), 7);  // not written yet
    // The refresh writes the pending order before it reads the table again; the other way round
    // the move would be lost.
    list->pbRefresh_Click();
    EXPECT_EQ(rows(order), (QStringList{QStringLiteral("%1|2").arg(a), QStringLiteral("%1|3").arg(b),
                                        QStringLiteral("%1|1").arg(c)}));
    EXPECT_EQ(cell(1, u"シナリオ名"), QStringLiteral("C"));
    // The close box drops a pending move.
    list->List()->Select(3, 2);
    list->pbUp_Click();
    list->close();
    EXPECT_EQ(rows(order), (QStringList{QStringLiteral("%1|2").arg(a), QStringLiteral("%1|3").arg(b),
                                        QStringLiteral("%1|1").arg(c)}));
}

TEST_F(ScenarioList, TestSendsRecordOneRowPerLiveStep) {
    const int two = addScenario(U(u"二段"), false);
    addSteps(two, {{0, 0, 9}, {1, 1, 9}});
    // These steps are flagged as deleted and must not lead to a test send.
    addSteps(two, {{0, 0, 9}}, true);
    const int none = addScenario(U(u"空"), true);
    const int other = addScenario(U(u"他"), true);
    addSteps(other, {{0, 0, 9}});
    // Order by id fixes the rows: 二段 is row 1, 空 row 2 and 他 row 3.
    exec(QStringLiteral("UPDATE シナリオマスタ SET 表示順=シナリオID"));
    open();
    auto* pbTest = list->findChild<QPushButton*>(QStringLiteral("pbTest"));
    EXPECT_FALSE(pbTest->isEnabled());  // after a fill
    clickCell(3, u"シナリオ名");
    EXPECT_TRUE(pbTest->isEnabled());
    const QString tests = QStringLiteral("SELECT シナリオID, ステップNo, 分割番号 FROM ステップ送信テスト ORDER BY テストID");
    // Ticked rows: exactly those, whatever row is current; a failure keeps the ticks and says nothing of success.
    list->List()->setCellChecked(1, 1, FlexGrid::Checked);
    list->List()->setCellChecked(2, 1, FlexGrid::Checked);
    raw("CREATE TRIGGER fail BEFORE INSERT ON ステップ送信テスト BEGIN SELECT RAISE(ABORT, 'forced'); END");
    answers = {MsgBox::vbYes};
    list->pbTest_Click();
    // The last prompt is the failure message, so the question stands one before it.
    EXPECT_EQ(prompts[prompts.size() - 2], U(u"選択した 2 件のシナリオの送信テストを実行します。よろしいですか？"));
    EXPECT_EQ(titles.last(), U(u"保存失敗"));
    EXPECT_TRUE(rows(tests).isEmpty());
    EXPECT_EQ(list->List()->CellChecked(1, 1), FlexGrid::Checked);
    raw("DROP TRIGGER fail");
    answers = {MsgBox::vbYes};
    // The ticks survived the failure, so the same two rows are sent again without ticking anew. 空
    // counts among the "2 件" in the question but has no step and adds no record, and the current
    // row 3 is not sent because ticks take precedence.
    list->pbTest_Click();
    EXPECT_EQ(rows(tests), (QStringList{QStringLiteral("%1|1|0").arg(two), QStringLiteral("%1|2|0").arg(two)}));
    EXPECT_TRUE(prompts.last().startsWith(U(u"シナリオ送信テストを実行しました。")));
    EXPECT_EQ(list->List()->CellChecked(1, 1), FlexGrid::Unchecked);
    EXPECT_EQ(list->List()->CellChecked(2, 1), FlexGrid::Unchecked);
    EXPECT_TRUE(pbTest->isEnabled());
    // No tick: the current row alone; No writes nothing.
    EXPECT_EQ(list->List()->Row(), 1);  // the unticking collapsed the selection
    clickCell(3, u"シナリオ名");
    answers = {MsgBox::vbNo};
    list->pbTest_Click();
    EXPECT_EQ(prompts.last(), U(u"シナリオ「他」の送信テストを実行します。よろしいですか？"));
    answers = {MsgBox::vbYes};
    list->pbTest_Click();
    // Two records from the ticked run plus one for the single step of 他; the run answered with No
    // added none.
    EXPECT_EQ(rows(tests).size(), 3);
    EXPECT_EQ(rows(tests).last(), QStringLiteral("%1|1|0").arg(other));
    Q_UNUSED(none);
}

TEST_F(ScenarioList, DeleteRemovesWhatWasNeverSentAndFlagsTheRest) {
    const int fresh = addScenario(U(u"未送信"), true);
    addSteps(fresh, {{0, 0, 9}});
    link(3, fresh, 0);
    const int freshList = addRegistration(12, fresh, 1);
    addPlanned(freshList, 1, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    const int sent = addScenario(U(u"送信済"), true);
    addSteps(sent, {{0, 0, 9}, {1, 1, 9}});
    link(4, sent, 0);
    const int reached = addRegistration(13, sent, 1);
    const int untouched = addRegistration(14, sent, 1, true);
    addPlanned(reached, 2, QDateTime(QDate(2026, 1, 6), QTime(9, 0)));
    addPlanned(untouched, 1, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    // This one sent step is what separates the two scenarios: 送信済 can only be flagged, while 未送信
    // is removed with everything that belongs to it.
    addSent(reached, 1, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    const int kept = addScenario(U(u"残す"), false);
    exec(QStringLiteral("UPDATE シナリオマスタ SET 表示順=シナリオID"));
    open();
    // Counts a table's rows for one scenario. A table name cannot be bound as a parameter, so it
    // is put into the text, while the id is bound.
    const auto count = [this](const char* table, int id) {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE シナリオID=?").arg(QString::fromUtf8(table)), {id});
    };
    list->List()->setCellChecked(1, 1, FlexGrid::Checked);
    list->List()->setCellChecked(2, 1, FlexGrid::Checked);
    // Makes the unticked third scenario current. That it survives shows that the ticked rows are
    // deleted and not the current one.
    clickCell(3, u"シナリオ名");
    // No to the second question, then a forced error on the second scenario: nothing changes.
    answers = {MsgBox::vbYes, MsgBox::vbNo};
    list->pbDelete_Click();
    EXPECT_TRUE(prompts[prompts.size() - 2].startsWith(U(u"選択した 2 件のシナリオを削除しますか？\r\n\r\n※ この操作は元に戻せません！！")));
    EXPECT_EQ(prompts.last(), U(u"本当によろしいですか？"));
    // Customer 13 is registered with the second scenario alone, so the first one goes through
    // before the error comes. Finding 未送信 and its rule link still there shows that all ticked
    // scenarios are deleted in one transaction.
    raw("CREATE TRIGGER fail BEFORE DELETE ON 配信予定リスト WHEN OLD.顧客リストID IN (SELECT 顧客リストID FROM 配信顧客リスト "
        "WHERE 顧客番号=13) BEGIN SELECT RAISE(ABORT, 'forced'); END");
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    list->pbDelete_Click();
    EXPECT_EQ(count("シナリオマスタ", fresh), 1);
    EXPECT_EQ(count("ルールシナリオ", fresh), 1);
    EXPECT_EQ(list->List()->Rows(), 4);
    raw("DROP TRIGGER fail");
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    list->pbDelete_Click();
    for (const char* t : {"シナリオマスタ", "ステップマスタ", "ルールシナリオ", "配信顧客リスト"})
        EXPECT_EQ(count(t, fresh), 0) << t;
    // The planned sends go for both scenarios, including those of the one that is just flagged.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト")), 0);
    // The scenario with a sent step stays flagged with its steps; only the reached customer's row stays (flagged).
    EXPECT_EQ(rows(QStringLiteral("SELECT 削除フラグ, 配信フラグ FROM シナリオマスタ WHERE シナリオID=?"), {sent}),
              QStringList{U(u"True|True")});
    EXPECT_EQ(count("ステップマスタ", sent), 2);
    EXPECT_EQ(count("ルールシナリオ", sent), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客番号, 削除フラグ FROM 配信顧客リスト WHERE シナリオID=?"), {sent}),
              QStringList{U(u"13|True")});
    // The record of what was sent stays even though its scenario is flagged as deleted.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信履歴リスト")), 1);
    ASSERT_EQ(list->List()->Rows(), 2);
    EXPECT_EQ(cell(1, u"シナリオID").toInt(), kept);
    // No tick: the current row alone.
    clickCell(1, u"シナリオ名");
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    list->pbDelete_Click();
    EXPECT_TRUE(prompts[prompts.size() - 2].startsWith(U(u"シナリオ「残す」を削除しますか？")));
    EXPECT_EQ(count("シナリオマスタ", kept), 0);
}

TEST_F(ScenarioList, CopyTakesStepsLinksAndOptionallyEachCustomerOnce) {
    // The prefix "コピー " has four characters. 46 + 4 = 50 still gets it, while the second
    // scenario's name would reach 47 + 4 = 51 and is copied unchanged.
    const QString name46 = QString(46, QChar(u'あ'));
    const int a = addScenario(name46, true);
    addSteps(a, {{0, 0, 9}, {3, 1, 10}});
    addSteps(a, {{0, 0, 9}}, true);
    link(3, a, 1);
    // A link with a 分割番号 other than 0, which the copy must leave out: only the link to rule 3 is
    // expected below.
    exec(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo,シナリオID,開始時期,分割番号) VALUES (4,?,0,7)"), {a});
    // Customer 12 is registered twice, with flags 2 and 0, and must appear once in the copy with
    // flag 1, whatever the flags were. Customer 13's registration must not be copied at all.
    addRegistration(12, a, 2);
    addRegistration(12, a, 0);
    addRegistration(13, a, 0, true);
    const int b = addScenario(QString(47, QChar(u'い')), false);
    const int c = addScenario(U(u"三"), false);
    exec(QStringLiteral("UPDATE シナリオマスタ SET 表示順=シナリオID"));
    open();
    for (int r = 1; r <= 3; ++r)
        list->List()->setCellChecked(r, 1, FlexGrid::Checked);
    clickCell(1, u"シナリオ名");
    const auto scenarios = [this] { return value(QStringLiteral("SELECT COUNT(*) FROM シナリオマスタ")); };
    // An error on the second of three: none is copied.
    raw("CREATE TRIGGER fail BEFORE INSERT ON シナリオマスタ WHEN length(NEW.シナリオ名)=47 BEGIN SELECT RAISE(ABORT, 'forced'); END");
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    list->pbCopy_Click();
    // Three messages came: the copy question, the question about the delivery lists and the
    // failure, so the first is third from the end.
    EXPECT_TRUE(prompts[prompts.size() - 3].startsWith(U(u"選択した 3 件のシナリオをコピーしますか？")));
    EXPECT_EQ(titles.last(), U(u"保存失敗"));
    EXPECT_EQ(scenarios(), 3);
    raw("DROP TRIGGER fail");
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    list->pbCopy_Click();
    // The heading, three originals and three copies, which are added behind the originals in the
    // same order.
    ASSERT_EQ(list->List()->Rows(), 7);
    EXPECT_EQ(cell(4, u"シナリオ名"), QStringLiteral("コピー ") + name46);
    // The copy is not running even though its source is, so copying does not start any sending.
    EXPECT_EQ(cell(4, u"稼働状況"), U(u"非稼働"));
    EXPECT_EQ(cell(5, u"シナリオ名"), QString(47, QChar(u'い')));
    EXPECT_EQ(cell(6, u"シナリオ名"), U(u"コピー 三"));
    const int copy = cell(4, u"シナリオID").toInt();
    EXPECT_EQ(rows(QStringLiteral("SELECT ステップNo, 間隔 FROM ステップマスタ WHERE シナリオID=? ORDER BY ステップNo"), {copy}),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("2|3")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ルールNo, 開始時期 FROM ルールシナリオ WHERE シナリオID=?"), {copy}),
              QStringList{QStringLiteral("3|1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客番号, 配信フラグ, 開始日時 FROM 配信顧客リスト WHERE シナリオID=?"), {copy}),
              QStringList{QStringLiteral("12|1|~")});
    EXPECT_EQ(rows(QStringLiteral("SELECT s.シリアルNo, s.ステップNo, s.送信日時 FROM 配信予定リスト s INNER JOIN 配信顧客リスト c "
                                  "ON c.顧客リストID=s.顧客リストID WHERE c.シナリオID=? ORDER BY s.シリアルNo"),
                   {copy}),
              (QStringList{QStringLiteral("1|1|~"), QStringLiteral("2|2|~")}));
    // No to the delivery lists: the copy has its steps but no delivery rows.
    clickCell(3, u"シナリオ名");
    // Unticking everything also takes away the row commands, so row 1 is clicked again afterwards
    // to become the one to copy.
    list->mnuPopup_AllUnchecking();
    clickCell(1, u"シナリオ名");
    answers = {MsgBox::vbYes, MsgBox::vbNo};
    list->pbCopy_Click();
    EXPECT_EQ(prompts[prompts.size() - 2].section(QStringLiteral("\r\n"), 0, 0),
              U(u"シナリオ「") + name46 + U(u"」をコピーしますか？"));
    const int second = int(value(QStringLiteral("SELECT MAX(シナリオID) FROM シナリオマスタ")));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップマスタ WHERE シナリオID=?"), {second}), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信顧客リスト WHERE シナリオID=?"), {second}), 0);
    Q_UNUSED(b);
    Q_UNUSED(c);
}

TEST_F(ScenarioList, TickMenuTicksAndGivesTheRowCommands) {
    for (const char16_t* n : {u"春", u"夏", u"秋"})
        addScenario(U(n), false);
    open();
    auto* pbDelete = list->findChild<QPushButton*>(QStringLiteral("pbDelete"));
    const auto ticks = [this] {
        QList<int> t;
        for (int r = 1; r < list->List()->Rows(); ++r)
            t << list->List()->CellChecked(r, 1);
        return t;
    };
    list->findChild<QAction*>(QStringLiteral("mnuPopup_AllChecking"))->trigger();
    EXPECT_EQ(ticks(), (QList<int>{FlexGrid::Checked, FlexGrid::Checked, FlexGrid::Checked}));
    EXPECT_TRUE(pbDelete->isEnabled());
    list->List()->Select(2, 2);
    list->mnuPopup_SelUnchecking();
    EXPECT_EQ(ticks(), (QList<int>{FlexGrid::Checked, FlexGrid::Unchecked, FlexGrid::Checked}));
    // Unticking the selection from row 2 sets the current row back to 1, so later code may not
    // rely on the row that was selected before.
    EXPECT_EQ(list->List()->Row(), 1);
    list->mnuPopup_AllUnchecking();
    EXPECT_EQ(ticks(), (QList<int>{FlexGrid::Unchecked, FlexGrid::Unchecked, FlexGrid::Unchecked}));
    EXPECT_FALSE(pbDelete->isEnabled());
    // With false the menu leaves out the entries for selected rows and keeps those for all rows.
    // isVisible() on an action tells whether it is offered, not whether the menu is on the screen.
    list->ShowPopupMenu(false, 0, 0);
    EXPECT_FALSE(list->findChild<QAction*>(QStringLiteral("mnuPopup_SelChecking"))->isVisible());
    EXPECT_TRUE(list->findChild<QAction*>(QStringLiteral("mnuPopup_AllChecking"))->isVisible());
    // An open popup would keep taking the input, so it is closed before the test ends.
    list->findChild<QMenu*>(QStringLiteral("mnuPopup"))->hide();
}

// A right press on a 選択 cell goes to the grid first: the pressed row becomes the
// current row and the selection unless it lies inside a selection of several rows; the
// menu then offers the selected rows' entries only for several, and they tick the rows
// the selection holds. A right press elsewhere changes nothing and opens no menu.
TEST_F(ScenarioList, ARightPressOnATickCellMovesTheGridBeforeTheMenu) {
    for (const char16_t* n : {u"一", u"二", u"三", u"四", u"五", u"六", u"七"})
        addScenario(U(n), false);
    open();
    // The window has to be shown, as the presses below are aimed at real cell positions.
    list->show();
    FlexGrid* g = list->List();
    ASSERT_EQ(g->Rows(), 8);
    const int col = g->ColIndex(U(u"選択"));
    auto* menu = list->findChild<QMenu*>(QStringLiteral("mnuPopup"));
    auto* selected = list->findChild<QAction*>(QStringLiteral("mnuPopup_SelChecking"));
    // Grid rows and columns here count from 1 below the heading, the model from 0, so both are
    // reduced by one: grid row 7 is model row 6.
    const auto cellAt = [g](int row, int c) { return g->visualRect(g->model()->index(row - 1, c - 1)).center(); };
    const auto ticked = [g, col] {
        QList<int> rows;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->CellChecked(r, col) == FlexGrid::Checked)
                rows << r;
        return rows;
    };
    struct Case {
        const char* name;
        int row;
        bool onTick;
        bool menuShown;
        bool selectedEntries;
        QList<int> selectedAfter;
        int rowAfter;  // the grid keeps its row inside a selection of several rows
        QList<int> tickedBySelection;
    };
    // Rows 2 to 4 are selected before each press. Row 7 lies outside, so it becomes the whole
    // selection; row 3 lies inside, so the selection stays and the current row remains 2, not 3.
    // The press on a name tests that nothing moves at all.
    const Case cases[] = {
        {"on row 7 outside the selection", 7, true, true, false, {7}, 7, {}},
        {"on row 3 inside the selection", 3, true, true, true, {2, 3, 4}, 2, {2, 3, 4}},
        {"on row 7's name", 7, false, false, false, {2, 3, 4}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the ticks also collapses the selection, so it must come before the Select call.
        list->mnuPopup_AllUnchecking();
        g->Select(2, col, 4, col);
        ASSERT_EQ(g->SelectedRows(), (QList<int>{2, 3, 4}));
        const QPoint at = cellAt(c.row, c.onTick ? col : g->ColIndex(U(u"シナリオ名")));
        // Item views receive their mouse events on the viewport, so the press goes there and not
        // to the grid widget.
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, at);
        if (c.menuShown) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
            EXPECT_EQ(selected->isVisible(), c.selectedEntries);
        } else {
            // For a menu that must not appear there is nothing to wait for, so the pending events
            // are handled once before the check.
            QApplication::processEvents();
            EXPECT_FALSE(menu->isVisible());
        }
        EXPECT_EQ(g->Row(), c.rowAfter);
        EXPECT_EQ(g->SelectedRows(), c.selectedAfter);
        if (c.selectedEntries) {
            selected->trigger();
            EXPECT_EQ(ticked(), c.tickedBySelection);
        }
        menu->hide();
    }
}

// The snapshot is a table of rows like the list grids: the user's Shift keys, a drag and Ctrl+A
// leave its current row where the selection began, and the highlight runs from there.
TEST_F(ScenarioList, TheGridSnapshotKeepsItsCurrentRowAtTheAnchor) {
    for (const char16_t* name : {u"春", u"夏", u"秋", u"冬", u"年末"})
        addScenario(U(name), false);
    open();
    list->StatusBar1_PanelClick(QStringLiteral("SCENARIO"));
    QPointer<fStpGridDebug> window = list->findChild<fStpGridDebug*>();
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTableView* view = window->View();
    // The snapshot holds the heading as its model row 0, so five scenarios give six rows and
    // scenario n stands in model row n.
    ASSERT_GE(view->model()->rowCount(), 6);
    const auto cell = [view](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
    // The selection lists single cells in no set order. Each row is taken once and the rows are
    // sorted so that they can be compared with the expected list.
    const auto litRows = [view] {
        QList<int> rows;
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
            if (!rows.contains(i.row()))
                rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        int current;
        QList<int> rows;
    };
    // Each case expects the current row to stay at 1, where the click put it. A plain QTableView
    // would move it along, to row 3 after two Shift+Down. Ctrl+A must leave the highlight on row 1
    // alone.
    const Case cases[] = {
        {"shift+down twice", [&] {
             QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
         }, 1, {1, 2, 3}},
        {"a drag down to row 4", [&] {
             QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cell(1));
             QTest::mouseMove(view->viewport(), cell(2));
             QTest::mouseMove(view->viewport(), cell(3));
             QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell(3));
         }, 1, {1, 2, 3}},
        {"ctrl+a", [&] { QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier); }, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setFocus();
        // The click on row 1 resets current row, selection and anchor, so no case depends on the
        // one before it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(1));
        c.act();
        QApplication::processEvents();
        EXPECT_EQ(view->currentIndex().row(), c.current);
        EXPECT_EQ(litRows(), c.rows);
    }
    delete window.data();
}

TEST_F(ScenarioList, DebugPanelsShowAGridSnapshot) {
    const int id = addScenario(U(u"春"), false);
    addSteps(id, {{0, 0, 9}, {1, 1, 9}});
    open();
    // The list is not shown in this test, so isVisible() would be false in any case; isVisibleTo()
    // tells whether the button would appear with it.
    EXPECT_FALSE(list->findChild<QPushButton*>(QStringLiteral("SCENARIO"))->isVisibleTo(list));  // debug mode is off
    list->StatusBar1_PanelClick(QStringLiteral("SCENARIO"));
    auto* window = list->findChild<fStpGridDebug*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("fgScenarioList"));
    // The heading and the one scenario.
    EXPECT_EQ(window->View()->model()->rowCount(), 2);
    EXPECT_EQ(window->View()->model()->index(1, list->List()->ColIndex(U(u"シナリオ名"))).data().toString(), U(u"春"));
    // A second source replaces the first; a null source changes nothing.
    window->SourceVSFlexGrid(list->Categories());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("fgCategoryList"));
    window->SourceVSFlexGrid(nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("fgCategoryList"));
    // Deleted so that the findChild call below cannot return this window instead of the one opened
    // through the interface.
    delete window;
    // The schedule window's debug button reaches the same window through the interface.
    RuleStepmails::install();
    IRuleStepmails::instance()->showGridContents(*list->List(), list);
    // The instance is global and is cleared before the assertion, which could leave the test early
    // and hand the instance on to later tests.
    IRuleStepmails::setInstance(nullptr);
    window = list->findChild<fStpGridDebug*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("fgScenarioList"));
    EXPECT_EQ(window->View()->model()->rowCount(), 2);
    delete window;
}
