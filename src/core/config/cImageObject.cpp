/*
 * Turns a property number, an image slot and its publishing state into a file path, and answers
 * whether that file exists. The folder rule picks the base folder, the name methods add the slot
 * and the current prefix letter, and the result stays a system text until localPath or
 * AppEnv::nativePath converts it for the file system. Movies and EGG Photo pages are found by
 * prefix through one cached folder listing shared by the whole process. Check composes its path
 * separately for speed and keeps its own caches under checkLock. Folders and the prefix letter
 * must be set before paths are asked for, since every later name depends on them.
 */
#include "core/config/cImageObject.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <optional>
#include <mutex>
#include <shared_mutex>

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/os/AppEnv.h"

namespace {

// An empty folder stays empty, so its files sit directly under the program folder. Only a
// backslash counts as an ending here: "Html" becomes "Html\".
QString withBackslash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'\\') ? folder : folder + u'\\';
}

QByteArray localPath(const QString& systemPath) { return QFile::encodeName(AppEnv::nativePath(systemPath)); }

// The entries of the movie folders, so that a movie or EGG Photo page is found without
// reading the folder on every question. A folder is read again when its stamps change;
// stamps younger than kTrustNs are not trusted (a file system may stamp two changes in
// the same tick alike), and the folder is read again until they are old enough.
class FolderEntries {
public:
    // The first file name, in name order ignoring letter case, that begins with prefix
    // (letter case ignored); "" when none or when the folder does not exist.
    QString firstWithPrefix(const QString& systemFolder, const QString& prefix) {
        // The lock is held through the folder read and the stat, because current() hands out a
        // pointer into m_listings that another thread could otherwise invalidate. The name is
        // returned as a copy for the same reason.
        QMutexLocker lock(&m_mutex);
        const QByteArray folder = localPath(systemFolder);
        const QString wanted = prefix.toCaseFolded();
        // The second round runs only after a found name turned out to be gone; a second miss gives
        // "" instead of looping on a folder that keeps changing.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Listing* listing = current(folder);
            if (!listing)
                return QString();
            // The names are sorted by folded text, so the first one not below the prefix is also
            // the first that can begin with it. With "k12pa.mp4", "k12pa.wmv" and "k12pax.htm",
            // the prefix "k12pa." stops at "k12pa.mp4".
            const auto it = std::lower_bound(listing->names.begin(), listing->names.end(), wanted,
                                             [](const Name& n, const QString& w) { return n.folded < w; });
            if (it == listing->names.end() || !it->folded.startsWith(wanted))
                return QString();
            // A file removed behind a stamp that did not change: read the folder again.
            struct stat st;
            const QByteArray file = folder + '/' + QFile::encodeName(it->name);
            if (::stat(file.constData(), &st) == 0 && S_ISREG(st.st_mode))
                return it->name;
            // This ends the life of listing and it; neither may be used before the next round
            // fetches them anew.
            m_listings.remove(folder);
        }
        return QString();
    }

    void clear() {
        QMutexLocker lock(&m_mutex);
        m_listings.clear();
    }

