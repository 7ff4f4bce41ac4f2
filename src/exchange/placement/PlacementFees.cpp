/*
 * Computes the move-in cost of a placement row and stores its four miscellaneous fees. Both read
 * the grid by column key and treat a missing column as empty text. GetNyukyoHiyou depends only on
 * the row, its arguments and a Settings value, which fromConfig fills from the shared
 * ConfigSetting; Database_SyohiyouWrite changes the fee table of the property's class, one record
 * per slot.
 */
#include "exchange/placement/PlacementFees.h"

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/FlexGrid.h"

namespace PlacementFees {

namespace {

QString cell(const FlexGrid& grid, int row, const QString& key) {
    const int col = grid.ColIndex(key);
    return col < 0 ? QString() : grid.TextMatrix(row, col);
}

// An amount of the move-in cost: negative counts as 0.
double amount(const QString& text) { return std::max(0.0, VbConvert::Val(text)); }

// The month unit occurs in two spellings, with ヶ and with ヵ; both must count, or the amount would
// fall through to 0 in money().
bool isMonths(const QString& unit) { return unit == u"ヶ月" || unit == u"ヵ月"; }

} // namespace

Settings Settings::fromConfig() {
    Settings s;
    // An empty setting keeps the default rate, since an empty text is no number and would raise in
    // the later CDbl.
    if (!ConfigSetting.ExciseTax.isEmpty())
        s.exciseTax = ConfigSetting.ExciseTax;
    s.brokerage = ConfigSetting.Brokerage;
    s.parkingMode = ConfigSetting.ParkingMode;
    s.syohiyouMode = ConfigSetting.SyohiyouMode;
    return s;
}

double GetNyukyoHiyou(const FlexGrid& grid, int row, int kind, double brokerageAmount, const QString& brokerageUnit,
                      const Settings& settings) {
    const auto value = [&](const char16_t* key) { return amount(cell(grid, row, QString::fromUtf16(key))); };
    const auto unit = [&](const char16_t* key) { return cell(grid, row, QString::fromUtf16(key)); };
    const double t = VbConvert::CDbl(settings.exciseTax);
    const double r = value(u"賃料");
    // Rent without tax, as a whole number: 100000 at a rate of 1.08 is 92592.59 and gives 92593.
    const double q = VbConvert::CLng(r / t);
    const double monthBase = kind == 0 ? r : q;
    // Turns an amount with its unit into yen, with months as the value of one month: 2 "万円" gives
    // 20000 and 2 "ヶ月" at 100000 gives 200000. An unknown or empty unit gives 0.
    const auto money = [&](double a, const QString& u, double months) {
        if (u == u"万円")
            return a * 10000;
        if (u == u"円")
            return a;
        if (isMonths(u))
            return months * a;
        return 0.0;
    };
    // Key money is based on the full rent for every kind; only the deposit and the guarantee below
    // use monthBase.
    const double k = money(value(u"礼金"), unit(u"礼金単位"), r);
    const double d = money(value(u"敷金"), unit(u"敷金単位"), monthBase);
    const double g = money(value(u"保証金"), unit(u"保証金単位"), monthBase);
    const double a = std::max(0.0, brokerageAmount);
    double m = 0;
    // A "％" amount is itself the percentage of one month's rent, so settings.brokerage is not
    // applied. Other units are scaled by it: 1 month at rent 100000, kind 0, rate 1.08 and
    // brokerage 100 gives 108000. No unit means no brokerage.
    if (brokerageUnit == u"％")
        m = kind == 0 ? t * (a / 100) * r : t * q * (a / 100);
    else if (!brokerageUnit.isEmpty())
        m = t * (double(settings.brokerage) / 100) * money(a, brokerageUnit, monthBase);
    const double s = r + value(u"共益費_管理費") + k + d + g + m + value(u"火災保険料");
    // Rounded before the optional fees are added, so parking and misc fees enter the total as
    // read.
    double total = VbFormat::moneyValue(VbFormat::Format(s, QStringLiteral("Currency")));
    if (settings.parkingMode == 1)
        total += value(u"駐車場料金");
    if (settings.syohiyouMode == 1)
        for (int n = 1; n <= 4; ++n)
            total += amount(cell(grid, row, QStringLiteral("諸費用額") + QString::number(n)));
    return total;
}

void Database_SyohiyouWrite(ldb::Database& db, const FlexGrid& grid, int row, qint32 propertyNo, int propertyClass) {
    if (propertyNo <= 0)
        return;
    const QString table = propertyClass != 0 ? QStringLiteral("T_不要物件諸費用") : QStringLiteral("T_取扱物件諸費用");
    try {
        for (int i = 0; i < 4; ++i) {
            const QString n = QString::number(i + 1);
            // A slot the file does not carry at all is left as it is.
            if (grid.ColIndex(QStringLiteral("諸費用名") + n) < 0 && grid.ColIndex(QStringLiteral("諸費用額") + n) < 0)
                continue;
            const QString name = cell(grid, row, QStringLiteral("諸費用名") + n);
            const QString fee = cell(grid, row, QStringLiteral("諸費用額") + n);
            // Both parts are needed: an empty name with "-1" is an empty slot, but an empty name
            // with "0" is still stored.
            const bool empty = name.isEmpty() && VbConvert::Val(fee) < 0;
            // Columns count slots from 1 and 表示順 from 0, so 諸費用名3 belongs to 表示順 2.
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 物件番号=? AND 表示順=?"),
                                                 ldb::RecordsetKind::Dynaset, 0, {propertyNo, i});
            RecordsetCloser close(rs);
            if (rs.eof() && empty)
                continue;
            // A slot emptied in the file removes the stored record; otherwise the old fee would
            // stay with the property.
            if (empty) {
                rs.deleteCurrent();
                continue;
            }
            if (rs.eof()) {
                rs.addNew();
                // The property number is set on a new record only; an existing one was found by
                // it.
                rs[u"物件番号"] = propertyNo;
            } else {
                rs.edit();
            }
            rs[u"表示順"] = i;
            rs[u"諸費用名"] = name;
            rs[u"諸費用額"] = fee;
            rs[u"単位"] = QStringLiteral("円");
            rs.update();
        }
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("Database_SyohiyouWrite"), e.number(), e.description(), e.source());
        throw;
    }
}

} // namespace PlacementFees
