#include "LogFixture.h"

#include <QFileInfo>
#include <sqlite3.h>

using namespace mLogData;

// A first start that ended between making the month's file and its table leaves a
// file without LogData. The first record asks once, the repair gives the file its
// table, and the start goes on without further questions then or later.
TEST_F(LogFixture, MonthFileWithoutItsTableIsRepairedOnceAndWritesGoOn) {
    QDir().mkpath(folder.path("log"));
    ldb::Engine::instance().createDatabase(monthFile(), connectText()).close();
    int questions = 0;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        if (r.title == QStringLiteral("データベース破損"))
            return ++questions < 5 ? int(MsgBox::vbOK) : int(MsgBox::vbCancel);  // ends a loop, should there be one
        return int(MsgBox::vbOK);
    });

    WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, QStringLiteral("LogData WriteProc"));
    EXPECT_FALSE(LogDbCreateFailed);
    QList<QStringList> r = rows();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][2], QStringLiteral("修復"));
    EXPECT_TRUE(QFileInfo::exists(folder.path("log\\Errdb\\C_2000-202406")));

    // The next records, of this start and of the next, go in without a box.
    WriteProc(true, "ログイン名", "user");
    WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(rows().size(), 3);
}

// When the repair cannot make a working file, the question is not asked again for
// the repair's own record.
TEST_F(LogFixture, RepairThatDoesNotHelpIsOfferedOnlyOnce) {
    WriteProc(true, "保存", "物件マスタ");
    // A LogData that refuses every row: the repair keeps it (its rows still read).
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(monthFile()).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON LogData BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    int questions = 0;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        if (r.title == QStringLiteral("データベース破損"))
            return ++questions < 5 ? int(MsgBox::vbOK) : int(MsgBox::vbCancel);
        return int(MsgBox::vbOK);
    });
    WriteProc(true, "削除", "物件マスタ");
    WriteProc(true, "削除", "物件マスタ");
    EXPECT_EQ(questions, 1);
}
