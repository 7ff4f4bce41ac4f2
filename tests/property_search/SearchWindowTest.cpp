// The property search window driven by its controls: show modes, the result list,
// the condition panel of each kind, the line conditions, the kind change and the
// hand-over to the calling window.
#include "core/syslib/SysLib_windows.h"
#include <QScreen>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPointer>
#include <QtTest/qtestspontaneevent.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/ColumnCountFocus.h"
#include "core/dialogs/dColumnsSet.h"
#include "support/ModalDialogs.h"
#include "support/RefusedSettings.h"
#include "support/ViewPress.h"
#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassInp.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "shell/startup/dAboutBox.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "property/search/IEstSrchOwner.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include <QTest>

namespace {

QString U(const char16_t* s) { return QString::fromUtf16(s); }

// A calling list: records what the search window hands over.
class Caller : public QWidget, public IEstSrchOwner {
public:
    // The widget carries a list window's object name from the start, because the fixture passes it
    // both to SearchItemsFileFor and to the Show calls as the calling window.
    Caller() { setObjectName(QStringLiteral("fEstMastEx")); }
    // Each hand-over is appended, so a check for a size of 1 also catches a query handed over
    // twice. The force flag keeps just the value of the last call.
    void DBQuery_Search(const QString& sql, bool force) override {
        sqls << sql;
        forced = force;
    }
    void DBQuery_Change(int group) override { classGroup = group; }
    // Replaces the former list instead of adding to it, so the field holds the numbers of the last
    // hand-over alone.
    void AppendBukken(const QList<qint64>& numbers) override { appended = numbers; }
    QStringList sqls;
    QList<qint64> appended;
    bool forced = false;
    // Starts at -1 because 0 is a valid class group; a DBQuery_Change call that never came can
    // thus be told from one with group 0.
    int classGroup = -1;
};

// Carries out pending deleteLater calls at once. processEvents alone leaves deferred deletes
// waiting while no outer event loop returns, so loaded() could still report a window that has
// already been closed. The second call then handles what the destructors themselves posted.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Fixture shared by the tests below: a temporary application folder with a filled database, a
// fixed clock, a message box that answers itself, and the builder, grid manager and caller that
// the window is given.
class SearchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The year lists are built from the current year, so the checks on 2026 and 2036 further
        // down hold only while the clock stands still here.
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        // SysGrid.ini and SysDat.ini are both addressed under this folder, so it is made before
        // anything reads or writes them.
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        // Stands in for the message box, so no test stops at a prompt. Each prompt is recorded;
        // answers queued by a test are used up first, in order, and after that a Yes/No question
        // gets Yes and any other box gets OK.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            if (!answers.isEmpty())
                return answers.takeFirst();
            // The low three bits of the flags hold the button set, the higher ones icon and
            // default button. Without the mask a Yes/No box with an icon would not equal vbYesNo
            // and would be answered with OK.
            return (r.buttons & 7) == MsgBox::vbYesNo ? int(MsgBox::vbYes) : int(MsgBox::vbOK);
        });
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Two lines at display positions 0 and 1. The first gets three stations with numbers 100
        // to 102 at positions 0 to 2; the second has none until a test adds them.
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (11, '山手線', 0)"));
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (12, '中央線', 1)"));
        const char16_t* stations[] = {u"品川", u"大崎", u"五反田"};
        for (int i = 0; i < 3; ++i)
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (11, ?, ?, ?)"),
                       {100 + i, U(stations[i]), i});
        // Rent and fee per property: (number, class, kind, 賃料, 共益費_管理費).
        const int rows[][5] = {{1, 0, 0, 48000, 1000},  {2, 0, 0, 50000, -1},   {3, 0, 0, 60000, 5000},
                               {4, 0, 0, 78000, 3000},  {5, 0, 0, 80000, 0},    {6, 0, 1, 60000, 0},
                               {7, 1, 0, 49000, 2000},  {8, 1, 0, 70000, 5000}, {9, 1, 0, 79000, 2000},
                               {10, 2, 0, 60000, 0},    {11, 1, 1, 60000, 0},   {12, 1, 0, 90000, 0}};
        // Class 0 rows go to T_取扱物件 and all other classes to T_不要物件, so a search by class also has
        // to read the right table.
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO ") + (r[1] == 0 ? U(u"T_取扱物件") : U(u"T_不要物件"))
                           + QStringLiteral(" (物件番号, 物件分類, 種別, 賃料, 共益費_管理費) VALUES (?,?,?,?,?)"),
                       {r[0], r[1], r[2], r[3], r[4]});
        // Closed before any window is opened; the window and numbers() work on connections of
        // their own.
        db.close();
        grid.setGridFileDirectory(AppFolder() + QStringLiteral("system\\"));
        grid.setGridFileBase(QStringLiteral("SysGrid.ini"));
        grid.setUniqueName(QStringLiteral("staff01"));
        // Comes after the directory, the file base and the unique name, so that the manager knows
        // its file and its user when the columns are set.
        grid.SetMasterColumnsForInner();
        // The table is global and one test stores a placement in it; emptying it here keeps that
        // size and state from reaching the next test's window.
        WindowStateTable = {};
    }
    void TearDown() override {
        // The installed callbacks point into a FakeSavedList on the test body's stack, which is
        // gone by now. They are replaced first, before the window is unloaded.
        fEstSrchEx::setSavedSearchList({});
        // Many tests end with the window still loaded, since closing a list search merely hides
        // it. It is a single shared instance, so a window left here would be handed to the next
        // test with its old conditions.
        if (fEstSrchEx* w = fEstSrchEx::loaded())
            w->Unload();
        flushDeletes();
        // The handler captures the fixture and must not outlive it. It is dropped after the
        // unload, so a prompt raised while unloading would still be answered.
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        // The next test gets a folder of its own; values cached from this one's ini files must not
        // be carried over.
        IniFile::clearCache();
    }

    // Gives the shared window what a Show call needs but does not show it. Without a kind or a
    // builder the Show calls raise error 17. If the window is still loaded, the same object comes
    // back with its state, so tests wanting a fresh one unload and flush first.
    fEstSrchEx& prepared(int kind) {
        fEstSrchEx& w = fEstSrchEx::instance();
        w.setSyubetu(kind);
        w.setSQLBuilder(&builder);
        w.setGridManager(&grid);
        w.setSearchFilePath(fEstSrchEx::SearchItemsFileFor(&caller));
        return w;
    }
    // Returns the label as shown, unit included, for example 5件; comparisons are therefore made
    // with the whole text.
    static QString count(fEstSrchEx& w) { return w.findChild<QLabel*>(QStringLiteral("pnCount"))->text(); }
    // Runs a handed-over query against the database and collects the property numbers. This checks
    // what the SQL finds, not how it is written; as a set the result ignores the sort order and
    // would also hide duplicate rows.
    static std::set<qint64> numbers(const QString& sql) {
        std::set<qint64> out;
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs[u"物件番号"].value().toLongLong());
        rs.close();
        db.close();
        return out;
    }

    TempAppFolder folder;
    cSQLEstBuilder builder;
    cGridManager grid;
    Caller caller;
    QStringList boxes;
    QList<int> answers;
};

// Two passes, each leaving out one requirement: first the kind, then the SQL builder. A failed
// Show must also get rid of the window it was called on.
TEST_F(SearchWindow, MissingKindOrBuilderRaises17AndOpensNothing) {
    {
        fEstSrchEx& w = fEstSrchEx::instance();
        w.setSQLBuilder(&builder);
        w.setGridManager(&grid);
        try {
            w.ShowSearch(&caller, 0, 3, false, false);
            FAIL() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 17);
        }
        // The failed window goes by a deferred delete, so loaded() is asked after the flush.
        flushDeletes();
        EXPECT_EQ(fEstSrchEx::loaded(), nullptr);
    }
    {
        fEstSrchEx& w = fEstSrchEx::instance();
        w.setSyubetu(0);
        w.setGridManager(&grid);
        EXPECT_THROW(w.ShowOwnerSearch(&caller, 0, 0, 3, false, false, false), VbError);
        flushDeletes();
        EXPECT_EQ(fEstSrchEx::loaded(), nullptr);
    }
}

