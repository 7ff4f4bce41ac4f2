// The new REINS (IP型) reader: the row table of cNewReins, its code tables and the
// 51 cells of a grid row.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <map>

#include "EastFixture.h"
#include "exchange/reins/ReinsColumns.h"
#include "exchange/reins/ReinsReader.h"
#include "exchange/reins/cNewReins.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

// gtest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace with QString. Inside the unnamed namespace below, that lookup would miss it.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

using Fields = std::map<int, QString>;
using EastFixture::cp932;

// The parentheses make u8("…") a call of this function; written without them, u8"…" would be the
// language's string prefix.
QString u8(const char* s) { return QString::fromUtf8(s); }

// A header of `fields` fields; position 7 as given.
QString header(int fields = 193, const QString& pos7 = QStringLiteral("登録年月日")) {
    // The width chosen here matters as much as the names, because the reader cuts property lines
    // to the width of the header. Position 7 decides between a listing file and a contract file.
    QStringList f;
    for (int i = 0; i < fields; ++i)
        f << QStringLiteral("項目%1").arg(i);
    if (fields > 7)
        f[7] = pos7;
    return f.join(u',');
}

// A property line of `fields` fields: a plausible flat to let, positions replaceable.
QString line(const Fields& changes = {}, int fields = 193) {
    // Values are joined as they stand, so one that holds a comma or a line break must bring its
    // own quotes.
    QStringList f;
    // The list is filled with empty strings first, so positions that neither map names are still
    // present as empty fields.
    f.resize(fields);
    // Room groups of four fields (floor, code, size, count) begin at 134. Here 2, 2, 6, 2 gives
    // two 洋6 on floor 2, and the group at 138 with an empty floor, 1, 4.5, 1 gives 和4.5. Tests
    // that change single positions rely on all the other values here staying put.
    const Fields base = {
        {0, u8("100012345678")}, {2, u8("3")},    {3, u8("1")},   {4, u8("\"○○不動産\"")}, {5, u8("03-1234-5678")},
        {6, u8("山田")},         {7, u8("090-1111-2222")}, {8, u8("info@example.jp")}, {14, u8("東京都")},
        {15, u8("新宿区")},      {16, u8("西新宿1丁目")}, {17, u8("2-3")}, {18, u8("\"ハイツ新宿\"")}, {19, u8("201")},
        {22, u8("JR山手線")},    {23, u8("新宿")},  {24, u8("5")},  {26, u8("")},   {35, u8("2")},  {37, u8("1")},
        {38, u8("201604")},      {39, u8("2")},     {40, u8("3")},  {48, u8("85000")}, {50, u8("11239.67")},
        {52, u8("")},            {53, u8("")},      {57, u8("8.5")}, {59, u8("1.0")}, {60, u8("17")}, {61, u8("2")},
        {63, u8("")},            {64, u8("")},      {65, u8("")},   {73, u8("25.5")}, {74, u8("")},  {92, u8("5000")},
        {95, u8("")},            {101, u8("1")},    {102, u8("")},  {103, u8("1")}, {104, u8("1")}, {106, u8("15000")},
        {130, u8("5")},          {131, u8("2")},    {134, u8("2")}, {135, u8("2")}, {136, u8("6")}, {137, u8("2")},
        {139, u8("1")},          {140, u8("4.5")},  {141, u8("1")}, {163, u8("1")}, {164, u8("12000")},
        {170, u8("4")},          {173, u8("10")},   {175, u8("3")}, {176, u8("201503")}, {178, u8("5")},
        {189, u8("ペット可")},   {190, u8("、楽器不可")}, {192, u8("40")},
    };
    for (const auto& [pos, value] : base)
        if (pos < fields)
            f[pos] = value;
    // The changes come after the base values so that they win. A change at or beyond `fields` is
    // dropped without notice, as in line({{192, …}}, 161).
    for (const auto& [pos, value] : changes)
        if (pos < fields)
            f[pos] = value;
    return f.join(u',');
}

