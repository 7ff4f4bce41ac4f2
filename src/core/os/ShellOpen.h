#pragma once
// What the shell-execution classes ask of the desktop: open, explore or start
// one path with one verb, answered with the shell's numeric codes (above 32 is
// success; 2 file not found, 3 path not found, 5 access denied, 31 no program
// for this verb; 1 the program or desktop could not start it).

#include <QString>

class Launcher;

namespace ShellOpen {

struct Result {
    int code = 0;     // > 32 on success
    qint64 pid = 0;   // the started program's process id; 0 for documents
};

constexpr int Success = 42;

// The verb text of a verb code: 0 edit, 1 explore, 3 print, 4 properties,
// 5 none (the type's default), anything else open.
QString verbText(int code);

// Hands path to the desktop (documents, folders, http and https addresses) or starts
// it (a program file Launcher::findProgram accepts), with parameters split into
// arguments. Another scheme, a desktop entry (.desktop, by name or content), or a
// program file the look-up refuses (one another user could have replaced), gives 5.
Result run(const QString& verb, const QString& path, const QString& parameters, Launcher& launcher);

} // namespace ShellOpen
