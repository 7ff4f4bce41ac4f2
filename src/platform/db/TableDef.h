#pragma once
// Table, field and index definitions: what a table is made of, as the system
// describes it (types and sizes of the system, defaults, AutoNumber, properties).

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/DbTypes.h"

namespace ldb {

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                 // Text: characters (0 = 255); others ignored
    bool autoIncrement = false;   // AutoNumber (a Long key the database assigns)
    bool allowZeroLength = true;  // Text/Memo: "" allowed
    bool required = false;        // Null not allowed
    QVariant defaultValue;        // invalid = none
    QMap<QString, QVariant> properties;  // Description, Format, DisplayControl, ...
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
    bool primary = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
};

// One entry of Database::tableDefs().
struct TableDefInfo {
    QString name;
    qint64 attributes = 0;        // system objects carry 0x80000002; none are listed
};

} // namespace ldb
