/*
 * Prepares a throw-away installation for the customer tests and makes wishes readable in their
 * failure messages. Before each test the databases are created and opened, the floor-plan master
 * is refilled, and the room converter reads it through its own path and password. The walk mode
 * and the selected data set are shared global state, so both are put back after each test.
 */
#pragma once
// An installation with the main database of the base data set and data set 3, a
// floor-plan master (1 K, 2 DK, 3 LDK) and its converter, and WalkMode 0.

#include "support/QueryRows.h"
#include <gtest/gtest.h>

#include <QStringList>

#include "core/config/ConfigSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/wish/cCustMatch.h"
#include "platform/os/AppEnv.h"
#include "support/TempAppFolder.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// The first area is printed with 17 digits because tests compare converted areas. The other
// doubles use Qt's default of six, so 1234567 appears as 1.23457e+06 and two close values can look
// equal in a failed comparison.
inline void PrintTo(const cCustMatch& w, std::ostream* os) {
    const QStringList parts = {
        QString::number(w.lngSyubetu), w.strSyumoku, QString::number(w.dblPay1), QString::number(w.dblPay2),
        QString::number(w.dblTuboPay1), QString::number(w.dblTuboPay2), QString::number(w.blnKyoeki),
        QString::number(w.blnParking), QString::number(w.lngMadoriNo1), QString::number(w.lngMadoriNo2),
        QString::number(w.lngHeyasuu1), QString::number(w.lngHeyasuu2), w.strMadori1, w.strMadori2, w.strRank,
        QString::number(w.dblMenseki1, 'g', 17), QString::number(w.dblMenseki2), w.strMensekiTax, w.strBuild1,
        w.strBuild2, QString::number(w.lngChikunensu), w.strType, w.strKaisu, QString::number(w.lngTrainNo),
        w.strTrainName, QString::number(w.lngStationNo1), QString::number(w.lngStationNo2), w.strStationName1,
        w.strStationName2, w.strBusChk, QString::number(w.intWalk1), QString::number(w.intWalk2),
        QString::number(w.Distance), w.strSyougaku, w.strChuugaku, w.strPost, w.strAddress,
        QString::number(w.dbEvaluate1), QString::number(w.dbEvaluate2), w.strTokusenCode.left(8),
        w.strTokuCode.right(8), w.strBukkenNo, w.strBukkenCode};
    *os << parts.join(QLatin1Char('|')).toStdString();
}

class CustomerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigSetting.WalkMode = 0;
        // The databases have to exist before they can be opened, so preparing comes first.
        mShellKt::PrepareDatabases({QString(), QStringLiteral("3")});
        mShellKt::OpenMainDatabase(db);
        // Floor-plan types of this fixture's own in place of the shipped ones.
        exec(QStringLiteral("DELETE FROM B_間取マスタ"), {});
        const QVariantList layouts[] = {{1, QStringLiteral("k")}, {2, QStringLiteral(" dk ")}, {3, QStringLiteral("LDK")}};
        // The plan number is appended as the display order: {1, "k"} binds 1, "k", 1.
        for (const QVariantList& l : layouts)
            exec(QStringLiteral("INSERT INTO B_間取マスタ (間取番号,間取,表示順) VALUES (?,?,?)"), l + QVariantList{l[0]});
        rooms.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
        rooms.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        // Reading comes after the inserts, otherwise the converter would hold the master's earlier
        // content.
        rooms.ReadMadori();
    }
    void TearDown() override {
        ConfigSetting.WalkMode = 0;
        StoreTables::setSelectNumber(QString());
        mShellKt::CloseObjects(db);
    }
    void exec(const QString& sql, const QVariantList& params = {}) { db.execute(sql, params); }
    // The rows of a query, each as its columns' texts joined by "|" (Null as "~").
    QStringList rows(const QString& sql) {
        return queryRows(db, sql);
    }

    // Declared first and so destroyed last, after the database and the converter.
    TempAppFolder folder;
    ldb::Database db;
    cRoomConverter rooms;
};
