// 郵便番号 and 郵便番号_顧客: postal codes and their addresses for the postal look-up;
// 郵便番号_顧客 serves customers' own addresses, 郵便番号 every other address. A pair
// (郵便番号, 住所) identifies a row; there is no key column (the pair index serves
// the exact-pair look-ups of adding, changing and deleting).
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerPostalTables(ldb::SchemaRegistry& r) {
    const QString main = ldb::SchemaRegistry::Main;
    for (const char16_t* table : {u"郵便番号", u"郵便番号_顧客"})
        r.registerTable(main, T(table, {Txt(u"郵便番号", 10), Txt(u"住所")}, {Index(u"郵便番号"), Index2(u"郵便番号住所", u"郵便番号", u"住所")}));
}

} // namespace SystemSchema
