#include "platform/db/RowStore.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

#include "platform/db/ValueConversion.h"

namespace ldb {

namespace {

// Cell tags; the payload follows the tag byte.
enum Tag : unsigned char {
    Null = 0,
    Int8 = 1,   // 1 byte
    Int32 = 2,  // 4 bytes
    Int64 = 3,  // 8 bytes
    Real = 4,   // 8 bytes
    Text = 5,   // 4 bytes length, then UTF-8
    Blob = 6,   // 4 bytes length, then the bytes
};

constexpr std::size_t kBlockSize = 1 << 20;

char* put(char* at, const void* bytes, std::size_t n) {
    std::memcpy(at, bytes, n);
    return at + n;
}

// The whole number of an Int8, Int32 or Int64 cell.
qint64 wholeAt(const char* at) {
    switch (Tag(*at)) {
    case Int8: {
        std::int8_t v;
        std::memcpy(&v, at + 1, 1);
        return v;
    }
    case Int32: {
        std::int32_t v;
        std::memcpy(&v, at + 1, 4);
        return v;
    }
    default: {
        qint64 v;
        std::memcpy(&v, at + 1, 8);
        return v;
    }
    }
}

// The bytes of a Text or Blob cell.
QByteArrayView bytesAt(const char* at) {
    std::uint32_t n = 0;
    std::memcpy(&n, at + 1, 4);
    return QByteArrayView(at + 5, qsizetype(n));
}

// A real with a fraction as values::text writes it (15 significant digits, trailing zeros
// dropped), where that is its shortest exact form in plain digits: at most 15 significant
// digits and 1e-4 <= |d| < 1e14. Then rounding to 15 digits gives those digits, and no
// tie can arise that the two ways of rounding would settle differently. False otherwise.
bool fractionUtf8(double d, char* begin, QByteArrayView& out) {
    const double size = std::fabs(d);
    if (!(size >= 1e-4 && size < 1e14))
        return false;
    const std::to_chars_result r = std::to_chars(begin, begin + RowStore::kNumberRoom, d, std::chars_format::fixed);
    if (r.ec != std::errc())
        return false;
    int digits = 0;
    bool leading = true;
    for (const char* p = begin; p != r.ptr; ++p) {
        if (*p < '0' || *p > '9' || (leading && *p == '0'))
            continue;
        leading = false;
        ++digits;
    }
    if (digits > 15)
        return false;
    out = QByteArrayView(begin, r.ptr - begin);
    return true;
}

const char* skipCell(const char* at) {
    switch (Tag(*at)) {
    case Null: return at + 1;
    case Int8: return at + 2;
    case Int32: return at + 5;
    case Int64: case Real: return at + 9;
    default: {
        std::uint32_t n = 0;
        std::memcpy(&n, at + 1, 4);
        return at + 5 + n;
    }
    }
}

} // namespace

void RowStore::clear() {
    m_packed = std::make_shared<Packed>();
    m_row.clear();
    m_lastRow = -1;
    m_lastCells.clear();
}

void RowStore::append(sqlite3_stmt* st, int columns) {
    // One pass over the row asks the statement for each value once; the packed row is
    // then copied whole into the current block.
    std::size_t size = 0;
    // Room for `n` more bytes of the row; returns where they go.
    const auto room = [this, &size](std::size_t n) {
        if (m_row.size() < size + n)
            m_row.resize(std::max(size + n, m_row.size() * 2));
        char* at = m_row.data() + size;
        size += n;
        return at;
    };
    // A text or blob value: its tag, its length in 4 bytes and its bytes. The value is
    // asked for before its length, as SQLite wants.
    const auto sized = [&room, st](Tag tag, const void* data, int c) {
        const std::uint32_t n = std::uint32_t(sqlite3_column_bytes(st, c));
        char* at = room(5 + std::size_t(n));
        at[0] = char(tag);
        at = put(at + 1, &n, 4);
        if (n)
            put(at, data, n);
    };
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL:
            *room(1) = char(Null);
            break;
        case SQLITE_INTEGER: {
            const qint64 n = sqlite3_column_int64(st, c);
            if (n >= INT8_MIN && n <= INT8_MAX) {
                char* at = room(2);
                at[0] = char(Int8);
                const std::int8_t v = std::int8_t(n);
                put(at + 1, &v, 1);
            } else if (n >= INT32_MIN && n <= INT32_MAX) {
                char* at = room(5);
                at[0] = char(Int32);
                const std::int32_t v = std::int32_t(n);
                put(at + 1, &v, 4);
            } else {
                char* at = room(9);
                at[0] = char(Int64);
                put(at + 1, &n, 8);
            }
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(st, c);
            char* at = room(9);
            at[0] = char(Real);
            put(at + 1, &d, 8);
            break;
        }
        case SQLITE_TEXT:
            sized(Text, sqlite3_column_text(st, c), c);
            break;
        default:
            sized(Blob, sqlite3_column_blob(st, c), c);
            break;
        }
    }
    std::vector<std::vector<char>>& blocks = m_packed->blocks;
    if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < size) {
        blocks.emplace_back();
        blocks.back().reserve(std::max(kBlockSize, size));
    }
    std::vector<char>& block = blocks.back();
    const std::size_t offset = block.size();
    block.insert(block.end(), m_row.data(), m_row.data() + size);  // within the reserved capacity: the block never moves
    m_packed->rows.push_back({std::uint32_t(blocks.size() - 1), std::uint32_t(offset)});
}

