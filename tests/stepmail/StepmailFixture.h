#pragma once
// An installation with the main database of the base data set and set 2, the clock
// at 2016/06/14 12:00, the user "tanaka", and builders of scenarios, steps, rule links,
// schedule entries and registrations.

#include "support/QueryRows.h"
#include <gtest/gtest.h>

#include <QStringList>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct StepDef {
    int interval;
    int unit;
    int hour;
};

class StepmailFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0)));
        AppEnv::setUserName(QStringLiteral("tanaka"));
        mShellKt::PrepareDatabases({QString(), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override {
        StoreTables::setSelectNumber(QString());
        mShellKt::CloseObjects(db);
        AppEnv::setUserName(QString());
        Clock::setFixed(QDateTime());
    }

    void exec(const QString& sql, const QVariantList& params = {}) { db.execute(sql, params); }
    qint64 value(const QString& sql, const QVariantList& params = {}) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        const qint64 v = rs.eof() ? -1 : rs[0].toLong(-1);
        rs.close();
        return v;
    }
    // The rows of a query, each as its columns' texts joined by "|" (Null as "~").
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return queryRows(db, sql, params);
    }

    int addScenario(const QString& name, bool running = true, bool duplicate = false, int store = 0,
                    bool deleted = false, int category = 0, int order = 0) {
        exec(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,配信フラグ,重複登録,分割番号,削除フラグ,区分ID,表示順) "
                            "VALUES (?,?,?,?,?,?,?)"),
             {name, running, duplicate, store, deleted, category, order});
        return int(value(QStringLiteral("SELECT MAX(シナリオID) FROM シナリオマスタ")));
    }
    void addSteps(int scenario, const QList<StepDef>& steps, bool deleted = false) {
        int no = int(value(QStringLiteral("SELECT COUNT(*) FROM ステップマスタ WHERE シナリオID=? AND 削除フラグ=False"),
                           {scenario}));
        for (const StepDef& s : steps)
            exec(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,ステップ名,間隔,間隔単位,配信時間,削除フラグ) "
                                "VALUES (?,?,?,?,?,?,?)"),
                 {scenario, deleted ? 99 : ++no, QStringLiteral("step"), s.interval, s.unit, s.hour, deleted});
    }
    void link(int rule, int scenario, int timing) {
        exec(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo,シナリオID,開始時期) VALUES (?,?,?)"), {rule, scenario, timing});
    }
    void addScheduleEntry(int cust, int scheduleNo, int rule, const QString& memo, const QString& store = {}) {
        exec(QStringLiteral("INSERT INTO スケジュールマスタ") + store
                 + QStringLiteral(" (顧客番号,スケジュールNo,ルールNo,メモ) VALUES (?,?,?,?)"),
             {cust, scheduleNo, rule, memo});
    }
    QString memo(int cust, int scheduleNo, const QString& store = {}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT メモ FROM スケジュールマスタ") + store
                                                 + QStringLiteral(" WHERE 顧客番号=? AND スケジュールNo=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {cust, scheduleNo});
        const QString m = rs.eof() ? QStringLiteral("<none>") : rs[0].text(QStringLiteral("~"));
        rs.close();
        return m;
    }
    // A registration row as the delivery-list window would leave it.
    int addRegistration(int cust, int scenario, int flag, bool deleted = false, int rule = 0, int store = 0) {
        exec(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,配信フラグ,削除フラグ,ルールNo,分割番号,登録フラグ) "
                            "VALUES (?,?,?,?,?,?,1)"),
             {cust, scenario, flag, deleted, rule, store});
        return int(value(QStringLiteral("SELECT MAX(顧客リストID) FROM 配信顧客リスト")));
    }
    void addPlanned(int listId, int serial, const QVariant& when) {
        exec(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時) VALUES (?,?,?,?)"),
             {listId, serial, serial, when});
    }
    void addSent(int listId, int serial, const QVariant& when, int stepId = 0) {
        exec(QStringLiteral("INSERT INTO 配信履歴リスト (顧客リストID,シリアルNo,ステップNo,ステップID,送信日時) "
                            "VALUES (?,?,?,?,?)"),
             {listId, serial, serial, stepId, when});
    }

    TempAppFolder folder;
    ldb::Database db;
};
