/*
 * Gives the account tests a fresh database and sends the program's message boxes and log records
 * into lists that a test can compare. Tests add rows first, then run the window, then read the
 * tables back through the query helpers. Queued answers are used up in order, and an empty queue
 * answers vbOK. The message handler, log sink and store context are global, so TearDown has to
 * undo what SetUp put there.
 */
#pragma once
// A small installation with the account tables, the store context pointed at it, the
// login user "tanaka", scripted message boxes and a recorded operation log.

#include <gtest/gtest.h>

#include <QStringList>

#include "../support/TempAppFolder.h"
#include "core/schema/AccountSchema.h"
#include "core/accounts/IStoreContext.h"
#include "core/accounts/StoredPassword.h"
#include "core/syslib/SysLib_locks.h"
#include "core/accounts/fAccountManage.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"

class UserMgmtFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AppEnv::setUserName(QStringLiteral("tanaka"));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        AccountSchema::ensureSeedRows(db);
        IStoreContext& ctx = StoreContext();
        ctx.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
        ctx.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        ctx.setCheckTableName(QStringLiteral("送信済みリスト"));
        ctx.setSysCfgFilePath(AppFolder() + QStringLiteral("system\\SysCfg.ini"));
        ctx.setSelectNumber(QString());
        recountDataSets();
        // The handler and the sink below capture this object, which is why both are removed before
        // it is destroyed.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) {
            QStringList record{r.action};
            for (const QString& f : r.func)
                record << f;
            // Drops the empty fields at the end only: "Check-In", "ユーザー管理", "", "" becomes
            // "Check-In|ユーザー管理". An empty field between filled ones stays, and so does the action
            // even when it is empty.
            while (record.size() > 1 && record.last().isEmpty())
                record.removeLast();
            log << record.join(u'|');
        });
    }
    void TearDown() override {
        mLogData::setSink({});
        fAccountManage::storeDeletionProbe() = nullptr;
        MsgBox::setHandler({});
        // TearDown also runs after a SetUp that failed, when the database may not have been
        // opened.
        if (db.isSet())
            db.close();
        StoreContext().setSelectNumber(QString());
        AppEnv::setUserName(QString());
    }

    void recountDataSets() {
        bool kept = true;
        StoreContext().SelectCustDataNumber(0, kept);
    }
    // The slot is used both as licence number and as display order. Store 0 means no store, and
    // the default flags are 200 zeros.
    void addAccount(int slot, const QString& login, int level, int store = 0,
                    const QString& flags = QString(200, u'0')) {
        db.execute(QStringLiteral("INSERT INTO VPN管理者マスタ (ライセンスNO, ログイン名, パスワード, 使用者名, 権限番号, "
                                  "店舗番号, 顧客DBNO, 備考, 表示順位) VALUES (?, ?, '', ?, ?, ?, ?, '', ?)"),
                   {slot, login, login + QStringLiteral("さん"), level, store, flags, slot});
    }
    // The table is divided by 区分ID, and 2 marks the store rows; stores() reads with the same
    // value.
    void addStore(int number, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO VPNマスタ (区分ID, 登録NO, 名称, 表示順位) VALUES (2, ?, ?, ?)"),
                   {number, name, number});
    }
    // "number:name" of every store row, in number order.
    QStringList stores() {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 登録NO, 名称 FROM VPNマスタ WHERE 区分ID=2 ORDER BY 登録NO"), ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << QString::number(rs.field(0).toLong()) + u':' + rs.field(1).text();
        rs.close();
        return out;
    }
    // "login:store" of every valid account, in slot order.
    QStringList accountStores() {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ログイン名, 店舗番号 FROM VPN管理者マスタ "
                                                            "WHERE ログイン名<>'' ORDER BY ライセンスNO"),
                                             ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).text() + u':' + QString::number(rs.field(1).toLong());
        rs.close();
        return out;
    }
    // Gives the first field of the first row as text, or an empty string when the query finds no
    // row.
    QString column(const QString& sql) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        const QString s = rs.eof() ? QString() : rs.field(0).text();
        rs.close();
        return s;
    }
    // Whether anyone holds the edit lock "Management".
    static bool managementLocked() {
        // The name passed is not the login user's, so a lock held by "tanaka" is reported as well.
        return SysLib::IsProtectLocked(QStringLiteral("Management"), QStringLiteral("nobody-else"));
    }

    // Declared before the database and so destroyed after it.
    TempAppFolder folder;
    ldb::Database db;
    QStringList messages;
    QStringList titles;
    QList<int> answers;
    QStringList log;
};
