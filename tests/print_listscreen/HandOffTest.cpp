// The further CSV files and the partner hand-offs of the list printing screen: the
// customers' wishes beside a customer export, the owner list, Orvot and Sprout with a fake
// launcher, their lock file and account, and a partner database as an SQLite fixture.
#include "ListScreenFixture.h"

#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/cStoreContext.h"
#include "core/accounts/dPassInp.h"
#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/os/mShlwVB.h"
#include "core/shellkt/mQuery.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/Launcher.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "print/csv/ListCsv.h"
#include "ui/WaitPointer.h"

namespace {

// Runs the exports and the partner hand-offs from the button down to the files on disk, with what
// lies outside the screen replaced: the user's right, the program launcher, the clock, the log and
// the save dialog. HandOff puts these replacements in place for the whole process in SetUp and has
// to take them out in TearDown. A test first builds the partner's side (folder, registry entry,
// history database), then opens the screen, clicks, and reads the CSV files, box titles, recorded
// actions and started programs. The failing runs are checked for what they must not do: start a
// program, record a run or replace a file.
class HandOffStore : public cStoreContext {
public:
    // Level 1 lets the owner list through, level 3 is refused. A test can change it while the
    // screen is open, because the override reads it at each call.
    int level = 1;
    int VPNReadAdminLevel() const override { return level; }
};

// Runs nothing and records each start as the program's file name and its arguments joined with
// "|". "Orvot.exe|" is therefore a start without arguments, and the temporary install folder stays
// out of the expectations.
class LauncherSpy : public Launcher {
public:
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        // 0 is the answer of a start that failed. It is not recorded, so the list holds successful
        // starts only.
        if (fail)
            return 0;
        started << QFileInfo(program).fileName() + u'|' + arguments.join(u'|');
        // The number has no meaning of its own; it only has to differ from the 0 of a failed
        // start.
        return 4711;
    }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString&) override { return true; }
    QStringList started;
    bool fail = false;
};

class HandOff : public ListScreenFixture {
protected:
    // The base comes first because the folders made below lie in its data folder. The replacements
    // are in place before a test opens the screen.
    void SetUp() override {
        ListScreenFixture::SetUp();
        setStoreContext(&store);
        Launcher::setInstance(&launcher);
        // The fixed time decides names and ages in the tests: 2026-03-04 gives the 260304 in the
        // wish file's name, and the age of a lock file is counted back from 09:30:20.
        Clock::setFixed(QDateTime(QDate(2026, 3, 4), QTime(9, 30, 20)));
        // Kept so that TearDown can set the switch back to what it was and not simply to off.
        logging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        // Only the action's name is kept of each record. The sink holds this fixture, so it must
        // be removed before the fixture goes.
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action; });
        // The path is read when the dialog is asked for, so a test can set chosen at any point
        // before the click.
        FileChooser::setSaveHandler([this](const FileChooser::SaveRequest&) { return chosen; });
        QDir().mkpath(folder.path(QStringLiteral("system/output")));
        QDir().mkpath(folder.path(QStringLiteral("Output")));
        ASSERT_TRUE(partners.isValid());
    }
    // The launcher, the store and the sink live in this object, so they are unhooked here, before
    // its members are destroyed. The write failure is switched off as well, since it would
    // otherwise hit the next test.
    void TearDown() override {
        ListCsv::Output::setFailAtLine(0);
        FileChooser::setSaveHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = logging;
        Clock::setFixed({});
        Launcher::setInstance(nullptr);
        setStoreContext(nullptr);
        // The setting is global, and the Sprout tests put an account into it.
        ConfigSetting.HostName.clear();
        ListScreenFixture::TearDown();
    }
    // A partner's install folder (outside the data folder) with its program.
    QString installPartner(const QString& key, const QString& program) {
        // The folder lies in its own temporary directory, apart from the data folder, so the
        // program can only be found through the registry entry written below.
        const QString dir = partners.path() + u'/' + key;
        QDir().mkpath(dir);
        QFile exe(dir + u'/' + program);
        EXPECT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.write("#!/bin/sh\n");
        exe.close();
        // Where files have an execute permission, a freshly written one lacks it; it is added so
        // that the file counts as a program there.
        exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                           | QFile::ReadOther | QFile::ExeOther);
        RegistryStore::createKey(RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Brannock\\") + key);
        // The stored path ends in a slash, as the returned one does, so the tests can append file
        // names directly.
        RegistryStore::writeValue(RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Brannock\\") + key,
                                  QStringLiteral("InstallRoot"), dir + u'/');
        return dir + u'/';
    }
    // Writes a CSV settings file: the number of columns, then Field1, Field2 and so on, each with
    // the column's position in the query's field list, counted from 0. A column the query does not
    // have is written as -1. The path returned is in the form CsvSettingFiles takes.
    QString settings(const QString& name, const QStringList& columns, const QStringList& fields) {
        const QString file = QStringLiteral("output\\") + name;
        writeIni(file, QStringLiteral("SetCount"), QStringLiteral("Count"), QString::number(columns.size()));
        for (qsizetype i = 0; i < columns.size(); ++i)
            writeIni(file, QStringLiteral("Fields"), QStringLiteral("Field") + QString::number(i + 1), QString::number(fields.indexOf(columns[i])));
        return AppFolder() + QStringLiteral("system\\") + file;
    }
    // Opens the query only for its field names, so the positions in a settings file follow the
    // real order of the query. No rows are read.
    QStringList fieldsOf(const QString& sql) {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs[i].name();
        rs.close();
        return out;
    }
    // A file that cannot be opened gives an empty text, and splitting that still gives one
    // element. The callers therefore check the number of lines before they look at single ones.
    QString text(const QString& path) {
        QFile f(AppEnv::nativePath(path));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    // The time is counted back from the fixed clock: 10 minutes ago is written as 2026/03/04
    // 09:20:20, so the age is exact however long the test takes.
    void lockAt(const QString& file, int minutesAgo) {
        QFile f(AppEnv::nativePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<?xml version=\"1.0\"?><Lock><LockTime>%1</LockTime></Lock>")
                    .arg(Clock::now().addSecs(-60 * minutesAgo).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")))
                    .toUtf8());
    }

    HandOffStore store;
    LauncherSpy launcher;
    QTemporaryDir partners;
    bool logging = false;
    QStringList log;
    QString chosen;
};

