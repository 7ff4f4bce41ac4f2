#include "core/log/mLogData.h"

#include "core/schema/LogSchema.h"

#include "core/log/ErrorInfo.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/UnattendedBoxes.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QScopedValueRollback>

namespace mLogData {

bool LoggingOn = true;
bool LogErrModeOn = true;
bool LogDbCreateFailed = false;

namespace {

using LogSchema::columnNames;
const QString& kLogKind = LogSchema::kKind;

// A failure as the boxes show it.
struct Failure {
    int number = 0;
    QString description;
};

Failure failureOf(const std::exception& e) {
    const ErrorInfo info = errorInfo(e, 5);
    return {info.number, info.description};
}

void failureBox(const QString& what, const Failure& f, const QString& title) {
    if (!LogErrModeOn)
        return;
    MsgBox::show(what + QStringLiteral("\n\nErrNo：") + QString::number(f.number) + QStringLiteral("\nErrDescription：") +
                     f.description,
                 MsgBox::vbCritical, title);
}


// The writer has a workspace of its own, so that a record is never part of
// (or rolled back with) a transaction of the caller's default workspace.
ldb::Workspace& logWorkspace() {
    static std::unique_ptr<ldb::Workspace> ws = ldb::Engine::instance().newWorkspace(QStringLiteral("mLogData"));
    return *ws;
}

QString native(const QString& systemPath) { return AppEnv::nativePath(systemPath); }

QString logFolder() { return AppFolder() + QStringLiteral("log\\"); }

void addRecord(const QString& path, const QStringList& values) {
    ldb::Database db = logWorkspace().openDatabase(native(path), false, false, connectText());
    try {
        QString sql = QStringLiteral("INSERT INTO LogData (");
        QString marks;
        for (int i = 0; i < columnNames().size(); ++i) {
            sql += (i ? QStringLiteral(",") : QString()) + ldb::sqltext::bracketName(columnNames()[i]);
            marks += i ? QStringLiteral(",?") : QStringLiteral("?");
        }
        sql += QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
        QVariantList params;
        for (const QString& v : values)
            params << (v.isNull() ? QString(QLatin1String("")) : v); // empty texts, never Null
        db.execute(sql, params);
    } catch (...) {
        db.close(); // the repair needs the file closed in this process
        throw;
    }
    db.close();
}

// Creates an empty, password-protected monthly database at nativePath, in the
// writer's workspace unless another is given.
void createEmpty(const QString& nativePath, ldb::Workspace* workspace = nullptr) {
    // Made under a name of this process and moved into place whole: another process
    // (another PC) that finds this month's file finds it with its table. When that
    // process was quicker, its file stays and this one goes.
    // Named by user, computer and process: another PC's process of the same number never
    // takes it, and a kill leaves a leftover the next start removes (CheckMonthFile).
    const QString building = ProcessFiles::privatePath(nativePath);
    QFile::remove(building);
    try {
        // Made in the writer's workspace: in the caller's, a transaction running there
        // would hold the table uncommitted (or roll it back) after the file has its name.
        ldb::Database db =
            ldb::Engine::instance().createDatabase(building, connectText(), {}, workspace ? workspace : &logWorkspace());
        ldb::SchemaRegistry::instance().ensure(db, kLogKind);
        db.close();
        // No handle stays on the file under the name it is leaving.
        ldb::Engine::instance().closeResting(building);
    } catch (...) {
        QFile::remove(building);
        QFile::remove(building + QStringLiteral(".ldb"));
        throw;
    }
    // What is left under the building name (all of it when another process was quicker)
    // and the lock file kept beside it have no use once the file has its place.
    const ProcessFiles::Placed placed = ProcessFiles::placeNew(building, nativePath);
    QFile::remove(building);
    QFile::remove(building + QStringLiteral(".ldb"));
    if (placed == ProcessFiles::Placed::Failed)
        throw VbError(75, VbError::describe(75));
}

// Gives a recovered file the table (and columns) the writer needs: a file whose
// LogData was never made (a first start ended early) compacts without it.
void ensureLogTable(const QString& nativePath) {
    ldb::Database db = logWorkspace().openDatabase(nativePath, false, false, connectText());
    try {
        ldb::SchemaRegistry::instance().ensure(db, kLogKind);
    } catch (...) {
        db.close();
        throw;
    }
    db.close();
}

// True while the repair writes its own "修復" record.
bool& writingRepairRecord() {
    static bool writing = false;
    return writing;
}

// Copies every readable row of LogData from the damaged file into the new one
// at dst; throws when nothing of the damaged file can be read.
void salvageRows(const QString& src, const QString& dst) {
    ldb::Workspace& ws = logWorkspace();
    ldb::Database from = ws.openDatabase(src, false, true, connectText());
    createEmpty(dst);
    ldb::Database to = ws.openDatabase(dst, false, false, connectText());
    try {
        ldb::Recordset rs = from.openRecordset(QStringLiteral("SELECT * FROM LogData"), ldb::RecordsetKind::ForwardOnly);
        QString sql = QStringLiteral("INSERT INTO LogData VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        ldb::Transaction tx(ws);
        try {
            while (!rs.eof()) {
                QVariantList row;
                for (const QString& c : columnNames())
                    row << rs.field(c).text();
                to.execute(sql, row);
                rs.moveNext();
            }
        } catch (const ldb::DbError&) {
            // the rest of the file is unreadable: keep what was read
        }
        tx.commit();
        rs.close();
    } catch (...) {
        from.close();
        to.close();
        throw;
    }
    from.close();
    to.close();
}

} // namespace

const ldb::TableDef& logDataTable() {
    return LogSchema::logDataTable();
}

QString monthFilePath(int year, int month) {
    return logFolder() + QStringLiteral("C_2000-%1%2.log").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString logPassword() {
    // A setting beside the other database passwords. An installation without
    // one gets a random password of the files' form (five letters, ten digits).
    static const QString key = QStringLiteral("LogDbPassword");
    QString pw = mShellKt::DbPassword(key);
    if (!pw.isEmpty())
        return pw;
    // Programs starting together on a new installation must agree on one password:
    // whoever holds the lock first writes it, the others read what it wrote. (Each
    // writing its own made the later ones' month files unreadable to the first.) Only
    // the holder writes one: a process that could not take the lock in time (a busy
    // machine) reads what is there and never replaces another's password.
    const QString config = AppEnv::appPath(QStringLiteral("system\\dbconfig.ini"));
    QLockFile lock(config + QStringLiteral(".pw.lock"));
    lock.setStaleLockTime(30000);
    const bool held = lock.tryLock(60000);
    IniFile::forget(config);
    if (held && mShellKt::DbPassword(key).isEmpty()) {
        QRandomGenerator* rnd = QRandomGenerator::system();
        for (int i = 0; i < 5; ++i)
            pw += QChar(u'a' + rnd->bounded(26));
        for (int i = 0; i < 10; ++i)
            pw += QChar(u'0' + rnd->bounded(10));
        cPrivateProfile ini;
        ini.setFileName(AppFolder() + QStringLiteral("system\\dbconfig.ini"));
        ini.setSectionName(QStringLiteral("Database"));
        ini.setKeyName(key);
        ini.SetString(pw);
    }
    if (held)
        lock.unlock();
    return mShellKt::DbPassword(key);
}

QString connectText() { return QStringLiteral(";pwd=") + logPassword(); }

QString LogDateText() { return Clock::now().toString(QStringLiteral("yy/MM/dd HH:mm:ss")); }

bool ReadLogSetting(const QString& section, const QString& key, const QString& file) {
    auto readSwitch = [&](const QString& name) {
        cPrivateProfile ini;
        ini.setFileName(file);
        ini.setSectionName(section);
        ini.setKeyName(name);
        ini.setDefault(QStringLiteral("*****"));
        QString value = ini.GetString();
        if (value == u"*****") {
            ini.SetString(QStringLiteral("1"));
            value = QStringLiteral("1");
        }
        return value != u"0";
    };
    const bool logging = readSwitch(key);
    LogErrModeOn = readSwitch(QStringLiteral("LogErrMode"));
    return logging;
}

bool DbCreate(const QString& path) {
    try {
        // The file gets the password as it is made, so it is never readable without it.
        // (The database engine here has no missing-component failures, so there are no
        // special texts for them: every failure shows the one text below.)
        createEmpty(native(path));
        return false;
    } catch (const std::exception& e) {
        failureBox(QStringLiteral("ログ保存用データーベース作成中にエラーが発生しました"), failureOf(e),
                   QStringLiteral("LogData DbCreate"));
        LogDbCreateFailed = true;
        return true;
    }
}

bool SetLogPassword(const QString& path) {
    try {
        ldb::Engine::instance().setPassword(native(path), QString(), logPassword());
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

namespace {
Sink& sink();
} // namespace

bool PrepareMonthFile() {
    if (sink())
        return true;
    try {
        const QString folder = native(logFolder());
        if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
            return false;
        const QDate today = Clock::today();
        const QString file = native(monthFilePath(today.year(), today.month()));
        if (QFileInfo::exists(file))
            return true;
        const std::unique_ptr<ldb::Workspace> ws = ldb::Engine::instance().newWorkspace(QStringLiteral("mLogData.prepare"));
        createEmpty(file, ws.get());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString NameGet() {
    QString file;
    try {
        const QString folder = native(logFolder());
        if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
            throw VbError(76, VbError::describe(76));
        const QDate today = Clock::today();
        file = monthFilePath(today.year(), today.month());
        if (QFileInfo::exists(native(file)))
            return file;
    } catch (const std::exception& e) {
        failureBox(QStringLiteral("ログ保存用フォルダ作成中にエラーが発生しました"), failureOf(e),
                   QStringLiteral("LogData NameGet"));
        return {};
    }
    if (DbCreate(file)) {
        LogDbCreateFailed = true;
        return {};
    }
    return file;
}

namespace {

// The sink of the program: one open-add-close of this month's file per record.
void writeToMonthFile(const Record& record) {
    LogDbCreateFailed = false;
    const QString user = WindowsUserName();
    const QString path = NameGet();
    if (path.isEmpty())
        return;
    try {
        QStringList values{LogDateText(), user, record.action};
        for (const QString& f : record.func)
            values << f;
        addRecord(path, values);
        return;
    } catch (const std::exception& e) {
        if (!LogErrModeOn)
            return;
        failureBox(QStringLiteral("ログデータ書込中にエラーが発生しました"), failureOf(e),
                   QStringLiteral("LogData WriteProc"));
    }
    // Every failure asks, the repair's own record too: a repair that cannot help asks
    // again until the user ends it with Cancel. A program nobody sits at answers every
    // box at once, so there the repair's own record does not ask (no cycle without end).
    if (writingRepairRecord() && MsgBox::answeredUnattended())
        return;
    const int answer = MsgBox::show(
        QStringLiteral("データベースが破損していますので、データベースを修復する必要があります。\n"
                       "他のパソコンなどで@keltoを起動している場合は、終了してください。\n\n"
                       "修復を開始します。よろしいですか？"),
        MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("データベース破損"));
    if (answer == MsgBox::vbOK)
        restoration(path);
}

Sink& sink() {
    static Sink s;
    return s;
}

} // namespace

void setSink(Sink s) { sink() = std::move(s); }

void WriteProc(bool enabled, const QString& action, const QString& func01, const QString& func02,
               const QString& func03, const QString& func04, const QString& func05, const QString& func06,
               const QString& func07, const QString& func08, const QString& func09, const QString& func10) {
    if (!enabled)
        return;
    const Record record{action, {func01, func02, func03, func04, func05, func06, func07, func08, func09, func10}};
    if (sink())
        sink()(record);
    else
        writeToMonthFile(record);
}

void Write(const QString& action, const QString& func01, const QString& func02, const QString& func03,
           const QString& func04, const QString& func05, const QString& func06, const QString& func07,
           const QString& func08, const QString& func09, const QString& func10) {
    WriteProc(LoggingOn, action, func01, func02, func03, func04, func05, func06, func07, func08, func09, func10);
}

void CheckMonthFile() {
    // What a process of this computer killed while it made a month's file left behind.
    if (QFileInfo::exists(native(logFolder())))
        ProcessFiles::removeLeftovers(native(logFolder()));
    const QDate today = Clock::today();
    const QString file = native(monthFilePath(today.year(), today.month()));
    if (!QFileInfo::exists(file))
        return;
    try {
        ensureLogTable(file);
    } catch (const std::exception&) {
        // The first record meets the same failure and offers the repair.
    }
}

void ReadStartSetting() {
    LoggingOn = ReadLogSetting(QStringLiteral("System"), QStringLiteral("Logging"),
                               AppFolder() + QStringLiteral("system\\SysDat.ini"));
}

void restoration(const QString& path) {
    const QString monthFile = native(path);
    // The day's restoration file of this process: another user's or workstation's
    // repair on the same day has its own and never removes or takes this one.
    const QString restoreFile = ProcessFiles::privatePath(
        native(logFolder() + QStringLiteral("restoration") + Clock::today().toString(QStringLiteral("yyyyMMdd")) +
               QStringLiteral(".log")));
    try {
        ProcessFiles::removeLeftovers(native(logFolder()));
        // 1. Keep the damaged file (a whole copy replaces an older one in one step).
        const QString errFolder = native(logFolder() + QStringLiteral("Errdb"));
        if (!QFileInfo::exists(errFolder) && !QDir().mkpath(errFolder))
            throw VbError(76, VbError::describe(76));
        if (QFileInfo::exists(monthFile)) {
            const QString copy = errFolder + QLatin1Char('/') + QFileInfo(monthFile).completeBaseName();
            QString why;
            if (!ProcessFiles::copyInto(monthFile, copy, &why))
                throw VbError(75, why);
        }
        mShellKt::WaitSeconds(0.1f);

        // 2. Recover into the restoration file: compaction first, then the rows
        //    that can still be read, else a new empty file.
        if (ldb::Engine::instance().isInUse(monthFile))
            ldb::dberr::raise(ldb::dberr::FileInUse);
        QFile::remove(restoreFile);
        bool recovered = false;
        try {
            ldb::Engine::instance().compactDatabase(monthFile, restoreFile, connectText());
            ldb::Engine::instance().checkDatabase(restoreFile);
            ensureLogTable(restoreFile);
            recovered = true;
        } catch (const ldb::DbError& e) {
            if (e.number() == ldb::dberr::FileInUse)
                throw; // another workstation holds it: nothing may be replaced
            QFile::remove(restoreFile);
        }
        if (!recovered) {
            try {
                salvageRows(monthFile, restoreFile);
            } catch (const ldb::DbError&) {
                QFile::remove(restoreFile);
                createEmpty(restoreFile);
            }
        }

        // 3. The recovered file takes the month file's place.
        if (!ProcessFiles::replace(restoreFile, monthFile))
            throw VbError(75, VbError::describe(75));
        QFile::remove(restoreFile + QStringLiteral(".ldb"));
    } catch (const std::exception& e) {
        for (const QString& own : {restoreFile, restoreFile + QStringLiteral("-journal"), restoreFile + QStringLiteral(".ldb")})
            QFile::remove(own);
        failureBox(QStringLiteral("ログデータベース修復中にエラーが発生しました"), failureOf(e),
                   QStringLiteral("LogData restoration"));
        return;
    }
    // 4. Only now the record of the repair, into a working file.
    const QScopedValueRollback repairRecord(writingRepairRecord(), true);
    Write(QStringLiteral("修復"), QStringLiteral("ログデータベース破損時"),
          QStringLiteral("ログデータベースの修復を行いました。"));
}

} // namespace mLogData
