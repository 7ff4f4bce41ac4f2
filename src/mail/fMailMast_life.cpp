// The mail main window's life: its registration as one window, the start-up, the
// closing with its refusals, the work files and the backups of mails being written.

#include "mail/fMailMast.h"

#include "core/os/ProcessFiles.h"

#include <QLockFile>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>

#include "core/config/SettingsFile.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/MailFolderTree.h"
#include "mail/mMail_folders.h"
#include "mail/cMailData.h"
#include "mail/cMailProperty.h"
#include "mail/cMailRead.h"
#include "mail/mMail_list.h"
#include "mail/mMail_store.h"
#include "platform/controls/MouseInput.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

QString fMailMast::s_orderMode = QStringLiteral(" ORDER BY 氏名フリガナ ASC");
QStringList fMailMast::s_closeDeleteFiles;
QPointer<fMailMast> fMailMast::s_instance;

namespace {
constexpr int kMailWindowEntry = 15;
const QString kProcessing = QStringLiteral("Proccessing...");

bool isWindowOf(const QWidget* w, QLatin1String name) {
    return w->objectName() == name || QLatin1String(w->metaObject()->className()) == name;
}
} // namespace

fMailMast::fMailMast(QWidget* parent) : QMainWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();
    setMinimumSize(640, 480);
    resize(1000, 700);
    // F5 with any of Shift, Ctrl and Alt held, each alone or together, refreshes.
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::AltModifier), Qt::ShiftModifier | Qt::ControlModifier, Qt::ShiftModifier | Qt::AltModifier,
          Qt::ControlModifier | Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier}) {
        auto* f5 = new QShortcut(QKeySequence(QKeyCombination(held, Qt::Key_F5)), this);
        f5->setContext(Qt::WindowShortcut);
        connect(f5, &QShortcut::activated, this, [this] { RefreshList(-1); });
    }
}

fMailMast::~fMailMast() {
    if (s_instance == this)
        s_instance = nullptr;
}

fMailMast* fMailMast::instance() {
    return s_instance && !s_instance->m_unloaded ? s_instance.data() : nullptr;
}

void fMailMast::registerWindow() {
    WindowRegistry::registerFactory<fMailMastRequest>(
        [](const FeatureRequest&, const fMailMastRequest& r) -> QWidget* {
            if (fMailMast* open = instance()) {
                // The open window only comes forward, its start values untouched.
                if (open->isMinimized())
                    SysLib::RestoreWindowPos(open, kMailWindowEntry, 1000, 700);
                open->raise();
                open->activateWindow();
                return open;
            }
            auto* w = new fMailMast;
            s_instance = w;
            w->applyStartValues(r);
            return w->Form_Load() ? w : nullptr;
        });
}

void fMailMast::applyStartValues(const fMailMastRequest& r) {
    m_sysFolderPath = r.SysFolderPath;
    m_sysMail = r.SysMail;
    m_custSQL = r.CustSQL;
    m_mailFolder = r.MailFolder;
    m_helpFile = r.HelpFile;
    m_helpPage = qint16(r.HelpPage);
    if (!r.OrderMode.isEmpty())
        s_orderMode = r.OrderMode;
}

QString fMailMast::logLine(const char* procedure) const {
    return mShellKt::GetLogPrefix() + QStringLiteral(" - fMailMast.") + QLatin1String(procedure);
}

