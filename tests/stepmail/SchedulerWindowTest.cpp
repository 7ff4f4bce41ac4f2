// The scheduler window opened through the window registry as the main menu opens it:
// view settings and placement, the target-customer query and the kind filter, the
// customer search hand-off, the rebuild for a month, and the child windows.

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "StepmailFixture.h"
#include "support/RefusedSettings.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dTextFind.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/vb/VbError.h"
#include "stepmail/cCalendarNavigator.h"
#include "stepmail/documents/fStpDocument.h"
#include "stepmail/fStpPreSendRequest.h"
#include "stepmail/fStpScheduler.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "platform/controls/VbTextBox.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "stepmail/scenarios/fStpScenario.h"
#include "ui/Twips.h"
#include "support/SplitterDrag.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFColumnChooser.h"

namespace {

// The condition that ties the query to the registrations of data set 0. The tests expect it behind
// the kind condition in each rewritten query, and again in AddSQL when the customer search is
// opened, so its text must match character for character, brackets included.
const QString kRestriction0 =
    QStringLiteral("(顧客番号 IN (SELECT 顧客番号 FROM 配信顧客リスト WHERE 分割番号=0))");

// The customer search as the scheduler sees it: it records its start values, and
// finish() does what the dialog does when it closes after a search.
class StubSearch : public QDialog, public ICustSrchDialog {
public:
    // The start values are copied into request, so a test can still read them after the opening
    // call has returned.
    explicit StubSearch(const fCustSrchRequest& r) : request(r) {
        setObjectName(QStringLiteral("fCustSrch"));
    }
    QList<int> CustSyuType() const override { return kinds; }
    bool IsLoaded() const override { return loaded; }
    // Order matters here. The query and the kinds are set before CustSrchReturn, because the owner
    // is handed this dialog and can ask it for CustSyuType() during the call. IsLoaded() stays
    // true until the owner has returned.
    void finish(const QString& sql, const QList<int>& ticked) {
        CustListQuery.Sql = sql;
        kinds = ticked;
        // An owner that does not implement ICustSrchOwner makes the cast null, and the dialog then
        // just closes.
        if (auto* owner = dynamic_cast<ICustSrchOwner*>(request.Owner))
            owner->CustSrchReturn(this);
        loaded = false;
        close();
    }
    fCustSrchRequest request;
    QList<int> kinds;
    bool loaded = true;
};

} // namespace

