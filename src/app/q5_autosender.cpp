// The automatic flyer sender: started by the customer matching list's " 自動帯送信" as
//     q5_autosender -r <data set> <user> -j <job file>
// in AppFolder (Q5TAV_FOLDER), after the list filled 選択送信リスト. The job file (mode
// 0600) holds the sender account's two passwords, one a line ("-n": the stored one);
// it is removed once read, so no password is ever on a command line. No window and no
// settings of its own: it holds interlock while it sends and ends. A second start while
// a run holds a fresh interlock ends at once. Ends early on SIGTERM or SIGINT (the lock
// is removed).
#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <cstdio>

#include "CompanionStart.h"
#include "core/config/SysFile.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "matching/autosend/cAutoSender.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q5_autosender"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 6 || args[1] != QLatin1String("-r") || args[4] != QLatin1String("-j")) {
        std::fputs("q5_autosender: -r <data set> <user> -j <job file>\n", stderr);
        return 2;
    }
    const QString set = args[2] == QLatin1String("0") ? QString() : args[2];
    for (QChar c : set)
        if (!c.isDigit()) {
            std::fputs("q5_autosender: -r takes a number\n", stderr);
            return 2;
        }
    const QString user = args[3];
    // The user name becomes part of file names: one path component only.
    if (user.isEmpty() || user.contains(QLatin1Char('/')) || user.contains(QLatin1Char('\\')) || user.startsWith(QLatin1Char('.'))) {
        std::fputs("q5_autosender: no valid user name\n", stderr);
        return 2;
    }
    cAutoSender::Passwords passwords;
    const bool jobRead = cAutoSender::ReadJob(args[5], passwords);
    // Boxes of a send become log lines (no password reaches one).
    CompanionStart::prepare(QStringLiteral("q5_autosender"), [](const MsgBox::Request& r) {
        Logger().WarnOut(QStringLiteral("q5_autosender: ") + QString(r.prompt).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        return int(MsgBox::vbOK);
    });
    StoreTables::setSelectNumber(set);
    if (!jobRead)
        Logger().WarnOut(QStringLiteral("q5_autosender: 送信ジョブを読めません。"));

    cAutoSender sender(user);
    if (!sender.TakeLock())
        return 0; // another run is sending
    CompanionStart::catchStopSignals();
    const CompanionStart::RunWatch watch([&sender] { sender.RefreshLock(); },
                                         [&sender] {
                                             sender.ReleaseLock();
                                             std::_Exit(1);
                                         });

    // The customer keys of subject and body come from each customer.
    cFixedKey keys;
    const cAutoSender::Replace replace = [&keys](const QString& text, const cAutoSender::Customer& c) {
        keys.setCustName(c.CustName);
        keys.setTanto(c.PersonCharge);
        keys.setCustOffice(c.CustOffice);
        keys.setCustSection(c.CustSection);
        keys.setCustPost(QString());
        return keys.ReplaceKey(text, -1, true);
    };
    int sent = 0;
    int code = 0;
    try {
        sent = sender.Run(passwords, replace);
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("q5_autosender: Run"), e.number(), e.description(), e.source());
        code = 1;
    } catch (const std::exception& e) {
        Logger().WarnOut(QStringLiteral("q5_autosender: Run ") + QString::fromUtf8(e.what()));
        code = 1;
    }
    Logger().InfoOut(QStringLiteral("q5_autosender: %1 通送信しました。").arg(sent));
    sender.ReleaseLock();
    return code;
}
