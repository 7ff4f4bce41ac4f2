// The consumption-tax change window, opened from the data maintenance window: its
// list, marking, sorting and the change command with its questions and copy.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include "core/accounts/cStoreContext.h"
#include "core/accounts/dPassInp.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/mLogData.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/fDBDel.h"
#include "datamaint/tax/TaxChangeRun.h"
#include "datamaint/tax/fTaxChange.h"
#include "datamaint/tax/fZeikinSet.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "support/SearchFiles.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "ui/grid/cGroupItems.h"
#include "ui/grid/cVFCheckGrid.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "support/ShowHideEvents.h"
#include "support/SplitterDrag.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the real tax change window over a database built in a temporary application folder,
// acting through clicks, key presses and signals on child controls found by object name. Tests put
// their rows in first, because opening the window already runs the list query, then open it, mark
// rows and start the change. The fixture replaces message boxes and the log with recorders, so a
// test checks prompts, log lines, grid texts and stored rows together. Settings, clock, user name
// and handlers are process-wide: they are set before each test and put back after it.
class RightsStore : public cStoreContext {
public:
    bool CheckFormAccessAuthority() const override { return allowed; }
    // Read at every call, so a test can withdraw and give back the right between two clicks on the
    // same open window.
    bool allowed = true;
};

class TaxChangeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole settings structure is copied here and put back in TearDown, so a test may
        // change tax rate, code mode or evaluation function without restoring them itself.
        saved = ConfigSetting;
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        // One record becomes one string, the action and the first three function texts joined by
        // bars, for example 一括編集|物件情報消費税一括変更|物件情報|12件.
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'|' + r.func[0] + u'|' + r.func[1] + u'|' + r.func[2]; });
        AppEnv::setUserName(u"ta-ro"_s);
        setStoreContext(&store);
        // The name of the daily copy depends on the date, so the clock stands still and tests can
        // work out the same path with TaxChange::BackupPath(QDate(2026, 6, 14)).
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // No box appears on screen: the prompt is noted and the current value of answer is
        // returned at once. The value is read when the box comes, so setting answer after the
        // window has opened still counts, and it then applies to every following box.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return answer;
        });
        // The new rate behind the expected amounts. They fit a price holding 5 percent: 105000 /
        // 1.05 = 100000, and 100000 * 1.08 = 108000.
        ConfigSetting.ExciseTax = u"1.08"_s;
        ConfigSetting.BCodeMode = 0;
        ConfigSetting.WalkMode = 0;
        FeatureWindows::registerAll();
    }
    // The order matters. Windows go first, while the database and the handlers they may use still
    // exist; the forced failures are taken out while the connection is still open. The box handler
    // and the log sink hold this fixture's pointer, so they must be gone before the fixture is
    // destroyed.
    void TearDown() override {
        TestWindows::deleteOwnerless();
        clearForcedFailures(db);
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        Clock::setFixed({});
        setStoreContext(nullptr);
        ConfigSetting = saved;
        AppEnv::setUserName(QString());
    }
    // Class 0 goes to T_取扱物件 and any other class to T_不要物件; the table name is joined into the text
    // because a table cannot be a bound value. The room is 100 plus the number, so property 3 has
    // room 103 and sorting by room follows the numbers.
    void property(int no, int kind, double rent, int bunrui = 0) {
        db.execute(u"INSERT INTO "_s + (bunrui == 0 ? u"T_取扱物件"_s : u"T_不要物件"_s)
                       + u" (物件番号, 種別, 物件分類, 賃料, 号室, 編集日, 物件情報更新) VALUES (?, ?, ?, ?, ?, '2026/01/01 00:00:00', False)"_s,
                   {no, kind, bunrui, rent, QString::number(100 + no)});
    }
    // The next start-up password question answered with entry.
    static void answerPassword(QObject* context, const QString& entry = {}) {
        // Must be queued before the click that asks for the password: the modal dialog keeps that
        // click from returning, and this zero timer fires inside the dialog's own event loop. If
        // no password dialog is active when it fires, it does nothing and the answer is used up.
        // Should context be deleted first, the timer never fires.
        QTimer::singleShot(0, context, [entry] {
            if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
                d->findChild<VbTextBox*>(u"txtInputText"_s)->setText(entry);
                d->cmdOk_Click();
            }
        });
    }
    // The window gets no owner, so a test that neither closes nor deletes it leaves that to
    // deleteOwnerless in TearDown.
    fTaxChange* open(int kind) {
        fTaxChange* w = fTaxChange::Open(kind, nullptr);
        w->show();
        return w;
    }
    static FlexGrid* grid(fTaxChange* w) { return w->findChild<FlexGrid*>(u"VSFlexGrid1"_s); }
    // The list of five properties of kind 1, shown; markCol becomes its 選択 column.
    FlexGrid* fiveMarkRows(int& markCol) {
        for (int no = 1; no <= 5; ++no)
            property(no, 1, 5000 + no);
        FlexGrid* g = grid(open(1));
        markCol = g->ColIndex(u"選択"_s);
        return g;
    }
    // The property search window while it is shown.
    static QWidget* search() {
        // Windows that are hidden but still exist are passed over, so a null result means that no
        // search window is on screen.
        for (const auto& t : TestWindows::topLevel<QWidget>())
            if (t && t->objectName() == u"fEstSrchEx" && t->isVisible())
                return t.data();
        return nullptr;
    }
    // The button is a toggle: a first click marks the rows and the next one clears them. Count the
    // calls when a test uses this more than once.
    static void markAll(fTaxChange* w) { QTest::mouseClick(w->findChild<QPushButton*>(u"rbnSelect"_s), Qt::LeftButton); }
    // Queues an empty password entry and clicks the command. The click returns only when the
    // command has ended, so results can be checked right after. When the command stops before it
    // asks for the password, the queued answer stays pending until events next run.
    void change(fTaxChange* w) {
        answerPassword(w);
        QTest::mouseClick(w->findChild<QPushButton*>(u"pbDataChange"_s), Qt::LeftButton);
    }
    // Gives an empty string, not a failure, when T_取扱物件 has no such property.
    QString rent(int no) {
        return queryRows(db, u"SELECT 賃料 FROM T_取扱物件 WHERE 物件番号="_s + QString::number(no)).value(0);
    }

    // Declared first, so the folder is constructed before the other members and destroyed after
    // them, the database object included.
    TempAppFolder folder;
    RightsStore store;
    ConfigSettingType saved;
    bool savedLogging = false;
    ldb::Database db;
    QStringList boxes;
    QStringList log;
    int answer = MsgBox::vbOK;
};

