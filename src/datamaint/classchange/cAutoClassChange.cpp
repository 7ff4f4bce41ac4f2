/*
 * Moves properties that have stayed in class 2 long enough to class 3, takes them off the website,
 * or both. DoClassChange takes a lock file, looks for the day's backup and hands over to
 * ExecClassChange, which selects the numbers, makes the backup and then changes each property in
 * its own transaction. The backup's file name is the mark that the day is done, so it is made only
 * when there is something to change. Path or open database, table and caption are set on the
 * object before the run.
 */
#include "datamaint/classchange/cAutoClassChange.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/shellkt/mShellKt_events.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace {

// GetClassData and ExecClassChange log this number and end quietly; other database errors go up to
// DoClassChange, which shows them.
constexpr int kCannotLock = 3050;

QString dbFolder() { return AppEnv::nativePath(AppFolder() + QStringLiteral("db\\")); }

// A file kept read-only is removed too.
bool removeFile(const QString& path) {
    QFile f(path);
    // A missing file counts as removed, so false means that an existing file could not be deleted.
    if (!f.exists())
        return true;
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
    return f.remove();
}

} // namespace

// The bits are tested one by one: mode 3 gives 部屋止め + HP未公開, mode 0 an empty string.
QString cAutoClassChange::captionOf(int mode) {
    QStringList words;
    if (mode & 1)
        words << QStringLiteral("部屋止め");
    if (mode & 2)
        words << QStringLiteral("HP未公開");
    return words.join(QStringLiteral(" + "));
}

bool cAutoClassChange::DoClassChange(int days, int mode) {
    // Read once, so the cutoff, the lock name and the backup name agree even when the run passes
    // midnight.
    const QDate today = Clock::today();
    // With days 30 on 2024/03/31 the cutoff is 2024/03/01. The zero-padded, year-first form sorts
    // as text in date order.
    const QString cutoff = today.addDays(-days).toString(QStringLiteral("yyyy/MM/dd"));
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    const QString lockPath = AppEnv::nativePath(AppFolder() + day + QStringLiteral("classchangelock"));
    if (QFile::exists(lockPath))
        return true;
    const LockOutcome taken = CreateLock(lockPath);
    if (taken == LockOutcome::Held)
        return true;
    std::optional<AppError> failure;
    try {
        // Asked while the lock is held: another program may have finished its run and removed its
        // lock since the test above.
        if (!HasChanged(day))
            ExecClassChange(day, cutoff, mode);
    } catch (const AppError& e) {
        // Kept until the lock is gone, so the message box does not hold the lock while it waits
        // for the user.
        failure = e;
    }
    // Only a lock made by this run is removed; after Failed there is none of its own.
    if (taken == LockOutcome::Taken && !removeFile(lockPath))
        Logger().ErrorOut(QStringLiteral("cAutoClassChange.DeleteLock"), 75, QStringLiteral("パス名が無効です。"), lockPath);
    if (failure) {
        Logger().ErrorOut(QStringLiteral("cAutoClassChange.DoClassChange"), failure->number(), failure->description(),
                          failure->source());
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(failure->number()) + QStringLiteral("\r\nエラー詳細：")
                         + failure->description(),
                     MsgBox::vbExclamation, m_caption + QStringLiteral(" 更新"));
    }
    return false;
}

cAutoClassChange::LockOutcome cAutoClassChange::CreateLock(const QString& lockPath) {
    // Created in one step: of two programs starting together, one gets it.
    QFile f(lockPath);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QByteArray line = Clock::now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")).toLatin1() + "\r\n";
        // The flush belongs to the test, because a buffered write can fail only when it reaches
        // the disk.
        const bool written = f.write(line) == line.size() && f.flush();
        // Closed before a possible removal, since Windows does not delete a file through its name
        // while it is held open like this.
        f.close();
        if (written)
            return LockOutcome::Taken;
        // A lock that cannot be written is no lock: the run goes on without one.
        removeFile(lockPath);
    } else if (QFile::exists(lockPath)) {
        return LockOutcome::Held;
    }
    // Reached when the file could not be created and does not exist, and when its line could not
    // be written in full.
    Logger().ErrorOut(QStringLiteral("cAutoClassChange.CreateLock"), 75, QStringLiteral("パス名が無効です。"), lockPath);
    return LockOutcome::Failed;
}

