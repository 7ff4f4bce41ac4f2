#include "shell/startup/Installation.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "datamaint/DatabaseFiles.h"
#include "platform/db/FileSwap.h"
#include "shell/startup/fOpening.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"

#include "core/schema/AccountSchema.h"
#include "core/schema/MasterSchema.h"
#include "core/schema/SystemSchema.h"

namespace Installation {

namespace {

const QString kCheckTitle = QStringLiteral("データベースチェック");

QString connectText() { return QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")); }

struct FoundCopy {
    QString what;
    QString path;
    QDateTime modified;
    QString refusal;  // why the copy cannot take the main database's place; "": it can
};

// Copies of the main database the folders hold, newest first: the compaction's backup,
// the files restores replaced, the daily backups; each with the restore check's reason
// when it cannot be used (another password, not a database of the system).
QList<FoundCopy> foundCopies() {
    QList<FoundCopy> found;
    const auto add = [&](const QString& what, const QString& path) {
        const DatabaseFiles::Outcome checked = DatabaseFiles::CheckSavedDatabase(path, DatabaseFiles::SavedKind::Main, connectText());
        found.append({what, QDir::cleanPath(path), QFileInfo(path).lastModified(), checked.ok ? QString() : checked.text});
        ldb::Engine::instance().closeResting(path);
    };
    const QString db = AppEnv::appPath(QStringLiteral("db\\"));
    if (QFileInfo::exists(db + QStringLiteral("backup_Q5TavDB.mdb")))
        add(QStringLiteral("最適化の前に保存されたデータベース"), db + QStringLiteral("backup_Q5TavDB.mdb"));
    const QDir restore(db + QStringLiteral("restore"));
    for (const QString& name : restore.entryList({QStringLiteral("*Q5TavDB.mdb")}, QDir::Files, QDir::Name | QDir::Reversed)) {
        add(QStringLiteral("呼出で置き換えられたデータベース"), restore.filePath(name));
        break;
    }
    const QString backups = fOpening::MainBackupFolder();
    if (!backups.isEmpty()) {
        QList<fOpening::BackupEntry> list{fOpening::BackupEntry{}};
        fOpening::ListBackups(backups, fOpening::BackupPattern(0), list);
        QString newest;
        QDateTime at;
        for (const fOpening::BackupEntry& e : list) {
            const QFileInfo fi(QDir(backups).filePath(e.name));
            if (!e.name.isEmpty() && (newest.isEmpty() || fi.lastModified() > at)) {
                newest = fi.filePath();
                at = fi.lastModified();
            }
        }
        if (!newest.isEmpty())
            add(QStringLiteral("自動バックアップ"), newest);
    }
    std::stable_sort(found.begin(), found.end(), [](const FoundCopy& a, const FoundCopy& b) { return a.modified > b.modified; });
    return found;
}

// Whether the main database is still to be put back (missing, or an empty file).
bool mainMissing(const QString& mainDb) {
    const QFileInfo fi(mainDb);
    return !fi.exists() || (fi.isFile() && fi.size() == 0);
}

// The found copy takes the main database's name (its mail file the mail database's when
// that is missing too): whole private copies, checked again, are renamed into place in
// one recorded swap under both files' exclusive locks, and only while the main database
// is still missing. When another PC has put one back meanwhile, its file stays and the
// office is told. False (after a box saying why, nothing changed) when the start ends.
bool putBack(const FoundCopy& found, const QString& mainDb) {
    const QString mailDb = AppEnv::appPath(QStringLiteral("db\\Q5TavMailDB.mdb"));
    struct Part {
        QString live, source, copy;
        DatabaseFiles::SavedKind kind;
    };
    QList<Part> parts{{mainDb, found.path, ProcessFiles::privatePath(mainDb), DatabaseFiles::SavedKind::Main}};
    const std::optional<QString> mail = DatabaseFiles::MailCompanion(found.path);
    if (!QFileInfo::exists(mailDb) && mail && QFileInfo::exists(*mail))
        parts.append({mailDb, *mail, ProcessFiles::privatePath(mailDb), DatabaseFiles::SavedKind::Mail});
    const auto removeCopy = [](const Part& p) {
        QFile::remove(p.copy);
        QFile::remove(p.copy + QStringLiteral("-journal"));
        QFile::remove(ldb::lockFilePath(p.copy));
    };
    const auto removeCopies = [&] {
        for (const Part& p : parts)
            removeCopy(p);
    };
    const auto fail = [&](const QString& source, const QString& why) {
        removeCopies();
        Logger().ErrorOut(QStringLiteral("Installation.Run"), 75, why, source);
        MsgBox::show(QStringLiteral("データベースを元に戻せませんでした。\n") + QDir::cleanPath(source) + u'\n' + why +
                         QStringLiteral("\n\nデータベースは何も変更していません。起動を中止します。"),
                     MsgBox::vbCritical, kCheckTitle);
        return false;
    };
    // The copies are made and checked before any lock is taken; a mail file that is not
    // usable stays where it is.
    for (qsizetype i = 0; i < parts.size();) {
        const Part& p = parts[i];
        QString error;
        if (!ProcessFiles::copyInto(p.source, p.copy, &error))
            return fail(p.source, error);
        const DatabaseFiles::Outcome checked =
            DatabaseFiles::CheckSavedDatabase(p.copy, p.kind, connectText(), ldb::Engine::Check::Whole);
        ldb::Engine::instance().closeResting(p.copy);
        if (!checked.ok) {
            if (p.kind == DatabaseFiles::SavedKind::Main)
                return fail(p.source, checked.text);
            removeCopy(p);
            parts.removeAt(i);
            continue;
        }
        ++i;
    }
    bool another = false;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (!mainMissing(mainDb)) {
            another = true;
            break;
        }
        try {
            std::vector<std::unique_ptr<ldb::ExclusiveFileLock>> locks;
            for (const Part& p : parts)
                locks.push_back(std::make_unique<ldb::ExclusiveFileLock>(p.live));
            if (!mainMissing(mainDb)) {
                another = true;
                break;
            }
            QList<ldb::FileSwap::Move> moves;
            for (const Part& p : parts)
                moves.append({QFileInfo(p.live).absoluteFilePath(), QFileInfo(p.copy).absoluteFilePath(), QString()});
            ldb::FileSwap::run(DatabaseFiles::SwapJournal(mainDb), moves, true);
            break;
        } catch (const ldb::DbError& e) {
            // Another PC holds the files: it is putting its copy back, or works in it.
            if (e.number() != ldb::dberr::FileInUse || waited.elapsed() > 60000)
                return fail(found.path, e.description());
            // The opening window paints meanwhile; keys and clicks wait until it is over.
            mShellKt::WaitSeconds(0.1f, true);
        }
    }
    removeCopies();
    if (another) {
        Logger().WarnOut(QStringLiteral("Installation.Run: another PC put the main database back first"));
        MsgBox::show(QStringLiteral("他のPCが既にデータベースを元に戻しました。そのデータベースで起動します。\n") + QDir::cleanPath(mainDb),
                     MsgBox::vbInformation, kCheckTitle);
        return true;
    }
    Logger().WarnOut(QStringLiteral("Installation.Run: the main database was put back from ") + found.path);
    return true;
}

QString stamp(const QDateTime& at) { return at.toString(QStringLiteral("yyyy/MM/dd HH:mm")); }

// The main database is missing or empty (0 bytes). Whatever the folders still hold
// (copies of it, usable or not and why, the mail database) is listed: the newest usable
// copy is offered back (putBack; No ends the start), and with none usable a new, empty
// database is made only when the office answers Yes to that very question. With
// nothing found at all the start makes a new installation (an empty file goes, and
// the office is told). False when the start ends.
bool offerFoundCopy(const QString& mainDb) {
    const bool empty = QFileInfo::exists(mainDb);
    const QList<FoundCopy> found = foundCopies();
    const QFileInfo mail(AppEnv::appPath(QStringLiteral("db\\Q5TavMailDB.mdb")));
    const bool mailThere = mail.isFile() && mail.size() > 0;
    const auto removeEmpty = [&] {
        if (!empty)
            return;
        const ldb::ExclusiveFileLock lock(mainDb);
        QFile::remove(mainDb);
    };
    if (found.isEmpty() && !mailThere) {
        if (empty) {
            // An empty file holds nothing to keep or repair: a new database takes its
            // place, and the office is told so (the next step asks for the first user).
            removeEmpty();
            Logger().WarnOut(QStringLiteral("Installation.Run: the main database was empty (0 bytes); a new one is made"));
            MsgBox::show(QStringLiteral("データベースが空（0バイト）になっていました。新しいデータベースを作成して起動します。\n") + mainDb,
                         MsgBox::vbExclamation, kCheckTitle);
        }
        return true;
    }
    QString text = (empty ? QStringLiteral("データベースが空（0バイト）になっています。\n") : QStringLiteral("データベースが見つかりません。\n")) +
                   QDir::cleanPath(mainDb) + QStringLiteral("\n\n次のデータベースが見つかりました。\n");
    const FoundCopy* usable = nullptr;
    for (const FoundCopy& f : found) {
        text += QStringLiteral("・") + f.what + QStringLiteral("（") + stamp(f.modified) + QStringLiteral("）\n　") + f.path + u'\n';
        if (!f.refusal.isEmpty())
            text += QStringLiteral("　元に戻せません：") + f.refusal + u'\n';
        else if (usable == nullptr)
            usable = &f;
    }
    if (mailThere)
        text += QStringLiteral("・メールデータベース（") + stamp(mail.lastModified()) + QStringLiteral("）\n　") +
                QDir::cleanPath(mail.filePath()) + u'\n';
    Logger().WarnOut(QStringLiteral("Installation.Run: the main database is ") + (empty ? QStringLiteral("empty") : QStringLiteral("missing")) +
                     QStringLiteral("; found: ") + (usable ? usable->path : QStringLiteral("nothing usable")));
    if (usable != nullptr) {
        text += QStringLiteral("\n最も新しい次のデータベースを元に戻して起動しますか？\n") + usable->path +
                QStringLiteral("\n\n「いいえ」を選ぶと起動を中止します（新しいデータベースは作成しません）。");
        if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbExclamation, kCheckTitle) != MsgBox::vbYes)
            return false;
        return putBack(*usable, mainDb);
    }
    text += QStringLiteral("\n元に戻せるデータベースはありません。\n新しい空のデータベースを作成して起動しますか？"
                           "（見つかったファイルはそのまま残します）\n\n「いいえ」を選ぶと起動を中止します（新しいデータベースは作成しません）。");
    if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, kCheckTitle) != MsgBox::vbYes)
        return false;
    removeEmpty();
    Logger().WarnOut(QStringLiteral("Installation.Run: a new main database is made, as the office chose"));
    return true;
}

