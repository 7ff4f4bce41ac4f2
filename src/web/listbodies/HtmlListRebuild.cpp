// Whether a list page of an updated-only run has anything to rebuild: a marked
// (物件情報更新) property of its station, area or featured category in either property
// table, or a removed one recorded in 削除履歴マスタ.
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_masters.h"
#include "platform/db/Recordset.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/listbodies/HtmlListBodies.h"

namespace Html {

namespace {

// Marked for the next output: any value but 0 (two ranges, so the index serves it).
const QString kMarked = QStringLiteral("(物件情報更新<0 OR 物件情報更新>0)");

// The kind and 種目コード pattern of a 種目 ID ("" none).
std::pair<int, QString> syumoku(std::int16_t id) {
    switch (id) {
    case 0: return {0, QStringLiteral("1?")};
    case 1: return {0, QStringLiteral("?1")};
    case 2: return {1, QStringLiteral("1?")};
    case 3: return {1, QStringLiteral("?1")};
    default: return {2, QString()};
    }
}

bool anyRow(const QString& sql, const QVariantList& params) {
    ldb::Recordset rs = RunDatabase().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, params);
    RecordsetCloser closer(rs);
    return !rs.eof();
}

// The kind condition of a 種目 ID, its values appended.
QString kindCondition(std::int16_t id, QVariantList& params, const QString& table = QString()) {
    const auto [kind, pattern] = syumoku(id);
    const QString prefix = table.isEmpty() ? QString() : table + u'.';
    params << kind;
    QString sql = prefix + QStringLiteral("種別=?");
    if (!pattern.isEmpty()) {
        sql += QStringLiteral(" AND ") + prefix + QStringLiteral("種目コード LIKE ?");
        params << pattern;
    }
    return sql;
}

} // namespace

bool GetNewUpLoadFlg(std::int32_t line, std::int32_t station, const QString& stationName, std::int16_t syumokuId) {
    try {
        const QString onStation = QStringLiteral(
            "((沿線番号=? AND 駅番号=?) OR (沿線番号2=? AND 駅番号2=?) OR (沿線番号3=? AND 駅番号3=?) OR 駅名=? OR 駅名2=? OR 駅名3=?)");
        const QVariantList stationValues{line, station, line, station, line, station, stationName, stationName, stationName};
        for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
            QVariantList params;
            const QString sql = QStringLiteral("SELECT 種別,沿線番号,駅番号,沿線番号2,駅番号2,沿線番号3,駅番号3,駅名,駅名2,駅名3,物件情報更新,"
                                               "特選コード,物件分類,HP公開 FROM ")
                                + QString::fromUtf16(table) + QStringLiteral(" WHERE ") + kindCondition(syumokuId, params)
                                + QStringLiteral(" AND ") + kMarked + QStringLiteral(" AND ") + onStation;
            if (anyRow(sql, params + stationValues))
                return false;
        }
        QVariantList params;
        const QString removed = QStringLiteral("SELECT * FROM 削除履歴マスタ WHERE ") + kindCondition(syumokuId, params)
                                + QStringLiteral(" AND ") + onStation;
        return !anyRow(removed, params + stationValues);
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("GetNewUpLoadFlg"), e);
        throw;
    }
}

bool GetTokuNewUpLoadFlg(std::int16_t position) {
    // 特選コード has a "1" at the position (the pattern is the program's own).
    const QString like = SysLib::MakeTokusenLike(position);
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"})
        if (anyRow(QStringLiteral("SELECT 物件情報更新,特選コード,物件分類,HP公開 FROM ") + QString::fromUtf16(table)
                       + QStringLiteral(" WHERE ") + kMarked + QStringLiteral(" AND ") + like,
                   {}))
            return false;
    return !anyRow(QStringLiteral("SELECT * FROM 削除履歴マスタ WHERE ") + like, {});
}

bool GetAreaNewUpLoadFlg(const QString& areaNo, std::int16_t syumokuId) {
    bool ok = false;
    const qint64 area = areaNo.trimmed().toLongLong(&ok);
    if (!ok || area < INT32_MIN || area > INT32_MAX) {
        Logger().WarnOut(QStringLiteral("GetAreaNewUpLoadFlg エリア番号「") + areaNo + QStringLiteral("」は数ではありません。"));
        return true;  // no such area: nothing of it is written
    }
    auto join = [](const QString& table) {
        return QStringLiteral(" INNER JOIN エリア駅 ON ((%1.沿線番号=エリア駅.沿線番号 AND %1.駅番号=エリア駅.駅番号) OR "
                              "(%1.沿線番号2=エリア駅.沿線番号 AND %1.駅番号2=エリア駅.駅番号) OR "
                              "(%1.沿線番号3=エリア駅.沿線番号 AND %1.駅番号3=エリア駅.駅番号))")
            .arg(table);
    };
    for (const char16_t* t : {u"T_取扱物件", u"T_不要物件"}) {
        const QString table = QString::fromUtf16(t);
        QVariantList params{area};
        const QString sql = QStringLiteral("SELECT 物件情報更新,特選コード,物件分類,HP公開 FROM ") + table + join(table)
                            + QStringLiteral(" WHERE エリア番号=? AND ") + kMarked + QStringLiteral(" AND ")
                            + kindCondition(syumokuId, params, table);
        if (anyRow(sql, params))
            return false;
    }
    QVariantList params{area};
    return !anyRow(QStringLiteral("SELECT 削除履歴マスタ.* FROM 削除履歴マスタ") + join(QStringLiteral("削除履歴マスタ"))
                       + QStringLiteral(" WHERE エリア番号=? AND ") + kindCondition(syumokuId, params, QStringLiteral("削除履歴マスタ")),
                   params);
}

} // namespace Html
