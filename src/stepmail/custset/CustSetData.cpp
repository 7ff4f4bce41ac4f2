// CustSetData: reading, testing and saving the delivery list of one scenario.
#include "stepmail/custset/CustSetData.h"

#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/SqlText.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "stepmail/shared/mStepmailHelper.h"

namespace {

// Loads one scenario's delivery list into in-memory grids, tests it for edits and writes the
// edited rows back. ReadStepmailData fills the grids; AppendCustomerRow and other edits mark rows
// in their Action column, and a save then runs PrepareSaveData before WriteStepmailData.
// WriteStepmailData puts the scenario, the optional relate step and the customers into one
// transaction, and WriteCustomer calls UpdateSchedule to plan the sends of each row that is not
// removed. Grid rows count from 1, and the same grids serve as source and result of a save, so a
// failed save has to put them back.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

// The Action cell is a set of HiddenGrid bits (New, Changed, Deleted) that can be combined. Zero
// means the row is untouched, and the save skips it.
const QString kAction = QStringLiteral("Action");

// Midnight of the current day. Registration, start and update dates are stored as dates with a
// zero time.
QDateTime today() { return QDateTime(Clock::today(), QTime(0, 0)); }

bool isDate(const QVariant& v) { return !v.isNull() && v.toDateTime().isValid(); }

// The caller's write transaction rolls back first: the box follows its rollback, so no
// other computer waits on the write lock while it is open.
void notFound(const ldb::Database& db, const QString& text) {
    DeferredMessage::show(DeferredMessage::workspaceOf(db), text, MsgBox::vbExclamation | MsgBox::vbOKOnly,
                          QStringLiteral("保存失敗"));
}

// The PC (mobile) address pairs of a customer row: send flag and address.
const char16_t* const kPcPairs[3][2] = {{u"Email送信", u"Email"}, {u"Email送信2", u"Email2"}, {u"Email送信3", u"Email3"}};
const char16_t* const kMobilePairs[3][2] = {
    {u"携帯送信", u"携帯Email"}, {u"携帯送信2", u"携帯Email2"}, {u"携帯送信3", u"携帯Email3"}};

} // namespace

// ---- reading

