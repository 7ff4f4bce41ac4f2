#pragma once
// ZIP archives made from a root folder, relative names and wildcard patterns.
// The settings are module-wide: a caller sets what it needs, the rest keeps
// the values of the previous call.

#include <QString>
#include <functional>

namespace VBZipBas {

struct ZipSettings {
    QString Date;       // date limit of the date include/exclude ("mmddyyyy" or "yyyy-mm-dd")
    QString RootFolder; // names are taken relative to it; a relative archive name is written there
    QString TempFolder; // unused: the archive is written beside itself and renamed into place
    // Option flags, 0 = off.
    qint16 Suffixes = 0;         // NoPrivilege and Repair (self-extractors, NT privileges, repair)
    qint16 Encrypt = 0;          // ask for a password and encrypt every file entry
    qint16 SystemHidden = 0;     // wildcards also match hidden (dot) files
    qint16 VolumeLabel = 0;      // no counterpart here (DOS volume labels), as JunkSfx, Offsets,
    qint16 DropExtra = 0;        // entries carry no extra fields
    qint16 NoDirEntries = 0;     // add no entries for folders
    qint16 ExcludeDate = 0;      // only files changed before Date
    qint16 IncludeDate = 0;      // only files changed on or after Date
    qint16 Verbose = 0;
    qint16 Quiet = 0;
    qint16 CrLfToLf = 0;         // text files (no NUL byte) stored with LF line ends
    qint16 LfToCrLf = 0;         // text files stored with CR LF line ends
    qint16 JunkDirs = 0;         // store file names without their folders
    qint16 Grow = 0;
    qint16 ForceDos = 0;         // entry names in the 8.3 form, in capitals
    qint16 Move = 0;             // delete the files once the archive is written
    qint16 DeleteEntries = 0;    // remove the matching entries from the archive
    qint16 Update = 0;           // add new files and replace older entries
    qint16 Freshen = 0;          // only replace older entries
    qint16 JunkSfx = 0;
    qint16 LatestTime = 0;       // give the archive the time of its latest entry
    qint16 Comment = 0;          // ask for an archive comment
    qint16 Offsets = 0;
    qint16 NoPrivilege = 0;
    qint16 Encryption = 0;
    qint16 Recurse = 0;          // folders are added with everything below them
    qint16 Repair = 0;
    qint16 Level = 0;            // character code of the level digit ('0' stores, '9' best); 0: default
    qint16 Count = 0;            // how many of FileNames are used
    QString ArchiveName;
    QString FileNames[100];
};

// Result codes of MakeZipArchive.
enum : qint32 {
    ZE_OK = 0,
    ZE_NONE = 12,  // nothing to do: no file matched
    ZE_NAME = 13,  // the archive to delete from is missing or empty
    ZE_WRITE = 14, // the archive could not be written
    ZE_CREAT = 15, // the archive could not be created or opened
    ZE_PARMS = 16, // invalid settings (no archive name, no password)
    ZE_OPEN = 18,  // the root folder or a file could not be opened
};

ZipSettings& Settings();

// Creates or updates the archive from the current settings: 0 on success,
// otherwise one of the codes above. Nothing is left half-written on failure.
qint32 MakeZipArchive();

// Asks for the archive comment (secret false) or the password (secret true);
// an empty answer means none. Tests replace it; an empty function restores the dialog.
using Prompt = std::function<QString(const QString& prompt, bool secret)>;
void setPrompt(Prompt prompt);

} // namespace VBZipBas