TEST_F(SearchWindow, OwnerSearchCountsAndHandsOverTheQuery) {
    // A stored placement 800 pixels wide, under the least width of 1000, and with state 1. The
    // window has to open 1000 wide and not minimised all the same.
    WindowStateTable[1] = {.Left = -50, .Top = 10 * TwipsPerPixel, .Width = 800 * TwipsPerPixel,
                           .Height = 800 * TwipsPerPixel, .State = 1};
    builder.setClassPattern(1);
    fEstSrchEx& w = prepared(0);
    w.ShowOwnerSearch(&caller, 1, 0, 3, false, false, false);
    // The caller is hidden by hand so that its being visible at the end can only come from the
    // closing search window.
    caller.hide();
    EXPECT_EQ(w.width(), 1000);
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(w.cob(QStringLiteral("cobClass"))->text(), U(u"商談中"));

    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("50000"));
    w.txt(QStringLiteral("txtChinryo2"))->setText(QStringLiteral("80000"));
    // Counts the fee in with the rent. Number 7 enters the range by it, 49,000 + 2,000 = 51,000,
    // and number 9 leaves it, 79,000 + 2,000 = 81,000.
    w.chk(QStringLiteral("chkInclude(0)"))->setValue(1);
    w.button(QStringLiteral("pbSearch"))->click();
    // Class 1 (商談中), kind 0, rent with fee 50,000 to 80,000: 7 (51,000) and 9 (81,000 no), 8 (75,000).
    EXPECT_EQ(count(w), U(u"2件"));

    w.button(QStringLiteral("pbClose"))->click();
    ASSERT_EQ(caller.sqls.size(), 1);
    EXPECT_TRUE(caller.forced);
    EXPECT_EQ(caller.classGroup, 1);
    // The count cannot show whether the fee was added: by bare rent 8 and 9 would match, which is
    // also two. The set {7, 8} settles it.
    EXPECT_EQ(numbers(caller.sqls.first()), (std::set<qint64>{7, 8}));
    // Unlike a list search, which is kept hidden, the owner search unloads itself on close, so
    // after the flush no instance may be left.
    flushDeletes();
    EXPECT_EQ(fEstSrchEx::loaded(), nullptr);
    EXPECT_TRUE(caller.isVisible());
}

// Resized below its least size the normal window springs back to 1000 x 700 outside,
// frame included.
TEST_F(SearchWindow, TheLeastSizeIsTheOuterWindows) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    // Lets the window manager put its frame on before the resize; the frame is part of what is
    // measured.
    QApplication::processEvents();
    w.resize(600, 400);
    QApplication::processEvents();
    // frameGeometry includes title bar and borders, whereas size() would give the inner area and
    // be smaller on a framed window.
    EXPECT_EQ(w.frameGeometry().size(), QSize(1000, 700));
}

TEST_F(SearchWindow, ListAndOwnerSearchesShowTheSearchIcon) {
    for (const bool owner : {false, true}) {
        SCOPED_TRACE(owner ? "owner search" : "list search");
        fEstSrchEx& w = prepared(0);
        if (owner)
            w.ShowOwnerSearch(&caller, 0, 0, 3, false, false, false);
        else
            w.ShowSearch(&caller, 0, 3, false, false);
        EXPECT_FALSE(w.windowIcon().isNull());
        // Unloaded and flushed in each pass, so the second mode is checked on a new window and not
        // on the icon left by the first.
        w.Unload();
        flushDeletes();
    }
}

// The condition fields' labels and units as the window shows them.
TEST_F(SearchWindow, ConditionLabelsAndUnits) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    // Some object names contain Japanese, so the names are kept as UTF-8 and decoded with fromUtf8
    // for the lookup.
    const std::pair<const char*, const char16_t*> labels[] = {
        {"labtxtChinryo1", u"賃料"},      {"lab賃料円", u"円"},           {"labtxtNyukyohi1", u"入居費"},
        {"lab入居費円", u"円"},           {"labtxtFreeText", u"ﾌﾘｰﾃｷｽﾄ"}, {"labcobRank", u"区分"},
        {"labtxtEvaluation1", u"評価点"}, {"labcobGoogleMap", u"GoogleMap"}, {"labcobMeyasu", u"めやす表示"},
    };
    for (const auto& [name, text] : labels) {
        auto* label = w.findChild<QLabel*>(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf16(text)) << name;
    }
    w.Unload();
    flushDeletes();
}

TEST_F(SearchWindow, TheOfficesWordsStandAsTheyAreEvenEmpty) {
    // The settings are global to the process; they are copied here and put back at the end, so
    // that later tests see the usual words.
    const ConfigSettingType saved = ConfigSetting;
    // Each pair has one word set and one left empty. The empty ones must show as empty labels,
    // with no built-in word taking their place. They are set before the Show, which fills the
    // labels.
    ConfigSetting.TrainNm = QStringLiteral("路線");
    ConfigSetting.StationNm = QString();
    ConfigSetting.BukkenFree1Name = QStringLiteral("ペット");
    ConfigSetting.BukkenFree2Name = QString();
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    const std::pair<const char*, QString> labels[] = {
        {"labTrain", QStringLiteral("路線")}, {"labStation", QString()},
        {"labFree1", QStringLiteral("ペット")}, {"labFree2", QString()}};
    for (const auto& [name, text] : labels) {
        auto* label = w.findChild<QLabel*>(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text) << name;
    }
    // The tab's title is put together around the line word: 複数, then 路線 from TrainNm, then ・検索.
    EXPECT_EQ(w.conditionTabs()->tabText(3), QStringLiteral("複数路線・検索"));
    w.Unload();
    flushDeletes();
    ConfigSetting = saved;
}

TEST_F(SearchWindow, OnlyTheListFramesFollowTheWidthAndTheResultListStartsAtItsFixedTop) {
    // Both modes are laid out, since the building mode has an extra toggle above the result list
    // that pushes it down.
    for (const bool building : {false, true}) {
        fEstSrchEx& w = prepared(0);
        w.ShowSearch(&caller, 0, 3, false, building);
        // A maximised window would not take the sizes set below, so it is brought to its normal
        // state first.
        w.showNormal();
        w.resize(1400, 700);
        QApplication::processEvents();
        const auto width = [&w](const char* name) { return w.findChild<QWidget*>(QString::fromUtf8(name))->width(); };
        // Measured at a width of 1400 and compared after widening to 1800: the rent field and the
        // panel must keep these values, the two list frames must exceed them.
        const int rent = width("txtChinryo1"), panel = width("frBukken"), tokusen = width("frTokusen"),
                  tokusyoku = width("frTokusyoku");
        // The list starts at 8010 twips (in building mode below the select-all toggle),
        // or below the panel where its rows need more room; it never covers the panel.
        const QWidget* toggle = w.control(QStringLiteral("RbnAllSel"));
        // At 15 twips to the pixel 8010 twips make 534 pixels. In building mode the toggle's
        // preferred height less 5 is added, so a toggle 25 high would put the least top at 554.
        const int top = 8010 / TwipsPerPixel + (building ? toggle->sizeHint().height() - 5 : 0);
        // Positions are mapped to the window because list, tabs and buttons need not share a
        // parent, and their own coordinates could not be compared.
        const int listTop = w.resultGrid()->mapTo(&w, QPoint(0, 0)).y();
        EXPECT_GE(listTop, top) << building;
        const QWidget* tabs = w.conditionTabs();
        EXPECT_LE(tabs->mapTo(&w, QPoint(0, tabs->height())).y(), listTop) << building;
        // The height stays at 700 and only the width changes, so the list's top has to remain
        // exactly where it was.
        w.resize(1800, 700);
        QApplication::processEvents();
        EXPECT_EQ(width("txtChinryo1"), rent);
        EXPECT_EQ(width("frBukken"), panel);
        EXPECT_GT(width("frTokusen"), tokusen);
        EXPECT_GT(width("frTokusyoku"), tokusyoku);
        const QWidget* close = w.control(QStringLiteral("pbClose"));
        EXPECT_GE(close->mapTo(&w, QPoint(close->width(), 0)).x(), 1800 - 20);
        EXPECT_EQ(w.resultGrid()->mapTo(&w, QPoint(0, 0)).y(), listTop) << building;
        // The list spans the window to its left, right and bottom edges; the select-all
        // toggle stands 18 pixels from the left.
        EXPECT_EQ(w.resultGrid()->mapTo(&w, QPoint(0, 0)).x(), 0) << building;
        EXPECT_EQ(w.resultGrid()->width(), 1800) << building;
        EXPECT_EQ(w.resultGrid()->mapTo(&w, QPoint(0, w.resultGrid()->height())).y(), w.height()) << building;
        if (building)
            EXPECT_EQ(toggle->mapTo(&w, QPoint(0, 0)).x(), 18);
        w.Unload();
        flushDeletes();
    }
}

