// The list print settings window offscreen, opened for a caller that records what it
// gets back: opening without patterns, the grid's edit rules and width left, the row
// commands, the pattern commands and the closing hand-over.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "support/ActivationRoundTrip.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "print/listscreen/IEstPrnt.h"
#include "platform/db/Database.h"
#include "print/printset/PrintItems.h"
#include "print/printset/fEstPrintSetEx.h"
#include "print/report/ReportSettings.h"
#include "platform/os/AppEnv.h"
#include "print/printset/PrintPatterns.h"
#include "support/ForcedFailure.h"
#include "support/ListPick.h"
#include "support/RefusedSettings.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Stands in for the caller's screen. The print settings window hands its choices back through the
// four setters, which record them so a test can compare them after the close. The other overrides
// return neutral values or do nothing.
class FakeScreen : public IEstPrnt {
public:
    // The object registers itself for its whole lifetime, so it has to exist before a window is
    // opened and must outlive that window.
    FakeScreen() { install(this); }
    ~FakeScreen() override { uninstall(this); }
    qint32 DBQuery_Search(const QString&, const QString&, const QString&, int, bool, bool) override { return 0; }
    void ChkGet_Click(bool) override {}
    void CheckAllRows() override {}
    int GetFormatIndex() const override { return 0; }
    void PropertySort(int, QString&, QString&) const override {}
    void setPaperSize(int i) override { back[0] = i; }
    void setPattern(int i) override { back[1] = i; }
    void setPrintFormat(int i) override { back[2] = i; }
    void setPrintSyubetu(int i) override { back[3] = i; }
    void RefreshList() override { ++refreshed; }
    void setOutPutCSVFileName(const QString&) override {}
    void RefreshCSVSet(const QString&) override {}
    FlexGrid* listGrid() override { return nullptr; }
    void setRowCountText(const QString&) override {}
    QWidget* screenWindow() override { return &window; }
    // Slots in order: paper, pattern, format, kind. The start value -9 differs from both 0 and -1,
    // so a setter that was not called cannot pass for one that handed back an ordinary index.
    int back[4] = {-9, -9, -9, -9};
    int refreshed = 0;
    QWidget window;
};

// Opens the real window over databases in a temporary folder and answers its message boxes from a
// handler, so no test blocks on a dialog. Tests drive the window through its controls, found by
// object name, and read results from the grid, the stored patterns, the recorded messages and the
// fake screen.
class PrintSetWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The databases must be ready before a window opens, because opening already reads the
        // stored patterns.
        mShellKt::PrepareDatabases();
        // Process-wide state: false means A4 and true B4. Setting it here keeps a value left by an
        // earlier test from changing the paper.
        ListPrintMode = false;
        // The label for railway lines is set to a word other than the one the patterns store,
        // which is 沿線. The save test below depends on that difference.
        ReportTrainNm = QStringLiteral("路線");
        ReportStationNm = QStringLiteral("駅");
        // Each prompt is recorded and answered at once. The unsaved-changes question, recognised
        // by its title, has its own answer, so a test can decline that save while still confirming
        // the other boxes.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            return r.title == u"変更保存確認" ? changeAnswer : answer;
        });
    }
    void TearDown() override {
        // The window goes first, while the handler, the screen and the folder still exist. If a
        // test has already deleted it, the QPointer is null and the delete does nothing.
        delete w.data();
        // The handler captures this fixture, so it must not stay installed after the test object
        // is gone.
        MsgBox::setHandler({});
    }
    // The kind is an index into the comma-separated names: open(0, 1) shows 事業用 and open(0, 2)
    // shows 駐車場. The result is also kept in w, which the other helpers use, so they work on the
    // window opened last.
    fEstPrintSetEx* open(int format, int kind) {
        w = fEstPrintSetEx::open(&screen, format, 0, QStringLiteral("居住用,事業用,駐車場,全て"), kind);
        return w;
    }
    FlexGrid* grid() { return w->findChild<FlexGrid*>(QStringLiteral("VSPrintSet")); }
    VbComboBox* combo(const char* name) { return w->findChild<VbComboBox*>(QString::fromUtf8(name)); }
    QString widthLeft() { return w->findChild<QLineEdit*>(QStringLiteral("TxMaxWidth"))->text(); }
    // Adds an item the way a user does, by selecting it in the picker and pressing the add button.
    // An unknown name makes findText return -1, which leaves nothing selected.
    void addItem(const QString& item) {
        VbComboBox* f = combo("CombFields");
        f->setCurrentIndex(f->findText(item));
        w->ssAdd_Click();
    }
    // Row 0 holds the headings, so the first item is row 1. Columns are addressed by key, which
    // keeps the tests independent of the column order.
    QString at(int row, const char* key) { return grid()->TextMatrix(row, grid()->ColIndex(QString::fromUtf8(key))); }
    // Replays the end of a cell edit: the text goes into the cell first because the after-edit
    // handler checks what stands there. Writing with setTextMatrix alone applies none of the edit
    // rules, and the lost-focus test makes use of that.
    void edit(int row, const char* key, const QString& text) {
        const int c = grid()->ColIndex(QString::fromUtf8(key));
        grid()->setTextMatrix(row, c, text);
        w->VSPrintSet_AfterEdit(row, c);
    }

    // Members are destroyed in reverse order, so the temporary folder outlives the screen and its
    // widget.
    TempAppFolder app;
    FakeScreen screen;
    // Becomes null by itself when the window is deleted, so a test may still look at it after a
    // close.
    QPointer<fEstPrintSetEx> w;
    QStringList messages;
    int answer = MsgBox::vbOK;
    int changeAnswer = MsgBox::vbOK;  // the unsaved-changes question
};

