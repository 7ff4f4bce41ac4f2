// The register's list: the query text of the kind, the class buttons, 検索リセット, saved
// searches, the load reduction of the first list, a failed run, and the summary panels.

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <sqlite3.h>

#include "CommandsFixture.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/config/ListSortSetting.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/os/AppEnv.h"
#include "property/search/fFindList.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The tests judge the list by the SQL text behind the grid, the count label and the status panels,
// and rows are written straight to the database. A window therefore knows nothing of an added row
// until it runs its query again.
class ListQueryTest : public CommandsTest {
protected:
    void TearDown() override {
        // The hook outlives a test and may refer to that test's local variables, so it is removed
        // before the base class cleans up.
        fFindList::setShowHook({});
        CommandsTest::TearDown();
    }
    QString source(fEstMastEx* w) { return w->listGrid()->dataSource()->recordSource(); }
    QString count(fEstMastEx* w) { return w->ctl<QLabel>(u"pnCount"_qs)->text(); }
    QString panel(fEstMastEx* w, const char16_t* key) { return w->statusPanelText(QString::fromUtf16(key)); }
    // Replaces the whole settings file of the current user. Call it before the window opens; when
    // an earlier window of the same test has already read the file, the ini cache has to be
    // cleared as well.
    void writeEnv(const QString& lines) {
        QFile f(folder.path(u"system/"_qs + WindowsUserName() + u"SysEnv.ini"_qs));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((u"[LoadReducuion]\r\n"_qs + lines).toUtf8());
    }
    // Minimal rows of a kind: (number, class, published, option, portal).
    void addRow(int no, int kind, int cls, bool hp = false, const QVariant& option = 0, int portal = 0) {
        // Class 0 is stored in T_取扱物件 and every other class in T_不要物件. `option` is a QVariant so
        // that a test can store NULL.
        const QString table = cls == 0 ? u"T_取扱物件"_qs : u"T_不要物件"_qs;
        db.execute(u"INSERT INTO "_qs + table + u" (物件番号, 種別, 物件分類, HP公開, 公開オプション, ポータル公開) VALUES (?,?,?,?,?,?)"_qs,
                   {no, kind, cls, hp, option, portal});
    }
};

TEST_F(ListQueryTest, TheKindsListAndTheClassButtons) {
    // One property lies in each table, so each single class counts 1 and 全て counts 2.
    addFullProperty(502, u"T_不要物件"_qs);
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    EXPECT_TRUE(source(w).startsWith(u"SELECT "_qs));
    EXPECT_TRUE(source(w).endsWith(u" WHERE 種別=0 ORDER BY 物件番号 ASC"_qs)) << source(w).toStdString();
    EXPECT_EQ(count(w), u"1件"_qs);

    struct Case {
        int button;
        const char16_t* count;
        bool union_;
    };
    // Button 0 comes last because its group is already current when the window opens, and a click
    // on the current group runs no query.
    for (const Case& c : {Case{1, u"1件", false}, Case{2, u"2件", true}, Case{0, u"1件", false}}) {
        QTest::mouseClick(w->ctl<QPushButton>(u"pbChange"_qs, c.button), Qt::LeftButton);
        EXPECT_EQ(count(w), QString::fromUtf16(c.count)) << c.button;
        EXPECT_EQ(source(w).contains(u" UNION ALL "_qs), c.union_) << c.button;
        EXPECT_EQ(fEstMastEx::LastClassFilter(), c.button);
        for (int i = 0; i < 3; ++i) {
            auto* b = w->ctl<QWidget>(u"pbChange"_qs, i);
            // The index walks over all three buttons, so the button left behind also has to lose
            // its highlight.
            EXPECT_EQ(VbControl::backColor(b), i == c.button ? 0x9CFAFCu : 0xE0E0E0u) << c.button << i;
            EXPECT_TRUE(b->isEnabled());
        }
    }
    EXPECT_TRUE(source(w).contains(u"T_取扱物件"_qs));
    // a click on the current group runs nothing
    addRow(503, 0, 0);
    QTest::mouseClick(w->ctl<QPushButton>(u"pbChange"_qs, 0), Qt::LeftButton);
    EXPECT_EQ(count(w), u"1件"_qs);
}

