#pragma once
// Starting an upload, the interface other folders reach it by; shared by the website
// output, the inquiry form and the page output for tenant-side agents: the upload
// program q5_ftp (or an equivalent client) for a host setting, or the office's own FTP
// client command. Neither waits for the transfer nor goes through a shell; q5_ftp reads
// its setting, password included, from system\FtpHosts.ini: no password is ever passed on
// a command line, which every user of the machine can read.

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
// AppFolder; a start that fails because its program is not there is tried once more with
// the whole text, outer quotes removed, as one program (a program path with blanks given
// without quotes). When nothing starts, the error naming source: "file not found" for a
// missing program, "access denied" for one that is there but does not start (no second
// try). The error is first logged as a WARN line under "FtpExec": every one (Always), or
// only one of a program that is there (ProgramThere, the slideshow upload's rule).
enum class FailureLog { Always, ProgramThere };
void startCommand(const QString& command, const QString& source, FailureLog log = FailureLog::Always);

} // namespace UploadStart
