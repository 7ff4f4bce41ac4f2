#pragma once
// What the upload program q5_ftp does for one host setting: q5_ftp -S <name> [-z <master
// password>] [-m] [-f] [-q]. -m mirrors (deletes on the server what was sent before and is
// gone here); -f, -q and an FTP client's -z are accepted (the program never asks, shows no
// window, and its setting holds its own password). The transfer runs in
// platform/ftp with the setting of system\FtpHosts.ini; its manifest is
// system\ftp\<name>.lst. One transfer per name at a time (Temp\upload\<name>.lock);
// the transfer's own lines go to Temp\upload\<name>.log (written whole at its end), a
// failure also to the program's log as a WARN line naming the host setting. The
// password appears in neither.

#include <QStringList>

namespace FtpUploadJob {

enum Exit { Done = 0, Failed = 1, Usage = 2, Busy = 3, NoSetting = 4 };

// Runs the job for the program's arguments (without the program name); the exit code.
int run(const QStringList& arguments);

// system\ftp\<name>.lst, Temp\upload\<name>.lock and .log as native paths.
QString manifestPath(const QString& name);
QString lockPath(const QString& name);
QString logPath(const QString& name);

} // namespace FtpUploadJob
