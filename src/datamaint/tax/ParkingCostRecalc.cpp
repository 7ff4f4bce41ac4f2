/*
 * Recalculates the stored move-in cost 入居費用 of properties of 種別 2, for one row or in bulk over
 * T_取扱物件 and T_不要物件. Both ways meet in calculate, which turns a row into the text inputs of
 * MoveInCost::calculate and rounds the total. RecalcParkingCosts counts the matching rows, then
 * writes only the figures that differ and marks the buildings concerned, all in one transaction.
 * The rows it hands to calculate must carry the columns that selectOf lists.
 */
#include "datamaint/tax/ParkingCostRecalc.h"

#include <cmath>
#include <optional>
#include <QHash>
#include <QSet>

#include "core/dialogs/dProgressBox.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/register/fields/MoveInCost.h"
#include "core/config/ConfigSetting.h"
#include "platform/vb/VbConvert.h"

namespace ParkingCostRecalc {
namespace {

// Builds the select for one of the two tables with its four misc cost queries joined on. Each pass
// wraps the joins so far in parentheses: after two it reads ((t LEFT OUTER JOIN q1 ON ...) LEFT
// OUTER JOIN q2 ON ...). The outer joins keep a property that has no such costs. filter has to
// bring its own leading space.
QString selectOf(const QString& t, const QString& filter) {
    const QString q = t == u"T_取扱物件" ? QStringLiteral("Q_取扱物件諸費用") : QStringLiteral("Q_不要物件諸費用");
    QString columns;
    for (const char* c : {"物件番号", "編集日", "物件情報更新", "種別", "消費税", "入居費用", "賃料", "共益費_管理費", "礼金",
                          "礼金単位", "敷金", "敷金単位", "保証金", "保証金単位", "仲介手数料", "仲介手数料単位", "調整費用",
                          "調整費用単位"})
        columns += t + u'.' + QString::fromUtf8(c) + u',';
    QStringList misc;
    QString joins = t;
    for (int n = 1; n <= 4; ++n) {
        const QString qn = q + QString::number(n);
        misc << qn + QStringLiteral(".諸費用名") + QString::number(n) << qn + QStringLiteral(".諸費用額") + QString::number(n);
        joins = u'(' + joins + QStringLiteral(" LEFT OUTER JOIN ") + qn + QStringLiteral(" ON ") + t
                + QStringLiteral(".物件番号 = ") + qn + QStringLiteral(".諸費用物件番号") + QString::number(n) + u')';
    }
    return QStringLiteral("SELECT ") + columns + misc.join(u',') + QStringLiteral(" FROM ") + joins + filter;
}

QString text(const ldb::Recordset& row, const QString& name) { return row[name].text(); }

// An amount as the register's field shows it: a negative stored figure is one never
// entered (-1) and shows empty.
QString amountText(const ldb::Recordset& row, const QString& name) {
    const ldb::Field f = row[name];
    return f.isNull() || f.toDouble() < 0 ? QString() : f.text();
}

// Relies on the naming of the columns: the unit of "礼金" is read from "礼金単位".
FeeInputs::AmountWithUnit amount(const ldb::Recordset& row, const char* name) {
    const QString n = QString::fromUtf8(name);
    return {amountText(row, n), text(row, n + QStringLiteral("単位"))};
}

// A rate that is no number, 0 or negative stops the calculation with an error instead of yielding
// wrong totals. RecalcParkingCosts calls this first, so nothing has been written by then.
MoveInCost::Settings settings() {
    const std::optional<double> factor = VbConvert::parseNumber(ConfigSetting.ExciseTax);
    if (!factor || *factor <= 0)
        throw AppError(5, QStringLiteral("消費税率（ExciseTax）が正しくありません：") + ConfigSetting.ExciseTax,
                       QStringLiteral("fZeikinSet.RecalcParkingCosts"));
    MoveInCost::Settings s = MoveInCost::Settings::fromConfig();
    s.exciseTax = *factor;
    return s;
}

// The bulk run counts an adjustment of 0 or more only; the consumption-tax change counts
// any that is not 0 (a negative one raises the total).
double calculate(const ldb::Recordset& row, const MoveInCost::Settings& s, const QStringList* miscAmounts = nullptr,
                 Rounding rounding = Rounding::HalfEven) {
    // Whether misc amounts were passed decides the mode: without them the row's own four amounts
    // are used and the bulk rule for the adjustment applies.
    const bool bulk = miscAmounts == nullptr;
    MoveInCost::Inputs in;
    in.kind = 2;
    in.rent = amountText(row, QStringLiteral("賃料"));
    const ldb::Field tax = row[u"消費税"];
    // Only an explicit False counts as without tax; Null is treated as tax included.
    in.tax = !tax.isNull() && !tax.toBool() ? QStringLiteral("税無") : QStringLiteral("税込");
    in.fee = amountText(row, QStringLiteral("共益費_管理費"));
    in.reikin = amount(row, "礼金");
    in.sikikin = amount(row, "敷金");
    in.hosyou = amount(row, "保証金");
    in.chukai = amount(row, "仲介手数料");
    // For a stored -5000, amount gives an empty text and the adjustment drops out, while
    // AdjustmentOf passes "-5000" on.
    in.kouzyo = bulk ? amount(row, "調整費用") : AdjustmentOf(row);
    if (!bulk)
        in.misc = *miscAmounts;
    else
        for (int n = 1; n <= 4; ++n)
            in.misc << amountText(row, QStringLiteral("諸費用額") + QString::number(n));
    const MoveInCost::Result r = MoveInCost::calculate(in, s);
    // In the bulk run this 0 is compared and written like any other figure.
    if (!r.write)
        return 0;
    // Through its text of 15 digits, so that binary noise does not decide a half.
    const double total = QString::number(r.total, 'g', 15).toDouble();
    // A total of 1234.4999999999998 becomes 1234.5 through the text; half-even then gives 1234 and
    // std::round, which rounds halves away from zero, gives 1235.
    return rounding == Rounding::HalfEven ? VbConvert::roundHalfEven(total) : std::round(total);
}

} // namespace

// Unlike amountText this keeps a negative figure; only Null becomes empty.
FeeInputs::AmountWithUnit AdjustmentOf(const ldb::Recordset& row) {
    const ldb::Field f = row[u"調整費用"];
    return {f.isNull() ? QString() : f.text(), text(row, QStringLiteral("調整費用単位"))};
}

// Same rules as the bulk run: the row's own misc costs and half-even rounding. The settings are
// read anew on each call, so a bad tax rate throws here too.
double CalcParkingNyuukyo(const ldb::Recordset& row) { return calculate(row, settings()); }

double CalcParkingNyuukyo(const ldb::Recordset& row, const QStringList& miscAmounts, Rounding rounding) {
    return calculate(row, settings(), &miscAmounts, rounding);
}

Outcome RecalcParkingCosts(ldb::Database& db, const Choice& choice, QWidget* owner) {
    const MoveInCost::Settings s = settings();
    // With both choices set the tax column is not tested at all, so rows where it is Null are
    // included; a single choice matches only True or only False.
    const QString filter = choice.withTax && choice.withoutTax ? QStringLiteral(" WHERE 種別=2")
                           : choice.withTax                     ? QStringLiteral(" WHERE 種別=2 AND 消費税=True")
                                                                : QStringLiteral(" WHERE 種別=2 AND 消費税=False");
    Outcome out;
    {
        ldb::Recordset count = db.openRecordset(
            QStringLiteral("SELECT T_取扱物件.物件番号,T_取扱物件.種別 FROM T_取扱物件") + filter
                + QStringLiteral(" UNION SELECT T_不要物件.物件番号,T_不要物件.種別 FROM T_不要物件") + filter,
            ldb::RecordsetKind::Snapshot);
        // moveLast needs a row to go to, so an empty result leaves out.rows at 0.
        if (!count.eof()) {
            count.moveLast();
            out.rows = int(count.recordCount());
        }
        count.close();
    }
    // Leaves before the transaction and the progress bar are started.
    if (out.rows == 0)
        return out;
    // The bar moves once per divisor rows: with 95 rows and a divisor of 10 it has 9 steps, and
    // row 37 sets step 3.
    const int divisor = ProgressDivisor(out.rows);
    ldb::Transaction tx(db);
    // The buildings of the properties, read once; each changed building is marked once.
    QHash<qint32, qint32> buildingOf;
    {
        // A property linked to several buildings marks its lowest building number.
        ldb::Recordset links =
            db.openRecordset(QStringLiteral("SELECT 物件番号, 棟番号 FROM 棟物件 ORDER BY 棟番号"), ldb::RecordsetKind::Snapshot);
        for (; !links.eof(); links.moveNext()) {
            const qint32 property = qint32(links[u"物件番号"].toLong());
            // The links come in ascending building order and only the first is kept: a property in
            // buildings 3 and 9 is entered with 3.
            if (!buildingOf.contains(property))
                buildingOf.insert(property, qint32(links[u"棟番号"].toLong()));
        }
        links.close();
    }
    QSet<qint32> changedBuildings;
    {
        // The transaction stays open while the bar moves: no other window's input meanwhile.
        std::optional<ScopedProgress> progress;
        if (owner != nullptr)
            progress.emplace(owner, QStringLiteral("入居費用を更新中・・・"), out.rows / divisor,
                             QStringLiteral("入居費用一括編集"), true);
        int done = 0;
        for (const QString t : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
            const QString update = QStringLiteral("UPDATE ") + t
                                   + QStringLiteral(" SET 入居費用=?, 物件情報更新=True, 編集日=? WHERE 物件番号=?");
            ldb::Recordset rs = db.openRecordset(selectOf(t, filter), ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const qint32 n = qint32(rs[u"物件番号"].toLong());
                const double figure = calculate(rs, s);
                // Figures are rounded to whole numbers, so an exact comparison is enough. A row
                // whose figure is unchanged keeps its edit date and its update flag.
                if (rs[u"入居費用"].toDouble() != figure) {
                    // Each property is stamped at the moment it is written.
                    db.execute(update, {figure, Clock::now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")), n});
                    ++out.changed;
                    // A property without a building, or linked to number 0, marks none.
                    if (const auto b = buildingOf.constFind(n); b != buildingOf.constEnd() && *b != 0)
                        changedBuildings.insert(*b);
                }
                ++done;
                if (progress)
                    progress->step(done / divisor);
            }
            rs.close();
        }
    }
    // Done on the same connection before the commit, so the building marks are committed together
    // with the new costs.
    for (qint32 building : std::as_const(changedBuildings))
        mDbUtilities::SetTouUpdateTime(building, 1, db);
    // Reached only when every row and building was written; an exception on the way leaves without
    // committing.
    tx.commit();
    return out;
}

} // namespace ParkingCostRecalc
