// The environment settings window driven by its controls offscreen: the tree and its
// pages, the keys it reads and writes, the values and enabled states of the pages,
// and the page handlers.
#include <QApplication>
#include <QFrame>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/MapSetting.h"
#include "core/config/SettingsPaths.h"
#include "core/os/cRegistry.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_settings.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "settings/environment/fInfoWinEx.h"
#include "support/ViewPress.h"
#include "support/WindowManagerRun.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

namespace {

// A store whose rights and data sets the test sets.
class EnvStore : public cStoreContext {
public:
    // DataSetCount() hands this out. At 0 the store reports no numbered sets; at 3 the all-sets
    // test looks for its keys in the base files and in those named "1", "2" and "3".
    int sets = 0;
    // Together with bukkenOnly this starts as a user with form access and without the
    // property-only limit. A test changes either one before open(), and a window already open is
    // replaced so that it loads with the new rights.
    bool formAccess = true;
    bool bukkenOnly = false;
    int DataSetCount() const override { return sets; }
    bool CheckFormAccessAuthority() const override { return formAccess; }
    bool CheckBukkenOnlyAuthority() const override { return bukkenOnly; }
    // The caption comes back unchanged, so the store adds nothing to the texts the tests compare.
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// Each test gets its own folder, store, owner window and recorders. SetUp puts the store and the
// dialog handlers into program-wide places, and TearDown takes them out again, so a test starts by
// writing its settings files with put() and then calls open().
class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(app.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        setStoreContext(&store);
        // These three structures are global and a saved window changes them, for example
        // ConfigSetting.Company and MapSetting.Area. The copies let TearDown give the next test
        // the same starting values.
        saved = ConfigSetting;
        savedMap = MapSetting;
        savedHp = HpGeneralSetting;
        // Message boxes are answered here instead of by a user. Prompt and buttons are recorded,
        // then the next queued answer is taken; an empty queue answers Yes. With answers = {vbNo}
        // the first box gets No and the second Yes.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            buttons << r.buttons;
            return answers.isEmpty() ? int(MsgBox::vbYes) : answers.takeFirst();
        });
        // Applying task settings only notes the Stationed value, so a test can check how often it
        // happened and with what.
        cTaskInfo::setApplyHandler([this](const cTaskInfo& t) { applied << t.Stationed; });
    }
    void TearDown() override {
        // The window goes first, while the handlers and the store it was opened with are still in
        // place. Deleting a null pointer does nothing, so a test that has already disposed of its
        // window must leave null here.
        delete window;
        MsgBox::setHandler({});
        FileChooser::setHandler({});
        cTaskInfo::setApplyHandler({});
        // The program holds a pointer to a member of this fixture, so it has to be cleared before
        // the fixture is destroyed.
        setStoreContext(nullptr);
        ConfigSetting = saved;
        MapSetting = savedMap;
        HpGeneralSetting = savedHp;
        // The cache is shared by the whole process and would otherwise carry this test's file
        // contents into the next one.
        IniFile::clearCache();
    }
    // A key of a settings file (system path text as SettingsPaths gives it).
    void put(const QString& file, const char* section, const QString& key, const QString& value) {
        IniFile::writeString(AppEnv::nativePath(file), QString::fromLatin1(section), key, value);
    }
    QString get(const QString& file, const char* section, const QString& key) {
        return IniFile::value(AppEnv::nativePath(file), QString::fromLatin1(section), key).value_or(QStringLiteral("<none>"));
    }
    // Without an argument this is the file of the selected data set, which in these tests is the
    // base set; with "1" it is the file of set 1.
    QString cfg(const QString& n = {}) { return SettingsPaths::sysCfgFile(n); }
    QString dat(const QString& n = {}) { return SettingsPaths::sysDatFile(n); }
    QString env() { return SettingsPaths::userFile(QStringLiteral("SysEnv.ini")); }

    // Stored values and rights are read while loading, so put() and the store's fields come before
    // this call. The pointer is overwritten, so a test that opens a second window deletes the
    // first one beforehand.
    fInfoWinEx& open() {
        window = new fInfoWinEx;
        // Closing must not destroy the window: tests still ask isVisible() after OK or Cancel, and
        // TearDown or the test itself does the deleting.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The owner is handed over because it stays disabled while the window is open and is
        // enabled again when it closes, which several tests check.
        EXPECT_TRUE(window->Form_Load(&owner));
        window->show();
        return *window;
    }
    // The queue is replaced, not extended, so an answer left over from earlier cannot reach the
    // save question. Any further box in the same save finds the queue empty and also gets Yes.
    void save() {
        answers = {MsgBox::vbYes};
        window->pbOK_Click();
    }
    template <class T = QWidget>
    T* ctl(const QString& name) const {
        T* w = window->findChild<T*>(name);
        // ASSERT macros cannot be used in a function that returns a value, so a wrong name or type
        // is only recorded here, with the name, and null is still returned.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    VbTextBox* box(const QString& name) const { return ctl<VbTextBox>(name); }
    VbCheckBox* chk(const QString& name) const { return ctl<VbCheckBox>(name); }
    // The caption label of a page carries the page number in its object name, so title(4) reads
    // "lbNodeName(4)".
    QString title(int page) const { return ctl<QLabel>(QStringLiteral("lbNodeName(%1)").arg(page))->text(); }
    // The node pressed in the tree, as a user chooses it.
    void select(const QString& key) { pressItem(window->tree(), window->node(key)); }
    bool expanded(const QString& key) const { return window->node(key)->isExpanded(); }

    TempAppFolder app;
    EnvStore store;
    QWidget owner;
    // Null until open(). A test that deletes the window either opens a new one straight away or
    // sets this back to null, because TearDown deletes whatever it points to.
    fInfoWinEx* window = nullptr;
    QStringList messages;
    // Filled in step with messages: buttons[0] belongs to messages[0] as long as a test clears
    // both.
    QList<int> buttons;
    QList<int> answers;
    QList<int> applied;
    ConfigSettingType saved;
    MapSettingType savedMap;
    HpGeneralSettingType savedHp;
};

} // namespace

