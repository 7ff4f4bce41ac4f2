#pragma once
// The Hide and Show events one widget receives while a step runs, in their order:
// for "the list is hidden while it is worked on and shown again" checks.

#include <QEvent>
#include <QList>
#include <QObject>
#include <QWidget>

class ShowHideEvents : public QObject {
public:
    explicit ShowHideEvents(QWidget* watched) : m_watched(watched) { m_watched->installEventFilter(this); }
    ~ShowHideEvents() override { stop(); }
    void stop() {
        if (m_watched)
            m_watched->removeEventFilter(this);
        m_watched = nullptr;
    }
    QList<QEvent::Type> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Show)
            seen << e->type();
        return false;
    }

private:
    QWidget* m_watched;
};
