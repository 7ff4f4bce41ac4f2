#pragma once
// Small services shared by windows: waiting, loaded-window look-ups, combo and list
// indexes, the log-line prefix.

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QListWidget;

namespace mShellKt {

// Returns once the seconds have passed, processing window events meanwhile (any
// handler may run inside the wait). 0 or less returns at once without processing events.
// With holdInput only paints, timers and posted events run (as in LetEventsRun of
// mShellKt_events.h): the keys and clicks of the user, and a window's close button,
// stay queued and are handled in their order once the wait has returned, as after a
// sleep of the thread. It is the form for a wait in the middle of an operation that
// no click may enter (a timer still may: the operation guards itself against that).
void WaitSeconds(float seconds, bool holdInput = false);
// Returns once done() is true, processing window events meanwhile; done is asked at
// once and then every checkMs (the wait sleeps in between, it takes no processor).
void WaitUntil(const std::function<bool()>& done, int checkMs = 50);
// Runs work on a thread of its own and returns as soon as it has ended, processing
// window events meanwhile; an exception of work is thrown again here. For a wait on the
// disk that needs nothing of this thread: work touches no window and no database handle
// of this thread. It stands where a write used to keep the window waiting, so the input
// is held by default (paints and timers run, a click or key waits for the return, as in
// LetEventsRun); a wait whose stop button must be seen passes false. Called off the
// window's thread, work simply runs there.
void RunServed(const std::function<void()>& work, bool holdInput = true);

// The loaded windows are the application's top-level widgets; a window's name is its
// class name (fMailMast), compared exactly. With several of one name, the one loaded
// first is found (the walk from the first loaded window to the last).
bool IsFormLoaded(const QString& name);
bool FindLoadedForm(const QString& name, QWidget*& window);
// Every loaded window, in the order they were loaded (the walk the look-ups above make).
QList<QWidget*> LoadedForms();
// The loaded window with the native handle; nullptr when none has it.
QWidget* GetFormByHwnd(WId handle);

// The caption with the store context's suffix of user, authority and data set
// (the short form when shortForm). Windows set their caption through it when they open.
QString GetFormCaption(const QString& caption, bool shortForm = false);

// WindowsUserName + "(" + process id + ")".
QString GetLogPrefix();

// Index of the first item equal to the text; when none: -1 with notFoundMinusOne, else 0.
int FindComboIndex(const QComboBox* box, const QString& text, bool notFoundMinusOne);
// Index of the first item equal to the text; 0 when none.
int FindListIndex(const QListWidget* box, const QString& text);

// The command registered for opening PDF files (the open command of the class
// named by the ".pdf" key under HKEY_CLASSES_ROOT), or an empty text.
QString GetPdfOpenCommand();

// The registered full path of a program (App Paths under HKEY_LOCAL_MACHINE), or an empty text.
QString GetAppPath(const QString& program);

} // namespace mShellKt
