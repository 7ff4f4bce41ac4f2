#pragma once
// The texts of the FAX sheet cells of customer sheets (SetFaxValue) and the formatting
// helpers the agent sheets share: one item of one property row turned into words, with
// its unit and the zero rules. Plain functions of a record, so that the sheet builder
// and the export call them alike.
//
// Reading rules: a missing value is the empty text; the number of a text is what its
// beginning spells (0 when it begins with no number); a number written plainly is its
// shortest decimal form without grouping.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace ldb {
class Recordset;
}

// One property row: its field names and values, in the query's order.
struct FaxRecord {
    QStringList Names;
    QVariantList Values;

    static FaxRecord fromRecordset(ldb::Recordset& rs);
    // The index of the field of that name, compared without case; -1 when none.
    int indexOf(const QString& name) const;
    // The field's text; "" for a missing value. A field the record lacks raises
    // AppError (a unit column the caller's query did not select).
    QString text(const QString& name) const;
    QVariant value(const QString& name) const;
};

namespace FaxValues {

// The number a text's beginning spells ("12.5円" 12.5, "-2" -2, "" and "円" 0).
double NumberOf(const QString& text);
// The shortest decimal form without grouping (85000, 2.5).
QString Plain(double value);

// The value in the number pattern, the pattern first extended by "." and one "#" per
// decimal character of the value when the value has a fractional part; 0 gives "".
QString FormatDeFactoStandard(const QVariant& value, QString& format);
// "<stop>より<means><n>分"; the stop alone without a means or with minutes below 0.
QString MoyoriConv(const QString& busStop, const QString& arrival, qint16 minutes);
// The unit of an item (分, m, 万円, 円, ㎡, ％, ｍ, 階, the record's unit columns ...).
QString GetFieldUnit(const FaxRecord& record, const QString& key);
// The sheet text of the item for a customer sheet.
QString SetFaxValue(const FaxRecord& record, const QString& key, const QString& lineFeed);

// The non-empty texts joined by lineFeed.
QString JoinLines(const QStringList& lines, const QString& lineFeed);
// "北 4m(幅員) 公道 位置指定有 6m(接面)" from its non-empty parts.
QString FormatRoadLine(const QString& direction, const QString& width, const QString& kind,
                       const QString& designation, const QString& frontage);
// "車長480cm 車幅180cm 車高200cm 重量2ｔ" from the limits above 0, each field's text read
// through text.
QString FormatVehicleLimits(const std::function<QString(const QString&)>& text);
// "name: 20,000円", the name alone below 0, "" without a name.
QString FormatFeeLine(const QString& name, qint32 amount);
// The names of the sub-kinds whose position (first two) in the code holds "1", "、"-joined.
QString GetSyumokuNames(int kind, const QString& code);
// How often the searched text occurs (overlapping hits counted).
int CountOccurrences(const QString& text, const QString& searched);

} // namespace FaxValues
