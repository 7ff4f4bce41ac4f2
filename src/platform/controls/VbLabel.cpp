/*
 * Both constructors only forward to QLabel and add no state.
 */
#include "platform/controls/VbLabel.h"

VbLabel::VbLabel(QWidget* parent) : QLabel(parent) {}

VbLabel::VbLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}
