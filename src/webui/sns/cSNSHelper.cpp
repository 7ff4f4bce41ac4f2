/*
 * Turns one property into a plug-in's job file and starts that plug-in, or adds delete lines to a
 * list and starts the video plug-in on it. CreateData wraps buildAndStart, which runs template,
 * field filling, clearing, file and launch in that order and leaves errors to be shown by the
 * wrapper. LockCheck runs before a video job touches its file, WaitLockRelease after the launch.
 * The two sides share only files on disk, and the program overrides are static, so they apply to
 * every instance.
 */
#include "webui/sns/cSNSHelper.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLUtilities.h"

namespace {

// How long a lock file may outlive the plug-in's process before the user is asked.
constexpr int kLockGraceMsecs = 10000;
constexpr int kPollMsecs = 500;

struct Plugin {
    const char16_t* program;
    const char16_t* tempFile;
};
// Indexed by the App values, so the order here must follow that enum.
const Plugin kPlugins[] = {{u"twiatkel", u"QXCTwiTemp.txt"},
                           {u"k-blog", u"C_blogTemp.txt"},
                           {u"k-facebook", u"C_facebookTemp.txt"},
                           {u"k-youtube", u"C_youtubeTemp.txt"}};

// A number outside 0 to 3 falls back to entry 0: both -1 and 7 select "twiatkel".
int pluginIndex(int app) { return app >= 0 && app <= 3 ? app : 0; }

QString& programOverride(int app) {
    static QString paths[4];
    return paths[pluginIndex(app)];
}

// Blanks of a command-line value as the video plug-in reads them.
QString pluginValue(QString text) { return text.replace(u' ', QStringLiteral("|SPACE|")); }

const QString kLockMessage = QStringLiteral(
    "Youtube投稿機能が起動しています。\r\n中止するか、Youtube投稿機能を閉じて再試行を選択してください。\r\n"
    "Youtube投稿機能が起動していない場合にこのメッセージが表示された場合は、無視を選択してください。");
const QString kLockTitle = QStringLiteral("Youtube投稿機能が起動しています");

enum class LockAnswer { Abort, Retry, Ignore };

// Retry leaves the file alone, so the caller has to test for it again. Ignore counts as done when
// the removal fails but the file has vanished meanwhile; error 75 is raised only while it still
// exists.
LockAnswer askAboutLock(const QString& lock) {
    const int answer = MsgBox::show(kLockMessage, MsgBox::vbAbortRetryIgnore | MsgBox::vbInformation, kLockTitle);
    if (answer == MsgBox::vbAbort)
        return LockAnswer::Abort;
    if (answer == MsgBox::vbIgnore) {
        if (!QFile::remove(lock) && QFile::exists(lock))
            throw VbError(75, VbError::describe(75), QStringLiteral("cSNSHelper.LockCheck"));
        return LockAnswer::Ignore;
    }
    return LockAnswer::Retry;
}

void showBuildError(const AppError& e) {
    MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：")
                     + e.description(),
                 MsgBox::vbExclamation);
}

// A pid of 0 or less counts as ended, so a wait on it finishes at once.
bool processRuns(qint64 pid) { return pid > 0 && ProcessTable::isOwnProcess(pid) && ProcessTable::isRunning(pid); }

// One slice of a wait: windows repaint and timers run, input waits.
void waitSlice(QEventLoop& loop, int msecs) {
    // When something else ends the loop first, this timer stays pending and can cut a later slice
    // short. Callers therefore test their condition again after each slice and never count slices
    // as time.
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void cSNSHelper::setProgram(int app, const QString& path) { programOverride(app) = path; }

QString cSNSHelper::ProgramName(int app) {
    const QString& set = programOverride(app);
    return set.isEmpty() ? QString::fromUtf16(kPlugins[pluginIndex(app)].program) : set;
}

// Joined without a separator, so AppFolder() has to end with one.
QString cSNSHelper::TempFilePath(int app) { return AppFolder() + QString::fromUtf16(kPlugins[pluginIndex(app)].tempFile); }

QString cSNSHelper::LockFilePath() {
    return AppFolder() + QStringLiteral("Plugin\\") + WindowsUserName() + QStringLiteral("YoutubeLock");
}

QString cSNSHelper::DeleteListPath() { return AppFolder() + QStringLiteral("delete_youtube.txt"); }

// After Ignore the file is gone and the loop ends with true; after Retry the question returns at
// once if the file is still there.
bool cSNSHelper::LockCheck() {
    const QString lock = AppEnv::nativePath(LockFilePath());
    while (QFile::exists(lock))
        if (askAboutLock(lock) == LockAnswer::Abort)
            return false;
    return true;
}

void cSNSHelper::WaitLockRelease(qint64 pid) {
    const QString lock = AppEnv::nativePath(LockFilePath());
    const QString folder = QFileInfo(lock).absolutePath();
    QEventLoop loop;
    // The plug-in's process first.
    while (processRuns(pid))
        waitSlice(loop, 100);
    // Then its lock file: a change of the folder ends a slice early; the poll covers
    // shares that report no changes.
    QFileSystemWatcher watcher;
    if (QFileInfo(folder).isDir())
        watcher.addPath(folder);
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, &QEventLoop::quit);
    // One slice passes before the first look at the lock file, so a change just after the process
    // ended is still noticed.
    waitSlice(loop, kPollMsecs);
    QElapsedTimer since;
    since.start();
    while (QFile::exists(lock)) {
        // Measured by the clock, since folder changes can shorten slices. Retry starts another
        // 10000 ms; after Ignore the loop test finds no file and ends.
        if (since.elapsed() >= kLockGraceMsecs) {
            const LockAnswer answer = askAboutLock(lock);
            if (answer == LockAnswer::Abort)
                return;
            since.restart();
            continue;
        }
        waitSlice(loop, kPollMsecs);
    }
}

