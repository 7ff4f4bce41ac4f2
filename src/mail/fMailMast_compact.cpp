// "メール最適化": compacts the mail database and keeps the file as it was beside it as
// the day's backup (db\YY.MM.DDQ5TavMailDB.mdb). The database layer compacts and swaps
// the files under the file's exclusive lock, so nobody opens either file half-way and
// a failed swap leaves the database under its own name.

#include "mail/fMailMast.h"

#include <QApplication>

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "core/os/mShlwVB.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Engine.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "ui/WaitPointer.h"

bool fMailMast::MailDbCompact() {
    WaitPointer wait;
    if (GetStatus() == 1) {
        wait.release();
        MsgBox::show(QStringLiteral("メールの自動受信中です。時間をおいて最適化してください。"), MsgBox::vbCritical,
                     QStringLiteral("自動受信処理中"), this);
        return false;
    }
    const QString relative = QStringLiteral("db\\Q5TavMailDB.mdb");
    const QString folder = mShlwVB::FindPathName(relative, true);
    const QString file = mShlwVB::StripPath(relative);
    const QString source = AppEnv::nativePath(AppFolder() + relative);
    // The compacted copy is this process's own file: one left by a killed run goes at
    // the next start (ProcessFiles::removeLeftovers) instead of refusing every later run.
    const QString temporary = ProcessFiles::privatePath(source, QStringLiteral(".compact"));
    const QString backup =
        AppEnv::nativePath(AppFolder() + folder + Clock::today().toString(QStringLiteral("yy.MM.dd")) + file);
    try {
        ldb::Engine::instance().compactAndSwapDatabase(
            source, temporary, backup, QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    } catch (const AppError& e) {
        wait.release();
        Logger().ErrorOut(logLine("MailDbCompact"), e.number(), e.description(), e.source());
        MsgBox::show(QStringLiteral("メールデータベースの最適化に失敗しました。\r\n"
                                    "メール関連の画面が全て閉じられているか確認してください。"),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return false;
    }
    wait.release();
    return true;
}
