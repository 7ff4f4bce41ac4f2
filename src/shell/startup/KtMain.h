#pragma once
// The program's start: KtMain::Main runs the start-up in its fixed order (the schema
// registry, mail-trace folders, text log, command line, installation, store context,
// operation log, log-in, image store, opening window) and ends by loading the main menu. Start-up globals other modules
// read live here too.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/config/MailTraceSwitch.h"

class QPainter;

namespace KtMain {

// The version text of the program (operation log, opening window).
inline const QString kVersionText = QStringLiteral("Version7.25 QX");

// What the start asks of main(): run the event loop (the main menu is loaded) or end
// with the given exit status.
struct StartResult {
    bool run = false;
    int exitCode = 0;
};

// The whole start-up. arguments are the command-line arguments without the program.
StartResult Main(const QStringList& arguments);

// 0 when a user is logged in, -1 when the program must stop.
int UserLogIn();

// Mail-trace switch (SysDat.ini [System] MailTrace, core/config/MailTraceSwitch.h)
// and its folders.
void InitMailTrace();

// Computer name and the operating-system user name.
inline QString ComputerName;
inline QString WindowsLoginName;
void ReadMachineNames();

// The sheet editor's aspect flag.
inline bool SheetAspect = false;
void InitSystemData();


// The command line split as the system splits it: on every single blank.
QStringList splitCommandLine(const QString& commandLine);
// Whether a part is the diagnostic switch with its code (letter case ignored).
bool isDiagnosticSwitch(const QString& part);
// The update program's command line shown by the diagnostic switch.
QString UpdateArguments();

// The operation log's start: the run's logging switch from SysDat.ini [System]
// (mLogData::ReadStartSetting) and the "LogIn " record; false when this month's log
// database could not be created (the program then ends).
bool StartOperationLog();

// The store context's database and settings paths.
void InitStoreContext();

// The image store's prefix and folders: no file-name prefix, the
// folders Draw, Jpeg, Html, Icon, Temp, plan and Html\kaiin.
void InitImageStore();

// The one-time data fixes (mVersionFixHelper), run by the opening window.
void RunOneTimeFixes();

// Loads the main menu (the last step); tests replace it.
// A two-tone separator (pixels): horizontal when height < width, a line of
// RGB(127,127,127) with a white one a pixel below it; else vertical, the white one a
// pixel to the right.
void DrawEtchedLine(QPainter& painter, int left, int top, int width, int height);

using MainMenuLoader = std::function<void()>;
void setMainMenuLoader(MainMenuLoader loader);

} // namespace KtMain
