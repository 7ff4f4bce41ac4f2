// A new office's first day, what the screens show: captions, pictures and sizes as a new
// data folder opens them (the windows started from the main menu where it opens them).
#include "firstday/FirstDayFixture.h"

#include <QAbstractFileIconProvider>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QWindow>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>

#include "core/accounts/fUserInput.h"
#include "core/syslib/SysLib_windows.h"
#include "building/fTouMast.h"
#include "datamaint/fDBDel.h"
#include "flyer/fAdvPrint.h"
#include "mail/compose/fMailSend.h"
#include "mail/fMailSendRequest.h"
#include "platform/dialogs/FileChooser.h"
#include "property/search/fEstSrchEx.h"
#include "schedule/master/fSchedular.h"
#include "ui/WindowRegistry.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// The schedule window's print/legend button shows the picture of its form: the printer in
// the calendar form, where it prints the day (an empty day says so), the question mark in
// the customer-list form, where it shows the legend.
TEST_F(FirstDay, TheScheduleWindowsPrintButtonShowsThePictureOfItsForm) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbSchedul")));
    QPointer<fSchedular> schedule = fSchedular::instance();
    ASSERT_NE(schedule, nullptr) << boxes.join(u'/').toStdString();
    auto* print = schedule->findChild<QPushButton*>(QStringLiteral("pbIcon"));
    auto* form = schedule->findChild<QToolButton*>(QStringLiteral("pbChange"));
    auto* legend = schedule->findChild<FlexGrid*>(QStringLiteral("VsIconHelp"));
    ASSERT_TRUE(print && form && legend);
    EXPECT_TRUE(print->text().isEmpty());
    EXPECT_FALSE(print->icon().isNull());
    EXPECT_EQ(print->property("Picture").toString(), QStringLiteral("printer"));
    boxes.clear();
    print->click();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("スケジュール印刷件数０|印刷するスケジュールが存在しません。")});

    form->click();  // the customer-list form
    EXPECT_EQ(print->property("Picture").toString(), QStringLiteral("help"));
    boxes.clear();
    print->click();
    EXPECT_TRUE(legend->isVisible()) << "the legend did not show";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    form->click();
    EXPECT_EQ(print->property("Picture").toString(), QStringLiteral("printer"));
    EXPECT_FALSE(legend->isVisible());
    delete schedule.data();
}

// The compose window's menu bar holds each of its menus once: one ツール, the empty heading
// takes no place in the bar.
TEST_F(FirstDay, TheComposeWindowShowsEachOfItsMenusOnce) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QWidget* opened = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = menu}, fMailSendRequest{.Mode = 0}, opened);
    const auto windows = TestWindows::topLevel<fMailSend>();
    ASSERT_EQ(windows.size(), 1) << boxes.join(u'/').toStdString();
    QPointer<fMailSend> compose = windows.front().data();
    QStringList shown;
    for (QAction* heading : compose->menuBar()->actions())
        if (heading->isVisible())
            shown << heading->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("挿入(&I)"), QStringLiteral("ツール(&T)"),
                                  QStringLiteral("表示(&E)"), QStringLiteral("書式(&O)")}))
        << shown.join(u'/').toStdString();
    compose->close();
    QApplication::processEvents();
    delete compose.data();
}