TEST_F(EnvironmentTest, TreeAreasSelectTheirFirstPageAndFoldTheOthers) {
    open();
    EXPECT_TRUE(expanded(QStringLiteral("System_Root")));
    // Loading already selects the first page of the first area, so page 0 is shown before the user
    // presses anything.
    EXPECT_EQ(window->tree()->currentItem(), window->node(QStringLiteral("System_General_1")));
    EXPECT_EQ(window->currentPage(), 0);
    EXPECT_FALSE(owner.isEnabled());

    // The pressed area was folded, so it unfolds, selects its first page and folds the other two.
    // The current node becomes Syumoku_K, not the area itself, and the branch Estate_Syubetu is
    // open as well.
    select(QStringLiteral("Estate_Root"));
    EXPECT_EQ(window->tree()->currentItem(), window->node(QStringLiteral("Syumoku_K")));
    EXPECT_EQ(window->currentPage(), 4);
    EXPECT_EQ(title(4), QStringLiteral(" 種目 － 居住用"));
    EXPECT_EQ(window->focusWidget(), window->tree()) << "the press leaves the focus on the tree";
    // Choosing a node and entering its page are two steps: the press shows the page, and Enter
    // moves the focus to a control on it.
    QTest::keyClick(window->tree(), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), box(QStringLiteral("TxSyubetu1(0)"))) << "Enter takes it into the page";
    EXPECT_TRUE(expanded(QStringLiteral("Estate_Root")));
    EXPECT_TRUE(expanded(QStringLiteral("Estate_Syubetu")));
    EXPECT_FALSE(expanded(QStringLiteral("System_Root")));
    EXPECT_FALSE(expanded(QStringLiteral("Custmer_Root")));

    // An unfolded area changes nothing and never becomes the selected node.
    select(QStringLiteral("Estate_Root"));
    EXPECT_EQ(window->tree()->currentItem(), window->node(QStringLiteral("Syumoku_K")));

    select(QStringLiteral("Custmer_Root"));
    EXPECT_EQ(window->tree()->currentItem(), window->node(QStringLiteral("Custmer_Tokusyoku")));
    // The node's text ends with the number of its entries, here 0. The page title leaves the
    // number out.
    EXPECT_EQ(window->node(QStringLiteral("Custmer_Tokusyoku"))->text(0), QStringLiteral(" 接客状況 (0)"));
    EXPECT_EQ(window->currentPage(), 11);
    EXPECT_FALSE(expanded(QStringLiteral("Estate_Root")));
    EXPECT_FALSE(expanded(QStringLiteral("System_Root")));

    // Class nodes: the parent's page with the parent's caption and the class.
    const struct {
        const char* node;
        int page;
        const char* title;
    } cases[] = {
        {"Syumoku_2", 5, " 特選 － 駐車場"},
        {"Tokusyoku_Z", 6, " 特色 － 事業用"},
        {"Syumoku_Z", 10, " 種目 － 事業用"},
        {"System_Company", 3, " 会社情報"},
        {"System_General_4_2", 16, " 物件 - ２"},
    };
    // The cases run in one window, one after the other, so they also cover going from one area to
    // another and back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        select(QString::fromLatin1(c.node));
        EXPECT_EQ(window->currentPage(), c.page);
        // The titles are UTF-8 literals and need fromUtf8; the node keys are plain ASCII, so
        // fromLatin1 is enough for them.
        EXPECT_EQ(title(c.page), QString::fromUtf8(c.title));
    }
}

// Each area shows its picture; a page node shows its mark only while it is selected.
// The line and station words read only the Enter key: Shift+Enter (Ctrl too) moves on as well;
// Enter in the walk check goes back to the line word.
TEST_F(EnvironmentTest, EnterInTheLineWordsMovesOnWithShiftToo) {
    open();
    window->activateWindow();
    // QApplication::focusWidget() reports a widget only while its window is active. Without this
    // wait the focus checks below could meet a null pointer, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    select(QStringLiteral("Estate_Rail"));
    VbTextBox* line = box(QStringLiteral("txEnsenNm"));
    VbTextBox* station = box(QStringLiteral("txStatNm"));
    ASSERT_TRUE(line->isVisible());
    // Each pass begins again at the line word, so the result for one combination of modifiers does
    // not depend on the one before.
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        SCOPED_TRACE(int(mods));
        line->setFocus(Qt::TabFocusReason);
        QTest::keyClick(line, Qt::Key_Return, mods);
        EXPECT_EQ(QApplication::focusWidget(), station);
        QTest::keyClick(station, Qt::Key_Return, mods);
        // What follows the station word is left open here. The check is only that the focus has
        // left both words, so Enter neither stays nor goes back.
        EXPECT_NE(QApplication::focusWidget(), line);
        EXPECT_NE(QApplication::focusWidget(), station);
    }
    VbCheckBox* walk = chk(QStringLiteral("chkWalkMode"));
    walk->setFocus(Qt::TabFocusReason);
    QTest::keyClick(walk, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), line);
}

TEST_F(EnvironmentTest, AreasShowTheirPicturesAndTheSelectedNodeItsMark) {
    open();
    // An image counts as blank when no pixel has any opacity. A null pixmap has no pixels and
    // therefore counts as blank too, which is what makes the EXPECT_FALSE checks catch an icon
    // that failed to load.
    const auto blank = [](const QPixmap& p) {
        const QImage image = p.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    return false;
        return true;
    };
    for (const char* area : {"System_Root", "Estate_Root", "Custmer_Root"}) {
        SCOPED_TRACE(area);
        EXPECT_FALSE(blank(window->node(QString::fromLatin1(area))->icon(0).pixmap(16, 16)));
    }
    for (const char* page : {"System_General_1", "Estate_Syumoku", "Tokusyoku_P", "Custmer_Tokusyoku"}) {
        SCOPED_TRACE(page);
        // The icon itself carries both states: fully transparent in Normal mode and drawn in
        // Selected mode. The view picks the mode from the selection, so the mark appears with the
        // selected row.
        const QIcon icon = window->node(QString::fromLatin1(page))->icon(0);
        EXPECT_TRUE(blank(icon.pixmap(16, 16, QIcon::Normal)));
        EXPECT_FALSE(blank(icon.pixmap(16, 16, QIcon::Selected)));
    }
}

