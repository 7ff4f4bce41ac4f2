// The print settings button: the settings window opens for the screen's list, the screen
// waits disabled, and on closing takes the window's paper, pattern, format and kind back.
#include "ListScreenFixture.h"

#include "print/printset/fEstPrintSetEx.h"

namespace {

using PrintSetHandOver = ListScreenFixture;

// The button click returns while the settings window is still open, so the test can look at both
// windows in turn: the screen is disabled, and the format box already stands on the screen's own
// format. Only the paper box is then changed, to index 1, and that index must reach the screen on
// close.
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

TEST_F(PrintSetHandOver, TheKindGoesOnlyWithListsThatHaveOne) {
    addCustomer(1, QStringLiteral("ア"));
    fEstPrnt* w = open(1);
    // The order of the cases matters: kind 1 has to come back for OptPrint(4) and OptPrint(0),
    // each after a list that handed over -1.
    const struct {
        const char* button;
        int kind;
    } cases[] = {{"OptPrint(3)", -1}, {"OptPrint(4)", 1}, {"OptPrint(6)", -1}, {"OptPrint(0)", 1}};
    for (const auto& c : cases) {
        press(w, QString::fromLatin1(c.button));
        ctl<QPushButton>(w, QStringLiteral("pbPrintSet"))->click();
        const QList<QPointer<fEstPrintSetEx>> windows = TestWindows::topLevel<fEstPrintSetEx>();
        ASSERT_EQ(windows.size(), 1) << c.button;
        EXPECT_EQ(windows.first()->SyubetuIndex, c.kind) << c.button;
        windows.first()->close();
        QApplication::processEvents();
        // Each pass asserts exactly one settings window, so the closed one must be gone before the
        // next click. If it was already destroyed, the QPointer gives null and the delete does
        // nothing.
        delete windows.first().data();
    }
}

} // namespace
