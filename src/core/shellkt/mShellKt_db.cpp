#include "core/shellkt/mShellKt_db.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "core/log/cLogger2.h"
#include "core/schema/MarkerTables.h"
#include "platform/db/Engine.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

namespace mShellKt {

namespace {

const QString kDbConfig = QStringLiteral("system\\dbconfig.ini");
// The per-set table of the main database whose numbered copies mark the data sets
// (the store context's check table).
const QString kDataSetTable = QStringLiteral("送信済みリスト");

QString mainPath(bool mail) {
    return AppEnv::appPath(mail ? QStringLiteral("db\\Q5TavMailDB.mdb") : QStringLiteral("db\\Q5TavDB.mdb"));
}
QString workPath() { return AppEnv::appPath(QStringLiteral("db\\") + WindowsUserName() + QStringLiteral("_work.mdb")); }

QString connectWith(const QString& password) { return password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password; }

ldb::Database openWith(const QString& path, const QString& password) {
    return ldb::Engine::instance().defaultWorkspace().openDatabase(path, false, false, connectWith(password));
}

} // namespace

QString DbPassword(const QString& key) {
    const QString file = AppEnv::appPath(kDbConfig);
    if (!QFile::exists(file)) {
        // A new installation gets the shipped defaults.
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        QFile::copy(AppEnv::sharePath(QStringLiteral("system/dbconfig.ini")), file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + kDbConfig);
    ini.setSectionName(QStringLiteral("Database"));
    ini.setKeyName(key);
    ini.setDefault(QString());
    return ini.GetString();
}

QString MainDatabasePath(bool mail) { return mainPath(mail); }
void OpenMainDatabase(ldb::Database& db, bool mail) { db = openWith(mainPath(mail), DbPassword(QStringLiteral("MainDbPassword"))); }
void OpenWorkDatabase(ldb::Database& db) { db = openWith(workPath(), {}); }
void OpenYouTubeDatabase(ldb::Database& db) {
    db = openWith(AppEnv::appPath(QStringLiteral("plugin\\YouTube.mdb")), DbPassword(QStringLiteral("YouTubeDbPassword")));
}
void OpenPellorinDatabase(const QString& path, ldb::Database& db) {
    db = openWith(AppEnv::nativePath(path), DbPassword(QStringLiteral("PellorinDbPassword")));
}
void OpenSproutDatabase(const QString& path, ldb::Database& db) {
    db = openWith(AppEnv::nativePath(path), DbPassword(QStringLiteral("SproutDbPassword")));
}

void ConnectDataControl(ldb::DataSource& control) {
    control.setConnect(QStringLiteral("Access 2000;pwd=") + DbPassword(QStringLiteral("MainDbPassword")));
    control.setDatabaseName(mainPath(false));
    control.setOptions(1);
}

void ConnectWorkDataControl(ldb::DataSource& control) {
    control.setDatabaseName(workPath());
    control.setOptions(1);
}

void CloseDbObjects(ldb::Database& db1, ldb::Recordset& rs1, ldb::Database& db2, ldb::Recordset& rs2,
                    ldb::Database& db3, ldb::Recordset& rs3, ldb::Database& db4, ldb::Recordset& rs4) {
    for (ldb::Recordset* r : {&rs1, &rs2, &rs3, &rs4})
        closeAndClear(*r);
    for (ldb::Database* d : {&db1, &db2, &db3, &db4})
        closeAndClear(*d);
}

short CountNumberedTables(const ldb::Database& db, const QString& prefix) {
    const QRegularExpression re(QRegularExpression::escape(prefix) + QStringLiteral("(?:\\d{1,3})?"),
                                QRegularExpression::CaseInsensitiveOption);
    short count = 0;
    for (const ldb::TableDefInfo& t : db.tableDefs()) {
        if (t.attributes & 0x80000002)
            continue;
        auto it = re.globalMatch(t.name);
        while (it.hasNext()) {
            it.next();
            ++count;
        }
    }
    return count;
}

void DropTempTables(const QString& tableName, const QString& namePart, ldb::Database& db) {
    const bool opened = !db.isSet();
    if (opened)
        OpenMainDatabase(db);
    try {
        // The list is taken once, so a drop cannot make the walk skip a table.
        const QList<ldb::TableDefInfo> tables = db.tableDefs();
        for (const ldb::TableDefInfo& t : tables) {
            if (t.name != tableName && (namePart.isEmpty() || !t.name.contains(namePart)))
                continue;
            try {
                db.execute(QStringLiteral("DROP TABLE ") + ldb::sqltext::bracketName(t.name));
            } catch (const ldb::DbError&) {
            }
        }
    } catch (const ldb::DbError&) {
    }
    if (opened)
        CloseObjects(db);
}

bool DispPellorinCtl() {
    if (!QDir(AppEnv::appPath(QStringLiteral("pellorin"))).exists())
        return false;
    const QString file = AppFolder() + QStringLiteral("pellorin\\db\\PellorinPortalDB.mdb");
    if (!QFile::exists(AppEnv::nativePath(file)))
        return false;
    ldb::Database db;
    ldb::Recordset rs;
    try {
        OpenPellorinDatabase(file, db);
        rs = db.openRecordset(QStringLiteral("SELECT USER_NAME FROM MST_LOGIN_ACCOUNT"));
        const bool result = !rs.eof();
        CloseObjects(db, rs);
        return result;
    } catch (const ldb::DbError& e) {
        CloseObjects(db, rs);
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QLatin1Char('\n')
                         + QStringLiteral("エラー詳細：") + e.description(),
                     MsgBox::vbExclamation);
        Logger().WarnOut(QStringLiteral("DispPellorinCtl"), e.number());
        return false;
    }
}

void PrepareDatabases(const QStringList& stores) {
    QDir().mkpath(AppEnv::appPath(QStringLiteral("db")));
    const QString password = DbPassword(QStringLiteral("MainDbPassword"));
    ldb::SchemaRegistry& registry = ldb::SchemaRegistry::instance();
    // Every numbered data set of the main database (its sets 1..n follow one another
    // without a gap) is brought up to the schema with the base tables, in the main and
    // in the mail database, so a column or table declared since reaches every set.
    QStringList allStores = stores;
    for (bool mail : {false, true}) {
        const QString path = mainPath(mail);
        const QString kind = mail ? ldb::SchemaRegistry::Mail : ldb::SchemaRegistry::Main;
        ldb::Database db;
        const bool created = !QFile::exists(path);
        if (created)
            db = ldb::Engine::instance().createDatabase(path, QStringLiteral(";pwd=") + password, QStringLiteral("ja-JP"));
        else
            db = openWith(path, password);
        if (!mail && !created) {
            QSet<QString> names;
            for (const ldb::TableDefInfo& t : db.tableDefs())
                names.insert(t.name);
            for (int n = 1; names.contains(kDataSetTable + QString::number(n)); ++n)
                if (!allStores.contains(QString::number(n)))
                    allStores << QString::number(n);
        }
        registry.ensure(db, kind, allStores);
        // A set made since the file was last brought up to date has no tables yet
        // (ensure() costs one read when the schema itself has not changed).
        for (const QString& store : std::as_const(allStores)) {
            bool missing = false;
            for (const ldb::TableDef& t : registry.tables(kind))
                missing = missing || (registry.isPerStore(kind, t.name) && !db.tableExists(t.name + store));
            if (missing)
                registry.ensureStore(db, kind, store);
        }
        // A new main database has nothing of an older version to bring up to date.
        if (created && !mail)
            MarkerTables::CreateMarkerTables(db);
        db.close();
    }
}

} // namespace mShellKt