TEST_F(TaxChangeWindowTest, OpensFromTheDataMaintenanceWindowAndHandsBack) {
    fDBDel* d = fDBDel::Open(nullptr, 1);
    d->show();
    d->SelectTab(4);
    // Pressing the button asks for the password before the tax window opens, so the answer has to
    // be waiting already.
    answerPassword(d);
    QTest::mouseClick(d->findChild<QPushButton*>(u"pbTaxChange"_s), Qt::LeftButton);
    fTaxChange* w = nullptr;
    for (const auto& t : TestWindows::topLevel<fTaxChange>())
        w = t.data();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The two windows take turns: the maintenance window is hidden while the tax window is up, and
    // closing the tax window shows it again, enabled.
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(w->Syubetu(), 1);
    EXPECT_EQ(w->windowTitle(), u"物件情報消費税一括変更"_s);
    w->close();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->isEnabled());
}

// Columns are looked up by key, not by heading. The key 号室 stays at column 19 for each kind tried,
// while its heading reads 区画番号 for kind 2. The code mode decides which of 物件番号 and 物件コード is
// hidden, and the kind decides about the others.
TEST_F(TaxChangeWindowTest, ColumnsFollowTheKindAndCodeMode) {
    const struct {
        int kind, codeMode;
        const char* title19;
        QStringList hidden, shown;
    } cases[] = {
        {2, 0, "区画番号", {u"物件コード"_s, u"火災保険"_s, u"駐車場料金"_s, u"めやす賃料"_s}, {u"物件番号"_s, u"坪賃料"_s}},
        {0, 1, "号室", {u"物件番号"_s, u"坪賃料"_s, u"坪管理費"_s}, {u"物件コード"_s, u"駐車場料金"_s}},
        {1, 0, "号室", {u"物件コード"_s}, {u"坪賃料"_s, u"めやす賃料"_s}},
    };
    for (const auto& c : cases) {
        ConfigSetting.BCodeMode = std::int16_t(c.codeMode);
        fTaxChange* w = open(c.kind);
        FlexGrid* g = grid(w);
        const int room = g->ColIndex(u"号室"_s);
        EXPECT_EQ(room, 19) << c.kind;
        EXPECT_EQ(g->TextMatrix(0, room), QString::fromUtf8(c.title19)) << c.kind;
        for (const QString& k : c.hidden)
            EXPECT_TRUE(g->ColHidden(g->ColIndex(k))) << c.kind << " " << k.toStdString();
        for (const QString& k : c.shown)
            EXPECT_FALSE(g->ColHidden(g->ColIndex(k))) << c.kind << " " << k.toStdString();
        w->close();
    }
}

TEST_F(TaxChangeWindowTest, ListFillsWithDisplayRulesAndCount) {
    property(1, 0, 0);
    property(2, 0, 80000, 0);
    property(3, 1, 90000);
    fTaxChange* w = open(0);
    FlexGrid* g = grid(w);
    // Rows() counts the title row: properties 1 and 2 are of the listed kind 0 and property 3 is
    // of kind 1, so 1 + 2 = 3 rows, while the count label speaks of 2件.
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(w->findChild<QLabel*>(u"lbSearchCount"_s)->text(), u"2件"_s);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"選択"_s)), u"□"_s);
    // A rent of 0 is shown as an empty cell, not as "0".
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"賃料"_s)), QString());
    EXPECT_EQ(g->TextMatrix(2, g->ColIndex(u"賃料"_s)), u"80000"_s);
    EXPECT_EQ(g->TextMatrix(2, g->ColIndex(u"物件分類"_s)), u"通常"_s);
    EXPECT_EQ(g->TextMatrix(2, g->ColIndex(u"種別"_s)), u"居住用"_s);
    for (int r = 0; r < g->Rows(); ++r)
        EXPECT_EQ(g->RowHeight(r), 225) << r;
}

