/*
 * Gives each test a newly created database with two tables, 配信顧客リスト and 区分, and takes it down
 * again afterwards. SetUp installs the message box handler before it creates the file, so a box
 * raised from then on is noted in boxes and answered with cancel. TearDown unwinds transactions
 * still open, closes the handle and removes the handler. A derived fixture that overrides either
 * one has to call the base version too.
 */
#pragma once
// A fresh database file in a temporary AppFolder, with a few small tables.

#include <QFile>
#include <gtest/gtest.h>

#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "support/TempAppFolder.h"

// Runs f and returns the DbError number it raised (0 when none).
template <typename F>
int errorOf(F&& f) {
    try {
        // Only a DbError becomes a number; any other exception passes through to the test.
        f();
    } catch (const ldb::DbError& e) {
        return e.number();
    }
    return 0;
}

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A box (the question after a long wait for a write lock) is recorded and cancelled.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return int(MsgBox::vbCancel);
        });
        QDir().mkpath(folder.path(QStringLiteral("db")));
        path = folder.path(QStringLiteral("db\\Test.mdb"));
        db = ldb::Engine::instance().createDatabase(path);
        ldb::TableDef t{QStringLiteral("配信顧客リスト"), {}, {}};
        t.fields = {
            {QStringLiteral("顧客リストID"), ldb::FieldType::Long, 0, true},
            {QStringLiteral("顧客番号"), ldb::FieldType::Long, 0, false, true, false, 0},
            {QStringLiteral("氏名"), ldb::FieldType::Text, 20},
            {QStringLiteral("削除フラグ"), ldb::FieldType::Boolean, 0, false, true, false, false},
            {QStringLiteral("更新日時"), ldb::FieldType::Date},
            {QStringLiteral("金額"), ldb::FieldType::Currency},
        };
        t.indexes = {{QStringLiteral("顧客番号"), {QStringLiteral("顧客番号")}, true, false}};
        db.createTable(t);
        ldb::TableDef u{QStringLiteral("区分"), {}, {}};
        u.fields = {{QStringLiteral("区分ID"), ldb::FieldType::Long}, {QStringLiteral("区分名"), ldb::FieldType::Text, 255}};
        u.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("区分ID")}, true, true}};
        db.createTable(u);
    }
    void TearDown() override {
        auto& ws = ldb::Engine::instance().defaultWorkspace();
        // The default workspace outlives the test, so a level left open here would carry over into
        // the next one.
        while (ws.depth() > 0)
            ws.rollback();
        db.close();
        MsgBox::setHandler({});
    }
    void addCustomers(int n) {
        // arg fills both places of %1, so i = 3 inserts (3, '客3'). Numbers start at 1 on each
        // call, and the unique index on 顧客番号 refuses a second call while those rows exist.
        for (int i = 1; i <= n; ++i)
            db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名) VALUES (%1, '客%1')").arg(i));
    }
    qint64 count(const QString& table) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table,
                                             ldb::RecordsetKind::Snapshot);
        return rs.field(0).toLong();
    }
    ldb::Database open() { return ldb::Engine::instance().defaultWorkspace().openDatabase(path); }
    QStringList boxes;

    TempAppFolder folder;
    QString path;
    // Declared after folder and therefore destroyed before it.
    ldb::Database db;
};
