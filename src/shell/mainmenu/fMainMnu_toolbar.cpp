// fMainMnu: the menu bar and its commands.

#include "shell/mainmenu/fMainMnu.h"

#include "core/accounts/IStoreContext.h"
#include "core/log/mLogData.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "shell/mainmenu/MainMenuLinks.h"
#include "core/config/ProductSettings.h"
#include "core/input/cTabOrder.h"
#include "core/log/cLogger2.h"
#include "shell/startup/fSysVer.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeDatabase>
#include <QUrl>

namespace {
// Shared by the settings and user management commands in ToolbarCommand, which show it under their
// own caption when ClaimProtectLock returns false.
const QString kLockMessage = QStringLiteral("現在、他のユーザーが編集しているため開けません。\r\n"
                                            "しばらく時間をおいてから再度、開いてください。");
} // namespace

// Each entry made through addTool leads to ToolbarCommand with its id, so an id here must match
// the text compared there letter for letter. An id that no branch knows does nothing when clicked,
// without any message.
void fMainMnu::buildToolbar() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("SSActiveToolBars1"));
    const auto addTool = [this](QMenu* menu, const char* id, const QString& caption) {
        QAction* a = menu->addAction(caption);
        const QString toolId = QString::fromLatin1(id);
        a->setObjectName(toolId);
        // The handler keeps its own copy of toolId, because it runs long after addTool has
        // returned and the id parameter is gone. With this window as the context object, Qt drops
        // the connection when the window is destroyed.
        connect(a, &QAction::triggered, this, [this, toolId] { ToolbarCommand(toolId); });
        m_tools.insert(toolId, a);
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    // Menus get their object names directly and bypass addTool: they are not in m_tools and
    // trigger no command. The same holds for ID_Tool, ID_Help and the submenu ID_Help_Online.
    file->setObjectName(QStringLiteral("ID_File"));
    addTool(file, "ID_File_Close", QStringLiteral("@kelto2000の終了(&C)"));

    QMenu* tool = bar->addMenu(QStringLiteral("ツール(&T)"));
    tool->setObjectName(QStringLiteral("ID_Tool"));
    tool->setToolTipsVisible(true);  // an entry whose window is missing says so
    addTool(tool, "ID_Tool_MailSet", QStringLiteral("ひな形・署名(&M)"));
    addTool(tool, "ID_Tool_TemplateModelSet", QStringLiteral("メールテンプレート設定(&T)"));
    tool->addSeparator();
    addTool(tool, "ID_Tool_EnvironmentSet", QStringLiteral("環境設定(&E)"));
    tool->addSeparator();
    addTool(tool, "ID_Tool_PasWord", QStringLiteral("パスワード(&P)"));
    addTool(tool, "ID_Tool_OwnerPassWord", QStringLiteral("オーナーパスワード(&O)"));
    addTool(tool, "ID_Tool_CsvPassWord", QStringLiteral("CSVパスワード(&G)"));
    tool->addSeparator();
    addTool(tool, "ID_Tool_LogDisp", QStringLiteral("ログ表示(&L)"));
    tool->addSeparator();
    addTool(tool, "ID_Tool_Evaluation", QStringLiteral("評価(&V)"));
    addTool(tool, "ID_Tool_Localinfo", QStringLiteral("地域情報同期ツール(&C)"));
    tool->addSeparator();
    addTool(tool, "ID_Tool_Management", QStringLiteral("ユーザー管理(&G)"));

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("ID_Help"));
    QMenu* online = help->addMenu(QStringLiteral("＠kelto ｵﾝﾗｲﾝ(&D)"));
    online->setObjectName(QStringLiteral("ID_Help_Online"));
    addTool(online, "ID_Help_Online_Kelto", QStringLiteral("＠kelto online(&D)"));
    addTool(online, "ID_Help_Online_Technique", QStringLiteral("テクニック集(&T)"));
    addTool(online, "ID_Help_Online_Download", QStringLiteral("最新版ダウンロード(&L)"));
    addTool(online, "ID_Help_Online_Remote", QStringLiteral("リモート・サポート(&R)"));
    help->addSeparator();
    addTool(help, "ID_Help_Manual", QStringLiteral("ユーザーズマニュアル(&M)"));
    help->addSeparator();
    addTool(help, "ID_Help_Version", QStringLiteral("バージョン情報(&V)"));
}