// With an empty pattern table the list offers the default entry alone. The question is counted,
// not just looked for, because a second load during opening would ask it again.
TEST_F(PrintSetWindowTest, OpeningWithoutPatternsAsksTheClearQuestionOnce) {
    open(0, 1);
    // The caller is disabled for as long as the settings window is open. The closing tests check
    // that it is enabled again.
    EXPECT_TRUE(screen.window.isEnabled() == false);
    EXPECT_EQ(combo("CombPattern")->listCount(), 1);
    EXPECT_EQ(combo("CombPattern")->list(0), QStringLiteral("デフォルト"));
    EXPECT_EQ(messages.count(QStringLiteral("印刷設定が見つかりません。\r\n現在の印刷設定をクリアしますか？")), 1);
    EXPECT_EQ(combo("CombSyubetu")->listIndex(), 1);
    EXPECT_TRUE(combo("CombFields")->findText(QStringLiteral("路線")) >= 0);
}

// The kind goes in as -1 and must come back as 0, not as -1. Since back[2] has to change with each
// pass, it also shows that this close, and not the previous one, handed over its values.
TEST_F(PrintSetWindowTest, FormatsWithoutKindsHideTheKindAndHandKindZeroBack) {
    for (int format : {3, 6, 7}) {
        open(format, -1);
        EXPECT_TRUE(combo("CombSyubetu")->isHidden()) << format;
        w->close();
        EXPECT_EQ(screen.back[3], 0) << format;
        EXPECT_EQ(screen.back[2], format);
        EXPECT_TRUE(screen.window.isEnabled());
    }
}

// A plain QComboBox moves to the next entry on Down without opening its list. These boxes must
// open the list and leave the entry alone, since a change of entry here loads another pattern.
TEST_F(PrintSetWindowTest, DownOpensAListAndKeepsItsEntry) {
    open(0, 1);
    for (const char* name : {"CombPrintFormat", "CombPaperSize", "CombPattern", "CombSyubetu"}) {
        VbComboBox* c = combo(name);
        c->setFocus();
        const int before = c->listIndex();
        QTest::keyClick(c, Qt::Key_Down);
        EXPECT_EQ(c->listIndex(), before) << name;
        EXPECT_TRUE(c->view()->isVisible()) << name;
        // The popup is closed before the next pass so that it does not keep the keys meant for the
        // next box.
        c->hidePopup();
    }
}

// Hiding the kind box must not reset it: kind 2 survives the switch to format 3 and back to 0. As
// the window closes on a format that has kinds, 2 is handed back, where a close on format 3 would
// give 0.
TEST_F(PrintSetWindowTest, AFormatWithoutKindsKeepsTheChosenKind) {
    open(0, 2);
    combo("CombPrintFormat")->setListIndex(3);
    EXPECT_TRUE(combo("CombSyubetu")->isHidden());
    EXPECT_EQ(combo("CombSyubetu")->listIndex(), 2);
    combo("CombPrintFormat")->setListIndex(0);
    EXPECT_FALSE(combo("CombSyubetu")->isHidden());
    EXPECT_EQ(combo("CombSyubetu")->listIndex(), 2);
    w->close();
    EXPECT_EQ(screen.back[2], 0);
    EXPECT_EQ(screen.back[3], 2);
}

