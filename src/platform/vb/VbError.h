#pragma once
// A run-time error as the system's failure handlers see it: a number, a
// description and a source. Thrown where the system raises an error to its
// caller (for example 17 for a request that cannot be carried out).

#include "platform/vb/AppError.h"

class QFileDevice;

class VbError : public AppError {
public:
    VbError(int number, const QString& description, const QString& source = {})
        : AppError(number, description, source) {}

    // The system's description of a run-time error number ("" when unknown).
    static QString describe(int number);

    // The failure raised again to a caller with its number only: the number's own
    // description and the given source take the place of the failure's.
    static VbError numberOnly(const AppError& failure, const QString& source) {
        return VbError(failure.number(), describe(failure.number()), source);
    }

    // The run-time error that matches the last failure of a file
    // (53 file not found, 70 permission denied, 76 path not found, else 57 I/O error).
    static VbError fromFile(const QFileDevice& file, const QString& source = {});
};
