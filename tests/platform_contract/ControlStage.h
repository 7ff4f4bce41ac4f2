#pragma once
// A shown, active window for the rows of a control's mouse input and values set by code: a
// text box that has the focus first, the control under test (its events go into the log as
// they are raised), and a label beside it that takes no focus, for presses made elsewhere.

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/VbTextBox.h"

struct ControlStage {
    using Make = std::function<QWidget*(QWidget* window, QStringList& log)>;

    QWidget window;
    VbTextBox* before = nullptr;
    QWidget* control = nullptr;
    QLabel* elsewhere = nullptr;
    QStringList log;

    explicit ControlStage(const Make& make) {
        window.setObjectName(QStringLiteral("fTest"));
        auto* layout = new QVBoxLayout(&window);
        before = new VbTextBox(QStringLiteral("txtBefore"), &window);
        layout->addWidget(before);
        control = make(&window, log);
        layout->addWidget(control);
        elsewhere = new QLabel(QStringLiteral("備考"), &window);
        elsewhere->setMinimumHeight(30);
        layout->addWidget(elsewhere);
        window.resize(320, 320);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        log.clear();
    }
};