TEST_F(EnvironmentTest, TheWindowLoadsFlatWithSingleLineBorders) {
    open();
    int bordered = 0;
    for (QFrame* f : window->findChildren<QFrame*>()) {
        // Frames without a shape and frames that serve as separator lines have no border to judge,
        // so they are passed over.
        if (f->frameShape() == QFrame::NoFrame || f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine)
            continue;
        ++bordered;
        EXPECT_EQ(f->frameShadow(), QFrame::Plain) << f->objectName().toStdString();
        EXPECT_EQ(f->lineWidth(), 1) << f->objectName().toStdString();
    }
    // Without this count the test would also pass if the loop had skipped all the frames it found.
    EXPECT_GT(bordered, 0);
    EXPECT_EQ(window->tree()->frameShape(), QFrame::Box);
}

TEST_F(EnvironmentTest, NodeCountsFollowAddsAndDeletesOfTheirList) {
    open();
    QTreeWidgetItem* node = window->node(QStringLiteral("Syumoku_1"));
    EXPECT_EQ(node->text(0), QStringLiteral("事業用 (0)"));
    // Group "1" is the list behind the node Syumoku_1. The reference reaches the window's own
    // list, so the items added below are what the count and the grid see.
    cSubItems& items = window->tokusenTree().GroupItems().Item(QStringLiteral("1"))->SubItems();
    // Actions 2 and 0 both count as present entries, which makes the number 2.
    items.Add(QStringLiteral("a"), QStringLiteral("角部屋"))->setAction(2);
    items.Add(QStringLiteral("b"), QStringLiteral("南向き"))->setAction(0);
    window->RefreshNodeCount(node, window->tokusenTree());
    EXPECT_EQ(node->text(0), QStringLiteral("事業用 (2)"));
    // The entry is only marked and stays in the list, so the count has to go by the action and not
    // by the size: two entries, one marked 4, give 1.
    items.Item(QStringLiteral("a"))->setAction(4);  // deleted in this edit
    window->RefreshNodeCount(node, window->tokusenTree());
    EXPECT_EQ(node->text(0), QStringLiteral("事業用 (1)"));
    select(QStringLiteral("Syumoku_1"));
    const auto* grid = ctl<FlexGrid>(QStringLiteral("vfSyumokuList"));
    // Row 0 is the heading, so two rows mean one entry. The deleted one is missing and the other
    // has moved up to row 1. The test stops here on a wrong count because the next line reads that
    // row.
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("南向き"));
}

TEST_F(EnvironmentTest, AllSetsKeysGoIntoEveryDataSetAndTheBaseSetUsesTheBaseFiles) {
    // With three sets a key meant for all of them must turn up in four places: the base files and
    // those of sets 1, 2 and 3.
    store.sets = 3;
    // A stored 0 is treated as 1: the first withdrawal box comes up checked, and the save below
    // writes 1 to all the sets even though nobody touched the box.
    put(cfg(), "Option", QStringLiteral("SeiyakuChangeMode"), QStringLiteral("0"));
    open();
    EXPECT_EQ(cfg(), SettingsPaths::systemFile(QStringLiteral("SysCfg.ini")));
    EXPECT_EQ(chk(QStringLiteral("chkSeiyaku(0)"))->value(), 1);
    // No logo key was stored, so this is the name the window falls back on. The save then writes
    // it out like a typed one.
    EXPECT_EQ(box(QStringLiteral("txLogo"))->text(), QStringLiteral("Logo.bmp"));
    box(QStringLiteral("txtAdd"))->setText(QStringLiteral("新"));
    box(QStringLiteral("txCompany"))->setText(QStringLiteral("東都不動産"));
    save();
    for (const QString& n : {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_EQ(get(cfg(n), "Option", QStringLiteral("AddText")), QStringLiteral("新"));
        EXPECT_EQ(get(cfg(n), "Option", QStringLiteral("SeiyakuChangeMode")), QStringLiteral("1"));
        // This key and the next were neither stored nor edited. The save writes the values the
        // window loaded in their absence, so a first OK fills the files in.
        EXPECT_EQ(get(dat(n), "FAX", QStringLiteral("FaxTemplate")), QStringLiteral("Fax_Template.xls"));
        EXPECT_EQ(get(dat(n), "PellorinSet", QStringLiteral("PellorinIntervalMsg")), QStringLiteral("4"));
    }
    // Shared keys only in the selected set's files.
    EXPECT_EQ(get(cfg(), "Printer", QStringLiteral("Company")), QStringLiteral("東都不動産"));
    EXPECT_EQ(get(cfg(), "Printer", QStringLiteral("Logo")), QStringLiteral("Logo.bmp"));
    // Set 1 received the keys for all sets above but not this one, which shows that the two groups
    // of keys are written separately.
    EXPECT_EQ(get(cfg(QStringLiteral("1")), "Printer", QStringLiteral("Company")), QStringLiteral("<none>"));
    EXPECT_EQ(get(env(), "AutoComplete", QStringLiteral("LimitAutoCompCount")), QStringLiteral("50"));
    EXPECT_EQ(get(dat(), "Task", QStringLiteral("PopUp")), QStringLiteral("1"));
    // One entry means the task settings were applied exactly once in this save, with Stationed at
    // 0.
    EXPECT_EQ(applied, QList<int>{0});
    // The saved values reach the running program when the window has closed.
    EXPECT_EQ(ConfigSetting.Company, QStringLiteral("東都不動産"));
    EXPECT_TRUE(owner.isEnabled());
}

// The save runs with the window disabled under the wait cursor.
TEST_F(EnvironmentTest, TheSaveRunsWithTheWindowDisabledUnderTheWaitCursor) {
    open();
    // Watches the window from outside. At the moment the window becomes disabled it notes whether
    // the wait cursor is already showing.
    struct Watch : QObject {
        QList<bool> waitingWhenDisabled;
        bool eventFilter(QObject* o, QEvent* e) override {
            // EnabledChange is sent when the window is disabled and again when it is enabled; the
            // isEnabled() test keeps only the first. The override cursor may be null, so that is
            // checked before its shape is read.
            if (e->type() == QEvent::EnabledChange && !static_cast<QWidget*>(o)->isEnabled())
                waitingWhenDisabled << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
            // Returning false lets the event go on to the window, so watching does not alter the
            // save.
            return false;
        }
    } watch;
    // Installed after open(), so only what happens during the save is recorded.
    window->installEventFilter(&watch);
    box(QStringLiteral("txtAdd"))->setText(QStringLiteral("新"));
    save();
    window->removeEventFilter(&watch);
    // A single true: the window was disabled once, and the cursor had been set before that.
    EXPECT_EQ(watch.waitingWhenDisabled, QList<bool>{true});
    // The cursor is a stack in Qt. Null here means that whatever the save pushed was also taken
    // off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EnvironmentTest, AUserWithoutTheRightWritesOnlyTheAlwaysKeysAndTheTaskSettings) {
    store.sets = 1;
    // The property-only limit is what takes the shared right away here; form access stays on.
    store.bukkenOnly = true;
    put(cfg(), "Printer", QStringLiteral("Company"), QStringLiteral("旧社名"));
    open();
    EXPECT_FALSE(window->hasSharedRight());
    // This box remains usable for such a user, and its value is among the keys that are written
    // regardless of the right. The change gives the save something to show.
    chk(QStringLiteral("chkGazoFilter"))->setValue(1);
    save();
    EXPECT_EQ(get(dat(), "ImageExtension", QStringLiteral("AllFiles")), QStringLiteral("1"));
    EXPECT_EQ(get(cfg(), "Option", QStringLiteral("DispMode")), QStringLiteral("0"));
    EXPECT_EQ(get(env(), "Mailer", QStringLiteral("OutLookMode")), QStringLiteral("0"));
    EXPECT_EQ(get(dat(), "Task", QStringLiteral("TaskIn")), QStringLiteral("0"));
    for (const auto& [file, section, key] :
         {std::tuple{cfg(), "Option", "BackUpName"}, std::tuple{cfg(), "Option", "AddText"},
          std::tuple{cfg(QStringLiteral("1")), "Option", "AddText"}, std::tuple{cfg(), "Area", "TrainNm"},
          std::tuple{dat(), "FAX", "FaxTemplate"}, std::tuple{dat(QStringLiteral("1")), "System", "Logging"},
          std::tuple{SettingsPaths::systemFile(QStringLiteral("SysHp.ini")), "Homepage", "Syousai"}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(get(file, section, QLatin1String(key)), QStringLiteral("<none>"));
    }
    // The one shared key that was there beforehand keeps its value.
    EXPECT_EQ(get(cfg(), "Printer", QStringLiteral("Company")), QStringLiteral("旧社名"));
}

TEST_F(EnvironmentTest, CancelAsksOnlyForRealChanges) {
    put(cfg(), "Printer", QStringLiteral("Company"), QStringLiteral("Tohto Estate"));
    QDir().mkpath(app.path(QStringLiteral("Icon")));
    // A logo file must exist in the Icon folder for the check after open(): with no logo key
    // stored, loading makes a copy of it under the second name.
    QFile logo(app.path(QStringLiteral("Icon/Logo.bmp")));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write("BM");
    logo.close();
    open();
    // The empty logo key refreshed the kept original.
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("Icon/orginal_Logo.bmp"))));
    // The comparison with the stored name ignores letter case, so this edit does not count as a
    // change and would not bring up the question.
    box(QStringLiteral("txCompany"))->setText(QStringLiteral("TOHTO ESTATE"));  // letter case only
    EXPECT_FALSE(window->IsSystemDataChanged());
    box(QStringLiteral("TxSyubetu1(0)"))->setText(QStringLiteral("ワンルーム"));
    // Only one answer is queued. The first Cancel gets No and keeps the window open; the second
    // finds the queue empty, gets Yes and closes it.
    answers = {MsgBox::vbNo};
    window->pbCancel_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("変更したシステムデータがあります。保存せずに終了してもよろしいですか？"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(owner.isEnabled());
    window->pbCancel_Click();  // Yes
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(owner.isEnabled());
    // The edited text was dropped on closing: the running settings still equal the copy taken in
    // SetUp.
    EXPECT_EQ(ConfigSetting.Syubetu[0].SyumokuName[0], saved.Syubetu[0].SyumokuName[0]);
    EXPECT_EQ(get(cfg(), "Printer", QStringLiteral("Company")), QStringLiteral("Tohto Estate"));
}

