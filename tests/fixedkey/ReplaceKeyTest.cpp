// The replacer's key syntax, built-in keys, dates of 本日 and property counts.
#include <QFile>

#include "fixedkey/FixedKeyFixture.h"
#include "fixedkey/mFixedKey.h"

using namespace FixedKeyTest;

namespace {

using ReplaceKey = FixedKeyFixture;

// A key is [[, one blank, the name between percent signs, one blank and ]] on a single line, and
// is replaced only when its letters match in case. The keys are worked through by rising index,
// 会社名 being 0 and Email 1. A company value that contains the Email key is therefore filled in
// afterwards, while an email that contains the company key keeps it.
TEST_F(ReplaceKey, KeySyntaxAndExactReplacement) {
    struct Case {
        QString company, email, text, expected;
    } cases[] = {
        {"東都不動産", "info@example.jp", "", ""},
        {"東都不動産", "info@example.jp", "キーのない文", "キーのない文"},
        {"東都不動産", "info@example.jp", "[[ %会社名% ]]", "東都不動産"},
        {"", "info@example.jp", "[[ %会社名% ]]", ""},
        // not keys: blanks and brackets must stand exactly so
        {"東都不動産", "", "[[ %会社名%]]", "[[ %会社名%]]"},
        {"東都不動産", "", "[[  %会社名% ]]", "[[  %会社名% ]]"},
        {"東都不動産", "", "[[ %会社名% ] ]", "[[ %会社名% ] ]"},
        // found, but replaced only by the exact text
        {"東都不動産", "info@example.jp", "[[ %email% ]]", "[[ %email% ]]"},
        {"東都不動産", "info@example.jp", "[[ %Email% ]]", "info@example.jp"},
        // a key never spans a line break, LF or CR
        {"東都不動産", "", "[[ %会社\n名% ]]", "[[ %会社\n名% ]]"},
        {"東都不動産", "", "[[ %会社\r名% ]]", "[[ %会社\r名% ]]"},
        {"東都不動産", "", "[[ %会社名\r\n% ]]", "[[ %会社名\r\n% ]]"},
        // every occurrence, wherever it stands
        {"A", "", "[[ %会社名% ]]1[[ %会社名% ]]2[[ %会社名% ]]3[[ %会社名% ]]4[[ %会社名% ]]", "A1A2A3A4A"},
        {"東都不動産", "", "[[ %[[ %会社名% ]]", "[[ %東都不動産"},
        // a value is replaced by the keys of higher index, not of lower
        {"[[ %Email% ]]の会社", "info@example.jp", "[[ %会社名% ]]", "info@example.jpの会社"},
        {"東都不動産", "[[ %会社名% ]]宛", "[[ %Email% ]]", "[[ %会社名% ]]宛"},
    };
    for (const Case& c : cases) {
        cFixedKey fk;
        fk.setCompany(c.company);
        fk.setEmail(c.email);
        EXPECT_EQ(fk.ReplaceKey(c.text, -1, false), c.expected) << c.text.toStdString();
    }
}

// Thirteen setters feed the fifteen keys 0 to 14, because the customer's name also supplies the
// family name and the given name at indexes 8 and 9.
TEST_F(ReplaceKey, EveryMemberKeyTakesItsValue) {
    cFixedKey fk;
    fk.setCompany("会社");
    fk.setEmail("mail");
    fk.setTEL("tel");
    fk.setFAX("fax");
    fk.setAddress("住所値");
    fk.setURL("url");
    fk.setPh_URL("purl");
    fk.setCustName("山田　太郎");
    fk.setTanto("担当");
    fk.setCustOffice("学校");
    fk.setCustSection("部署");
    fk.setCustPost("役職値");
    fk.setAgentName("業者");
    QStringList keys;
    for (int i = 0; i <= 14; ++i)
        keys << cFixedKey::GetFixedKey(i);
    EXPECT_EQ(fk.ReplaceKey(keys.join(u'|')), "会社|mail|tel|fax|住所値|url|purl|山田　太郎|山田|太郎|担当|学校|部署|役職値|業者");
    // 23 is the last index. One beyond it, or a negative one, gives an empty text instead of
    // failing.
    EXPECT_EQ(cFixedKey::GetFixedKey(23), "[[ %会員物件数% ]]");
    EXPECT_EQ(cFixedKey::GetFixedKey(24), "");
    EXPECT_EQ(cFixedKey::GetFixedKey(-1), "");
}

// The first blank, of either width, divides the name, and later blanks stay in the given name. A
// name without any blank is used whole for both keys.
TEST_F(ReplaceKey, CustomerNameSplitsAtEitherBlank) {
    struct Case {
        QString name, family, given;
    } cases[] = {{"山田　太郎", "山田", "太郎"},
                 {"山田 太郎", "山田", "太郎"},
                 {"山田太郎", "山田太郎", "山田太郎"},
                 {"山田 太郎　次郎", "山田", "太郎　次郎"},
                 {"", "", ""}};
    for (const Case& c : cases) {
        cFixedKey fk;
        fk.setCustName(c.name);
        EXPECT_EQ(fk.ReplaceKey("[[ %顧客名(姓)% ]]/[[ %顧客名(名)% ]]"), c.family + "/" + c.given) << c.name.toStdString();
    }
}

// Style 6 counts by era: 2016 is H28, 2026 is R8, and 1 May 2019, the first day of Reiwa, is
// already R1. The numbers 9 and -1 name no style; they are saved like the others, but 本日 then
// becomes empty.
TEST_F(ReplaceKey, TodayInEachStyleFromTheSettingsFile) {
    struct Case {
        int style;
        QDate day;
        QString expected;
    } cases[] = {{0, {2016, 6, 14}, "06/14"},
                 {1, {2016, 6, 14}, "16/06/14"},
                 {2, {2016, 6, 14}, "2016/06/14"},
                 {3, {2016, 6, 14}, "06月14日"},
                 {4, {2016, 6, 14}, "16年06月14日"},
                 {5, {2016, 6, 14}, "2016年06月14日"},
                 {6, {2016, 6, 14}, "H28年06月14日"},
                 {6, {2026, 6, 14}, "R8年06月14日"},
                 {6, {2019, 5, 1}, "R1年05月01日"},
                 {9, {2016, 6, 14}, ""},
                 {-1, {2016, 6, 14}, ""}};
    cFixedKey fk;
    for (const Case& c : cases) {
        Clock::setFixed(QDateTime(c.day, QTime(9, 0)));
        // Saves the style to the settings file as well as setting it in the replacer, which the
        // next line checks by reading the file.
        fk.SetDayStyle(c.style);
        EXPECT_EQ(readSetting("SysDat.ini", "CustomFixedProperty", "TodayStyle"), QString::number(c.style));
        EXPECT_EQ(fk.GetTodayStyle(), c.expected);
        EXPECT_EQ(fk.ReplaceKey("本日[[ %本日% ]]。"), "本日" + c.expected + "。") << c.style;
    }
}

TEST_F(ReplaceKey, TodayFollowsAStyleSavedMeanwhileAndTheSelectedDataSet) {
    writeSetting("SysDat.ini", "CustomFixedProperty", "TodayStyle", "2");
    cFixedKey fk;
    EXPECT_EQ(fk.TodayStyle(), 2);
    fk.setTodayStyle(5);  // not saved: the next replacement of 本日 reads the file again
    // GetTodayStyle works with the style held in the object, here the unsaved 5, while ReplaceKey
    // goes by the 2 in the file.
    EXPECT_EQ(fk.GetTodayStyle(), "2016年06月14日");
    EXPECT_EQ(fk.ReplaceKey("[[ %本日% ]]"), "2016/06/14");
    {
        // A second replacer saves a style, as another window might, and the first must follow it
        // without being told.
        cFixedKey other;
        other.SetDayStyle(3);
    }
    EXPECT_EQ(fk.ReplaceKey("[[ %本日% ]]"), "06月14日");
    EXPECT_EQ(fk.TodayStyle(), 3);

    // With data set 1 selected, the style is read from and saved to SysDat1.ini, and the 3 in
    // SysDat.ini must stay untouched.
    StoreContext().setSelectNumber("1");
    writeSetting("SysDat1.ini", "CustomFixedProperty", "TodayStyle", "4");
    EXPECT_EQ(fk.ReplaceKey("[[ %本日% ]]"), "16年06月14日");
    fk.SetDayStyle(1);
    EXPECT_EQ(readSetting("SysDat1.ini", "CustomFixedProperty", "TodayStyle"), "1");
    EXPECT_EQ(readSetting("SysDat.ini", "CustomFixedProperty", "TodayStyle"), "3");
    // a value that does not fit keeps the style read before
    writeSetting("SysDat1.ini", "CustomFixedProperty", "TodayStyle", "99999999999");
    // The number in the file is too large for the style, so the 1 saved a moment ago still
    // applies.
    EXPECT_EQ(fk.ReplaceKey("[[ %本日% ]]"), "16/06/14");
}

// Provides live and held properties whose dates and marks let every count key be checked against a
// known number of rows. Tests that need other counts add rows or change the settings on top of
// these.
class Counts : public FixedKeyFixture {
protected:
    void SetUp() override {
        FixedKeyFixture::SetUp();
        // live: 5, two of them registered today, one yesterday; 3 published, 1 for members
        addLive(1, {{"HP公開", true}, {"登録日", "16/06/14"}});
        addLive(2, {{"HP公開", true}, {"登録日", "16/06/14"}, {"公開オプション", 2}});
        addLive(3, {{"HP公開", true}, {"登録日", "16/06/13"}});
        addLive(4, {{"登録日", "16/05/01"}});
        addLive(5, {{"登録日", ""}});
        // held: under negotiation 2 (one published), contracted 1, room held 1 (published, not counted)
        addHeld(11, 1, {{"HP公開", true}});
        addHeld(12, 1, {{"公開オプション", 2}});
        addHeld(13, 2);
        addHeld(14, 3, {{"HP公開", true}});
    }
    // Joins the eight count keys, indexes 16 to 23, so that one replacement shows all counts side
    // by side.
    static QString allCounts() {
        QStringList keys;
        for (int i = 16; i <= 23; ++i)
            keys << cFixedKey::GetFixedKey(i);
        return keys.join(u'|');
    }
};

// All properties are 5 live and 4 held, which makes 9. Published are 1, 2, 3 and 11; unpublished
// are 4, 5, 12 and 13. Held property 14 enters neither figure, so the two add up to 8. The
// members' count takes 2 and 12.
TEST_F(Counts, EqualTheRowsAndStayForTheReplacersLife) {
    cFixedKey fk;
    // 全 空き 成約 商談中 HP公開 HP未公開 新着 会員
    EXPECT_EQ(fk.ReplaceKey(allCounts()), "9|5|1|2|4|4|2|2");
    // The first replacer keeps the counts it has made, so the new rows show only in one created
    // afterwards, where live property 6 raises five of the figures.
    addLive(6, {{"HP公開", true}, {"登録日", "16/06/14"}, {"公開オプション", 2}});
    addHeld(15, 2);
    EXPECT_EQ(fk.ReplaceKey(allCounts()), "9|5|1|2|4|4|2|2");
    cFixedKey fresh;
    EXPECT_EQ(fresh.ReplaceKey(allCounts()), "11|6|2|2|5|5|3|3");
}

// The setting is a number of days that includes today. Empty counts as 1 and finds the two of 14
// June; 2 adds the one of the 13th; 60 reaches back to 1 May. The property without a date is never
// new.
TEST_F(Counts, NewArrivalWindowFromTheWebsiteSettings) {
    struct Case {
        QString setting;
        QString expected;
    } cases[] = {{"", "2"}, {"1", "2"}, {"2", "3"}, {"60", "4"}};
    for (const Case& c : cases) {
        writeSetting("SysHp.ini", "Homepage", "NewUpDate", c.setting);
        // A new replacer each time, since a count once made would be kept despite the changed
        // setting.
        cFixedKey fk;
        EXPECT_EQ(fk.ReplaceKey("[[ %新着全物件数% ]]"), c.expected) << c.setting.toStdString();
    }
}

TEST_F(Counts, AreCountedByTheDatabaseWithoutFetchingAndOnlyWhenAKeyNeedsThem) {
    cFixedKey fk;
    fk.setCompany("東都不動産");
    // Created after the fixture has filled the tables, so the inserts are not counted.
    StatementCounter statements(db);
    // None of these texts needs a count: they hold no key, a company key, a malformed key and 本日,
    // which comes from the clock and the settings.
    for (const QString& text : {QString(), QStringLiteral("キーのない長い文\n"), QStringLiteral("[[ %会社名% ]]様"),
                                QStringLiteral("[[ %会社名%]]"), QStringLiteral("[[ %本日% ]]")})
        fk.ReplaceKey(text);
    EXPECT_EQ(statements.count(), 0);

    EXPECT_EQ(fk.ReplaceKey("[[ %全物件数% ]]"), "9");
    // A single statement covers live and held properties together, and the database does the
    // counting instead of returning rows to be counted here.
    EXPECT_EQ(statements.countWith("SELECT"), 1) << statements.texts().join("\n").toStdString();
    EXPECT_EQ(statements.countWith("count("), 1);
    statements.reset();
    EXPECT_EQ(fk.ReplaceKey("[[ %全物件数% ]] [[ %全物件数% ]]"), "9 9");
    // An empty statement counts as 0 without the database being asked.
    EXPECT_EQ(fk.GetBukkenSearchData(""), 0);
    EXPECT_EQ(statements.count(), 0) << statements.texts().join("\n").toStdString();
}

// The vacant count reads only the live table and still gives 5, whereas the contracted count needs
// the dropped one, so its key becomes empty. The failure is not kept as a result: once the table
// is back, the same replacer counts 1.
TEST_F(Counts, ACountThatCannotRunRemovesItsKeyAndIsTriedAgain) {
    db.execute("DROP TABLE T_不要物件");
    cFixedKey fk;
    EXPECT_EQ(fk.ReplaceKey("[[ %空き物件数% ]]件 [[ %成約物件数% ]]件"), "5件 件");
    // The table comes back with just the two columns that this test fills.
    ldb::TableDef held{"T_不要物件", {}, {}};
    for (const char16_t* name : {u"物件番号", u"物件分類"}) {
        ldb::FieldDef f;
        f.name = U(name);
        f.type = ldb::FieldType::Long;
        held.fields << f;
    }
    db.createTable(held);
    db.execute("INSERT INTO T_不要物件 (物件番号, 物件分類) VALUES (20, 2)");
    EXPECT_EQ(fk.ReplaceKey("[[ %空き物件数% ]]件 [[ %成約物件数% ]]件"), "5件 1件");
}

// Keys that need no database keep working while the file is away. A count key becomes empty, but a
// name that is not built in stays, as it cannot be looked up.
TEST_F(ReplaceKey, WorksWithoutADatabaseUntilOneIsNeeded) {
    // The connection is closed before the rename, so that the next count has to open the file anew
    // and cannot find it.
    mShellKt::CloseObjects(db);
    QFile::rename(folder.path("db\\Q5TavDB.mdb"), folder.path("db\\moved.mdb"));
    cFixedKey fk;
    fk.setCompany("東都不動産");
    EXPECT_EQ(fk.ReplaceKey("[[ %会社名% ]] [[ %全物件数% ]] [[ %独自% ]]"), "東都不動産  [[ %独自% ]]");
    QFile::rename(folder.path("db\\moved.mdb"), folder.path("db\\Q5TavDB.mdb"));
    // The same replacer tries again now that the file is back; 0 is a real count of a database
    // without properties.
    EXPECT_EQ(fk.ReplaceKey("[[ %全物件数% ]]"), "0");
}

// TrimKeyName takes the name after the last opening bracket and strips ordinary blanks at its
// ends. Blanks inside the name and a full-width blank stay.
TEST(FixedKeyNames, TrimKeyNameAndJoins) {
    EXPECT_EQ(mFixedKey::TrimKeyName("[[ %会社名% ]]"), "会社名");
    EXPECT_EQ(mFixedKey::TrimKeyName("[[ % 名 前 % ]]"), "名 前");
    EXPECT_EQ(mFixedKey::TrimKeyName("[[ %　名% ]]"), "　名");
    EXPECT_EQ(mFixedKey::TrimKeyName("[[ %[[ %a% ]]"), "a");

    // The starting values show what the call overwrites: paren and join are emptied when nothing
    // has to be joined, while columns keeps its star.
    QString paren = "x", columns = "*", join = "y";
    mFixedKey::MakeJoinSql({"[[ %物件名% ]]"}, paren, columns, join, true);
    EXPECT_EQ(paren, "");
    EXPECT_EQ(columns, "*");
    EXPECT_EQ(join, "");
    // The fees come in the order of their numbers, followed by the agent, however the keys are
    // ordered, and a key named twice is joined once. Three joins need two opening brackets, as
    // each join except the last ends with a closing one.
    mFixedKey::MakeJoinSql({"[[ %元付業者名% ]]", "[[ %諸費用額4% ]]", "[[ %諸費用名1% ]]", "[[ %諸費用名1% ]]"}, paren, columns,
                           join, true);
    EXPECT_EQ(paren, "((");
    EXPECT_EQ(columns, "*,諸費用名1,諸費用額1,諸費用名4,諸費用額4,元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,"
                       "元付業者携帯電話");
    EXPECT_EQ(join, "LEFT JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1) "
                    "LEFT JOIN Q_取扱物件諸費用4 ON T_取扱物件.物件番号=Q_取扱物件諸費用4.諸費用物件番号4) "
                    "LEFT JOIN Q_元付業者 ON T_取扱物件.元付業者No=Q_元付業者.元付業者番号");
    columns.clear();
    // With false as the last argument nothing is joined although both keys name agents, and the
    // values left in paren and join by the call before are cleared.
    mFixedKey::MakeJoinSql({"[[ %元付業者名% ]]", "[[ %客付業者Tel% ]]"}, paren, columns, join, false);
    EXPECT_EQ(paren, "");
    EXPECT_EQ(columns, "");
    EXPECT_EQ(join, "");
}

} // namespace
