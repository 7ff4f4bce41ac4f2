// Property field keys: the row read, the joins, and the value of each key.
#include "fixedkey/FixedKeyFixture.h"
#include "fixedkey/mFixedKey.h"

using namespace FixedKeyTest;

namespace {

// Checks how keys that name a property's fields become text: MakePropertySql builds the statement
// with the joins the keys call for, setSelectBukkenNo picks the property and ReplaceKey puts the
// values in. The fixture adds agents 7 and 8, to which the tests point through 客付業者No and 元付業者No.
// addCost gives a property its fees, in the cost table of either live or held properties.
class PropertyKeys : public FixedKeyFixture {
protected:
    void SetUp() override {
        // The base has to set up the database before the agents can be inserted.
        FixedKeyFixture::SetUp();
        db.execute("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel) VALUES (7, '客付商事', '03-1111-2222')");
        db.execute("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel) VALUES (8, '元付興業', '03-3333-4444')");
    }
    // order counts from 0 but the key names count from 1, so order 1 fills 諸費用名2. The table name
    // is joined into the text because SQL cannot bind an identifier; the values are bound.
    void addCost(const QString& table, qint64 number, int order, const QString& name, double amount) {
        db.execute("INSERT INTO " + table + " (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (?,?,?,?)", {number, order, name, amount});
    }
};

// A fee key brings in the name and amount of that fee, and an agent key brings all six columns of
// that agent, whichever one was asked for. Two joins need one opening bracket, since the last join
// closes none. Without such keys the statement stays a plain SELECT *.
TEST_F(PropertyKeys, FeeAndAgentKeysBuildTheJoinedStatementThatRuns) {
    const QStringList keys{"[[ %諸費用名2% ]]", "[[ %客付業者Tel% ]]", "[[ %物件名% ]]"};
    const QString sql = mFixedKey::MakePropertySql(keys, 101);
    EXPECT_EQ(sql, "SELECT T_取扱物件.*,諸費用名2,諸費用額2,客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,"
                   "客付業者携帯電話 FROM (T_取扱物件 LEFT JOIN Q_取扱物件諸費用2 ON T_取扱物件.物件番号=Q_取扱物件諸費用2."
                   "諸費用物件番号2) LEFT JOIN Q_客付業者 ON T_取扱物件.客付業者No=Q_客付業者.客付業者番号 WHERE 物件番号=101");
    EXPECT_EQ(mFixedKey::MakePropertySql({"[[ %物件名% ]]"}, 5), "SELECT * FROM T_取扱物件 WHERE 物件番号=5");

    addLive(101, {{"物件名", "メゾン青葉"}, {"客付業者No", 7}, {"元付業者No", 8}});
    addCost("T_取扱物件諸費用", 101, 1, "鍵交換", 15000);
    // Running the text shows that the joined queries and columns really exist in the database.
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[u"諸費用名2"].text(), "鍵交換");
    rs.close();

    cFixedKey fk;
    fk.setSelectBukkenNo("101");
    // The property has a second fee but no first one: the missing name becomes empty and the
    // missing amount becomes a dash.
    EXPECT_EQ(fk.ReplaceKey("[[ %物件名% ]]:[[ %諸費用名2% ]] [[ %諸費用額2% ]] [[ %諸費用名1% ]]/[[ %諸費用額1% ]] "
                            "[[ %客付業者名% ]] [[ %客付業者Tel% ]] [[ %元付業者Tel% ]] [[ %物件名% ]]"),
              "メゾン青葉:鍵交換 15,000円 /- 客付商事 03-1111-2222 03-3333-4444 メゾン青葉");
}

