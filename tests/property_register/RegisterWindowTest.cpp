// The property register window: opening from the main menu and by ShowSingle, its
// controls, Enter order, input limits, initial lists and settings, clearing and
// closing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <QToolButton>

#include "ui/WaitPointer.h"
#include "core/syslib/SysLib_windows.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/registry/RegistryStore.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "core/config/SettingsFile.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "image/viewer/dImageViewEx.h"
#include "property/register/IEstMast.h"
#include "property/register/fEstMastEx.h"
#include "schedule/IScheduleLinks.h"
#include "support/TempAppFolder.h"
#include "ui/FormIcon.h"
#include "ui/FormTokens.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "support/ModalDialogs.h"

namespace {

// Store context that the fixture installs for its lifetime. The caption hook returns its text
// unchanged, which is what lets a test compare the window title with exactly 物件マスタ.
class AdminContext : public cStoreContext {
public:
    // The tests that need a user who is no administrator set this to 3 before they open the
    // window; with 3 the staff list's editor button pbCustom(10) is hidden and cmbTantousha stays
    // disabled in both edit states.
    int level = 1;
    int VPNReadAdminLevel() const override { return level; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// Stands for the window that calls the register. Tests hide it, let ShowSingle run, and then look
// at two things: that it is visible again and that its status check was called exactly once,
// whether the property opened or was refused.
class Owner : public QWidget, public IEstStatusOwner {
public:
    int refreshed = 0;
    void Check_Est_Status() override { ++refreshed; }
};

// Gives each test a temporary program folder, a new main database with five properties, a fixed
// date and a message handler that answers by itself. The globals a test could inherit from the one
// before are set in SetUp, so a test here may change them without depending on the order in which
// tests run.
class RegisterWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings helpers below read and write under system, so the directory has to exist
        // before a test writes its first ini file.
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        // The dates and year lists that the tests expect are counted from this day: txtKDate(3)
        // shows 26/06/14, the move-in years start at 2026 and the building years start ten years
        // later, at 2036.
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        // Fifteen twips to the pixel is the scale behind the expected numbers in these tests: a
        // stored width of 800 * 15 is 800 pixels, and 5290 / 15 is cut to 352.
        TwipsPerPixel = 15;
        // Window placements and the list's sort order are process-wide, so values left by an
        // earlier test would otherwise decide where this window opens and how its list is sorted.
        WindowStateTable = {};
        MastSort = {};
        // Code mode 1 and walk mode 0 show the property code and the bus, walk and distance
        // fields. The Enter-order test starts in txtBukkenCode and so relies on this.
        ConfigSetting.BCodeMode = 1;
        ConfigSetting.WalkMode = 0;
        ConfigSetting.ReinsArea = 0;
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Answers each message with OK at once, so that no modal box stops the run, and keeps it
        // as prompt|title. Tests compare with that joined form, or check that the list is empty to
        // prove that nothing was reported.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return MsgBox::vbOK;
        });
        // Kind 0 has two managed rows, which gives the list its 2件 and three grid rows with the
        // heading. Number 201 exists in the second table alone, and 202 carries kind 7, which the
        // register refuses as abnormal data; 999 is left unused for the unknown-number case.
        addProperty(u"T_取扱物件", 101, 0, 0, QStringLiteral("青山ハイツ"));
        addProperty(u"T_取扱物件", 102, 0, 0, QStringLiteral("赤坂コーポ"));
        addProperty(u"T_取扱物件", 103, 1, 0, QStringLiteral("新橋ビル"));
        addProperty(u"T_不要物件", 201, 0, 2, QStringLiteral("旧練馬荘"));
        addProperty(u"T_不要物件", 202, 7, 1, QStringLiteral("種別不明"));
    }
    // Takes down what the test left open. The register windows go first, while the database, the
    // message handler and the store context they were opened with are still in place; those are
    // released afterwards.
    void TearDown() override {
        // The windows are collected before any is deleted, since a deletion changes the set of
        // top-level widgets. The guarded pointers cover a window that disappears together with an
        // earlier one: its pointer is then null, and deleting null does nothing.
        QList<QPointer<fEstMastEx>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<fEstMastEx*>(w))
                windows << e;
        for (const QPointer<fEstMastEx>& w : windows)
            delete w.data();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed({});
        // SetUp sets the modes again for tests of this fixture; the resets here are for tests of
        // other fixtures that run later in the same process and read the same global settings.
        ConfigSetting.BCodeMode = 0;
        ConfigSetting.Default_DrawingHP = {};
        // The cache holds what was read from this test's folder. Emptying it makes the next test
        // read its own files.
        IniFile::clearCache();
        setStoreContext(nullptr);
    }
    // Inserts one row with the four columns the register needs to list and open a property. The
    // table name is joined into the statement because an SQL parameter cannot stand for a table;
    // the values themselves are bound.
    void addProperty(const char16_t* table, int no, int kind, int cls, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO ") + QString::fromUtf16(table)
                       + QStringLiteral(" (物件番号,種別,物件分類,物件名) VALUES (?,?,?,?)"),
                   {no, kind, cls, name});
    }
    // Reads a setting as it is on disk: the cache is dropped first, so a value the window has just
    // written is found. A missing key comes back as "~", which lets a test tell an absent key from
    // one stored empty. HikiD is expected empty, while the panel's Height must merely differ from
    // "~".
    QString ini(const QString& file, const QString& section, const QString& key) {
        IniFile::clearCache();
        return SettingsFile(AppFolder() + QStringLiteral("system\\") + file).readText(section, key, QStringLiteral("~"));
    }
    // Stores a setting before the window is opened, so that the window finds it when it loads its
    // settings.
    void writeIni(const QString& file, const QString& section, const QString& key, const QString& value) {
        SettingsFile(AppFolder() + QStringLiteral("system\\") + file).write(section, key, value);
    }
    // Searches for any QObject and not for a widget, because the names it is asked about also
    // cover objects such as timers and menus.
    static bool exists(fEstMastEx* w, const QString& name) {
        return w->findChild<QObject*>(name) != nullptr;
    }

    // Declared before the database on purpose of lifetime: members are destroyed in reverse order,
    // so the database object is gone before the folder that holds its files.
    TempAppFolder folder;
    AdminContext store;
    ldb::Database db;
    // Messages in the order they were shown, each as prompt|title. A test that expects one message
    // compares the whole list, so an extra message fails it too.
    QStringList boxes;
};

// Builds the names of a control array, with both ends included: pbPlan from 1 to 2 gives pbPlan(1)
// and pbPlan(2). The lower bound is a parameter because not all arrays start at 0.
QStringList indexed(const QString& name, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << name + u'(' + QString::number(i) + u')';
    return out;
}

// The named controls of the layout (a representative of every area and every array).
QStringList layoutNames() {
    QStringList n = {u"SSSplitter1"_qs, u"StatusBar1"_qs, u"VSViewPort1"_qs, u"Shape1"_qs, u"frSub"_qs,
                     u"VSFlexGrid1"_qs, u"pnSourceTitle"_qs, u"txtSourceText"_qs, u"pnCount"_qs, u"pbSearch"_qs,
                     u"pbQuick"_qs, u"pbReset"_qs, u"pbSort"_qs, u"pbChooser"_qs, u"rbnSizeLock"_qs,
                     u"txtBukkenNo"_qs, u"txtBukkenCode"_qs, u"pbKindChg"_qs, u"cobSyubetu"_qs, u"cobRank"_qs,
                     u"frSyumoku"_qs, u"fgSyumoku"_qs, u"frTokusen"_qs, u"fgTokusen"_qs, u"cmbTantousha"_qs,
                     u"pbDocuments"_qs, u"chkAgent"_qs, u"rbnPortalUp"_qs, u"rbnAdPermit"_qs, u"pbEvaluation"_qs,
                     u"rbnHpUp"_qs, u"pnEvaluation"_qs, u"cobClass"_qs, u"chkRequest"_qs, u"pbRequest"_qs,
                     u"rbnService"_qs, u"chkButtonImage"_qs, u"pbGoPano"_qs, u"frTokusyoku"_qs, u"fgTokusyoku"_qs,
                     u"txtTokusyoku"_qs, u"txtWebComm"_qs, u"pbWebCopy"_qs, u"txtMobComm"_qs, u"pbWebPaste"_qs,
                     u"pbMemo"_qs, u"txtMemo"_qs, u"txtBukken"_qs, u"txtYubin"_qs, u"pbYubin"_qs, u"cobTikuY"_qs,
                     u"cobHikiY"_qs, u"cmbZeikin"_qs, u"pnCostCalc(1)"_qs, u"txtMchinryo"_qs, u"chkMeyasu"_qs,
                     u"cmbMKeiyaku"_qs, u"cmbReadMKeiyaku"_qs, u"lvwBukken"_qs, u"lvwAddress"_qs, u"lvwGyousya"_qs,
                     u"lvwHosho"_qs, u"picTemp"_qs, u"Ik5Common1"_qs, u"tmrDelay"_qs, u"tmrInterval"_qs,
                     u"mnuTou"_qs, u"popNewAdd"_qs, u"mnuGazou"_qs, u"popMenu_AllHikokai"_qs, u"mnuSNS"_qs,
                     u"popYoutube"_qs, u"popAlign_Item(9)"_qs, u"pbThumsList"_qs, u"rbnDrawView"_qs,
                     u"BUTTON"_qs, u"COUNT"_qs, u"INFOPUBS"_qs, u"IMAGEPUBS"_qs};
    // These ranges state the bounds of the control arrays. A control removed from the middle or
    // the end of an array shows up as a missing name, where a check of one representative would
    // pass.
    n << indexed(u"pbOperator"_qs, 0, 13) << indexed(u"pbChange"_qs, 0, 2) << indexed(u"pbSizeButton"_qs, 0, 2)
      << indexed(u"frButton"_qs, 0, 1) << indexed(u"frControls"_qs, 0, 10) << indexed(u"frBukken"_qs, 0, 2)
      << indexed(u"rbnSelect"_qs, 0, 2) << indexed(u"rbnBukkenKoukai"_qs, 0, 3) << indexed(u"sPanel"_qs, 0, 3)
      << indexed(u"pbDate"_qs, 0, 3) << indexed(u"txtKDate"_qs, 0, 4) << indexed(u"picGazou"_qs, 0, 10)
      << indexed(u"txtDmyFocus"_qs, 0, 10) << indexed(u"spHP"_qs, 0, 10) << indexed(u"spKaiin"_qs, 0, 10)
      << indexed(u"pbMadoriSlide"_qs, 0, 1) << indexed(u"pbPicSlide"_qs, 0, 1) << indexed(u"pbPlan"_qs, 1, 2)
      << indexed(u"pbGazouKokai"_qs, 0, 3) << indexed(u"pbTokusen"_qs, 0, 3) << indexed(u"pbTokusyoku"_qs, 0, 3)
      << indexed(u"pbTagCall"_qs, 0, 1) << indexed(u"txtGyousya"_qs, 0, 2) << indexed(u"pbURL"_qs, 0, 2)
      << indexed(u"pbDisp"_qs, 0, 2) << indexed(u"cobFree"_qs, 0, 2) << indexed(u"labFree"_qs, 0, 2)
      << indexed(u"pbYoutubeID"_qs, 0, 1) << indexed(u"txtOverFlow"_qs, 0, 3) << indexed(u"ilsData"_qs, 0, 1)
      << indexed(u"pnCostCalc"_qs, 0, 1) << indexed(u"cobMadori"_qs, 0, 1) << indexed(u"pbMadori"_qs, 0, 1)
      << indexed(u"txtParking"_qs, 0, 3);
    // This array has gaps, so its indices are listed one by one: 15 to 24 and 26 to 28 are not
    // asked for.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 25, 29, 30})
        n << u"pbCustom("_qs + QString::number(i) + u')';
    // The Enter order is added as well, so a name in that order without a control behind it is
    // caught here. Names may occur twice in the result; they are merely looked up twice.
    n << fEstMastEx::tabOrderNames();
    return n;
}

