// fDBDel: the database tools of the tools tab - compaction, the dated pair, the
// restore, the sent-history purge - and the button descriptions in rtfDB.

#include "datamaint/fDBDel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>

#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/dialogs/cFolderDialog.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/syslib/SysLib_input.h"
#include "datamaint/DatabaseFiles.h"
#include "datamaint/IStepmailControl.h"
#include "datamaint/PictureCheck.h"
#include "datamaint/SentHistoryPurge.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/evaluation/cEvaluation.h"
#include "property/search/IEstSrch.h"
#include "schedule/ITaskWindow.h"
#include "stepmail/cStepmailManager.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// One switch for the whole process, created at first use. It starts out unset, and deliveryRun
// then goes on to its other routes.
fDBDel::DeliverySwitch& deliverySwitch() {
    static fDBDel::DeliverySwitch s;
    return s;
}
// Kept in the same way as the switch above; CompactDatabase hands it to the file compaction, set
// or not.
fDBDel::RenameFile& compactRename() {
    static fDBDel::RenameFile r;
    return r;
}

const QString kMain = QString::fromUtf16(DatabaseFiles::kMainName);
const QString kMail = QString::fromUtf16(DatabaseFiles::kMailName);
// Paths are built below the program's own db folder, so they do not depend on the current
// directory.
QString dbPath(const QString& name) { return AppEnv::appPath(QStringLiteral("db\\") + name); }
QString connectText() { return QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")); }

// Finds the resident task window by its interface, not by name. The result is null when none is
// open, so callers test it before use; the window is not owned here.
ITaskWindow* residentTask() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<ITaskWindow*>(w))
            return t;
    return nullptr;
}

// Hourglass and a disabled window for the length of a run.
struct BusyWindow {
    // With wholeWindow false only the pointer changes and the caller looks after the enabled state
    // itself. On leaving the scope the destructor body enables the window first; the pointer
    // member is destroyed after that.
    WaitPointer wait;
    QWidget* w;
    bool whole;
    explicit BusyWindow(QWidget* window, bool wholeWindow = true) : w(window), whole(wholeWindow) {
        if (whole)
            w->setEnabled(false);
    }
    ~BusyWindow() {
        if (whole)
            w->setEnabled(true);
    }
};

const QString kCrLf = QStringLiteral("\r\n");

// Shows the button's text in rtfDB when the pointer comes over it; a move over the tab
// control itself (its tabs, the page around the buttons) empties it.
class DescriptionFilter : public QObject {
public:
    // The page is the filter's parent and deletes it; the window is only referred to and has to
    // outlive the filter.
    DescriptionFilter(fDBDel* window, QObject* parent) : QObject(parent), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The button's object name is the key of the text, so renaming a button also means
        // changing its key in DescriptionText.
        if (event->type() == QEvent::Enter && watched->inherits("QPushButton"))
            m_window->ShowDescription(watched->objectName());
        else if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) &&
                 !watched->inherits("QPushButton"))
            m_window->ShowDescription(QString());
        // The events are only observed: returning true would keep them from the buttons and tabs.
        return false;
    }

private:
    fDBDel* m_window;
};

} // namespace

void fDBDel::setDeliverySwitch(DeliverySwitch s) { deliverySwitch() = std::move(s); }
void fDBDel::setCompactRename(RenameFile r) { compactRename() = std::move(r); }

// Restarts (true) or pauses (false) the delivery by the first route available: the installed
// switch, the menu, or a manager of its own. Callers pair a false with a later true.
void fDBDel::deliveryRun(bool run) {
    if (deliverySwitch()) {
        deliverySwitch()(run);
        return;
    }
    // The menu's own manager, so that its delivery instance is the one asked.
    if (auto* menu = dynamic_cast<IStepmailControl*>(m_menu.data())) {
        if (run)
            menu->StepmailRestart();
        else
            menu->StepmailPause();
        return;
    }
    // Opened without the menu: a manager of this user does the same, its failures
    // logged under the same names.
    cStepmailManager manager;
    manager.setUserName(WindowsUserName());
    manager.setModuleName(QStringLiteral("q5_stepmail.exe"));
    // A failure here is logged and not passed on, so compaction or restore continues. This matters
    // for the restart too, which pbRestore_Click makes from a destructor, where an escaping
    // exception would end the program.
    try {
        if (run)
            manager.ModuleReset();
        else
            manager.ModulePause();
    } catch (const AppError& e) {
        Logger().WarnOut(run ? QStringLiteral("StepmailRestart") : QStringLiteral("StepmailPause"), e.number());
    }
}

