#pragma once
// The up-down beside a number box of the appearance editor: each step starts from the
// number the box holds (current), not from the up-down's own count, stays within the
// up-down's range, and then hands the new value over (changed), which writes the box.
// A step raises no valueChanged. Its arrows are enabled by the box's number too (a click
// on the down arrow steps down from the box's 14 while the up-down's own count is 1).

#include <QSpinBox>

#include <algorithm>
#include <functional>

class BoxUpDown : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    std::function<int()> current;
    std::function<void()> changed;
    StepEnabled stepEnabled() const override {
        if (!current)
            return QSpinBox::stepEnabled();
        const int from = current();
        StepEnabled enabled = StepNone;
        if (from < maximum())
            enabled |= StepUpEnabled;
        if (from > minimum())
            enabled |= StepDownEnabled;
        return enabled;
    }
    void stepBy(int steps) override {
        const int from = current ? current() : value();
        const int to = std::clamp(from + steps, minimum(), maximum());
        const bool blocked = blockSignals(true);
        setValue(to);
        blockSignals(blocked);
        if (changed)
            changed();
    }
};
