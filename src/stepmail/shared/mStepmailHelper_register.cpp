// Registrations, planned sends, the schedule memo note and removals.
#include "stepmail/shared/mStepmailHelper.h"

#include <QRegularExpression>

#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "stepmail/shared/mStepmailHelper_private.h"

namespace mStepmailHelper {

using detail::passOn;

namespace {

// Midnight of the current day, so the registration and update stamps written below carry no time
// of day.
QDateTime today() { return QDateTime(Clock::today(), QTime(0, 0)); }

QDateTime dayOf(const QDateTime& dt) { return QDateTime(dt.date(), QTime(0, 0)); }

// Runs f; a lock error of the database (3050 on a blocked read, 3218 on a blocked
// write) is logged under the procedure's name and gives lockResult, any other error
// is handed on.
template <class F>
bool lockTolerant(const char* procedure, bool lockResult, F&& f) {
    try {
        return f();
    } catch (const AppError& e) {
        // The line is logged before the number is examined, so a tolerated lock error leaves its
        // trace too. An error from deeper procedures wrapped in passOn has already been logged
        // there, so one failure can give several WARN lines, one per level.
        Logger().WarnOut(QString::fromUtf8(procedure), e.number(), e.description(), e.source());
        if (e.number() == ldb::dberr::LockFailed || e.number() == ldb::dberr::Locked)
            return lockResult;
        throw;
    }
}

// Runs the removal of the selection in one transaction.
bool deleteSelection(ldb::Database& db, const QString& sql, const QVariantList& params) {
    // The ids are collected and the recordset closed before the transaction starts, because
    // DeleteCustomer changes the table they are read from. Leaving without commit() undoes the
    // removals made so far.
    QList<Registration> selection;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    for (; !rs.eof(); rs.moveNext())
        selection.append({std::int32_t(rs[u"顧客リストID"].toLong()), std::int32_t(rs[u"シナリオID"].toLong())});
    rs.close();
    ldb::Transaction tx(db);
    if (!DeleteCustomer(db, selection))
        return false;
    tx.commit();
    return true;
}

} // namespace

QDateTime ZeroDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

std::int32_t StoreNumber() { return StoreTables::SelectNumber().toInt(); }

QDateTime GetStepSendDate(const QDateTime& base, std::int16_t interval, std::int16_t unit, std::int16_t hour) {
    static const char16_t* const kUnits[] = {u"d", u"ww", u"m", u"yyyy"};
    // The check also keeps unit inside kUnits, which it indexes.
    if (unit < 0 || unit > 3)
        throw VbError(5, VbError::describe(5), QStringLiteral("GetStepSendDate"));
    // The time of base is dropped before the interval is added, so hours do not pile up from step
    // to step. Base 2024/01/31 09:00 with 1 month and hour 10 gives 2024/02/29 00:00, then 10:00.
    // Another month from there gives 2024/03/29, as the original month-end day is not remembered.
    const QDateTime day = VbDate::DateAdd(QStringView(kUnits[unit]), interval, dayOf(base));
    return VbDate::DateAdd(u"h", hour, day);
}

bool SaveRuleStepmailRequest(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo, std::int32_t scheduleNo,
                             const QDateTime& baseDate) {
    // Each scenario is saved in a transaction of its own, so when a lock error ends the loop the
    // scenarios registered before it stay registered. True means the loop reached its end, even if
    // no scenario was linked or all were blocked.
    return lockTolerant("SaveRuleStepmailRequest", false, [&] {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT ルールシナリオ.ルールNo, ルールシナリオ.開始時期, シナリオマスタ.* "
                           "FROM ルールシナリオ INNER JOIN シナリオマスタ ON ルールシナリオ.シナリオID=シナリオマスタ.シナリオID "
                           "WHERE ルールシナリオ.ルールNo=? AND シナリオマスタ.削除フラグ=False AND シナリオマスタ.分割番号=?"),
            ldb::RecordsetKind::Snapshot, 0, {ruleNo, StoreNumber()});
        for (; !rs.eof(); rs.moveNext()) {
            RuleRegistration r;
            r.ruleNo = ruleNo;
            r.custNo = custNo;
            r.scheduleNo = scheduleNo;
            r.scenarioId = std::int32_t(rs[u"シナリオID"].toLong());
            // This 配信フラグ comes from シナリオマスタ and is a yes/no value; the field of the same name in
            // 配信顧客リスト is a number, where 2 means finished.
            r.scenarioRunning = rs[u"配信フラグ"].toBool();
            r.scenarioName = rs[u"シナリオ名"].text();
            r.startTiming = std::int32_t(rs[u"開始時期"].toLong());
            r.baseDate = baseDate;
            // True from this check means "blocked", hence the negation.
            if (!CanSaveRuleStepmailData(db, custNo, r.scenarioId, rs[u"重複登録"].toBool()))
                SaveRuleStepmailData(db, r);
        }
        rs.close();
        return true;
    });
}