// Captions and boxes a new office would find cut, each whole.
TEST_F(FirstDay, CaptionsAndNumberBoxesAreShownWhole) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());

    // The log-in box: its title whole beside the title bar's buttons.
    {
        fUserInput login;
        QFont bold = login.font();
        bold.setBold(true);
        EXPECT_GT(login.minimumWidth(), QFontMetrics(bold).horizontalAdvance(login.windowTitle()));
    }
    // The bulk edit's line-and-station row, with the standard words on a new folder.
    {
        QPointer<fDBDel> maintenance = fDBDel::Open(nullptr, 0);
        ASSERT_NE(maintenance, nullptr) << boxes.join(u'/').toStdString();
        auto* row = maintenance->findChild<QCheckBox*>(QStringLiteral("chkSetup(5)"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(), QStringLiteral("沿線・駅"));
        maintenance->close();
        QApplication::processEvents();
        delete maintenance.data();
    }
    // The flyer screen's 2コマ page: each property number box holds nine digits.
    {
        QPointer<fAdvPrint> screen;
        ASSERT_NO_FATAL_FAILURE(openTheOneFromTheMenu(QStringLiteral("pbChirashi"), screen));
        auto* pages = screen->findChild<QStackedWidget*>();
        QWidget* two = screen->findChild<QWidget*>(QStringLiteral("frTabEx(1)"));
        ASSERT_TRUE(pages && two);
        pages->setCurrentWidget(two);
        QApplication::processEvents();
        for (int k = 0; k < 2; ++k) {
            auto* box = screen->findChild<VbTextBox*>(QStringLiteral("txtBukkenEx2(%1)").arg(k));
            ASSERT_NE(box, nullptr) << k;
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(QStringLiteral("000000000"))) << k;
        }
        screen->close();
        QApplication::processEvents();
        delete screen.data();
    }
    // The file dialog's type column names folders and files in Japanese, whole.
    {
        QString folderType, sheetType;
        int typeWidth = 0, typeNeeds = 0;
        QFile sheet(folder.path(QStringLiteral("Temp/list.xls")));
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.close();
        ASSERT_TRUE(QDir().mkpath(folder.path(QStringLiteral("Temp/写真"))));
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "the file dialog did not open";
                return;
            }
            if (dialog->iconProvider()) {
                folderType = dialog->iconProvider()->type(QFileInfo(folder.path(QStringLiteral("system"))));
                sheetType = dialog->iconProvider()->type(QFileInfo(sheet.fileName()));
            }
            // Once the folder is listed: the type column against the widest type name.
            if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
                QElapsedTimer t;
                for (t.start(); view->model()->rowCount(view->rootIndex()) < 2 && t.elapsed() < 3000;)
                    QTest::qWait(20);
                QTest::qWait(100);
                typeWidth = view->header()->sectionSize(2);
                const QFontMetrics fm(view->font());
                for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                    typeNeeds = std::max(typeNeeds, fm.horizontalAdvance(view->model()->index(r, 2, view->rootIndex()).data().toString()));
            } else {
                ADD_FAILURE() << "the dialog has no detail view";
            }
            dialog->reject();
        });
        FileChooser::openFile(FileChooser::OpenRequest{.title = QStringLiteral("ファイルを開く"), .folder = folder.path(QStringLiteral("Temp"))},
                              menu);
        EXPECT_EQ(folderType, QStringLiteral("フォルダー"));
        EXPECT_GT(typeNeeds, 0);
        EXPECT_GE(typeWidth, typeNeeds);
        EXPECT_FALSE(sheetType.contains(QStringLiteral("sheet"), Qt::CaseInsensitive)) << sheetType.toStdString();
        EXPECT_FALSE(sheetType.isEmpty());
    }
}

// The bulk edit's settings pane (データメンテ from the main menu, 一括編集): every caption
// and option whole at the opening size and in a larger window; what the pane has no room
// for is scrolled to.
TEST_F(FirstDay, TheBulkEditPaneShowsItsCaptionsWhole) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    // the office's screen: 1600 x 1000 with a panel
    const auto screenBack = onTheOfficesScreen();
    QPointer<fDBDel> maintenance;
    ASSERT_NO_FATAL_FAILURE(openTheOneFromTheMenu(QStringLiteral("pbDataMainte"), maintenance));
    maintenance->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"))->setCurrentIndex(0);  // 物件情報
    maintenance->findChild<QPushButton*>(QStringLiteral("rbnOperationMode(1)"))->click();
    QApplication::processEvents();
    auto* setup = maintenance->findChild<QFrame*>(QStringLiteral("fraSetup(0)"));
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->isVisible()) << "the settings pane is not shown in 一括編集";
    for (const int wider : {0, 400}) {
        SCOPED_TRACE(wider);
        maintenance->resize(maintenance->width() + wider, maintenance->height());
        QApplication::processEvents();
        QWidget* content = setup->parentWidget();
        QStringList cut;
        const auto check = [&](QWidget* w, const QString& text) {
            if (!w->isVisible() || text.trimmed().isEmpty())
                return;
            const int right = w->mapTo(content, QPoint(w->width(), 0)).x();
            if (w->width() < w->sizeHint().width() || right > setup->x() + setup->width() || right > content->width())
                cut << text.trimmed() + QStringLiteral(" (%1 of %2 px, right edge %3)").arg(w->width()).arg(w->sizeHint().width()).arg(right);
        };
        for (QLabel* label : setup->findChildren<QLabel*>())
            check(label, label->text());
        for (QAbstractButton* button : setup->findChildren<QAbstractButton*>())
            check(button, button->text());
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u", ").toStdString();
    }
    maintenance->close();
    QApplication::processEvents();
    delete maintenance.data();
}