TEST_F(HandOff, TheTickedCustomersWishesFollowTheirExport) {
    for (int no : {1, 2, 3})
        addCustomer(no, QStringLiteral("ア") + QString::number(no));
    // The feature code is 01 for each wish; only the two values that the test looks for in the
    // lines vary.
    const auto wish = [this](int no, int wishNo, const QVariant& special, const QVariant& built) {
        db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,特選コード,特色コード,築年月min) VALUES (?,?,?,?,?)"),
                   {no, wishNo, special, QStringLiteral("01"), built});
    };
    // Inserted out of order on purpose: the file has to run 1/1, 1/2, 3/1, by customer and then by
    // wish number.
    wish(3, 1, QStringLiteral("1"), QString());
    wish(1, 2, QVariant(), QStringLiteral("2001/01"));
    wish(1, 1, QStringLiteral("11"), QString());
    wish(2, 1, QStringLiteral("1"), QString());
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(3)"));
    // The positions are taken from the same query the customer export uses, so the column lands on
    // the right field.
    const QString set = settings(QStringLiteral("c.set"), {QStringLiteral("顧客番号")}, fieldsOf(w->CsvTemplateSql(3)));
    // This switch adds the wish file to the customer export; the list's own file does not depend
    // on it.
    writeIni(QStringLiteral("output\\c.set"), QStringLiteral("Option"), QStringLiteral("CustHopeOutPut"), QStringLiteral("1"));
    w->CsvSettingFiles[1] = set;
    const int c = grid->ColIndex(QStringLiteral("選択"));
    // The row is found by the customer's number, because the list's order is not the point here.
    grid->setTextMatrix(grid->FindRow(QStringLiteral("2"), 1, grid->ColIndex(QStringLiteral("顧客番号"))), c, kOff);
    chosen = AppFolder() + QStringLiteral("Output\\c.csv");
    ctl<QPushButton>(w, QStringLiteral("pbCsvEx"))->click();
    // The wish file's name is not asked for: it lies in the folder of the chosen file and starts
    // with the date of the fixed clock.
    const QStringList lines = text(AppFolder() + QStringLiteral("Output\\260304-顧客希望条件.csv")).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4) << messages.join(u'|').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"顧客番号\",\"希望番号\"")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"1\",\"1\",")));
    // The value is put behind its word: code 11 becomes 特選11, a null code leaves 特選 alone, and the
    // month 2001/01 becomes 築年2001/01.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"特選11\"")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"1\",\"2\",")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"特選\"")) && lines[2].contains(QStringLiteral("\"築年2001/01\"")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\"3\",\"1\",")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("\"特色01\"")));
    EXPECT_EQ(lines.size(), 5);  // no line of the unticked customer 2; the last line's break
    // no wish of the listed customers: no file
    QFile::remove(AppEnv::nativePath(AppFolder() + QStringLiteral("Output\\260304-顧客希望条件.csv")));
    db.execute(QStringLiteral("DELETE FROM 顧客希望管理"));
    ctl<QPushButton>(w, QStringLiteral("pbCsvEx"))->click();
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(AppFolder() + QStringLiteral("Output\\260304-顧客希望条件.csv"))));
}

// The customers' export is logged once its file is written, even when the wishes' file
// after it cannot be replaced (its error box says so).
TEST_F(HandOff, ACustomerExportWhoseWishFileFailsIsStillLogged) {
    addCustomer(1, QStringLiteral("ア1"));
    db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,特色コード) VALUES (1,1,'01')"));
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(3)"));
    const QString set = settings(QStringLiteral("c.set"), {QStringLiteral("顧客番号")}, fieldsOf(w->CsvTemplateSql(3)));
    writeIni(QStringLiteral("output\\c.set"), QStringLiteral("Option"), QStringLiteral("CustHopeOutPut"), QStringLiteral("1"));
    w->CsvSettingFiles[1] = set;
    // A folder in the wish file's place: the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(AppEnv::nativePath(AppFolder() + QStringLiteral("Output\\260304-顧客希望条件.csv"))));
    chosen = AppFolder() + QStringLiteral("Output\\c.csv");
    // Emptied just before the click, so that the single record and the last message below belong
    // to this export.
    log.clear();
    messages.clear();
    ctl<QPushButton>(w, QStringLiteral("pbCsvEx"))->click();
    // The customers' own file is complete although the run ends in an error box, which is why the
    // record below is right.
    EXPECT_TRUE(text(chosen).startsWith(QStringLiteral("\"顧客番号\"")));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Csv出力中に予期せぬエラーが発生しました。"))) << messages.last().toStdString();
    EXPECT_EQ(log, QStringList{QStringLiteral("ＣＳＶ出力")});
}