TEST_F(PropertyKeys, APropertyThatIsNotLiveIsFoundWithItsOwnCosts) {
    addHeld(201, 2, {{"物件名", "成約荘"}, {"客付業者No", 7}});
    addCost("T_不要物件諸費用", 201, 0, "町会費", 300);
    // This fee has the same property number but lies in the table of live properties, so it must
    // not show up for a held one.
    addCost("T_取扱物件諸費用", 201, 0, "別物件の費用", 999);
    cFixedKey fk;
    fk.setSelectBukkenNo("201");
    EXPECT_EQ(fk.ReplaceKey("[[ %物件名% ]] [[ %諸費用名1% ]] [[ %諸費用額1% ]] [[ %客付業者名% ]]"), "成約荘 町会費 300円 客付商事");
}

// The number is accepted as a whole or not at all. Blanks around it are ignored, so " 13 " selects
// 13, but any other text and the unknown 999 select nothing and leave the keys standing as they
// were.
TEST_F(PropertyKeys, OnlyAWholeNumberOfAnExistingPropertySelectsOne) {
    addLive(12, {{"物件名", "十二番館"}});
    addLive(13, {{"物件名", "十三番館"}});
    const QString text = "[[ %物件名% ]] [[ %Number% ]] [[ %賃料% ]]";
    struct Case {
        QString number, expected;
    } cases[] = {{"", text},
                 {"12 OR 1=1", text},
                 {"12; DELETE FROM T_取扱物件", text},
                 {"1' OR '1'='1", text},
                 {"abc", text},
                 {"999", text},
                 {"12", "十二番館 12 "},
                 {" 13 ", "十三番館 13 "}};
    // A replacer of its own for every case keeps a property selected earlier from showing through
    // in a later one.
    for (const Case& c : cases) {
        cFixedKey fk;
        fk.setSelectBukkenNo(c.number);
        EXPECT_EQ(fk.ReplaceKey(text), c.expected) << c.number.toStdString();
    }
    // Both properties are still there, so nothing in the refused texts was run as SQL.
    ldb::Recordset rs = db.openRecordset("SELECT Count(*) FROM T_取扱物件", ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs[0].toLong(), 2);
    rs.close();
    cFixedKey fk;
    fk.setSelectBukkenNo("12");
    // The opening [[ %x has no end of its own and stays as text, while the complete key inside it
    // is replaced. The key after the line break is found as well.
    EXPECT_EQ(fk.ReplaceKey("[[ %物件名% ]] [[ %x[[ %物件名% ]]\n[[ %Number% ]]"), "十二番館 [[ %x十二番館\n12");
}

