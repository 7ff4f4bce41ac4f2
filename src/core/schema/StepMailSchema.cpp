// The delivery binding of step mail (ステップ認証マスタ): one row, no key. The
// other step-mail tables and their stored queries are declared with the core schema.
#include "platform/db/SchemaFields.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

using namespace SchemaFields;

void registerStepMailTables(ldb::SchemaRegistry& r) {
    r.registerTable(ldb::SchemaRegistry::Main, T(u"ステップ認証マスタ", {
        Txt(u"認証ユーザー"), Txt(u"認証コード"), F(u"認証タイプ", L, 0, -1), F(u"更新日時", D), Txt(u"更新者")}));
}

} // namespace SystemSchema
