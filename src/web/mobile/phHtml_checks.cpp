// The questions the mobile writers ask before they write: shown lines and stations,
// the unchanged checks of an updated-only run and the pre-checks of the new-arrival
// and rent-change blocks.
#include "web/mobile/phHtml.h"

#include "core/config/HpGeneralSetting.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"

namespace phHtml {

namespace {

const QStringList kTables{QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")};

ldb::Recordset query(const QString& sql, const QVariantList& params) {
    return RunDb().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, params);
}

bool anyRow(const QString& sql, const QVariantList& params) {
    ldb::Recordset rs = query(sql, params);
    const bool found = !rs.eof();
    rs.close();
    return found;
}

std::int32_t countRows(const QString& sql, const QVariantList& params) {
    ldb::Recordset rs = query(sql, params);
    std::int32_t n = 0;
    for (; !rs.eof(); rs.moveNext())
        ++n;
    rs.close();
    return n;
}

// The query on T_取扱物件 as written and again on T_不要物件.
bool anyRowInBoth(const QString& sql, const QVariantList& params) {
    for (const QString& table : kTables) {
        QString text = sql;
        if (anyRow(text.replace(QStringLiteral("T_取扱物件"), table), params))
            return true;
    }
    return false;
}

std::int32_t countInBoth(const QString& sql, const QVariantList& params) {
    std::int32_t n = 0;
    for (const QString& table : kTables) {
        QString text = sql;
        n += countRows(text.replace(QStringLiteral("T_取扱物件"), table), params);
    }
    return n;
}

QString categoryWhere(int category) {
    return QStringLiteral("種別=") + QString::number(CategoryKind(category)) + CategoryCondition(category);
}

const QString kAtStation = QStringLiteral(
    "((沿線番号=? AND 駅番号=?) OR (沿線番号2=? AND 駅番号2=?) OR (沿線番号3=? AND 駅番号3=?)"
    " OR 駅名=? OR 駅名2=? OR 駅名3=?)");

} // namespace

bool HasVisibleStation(std::int32_t line) {
    return anyRow(QStringLiteral("SELECT HP表示 FROM 駅名マスタ WHERE 沿線番号=? AND HP表示=True"), {line});
}

bool IsStationVisible(std::int32_t line, std::int32_t station) {
    ldb::Recordset rs = query(QStringLiteral("SELECT HP表示 FROM 駅名マスタ WHERE 沿線番号=? AND 駅番号=?"), {line, station});
    const bool shown = !rs.eof() && rs[0].toBool();
    rs.close();
    return shown;
}

std::int32_t CountHiddenStations(std::int32_t line) {
    return countRows(QStringLiteral("SELECT HP表示 FROM 駅名マスタ WHERE 沿線番号=? AND HP表示=False"), {line});
}

bool IsLinePageUnchanged(std::int32_t line) {
    if (anyRowInBoth(QStringLiteral("SELECT 沿線番号,物件情報更新,特選コード,物件分類,HP公開 FROM T_取扱物件 "
                                    "WHERE 物件情報更新<>0 AND (沿線番号=?)"),
                     {line}))
        return false;
    return !anyRow(QStringLiteral("SELECT * FROM 削除履歴マスタ WHERE (沿線番号=?)"), {line});
}

bool IsTokusenUnchanged(std::int16_t category) {
    const QString pattern = QString(std::max(0, category - 1), u'#') + QStringLiteral("1*");
    if (anyRowInBoth(QStringLiteral("SELECT 物件情報更新,特選コード,物件分類,HP公開 FROM T_取扱物件 "
                                    "WHERE 物件情報更新<>0 AND 特選コード Like ?"),
                     {pattern}))
        return false;
    return !anyRow(QStringLiteral("SELECT * FROM 削除履歴マスタ WHERE 特選コード Like ?"), {pattern});
}

bool IsStationPageUnchanged(std::int32_t line, std::int32_t station, const QString& stationName, int category) {
    const QVariantList params{line, station, line, station, line, station, stationName, stationName, stationName};
    if (anyRowInBoth(QStringLiteral("SELECT 沿線番号,駅番号,物件情報更新,特選コード,物件分類,HP公開 FROM T_取扱物件 "
                                    "WHERE 物件情報更新<>0 AND ")
                         + categoryWhere(category) + QStringLiteral(" AND ") + kAtStation,
                     params))
        return false;
    return !anyRow(QStringLiteral("SELECT * FROM 削除履歴マスタ WHERE ") + categoryWhere(category) + QStringLiteral(" AND ")
                       + kAtStation,
                   params);
}

bool HasNewArrivals() {
    const QDate today = Clock::today();
    const QString last = VbFormat::Format(today, u"yy/mm/dd");
    const QString first = VbFormat::Format(today.addDays(-(qint64(HpGeneralSetting.NewUpDate) - 1)), u"yy/mm/dd");
    for (int category = 0; category <= 4; ++category) {
        const std::int32_t n = countInBoth(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件分類<>3 AND HP公開=True AND ")
                                               + categoryWhere(category) + QStringLiteral(" AND 登録日>=? AND 登録日<=?"),
                                           {first, last});
        if (CategoryShown(category) && n > 0)
            return true;
    }
    return false;
}

bool HasRentChanges() {
    const QString from = VbFormat::Format(Clock::today().addDays(1 - qint64(HpGeneralSetting.PayChangeListing)), u"yyyy/mm/dd");
    for (int category = 0; category <= 4; ++category) {
        const std::int32_t n = countInBoth(
            QStringLiteral("SELECT T_取扱物件.物件番号 FROM T_取扱物件,価格履歴マスタ WHERE 物件分類<>3 AND 公開オプション=0 AND ")
                + categoryWhere(category)
                + QStringLiteral(" AND HP公開=True AND T_取扱物件.物件番号=価格履歴マスタ.物件No AND 日付>=? AND HP掲載=True"),
            {from});
        if (CategoryShown(category) && n > 0)
            return true;
    }
    return false;
}

} // namespace phHtml
