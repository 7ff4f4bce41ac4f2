#include "datamaint/classchange/cAutoClassChange.h"

#include <QApplication>
#include <QScopeGuard>
#include <QCoreApplication>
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
#include "platform/os/ProcessTable.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace {

constexpr int kCannotLock = 3050;

QString dbFolder() { return AppEnv::nativePath(AppFolder() + QStringLiteral("db\\")); }

// A lock is three lines: when it was taken, the computer and the process id of its run.
QString lockText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// A file that an exclusive create made and a kill left before its text was written
// (or one that cannot be read) is taken for a dead holder's once it is this old.
constexpr qint64 kUnwrittenSecs = 60;

// True for a lock (or token) whose holder is gone: one naming a process of this computer
// that no longer runs, or one without a whole text whose file has not been written for
// kUnwrittenSecs. A whole lock of another computer, or one of a running process, is held.
bool holderGone(const QString& path, const QString& text) {
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.size() < 4) {
        if (lines.size() >= 3 && !lines[1].isEmpty() && lines[1] != AppEnv::computerName())
            return false;  // another computer's, cut while written: that computer knows
        const QFileInfo file(path);
        return file.exists()
            && file.lastModified().secsTo(QDateTime::currentDateTime()) >= kUnwrittenSecs;
    }
    if (lines[1] != AppEnv::computerName())
        return false;
    bool ok = false;
    const qint64 pid = lines[2].toLongLong(&ok);
    return ok && pid > 0 && pid != QCoreApplication::applicationPid() && !ProcessTable::isRunning(pid);
}

// "<computer>_<pid>" of a lock's text, as a part of a file name.
QString holderTag(const QString& text) {
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QString tag = lines.value(1) + u'_' + lines.value(2);
    for (QChar& c : tag)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    return tag;
}

// Writes text whole under a private name (false when that fails).
bool writeWhole(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (!ok)
        f.remove();
    return ok;
}

// Gives path the text in one exclusive step, only when no file of that name exists: the
// text is written whole under a private name first, so the file never stands empty.
ProcessFiles::Placed placeText(const QString& path, const QString& text) {
    const QString mine = ProcessFiles::privatePath(path);
    if (!writeWhole(mine, text))
        return ProcessFiles::Placed::Failed;
    const ProcessFiles::Placed placed = ProcessFiles::placeNew(mine, path);
    QFile::remove(mine);
    return placed;
}

} // namespace

QString cAutoClassChange::captionOf(int mode) {
    QStringList words;
    if (mode & 1)
        words << QStringLiteral("部屋止め");
    if (mode & 2)
        words << QStringLiteral("HP未公開");
    return words.join(QStringLiteral(" + "));
}

bool cAutoClassChange::DoClassChange(int days, int mode) {
    const QDate today = Clock::today();
    const QString cutoff = today.addDays(-days).toString(QStringLiteral("yyyy/MM/dd"));
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    RemoveEarlierLocks(day);
    const QString lockPath = AppEnv::nativePath(AppFolder() + day + QStringLiteral("classchangelock"));
    const QString own = Clock::now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) + QStringLiteral("\r\n")
                        + AppEnv::computerName() + QStringLiteral("\r\n")
                        + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("\r\n");
    const LockOutcome taken = TakeLock(lockPath, own);
    if (taken == LockOutcome::Held)
        return true;
    const bool locked = taken != LockOutcome::Failed;
    std::optional<AppError> failure;
    try {
        // A run that was cut off after its backup goes on with the properties it left;
        // the backup stays the one taken before its first change.
        const bool backedUp = HasChanged(day);
        if (!backedUp || taken == LockOutcome::TakenOver)
            ExecClassChange(day, cutoff, mode, !backedUp);
    } catch (const AppError& e) {
        failure = e;
    }
    // Only this run's own lock goes (one taken over since would name another process).
    if (locked && lockText(lockPath) == own && !QFile::remove(lockPath) && QFile::exists(lockPath))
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

