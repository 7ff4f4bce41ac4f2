#include "platform/controls/InertFrames.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QStylePainter>
#include <QWidget>

namespace {

constexpr const char* kInertLook = "q5tavInertLook";  // "own": the widget had a palette of its own

// Disabled by a container of its window that was disabled itself, not by itself nor by
// the window.
bool inertInFrame(const QWidget* w) {
    if (w->isEnabled() || w->isWindow() || w->testAttribute(Qt::WA_ForceDisabled))
        return false;
    for (const QWidget* up = w->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget())
        if (up->testAttribute(Qt::WA_ForceDisabled))
            return true;
    return false;
}

bool sameActiveColours(const QPalette& a, const QPalette& b) {
    for (int r = 0; r < QPalette::NColorRoles; ++r)
        if (a.brush(QPalette::Active, QPalette::ColorRole(r)) != b.brush(QPalette::Active, QPalette::ColorRole(r)))
            return false;
    return true;
}

// The disabled colours of the widget's palette become its enabled ones (inert), or are
// the program's disabled ones again. A widget that followed its parent's palette follows
// it again, unless the code gave it colours of its own meanwhile.
void setLook(QWidget* w, bool inert) {
    QPalette p = w->palette();
    if (!inert) {
        const bool hadOwn = w->property(kInertLook).toString() == u"own";
        w->setProperty(kInertLook, QVariant());
        const QWidget* parent = w->parentWidget();
        if (!hadOwn && parent != nullptr && sameActiveColours(p, parent->palette())) {
            w->setPalette(QPalette());
            return;
        }
        const QPalette program = QApplication::palette(w);
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            p.setBrush(QPalette::Disabled, QPalette::ColorRole(r), program.brush(QPalette::Disabled, QPalette::ColorRole(r)));
        w->setPalette(p);
        return;
    }
    w->setProperty(kInertLook, w->testAttribute(Qt::WA_SetPalette) ? QStringLiteral("own") : QStringLiteral("inherited"));
    for (int r = 0; r < QPalette::NColorRoles; ++r)
        p.setBrush(QPalette::Disabled, QPalette::ColorRole(r), p.brush(QPalette::Active, QPalette::ColorRole(r)));
    w->setPalette(p);
}

// Qt's own style options of the two classes, reached through pointers to their members.
struct ButtonOption : QPushButton {
    using QPushButton::initStyleOption;
};
struct ComboOption : QComboBox {
    using QComboBox::initStyleOption;
};
struct SpinOption : QAbstractSpinBox {
    using QAbstractSpinBox::initStyleOption;
};

// The style draws a push button's and a combo's outline from the enabled state, not from
// the palette: an inert one is drawn with the state of an enabled control.
void asEnabled(QStyleOption& option) {
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive);
}

// Paints an inert push button, combo, spin box or date box as Qt's paintEvent does, enabled
// (a date box with a calendar is drawn as an editable combo); false for others.
bool paintedAsEnabled(QWidget* w) {
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton option;
        (button->*(&ButtonOption::initStyleOption))(&option);
        asEnabled(option);
        QStylePainter painter(button);
        painter.drawControl(QStyle::CE_PushButton, option);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        (combo->*(&ComboOption::initStyleOption))(&option);
        asEnabled(option);
        QStylePainter painter(combo);
        painter.setPen(option.palette.color(QPalette::Text));
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (combo->currentIndex() < 0 && !combo->placeholderText().isEmpty()) {
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = combo->placeholderText();
        }
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return true;
    }
    if (auto* box = qobject_cast<QAbstractSpinBox*>(w)) {
        QStyleOptionSpinBox option;
        (box->*(&SpinOption::initStyleOption))(&option);
        asEnabled(option);
        QStylePainter painter(box);
        const auto* date = qobject_cast<QDateTimeEdit*>(box);
        if (date == nullptr || !date->calendarPopup()) {
            painter.drawComplexControl(QStyle::CC_SpinBox, option);
            return true;
        }
        QStyleOptionComboBox combo;
        combo.initFrom(box);
        asEnabled(combo);
        combo.editable = true;
        combo.frame = option.frame;
        combo.subControls = option.subControls;
        combo.activeSubControls = option.activeSubControls;
        combo.state = option.state;
        if (box->isReadOnly())
            combo.state &= ~QStyle::State_Enabled;
        painter.drawComplexControl(QStyle::CC_ComboBox, combo);
        return true;
    }
    return false;
}

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->property(kInertLook).isValid())
            return paintedAsEnabled(static_cast<QWidget*>(watched));
        if (event->type() != QEvent::EnabledChange || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const bool inert = inertInFrame(w);
        if (inert != w->property(kInertLook).isValid())
            setLook(w, inert);
        return false;
    }
};

} // namespace

namespace InertFrames {

void install() { AppFilter::installOnce<Rule>(); }

} // namespace InertFrames