// Shared ground for the window tests: one scenario with two steps, a known customer query, a
// cleared placement entry and a message handler that records prompts. A test adds its customers
// and settings first and then calls open(), because the window reads them while it opens.
class SchedulerWindow : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        // Each message box is answered with Yes and its prompt is kept in boxes, so no test waits
        // for a user. An empty list then proves that nothing was reported.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return int(MsgBox::vbYes);
        });
        fStpScheduler::registerWindow();
        fStpDocument::registerWindow();
        // The placement table and CustListQuery are global and outlive a test. They are set here
        // and cleared again in TearDown, so that one test's window size or query does not reach
        // the next.
        WindowStateTable[fStpScheduler::kWindowEntry] = {};
        CustListQuery = {QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0"), QStringLiteral("ASC"),
                         QStringLiteral("氏名フリガナ,顧客番号")};
        scenario = addScenario(QStringLiteral("春の案内"), true, false, 0, false, 0, 1);
        // The first value of each step is its interval and the last its hour: step 1 comes after 0
        // and step 2 after 3, both at 9:00. The scenario display test reads these same numbers
        // back.
        addSteps(scenario, {{0, 0, 9}, {3, 0, 9}});
    }
    // Windows go first, then the factories, then the globals. Closing the scheduler writes the
    // query and placement globals, so resetting them earlier would let its closing values leak
    // into the next test.
    void TearDown() override {
        if (window) {
            // Delete-on-close is turned off so that close() leaves the object alive and the delete
            // below is the one that ends it. A test that already closed the window left the
            // QPointer null and skips this block.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->close();
            delete window;
        }
        if (fStpDocument* d = fStpDocument::existing())
            delete d;
        if (dTextFind::instance().isLoadedWindow())
            dTextFind::instance().close();
        // Windows that close with delete-on-close are only queued for deletion. Without a running
        // event loop that queue has to be flushed by hand, here while the fixture and its owner
        // widget still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Stub factories are registered under the same names as the real windows, so a name left
        // registered would hand the next test a stub of this one.
        for (const char* name : {"fStpScheduler", "fStpDocument", "fCustSrch", "fCustDisp", "fStpScenario",
                                 "fStpScenSet", "fStpPreSend"})
            WindowRegistry::unregisterFactory(QString::fromLatin1(name));
        MsgBox::setHandler({});
        CustListQuery = {};
        WindowStateTable[fStpScheduler::kWindowEntry] = {};
        StepmailFixture::TearDown();
    }

    // Opens the scheduler through the registry, with the same widget as menu and as owner. The
    // result is null if the registry gave no scheduler, which is why callers assert on it before
    // using window.
    fStpScheduler* open() {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &owner},
                                         fStpSchedulerRequest{.Manager = nullptr, .OwnerHandle = &owner}, w));
        window = qobject_cast<fStpScheduler*>(w);
        QApplication::processEvents();
        return window;
    }
    // Closes by the button's own handler and then flushes the queued deletion, so window is null
    // afterwards. Anything a test needs from the window must be read before this call.
    void closeWindow() {
        window->pbClose_Click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FlexGrid& grid() { return *window->ScheduleGrid(); }
    QString ini(const QString& file, const QString& section, const QString& key) {
        cPrivateProfile p;
        p.setFileName(SettingsPaths::userFile(file));
        p.setSectionName(section);
        p.setKeyName(key);
        p.setDefault(QStringLiteral("<none>"));
        return p.GetString();
    }
    // Writes one view setting of the scheduler. It has to run before open(), since the settings
    // are applied while the window opens.
    void setIni(const QString& key, const QString& value) {
        cPrivateProfile p;
        p.setFileName(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
        p.setSectionName(QStringLiteral("Stepmail_Scheduler"));
        p.setKeyName(key);
        p.SetString(value);
    }
    QString searchItemsFile() { return AppEnv::nativePath(fStpScheduler::CustSrchItemsFile()); }
    // The store suffix is joined to the table name, so "2" writes to 顧客マスタ2 and the default to the
    // base table. Code and name derive from the number: customer 5 becomes C5 and 客5.
    void addCustomer(int no, int kind, const QString& store = {}) {
        exec(QStringLiteral("INSERT INTO 顧客マスタ") + store +
                 QStringLiteral(" (顧客番号,顧客コード,氏名,顧客種別,Email,Email送信) VALUES "
                                "(?,?,?,?,'a@example.jp',True)"),
             {no, QStringLiteral("C%1").arg(no), QStringLiteral("客%1").arg(no), kind});
    }
    // A registration with a planned send on each of the given days.
    int listed(int cust, const QList<QString>& sends) {
        // Sends are numbered from 1 in the order given. The returned registration id is what the
        // grid shows in 顧客リストID, so tests compare it with listedIds().
        const int id = addRegistration(cust, scenario, 1);
        int serial = 0;
        for (const QString& when : sends)
            addPlanned(id, ++serial, when);
        return id;
    }
    // Collects the registration ids from row 1 on, as row 0 holds the headings. The sort is by
    // text, so an expected list of several ids must be sorted as text too.
    QStringList listedIds() {
        QStringList ids;
        for (int r = 1; r < grid().Rows(); ++r)
            ids << grid().TextMatrix(r, grid().ColIndex(QStringLiteral("顧客リストID")));
        ids.sort();
        return ids;
    }
    // Sets the four buttons one after another, so the window passes through intermediate filters
    // before it reaches the wanted one. Buttons 0 to 3 stand for kinds 0, 3, 1 and 2, not for
    // kinds in number order.
    void setKinds(const QList<bool>& down) {
        for (int i = 0; i < 4; ++i)
            window->CustKindToggle(i)->setChecked(down[i]);
    }
    // Registers a plain window under a real window's name and notes the start values and the
    // window of each opening. The lists are held by pointer, so they must outlive every opening
    // under that name. The stub never calls its owner back; a test does that itself.
    template <class StartValues>
    void stubWindow(const QString& name, QList<StartValues>* requests, QList<QPointer<QWidget>>* windows) {
        WindowRegistry::registerFactory<StartValues>(
            [=, this](const FeatureRequest&, const StartValues& r) -> QWidget* {
                auto* w = new QWidget(&owner, Qt::Window); // gone with the test at the latest
                w->setObjectName(name);
                w->setAttribute(Qt::WA_DeleteOnClose);
                w->show();
                requests->append(r);
                windows->append(w);
                return w;
            });
    }

    // Plays the main menu and is the parent of the stub windows.
    QWidget owner;
    // A QPointer, because the scheduler deletes itself on closing. TearDown and the closing test
    // both rely on it turning null by then.
    QPointer<fStpScheduler> window;
    QStringList boxes;
    int scenario = 0;
};

// ---- opening, settings, placement, closing

TEST_F(SchedulerWindow, OpensWithDefaultsBuildsOnceAndClosingWritesSettingsAndPlacement) {
    // Left, top, width, height and state, with sizes in twips at 15 to the pixel. The top of 1500
    // gives y = 100, the left of -300 is raised to 0, and 12000 x 9000 would be 800 x 600, which
    // is below the least size and grows to 1000 x 700.
    WindowStateTable[fStpScheduler::kWindowEntry] = {-300, 1500, 12000, 9000, 1};
    owner.show();
    ASSERT_NE(open(), nullptr);
    owner.hide(); // as the main menu does once the window is open
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("配信スケジュール - ステップメール")));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(window->CustKindToggle(i)->isChecked()) << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(window->StatusToggle(i)->isChecked()) << i;
    EXPECT_TRUE(window->GroupOption(0)->isChecked());
    EXPECT_TRUE(window->SortOption(0)->isChecked());
    EXPECT_FALSE(window->DetailToggle()->isChecked());
    // Setting up the toggles at opening must not rebuild the list for each button; one build
    // covers them all.
    EXPECT_EQ(window->ScheduleListRefreshes(), 1);
    EXPECT_EQ(fStpScheduler::ToggleColor(window->CustKindToggle(0)), fStpScheduler::kPressedColor);
    EXPECT_EQ(fStpScheduler::ToggleColor(window->DetailToggle()), 0xFFFFFFu);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    // Placement: at least the smallest size, never left of the screen, never minimised.
    EXPECT_EQ(window->frameGeometry().size(), QSize(1000, 700));  // the outer window
    EXPECT_EQ(window->pos().x(), 0);
    EXPECT_EQ(window->pos().y(), 100);
    EXPECT_FALSE(window->isMinimized());
    // The fixed grids: keys, hidden columns and the Boolean state column.
    FlexGrid* steps = window->StepGrid();
    EXPECT_EQ(steps->Cols(), 10);
    EXPECT_EQ(steps->ColFormat(steps->ColIndex(QStringLiteral("状態"))), QStringLiteral("配済;未配"));
    EXPECT_TRUE(steps->ColHidden(steps->ColIndex(QStringLiteral("送信日時"))));
    EXPECT_EQ(window->TodayGrid()->Cols(), 11);
    EXPECT_EQ(window->InfoTable()->ColKey(0), QStringLiteral("氏名"));
    EXPECT_EQ(window->InfoTable()->Cols(), 18);

    // Two changes away from the defaults, so the written settings show that the window's state is
    // saved and not a fixed set: CustSyu-2 becomes 0 and Group becomes 3.
    window->CustKindToggle(2)->setChecked(false);
    window->GroupOption(3)->setChecked(true);
    // The frame's thickness is measured now because the window is gone after closing. It is needed
    // below, as the placement is applied to the outer window but stored for the client area.
    const QSize frame = window->frameGeometry().size() - window->size();
    closeWindow();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(owner.isVisible()) << "the main menu is shown again";
    const QString section = QStringLiteral("Stepmail_Scheduler");
    const QString env = QStringLiteral("SysEnv.ini");
    QStringList written;
    for (const char* key :
         {"CustSyu-0", "CustSyu-1", "CustSyu-2", "CustSyu-3", "Group", "GroupSortOrder", "FilterStatus-0",
          "FilterStatus-1", "FilterStatus-2", "FilterStatus-3", "FilterStatus-4", "Detail"})
        written << ini(env, section, QString::fromLatin1(key));
    // In key order: the four kind buttons 1,1,0,1, then group 3, sort order 0, five status filters
    // at 1 and the detail panel at 0.
    EXPECT_EQ(written.join(u','), QStringLiteral("1,1,0,1,3,0,1,1,1,1,1,0"));
    const WindowPlacement& p = WindowStateTable[fStpScheduler::kWindowEntry];
    // The client area of the 1000 x 700 window.
    EXPECT_EQ(p.Width, 15000 - frame.width() * 15);
    EXPECT_EQ(p.Height, 10500 - frame.height() * 15);
    EXPECT_EQ(p.Left, 0);
    EXPECT_EQ(p.State, 0);
    // The same width must reach the settings file as well as the table in memory.
    EXPECT_EQ(ini(QStringLiteral("WinDat.ini"), QStringLiteral("WINDOW"), QStringLiteral("Wind54-Width")),
              QString::number(15000 - frame.width() * 15));
}

