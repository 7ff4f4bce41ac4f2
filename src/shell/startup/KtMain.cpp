#include "shell/startup/KtMain.h"
#include "core/os/ProcessFolders.h"
#include "map/mPAtlasOcxHelper.h"
#include "shell/startup/fSysVer.h"

#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"

#include <QPainter>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostInfo>
#include <QScreen>
#include <cmath>

#include "shell/startup/Installation.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/accounts/cStoreContext.h"
#include "shell/startup/fOpening.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/config/cImageObject.h"
#include "platform/db/DbTypes.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbError.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cMailOutlook.h"
#include "mail/cSenderChecker.h"

#include "core/accounts/cPassWord.h"
#include "core/log/mLogData.h"
#include "core/accounts/AccountTables.h"
#include "core/accounts/cAccountUsers.h"
#include "core/accounts/fAccountUser.h"
#include "core/accounts/fUserInput.h"
#include "platform/db/Transaction.h"
#include "ui/grid/cItemStruct.h"
#include "shell/mainmenu/fMainMnu.h"
#include "shell/startup/mVersionFixHelper.h"
#include "shell/startup/mUpdateHelper.h"

namespace KtMain {

namespace {

const QString kDiagnosticSwitch = QStringLiteral("-upcmd9386");

QString sysDat() { return AppEnv::appPath(QStringLiteral("system\\SysDat.ini")); }

MainMenuLoader& menuLoader() {
    static MainMenuLoader loader;
    return loader;
}

void loadMainMenu() {
    if (menuLoader()) {
        menuLoader()();
        return;
    }
    showMainMenu();
}

} // namespace

void InitMailTrace() {
    MailTrace = IniFile::readInt(sysDat(), u"System", u"MailTrace", 0);
    if (MailTrace != 1)
        return;
    for (const char* sub : {"Temp\\MailTrace", "Temp\\MsgLog", "Temp\\MsgLog\\tmp"})
        QDir().mkpath(AppEnv::appPath(QString::fromLatin1(sub)));
}

void ReadMachineNames() {
    ComputerName = QHostInfo::localHostName();
    WindowsLoginName = WindowsUserName();
    // The lock files of the companion senders carry the login name.
    cSenderChecker::instance().setUserName(WindowsLoginName);
    cEachSenderChecker::instance().setUserName(WindowsLoginName);
}

void InitSystemData() { SheetAspect = true; }

QStringList splitCommandLine(const QString& commandLine) {
    if (commandLine.isEmpty())
        return {};
    return commandLine.split(u' ');
}

bool isDiagnosticSwitch(const QString& part) { return part.toLower() == kDiagnosticSwitch; }

QString UpdateArguments() {
    return mUpdateHelper::GetUpdateArguments();
}

void RunOneTimeFixes() {
    mVersionFixHelper::RunVersionFixes();
}

bool StartOperationLog() {
    mLogData::ReadStartSetting();
    if (mLogData::LoggingOn)
        mLogData::CheckMonthFile();
    mLogData::Write(QStringLiteral("LogIn "), QString(20, u'-'), kVersionText);
    return !mLogData::LogDbCreateFailed;
}

void InitStoreContext() {
    IStoreContext& ctx = StoreContext();
    ctx.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    ctx.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    ctx.setCheckTableName(QStringLiteral("送信済みリスト"));
    ctx.setSysCfgFilePath(AppFolder() + QStringLiteral("system\\SysCfg.ini"));
    ctx.setWinDatFilePath(AppFolder() + QStringLiteral("system\\WinDat.ini"));
}

void InitImageStore() {
    cImageObject& store = ImageObject();
    store.setSymbolIndex(-1);
    store.setDRAWSourcePath(QStringLiteral("Draw\\"));
    store.setJPEGSourcePath(QStringLiteral("Jpeg\\"));
    store.setHTMLSourcePath(QStringLiteral("Html\\"));
    store.setICONSourcePath(QStringLiteral("Icon\\"));
    store.setTEMPSourcePath(QStringLiteral("Temp\\"));
    store.setPLANSourcePath(QStringLiteral("plan\\"));
    store.setMEMBERSourcePath(QStringLiteral("Html\\") + QStringLiteral("kaiin"));
}

void setMainMenuLoader(MainMenuLoader loader) { menuLoader() = std::move(loader); }

int UserLogIn() {
    ldb::Database db;
    int result = -1;
    try {
        mShellKt::OpenMainDatabase(db);
        std::unique_ptr<cAccountUsers> users;
        std::unique_ptr<cItemStruct> names;
        AccountTables::ReadTable_Users(db, users);
        AccountTables::ReadTable_Defines(db, names);
        if (AccountTables::GetValidUserCount(*users) > 0) {
            mShellKt::CloseObjects(db);
            fUserInput dlg;
            return dlg.ShowDlg();
        }
        MsgBox::show(QStringLiteral("登録されているユーザーが存在しません。ユーザー登録を行ってください。\n\n< 注意！！ >\n"
                                    "管理者として登録されます。"),
                     MsgBox::vbExclamation, QStringLiteral("ユーザー未登録"));
        auto entry = users->findItem(2, 1);
        if (!entry)
            throw VbError(91, VbError::describe(91));
        AccountTables::InitialUserData(*entry);
        entry->setName(StoreContext().VPNLoginUserNmGet());
        fAccountUser editor;
        result = editor.ShowDlg(entry, users.get(), names.get(), QStringLiteral("新規ユーザー作成"));
        if (result == 0) {
            entry->setAction(entry->Action() | 2);
            entry->setFlags(true);
            {
                ldb::Transaction tx(db);
                AccountTables::WriteTable_Users(db, *users);
                tx.commit();
            }
            mLogData::Write(QStringLiteral("追加"), QStringLiteral("ユーザー管理"), QStringLiteral("新規ユーザー作成"),
                            entry->UserName(), entry->Name());
            MsgBox::show(QStringLiteral("登録完了しました。\n＠kelto-Tavlenを起動します。"), MsgBox::vbExclamation,
                         QStringLiteral("ユーザー登録完了"));
        }
    } catch (const AppError& e) {
        result = -1;
        showError(e, {.title = QStringLiteral("ユーザーログイン"), .numberLabel = {}, .descriptionLabel = {}});
    }
    mShellKt::CloseObjects(db);
    return result;
}

StartResult Main(const QStringList& arguments) {
    // Every table and stored query the databases must have, before any is opened.
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());