// Follows the shared window through its whole life: opened by the menu's button, asked for a
// second time, then closed with changed values. It checks that stored settings reach the controls
// on opening, and that kind, units, panel state and placement are written back on closing.
TEST_F(RegisterWindow, MainMenuOpensTheSharedWindowOnItsKindAndGetsTheLastKindBack) {
    // The stored size of 800 × 600 pixels is below the window's least outer size, so the window is
    // expected at 1000 × 700. The last member is the stored window state; the window must not come
    // up minimized from it.
    WindowStateTable[1] = {100 * 15, 50 * 15, 800 * 15, 600 * 15, 1};
    writeIni(u"SysDat.ini"_qs, u"Unit"_qs, u"Reikin"_qs, u"ヶ月"_qs);
    // The stored text is just the beginning of a list item. The combo is expected to show the full
    // item 専任媒介, and closing then stores that full text in place of the short one.
    writeIni(u"SysDat.ini"_qs, u"Unit"_qs, u"Torihiki"_qs, u"専任"_qs);
    FeatureWindows::registerAll();
    fMainMnu menu;
    menu.show();
    menu.setSyubetu(0);
    menu.ButtonClick(u"pbEstMast"_qs);

    // With false the call only reports the window that exists. That is why the same call can
    // prove, after closing, that the shared window is gone: it then returns null and creates
    // nothing.
    fEstMastEx* w = fEstMastEx::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), u"物件マスタ"_qs);
    for (const QString& name : layoutNames())
        EXPECT_TRUE(exists(w, name)) << name.toStdString();
    EXPECT_EQ(w->ctl<QLabel>(u"pnCount"_qs)->text(), u"2件"_qs);
    // The heading counts as a row of the grid, so two properties make three rows.
    EXPECT_EQ(w->listGrid()->Rows(), 3);
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_EQ(w->MasterCallType(), 0);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtKDate(3)"_qs)->text(), u"26/06/14"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobReikin"_qs)->text(), u"ヶ月"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobTorihiki"_qs)->text(), u"専任媒介"_qs);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbOperator(4)"_qs)->text(), u"   登録"_qs);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->width(), 1000);
    EXPECT_EQ(w->height(), 700);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

    // The same window class serves two kinds of caller: opened from the menu it shows the BUTTON
    // pane and keeps INFOPUBS hidden, while ShowSingle hides the COUNT pane.
    EXPECT_FALSE(w->ctl<QWidget>(u"BUTTON"_qs)->isHidden());
    EXPECT_TRUE(w->ctl<QWidget>(u"INFOPUBS"_qs)->isHidden());
    w->resize(800, 600);
    EXPECT_EQ(w->frameGeometry().size(), QSize(1000, 700));  // the least outer size
    // The least size applies to the outer frame but the stored width to the contents. The
    // difference is taken while the window lives, because the window is destroyed by the time the
    // stored width is compared.
    const int frameWidth = w->frameGeometry().width() - w->width();

    // a second click brings the same window forward
    menu.ButtonClick(u"pbEstMast"_qs);
    EXPECT_EQ(fEstMastEx::sharedInstance(false), w);

    // Three values changed before closing, each with its own way out: the kind returns to the
    // menu, the check box becomes InputChkMode, and the fee is stored as the text 1.5.
    w->setSyubetu(1);
    w->ctl<VbCheckBox>(u"chkRequest"_qs)->setValue(1);
    w->UnitChukairyo = 1.5;
    w->close();
    // The end of the window is completed by posted events. Without this run the shared pointer
    // could still be set and the menu still hidden when the checks follow.
    QApplication::processEvents();
    EXPECT_EQ(fEstMastEx::sharedInstance(false), nullptr);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.Syubetu(), 1);
    EXPECT_EQ(ini(u"SysCfg.ini"_qs, u"Option"_qs, u"InputChkMode"_qs), u"1"_qs);
    EXPECT_EQ(ini(u"SysDat.ini"_qs, u"Unit"_qs, u"Torihiki"_qs), u"専任媒介"_qs);
    EXPECT_EQ(ini(u"SysDat.ini"_qs, u"Unit"_qs, u"Chukairyo"_qs), u"1.5"_qs);
    EXPECT_EQ(ini(u"SysDat.ini"_qs, u"Unit"_qs, u"HikiD"_qs), QString());
    // The height depends on fonts and layout, so the test asks just for its presence; the pin has
    // a definite value and is compared.
    EXPECT_NE(ini(u"SysDat.ini"_qs, u"Panel-1"_qs, u"Height"_qs), u"~"_qs);
    EXPECT_EQ(ini(u"SysDat.ini"_qs, u"Panel-1"_qs, u"Pin"_qs), u"0"_qs);
    EXPECT_EQ(ini(u"SysDat.ini"_qs, u"Plan"_qs, u"Delay"_qs), u"1000"_qs);
    EXPECT_EQ(ini(u"SysCfg.ini"_qs, u"Option"_qs, u"MastSortItem1"_qs), u"物件番号"_qs);
    // Worked through: an outer width of 1000 with a frame of 0 is stored as 15000 twips; with a
    // frame 8 pixels wide in total it is 992 * 15 = 14880.
    EXPECT_EQ(WindowStateTable[1].Width, (1000 - frameWidth) * 15);  // the contents, as stored
}

// One call of ShowSingle and what it must lead to. The message is in the prompt|title form of the
// fixture's handler and stays empty for a number that opens, where no message is allowed.
struct SingleCase {
    const char* name;
    qint32 number;
    bool opens;
    QString message;
};

// Joins the fixture with a test parameter, so that each number runs as a test of its own with a
// new database and folder.
class ShowSingleCases : public RegisterWindow, public ::testing::WithParamInterface<SingleCase> {};

// Both outcomes end alike: the window destroys itself and the owner is shown again and refreshed
// once. For a refused number this has to happen without a close() from the caller, which is why
// the failing branch calls none.
TEST_P(ShowSingleCases, OpensTheRowOrGivesTheOwnerBack) {
    const SingleCase& c = GetParam();
    Owner owner;
    owner.hide();
    auto* w = new fEstMastEx;
    // The window is not owned by the test. The guarded pointer is how the test sees that it
    // deleted itself, and using the raw pointer is allowed only while this one is not null.
    QPointer<fEstMastEx> alive(w);
    const qint32 result = w->ShowSingle(c.number, false, &owner);
    if (c.opens) {
        EXPECT_GT(result, 0);
        ASSERT_FALSE(alive.isNull());
        EXPECT_EQ(w->GetBukkenNo(), c.number);
        EXPECT_EQ(w->RegisterState, 2);
        EXPECT_EQ(w->ReadResult, 0);
        // A window opened on a single property offers saving, pbOperator(4), but not the button
        // with index 0; the kind selector is locked and the list area hidden, so the user cannot
        // leave the property he was sent to.
        EXPECT_FALSE(w->ctl<QWidget>(u"pbOperator(0)"_qs)->isVisible());
        EXPECT_TRUE(w->ctl<QWidget>(u"pbOperator(4)"_qs)->isVisible());
        EXPECT_FALSE(w->ctl<QWidget>(u"cobSyubetu"_qs)->isEnabled());
        EXPECT_FALSE(w->ctl<QWidget>(u"frSub"_qs)->isVisible());
        EXPECT_TRUE(w->ctl<QWidget>(u"COUNT"_qs)->isHidden());
        EXPECT_TRUE(boxes.isEmpty());
        w->close();
    } else {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(boxes, QStringList{c.message});
    }
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(owner.isVisible());
    // Exactly one refresh: none would leave the caller with old data on display, and two would
    // mean that the closing path ran twice.
    EXPECT_EQ(owner.refreshed, 1);
}

// 201 is stored in T_不要物件 alone and must still open, which proves that the second table is
// searched. 0 and -1 are refused with the request to enter a number, 999 as a wrong number, and
// 202 is found but refused for its kind. The last argument takes the case's name for the test
// name, which gtest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ShowSingleCases,
    ::testing::Values(SingleCase{"managed", 101, true, {}}, SingleCase{"dormantOnly", 201, true, {}},
                      SingleCase{"zero", 0, false, u"物件番号を入力してください！！|物件情報読込み"_qs},
                      SingleCase{"negative", -1, false, u"物件番号を入力してください！！|物件情報読込み"_qs},
                      SingleCase{"unknown", 999, false, u"物件番号が違います！！|物件情報読込み"_qs},
                      SingleCase{"badKind", 202, false, u"「種別」データが異常です！！|物件データチェック"_qs}),
    [](const auto& info) { return std::string(info.param.name); });

// A caller that opens the register under its hourglass: the property is read and shown
// under the default pointer.
TEST_F(RegisterWindow, ShowSingleTakesTheCallersHourglassAway) {
    Owner owner;
    auto* w = new fEstMastEx;
    QPointer<fEstMastEx> alive(w);
    {
        // The block sets the lifetime of the caller's wait pointer. It still exists when the
        // pointer is checked inside the block, so the hourglass must have been removed by
        // ShowSingle and not by the end of the wait.
        WaitPointer callersWait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        ASSERT_GT(w->ShowSingle(101, false, &owner), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The caller's wait object has now been destroyed as well, after its cursor was already taken
    // away. Its destructor must cope with that and leave no override cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
}

// The schedule editor and the agent register open the register on one property through
// the links the program installs, read-only as ShowSingle does.
TEST_F(RegisterWindow, AClickOnAPageRibbonTurnsThePage) {
    FeatureWindows::registerAll();
    fMainMnu menu;
    menu.show();
    menu.setSyubetu(0);
    menu.ButtonClick(u"pbEstMast"_qs);
    fEstMastEx* w = fEstMastEx::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    // the pages in turn, then the shown page clicked again
    for (int page : {1, 2, 0, 0}) {
        QTest::mouseClick(w->ctl<QToolButton>(u"rbnSelect"_qs, page), Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            // All three ribbons and frames are checked after each click, so a page that stays
            // visible behind the new one is found too.
            EXPECT_EQ(w->ctl<QToolButton>(u"rbnSelect"_qs, i)->isChecked(), i == page) << page << '/' << i;
            EXPECT_EQ(w->ctl<QWidget>(u"frBukken"_qs, i)->isVisible(), i == page) << page << '/' << i;
        }
    }
}

// Both ways in return a plain QWidget, so the callers need not know the register's class. The test
// casts the result back to see that a real register was opened on the requested number, and that
// its kind selector is locked.
TEST_F(RegisterWindow, OtherFoldersOpenTheRegisterOnOneProperty) {
    const std::function<QWidget*(qint32, QWidget*)> openers[] = {
        [](qint32 no, QWidget* owner) { return IScheduleLinks::instance()->openProperty(no, true, owner); },
        [](qint32 no, QWidget* owner) { return IEstMast::ShowSingle(no, true, owner); },
    };
    for (const auto& open : openers) {
        // A new owner per round, declared inside the loop: the register is closed and its events
        // are run before the owner leaves its scope, so no register is left with a destroyed
        // owner.
        Owner owner;
        owner.hide();
        auto* w = qobject_cast<fEstMastEx*>(open(101, &owner));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetBukkenNo(), 101);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->ctl<QWidget>(u"cobSyubetu"_qs)->isEnabled());
        w->close();
        QApplication::processEvents();
        EXPECT_TRUE(owner.isVisible());
    }
    // A refused number gives null and not a pointer to a window about to delete itself. The call
    // also has no owner, so refusing must work without one to show again.
    EXPECT_EQ(IEstMast::ShowSingle(999, true, nullptr), nullptr);
    QApplication::processEvents();
}