bool CustSetData::ReadStepmailData(std::int32_t id) {
    // The id is set before the database is opened, so it names the requested scenario even when
    // the read fails.
    scenarioId = id;
    const std::int32_t store = mStepmailHelper::StoreNumber();
    const QString customers = StoreTables::name(QStringLiteral("顧客マスタ"));
    const QString rules = StoreTables::name(QStringLiteral("ルールマスタ"));
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(
            QStringLiteral("SELECT Q_シナリオ.*,Q_配信ステップ数.カウント FROM Q_シナリオ INNER JOIN Q_配信ステップ数 "
                           "ON Q_シナリオ.シナリオID=Q_配信ステップ数.シナリオID WHERE Q_シナリオ.シナリオ削除フラグ = False "
                           "AND Q_シナリオ.分割番号=? AND Q_シナリオ.シナリオID=?"),
            ldb::RecordsetKind::Snapshot, 0, {store, id});
        // The grid stays empty when the scenario is flagged deleted or belongs to another store.
        // Code that reads row 1 therefore asks hasScenario first.
        fgScenarioTbl.fill(rs, true);
        rs.close();
        rs = db.openRecordset(QStringLiteral("SELECT Q_ステップ.* FROM Q_ステップ WHERE ステップ削除フラグ = False "
                                             "AND シナリオID=? ORDER BY ステップNo"),
                              ldb::RecordsetKind::Snapshot, 0, {id});
        fgStepTbl.fill(rs, true);
        rs.close();
        // The inner joins drop a list entry that has no customer row or no period row, while the
        // two counts come from left joins and may be null. The flags of the list table get 顧客 in
        // front of their names here, and WriteCustomer maps them back to 配信フラグ and 削除フラグ. The two
        // constant zero columns only reserve cells for the loop below.
        rs = db.openRecordset(
            QStringLiteral("SELECT c.顧客リストID AS 顧客リストID, c.シナリオID AS シナリオID, c.登録日時 AS 登録日時, "
                           "c.開始日時 AS 開始日時, c.登録フラグ AS 登録フラグ, c.ルールNo AS ルールNo, c.分割番号 AS 分割番号, "
                           "c.配信フラグ AS 顧客配信フラグ, c.削除フラグ AS 顧客削除フラグ, p.配信開始日時 AS 配信開始日時, "
                           "p.配信終了日時 AS 配信終了日時, y.カウント AS 未配信数, h.カウント AS 配信済数, m.*, "
                           "0 AS PCメール送信可, 0 AS 携帯メール送信可 "
                           "FROM (((配信顧客リスト c INNER JOIN %1 m ON m.顧客番号=c.顧客番号) "
                           "INNER JOIN Q_配信期間 p ON p.顧客リストID=c.顧客リストID) "
                           "LEFT JOIN Q_配信予定数 y ON y.顧客リストID=c.顧客リストID) "
                           "LEFT JOIN Q_配信履歴数 h ON h.顧客リストID=c.顧客リストID "
                           "WHERE c.削除フラグ=False AND c.シナリオID=? ORDER BY c.顧客リストID")
                .arg(customers),
            ldb::RecordsetKind::Snapshot, 0, {id});
        fgCustomerTbl.fill(rs, true);
        rs.close();
        HiddenGrid& g = fgCustomerTbl;
        for (int r = 1; r <= g.rows(); ++r) {
            // A customer with no planned or no recorded sends has null from the left join; writing
            // the cell back through number() leaves a number in it.
            g.set(r, S(u"未配信数"), g.number(r, S(u"未配信数")));
            g.set(r, S(u"配信済数"), g.number(r, S(u"配信済数")));
            g.set(r, S(u"PCメール送信可"), Sendable(g, r, true) ? 1 : 0);
            g.set(r, S(u"携帯メール送信可"), Sendable(g, r, false) ? 1 : 0);
        }
        fgStepTmpl = fgStepTbl;
        rs = db.openRecordset(QStringLiteral("SELECT l.ルールシナリオID AS ルールシナリオID, l.シナリオID AS シナリオID, "
                                             "l.開始時期 AS 開始時期, r.* FROM ルールシナリオ l INNER JOIN %1 r "
                                             "ON r.ルールNo=l.ルールNo WHERE l.分割番号=? AND l.シナリオID=?")
                                  .arg(rules),
                              ldb::RecordsetKind::Snapshot, 0, {store, id});
        fgRelateTbl.fill(rs, true);
        mShellKt::CloseObjects(db, rs);
        return true;
    } catch (const AppError& e) {
        // The database is closed before the error box opens, so it is not held while the user
        // reads the message.
        mShellKt::CloseObjects(db, rs);
        Logger().WarnOut(QStringLiteral("ReadStepmailData"), e.number(), e.description(), e.source());
        // Error 3050 is logged but shows no box; every other number does both. The caller learns
        // of either from the false result.
        if (e.number() != 3050)
            showError(e, {.lineBreak = QStringLiteral("\r\n")});
        return false;
    }
}

// The running state as held in the scenario grid, which PrepareSaveData overwrites with the new
// choice. Without a scenario the answer is false.
bool CustSetData::loadedRunning() const {
    return hasScenario() && fgScenarioTbl.value(1, S(u"シナリオ配信フラグ")).toBool();
}

bool CustSetData::loadedDuplicate() const {
    return hasScenario() && fgScenarioTbl.value(1, S(u"重複登録")).toBool();
}

// True when at least one address pair has its send flag on and a non-empty address. With Email送信
// on but Email empty, and Email送信2 on with an address in Email2, the second pair makes the row
// sendable. A pair with either column missing from the grid is passed over.
bool CustSetData::Sendable(const HiddenGrid& g, int row, bool pc) {
    for (const auto& pair : pc ? kPcPairs : kMobilePairs) {
        const int flag = g.col(S(pair[0])), address = g.col(S(pair[1]));
        if (flag < 0 || address < 0)
            continue;
        if (g.value(row, S(pair[0])).toBool() && !g.value(row, S(pair[1])).toString().isEmpty())
            return true;
    }
    return false;
}

// ---- change test and preparation

bool CustSetData::IsListChanged(bool runningNow, bool duplicateNow) const {
    // A grid without an Action column counts as unedited.
    for (const HiddenGrid* g : {&fgCustomerTbl, &fgRelateTbl})
        if (g->col(kAction) >= 0)
            for (int r = 1; r <= g->rows(); ++r)
                if (g->number(r, kAction) > 0)
                    return true;
    // A confirmed running toggle or a changed duplicate box is an edit of its own.
    return hasScenario() && (runningNow != loadedRunning() || duplicateNow != loadedDuplicate());
}

