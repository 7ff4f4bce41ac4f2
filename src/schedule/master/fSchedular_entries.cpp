// The day list's entry commands: a new schedule for the chosen day, the compact editor
// on one row, the bulk done / not done marks and the deletion of the selected rows.
// A bulk change is one write transaction over the selected rows (all or none); the
// calendar-sync history, another file, is flagged after the commit.
#include <QFile>
#include <QLabel>
#include <QMenu>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextArea.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/cSchedul.h"
#include "schedule/fMinSchedul.h"
#include "schedule/mSchedul.h"
#include "schedule/master/fSchedular.h"
#include "ui/grid/FlexGrid.h"

namespace {

// What the history step needs to know about a deleted row. It is copied from the grid while the
// rows are being deleted, because the history is only touched after the commit.
struct DeletedEntry {
    qint32 ruleNo = 0;
    bool hasRule = false;
    QString date, time;
};

// A record number of a cell; false when the text is none.
bool cellNumber(const FlexGrid& g, int row, const char16_t* key, qint64& out) {
    // Empty or non-numeric text leaves ok false and out at 0, so callers must test the result
    // before using the number.
    bool ok = false;
    out = g.TextMatrix(row, g.ColIndex(QString::fromUtf16(key))).trimmed().toLongLong(&ok);
    return ok;
}

// The history file is read only when it is a database of this system's engine.
bool historyFileUsable(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The 16 bytes are the 15 characters and the zero byte that ends the literal, which is how an
    // SQLite file begins. A shorter file yields fewer bytes and does not match.
    return f.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

void fSchedular::menu_add_Click() {
    if (MsgBox::show(QStringLiteral("新規スケジュールを作成しますか？"), MsgBox::vbOKCancel | MsgBox::vbInformation,
                     QStringLiteral("新規スケジュール作成"), this) != MsgBox::vbOK)
        return;
    // Only the part of the Tag before the first space is passed on; a Tag without a space, such as
    // the day number set by InitControls, is passed whole.
    NewSchedulForDay(m_lblToday->property("Tag").toString().section(u' ', 0, 0));
}

void fSchedular::menu_edit_Click(int row) {
    const FlexGrid& g = *m_vsToday;
    // Row 0 is the heading, so the first row that can be edited is 1. The row number comes from
    // the menu's Tag and may no longer fit the list.
    if (g.Rows() <= 1 || row < 1 || row >= g.Rows())
        return;
    cSchedul entry;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const auto at = [&](const char16_t* key) { return g.TextMatrix(row, g.ColIndex(QString::fromUtf16(key))); };
    mSchedul::ReadSchedulRecord(db, entry, at(u"スケジュールNo"), at(u"顧客番号"));
    // The record has been read into entry, so the database is closed before the editor opens.
    mShellKt::CloseObjects(db);
    auto* editor = new fMinSchedul;
    editor->SubLoad(this, entry, false);
}

// Changes one schedule, named by customer number and schedule number together: mode 0 marks it
// done, 1 marks it not done, 2 deletes it. It neither opens nor commits anything; the caller
// supplies the open database and the transaction. A record that no longer exists is passed over
// quietly.
void fSchedular::UpdateSchedulState(ldb::Database& db, qint64 custNo, qint64 schedulNo, int mode) {
    const QString table = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    const QString where = QStringLiteral(" WHERE 顧客番号=? AND スケジュールNo=?");
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 対応日 FROM ") + table + where, ldb::RecordsetKind::Snapshot,
                                         0, {custNo, schedulNo});
    const bool found = !rs.eof();
    const QString done = found ? rs[u"対応日"].text().trimmed() : QString();
    // The day has been copied out, so the recordset is closed before the same table is written.
    mShellKt::closeAndClear(rs);
    if (!found)
        return;
    if (mode == 0) {
        // A schedule that already has a day of completion keeps it; marking it done again does not
        // move it to today.
        if (done.isEmpty())
            db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 対応日=?, アクティブ=FALSE") + where,
                       {Clock::today().toString(QStringLiteral("yyyy/MM/dd")), custNo, schedulNo});
    } else if (mode == 1) {
        db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 対応日='', アクティブ=FALSE") + where,
                   {custNo, schedulNo});
    } else if (mode == 2) {
        db.execute(QStringLiteral("DELETE FROM ") + table + where, {custNo, schedulNo});
    }
}

// Called from the menu with mode 0 or 1. Deletion has its own command because it must also gather
// data for the sync history.
void fSchedular::BulkSchedulState(int mode) {
    const FlexGrid& g = *m_vsToday;
    if (g.Rows() <= 1)
        return;
    const QString word = mode == 0 ? QStringLiteral("対応済") : QStringLiteral("未対応");
    QList<int> rows;
    // The heading row can be part of a selection and is dropped here.
    for (int r : g.SelectedRows())
        if (r > 0 && r < g.Rows())
            rows << r;
    if (rows.isEmpty()) {
        MsgBox::show(QStringLiteral("一括") + word + QStringLiteral("にするスケジュールを選択してください。"), MsgBox::vbCritical,
                     QStringLiteral("スケジュール未選択"), this);
        return;
    }
    if (MsgBox::show(QStringLiteral("選択されているスケジュールを一括で") + word + QStringLiteral("にします。\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("スケジュール一括編集確認"), this) != MsgBox::vbOK)
        return;
    int count = 0;
    // Declared outside the try block so that the handler can still close it.
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // Lives inside the try block: when a row throws, the transaction ends without a commit
        // before the handler closes the database.
        ldb::Transaction tx(db);
        for (int r : rows) {
            qint64 cust = 0, no = 0;
            if (cellNumber(g, r, u"顧客番号", cust) && cellNumber(g, r, u"スケジュールNo", no))
                UpdateSchedulState(db, cust, no, mode);
            ++count;
        }
        tx.commit();
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("スケジュール一括") + word, .procedure = QStringLiteral("fSchedular.BulkSchedulState")});
        return;
    }
    // Closed before the message box, which waits for the user, and before the list is loaded
    // again.
    mShellKt::CloseObjects(db);
    const QString title = QStringLiteral("スケジュール一括") + word;
    if (count > 0) {
        MsgBox::show(QString::number(count) + QStringLiteral("件のスケジュールを") + word + QStringLiteral("にしました。"),
                     MsgBox::vbInformation, title, this);
        ReloadSchedul();
    } else {
        MsgBox::show(word + QStringLiteral("にするスケジュールが見つかりません。"), MsgBox::vbInformation, title, this);
    }
}