// Walks over all text boxes and combos by type instead of a list of names, so a field added to the
// layout later is covered without a change here.
TEST_F(RegisterWindow, ReadOnlyCallLocksEveryBoxAndHidesTheEditors) {
    Owner owner;
    auto* w = new fEstMastEx;
    ASSERT_GT(w->ShowSingle(102, true, &owner), 0);
    // The way the window was opened can be told from this value: 0 when it comes from the menu, 2
    // for a read-only call.
    EXPECT_EQ(w->MasterCallType(), 2);
    for (VbTextBox* t : w->findChildren<VbTextBox*>())
        EXPECT_TRUE(t->isReadOnly()) << t->objectName().toStdString();
    // every combo is locked: its item cannot change (the control's own test shows how)
    for (VbComboBox* c : w->findChildren<VbComboBox*>())
        EXPECT_TRUE(c->locked()) << c->objectName().toStdString();

    // isHidden() is asked and not isVisible(): a control on a page that is not in front is
    // invisible in any case, while isHidden() tells whether the control itself was hidden.
    for (const QString& hidden : {u"pbOperator(4)"_qs, u"pbOperator(10)"_qs, u"pbCustom(0)"_qs, u"pbCustom(30)"_qs,
                                  u"pbRequest"_qs, u"chkRequest"_qs, u"pbTokusen(0)"_qs, u"pbKindChg"_qs})
        EXPECT_TRUE(w->ctl<QWidget>(hidden)->isHidden()) << hidden.toStdString();
    EXPECT_FALSE(w->ctl<QWidget>(u"rbnBukkenKoukai(0)"_qs)->isEnabled());
    // The page ribbons stay usable, since a reader still has to reach the other pages; the ribbons
    // that would change data do not.
    EXPECT_TRUE(w->ctl<QWidget>(u"rbnSelect(1)"_qs)->isEnabled());
    // The free items' labels are the counterpart of their hidden editor buttons. In the menu
    // window without settings the same label is hidden.
    EXPECT_FALSE(w->ctl<QWidget>(u"labFree(0)"_qs)->isHidden());
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtBukken"_qs)->text(), u"赤坂コーポ"_qs);
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(owner.isVisible());
    EXPECT_EQ(owner.refreshed, 1);
}

// The read-only view shows the longest structure of the shipped list whole.
TEST_F(RegisterWindow, TheReadOnlyViewShowsAStructureWhole) {
    const QString longest = u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"_qs;
    for (const QString& structure : {u"鉄筋ｺﾝｸﾘｰﾄ造"_qs, longest}) {
        SCOPED_TRACE(structure.toStdString());
        // The row is changed before the window is created, since ShowSingle reads the property
        // while it opens.
        db.execute(QStringLiteral("UPDATE T_取扱物件 SET 建物構造=? WHERE 物件番号=102"), {structure});
        Owner owner;
        auto* w = new fEstMastEx;
        ASSERT_GT(w->ShowSingle(102, true, &owner), 0);
        QApplication::processEvents();
        auto* box = w->ctl<VbComboBox>(u"cobKouzou"_qs);
        ASSERT_EQ(box->text(), structure);
        QLineEdit* edit = box->lineEdit();
        ASSERT_NE(edit, nullptr);
        // The room for the text is the edit's contents width less 4 pixels. With a contents width
        // of 160 the text may take 156; a wider text would be cut at the end, and in a read-only
        // view the user could not scroll to it by editing.
        const int room = edit->contentsRect().width() - 4;
        EXPECT_GE(room, QFontMetrics(edit->font()).horizontalAdvance(structure)) << "box " << box->width();
        w->close();
        QApplication::processEvents();
    }
}

// A register opened by another window carries the program's icon, and closing it drops
// the program's image viewer, so that the next picture is shown in a new one.
TEST_F(RegisterWindow, ItCarriesTheProgramsIconAndItsUnloadDropsTheSharedImageViewer) {
    FeatureWindows::registerAll();
    // The shared viewer is created before the register opens, because the test is about the
    // register's unload dropping a viewer that already exists. The guarded pointer turns null when
    // it is destroyed.
    const QPointer<dImageViewEx> viewer = &dImageViewEx::instance();
    Owner owner;
    auto* w = new fEstMastEx;
    ASSERT_GT(w->ShowSingle(101, false, &owner), 0);
    // Two QIcon objects cannot be compared directly, so both are rendered at the same size and the
    // images are compared.
    EXPECT_EQ(w->windowIcon().pixmap(32).toImage(), FormIcon::icon().pixmap(32).toImage());
    // Runs deletions that are already scheduled. If opening the register had marked the viewer for
    // deletion, it would vanish here and the check after it would fail, so the later disappearance
    // can be put down to closing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(viewer.isNull());
    w->close();
    QApplication::processEvents();
    // Deferred deletions are delivered explicitly, because processEvents() called outside an event
    // loop does not reliably carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
    EXPECT_TRUE(owner.isVisible());
}

// Builds the expected walk from the declared order and the actual state of the controls, then
// presses Enter once per step and compares the two lists as a whole. A failure therefore shows
// where the walk left the order, not just that it did.
TEST_F(RegisterWindow, EnterWalksTheOrderPastHiddenAndDisabledControlsAndWraps) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    // Pins the length of the declared order. Hidden fields are filtered out of the expected walk
    // below, so a name lost from the order would otherwise go unnoticed.
    ASSERT_EQ(fEstMastEx::tabOrderNames().size(), 156);
    QApplication::setActiveWindow(w);
    // The settings of this test leave the field enabled; it is disabled by hand so that the walk
    // has a disabled control to pass over.
    w->ctl<QWidget>(u"txtAddress2"_qs)->setEnabled(false);

    QStringList expected;
    for (const QString& name : fEstMastEx::tabOrderNames()) {
        QWidget* c = w->findChild<QWidget*>(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        if (c->isVisible() && c->isEnabled())
            expected << name;
    }
    EXPECT_FALSE(expected.contains(u"txtAddress2"_qs));
    EXPECT_FALSE(expected.contains(u"lvwBukken"_qs));
    // Enter walks a check list item by item: the kind's two sub-kinds (the specials
    // list has no items here).
    expected.insert(expected.indexOf(u"fgSyumoku"_qs), u"fgSyumoku"_qs);
    // the last field, the memo, sends Enter to the rank field
    ASSERT_EQ(expected.last(), u"txtMemo"_qs);
    expected << u"cobRank"_qs;
    // indexOf finds the first cobRank, the one in its regular place, and not the one just appended
    // for the wrap. The name before it is where Shift+Enter must lead from the rank field at the
    // end of the test.
    const QString beforeRank = expected.at(expected.indexOf(u"cobRank"_qs) - 1);
    // An access row's box is entered through its column's drop-down, laid over it.
    for (QString& name : expected)
        for (const char16_t* column : {u"Train", u"Station", u"Bus", u"Walk", u"Distance"})
            if (name.startsWith(u"txt"_qs + QString::fromUtf16(column) + u'('))
                name = u"cob"_qs + QString::fromUtf16(column);

    w->ctl<QWidget>(u"txtBukkenCode"_qs)->setFocus();
    QStringList walked = {u"txtBukkenCode"_qs};
    QWidget* postal = w->ctl<QWidget>(u"txtYubin"_qs);
    // The start field is already in the list, so the loop makes one step fewer than there are
    // expected names.
    for (int i = 1; i < expected.size(); ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (f == postal) {
            // Enter in the postal code runs the lookup, which is left by its 閉じる (Escape),
            // so the caret stays; the order goes on after it
            bool lookedUp = false;
            // The handler must be in place before the key is sent: the lookup dialog is modal, and
            // the key press does not return until the dialog has been closed.
            TestDialogs::whenModal<QDialog>([&lookedUp](QDialog* d) {
                lookedUp = true;
                d->reject();
            });
            QTest::keyClick(f, Qt::Key_Return);
            EXPECT_TRUE(lookedUp);
            // Asks for the window's own focus widget and not the application's, because the window
            // may not be active at the moment the dialog closes. The window is activated again
            // just after, which the following key presses need.
            EXPECT_EQ(w->focusWidget(), postal);
            QApplication::setActiveWindow(w);
            // Steps on through the order object instead of with a key, since another Enter in the
            // postal code would open the lookup again and the walk would not advance.
            w->TabOrder().NextSetFocus(postal);
        } else {
            QTest::keyClick(f, Qt::Key_Return);
        }
        QWidget* now = QApplication::focusWidget();
        // The focus can lie on an unnamed inner widget, such as the edit inside a combo. Climbing
        // to the first parent with a name gives the control as the order knows it.
        while (now != nullptr && now->objectName().isEmpty())
            now = now->parentWidget();
        walked << (now != nullptr ? now->objectName() : QString());
    }
    EXPECT_EQ(walked, expected);

    // Shift+Enter goes back
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    // Again the named control is looked for, since the focus may lie on a part of it. Coming from
    // the wrapped rank field, the step back must reach its predecessor in the order and not the
    // memo from which the walk arrived.
    QWidget* back = QApplication::focusWidget();
    while (back != nullptr && back->objectName().isEmpty())
        back = back->parentWidget();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->objectName(), beforeRank);
}

// Enter moves on from a field whatever other keys are held, and back only with Shift:
// Ctrl, Alt or the keypad's Enter do what Enter does, Ctrl+Shift and Alt+Shift what
// Shift+Enter does. A box, a combo and a money field of the order.
TEST_F(RegisterWindow, EnterWithOtherKeysHeldMovesOnAndBackOnlyWithShift) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Names the control that has the focus, taking the nearest named parent for an inner edit; the
    // result is empty when nothing has the focus.
    const auto named = [] {
        QWidget* now = QApplication::focusWidget();
        while (now != nullptr && now->objectName().isEmpty())
            now = now->parentWidget();
        return now != nullptr ? now->objectName() : QString();
    };
    // Each call starts again from the given field, so the result depends on the key and modifiers
    // of that one press. The key goes to whatever widget received the focus, because a combo may
    // pass the focus to its inner edit.
    const auto enterFrom = [&](const QString& field, Qt::Key key, Qt::KeyboardModifiers mods) {
        QWidget* c = w->ctl<QWidget>(field);
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        return named();
    };
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool back;
    };
    // The last member says which plain key the combination must equal: true stands for
    // Shift+Enter, false for Enter. Only the two rows that contain Shift go back.
    const Case cases[] = {
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, false},
        {"Ctrl+Alt+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, false},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
        {"Ctrl+Shift+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, true},
        {"Alt+Shift+Enter", Qt::Key_Return, Qt::AltModifier | Qt::ShiftModifier, true},
    };
    for (const char16_t* name : {u"txtFuri", u"cobKouzou", u"txtKanrihi"}) {
        const QString field = QString::fromUtf16(name);
        SCOPED_TRACE(field.toStdString());
        // The plain presses supply the reference for the table above, so no neighbour's name is
        // written down. The three assertions make the reference meaningful: if next and previous
        // were the same control, a press in the wrong direction would pass unseen.
        const QString next = enterFrom(field, Qt::Key_Return, Qt::NoModifier);
        const QString previous = enterFrom(field, Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_NE(next, field);
        ASSERT_NE(previous, field);
        ASSERT_NE(previous, next);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(enterFrom(field, c.key, c.mods), c.back ? previous : next);
        }
    }
}

// Limits count bytes with two for a full-width character. Of the 64 typed, 63 make 126 bytes and
// are kept; the last would make 128 and is refused whole, not cut in half.
TEST_F(RegisterWindow, ByteLimitsCountFullWidthCharactersTwice) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    auto* name = w->ctl<VbTextBox>(u"txtBukken"_qs);
    name->setFocus();
    name->typeText(QString(64, QChar(u'あ')));
    EXPECT_EQ(name->text(), QString(63, QChar(u'あ')));
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtMemo"_qs)->maxByteLength(), 5860);
    // A combo's limit belongs to its inner text box, so it is read from there.
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobSyohiyou(3)"_qs)->textBox()->maxByteLength(), 50);
    for (const char16_t* name : {u"cmbKoushinryo", u"cmbHoshoName"})
        EXPECT_EQ(w->ctl<VbComboBox>(QString::fromUtf16(name))->textBox()->maxByteLength(), 50) << QString::fromUtf16(name).toStdString();
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtKDate(4)"_qs)->maxByteLength(), 0);
}

