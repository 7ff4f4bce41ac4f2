/*
 * Turns one grid row of a placement file into searches for stored properties that it may
 * duplicate. The rule text from ReadDupRuleItems feeds BuildDuplicateCondition, whose SQL terms
 * and bound values then go to SimilarProperties; DataNumberHits is the separate search by data
 * number. Both searches cover T_取扱物件 and T_不要物件 in one UNION and return property numbers only.
 * FillRepeatIncomingRecord queries nothing: it writes the row's texts into the shared record
 * IncomingEst.
 */
#include "exchange/placement/PlacementDuplicates.h"

#include <QHash>

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_display.h"
#include "exchange/repeat/IncomingRecords.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "property/search/cSQLUtilities.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace PlacementDuplicates {

namespace {

using ldb::FieldType;

bool isText(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

// Maps each field name of the list query to its type. WHERE 0=1 matches no row, so only the field
// list is fetched; the map then serves both as the list of permitted rule names and as the choice
// between text and number binding.
QHash<QString, FieldType> listFields(ldb::Database& db) {
    ldb::Recordset rs = db.openRecordset(cSQLUtilities().GetQueryCollection(QStringLiteral("lst0")) + QStringLiteral(" WHERE 0=1"),
                                         ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    QHash<QString, FieldType> out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out.insert(rs.field(i).name(), rs.field(i).type());
    return out;
}

QString cellOf(const FlexGrid& grid, int row, const QString& key) {
    const int col = grid.ColIndex(key);
    return col < 0 ? QString() : grid.TextMatrix(row, col);
}

// Runs a query and keeps only its 物件番号 column. Nothing is made unique here: a number that the
// query yields in two rows is returned twice.
QList<qint32> numbers(ldb::Database& db, const QString& sql, const QVariantList& params) {
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, params);
    RecordsetCloser close(rs);
    QList<qint32> out;
    for (; !rs.eof(); rs.moveNext())
        out << qint32(rs[u"物件番号"].toLong());
    return out;
}

} // namespace

int kindNumber(const QString& text) {
    if (text == u"居住用")
        return 0;
    if (text == u"事業用")
        return 1;
    if (text == u"駐車場")
        return 2;
    return -1;
}

QString ReadDupRuleItems(ldb::Database& db, int kind) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 重複項目 FROM 重複処理マスタ WHERE モード=4 AND 種別=?"),
                                         ldb::RecordsetKind::ForwardOnly, 0, {kind});
    RecordsetCloser close(rs);
    return rs.eof() ? QString() : rs[u"重複項目"].text();
}

Condition BuildDuplicateCondition(ldb::Database& db, const FlexGrid& grid, int row, const QString& rule,
                                  const Captions& captions) {
    static const QHash<QString, QString> feeUnits = {
        {QStringLiteral("礼金"), QStringLiteral("礼金単位")},       {QStringLiteral("敷金"), QStringLiteral("敷金単位")},
        {QStringLiteral("保証金"), QStringLiteral("保証金単位")},   {QStringLiteral("敷引_償却"), QStringLiteral("敷引_償却単位")},
        {QStringLiteral("客付"), QStringLiteral("客付単位")},       {QStringLiteral("広告料"), QStringLiteral("広告単位")}};
    const QHash<QString, FieldType> fields = listFields(db);
    // Appends one term and its parameter together, so the "?" marks in c.sql and the values in
    // c.params stay in the same order. AND is written only once a term exists.
    const auto bind = [&](const QString& column, const QString& value, Condition& c) {
        const FieldType type = fields.value(column, FieldType::Text);
        c.sql += (c.sql.isEmpty() ? QString() : QStringLiteral(" AND ")) + ldb::sqltext::bracketName(column) + QStringLiteral("=?");
        c.params << (isText(type) ? QVariant(value) : QVariant(VbConvert::CDbl(value)));
    };
    Condition c;
    for (const QString& name : rule.split(u',')) {
        // A rule may name the line or station by its fixed name or by its caption, while the grid
        // knows the caption only. With captions.line "路線", the rule name "沿線" is looked up in the
        // grid as "路線".
        const QString key = name == u"沿線" ? captions.line : name == u"駅名" ? captions.station : name;
        const int col = key.isEmpty() ? -1 : grid.ColIndex(key);
        if (col <= 0)
            continue;
        // The way back from caption to database field: with the same caption, a rule name "路線" is
        // bound against the field 沿線.
        const QString column = name == captions.station ? QStringLiteral("駅名")
                               : name == captions.line  ? QStringLiteral("沿線")
                                                        : name;
        // Checked before the cell is looked at, so an unknown field raises even when this row's
        // cell is empty.
        if (!fields.contains(column))
            throw VbError(3265, QStringLiteral("重複処理の項目「") + column + QStringLiteral("」は物件の項目にありません。"));
        QString value = grid.TextMatrix(row, col).trimmed();
        // An empty or zero cell puts no restriction on the search. If that holds for every name of
        // the rule, the returned sql is empty and must not be passed to SimilarProperties.
        if (value.isEmpty() || value == u"0")
            continue;
        // The grid shows names where the condition needs numbers. 居住用 becomes "0" here, after the
        // zero test above, so it still takes part. A text that is not in the list is bound as it
        // stands.
        if (column == u"種別") {
            const int kind = kindNumber(value);
            if (kind >= 0)
                value = QString::number(kind);
        } else if (column == u"物件分類") {
            // The position in this list is the class number, so the order matters: 成約済 becomes
            // "2".
            const QStringList classes{QStringLiteral("通常"), QStringLiteral("商談中"), QStringLiteral("成約済"), QStringLiteral("部屋止")};
            if (classes.contains(value))
                value = QString::number(classes.indexOf(value));
        }
        bind(column, value, c);
        // A fee amount means nothing without its unit, so both must match: 礼金 "2" with 礼金単位 "ヶ月"
        // adds two terms and two values, the amount first. A missing unit column is compared as
        // the empty text.
        const auto unit = feeUnits.constFind(column);
        if (unit != feeUnits.constEnd()) {
            c.sql += QStringLiteral(" AND ") + ldb::sqltext::bracketName(*unit) + QStringLiteral("=?");
            c.params << GetTrimmedCell(grid, row, *unit);
        }
    }
    return c;
}

