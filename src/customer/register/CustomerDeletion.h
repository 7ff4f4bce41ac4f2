#pragma once
// The deletion of one customer of the selected data set (StoreTables), shared by the
// customer register and the maintenance window's bulk delete. It runs inside the
// caller's transaction.

#include <QtGlobal>

namespace ldb {
class Database;
}

namespace CustomerDeletion {

// Of the selected data set n: the customer's rows in 顧客希望管理<n>, スケジュールマスタ<n>,
// 送信済みリスト<n>, its step-mail registrations (配信顧客リスト of its number, whatever
// their 分割番号: numbers are unique over the sets) with their planned and sent steps,
// and last its 顧客マスタ<n> row. False
// (nothing changed) when the customer has no row. Errors reach the caller.
bool DeleteRecord(ldb::Database& db, qint32 custNo);

// The parts of DeleteRecord, in its order.
void DeleteCustHope(ldb::Database& db, qint32 custNo);
void DeleteCustSchedul(ldb::Database& db, qint32 custNo);
void DeleteCustSentList(ldb::Database& db, qint32 custNo);
void DeleteCustStepMail(ldb::Database& db, qint32 custNo);

} // namespace CustomerDeletion