TEST_F(TaxChangeWindowTest, AnEmptyListKeepsTheTitleRowAtTheListsRowHeight) {
    fTaxChange* w = open(0);
    FlexGrid* g = grid(w);
    ASSERT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->RowHeight(0), 225);
}

TEST_F(TaxChangeWindowTest, SearchQueryIsUsedAndResetListsTheKindAgain) {
    property(1, 0, 50000);
    property(2, 0, 60000);
    fTaxChange* w = open(0);
    // The search hands over the statement it built on the window's builder.
    w->Builder().setWhereParts(u"T_取扱物件.物件番号=2"_s);
    w->DBQuery_Search(w->Builder().Build(true, false, QString()), true);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    ASSERT_EQ(grid(w)->Rows(), 2);
    EXPECT_EQ(grid(w)->TextMatrix(1, grid(w)->ColIndex(u"物件番号"_s)), u"2"_s);
    // Changing the class must keep the search condition: with 物件番号=2 still in force the list holds
    // the title and one row. Had the condition been lost, both properties would be listed, as they
    // are after the reset below.
    w->DBQuery_Change(2);
    EXPECT_EQ(w->findChild<VbComboBox*>(u"cmbClass"_s)->listIndex(), 2);
    EXPECT_EQ(grid(w)->Rows(), 2);
    QTest::mouseClick(w->findChild<QPushButton*>(u"pbConditionReset"_s), Qt::LeftButton);
    EXPECT_EQ(w->findChild<VbComboBox*>(u"cmbClass"_s)->listIndex(), 0);
    EXPECT_EQ(grid(w)->Rows(), 3);
}

