// The convert-size dialog: each way of giving the size, the load state and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/input/cSpinBox.h"
#include "sheet/viewer/dDrawConv.h"

namespace {

// Opens the dialog on a page, lets act set it up and presses the button.
int openAndPress(dDrawConv& d, int& w, int& h, const std::function<void(dDrawConv&)>& act, const char* button) {
    // The timer is queued before OpenDlg runs, so it fires from the event loop of the open dialog
    // and act finds the controls loaded. act is copied into the lambda; d is held by reference.
    QTimer::singleShot(0, &d, [&d, act, button] {
        act(d);
        d.findChild<QPushButton*>(QLatin1String(button))->click();
    });
    return d.OpenDlg(w, h);
}

cSpinBox* box(dDrawConv& d, const char* name) {
    return d.findChild<cSpinBox*>(QLatin1String(name));
}

} // namespace

TEST(DrawConv, EachOptionGivesItsSize) {
    struct Case {
        int w, h, option;
        // Null when the option takes no number; the spin box step is then skipped.
        const char* spin;
        double value;
        int fixedIndex;
        QSize expected;
    };
    // Fractions are dropped: a rate of 0.5 turns 1123 into 561.5 and gives 561; a width of 800
    // gives 794 * 800 / 1123 = 565.6 and so 565. Option 0 turns 3000 x 2000 into 2250 x 1590,
    // which does not keep the proportions.
    const Case cases[] = {
        {1123, 794, 1, "spnRateSize", 0.5, 0, {561, 397}},
        {1123, 794, 2, "spnSourceWidth", 800, 0, {800, 565}},
        {1123, 794, 3, "spnSourceHeight", 600, 0, {848, 600}},
        {3000, 2000, 0, nullptr, 0, 0, {2250, 1590}},
        {1123, 794, 4, nullptr, 0, 5, {1280, 1024}},
        {1200, 800, 1, "spnRateSize", 2.0, 0, {2400, 1600}},
    };
    for (const Case& c : cases) {
        // Option and width in one number: 21123 is option 2 on a page 1123 wide.
        SCOPED_TRACE(c.option * 10000 + c.w);
        dDrawConv d;
        int w = c.w, h = c.h;
        EXPECT_EQ(openAndPress(
                      d, w, h,
                      [&c](dDrawConv& dlg) {
                          // The options are the array optResize(0) .. optResize(4), chosen by a click.
                          auto* option = dlg.findChild<QRadioButton*>(QStringLiteral("optResize(%1)").arg(c.option));
                          // ASSERT leaves only this lambda; openAndPress still clicks the button,
                          // so the dialog closes and the test goes on.
                          ASSERT_NE(option, nullptr);
                          // The click lands near the left edge, on the round mark, and not in the
                          // middle of a control that may be wider than its text.
                          QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
                          EXPECT_TRUE(option->isChecked());
                          if (c.spin)
                              box(dlg, c.spin)->setValue(c.value);
                          dlg.findChild<QComboBox*>(QStringLiteral("cobFixedSize"))->setCurrentIndex(c.fixedIndex);
                      },
                      "cmdOk"),
                  0);
        EXPECT_EQ(QSize(w, h), c.expected);
    }
}

TEST(DrawConv, LoadStateAndCancel) {
    dDrawConv d;
    int w = 3000, h = 2000;
    EXPECT_EQ(openAndPress(
                  d, w, h,
                  [](dDrawConv& dlg) {
                      // The boxes load with 2250 x 1590 and not with the page's own 3000 x 2000.
                      EXPECT_EQ(box(dlg, "spnFixedWidth")->Value(), 2250);
                      EXPECT_EQ(box(dlg, "spnSourceHeight")->Value(), 1590);
                      EXPECT_EQ(box(dlg, "spnRateSize")->Value(), 1.0);
                      auto* fixed = dlg.findChild<QComboBox*>(QStringLiteral("cobFixedSize"));
                      EXPECT_EQ(fixed->currentText(), QString::fromUtf8("320 × 240"));
                      EXPECT_EQ(fixed->itemText(5), QString::fromUtf8("1280 × 1024"));
                      EXPECT_FALSE(fixed->isEnabled());
                      // A changed value followed by Cancel must leave w and h as they were.
                      box(dlg, "spnFixedWidth")->setValue(100);
                  },
                  "cmdCancel"),
              -1);
    EXPECT_EQ(QSize(w, h), QSize(3000, 2000));
}

// The dialog has no default button: Enter on a size option chooses nothing, only Enter
// on a focused button presses it.
TEST(DrawConv, EnterPressesOnlyTheFocusedButton) {
    dDrawConv d;
    int w = 1123, h = 794;
    bool stayed = false;
    QTimer::singleShot(0, &d, [&d, &stayed] {
        // Key focus needs an active window.
        QApplication::setActiveWindow(&d);
        auto* option = d.findChild<QRadioButton*>(QStringLiteral("optResize(0)"));
        ASSERT_NE(option, nullptr);
        option->setFocus();
        QTest::keyClick(option, Qt::Key_Return);
        // Read between the two key presses: the dialog must still be open after Enter on the
        // option.
        stayed = d.isVisible();
        auto* cancel = d.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        cancel->setFocus();
        // This press ends OpenDlg; without it the test would wait in the dialog.
        QTest::keyClick(cancel, Qt::Key_Return);
    });
    EXPECT_EQ(d.OpenDlg(w, h), -1);
    EXPECT_TRUE(stayed) << "Enter on the option pressed OK";
    EXPECT_EQ(QSize(w, h), QSize(1123, 794));
}
