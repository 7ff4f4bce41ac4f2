// A new office's first day under a window manager: the map window opened from the
// property register's map box comes to the front and takes the focus; the matching list
// made from the menu's customer search is the active window; the sheet view shows its
// page whole at a readable size once the manager has sized it. The test starts
// its own X server (Xvfb) with openbox and runs itself there on the xcb platform, the
// map box double-clicked with real pointer events (xdotool), so that the window
// manager's rules on focus apply as at the office's desk. Skipped where one of the
// three programs is missing.
#include "firstday/FirstDayFixture.h"

#include <QGuiApplication>
#include <QTabWidget>
#include <QScopeGuard>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QTabBar>
#include <QStandardPaths>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QWindow>
#include <QProcess>
#include <QElapsedTimer>
#include <QMenu>
#include <QClipboard>
#include <QDialogButtonBox>

#include <optional>

#include "building/fTouDelset.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "building/fTouMast.h"
#include "flyer/fAdvPrint.h"
#include "flyer/fAdvView.h"

#include "core/syslib/SysLib_windows.h"
#include "datamaint/fDBDel.h"
#include "ui/grid/FlexGrid.h"
#include "flyer/fAdvViewRequest.h"
#include "mail/MailFolderTree.h"
#include "mail/compose/fSendListSrch.h"
#include "mail/fMailSendRequest.h"
#include "mail/settings/fMailErr.h"
#include "mail/templates/fSignChoice.h"
#include "matching/list/fCustLstView.h"
#include "matching/list/fCustLstViewRequest.h"
#include "property/search/fEstSrchEx.h"
#include "support/ModalDialogs.h"
#include "support/WindowManagerRun.h"
#include "map/fPAtlasMaps.h"
#include "shell/startup/dAboutBox.h"
#include "ui/grid/dColumnChooser.h"
#include "ui/Twips.h"
#include "platform/print/PrintPreview.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageDialog.h"
#include "sheet/dDrawView.h"
#include "image/viewer/dImageViewEx.h"
#include "core/config/WindowPlacement.h"
#include "sheet/edit/dDrawEdit.h"
#include "ui/Twips.h"
#include "webui/appearance/fHpColor.h"
#include "webui/fHpWin.h"
#include "agent/fAgentPrint.h"
#include "core/shellkt/mShellKt_db.h"
#include "print/listscreen/fEstPrnt.h"
#include "schedule/master/fSchedular.h"
#include "schedule/print/fSchedulPrint.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "core/dialogs/dColumnsSet.h"
#include "settings/fPlanMast.h"
#include "shell/startup/fSysVer.h"
#include "shell/startup/dExitBox.h"
#include "stepmail/scenarios/fStpScenario.h"
#include "stepmail/documents/fStpDocEdit.h"
#include "stepmail/documents/fStpDocument.h"

namespace {

using namespace WindowManagerRun;

// The width of a combo box's text field (its box less the frame and the arrow).
int comboFieldWidth(const QComboBox* box) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    opt.currentText = box->currentText();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box).width();
}

std::string focusName() {
    return QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "none";
}

TEST_F(FirstDay, UnderAWindowManagerTheMapWindowOpensInFrontOfThePropertyRegister) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    const QString& xdotool = tools.xdotool;

    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(chooseTheMapTypeInTheEnvironmentWindow(QStringLiteral("簡易地図（背景地図なし）")));
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    QString propertyNo;
    ASSERT_NO_FATAL_FAILURE(saveAndLoadFromTheList(reg, QStringLiteral("グリーンハイツ"), propertyNo));

    // The register in front and active, its map box in sight.
    reg->raise();
    reg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(reg, 30000)) << "the register did not become active";
    QLabel* mapBox = reg->ctl<QLabel>(QStringLiteral("picGazou"), 9);
    ASSERT_NE(mapBox, nullptr);
    if (auto* port = reg->findChild<QScrollArea*>())
        port->ensureWidgetVisible(mapBox);
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(reg));  // where the manager keeps it
    ASSERT_TRUE(mapBox->isVisible());
    const QPoint at = mapBox->mapToGlobal(mapBox->rect().center());
    boxes.clear();

    // The user's double click on the map box, as the X server delivers it.
    QProcess click;
    click.start(xdotool, {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                          QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                          QStringLiteral("1")});
    QElapsedTimer t;
    t.start();
    while (click.state() != QProcess::NotRunning && t.elapsed() < 20000)
        QTest::qWait(20);
    fPAtlasMaps* map = nullptr;
    for (t.restart(); t.elapsed() < 20000 && !(map && map->isVisible()); QTest::qWait(20))
        map = fPAtlasMaps::loaded();
    ASSERT_NE(map, nullptr) << "the map window did not open: " << boxes.join(u'/').toStdString();
    ASSERT_TRUE(map->isVisible());

    // In front and active: Qt's focus window and the window manager's active window.
    waitForTheFocus(map);
    EXPECT_EQ(QGuiApplication::focusWindow(), map->windowHandle()) << "focus: " << focusName();
    EXPECT_EQ(activeWindowOfTheManager(xdotool), quint64(map->winId()));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();

    map->close();
    QApplication::processEvents();
    fPAtlasMaps::unload();
    reg->close();
    QApplication::processEvents();
}

// Runs xdotool with the arguments and waits for it (bounded).
void runXdotool(const QString& xdotool, const QStringList& arguments) {
    QProcess p;
    p.start(xdotool, arguments);
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 20000)
        QTest::qWait(20);
    QTest::qWait(300);
}

