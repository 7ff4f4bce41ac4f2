// The work table of the property analysis: a TEMP table of the analysing process's
// handle, so that two users analysing at once never meet and nothing stays in the
// main file.
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaFields.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerAnalysisTables(ldb::SchemaRegistry& r) {
    r.registerTable(ldb::SchemaRegistry::Temp,
                    T(u"A_物件", {F(u"物件番号", L), F(u"部屋数", R), Txt(u"間取"), F(u"バス", R), F(u"徒歩", R), F(u"距離", R),
                                  F(u"種別", I), Txt(u"タイプ"), Txt(u"沿線"), Txt(u"駅名"), Txt(u"西暦築年月", 7),
                                  F(u"賃料", R), F(u"坪賃料", R), F(u"面積㎡", R)},
                      {IndexN(u"分析", {u"種別", u"沿線", u"駅名", u"タイプ"})}));
}

} // namespace SystemSchema