TEST_F(EnvironmentTest, StoredNumbersAreClampedOnTheirPages) {
    // Out-of-range values are handled in two ways. Some go to the nearest limit, as 45 to 31 and 0
    // to 1; others are replaced by a set value, as -3 to 21 and 20 to 0. The expected column is
    // what a save without any edit writes back.
    const struct {
        QString file;
        const char* section;
        const char* key;
        const char* stored;
        const char* saved;
    } cases[] = {
        {cfg(), "Printer", "DeadLine", "-3", "21"},
        {cfg(), "Option", "KakuninYotei", "45", "31"},
        {env(), "LoadReducuion", "LoadLimitSelectCount", "0", "1"},
        {dat(), "PellorinSet", "PellorinIntervalMsg", "20", "0"},
    };
    for (const auto& c : cases)
        put(c.file, c.section, QLatin1String(c.key), QLatin1String(c.stored));
    open();
    save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(get(c.file, c.section, QLatin1String(c.key)), QLatin1String(c.saved));
    }
    // The same field at its upper end: 400 is cut to 365, while the -3 above did not go to a lower
    // limit but became 21. This is checked in the box, before any save.
    put(cfg(), "Printer", QStringLiteral("DeadLine"), QStringLiteral("400"));
    delete window;
    open();
    EXPECT_EQ(box(QStringLiteral("txDeadLine"))->text(), QStringLiteral("365"));
}

TEST_F(EnvironmentTest, EnabledStatesFollowTheUsersRights) {
    // name, property-only user, user without form access
    const struct {
        // A row gives the expected enabled state for two kinds of user. chkMsgDel is open to both,
        // txCompany to neither, chkMsgCopy only to the property-only user and chkAllDisp only to
        // the one without form access.
        const char* control;
        bool propertyOnly;
        bool noAccess;
    } cases[] = {
        {"optOutlookMode(0)", false, true}, {"chkMailSendUp", false, true}, {"chkAllDisp", false, true},
        {"chkResident", false, true},       {"txtNotifyTime", false, true}, {"pbKensakuChooser", false, true},
        {"chkMsgYoutube", true, false},     {"chkMsgCopy", true, false},    {"chkMsgDel", true, true},
        {"chkGazoFilter", true, true},      {"chkAutocompBukken", true, true}, {"optFolderRegMode(0)", true, true},
        {"SSCommand2", true, true},         {"txEnsenNm", true, true},      {"txCompany", false, false},
        {"chkLog", false, false},           {"txtAdd", false, false},       {"pbSyumokuAdd", false, false},
    };
    for (const bool propertyOnly : {true, false}) {
        SCOPED_TRACE(propertyOnly ? "property-only" : "no form access");
        // Each pass takes away one right only. With true the user is limited to properties but has
        // form access; with false there is no such limit but form access is missing.
        store.bukkenOnly = propertyOnly;
        store.formAccess = propertyOnly;
        // The rights take effect on loading, so each pass needs a new window. In the first pass
        // there is none yet and the delete does nothing.
        delete window;
        open();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.control);
            EXPECT_EQ(ctl(QString::fromLatin1(c.control))->isEnabled(), propertyOnly ? c.propertyOnly : c.noAccess);
        }
    }
}

