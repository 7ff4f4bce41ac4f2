#pragma once
// Grid columns built from a recordset's fields with the stored per-user layout.

#include <QString>

#include "platform/db/Recordset.h"

class FlexGrid;

namespace phHtml {

// One column per field (keyed and captioned by the field name), placed, sized and
// aligned as stored under the section of system\<user>SysCol<letter>.ini: "FrozenCol"
// (0), each field's position, width ([section]Width, 1000) and alignment
// ([section]Align, 9), and "RowHeight". Fields without a stored position keep their
// order after the placed ones.
void ReadRecordsetLayout(const QString& section, FlexGrid& grid, const ldb::Recordset& rs, const QString& letter,
                         bool selection);

} // namespace phHtml
