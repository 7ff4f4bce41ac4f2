#pragma once
// The program's start: KtMain::Main runs the start-up in its fixed order (mail-trace
// folders, text log, command line, installation, store context, operation log, log-in,
// opening window) and ends by loading the main menu. Start-up globals other modules
// read live here too.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The screen's twips per pixel: 1440 divided by the logical dots per inch, rounded
// (15 at 96 dpi). Window placements are kept in twips and converted with it.
inline std::int16_t TwipsPerPixel = 15;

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

// Mail-trace switch (SysDat.ini [System] MailTrace) and its folders.
inline int MailTrace = 0;
void InitMailTrace();

// Computer name and the operating-system user name.
inline QString ComputerName;
inline QString WindowsLoginName;
void ReadMachineNames();

// The sheet editor's aspect flag.
inline bool SheetAspect = false;
void InitSystemData();

// The operation-log switch read at start (passed to every operation-log record).
inline bool LoggingOn = true;

// Stores TwipsPerPixel from the primary screen (the mean of its horizontal and
// vertical logical dpi); leaves it at 15 when there is no screen.
void GetTwipsPerPixel();

// Twips per pixel for a logical dpi value: round(1440 / dpi); 15 for a dpi <= 0.
std::int16_t twipsPerPixelFor(double dpi);

// The command line split as the system splits it: on every single blank.
QStringList splitCommandLine(const QString& commandLine);
// Whether a part is the diagnostic switch with its code (letter case ignored).
bool isDiagnosticSwitch(const QString& part);
// The update program's command line shown by the diagnostic switch.
QString UpdateArguments();

// The store context's database and settings paths (start-up step 7).
void InitStoreContext();

// The image store's prefix and folders (start-up step 11): no file-name prefix, the
// folders Draw, Jpeg, Html, Icon, Temp, plan and Html\kaiin.
void InitImageStore();

// The one-time data fixes of the opening window (empty until they are built).
void RunOneTimeFixes();

// Writes one operation-log record with the start's switch (no-op while the
// operation log is not part of the program).
void WriteLog(const QString& action, const QString& f1 = {}, const QString& f2 = {}, const QString& f3 = {},
              const QString& f4 = {}, const QString& f5 = {});

// Loads the main menu (the last step); tests replace it.
using MainMenuLoader = std::function<void()>;
void setMainMenuLoader(MainMenuLoader loader);

} // namespace KtMain
