/*
 * Checks how a customer's stored wish row becomes display texts and how these fill the keys of a
 * mail block. Each test stores a row, sets CustNo and KibouNo and calls BuildKibouBlock; after
 * that KibouText returns single texts and ReplaceKibouKeys puts them into a template. Names and
 * colours come from the globals ConfigSetting and HpKyojyu, so SetUp fills these before a wish is
 * built.
 */
#include "MailFixture.h"

#include <QVariantMap>

#include "core/config/HpPageSetting.h"

namespace {

class MailWishBlock : public MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        // HpKyojyu is global and outlives the test, so the copy is taken before the colours change
        // and is put back in TearDown.
        savedHp = HpKyojyu;
        HpKyojyu[0].EkiTitle = {.FontColor = QStringLiteral("FFFFFF"), .BackColor = QStringLiteral("FF962D")};
        HpKyojyu[0].EkiOddLine = {.FontColor = QStringLiteral("000000"), .BackColor = QStringLiteral("FFFFFE")};
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("マンション"), QStringLiteral("アパート")};
        EnsenItem line;
        line.Name = QStringLiteral("山手線");
        line.Stations.resize(3);
        line.Stations[1].Name = QStringLiteral("渋谷");
        line.Stations[2].Name = QStringLiteral("原宿");
        ConfigSetting.Ensen = {EnsenItem{}, line, EnsenItem{}};
        int no = 0;
        // The names get the numbers 1 to 3 in this order, which are the digit positions in 特選コード:
        // " 101 " picks the first and third, 角部屋 and 最上階.
        for (const QString& name : {QStringLiteral("角部屋"), QStringLiteral("南向き"), QStringLiteral("最上階")})
            db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称) VALUES (0,?,?)"), {++no, name});
    }
    void TearDown() override {
        HpKyojyu = savedHp;
        MailFixture::TearDown();
    }
    // Wish 1 of customer 7 with the given columns (others at their defaults: not set).
    void addWish(const QVariantMap& columns) {
        QStringList names{QStringLiteral("顧客番号"), QStringLiteral("希望番号")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        QVariantList values{7, 1};
        // Name, mark and value are added in one step, so each mark is bound to its own column.
        // Column names go into the SQL text unchanged and must exist in the table.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (") + names.join(u',') + QStringLiteral(") VALUES (") +
                       marks.join(u',') + u')',
                   values);
    }
    std::array<HpPageSetting, 2> savedHp;
};

// Just the keys listed in texts are compared; a case says nothing about the others.
struct WishCase {
    const char* what;
    QVariantMap columns;
    QMap<QString, QString> texts; // key name without "希望" -> expected text
};

} // namespace