// The table is dropped only after the window has opened, so the failure belongs to the LoadPattern
// call below. The call must return false and show one box instead of letting the database error
// escape.
TEST_F(PrintSetWindowTest, APatternThatCannotBeReadShowsTheLoadErrorBox) {
    open(0, 0);
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("DROP TABLE 一覧表マスタ"));
    }
    QList<MsgBox::Request> boxes;
    // Replaces the fixture's handler because this test needs the titles as well as the prompts.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        return int(MsgBox::vbOK);
    });
    EXPECT_FALSE(w->LoadPattern());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("印刷設定読み込みエラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[0].prompt.toStdString();
}

TEST_F(PrintSetWindowTest, GridEditsWidthsAndRowCommands) {
    open(0, 0);
    const QStringList items = {QStringLiteral("賃料"), QStringLiteral("共益費_管理費"), QStringLiteral("路線")};
    for (const QString& i : items)
        addItem(i);
    // Three items plus the heading row.
    ASSERT_EQ(grid()->Rows(), 4);
    // The fraction is cut before the length is checked, so 12.7 gives 12 although it has four
    // characters. The sign counts towards the length: -100 has four characters and becomes 20,
    // while -5 is kept. Text that is no number gives 0.
    struct { const char* typed; const char* kept; } widths[] = {{"12.7", "12"}, {"abc", "0"}, {"1000", "20"}, {"-100", "20"}, {"-5", "-5"}};
    for (const auto& c : widths) {
        edit(1, "項目幅", QString::fromUtf8(c.typed));
        EXPECT_EQ(at(1, "項目幅"), QString::fromUtf8(c.kept)) << c.typed;
    }
    // 20 + 40 + 217 = 277 mm, the full width on A4, so nothing is left. The box already turns red
    // at exactly zero, not only below it.
    edit(1, "項目幅", QStringLiteral("20"));
    edit(2, "項目幅", QStringLiteral("40"));
    edit(3, "項目幅", QStringLiteral("217"));
    EXPECT_EQ(widthLeft(), QStringLiteral("0mm"));
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("TxMaxWidth"))->styleSheet().contains(u"red"));
    // The delete command works on the current row. Removing the 20 mm row gives its width back,
    // and the rows below move up and are renumbered from 1.
    grid()->setRow(1);
    w->ssDeleteEx_Click();
    EXPECT_EQ(widthLeft(), QStringLiteral("20mm"));
    EXPECT_EQ(at(1, "No"), QStringLiteral("1"));
    EXPECT_EQ(at(1, "印刷項目"), QStringLiteral("共益費_管理費"));

    // A display name of blanks counts as empty and is replaced by the item's name. A half-width
    // comma is turned into the full-width one.
    edit(1, "項目表示名", QStringLiteral(" "));
    EXPECT_EQ(at(1, "項目表示名"), QStringLiteral("共益費_管理費"));
    edit(1, "項目表示名", QStringLiteral("a,b"));
    EXPECT_EQ(at(1, "項目表示名"), QStringLiteral("a，b"));
    // choosing the item of another row is refused and the old item comes back
    bool cancel = false;
    // The edit helper goes straight to the after-edit handler, so the signal that comes first in a
    // real edit is sent by hand. Without it the window would have no chance to note the item it
    // must put back.
    emit grid()->BeforeEdit(1, grid()->ColIndex(QStringLiteral("印刷項目")), cancel);
    edit(1, "印刷項目", QStringLiteral("路線"));
    EXPECT_EQ(at(1, "印刷項目"), QStringLiteral("共益費_管理費"));
    EXPECT_TRUE(messages.contains(QStringLiteral("既に追加されています。")));

    grid()->setRow(1);
    // The argument 1 moves the current row up. In row 1 there is nowhere to go, so only the
    // message appears.
    w->MoveItemRow(1);
    EXPECT_EQ(messages.last(), QStringLiteral("最上位です。"));
    grid()->setRow(2);
    // The two rows change places: the width of 40 travels with its item, the numbers stay with the
    // positions, and the current row follows the moved item to row 1.
    w->MoveItemRow(1);
    EXPECT_EQ(at(1, "印刷項目"), QStringLiteral("路線"));
    EXPECT_EQ(at(1, "No"), QStringLiteral("1"));
    EXPECT_EQ(at(2, "項目幅"), QStringLiteral("40"));
    EXPECT_EQ(grid()->Row(), 1);

    VbComboBox* f = combo("CombFields");
    // Items that are already in the grid are refused and add no row, so the loop counts rows and
    // not attempts. The second condition ends it if the picker runs out of entries.
    for (int i = 0; grid()->Rows() < 19 && i < f->listCount(); ++i)
        addItem(f->list(i));
    // Eighteen items plus the heading row is the limit; the next add must be refused with its own
    // message.
    ASSERT_EQ(grid()->Rows(), 19);
    addItem(f->list(f->listCount() - 1));
    EXPECT_EQ(messages.last(), QStringLiteral("これ以上追加できません。"));
}

