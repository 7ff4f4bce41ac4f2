#include "schedule/delete/SchedulDeletion.h"

#include <QFile>

#include "core/dialogs/dProgressBox.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "schedule/mSchedul.h"

namespace SchedulDeletion {

namespace {


QString dayText(QDate day) { return day.toString(QStringLiteral("yyyy/MM/dd")); }

void removeWithCompanions(const QString& file) {
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
    QFile::remove(file + QStringLiteral(".ldb"));
}

// The lock file a database keeps beside itself (name.ldb for name.mdb).
void removeSidecar(const QString& copy) {
    QString ldb = copy;
    if (ldb.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        ldb.chop(4);
    QFile::remove(ldb + QStringLiteral(".ldb"));
}

// Deletes every row of the dynaset, the last first (each deletion then costs the same
// whatever the number of rows), moving the progress window after each row. The
// deletion holds its transaction meanwhile: the window keeps the user's input out of
// every other window, whose writes would otherwise join it (and be undone with it).
int deleteRows(ldb::Recordset& rs, QWidget* owner, const QString& message, const QString& title) {
    if (rs.eof())
        return 0;
    rs.moveLast();
    const long count = rs.recordCount();
    rs.moveFirst();
    const int divisor = ProgressDivisor(int(count));
    ScopedProgress progress(owner, message, int(count / divisor), title, true);
    long done = 0;
    int shown = 0;
    for (long row = count - 1; row >= 0; --row) {
        rs.setPosition(row);
        rs.deleteCurrent();
        ++done;
        // The bar moves after every row; rows that leave its scaled position where
        // it is (a divisor above 1) have nothing to show.
        const int position = int(done / divisor);
        if (position != shown || divisor == 1) {
            shown = position;
            dProgressBox::instance().ShowWindow(position);
        }
    }
    return int(done);
}

} // namespace

Selection Select(QDate date, int option, bool openOnly, const QString&) {
    Selection s;
    const bool before = option == BeforeDate;
    const QString day = dayText(before ? date.addDays(-1) : date);
    const QString compare = before ? QStringLiteral(" <= ?") : QStringLiteral(" = ?");
    // Only what the deletion walks: the keys (the rows are deleted by their place).
    s.schedules = QStringLiteral("SELECT 顧客番号, スケジュールNo FROM ") + StoreTables::name(QStringLiteral("スケジュールマスタ"))
                  + QStringLiteral(" WHERE 予定日") + compare;
    s.scheduleParams = {day};
    if (openOnly)
        s.schedules += QStringLiteral(" AND (対応日 = '' OR 対応日 Is Null)");
    s.history = QStringLiteral("SELECT ScheduleDate FROM ScheduleHistory WHERE ScheduleDate") + compare;
    s.historyParams = {day};
    return s;
}

QString DatedCopyPath(QDate day) {
    return AppEnv::appPath(QStringLiteral("db\\") + day.toString(QStringLiteral("yyMMdd"))
                           + QStringLiteral("-Q5TavDB.mdb"));
}

QString HistoryDatabasePath() { return AppEnv::appPath(QStringLiteral("plugin\\data\\GdataHistory.mdb")); }

bool CopyMainDatabase(QDate day) {
    const QString src = AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb"));
    if (!QFile::exists(src))
        return false;
    const QString dst = DatedCopyPath(day);
    const QString copy = ProcessFiles::privatePath(dst);
    const QString connect = QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword"));
    try {
        removeWithCompanions(copy);
        ldb::Engine::instance().backupDatabase(src, copy, connect);
        if (!ProcessFiles::replace(copy, dst))
            throw ldb::DbError(75, QStringLiteral("パス名が無効です。"), dst);
        removeWithCompanions(copy);
        removeSidecar(dst);
    } catch (...) {
        removeWithCompanions(copy);
        throw;
    }
    return true;
}

int ProgressDivisor(int count) { return ::ProgressDivisor(count); }

Result Delete(const Selection& selection, QWidget* progressOwner) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Database history;
    const bool withHistory = QFile::exists(HistoryDatabasePath());
    if (withHistory)
        mSchedul::OpenGdataHistoryDB(history);

    Result result;
    {
        // Both files are open in the default workspace, so the one level covers both;
        // taken at once, so that no row selected below goes away before it is deleted.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        ldb::Recordset schedules =
            db.openRecordset(selection.schedules, ldb::RecordsetKind::Dynaset, 0, selection.scheduleParams);
        RecordsetCloser closeSchedules(schedules);
        ldb::Recordset rows;
        if (withHistory)
            rows = history.openRecordset(selection.history, ldb::RecordsetKind::Dynaset, 0, selection.historyParams);
        RecordsetCloser closeRows(rows);

        result.schedules = deleteRows(schedules, progressOwner, QStringLiteral("スケジュールデータ削除中・・・"),
                                      QStringLiteral("スケジュール削除"));
        if (withHistory)
            result.history = deleteRows(rows, progressOwner, QStringLiteral("カレンダー履歴削除中・・・"),
                                        QStringLiteral("カレンダー履歴削除"));
        tx.commit();
    }
    if (history.isOpen())
        history.close();
    return result;
}

} // namespace SchedulDeletion
