#pragma once
// The middle of a spin box's up or down arrow, where the user clicks to step it.

#include <QAbstractSpinBox>
#include <QPoint>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace TestSpin {

inline QPoint arrow(QAbstractSpinBox* box, bool up) {
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_All;
    option.frame = box->hasFrame();
    option.buttonSymbols = box->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, box).center();
}

} // namespace TestSpin
