#pragma once
// An event filter owned by a window, running a function for every event of the
// objects it is installed on (true: the event is taken).

#include <QObject>

#include <functional>

class EventHook : public QObject {
public:
    EventHook(QObject* owner, std::function<bool(QObject*, QEvent*)> f) : QObject(owner), m_f(std::move(f)) {}
    bool eventFilter(QObject* watched, QEvent* e) override { return m_f(watched, e); }

private:
    std::function<bool(QObject*, QEvent*)> m_f;
};
