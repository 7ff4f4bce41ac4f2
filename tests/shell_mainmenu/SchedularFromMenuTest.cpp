// スケジュール from the main menu opens the schedule window on the month of today; the
// menu hides while it is open and comes back when it closes.
#include "MainMenuFixture.h"

#include <QLabel>

#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/vb/Clock.h"
#include "schedule/master/fSchedular.h"
#include "ui/grid/FlexGrid.h"

namespace {

TEST_F(MainMenuTest, ScheduleButtonOpensTheScheduleWindowOnTodaysMonth) {
    mShellKt::PrepareDatabases();
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
    FeatureWindows::registerAll();
    loadMenu();
    click("pbSchedul");
    fSchedular* w = fSchedular::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("lbSearchYMD"))->text(), QStringLiteral("2016/06"));
    const FlexGrid& cal = *w->ctl<FlexGrid>(QStringLiteral("VsSchedul"));
    // Tuesday the 14th, third week: both cells light green.
    EXPECT_EQ(cal.TextMatrix(5, 3).section(u' ', 0, 0), QStringLiteral("14"));
    EXPECT_EQ(cal.CellBackColor(5, 3), fSchedular::kTodayBack);
    EXPECT_EQ(cal.CellBackColor(6, 3), fSchedular::kTodayBack);
    EXPECT_TRUE(w->CellOutsideMonth(1, 2));
    EXPECT_FALSE(w->CellOutsideMonth(1, 3));
    // A second press brings the same window forward.
    menu->show();
    click("pbSchedul");
    EXPECT_EQ(fSchedular::instance(), w);
    w->close();
    EXPECT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
    Clock::setFixed(QDateTime());
}

} // namespace
