// The file work of the database tools: the dated pair, the compaction, the restore.

#include "datamaint/DatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

#include "core/os/ProcessFiles.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/vb/AppError.h"

namespace DatabaseFiles {

namespace {

const QString kSource = QStringLiteral("DatabaseFiles");

Outcome failed(const AppError& e) { return Outcome{false, e.number(), e.description()}; }

[[noreturn]] void pathError(const QString& path) {
    throw ldb::DbError(75, QStringLiteral("パス名が無効です。 ") + path, kSource);
}

bool renameWith(const RenameFile& rename, const QString& from, const QString& to) {
    return rename ? rename(from, to) : QFile::rename(from, to);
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
            return failed(e);
        }
    }
    return {};
}

Outcome RestorePair(const RestoreRequest& r, const RenameFile& rename) {
    struct Step {
        QString live, saved, copy, kept;
        bool keptMoved = false, copyMoved = false;
    };
    std::vector<Step> steps;
    steps.push_back({r.mainPath, r.chosen, ProcessFiles::privatePath(r.mainPath),
                     QDir(r.restoreFolder).filePath(r.stamp + QString::fromUtf16(kMainName))});
    if (!r.companion.isEmpty())
        steps.push_back({r.mailPath, r.companion, ProcessFiles::privatePath(r.mailPath),
                         QDir(r.restoreFolder).filePath(r.stamp + QString::fromUtf16(kMailName))});
    else if (QFileInfo::exists(r.mailPath))
        // The mail database stays; a copy of it is kept beside the replaced main database.
        steps.push_back({r.mailPath, QString(), QString(),
                         QDir(r.restoreFolder).filePath(r.stamp + QString::fromUtf16(kMailName))});
    const auto undo = [&] {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            if (it->copyMoved)
                QFile::remove(it->live);
            if (it->keptMoved && !it->saved.isEmpty())
                QFile::rename(it->kept, it->live);
            if (it->keptMoved && it->saved.isEmpty())
                QFile::remove(it->kept);
            if (!it->copy.isEmpty())
                QFile::remove(it->copy);
        }
    };
    try {
        std::vector<std::unique_ptr<ldb::ExclusiveFileLock>> locks;
        for (const Step& s : steps)
            locks.push_back(std::make_unique<ldb::ExclusiveFileLock>(s.live));
        for (const Step& s : steps) {
            if (s.saved.isEmpty())
                continue;
            QFile::remove(s.copy);
            if (!QFile::copy(s.saved, s.copy))
                pathError(s.saved);
            QFile::setPermissions(s.copy, QFile::permissions(s.copy) | QFileDevice::WriteOwner);
            ldb::Engine::instance().checkDatabase(s.copy);
        }
        if (!QDir().mkpath(r.restoreFolder))
            pathError(r.restoreFolder);
        for (Step& s : steps) {
            if (s.saved.isEmpty()) {
                if (!QFile::copy(s.live, s.kept))
                    pathError(s.kept);
                s.keptMoved = true;
                continue;
            }
            if (QFileInfo::exists(s.live)) {
                if (!renameWith(rename, s.live, s.kept))
                    pathError(s.live);
                s.keptMoved = true;
            }
            if (!renameWith(rename, s.copy, s.live))
                pathError(s.live);
            s.copyMoved = true;
        }
    } catch (const AppError& e) {
        undo();
        return failed(e);
    }
    return {};
}

} // namespace DatabaseFiles
