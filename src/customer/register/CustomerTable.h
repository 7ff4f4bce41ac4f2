#pragma once
// Value forms of the customer table 顧客マスタ<N> (one row per customer of a data
// set, keyed by 顧客番号): the wanted move-in period 入居年月 and the contact
// statuses 接客状況コード / 接客状況.

#include <QList>
#include <QString>

#include "platform/db/Database.h"

namespace CustomerTable {

// The move-in period as the register enters it: a four-digit year, a two-digit
// month and the third of the month ("上旬", "中旬", "下旬"). All empty: none.
struct MoveInPeriod {
    QString year, month, third;
    bool operator==(const MoveInPeriod&) const = default;
};

// 入居年月 of a period, "yyyy/mm/dd": the 10th for 上旬, the 20th for 中旬, otherwise
// the last day of the month (9999/12 gives 9999/12/31). The empty text unless all
// three parts are given. A year or month that is no number throws VbError 13.
QString MoveInDate(const MoveInPeriod& period);

// The period of a stored 入居年月: a text of at least 10 characters gives its first
// four characters, characters 6 and 7, and the third of its last two read as a day;
// a shorter text gives no period. A day that is no number throws VbError 13.
MoveInPeriod ReadMoveIn(const QString& stored);

// 接客状況コード of a set of statuses: 200 characters, character i (from 1) "1" when
// the status with 状況No i - 1 is set; numbers outside 0 to 199 are ignored.
QString StatusCode(const QList<int>& statusNumbers);

// 接客状況: the 状況名称 of each status set in the code (positions 1 to 255), in code
// order, joined by "、"; a position without a row of 接客状況マスタ adds nothing.
// An unset database is opened for the call.
QString GetJokyoNames(ldb::Database& db, const QString& code);

} // namespace CustomerTable
