#include "core/KtMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostInfo>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <cmath>

#include "core/Installation.h"
#include "core/cLogger2.h"
#include "core/cStoreContext.h"
#include "core/fOpening.h"
#include "core/mShellKt_db.h"
#include "image/cImageObject.h"
#include "platform/db/DbTypes.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbError.h"

// Modules that join the start when they are part of the program.
#if __has_include("core/mLogData.h")
#include "core/mLogData.h"
#define Q5TAV_HAS_OPLOG 1
#endif
#if __has_include("core/AccountTables.h")
#include "core/AccountTables.h"
#include "core/cAccountUsers.h"
#include "core/fAccountUser.h"
#include "core/fUserInput.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "ui/grid/cItemStruct.h"
#define Q5TAV_HAS_ACCOUNTS 1
#endif
#if __has_include("core/fMainMnu.h")
#include "core/fMainMnu.h"
#define Q5TAV_HAS_MAINMENU 1
#endif
#if __has_include("core/mVersionFixHelper.h")
#include "core/mVersionFixHelper.h"
#define Q5TAV_HAS_FIXES 1
#endif
#if __has_include("core/mUpdateHelper.h")
#include "core/mUpdateHelper.h"
#define Q5TAV_HAS_UPDATER 1
#endif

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
#ifdef Q5TAV_HAS_MAINMENU
    showMainMenu();
#else
    auto* w = new QMainWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setObjectName(QStringLiteral("fMainMnu"));
    w->setWindowTitle(QStringLiteral("＠kelto-Tavlen"));
    w->setCentralWidget(new QLabel(QStringLiteral("賃貸物件 営業支援システム"), w));
    w->resize(640, 400);
    w->show();
#endif
}

} // namespace

std::int16_t twipsPerPixelFor(double dpi) {
    if (!(dpi > 0))
        return 15;
    const double twips = std::round(1440.0 / dpi);
    return static_cast<std::int16_t>(twips < 1 ? 1 : twips);
}

void GetTwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double dpi = (screen->logicalDotsPerInchX() + screen->logicalDotsPerInchY()) / 2.0;
    TwipsPerPixel = twipsPerPixelFor(dpi);
}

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
}

void InitSystemData() { SheetAspect = true; }

QStringList splitCommandLine(const QString& commandLine) {
    if (commandLine.isEmpty())
        return {};
    return commandLine.split(u' ');
}

bool isDiagnosticSwitch(const QString& part) { return part.toLower() == kDiagnosticSwitch; }

QString UpdateArguments() {
#ifdef Q5TAV_HAS_UPDATER
    return mUpdateHelper::GetUpdateArguments();
#else
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral(" /cm:-c /ap:\"＠kelto-Tavlen Tarnbrook 賃貸版Ver.7\" /ex:") + exe +
           QStringLiteral(" /us:keltotavlen/soft/q5/qx /up:keltotavlen/soft/q5/");
#endif
}

void RunOneTimeFixes() {
#ifdef Q5TAV_HAS_FIXES
    mVersionFixHelper::RunVersionFixes();
#endif
}

void WriteLog(const QString& action, const QString& f1, const QString& f2, const QString& f3, const QString& f4,
              const QString& f5) {
#ifdef Q5TAV_HAS_OPLOG
    mLogData::WriteProc(LoggingOn, action, f1, f2, f3, f4, f5);
#else
    (void)action, (void)f1, (void)f2, (void)f3, (void)f4, (void)f5;
#endif
}

void InitStoreContext() {
#ifdef Q5TAV_HAS_ACCOUNTS
    IStoreContext& ctx = StoreContext();
    ctx.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    ctx.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    ctx.setCheckTableName(QStringLiteral("送信済みリスト"));
    ctx.setSysCfgFilePath(AppFolder() + QStringLiteral("system\\SysCfg.ini"));
    ctx.setWinDatFilePath(AppFolder() + QStringLiteral("system\\WinDat.ini"));
#endif
}

