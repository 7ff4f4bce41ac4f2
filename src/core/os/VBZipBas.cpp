/*
 * Builds, updates or prunes a ZIP archive with libzip, driven by one module-wide settings object.
 * MakeZipArchive expands the patterns into a list of folders and files without duplicate names,
 * then queues additions or deletions on the open archive. libzip leaves the file on disk alone
 * until zip_close, so a failure before that point discards the queue and changes nothing. Deleting
 * the sources and stamping the archive's time need a finished archive and therefore come after the
 * close.
 */
#include "core/os/VBZipBas.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>

#include <zip.h>

#include "platform/os/AppEnv.h"

namespace VBZipBas {

namespace {

Prompt g_prompt;

// A cancelled dialog returns an empty string, just like an empty answer, so callers cannot tell
// the two apart.
QString ask(const QString& prompt, bool secret) {
    if (g_prompt)
        return g_prompt(prompt, secret);
    return QInputDialog::getText(nullptr, QApplication::applicationDisplayName(), prompt,
                                 secret ? QLineEdit::Password : QLineEdit::Normal);
}

struct Entry {
    QString name;     // name inside the archive, '/' separated, folders end with '/'
    QString file;     // the file on disk (empty for folders)
    QFileInfo info;
};

// Brackets do not count as wildcards here, so during the disk search a part such as "[ab].txt" is
// taken as a literal name.
bool hasWildcard(const QString& s) { return s.contains(u'*') || s.contains(u'?'); }

// A name in the 8.3 form of DOS, in capitals: each part's name cut to 8 characters and
// its extension to 3.
QString dosName(const QString& name) {
    QStringList parts = name.split(u'/');
    for (QString& part : parts) {
        // A folder name ends with '/', which leaves an empty last part; keeping it lets the join
        // restore that slash.
        if (part.isEmpty())
            continue;
        // The last dot separates the extension, and other dots are dropped: "read.me.long.txt"
        // becomes "READMELO.TXT". A dot in first place starts no extension, so ".profile" becomes
        // "PROFILE".
        const qsizetype dot = part.lastIndexOf(u'.');
        const QString base = (dot > 0 ? part.left(dot) : part).remove(u'.').left(8);
        const QString ext = dot > 0 ? part.mid(dot + 1).left(3) : QString();
        part = (ext.isEmpty() ? base : base + u'.' + ext).toUpper();
    }
    return parts.join(u'/');
}

QRegularExpression wildcard(const QString& pattern) {
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion).prepend(u'^').append(u'$'),
                              QRegularExpression::CaseInsensitiveOption);
}

// Drops "." and leading ".." parts so that a name never points above the archive root.
QString cleanName(const QString& relative) {
    // Skipping empty parts also removes a leading slash: "/srv/a.txt" gives "srv/a.txt", and
    // "../x/../b/./c" gives "b/c".
    QStringList out;
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(part);
    }
    return out.join(u'/');
}

// Turns patterns into archive entries in the order they are found. Every candidate passes through
// addDir or addFile, where the option flags are applied, and then through push, which keeps names
// unique.
class Collector {
public:
    Collector(const ZipSettings& s, const QDir& root, const QString& archive) : m_s(s), m_root(root), m_archive(archive) {
        if (s.IncludeDate || s.ExcludeDate)
            m_date = parseDate(s.Date);
    }

    // Adds what one pattern matches; false when it matched nothing.
    bool add(const QString& pattern) {
        const QStringList parts = QDir::fromNativeSeparators(AppEnv::nativePath(pattern)).split(u'/');
        const qsizetype before = m_entries.size();
        const bool absolute = pattern.startsWith(u'/') || pattern.startsWith(u'\\');
        walk(absolute ? QDir(QStringLiteral("/")) : m_root, parts, 0, false);
        return m_entries.size() > before || m_matched;
    }

    QList<Entry> entries() const { return m_entries; }

private:
    // Text in neither form gives an invalid date, and addFile then applies no date limit.
    static QDate parseDate(const QString& text) {
        QDate d = QDate::fromString(text, QStringLiteral("MMddyyyy"));
        if (!d.isValid())
            d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        return d;
    }

