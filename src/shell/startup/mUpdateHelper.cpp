#include "shell/startup/mUpdateHelper.h"

#include "core/config/SettingsFile.h"
#include "core/log/mDebug.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>

namespace {
const QString kDescription = QStringLiteral("＠kelto-Tavlen Tarnbrook 賃貸版");
const int kMajorVersion = 7;

QString programFileName() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("q5tav") : QFileInfo(path).completeBaseName();
}

QString joined(const QStringList& callerArguments) {
    QString text;
    for (const QString& a : callerArguments) {
        if (!text.isEmpty())
            text += u' ';
        text += a;
    }
    return text;
}
} // namespace

namespace mUpdateHelper {

QString GetUpdateArguments() {
    return QStringLiteral(" /cm:-c") + QStringLiteral(" /ap:\"") + kDescription + QStringLiteral("Ver.")
           + QString::number(kMajorVersion) + u'"' + QStringLiteral(" /ex:") + programFileName()
           + QStringLiteral(" /us:keltotavlen/soft/q5/qx") + QStringLiteral(" /up:keltotavlen/soft/q5/");
}

QStringList UpdateArgumentList(const QStringList& callerArguments) {
    QStringList list = {QStringLiteral("/cm:-c"),
                        QStringLiteral("/ap:") + kDescription + QStringLiteral("Ver.") + QString::number(kMajorVersion),
                        QStringLiteral("/ex:") + programFileName(), QStringLiteral("/us:keltotavlen/soft/q5/qx"),
                        QStringLiteral("/up:keltotavlen/soft/q5/")};
    const QString re = joined(callerArguments);
    if (!re.isEmpty())
        list << QStringLiteral("/re:") + re;
    return list;
}

QString UpdateCommandLine(const QString& programPath, const QStringList& callerArguments) {
    QString line = u'"' + programPath + u'"' + GetUpdateArguments();
    const QString re = joined(callerArguments);
    if (!re.isEmpty())
        line += QStringLiteral(" /re:\"") + re + u'"';
    return line;
}

QString GetMachineName(int kind) {
    QString name;
    if (kind == 0)
        name = AppEnv::computerName();
    else if (kind == 1)
        name = WindowsUserName();
    const int nul = name.indexOf(QChar(0));
    if (nul >= 0)
        name.truncate(nul);
    return name.left(255);
}

bool RunAutoUpdate(QStringList& arguments, int nameKind) {
    if (mDebug::IsDebugMode())
        return false;
    try {
        const SettingsFile env(AppFolder() + QStringLiteral("system\\") + GetMachineName(nameKind) +
                               QStringLiteral("SysEnv.ini"));
        int value = env.readInteger(QStringLiteral("Option"), QStringLiteral("AutoUpdate"), -1);
        if (value == -1) {
            // A switch that cannot be written is an error of the settings file: the box
            // below, and the start goes on without the update.
            if (!env.write(QStringLiteral("Option"), QStringLiteral("AutoUpdate"), QStringLiteral("1")))
                throw VbError(75, VbError::describe(75), QStringLiteral("mUpdateHelper.RunAutoUpdate"));
            value = 1;
        }
        if (value != 1)
            return false;
        const QString program = Launcher::findProgram(QString::fromLatin1(kUpdateProgram));
        if (program.isEmpty())
            return false;
        if (Launcher::instance().startProgram(program, UpdateArgumentList(arguments)) == 0)
            throw VbError(53, VbError::describe(53), QStringLiteral("mUpdateHelper.RunAutoUpdate"));
        return true;
    } catch (const VbError& e) {
        MsgBox::show(QString::number(e.number()) + QStringLiteral("\r\n") + e.description(), MsgBox::vbCritical,
                     QGuiApplication::applicationDisplayName());
        return false;
    }
}

} // namespace mUpdateHelper
