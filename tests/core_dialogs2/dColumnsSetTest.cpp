/*
 * Checks the column-count dialog by opening it and reading what OpenDlg returns and leaves in
 * count. openAndPress registers a callback before it calls OpenDlg; the callback fills Seen, runs
 * an optional edit and then ends the dialog. OK returns 0 and stores the number, while Cancel and
 * the close box return -1 and keep the caller's value.
 */
#include "core/dialogs/dColumnsSet.h"

#include "core_dialogs2/DialogTestHelpers.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"

#include <QPushButton>

using namespace DialogTest;

namespace {

struct Seen {
    bool checked = false;
    bool numberEnabled = false;
    QString text;
};

// Opens the dialog with count, records what it shows, lets act change it, presses button.
int openAndPress(int& count, const char* button, Seen& seen, std::function<void(dColumnsSet&)> act = {}) {
    whenOpen<dColumnsSet>([&seen, button, act](dColumnsSet& d) {
        seen.checked = child<VbCheckBox>(d, QStringLiteral("Check1"))->value() == 1;
        // One flag covers two controls: it is true when the text box and the up-down buttons are
        // both enabled.
        seen.numberEnabled = child<VbTextBox>(d, QStringLiteral("Text1"))->isEnabled()
                             && child<UpDownButtons>(d, QStringLiteral("UpDown1"))->isEnabled();
        seen.text = child<VbTextBox>(d, QStringLiteral("Text1"))->text();
        if (act)
            act(d);
        // A null name takes the close-box path instead of a button.
        if (button)
            child<QPushButton>(d, QString::fromLatin1(button))->click();
        else
            d.close();
    });
    return dColumnsSet::instance().OpenDlg(count);
}

} // namespace

TEST(ColumnsSetTest, OkGivesTheCountBack) {
    // A count of 0 opens with the box ticked: the text shows 1 but is disabled, and OK gives 0
    // back. Counts out of range are corrected before they are shown, so -3 becomes 1 and 250
    // becomes 200, and OK returns the corrected number.
    const struct {
        int start;
        bool tick;  // tick 折り返さない before OK
        bool shownChecked;
        const char* shownText;
        int count;
    } cases[] = {
        {0, false, true, "1", 0},
        {5, false, false, "5", 5},
        {5, true, false, "5", 0},
        {-3, false, false, "1", 1},
        {250, false, false, "200", 200},
    };
    for (const auto& c : cases) {
        int count = c.start;
        Seen seen;
        const int result = openAndPress(count, "cmdOk", seen, [&c](dColumnsSet& d) {
            if (c.tick)
                child<VbCheckBox>(d, QStringLiteral("Check1"))->click();
        });
        EXPECT_EQ(result, 0) << c.start;
        EXPECT_EQ(count, c.count) << c.start;
        EXPECT_EQ(seen.checked, c.shownChecked) << c.start;
        EXPECT_EQ(seen.numberEnabled, !c.shownChecked) << c.start;
        EXPECT_EQ(seen.text, QString::fromLatin1(c.shownText)) << c.start;
    }
}

TEST(ColumnsSetTest, OkTakesTheNumberTheTextHolds) {
    int count = 3;
    Seen seen;
    EXPECT_EQ(openAndPress(count, "cmdOk", seen,
                           [](dColumnsSet& d) { child<VbTextBox>(d, QStringLiteral("Text1"))->setText("12"); }),
              0);
    EXPECT_EQ(count, 12);
}

TEST(ColumnsSetTest, CancelAndCloseBoxLeaveTheCount) {
    // The cast gives both list elements the type const char*; a bare nullptr would stop the loop's
    // type from being deduced.
    for (const char* button : {"cmdCancel", static_cast<const char*>(nullptr)}) {
        int count = 7;
        Seen seen;
        EXPECT_EQ(openAndPress(count, button, seen,
                               [](dColumnsSet& d) { child<VbTextBox>(d, QStringLiteral("Text1"))->setText("9"); }),
                  -1);
        EXPECT_EQ(count, 7);
    }
}
