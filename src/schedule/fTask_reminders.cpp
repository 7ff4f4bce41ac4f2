// The task window's schedule reminders and its monthly rule update.
//
// A check marks, for this login name, every open entry of today that is due within the
// look-ahead and every open entry from the first log-in day on that is overdue. "Told"
// compares whole comma-separated names, so a name contained in another one counts as
// a name of its own. All marks of one check are written in one transaction; the
// dialog comes after the commit, so a busy database leaves every entry unmarked for
// the next tick and no entry is marked without being announced (the blinking tray
// icon announces only where the desktop has a tray; elsewhere the dialog does). A check
// never runs inside another run's write transaction: it waits for its end.

#include "schedule/fTask.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

#include "core/config/SettingsFile.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteLock.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "schedule/ReminderNotice.h"
#include "schedule/mSchedul.h"

namespace {

struct Due {
    QVariant custNo;
    QVariant schedulNo;
    QString told;
};

} // namespace

bool fTask::IsTold(const QString& told, const QString& name) {
    return told.split(QLatin1Char(',')).contains(name);
}

QString fTask::ReminderLimit(const QTime& now, int popUpTime) {
    const int minutes = now.hour() * 60 + now.minute() + popUpTime;
    if (minutes >= 24 * 60)
        return QStringLiteral("24:00");
    return QTime(minutes / 60, minutes % 60).toString(QStringLiteral("HH:mm"));
}

QString fTask::GetFirstLoginDate() {
    ldb::Database db;
    ldb::Recordset rs;
    QString result;
    try {
        mShellKt::OpenMainDatabase(db, false);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM スケジュール管理 WHERE ユーザ名 = ?"),
                              ldb::RecordsetKind::Dynaset, 0, {WindowsUserName()});
        const QString yesterday = Clock::today().addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
        if (rs.eof()) {
            rs.addNew();
            rs[u"ユーザ名"].setValue(WindowsUserName());
            rs[u"初回ログイン日"].setValue(yesterday);
            rs.update();
            result = yesterday;
        } else if (rs[u"初回ログイン日"].value().toString().isEmpty()) {
            rs.edit();
            rs[u"初回ログイン日"].setValue(yesterday);
            rs.update();
            result = yesterday;
        } else {
            result = rs[u"初回ログイン日"].value().toString();
        }
    } catch (const AppError&) {
        result.clear();
    }
    mShellKt::CloseObjects(db, rs);
    return result;
}