TEST_F(SearchWindow, KindRowsListsAndYearLists) {
    fEstSrchEx& w = prepared(2);
    w.ShowSearch(&caller, 0, 3, false, false);
    // isHidden asks whether the control itself was hidden. isVisible would also be false for a
    // field that merely lies on a tab page not in front.
    EXPECT_FALSE(w.control(QStringLiteral("txtSyatyo"))->isHidden());
    EXPECT_TRUE(w.control(QStringLiteral("CobTikuY1"))->isHidden());
    EXPECT_TRUE(w.control(QStringLiteral("frSyumoku"))->isHidden());

    // Changes the kind of the open window and rebuilds the panel without another Show, then
    // expects the rows of kind 2 gone and those of kind 1 there.
    w.setSyubetu(1);
    w.SetupSearchPanel(false);
    EXPECT_EQ(w.chk(QStringLiteral("chkInclude(0)"))->text(), U(u"管理費込"));
    EXPECT_TRUE(w.control(QStringLiteral("chkInclude(1)"))->isHidden());
    EXPECT_TRUE(w.control(QStringLiteral("txtSyatyo"))->isHidden());
    EXPECT_FALSE(w.control(QStringLiteral("CobTikuY1"))->isHidden());

    VbComboBox* publish = w.cob(QStringLiteral("cobBukkenKokai"));
    // The entries carry a stored value that differs from their place in the list, so each is
    // looked up by its text and its data is compared.
    const struct {
        const char16_t* text;
        int data;
    } entries[] = {{u"ラフ公開", 7}, {u"一般＋会員", 4}, {u"全て", 0}};
    for (const auto& e : entries) {
        const int i = publish->findText(U(e.text));
        // findText gives -1 for a missing text; the assertion stops here before that is used as an
        // index.
        ASSERT_GE(i, 0);
        EXPECT_EQ(publish->itemData(i), e.data) << e.data;
    }

    for (const QString& name : {QStringLiteral("cobKakuYY(0)"), QStringLiteral("CobTouYY(1)"), QStringLiteral("cobMoneyYY(0)")}) {
        VbComboBox* years = w.cob(name);
        // One blank entry and the 27 years from 2026 down to 2000. The era year is the year less
        // 2018 for Reiwa, so 2026 is R08, and less 1988 for Heisei, so 2000 is H12.
        ASSERT_EQ(years->listCount(), 28) << name.toStdString();
        EXPECT_EQ(years->list(0), QString());
        EXPECT_EQ(years->list(1), QStringLiteral("2026  | R08"));
        EXPECT_EQ(years->list(27), QStringLiteral("2000  | H12"));
    }
    VbComboBox* build = w.cob(QStringLiteral("CobTikuY1"));
    EXPECT_EQ(build->listCount(), 51);
    // The building-year list puts the era first and runs ten years ahead of the clock: 2026 + 10 =
    // 2036, and 2036 - 2018 = R18.
    EXPECT_EQ(build->list(1), QStringLiteral("R18  | 2036"));
}

TEST_F(SearchWindow, LineFillsStationsAndLocksTheZoneTab) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    VbComboBox* train = w.cob(QStringLiteral("cobTrain"));
    VbComboBox* from = w.cob(QStringLiteral("cobStation1"));
    VbComboBox* to = w.cob(QStringLiteral("cobStation2"));
    EXPECT_TRUE(w.conditionTabs()->isTabEnabled(3));
    // Entry 1 is the first real line, as entry 0 is blank. Choosing it loads a blank and three
    // stations, puts the start on the first station and leaves the end blank.
    train->setListIndex(1);
    EXPECT_EQ(from->listCount(), 4);
    EXPECT_EQ(from->text(), U(u"品川"));
    EXPECT_EQ(to->listIndex(), 0);
    // A chosen line and the tab for several lines exclude each other, so tab 3 stays locked until
    // the line is emptied again.
    EXPECT_FALSE(w.conditionTabs()->isTabEnabled(3));
    // The end is still blank and follows the start to entry 2. When the start then moves to 3, the
    // end already has a value and keeps it.
    from->setListIndex(2);
    EXPECT_EQ(to->listIndex(), 2) << "a blank end takes the chosen station";
    from->setListIndex(3);
    EXPECT_EQ(to->listIndex(), 2) << "a chosen end stays";

    // Emptying the text counts as no line: both station combos are disabled and tab 3 is free
    // again.
    train->setText(QString());
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(to->isEnabled());
    EXPECT_TRUE(w.conditionTabs()->isTabEnabled(3));
}

// The register stores a line's and a station's position in the cache, unnamed places
// counted; the lists leave those places out, so the search asks by the position each
// entry carries.
TEST_F(SearchWindow, ALineAfterAGapSearchesItsOwnStoredPositions) {
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Moves 中央線 from position 1 to 2, so that its stored position no longer equals its place
        // among the named lines. The stations get the same kind of gap, with positions 0 and 2 and
        // nothing at 1.
        db.execute(QStringLiteral("UPDATE 沿線マスタ SET 表示順位=2 WHERE 沿線番号=12"));
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (12, 200, '新宿', 0)"));
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (12, 202, '四ツ谷', 2)"));
        // (number, line position, station position)
        const int rows[][3] = {{21, 2, 2}, {22, 2, 0}, {23, 1, 1}, {24, 1, 2}};
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 沿線表示番号, 駅表示番号) VALUES (?,0,0,?,?)"),
                       {r[0], r[1], r[2]});
    }
    const struct {
        const char* name;
        int station;  // list position of cobStation1, 0 none
        std::set<qint64> found;
    } cases[] = {{"line only", 0, {21, 22}}, {"second station", 2, {21}}, {"first station", 1, {21, 22}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fEstSrchEx& w = prepared(0);
        w.ShowSearch(&caller, 0, 3, false, false);
        VbComboBox* train = w.cob(QStringLiteral("cobTrain"));
        // Checks that the line wanted really is entry 2, after the blank and 山手線, before it is
        // chosen by index.
        ASSERT_EQ(train->list(2), U(u"中央線"));
        train->setListIndex(2);
        VbComboBox* from = w.cob(QStringLiteral("cobStation1"));
        // A blank and the two named stations; the empty position 1 must not appear as an entry.
        ASSERT_EQ(from->listCount(), 3);
        EXPECT_EQ(from->list(2), U(u"四ツ谷"));
        from->setListIndex(c.station);
        // Choosing the line has already set a start station, so for the search by line alone both
        // ends are put back to blank.
        if (c.station == 0)
            w.cob(QStringLiteral("cobStation2"))->setListIndex(0);
        // One caller serves all passes, and its list grows with each close; it is emptied so that
        // the size check below concerns this pass.
        caller.sqls.clear();
        QTest::mouseClick(w.button(QStringLiteral("pbSearch")), Qt::LeftButton);
        QTest::mouseClick(w.button(QStringLiteral("pbClose")), Qt::LeftButton);
        ASSERT_EQ(caller.sqls.size(), 1);
        EXPECT_EQ(numbers(caller.sqls.first()), c.found);
        flushDeletes();
    }
}

TEST_F(SearchWindow, KindChangeAsksOnceWhenTheCallerHasEdits) {
    fEstSrchEx& w = prepared(0);
    // The flag says that the caller has unsaved edits, and the prompt is the question to ask. Both
    // are set before the Show.
    w.ControlChanged = true;
    w.MessagePrompt = QStringLiteral("編集中の内容は破棄されます。");
    w.ShowShubetuChSearch(&caller, 0, 0, 3, false);
    VbComboBox* kind = w.cob(QStringLiteral("cmbSyubetsu"));
    ASSERT_FALSE(kind->isHidden());
    // Makes entry 0 the starting point, so that choosing entry 1 below is a real change and a
    // refusal has a known place to return to.
    kind->setCurrentIndex(0);

    // One No is queued, for the first change. The later question finds the queue empty and gets
    // Yes.
    answers = {MsgBox::vbNo};
    kind->setListIndex(1);
    EXPECT_EQ(boxes.size(), 1);
    // A refused change has to be undone in three places: the kind, the changed flag and the
    // combo's own entry.
    EXPECT_EQ(w.Syubetu(), 0);
    EXPECT_FALSE(w.SyubetuChanged);
    EXPECT_EQ(kind->listIndex(), 0);

    // The count goes from 1 to 2 over two changes: the change to 1 asks and is allowed, the change
    // to 2 no longer asks.
    kind->setListIndex(1);
    kind->setListIndex(2);
    EXPECT_EQ(boxes.size(), 2) << "asked once more, then never";
    EXPECT_EQ(w.Syubetu(), 2);
    EXPECT_TRUE(w.SyubetuChanged);
    // The field belongs to kind 2, so its showing proves that the panel followed the change and
    // not just the stored kind.
    EXPECT_FALSE(w.control(QStringLiteral("txtSyatyo"))->isHidden());
}

TEST_F(SearchWindow, ConditionsNotMatchingTheCallersQueryAreClearedAndItsQueryListed) {
    // The caller's query has no conditions of its own, so the list shows all five rows of kind 0
    // and class 0.
    builder.setWhereParts(QString());
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    EXPECT_EQ(count(w), U(u"5件"));
    w.button(QStringLiteral("pbClose"))->click();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(fEstSrchEx::loaded(), &w) << "a list search is only hidden";

    // Conditions the caller's query does not hold.
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("70000"));
    w.ShowSearch(&caller, 0, 3, false, false);
    EXPECT_EQ(w.txt(QStringLiteral("txtChinryo1"))->text(), QString());
    EXPECT_EQ(builder.WhereParts(), QString());
    EXPECT_EQ(count(w), U(u"5件"));
    // Drops the query handed over by the first close, so that the one checked below comes from the
    // second.
    caller.sqls.clear();
    w.button(QStringLiteral("pbClose"))->click();
    ASSERT_EQ(caller.sqls.size(), 1);
    EXPECT_EQ(numbers(caller.sqls.first()), (std::set<qint64>{1, 2, 3, 4, 5}));
}