void fSchedular::menu_delete_Click() {
    const FlexGrid& g = *m_vsToday;
    if (g.Rows() <= 1)
        return;
    QList<int> rows;
    for (int r : g.SelectedRows())
        if (r > 0 && r < g.Rows())
            rows << r;
    if (rows.isEmpty()) {
        MsgBox::show(QStringLiteral("削除するスケジュールを選択してください。"), MsgBox::vbCritical,
                     QStringLiteral("スケジュール未選択"), this);
        return;
    }
    if (MsgBox::show(QStringLiteral("選択されているスケジュールを一括で削除します。\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("スケジュール削除確認"), this) != MsgBox::vbOK)
        return;
    int count = 0;
    QList<DeletedEntry> deleted;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        {
            // The inner block ends the transaction before the history step, which counts the
            // schedules that are left and writes to a different database.
            ldb::Transaction tx(db);
            for (int r : rows) {
                qint64 cust = 0, no = 0, rule = 0;
                if (cellNumber(g, r, u"顧客番号", cust) && cellNumber(g, r, u"スケジュールNo", no))
                    UpdateSchedulState(db, cust, no, 2);
                // Rule, date and time are taken from the grid, which still holds the row although
                // the record is already deleted.
                DeletedEntry d;
                d.hasRule = cellNumber(g, r, u"ルールNo", rule);
                d.ruleNo = qint32(rule);
                d.date = g.TextMatrix(r, g.ColIndex(QStringLiteral("予定日")));
                d.time = g.TextMatrix(r, g.ColIndex(QStringLiteral("指定時間")));
                deleted << d;
                ++count;
            }
            tx.commit();
        }
        // a schedule without rule number has no calendar-sync history of a rule
        for (const DeletedEntry& d : deleted)
            if (d.hasRule)
                MarkSyncHistoryDeleted(db, d.ruleNo, d.date, d.time);
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("スケジュール削除"), .procedure = QStringLiteral("fSchedular.menu_delete_Click")});
        // The error may come from the history step, after the commit. The schedules are then
        // already gone, so the list is loaded again to match.
        if (!deleted.isEmpty() && count == deleted.size())
            ReloadSchedul();
        return;
    }
    mShellKt::CloseObjects(db);
    if (count > 0) {
        m_txSelectMemo->setText(QString());
        MsgBox::show(QString::number(count) + QStringLiteral("件のスケジュールを削除しました。"), MsgBox::vbInformation,
                     QStringLiteral("スケジュール削除"), this);
        ReloadSchedul();
    } else {
        MsgBox::show(QStringLiteral("削除するスケジュールが見つかりません。"), MsgBox::vbInformation,
                     QStringLiteral("スケジュール削除"), this);
    }
}

// Flags the history entry of a rule's date and time once no schedule uses it any more. It must run
// after the commit, on the database the rows were deleted from. Without a usable history file it
// does nothing.
void fSchedular::MarkSyncHistoryDeleted(ldb::Database& db, qint32 ruleNo, const QString& date, const QString& time) {
    if (!historyFileUsable(AppEnv::appPath(QStringLiteral("plugin\\data\\GdataHistory.mdb"))))
        return;
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS 総数 FROM ") +
                                             StoreTables::name(QStringLiteral("スケジュールマスタ")) +
                                             QStringLiteral(" WHERE ルールNo=? AND 予定日=? AND 指定時間=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {ruleNo, date, time});
    const qint64 left = rs[u"総数"].toLong(0);
    mShellKt::closeAndClear(rs);
    // Several customers can share one rule, date and time. If two do and one is deleted, the count
    // is 1 and the entry stays; once the second goes it is 0 and the entry is flagged. Deleting
    // both together flags it twice with the same result.
    if (left > 0)
        return;
    ldb::Database history;
    mSchedul::OpenGdataHistoryDB(history);
    try {
        // A schedule without a time is looked up in the history as "00:00", while the count above
        // uses the empty text as it stands.
        history.execute(QStringLiteral("UPDATE ScheduleHistory SET DelFg=TRUE WHERE RuleNo=? AND ScheduleDate=? AND "
                                       "ScheduleTime=? AND DivideNo=?"),
                        {ruleNo, date, time.isEmpty() ? QStringLiteral("00:00") : time, StoreTables::SelectNumber()});
    } catch (...) {
        // Closes the history file, then passes the error on to menu_delete_Click, which reports
        // it.
        mShellKt::CloseObjects(history);
        throw;
    }
    mShellKt::CloseObjects(history);
}