// A condition reset and the close forget the conditions: the window's items file and the
// user's quick-search grid file of an earlier search both go.
TEST_F(TaxChangeWindowTest, AResetAndTheCloseRemoveTheItemsAndTheQuickSearchGridFiles) {
    property(1, 0, 50000);
    for (const bool closing : {false, true}) {
        fTaxChange* w = open(0);
        const QString items = AppEnv::nativePath(w->SearchItemsFile());
        const QString gridFile = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
        // The files are written after the window has opened, so their absence below can only come
        // from the reset or the close.
        writeSearchFiles({items, gridFile});
        if (closing)
            w->close();
        else
            QTest::mouseClick(w->findChild<QPushButton*>(u"pbConditionReset"_s), Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(items)) << closing;
        EXPECT_FALSE(QFile::exists(gridFile)) << closing;
        if (!closing)
            w->close();
        // A window closed with deferred deletion would live on, as no event loop is running here.
        // The posted deletions are carried out now so that the second pass starts without the
        // first window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TaxChangeWindowTest, ASmallerWindowSpringsBackToTheOuterLeastSize) {
    fTaxChange* w = open(0);
    w->resize(300, 200);
    // The least size is that of the frame, not of the client area, and it is checked straight
    // after resize() with no event loop in between.
    EXPECT_EQ(w->frameGeometry().size(), QSize(890, 660));
}

TEST_F(TaxChangeWindowTest, HeaderSortKeepsFieldsOnly) {
    property(1, 2, 5000);
    property(2, 2, 6000);
    fTaxChange* w = open(2);
    FlexGrid* g = grid(w);
    // Header sections are the grid's columns from 1.
    emit g->horizontalHeader()->sectionClicked(g->ColIndex(u"号室"_s) - 1);
    // The sort memory is indexed by kind, so entry 2 belongs to the kind this window was opened
    // with.
    EXPECT_EQ(w->SortMemory[2].Items, u"号室"_s);
    EXPECT_EQ(w->Builder().SortParts(), u"号室"_s);
    emit g->horizontalHeader()->sectionClicked(g->ColIndex(u"メモ"_s) - 1);
    EXPECT_EQ(w->SortMemory[2].Items, u"号室"_s);
    // SortColumnFor gives a name only for columns that can go into the statement's sort. A display
    // column, or a field name with further SQL behind it, gives an empty string, while 管理費 is
    // translated to the stored field 共益費_管理費.
    EXPECT_TRUE(w->SortColumnFor(u"特色"_s).isEmpty());
    EXPECT_TRUE(w->SortColumnFor(u"選択"_s).isEmpty());
    EXPECT_TRUE(w->SortColumnFor(u"物件名; DROP TABLE T_取扱物件"_s).isEmpty());
    EXPECT_EQ(w->SortColumnFor(u"管理費"_s), u"共益費_管理費"_s);
}

// A memo header sorts the rows shown, and the kept sort stays the one before.
TEST_F(TaxChangeWindowTest, MemoHeaderSortsTheRowsButKeepsThePreviousSort) {
    property(1, 2, 5000);
    property(2, 2, 6000);
    db.execute(u"UPDATE T_取扱物件 SET メモ='b' WHERE 物件番号=1"_s);
    db.execute(u"UPDATE T_取扱物件 SET メモ='a' WHERE 物件番号=2"_s);
    fTaxChange* w = open(2);
    FlexGrid* g = grid(w);
    emit g->horizontalHeader()->sectionClicked(g->ColIndex(u"号室"_s) - 1);
    ASSERT_EQ(w->SortMemory[2].Items, u"号室"_s);
    const int memo = g->ColIndex(u"メモ"_s);
    emit g->horizontalHeader()->sectionClicked(memo - 1);
    // Sorted by room the memos read b, a (rooms 101 and 102). Reading a, b therefore shows that
    // the memo click moved the rows, although the kept sort below still names 号室.
    EXPECT_EQ(g->TextMatrix(1, memo) + g->TextMatrix(2, memo), u"ab"_s);
    EXPECT_EQ(w->SortMemory[2].Items, u"号室"_s);
    EXPECT_EQ(w->Builder().SortParts(), u"号室"_s);
}

TEST_F(TaxChangeWindowTest, SpaceMarksNothingAndSelectAllToggles) {
    property(1, 1, 5000);
    fTaxChange* w = open(1);
    FlexGrid* g = grid(w);
    g->setFocus();
    g->Select(1, g->ColIndex(u"選択"_s));
    // The space key on a focused mark cell must leave the mark alone; the assertions after it
    // would otherwise find ■ and a count of 1.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->TextMatrix(1, 1), u"□"_s);
    EXPECT_EQ(w->CountMarkedRows(), 0);
    markAll(w);
    EXPECT_EQ(w->CountMarkedRows(), 1);
    EXPECT_EQ(w->findChild<QPushButton*>(u"rbnSelect"_s)->text(), u"全解除"_s);
    markAll(w);
    EXPECT_EQ(w->CountMarkedRows(), 0);
}

TEST_F(TaxChangeWindowTest, CommandRefusesWithoutRightsMarksOrPassword) {
    property(1, 1, 105000);
    fTaxChange* w = open(1);
    store.allowed = false;
    markAll(w);
    change(w);
    EXPECT_EQ(boxes.value(0), u"一括変更する権限がありません。"_s);
    store.allowed = true;
    // This second click clears the marks set above, which is what brings up the message that there
    // is nothing to change.
    markAll(w);
    boxes.clear();
    change(w);
    EXPECT_EQ(boxes.value(0), u"変更するデータがありません！！"_s);
    markAll(w);
    boxes.clear();
    // Both boxes now get Cancel. The first is only a warning and the command goes on regardless;
    // the second asks for confirmation, and there Cancel stops it before a copy is made or a rent
    // is changed.
    answer = MsgBox::vbCancel;
    change(w);
    QCoreApplication::processEvents();  // the unused password answer
    EXPECT_EQ(boxes.value(1), u"1件の物件の消費税を再計算します。\n\nよろしいですか？"_s);
    EXPECT_EQ(rent(1), u"105000"_s);
    EXPECT_FALSE(QFile::exists(TaxChange::BackupPath(QDate(2026, 6, 14))));
}

// The evaluation points use the parameters the window opened with: a parameter changed
// meanwhile counts from the next opening on.
TEST_F(TaxChangeWindowTest, EvaluationPointsUseTheParametersTheWindowOpenedWith) {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    cfg.write(u"Evaluation"_s, u"EvaluationItemCode_z"_s, u"001000000000"_s);  // the floor plan
    cfg.write(u"Evaluation"_s, u"RoomPoint"_s, u"2"_s);
    db.execute(u"INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,評価名称,評価点,評価対象) "
               "VALUES (1,2,1,'LDK',10,-1)"_s);
    property(1, 1, 105000);
    db.execute(u"UPDATE T_取扱物件 SET 間取='LDK', 部屋数=2 WHERE 物件番号=1"_s);
    ConfigSetting.EvaluationFunction = 1;
    fTaxChange* w = open(1);
    cfg.write(u"Evaluation"_s, u"RoomPoint"_s, u"5"_s);
    // Without this the old value might still come from the cache and hide a second reading of the
    // file. A run that did read the parameters again would give 10 + 2 * 5 = 20 points.
    IniFile::clearCache();
    markAll(w);
    change(w);
    EXPECT_EQ(rent(1), u"108000"_s);
    // 10 for the plan, 2 rooms at 2 points each
    EXPECT_EQ(queryRows(db, u"SELECT 評価点 FROM T_取扱物件 WHERE 物件番号=1"_s), QStringList{u"14"_s});
}

TEST_F(TaxChangeWindowTest, ChangeCopiesOncePerDayThenConvertsAndLogs) {
    for (int no = 1; no <= 12; ++no)
        property(no, 1, 105000);
    fTaxChange* w = open(1);
    markAll(w);
    change(w);
    const QString copy = TaxChange::BackupPath(QDate(2026, 6, 14));
    ASSERT_TRUE(QFile::exists(copy));
    // DISTINCT leaves a single value only if all twelve rents were converted, and converted once.
    EXPECT_EQ(queryRows(db, u"SELECT DISTINCT 賃料 FROM T_取扱物件"_s), QStringList{u"108000"_s});
    EXPECT_EQ(log.value(0), u"一括編集|物件情報消費税一括変更|物件情報|12件"_s);
    EXPECT_EQ(w->CountMarkedRows(), 0);
    const QDateTime first = QFileInfo(copy).lastModified();
    const qint64 size = QFileInfo(copy).size();
    // The run cleared the marks but may have left the button checked. Unchecking it by code makes
    // the next click check it, which marks the rows again.
    w->findChild<QPushButton*>(u"rbnSelect"_s)->setChecked(false);
    markAll(w);
    change(w);
    // The second run of the day must leave the copy as it was: overwriting it would replace the
    // amounts from before the first change with converted ones. Time, size and the number of files
    // are all compared.
    EXPECT_EQ(QFileInfo(copy).lastModified(), first);
    EXPECT_EQ(QFileInfo(copy).size(), size);
    EXPECT_EQ(QDir(AppEnv::appPath(u"db"_s)).entryList({u"*_taxchange_*"_s}).size(), 1);
}

// The move-in cost the run writes: a negative adjustment raises it, and a parking rent
// whose 消費税 is empty is taken as tax-included (its tax-free rent is 10800 / 1.08).
TEST_F(TaxChangeWindowTest, MoveInCostCountsANegativeAdjustmentAndAnEmptyTaxAsIncluded) {
    ConfigSetting.KouzyoMode = 1;
    // First case: 105000 - (-10000) = 115000. Second case: the rent holds tax, so the tax-free
    // rent is 10000, the deposit is 2 * 10000 = 20000, and with the rent of 10800 the cost is
    // 30800.
    const struct {
        int kind;
        double rent;
        const char* columns;
        const char* expected;
    } cases[] = {
        {0, 105000, "調整費用=-10000, 調整費用単位='円'", "115000"},
        {2, 10800, "消費税=NULL, 敷金=2, 敷金単位='ヶ月'", "30800"},
    };
    int no = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        // Each case gets a property number of its own, so the row of an earlier case never answers
        // for a later one.
        property(++no, c.kind, c.rent);
        db.execute(u"UPDATE T_取扱物件 SET "_s + QString::fromUtf8(c.columns) + u" WHERE 物件番号="_s + QString::number(no));
        fTaxChange* w = open(c.kind);
        w->findChild<QCheckBox*>(u"chkNyuukyo"_s)->setChecked(true);
        markAll(w);
        change(w);
        EXPECT_EQ(queryRows(db, u"SELECT 入居費用 FROM T_取扱物件 WHERE 物件番号="_s + QString::number(no)).value(0),
                  QString::fromUtf8(c.expected));
        delete w;
    }
}