ReinsReadOptions newOptions() {
    // Kind 5 matches the 51-column set that col() looks up. With opAddress 1 the prefecture stands
    // in front of the address in 住所1; with 0 it is left out.
    ReinsReadOptions o;
    o.reinsArea = 5;
    o.opAddress = 1;
    return o;
}

// Each read is made twice and compared whole, so a result that depends on what an earlier read
// left behind fails here. The count must equal the rows delivered even when an error ended the
// read, and every row must fill the 51 columns.
ReinsReadResult readNew(const QByteArray& bytes, const ReinsReadOptions& options = newOptions()) {
    const ReinsReadResult first = ReinsReader::read(bytes, options);
    EXPECT_EQ(ReinsReader::read(bytes, options), first);
    EXPECT_EQ(first.count, int(first.rows.size()));
    for (const QStringList& row : first.rows)
        EXPECT_EQ(row.size(), 51);
    return first;
}

int col(const char* key) {
    // The set is built on the first call and kept, since col() runs many times in a test. Looking
    // cells up by key keeps the tests free of bare column numbers.
    static const auto cols = ReinsColumns::columnSet(5, QStringLiteral("沿線"), QStringLiteral("駅"));
    const int i = ReinsColumns::keyIndex(cols, QString::fromUtf8(key));
    EXPECT_GE(i, 0) << key;
    return i;
}

// The cell of the first row of a one-property file.
QString cell(const Fields& changes, const char* key, const ReinsReadOptions& options = newOptions()) {
    // Only one property line goes in, so the wanted cell is in row 0.
    const auto r = readNew(cp932({header(), line(changes)}), options);
    EXPECT_FALSE(r.error.has_value());
    EXPECT_EQ(r.count, 1);
    // gtest's ASSERT macros cannot be used in a function that returns a value, so a failed count
    // does not stop here. The placeholder text avoids indexing an empty row list and shows up
    // clearly in the failure.
    return r.count == 1 ? r.rows[0][col(key)] : QStringLiteral("<no row>");
}

TEST(NewReinsReader, ReadsAListingLine) {
    const auto r = readNew(cp932({header(), line()}));
    ASSERT_FALSE(r.error.has_value());
    EXPECT_FALSE(r.notNewReins);
    ASSERT_EQ(r.count, 1);
    // The cells stand in column order, not in the order of the file's fields. Some are joined:
    // positions 14 to 16 make one address, 131 and 130 make 2LDK, and 189 with 190 make the
    // remark. Others are rewritten, such as 201503 to 2015/03 and 1.0 to 1.
    const QStringList expected = {
        "1", "100012345678", "  □", "MS", "85000", "25.5", "JR山手線", "新宿", "東京都新宿区西新宿1丁目", "2-3",
        "0", "5", "2LDK", "(2F)洋6、(2F)洋6、和4.5", "2015/03", "鉄筋ｺﾝｸﾘｰﾄ造", "40", "専任媒介", "ハイツ新宿",
        "○○不動産", "03-1234-5678", "info@example.jp", "担当者：山田 電話番号：090-1111-2222", "5000", "1", "8.5",
        "2", "17", "", "", "", "", "空家", "即時", "2016/04", "中旬", "空有", "12000", "10", "3", "201", "南", "有",
        "15000", "新賃料", "1ヶ月", "ペット可、楽器不可", "11239.67", "居住用", "", "",
    };
    EXPECT_EQ(r.rows[0], expected);
}

