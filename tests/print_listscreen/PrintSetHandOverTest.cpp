// The print settings button: the settings window opens for the screen's list, the screen
// waits disabled, and on closing takes the window's paper, pattern, format and kind back.
#include "ListScreenFixture.h"

#include "print/printset/fEstPrintSetEx.h"

namespace {

using PrintSetHandOver = ListScreenFixture;

TEST_F(PrintSetHandOver, TheScreenWaitsAndTakesTheChoicesBack) {
    fEstPrnt* w = open(0);
    ctl<QPushButton>(w, QStringLiteral("pbPrintSet"))->click();
    const QList<QPointer<fEstPrintSetEx>> windows = TestWindows::topLevel<fEstPrintSetEx>();
    ASSERT_EQ(windows.size(), 1);
    fEstPrintSetEx* settings = windows.first();
    EXPECT_FALSE(w->isEnabled());
    auto* format = settings->findChild<VbComboBox*>(QStringLiteral("CombPrintFormat"));
    EXPECT_EQ(format->listIndex(), w->GetFormatIndex());
    settings->findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->setListIndex(1);
    settings->close();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(ctl<VbComboBox>(w, QStringLiteral("CombPaperSize"))->listIndex(), 1);
}

} // namespace
