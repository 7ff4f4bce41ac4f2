// データ分析 from the main menu opens the analysis window with its defaults; the menu
// hides while it is open and comes back when it closes; a second opening starts anew.
#include "MainMenuFixture.h"

#include "analysis/fAnalysis.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"

namespace {

fAnalysis* shownAnalysis() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<fAnalysis*>(w); a && a->isVisible())
            return a;
    return nullptr;
}

TEST_F(MainMenuTest, DataAnalysisOpensTheAnalysisWindowWithItsDefaults) {
    mShellKt::PrepareDatabases();
    FeatureWindows::registerAll();
    loadMenu();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        click("pbDataAnalysis");
        fAnalysis* w = shownAnalysis();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(w->AnalysisType, 1);
        EXPECT_EQ(w->DataColWidth, 30);
        auto* kind = w->findChild<VbComboBox*>(QStringLiteral("cmbSyubetu"));
        EXPECT_EQ(kind->text(), QStringLiteral("居住用"));
        kind->setListIndex(2);
        w->DataColWidth = 44;
        w->close();
        ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 2000));
    }
}

} // namespace
