// The mouse wheel over closed controls in a scrolling pane: without the focus a turn
// changes nothing and scrolls the pane; with the focus it steps the control (a tab bar never).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <functional>

#include "platform/controls/CheckDateEdit.h"
#include "platform/controls/FormattedDateEdit.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/WheelRule.h"
#include "support/WheelTurn.h"

namespace {

// One kind of control: how it is made, the widget the pointer and the focus are on, and its value.
struct Kind {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
    // Differs from the made widget where an inner one takes the input: CheckDateEdit's date edit,
    // VbTabWidget's bar. `value` is still read from the made widget.
    std::function<QWidget*(QWidget* made)> target = [](QWidget* w) { return w; };
    std::function<QString(QWidget* made)> value;
    // A tab bar steps no page even with the focus: the turn scrolls the pane.
    bool stepsWithFocus = true;
};

// Three entries with index 1 selected leave room for one step either way; started at an end, a
// turn could change nothing and look like a wheel that was ignored.
QStringList entries() { return {QStringLiteral("マンション"), QStringLiteral("アパート"), QStringLiteral("戸建")}; }

QString dateText(const QDate& d) { return d.toString(Qt::ISODate); }

const std::vector<Kind>& kinds() {
    // Built at the first call and then kept. It holds functions, not widgets, so each test makes
    // its controls anew. AComboClicksOnlyForItsOwnTurn relies on VbComboBox being the first entry.
    static const std::vector<Kind> all = {
        {"VbComboBox", [](QWidget* p) { auto* c = new VbComboBox(QStringLiteral("cmbSyubetu"), p); c->addItems(entries()); c->setCurrentIndex(1); return c; },
         [](QWidget* w) { return w; }, [](QWidget* w) { return QString::number(static_cast<QComboBox*>(w)->currentIndex()); }},
        {"editable VbComboBox", [](QWidget* p) { auto* c = new VbComboBox(QStringLiteral("cmbKaidate"), p, true); c->addItems(entries()); c->setCurrentIndex(1); return c; },
         [](QWidget* w) { return w; }, [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
        {"QComboBox", [](QWidget* p) { auto* c = new QComboBox(p); c->addItems(entries()); c->setCurrentIndex(1); return c; },
         [](QWidget* w) { return w; }, [](QWidget* w) { return QString::number(static_cast<QComboBox*>(w)->currentIndex()); }},
        {"QSpinBox", [](QWidget* p) { auto* s = new QSpinBox(p); s->setValue(5); return s; },
         [](QWidget* w) { return w; }, [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }},
        {"QDoubleSpinBox", [](QWidget* p) { auto* s = new QDoubleSpinBox(p); s->setValue(9.0); return s; },
         [](QWidget* w) { return w; }, [](QWidget* w) { return QString::number(static_cast<QDoubleSpinBox*>(w)->value()); }},
        {"QDateEdit", [](QWidget* p) { return new QDateEdit(QDate(2026, 6, 14), p); },
         [](QWidget* w) { return w; }, [](QWidget* w) { return dateText(static_cast<QDateEdit*>(w)->date()); }},
        {"QTimeEdit", [](QWidget* p) { return new QTimeEdit(QTime(10, 30), p); },
         [](QWidget* w) { return w; }, [](QWidget* w) { return static_cast<QTimeEdit*>(w)->time().toString(); }},
        {"FormattedDateEdit", [](QWidget* p) { auto* d = new FormattedDateEdit(p); d->setDate(QDate(2026, 6, 14)); return d; },
         [](QWidget* w) { return w; }, [](QWidget* w) { return dateText(static_cast<QDateEdit*>(w)->date()); }},
        {"CheckDateEdit", [](QWidget* p) { auto* d = new CheckDateEdit(p); d->setValue(QDate(2026, 6, 14)); return d; },
         [](QWidget* w) { return static_cast<CheckDateEdit*>(w)->dateEdit(); },
         [](QWidget* w) { return dateText(static_cast<CheckDateEdit*>(w)->value().value_or(QDate())); }},
        {"QSlider", [](QWidget* p) { auto* s = new QSlider(Qt::Horizontal, p); s->setRange(0, 100); s->setValue(50); return s; },
         [](QWidget* w) { return w; }, [](QWidget* w) { return QString::number(static_cast<QSlider*>(w)->value()); }},
        {"QTabBar", [](QWidget* p) { auto* t = new QTabBar(p); t->addTab(QStringLiteral("元付")); t->addTab(QStringLiteral("客付")); t->addTab(QStringLiteral("両方")); t->setCurrentIndex(1); return t; },
         [](QWidget* w) { return w; }, [](QWidget* w) { return QString::number(static_cast<QTabBar*>(w)->currentIndex()); }, false},
        {"VbTabWidget", [](QWidget* p) {
             auto* t = new VbTabWidget(QStringLiteral("SSActiveTabs1"), p);
             for (const char* key : {"Key", "Code", "Name"})
                 t->addTab(new QWidget, QString::fromLatin1(key), QString::fromLatin1(key));
             t->setCurrentIndex(1);
             t->setFixedHeight(60);
             return t; },
         [](QWidget* w) { return static_cast<QTabWidget*>(w)->tabBar(); },
         [](QWidget* w) { return QString::number(static_cast<QTabWidget*>(w)->currentIndex()); }, false},
    };
    return all;
}

// A window with a scrolling pane: a box being edited, the control, and room below to scroll.
struct Pane {
    QWidget window;
    // Must stay below `window`: members are initialised in order of declaration, and this one
    // takes the window as its parent. The window then owns and deletes it.
    QScrollArea* pane = new QScrollArea(&window);
    QLineEdit* edit = nullptr;
    QWidget* made = nullptr;

    explicit Pane(const Kind& kind) {
        window.resize(400, 300);
        pane->setGeometry(0, 0, 400, 300);
        // Made without a parent; setWidget below hands it to the scroll area, which then owns it
        // with everything laid out in it.
        auto* inner = new QWidget;
        auto* layout = new QVBoxLayout(inner);
        edit = new QLineEdit(inner);
        layout->addWidget(edit);
        made = kind.make(inner);
        layout->addWidget(made);
        // 2000 pixels of space in a pane 300 high give the scroll bar a range to move in, while
        // the control stays near the top, in view.
        layout->addSpacing(2000);
        pane->setWidget(inner);
        pane->setWidgetResizable(true);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        // A widget has the focus only in the active window, so this comes before setFocus. It is
        // an EXPECT because googletest's ASSERT macros return from the function and can't be used
        // in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QApplication::processEvents();
    }
    int scrolled() const { return pane->verticalScrollBar()->value(); }
};

TEST(WheelRuleTest, WithoutTheFocusTheTurnScrollsThePane) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Pane p(kind);
        QWidget* target = kind.target(p.made);
        const QString before = kind.value(p.made);
        ASSERT_EQ(p.scrolled(), 0);
        WheelTurn::over(target, -1, QPoint(target->width() / 2, 4));
        EXPECT_EQ(kind.value(p.made), before);
        EXPECT_GT(p.scrolled(), 0);
        EXPECT_EQ(QApplication::focusWidget(), p.edit);
    }
}

TEST(WheelRuleTest, WithTheFocusTheTurnStepsTheControlButNoTabBar) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Pane p(kind);
        QWidget* target = kind.target(p.made);
        target->setFocus();
        QApplication::processEvents();
        // Fatal for a reason: without the focus a tab bar would still pass, since its branch below
        // expects the same as the unfocused test.
        ASSERT_TRUE(target->hasFocus());
        // Read after the focus has moved, so a change the focus itself might cause is not taken
        // for a step.
        const QString before = kind.value(p.made);
        WheelTurn::over(target, -1, QPoint(target->width() / 2, 4));
        if (kind.stepsWithFocus) {
            EXPECT_NE(kind.value(p.made), before);
            // The turn goes to one receiver only: a control that steps must not let the pane
            // scroll as well.
            EXPECT_EQ(p.scrolled(), 0);
        } else {
            EXPECT_EQ(kind.value(p.made), before);
            EXPECT_GT(p.scrolled(), 0);
        }
    }
}