bool fMailMast::Form_Load() {
    try {
        ClearWorkFiles(false);
        InitMailMast();
        // A modeless window cannot be shown while a modal one is displayed.
        if (QApplication::activeModalWidget() != nullptr)
            throw AppError(401, QStringLiteral("Can't show non-modal form when modal form is displayed"),
                           QStringLiteral("fMailMast"));
        show();
        cMailProperty options;
        options.setSysMailPath(m_sysMail);
        options.MailPropertyRead();
        KnownMailCount = qint32(mMail::GetMailCount(options.UseAcountNo()));
        m_mailData = std::make_shared<cMailData>();
        m_mailRead = std::make_unique<cMailRead>();
        m_mailRead->SetClsMail(m_mailData);
        m_mailRead->SetMailFolder(m_mailFolder);
        m_mailRead->SetMailPath(m_sysMail);
        m_mailRead->SetPop(&m_pop);
        m_mailRead->SetSMTP(&m_smtp);
        m_mailRead->SetTree(m_mailTree);
        m_mailRead->setMessageContents(m_messageContents != 0);
        MailAcountRead(-1);
        ShowDefaultAccount();
        ReopenMailBackups();
        tool(QStringLiteral("ID_PROCESS"))->setVisible(false);
        return true;
    } catch (const AppError& e) {
        if (e.number() == 401)
            MsgBox::show(QStringLiteral("※現在の画面ではKeltoMailを表示することができません。\r\n\r\n"
                                        "　他の画面から再度起動し直してください。"),
                         MsgBox::vbInformation, QStringLiteral("KeltoMail起動失敗"));
        else
            MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                             e.description(),
                         MsgBox::vbCritical, QStringLiteral("KeltoMail起動エラー"));
    } catch (const std::exception& e) {
        MsgBox::show(QStringLiteral("ErrNumber：0\r\nErrDescription：") + QString::fromUtf8(e.what()), MsgBox::vbCritical,
                     QStringLiteral("KeltoMail起動エラー"));
    }
    // The window is unloaded: the closing steps run as they stand.
    if (!Form_Unload())
        return true; // kept (a compose window refused): it stays loaded
    m_unloaded = true;
    hide();
    deleteLater();
    return false;
}

void fMailMast::InitMailMast() {
    m_mailList->setRows(1);
    ShowPreviewEmpty();
    m_selectAcount->setVisible(true);
    if (QAction* a = tool(QStringLiteral("ID_SELECT_ACOUNT")))
        a->setVisible(true);
    MakeAcountList();
    RestoreWindowPlacement();
    MakeMailFolders();
    MakeMailTree(MailBoxKey());
    m_mailList->setProperty("Tag", QStringLiteral("Mail"));
    if (auto* find = findChild<QWidget*>(QStringLiteral("pbFind")))
        find->setToolTip(QStringLiteral("顧客リストを絞り込みします。"));
    if (auto* open = findChild<QWidget*>(QStringLiteral("pbOpen")))
        open->setToolTip(QStringLiteral("検索条件の呼び出しを行います。"));
    mMail::DropMailWorkTables();
    mMail::LoadGridColumnLayout(QStringLiteral("MailList"), *m_mailList, QStringLiteral("ML"));
    GetNonReadCount(true);
    OpenNonReadFolders();
    m_settingsApplied = false;
    LoadMailMastSettings();
    m_settingsApplied = true;
}

QString fMailMast::WorkFolder() const {
    // by user, computer and process: another PC's process of the same number has its own
    return AppFolder() + m_mailFolder + QStringLiteral("tmp\\") + ProcessFiles::tag() + QStringLiteral("\\");
}

void fMailMast::ClearWorkFiles(bool closing) {
    if (m_mailFolder.isEmpty())
        return;
    // Loose files directly in the mail box folder; its sub-folders stay.
    const QDir box(AppEnv::nativePath(AppFolder() + m_mailFolder));
    for (const QFileInfo& f : box.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::setPermissions(f.absoluteFilePath(), f.permissions() | QFile::WriteOwner);
        QFile::remove(f.absoluteFilePath());
    }
    if (!closing)
        return;
    // This process's attachment folder only: other windows' open attachments stay.
    const QString work = AppEnv::nativePath(WorkFolder());
    QDirIterator files(work, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QCoreApplication::processEvents();
        QFile::setPermissions(path, QFileInfo(path).permissions() | QFile::WriteOwner);
        QFile::remove(path);
    }
    QDir(work).removeRecursively();
}

