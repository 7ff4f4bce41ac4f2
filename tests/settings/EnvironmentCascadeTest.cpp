// The save of the environment window beyond the lists themselves: stored codes carried
// over to the new numbering, notes of removed entries, the duplicate-check items, the
// logo layouts, the line page, and what a failed save leaves.
#include "EnvironmentFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "core/log/mLogData.h"
#include "core/os/FileJournal.h"
#include "core/config/SettingsPaths.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/os/AppEnv.h"
#include "settings/environment/CodeRemap.h"
#include "settings/environment/IRailLines.h"
#include "ui/grid/cItemStruct.h"

namespace {

// A stored code has 200 places, one for each entry of a list in the list's order, with "1" where
// the entry is chosen. code("011") marks the second and third entry and fills the rest with "0"; a
// longer head is not cut.
QString code(const char* head) { return QString::fromLatin1(head).leftJustified(200, u'0'); }

// A group of entries keyed by their one-letter names, in this order.
void fill(cSubItems& items, const char* names) {
    for (const char* c = names; *c; ++c)
        items.Add(QString(QLatin1Char(*c)), QString(QLatin1Char(*c)));
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Drives the window through its buttons and then compares rows and files. Rows are filled in with
// dates from the year 2000 where a test must tell a row the save rewrote from one it left alone.
class EnvironmentCascadeTest : public EnvironmentFixture {
protected:
    void SetUp() override {
        EnvironmentFixture::SetUp();
        // The customer tables come in sets: one without a number and those ending in 1 and 2. The
        // tests spread their rows over them to see that no set is left out.
        store.sets = 2;
    }
    // The number is used twice, as 特選No and as the display order. The name goes into the SQL text
    // as it is, so it must not contain a quote.
    void special(int kind, int no, const char* name) {
        exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (%1, %2, '%3', %2)")
                 .arg(kind)
                 .arg(no)
                 .arg(QString::fromUtf8(name)));
    }
    void property(int no, int kind, const QString& specials, const char* memo) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 特選コード, メモ, 編集日) VALUES (?, ?, ?, ?, '2000/01/01 00:00:00')"),
                   {no, kind, specials, QString::fromUtf8(memo)});
    }
    // Rows count from 1. The answer has to be queued before the click, because the window asks for
    // it while the click is still running.
    void deleteRow(const char* gridName, const char* button, int row) {
        grid(gridName)->Select(row, 1);
        answers = {MsgBox::vbYes};
        click(button);
    }
    void writeFile(const QString& relative, const QByteArray& text) {
        QFile f(app.path(relative));
        QDir().mkpath(QFileInfo(f).absolutePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// A double of the line master: records the calls and writes one line in the save.
class RailLinesDouble : public IRailLines {
public:
    QStringList calls;
    void Load(ldb::Database&, std::unique_ptr<cItemStruct>& after, std::unique_ptr<cItemStruct>& before) override {
        calls << QStringLiteral("Load");
        after = std::make_unique<cItemStruct>();
        before = std::make_unique<cItemStruct>();
    }
    QStringList words;
    bool SaveInTransaction(ldb::Database& db, cItemStruct&, cItemStruct&, PendingIniWrites&, const QString& train,
                           const QString& station) override {
        calls << QStringLiteral("Save");
        words << train + u'|' + station;
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名) VALUES (9, '新線')"));
        return true;
    }
    bool Modified(cItemStruct&) override { return true; }
    // Opens no editor and leaves the list alone; it just notes which words it was given.
    int Edit(QWidget*, std::unique_ptr<cItemStruct>&, const QString& train, const QString& station) override {
        calls << QStringLiteral("Edit");
        words << train + u'|' + station;
        return -1;
    }
};

} // namespace