// 物件検索 from the main menu: the counter search covers the screen without a frame, and
// 閉じる asks the tools password, saying so in a box that shows its whole text; the log-in
// password is refused and the window stays; the tools password (a new office has set none:
// the empty box) closes it and the main menu is back.
TEST_F(FirstDay, TheCounterSearchClosesWithTheToolsPassword) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbSerch")));
    QPointer<fEstSrchEx> search;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<fEstSrchEx*>(w); s && s->isVisible())
            search = s;
    ASSERT_TRUE(search) << "the property search did not open: " << boxes.join(u'/').toStdString();
    EXPECT_TRUE(search->windowFlags() & Qt::FramelessWindowHint);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        EXPECT_EQ(search->geometry(), screen->geometry());
    QStringList prompts;
    const auto answer = [&](const QString& typed) {
        return whenModal<dPassInp>([&prompts, typed](dPassInp* d) {
            auto* message = d->findChild<QLabel*>(QStringLiteral("lbMessage"));
            prompts << message->text();
            if (message->heightForWidth(message->width()) > message->height())
                prompts << QStringLiteral("(cut)");
            auto* box = d->findChild<VbTextBox*>(QStringLiteral("txtInputText"));
            box->setFocus();
            QTest::keyClicks(box, typed);
            d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
    };
    const QString kPrompt = QStringLiteral("メインメニューの［ツール］→［パスワード］で設定したパスワードを入力してください");
    {
        const auto loginPassword = answer(QStringLiteral("Abc-123"));
        boxes.clear();
        search->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
        QApplication::processEvents();
    }
    EXPECT_EQ(prompts, QStringList{kPrompt});
    EXPECT_EQ(boxes, QStringList{QStringLiteral("パスワードエラー|パスワードが間違っています。        ")});
    ASSERT_TRUE(search && search->isVisible()) << "the log-in password closed the search";
    prompts.clear();
    {
        const auto toolsPassword = answer(QString());
        boxes.clear();
        search->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
        QApplication::processEvents();
    }
    EXPECT_EQ(prompts, QStringList{kPrompt});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    EXPECT_TRUE(!search || !search->isVisible()) << "the tools password did not close the search";
    EXPECT_TRUE(menu->isVisible());
}

// The customer's matching window at its opening size: every caption whole (the legends of
// the publication icons stand in the image kinds' row rather than squeeze the bar).
TEST_F(FirstDay, TheMatchingWindowShowsItsCaptionsWhole) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
    reg->close();
    QApplication::processEvents();
    QString customerNo;
    ASSERT_NO_FATAL_FAILURE(addCustomerWithAWish(QStringLiteral("山田太郎"), QStringLiteral("yamada@example.jp"),
                                                 QStringLiteral("5"), QStringLiteral("10"), customerNo));
    fCustMast* cust = nullptr;
    fCustMatch* match = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTheCustomersMatching(customerNo, cust, match));
    QApplication::processEvents();
    QStringList cut;
    for (QLabel* label : match->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty() && label->width() < label->sizeHint().width())
            cut << label->text() + QStringLiteral(" (") + QString::number(label->width()) + u'/'
                       + QString::number(label->sizeHint().width()) + u')';
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u", ").toStdString();
    cust->close();
    QApplication::processEvents();
}

