// The mouse wheel over the program's controls in a shown window with a scrolling pane: a
// closed value control steps only with the focus, a tab bar never turns its page, and a
// list, grid or text box scrolls itself without moving its current item (Ctrl held or not: a
// text box never zooms), and a control with no value to step passes the turn to the pane.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextBox.h"
#include "support/WheelTurn.h"
#include "ui/grid/FlexGrid.h"

namespace {

// A window whose pane scrolls: a box being edited, the control, and room below.
struct Pane {
    QWidget window;
    QScrollArea* pane = new QScrollArea(&window);
    QLineEdit* edit = nullptr;
    QWidget* control = nullptr;

    explicit Pane(const std::function<QWidget*(QWidget*)>& make) {
        window.resize(400, 300);
        pane->setGeometry(0, 0, 400, 300);
        auto* inner = new QWidget;
        auto* v = new QVBoxLayout(inner);
        edit = new QLineEdit(inner);
        v->addWidget(edit);
        control = make(inner);
        v->addWidget(control);
        v->addSpacing(2000);
        pane->setWidget(inner);
        pane->setWidgetResizable(true);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QApplication::processEvents();
    }
    int scrolled() const { return pane->verticalScrollBar()->value(); }
};

struct Valued {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<int(QWidget*)> value;
};

const std::vector<Valued>& valued() {
    static const std::vector<Valued> all = {
        {"VbComboBox",
         [](QWidget* p) {
             auto* c = new VbComboBox(QStringLiteral("cmbSyubetu"), p);
             c->addItems({QStringLiteral("マンション"), QStringLiteral("アパート"), QStringLiteral("戸建")});
             c->setCurrentIndex(1);
             return c;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentIndex(); }},
        {"QSpinBox",
         [](QWidget* p) {
             auto* s = new QSpinBox(p);
             s->setValue(5);
             return s;
         },
         [](QWidget* w) { return static_cast<QSpinBox*>(w)->value(); }},
        {"QDateEdit", [](QWidget* p) { return new QDateEdit(QDate(2026, 6, 14), p); },
         [](QWidget* w) { return int(static_cast<QDateEdit*>(w)->date().toJulianDay()); }},
        {"QSlider",
         [](QWidget* p) {
             auto* s = new QSlider(Qt::Horizontal, p);
             s->setRange(0, 100);
             s->setValue(50);
             return s;
         },
         [](QWidget* w) { return static_cast<QSlider*>(w)->value(); }},
    };
    return all;
}

} // namespace

// Without the focus a turn over a closed value control scrolls the pane and changes
// nothing; with the focus it steps the control and the pane stays.
TEST(WheelTest, AValueControlStepsOnlyWithTheFocus) {
    for (const Valued& kind : valued()) {
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (focused ? ", focused" : ", not focused"));
            Pane p(kind.make);
            if (focused)
                p.control->setFocus();
            const int before = kind.value(p.control);
            WheelTurn::over(p.control, -1, QPoint(p.control->width() / 2, 4));
            EXPECT_EQ(kind.value(p.control) != before, focused);
            EXPECT_EQ(p.scrolled() > 0, !focused);
            EXPECT_EQ(QApplication::focusWidget(), focused ? p.control : static_cast<QWidget*>(p.edit));
        }
    }
}

// A click on a tab gives the bar the focus (the tab-order set-up makes it ClickFocus);
// the next turn over it scrolls the pane and leaves the page chosen.
TEST(WheelTest, ATabBarNeverTurnsItsPage) {
    for (const bool vb : {false, true}) {
        SCOPED_TRACE(vb ? "VbTabWidget" : "QTabWidget");
        Pane p([vb](QWidget* parent) {
            QTabWidget* t = vb ? new VbTabWidget(QStringLiteral("ssHope"), parent) : new QTabWidget(parent);
            for (const QString& caption : {QStringLiteral("第1希望"), QStringLiteral("第2希望"), QStringLiteral("第3希望")})
                t->addTab(new QWidget, caption);
            t->tabBar()->setFocusPolicy(Qt::ClickFocus);
            t->setFixedHeight(80);
            return t;
        });
        auto* tabs = static_cast<QTabWidget*>(p.control);
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), 1);
        ASSERT_TRUE(bar->hasFocus());
        for (const int notches : {-1, 1, -1}) {
            WheelTurn::over(bar, notches, bar->tabRect(1).center());
            EXPECT_EQ(tabs->currentIndex(), 1);
        }
        EXPECT_GT(p.scrolled(), 0);
    }
}

