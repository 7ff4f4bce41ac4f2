/*
 * Checks how windows are placed against the available screen area, which the tests replace with
 * rectangles of their own. One test gives the menu kept positions off the screen and expects it
 * wholly inside; the other opens the counter search and expects it to cover the full screen, panel
 * included. The replaced area is shared by the whole process, so each test ends by setting a huge
 * one.
 */
#include <QScreen>
#include <QGuiApplication>
// The main menu opens inside the screen whatever position it kept.
#include "MainMenuFixture.h"

#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassInp.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbTextBox.h"
#include "property/search/fEstSrchEx.h"
#include "shell/mainmenu/FeatureWindows.h"

#include <QTimer>

namespace {

TEST_F(MainMenuTest, AKeptPositionOffTheScreenOpensInsideIt) {
    const QRect screens[] = {QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 768)};
    // twips: far to the right with the title bar above the top; below the bottom
    const std::pair<int, int> kept[] = {{1300 * 15, -250}, {200 * 15, 2000 * 15}};
    // Every position is tried on both screens, since a place that fits 1366 pixels may not fit
    // 1024.
    for (const QRect& screen : screens) {
        for (const auto& [x, y] : kept) {
            SCOPED_TRACE(std::to_string(screen.width()) + " " + std::to_string(x) + "," + std::to_string(y));
            SysLib::SetAvailableScreenAreaOverride(screen);
            // The settings are 16 bits wide. The largest value here is 2000 * 15 = 30000, which
            // still fits below 32767.
            ConfigSetting.WinX = std::int16_t(x);
            ConfigSetting.WinY = std::int16_t(y);
            loadMenu();
            EXPECT_TRUE(screen.contains(QRect(menu->pos(), menu->size())))
                << menu->x() << "," << menu->y() << " " << menu->width() << "x" << menu->height();
            // The menu is removed on each pass and the pointer cleared, so that loadMenu leaks
            // nothing and TearDown does not delete it twice.
            menu->Unload();
            delete menu;
            menu = nullptr;
        }
    }
    SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000));
}

// 物件検索's counter search has no title bar: it covers the whole screen from 0, 0.
TEST_F(MainMenuTest, TheCounterSearchCoversTheWholeScreen) {
    mShellKt::PrepareDatabases();
    // The file holds the hash and not the word itself. ReadPassword below then loads it, so the
    // order of the two matters.
    writeIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("System"), QStringLiteral("PassWord"),
             StoredPassword::hash(QStringLiteral("open")));
    PassWord().ReadPassword();
    FeatureWindows::registerAll();
    const QRect free(0, 0, 800, 570);  // the offscreen screen of 800 x 600 less a panel
    // Smaller than the real screen, so a window fitted only to the free area would fail the
    // geometry check.
    SysLib::SetAvailableScreenAreaOverride(free);
    loadMenu();
    click("pbSerch");
    fEstSrchEx* w = fEstSrchEx::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->frameGeometry(), QGuiApplication::primaryScreen()->geometry());
    SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000));
    // Closing the search asks for the password in a modal dialog that blocks the click below, so
    // the answer is queued beforehand.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(QStringLiteral("open"));
        d->cmdOk_Click();
    });
    w->button(QStringLiteral("pbClose"))->click();
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 2000));
}

} // namespace
