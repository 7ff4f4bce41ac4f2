// The file work of the database tools: the dated pair, the compaction, the restore.

#include "datamaint/DatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

#include "core/os/ProcessFiles.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/FileSwap.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Workspace.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"

#include <sqlite3.h>

namespace DatabaseFiles {

namespace {

const QString kSource = QStringLiteral("DatabaseFiles");

Outcome failed(const AppError& e) { return Outcome{false, e.number(), e.description()}; }

[[noreturn]] void pathError(const QString& path) {
    throw ldb::DbError(75, QStringLiteral("パス名が無効です。 ") + path, kSource);
}

QString notUsableText(SavedKind kind) {
    return QStringLiteral("このファイルは") + QString::fromUtf16(kind == SavedKind::Main ? kMainName : kMailName) +
           QStringLiteral("として使えるデータベースではありません。");
}

const QString kNewerText =
    QStringLiteral("このデータベースは新しいバージョンのプログラムで作成されたため、このプログラムでは使えません。");

// The text of a tool that stopped for want of room in folder (the live files as they were).
QString fullDiskText(const QString& folder) {
    return VbError::describe(61) + QStringLiteral("（") + QDir::cleanPath(folder) + QStringLiteral("）現在のデータベースは変更していません。");
}

bool isDiskFull(const AppError& e) {
    const auto* db = dynamic_cast<const ldb::DbError*>(&e);
    return e.number() == 61 || (db != nullptr && (db->sqliteCode() & 0xff) == SQLITE_FULL);
}

// Whether the file records a later schema level than this program's, read from the file
// itself without writing anything (no lock file, no journal); false when it cannot be
// read so (the check of the copy then tells).
bool recordsNewerLevel(const QString& path) {
    try {
        return ldb::Engine::instance().schemaLevel(path) > ldb::SchemaRegistry::instance().schemaLevel();
    } catch (const AppError&) {
        return false;
    }
}

} // namespace

QString BackupPrefix(const QString& folder, const QDate& day) {
    QString f = folder;
    if (!f.endsWith(u'/'))
        f += u'/';
    return f + day.toString(QStringLiteral("yyMMdd")) + u'-';
}

Outcome BackupPair(const QString& mainPath, const QString& mailPath, const QString& prefix, const QString& connect) {
    const std::pair<QString, QString> files[] = {{mainPath, prefix + QString::fromUtf16(kMainName)},
                                                 {mailPath, prefix + QString::fromUtf16(kMailName)}};
    for (const auto& [live, target] : files) {
        if (!QFileInfo::exists(live))
            continue;
        const QString copy = ProcessFiles::privatePath(target);
        try {
            ldb::Engine::instance().backupDatabase(live, copy, connect);
            if (!ProcessFiles::replace(copy, target))
                pathError(target);
        } catch (const AppError& e) {
            QFile::remove(copy);
            QFile::remove(copy + QStringLiteral("-journal"));
            return failed(e);
        }
    }
    return {};
}

std::optional<QString> MailCompanion(const QString& chosen) {
    const QFileInfo fi(chosen);
    const QString name = fi.fileName();
    const qsizetype at = name.indexOf(QString::fromUtf16(kMainName), 0, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    return fi.dir().filePath(name.left(at) + QString::fromUtf16(kMailName));
}

QString TimeStamp(const QDateTime& at, const QString& suffix) {
    return at.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + suffix;
}

Outcome CompactMain(const QString& mainPath, const QString& tempPath, const QString& backupPath,
                    const QString& workPath, const QString& connect, const RenameFile& rename) {
    try {
        if (QFileInfo::exists(tempPath) && !QFile::remove(tempPath))
            pathError(tempPath);
        ldb::Engine::instance().compactAndSwapDatabase(mainPath, tempPath, backupPath, connect, rename);
    } catch (const AppError& e) {
        if (isDiskFull(e))
            return Outcome{false, 61, fullDiskText(QFileInfo(tempPath).absolutePath())};
        return failed(e);
    }
    if (!workPath.isEmpty() && QFileInfo::exists(workPath)) {
        // The work database is the user's own scratch file: compacted in place by rename.
        const QString tmp = ProcessFiles::privatePath(workPath, QStringLiteral(".compact"));
        try {
            QFile::remove(tmp);
            ldb::Engine::instance().compactDatabase(workPath, tmp);
            if (!ProcessFiles::replace(tmp, workPath))
                pathError(workPath);
        } catch (const AppError& e) {
            QFile::remove(tmp);
            if (isDiskFull(e))
                return Outcome{false, 61, fullDiskText(QFileInfo(tmp).absolutePath())};
            return failed(e);
        }
    }
    return {};
}

bool HasDatabaseHeader(const QString& path) {
    QFile f(path);
    static const QByteArray header("SQLite format 3", 16);
    return f.open(QIODevice::ReadOnly) && f.read(16) == header;
}

Outcome CheckSavedDatabase(const QString& path, SavedKind kind, const QString& connect, ldb::Engine::Check depth) {
    // The check opens the file: a lock file it made beside a saved copy goes again.
    const QString lockFile = ldb::lockFilePath(ldb::Engine::canonicalPath(path));
    const bool hadLockFile = QFileInfo::exists(lockFile);
    struct LockFileBack {
        const QString& path;
        bool keep;
        ~LockFileBack() {
            ldb::Engine::instance().closeResting(path);
            if (!keep)
                QFile::remove(ldb::lockFilePath(ldb::Engine::canonicalPath(path)));
        }
    } back{path, hadLockFile};
    bool newer = false;
    try {
        if (!HasDatabaseHeader(path))
            ldb::dberr::raise(ldb::dberr::UnrecognizedFormat, path);
        ldb::Engine::instance().checkDatabase(path, depth);
        ldb::Engine::instance().systemFileVersion(path, connect);
        // A file of a later program holds what this one cannot use; an earlier one is
        // brought up when it is opened.
        newer = ldb::Engine::instance().schemaLevel(path) > ldb::SchemaRegistry::instance().schemaLevel();
        if (newer)
            ldb::dberr::raise(ldb::dberr::UnrecognizedFormat, path);
        ldb::Database d = ldb::Engine::instance().defaultWorkspace().openDatabase(path, false, true, connect);
        const char16_t* table = kind == SavedKind::Main ? u"VPN管理者マスタ" : u"メールフォルダ";
        const bool ours = d.tableExists(table);
        d.close();
        if (!ours)
            ldb::dberr::raise(ldb::dberr::UnrecognizedFormat, path);
    } catch (const AppError& e) {
        Outcome refused{false, e.number(), e.description(), true};
        refused.text = newer ? kNewerText
                       : e.number() == ldb::dberr::BadPassword
                           ? QStringLiteral("このデータベースは現在のパスワードで開けません。")
                           : notUsableText(kind);
        return refused;
    }
    return {};
}

Outcome RestorePair(const RestoreRequest& r, const RenameFile& rename) {
    struct Step {
        QString live, saved, copy, kept;
        SavedKind kind;
    };
    std::vector<Step> steps;
    steps.push_back({r.mainPath, r.chosen, ProcessFiles::privatePath(r.mainPath),
                     QDir(r.restoreFolder).filePath(r.stamp + QString::fromUtf16(kMainName)), SavedKind::Main});
    if (!r.companion.isEmpty())
        steps.push_back({r.mailPath, r.companion, ProcessFiles::privatePath(r.mailPath),
                         QDir(r.restoreFolder).filePath(r.stamp + QString::fromUtf16(kMailName)), SavedKind::Mail});
    else if (QFileInfo::exists(r.mailPath))
        // The mail database stays; a copy of it is kept beside the replaced main database.
        steps.push_back({r.mailPath, QString(), QString(),
                         QDir(r.restoreFolder).filePath(r.stamp + QString::fromUtf16(kMailName)), SavedKind::Mail});
    const auto removeCopies = [&] {
        for (const Step& s : steps) {
            if (s.copy.isEmpty())
                continue;
            QFile::remove(s.copy);
            QFile::remove(s.copy + QStringLiteral("-journal"));
            QFile::remove(ldb::lockFilePath(s.copy));
        }
    };
    // A chosen file that is no SQLite database at all is refused before anything is
    // locked or copied.
    for (const Step& s : steps)
        if (!s.saved.isEmpty() && !HasDatabaseHeader(s.saved))
            return Outcome{false, ldb::dberr::UnrecognizedFormat,
                           QFileInfo(s.saved).fileName() + QStringLiteral("\r\n") + notUsableText(s.kind), true};
    // Nor is a file of a later program worth its copy: its level is read from it first.
    for (const Step& s : steps)
        if (!s.saved.isEmpty() && recordsNewerLevel(s.saved))
            return Outcome{false, ldb::dberr::UnrecognizedFormat, QFileInfo(s.saved).fileName() + QStringLiteral("\r\n") + kNewerText,
                           true};
    try {
        std::vector<std::unique_ptr<ldb::ExclusiveFileLock>> locks;
        for (const Step& s : steps)
            locks.push_back(std::make_unique<ldb::ExclusiveFileLock>(s.live));
        // A transaction a killed process left half-written is rolled back first: the
        // kept file is whole, and no journal of the old file meets the new one.
        for (const Step& s : steps)
            if (QFileInfo::exists(s.live))
                ldb::Engine::instance().settleJournal(s.live);
        for (const Step& s : steps) {
            if (s.saved.isEmpty())
                continue;
            QString error;
            bool full = false;
            if (!ProcessFiles::copyInto(s.saved, s.copy, &error, &full)) {
                if (full)
                    throw ldb::DbError(61, fullDiskText(QFileInfo(s.copy).absolutePath()), kSource);
                pathError(s.saved);
            }
            // The copy is what takes the live name: it is the one that must be ours.
            Outcome checked = CheckSavedDatabase(s.copy, s.kind, r.connect, ldb::Engine::Check::Whole);
            ldb::Engine::instance().closeResting(s.copy);
            if (!checked.ok) {
                checked.text = QFileInfo(s.saved).fileName() + QStringLiteral("\r\n") + checked.text;
                removeCopies();
                return checked;
            }
        }
        if (!QDir().mkpath(r.restoreFolder))
            pathError(r.restoreFolder);
        QList<ldb::FileSwap::Move> moves;
        for (const Step& s : steps)
            moves.append(ldb::FileSwap::Move{QFileInfo(s.live).absoluteFilePath(),
                                             s.copy.isEmpty() ? QString() : QFileInfo(s.copy).absoluteFilePath(),
                                             QFileInfo(s.kept).absoluteFilePath()});
        // Both files in one recorded swap: a cut leaves both old or both new.
        ldb::FileSwap::run(SwapJournal(r.mainPath), moves, true, rename);
    } catch (const AppError& e) {
        removeCopies();
        return failed(e);
    }
    removeCopies();
    return {};
}

Outcome UndoRestore(const RestoreRequest& r, const RenameFile& rename) {
    const QString keptMain = QDir(r.restoreFolder).filePath(r.stamp + QString::fromUtf16(kMainName));
    const QString keptMail = QDir(r.restoreFolder).filePath(r.stamp + QString::fromUtf16(kMailName));
    QList<ldb::FileSwap::Move> moves;
    if (QFileInfo::exists(keptMain))
        moves.append(ldb::FileSwap::Move{QFileInfo(r.mainPath).absoluteFilePath(), QFileInfo(keptMain).absoluteFilePath(), {}});
    if (!r.companion.isEmpty() && QFileInfo::exists(keptMail))
        moves.append(ldb::FileSwap::Move{QFileInfo(r.mailPath).absoluteFilePath(), QFileInfo(keptMail).absoluteFilePath(), {}});
    try {
        std::vector<std::unique_ptr<ldb::ExclusiveFileLock>> locks;
        for (const ldb::FileSwap::Move& m : std::as_const(moves))
            locks.push_back(std::make_unique<ldb::ExclusiveFileLock>(m.live));
        if (!moves.isEmpty())
            ldb::FileSwap::run(SwapJournal(r.mainPath), moves, false, rename);
    } catch (const AppError& e) {
        return failed(e);
    }
    // The mail database did not move: what the restore kept of it only repeats it.
    if (r.companion.isEmpty())
        QFile::remove(keptMail);
    return {};
}

QString SwapJournal(const QString& mainPath) { return QFileInfo(mainPath).absoluteFilePath() + QStringLiteral(".swap"); }

} // namespace DatabaseFiles
