#pragma once
// The daily change of contracted properties at start-up: a property of class 2 (成約済)
// whose last class-history row is a 2 dated at least `days` days ago becomes 部屋止
// (class 3, with a history row; mode bit 1) and/or is taken off the website (HP公開
// False; bit 2). Each property is its own transaction; a changed property and its
// building are marked for the next website output.
//
// Guards: the day's lock <yyyymmdd>classchangelock in AppFolder, created exclusively, so
// of two programs starting together exactly one runs (the other, like any start while a
// lock of the day exists, skips silently); and the day's backup
// db\<yyyymmdd>seiyaku-backup.mdb, a consistent copy taken before the first change,
// which marks the day as done (older copies of that kind are pruned).
// The lock holds one line, the time it was created, and is removed when the run ends;
// a lock left by a run that ended abnormally blocks the change for the rest of that day
// (the next day's run takes the properties left). Locks of earlier days stay.
//
//     cAutoClassChange run;
//     run.setDatabasePath(AppFolder() + "db\\Q5TavDB.mdb");
//     run.setDatabasePassword(mShellKt::DbPassword("MainDbPassword"));
//     run.setTableName("T_不要物件");
//     run.setActionCaption("部屋止め");
//     run.setOwnerForm(opening);        // a progress window above 100 properties
//     run.DoClassChange(ConfigSetting.Seiyakuday, ConfigSetting.SeiyakuChangeMode);

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/db/Database.h"

class cAutoClassChange {
public:
    // Above this many properties the run shows the progress window.
    static constexpr int kQuietCount = 100;

    // A database already open: used as it is, neither opened nor closed here.
    void setDatabase(const ldb::Database& db) { m_given = db; }
    void setDatabasePath(const QString& path) { m_path = path; }
    void setDatabasePassword(const QString& password) { m_password = password; }
    void setTableName(const QString& table) { m_table = table; }
    void setActionCaption(const QString& caption) { m_caption = caption; }
    // The window that owns the progress window; none: no progress window.
    void setOwnerForm(QWidget* owner) { m_owner = owner; }

    // The whole run; true only when the lock of the day already existed: nothing done. An error is logged and shown ("エラー番号：…", title caption + " 更新").
    bool DoClassChange(int days, int mode);

    // Whether the backup of the day (either of its names) exists.
    bool HasChanged(const QString& today) const;
    // The numbers of the properties to change (cutoff "yyyy/mm/dd").
    QList<qint32> GetClassData(ldb::Database& db, const QString& cutoff, int mode) const;
    // The backup of the day, older ones pruned; errors raise.
    void BackupDatabase(const QString& today);

    // The caption the start-up gives for the mode bits.
    static QString captionOf(int mode);

private:
    enum class LockOutcome { Taken, Held, Failed };
    // Creates the day's lock exclusively (Held when it exists; Failed, logged, when it
    // cannot be written: the run goes on without it).
    static LockOutcome CreateLock(const QString& lockPath);
    void ExecClassChange(const QString& today, const QString& cutoff, int mode);

    std::optional<ldb::Database> m_given;
    QString m_path;
    QString m_password;
    QString m_table = QStringLiteral("T_不要物件");
    QString m_caption;
    QWidget* m_owner = nullptr;
};
