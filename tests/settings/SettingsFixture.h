#pragma once
// An installation with the main database (the base data set and sets 1 and 2), a
// store context that knows both sets, a fixed clock and scripted message boxes
// (answers taken from `answers` in turn, OK when it is empty).

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

// The store with the numbered data sets 1 and 2.
class TwoSetStore : public cStoreContext {
public:
    int DataSetCount() const override { return 2; }
};

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mShellKt::PrepareDatabases({QString(), QStringLiteral("1"), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(db);
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30)));
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        FileChooser::setHandler({});
        Clock::setFixed(QDateTime());
        setStoreContext(nullptr);
        mShellKt::CloseObjects(db);
    }
    void exec(const QString& sql, const QVariantList& params = {}) { db.execute(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        const QVariant v = rs.eof() ? QVariant() : rs.field(0).value();
        rs.close();
        return v;
    }
    qint64 count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toLongLong(); }

    TempAppFolder folder;
    TwoSetStore store;
    ldb::Database db;
    QStringList messages, titles;
    QList<int> answers;
};