// Each kind lists in its own sort; a kind without one sorts by 物件番号, not by the last kind's.
TEST_F(ListQueryTest, EachKindTakesItsOwnSortEvenAnEmptyOne) {
    // MastSort is shared by the whole program. It is put back at the end, or later tests would
    // list in this order.
    const auto saved = MastSort;
    MastSort[0] = {.SortMode = u"DESC"_qs, .SortItem = u"賃料"_qs};
    MastSort[1] = {};
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    EXPECT_TRUE(source(w).contains(u"ORDER BY 賃料 DESC"_qs)) << source(w).toStdString();
    w->setSyubetu(1);
    // Unlike the calls with false in the layout tests, this one also has to rebuild the list, as
    // the next check reads the new query.
    w->SyubetuChangeInit(true);
    EXPECT_TRUE(source(w).contains(u" WHERE 種別=1 ORDER BY 物件番号"_qs)) << source(w).toStdString();
    EXPECT_FALSE(source(w).contains(u"賃料 DESC"_qs));
    MastSort = saved;
}

TEST_F(ListQueryTest, SavedSearchesAndTheReset) {
    addRow(504, 0, 0);
    addRow(505, 2, 0);
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    QString saved = u"SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0 AND 物件番号=501 ORDER BY 物件番号 ASC"_qs;
    // The hook holds `saved` by reference, so assigning a new statement below changes what the
    // next quick search delivers.
    fFindList::setShowHook([&saved](fFindList& l) { l.sql = saved; });
    w->pbQuick_Click();
    EXPECT_EQ(count(w), u"1件"_qs);
    EXPECT_TRUE(source(w).contains(u"物件番号=501"_qs));

    // the reset drops the conditions, keeps the cursor and deletes the search-items file
    w->pbOperator_Click(1);
    box(w, u"txtBukkenNo"_qs)->setText(u"504"_qs);
    ASSERT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
    const QString items = AppEnv::nativePath(w->searchItemsFile());
    {
        // The inner block closes the file before the reset, since an open file cannot be deleted
        // on Windows.
        QFile f(items);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Items]\r\ncobClass=0\r\n");
    }
    const QString gridFile = AppEnv::nativePath(AppFolder() + u"system\\"_qs + WindowsUserName() + u"EstSrchGrid"_qs);
    {
        QFile f(gridFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Q5TavEstSrchGrid 1\n101\n");
    }
    w->pbReset_Click();
    // These are 501 and 504. Property 505 is of kind 2 and stays out.
    EXPECT_EQ(count(w), u"2件"_qs);
    EXPECT_FALSE(QFile::exists(items));
    EXPECT_FALSE(QFile::exists(gridFile)) << "the quick-search grid file goes too";
    FlexGrid* grid = w->listGrid();
    ASSERT_GT(grid->Row(), 0);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), grid->ColIndex(u"物件番号"_qs)), u"504"_qs);
    EXPECT_EQ(w->RegisterState, 2);

    // a saved search of 駐車場 switches the kind and starts a new property
    saved = u"SELECT 物件番号 FROM T_取扱物件 WHERE 種別=2 ORDER BY 物件番号 ASC"_qs;
    w->pbQuick_Click();
    // The kind is taken from the statement itself; the hook passes nothing but the SQL.
    EXPECT_EQ(w->Syubetu(), 2);
    EXPECT_EQ(combo(w, u"cobSyubetu"_qs)->listIndex(), 2);
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_EQ(count(w), u"1件"_qs);
    // nothing chosen: nothing happens
    saved.clear();
    w->pbQuick_Click();
    EXPECT_EQ(w->Syubetu(), 2);
}

TEST_F(ListQueryTest, TheKindOfASavedStatement) {
    struct Case {
        const char16_t* sql;
        int kind;
    };
    // The first match wins, blanks around the equals sign are accepted and one digit is read, so
    // 種別=12 gives 1. Without a match the result is 0, which also holds for a condition directly
    // behind a bracket.
    for (const Case& c : {Case{u"", 0}, Case{u"SELECT * FROM T WHERE 種別=2", 2}, Case{u"x 種別 = 1 AND 種別=2", 1},
                          Case{u"SELECT * FROM T WHERE (種別=1)", 0}, Case{u"SELECT * FROM T WHERE 種別", 0},
                          Case{u"WHERE 種別=12", 1}})
        EXPECT_EQ(fEstMastEx::GetSqlSyubetu(QString::fromUtf16(c.sql)), c.kind) << QString::fromUtf16(c.sql).toStdString();
}

