// The daily backup of the main and mail databases, made when the opening window loads.
#include "shell/startup/fOpening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Clock.h"

namespace {

// Whole file names of the copies (ListBackups anchors them): a user's own file such as
// "20261001Q5TavDB.mdb.before-upgrade" is neither counted nor deleted.
const char* const kPatterns[2] = {"\\d{8}Q\\d{1,}TavDB\\.mdb", "\\d{8}Q\\d{1,}TavMailDB\\.mdb"};
const char* const kFiles[2] = {"Q5TavDB.mdb", "Q5TavMailDB.mdb"};

QString defaultFolder() { return AppEnv::nativePath(AppFolder()) + QStringLiteral("db/backup"); }

// When a copy was made (the name may have been changed by hand): its creation time, so
// that a copy written to later still counts from the day it was made. Where the file
// system keeps no creation time, or the copy was put back with an earlier time of its
// own (a restore that keeps the times), the last-written time tells it.
QString createdText(const QFileInfo& fi) {
    const QDateTime written = fi.lastModified();
    QDateTime made = fi.birthTime();
    if (!made.isValid() || written < made)
        made = written;
    return made.toString(QStringLiteral("yyyy/MM/dd"));
}

void showError(const QString& title, int number, const QString& description) {
    MsgBox::show(QStringLiteral("エラー番号：") + QString::number(number) + QStringLiteral("\r\nエラー詳細：") + description,
                 MsgBox::vbExclamation, title);
}

// A copy is never opened by anyone: its lock sidecar is not kept beside it.
void removeSidecar(const QString& copy) {
    QString ldb = copy;
    if (ldb.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        ldb.chop(4);
    QFile::remove(ldb + QStringLiteral(".ldb"));
}

} // namespace

fOpening::BackupSettings fOpening::ReadBackupSettings() {
    const QString file = AppEnv::appPath(QStringLiteral("system\\SysCfg.ini"));
    BackupSettings s;
    s.chkBackUp = IniFile::readInt(file, u"Option", u"ChkBackUp", 0);
    s.backUpName = IniFile::readString(file, u"Option", u"BackUpName", AppFolder() + QStringLiteral("db\\backup")).trimmed();
    s.backUpCount = IniFile::readInt(file, u"Option", u"BackUpCount", 7);
    return s;
}

void fOpening::AutoBackup() {
    const BackupSettings s = ReadBackupSettings();
    if (s.chkBackUp != 0)
        return;
    QDir().mkpath(defaultFolder());
    QString folder = defaultFolder();
    if (!s.backUpName.isEmpty()) {
        const QString configured = AppEnv::nativePath(s.backUpName);
        if (!QDir(configured).exists()) {
            if (MsgBox::show(QStringLiteral("設定されたバックアップ保存先のパスが見つかりませんでした。\n"
                                            "初期の保存先に保存を行いますが、よろしいですか？"),
                             MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("データベースバックアップ")) != MsgBox::vbOK)
                return;
        } else {
            folder = configured;
        }
    }
    RunBackup(folder, s.backUpCount);
}

void fOpening::RunBackup(const QString& folder, int backUpCount) {
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    for (int kind = 0; kind < 2; ++kind) {
        QList<BackupEntry> list{BackupEntry{}};
        ListBackups(folder, BackupPattern(kind), list);
        if (HasBackupToday(today, list))
            continue;
        CreateBackup(folder, HasBackupThisMonth(list), kind);
        PruneBackups(folder, list, backUpCount);
    }
}

QString fOpening::BackupPattern(int kind) { return QString::fromLatin1(kPatterns[kind == 1 ? 1 : 0]); }

void fOpening::ListBackups(const QString& folder, const QString& pattern, QList<BackupEntry>& list) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern), QRegularExpression::CaseInsensitiveOption);
    bool first = list.size() == 1 && list.front().name.isEmpty();
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& fi : files) {
        if (!re.match(fi.fileName()).hasMatch())
            continue;
        BackupEntry e{fi.fileName(), createdText(fi)};
        if (first) {
            list.front() = e;
            first = false;
        } else {
            list.append(e);
        }
    }
}

bool fOpening::HasBackupToday(const QString& today, const QList<BackupEntry>& list) {
    for (const BackupEntry& e : list)
        if (!e.created.isEmpty() && e.created == today)
            return true;
    return false;
}

bool fOpening::HasBackupThisMonth(const QList<BackupEntry>& list) {
    if (list.size() == 1 && list.front().name.isEmpty())
        return true;
    const QString month = Clock::today().toString(QStringLiteral("yyyy/MM"));
    for (const BackupEntry& e : list)
        if (e.created.left(7) == month)
            return true;
    return false;
}

void fOpening::CreateBackup(const QString& folder, bool plainCopy, int kind) {
    const QString src = AppEnv::appPath(QStringLiteral("db\\") + QString::fromLatin1(kFiles[kind]));
    if (!QFile::exists(src))
        return;
    const QString dst = folder + u'/' + Clock::today().toString(QStringLiteral("yyyyMMdd")) + QString::fromLatin1(kFiles[kind]);
    const QString connect = QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword"));
    ldb::Engine& engine = ldb::Engine::instance();
    // The copy is made under names of this process only and renamed to the day's name
    // when it is whole: a copy cut off in the middle never counts as the day's backup,
    // and another workstation's backup of the same day keeps its own files.
    const QString copy = ProcessFiles::privatePath(dst);
    const QString compacted = ProcessFiles::privatePath(dst, QStringLiteral(".compact"));
    const auto removeTemporaries = [&] {
        for (const QString& f : {copy, compacted}) {
            QFile::remove(f);
            QFile::remove(f + QStringLiteral("-journal"));
            QFile::remove(f + QStringLiteral(".ldb"));
        }
    };
    try {
        ProcessFiles::removeLeftovers(folder);
        removeTemporaries();
        // A consistent copy first (others may be writing), then, for the month's first
        // copy, compacted.
        engine.backupDatabase(src, copy, connect);
        QString whole = copy;
        if (!plainCopy) {
            engine.compactDatabase(copy, compacted, connect);
            whole = compacted;
        }
        if (!ProcessFiles::replace(whole, dst))
            throw ldb::DbError(75, QStringLiteral("パス名が無効です。"), dst);
        removeTemporaries();
        removeSidecar(dst);
    } catch (const ldb::DbError& e) {
        removeTemporaries();
        showError(QStringLiteral("自動バックアップ(作成)"), e.number(), e.description());
    }
}

void fOpening::PruneBackups(const QString& folder, QList<BackupEntry>& list, int backUpCount) {
    // A count of 1 or less keeps no older copy: only the one made today (not in the list).
    while (!list.isEmpty() && list.size() >= backUpCount) {
        int oldest = -1;
        for (int i = 0; i < list.size(); ++i)
            if (oldest < 0 || list[i].created < list[oldest].created)
                oldest = i;
        if (list[oldest].name.isEmpty())
            return;
        const QString path = folder + u'/' + list[oldest].name;
        if (!QFile::exists(path))
            return;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        if (QFile old(path); !old.remove()) {
            const VbError e = VbError::fromFile(old);
            showError(QStringLiteral("自動バックアップ(削除)"), e.number(), e.description());
            return;
        }
        list.removeAt(oldest);
    }
}
