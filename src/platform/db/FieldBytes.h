#pragma once
// A field's text as UTF-8 bytes without making a QString, for writers that want bytes.

#include <QByteArray>
#include <QByteArrayView>

namespace ldb {

class Recordset;

// The text of field `index` of the current row (a null empty, as Field::text() gives it)
// as UTF-8: a view on the row's stored bytes, or on scratch for a number; valid until the
// next move. False when only Field::text() can give it (a streaming or edited row, a date,
// a real with a fraction whose shortest form needs more than 15 digits or an exponent, a
// blob); then read text().
bool fieldUtf8Text(const Recordset& record, int index, QByteArray& scratch, QByteArrayView& out);

class RecordsetImpl;

// A read-only handle on the same rows of a recordset read whole (a snapshot, a dynaset
// over a join or a UNION): the same fields and rows, its own current row (the first),
// never updatable. Each such handle may be read on a thread of its own while `record`
// is not moved or changed; unset when `record` streams, holds keys, is edited or has no
// rows.
Recordset rowReader(const Recordset& record);

// The fields of the current row as fieldUtf8Text gives them, for a writer that reads many
// fields of every row: the recordset's checks are made once per row, not once per field.
class RowUtf8 {
public:
    // Starts on the current row of record (again after every move, and never past the
    // recordset's close); false (and field() false) when only Field::text() can read its
    // fields (a streaming or edited row).
    bool start(const Recordset& record);
    // As fieldUtf8Text for field index of the row started on, valid until the next call
    // or move; false where only Field::text() can give it.
    bool field(int index, QByteArrayView& out);

private:
    RecordsetImpl* m_record = nullptr;
    char m_number[48];   // the text of a number field
};

} // namespace ldb