TEST_F(ListQueryTest, OnlyTheFirstListIsLimitedAndUnsorted) {
    // Together with 501 this makes 151 rows of class 0 and 150 of class 1, or 301 in all.
    for (int i = 0; i < 150; ++i) {
        addRow(1000 + i, 0, 0);
        addRow(2000 + i, 0, 1);
    }
    writeEnv(u"AllowLoadLimitSelect=1\r\nLoadLimitSelectCount=100\r\nAllowLoadDisableSort=1\r\n"_qs);
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    EXPECT_EQ(count(w), u"100件"_qs);
    EXPECT_TRUE(source(w).startsWith(u"SELECT TOP 100 "_qs));
    EXPECT_FALSE(source(w).contains(u"ORDER BY"_qs));
    // a first list of 全て: one limit per select
    w->FirstListDone = false;
    QTest::mouseClick(w->ctl<QPushButton>(u"pbChange"_qs, 2), Qt::LeftButton);
    EXPECT_EQ(count(w), u"200件"_qs);
    // the next 再表示 lists every row, sorted
    w->pbOperator_Click(11);
    EXPECT_EQ(count(w), u"301件"_qs);
    EXPECT_TRUE(source(w).contains(u"ORDER BY 物件番号 ASC"_qs));
    EXPECT_FALSE(source(w).contains(u"TOP"_qs));
}

