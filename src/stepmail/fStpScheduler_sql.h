#pragma once
// The statements of the scheduler's step list, today list, information record and
// state change: planned steps (Q_配信顧客予定, joined to their step by ステップNo) and
// sent steps (Q_配信顧客履歴, joined by ステップID), each with the customer of the
// data set ("%num%", see withStore) and the scenario.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

#include "core/shellkt/StoreTables.h"

namespace stpsql {

inline QString stepSelect(const QString& q, const QString& join, const QString& custEq) {
    return QStringLiteral(
               "SELECT %1.顧客リストID,%1.顧客番号,%1.シナリオID,%1.開始日時,%1.分割番号,%1.顧客配信フラグ,%1.顧客削除フラグ,"
               "%1.リストID,%1.シリアルNo,%1.ステップNo,%1.送信日時,%1.送信済フラグ,顧客マスタ%num%.氏名,顧客マスタ%num%.顧客コード,"
               "Q_シナリオステップ.シナリオ名,Q_シナリオステップ.ステップ名,Q_シナリオステップ.ステップID,"
               "Q_シナリオステップ.シナリオ配信フラグ,Q_シナリオステップ.シナリオ削除フラグ FROM (%1 INNER JOIN 顧客マスタ%num% ON "
               "%1.顧客番号")
               .replace(QStringLiteral("%1"), q) +
           custEq +
           QStringLiteral("顧客マスタ%num%.顧客番号) INNER JOIN Q_シナリオステップ ON (%1.%2=Q_シナリオステップ.%2) AND "
                          "(%1.シナリオID=Q_シナリオステップ.シナリオID)")
               .replace(QStringLiteral("%1"), q)
               .replace(QStringLiteral("%2"), join);
}
// P: the planned steps; H: the sent steps.
inline QString plannedSelect() {
    return stepSelect(QStringLiteral("Q_配信顧客予定"), QStringLiteral("ステップNo"), QStringLiteral("="));
}
inline QString sentSelect() {
    return stepSelect(QStringLiteral("Q_配信顧客履歴"), QStringLiteral("ステップID"), QStringLiteral(" = "));
}
// Planned steps of deliveries not excluded, of scenarios and steps not deleted.
inline QString plannedFilter() {
    return QStringLiteral(" WHERE Q_配信顧客予定.顧客削除フラグ=False"
                          " AND Q_シナリオステップ.シナリオ削除フラグ=False AND Q_シナリオステップ.ステップ削除フラグ = False");
}
inline QString dayStart(const QDateTime& d) { return d.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 00:00:00"); }
inline QString dayEnd(const QDateTime& d) { return d.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 23:59:59"); }

inline QString stepListQuery(std::int32_t custListId) {
    const QString id = QString::number(custListId);
    return plannedSelect() + plannedFilter() + QStringLiteral(" AND Q_配信顧客予定.顧客リストID=") + id +
           QStringLiteral(" ORDER BY 送信日時 UNION ") + sentSelect() + QStringLiteral(" WHERE Q_配信顧客履歴.顧客リストID=") +
           id + QStringLiteral(" ORDER BY 送信日時");
}

inline QString todayListQuery(const QDate& day) {
    const QDateTime d(day, QTime(0, 0));
    return plannedSelect() + plannedFilter() + QStringLiteral(" AND Q_配信顧客予定.送信日時>=#") + dayStart(d) +
           QStringLiteral("# AND Q_配信顧客予定.送信日時<=#") + dayEnd(d) + QStringLiteral("# UNION ") + sentSelect() +
           QStringLiteral(" WHERE Q_配信顧客履歴.送信日時>=#") + dayStart(d) +
           QStringLiteral("# AND Q_配信顧客履歴.送信日時<=#") + dayEnd(d) + u'#';
}

inline QString infoQuery(std::int32_t custListId, std::int32_t serialNo) {
    const QString id = QString::number(custListId);
    QString sql = plannedSelect() + plannedFilter() + QStringLiteral(" AND Q_配信顧客予定.顧客リストID=") + id;
    if (serialNo >= 1)
        sql += QStringLiteral(" AND Q_配信顧客予定.シリアルNo=") + QString::number(serialNo);
    sql += QStringLiteral(" UNION ") + sentSelect() + QStringLiteral(" WHERE Q_配信顧客履歴.顧客リストID=") + id;
    if (serialNo >= 1)
        sql += QStringLiteral(" AND Q_配信顧客履歴.シリアルNo=") + QString::number(serialNo);
    return sql;
}

// The rows a state change moves: planned rows up to the end of the day (mark sent) or
// history rows from its start (mark unsent) of a delivery not excluded.
inline QString deliveryChangeQuery(std::int32_t custListId, bool sent, const QDateTime& when) {
    const QString id = QString::number(custListId);
    if (!sent)
        return plannedSelect() + plannedFilter() + QStringLiteral(" AND Q_配信顧客予定.顧客リストID=") + id +
               QStringLiteral(" AND Q_配信顧客予定.送信日時<=#") + dayEnd(when) + u'#';
    return sentSelect() +
           QStringLiteral(" WHERE Q_配信顧客履歴.顧客削除フラグ=False"
                          " AND Q_シナリオステップ.シナリオ削除フラグ=False AND Q_シナリオステップ.ステップ削除フラグ = False"
                          " AND Q_配信顧客履歴.顧客リストID=") +
           id + QStringLiteral(" AND Q_配信顧客履歴.送信日時>=#") + dayStart(when) + u'#';
}

// "%num%" replaced by the selected data set's number text (empty for the base set).
inline QString withStore(QString sql) { return sql.replace(QStringLiteral("%num%"), StoreTables::SelectNumber()); }

} // namespace stpsql
