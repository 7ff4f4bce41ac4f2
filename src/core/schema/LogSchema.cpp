#include "core/schema/LogSchema.h"

#include "platform/db/SchemaRegistry.h"
#include "platform/db/TableDef.h"

namespace LogSchema {

const QStringList& columnNames() {
    static const QStringList names = [] {
        QStringList n{QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Action")};
        for (int i = 1; i <= 10; ++i)
            n << QStringLiteral("Func%1").arg(i, 2, 10, QLatin1Char('0'));
        return n;
    }();
    return names;
}

const ldb::TableDef& logDataTable() {
    static const ldb::TableDef def = [] {
        ldb::TableDef t;
        t.name = QStringLiteral("LogData");
        for (const QString& c : columnNames()) {
            ldb::FieldDef f;
            f.name = c;
            f.type = ldb::FieldType::Text;
            f.size = 0;
            f.allowZeroLength = true;
            t.fields << f;
        }
        return t;
    }();
    return def;
}

void registerTables(ldb::SchemaRegistry& r) {
    r.registerTable(kKind, logDataTable());
}

} // namespace LogSchema
