#include "platform/db/FileSwap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/vb/VbError.h"

namespace ldb::FileSwap {

namespace {

const QString kSource = QStringLiteral("FileSwap");
const QString kSuffix = QStringLiteral(".swap");

StepHook& stepHook() {
    static StepHook h;
    return h;
}

void step(const QString& name) {
    if (stepHook())
        stepHook()(name);
}

[[noreturn]] void fileError(const QString& path) {
    throw DbError(75, VbError::describe(75) + QStringLiteral(" ") + path, kSource);
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool syncFile(const QString& path) {
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncFolderOf(const QString& path) { syncFile(QFileInfo(path).absolutePath()); }

bool renameOver(const QString& from, const QString& to) {
    return ::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

// A temporary name beside target for a file on its way there; the swap holds the
// live files' locks, so no other swap uses it meanwhile.
QString partOf(const QString& target) { return target + QStringLiteral(".swappart"); }

// target becomes a whole copy of from, replacing what was there in one step; with link
// a second name of the same file where the file system has hard links (only for a file
// that nobody writes under the other name afterwards).
bool placeCopy(const QString& from, const QString& target, bool link) {
    const QString part = partOf(target);
    QFile::remove(part);
    bool placed = link && ::link(encoded(from).constData(), encoded(part).constData()) == 0;
    if (!placed) {
        // A file system without hard links: a whole copy, flushed before it is named.
        placed = QFile::copy(from, part);
        if (placed) {
            QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::WriteOwner);
            placed = syncFile(part);
        }
    }
    if (!placed || !renameOver(part, target)) {
        QFile::remove(part);
        return false;
    }
    syncFolderOf(target);
    return true;
}

struct Entry {
    Move move;
    bool renamed = false;
};

struct Journal {
    QString path;
    bool undo = false;
    bool dropKept = false;
    std::vector<Entry> entries;
};

// Paths are recorded relative to the journal's folder: another workstation reaches
// the shared folder under another path.
QString relative(const Journal& j, const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(j.path).dir().relativeFilePath(path);
}
QString absolute(const Journal& j, const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(j.path).dir().absoluteFilePath(path));
}

void write(const Journal& j) {
    QJsonArray moves;
    for (const Entry& e : j.entries)
        moves.append(QJsonObject{{QStringLiteral("live"), relative(j, e.move.live)},
                                 {QStringLiteral("fresh"), relative(j, e.move.fresh)},
                                 {QStringLiteral("kept"), relative(j, e.move.kept)},
                                 {QStringLiteral("renamed"), e.renamed}});
    const QJsonObject root{{QStringLiteral("state"), j.undo ? QStringLiteral("undo") : QStringLiteral("forward")},
                           {QStringLiteral("dropKept"), j.dropKept},
                           {QStringLiteral("moves"), moves}};
    const QString part = partOf(j.path);
    QFile f(part);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fileError(j.path);
    const QByteArray bytes = QJsonDocument(root).toJson();
    const bool ok = f.write(bytes) == bytes.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (!ok || !renameOver(part, j.path)) {
        QFile::remove(part);
        fileError(j.path);
    }
    syncFolderOf(j.path);
}

bool read(const QString& path, Journal& j) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    j.path = path;
    j.undo = root.value(QStringLiteral("state")).toString() == u"undo";
    j.dropKept = root.value(QStringLiteral("dropKept")).toBool();
    for (const QJsonValue& v : root.value(QStringLiteral("moves")).toArray()) {
        const QJsonObject m = v.toObject();
        Entry e;
        e.move.live = absolute(j, m.value(QStringLiteral("live")).toString());
        e.move.fresh = absolute(j, m.value(QStringLiteral("fresh")).toString());
        e.move.kept = absolute(j, m.value(QStringLiteral("kept")).toString());
        e.renamed = m.value(QStringLiteral("renamed")).toBool();
        // A journal names only files in its own folder and below; any other is not ours.
        const QString inside = QFileInfo(path).absolutePath() + u'/';
        for (const QString& p : {e.move.live, e.move.fresh, e.move.kept})
            if (!p.isEmpty() && !p.startsWith(inside))
                return false;
        if (e.move.live.isEmpty())
            return false;
        j.entries.push_back(e);
    }
    return true;
}

void removeJournal(const Journal& j) {
    QFile::remove(j.path);
    QFile::remove(partOf(j.path));
    syncFolderOf(j.path);
}

// The lock file a check or open of the fresh file left under the fresh name.
void removeFreshCompanions(const Move& m) {
    if (m.fresh.isEmpty())
        return;
    QFile::remove(lockFilePath(m.fresh));
    QFile::remove(m.fresh + QStringLiteral("-journal"));
}

// Puts the kept files of the renamed moves back under their live names, removes the
// fresh files that never moved and (dropKept) the kept ones, then the journal. Every
// step may be repeated: a start finishing an undo cut short does the same again.
void undo(Journal& j) {
    j.undo = true;
    write(j);
    step(QStringLiteral("undo"));
    for (const Entry& e : j.entries) {
        if (!e.renamed || !QFileInfo::exists(e.move.kept))
            continue;
        // A kept file that goes anyway moves back; one that stays is copied back.
        const bool back = j.dropKept ? renameOver(e.move.kept, e.move.live) : placeCopy(e.move.kept, e.move.live, false);
        if (!back)
            fileError(e.move.live);
        syncFolderOf(e.move.live);
    }
    for (const Entry& e : j.entries) {
        if (!e.move.fresh.isEmpty() && !e.renamed)
            QFile::remove(e.move.fresh);
        removeFreshCompanions(e.move);
        QFile::remove(partOf(e.move.live));
        QFile::remove(partOf(e.move.kept));
    }
    if (j.dropKept)
        for (const Entry& e : j.entries)
            if (!e.move.kept.isEmpty())
                QFile::remove(e.move.kept);
    removeJournal(j);
}

// The forward steps from wherever they stand: kept files made where missing, fresh
// files that are still there renamed over their live names.
void forward(Journal& j, const RenameFile& rename) {
    for (const Entry& e : j.entries) {
        if (e.move.kept.isEmpty() || e.renamed || !QFileInfo::exists(e.move.live))
            continue;
        // A fresh file that is gone has been renamed: the live file is the new one then.
        if (!e.move.fresh.isEmpty() && !QFileInfo::exists(e.move.fresh))
            continue;
        if (!e.move.fresh.isEmpty() || !QFileInfo::exists(e.move.kept)) {
            // The old live file is written by nobody once the fresh one has its name;
            // a live file that stays is copied.
            if (!placeCopy(e.move.live, e.move.kept, !e.move.fresh.isEmpty()))
                fileError(e.move.kept);
            step(QStringLiteral("kept ") + QFileInfo(e.move.live).fileName());
        }
    }
    for (Entry& e : j.entries) {
        if (e.move.fresh.isEmpty() || !QFileInfo::exists(e.move.fresh)) {
            e.renamed = !e.move.fresh.isEmpty();
            continue;
        }
        const bool moved = rename ? rename(e.move.fresh, e.move.live) : renameOver(e.move.fresh, e.move.live);
        if (!moved) {
            undo(j);
            fileError(e.move.live);
        }
        e.renamed = true;
        syncFolderOf(e.move.live);
        step(QStringLiteral("renamed ") + QFileInfo(e.move.live).fileName());
    }
    for (const Entry& e : j.entries) {
        removeFreshCompanions(e.move);
        QFile::remove(partOf(e.move.kept));
    }
    removeJournal(j);
}

} // namespace

void setStepHook(StepHook hook) { stepHook() = std::move(hook); }

void run(const QString& journal, const QList<Move>& moves, bool dropKept, const RenameFile& rename) {
    // One spelling of every folder (links resolved), so that the journal's relative
    // names lead to the same files from wherever the folder is reached.
    const auto resolved = [](const QString& path) {
        if (path.isEmpty())
            return path;
        const QFileInfo fi(path);
        const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
        return (folder.isEmpty() ? fi.absolutePath() : folder) + u'/' + fi.fileName();
    };
    Journal j;
    j.path = resolved(journal);
    j.dropKept = dropKept;
    for (const Move& m : moves) {
        if (!m.fresh.isEmpty() && !syncFile(m.fresh))
            fileError(m.fresh);
        j.entries.push_back(Entry{Move{resolved(m.live), resolved(m.fresh), resolved(m.kept)}, false});
    }
    write(j);
    step(QStringLiteral("journal"));
    try {
        forward(j, rename);
    } catch (const DbError&) {
        if (QFileInfo::exists(j.path))
            undo(j);
        throw;
    }
}

QStringList journals(const QString& folder) {
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden))
        out << dir.filePath(name);
    return out;
}

QStringList recover(const QString& folder) {
    QStringList left;
    // A journal cut while it was first written: its swap never began.
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix + QStringLiteral(".swappart")}, QDir::Files | QDir::Hidden)) {
        const QString journal = dir.filePath(name.left(name.size() - int(QStringLiteral(".swappart").size())));
        if (QFileInfo::exists(journal))
            continue;
        try {
            const ExclusiveFileLock lock(journal.left(journal.size() - int(kSuffix.size())));
            QFile::remove(dir.filePath(name));
        } catch (const DbError&) {
        }
    }
    for (const QString& path : journals(folder)) {
        Journal j;
        if (!read(path, j)) {
            left << path;
            continue;
        }
        try {
            // Nobody may hold the files: a swap that is still running holds them itself.
            std::vector<std::unique_ptr<ExclusiveFileLock>> locks;
            for (const Entry& e : j.entries)
                locks.push_back(std::make_unique<ExclusiveFileLock>(e.move.live));
            if (j.undo)
                undo(j);
            else
                forward(j, {});
        } catch (const DbError&) {
            left << path;
        }
    }
    return left;
}

} // namespace ldb::FileSwap