TEST_F(SearchWindow, TooComplexSearchRunsNothing) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    // From 60,000 up three of the rents 48,000, 50,000, 60,000, 78,000 and 80,000 remain, hence
    // 3件.
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("60000"));
    w.button(QStringLiteral("pbSearch"))->click();
    ASSERT_EQ(count(w), U(u"3件"));
    // Remembered from the last search that ran; the refused one must leave it untouched.
    const QString where = builder.WhereParts();

    // Makes 120 words, w0 to w119, joined by the full-width space, which is more than the search
    // accepts in one go.
    QStringList words;
    for (int i = 0; i < 120; ++i)
        words << QStringLiteral("w%1").arg(i);
    w.txt(QStringLiteral("txtMemo"))->setText(words.join(QChar(0x3000)));
    // Emptied so that the single message counted next is the refusal of this search.
    boxes.clear();
    w.button(QStringLiteral("pbSearch"))->click();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(count(w), U(u"3件"));
    EXPECT_EQ(builder.WhereParts(), where);
    caller.sqls.clear();
    w.button(QStringLiteral("pbClose"))->click();
    ASSERT_EQ(caller.sqls.size(), 1);
    // The memo field still holds the 120 words, yet the close hands over the last search that
    // really ran, rent from 60,000, and not what stands in the fields.
    EXPECT_EQ(numbers(caller.sqls.first()), (std::set<qint64>{3, 4, 5}));
}

TEST_F(SearchWindow, ClearingKeepsThePresetsOfTheShow) {
    fEstSrchEx& w = prepared(3);
    // Set before the Show, because it decides the publication presets that are checked after the
    // reset.
    w.ForcePublish = true;
    w.ShowAgentSearch(&caller, 3, 42, QStringLiteral("オーナー山田"), 7, 3, false, 0);
    // Changes one ordinary condition and takes one tick off. The reset has to empty the rent,
    // while the names and combos given by the Show remain and the deadline box stays off.
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("1000"));
    w.chk(QStringLiteral("chkDeadline"))->setValue(0);
    w.button(QStringLiteral("pbReset"))->click();
    EXPECT_EQ(w.txt(QStringLiteral("txtChinryo1"))->text(), QString());
    EXPECT_EQ(w.txt(QStringLiteral("txtGyousya"))->text(), QStringLiteral("オーナー山田"));
    EXPECT_EQ(w.cob(QStringLiteral("cobClass"))->text(), U(u"通常以外"));
    EXPECT_EQ(w.cob(QStringLiteral("cobHpUp"))->text(), U(u"公開"));
    EXPECT_EQ(w.cob(QStringLiteral("cobBukkenKokai"))->text(), U(u"一般＋会員"));
    EXPECT_EQ(w.chk(QStringLiteral("chkDeadline"))->value(), 0);
    EXPECT_EQ(w.cob(QStringLiteral("cobRange"))->text(), U(u"徒歩"));

    // Conditions a kind hides are emptied; the kept combos stay.
    w.chk(QStringLiteral("chkComment"))->setValue(1);
    EXPECT_FALSE(w.txt(QStringLiteral("txtWebComm"))->isEnabled());
    // The combo is one of those that a hidden row keeps, the text field one of those it loses;
    // both get a value so that the difference shows.
    w.cob(QStringLiteral("cobChgQuery"))->setListIndex(1);
    w.txt(QStringLiteral("txtSyatyo"))->setText(QStringLiteral("480"));
    // The row has to be hidden first: the clearing goes by what is hidden at that moment.
    w.ShowSchoolRow(false);
    w.ClearHiddenConditions();
    EXPECT_EQ(w.txt(QStringLiteral("txtSyatyo"))->text(), QString());
    EXPECT_EQ(w.cob(QStringLiteral("cobChgQuery"))->listIndex(), 1);
}

// The counter search stands over the whole screen: a move, a size, a maximise or a
// minimise (the window manager's Alt-drags and keys) is put back; its least size is held
// within the screen's free area.
TEST_F(SearchWindow, CounterSearchRefusesMovingSizingMinimisingAndMaximising) {
    // The window classes have to be registered before WindowRegistry::open can find one for the
    // request.
    FeatureWindows::registerAll();
    QWidget menu;
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &menu, .syubetu = 1}, fEstSrchExRequest{.Style = 3}, opened));
    auto* w = qobject_cast<fEstSrchEx*>(opened);
    ASSERT_NE(w, nullptr);
    // The other steps rest on this being the counter search; show mode 0 confirms that the request
    // with style 3 led there.
    ASSERT_EQ(w->ShowMode(), 0);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize free = SysLib::AvailableScreenArea(w).size();
    // boundedTo takes the smaller value of each side. With a free area of 1280 x 680 the least
    // size would be 1000 x 680, so a small screen is never asked for more than it has.
    EXPECT_EQ(w->minimumSize(), QSize(1000, 700).boundedTo(free).boundedTo(screen.size()));
    // All changes are made to the same window one after the other, each starting from the state
    // that the one before was put back to.
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"moved", [w] { w->move(60, 40); }},
        {"sized", [w] { w->resize(400, 300); }},
        {"moved and sized", [w] { w->setGeometry(30, 30, 1200, 900); }},
        {"maximised", [w] { w->showMaximized(); }},
        {"minimised", [w] { w->showMinimized(); }},
        {"full screen", [w] { w->showFullScreen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // A window manager acts with a delay, so the check waits up to five seconds for state and
        // geometry to be right at the same moment. On failure the actual values are printed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->windowState() == Qt::WindowNoState && w->geometry() == screen; }, 5000))
            << w->geometry().x() << "," << w->geometry().y() << " " << w->width() << "x" << w->height() << " state "
            << int(w->windowState());
    }
}

TEST_F(SearchWindow, CounterSearchFromTheMenuClosesOnlyWithThePassword) {
    // The hash of the password is written to the settings file first, since ReadPassword takes it
    // from there; in the other order the window would not know it.
    IniFile::writeString(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat.ini")), u"System", u"PassWord",
                         StoredPassword::hash(QStringLiteral("pw")));
    PassWord().ReadPassword();
    FeatureWindows::registerAll();
    QWidget menu;
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &menu, .syubetu = 1}, fEstSrchExRequest{.Style = 3}, opened));
    auto* w = qobject_cast<fEstSrchEx*>(opened);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ShowMode(), 0);
    EXPECT_EQ(w->Syubetu(), 1);
    // These two flags keep the counter window above the others and without a title bar that could
    // move or close it.
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->conditionTabs()->isHidden());
    // Of kind 1 there are numbers 6 and 11, but 11 lies in class 1, so one row is listed.
    EXPECT_EQ(count(*w), U(u"1件"));
    // the address can be searched at the counter; the postal code cannot
    EXPECT_TRUE(w->control(QStringLiteral("txtAddress"))->isVisibleTo(w));
    EXPECT_TRUE(w->control(QStringLiteral("labAddress"))->isVisibleTo(w));
    EXPECT_FALSE(w->control(QStringLiteral("txtYubin"))->isVisibleTo(w));

    // Queues the answer before the click, because the click does not return while the password
    // dialog is open. The timer fires inside the dialog's own event loop and finds it as the
    // active modal window. The text is captured by value, as the call to answer is over by then.
    auto answer = [](const QString& entry) {
        QTimer::singleShot(0, [entry] {
            auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(entry);
            d->cmdOk_Click();
        });
    };
    // A wrong password first: the same window must still be loaded after the flush and must report
    // that its close was refused.
    answer(QStringLiteral("bad"));
    w->button(QStringLiteral("pbClose"))->click();
    flushDeletes();
    ASSERT_EQ(fEstSrchEx::loaded(), w);
    EXPECT_TRUE(w->CloseRefused());
    answer(QStringLiteral("pw"));
    w->button(QStringLiteral("pbClose"))->click();
    flushDeletes();
    EXPECT_EQ(fEstSrchEx::loaded(), nullptr);
    // The test never shows the menu itself, so its being visible comes from the counter search
    // closing.
    EXPECT_TRUE(menu.isVisible());
}

