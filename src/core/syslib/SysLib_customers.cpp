/*
 * Reads and writes customer, schedule and action records for the screens. Most functions take
 * their table names from StoreTables, so the same code works on whichever data set is selected.
 * Each pairs a Database with an OpenIfNone guard, and where records are read a RecordsetCloser is
 * declared after it; destruction runs in reverse, so the recordset is released before the
 * database, also when an exception leaves the function.
 */
#include "core/syslib/SysLib_customers.h"

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "platform/controls/ImageList.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace SysLib {

namespace {

// A customer number given as text, parsed before it reaches the statement.
qint64 customerNumberOf(const QString& text) {
    const std::optional<double> n = VbConvert::parseNumber(text);
    // The round trip through qint64 detects fractions: "12" passes as 12, while "12.5" becomes 12,
    // differs from the parsed value and raises 13. Text that does not parse raises the same error.
    if (!n || *n != double(qint64(*n)))
        throw VbError(13, VbError::describe(13), QStringLiteral("SysLib"));
    return qint64(*n);
}

} // namespace

QString FilterExistingFields(const QString& fieldNames, bool customer) {
    const QString table = customer ? StoreTables::name(QStringLiteral("顧客マスタ")) : QStringLiteral("一括マッチングリスト");
    ldb::Database db;
    OpenIfNone own(db);
    // The field list comes from the table's definition, so no record is read and an empty table
    // works as well.
    const ldb::TableDef def = db.tableDef(table);
    QString result;
    for (const QString& name : fieldNames.split(QLatin1Char(','))) {
        bool found = false;
        // The comparison is exact and names are not trimmed: a blank after a comma makes the name
        // unknown, and it is dropped. A name listed twice stays twice.
        for (const ldb::FieldDef& f : def.fields)
            found |= f.name == name;
        if (!found)
            continue;
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += name;
    }
    return result;
}

void AddCustomerHistory(std::int32_t customerNumber, const QString& historyText) {
    ldb::Database db;
    // The database is still unset here, so the guard in the other overload opens it for this one
    // call.
    AddCustomerHistory(db, customerNumber, historyText);
}

void AddCustomerHistory(ldb::Database& db, std::int32_t customerNumber, const QString& historyText) {
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 接客履歴,顧客番号 FROM ")
                                         + StoreTables::name(QStringLiteral("顧客マスタ"))
                                         + QStringLiteral(" WHERE 顧客番号=") + QString::number(customerNumber));
    RecordsetCloser close(rs);
    // An unknown customer number is no error: nothing is written and the caller is not told.
    if (rs.eof())
        return;
    // Fetched before the field is overwritten. With an empty history the new text still ends in CR
    // LF.
    const QString previous = rs[u"接客履歴"].text();
    rs.edit();
    rs[u"接客履歴"] = historyText + QStringLiteral("\r\n") + previous;
    rs.update();
}

void FillActionLegend(FlexGrid& grid, const ImageList& images) {
    // The columns are set up only when the key "説明" is missing, so a grid that already has its own
    // layout keeps it.
    if (grid.ColIndex(QStringLiteral("説明")) < 0) {
        // a picture or colour beside each text
        grid.setCols(3);
        grid.setColWidth(0, 0);
        grid.setColKey(1, QStringLiteral("アイコン"));
        grid.setColKey(2, QStringLiteral("説明"));
        grid.setTextMatrix(0, 1, QStringLiteral("アイコン"));
        grid.setTextMatrix(0, 2, QStringLiteral("説明"));
        grid.setColWidth(2, 2400);
    }
    // Cutting back to the header and the three fixed rows drops the actions of an earlier fill, so
    // the legend can be filled again.
    grid.setRows(4);
    // Found by key, because a grid with its own layout may hold these columns elsewhere.
    const int icon = grid.ColIndex(QStringLiteral("アイコン"));
    const int text = grid.ColIndex(QStringLiteral("説明"));
    const QString fixed[] = {QStringLiteral("対応済"), QStringLiteral("予定日超過の予定"), QStringLiteral("アクション無しの予定")};
    for (int row = 1; row <= 3; ++row) {
        grid.setCellPicture(row, icon, images.picture(row), 4);
        grid.setTextMatrix(row, text, fixed[row - 1]);
    }

    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("アクションマスタ"))
                                             + QStringLiteral(" ORDER BY アクションNo ASC"),
                                         ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser close(rs);
    // Actions start below the fixed rows, and the grid grows by one row for each: two actions fill
    // rows 4 and 5 and leave six rows.
    for (int row = 4; !rs.eof(); rs.moveNext(), ++row) {
        grid.setRows(row + 1);
        grid.setCellBackColor(row, icon, int(rs[u"表示色"].toLong()));
        grid.setTextMatrix(row, text, rs[u"アクション名"].text());
    }
    // Runs last so that the header and every action row get the same height.
    for (int row = 0; row < grid.Rows(); ++row)
        grid.setRowHeight(row, 250);
    grid.setRow(0);
    grid.setCol(0);
}

