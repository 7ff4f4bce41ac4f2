#pragma once
// A series of the user's actions on one window, each followed by what the window shows:
// one table drives a view by the mouse, the keys and code and checks after each step.

#include <functional>
#include <vector>

#include <QApplication>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "support/ViewPress.h"

struct ChoiceStep {
    const char* what;
    std::function<void()> act;
    QString shown;  // what `shown` reads after the act
};

inline void runChoiceSteps(const std::vector<ChoiceStep>& steps, const std::function<QString()>& shown) {
    for (const ChoiceStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(shown(), step.shown);
    }
}

// The acts of a step: a press of a button on a list grid's cell (data rows and columns from 1), a key.
inline std::function<void()> pressOn(QAbstractItemView* view, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
    return [=] { pressCell(view, row, col, button); };
}
inline std::function<void()> keyOn(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=] { QTest::keyClick(widget, key, modifiers); };
}

// The steps over a month strip (a list grid with one data row, a column per day) whose 20th
// holds two entries, its 21st one and its 19th none, read as the pane's counter.
template <class Grid>
std::vector<ChoiceStep> monthStripSteps(Grid* strip) {
    return {
        {"a left press on the 20th", pressOn(strip, 1, 20), QStringLiteral("1/2")},
        {"the right arrow", keyOn(strip, Qt::Key_Right), QStringLiteral("1/1")},
        {"a right press on the 20th", pressOn(strip, 1, 20, Qt::RightButton), QStringLiteral("1/1")},
        {"the 19th made current by code", [strip] { strip->Select(1, 19); }, QStringLiteral("1/1")},
        {"the right arrow again", keyOn(strip, Qt::Key_Right), QStringLiteral("1/2")},
        {"the left arrow", keyOn(strip, Qt::Key_Left), QStringLiteral("データなし")},
        {"a right press on the current 19th", pressOn(strip, 1, 19, Qt::RightButton), QStringLiteral("データなし")},
        {"then a left press on the 20th", pressOn(strip, 1, 20), QStringLiteral("1/2")},
    };
}
