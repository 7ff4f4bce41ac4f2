/*
 * Converts the tax-included amounts of chosen properties from the old factor to the new one and
 * rewrites the figures that follow from them. ExecTaxChange takes each property through a fixed
 * sequence inside one transaction: columns, misc costs, move-in cost, めやす賃料, evaluation points,
 * then memo and time stamps. Later steps read the same open row, so they work on amounts that
 * earlier steps have converted, and the order matters. The old values gather in one note string
 * that ends in メモ. The day's database copy is separate and must be taken by the caller before the
 * run.
 */
#include "datamaint/tax/TaxChangeRun.h"

#include <QFile>
#include <QHash>
#include <cmath>
#include <optional>

#include "core/shellkt/mShellKt_events.h"
#include "core/config/ConfigSetting.h"
#include "core/dialogs/dProgressBox.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_numbers.h"
#include "core/syslib/SysLib_rent.h"
#include "datamaint/tax/ParkingCostRecalc.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "property/evaluation/cEvaluation.h"
#include "property/register/fields/MoveInCost.h"

namespace TaxChange {
namespace {

using VbConvert::roundHalfEven;

// Reads through Val, so an empty text counts as 0 and the "> 0" tests of the callers skip such a
// column.
double number(const ldb::Recordset& row, const QString& name) { return VbConvert::Val(row[name].text()); }

// A double as the system writes it: up to 15 significant digits, no grouping.
QString numberText(double v) { return QString::number(v, 'g', 15); }

// The note piece of a column: label, the stored text and "円".
QString columnNote(const QString& label, const ldb::Recordset& row, const QString& name) {
    return label + row[name].text() + QStringLiteral("円");
}

// Joins the pieces with one space. An empty piece adds nothing, so the note stays empty when no
// step had anything to record, and the run then leaves メモ alone.
void appendPart(QString& note, const QString& part) {
    if (part.isEmpty())
        return;
    if (!note.isEmpty())
        note += u' ';
    note += part;
}

// The table name goes into the SQL by concatenation and comes from these two literals only; the
// values of the statements are bound.
QString miscTable(qint32 bunrui) {
    return bunrui == 0 ? QStringLiteral("T_取扱物件諸費用") : QStringLiteral("T_不要物件諸費用");
}

// An amount as the register's field shows it: a negative stored figure is one never
// entered and shows empty.
QString amountText(const ldb::Recordset& row, const QString& name) {
    const ldb::Field f = row[name];
    return f.isNull() || f.toDouble() < 0 ? QString() : f.text();
}

// The unit is read from the column of the same name with 単位 appended, so 礼金 is paired with 礼金単位.
FeeInputs::AmountWithUnit amount(const ldb::Recordset& row, const char* name) {
    const QString n = QString::fromUtf8(name);
    return {amountText(row, n), row[n + QStringLiteral("単位")].text()};
}

// Reads the stored figure from the row, so it has to be called before the new 入居費用 is assigned;
// afterwards it would report the new one.
QString beforeText(const ldb::Recordset& row) {
    const ldb::Field f = row[u"入居費用"];
    return QStringLiteral("変更前入居費用：") + (f.isNull() ? QString() : numberText(f.toDouble())) + QStringLiteral("円");
}

// Expects a row in edit whose amounts are already converted: the register's rule is fed from the
// row itself, and the result replaces 入居費用. The old figure comes back as text for the note.
QString recalc(int kind, ldb::Recordset& row, const QList<SyohiyouItem>& misc, const Factors& f) {
    const QString before = beforeText(row);
    MoveInCost::Settings s = MoveInCost::Settings::fromConfig();
    // The rate of the configuration is replaced by the factor of this run, so the total uses the
    // same factor as the converted columns.
    s.exciseTax = f.newFactor;
    MoveInCost::Inputs in;
    in.kind = kind;
    in.rent = amountText(row, QStringLiteral("賃料"));
    in.fee = amountText(row, QStringLiteral("共益費_管理費"));
    in.reikin = amount(row, "礼金");
    in.sikikin = amount(row, "敷金");
    in.hosyou = amount(row, "保証金");
    in.chukai = amount(row, "仲介手数料");
    in.kouzyo = ParkingCostRecalc::AdjustmentOf(row);
    in.insurance = amountText(row, QStringLiteral("火災保険料"));
    in.parking = amountText(row, QStringLiteral("駐車場料金"));
    // An amount that is not above 0 becomes an empty entry instead of being dropped, so that the
    // later entries keep their index.
    for (const SyohiyouItem& m : misc)
        in.misc << (m.Amount > 0 ? numberText(m.Amount) : QString());
    // A total of 12345.499999999998 has the 15-digit text 12345.5 and is stored as 12346; rounding
    // the raw double would give 12345. When the result is not to be written, 0 is stored.
    const MoveInCost::Result r = MoveInCost::calculate(in, s);
    // Through its text of 15 digits, so that binary noise does not decide a half.
    row[u"入居費用"] = r.write ? std::round(QString::number(r.total, 'g', 15).toDouble()) : 0.0;
    return before;
}

bool isIn(int kind, std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

// The column steps of one property; each reads the row as the earlier ones left it.
void convertColumns(ldb::Recordset& row, int kind, const Factors& f, QString& note) {
    // The rent is kept as it was before the conversion, because the tsubo price further down is
    // recomputed only when the rent really changed.
    const double oldRent = number(row, QStringLiteral("賃料"));
    const double area = number(row, QStringLiteral("面積㎡"));
    const bool business = isIn(kind, {1, 2});
    // Kind 1 is converted whatever its tax flag, kind 2 only with 消費税 set, and the rent of kind 0
    // is left as it is.
    if ((kind == 1 || (kind == 2 && row[u"消費税"].toBool())) && oldRent > 0) {
        appendPart(note, columnNote(QStringLiteral("変更前賃料："), row, QStringLiteral("賃料")));
        row[u"賃料"] = ConvertTaxAmount(VbConvert::CLng(oldRent), f);
    }
    if (business) {
        const double rent = number(row, QStringLiteral("賃料"));
        // The tsubo price follows the rent only if one was stored before and the area is known; an
        // empty price stays empty.
        if (rent != oldRent && number(row, QStringLiteral("坪賃料")) > 0 && area > 0) {
            appendPart(note, columnNote(QStringLiteral("変更前坪賃料："), row, QStringLiteral("坪賃料")));
            row[u"坪賃料"] = CalcTsuboPrice(rent, area);
        }
        const double fee = number(row, QStringLiteral("共益費_管理費"));
        // The whole-yen fee is kept beside the raw one for two different tests. With equal factors
        // of 1.08, a stored 1000.4 becomes 1000: that differs from the raw fee and is noted, but
        // equals the whole-yen fee, so 坪管理費 is not touched.
        const qint32 oldFee = VbConvert::CLng(fee);
        if (fee > 0) {
            const qint32 newFee = ConvertTaxAmount(oldFee, f);
            if (newFee != fee)
                appendPart(note, columnNote(QStringLiteral("変更前共益費_管理費："), row, QStringLiteral("共益費_管理費")));
            row[u"共益費_管理費"] = newFee;
            // Unlike 坪賃料, this price is filled in even when none was stored before.
            if (newFee != oldFee && area > 0) {
                appendPart(note, columnNote(QStringLiteral("変更前坪管理費："), row, QStringLiteral("坪管理費")));
                row[u"坪管理費"] = roundHalfEven(CalcTsuboPrice(newFee, area));
            }
        }
        // These two are converted only when their unit is 円; a figure in another unit is no yen
        // amount, and a tax factor does not apply to it.
        for (const char* column : {"礼金", "敷引_償却"}) {
            const QString name = QString::fromUtf8(column);
            const double value = number(row, name);
            if (value > 0 && row[name + QStringLiteral("単位")].text() == u"円") {
                appendPart(note, columnNote(QStringLiteral("変更前") + name + u'：', row, name));
                row[name] = RoundToLength(numberText(ConvertTaxUnrounded(value, f)), 16);
            }
        }
    }
    // Only kinds 0 and 1 have their 駐車場料金 converted; for kind 2 the rent was handled above.
    if (isIn(kind, {0, 1})) {
        const double parking = number(row, QStringLiteral("駐車場料金"));
        if (parking > 0) {
            appendPart(note, columnNote(QStringLiteral("変更前駐車場料金："), row, QStringLiteral("駐車場料金")));
            row[u"駐車場料金"] = ConvertTaxAmount(VbConvert::CLng(parking), f);
        }
    }
}

} // namespace

Factors Factors::fromTexts(const QString& oldText, const QString& newText) {
    Factors f{VbConvert::Val(oldText), VbConvert::Val(newText)};
    // Written as "not above 0" so that a NaN is refused as well. A text without a leading number
    // reads as 0 and also ends here.
    if (!(f.oldFactor > 0) || !(f.newFactor > 0))
        throw AppError(5, QStringLiteral("消費税率が正しくありません：") + oldText + QStringLiteral(" → ") + newText,
                       QStringLiteral("fTaxChange.ExecTaxChange"));
    return f;
}

qint32 ConvertTaxAmount(qint32 amount, const Factors& f) {
    const qint32 t = VbConvert::CLng(roundHalfEven(amount / f.oldFactor));
    return VbConvert::CLng(roundHalfEven(t * f.newFactor));
}

// Only the amount without tax is rounded: 1000 from 1.05 to 1.08 gives 952 * 1.08 = 1028.16. The
// caller rounds the product through RoundToLength.
double ConvertTaxUnrounded(double amount, const Factors& f) { return roundHalfEven(amount / f.oldFactor) * f.newFactor; }

double RoundToLength(const QString& amount, int n) {
    const double value = roundHalfEven(VbConvert::Val(amount));
    QString s = numberText(value);
    // Zero, negative and short values leave here just rounded. With the length of 16 that the run
    // passes, whole amounts below 10^15 have at most 15 digits and are not cut.
    if (value <= 0 || s.size() <= n)
        return value;
    // Looks for the shortest prefix that reaches n bytes: "1234567" with n = 5 is cut to 12345.
    for (int len = 1; len <= s.size(); ++len)
        if (GetByteLength(s.left(len)) >= n) {
            s = s.left(len);
            break;
        }
    return VbConvert::Val(s);
}

int GetByteLength(const QString& text) { return VbString::LenB(text); }

double CalcTsuboPrice(double amount, double areaM2) {
    const double a = QString::number(amount, 'g', 15).toDouble();
    // Both zeros are caught before the division by the area.
    if (a == 0 || areaM2 == 0)
        return 0;
    // Rounding to four decimals before the cut keeps binary noise from costing a yen:
    // 9999.99999999 becomes 10000, while a true 9999.99 is still cut to 9999.
    return std::trunc(roundHalfEven(SysLib::PricePerTsubo(a, areaM2) * 10000) / 10000);
}

QList<SyohiyouItem> LoadSyohiyou(ldb::Database& db, qint32 bukkenNo, qint32 bunrui) {
    // Four empty entries are the result for a property without rows; the first row read changes
    // the size to fit its own position.
    QList<SyohiyouItem> items(4);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + miscTable(bunrui)
                                             + QStringLiteral(" WHERE 物件番号=? ORDER BY 表示順"),
                                         ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
    for (; !rs.eof(); rs.moveNext()) {
        const double position = VbConvert::Val(rs[u"表示順"].text());
        if (position < 0 || position > 32767)
            break;
        // The list ends at the row's place, keeping what it holds before it.
        const int i = VbConvert::CInt(position);
        // The resize can shrink the list as well as grow it: one row at position 0 leaves one
        // entry, and rows at 0 and 2 leave three with the middle one empty. This relies on the
        // ascending order of the query, otherwise a later row would cut off earlier ones. A second
        // row at the same position replaces the first.
        items.resize(i + 1);
        items[i] = {rs[u"諸費用名"].text(), VbConvert::Val(rs[u"諸費用額"].text())};
    }
    rs.close();
    return items;
}

QList<SyohiyouItem> MakeSyohiyouTax(const QList<SyohiyouItem>& items, const QStringList& names,
                                    const QString& checkCode, const Factors& f) {
    QList<SyohiyouItem> out(4);
    bool any = false;
    // An item is matched by its name, not its position. A check code shorter than the name list
    // counts as not ticked for the names beyond its end.
    for (qsizetype i = 0; i < items.size(); ++i)
        for (qsizetype k = 0; k < names.size(); ++k)
            if (names[k] == items[i].Name && checkCode.mid(k, 1) == u"1") {
                if (out.size() <= i)
                    out.resize(i + 1);
                out[i] = {items[i].Name, double(ConvertTaxAmount(VbConvert::CLng(items[i].Amount), f))};
                any = true;
                // The first ticked match ends the search, so a name that occurs twice in the list
                // does not convert the item twice.
                break;
            }
    // Items that were not ticked stay in the result with amount 0, which WriteSyohiyouTax skips.
    // The empty list tells the caller that there is nothing to write.
    return any ? out : QList<SyohiyouItem>{};
}

QString WriteSyohiyouTax(ldb::Database& db, qint32 bukkenNo, qint32 bunrui, const QList<SyohiyouItem>& items,
                         const QList<SyohiyouItem>& newItems) {
    QString note;
    // The index is the 表示順 of the row, as LoadSyohiyou placed it, while the note counts from 1:
    // position 0 is noted as 諸費用(1).
    for (qsizetype i = 0; i < newItems.size(); ++i) {
        if (newItems[i].Amount <= 0)
            continue;
        // A row gone meanwhile changes nothing and gets no note.
        if (db.execute(QStringLiteral("UPDATE ") + miscTable(bunrui)
                           + QStringLiteral(" SET 諸費用額=? WHERE 物件番号=? AND 表示順=?"),
                       {newItems[i].Amount, bukkenNo, int(i)})
            > 0)
            appendPart(note, QStringLiteral("変更前諸費用(") + QString::number(i + 1) + u')'
                                 + numberText(i < items.size() ? items[i].Amount : 0) + QStringLiteral("円"));
    }
    return note;
}

QString RecalcNyukyohiResidential(ldb::Recordset& row, const QList<SyohiyouItem>& misc, const Factors& f) {
    return recalc(0, row, misc, f);
}

QString RecalcNyukyohiBusiness(ldb::Recordset& row, const QList<SyohiyouItem>& misc, const Factors& f) {
    return recalc(1, row, misc, f);
}

Outcome ExecTaxChange(ldb::Database& db, const Request& request, QWidget* owner) {
    const Factors& f = request.factors;
    // Checked again because a Request can be filled without Factors::fromTexts; the conversions
    // divide by the old factor.
    if (!(f.oldFactor > 0) || !(f.newFactor > 0))
        throw AppError(5, QStringLiteral("消費税率が正しくありません。"), QStringLiteral("fTaxChange.ExecTaxChange"));
    Outcome out;
    const int total = int(request.numbers.size());
    const int divisor = ProgressDivisor(total);
    // A null evaluator switches off the points for the whole run. The object stays the property of
    // the caller.
    cEvaluation* const evaluator = ConfigSetting.EvaluationFunction == 1 ? request.evaluation : nullptr;
    ldb::Transaction tx(db);
    {
        // The transaction stays open while the bar moves: no other window's input meanwhile.
        std::optional<ScopedProgress> progress;
        if (owner != nullptr)
            progress.emplace(owner, QStringLiteral("物件情報を更新中・・・"), total / divisor,
                             QStringLiteral("物件消費税一括編集"), true);
        // The building of each property (the lowest 棟番号 of its links), read once.
        QHash<qint32, std::int32_t> buildings;
        {
            // A property linked to several buildings is mapped to the lowest number; one without a
            // link is missing from the map and marks no building later.
            ldb::Recordset links = db.openRecordset(
                QStringLiteral("SELECT 物件番号, MIN(棟番号) AS 棟 FROM 棟物件 GROUP BY 物件番号"), ldb::RecordsetKind::Snapshot);
            for (; !links.eof(); links.moveNext())
                buildings.insert(qint32(links[u"物件番号"].toLong()), std::int32_t(links[u"棟"].toLong()));
            links.close();
        }
        int done = 0;
        // Each entry is converted on its own, so a number listed twice would have the factor
        // applied twice. The list must hold each property once.
        for (const qint32 no : request.numbers) {
            // Paints and timers run for every property; input waits for the commit.
            mShellKt::LetEventsRun();
            // Bound numbers: one statement text for every property.
            ldb::Recordset row = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=?"),
                                                  ldb::RecordsetKind::Dynaset, 0, {no});
            // T_取扱物件 is tried first and T_不要物件 only when the number is not there, so row then
            // stands for whichever table holds the property.
            if (row.eof()) {
                row.close();
                row = db.openRecordset(QStringLiteral("SELECT * FROM T_不要物件 WHERE 物件番号=?"), ldb::RecordsetKind::Dynaset,
                                       0, {no});
            }
            if (row.eof()) {
                ++out.skipped;
            } else {
                row.edit();
                QString note;
                const qint32 bunrui = VbConvert::CLng(number(row, QStringLiteral("物件分類")));
                const int kind = VbConvert::CLng(number(row, QStringLiteral("種別")));
                // Loaded before anything is written, since the note of the misc costs needs the
                // old amounts.
                QList<SyohiyouItem> misc = LoadSyohiyou(db, no, bunrui);
                convertColumns(row, kind, f, note);
                const QList<SyohiyouItem> changed = MakeSyohiyouTax(misc, request.syohiyouNames, request.checkCode, f);
                if (!changed.isEmpty()) {
                    appendPart(note, WriteSyohiyouTax(db, no, bunrui, misc, changed));
                    // Read again so that the move-in cost below counts the converted amounts. In
                    // another SyohiyouMode, misc keeps the amounts as read before the change.
                    if (ConfigSetting.SyohiyouMode == 1 && request.nyuukyo)
                        misc = LoadSyohiyou(db, no, bunrui);
                }
                if (request.nyuukyo && isIn(kind, {0, 1, 2})) {
                    const double old = number(row, QStringLiteral("入居費用"));
                    QString before;
                    // A parking property takes the parking rule with halves away from zero, the
                    // same rounding that recalc applies to kinds 0 and 1.
                    if (kind == 2) {
                        before = beforeText(row);
                        QStringList amounts;
                        for (const SyohiyouItem& m : misc)
                            amounts << (m.Amount > 0 ? numberText(m.Amount) : QString());
                        row[u"入居費用"] = ParkingCostRecalc::CalcParkingNyuukyo(
                            row, amounts, ParkingCostRecalc::Rounding::HalfAwayFromZero);
                    } else {
                        before = recalc(kind, row, misc, f);
                    }
                    // The figure is stored again in either case, but its old value goes into the
                    // note only when the number differs.
                    if (number(row, QStringLiteral("入居費用")) != old)
                        appendPart(note, before);
                }
                if (request.meyasu && kind == 1) {
                    appendPart(note, QStringLiteral("変更前めやす賃料：") + numberText(number(row, QStringLiteral("めやす賃料")))
                                         + QStringLiteral("円"));
                    // The lookup reads the row in edit, so the rent and the other columns are seen
                    // as converted above; this step must stay behind them.
                    row[u"めやす賃料"] = SysLib::CalcEffectiveRent([&row](const QString& c) { return row[c].value(); });
                }
                // Comes after the amounts, so that the row handed over already holds the new
                // figures.
                if (evaluator)
                    row[u"評価点"] = evaluator->SetEvaluationDetails(no, &row, false, db);
                // The time each property is written.
                row[u"編集日"] = Clock::now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
                row[u"物件情報更新"] = 1;
                if (!note.isEmpty())
                    row[u"メモ"] = row[u"メモ"].text() + u' ' + note;
                // Uses the same database object, so the building's mark belongs to the transaction
                // of this run.
                if (const auto b = buildings.constFind(no); b != buildings.cend())
                    mDbUtilities::SetTouUpdateTime(*b, 1, db);
                row.update();
                ++out.changed;
            }
            row.close();
            ++done;
            if (progress)
                progress->step(done / divisor);
        }
    }
    // Reached only when every property went through; by then the block above has ended and the
    // progress bar is gone. An exception on the way leaves the transaction without its commit.
    tx.commit();
    return out;
}

QString BackupPath(const QDate& day) {
    return AppEnv::appPath(QStringLiteral("db\\") + day.toString(QStringLiteral("yyyyMMdd"))
                           + QStringLiteral("_taxchange_Q5TavDB.mdb"));
}

bool BackupDatabase(const QDate& day) {
    const QString src = AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb"));
    const QString dst = BackupPath(day);
    // An existing copy of the day is kept: a second run must not overwrite the state from before
    // the first one. False therefore also means that a copy was already there.
    if (!QFile::exists(src) || QFile::exists(dst))
        return false;
    // The copy is made under a private name and then moved, so a half-written file does not appear
    // under the final name, where the check above would take it for the day's copy.
    const QString copy = ProcessFiles::privatePath(dst);
    const auto removeCopy = [&copy] {
        for (const QString& s : {QString(), QStringLiteral("-journal"), QStringLiteral(".ldb")})
            QFile::remove(copy + s);
    };
    try {
        // Removes what an earlier broken attempt may have left under the same private name, with
        // its side files.
        removeCopy();
        ldb::Engine::instance().backupDatabase(src, copy,
                                               QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        if (!ProcessFiles::replace(copy, dst))
            throw ldb::DbError(75, QStringLiteral("パス名が無効です。"), dst);
    } catch (...) {
        // The partial copy is cleared away and the error passed on, so that the caller stops
        // before changing any amount.
        removeCopy();
        throw;
    }
    return true;
}

} // namespace TaxChange