bool cSNSHelper::CreateData(std::int32_t bukkenNo, std::int32_t bukkenClass, const PictureFlags& flags,
                            QWidget* owner) {
    try {
        // Inside the try, so a lock file that cannot be removed is reported like a build error.
        if (m_app == Youtube && !LockCheck())
            return false;
        return buildAndStart(bukkenNo, bukkenClass, flags, owner);
    } catch (const AppError& e) {
        // An error raised after buildAndStart hid the owner would otherwise leave the user without
        // that window; it is brought back before the message.
        if (owner != nullptr && owner->isHidden() && m_app == Youtube)
            owner->show();
        showBuildError(e);
        return false;
    }
}

bool cSNSHelper::buildAndStart(std::int32_t bukkenNo, std::int32_t bukkenClass, const PictureFlags& flags,
                               QWidget* owner) {
    QString text = MakeTemplate(m_app);
    if (bukkenNo > 0) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const cSQLUtilities queries;
        const QString base = queries.GetQueryCollection(bukkenClass == 0 ? QStringLiteral("lst0") : QStringLiteral("lst1"));
        ldb::Recordset row =
            db.openRecordset(base + QStringLiteral(" WHERE 物件番号=?"), ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
        if (row.eof()) {
            // Closed before the message, so the database is not held open while the box waits for
            // an answer.
            mShellKt::CloseObjects(db, row);
            MsgBox::show(QStringLiteral("物件データがありません！"), MsgBox::vbExclamation, QStringLiteral("＠kelto"));
            return false;
        }
        FillFields(db, row, text);
        if (m_app == Blog || m_app == Facebook)
            FillPictureList(row, text, flags);
        else if (m_app == Youtube)
            FillMovieList(db, row, text);
        mShellKt::CloseObjects(db, row);
    }
    // Must come after the filling: it removes the placeholders the fill steps search for. Without
    // a property it empties the whole template.
    ClearPlaceholders(text);

    // Every block ends with CR LF: the file holds the text exactly as built.
    const QString tempFile = AppEnv::nativePath(TempFilePath(m_app));
    // A write-protected job file gets its owner write permission back before it is replaced.
    if (QFile::exists(tempFile) && !(QFileInfo(tempFile).permissions() & QFile::WriteOwner))
        QFile::setPermissions(tempFile, QFileInfo(tempFile).permissions() | QFile::WriteOwner);
    SafeFile::write(tempFile, TextCodec::toCp932(text), QStringLiteral("cSNSHelper.CreateData"));

    const QString program = Launcher::findProgram(ProgramName(m_app));
    if (program.isEmpty()) {
        MsgBox::show(QStringLiteral("実行ファイルがありません！"), MsgBox::vbExclamation);
        return false;
    }
    // This path does not wait, and passes the file path unchanged as the only argument, even for a
    // video job without an owner.
    if (owner == nullptr || m_app != Youtube) {
        if (Launcher::instance().startProgram(program, {tempFile}) == 0)
            throw VbError(53, VbError::describe(53), QStringLiteral("cSNSHelper.CreateData"));
        return true;
    }
    owner->hide();
    // Blanks are encoded for this plug-in: "C:\My Data\a.txt" is passed as
    // "C:\My|SPACE|Data\a.txt".
    const qint64 pid =
        Launcher::instance().startProgram(program, {pluginValue(tempFile), pluginValue(WindowsUserName())});
    if (pid == 0)
        throw VbError(53, VbError::describe(53), QStringLiteral("cSNSHelper.CreateData"));
    WaitLockRelease(pid);
    owner->show();
    return true;
}

bool cSNSHelper::DeleteData(const QString& lines) {
    if (!LockCheck())
        return false;
    const QString list = AppEnv::nativePath(DeleteListPath());
    QByteArray bytes;
    if (QFile::exists(list)) {
        QFile old(list);
        if (!old.open(QIODevice::ReadOnly))
            throw VbError(75, VbError::describe(75), QStringLiteral("cSNSHelper.DeleteData"));
        // Earlier lines are kept as raw bytes and never decoded, so they return to the file
        // unchanged.
        bytes = old.readAll();
    }
    // Only the final CR LF is added here; several lines in one call need their own line ends
    // between them.
    bytes += TextCodec::toCp932(lines + QStringLiteral("\r\n"));
    SafeFile::write(list, bytes, QStringLiteral("cSNSHelper.DeleteData"));

    const QString program = Launcher::findProgram(ProgramName(Youtube));
    if (program.isEmpty()) {
        MsgBox::show(QStringLiteral("実行ファイルがありません！"), MsgBox::vbExclamation);
        return true;
    }
    // An installed plug-in that does not start is an error for the caller, not a missing one.
    const qint64 pid = Launcher::instance().startProgram(program, {pluginValue(list), pluginValue(WindowsUserName())});
    if (pid == 0)
        throw VbError(53, VbError::describe(53), QStringLiteral("cSNSHelper.DeleteData"));
    // No window is hidden here, unlike in buildAndStart, so there is nothing to restore when an
    // error leaves this method.
    WaitLockRelease(pid);
    return true;
}
