/*
 * Gives the postal tests a common base: each test gets its own folder with prepared databases, and
 * message boxes and log records go into lists instead of onto the screen or into a real log.
 * Scripted answers feed the boxes, while the static helpers write and read the tables directly, so
 * a test can compare what a dialog shows with what is stored.
 */
#pragma once
// A temporary installation with a filled postal table, scripted message boxes and a
// recorded operation log.

#include <QString>
#include <gtest/gtest.h>

#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "core_dialogs2/DialogTestHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "support/TempAppFolder.h"

inline QString U(const char16_t* s) { return QString::fromUtf16(s); }

using Pair = std::pair<QString, QString>;

struct PostalFixture : ::testing::Test {
    TempAppFolder folder;
    QList<MsgBox::Request> boxes;
    QList<int> answers;  // answered in turn; vbOK / vbYes once they run out
    QList<mLogData::Record> log;

    void SetUp() override {
        mShellKt::PrepareDatabases();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            if (!answers.isEmpty())
                return answers.takeFirst();
            // The low three bits of the flags hold the button set, so an icon or default-button
            // flag added to them does not hide a yes/no box.
            return (r.buttons & 7) == MsgBox::vbYesNo ? int(MsgBox::vbYes) : int(MsgBox::vbOK);
        });
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log.append(r); });
    }
    // Both callbacks capture this fixture, so they have to go before it is destroyed.
    void TearDown() override {
        MsgBox::setHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = false;
    }

    // Values are bound, but the table name is joined into the SQL text and must be a plain table
    // name.
    static void insert(const QList<Pair>& rows, const QString& table = QStringLiteral("郵便番号")) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        for (const auto& [code, address] : rows)
            db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (郵便番号, 住所) VALUES (?, ?)"), {code, address});
        mShellKt::CloseObjects(db);
    }
    // Every stored row, in order.
    static QList<Pair> stored(const QString& table = QStringLiteral("郵便番号")) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 郵便番号, 住所 FROM ") + table +
                                             QStringLiteral(" ORDER BY 郵便番号, 住所"));
        QList<Pair> out;
        for (; !rs.eof(); rs.moveNext())
            out.append({rs[0].value().toString(), rs[1].value().toString()});
        rs.close();
        mShellKt::CloseObjects(db);
        return out;
    }
    QStringList prompts() const {
        QStringList out;
        for (const auto& b : boxes)
            out << b.prompt;
        return out;
    }
};