// The rent's own menu, opened by a right click the X server delivers, acts on the selected
// part of the number, and a switch to another window and back leaves the box as it was:
// neither rewrites it as leaving does; the next field reached by Tab does.
TEST_F(FirstDay, UnderAWindowManagerTheRentsMenuAndAWindowSwitchDoNotLeaveTheBox) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    const QString& xdotool = tools.xdotool;
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    reg->raise();
    reg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(reg, 30000)) << "the register did not become active";
    auto* rent = reg->ctl<VbTextBox>(QStringLiteral("txtChinryo"));
    if (auto* port = reg->findChild<QScrollArea*>())
        port->ensureWidgetVisible(rent);
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(reg));  // where the manager keeps it
    const QPoint at = rent->mapToGlobal(QPoint(6, rent->height() / 2));
    runXdotool(xdotool, {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                         QStringLiteral("1")});
    ASSERT_EQ(QApplication::focusWidget(), rent);
    ASSERT_EQ(rent->text(), QStringLiteral("80000"));
    rent->setSelection(1, 3);
    runXdotool(xdotool, {QStringLiteral("click"), QStringLiteral("3")});
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";
    QAction* copy = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().section(u'\t', 0, 0) == QStringLiteral("コピー(&C)"))
            copy = a;
    ASSERT_NE(copy, nullptr);
    const QPoint item = menu->mapToGlobal(menu->actionGeometry(copy).center());
    runXdotool(xdotool, {QStringLiteral("mousemove"), QString::number(item.x()), QString::number(item.y()), QStringLiteral("click"),
                         QStringLiteral("1")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("000"));
    EXPECT_EQ(QApplication::focusWidget(), rent);
    EXPECT_EQ(rent->text(), QStringLiteral("80000"));

    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.resize(200, 80);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, 30000));
    runXdotool(xdotool, {QStringLiteral("windowactivate"), QString::number(other.winId())});
    waitForTheFocus(&other);
    EXPECT_EQ(rent->text(), QStringLiteral("80000")) << "the switch left the box";
    runXdotool(xdotool, {QStringLiteral("windowactivate"), QString::number(reg->winId())});
    waitForTheFocus(reg);
    EXPECT_EQ(QApplication::focusWidget(), rent);
    EXPECT_EQ(rent->text(), QStringLiteral("80000"));
    QTest::keyClick(rent, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(rent->text(), QStringLiteral("¥80,000"));
    reg->close();
    QApplication::processEvents();
}

TEST_F(FirstDay, UnderAWindowManagerTheMatchingListMadeFromTheSearchIsActive) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QPointer<fCustSrch> search;
    QPointer<fCustList> list;
    ASSERT_NO_FATAL_FAILURE(makeTheMatchingListFromTheMenu(search, list));
    waitForTheFocus(list);
    EXPECT_EQ(QGuiApplication::focusWindow(), list->windowHandle()) << "focus: " << focusName();
    EXPECT_EQ(activeWindowOfTheManager(tools.xdotool), quint64(list->winId()));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(FirstDay, UnderAWindowManagerTheSheetViewShowsItsPageWhole) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    QString propertyNo;
    ASSERT_NO_FATAL_FAILURE(saveAndLoadFromTheList(reg, QStringLiteral("グリーンハイツ"), propertyNo));

    // 図面: the editor's 保存, then the sheet view, measured once it is active.
    int viewed = 0, zoom = 0, pageWidth = 0;
    bool active = false;
    const auto editor = whenModal<dDrawEdit>([](dDrawEdit* e) { e->findChild<QAction*>(QStringLiteral("ID_Save"))->trigger(); });
    const auto view = whenModal<dDrawView>([&](dDrawView* v) {
        ++viewed;
        active = QTest::qWaitForWindowActive(v, 30000);
        waitUntilFramed(v);  // and the manager's last resize
        if (auto* page = v->findChild<PrintPreview*>()) {
            zoom = page->zoom();
            pageWidth = page->pageImage().width();
        }
        v->findChild<QAction*>(QStringLiteral("ID_Close"))->trigger();
    });
    boxes.clear();
    QTest::mouseClick(reg->ctl<QLabel>(QStringLiteral("picGazou"), 3), Qt::LeftButton);
    ASSERT_EQ(viewed, 1) << "the sheet view did not open: " << boxes.join(u'/').toStdString();
    EXPECT_TRUE(active);
    EXPECT_GE(zoom, 70);
    EXPECT_GE(pageWidth, 800);
}

// A least window size holds for the whole window the manager frames: made smaller, the
// property register and the customer search spring back to 1000 x 700 pixels with
// their title bar and borders.
TEST_F(FirstDay, UnderAWindowManagerALeastWindowSizeIsTheFramedSize) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const struct {
        const char* name;
        std::function<QWidget*()> open;
        QSize least;
    } cases[] = {
        {"property register",
         [this]() -> QWidget* {
             clickInTheMenu(QStringLiteral("pbEstMast"));
             return fEstMastEx::sharedInstance(false);
         },
         {1000, 700}},
        {"customer search",
         [this]() -> QWidget* {
             clickInTheMenu(QStringLiteral("pbCustList"));
             const auto searches = TestWindows::topLevel<fCustSrch>();
             return searches.size() == 1 ? searches.front() : nullptr;
         },
         {1000, 700}},
    };
    // The register's column chooser: at least 7,650 twips high with its frame.
    {
        SCOPED_TRACE("column chooser");
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbEstMast")));
        fEstMastEx* reg = fEstMastEx::sharedInstance(false);
        ASSERT_NE(reg, nullptr);
        int outerHeight = 0;
        bool framed = false;
        const auto chooser = whenModal<dColumnChooser>([&](dColumnChooser* d) {
            framed = waitUntilFramed(d);
            d->resize(d->width(), 100);
            // the manager's answer: the frame back at the least height
            QTest::qWaitFor([&] { return d->frameGeometry().height() == 7650 / TwipsPerPixel; }, 30000);
            outerHeight = d->frameGeometry().height();
            d->reject();
            d->close();
        });
        reg->ctl<QPushButton>(QStringLiteral("pbChooser"))->click();
        EXPECT_TRUE(framed);
        EXPECT_EQ(outerHeight, 7650 / TwipsPerPixel);
        reg->close();
        QTest::qWait(200);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = c.open();
        ASSERT_NO_FATAL_FAILURE(expectTheFramedLeastSize(w, c.least));
        w->close();
        QTest::qWait(200);
    }
}

// The message window's width and height are its outer size: at least 6,000 twips
// wide with its frame, and its label's bottom 540 twips above the frame's bottom.
TEST_F(FirstDay, UnderAWindowManagerTheMessageWindowHasItsOuterSize) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    dAboutBox::ShowWindow(QStringLiteral("データを読み込んでいます"), QStringLiteral("確認"), 2);
    dAboutBox* box = dAboutBox::current();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(waitUntilFramed(box)) << "the window was not framed";
    const int tpp = std::max<int>(1, TwipsPerPixel);
    EXPECT_EQ(box->frameGeometry().width(), 6000 / tpp);
    const QLabel* label = box->findChild<QLabel*>(QStringLiteral("lbMsge"));
    ASSERT_NE(label, nullptr);
    const int labelBottom = label->geometry().bottom() + 1;
    EXPECT_EQ(box->frameGeometry().height(), labelBottom + 540 / tpp);
    dAboutBox::CloseWindow();
}

