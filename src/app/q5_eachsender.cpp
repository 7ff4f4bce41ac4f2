// The one-by-one sender: started by the bulk mail windows after the compose window
// wrote the user's job files, as  q5_eachsender 1|0 "<user>" num:<set> [switches...],
// in AppFolder (Q5TAV_FOLDER). No window and no settings of its own: it sends one mail
// per customer of the jobs and ends; started by the matching window (mode 0) it then
// records that window's results for the customers it mailed (SendResultRecord). A second copy while a run holds eachsenderlock
// ends at once. Ends early on SIGTERM or SIGINT (the lock is removed).
#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include "CompanionStart.h"
#include "core/config/SysFile.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "mail/eachsender/cEachSender.h"
#include "matching/property/SendResultRecord.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q5_eachsender"));
    const QStringList args = QCoreApplication::arguments();
    // Both callers' lists: the mode ("1" or "0"), the user name, "num:<set>", switches.
    if (args.size() < 3 || (args[1] != QLatin1String("1") && args[1] != QLatin1String("0"))) {
        std::fputs("q5_eachsender: 1|0 \"<user>\" num:<set> [switches]\n", stderr);
        return 2;
    }
    QString user = args[2];
    user.remove(QLatin1Char('"'));
    // The user name becomes part of file names: one path component only.
    if (user.isEmpty() || user.contains(QLatin1Char('/')) || user.contains(QLatin1Char('\\')) || user.startsWith(QLatin1Char('.'))) {
        std::fputs("q5_eachsender: no valid user name\n", stderr);
        return 2;
    }
    QString set;
    QStringList switches; // the operation-logging switch, then (matching window) the schedule switch
    for (const QString& a : args.mid(3)) {
        if (a.startsWith(QLatin1String("num:"), Qt::CaseInsensitive))
            set = a.mid(4);
        else
            switches << a;
    }
    const auto switchOn = [&switches](int i) {
        const QString v = switches.value(i).trimmed();
        return v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v == QLatin1String("-1") ||
               v == QLatin1String("1");
    };
    for (QChar c : set)
        if (!c.isDigit()) {
            std::fputs("q5_eachsender: num: takes a number\n", stderr);
            return 2;
        }
    CompanionStart::prepare(QStringLiteral("q5_eachsender"),
                            [](const MsgBox::Request& r) { return cEachSender::LogBox(r.prompt); });
    StoreTables::setSelectNumber(set);
    if (!switches.isEmpty())
        mLogData::LoggingOn = switchOn(0);

    cEachSender sender(user);
    if (!sender.TakeLock())
        return 0; // another run is sending
    CompanionStart::catchStopSignals();
    // A stop ends the run after the mail being sent; the rows so far are kept.
    const CompanionStart::RunWatch watch([&sender] { sender.RefreshLock(); }, [] { cEachSender::RequestStop(); });

    // The customer keys of subject and body come from each customer of the job.
    cFixedKey keys;
    const cEachSender::Replace replace = [&keys](const QString& text, const cEachSender::Customer& c) {
        keys.setCustName(c.CustName);
        keys.setTanto(c.PersonCharge);
        keys.setCustOffice(c.CustOffice);
        keys.setCustSection(c.CustSection);
        keys.setCustPost(c.CustPost);
        return keys.ReplaceKey(text, -1, true);
    };
    int sent = 0;
    try {
        sent = sender.Run(replace);
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("q5_eachsender: Run"), e.number(), e.description(), e.source());
    }
    Logger().InfoOut(QStringLiteral("q5_eachsender: %1 通送信しました。").arg(sent));
    // The matching window's results are recorded for the customers really mailed, before
    // the lock goes: the window's 更新 waits for the lock and then reads them.
    if (args[1] == QLatin1String("0")) {
        try {
            SendResultRecord::RecordUserJob(user, sender.MailedCustomers(), switchOn(1));
        } catch (const AppError& e) {
            Logger().WarnOut(QStringLiteral("q5_eachsender: 送信結果を記録できません。"), e.number(), e.description(), e.source());
        }
    }
    sender.ReleaseLock();
    return 0;
}