TEST_F(EnvironmentTest, WithdrawalAndTemplateControlsFollowTheirSwitches) {
    // Mode 2 stands for the second withdrawal box alone, where the mode tests above with 0 give
    // the first.
    put(cfg(), "Option", QStringLiteral("SeiyakuChangeMode"), QStringLiteral("2"));
    open();
    EXPECT_EQ(chk(QStringLiteral("chkSeiyaku(0)"))->value(), 0);
    EXPECT_EQ(chk(QStringLiteral("chkSeiyaku(1)"))->value(), 1);
    EXPECT_FALSE(chk(QStringLiteral("chkSeiyaku(0)"))->isEnabled());  // AutoSeiyakuChange 0
    // The boxes below belong to this option and can be used only once it is chosen.
    ctl<QRadioButton>(QStringLiteral("optSeiyaku(1)"))->click();
    EXPECT_TRUE(chk(QStringLiteral("chkSeiyaku(0)"))->isEnabled());
    EXPECT_TRUE(box(QStringLiteral("txtSeiyaku"))->isEnabled());
    // At least one of the two stays checked.
    chk(QStringLiteral("chkSeiyaku(1)"))->click();
    EXPECT_EQ(chk(QStringLiteral("chkSeiyaku(1)"))->value(), 1);
    // With the first box checked as well, the second may now be cleared. The same click was
    // refused a moment ago, when it was the last one checked.
    chk(QStringLiteral("chkSeiyaku(0)"))->click();
    chk(QStringLiteral("chkSeiyaku(1)"))->click();
    EXPECT_EQ(chk(QStringLiteral("chkSeiyaku(1)"))->value(), 0);

    EXPECT_FALSE(box(QStringLiteral("txtOfficeUse"))->isEnabled());  // OfficeUseMode 0
    ctl<QRadioButton>(QStringLiteral("optOfficeUse(1)"))->click();
    EXPECT_TRUE(box(QStringLiteral("txtOfficeUse"))->isEnabled());
    EXPECT_TRUE(ctl(QStringLiteral("pbOwnerUse"))->isEnabled());

    // This click disables the notification controls and the next one enables them again.
    chk(QStringLiteral("chkResident"))->click();
    EXPECT_FALSE(chk(QStringLiteral("chkNotify"))->isEnabled());
    EXPECT_FALSE(box(QStringLiteral("txtNotifyTime"))->isEnabled());
    chk(QStringLiteral("chkResident"))->click();
    EXPECT_TRUE(chk(QStringLiteral("chkNotify"))->isEnabled());
    // The time box depends on a second switch: it is usable only while chkNotify is 0. The check
    // therefore compares it with that box instead of expecting a fixed state.
    EXPECT_EQ(box(QStringLiteral("txtNotifyTime"))->isEnabled(), chk(QStringLiteral("chkNotify"))->value() == 0);
}

TEST_F(EnvironmentTest, ChoosersStoreFileNamesAndTheLogoStaysInItsFolder) {
    QString askedFolder;
    // Stands in for the file dialog: it keeps the folder the dialog would have opened in and
    // answers with a full path.
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        askedFolder = r.folder;
        return QStringLiteral("/home/office/templates/Fax_New.xls");
    });
    open();
    window->pbOfficeUse_Click();
    // The box shows the full path as chosen. Only the save reduces it to the file name, as the
    // stored FaxTemplate value below shows.
    EXPECT_EQ(box(QStringLiteral("txtOfficeUse"))->text(), QStringLiteral("/home/office/templates/Fax_New.xls"));
    EXPECT_EQ(askedFolder, AppEnv::nativePath(AppFolder() + QStringLiteral("Temp\\")));
    // An empty result means the user cancelled, and the logo box must then keep the name it had.
    FileChooser::setHandler([](const FileChooser::OpenRequest&) { return QString(); });  // cancelled
    window->SSCommand2_Click();
    EXPECT_EQ(box(QStringLiteral("txLogo"))->text(), QStringLiteral("Logo.bmp"));
    save();
    EXPECT_EQ(get(dat(), "FAX", QStringLiteral("FaxTemplate")), QStringLiteral("Fax_New.xls"));

    // Written after the save, which stores a logo name of its own. The folder parts of the value
    // are dropped, so "../../x.bmp" leads to x.bmp inside the Icon folder and nowhere else.
    put(cfg(), "Printer", QStringLiteral("Logo"), QStringLiteral("../../x.bmp"));
    EXPECT_EQ(SysLib::GetLogoPath(true), AppFolder() + QStringLiteral("Icon\\x.bmp"));
}

