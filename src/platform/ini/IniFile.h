#pragma once
// The INI file engine behind every settings file of the system.
//
// Files are CP932 text in the Windows profile format: "[section]" lines open a
// section, "key=value" lines hold values. Section and key names compare without
// regard to case (full-width letters too) and the first of duplicate names wins.
// Blanks around a name are no part of it, in the file and in the names callers give
// (" K " reads and writes the line "K=..."); a default loses its trailing spaces.
// Reading drops blanks around a value and one pair of enclosing quotes ('' or "");
// writing stores the value unchanged, in double quotes when it begins or ends with a
// blank (so "> " reads back as "> ", not ">").
//
// Paths are paths of this machine (AppEnv::nativePath of a system path text).
//
// Several processes may share a file. A write takes the lock file "<file>.lock"
// beside it, re-reads the file, changes only the lines concerned (a changed key
// keeps its line, a new key goes after the last line of its section, a new section
// at the end) and replaces the file through a temporary file and a rename, so that
// readers never see a torn file and concurrent writers never lose each other's keys;
// a whole copy a killed save left beside the file goes at the next save
// (SafeFile::removeLeftoversBeside).
// Reads keep the parsed file and parse it again only when its size, modification
// time, change time or inode changed (or, while those stamps are too recent to be
// trusted, when its bytes changed). The stamps are looked at no more than once a
// millisecond, so a change by another program is seen at most 1 ms later; a write
// through this engine is seen at once. Code that changes an INI file by other means and
// reads it back at once calls forget(path).

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace IniFile {

// The value of a key as read (blanks and one pair of quotes removed, not cut), or
// nothing when the file, the section or the key is missing.
std::optional<QString> value(const QString& path, QStringView section, QStringView key);

// The value, or def without its trailing spaces when the file, the section or the
// key is missing.
QString readString(const QString& path, QStringView section, QStringView key, const QString& def = {});

// The whole number the value begins with (optional sign, decimal digits; 0 when it
// begins with anything else, clamped to 32 bits); def when the file, the section or
// the key is missing or the value is empty.
int readInt(const QString& path, QStringView section, QStringView key, int def = 0);

// The whole number a text begins with, as readInt reads values.
int leadingInt(QStringView text);

// The text written for a value: the value, in double quotes when it begins or ends
// with a blank (QChar::isSpace, the full-width space too). Lines given whole to
// writeSection put their values through it.
QString storedValue(const QString& value);

// Writes key=value, creating the file and the section when missing. False when the
// file cannot be written (folder missing, file read-only, no right, lock not taken).
bool writeString(const QString& path, QStringView section, QStringView key, const QString& value);

// Applies key writes (a value) and key removals (nothing) to one section in order, as
// writeString and deleteKey would one by one, under one lock and with one replace of
// the file; when the file already holds every value (and none of the removed keys),
// nothing is written and no lock taken. False when the file cannot be written.
bool writeKeys(const QString& path, QStringView section,
               const QList<std::pair<QString, std::optional<QString>>>& keys);

// Takes a key for value unless it holds another non-empty value (compared exactly): the
// look and the write happen under the file's lock, so of two processes claiming one key
// at once only one takes it. Taken: the key holds value now; Held: another value stays
// (nothing written); Refused: the file cannot be written.
enum class Claim { Taken, Held, Refused };
Claim claimKey(const QString& path, QStringView section, QStringView key, const QString& value);

// A save the user starts (OK, 保存, Yes to a save question) reports a file that did not
// take its keys: VbError 75 with the procedure as its source when written is false.
// Only a layout remembered at close may fail in silence.
void requireWritten(bool written, const QString& procedure);

// Removes the key's line / the section with all its lines. Nothing changes (and no file
// is created) when they are missing. False when the file cannot be written.
bool deleteKey(const QString& path, QStringView section, QStringView key);
bool deleteSection(const QString& path, QStringView section);

// The names of the sections in file order (each name once).
QStringList sectionNames(const QString& path);

// The section's lines in file order as "key=value" (key and value trimmed, quotes kept;
// a line without '=' as it stands; blank and ';' comment lines left out). Empty when
// the file or the section is missing.
QStringList sectionLines(const QString& path, QStringView section);

// The section's keys and values as read (quotes removed), in file order, each key once.
QList<std::pair<QString, QString>> sectionEntries(const QString& path, QStringView section);

// Replaces the whole content of the section by the given lines, in order, creating the
// file and the section when missing. False when the file cannot be written.
bool writeSection(const QString& path, QStringView section, const QStringList& lines);

// Whether two section (or key) names given by callers name the same lines of a file:
// compared as the file compares them (case aside, blanks around dropped).
bool sameSectionName(QStringView a, QStringView b);

// Forgets the parsed form of one file / of every file.
void forget(const QString& path);
void clearCache();

} // namespace IniFile