// Four combos from different groups, one of them an array element. The arrow key must open the
// list itself and not merely move to the next item; the list is closed again so that the next
// combo can take the focus.
TEST_F(RegisterWindow, TheDownArrowOpensTheListsOfTheFields) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    for (const char16_t* name : {u"cobSyubetu", u"cobMuki", u"cobReikin", u"cobSyohiyou(0)"}) {
        auto* list = w->ctl<VbComboBox>(QString::fromUtf16(name));
        ASSERT_NE(list, nullptr);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_TRUE(list->view()->isVisible()) << QString::fromUtf16(name).toStdString();
        list->hidePopup();
    }
}

// The drop-down and candidate lists take their widths from their boxes as shown, once
// the window has its layout.
TEST_F(RegisterWindow, ListsOpenAsWideAsTheirBoxesAreShown) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->show();
    QApplication::setActiveWindow(w);
    // The layout is settled before any width is read, since the lists are compared with the widths
    // of boxes as they stand on the screen.
    QApplication::processEvents();
    for (const char16_t* name : {u"cobTikuY", u"cobHikiY"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        auto* years = w->ctl<VbComboBox>(QString::fromUtf16(name));
        years->setFocus();
        QTest::keyClick(years, Qt::Key_Down);
        ASSERT_TRUE(years->view()->isVisible());
        // The width is counted in twips, rounded, and then cut to whole pixels: a box of 83 pixels
        // gives 1245 twips, times 1.8 is 2241, divided by 15 is 149. Multiplying the pixels
        // directly can round differently, so the test repeats the steps in this order.
        EXPECT_EQ(years->dropDownWidth(), int(std::lround(years->width() * 15 * 1.8)) / 15);
        // The opened view may be wider than the requested width, but not narrower.
        EXPECT_GE(years->view()->width(), years->dropDownWidth());
        years->hidePopup();
    }
    const struct {
        const char16_t* box;
        const char16_t* list;
    } lists[] = {{u"txtBukken", u"lvwBukken"}, {u"txtAddress1", u"lvwAddress"}, {u"txtHoshoCharge", u"lvwHosho"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(QString::fromUtf16(l.list).toStdString());
        auto* box = w->ctl<QWidget>(QString::fromUtf16(l.box));
        auto* list = w->ctl<QTreeWidget>(QString::fromUtf16(l.list));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_TRUE(list->isVisible());
        // The list is 20 pixels wider than its box while its first column has exactly the box's
        // width, so the entries line up with the text field above them.
        EXPECT_EQ(list->width(), box->width() + 20);
        EXPECT_EQ(list->columnWidth(0), box->width());
        list->hide();
    }
    // The agent list's first four columns stand under row 0's boxes.
    auto* name = w->ctl<QWidget>(u"txtGyousya(0)"_qs);
    auto* agents = w->ctl<QTreeWidget>(u"lvwGyousya"_qs);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_TRUE(agents->isVisible());
    // Positions are mapped to the window because controls can have different parents, and their
    // own x values would then not be comparable.
    auto left = [w](const char16_t* n) { return w->ctl<QWidget>(QString::fromUtf16(n))->mapTo(w, QPoint(0, 0)).x(); };
    // A column reaches from the left edge of its box to the left edge of the next one, so the gap
    // between the boxes belongs to the column. Taking box widths instead would shift the later
    // columns further with each gap.
    EXPECT_EQ(agents->columnWidth(0), left(u"txtGyouTel(0)") - left(u"txtGyousya(0)"));
    EXPECT_EQ(agents->columnWidth(1), left(u"txtGyouFax(0)") - left(u"txtGyouTel(0)"));
    EXPECT_EQ(agents->columnWidth(2), left(u"txtGyouEmail(0)") - left(u"txtGyouFax(0)"));
    EXPECT_EQ(agents->columnWidth(3), w->ctl<QWidget>(u"txtGyouEmail(0)"_qs)->width());
    // This column has no box after it to measure against and takes the phone box's width plus 400
    // twips, which integer division makes 26 pixels.
    EXPECT_EQ(agents->columnWidth(4), w->ctl<QWidget>(u"txtGyouKeitaiTel(0)"_qs)->width() + 400 / 15);
}

// With no ini files in the folder these are the values the register falls back to. The numbers
// matter to users who never stored a setting, so changing a default in the register must be a
// deliberate change here too.
TEST_F(RegisterWindow, DefaultsAndYearListsWithoutSettingsFiles) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    EXPECT_EQ(w->KakuninYotei, 14);
    EXPECT_EQ(w->SaveTouAuto, 1);
    EXPECT_EQ(w->PortalInterlock, 1);
    EXPECT_EQ(w->DeletePassword, 1);
    EXPECT_EQ(w->YoutubeMessage, 1);
    EXPECT_EQ(w->LimitAutoCompCount, 50);
    EXPECT_EQ(w->LoadLimitSelectCount, 100);
    // Four switches checked by their sum: each is expected to be 1. The sum alone does not tell
    // which one differs when it fails.
    EXPECT_EQ(w->AutoCompBukken + w->AutoCompAddress + w->AutoCompGyousya + w->AutoCompHosho, 4);
    EXPECT_EQ(w->PlanDelay, 1000);
    EXPECT_EQ(w->UnitReikin, QString());
    EXPECT_EQ(w->UnitChukairyo, 0);

    auto* tiku = w->ctl<VbComboBox>(u"cobTikuY"_qs);
    // One empty entry and fifty years running downwards: 2036 to 1987 are 50 years. The first is
    // ten years after the fixed date, so buildings not yet finished can be entered.
    ASSERT_EQ(tiku->count(), 51);
    EXPECT_EQ(tiku->itemText(0), QString());
    EXPECT_EQ(tiku->itemText(1), u"R18  | 2036"_qs);
    // The entries carry the Japanese era year: 1987 - 1925 = 62 for S, 2019 - 1988 = 31 for H,
    // 2020 - 2018 = 2 for R. The year 2019, in which the era changed, is listed as H31.
    EXPECT_EQ(tiku->itemText(50), u"S62  | 1987"_qs);
    EXPECT_GE(tiku->findText(u"H31  | 2019"_qs), 0);
    EXPECT_GE(tiku->findText(u"R02  | 2020"_qs), 0);
    auto* hiki = w->ctl<VbComboBox>(u"cobHikiY"_qs);
    // One empty entry and 31 years running upwards from the current one, 2026 to 2056, with the
    // western year first, the reverse of the building years.
    ASSERT_EQ(hiki->count(), 32);
    EXPECT_EQ(hiki->itemText(1), u"2026  | R08"_qs);
    EXPECT_EQ(hiki->itemText(31), u"2056  | R38"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobKai"_qs)->itemText(1), u"B3"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobDistance"_qs)->count(), 21);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbOperator(6)"_qs)->text(), u"レインズ"_qs);
    EXPECT_TRUE(w->ctl<QWidget>(u"labFree(0)"_qs)->isHidden());
    // without a stored list height the list takes its share of the window, never
    // below the pane's minimum of 32 px; that height is the one remembered (twips)
    const int remembered = VbControl::tag(w->ctl<QWidget>(u"pbSizeButton(0)"_qs)).toInt();
    // 480 twips are the 32 pixels of the least height. The value must lie above it, which shows
    // that a share of the window was taken and not the minimum.
    EXPECT_GT(remembered, 480);
    EXPECT_EQ(remembered, w->splitter()->sizes()[2] * 15);
}

// An empty YouTube.mdb is enough to show the video list's button, so the file's presence counts
// and not its contents. The panorama button stays hidden because nothing was set up for it. The
// file is created before the window opens.
TEST_F(RegisterWindow, PanoramaButtonAndVideoListFollowWhatIsInstalled) {
    QDir().mkpath(folder.path(u"plugin"_qs));
    QFile f(folder.path(u"plugin\\YouTube.mdb"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    EXPECT_FALSE(w->ctl<QWidget>(u"pbYoutubeID(1)"_qs)->isHidden());
    EXPECT_TRUE(w->ctl<QWidget>(u"pbGoPano"_qs)->isHidden());
}

// A remembered brokerage unit and amount, and the text the amount box must show after clearing.
struct BrokerageCase {
    QString unit;
    double value;
    QString shown;
};

// Clearing does not simply empty the window: some controls take a default, some a remembered unit,
// and some keep what they had. The test first moves the controls away from their expected values,
// so that a control left untouched by mistake is noticed.
TEST_F(RegisterWindow, ClearingPutsDefaultsAndRememberedTexts) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    // An amount of 0 is ambiguous and the unit decides: with ヶ月 remembered the box shows 0,
    // without a unit it stays blank. An amount of 1.5 is shown in both cases.
    for (const BrokerageCase& c : {BrokerageCase{u"ヶ月"_qs, 0, u"0"_qs}, BrokerageCase{QString(), 0, QString()},
                                   BrokerageCase{u"ヶ月"_qs, 1.5, u"1.5"_qs}, BrokerageCase{QString(), 1.5, u"1.5"_qs}}) {
        w->UnitChukai = c.unit;
        w->UnitChukairyo = c.value;
        w->ClearFields();
        EXPECT_EQ(w->ctl<VbTextBox>(u"txtChukai"_qs)->text(), c.shown) << c.unit.toStdString() << c.value;
        EXPECT_EQ(w->ctl<VbComboBox>(u"cobChukai"_qs)->text(), c.unit);
    }
    auto* tax = w->ctl<VbComboBox>(u"cmbZeikin"_qs);
    tax->setListIndex(0);
    // Half of these belong to the property and must be reset: the date is emptied, the agent box
    // unticked, the publish option back at 0. chkButtonImage and rbnService keep the values set
    // here through the clearing.
    w->ctl<VbTextBox>(u"txtKDate(4)"_qs)->setText(u"26/01/01"_qs);
    w->ctl<VbCheckBox>(u"chkButtonImage"_qs)->setValue(1);
    w->ctl<VbCheckBox>(u"chkAgent"_qs)->setValue(1);
    w->ctl<QToolButton>(u"rbnService"_qs)->setChecked(true);
    w->ctl<QToolButton>(u"rbnBukkenKoukai(2)"_qs)->setChecked(true);
    w->UnitMKoshin = u"円"_qs;
    // The four members map to the ribbons in order from index 1: with the first one true, spHP(1)
    // comes up pressed while 2 and 3 stay released.
    ConfigSetting.Default_DrawingHP = {true, false, false, false}; // the ribbons show [Default]
    w->ClearFields();
    EXPECT_EQ(tax->listIndex(), 1);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtKDate(3)"_qs)->text(), u"26/06/14"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtKDate(4)"_qs)->text(), QString());
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkButtonImage"_qs)->value(), 1);
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkAgent"_qs)->value(), 0);
    EXPECT_TRUE(w->ctl<QToolButton>(u"rbnService"_qs)->isChecked());
    EXPECT_EQ(w->GetKoukaiOption(), 0);
    EXPECT_TRUE(w->ctl<QToolButton>(u"spHP(1)"_qs)->isChecked());
    EXPECT_FALSE(w->ctl<QToolButton>(u"spHP(2)"_qs)->isChecked());
    EXPECT_FALSE(w->ctl<QToolButton>(u"spHP(3)"_qs)->isChecked());
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbMtani"_qs)->text(), u"円"_qs);
    // Without a remembered unit the combo goes to its first item instead of keeping the 円 of the
    // clearing before.
    w->UnitMKoshin.clear();
    w->ClearFields();
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbMtani"_qs)->listIndex(), 0);

    // The lock is a plain switch and not a counter: two locks are lifted by one release. Nested
    // callers must therefore expect that an inner release also ends the outer lock.
    w->EventLock(true);
    w->EventLock(true);
    w->EventLock(false);
    EXPECT_FALSE(w->LockClassEvent || w->LockBukkenEvent || w->LockAddressEvent || w->LockGyosyaEvent
                 || w->LockKoukaiEvent || w->LockHoshoEvent);
}