TEST_F(EnvironmentTest, MapCodesAreSavedInCapitalsOrEmptyWhenNotInstalled) {
    // An installed product: its registry key names a settings file.
    const QString dir = app.folder() + QStringLiteral("products/PROATLASW3/");
    QDir().mkpath(dir + QStringLiteral("search"));
    QFile ini(dir + QStringLiteral("product.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The product's settings file names the search folder by its full path, which lies in this
    // test's temporary folder and so is put together at run time. That folder holds a second file
    // naming the address data.
    ini.write("[GeoDrive]\r\nMapPackage=w3.pkg\r\n[SearchCtrl]\r\nSearchIni=" + (dir + QStringLiteral("search")).toUtf8() + "\r\n");
    ini.close();
    QFile search(dir + QStringLiteral("search/search.ini"));
    ASSERT_TRUE(search.open(QIODevice::WriteOnly));
    search.write("[SEARCHDATA]\r\nCHOMOKUDAT=addr.dat\r\n");
    search.close();
    cRegistry r;
    r.setRegKey(RegistryStore::HKEY_LOCAL_MACHINE);
    r.setSubKey(QStringLiteral("SOFTWARE\\ALPS\\PROATLASW3"));
    r.SetSubKey();
    r.setValueName(QStringLiteral("inifile"));
    r.setSetValue(dir + QStringLiteral("product.ini"));
    // 0 is success. If the key were not written, the product would not be found and the cases
    // below would fail for a misleading reason.
    ASSERT_EQ(r.SetString(), 0);

    // The first code belongs to the product set up above and is saved in capitals although it was
    // stored in small letters. The second has no installed product, so the list shows the entry
    // for no map and an empty code is saved.
    for (const auto& [stored, shown, saved] :
         {std::tuple{"proatlasw3", "", "PROATLASW3"}, std::tuple{"proatlassv", "（使用しない）", ""}}) {
        SCOPED_TRACE(stored);
        put(env(), "MAP", QStringLiteral("エリア"), QLatin1String(stored));
        delete window;
        open();
        auto* list = ctl<QTreeWidget>(QStringLiteral("ListView1"));
        // An empty text in the case means that the caption of the current row is not checked.
        if (*shown != 0)
            EXPECT_EQ(list->currentItem()->text(0), QString::fromUtf8(shown));
        save();
        EXPECT_EQ(get(env(), "MAP", QStringLiteral("エリア")), QLatin1String(saved));
    }
}

// Without any map product the program's own drawn map is offered; picking it stores its
// code for the map window.
TEST_F(EnvironmentTest, TheDrawnMapIsOfferedWithoutProductsAndStored) {
    open();
    auto* list = ctl<QTreeWidget>(QStringLiteral("ListView1"));
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0);
    // The entry for no map comes first and the drawn map second; the other map test relies on this
    // order for its arrow keys.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("（使用しない）"), QStringLiteral("簡易地図（背景地図なし）")}));
    QTreeWidgetItem* drawn = list->topLevelItem(1);
    // The click position is taken from the row's rectangle in the viewport, so the row has to be
    // scrolled into view first.
    list->scrollToItem(drawn);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(drawn).center());
    EXPECT_EQ(drawn->checkState(0), Qt::Checked);
    // The check marks exclude one another: marking one row clears the other.
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    save();
    EXPECT_EQ(get(env(), "MAP", QStringLiteral("エリア")), QStringLiteral("PLAINMAP"));
    EXPECT_EQ(MapSetting.Area, QStringLiteral("PLAINMAP"));
}

// A map type chosen with the arrow keys or a right press is picked as a left click picks it.
TEST_F(EnvironmentTest, TheMapTypeIsPickedByTheKeysAndARightPress) {
    open();
    auto* list = ctl<QTreeWidget>(QStringLiteral("ListView1"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTreeWidgetItem* none = list->topLevelItem(0);
    QTreeWidgetItem* drawn = list->topLevelItem(1);
    // The arrow keys start from the current row, so Down reaches the second row only if the first
    // is current now.
    ASSERT_EQ(list->currentItem(), none);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(drawn->checkState(0), Qt::Checked);
    EXPECT_EQ(none->checkState(0), Qt::Unchecked);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(none->checkState(0), Qt::Checked);
    EXPECT_EQ(drawn->checkState(0), Qt::Unchecked);
    // Up has just put the choice back on the first row, so the mark checked after this can only
    // come from the right press.
    list->scrollToItem(drawn);
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualItemRect(drawn).center());
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, list->visualItemRect(drawn).center());
    EXPECT_EQ(drawn->checkState(0), Qt::Checked);
    EXPECT_EQ(none->checkState(0), Qt::Unchecked);
    save();
    EXPECT_EQ(get(env(), "MAP", QStringLiteral("エリア")), QStringLiteral("PLAINMAP"));
}

TEST_F(EnvironmentTest, PageAddressIsBuiltFromTheCompanyUrl) {
    open();
    // The order matters: the address gets exactly one slash before the added folder, with or
    // without one at the end, and a blank company address leaves the page address of the previous
    // case standing.
    for (const auto& [url, expected] : {std::pair{"http://tohto.example.jp", "http://tohto.example.jp/bukken/"},
                                        std::pair{"http://tohto.example.jp/", "http://tohto.example.jp/bukken/"},
                                        std::pair{"   ", "http://tohto.example.jp/bukken/"}}) {
        box(QStringLiteral("txURL"))->setText(QLatin1String(url));
        window->pbURLCopy_Click();
        EXPECT_EQ(box(QStringLiteral("txSyosaiLink"))->text(), QLatin1String(expected)) << url;
    }
    select(QStringLiteral("System_Company"));
    // The handler was called directly above. For a user the button is hidden until the toggle
    // beside it opens the address box for editing.
    EXPECT_FALSE(ctl(QStringLiteral("pbURLCopy"))->isVisible());
    ctl<QPushButton>(QStringLiteral("rbnSyosaiLink"))->click();
    EXPECT_FALSE(box(QStringLiteral("txSyosaiLink"))->locked());
    EXPECT_TRUE(ctl(QStringLiteral("pbURLCopy"))->isVisible());
}