    void walk(const QDir& dir, const QStringList& parts, int i, bool viaWildcard) {
        // Skip empty and "." parts (a trailing separator, "root\.").
        while (i < parts.size() && (parts[i].isEmpty() || parts[i] == QLatin1String(".")))
            ++i;
        if (i >= parts.size()) {
            // Despite its type, dir can hold the path of a file here, because a last literal part
            // is passed on as QDir(next) whatever it names. addPath finds out which it is.
            addPath(QFileInfo(dir.absolutePath()), viaWildcard);
            return;
        }
        const QString& part = parts[i];
        if (!hasWildcard(part)) {
            const QString next = dir.absoluteFilePath(part);
            if (QFileInfo::exists(next)) {
                // A part in the middle has to be a folder; only the last one may name a file.
                if (i + 1 >= parts.size() || QFileInfo(next).isDir())
                    walk(QDir(next), parts, i + 1, viaWildcard);
            }
            return;
        }
        const QRegularExpression re = wildcard(part);
        QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
        // The hidden filter affects listings only. A hidden file spelled out literally in the
        // pattern is found by the exists() test above.
        if (m_s.SystemHidden)
            filters |= QDir::Hidden;
        const QFileInfoList list = dir.entryInfoList(filters, QDir::Name);
        const bool last = i + 1 >= parts.size();
        for (const QFileInfo& fi : list) {
            if (!re.match(fi.fileName()).hasMatch())
                continue;
            if (last)
                addPath(fi, true);
            else if (fi.isDir())
                walk(QDir(fi.absoluteFilePath()), parts, i + 1, true);
        }
    }

    void addPath(const QFileInfo& fi, bool viaWildcard) {
        if (fi.isDir()) {
            addDir(fi);
            if (m_s.Recurse)
                addTree(QDir(fi.absoluteFilePath()));
            m_matched = true;
        } else if (fi.isFile()) {
            m_matched = true;
            addFile(fi);
        }
    }

    // Adds each folder's entry before its contents. The pattern no longer applies below a matched
    // folder, but addFile's date limits and archive check still do.
    void addTree(const QDir& dir) {
        QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
        if (m_s.SystemHidden)
            filters |= QDir::Hidden;
        for (const QFileInfo& fi : dir.entryInfoList(filters, QDir::Name)) {
            if (fi.isDir()) {
                addDir(fi);
                addTree(QDir(fi.absoluteFilePath()));
            } else if (fi.isFile()) {
                addFile(fi);
            }
        }
    }

    QString nameOf(const QFileInfo& fi) const {
        if (m_s.JunkDirs)
            return fi.fileName();
        const QString abs = fi.absoluteFilePath();
        const QString rootPath = m_root.absolutePath();
        // The added '/' keeps root "/data/in" from claiming "/data/input/x". A path outside the
        // root keeps all its folders, and cleanName strips its leading slash.
        QString rel = abs.startsWith(rootPath + u'/') ? abs.mid(rootPath.size() + 1) : abs;
        return cleanName(rel);
    }

    void addDir(const QFileInfo& fi) {
        if (m_s.NoDirEntries || m_s.JunkDirs)
            return;
        const QString name = nameOf(fi);
        if (name.isEmpty())
            return;
        push({name + u'/', QString(), fi});
    }

    void addFile(const QFileInfo& fi) {
        // Canonical paths also catch the archive when it is reached through a symbolic link. If
        // the archive does not exist yet, m_archive is empty and no existing file equals it.
        if (QFileInfo(fi.absoluteFilePath()).canonicalFilePath() == m_archive)
            return; // never the archive itself
        if (m_date.isValid()) {
            // Whole days are compared, and the limit day itself belongs to IncludeDate. With both
            // flags set no file passes.
            const QDate changed = fi.lastModified().date();
            if (m_s.IncludeDate && changed < m_date)
                return;
            if (m_s.ExcludeDate && changed >= m_date)
                return;
        }
        const QString name = nameOf(fi);
        if (!name.isEmpty())
            push({name, fi.absoluteFilePath(), fi});
    }

    // The first entry with a name wins. With JunkDirs, "a/x.txt" and "b/x.txt" both become
    // "x.txt"; the second is left out of the list, so Move does not delete it either.
    void push(const Entry& e) {
        if (m_seen.contains(e.name))
            return;
        m_seen.insert(e.name);
        m_entries.append(e);
    }

    // Held by reference, so the settings must outlive the collector.
    const ZipSettings& m_s;
    QDir m_root;
    QString m_archive;
    QDate m_date;
    QList<Entry> m_entries;
    QSet<QString> m_seen;
    bool m_matched = false;
};