// Whether file is a database of the system of the kind the live name is for (the
// restore check for the main and mail databases; the database layer's own system
// table, whatever its password, for the others a swap replaces, such as a compacted
// calendar database); a journal that would rename anything else over a live name is
// refused.
bool isDatabaseFor(const QString& live, const QString& file) {
    const QString name = QFileInfo(live).fileName();
    const bool main = name == QString::fromUtf16(DatabaseFiles::kMainName);
    if (!main && name != QString::fromUtf16(DatabaseFiles::kMailName)) {
        if (!DatabaseFiles::HasDatabaseHeader(file))
            return false;
        try {
            ldb::Engine::instance().systemFileVersion(file);
            return true;
        } catch (const ldb::DbError& e) {
            return e.number() == ldb::dberr::BadPassword;
        }
    }
    const bool ours = DatabaseFiles::CheckSavedDatabase(file, main ? DatabaseFiles::SavedKind::Main : DatabaseFiles::SavedKind::Mail,
                                                        connectText())
                          .ok;
    ldb::Engine::instance().closeResting(file);
    return ours;
}

// Why a recorded swap was left, for the office.
QString unfinishedReason(const ldb::FileSwap::Unfinished& u) {
    using ldb::FileSwap::Unfinished;
    switch (u.reason) {
    case Unfinished::Held:
        return QStringLiteral("他のPC（または同時に起動したプログラム）がファイルを使用しているため、仕上げられませんでした。");
    case Unfinished::NoRoom:
        return QStringLiteral("ディスクの空き容量が足りないため、仕上げられませんでした。");
    case Unfinished::Unreadable:
        return QStringLiteral("置き換えの記録が読み取れません（壊れているか、データフォルダの外を指しています）。");
    case Unfinished::Refused:
        return QStringLiteral("置き換えの記録が、このシステムのデータベースではないファイルを指しているため、仕上げませんでした。");
    case Unfinished::Unproven:
        return QStringLiteral("元のファイルと新しいファイルのどちらが使われているか確かめられないため、仕上げませんでした"
                              "（データフォルダが移されたか、別のサーバーにコピーされた可能性があります）。");
    case Unfinished::Failed:
        break;
    }
    return QStringLiteral("仕上げに失敗しました。（") + u.error + QStringLiteral("）");
}