// Connects the five tools by object name and enables them. The page must already hold a button
// under each name, since the result of the search is used directly. Call it once for a page: a
// second call would connect the clicks twice.
void fDBDel::wireDatabaseTools(QWidget* page) {
    const struct {
        const char16_t* name;
        void (fDBDel::*click)();
    } wired[] = {{u"pbCompact", &fDBDel::pbCompact_Click},
                 {u"pbDBbkup", &fDBDel::pbDBbkup_Click},
                 {u"pbRestore", &fDBDel::pbRestore_Click},
                 {u"pbMailBukkenDelete", &fDBDel::pbMailBukkenDelete_Click},
                 {u"pbPicture", &fDBDel::pbPicture_Click}};
    for (const auto& t : wired) {
        auto* b = page->findChild<QPushButton*>(QString::fromUtf16(t.name));
        b->setEnabled(true);
        connect(b, &QPushButton::clicked, this, t.click);
    }
    auto* filter = new DescriptionFilter(this, page);
    // Moves are reported without a button held down.
    for (QWidget* surface : {static_cast<QWidget*>(m_tabs), static_cast<QWidget*>(m_tabs->tabBar()), page}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(filter);
    }
    // Covers the page's other buttons as well as the five wired above; DescriptionText has entries
    // for several of them.
    for (QPushButton* b : page->findChildren<QPushButton*>())
        b->installEventFilter(filter);
    // One folder dialog for the window: a later backup starts where the last one chose.
    m_backupFolder = std::make_unique<cFolderDialog>();
    m_backupFolder->setFolderPath(AppEnv::appPath(QStringLiteral("db\\")));
    m_backupFolder->setDialogOwnerHWnd(this);
    // This date is the day on which the window was set up. pbDBbkup_Click builds the title anew at
    // each click, so a window left open overnight does not offer yesterday's date.
    m_backupFolder->setDialogTitle(Clock::today().toString(QStringLiteral("yyMMdd")) + u'-' + kMain +
                                   QStringLiteral("の保存フォルダを指定してください。"));
    m_backupFolder->setDialogCaption(SysLib::GetProductName() + QStringLiteral("のデータベースを保存"));
    m_backupFolder->setDialogStyle(772);
}

// ---- shared steps

void fDBDel::CloseRelatedForms() {
    WaitPointer wait;
    // Limited to the property searches that belong to this window; the loop below looks through
    // all top-level windows instead. topLevelWidgets returns its own list, so closing a window
    // does not disturb the iteration.
    IEstSrch::unloadLoadedOwnedBy(this);
    // The customer search and every agent window hold the database too, shown or not.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != this && (top->objectName().compare(u"fCustSrch", Qt::CaseInsensitive) == 0 ||
                            top->objectName().compare(u"fAgentMastEx", Qt::CaseInsensitive) == 0))
            top->close();
}

// Lets go of the window's own connection. The callers in this file follow it with a reconnect,
// without which the lists would have no data source.
void fDBDel::DataClose() { m_data->close(); }

// Reconnects the data control and repeats its query, if there has been one; with an empty record
// source there is nothing to refresh. Failures leave as exceptions, which the restore relies on to
// start its undo.
void fDBDel::DataReconnect() {
    mShellKt::ConnectDataControl(*m_data);
    if (!m_data->recordSource().isEmpty())
        m_data->refresh();
}

// Returns the error instead of throwing it, so that callers can first restart what they paused and
// report their own result, and then show this one with ShowReconnectFailure.
std::optional<AppError> fDBDel::TryReconnect() {
    try {
        DataReconnect();
        return std::nullopt;
    } catch (const AppError& e) {
        // The lists would show rows of a database that cannot be reached: they are
        // emptied until the next query.
        for (FlexGrid* grid : m_grids)
            if (grid != nullptr)
                grid->setRows(grid->FixedRows());
        return e;
    }
}

void fDBDel::ShowReconnectFailure(const AppError& e) {
    showError(e, {.title = QStringLiteral("エラー情報"),
                  .numberLabel = QStringLiteral("ErrNo："),
                  .procedure = QStringLiteral("fDBDel.DataReconnect"),
                  .parent = this});
}

// Reconnects and shows a failure at once, for callers with nothing to finish in between. True
// means that the database is connected again.
bool fDBDel::ReconnectOrReport() {
    const std::optional<AppError> failed = TryReconnect();
    if (failed)
        ShowReconnectFailure(*failed);
    return !failed;
}

QString fDBDel::GetTimeStamp(const QString& suffix) { return DatabaseFiles::TimeStamp(Clock::now(), suffix); }

// ---- compaction