TEST_F(TaxChangeWindowTest, ThePropertySearchOpensOnTheListsClassWithItsLastConditions) {
    fTaxChange* w = open(0);
    w->findChild<VbComboBox*>(u"cmbClass"_s)->setListIndex(2);  // 全て
    QTest::mouseClick(w->findChild<QPushButton*>(u"pbSearch"_s), Qt::LeftButton);
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(search()->findChild<VbComboBox*>(u"cobClass"_s)->currentText(), u"全て"_s);
    search()->findChild<VbComboBox*>(u"cobHpUp"_s)->setListIndex(1);  // 公開
    search()->findChild<QPushButton*>(u"pbSearch"_s)->click();
    search()->findChild<QPushButton*>(u"pbClose"_s)->click();
    // The second opening must show the conditions of the search just run: 公開 was chosen in the
    // search window itself, so finding it again shows that the conditions were kept across the
    // close.
    QTest::mouseClick(w->findChild<QPushButton*>(u"pbSearch"_s), Qt::LeftButton);
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(search()->findChild<VbComboBox*>(u"cobClass"_s)->currentText(), u"全て"_s);
    EXPECT_EQ(search()->findChild<VbComboBox*>(u"cobHpUp"_s)->currentText(), u"公開"_s);
}

TEST_F(TaxChangeWindowTest, FailingCopyStopsTheChange) {
    property(1, 1, 105000);
    fTaxChange* w = open(1);
    // A folder where the copy's temporary file goes: the copy cannot be written.
    ASSERT_TRUE(QDir().mkpath(ProcessFiles::privatePath(TaxChange::BackupPath(QDate(2026, 6, 14)))));
    markAll(w);
    change(w);
    // The copy comes before the conversion, so when it fails no rent is touched and no log line is
    // written. The command button must be usable again for another try.
    EXPECT_EQ(rent(1), u"105000"_s);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(w->findChild<QPushButton*>(u"pbDataChange"_s)->isEnabled());
    EXPECT_GE(boxes.size(), 3);
}