TEST_F(HandOff, TheOwnerListAsksTheRightButNoPasswordAndHoldsOnlyOwners) {
    // Kinds 4, 5 and 7 count as owners, 1 and 3 do not, and number 0 is left out although its kind
    // is 4. That leaves 2, 3 and 4, in the order of their kana.
    const struct {
        int no, kind;
        const char16_t* kana;
    } agents[] = {{0, 4, u"ア"}, {1, 1, u"イ"}, {2, 4, u"ウ"}, {3, 5, u"ウ"}, {4, 7, u"エ"}, {5, 3, u"オ"}};
    for (const auto& a : agents)
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者名フリガナ,業者種別,業者メモ) VALUES (?,?,?,?,?)"),
                   {a.no, QStringLiteral("業者") + QString::number(a.no), QString::fromUtf16(a.kana), a.kind, QStringLiteral("  a\r\nb ")});
    fEstPrnt* w = open(0);
    chosen = AppFolder() + QStringLiteral("Output\\o.csv");
    // The right is checked before anything else: a single message and no file at the chosen path.
    store.level = 3;
    w->cmdOwnerOutPut_Click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("権限がありません。")});
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(chosen)));
    store.level = 1;
    // a CSV password is set, yet the owner list does not ask for it
    db.execute(QStringLiteral("DELETE FROM データパスマスタ WHERE 用途ID=2"));
    db.execute(QStringLiteral("INSERT INTO データパスマスタ (用途ID, Password) VALUES (2, ?)"), {StoredPassword::hash(QStringLiteral("csv"))});
    // The password is held in memory, so the new one only counts after this read.
    PassWord().ReadPassword();
    // Shared with the timer and not taken by reference: if no event loop runs, the timer can still
    // be waiting when this test returns.
    const auto asked = std::make_shared<bool>(false);
    // A password box would stop the test in its own event loop. The timer runs inside that loop,
    // notes that the box was there and cancels it, so a wrong question ends in a failed check and
    // not in a hang.
    QTimer::singleShot(0, [asked] {
        if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
            *asked = true;
            d->cmdCancel_Click();
        }
    });
    ProgressWatch watch;
    w->cmdOwnerOutPut_Click();
    EXPECT_FALSE(*asked);
    EXPECT_EQ(watch.seen, upTo(3));  // the running row number of each owner
    const QStringList lines = text(chosen).split(QStringLiteral("\r\n"));
    // The heading, three owners and the empty piece after the last line break make 5.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("業者No,")));
    const QStringList numbers = {lines[1].section(u',', 0, 0), lines[2].section(u',', 0, 0), lines[3].section(u',', 0, 0)};
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("\"2\""), QStringLiteral("\"3\""), QStringLiteral("\"4\"")}));
    // The line break inside the memo becomes the text |CRLF|, so one owner stays on one line and
    // the split above holds.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"  a|CRLF|b\"")));  // leading blanks kept, trailing dropped
    // no owner: the message and no file
    QFile::remove(AppEnv::nativePath(chosen));
    // Kinds 1 and 3 stay in the table, so the message comes from the choice of owners and not from
    // an empty table.
    db.execute(QStringLiteral("DELETE FROM 業者マスタ WHERE 業者種別>=4"));
    messages.clear();
    w->cmdOwnerOutPut_Click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("データがありません。")});
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(chosen)));
}

TEST_F(HandOff, OrvotGetsTheUsersFileOrNothing) {
    installPartner(QStringLiteral("Orvot"), QStringLiteral("Orvot.exe"));
    addCustomer(1, QStringLiteral("ア"));
    addCustomer(2, QStringLiteral("イ"));
    writeIni(QStringLiteral("output\\Orvot.setPK"), QStringLiteral("SetCount"), QStringLiteral("Count"), QStringLiteral("2"));
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(3)"));
    ASSERT_TRUE(ctl<QPushButton>(w, QStringLiteral("pbOrvot"))->isVisibleTo(w)) << w->OrvotFolder().toStdString();
    // none ticked: the question, answered No then Yes
    w->ChkGet_Click(false);
    answer = MsgBox::vbNo;
    ctl<QPushButton>(w, QStringLiteral("pbOrvot"))->click();
    EXPECT_TRUE(launcher.started.isEmpty());
    answer = MsgBox::vbYes;
    ctl<QPushButton>(w, QStringLiteral("pbOrvot"))->click();
    // Yes starts the program on its own, without a file to read.
    EXPECT_EQ(launcher.started, QStringList{QStringLiteral("Orvot.exe|")});
    // The same question was asked at both clicks, once for each answer.
    EXPECT_EQ(titles, (QStringList(2, QStringLiteral("選択データなし"))));
    // the file of this user, then the program with it
    launcher.started.clear();
    answer = MsgBox::vbOK;
    w->ChkGet_Click(true);
    ctl<QPushButton>(w, QStringLiteral("pbOrvot"))->click();
    const QString file = AppFolder() + QStringLiteral("Temp\\taro\\Orvot.csv");
    EXPECT_EQ(launcher.started, QStringList{QStringLiteral("Orvot.exe|-r|") + AppEnv::nativePath(file)});
    // The heading and the two ticked customers.
    EXPECT_EQ(text(file).count(QStringLiteral("\r\n")), 3);
    // Two starts but one record: the start without customers, after Yes, left none.
    EXPECT_EQ(log, QStringList{QStringLiteral("Orvot起動")});
    // a writer failure starts nothing and records nothing
    launcher.started.clear();
    // The second line is the first customer below the heading, so the writer fails after it has
    // begun. The three line breaks counted at the end are those of the file written before, which
    // stays in place.
    ListCsv::Output::setFailAtLine(2);
    ctl<QPushButton>(w, QStringLiteral("pbOrvot"))->click();
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_EQ(log.size(), 1);
    EXPECT_EQ(text(file).count(QStringLiteral("\r\n")), 3);
}