TEST(NewReinsReader, ContractFilesTakeTheEarlierPositionsAndNoAgent) {
    // Positions 10 to 12 hold the address, 44 the rent in a contract file.
    const Fields contract = {{10, u8("大阪府")}, {11, u8("大阪市")}, {12, u8("北区")}, {13, u8("1-1")},
                             {14, u8("梅田ハイツ")}, {44, u8("70000")}};
    // The marker has to be recognised plain, in quotes, with spaces around it, and with a space
    // inside the quotes.
    for (const QString& pos7 : {u8("成約年月日"), u8("\"成約年月日\""), u8(" 成約年月日 "), u8("\" 成約年月日\"")}) {
        SCOPED_TRACE(pos7.toStdString());
        ReinsReadOptions o = newOptions();
        // For a contract file this option picks the wording of データ種類: 成約済 when set, 部屋止 when not.
        o.RoomStopAsSold = true;
        const auto sold = readNew(cp932({header(193, pos7), line(contract)}), o);
        ASSERT_EQ(sold.count, 1);
        const QStringList& row = sold.rows[0];
        EXPECT_EQ(row[col("住所1")], u8("大阪府大阪市北区"));
        EXPECT_EQ(row[col("住所2")], u8("1-1"));
        EXPECT_EQ(row[col("物件名")], u8("梅田ハイツ"));
        EXPECT_EQ(row[col("賃料")], u8("70000"));
        // These cells must be empty although the line carries agent data, so the reader has to
        // leave it out on purpose.
        for (const char* agent : {"業者名", "業者TEL", "業者Email", "業者メモ"})
            EXPECT_EQ(row[col(agent)], QString()) << agent;
        EXPECT_EQ(row[col("データ種類")], u8("成約済"));
        o.RoomStopAsSold = false;
        EXPECT_EQ(readNew(cp932({header(193, pos7), line(contract)}), o).rows[0][col("データ種類")], u8("部屋止"));
        // RoomStopAsSold is still false from the step above. With CtrlHeld added, the cell that
        // read 部屋止 becomes empty.
        o.CtrlHeld = true;
        EXPECT_EQ(readNew(cp932({header(193, pos7), line(contract)}), o).rows[0][col("データ種類")], QString());
    }
    // The text at another position makes a listing file.
    QStringList movedFields = header().split(u',');
    // Position 7 keeps 登録年月日, so the same text one field later must not turn the file into a
    // contract file.
    movedFields[8] = u8("成約年月日");
    const QString moved = movedFields.join(u',');
    const auto listing = readNew(cp932({moved, line()}));
    ASSERT_EQ(listing.count, 1);
    EXPECT_EQ(listing.rows[0][col("データ種類")], QString());
    EXPECT_EQ(listing.rows[0][col("業者名")], u8("○○不動産"));
}

TEST(NewReinsReader, CellValues) {
    // Used by the last case alone; the others take the default options from the struct.
    ReinsReadOptions noPrefecture = newOptions();
    noPrefecture.opAddress = 0;
    // `fields` holds the changes to the base line and `key` names the column to look at.
    struct Case {
        Fields fields;
        const char* key;
        const char* expected;
        ReinsReadOptions options = newOptions();
    };
    // Unnamed positions keep their base values, so {2: "7"} still has type code 1 at position 3.
    // Several cases test a fallback: the area comes from 73, else 74; the fee from 92, else 95
    // when 92 is 0; the renewal fee from 102 in yen, else 103 in months. A contact name without a
    // telephone number keeps the space after it.
    const Case cases[] = {
        {{{73, u8("")}, {74, u8("45.5")}}, "面積㎡", "45.5"},
        {{{73, u8("32.4")}, {74, u8("45.5")}}, "面積㎡", "32.4"},
        {{{73, u8("-1")}, {74, u8("45.5")}}, "面積㎡", "45.5"}, // "-" sorts before "0"
        {{{92, u8("0")}, {95, u8("5000")}}, "共益費_管理費", "5000"},
        {{{92, u8("3000")}, {95, u8("5000")}}, "共益費_管理費", "3000"},
        {{{59, u8("")}}, "礼金", ""},
        {{{59, u8("1.0")}}, "礼金", "1"},
        {{{57, u8("10.5")}}, "礼金(万円)", "10.5"},
        {{{176, u8("201503")}}, "西暦築年月", "2015/03"},
        {{{176, u8("2015")}}, "西暦築年月", ""},
        {{{102, u8("54000")}}, "更新料", "54000円"},
        {{{102, u8("")}, {103, u8("1")}}, "更新料", "1ヶ月"},
        {{{102, u8("")}, {103, u8("")}}, "更新料", ""},
        {{{2, u8("5")}, {3, u8("4")}}, "タイプ", "住付店舗(一部)"},
        {{{2, u8("5")}, {3, u8("4")}}, "種別", "事業用"},
        {{{2, u8("4")}, {3, u8("11")}}, "タイプ", "店・事"},
        {{{2, u8("1")}, {3, u8("1")}}, "タイプ", "居住用地"},
        {{{2, u8("1")}, {3, u8("1")}}, "種別", "居住用"},
        {{{2, u8("1")}, {3, u8("2")}}, "種別", "事業用"},
        {{{2, u8("1")}, {3, u8("0")}}, "タイプ", ""},
        {{{2, u8("1")}, {3, u8("0")}}, "種別", "不明"},
        {{{2, u8("7")}}, "タイプ", ""},
        {{{2, u8("7")}}, "種別", "不明"},
        {{{2, u8("")}}, "種別", "不明"},
        {{{2, u8("1")}, {35, u8("2")}}, "現況", "上物有"},
        {{{130, u8("1")}, {131, u8("")}}, "間取", "R"},
        {{{6, u8("")}}, "業者メモ", "電話番号：090-1111-2222"},
        {{{6, u8("")}, {7, u8("")}}, "業者メモ", ""},
        {{{6, u8("山田")}, {7, u8("")}}, "業者メモ", "担当者：山田 "},
        {{{134, u8("")}, {135, u8("")}}, "間取詳細", "和4.5"},
        {{}, "住所1", "新宿区西新宿1丁目", noPrefecture},
    };
    for (const Case& c : cases) {
        // The key in the trace tells which column failed, since cell() does its own checks away
        // from this loop.
        SCOPED_TRACE(c.key);
        EXPECT_EQ(cell(c.fields, c.key, c.options), QString::fromUtf8(c.expected));
    }
}