// Each case stores a property and reads one key. A floor below zero is a basement, so -1 gives B1.
// Contract type 0 fills the 更新 keys and type 1 the 契約更新 keys, the other set staying empty. With a
// bus time the walk counts from the stop: bus 10 and walk 3 give 停歩3分. A name that is no column
// leaves its key standing.
TEST_F(PropertyKeys, ValueOfEachKey) {
    // These two texts stand in for a rent of zero, the first for 賃料 and Price, the second for 坪賃料.
    ConfigSetting.ChangingChinryo = "応相談";
    ConfigSetting.ChangingTuboChinryo = "坪相談";
    ConfigSetting.AddText = "No.";
    struct Case {
        QVariantMap columns;
        // The key is given without its brackets. %1 in the expected text stands for the property
        // number, which is known only in the loop.
        QString key, expected;
        // Comes last and has a default, so that the cases can leave it out. The single case with 1
        // expects &nbsp; where mode 0 gives the walking time.
        std::int16_t walkMode = 0;
    } cases[] = {
        {{{"賃料", 85000}}, "賃料", "85,000"},
        {{{"賃料", 0}}, "賃料", "応相談"},
        {{{"賃料", 85000}}, "Price", "￥85,000"},
        {{{"賃料", 0}}, "Price", "応相談"},
        {{{"坪賃料", 0}}, "坪賃料", "坪相談"},
        {{{"坪賃料", 12345.6}}, "坪賃料", "12,346"},
        {{}, "物件番号", "No.%1"},
        {{}, "Number", "%1"},
        {{{"部屋数", 0}}, "部屋数", ""},
        {{{"部屋数", 3}}, "部屋数", "3"},
        {{{"階", -1}}, "階", "B1"},
        {{{"階", 0}}, "階", "0"},
        {{{"階迄", -2}}, "階迄", "B2"},
        {{{"階", 12}}, "階", "12"},
        {{{"面積㎡", 30}}, "面積(坪)", "9.07坪"},
        {{{"西暦築年月", "1998/05"}}, "築年数", "築18年"},
        {{{"西暦築年月", "2016/01"}}, "築年数", "築1年未満"},
        {{{"西暦築年月", "2017/03"}}, "築年数", "未完成"},
        {{{"西暦築年月", ""}}, "築年数", ""},
        {{{"和暦築年月", "H10/05"}, {"西暦築年月", "1998/05"}}, "和暦築年月(築年数)", "H10/05 ( 築18年 )"},
        {{{"和暦築年月", ""}, {"西暦築年月", "1998/05"}}, "和暦築年月(築年数)", ""},
        {{{"西暦築年月", "1998/05"}}, "西暦築年月(築年数)", "1998/05 ( 築18年 )"},
        {{{"契約タイプ", 0}}, "契約タイプ", "普通借家"},
        {{{"契約タイプ", 1}}, "契約タイプ", "定期借家"},
        {{{"契約タイプ", 1}, {"更新期間", 2}}, "更新期間", ""},
        {{{"契約タイプ", 0}, {"更新期間", 2}}, "更新期間", "2年"},
        {{{"契約タイプ", 0}, {"更新期間", 0}}, "更新期間", ""},
        {{{"契約タイプ", 0}, {"更新料金", 1}, {"更新料金単位", "ヶ月"}}, "更新料金", "1"},
        {{{"契約タイプ", 0}, {"更新料金", 1.5}, {"更新料金単位", "ヶ月"}}, "更新料金", "1.5"},
        {{{"契約タイプ", 0}, {"更新料金", 120000}, {"更新料金単位", "円"}}, "更新料金", "120,000"},
        {{{"契約タイプ", 0}, {"更新料金", -1}, {"更新料金単位", "円"}}, "更新料金", ""},
        {{{"契約タイプ", 0}, {"更新料金", 2}, {"更新料金単位", "万円"}}, "更新料金", ""},
        {{{"契約タイプ", 1}, {"更新料金", 1}, {"更新料金単位", "ヶ月"}}, "更新料金", ""},
        {{{"契約タイプ", 0}, {"更新料金単位", "ヶ月"}}, "更新料金単位", "ヶ月"},
        {{{"契約タイプ", 1}, {"更新料金単位", "ヶ月"}}, "更新料金単位", ""},
        {{{"契約タイプ", 0}, {"契約更新期間", 2}}, "契約更新期間", ""},
        {{{"契約タイプ", 1}, {"契約更新期間", 0}}, "契約更新期間", "0年"},
        {{{"契約タイプ", 1}, {"契約更新期間", 2}}, "契約更新期間", "2年"},
        {{{"契約タイプ", 1}, {"契約更新期間ヶ月", 0}}, "契約更新期間ヶ月", ""},
        {{{"契約タイプ", 1}, {"契約更新期間ヶ月", 6}}, "契約更新期間ヶ月", "6ヶ月"},
        {{{"フリーレント", 1}, {"フリーレント単位", "ヶ月"}}, "フリーレント単位", "ヶ月"},
        {{{"フリーレント", 0}, {"フリーレント単位", "ヶ月"}}, "フリーレント単位", ""},
        {{{"フリーレント", 0}}, "フリーレント", ""},
        {{{"めやす賃料", 85000}, {"めやす表示", false}}, "めやす賃料", ""},
        {{{"めやす賃料", 85000}, {"めやす表示", true}}, "めやす賃料", "85,000円"},
        {{{"めやす賃料", 0}, {"めやす表示", true}}, "めやす賃料", ""},
        {{{"敷金", 0}}, "敷金", "0"},
        {{{"敷金", 2}}, "敷金", "2"},
        {{{"広告料", ""}}, "広告料", ""},
        {{{"駐車場料金", 0}}, "駐車場料金", "-"},
        {{{"駐車場料金", -1}}, "駐車場料金", ""},
        {{{"駐車場料金", 12000}}, "駐車場料金", "12,000円"},
        {{{"共益費_管理費", 3000.5}}, "共益費_管理費", "3,000円"},
        {{{"坪管理費", 0}}, "坪管理費", "-"},
        {{{"バス", QVariant()}, {"徒歩", 5}}, "徒歩_停歩", " 徒歩5分"},
        {{{"バス", 10}, {"徒歩", 3}}, "徒歩_停歩", " 停歩3分"},
        {{{"バス", 10}, {"徒歩", QVariant()}}, "徒歩_停歩", "&nbsp;"},
        {{{"バス", 0}, {"徒歩", 0}}, "徒歩_停歩", "&nbsp;"},
        {{{"バス", QVariant()}, {"徒歩", 5}}, "徒歩_停歩", "&nbsp;", 1},
        {{{"物件名", "メゾン[[ %会社名% ]]"}}, "物件名", "メゾン[[ %会社名% ]]"},
        {{}, "存在しない列", "[[ %存在しない列% ]]"},
    };
    qint64 number = 300;
    // One replacer serves all the cases, so selecting a new property must also replace the row
    // read for the one before.
    cFixedKey fk;
    fk.setCompany("東都不動産");
    for (const Case& c : cases) {
        ++number;
        addLive(number, c.columns);
        // Set on every turn because the settings are shared; otherwise the case with mode 1 would
        // affect those after it.
        ConfigSetting.WalkMode = c.walkMode;
        fk.setSelectBukkenNo(QString::number(number));
        const QString key = "[[ %" + c.key + "% ]]";
        QString expected = c.expected;
        expected.replace("%1", QString::number(number));
        // The key stands twice, so both places must be replaced. The angle brackets show up blanks
        // at the edges, such as the one before 徒歩5分.
        EXPECT_EQ(fk.ReplaceKey("<" + key + ">" + key), "<" + expected + ">" + expected)
            << c.key.toStdString() << " " << number;
    }
}