// The customer register's schedule tab at the opening size: the calendar and under it the
// schedule list with room for two whole rows.
TEST_F(FirstDay, TheCustomerRegistersScheduleTabShowsWholeRowsOfItsList) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
    fCustMast* cust = fCustMast::sharedInstance(false);
    ASSERT_NE(cust, nullptr);
    QWidget* page = cust->findChild<QWidget*>(QStringLiteral("SCHEDUL"));
    ASSERT_NE(page, nullptr);
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(page);
    QTest::qWait(50);
    auto* list = cust->findChild<FlexGrid*>(QStringLiteral("VsSch2"));
    ASSERT_NE(list, nullptr);
    const int row = list->fontMetrics().height() + 4;
    EXPECT_GE(list->viewport()->height(), 2 * row) << "the list shows " << list->viewport()->height() << " px of rows; window " << cust->height() << " list " << list->height() << " page " << page->height();
    EXPECT_LE(list->mapTo(page, QPoint(0, list->height())).y(), page->height()) << "the list runs below the tab";
    cust->close();
    QApplication::processEvents();
}

// The property register on a new folder: its image strip in sight at the opening size,
// the slot captions whole, and the list pane where it was once a row is loaded.
TEST_F(FirstDay, ThePropertyRegistersImageStripIsInSightWithWholeCaptions) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    // the office's screen: 1600 x 1000 with a panel
    const auto screenBack = onTheOfficesScreen();
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    QApplication::processEvents();
    auto* port = reg->findChild<QScrollArea*>();
    QWidget* strip = reg->ctl<QWidget>(QStringLiteral("frControls"), 2);
    ASSERT_TRUE(port && strip);
    const QRect inView(strip->mapTo(port->viewport(), QPoint(0, 0)), strip->size());
    EXPECT_TRUE(inView.top() >= 0 && inView.bottom() < port->viewport()->height())
        << "the strip lies at " << inView.top() << ".." << inView.bottom() << " of a view " << port->viewport()->height() << " high";

    reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
    const QString propertyNo = one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名='グリーンハイツ'"));
    ASSERT_NE(propertyNo, QStringLiteral("(none)")) << boxes.join(u'/').toStdString();
    QApplication::processEvents();
    const QWidget* listPane = reg->findChild<QSplitter*>(QStringLiteral("SSSplitter1"))->widget(2);
    const int listTop = listPane->y();
    doubleClickRow(reg->listGrid(), QStringLiteral("物件番号"), propertyNo);
    ASSERT_EQ(reg->GetBukkenNo(), propertyNo.toInt());
    QApplication::processEvents();
    EXPECT_EQ(listPane->y(), listTop) << "loading a row moved the list pane";
    reg->tmrInterval_Timer();

    // Each caption's ink starts below the picture's top row (nothing of it cut off).
    for (int box = 0; box <= 10; ++box) {
        const QImage shown = reg->ctl<QLabel>(QStringLiteral("picGazou"), box)->pixmap().toImage();
        ASSERT_FALSE(shown.isNull()) << box;
        for (int x = 0; x < std::min(24, shown.width()); ++x)
            ASSERT_EQ(shown.pixelColor(x, 0), QColor(Qt::white)) << "box " << box << " x " << x;
    }
    reg->close();
    QApplication::processEvents();
}

