#pragma once
// The condition of the duplicate search: which stored properties share the chosen
// values with the property on the register's form (the reference row).
//
// Each criterion is a column name of the property tables; the field table of
// OverlapQuery.cpp says how its reference value is read and when it gives a term
// (texts that are not empty, numbers above 0 or not 0, flags always, ...). Names outside
// the table give no term. The terms are joined by " AND " after " WHERE ", the exclusion
// of the reference itself ("物件番号<>n") last, whenever the reference has a number.
// Column names stay unqualified, so the text serves T_取扱物件, T_不要物件 and their
// union alike, and " GROUP BY 物件分類" may follow it.
//
// Values are written as literals: texts quoted (quotes doubled), the address texts as
// a LIKE whose wildcard characters are made literal, numbers from the parsed number in
// plain decimal notation, flags as True/False.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace ldb {
class Database;
}

namespace OverlapQuery {

// The reference row by column name (a missing column reads as Null).
using Row = QHash<QString, QVariant>;

// The settings that close some rows of the field table.
struct Gates {
    int bCodeMode = 0;  // 物件コード compared only at 1
    int walkMode = 0;   // バス/徒歩/距離 compared only at 0
};

// One line of the report: a criterion, the value compared ("---" when it gave no term).
struct Line {
    QString name;
    QString caption;
    QString value;
    bool used = false;
};

struct Outcome {
    // False when there was no reference row or no criterion: the caller's condition
    // stays as it was and the report shows its message.
    bool written = false;
    QString condition;
    QList<Line> lines;
};

// The non-empty pieces of a criteria list "a|b|c", in order.
QStringList splitCriteria(const QString& criteria);

// Builds the condition from the reference row (none: nothing written) and the criteria
// list. caption gives the shown name of a column for the window's kind.
Outcome build(const std::optional<Row>& reference, const QString& criteria, const Gates& gates,
              const std::function<QString(const QString&)>& caption);

// The reference row: the first row of the property list's base query read from
// 重複チェックリスト (the register's work table of this process) in place of
// T_取扱物件, with its joined fee, agent and owner columns. baseQuery is the list
// query of T_取扱物件. None when the table has no row. Database errors pass to the caller.
std::optional<Row> readReference(ldb::Database& db, const QString& baseQuery);

// The report's message when no condition could be built, and the note on a criterion
// that gave no term.
inline const QString kNoCriteriaText = QStringLiteral("重複判定条件が存在しないため全ての物件が抽出されます");
inline const QString kNoValueText = QStringLiteral("比較値が未入力のため条件に含めることができません");

} // namespace OverlapQuery