// ABCD is turned into DAC and into ACD, and ABC is extended to ABCE. 1101 marks A, B and D; in DAC
// that is D at place one and A at place two, so 110, and B is reported as removed. E, being new,
// starts as 0.
TEST(CodeMapTest, CodesAndLiteralsFollowTheNewList) {
    cSubItems abcd, dac, acd, abce;
    fill(abcd, "ABCD");
    fill(dac, "DAC");
    fill(acd, "ACD");
    fill(abce, "ABCE");
    cSubItems abc;
    fill(abc, "ABC");
    const CodeMap toDac(abcd, dac), toAcd(abcd, acd), appended(abc, abce);
    const struct {
        const CodeMap* map;
        QString in;
        QString out;
        const char* removed;
    } codes[] = {
        {&toDac, code("1101"), code("110"), "B"},
        {&toDac, code("0111"), code("101"), "B"},
        {&toDac, code("0110"), code("001"), "B"},
        {&toAcd, code("0110"), code("01"), "B"},
        {&appended, code("101"), code("101"), ""},
        {&toDac, code("1101") + QStringLiteral("1111"), code("110"), "B"},  // 204 places: cut to 200
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.in.left(6).toStdString());
        QString removed;
        const QString out = c.map->remap(c.in, &removed);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(out.size(), 200);
        EXPECT_EQ(removed, QString::fromLatin1(c.removed));
    }
    cSubItems ad;
    fill(ad, "AD");
    QString removed;
    CodeMap(abcd, ad).remap(code("0110"), &removed);
    EXPECT_EQ(removed, QStringLiteral("B・C"));

    // In a search pattern "#" leaves a place open and "*" the rest. ##1* asks for C, which is
    // second in ACD, hence #1#*. #1#* asks for the removed B, so no condition is left: ###*. A
    // required 0 moves the same way, and the pattern keeps its length.
    const struct {
        const CodeMap* map;
        QString in;
        QString out;
    } literals[] = {
        {&toAcd, QStringLiteral("##1*"), QStringLiteral("#1#*")},
        {&toAcd, QStringLiteral("#1#*"), QStringLiteral("###*")},
        {&toDac, QStringLiteral("0##*"), QStringLiteral("#0#*")},
        {&toAcd, QStringLiteral("##1").leftJustified(200, u'#'), QStringLiteral("#1").leftJustified(200, u'#')},
    };
    for (const auto& c : literals)
        EXPECT_EQ(c.map->remapLike(c.in), c.out) << c.in.left(6).toStdString();

    // Literals behind the named column change, after LIKE as well as after =, while the same
    // pattern behind 特色コード stays.
    EXPECT_EQ(toAcd.remapSql(QStringLiteral("種別=0 AND 特選コード LIKE '##1*' AND 特色コード LIKE '##1*' OR 特選コード='#1#*'"),
                             QStringLiteral("特選コード")),
              QStringLiteral("種別=0 AND 特選コード LIKE '#1#*' AND 特色コード LIKE '##1*' OR 特選コード='###*'"));
    // Two spaces before LIKE, or <> in place of =, are not recognised, and the text comes back as
    // it was.
    EXPECT_EQ(toAcd.remapSql(QStringLiteral("特選コード  LIKE '##1*' AND 特選コード<>'##1*'"), QStringLiteral("特選コード")),
              QStringLiteral("特選コード  LIKE '##1*' AND 特選コード<>'##1*'"));
}