// The website output window opens at the size its layout table gives, frame and title
// bar included.
TEST_F(FirstDay, UnderAWindowManagerTheWebsiteOutputWindowHasItsOuterSize) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QPointer<fHpWin> hp;
    ASSERT_NO_FATAL_FAILURE(openTheOneFromTheMenu(QStringLiteral("pbHPupld"), hp));
    ASSERT_TRUE(QTest::qWaitForWindowActive(hp, 30000));
    ASSERT_TRUE(waitUntilFramed(hp));
    ASSERT_GT(hp->frameGeometry().height(), hp->height()) << "no frame from the window manager";
    // No phone site, no zip upload, no portal: 6615 by 5310 twips.
    EXPECT_NEAR(hp->frameGeometry().width(), 6615 / TwipsPerPixel, 1);
    EXPECT_NEAR(hp->frameGeometry().height(), 5310 / TwipsPerPixel, 1);
    hp->close();
    QApplication::processEvents();
}

// チラシ印刷 at the size it opens with: every template layout's preview lies whole in
// the window, and its fitted page whole in the preview.
TEST_F(FirstDay, UnderAWindowManagerEveryFlyerPreviewIsWholeAtTheOpeningSize) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QPointer<fAdvPrint> screen;
    ASSERT_NO_FATAL_FAILURE(openTheOneFromTheMenu(QStringLiteral("pbChirashi"), screen));
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen, 30000));
    ASSERT_TRUE(waitUntilFramed(screen));  // and the manager's last resize
    auto* tabs = screen->findChild<QTabBar*>(QStringLiteral("TabStrip1"));
    ASSERT_NE(tabs, nullptr);
    for (int t = 0; t < 4; ++t) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(t).center());
        QTest::qWait(200);
        auto* preview = screen->findChild<PrintPreview*>(QStringLiteral("VsPreview(%1)").arg(t));
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->isVisible()) << t;
        // (its own children cover its middle: the region reaches every edge)
        EXPECT_EQ(preview->visibleRegion().boundingRect(), preview->rect())
            << "layout " << t + 1 << ": " << preview->width() << " x " << preview->height() << " in a window of "
            << screen->width() << " x " << screen->height();
        auto* view = preview->findChild<QScrollArea*>(QStringLiteral("scrPage"));
        auto* picture = preview->findChild<QLabel*>(QStringLiteral("lblPicture"));
        ASSERT_TRUE(view && picture);
        const QRect page = preview->shownPageRect(0).translated(picture->mapTo(view->viewport(), QPoint(0, 0)));
        EXPECT_FALSE(page.isEmpty()) << t;
        EXPECT_TRUE(view->viewport()->rect().contains(page)) << "layout " << t + 1;
    }
    delete screen;
}

// The flyer screen and its preview, made smaller than their least sizes, spring back to
// outer sizes (the frame and title bar included) of exactly those figures.
TEST_F(FirstDay, UnderAWindowManagerTheFlyerWindowsKeepTheirLeastOuterSizes) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QPointer<fAdvPrint> screen;
    ASSERT_NO_FATAL_FAILURE(openTheOneFromTheMenu(QStringLiteral("pbChirashi"), screen));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen, 30000));
    expectTheFramedLeastSize(screen, QSize(1000, 700));
    QTest::mouseClick(screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 1), Qt::LeftButton);   // ﾌﾟﾚﾋﾞｭｰ
    const auto previews = TestWindows::topLevel<fAdvView>();
    ASSERT_EQ(previews.size(), 1) << boxes.join(u'/').toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(previews.front(), 30000));
    expectTheFramedLeastSize(previews.front(), QSize(440, 400));
    delete previews.front().data();
    delete screen;
}