// The counter search has no close of its own: Alt+F4 or the window manager's close is
// ignored without asking for the password; the program's own close still unloads it.
TEST_F(SearchWindow, CounterSearchIgnoresTheWindowManagersClose) {
    IniFile::writeString(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat.ini")), u"System", u"PassWord",
                         StoredPassword::hash(QStringLiteral("pw")));
    PassWord().ReadPassword();
    FeatureWindows::registerAll();
    QWidget menu;
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &menu, .syubetu = 1}, fEstSrchExRequest{.Style = 3}, opened));
    // A QPointer turns null when its object is deleted, which lets the end of the test see that
    // the window is really gone and not just hidden.
    QPointer<fEstSrchEx> w = qobject_cast<fEstSrchEx*>(opened);
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(w->ShowMode(), 0);
    bool asked = false;
    // A precaution: should the dialog appear after all, it is noted and answered, so the test
    // fails on the flag instead of hanging in a modal loop. Without a dialog the timer finds
    // nothing to do.
    QTimer::singleShot(0, [&asked] {
        if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
            asked = true;
            d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(QStringLiteral("pw"));
            d->cmdOk_Click();
        }
    });
    // the window manager's close: a spontaneous close event (sendEvent would clear the flag)
    QCloseEvent box;
    QSpontaneKeyEvent::setSpontaneous(&box);
    // event() is protected in QWidget but public in QObject; the cast reaches it, and the virtual
    // call still ends in the window's own handler.
    static_cast<QObject*>(w.data())->event(&box);
    QCoreApplication::processEvents();
    flushDeletes();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(box.isAccepted());
    ASSERT_EQ(fEstSrchEx::loaded(), w.data());
    EXPECT_TRUE(w->isVisible());
    // the program's own close (its end) unloads the window
    w->close();
    flushDeletes();
    EXPECT_EQ(fEstSrchEx::loaded(), nullptr);
    EXPECT_TRUE(w.isNull());
}

TEST_F(SearchWindow, BuildingModeTicksRowsInItsCheckColumnAndHandsThemOver) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, true);
    w.resize(1200, 800);
    // The grid has to hold the keyboard focus for the Space key further down, and that needs an
    // active window.
    QApplication::setActiveWindow(&w);
    FlexGrid* g = w.resultGrid();
    // Lists the column keys in their order from column 1 on, leaving out column 0; the first entry
    // of the list is therefore grid column 1.
    auto keys = [g] {
        QStringList k;
        for (int c = 1; c < g->Cols(); ++c)
            k << g->ColKey(c);
        return k;
    };
    ASSERT_EQ(count(w), U(u"5件"));
    EXPECT_FALSE(w.control(QStringLiteral("RbnAllSel"))->isHidden());
    // Kept for comparison with the layout after a second search, which rebuilds the list.
    const QStringList first = keys();
    ASSERT_EQ(first.value(0), U(u"選択"));
    EXPECT_EQ(g->TextMatrix(0, 1), U(u"選択"));
    EXPECT_EQ(g->ColWidth(1), 600);
    EXPECT_EQ(g->ColAlignment(1), 4);
    EXPECT_EQ(g->ColDataType(1), FlexGrid::DTBoolean);
    // At least the check column has to be frozen, so that it stays in view when the list is
    // scrolled sideways.
    EXPECT_GE(g->FrozenCols(), 1);
    // Row 0 holds the headings, so the data rows start at 1.
    for (int r = 1; r < g->Rows(); ++r)
        EXPECT_EQ(g->CellChecked(r, 1), FlexGrid::Unchecked) << r;

    // Searching again adds the column once more in the same place, the others as laid out.
    w.button(QStringLiteral("pbSearch"))->click();
    EXPECT_EQ(keys(), first);
    EXPECT_EQ(keys().count(U(u"選択")), 1);

    // All ticked by the toggle, one row unticked with Space, the rest handed over.
    w.button(QStringLiteral("RbnAllSel"))->click();
    // The caption names what the next press does: with all rows ticked it offers to release them.
    EXPECT_EQ(w.button(QStringLiteral("RbnAllSel"))->text(), U(u"全解除"));
    g->setFocus();
    g->Select(2, 1);
    QTest::keyClick(g, Qt::Key_Space);
    // Read from the grid instead of assumed, as the number in row 2 depends on the sort order.
    const qint64 left = g->TextMatrix(2, g->ColIndex(U(u"物件番号"))).toLongLong();
    w.button(QStringLiteral("pbClose"))->click();
    std::set<qint64> handed(caller.appended.begin(), caller.appended.end());
    std::set<qint64> expected{1, 2, 3, 4, 5};
    expected.erase(left);
    EXPECT_EQ(handed, expected);
    // In building mode the close hands over the ticked numbers through AppendBukken in place of a
    // query.
    EXPECT_TRUE(caller.sqls.isEmpty());
}

// 条件クリア releases the building mode's select-all toggle like every other toggle, and
// its release unticks the rows, so a close hands nothing over.
TEST_F(SearchWindow, ConditionClearReleasesTheSelectAllToggleAndItsTicks) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, true);
    FlexGrid* g = w.resultGrid();
    ASSERT_EQ(count(w), U(u"5件"));
    auto* all = w.button(QStringLiteral("RbnAllSel"));
    QTest::mouseClick(all, Qt::LeftButton);
    // Without this check the released state expected after the reset could also mean that the
    // toggle was never pressed.
    ASSERT_TRUE(all->isChecked());
    QTest::mouseClick(w.button(QStringLiteral("pbReset")), Qt::LeftButton);
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(all->text(), U(u"全選択"));
    for (int r = 1; r < g->Rows(); ++r)
        EXPECT_EQ(g->CellChecked(r, 1), FlexGrid::Unchecked) << r;
    QTest::mouseClick(w.button(QStringLiteral("pbClose")), Qt::LeftButton);
    // Holds for no call as well as for a call with an empty list; both leave the caller without
    // numbers.
    EXPECT_TRUE(caller.appended.isEmpty());
}

// The postal code stands in the always-visible property frame, so Enter from the walk
// minutes reaches it whatever tab is shown; the rent-change dates stand in their frame.
TEST_F(SearchWindow, ThePostalCodeAndTheRentChangeDatesStandInTheirFrames) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    QApplication::setActiveWindow(&w);
    auto* postal = w.findChild<QGroupBox*>(QStringLiteral("frOwner(1)"));
    ASSERT_NE(postal, nullptr);
    // The parent must be the property frame itself and not a tab page, or the field would vanish
    // with its tab.
    EXPECT_EQ(postal->parentWidget(), w.findChild<QGroupBox*>(QStringLiteral("frBukken")));
    for (const QString& name : {u"txtYubin"_qs, u"pbYubin"_qs, u"lab郵便番号"_qs}) {
        QWidget* c = w.control(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        EXPECT_EQ(c->parentWidget(), postal) << name.toStdString();
    }
    w.conditionTabs()->setCurrentIndex(0);
    QWidget* walk = w.cob(QStringLiteral("cobWalk"));
    walk->setFocus();
    // A combo may pass its focus on to its inner line edit. The key goes to whichever widget
    // really has it, and to the combo itself if none is reported.
    QWidget* focused = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : walk;
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.control(QStringLiteral("txtYubin")));

    auto* money = w.findChild<QGroupBox*>(QStringLiteral("frMoney"));
    ASSERT_NE(money, nullptr);
    // The title ends with two spaces, and the comparison takes them in.
    EXPECT_EQ(money->title(), U(u"賃料変更履歴  "));
    for (const QString& name : {u"cobMoney"_qs, u"labMoneyDate"_qs, u"cobMoneyYY(0)"_qs, u"cobMoneyDD(1)"_qs}) {
        QWidget* c = w.control(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        EXPECT_EQ(c->parentWidget(), money) << name.toStdString();
    }
    auto* changed = qobject_cast<QLabel*>(w.control(QStringLiteral("labMoneyDate")));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->text(), U(u"変更日"));

    // A year list opens 1.8 times as wide as its box as shown.
    w.conditionTabs()->setCurrentIndex(2);
    QApplication::processEvents();
    VbComboBox* year = w.cob(QStringLiteral("cobKakuYY(0)"));
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Down);
    ASSERT_TRUE(year->view()->isVisible());
    // The product is cut to whole pixels, not rounded: a box 76 wide gives 136.8 and a list of
    // 136.
    EXPECT_EQ(year->dropDownWidth(), int(year->width() * 1.8));
    // Closes the open list again, so no popup is left holding the keyboard and mouse.
    year->hidePopup();
}

