#pragma once
// Internals shared by the mStepmailHelper sources.

#include <QString>
#include <utility>

#include "core/log/cLogger2.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace mStepmailHelper::detail {

// Runs f; an error is written as a WARN line with the procedure's name and raised again.
template <class F>
auto passOn(const char* procedure, F&& f) -> decltype(f()) {
    try {
        return std::forward<F>(f)();
    } catch (const AppError& e) {
        Logger().WarnOut(QString::fromUtf8(procedure), e.number(), e.description(), e.source());
        throw;
    }
}

// The column of a key; an unknown key raises VbError 381 as an invalid column would.
inline int keyedColumn(const FlexGrid& grid, const QString& key) {
    const int col = grid.ColIndex(key);
    if (col < 0)
        throw VbError(381, VbError::describe(381), QStringLiteral("FlexGrid"));
    return col;
}

} // namespace mStepmailHelper::detail
