// The step-mail delivery program: runs without a window for the login user, started
// by the main program with "-qx" in AppFolder (Q5TAV_FOLDER). Ends on the exit
// request, SIGTERM or SIGINT; a second copy for the same user ends at once.
#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include "CompanionStart.h"
#include "core/config/SysFile.h"
#include "core/log/cLogger2.h"
#include "core/syslib/SysLib_input.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "stepmail/delivery/cStepDelivery.h"
#include "stepmail/shared/RuleStepmails.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q5_stepmail"));
    if (!QCoreApplication::arguments().contains(QStringLiteral("-qx"), Qt::CaseInsensitive)) {
        std::fputs("q5_stepmail: started by the main program with -qx only\n", stderr);
        return 2;
    }
    // A box's text goes to the log and the box is taken as confirmed; no key is held, so a
    // send never starts the SMTP trace that a held Ctrl asks for.
    CompanionStart::prepare(QStringLiteral("q5_stepmail"), [](const MsgBox::Request& r) {
        Logger().WarnOut(QStringLiteral("q5_stepmail: ") + r.prompt);
        return int(MsgBox::vbOK);
    });

    // A send can apply the customer's schedule rules, whose fixed-date entries register step mails.
    RuleStepmails::install();

    cStepDelivery delivery;
    if (!delivery.Start())
        return 0;
    delivery.onExit = [] { QCoreApplication::quit(); };
    CompanionStart::catchStopSignals();
    QTimer stopWatch;
    QObject::connect(&stopWatch, &QTimer::timeout, [&] {
        if (CompanionStart::stopRequested())
            QCoreApplication::quit();
    });
    stopWatch.start(100);
    const int rc = app.exec();
    delivery.Finish();
    return rc;
}