void fDBDel::pbCompact_Click() {
    if (MsgBox::show(QStringLiteral("データベースを最適化します。\r\nネットワーク上で") + SysLib::GetProductName() +
                         QStringLiteral("を使用している場合は全て終了させてください。\r\nよろしいですか？"),
                     MsgBox::vbExclamation | MsgBox::vbOKCancel, QStringLiteral("データベース最適化"), this) != MsgBox::vbOK)
        return;
    // The log row is written before the window and the normal pointer come back.
    BusyWindow busy(this);
    CompactDatabase();
    mLogData::Write(QStringLiteral("最適化"), QStringLiteral("データメンテ"), QStringLiteral("データベース"));
}

// Pauses whatever uses the file, compacts it, then brings everything back in the same method. The
// messages come last: a box waiting for its OK would otherwise keep the delivery and the resident
// task stopped.
void fDBDel::CompactDatabase() {
    deliveryRun(false);
    ITaskWindow* task = residentTask();
    if (task != nullptr)
        task->TimerAction(0);
    CloseRelatedForms();
    DataClose();
    // The delivery program and the other windows let go of the file first.
    mShellKt::WaitSeconds(3);
    // Works with the live database, a temporary compct_ copy, a backup_ copy of the same name and
    // a work file named after the Windows user. The result comes back as an Outcome, so the steps
    // below run after a failure too.
    const DatabaseFiles::Outcome done = DatabaseFiles::CompactMain(
        mShellKt::MainDatabasePath(), ProcessFiles::privatePath(dbPath(QStringLiteral("compct_") + kMain)),
        dbPath(QStringLiteral("backup_") + kMain),
        dbPath(WindowsUserName() + QStringLiteral("_work.mdb")), connectText(), compactRename());
    // Done whether or not the compaction succeeded, because DataClose has left the window without
    // a connection in both cases.
    const std::optional<AppError> unreachable = TryReconnect();
    // The old evaluation object is destroyed here, so no pointer taken from it, such as the one in
    // the bulk edit's settings, may be kept across a compaction.
    m_evaluation = std::make_unique<cEvaluation>();
    if (task != nullptr)
        task->TimerAction(1);
    deliveryRun(true);
    if (!done.ok) {
        Logger().ErrorOut(QStringLiteral("fDBDel.CompactDatabase"), done.number, done.text, QStringLiteral("fDBDel"));
        // A full disk is named, with the database left as it was.
        MsgBox::show(QStringLiteral("最適化に失敗しました。") + (done.number == 61 ? QStringLiteral("\r\n") + done.text : QString()),
                     MsgBox::vbCritical, QStringLiteral("データベース最適化"), this);
    }
    if (unreachable)
        ShowReconnectFailure(*unreachable);
}

// ---- backup

void fDBDel::pbDBbkup_Click() {
    if (MsgBox::show(QStringLiteral("現在使用しているデータベースを名前を付けて保存します。\r\nよろしいですか？"),
                     MsgBox::vbExclamation | MsgBox::vbOKCancel, QStringLiteral("データベース保存"), this) != MsgBox::vbOK)
        return;
    // Read once and used for both the title and the file prefix, so the two agree even if the
    // folder dialog stays open past midnight.
    const QDate day = Clock::today();
    m_backupFolder->setDialogTitle(day.toString(QStringLiteral("yyMMdd")) + u'-' + kMain +
                                   QStringLiteral("の保存フォルダを指定してください。"));
    // A cancelled dialog and an empty folder end the command before anything has been closed.
    if (!m_backupFolder->FolderBrowse() || m_backupFolder->FolderPath().isEmpty())
        return;
    auto* button = findChild<QPushButton*>(QStringLiteral("pbDBbkup"));
    // Only the button is locked during the backup; BusyWindow is told below to leave the window
    // itself alone.
    button->setEnabled(false);
    DatabaseFiles::Outcome done;
    std::optional<AppError> unreachable;
    const QString prefix = DatabaseFiles::BackupPrefix(m_backupFolder->FolderPath(), day);
    {
        // The block limits the hourglass to the work: the message boxes after it appear with the
        // normal pointer.
        BusyWindow busy(this, false);
        CloseRelatedForms();
        DataClose();
        // The second path, asked for with true, is the mail database. Both files go under one
        // prefix so that a restore can find the mail file that belongs to a chosen main file.
        done = DatabaseFiles::BackupPair(mShellKt::MainDatabasePath(), mShellKt::MainDatabasePath(true), prefix,
                                         connectText());
        // Tried after a failed backup as well. The error is kept until the backup's own result has
        // been shown.
        unreachable = TryReconnect();
        // The log row comes before the button and the normal pointer are back.
        if (done.ok)
            mLogData::Write(QStringLiteral("保存"), QStringLiteral("データメンテ"), QStringLiteral("データベース"), prefix);
    }
    button->setEnabled(true);
    if (!done.ok) {
        MsgBox::show(QStringLiteral("データベースの保存に失敗しました。\r\n\r\nエラー番号：") + QString::number(done.number) +
                         QStringLiteral("\r\nエラー内容：") + done.text,
                     MsgBox::vbCritical, QStringLiteral("データベース保存"), this);
    }
    if (unreachable)
        ShowReconnectFailure(*unreachable);
}

