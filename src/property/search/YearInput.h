#pragma once
// The year test of the year inputs (search window, property and building registers):
// a typed or picked year ("S50", "r2", "1989", "R08  | 2026") as an era code or a
// four-digit western year, through the one era table. Windows outside this folder
// use it through this header.

#include <QString>

class QWidget;

namespace YearInput {

struct Result {
    bool accepted = false;
    QString text;     // the era code or western year; the typed text cut to its code when refused
    int message = 0;  // 0 accepted, 1 unreadable, 2 no date, 3 not convertible to an era
};

Result test(const QString& typed, bool eraCode);

// Shows the refusal of a test (message 1 to 3) over parent.
void showRefusal(int message, QWidget* parent);

} // namespace YearInput
