// The step-mail delivery program: runs without a window for the login user, started
// by the main program with "-qx" in AppFolder (Q5TAV_FOLDER). Ends on the exit
// request, SIGTERM or SIGINT; a second copy for the same user ends at once.
#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include "core/config/SysFile.h"
#include "core/log/cLogger2.h"
#include "core/syslib/SysLib_input.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "stepmail/delivery/cStepDelivery.h"
#include "stepmail/shared/RuleStepmails.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q5_stepmail"));
    if (!QCoreApplication::arguments().contains(QStringLiteral("-qx"), Qt::CaseInsensitive)) {
        std::fputs("q5_stepmail: started by the main program with -qx only\n", stderr);
        return 2;
    }
    // No one is there to answer a box: its text goes to the log, and the box is
    // taken as confirmed.
    MsgBox::setHandler([](const MsgBox::Request& r) {
        Logger().WarnOut(QStringLiteral("q5_stepmail: ") + r.prompt);
        return int(MsgBox::vbOK);
    });
    // No keyboard either: a send never starts the SMTP trace that a held Ctrl asks for.
    SysLib::setCtrlKeyProbe([] { return false; });
    try {
        SysFile::LoadConfig();
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("q5_stepmail: LoadConfig"), e.number(), e.description(), e.source());
    }

    // A send can apply the customer's schedule rules, whose fixed-date entries register step mails.
    RuleStepmails::install();

    cStepDelivery delivery;
    if (!delivery.Start())
        return 0;
    delivery.onExit = [] { QCoreApplication::quit(); };
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    QTimer stopWatch;
    QObject::connect(&stopWatch, &QTimer::timeout, [&] {
        if (g_stop)
            QCoreApplication::quit();
    });
    stopWatch.start(100);
    const int rc = app.exec();
    delivery.Finish();
    return rc;
}