// Follows one grid through three saves: as a new pattern, at a change of paper and at the close.
// Each save has to land under the selection that was shown while the rows were edited, not under
// the one being switched to.
TEST_F(PrintSetWindowTest, PatternsSavedUnderTheShownSelectionAndClosingAsksOnce) {
    open(0, 0);
    addItem(QStringLiteral("路線2"));
    // The apostrophe would end an SQL string literal early, so the name only survives if it is
    // escaped or bound as a value.
    w->findChild<QLineEdit*>(QStringLiteral("txPatternName"))->setText(QStringLiteral("私の'一覧"));
    changeAnswer = MsgBox::vbCancel;  // the new pattern takes the grid; the default stays unsaved
    w->pbCommand_Click(0);
    changeAnswer = MsgBox::vbOK;
    EXPECT_EQ(combo("CombPattern")->list(0), QStringLiteral("私の'一覧"));
    // List position and pattern number are different things: the new pattern is entry 0 in the
    // list but carries number 1. Number 0 belongs to the default.
    EXPECT_EQ(combo("CombPattern")->itemData(0), 1);
    // The key is made of format, kind and the B4 flag; the second argument is the pattern number.
    const std::optional<PrintPatterns::Layout> stored = PrintPatterns::load(PrintPatterns::Key{0, 0, false}, 1);
    ASSERT_TRUE(stored);
    // Stored under the fixed word 沿線 although the window shows the configured label 路線. A later
    // change of the label therefore leaves stored patterns readable.
    EXPECT_EQ(stored->columns.value(0).item, QStringLiteral("沿線2"));
    // the loaded pattern shows the label again
    EXPECT_EQ(at(1, "印刷項目"), QStringLiteral("路線2"));

    addItem(QStringLiteral("賃料"));
    // Cleared so that the count below covers the change of paper alone.
    messages.clear();
    combo("CombPaperSize")->setListIndex(1);
    EXPECT_EQ(messages.count(QStringLiteral("印刷設定が変更されています。変更を保存しますか？")), 1);
    // Two columns under the A4 key show that the save used the old paper, although the list
    // already stood on B4.
    EXPECT_EQ(PrintPatterns::load(PrintPatterns::Key{0, 0, false}, 1)->columns.size(), 2);

    addItem(QStringLiteral("賃料"));
    messages.clear();
    w->close();
    EXPECT_EQ(messages.count(QStringLiteral("印刷設定が変更されています。変更を保存しますか？")), 1);
    EXPECT_EQ(screen.back[0], 1);
    EXPECT_EQ(screen.refreshed, 1);
    // Ｂ４ had no row: the save under the shown pattern adds "デフォルト" as pattern 0
    const QList<PrintPatterns::Entry> b4 = PrintPatterns::list(PrintPatterns::Key{0, 0, true});
    ASSERT_EQ(b4.size(), 1);
    EXPECT_EQ(b4[0].name, QStringLiteral("デフォルト"));
}