// ---- restore

void fDBDel::pbRestore_Click() {
    const QString title = QStringLiteral("データベース呼出");
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("データベース呼出する権限がありません。"), MsgBox::vbCritical, title, this);
        return;
    }
    if (MsgBox::show(QStringLiteral("保存したデータベースを呼び出します。\r\n"
                                    "現在使用しているデータベースは呼び出したデータベースに上書きされます。\r\nよろしいですか？"),
                     MsgBox::vbExclamation | MsgBox::vbOKCancel | MsgBox::vbDefaultButton2, title, this) != MsgBox::vbOK)
        return;
    // Giving up the password prompt ends the command without a message.
    if (!PassWord().ShowInput(cPassWord::General))
        return;
    FileChooser::OpenRequest ask;
    // The star in the filter stands before the main name, so prefixed copies such as the backup_
    // file written by the compaction are offered.
    ask.title = title;
    ask.folder = AppEnv::appPath(QStringLiteral("db\\"));
    ask.filter = QStringLiteral("データベースファイル (*") + kMain + u')';
    ask.defaultSuffix = QStringLiteral("mdb");
    const QString chosen = FileChooser::openFile(ask, this);
    if (chosen.isEmpty())
        return;
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    const QString live = mShellKt::MainDatabasePath();
    const QString liveMail = mShellKt::MainDatabasePath(true);
    // Shows two boxes, the second saying that the former state is back. Use it only where the live
    // files are unchanged or have been put back; a failed undo has its own pair of messages
    // further down.
    const auto failure = [&](int number, const QString& text) {
        MsgBox::show(QStringLiteral("データベースの呼出に失敗しました。\r\n\r\nエラー番号：") + QString::number(number) +
                         QStringLiteral("\r\nエラー内容：") + text,
                     MsgBox::vbCritical, title, this);
        MsgBox::show(QStringLiteral("データベースを呼出前の状態に戻しました。"), MsgBox::vbInformation, title, this);
    };
    // No value means that no mail file name can be derived from the chosen name. That differs from
    // a derived name whose file does not exist, which the user may accept below.
    const std::optional<QString> companion = DatabaseFiles::MailCompanion(chosen);
    if (!companion) {
        failure(52, QStringLiteral("ファイル名または番号が不正です。"));
        return;
    }
    if (!QFileInfo::exists(chosen)) {
        MsgBox::show(QStringLiteral("指定したＤＢファイルが見つかりません！！\r\n正しいファイルを指定してください。"),
                     MsgBox::vbCritical, title, this);
        return;
    }
    // Refuses the live database as its own source. Both paths are made absolute and compared
    // without regard to case, so a different spelling of the same path is still recognised.
    if (QFileInfo(chosen).absoluteFilePath().compare(QFileInfo(live).absoluteFilePath(), Qt::CaseInsensitive) == 0) {
        MsgBox::show(QStringLiteral("指定したＤＢファイルは現在@keltoが使用中です！！"), MsgBox::vbCritical, title, this);
        return;
    }
    // Without the mail file the user must agree explicitly, with No as the default. The request
    // then carries an empty companion.
    const bool withMail = QFileInfo::exists(*companion);
    if (!withMail &&
        MsgBox::show(QStringLiteral("指定したＤＢファイルに関連付けられたメールデータが見つかりません。\r\n"
                                    "顧客データとメールデータとの整合性が取れなくなる可能性があります。\r\n処理を継続しますか？"),
                     MsgBox::vbExclamation | MsgBox::vbYesNo | MsgBox::vbDefaultButton2, title, this) != MsgBox::vbYes)
        return;
    ITaskWindow* task = residentTask();
    if (task != nullptr) {
        // Tested before the timer is stopped, so that this return leaves nothing to switch on
        // again.
        if (task->GetStatus() == 1) {
            MsgBox::show(QStringLiteral("スケジュールまたはメールが処理中です。\r\nしばらくしてから再度行ってください。"),
                         MsgBox::vbExclamation, title, this);
            return;
        }
        task->TimerAction(0);
    }
    // Filled once and passed to both RestorePair and UndoRestore. The stamp in particular must be
    // the same in both calls, so it is not taken again for the undo.
    const DatabaseFiles::RestoreRequest request{.mainPath = live,
                                                .mailPath = liveMail,
                                                .chosen = chosen,
                                                .companion = withMail ? *companion : QString(),
                                                .restoreFolder = AppEnv::appPath(QStringLiteral("db\\restore")),
                                                .stamp = GetTimeStamp(),
                                                .connect = connectText()};
    // Four results outlive the block: the swap, the failure after it, the undo and the last
    // reconnect. They are declared out here because the messages are shown only when the window is
    // usable again.
    DatabaseFiles::Outcome done;
    std::optional<AppError> afterSwap;
    DatabaseFiles::Outcome undone;
    std::optional<AppError> unreachable;
    {
        BusyWindow busy(this);
        // Whatever happens from here on, the resident task and the delivery run again.
        struct RunAgain {
            // Declared after busy, so it is destroyed first: task and delivery resume before the
            // window is enabled. A destructor does this even when an exception leaves the block.
            fDBDel* window;
            ITaskWindow* task;
            ~RunAgain() {
                if (task != nullptr)
                    task->TimerAction(1);
                window->deliveryRun(true);
            }
        };
        const RunAgain runAgain{this, task};
        CloseRelatedForms();
        DataClose();
        deliveryRun(false);
        done = DatabaseFiles::RestorePair(request);
        // Replaced whatever the outcome, so no evaluation object from before the swap stays in
        // use.
        m_evaluation = std::make_unique<cEvaluation>();
        if (done.ok) {
            // The window's reconnect and the masters belong to the restore: when they
            // fail on the restored files, the replaced ones are put back.
            try {
                // DataReconnect is called directly, not through TryReconnect, because its
                // exception has to reach the catch below and lead to the undo.
                DataReconnect();
                mShellKt::LoadMasterData();
                ResetSetupPanel(0, true);
                ResetSetupPanel(1, true);
                RefreshKindLists();
            } catch (const AppError& e) {
                afterSwap = e;
                Logger().ErrorOut(QStringLiteral("fDBDel.pbRestore_Click"), e.number(), e.description(), e.source());
            }
        }
        if (afterSwap) {
            // The window may already be connected to the restored files. That connection and the
            // engine's resting ones are closed before UndoRestore puts the former files back.
            DataClose();
            ldb::Engine::instance().closeResting();
            undone = DatabaseFiles::UndoRestore(request);
        }
        if (!done.ok || afterSwap) {
            // Connects to whatever files now bear the live names. The masters are read again
            // because the attempt above may already have loaded them from the restored files; a
            // failure of that is only logged.
            unreachable = TryReconnect();
            try {
                mShellKt::LoadMasterData();
            } catch (const AppError& e) {
                Logger().WarnOut(QStringLiteral("fDBDel.pbRestore_Click"), e.number(), e.description(), e.source());
            }
        } else {
            mLogData::Write(QStringLiteral("呼出"), QStringLiteral("データメンテ"), QStringLiteral("データベース"),
                            QFileInfo(chosen).fileName());
        }
    }
    // Tested first because a refusal has its own wording, which says that the database was not
    // changed. The branches after it tell a failed swap, a failure that was undone and a failure
    // whose undo failed too.
    if (done.refused) {
        MsgBox::show(QStringLiteral("指定したファイルは呼び出せません。\r\n") + done.text +
                         QStringLiteral("\r\n\r\n現在のデータベースは変更していません。"),
                     MsgBox::vbCritical, title, this);
    } else if (!done.ok) {
        failure(done.number, done.text);
    } else if (afterSwap && undone.ok) {
        // The boxes come once the files as they were are back under their names.
        failure(afterSwap->number(), afterSwap->description());
    } else if (afterSwap) {
        // The undo failed as well, so the first box gives the original error and the second the
        // reason why the former state could not be brought back.
        MsgBox::show(QStringLiteral("データベースの呼出に失敗しました。\r\n\r\nエラー番号：") + QString::number(afterSwap->number()) +
                         QStringLiteral("\r\nエラー内容：") + afterSwap->description(),
                     MsgBox::vbCritical, title, this);
        MsgBox::show(QStringLiteral("データベースを呼出前の状態に戻せませんでした。\r\n\r\nエラー番号：") +
                         QString::number(undone.number) + QStringLiteral("\r\nエラー内容：") + undone.text,
                     MsgBox::vbCritical, title, this);
    }
    if (unreachable)
        ShowReconnectFailure(*unreachable);
}

