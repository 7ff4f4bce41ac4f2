/*
 * Brings a user's work database up to the set of work tables and shrinks its file. Create opens
 * the main database as the source, opens or makes the work file, and passes the definition of a
 * missing table through WorkTableDef before creating it; the registry's own work tables follow.
 * Only definitions are carried over here, no rows. The paths must be set before the calls, and a
 * DbError in either step ends in the log instead of reaching the caller.
 */
#include "shell/startup/cCreateUserDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/log/cLogger2.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"

QStringList cCreateUserDatabase::workTables() {
    return {QStringLiteral("マッチング物件リスト"), QStringLiteral("一括マッチングリスト"), QStringLiteral("抽出物件リスト"),
            QStringLiteral("画像マスタ")};
}

bool cCreateUserDatabase::TableExists(const ldb::Database& db, const QString& name) {
    // A table whose attributes have either bit of the mask set does not count as present, even
    // when its name matches. Names are compared without regard to letter case.
    for (const ldb::TableDefInfo& t : db.tableDefs())
        if ((t.attributes & 0x80000002) == 0 && t.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

ldb::TableDef cCreateUserDatabase::WorkTableDef(const ldb::TableDef& source) {
    // Starts from an empty definition and copies only chosen settings, so whatever is not named
    // below keeps the default of TableDef or FieldDef. A new setting of the source reaches the
    // work tables only when it is added here.
    ldb::TableDef def;
    def.name = source.name;
    def.indexes = source.indexes;
    for (const ldb::FieldDef& from : source.fields) {
        ldb::FieldDef f;
        f.name = from.name;
        f.type = from.type;
        f.size = from.size;
        f.defaultValue = from.defaultValue;
        for (const char* key : {"Description", "Format"})
            if (from.properties.contains(QLatin1String(key)))
                f.properties.insert(QLatin1String(key), from.properties.value(QLatin1String(key)).toString());
        // The value is set to 106 whatever the source holds; a Boolean without the property gets
        // none.
        if (from.type == ldb::FieldType::Boolean) {
            if (from.properties.contains(QStringLiteral("DisplayControl")))
                f.properties.insert(QStringLiteral("DisplayControl"), 106);
        } else if (from.type == ldb::FieldType::Text || from.type == ldb::FieldType::Memo) {
            f.allowZeroLength = from.allowZeroLength;
            if (from.properties.contains(QStringLiteral("UnicodeCompression")))
                f.properties.insert(QStringLiteral("UnicodeCompression"),
                                    from.properties.value(QStringLiteral("UnicodeCompression")).toBool());
        }
        def.fields << f;
    }
    return def;
}

void cCreateUserDatabase::Create() {
    ldb::Database source;
    ldb::Database work;
    try {
        // Thrown inside the try, so that an empty path takes the same way as a failed open: log,
        // then message box.
        if (m_databasePath.isEmpty())
            throw ldb::DbError(17, QStringLiteral("ファイル名が無効です。"));
        // The main database is opened first: when that fails, no new work file has been made yet.
        ldb::Workspace& ws = ldb::Engine::instance().defaultWorkspace();
        source = ws.openDatabase(AppEnv::nativePath(m_databasePath), false, false,
                                 m_databasePassword.isEmpty() ? QString() : QStringLiteral(";pwd=") + m_databasePassword);
        const QString workPath = AppEnv::nativePath(m_userDatabasePath);
        work = QFile::exists(workPath) ? ws.openDatabase(workPath, false, false)
                                       : ldb::Engine::instance().createDatabase(workPath, {}, QStringLiteral("ja-JP"));
        // Definitions as the registry declares them for the main database; the main
        // database's own definition when the registry has none.
        const QList<ldb::TableDef> declared = ldb::SchemaRegistry::instance().tables(ldb::SchemaRegistry::Main);
        for (const QString& name : workTables()) {
            // A table the work database already has is left as it is, even if its definition
            // differs, so repeated runs only add. A name the main database lacks is passed over,
            // also when the registry declares it.
            if (!TableExists(source, name) || TableExists(work, name))
                continue;
            ldb::TableDef def = source.tableDef(name);
            for (const ldb::TableDef& d : declared)
                if (d.name.compare(name, Qt::CaseInsensitive) == 0)
                    def = d;
            work.createTable(WorkTableDef(def));
        }
        // The tables declared for the work database itself, also those the main
        // database has none of.
        ldb::SchemaRegistry::instance().ensure(work, ldb::SchemaRegistry::Work);
        work.close();
        source.close();
    } catch (const ldb::DbError& e) {
        // The error may come before either database was opened, so each is closed only if set.
        if (work.isSet())
            work.close();
        if (source.isSet())
            source.close();
        Logger().ErrorOut(QStringLiteral("cCreateUserDatabase.Create"), e.number(), e.description(),
                          e.source().isEmpty() ? QStringLiteral("cCreateUserDatabase.Create") : e.source());
        MsgBox::show(QString::number(e.number()) + QStringLiteral("\n") + e.description(), MsgBox::vbOKOnly);
    }
}

void cCreateUserDatabase::Compact() {
    const QString workPath = AppEnv::nativePath(m_userDatabasePath);
    if (!QFile::exists(workPath))
        return;
    const QFileInfo fi(workPath);
    // The copy lies in the same folder because a rename cannot cross file systems: db/x_work.mdb
    // is compacted into db/_compactx_work.mdb.
    const QString tmp = fi.absolutePath() + QStringLiteral("/_compact") + fi.fileName();
    try {
        // A copy left by an interrupted run is cleared first, made writable so that a read-only
        // mark does not stop the removal.
        if (QFile::exists(tmp)) {
            QFile::setPermissions(tmp, QFile::permissions(tmp) | QFileDevice::WriteOwner);
            QFile::remove(tmp);
        }
        // The work file is replaced only after compaction has succeeded; a DbError here skips the
        // rename and leaves the old file in use.
        ldb::Engine::instance().compactDatabase(workPath, tmp);
        // The compacted copy replaces the file in one step (rename over it).
        if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(workPath).constData()) != 0)
            throw ldb::DbError(75, QStringLiteral("パス名が無効です。"), tmp);
    } catch (const ldb::DbError& e) {
        Logger().ErrorOut(QStringLiteral("cCreateUserDatabase.Compact"), e.number(), e.description(),
                          e.source().isEmpty() ? QStringLiteral("cCreateUserDatabase.Compact") : e.source());
    }
}