// Here the command runs into a missing table. The button is clicked for real, so the error has to
// be caught on the way from the click, not by the test.
TEST_F(PrintSetWindowTest, APatternCommandsErrorBoxShowsTheErrorNumber) {
    open(0, 0);
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("DROP TABLE 一覧表マスタ"));
    }
    QList<MsgBox::Request> boxes;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        return int(MsgBox::vbOK);
    });
    w->findChild<QLineEdit*>(QStringLiteral("txPatternName"))->setText(QStringLiteral("新しい一覧"));
    w->findChild<QPushButton*>(QStringLiteral("pbCommand(0)"))->click();
    ASSERT_FALSE(boxes.isEmpty());
    // Other questions may come before the failure, so only the last box is judged.
    const MsgBox::Request& box = boxes.last();
    EXPECT_EQ(box.title, QStringLiteral("パターン新規エラー"));
    // The number may be negative, and the description may run over several lines, which is why the
    // dot has to match line breaks too.
    const QRegularExpression shape(QStringLiteral("^ErrNumer：(-?[0-9]+)ErrDescription：(.+)$"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = shape.match(box.prompt);
    ASSERT_TRUE(m.hasMatch()) << box.prompt.toStdString();
    // Zero would mean that the error's number was lost before the box was built.
    EXPECT_NE(m.captured(1), QStringLiteral("0"));
}

// A pattern command is logged only once it was stored: an add under a name the key already
// has, and a rename or delete of a pattern another PC removed meanwhile, leave no log row.
TEST_F(PrintSetWindowTest, APatternCommandThatWasNotStoredIsNotLogged) {
    // The logging switch and the sink are process-wide, so both are put back at the end. The sink
    // refers to the local list and must not outlive it.
    const bool savedLogging = mLogData::LoggingOn;
    mLogData::LoggingOn = true;
    QStringList log;
    // Joins the action and the pattern name into one text, for example 編集|一覧B.
    mLogData::setSink([&](const mLogData::Record& r) { log << r.action + u'|' + r.func[3]; });
    // The command is the index in the button's name: 0 adds, 1 renames and 2 deletes.
    struct Case {
        int command;
        bool goneMeanwhile;  // the pattern's row was deleted behind the window
        const char* logged;  // the expected log row, empty for none
    };
    const Case cases[] = {
        {0, false, ""},  // the name "一覧A" exists already
        {1, true, ""},
        {2, true, ""},
        {1, false, "編集|一覧B"},
        {2, false, "削除|一覧B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        open(0, 0);
        addItem(QStringLiteral("賃料"));
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("txPatternName"));
        const auto command = [&](int i) { return w->findChild<QPushButton*>(QStringLiteral("pbCommand(%1)").arg(i)); };
        name->setText(QStringLiteral("一覧A"));
        // Declines to save the default pattern's rows, so that 一覧A is the pattern stored by the
        // click.
        changeAnswer = MsgBox::vbCancel;
        QTest::mouseClick(command(0), Qt::LeftButton);
        changeAnswer = MsgBox::vbOK;
        ASSERT_EQ(combo("CombPattern")->list(0), QStringLiteral("一覧A"));
        // Deletes the rows through a second connection. The window is not told and still lists
        // 一覧A, as it would after a change made on another PC.
        if (c.goneMeanwhile) {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            db.execute(QStringLiteral("DELETE FROM 一覧表マスタ"));
        }
        // Storing 一覧A was a command too, so whatever it logged is dropped before the command under
        // test.
        log.clear();
        // An add repeats the existing name and must be refused. For the delete the name box reads
        // 一覧B while the stored pattern is 一覧A, and the expected row shows that the log takes its
        // name from the box.
        name->setText(c.command == 0 ? QStringLiteral("一覧A") : QStringLiteral("一覧B"));
        QTest::mouseClick(command(c.command), Qt::LeftButton);
        EXPECT_EQ(log, c.logged[0] ? QStringList{QString::fromUtf8(c.logged)} : QStringList{});
        // The window is deleted before the table is emptied, so the next case opens on a table
        // without patterns.
        delete w.data();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("DELETE FROM 一覧表マスタ"));
    }
    mLogData::setSink({});
    mLogData::LoggingOn = savedLogging;
}

// Needs a shown and active window, because the large editor opens and closes with keyboard focus
// and typed keys.
TEST_F(PrintSetWindowTest, AGuideMemoAsWideAsItsBoxOpensTheLargeEditor) {
    open(PrintItems::GuideSheet, 0);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* memo = w->findChild<QLineEdit*>(QStringLiteral("txtGuideMemo"));
    auto* large = w->findChild<QWidget*>(QStringLiteral("TxMemoL"));
    // Cleared before it takes the focus: the default memo is wider than the box, so focusing it
    // would open the large editor straight away.
    memo->clear();
    ASSERT_TRUE(memo->isVisible());
    memo->setFocus();
    ASSERT_TRUE(memo->hasFocus());
    ASSERT_FALSE(large->isVisible());
    QTest::keyClicks(memo, QStringLiteral("W"));
    EXPECT_FALSE(large->isVisible()) << "a short memo stays in its box";
    // Stops when one more W would reach the width of the box. The text is then still narrower, the
    // editor stays shut, and the next key must open it. Measuring with the box's own font keeps
    // this independent of the fonts installed.
    while (memo->fontMetrics().horizontalAdvance(memo->text() + QStringLiteral("W")) < memo->width())
        QTest::keyClicks(memo, QStringLiteral("W"));
    EXPECT_FALSE(large->isVisible());
    QTest::keyClicks(memo, QStringLiteral("W"));
    EXPECT_TRUE(large->isVisible());
    // Handing the text back when the large editor closes does not open it again.
    w->findChild<QWidget*>(QStringLiteral("CombFields"))->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(large->isVisible());
    // 初期化 writes the wide default text: the large editor opens for it.
    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbOK; });
    w->findChild<QPushButton*>(QStringLiteral("pbGuideMemoClear"))->click();
    EXPECT_TRUE(large->isVisible());
}