// The line and station words of a new data folder: the standard 沿線 and 駅, read by the
// environment page, the property register and the customer's wish row; an office that
// empties them in the environment window gets the empty captions it chose.
TEST_F(FirstDay, TheLineAndStationCaptionsReadTheWordsOfANewDataFolder) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    struct Words {
        QString train, station, frame, lineLabel, button, renameFrame;
    };
    const Words standard{u"沿線"_qs, u"駅"_qs, u"沿線、駅情報"_qs, u"沿線名称"_qs, u"沿線・駅情報変更"_qs,
                         u"表示用　沿線、駅名称変更"_qs};
    const Words emptied{{}, {}, u"、情報"_qs, u"名称"_qs, u"・情報変更"_qs, u"表示用　、名称変更"_qs};
    const auto openEnvironment = [this]() -> QPointer<fInfoWinEx> {
        const auto password = whenModal<dPassInp>(
            [](dPassInp* d) { d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click(); });
        menu->findChild<QAction*>(QStringLiteral("ID_Tool_EnvironmentSet"))->trigger();
        const auto opened = TestWindows::topLevel<fInfoWinEx>();
        if (opened.size() != 1)
            return nullptr;
        QPointer<fInfoWinEx> env = opened.front().data();
        pressItem(env->tree(), env->node(QStringLiteral("Estate_Rail")));
        return env;
    };
    const auto check = [this, &openEnvironment](const Words& w, bool empty) {
        SCOPED_TRACE(empty ? "emptied words" : "a new data folder's words");
        EXPECT_EQ(ConfigSetting.TrainNm, w.train);
        EXPECT_EQ(ConfigSetting.StationNm, w.station);
        QPointer<fInfoWinEx> env = openEnvironment();
        ASSERT_NE(env, nullptr) << boxes.join(u'/').toStdString();
        EXPECT_EQ(env->findChild<QGroupBox*>(QStringLiteral("frTrain"))->title(), w.frame);
        EXPECT_EQ(env->findChild<QLabel*>(QStringLiteral("lbEnsen"))->text(), w.lineLabel);
        EXPECT_EQ(env->findChild<QPushButton*>(QStringLiteral("pbRailChg"))->text(), w.button);
        EXPECT_EQ(env->findChild<QGroupBox*>(QStringLiteral("frTrainDisp"))->title(), w.renameFrame);
        EXPECT_EQ(env->findChild<VbTextBox*>(QStringLiteral("txEnsenNm"))->text(), w.train);
        EXPECT_EQ(env->findChild<VbTextBox*>(QStringLiteral("txStatNm"))->text(), w.station);
        delete env.data();
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbEstMast")));
        fEstMastEx* reg = fEstMastEx::sharedInstance(false);
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ctl<QLabel>(u"lab物件(89)"_qs)->text(), w.train);
        EXPECT_EQ(reg->ctl<QLabel>(u"lab物件(95)"_qs)->text(), w.station);
        delete reg;
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
        fCustMast* cust = fCustMast::sharedInstance(false);
        ASSERT_NE(cust, nullptr);
        EXPECT_EQ(cust->ctl<QLabel>(u"lab沿線"_qs)->text(), w.train);
        EXPECT_EQ(cust->ctl<QLabel>(u"lab駅名"_qs)->text(), w.station);
        cust->pCallFormhWnd = 1;
        delete cust;
        QApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(check(standard, false));

    QPointer<fInfoWinEx> env = openEnvironment();
    ASSERT_NE(env, nullptr);
    env->findChild<VbTextBox*>(QStringLiteral("txEnsenNm"))->setText(QString());
    env->findChild<VbTextBox*>(QStringLiteral("txStatNm"))->setText(QString());
    answers = {MsgBox::vbYes};
    env->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
    QApplication::processEvents();
    delete env.data();
    ASSERT_NO_FATAL_FAILURE(check(emptied, true));
}

// The window manager's close of the main menu (Alt+F4) asks the exit question once, also
// when the close comes twice; Cancel leaves the menu on the screen, enabled and working.
TEST_F(FirstDay, CancelOnTheExitQuestionReturnsToAWorkingMainMenu) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QApplication::processEvents();
    ASSERT_NE(menu->windowHandle(), nullptr);
    const auto exitQuestions = [this] {
        QStringList asked;
        for (const QString& b : boxes)
            if (b.contains(u"プログラムを終了します"_qs))
                asked << b;
        return asked;
    };
    for (int closes : {1, 2}) {
        SCOPED_TRACE(closes);
        boxes.clear();
        answers = {MsgBox::vbCancel};
        for (int i = 0; i < closes; ++i) {
            QCloseEvent close;
            QApplication::sendEvent(menu->windowHandle(), &close);
        }
        QTest::qWait(20);
        EXPECT_EQ(exitQuestions().size(), 1) << boxes.join(u'/').toStdString();
        ASSERT_FALSE(menu->isUnloaded());
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(menu->isEnabled());
    }
    // the menu works: a button opens its window and the menu comes back
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
    fCustMast* cust = fCustMast::sharedInstance(false);
    EXPECT_NE(cust, nullptr);
    if (cust) {
        cust->pCallFormhWnd = 1;
        delete cust;
    }
    QApplication::processEvents();
}

