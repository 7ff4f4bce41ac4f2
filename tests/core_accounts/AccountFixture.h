/*
 * Each test starts with its own user name, opened main database and seeded rows, and with message
 * boxes answered by a handler instead of a person. Tests put replies into answers and read what
 * was shown from messages and titles. Rows written through addAccount and read through
 * storedPassword use the same open db as the code under test.
 */
#pragma once
// A small installation with a main database holding the account tables, a store
// context pointed at it, and the login user "tanaka".

#include <gtest/gtest.h>

#include <QStringList>

#include "../support/TempAppFolder.h"
#include "core/schema/AccountSchema.h"
#include "core/accounts/StoredPassword.h"
#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"

class AccountFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AppEnv::setUserName(QStringLiteral("tanaka"));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        AccountSchema::ensureSeedRows(db);
        ctx.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
        ctx.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        ctx.setCheckTableName(QStringLiteral("送信済みリスト"));
        ctx.setSysCfgFilePath(AppFolder() + QStringLiteral("system\\SysCfg.ini"));
        // With answers empty the reply is OK, so a test queues a value only where the button
        // matters. Queued replies are used first in, first out.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    void TearDown() override {
        // The handler captures this, so it has to go before the fixture does.
        MsgBox::setHandler({});
        if (db.isSet())
            db.close();
        AppEnv::setUserName(QString());
    }

    // An account row as the account list writes it.
    void addAccount(int slot, const QString& login, const QString& storedPassword, int level,
                    const QString& user = QString(), const QString& flags = QString(200, u'0')) {
        // The slot number doubles as the display order.
        db.execute(QStringLiteral("INSERT INTO VPN管理者マスタ (ライセンスNO, ログイン名, パスワード, 使用者名, 権限番号, "
                                  "店舗番号, 顧客DBNO, 備考, 表示順位) VALUES (?, ?, ?, ?, ?, 0, ?, '', ?)"),
                   {slot, login, storedPassword, user.isEmpty() ? login : user, level, flags, slot});
    }
    QString storedPassword(int slot) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT パスワード FROM VPN管理者マスタ WHERE ライセンスNO=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {slot});
        // A missing row and an empty password both read as an empty string.
        const QString s = rs.eof() ? QString() : rs.field(0).text();
        rs.close();
        return s;
    }

    // Declared first, so it is constructed before db and destroyed after it.
    TempAppFolder folder;
    ldb::Database db;
    cStoreContext ctx;
    QStringList messages;
    QStringList titles;
    QList<int> answers;
};
