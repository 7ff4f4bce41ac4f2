#pragma once
// The connection settings of the website upload, one per host-setting name, in
// system\FtpHosts.ini (CP932; each section written whole): Host, Port, Security
// (1 explicit FTPS, the default; 2 implicit FTPS; 0 plain FTP, only when chosen),
// User, Password (scrambled as the [Upload] master password is), RemoteDir, LocalDir
// (empty: the folder the name stands for) and CaFile (empty: the system's
// certificates). The website output run hands a name to q5_ftp, which reads them.

#include <QString>
#include <QStringList>

struct FtpHost {
    QString name;
    QString host;
    int port = 0;  // 0: the port of the security (21, implicit FTPS 990)
    int security = 1;
    QString user;
    QString password;  // clear text, in memory only
    QString remoteDir;
    QString localDir;  // as stored; see FtpHosts::localFolder
    QString caFile;

    // Host and user are given: the target can be transferred.
    bool complete() const { return !host.trimmed().isEmpty() && !user.isEmpty(); }
};

namespace FtpHosts {

// The names the website output run passes: "@kelto2000", "kelto_search", "kelto_flash".
QStringList runNames();
// The name of the inquiry form's upload: [Internet] HostNameInq ("kelto_inquiry" when
// it is not a valid name).
QString inquiryName();

// Every name the host settings dialog edits: the run's names, "placement" (the page
// output for tenant-side agents), then the inquiry name.
QStringList settingNames();

// AppFolder() + "system\FtpHosts.ini" (a system path text).
QString filePath();

// A name that may stand in a section and in a file name (Temp\upload\<name>.lock):
// not empty, at most 64 characters, no control character, no '/', '\' or "..", no '[' or ']'.
bool validName(const QString& name);

// The stored setting (password unscrambled); only the name filled when there is none.
FtpHost load(const QString& name);

// Writes the setting's section whole. With keepPassword the stored password stays as it
// is. False when the file could not be written.
bool save(const FtpHost& host, bool keepPassword);

// The folder a name stands for when LocalDir is empty: the site (Html\) for
// "@kelto2000", the search-script tree (DaDivu\ beside the sort-display program of
// SysHp.ini [Homepage] AddOptionCurrent) for "kelto_search", the rental slideshow
// output (chintai\ beside the position file of FlashOptionCurrent) for "kelto_flash",
// the page output for tenant-side agents (Placement\) for "placement", the inquiry
// form's folder (inquiry\) for the inquiry name; empty for any other name or a setting
// not made. A system path text.
QString defaultLocalDir(const QString& name);

// The native path of the folder to send: LocalDir (relative to AppFolder unless
// absolute) or the default.
QString localFolder(const FtpHost& host);

} // namespace FtpHosts
