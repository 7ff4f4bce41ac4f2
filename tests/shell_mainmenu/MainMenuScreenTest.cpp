// The main menu opens inside the screen whatever position it kept.
#include "MainMenuFixture.h"

#include "core/syslib/SysLib_windows.h"

namespace {

TEST_F(MainMenuTest, AKeptPositionOffTheScreenOpensInsideIt) {
    const QRect screens[] = {QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 768)};
    // twips: far to the right with the title bar above the top; below the bottom
    const std::pair<int, int> kept[] = {{1300 * 15, -250}, {200 * 15, 2000 * 15}};
    for (const QRect& screen : screens) {
        for (const auto& [x, y] : kept) {
            SCOPED_TRACE(std::to_string(screen.width()) + " " + std::to_string(x) + "," + std::to_string(y));
            SysLib::SetAvailableScreenAreaOverride(screen);
            ConfigSetting.WinX = std::int16_t(x);
            ConfigSetting.WinY = std::int16_t(y);
            loadMenu();
            EXPECT_TRUE(screen.contains(QRect(menu->pos(), menu->size())))
                << menu->x() << "," << menu->y() << " " << menu->width() << "x" << menu->height();
            menu->Unload();
            delete menu;
            menu = nullptr;
        }
    }
    SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000));
}

} // namespace