// The bulk edit at the opening size (データメンテ from the main menu, 物件情報, 編集): the list
// keeps its buttons and rows under the settings pane, which scrolls to its last item.
TEST_F(FirstDay, UnderAWindowManagerTheBulkEditPaneLeavesTheListItsButtonsAndRows) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const auto screenBack = onTheOfficesScreen();
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbDataMainte")));
    const auto windows = TestWindows::topLevel<fDBDel>();
    ASSERT_EQ(windows.size(), 1) << boxes.join(u'/').toStdString();
    QPointer<fDBDel> maintenance = windows.front().data();
    maintenance->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"))->setCurrentIndex(0);  // 物件情報
    ASSERT_TRUE(waitUntilFramed(maintenance));  // framed and laid out at the opening size
    QTest::mouseClick(maintenance->findChild<QPushButton*>(QStringLiteral("rbnOperationMode(1)")), Qt::LeftButton);
    QApplication::processEvents();
    auto* setup = maintenance->findChild<QFrame*>(QStringLiteral("fraSetup(0)"));
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->isVisible());
    auto* list = maintenance->findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"));
    ASSERT_NE(list, nullptr);
    QWidget* under = list->parentWidget();
    const QRect shown = under->visibleRegion().boundingRect();
    for (const char* name : {"pbDel(0)", "rbnSelect(0)"}) {
        auto* b = maintenance->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->isVisible()) << name;
        EXPECT_TRUE(shown.contains(b->geometry())) << name << " " << b->geometry().y() << "+" << b->height() << " in "
                                                   << shown.height();
    }
    const int rows = list->verticalHeader()->defaultSectionSize();
    EXPECT_GE(list->height(), list->horizontalHeader()->height() + 3 * rows) << list->height();
    EXPECT_TRUE(shown.contains(list->geometry().adjusted(0, 0, 0, -(list->height() - list->horizontalHeader()->height() - 3 * rows))));
    // The frame's last item is reached by the pane's scrolling.
    QWidget* last = nullptr;
    const auto bottom = [setup](QWidget* w) { return w->mapTo(setup, QPoint(0, w->height())).y(); };
    for (QWidget* w : setup->findChildren<QWidget*>())
        if (!w->isWindow() && w->window() == setup->window() && w->isVisibleTo(setup) && (last == nullptr || bottom(w) > bottom(last)))
            last = w;
    ASSERT_NE(last, nullptr);
    QScrollArea* pane = nullptr;  // the pane of this tab (each tab has its "Command_Middle")
    for (QWidget* p = setup->parentWidget(); p != nullptr && pane == nullptr; p = p->parentWidget())
        pane = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(pane, nullptr);
    pane->ensureWidgetVisible(last);
    QApplication::processEvents();
    const QRect lastInPane(last->mapTo(pane->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(pane->viewport()->rect().contains(lastInPane)) << lastInPane.y() << " of " << pane->viewport()->height();
    maintenance->close();
    QApplication::processEvents();
    delete maintenance.data();
}

// The least sizes of the mail, list, flyer and building windows hold for the whole
// window the manager frames: each, made smaller, springs back to its least size with
// its title bar and borders. A modal window is checked while it runs.
TEST_F(FirstDay, UnderAWindowManagerEveryLeastWindowSizeIsTheFramedSize) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const int tpp = std::max<int>(1, TwipsPerPixel);
    int modalChecks = 0;
    QPointer<fAdvPrint> flyers;
    QPointer<fCustList> list;
    const auto only = [](auto windows) -> QWidget* { return windows.size() == 1 ? windows.front().data() : nullptr; };
    const struct {
        const char* name;
        std::function<QWidget*()> open;  // the window shown, or nullptr once a modal one was checked
        QSize least;
    } cases[] = {
        {"data maintenance",
         [this, &only]() -> QWidget* {
             clickInTheMenu(QStringLiteral("pbDataMainte"));
             return only(TestWindows::topLevel<fDBDel>());
         },
         {13500 / tpp, 9900 / tpp}},
        {"operation log viewer",
         [this]() -> QWidget* {
             QTest::qWait(200);  // the menu is back from the data maintenance
             QWidget* w = nullptr;
             WindowRegistry::open(QStringLiteral("fLogView"), FeatureRequest{.menu = menu}, w);
             return w;
         },
         {600, 600}},
        {"compose window",
         []() -> QWidget* {
             QWidget* w = nullptr;
             WindowRegistry::open(FeatureRequest{}, fMailSendRequest{}, w);
             return w;
         },
         {1000, 700}},
        {"sent-list search",
         [this]() -> QWidget* {
             // the statement the list printing screen hands over
             SendListQuery = {QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("送信済みリスト")),
                              QStringLiteral("ASC"), QStringLiteral("顧客番号")};
             QWidget* w = nullptr;
             WindowRegistry::open(FeatureRequest{}, fSendListSrchRequest{.Owner = menu}, w);
             return w;
         },
         {1000, 700}},
        {"failed receptions",
         [this]() -> QWidget* {
             QWidget* w = nullptr;
             WindowRegistry::open(QStringLiteral("fMailErr"), FeatureRequest{.menu = menu}, w);
             return w;
         },
         {842, 519}},
        {"template window",
         [this, &only]() -> QWidget* {
             menu->findChild<QAction*>(QStringLiteral("ID_Tool_MailSet"))->trigger();
             return only(TestWindows::topLevel<fSignMast>());
         },
         {12900 / tpp, 10500 / tpp}},
        {"template choice",
         [&modalChecks, tpp]() -> QWidget* {
             fSignChoice::setShowHook([&modalChecks, tpp](QDialog& d) {
                 d.show();
                 expectTheFramedLeastSize(&d, {13965 / tpp, 8400 / tpp});
                 ++modalChecks;
             });
             fSignChoice choice;
             choice.ActionNo = 1;
             choice.PhMode = 1;
             choice.AutoMode = true;
             choice.SubLoad(false);
             fSignChoice::setShowHook({});
             return nullptr;
         },
         {}},
        {"customer register",
         [this]() -> QWidget* {
             clickInTheMenu(QStringLiteral("pbCustMast"));
             return fCustMast::sharedInstance(false);
         },
         {1085, 700}},
        {"matching list",
         [this, &list]() -> QWidget* {
             QPointer<fCustSrch> search;
             makeTheMatchingListFromTheMenu(search, list);
             if (search)
                 search->close();
             return list.data();
         },
         {910, 600}},
        {"matching list preview",
         [&list, &modalChecks]() -> QWidget* {
             if (!list)
                 return nullptr;
             TestDialogs::whenModal<fCustLstView>([&modalChecks](fCustLstView* v) {
                 expectTheFramedLeastSize(v, {591, 506});
                 ++modalChecks;
                 v->close();
             });
             QWidget* none = nullptr;
             WindowRegistry::open(FeatureRequest{.menu = list}, fCustLstViewRequest{.List = list->findChild<FlexGrid*>(QStringLiteral("VsList"))}, none);
             return nullptr;
         },
         {}},
        {"flyer print screen",
         [this, &only, &flyers, &list]() -> QWidget* {
             if (list)
                 list->close();  // the menu comes back
             QTest::qWait(200);
             clickInTheMenu(QStringLiteral("pbChirashi"));
             flyers = qobject_cast<fAdvPrint*>(only(TestWindows::topLevel<fAdvPrint>()));
             return flyers.data();
         },
         {1000, 700}},
        {"flyer preview",
         [&flyers]() -> QWidget* {
             fAdvViewRequest page;
             page.Image2_1 = page.Image2_2 = {999, 999};
             page.Image4_1 = page.Image4_2 = {999, 999, 999, 999};
             page.Image9 = QList<int>(8, 999);
             page.FrameType = 1;
             page.Contents = QStringList{QString(), QString()};
             page.PrintType = 1;
             QWidget* w = nullptr;
             WindowRegistry::open(FeatureRequest{.menu = flyers.data()}, page, w);
             return w;
         },
         {440, 400}},
        {"building register",
         [this, &only, &flyers]() -> QWidget* {
             delete flyers.data();  // the menu comes back
             QTest::qWait(200);
             clickInTheMenu(QStringLiteral("pbTouMast"));
             return only(TestWindows::topLevel<fTouMast>());
         },
         {1000, 700}},
        {"property search of the building register",
         [&only]() -> QWidget* {
             auto* buildings = qobject_cast<fTouMast*>(only(TestWindows::topLevel<fTouMast>()));
             if (!buildings)
                 return nullptr;
             QTest::mouseClick(buildings->findChild<QPushButton*>(QStringLiteral("pbSearch")), Qt::LeftButton);
             return fEstSrchEx::loaded();
         },
         {1000, 700}},
        {"bulk building deletion",
         [this]() -> QWidget* {
             QWidget* w = nullptr;
             WindowRegistry::open(FeatureRequest{.menu = menu}, fTouDelsetRequest{}, w);
             return w;
         },
         {842, 519}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int checkedBefore = modalChecks;
        boxes.clear();
        QWidget* w = c.open();
        if (w == nullptr) {
            EXPECT_EQ(modalChecks, checkedBefore + 1) << "the window did not open: " << boxes.join(u'/').toStdString();
            continue;
        }
        expectTheFramedLeastSize(w, c.least);
        if (qobject_cast<fAdvPrint*>(w) == nullptr && qobject_cast<fCustList*>(w) == nullptr
            && qobject_cast<fTouMast*>(w) == nullptr)
            w->close();  // the flyer screen and the list stay for the windows they open
        QTest::qWait(200);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    }
    if (fEstSrchEx* search = fEstSrchEx::loaded())
        search->Unload();
    for (const auto& w : TestWindows::topLevel<fTouMast>())
        delete w.data();
    delete flyers.data();
    QApplication::processEvents();
}

