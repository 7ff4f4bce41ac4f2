#include "platform/db/FileSwap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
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

// A failed step: 61 when the disk (or the user's quota) is full, else 75; errno is
// the failed call's.
[[noreturn]] void fileError(const QString& path, int error = errno) {
    const int number = error == ENOSPC || error == EDQUOT ? 61 : 75;
    throw DbError(number, VbError::describe(number) + QStringLiteral(" ") + path, kSource);
}

// A file a journal names that is not what its live name is for.
[[noreturn]] void refused(const QString& path) {
    throw DbError(dberr::Refused, QStringLiteral("refused ") + path, kSource);
}

// A swap whose files do not show which of them stand under the live names: its files
// all stay, and recover() returns it (Unproven).
class UnprovenError : public DbError {
public:
    explicit UnprovenError(const QString& path)
        : DbError(75, VbError::describe(75) + QStringLiteral(" ") + path, kSource) {}
};

// The file's number on its file system, "" when it is missing. A rename keeps it, but a
// copy of the folder, another server or a share whose numbers differ between
// workstations does not: only journals written before marks were recorded go by it.
QString identity(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QString::number(qulonglong(st.st_ino));
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

const QByteArray kDatabaseHeader("SQLite format 3", 16);

// What tells the files of a swap apart wherever the folder is reached (copied, moved to
// another server, a share whose file numbers differ between workstations), read from
// the file itself: a database's swap id ("db:" + its application id, which run() writes
// into every fresh database and which later writes keep), any other file's size and
// first bytes ("raw:..."); "-" for a missing file, "?" for one that cannot be read.
QString markOf(const QString& path) {
    QFile f(path);
    if (!f.exists())
        return QStringLiteral("-");
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QByteArray head = f.read(64 << 10);
    if (head.size() >= 100 && head.startsWith(kDatabaseHeader)) {
        const auto byte = [&](int i) { return quint32(quint8(head[i])); };
        return QStringLiteral("db:") + QString::number(byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71));
    }
    return QStringLiteral("raw:") + QString::number(f.size()) + u':' +
           QString::fromLatin1(QCryptographicHash::hash(head, QCryptographicHash::Sha256).toHex());
}

// Gives the fresh database a swap id that neither the live nor the kept file has (its
// application id, in the file's own header); a file that is no database is left as it is.
void stampSwapId(const QString& fresh, const QSet<QString>& taken) {
    if (!markOf(fresh).startsWith(QStringLiteral("db:")))
        return;
    quint32 id = 0;
    while (id == 0 || taken.contains(QStringLiteral("db:") + QString::number(id)))
        id = QRandomGenerator::system()->generate();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(encoded(fresh).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, QByteArray("PRAGMA application_id=" + QByteArray::number(qint32(id))).constData(), nullptr,
                          nullptr, nullptr);
    const int error = rc == SQLITE_FULL ? ENOSPC : EIO;
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        fileError(fresh, error);
}

// The file as it is reached with every link of its folders resolved (the canonical
// folder + the name); "" when the folder does not exist or the file itself is a link.
QString resolvedName(const QString& path) {
    const QFileInfo fi(path);
    if (fi.isSymLink())
        return {};
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + u'/' + fi.fileName();
}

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