// ---- sent-history purge

void fDBDel::pbMailBukkenDelete_Click() {
    const QString title = QStringLiteral("送信済み履歴削除");
    // The window is disabled before the first prompt, so each early return has to enable it again.
    setEnabled(false);
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("削除する権限がありません。"), MsgBox::vbCritical, title, this);
        setEnabled(true);
        return;
    }
    // The password comes first in the condition: if it is not given, the question about the purge
    // is never shown.
    if (!PassWord().ShowInput(cPassWord::General) ||
        MsgBox::show(QStringLiteral("削除済み物件の送信済み履歴の削除を行います。\r\nネットワーク上で") +
                         SysLib::GetProductName() +
                         QStringLiteral("を使用している場合は全て終了させてください。\r\nよろしいですか？"),
                     MsgBox::vbExclamation | MsgBox::vbOKCancel | MsgBox::vbDefaultButton2, title, this) != MsgBox::vbOK) {
        setEnabled(true);
        return;
    }
    std::optional<AppError> unreachable;
    {
        // Told to leave the enabled state alone, since this method handles it. Otherwise the
        // window would be usable again at the end of the block, ahead of the line meant for it.
        BusyWindow busy(this, false);
        DataClose();
        // Opens its own connection and reports its own errors, so the reconnect after it runs in
        // either case.
        SousinDelete();
        unreachable = TryReconnect();
    }
    setEnabled(true);
    if (unreachable)
        ShowReconnectFailure(*unreachable);
}

