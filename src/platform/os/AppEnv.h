#pragma once
// The installation's data folder and the identity of the user running the program.
//
// The system forms every data path as AppFolder() + a relative path written with
// backslashes ("db\\Q5TavDB.mdb"). Such texts stay as they are inside the system;
// AppEnv::nativePath() turns them into a path of this machine at the file boundary.

#include <QString>

// The data folder, always ending with '/'. Q5TAV_FOLDER when set, otherwise
// $XDG_DATA_HOME/q5tav/ (~/.local/share/q5tav/).
QString AppFolder();

// The login name of the user running the program, from the password database.
QString WindowsUserName();

namespace AppEnv {

// Overrides for tests and for the program's start (empty restores the default).
void setAppFolder(const QString& folder);
void setUserName(const QString& name);

// The computer's host name.
QString computerName();

// A system path text ("/data/q5tav/db\\Q5TavDB.mdb") as a path of this machine.
QString nativePath(const QString& systemPath);

// AppFolder() + relative, as a native path.
QString appPath(const QString& relative);

// Makes the data folder the process's current folder again (after a file dialog or an
// outside program, as the windows do).
void makeAppFolderCurrent();

// The folder of the files shipped with the program (seed settings, pictures, layouts,
// the site's assets), found beside the running executable and always ending with '/':
// <bin>/../share/q5tav/ of an installation, else <bin>/share/ (in a build folder, the
// link the build makes to the checkout's share/). No checkout path is compiled in.
// When neither exists, the installation's folder, so that a message names it.
QString shareFolder();

// shareFolder() + relative (a system text with '\\' or '/'), as a native path.
QString sharePath(const QString& relative);

} // namespace AppEnv
