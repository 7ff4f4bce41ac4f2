/*
 * Gives each test a temporary folder, an open main database and a handler that records prompt and
 * title and answers OK, so no box waits for a user. TearDown resets the handler and the selected
 * set, which are shared between tests.
 */
#pragma once
// An installation with the main database (data sets "" and "2") and helpers to put rows into it.

#include <gtest/gtest.h>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

class LookupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mShellKt::PrepareDatabases({QString(), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        StoreTables::setSelectNumber(QString());
        mShellKt::CloseObjects(db);
    }
    void exec(const QString& sql, const QVariantList& params = {}) { db.execute(sql, params); }
    // Gives the first field of the first row, or -1 when there is no row.
    qint64 scalar(const QString& sql) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        const qint64 v = rs.eof() ? -1 : rs.field(0).toLong();
        rs.close();
        return v;
    }

    // Declared before db, so it is destroyed after it.
    TempAppFolder folder;
    ldb::Database db;
    QStringList messages, titles;
};
