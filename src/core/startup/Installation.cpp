/*
 * Makes the application folder usable before the rest of the program reads from it. Run creates
 * the folders, fills in missing files from the share folder, checks the main database, and then
 * has the databases prepared and the account seed rows ensured. The order matters: copying needs
 * the folder tree, and the seed rows need a main database that opens.
 */
#include "core/startup/Installation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "core/log/cLogger2.h"
#include "core/startup/fOpening.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/os/AppEnv.h"

#include "core/schema/AccountSchema.h"

namespace Installation {

QStringList folders() {
    return {QStringLiteral("system"), QStringLiteral("db"),   QStringLiteral("log"),  QStringLiteral("Temp"),
            QStringLiteral("Draw"),   QStringLiteral("Jpeg"), QStringLiteral("Html"), QStringLiteral("Html\\kaiin"),
            QStringLiteral("Icon"),   QStringLiteral("plan")};
}

QString shareFolder() {
    return QStringLiteral(Q5TAV_SHARE_DIR);
}

void copyDefaultFiles() {
    const QDir share(shareFolder());
    QDirIterator it(share.absolutePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = share.relativeFilePath(from);
        const QString to = AppEnv::nativePath(AppFolder()) + rel;
        // A file already there is kept, so a repeated start does not overwrite the user's data or
        // settings.
        if (QFile::exists(to))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy takes over the source's permissions, so a read-only source would leave a
        // copy its owner cannot write.
        if (QFile::copy(from, to))
            QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
    }
}

bool Run() {
    for (const QString& f : folders())
        QDir().mkpath(AppEnv::appPath(f));
    copyDefaultFiles();

    // Looked up after the copying, so a main database that has just been copied is checked too.
    const QString mainDb = AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb"));
    const bool isNew = !QFile::exists(mainDb);
    if (!isNew) {
        try {
            ldb::Engine::instance().checkDatabase(mainDb);
        } catch (const ldb::DbError& e) {
            // Only error 3343 leads to the repair; any other database error goes on to the caller.
            // A failed repair makes Run return false before the databases are prepared.
            if (e.number() != 3343)
                throw;
            if (!fOpening::RepairMainDatabase())
                return false;
        }
    }
    // A new main database gets the marker tables of the one-time fixes here too.
    mShellKt::PrepareDatabases();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    AccountSchema::ensureSeedRows(db);
    mShellKt::CloseObjects(db);
    return true;
}

} // namespace Installation