const char* RowStore::cell(long row, int column) const {
    if (row != m_lastRow) {
        const RowAt r = m_packed->rows[std::size_t(row)];
        m_lastCells.clear();
        m_lastCells.push_back(m_packed->blocks[r.block].data() + r.offset);
        m_lastRow = row;
    }
    while (m_lastCells.size() <= std::size_t(column))
        m_lastCells.push_back(skipCell(m_lastCells.back()));
    return m_lastCells[std::size_t(column)];
}

QVariant RowStore::value(long row, int column, FieldType type) const {
    const char* at = cell(row, column);
    switch (Tag(*at)) {
    case Null:
        return values::storedValue(SQLITE_NULL, 0, 0, nullptr, 0, type);
    case Int8:
    case Int32:
    case Int64:
        return values::storedValue(SQLITE_INTEGER, wholeAt(at), 0, nullptr, 0, type);
    case Real: {
        double d;
        std::memcpy(&d, at + 1, 8);
        return values::storedValue(SQLITE_FLOAT, 0, d, nullptr, 0, type);
    }
    case Text:
    case Blob: {
        const QByteArrayView bytes = bytesAt(at);
        return values::storedValue(*at == char(Text) ? SQLITE_TEXT : SQLITE_BLOB, 0, 0, bytes.data(), int(bytes.size()), type);
    }
    }
    return {};
}

bool RowStore::text(long row, int column, FieldType type, const QString& nullAs, QString& out) const {
    const char* at = cell(row, column);
    qint64 whole = 0;
    switch (Tag(*at)) {
    case Null:
        out = nullAs;
        return true;
    case Int8:
    case Int32:
    case Int64:
        whole = wholeAt(at);
        break;
    case Text: {
        if (type == FieldType::Date)
            return false;
        out = QString::fromUtf8(bytesAt(at));
        return true;
    }
    default:
        return false;
    }
    if (type == FieldType::Boolean)
        out = QString::fromLatin1(whole != 0 ? "True" : "False");
    else
        out = QString::number(whole);
    return true;
}

bool RowStore::utf8(long row, int column, FieldType type, char* number, QByteArrayView& out) const {
    const char* at = cell(row, column);
    qint64 whole = 0;
    switch (Tag(*at)) {
    case Null:
        out = QByteArrayView();
        return true;
    case Int8:
    case Int32:
    case Int64:
        whole = wholeAt(at);
        break;
    case Real: {
        // a whole real reads as its digits (values::text); any other as the value says
        double d;
        std::memcpy(&d, at + 1, 8);
        if (type == FieldType::Boolean)
            whole = d != 0;
        else if (std::fabs(d) < 1e15 && d == double(qint64(d)))
            whole = qint64(d);
        else
            return fractionUtf8(d, number, out);
        break;
    }
    case Text: {
        if (type == FieldType::Date)
            return false;
        out = bytesAt(at);
        return true;
    }
    default:
        return false;
    }
    if (type == FieldType::Boolean) {
        out = whole != 0 ? QByteArrayView("True") : QByteArrayView("False");
        return true;
    }
    out = QByteArrayView(number, std::to_chars(number, number + kNumberRoom, whole).ptr - number);
    return true;
}

} // namespace ldb