void setMainMenuLoader(MainMenuLoader loader) { menuLoader() = std::move(loader); }

int UserLogIn() {
#ifdef Q5TAV_HAS_ACCOUNTS
    ldb::Workspace& ws = ldb::Engine::instance().defaultWorkspace();
    ldb::Database db;
    bool inTrans = false;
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
        editor.setLoginNameFixed(true);
        result = editor.ShowDlg(entry, users.get(), names.get(), QStringLiteral("新規ユーザー作成"));
        if (result == 0) {
            entry->setAction(entry->Action() | 2);
            entry->setFlags(true);
            ws.beginTrans();
            inTrans = true;
            AccountTables::WriteTable_Users(db, *users);
            WriteLog(QStringLiteral("追加"), QStringLiteral("ユーザー管理"), QStringLiteral("新規ユーザー作成"),
                     entry->UserName(), entry->Name());
            ws.commitTrans();
            inTrans = false;
            MsgBox::show(QStringLiteral("登録完了しました。\n＠kelto-Tavlenを起動します。"), MsgBox::vbExclamation,
                         QStringLiteral("ユーザー登録完了"));
        }
    } catch (const ldb::DbError& e) {
        if (inTrans)
            ws.rollback();
        result = -1;
        MsgBox::show(QString::number(e.number()) + QStringLiteral("\n") + e.description(), MsgBox::vbCritical,
                     QStringLiteral("ユーザーログイン"));
    } catch (const VbError& e) {
        if (inTrans)
            ws.rollback();
        result = -1;
        MsgBox::show(QString::number(e.number()) + QStringLiteral("\n") + e.description(), MsgBox::vbCritical,
                     QStringLiteral("ユーザーログイン"));
    }
    mShellKt::CloseObjects(db);
    return result;
#else
    return 0;
#endif
}

StartResult Main(const QStringList& arguments) {
    // 1, 2: mail-trace folders and the text log (its level from SysDat.ini).
    QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
    InitMailTrace();
    ConfigureGlobalLogger();

    // 3: command line, split the way the system splits it.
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
#ifdef Q5TAV_HAS_UPDATER
        QStringList none;
        mUpdateHelper::RunAutoUpdate(none, 1);
#endif
    }

    // A new or incomplete installation is completed (folders, default settings files,
    // databases); a damaged main database is offered for repair first.
    if (!Installation::Run())
        return {false, 0};

    // 4-6: store context, operation log and its "LogIn " record.
    IStoreContext& ctx = StoreContext();
#ifdef Q5TAV_HAS_OPLOG
    LoggingOn = mLogData::ReadLogSetting(QStringLiteral("System"), QStringLiteral("Logging"),
                                         AppFolder() + QStringLiteral("system\\SysDat.ini"));
#endif
    WriteLog(QStringLiteral("LogIn "), QString(20, u'-'), kVersionText);
#ifdef Q5TAV_HAS_OPLOG
    if (mLogData::LogDbCreateFailed)
        return {false, 0};
#endif

    // 7: the store context's paths.
    InitStoreContext();

    // 8, 9: log-in.
    if (UserLogIn() != 0) {
        WriteLog(QStringLiteral("LogOut"), QString(20, u'-'), QStringLiteral("ユーザー認証 LogOut"));
        return {false, 0};
    }
#ifdef Q5TAV_HAS_ACCOUNTS
    WriteLog(QStringLiteral("ログイン名"), ctx.VPNLoginUserNmGet(), ctx.VPNReadUserNameGet(), ctx.VPNAdminNameGet());
#else
    WriteLog(QStringLiteral("ログイン名"), WindowsUserName());
#endif

    // 11: the image store's folders (the others join as the image store grows).
    ImageObject().setICONSourcePath(QStringLiteral("Icon\\"));

    // 12: the opening window's checks.
    const int opened = fOpening::instance().Startup();
    fOpening::Closed();
    if (opened != 0)
        return {false, 0};

    // 13: the main menu.
    loadMainMenu();
    return {true, 0};
}

} // namespace KtMain