TEST_F(TaxChangeWindowTest, FailureOnTheThirdPropertyChangesNothing) {
    for (int no = 1; no <= 5; ++no)
        property(no, 1, 105000);
    // Makes the database refuse the update of property 3 alone. The other four could be written,
    // so unchanged rents everywhere show that the run is a single transaction.
    failWritesWhen(db, u"T_取扱物件"_s, "UPDATE", u"NEW.物件番号=3"_s);
    fTaxChange* w = open(1);
    markAll(w);
    const int before = int(boxes.size());
    change(w);
    EXPECT_EQ(queryRows(db, u"SELECT DISTINCT 賃料 FROM T_取扱物件"_s), QStringList{u"105000"_s});
    EXPECT_EQ(boxes.size(), before + 3);  // the warning, the confirmation, the error box
    EXPECT_TRUE(log.isEmpty());
    // After a failure the marks stay, so the user can repeat the command on the same rows; a
    // successful run clears them.
    EXPECT_EQ(w->CountMarkedRows(), 5);
}

} // namespace

namespace {

TEST_F(TaxChangeWindowTest, MiscCostsChangeByTheNamesTickedInTheCheckList) {
    db.execute(u"DELETE FROM ランクマスタ WHERE 切替フラグ=11"_s);
    db.execute(u"INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (11, 1, '清掃費', 2)"_s);
    db.execute(u"INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (11, 2, '町会費', 1)"_s);
    property(1, 0, 100000);
    db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (1, 0, '清掃費', 10500, '円')"_s);
    db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (1, 1, '町会費', 1050, '円')"_s);
    fTaxChange* w = open(0);
    // The names follow 表示順位, not the order of insertion: 町会費 has 1 and 清掃費 has 2.
    EXPECT_EQ(w->SyohiyouNames(), (QStringList{u"町会費"_s, u"清掃費"_s}));
    EXPECT_EQ(w->SyohiyouChecks()->CheckCode(), u"00"_s);
    // The code has one digit per name in the list's order, so "01" ticks only the second name,
    // 清掃費. Its fee goes from 10500 to 10800, while 町会費 stays at 1050 instead of becoming 1080. The
    // old amount of the changed fee is noted in the memo.
    w->SyohiyouChecks()->setCheckCode(u"01"_s);
    markAll(w);
    change(w);
    EXPECT_EQ(queryRows(db, u"SELECT 諸費用額 FROM T_取扱物件諸費用 WHERE 物件番号=1 ORDER BY 表示順"_s),
              (QStringList{u"10800"_s, u"1050"_s}));
    EXPECT_EQ(queryRows(db, u"SELECT メモ FROM T_取扱物件 WHERE 物件番号=1"_s).value(0), u" 変更前諸費用(1)10500円"_s);
}

TEST_F(TaxChangeWindowTest, WithoutMiscCostNamesTheCheckListHoldsOneEmptyItemOfNoCode) {
    db.execute(u"DELETE FROM ランクマスタ WHERE 切替フラグ=11"_s);
    fTaxChange* w = open(0);
    EXPECT_EQ(w->SyohiyouNames(), QStringList{QString()});
    // Item count and code length differ here: the empty name still makes one item, numbered from
    // 1, but it adds no digit to the check code.
    ASSERT_EQ(w->SyohiyouChecks()->CheckItems()->Count(), 1);
    EXPECT_EQ(w->SyohiyouChecks()->CheckItems()->Item(1)->Name(), QString());
    EXPECT_EQ(w->SyohiyouChecks()->CodeCount(), u"0"_s);
    EXPECT_EQ(w->SyohiyouChecks()->CheckCode(), QString());
}

} // namespace

namespace {

TEST_F(TaxChangeWindowTest, OpeningColoursTheKindAndListsIt) {
    property(1, 0, 50000);
    const struct {
        int kind;
        unsigned int colour;
    } cases[] = {{0, 0xC0FFC0}, {2, 0xFFC0C0}, {3, 0xC0FFFF}};
    for (const auto& c : cases) {
        fTaxChange* w = open(c.kind);
        EXPECT_EQ(VbControl::backColor(w->findChild<VbComboBox*>(u"cboSyubetu"_s)), c.colour) << c.kind;
        // The only property is of kind 0. Opening with kind 3 lists it as well, while kind 2 finds
        // nothing.
        EXPECT_EQ(w->findChild<QLabel*>(u"lbSearchCount"_s)->text(), c.kind == 2 ? u"0件"_s : u"1件"_s) << c.kind;
        w->close();
    }
}

} // namespace

namespace {

TEST_F(TaxChangeWindowTest, ParkingTaxSettingsOpenModallyAndHandBack) {
    fTaxChange* w = open(2);
    bool seen = false;
    // The hook runs while the settings dialog is up and must end it with reject(), or the click
    // below would never return. It captures local variables by reference, so it is removed before
    // the test ends.
    fZeikinSet::setShowHook([&](fZeikinSet& z) {
        seen = true;
        EXPECT_EQ(z.windowTitle(), u"駐車場消費税設定"_s);
        EXPECT_FALSE(w->isEnabled());
        z.reject();
    });
    QTest::mouseClick(w->findChild<QPushButton*>(u"pbZeikinSet"_s), Qt::LeftButton);
    fZeikinSet::setShowHook({});
    // Guards the checks inside the hook: had the dialog never opened, they would simply not have
    // run.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(w->isEnabled());
}

} // namespace

