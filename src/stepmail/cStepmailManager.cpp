#include "stepmail/cStepmailManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSysInfo>

#include <cstdio>

#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/os/cModfileInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>

namespace {

const QString kAuthTable = QStringLiteral("ステップ認証マスタ");
const QString kLogDb = QStringLiteral("StepmailLogDB.mdb");
const QString kLogPasswordKey = QStringLiteral("StepmailLogDbPassword");
const QString kStampFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

const QString kStartRequest = QStringLiteral("mod process start request.");
const QString kPauseRequest = QStringLiteral("mod process pause request.");
const QString kExitRequest = QStringLiteral("mod exit request.");

// A program file name without ".exe" (any letter case).
QString withoutExe(const QString& name) {
    const QString base = QFileInfo(name).fileName();
    return base.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ? base.left(base.size() - 4) : base;
}

void warn(const char* source, const AppError& e) {
    Logger().WarnOut(QString::fromLatin1(source), e.number(), e.description(), e.source());
}

// The step-mail log database's password: its key of dbconfig.ini, and for a file
// written before the key existed, the shipped default.
QString logPassword() {
    QString password = mShellKt::DbPassword(kLogPasswordKey);
    if (password.isEmpty()) {
        cPrivateProfile shipped;
        shipped.setFileName(AppEnv::sharePath(QStringLiteral("system/dbconfig.ini")));
        shipped.setSectionName(QStringLiteral("Database"));
        shipped.setKeyName(kLogPasswordKey);
        shipped.setDefault(QString());
        password = shipped.GetString();
    }
    return password;
}

QString dbPath(const QString& name) { return AppEnv::appPath(QStringLiteral("db\\") + name); }

void removeIfThere(const QString& path, const char* source) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw VbError(75, VbError::describe(75), QString::fromLatin1(source));
}

} // namespace

cStepmailManager::cStepmailManager() {
    m_paths[0] = AppFolder() + QStringLiteral("stepmail_locked");
    m_paths[1] = AppFolder() + QStringLiteral("stepmail_modmsg");
    m_paths[2] = AppFolder() + QStringLiteral("stepmail_appmsg");
    m_serialNumber = GetSerialNumber();
}

void cStepmailManager::requireUser(const char* source) const {
    if (m_userName.isEmpty())
        throw VbError(17, VbError::describe(17), QString::fromLatin1(source));
}

// ---- control files -------------------------------------------------------------

QString cStepmailManager::GetModfilePath(int index) const {
    return index >= 0 && index < 3 ? m_paths[index] : QString();
}

bool cStepmailManager::ModfileExists(int index) {
    requireUser("cStepmailManager.ModfileExists");
    const QString path = GetModfilePath(index);
    return !path.isEmpty() && QFileInfo::exists(AppEnv::nativePath(path));
}

QString cStepmailManager::readModfile(int index, bool* ok) {
    *ok = false;
    const QString path = GetModfilePath(index);
    if (path.isEmpty() || !QFileInfo::exists(AppEnv::nativePath(path)))
        return {};
    QString content;
    if (!cModfileInfo().Readfile(path, content))
        return {};
    *ok = true;
    return content;
}

bool cStepmailManager::ModfileArraival(int index) {
    requireUser("cStepmailManager.ModfileArraival");
    bool ok = false;
    const QString content = readModfile(index, &ok);
    QDateTime stamp;
    if (!ok || !cModfileInfo::GetInfoDate(content, stamp))
        return false;
    // Minute boundaries crossed between the stamp and now: at most one.
    const auto minuteOf = [](const QDateTime& t) {
        return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())).toSecsSinceEpoch() / 60;
    };
    return minuteOf(Clock::now()) - minuteOf(stamp) <= 1;
}

