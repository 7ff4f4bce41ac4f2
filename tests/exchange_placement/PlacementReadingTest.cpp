// The placement exchange file as the reader takes it: the header test, the converted
// values, the lines passed over and the errors that end a read.
#include <gtest/gtest.h>

#include "exchange/placement/PlacementFile.h"
#include "platform/dialogs/MessageService.h"
#include "exchange/reins/ReinsReader.h"
#include "platform/text/TextCodec.h"

namespace {

// The reader takes raw bytes, so the test texts are encoded the way the exchange file is.
QByteArray cp932(const QString& text) { return TextCodec::toCp932(text); }

// Further columns after the five are accepted, but a missing column or "TEL" for "Tel" refuses the
// file. The data row has six fields and so fits only the six-column header; under the five-column
// one it is passed over, yet the file is not refused. A refusal always brings its message and no
// rows.
TEST(PlacementReading, TheHeaderMustNameTheFiveColumnsAsWritten) {
    const struct {
        const char16_t* header;
        bool refused;
    } cases[] = {
        {u"\"会社名\",\"物件番号\",\"Tel\",\"Fax\",\"Email\"", false},
        {u"\"会社名\",\"物件番号\",\"Tel\",\"Fax\",\"Email\",\"URL\"", false},
        {u"\"会社名\",\"物件番号\",\"Tel\",\"Fax\"", true},
        {u"\"会社名\",\"物件番号\",\"TEL\",\"Fax\",\"Email\"", true},
        {u"\"物件番号\",\"Tel\",\"Fax\",\"Email\"", true},
    };
    for (const auto& c : cases) {
        const QString header = QString::fromUtf16(c.header);
        SCOPED_TRACE(header.toStdString());
        const PlacementFile::Result r = PlacementFile::read(cp932(header + u"\r\n\"A\",\"1\",\"2\",\"3\",\"4\",\"5\"\r\n"_qs));
        EXPECT_EQ(r.refused, c.refused);
        EXPECT_EQ(r.message.has_value(), c.refused);
        if (c.refused) {
            EXPECT_EQ(r.message->text, u"このファイルは提供物件ファイル形式ではありません。"_qs);
            EXPECT_TRUE(r.rows.empty());
        }
    }
}

// The cases follow a few rules. Column names and truth values match in any letter case ("hp公開",
// "false"). A code or text without a translation passes through unchanged ("5", "x", "未定"). A
// label repeated at the front of the value is cut: "住所21-2-3" under "住所2" loses "住所2" and leaves
// "1-2-3". Dates are padded to two digits.
TEST(PlacementReading, ValuesAreConvertedAsTheGridShowsThem) {
    const struct {
        const char16_t* header;
        const char16_t* value;
        const char16_t* shown;
    } cases[] = {
        {u"物件分類", u"1", u"商談中"},       {u"物件分類", u"5", u"5"},           {u"種別", u"2", u"駐車場"},
        {u"HP公開", u"TRUE", u"公開"},        {u"hp公開", u"false", u"未公開"},    {u"公開オプション", u"3", u"ラフ公開"},
        {u"広告可", u"True", u"可"},          {u"広告可", u"x", u"x"},             {u"レインズ番号", u"レインズ番号100", u"100"},
        {u"住所2", u"住所21-2-3", u"1-2-3"},  {u"西暦築年月", u"西暦2001/04", u"2001/04"},
        {u"引渡年月", u"2016/6/1", u"2016/06/01"}, {u"引渡年月", u"未定", u"未定"}, {u"賃料", u"80000", u"80000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlacementFile::convertValue(QString::fromUtf16(c.header), QString::fromUtf16(c.value)),
                  QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.header).toStdString() << " " << QString::fromUtf16(c.value).toStdString();
}

TEST(PlacementReading, LinesOfAnotherColumnCountArePassedOverAndEachRowKeepsItsOffice) {
    // The header has six columns. The "1" line has two fields, the next is empty and the "77" line
    // has seven, so 1024 and 78 remain. The "77" line ends in a bare CR, which must count as a
    // line end or 78 would be joined to it. The last line has no line end at all and is still
    // read.
    const QString text = u"\"会社名\",\"物件番号\",\"Tel\",\"Fax\",\"Email\",\"URL\"\r\n"
                         u"\"A不動産\",\"1024\",\"03-1\",\"03-2\",\"a@x\",\"http://a\"\r\n"
                         u"\"A不動産\",\"1\"\r\n\r\n"
                         u"\"B不動産\",\"77\",\"06-1\",\"\",\"b@x\",\"\",\"surplus\"\r"
                         u"\"B不動産\",\"78\",\"06-1\",\"\",\"b@x\",\"\""_qs;
    const PlacementFile::Result r = PlacementFile::read(cp932(text));
    EXPECT_FALSE(r.message.has_value());
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].originNo, 1024);
    EXPECT_EQ(r.rows[0].office.url, u"http://a"_qs);
    EXPECT_EQ(r.rows[1].originNo, 78);
    EXPECT_EQ(r.rows[1].office.name, u"B不動産"_qs);
    EXPECT_EQ(r.rows[1].office.email, u"b@x"_qs);
}

