/*
 * Tests the log writer, which keeps one database file per month, from the first record to the
 * repair of a damaged file. Records go in through WriteProc or Write under the fixture's test
 * clock and are read back with rows(). The switches LoggingOn and LogErrModeOn, the flag
 * LogDbCreateFailed and the sink are state shared by the whole module, so a test sets what it
 * depends on. The fixture collects message boxes in boxes and answers the repair question with
 * questionAnswer. The last two tests work as a pair: one starts several processes, and the other
 * is what those processes run.
 */
#include "LogFixture.h"

#include "core/shellkt/mShellKt_db.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/db/Transaction.h"
#include "support/ProcessRace.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace mLogData;

TEST_F(LogFixture, FirstActionOfAMonthCreatesItsFileWithOneRecord) {
    EXPECT_FALSE(QFileInfo::exists(folder.path("log")));
    // The tenth and last free field is filled while the third to ninth stay empty, so an argument
    // that is lost or shifted on the way shows up in Func10.
    WriteProc(LoggingOn, "保存", "物件マスタ", "物件No-12", "", "", "", "", "", "", "", "末尾");

    ASSERT_TRUE(QFileInfo::exists(monthFile()));
    ldb::Database db =
        ldb::Engine::instance().defaultWorkspace().openDatabase(monthFile(), false, false, connectText());
    // The table definition is copied out and the database closed, so the file is free again before
    // rows() reads it.
    const ldb::TableDef def = db.tableDef("LogData");
    db.close();
    QStringList names;
    for (const ldb::FieldDef& f : def.fields) {
        names << f.name;
        EXPECT_EQ(f.type, ldb::FieldType::Text) << f.name.toStdString();
    }
    EXPECT_EQ(names, (QStringList{"Date", "User", "Action", "Func01", "Func02", "Func03", "Func04", "Func05", "Func06",
                                  "Func07", "Func08", "Func09", "Func10"}));

    const QList<QStringList> r = rows();
    ASSERT_EQ(r.size(), 1);
    // The date is stored as text with a two-digit year, like the other twelve fields: 14 June 2024
    // 09:05:03 becomes 24/06/14 09:05:03.
    EXPECT_EQ(r[0], (QStringList{"24/06/14 09:05:03", WindowsUserName(), "保存", "物件マスタ", "物件No-12", "", "", "",
                                 "", "", "", "", "末尾"}));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(LogDbCreateFailed);
}

TEST_F(LogFixture, NewMonthGoesToANewFileAndLeavesTheOldOne) {
    // The writes lie two seconds apart across the end of the month. The file follows from the
    // clock at each write, so June keeps its one record and July gets its own file with two.
    at(2024, 6, 30, 23, 59, 59);
    WriteProc(true, "LogIn ", "--------------------", "Version7.25 QX");
    at(2024, 7, 1, 0, 0, 1);
    WriteProc(true, "LogOut", "--------------------");
    WriteProc(true, "LogOut", "--------------------");
    EXPECT_EQ(rows(2024, 6).size(), 1);
    EXPECT_EQ(rows(2024, 7).size(), 2);
    EXPECT_EQ(rows(2024, 7)[0][0], QStringLiteral("24/07/01 00:00:01"));
}

TEST_F(LogFixture, LoggingSwitchAndErrorModeComeFromSysDat) {
    struct Case {
        const char* logging;     // nullptr: key missing
        const char* errMode;
        bool loggingOn, errOn;
    };
    // For Logging, "0" means off, while an empty value, another number such as "2" and a missing
    // key mean on. LogErrMode is on for "1" or a missing key and off for "0".
    const Case cases[] = {{"0", "0", false, false}, {"", "1", true, true}, {"2", "0", true, false},
                          {nullptr, nullptr, true, true}};
    const QString file = AppFolder() + "system\\SysDat.ini";
    for (const Case& c : cases) {
        // Each case starts from a new file, because keys written by the case before would
        // otherwise hide a missing one.
        QFile::remove(AppEnv::nativePath(file));
        cPrivateProfile ini;
        ini.setFileName(file);
        ini.setSectionName("System");
        ini.setKeyName("Other");
        // This unrelated key makes the file and its section exist even when both settings are
        // absent, so the last case tests missing keys and not a missing file.
        ini.SetString("x");
        if (c.logging) {
            ini.setKeyName("Logging");
            ini.SetString(QString::fromUtf8(c.logging));
        }
        if (c.errMode) {
            ini.setKeyName("LogErrMode");
            ini.SetString(QString::fromUtf8(c.errMode));
        }
        // One call reads both settings: it returns the logging switch and sets LogErrModeOn on the
        // way, so it has to run before the next check.
        EXPECT_EQ(ReadLogSetting("System", "Logging", file), c.loggingOn) << c.logging;
        EXPECT_EQ(LogErrModeOn, c.errOn) << c.errMode;
        // After the read a missing key answers "1", while a key that was present keeps its own
        // text, even when that is empty.
        ini.setKeyName("Logging");
        EXPECT_EQ(ini.GetString(), c.logging ? QString::fromUtf8(c.logging) : QStringLiteral("1"));
        ini.setKeyName("LogErrMode");
        EXPECT_EQ(ini.GetString(), c.errMode ? QString::fromUtf8(c.errMode) : QStringLiteral("1"));
    }
}

