#pragma once
// Ribbon buttons: push-style toggles, one of a group down at a time, named name(index)
// as a control array. A pressed ribbon may carry a colour of its own (the pale yellow of
// the category ribbons); the colour follows the pressed state by itself, so a window
// that presses a ribbon by code, with its signals blocked or not, needs no line for it.
//
//     m_kinds = new QButtonGroup(this);
//     row->addWidget(Ribbon::add(m_kinds, QStringLiteral("rbtnSaveCategory"), 1, QStringLiteral("間取"),
//                                QStringLiteral("間取画像の保存設定です"), Ribbon::kPaleYellow));

#include <QColor>
#include <QString>

class QAbstractButton;
class QButtonGroup;
class QToolButton;
class QWidget;

namespace Ribbon {

// The pressed colour of the category ribbons: RGB 255, 255, 192.
inline const QColor kPaleYellow{255, 255, 192};

// A new ribbon with its name and caption: a checkable tool button that fills its
// background (so a back colour set on its palette shows).
QToolButton* make(const QString& name, const QString& caption, QWidget* parent = nullptr);

// A new ribbon named name(index), added to the group (exclusive) under the id index,
// with its caption and tip; given a valid colour, it is drawn in it while pressed and
// in the released colour (the button face by default) otherwise.
QToolButton* add(QButtonGroup* group, const QString& name, int index, const QString& caption,
                 const QString& tip = {}, const QColor& pressed = {}, const QColor& released = {});

// Draws a checkable button in the colour while it is pressed, in the released colour
// (by default the button face colour) while it is not; an invalid pressed colour gives it
// back the style's own look.
void setPressedColour(QAbstractButton* button, const QColor& pressed, const QColor& released = {});

// Draws a button on a face shaded from top to bottom, its caption in the text colour,
// whether pressed or not (a window that marks the chosen ribbon by its picture).
void setFace(QAbstractButton* button, const QColor& top, const QColor& bottom, const QColor& text);

// Lets the pressed ribbon of the group be released by a second click, so that none is
// down; pressing another still releases the one that was down.
void releasable(QButtonGroup* group);

} // namespace Ribbon
