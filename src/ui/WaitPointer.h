#pragma once
// The hourglass pointer for the length of a scope. A box asked for meanwhile shows the
// normal pointer and the hourglass comes back after it (MsgBox::NormalPointer).
#include <QApplication>

class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { release(); }
    // The normal pointer again before the scope ends (the rest of the run without it).
    void release() {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }
    // The default pointer from here on: every pointer the program set is taken away, a
    // caller's hourglass included (that caller's scope then ends with nothing to take).
    static void toDefault() {
        while (QApplication::overrideCursor() != nullptr)
            QApplication::restoreOverrideCursor();
    }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    bool m_on = true;
};
