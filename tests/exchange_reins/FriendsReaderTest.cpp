/*
 * Checks how ReinsReader turns files of areas 3 and 4, which carry a header row, into table rows.
 * Each file starts from one header and one plausible property, and a test replaces only the names
 * or values it is about. The text is encoded as CP932, read through a helper that also checks
 * rules common to these reads, and the cells are looked up by column key. Later tests cover
 * refused headers, lines with odd field counts or quotes, and values that end the read early.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "EastFixture.h"
#include "exchange/reins/ReinsColumns.h"
#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/ReinsReader.h"

// GoogleTest finds this overload through the namespace of QString, which is the global one, so it
// must stay outside the unnamed namespace below. It is inline so that another test source in the
// same program can define the same function.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Field values by header name, or by position for the keys "#0" to "#100".
using Values = std::map<QString, QString>;

// The named columns from position 5 on, with one property's values.
const std::vector<std::pair<const char*, const char*>>& named() {
    // These 47 names take positions 5 to 51 in this order. No value contains a comma, which lets a
    // test split a finished line at its commas and get the fields back.
    static const std::vector<std::pair<const char*, const char*>> cols = {
        {"所在地名１", "大阪府　大阪市"}, {"所在地２", "北区 梅田"},      {"番地", "１丁目 ２－３"},
        {"建物名", "梅田ハイツ"},        {"部屋番号", "１０１"},          {"最寄沿線", "御堂筋線"},
        {"最寄駅", "梅田"},              {"徒歩（ｍ）", "400"},          {"徒歩（分）", "5"},
        {"最寄バス停", "梅田北"},        {"バス（ｍ）", "50"},            {"バス（分）", "2.5"},
        {"学区（小学校）", "北小"},      {"学区（中学校）", "北中"},      {"価格", "8"},
        {"敷金（ヶ月）", "2"},           {"敷金（万円）", "16"},          {"礼金（ヶ月）", "1"},
        {"礼金（万円）", "8"},           {"敷引（万円）", "5"},           {"敷引（ヶ月）", "0.5"},
        {"保証金（ヶ月）", ""},          {"保証金（万円）", ""},          {"管理費", "3000"},
        {"共益費", "2000"},              {"建物専有面積", "30"},          {"バルコニー方向", "南"},
        {"建物構造", "ＲＣ"},            {"地上階層", "5"},               {"所在階", "3"},
        {"戸数", "20"},                  {"築年月（年）", "1996"},        {"築年月（月）", "03"},
        {"間取り", " １ＬＤＫ "},        {"間取り内訳", "ＬＤＫ１０畳"},  {"引渡し", "即時"},
        {"引渡し（年）", "2016"},        {"引渡し（月）", "04"},          {"引渡し（旬）", ""},
        {"駐車場有無", "有"},            {"駐車場料金（円）", "15000"},   {"備考", "\"ペット可\""},
        {"保険加入義務", "加入義務あり"}, {"保険金額（円）", "15000"},     {"取引態様", "媒介"},
        {"手数料（率）", "50"},          {"契約期間", "2年"},
    };
    return cols;
}

// Header names, position 0 to 100.
QStringList header(bool west = false) {
    QStringList h{u8("物件番号"), u8("区分"), u8("商号"), u8("電話番号"), u8("物件種目")};
    for (const auto& [name, value] : named())
        h << u8(name);
    // Each filler carries its own position, from 予備52 on, because a repeated header name makes the
    // reader refuse the file.
    while (h.size() < 101)
        h << QStringLiteral("予備%1").arg(h.size());
    h[99] = u8("成約年月日");
    if (west) {
        // 西日本 names the bus minutes 徒歩（分） too, and repeats it once more.
        h[h.indexOf(u8("バス（分）"))] = u8("徒歩（分）");
        // The name now stands at positions 13, 16 and 80.
        h[80] = u8("徒歩（分）");
    }
    return h;
}

// Places the values by header name, so a renamed column simply stays empty. In the west header the
// bus minutes have no name of their own, and 徒歩（分） is found at its first position, which leaves
// positions 16 and 80 empty unless a test fills them.
QString dataLine(const QStringList& head, const Values& changes = {}, int fieldCount = 101) {
    QStringList f;
    f.resize(fieldCount);
    f[0] = QStringLiteral("\"500012345678\"");
    f[2] = u8("梅田不動産");
    f[3] = u8("06-0000-0000");
    f[4] = u8("賃貸居住用　マンション");
    for (const auto& [name, value] : named()) {
        const qsizetype p = head.indexOf(u8(name));
        if (p >= 0)
            f[p] = u8(value);
    }
    for (const auto& [key, value] : changes) {
        if (key.startsWith(u'#')) {
            // A position key reaches columns whose name is repeated or absent from the table. It
            // is not checked against the size, so it must be below fieldCount.
            f[key.mid(1).toInt()] = value;
        } else if (const qsizetype p = head.indexOf(key); p >= 0) {
            // A name that the header lacks is ignored without a failure, so a misspelt key leaves
            // the base property unchanged.
            f[p] = value;
        }
    }
    return f.join(u',');
}

QByteArray file(const QStringList& head, const std::vector<Values>& rows) {
    QStringList lines{head.join(u',')};
    for (const Values& v : rows)
        lines << dataLine(head, v);
    return EastFixture::cp932(lines);
}

// The area argument overrides whatever the options hold. Area 4 files need the west header, which
// the caller has to pass in the bytes.
ReinsReadResult readFriends(const QByteArray& bytes, int area = 3, ReinsReadOptions options = {}) {
    options.reinsArea = area;
    const ReinsReadResult first = ReinsReader::read(bytes, options);
    // Reading the same bytes twice must give equal results, so nothing may carry over from one
    // read to the next. EXPECT is used because the ASSERT macros need a function that returns
    // void.
    EXPECT_EQ(ReinsReader::read(bytes, options), first);
    EXPECT_EQ(first.count, int(first.rows.size()));
    for (const QStringList& row : first.rows)
        EXPECT_EQ(row.size(), 54);
    return first;
}

// Looks the cell up by key, so the tests do not depend on column order. The column set of area 3
// also serves the rows of area 4 here.
int col(const char* key) {
    static const auto cols = ReinsColumns::columnSet(3, u8("沿線"), u8("駅"));
    const int i = ReinsColumns::keyIndex(cols, u8(key));
    EXPECT_GE(i, 0) << key;
    return i;
}

TEST(ReinsFriendsReader, ReadsARow) {
    const auto r = readFriends(file(header(), {{}}));
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.count, 1);
    const QStringList& c = r.rows[0];
    // Several cells are derived. 1996 minus 1988 gives H08, 3000 plus 2000 gives the 共益費_管理費 of
    // 5000, and 2.5 bus minutes become 2. The 坪賃料 is 80000 / (30 * 0.3025) = 8815.4, kept as 8815.
    // An empty 引渡し（旬） comes out as 下旬, and the address parts lose their spaces.
    const std::pair<const char*, const char*> expected[] = {
        {"No", "1"},
        {"物件番号", "500012345678"},
        {"取込", "  □"},
        {"タイプ", "MS"},
        {"賃料", "8"},
        {"面積㎡", "30"},
        {"沿線", "御堂筋線"},
        {"駅", "梅田"},
        {"住所1", "大阪府大阪市北区梅田"},
        {"住所2", "1丁目2-3"},
        {"徒歩", "5"},
        {"最寄バス停名", "梅田北"},
        {"停歩(分)", "2"},
        {"間取", "1LDK"},
        {"間取詳細", "LDK10畳"},
        {"和暦築年月", "H08/03"},
        {"取引態様", "一般"},
        {"物件名", "梅田ハイツ"},
        {"業者名", "梅田不動産"},
        {"業者電話番号", "06-0000-0000"},
        {"メモ", "ペット可"},
        {"設備", ""},
        {"共益費_管理費", "5000"},
        {"敷金", "2"},
        {"敷金(万円)", "16"},
        {"敷引_償却", "0.5"},
        {"敷引_償却(万円)", "5"},
        {"引渡時期", "即入居"},
        {"引渡年月", "H28/04"},
        {"引渡旬", "下旬"},
        {"駐車場料金", "15000"},
        {"階建", "5"},
        {"階", "3"},
        {"号室", "101"},
        {"建物構造", "鉄筋ｺﾝｸﾘｰﾄ造"},
        {"火災保険", "要"},
        {"火災保険料", "15000"},
        {"客付(％)", "50"},
        {"総戸数", "20"},
        {"距離", "400"},
        {"坪賃料", "8815"},
        {"契約期間", "2年"},
        {"種別", "居住用"},
        {"小学校区", "北小"},
        {"データ種類", ""},
        {"礼金", "1"},
        {"礼金(万円)", "8"},
        {"バス停距離", "50"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(c[col(key)], u8(value)) << key;
}

// The text at position 4 holds a category and a kind parted by a full-width space, and either part
// may carry a 成約 mark in full-width or half-width brackets. A marked row becomes 部屋止, or 成約済 when
// RoomStopAsSold is set. Area 4 also accepts a kind alone and takes the use class from it, while
// an unknown kind gives 不明 even after 賃貸居住用.
TEST(ReinsFriendsReader, KindTextsGiveTypeUseClassAndState) {
    struct Case {
        int area;
        const char* kind;
        bool roomStopAsSold;
        const char* type;
        const char* useClass;
        const char* state;
    };
    const Case cases[] = {
        {3, "（成約）賃貸居住用　（成約）マンション", false, "MS", "居住用", "部屋止"},
        {3, "（成約）賃貸居住用　（成約）マンション", true, "MS", "居住用", "成約済"},
        {3, "賃貸居住用　アパート", false, "AP", "居住用", ""},
        {3, "賃貸事業用　マンション（一室）", false, "マンション", "事業用", ""},
        {3, "賃貸事業用　店舗(一戸建)", false, "店舗(戸建)", "事業用", ""},
        {3, "貸駐車場　貸駐車場", false, "駐車場", "事業用", ""},
        {3, "貸土地　資材置場", false, "資材置場", "事業用", ""},
        {3, "（成約）賃貸マンション等　(成約)マンション", true, "MS", "居住用", "成約済"},
        {4, "文化住宅", false, "文化住宅", "居住用", ""},
        {4, "倉庫", false, "倉庫", "事業用", ""},
        {4, "賃貸居住用　ふしぎな家", false, "ふしぎな家", "不明", ""},
        {4, "マンション（一室）", false, "マンション", "事業用", ""},
    };
    for (const Case& k : cases) {
        ReinsReadOptions o;
        o.RoomStopAsSold = k.roomStopAsSold;
        const auto r = readFriends(file(header(k.area == 4), {{{QStringLiteral("#4"), u8(k.kind)}}}), k.area, o);
        ASSERT_EQ(r.count, 1) << k.kind;
        EXPECT_EQ(r.rows[0][col("タイプ")], u8(k.type)) << k.kind;
        EXPECT_EQ(r.rows[0][col("種別")], u8(k.useClass)) << k.kind;
        EXPECT_EQ(r.rows[0][col("データ種類")], u8(k.state)) << k.kind;
    }
}

// In area 3 a kind without its category makes the row unreadable, but the read goes on. The
// numbering counts accepted rows, so the third line becomes No 2.
TEST(ReinsFriendsReader, RowWithoutCategoryIsSkippedAndCounted) {
    const auto r = readFriends(file(header(), {{}, {{QStringLiteral("#4"), u8("店舗")}}, {}}));
    ASSERT_FALSE(r.error.has_value());
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.unreadable, 1);
    EXPECT_EQ(r.rows[1][0], u"2");
}

// The base property does supply 1 and 8 for the key money, so the two empty cells at the end come
// from the area and not from missing input.
TEST(ReinsFriendsReader, WestReadsTheSecondWalkAsBus) {
    const QStringList head = header(true);
    // Searching from just behind the first match gives position 16, the former bus column.
    // Position 80 stays empty, so the 7 can only come from the second occurrence.
    const qsizetype second = head.indexOf(u8("徒歩（分）"), head.indexOf(u8("徒歩（分）")) + 1);
    ASSERT_GT(second, 0);
    const auto r = readFriends(file(head, {{{QStringLiteral("#%1").arg(second), u8("7")}}}), 4);
    ASSERT_FALSE(r.error.has_value()) << r.error->number;
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.rows[0][col("徒歩")], u"5");
    EXPECT_EQ(r.rows[0][col("停歩(分)")], u"7");
    // 西日本 rows leave the key money columns empty.
    EXPECT_EQ(r.rows[0][col("礼金")], u"");
    EXPECT_EQ(r.rows[0][col("礼金(万円)")], u"");
}

TEST(ReinsFriendsReader, RepeatedHeaderNameIsRefused) {
    QStringList head = header();
    // Position 60 is a filler, so the original 価格 column stays in place. The quotes show that
    // names are compared after unquoting.
    head[60] = u8("\"価格\"");
    const auto r = readFriends(file(head, {{}}));
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->boxText(), u8("ファイルが異常です。\nErrorNo.457"));
    EXPECT_EQ(r.error->title, u8("ふれんず取込"));
    EXPECT_EQ(r.count, 0);
}

TEST(ReinsFriendsReader, HeaderWithoutRentOrAreaIsRefused) {
    for (const char* name : {"価格", "建物専有面積"}) {
        QStringList head = header();
        // Renaming the column instead of removing it keeps the other fields at their positions, so
        // the missing name is the only difference.
        head[head.indexOf(u8(name))] = u8("別名");
        const auto r = readFriends(file(head, {{}}));
        ASSERT_TRUE(r.error.has_value()) << name;
        EXPECT_EQ(r.error->message, u8("ファイルが異常です。"));
        EXPECT_EQ(r.count, 0);
    }
}

// Unlike the rent and the area, these columns may be missing. The absent 管理費 adds nothing to the
// sum, which leaves the 共益費 of 2000.
TEST(ReinsFriendsReader, MissingHeaderNameReadsEmpty) {
    QStringList head = header();
    head[head.indexOf(u8("契約期間"))] = u8("別名");
    head[head.indexOf(u8("管理費"))] = u8("別名2");
    const auto r = readFriends(file(head, {{}}));
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.rows[0][col("契約期間")], u"");
    EXPECT_EQ(r.rows[0][col("共益費_管理費")], u"2000");
}

TEST(ReinsFriendsReader, PositionNinetyNineMarksSoldOnlyBeyondOneHundredOneFields) {
    const QStringList head = header();
    const Values sold{{QStringLiteral("#99"), u8("2016/05/01")}};
    // The same date at position 99 counts with 102 fields but not with 101. The last line has only
    // 100 fields and is dropped without an error and without raising the unreadable count, so four
    // lines give three rows.
    const QByteArray bytes = EastFixture::cp932({head.join(u','), dataLine(head, sold, 101), dataLine(head, sold, 102),
                                                 dataLine(head, {}, 102), dataLine(head, {}, 100)});
    const auto r = readFriends(bytes);
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ(r.unreadable, 0);
    EXPECT_EQ(r.rows[0][col("データ種類")], u"");
    EXPECT_EQ(r.rows[1][col("データ種類")], u8("部屋止"));
    EXPECT_EQ(r.rows[2][col("データ種類")], u"");
}

TEST(ReinsFriendsReader, QuotedCommaKeepsFieldsInPlace) {
    const auto r = readFriends(file(header(), {{{u8("建物名"), u8("\"abc,def\"")}}}));
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.rows[0][col("物件名")], u"abc,def");
    // The room number directly follows the building name and the contract period is the last named
    // column, so a split at the inner comma would shift both.
    EXPECT_EQ(r.rows[0][col("号室")], u"101");
    EXPECT_EQ(r.rows[0][col("契約期間")], u8("2年"));
}

TEST(ReinsFriendsReader, RepairJoinsPiecesWithTheirComma) {
    // A quote the split cannot pair (no quote before a comma closes it): the pieces
    // are put together again, comma included, and the later fields move back.
    const QStringList head = header();
    const qsizetype name = head.indexOf(u8("建物名"));
    // A plain split is enough because the base values contain no comma. The extra piece then moves
    // the fields behind the name one place to the right.
    QStringList f = dataLine(head).split(u',');
    f[name] = QStringLiteral("ab\"c");
    f.insert(name + 1, QStringLiteral("de\""));
    ASSERT_EQ(f.size(), 102);
    const auto r = readFriends(EastFixture::cp932({head.join(u','), f.join(u',')}));
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.count, 1);
    // The pieces join to ab"c,de" and the first and last characters are taken off as if both were
    // quotes, which costs the a.
    EXPECT_EQ(r.rows[0][col("物件名")], u"b\"c,de");
    EXPECT_EQ(r.rows[0][col("号室")], u"101");
    EXPECT_EQ(r.rows[0][col("データ種類")], u"");
}

// Each case changes a few columns and checks one cell. April 2019 is still H31, since the next era
// starts in May. The year 0000 empties the building date but stays as text in 引渡年月. The rent per
// tsubo is cut and not rounded: 72000 / (25.5 * 0.3025) = 9333.98 gives 9333. An optional
// insurance sets the premium to 0 although the line holds 15000.
TEST(ReinsFriendsReader, FieldConversions) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> changes;
        const char* key;
        const char* cell;
    };
    const Case cases[] = {
        {{{"築年月（年）", "2021"}, {"築年月（月）", "04"}}, "和暦築年月", "R03/04"},
        {{{"築年月（年）", "1988"}, {"築年月（月）", "10"}}, "和暦築年月", "S63/10"},
        {{{"築年月（年）", "2019"}, {"築年月（月）", "04"}}, "和暦築年月", "H31/04"},
        {{{"築年月（年）", "0000"}, {"築年月（月）", "03"}}, "和暦築年月", ""},
        {{{"引渡し（年）", "0000"}, {"引渡し（旬）", "上旬"}}, "引渡年月", "0000"},
        {{{"引渡し（年）", "0000"}, {"引渡し（旬）", "上旬"}}, "引渡旬", "上旬"},
        {{{"引渡し（旬）", "中旬"}}, "引渡旬", "中旬"},
        {{{"共益費", ""}}, "共益費_管理費", "3000"},
        {{{"管理費", ""}, {"共益費", ""}}, "共益費_管理費", "0"},
        {{{"保険加入義務", "任意"}}, "火災保険", "任意"},
        {{{"保険加入義務", "任意"}}, "火災保険料", "0"},
        {{{"建物構造", "鉄骨造"}}, "建物構造", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {{{"建物構造", "木造"}}, "建物構造", "木造"},
        {{{"建物構造", "ＡＬＣ"}}, "建物構造", "気泡ｺﾝｸﾘｰﾄ造"},
        {{{"取引態様", "専任"}}, "取引態様", "専任"},
        {{{"間取り内訳", "ﾜﾝﾙｰﾑ(8畳)"}}, "間取詳細", ""},
        {{{"間取り内訳", "洋６ワンルーム"}}, "間取詳細", "洋6"},
        {{{"建物専有面積", ""}}, "面積㎡", "0"},
        {{{"建物専有面積", ""}, {"価格", ""}}, "坪賃料", "0"},
        {{{"建物専有面積", "25.5"}, {"価格", "7.2"}}, "坪賃料", "9333"},
        {{{"引渡し", "相談"}}, "引渡時期", "相談"},
        {{{"間取り", "ワンルーム"}}, "間取", "1R"},
    };
    for (const Case& k : cases) {
        Values v;
        for (const auto& [name, value] : k.changes)
            v[u8(name)] = u8(value);
        const auto r = readFriends(file(header(), {v}));
        ASSERT_EQ(r.count, 1) << k.key << " " << k.cell;
        EXPECT_EQ(r.rows[0][col(k.key)], u8(k.cell)) << k.key;
    }
}

// The bad row stands between two good ones, so a count of 1 shows that the earlier row is kept and
// the later one is not read. Text that is no number gives 13, and so do an empty rent and month
// 13. Number 6 belongs to values out of range: 99999 exceeds 16 bits, and 2147483647 overflows 32
// bits once the 共益費 of 2000 is added.
TEST(ReinsFriendsReader, ConversionErrorsEndTheRead) {
    struct Case {
        const char* name;
        const char* value;
        int number;
    };
    const Case cases[] = {
        {"価格", "", 13},           {"価格", "八万", 13}, {"建物専有面積", "25.5㎡", 13},
        {"所在階", "99999", 6},     {"管理費", "2147483647", 6},
        {"築年月（月）", "13", 13},
    };
    for (const Case& k : cases) {
        const auto r = readFriends(file(header(), {{}, {{u8(k.name), u8(k.value)}}, {}}));
        ASSERT_TRUE(r.error.has_value()) << k.name;
        EXPECT_EQ(r.error->number, k.number) << k.name;
        EXPECT_EQ(r.error->message, u8("ファイルが異常です。"));
        EXPECT_EQ(r.count, 1) << k.name;
    }
}

// A file without data lines is a valid read with no rows, whereas a path that cannot be found
// gives an error with its own message.
TEST(ReinsFriendsReader, EmptyFileHeaderAloneAndMissingFile) {
    for (const QByteArray& bytes : {QByteArray(), file(header(), {})}) {
        const auto r = readFriends(bytes);
        EXPECT_FALSE(r.error.has_value());
        EXPECT_EQ(r.count, 0);
    }
    ReinsReadOptions o;
    o.reinsArea = 4;
    const auto r = ReinsReader::readFile(QStringLiteral("/nonexistent/friends.csv"), o);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->boxText(), u8("指定したファイルが見つかりません。\nErrorNo.53"));
    EXPECT_EQ(r.error->title, u8("ふれんず取込"));
}

} // namespace