// The page address box: framed on white while its toggle is pressed, flat in the button
// face once locked again, and so from the start.
TEST_F(EnvironmentTest, PageAddressBoxLooksOpenOnlyWhileItsToggleIsPressed) {
    open();
    select(QStringLiteral("System_Company"));
    VbTextBox* link = box(QStringLiteral("txSyosaiLink"));
    const QColor face = link->palette().color(QPalette::Button);
    // The locked state is told from the open one by this colour, so the checks would mean nothing
    // in a style whose button face is white.
    ASSERT_NE(face, QColor(Qt::white));
    EXPECT_EQ(link->palette().color(QPalette::Base), face);
    auto* toggle = ctl<QPushButton>(QStringLiteral("rbnSyosaiLink"));
    toggle->click();
    EXPECT_EQ(link->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(link->hasFrame());
    // The second click reverses all of it: the box is locked, loses its frame, takes the button
    // colour again, and the copy button disappears.
    toggle->click();
    EXPECT_TRUE(link->locked());
    EXPECT_FALSE(link->hasFrame());
    EXPECT_EQ(link->palette().color(QPalette::Base), face);
    EXPECT_FALSE(ctl(QStringLiteral("pbURLCopy"))->isVisible());
}

// The page of the zero-amount texts warns of the advertising rules beside the rent texts.
TEST_F(EnvironmentTest, TheZeroAmountPageWarnsOfTheAdvertisingRules) {
    open();
    select(QStringLiteral("System_General_Disp"));
    EXPECT_EQ(window->currentPage(), 14);
    auto* warning = ctl<QLabel>(QStringLiteral("lbZeroWarning"));
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(warning->text().contains(QStringLiteral("公正競争規約"))) << warning->text().toStdString();
    // Both share one parent widget, so the warning is shown and hidden together with the rent text
    // it refers to.
    EXPECT_EQ(warning->parentWidget(), box(QStringLiteral("txtChinryo"))->parentWidget());
}

TEST_F(EnvironmentTest, OkRefusesForbiddenTextsWithTheirMessages) {
    // The list of characters that closes two of the messages. It is appended to expected texts
    // that end in a line break, so the table holds only their first part.
    const QString setA = QStringLiteral("[!\"\"#$%&'~|`{}?^@;:,.<>/!]");
    // The boxes have different rules. A backslash in txtAdd is refused only at the end, so "ABC\"
    // fails and "A\B" passes; "[" passes in txtChinryo but not in txtZeroNotation(3).
    const struct {
        const char* box;
        const char* text;
        const char* message;  // empty: the text passes
    } cases[] = {
        {"txtAdd", "ABC\\", "挿入文字の後部に、\"\\\"が含まれています！\r\n\"\\\"を削除してください。"},
        {"txtAdd", "A\\B", ""},
        {"txtAdd", "；", ""},
        {"txtChinryo", "；", "挿入文字に禁止文字が含まれています！\r\n;|{}；｜｛｝ 文字を削除してください。"},
        {"txtChinryo", "[", ""},
        {"txtTuboChinryo", "｜", "挿入文字に禁止文字が含まれています！\r\n;|{}；｜｛｝ 文字を削除してください。"},
        {"txtZeroNotation(3)", "[", "敷引(償却)0円時表記文字に禁止文字が含まれています！\r\n"},
        {"txtZeroNoInput", "x;", "築年月未入力時表記文字に禁止文字が含まれています！\r\n"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        SCOPED_TRACE(c.text);
        messages.clear();
        // No at the save question keeps a passing text from being saved and the window from
        // closing, so the next case can use the same window.
        answers = {MsgBox::vbNo};  // the save question, when it comes
        const QString name = QString::fromLatin1(c.box);
        {
            // As a value read from an edited settings file: past the change filter.
            const QSignalBlocker quiet(box(name));
            box(name)->setText(QString::fromUtf8(c.text));
        }
        window->pbOK_Click();
        ASSERT_EQ(messages.size(), 1);
        const QString expected = QString::fromUtf8(c.message);
        if (expected.isEmpty()) {
            EXPECT_EQ(messages[0], QStringLiteral("システムデータを保存します。よろしいですか？"));
        } else if (expected.endsWith(u'\n')) {
            EXPECT_EQ(messages[0], expected + setA + QStringLiteral(" 文字を削除してください。"));
            // The mask takes the icon part out of the button value, leaving the choice of buttons
            // aside.
            EXPECT_EQ(buttons[0] & 0xF0, MsgBox::vbQuestion);
        } else {
            EXPECT_EQ(messages[0], expected);
        }
        EXPECT_TRUE(window->isVisible());
        // OK checks the texts of several boxes, so a refused one left in place could answer for
        // the next case.
        box(name)->clear();
        buttons.clear();
    }
}

TEST_F(EnvironmentTest, TypedForbiddenCharactersAreRefusedByTheKeyFilters) {
    open();
    // typeText goes through the key filter, unlike setText, so the refused character is dropped
    // and the rest stays: "A#B" becomes "AB". The filters differ by box, and txtChinryo lets "#"
    // through.
    box(QStringLiteral("txtAdd"))->typeText(QStringLiteral("A#B"));
    EXPECT_EQ(box(QStringLiteral("txtAdd"))->text(), QStringLiteral("AB"));
    box(QStringLiteral("txtChinryo"))->typeText(QStringLiteral("#；"));
    EXPECT_EQ(box(QStringLiteral("txtChinryo"))->text(), QStringLiteral("#"));
}

namespace {

TEST_F(EnvironmentTest, TheBackupFolderShowsAsAPathOfThisMachineAndIsKeptUntouched) {
    // Stored with backslashes, as the settings files hold paths.
    put(cfg(), "Option", QStringLiteral("BackUpName"), AppFolder() + QStringLiteral("db\\backup\\kept"));
    open();
    const QString shown = box(QStringLiteral("txtBackup"))->text();
    EXPECT_FALSE(shown.contains(u'\\')) << shown.toStdString();
    EXPECT_EQ(shown, AppEnv::nativePath(AppFolder() + QStringLiteral("db\\backup\\kept")));
    save();
    // The box held the converted path, yet the file still has the stored form. An untouched folder
    // must not be rewritten in the form it is displayed in.
    EXPECT_EQ(get(cfg(), "Option", QStringLiteral("BackUpName")), AppFolder() + QStringLiteral("db\\backup\\kept"));
}

} // namespace

// A settings file that does not take its keys (a folder stands where it belongs: a
// read-only file does not stop a test run as root) is reported, and the window stays
// open for another OK.
TEST_F(EnvironmentTest, OkReportsASettingsFileThatDoesNotTakeItsKeys) {
    const struct {
        const char* name;
        QString file;
    } cases[] = {{"the user's environment file", env()}, {"the data set's file", dat()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        box(QStringLiteral("txCompany"))->setText(QStringLiteral("東都不動産"));
        const QString native = AppEnv::nativePath(c.file);
        // mkpath cannot create a folder where a file stands, so the file goes first. After that,
        // opening the path for writing fails.
        QFile::remove(native);
        ASSERT_TRUE(QDir().mkpath(native));
        messages.clear();
        save();
        // The save question comes first and the report follows, so the report is the last message.
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().contains(QStringLiteral("75"))) << messages.last().toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(owner.isEnabled());
        // Once the file can be written, OK saves and closes.
        ASSERT_TRUE(QDir(native).removeRecursively());
        // The file has been changed behind the back of IniFile, so what it remembers is dropped
        // before the second try.
        IniFile::clearCache();
        messages.clear();
        save();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(get(cfg(), "Printer", QStringLiteral("Company")), QStringLiteral("東都不動産"));
        EXPECT_EQ(get(dat(), "Task", QStringLiteral("PopUp")), QStringLiteral("1"));
        delete window;
        // The next round calls open() anyway, but after the last one TearDown would delete the
        // same window a second time.
        window = nullptr;
    }
}

// The page follows every change of the tree's current node the user makes: a left or
// right press, an arrow key. An area is never the chosen node: pressed while folded it
// unfolds and shows its first page, pressed while unfolded it leaves the shown node
// chosen and highlighted.
TEST_F(EnvironmentTest, ThePicturePageFocusesTheFolderModeChosenLast) {
    open();
    window->show();
    QApplication::setActiveWindow(window);
    const auto option = [this](int i) { return window->findChild<QRadioButton*>(QStringLiteral("optFolderRegMode(%1)").arg(i)); };
    // The steps build on one another: a mode clicked in one step is still expected in the next,
    // where nothing is clicked. The sequence of focused options is 0, 2, 2, 1, 1.
    const struct {
        int clicked;  // -1: the page is only shown again
        int focused;
    } steps[] = {{-1, 0}, {2, 2}, {-1, 2}, {1, 1}, {-1, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.clicked << " " << s.focused);
        // Going to another page and back makes the picture page appear anew, which is when its
        // focus is decided.
        select(QStringLiteral("System_Company"));
        select(QStringLiteral("System_General_2"));
        if (s.clicked >= 0) {
            // On the option's mark (its caption ends before the button's right edge).
            QTest::mouseClick(option(s.clicked), Qt::LeftButton, {}, QPoint(6, option(s.clicked)->height() / 2));
            select(QStringLiteral("System_Company"));
            select(QStringLiteral("System_General_2"));
        }
        // Enter on the tree moves into the page and has to land on the option that is checked, not
        // on the first of the group.
        QTest::keyClick(window->tree(), Qt::Key_Return);  // into the page
        EXPECT_EQ(window->focusWidget(), option(s.focused));
        EXPECT_TRUE(option(s.focused)->isChecked());
    }
}

// Under the window manager, as at the desk: a click on a page node leaves the focus on the
// tree, so Down walks on to the next node and changes no setting of the page shown.
TEST_F(EnvironmentTest, UnderAWindowManagerAClickOnANodeLeavesTheArrowKeysOnTheTree) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 30000));
    QTreeWidget* tree = window->tree();
    const auto option = [this](int i) { return window->findChild<QRadioButton*>(QStringLiteral("optFolderRegMode(%1)").arg(i)); };
    for (const char* key : {"System_General_2", "System_General_3", "System_General_1"}) {
        SCOPED_TRACE(key);
        // Taken before the press and compared after the arrow key. On a radio button Down would
        // move the choice, so a changed mode reveals that the focus had slipped into the page.
        QList<bool> modes;
        for (int i = 0; i < 3; ++i)
            modes << option(i)->isChecked();
        QTreeWidgetItem* node = window->node(QString::fromLatin1(key));
        pressItem(tree, node);
        // Under a window manager focus changes arrive with a delay, so the test waits for the tree
        // to have the focus instead of checking at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == static_cast<QWidget*>(tree); }));
        // The key goes to whatever holds the focus, as a real key press would, and not to the tree
        // by name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(tree->currentItem(), tree->itemBelow(node));
        EXPECT_EQ(QApplication::focusWidget(), tree);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(option(i)->isChecked(), modes.at(i)) << "the picture page's folder mode " << i;
    }
}