// Each round writes the settings afresh, because closing the window in the round before stored its
// own values over them.
TEST_F(SchedulerWindow, SavedViewSettingsAreRestoredWithoutRebuildingPerButton) {
    struct Case {
        QString group, order;
        int expectedGroup, expectedOrder;
    };
    const Case cases[] = {{QStringLiteral("2"), QStringLiteral("1"), 2, 1},
                          {QStringLiteral("7"), QStringLiteral("-1"), 0, 0}}; // out of range: the defaults
    for (const Case& c : cases) {
        setIni(QStringLiteral("Group"), c.group);
        setIni(QStringLiteral("GroupSortOrder"), c.order);
        setIni(QStringLiteral("CustSyu-1"), QStringLiteral("0"));
        setIni(QStringLiteral("FilterStatus-4"), QStringLiteral("0"));
        // A value other than 0 or 1: it still counts as pressed, as the check on DetailToggle
        // shows.
        setIni(QStringLiteral("Detail"), QStringLiteral("5"));
        ASSERT_NE(open(), nullptr);
        EXPECT_TRUE(window->GroupOption(c.expectedGroup)->isChecked()) << c.group.toStdString();
        EXPECT_TRUE(window->SortOption(c.expectedOrder)->isChecked());
        EXPECT_FALSE(window->CustKindToggle(1)->isChecked());
        EXPECT_FALSE(window->StatusToggle(4)->isChecked());
        EXPECT_TRUE(window->DetailToggle()->isChecked());
        EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("paneInformation"))->isVisible());
        EXPECT_EQ(window->ScheduleListRefreshes(), 1);
        // CustSyu-1 belongs to the second button, which stands for kind 3. With it up, kinds 0, 1
        // and 2 remain in the condition.
        EXPECT_EQ(
            CustListQuery.Sql,
            QStringLiteral("SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=1 OR 顧客種別=2) AND ") +
                kRestriction0);
        closeWindow();
    }
}

// Opened with the panel pressed, the information pane has its 4600 twips at the window's
// own size, and keeps them when the window is made wider.
TEST_F(SchedulerWindow, TheInformationPaneOpensAtItsGivenWidth) {
    setIni(QStringLiteral("Detail"), QStringLiteral("1"));
    ASSERT_NE(open(), nullptr);
    QApplication::processEvents();
    auto* pane = window->findChild<QWidget*>(QStringLiteral("paneInformation"));
    ASSERT_TRUE(pane->isVisible());
    // 4600 twips at 15 to the pixel are about 306 pixels; two pixels either way are allowed.
    EXPECT_NEAR(pane->width(), 4600 / TwipsPerPixel, 2);
    // The extra 200 pixels must go to the schedule beside the pane. A splitter that shared them
    // out in proportion would fail the second check.
    window->resize(window->width() + 200, window->height());
    QApplication::processEvents();
    EXPECT_NEAR(pane->width(), 4600 / TwipsPerPixel, 2);
    closeWindow();
}

// A drag of either splitter's bar past a pane stops at the pane's least size: the
// schedule, the information pane, the detail boxes and the step and today lists never
// shut to nothing.
TEST_F(SchedulerWindow, ThePanesOfBothSplittersKeepTheirLeastSize) {
    // The information pane has to be open, since a hidden pane has size 0 in its splitter and
    // would fail the checks below.
    setIni(QStringLiteral("Detail"), QStringLiteral("1"));
    ASSERT_NE(open(), nullptr);
    window->resize(1100, 800);
    QApplication::processEvents();
    // 3000 pixels are more than the window's width or height, so each drag runs well past the pane
    // on that side. The drags share one window, and each starts where the last one left the bar.
    const struct {
        const char* splitter;
        int by;
    } drags[] = {{"SSSplitter1", -3000}, {"SSSplitter1", 3000}, {"SSSplitter2", -3000}, {"SSSplitter2", 3000}};
    for (const auto& d : drags) {
        SCOPED_TRACE(std::string(d.splitter) + " by " + std::to_string(d.by));
        auto* splitter = window->findChild<QSplitter*>(QString::fromLatin1(d.splitter));
        ASSERT_NE(splitter, nullptr);
        ASSERT_TRUE(splitter->isVisible());
        dragSplitterBar(splitter, 1, d.by);
        const QList<int> sizes = splitter->sizes();
        ASSERT_EQ(sizes.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QWidget* pane = splitter->widget(i);
            // A least size the window gives stands for the pane's own.
            const bool across = splitter->orientation() == Qt::Horizontal;
            // An explicit minimum is 0 when none was set, and the pane's own hint then counts.
            // That hint can be -1 for a widget without one, so the test for more than 0 is needed
            // beside the comparison with least.
            const int given = across ? pane->minimumWidth() : pane->minimumHeight();
            const int own = across ? pane->minimumSizeHint().width() : pane->minimumSizeHint().height();
            const int least = given > 0 ? given : own;
            EXPECT_GT(sizes[i], 0) << pane->objectName().toStdString();
            EXPECT_GE(sizes[i], least) << pane->objectName().toStdString();
        }
    }
    closeWindow();
}

// ---- target customers

