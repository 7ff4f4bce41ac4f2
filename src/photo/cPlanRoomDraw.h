#pragma once
// The hand-off to the floor-plan drawing program: one object per window that offers
// plan drawing. The program's folder is the registry value "Plot Dir" (current user,
// SOFTWARE\PHOTRON\ROOMDRAW3\ENVIRONMENT) an administrator sets; the program itself
// is "RoomDraw3" in that folder, accepted only as Launcher::findProgram accepts a
// configured path (never inside the data folder, never writable by others).
//
// Run writes the exchange file RDtoAD.ini into that folder (three CP932 lines, CR LF:
// the plan file's name without folder and extension, the plan file's folder, the
// image file's folder), starts the program with the one argument "/RL" in its folder
// and waits, letting window events run, until it has ended; the program writes its
// picture beside the image file as a BMP of the image's name.

#include <QString>
#include <functional>

class QWidget;

class cPlanRoomDraw {
public:
    QString PlanPath;  // system path of the slot's plan file (plan\<slot>\...)
    QString ImagePath; // system path of the slot's image file
    QString Tag;       // the owner's text: "True" / "False", whether the program is installed
    qint32 Delay = 1000; // milliseconds waited after the program has ended

    // The program's folder with a trailing separator (native path), "" when unset.
    static QString InstallPath();
    // The program file, "" when there is none the launcher accepts.
    static QString ProgramPath();
    // Whether the program is set up (its SETUP mark is not 0) and can be started.
    static bool IsInstall();
    // True when the image file does not exist or the plan file does (a picture drawn
    // with the program can be drawn again; an imported one cannot). VbError 17 when a
    // path is empty.
    bool IsUsing() const;
    // Hands the plan to the program and waits for its end: 0 when it ran, -1 when it
    // was not started (after the message).
    int Run(QWidget* parent = nullptr);

    // After a run: the program's BMP beside the image becomes the JPEG image (the BMP
    // removed) and the image file's name ends in lower case. Errors are shown, never
    // raised.
    static void NormalizeImage(const QString& imagePath, QWidget* parent = nullptr);

    // The exchange file's bytes for the paths held (tests).
    QByteArray exchangeText() const;

    // Lets the window events run for msecs.
    static void Wait(int msecs);
};
