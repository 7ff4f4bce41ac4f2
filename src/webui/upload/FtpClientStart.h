#pragma once
// The start of one upload, shared by every window that uploads: with UseFtpClient 1 the
// office's own FTP client command (none given: nothing is uploaded, without a word); with
// 0 the upload program q5_ftp with the host setting's name and the mirror options
// (q5_ftp -S <name> -m -f -q).
// Neither is given a password: q5_ftp reads it from system\FtpHosts.ini. The started
// program is not waited for.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace FtpClientStart {

struct Upload {
    QString hostSetting;
    QString command;   // the client command of this upload (used with UseFtpClient 1)
    QString boxTitle;  // title of the failure box
    QWidget* parent = nullptr;
    // The full path of a program (Launcher::findProgram when empty).
    std::function<QString(const QString&)> findProgram;
    // Set to true when the start failed and its box was shown.
    bool* failed = nullptr;
};

// Empty when the transfer started, else why it was not uploaded. A start that fails
// shows "アップロードに失敗しました。" with the error's number and description under
// boxTitle (logged as a WARN line "FtpHtml").
QString start(const Upload& upload);

// The box of the uploads that did not happen, shared by the windows that upload: the
// heading, then one line per target ("・<what>：<reason>").
QString notUploadedLine(const QString& what, const QString& reason);
QString notUploadedText(const QStringList& lines);

// Starts a client command without waiting: split as a command line is (double quotes
// group), never given to a shell; a start that fails is tried once more with the whole
// text, outer quotes removed, as one program. Still failing: "file not found" is
// raised (logged under "FtpExec"). The working directory is AppFolder.
void runCommand(const QString& command);

} // namespace FtpClientStart
