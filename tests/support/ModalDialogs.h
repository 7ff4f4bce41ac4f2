#pragma once
// Acting on a modal dialog a test opens: act runs once the dialog of class T is the
// active modal window, tried from the event loop at once and then every 10 ms, since a
// notice shown before the dialog (the message window) may run the loop first.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace TestDialogs {

template <class T>
void whenModal(std::function<void(T*)> act, int tries = 500) {
    QTimer::singleShot(tries == 500 ? 0 : 10, [act, tries] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(d);
            return;
        }
        if (tries > 0)
            whenModal<T>(act, tries - 1);
        else
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className();
    });
}

} // namespace TestDialogs

namespace TestDialogs {

// Closes every modal dialog of the object name that comes up while it lives (from the
// event loop, every 10 ms), and counts them: for a command that may or may not show one.
class ClosesModal {
public:
    explicit ClosesModal(const QString& objectName) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, objectName] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->objectName() == objectName) {
                ++m_count;
                d->reject();
            }
        });
        m_timer.start(10);
    }
    int count() const { return m_count; }

private:
    QTimer m_timer;
    int m_count = 0;
};

} // namespace TestDialogs