TEST_F(SearchWindow, DatePairsNeedTheirYearAndMonthBeforeASearch) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    // Each case names the tab in front when the search starts, a year, month and day box, the
    // texts put into them and the message expected.
    const struct {
        int tab;
        const char16_t* year;
        const char16_t* month;
        const char16_t* day;
        const char16_t* y;
        const char16_t* m;
        const char16_t* d;
        const char16_t* message;  // nullptr: the search runs
    } cases[] = {
        {0, u"CobSeiYY(0)", u"CobSeiMM(0)", u"CobSeiDD(0)", u"", u"", u"05", u"登録年を入力してください。"},
        {0, u"CobSeiYY(1)", u"CobSeiMM(1)", u"CobSeiDD(1)", u"2026", u"", u"05", u"登録月を入力してください。"},
        {0, u"cobKakuYY(0)", u"CobKakuMM(0)", u"CobKakuDD(0)", u"", u"06", u"", u"確認年を入力してください。"},
        {2, u"CobTouYY(1)", u"CobTouMM(1)", u"CobTouDD(1)", u"2026", u"", u"05", u"登録月を入力してください。"},
        {0, u"CobHenYY(1)", u"CobHenMM(1)", u"CobHenDD(1)", u"", u"06", u"", u"編集年を入力してください。"},
        {0, u"cobMoneyYY(0)", u"cobMoneyMM(0)", u"cobMoneyDD(0)", u"", u"", u"05", u"変更年を入力してください。"},
        {0, u"cobMoneyYY(0)", u"cobMoneyMM(0)", u"cobMoneyDD(0)", u"2026", u"", u"05", nullptr},
        {0, u"cobKakuYY(0)", u"CobKakuMM(0)", u"CobKakuDD(0)", u"2026", u"06", u"", nullptr},
        {3, u"CobSeiYY(0)", u"CobSeiMM(0)", u"CobSeiDD(0)", u"", u"", u"05", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.year).toStdString());
        // Clears the dates of the case before, which would otherwise raise their own message or
        // hide this one's.
        w.pbReset_Click();
        w.conditionTabs()->setCurrentIndex(c.tab);
        VbComboBox* y = w.cob(U(c.year));
        ASSERT_NE(y, nullptr);
        y->setText(U(c.y));
        w.cob(U(c.month))->setText(U(c.m));
        w.cob(U(c.day))->setText(U(c.d));
        boxes.clear();
        // A mark that no search would write. If it is still there afterwards, nothing ran; if it
        // has changed, the search put a new count in its place.
        w.findChild<QLabel*>(QStringLiteral("pnCount"))->setText(QStringLiteral("-"));
        w.button(QStringLiteral("pbSearch"))->click();
        if (c.message != nullptr) {
            // Compares the whole list, so a second message after the right one would fail too.
            EXPECT_EQ(boxes, QStringList{U(c.message)});
            EXPECT_EQ(count(w), QStringLiteral("-"));
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u' ').toStdString();
            EXPECT_NE(count(w), QStringLiteral("-"));
        }
    }
}

TEST_F(SearchWindow, CounterSearchKindSwitchShowsItsNoticeAndMarksTheKind) {
    FeatureWindows::registerAll();
    QWidget menu;
    auto* w = qobject_cast<fEstSrchEx*>(fEstSrchEx::OpenUserSearch(&menu, 0, 3));
    ASSERT_NE(w, nullptr);
    QString notice, title;
    // The notice is up just while the click is being handled, so it is read by a timer that fires
    // within the switch. Afterwards current() has to be null again.
    QTimer::singleShot(0, [&] {
        if (dAboutBox* box = dAboutBox::current()) {
            notice = box->message();
            title = box->windowTitle();
        }
    });
    w->button(QStringLiteral("pbMove(2)"))->click();
    EXPECT_EQ(notice, U(u"駐車場情報に切替中．．．"));
    EXPECT_EQ(title, U(u"物件検索"));
    EXPECT_EQ(dAboutBox::current(), nullptr);
    EXPECT_EQ(w->Syubetu(), 2);
    // The button of the kind on show is disabled, so the same kind cannot be chosen twice.
    EXPECT_FALSE(w->button(QStringLiteral("pbMove(2)"))->isEnabled());

    // Lets the layout settle after the switch before positions are read.
    QApplication::processEvents();
    const QRect b = w->button(QStringLiteral("pbMove(2)"))->geometry();
    const QRect img = w->control(QStringLiteral("imgMove"))->geometry();
    // The picture stands 8 pixels left of the button with the same top: for a button at x 300 and
    // a picture 16 wide that is x 276. The marking shape starts 4 pixels outside the button's
    // corner.
    EXPECT_EQ(img.topLeft(), QPoint(b.left() - img.width() - 8, b.top()));
    EXPECT_EQ(w->control(QStringLiteral("shpMove"))->geometry().topLeft(), QPoint(b.left() - 4, b.top() - 4));

    // The button of the kind on show keeps its caption in the palette's text colour.
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
    const QImage shown = w->button(QStringLiteral("pbMove(2)"))->grab().toImage();
    int inText = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // Sums the differences of the three channels, so that smoothed edges of the letters
            // still count. With black text a pixel of (19,19,19) differs by 57 and counts, one of
            // (20,20,20) by 60 and does not.
            if (std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) + std::abs(c.blue() - text.blue()) < 60)
                ++inText;
        }
    EXPECT_GT(inText, 10);
}

TEST_F(SearchWindow, TaxChangeSearchListsWholeRowsWithoutQuickButtons) {
    fEstSrchEx& w = prepared(0);
    // Differs from the plain owner search in the last argument alone, which selects the tax
    // change.
    w.ShowOwnerSearch(&caller, 0, 0, 3, false, false, true);
    EXPECT_EQ(w.resultGrid()->SelectionMode(), FlexGrid::SelByRow);
    EXPECT_TRUE(w.control(QStringLiteral("pbQuickSave"))->isHidden());
    EXPECT_TRUE(w.control(QStringLiteral("pbQuickOpen"))->isHidden());
}

// A saved-search list standing in for the saved searches' window.
struct FakeSavedList {
    // Keeps every request to save, so a test can see both that nothing was saved and what was.
    QList<fEstSrchEx::SavedSearchSave> saved;
    fEstSrchEx::SavedSearchChoice choice;
    // Registers two callbacks, the first for saving and the second for opening. Both refer to this
    // object, so it has to live as long as they are installed.
    void install() {
        fEstSrchEx::setSavedSearchList({[this](const fEstSrchEx::SavedSearchSave& r) {
                                            saved << r;
                                            // The returned text is the name under which the search
                                            // was saved; the window takes it over as its
                                            // QuickSearchTitle.
                                            return QStringLiteral("駅近");
                                        },
                                        [this](const fEstSrchEx::SavedSearchOpen&) { return choice; }});
    }
};

TEST_F(SearchWindow, QuickSaveRefusesUnrunOrChangedOrUnpublishableSearches) {
    FakeSavedList list;
    list.install();
    fEstSrchEx& w = prepared(0);
    w.ForcePublish = true;
    w.ShowSearch(&caller, 0, 3, false, false);
    ASSERT_FALSE(w.control(QStringLiteral("pbQuickSave"))->isHidden());
    // Removes the conditions file that stands for the last search run, so the save finds no search
    // to keep.
    QFile::remove(AppEnv::nativePath(w.SearchFilePath()));
    boxes.clear();
    // Calls the handler directly: click() does nothing on a disabled button, and the message
    // expected would then not come.
    w.pbQuickSave_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(U(u"物件検索が行われていません。")));

    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("60000"));
    w.button(QStringLiteral("pbSearch"))->click();
    EXPECT_TRUE(w.control(QStringLiteral("pbQuickSave"))->isEnabled());
    // Changes the rent after the search, so the fields no longer agree with the conditions that
    // were run.
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("70000"));
    boxes.clear();
    w.pbQuickSave_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(U(u"現在の条件で物件検索が行われていません。")));

    // Brings the rent back and runs the search again, so that the two earlier refusals no longer
    // apply and the one for the class 全て is reached.
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("60000"));
    w.cob(QStringLiteral("cobClass"))->setListIndex(8);
    w.button(QStringLiteral("pbSearch"))->click();
    boxes.clear();
    w.pbQuickSave_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(U(u"物件分類が「全て」の条件は部屋止物件が含まれる可能性があるため検索条件を保存できません。")));
    // After this refusal the button itself is off; a later search with another class makes saving
    // possible again.
    EXPECT_FALSE(w.control(QStringLiteral("pbQuickSave"))->isEnabled());
    EXPECT_TRUE(list.saved.isEmpty());

    w.cob(QStringLiteral("cobClass"))->setListIndex(0);
    w.button(QStringLiteral("pbSearch"))->click();
    boxes.clear();
    w.pbQuickSave_Click();
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_EQ(list.saved.size(), 1);
    const auto& r = list.saved[0];
    EXPECT_TRUE(r.pagePublish);
    // The saved count is a bare number, so the unit is added before it is compared with the label.
    EXPECT_EQ(QString::number(r.findCount) + U(u"件"), count(w));
    // The query is saved without its sorting.
    EXPECT_FALSE(r.sql.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive));
    EXPECT_EQ(r.fileName, w.SearchFilePath());
    EXPECT_EQ(w.QuickSearchTitle, U(u"駅近"));
    // The reset also ends the link to the saved search, and with it the title.
    w.button(QStringLiteral("pbReset"))->click();
    EXPECT_EQ(w.QuickSearchTitle, QString());
}