// On a new data folder every window opens at the top left of the work area, also those
// that show themselves before they place themselves: once the manager has framed and
// sized them, their frame's corner is the work area's corner.
TEST_F(FirstDay, UnderAWindowManagerWindowsShownBeforeTheyArePlacedOpenAtTheTopLeft) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const auto screenBack = onTheOfficesScreen();
    const QRect area = SysLib::AvailableScreenArea(menu);
    const auto only = [](auto windows) -> QWidget* { return windows.size() == 1 ? windows.front().data() : nullptr; };
    QPointer<QWidget> documents;
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } cases[] = {
        {"顧客情報検索",
         [this, &only]() -> QWidget* {
             clickInTheMenu(QStringLiteral("pbCustList"));
             return only(TestWindows::topLevel<fCustSrch>());
         }},
        {"スケジュールマスタ",
         [this]() -> QWidget* {
             clickInTheMenu(QStringLiteral("pbSchedul"));
             return fSchedular::instance();
         }},
        {"原稿編集",
         [this, &only, &documents]() -> QWidget* {
             QWidget* list = nullptr;
             WindowRegistry::open(FeatureRequest{.menu = menu}, fStpDocumentRequest{}, list);
             documents = list;
             if (list == nullptr)
                 return nullptr;
             QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("pbNew")), Qt::LeftButton);
             return only(TestWindows::topLevel<fStpDocEdit>());
         }},
        {"シナリオ管理",
         [this]() -> QWidget* {
             QWidget* w = nullptr;
             WindowRegistry::open(FeatureRequest{.menu = menu}, fStpScenarioRequest{.OwnerHandle = menu}, w);
             return w;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        QPointer<QWidget> w = c.open();
        ASSERT_NE(w, nullptr) << "the window did not open: " << boxes.join(u'/').toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 30000));
        ASSERT_TRUE(waitUntilFramed(w)) << "the window was not framed";  // and placed again
        EXPECT_EQ(w->frameGeometry().topLeft(), area.topLeft())
            << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << " x "
            << w->frameGeometry().height();
        w->close();
        QTest::qWait(200);
        if (documents) {
            documents->close();
            QTest::qWait(200);
        }
    }
}

// The windows that open centred on the screen are centred with their title bar and
// borders: the column count, the floor-plan order, the version window and the exit box.
TEST_F(FirstDay, UnderAWindowManagerCentredWindowsAreCentredWithTheirFrame) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* window;
        const char* close;  // the button that closes it
        std::function<void()> open;
    } cases[] = {
        {"dColumnsSet", "cmdCancel",
         [] {
             int count = 2;
             dColumnsSet::instance().OpenDlg(count);
         }},
        {"fPlanMast", "pbCancel", [this] { fPlanMast::ShowDlg(menu); }},
        {"fSysVer", "pbOK", [] { fSysVer::ShowInformation(); }},
        {"dExitBox", "cmdCancel",
         [this] {
             MsgBox::setHandler({});  // the real exit box (the last case)
             dExitBox::ShowBox(menu, QStringLiteral("終了"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        bool framed = false;
        QRect outer;
        QObject looking;  // ends the look when the case ends
        // the window once it is shown (a modal loop of its own runs meanwhile)
        std::function<void(int)> whenShown = [&](int left) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String(c.window)) {
                    framed = waitUntilFramed(w);
                    outer = w->frameGeometry();
                    QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(c.close)), Qt::LeftButton);
                    return;
                }
            if (left > 0)
                QTimer::singleShot(20, &looking, [&whenShown, left] { whenShown(left - 1); });
        };
        QTimer::singleShot(0, &looking, [&whenShown] { whenShown(500); });
        c.open();
        ASSERT_TRUE(framed) << "the window was not shown and framed";
        EXPECT_NEAR(outer.center().x(), area.center().x(), 1) << outer.x() << "," << outer.y();
        EXPECT_NEAR(outer.center().y(), area.center().y(), 1) << outer.x() << "," << outer.y();
        QTest::qWait(200);
    }
}

// A window with no stored size yet opens at its least size with its frame: the schedule
// list print, the agent list print, the list printing screen and the scenario editor.
TEST_F(FirstDay, UnderAWindowManagerAWindowWithNoStoredSizeOpensAtItsOuterSize) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const int tpp = std::max<int>(1, TwipsPerPixel);
    const auto outerOnceFramed = [](QWidget* w, QSize& outer, bool& framed) {
        framed = waitUntilFramed(w);
        outer = w->frameGeometry().size();
    };
    {
        SCOPED_TRACE("list printing screen");
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbPrint")));
        fEstPrnt* print = fEstPrnt::instance();
        ASSERT_NE(print, nullptr) << boxes.join(u'/').toStdString();
        QSize outer;
        bool framed = false;
        outerOnceFramed(print, outer, framed);
        EXPECT_TRUE(framed);
        EXPECT_EQ(outer, QSize(1000, 700));
        print->close();
        QTest::qWait(200);
    }
    {
        SCOPED_TRACE("schedule list print");
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbSchedul")));
        fSchedular* schedular = fSchedular::instance();
        ASSERT_NE(schedular, nullptr) << boxes.join(u'/').toStdString();
        QSize outer;
        bool framed = false;
        const auto printWindow = whenModal<fSchedulPrint>([&](fSchedulPrint* w) {
            outerOnceFramed(w, outer, framed);
            w->close();
        });
        fSchedulPrint::DataReport_Open(QStringLiteral("C"), *schedular, schedular);
        EXPECT_TRUE(framed);
        EXPECT_EQ(outer, QSize(1000, 700));
        schedular->close();
        QTest::qWait(200);
    }
    {
        SCOPED_TRACE("agent list print");
        ldb::DataSource none;
        mShellKt::ConnectDataControl(none);
        none.setRecordSource(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No<0"));
        none.refresh();
        QSize outer;
        bool framed = false;
        const auto printWindow = whenModal<fAgentPrint>([&](fAgentPrint* w) {
            outerOnceFramed(w, outer, framed);
            w->close();
        });
        fAgentPrint::Document_Print(none, 1, menu);
        EXPECT_TRUE(framed);
        EXPECT_EQ(outer, QSize(1000, 700));
    }
    {
        SCOPED_TRACE("scenario editor");
        QWidget* w = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = menu}, fStpScenSetRequest{.screenMode = 1}, w));
        QPointer<QWidget> editor = w;
        ASSERT_NE(w, nullptr) << boxes.join(u'/').toStdString();
        QSize outer;
        bool framed = false;
        outerOnceFramed(w, outer, framed);
        EXPECT_TRUE(framed);
        EXPECT_EQ(outer, QSize(15000 / tpp, 9600 / tpp));
        if (editor)
            editor->close();
        QTest::qWait(200);
    }
}

} // namespace

