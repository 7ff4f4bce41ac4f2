#include "shell/startup/Installation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "core/log/cLogger2.h"
#include "shell/startup/fOpening.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"

#include "core/schema/AccountSchema.h"
#include "core/schema/MasterSchema.h"
#include "core/schema/SystemSchema.h"

namespace Installation {

QStringList folders() {
    return {QStringLiteral("system"), QStringLiteral("db"),   QStringLiteral("log"),  QStringLiteral("Temp"),
            QStringLiteral("Draw"),   QStringLiteral("Jpeg"), QStringLiteral("Html"), QStringLiteral("Html\\kaiin"),
            QStringLiteral("Icon"),   QStringLiteral("plan")};
}

QString shareFolder() {
    return AppEnv::shareFolder();
}

void copyDefaultFiles() {
    const QDir share(shareFolder());
    QDirIterator it(share.absolutePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = share.relativeFilePath(from);
        const QString to = AppEnv::nativePath(AppFolder()) + rel;
        if (QFile::exists(to))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (QFile::copy(from, to))
            QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
    }
}

QString UnwritableFolder() {
    const QString root = AppEnv::nativePath(AppFolder());
    for (const QString& folder : {root, root + QStringLiteral("system"), root + QStringLiteral("db"), root + QStringLiteral("log")}) {
        QTemporaryFile probe(folder + QStringLiteral("/.q5tav_write_XXXXXX"));
        if (!probe.open())
            return QDir::cleanPath(folder);
    }
    return {};
}

bool Run() {
    for (const QString& f : folders())
        QDir().mkpath(AppEnv::appPath(f));
    // Nothing of the start works without writing here (settings, databases, their
    // journals, the operation log): one message naming the folder, then the end.
    const QString unwritable = UnwritableFolder();
    if (!unwritable.isEmpty()) {
        Logger().ErrorOut(QStringLiteral("Installation.Run"), 75, QStringLiteral("write test failed"), unwritable);
        MsgBox::show(QStringLiteral("データフォルダに書き込めません。\n") + unwritable +
                         QStringLiteral("\n\nフォルダの書き込み権限（ネットワーク上のフォルダはその接続）を確認してから、"
                                        "もう一度起動してください。"),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"));
        return false;
    }
    copyDefaultFiles();

    const QString mainDb = AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb"));
    if (QFileInfo(mainDb).isFile() && QFileInfo(mainDb).size() == 0) {
        // An empty file holds nothing to keep or repair: a new database takes its
        // place, and the office is told so (the next step asks for the first user).
        {
            const ldb::ExclusiveFileLock lock(mainDb);
            QFile::remove(mainDb);
        }
        Logger().WarnOut(QStringLiteral("Installation.Run: the main database was empty (0 bytes); a new one is made"));
        QString text = QStringLiteral("データベースが空（0バイト）になっていました。新しいデータベースを作成して起動します。\n") +
                       mainDb;
        const QString backups = fOpening::MainBackupFolder();
        if (!backups.isEmpty())
            text += QStringLiteral("\n\nバックアップは次のフォルダにあります。\n") + backups;
        MsgBox::show(text, MsgBox::vbExclamation, QStringLiteral("データベースチェック"));
    }
    const bool isNew = !QFile::exists(mainDb);
    if (!isNew) {
        try {
            ldb::Engine::instance().checkDatabase(mainDb);
        } catch (const ldb::DbError& e) {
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
    MasterSchema::ensureSeedRows(db);
    SystemSchema::ensurePrintLayouts(db, isNew);
    mShellKt::CloseObjects(db);
    return true;
}

} // namespace Installation