// Returns true only when the launcher accepted the address. Both failures end in a WARN line and a
// status note instead of a message box, so a caller may ignore the result, as ToolbarCommand does.
bool fMainMnu::OpenUrl(const QString& url) {
    // Addresses come from settings: only web addresses go to the desktop.
    if (!ProductSettings::isWebAddress(url)) {
        Logger().WarnOut(QStringLiteral("fMainMnu.OpenUrl: not a web address"));
        setStatusNote(QStringLiteral("Webページのアドレスが正しくないため開けません。"));
        return false;
    }
    if (!Launcher::instance().openUrl(QUrl(url))) {
        Logger().WarnOut(QStringLiteral("fMainMnu.OpenUrl: the browser could not be started"));
        setStatusNote(QStringLiteral("ブラウザを起動できないため、Webページを開けませんでした。（") + url + u'）');
        return false;
    }
    return true;
}

// Returns true only once the companion program has been started; ToolbarCommand then unloads this
// window. A declined question, a stopped close or a failed start returns false and the main menu
// stays open.
bool fMainMnu::LocalinfoConvExec() {
    // The second button is the default, so pressing Enter without reading answers No and nothing
    // is closed.
    const int answer = MsgBox::show(QStringLiteral("地域情報同期ツールを起動します。\r\n"
                                                   "このツールを起動するためには＠keltoを終了させる必要があります。\r\n\r\n"
                                                   "＠keltoを終了してもよろしいですか？"),
                                    MsgBox::vbYesNo | MsgBox::vbDefaultButton2 | MsgBox::vbQuestion,
                                    QStringLiteral("地域情報同期ツール"), this);
    if (answer != MsgBox::vbYes)
        return false;
    // True from ConfirmClose means the close must not go on, the reverse of what the name
    // suggests. It is asked before the start, so the tool is not launched while this program stays
    // open.
    if (ConfirmClose())
        return false;
    const QString program = companion(QStringLiteral("q5_localinfo.exe"));
    // An empty path skips startProgram through the short circuit, and a result of 0 counts as not
    // started. Both cases fall through to the same error report below.
    if (!program.isEmpty() && Launcher::instance().startProgram(program, {}) != 0)
        return true;
    const int number = 53;  // file not found
    Logger().WarnOut(QStringLiteral("LocalinfoConvExec"), number);
    MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(number) + QStringLiteral("\r\nErrDescription：") +
                     VbError::describe(number),
                 MsgBox::vbCritical, QString(), this);
    return false;
}