void fDBDel::SousinDelete() {
    const QString title = QStringLiteral("送信済み履歴削除");
    ldb::Database db;
    int sets = 0;
    try {
        mShellKt::OpenMainDatabase(db);
        // the sent tables the database holds now, the base table and its numbered copies
        const int numbered = std::max(0, mShellKt::CountNumberedTables(db, QStringLiteral("送信済みリスト")) - 1);
        // The run holds its transaction while the progress shows: no other command may join
        // it, so its 中止 stands but takes no click.
        ScopedProgress progress(this, QStringLiteral("削除物件、送信済み履歴データ削除中・・・"), numbered + 1, title, true,
                                true);
        // The count includes the base table: a count of 4 gives 3 numbered copies and 4 progress
        // steps. A count of 0 is held at 0 copies, which still leaves 1 step.
        sets = SentHistoryPurge::Run(db, numbered, [&](int done) { progress.step(done); });
    } catch (const AppError& e) {
        // The connection is closed before the message, so the database is not held open while the
        // box waits for an answer.
        mShellKt::CloseObjects(db);
        Logger().WarnOut(WindowsUserName() + QStringLiteral(".SousinDelete"), e.number(), e.description(), e.source());
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return;
    }
    // Reached only after a run without an AppError; the row records the number that the purge
    // returned.
    mLogData::Write(QStringLiteral("一括削除"), QStringLiteral("削除物件、送信済み履歴削除"), title,
                    QString::number(sets) + QStringLiteral("件"));
    mShellKt::CloseObjects(db);
}

// ---- picture check

void fDBDel::pbPicture_Click() {
    const QString title = QStringLiteral("画像有無");
    if (MsgBox::show(QStringLiteral("画像の有無をチェックします。\r\nネットワーク上で") + SysLib::GetProductName() +
                         QStringLiteral("を使用している場合は全て終了させてください。\r\nよろしいですか？"),
                     MsgBox::vbExclamation | MsgBox::vbOKCancel, title, this) != MsgBox::vbOK)
        return;
    // The warning about the long run is shown until it has been accepted once. A refusal leaves
    // the flag unset, so the question returns at the next click.
    if (!m_pictureConfirmed) {
        if (MsgBox::show(QStringLiteral("画像の有無のチェックは全ての画像フォルダから画像を探しにいく為、\r\n"
                                        "非常に時間がかかりますがよろしいですか？"),
                         MsgBox::vbExclamation | MsgBox::vbOKCancel | MsgBox::vbDefaultButton2, title, this) != MsgBox::vbOK)
            return;
        m_pictureConfirmed = true;
    }
    std::optional<AppError> unreachable;
    {
        BusyWindow busy(this);
        // The window's own connection is not closed beforehand here. The reconnect that follows
        // also repeats the current query, so the list is read again after the check.
        GazoCheck();
        unreachable = TryReconnect();
        mLogData::Write(title, QStringLiteral("データメンテ"), QStringLiteral("データベース"));
    }
    show();
    if (unreachable)
        ShowReconnectFailure(*unreachable);
}