QString cStepmailManager::GetModfileValue(int index, int item) {
    requireUser("cStepmailManager.GetModfileValue");
    bool ok = false;
    const QString content = readModfile(index, &ok);
    if (!ok)
        return {};
    switch (item) {
    case 0: {
        QDateTime stamp;
        return cModfileInfo::GetInfoDate(content, stamp) ? stamp.toString(kStampFormat) : QString();
    }
    case 1:
        return cModfileInfo::GetInfoText(content);
    case 2:
        return cModfileInfo::GetInfoGuid(content);
    case 3:
        return cModfileInfo::GetInfoNote(content);
    default:
        return {};
    }
}

bool cStepmailManager::lockNamesThisUser() {
    return GetModfileValue(0, 1).compare(m_userName, Qt::CaseInsensitive) == 0;
}

void cStepmailManager::SendModuleRequest(const QString& text) {
    requireUser("cStepmailManager.SendModuleRequest");
    cModfileInfo().Writefile(GetModfilePath(2), m_userName, text);
}

QString cStepmailManager::ReadModuleMessage() {
    requireUser("cStepmailManager.ReadModuleMessage");
    if (!ModfileArraival(0) || !ModfileExists(1) || !ModfileArraival(1))
        return {};
    const QString stamp = GetModfileValue(1, 0);
    const QString text = GetModfileValue(1, 3);
    if (stamp.compare(m_lastMessageTime, Qt::CaseInsensitive) == 0
        && text.compare(m_lastMessageText, Qt::CaseInsensitive) == 0)
        return {};
    m_lastMessageTime = stamp;
    m_lastMessageText = text;
    return text;
}

// ---- binding -------------------------------------------------------------------

bool cStepmailManager::ExistsTable(const ldb::Database& db, const QString& name) {
    try {
        return db.tableExists(name);
    } catch (const AppError&) {
        return false;
    }
}

bool cStepmailManager::CreateStepmailAuthorityTable(ldb::Database& db) {
    try {
        ldb::TableDef def;
        def.name = kAuthTable;
        const auto text = [](const QString& name) {
            ldb::FieldDef f;
            f.name = name;
            f.type = ldb::FieldType::Text;
            f.size = 255;
            f.allowZeroLength = true;
            f.defaultValue = QString();
            return f;
        };
        ldb::FieldDef type;
        type.name = QStringLiteral("認証タイプ");
        type.type = ldb::FieldType::Long;
        type.defaultValue = -1;
        ldb::FieldDef stamp;
        stamp.name = QStringLiteral("更新日時");
        stamp.type = ldb::FieldType::Date;
        def.fields = {text(QStringLiteral("認証ユーザー")), text(QStringLiteral("認証コード")), type, stamp,
                      text(QStringLiteral("更新者"))};
        db.createTable(def);
        return true;
    } catch (const AppError& e) {
        MsgBox::show(QString::number(e.number()) + QStringLiteral("\n") + e.description(), MsgBox::vbCritical,
                     QStringLiteral("テーブル作成失敗"));
        warn("CreateStepmailAuthorityTable", e);
        return false;
    }
}

bool cStepmailManager::GetStepmailAuth(QString& user, QString& code) {
    user.clear();
    code.clear();
    ldb::Database db;
    ldb::Recordset rs;
    bool found = false;
    try {
        mShellKt::OpenMainDatabase(db);
        if (!ExistsTable(db, kAuthTable)) {
            CreateStepmailAuthorityTable(db);
            mShellKt::WaitSeconds(0.5f, true);
        } else {
            rs = db.openRecordset(QStringLiteral("SELECT * FROM ステップ認証マスタ"), ldb::RecordsetKind::Snapshot);
            if (!rs.eof()) {
                user = rs[u"認証ユーザー"].text();
                code = rs[u"認証コード"].text();
                found = true;
            }
        }
    } catch (const AppError& e) {
        warn("GetStepmailAuth", e);
        user.clear();
        code.clear();
        found = false;
    }
    mShellKt::CloseObjects(db, rs);
    return found;
}

