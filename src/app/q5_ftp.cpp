// The website upload program: sends one host setting's folder to its server and ends.
// Started by the website output run, once per target and not waited for, as
// "q5_ftp -S <host setting> -m -f -q" in AppFolder (Q5TAV_FOLDER). Shows no window;
// the exit code tells how it went (0 done, 1 failed, 2 wrong arguments, 3 a transfer
// of the same setting still running, 4 no setting).
#include <QCoreApplication>

#include "core/log/cLogger2.h"
#include "platform/dialogs/MessageService.h"
#include "webui/upload/FtpUploadJob.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q5_ftp"));
    // No one is there to answer a box: its text goes to the log.
    MsgBox::setHandler([](const MsgBox::Request& r) {
        Logger().WarnOut(QStringLiteral("q5_ftp: ") + r.prompt);
        return int(MsgBox::vbOK);
    });
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return FtpUploadJob::run(arguments);
}