TEST(PlacementReading, LinesOfAnotherColumnCountAreNotedByLineNumberAndReported) {
    const QString text = u"\"会社名\",\"物件番号\",\"Tel\",\"Fax\",\"Email\"\r\n"
                         u"\"A\",\"1\",\"t\",\"f\",\"e\"\r\n"
                         u"\"A\",\"2\"\r\n\r\n"
                         u"\"A\",\"3\",\"t\",\"f\",\"e\",\"x\"\r\n"
                         u"\"A\",\"4\",\"t\",\"f\",\"e\""_qs;
    const PlacementFile::Result r = PlacementFile::read(cp932(text));
    EXPECT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.wrongFieldCountLines, (std::vector<qsizetype>{3, 5}));  // the empty line 4 is no fault
    const auto box = PlacementFile::wrongFieldCountMessage(r.wrongFieldCountLines);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, u"項目数が見出し行と合わない行が 2 行あり、取り込み一覧に読み込みませんでした。\r\n行番号：3, 5"_qs);
    EXPECT_EQ(box->icon, int(MsgBox::vbExclamation));
    EXPECT_FALSE(PlacementFile::wrongFieldCountMessage({}).has_value());
    std::vector<qsizetype> many;
    for (qsizetype l = 2; l < 27; ++l)
        many.push_back(l);
    EXPECT_TRUE(PlacementFile::wrongFieldCountMessage(many)->text.endsWith(u"20, 21 ほか 5 行"_qs));
}

// 4294967296 is 2 to the power of 32, one more than even an unsigned 32-bit number can hold. The
// read stops at that row: row "1" before it is kept, while the valid row "3" after it is not read.
TEST(PlacementReading, AnOriginNumberPast32BitsEndsTheReadWithTheRowsBefore) {
    const QString text = u"\"会社名\",\"物件番号\",\"Tel\",\"Fax\",\"Email\"\r\n\"A\",\"1\",\"t\",\"f\",\"e\"\r\n"
                         u"\"A\",\"4294967296\",\"t\",\"f\",\"e\"\r\n\"A\",\"3\",\"t\",\"f\",\"e\"\r\n"_qs;
    const PlacementFile::Result r = PlacementFile::read(cp932(text));
    ASSERT_TRUE(r.message.has_value());
    EXPECT_TRUE(r.message->text.startsWith(u"ファイルが異常です。\r\nErrorNo.6"_qs)) << r.message->text.toStdString();
    EXPECT_EQ(r.rows.size(), 1u);
}

TEST(PlacementReading, TheRowAfterTheCapEndsTheReadWith30006) {
    QByteArray bytes = cp932(u"会社名,物件番号,Tel,Fax,Email\r\n"_qs);
    // Each line takes 10 bytes plus the digits of its number, so 16 per line is enough for numbers
    // of up to six digits. The reserve just avoids repeated copying while the text grows; a longer
    // text would still fit.
    bytes.reserve(bytes.size() + 16 * (ReinsReader::kMaxRows + 2));
    // One row more than the cap is written. That extra row triggers the message, and the kMaxRows
    // rows before it stay in the result. The fields are unquoted here, which the reader accepts as
    // well.
    for (int i = 1; i <= ReinsReader::kMaxRows + 1; ++i)
        bytes += "A," + QByteArray::number(i) + ",t,f,e\r\n";
    const PlacementFile::Result r = PlacementFile::read(bytes);
    ASSERT_TRUE(r.message.has_value());
    EXPECT_EQ(r.message->text, u"これ以上ファイルを読み込む事ができません。\r\nErrorNo.30006"_qs);
    EXPECT_EQ(r.rows.size(), size_t(ReinsReader::kMaxRows));
}

// Empty input has no header either, yet it is not treated as a file of the wrong format: there is
// neither a refusal nor a message.
TEST(PlacementReading, AnEmptyFileGivesNoRowsAndNoMessage) {
    const PlacementFile::Result r = PlacementFile::read(QByteArray());
    EXPECT_FALSE(r.refused);
    EXPECT_FALSE(r.message.has_value());
    EXPECT_TRUE(r.rows.empty());
}

} // namespace