// 終了 on the main menu, then Esc in the exit box: the box stays (it has no cancel key);
// Cancel then answers the question, and the menu is enabled and works.
TEST_F(FirstDay, CancelInTheExitBoxAfterEscReturnsToAWorkingMainMenu) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QApplication::processEvents();
    MsgBox::setHandler({});  // the exit box as the user sees it
    const auto scripted = qScopeGuard([this] { scriptTheBoxes(); });
    const auto exitBox = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"dExitBox")
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    bool escaped = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = exitBox();
        if (!box || !box->isVisible()) {
            ADD_FAILURE() << "the exit box did not open";
            return;
        }
        QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
        escaped = box->isVisible();
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    // A wait that outlives the box fails the test instead of hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the wait for the exit box did not end";
        if (QWidget* box = exitBox())
            box->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    guard.start(3000);
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbClose")));
    guard.stop();
    EXPECT_TRUE(escaped);
    ASSERT_FALSE(menu->isUnloaded());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(exitBox(), nullptr);
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
    fCustMast* cust = fCustMast::sharedInstance(false);
    EXPECT_NE(cust, nullptr) << "the menu did not open the customer register";
    if (cust) {
        cust->pCallFormhWnd = 1;
        delete cust;
    }
    QApplication::processEvents();
}

// The file dialog's date column in the Japanese form (yyyy/MM/dd) also where the system's
// locale is another (the tests run under C.UTF-8).
TEST_F(FirstDay, TheFileDialogShowsItsDatesInTheJapaneseForm) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QFile sheet(folder.path(QStringLiteral("Temp/list.csv")));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.close();
    const QDateTime written = QFileInfo(sheet.fileName()).lastModified();
    // the date the next dialog shows for the file
    const auto readDateOfNextDialog = [&sheet](QString& shown) {
        QTimer::singleShot(0, [&sheet, &shown] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "the file dialog did not open";
                return;
            }
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (!view) {
                ADD_FAILURE() << "the dialog has no detail view";
                dialog->reject();
                return;
            }
            QElapsedTimer t;
            t.start();
            while (shown.isEmpty() && t.elapsed() < 3000) {
                QTest::qWait(20);
                const QAbstractItemModel* m = view->model();
                const QModelIndex folderRow = view->rootIndex();
                for (int r = 0; r < m->rowCount(folderRow); ++r)
                    if (m->index(r, 0, folderRow).data().toString() == QFileInfo(sheet.fileName()).fileName())
                        shown = m->index(r, 3, folderRow).data().toString();
            }
            dialog->reject();
        });
    };
    QString opened, saved;
    readDateOfNextDialog(opened);
    FileChooser::openFile(FileChooser::OpenRequest{.title = QStringLiteral("ファイルを開く"), .folder = folder.path(QStringLiteral("Temp"))},
                          menu);
    readDateOfNextDialog(saved);
    FileChooser::saveCsvFile(folder.path(QStringLiteral("Temp")), QStringLiteral("out.csv"), menu);
    const QString expected = written.toString(QStringLiteral("yyyy/MM/dd H:mm"));
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(saved, expected);
}

// A new user on a new data folder gets the mail lists' layouts of the installation: the
// mail window's list opens at its designed widths, not at 1000 twips a column.
TEST_F(FirstDay, TheMailListsOpenAtTheirDesignedWidths) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const QString layout = folder.path(QStringLiteral("system/") + WindowsUserName() + QStringLiteral("SysColML.ini"));
    ASSERT_TRUE(QFileInfo::exists(layout));
    const std::pair<const char*, int> subjects[] = {
        {"MailListWidth", 5505}, {"Cust-MailWidth", 7005}, {"Gyousya-MailWidth", 5505}, {"CustDisp-MailWidth", 5505}};
    for (const auto& [section, width] : subjects)
        EXPECT_EQ(IniFile::readInt(layout, QString::fromUtf8(section), u"件名", 0), width) << section;

    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbKeltoMailer")));
    const auto mailWindows = TestWindows::topLevel<fMailMast>();
    ASSERT_EQ(mailWindows.size(), 1) << "the mail window did not open: " << boxes.join(u'/').toStdString();
    FlexGrid* mails = mailWindows.front()->mailList();
    const std::pair<const char*, int> widths[] = {{"差出人", 2505}, {"件名", 5505}, {"受信日時", 2085}};
    for (const auto& [key, width] : widths) {
        const int col = mails->ColIndex(QString::fromUtf8(key));
        ASSERT_GT(col, 0) << key;
        EXPECT_EQ(mails->ColWidth(col), width) << key;
    }
    mailWindows.front()->close();
    QApplication::processEvents();
}

