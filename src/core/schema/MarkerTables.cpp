#include "core/schema/MarkerTables.h"

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

namespace MarkerTables {

namespace {
constexpr qint64 kSystemObject = 0x80000002;
} // namespace

QStringList markerTables() {
    return {kMarkerContactStatus, kMarkerAddressQuery, kMarkerTouFix, kMarkerPellorinCopy};
}

bool TableExists(const ldb::Database& db, const QString& name) {
    for (const ldb::TableDefInfo& t : db.tableDefs())
        if ((t.attributes & kSystemObject) == 0 && t.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void CreateMarker(ldb::Database& db, const QString& name) {
    ldb::FieldDef f;
    f.name = QStringLiteral("Number");
    f.type = ldb::FieldType::Text;
    f.size = 255;
    f.allowZeroLength = true;
    f.defaultValue = QString();
    db.createTable(ldb::TableDef{name, {f}, {}});
}

void CreateMarkerTables(ldb::Database& db) {
    for (const QString& name : markerTables())
        if (!TableExists(db, name))
            CreateMarker(db, name);
}

} // namespace MarkerTables
