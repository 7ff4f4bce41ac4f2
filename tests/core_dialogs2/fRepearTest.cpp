/*
 * Drives the rename dialog through its one shared instance. A test sets the check mode, caption or
 * width, registers a callback with whenOpen, and then calls SubLoad, which returns the resulting
 * name once the callback has closed the window. The callback has to be registered before SubLoad,
 * because it is what ends the dialog. Checks on the open window run inside the callback, or on
 * values it copies out. The later tests measure how a width given in twips becomes pixels.
 */
#include "core/dialogs/fRepear.h"

#include "core_dialogs2/DialogTestHelpers.h"
#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbTextBox.h"
#include "support/WindowManagerRun.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QPushButton>

using namespace DialogTest;

namespace {

struct RepearTest : ::testing::Test {
    void SetUp() override {
        fRepear& d = fRepear::instance();
        // The instance outlives a test, so a mode or caption left by one test would reach the
        // next. The width needs no reset here, because a use puts it back to "0".
        d.setCheckMode(0);
        d.setFormCaption(QString());
    }
};

// Types the name, presses pbSet, and backs out with ssBack when the name was refused.
QString rename(int mode, const QString& name, MessageLog& log) {
    fRepear& d = fRepear::instance();
    d.setCheckMode(mode);
    whenOpen<fRepear>([name](fRepear& w) {
        auto* box = child<VbTextBox>(w, QStringLiteral("TxRepear"));
        box->setText(name);
        child<QPushButton>(w, QStringLiteral("pbSet"))->click();
        // An accepted name has already closed the window in the pbSet click. A refused one leaves
        // it visible, and SubLoad would not return without this ssBack click.
        if (w.isVisible())
            child<QPushButton>(w, QStringLiteral("ssBack"))->click();
    });
    // Drops what was logged earlier, so the caller counts only the requests raised by this use.
    log.requests.clear();
    // The first argument is the current name, returned when the user backs out. The second is the
    // text the edit box starts with, which the callback overwrites.
    return d.SubLoad(QStringLiteral("元の名前"), QStringLiteral("候補"));
}

} // namespace

TEST_F(RepearTest, ForbiddenSymbolsAreRefusedPerMode) {
    struct Case {
        int mode;
        QString name;
        bool accepted;
    };
    // Mode 0 is the strictest. Mode 1 lets "/" and square brackets through but still refuses ":"
    // and "'", and mode 2 takes all the symbols tried here. A tab is refused in all three modes,
    // though the lists checked at the end for modes 0 and 1 do not contain it.
    const Case cases[] = {
        {0, QStringLiteral("新しい条件"), true},
        {0, QStringLiteral("a/b"), false},
        {0, QStringLiteral("[条件]"), false},
        {0, QStringLiteral("it's"), false},
        {0, QStringLiteral("x\"y"), false},
        {0, QStringLiteral("(1)"), false},
        {1, QStringLiteral("a/b"), true},
        {1, QStringLiteral("[条件]"), true},
        {1, QStringLiteral("a:b"), false},
        {1, QStringLiteral("it's"), false},
        {2, QStringLiteral("a:b'*"), true},
        {0, QStringLiteral("a\tb"), false},
        {1, QStringLiteral("a\tb"), false},
        {2, QStringLiteral("a\tb"), false},
    };
    for (const Case& c : cases) {
        MessageLog log;
        const QString result = rename(c.mode, c.name, log);
        SCOPED_TRACE(c.name.toStdString() + " mode " + std::to_string(c.mode));
        if (c.accepted) {
            EXPECT_EQ(result, c.name);
            EXPECT_TRUE(log.requests.isEmpty());
        } else {
            EXPECT_EQ(result, QStringLiteral("元の名前"));
            // An ASSERT, because the next checks index requests[0], which must exist.
            ASSERT_EQ(log.requests.size(), 1);
            EXPECT_EQ(log.requests[0].prompt,
                      QStringLiteral("使用できない記号が含まれています。\r\n") + fRepear::forbiddenSymbols(c.mode));
            EXPECT_EQ(log.requests[0].title, QStringLiteral("使用不可"));
            // The mask keeps bits 4 to 7, where the icon is held, so the choice of buttons in the
            // low bits does not affect the check.
            EXPECT_EQ(log.requests[0].buttons & 0xF0, int(MsgBox::vbCritical));
        }
    }
    EXPECT_EQ(fRepear::forbiddenSymbols(0), QStringLiteral("/\\*<>$,:?|'[]!#()\""));
    EXPECT_EQ(fRepear::forbiddenSymbols(0).size(), 18);
    // This is the mode 0 list less the slash, the square and round brackets, "!", "#" and the
    // double quote: 18 - 8 = 10 symbols.
    EXPECT_EQ(fRepear::forbiddenSymbols(1), QStringLiteral("\\*<>$,:?|'"));
}

