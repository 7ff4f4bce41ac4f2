#pragma once
// The opening window: shown while the program prepares itself after the log-in.
// Loading it makes the daily database backup; Startup() prepares the per-user and
// per-data-set settings files, checks the main database, runs the one-time fixes,
// creates the per-user work database, loads the settings files, re-creates missing
// data folders and marks the first start as done. Errors of the sequence go to one
// handler that repairs a damaged main database and runs the sequence again.
//
// Split by concern: fOpening.cpp (window, Startup, settings and folders),
// fOpening_backup.cpp (daily backup), fOpening_sysenv.cpp (per-user SysEnv.ini),
// fOpening_repair.cpp (error handler, database repair).
// The window: a background panel, the opening picture that fades in one second after
// the load, the company and version lines, the office block centred over them and the
// status bar.

#include <QList>
#include <QString>
#include <QPixmap>
#include <QWidget>

#include "platform/controls/MouseInput.h"

class QLabel;
class QStatusBar;
class QFrame;

class fOpening : public QWidget {
    Q_OBJECT
public:
    // The one opening window of the run (loaded on first use; the load makes the backup).
    static fOpening& instance();
    static bool isLoaded();
    // 0 to continue with the main menu, anything else to end the program.
    int Startup();
    // Unloads the window.
    static void Closed();

    // The status bar's text (the current step).
    QString statusText() const;
    void setStatus(const QString& text);
    // Length of the final pause in seconds (tests shorten it; clicks lengthen it).
    static void setDefaultPause(double seconds);
    double pause() const { return m_pause; }
    // A click on the office logo: the final pause grows by one second.
    void ImgIcon_Click() { m_pause += 1.0; }
    // Shows the office logo (SysLib::GetLogoPath) in ImgIcon; none when the file is
    // missing, unreadable or outside the icon folder.
    void ShowOfficeLogo();

    // The database investigation request of a start with Ctrl held (the version
    // window's request with this window's texts).
    void SendDatabaseMail();

    // ---- settings files ----
    void PreparePerUserIni();
    static void CreatePerUserSysEnv(const QString& sharedFile, const QString& userFile);
    static bool WaitForFile(const QString& path, int ms = 5000);
    void PreparePerStoreIni(int dataSetCount);
    void LoadColumnWidths();
    static void CopyColumnSections(const QString& sharedFile, const QString& suffix, const QStringList& sections);

    // ---- opening picture ----
    // Timer1's tick: the first one starts the transition of the opening picture into
    // SSPanel2; later ones do nothing.
    void Timer1_Timer();
    bool transitionStarted() const { return m_transitionStarted; }
    bool transitionDone() const { return m_transitionDone; }

    // ---- icons ----
    // On the first start: the icons of Icon\cc_iclib.dll (an icon file; the icon folder
    // of the image store) become Icon\k<n>.ico for kind 0 (icons 0-35) and z<n>.ico for
    // the later kinds, n running 0-35 per kind; an icon whose number the kind's feature
    // list (KindListReaches) does not reach is skipped. The walk ends at the first file
    // that exists and at the first one that cannot be written.
    void ExtractIcons();
    // The kind's list of features (the master cache) holds a feature numbered number or
    // higher; false for a kind the cache has no list of.
    static bool KindListReaches(int kind, int number);

    // ---- folders ----
    // Creates the missing data folders; returns those of the listed kind it created.
    QStringList CheckFolders(int dataSetCount, int startupFlag);
    // -1 when the folder exists or could not be made, 0 when it was created.
    static int MakeFolder(const QString& path);

    // ---- daily backup ----
    struct BackupEntry {
        QString name;
        QString created;  // "yyyy/mm/dd"
    };
    struct BackupSettings {
        int chkBackUp = 0;
        QString backUpName;
        int backUpCount = 7;
    };
    void AutoBackup();
    static BackupSettings ReadBackupSettings();
    void RunBackup(const QString& folder, int backUpCount);
    // The name of a copy (0 main, 1 mail database) as a regular expression; ListBackups
    // matches it against whole file names, without regard to case.
    static QString BackupPattern(int kind);
    static void ListBackups(const QString& folder, const QString& pattern, QList<BackupEntry>& list);
    static bool HasBackupToday(const QString& today, const QList<BackupEntry>& list);
    static bool HasBackupThisMonth(const QList<BackupEntry>& list);
    // Today's copy of a database (0 main, 1 mail), compacted unless plainCopy: made
    // under names of this process (ProcessFiles) and renamed to "<yyyymmdd><file>" once
    // whole, so a cut-off copy never counts as the day's backup.
    static void CreateBackup(const QString& folder, bool plainCopy, int kind);
    // Deletes the oldest listed copies until fewer than backUpCount remain; a count below 1 keeps all.
    static void PruneBackups(const QString& folder, QList<BackupEntry>& list, int backUpCount);

    // ---- errors and repair ----
    // The error handler of Startup for one error: its number and description.
    int HandleStartupError(int number, const QString& description);
    // The damaged-database question and repair of db\Q5TavDB.mdb; true when repaired.
    // Refused (3045) while any process has the file open. When nothing of the old file
    // could be read the office is told where the damaged file is kept. The kept copies
    // (db\broken\<yy.mm.dd>Q5TavDB.mdb, db\broken_Q5TavDB.mdb) and the new file are
    // made under names of this process and renamed into place.
    static bool RepairMainDatabase(fOpening* window = nullptr);
    // The backup folder (native path) when it holds a copy of the main database, else "".
    static QString MainBackupFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit fOpening(QWidget* parent = nullptr);
    int runSequence();
    void FinishOwedFiles();
    void letEventsRun();
    QStatusBar* m_status = nullptr;
    QLabel* m_version = nullptr;
    QFrame* m_office = nullptr;
    QLabel* m_info[7] = {};
    QLabel* m_imgIcon = nullptr;
    ClickWatch m_iconClicks;
    QLabel* m_picture = nullptr;  // SSPanel2
    bool m_transitionStarted = false;
    bool m_transitionDone = false;
    QPixmap splashPicture() const;
    double m_pause = 3.0;
    int m_depth = 0;
};