void fTask::SchedulLoopCheck() {
    // Inside another window's write transaction (a run that lets events run) the marks
    // would join it, undone by its rollback, and the notice would come with every write
    // lock held: the check comes once that transaction has ended.
    if (ldb::WriteLock::inWriteTransaction()) {
        ldb::WriteLock::whenNoneOpen(this, QStringLiteral("SchedulLoopCheck"), [this] { SchedulLoopCheck(); });
        return;
    }
    const bool outer = !m_checking;
    m_checking = true;
    const QString user = WindowsUserName();
    const QString firstLogin = GetFirstLoginDate();
    const QDateTime now = Clock::now();
    const QString limit = ReminderLimit(now.time(), m_popUpTime);
    const QString today = now.date().toString(QStringLiteral("yyyy/MM/dd"));
    const QString schedule = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    const QString customers = StoreTables::name(QStringLiteral("顧客マスタ"));
    const QString from = QStringLiteral("SELECT s.顧客番号, s.スケジュールNo, s.通知済 FROM ") + customers +
                         QStringLiteral(" c INNER JOIN ") + schedule +
                         QStringLiteral(" s ON c.顧客番号 = s.顧客番号 WHERE (s.アクティブ = 0 OR s.アクティブ IS NULL) "
                                        "AND (s.対応日 IS NULL OR s.対応日 = '') AND ");
    int todays = 0;
    int overdue = 0;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, false);
        ldb::Transaction write(db, ldb::Transaction::Start::Immediate);
        auto mark = [&](const QString& sql, const QVariantList& params) {
            QList<Due> due;
            ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
            for (; !rs.eof(); rs.moveNext()) {
                const QString told = rs[u"通知済"].value().toString();
                if (!IsTold(told, user))
                    due << Due{rs[u"顧客番号"].value(), rs[u"スケジュールNo"].value(), told};
            }
            rs.close();
            for (const Due& d : due)
                db.execute(QStringLiteral("UPDATE ") + schedule +
                               QStringLiteral(" SET 通知済 = ? WHERE 顧客番号 = ? AND スケジュールNo = ?"),
                           {d.told.isEmpty() ? user : d.told + QLatin1Char(',') + user, d.custNo, d.schedulNo});
            return int(due.size());
        };
        todays = mark(from + QStringLiteral("s.予定日 = ? AND (s.指定時間 IS NULL OR s.指定時間 <= ?)"), {today, limit});
        overdue = mark(from + QStringLiteral("s.予定日 < ? AND s.予定日 >= ? ORDER BY s.予定日 DESC, s.指定時間 DESC"),
                       {today, firstLogin});
        write.commit();
    } catch (const AppError& e) {
        // A busy or failing database marks nothing; the next tick checks again.
        Logger().WarnOut(logLine("SchedulLoopCheck"), e.number(), e.description(), e.source());
        mShellKt::CloseObjects(db);
        m_checking = !outer;
        return;
    }
    mShellKt::CloseObjects(db);

    if (todays + overdue > 0) {
        // Without a tray a blinking icon tells nobody: the dialog is shown instead.
        if (m_nonPopUp != 0 && trayShown()) {
            startBlink();
            ReloadSchedul();
        } else {
            QString text;
            if (todays > 0)
                text += QStringLiteral("【 本日のスケジュール 】 ") + QString::number(todays) + QStringLiteral("件\r\n\r\n");
            if (overdue > 0)
                text += QStringLiteral("【 予定日超過スケジュール 】 ") + QString::number(overdue) + QStringLiteral("件\r\n\r\n");
            // The notice does not take the focus or block the window being typed in;
            // its answer comes when the user clicks it.
            QPointer<fTask> self(this);
            ReminderNotice::ask(text + QStringLiteral("以上のスケジュールが検出されました。"), [self, text](int answer) {
                if (self)
                    self->ReminderAnswered(answer, text);
            });
        }
    }
    m_checking = !outer;
}

void fTask::ReminderAnswered(int answer, const QString& counts) {
    if (answer == 0) {
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) {
            MsgBox::show(counts + QStringLiteral("※現在の画面ではスケジュールを表示することができません。\r\n\r\n") +
                             (trayShown() ? QStringLiteral("　他の画面で右下の点滅している＠マークアイコンをクリックするか\r\n")
                                          : standInWay()) +
                             QStringLiteral("  スケジュールマスタ画面で確認してください。"),
                         MsgBox::vbInformation, QStringLiteral("スケジュール検出"));
            startBlink();
        } else {
            // The day's schedules, also when the list was left showing every open one.
            m_ssAttb->setCurrentIndex(0);
            ssAppear_Click(0);
            show();
            raise();
            activateWindow();
        }
    } else {
        startBlink();
    }
    ReloadSchedul();
}

void fTask::MonthlyRuleUpdate() {
    const SettingsFile cfg(m_sysCfg);
    const QString current = Clock::today().toString(QStringLiteral("yyyy/MM"));
    const QString stored = cfg.readText(QStringLiteral("Schedule"), QStringLiteral("LastUpDate"), current);
    const QDate storedMonth = QDate::fromString(stored.left(7) + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd"));
    if (!storedMonth.isValid() || storedMonth.toString(QStringLiteral("yyyy/MM")) != current) {
        // A month or more without a load: the rules are applied for this month (a
        // passed month would get no entries from today on anyway).
        ldb::Database db;
        ldb::Recordset rs;
        try {
            mShellKt::OpenMainDatabase(db, false);
            rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("ルールマスタ")) +
                                      QStringLiteral(" WHERE 種別<=1 ORDER BY ルールNo"),
                                  ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                mSchedul::ApplyRule(rs, current, true, QString(), QString());
        } catch (const AppError& e) {
            Logger().WarnOut(logLine("MonthlyRuleUpdate"), e.number(), e.description(), e.source());
            mShellKt::CloseObjects(db, rs);
            return;
        }
        mShellKt::CloseObjects(db, rs);
    }
    cfg.write(QStringLiteral("Schedule"), QStringLiteral("LastUpDate"), current);
}
