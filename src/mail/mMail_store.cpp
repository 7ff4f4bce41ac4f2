#include "mail/mMail_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "core/os/mShlwVB.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace mMail {

namespace {

const QString kDeleted = QStringLiteral("削除済\\");

QString folderTable(const StoreTables::DataSet& set = std::nullopt) {
    return ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ"), set));
}

VbError fileError(int number, const QString& source) {
    return VbError(number, VbError::describe(number), source);
}

int errnoNumber(int error) {
    switch (error) {
    case ENOENT:
        return 53;
    case EACCES:
    case EPERM:
    case EROFS:
        return 70;
    case ENOSPC:
        return 61;
    default:
        return 57;
    }
}

// Moves a file to a name that must not exist yet: a rename, or across file systems a
// whole copy (it appears complete under its name) and the removal of the source.
void moveFile(const QString& from, const QString& to, const QString& source) {
    if (QFileInfo::exists(to))
        throw fileError(58, source);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    if (errno != EXDEV)
        throw fileError(errnoNumber(errno), source);
    QFile in(from);
    if (!in.copy(to))
        throw VbError::fromFile(in, source);
    QFile original(from);
    if (!original.remove()) {
        QFile::remove(to);
        throw VbError::fromFile(original, source);
    }
}

// Whether a native path lies inside a native folder (names compared after cleaning).
bool isInside(const QString& path, const QString& folder) {
    const QString base = QDir::cleanPath(folder) + u'/';
    return QDir::cleanPath(path).startsWith(base);
}

// The delete log's values of one row, in their order, joined by "," as they are.
QString deleteEntry(ldb::Recordset& rs) {
    static const char16_t* const columns[] = {
        u"GOID",         u"顧客番号",     u"フラグ", u"重要度",   u"受信日",
        u"受信時間",     u"件名",         u"差出人", u"アドレス", u"添付ファイル数",
        u"保存フォルダ", u"アカウントID", u"担当ID", u"分類",     u"PIN"};
    QStringList values{WindowsUserName()};
    for (const char16_t* c : columns)
        values << rs.field(QStringView(c)).text();
    return values.join(u',');
}

bool deleteForGood(ldb::Database& db, const QString& goid, const QString& mailFile, QStringList* deleteLog) {
    bool changed = false;
    QStringList entries;  // of the rows read before the delete
    {
        ldb::Transaction tx(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + folderTable() +
                                                 QStringLiteral(" WHERE GOID=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {goid});
        for (; !rs.eof(); rs.moveNext())
            entries << deleteEntry(rs);
        rs.close();
        if (!entries.isEmpty()) {
            db.execute(QStringLiteral("DELETE FROM ") + folderTable() + QStringLiteral(" WHERE GOID=?"),
                       {goid});
            changed = true;
        }
        tx.commit();
    }
    // The delete log lists only rows whose delete was committed: the caller's
    // transaction holds them yet when it asked for the lines.
    if (deleteLog != nullptr)
        *deleteLog << entries;
    else
        WriteDeleteLog(entries);
    if (!mailFile.isEmpty()) {
        QFile file(AppEnv::nativePath(mailFile));
        if (file.exists()) {
            // Read-only or not.
            if (!file.remove()) {
                file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
                if (!file.remove())
                    throw VbError::fromFile(file, QStringLiteral("mMail.MoveMailToFolder"));
            }
            changed = true;
        }
    }
    return changed;
}

} // namespace

void WriteDeleteLog(const QStringList& entries) {
    if (entries.isEmpty())
        return;
    // A logger of its own: the delete log is not the program's text log.
    cLogger2 log;
    log.setOutputPath(AppFolder() + QStringLiteral("MailDel") + Clock::today().toString(QStringLiteral("yyyyMMdd")) +
                      QStringLiteral(".log"));
    log.setOutputLevel(cLogger2::Info);
    log.setAllowOutput(true);
    for (const QString& entry : entries)
        log.InfoOut(entry);
}

void SetMailFlag(const QString& goid, qint16 flag, const StoreTables::DataSet& set) {
    if (goid.isEmpty())
        return;
    ldb::Database db;
    ldb::Recordset rs;
    mShellKt::OpenMainDatabase(db, true);
    try {
        rs = db.openRecordset(QStringLiteral("SELECT GOID,フラグ FROM ") + folderTable(set) +
                                  QStringLiteral(" WHERE GOID=?"),
                              ldb::RecordsetKind::Dynaset, 0, {goid});
        if (!rs.eof()) {
            rs.edit();
            rs[u"フラグ"].setValue(flag);
            rs.update();
        }
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
}

bool MoveMailToFolder(ldb::Database& db, int mode, const QString& goid, const QString& mailFile,
                      const QString& mailFolder, const QString& target, const QString& altTarget,
                      FileJournal* moves, QStringList* deleteLog) {
    const QString source = QStringLiteral("mMail.MoveMailToFolder");
    if (mode < 0 || mode > 2)
        return false;
    if (mode == 2)
        return deleteForGood(db, goid, mailFile, deleteLog);

    QString folder = altTarget.isEmpty() ? target : altTarget;
    if (folder.isEmpty()) {
        folder = kDeleted;
    } else {
        folder.replace(AppFolder() + mailFolder, QString());
        folder = mShlwVB::AddBackslash(folder);
    }

    // The mail's place must stay inside the mail box, whether its file exists or not.
    const QString to = AppEnv::nativePath(AppFolder() + mailFolder + folder + goid + QStringLiteral(".eml"));
    if (!isInside(to, AppEnv::nativePath(AppFolder() + mailFolder)))
        throw fileError(75, source);

    bool changed = false;
    const QString from = mailFile.isEmpty() ? QString() : AppEnv::nativePath(mailFile);
    const bool fileMoves = !from.isEmpty() && QFileInfo(from).isFile()
                           && QDir::cleanPath(QFileInfo(from).absoluteFilePath()) != QDir::cleanPath(to);
    if (fileMoves) {
        if (!QDir().mkpath(QFileInfo(to).absolutePath()))
            throw fileError(76, source);
        if (QFileInfo::exists(to))
            throw fileError(58, source);
    }
    FileJournal own = MailFileJournal(db);
    FileJournal& journal = moves ? *moves : own;
    {
        ldb::Transaction tx(db);
        const qint64 rows = db.execute(QStringLiteral("UPDATE ") + folderTable() +
                                           QStringLiteral(" SET 保存フォルダ=? WHERE GOID=?"),
                                       {folder, goid});
        if (fileMoves)
            journal.addMove(from, to);
        tx.commit();
        changed = rows > 0;
    }
    if (fileMoves) {
        try {
            moveFile(from, to, source);
        } catch (const AppError&) {
            journal.finish();   // what was done ends; this move stays owed
            throw;
        }
        changed = true;
    } else if (!from.isEmpty() && QFileInfo(from).isFile()) {
        changed = true;
    }
    if (!moves)
        own.done();
    return changed;
}

FileJournal MailFileJournal(ldb::Database& db) {
    return FileJournal(db, StoreTables::name(FileJournal::kMailTable, std::nullopt));
}

bool DropMailWorkTables() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    try {
        // The list is taken once, so a drop cannot make the walk skip a table.
        const QList<ldb::TableDefInfo> tables = db.tableDefs();
        for (const ldb::TableDefInfo& t : tables) {
            if (!t.name.contains(u'_') || t.name == QLatin1String("メールアカウントマスタ") ||
                t.name == QLatin1String("メールフォルダ") || t.name == QLatin1String("仕訳マスタ"))
                continue;
            QString name;
            try {
                name = ldb::sqltext::bracketName(t.name);
            } catch (const ldb::DbError&) {
                continue; // a name no statement can hold is no work table of ours
            }
            db.execute(QStringLiteral("DROP TABLE ") + name);
        }
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
    return false;
}

void MakeDmyTable(const QString& tableName, ldb::Database& db) {
    // Written under the receiver object's name, whose step this is.
    const QString where = mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.MakeDmyTable");
    Logger().DebugOut(where);
    try {
        const ldb::TableDef source = db.tableDef(StoreTables::name(QStringLiteral("メールフォルダ")));
        ldb::TableDef work;
        work.name = tableName;
        for (const ldb::FieldDef& f : source.fields) {
            ldb::FieldDef c;
            c.name = f.name;
            c.type = f.type;
            switch (f.type) {
            case ldb::FieldType::Integer:
                c.defaultValue = f.defaultValue;
                break;
            case ldb::FieldType::Text:
            case ldb::FieldType::Memo:
                c.allowZeroLength = true;
                c.defaultValue = QString();
                break;
            // A Yes/No column never holds Null.
            case ldb::FieldType::Boolean:
                c.defaultValue = false;
                break;
            default:
                break;
            }
            work.fields.append(c);
        }
        // A TEMP table of this handle: it goes with the process, also when the run is killed.
        db.createTempTable(work);
    } catch (const AppError& e) {
        Logger().WarnOut(where, e.number(), e.description(), e.source());
        throw;
    }
}

void DeleteDmyTable(const QString& tableName, ldb::Database& db) noexcept {
    try {
        Logger().DebugOut(mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.DeleteDmyTable"));
        for (const QString& name : db.tempTableNames())
            if (name == tableName) {
                db.execute(QStringLiteral("DROP TABLE ") + ldb::sqltext::bracketName(name));  // the TEMP table first
                break;
            }
    } catch (...) {
    }
}

} // namespace mMail