namespace {

// Grid rows and columns count the title row and column 0, which the model leaves out: cell (1, 19)
// is model index (0, 18). The point is in viewport coordinates, so mouse events must be sent to
// g->viewport().
QPoint cellCentre(FlexGrid* g, int row, int col) { return g->visualRect(g->model()->index(row - 1, col - 1)).center(); }

// Leaves out the title row, so entry 0 of the result is grid row 1.
QStringList marksOf(const FlexGrid* g, int c) {
    QStringList marks;
    for (int r = 1; r < g->Rows(); ++r)
        marks << g->TextMatrix(r, c);
    return marks;
}

TEST_F(TaxChangeWindowTest, ShiftReleaseInTheCheckColumnGivesTheSelectedRowsTheOppositeOfTheReleasedRow) {
    int c = 0;
    FlexGrid* g = fiveMarkRows(c);
    g->setTextMatrix(4, c, u"■"_s);
    // There is no press here, so the range is the selection of rows 2 to 4. Row 4 is marked and
    // its opposite is □, which the three rows take. The next release is on row 3, now unmarked, so
    // the same three rows become ■.
    g->Select(2, c, 4, c);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(g, 4, c));
    EXPECT_EQ(marksOf(g, c), (QStringList{u"□"_s, u"□"_s, u"□"_s, u"□"_s, u"□"_s}));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(g, 3, c));
    EXPECT_EQ(marksOf(g, c), (QStringList{u"□"_s, u"■"_s, u"■"_s, u"■"_s, u"□"_s}));
}

// A click on a row's mark, then a Shift+click on another row's mark: the rows between
// them take the opposite of the second row's mark.
TEST_F(TaxChangeWindowTest, AShiftClickInTheCheckColumnMarksTheRowsFromTheClickedOne) {
    int c = 0;
    FlexGrid* g = fiveMarkRows(c);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 2, c));
    // Row 4 is unmarked, so rows 2 to 4 are all set to ■. Row 2 was marked by the first click and
    // stays marked: a Shift click gives the range one value and does not flip each row.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(g, 4, c));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->RowSel(), 4);
    EXPECT_EQ(marksOf(g, c), (QStringList{u"□"_s, u"■"_s, u"■"_s, u"■"_s, u"□"_s}));
}

TEST_F(TaxChangeWindowTest, TheMarkAnchorStaysUntilTheNextPressOnTheMarkColumn) {
    int c = 0;
    FlexGrid* g = fiveMarkRows(c);
    const auto marks = [g, c] { return marksOf(g, c); };
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 2, c));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 2, c));
    EXPECT_EQ(marks(), (QStringList{u"□"_s, u"■"_s, u"□"_s, u"□"_s, u"□"_s}));
    // A press on another column keeps the anchor: the release inverts rows 2 to 4.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 4, g->ColIndex(u"物件番号"_s)));
    // Without Shift each row from the anchor is flipped on its own: row 2 goes from ■ to □, while
    // rows 3 and 4 go from □ to ■.
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 4, c));
    EXPECT_EQ(marks(), (QStringList{u"□"_s, u"□"_s, u"■"_s, u"■"_s, u"□"_s}));
}

TEST_F(TaxChangeWindowTest, TheHandPointerShowsOverTheNumberCellsOnly) {
    property(1, 0, 5000);
    fTaxChange* w = open(0);
    FlexGrid* g = grid(w);
    // The number cell comes a second time at the end, so the pointer must also change back to the
    // hand after it has been over other cells.
    const struct {
        const char* key;
        bool hand;
    } cases[] = {{"物件番号", true}, {"種別", false}, {"物件分類", false}, {"物件番号", true}};
    for (const auto& c : cases) {
        QTest::mouseMove(g->viewport(), cellCentre(g, 1, g->ColIndex(QString::fromUtf8(c.key))));
        EXPECT_EQ(g->viewport()->cursor().shape() == Qt::PointingHandCursor, c.hand) << c.key;
    }
}

TEST_F(TaxChangeWindowTest, DoubleClickOnTheNumberOpensTheRegisterReadOnlyWithTheWindowDisabledMeanwhile) {
    // Inserted directly because property() would put class 2 into T_不要物件, and this test needs a
    // row of that class in T_取扱物件.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 賃料, 編集日) VALUES (5, 0, 2, 70000, '2026/01/01 00:00:00')"_s);
    fTaxChange* w = open(0);
    w->DBQuery_Change(2);  // every class
    FlexGrid* g = grid(w);
    ASSERT_EQ(g->Rows(), 2);
    ASSERT_EQ(g->TextMatrix(1, g->ColIndex(u"物件分類"_s)), u"成約済"_s);
    // Notes whether the tax window is enabled at the moment the register window is shown. That
    // cannot be checked afterwards, since the tax window is enabled again by the time the double
    // click returns. It returns false, so the events go on to their receivers.
    struct ShowWatch : QObject {
        QWidget* tax = nullptr;
        QList<bool> taxEnabled;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()
                && o->objectName() == u"fEstMastEx")
                taxEnabled << tax->isEnabled();
            return false;
        }
    } watch;
    watch.tax = w;
    qApp->installEventFilter(&watch);
    const QPoint at = cellCentre(g, 1, g->ColIndex(u"物件番号"_s));
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    // The one entry says two things: the register was shown exactly once, and the tax window was
    // disabled then.
    EXPECT_EQ(watch.taxEnabled, QList<bool>{false});
    EXPECT_EQ(w->SelectedBukkenNo, 5);
    EXPECT_EQ(w->SelectedBukkenClass, 2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
}

} // namespace