// A width typed into the grid is read as the system reads numbers: a thousands
// separator makes it no less a number, and a number of more than three digits is 20.
TEST_F(PrintSetWindowTest, AWidthTypedIntoTheGridIsReadAsTheSystemReadsNumbers) {
    // Types into the live grid, unlike the edit helper, so the grid's own editor and its signals
    // are covered as well.
    open(0, 0);
    addItem(QStringLiteral("賃料"));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    FlexGrid* g = grid();
    const int c = g->ColIndex(QStringLiteral("項目幅"));
    // A separator is dropped wherever it stands: 1,5 is read as 15. 1,000 is read as 1000, which
    // has too many digits and becomes 20.
    struct { const char* typed; const char* kept; } cases[] = {{"1,000", "20"}, {"1,5", "15"}, {"12.7", "12"}, {"x1", "0"}};
    // The model leaves out the heading row and the first column, so model cell (0, c - 1) is grid
    // cell (1, c).
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, c - 1)).center());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        // Return must leave the focus on the grid and the cell in the same column, or the next
        // case would be typed somewhere else.
        ASSERT_EQ(QApplication::focusWidget(), g);
        ASSERT_EQ(g->Col(), c);
        // The first key opens the cell editor, which then holds the focus. The target is therefore
        // looked up again for each key.
        for (const QChar ch : QString::fromUtf8(k.typed))
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(at(1, "項目幅"), QString::fromUtf8(k.kept));
    }
}

// Tab in the large memo editor moves on to the item picker: no tab is typed into the
// memo, which gets the editor's text back.
TEST_F(PrintSetWindowTest, TabInTheLargeMemoEditorMovesOnToTheItemPicker) {
    open(PrintItems::GuideSheet, 0);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* memo = w->findChild<QLineEdit*>(QStringLiteral("txtGuideMemo"));
    auto* large = w->findChild<QPlainTextEdit*>(QStringLiteral("TxMemoL"));
    memo->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(large->isVisible()) << "the default memo is wider than its box";
    ASSERT_TRUE(large->hasFocus());
    QTest::keyClicks(large, QStringLiteral(" ok"));
    // Taken before Tab, because the editor hides and gives its text back when it loses the focus.
    const QString typed = large->toPlainText();
    QTest::keyClick(large, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(QStringLiteral("CombFields")));
    EXPECT_FALSE(large->isVisible());
    EXPECT_FALSE(memo->text().contains(u'\t'));
    EXPECT_EQ(memo->text(), typed);
}

// The grid's LostFocus (an empty display name takes the item's name) runs when the user
// moves to another control, not when another window takes the focus and gives it back.
TEST_F(PrintSetWindowTest, TheGridIsLeftOnlyForAnotherControl) {
    open(0, 0);
    addItem(QStringLiteral("賃料"));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Written past the edit rules on purpose: the edit helper would fill in the item's name at
    // once and leave nothing for the lost focus to do.
    grid()->setTextMatrix(1, grid()->ColIndex(QStringLiteral("項目表示名")), QString());
    grid()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid()->hasFocus());
    // The grid loses and regains the focus with the window's activation, and the name must still
    // be empty afterwards. Only the Tab below counts as leaving.
    ActivationRoundTrip::throughAnotherWindow(w);
    EXPECT_EQ(at(1, "項目表示名"), QString());
    QTest::keyClick(grid(), Qt::Key_Tab);
    EXPECT_FALSE(grid()->hasFocus());
    EXPECT_EQ(at(1, "項目表示名"), QStringLiteral("賃料"));
}