TEST_F(HandOff, SproutLockAccountFilesAndDeletions) {
    const QString root = installPartner(QStringLiteral("Sprout"), QStringLiteral("SproutConv.exe"));
    // the account number
    const struct {
        // The account is the run of digits behind the underscore: _25 gives 25, and _1x gives 1
        // because reading stops at the x. Full-width letters in the name are accepted, and another
        // host or an empty one gives 0.
        const char16_t* host;
        int account;
    } hosts[] = {{u"@kelto2000_25", 25}, {u"ｋｅｌｔｏ2000_1x", 1}, {u"www.example.jp", 0}, {u"", 0}};
    for (const auto& h : hosts) {
        ConfigSetting.HostName = QString::fromUtf16(h.host);
        EXPECT_EQ(fEstPrnt::ReadAccountNumber(), h.account) << QString::fromUtf16(h.host).toStdString();
    }
    ConfigSetting.HostName = QStringLiteral("@kelto2000_25");
    // properties: 101 published, 102 unpublished
    addProperty(101, 0, 50000, -1, 0);
    addProperty(102, 0, 60000, 0, 0);
    // Property 7 is known from the deletion history alone; it has no row in the list.
    db.execute(QStringLiteral("INSERT INTO 物件削除履歴 (物件番号) VALUES (7)"));
    addProperty(8, 0, 40000, -1, 2);
    // Edited after 2026/02/01, the date on which the partner's history below has it handed over,
    // so it counts as changed since.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 編集日='2026/03/01 10:00:00' WHERE 物件番号=8"));
    // the partner's history database (SQLite here)
    QDir().mkpath(root + QStringLiteral("db"));
    {
        // Built and closed before the screen opens, so the hand-off finds a finished file that no
        // one else holds.
        sqlite3* partner = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(root + QStringLiteral("db/SproutDB.mdb")).constData(), &partner), SQLITE_OK);
        // RECORD_TABLE names 7 and 8, RECORD_TABLE2 only 7. The entry '1 OR 1=1' is no property
        // number and must not bring a line into the deletion files, as their line counts below
        // show.
        const char* sql = "CREATE TABLE RECORD_TABLE (BUKKEN_NO TEXT, RECORD_DATE TEXT, SOFT_ID INTEGER);"
                          "CREATE TABLE RECORD_TABLE2 (BUKKEN_NO TEXT, RECORD_DATE TEXT, SOFT_ID INTEGER);"
                          "INSERT INTO RECORD_TABLE VALUES ('7','2026/01/01',1);"
                          "INSERT INTO RECORD_TABLE2 VALUES ('7','2026/01/01',1);"
                          "INSERT INTO RECORD_TABLE VALUES ('1 OR 1=1','2026/01/01',1);"
                          "INSERT INTO RECORD_TABLE VALUES ('8','2026/02/01',1);";
        ASSERT_EQ(sqlite3_exec(partner, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(partner);
    }
    fEstPrnt* w = open(0);
    ASSERT_TRUE(ctl<QPushButton>(w, QStringLiteral("pbSprout"))->isVisibleTo(w));
    // a lock of 10 minutes blocks
    const QString lock = root + QStringLiteral("Sprout_LockFile.xml");
    // Exactly 10 minutes still counts as in use; one minute more does not.
    lockAt(lock, 10);
    ctl<QPushButton>(w, QStringLiteral("pbSprout"))->click();
    EXPECT_EQ(titles, QStringList{QStringLiteral("＠kelto-Sprout 連携ソフト 出力中")});
    EXPECT_TRUE(launcher.started.isEmpty());
    // 11 minutes: deleted, the hand-off goes on
    lockAt(lock, 11);
    titles.clear();
    ctl<QPushButton>(w, QStringLiteral("pbSprout"))->click();
    EXPECT_FALSE(QFile::exists(lock));
    // 102 (not on the website) and 8 (members only) unticked; the list runs by line number
    EXPECT_EQ(column(QStringLiteral("物件番号")), (QStringList{QStringLiteral("102"), QStringLiteral("101"), QStringLiteral("8")}));
    EXPECT_EQ(marks(), (QStringList{kOff, kOn, kOff}));
    // The account number read from the host name is also the name of the folder: _25 leads to
    // makebukken\25.
    const QString csv = root + QStringLiteral("keltocsv\\makebukken\\25\\C_Sprout.csv");
    const QStringList lines = text(csv).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(lines[0].split(u',').size(), 91);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"101\"")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\"C\",\"Version7.25 QX\"")));
    const QString del0 = text(root + QStringLiteral("keltocsv\\delbukken\\C_SproutDel0.csv"));
    const QString del2 = text(root + QStringLiteral("keltocsv\\delbukken\\C_SproutDel2.csv"));
    EXPECT_EQ(del0.count(QStringLiteral("\r\n")), 3);  // header, 7 (deleted), 8 (member only since)
    EXPECT_TRUE(del0.contains(QStringLiteral("\r\n\"7\",\"\",\"\",\"\",\"\",\"-1\",\"-1\"")));
    EXPECT_TRUE(del0.contains(QStringLiteral("\r\n\"8\",")));
    // The heading and property 7, the only one in the second table.
    EXPECT_EQ(del2.count(QStringLiteral("\r\n")), 2);
    // The program gets the edition, the file and the account, the last one as /ac: followed by the
    // same 25.
    EXPECT_EQ(launcher.started, QStringList{QStringLiteral("SproutConv.exe|賃貸版|") + AppEnv::nativePath(csv) + QStringLiteral("|/ac:25")});
    EXPECT_EQ(log, QStringList{QStringLiteral("Sprout起動")});
    // a writer failure: nothing started
    launcher.started.clear();
    w->ChkGet_Click(true);
    ListCsv::Output::setFailAtLine(2);
    ctl<QPushButton>(w, QStringLiteral("pbSprout"))->click();
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_EQ(log.size(), 1);
}

