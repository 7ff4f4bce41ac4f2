/*
 * A spin box that behaves exactly as QSpinBox, inheriting its constructors.
 */
#pragma once
#include <QSpinBox>
class VbSpin : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
};
