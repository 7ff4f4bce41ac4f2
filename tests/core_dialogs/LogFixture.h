/*
 * Gives each log test a fixed starting state and the means to read back what was logged. SetUp
 * installs the clock, the switches and the box handler; TearDown takes the sink, the handler and
 * the fixed time away again, since these are shared by the whole process and would reach the next
 * test. Between the two, a test moves the clock with at(), writes records and compares rows() or
 * boxes.
 */
#pragma once
// A small installation for operation-log tests: its own AppFolder, a fixed
// clock, both switches on and every message box recorded and answered.

#include "core/log/mLogData.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

struct LogFixture : ::testing::Test {
    TempAppFolder folder;
    // Filled by the handler from SetUp; a test that installs its own handler has to append the
    // requests itself.
    QList<MsgBox::Request> boxes;
    int questionAnswer = MsgBox::vbOK;

    void SetUp() override {
        QDir().mkpath(folder.path("system"));
        // June 2024 matches the default arguments of monthFile() and rows(), so a test that leaves
        // the clock alone can omit them.
        Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(9, 5, 3)));
        mLogData::LoggingOn = true;
        mLogData::LogErrModeOn = true;
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            // The low four bits hold the button set, the higher ones icon and default button. An
            // OK/Cancel question with an icon, 1 + 32 = 33, is thus still recognised as 1 and gets
            // questionAnswer.
            return (r.buttons & 0x0F) == MsgBox::vbOKCancel ? questionAnswer : int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        mLogData::setSink({});
        mLogData::LoggingOn = true;
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
    }

    QString monthFile(int year = 2024, int month = 6) const {
        return AppEnv::nativePath(mLogData::monthFilePath(year, month));
    }
    void at(int year, int month, int day, int h = 9, int m = 0, int s = 0) {
        Clock::setFixed(QDateTime(QDate(year, month, day), QTime(h, m, s)));
    }
    // Every row of a month's file, oldest first, as lists of the 13 texts.
    QList<QStringList> rows(int year = 2024, int month = 6) const {
        QList<QStringList> out;
        ldb::Database db = ldb::Engine::instance().defaultWorkspace().openDatabase(monthFile(year, month), false, false,
                                                                                   mLogData::connectText());
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM LogData"), ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.field(i).text();
            out << row;
        }
        rs.close();
        db.close();
        return out;
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // ASSERT_TRUE leaves only this function; the calling test runs on after the failure is
        // recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        // A file that cannot be opened gives the same empty result as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