TEST_F(RepearTest, RefusedNameCanBeCorrectedWithEnter) {
    MessageLog log;
    // The log is captured by reference so that it can be read while the dialog is still open,
    // between the two key presses.
    whenOpen<fRepear>([&log](fRepear& w) {
        auto* box = child<VbTextBox>(w, QStringLiteral("TxRepear"));
        EXPECT_EQ(child<VbTextBox>(w, QStringLiteral("TxMoto"))->text(), QStringLiteral("旧"));
        EXPECT_EQ(box->text(), QStringLiteral("新?"));
        // Return confirms as pbSet does. The "?" is forbidden in mode 0, so one message appears
        // and the window stays open for a correction.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(log.requests.size(), 1);
        box->setText(QStringLiteral("新"));
        // The corrected name passes, which closes the window and lets SubLoad return it.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(fRepear::instance().SubLoad(QStringLiteral("旧"), QStringLiteral("新?")), QStringLiteral("新"));
}

TEST_F(RepearTest, CloseBoxReturnsCurrentNameAndWidthIsForgotten) {
    fRepear& d = fRepear::instance();
    d.setFormCaption(QStringLiteral("フォルダ名変更"));
    d.setFormWidth(QStringLiteral("9000")); // 600 px
    whenOpen<fRepear>([](fRepear& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("フォルダ名変更"));
        EXPECT_EQ(w.frameGeometry().width(), 600);  // the window with its frame
        auto* moto = child<VbTextBox>(w, QStringLiteral("TxMoto"));
        // With a framed width of 600 the box ends at 580, whatever its left edge is.
        EXPECT_EQ(moto->width(), w.frameGeometry().width() - 20 - moto->x());  // laid out from the framed width
        // The edit is made to show that it is dropped: closing the window returns the current
        // name, not this text.
        child<VbTextBox>(w, QStringLiteral("TxRepear"))->setText(QStringLiteral("編集後"));
        w.close();
    });
    EXPECT_EQ(d.SubLoad(QStringLiteral("編集前"), QStringLiteral("編集前")), QStringLiteral("編集前"));
    // A width serves for one SubLoad and then reads "0" again, while the caption stays until it is
    // set anew.
    EXPECT_EQ(d.FormWidth(), QStringLiteral("0"));
    EXPECT_EQ(d.FormCaption(), QStringLiteral("フォルダ名変更"));
    EXPECT_EQ(&d, &fRepear::instance());
}

// A use without a width opens the window at its designed width again, with the boxes
// fitted to it, after a use that widened it.
TEST_F(RepearTest, AUseWithoutAWidthOpensAtTheDesignedWidth) {
    fRepear& d = fRepear::instance();
    // 7215 twips at 15 per pixel are 481 pixels, wider than the designed 420.
    d.setFormWidth(QStringLiteral("7215"));
    whenOpen<fRepear>([](fRepear& w) { w.close(); });
    d.SubLoad(QStringLiteral("旧"), QStringLiteral("旧"));
    int width = 0, boxRight = 0;
    whenOpen<fRepear>([&](fRepear& w) {
        width = w.width();
        auto* moto = child<VbTextBox>(w, QStringLiteral("TxMoto"));
        boxRight = moto->x() + moto->width();
        w.close();
    });
    // No width is set before this second use, so the window must not keep the 481 pixels of the
    // first. The box is fitted again too and ends at 420 - 20 = 400.
    d.SubLoad(QStringLiteral("旧"), QStringLiteral("旧"));
    EXPECT_EQ(width, 420);
    EXPECT_EQ(boxRight, 400);
}

namespace {

// Under a window manager the width given is the framed window's, and the boxes and the
// buttons are laid out from it: they end 20 pixels inside the framed width, counted in the
// inside's coordinates. The saved-search title rename passes 7,215 twips.
TEST_F(RepearTest, UnderAWindowManagerTheWidthGivenIsTheFramedWindows) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    const struct {
        const char* twips;
        int pixels;
    } cases[] = {{"9000", 600}, {"7215", 481}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twips);
        fRepear& d = fRepear::instance();
        d.setFormWidth(QString::fromLatin1(c.twips));
        bool framed = false;
        int outer = 0, inner = 0, boxRight = 0, buttonsRight = 0;
        QRect frame, inside;
        whenOpen<fRepear>([&](fRepear& w) {
            // Until the window manager has put its frame on, frameGeometry equals geometry and the
            // two widths could not be told apart. Both waits therefore come before any measuring.
            framed = QTest::qWaitForWindowExposed(&w, 30000) && WindowManagerRun::waitUntilFramed(&w);
            frame = w.frameGeometry();
            inside = w.geometry();
            outer = w.frameGeometry().width();
            inner = w.width();
            auto* moto = child<VbTextBox>(w, QStringLiteral("TxMoto"));
            boxRight = moto->x() + moto->width();
            // QRect::right() is x + width - 1, so 1 is added to get the edge in the same terms as
            // boxRight.
            buttonsRight = child<QFrame>(w, QStringLiteral("frmButtom"))->geometry().right() + 1;
            w.close();
        });
        d.SubLoad(QStringLiteral("名前"), QStringLiteral("名前"));
        // If no frame came, the widths mean nothing, so the test stops here and prints both
        // rectangles.
        ASSERT_TRUE(framed) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " inside "
                            << inside.x() << "," << inside.y() << " " << inside.width() << "x" << inside.height();
        EXPECT_EQ(outer, c.pixels);
        EXPECT_LT(inner, outer);
        // For 7215 twips the framed width is 481, so boxes and buttons end at 461, although the
        // inside is narrower than 481.
        EXPECT_EQ(boxRight, outer - 20);
        EXPECT_EQ(buttonsRight, outer - 20);
    }
}

} // namespace

// The width given in twips follows the screen's twips per pixel: 9000 twips are 600 px
// at 15 twips per pixel and 750 px at 12.
TEST_F(RepearTest, TheGivenWidthFollowsTheScreensTwipsPerPixel) {
    // TwipsPerPixel is global, so its value is kept and put back after the loop for the tests that
    // follow.
    const std::int16_t kept = TwipsPerPixel;
    const struct {
        std::int16_t twipsPerPixel;
        int pixels;
    } cases[] = {{15, 600}, {12, 750}};
    int widths[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        TwipsPerPixel = cases[i].twipsPerPixel;
        fRepear& d = fRepear::instance();
        // Set again in each pass, because the use before it has reset the width.
        d.setFormWidth(QStringLiteral("9000"));
        whenOpen<fRepear>([&](fRepear& w) {
            widths[i] = w.width();
            w.close();
        });
        d.SubLoad(QStringLiteral("旧"), QStringLiteral("旧"));
    }
    TwipsPerPixel = kept;
    // width() is the inside without the frame, so the two widths are compared by their difference,
    // 750 - 600 = 150, in which an equal frame cancels out.
    EXPECT_EQ(widths[1] - widths[0], cases[1].pixels - cases[0].pixels);
}
