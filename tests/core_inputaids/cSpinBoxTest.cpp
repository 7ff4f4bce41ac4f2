/*
 * Checks three helpers that are attached to existing controls: a spin box made from a text box,
 * up-down buttons and two timers, a placeholder for an empty text box, and a larger box that opens
 * for text with line breaks. The tests act on the controls with keys, mouse and focus changes,
 * then compare the helper's value with what the control shows. Timer signals are fired by hand, so
 * repetition is tested without waiting. Focus tests show and activate the window first, since
 * focus changes depend on it.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>

#include "core/input/cOFTextHelper.h"
#include "core/input/cShadowTextBox.h"
#include "core/input/cSpinBox.h"
#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace {

// The controls are attached before the settings, and the bounds are set before the value of 50.
// The spin helper is declared after the timers, so it is destroyed before them and before the
// child widgets, which the QWidget base deletes last.
class SpinWindow : public QWidget {
public:
    SpinWindow() {
        auto* lay = new QVBoxLayout(this);
        box = new VbTextBox(QStringLiteral("txtFloor"), this);
        upDown = new UpDownButtons(QStringLiteral("udFloor"), this);
        upDown->setFixedSize(16, 40);
        other = new VbTextBox(QStringLiteral("txtOther"), this);
        lay->addWidget(box);
        lay->addWidget(upDown);
        lay->addWidget(other);
        spin.setSourceTextBox(box);
        spin.setSourceUpDown(upDown);
        spin.setSourceTimer1(&timer1);
        spin.setSourceTimer2(&timer2);
        spin.setInterval1(200);
        spin.setInterval2(20);
        spin.setIncrement(1);
        spin.setFormatNumeric(QStringLiteral("0"));
        spin.setMin(0);
        spin.setMax(100);
        spin.setValue(50);
    }
    VbTextBox* box;
    VbTextBox* other;
    UpDownButtons* upDown;
    QTimer timer1, timer2;
    cSpinBox spin;
};

// A step at the upper bound has no effect, and values set from code are clamped: 150 becomes 100
// and -5 becomes 0. From that 0, one step of 0.1 shows as 0.1 under the new format.
TEST(cSpinBox, BoundsAndSteps) {
    SpinWindow w;
    w.spin.setValue(100);
    w.spin.Up();
    EXPECT_EQ(w.spin.Value(), 100);
    w.spin.Down();
    EXPECT_EQ(w.spin.Value(), 99);
    EXPECT_EQ(w.box->text(), QStringLiteral("99"));
    w.spin.setValue(150);
    EXPECT_EQ(w.box->text(), QStringLiteral("100"));
    w.spin.setValue(-5);
    EXPECT_EQ(w.box->text(), QStringLiteral("0"));
    w.spin.setFormatNumeric(QStringLiteral("0.0"));
    w.spin.setIncrement(0.1);
    w.spin.Up();
    EXPECT_EQ(w.box->text(), QStringLiteral("0.1"));
    EXPECT_FALSE(w.box->testAttribute(Qt::WA_InputMethodEnabled));
}

// Text entered in the box is treated differently from a value set in code: 150 is not clamped to
// 100 but replaced by the current 7. Selecting the content first makes the typed key replace it,
// so the 7 does not end up next to the old 50.
TEST(cSpinBox, TypedTextIsCheckedAndRestored) {
    SpinWindow w;
    InputTest::showActive(&w);
    QSignalSpy change(&w.spin, &cSpinBox::Change);
    w.box->setFocus();
    w.box->selectAll();
    QTest::keyClicks(w.box, "7");
    EXPECT_EQ(w.spin.Value(), 7);
    EXPECT_GE(change.count(), 1);
    const int before = int(change.count());
    w.box->selectAll();
    QTest::keyClicks(w.box, "a"); // not a number: last valid text back
    EXPECT_EQ(w.box->text(), QStringLiteral("7"));
    EXPECT_EQ(w.spin.Value(), 7);
    w.box->setText(QStringLiteral("150")); // out of range: current value back
    EXPECT_EQ(w.box->text(), QStringLiteral("7"));
    EXPECT_EQ(w.spin.Value(), 7);
    w.box->setText(QString()); // cleared: Min
    EXPECT_EQ(w.box->text(), QStringLiteral("0"));
    EXPECT_EQ(w.spin.Value(), 0);
    EXPECT_GT(change.count(), before);
}

// No valid text exists yet to go back to, so the refused x leaves an empty box, and an empty box
// takes the minimum of 3.
TEST(cSpinBox, NonNumericFirstEntryEmptiesThenTakesMin) {
    VbTextBox box(QStringLiteral("txtSpin"), nullptr);
    cSpinBox spin;
    spin.setSourceTextBox(&box);
    spin.setMin(3);
    QSignalSpy change(&spin, &cSpinBox::Change);
    box.setText(QStringLiteral("x"));
    EXPECT_EQ(box.text(), QStringLiteral("3"));
}

// The value starts at 50. Two timeouts of the first timer make it 52, the second timer's timeout
// just shortens the interval from 200 to 20, and releasing the button adds the click's own step to
// reach 53.
TEST(cSpinBox, HeldButtonRepeatsAndAccelerates) {
    SpinWindow w;
    InputTest::showActive(&w);
    QTest::mousePress(w.upDown, Qt::LeftButton, {}, QPoint(8, 5)); // upper half
    EXPECT_TRUE(w.timer1.isActive());
    EXPECT_EQ(w.timer1.interval(), 200);
    // The direction travels in a dynamic property of the timer, which tells the repeat which way
    // to step.
    EXPECT_EQ(w.timer1.property("Tag").toString(), QStringLiteral("UP"));
    QMetaObject::invokeMethod(&w.timer1, "timeout", Qt::DirectConnection);
    QMetaObject::invokeMethod(&w.timer1, "timeout", Qt::DirectConnection);
    EXPECT_EQ(w.spin.Value(), 52);
    QMetaObject::invokeMethod(&w.timer2, "timeout", Qt::DirectConnection);
    EXPECT_EQ(w.timer1.interval(), 20);
    QTest::mouseRelease(w.upDown, Qt::LeftButton, {}, QPoint(8, 5));
    EXPECT_FALSE(w.timer1.isActive());
    EXPECT_FALSE(w.timer2.isActive());
    EXPECT_EQ(w.spin.Value(), 53); // the click itself
    // The buttons are 40 high, so 35 is in the lower half. No timeout is fired this time, and the
    // release alone takes 53 to 52.
    QTest::mousePress(w.upDown, Qt::LeftButton, {}, QPoint(8, 35));
    EXPECT_EQ(w.timer1.property("Tag").toString(), QStringLiteral("DOWN"));
    QTest::mouseRelease(w.upDown, Qt::LeftButton, {}, QPoint(8, 35));
    EXPECT_EQ(w.spin.Value(), 52);
    EXPECT_EQ(QApplication::focusWidget(), w.box);
}

// Refused values leave the earlier setting in place, here the initial 200 and 0. The upper limit
// is exclusive: 5000 is refused and 4999 accepted.
TEST(cSpinBox, IntervalsOutsideRangeAreIgnored) {
    cSpinBox spin;
    for (int bad : {0, 5000, -1}) {
        spin.setInterval1(bad);
        spin.setInterval2(bad);
    }
    EXPECT_EQ(spin.Interval1(), 200);
    EXPECT_EQ(spin.Interval2(), 0);
    spin.setInterval1(4999);
    EXPECT_EQ(spin.Interval1(), 4999);
}

TEST(cShadowTextBox, PlaceholderFollowsFocus) {
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* box = new VbTextBox(QStringLiteral("txtSearch"), &w);
    auto* other = new VbTextBox(QStringLiteral("txtOther"), &w);
    lay->addWidget(box);
    lay->addWidget(other);
    InputTest::showActive(&w);
    // Focus must be elsewhere before the helper is attached, otherwise the placeholder would not
    // be due yet.
    other->setFocus();
    cShadowTextBox shadow;
    shadow.setSourceTextBox(box);
    shadow.setShadowText(QStringLiteral("物件名を入力"));
    EXPECT_EQ(box->text(), QStringLiteral("物件名を入力"));
    EXPECT_EQ(shadow.Text(), QString());
    const QColor grey = box->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Text), grey);
    box->setFocus();
    EXPECT_EQ(box->text(), QString());
    EXPECT_NE(box->palette().color(QPalette::Active, QPalette::Text), grey);
    QTest::keyClicks(box, "ABC");
    EXPECT_EQ(shadow.Text(), QStringLiteral("ABC"));
    // Text equal to the placeholder counts as empty even when it was entered for real. Leaving the
    // box then clears it, and it takes one more round of focus before the placeholder is shown
    // again.
    box->setText(QStringLiteral("物件名を入力"));
    EXPECT_EQ(shadow.Text(), QString());
    other->setFocus(); // typed the placeholder: emptied
    EXPECT_EQ(box->text(), QString());
    box->setFocus();
    other->setFocus();
    EXPECT_EQ(box->text(), QStringLiteral("物件名を入力"));
}

// Sync copies text from its first box to its second, and Collapse then opens or closes the large
// box according to the line's text, taking the focus along. Text must be synced back before
// Collapse is called, or the line would still hold its break and the large box would stay open.
TEST(cOFTextHelper, OverflowBoxFollowsLineBreaksAndSyncs) {
    QWidget w;
    w.resize(400, 300);
    auto* line = new VbTextBox(QStringLiteral("txtRemark"), &w);
    line->setGeometry(10, 10, 120, 24);
    auto* area = new VbTextArea(QStringLiteral("txtRemarkEx"), &w);
    area->setGeometry(0, 0, 100, 120);
    area->hide();
    InputTest::showActive(&w);
    cOFTextHelper of;
    of.setParentForm(&w);
    line->setFocus();
    line->setText(QStringLiteral("一行目\r\n二行目"));
    EXPECT_TRUE(of.IsOverflow(line));
    of.Sync(line, area, true);
    of.Collapse(line, area, false);
    EXPECT_TRUE(area->isVisible());
    // The large box moves to the line's lower left corner, 10 + 24 = 34, and keeps its height of
    // 120; its width becomes 140, 20 more than the line's.
    EXPECT_EQ(area->geometry(), QRect(10, 34, 140, 120));
    EXPECT_EQ(QApplication::focusWidget(), area);
    EXPECT_EQ(area->text(), QStringLiteral("一行目\r\n二行目"));
    area->setText(QStringLiteral("短い"));
    of.Sync(area, line, true);
    of.Collapse(line, area, false);
    EXPECT_FALSE(area->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("短い"));
    EXPECT_EQ(QApplication::focusWidget(), line);
    of.setEventLock(true);
    of.Sync(line, area, true);
    EXPECT_EQ(area->text(), QStringLiteral("短い"));
    // The boxes held the same text until now, so a differing text is needed to show that the lock
    // stops the copy.
    line->setText(QStringLiteral("別"));
    of.Sync(line, area, true);
    EXPECT_EQ(area->text(), QStringLiteral("短い"));
}

} // namespace