TEST_F(HandOff, APortalLineCarriesThePictureTheFeatureFlagsAndThePosition) {
    installPartner(QStringLiteral("PellorinPortal"), QStringLiteral("PellorinPortal.exe"));
    addProperty(101, 0, 50000, -1, 0);
    // The feature code has one digit for each feature in display order: in 01 the first digit
    // belongs to エアコン (0) and the second to ペット可 (1).
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET ポータル公開=-1, タイプ='MS', 特色コード='01' WHERE 物件番号=101"));
    db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色名称, 表示順番) VALUES (0, 'エアコン', 0)"));
    db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色名称, 表示順番) VALUES (0, 'ペット可', 1)"));
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度) VALUES (101, 35.5, 139.25)"));
    // photo 1 (slot 4: kind 2, order 1) published to everybody, its file in the store
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (101, 2, 1, 1, 0)"));
    // The expected path is asked from the same image object the application uses, so the test does
    // not repeat the store's folder rules.
    const QString picture = ImageObject().ImagePath(101, 4, 0, PublishFlag::Yes, 0);
    ASSERT_FALSE(picture.isEmpty());
    QDir().mkpath(QFileInfo(AppEnv::nativePath(picture)).absolutePath());
    {
        QFile f(AppEnv::nativePath(picture));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The line carries the path and not the picture, so four letters are enough to put a file
        // there.
        f.write("jpeg");
    }
    QDir().mkpath(folder.path(QStringLiteral("pellorin/db")));
    {
        sqlite3* portal = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.path(QStringLiteral("pellorin/db/PellorinPortalDB.mdb"))).constData(), &portal),
                  SQLITE_OK);
        // The table is needed even without an entry: a history that lacks it ends the run in an
        // error, as the next test shows.
        ASSERT_EQ(sqlite3_exec(portal, "CREATE TABLE RECORD_TABLE (BUKKEN_NO TEXT, RECORD_DATE TEXT, SOFT_ID INTEGER);", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(portal);
    }
    fEstPrnt* w = open(0);
    w->ChkGet_Click(true);
    ctl<QPushButton>(w, QStringLiteral("pbPellorin"))->click();
    const QStringList main = text(AppFolder() + QStringLiteral("pellorin\\C_PellorinPortal.csv")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(main.size(), 3) << messages.join(u'|').toStdString();
    // The outer quotes are cut off and the rest is split at the three characters between two
    // cells, so a comma inside a cell does not shift the columns.
    const QStringList cells = main[1].mid(1, main[1].size() - 2).split(QStringLiteral("\",\""));
    const QStringList columns = fEstPrnt::PortalColumns();
    ASSERT_EQ(cells.size(), columns.size());
    // The name has to be one of PortalColumns(): indexOf gives -1 for another, and the list has no
    // such element.
    const auto cell = [&](const char16_t* name) { return cells[columns.indexOf(QString::fromUtf16(name))]; };
    EXPECT_EQ(cell(u"写真1"), picture);
    EXPECT_TRUE(cell(u"写真2").isEmpty());
    EXPECT_EQ(cell(u"エアコン"), QStringLiteral("0"));
    EXPECT_EQ(cell(u"ペット可"), QStringLiteral("1"));
    EXPECT_EQ(cell(u"新築"), QStringLiteral("0"));
    EXPECT_EQ(cell(u"緯度"), QStringLiteral("35.5"));
    EXPECT_EQ(cell(u"経度"), QStringLiteral("139.25"));
}

// A portal history that cannot be read puts none of the three files in place: the main
// file and the last run's update and deletion files stay as they were, together.
TEST_F(HandOff, AnUnreadablePortalHistoryKeepsAllThreeOldFiles) {
    installPartner(QStringLiteral("PellorinPortal"), QStringLiteral("PellorinPortal.exe"));
    addProperty(101, 0, 50000, -1, 0);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET ポータル公開=-1, タイプ='MS' WHERE 物件番号=101"));
    QDir().mkpath(folder.path(QStringLiteral("pellorin/db")));
    {
        // The file opens as a database, so the run fails only when it asks for the table.
        sqlite3* portal = nullptr;  // a database without its RECORD_TABLE
        ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.path(QStringLiteral("pellorin/db/PellorinPortalDB.mdb"))).constData(), &portal),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(portal, "CREATE TABLE OTHER (X TEXT);", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(portal);
    }
    // The three files belong together: new ones in some places and old ones in others would
    // describe two different runs.
    const QStringList files = {QStringLiteral("pellorin/C_PellorinPortal.csv"), QStringLiteral("pellorin/updbukken/PellorinUpdate.csv"),
                               QStringLiteral("pellorin/updbukken/PellorinDel.csv")};
    QDir().mkpath(folder.path(QStringLiteral("pellorin/updbukken")));
    for (const QString& file : files) {
        QFile f(folder.path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    fEstPrnt* w = open(0);
    w->ChkGet_Click(true);
    // A log file of its own, so that the lines searched for below can only come from this click.
    const QString logPath = mShlwVB::AddBackslash(AppFolder()) + QStringLiteral("handoff.log");
    Logger().setOutputPath(logPath);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    QTest::mouseClick(ctl<QPushButton>(w, QStringLiteral("pbPellorin")), Qt::LeftButton);
    // The logger serves the whole process, so output is switched off and its path set back before
    // the checks begin.
    Logger().setAllowOutput(false);
    Logger().setOutputPath(mShlwVB::AddBackslash(AppFolder()) + QStringLiteral("logger.log"));
    // the command's own error: its box and both warning lines
    EXPECT_EQ(titles.value(titles.size() - 1), QStringLiteral("エラー情報")) << titles.join(u'|').toStdString();
    {
        QFile logFile(AppEnv::nativePath(logPath));
        ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
        // This is the text of the log file; within this block it hides the fixture's list of
        // recorded actions.
        const QString log = TextCodec::fromCp932(logFile.readAll());
        EXPECT_TRUE(log.contains(QStringLiteral(".fEstPrnt.pbPellorin_Click"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("【WARN】pbPellorin_Click"))) << log.toStdString();
    }
    for (const QString& file : files) {
        QFile f(folder.path(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(f.readAll(), QByteArray("old")) << file.toStdString();
    }
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(HandOff, ASproutLineCarriesThePictureTheFeatureFlagsAndThePosition) {
    const QString root = installPartner(QStringLiteral("Sprout"), QStringLiteral("SproutConv.exe"));
    // The number at the end picks the folder 25 from which the file is read below.
    ConfigSetting.HostName = QStringLiteral("@kelto2000_25");
    addProperty(101, 0, 50000, -1, 0);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 特色コード='01' WHERE 物件番号=101"));
    db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色名称, 表示順番) VALUES (0, 'エアコン', 0)"));
    db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色名称, 表示順番) VALUES (0, 'ペット可', 1)"));
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度) VALUES (101, 35.5, 139.25)"));
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (101, 2, 1, 1, 0)"));
    const QString picture = ImageObject().ImagePath(101, 4, 0, PublishFlag::Yes, 0);
    ASSERT_FALSE(picture.isEmpty());
    QDir().mkpath(QFileInfo(AppEnv::nativePath(picture)).absolutePath());
    {
        QFile f(AppEnv::nativePath(picture));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
    }
    QDir().mkpath(root + QStringLiteral("db"));
    {
        sqlite3* partner = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(root + QStringLiteral("db/SproutDB.mdb")).constData(), &partner), SQLITE_OK);
        // Both tables stand empty: nothing was handed over before, so the run has no changes or
        // deletions to report.
        ASSERT_EQ(sqlite3_exec(partner,
                               "CREATE TABLE RECORD_TABLE (BUKKEN_NO TEXT, RECORD_DATE TEXT, SOFT_ID INTEGER);"
                               "CREATE TABLE RECORD_TABLE2 (BUKKEN_NO TEXT, RECORD_DATE TEXT, SOFT_ID INTEGER);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(partner);
    }
    fEstPrnt* w = open(0);
    ctl<QPushButton>(w, QStringLiteral("pbSprout"))->click();
    const QStringList lines = text(root + QStringLiteral("keltocsv\\makebukken\\25\\C_Sprout.csv")).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2) << messages.join(u'|').toStdString();
    const auto split = [](const QString& line) { return line.mid(1, line.size() - 2).split(QStringLiteral("\",\"")); };
    const QStringList header = split(lines[0]);
    const QStringList cells = split(lines[1]);
    ASSERT_EQ(cells.size(), header.size());
    // The columns are found by the heading in the file itself. A name that is not there gives "<no
    // column>", which fails the comparison with a readable text and does not reach outside the
    // list.
    const auto cell = [&](const char16_t* name) {
        const qsizetype at = header.indexOf(QString::fromUtf16(name));
        return at < 0 ? QStringLiteral("<no column>") : cells[at];
    };
    EXPECT_EQ(cell(u"写真1ファイル名"), picture);
    EXPECT_EQ(cell(u"写真2ファイル名"), QString());
    EXPECT_EQ(cell(u"エアコン"), QStringLiteral("0"));
    EXPECT_EQ(cell(u"ペット可"), QStringLiteral("1"));
    EXPECT_EQ(cell(u"緯度"), QStringLiteral("35.5"));
    EXPECT_EQ(cell(u"経度"), QStringLiteral("139.25"));
}

TEST_F(HandOff, PortalSelectionCellsHistoryAndStart) {
    // the portal program beside the data folder is not trusted; an administrator's path is
    const QString exeDir = installPartner(QStringLiteral("PellorinPortal"), QStringLiteral("PellorinPortal.exe"));
    Q_UNUSED(exeDir);
    // Each property is published on the website, so the differences lie in the portal switch, the
    // option, the rent and the type. Only 101 has 0 in バス; the others have 5.
    const auto property = [this](int no, int cls, int portal, int option, double rent, const QString& type) {
        addProperty(no, 0, rent, -1, option, QStringLiteral("T_取扱物件"), cls);
        db.execute(QStringLiteral("UPDATE T_取扱物件 SET ポータル公開=?, タイプ=?, バス=?, 住所2='1-2-3', 西暦築年月='2005/03', "
                                  "Webコメント=? WHERE 物件番号=?"),
                   {portal, type, no == 101 ? QVariant(0) : QVariant(5), QStringLiteral("\"良い\"\r\n部屋"), no});
    };
    property(101, 0, -1, 0, 50000, QStringLiteral("MS"));   // goes
    property(102, 0, 0, 0, 50000, QStringLiteral("MS"));    // not on the portal
    property(103, 0, -1, 2, 50000, QStringLiteral("MS"));   // members only
    property(104, 0, -1, 0, 0, QStringLiteral("MS"));       // no rent
    property(105, 0, -1, 0, 50000, QStringLiteral("駐車場")); // parking type
    property(106, 0, -1, 0, 50000, QStringLiteral("AP"));   // handed over before, edited since, unticked below
    // The history has 106 and 107 handed over on 2026/02/01, a date without a time. 106 was edited
    // at 10:00 on that day and counts as edited since; 107 was edited at 23:00 the evening before
    // and does not.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 編集日='2026/02/01 10:00:00' WHERE 物件番号=106"));
    property(107, 0, -1, 0, 50000, QStringLiteral("AP"));   // handed over after its last edit, unticked below
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 編集日='2026/01/31 23:00:00' WHERE 物件番号=107"));
    db.execute(QStringLiteral("INSERT INTO 物件削除履歴 (物件番号) VALUES (9)"));
    QDir().mkpath(folder.path(QStringLiteral("pellorin/db")));
    {
        // Four entries for four cases: a deleted property, one edited since, one not edited since,
        // and a text that is no number.
        sqlite3* portal = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.path(QStringLiteral("pellorin/db/PellorinPortalDB.mdb"))).constData(), &portal),
                  SQLITE_OK);
        const char* sql = "CREATE TABLE RECORD_TABLE (BUKKEN_NO TEXT, RECORD_DATE TEXT, SOFT_ID INTEGER);"
                          "INSERT INTO RECORD_TABLE VALUES ('9','2026/01/01',1);"
                          "INSERT INTO RECORD_TABLE VALUES ('106','2026/02/01',1);"
                          "INSERT INTO RECORD_TABLE VALUES ('107','2026/02/01',1);"
                          "INSERT INTO RECORD_TABLE VALUES ('x','2026/02/01',1);";
        ASSERT_EQ(sqlite3_exec(portal, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(portal);
    }
    fEstPrnt* w = open(0);
    // Needed twice, because ChkGet_Click(true) ticks these two rows again. The rows are found by
    // number, whatever order the list has.
    const auto untick = [&] {
        for (const char* no : {"106", "107"})
            grid->setTextMatrix(grid->FindRow(QString::fromLatin1(no), 1, grid->ColIndex(QStringLiteral("物件番号"))),
                                grid->ColIndex(QStringLiteral("選択")), kOff);
    };
    untick();
    // Returns how many ticked rows may go to the portal: of 101 to 105 only 101 passes, and 106
    // and 107 are unticked.
    EXPECT_EQ(w->CheckPortalSelection(db), 1);
    // The check above took marks away in the grid. They are set again so that the button has to do
    // the selection itself.
    w->ChkGet_Click(true);
    untick();
    ctl<QPushButton>(w, QStringLiteral("pbPellorin"))->click();
    const QStringList main = text(AppFolder() + QStringLiteral("pellorin\\C_PellorinPortal.csv")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(main.size(), 3) << messages.join(u'|').toStdString();
    EXPECT_EQ(main[0].split(u',').size(), 118);
    const QStringList cells = main[1].mid(1, main[1].size() - 2).split(QStringLiteral("\",\""));
    ASSERT_EQ(cells.size(), 118);
    const QStringList columns = fEstPrnt::PortalColumns();
    const auto cell = [&](const char16_t* name) { return cells[columns.indexOf(QString::fromUtf16(name))]; };
    EXPECT_EQ(cell(u"物件番号"), QStringLiteral("101"));
    // A value of 0 in バス is handed over as -1.
    EXPECT_EQ(cell(u"バス"), QStringLiteral("-1"));
    // The database holds 1-2-3, and the cell has the column's name in front of it. The year of
    // building below gets 西暦 in the same way.
    EXPECT_EQ(cell(u"住所2"), QStringLiteral("住所21-2-3"));
    EXPECT_EQ(cell(u"西暦築年月"), QStringLiteral("西暦2005/03"));
    // Each quote becomes the mark |\\| and the line break is dropped without a blank, so the two
    // lines of the comment run together.
    EXPECT_EQ(cell(u"Webコメント"), QStringLiteral("|\\\\|良い|\\\\|部屋"));
    EXPECT_EQ(cell(u"HP公開"), QStringLiteral("True"));
    EXPECT_EQ(cell(u"削除物件"), QStringLiteral("False"));
    EXPECT_TRUE(cell(u"写真1").isEmpty());
    EXPECT_EQ(cell(u"Version"), QStringLiteral("Version7.25 QX"));
    // history: 9 deleted, 106 edited since and not ticked, 107 not edited since; "x" skipped
    const QString del = text(AppFolder() + QStringLiteral("pellorin\\updbukken\\PellorinDel.csv"));
    EXPECT_EQ(del.count(QStringLiteral("\r\n")), 2);
    EXPECT_TRUE(del.contains(QStringLiteral("\r\n\"9\",\"\",\"\",\"\",\"\",\"-1\",\"-1\"")));
    const QString update = text(AppFolder() + QStringLiteral("pellorin\\updbukken\\PellorinUpdate.csv"));
    EXPECT_EQ(update.count(QStringLiteral("\r\n")), 2);
    EXPECT_TRUE(update.contains(QStringLiteral("\r\n\"106\"")));
    EXPECT_EQ(IniFile::readString(folder.path(QStringLiteral("system\\SysDat.ini")), QStringLiteral("PellorinSet"),
                                  QStringLiteral("PellorinDispMsg")),
              QStringLiteral("1"));
    EXPECT_EQ(log, QStringList{QStringLiteral("PellorinPortal起動")});
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_TRUE(launcher.started.value(0).startsWith(QStringLiteral("PellorinPortal.exe|ce|")));
    // the parking kind unticks everything and writes nothing
    launcher.started.clear();
    // The third entry is the parking kind. Changing the kind loads its list, so the click works on
    // other rows than before.
    ctl<VbComboBox>(w, QStringLiteral("cobSyubetu"))->setListIndex(2);
    ctl<QPushButton>(w, QStringLiteral("pbPellorin"))->click();
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(HandOff, PortalSelectionDropsASubKindOnlyWhenItIsNamedParking) {
    // 居住用's second sub-kind is 月極駐車場 (a parking word, not the name 駐車場); 事業用's is 駐車場.
    ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("戸建"), QStringLiteral("月極駐車場")};
    ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("駐車場")};
    // A code has one digit for each sub-kind. 203 (01) and 204 (11) have the second one of kind 1,
    // named 駐車場, and drop out, 204 although it is a shop as well. 205 (10) is only a shop and
    // stays. 201 (01) stays too, since 月極駐車場 merely contains the word.
    const struct {
        int no, kind;
        const char* code;
        bool kept;
    } cases[] = {{201, 0, "01", true}, {202, 0, "10", true}, {203, 1, "01", false}, {204, 1, "11", false},
                 {205, 1, "10", true}};
    for (const auto& c : cases) {
        addProperty(c.no, c.kind, 50000);
        db.execute(QStringLiteral("UPDATE T_取扱物件 SET ポータル公開=-1, タイプ='MS', 種目コード=? WHERE 物件番号=?"),
                   {QString::fromLatin1(c.code), c.no});
    }
    fEstPrnt* w = open(0);
    QStringList kept;
    for (int kind : {0, 1}) {
        ctl<VbComboBox>(w, QStringLiteral("cobSyubetu"))->setListIndex(kind);
        // The rows are ticked first because the check only takes marks away; a row left unticked
        // would look as if it had been dropped.
        w->ChkGet_Click(true);
        w->CheckPortalSelection(db);
        const int c = grid->ColIndex(QStringLiteral("選択")), n = grid->ColIndex(QStringLiteral("物件番号"));
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, c) == kOn)
                kept << grid->TextMatrix(r, n);
    }
    QStringList expected;
    for (const auto& c : cases)
        if (c.kept)
            expected << QString::number(c.no);
    // The numbers all have three digits, so sorting them as text gives the order in which the
    // cases stand.
    kept.sort();
    EXPECT_EQ(kept, expected);
}

} // namespace