TEST_F(SchedulerWindow, KindTogglesRewriteTheKindConditionAndFilterTheList) {
    // Customers of kinds 0, 2 and 3, and none of kind 1. Pressing the button for kind 1 therefore
    // changes the query but not the listed rows, as the second and third cases show.
    addCustomer(1, 0);
    addCustomer(2, 2);
    addCustomer(3, 3);
    const int normal = listed(1, {QStringLiteral("2016/06/20 09:00:00")});
    const int stopped = listed(2, {QStringLiteral("2016/06/21 09:00:00")});
    const int talking = listed(3, {QStringLiteral("2016/06/22 09:00:00")});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(
        CustListQuery.Sql,
        QStringLiteral(
            "SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3) AND ") +
            kRestriction0);
    EXPECT_EQ(listedIds().size(), 3);
    EXPECT_EQ(grid().TextMatrix(1, grid().ColIndex(QStringLiteral("PC送信可"))), QStringLiteral("1"));

    struct Case {
        QList<bool> down;
        QString condition;
        QList<int> ids;
    };
    // The condition lists the kinds in button order, so the first three buttons give 0, 3, 1. A
    // single kind has no brackets. With no button pressed the condition names all four kinds in
    // number order, so the list is never empty for want of a choice.
    const QList<Case> cases = {
        {{false, false, false, true}, QStringLiteral("顧客種別=2"), {stopped}},
        {{true, true, false, false}, QStringLiteral("(顧客種別=0 OR 顧客種別=3)"), {normal, talking}},
        {{true, true, true, false},
         QStringLiteral("(顧客種別=0 OR 顧客種別=3 OR 顧客種別=1)"),
         {normal, talking}},
        {{false, false, false, false},
         QStringLiteral("(顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)"),
         {normal, stopped, talking}},
        {{false, true, false, false}, QStringLiteral("顧客種別=3"), {talking}},
    };
    // All cases run on one window, so each query is built from the one the case before left. This
    // shows that the kind condition is replaced and not added to, and that the restriction appears
    // once.
    for (const Case& c : cases) {
        setKinds(c.down);
        EXPECT_EQ(CustListQuery.Sql, QStringLiteral("SELECT * FROM 顧客マスタ WHERE ") + c.condition +
                                         QStringLiteral(" AND ") + kRestriction0);
        QStringList ids;
        for (int id : c.ids)
            ids << QString::number(id);
        ids.sort();
        EXPECT_EQ(listedIds(), ids) << c.condition.toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
}

TEST_F(SchedulerWindow, DataSetTwoReadsItsOwnCustomersAndRegistrations) {
    // The data set must be chosen before the window opens. It decides both the customer table,
    // 顧客マスタ2, and the 分割番号 in the restriction.
    StoreTables::setSelectNumber(QStringLiteral("2"));
    addCustomer(5, 1, QStringLiteral("2"));
    addCustomer(5, 1); // the same number in the base set: not listed
    const int id = addRegistration(5, scenario, 1, false, 0, 2);
    addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(CustListQuery.Sql,
              QStringLiteral(
                  "SELECT * FROM 顧客マスタ2 WHERE (顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR "
                  "顧客種別=3) AND (顧客番号 IN (SELECT 顧客番号 FROM 配信顧客リスト WHERE 分割番号=2))"));
    EXPECT_EQ(listedIds(), QStringList{QString::number(id)});
    EXPECT_TRUE(window->StatusPanelText(1).startsWith(QStringLiteral("配信者数：1 人 ")));
}

// A query without a WHERE comes back unchanged. Otherwise everything before the WHERE is replaced
// by the fixed column list, and the table becomes 顧客マスタ%num% whatever number it had. The keyword
// is found in lower case too, and the text from there on is kept as written.
TEST(SchedulerQuery, CustomerColumnsReplaceTheSelectPartOnlyWhenThereIsAWhere) {
    const QString bare = QStringLiteral("SELECT * FROM 顧客マスタ ORDER BY 顧客番号");
    EXPECT_EQ(fStpScheduler::MakeCustomerSelectSQL(bare), bare);
    const QString made =
        fStpScheduler::MakeCustomerSelectSQL(QStringLiteral("SELECT * FROM 顧客マスタ2 where 顧客種別=1"));
    EXPECT_TRUE(made.startsWith(
        QStringLiteral("SELECT 顧客種別,顧客番号,顧客コード,氏名,ランク,担当者,性別,年齢,生年月日,IIF(")));
    EXPECT_TRUE(made.endsWith(QStringLiteral("AS 携帯メール送信可 FROM 顧客マスタ%num% where 顧客種別=1")));
}

TEST_F(SchedulerWindow, CustomerSearchTakesItsQueryAndKindsAndTheOthersGetTheirQueryBack) {
    // A copy taken before opening, because the scheduler rewrites the shared query while it is
    // open and must give this one back on closing.
    const ListQuery before = CustListQuery;
    QFile::remove(searchItemsFile());
    {
        // A file left over from an earlier run. The inner block closes it before the scheduler
        // opens and has to delete it.
        QFile stale(searchItemsFile());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("[Items]\r\nchkType3=0\r\n");
    }
    QPointer<StubSearch> dialog;
    WindowRegistry::registerFactory<fCustSrchRequest>(
        [&](const FeatureRequest&, const fCustSrchRequest& r) -> QWidget* {
            dialog = new StubSearch(r);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            return dialog;
        });
    addCustomer(1, 0);
    addCustomer(3, 3);
    listed(1, {QStringLiteral("2016/06/20 09:00:00")});
    const int talking = listed(3, {QStringLiteral("2016/06/22 09:00:00")});
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(QFile::exists(searchItemsFile())) << "deleted at opening";

    // The fourth button is kind 2. In the list passed to the dialog the first place is 0 and
    // places 1 to 4 follow the buttons, which gives 0,1,1,1,0.
    window->CustKindToggle(3)->setChecked(false);
    window->pbSearch_Click();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_FALSE(QFile::exists(searchItemsFile())) << "the first use writes no kind keys";
    EXPECT_EQ(dialog->request.SrchMode, 5);
    EXPECT_EQ(dialog->request.CustSyuType, (QList<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(dialog->request.AddSQL, kRestriction0);
    // During the search the scheduler is hidden but stays enabled, unlike during the scenario
    // display, where it stays visible and is disabled.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());

    // The dialog saved its conditions; its query and kinds come back with the rebuild.
    {
        // Writes the file as the dialog would. With the file present the next press of the search
        // button adds the kind keys, while the first press had no file and made none.
        QFile saved(searchItemsFile());
        ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
        saved.write("[Items]\r\ntxtName=\r\n");
    }
    // Taking over the result changes three of the four toggles, yet the list may be rebuilt just
    // once.
    const int before_refreshes = window->ScheduleListRefreshes();
    // The third place of the kind list belongs to the second button, kind 3. So after the return
    // that button alone is pressed, and the list holds customer 3 alone.
    dialog->finish(QStringLiteral("SELECT * FROM 顧客マスタ WHERE (顧客種別=3) AND ") + kRestriction0,
                   {0, 0, 1, 0, 0});
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ScheduleListRefreshes(), before_refreshes + 1);
    EXPECT_EQ(listedIds(), QStringList{QString::number(talking)});
    const QList<bool> expected{false, true, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window->CustKindToggle(i)->isChecked(), expected[i]) << i;
        EXPECT_EQ(fStpScheduler::ToggleColor(window->CustKindToggle(i)) == fStpScheduler::kPressedColor,
                  expected[i]);
    }

    // The next use presets the dialog's kind boxes from the toggles.
    window->pbSearch_Click();
    EXPECT_EQ(ini(QStringLiteral("CustSrchItems.ini"), QStringLiteral("Items"), QStringLiteral("chkType")),
              QStringLiteral("0"));
    EXPECT_EQ(ini(QStringLiteral("CustSrchItems.ini"), QStringLiteral("Items"), QStringLiteral("chkType3")),
              QStringLiteral("1"));
    EXPECT_EQ(ini(QStringLiteral("CustSrchItems.ini"), QStringLiteral("Items"), QStringLiteral("chkType5")),
              QStringLiteral("0"));
    // Closing the scheduler closes the dialog, deletes the file and gives the query back.
    window->show();
    // The search dialog is still open at this point, so closing the scheduler also has to close
    // it, remove its file and restore the query.
    closeWindow();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_FALSE(QFile::exists(searchItemsFile()));
    EXPECT_EQ(CustListQuery.Sql, before.Sql);
    EXPECT_EQ(CustListQuery.SortItem, before.SortItem);
}

TEST_F(SchedulerWindow, ACustomerSearchFileThatRefusesTheKindsIsToldAndTheSearchStaysShut) {
    int searches = 0;
    // Counts the openings and gives no window. The count must stay 0, because the kinds have to be
    // written before the search is opened.
    WindowRegistry::registerFactory<fCustSrchRequest>([&](const FeatureRequest&, const fCustSrchRequest&) -> QWidget* {
        ++searches;
        return nullptr;
    });
    ASSERT_NE(open(), nullptr);
    {
        // The file must exist, or the press would have no kind keys to write and the refusal would
        // never be met.
        QFile kept(searchItemsFile());
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("[Items]\r\nchkType=1\r\n");
    }
    window->CustKindToggle(3)->setChecked(false);
    boxes.clear();
    {
        // The refusal lasts for this block only, so the file can be read again at the end. The
        // press goes through the real button, so the error has to be caught on that path and shown
        // as a message.
        RefusedSettingsFile refused(searchItemsFile());
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pbSearch")), Qt::LeftButton);
    }
    EXPECT_EQ(searches, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"75")) << boxes[0].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(ini(QStringLiteral("CustSrchItems.ini"), QStringLiteral("Items"), QStringLiteral("chkType")), QStringLiteral("1"));
}

