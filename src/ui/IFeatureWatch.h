#pragma once
// What the window that opened a feature answers when the feature passes its work on to
// a window it opened itself (the customer search handing over to the matching list):
// that window is watched like the first, so the feature runs on, with the opener kept
// out of the way, until the last of its windows ends.

class QWidget;

class IFeatureWatch {
public:
    virtual void watchFeatureWindow(QWidget* window) = 0;

protected:
    ~IFeatureWatch() = default;
};