namespace {

// At the size each window opens with, its named controls show their captions whole: a
// control is at least as wide as it asks to be, a list as its widest entry asks, a box
// its text's advance inside the frame. The matching window (cmbMailType in its row of
// ten), the template window's action list and the read-only property view opened from
// the flyer screen (the structure box).
TEST_F(FirstDay, UnderAWindowManagerTheNamedCaptionsAreWholeAtTheOpeningSizes) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    // the office's screen: 1600 x 1000 with a panel
    const auto screenBack = onTheOfficesScreen();
    // A property of the longest structure a new folder offers in its list, and a customer.
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
    const QString propertyNo = one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名='グリーンハイツ'"));
    ASSERT_NE(propertyNo, QStringLiteral("(none)")) << boxes.join(u'/').toStdString();
    reg->close();
    QApplication::processEvents();
    const QString structure = QStringLiteral("鉄筋ｺﾝｸﾘｰﾄ造");
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 建物構造=") + ldb::sqltext::quoteText(structure)
               + QStringLiteral(" WHERE 物件番号=") + propertyNo);
    QString customerNo;
    ASSERT_NO_FATAL_FAILURE(addCustomerWithAWish(QStringLiteral("山田太郎"), QStringLiteral("yamada@example.jp"),
                                                 QStringLiteral("5"), QStringLiteral("10"), customerNo));

    struct Figure {
        QString control;
        int width = 0, need = 0;
    };
    QStringList cut;
    const auto measured = [&cut](const char* window, QWidget* w, const std::function<QList<Figure>()>& figures) {
        ASSERT_NE(w, nullptr) << window;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 30000)) << window;
        ASSERT_TRUE(waitUntilFramed(w)) << window << " was not framed";
        const QList<Figure> all = figures();
        ASSERT_FALSE(all.isEmpty()) << window;
        for (const Figure& f : all)
            if (f.width < f.need)
                cut << QStringLiteral("%1 %2: %3 px of %4 (window %5 x %6)")
                           .arg(QString::fromUtf8(window), f.control)
                           .arg(f.width)
                           .arg(f.need)
                           .arg(w->frameGeometry().width())
                           .arg(w->frameGeometry().height());
    };

    {
        SCOPED_TRACE("the read-only property view");
        QPointer<fAdvPrint> screen;
        ASSERT_NO_FATAL_FAILURE(openTheOneFromTheMenu(QStringLiteral("pbChirashi"), screen));
        auto* number = screen->ctl<VbTextBox>(QStringLiteral("txtBukkenEx1"), 0);
        ASSERT_NE(number, nullptr);
        number->setFocus();
        QTest::keyClicks(number, propertyNo);
        QTest::keyClick(number, Qt::Key_Return);
        ASSERT_FALSE(number->tag().isEmpty()) << boxes.join(u'/').toStdString();
        const QWidgetList before = QApplication::topLevelWidgets();
        QTest::mouseClick(screen->ctl<QPushButton>(QStringLiteral("pbPrevEx1"), 0), Qt::LeftButton);
        fEstMastEx* view = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<fEstMastEx*>(w); p && p->isVisible() && !before.contains(w))
                view = p;
        ASSERT_NO_FATAL_FAILURE(measured("物件表示", view, [&]() -> QList<Figure> {
            auto* box = view->ctl<VbComboBox>(QStringLiteral("cobKouzou"));
            if (!box || !box->lineEdit() || box->text() != structure)
                return {};
            const QLineEdit* edit = box->lineEdit();
            // the line edit keeps 2 px at either side of its text
            return {{QStringLiteral("cobKouzou"), edit->contentsRect().width() - 4,
                     QFontMetrics(edit->font()).horizontalAdvance(structure)}};
        }));
        view->close();
        QApplication::processEvents();
        delete screen.data();
        QApplication::processEvents();
    }
    {
        SCOPED_TRACE("the customer's matching window");
        fCustMast* cust = nullptr;
        fCustMatch* match = nullptr;
        ASSERT_NO_FATAL_FAILURE(openTheCustomersMatching(customerNo, cust, match));
        // The mail type's field holds its longest entry, at the opening and the least size.
        const auto mailType = [&]() -> QList<Figure> {
            auto* type = match->findChild<QComboBox*>(QStringLiteral("cmbMailType"));
            if (!type || !type->isVisible())
                return {};
            const QString longest = QStringLiteral("TEXT形式");
            return {{QStringLiteral("cmbMailType"), comboFieldWidth(type), type->fontMetrics().horizontalAdvance(longest)}};
        };
        ASSERT_NO_FATAL_FAILURE(measured("マッチング", match, mailType));
        match->resize(200, 150);
        ASSERT_TRUE(waitUntilFramed(match));  // the manager's answer
        ASSERT_NO_FATAL_FAILURE(measured("マッチング (least size)", match, mailType));
        delete match;
        cust->close();
        QApplication::processEvents();
    }
    {
        SCOPED_TRACE("the template window");
        menu->findChild<QAction*>(QStringLiteral("ID_Tool_MailSet"))->trigger();
        const auto signs = TestWindows::topLevel<fSignMast>();
        ASSERT_EQ(signs.size(), 1) << boxes.join(u'/').toStdString();
        QPointer<fSignMast> sign = signs.front().data();
        QTest::mouseClick(sign->findChild<QPushButton*>(QStringLiteral("SSRType(0)")), Qt::LeftButton);  // ひな形
        ASSERT_NO_FATAL_FAILURE(measured("ひな形・署名", sign, [&]() -> QList<Figure> {
            auto* actions = sign->findChild<QListWidget*>(QStringLiteral("ListAction"));
            if (!actions || !actions->isVisible() || actions->count() == 0)
                return {};
            QList<Figure> out;
            for (int i = 0; i < actions->count(); ++i)
                out.append({QStringLiteral("ListAction ") + actions->item(i)->text(), actions->viewport()->width(),
                            actions->sizeHintForIndex(actions->model()->index(i, 0)).width()});
            return out;
        }));
        sign->close();
        QApplication::processEvents();
        delete sign.data();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u"; ").toStdString();
}