TEST(NewReinsReader, ADamagedKindEndsTheFillingAndKeepsTheRowsBefore) {
    // AB at position 2 is no number, so filling the second row fails with error 13. The third line
    // is sound but is not reached.
    const auto r = readNew(cp932({header(), line(), line({{2, u8("AB")}}), line()}));
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->number, 13);
    // boxText() puts the message and the error number on separate lines. Because the file itself
    // was recognised and read, notNewReins stays false.
    EXPECT_EQ(r.error->boxText(), u8("ファイルが異常です。\nErrorNo.13"));
    EXPECT_EQ(r.error->title, u8("レインズ取込"));
    EXPECT_FALSE(r.notNewReins);
    // The count is of the rows appended, not of the row that failed.
    EXPECT_EQ(r.count, 1);
}

TEST(NewReinsReader, FilesThatAreNoNewReinsData) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // A nonzero number means that the read also reports an error of its own beside the
        // notNewReins flag.
        int error; // 0: the single message
    };
    // The header is valid, so the failure comes from the length of the second line.
    QByteArray longLine = TextCodec::toCp932(header()) + "\r\n" + QByteArray(2 * 1024 * 1024, 'a') + "\r\n";
    QStringList many = {header()};
    // This makes 32,768 property lines, one above kMaxRows. They have 161 fields, the narrowest
    // width that is still read, to keep the data small.
    for (int i = 0; i < cNewReins::kMaxRows + 1; ++i)
        many << line({{0, QString::number(i)}}, 161);
    // Error 0 covers files that can be read but yield no usable property line, such as lines of
    // 160 fields. A field of a single quote gives 5 because UnquoteField has no two ends to take
    // off.
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"header only", cp932({header()}), 0},
        {"one property line, no header", cp932({line()}), 0},
        {"older layout", cp932({EastFixture::line(), EastFixture::line()}), 0},
        {"lines of 160 fields", cp932({header(), line({}, 160), line({}, 160)}), 0},
        {"a field of one quote in the header", cp932({header(193, u8("\"")), line()}), 5},
        {"a field of one quote", cp932({header(), line({{40, u8("\"")}})}), 5},
        {"2 MiB line", longLine, 6},
        {"32,768 lines", cp932(many), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = readNew(c.bytes);
        // The flag is set for every case, with or without an error. This differs from a failure
        // while the cells are filled, which leaves it false and keeps the finished rows.
        EXPECT_TRUE(r.notNewReins);
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(ReinsReader::notNewReinsBox().boxText(), u8("新レインズのデータではありません。"));
        EXPECT_EQ(ReinsReader::notNewReinsBox().title, u8("読み込みファイル"));
        if (c.error == 0) {
            EXPECT_FALSE(r.error.has_value());
        } else {
            ASSERT_TRUE(r.error.has_value());
            EXPECT_EQ(r.error->number, c.error);
            EXPECT_EQ(r.error->message, u8("レインズファイル読み込み中にエラーが発生しました。"));
            EXPECT_EQ(r.error->title, u8("レインズ取込"));
        }
    }
    // 32,767 lines are the most a file holds.
    many.removeLast();
    // The header does not count towards the limit: the list now has 32,768 entries, of which
    // 32,767 are property lines.
    EXPECT_EQ(readNew(cp932(many)).count, cNewReins::kMaxRows);
}