bool CanSaveRuleStepmailData(ldb::Database& db, std::int32_t custNo, std::int32_t scenarioId, bool duplicate) {
    return lockTolerant("CanSaveRuleStepmailData", false, [&] {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト WHERE 削除フラグ=False AND 分割番号=? "
                           "AND シナリオID=? AND 顧客番号=?"),
            ldb::RecordsetKind::Snapshot, 0, {StoreNumber(), scenarioId, custNo});
        // Several undeleted registrations exist after a finished one was followed by a
        // new one: the customer is registered again only when every one has finished.
        bool any = false, unfinished = false;
        for (; !rs.eof(); rs.moveNext()) {
            any = true;
            unfinished |= rs[u"配信フラグ"].toLong() != 2;
        }
        rs.close();
        if (!any)
            return false;
        // Flags 2 and 1 block even if duplicates are allowed, because one registration is
        // unfinished. Flags 2 and 2 block only when duplicates are not allowed.
        return unfinished || !duplicate;
    });
}

bool SaveRuleStepmailData(ldb::Database& db, const RuleRegistration& r) {
    return passOn("SaveRuleStepmailData", [&] {
        // The registration row, its planned sends and the memo note share this transaction; an
        // exception from any of them skips commit() and none is kept.
        ldb::Transaction tx(db);
        if (!SaveCustomer(db, r))
            return false;
        tx.commit();
        return true;
    });
}

bool SaveCustomer(ldb::Database& db, const RuleRegistration& r) {
    return passOn("SaveCustomer", [&] {
        // start and startValue part ways on purpose: while the scenario is not running the row
        // gets a Null start, and start keeps the zero date, which tells SaveSchedule to store Null
        // send times and skips the memo note.
        QDateTime start = ZeroDate();
        QVariant startValue;  // Null while the scenario is not running
        if (r.scenarioRunning) {
            // Any 開始時期 other than 0 ignores the schedule entry's date and starts today.
            start = r.startTiming != 0 ? today() : dayOf(r.baseDate);
            startValue = start;
        }
        ldb::Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
        rs.addNew();
        // The key is taken while the new record is current, between addNew() and update(); the
        // planned sends are linked to the registration through it.
        const std::int32_t customerListId = std::int32_t(rs[u"顧客リストID"].toLong());
        rs[u"顧客番号"] = r.custNo;
        rs[u"シナリオID"] = r.scenarioId;
        rs[u"登録日時"] = today();
        rs[u"開始日時"] = startValue;
        rs[u"登録フラグ"] = 1;
        rs[u"ルールNo"] = r.ruleNo;
        rs[u"配信フラグ"] = 1;
        rs[u"削除フラグ"] = false;
        rs[u"メモ"] = QStringLiteral("");
        rs[u"分割番号"] = StoreNumber();
        rs[u"更新日時"] = today();
        rs[u"更新者"] = WindowsUserName();
        rs.update();
        rs.close();

        std::int32_t lastStepNo = 0;
        QDateTime firstSend = ZeroDate(), lastSend = ZeroDate();
        SaveSchedule(db, r.scenarioId, customerListId, start, lastStepNo, firstSend, lastSend);
        // The same comparison as valid in SaveSchedule, so a registration whose sends have Null
        // times leaves the customer's memo alone.
        if (start > ZeroDate())
            UpdateCustScheduleMemo(db, r.ruleNo, r.custNo, r.scheduleNo, r.scenarioName, lastStepNo, firstSend,
                                   lastSend);
        return true;
    });
}

