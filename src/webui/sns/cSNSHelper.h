#pragma once
// The hand-over of a property to the SNS posting plug-ins, in the form the property
// register needs so far: the removal of posted videos through the video plug-in.
//
// DeleteData appends the delete lines ("<property number> <video id>") to
// delete_youtube.txt in the data folder (CP932, CR LF, earlier lines kept), then
// starts the plug-in program k-youtube with that list and the user name. While the
// user's lock file Plugin\<user>YoutubeLock exists (the plug-in keeps it while it
// runs) the user is asked to abort, retry or ignore (which removes the lock file).
// The plug-in is looked up like every program the system starts (Launcher::
// findProgram: the installation folder or an administrator's path, never the data
// folder, which every member of staff can write).

#include <QString>

class cSNSHelper {
public:
    // 0 Twitter, 1 blog, 2 Facebook, 3 YouTube.
    void setSNSApp(int app) { m_app = app; }
    int SNSApp() const { return m_app; }

    // Queues the lines for deletion and starts the video plug-in; always the video
    // plug-in. True when the lines are in the delete list (also when the plug-in is
    // missing: they wait there for it), false when the user aborted at the lock
    // message. Errors of the list file reach the caller; a missing program is told.
    bool DeleteData(const QString& lines);

    // The plug-in program (tests point it elsewhere); empty restores "k-youtube".
    static void setYoutubeProgram(const QString& path);
    // The user's lock file and the delete list (system paths).
    static QString LockFilePath();
    static QString DeleteListPath();

private:
    // False when the user aborted at the lock message.
    bool LockCheck();
    void WaitLockRelease();

    int m_app = 0;
};