// Runs the window through the locked state 1 and back to the editing state 0. The controls worth
// watching are those that do not follow the general rule in one of the two states.
TEST_F(RegisterWindow, EditStateLocksWithItsColoursAndKeepsTheSpecialCases) {
    store.level = 3;
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    EXPECT_TRUE(w->ctl<QWidget>(u"pbCustom(10)"_qs)->isHidden());
    // The staff combo is disabled by the user's level and not by the edit state, so it must still
    // be disabled after the return to state 0 below.
    EXPECT_FALSE(w->ctl<QWidget>(u"cmbTantousha"_qs)->isEnabled());
    w->SetEditState(1);
    EXPECT_FALSE(w->ctl<QWidget>(u"txtBukken"_qs)->isEnabled());
    // The background changes together with the lock, so that the user sees which state he is in;
    // returning to state 0 has to restore the colour as well as the enabled flag.
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"txtBukken"_qs)), 0xE0E0E0u);
    EXPECT_FALSE(w->ctl<QWidget>(u"cobClass"_qs)->isEnabled());
    // This control stays enabled in the locked state, unlike the input fields around it.
    EXPECT_TRUE(w->ctl<QWidget>(u"txtDmyFocus(3)"_qs)->isEnabled());
    EXPECT_FALSE(w->ctl<QWidget>(u"pbWebPaste"_qs)->isEnabled());
    w->SetEditState(0);
    EXPECT_TRUE(w->ctl<QWidget>(u"txtBukken"_qs)->isEnabled());
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"txtBukken"_qs)), 0xC0FFFFu);
    // The field with index 4 stays disabled even in the editing state: unlocking must not blindly
    // enable everything.
    EXPECT_FALSE(w->ctl<QWidget>(u"txtKDate(4)"_qs)->isEnabled());
    EXPECT_FALSE(w->ctl<QWidget>(u"cmbTantousha"_qs)->isEnabled());
    EXPECT_TRUE(w->ctl<QWidget>(u"spHP(2)"_qs)->isEnabled());
}

// The pages run from 0 to 2 without wrapping, so PageUp on page 0 stays there. The steps build on
// each other, because the page reached by one key press is the starting point of the next.
TEST_F(RegisterWindow, PageKeysMoveBetweenPagesButNotToThirdForParking) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    auto page = [w] {
        for (int i = 0; i < 3; ++i)
            if (w->ctl<QToolButton>(u"rbnSelect"_qs, i)->isChecked())
                return i;
        // -1 would mean that no ribbon is checked, a state that no comparison below accepts.
        return -1;
    };
    EXPECT_EQ(page(), 0);
    w->Form_KeyDown(Qt::Key_PageUp, 2);
    EXPECT_EQ(page(), 0);
    w->Form_KeyDown(Qt::Key_PageDown, 2);
    EXPECT_EQ(page(), 1);
    // With 3 as the second argument the same key is ignored, so the modifiers must match exactly
    // and not just contain the right one.
    w->Form_KeyDown(Qt::Key_PageDown, 3);
    EXPECT_EQ(page(), 1);
    // With list index 2, the parking kind, the step from page 1 to page 2 is refused. Going back
    // to index 0 and pressing again reaches page 2, which shows that the kind was the reason.
    w->ctl<VbComboBox>(u"cobSyubetu"_qs)->setListIndex(2);
    w->Form_KeyDown(Qt::Key_PageDown, 2);
    EXPECT_EQ(page(), 1);
    w->ctl<VbComboBox>(u"cobSyubetu"_qs)->setListIndex(0);
    w->Form_KeyDown(Qt::Key_PageDown, 2);
    EXPECT_EQ(page(), 2);
    w->Form_KeyDown(Qt::Key_PageUp, 2);
    EXPECT_EQ(page(), 1);
}

// The window sees Ctrl+Page keys before its controls: a combo box that takes page keys
// itself, or a text box, still turns the page.
TEST_F(RegisterWindow, CtrlPageKeysTurnThePageWhateverControlHasTheFocus) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->show();
    QApplication::setActiveWindow(w);
    auto page = [w] {
        for (int i = 0; i < 3; ++i)
            if (w->ctl<QToolButton>(u"rbnSelect"_qs, i)->isChecked())
                return i;
        return -1;
    };
    auto* kind = w->ctl<VbComboBox>(u"cobSyubetu"_qs);
    kind->setFocus();
    // The key is sent to the combo, which would use PageDown for its own list. Page 1 afterwards
    // proves that the window took the key first.
    QTest::keyClick(kind, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(page(), 1);
    QWidget* rank = w->ctl(u"cobRank"_qs);
    QTest::keyClick(rank, Qt::Key_PageUp, Qt::ControlModifier);
    // The same key may pass both the window's filter and the handler of a control or its parent.
    // If both turned the page, one press would count twice.
    EXPECT_EQ(page(), 0) << "one key press turns one page";
    QTest::keyClick(w, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(page(), 1);
}

// Controls are looked up by name through an index built with the layout: the lookup
// still answers as a search would once controls are renamed, deleted, added or
// asked for as another type.
TEST_F(RegisterWindow, NamedControlLookupFollowsChangesAfterTheLayout) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    // The plain findChild is the measure: the index must give the same object for each name, with
    // a type that accepts any object.
    for (const QString& name : layoutNames())
        EXPECT_EQ(w->ctl<QObject>(name), w->findChild<QObject*>(name)) << name.toStdString();
    EXPECT_EQ(w->ctl<QPushButton>(u"txtBukken"_qs), nullptr) << "a text box is no button";
    EXPECT_NE(w->ctl<VbTextBox>(u"txtBukken"_qs), nullptr);

    QWidget* memo = w->ctl(u"txtMemo"_qs);
    // Renaming leaves the index with an outdated entry. The lookup has to notice that the object
    // found no longer carries the name, and to find it under the new name, which the index does
    // not know.
    memo->setObjectName(u"txtMemoOld"_qs);
    EXPECT_EQ(w->ctl(u"txtMemo"_qs), nullptr);
    EXPECT_EQ(w->ctl(u"txtMemoOld"_qs), memo);

    // A new control takes over the freed name. The index still refers to the renamed box, so the
    // answer must come from a fresh look at the window and not from the old entry.
    auto* added = new QLabel(w->ctl(u"Shape1"_qs));
    added->setObjectName(u"txtMemo"_qs);
    EXPECT_EQ(w->ctl(u"txtMemo"_qs), added);
    EXPECT_EQ(w->ctl<QLabel>(u"txtMemo"_qs), added);

    // After the deletion an entry holding a bare pointer would refer to freed memory; the lookup
    // must answer null instead.
    delete w->ctl(u"pbOperator"_qs, 12);
    EXPECT_EQ(w->ctl(u"pbOperator"_qs, 12), nullptr);
    QWidget* moved = w->ctl(u"pbOperator"_qs, 13);
    // Here the object stays alive and keeps its name but no longer belongs to the window. Being
    // alive is therefore not enough for the lookup; it has to check the parentage too. Without a
    // parent nobody else deletes the control, so the test does.
    moved->setParent(nullptr);
    EXPECT_EQ(w->ctl(u"pbOperator"_qs, 13), nullptr) << "a control taken out of the window";
    delete moved;
}

// What the recorder of a register window keeps: whether the window's destructor has
// started and how many focus signals reached one of its handlers after that.
struct TeardownRecord {
    // Set by the destructor of the watched window and cleared before the next window is made;
    // signals that arrive while it is false are normal operation and are not counted.
    bool tearingDown = false;
    int late = 0;
    QObject recorder;  // outlives the window: its connections run after the window's
};

// A register window whose focus signals are watched: once its destructor started, a
// signal that still has a connection to the window ran one of its handlers (the window
// connected first); the recorder counts it and cuts it, so each is counted once.
// The watch of the application's signal goes with the window: a later window's
// teardown must not ask about this one's address, which one of its own controls, with a
// focus connection of its own, may by then hold.
class TornDownWindow : public fEstMastEx {
public:
    // The base class has built the controls and made its connections before this body runs. Qt
    // calls the receivers of a signal in the order of connection, so when the recorder is reached
    // the window's handler has already run.
    explicit TornDownWindow(TeardownRecord& r) : m_record(r) {
        QObject* self = this;
        const auto watch = [&r, self](auto* sender, auto signal) {
            // The recorder object is the context of the connection, not the window. With the
            // window as context, the connection would be dropped along with the window's own, and
            // a late signal would go unseen.
            return QObject::connect(sender, signal, &r.recorder, [&r, self, sender, signal] {
                // disconnect() returns true only if there was a connection from this signal to the
                // window, so its result is the test itself. It is reached solely during teardown;
                // before that the first condition stops the evaluation and the window keeps its
                // connections. The typed null selects the overload that cuts all slots of the
                // receiver.
                if (r.tearingDown && QObject::disconnect(sender, signal, self, static_cast<void**>(nullptr)))
                    ++r.late;
            });
        };
        const QMetaObject::Connection app = watch(static_cast<QApplication*>(qApp), &QApplication::focusChanged);
        // The application outlives the window, so this watch would otherwise remain after each
        // round. The watches on boxes and combos need no such care, since they end with their
        // senders.
        QObject::connect(this, &QObject::destroyed, &r.recorder, [app] { QObject::disconnect(app); });
        for (VbTextBox* box : findChildren<VbTextBox*>()) {
            watch(box, &VbTextBox::GotFocus);
            watch(box, &VbTextBox::LostFocus);
        }
        for (VbComboBox* combo : findChildren<VbComboBox*>()) {
            watch(combo, &VbComboBox::GotFocus);
            watch(combo, &VbComboBox::LostFocus);
        }
    }
    // The body of the derived destructor runs before the base class is taken apart, so the flag is
    // set ahead of any focus change that the destruction of the controls causes.
    ~TornDownWindow() override { m_record.tearingDown = true; }

private:
    TeardownRecord& m_record;
};

// The window goes closed by the user (with its deferred deletion) or deleted, while the
// program is active, or after another program took the activation (the field then waits
// for the focus to come back).
TEST_F(RegisterWindow, ClosingWithAFocusedFieldRunsNoHandlerOfTheGoneWindow) {
    // Repeats opening, focusing and destroying a hundred times and adds up the late signals in one
    // record. Any handler of the window that runs after its destructor started makes the final
    // count differ from 0.
    TeardownRecord record;
    for (int i = 0; i < 100; ++i) {
        record.tearingDown = false;
        QPointer<fEstMastEx> w = new TornDownWindow(record);
        ASSERT_GT(w->ShowSingle(101, false, nullptr), 0);
        w->show();
        QApplication::setActiveWindow(w);
        // The remainders combine independently: i % 3 picks the field, i % 4 >= 2 takes the
        // activation away, and even rounds close while odd ones delete. Twelve rounds cover all
        // combinations; round 7, for instance, deletes an inactive window with the focus in
        // txtTrain(0).
        const char16_t* field = i % 3 == 0 ? u"txtBukken" : i % 3 == 1 ? u"txtTrain(0)" : u"txtMemo";
        w->ctl<QWidget>(QString::fromUtf16(field))->setFocus();
        QApplication::processEvents();
        if (i % 4 >= 2) {
            QApplication::setActiveWindow(nullptr);
            QApplication::processEvents();
        }
        if (i % 2 == 0) {
            w->close();
            // Closing merely schedules the deletion. It is carried out here, within the same
            // round, so that its signals are counted before the flag is cleared for the next
            // window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // After a close the guarded pointer is null and this does nothing; in the odd rounds it is
        // the deletion under test.
        delete w.data();
    }
    EXPECT_EQ(record.late, 0);
}

} // namespace