// Kind 0 loses its second and third entry, kind 1 has its two swapped and kind 2 stays as it is.
// The codes to be carried over sit in properties, a customer's wishes, a stored SQL search and a
// search file.
TEST_F(EnvironmentCascadeTest, RemovedSpecialsAreNotedAndEveryCodeFollows) {
    special(0, 0, "角部屋");
    special(0, 1, "南向き");
    special(0, 2, "駅近");
    special(1, 0, "X");
    special(1, 1, "Y");
    for (int i = 0; i < 3; ++i)
        special(2, i, "P");
    property(1, 0, code("111"), "古い");
    property(2, 2, code("111"), "");  // a kind whose list did not change
    property(3, 0, code("001"), "");
    exec(QStringLiteral("INSERT INTO 顧客マスタ1 (顧客番号, 氏名, メモ) VALUES (5, '山田', '')"));
    db.execute(QStringLiteral("INSERT INTO 顧客希望管理1 (顧客番号, 希望番号, 物件種別, 特選コード) VALUES (5, 3, 0, ?)"),
               {code("01")});
    exec(QStringLiteral("INSERT INTO 検索条件マスタ2 (番号, 物件モード, 検索SQL) VALUES (4, -1, 'A.種別=1 AND A.特選コード LIKE ''#1*''')"));
    writeFile(QStringLiteral("system\\find2\\b4.ini"), "[Items]\r\nTokusen=" + code("01").toLatin1() + "\r\n");
    open();
    select(QStringLiteral("Syumoku_0"));
    deleteRow("vfSyumokuList", "pbSyumokuDel", 2);
    // Row 2 again: after 南向き has gone, 駅近 has moved up into its place.
    deleteRow("vfSyumokuList", "pbSyumokuDel", 2);
    select(QStringLiteral("Syumoku_1"));
    grid("vfSyumokuList")->Select(2, 1);
    click("pbSyumokuUp");
    save();
    // Property 1 had all three, so its note lists both lost entries behind the old text. Property
    // 3 had just 駅近 and is left with a code of zeros. Property 2 keeps its old date because its
    // list did not change.
    EXPECT_EQ(rows(QStringLiteral("SELECT 物件番号, 特選コード, メモ, 編集日 FROM T_取扱物件 ORDER BY 物件番号")),
              (QStringList{QStringLiteral("1|") + code("1") + QStringLiteral("|古い、特選削除：南向き・駅近|2016/06/14 09:30:05"),
                           QStringLiteral("2|") + code("111") + QStringLiteral("||2000/01/01 00:00:00"),
                           QStringLiteral("3|") + code("0") + QStringLiteral("|特選削除：駅近|2016/06/14 09:30:05")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 特選コード FROM 顧客希望管理1")), QStringList{code("0")});
    // A loss in a wish is noted on the customer's own row together with the wish number, 3, while
    // 編集日 there stays unset.
    EXPECT_EQ(rows(QStringLiteral("SELECT メモ, 編集日 FROM 顧客マスタ1")), QStringList{QStringLiteral("【第3希望】特選削除：南向き|")});
    EXPECT_EQ(rows(QStringLiteral("SELECT 検索SQL FROM 検索条件マスタ2")),
              QStringList{QStringLiteral("A.種別=1 AND A.特選コード LIKE '1#*'")});
    // The search file names no kind. 01 becoming 1 is the swap of kind 1, the kind in the SQL of
    // search 4; under kind 0 the mark would have been lost.
    EXPECT_EQ(IniFile::readString(app.path(QStringLiteral("system\\find2\\b4.ini")), u"Items", u"Tokusen"), code("1"));
}

// Items refer to a special by its number. With 角部屋 deleted and 駅近 moved ahead of 南向き, 駅 goes from
// 2 to 0, while 南 keeps 1 because the deletion and the move cancel out. Items whose number matched
// no special are dropped, and 居住, with -1 for the special, is not touched.
TEST_F(EnvironmentCascadeTest, ListPageItemsFollowTheirSpecialOrGoWithIt) {
    special(0, 0, "角部屋");
    special(0, 1, "南向き");
    special(0, 2, "駅近");
    // Kind 1 starts with number 1 and no 0, so Y becoming 0 shows the renumbering although this
    // list was not edited.
    special(1, 1, "Y");
    const char* items[][4] = {
        {"-1", "0", "0", "角"}, {"-1", "1", "0", "南"}, {"-1", "2", "0", "駅"},
        {"-1", "5", "0", "無"},  // no such special when the window opened
        {"0", "-1", "0", "居住"}, {"-1", "1", "1", "Y"},
        {"-1", "7", "1", "古"},  // of a kind whose list did not change, naming no special
    };
    exec(QStringLiteral("DELETE FROM 駅別一覧表示マスタ"));  // only these rows, not a new database's sub-kind rows
    for (const auto& r : items)
        exec(QStringLiteral("INSERT INTO 駅別一覧表示マスタ (種別No, 特選No, 切替フラグ, 表示項目名, 項目) VALUES (%1, %2, %3, '%4', 'k')")
                 .arg(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]), QString::fromUtf8(r[3])));
    open();
    select(QStringLiteral("Syumoku_0"));
    deleteRow("vfSyumokuList", "pbSyumokuDel", 1);  // 角部屋
    grid("vfSyumokuList")->Select(2, 1);            // 駅近 before 南向き
    click("pbSyumokuUp");
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 特選No, 特選名称 FROM 特選マスタ WHERE 切替フラグ=0 ORDER BY 特選No")),
              (QStringList{QStringLiteral("0|駅近"), QStringLiteral("1|南向き")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 切替フラグ, 種別No, 特選No, 表示項目名, 項目 FROM 駅別一覧表示マスタ "
                                  "ORDER BY 切替フラグ, 特選No, 種別No")),
              (QStringList{QStringLiteral("0|0|-1|居住|k"), QStringLiteral("0|-1|0|駅|k"), QStringLiteral("0|-1|1|南|k"),
                           QStringLiteral("1|-1|0|Y|k")}));  // kind 1's list is written anew from 0 as well
}