bool cStepmailManager::SetStepmailAuth(const QString& user, const QString& code) {
    ldb::Database db;
    bool written = false;
    try {
        mShellKt::OpenMainDatabase(db);
        if (!ExistsTable(db, kAuthTable)) {
            CreateStepmailAuthorityTable(db);
            mShellKt::WaitSeconds(0.5f, true);
        }
        ldb::Transaction tx(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ステップ認証マスタ"));
        if (rs.eof())
            rs.addNew();
        else
            rs.edit();
        rs[u"認証ユーザー"] = user;
        rs[u"認証コード"] = code;
        rs[u"認証タイプ"] = 0;
        rs[u"更新日時"] = Clock::now();
        rs[u"更新者"] = m_userName;
        rs.update();
        rs.close();
        tx.commit();
        written = true;
    } catch (const AppError& e) {
        warn("SetStepmailAuth", e);
    }
    mShellKt::CloseObjects(db);
    return written;
}

int cStepmailManager::CheckDeliveryAuth() {
    requireUser("cStepmailManager.CheckDeliveryAuth");
    QString user;
    QString code;
    if (!GetStepmailAuth(user, code) || user.isEmpty() || code.isEmpty())
        return 0;
    const bool sameCode = code == m_serialNumber;
    const bool sameUser = user.compare(m_userName, Qt::CaseInsensitive) == 0;
    if (sameCode && sameUser)
        return 5;
    if (sameUser)
        return 4;
    if (sameCode)
        return 3;
    return 1;
}

int cStepmailManager::GetDeliveryUserState(QString& user, QString& code) {
    requireUser("cStepmailManager.GetDeliveryUserState");
    if (!GetStepmailAuth(user, code) || user.isEmpty())
        return 0;
    return ModfileArraival(0) ? 1 : 2;
}

QString cStepmailManager::GetSerialNumber() {
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}

// ---- processes -----------------------------------------------------------------

QString cStepmailManager::GetWindowsUserName() { return WindowsUserName().left(255); }

int cStepmailManager::GetProcesses(QList<ProcessTable::Entry>& list, const QString& exeName, bool ownerOnly) {
    const QString wanted = withoutExe(exeName);
    int added = 0;
    for (const ProcessTable::Entry& entry : ProcessTable::snapshot()) {
        if (!wanted.isEmpty() && withoutExe(entry.name).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (ownerOnly) {
            const ProcessTable::Owner owner = ProcessTable::processOwner(entry.pid);
            if (owner == ProcessTable::Owner::Unknown)
                Logger().DebugOut(QStringLiteral("GetProcesses"), 0,
                                  QStringLiteral("プロセスの所有者を取得できません。(") + QString::number(entry.pid) + u')');
            if (owner != ProcessTable::Owner::Own)
                continue; // an owner that cannot be read counts as not ours
        }
        if (!ProcessTable::isRunning(entry.pid))
            continue;
        list.append(entry);
        ++added;
    }
    return added;
}

int cStepmailManager::CountProcess(const QString& exeName) {
    try {
        cStopWatch watch;
        watch.StartNew();
        QList<ProcessTable::Entry> list;
        GetProcesses(list, exeName, true);
        watch.Stoped();
        Logger().DebugOut(QStringLiteral("CountProcess=") + QString::number(list.size()) + QStringLiteral(" ProcessTime=")
                          + QString::number(watch.ElapsedMilliseconds()));
        return int(list.size());
    } catch (const std::exception& e) {
        Logger().WarnOut(QStringLiteral("CountProcess"), 5, QString::fromLocal8Bit(e.what()));
        return 0;
    }
}

namespace {

// A folder as compared between processes: absolute, links resolved where it exists.
QString comparableFolder(const QString& nativePath) {
    if (nativePath.isEmpty())
        return {};
    const QFileInfo info(nativePath);
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

} // namespace

bool cStepmailManager::IsDeliveryAlive(const QString& exeName) {
    QList<ProcessTable::Entry> list;
    GetProcesses(list, exeName, true);
    const QString here = comparableFolder(AppEnv::nativePath(AppFolder()));
    for (const ProcessTable::Entry& entry : std::as_const(list)) {
        bool set = false;
        QString folder = ProcessTable::environmentValue(entry.pid, QStringLiteral("Q5TAV_FOLDER"), &set);
        if (!set)
            folder = ProcessTable::workingFolder(entry.pid);
        if (comparableFolder(folder) == here)
            return true;
    }
    return false;
}

QString cStepmailManager::DeliveryInstanceName() {
    const QByteArray folder = QFile::encodeName(comparableFolder(AppEnv::nativePath(AppFolder())));
    return QStringLiteral("q5_stepmail-") + WindowsUserName() + u'-' +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16));
}

QString cStepmailManager::moduleBaseName() const { return withoutExe(m_moduleName); }

QString cStepmailManager::ModulePath() const {
    if (m_moduleName.isEmpty())
        return {};
    // An administrator's absolute path keeps its folder; a bare name is looked up
    // beside the running executable.
    QString name = AppEnv::nativePath(m_moduleName);
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return Launcher::findProgram(name);
}

bool cStepmailManager::ownProcessRunning(qint64 pid) const {
    return pid > 0 && ProcessTable::isRunning(pid) && ProcessTable::isOwnProcess(pid)
           && withoutExe(ProcessTable::processName(pid)).compare(moduleBaseName(), Qt::CaseInsensitive) == 0;
}

void cStepmailManager::forgetEndedProcess() {
    if (m_processId != 0 && !ownProcessRunning(m_processId))
        m_processId = 0;
}

void cStepmailManager::StartProcess() {
    requireUser("cStepmailManager.StartProcess");
    try {
        forgetEndedProcess();
        if (m_processId != 0 || IsDeliveryAlive(m_moduleName))
            return;
        const QString program = ModulePath();
        if (program.isEmpty())
            return;
        LogDatabaseCompact();
        QStringList arguments;
        if (!m_moduleArgument.isEmpty())
            arguments << m_moduleArgument;
        const QString folder = AppEnv::nativePath(AppFolder());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("Q5TAV_FOLDER"), folder);
        m_processId = Launcher::instance().startProgramWithEnvironment(program, arguments, folder, environment);
    } catch (const AppError& e) {
        warn("StartProcess", e);
    }
}

