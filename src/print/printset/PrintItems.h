#pragma once
// The items a list print can show as columns, per print format and property kind: the
// field names of the format's data source, filtered, relabelled and completed by the
// office's settings. The list print settings window fills its item picker and the item
// column's drop-down list from it, and a stored pattern keeps only the items offered.

#include <QString>
#include <QStringList>

namespace ldb {
class Database;
}

namespace PrintItems {

// Print formats, by their position in the settings window's format list.
enum Format { PropertyList = 0, Extract = 1, ByAgent = 2, Customers = 3, Sent = 4, GuideSheet = 5, OwnerAgents = 6,
              ClientAgents = 7 };
// The format texts in list order.
QStringList formatTexts();
// Formats whose patterns are kept per property kind (0, 1, 2 and 5).
bool perKind(int format);

// The settings the offer depends on.
struct Labels {
    int bCodeMode = 0;           // 1: 物件コード offered
    int cCodeMode = 0;           // 1: 顧客コード offered
    int walkMode = 0;            // not 0: no bus, walk and distance items
    int evaluationFunction = 0;  // 1: 評価点 offered
    QString trainNm;             // railway-line label
    QString stationNm;           // station label
    QString customerFree[3];     // customer free-field labels (顧客一覧)
    QString propertyFree[3];     // property free-field labels (every other list)
    // The labels and modes of the print header the list printing screen filled, with the
    // free labels and the evaluation switch of the configuration.
    static Labels current();
};

// The offer for one format and kind from the source's field names, in field order.
QStringList offer(const QStringList& fieldNames, int format, int kind, const Labels& labels);

// The field names of the format's data source, in SELECT order; no row is read.
QStringList sourceFields(ldb::Database& db, int format);

// offer() over the source of the format on the main database.
QStringList fill(int format, int kind, const Labels& labels);

} // namespace PrintItems