// Puts the two choices into the scenario grid and completes the customer rows for the save.
// IsListChanged has to be asked beforehand: afterwards the grid already holds the new choices, and
// a toggle no longer shows as a difference.
void CustSetData::PrepareSaveData(bool runningNow, bool duplicateNow) {
    running = runningNow;
    duplicate = duplicateNow;
    if (hasScenario()) {
        fgScenarioTbl.set(1, S(u"シナリオ配信フラグ"), runningNow);
        fgScenarioTbl.set(1, S(u"重複登録"), duplicateNow);
    }
    HiddenGrid& g = fgCustomerTbl;
    for (int r = 1; r <= g.rows(); ++r) {
        // A running scenario needs a start date for each customer, so an empty one becomes today.
        // The Changed bit is added with OR, so that a New or Deleted mark survives and
        // WriteCustomer also picks up rows that were untouched until now.
        if (runningNow && !isDate(g.value(r, S(u"開始日時")))) {
            g.set(r, S(u"開始日時"), today());
            g.set(r, kAction, g.number(r, kAction) | HiddenGrid::Changed);
        }
        // Replaces the -1 that AppendCustomerRow leaves in a new row.
        if (g.number(r, kAction) & HiddenGrid::New)
            g.set(r, S(u"顧客配信フラグ"), 1);
    }
}

// ---- the save

bool CustSetData::WriteStepmailData() {
    // The save changes the grids as it goes; for instance, WriteCustomer replaces provisional list
    // ids with database keys. These copies let a failed save return to the state at entry, so that
    // no grid row keeps a key whose record was rolled back.
    const HiddenGrid savedScenario = fgScenarioTbl, savedSteps = fgStepTmpl, savedCustomers = fgCustomerTbl,
                     savedRelate = fgRelateTbl;
    const auto restore = [&] {
        fgScenarioTbl = savedScenario;
        fgStepTmpl = savedSteps;
        fgCustomerTbl = savedCustomers;
        fgRelateTbl = savedRelate;
    };
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        bool ok = false;
        {
            // The inner block ends the transaction before the database is closed. Leaving it
            // without a commit rolls back everything written so far, whether a step answered false
            // or threw.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            ok = WriteScenario(db, scenarioId);
            if (ok) {
                // UpdateSchedule plans from this copy of the steps, so it must be refreshed before
                // WriteCustomer runs.
                fgStepTmpl = fgStepTbl;
                // The optional hook runs inside the same transaction and before the customers; a
                // false answer from it cancels the whole save.
                ok = !writeRelate || writeRelate(db);
            }
            ok = ok && WriteCustomer(db);
            if (ok)
                tx.commit();
        }
        mShellKt::CloseObjects(db);
        if (!ok)
            restore();
        return ok;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        restore();
        Logger().WarnOut(QStringLiteral("WriteStepmailData"), e.number(), e.description(), e.source());
        showError(e, {.title = QStringLiteral("保存失敗"), .lineBreak = QStringLiteral("\r\n")});
        return false;
    }
}

bool CustSetData::WriteScenario(ldb::Database& db, std::int32_t id) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT シナリオID FROM シナリオマスタ WHERE シナリオID=? AND 分割番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {id, mStepmailHelper::StoreNumber()});
    // Both sides must exist: the record in the database, which another computer may have removed
    // since loading, and the row in the grid that supplies the new values.
    const bool found = !rs.eof() && hasScenario();
    rs.close();
    if (!found) {
        notFound(db, QStringLiteral("シナリオデータが見つかりません。"));
        return false;
    }
    // Besides the two flags, each save resets the automatic registration and end-condition fields
    // to zero or empty text.
    db.execute(QStringLiteral("UPDATE シナリオマスタ SET 配信フラグ=?,重複登録=?,自動登録=0,登録アクション=0,対象SQL='',"
                              "終了条件=0,終了アクション=0,移行シナリオID=0,更新日時=?,更新者=? WHERE シナリオID=? AND 分割番号=?"),
               {fgScenarioTbl.value(1, S(u"シナリオ配信フラグ")).toBool(), fgScenarioTbl.value(1, S(u"重複登録")).toBool(),
                today(), WindowsUserName(), id, mStepmailHelper::StoreNumber()});
    return true;
}

