// 固定キーマスタ: the user-defined fixed keys. 固定キー is the whole key text
// "[[ %name% ]]" (the lookup column), モード 0 a stored property search (固定キー定義
// holds the whole statement), 1 a sum and difference of other keys, 2 a free text.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerFixedKeyTables(ldb::SchemaRegistry& r) {
    r.registerTable(ldb::SchemaRegistry::Main,
                    T(u"固定キーマスタ", {Auto(u"オートNo"), Txt(u"固定キー名称"), Txt(u"固定キー"), F(u"モード", L, 0, 0),
                                          Memo(u"固定キー定義")},
                      {Primary(u"オートNo"), Index(u"固定キー")}));
}

} // namespace SystemSchema