TEST_F(SearchWindow, QuickOpenOfAnotherKindAsksAndNoKeepsKindAndPanel) {
    FakeSavedList list;
    list.install();
    fEstSrchEx& w = prepared(0);
    w.ControlChanged = true;
    w.MessagePrompt = QStringLiteral("編集中の内容は破棄されます。");
    w.MessageTitle = QStringLiteral("検索条件の呼出");
    w.ShowSearch(&caller, 0, 3, false, false);
    // The saved search's conditions: rent from 60,000 (as the list copies them over the file).
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("60000"));
    w.button(QStringLiteral("pbSearch"))->click();
    // The search just run has left 60,000 in the conditions file, while the field is now empty. A
    // value back in the field later can thus only come from opening the saved search.
    w.txt(QStringLiteral("txtChinryo1"))->setText(QString());
    // The kind is not passed separately; it is read from the query text, here 種別=1, and differs
    // from the window's kind 0, which leads to the question.
    list.choice = {QStringLiteral("SELECT * FROM T_取扱物件 WHERE 種別=1 AND 賃料>=60000"), QStringLiteral("事業用")};

    // Refused the first time; at the second press the queue is empty and the answer is Yes.
    answers = {MsgBox::vbNo};
    boxes.clear();
    w.button(QStringLiteral("pbQuickOpen"))->click();
    EXPECT_EQ(boxes, QStringList{w.MessagePrompt});
    EXPECT_EQ(w.Syubetu(), 0);
    EXPECT_FALSE(w.SyubetuChanged);
    // A refused opening must not have filled the fields before it asked.
    EXPECT_EQ(w.txt(QStringLiteral("txtChinryo1"))->text(), QString());

    boxes.clear();
    w.button(QStringLiteral("pbQuickOpen"))->click();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(w.Syubetu(), 1);
    EXPECT_TRUE(w.SyubetuChanged);
    EXPECT_FALSE(w.txt(QStringLiteral("txtChinryo1"))->text().isEmpty());
    EXPECT_EQ(count(w), U(u"1件"));  // kind 1, class 通常, rent from 60,000: number 6
    EXPECT_EQ(w.QuickSearchTitle, U(u"事業用"));

    // The kind is the first number after a bare 種別, so IN (1, 2) gives 1. An empty query, a name
    // with a table prefix or a 種別 with nothing after it gives 0.
    const struct {
        const char16_t* sql;
        int kind;
    } kinds[] = {{u"", 0}, {u"SELECT * FROM T WHERE 種別=2", 2}, {u"SELECT * FROM T WHERE T.種別=1", 0},
                 {u"SELECT * FROM T WHERE 種別 IN (1, 2)", 1}, {u"SELECT * FROM T WHERE 種別", 0}};
    for (const auto& k : kinds)
        EXPECT_EQ(fEstSrchEx::GetKindFromSql(U(k.sql)), k.kind) << QString::fromUtf16(k.sql).toStdString();
}

TEST_F(SearchWindow, QuickOpenInTheCounterSearchTakesTheRememberedSortOfTheNewKind) {
    FeatureWindows::registerAll();
    FakeSavedList list;
    list.install();
    // The remembered sorts are global, one entry per kind; they are put back at the end.
    const auto sorts = MastSort;
    // The two kinds get a different column and a different direction, so that neither value can be
    // mistaken for the one of the kind left behind.
    MastSort[0].SortItem = QStringLiteral("物件番号");
    MastSort[0].SortMode = QStringLiteral("ASC");
    MastSort[1].SortItem = QStringLiteral("賃料");
    MastSort[1].SortMode = QStringLiteral("DESC");
    QWidget menu;
    auto* w = qobject_cast<fEstSrchEx*>(fEstSrchEx::OpenUserSearch(&menu, 0, 3));
    ASSERT_NE(w, nullptr);
    list.choice = {QStringLiteral("SELECT * FROM T_取扱物件 WHERE 種別=1 AND 賃料>=60000"), QStringLiteral("事業用")};
    w->pbQuickOpen_Click();
    EXPECT_EQ(w->Syubetu(), 1);
    EXPECT_EQ(w->SQLBuilder()->SortParts(), QStringLiteral("賃料"));
    EXPECT_EQ(w->SQLBuilder()->OrderParts(), QStringLiteral("DESC"));
    MastSort = sorts;
}

// The head rows at a table of window widths in each mode: the close button 2 pixels and
// the sort button and the display options 8 pixels from the right edge; the 特選 frame
// at 2790 twips after the 種目 frame, its width the options' left less the 種目 frame's
// right less 16 (in the parking kind, where it stands first, the options' left less
// 16), the 特色 frame at the options' left less 8 (in the counter search at their right
// edge); each list 10 pixels short of its frame's right with the NOT box and the list
// buttons above it; no two head controls on one another, none out of the window.
TEST_F(SearchWindow, HeadRowsKeepTheRightColumnAndTheListFramesReachIt) {
    FeatureWindows::registerAll();  // the saved searches behind the quick-save frame
    QWidget menu;
    // Each entry opens the window in one mode and returns it. Most use the prepared window; the
    // counter search ignores it and returns what OpenUserSearch gives.
    const struct {
        const char* name;
        int kind;
        std::function<fEstSrchEx*(fEstSrchEx&)> open;
    } cases[] = {
        {"list search", 0, [&](fEstSrchEx& w) { w.ShowSearch(&caller, 0, 3, false, false); return &w; }},
        {"parking", 2, [&](fEstSrchEx& w) { w.ShowSearch(&caller, 0, 3, false, false); return &w; }},
        {"business", 1, [&](fEstSrchEx& w) { w.ShowSearch(&caller, 0, 3, false, false); return &w; }},
        {"kind change", 0, [&](fEstSrchEx& w) { w.ShowShubetuChSearch(&caller, 0, 0, 3, false); return &w; }},
        {"kind changed to parking", 0,
         [&](fEstSrchEx& w) {
             w.ShowShubetuChSearch(&caller, 0, 0, 3, false);
             // The End key takes the combo to its last entry, the parking kind, by the keyboard as
             // a user would.
             QTest::keyClick(w.cob(QStringLiteral("cmbSyubetsu")), Qt::Key_End);
             EXPECT_EQ(w.Syubetu(), 2);
             return &w;
         }},
        {"counter search", 0,
         [&](fEstSrchEx&) { return qobject_cast<fEstSrchEx*>(fEstSrchEx::OpenUserSearch(&menu, 0, 3)); }},
    };
    // The controls of the head rows that must neither overlap nor be cut off; the hidden ones are
    // skipped in each mode.
    const char* const head[] = {"frUsers", "cmbSyubetsu", "frSyumoku", "frTokusen", "frTokusyoku", "frOwner(2)",
                                "frQuick", "pbSearch",    "pbReset",   "pbSort",    "pbClose"};
    for (const auto& c : cases) {
        fEstSrchEx* w = c.open(prepared(c.kind));
        ASSERT_NE(w, nullptr) << c.name;
        // The name is a plain character pointer, so it is wrapped in a string_view to compare the
        // text and not the address.
        const bool counter = std::string_view(c.name) == "counter search";
        for (const int width : {1000, 1100, 1280, 1600, 1920}) {
            w->showNormal();
            w->resize(width, 760);
            QApplication::processEvents();
            const std::string at = std::string(c.name) + " " + std::to_string(width);
            // Later sums use the width the window really has, which may differ from the one asked
            // for.
            const int W = w->width();
            auto ctl = [w](const char* name) { return w->findChild<QWidget*>(QString::fromUtf8(name)); };
            auto rect = [&](const char* name) { return QRect(ctl(name)->mapTo(w, QPoint(0, 0)), ctl(name)->size()); };
            // Left plus width, the first pixel past the control. QRect::right() would give one
            // less and upset all the distances below.
            auto right = [&](const char* name) { return rect(name).x() + rect(name).width(); };
            const QRect owner = rect("frOwner(2)"), tokusen = rect("frTokusen"), tokusyoku = rect("frTokusyoku");
            EXPECT_EQ(ctl("frOwner(2)")->isHidden(), counter) << at;
            EXPECT_EQ(ctl("pbSort")->isHidden(), counter) << at;
            EXPECT_EQ(ctl("frQuick")->isHidden(), counter) << at;
            EXPECT_EQ(right("pbClose"), W - 2) << at;
            // Also checked in the counter search, where the sort button and the options are
            // hidden: the frames are measured from the options' place, so it has to stay right
            // there too.
            EXPECT_EQ(right("pbSort"), W - 8) << at;
            EXPECT_EQ(right("frOwner(2)"), W - 8) << at;
            // True when neither the user frame nor the kind combo stands before the list frames;
            // the fixed left positions hold only then.
            const bool first = ctl("frUsers")->isHidden() && ctl("cmbSyubetsu")->isHidden();
            if (ctl("frSyumoku")->isHidden()) {
                EXPECT_EQ(w->Syubetu(), 2) << at;
                EXPECT_EQ(tokusen.x() + tokusen.width(), owner.x() - 8) << at;
                if (first) {
                    EXPECT_EQ(tokusen.x(), 8) << at;
                    // The 16 are 8 pixels on the left, where the frame starts, and 8 between it
                    // and the options.
                    EXPECT_EQ(tokusen.width(), owner.x() - 16) << at;
                }
            } else {
                EXPECT_NE(w->Syubetu(), 2) << at;
                // Again two gaps of 8, one after the 種目 frame and one before the options.
                EXPECT_EQ(tokusen.width(), owner.x() - right("frSyumoku") - 16) << at;
                // With nothing before the 種目 frame the 特選 frame stands at 2790 twips.
                if (first)
                    EXPECT_EQ(tokusen.x(), 2790 / TwipsPerPixel) << at;
            }
            EXPECT_EQ(tokusyoku.x(), 8) << at;
            // In the counter search the frame runs to the right edge of the hidden options. At a
            // width of 1000 that edge is 992, so the frame is 984 wide from its left at 8.
            EXPECT_EQ(tokusyoku.width(), counter ? owner.x() + owner.width() - 8 : owner.x() - 16) << at;
            for (const char* grid : {"fgTokusen", "fgTokusyoku"}) {
                const QWidget* g = ctl(grid);
                EXPECT_EQ(g->width(), g->parentWidget()->width() - g->x() - 10) << at << " " << grid;
            }
            // Nothing of the head on another control, cut off, or under the panel below it.
            int bottom = 0;
            for (size_t i = 0; i < std::size(head); ++i) {
                if (!ctl(head[i])->isVisible())
                    continue;
                const QRect r = rect(head[i]);
                // A control narrower than its least hint would have its text cut off.
                EXPECT_GE(r.width(), ctl(head[i])->minimumSizeHint().width()) << at << " " << head[i];
                EXPECT_TRUE(QRect(0, 0, W, w->height()).contains(r)) << at << " " << head[i];
                bottom = std::max(bottom, r.bottom());
                // Starts after i, so each pair is compared once and no control with itself.
                for (size_t j = i + 1; j < std::size(head); ++j)
                    if (ctl(head[j])->isVisible())
                        EXPECT_FALSE(r.intersects(rect(head[j]))) << at << " " << head[i] << " on " << head[j];
            }
            // The panel has to begin below the lowest control of the head that is shown.
            EXPECT_GT(rect("frBukken").top(), bottom) << at;
            // The list buttons and the NOT box stand in the frame's caption row, above the list.
            for (const auto& [frame, buttons, notBox, grid] :
                 {std::tuple{"frSyumoku", "", "chkSyumokuNotSearch", "fgSyumoku"},
                  std::tuple{"frTokusen", "pbTokusen", "chkTokusenNotSearch", "fgTokusen"},
                  std::tuple{"frTokusyoku", "pbTokusyoku", "chkTokusyokuNotSearch", "fgTokusyoku"}}) {
                if (!ctl(frame)->isVisible())
                    continue;
                std::vector<QWidget*> band{ctl(notBox)};
                // An empty prefix means that the frame has no list buttons, as with 種目; the other
                // two have three, numbered 0 to 2.
                for (int i = 0; i < (*buttons != 0 ? 3 : 0); ++i)
                    band.push_back(ctl((std::string(buttons) + "(" + std::to_string(i) + ")").c_str()));
                // Starts null, which intersects nothing and takes on the first rectangle united
                // with it. It then grows with each control, so each one is compared with all those
                // before it.
                QRect shown;
                for (QWidget* b : band) {
                    if (!b->isVisible())
                        continue;
                    EXPECT_TRUE(ctl(frame)->rect().contains(b->geometry())) << at << " " << qPrintable(b->objectName());
                    EXPECT_FALSE(shown.intersects(b->geometry())) << at << " " << qPrintable(b->objectName());
                    shown |= b->geometry();
                }
                // Frame controls and list share the frame as their coordinate base, so the list's
                // y can be set against the lowest of them directly.
                EXPECT_GT(ctl(grid)->y(), shown.bottom()) << at << " " << frame;
            }
        }
        w->Unload();
        flushDeletes();
    }
}

} // namespace