// Writes each row whose Action is not zero and then plans its sends. A false answer at any row
// ends the loop, and the caller rolls back the rows already written.
bool CustSetData::WriteCustomer(ldb::Database& db) {
    HiddenGrid& g = fgCustomerTbl;
    const std::int32_t store = mStepmailHelper::StoreNumber();
    const QString name = hasScenario() ? fgScenarioTbl.value(1, S(u"シナリオ名")).toString() : QString();
    const QDateTime zero = mStepmailHelper::ZeroDate();
    for (int r = 1; r <= g.rows(); ++r) {
        const qint64 a = g.number(r, kAction);
        if (a == 0)
            continue;
        qint64 key = g.number(r, S(u"顧客リストID"));
        ldb::Recordset rs;
        const bool added = a & HiddenGrid::New;
        if (added) {
            rs = db.openRecordset(QStringLiteral("配信顧客リスト"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
            rs.addNew();
            // The key is read from the pending new record and put in the grid in place of the
            // provisional id. UpdateSchedule needs it to link the planned sends to this entry.
            key = rs[u"顧客リストID"].toLong();
            g.set(r, S(u"顧客リストID"), key);
        } else {
            if (a & HiddenGrid::Deleted) {
                // Removal drops the entry's rows in 配信予定リスト, but the list record itself goes only
                // when no send history refers to it. A record with history stays and is updated
                // below with the grid's deletion flag.
                db.execute(QStringLiteral("DELETE FROM 配信予定リスト WHERE 顧客リストID=?"), {key});
                db.execute(QStringLiteral("DELETE FROM 配信顧客リスト WHERE 顧客リストID=? AND NOT EXISTS "
                                          "(SELECT 顧客リストID FROM 配信履歴リスト WHERE 顧客リストID=?)"),
                           {key, key});
            }
            rs = db.openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト WHERE 顧客リストID=?"),
                                  ldb::RecordsetKind::Dynaset, 0, {key});
            // For a removed row, no record means the delete above was complete, or it was already
            // gone. For an edited row it means the data vanished since loading, and the save is
            // cancelled.
            if (rs.eof()) {
                rs.close();
                if (a & HiddenGrid::Deleted)
                    continue;
                notFound(db, QStringLiteral("配信データが見つかりません。"));
                return false;
            }
            rs.edit();
        }
        rs[u"顧客番号"] = g.number(r, S(u"顧客番号"));
        rs[u"シナリオID"] = g.number(r, S(u"シナリオID"));
        rs[u"登録フラグ"] = g.number(r, S(u"登録フラグ"));
        rs[u"ルールNo"] = g.number(r, S(u"ルールNo"));
        // An empty or invalid date cell is skipped, so an existing record keeps the date it had.
        for (const char16_t* date : {u"登録日時", u"開始日時"})
            if (const QVariant v = g.value(r, S(date)); isDate(v))
                rs[date] = QDateTime(v.toDateTime().date(), QTime(0, 0));
        rs[u"配信フラグ"] = g.number(r, S(u"顧客配信フラグ"));
        rs[u"削除フラグ"] = g.value(r, S(u"顧客削除フラグ")).toBool();
        if (added)
            rs[u"メモ"] = QString();
        rs[u"分割番号"] = store;
        rs[u"更新日時"] = today();
        rs[u"更新者"] = WindowsUserName();
        rs.update();
        rs.close();
        if (a & HiddenGrid::Deleted)
            continue;  // removed rows get no planned sends
        const QVariant startCell = g.value(r, S(u"開始日時"));
        // The time part is cut off so that planning starts from midnight; an empty cell gives an
        // invalid date, which UpdateSchedule accepts.
        const QDateTime start = isDate(startCell) ? QDateTime(startCell.toDateTime().date(), QTime(0, 0)) : QDateTime();
        qint64 lastStep = 0;
        QDateTime first, last;
        if (!UpdateSchedule(db, key, start, lastStep, first, last))
            return false;
        // The schedule memo is written only for rows with a real start date and 登録フラグ 1. Rows from
        // AppendCustomerRow start with 0 and get none unless the flag is set later.
        if (start.isValid() && start > zero && g.number(r, S(u"登録フラグ")) == 1 &&
            !mStepmailHelper::UpdateCustScheduleMemo(db, std::int32_t(g.number(r, S(u"ルールNo"))),
                                                     std::int32_t(g.number(r, S(u"顧客番号"))), 0, name,
                                                     std::int32_t(lastStep), first, last))
            return false;
    }
    return true;
}

// Creates or updates one planned send per step, chaining the dates: each step counts from the date
// of the step before it, the first from start. Without a usable start date, missing rows are
// inserted with a null send date and existing rows stay as they are. lastStep and lastSend advance
// only at steps not yet sent, while firstSend comes from serial 1, sent or planned.
bool CustSetData::UpdateSchedule(ldb::Database& db, qint64 listId, const QDateTime& start, qint64& lastStep,
                                 QDateTime& firstSend, QDateTime& lastSend) {
    const bool valid = start.isValid() && start > mStepmailHelper::ZeroDate();
    const std::int32_t store = mStepmailHelper::StoreNumber();
    QDateTime base = start;
    for (int i = 1; i <= fgStepTmpl.rows(); ++i) {
        // The serial i is the position in the step grid and identifies the planned row; stepNo is
        // only stored beside it and may differ from i.
        const qint64 stepNo = fgStepTmpl.number(i, S(u"ステップNo"));
        QDateTime t;
        if (valid)
            t = mStepmailHelper::GetStepSendDate(base, std::int16_t(fgStepTmpl.number(i, S(u"間隔"))),
                                                 std::int16_t(fgStepTmpl.number(i, S(u"間隔単位"))),
                                                 std::int16_t(fgStepTmpl.number(i, S(u"配信時間"))));
        // Serial i: a send recorded in either table decides over a planned one.
        bool exists = false, sent = false;
        QDateTime sentAt;
        {
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT 送信日時, 送信済フラグ, 0 AS 履歴 FROM 配信予定リスト WHERE 顧客リストID=? AND シリアルNo=? "
                               "UNION ALL SELECT 送信日時, True AS 送信済フラグ, 1 AS 履歴 FROM 配信履歴リスト "
                               "WHERE 顧客リストID=? AND シリアルNo=?"),
                ldb::RecordsetKind::Snapshot, 0, {listId, i, listId, i});
            // Both tables can hold the same serial. Any row proves that the step exists, and the
            // first one marked as sent supplies the actual time.
            for (; !rs.eof(); rs.moveNext()) {
                exists = true;
                if (!sent && rs[u"送信済フラグ"].toBool()) {
                    sent = true;
                    sentAt = rs[u"送信日時"].value().toDateTime();
                }
            }
            rs.close();
        }
        if (!exists) {
            db.execute(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,分割番号,"
                                      "更新日時,更新者) VALUES (?,?,?,?,False,?,?,?)"),
                       {listId, i, stepNo, valid ? QVariant(t) : QVariant(), store, today(), WindowsUserName()});
        } else if (!valid) {
            continue;
        } else if (sent) {
            // Later steps count from the actual send; a sent first step is the first date.
            t = sentAt;
            if (i == 1)
                firstSend = t;
            // If serial 1 was planned for 10 June but went out on 12 June, step 2 is computed from
            // 12 June. The sent row itself is not rewritten.
            base = t;
            continue;
        } else {
            db.execute(QStringLiteral("UPDATE 配信予定リスト SET 送信日時=?,更新日時=?,更新者=? WHERE 顧客リストID=? AND シリアルNo=?"),
                       {t, today(), WindowsUserName(), listId, i});
        }
        if (valid) {
            if (i == 1)
                firstSend = t;
            lastSend = t;
            lastStep = stepNo;
        }
        base = t;
    }
    return true;
}

