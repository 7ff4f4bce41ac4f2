/*
 * Checks how REINS CSV bytes become rows of 44 texts, or a partial result that carries an error. A
 * test builds lines with EastFixture::line, which takes replacement values by field position,
 * encodes them and reads them, usually through readEast, which also checks the rules common to
 * such reads. Single values are then found by column name with col. The row limit, row sink and
 * file tests call ReinsReader directly. The block and long record tests also drive
 * ReinsRecordReader, the layer that cuts bytes into records and fields and throws a VbError where
 * ReinsReader returns the error in its result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EastFixture.h"
#include "exchange/reins/ReinsColumns.h"
#include "exchange/reins/ReinsReader.h"
#include "exchange/reins/ReinsRecordReader.h"
#include "platform/vb/VbError.h"
#include "platform/text/TextCodec.h"

// Found by argument-dependent lookup, so it has to stay in the global namespace beside QString;
// inside the unnamed namespace GoogleTest would miss it and print failed strings in its generic
// form.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

using EastFixture::cp932;
using EastFixture::line;

namespace {

// The parenthesis matters at the call: u8("x") calls this function and gives a QString, while u8
// directly before the quote would be the language's own UTF-8 literal.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Holds the rules that apply with and without an error: count equals the number of rows kept, and
// a row has 44 columns. Not fit for options with a rowSink, because rows handed to the sink still
// count but are no longer in rows. The checks are EXPECT since an ASSERT does not compile in a
// function that returns a value.
ReinsReadResult readEast(const QByteArray& bytes, ReinsReadOptions options = {}) {
    const ReinsReadResult first = ReinsReader::read(bytes, options);
    // Every read of the same bytes gives the same result.
    EXPECT_EQ(ReinsReader::read(bytes, options), first);
    EXPECT_EQ(first.count, int(first.rows.size()));
    for (const QStringList& row : first.rows)
        EXPECT_EQ(row.size(), 44);
    return first;
}

// Looks the key up in the column set of area 0, which is built once on first use. The case with
// reinsArea 1 uses the same index, so it relies on its column having the same place there.
int col(const char* key) {
    static const auto cols = ReinsColumns::columnSet(0);
    return ReinsColumns::keyIndex(cols, QString::fromUtf8(key));
}

TEST(ReinsEastReader, ReadsAPropertyLine) {
    const auto r = readEast(cp932({line()}));
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.count, 1);
    // The first value is the row's running number, the second the property number. The rent per
    // tsubo is derived from rent and area: 85000 / 25 = 3400 per square metre, times 3.305785
    // square metres per tsubo, is 11239.67.
    const QStringList expected = {
        "1", "100012345678", "  □", "2016/03", "MS", "85000", "25", "123", "45", "東京都新宿区", "西新宿1丁目",
        "新宿駅徒歩5分", "0", "5", "2LDK", "H08/12", "仲介", "5000", "○○不動産", "03-1234-5678", "エアコン",
        "空家", "即入居", "", "下旬", "空有", "10", "3", "南", "0", "0", "1", "0", "1", "0", "洋6、DK4.5",
        "ペット相談", "15000", "鉄筋ｺﾝｸﾘｰﾄ造", "40", "400", "居住用", "11239.67", "",
    };
    EXPECT_EQ(r.rows[0], expected);
}

TEST(ReinsEastReader, LineEndsAndEncodingsGiveTheSameRows) {
    const QStringList lines = {line(), line({{1, u8("\"2\"")}, {6, u8("12")}}), u8(""), line({{4, u8("2")}})};
    const auto crlf = readEast(cp932(lines, "\r\n"));
    // Four lines give three rows, because the empty one is passed over whatever the line end is.
    // The CR LF result is the reference for the other forms below.
    ASSERT_EQ(crlf.count, 3);
    EXPECT_EQ(readEast(cp932(lines, "\r")), crlf);
    EXPECT_EQ(readEast(cp932(lines, "\n")), crlf);
    // Without a line end after the last line.
    EXPECT_EQ(readEast(TextCodec::toCp932(lines.join(u"\r\n"))), crlf);

    // From here on the text is Unicode and starts with a byte order mark, by which the reader has
    // to tell it from CP932. The last line has no line end.
    const QString text = lines.join(u"\r\n");
    EXPECT_EQ(readEast(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), crlf);
    // FF FE announces little-endian UTF-16, and the text's code units are appended as they lie in
    // memory, so this holds on little-endian machines only. Each code unit is two bytes.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(readEast(utf16), crlf);
}

// A case replaces a few fields of the standard line and looks at one column of the resulting row.
// Several inputs are compared as text and not as numbers: data kind "5" is known but "05" gives an
// empty value, and handover "0000" is blanked while "0" stays.
TEST(ReinsEastReader, FieldEdgeCases) {
    // Money comes in pairs of a kind and an amount, at 62/63 and 64/65. With 2, 2, 8, 1 the first
    // pair puts 2 into 保証金, the second puts 1 into 敷金, and 礼金 keeps 0. When both pairs have kind
    // 5, the later amount wins: 10, then 12.5. Rooms come in groups of type, size and count: 2, 6,
    // 1 gives one 洋6, and 1, 4.5, 2 gives 和4.5 twice.
    const struct {
        const char* name;
        EastFixture::Fields fields;
        ReinsReadOptions options;
        const char* key;
        const char* value;
    } cases[] = {
        {"rent 8.5", {}, {}, "賃料", "85000"},
        {"tsubo rent", {}, {}, "坪賃料", "11239.67"},
        {"empty rent", {{6, ""}}, {}, "賃料", "0"},
        {"empty rent tsubo", {{6, ""}}, {}, "坪賃料", "0"},
        {"zero area tsubo", {{9, "0"}}, {}, "坪賃料", "0"},
        {"floor plan 3LDK", {{23, "05"}, {24, "3"}}, {}, "間取", "3LDK"},
        {"floor plan no rooms", {{23, "05"}, {24, ""}}, {}, "間取", "0LDK"},
        {"floor plan unknown", {{23, "10"}, {24, "3"}}, {}, "間取", ""},
        {"sold as sold", {{3, "5"}}, {.RoomStopAsSold = true}, "データ種類", "成約済"},
        {"sold as room stop", {{3, "5"}}, {}, "データ種類", "部屋止"},
        {"data kind 05", {{3, "05"}}, {.RoomStopAsSold = true}, "データ種類", ""},
        {"ctrl held", {{3, "5"}}, {.CtrlHeld = true}, "データ種類", ""},
        {"central", {{3, "5"}}, {.reinsArea = 1}, "データ種類", "部屋止"},
        {"fee zero", {{41, "0"}}, {}, "共益費_管理費", ""},
        {"fee empty", {{41, ""}}, {}, "共益費_管理費", ""},
        {"handover 0000", {{50, "0000"}}, {}, "引渡年月", ""},
        {"handover 0", {{50, "0"}}, {}, "引渡年月", "0"},
        {"deposit months", {{62, "2"}, {63, "2"}, {64, "8"}, {65, "1"}}, {}, "保証金", "2"},
        {"deposit months 2", {{62, "2"}, {63, "2"}, {64, "8"}, {65, "1"}}, {}, "敷金", "1"},
        {"deposit untouched", {{62, "2"}, {63, "2"}, {64, "8"}, {65, "1"}}, {}, "礼金", "0"},
        {"lump kinds 3 and 4", {{62, "3"}, {63, "2"}, {64, "4"}, {65, "1"}}, {}, "保証金(万円)", "0"},
        {"second lump sum stands", {{62, "5"}, {63, "10"}, {64, "5"}, {65, "12.5"}}, {}, "礼金(万円)", "12.5"},
        {"room groups", {{67, "2"}, {68, "6"}, {69, "1"}, {71, "1"}, {72, "4.5"}, {73, "2"}}, {}, "間取詳細",
         "洋6、和4.5、和4.5"},
        {"quoted agent keeps quotes", {{43, "\"○○不動産\""}}, {}, "業者名", "\"○○不動産\""},
        {"quoted comma stays", {{43, "\"○○,Inc.\""}}, {}, "業者名", "\"○○,Inc.\""},
        {"fields after a quoted comma", {{43, "\"○○,Inc.\""}}, {}, "業者電話番号", "03-1234-5678"},
        {"two quotes empty", {{16, "\"\""}}, {}, "住所2", ""},
        // a quote that closes without a comma: the field ends at its own comma
        {"stray closing quote", {{43, "\"abc\"def"}, {45, "\"x\""}}, {}, "業者名", "\"abc\"def"},
        {"fields after a stray quote", {{43, "\"abc\"def"}, {45, "\"x\""}}, {}, "業者電話番号", "03-1234-5678"},
        {"quoted field after a stray quote", {{43, "\"abc\"def"}, {45, "\"x\""}}, {}, "設備", "x"},
        {"doubled quotes stay inside", {{43, "\"a\"\"b,c\""}}, {}, "業者名", "\"a\"\"b,c\""},
        {"business kind", {{4, "2"}, {5, "03"}}, {}, "タイプ", "事務所"},
        {"unknown class", {{4, "3"}}, {}, "種別", "不明"},
        {"built year trimmed", {{34, "　0812 "}}, {}, "和暦築年月", "H08/12"},
        {"parking fee", {{97, "40000"}}, {}, "駐車場料金", "40000"},
    };
    // Quoting differs by field: 43 keeps its quotes in the row, while 1, 16 and 45 lose them. In
    // both kinds a comma inside the quotes does not end the field, which the cases reading a later
    // column confirm, since a wrong cut would shift 業者電話番号.
    for (const auto& c : cases) {
        EastFixture::Fields fields;
        for (const auto& [pos, v] : c.fields)
            fields[pos] = v;
        const auto r = readEast(cp932({line(fields)}), c.options);
        // The message reads r.error only when the check has failed, so only when there is an error
        // to read. Both checks are ASSERT because rows[0] below needs a row; a case that fails
        // here therefore also ends the cases after it.
        ASSERT_FALSE(r.error.has_value()) << c.name << ": " << r.error->boxText().toStdString();
        ASSERT_EQ(r.count, 1) << c.name;
        EXPECT_EQ(r.rows[0][col(c.key)], u8(c.value)) << c.name;
    }
}

// A line break typed into an unquoted field of a file whose records end at CR LF (or CR)
// stays in the field; only a file without any CR ends its lines at a bare LF.
TEST(ReinsEastReader, ABareLineFeedInsideAFieldStaysInIt) {
    const QString memo = line({{92, u8("一行目\n二行目")}});
    const struct {
        const char* name;
        const char* eol;
    } cases[] = {{"CR LF", "\r\n"}, {"CR", "\r"}};
    for (const auto& c : cases) {
        const auto r = readEast(cp932({memo, line({{1, u8("\"2\"")}})}, c.eol));
        ASSERT_FALSE(r.error.has_value()) << c.name;
        ASSERT_EQ(r.count, 2) << c.name;
        EXPECT_EQ(r.rows[0][col("メモ")], u8("一行目\n二行目")) << c.name;
        // The parking fee comes after the memo in the line, so its standard value shows that the
        // line feed has not shifted the fields behind it.
        EXPECT_EQ(r.rows[0][col("駐車場料金")], u"15000") << c.name;
        EXPECT_EQ(r.rows[1][col("物件番号")], u"2") << c.name;
        EXPECT_EQ(r.unreadable, 0) << c.name;
    }
}

TEST(ReinsEastReader, ShortLinesAreSkipped) {
    // The limit lies between 100 and 101 fields: of the five lines only those with 101 and 120
    // make rows. The first column numbers the kept rows and not the lines, so the fourth line has
    // number 2. A short line that has its line end, like the last one here, is skipped without
    // being counted as unreadable.
    const auto r = readEast(cp932({line({}, 100), u8(""), line({}, 101), line({}, 120), u8(",,,")}));
    ASSERT_FALSE(r.error.has_value());
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.rows[1][0], u"2");
    EXPECT_EQ(r.unreadable, 0);
}

// A file cut inside its last property: the rows before it are read and the cut line
// is counted as unreadable (in CP932 and UTF-16 alike); a complete file counts none.
TEST(ReinsEastReader, ALineCutAtTheEndOfTheFileIsCountedAsUnreadable) {
    const QByteArray whole = cp932({line(), line()});
    // Keeps the first line, its two-byte line end and 40 bytes of the second line: chopping size -
    // index - 2 - 40 bytes leaves index + 42.
    const QByteArray cut = whole.chopped(whole.size() - whole.indexOf("\r\n") - 2 - 40);
    const struct {
        const char* name;
        QByteArray bytes;
        int count, unreadable;
    } cases[] = {
        {"whole", whole, 2, 0},
        {"cut in the second line", cut, 1, 1},
        {"cut after a line break", whole.first(whole.indexOf("\r\n") + 2), 1, 0},
    };
    for (const auto& c : cases) {
        const auto r = readEast(c.bytes);
        ASSERT_FALSE(r.error.has_value()) << c.name;
        EXPECT_EQ(r.count, c.count) << c.name;
        EXPECT_EQ(r.unreadable, c.unreadable) << c.name;
    }
}

// Damage ends the read at its line: with good, good, bad, good the two rows before it are kept and
// the fourth line is not read. The numbers are those of Visual Basic: 5 for an invalid argument, 6
// for overflow, 13 for a type mismatch. 40000 exceeds the 16-bit maximum 32767, 3000000000 the
// 32-bit maximum 2147483647, and 1e400 the range of a double. The long line adds 2 << 20 = 2097152
// characters, past the 1 MiB a record may have.
TEST(ReinsEastReader, DamagedFiles) {
    const QString good = line();
    const struct {
        const char* name;
        QStringList lines;
        int number;
        int rowsKept;
    } cases[] = {
        {"bus minutes overflow", {good, good, line({{18, u8("40000")}}), good}, 6, 2},
        {"huge number", {line({{6, u8("1e400")}})}, 6, 0},
        {"huge area", {line({{9, u8("1e300")}})}, 6, 0},
        {"room count", {good, line({{69, u8("40000")}})}, 6, 1},
        // a field at position 16 or 45 that is one lone double quote has no inside
        {"lone quote 16", {good, good, line({{16, u8("\"")}, {45, u8("エアコン")}})}, 5, 2},
        {"lone quote 45", {line({{45, u8("\"")}})}, 5, 0},
        {"title line", {line({{34, u8("築年月")}}), good}, 13, 0},
        {"parking fee", {line({{97, u8("3000000000")}})}, 6, 0},
        {"long line", {good, good + QString(2 << 20, u'x')}, 6, 1},
    };
    for (const auto& c : cases) {
        const auto r = readEast(cp932(c.lines));
        ASSERT_TRUE(r.error.has_value()) << c.name;
        EXPECT_EQ(r.error->number, c.number) << c.name;
        EXPECT_EQ(r.error->message, u8("ファイルが異常です。")) << c.name;
        EXPECT_EQ(r.error->title, u8("レインズ取込")) << c.name;
        EXPECT_EQ(r.count, c.rowsKept) << c.name;
    }
    const auto r = readEast(cp932({good, line({{18, u8("40000")}})}));
    EXPECT_EQ(r.error->boxText(), u8("ファイルが異常です。\nErrorNo.6"));
}

TEST(ReinsEastReader, QuotedFieldOverLines) {
    // A memo with a line break inside quotes: the first line alone has too few fields.
    const QString whole = line({{92, u8("\"一行目\r\n二行目\"")}});
    // Lines are joined only when the first one falls short of the 101 fields a property needs. The
    // break lies in the memo at position 92, so the first line falls short, and the open quote
    // makes the reader take in the next line.
    const auto r = readEast(cp932({whole, line()}));
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.rows[0][col("メモ")], u8("\"一行目\r\n二行目\""));
    EXPECT_EQ(r.rows[0][col("駐車場料金")], u"15000");
    EXPECT_EQ(r.rows[1][0], u"2");

    // An opening quote in a line that is whole by itself protects nothing.
    const auto plain = readEast(cp932({line({{43, u8("\"○○")}, {44, u8("△△")}, {45, u8("エアコン")}}), line()}));
    ASSERT_FALSE(plain.error.has_value());
    ASSERT_EQ(plain.count, 2);
    // The line has enough fields when split at its plain commas, so that split stands: the quote
    // remains part of the name and the next field is not swallowed.
    EXPECT_EQ(plain.rows[0][col("業者名")], u8("\"○○"));
    EXPECT_EQ(plain.rows[0][col("業者電話番号")], u8("△△"));
}

// All lines are sound here; the error only reports that there are more than kMaxRows of them. The
// rows up to the limit are kept and numbered through, so the caller gets both an error and a full
// result.
TEST(ReinsEastReader, RowLimit) {
    const QByteArray one = cp932({line()});
    QByteArray bytes;
    bytes.reserve(one.size() * (ReinsReader::kMaxRows + 2));
    for (int i = 0; i < ReinsReader::kMaxRows + 2; ++i)
        bytes += one;
    const auto r = ReinsReader::read(bytes, {});
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->number, 30006);
    EXPECT_EQ(r.error->message, u8("これ以上物件を表示できません。"));
    EXPECT_EQ(r.count, ReinsReader::kMaxRows);
    EXPECT_EQ(int(r.rows.size()), ReinsReader::kMaxRows);
    EXPECT_EQ(r.rows.back()[0], QString::number(ReinsReader::kMaxRows));
}

// With a row sink the read hands its rows on in full blocks while it reads and keeps only the
// last, partial one; together they are the rows of a read without a sink, in order.
TEST(ReinsEastReader, ARowSinkTakesTheRowsBlockByBlock) {
    const QByteArray one = cp932({line()});
    const int block = int(ReinsReader::kRowBlock);
    // The counts lie on both sides of a block's end. With 2 * block + 3 lines the sink is called
    // twice and 3 rows stay behind; with exactly one block it is called once and rows ends up
    // empty.
    for (const int lines : {0, 1, block - 1, block, block + 1, 2 * block + 3}) {
        SCOPED_TRACE(lines);
        QByteArray bytes;
        for (int i = 0; i < lines; ++i)
            bytes += one;
        const ReinsReadResult whole = ReinsReader::read(bytes, {});
        std::vector<QStringList> handed;
        int blocks = 0;
        ReinsReadOptions options;
        options.rowSink = [&](const std::vector<QStringList>& rows) {
            EXPECT_EQ(int(rows.size()), block);
            ++blocks;
            handed.insert(handed.end(), rows.begin(), rows.end());
        };
        const ReinsReadResult streamed = ReinsReader::read(bytes, options);
        EXPECT_EQ(blocks, lines / block);
        EXPECT_EQ(int(streamed.rows.size()), lines % block);
        // count includes the rows already handed to the sink, so with a sink it can be larger than
        // rows.size().
        EXPECT_EQ(streamed.count, lines);
        handed.insert(handed.end(), streamed.rows.begin(), streamed.rows.end());
        EXPECT_EQ(handed, whole.rows);
    }
}

// The reader takes a file a block at a time: a record, a character or a line break cut by
// a block's end, and a last record without its line break, read as in a small file.
TEST(ReinsEastReader, RecordsCutByTheReadBlockReadAsInASmallFile) {
    // Joins the lines with CR LF and encodes them. UTF-16 output always starts with the two-byte
    // mark, which has to be allowed for when its offsets are used.
    const auto encode = [](const QStringList& lines, bool utf16, bool lastEnded) {
        QString text = lines.join(u"\r\n");
        if (lastEnded)
            text += u"\r\n";
        if (!utf16)
            return TextCodec::toCp932(text);
        QByteArray bytes("\xFF\xFE");
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return bytes;
    };
    // The offset says where the cut falls inside the text. With offset 1, 境 has its first byte in
    // the first block and its second in the next one, and CR is parted from LF. In UTF-16 offset 2
    // is one code unit, so the surrogate pair is split between its halves. Offset 0 with no text
    // makes the file exactly one block long.
    const struct {
        const char* name;
        bool utf16;
        QString second, last;
        bool lastEnded;
        QString at; // the text the block ends inside (empty: the file's end)
        int offset; // bytes of it before the block's end
    } cases[] = {
        {"a two-byte character", false, u8("境目の前後"), line(), true, u8("境目"), 1},
        {"between CR and LF", false, u8("境目"), line(), true, u8("\r\n"), 1},
        {"inside a quoted field over two lines", false, u8("\"一行目\r\n二行目\""), line(), true, u8("\r\n二"), 1},
        {"a last record without its line break", false, u8("境目"), line({{6, u8("12")}}), false, u8("12"), 1},
        {"the file's end without a line break", false, u8("境目"), line(), false, QString(), 0},
        {"a cut last record", false, u8("境目"), line({}, 60), false, u8("新宿駅"), 2},
        {"a UTF-16 surrogate pair", true, u8("𠮷野の前後"), line(), true, u8("𠮷"), 2},
        {"UTF-16 between CR and LF", true, u8("境目"), line(), true, u8("\r\n"), 2},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QStringList small = {line({{92, QString()}}), line({{92, c.second}}), c.last};
        const QByteArray reference = encode(small, c.utf16, c.lastEnded);
        // Where the text lies after the first line, in bytes of the small file.
        const qsizetype first = encode({small[0]}, c.utf16, true).size();
        // The mark that encode puts before UTF-16 text is cut off, as it would not be found in the
        // middle of the file. The search starts behind the first line, so the padding added there
        // moves whatever it finds.
        const QByteArray at = c.at.isEmpty() ? QByteArray() : encode({c.at}, c.utf16, false).sliced(c.utf16 ? 2 : 0);
        const qsizetype pos = at.isEmpty() ? reference.size() : reference.indexOf(at, first);
        ASSERT_GT(pos, 0) << c.name;
        // A padding in the first line's memo moves it onto the block's end.
        const qsizetype pad = ReinsRecordReader::kReadBytes - pos - c.offset;
        ASSERT_GT(pad, 0) << c.name;
        // One x is two bytes in UTF-16, hence half as many of them. An odd pad would lose a byte
        // here, which the size check below would catch.
        const QStringList big = {line({{92, QString(c.utf16 ? pad / 2 : pad, u'x')}}), small[1], small[2]};
        const QByteArray bytes = encode(big, c.utf16, c.lastEnded);
        ASSERT_EQ(bytes.size() - reference.size(), pad) << c.name;
        ASSERT_EQ(at.isEmpty() ? bytes.size() : bytes.indexOf(at, first + pad), ReinsRecordReader::kReadBytes - c.offset)
            << c.name;

        const QString path = dir.filePath(QStringLiteral("reins.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing writes out the buffered bytes; readFile opens the path anew and could otherwise
        // see a shorter file.
        f.close();
        const auto expected = readEast(reference);
        const auto r = ReinsReader::readFile(path, {});
        ASSERT_FALSE(r.error.has_value()) << c.name;
        ASSERT_EQ(r.count, expected.count) << c.name;
        EXPECT_EQ(r.unreadable, expected.unreadable) << c.name;
        // Row 0 is left out because its memo holds the padding. The count can be 2 instead of 3:
        // the cut last record has only 60 fields and makes no row.
        for (int k = 1; k < expected.count; ++k)
            EXPECT_EQ(r.rows[k], expected.rows[k]) << c.name << " row " << k;
        EXPECT_EQ(r.rows[1][col("メモ")], expected.rows[1][col("メモ")]) << c.name;

        // Field by field, every record after the padded one.
        const auto records = [](ReinsRecordReader& reader) {
            std::vector<QStringList> all;
            QStringList fields;
            while (reader.next(fields, 101))
                all.push_back(fields);
            return all;
        };
        ReinsRecordReader fromMemory(reference);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ReinsRecordReader fromFile(f);
        auto want = records(fromMemory);
        auto got = records(fromFile);
        ASSERT_EQ(got.size(), want.size()) << c.name;
        for (size_t k = 1; k < want.size(); ++k)
            EXPECT_EQ(got[k], want[k]) << c.name << " record " << k;
        // Asked after the records have been drained, when the reader has reached the end of the
        // file.
        EXPECT_EQ(fromFile.endsWithLineBreak(), c.lastEnded) << c.name;
        f.close();
    }
}

TEST(ReinsEastReader, ReadsFilesByPath) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reins.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp932({line(), line()}));
    f.close();
    const auto r = ReinsReader::readFile(path, {});
    EXPECT_FALSE(r.error.has_value());
    EXPECT_EQ(r.count, 2);

    // A missing file is reported in the result like damage is, with Visual Basic's number 53 for a
    // file not found, and nothing is thrown.
    const auto missing = ReinsReader::readFile(dir.filePath(QStringLiteral("none.csv")), {});
    ASSERT_TRUE(missing.error.has_value());
    EXPECT_EQ(missing.error->number, 53);
    EXPECT_EQ(missing.error->boxText(), u8("指定したファイルが見つかりません。\nErrorNo.53"));
    EXPECT_EQ(missing.count, 0);
    EXPECT_TRUE(missing.rows.empty());
}

} // namespace

namespace {

TEST(ReinsRecordReader, LongRecordsAreDamaged) {
    // Lines of their own are short, but a quoted field that never closes joins them
    // (the records split plainly have too few fields) until the record passes 1 MiB.
    QByteArray bytes = "\"";
    for (int i = 0; i < 600000; ++i)
        bytes += "a\n";
    QStringList fields;
    ReinsRecordReader reader(bytes);
    try {
        // The joined record would be 1 + 600000 * 2 = 1200001 bytes, above the limit of 1048576.
        reader.next(fields, 101);
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 6);
    }

    // Just under the limit: one record, the line breaks kept in its field.
    QByteArray under = "\"";
    for (int i = 0; i < 1000; ++i)
        under += "a\r\n";
    under += "b\",x";
    ReinsRecordReader small(under);
    ASSERT_TRUE(small.next(fields, 101));
    ASSERT_EQ(fields.size(), 2);
    // The opening quote, 1000 times the three characters a, CR and LF, then b and the closing
    // quote: 3003 in all. The record is returned although it has 2 fields and not 101.
    EXPECT_EQ(fields[0].size(), 1 + 3 * 1000 + 2);
    EXPECT_EQ(fields[1], u"x");
    EXPECT_FALSE(small.next(fields, 101));

    // Two-byte characters count twice: 600,000 of them pass 1 MiB.
    const QByteArray wide = QByteArray(600000, '\x82').replace('\x82', "\x82\xA0");
    // With the x in front these are 600001 characters but 1200001 bytes, so only a limit counted
    // in bytes is passed.
    ReinsRecordReader big(QByteArray(1, 'x') + wide.left(1200000));
    EXPECT_THROW(big.next(fields, 101), VbError);
}

} // namespace