bool SaveSchedule(ldb::Database& db, std::int32_t scenarioId, std::int32_t customerListId, const QDateTime& startDate,
                  std::int32_t& lastStepNo, QDateTime& firstSend, QDateTime& lastSend) {
    return passOn("SaveSchedule", [&] {
        // Without a valid start the rows are still written, with Null times, and the out values
        // are left untouched. The send times are computed all the same, so a step with an unknown
        // unit raises error 5 in this case too.
        const bool valid = startDate > ZeroDate();
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT ステップNo, 間隔, 間隔単位, 配信時間 FROM ステップマスタ "
                           "WHERE シナリオID=? AND 削除フラグ=False ORDER BY ステップNo"),
            ldb::RecordsetKind::Snapshot, 0, {scenarioId});
        const QString insert = QStringLiteral(
            "INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,分割番号,更新日時,更新者) "
            "VALUES (?,?,?,?,False,?,?,?)");
        // Read once before the loop, so all rows of one registration carry the same store, stamp
        // and user.
        const QVariant store = StoreNumber(), stamp = today(), user = WindowsUserName();
        QDateTime base = startDate;
        // serial counts the rows written, while ステップNo may have gaps where steps were deleted:
        // steps 1, 3 and 4 get serials 1, 2 and 3.
        std::int32_t serial = 1;
        for (; !rs.eof(); rs.moveNext(), ++serial) {
            const std::int32_t stepNo = std::int32_t(rs[u"ステップNo"].toLong());
            const QDateTime send = GetStepSendDate(base, std::int16_t(rs[u"間隔"].toLong()),
                                                   std::int16_t(rs[u"間隔単位"].toLong()),
                                                   std::int16_t(rs[u"配信時間"].toLong()));
            db.execute(insert, {customerListId, serial, stepNo, valid ? QVariant(send) : QVariant(), store, stamp, user});
            if (valid) {
                if (serial == 1)
                    firstSend = send;
                lastSend = send;
                lastStepNo = stepNo;
            }
            // Each interval counts from the previous send, not from the start. From 2024/04/01,
            // steps of 0 days at 10, 1 week at 9 and 1 month at 9 give 04/01 10:00, 04/08 09:00
            // and 05/08 09:00.
            base = send;
        }
        rs.close();
        return true;
    });
}

QString ScheduleMemoNote(const QString& scenarioName, std::int32_t sendCount, const QDateTime& firstSend,
                         const QDateTime& lastSend) {
    const QString day = QStringLiteral("yyyy/MM/dd");
    // NotedMemo finds an earlier note by the wording up to 配信を開始, so the two texts must change
    // together; otherwise old notes are no longer replaced but a second one is appended.
    return QStringLiteral("ステップメール「") + scenarioName + QStringLiteral("」の配信を開始") + QStringLiteral("（計 ")
           + QString::number(sendCount) + QStringLiteral("回 ") + firstSend.toString(day) + QStringLiteral("～")
           + lastSend.toString(day) + QStringLiteral("）");
}