TEST_F(ListQueryTest, TheSummaryIsSkippedAsTheSettingsSay) {
    struct Case {
        const char16_t* env;
        bool atOpen;
        bool afterReset;
    };
    // Without settings the summary runs at both points. AllowDisableSummary alone skips it when
    // the window opens, and DisableSummary=1 skips it after the reset too.
    for (const Case& c : {Case{u"", true, true}, Case{u"AllowDisableSummary=1\r\nDisableSummary=0\r\n", false, true},
                          Case{u"AllowDisableSummary=1\r\nDisableSummary=1\r\n", false, false}}) {
        writeEnv(QString::fromUtf16(c.env));
        // The file is rewritten on each pass, and without this call the next window could still
        // work with the settings of the previous case.
        IniFile::clearCache();
        fEstMastEx* w = fEstMastEx::openFromMenu(0);
        EXPECT_EQ(!panel(w, u"COUNT").isEmpty(), c.atOpen) << QString::fromUtf16(c.env).toStdString();
        w->pbReset_Click();
        EXPECT_EQ(!panel(w, u"COUNT").isEmpty(), c.afterReset) << QString::fromUtf16(c.env).toStdString();
        // the double-click always fills them
        QTest::mouseDClick(w->statusBar()->findChild<QLabel*>(u"COUNT"_qs), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(panel(w, u"COUNT").startsWith(u"総物件数 1 件"_qs));
        w->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(ListQueryTest, TheSaveFillsThePanelsTheFirstListLeftEmptyAndThePointerInvitesTheDoubleClick) {
    writeEnv(u"AllowDisableSummary=1\r\nDisableSummary=0\r\n"_qs);
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    // An empty panel here proves that the text found after the save was written by the save.
    EXPECT_TRUE(panel(w, u"COUNT").isEmpty());
    w->pbOperator_Click(1);
    box(w, u"txtBukkenNo"_qs)->setText(u"501"_qs);
    ASSERT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(panel(w, u"COUNT"), u"総物件数 1 件<通常 1 ：部屋止 0 ：商談中 0 ：成約済 0>"_qs);

    QStatusBar* bar = w->statusBar();
    QLabel* button = bar->findChild<QLabel*>(u"BUTTON"_qs);
    ASSERT_NE(button, nullptr);
    // The panel may have no text and hence hardly any width. The minimum width, applied by running
    // the events, makes its centre and a point 5 pixels to its left clearly different places.
    button->setMinimumWidth(40);
    QCoreApplication::processEvents();
    // This event is sent to the status bar itself, so its position is given in the bar's
    // coordinates.
    QMouseEvent over(QEvent::MouseMove, QPointF(button->geometry().center()), bar->mapToGlobal(QPointF(button->geometry().center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &over);
    EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(bar->toolTip(), u"ダブルクリックで物件数、HP公開数表示を更新します"_qs);
    const QPoint away(button->geometry().left() - 5, 2);
    QMouseEvent leave(QEvent::MouseMove, QPointF(away), bar->mapToGlobal(QPointF(away)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &leave);
    EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);

    // The real pointer over the panel itself (the moves go to the panel, not the bar),
    // then off it over another panel.
    const struct {
        const char* where;
        QWidget* under;
        Qt::CursorShape shape;
    } moves[] = {{"over the BUTTON panel", button, Qt::PointingHandCursor},
                 {"over the COUNT panel", bar->findChild<QLabel*>(u"COUNT"_qs), Qt::ArrowCursor},
                 {"back over the BUTTON panel", button, Qt::PointingHandCursor}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.where);
        ASSERT_NE(m.under, nullptr);
        QTest::mouseMove(m.under, m.under->rect().center());
        QCoreApplication::processEvents();
        EXPECT_EQ(m.under->cursor().shape(), m.shape);
    }
}

TEST_F(ListQueryTest, AMissingTableAsksForARefreshAndLeavesTheWindowEnabled) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    clearBoxes();
    // A failed query returns 0 and reports through a message box instead of throwing to the
    // caller.
    EXPECT_EQ(w->DBQuery_Search(u"SELECT 物件番号 FROM T_消えた表 ORDER BY 物件番号"_qs, false, false), 0);
    EXPECT_EQ(boxes, QStringList{u"他のユーザーが編集しているため一覧を更新できません。\r\n再表示ボタンをクリックしてください。"_qs});
    EXPECT_TRUE(w->isEnabled());
    // A grid left with its updates switched off would no longer repaint, even after a later
    // successful query.
    EXPECT_TRUE(w->listGrid()->updatesEnabled());
    // 再表示 brings the list back
    clearBoxes();
    w->pbOperator_Click(11);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(count(w), u"1件"_qs);
}

TEST_F(ListQueryTest, TheSummaryPanelsOfTheExample) {
    int no = 3000;
    // Of these 120 rows the first 80 are published: 50 with option 0, 20 with option 1 and 10 with
    // option 2. The last 30, from i = 90, are on the portal.
    for (int i = 0; i < 120; ++i) {
        const bool hp = i < 80;
        addRow(no++, 2, 0, hp, hp ? (i < 50 ? 0 : i < 70 ? 1 : 2) : 0, i >= 90 ? 1 : 0);
    }
    for (int i = 0; i < 5; ++i)
        addRow(no++, 2, 3, i == 0); // a published 部屋止 counts in no HP counter
    for (int i = 0; i < 8; ++i)
        addRow(no++, 2, 1, i < 3, 0, 1); // 商談中 never counts as portal
    for (int i = 0; i < 12; ++i)
        addRow(no++, 2, 2, i < 2);
    fEstMastEx* w = fEstMastEx::openFromMenu(2);
    // The total is 120 + 5 + 8 + 12 = 145. The published count is 80 + 3 + 2 = 85, without the one
    // 部屋止 row, and the portal count is 30 although the eight 商談中 rows carry the flag too.
    EXPECT_EQ(panel(w, u"COUNT"), u"総物件数 145 件<通常 120 ：部屋止 5 ：商談中 8 ：成約済 12>"_qs);
    EXPECT_EQ(panel(w, u"HPCOUNT"), u"HP公開数 85 件<通常 80 (一般 50 / メール 20 / 会員 10 / ラフ 0) ：商談中 3 ：成約済 2>"_qs);
    EXPECT_EQ(panel(w, u"PORTALCOUNT"), u"ﾎﾟｰﾀﾙ公開数 30 件"_qs);

    // an empty option counts as 一般, one outside 0 to 3 in no option; the class filter changes nothing
    addRow(no++, 2, 0, true, QVariant());
    addRow(no++, 2, 0, true, 7);
    QTest::mouseClick(w->ctl<QPushButton>(u"pbChange"_qs, 1), Qt::LeftButton);
    // The rows were added behind the window's back, so the summary has to run again before the
    // panels are read.
    QTest::mouseDClick(w->statusBar()->findChild<QLabel*>(u"COUNT"_qs), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(panel(w, u"HPCOUNT"), u"HP公開数 87 件<通常 82 (一般 51 / メール 20 / 会員 10 / ラフ 0) ：商談中 3 ：成約済 2>"_qs);
    w->close();
    QCoreApplication::processEvents();

    // A kind without rows must show zeros, not empty panels.
    w = fEstMastEx::openFromMenu(1);
    EXPECT_EQ(panel(w, u"COUNT"), u"総物件数 0 件<通常 0 ：部屋止 0 ：商談中 0 ：成約済 0>"_qs);
    EXPECT_EQ(panel(w, u"HPCOUNT"), u"HP公開数 0 件<通常 0 (一般 0 / メール 0 / 会員 0 / ラフ 0) ：商談中 0 ：成約済 0>"_qs);
    EXPECT_EQ(panel(w, u"PORTALCOUNT"), u"ﾎﾟｰﾀﾙ公開数 0 件"_qs);
}

// A double-click on a count panel runs the summary once: its grouped count of each
// property table is read once.
TEST_F(ListQueryTest, ADoubleClickOnAPanelCountsOnce) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->show();
    QLabel* count = w->statusBar()->findChild<QLabel*>(u"COUNT"_qs);
    ASSERT_NE(count, nullptr);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    int summaries = 0;
    sqlite3* h = db.connection()->handle();
    // The trace reports each statement as it starts on this one connection handle, so the count
    // works because the window's summary runs on the same handle. SQLite takes a plain function
    // pointer, so the lambda captures nothing and gets the counter as its context argument.
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* counter, void*, void* text) {
            const QString sql = QString::fromUtf8(static_cast<const char*>(text));
            // Looking for one of the two property tables makes one summary count once, and
            // unrelated statements are passed over.
            if (sql.contains(u"サマリ"_qs) && sql.contains(u"T_取扱物件"_qs))
                ++*static_cast<int*>(counter);
            return 0;
        },
        &summaries);
    QTest::mouseDClick(count, Qt::LeftButton, {}, QPoint(2, 2));
    // An empty mask removes the trace. This has to happen before `summaries` goes out of scope,
    // because the connection may live on and would write to a dead variable.
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    // A count of 2 would mean that the same double-click had been handled twice.
    EXPECT_EQ(summaries, 1);
    EXPECT_TRUE(panel(w, u"COUNT").startsWith(u"総物件数"_qs));
    w->close();
    QCoreApplication::processEvents();
}

} // namespace

