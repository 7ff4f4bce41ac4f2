#pragma once
// An installation with the main database of the base data set and data set 2,
// customers 1 "山田" and 2 "佐藤" in the base set, two actions (1 "電話" red, 2
// "来店" with no colour), scripted message boxes (answer OK unless a test sets
// another) and a recorder of the operation log.

#include "support/QueryRows.h"
#include <gtest/gtest.h>

#include <QStringList>

#include "core/log/mLogData.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ScheduleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mShellKt::PrepareDatabases({QString(), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(db);
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (1, '山田')"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (2, '佐藤')"));
        exec(QStringLiteral("INSERT INTO アクションマスタ (アクションNo, アクション名, 表示色) VALUES (1, '電話', 255)"));
        exec(QStringLiteral("INSERT INTO アクションマスタ (アクションNo, アクション名, 表示色) VALUES (2, '来店', Null)"));
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answer;
        });
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { logged << r; });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        Clock::setFixed(QDateTime());
        StoreTables::setSelectNumber(QString());
        mShellKt::CloseObjects(db);
    }
    void exec(const QString& sql, const QVariantList& params = {}) { db.execute(sql, params); }
    // An entry of the base set: customer, number, 予定日, 対応日, 指定時間, action, name.
    void entry(int customer, int number, const QVariant& day = QString(), const QVariant& done = QString(),
               const QVariant& time = QString(), const QVariant& action = 0,
               const QString& name = QStringLiteral("予定"), const QString& table = QStringLiteral("スケジュールマスタ")) {
        exec(QStringLiteral("INSERT INTO ") + table
                 + QStringLiteral(" (顧客番号, スケジュールNo, 予定日, 対応日, 指定時間, アクションNo, スケジュール名, メモ) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {customer, number, day, done, time, action, name, QStringLiteral("memo%1").arg(number)});
    }
    // The rows of a query, each as its columns' texts joined by "|" (Null as "~").
    QStringList rows(const QString& sql) {
        return queryRows(db, sql);
    }

    TempAppFolder folder;
    ldb::Database db;
    QList<MsgBox::Request> boxes;
    QList<mLogData::Record> logged;
    int answer = MsgBox::vbOK;
};
