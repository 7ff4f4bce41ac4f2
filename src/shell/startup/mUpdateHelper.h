#pragma once
// The automatic update launcher: at a start without arguments it hands over to the
// product's update program (when the user's SysEnv.ini [Option] AutoUpdate is 1 and
// the update program is installed) and the system ends.
//
// The update program is looked up only where programs are installed
// (Launcher::findProgram: the executable's folder or an administrator's path), never
// in the data folder. It is started with an argument list; the one-line command text
// exists for the diagnostic switch that shows it.

#include <QString>
#include <QStringList>

namespace mUpdateHelper {

// The update program's file name where the system looks it up.
inline constexpr const char* kUpdateProgram = "Autoup";

// " /cm:-c /ap:"<description>Ver.<major>" /ex:<program> /us:... /up:...".
QString GetUpdateArguments();
// 0 the computer name, 1 the Windows user name, anything else "".
QString GetMachineName(int kind);
// The arguments as a list for the update program (the same pieces, each one element).
QStringList UpdateArgumentList(const QStringList& callerArguments);
// The whole command text: the quoted program path, the arguments and " /re:" with
// the caller's arguments when they join to a non-empty text.
QString UpdateCommandLine(const QString& programPath, const QStringList& callerArguments);

// True when the update program was started and the program must end now.
bool RunAutoUpdate(QStringList& arguments, int nameKind);

} // namespace mUpdateHelper