// The month's file is made while the caller has a transaction open on its own data:
// the file is complete at once, never part of (or rolled back with) that transaction.
TEST_F(LogFixture, MonthFileMadeInsideACallersTransactionHasItsTableAtOnce) {
    ldb::Workspace& ws = ldb::Engine::instance().defaultWorkspace();
    ldb::Engine::instance().createDatabase(folder.path("data.mdb")).close();
    ldb::Database data = ws.openDatabase(folder.path("data.mdb"));
    {
        // No month file exists at this point, so WriteProc has to create the file and its table
        // while tx is open on the default workspace.
        ldb::Transaction tx(ws);
        WriteProc(true, "保存", "物件マスタ");
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();
        tx.rollback();
    }
    data.close();
    // The caller's rollback is already done, so a record found here was stored independently of
    // tx.
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();
}

TEST_F(LogFixture, LoggingOffCreatesNothing) {
    const QString file = AppFolder() + "system\\SysDat.ini";
    cPrivateProfile ini;
    ini.setFileName(file);
    ini.setSectionName("System");
    ini.setKeyName("Logging");
    ini.SetString("0");
    // ReadLogSetting only reports the switch; the caller has to store it in LoggingOn and pass
    // that to WriteProc.
    LoggingOn = ReadLogSetting("System", "Logging", file);
    WriteProc(LoggingOn, "保存", "物件マスタ");
    EXPECT_FALSE(QFileInfo::exists(folder.path("log")));
    // A write that is switched off never tries to create the file, so it must not count as a
    // failed creation.
    EXPECT_FALSE(LogDbCreateFailed);
}

TEST_F(LogFixture, DamagedMonthIsRepairedAndLaterWritesSucceed) {
    WriteProc(true, "保存", "物件マスタ"); // creates the folder
    // The file is damaged after a normal first write, since writeFile needs the log folder to
    // exist.
    const QByteArray garbage = QByteArray("this is not a database ").repeated(200);
    writeFile(monthFile(), garbage);

    WriteProc(true, "削除", "物件マスタ");
    // The first box reports the failed write and the second asks whether to repair. The fixture's
    // answer lets the repair go ahead.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, QStringLiteral("LogData WriteProc"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ログデータ書込中にエラーが発生しました\n\nErrNo：")));
    // The mask keeps the icon bits and drops those for the buttons and the default button.
    EXPECT_EQ(boxes[0].buttons & 0x70, int(MsgBox::vbCritical));
    EXPECT_EQ(boxes[1].title, QStringLiteral("データベース破損"));
    EXPECT_EQ(boxes[1].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation);

    // The damaged copy is kept, a working file is in place and holds the repair record.
    EXPECT_EQ(readFile(folder.path("log\\Errdb\\C_2000-202406")), garbage);
    QList<QStringList> r = rows();
    // The record whose write met the damage is not written again: the new file holds the repair
    // record alone, with no 削除 row.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][2], QStringLiteral("修復"));
    EXPECT_EQ(r[0][3], QStringLiteral("ログデータベース破損時"));
    EXPECT_EQ(r[0][4], QStringLiteral("ログデータベースの修復を行いました。"));
    EXPECT_FALSE(QFileInfo::exists(folder.path("log\\restoration20240614.log")));

    WriteProc(true, "保存", "顧客カルテ");
    // The repair record plus this one make two. The box count stays at 2, so the write reached the
    // repaired file without another error.
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(LogFixture, RepairKeepsTheReadableRecords) {
    // A file the engine opens but whose LogData is gone is "damaged" for the
    // writer; the repair keeps the file's readable content (none here) and works.
    WriteProc(true, "保存", "物件マスタ");
    WriteProc(true, "削除", "物件マスタ");
    // Calls the repair directly on an intact file. Both records survive in their order, the repair
    // adds its own as the third, and a copy is kept under Errdb.
    restoration(mLogData::monthFilePath(2024, 6));
    const QList<QStringList> r = rows();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0][2], QStringLiteral("保存"));
    EXPECT_EQ(r[1][2], QStringLiteral("削除"));
    EXPECT_EQ(r[2][2], QStringLiteral("修復"));
    EXPECT_TRUE(QFileInfo::exists(folder.path("log\\Errdb\\C_2000-202406")));
}