TEST(NewReinsReader, AMissingFile) {
    // A fresh directory ensures that the file name inside it does not exist.
    QTemporaryDir dir;
    const auto r = ReinsReader::readFile(dir.filePath(QStringLiteral("なし.csv")), newOptions());
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->boxText(), u8("指定したファイルが見つかりません。\nErrorNo.53"));
    EXPECT_TRUE(r.notNewReins);
    EXPECT_EQ(r.count, 0);
    // The same failure seen one level down: ReinsDataRead returns false, and the number has to be
    // fetched from ReadError().
    cNewReins file;
    EXPECT_FALSE(file.ReinsDataRead(dir.filePath(QStringLiteral("なし.csv"))));
    EXPECT_EQ(file.ReadError(), 53);
}

TEST(NewReinsReader, LinesQuotesAndWidths) {
    // 160 fields are passed over; 161 are read with the fields after 160 empty.
    const auto widths = readNew(cp932({header(), line({}, 160), line({{192, u8("40")}}, 161)}));
    // The single row comes from the 161-field line. Its 40 at position 192 was dropped by line()
    // itself, hence the empty 総戸数.
    ASSERT_EQ(widths.count, 1);
    EXPECT_EQ(widths.rows[0][col("総戸数")], QString());
    // The filled room groups lie at 134 to 141, well inside 161 fields, so they survive the narrow
    // line.
    EXPECT_EQ(widths.rows[0][col("間取詳細")], u8("(2F)洋6、(2F)洋6、和4.5"));

    // A quoted company name with a comma stays one field.
    EXPECT_EQ(cell({{4, u8("\"○○不動産,本店\"")}}, "業者名"), u8("○○不動産,本店"));
    // Doubled quotes inside stay; an unquoted field with a quote loses its ends all the same.
    EXPECT_EQ(cell({{18, u8("\"A\"\"B\"")}}, "物件名"), u8("A\"\"B"));
    // The first and last characters go, whatever they are: A and D here, with the inner quote
    // kept.
    EXPECT_EQ(cell({{18, u8("AB\"CD")}}, "物件名"), u8("B\"C"));

    // A quoted remark holding CR LF is one record.
    const auto remark = readNew(cp932({header(), line({{189, u8("\"1行目\r\n2行目\"")}}), line()}));
    // Two records, not three, show that the line break inside the quotes did not end the first
    // one. The break is kept in the cell, and position 190 follows directly after it.
    ASSERT_EQ(remark.count, 2);
    EXPECT_EQ(remark.rows[0][col("特記事項")], u8("1行目\r\n2行目、楽器不可"));

    // A stray quote at the end of a complete line does not swallow the next record.
    const auto stray = readNew(cp932({header(), line({{192, u8("\"40")}}), line({{0, u8("2")}})}));
    // The open quote stands in field 192, the last of 193. The line already has its full width, so
    // the reader must not go on looking for a closing quote.
    ASSERT_EQ(stray.count, 2);
    EXPECT_EQ(stray.rows[1][col("物件番号")], u8("2"));

    // A header narrower than 161 fields cuts the lines too: room groups beyond it end the filling
    // (error 9); a last group cut off with no room code reads on.
    const auto cut = readNew(cp932({header(100), line(), line()}));
    // The file still counts as new REINS data, although no row comes out. Room groups start at
    // 134, beyond the 100 fields left after the cut.
    EXPECT_FALSE(cut.notNewReins);
    ASSERT_TRUE(cut.error.has_value());
    EXPECT_EQ(cut.error->boxText(), u8("ファイルが異常です。\nErrorNo.9"));
    EXPECT_EQ(cut.count, 0);
    const auto edge = readNew(cp932({header(160), line(), line()}));
    // Seven groups of four fill positions 134 to 161. With 160 fields the last group keeps its
    // floor (158) and code (159) but loses size and count. Its code is empty, so the missing
    // fields are never asked for.
    EXPECT_FALSE(edge.error.has_value());
    EXPECT_EQ(edge.count, 2);
    // A header narrower than the lines cuts them: positions beyond it read empty.
    const auto narrow = readNew(cp932({header(170), line()}));
    // 170 fields leave the room groups whole but cut off 176 (year and month built) and 192
    // (number of units).
    ASSERT_EQ(narrow.count, 1);
    EXPECT_EQ(narrow.rows[0][col("西暦築年月")], QString());
    EXPECT_EQ(narrow.rows[0][col("総戸数")], QString());
    EXPECT_EQ(narrow.rows[0][col("間取詳細")], u8("(2F)洋6、(2F)洋6、和4.5"));
    // A room group reaching past the header makes the file damaged.
    const auto past = readNew(cp932({header(161), line({{159, u8("1")}, {160, u8("6")}})}));
    // Here the last group has a code at 159 and a size at 160, so its count at 161 is needed, one
    // past the last field. The row fails instead of being read without a count.
    EXPECT_EQ(past.count, 0);
    ASSERT_TRUE(past.error.has_value());
    EXPECT_EQ(past.error->boxText(), u8("ファイルが異常です。\nErrorNo.9"));
}

