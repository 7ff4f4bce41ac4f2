#pragma once
// The file work of the website output run on the local site tree, in one place.
// Paths are system texts (AppFolder() + folders with '\'), made native here.
//
// - A wildcard deletion covers the one folder it names; names match without regard
//   to letter case ('*' any run of characters, '?' one character).
// - Forced deletion sets the owner's write bit first, so read-only files go too;
//   plain deletion fails (75) on a file without it, as a locked page would.
// - Symbolic links are removed as links and never followed: a link to a folder is not
//   emptied, and a folder whose real place lies outside the program folder is left
//   alone.
// - A missing file or an empty match is never an error. Failures are VbError with
//   the source given.

#include <QString>
#include <QStringList>

namespace SiteFiles {

enum class Deletion { Plain, Forced };

// Whether the name matches the wildcard pattern, letter case ignored.
bool matches(const QString& name, const QString& pattern);

bool fileExists(const QString& path);
bool folderExists(const QString& path);

// The names of the files (links included) in the folder that match the pattern, in
// the order the file system lists them; empty for a missing folder.
QStringList matchingFiles(const QString& folder, const QString& pattern);

// Deletes the file when it exists.
void deleteFile(const QString& path, Deletion how, const QString& source);
// Deletes every file of the folder that matches the pattern.
void deleteMatching(const QString& folder, const QString& pattern, Deletion how, const QString& source);
// deleteMatching in every immediate subfolder of the folder (links to folders left out).
void deleteMatchingInSubfolders(const QString& folder, const QString& pattern, Deletion how, const QString& source);

// Removes, in the folder and every folder below it (links never followed), the
// temporary files of page writes a kill or a crash left unfinished (SafeFile::isLeftover
// against this PC's clock: an office's own copy and a write still going on stay); a file
// that cannot be removed is passed over. The number removed.
int removeUnfinishedWrites(const QString& folder);

// Creates the one folder; its parent must exist (76 otherwise). An existing folder is
// left as it is.
void createFolder(const QString& path, const QString& source);
// Creates the folder with every missing parent.
void createFolderPath(const QString& path, const QString& source);

// Gives the file (not a link) its owner's write bit.
void makeWritable(const QString& path);

// Copies the file, replacing an existing target (a read-only one only when forced:
// a plain copy fails on it with 75).
void copyFile(const QString& from, const QString& to, const QString& source, Deletion how = Deletion::Forced);

// Refuses a file that may not be replaced whole: a read-only file, a folder or a link
// in its place (75), a missing folder (76).
void requireReplaceable(const QString& path, const QString& source);
// Writes the bytes as the whole file (a QSaveFile put in place at the end): a failed
// write leaves the previous file; a read-only file is not replaced (75).
void writeWhole(const QString& path, const QByteArray& bytes, const QString& source);

} // namespace SiteFiles
