#pragma once
// The columns of the property tables T_取扱物件 and T_不要物件, in their order, for the
// tables that copy them.

#include <QList>

#include "platform/db/TableDef.h"

namespace SystemSchema {

QList<ldb::FieldDef> propertyFields();

} // namespace SystemSchema