// With flags 0 the full name is compared case-sensitively; the result is negative when there is no
// such entry.
zip_int64_t findEntry(zip_t* za, const QString& name) {
    return zip_name_locate(za, name.toUtf8().constData(), 0);
}

bool newerThanEntry(zip_t* za, zip_int64_t index, const QFileInfo& fi) {
    zip_stat_t st;
    zip_stat_init(&st);
    // An entry whose time cannot be read counts as older, so the file replaces it.
    if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_MTIME))
        return true;
    // ZIP times have two-second resolution.
    return fi.lastModified().toSecsSinceEpoch() > qint64(st.mtime) + 1;
}

} // namespace

ZipSettings& Settings() {
    static ZipSettings settings;
    return settings;
}

void setPrompt(Prompt prompt) { g_prompt = std::move(prompt); }

// The setting checks, the disk search and the prompts all run before zip_open, so every early
// return leaves the archive untouched.
qint32 MakeZipArchive() {
    const ZipSettings& s = Settings();
    const QString rootText = AppEnv::nativePath(s.RootFolder);
    const QDir root(QDir::cleanPath(rootText.isEmpty() ? QDir::currentPath() : QDir(rootText).absolutePath()));
    if (!root.exists())
        return ZE_OPEN;
    if (s.ArchiveName.trimmed().isEmpty())
        return ZE_PARMS;
    const QString archivePath = QDir::cleanPath(root.absoluteFilePath(AppEnv::nativePath(s.ArchiveName)));
    const bool archiveExisted = QFileInfo::exists(archivePath);

    // Keeps the index inside the 100 elements of FileNames, whatever Count holds.
    const int count = std::clamp<int>(s.Count, 0, 100);
    Collector collector(s, root, QFileInfo(archivePath).canonicalFilePath());
    QStringList patterns;
    for (int i = 0; i < count; ++i) {
        if (s.FileNames[i].isEmpty())
            continue;
        patterns.append(s.FileNames[i]);
        // When deleting, the patterns name archive entries, not files on disk. The collector then
        // stays empty, so the adding loop, Move and LatestTime below find nothing to work on.
        if (!s.DeleteEntries)
            collector.add(s.FileNames[i]);
    }

    QString password;
    if (s.Encrypt && !s.DeleteEntries) {
        password = ask(QStringLiteral("Please Enter The Password!"), true);
        // An empty or cancelled password stops the run instead of storing the files unencrypted.
        if (password.isEmpty())
            return ZE_PARMS;
    }
    QString comment;
    if (s.Comment)
        comment = ask(QStringLiteral("Enter the comment"), false);

    // Without this test ZIP_CREATE would open a new, empty archive to delete from.
    if (s.DeleteEntries && !archiveExisted)
        return ZE_NAME;

    int error = 0;
    zip_t* za = zip_open(archivePath.toLocal8Bit().constData(), ZIP_CREATE, &error);
    if (!za)
        return ZE_CREAT;

    int changed = 0;
    bool failed = false;
    if (s.DeleteEntries) {
        for (zip_int64_t i = zip_get_num_entries(za, 0) - 1; i >= 0; --i) {
            const QString name = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
            for (const QString& p : patterns) {
                // Patterns are cleaned the same way as stored names, so "./a.txt" finds the entry
                // "a.txt".
                if (wildcard(cleanName(QDir::fromNativeSeparators(AppEnv::nativePath(p)))).match(name).hasMatch()) {
                    if (zip_delete(za, zip_uint64_t(i)) == 0)
                        ++changed;
                    // An entry is deleted and counted once, even if several patterns match it.
                    break;
                }
            }
        }
    }

    const QList<Entry> entries = collector.entries();
    const zip_int32_t method = s.Level == '0' ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    // Level holds a character code: '6' is 54, and 54 - 48 gives level 6. The unset value 0
    // deflates with level 0, which libzip reads as its default, while the digit '0' stores
    // uncompressed.
    const zip_uint32_t level = (s.Level >= '1' && s.Level <= '9') ? zip_uint32_t(s.Level - '0') : 0;
    const QByteArray pw = password.toLocal8Bit();
    for (const Entry& e : entries) {
        // Keeps the window responsive between files. Handlers that run here must leave Settings()
        // alone, because s refers to it and is read again for each entry.
        QCoreApplication::processEvents();
        const QByteArray name = (s.ForceDos ? dosName(e.name) : e.name).toUtf8();
        const zip_int64_t existing = findEntry(za, e.name);
        if (e.file.isEmpty()) {
            // zip_dir_add fails on a name that is already present, so an existing folder entry is
            // kept as it is.
            if (existing < 0 && !s.Freshen) {
                if (zip_dir_add(za, name.constData(), ZIP_FL_ENC_GUESS) < 0)
                    failed = true;
                else
                    ++changed;
            }
            continue;
        }
        // Freshen needs an existing, older entry; Update also lets new names through. With neither
        // flag every file is added or replaced.
        if (s.Freshen && (existing < 0 || !newerThanEntry(za, existing, e.info)))
            continue;
        if (s.Update && existing >= 0 && !newerThanEntry(za, existing, e.info))
            continue;
        zip_source_t* src = nullptr;
        if (s.CrLfToLf || s.LfToCrLf) {
            // Line ends of text files (no NUL byte) are converted as they are stored.
            QFile in(e.file);
            if (!in.open(QIODevice::ReadOnly)) {
                failed = true;
                break;
            }
            QByteArray data = in.readAll();
            if (!data.contains('\0')) {
                // Bringing all line ends to LF first keeps an existing CR LF from growing into CR
                // CR LF. With both flags set the result is CR LF.
                data.replace("\r\n", "\n");
                if (s.LfToCrLf)
                    data.replace("\n", "\r\n");
            }
            // An empty file still asks for one byte, since malloc(0) may return null and would
            // look like a failure. The buffer comes from malloc because libzip releases it with
            // free().
            void* copy = std::malloc(size_t(std::max<qsizetype>(1, data.size())));
            if (copy != nullptr)
                std::memcpy(copy, data.constData(), size_t(data.size()));
            src = copy ? zip_source_buffer(za, copy, zip_uint64_t(data.size()), 1) : nullptr;
            // Without a source object the buffer still belongs to this function.
            if (!src)
                std::free(copy);
        } else {
            // Covers the file from its start to its end. The contents are read during zip_close,
            // so the file has to stay in place until then.
            src = zip_source_file(za, e.file.toLocal8Bit().constData(), 0, -1);
        }
        if (!src) {
            failed = true;
            break;
        }
        const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        if (index < 0) {
            // The archive owns the source only after a successful add; after a failed one it must
            // be freed here.
            zip_source_free(src);
            failed = true;
            break;
        }
        zip_set_file_compression(za, zip_uint64_t(index), method, level);
        if (s.DropExtra)
            zip_file_extra_field_delete(za, zip_uint64_t(index), ZIP_EXTRA_FIELD_ALL, ZIP_FL_LOCAL | ZIP_FL_CENTRAL);
        // This stored time is what newerThanEntry compares with in a later Update or Freshen run.
        zip_file_set_mtime(za, zip_uint64_t(index), time_t(e.info.lastModified().toSecsSinceEpoch()), 0);
        if (!pw.isEmpty() && zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, pw.constData()) != 0) {
            failed = true;
            break;
        }
        ++changed;
    }

    // One file that cannot be added gives up the whole run, including entries already queued.
    if (failed) {
        zip_discard(za);
        return ZE_OPEN;
    }
    // A new comment alone is reason enough to rewrite the archive.
    if (changed == 0 && comment.isEmpty()) {
        zip_discard(za);
        return ZE_NONE;
    }
    if (!comment.isEmpty()) {
        // The length field has 16 bits. Even at 3 bytes per character in UTF-8, 4096 characters
        // take 12288 bytes and fit.
        const QByteArray c = comment.left(4096).toLocal8Bit();
        zip_set_archive_comment(za, c.constData(), zip_uint16_t(c.size()));
    }
    if (zip_close(za) != 0) {
        // A failed zip_close leaves the handle open, so it still has to be released.
        zip_discard(za);
        return ZE_WRITE;
    }

    if (s.Move) {
        for (const Entry& e : entries)
            if (!e.file.isEmpty())
                QFile::remove(e.file);
    }
    if (s.LatestTime) {
        // Looks at the files collected in this run, not at older entries of the archive. With no
        // files the archive keeps its own time.
        QDateTime latest;
        for (const Entry& e : entries)
            if (!e.file.isEmpty() && (!latest.isValid() || e.info.lastModified() > latest))
                latest = e.info.lastModified();
        if (latest.isValid()) {
            QFile f(archivePath);
            // Opening with WriteOnly alone would truncate the finished archive.
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(latest, QFileDevice::FileModificationTime);
        }
    }
    return ZE_OK;
}

} // namespace VBZipBas
