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
                 const QColor& pressed) {
    QToolButton* r = make(name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'), caption);
    if (!tip.isEmpty())
        r->setToolTip(tip);
    if (group) {
        group->setExclusive(true);
        group->addButton(r, index);
    }
    setPressedColour(r, pressed);
    return r;
}

void setPressedColour(QAbstractButton* button, const QColor& pressed) {
    if (!button)
        return;
    // A box of its own in both states (the style would shade the colour as a sunken bevel,
    // and a rule for one state alone would change the button's size with it): the button
    // face while released, the colour while pressed.
    button->setStyleSheet(
        pressed.isValid()
            ? QStringLiteral("QToolButton { background-color: palette(button); border: 1px solid palette(dark);"
                             " border-radius: 2px; padding: 2px 4px; }"
                             " QToolButton:checked { background-color: %1; }")
                  .arg(pressed.name())
            : QString());
}

} // namespace Ribbon