TEST_F(MailWishBlock, EachConditionOfAStoredWishGivesItsText) {
    const auto kw = [](const char16_t* s) { return QString::fromUtf16(s); };
    // What counts as not set differs by column: a rent of 0 is an open end, but floor plan 0 is
    // 1R, walk 0 is 0分以下 and age 0 is 築1年未満, where -1 means no age. An open end becomes one blank.
    // Areas are stored in square metres, so with 坪 the value 40 gives 40 × 0.3025 = 12.1. Years
    // become era years: 2005 - 1988 makes H17, 2019/05 is R01/05, and 1989/01 already counts as
    // H01/01.
    const WishCase cases[] = {
        {"parking", {{kw(u"物件種別"), 2}, {kw(u"種目コード"), kw(u"10")}, {kw(u"間取min"), 107}, {kw(u"築年月min"), kw(u"2005/04")}},
         {{kw(u"種目"), kw(u"駐車場")}, {kw(u"間取"), kw(u"---")}, {kw(u"築年月"), kw(u"---")}}},
        {"both sub-kinds", {{kw(u"物件種別"), 0}, {kw(u"種目コード"), kw(u"11")}},
         {{kw(u"種目"), kw(u"マンション･アパート")}, {kw(u"間取"), kw(u"---")}}},
        {"no sub-kind", {{kw(u"物件種別"), 0}, {kw(u"種目コード"), kw(u"00")}}, {{kw(u"種目"), kw(u"---")}}},
        {"line without stations", {{kw(u"沿線番号"), 1}}, {{kw(u"沿線名"), kw(u"山手線")}, {kw(u"駅名"), kw(u"---")}}},
        {"upper station only", {{kw(u"沿線番号"), 1}, {kw(u"駅番号max"), 2}}, {{kw(u"駅名"), kw(u" ～原宿")}}},
        {"both stations", {{kw(u"沿線番号"), 1}, {kw(u"駅番号min"), 1}, {kw(u"駅番号max"), 2}}, {{kw(u"駅名"), kw(u"渋谷～原宿")}}},
        {"no line", {}, {{kw(u"沿線名"), kw(u"---")}, {kw(u"駅名"), QString()}}},
        {"line and station beyond the cache", {{kw(u"沿線番号"), 9}, {kw(u"駅番号min"), 4}},
         {{kw(u"沿線名"), kw(u"---")}, {kw(u"駅名"), kw(u"---")}}},
        {"station beyond its line", {{kw(u"沿線番号"), 1}, {kw(u"駅番号min"), 1}, {kw(u"駅番号max"), 7}},
         {{kw(u"駅名"), kw(u"渋谷～ ")}}},
        {"line with an empty name", {{kw(u"沿線番号"), 0}}, {{kw(u"沿線名"), kw(u"---")}}},
        {"rent from", {{kw(u"賃料min"), 50000}, {kw(u"賃料max"), 0}}, {{kw(u"賃料"), kw(u"￥50,000～ ")}}},
        {"no rent", {}, {{kw(u"賃料"), kw(u"---")}, {kw(u"坪賃料"), kw(u"---")}}},
        {"tsubo rent to", {{kw(u"坪賃料max"), 12000}}, {{kw(u"坪賃料"), kw(u" ～￥12,000")}}},
        {"floor plans", {{kw(u"間取min"), 0}, {kw(u"間取max"), 107}}, {{kw(u"間取"), kw(u"1R～2LDK")}}},
        {"area in square metres", {{kw(u"面積min"), 40}, {kw(u"面積max"), 60}, {kw(u"面積単位"), kw(u"㎡")}},
         {{kw(u"面積"), kw(u"40平米～60平米")}}},
        {"area in tsubo", {{kw(u"面積min"), 40}, {kw(u"面積max"), 60}, {kw(u"面積単位"), kw(u"坪")}},
         {{kw(u"面積"), kw(u"12.1坪～18.15坪")}}},
        {"100 square metres in tsubo", {{kw(u"面積min"), 100}, {kw(u"面積単位"), kw(u"坪")}}, {{kw(u"面積"), kw(u"30.25坪～ ")}}},
        {"area without unit", {{kw(u"面積min"), 40.5}}, {{kw(u"面積"), kw(u"40.5～ ")}}},
        {"new building", {{kw(u"築年数"), 0}}, {{kw(u"築年数"), kw(u"築1年未満")}}},
        {"building age", {{kw(u"築年数"), 12}}, {{kw(u"築年数"), kw(u"築12年")}}},
        {"no building age", {{kw(u"築年数"), -1}}, {{kw(u"築年数"), kw(u"---")}}},
        {"walk 0", {{kw(u"徒歩max"), 0}}, {{kw(u"徒歩距離"), kw(u"0分以下")}, {kw(u"徒歩距離ヘッダ"), kw(u"徒歩")}}},
        {"walk and distance", {{kw(u"徒歩max"), 10}, {kw(u"距離"), 800}},
         {{kw(u"徒歩距離"), kw(u"800ｍ以内")}, {kw(u"徒歩距離ヘッダ"), kw(u"距離")}}},
        {"neither walk nor distance", {}, {{kw(u"徒歩距離"), kw(u"---")}, {kw(u"徒歩距離ヘッダ"), kw(u"徒歩")}}},
        {"floor 4", {{kw(u"階数min"), 4}}, {{kw(u"階数"), kw(u"３階以上")}}},
        {"floor 1", {{kw(u"階数min"), 1}}, {{kw(u"階数"), kw(u"地下")}}},
        {"floor 0", {{kw(u"階数min"), 0}}, {{kw(u"階数"), kw(u"---")}}},
        {"built year-months", {{kw(u"築年月min"), kw(u"2005/04")}, {kw(u"築年月max"), kw(u"2019/05")}},
         {{kw(u"築年月"), kw(u"H17/04～R01/05")}}},
        {"built in the month the era changed", {{kw(u"築年月min"), kw(u"1989/01")}}, {{kw(u"築年月"), kw(u"H01/01～ ")}}},
        {"built year without month", {{kw(u"築年月max"), kw(u"2005/00")}}, {{kw(u"築年月"), kw(u" ～H17")}}},
        {"texts", {{kw(u"タイプ"), kw(u"MS")}, {kw(u"区分"), kw(u"一般")}, {kw(u"バス"), kw(u"可")}, {kw(u"住所"), kw(u"渋谷区")}},
         {{kw(u"タイプ"), kw(u"MS")}, {kw(u"区分"), kw(u"一般")}, {kw(u"バス"), kw(u"可")}, {kw(u"住所"), kw(u"渋谷区")},
          {kw(u"小学校区"), kw(u"---")}, {kw(u"中学校区"), kw(u"---")}}},
        {"evaluation points", {{kw(u"評価点min"), 2.5}, {kw(u"評価点max"), 8}}, {{kw(u"評価点"), kw(u"2.5～8")}}},
        {"specials", {{kw(u"物件種別"), 0}, {kw(u"特選コード"), kw(u" 101 ")}},
         {{kw(u"特選"), kw(u"角部屋、最上階")}, {kw(u"特色"), kw(u"---")}}},
    };
    for (const WishCase& c : cases) {
        // Each round inserts the same customer and wish number again, so the row of the previous
        // case has to go first.
        db.execute(QStringLiteral("DELETE FROM 顧客希望管理"));
        addWish(c.columns);
        cMatchingTemplate r;
        r.CustNo = QStringLiteral("7");
        r.KibouNo = QStringLiteral("1");
        r.BuildKibouBlock();
        for (auto it = c.texts.cbegin(); it != c.texts.cend(); ++it)
            EXPECT_EQ(r.KibouText(QStringLiteral("希望") + it.key()), it.value()) << c.what << ": " << it.key().toStdString();
    }
}