TEST(NewReinsRows, QuotedPiecesAreJoinedOnlyWhenALineIsWiderThanTheHeader) {
    QStringList pieces = {"1", "\"a", "b\"", "\"c", "d", "e\"", "f", "g"};
    // Eight pieces with a surplus of 3 become five: one join closes "a,b" and two close "c,d,e".
    cNewReins::JoinQuotedFields(pieces, 3, 5);
    EXPECT_EQ(pieces, (QStringList{"1", "\"a,b\"", "\"c,d,e\"", "f", "g"}));
    // The surplus limits the joins.
    QStringList limited = {"\"a", "b\"", "\"c", "d\"", "x"};
    cNewReins::JoinQuotedFields(limited, 1, 9);
    // The one allowed join is spent on the first pair, so the second stays split although its
    // quotes would match.
    EXPECT_EQ(limited, (QStringList{"\"a,b\"", "\"c", "d\"", "x"}));
    // A piece ending in a quote is joined onto the one before.
    QStringList back = {"x", "a", "b\"", "y"};
    cNewReins::JoinQuotedFields(back, 1, 9);
    EXPECT_EQ(back, (QStringList{"x", "a,b\"", "y"}));

    // Quotes come off before the spaces, so spaces inside the quotes are trimmed too.
    EXPECT_EQ(cNewReins::UnquoteField(u8("\" 東京 \"")), u8("東京"));
    EXPECT_EQ(cNewReins::UnquoteField(u8("\"\"")), QString());
    EXPECT_EQ(cNewReins::UnquoteField(u8("　全角　")), u8("全角"));
    // Taking off both ends needs at least two characters; a lone quote throws instead of giving an
    // empty text.
    EXPECT_THROW(cNewReins::UnquoteField(u8("\"")), VbError);
}

