#pragma once
// The duplicate criteria of a property kind: up to eight column names of the property
// tables, kept joined by "|" in the 重複処理マスタ row of モード 2 and the kind (one row a
// kind; the other modes of the table belong to the imports and the required items).
// The fields a user may choose come from the kind's layout of the property list.

#include <QString>
#include <QStringList>

class cGridManager;
namespace ldb {
class Database;
}

namespace OverlapCriteria {

inline constexpr int kMode = 2;
inline constexpr int kMaxCriteria = 8;

// The stored list of the kind ("" when there is no row or its text is Null).
QString load(ldb::Database& db, int kind);

// Replaces the kind's rows by one row holding list, in one transaction.
void save(ldb::Database& db, int kind, const QString& list);

// The fields offered for the kind, in the order of its list layout ("B" and the kind,
// section "Bukken", read from its file when not yet in memory): every column with a
// Valid of 0 or more, but the internal columns, 物件コード unless bCodeMode is 1 and
// the access columns unless walkMode is 0.
struct Offered {
    QStringList keys;
    QStringList captions;
};
Offered offered(cGridManager& manager, int kind, int bCodeMode, int walkMode);

} // namespace OverlapCriteria