bool fMailMast::IsBackupInUse(const QString& backup) {
    // A compose window holds <backup>.lock while it lives; a lock left by a process
    // that has ended counts as free.
    QLockFile lock(AppEnv::nativePath(backup) + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return lock.error() == QLockFile::LockFailedError;
    lock.unlock();
    return false;
}

bool fMailMast::ReopenMailBackups() {
    if (SettingsFile(m_sysMail).readInteger(QStringLiteral("MailSend"), QStringLiteral("AutoBackUp"), 0) == 0)
        return false;
    const QString folder =
        AppFolder() + QStringLiteral("mail") + StoreTables::SelectNumber() + QStringLiteral("\\未送信フォルダ\\");
    QStringList files;
    for (const QString& name : QDir(AppEnv::nativePath(folder)).entryList(QDir::Files, QDir::Name))
        if (name.endsWith(QStringLiteral(".rl"), Qt::CaseInsensitive) && !IsBackupInUse(folder + name))
            files << name;
    if (files.isEmpty())
        return false;
    if (MsgBox::show(QStringLiteral("作成中のテキストファイルが見つかりました。\r\n呼び出ししますか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("作成中ファイル検出"), this) != MsgBox::vbOK)
        return false;
    // A mail that was being written: a new mail built from the file, which the compose
    // window goes on using as its backup (state 6 of the mail window's opening).
    for (const QString& name : files)
        ShowMailWindow(folder + name, 6, name.left(name.size() - 3), 0, folder + name);
    return true;
}

int fMailMast::GetStatus() const { return m_pop.Tag.isEmpty() ? 0 : 1; }

void fMailMast::MailSetInitializeClear() { ClearSavedSelections(m_sysMail); }

void fMailMast::ClearSavedSelections(const QString& sysMail) {
    const SettingsFile file(sysMail);
    file.write(QStringLiteral("MailMast"), QStringLiteral("MailSelectFolder"), QString());
    file.write(QStringLiteral("MailMast"), QStringLiteral("CustSelectFolder"), QString());
}

void fMailMast::closeEvent(QCloseEvent* event) {
    if (m_unloaded) {
        event->accept();
        return;
    }
    // While the account settings window is loaded the close is refused silently.
    if (mShellKt::IsFormLoaded(QStringLiteral("fMailSet")) || !Form_Unload()) {
        event->ignore();
        return;
    }
    event->accept();
    m_unloaded = true;
    deleteLater();
}

bool fMailMast::Form_Unload() {
    if (m_pop.Tag == kProcessing) {
        // TimerUnloadWait closes the window once the receive marker clears.
        m_timerUnloadWait->start();
        return false;
    }
    if (m_listLayoutChanged)
        mMail::SaveGridColumnWidth(QStringLiteral("MailList"), *m_mailList, QStringLiteral("ML"));
    SaveMailMastSettings();
    SaveWindowPlacement();
    const QLatin1String compose("fMailSend"), address("fMailAddress");
    for (QWidget* w : mShellKt::LoadedForms()) {  // asked in the order they were loaded
        if (w == this || !(isWindowOf(w, compose) || isWindowOf(w, address)))
            continue;
        w->close();
        if (gblnMailCloseCancel) {
            gblnMailCloseCancel = false;
            return false;
        }
    }
    const QString custSearch = m_sysFolderPath + WindowsUserName() + QStringLiteral("_Mail_CustSrchItems.ini");
    if (!s_closeDeleteFiles.contains(custSearch))
        s_closeDeleteFiles << custSearch;
    m_ownerPassOk = false;
    ClearWorkFiles(true);
    SysLib::DeleteFiles(s_closeDeleteFiles);
    m_mailRead.reset();
    m_mailData.reset();
    return true;
}

void fMailMast::TimerUnloadWait_Timer() {
    if (!m_pop.Tag.isEmpty())
        return;
    m_timerUnloadWait->stop();
    close();
}

bool fMailMast::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mailTree && event->type() == QEvent::KeyPress) {
        // A caption never holds "(" (counts are read back after it) nor "&".
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == u"(" || text == u"&")
            return true;
    }
    if (m_mailTree != nullptr && watched == m_mailTree->viewport() && event->type() == QEvent::MouseButtonRelease
        && !MouseInput::refused(watched, event)) {
        // The menu stands 45 twips right of and 75 twips below the pointer and acts on the selected node.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && PrepareFolderMenu())
            m_folderMenu->popup(m_mailTree->viewport()->mapToGlobal(mouse->position().toPoint())
                                + QPoint(45 / TwipsPerPixel, 75 / TwipsPerPixel));
    }
    if (watched->objectName() == u"pnlMailTree" && ClickWatch::isDblClick(watched, event)) {
        // The hidden tool of the folder correction run shows with Ctrl held.
        if (SysLib::IsCtrlKeyDown())
            tool(QStringLiteral("ID_PROCESS"))->setVisible(true);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
