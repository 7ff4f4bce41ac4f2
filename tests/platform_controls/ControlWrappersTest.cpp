/*
 * Drives the combo, text, check and caption controls with typed keys, pastes, input-method events,
 * focus moves and plain calls, then compares the text, index, focus, size and number of signals
 * with fixed values. Each test builds its own widgets and attaches its signal spies before the
 * actions it counts, and the counts run on through a test, so an added step shifts the later
 * numbers. Tests that depend on focus or on a layout put the controls in a shown window and run
 * the event loop before they look. Typing and pasting under a limit go through one shared helper;
 * the rest of the tests stand alone.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <functional>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/controls/WrappingCaption.h"

namespace {

// Change counts real changes of the text, whoever makes them. The first setText gives 1, the
// repeated one adds nothing, and the two typed keys add one each, which makes 3.
TEST(VbTextBox, ChangeFiresForTypedAndSetText) {
    VbTextBox box(QStringLiteral("txtName"), nullptr);
    QSignalSpy change(&box, &VbTextBox::Change);
    box.setText(QStringLiteral("山田"));
    EXPECT_EQ(change.count(), 1);
    box.setText(QStringLiteral("山田")); // same text: no change
    EXPECT_EQ(change.count(), 1);
    QTest::keyClicks(&box, "ab");
    EXPECT_EQ(change.count(), 3);
}

namespace {
// The text of a box under a limit when the text is typed key by key, and when pasted.
void expectTypedAndPasted(const std::function<void(VbTextBox&)>& limit, const QString& text, const QString& typed,
                          const QString& pasted) {
    // The limit comes as a function because it has to be set on two boxes, and before any text
    // arrives. The paste gets a fresh box so that it starts from empty and not from what the
    // typing left. The two results are given apart because they can differ for the same text.
    VbTextBox box(QStringLiteral("txtCode"), nullptr);
    limit(box);
    InputTest::typeKeys(&box, text);
    EXPECT_EQ(box.text(), typed) << qPrintable(text);
    VbTextBox pastedBox(QStringLiteral("txtCode"), nullptr);
    limit(pastedBox);
    InputTest::paste(&pastedBox, text);
    EXPECT_EQ(pastedBox.text(), pasted) << qPrintable(text);
}
} // namespace

// A character counts by its length in code page 932: one byte for ASCII and half-width katakana,
// two for the kana and kanji used here. Under a limit of 6, "あいうえ" keeps three characters, since
// the fourth would make 8 bytes, while "ｱｲｳｴｵｶｷ" keeps six.
TEST(VbTextBox, ByteLimitCountsCp932Bytes) {
    // A typed key that does not fit is refused alone; a paste stops at the first
    // character that does not fit.
    struct Case { QString typed; QString expected; QString pasted; };
    // The third case tells typing from pasting. After "aあい" 5 bytes are used and "う" is refused;
    // typed, the following "b" still fits as the sixth byte, but the paste has already ended at
    // "う".
    const QList<Case> cases = {
        {QStringLiteral("abcdefg"), QStringLiteral("abcdef"), QStringLiteral("abcdef")},
        {u"あいうえ"_qs, u"あいう"_qs, u"あいう"_qs},
        {u"aあいうb"_qs, u"aあいb"_qs, u"aあい"_qs}, // "う" would need 7 bytes
        {u"ｱｲｳｴｵｶｷ"_qs, u"ｱｲｳｴｵｶ"_qs, u"ｱｲｳｴｵｶ"_qs}, // half-width katakana count 1
    };
    for (const Case& c : cases)
        expectTypedAndPasted([](VbTextBox& b) { b.setMaxByteLength(6); }, c.typed, c.expected, c.pasted);
    VbTextBox byCode(QStringLiteral("txtCode"), nullptr);
    byCode.setMaxByteLength(2);
    // Ten bytes against a limit of 2: the limit filters the user's input and never cuts a value
    // the program assigns.
    byCode.setText(QStringLiteral("長い文字列")); // code is not limited
    EXPECT_EQ(byCode.text(), QStringLiteral("長い文字列"));
}

// The character limit binds what is typed or pasted, as the byte limit; a stored text
// the program sets stays whole.
TEST(VbTextBox, TypedLimitCountsCharactersAndLeavesSetTextWhole) {
    // One expected text serves both ways in, because characters weigh the same here: once four are
    // in, no later one fits. "あいうえ" is 8 bytes long, so the case also shows that bytes play no
    // part in this limit.
    struct Case { QString typed; QString expected; };
    const QList<Case> cases = {{QStringLiteral("abcdefg"), QStringLiteral("abcd")}, {u"あいうえお"_qs, u"あいうえ"_qs}};
    for (const Case& c : cases)
        expectTypedAndPasted([](VbTextBox& b) { b.setMaxTypedLength(4); }, c.typed, c.expected, c.expected);
    VbTextBox stored(QStringLiteral("txtCommand"), nullptr);
    stored.setMaxTypedLength(4);
    stored.setText(QStringLiteral("a stored command"));
    EXPECT_EQ(stored.text(), QStringLiteral("a stored command"));
}

// A back colour set after a plain style sheet gave one shows: the sheet takes it too; a
// sheet with selectors is left as it is.
TEST(VbControl, ABackColourFollowsIntoAPlainStyleSheet) {
    struct Case { const char* sheet; const char* after; };
    // The sheets cover a lone background, a background followed by another property that must
    // survive, no sheet at all, which must not gain one, and a rule with a selector.
    const Case cases[] = {
        {"background-color: #E0E0E0;", "background-color: #80FFFF;"},
        {"background-color: #E0E0E0; color: #000000;", "background-color: #80FFFF; color: #000000;"},
        {"", ""},
        {"QPushButton:hover { background-color: #E0E0E0; }", "QPushButton:hover { background-color: #E0E0E0; }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        QPushButton button;
        button.setStyleSheet(QString::fromLatin1(c.sheet));
        // The number holds blue in its high byte and red in its low byte, the reverse of the
        // sheet's notation: 0xFFFF80 is red 80, green FF, blue FF, written #80FFFF.
        VbControl::setBackColor(&button, 0xFFFF80);
        EXPECT_EQ(button.styleSheet(), QString::fromLatin1(c.after));
        // The palette takes the colour in each case, also where the sheet is left alone. For a
        // push button the role is Button, not Window or Base.
        EXPECT_EQ(button.palette().color(QPalette::Button), QColor(0x80, 0xFF, 0xFF));
    }
}

// The cut comes at the line break and takes the carriage return with it, so no stray control
// character stays at the end of the text.
TEST(VbTextBox, PasteTakesFirstLineOnly) {
    VbTextBox box(QStringLiteral("txtLine"), nullptr);
    InputTest::paste(&box, QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(box.text(), QStringLiteral("一行目"));
}

// The context menu's paste is judged as Ctrl+V is: the key itself first, then every
// character and the byte limit; also where the window holds Ctrl+V as a shortcut
// (the item then shows no key text).
TEST(VbTextBox, ContextMenuPasteFollowsTheKeyboardPasteRule) {
    // Three ways to restrict a paste: the handler drops the paste key itself, the handler drops
    // single characters, or the box has a byte limit. Each must give the same text from the menu
    // as from the keyboard.
    enum Rule { DropsCtrlV, DigitsOnly, SixBytes };
    struct Case { Rule rule; bool windowShortcut; QString clip; QString expected; };
    const QList<Case> cases = {
        {DropsCtrlV, false, u"12a"_qs, QString()},
        {DropsCtrlV, true, u"12a"_qs, QString()},
        {DigitsOnly, false, u"1a2b3"_qs, u"123"_qs},
        {SixBytes, false, u"aあいうb"_qs, u"aあい"_qs},
        {SixBytes, true, u"abcdefgh"_qs, u"abcdef"_qs},
    };
    for (const Case& c : cases) {
        for (const bool byMenu : {false, true}) {
            QWidget window;
            auto* box = new VbTextBox(QStringLiteral("txtNo"), &window);
            // The window owns the shortcut, so it goes away with the window at the end of the
            // round.
            if (c.windowShortcut)
                new QShortcut(QKeySequence::Paste, &window);
            if (c.rule == SixBytes)
                box->setMaxByteLength(6);
            // KeyPress passes the key by reference, and setting it to 0 drops it. Key 22 is
            // Ctrl+V, which comes before the pasted characters: dropping it loses the whole paste,
            // so "12a" leaves the box empty. The digit rule must let 22 through for that reason;
            // then "1a2b3" is judged character by character and becomes "123".
            QObject::connect(box, &VbTextBox::KeyPress, box, [&c](int& key) {
                if (c.rule == DropsCtrlV && key == 22)
                    key = 0;
                if (c.rule == DigitsOnly && key != 22 && (key < '0' || key > '9'))
                    key = 0;
            });
            InputTest::showActive(&window);
            if (byMenu)
                ASSERT_TRUE(InputTest::menuPaste(box, c.clip)) << qPrintable(c.clip);
            else
                InputTest::paste(box, c.clip);
            EXPECT_EQ(box->text(), c.expected) << qPrintable(c.clip) << (byMenu ? " by the menu" : " by Ctrl+V");
        }
    }
}

// The reading is the last preedit made of kana, turned into half-width katakana. The sound mark
// becomes a character of its own there, so the three kana "やまだ" read back as the four characters
// "ﾔﾏﾀﾞ".
TEST(VbTextBox, ImeReadingIsLastKanaPreedit) {
    VbTextBox box(QStringLiteral("txt氏名"), nullptr);
    InputTest::preedit(&box, QStringLiteral("や"));
    InputTest::preedit(&box, QStringLiteral("やまだ"));
    InputTest::preedit(&box, QStringLiteral("山田")); // candidate shown: not a reading
    InputTest::commit(&box, QStringLiteral("山田"));
    EXPECT_EQ(box.text(), QStringLiteral("山田"));
    EXPECT_EQ(box.imeReadString(), QStringLiteral("ﾔﾏﾀﾞ"));
    InputTest::commit(&box, QStringLiteral("たろう")); // committed as kana
    EXPECT_EQ(box.imeReadString(), QStringLiteral("ﾀﾛｳ"));
    // This commit is kanji with no preedit before it, so there is no reading. An empty result is
    // expected, not the "ﾀﾛｳ" of the commit before; a reading belongs to one commit only.
    InputTest::commit(&box, QStringLiteral("太"));
    EXPECT_EQ(box.imeReadString(), QString());
    EXPECT_EQ(box.text(), QStringLiteral("山田たろう太"));
}

// Mode 3 switches the input method off for the box and mode 0 gives it back, so the mode can be
// changed at run time in both directions.
TEST(VbTextBox, ImeOffDisablesInputMethod) {
    VbTextBox box(QStringLiteral("txtNo"), nullptr);
    EXPECT_TRUE(box.testAttribute(Qt::WA_InputMethodEnabled));
    box.setImeMode(3);
    EXPECT_FALSE(box.testAttribute(Qt::WA_InputMethodEnabled));
    box.setImeMode(0);
    EXPECT_TRUE(box.testAttribute(Qt::WA_InputMethodEnabled));
}

TEST(VbTextBox, ValidateCanCancelFocusChange) {
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* first = new VbTextBox(QStringLiteral("txtFirst"), &w);
    auto* second = new VbTextBox(QStringLiteral("txtSecond"), &w);
    lay->addWidget(first);
    lay->addWidget(second);
    InputTest::showActive(&w);
    bool refuse = true;
    // The handler holds a reference to the flag, so clearing the flag further down lets the same
    // connection accept the second move.
    QObject::connect(first, &VbTextBox::Validate, first, [&](bool& cancel) { cancel = refuse; });
    QSignalSpy lost(first, &VbTextBox::LostFocus);
    first->setFocus();
    second->setFocus(Qt::TabFocusReason);
    // Focus is read only after the events have run, so the check holds whether the box takes the
    // focus back at once or by way of the event loop.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(lost.count(), 0);
    refuse = false;
    second->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(lost.count(), 1);
}

TEST(VbComboBox, ClickOnPickAndOnCodeListIndex) {
    VbComboBox combo(QStringLiteral("cmbType"), nullptr);
    combo.addItem(QStringLiteral("物件一覧"), 1);
    combo.addItem(QStringLiteral("顧客一覧"), 2);
    // The spy starts after the items are in, so nothing that filling the list may emit is counted.
    QSignalSpy click(&combo, &VbComboBox::Click);
    // From code, Click follows a change of the index: the move to 1 counts, the repeat does not.
    combo.setListIndex(1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(combo.itemData(combo.listIndex()), 2);
    combo.setListIndex(1);
    EXPECT_EQ(click.count(), 1);
    // Emitting the signal by hand stands in for a pick and leaves the index at 1. The setText
    // below therefore really moves it, from 1 to 0, and gives the third Click.
    emit combo.activated(0); // the user's pick
    EXPECT_EQ(click.count(), 2);
    combo.setText(QStringLiteral("物件一覧"));
    EXPECT_EQ(combo.listIndex(), 0);
    EXPECT_EQ(click.count(), 3);
}

// The dropped list is a popup that takes over the keyboard while the user is still in the box.
// LostFocus must stay at 0 while it opens and closes, and come once when the focus goes to the
// other control.
TEST(VbComboBox, OpeningItsListIsNoLostFocus) {
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* combo = new VbComboBox(QStringLiteral("cmbSort"), &w);
    auto* other = new VbTextBox(QStringLiteral("txtOther"), &w);
    lay->addWidget(combo);
    lay->addWidget(other);
    for (const char* item : {"", "顧客番号", "氏名"})
        combo->addItem(QString::fromUtf8(item));
    InputTest::showActive(&w);
    QSignalSpy lost(combo, &VbComboBox::LostFocus);
    combo->setFocus();
    QApplication::processEvents();
    combo->showPopup();
    QApplication::processEvents();
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(lost.count(), 0);
    combo->hidePopup();
    QApplication::processEvents();
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(lost.count(), 1);
}

TEST(VbComboBox, ExtendedKeysOpenTheListWithDownAndIgnoreF4) {
    for (bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "list");
        QWidget w;
        auto* lay = new QVBoxLayout(&w);
        auto* combo = new VbComboBox(QStringLiteral("cmbRank"), &w, editable);
        lay->addWidget(combo);
        for (const char* item : {"", "A", "B"})
            combo->addItem(QString::fromUtf8(item));
        combo->setExtendedUI(true);
        combo->setCurrentIndex(0);
        InputTest::showActive(&w);
        // In an editable combo the keys go to the text part inside it, otherwise to the combo
        // itself, so both routes have to be tried.
        QWidget* keys = editable ? static_cast<QWidget*>(combo->textBox()) : combo;
        keys->setFocus();
        QApplication::processEvents();
        // F4 is tried while the list is closed; after Down the list would be open and the check
        // would prove nothing.
        QTest::keyClick(keys, Qt::Key_F4);
        QApplication::processEvents();
        EXPECT_FALSE(combo->view()->isVisible());
        QTest::keyClick(keys, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_TRUE(combo->view()->isVisible());
        // Down only opened the list. Had it also stepped as in a plain combo, the index would be
        // 1.
        EXPECT_EQ(combo->currentIndex(), 0);
        combo->hidePopup();
    }
}

// A locked box keeps the focus and reports its keys, but its item never changes.
TEST(VbComboBox, ALockedBoxTakesTheFocusButKeepsItsItem) {
    for (bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "list");
        QWidget w;
        auto* lay = new QVBoxLayout(&w);
        auto* combo = new VbComboBox(QStringLiteral("cmbRank"), &w, editable);
        lay->addWidget(combo);
        for (const char* item : {"", "A", "B"})
            combo->addItem(QString::fromUtf8(item));
        // The middle entry is chosen so that a step in either direction would show.
        combo->setCurrentIndex(1);
        combo->setLocked(true);
        QSignalSpy keys(combo, &VbComboBox::KeyDown);
        InputTest::showActive(&w);
        QWidget* target = editable ? static_cast<QWidget*>(combo->textBox()) : combo;
        target->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(target->hasFocus());
        // Steps, jumps and a letter: unlocked, these would pick another entry or, for the letter
        // in the editable form, change the text. Alt+Down comes after them because it opens the
        // list by a way of its own.
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_B})
            QTest::keyClick(target, k);
        QTest::keyClick(target, Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(combo->currentText(), QStringLiteral("A"));
        EXPECT_FALSE(combo->view()->isVisible());
        if (!editable)
            EXPECT_GT(keys.count(), 0) << "the window still hears the keys";
        // Unlocking must give the keys back at once. The step from 1 to 2 also shows that the
        // earlier keys were aimed at the right widget and were held back by the lock alone.
        combo->setLocked(false);
        QTest::keyClick(target, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), 2);
    }
}

// The combo passes on the keys of its text part through its own KeyPress, with the same rule that
// 0 drops a key. Of a, ' and b two get in and give two Changes; the dropped key gives none, and
// setText brings the third.
TEST(VbComboBox, EditableTextPartFiltersAndReportsChange) {
    VbComboBox combo(QStringLiteral("cobSearch"), nullptr, true);
    QSignalSpy change(&combo, &VbComboBox::Change);
    QObject::connect(&combo, &VbComboBox::KeyPress, &combo, [](int& k) {
        if (k == '\'')
            k = 0;
    });
    combo.setFocus();
    InputTest::typeKeys(combo.textBox(), QStringLiteral("a'b"));
    EXPECT_EQ(combo.text(), QStringLiteral("ab"));
    combo.setText(QStringLiteral("x"));
    EXPECT_EQ(change.count(), 3);
}

// What the user types into an editable combo stays as typed: nothing is filled in from
// the list, in our combo and in a plain one made editable.
TEST(VbComboBox, EditableCombosKeepWhatIsTyped) {
    struct Case { QStringList items; QString typed; };
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    // Each typed text is the start of a longer entry that completion would fill in: "1" of "10",
    // "10" of "100", "山" of "山田". "1l" matches "1LDK" only when case is ignored, so it would also
    // show a change of case.
    const QList<Case> cases = {
        {months, QStringLiteral("1")},
        {{QStringLiteral("H31  | 2019"), QStringLiteral("H29  | 2017"), QStringLiteral("H2  | 1990")}, QStringLiteral("H2")},
        {{QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("150")}, QStringLiteral("10")},
        {{u"山田"_qs, u"鈴木"_qs}, u"山"_qs},
        {{QStringLiteral("1LDK"), QStringLiteral("2DK")}, QStringLiteral("1l")},
    };
    for (bool plain : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 %2").arg(plain ? "plain" : "ours", c.typed)));
            QWidget w;
            auto* lay = new QVBoxLayout(&w);
            QComboBox* combo = nullptr;
            if (plain) {
                combo = new QComboBox(&w);
                VbComboBox::makePlainEditable(*combo);
            } else {
                combo = new VbComboBox(QStringLiteral("cobBirthM"), &w, true);
            }
            combo->addItems(c.items);
            // Qt selects the first item added to an empty combo, which would leave its text in the
            // edit part. Clearing both the index and the text makes the typed characters the whole
            // content.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
            auto* next = new VbTextBox(QStringLiteral("txtNext"), &w);
            lay->addWidget(combo);
            lay->addWidget(next);
            InputTest::showActive(&w);
            combo->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            InputTest::typeKeys(combo->lineEdit(), c.typed);
            EXPECT_EQ(combo->currentText(), c.typed);
            // Leaving the field is a second moment at which the text could be matched to an entry
            // and rewritten, so it is compared again after Tab.
            QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_TRUE(next->hasFocus());
            EXPECT_EQ(combo->currentText(), c.typed);
            EXPECT_EQ(combo->completer(), nullptr);
        }
    }
}

// Setting the value from code raises Click just as a click would, but only when the value changes:
// two equal calls give one signal.
TEST(VbCheckBox, ClickOnCodeValueChange) {
    VbCheckBox chk(QStringLiteral("chkFind(0)"), QStringLiteral("確認"), nullptr);
    QSignalSpy click(&chk, &VbCheckBox::Click);
    chk.setValue(1);
    chk.setValue(1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(chk.value(), 1);
}

// A wrapping caption in a column narrower than its one line gets the lines it needs from
// the layout, beside a plain box that keeps its one line; unwrapped again it is one line.
TEST(WrappingCaption, ALayoutGivesAWrappedCaptionItsLines) {
    const QString caption = QStringLiteral("新しい画像を開くときは電子透かしを自動的に付ける");
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    auto* check = new VbCheckBox(QStringLiteral("chkAutoSecret"), caption, &column);
    auto* option = new WrappingOption(caption, &column);
    auto* plain = new VbCheckBox(QStringLiteral("chkPlain"), QStringLiteral("確認"), &column);
    // The one-line sizes are taken here, while wrapping is still off; read after the loop below
    // they could no longer serve as the measure for one line.
    const struct {
        QAbstractButton* button;
        std::function<void(bool)> wrap;
        QSize oneLine;
    } cases[] = {{check, [&](bool on) { check->setWordWrap(on); }, check->sizeHint()},
                 {option, [&](bool on) { option->setWordWrap(on); }, option->sizeHint()}};
    for (const auto& c : cases) {
        c.wrap(true);
        layout->addWidget(c.button);
    }
    layout->addWidget(plain);
    // The stretch takes up the spare height of the column, so a button's height comes from its own
    // need and not from room left over.
    layout->addStretch();
    // Half the caption's width forces it onto more than one line, and the height of 400 leaves
    // room for them.
    column.resize(check->sizeHint().width() / 2, 400);
    column.show();
    QApplication::processEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->metaObject()->className());
        EXPECT_LT(c.button->width(), c.oneLine.width());
        EXPECT_GT(c.button->height(), c.oneLine.height()) << "the caption goes on in further lines";
        // The height must suit the width the layout really gave, which the size hint alone does
        // not tell.
        EXPECT_GE(c.button->height(), c.button->heightForWidth(c.button->width()));
        EXPECT_LE(c.button->geometry().right(), column.width());
    }
    EXPECT_EQ(plain->height(), plain->sizeHint().height());
    for (const auto& c : cases) {
        c.wrap(false);
        // Turning wrapping off must also restore the size policy. A height-for-width flag left
        // behind would let the layout go on asking for a height by width.
        EXPECT_EQ(c.button->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        EXPECT_FALSE(c.button->sizePolicy().hasHeightForWidth());
    }
    // The layout answers the changed policies from the event loop, so the heights are right only
    // after this.
    QApplication::processEvents();
    for (const auto& c : cases)
        EXPECT_EQ(c.button->height(), c.oneLine.height());
}

// A line break counts as two, carriage return and line feed, in positions and in bytes, though the
// document itself holds it as one. In "ab\r\ncd" the "c" is therefore at 4, where the text
// cursor's own count would say 3.
TEST(VbTextArea, LineBreaksAndPositionsCountCrLf) {
    VbTextArea area(QStringLiteral("txtBody"), nullptr);
    QSignalSpy change(&area, &VbTextArea::Change);
    area.setText(QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(area.text(), QStringLiteral("ab\r\ncd"));
    area.setSelStart(4);
    area.setSelLength(2);
    EXPECT_EQ(area.selStart(), 4);
    EXPECT_EQ(area.textCursor().selectedText(), QStringLiteral("cd"));
    area.setMaxByteLength(8);
    // Position 8 lies past the 6 characters of the text and ends up at its end. The move also
    // drops the selection; otherwise the typed text would replace "cd".
    area.setSelStart(8);
    // The text already takes 6 of the 8 bytes, the line break included, so "x" and "y" fit and "z"
    // is refused.
    area.typeText(QStringLiteral("xyz"));
    EXPECT_EQ(area.text(), QStringLiteral("ab\r\ncdxy"));
}

} // namespace