namespace {

// Each field the office's settings hide takes its label with it: 物件ｺｰﾄﾞ without
// property codes, the bus, walk and distance words and units without bus routes.
TEST_F(RegisterWindow, TheCodeAndAccessLabelsGoWithTheirFields) {
    const QStringList code = {u"txtBukkenCode"_qs, u"labBukkenCode"_qs};
    // The headings exist once, with index 0, while the boxes and their units exist per access
    // line, so the names of the three lines are generated.
    QStringList access = {u"labBus(0)"_qs, u"labWalk(0)"_qs, u"labDistance(0)"_qs};
    for (int r = 0; r < 3; ++r)
        for (const char16_t* n : {u"txtBus", u"labBusUnit", u"txtWalk", u"labWalkUnit", u"txtDistance", u"labDistanceUnit"})
            access << QString::fromUtf16(n) + u'(' + QString::number(r) + u')';
    const struct {
        int codeMode, walkMode;
        bool codeShown, accessShown;
    } cases[] = {{1, 0, true, true}, {0, 1, false, false}};
    // The settings are set before each window is opened, and the window is deleted at the end of
    // the round, so that the second one is built under the second pair of settings.
    for (const auto& c : cases) {
        ConfigSetting.BCodeMode = c.codeMode;
        ConfigSetting.WalkMode = c.walkMode;
        auto* w = qobject_cast<fEstMastEx*>(IEstMast::ShowSingle(101, false, nullptr));
        ASSERT_NE(w, nullptr);
        for (const QString& name : code) {
            // The existence check comes first, so a misspelt or removed name ends the test with
            // its name instead of a null access in the line below.
            ASSERT_NE(w->ctl<QWidget>(name), nullptr) << name.toStdString();
            EXPECT_EQ(!w->ctl<QWidget>(name)->isHidden(), c.codeShown) << name.toStdString() << " " << c.codeMode;
        }
        for (const QString& name : access) {
            ASSERT_NE(w->ctl<QWidget>(name), nullptr) << name.toStdString();
            EXPECT_EQ(!w->ctl<QWidget>(name)->isHidden(), c.accessShown) << name.toStdString() << " " << c.walkMode;
        }
        // The texts are checked in the hidden case too: hiding a label must not empty it.
        EXPECT_EQ(w->ctl<QLabel>(u"labBus(0)"_qs)->text(), u"バス"_qs);
        EXPECT_EQ(w->ctl<QLabel>(u"labDistanceUnit(2)"_qs)->text(), u"ｍ"_qs);
        delete w;
    }
    // TearDown resets the code mode but not the walk mode, so this test puts it back itself.
    ConfigSetting.WalkMode = 0;
}

} // namespace

namespace {

// Gives a control's rectangle in the coordinates of one of its ancestors; mapTo requires that
// relation. QRect::right() is the last pixel inside, so the tests write right() + 1 for the edge
// itself and subtract 1 when they measure a gap.
QRect placed(QWidget* w, QWidget* in) { return QRect(w->mapTo(in, QPoint(0, 0)), w->size()); }

// The operation strip: close at its right edge; opened by another window the source
// data from the left edge, its text reaching to the video post, save and close buttons
// that stand 15 pixels apart at the right.
TEST_F(RegisterWindow, TheOperationStripPlacesCloseAtTheRightAndTheSourceDataAtTheLeft) {
    // a screen with room for the whole strip
    SysLib::SetAvailableScreenAreaOverride(QRect(0, 0, 1920, 1080));
    // The override is global. The guard removes it even when an assertion leaves the test early.
    const auto screenBack = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect()); });
    fEstMastEx* menuWindow = fEstMastEx::openFromMenu(0);
    menuWindow->resize(1200, 800);
    menuWindow->show();
    QApplication::processEvents();
    auto* strip = menuWindow->ctl<QWidget>(u"sPanel(0)"_qs);
    const QRect close = placed(menuWindow->ctl<QWidget>(u"pbOperator"_qs, 9), strip);
    // With a strip of 1200 pixels and a button of 89 the left edge is 1110; the button's last
    // pixel is then 1198 and pixel 1199 stays free.
    EXPECT_EQ(close.left(), strip->width() - close.width() - 1) << "close one pixel from the right edge";
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10})
        EXPECT_LT(placed(menuWindow->ctl<QWidget>(u"pbOperator"_qs, i), strip).right(), close.left()) << i;
    delete menuWindow;

    auto* w = new fEstMastEx;
    // The source data is handed over before ShowSingle, which lays out the strip for it while
    // opening.
    w->SourceDataTitle = u"顧客メモ"_qs;
    w->SourceDataText = u"【山田様】 駅近希望"_qs;
    w->SourceDataVisible = true;
    ASSERT_NE(w->ShowSingle(101, false, nullptr), -1);
    w->resize(1200, 800);
    QApplication::processEvents();
    strip = w->ctl<QWidget>(u"sPanel(0)"_qs);
    const QRect title = placed(w->ctl<QWidget>(u"pnSourceTitle"_qs), strip);
    const QRect text = placed(w->ctl<QWidget>(u"txtSourceText"_qs), strip);
    const QRect video = placed(w->ctl<QWidget>(u"pbOperator"_qs, 10), strip);
    const QRect save = placed(w->ctl<QWidget>(u"pbOperator"_qs, 4), strip);
    const QRect shut = placed(w->ctl<QWidget>(u"pbOperator"_qs, 9), strip);
    EXPECT_EQ(title.left(), 0) << "the source title at the left edge";
    EXPECT_LE(text.left() - title.right(), 12);
    // The gap counts the pixels between the two: a text ending at pixel 984 and a button starting
    // at 1000 leave 1000 - 984 - 1 = 15.
    EXPECT_EQ(video.left() - text.right() - 1, 15);
    EXPECT_EQ(save.left() - video.right() - 1, 15);
    EXPECT_EQ(shut.left() - save.right() - 1, 15);
    EXPECT_EQ(shut.left(), strip->width() - shut.width() - 1);
    EXPECT_GT(text.width(), 600) << "the text takes the room left";
    delete w;
}

// The fonts the detail pane is checked at: the tests' own and the Japanese gothic the
// program starts with where it is installed (at the same size).
QList<QFont> paneFonts() {
    // The application's own font is always in the list, so the tests run at least once. At most
    // one Japanese font joins it, the first of the two that is installed.
    QList<QFont> fonts{QApplication::font()};
    const QStringList families = QFontDatabase::families();
    for (const QString& name : {u"IPAexGothic"_qs, u"Noto Sans CJK JP"_qs})
        if (families.contains(name)) {
            QFont f(name);
            // pointSize() is -1 for a font whose size was set in pixels; 10 is used then, since a
            // font cannot be given a negative point size.
            f.setPointSize(QApplication::font().pointSize() > 0 ? QApplication::font().pointSize() : 10);
            fonts << f;
            break;
        }
    return fonts;
}

// A menu window at 1300 × 800 pixels in the given font (the font put back at the end).
struct WindowInFont {
    // The current font is saved before it is replaced, and the new one is set before the window is
    // built, so the layout is measured in it from the start.
    explicit WindowInFont(const QFont& font) : saved(QApplication::font()) {
        QApplication::setFont(font);
        w = fEstMastEx::openFromMenu(0);
        w->resize(1300, 800);
        w->show();
        QApplication::processEvents();
    }
    ~WindowInFont() {
        // The window goes before the font is restored, so it does not have to lay itself out again
        // for a font change. The struct owns the window; a test that uses it must not delete it.
        delete w;
        QApplication::setFont(saved);
    }
    // The kind picked in the open list of cobSyubetu with the keyboard; then the events
    // run unless told otherwise.
    void choose(int index, bool thenEvents = true) {
        // Goes through the open list and the Return key as a user does, so the handlers that react
        // to a choice run, rather than setting the index from code.
        auto* kind = w->ctl<VbComboBox>(u"cobSyubetu"_qs);
        kind->showPopup();
        QAbstractItemView* view = kind->view();
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view->viewport(), Qt::Key_Return);
        if (thenEvents)
            QApplication::processEvents();
        // A fatal assertion inside a helper leaves just the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(kind->listIndex(), index);
    }
    QFont saved;
    fEstMastEx* w = nullptr;
};

// The top row of the detail pane stands at its designed places in twips, whatever kind
// the selector switches to and at either font: the header at 120, 120, 5155 wide; the
// 種目 frame at 5290, 60, 2565 wide; the 特選 frame at 7890 (5290 for parking, where
// the 種目 frame is hidden) reaching the row's right edge, its four buttons at 8700 ...
// 10095 (6100 ... 7495), the first three pictures with their caption as tip.
TEST_F(RegisterWindow, TheSpecialsFrameAndItsButtonsStandAtTheKindsPlaces) {
    for (const QFont& font : paneFonts()) {
        SCOPED_TRACE(font.family().toStdString());
        WindowInFont in(font);
        fEstMastEx* w = in.w;
        auto* pane = w->ctl<QWidget>(u"Shape1"_qs);
        struct Case {
            int kind;
            int frame;
            int buttons[4];
        };
        // Parking comes twice, with another kind before its second turn. Positions that were
        // shifted relative to the last ones, and not set absolutely, would drift apart between the
        // two.
        for (const Case& c : {Case{2, 5290, {6100, 6460, 7135, 7495}}, Case{1, 7890, {8700, 9060, 9735, 10095}},
                              Case{2, 5290, {6100, 6460, 7135, 7495}}, Case{0, 7890, {8700, 9060, 9735, 10095}}}) {
            SCOPED_TRACE(c.kind);
            ASSERT_NO_FATAL_FAILURE(in.choose(c.kind));
            const QRect header = placed(w->ctl<QWidget>(u"frControls(0)"_qs), pane);
            EXPECT_EQ(header.topLeft(), QPoint(120 / 15, 120 / 15));
            EXPECT_EQ(header.width(), 5155 / 15);
            auto* kinds = w->ctl<QWidget>(u"frSyumoku"_qs);
            EXPECT_EQ(kinds->isVisible(), c.kind != 2);
            // The frame's place is compared even while it is hidden for parking. Its own height is
            // used on the expected side, so just position and width are being checked.
            EXPECT_EQ(placed(kinds, pane), QRect(5290 / 15, 60 / 15, 2565 / 15, kinds->height()));
            const QRect frame = placed(w->ctl<QWidget>(u"frTokusen"_qs), pane);
            EXPECT_EQ(frame.topLeft(), QPoint(c.frame / 15, 60 / 15));
            EXPECT_EQ(frame.right(), placed(w->ctl<QWidget>(u"frTokusyoku"_qs), pane).right()) << "to the pane's right";
            for (int i = 0; i < 4; ++i) {
                auto* b = w->ctl<QPushButton>(u"pbTokusen"_qs, i);
                ASSERT_TRUE(b->isVisible()) << i;
                // Twips are cut to whole pixels: 6100 / 15 gives 406 and 8700 / 15 gives 580.
                EXPECT_EQ(placed(b, pane).left(), c.buttons[i] / 15) << i;
            }
            const QRect grid = placed(w->ctl<QWidget>(u"fgTokusen"_qs), pane);
            EXPECT_GT(grid.top(), placed(w->ctl<QWidget>(u"pbTokusen"_qs, 3), pane).bottom()) << "the buttons above the grid";
        }
        const char16_t* tips[] = {u"列数変更", u"拡張表示"};
        for (int i = 0; i < 3; ++i) {
            auto* b = w->ctl<QPushButton>(u"pbTokusen"_qs, i);
            EXPECT_FALSE(b->icon().isNull()) << i;
            EXPECT_FALSE(b->property("PictureKey").toString().isEmpty()) << i;
            EXPECT_EQ(b->size(), QSize(20, 20)) << i;
            if (i < 2)
                EXPECT_EQ(b->toolTip(), QString::fromUtf16(tips[i])) << i;
        }
        EXPECT_EQ(w->ctl<QPushButton>(u"pbTokusen"_qs, 3)->text(), u"元に戻す"_qs);
    }
}

