// The calendar synchronisation program beside the system: its start with the seven
// words it reads from its command line, and the compaction of its working database
// when the window is closed. The words carry the database passwords because the
// program opens the databases with them; they are never logged or shown.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Engine.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "schedule/master/fSchedular.h"

namespace {

bool isDatabaseFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

QStringList fSchedular::SyncProgramArguments() const {
    const QString set = StoreTables::SelectNumber();
    const SettingsFile dat(SettingsPaths::sysDatFile());
    const QString password = dat.readText(QStringLiteral("System"), QStringLiteral("PassWord"), QString());
    QString folder = QDir::cleanPath(AppEnv::nativePath(AppFolder()));
    folder = folder.mid(folder.lastIndexOf(u'/') + 1);
    return {QStringLiteral("Q5TavDB.mdb"),
            mShellKt::DbPassword(QStringLiteral("MainDbPassword")),
            QStringLiteral("db\\"),
            set.isEmpty() ? QStringLiteral("0") : set,
            m_lbSearchYMD->text(),
            password.isEmpty() ? QStringLiteral("0") : password,
            folder};
}

void fSchedular::ssGoogleCalendar_Click() {
    const QString program = Launcher::findProgram(QStringLiteral("GoogleCalendar.exe"));
    if (program.isEmpty()) {
        MsgBox::show(QStringLiteral("実行ファイルがありません！"), MsgBox::vbExclamation, QString(), this);
        return;
    }
    if (Launcher::instance().startProgram(program, SyncProgramArguments(), QString()) == 0)
        MsgBox::show(QStringLiteral("エラー番号：53\nエラー詳細：") + QStringLiteral("プログラムを起動できません。"),
                     MsgBox::vbExclamation, QString(), this);
}

// Every way the compaction cannot be done is told with the same box, and the working
// database is left as it was: the program holding it open, a file that is no database of
// this system (never opened as one), a compaction that fails on the way.
void fSchedular::CompactGoogleCalenderDB() {
    const QString source = AppEnv::appPath(QStringLiteral("db\\GoogleCalenderDB.mdb"));
    if (!QFileInfo::exists(source))
        return;
    const auto failed = [this] {
        MsgBox::show(QStringLiteral("最適化に失敗しました。"), MsgBox::vbCritical, QStringLiteral("データベース最適化"), this);
    };
    if (!isDatabaseFile(source)) {
        Logger().InfoOut(QStringLiteral("fSchedular.CompactGoogleCalenderDB: not a database of this system, left alone: ") +
                         source);
        failed();
        return;
    }
    const QString folder = QFileInfo(source).absolutePath() + u'/';
    const QString temporary = folder + QStringLiteral("_compact") + QFileInfo(source).fileName();
    const QString backup = folder + QStringLiteral("_backup") + QFileInfo(source).fileName();
    if (QFileInfo::exists(temporary)) {
        QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(temporary);
    }
    try {
        ldb::Engine::instance().compactAndSwapDatabase(
            source, temporary, backup, QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("GdataHistoryDbPassword")));
    } catch (const AppError& e) {
        if (e.number() == 3045)
            Logger().InfoOut(QStringLiteral("fSchedular.CompactGoogleCalenderDB: in use, left as it is"));
        failed();
    }
}