private:
    // The folded text serves sorting and searching; the name keeps the spelling on disk, which is
    // needed to open the file where letter case matters.
    struct Name {
        QString folded;
        QString name;
    };
    // Inode and device are compared too, so a folder replaced by another one with the same times
    // is still noticed.
    struct Stamp {
        qint64 mtime = 0, ctime = 0;
        quint64 inode = 0, device = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Listing {
        Stamp stamp;
        bool trusted = false;
        std::vector<Name> names;
    };
    static constexpr qint64 kTrustNs = 200'000'000;
    // Number of folders remembered; when it is reached the whole table is dropped, which costs
    // only a fresh read of each folder.
    static constexpr int kLimit = 64;

    static qint64 ns(const struct timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }
    // False means that the path is missing, unreadable for stat or not a folder; out is then left
    // unchanged.
    static bool stampOf(const QByteArray& folder, Stamp& out) {
        struct stat st;
        if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
        out = Stamp{ns(st.st_mtim), ns(st.st_ctim), quint64(st.st_ino), quint64(st.st_dev)};
        return true;
    }
    // The wall clock is used because the result is compared with file times, which a monotonic
    // clock could not be.
    static qint64 nowNs() {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        return ns(t);
    }

    // Gives the folder's listing, read again unless a trusted one with the same stamp is held;
    // null when there is no such folder. The caller must hold m_mutex, and the pointer lasts only
    // until m_listings changes next.
    const Listing* current(const QByteArray& folder) {
        Stamp stamp;
        if (!stampOf(folder, stamp)) {
            m_listings.remove(folder);
            return nullptr;
        }
        auto it = m_listings.find(folder);
        if (it != m_listings.end() && it->trusted && it->stamp == stamp)
            return &*it;
        Listing fresh;
        fresh.stamp = stamp;
        const QDir dir(QFile::decodeName(folder));
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
        fresh.names.reserve(size_t(names.size()));
        for (const QString& n : names)
            fresh.names.push_back(Name{n.toCaseFolded(), n});
        // Names that differ only in letter case are ordered by their exact spelling, so the first
        // match does not depend on the order in which the file system lists them.
        std::sort(fresh.names.begin(), fresh.names.end(), [](const Name& a, const Name& b) {
            return a.folded != b.folded ? a.folded < b.folded : a.name < b.name;
        });
        Stamp after;
        // The stamp taken before the read must still hold after it, or a change made meanwhile
        // could be missed. A folder changed 100 ms ago is stored untrusted and read again at the
        // next question; one changed a second ago is trusted. A time in the future gives a
        // negative age and is not trusted either.
        fresh.trusted = stampOf(folder, after) && after == stamp && nowNs() - stamp.mtime > kTrustNs;
        if (m_listings.size() >= kLimit)
            m_listings.clear();
        return &*m_listings.insert(folder, std::move(fresh));
    }

    QMutex m_mutex;
    QHash<QByteArray, Listing> m_listings;
};

FolderEntries& folderEntries() {
    static FolderEntries entries;
    return entries;
}

// Check's caches (native folder prefixes, the listed folders) are shared by the threads
// that build pages side by side.
std::shared_mutex& checkLock() {
    static std::shared_mutex lock;
    return lock;
}

} // namespace

// Check compares the program folder with the one its cache was built for, so a change here needs
// no clearing of m_nativeFolders.
void cImageObject::setAPLSourcePath(const QString& folder) {
    m_aplSourcePath = folder.isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/') ? folder : folder + u'\\';
}

QString cImageObject::programFolder() const { return m_aplSourcePath.isEmpty() ? AppFolder() : m_aplSourcePath; }

// These setters leave Check's cache alone: its entries are keyed by the folder text, so a new
// folder simply finds no entry yet.
void cImageObject::setPLANSourcePath(const QString& folder) { m_planSourcePath = withBackslash(folder); }
void cImageObject::setDRAWSourcePath(const QString& folder) { m_drawSourcePath = withBackslash(folder); }
void cImageObject::setJPEGSourcePath(const QString& folder) { m_jpegSourcePath = withBackslash(folder); }
void cImageObject::setHTMLSourcePath(const QString& folder) { m_htmlSourcePath = withBackslash(folder); }
void cImageObject::setMEMBERSourcePath(const QString& folder) { m_memberSourcePath = withBackslash(folder); }
void cImageObject::setICONSourcePath(const QString& folder) { m_iconSourcePath = withBackslash(folder); }
void cImageObject::setTEMPSourcePath(const QString& folder) { m_tempSourcePath = withBackslash(folder); }

// The cached native prefixes end with the old letter, so they must go when it changes. No lock is
// taken here: set the letter before other threads start calling Check.
void cImageObject::setSymbolIndex(qint32 index) {
    static const char* const letters[] = {"k", "m", "t", "z", "i"};
    m_nativeFolders.clear();
    m_symbolIndex = index;
    m_symbolString = index >= 0 && index <= 4 ? QString::fromLatin1(letters[index]) : QString();
}

cImageObject& ImageObject() {
    static cImageObject store;
    return store;
}