// ---- columns and rebuild

TEST_F(SchedulerWindow, MonthColumnsFollowTheCalendarAndTheGrouping) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(grid().FrozenCols(), 36);
    // Columns 0 to 36 are fixed and day d stands in column 36 + d. The month at opening has 30
    // days, so there are 67 columns.
    EXPECT_EQ(grid().Cols(), 37 + 30);
    window->Navigator()->Refresh(QDateTime(QDate(2016, 2, 10), QTime(0, 0)));
    EXPECT_EQ(window->CurrentDate().date(), QDate(2016, 2, 10));
    ASSERT_EQ(grid().Cols(), 66) << "29 day columns, 37 to 65";
    EXPECT_EQ(grid().CellData(0, 37).toDate(), QDate(2016, 2, 1));
    EXPECT_EQ(grid().CellData(0, 65).toDate(), QDate(2016, 2, 29));
    EXPECT_EQ(grid().TextMatrix(0, 37), QStringLiteral("1\r\n月"));
    EXPECT_EQ(grid().TextMatrix(0, 43), QStringLiteral("7\r\n日"));
    // Grid colours hold red in the low byte, so 0x0000FF is red for Sunday and 0xFF0000 blue for
    // Saturday. The 7th of February 2016 was a Sunday and stands in column 43.
    EXPECT_EQ(grid().CellForeColor(0, 43), 0x0000FF);
    // The model's header sections start after grid column 0, so grid column 43 is section 42.
    EXPECT_EQ(grid().model()->headerData(43 - 1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_EQ(grid().TextMatrix(0, 42), QStringLiteral("6\r\n土"));
    EXPECT_EQ(grid().CellForeColor(0, 42), 0xFF0000);
    EXPECT_EQ(grid().CellForeColor(0, 41), 0);
    EXPECT_EQ(grid().ColKey(1), QStringLiteral("番号 : 顧客名"));
    EXPECT_EQ(grid().ColKey(22), QStringLiteral("---"));
    EXPECT_EQ(grid().ColKey(36), QStringLiteral("配信対象"));
    EXPECT_FALSE(grid().ColHidden(grid().ColIndex(QStringLiteral("配信期間"))));
    EXPECT_TRUE(grid().ColHidden(grid().ColIndex(QStringLiteral("区分名"))));

    // Grouping moves the leading columns about, so the information columns have to be found by key
    // and not by a fixed number.
    window->GroupOption(2)->setChecked(true);
    EXPECT_EQ(grid().ColKey(1), QStringLiteral("シナリオ名"));
    EXPECT_EQ(grid().ColKey(2), QStringLiteral("番号 : 顧客名"));
    window->GroupOption(3)->setChecked(true);
    EXPECT_EQ(grid().ColKey(1), QStringLiteral("開始日時"));
    EXPECT_EQ(grid().ColKey(3), QStringLiteral("シナリオ名"));
    EXPECT_EQ(fStpScheduler::ToggleColor(window->GroupOption(0)), 0xFFFFFFu);
    EXPECT_EQ(fStpScheduler::ToggleColor(window->GroupOption(3)), fStpScheduler::kPressedColor);
}

TEST_F(SchedulerWindow, ColumnChooserChoiceSurvivesRebuilds) {
    ASSERT_NE(open(), nullptr);
    cGroupItems& items = window->ColumnChooser()->ChooseItems();
    // Each grid column but column 0 has an item, and items with flags other than 0 can be chosen:
    // columns 4 to 21 are 18 of them.
    ASSERT_EQ(items.Count(), grid().Cols() - 1);
    int choosable = 0;
    for (const auto& item : items)
        choosable += item->Flags() != 0;
    EXPECT_EQ(choosable, 18) << "columns 4 to 21";
    // What ticking and unticking in the chooser leave behind.
    const auto period = items.findItem(1, QStringLiteral("配信期間"));
    const auto name = items.findItem(1, QStringLiteral("氏名"));
    ASSERT_TRUE(period && name);
    period->setVisible(false);
    name->setVisible(true);
    // A status toggle sets off a rebuild, which lays out the columns again. The choice held in the
    // chooser's items must win over the default layout.
    window->StatusToggle(0)->setChecked(false);
    EXPECT_TRUE(grid().ColHidden(grid().ColIndex(QStringLiteral("配信期間"))));
    EXPECT_FALSE(grid().ColHidden(grid().ColIndex(QStringLiteral("氏名"))));
    // An unknown column counts as not hidden, and blanks around a key are ignored.
    EXPECT_FALSE(window->FindColHidden(QStringLiteral("ない列")));
    EXPECT_TRUE(window->FindColHidden(QStringLiteral(" 配信期間 ")));
}

TEST_F(SchedulerWindow, RebuildErrorsAreShownUnlessTheFileIsLockedAndTheNextClickRebuilds) {
    ASSERT_NE(open(), nullptr);
    // A database error, the locked file's, and a failure of no known kind (-1).
    struct Case {
        int number;
        QString shown;
    };
    // Error 3050 is passed over in silence, 3061 is shown with its number and text, and an
    // exception that is no VbError is shown with number 0 and its own message.
    for (const Case& c : {Case{3050, QString()}, Case{3061, QStringLiteral("ErrNumber：3061\r\nErrDescription：失敗")},
                          Case{-1, QStringLiteral("ErrNumber：0\r\nErrDescription：bad grid")}}) {
        SCOPED_TRACE(c.number);
        boxes.clear();
        // The hook throws from inside the build, after the window has prepared for it. The number
        // is copied into the hook because it runs later, when the button is clicked.
        window->setBuildHook([n = c.number](ldb::Database&) {
            if (n < 0)
                throw std::runtime_error("bad grid");
            throw VbError(n, QStringLiteral("失敗"));
        });
        QTest::mouseClick(window->StatusToggle(1), Qt::LeftButton);
        EXPECT_EQ(boxes, c.shown.isEmpty() ? QStringList{} : QStringList{c.shown});
        // Whatever the error, drawing must be on again and the controls enabled. If drawing stayed
        // off, later toggles would only change colour and the list would never be rebuilt.
        EXPECT_NE(grid().Redraw(), 0);
        EXPECT_TRUE(window->GroupOption(1)->isEnabled());
        EXPECT_TRUE(window->SortOption(0)->isEnabled());
        EXPECT_TRUE(window->Navigator()->Enabled());
    }
    window->setBuildHook({});
    const int before = window->ScheduleListRefreshes();
    // The toggle is turned to its opposite because setChecked() with the present state sends no
    // signal and would start no rebuild.
    window->StatusToggle(1)->setChecked(!window->StatusToggle(1)->isChecked());
    EXPECT_EQ(window->ScheduleListRefreshes(), before + 1);
    EXPECT_EQ(grid().FrozenCols(), 36);
    // While the list's drawing is off a toggle only recolours.
    grid().setRedraw(0);
    window->StatusToggle(2)->setChecked(false);
    EXPECT_EQ(window->ScheduleListRefreshes(), before + 1);
    EXPECT_NE(fStpScheduler::ToggleColor(window->StatusToggle(2)), fStpScheduler::kPressedColor);
    grid().setRedraw(2);
}

TEST_F(SchedulerWindow, TodaysStepIsSelectedAndMovingToAnotherMonthSwitchesIt) {
    addCustomer(1, 0);
    addCustomer(2, 0);
    listed(1, {QStringLiteral("2016/06/20 09:00:00")});
    // The fixture's today is 14 June 2016. Customer 2 has a send on that day, so this registration
    // is selected at opening, in column 36 + 14, and not the one of customer 1.
    const int id = listed(2, {QStringLiteral("2016/06/14 09:00:00"), QStringLiteral("2016/07/05 09:00:00")});
    ASSERT_NE(open(), nullptr);
    const int listCol = grid().ColIndex(QStringLiteral("顧客リストID"));
    EXPECT_EQ(grid().TextMatrix(grid().Row(), listCol), QString::number(id));
    EXPECT_EQ(grid().Col(), 36 + 14);

    // The target lies in July, so the move has to rebuild the list for 31 days first and then find
    // the registration's row and column 36 + 5 in the new list.
    window->MoveToSchedule(id, QDateTime(QDate(2016, 7, 5), QTime(9, 0)));
    EXPECT_EQ(window->CurrentDate().date().month(), 7);
    EXPECT_EQ(grid().Cols(), 37 + 31);
    EXPECT_EQ(grid().TextMatrix(grid().Row(), listCol), QString::number(id));
    EXPECT_EQ(grid().Col(), 36 + 5);
    // Nothing for an unset time or registration.
    const int refreshes = window->ScheduleListRefreshes();
    window->MoveToSchedule(0, QDateTime(QDate(2016, 8, 5), QTime(9, 0)));
    // 30 December 1899 is the zero of the VB date type and so means that no time is set.
    window->MoveToSchedule(id, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(window->ScheduleListRefreshes(), refreshes);

    // Both ends belong to the range, and the last day counts up to 23:59:59, although the range is
    // given in dates without a time.
    EXPECT_TRUE(fStpScheduler::IsDateInRange(QDateTime(QDate(2016, 6, 30), QTime(23, 59, 59)),
                                             QDate(2016, 6, 1), QDate(2016, 6, 30)));
    EXPECT_TRUE(fStpScheduler::IsDateInRange(QDateTime(QDate(2016, 6, 1), QTime(0, 0)), QDate(2016, 6, 1),
                                             QDate(2016, 6, 30)));
    EXPECT_FALSE(fStpScheduler::IsDateInRange(QDateTime(QDate(2016, 7, 1), QTime(0, 0)), QDate(2016, 6, 1),
                                              QDate(2016, 6, 30)));
}

// ---- child windows

TEST_F(SchedulerWindow, ScenarioAndDocumentListsHideTheSchedulerUntilTheyCallBack) {
    QList<fStpScenarioRequest> lists;
    QList<QPointer<QWidget>> listWindows;
    stubWindow<fStpScenarioRequest>(QStringLiteral("fStpScenario"), &lists, &listWindows);
    ASSERT_NE(open(), nullptr);
    int refreshes = window->ScheduleListRefreshes();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pbScenario")), Qt::LeftButton);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].OwnerHandle, window.data());
    EXPECT_FALSE(window->isVisible());
    // The stub does not report its closing, so the test makes the call the real list would make.
    // The scheduler then shows itself and rebuilds once.
    dynamic_cast<IScenarioListOwner*>(lists[0].OwnerHandle)->ReturnScenario(listWindows[0]);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ScheduleListRefreshes(), ++refreshes);

    // The real document list, closed without a change, still rebuilds the list.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pbDocument")), Qt::LeftButton);
    fStpDocument* docs = fStpDocument::existing();
    ASSERT_NE(docs, nullptr);
    EXPECT_TRUE(docs->isVisible());
    EXPECT_FALSE(docs->SelectMode);
    EXPECT_FALSE(window->isVisible());
    docs->pbClose_Click();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ScheduleListRefreshes(), ++refreshes);
}