TEST(HandOffTextForm, QuotesBecomeTheMarkLineBreaksGoAndOnlyHalfWidthBlanksAreTrimmed) {
    // Half-width blanks go at both ends, full-width blanks and tabs stay. In the last case the
    // blank after the tab goes and the tab itself ends the trimming.
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("  a\"b  "), QStringLiteral("a|\\\\|b")},
        {QStringLiteral("x\r\ny"), QStringLiteral("xy")},
        {QStringLiteral("\u3000全角\u3000"), QStringLiteral("\u3000全角\u3000")},
        {QStringLiteral("\tタブ\t "), QStringLiteral("\tタブ\t")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListCsv::HandOffText(c.in), c.out) << c.in.toStdString();
}

// A partner program that does not start, or a partner's history that cannot be read, ends
// the hand-off in its error box (the portal's history in its CSV writer's box); an
// unreadable history starts no program.
TEST_F(HandOff, AProgramThatCannotStartOrAnUnreadableHistoryEndsInTheErrorBox) {
    const QString sprout = installPartner(QStringLiteral("Sprout"), QStringLiteral("SproutConv.exe"));
    installPartner(QStringLiteral("Orvot"), QStringLiteral("Orvot.exe"));
    installPartner(QStringLiteral("PellorinPortal"), QStringLiteral("PellorinPortal.exe"));
    addProperty(101, 0, 50000, -1, 0);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET ポータル公開=-1, タイプ='MS' WHERE 物件番号=101"));
    addCustomer(1, QStringLiteral("ア"));
    QDir().mkpath(folder.path(QStringLiteral("pellorin/db")));
    fEstPrnt* w = open(0);
    // Empties the titles and the starts but not the recorded actions, so a record of an earlier
    // run stays visible to the checks until log is cleared by hand.
    const auto run = [&](const char* button) {
        titles.clear();
        launcher.started.clear();
        w->ChkGet_Click(true);
        ctl<QPushButton>(w, QString::fromLatin1(button))->click();
    };
    // From here on each start answers 0, as for a program that could not be run.
    launcher.fail = true;
    run("pbSprout");
    // value() gives an empty text when no box came up, so the comparison fails with the list of
    // titles and does not read outside it.
    EXPECT_EQ(titles.value(titles.size() - 1), QStringLiteral("エラー情報")) << titles.join(u'|').toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("起動エラー")));
    EXPECT_TRUE(log.isEmpty());
    run("pbPellorin");
    EXPECT_EQ(titles.value(titles.size() - 1), QStringLiteral("エラー情報")) << titles.join(u'|').toStdString();
    EXPECT_TRUE(log.isEmpty());
    press(w, QStringLiteral("OptPrint(3)"));
    run("pbOrvot");
    EXPECT_EQ(titles.value(titles.size() - 1), QStringLiteral("エラー情報")) << titles.join(u'|').toStdString();
    EXPECT_EQ(log, QStringList{QStringLiteral("Orvot起動")}) << "logged before the start, as the command does";
    // The record of the customer hand-off is taken out, so that the last check speaks for the two
    // unreadable histories alone.
    log.clear();
    press(w, QStringLiteral("OptPrint(0)"));
    // histories that are no databases
    launcher.fail = false;
    // SQLite reads a file's contents only when it is first used, so opening these can succeed and
    // the error comes with the first query. The folder is made here because the partner's db
    // folder does not exist yet.
    for (const QString& file : {sprout + QStringLiteral("db/SproutDB.mdb"), folder.path(QStringLiteral("pellorin/db/PellorinPortalDB.mdb"))}) {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    run("pbSprout");
    EXPECT_EQ(titles.value(titles.size() - 1), QStringLiteral("エラー情報")) << titles.join(u'|').toStdString();
    EXPECT_TRUE(launcher.started.isEmpty());
    // The portal's history is read by the command, not its CSV writer: the command's box.
    messages.clear();
    run("pbPellorin");
    EXPECT_EQ(titles.value(titles.size() - 1), QStringLiteral("エラー情報")) << titles.join(u'|').toStdString();
    EXPECT_TRUE(messages.value(messages.size() - 1).startsWith(QStringLiteral("ErrNo：")))
        << messages.join(u'|').toStdString();
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

// Each export and hand-off sets back the hourglass it set and nothing more: an hourglass
// that was on before (an outer run's) is still on after it, on the written way, the
// no-data way and the error way; without one, no pointer is left.
TEST_F(HandOff, EachRunSetsBackOnlyItsOwnHourglass) {
    // With a password set, the CSV export could stop at a question; the deletion counts only after
    // the password is read again.
    db.execute(QStringLiteral("DELETE FROM データパスマスタ WHERE 用途ID=2"));  // no CSV password
    PassWord().ReadPassword();
    installPartner(QStringLiteral("Orvot"), QStringLiteral("Orvot.exe"));
    installPartner(QStringLiteral("Sprout"), QStringLiteral("SproutConv.exe"));
    installPartner(QStringLiteral("PellorinPortal"), QStringLiteral("PellorinPortal.exe"));
    QDir().mkpath(folder.path(QStringLiteral("pellorin")));
    // Used at the start and again inside one of the runs, which deletes the properties and has to
    // put one back for the runs after it.
    const auto addListed = [this] {
        addProperty(101, 0, 50000, -1, 0);
        db.execute(QStringLiteral("UPDATE T_取扱物件 SET ポータル公開=-1, タイプ='MS' WHERE 物件番号=101"));
    };
    addListed();
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者名フリガナ,業者種別) VALUES (2,'大家','オオヤ',4)"));
    fEstPrnt* w = open(0);
    w->CsvSettingFiles[0] = settings(QStringLiteral("p.set"), {QStringLiteral("物件番号")}, fieldsOf(mQuery::GetBukkenCsvSql()));
    chosen = AppFolder() + QStringLiteral("Output\\p.csv");
    const auto click = [&](const char* button) { ctl<QPushButton>(w, QString::fromLatin1(button))->click(); };
    // The runs share one window and are taken in this order. An empty ending means that neither
    // the log nor the titles are checked for that run.
    const struct {
        const char* name;
        std::function<void()> run;
        QString ending;  // the run's last record, else its last box's title
    } runs[] = {
        {"CSV export", [&] { click("pbCsvEx"); }, QStringLiteral("ＣＳＶ出力")},
        {"CSV export, the list's rows gone meanwhile",
         [&] {
             // The grid still shows the property while the table is already empty, so the export
             // starts and then finds no data.
             db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
             click("pbCsvEx");
             addListed();
         },
         QStringLiteral("CSV出力データ０件")},
        {"owner list", [&] { w->cmdOwnerOutPut_Click(); }, QString()},
        {"owner list, a write that fails",
         [&] {
             ListCsv::Output::setFailAtLine(2);
             w->cmdOwnerOutPut_Click();
             // Switched off within the run, or the next partner file would fail at its second line
             // too.
             ListCsv::Output::setFailAtLine(0);
         },
         QStringLiteral("エラー情報")},
        {"Orvot", [&] { click("pbOrvot"); }, QStringLiteral("Orvot起動")},
        {"Sprout", [&] { click("pbSprout"); }, QStringLiteral("Sprout起動")},
        {"portal", [&] { click("pbPellorin"); }, QStringLiteral("PellorinPortal起動")},
    };
    for (const bool outer : {true, false}) {
        for (const auto& r : runs) {
            log.clear();
            titles.clear();
            // The hand-offs can take marks away, so each run starts with its rows ticked again.
            w->ChkGet_Click(true);
            // Held in an optional so that the outer hourglass can end at a chosen point, after the
            // first cursor check and not at the end of the block.
            std::optional<WaitPointer> before;
            if (outer)
                before.emplace();
            r.run();
            if (!r.ending.isEmpty()) {
                // A run that wrote its file ends in a record, one without data or with an error in
                // a box, so either place may hold the expected text.
                EXPECT_TRUE(log.value(log.size() - 1) == r.ending || titles.value(titles.size() - 1) == r.ending)
                    << r.name << ": " << log.join(u'|').toStdString() << " / " << titles.join(u'|').toStdString();
            }
            // Qt keeps the override cursors as a stack. A run that restored once too often would
            // have taken the outer hourglass with it, and this check would find no cursor.
            EXPECT_EQ(QApplication::overrideCursor() != nullptr, outer) << r.name << (outer ? " under an outer hourglass" : "");
            before.reset();
            // The outer hourglass is gone now, so a cursor still set here would be one that the
            // run itself left behind.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << r.name;
        }
    }
}
