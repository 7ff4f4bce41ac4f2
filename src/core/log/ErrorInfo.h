#pragma once
// The number and description of a caught error, as the failure boxes and log lines
// show them: database errors and run-time errors carry the system's numbers; any
// other failure gets the given number and its own text.

#include <QString>
#include <exception>

struct ErrorInfo {
    int number = 0;
    QString description;
};

ErrorInfo errorInfo(const std::exception& e, int otherNumber = 0);