QString GetScheduleCountText(const QString& customerNumber, const StoreTables::DataSet& set) {
    // Leaves before the parsing, so an empty number gives an empty text and not error 13.
    if (customerNumber.isEmpty())
        return {};
    // The number is written anew from the parsed value, so only digits and a sign reach the
    // statement, whatever the text looked like.
    const QString number = QString::number(customerNumberOf(customerNumber));
    const QString sched = StoreTables::name(QStringLiteral("スケジュールマスタ"), set);
    const QString cust = StoreTables::name(QStringLiteral("顧客マスタ"), set);
    // Schedules are joined with the customer table, so those whose customer record no longer
    // exists are not counted.
    const QString base = QStringLiteral("SELECT アクションNo,") + sched
                         + QStringLiteral(".メモ,スケジュールNo,氏名,対応日,予定日,指定時間,スケジュール名,") + sched
                         + QStringLiteral(".顧客番号 FROM ") + sched + QLatin1Char(',') + cust + QStringLiteral(" WHERE ")
                         + sched + QStringLiteral(".顧客番号=") + number + QStringLiteral(" AND ") + sched
                         + QStringLiteral(".顧客番号 = ") + cust + QStringLiteral(".顧客番号");
    // A schedule with a 対応日 counts as done even if it also has a 予定日. One with neither date
    // appears in the total only, so the total can exceed the sum of the other two.
    const struct { QString label; QString condition; } counts[] = {
        {QStringLiteral("総件数："), QString()},
        {QStringLiteral("対応済："), QStringLiteral(" AND (対応日<>'' AND 対応日 is not NULL)")},
        {QStringLiteral("予定："),
         QStringLiteral(" AND ((予定日<>'' AND 予定日 is not NULL) AND (対応日='' OR 対応日 is NULL))")},
    };
    ldb::Database db;
    OpenIfNone own(db);
    QString result;
    for (int i = 0; i < 3; ++i) {
        result += counts[i].label;
        ldb::Recordset rs = db.openRecordset(base + counts[i].condition, ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        if (rs.eof()) {
            result += QStringLiteral(" 0件 ");
            // With no schedules at all the other two counts are skipped, and the text is just
            // "総件数： 0件 ".
            if (i == 0)
                break;
            continue;
        }
        rs.moveLast();
        result += QLatin1Char(' ') + QString::number(rs.recordCount()) + QStringLiteral("件 ");
    }
    return result;
}

bool IsCustomerMissing(std::int32_t customerNumber) {
    // The inner block ends before the message is shown, so the database is not held open while the
    // user reads it.
    bool missing;
    {
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ")
                                                 + StoreTables::name(QStringLiteral("顧客マスタ"))
                                                 + QStringLiteral(" WHERE 顧客番号=") + QString::number(customerNumber),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        missing = rs.eof();
    }
    if (missing)
        MsgBox::show(QStringLiteral("選択顧客データが見つかりません。"), MsgBox::vbCritical, QStringLiteral("選択顧客未検出"));
    return missing;
}

} // namespace SysLib