// The guide memo takes no more than the sheet and the next opening read back (1,023
// bytes): pasted past it, in the box or in its large editor, what the box took is saved
// and comes back whole.
TEST_F(PrintSetWindowTest, AGuideMemoTakesWhatTheSheetReadsBack) {
    // A kana counts as two bytes. In the box, x and 511 kana make 1 + 1022 = 1023, an exact fit.
    // In the large editor 511 kana make 1022 and another would reach 1024, so the text ends there;
    // the later x is not pulled forward to fill the spare byte.
    const struct {
        const char* name;
        bool large;
        QString pasted;
        QString kept;
    } cases[] = {
        {"box", false, QStringLiteral("x") + QString(600, u'あ'), QStringLiteral("x") + QString(511, u'あ')},
        {"large editor", true, QString(600, u'あ') + QStringLiteral("\nx"), QString(511, u'あ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(PrintItems::GuideSheet, 0);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* memo = w->findChild<QLineEdit*>(QStringLiteral("txtGuideMemo"));
        auto* large = w->findChild<QPlainTextEdit*>(QStringLiteral("TxMemoL"));
        QGuiApplication::clipboard()->setText(c.pasted);
        if (c.large) {
            memo->setFocus();
            // The default memo is too wide for the box, so the focus moves on to the large editor.
            // The wait allows for that move.
            ASSERT_TRUE(QTest::qWaitFor([&] { return large->hasFocus(); }, 5000));
            QTest::keyClick(large, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(large, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(large->toPlainText(), c.kept);
            QTest::keyClick(large, Qt::Key_Tab);
        } else {
            memo->clear();
            memo->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return memo->hasFocus(); }, 5000));
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            // The pasted text can be wide enough to open the large editor. Tab then closes it and
            // hands the text back to the box before the check.
            if (large->isVisible())
                QTest::keyClick(large, Qt::Key_Tab);
        }
        QApplication::processEvents();
        EXPECT_EQ(memo->text(), c.kept);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbSave")), Qt::LeftButton);
        EXPECT_EQ(PrintPatterns::readGuideMemo(0), c.kept);
        // Reopening in a new window makes the text come from the file and not from a control that
        // still holds it.
        delete w.data();
        open(PrintItems::GuideSheet, 0);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtGuideMemo"))->text(), c.kept);
        delete w.data();
    }
}

// A failed write must be reported, must leave the old memo in the file and must keep the user's
// text in the box, so that the save can be tried again.
TEST_F(PrintSetWindowTest, AGuideMemoTheFileRefusesAtSaveIsTold) {
    open(PrintItems::GuideSheet, 0);
    w->show();
    auto* memo = w->findChild<QLineEdit*>(QStringLiteral("txtGuideMemo"));
    const QString before = memo->text();
    memo->setText(QStringLiteral("駐車場有"));
    QList<MsgBox::Request> boxes;
    MsgBox::setHandler([&boxes](const MsgBox::Request& r) {
        boxes << r;
        return MsgBox::vbOK;
    });
    {
        // The file refuses writes only inside this block, so the click has to happen here and the
        // read-back further down works normally.
        RefusedSettingsFile refused(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysInf.ini")));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbSave")), Qt::LeftButton);
    }
    MsgBox::setHandler({});
    ASSERT_EQ(boxes.size(), 2);  // the save question, then the refusal
    EXPECT_EQ(boxes[1].title, QStringLiteral("印刷設定保存"));
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("75"))) << boxes[1].prompt.toStdString();
    EXPECT_EQ(PrintPatterns::readGuideMemo(0), before);
    EXPECT_EQ(memo->text(), QStringLiteral("駐車場有"));
}

// A focused combo box would normally react to all three keys: a step, a jump to the end and a
// search by letter. The picker must stay on entry 0.
TEST_F(PrintSetWindowTest, TheItemPickerTakesNoKeys) {
    open(PrintItems::GuideSheet, 0);
    w->show();
    VbComboBox* f = combo("CombFields");
    f->setListIndex(0);
    f->setFocus();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_A})
        QTest::keyClick(f, key);
    EXPECT_EQ(f->listIndex(), 0);
}

} // namespace