TEST_F(MailWishBlock, WithoutAWishRowEveryTextIsEmptyAndTheHeaderReadsDistance) {
    addWish({{QStringLiteral("賃料min"), 50000}});
    // Customer 7 has wish 1, so the first two pairs just miss it. "7 OR 1=1" must find nothing
    // either: read as the number 7, or taken over as a condition, it would bring up the stored
    // row.
    const struct {
        const char* cust;
        const char* wish;
    } cases[] = {{"7", "2"}, {"8", "1"}, {"7 OR 1=1", "1"}, {"7", "1; DROP TABLE 顧客マスタ"}, {"", "1"}};
    for (const auto& c : cases) {
        cMatchingTemplate r;
        r.CustNo = QString::fromUtf8(c.cust);
        r.KibouNo = QString::fromUtf8(c.wish);
        r.BuildKibouBlock();
        for (const QString& name : cMatchingTemplate::WishKeyNames()) {
            // The header falls back to 距離 when no row is found, while a row with neither walk nor
            // distance gives 徒歩.
            const QString expected = name == QStringLiteral("希望徒歩距離ヘッダ") ? QStringLiteral("距離") : QString();
            EXPECT_EQ(r.KibouText(name), expected) << c.cust << "/" << c.wish << " " << name.toStdString();
        }
    }
}

TEST_F(MailWishBlock, TheBlockTemplateGetsItsKeysAndLosesEveryOther) {
    addWish({{QStringLiteral("住所"), QStringLiteral("<b>")}, {QStringLiteral("賃料min"), 50000}});
    ConfigSetting.TrainNm = QStringLiteral("沿線&");
    ConfigSetting.StationNm = QStringLiteral("駅");
    ConfigSetting.Email = QStringLiteral("office@example.jp");
    ConfigSetting.BCodeMode = 1;
    const QString block = QStringLiteral(
        "<tr bgcolor=\"#[[ %希望条件ヘッダ背景色% ]]\"><th><font color=\"#[[ %希望条件ヘッダ文字色% ]]\">"
        "[[ %沿線名ヘッダ% ]]/[[ %駅名ヘッダ% ]]/[[ %物件番号ヘッダ% ]]</font></th></tr>"
        "<tr bgcolor=\"#[[ %希望条件背景色% ]]\"><td><font color=\"#[[ %希望条件文字色% ]]\">"
        "[[ %希望住所% ]] [[ %希望賃料% ]] [[ %希望徒歩距離ヘッダ% ]] [[ %物件情報% ]][[ %会社名% ]]</font></td></tr>"
        "[[ %自メールアドレス% ]]");

    cMatchingTemplate r;
    r.CustNo = QStringLiteral("7");
    r.KibouNo = QStringLiteral("1");
    r.TempStyle = 2;
    r.BuildKibouBlock();
    // 物件情報 and 会社名 get no value from this block and vanish, which leaves one blank after 徒歩. Of
    // the two blanks before 徒歩, one is the open end of the rent range and the other stands in the
    // template.
    EXPECT_EQ(r.ReplaceKibouKeys(block),
              QStringLiteral("<tr bgcolor=\"#FF962D\"><th><font color=\"#FFFFFF\">沿線&amp;/駅/物件コード</font></th></tr>"
                             "<tr bgcolor=\"#FFFFFE\"><td><font color=\"#000000\">&lt;b&gt; ￥50,000～  徒歩 </font></td></tr>"
                             "office@example.jp"));

    // BuildKibouBlock is not called again: escaping and colours are decided when the keys are
    // replaced, so the texts already built serve text mode too. The colour keys become empty there
    // and leave the template's # behind.
    r.textmode = true;
    EXPECT_EQ(r.ReplaceKibouKeys(block),
              QStringLiteral("<tr bgcolor=\"#\"><th><font color=\"#\">沿線&/駅/物件コード</font></th></tr>"
                             "<tr bgcolor=\"#\"><td><font color=\"#\"><b> ￥50,000～  徒歩 </font></td></tr>"
                             "office@example.jp"));
    // Colours belong to the HTML customer matching mail only.
    r.textmode = false;
    r.TempStyle = 1;
    EXPECT_FALSE(r.ReplaceKibouKeys(block).contains(QStringLiteral("FF962D")));
}