// Runs the picture check over the properties with its own connection, a progress window that can
// stop it, and a trace file for the day. Its AppErrors are shown here and not passed on, so the
// caller always goes on to reconnect.
void fDBDel::GazoCheck() {
    const QString title = QStringLiteral("画像有無チェック");
    cLogger2 trace;
    trace.setOutputPath(AppEnv::appPath(QStringLiteral("DBDelPict") + Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                                        QStringLiteral(".log")));
    QElapsedTimer run;
    run.start();
    trace.DebugOut(QStringLiteral("GazoCheck.start"));
    ldb::Database db;
    // Built on the database before that is opened, so no query may be made until OpenMainDatabase
    // has returned. Being declared after db, it is also destroyed before it.
    PictureCheck check(db);
    try {
        mShellKt::OpenMainDatabase(db);
        const int count = check.CountProperties();
        // With no properties the progress window is never opened.
        if (count > 0) {
            // Scales the progress to fewer steps. With 1000 properties and a divisor of 10 the
            // window gets 100 steps, and 250 done shows as step 25. The maximum and the position
            // must use the same divisor.
            const int divisor = ProgressDivisor(count);
            const QList<qint32> slotList = PictureCheck::MakeSlotList();
            dProgressBox::instance().HoldUserInput();
            dProgressBox::instance().OpenWindow(this, QStringLiteral("画像の有無をチェックしています・・・"), count / divisor,
                                                title, true, false);
            bool aborted = false;
            try {
                // Called by the run with the number done so far; returning false ends it. The
                // trace gives the property number and the search and write times, which shows
                // where a slow run spends its time.
                check.Run(slotList, [&](int done) {
                    trace.DebugOut(QStringLiteral("物件番号=") + QString::number(check.CurrentNumber()));
                    trace.DebugOut(QStringLiteral("GazoCheck->PictFileSrch=") + QString::number(check.SearchMs()) +
                                   QStringLiteral("ミリ秒"));
                    trace.DebugOut(QStringLiteral("GazoCheck->PhotoDataWrite=") + QString::number(check.WriteMs()) +
                                   QStringLiteral("ミリ秒"));
                    dProgressBox::instance().ShowWindow(done / divisor);
                    // Lets a waiting click on the stop button be handled, so that the question to
                    // Abort just below can see it.
                    QCoreApplication::processEvents();
                    if (dProgressBox::instance().Abort()) {
                        aborted = true;
                        return false;
                    }
                    return true;
                });
            } catch (...) {
                // Closes the progress window before the outer handler shows its message, then
                // passes the same exception on. Because of the catch-all this also holds for
                // exceptions other than AppError.
                dProgressBox::instance().CloseWindow();
                throw;
            }
            dProgressBox::instance().CloseWindow();
            if (aborted)
                MsgBox::show(QStringLiteral("画像の有無チェックを中止しました"), MsgBox::vbInformation, title, this);
        }
    } catch (const AppError& e) {
        // The check still knows the number it was working on, so the trace names the property at
        // which the run failed.
        trace.InfoOut(QStringLiteral("物件番号：") + QString::number(check.CurrentNumber()) + QStringLiteral("、関数：GazoCheck"));
        MsgBox::show(QStringLiteral("画像有無で実行中にエラーが発生しました。\r\nエラー番号：") + QString::number(e.number()) +
                         QStringLiteral("\r\nエラー内容：") + e.description(),
                     MsgBox::vbCritical, QStringLiteral("画像有無"), this);
    }
    // Runs after success, stop and reported error alike, so the trace has its closing line and the
    // connection is closed in all three cases.
    trace.DebugOut(QStringLiteral("GazoCheck.finish=") + QString::number(run.elapsed()) + QStringLiteral("ミリ秒"));
    mShellKt::CloseObjects(db);
}

// ---- descriptions

