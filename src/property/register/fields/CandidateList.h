#pragma once
// The candidate lists under the name and address boxes of the property and building
// registers: an empty first row, then the distinct stored values.

#include <QString>

#include "platform/db/Database.h"

class QTreeWidget;

namespace EstFields {

// Reads the first `read` columns of the query's rows into the list after its empty row,
// each row padded to `width` columns (at least `read`); a row whose first column is
// empty is left out. True when the query found no row at all (also after a failure,
// which is logged under `procedure`: the box stays editable).
bool fillCandidateList(QTreeWidget* list, ldb::Database db, const QString& sql, int read,
                       const QString& procedure, int width = 0);

} // namespace EstFields