void cStepmailManager::KillProcess() {
    requireUser("cStepmailManager.KillProcess");
    try {
        forgetEndedProcess();
        if (m_processId == 0)
            return;
        if (ProcessTable::terminate(m_processId))
            m_processId = 0;
    } catch (const AppError& e) {
        warn("KillProcess", e);
    }
}

void cStepmailManager::LogDatabaseCompact() {
    const QString log = dbPath(kLogDb);
    const QString compact = dbPath(QStringLiteral("_compact") + kLogDb);
    const QString backup = dbPath(QStringLiteral("_backup") + kLogDb);
    try {
        if (!QFileInfo::exists(log))
            return;
        removeIfThere(compact, "LogDatabaseCompact");
        ldb::Engine::instance().compactDatabase(log, compact, QStringLiteral(";pwd=") + logPassword());
        removeIfThere(backup, "LogDatabaseCompact");
        if (!QFile::copy(log, backup))
            throw VbError(75, VbError::describe(75), QStringLiteral("LogDatabaseCompact"));
        // The compacted copy takes the log's place in one rename.
        if (QFileInfo::exists(compact) && std::rename(QFile::encodeName(compact).constData(),
                                                      QFile::encodeName(log).constData()) != 0)
            throw VbError(75, VbError::describe(75), QStringLiteral("LogDatabaseCompact"));
    } catch (const AppError& e) {
        warn("LogDatabaseCompact", e);
        QFile::remove(compact);
    }
}

// ---- decisions -----------------------------------------------------------------

