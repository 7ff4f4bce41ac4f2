// The condition of the duplicate search from a reference row and the criteria list.
#include <gtest/gtest.h>

#include "datamaint/overlap/OverlapQuery.h"

using namespace Qt::StringLiterals;
using OverlapQuery::Row;

namespace {

// One line of the table: what is printed when it fails, and an empty condition stands for a search
// without a WHERE.
struct Case {
    const char* what;
    Row reference;
    QString criteria;
    OverlapQuery::Gates gates;
    QString condition;
};

Row row(std::initializer_list<std::pair<QString, QVariant>> values) {
    Row r;
    for (const auto& [k, v] : values)
        r.insert(k, v);
    return r;
}

// Terms follow the order of the criteria list and are joined by AND; the exclusion of the
// reference comes last, and a 物件番号 of 0 gives none. An empty value drops its term for 物件名 but is
// compared as 0 for 公開オプション and as '' for ポータル公開. The gates work in opposite senses: 1 in the
// first lets 物件コード in, 1 in the second keeps 徒歩2 out.
TEST(OverlapQuery, TermsOfTheFieldTable) {
    const Case cases[] = {
        {"a name and a zero rent", row({{u"物件番号"_s, 12}, {u"物件名"_s, u"サンプル"_s}, {u"賃料"_s, 0}}), u"物件名|賃料"_s, {},
         u" WHERE 物件名='サンプル' AND 物件番号<>12"_s},
        {"every value empty", row({{u"物件番号"_s, 12}, {u"物件名"_s, QVariant()}}), u"物件名|賃料"_s, {},
         u" WHERE 物件番号<>12"_s},
        {"an unsaved reference", row({{u"物件番号"_s, 0}, {u"物件名"_s, u"  "_s}}), u"物件名"_s, {}, QString()},
        {"a floor below ground", row({{u"階"_s, -1}}), u"階"_s, {}, u" WHERE 階=-1"_s},
        {"an empty option", row({{u"公開オプション"_s, QVariant()}}), u"公開オプション"_s, {}, u" WHERE 公開オプション=0"_s},
        {"an empty portal text", row({{u"ポータル公開"_s, QVariant()}}), u"ポータル公開"_s, {}, u" WHERE ポータル公開=''"_s},
        {"published", row({{u"HP公開"_s, true}}), u"HP公開"_s, {}, u" WHERE HP公開=True"_s},
        {"not published", row({{u"HP公開"_s, false}}), u"HP公開"_s, {}, u" WHERE HP公開=False"_s},
        {"an address part", row({{u"住所1"_s, u"千代田区"_s}}), u"住所1"_s, {}, u" WHERE 住所1 LIKE '*千代田区*'"_s},
        {"wildcards in an address", row({{u"住所1"_s, u"千代田[区*?#"_s}}), u"住所1"_s, {},
         u" WHERE 住所1 LIKE '*千代田[[]区[*][?][#]*'"_s},
        {"a quote", row({{u"物件名"_s, u"O'Hara"_s}}), u"物件名"_s, {}, u" WHERE 物件名='O''Hara'"_s},
        {"a decimal area", row({{u"面積㎡"_s, 25.5}}), u"面積㎡"_s, {}, u" WHERE 面積㎡=25.5"_s},
        {"a negative fee", row({{u"諸費用額3"_s, -5}}), u"諸費用額3"_s, {}, QString()},
        {"the code while codes are off", row({{u"物件コード"_s, u"K-1"_s}}), u"物件コード"_s, {0, 0}, QString()},
        {"the code while codes are on", row({{u"物件コード"_s, u"K-1"_s}}), u"物件コード"_s, {1, 0}, u" WHERE 物件コード='K-1'"_s},
        {"a walk while walks are off", row({{u"徒歩2"_s, 4}}), u"徒歩2"_s, {0, 1}, QString()},
        {"a walk while walks are on", row({{u"徒歩2"_s, 4}}), u"徒歩2"_s, {0, 0}, u" WHERE 徒歩2=4"_s},
        {"a name outside the table", row({{u"最寄施設距離"_s, 350}, {u"物件番号"_s, 7}}), u"最寄施設距離|物件番号"_s, {},
         u" WHERE 物件番号<>7"_s},
        {"one column twice", row({{u"賃料"_s, 80000}}), u"賃料||賃料|"_s, {}, u" WHERE 賃料=80000 AND 賃料=80000"_s},
        {"a kind-code text", row({{u"バス停種別"_s, u" 1 "_s}}), u"バス停種別"_s, {}, u" WHERE バス停種別='1'"_s},
    };
    // written stays true even where the condition is empty: the criteria were there, they just
    // gave no term.
    for (const Case& c : cases) {
        const auto out = OverlapQuery::build(c.reference, c.criteria, c.gates, {});
        EXPECT_TRUE(out.written) << c.what;
        EXPECT_EQ(out.condition, c.condition) << c.what;
    }
}

// Two criteria fail for different reasons, a zero fee and a name outside the table, yet both are
// reported with --- and not used. The last argument turns a column name into its caption, here
// 共益費_管理費 into 共益費.
TEST(OverlapQuery, TheReportNamesEveryCriterionAndWhyOneGaveNoTerm) {
    const auto out = OverlapQuery::build(row({{u"物件番号"_s, 12}, {u"物件名"_s, u"サンプル"_s}, {u"共益費_管理費"_s, 0}}),
                                         u"物件名|共益費_管理費|最寄施設距離"_s, {},
                                         [](const QString& n) { return n == u"共益費_管理費" ? u"共益費"_s : n; });
    // ASSERT, because the lines are indexed below.
    ASSERT_EQ(out.lines.size(), 3);
    EXPECT_EQ(out.lines[0].caption, u"物件名"_s);
    EXPECT_EQ(out.lines[0].value, u"サンプル"_s);
    EXPECT_TRUE(out.lines[0].used);
    EXPECT_EQ(out.lines[1].caption, u"共益費"_s);
    for (int i : {1, 2}) {
        EXPECT_EQ(out.lines[i].value, u"---"_s) << i;
        EXPECT_FALSE(out.lines[i].used) << i;
    }
}

// Unlike a criterion with an empty value, a missing reference or a list of bare separators builds
// nothing: || splits into empty names, so not even 物件番号<>3 is produced.
TEST(OverlapQuery, WithoutAReferenceOrCriteriaNothingIsWritten) {
    EXPECT_FALSE(OverlapQuery::build(std::nullopt, u"物件名"_s, {}, {}).written);
    EXPECT_FALSE(OverlapQuery::build(row({{u"物件番号"_s, 3}}), u"||"_s, {}, {}).written);
}

} // namespace
