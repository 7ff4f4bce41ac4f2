#pragma once
// Internals shared by the mStepmailHelper sources.

#include <QString>
#include <cstdint>
#include <utility>

#include "core/log/cLogger2.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace ldb {
class Field;
}

namespace mStepmailHelper::detail {

// A field as FillGridFromRecordset writes it into a cell.
QString CellText(const ldb::Field& f);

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

// A step's days towards the shortest delivery: its 間隔 (halves to even) x the unit's
// days (0: 1, 1: 7, 2: 31, 3: 365, else 0), from the cells' texts.
double StepDays(const QString& interval, const QString& unit);

// The count text of GetListCountString.
QString ListCountText(qint64 stopped, qint64 delivering, qint64 finished);

} // namespace mStepmailHelper::detail