QString NotedMemo(const QString& memo, const QString& scenarioName, const QString& note) {
    const QString crlf = QStringLiteral("\r\n");
    const QString trimmed = VbString::Trim(memo);
    if (trimmed.isEmpty())
        return note + crlf;
    // The earlier note of the scenario is the rest of its line from the literal prefix
    // on; it is replaced where it stands, so the line breaks around it stay as they were.
    const QRegularExpression earlier(
        QRegularExpression::escape(QStringLiteral("ステップメール「") + scenarioName + QStringLiteral("」の配信を開始"))
            + QStringLiteral("[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = earlier.match(trimmed);
    // Replacing by position inserts the note as it is, so a backslash in the scenario name is not
    // taken for a group reference. Only the first match is replaced.
    if (m.hasMatch())
        return QString(trimmed).replace(m.capturedStart(), m.capturedLength(), note);
    return trimmed + crlf + note + crlf;
}

bool UpdateCustScheduleMemo(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo, std::int32_t scheduleNo,
                            const QString& scenarioName, std::int32_t sendCount, const QDateTime& firstSend,
                            const QDateTime& lastSend) {
    return passOn("UpdateCustScheduleMemo", [&] {
        // A table name cannot be passed as a parameter, so it is bracketed and joined into the
        // SQL; the values all go in as parameters.
        const QString table = ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("スケジュールマスタ")));
        QString sql = QStringLiteral("SELECT スケジュールNo, メモ FROM ") + table
                      + QStringLiteral(" WHERE ルールNo=? AND 顧客番号=?");
        QVariantList params{ruleNo, custNo};
        if (scheduleNo >= 1) {
            sql += QStringLiteral(" AND スケジュールNo=?");
            params << scheduleNo;
        } else {
            // With the highest number first, the first record read below is the latest entry.
            sql += QStringLiteral(" ORDER BY スケジュールNo DESC");
        }
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        // A rule without a schedule entry for the customer has no memo to note, which counts as
        // success so that the registration is still committed.
        if (rs.eof()) {
            rs.close();
            return true;
        }
        const qint64 entry = rs[u"スケジュールNo"].toLong();
        const QString memo = rs[u"メモ"].text();
        rs.close();
        const QString note = ScheduleMemoNote(scenarioName, sendCount, firstSend, lastSend);
        // The entry number comes from the row just read, so the update hits that entry even when
        // the caller gave no scheduleNo.
        db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET メモ=? WHERE 顧客番号=? AND スケジュールNo=?"),
                   {NotedMemo(memo, scenarioName, note), custNo, entry});
        return true;
    });
}

bool DeleteRuleStepmailData(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo) {
    return passOn("DeleteRuleStepmailData", [&] {
        QString sql = QStringLiteral("SELECT 顧客リストID, シナリオID FROM 配信顧客リスト WHERE ルールNo=? AND 分割番号=?");
        QVariantList params{ruleNo, StoreNumber()};
        // A custNo of 0 or less leaves the customer condition out and selects the rule's
        // registrations of all customers in the store. Those already marked with 削除フラグ are
        // selected as well, and DeleteCustomer decides about them again.
        if (custNo > 0) {
            sql += QStringLiteral(" AND 顧客番号=?");
            params << custNo;
        }
        return deleteSelection(db, sql, params);
    });
}

bool DeleteRuleStepmailDataForSceanrio(ldb::Database& db, std::int32_t ruleNo, std::int32_t scenarioId) {
    return passOn("DeleteRuleStepmailDataForSceanrio", [&] {
        // No customer condition here: unlinking a scenario from a rule concerns each customer the
        // rule registered to it.
        return deleteSelection(
            db,
            QStringLiteral("SELECT 顧客リストID, シナリオID FROM 配信顧客リスト WHERE ルールNo=? AND シナリオID=? AND 分割番号=?"),
            {ruleNo, scenarioId, StoreNumber()});
    });
}

bool DeleteCustomer(ldb::Database& db, const QList<Registration>& selection) {
    return passOn("DeleteCustomer", [&] {
        // Planned sends go first, for the whole selection, so none is left pointing to a
        // registration that the second loop deletes. No transaction is opened here; a caller that
        // wants all or nothing must hold one, as deleteSelection does.
        for (const Registration& r : selection)
            db.execute(QStringLiteral("DELETE FROM 配信予定リスト WHERE 顧客リストID=?"), {r.customerListId});
        for (const Registration& r : selection) {
            // One record is enough to show that something was sent, hence TOP 1.
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT TOP 1 リストID FROM Q_配信顧客履歴 WHERE シナリオID=? AND 顧客リストID=?"),
                ldb::RecordsetKind::Snapshot, 0, {r.scenarioId, r.customerListId});
            const bool sent = !rs.eof();
            rs.close();
            // A registration with history is only marked, so its recorded sends still have the row
            // they refer to; CanSaveRuleStepmailData skips marked rows, so the customer can be
            // registered to the scenario again.
            if (sent)
                db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 削除フラグ=True, 更新日時=?, 更新者=? "
                                          "WHERE シナリオID=? AND 顧客リストID=?"),
                           {today(), WindowsUserName(), r.scenarioId, r.customerListId});
            else
                db.execute(QStringLiteral("DELETE FROM 配信顧客リスト WHERE シナリオID=? AND 顧客リストID=?"),
                           {r.scenarioId, r.customerListId});
        }
        return true;
    });
}

} // namespace mStepmailHelper
