#pragma once
// A field's text as UTF-8 bytes without making a QString, for writers that want bytes.

#include <QByteArray>
#include <QByteArrayView>

namespace ldb {

class Recordset;

// The text of field `index` of the current row (a null empty, as Field::text() gives it)
// as UTF-8: a view on the row's stored bytes, or on scratch for a number; valid until the
// next move. False when only Field::text() can give it (a streaming or edited row, a date,
// a real with a fraction, a blob); then read text().
bool fieldUtf8Text(const Recordset& record, int index, QByteArray& scratch, QByteArrayView& out);

} // namespace ldb
