// ScenarioData: reading, writing and saving one scenario with its steps, and the
// recomputation of its customers' planned sends.
#include "stepmail/scenarios/ScenarioData.h"

#include <QHash>

#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "stepmail/shared/mStepmailHelper.h"

namespace {

const QString kAction = QStringLiteral("Action");

// Midnight of the current day: the 更新日時 fields written with it carry a date without a time.
QDateTime today() { return QDateTime(Clock::today(), QTime(0, 0)); }

// The caller's write transaction rolls back first: the box follows its rollback, so no
// other computer waits on the write lock while it is open.
void notFound(const ldb::Database& db, const QString& text) {
    DeferredMessage::show(DeferredMessage::workspaceOf(db), text, MsgBox::vbExclamation | MsgBox::vbOKOnly,
                          QStringLiteral("保存失敗"));
}

void reportSaveError(const AppError& e) {
    Logger().WarnOut(QStringLiteral("WriteStepmailData"), e.number(), e.description(), e.source());
    showError(e, {.title = QStringLiteral("保存失敗"), .lineBreak = QStringLiteral("\r\n")});
}

// The template of the live steps: a copy of the step table without deleted rows.
HiddenGrid liveTemplate(const HiddenGrid& steps) {
    // Works on a copy, so the step table keeps its flagged rows. The rows are visited from the
    // bottom up because removing one moves those below it; counting upwards would skip the row
    // after each removed one. A table without the Action column is returned complete.
    HiddenGrid t = steps;
    if (t.col(kAction) >= 0)
        for (int r = t.rows(); r >= 1; --r)
            if (t.number(r, kAction) >= HiddenGrid::Deleted)
                t.removeRow(r);
    return t;
}

} // namespace

// ---- reading

bool ScenarioData::ReadStepmailData(std::int32_t id) {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(
            QStringLiteral("SELECT Q_シナリオ.*,Q_配信ステップ数.カウント FROM Q_シナリオ INNER JOIN Q_配信ステップ数 "
                           "ON Q_シナリオ.シナリオID=Q_配信ステップ数.シナリオID WHERE Q_シナリオ.シナリオ削除フラグ = False "
                           "AND Q_シナリオ.分割番号=? AND Q_シナリオ.シナリオID=?"),
            ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber(), id});
        const bool found = fgScenarioTbl.fill(rs, true);
        rs.close();
        // When the scenario is not found for this store, the steps are asked for id 0, so the
        // steps of a scenario belonging to another store are not loaded under it. The query still
        // runs and gives the step table its columns.
        rs = db.openRecordset(QStringLiteral("SELECT Q_ステップ.* FROM Q_ステップ WHERE Q_ステップ.ステップ削除フラグ = False "
                                             "AND Q_ステップ.シナリオID=? ORDER BY Q_ステップ.ステップNo"),
                              ldb::RecordsetKind::Snapshot, 0, {found ? id : 0});
        fgStepTbl.fill(rs, true);
        // The template starts out equal to the loaded steps. It changes only when a save succeeds,
        // and it is what UpdateSchedule computes from.
        fgStepTmpl = fgStepTbl;
        mShellKt::CloseObjects(db, rs);
        return true;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        Logger().WarnOut(QStringLiteral("ReadStepmailData"), e.number(), e.description(), e.source());
        if (e.number() != 3050)
            showError(e, {.lineBreak = QStringLiteral("\r\n")});
        return false;
    }
}

std::int32_t ScenarioData::LoadedStepCount() const {
    // The count as it was loaded or last saved, not the present number of rows; the save compares
    // the two to see whether steps were added. A scenario without a row or without the column
    // gives 0.
    return fgScenarioTbl.rows() >= 1 && fgScenarioTbl.col(QStringLiteral("カウント")) >= 0
               ? std::int32_t(fgScenarioTbl.number(1, QStringLiteral("カウント")))
               : 0;
}

// ---- record writes

