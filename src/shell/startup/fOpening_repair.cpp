// Errors of the start-up sequence and the repair of a damaged main database.
#include "shell/startup/fOpening.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/startup/mVersionFixHelper.h"
#include "platform/db/DatabaseRecovery.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"

namespace {

QString dbFile(const QString& name) { return AppEnv::nativePath(AppFolder()) + QStringLiteral("db/") + name; }

} // namespace

bool fOpening::RepairMainDatabase(fOpening* window) {
    if (MsgBox::show(QStringLiteral("データベースが破損していますので、データベースを修復する必要があります。\n"
                                    "他のパソコンなどで@keltoを起動している場合は、終了してください。\n\n"
                                    "修復を開始します。よろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("データベース破損")) != MsgBox::vbOK)
        return false;
    const auto status = [&](const QString& text) {
        if (window)
            window->setStatus(text);
        QApplication::processEvents();
    };
    const QString main = dbFile(QStringLiteral("Q5TavDB.mdb"));
    const QString journal = main + QStringLiteral("-journal");
    const QString broken = dbFile(QStringLiteral("broken_Q5TavDB.mdb"));
    // The files in between carry this process's name: another workstation's repair
    // (should the lock not reach across the share) never removes or takes them.
    const QString compact = ProcessFiles::privatePath(dbFile(QStringLiteral("compct_Q5TavDB.mdb")));
    // (The damaged file's step aside is never taken for a leftover: should the repair
    // end there, it is the one whole copy beside the dated one.)
    const QString moved = ProcessFiles::privatePath(broken, QStringLiteral(".damaged"));
    const auto removeOwn = [](const QString& file) {
        for (const QString& f : {file, file + QStringLiteral("-journal"), file + QStringLiteral(".ldb")})
            QFile::remove(f);
    };
    try {
        // The file is replaced: like compaction this needs it to itself. While another
        // workstation has it open (and would go on writing into the renamed file) the
        // repair is refused with 3045 before anything is copied or renamed.
        const ldb::ExclusiveFileLock lock(main);
        status(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽﾊﾞｯｸｱｯﾌﾟ開始"));
        QDir().mkpath(dbFile(QStringLiteral("broken")));
        const QString dated = dbFile(QStringLiteral("broken/") + Clock::today().toString(QStringLiteral("yy.MM.dd")) +
                                     QStringLiteral("Q5TavDB.mdb"));
        // The day's copy is replaced only by a whole new one.
        if (!ProcessFiles::copyInto(main, dated))
            throw ldb::DbError(3044, QStringLiteral("破損したデータベースを複写できませんでした。"), dated);
        // A journal SQLite could not roll back belongs to the damaged file: it goes
        // with it, never beside the new file (it would be played into that one).
        if (QFile::exists(journal))
            ProcessFiles::copyInto(journal, dated + QStringLiteral("-journal"));
        else
            QFile::remove(dated + QStringLiteral("-journal"));
        status(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ最適化中・・・"));
        ProcessFiles::removeLeftovers(dbFile(QString()));
        removeOwn(compact);
        removeOwn(moved);
        // SQLite cannot compact a damaged file: what still reads goes into a new one.
        const ldb::RecoveryReport report = ldb::recoverDatabase(
            main, compact, mShellKt::DbPassword(QStringLiteral("MainDbPassword")), ldb::SchemaRegistry::Main);
        Logger().WarnOut(QStringLiteral("fOpening.RepairMainDatabase: %1 tables, %2 rows recovered, %3 damaged")
                             .arg(report.tables)
                             .arg(report.rows)
                             .arg(report.damagedTables));
        if (report.unreadable) {
            // Nothing of the old file could be read: the new one is a fresh database and
            // counts as already fixed, like any new database.
            ldb::Database fresh = ldb::Engine::instance().defaultWorkspace().openDatabase(
                compact, false, false, QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
            mVersionFixHelper::CreateMarkerTables(fresh);
            fresh.close();
        }
        // The swap: the damaged file (with its journal) steps aside under this process's
        // name, the new file takes its place, then the damaged one replaces the kept
        // broken_ file of an earlier repair in one step.
        if (!QFile::rename(main, moved)) {
            removeOwn(compact);
            throw ldb::DbError(3044, QStringLiteral("データベースの名前を変更できませんでした。"), main);
        }
        if (QFile::exists(journal) && !QFile::rename(journal, moved + QStringLiteral("-journal"))) {
            QFile::rename(moved, main);
            removeOwn(compact);
            throw ldb::DbError(3044, QStringLiteral("データベースの名前を変更できませんでした。"), journal);
        }
        if (!QFile::rename(compact, main)) {
            QFile::rename(moved, main);
            QFile::rename(moved + QStringLiteral("-journal"), journal);
            removeOwn(compact);
            throw ldb::DbError(3044, QStringLiteral("データベースの名前を変更できませんでした。"), compact);
        }
        QFile::remove(compact + QStringLiteral(".ldb"));
        if (QFile::exists(moved + QStringLiteral("-journal")))
            ProcessFiles::replace(moved + QStringLiteral("-journal"), broken + QStringLiteral("-journal"));
        else
            QFile::remove(broken + QStringLiteral("-journal"));
        if (!ProcessFiles::replace(moved, broken))
            Logger().WarnOut(QStringLiteral("fOpening.RepairMainDatabase: the damaged file stays at ") + moved);
        if (report.unreadable || report.rows == 0) {
            // The next step is the first-user dialog of a new database: say why.
            QString text = QStringLiteral("データベースを修復しましたが、読み出せるデータはありませんでした。"
                                          "新しいデータベースで起動します。\n"
                                          "破損したデータベースは次の場所に保存してあります。\n") +
                           broken;
            const QString backups = MainBackupFolder();
            if (!backups.isEmpty())
                text += QStringLiteral("\n\nバックアップは次のフォルダにあります。\n") + backups;
            MsgBox::show(text, MsgBox::vbExclamation, QStringLiteral("データベース修復"));
        }
        status(QStringLiteral("@kelto再起動開始"));
        return true;
    } catch (const ldb::DbError& e) {
        removeOwn(compact);
        Logger().ErrorOut(QStringLiteral("fOpening.RepairMainDatabase"), e.number(), e.description(), e.source());
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("データベース修復"));
        return false;
    }
}

QString fOpening::MainBackupFolder() {
    QString folder = AppEnv::nativePath(ReadBackupSettings().backUpName);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = dbFile(QStringLiteral("backup"));
    QList<BackupEntry> list{BackupEntry{}};
    ListBackups(folder, BackupPattern(0), list);
    return list.front().name.isEmpty() ? QString() : QDir::cleanPath(folder);
}

int fOpening::HandleStartupError(int number, const QString& description) {
    int result = -1;
    // Damage is repaired and the start run again, at most three times in one start; a
    // fourth report means the repair did not help and is shown like any other error.
    if (number == 3343 && m_depth < 3) {
        if (RepairMainDatabase(this)) {
            ++m_depth;
            result = Startup();
            --m_depth;
        }
        return result;
    }
    QString text;
    if (number == 3706)
        text = QStringLiteral("ErrNumber：") + QString::number(number) + QStringLiteral("ErrDescription：") + description +
               QStringLiteral("\nインストールCD内の mdac2_0/mdac_type.exe を起動し、インストールしてください");
    else if (number == 429)
        text = QStringLiteral("ErrNumber：") + QString::number(number) + QStringLiteral("\nErrDescription：") + description +
               QStringLiteral("\n\nインストールCD内の Tool/dao360/dao360.bat を起動してください。");
    else
        text = QStringLiteral("ErrNo：") + QString::number(number) + QStringLiteral("ErrDescription：") + description;
    Logger().ErrorOut(QStringLiteral("fOpening.Startup"), number, description, QStringLiteral("fOpening.Startup"));
    MsgBox::show(text, MsgBox::vbCritical, QStringLiteral("エラー情報"));
    return result;
}
