#pragma once
// A drag of a slider's thumb as the user gives it: a left press on the thumb, moves of the
// pointer by `step` pixels along the slider `moves` times, then the release. `whileDown`
// runs before the release, to look at the window in the middle of the drag.

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <functional>

inline void dragSliderThumb(QSlider* slider, int step, int moves, const std::function<void()>& whileDown = {}) {
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = opt.sliderValue = slider->value();
    opt.upsideDown = slider->orientation() == Qt::Horizontal
                         ? slider->invertedAppearance() != (slider->layoutDirection() == Qt::RightToLeft)
                         : !slider->invertedAppearance();
    QPoint at = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider).center();
    const auto send = [slider](QEvent::Type type, QPoint where, Qt::MouseButtons buttons) {
        QMouseEvent e(type, where, slider->mapToGlobal(where), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(slider, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    const QPoint by = slider->orientation() == Qt::Horizontal ? QPoint(step, 0) : QPoint(0, step);
    for (int i = 0; i < moves; ++i) {
        at += by;
        send(QEvent::MouseMove, at, Qt::LeftButton);
    }
    if (whileDown)
        whileDown();
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
}