// A VbComboBox's Click follows only the turns it takes.
TEST(WheelRuleTest, AComboClicksOnlyForItsOwnTurn) {
    Pane p(kinds().front());
    auto* combo = static_cast<VbComboBox*>(p.made);
    QSignalSpy clicks(combo, &VbComboBox::Click);
    WheelTurn::over(combo);
    EXPECT_EQ(clicks.count(), 0);
    // The first turn scrolled the pane and moved the combo with it; back at 0 the second turn
    // meets it where the first did.
    p.pane->verticalScrollBar()->setValue(0);
    combo->setFocus();
    WheelTurn::over(combo);
    // The count runs over both turns, so 1 means the first, unfocused one gave none; the index
    // goes from 1 to 2.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(combo->currentIndex(), 2);
}

// The wheel takes no part of the tab order: WheelFocus becomes StrongFocus, and a control
// taken out of the tab order stays there.
TEST(WheelRuleTest, FocusPoliciesLoseOnlyTheWheel) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* open = new QComboBox(&window);
    auto* spin = new QSpinBox(&window);
    auto* out = new VbComboBox(QStringLiteral("cmbOut"), &window);
    VbControl::setTabIndex(out, 1);
    // Leaves the combo reachable by mouse but not by Tab, which is the ClickFocus expected below;
    // StrongFocus there would put it back into the tab order.
    VbControl::setTabStop(out, false);
    auto* slider = new QSlider(&window);
    auto* bar = new QScrollBar(&window);
    for (QWidget* w : {static_cast<QWidget*>(open), static_cast<QWidget*>(spin), static_cast<QWidget*>(out),
                       static_cast<QWidget*>(slider), static_cast<QWidget*>(bar)})
        layout->addWidget(w);
    // Taken before the window is shown, and not written as a constant, because a slider's policy
    // depends on the style.
    const Qt::FocusPolicy sliderBefore = slider->focusPolicy();
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(open->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(out->focusPolicy(), Qt::ClickFocus);
    // WheelFocus is 15 and StrongFocus 11, so the inner mask leaves 4, the bit for the wheel
    // alone. Clearing it turns 15 into 11 and leaves a policy such as TabFocus, 1, as it was.
    EXPECT_EQ(slider->focusPolicy(), Qt::FocusPolicy(sliderBefore & ~(Qt::WheelFocus & ~Qt::StrongFocus)));
    // QSlider and QScrollBar share the base QAbstractSlider, so the rule can't go by that class:
    // the bar has to stay outside it.
    EXPECT_TRUE(WheelRule::covers(slider));
    EXPECT_FALSE(WheelRule::covers(bar));
}

} // namespace