    // The mail-trace folders and the text log (its level from SysDat.ini).
    QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
    InitMailTrace();
    ConfigureGlobalLogger();

    // The command line, split the way the system splits it: the diagnostic switch shows
    // the update arguments and ends; without arguments the notice and update programs run.
    const QStringList parts = splitCommandLine(arguments.join(u' '));
    for (const QString& part : parts) {
        if (isDiagnosticSwitch(part)) {
            MsgBox::show(UpdateArguments(), MsgBox::vbInformation);
            return {false, 0};
        }
    }
    if (parts.isEmpty()) {
        const QString notice = Launcher::findProgram(QStringLiteral("notice"));
        if (!notice.isEmpty())
            Launcher::instance().startProgram(notice, {QStringLiteral("-a"), QStringLiteral("2")}, AppEnv::nativePath(AppFolder()));
        QStringList none;
        if (mUpdateHelper::RunAutoUpdate(none, 1))
            return {false, 0};  // the update program has taken over: nothing else starts
    }

    // A new or incomplete installation is completed (folders, default settings files,
    // databases); a damaged main database is offered for repair first.
    // A data folder that cannot be used (a file that cannot be opened, a share that is
    // gone) ends the start with the reason instead of an unhandled error.
    try {
        if (!Installation::Run())
            return {false, 0};
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："),
                      .procedure = QStringLiteral("KtMain.Main")});
        return {false, 1};
    }

    // Support snapshots of earlier runs have been handed over by now.
    fSysVer::RemoveOldSnapshots();

    // The map products' control files; the start goes on whatever the check did.
    mPAtlasOcxHelper::SetupPAMapsOCX(0, 0, false);

    // The store context, the operation log's switch and its "LogIn " record.
    IStoreContext& ctx = StoreContext();
    if (!StartOperationLog())
        return {false, 0};

    // The store context's database and settings paths.
    InitStoreContext();

    // Log-in: the first user on a new installation, else the log-in box.
    if (UserLogIn() != 0) {
        mLogData::Write(QStringLiteral("LogOut"), QString(20, u'-'), QStringLiteral("ユーザー認証 LogOut"));
        return {false, 0};
    }
    mLogData::Write(QStringLiteral("ログイン名"), ctx.VPNLoginUserNmGet(), ctx.VPNReadUserNameGet(), ctx.VPNAdminNameGet());

    // The passwords of the protected functions, read once for the run.
    PassWord().ReadPassword();

    // The image store's prefix and folders.
    InitImageStore();
    // Work folders that ended processes of this user left behind.
    ProcessFolders::sweep();
    cMailOutlook::SweepHandOverFolders();

    // The opening window: daily backup, checks, settings and master loads, one-time fixes.
    const int opened = fOpening::instance().Startup();
    fOpening::Closed();
    if (opened != 0)
        return {false, 0};

    // The main menu; the event loop runs from here.
    loadMainMenu();
    return {true, 0};
}

void DrawEtchedLine(QPainter& painter, int left, int top, int width, int height) {
    painter.save();
    if (height < width) {
        painter.setPen(QColor(127, 127, 127));
        painter.drawLine(left, top, left + width, top);
        painter.setPen(QColor(255, 255, 255));
        painter.drawLine(left, top + 1, left + width, top + 1);
    } else {
        painter.setPen(QColor(127, 127, 127));
        painter.drawLine(left, top, left, top + height);
        painter.setPen(QColor(255, 255, 255));
        painter.drawLine(left + 1, top, left + 1, top + height);
    }
    painter.restore();
}

} // namespace KtMain