QString fDBDel::DescriptionText(const QString& button) {
    // Built once, at the first call. The empty strings in the lists are not filler: joined, they
    // become blank lines, and ShowDescription colours the text red from the first of these.
    static const QHash<QString, QStringList> texts = {
        {QStringLiteral("pbCompact"),
         {QStringLiteral("　「物件情報」、「顧客情報」で「削除実行」、又は物件マスタ、顧客カルテで削除を行った場合、"
                         "データベースは削除された部分が抜けてしまっている状態になります。"),
          QStringLiteral("　「最適化」をクリックすると抜けたものを詰めてデータを並び替えます。"
                         "こうすることでデータベースの無駄な容量を取り除いてくれます。定期的に行うと良いでしょう。"),
          QStringLiteral("　また最適化をする時にdbのフォルダにbackup_") + kMain +
              QStringLiteral("という名前でデータベースのバックアップファイルを作成します。")}},
        {QStringLiteral("pbDBbkup"),
         {QStringLiteral("　現在のデータベースを保存します。"),
          QStringLiteral("　万が一、データベースが読み取れない、エラーが起きてしまう等の事態になった時の為に、"
                         "バックアップの意味合いで保存しておくと良いでしょう。"),
          QStringLiteral("　クリックするとダイアログが立ち上がり、自動的に本日の日付を付けた名前が表示されますので保存してください。"),
          QString(), QStringLiteral("※画像データは保存されません｡ ")}},
        {QStringLiteral("pbRestore"),
         {QStringLiteral("　予め保存したデータベースを呼び出し、現在のデータベースに上書きします。"),
          QStringLiteral("　万が一､データベースが読み取れない､エラーが起きてしまう等の事態になった時の為にこれをクリックし､"
                         "呼び出すデータベースを選択すると現在のデータベースに上書きします｡"),
          QString(), QStringLiteral("※画像データは呼び出されません｡"), QString(),
          QStringLiteral("※上書きしてしまうと以前のデータは消えてしまうので気をつけてください｡ ")}},
        {QStringLiteral("pbMailBukkenDelete"),
         {QStringLiteral("　既に削除した物件の送信済み履歴の削除を行うことができます。"),
          QStringLiteral("　不要になった送信済み履歴を削除してください。"), QString(),
          QStringLiteral("※一度、削除した送信済み履歴データは元に戻せませんのでご注意ください。")}},
        {QStringLiteral("pbMailDelete"),
         {QStringLiteral("　ケルトメーラーで送受信されたメールを日付指定で一括削除出来ます。"),
          QStringLiteral("　不要になったメールを削除してください。"), QString(),
          QStringLiteral("※一度、削除したメールファイルは元に戻せませんのでご注意ください。")}},
        {QStringLiteral("pbSchedulDelete"),
         {QStringLiteral("　現在登録されているスケジュールデータの削除を行うことができます。"),
          QStringLiteral("　万が一､必要なスケジュールを削除してしまった場合は呼出しボタンからバックアップの為に作成した"
                         "データベースを選択してください。現在のデータベースに上書きします｡"),
          QString(), QStringLiteral("※上書きしてしまうと以前のデータは消えてしまうので気をつけてください｡ ")}},
        {QStringLiteral("pbTaxChange"),
         {QStringLiteral("　入力済みの物件の消費税を計算し、登録することができます。"),
          QStringLiteral("  既に現在の消費税に対応している場合は、機能を使用する必要はありません。"), QString(),
          QStringLiteral("　※変更を行うと賃料等の金額が一括で変わってしまう為、以前の金額に戻すことはできません。"),
          QStringLiteral("　　変更された場合HPアップロードの対象となりHPアップロード時に時間がかかる場合があります。")}},
        {QStringLiteral("pbZeikinSet"),
         {QStringLiteral("　駐車場の入居費用計算の設定、及び駐車場の入居費用を一括で再計算し登録することができます。"), QString(),
          QStringLiteral("　※再計算を行うと入居費用が一括で変わってしまう為、以前の入居費用に戻すことはできません。"),
          QStringLiteral("　　再計算する場合は気をつけてください。")}},
        {QStringLiteral("pbTouDel"),
         {QStringLiteral("　作成した棟データの削除を行うことができます。"),
          QStringLiteral("※一度、削除した棟データは元に戻せませんのでご注意ください。")}},
        {QStringLiteral("pbPicture"),
         {QStringLiteral("　「物件情報検索」で、画像なし検索を行った時にうまく検索結果が得られなかった時などに使用します。"),
          QString(),
          QStringLiteral("※登録してある全物件に対してチェックを行うので、物件数により処理時間が掛かります｡ ")}},
    };
    // An unknown name gives an empty list and so an empty text, which ShowDescription takes as the
    // order to clear the box. A list of "a", "" and "b" becomes "a\r\n\r\nb".
    return texts.value(button).join(kCrLf);
}

// Shows a button's text in the description box, or empties the box for an empty name or a button
// without a text. Without an rtfDB box it does nothing.
void fDBDel::ShowDescription(const QString& button) {
    auto* box = findChild<QTextEdit*>(QStringLiteral("rtfDB"));
    if (box == nullptr)
        return;
    const QString text = DescriptionText(button);
    if (text.isEmpty()) {
        // Mouse moves over the tab control arrive here one after another, so the box is cleared
        // only when it still shows something.
        if (!box->toPlainText().isEmpty())
            box->clear();
        return;
    }
    // Resets the format before the new text goes in; otherwise it could take over the red left by
    // the previous description.
    box->setCurrentCharFormat(QTextCharFormat());
    box->setPlainText(QString(text).replace(kCrLf, QStringLiteral("\n")));
    // The compaction text has no blank line and would turn red as a whole, so it is left out of
    // the colouring.
    if (button != u"pbCompact") {
        // Red from the first blank line (the whole text when it has none). The box holds
        // the text with plain line breaks.
        const QString shown = box->toPlainText();
        // For "a\n\nb" the position is 1, so the red covers everything from the first of the two
        // breaks.
        qsizetype from = shown.indexOf(QStringLiteral("\n\n"));
        if (from < 0)
            from = 0;
        QTextCursor c(box->document());
        c.setPosition(int(from));
        // KeepAnchor leaves the start at the position just set, so the cursor selects from there
        // to the end, and the merged format applies to that selection.
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        c.mergeCharFormat(red);
    }
    // Brings the view back to the top, so that a long description is read from its beginning.
    box->moveCursor(QTextCursor::Start);
}