// Every timing line of the window's opening gives the time its watch measured: here a
// clock that moves a second on each reading, so no measurement is shorter than a second.
TEST_F(ListQueryTest, EachTimingLineOfTheOpeningGivesTheTimeItMeasured) {
    quint32 tick = 5000;
    // The first reading gives 6000 and the next 7000. Any start and stop therefore lie at least
    // 1000 ms apart, and a line with a smaller value did not come from a finished measurement.
    cStopWatch::setTickSource([&tick] { return tick += 1000; });
    QStringList lines;
    fEstMastEx* w = nullptr;
    {
        // Log lines are collected only while `held` exists, so the block covers just the opening
        // of the window.
        cLogger2::Held held([&lines](int, const QString& msg, int, const QString&, const QString&) { lines << msg; });
        w = fEstMastEx::openFromMenu(0);
    }
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // source would go on using the local `tick`.
    cStopWatch::setTickSource({});
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(panel(w, u"COUNT").isEmpty());  // the summary ran
    for (const char* prefix : {"fEstMastEx.Form_Load: ", "fEstMastEx.DBQuery_Search: ", "fEstMastEx.DBQuery_Search.Data1: ",
                               "fEstMastEx.DBQuery_Summary:"}) {
        SCOPED_TRACE(prefix);
        // The prefix is escaped for its dots and the pattern is anchored at both ends. The line of
        // DBQuery_Search.Data1 thus cannot pass for that of DBQuery_Search.
        const QRegularExpression line(u'^' + QRegularExpression::escape(QString::fromUtf8(prefix)) + u"(\\d+)ms$"_qs);
        QString found;
        // When several lines match, the last one is checked.
        for (const QString& l : lines)
            if (line.match(l).hasMatch())
                found = line.match(l).captured(1);
        ASSERT_FALSE(found.isEmpty()) << lines.join(u'\n').toStdString();
        EXPECT_GE(found.toInt(), 1000);
    }
    w->close();
}