TEST_F(SchedulerWindow, ScenarioDisplayDisablesTheSchedulerAndNoScenarioOpensNothing) {
    QList<fStpScenSetRequest> shown;
    QList<QPointer<QWidget>> windows;
    stubWindow<fStpScenSetRequest>(QStringLiteral("fStpScenSet"), &shown, &windows);
    ASSERT_NE(open(), nullptr);
    // Scenario 0 means none: nothing opens, and the scheduler must stay enabled, since no window
    // would call back to enable it again.
    window->ShowScenarioInfo(0);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(window->isEnabled());
    window->ShowScenarioInfo(scenario);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].screenMode, 0);
    EXPECT_EQ(shown[0].scenarioId, scenario);
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->isVisible());
    const int refreshes = window->ScheduleListRefreshes();
    // The call back has to enable the scheduler again as well as rebuild the list.
    window->ReturnScenarioSet(windows[0], 1);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->ScheduleListRefreshes(), refreshes + 1);
}

// While the scenario display is open the scheduler takes no mouse input: a click on an
// information box or a press on a splitter bar leaves the settings toggle down.
TEST_F(SchedulerWindow, TheSchedulerWaitingForTheScenarioDisplayTakesNoClick) {
    // The real display is used here, so that its own closing enables the scheduler again.
    fStpScenSet::registerWindow();
    ASSERT_NE(open(), nullptr);
    auto* setting = window->findChild<QToolButton*>(QStringLiteral("rbnSetting"));
    setting->setChecked(true);
    window->ShowScenarioInfo(scenario);
    QWidget* display = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<fStpScenSet*>(w) != nullptr && w->isVisible())
            display = w;
    ASSERT_NE(display, nullptr);
    ASSERT_FALSE(window->isEnabled());
    // Handle 0 of a QSplitter is always hidden; handle 1 is the bar between the two panes.
    QWidget* bar = window->findChildren<QSplitter*>().value(0)->handle(1);
    for (QWidget* place : {window->findChild<QWidget*>(QStringLiteral("txtCustName")),
                           window->findChild<QWidget*>(QStringLiteral("txtStepName")), bar, static_cast<QWidget*>(window)}) {
        ASSERT_NE(place, nullptr);
        SCOPED_TRACE(place->objectName().toStdString());
        QTest::mouseClick(place, Qt::LeftButton, {}, place->rect().center());
        EXPECT_TRUE(setting->isChecked());
    }
    display->close();
    QApplication::processEvents();
    EXPECT_TRUE(window->isEnabled());
    // The same click on the same bar now releases the toggle, which shows that the clicks before
    // failed because the window was disabled and not because they missed.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center());
    EXPECT_FALSE(setting->isChecked());
}