// ---- adding customers

bool CustSetData::IsDuplicateCustomer(qint32 custNo, bool box) const {
    const HiddenGrid& g = fgCustomerTbl;
    for (int r = 1; r <= g.rows(); ++r) {
        if (g.number(r, kAction) >= HiddenGrid::Deleted || g.number(r, S(u"顧客番号")) != custNo)
            continue;
        if (!box || g.number(r, S(u"顧客配信フラグ")) != 2)
            return true;
    }
    return false;
}

// A provisional id for a row not yet saved: one above the highest in the grid, removed rows
// included. Ids 3 and 8 give 9, and an empty grid gives 1. WriteCustomer replaces it with the
// database key.
qint64 CustSetData::NextListId() const {
    qint64 best = 0;
    for (int r = 1; r <= fgCustomerTbl.rows(); ++r)
        best = qMax(best, fgCustomerTbl.number(r, S(u"顧客リストID")));
    return best + 1;
}

int CustSetData::FindCustomerRow(qint64 listId) const {
    for (int r = 1; r <= fgCustomerTbl.rows(); ++r)
        if (fgCustomerTbl.number(r, S(u"顧客リストID")) == listId)
            return r;
    // Zero is free to mean "not found" because grid rows start at 1.
    return 0;
}

// Adds one customer to the grid only; nothing reaches the database before the save. A false answer
// means the customer number is unknown, and the grid is then unchanged. Duplicates are not tested
// here; IsDuplicateCustomer answers that.
bool CustSetData::AppendCustomerRow(ldb::Database& db, qint32 custNo) {
    const bool runningNow = loadedRunning();
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE 顧客番号=?").arg(StoreTables::name(QStringLiteral("顧客マスタ"))),
        ldb::RecordsetKind::Snapshot, 0, {custNo});
    if (rs.eof()) {
        rs.close();
        return false;
    }
    HiddenGrid& g = fgCustomerTbl;
    const qint64 key = NextListId();
    const int r = g.appendRow();
    for (int c = 0; c < rs.fieldCount(); ++c) {
        const ldb::Field f = rs.field(c);
        // Only fields that have a grid column are copied, and Action is left out because it
        // belongs to the edit tracking. A null text field becomes an empty string; other nulls
        // stay null.
        if (g.col(f.name()) >= 0 && f.name() != kAction)
            g.set(r, f.name(), f.isNull() ? (f.type() == ldb::FieldType::Text || f.type() == ldb::FieldType::Memo
                                                 ? QVariant(QString())
                                                 : QVariant())
                                          : f.value());
    }
    rs.close();
    // These cells are set after the copy so that list values win over customer fields of the same
    // name.
    g.set(r, kAction, HiddenGrid::New);
    g.set(r, S(u"顧客リストID"), key);
    g.set(r, S(u"シナリオID"), scenarioId);
    g.set(r, S(u"登録日時"), today());
    // The date follows the running state in the scenario grid. If the scenario is switched on
    // later, PrepareSaveData fills the empty date.
    g.set(r, S(u"開始日時"), runningNow ? QVariant(today()) : QVariant());
    g.set(r, S(u"顧客配信フラグ"), -1);
    g.set(r, S(u"顧客削除フラグ"), false);
    g.set(r, S(u"分割番号"), mStepmailHelper::StoreNumber());
    g.set(r, S(u"未配信数"), 0);
    g.set(r, S(u"配信済数"), 0);
    g.set(r, S(u"登録フラグ"), 0);
    g.set(r, S(u"ルールNo"), QVariant());  // empty until a rule registers the row; saved as 0
    // Sendable reads the flags and addresses from the grid row, so it has to follow the copy.
    g.set(r, S(u"PCメール送信可"), Sendable(g, r, true) ? 1 : 0);
    g.set(r, S(u"携帯メール送信可"), Sendable(g, r, false) ? 1 : 0);
    return true;
}

