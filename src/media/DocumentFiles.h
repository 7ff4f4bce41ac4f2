#pragma once
// The file rules of the document folders: the size and summary texts, the extension
// test, the icon cache key, the proposed and typed names of a duplicate, and the
// removal of files and folders (read-only ones too, links never followed).
// Paths here are native ('/').

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class FileJournal;

namespace DocumentFiles {

// Bytes divided by 1000 as a decimal number without rounding, then "KB":
// 1536 → "1.536KB", 999 → "0.999KB", 2000 → "2KB". 64-bit, so large files stay positive.
QString SizeText(qint64 bytes);
// Bytes divided by 1000, rounded half to even (1500 → 2, 2500 → 2, 3500 → 4).
qint64 RoundedKB(qint64 bytes);

struct Summary {
    qint64 folders = 0; // directly inside the record folder
    qint64 files = 0;   // in the record folder and below
    qint64 bytes = 0;   // their total size
};
// The counts of a record folder; links are counted as entries, never followed.
Summary Summarize(const QString& recordFolder);

// One entry of a folder: a link is followed for its kind, size and time (a broken link
// is neither file nor folder, size 0).
struct Entry {
    QString name;
    qint64 size = 0;
    qint64 modifiedMs = 0; // since the epoch
    bool isLink = false;
    bool isDir = false;  // a folder, or a link to one
    bool isFile = false; // a plain file, or a link to one
};
// Every entry of a folder but "." and "..", hidden ones too, in QDir::Name order: one
// directory read and one status call per entry (two for a link).
QList<Entry> ReadFolder(const QString& folder);
// The counts of a record folder whose own entries were just read by ReadFolder: only
// the folders below are read again.
Summary Summarize(const QString& recordFolder, const QList<Entry>& rootEntries);
// "総ﾌｫﾙﾀﾞ数：A、総ﾌｧｲﾙ数：B、容量：CKB".
QString SummaryText(const Summary& summary);

// True when the name has at least one character, a dot and one or more characters
// other than a dot after it ("report", "archive." and ".profile" fail; "a.b.c" passes).
bool HasExtension(const QString& fileName);

// The icon key of a file: its extension with the dot, the whole name for ".ico" and
// ".exe" (compared case-sensitively) and for a name without a dot.
QString IconKey(const QString& fileName);

// base + "_" + i + extension for the first i = 1, 2, … that no listed name equals.
QString ProposeFileName(const QString& fileName, const QStringList& listing);

// The 18 characters no typed name may hold (and a tab).
QString ForbiddenCharacters();
// The refusal of a typed name for "名前を付けて保存": empty when the name may be used,
// otherwise the two message lines joined by a line break. "." and ".." are refused as
// forbidden names; ownExtension is the added file's extension with its dot.
QString TypedNameRefusal(const QString& typed, const QString& targetFolder, const QString& ownExtension,
                         const QStringList& listing);

// folder + name when name is one plain file name (no separator, not "." or ".."),
// so the result lies directly inside folder; empty otherwise.
QString PathInside(const QString& folder, const QString& name);
// True when path lies inside (or is) folder, after resolving "." and "..".
bool IsInside(const QString& folder, const QString& path);

// Removes a file, read-only or not (a link is removed itself).
bool RemoveFile(const QString& path);
// Copies source to target, replacing a file of that name (read-only too).
bool CopyReplacing(const QString& source, const QString& target);
// Removes a folder with everything in it; a link inside is removed, its target kept.
bool RemoveFolder(const QString& folder);

// Copies a record folder with everything below it to a new folder (a copied record's
// documents). Links are not copied. 0 when copied, or when from is no folder (nothing
// to copy); 58 when to exists already (nothing is overwritten); 75 when a folder or
// file could not be made (what was copied before stays).
int CopyFolder(const QString& from, const QString& to);
// Records in journal (inside the caller's transaction) a copy of every file CopyFolder
// would copy, so that a copy killed after the commit is finished at the next start
// (folders without files are not recorded). Nothing when from is no folder or to exists.
void RecordFolderCopy(FileJournal& journal, const QString& from, const QString& to);

// The ordinary files of a folder (names).
QStringList FileNames(const QString& folder);

} // namespace DocumentFiles