// Either name marks the day as done. BackupDatabase writes only the first; the second is
// recognised here and pruned there.
bool cAutoClassChange::HasChanged(const QString& today) const {
    for (const char* name : {"seiyaku-backup.mdb", "SeiyakuUpdate-backupdb.mdb"})
        if (QFile::exists(dbFolder() + today + QString::fromLatin1(name)))
            return true;
    return false;
}

// Works in two steps: the first query finds properties now in class 2 with a class 2 history row
// up to the cutoff, the second drops those with a later row of whatever class. With cutoff
// 2024/03/01, a row of 2024/02/10 makes a candidate and a further row of 2024/03/15 drops it.
QList<qint32> cAutoClassChange::GetClassData(ldb::Database& db, const QString& cutoff, int mode) const {
    const QString t = ldb::sqltext::bracketName(m_table);
    // The WHERE tests on the history table discard the unmatched rows the outer join keeps, so the
    // result is that of an inner join.
    QString sql = QStringLiteral("SELECT DISTINCT 物件分類変更履歴.物件番号 FROM 物件分類変更履歴 RIGHT OUTER JOIN ") + t
                  + QStringLiteral(" ON 物件分類変更履歴.物件番号=") + t + QStringLiteral(".物件番号 WHERE 物件分類変更履歴.分類=2 AND "
                                                                     "物件分類変更履歴.日付<=")
                  + ldb::sqltext::quoteText(cutoff) + QStringLiteral(" AND ") + t + QStringLiteral(".物件分類=2");
    // With the website bit alone the class stays 2, so properties already off the website are left
    // out; otherwise they would be selected again on each later day. Modes 1 and 3 leave class 2
    // and need no such test.
    if ((mode & 3) == 2)
        sql += QStringLiteral(" AND ") + t + QStringLiteral(".HP公開=True");
    QList<qint32> numbers;
    try {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
        QList<qint32> candidates;
        for (; !rs.eof(); rs.moveNext())
            candidates << qint32(rs[u"物件番号"].toLong());
        rs.close();
        for (qint32 n : candidates) {
            ldb::Recordset later = db.openRecordset(
                QStringLiteral("SELECT DISTINCT 物件番号 FROM 物件分類変更履歴 WHERE 日付>%1 AND 物件番号=%2")
                    .arg(ldb::sqltext::quoteText(cutoff), QString::number(n)),
                ldb::RecordsetKind::ForwardOnly);
            if (later.eof())
                numbers << n;
            later.close();
        }
    } catch (const ldb::DbError& e) {
        // On 3050 the numbers collected so far are returned, possibly none.
        if (e.number() != kCannotLock)
            throw;
        Logger().ErrorOut(QStringLiteral("cAutoClassChange.GetClassData"), e.number(), e.description(), e.source());
    }
    return numbers;
}

