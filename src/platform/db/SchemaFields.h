/*
 * Turns UTF-16 literals into ldb definition values, so that a whole table can be written as one
 * nested expression: T takes the fields made by F and its variants and the indexes made by
 * Primary, Index, Index2 or IndexN.
 */
#pragma once
// Short builders for field, index and table definitions of the schema files.

#include "platform/db/TableDef.h"

namespace SchemaFields {

using ldb::FieldDef;
using ldb::FieldType;
using ldb::IndexDef;
using ldb::TableDef;

inline constexpr FieldType L = FieldType::Long, I = FieldType::Integer, B = FieldType::Boolean, D = FieldType::Date,
                           S = FieldType::Text, M = FieldType::Memo, R = FieldType::Double;

// With def left out the default stays an invalid QVariant, which is not the same as the null
// string that Txt and Memo pass.
inline FieldDef F(const char16_t* name, FieldType type, int size = 0, QVariant def = {}) {
    FieldDef f;
    f.name = QString::fromUtf16(name);
    f.type = type;
    f.size = size;
    f.defaultValue = std::move(def);
    return f;
}
// Text of 255 characters (or size) defaulting to "".
inline FieldDef Txt(const char16_t* name, int size = 255) { return F(name, S, size, QString()); }
inline FieldDef Memo(const char16_t* name) { return F(name, M, 0, QString()); }
// Only sets the flag. SchemaRegistry::addAutoNumberKey acts on the field only if a Primary index
// names it as its single column.
inline FieldDef Auto(const char16_t* name) {
    FieldDef f = F(name, L);
    f.autoIncrement = true;
    return f;
}
inline FieldDef Key(const char16_t* name) { return F(name, L); }
// The name is the same for each table, and registerTable matches indexes by name, so a key in a
// later registration of a table does not replace the first.
inline IndexDef Primary(const char16_t* field) {
    return IndexDef{QStringLiteral("PrimaryKey"), {QString::fromUtf16(field)}, true, true};
}
inline IndexDef Primary(std::initializer_list<const char16_t*> fields) {
    IndexDef ix{QStringLiteral("PrimaryKey"), {}, true, true};
    for (const char16_t* f : fields)
        ix.fields << QString::fromUtf16(f);
    return ix;
}
// The index is named after its field, so a second Index on that field counts as already there.
inline IndexDef Index(const char16_t* field) {
    return IndexDef{QString::fromUtf16(field), {QString::fromUtf16(field)}, false, false};
}
inline IndexDef Index2(const char16_t* name, const char16_t* a, const char16_t* b) {
    return IndexDef{QString::fromUtf16(name), {QString::fromUtf16(a), QString::fromUtf16(b)}, false, false};
}
inline IndexDef IndexN(const char16_t* name, std::initializer_list<const char16_t*> fields) {
    IndexDef ix{QString::fromUtf16(name), {}, false, false};
    for (const char16_t* f : fields)
        ix.fields << QString::fromUtf16(f);
    return ix;
}
inline TableDef T(const char16_t* name, QList<FieldDef> fields, QList<IndexDef> indexes = {}) {
    return TableDef{QString::fromUtf16(name), std::move(fields), std::move(indexes)};
}

} // namespace SchemaFields
