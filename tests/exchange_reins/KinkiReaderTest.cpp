/*
 * Checks how ReinsReader turns area 2 files into table rows, with the columns found by header name
 * and not by position. The helpers write a header and matching data lines from one base property,
 * encode them as CP932 and read them back, and the tests look cells up by key. The cases go from
 * plain rows and value conversions to skipped sale rows, optional and required columns, and input
 * that stops the read. When a read stops in the data, the rows before that point must still be in
 * the result.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <map>

#include "EastFixture.h"
#include "exchange/reins/ReinsColumns.h"
#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/ReinsReader.h"

// Must be in the global namespace, where QString lives, for GoogleTest to pick it up when it
// prints a failed comparison.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

using Values = std::map<QString, QString>;

// The columns of a Kinki file in a plausible order, with one property's values.
const std::vector<std::pair<const char*, const char*>>& baseColumns() {
    // The order here is only the default one. No value contains a comma, so each line has as many
    // fields as its header until a test adds one.
    static const std::vector<std::pair<const char*, const char*>> cols = {
        {"物件番号", "\"12345\""},
        {"登録日付", "2016/3/5"},
        {"データ種類", "賃貸"},
        {"物件種別", "居住"},
        {"物件種目", "マンション"},
        {"価格／賃料（万円）", "6.5"},
        {"建物面積／専有面積（平米）", "20"},
        {"沿線", "阪急神戸線"},
        {"駅", "三宮"},
        {"所在地", "\"神戸市中央区\""},
        {"バス（分）", ""},
        {"徒歩その１（分）", "2.5"},
        {"間取り", "1LDK"},
        {"築年月", "1998/04"},
        {"取引態様", "仲介"},
        {"管理費（円）", "5000"},
        {"会員名", "○○不動産"},
        {"ＴＥＬ", "078-000-0000"},
        {"備考", "エアコン"},
        {"現況", "空家"},
        {"引渡時期", "即時"},
        {"引渡年月", ""},
        {"引渡旬", ""},
        {"駐車場", "有"},
        {"地上階層（階）", "3.5"},
        {"地下階層（階）", ""},
        {"階（階）", "2"},
        {"バルコニー方向", "南"},
        {"礼金（万円）", "10"},
        {"敷金（万円）", "5.5"},
        {"保証金（万円）", ""},
        {"権利金（万円）", "1"},
        {"備考補足", "ペット可"},
        {"総戸数（戸）", "20"},
        {"構造材質", "ＲＣ"},
        {"徒歩その２（ｍ）", "160"},
        {"成約日付", ""},
        {"FAX", "078-000-0001"},
        {"E-mail", "info@example.jp"},
        {"事務所所在地", "神戸市"},
        {"担当者", "山田"},
    };
    return cols;
}

QStringList defaultHeader() {
    QStringList h;
    for (const auto& [name, value] : baseColumns())
        h << u8(name);
    return h;
}

// One data line for the header: the base values with the changes.
QString dataLine(const QStringList& header, const Values& changes = {}) {
    // Walks the header and not the table, so values follow their names through any column order. A
    // header name unknown to the table gives an empty field, and a change for a name the header
    // lacks has no effect.
    QStringList f;
    for (const QString& name : header) {
        QString v;
        for (const auto& [n, value] : baseColumns())
            if (u8(n) == name)
                v = u8(value);
        if (auto it = changes.find(name); it != changes.end())
            v = it->second;
        f << v;
    }
    return f.join(u',');
}

QByteArray file(const QStringList& header, const std::vector<Values>& rows, const char* eol = "\r\n") {
    QStringList lines{header.join(u',')};
    for (const Values& v : rows)
        lines << dataLine(header, v);
    return EastFixture::cp932(lines, eol);
}

// Sets the area itself and reads the bytes twice, since equal input must give equal results. The
// cell count of 43 holds for the rows of a stopped read as well.
ReinsReadResult readKinki(const QByteArray& bytes, ReinsReadOptions options = {}) {
    options.reinsArea = 2;
    const ReinsReadResult first = ReinsReader::read(bytes, options);
    EXPECT_EQ(ReinsReader::read(bytes, options), first);
    EXPECT_EQ(first.count, int(first.rows.size()));
    for (const QStringList& row : first.rows)
        EXPECT_EQ(row.size(), 43);
    return first;
}

// An unknown key fails here with its name, which tells a misspelt key apart from a wrong cell.
int col(const char* key) {
    static const auto cols = ReinsColumns::columnSet(2, u8("沿線"), u8("駅"));
    const int i = ReinsColumns::keyIndex(cols, u8(key));
    EXPECT_GE(i, 0) << key;
    return i;
}

TEST(ReinsKinkiReader, ReadsARow) {
    const auto r = readKinki(file(defaultHeader(), {{}}));
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.count, 1);
    const QStringList& c = r.rows[0];
    EXPECT_EQ(c[0], u"1");
    // Numbers shorter than eight digits are filled with zeros on the left.
    EXPECT_EQ(c[col("物件番号")], u"00012345");
    EXPECT_EQ(c[col("取込")], u8("  □"));
    EXPECT_EQ(c[col("登録年月")], u"2016/03/05");
    EXPECT_EQ(c[col("タイプ")], u"MS");
    // The file gives the rent in units of 10000 yen and the cell holds yen, so 6.5 becomes 65000.
    // The deposits below keep the unit of the file.
    EXPECT_EQ(c[col("賃料")], u"65000");
    EXPECT_EQ(c[col("面積㎡")], u"20");
    EXPECT_EQ(c[col("沿線")], u8("阪急神戸線"));
    EXPECT_EQ(c[col("住所1")], u8("神戸市中央区"));
    EXPECT_EQ(c[col("バス")], u"0");
    // A half goes to the even neighbour, so 2.5 becomes 2 here and the 3.5 floors below become 4.
    EXPECT_EQ(c[col("徒歩")], u"2");
    EXPECT_EQ(c[col("間取")], u"1LDK");
    // 1998 minus 1988 gives year 10 of the era.
    EXPECT_EQ(c[col("和暦築年月")], u"H10/04");
    EXPECT_EQ(c[col("共益費_管理費")], u"5000");
    EXPECT_EQ(c[col("引渡時期")], u8("即入居"));
    EXPECT_EQ(c[col("階建")], u"4");
    EXPECT_EQ(c[col("地下階層")], u"0");
    EXPECT_EQ(c[col("礼金")], u"10");
    EXPECT_EQ(c[col("敷金")], u"5.5");
    EXPECT_EQ(c[col("保証金")], u"0");
    EXPECT_EQ(c[col("敷引_償却")], u"1");
    // Comes from 備考補足. The plain 備考 holds エアコン and must not end up here.
    EXPECT_EQ(c[col("メモ")], u8("ペット可"));
    EXPECT_EQ(c[col("建物構造")], u8("鉄筋ｺﾝｸﾘｰﾄ造"));
    EXPECT_EQ(c[col("距離")], u"160");
    // 65000 / (20 * 0.3025) in single precision, seven significant digits.
    EXPECT_EQ(c[col("坪賃料")], u"10743.8");
    EXPECT_EQ(c[col("種別")], u8("居住用"));
    EXPECT_EQ(c[col("データ種類")], u8("通常"));
    EXPECT_EQ(c[col("業者FAX")], u"078-000-0001");
    EXPECT_EQ(c[col("業者EMAIL")], u"info@example.jp");
    EXPECT_EQ(c[col("業者住所")], u8("神戸市"));
    EXPECT_EQ(c[col("業者担当者")], u8("山田"));
}

TEST(ReinsKinkiReader, ShuffledHeaderGivesTheSameRows) {
    const std::vector<Values> rows = {{}, {{u8("物件番号"), u8("987654321")}, {u8("価格／賃料（万円）"), u8("0")}}};
    QStringList shuffled = defaultHeader();
    std::reverse(shuffled.begin(), shuffled.end());
    // Reversing and then rotating by seven moves the columns far from their default places. The
    // unknown column added next must be ignored and not refused.
    std::rotate(shuffled.begin(), shuffled.begin() + 7, shuffled.end());
    shuffled.insert(3, u8("使わない列"));
    const auto a = readKinki(file(defaultHeader(), rows));
    const auto b = readKinki(file(shuffled, rows));
    ASSERT_EQ(a.count, 2);
    // Compares the complete results, including count and error, and not just single cells.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.rows[1][col("物件番号")], u"987654321");
    EXPECT_EQ(a.rows[1][col("坪賃料")], u"0");
}

// A sale row is no error: it is left out and counted as unreadable, with or without quotes around
// its kind. Row numbers run over the accepted rows, so the fourth data line becomes No 2.
TEST(ReinsKinkiReader, SaleRowsAreSkippedAndCounted) {
    const auto r = readKinki(file(defaultHeader(), {{{u8("データ種類"), u8("売物件")}},
                                                    {},
                                                    {{u8("データ種類"), u8("\"売り物件\"")}},
                                                    {{u8("物件番号"), u8("2")}}}));
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.unreadable, 2);
    EXPECT_EQ(r.rows[0][0], u"1");
    EXPECT_EQ(r.rows[1][0], u"2");
    EXPECT_EQ(r.rows[1][col("物件番号")], u"00000002");
}

// Any text in 成約日付 marks the row, even one that is no date, such as x. An absent column or an
// empty field gives 通常 even with RoomStopAsSold set. With a date and both options on, the state
// cell stays empty.
TEST(ReinsKinkiReader, StateByContractDateAndOptions) {
    struct Case {
        bool header;
        const char* date;
        bool roomStopAsSold;
        bool ctrlHeld;
        const char* state;
    };
    const Case cases[] = {
        {false, "", false, false, "通常"},        {true, "", true, false, "通常"},
        {true, "2016/05/01", false, false, "部屋止"}, {true, "x", true, false, "成約済"},
        {true, "2016/05/01", true, true, ""},
    };
    for (const Case& k : cases) {
        QStringList header = defaultHeader();
        if (!k.header)
            header.removeAll(u8("成約日付"));
        ReinsReadOptions o;
        o.RoomStopAsSold = k.roomStopAsSold;
        o.CtrlHeld = k.ctrlHeld;
        // When the column was removed above, the change finds no header name and is dropped, so
        // the absent column is what gets tested.
        const auto r = readKinki(file(header, {{{u8("成約日付"), u8(k.date)}}}), o);
        ASSERT_EQ(r.count, 1) << k.date;
        EXPECT_EQ(r.rows[0][col("データ種類")], u8(k.state)) << k.date;
    }
}

// Dates are rewritten only if they can be read: 2016-3-5 becomes 2016/03/05, while the impossible
// 2016/02/30 and the era date H28/03/05 stay as they are. Property numbers are unquoted and
// trimmed before the filling to eight digits, longer ones are not cut, and one with letters is not
// filled. Empty numeric fields give 0.
TEST(ReinsKinkiReader, FieldConversions) {
    struct Case {
        const char* column;
        const char* value;
        const char* key;
        const char* cell;
    };
    const Case cases[] = {
        {"徒歩その１（分）", "2.5", "徒歩", "2"},
        {"徒歩その１（分）", "3.5", "徒歩", "4"},
        {"徒歩その１（分）", "", "徒歩", "0"},
        {"礼金（万円）", "", "礼金", "0"},
        {"物件番号", "100012345678", "物件番号", "100012345678"},
        {"物件番号", "\" 12345 \"", "物件番号", "00012345"},
        {"物件番号", "K-12", "物件番号", "K-12"},
        {"登録日付", "2016-3-5", "登録年月", "2016/03/05"},
        {"登録日付", "2016年3月5日", "登録年月", "2016/03/05"},
        {"登録日付", "2016/02/30", "登録年月", "2016/02/30"},
        {"登録日付", "H28/03/05", "登録年月", "H28/03/05"},
        {"登録日付", "", "登録年月", ""},
        {"引渡時期", "相談", "引渡時期", "相談"},
        {"構造材質", "木造", "建物構造", "木造"},
        {"構造材質", "ＨＰＣ", "建物構造", "鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"物件種目", "店舗戸建", "タイプ", "店舗"},
        {"物件種目", "倉庫", "タイプ", "倉庫"},
        {"物件種目", "", "タイプ", "その他"},
        {"間取り", "１ワンルーム", "間取", "1R"},
    };
    for (const Case& k : cases) {
        const auto r = readKinki(file(defaultHeader(), {{{u8(k.column), u8(k.value)}}}));
        ASSERT_EQ(r.count, 1) << k.column << " " << k.value;
        EXPECT_EQ(r.rows[0][col(k.key)], u8(k.cell)) << k.column << " " << k.value;
    }
}

// Calls the conversion directly because the result depends on both texts. アパート is shortened to AP
// only for 居住, and ビル under 事業 falls back to その他.
TEST(ReinsKinkiReader, KindByUseClass) {
    using ReinsConvert::ConvKinkiKind;
    EXPECT_EQ(ConvKinkiKind(u8("居住"), u8("アパート")), u"AP");
    EXPECT_EQ(ConvKinkiKind(u8("事業"), u8("アパート")), u8("アパート"));
    EXPECT_EQ(ConvKinkiKind(u8("居住"), u8("タウン")), u"Town");
    EXPECT_EQ(ConvKinkiKind(u8("事業"), u8("店舗一部")), u8("店舗(一部)"));
    EXPECT_EQ(ConvKinkiKind(u8("事業"), u8("店舗・事務")), u8("店・事"));
    EXPECT_EQ(ConvKinkiKind(u8("事業"), u8("ビル")), u8("その他"));
}

// These four columns may be missing from the header. The rows are still read, and their cells stay
// empty instead of shifting the others.
TEST(ReinsKinkiReader, AbsentOptionalColumnsGiveEmptyCells) {
    QStringList header = defaultHeader();
    for (const char* name : {"FAX", "E-mail", "事務所所在地", "担当者"})
        header.removeAll(u8(name));
    const auto r = readKinki(file(header, {{}, {}}));
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.count, 2);
    for (const QStringList& row : r.rows)
        for (const char* key : {"業者FAX", "業者EMAIL", "業者住所", "業者担当者"})
            EXPECT_TRUE(row[col(key)].isEmpty()) << key;
}

TEST(ReinsKinkiReader, ABlankLineStopsTheReadKeepingTheRowsBefore) {
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        // The first data line is read before the blank one ends the read, and the line after it is
        // never reached, so one row remains.
        const QStringList middle{defaultHeader().join(u','), dataLine(defaultHeader()), QString(),
                                 dataLine(defaultHeader())};
        auto r = readKinki(EastFixture::cp932(middle, eol));
        ASSERT_TRUE(r.error.has_value()) << int(eol[0]);
        EXPECT_EQ(r.error->message, u8("ファイルが異常です。"));
        EXPECT_EQ(r.count, 1);
        // The encoder ends every line, so the empty string at the end produces a second line
        // ending. That is a blank line to the reader, while the single ending of an ordinary last
        // line is not.
        const QStringList end{defaultHeader().join(u','), dataLine(defaultHeader()), dataLine(defaultHeader()),
                              QString()};
        r = readKinki(EastFixture::cp932(end, eol));
        ASSERT_TRUE(r.error.has_value()) << int(eol[0]);
        EXPECT_EQ(r.count, 2);
    }
}

// A field made of nothing but one quote cannot be unquoted. It ends the read at the second row, so
// the good third row is missing from the count.
TEST(ReinsKinkiReader, ALoneQuoteFieldStopsTheRead) {
    const auto r = readKinki(file(defaultHeader(), {{}, {{u8("所在地"), u8("\"")}}, {}}));
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->number, 5);
    EXPECT_EQ(r.error->message, u8("ファイルが異常です。"));
    EXPECT_EQ(r.count, 1);
}

// Neither case has a data line, and even the missing header of the empty file is no error.
TEST(ReinsKinkiReader, EmptyFileAndHeaderAloneGiveNoRows) {
    for (const QByteArray& bytes : {QByteArray(), file(defaultHeader(), {})}) {
        const auto r = readKinki(bytes);
        EXPECT_FALSE(r.error.has_value());
        EXPECT_EQ(r.count, 0);
    }
}

// The rent column is required, so the file is refused at its header although both data lines match
// that header.
TEST(ReinsKinkiReader, HeaderWithoutARequiredColumnIsRefused) {
    QStringList header = defaultHeader();
    header.removeAll(u8("価格／賃料（万円）"));
    const auto r = readKinki(file(header, {{}, {}}));
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->message, u8("ファイルが異常です。"));
    EXPECT_EQ(r.error->title, u8("レインズ取込"));
    EXPECT_EQ(r.count, 0);
}

TEST(ReinsKinkiReader, DuplicateHeaderNameIsRefusedBeforeAnyRow) {
    QStringList header = defaultHeader();
    // Equals the existing 駅 once the quotes are off. The data line gets an empty field for it, so
    // the field counts still agree and only the name can cause the refusal.
    header << u8("\"駅\"");
    const auto r = readKinki(file(header, {{}}));
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->number, 457);
    EXPECT_EQ(r.error->boxText(), u8("ファイルが異常です。\nErrorNo.457"));
    EXPECT_EQ(r.count, 0);
}

// 99999 does not fit in 16 bits and fails with number 6. The two rows before it are kept, and no
// half-filled row may appear for the third.
TEST(ReinsKinkiReader, FailingRowIsNotAdded) {
    const auto r = readKinki(file(defaultHeader(), {{}, {}, {{u8("総戸数（戸）"), u8("99999")}}, {}}));
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->number, 6);
    EXPECT_EQ(r.error->message, u8("ファイルが異常です。"));
    EXPECT_EQ(r.count, 2);
}

// Three fields cannot fill the columns the header promises. The line is not skipped like a sale
// row but ends the read, so the complete line after it is not read.
TEST(ReinsKinkiReader, ShortRowEndsTheRead) {
    const QByteArray bytes = EastFixture::cp932(
        {defaultHeader().join(u','), dataLine(defaultHeader()), QStringLiteral("1,2,3"), dataLine(defaultHeader())});
    const auto r = readKinki(bytes);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->message, u8("ファイルが異常です。"));
    EXPECT_EQ(r.count, 1);
}

TEST(ReinsKinkiReader, QuotedCommaStaysInItsField) {
    const auto r = readKinki(file(defaultHeader(), {{{u8("所在地"), u8("\"神戸市,中央区\"")}}}));
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.rows[0][col("住所1")], u8("神戸市,中央区"));
    // The member name and the contact, which is the last column, both stand behind the address, so
    // they show that the inner comma moved nothing.
    EXPECT_EQ(r.rows[0][col("業者名")], u8("○○不動産"));
    EXPECT_EQ(r.rows[0][col("業者担当者")], u8("山田"));
}

} // namespace