TEST_F(LogFixture, DamagedMonthWithErrorModeOffOrCancelIsLeftAlone) {
    WriteProc(true, "保存", "物件マスタ");
    const QByteArray garbage = QByteArray("garbage ").repeated(300);
    // With error mode off the failure stays silent. With it on, the error and the question both
    // appear, and Cancel declines the repair. The file must keep its exact bytes either way, so it
    // is rewritten and the boxes are cleared for each round.
    for (bool errMode : {false, true}) {
        writeFile(monthFile(), garbage);
        boxes.clear();
        LogErrModeOn = errMode;
        questionAnswer = MsgBox::vbCancel;
        WriteProc(true, "削除", "物件マスタ");
        EXPECT_EQ(boxes.size(), errMode ? 2 : 0);
        EXPECT_EQ(readFile(monthFile()), garbage);
        EXPECT_FALSE(QFileInfo::exists(folder.path("log\\Errdb")));
    }
}

TEST_F(LogFixture, WriteFollowsTheRunsSwitchAndAReplacedSinkTakesTheRecordsInsteadOfTheFile) {
    QStringList got;
    // The sink is called with the record itself. Joining the action with the first and tenth
    // fields shows that the whole argument list arrives in place.
    setSink([&](const Record& r) { got << r.action + u'|' + r.func[0] + u'|' + r.func[9]; });
    const struct {
        bool loggingOn;
        bool always;  // written whatever the switch says
        bool written;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        got.clear();
        LoggingOn = c.loggingOn;
        // WriteProc obeys the flag it is given, so true writes even while LoggingOn is false.
        // Write has no such argument and follows LoggingOn, which is why the first case yields
        // nothing.
        if (c.always)
            WriteProc(true, "出力", "ホームページ", "", "", "", "", "", "", "", "", "末尾");
        else
            Write("出力", "ホームページ", "", "", "", "", "", "", "", "", "末尾");
        EXPECT_EQ(got, c.written ? QStringList{"出力|ホームページ|末尾"} : QStringList{}) << c.loggingOn << c.always;
    }
    // An empty sink sends records to the file again. It must be reset before got goes out of
    // scope, because the sink holds a reference to it.
    setSink({});
    LoggingOn = true;
    // Checked before the next Write, which creates the folder: while the sink was set, nothing
    // reached the disk.
    EXPECT_FALSE(QFileInfo::exists(folder.path("log")));
    Write("保存", "物件マスタ");
    EXPECT_EQ(rows().size(), 1);
}

// Programs started together on a new installation each need the log password before
// the first record: they all end with the one password the settings file holds, so a
// month file made by one of them opens in the others.
TEST_F(LogFixture, ProgramsStartingTogetherAgreeOnOneLogPassword) {
    mShellKt::DbPassword(QStringLiteral("LogDbPassword")); // the shipped settings file, without one
    QStringList outputs;
    for (int i = 0; i < 6; ++i)
        outputs << folder.path(QStringLiteral("pw%1.txt").arg(i));
    const auto workers = ProcessRace::start(folder.folder(), QStringLiteral("LOG_PASSWORD_WORKER"), outputs,
                                            QStringLiteral("LogPasswordWorker.*"));
    // Equal passwords collapse into one entry, so a set of size 1 means that all six workers
    // agree.
    QSet<QString> seen;
    for (size_t i = 0; i < workers.size(); ++i) {
        // A worker's output is read after its process has ended, with up to 60 seconds allowed for
        // each.
        ASSERT_TRUE(workers[i]->waitForFinished(60000));
        EXPECT_EQ(workers[i]->exitCode(), 0) << workers[i]->readAll().toStdString();
        QFile f(outputs[int(i)]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        seen << QString::fromUtf8(f.readAll());
    }
    // The workers changed the settings file from outside this process. Without dropping the cache,
    // the comparison below could use the content read before they started.
    IniFile::clearCache();
    ASSERT_EQ(seen.size(), 1) << seen.values().join(u' ').toStdString();
    EXPECT_EQ(*seen.begin(), mShellKt::DbPassword(QStringLiteral("LogDbPassword")));
    // The length check also rules out workers that agree on an empty password.
    EXPECT_EQ(seen.begin()->size(), 15);
}

// Runs only as a worker of the test above.
TEST(LogPasswordWorker, Reads) {
    const QString out = qEnvironmentVariable("LOG_PASSWORD_WORKER");
    // In an ordinary run the variable is not set and the test skips itself. In a worker it names
    // the file to write the result to.
    if (out.isEmpty())
        GTEST_SKIP();
    // Holds each worker until the common start, so that they ask for the password at nearly the
    // same time.
    ProcessRace::waitForStart(out);
    const QString pw = mLogData::logPassword();
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pw.toUtf8());
    f.close();
    // The result is written and closed under another name first, so a file named out is complete
    // as soon as it exists.
    QFile::rename(out + QStringLiteral(".part"), out);
}