// Runs the command for one id: first the access right for the ids in the table, then the one
// matching branch. Branches with further conditions check them in turn and leave at the first
// refusal.
void fMainMnu::ToolbarCommand(const QString& id) {
    MainMenuLinks& links = mainMenuLinks();
    const QString user = WindowsUserName();

    // Tools that need the form access right first.
    static const QHash<QString, QString> kRightTitles = {
        {QStringLiteral("ID_Tool_PasWord"), QStringLiteral("パスワード")},
        {QStringLiteral("ID_Tool_LogDisp"), QStringLiteral("ログ表示")},
        {QStringLiteral("ID_Tool_OwnerPassWord"), QStringLiteral("オーナーパスワード")},
        {QStringLiteral("ID_Tool_CsvPassWord"), QStringLiteral("CSVパスワード")},
    };
    // The table is both the list of guarded ids and the source of the caption given to refuse, so
    // a new entry in it is enough to guard another command. User management is not listed because
    // its branch tests the admin level itself.
    if (kRightTitles.contains(id)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool allowed = StoreContext().CheckFormAccessAuthority();
        // Qt stacks override cursors, so each set needs its own restore. Restoring before the
        // result is tested covers the refused and the allowed path alike.
        QApplication::restoreOverrideCursor();
        if (!allowed) {
            refuse(kRightTitles.value(id));
            return;
        }
    }

    if (id == u"ID_File_Close") {
        RequestClose();
    } else if (id == u"ID_Tool_MailSet") {
        QWidget* window = nullptr;
        featureOpened(WindowRegistry::open(request(), fSignMastRequest{.Mode = 0, .Modal = false}, window), window,
                      QStringLiteral("ひな形・署名"), false);
    } else if (id == u"ID_Tool_TemplateModelSet") {
        openFeature(QStringLiteral("fTemplateMast"), QStringLiteral("メールテンプレート設定"), false);
    } else if (id == u"ID_Tool_EnvironmentSet") {
        // The lock is claimed before the password is asked, so from there on a failure has to give
        // it back. A rejected password skips openFeature through the short circuit and still
        // reaches the release.
        const QString lock = QStringLiteral("Environment");
        // Held by another user, or refused by the file: not taken, the window stays shut.
        if (!links.ClaimProtectLock(lock, user)) {
            MsgBox::show(kLockMessage, MsgBox::vbCritical, QStringLiteral("環境設定"), this);
            return;
        }
        // The settings window keeps the lock while it is open and gives it back.
        if (!links.PasswordShowInput(0)
            || !openFeature(QStringLiteral("fInfoWinEx"), QStringLiteral("環境設定"), false))
            links.ReleaseProtectLock(lock, QStringLiteral("環境設定"));
    } else if (id == u"ID_Tool_PasWord" || id == u"ID_Tool_OwnerPassWord" || id == u"ID_Tool_CsvPassWord") {
        // The kind of password follows from the id: ID_Tool_PasWord gives 0, ID_Tool_OwnerPassWord
        // gives 1, and the only other id that gets here, ID_Tool_CsvPassWord, gives 2.
        links.PasswordShowSetup(id == u"ID_Tool_PasWord" ? 0 : id == u"ID_Tool_OwnerPassWord" ? 1 : 2);
    } else if (id == u"ID_Tool_LogDisp") {
        if (links.PasswordShowInput(0)) {
            // The two LockMenu calls belong together around openFeature; an early return put
            // between them would skip LockMenu(true).
            LockMenu(false);
            openFeature(QStringLiteral("fLogView"), QStringLiteral("ログ表示"), true);
            LockMenu(true);
        }
    } else if (id == u"ID_Tool_Evaluation") {
        LockMenu(false);
        openFeature(QStringLiteral("fEvaluation"), QStringLiteral("評価"), true);
        LockMenu(true);
    } else if (id == u"ID_Tool_Localinfo") {
        if (LocalinfoConvExec())
            Unload();
    } else if (id == u"ID_Tool_Management") {
        // Only level 1 passes. The test comes before the claim, so a refused user never takes the
        // Management lock from someone else.
        if (StoreContext().VPNReadAdminLevel() != 1) {
            refuse(QStringLiteral("ユーザー管理"));
            return;
        }
        const QString lock = QStringLiteral("Management");
        if (!links.ClaimProtectLock(lock, user)) {
            MsgBox::show(kLockMessage, MsgBox::vbCritical, QStringLiteral("ユーザー管理"), this);
            return;
        }
        // AdminPasswordDialog reports success as 0, whereas PasswordShowInput in the settings
        // branch reports it as true; the two conditions are therefore written the opposite way
        // round.
        if (links.AdminPasswordDialog() != 0
            || !openFeature(QStringLiteral("fAccountManage"), QStringLiteral("ユーザー管理"), false))
            links.ReleaseProtectLock(lock, QStringLiteral("ユーザー管理"));
    } else if (id == u"ID_Help_Online_Kelto") {
        // The operation log entry is written before the page is opened, so it records the request
        // even when OpenUrl fails. The other online commands keep the same order.
        mLogData::Write(QStringLiteral("@kelto2000online"), QStringLiteral("＠keltoオンライン"));
        OpenUrl(ProductSettings::OnlineUrl());
    } else if (id == u"ID_Help_Online_Technique") {
        mLogData::Write(QStringLiteral("テクニック集"), QStringLiteral("＠keltoオンライン"));
        OpenUrl(ProductSettings::TechniqueUrl());
    } else if (id == u"ID_Help_Online_Download") {
        mLogData::Write(QStringLiteral("最新版ダウンロード"), QStringLiteral("＠keltoオンライン"));
        // The exit box follows the page (the user may keep the program open).
        OpenUrl(ProductSettings::DownloadUrl());
        // This runs whatever OpenUrl returned, so the box also appears when the page could not be
        // opened. Only a true answer unloads the window.
        if (links.ShowExitBox(this, links.SysCfgText(QStringLiteral("SYSTEM"), QStringLiteral("SystemName"))))
            Unload();
    } else if (id == u"ID_Help_Online_Remote") {
        mLogData::Write(QStringLiteral("リモート・サポート"), QStringLiteral("＠keltoオンライン"));
        OpenUrl(ProductSettings::RemoteUrl());
    } else if (id == u"ID_Help_Manual") {
        const QString manual = AppEnv::appPath(QStringLiteral("help\\UsersManualQ5.pdf"));
        // Testing for the file first keeps two cases apart: a missing manual is reported here,
        // while one that exists but cannot be opened gets the PDF message below.
        if (!QFile::exists(manual)) {
            MsgBox::show(QStringLiteral("ユーザーズマニュアルが見つかりません。"), MsgBox::vbExclamation,
                         QStringLiteral("ユーザーズマニュアル"), this);
            return;
        }
        if (!Launcher::instance().openDocument(manual))
            MsgBox::show(QStringLiteral("PDF文書を開けません。"), MsgBox::vbExclamation,
                         QStringLiteral("ユーザーズマニュアル"), this);
    } else if (id == u"ID_Help_Version") {
        fSysVer::ShowInformation();
    }
}