TEST_F(SchedulerWindow, OnePreviewAndOneCustomerViewerAtATime) {
    QList<fStpPreSendRequest> previews;
    QList<QPointer<QWidget>> previewWindows;
    stubWindow<fStpPreSendRequest>(QStringLiteral("fStpPreSend"), &previews, &previewWindows);
    QList<fCustDispRequest> viewers;
    QList<QPointer<QWidget>> viewerWindows;
    stubWindow<fCustDispRequest>(QStringLiteral("fCustDisp"), &viewers, &viewerWindows);
    ASSERT_NE(open(), nullptr);

    // The second call must close the first preview before it keeps the new one. The stub is
    // deleted a little after it closes, so the checks accept either a null pointer or a hidden
    // window.
    window->ShowPreSend(4, 1);
    window->ShowPreSend(4, 2);
    QApplication::processEvents();
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews[1].serialNo, 2);
    EXPECT_TRUE(previewWindows[0].isNull() || !previewWindows[0]->isVisible())
        << "the first preview is closed";
    EXPECT_EQ(window->PreSendWindow(), previewWindows[1].data());

    window->ShowCustomerInfo(7);
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0].CustNo, QStringLiteral("7"));
    EXPECT_EQ(viewers[0].DataSet, -1);
    EXPECT_FALSE(viewers[0].Modal);
    // Customer 0 opens no viewer but still closes the one that is open.
    window->ShowCustomerInfo(0);
    QApplication::processEvents();
    EXPECT_EQ(viewers.size(), 1) << "none is opened for 0";
    EXPECT_TRUE(viewerWindows[0].isNull() || !viewerWindows[0]->isVisible());

    // Closing the scheduler closes the preview it opened.
    closeWindow();
    EXPECT_TRUE(previewWindows[1].isNull() || !previewWindows[1]->isVisible());
}