// ---- slot mapping ----

qint16 cImageObject::Photo_GroupGet(qint32 slot) const {
    // Together with Photo_OrderNumber this splits a slot into kind and order, and PictureFolder
    // joins them again: slot 12 gives kind 1, order 4, and back "12"; slot 13 gives kind 2, order
    // 6, and back "13". Change the three together.
    switch (slot) {
    case 0: return 0;
    case 1: case 2: case 11: case 12: return 1;
    case 3: return 3;
    case 9: return 4;
    case 10: return 5;
    default: return 2;
    }
}

// The numbering within a kind runs on across the gaps between slots: photos 4 to 8 are 1 to 5 and
// slot 13 continues with 6, just as slot 11 continues slot 2 with 3.
qint16 cImageObject::Photo_OrderNumber(qint32 slot) const {
    switch (slot) {
    case 0: case 3: case 9: case 10: return 1;
    case 1: case 2: return qint16(slot);
    case 4: case 5: case 6: case 7: case 8: return qint16(slot - 3);
    case 11: case 12: return qint16(slot - 8);
    default: return qint16(slot - 7);  // 13..27 -> 6..20, 28 -> 21, -1 -> -8
    }
}

// An order outside its kind can land on a slot of another kind: kind 1 with order 0 gives "8", a
// photo slot. Callers must pass orders that belong to the kind.
QString cImageObject::PictureFolder(qint16 kind, qint32 order) const {
    switch (kind) {
    case 0: return QStringLiteral("0");
    case 1: return QString::number(order == 1 || order == 2 ? order : order + 8);
    case 2: return QString::number(order >= 1 && order <= 5 ? order + 3 : order + 7);
    case 3: return QStringLiteral("3");
    case 4: return QStringLiteral("9");
    case 5: return QStringLiteral("10");
    default: return QString();
    }
}

QString cImageObject::ImageNumberName(qint16 kind, qint32 order) const {
    switch (kind) {
    case 0: return QStringLiteral("原紙");
    case 1: return QStringLiteral("間取") + QString::number(order);
    case 2: return QStringLiteral("写真") + QString::number(order);
    case 3: return QStringLiteral("図面");
    case 4: return QStringLiteral("地図");
    case 5: return QStringLiteral("動画");
    default: return QString();
    }
}

// ---- names and paths ----

QString cImageObject::ImageFolderFor(qint32 cls, PublishFlag publish, qint32 member) const {
    // The member flag matters only once class and publish flag have both allowed publishing; an
    // unpublished member-only slot stays in the JPEG folder.
    if (cls != 0 || !isPublished(publish))
        return m_jpegSourcePath;
    return member != 0 ? m_memberSourcePath : m_htmlSourcePath;
}

namespace {
// These slots stay in the JPEG folder even when the class is 0 and the flag says published, so
// every path builder must ask this before the folder rule.
bool alwaysPrivate(qint32 slot) { return slot == 0 || slot == 3 || slot == 9; }
} // namespace

QString cImageObject::ImageName(qint32 number, qint32 slot) const {
    return m_symbolString + QString::number(number) + u'p' + QString::number(slot) + QStringLiteral(".jpg");
}