// Keys and clicks through the X server (xdotool), the events run while it works.
void xdotool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    QElapsedTimer t;
    for (t.start(); p.state() != QProcess::NotRunning && t.elapsed() < 20000;)
        QTest::qWait(20);
}

// A mail received into 受信フォルダ (imported from a file), its row clicked, Delete,
// Esc on the question, Delete again: the mail window is active again after the box, so
// the question comes a second time. Keys and the click go through the X server to the
// window that has the focus.
TEST_F(FirstDay, UnderAWindowManagerTheWindowThatAskedHasTheFocusAgainAfterTheBox) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbKeltoMailer")));
    const auto mailWindows = TestWindows::topLevel<fMailMast>();
    ASSERT_EQ(mailWindows.size(), 1) << "the mail window did not open: " << boxes.join(u'/').toStdString();
    QPointer<fMailMast> mail = mailWindows.front().data();

    // The customer's mail, saved by the office's old mail program as a file.
    QTemporaryDir outside;
    const QString eml = outside.filePath(QStringLiteral("inquiry.eml"));
    {
        QFile f(eml);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("From: yamada@example.jp\r\nTo: office@example.jp\r\nSubject: inquiry\r\n"
                "Date: Wed, 01 Apr 2026 08:30:00 +0900\r\nMessage-ID: <wm-1@example.jp>\r\n"
                "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=\"us-ascii\"\r\n\r\nHello.\r\n");
    }
    FileChooser::setHandler([&eml](const FileChooser::OpenRequest&) { return eml; });
    const auto chooserBack = qScopeGuard([] { FileChooser::setHandler({}); });
    mail->tool(QStringLiteral("ID_INPORT"))->trigger();
    mail->FolderNodeClicked(mail->mailTree()->node(mail->MailBoxKey() + QStringLiteral("受信フォルダ\\")));
    FlexGrid* list = mail->mailList();
    int row = -1;
    for (int r = 1; r < list->Rows(); ++r)
        if (list->TextMatrix(r, list->ColIndex(QStringLiteral("件名"))) == QStringLiteral("inquiry"))
            row = r;
    ASSERT_GT(row, 0) << "the imported mail is not listed: " << boxes.join(u'/').toStdString();

    mail->raise();
    mail->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mail, 30000)) << "the mail window did not become active";
    QTest::qWait(300);

    // The questions as the user sees them: each answered with Esc through the X server.
    MsgBox::setHandler({});
    const auto scripted = qScopeGuard([this] { scriptTheBoxes(); });
    int asked = 0;
    bool answering = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || answering || box->promptLabel()->text() != QStringLiteral("1件のメールを削除します。"))
            return;
        answering = true;
        ++asked;
        QTest::qWaitForWindowActive(box, 30000);
        xdotool(tools.xdotool, {QStringLiteral("key"), QStringLiteral("Escape")});
        for (QElapsedTimer t; !t.isValid() || (box->isVisible() && t.elapsed() < 30000);) {
            if (!t.isValid())
                t.start();
            QTest::qWait(20);
        }
        answering = false;
    });
    watch.start();

    list->scrollTo(list->gridModel()->index(row - 1, 0));
    const QRect cell = list->visualRect(list->gridModel()->index(row - 1, list->ColIndex(QStringLiteral("件名")) - 1));
    const QPoint at = list->viewport()->mapToGlobal(cell.center());
    xdotool(tools.xdotool, {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                            QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(300);
    // On a busy machine the server may repeat a key whose release comes late: each Delete
    // must bring the question at least once more.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        const int before = asked;
        xdotool(tools.xdotool, {QStringLiteral("key"), QStringLiteral("Delete")});
        QElapsedTimer t;
        for (t.start(); (asked == before || answering || QApplication::activeModalWidget()) && t.elapsed() < 30000;)
            QTest::qWait(20);
        EXPECT_GT(asked, before) << "focus: " << focusName();
        QTest::qWait(300);
    }
    watch.stop();
    EXPECT_GE(asked, 2);
    EXPECT_EQ(QGuiApplication::focusWindow(), mail->windowHandle()) << "focus: " << focusName();
    mail->close();
    QApplication::processEvents();
}