// The database refuses the save of the unsaved changes (a write lock another PC holds past
// the busy timeout) as the user picks another format, kind, paper or pattern from its list:
// the refusal is told, the lists and the pattern-name box go back to the pattern the grid
// holds, nothing is stored under the new choice, and the next save stores the rows under
// the pattern they belong to.
TEST_F(PrintSetWindowTest, ARefusedSaveAtAListChoiceKeepsTheSelectionTheGridHolds) {
    const PrintItems::Labels labels = PrintItems::Labels::current();
    const PrintPatterns::Key a4{0, 0, false};
    const PrintPatterns::Column route{QStringLiteral("路線"), QStringLiteral("路線"), QStringLiteral("30"), QStringLiteral("左寄せ")};
    struct Case {
        const char* list;
        int chosen;                    // the entry the user picks
        PrintPatterns::Key untouched;  // the key of the choice, where nothing may be stored
        int untouchedPattern;
    };
    // Nothing is stored under the keys of the first three choices. The last one stays under the
    // same key and picks pattern 1, which has a column of its own that must not be overwritten.
    const Case cases[] = {
        {"CombPrintFormat", 1, {1, 0, false}, 0},
        {"CombSyubetu", 1, {0, 1, false}, 0},
        {"CombPaperSize", 1, {0, 0, true}, 0},
        {"CombPattern", 1, a4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Both patterns are stored directly before the window opens, so the grid starts with one
        // item, and the added one makes three rows with the heading.
        PrintPatterns::save(a4, 0, QStringLiteral("デフォルト"), {route}, labels);
        ASSERT_TRUE(PrintPatterns::add(a4, QStringLiteral("一覧B"), {route}, labels));
        open(0, 0);
        addItem(QStringLiteral("賃料"));
        ASSERT_EQ(grid()->Rows(), 3);
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Blocked only after opening and editing, so that the save is the first write to fail.
        // Insert and update are both refused because a save may need either.
        failWritesWhen(db, QStringLiteral("一覧表マスタ"), "INSERT", QStringLiteral("1"));
        failWritesWhen(db, QStringLiteral("一覧表マスタ"), "UPDATE", QStringLiteral("1"));
        QStringList titles;
        MsgBox::setHandler([&](const MsgBox::Request& r) {
            titles << r.title;
            return int(MsgBox::vbOK);
        });

        pickListEntry(combo(c.list), c.chosen);

        // Exactly one question and one refusal. Putting the lists back must not start a second
        // save attempt of its own.
        EXPECT_EQ(titles, (QStringList{QStringLiteral("変更保存確認"), QStringLiteral("印刷設定保存")}));
        EXPECT_EQ(combo("CombPrintFormat")->listIndex(), 0);
        EXPECT_EQ(combo("CombSyubetu")->listIndex(), 0);
        EXPECT_EQ(combo("CombPaperSize")->listIndex(), 0);
        EXPECT_EQ(combo("CombPattern")->listIndex(), 0);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txPatternName"))->text(), QStringLiteral("デフォルト"));
        // 277 mm less 30 for the stored column and 20 for the added one leaves 227, so the grid
        // still holds the edited rows.
        EXPECT_EQ(widthLeft(), QStringLiteral("227mm"));
        ASSERT_EQ(grid()->Rows(), 3);
        EXPECT_EQ(at(2, "印刷項目"), QStringLiteral("賃料"));
        EXPECT_TRUE(w->settingChanged());

        clearForcedFailures(db);
        titles.clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbSave")), Qt::LeftButton);
        // A refusal and a successful save use the same title, so success is proved by the cleared
        // change flag and the stored columns below.
        EXPECT_EQ(titles, QStringList{QStringLiteral("印刷設定保存")});
        EXPECT_FALSE(w->settingChanged());
        const std::optional<PrintPatterns::Layout> saved = PrintPatterns::load(a4, 0);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->columns.size(), 2);
        const std::optional<PrintPatterns::Layout> other = PrintPatterns::load(c.untouched, c.untouchedPattern);
        // An absent pattern counts as 0 columns. Only 一覧B had one before, and it must still have
        // exactly that one.
        EXPECT_EQ(other ? other->columns.size() : 0, c.untouchedPattern == 1 ? 1 : 0);

        delete w.data();
        db.execute(QStringLiteral("DELETE FROM 一覧表マスタ"));
    }
}

// The database refuses the save asked at the close: the refusal is told and the window
// stays open with its edits before the still disabled caller; closed again, the save goes
// through and the caller is given back, enabled.
TEST_F(PrintSetWindowTest, ARefusedSaveAtTheCloseKeepsTheWindowWithItsEdits) {
    open(0, 0);
    addItem(QStringLiteral("賃料"));
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The table is empty, so this save has to add a row, and refusing inserts is enough.
    failWritesWhen(db, QStringLiteral("一覧表マスタ"), "INSERT", QStringLiteral("1"));
    QStringList titles;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        titles << r.title;
        return int(MsgBox::vbOK);
    });
    auto* close = w->findChild<QPushButton*>(QStringLiteral("pbClose"));
    QTest::mouseClick(close, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("変更保存確認"), QStringLiteral("印刷設定保存")}));
    // Checked with ASSERT because the lines below use the window, which a completed close might
    // have deleted.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->settingChanged());
    EXPECT_EQ(at(1, "印刷項目"), QStringLiteral("賃料"));
    // The caller's list is refreshed only as part of a completed close.
    EXPECT_EQ(screen.refreshed, 0);

    clearForcedFailures(db);
    QTest::mouseClick(close, Qt::LeftButton);
    QApplication::processEvents();
    // Accepts both outcomes of a close, a deleted window and a hidden one.
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_TRUE(screen.window.isEnabled());
    EXPECT_EQ(screen.refreshed, 1);
    const std::optional<PrintPatterns::Layout> saved = PrintPatterns::load(PrintPatterns::Key{0, 0, false}, 0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->columns.size(), 1);
}
