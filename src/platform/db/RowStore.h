#pragma once
// The rows of a recordset read whole (a snapshot, or a dynaset over a join or a
// UNION): each row's stored values (integer, real, text, blob) packed into blocks of
// bytes, and turned into the system's value (ValueConversion::storedValue) when a field
// is read. A null takes one byte, a small integer two; a text its UTF-8 bytes and five.
// Internal to the database layer.
//
// A copy shares the packed rows (they are not changed once read; clear() starts afresh
// and leaves them to the copies) and has its own cache of the last row's cells, so copies
// may be read on different threads at the same time.

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/DbTypes.h"

struct sqlite3_stmt;

namespace ldb {

class RowStore {
public:
    void clear();
    // Appends the current row of the statement (its first `columns` columns).
    void append(sqlite3_stmt* statement, int columns);
    long rowCount() const { return long(m_packed->rows.size()); }
    // The value of a cell as the system reads it for a field of that type.
    QVariant value(long row, int column, FieldType type) const;
    // The text of a cell as values::text(value(..), nullAs) gives it, made straight from
    // the packed bytes where that is the same (nulls, whole numbers, texts of fields that
    // are not dates); false where only the value can say it (the caller reads it then).
    bool text(long row, int column, FieldType type, const QString& nullAs, QString& out) const;
    // The same text (a null empty) as UTF-8: the packed bytes themselves for a text, a
    // number written at `number` (kNumberRoom bytes; a real with a fraction only where its
    // shortest form has at most 15 digits and no exponent); false for dates, other reals
    // and blobs.
    static constexpr int kNumberRoom = 48;
    bool utf8(long row, int column, FieldType type, char* number, QByteArrayView& out) const;

private:
    struct RowAt {
        std::uint32_t block;
        std::uint32_t offset;
    };
    const char* cell(long row, int column) const;
    struct Packed {
        std::vector<std::vector<char>> blocks;
        std::vector<RowAt> rows;
    };
    std::shared_ptr<Packed> m_packed = std::make_shared<Packed>();
    // The cells of the last row read, as far as they were walked, so that a row read in
    // any order of its fields is walked once.
    mutable long m_lastRow = -1;
    mutable std::vector<const char*> m_lastCells;
    // ==== appending in one pass ====
    // The row being packed (append), reused from row to row.
    std::vector<char> m_row;
};

} // namespace ldb