// The appearance editor's picture buttons (背景・画像設定: 背景画像, the logo's 参照) open
// the file chooser over the editor: opened again and again it stands exactly where it
// stood at its first opening (Qt centres it over the editor), and the editor under it
// stays where it stood.
TEST_F(FirstDay, UnderAWindowManagerTheFileChooserOpenedAgainStandsWhereItStood) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QPointer<fHpColor> editor = openTheAppearanceEditor();
    ASSERT_NE(editor, nullptr);
    const auto closeEditor = qScopeGuard([&editor] { delete editor.data(); });
    ASSERT_TRUE(waitUntilFramed(editor));
    // the settings tab, clicked on its tab
    QTabBar* tabs = nullptr;
    int settingsTab = -1;
    for (QTabBar* bar : editor->findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).trimmed() == QStringLiteral("背景・画像設定")) {
                tabs = bar;
                settingsTab = i;
            }
    ASSERT_NE(tabs, nullptr) << "no 背景・画像設定 tab";
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(settingsTab).center());
    ASSERT_EQ(tabs->currentIndex(), settingsTab);
    const QPoint editorCorner = editor->windowHandle()->frameGeometry().topLeft();
    boxes.clear();

    enum class Answer { Escape, CancelButton };
    const struct {
        const char* button;
        Answer answer;
        bool byTheServer;  // clicked, and Esc pressed, with the X server's events (xdotool)
    } cases[] = {
        {"pbSansyo(5)", Answer::Escape, false},        // the logo's 参照
        {"pbSansyo(0)", Answer::CancelButton, false},  // 背景画像
        {"pbSansyo(8)", Answer::Escape, true},         // the area logo's 参照
    };
    const auto at = [](QPoint p) { return QString::number(p.x()) + u',' + QString::number(p.y()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        // scrolled into sight in the tab's pane, as the user does
        QWidget* pane = button->parentWidget();
        while (pane && !qobject_cast<QScrollArea*>(pane))
            pane = pane->parentWidget();
        if (auto* port = qobject_cast<QScrollArea*>(pane))
            port->ensureWidgetVisible(button);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        std::optional<QPoint> first;
        for (int opening = 1; opening <= 4; ++opening) {
            SCOPED_TRACE(opening);
            std::optional<QPoint> corner;
            const auto answer = whenModal<QFileDialog>([&](QFileDialog* d) {
                if (waitUntilFramed(d))
                    corner = d->windowHandle()->frameGeometry().topLeft();
                if (c.byTheServer) {
                    QTest::qWaitForWindowActive(d, 30000);
                    runXdotool(tools.xdotool, {QStringLiteral("key"), QStringLiteral("Escape")});
                    QTest::qWaitFor([d] { return !d->isVisible(); }, 30000);
                } else if (c.answer == Answer::Escape)
                    QTest::keyClick(d, Qt::Key_Escape);
                else if (auto* buttons = d->findChild<QDialogButtonBox*>())
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                if (d->isVisible()) {
                    ADD_FAILURE() << "the answer did not close the chooser";
                    d->reject();
                }
            });
            if (c.byTheServer) {
                editor->raise();
                editor->activateWindow();
                QTest::qWaitForWindowActive(editor, 30000);
                const QPoint on = button->mapToGlobal(button->rect().center());
                runXdotool(tools.xdotool, {QStringLiteral("mousemove"), QString::number(on.x()), QString::number(on.y()),
                                           QStringLiteral("click"), QStringLiteral("1")});
                QTest::qWaitFor([&] { return corner.has_value() && !QApplication::activeModalWidget(); }, 30000);
            } else {
                QTest::mouseClick(button, Qt::LeftButton);
            }
            ASSERT_TRUE(corner.has_value()) << "the chooser did not open framed: " << boxes.join(u'/').toStdString();
            ASSERT_TRUE(editor && editor->isVisible()) << "the editor closed";
            ASSERT_TRUE(waitUntilFramed(editor));
            EXPECT_EQ(at(editor->windowHandle()->frameGeometry().topLeft()), at(editorCorner)) << "the editor moved";
            if (!first)
                first = corner;
            EXPECT_EQ(at(*corner), at(*first)) << "the chooser stands elsewhere than at its first opening";
        }
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
}


// A photo box of the property register clicked again and again, from a new user's place of
// the image viewer (the screen's top left corner): the file chooser that asks for the photo
// (closed with Esc) and, the chooser answered with a photo, the image viewer that shows it
// (closed without a move and without saving), four times each by turns. The chooser stands
// at the same frame corner and size each time, whether the viewer was shown before it or
// not; the viewer opens at its stored corner at the same size each time, also where the
// screen's font makes its layout wider than its least size.
TEST_F(FirstDay, UnderAWindowManagerThePhotoChooserAndTheImageViewerOpenedAgainStandWhereTheyStood) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    QString propertyNo;
    ASSERT_NO_FATAL_FAILURE(saveAndLoadFromTheList(reg, QStringLiteral("グリーンハイツ"), propertyNo));
    ASSERT_TRUE(waitUntilFramed(reg));
    QLabel* photoBox = reg->ctl<QLabel>(QStringLiteral("picGazou"), 4);
    ASSERT_NE(photoBox, nullptr);
    if (auto* port = reg->findChild<QScrollArea*>())
        port->ensureWidgetVisible(photoBox);
    const QString photo = folder.path(QStringLiteral("photo.jpg"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(photo, "JPG"));
    const auto at = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    const QFont font = QApplication::font();
    const auto answered = qScopeGuard([font] {
        FileChooser::setHandler({});
        QApplication::setFont(font);
    });
    const struct {
        const char* name;
        int fontGrowth;  // points
    } cases[] = {
        {"the screen's font", 0},
        {"a larger font", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowStateTable[44] = {0, 0, 500 * 15, 350 * 15, 0};  // the viewer's place of a new user
        QFont larger = font;
        larger.setPointSize(font.pointSize() + c.fontGrowth);
        QApplication::setFont(larger);
        boxes.clear();
        std::optional<QRect> first[2];
        for (int opening = 0; opening < 8; ++opening) {
            const bool viewer = opening % 2 == 1;
            SCOPED_TRACE((viewer ? "the image viewer, opening " : "the file chooser, opening ") + std::to_string(opening / 2 + 1));
            if (viewer)
                FileChooser::setHandler([&photo](const FileChooser::OpenRequest&) { return photo; });
            else
                FileChooser::setHandler({});
            std::optional<QRect> frame;
            const auto chooser = whenModal<QFileDialog>([&](QFileDialog* d) {
                if (waitUntilFramed(d))
                    frame = d->windowHandle()->frameGeometry();
                QTest::keyClick(d, Qt::Key_Escape);
                if (d->isVisible())
                    d->reject();
            });
            const auto shown = whenModal<dImageViewEx>([&](dImageViewEx* v) {
                if (QTest::qWaitForWindowExposed(v, 30000) && waitUntilFramed(v))
                    frame = v->windowHandle()->frameGeometry();
                answers = {MsgBox::vbNo};  // 画像が保存されていません。保存しますか？
                v->close();
                if (v->isVisible())
                    ADD_FAILURE() << "the viewer stayed open";
            });
            QTest::mouseClick(photoBox, Qt::LeftButton);
            ASSERT_TRUE(frame.has_value()) << "it did not open framed: " << boxes.join(u'/').toStdString();
            if (!first[viewer])
                first[viewer] = frame;
            EXPECT_EQ(at(*frame), at(*first[viewer])) << "it stands elsewhere than at its first opening";
            if (viewer)
                EXPECT_EQ(frame->topLeft(), QPoint(0, 0)) << "the viewer is not at its stored corner";
        }
    }
    reg->close();
    QApplication::processEvents();
}

} // namespace