// A list, a grid or a multi-line box under the pointer scrolls itself (Qt's own meaning):
// its current item, current row and text stay as they were, and the pane stays.
TEST(WheelTest, AListGridOrBoxScrollsItself) {
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        std::function<QScrollBar*(QWidget*)> bar;
        std::function<QString(QWidget*)> state;
    } cases[] = {
        {"QListWidget",
         [](QWidget* p) {
             auto* l = new QListWidget(p);
             for (int i = 0; i < 60; ++i)
                 l->addItem(QStringLiteral("物件%1").arg(i));
             l->setCurrentRow(2);
             l->setFixedHeight(120);
             return l;
         },
         [](QWidget* w) { return static_cast<QListWidget*>(w)->verticalScrollBar(); },
         [](QWidget* w) { return QString::number(static_cast<QListWidget*>(w)->currentRow()); }},
        {"FlexGrid",
         [](QWidget* p) {
             auto* g = new FlexGrid(QStringLiteral("VsList"), p);
             g->setCols(2);
             g->setRows(61);
             for (int r = 1; r < 61; ++r)
                 g->setTextMatrix(r, 1, QStringLiteral("物件%1").arg(r));
             g->setRow(3);
             g->setFixedHeight(120);
             return g;
         },
         [](QWidget* w) { return static_cast<FlexGrid*>(w)->verticalScrollBar(); },
         [](QWidget* w) { return QString::number(static_cast<FlexGrid*>(w)->Row()); }},
        {"QPlainTextEdit",
         [](QWidget* p) {
             auto* t = new QPlainTextEdit(p);
             QStringList lines;
             for (int i = 0; i < 60; ++i)
                 lines << QStringLiteral("備考%1").arg(i);
             t->setPlainText(lines.join(u'\n'));
             t->setFixedHeight(120);
             return t;
         },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->verticalScrollBar(); },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pane p(c.make);
        const QString before = c.state(p.control);
        WheelTurn::over(p.control, -1);
        EXPECT_GT(c.bar(p.control)->value(), 0);
        EXPECT_EQ(c.state(p.control), before);
        EXPECT_EQ(p.scrolled(), 0);
    }
}

// A turn over a control that holds no value to step (a button, a check box, an option, a
// one-line box, a label), with the focus or without, changes nothing of it and scrolls the
// pane under it, as the classic controls pass the wheel on.
TEST(WheelTest, AControlWithoutStepsPassesTheTurnToThePane) {
    struct Plain {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    };
    const auto checked = [](QAbstractButton* b) {
        b->setCheckable(true);
        b->setChecked(true);
        return b;
    };
    const Plain kinds[] = {
        {"QPushButton", [](QWidget* p) { return new QPushButton(QStringLiteral("登録"), p); }},
        {"QCheckBox", [&](QWidget* p) { return checked(new QCheckBox(QStringLiteral("全ての物件を出力"), p)); }},
        {"QRadioButton", [&](QWidget* p) { return checked(new QRadioButton(QStringLiteral("大安"), p)); }},
        {"VbTextBox", [](QWidget* p) { return new VbTextBox(QStringLiteral("txtName"), p); }},
        {"QLabel", [](QWidget* p) { return new QLabel(QStringLiteral("備考"), p); }},
    };
    for (const Plain& kind : kinds) {
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (focused ? ", focused" : ", not focused"));
            Pane p(kind.make);
            if (focused && p.control->focusPolicy() != Qt::NoFocus)
                p.control->setFocus();
            QWidget* focus = QApplication::focusWidget();
            auto* button = qobject_cast<QAbstractButton*>(p.control);
            WheelTurn::over(p.control, -1, QPoint(p.control->width() / 2, 4));
            EXPECT_GT(p.scrolled(), 0);
            if (button != nullptr && button->isCheckable()) {
                EXPECT_TRUE(button->isChecked());
            }
            EXPECT_EQ(QApplication::focusWidget(), focus);
        }
    }
}

// Ctrl with a turn over a text box, read-only or editable, does what the plain turn does there:
// the box scrolls as far (or, at its end, the pane does) and its text keeps its size (Qt zooms
// a read-only box and pages an editable one).
TEST(WheelTest, CtrlWithATurnOverATextBoxScrollsAsAPlainTurnAndNeverZooms) {
    const struct {
        const char* name;
        std::function<QAbstractScrollArea*(QWidget*)> make;
    } kinds[] = {
        {"QTextEdit", [](QWidget* p) { return new QTextEdit(p); }},
        {"QTextBrowser", [](QWidget* p) { return new QTextBrowser(p); }},
        {"QPlainTextEdit", [](QWidget* p) { return new QPlainTextEdit(p); }},
    };
    const auto setUp = [](QAbstractScrollArea* box, bool readOnly) {
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines << QStringLiteral("物件の説明%1").arg(i);
        if (auto* rich = qobject_cast<QTextEdit*>(box)) {
            rich->setPlainText(lines.join(u'\n'));
            rich->setReadOnly(readOnly);
        } else {
            auto* plain = static_cast<QPlainTextEdit*>(box);
            plain->setPlainText(lines.join(u'\n'));
            plain->setReadOnly(readOnly);
        }
        box->setFixedHeight(120);
    };
    struct Turned {
        int box, pane;
        qreal size;
    };
    for (const auto& kind : kinds) {
        for (const bool readOnly : {true, false}) {
            for (const bool atEnd : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + (readOnly ? ", read-only" : ", editable")
                             + (atEnd ? ", at its end" : ""));
                const auto turn = [&](Qt::KeyboardModifiers modifiers) {
                    QAbstractScrollArea* box = nullptr;
                    Pane p([&](QWidget* parent) {
                        box = kind.make(parent);
                        setUp(box, readOnly);
                        return box;
                    });
                    QScrollBar* bar = box->verticalScrollBar();
                    if (atEnd)
                        bar->setValue(bar->maximum());
                    const qreal size = box->font().pointSizeF();
                    WheelTurn::over(box->viewport(), -1, QPoint(-1, -1), modifiers);
                    return Turned{bar->value(), p.scrolled(), box->font().pointSizeF() - size};
                };
                const Turned plain = turn(Qt::NoModifier), ctrl = turn(Qt::ControlModifier);
                EXPECT_EQ(ctrl.size, 0.0);
                EXPECT_EQ(ctrl.box, plain.box);
                EXPECT_EQ(ctrl.pane, plain.pane);
                EXPECT_GT(atEnd ? ctrl.pane : ctrl.box, 0);
            }
        }
    }
}
