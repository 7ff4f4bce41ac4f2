/*
 * Checks the small text conversions that turn REINS codes, dates, floor plans and room entries
 * into display text, and the column sets their results are shown in. Most tests are tables of
 * input and expected output, run through expectAll or a local loop. Failures are checked by error
 * number through errorOf. The conversions hold no state between calls, except that AddRoomDetail
 * appends to a string the caller keeps. The cases fix three different answers to bad input, an
 * empty text, the input unchanged or an error, and these must not be swapped.
 */
#include <gtest/gtest.h>

#include "exchange/reins/ReinsColumns.h"
#include "exchange/reins/ReinsConvert.h"
#include "platform/vb/VbError.h"

#include <functional>
#include <tuple>

// `inline` lets the same definition stand in several test files of one program without a clash at
// link time.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

using namespace ReinsConvert;

namespace {

// Both texts are UTF-8 and are converted on comparison.
struct Case {
    const char* in;
    const char* out;
};

QString u8(const char* s) { return QString::fromUtf8(s); }

// Every case of a one-argument conversion.
template <std::size_t N>
void expectAll(const char* name, const std::function<QString(const QString&)>& f, const Case (&cases)[N]) {
    // The array size is deduced from the braced list at the call, so cases can be added without a
    // count.
    for (const Case& c : cases)
        EXPECT_EQ(f(u8(c.in)), u8(c.out)) << name << "(" << c.in << ")";
}

// Gives 0 when nothing is thrown. Exceptions other than VbError pass through and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(ReinsConvert, CodeTables) {
    // Codes are matched as exact text: 01 is not 1, and an unknown code gives an empty cell.
    expectAll("ConvPresentState", [](const QString& t) { return ConvPresentState(t); },
              {{"1", "居住中"}, {"2", "空家"}, {"3", "未完成"}, {"4", ""}, {"01", ""}});
    expectAll("ConvMoveIn", [](const QString& t) { return ConvMoveIn(t); },
              {{"1", "即入居"}, {"2", "相談"}, {"3", "期日指定"}, {" 1", ""}});
    expectAll("ConvTenDays", [](const QString& t) { return ConvTenDays(t); },
              {{"1", "上旬"}, {"2", "中旬"}, {"3", "下旬"}, {"", ""}});
    expectAll("ConvParking", [](const QString& t) { return ConvParking(t); },
              {{"1", "空有"}, {"2", "空無"}, {"3", "近隣"}, {"4", "無"}, {"5", ""}});
    // This table accepts the word as well as the code and answers 不明, not an empty text, for
    // everything else.
    expectAll("ConvUseClass", [](const QString& t) { return ConvUseClass(t); },
              {{"1", "居住用"}, {"居住", "居住用"}, {"2", "事業用"}, {"事業", "事業用"}, {"", "不明"}, {" 1", "不明"}});
    expectAll("ConvDirection", [](const QString& t) { return ConvDirection(t); },
              {{"1", "北"}, {"4", "南東"}, {"8", "北西"}, {"9", ""}, {"01", ""}, {"1 ", ""}});
    // 8 has no entry although 7 and 9 do, so the codes are not a closed range.
    expectAll("ConvRoomKind", [](const QString& t) { return ConvRoomKind(t); },
              {{"1", "和"}, {"2", "洋"}, {"4", "LDK"}, {"7", "K"}, {"8", ""}, {"9", "他"}});
    // Unknown text comes back unchanged here. The full-width ＲＣ is an entry, but the half-width RC
    // is not and passes through.
    expectAll("ConvStructure", [](const QString& t) { return ConvStructure(t); },
              {{"1", "木造"}, {"ブロック", "ブロック造"}, {"ＲＣ", "鉄筋ｺﾝｸﾘｰﾄ造"}, {"RC", "RC"},
               {"鉄骨", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"}, {"ＨＰＣ", "鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"}, {"ＡＬＣ", "気泡ｺﾝｸﾘｰﾄ造"},
               {"9", "その他"}, {"8", "8"}, {"", ""}});
}

TEST(ReinsConvert, OldKindByUseClass) {
    // Codes are two-digit texts, so 1 falls to その他 where 01 is MS. Without a known use class the
    // result is empty, whatever the code.
    const struct {
        const char* cls;
        const char* code;
        const char* out;
    } cases[] = {
        {"1", "01", "MS"},     {"1", "05", "Town"},     {"1", "06", "その他"}, {"1", "1", "その他"},
        {"2", "02", "店舗(一部)"}, {"2", "15", "店舗"}, {"2", "1", "その他"},  {"2", "16", "その他"},
        {"3", "01", ""},       {"", "01", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvOldKind(u8(c.cls), u8(c.code)), u8(c.out)) << c.cls << "/" << c.code;
}

TEST(ReinsConvert, FloorPlanByKind) {
    // Kinds 0 and 1 look up a two-digit code, while 2 to 4 read the floor plan from text and turn
    // full-width characters into half-width ones. Kinds 5 and 6 give nothing even for a
    // well-formed 2LDK.
    const struct {
        int kind;
        const char* in;
        const char* out;
    } cases[] = {
        {0, "05", "LDK"}, {1, "09", "SLDK"}, {0, "5", ""}, {0, "10", ""},
        {3, "ワンルーム", "1R"}, {3, "１ワンルーム", "1R"}, {3, "０", ""}, {3, "２ＤＫ", "2DK"},
        {4, "3LDK+S", ""}, {4, "10LDK", ""}, {3, "2", ""}, {3, "ALDK", "ALDK"},
        {2, "ﾜﾝﾙｰﾑ", ""}, {2, " 2LDK", ""}, {2, " １ワンルーム　", "1R"}, {2, "３ＳＬＤＫ", "3SLDK"},
        {5, "2LDK", ""}, {6, "2LDK", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvFloorPlan(u8(c.in), c.kind), u8(c.out)) << c.kind << " " << c.in;
}

TEST(ReinsConvert, EraYearMonthOfDigits) {
    // The first two digits are the year and the last two the month, so 123 gives 12 and 23 with
    // the middle digit used twice. Year 29 is still H and 30 is S.
    expectAll("ConvEraYearMonth", [](const QString& t) { return ConvEraYearMonth(t); },
              {{"2912", "H29/12"}, {"3001", "S30/01"}, {"", ""}, {"15", "H15/00"}, {"6304", "S63/04"},
               {"0812", "H08/12"}, {"5", "S5/5"}, {"123", "H12/23"}});
    // Signs and decimal points are refused although some of these texts would pass as numbers.
    for (const char* bad : {"A1", "-1", ".5", "+1"})
        EXPECT_EQ(errorOf([&] { ConvEraYearMonth(u8(bad)); }), 13) << bad;
}

TEST(ReinsConvert, ReinsDateWithEraTable) {
    // Two-digit years up to 29 belong to the 2000s and from 30 to the 1900s: Dec-29 is 2029, R11,
    // and Dec-30 is 1930, S05. The era changes within 2019, with April still H31 and May R01.
    expectAll("ConvReinsDate", [](const QString& t) { return ConvReinsDate(t); },
              {{"Apr-98", "H10/04"}, {" Apr-98 ", "H10/04"}, {"1998/04/15", "H10/04"}, {"1975/06", "S50/06"},
               {"Mar-99", "H11/03"}, {"Jan-89", "S64/01"}, {"Dec-30", "S05/12"}, {"03-99", "H11/03"},
               {"Dec-29", "R11/12"}, {"2019/04", "H31/04"}, {"2019/05", "R01/05"}, {"Apr-19", "H31/04"},
               {"May-19", "R01/05"}, {"1989/01", "H01/01"}, {"1988/12", "S63/12"}, {"", ""}, {"　", ""},
               {"-98", ""}, {"A-98", ""}});
    // Text that cannot be made into a date raises error 13, unlike -98 and A-98 above, which give
    // an empty cell.
    for (const char* bad : {"Apr-xx", "Foo-98", "abc", "2019/13"})
        EXPECT_EQ(errorOf([&] { ConvReinsDate(u8(bad)); }), 13) << bad;
}

TEST(ReinsConvert, YearMonthAndDeliveryDate) {
    // H adds 1988 and R adds 2018, so H10 is 1998 and R03 is 2021. The month is copied unchecked,
    // even 00.
    expectAll("ConvYearMonth", [](const QString& t) { return ConvYearMonth(t); },
              {{"H10/00", "1998/00"}, {"H11/03", "1999/03"}, {"R03/04", "2021/04"}, {"", ""}, {"abc", ""}});
    // The older form is era year and month, 2803 being 28 + 1988 = 2016, March; the new form is
    // 2016/03. 上旬 gives day 10, 中旬 day 20, and 下旬 or an empty part the last day of the month,
    // which is 29 for February 2016. Text of the wrong length for its form gives an empty cell.
    const struct {
        const char* ym;
        const char* part;
        bool isNew;
        const char* out;
    } cases[] = {
        {"2803", "", false, "2016/03/31"},      {"2802", "下旬", false, "2016/02/29"}, {"2812", "上旬", false, "2016/12/10"},
        {"2016/12", "", true, "2016/12/31"},    {"2016/04", "中旬", true, "2016/04/20"}, {"28031", "", false, ""},
        {"2016/1", "", true, ""},               {"2803", "", true, ""},                {"", "上旬", false, ""},
        // 上旬 and 中旬 write the cell's year and month texts as they stand.
        {"2016-03", "上旬", true, "2016/03/10"}, {"2016/1x", "中旬", true, "2016/1x/20"}, {"2813", "上旬", false, "2016/13/10"},
        {"2016-04", "", true, "2016/04/30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvDeliveryDate(u8(c.ym), u8(c.part), c.isNew), u8(c.out)) << c.ym << " " << c.part;
    // The last day of a year and month that make no date fails the row, never a wrong
    // date; so does an older-format year that is no number.
    for (const auto& [ym, part, isNew] : {std::tuple{"2813", "", false}, std::tuple{"ab03", "上旬", false}, std::tuple{"2800", "下旬", false},
                                          std::tuple{"2016/1x", "", true}, std::tuple{"abcd/04", "下旬", true}, std::tuple{"0016/04", "", true}})
        EXPECT_EQ(errorOf([&] { ConvDeliveryDate(u8(ym), u8(part), isNew); }), 13) << ym;
}

TEST(ReinsConvert, CutQuoteAndFirstSpace) {
    // A quote anywhere makes the text lose its first and last characters, so a"b leaves just the
    // quote and an unclosed "abc loses its c.
    expectAll("CutQuote", [](const QString& t) { return CutQuote(t); },
              {{"\"abc\"", "abc"}, {"abc", "abc"}, {"\"\"", ""}, {"a\"b", "\""}, {"\"abc", "ab"}, {"", ""}});
    EXPECT_EQ(errorOf([] { CutQuote(QStringLiteral("\"")); }), 5);
    // One space is removed, the first, whether half-width or full-width; later ones stay.
    expectAll("CutFirstSpace", [](const QString& t) { return CutFirstSpace(t); },
              {{"ガーデン 1丁目", "ガーデン1丁目"}, {"ガーデン　1丁目 2", "ガーデン1丁目 2"}, {"a b　c", "ab　c"},
               {"abc", "abc"}, {"", ""}, {" ", ""}});
}

TEST(ReinsConvert, RoomDetail) {
    // The same string goes through both calls, so the second entry gets its separator from what is
    // already there. A count of 0 still writes one entry.
    QString d;
    AddRoomDetail(d, u"2", u"6", u"2");
    AddRoomDetail(d, u"1", u"4.5", u"0");
    EXPECT_EQ(d, u8("洋6、洋6、和4.5"));

    // An unknown code still writes the size, and a size of 0 is left out. A blank code or a
    // negative count adds nothing. 2.5 rounds to 2 entries, and a count that is no number gives
    // one.
    const struct {
        const char* before;
        const char* code;
        const char* size;
        const char* count;
        const char* after;
    } cases[] = {
        {"", "8", "6", "1", "6"},         {"和4", "8", "6", "1", "和4、6"}, {"", "2", "0", "1", "洋"},
        {"", " ", "6", "3", ""},          {"", "", "6", "3", ""},            {"", "1", "6", "-1", ""},
        {"", " 3 ", "", "2", "DK、DK"},   {"", "2", "6", "2.5", "洋6、洋6"}, {"", "2", "6", "abc", "洋6"},
    };
    for (const auto& c : cases) {
        QString t = u8(c.before);
        AddRoomDetail(t, u8(c.code), u8(c.size), u8(c.count));
        EXPECT_EQ(t, u8(c.after)) << c.code << "/" << c.size << "/" << c.count;
    }
    QString many;
    AddRoomDetail(many, u"1", u"6", u"99");
    EXPECT_EQ(many.count(u'和'), 99);
    QString more;
    AddRoomDetail(more, u"1", u"6", u"150"); // the count as it is, whatever its size
    EXPECT_EQ(more.count(u'和'), 150);
    for (const char* count : {"40000", "-40000"}) {
        QString t;
        EXPECT_EQ(errorOf([&] { AddRoomDetail(t, u"1", u"6", u8(count)); }), 6) << count;
        // The count is checked before anything is appended, so a failed call leaves the text as it
        // was.
        EXPECT_TRUE(t.isEmpty());
    }
}

TEST(ReinsConvert, ReaderNumbers) {
    // Spaces between digits are skipped and reading stops at the first letter.
    EXPECT_EQ(WholeNumber(u" 2 5abc"), 25);
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(WholeNumber(u"2.5"), 2);
    EXPECT_EQ(WholeNumber(u"3.5"), 4);
    EXPECT_EQ(WholeNumber(u"x"), 0);
    // 40000 is beyond the 16-bit limit of 32,767. LongWholeNumber takes it but fails at
    // 3,000,000,000, above 2,147,483,647.
    EXPECT_EQ(errorOf([] { WholeNumber(u"40000"); }), 6);
    EXPECT_EQ(LongWholeNumber(u"40000"), 40000);
    EXPECT_EQ(errorOf([] { LongWholeNumber(u"3000000000"); }), 6);
    // Too large even for a double; this must raise an error, not become infinity.
    EXPECT_EQ(errorOf([] { Number(u"1e400"); }), 6);
    EXPECT_EQ(errorOf([] { WholeNumber(u"-1e400"); }), 6);
    EXPECT_EQ(NumberText(85000), u"85000");
    EXPECT_EQ(NumberText(25.5), u"25.5");
    EXPECT_EQ(NumberText(0), u"0");
    EXPECT_EQ(Trim(u"　 a b　 "), u"a b");
}

TEST(ReinsColumns, SetsByKind) {
    using namespace ReinsColumns;
    EXPECT_EQ(columnSet(0).size(), 44u);
    // -1 gets as many columns as kind 0, while the unknown kind 6 gets none.
    EXPECT_EQ(columnSet(-1).size(), 44u);
    EXPECT_EQ(columnSet(1).size(), 44u);
    EXPECT_EQ(columnSet(2).size(), 43u);
    EXPECT_EQ(columnSet(3).size(), 54u);
    EXPECT_EQ(columnSet(4).size(), 54u);
    EXPECT_EQ(columnSet(5).size(), 51u);
    EXPECT_TRUE(columnSet(6).empty());
    // columnCount() has to agree with the set itself for every kind, including the two at the
    // edges.
    for (int k = -1; k <= 6; ++k)
        EXPECT_EQ(columnCount(k), int(columnSet(k).size())) << k;

    const auto east = columnSet(0);
    EXPECT_EQ(east[15].caption, u8("築年月"));
    // Key and caption may differ, so code that looks up a column must use the key.
    EXPECT_EQ(east[15].key, u8("和暦築年月"));
    EXPECT_EQ(keyIndex(east, u8("保証金")), 29);
    EXPECT_EQ(keyIndex(east, u8("データ種類")), 43);
    EXPECT_EQ(east[9].widthPx, 260);
    for (const auto& c : east)
        EXPECT_FALSE(c.hidden);

    const auto kinki = columnSet(2, u8("沿線"), u8("駅"));
    // A key that the set lacks gives -1, which callers have to check before using it as an index.
    EXPECT_EQ(keyIndex(kinki, u8("礼金(万円)")), -1);
    EXPECT_EQ(keyIndex(kinki, u8("礼金")), 28);
    EXPECT_EQ(keyIndex(kinki, u8("沿線")), 7);
    EXPECT_EQ(keyIndex(kinki, u8("駅")), 8);
    // Exactly the columns 39 to 41 are hidden. They still take up places, so indexes after them do
    // not shift.
    for (int i = 0; i < 43; ++i)
        EXPECT_EQ(kinki[std::size_t(i)].hidden, i >= 39 && i <= 41) << i;

    const auto friends = columnSet(3);
    const auto west = columnSet(4);
    for (const char* key : {"特記事項", "礼金", "礼金(万円)"}) {
        // Of these three columns kind 3 hides just 特記事項, while kind 4 hides them all.
        EXPECT_EQ(friends[std::size_t(keyIndex(friends, u8(key)))].hidden, QByteArray(key) == "特記事項") << key;
        EXPECT_TRUE(west[std::size_t(keyIndex(west, u8(key)))].hidden) << key;
    }
    EXPECT_EQ(friends[25].caption, u8("敷引_償却(ヵ月)"));
    EXPECT_EQ(friends[41].caption, u8("客付(％)"));
    EXPECT_EQ(friends[39].key, u8("火災保険"));
    EXPECT_TRUE(friends[6].caption.isEmpty() && friends[6].key.isEmpty());

    const auto fresh = columnSet(5, u8("路線"), u8("駅名"));
    // These positions must match the order in which the reader fills a row of kind 5; moving a
    // column here without the reader would put values under the wrong heading.
    EXPECT_EQ(keyIndex(fresh, u8("礼金")), 24);
    EXPECT_EQ(keyIndex(fresh, u8("礼金(万円)")), 25);
    EXPECT_EQ(keyIndex(fresh, u8("西暦築年月")), 14);
    EXPECT_EQ(fresh[6].caption, u8("路線"));
}

} // namespace