// The data number is bound twice because each half of the UNION has its own "?".
QList<qint32> DataNumberHits(ldb::Database& db, const QString& dataNumber) {
    const QString part = QStringLiteral("SELECT %1.物件番号, %1.物件分類, %1.種別, 客付ダウンロードマスタ.keltoNo FROM %1 "
                                        "INNER JOIN 客付ダウンロードマスタ ON %1.物件番号=客付ダウンロードマスタ.物件番号 "
                                        "WHERE 客付ダウンロードマスタ.keltoNo=?");
    return numbers(db, part.arg(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ") + part.arg(QStringLiteral("T_不要物件")),
                   {dataNumber, dataNumber});
}

// Builds each half from the stored list query, narrowing the main table's columns to 物件番号 and
// 物件分類. The condition text is followed directly by AND, which is why an empty condition would not
// form a valid WHERE.
QList<qint32> SimilarProperties(ldb::Database& db, int kind, const Condition& condition) {
    const cSQLUtilities queries;
    const auto part = [&](const char16_t* key, const QString& table) {
        return queries.GetQueryCollection(QString::fromUtf16(key))
                   .replace(table + QStringLiteral(".*,"), table + QStringLiteral(".物件番号,") + table + QStringLiteral(".物件分類,"))
               + QStringLiteral(" WHERE ") + condition.sql + QStringLiteral(" AND ") + table + QStringLiteral(".種別=?");
    };
    // Parameters follow the text of the UNION: condition, kind, condition, kind. A condition with
    // two values therefore gives six parameters; appending both kinds at the end would shift the
    // second half.
    QVariantList params = condition.params;
    params << kind;
    params += condition.params;
    params << kind;
    return numbers(db, part(u"lst0", QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ") + part(u"lst1", QStringLiteral("T_不要物件")),
                   params);
}

QString GetTrimmedCell(const FlexGrid& grid, int row, const QString& key) { return cellOf(grid, row, key).trimmed(); }

QString ReplaceLongVowelMark(const QString& text) { return QString(text).replace(u'ー', u'-'); }

void FillRepeatIncomingRecord(const FlexGrid& grid, int row) {
    // IncomingEst is shared, so it is emptied first; the fields set only under a condition below
    // would otherwise keep the text of an earlier row.
    IncomingEst = {};
    IncomingEstRecord& e = IncomingEst;
    const auto trimmed = [&](const QString& key) { return GetTrimmedCell(grid, row, key); };
    // Reads a floor number from the start of the cell text and rounds halves to the even
    // neighbour: "2.5" gives 2 and "3.5" gives 4.
    const auto whole = [&](const QString& key) {
        return std::int16_t(VbConvert::roundHalfEven(VbConvert::Val(cellOf(grid, row, key))));
    };
    // Column 0 holds the row's own label rather than a property value, which is also why a rule
    // name that resolves to column 0 is skipped in BuildDuplicateCondition.
    if (grid.ColIndex(QStringLiteral("住所1")) >= 0)
        e.No = grid.TextMatrix(row, 0);
    const QString rent = cellOf(grid, row, QStringLiteral("賃料"));
    if (VbConvert::Val(rent) != 0)
        e.Chinryo = QStringLiteral("¥") + mShellKt::FormatComma(VbConvert::Val(rent), 4);  // shown on screen
    e.Jusyo1 = trimmed(QStringLiteral("住所1"));
    e.Jusyo2 = ReplaceLongVowelMark(trimmed(QStringLiteral("住所2")));
    e.Ensen = trimmed(QStringLiteral("沿線"));
    e.Eki = trimmed(QStringLiteral("駅名"));
    // Joins amount and unit for display, such as "2" and "ヶ月" to "2ヶ月". The result is empty when
    // either column is missing or the amount is exactly "0".
    const auto money = [&](const QString& key) {
        const QString unit = key + QStringLiteral("単位");
        if (grid.ColIndex(key) < 0 || grid.ColIndex(unit) < 0)
            return QString();
        const QString v = cellOf(grid, row, key);
        return v == u"0" ? QString() : v.trimmed() + trimmed(unit);
    };
    e.Reikin = money(QStringLiteral("礼金"));
    e.Sikikin = money(QStringLiteral("敷金"));
    e.Hosyokin = money(QStringLiteral("保証金"));
    e.Sikibiki = money(QStringLiteral("敷引_償却"));
    e.Kai = SysLib::FormatFloorText(whole(QStringLiteral("階")), whole(QStringLiteral("階迄")), whole(QStringLiteral("階建")));
    const QString area = cellOf(grid, row, QStringLiteral("面積㎡"));
    if (VbConvert::Val(area) != 0)
        e.Menseki = area + QStringLiteral("㎡");
}

} // namespace PlacementDuplicates