// The 特選 and 特色 frames end 28 px before the main pane's right edge, at any window
// width wider than the pane's contents need (narrower, the contents scroll and the frames
// keep their widths).
TEST_F(RegisterWindow, TheSpecialsAndFeaturesFramesEndBeforeTheMainPanesEdge) {
    WindowInFont in(QApplication::font());
    fEstMastEx* w = in.w;
    auto* port = w->ctl<QScrollArea>(u"VSViewPort1"_qs);
    ASSERT_NE(port, nullptr);
    for (int width : {1700, 1900}) {
        SCOPED_TRACE(width);
        w->resize(width, 800);
        // The events are run twice, so that layout work posted during the first run is also done
        // before anything is measured.
        QApplication::processEvents();
        QApplication::processEvents();
        for (const QString& name : {u"frTokusen"_qs, u"frTokusyoku"_qs}) {
            // in the pane's scrolled contents, which start at its left edge
            const QRect frame = placed(w->ctl<QWidget>(name), w->ctl<QWidget>(u"Shape1"_qs));
            // Worked through: a pane 1600 pixels wide has its frames end at 1572, which is why
            // right() + 1 is compared with width - 28.
            EXPECT_EQ(frame.right() + 1, port->width() - 28) << name.toStdString();
        }
    }
}

// The check lists, the comment boxes and the buttons after them end 10 pixels before their
// frame's right edge; the list bar's size frame stands 6 pixels down at the bar's right.
TEST_F(RegisterWindow, TheFramesKeepTheirDesignedGaps) {
    WindowInFont in(QApplication::font());
    fEstMastEx* w = in.w;
    const struct {
        const char16_t* frame;
        const char16_t* control;
    } ends[] = {{u"frTokusen", u"fgTokusen"},       {u"frTokusyoku", u"fgTokusyoku"},
                {u"frTokusyoku", u"txtTokusyoku"},  {u"frTokusyoku", u"pbTagCall(0)"},
                {u"frTokusyoku", u"pbTagCall(1)"},  {u"frTokusyoku", u"txtMemo"}};
    for (const auto& e : ends) {
        QWidget* frame = w->ctl<QWidget>(QString::fromUtf16(e.frame));
        const QRect at = placed(w->ctl<QWidget>(QString::fromUtf16(e.control)), frame);
        EXPECT_EQ(at.right() + 1, frame->width() - 10) << QString::fromUtf16(e.control).toStdString();
    }
    // the publish buttons' frame over the lower middle of the image strip
    QWidget* pane = w->ctl<QWidget>(u"Shape1"_qs);
    const QRect strip = placed(w->ctl<QWidget>(u"frControls(2)"_qs), pane);
    const QRect publish = placed(w->ctl<QWidget>(u"frControls(8)"_qs), pane);
    // In pixels the band starts 7440 / 15 = 496 to the right of the strip's left edge and 270 / 15
    // = 18 above its lower edge. With a height of 375 / 15 = 25 it reaches 7 pixels below the
    // strip.
    EXPECT_EQ(publish.topLeft(), QPoint(strip.left() + (7560 - 120) / TwipsPerPixel, strip.bottom() + 1 - (7350 - 7080) / TwipsPerPixel));
    EXPECT_EQ(publish.height(), 375 / TwipsPerPixel);
    EXPECT_GE(publish.width(), 5970 / TwipsPerPixel) << "wider only where its captions need it";
    QWidget* bar = w->ctl<QWidget>(u"frListBar"_qs);
    const QRect sizes = placed(w->ctl<QWidget>(u"frButton(1)"_qs), bar);
    EXPECT_EQ(sizes.top(), 6);
    EXPECT_EQ(sizes.right() + 1, bar->width());
}

// The publish buttons' frame over the image strip's lower edge covers none of the slots'
// buttons, at the opening size and at the least size, empty and on each kind; its
// captions show whole.
TEST_F(RegisterWindow, ThePublishBandCoversNoSlotButtonAndShowsItsCaptionsWhole) {
    for (const QFont& font : paneFonts()) {
        for (const QSize size : {QSize(1592, 968), QSize(1000, 700)}) {
            SCOPED_TRACE(font.family().toStdString() + " " + std::to_string(size.width()));
            WindowInFont in(font);
            fEstMastEx* w = in.w;
            // -1 leaves the window as it was opened, without a choice in the kind list; the two
            // kinds follow in the same window. The size is set after the choice, so the band is
            // measured after both changes.
            for (int kind : {-1, 1, 0}) {
                SCOPED_TRACE(kind);
                if (kind >= 0)
                    ASSERT_NO_FATAL_FAILURE(in.choose(kind));
                w->resize(size);
                QApplication::processEvents();
                QWidget* pane = w->ctl<QWidget>(u"Shape1"_qs);
                QWidget* band = w->ctl<QWidget>(u"frControls(8)"_qs);
                ASSERT_TRUE(band->isVisible());
                const QRect at = placed(band, pane);
                int buttons = 0;
                for (QAbstractButton* b : w->ctl<QWidget>(u"frControls(2)"_qs)->findChildren<QAbstractButton*>()) {
                    // Hidden buttons keep a rectangle that may lie under the band without
                    // disturbing anyone, so they are left out.
                    if (!b->isVisible())
                        continue;
                    ++buttons;
                    EXPECT_FALSE(placed(b, pane).intersects(at)) << b->objectName().toStdString();
                }
                // Eleven slots with two ribbons each make 22. The lower bound keeps the loop from
                // passing merely because it found no visible buttons.
                EXPECT_GE(buttons, 22) << "the slots' 公開 and 一般 buttons";
                for (QWidget* c : band->findChildren<QWidget*>()) {
                    if (auto* label = qobject_cast<QLabel*>(c))
                        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                            << label->text().toStdString();
                    else if (auto* b = qobject_cast<QPushButton*>(c))
                        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
                }
            }
        }
    }
}

// The panes are fitted again as the kind switch ends, not when events next run: the
// groups the kind shows already stand where they show.
TEST_F(RegisterWindow, AKindSwitchLeavesThePanesFittedForTheNewGroups) {
    WindowInFont in(QApplication::font());
    fEstMastEx* w = in.w;
    auto* pane = w->ctl<QWidget>(u"Shape1"_qs);
    const QStringList names = {u"frControls(9)"_qs, u"txtParking(0)"_qs, u"cmbZeikin"_qs, u"txtTuboChinryo"_qs,
                               u"frTokusen"_qs, u"fgTokusen"_qs, u"frTokusyoku"_qs};
    for (int kind : {2, 1, 0}) {
        SCOPED_TRACE(kind);
        // The events are withheld, so the first set of positions is what the switch itself left
        // behind. The second set is taken after the events; any difference would be seen by the
        // user as a jump.
        ASSERT_NO_FATAL_FAILURE(in.choose(kind, false));
        QStringList atOnce, settled;
        for (const QString& n : names)
            atOnce << n + u' ' + QString::number(placed(w->ctl<QWidget>(n), pane).x()) + u',' +
                          QString::number(placed(w->ctl<QWidget>(n), pane).y()) + u' ' +
                          QString::number(w->ctl<QWidget>(n)->width());
        // The splitter's sizes are taken at the same moment as the positions, since a pane fitted
        // late would move the groups in it.
        const QList<int> sizes = w->findChild<QSplitter*>(u"SSSplitter1"_qs)->sizes();
        QApplication::processEvents();
        for (const QString& n : names)
            settled << n + u' ' + QString::number(placed(w->ctl<QWidget>(n), pane).x()) + u',' +
                           QString::number(placed(w->ctl<QWidget>(n), pane).y()) + u' ' +
                           QString::number(w->ctl<QWidget>(n)->width());
        EXPECT_EQ(atOnce, settled);
        EXPECT_EQ(sizes, w->findChild<QSplitter*>(u"SSSplitter1"_qs)->sizes());
    }
}

// The header and 種目 frames keep their designed widths without cutting a control: each
// shown control lies inside its frame at no less than the size it needs (a caption
// whole, a list as wide as its items), at either font.
TEST_F(RegisterWindow, TheHeaderAndKindsFramesHoldTheirControlsWhole) {
    // The least size at which a control still shows its content: for a button the caption plus the
    // style's margin on both sides, for a label its size hint, and for the rest the minimum hint.
    // A button's own size hint may be larger than its caption needs, so it is not used.
    const auto needed = [](QWidget* c) {
        if (auto* b = qobject_cast<QPushButton*>(c))
            return QSize(b->fontMetrics().horizontalAdvance(b->text())
                             + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b),
                         b->fontMetrics().height());
        if (qobject_cast<QLabel*>(c) != nullptr)
            return c->sizeHint();
        return c->minimumSizeHint();
    };
    for (const QFont& font : paneFonts()) {
        SCOPED_TRACE(font.family().toStdString());
        WindowInFont in(font);
        fEstMastEx* w = in.w;
        // Kind 2 is left out, because the 種目 frame is hidden there and its controls could not pass
        // the visibility check.
        for (int kind : {1, 0}) {
            SCOPED_TRACE(kind);
            ASSERT_NO_FATAL_FAILURE(in.choose(kind));
            const QStringList names = {u"lab物件(0)"_qs, u"txtBukkenNo"_qs, u"labBukkenCode"_qs, u"txtBukkenCode"_qs,
                                       u"frControls(5)"_qs, u"pbKindChg"_qs, u"cobSyubetu"_qs, u"frControls(6)"_qs,
                                       u"pbCustom(0)"_qs, u"cobRank"_qs, u"fgSyumoku"_qs};
            QList<QWidget*> controls;
            for (const QString& n : names)
                controls << w->ctl<QWidget>(n);
            // This caption has no object name and is reached through its neighbour, as the control
            // just before the grid.
            controls << FormTokens::beside(w->ctl<QWidget>(u"fgSyumoku"_qs), -1); // "種目"
            for (QWidget* c : controls) {
                ASSERT_NE(c, nullptr);
                SCOPED_TRACE(c->objectName().isEmpty() ? qobject_cast<QLabel*>(c)->text().toStdString()
                                                       : c->objectName().toStdString());
                ASSERT_TRUE(c->isVisible());
                QWidget* frame = c->parentWidget();
                // geometry() is given in the parent's coordinates, the same as the parent's
                // contentsRect(), so the two can be compared without mapping.
                EXPECT_TRUE(frame->contentsRect().contains(c->geometry()))
                    << "inside " << frame->objectName().toStdString();
                EXPECT_GE(c->width(), needed(c).width());
                EXPECT_GE(c->height(), needed(c).height());
            }
        }
    }
}