// S3 goes from last to first, giving S3, S0, S1, S2. A code marking S3 therefore changes from 0001
// to 1, and one marking S0 from 1 to 01.
TEST_F(EnvironmentCascadeTest, MovingAStatusPermutesTheCodesOfEverySet) {
    for (int i = 0; i < 4; ++i)
        exec(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称, 表示順番) VALUES (%1, 'S%1', %1)").arg(i));
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 接客状況コード) VALUES (1, ?)"), {code("0001")});
    exec(QStringLiteral("INSERT INTO 顧客マスタ1 (顧客番号) VALUES (2)"));
    exec(QStringLiteral("UPDATE 顧客マスタ1 SET 接客状況コード=Null"));
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ2 (顧客番号, 接客状況コード) VALUES (3, ?)"), {code("1")});
    open();
    select(QStringLiteral("Custmer_Tokusyoku"));
    FlexGrid* g = grid("vfCustmerList");
    // Selected once; the selection travels with the moved row, so three clicks carry it from row 4
    // to row 1.
    g->Select(4, 1);
    for (int i = 0; i < 3; ++i)
        click("pbCustUP");
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 接客状況コード FROM 顧客マスタ")), QStringList{code("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT 接客状況コード, 編集日 FROM 顧客マスタ1")), QStringList{code("0") + QStringLiteral("|")});
    EXPECT_EQ(rows(QStringLiteral("SELECT 接客状況コード FROM 顧客マスタ2")), QStringList{code("01")});
}

// An OK after a settings file refused its keys carries over nothing a second time: the
// rows of the first OK are the window's new starting point.
TEST_F(EnvironmentCascadeTest, AnOkAfterARefusedSettingsFileCarriesTheCodesOverOnce) {
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称, 表示順番) VALUES (%1, 'S%1', %1)").arg(i));
    // S1 is deleted from S0, S1, S2, so 011 becomes 01. Were the same change applied again, 01
    // would be read as the deleted S1 and the mark of S2 would be lost, leaving nothing but zeros.
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 接客状況コード, 接客状況) VALUES (1, ?, 'S1・S2')"), {code("011")});
    open();
    select(QStringLiteral("Custmer_Tokusyoku"));
    deleteRow("vfCustmerList", "pbCustmerDel", 2);
    const QString env = AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    // A folder where the settings file belongs makes its writing fail; the file is removed first,
    // because mkpath() cannot replace one.
    QFile::remove(env);
    ASSERT_TRUE(QDir().mkpath(env));
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("pbOK"));
    messages.clear();
    answers = {MsgBox::vbYes};
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("75"))) << messages.last().toStdString();
    ASSERT_TRUE(window->isVisible());
    const QStringList afterFirst = rows(QStringLiteral("SELECT 接客状況コード, 編集日 FROM 顧客マスタ"));
    ASSERT_EQ(afterFirst.size(), 1);
    EXPECT_TRUE(afterFirst[0].startsWith(code("01") + u'|')) << afterFirst[0].toStdString();

    ASSERT_TRUE(QDir(env).removeRecursively());
    IniFile::clearCache();
    // The clock moves on, so a second rewriting of the customer's row would show in 編集日 even if
    // the code came out the same.
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 45)));
    messages.clear();
    answers = {MsgBox::vbYes};
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible()) << messages.join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT 接客状況コード, 編集日 FROM 顧客マスタ")), afterFirst);
    EXPECT_EQ(rows(QStringLiteral("SELECT 状況名称 FROM 接客状況マスタ ORDER BY 表示順番")),
              (QStringList{QStringLiteral("S0"), QStringLiteral("S2")}));
}

