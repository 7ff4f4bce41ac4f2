#pragma once
// The select-all toggle beside a list with its two pictures: released it reads "select
// every row" with the picture ALL_ON, pressed "clear every mark" with ALL_OFF.

#include <QIcon>
#include <QString>

class QAbstractButton;

namespace SelectAllToggle {

// The picture of the toggle's state: ALL_OFF pressed, ALL_ON released.
QIcon picture(bool pressed);
// Sets the caption and the picture for the state (the state itself is left alone).
void show(QAbstractButton& toggle, bool pressed, const QString& releasedCaption = QStringLiteral("全選択"),
          const QString& pressedCaption = QStringLiteral("全解除"));

} // namespace SelectAllToggle
