#pragma once
// Helpers for driving modal dialogs and recording message boxes in tests.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "platform/dialogs/MessageService.h"
#include "support/ModalDialogs.h"

namespace DialogTest {

// Runs act on the modal dialog of type T once it is open (inside its event loop).
template <typename T>
void whenOpen(std::function<void(T&)> act) {
    TestDialogs::whenModal<T>([act](T* dialog) { act(*dialog); });
}

template <typename T>
T* child(QWidget& window, const QString& name) {
    T* w = window.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// Records every message box and answers with a fixed answer.
struct MessageLog {
    explicit MessageLog(int answer = MsgBox::vbOK) {
        MsgBox::setHandler([this, answer](const MsgBox::Request& r) {
            requests.append(r);
            return answer;
        });
    }
    ~MessageLog() { MsgBox::setHandler({}); }
    QList<MsgBox::Request> requests;
};

} // namespace DialogTest
