#pragma once
// A field's value as text for grids that keep a table's rows as text.

#include <QString>

namespace ldb {

class Field;

// Boolean "True"/"False", text as it is, whole numbers as numbers (Null 0), Single, Double
// and Currency as text (Null "0"), dates "yyyy/MM/dd HH:mm:ss"; a Null Boolean or date and
// other types give an empty text.
QString gridCellText(const Field& f);

} // namespace ldb