// The box of the swaps a start could not end: each journal, why, and the files it
// names; the office chooses to try again, to go on with the files as they are or to
// end the start.
int askAboutUnfinished(const QList<ldb::FileSwap::Unfinished>& left) {
    QString text = QStringLiteral("データベースの置き換え（呼出・最適化・復元）が途中のまま残っています。\n");
    for (const ldb::FileSwap::Unfinished& u : left) {
        text += QStringLiteral("\n") + QDir::cleanPath(u.journal) + u'\n' + unfinishedReason(u) + u'\n';
        for (const ldb::FileSwap::Move& m : u.moves) {
            text += QStringLiteral("・") + QDir::cleanPath(m.live) + u'\n';
            if (!m.fresh.isEmpty())
                text += QStringLiteral("　新しいファイル：") + QDir::cleanPath(m.fresh) + u'\n';
            if (!m.kept.isEmpty())
                text += QStringLiteral("　元のファイルの保存先：") + QDir::cleanPath(m.kept) + u'\n';
        }
    }
    text += QStringLiteral("\nこれらのファイルは削除せずに残しています。\n"
                           "「再試行」でもう一度仕上げを試みます。「無視」を選ぶと今のファイルのまま起動します"
                           "（次の起動でもう一度確かめます）。「中止」を選ぶと起動を中止します。");
    return MsgBox::show(text, MsgBox::vbAbortRetryIgnore | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, kCheckTitle);
}