namespace {

// The search lists by the user's layout of the kind (the kept sort column included);
// what it hands back is listed with the list's own columns.
TEST_F(TaxChangeWindowTest, TheSearchListsByTheLayoutAndHandsBackToTheListsOwnColumns) {
    property(1, 0, 50000);
    property(2, 0, 60000);
    fTaxChange* w = open(0);
    w->Builder().setSortParts(u"礼金単位"_s);
    QTest::mouseClick(w->findChild<QPushButton*>(u"pbSearch"_s), Qt::LeftButton);
    ASSERT_NE(search(), nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->SortMemory[0].Items, u"礼金単位"_s);
    // Splitting at the commas compares whole field names, so 賃料 in the list cannot pass for 坪賃料.
    const QStringList fields = w->Builder().SelectParts().split(u',');
    EXPECT_TRUE(fields.contains(u"礼金単位"_s));
    EXPECT_FALSE(fields.contains(u"坪賃料"_s)) << "a list column the layout of the kind does not show";
    search()->findChild<QPushButton*>(u"pbSearch"_s)->click();
    search()->findChild<QPushButton*>(u"pbClose"_s)->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    // The statement left by the search has the layout's fields, yet the list must fill its own
    // columns again: the title and both properties, with the rent in its usual place.
    ASSERT_EQ(grid(w)->Rows(), 3);
    EXPECT_EQ(grid(w)->TextMatrix(2, grid(w)->ColIndex(u"賃料"_s)), u"60000"_s);
}

// Opening lists by the class box's Click, then again by the kind's reset.
TEST_F(TaxChangeWindowTest, OpeningListsByTheClassAndAgainByTheKind) {
    property(1, 0, 50000);
    struct Counter : QObject {
        int runs = 0;  // each list query disables the window once
        bool eventFilter(QObject* o, QEvent* e) override {
            // The event comes both for disabling and for enabling, so only the disabled state is
            // counted; otherwise one query would count twice.
            if (e->type() == QEvent::EnabledChange && o->objectName() == u"fTaxChange"
                && !static_cast<QWidget*>(o)->isEnabled())
                ++runs;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    fTaxChange* w = open(0);
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.runs, 2);
    // The second query replaces the rows of the first: the title and one property, not two.
    EXPECT_EQ(grid(w)->Rows(), 2);
}

TEST_F(TaxChangeWindowTest, TheListIsHiddenWhileItsMarksAreCounted) {
    property(1, 0, 50000);
    fTaxChange* w = open(0);
    FlexGrid* g = grid(w);
    ASSERT_TRUE(g->isVisible());
    markAll(w);
    ShowHideEvents watch(g);
    // Cancelling at the confirmation ends the command before the password question, so no answer
    // has to be queued for this click.
    answer = MsgBox::vbCancel;
    QTest::mouseClick(w->findChild<QPushButton*>(u"pbDataChange"_s), Qt::LeftButton);
    watch.stop();
    // Exactly one hide and one show: the list disappears once for the whole count, not once for
    // each row.
    EXPECT_EQ(watch.seen, (QList<QEvent::Type>{QEvent::Hide, QEvent::Show}));
    EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(boxes.value(1).startsWith(u"1件の物件"_s)) << boxes.join(u'|').toStdString();
}

} // namespace

namespace {

// The bar between the property list and the settings dragged past either pane: each keeps
// its first rows (the list its search and select rows, the settings its caption lines).
TEST_F(TaxChangeWindowTest, EachPaneKeepsItsFirstRowsUnderTheBar) {
    const struct {
        const char* name;
        int by;
        int pane;
        int least;
    } cases[] = {
        {"up past the list", -2000, 0, fTaxChange::kListPaneLeast},
        {"down past the settings", 2000, 1, fTaxChange::kSetupPaneLeast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fTaxChange* w = open(1);
        // Lets the layout settle, so the panes have their real sizes before the bar is dragged.
        QApplication::processEvents();
        auto* split = w->findChild<QSplitter*>(u"SSSplitter1"_s);
        ASSERT_NE(split, nullptr);
        dragSplitterBar(split, 1, c.by);
        EXPECT_GE(split->sizes().value(c.pane), c.least);
        w->close();
        QApplication::processEvents();
    }
}

} // namespace