cAutoClassChange::LockOutcome cAutoClassChange::TakeLock(const QString& lockPath, const QString& own) {
    // A few rounds: a lock taken over or removed by another start in between is looked at again.
    for (int round = 0; round < 4; ++round) {
        // Created in one step: of two programs starting together, one gets it.
        const ProcessFiles::Placed placed = placeText(lockPath, own);
        if (placed == ProcessFiles::Placed::Yes)
            return LockOutcome::Taken;
        if (placed == ProcessFiles::Placed::Failed || !QFile::exists(lockPath)) {
            if (round > 0 && placed != ProcessFiles::Placed::Failed)
                continue;
            Logger().ErrorOut(QStringLiteral("cAutoClassChange.CreateLock"), 75, QStringLiteral("パス名が無効です。"), lockPath);
            return LockOutcome::Failed;
        }
        const QString held = lockText(lockPath);
        if (!holderGone(lockPath, held))
            return LockOutcome::Held;
        // The lock of a holder that is gone: of the starts that find it, the one that
        // places a token takes it over. A token names the taker; one whose taker is gone
        // too is followed by the next number, again placed in one exclusive step, so of
        // the starts that find a dead taker's token exactly one goes on.
        const QString base = lockPath + u'.' + holderTag(held) + QStringLiteral(".takeover");
        QString token;
        for (int n = 1; n <= 20 && token.isEmpty(); ++n) {
            const QString next = n == 1 ? base : base + QString::number(n);
            const ProcessFiles::Placed got = placeText(next, own);
            if (got == ProcessFiles::Placed::Yes)
                token = next;
            else if (got == ProcessFiles::Placed::Failed || !holderGone(next, lockText(next)))
                return LockOutcome::Held;
        }
        if (token.isEmpty())
            return LockOutcome::Held;
        bool over = false;
        if (lockText(lockPath) == held) {
            // With the token held nobody else changes this lock: it is replaced whole.
            const QString mine = ProcessFiles::privatePath(lockPath);
            over = writeWhole(mine, own) && ProcessFiles::replace(mine, lockPath);
            QFile::remove(mine);
        }
        if (over) {
            // The tokens of takers that died before this one go with the lock they were for.
            for (int n = 1; n <= 20; ++n)
                if (const QString dead = n == 1 ? base : base + QString::number(n); dead != token)
                    QFile::remove(dead);
        }
        QFile::remove(token);
        if (over) {
            Logger().InfoOut(QStringLiteral("終了したプロセスのロックを引き継ぎました：") + lockPath);
            return LockOutcome::TakenOver;
        }
    }
    return LockOutcome::Held;
}

void cAutoClassChange::RemoveEarlierLocks(const QString& today) {
    static const QRegularExpression lock(QStringLiteral("^(\\d{8})classchangelock(?:\\..*)?$"));
    // A lock or token written under its private name by a start that was killed.
    static const QRegularExpression cut(QStringLiteral("^\\d{8}classchangelock(?:\\.[^.]*\\.takeover\\d*)?\\.([^.]+)\\.tmp$"));
    const QDir folder(AppEnv::nativePath(AppFolder()));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = lock.match(name);
        if (!m.hasMatch())
            continue;
        const QRegularExpressionMatch left = cut.match(name);
        const bool earlier = m.captured(1) < today;
        if (!earlier && !(left.hasMatch() && ProcessFiles::endedOnThisComputer(left.captured(1))))
            continue;
        if (!QFile::remove(folder.filePath(name)) && earlier)
            Logger().ErrorOut(QStringLiteral("cAutoClassChange.RemoveEarlierLocks"), 75, QStringLiteral("パス名が無効です。"),
                              folder.filePath(name));
    }
}

bool cAutoClassChange::HasChanged(const QString& today) const {
    for (const char* name : {"seiyaku-backup.mdb", "SeiyakuUpdate-backupdb.mdb"})
        if (QFile::exists(dbFolder() + today + QString::fromLatin1(name)))
            return true;
    return false;
}

QList<qint32> cAutoClassChange::GetClassData(ldb::Database& db, const QString& cutoff, int mode) const {
    const QString t = ldb::sqltext::bracketName(m_table);
    QString sql = QStringLiteral("SELECT DISTINCT 物件分類変更履歴.物件番号 FROM 物件分類変更履歴 RIGHT OUTER JOIN ") + t
                  + QStringLiteral(" ON 物件分類変更履歴.物件番号=") + t + QStringLiteral(".物件番号 WHERE 物件分類変更履歴.分類=2 AND "
                                                                     "物件分類変更履歴.日付<=")
                  + ldb::sqltext::quoteText(cutoff) + QStringLiteral(" AND ") + t + QStringLiteral(".物件分類=2");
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
                    .arg(ldb::sqltext::quoteText(cutoff))
                    .arg(n),
                ldb::RecordsetKind::ForwardOnly);
            if (later.eof())
                numbers << n;
            later.close();
        }
    } catch (const ldb::DbError& e) {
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
        if (!ProcessFiles::replace(copy, target))
            throw ldb::DbError(75, QStringLiteral("パス名が無効です。"), target);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
    Logger().DebugOut(QStringLiteral("バックアップファイル：") + QFileInfo(source).fileName() + QStringLiteral(" を作成しました。"));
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

void cAutoClassChange::ExecClassChange(const QString& today, const QString& cutoff, int mode, bool backup) {
    ldb::Database db;
    if (m_given) {
        db = *m_given;
    } else if (m_path.isEmpty()) {
        throw VbError(17, VbError::describe(17), QStringLiteral("cAutoClassChange.OpenDatabase"));
    }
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
            closeOwn();
            return;
        }
        if (backup)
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
            if (progress) {
                mShellKt::LetEventsRun();
                progress.reset();
            }
        });
        const QString dayText = QDate::fromString(today, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy/MM/dd"));
        const QString t = ldb::sqltext::bracketName(m_table);
        for (int i = 0; i < numbers.size(); ++i) {
            const qint32 n = numbers[i];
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