bool ScenarioData::WriteScenario(ldb::Database& db, std::int32_t& id) {
    const std::int32_t store = mStepmailHelper::StoreNumber();
    ldb::Recordset rs;
    std::int32_t order = 0;
    if (screenMode == 1) {
        // Only a new scenario takes the next free place in the display order; an existing one
        // keeps the value from its row.
        order = mStepmailHelper::GetNextScenarioOrder(db);
        rs = db.openRecordset(QStringLiteral("シナリオマスタ"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
        rs.addNew();
        // The new id is read between addNew and update, since the step rows and the recomputation
        // need it. It is also written into the work table, which is why the caller keeps a copy to
        // put back on failure.
        id = std::int32_t(rs[u"シナリオID"].toLong());
        fgScenarioTbl.set(1, QStringLiteral("シナリオID"), id);
    } else {
        rs = db.openRecordset(QStringLiteral("SELECT * FROM シナリオマスタ WHERE シナリオID=? AND 分割番号=?"),
                              ldb::RecordsetKind::Dynaset, 0, {id, store});
        if (rs.eof() || fgScenarioTbl.rows() < 1) {
            // Returning false makes the caller leave its transaction without a commit, so nothing
            // of the save remains when the scenario has disappeared or the work table is empty.
            rs.close();
            notFound(db, QStringLiteral("シナリオデータが見つかりません。"));
            return false;
        }
        rs.edit();
        order = std::int32_t(fgScenarioTbl.number(1, QStringLiteral("シナリオ表示順")));
    }
    const HiddenGrid& t = fgScenarioTbl;
    rs[u"区分ID"] = t.number(1, QStringLiteral("区分ID"));
    rs[u"アカウントNo"] = t.number(1, QStringLiteral("アカウントNo"));
    rs[u"配信対象"] = t.number(1, QStringLiteral("配信対象"));
    rs[u"シナリオ名"] = VbString::Trim(t.value(1, QStringLiteral("シナリオ名")).toString());
    rs[u"メモ"] = VbString::Trim(t.value(1, QStringLiteral("シナリオメモ")).toString());
    rs[u"配信フラグ"] = t.value(1, QStringLiteral("シナリオ配信フラグ")).toBool();
    rs[u"削除フラグ"] = t.value(1, QStringLiteral("シナリオ削除フラグ")).toBool();
    rs[u"表示順"] = order;
    rs[u"分割番号"] = store;
    rs[u"更新日時"] = today();
    rs[u"更新者"] = WindowsUserName();
    rs.update();
    rs.close();
    return true;
}

bool ScenarioData::WriteStep(ldb::Database& db, std::int32_t id) {
    HiddenGrid& g = fgStepTbl;
    const int last = g.rows();
    for (int r = 1; r <= last; ++r) {
        // A row with no flag is unchanged and costs no access to the database. The flags are bits,
        // so they are tested with & below.
        const qint64 action = g.number(r, kAction);
        if (action == 0)
            continue;
        ldb::Recordset rs;
        if (action & HiddenGrid::New) {
            rs = db.openRecordset(QStringLiteral("ステップマスタ"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
            rs.addNew();
            g.set(r, QStringLiteral("ステップID"), rs[u"ステップID"].toLong());
            rs[u"シナリオID"] = id;
            g.set(r, QStringLiteral("シナリオID"), id);
        } else {
            const qint64 stepId = g.number(r, QStringLiteral("ステップID"));
            // Removed only while no send of it exists; otherwise the row stays flagged.
            if (action & HiddenGrid::Deleted)
                db.execute(QStringLiteral("DELETE FROM ステップマスタ WHERE ステップID=? AND NOT EXISTS "
                                          "(SELECT ステップID FROM 配信履歴リスト WHERE ステップID=?)"),
                           {stepId, stepId});
            // This read tells how the delete ended. If the step had no send, its row is gone, eof
            // is true and the loop goes on. If a send exists, the row is still there and is
            // updated below, which stores its ステップ削除フラグ and keeps the history joined to a step.
            // For a row that was only changed, a missing record ends the save.
            rs = db.openRecordset(QStringLiteral("SELECT * FROM ステップマスタ WHERE ステップID=?"),
                                  ldb::RecordsetKind::Dynaset, 0, {stepId});
            if (rs.eof()) {
                rs.close();
                if (action & HiddenGrid::Deleted)
                    continue;
                notFound(db, QStringLiteral("ステップデータが見つかりません。"));
                return false;
            }
            rs.edit();
        }
        rs[u"ステップNo"] = g.number(r, QStringLiteral("ステップNo"));
        rs[u"ステップ名"] = g.value(r, QStringLiteral("ステップ名")).toString();
        rs[u"間隔"] = g.number(r, QStringLiteral("間隔"));
        rs[u"間隔単位"] = g.number(r, QStringLiteral("間隔単位"));
        rs[u"配信時間"] = g.number(r, QStringLiteral("配信時間"));
        rs[u"配信フラグ"] = g.value(r, QStringLiteral("ステップ配信フラグ")).toBool();
        rs[u"削除フラグ"] = g.value(r, QStringLiteral("ステップ削除フラグ")).toBool();
        rs[u"PC原稿ID"] = g.number(r, QStringLiteral("PC原稿ID"));
        rs[u"携帯原稿ID"] = g.number(r, QStringLiteral("携帯原稿ID"));
        // Steps are stored without a loop, whatever the record held before.
        rs[u"ループフラグ"] = false;
        rs[u"ループステップNo"] = 0;
        rs[u"最大ループ回数"] = 0;
        rs[u"更新日時"] = today();
        rs[u"更新者"] = WindowsUserName();
        rs.update();
        rs.close();
    }
    // The flagged rows are removed only after all rows are written, so the index of the loop above
    // stays valid. Going from the bottom up keeps the numbers of the rows still to be tested.
    for (int r = g.rows(); r >= 1; --r)
        if (g.number(r, kAction) >= HiddenGrid::Deleted)
            g.removeRow(r);
    return true;
}

bool ScenarioData::FindFinishCustomer(ldb::Database& db, std::int32_t id) {
    // Value 2 in 配信フラグ marks a customer whose delivery has finished. One such row is enough for
    // the question about added steps, so nothing is counted.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 顧客リストID FROM 配信顧客リスト WHERE シナリオID=? AND 配信フラグ=2 AND 削除フラグ=False"),
        ldb::RecordsetKind::Snapshot, 0, {id});
    const bool any = !rs.eof();
    rs.close();
    return any;
}

bool ScenarioData::UpdateSchedule(ldb::Database& db, std::int32_t id, bool addedSteps) {
    // Customers without a start time are started only when the scenario is running. The steps come
    // from fgStepTmpl, so the caller must have refreshed it after WriteStep.
    return ScenarioSchedule::Recompute(
        db, id, fgStepTmpl,
        {.startWhenMissing = running, .editor = true, .addedSteps = addedSteps, .scenarioName = VbString::Trim(name)});
}

// ---- the save

bool ScenarioData::WriteStepmailData() {
    // Put back on failure: WriteScenario and WriteStep write new ids into the work
    // tables and drop deleted rows while the transaction is open.
    const std::int32_t savedId = scenarioId;
    // Full copies are needed because WriteStep changes single cells and removes rows; undoing that
    // step by step would not be possible.
    const HiddenGrid savedScenario = fgScenarioTbl, savedSteps = fgStepTbl, savedTemplate = fgStepTmpl;
    const auto restore = [&] {
        scenarioId = savedId;
        fgScenarioTbl = savedScenario;
        fgStepTbl = savedSteps;
        fgStepTmpl = savedTemplate;
    };
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // Asked before the transaction so that no write lock is held while the user
        // answers; the count after WriteStep is the live rows' count now.
        bool addedSteps = false;
        // The tests run from cheap to costly, and the database is asked last. With 3 steps loaded
        // and one added, 4 > 3 leads to the question; with one added and another removed, 3 > 3 is
        // false and addedSteps stays false without asking. A new scenario has no customers to ask
        // about and is left out by the mode.
        if (screenMode == 2 && fgStepTbl.liveRows() > LoadedStepCount() && FindFinishCustomer(db, scenarioId)) {
            addedSteps = askAddedSteps ? askAddedSteps()
                                       : MsgBox::show(QStringLiteral("新しいステップが追加されています。\r\n"
                                                                     "配信終了している顧客に対して追加ステップを配信しますか？"),
                                                      MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("シナリオ保存"))
                                             == MsgBox::vbYes;
        }
        bool ok = false;
        {
            // Immediate: a new scenario's 表示順 is read and taken in one write.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            // A local id is used so that scenarioId changes only after WriteScenario has
            // succeeded.
            std::int32_t id = scenarioId;
            ok = WriteScenario(db, id);
            if (ok) {
                scenarioId = id;
                ok = WriteStep(db, id);
            }
            if (ok) {
                // The template must be renewed between the two calls: by now the new steps have
                // their ids and the deleted ones are gone, and the recomputation takes each row's
                // position as the serial number of the send.
                fgStepTmpl = liveTemplate(fgStepTbl);
                ok = UpdateSchedule(db, id, addedSteps);
            }
            // Without the commit the transaction rolls back when tx leaves this block. The block
            // ends before the database is closed, so the transaction is settled first.
            if (ok)
                tx.commit();
        }
        mShellKt::CloseObjects(db);
        // WriteScenario and WriteStep have already given their message, so only the work data are
        // put back here.
        if (!ok) {
            restore();
            return false;
        }
        // Stored: the rows are unchanged against the database from now on, so a
        // further save does not add the new steps a second time.
        for (int r = 1; r <= fgStepTbl.rows(); ++r)
            fgStepTbl.set(r, kAction, 0);
        fgStepTmpl = fgStepTbl;
        // Brings the count up to date, so the next save does not ask again about the steps stored
        // now.
        if (fgScenarioTbl.rows() >= 1 && fgScenarioTbl.col(QStringLiteral("カウント")) >= 0)
            fgScenarioTbl.set(1, QStringLiteral("カウント"), fgStepTbl.rows());
        // From here on the scenario exists in the database; staying in mode 1 would make the next
        // save append it a second time.
        if (screenMode == 1)
            screenMode = 2;
        return true;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        restore();
        reportSaveError(e);
        return false;
    }
}

// ---- recomputation

namespace ScenarioSchedule {

namespace {

// State of one serial number of a customer: whether it has gone out, and the time it went out or
// is planned for.
struct Sent {
    bool sent = false;
    QDateTime when;
};

} // namespace

// Rebuilds the planned sends of all customers of the scenario who are not flagged as deleted. Row
// i of tmpl is serial i, so tmpl must hold live steps only, in sending order. Nothing is committed
// here: the callers run it inside their transaction, so an error in the middle undoes the
// customers already done.
bool Recompute(ldb::Database& db, std::int32_t scenarioId, const HiddenGrid& tmpl, const Options& o) {
    const int n = tmpl.rows();
    const QVariant store = mStepmailHelper::StoreNumber(), stamp = today(), user = WindowsUserName();
    const QDateTime zero = mStepmailHelper::ZeroDate();

    struct Customer {
        qint64 listId, custNo, ruleNo, flag, registeredBy;
        QVariant start;
    };
    // The customers are read completely and the recordset is closed before the loop, which updates
    // the same table.
    QList<Customer> customers;
    {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 顧客リストID,顧客番号,ルールNo,配信フラグ,登録フラグ,開始日時 FROM 配信顧客リスト "
                           "WHERE シナリオID=? AND 削除フラグ=False"),
            ldb::RecordsetKind::Snapshot, 0, {scenarioId});
        for (; !rs.eof(); rs.moveNext())
            customers.append({rs[u"顧客リストID"].toLong(), rs[u"顧客番号"].toLong(), rs[u"ルールNo"].toLong(),
                              rs[u"配信フラグ"].toLong(), rs[u"登録フラグ"].toLong(), rs[u"開始日時"].value()});
        rs.close();
    }
    const QString planned = QStringLiteral("SELECT シリアルNo,送信日時,送信済フラグ FROM 配信予定リスト WHERE 顧客リストID=?");
    const QString history = QStringLiteral("SELECT シリアルNo,送信日時 FROM 配信履歴リスト WHERE 顧客リストID=?");
    const QString insert = QStringLiteral(
        "INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,分割番号,更新日時,更新者) "
        "VALUES (?,?,?,?,False,?,?,?)");
    const QString update = QStringLiteral(
        "UPDATE 配信予定リスト SET 送信日時=?,更新日時=?,更新者=? WHERE 顧客リストID=? AND シリアルNo=?");
    const QString drop = QStringLiteral("DELETE FROM 配信予定リスト WHERE 顧客リストID=? AND シリアルNo>?");
    const QString setFlag = QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=?,更新日時=?,更新者=? WHERE 顧客リストID=?");

    for (const Customer& c : customers) {
        const QDateTime read = c.start.toDateTime();
        const bool valid = !c.start.isNull() && read > zero;
        QDateTime base = read;
        if (!valid) {
            // A customer without a start time in a scenario that is not running is passed over
            // completely: planned rows, flag and memo stay as they are. Otherwise the present
            // moment becomes the start and is stored.
            if (!o.startWhenMissing)
                continue;
            base = Clock::now();
            db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 開始日時=? WHERE 顧客リストID=?"), {base, c.listId});
        }
        // The existing serials: a sent one (either table) decides over a planned one,
        // so a serial already sent is never planned again.
        QHash<qint64, Sent> existing;
        {
            ldb::Recordset rs = db.openRecordset(planned, ldb::RecordsetKind::Snapshot, 0, {c.listId});
            for (; !rs.eof(); rs.moveNext()) {
                // The index operator creates an unsent entry for a serial seen for the first time,
                // so the test below works for new and known serials alike. The first sent entry is
                // kept.
                Sent& s = existing[rs[u"シリアルNo"].toLong()];
                if (!s.sent)
                    s = {rs[u"送信済フラグ"].toBool(), rs[u"送信日時"].value().toDateTime()};
            }
            rs.close();
            rs = db.openRecordset(history, ldb::RecordsetKind::Snapshot, 0, {c.listId});
            for (; !rs.eof(); rs.moveNext()) {
                // The history is read second so that it overrides the plan. If serial 2 is still
                // listed as planned and unsent but appears in the history, its entry becomes sent
                // with the time from the history.
                Sent& s = existing[rs[u"シリアルNo"].toLong()];
                if (!s.sent)
                    s = {true, rs[u"送信日時"].value().toDateTime()};
            }
            rs.close();
        }
        int sentCount = 0;
        qint64 lastStepNo = 0;
        QDateTime first, last;
        for (int i = 1; i <= n; ++i) {
            // Each step is computed from the time of the step before it, and the first from the
            // customer's start.
            QDateTime t = mStepmailHelper::GetStepSendDate(base, std::int16_t(tmpl.number(i, QStringLiteral("間隔"))),
                                                           std::int16_t(tmpl.number(i, QStringLiteral("間隔単位"))),
                                                           std::int16_t(tmpl.number(i, QStringLiteral("配信時間"))));
            const auto it = existing.constFind(i);
            bool written = true;
            if (it == existing.cend()) {
                // A customer who had finished gets no row for a new step unless the user agreed.
                // The time is still carried forward, but the step does not count towards the
                // memo's last step.
                if (o.editor && c.flag == 2 && !o.addedSteps)
                    written = false;
                else
                    db.execute(insert, {c.listId, i, tmpl.number(i, QStringLiteral("ステップNo")), t, store, stamp, user});
            } else if (it->sent) {
                // The real time replaces the computed one. If serial 1 was due on the 10th and
                // went out on the 12th, serial 2 is counted from the 12th.
                t = it->when;
                ++sentCount;
            } else {
                db.execute(update, {t, stamp, user, c.listId, i});
            }
            if (written) {
                if (i == 1)
                    first = t;
                last = t;
                lastStepNo = tmpl.number(i, QStringLiteral("ステップNo"));
            }
            base = t;
        }
        // Planned rows beyond the last step are left over from removed steps. With 5 rows and n
        // now 3, serials 4 and 5 go; with n = 0 every serial from 1 up goes. The history is not
        // touched.
        db.execute(drop, {c.listId, n});
        if (o.editor) {
            if (o.addedSteps) {
                // After a Yes, finished customers go back to 1 and will receive the added steps.
                // Rows with another flag value, such as stopped ones, are left alone.
                if (c.flag == 1 || c.flag == 2)
                    db.execute(setFlag, {1, stamp, user, c.listId});
            } else if (n > 0 && sentCount == n && c.flag != 2) {
                // A scenario without live steps finishes nobody: "every serial sent" would
                // hold for no serial at all, turn a stopped row into a finished one (which a
                // later Yes to the added-steps question starts again) and keep the steps
                // added later from a delivering row that never got a mail unless asked.
                db.execute(setFlag, {2, stamp, user, c.listId});
            }
        }
        // The memo is written only for rows with 登録フラグ 1 whose start time was already stored, and
        // only if at least one step counted. first and last then span the sends from serial 1 to
        // the last counted one.
        if (c.registeredBy == 1 && valid && lastStepNo > 0)
            mStepmailHelper::UpdateCustScheduleMemo(db, std::int32_t(c.ruleNo), std::int32_t(c.custNo), 0,
                                                    o.scenarioName, std::int32_t(lastStepNo), first, last);
    }
    return true;
}

bool UpdateScenario(ldb::Database& db, std::int32_t scenarioId, bool running) {
    db.execute(QStringLiteral("UPDATE シナリオマスタ SET 配信フラグ=?,更新日時=?,更新者=? WHERE シナリオID=?"),
               {running, today(), WindowsUserName(), scenarioId});
    return true;
}

bool WriteStepmailData(std::int32_t scenarioId, bool running, const QString& scenarioName) {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        bool ok = false;
        {
            // The flag of the scenario and the recomputed plan are stored together or not at all.
            ldb::Transaction tx(db);
            ok = UpdateScenario(db, scenarioId, running);
            if (ok) {
                HiddenGrid steps;
                ldb::Recordset rs = db.openRecordset(
                    QStringLiteral("SELECT * FROM Q_ステップ WHERE シナリオID=? AND ステップ削除フラグ=False ORDER BY ステップNo"),
                    ldb::RecordsetKind::Snapshot, 0, {scenarioId});
                // The steps are read inside the transaction, and their order by ステップNo decides
                // which serial number each one has in Recompute.
                steps.fill(rs, true);
                rs.close();
                ok = Recompute(db, scenarioId, steps, {.startWhenMissing = running, .scenarioName = scenarioName});
            }
            if (ok)
                tx.commit();
        }
        mShellKt::CloseObjects(db);
        return ok;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        reportSaveError(e);
        return false;
    }
}

} // namespace ScenarioSchedule