// ---- lookup

QList<QStringList> CustSetData::LookupCustomers(ldb::Database& db, bool byName, const QString& text, bool& found) {
    QString sql = QStringLiteral("SELECT DISTINCT 顧客番号, 顧客コード, 氏名 FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"));
    QVariantList values;
    if (!text.isEmpty()) {
        sql += byName ? QStringLiteral(" WHERE 氏名 LIKE ?") : QStringLiteral(" WHERE 顧客コード LIKE ?");
        // The stars match any text on either side, so "12" finds codes that contain 12 anywhere.
        // The text is passed as a parameter and is not built into the SQL.
        values << QString(u'*' + ldb::sqltext::escapeLikeBracket(text) + u'*');  // a typed "[" is a character
    }
    sql += byName ? QStringLiteral(" ORDER BY 氏名, 顧客コード") : QStringLiteral(" ORDER BY 顧客コード, 氏名");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, values);
    // Taken before blank rows are dropped, so found can be true while the list comes back empty,
    // when each match lacks both name and code.
    found = !rs.eof();
    QList<QStringList> out;
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs[u"氏名"].text(), code = rs[u"顧客コード"].text();
        if (name.isEmpty() && code.isEmpty())
            continue;
        out << QStringList{name, code, rs[u"顧客番号"].text()};
    }
    rs.close();
    return out;
}