// Before anything opens the databases: the swaps a killed restore or compaction left
// are finished, and the temporary files of ended processes go, except those a swap
// that is still unfinished names (none while a journal cannot be read). False when
// the office ends the start over an unfinished swap.
bool tidyDatabaseFolder() {
    const QString db = AppEnv::appPath(QStringLiteral("db"));
    for (;;) {
        const QList<ldb::FileSwap::Unfinished> left = ldb::FileSwap::recover(db, isDatabaseFor);
        const bool unreadable = std::any_of(left.begin(), left.end(), [](const ldb::FileSwap::Unfinished& u) {
            return u.reason == ldb::FileSwap::Unfinished::Unreadable;
        });
        if (!unreadable)
            ProcessFiles::removeLeftovers(db, ldb::FileSwap::namedFiles(left));
        if (left.isEmpty())
            break;
        for (const ldb::FileSwap::Unfinished& u : left)
            Logger().WarnOut(QStringLiteral("Installation.Run: a database swap is left unfinished (") + unfinishedReason(u) +
                             QStringLiteral("): ") + u.journal);
        const int answer = askAboutUnfinished(left);
        if (answer == MsgBox::vbAbort)
            return false;
        if (answer != MsgBox::vbRetry)
            break;
    }
    // The compacted copy of an earlier version went under one name for every process;
    // a compaction holds the main database to itself, so with the file free it is left over.
    const QString oldCopy = AppEnv::appPath(QStringLiteral("db\\compct_Q5TavDB.mdb"));
    if (QFileInfo::exists(oldCopy) || QFileInfo::exists(oldCopy + QStringLiteral("-journal"))) {
        try {
            const ldb::ExclusiveFileLock lock(AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb")));
            QFile::remove(oldCopy);
            QFile::remove(oldCopy + QStringLiteral("-journal"));
        } catch (const ldb::DbError&) {
        }
    }
    return true;
}

} // namespace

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

    if (!tidyDatabaseFolder())
        return false;
    const QString mainDb = AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb"));
    if (mainMissing(mainDb) && !offerFoundCopy(mainDb))
        return false;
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
