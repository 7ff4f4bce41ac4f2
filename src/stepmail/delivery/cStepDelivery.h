#pragma once
// The step-mail delivery program q5_stepmail: the stand-in companion that the main
// program's cStepmailManager starts, pauses, resumes and ends through the control
// files of AppFolder().
//
// While it runs it rewrites stepmail_locked (line 2 the login name) every 10 s and
// polls stepmail_appmsg every 500 ms, acting once on each new GUID of line 3 (the one
// present at start counts as done). A pass (at start, after a resume, every
// ScheduleInterval seconds of SysStep.ini [Property]) sends the planned rows due by
// now, oldest first, of running registrations of running scenarios and live steps,
// and then the test sends of ステップ送信テスト. Every database handle is opened for a
// pass and closed after it: while paused the program holds none and sends nothing.
//
// A planned row is sent per side of the scenario's 配信対象 to the customer's enabled
// addresses with the step's document, fixed keys replaced as the pre-send preview
// does, lines wrapped at AutoReturn, plain text, through cMailSend (the account's SMTP
// settings and stored password, the sent mail stored in メールフォルダ<n>). Recorded in
// one transaction: the 配信履歴リスト row with the stored GOIDs, the planned row
// removed, 配信フラグ 2 for a registration with nothing left. A send the server did
// not take leaves the row planned for the next pass.
//
// A mail is sent at most once, also across a crash: each side's hand-over is written
// to 配信受渡記録 (committed) just before the closing "." of DATA, and marked taken
// (状態 2, with the stored GOID) after the server's answer; the row's recording
// removes both. A later pass, of this run or the next, skips a taken side. A side left
// handed (状態 1: the program ended, or the connection broke, between the hand-over and
// the server's answer) is never sent again by itself: its row stays planned, logged
// once per run as "送信不明", and the scheduler's step list shows it as unsure until the
// user changes its state. A hand-over that cannot be written sends nothing. When a sent
// copy cannot be stored the row is recorded without that GOID and the failure logged
// as the delivery's error.
//
// Its log is the table 配信ログ of db\StepmailLogDB.mdb under the step-mail log
// database password; a log line never holds a password.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <QSet>

#include <functional>
#include <memory>

class NamedMutex;
class QTimer;

class cStepDelivery {
public:
    struct Settings {
        int scheduleInterval = 60; // seconds
        int sendInterval = 1;      // seconds between two mails
        int autoReturn = 75;       // characters per body line
        QString bccAddress;        // ";"-separated
    };

    cStepDelivery();
    ~cStepDelivery();
    cStepDelivery(const cStepDelivery&) = delete;
    cStepDelivery& operator=(const cStepDelivery&) = delete;

    // Takes the one-instance lock of this user, writes the lock file, reads the
    // settings, starts the timers and runs the first pass. False (nothing written)
    // when another instance runs.
    bool Start();
    // Removes the lock file and stops the timers; called once at exit.
    void Finish();
    // Called when the program is to end (exit request); the default quits the event loop.
    std::function<void()> onExit;

    void ReadSettings();
    const Settings& CurrentSettings() const { return m_settings; }
    void WriteLockFile();
    // Reads the request file and acts on a new request.
    void PollRequests();
    bool Paused() const { return m_paused; }

    // One pass over the due planned rows and the test sends; answers the rows recorded.
    int RunPass();
    int RunTestSends();

    // The Bcc entries of a BccAddress text that are each one valid address.
    static QStringList BccEntries(const QString& text);
    // An address as the delivery program accepts it (no blanks, controls, brackets).
    static bool IsAddress(const QString& text);
    // Lines broken at width half-width characters (a full-width character counts two).
    static QString WrapLines(const QString& text, int width);
    // The SELECT of the planned rows due by a time (one parameter: the time).
    static QString DueRowsSql();

    // Writes one line to the log database; never throws.
    void Log(const QString& kind, const QString& text);

    // Time spent in the last pass's due-row SELECT, the longest recording transaction
    // and the longest part of one before its commit (milliseconds), for the benchmark.
    double LastSelectMs() const { return m_lastSelectMs; }
    double LongestRecordMs() const { return m_longestRecordMs; }
    double LongestWritesMs() const { return m_longestWritesMs; }

private:
    struct Due;
    bool sendRow(const Due& row);
    // Sends one mail: false when the server did not take it. goid is the stored
    // sent mail's, empty when the sent copy could not be stored. handed, when set,
    // runs just before the end of DATA (a throw sends nothing).
    bool sendOne(int account, const QString& to, const QString& subject, const QString& body, QString& goid,
                 const std::function<void()>& handed = {});
    // Logs a planned row left handed (once per run).
    void logUnsure(qint64 planId, const QString& where);
    // Planned rows already logged as unsure in this run.
    QSet<qint64> m_unsureLogged;
    void waitSendInterval();
    void schedulePass();

    Settings m_settings;
    std::unique_ptr<NamedMutex> m_instance;
    QTimer* m_lockTimer = nullptr;
    QTimer* m_requestTimer = nullptr;
    QTimer* m_passTimer = nullptr;
    QString m_lastRequestGuid;
    bool m_paused = false;
    bool m_inPass = false;
    bool m_exitRequested = false;
    bool m_started = false;
    double m_lastSelectMs = 0;
    double m_longestRecordMs = 0;
    double m_longestWritesMs = 0;
};