// The groups the settings show: the property code by BCodeMode; the bus, walk and
// distance fields with their labels, "２" and "３" before the second and third lines
// among them, by WalkMode; the evaluation panel and its button by EvaluationFunction.
TEST_F(RegisterWindow, TheSettingsShowTheirGroups) {
    // The whole settings record is kept, because this test also changes the evaluation switch,
    // which the fixture does not reset.
    const ConfigSettingType saved = ConfigSetting;
    struct Case {
        const char* what;
        int codeMode, walkMode, evaluation;
        bool code, access, points;
    };
    // Walk mode 1 is the one value that hides the access fields; 0 and 2 both show them. The rows
    // change the three settings separately, so a group tied to the wrong setting fails in at least
    // one of them.
    for (const Case& c : {Case{"all on", 1, 0, 1, true, true, true}, Case{"no code", 0, 0, 1, false, true, true},
                          Case{"no bus routes", 1, 1, 1, true, false, true}, Case{"walk mode 2", 1, 2, 0, true, true, false},
                          Case{"all off", 0, 1, 0, false, false, false}}) {
        SCOPED_TRACE(c.what);
        ConfigSetting.BCodeMode = c.codeMode;
        ConfigSetting.WalkMode = c.walkMode;
        ConfigSetting.EvaluationFunction = c.evaluation;
        fEstMastEx* w = fEstMastEx::openFromMenu(0);
        // A control that does not exist counts as not shown, which keeps the lookup of optional
        // controls from reaching a null pointer.
        const auto shown = [w](QWidget* c) { return c != nullptr && !c->isHidden(); };
        for (const char16_t* n : {u"labBukkenCode", u"txtBukkenCode"})
            EXPECT_EQ(shown(w->ctl<QWidget>(QString::fromUtf16(n))), c.code) << QString::fromUtf16(n).toStdString();
        for (int r = 0; r < 3; ++r)
            for (const char16_t* n : {u"txtBus", u"labBusUnit", u"txtWalk", u"labWalkUnit", u"txtDistance", u"labDistanceUnit"})
                EXPECT_EQ(shown(w->ctl<QWidget>(QString::fromUtf16(n), r)), c.access) << QString::fromUtf16(n).toStdString() << r;
        for (const char16_t* n : {u"labBus(0)", u"labWalk(0)", u"labDistance(0)"})
            EXPECT_EQ(shown(w->ctl<QWidget>(QString::fromUtf16(n))), c.access) << QString::fromUtf16(n).toStdString();
        // The first line has no number of its own, so the loop starts at 1. The numbers disappear
        // with the bus fields while the train boxes of these lines stay.
        for (int r = 1; r < 3; ++r) {
            auto* label = qobject_cast<QLabel*>(FormTokens::beside(w->ctl<QWidget>(u"txtTrain"_qs, r), -1));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), r == 1 ? u"２"_qs : u"３"_qs);
            EXPECT_EQ(shown(label), c.access) << r;
            EXPECT_TRUE(shown(w->ctl<QWidget>(u"txtTrain"_qs, r))) << "the lines stay";
        }
        for (const char16_t* n : {u"pnEvaluation", u"pbEvaluation"})
            EXPECT_EQ(shown(w->ctl<QWidget>(QString::fromUtf16(n))), c.points) << QString::fromUtf16(n).toStdString();
        delete w;
    }
    ConfigSetting = saved;
}

// The image strip: each picture over its two ribbons; the floor-plan slide buttons
// between pictures 2 and 3, the photo slide buttons between pictures 8 and 9, the plan
// buttons under pictures 1 and 2.
TEST_F(RegisterWindow, TheImageStripPlacesTheSlideAndPlanButtonsByTheirPictures) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->resize(1300, 800);
    w->show();
    QApplication::processEvents();
    auto* strip = w->ctl<QWidget>(u"frControls(2)"_qs);
    // Positions are taken relative to the strip, so pictures, ribbons and buttons can be compared
    // even if they have different parents within it.
    const auto at = [&](const char16_t* name, int i) { return placed(w->ctl<QWidget>(QString::fromUtf16(name), i), strip); };
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const QRect picture = at(u"picGazou", i), hp = at(u"spHP", i), kaiin = at(u"spKaiin", i);
        EXPECT_GT(hp.top(), picture.bottom());
        EXPECT_GT(kaiin.top(), hp.bottom());
        // This pair of comparisons means that the two overlap horizontally, without asking for
        // equal edges or widths.
        EXPECT_LE(hp.left(), picture.right());
        EXPECT_GE(hp.right(), picture.left());
    }
    struct Between {
        const char16_t* name;
        // Index of the picture to the left of the buttons; the one to the right is the next index.
        int after;
    };
    for (const Between& b : {Between{u"pbMadoriSlide", 2}, Between{u"pbPicSlide", 8}}) {
        for (int i = 0; i <= 1; ++i) {
            SCOPED_TRACE(QString::fromUtf16(b.name).toStdString() + std::to_string(i));
            const QRect button = at(b.name, i);
            EXPECT_GT(button.left(), at(u"picGazou", b.after).right());
            EXPECT_LT(button.right(), at(u"picGazou", b.after + 1).left());
            // The button starts above the lower end of the ribbons, so it stands beside the
            // pictures and not in a row below them.
            EXPECT_LT(button.top(), at(u"spKaiin", b.after).bottom());
        }
        EXPECT_GT(at(b.name, 1).top(), at(b.name, 0).bottom()) << "前へ under 次へ";
    }
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const QRect plan = at(u"pbPlan", i), picture = at(u"picGazou", i);
        EXPECT_GT(plan.top(), at(u"spKaiin", i).bottom());
        EXPECT_LE(plan.left(), picture.right());
        EXPECT_GE(plan.right(), picture.left());
    }
}

// The edit state is set with the window disabled; the focused field keeps the focus
// and hears nothing of it. A field the state disables hands the focus on.
TEST_F(RegisterWindow, SettingTheEditStateDisablesTheWindowAndLeavesTheFocusWhereItWas) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    auto* field = w->ctl<QWidget>(u"txtBukken"_qs);
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(w->focusWidget(), field);

    // Watches two objects at once: it counts focus changes at the field and records the window's
    // enabled state at each change. It returns false so that the events still reach their
    // receivers and the window behaves as it does without the filter.
    struct Spy : QObject {
        QWidget* field = nullptr;
        QWidget* window = nullptr;
        int focusEvents = 0;
        QList<bool> windowEnabled;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o == field && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
                ++focusEvents;
            if (o == window && e->type() == QEvent::EnabledChange)
                windowEnabled << window->isEnabled();
            return false;
        }
    } spy;
    spy.field = field;
    spy.window = w;
    // The filter is installed after the field has received the focus, so that first event is not
    // counted.
    field->installEventFilter(&spy);
    w->installEventFilter(&spy);

    w->SetEditState(0);
    // Exactly one disable followed by one enable. A longer list would mean that the window was
    // switched several times during one run, and an empty one that it was not disabled at all.
    EXPECT_EQ(spy.windowEnabled, (QList<bool>{false, true}));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->focusWidget(), field);
    EXPECT_EQ(spy.focusEvents, 0);
    EXPECT_TRUE(field->isEnabled());

    w->SetEditState(1);
    // a control that cannot take the focus back hands it on once the run is over
    QApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(field->isEnabled());
    ASSERT_NE(w->focusWidget(), nullptr);
    // State 1 disables the focused field, so the focus must pass to another control that is
    // enabled; otherwise the keyboard would have no target in the window.
    EXPECT_NE(w->focusWidget(), field);
    EXPECT_TRUE(w->focusWidget()->isEnabled());
    field->removeEventFilter(&spy);
    w->removeEventFilter(&spy);
}

} // namespace

namespace {

// The same window is asked three times while keys are added, so the answer has to come from the
// registry at the time of the call and not from a value read when the window opened.
TEST_F(RegisterWindow, PhotoWarpCountsAsInstalledWhenTheRegistryListsItsAssembly) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    EXPECT_FALSE(w->IsPhotoWarpInstalled());
    RegistryStore::createKey(RegistryStore::HKEY_LOCAL_MACHINE, u"Software\\classes\\installer\\assemblies\\Other.Tool"_qs);
    EXPECT_FALSE(w->IsPhotoWarpInstalled());
    // The name is surrounded by other text on both sides and still counts, so a part of the key's
    // name is matched and not the whole of it.
    RegistryStore::createKey(RegistryStore::HKEY_LOCAL_MACHINE,
                             u"Software\\classes\\installer\\assemblies\\Maker.PhotoWarp.Viewer,version=2"_qs);
    EXPECT_TRUE(w->IsPhotoWarpInstalled());
}

} // namespace

// A list-editor button that is hidden leaves its own caption in its place: the staff
// list's for a user who is no administrator, the free items' (the office's names, never
// their design captions) in the read-only view.
TEST_F(RegisterWindow, AHiddenListButtonLeavesItsCaptionInItsPlace) {
    // The names are global settings that the fixture does not reset, so they are kept here and
    // restored at the end of the test.
    const QStringList kept = {ConfigSetting.BukkenFree1Name, ConfigSetting.BukkenFree2Name, ConfigSetting.BukkenFree3Name};
    ConfigSetting.BukkenFree1Name = u"鍵所在"_qs;
    ConfigSetting.BukkenFree2Name = u"駐輪場"_qs;
    ConfigSetting.BukkenFree3Name = u"ペット"_qs;
    // Counts the labels with this text that are not hidden themselves. An exact count of 1 also
    // rules out that a substitute label was added next to one that already showed the caption.
    auto shownLabels = [](QWidget* w, const QString& text) {
        int n = 0;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == text && !l->isHidden())
                ++n;
        return n;
    };
    store.level = 3;
    fEstMastEx* edit = fEstMastEx::openFromMenu(0);
    ASSERT_TRUE(edit->ctl<QWidget>(u"pbCustom(10)"_qs)->isHidden());
    EXPECT_EQ(shownLabels(edit, u"担当者"_qs), 1);
    edit->close();
    QApplication::processEvents();
    // The level is raised back before the read-only window opens, so that the captions found there
    // follow from the read-only call and not from the user's level.
    store.level = 1;

    Owner owner;
    auto* view = new fEstMastEx;
    ASSERT_GT(view->ShowSingle(102, true, &owner), 0);
    const struct {
        QString text;
        int shown;
    } cases[] = {{u"鍵所在"_qs, 1}, {u"駐輪場"_qs, 1}, {u"ペット"_qs, 1},
                 {u"フリー1"_qs, 0}, {u"フリー2"_qs, 0}, {u"フリー3"_qs, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(shownLabels(view, c.text), c.shown) << c.text.toStdString();
    view->close();
    QApplication::processEvents();
    ConfigSetting.BukkenFree1Name = kept[0];
    ConfigSetting.BukkenFree2Name = kept[1];
    ConfigSetting.BukkenFree3Name = kept[2];
}

// The buttons without a caption show a picture; the menu pane's buttons and source-data
// panel have their design sizes.
TEST_F(RegisterWindow, PictureButtonsAndTheMenuPaneSizes) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    // Text and icon are checked together: an empty caption alone would also fit a button whose
    // picture failed to load, and that button would be blank.
    for (const QString& name : {u"pbQuick"_qs, u"pbOperator(13)"_qs, u"pbFeature(1)"_qs, u"pbPlan(1)"_qs,
                                u"pbPlan(2)"_qs, u"pbWebCopy"_qs, u"pbWebPaste"_qs}) {
        auto* b = w->ctl<QPushButton>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_TRUE(b->text().isEmpty()) << name.toStdString();
        EXPECT_FALSE(b->icon().isNull()) << name.toStdString();
    }
    QApplication::processEvents();
    const struct {
        QString name;
        // At 15 twips to the pixel 555 makes 37, 540 makes 36, 1335 makes 89 and 1215 makes 81.
        // The widths given as 0 are skipped in the comparison below.
        int width, height;  // twips; 0: the width is not the design's
    } sizes[] = {{u"pbOperator(0)"_qs, 0, 555}, {u"pbOperator(8)"_qs, 0, 555}, {u"pbOperator(10)"_qs, 0, 555},
                 {u"pbOperator(9)"_qs, 1335, 555}, {u"pnSourceTitle"_qs, 1215, 540},
                 {u"txtSourceText"_qs, 1215, 540}};
    for (const auto& c : sizes) {
        QWidget* control = w->ctl<QWidget>(c.name);
        ASSERT_NE(control, nullptr) << c.name.toStdString();
        EXPECT_EQ(control->height(), c.height / TwipsPerPixel) << c.name.toStdString();
        if (c.width != 0)
            EXPECT_EQ(control->width(), c.width / TwipsPerPixel) << c.name.toStdString();
    }
    w->close();
    QApplication::processEvents();
}