// With these settings a zero shows the configured text. The zero in 礼金 has no text set here and
// stays 0. The fee of order 2 is the third one, and the fourth does not exist, yet both amounts
// give 不要.
TEST_F(PropertyKeys, ZeroTextsOfTheSettings) {
    ConfigSetting.intShikikinZero = 1;
    ConfigSetting.strShikikinZero = "なし";
    ConfigSetting.intTyuusyaZero = 1;
    ConfigSetting.strTyuusyaZero = "無料";
    ConfigSetting.intSyohiyouZero = 1;
    ConfigSetting.strSyohiyouZero = "不要";
    addLive(1, {{"敷金", 0}, {"礼金", 0}, {"駐車場料金", 0}});
    addCost("T_取扱物件諸費用", 1, 2, "鍵", 0);
    cFixedKey fk;
    fk.setSelectBukkenNo("1");
    EXPECT_EQ(fk.ReplaceKey("[[ %敷金% ]]|[[ %礼金% ]]|[[ %駐車場料金% ]]|[[ %諸費用額3% ]]|[[ %諸費用額4% ]]"), "なし|0|無料|不要|不要");
}

TEST_F(PropertyKeys, RentThatIsNoNumberLeavesItsKey) {
    addLive(1, {{"物件名", "空欄荘"}});
    // Null is written directly after the insert. The 賃料 key then remains in the text, whereas 坪賃料,
    // which was never given, comes out empty.
    db.execute("UPDATE T_取扱物件 SET 賃料=Null WHERE 物件番号=1");
    cFixedKey fk;
    fk.setSelectBukkenNo("1");
    EXPECT_EQ(fk.ReplaceKey("[[ %賃料% ]] [[ %坪賃料% ]] [[ %物件名% ]]"), "[[ %賃料% ]]  空欄荘");
}

} // namespace