namespace {

// After the column count of the 特選 and 特色 lists the list has the keyboard focus.
TEST_F(SearchWindow, TheCheckListHasTheFocusAfterTheColumnCount) {
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    w.activateWindow();
    // Keyboard focus is given only in an active window, and activation may take a moment; without
    // it the focus checks would say nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const auto& [buttons, grid] : {std::pair{u"pbTokusen(0)", u"fgTokusen"}, std::pair{u"pbTokusyoku(0)", u"fgTokusyoku"}}) {
        SCOPED_TRACE(QString::fromUtf16(buttons).toStdString());
        auto* gridWidget = w.findChild<QWidget*>(QString::fromUtf16(grid));
        showPagesOf(gridWidget);
        expectTheListFocusedAfterTheColumnCount(&w, w.button(QString::fromUtf16(buttons)),
                                                gridWidget);
    }
    QTest::mouseClick(w.button(QStringLiteral("pbClose")), Qt::LeftButton);
    flushDeletes();
}

// The count set in 列数変更 wraps the list at once; a settings file that refuses it for
// the next opening is told (error 75), a file that takes it is not.
TEST_F(SearchWindow, ARefusedColumnCountIsTold) {
    struct Case {
        const char* name;
        bool refused;
        int typed;
        QString stored;  // what the file holds after
    };
    // The order matters: the first pass stores 3, and the second types 4 while the file refuses
    // it, so the file must still hold 3.
    const Case cases[] = {{"taken", false, 3, QStringLiteral("3")}, {"refused", true, 4, QStringLiteral("3")}};
    fEstSrchEx& w = prepared(0);
    w.ShowSearch(&caller, 0, 3, false, false);
    const QString dat = SettingsPaths::sysDatFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds the file in its refusing state for as long as the object lives; in the first pass
        // it stays empty.
        std::optional<RefusedSettingsFile> refused;
        if (c.refused)
            refused.emplace(AppEnv::nativePath(dat));
        // Set up before the button is pressed, because the press does not return until the dialog
        // is closed.
        TestDialogs::whenModal<dColumnsSet>([&c](dColumnsSet* d) {
            auto* none = d->findChild<VbCheckBox*>(QStringLiteral("Check1"));
            // The box is clicked off if it is ticked, before the number is typed in.
            if (none->value() == 1)
                none->click();
            d->findChild<VbTextBox*>(QStringLiteral("Text1"))->setText(QString::number(c.typed));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        });
        boxes.clear();
        QAbstractButton* button = w.button(QStringLiteral("pbTokusen(0)"));
        showPagesOf(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The refusal ends here, before the stored value is read back from the same file.
        refused.reset();
        // The default none differs from both numbers, so a missing entry would show as such.
        EXPECT_EQ(SettingsFile(dat).readText(QStringLiteral("CheckCols-0"), QStringLiteral("Tokusen0"), QStringLiteral("none")),
                  c.stored);
        ASSERT_EQ(boxes.size(), c.refused ? 1 : 0) << boxes.join(u'\n').toStdString();
        if (c.refused)
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("ErrNumber：75"))) << boxes[0].toStdString();
        // The next pass has to read the file itself and not the values cached in this one.
        IniFile::clearCache();
    }
}

// The planned confirmation date reads as one phrase on the date tab: 確認予定日, the
// three choices, the day box and 日以内 after it.
TEST_F(SearchWindow, ThePlannedConfirmationDateGroupCarriesItsCaptionAndDayUnit) {
    fEstSrchEx& w = prepared(0);
    QWidget* tab = w.findChild<QWidget*>(QStringLiteral("tab3"));
    ASSERT_NE(tab, nullptr);
    // Searched for within the tab, so a label of that name elsewhere in the window would not be
    // accepted.
    auto* caption = tab->findChild<QLabel*>(QStringLiteral("lab確認予定日"));
    auto* unit = tab->findChild<QLabel*>(QStringLiteral("lab確認予定日数"));
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(caption->text(), U(u"確認予定日"));
    EXPECT_EQ(unit->text(), U(u"日以内"));
    QWidget* days = w.control(QStringLiteral("txtKakunin"));
    QWidget* first = w.control(QStringLiteral("opKakunin(0)"));
    ASSERT_NE(first, nullptr);
    auto* layout = qobject_cast<QGridLayout*>(tab->layout());
    ASSERT_NE(layout, nullptr);
    // Gives row and column of a control in the tab's grid; the spans that the call also returns
    // are not needed.
    const auto cell = [layout](QWidget* c) {
        int row = -1, col = -1, rows = 0, cols = 0;
        layout->getItemPosition(layout->indexOf(c), &row, &col, &rows, &cols);
        return std::pair{row, col};
    };
    // Same row and the column just before the first choice, so the caption leads the phrase.
    EXPECT_EQ(cell(caption).first, cell(first).first);
    EXPECT_EQ(cell(caption).second + 1, cell(first).second);
    EXPECT_EQ(cell(unit).first, cell(days).first);
    // The unit stands in the column right after the day box, so number and 日以内 read together.
    EXPECT_EQ(cell(days).second + 1, cell(unit).second);
}


} // namespace