// With letter "k", number 123 and slot 4, a published public slot of class 0 gives the program
// folder + "Html\4\k123p4.jpg"; unpublished it is "Jpeg\4\k123p4.jpg".
QString cImageObject::ImagePath(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const {
    const QString folder = alwaysPrivate(slot) ? m_jpegSourcePath : ImageFolderFor(cls, publish, member);
    return programFolder() + folder + QString::number(slot) + u'\\' + ImageName(number, slot);
}

QString cImageObject::PhotoFolderPath(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const {
    const QString folder = alwaysPrivate(slot) ? m_jpegSourcePath : ImageFolderFor(cls, publish, member);
    return programFolder() + folder + (slot == 10 ? QStringLiteral("a") : QString::number(slot));
}

QString cImageObject::PlanName(qint32 number, qint32 slot) const {
    return m_symbolString + QString::number(number) + u'p' + QString::number(slot) + QStringLiteral(".zch");
}

QString cImageObject::PlanPath(qint32 number, qint32 slot) const {
    return programFolder() + m_planSourcePath + QString::number(slot) + u'\\' + PlanName(number, slot);
}

QString cImageObject::DrawName(qint32 number) const {
    return m_symbolString + QString::number(number) + QStringLiteral("p3.txt");
}

// Layout files lie side by side in one folder, without the sub-folder per slot that plans and
// pictures have.
QString cImageObject::DrawPath(qint32 number) const { return programFolder() + m_drawSourcePath + DrawName(number); }

// ---- slot 10 ----

QString cImageObject::MovieFolder(qint32 cls, PublishFlag publish, qint32 member) const {
    return programFolder() + ImageFolderFor(cls, publish, member) + QStringLiteral("a\\");
}

QString cImageObject::firstEntryWithPrefix(const QString& folder, const QString& prefix) const {
    return folderEntries().firstWithPrefix(folder, prefix);
}

void cImageObject::forgetFolderEntries() const { folderEntries().clear(); }

// The dot at the end of the prefix keeps the EGG Photo page "k12pax.htm" from being taken for a
// movie, and the "pa" after the number keeps 12 from matching files of 123.
QString cImageObject::MovieName(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const {
    return firstEntryWithPrefix(MovieFolder(cls, publish, member),
                                m_symbolString + QString::number(number) + QStringLiteral("pa."));
}

// Without a GoPano page and without a movie, the result is the movie folder itself, not an empty
// text. The existence tests accept only ordinary files, so this still counts as missing.
QString cImageObject::MoviePath(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const {
    if (IsGoPanoHTML(number, cls, publish, member))
        return GetGoPanoDirPath(number, cls, publish, member) + QStringLiteral("\\gopano.html");
    return MovieFolder(cls, publish, member) + MovieName(number, cls, publish, member);
}

QString cImageObject::fileExtension(const QString& path) {
    qsizetype start = path.size();
    while (start > 0 && path[start - 1] != u'\\' && path[start - 1] != u'/')
        --start;
    // In "C:\a.b\movie" the name starts at 7 and the last dot is at 4, so there is no extension. A
    // text without a dot gives -1 and ends the same way.
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < start)
        return QString();
    // Any extension, with its dot, in lower case. Control characters never reach a
    // file name.
    const QString ext = path.mid(dot + 1);
    if (ext.isEmpty())
        return QString();
    // One control character discards the whole extension rather than being cut out of it.
    for (const QChar c : ext)
        if (c.category() == QChar::Other_Control)
            return QString();
    return u'.' + ext.toLower();
}

// Source "D:\clip.MP4" for number 12 with letter "k" ends in "k12pa.mp4". Only a name with an
// extension can be found again by MovieName, whose prefix includes the dot.
QString cImageObject::MakeMoviePath(const QString& source, qint32 number, qint32 cls, PublishFlag publish,
                                   qint32 member) const {
    return MovieFolder(cls, publish, member) + m_symbolString + QString::number(number) + QStringLiteral("pa")
           + fileExtension(source);
}

// The prefix stops after "htm", so pages ending in ".html" are found as well.
QString cImageObject::BrowseName(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const {
    return firstEntryWithPrefix(MovieFolder(cls, publish, member),
                                m_symbolString + QString::number(number) + QStringLiteral("pax.htm"));
}

QString cImageObject::BrowsePath(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const {
    return MovieFolder(cls, publish, member) + BrowseName(number, cls, publish, member);
}

QString cImageObject::MakeBrowsePath(const QString& source, qint32 number, qint32 cls, PublishFlag publish,
                                    qint32 member) const {
    return MovieFolder(cls, publish, member) + m_symbolString + QString::number(number) + QStringLiteral("pax")
           + fileExtension(source);
}

// The prefix letter is not part of this name, so setting SymbolIndex does not move the folder.
QString cImageObject::GetGoPanoDirPath(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const {
    return MovieFolder(cls, publish, member) + QString::number(number) + QStringLiteral("gopano");
}

bool cImageObject::IsGoPanoHTML(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const {
    return fileExists(GetGoPanoDirPath(number, cls, publish, member) + QStringLiteral("\\gopano.html"));
}

// ---- questions about files ----

bool cImageObject::fileExists(const QString& systemPath) {
    if (systemPath.isEmpty())
        return false;
    struct stat st;
    // stat follows symbolic links, so a link to an ordinary file counts, while a folder of that
    // name does not.
    return ::stat(localPath(systemPath).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// For slot 10 composing the path already reads the disk, because the movie's name depends on what
// the folder holds; the other slots are pure text.
QString cImageObject::SlotFilePath(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const {
    if (slot == 3)
        return DrawPath(number);
    if (slot == 10)
        return MoviePath(number, cls, publish, member);
    return ImagePath(number, slot, cls, publish, member);
}

bool cImageObject::Check(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const {
    if (slot == 10) {
        const QString path = SlotFilePath(number, slot, cls, publish, member);
        return !path.isEmpty() && !fileExists(path);
    }
    // The same path as SlotFilePath, composed straight into the bytes stat() takes:
    // the website generator asks this for every slot of every property.
    const QString program = programFolder();
    // This choice repeats ImagePath and ImageFolderFor without building strings. A change to the
    // folder rule must be made in both places, or Check will look elsewhere than the other
    // methods.
    const QString* folder = slot == 3 ? &m_drawSourcePath
                            : alwaysPrivate(slot) ? &m_jpegSourcePath
                            : cls != 0 || !isPublished(publish) ? &m_jpegSourcePath
                            : member != 0 ? &m_memberSourcePath
                                          : &m_htmlSourcePath;
    // The copy taken under the lock stays valid when another thread clears the table afterwards.
    QByteArray prefix;
    {
        std::shared_lock read(checkLock());
        if (program == m_nativeProgram)
            prefix = m_nativeFolders.value(*folder);
    }
    if (prefix.isEmpty()) {
        // The letter is one Latin-1 byte at most, so m_symbolString.size() below is also its
        // length in bytes at the end of the prefix.
        prefix = localPath(program + *folder) + m_symbolString.toLatin1();
        std::unique_lock write(checkLock());
        // Tested again under the exclusive lock, since another thread may have switched the
        // program folder in between. Two threads that built the same prefix merely store the same
        // value twice.
        if (program != m_nativeProgram) {
            m_nativeProgram = program;
            m_nativeFolders.clear();
        }
        m_nativeFolders.insert(*folder, prefix);
    }
    char path[4096];
    // What follows the prefix takes at most 40 bytes: three numbers of up to 11 characters, "/",
    // "p" and ".jpg" with its closing zero. The 64 kept free therefore suffice, and longer
    // prefixes take the string route.
    const qsizetype room = qsizetype(sizeof path) - 64;
    if (prefix.size() > room)
        return !fileExists(SlotFilePath(number, slot, cls, publish, member));
    char* p = path;
    const auto digits = [&p](qint32 v) { p = std::to_chars(p, p + 12, v).ptr; };
    if (slot == 3) {
        std::memcpy(p, prefix.constData(), size_t(prefix.size()));
        p += prefix.size();
        digits(number);
        // Seven bytes are the six characters and the closing zero, which to_chars does not write;
        // the ".jpg" below is copied with its zero likewise.
        std::memcpy(p, "p3.txt", 7);
    } else {
        // prefix is <folder><symbol>; the slot's sub-folder goes between them.
        const qsizetype folderBytes = prefix.size() - m_symbolString.size();
        // A prefix "/d/Jpeg/k" with slot 4 and number 123 is split before the "k" and becomes
        // "/d/Jpeg/4/k123p4.jpg".
        std::memcpy(p, prefix.constData(), size_t(folderBytes));
        p += folderBytes;
        digits(slot);
        *p++ = '/';
        std::memcpy(p, prefix.constData() + folderBytes, size_t(m_symbolString.size()));
        p += m_symbolString.size();
        digits(number);
        *p++ = 'p';
        digits(slot);
        std::memcpy(p, ".jpg", 5);
    }
    if (m_listing) {
        const char* slash = std::strrchr(path, '/');
        if (slash != nullptr) {
            const QByteArray folder(path, qsizetype(slash - path));
            // The name points into path without copying; that is allowed because it is used only
            // for lookups and never stored.
            const QByteArray name = QByteArray::fromRawData(slash + 1, qsizetype(std::strlen(slash + 1)));
            // Empty means that the folder has not been read yet, which differs from false, a
            // folder read without this name in it.
            std::optional<bool> listed;
            {
                std::shared_lock read(checkLock());
                if (const auto it = m_listed.constFind(folder); it != m_listed.cend())
                    listed = it->contains(name);
            }
            if (!listed) {
                QSet<QByteArray> names;
                // A folder that cannot be opened is remembered as an empty set, so its files count
                // as missing until the listing ends.
                if (DIR* dir = ::opendir(folder.constData())) {
                    while (const dirent* entry = ::readdir(dir))
                        names.insert(QByteArray(entry->d_name));
                    ::closedir(dir);
                }
                listed = names.contains(name);
                std::unique_lock write(checkLock());
                // The listing may have ended while the folder was being read, and names from then
                // must not outlive it. If another thread stored the folder first, its set stays
                // and this call still answers from its own.
                if (m_listing && !m_listed.contains(folder))
                    m_listed.insert(folder, names);
            }
            if (!*listed)
                return true;
        }
    }
    // A listed name still needs this stat: readdir also reports sub-folders, and the file may have
    // gone since the folder was read.
    struct stat st;
    return !(::stat(path, &st) == 0 && S_ISREG(st.st_mode));
}

cImageObject::FolderListing::FolderListing(const cImageObject& store) : m_store(store) {
    // The flag and the names change under one exclusive lock, so the listing starts with no names
    // from an earlier one. Keep the object in the scope of the run; the store must outlive it.
    std::unique_lock write(checkLock());
    m_store.m_listed.clear();
    m_store.m_listing = true;
}

cImageObject::FolderListing::~FolderListing() {
    std::unique_lock write(checkLock());
    m_store.m_listing = false;
    m_store.m_listed.clear();
}

QString cImageObject::GetUpdateTime(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const {
    const QString path = SlotFilePath(number, slot, cls, publish, member);
    if (path.isEmpty())
        return QString();
    // A slot 10 without a movie arrives here as a folder path and is turned away by isFile.
    const QFileInfo info(AppEnv::nativePath(path));
    if (!info.isFile())
        return QString();
    const QDateTime changed = info.lastModified();
    return changed.isValid() ? changed.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) : QString();
}

// ---- the second numbering ----

namespace {
// Slot 14 stays 14, 15 becomes 13 and 28 becomes 26. Since 13 also stays 13, the slot cannot be
// told from the number alone.
qint32 matchNumber(qint32 slot) { return slot < 15 ? slot : slot - 2; }
} // namespace

QString cImageObject::MatchImageName(qint32 number, qint32 slot) const {
    return QString::number(number) + u'p' + QString::number(matchNumber(slot)) + QStringLiteral(".jpg");
}

QString cImageObject::MatchImagePath(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const {
    const QString folder = alwaysPrivate(slot) ? m_jpegSourcePath : ImageFolderFor(cls, publish, member);
    // The folder is chosen by the real slot, but the sub-folder and the file name use the shifted
    // number: slot 15 of property 123 is "13\123p13.jpg".
    return programFolder() + folder + QString::number(matchNumber(slot)) + u'\\' + MatchImageName(number, slot);
}

bool cImageObject::MatchCheck(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const {
    // Slots 3 and 10 keep their ordinary files, prefix letter included. This check uses neither
    // Check's prefix cache nor a standing FolderListing, so it asks the file system every time.
    const QString path = slot == 3 || slot == 10 ? SlotFilePath(number, slot, cls, publish, member)
                                                 : MatchImagePath(number, slot, cls, publish, member);
    return !path.isEmpty() && !fileExists(path);
}
