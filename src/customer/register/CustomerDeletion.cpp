// The customer cascade of a delete; see CustomerDeletion.h. Numbers reach SQL only bound;
// table names come from the data-set number, never from input.

#include "customer/register/CustomerDeletion.h"

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace CustomerDeletion {

namespace {

void deleteOf(ldb::Database& db, const QString& base, qint32 custNo) {
    db.execute(QStringLiteral("DELETE FROM ") + StoreTables::name(base) + QStringLiteral(" WHERE 顧客番号=?"), {custNo});
}

} // namespace

void DeleteCustHope(ldb::Database& db, qint32 custNo) {
    deleteOf(db, QStringLiteral("顧客希望管理"), custNo);
}

void DeleteCustSchedul(ldb::Database& db, qint32 custNo) {
    deleteOf(db, QStringLiteral("スケジュールマスタ"), custNo);
}

void DeleteCustSentList(ldb::Database& db, qint32 custNo) {
    deleteOf(db, QStringLiteral("送信済みリスト"), custNo);
}

// The step-mail tables hold every data set's registrations. Customer numbers come from
// one counter for all sets, so a customer's rows are found by its number alone: a
// customer moved in from another set keeps rows under that set's 分割番号.
void DeleteCustStepMail(ldb::Database& db, qint32 custNo) {
    const QString registrations =
        QStringLiteral(" WHERE 顧客リストID IN (SELECT 顧客リストID FROM 配信顧客リスト WHERE 顧客番号=?)");
    db.execute(QStringLiteral("DELETE FROM 配信予定リスト") + registrations, {custNo});
    db.execute(QStringLiteral("DELETE FROM 配信履歴リスト") + registrations, {custNo});
    db.execute(QStringLiteral("DELETE FROM 配信顧客リスト WHERE 顧客番号=?"), {custNo});
}

bool DeleteRecord(ldb::Database& db, qint32 custNo) {
    const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ") + table + QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {custNo});
        RecordsetCloser close(rs);
        if (rs.eof())
            return false;
    }
    DeleteCustHope(db, custNo);
    DeleteCustSchedul(db, custNo);
    DeleteCustSentList(db, custNo);
    DeleteCustStepMail(db, custNo);
    db.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE 顧客番号=?"), {custNo});
    return true;
}

} // namespace CustomerDeletion