// A renamed status keeps every place, yet the codes are still carried over: a Null code
// becomes 200 "0", a short one is filled up, a mark beyond the list goes; nothing is
// noted and no 編集日 changes.
TEST_F(EnvironmentCascadeTest, AListWhoseEntriesKeptTheirPlacesStillWritesItsCodesWhole) {
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称, 表示順番) VALUES (%1, 'S%1', %1)").arg(i));
    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 接客状況, 編集日) VALUES (1, 'x', '2000/01/01 00:00:00')"));
    exec(QStringLiteral("UPDATE 顧客マスタ SET 接客状況コード=Null"));
    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 接客状況コード, 接客状況, 編集日) VALUES (2, '01', 'S1', '2000/01/01 00:00:00')"));
    // The list has three entries, so the mark at place four names nothing and is dropped: 1001
    // becomes 1.
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ1 (顧客番号, 接客状況コード, 編集日) VALUES (3, ?, '2000/01/01 00:00:00')"),
               {code("1001")});
    open();
    select(QStringLiteral("Custmer_Tokusyoku"));
    grid("vfCustmerList")->Select(2, 1);
    answerName(QStringLiteral("S1改"));
    click("pbCustmerEdit");
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 状況名称 FROM 接客状況マスタ ORDER BY 表示順番")),
              (QStringList{QStringLiteral("S0"), QStringLiteral("S1改"), QStringLiteral("S2")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客番号, 接客状況コード, 接客状況, 編集日 FROM 顧客マスタ ORDER BY 顧客番号")),
              (QStringList{QStringLiteral("1|") + code("0") + QStringLiteral("|x|2000/01/01 00:00:00"),
                           QStringLiteral("2|") + code("01") + QStringLiteral("|S1|2000/01/01 00:00:00")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 接客状況コード, 編集日 FROM 顧客マスタ1")),
              QStringList{code("1") + QStringLiteral("|2000/01/01 00:00:00")});
}

// Gives the save something to change in the tables, the settings, a search file and the logo
// layout, then makes it fail. Had it gone through, the property's 11 and the search file's 01
// would both have become 1.
TEST_F(EnvironmentCascadeTest, AFailedSaveChangesNoTableAndNoFile) {
    special(0, 0, "角部屋");
    special(0, 1, "南向き");
    property(1, 0, code("11"), "");
    exec(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL) VALUES (1, -1, '種別=0 AND 特選コード LIKE ''#1*''')"));
    writeFile(QStringLiteral("system\\find\\b1.ini"), "[Items]\r\nTokusen=" + code("01").toLatin1() + "\r\n");
    writeFile(QStringLiteral("system\\SysCfg.ini"), "[Option]\r\nAddText=old\r\n");
    writeFile(QStringLiteral("Draw\\Company.dcf"), "[Global]\r\nCount=1\r\n\r\n[Object-1]\r\nObjectType=0\r\nName=ロゴ\r\nFile=Icon\\Logo.bmp\r\n");
    writeFile(QStringLiteral("Temp\\new.bmp"), "BM");
    const QStringList files{QStringLiteral("system\\find\\b1.ini"), QStringLiteral("system\\SysCfg.ini"),
                            QStringLiteral("Draw\\Company.dcf")};
    QList<QByteArray> before;
    for (const QString& f : files)
        before << bytes(app.path(f));
    open();
    select(QStringLiteral("Syumoku_0"));
    deleteRow("vfSyumokuList", "pbSyumokuDel", 1);
    window->findChild<VbTextBox*>(QStringLiteral("txtAdd"))->setText(QStringLiteral("new"));
    window->findChild<VbTextBox*>(QStringLiteral("txLogo"))->setText(app.path(QStringLiteral("Temp\\new.bmp")));
    // Thrown from inside the save. The transaction can take back the tables but not files, so no
    // file may have received its new content by then.
    window->setSaveFault([](ldb::Database&) { throw VbError(3260, QStringLiteral("locked")); });
    messages.clear();
    save();
    EXPECT_TRUE(messages.join(u'\n').contains(QStringLiteral("locked")));
    EXPECT_EQ(rows(QStringLiteral("SELECT 特選名称 FROM 特選マスタ ORDER BY 表示順番")),
              (QStringList{QStringLiteral("角部屋"), QStringLiteral("南向き")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 特選コード, メモ FROM T_取扱物件")), QStringList{code("11") + u'|'});
    EXPECT_EQ(rows(QStringLiteral("SELECT 検索SQL FROM 検索条件マスタ")), QStringList{QStringLiteral("種別=0 AND 特選コード LIKE '#1*'")});
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(bytes(app.path(files[i])), before[i]) << files[i].toStdString();
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("Icon\\new.bmp"))));
}

TEST_F(EnvironmentCascadeTest, ASavedSaveWritesItsFilesReloadsTheCachesAndLogs) {
    QStringList log;
    mLogData::LoggingOn = true;
    // The sink holds a reference to the local log, so it has to be taken out again before the test
    // ends.
    mLogData::setSink([&log](const mLogData::Record& r) { log << r.action + u'|' + r.func[0] + u'|' + r.func[1]; });
    special(0, 0, "角部屋");
    const QString dcf = app.path(QStringLiteral("Draw\\Company.dcf"));
    QDir().mkpath(QFileInfo(dcf).absolutePath());
    IniFile::writeString(dcf, u"Global", u"Count", QStringLiteral("3"));
    // Three objects share the name ロゴ. Object 1 has another ObjectType, so its File is not a
    // picture to replace; of the two with type 0 the first gets the new logo and the other keeps
    // the old one.
    for (int i = 1; i <= 3; ++i) {
        const QString section = QStringLiteral("Object-%1").arg(i);
        IniFile::writeString(dcf, section, u"ObjectType", i == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        IniFile::writeString(dcf, section, u"Name", QStringLiteral("ロゴ"));
        IniFile::writeString(dcf, section, u"File", i == 1 ? QStringLiteral("MS Gothic") : QStringLiteral("Icon\\Logo.bmp"));
    }
    writeFile(QStringLiteral("Temp\\new.bmp"), "BM");
    open();
    select(QStringLiteral("Syumoku_0"));
    answerName(QStringLiteral("南向き"));
    click("pbSyumokuAdd");
    window->findChild<VbTextBox*>(QStringLiteral("txLogo"))->setText(app.path(QStringLiteral("Temp\\new.bmp")));
    save();
    delete window;
    window = nullptr;
    mLogData::setSink({});
    EXPECT_TRUE(log.contains(QStringLiteral("保存|ツール|環境設定")));
    ASSERT_EQ(ConfigSetting.Tokusen[0].Items.size(), 2);
    EXPECT_EQ(ConfigSetting.Tokusen[0].Items[1].Name, QStringLiteral("南向き"));
    EXPECT_EQ(bytes(app.path(QStringLiteral("Icon\\new.bmp"))), QByteArray("BM"));
    EXPECT_EQ(IniFile::readString(dcf, u"Object-1", u"File"), QStringLiteral("MS Gothic"));
    EXPECT_EQ(IniFile::readString(dcf, u"Object-2", u"File"), QStringLiteral("Icon\\new.bmp"));
    EXPECT_EQ(IniFile::readString(dcf, u"Object-3", u"File"), QStringLiteral("Icon\\Logo.bmp"));
}

// The chosen logo is copied in before the commit and renamed into place after it; a
// rename that cannot be done then is owed, and the next start puts the logo in place.
TEST_F(EnvironmentCascadeTest, AChosenLogoThatCouldNotBePutInPlaceComesAtTheNextStart) {
    writeFile(QStringLiteral("Temp\\new.bmp"), "BM");
    // The file inside makes new.bmp a folder that is not empty, so the rename onto that name fails
    // after the database has been committed.
    writeFile(QStringLiteral("Icon\\new.bmp\\in-the-way"), "x");
    open();
    window->findChild<VbTextBox*>(QStringLiteral("txLogo"))->setText(app.path(QStringLiteral("Temp\\new.bmp")));
    messages.clear();
    save();
    EXPECT_TRUE(messages.join(u'\n').contains(QStringLiteral("cannot rename"))) << messages.join(u'\n').toStdString();
    // The owed rename is one row in the database, so it survives the end of the program.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ファイル作業")), QStringList{QStringLiteral("1")});

    ASSERT_TRUE(QDir(app.path(QStringLiteral("Icon\\new.bmp"))).removeRecursively());
    EXPECT_EQ(FileJournal::finishAll(db, FileJournal::kMainTable).moved, 1);  // the next start
    EXPECT_EQ(bytes(app.path(QStringLiteral("Icon\\new.bmp"))), QByteArray("BM"));
    // The copy waited under a .tmp name; finishing has to move it into place and leave nothing
    // behind.
    EXPECT_TRUE(QDir(app.path(QStringLiteral("Icon"))).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ファイル作業")), QStringList{QStringLiteral("0")});
}

// Two saves run here: one that changes none of the settings and must leave the table alone, and
// one that turns the property code off and the walk mode on.
TEST_F(EnvironmentCascadeTest, DuplicateCheckItemsLoseWhatSwitchedOffSettingsRetire) {
    const char* list = "物件名|物件コード|住所1|バス|徒歩2|距離3|バス4";
    for (int mode = 0; mode <= 4; ++mode)
        exec(QStringLiteral("INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (%1, 0, '%2')").arg(mode).arg(QString::fromUtf8(list)));
    exec(QStringLiteral("INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (2, 1, '物件コード')"));
    // Unchanged settings do not open the table: a write would fail here.
    failWritesWhen(db, QStringLiteral("重複処理マスタ"), "UPDATE", QStringLiteral("1"));
    // The setting in memory and the one in the file have to agree, or opening and saving could
    // already count as a change.
    ConfigSetting.BCodeMode = 1;
    ConfigSetting.WalkMode = 0;
    IniFile::writeString(AppEnv::nativePath(SettingsPaths::sysCfgFile()), u"Option", u"BCodeMode", QStringLiteral("1"));
    open();
    messages.clear();
    save();
    EXPECT_EQ(messages, QStringList{QStringLiteral("システムデータを保存します。よろしいですか？")});
    delete window;
    window = nullptr;
    clearForcedFailures(db);

    ConfigSetting.BCodeMode = 1;
    ConfigSetting.WalkMode = 0;
    open();
    window->findChild<VbCheckBox*>(QStringLiteral("chkBukkenCode"))->setValue(0);
    window->findChild<VbCheckBox*>(QStringLiteral("chkWalkMode"))->setValue(1);
    save();
    // Modes 2 and 3 lose 物件コード, バス, 徒歩2 and 距離3; modes 0, 1 and 4 keep the whole list. Items are
    // compared as a whole, so バス4 stays although it begins with バス. A list with just 物件コード ends up
    // empty.
    EXPECT_EQ(rows(QStringLiteral("SELECT モード, 重複項目 FROM 重複処理マスタ ORDER BY モード, 種別")),
              (QStringList{QStringLiteral("0|") + QString::fromUtf8(list), QStringLiteral("1|") + QString::fromUtf8(list),
                           QStringLiteral("2|物件名|住所1|バス4"), QStringLiteral("2|"), QStringLiteral("3|物件名|住所1|バス4"),
                           QStringLiteral("4|") + QString::fromUtf8(list)}));
    QString one = QStringLiteral("物件名|物件コード|住所1");
    fInfoWinEx::RemoveListItem(one, QStringLiteral("物件コード"), QStringLiteral("|"));
    EXPECT_EQ(one, QStringLiteral("物件名|住所1"));
}

TEST_F(EnvironmentCascadeTest, TheLinePageEditsAndSavesThroughTheLineMaster) {
    // The installed object is kept and put back at the end, because the double is a local variable
    // and the installed pointer would outlast it.
    IRailLines* real = IRailLines::installed();
    RailLinesDouble lines;
    IRailLines::install(&lines);
    open();
    const QString loaded = window->findChild<VbTextBox*>(QStringLiteral("txEnsenNm"))->text() + u'|' +
                           window->findChild<VbTextBox*>(QStringLiteral("txStatNm"))->text();
    // the editor's captions keep the words loaded with the window; the renumbering takes
    // the words as typed, not yet saved
    window->findChild<VbTextBox*>(QStringLiteral("txEnsenNm"))->setText(QStringLiteral("路線"));
    window->findChild<VbTextBox*>(QStringLiteral("txStatNm"))->setText(QStringLiteral("停留所"));
    click("pbRailChg");
    window->setSaveFault([](ldb::Database&) { throw VbError(3260, QStringLiteral("locked")); });
    save();
    EXPECT_EQ(lines.calls, (QStringList{QStringLiteral("Load"), QStringLiteral("Edit"), QStringLiteral("Save")}));
    EXPECT_EQ(lines.words, (QStringList{loaded, QStringLiteral("路線|停留所")}));
    // Save was called and inserted its row, so an empty result means the row was rolled back with
    // the rest.
    EXPECT_TRUE(rows(QStringLiteral("SELECT 沿線名 FROM 沿線マスタ WHERE 沿線番号=9")).isEmpty());
    // The fault was set on this window; a new one saves without it.
    delete window;
    window = nullptr;
    open();
    save();
    EXPECT_EQ(rows(QStringLiteral("SELECT 沿線名 FROM 沿線マスタ WHERE 沿線番号=9")), QStringList{QStringLiteral("新線")});
    IRailLines::install(real);
}

TEST_F(EnvironmentCascadeTest, DisplayTextsLoseTheirSeparatorsAsTheyChange) {
    open();
    VbTextBox* box = window->findChild<VbTextBox*>(QStringLiteral("txtChinryo"));
    box->setText(QStringLiteral("応相談です"));
    // insert() puts the separator at 1 and the cursor at 2. The separator is taken out again, but
    // the cursor keeps its number, so it ends one character further on than it began.
    box->setCursorPosition(1);
    box->insert(QStringLiteral("；"));
    EXPECT_EQ(box->text(), QStringLiteral("応相談です"));
    EXPECT_EQ(box->cursorPosition(), 2);
    box->setText(QStringLiteral("   "));
    EXPECT_EQ(box->text(), QStringLiteral("   "));
    VbTextBox* address = window->findChild<VbTextBox*>(QStringLiteral("txAddr"));
    // Both characters of the line break go, so the two lines join without a gap.
    address->setText(QStringLiteral("東京都\r\n港区"));
    EXPECT_EQ(address->text(), QStringLiteral("東京都港区"));
}
