#pragma once
// The system's one progress window: a small modeless window that a long run
// opens before its first item, moves forward once per item and closes at the
// end. Its owner window is disabled while it is in use. The optional "中止"
// button only raises the abort flag; the running loop reads it:
//
//   dProgressBox::instance().OpenWindow(this, msg, count, windowTitle(), true);
//   for (...) {
//       QCoreApplication::processEvents();
//       if (dProgressBox::instance().Abort()) break;
//       ...one item...
//       dProgressBox::instance().ShowWindow(done);   // lets events run too
//   }
//   dProgressBox::instance().CloseWindow();           // also in the failure path
//
// There is one shared instance, created on first use and discarded by CloseWindow,
// so that the next run starts with a cleared abort flag. A close by the user (the
// close box, Alt+F4) while it is shown raises the abort flag as "中止" does and keeps
// the window and the disabled owner until the run's CloseWindow: a run's reference
// stays valid from OpenWindow to its CloseWindow.

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class dProgressBox : public QDialog {
    Q_OBJECT
public:
    static dProgressBox& instance();
    // True while a shared instance exists (it was used and not closed since).
    static bool isLoaded();
    // The per-user setting [Option] ForceZOrder of <user>SysEnv.ini (only 1 counts).
    static void setForceZOrder(int value);

    bool Abort() const { return m_abort; }
    int maximum() const { return m_maximum; }
    void OpenWindow(QWidget* owner, const QString& message, int maximum, const QString& title = {},
                    bool showAbortButton = false, bool topMost = false);
    // For a run that holds a database transaction while it shows progress: called
    // before OpenWindow, the window is application-modal and ShowWindow lets only
    // events without user input run (painting, timers), so that no other window takes
    // a command whose writes would join the run's transaction. Held input reaches the
    // windows after the close; the next instance starts without it.
    void HoldUserInput();
    // Positions outside 0..maximum leave the bar as it is; the rest still runs.
    void ShowWindow(int position);
    // ShowWindow without the events, for a run whose items come faster than the screen
    // can show them and that lets the events run at its own pace: the bar moves, the
    // owner stays disabled, and a window that a dialog hid comes back when ForceZOrder
    // (or topMost) asks for it. It paints at the next events.
    void MoveTo(int position);
    void HideWindow();
    void CloseWindow();

    QWidget* owner() const { return m_owner; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    dProgressBox();
    void layoutWindow();
    void applyOwnerLook();
    void showPicture();
    void enableOwner();
    void discard();
    void nextFrame();
    bool forcedToFront() const;

    QLabel* m_msg = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_anim[3] = {};
    QWidget* m_dmy = nullptr;
    QTimer* m_animTimer = nullptr;
    int m_frame = 0;

    QPointer<QWidget> m_owner;
    bool m_abort = false;
    bool m_button = false;
    bool m_topMost = false;
    bool m_holdInput = false;
    bool m_laidOut = false;
    bool m_centrePending = false;  // centred again at the first framed fit
    int m_maximum = 0;
    QString m_message;
    QString m_title;
};

// The smallest whole divisor that brings count (whole division) to 32,767 or less: the
// bar's maximum is count / divisor and its position done / divisor.
int ProgressDivisor(qint64 count);

// The progress window for the length of a scope, closed however the scope ends. With
// holdInput (a run that keeps a transaction open meanwhile) only events without user
// input run while it shows. showAbortButton shows "中止" (its flag is the run's to read).
class ScopedProgress {
public:
    ScopedProgress(QWidget* owner, const QString& message, int maximum, const QString& title, bool holdInput,
                   bool showAbortButton = false);
    ~ScopedProgress();
    ScopedProgress(const ScopedProgress&) = delete;
    ScopedProgress& operator=(const ScopedProgress&) = delete;
    bool shown() const { return m_open; }
    void step(int position);

private:
    bool m_open = false;
};