TEST_F(EnvironmentTest, ThePageFollowsTheTreeByALeftPressAndTheKeysNotARightPress) {
    open();
    QTreeWidget* tree = window->tree();
    tree->setFocus();
    enum class By { Left, Right, Down, Up };
    // Each step starts where the one before ended, so rows cannot be reordered freely. Down from
    // System_General_1 gives page 1, and the right press on System_Company that follows leaves
    // that page standing.
    const struct {
        By by;
        const char* node;  // pressed node (for the keys: none)
        const char* shown; // the current and selected node afterwards
        int page;
        const char* title;
    } steps[] = {
        {By::Down, nullptr, "System_General_2", 1, " 画像"},
        {By::Right, "System_Company", "System_General_2", 1, " 画像"},
        {By::Left, "System_Company", "System_Company", 3, " 会社情報"},
        {By::Up, nullptr, "System_TaskTray", 2, " タスクトレイ"},
        {By::Left, "System_General_5", "System_General_5", 12, " 表示 - １"},
        {By::Left, "System_Root", "System_General_5", 12, " 表示 - １"},
        {By::Right, "System_Root", "System_General_5", 12, " 表示 - １"},
        {By::Left, "Estate_Root", "Syumoku_K", 4, " 種目 － 居住用"},
        {By::Down, nullptr, "Syumoku_Z", 10, " 種目 － 事業用"},
        {By::Left, "Estate_Root", "Syumoku_Z", 10, " 種目 － 事業用"},
        {By::Right, "Custmer_Root", "Syumoku_Z", 10, " 種目 － 事業用"},
        {By::Left, "Custmer_Root", "Custmer_Tokusyoku", 11, " 接客状況"},
        {By::Up, nullptr, "Custmer_Tokusyoku", 11, " 接客状況"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.shown) + " " + std::to_string(int(s.by)));
        switch (s.by) {
        case By::Left: pressItem(tree, window->node(QString::fromLatin1(s.node))); break;
        case By::Right: pressItem(tree, window->node(QString::fromLatin1(s.node)), Qt::RightButton); break;
        case By::Down: QTest::keyClick(tree, Qt::Key_Down); break;
        case By::Up: QTest::keyClick(tree, Qt::Key_Up); break;
        }
        QTreeWidgetItem* shown = window->node(QString::fromLatin1(s.shown));
        EXPECT_EQ(tree->currentItem(), shown);
        // Current and selected are separate in Qt. Checking both makes sure that a refused press
        // does not leave the highlight on another row.
        EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{shown});
        EXPECT_EQ(window->currentPage(), s.page);
        EXPECT_EQ(title(s.page), QString::fromUtf8(s.title));
        tree->setFocus();
    }
    // A node made current by code shows nothing.
    tree->setCurrentItem(window->node(QStringLiteral("System_Company")));
    EXPECT_EQ(window->currentPage(), 11);
}
