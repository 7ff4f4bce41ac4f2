#include "core/shellkt/CustList.h"

#include "core/syslib/SysLib_input.h"
#include "platform/db/SchemaRegistry.h"

namespace {

QStringList customerFields() {
    QStringList names;
    for (const ldb::TableDef& t : ldb::SchemaRegistry::instance().tables(ldb::SchemaRegistry::Main))
        if (t.name == u"顧客マスタ")
            for (const ldb::FieldDef& f : t.fields)
                names << f.name;
    return names;
}

} // namespace

QString CustListOrderBy() {
    return SysLib::MakeOrderBy(CustListQuery.SortItem, QStringLiteral("顧客番号"), CustListQuery.SortMode,
                               customerFields());
}
