/*
 * Checks a key filter in two ways: directly, with one key code against a given text, and behind a
 * text box whose KeyPress signal hands it each character. Both ways load the filter through one
 * helper that resets it, sets the options and passes the text already entered. The filter answers
 * by changing the key code in place, with 0 for a refused key. The box cases run once for each
 * input route, so typing, input method commits and pasting must give the same result.
 */
#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <QVBoxLayout>

#include "core/input/cAsciiCode.h"
#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbTextBox.h"

namespace {

// The case tables fill this by position and leave out trailing members, which then take the
// defaults here. Reordering the members would silently change the meaning of the tables.
struct Options {
    QString press;
    int englishCase = 0;
    QString watch;
    int watchCount = 0;
    int maxLength = 0;
    bool ctrlAccept = true;
};

// The reset comes first so that nothing carries over when one filter serves many cases. The text
// must be the content before the key, since the length limit and the watch count are judged
// against it.
void apply(cAsciiCode& a, const Options& o, const QString& text) {
    a.StyleReset();
    a.setPressChar(o.press);
    a.setEnglishCase(o.englishCase);
    a.setWatchChar(o.watch);
    a.setWatchCount(o.watchCount);
    a.setMaxLength(o.maxLength);
    a.setCtrlAccept(o.ctrlAccept);
    a.setText(text);
}

struct KeyCase {
    const char* name;
    Options options;
    QString text;
    int key;
    bool enabled;
    int expected;
};

// Some cases combine rules. With B12 entered, b first becomes B, then matches the watched list,
// whose single place is taken, so the result is 0. Three full-width characters against a limit of
// 4 leave room for one more, which shows that characters are counted and not bytes.
TEST(cAsciiCode, KeyTable) {
    const QList<KeyCase> cases = {
        {"enter refused even when disabled", {}, "", 13, false, 0},
        {"other keys pass when disabled", {"[0-9]"}, "", 'x', false, 'x'},
        {"empty pattern converts nothing", {"", 1}, "", 'a', true, 'a'},
        {"basement letter converted then refused", {"[0-9Bb]", 1, "[Bb]", 1}, "B12", 'b', true, 0},
        {"basement letter converted", {"[0-9Bb]", 1, "[Bb]", 1}, "12", 'b', true, 'B'},
        {"lower case option", {"[A-Za-z]", 2}, "", 'Q', true, 'q'},
        {"length full refuses", {"", 0, "", 0, 4}, "2016", '1', true, 0},
        {"length full lets backspace", {"", 0, "", 0, 4}, "2016", 8, true, 8},
        {"length full lets ctrl+v", {"", 0, "", 0, 4}, "2016", 22, true, 22},
        {"length full lets ctrl+c", {"", 0, "", 0, 4}, "2016", 3, true, 3},
        {"length full lets ctrl+x", {"", 0, "", 0, 4}, "2016", 24, true, 24},
        {"full-width counts one", {"", 0, "", 0, 4}, u"あいう"_qs, 0x3048, true, 0x3048},
        {"watch count zero refuses watched", {"", 0, "[.]", 0}, "", '.', true, 0},
        {"watch count reached", {"[.0-9]", 0, "[.]", 1}, "1.5", '.', true, 0},
        {"watch count not reached", {"[.0-9]", 0, "[.]", 1}, "15", '.', true, '.'},
        {"ctrl+v refused without ctrl accept", {"[0-9]", 0, "", 0, 0, false}, "", 22, true, 0},
        {"empty list refuses all", {"[]"}, "", 'a', true, 0},
        {"empty list lets backspace", {"[]"}, "", 8, true, 8},
        {"negated list keeps apostrophe out", {"[!']"}, "", '\'', true, 0},
        {"negated list lets others", {"[!']"}, "", 'a', true, 'a'},
        {"ranges and literals", {"[-/0-9]"}, "", '/', true, '/'},
        {"case differs", {"[B]"}, "", 'b', true, 0},
    };
    cAsciiCode a;
    for (const KeyCase& c : cases) {
        apply(a, c.options, c.text);
        // The filter writes its answer into the variable it is given, so it gets a copy of the
        // table's value.
        int key = c.key;
        a.KeyAsciiConv(key, c.enabled);
        EXPECT_EQ(key, c.expected) << c.name;
    }
}

TEST(cAsciiCode, StyleResetRestoresInitialValues) {
    cAsciiCode a;
    // Each option is moved off its default, so a member the reset forgot would show up below.
    apply(a, {"[0-9]", 1, "[.]", 2, 5, false}, "abc");
    a.StyleReset();
    EXPECT_EQ(a.Text(), QString());
    EXPECT_EQ(a.PressChar(), QString());
    EXPECT_EQ(a.WatchChar(), QString());
    EXPECT_EQ(a.MaxLength(), 0);
    EXPECT_EQ(a.WatchCount(), 0);
    EXPECT_EQ(a.EnglishCase(), 0);
    EXPECT_TRUE(a.CtrlAccept());
}

// The same filter on a box: typed keys, text committed by an input method and
// pasted text all pass it character by character.
struct BoxCase {
    const char* name;
    Options options;
    QString start;
    QString input;
    QString expected;
};

enum class Route { Typed, ImeCommit, Paste };

class FilteredBox : public ::testing::TestWithParam<Route> {
protected:
    void enter(VbTextBox* box, const QString& input) {
        switch (GetParam()) {
        case Route::Typed: InputTest::typeKeys(box, input); break;
        case Route::ImeCommit: InputTest::commit(box, input); break;
        case Route::Paste: InputTest::paste(box, input); break;
        }
    }
};

// The text grows while the filter runs. For 1.2.3 the first point passes because none is present;
// at the second the box holds 1.2, the count of 1 is reached and the point is dropped, while the 3
// still passes, giving 1.23.
TEST_P(FilteredBox, CaseTableHolds) {
    const QList<BoxCase> cases = {
        {"digits only", {"[0-9]"}, "", "12a3", "123"},
        {"one decimal point", {"[.0-9]", 0, "[.]", 1}, "", "1.2.3", "1.23"},
        {"one minus", {"[-0-9]", 0, "[-]", 1}, "", "-1-2", "-12"},
        {"basement letter", {"[0-9Bb]", 1, "[Bb]", 1}, "", "b12b", "B12"},
        {"no apostrophe", {"[!']"}, "", "O'Neil", "ONeil"},
        {"length limit", {"", 0, "", 0, 4}, "", "201612", "2016"},
        {"full-width length", {"", 0, "", 0, 4}, u"あいう"_qs, u"えお"_qs, u"あいうえ"_qs},
        {"nothing accepted", {"[]"}, "", "abc", ""},
        {"upper case", {"[A-Za-z]", 1}, "", "abC", "ABC"},
    };
    QWidget w;
    auto* box = new VbTextBox(QStringLiteral("txtInput"), &w);
    (new QVBoxLayout(&w))->addWidget(box);
    cAsciiCode filter;
    const BoxCase* current = nullptr;
    // The handler runs for each character and reads the box afresh, so the filter sees what
    // earlier characters of the same input left behind. It follows the pointer to the current
    // case, which must be set before any input arrives.
    QObject::connect(box, &VbTextBox::KeyPress, box, [&](int& k) {
        apply(filter, current->options, box->text());
        filter.KeyAsciiConv(k, true);
    });
    InputTest::showActive(&w);
    for (const BoxCase& c : cases) {
        current = &c;
        box->setText(c.start);
        // The input has to land behind the start text: あいう takes え as its fourth character and
        // refuses お.
        box->setCursorPosition(int(c.start.size()));
        enter(box, c.input);
        EXPECT_EQ(box->text(), c.expected) << c.name;
    }
}

// The pasted digits would pass the pattern one by one, so an empty box proves that the shortcut's
// own key code was refused and the paste did not start.
TEST(cAsciiCode, RefusedCtrlVBlocksPaste) {
    VbTextBox box(QStringLiteral("txtInput"), nullptr);
    cAsciiCode filter;
    QObject::connect(&box, &VbTextBox::KeyPress, &box, [&](int& k) {
        apply(filter, {"[0-9]", 0, "", 0, 0, false}, box.text());
        filter.KeyAsciiConv(k, true);
    });
    InputTest::paste(&box, QStringLiteral("123"));
    EXPECT_EQ(box.text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Routes, FilteredBox, ::testing::Values(Route::Typed, Route::ImeCommit, Route::Paste));

} // namespace