// The customer register's list on a new data folder: the installed layout (the number,
// then the name's reading) is the new user's, and 初期化 puts it back after the user
// moved and widened columns.
TEST_F(FirstDay, TheCustomerListsResetBringsBackTheInstalledLayout) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QString customerNo;
    ASSERT_NO_FATAL_FAILURE(addCustomerWithAWish(QStringLiteral("山田太郎"), QStringLiteral("yamada@example.jp"),
                                                 QStringLiteral("5"), QStringLiteral("10"), customerNo));
    const QString layout = folder.path(QStringLiteral("system/") + WindowsUserName() + QStringLiteral("SysColC.ini"));
    EXPECT_EQ(IniFile::readInt(layout, u"Cust", u"顧客番号", 0), 1);
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
    fCustMast* cust = fCustMast::sharedInstance(false);
    ASSERT_NE(cust, nullptr);
    auto* list = cust->ctl<FlexGrid>(QStringLiteral("VsCust"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->Rows(), 1);
    const auto where = [list](const char16_t* key) { return list->ColIndex(QString::fromUtf16(key)); };
    EXPECT_EQ(where(u"顧客番号"), 1);
    EXPECT_EQ(where(u"氏名フリガナ"), 2);
    EXPECT_EQ(list->ColWidth(1), 1000);

    list->setColPosition(where(u"顧客番号"), 6);
    list->setColWidth(where(u"氏名フリガナ"), 4000);
    ASSERT_NE(where(u"顧客番号"), 1);
    answers = {MsgBox::vbOK};  // 列幅、項目位置を全て初期状態に戻します。
    cust->ctl<QPushButton>(QStringLiteral("pbInitialize"))->click();
    EXPECT_EQ(where(u"顧客番号"), 1) << boxes.join(u'/').toStdString();
    EXPECT_EQ(where(u"氏名フリガナ"), 2);
    EXPECT_EQ(list->ColWidth(where(u"氏名フリガナ")), 1500);
    cust->close();
    QApplication::processEvents();
}

} // namespace

namespace {

// 棟マスタ from the main menu of a new data folder with one building saved: the building
// list below the fields shows that building's row, not only the button bar and its count.
TEST_F(FirstDay, TheBuildingRegisterShowsTheSavedBuildingsRow) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (1, 'グリーンハイツ', 0)"));
    boxes.clear();
    QPointer<fTouMast> buildings;
    ASSERT_NO_FATAL_FAILURE(openTheOneFromTheMenu(QStringLiteral("pbTouMast"), buildings));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(buildings));
    QTest::qWait(100);
    auto* list = buildings->findChild<FlexGrid*>(QStringLiteral("VSFlexGrid2"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Rows(), 2);
    const int name = list->ColIndex(QStringLiteral("棟物件名"));
    ASSERT_GT(name, 0);
    EXPECT_EQ(list->TextMatrix(1, name), QStringLiteral("グリーンハイツ"));
    ASSERT_TRUE(list->isVisible());
    list->scrollTo(list->gridModel()->index(0, name - 1));
    const QRect row = list->visualRect(list->gridModel()->index(0, name - 1));
    EXPECT_FALSE(row.isEmpty());
    EXPECT_TRUE(list->viewport()->rect().contains(row))
        << "row " << row.top() << "-" << row.bottom() << " in a list " << list->viewport()->height() << " high";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    delete buildings.data();
    QApplication::processEvents();
}

} // namespace