TEST_F(SchedulerWindow, APressOnEitherSplitterBarReleasesTheSettingsPanel) {
    ASSERT_NE(open(), nullptr);
    auto* setting = window->findChild<QToolButton*>(QStringLiteral("rbnSetting"));
    ASSERT_NE(setting, nullptr);
    for (const char* name : {"SSSplitter1", "SSSplitter2"}) {
        auto* splitter = window->findChild<QSplitter*>(QString::fromLatin1(name));
        ASSERT_NE(splitter, nullptr) << name;
        // Pressed again in each round, because the press on the bar before released it. No
        // movement is needed: the press alone does it.
        setting->setChecked(true);
        QTest::mousePress(splitter->handle(1), Qt::LeftButton);
        QTest::mouseRelease(splitter->handle(1), Qt::LeftButton);
        EXPECT_FALSE(setting->isChecked()) << name;
    }
}

TEST_F(SchedulerWindow, TextFindSearchesTheInformationColumnsOnly) {
    ASSERT_NE(open(), nullptr);
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("pbTextFind")), Qt::LeftButton);
    // The search dialog is one shared instance that outlives the scheduler, so TearDown closes it
    // if it is still loaded.
    dTextFind& find = dTextFind::instance();
    ASSERT_TRUE(find.isLoadedWindow());
    auto* keys = find.findChild<VbComboBox*>(QStringLiteral("cmbKey"));
    ASSERT_NE(keys, nullptr);
    QStringList offered;
    for (int i = 0; i < keys->listCount(); ++i)
        offered << keys->list(i);
    // Columns 1 to 21 but the two Boolean ones.
    EXPECT_EQ(offered.size(), 19);
    EXPECT_TRUE(offered.contains(QStringLiteral("番号 : 顧客名")));
    EXPECT_TRUE(offered.contains(QStringLiteral("配信済数")));
    EXPECT_FALSE(offered.contains(QStringLiteral("顧客リストID")));
    EXPECT_FALSE(offered.contains(QStringLiteral("---")));
}

TEST_F(SchedulerWindow, ScenarioListAndDisplayShowTheDataSetsScenariosAndCallBack) {
    fStpScenario::registerWindow();
    fStpScenSet::registerWindow();
    // A deleted scenario, one of data set 2 and a stopped one of data set 0. The first two must
    // stay out of the list, which leaves the fixture's scenario and the stopped one.
    addScenario(QStringLiteral("削除済み"), true, false, 0, true);
    addScenario(QStringLiteral("別の店"), true, false, 2);
    addScenario(QStringLiteral("秋の案内"), false, false, 0, false, 0, 2);
    // Stored target 3 is shown by rbnTarget(2), since the buttons count from 0. Unit 2 for the
    // second step makes its interval read 3 ヵ月後, while the first keeps 日後.
    exec(QStringLiteral("UPDATE シナリオマスタ SET 配信対象=3 WHERE シナリオID=?"), {scenario});
    exec(QStringLiteral("UPDATE ステップマスタ SET 間隔単位=2 WHERE ステップNo=2 AND シナリオID=?"),
         {scenario});
    ASSERT_NE(open(), nullptr);
    // Finds a visible top-level window by name. The visibility test matters because a closed
    // window can still be in Qt's list until it is deleted.
    const auto topLevel = [](const QString& name) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return w;
        return nullptr;
    };
    const auto rowsOf = [](FlexGrid* g, int lastCol) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= lastCol; ++c)
                cells << g->TextMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    };

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pbScenario")), Qt::LeftButton);
    auto* list = qobject_cast<fStpScenario*>(topLevel(QStringLiteral("fStpScenario")));
    ASSERT_NE(list, nullptr);
    // The "(区分無し)" list of the data set's undeleted scenarios: name, state, action.
    QStringList listed = rowsOf(list->List(), 4);
    // Drops the first column from each joined row, leaving name, state and action. The action
    // offered is the opposite of the state: a running scenario can be stopped and a stopped one
    // started.
    for (QString& row : listed)
        row = row.section(u'|', 1);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("春の案内|稼働中|非稼働にする"), QStringLiteral("秋の案内|非稼働|稼働中にする")}));
    EXPECT_TRUE(list->List()->TextMatrix(1, 5).startsWith(QStringLiteral("2 ステップ")));
    EXPECT_FALSE(window->isVisible());
    int refreshes = window->ScheduleListRefreshes();
    // The real list reports its own closing, so no call back is made by hand, and the rebuild
    // follows even though nothing was changed.
    list->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ScheduleListRefreshes(), ++refreshes);

    window->ShowScenarioInfo(scenario);
    auto* shown = qobject_cast<fStpScenSet*>(topLevel(QStringLiteral("fStpScenSet")));
    ASSERT_NE(shown, nullptr);
    // View only: the scenario's fields and its live steps, nothing to edit.
    EXPECT_EQ(shown->findChild<VbTextBox*>(QStringLiteral("txtName"))->text(), QStringLiteral("春の案内"));
    EXPECT_TRUE(shown->findChild<QPushButton*>(QStringLiteral("rbnTarget(2)"))->isChecked());
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("pnFlag"))->text(), QStringLiteral("稼働中"));
    EXPECT_FALSE(shown->findChild<QPushButton*>(QStringLiteral("pbSave"))->isVisible());
    auto* steps = shown->findChild<FlexGrid*>(QStringLiteral("fgStepList"));
    QStringList stepRows;
    // Step number, interval, unit and time, taken from columns 1, 4, 5 and 6.
    for (int r = 1; r < steps->Rows(); ++r)
        stepRows << steps->TextMatrix(r, 1) + u'|' + steps->TextMatrix(r, 4) + u'|' + steps->TextMatrix(r, 5) + u'|' +
                        steps->TextMatrix(r, 6);
    EXPECT_EQ(stepRows, (QStringList{QStringLiteral("1|0|日後|9:00"), QStringLiteral("2|3|ヵ月後|9:00")}));
    EXPECT_FALSE(window->isEnabled());
    // Closing the view-only display must also enable the scheduler and rebuild the list once.
    shown->close();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->ScheduleListRefreshes(), ++refreshes);
}