// A whole copy of from under to (a new file), flushed; errno tells why it failed.
bool copyWhole(const QString& from, const QString& to) {
    const int in = ::open(encoded(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    ::fstat(in, &st);
    const int out = ::open(encoded(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, (st.st_mode & 0777) | 0200);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        errno = e;
        return false;
    }
    bool ok = true;
    std::vector<char> block(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, block.data() + done, size_t(n - done));
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
        if (!ok)
            break;
    }
    ok = ok && ::fsync(out) == 0;
    const int e = errno;
    ::close(out);
    ::close(in);
    errno = e;
    return ok;
}

// target becomes a whole copy of from, replacing what was there in one step; with link
// a second name of the same file where the file system has hard links (only for a file
// that nobody writes under the other name afterwards).
bool placeCopy(const QString& from, const QString& target, bool link) {
    const QString part = partOf(target);
    QFile::remove(part);
    // A file system without hard links: a whole copy, flushed before it is named.
    const bool placed = (link && ::link(encoded(from).constData(), encoded(part).constData()) == 0) || copyWhole(from, part);
    if (!placed || !renameOver(part, target)) {
        const int e = errno;
        QFile::remove(part);
        errno = e;
        return false;
    }
    syncFolderOf(target);
    return true;
}

struct Entry {
    Move move;
    bool renamed = false;
    QString freshId;    // identity() of the fresh file when the swap began; "" in older journals
    QString freshMark;  // markOf() the fresh and the live file when the swap began; "" in
    QString liveMark;   // older journals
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
                                 {QStringLiteral("freshId"), e.freshId},
                                 {QStringLiteral("freshMark"), e.freshMark},
                                 {QStringLiteral("liveMark"), e.liveMark},
                                 {QStringLiteral("renamed"), e.renamed}});
    const QJsonObject root{{QStringLiteral("state"), j.undo ? QStringLiteral("undo") : QStringLiteral("forward")},
                           {QStringLiteral("dropKept"), j.dropKept},
                           {QStringLiteral("moves"), moves}};
    const QString part = partOf(j.path);
    const QByteArray bytes = QJsonDocument(root).toJson();
    const int fd = ::open(encoded(part).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    int e = errno;
    if (fd >= 0)
        ::close(fd);
    if (ok && !renameOver(part, j.path)) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        QFile::remove(part);
        fileError(j.path, e);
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
        e.freshId = m.value(QStringLiteral("freshId")).toString();
        e.freshMark = m.value(QStringLiteral("freshMark")).toString();
        e.liveMark = m.value(QStringLiteral("liveMark")).toString();
        e.renamed = m.value(QStringLiteral("renamed")).toBool();
        // A journal names only files in its own folder and below, links resolved (a
        // link inside the folder may lead anywhere); any other is not ours.
        const QString inside = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() + u'/';
        for (QString* p : {&e.move.live, &e.move.fresh, &e.move.kept}) {
            if (p->isEmpty())
                continue;
            *p = resolvedName(*p);
            if (p->isEmpty() || !p->startsWith(inside))
                return false;
        }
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

// Where a move stands, told by the files themselves. Old: the live file is the one the
// swap began with (or the move only keeps it); New: the live file is the fresh one;
// Unknown: neither can be shown.
enum class State { Old, New, Unknown };

State stateOf(const Entry& e) {
    if (e.move.fresh.isEmpty())
        return State::Old;
    const bool freshThere = QFileInfo::exists(e.move.fresh);
    if (e.freshMark.isEmpty()) {
        // A journal of before the marks: the file number, then whether the fresh file went.
        if (freshThere)
            return State::Old;
        if (e.freshId.isEmpty() || identity(e.move.live) == e.freshId)
            return State::New;
        return State::Unknown;
    }
    if (e.freshMark == e.liveMark)
        // The same bytes either way (only files that are no databases): a fresh file that
        // went has taken the live name, or it did not matter which stands there.
        return freshThere ? State::Old : State::New;
    const QString live = markOf(e.move.live);
    if (live == e.freshMark)
        return State::New;
    if (live == e.liveMark)
        return State::Old;
    return State::Unknown;
}

// Stops the recovery, leaving every file of the swap, unless each live file is shown
// to be as wanted (the old one for an undo, else the old or the new one).
void requireProven(const Journal& j, bool old) {
    for (const Entry& e : j.entries) {
        const State st = stateOf(e);
        if (st == State::Unknown || (old && st != State::Old))
            throw UnprovenError(e.move.live);
    }
}

// Puts the kept files of the renamed moves back under their live names, removes the
// fresh files that never moved and (dropKept) the kept ones, then the journal; the
// fresh and kept files go only once every live file is shown to be the old one. Every
// step may be repeated: a start finishing an undo cut short does the same again.
void undo(Journal& j, const FileCheck& check = {}) {
    requireProven(j, false);
    for (Entry& e : j.entries)
        e.renamed = e.renamed || stateOf(e) == State::New;
    // A start puts back only files that are what the live names are for.
    if (check)
        for (const Entry& e : j.entries)
            if (e.renamed && QFileInfo::exists(e.move.kept) && !check(e.move.live, e.move.kept))
                refused(e.move.kept);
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
    requireProven(j, true);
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
// files that are still there renamed over their live names. A fresh file that is
// neither under its own name nor under the live one cannot be put in place: the swap
// is undone then and false returned. A live file that is neither the old nor the new
// one stops it (UnprovenError), every file left.
bool forward(Journal& j, const RenameFile& rename, const FileCheck& check = {}) {
    requireProven(j, false);
    bool lost = false;
    for (Entry& e : j.entries) {
        e.renamed = stateOf(e) == State::New;
        lost = lost || (!e.move.fresh.isEmpty() && !e.renamed && !QFileInfo::exists(e.move.fresh));
    }
    if (lost) {
        undo(j, check);
        return false;
    }
    if (check)
        for (const Entry& e : j.entries)
            if (!e.move.fresh.isEmpty() && !e.renamed && !check(e.move.live, e.move.fresh))
                refused(e.move.fresh);
    for (const Entry& e : j.entries) {
        if (e.move.kept.isEmpty() || e.renamed || !QFileInfo::exists(e.move.live))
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
        if (e.move.fresh.isEmpty() || e.renamed)
            continue;
        const bool moved = rename ? rename(e.move.fresh, e.move.live) : renameOver(e.move.fresh, e.move.live);
        if (!moved) {
            const int error = errno;
            undo(j);
            fileError(e.move.live, error);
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
    return true;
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
        Entry e{Move{resolved(m.live), resolved(m.fresh), resolved(m.kept)}, false, identity(m.fresh), {}, markOf(m.live)};
        if (!m.fresh.isEmpty()) {
            // The fresh database carries its swap id, so that a recovery tells it from
            // the live one by what the file under the live name holds.
            stampSwapId(m.fresh, {e.liveMark, m.kept.isEmpty() ? QString() : markOf(m.kept)});
            if (!syncFile(m.fresh))
                fileError(m.fresh);
            e.freshMark = markOf(m.fresh);
        }
        j.entries.push_back(e);
    }
    write(j);
    step(QStringLiteral("journal"));
    try {
        if (!forward(j, rename))
            fileError(j.path, ENOENT);
    } catch (const DbError&) {
        if (QFileInfo::exists(j.path)) {
            try {
                undo(j);
            } catch (const UnprovenError&) {
                // The journal and every file stay for the next start.
            }
        }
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

QList<Unfinished> recover(const QString& folder, const FileCheck& check) {
    QList<Unfinished> left;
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
            left.append(Unfinished{path, Unfinished::Unreadable, QString(), {}});
            continue;
        }
        QList<Move> moves;
        for (const Entry& e : j.entries)
            moves.append(e.move);
        try {
            // Nobody may hold the files: a swap that is still running holds them itself.
            std::vector<std::unique_ptr<ExclusiveFileLock>> locks;
            for (const Entry& e : j.entries)
                locks.push_back(std::make_unique<ExclusiveFileLock>(e.move.live));
            if (j.undo)
                undo(j, check);
            else
                forward(j, {}, check);
        } catch (const DbError& e) {
            const Unfinished::Reason why = dynamic_cast<const UnprovenError*>(&e) ? Unfinished::Unproven
                                           : e.number() == dberr::FileInUse ? Unfinished::Held
                                           : e.number() == 61             ? Unfinished::NoRoom
                                           : e.number() == dberr::Refused ? Unfinished::Refused
                                                                          : Unfinished::Failed;
            left.append(Unfinished{path, why, e.description(), moves});
        }
    }
    return left;
}

QSet<QString> namedFiles(const QList<Unfinished>& swaps) {
    QSet<QString> files;
    for (const Unfinished& u : swaps)
        for (const Move& m : u.moves)
            for (const QString& p : {m.live, m.fresh, m.kept}) {
                if (p.isEmpty())
                    continue;
                for (const QString& f : {p, p + QStringLiteral("-journal"), lockFilePath(p), partOf(p)})
                    files.insert(QDir::cleanPath(f));
            }
    return files;
}

} // namespace ldb::FileSwap