void cAutoClassChange::BackupDatabase(const QString& today) {
    const QString source = AppEnv::nativePath(m_path);
    const QString target = dbFolder() + today + QStringLiteral("seiyaku-backup.mdb");
    // A consistent copy (others may be writing) under a name of this process, renamed to
    // the day's name when whole: a copy cut off never marks the day as done.
    const QString copy = ProcessFiles::privatePath(target);
    ProcessFiles::removeLeftovers(dbFolder());
    try {
        ldb::Engine::instance().backupDatabase(source, copy, QStringLiteral(";pwd=") + m_password);
        // A failed rename is thrown inside the try, so the private copy is deleted just as after a
        // failed backup.
        if (!ProcessFiles::replace(copy, target))
            throw ldb::DbError(75, QStringLiteral("パス名が無効です。"), target);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
    Logger().DebugOut(QStringLiteral("バックアップファイル：") + QFileInfo(source).fileName() + QStringLiteral(" を作成しました。"));
    // Matches names such as 20240330seiyaku-backup.mdb; the loop below spares the file just made
    // by comparing full paths.
    static const QRegularExpression older(QStringLiteral("\\d{1,}(?:SeiyakuUpdate-backupdb|seiyaku-backup)\\.mdb"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QDir folder(dbFolder());
    for (const QFileInfo& fi : folder.entryInfoList(QDir::Files)) {
        if (!older.match(fi.fileName()).hasMatch() || fi.absoluteFilePath().compare(QFileInfo(target).absoluteFilePath(),
                                                                                  Qt::CaseInsensitive)
                                                          == 0)
            continue;
        QFile f(fi.absoluteFilePath());
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        if (!f.remove())
            throw VbError(75, VbError::describe(75), fi.absoluteFilePath());
        Logger().DebugOut(QStringLiteral("バックアップファイル：") + fi.fileName() + QStringLiteral(" を削除しました。"));
    }
}

void cAutoClassChange::ExecClassChange(const QString& today, const QString& cutoff, int mode) {
    ldb::Database db;
    if (m_given) {
        db = *m_given;
    } else if (m_path.isEmpty()) {
        throw VbError(17, VbError::describe(17), QStringLiteral("cAutoClassChange.OpenDatabase"));
    }
    // Needed on each way out. A given database stays open for its owner, and isOpen covers the
    // case where opening itself failed.
    const auto closeOwn = [&] {
        if (!m_given && db.isOpen())
            db.close();
    };
    try {
        // A database locked by another PC (3050) while opening ends the run quietly too.
        if (!m_given)
            db = ldb::Engine::instance().defaultWorkspace().openDatabase(AppEnv::nativePath(m_path), false, false,
                                                                         QStringLiteral(";pwd=") + m_password);
        const QList<qint32> numbers = GetClassData(db, cutoff, mode);
        if (numbers.isEmpty()) {
            // No backup exists yet at this point, so the day is not marked and a later start looks
            // again.
            closeOwn();
            return;
        }
        BackupDatabase(today);
        // A long run shows its progress (each property commits on its own).
        std::optional<ScopedProgress> progress;
        if (m_owner != nullptr && numbers.size() > kQuietCount) {
            QApplication::processEvents();
            progress.emplace(m_owner, m_caption + QStringLiteral(" 更新中・・・"), int(numbers.size()),
                             m_caption + QStringLiteral(" 更新"), false);
        }
        // After the loop, and on an error, pending events run before the window closes.
        const auto closeProgress = qScopeGuard([&progress] {
            // The guard is declared after progress and is therefore destroyed first, while the
            // window still exists.
            if (progress) {
                mShellKt::LetEventsRun();
                progress.reset();
            }
        });
        const QString dayText = QDate::fromString(today, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy/MM/dd"));
        const QString t = ldb::sqltext::bracketName(m_table);
        for (int i = 0; i < numbers.size(); ++i) {
            const qint32 n = numbers[i];
            // Ties together the history row, the property row and the building mark; properties
            // committed before an error stay changed.
            ldb::Transaction tx(db);
            if (mode & 1)
                db.execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, 3, ?)"), {n, dayText});
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT 物件分類,HP公開,編集日,物件情報更新 FROM ") + t + QStringLiteral(" WHERE 物件番号=") + QString::number(n),
                ldb::RecordsetKind::Dynaset);
            if (!rs.eof()) {
                rs.edit();
                if (mode & 1)
                    rs[u"物件分類"] = 3;
                if (mode & 2)
                    rs[u"HP公開"] = false;
                rs[u"編集日"] = Clock::now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
                rs[u"物件情報更新"] = true;
                rs.update();
                rs.close();
                std::int32_t building = 0;
                if (mDbUtilities::GetTouNo(n, building, db) > 0)
                    mDbUtilities::SetTouUpdateTime(building, 1, db);
            } else {
                rs.close();
            }
            tx.commit();
            if (progress)
                progress->step(i);
            Logger().InfoOut(QStringLiteral("物件番号：") + QString::number(n) + QStringLiteral(" を") + m_caption
                             + QStringLiteral(" にしました。"));
        }
    } catch (const ldb::DbError& e) {
        // Unwinding has already destroyed the transaction and the progress window, so the database
        // is closed last.
        closeOwn();
        if (e.number() != kCannotLock)
            throw;
        Logger().ErrorOut(QStringLiteral("cAutoClassChange.ExecClassChange"), e.number(), e.description(), e.source());
        return;
    } catch (...) {
        closeOwn();
        throw;
    }
    closeOwn();
}