TEST(NewReinsRows, RowTableAnswersByRowAndPosition) {
    cNewReins file;
    // The byte array is a temporary that is gone after this statement, while the table is still
    // queried below. The reader must therefore not depend on the caller's bytes afterwards.
    ASSERT_TRUE(file.ReinsDataRead(QByteArrayView(cp932({header(), line(), line({{0, u8("2")}})}))));
    // SplitCount() is the index of the last row, not the number of rows: two property lines give
    // 1.
    EXPECT_EQ(file.SplitCount(), 1);
    EXPECT_FALSE(file.SaledData());
    EXPECT_EQ(file.GetSplitData(1, 0), u8("2"));
    EXPECT_EQ(file.GetSplitData(0, 4), u8("○○不動産"));
    // Rows and positions outside the table, negative ones included, answer with an empty text and
    // do not throw.
    for (auto [row, pos] : {std::pair{2, 0}, {-1, 0}, {0, 193}, {0, -1}})
        EXPECT_EQ(file.GetSplitData(row, pos), QString());
    EXPECT_EQ(file.FunRoomDetailsEx(2, 134), QString());
    EXPECT_EQ(file.FunRoomDetailsEx(0, 134), u8("(2F)洋6、(2F)洋6、和4.5"));
}

TEST(NewReinsCodes, Tables) {
    struct Case {
        QString got;
        const char* expected;
    };
    // The last argument of FunBukkenType and FunBukkenSyubetu picks the wording: (1, 3) is 不明 with
    // 1 and 底地権 with 2. Code 0 often gives an empty text where an unknown code gives 不明.
    // FunNowCondition and FunManagerState read 1.0 and 2.0 as numbers, but FunMeasureWay compares
    // text, so 04 is not 4.
    const Case cases[] = {
        {cNewReins::FunBukkenType(3, 2, 1), "AP"},
        {cNewReins::FunBukkenType(3, 2, 2), "中古ﾏﾝｼｮﾝ"},
        {cNewReins::FunBukkenType(1, 3, 1), "不明"},
        {cNewReins::FunBukkenType(1, 3, 2), "底地権"},
        {cNewReins::FunBukkenType(6, 1, 1), ""},
        {cNewReins::FunBukkenType(4, 99, 1), "その他"},
        {cNewReins::FunBukkenType(4, 99, 2), "その他"},
        {cNewReins::FunBukkenType(4, 12, 1), "不明"},
        {cNewReins::FunBukkenType(5, 0, 1), ""},
        {cNewReins::FunBukkenSyubetu(0, 1), "異常"},
        {cNewReins::FunBukkenSyubetu(4, 2), "建物全部"},
        {cNewReins::FunBukkenSyubetu(4, 1), "賃貸外全"},
        {cNewReins::FunBukkenSyubetu(4, 3), "賃貸外全"},
        {cNewReins::FunNowCondition("1", 2), "上物有"},
        {cNewReins::FunNowCondition("1.0", 2), "上物有"},
        {cNewReins::FunNowCondition("3", 2), "空家"},
        {cNewReins::FunNowCondition("1", 5), "不明"},
        {cNewReins::FunNowCondition("3", 5), "不明"},
        {cNewReins::FunMeasureWay("4", 1), "公薄"},
        {cNewReins::FunMeasureWay("3", 1), "壁芯"},
        {cNewReins::FunMeasureWay("04", 1), "壁芯"},
        {cNewReins::FunUseArea(13, false), "準住居地域"},
        {cNewReins::FunUseArea(13, true), "準住"},
        {cNewReins::FunUseArea(9, false), ""},
        {cNewReins::FunUseArea(14, false), "不明"},
        {cNewReins::FunUseArea(99, false), "無指定"},
        {cNewReins::FunUseArea(99, true), "無指定"},
        {cNewReins::FunCityPlan(5, false), "準都市計画区域"},
        {cNewReins::FunCityPlan(5, true), "準都市"},
        {cNewReins::FunTradeState(3, false), "専任媒介"},
        {cNewReins::FunTradeState(3, true), "専任"},
        {cNewReins::FunTradeState(5, false), "不明"},
        {cNewReins::FunManagerState("2"), "日勤"},
        {cNewReins::FunManagerState("2.0"), "日勤"},
        {cNewReins::FunManagerState("4"), "4"},
        {cNewReins::FunManagerState(""), ""},
        {cNewReins::FunRoomType(10), "不明"},
        {cNewReins::FunRoomType(0), ""},
        {cNewReins::FunRoomLayoutType(9), "その他"},
        {cNewReins::FunIntoSeason(3, 2), "期日指定"},
        {cNewReins::FunBuildStructure(9), "その他"},
        {cNewReins::FunLandRight(7), "定期賃借"},
        {cNewReins::FunRoadState(5), "二方"},
        {cNewReins::FunParkingState(4), "無"},
        {cNewReins::FunBuildingCondition(3), "不明"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected)) << c.expected;
    // The kind is converted to a number, and an empty text is none.
    EXPECT_THROW(cNewReins::FunNowCondition("", 1), VbError);
}

