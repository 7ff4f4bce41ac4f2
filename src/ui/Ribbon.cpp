/*
 * Builds checkable tool buttons and colours them through style sheets. add makes a button, puts it
 * in the group and colours it with setPressedColour; setFace gives a shaded face instead. Both
 * colour methods replace the button's whole sheet, so the last call wins, and their rules select
 * QToolButton, so they show on that class.
 */
#include "ui/Ribbon.h"

#include <QButtonGroup>
#include <QToolButton>

namespace Ribbon {

QToolButton* make(const QString& name, const QString& caption, QWidget* parent) {
    auto* r = new QToolButton(parent);
    r->setObjectName(name);
    r->setText(caption);
    r->setCheckable(true);
    r->setAutoFillBackground(true);
    return r;
}

QToolButton* add(QButtonGroup* group, const QString& name, int index, const QString& caption, const QString& tip,
                 const QColor& pressed, const QColor& released) {
    // No parent is given, so the caller's layout must take the button over; the group does not own
    // it.
    QToolButton* r = make(name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'), caption);
    if (!tip.isEmpty())
        r->setToolTip(tip);
    if (group) {
        // Set at each add, so releasable has to come after the group's last add.
        group->setExclusive(true);
        group->addButton(r, index);
    }
    setPressedColour(r, pressed, released);
    return r;
}

namespace {

// A box of its own in both states (the style would shade a colour as a sunken bevel, and a
// rule for one state alone would change the button's size with it).
QString box(const QString& background, const QString& extra) {
    return QStringLiteral("QToolButton { background: %1; border: 1px solid palette(dark);"
                          " border-radius: 2px; padding: 2px 4px;%2 }")
        .arg(background, extra);
}

} // namespace

void setPressedColour(QAbstractButton* button, const QColor& pressed, const QColor& released) {
    if (!button)
        return;
    // For kPaleYellow the checked rule sets the background #ffffc0 and, being more specific,
    // overrides the one from box.
    button->setStyleSheet(pressed.isValid()
                              ? box(released.isValid() ? released.name() : QStringLiteral("palette(button)"), QString()) +
                                    QStringLiteral(" QToolButton:checked { background: %1; }").arg(pressed.name())
                              : QString());
}

void setFace(QAbstractButton* button, const QColor& top, const QColor& bottom, const QColor& text) {
    if (!button)
        return;
    button->setStyleSheet(box(QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                                  .arg(top.name(), bottom.name()),
                              QStringLiteral(" color: %1;").arg(text.name())));
}

void releasable(QButtonGroup* group) {
    if (!group)
        return;
    group->setExclusive(false);
    // With 1 down, pressing 2 unchecks 1, which comes back here with pressed false and stops
    // there. Each call of releasable connects again, so call it once per group.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group](QAbstractButton* down, bool pressed) {
        if (!pressed)
            return;
        for (QAbstractButton* b : group->buttons())
            if (b != down && b->isChecked())
                b->setChecked(false);
    });
}

} // namespace Ribbon
