#pragma once
// The open-file dialog: one seam for every "choose a file to read" command, so that
// tests can answer it. Paths are native ('/'); an empty result means cancelled. Like a
// box, the dialog (or the test's answer) comes with the normal pointer (MsgBox::NormalPointer).

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace FileChooser {

struct OpenRequest {
    QString title;
    QString folder;        // initial folder; empty: the current one
    QString filter;        // Qt filter text, e.g. "ＣＳＶファイル (*.csv)"
    QString defaultSuffix; // without the dot
    bool anyFile = false;  // a typed name of a file that does not exist is accepted too
    int* chosenFilter = nullptr; // when set: receives the chosen type of the filter (1-based)
    QString fileName;      // preset file name (a name in folder, or a full path); empty: none
    bool keepLinks = false; // a chosen link (shortcut) is returned as itself, not its target
};

// Each dialog is a new one, centred on the asking window (parent) when that is shown, else
// on the screen: a window not shown yet has no place of its own to stand over yet (only one
// guessed before its frame), and a chooser opened again stands where it stood.

// Shows the open-file dialog (read-only box hidden) and returns the chosen path.
QString openFile(const OpenRequest& request, QWidget* parent = nullptr);

// Replaces the real dialog (tests); an empty handler restores it.
using Handler = std::function<QString(const OpenRequest&)>;
void setHandler(Handler handler);

// The same dialog with multiple selection: the chosen paths in the order the dialog
// returns them; empty when cancelled.
QStringList openFiles(const OpenRequest& request, QWidget* parent = nullptr);

// Replaces the multiple-selection dialog (tests); without one, a single-file handler
// answers it with its one path.
using FilesHandler = std::function<QStringList(const OpenRequest&)>;
void setFilesHandler(FilesHandler handler);

// The save-file dialog: the chosen path (empty: cancelled). The dialog asks before it
// replaces an existing file.
struct SaveRequest {
    QString title;
    QString folder;       // initial folder
    QString fileName;     // proposed name
    QString filter;       // Qt filter text
    QString defaultSuffix; // without the dot
    bool replaceWithoutAsking = false;  // an existing file is chosen without a question
    // A read-only existing file is refused with a warning box and the dialog opens again.
    bool refuseReadOnly = false;
};
QString saveFile(const SaveRequest& request, QWidget* parent = nullptr);
using SaveHandler = std::function<QString(const SaveRequest&)>;
void setSaveHandler(SaveHandler handler);

// The save-file dialog for a PDF in the application's Temp folder (made when missing),
// proposing fileName; the chosen path, empty when cancelled. The data folder is the
// current folder again afterwards, whatever the dialog did.
QString savePdfFile(const QString& fileName, QWidget* parent = nullptr);

// The save-file dialog for a CSV or text file in folder, proposing fileName (a name
// typed without a suffix gets ".csv"); the chosen path, empty when cancelled.
QString saveCsvFile(const QString& folder, const QString& fileName, QWidget* parent = nullptr);

} // namespace FileChooser