TEST(NewReinsCodes, RoomGroups) {
    // floor, code, size, count per group; 28 fields.
    const auto details = [](std::vector<std::array<const char*, 4>> groups) {
        // Groups are laid out flat and padded to 28 fields, room for seven groups, so that short
        // lists do not run past the end.
        QStringList f;
        for (const auto& g : groups)
            for (const char* v : g)
                f << QString::fromUtf8(v);
        while (f.size() < 28)
            f << QString();
        return cNewReins::FunRoomDetails(f, 0);
    };
    // The count repeats the entry, and the floor prefix is repeated with it.
    EXPECT_EQ(details({{"2", "2", "6", "2"}, {"", "1", "4.5", "1"}}), u8("(2F)洋6、(2F)洋6、和4.5"));
    // A group without a code is passed over whole, even with size and count present, and leaves no
    // separator.
    EXPECT_EQ(details({{"", "", "6", "2"}, {"", "2", "6", "1"}}), u8("洋6"));
    // The separator is written once a group has a code, before its size is found to be missing.
    // The trailing 、 is part of the expected text.
    EXPECT_EQ(details({{"", "2", "6", "1"}, {"", "2", "", "1"}}), u8("洋6、"));
    EXPECT_EQ(details({{"", "2", "6", "1"}, {"", "2", "6", "0"}}), u8("洋6、"));
    EXPECT_EQ(details({{"", "12", "6", "1"}}), u8("不明6"));
    // Code 0 names no room kind but still writes the size, whereas an unknown code such as 12
    // writes 不明.
    EXPECT_EQ(details({{"", "0", "6", "1"}}), u8("6"));
    // Returns the error number, or 0 when nothing was thrown, so an unexpected success fails the
    // comparison as well.
    const auto numberOf = [&](std::vector<std::array<const char*, 4>> groups) {
        try {
            details(std::move(groups));
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(numberOf({{"", "洋", "6", "1"}}), 13);
    EXPECT_EQ(details({{"", "2", "6", "120"}}).count(u8("洋6")), 120);
    // 120 repeats are written out in full, but 40000 is more than the count can hold and gives
    // error 6.
    EXPECT_EQ(numberOf({{"", "2", "6", "40000"}}), 6);
    // Groups beyond the fields.
    EXPECT_THROW(cNewReins::FunRoomDetails({"", "2", "6"}, 0), VbError);
}

TEST(NewReinsReader, BatchesReadTheSame) {
    std::vector<QByteArray> files;
    for (int k = 0; k < 20; ++k) {
        QStringList lines = {header()};
        // Numbers step by 1000 per file and each file has 500 lines, so no property number occurs
        // twice and rows mixed between files would show.
        for (int i = 0; i < 500; ++i)
            lines << line({{0, QString::number(k * 1000 + i)}, {48, QString::number(50000 + i)}});
        files.push_back(cp932(lines));
    }
    std::vector<ReinsReadResult> first;
    for (const QByteArray& f : files) {
        first.push_back(ReinsReader::read(f, newOptions()));
        EXPECT_EQ(first.back().count, 500);
    }
    // Files 0, 7 and 14 are read again after all twenty, so anything kept from the reads between
    // would change the result.
    for (std::size_t k = 0; k < files.size(); k += 7)
        EXPECT_EQ(ReinsReader::read(files[k], newOptions()), first[k]);
}

} // namespace