// Marks the manager at work for one operation; the outermost one clears the mark.
struct cStepmailManager::Busy {
    bool& flag;
    const bool outermost;
    explicit Busy(bool& f) : flag(f), outermost(!f) { flag = true; }
    ~Busy() {
        if (outermost)
            flag = false;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

void cStepmailManager::ModuleRun() {
    requireUser("cStepmailManager.ModuleRun");
    if (m_busy)
        return;
    Busy busy(m_busy);
    int result = 0;
    try {
        // A lock file that is no longer kept fresh was left by a delivery program
        // that ended without cleaning up.
        if (ModfileExists(0) && !ModfileArraival(0)) {
            cModfileInfo().Deletefile(GetModfilePath(0));
            KillProcess();
        }
        if (m_outlookMode == 2 && ModuleExists()) {
            result = CheckDeliveryAuth();
            const bool fresh = ModfileArraival(0);
            if (result == 5) {
                if (fresh && !lockNamesThisUser()) {
                    requestExit();
                } else {
                    mShellKt::WaitSeconds(0.2f, true);
                    StartProcess();
                }
            } else if (fresh && lockNamesThisUser()) {
                requestExit();
            } else {
                m_processId = 0;
            }
        }
        if (result == 4 && !m_warningShown) {
            m_warningShown = true;
            MsgBox::show(QStringLiteral("配信設定情報の一部が異なっています。"
                                        "誤送信防止のため、ステップメール配信の起動を停止しました。\n"
                                        "このユーザーで配信を行う事に問題が無い場合は、配信ユーザー設定を再設定してください。"),
                         MsgBox::vbExclamation, QStringLiteral("起動認証失敗"));
        }
    } catch (const AppError& e) {
        warn("ModuleRun", e);
    }
}

QString cStepmailManager::MainProgramName() const {
    return m_mainProgramName.isEmpty() ? withoutExe(QCoreApplication::applicationFilePath()) + QStringLiteral(".exe")
                                       : m_mainProgramName;
}

void cStepmailManager::ModuleQuit() {
    requireUser("cStepmailManager.ModuleQuit");
    // The end of the run goes on even inside another operation's wait.
    Busy busy(m_busy);
    try {
        if (!ModuleExists() || CheckDeliveryAuth() != 5)
            return;
        if (CountProcess(MainProgramName()) != 1)
            return;
        if (ModfileArraival(0) && lockNamesThisUser())
            requestExit();
    } catch (const AppError& e) {
        warn("ModuleQuit", e);
    }
}

void cStepmailManager::ModuleReset() {
    requireUser("cStepmailManager.ModuleReset");
    if (m_busy)
        return;
    Busy busy(m_busy);
    try {
        if (ModuleExists() && ModfileArraival(0)) {
            SendModuleRequest(kStartRequest);
            mShellKt::WaitSeconds(0.5f, true);
        }
    } catch (const AppError& e) {
        warn("ModuleReset", e);
    }
}

void cStepmailManager::ModulePause() {
    requireUser("cStepmailManager.ModulePause");
    if (m_busy)
        return;
    Busy busy(m_busy);
    try {
        if (ModuleExists() && ModfileArraival(0)) {
            SendModuleRequest(kPauseRequest);
            mShellKt::WaitSeconds(2.0f, true);
        }
    } catch (const AppError& e) {
        warn("ModulePause", e);
    }
}

void cStepmailManager::ModuleExit() {
    requireUser("cStepmailManager.ModuleExit");
    if (m_busy)
        return;
    Busy busy(m_busy);
    requestExit();
}

void cStepmailManager::requestExit() {
    try {
        if (ModuleExists() && ModfileArraival(0)) {
            SendModuleRequest(kExitRequest);
            m_processId = 0;
            mShellKt::WaitSeconds(0.2f, true);
        }
    } catch (const AppError& e) {
        warn("ModuleExit", e);
    }
}

QString cStepmailManager::LogDbPassword() { return logPassword(); }
