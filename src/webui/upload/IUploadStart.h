#pragma once
// Starting an upload, the interface other folders reach it by; shared by the website
// output, the inquiry form and the page output for tenant-side agents: the upload
// program q5_ftp (or an equivalent client) for a host setting, or the office's own FTP
// client command. Neither waits for the transfer nor goes through a shell; q5_ftp reads
// its setting from system\FtpHosts.ini, and only the page output for tenant-side agents
// passes a client's master password (on the command line, as such clients take it).

#include <QString>

#include "platform/vb/VbError.h"

namespace UploadStart {

enum class Uploader { Started, NoProgram, NoSetting };

// The error of a program that could not be started ("file not found"), naming source.
VbError notFound(const QString& source);

// program (q5_ftp as Launcher::findProgram finds it) -S <hostSetting> -m -f -q in AppFolder
// with Q5TAV_FOLDER set. No password goes on the command line, which every user of the
// machine can read: the program reads the host setting's own. NoSetting (nothing started)
// when the setting has no host or user, NoProgram when program is empty. A start that
// fails raises "file not found" naming source.
Uploader startUploader(const QString& program, const QString& hostSetting, const QString& source);

// The command split as a command line is (double quotes group) and started in
// AppFolder; a start that fails is tried once more with the whole text, outer quotes
// removed, as one program (a program path with blanks given without quotes). When
// neither starts: a WARN line under "FtpExec" and "file not found" naming source.
void startCommand(const QString& command, const QString& source);

} // namespace UploadStart
