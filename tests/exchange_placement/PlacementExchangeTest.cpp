// The exchange file of the page output, byte for byte, and read back by the import.
#include <gtest/gtest.h>

#include "agent/AgentRecordFixture.h"
#include "core/config/ConfigSetting.h"
#include "exchange/placement/PlacementExchange.h"
#include "exchange/placement/PlacementFile.h"
#include "platform/text/TextCodec.h"

namespace {

// Property 7 lies in T_取扱物件 and property 9 in T_不要物件, so a build over both numbers has to look in
// both tables.
class PlacementExchangeTest : public AgentRecordTest {
protected:
    void SetUp() override {
        AgentRecordTest::SetUp();
        // ConfigSetting outlives a single test, so the names set here are cleared again in
        // TearDown; otherwise later tests would inherit them.
        ConfigSetting.Syubetu[0].SyumokuName = {u"マンション"_qs, u"アパート"_qs};
        ConfigSetting.Syubetu[1].SyumokuName = {u"店舗"_qs, u"事務所"_qs};
        db.execute(u"DELETE FROM 特選マスタ"_qs);
        struct Row {
            int flag, order;
            const char16_t* name;
        };
        // The last row has flag 1 and the same order 0 as 角部屋. If the lookup ignored the flag, 駅前
        // could turn up in the 特選 of property 7, which is of kind 0.
        for (const Row& r : {Row{0, 0, u"角部屋"}, Row{0, 2, u"南向き"}, Row{0, 1, u""}, Row{1, 0, u"駅前"}})
            db.execute(u"INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,表示順番) VALUES (?,?,?,?)"_qs,
                       {r.flag, r.order, QString::fromUtf16(r.name), r.order});
        // The name combines the awkward inputs: blanks at both ends, a line break, double quotes
        // and a comma. Both category digits are set, and 特選コード 1011 sets positions 1, 3 and 4.
        db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,住所2,西暦築年月,種目コード,特選コード) "
                   "VALUES (7,0,0,?,'1-2-3','2001/04','11','1011')"_qs,
                   {u"  A\r\nB \"x\",y "_qs});
        db.execute(u"INSERT INTO T_不要物件 (物件番号,種別,物件分類,物件名,種目コード) VALUES (9,2,3,'P','11')"_qs);
        db.execute(u"INSERT INTO T_不要物件諸費用 (物件番号,表示順,諸費用名,諸費用額,単位) VALUES (9,0,'鍵',5000,'円')"_qs);
    }
    void TearDown() override {
        ConfigSetting.Syubetu[0].SyumokuName = {};
        ConfigSetting.Syubetu[1].SyumokuName = {};
        AgentRecordTest::TearDown();
    }
    PlacementExchange::Built build(const QStringList& numbers) {
        return PlacementExchange::Build(db, numbers, {u"A&B不動産"_qs, u"03-1"_qs, u"03-2"_qs, u"http://ab.jp"_qs, u"ab@ab.jp"_qs});
    }
    // The lines of the file without their CR LF; the fields of a line without quotes.
    static QStringList lines(const QByteArray& bytes) {
        // When the text ends in CR LF, the split leaves one empty piece at the end. Taking it off
        // both checks the final line end and keeps the list at one entry per line.
        QStringList out = TextCodec::fromCp932(bytes).split(u"\r\n"_qs);
        EXPECT_EQ(out.takeLast(), QString());  // the last line ends too
        return out;
    }
    // Removes the outer quotes and splits on quote, comma, quote, so a comma inside a value stays
    // in its field. This works only while no value holds a half-width double quote, which the
    // build replaces with a full-width one.
    static QStringList fields(const QString& line) {
        EXPECT_TRUE(line.startsWith(u'"') && line.endsWith(u'"')) << line.toStdString();
        return line.mid(1, line.size() - 2).split(u"\",\""_qs);
    }
    static QString field(const QString& line, const QString& column) {
        return fields(line).value(PlacementExchange::columns().indexOf(column), u"<none>"_qs);
    }
};

// With no numbers the file is the header line alone. The raw byte check at the start pins the
// encoding without going through the codec that built the expected header.
TEST_F(PlacementExchangeTest, TheHeaderIsTheQuotedNamesInCp932) {
    const PlacementExchange::Built built = build({});
    ASSERT_EQ(PlacementExchange::columns().size(), 102);
    const QString header = u'"' + PlacementExchange::columns().join(u"\",\""_qs) + u"\"\r\n"_qs;
    EXPECT_EQ(built.bytes, TextCodec::toCp932(header));
    EXPECT_TRUE(built.bytes.startsWith("\"\x95\xa8\x8c\x8f\x95\xaa\x97\xde\",\""));  // "物件分類" in CP932
    EXPECT_TRUE(built.bytes.endsWith("\"Email\"\r\n"));
}

// 404 has no row and abc is no number; both are dropped without leaving an empty line. 9 stays
// ahead of 7, so the requested order wins over the order of the tables or numbers. Three lines are
// therefore the header and two properties.
TEST_F(PlacementExchangeTest, OneLinePerFoundNumberInTheirOrder) {
    const PlacementExchange::Built built = build({u"9"_qs, u"404"_qs, u"abc"_qs, u"7"_qs});
    const QStringList l = lines(built.bytes);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(field(l[1], u"物件番号"_qs), u"9"_qs);
    EXPECT_EQ(field(l[2], u"物件番号"_qs), u"7"_qs);
    for (const QString& line : l)
        EXPECT_EQ(fields(line).size(), 102);
    ASSERT_EQ(built.found.size(), 2u);
    EXPECT_EQ(built.found[0].number, 9);
    EXPECT_EQ(built.found[0].cls, 3);
    // The last field ends its line directly, with no comma after it.
    EXPECT_FALSE(built.bytes.contains(",\r\n"));
}

TEST_F(PlacementExchangeTest, ValuesAreFormedAsTheColumnSays) {
    const QStringList l = lines(build({u"7"_qs, u"9"_qs}).bytes);
    ASSERT_EQ(l.size(), 3);
    struct Case {
        int line;
        const char16_t* column;
        const char16_t* expected;
    };
    const Case cases[] = {
        {1, u"住所2", u"住所21-2-3"},
        {1, u"西暦築年月", u"西暦2001/04"},
        {1, u"レインズ番号", u"レインズ番号"},
        {1, u"物件名", u"A|CRLF|B ＂x＂,y"},  // encoded, trimmed, quotes full-width, comma unchanged
        {1, u"種目", u"マンション、アパート"},
        {1, u"特選", u"角部屋、南向き"},  // positions 1 and 3; 4 has no row, 2 no name
        {1, u"諸費用名1", u""},
        {1, u"諸費用額1", u"-1"},
        {1, u"諸費用額4", u"-1"},
        {1, u"会社名", u"A&B不動産"},
        {1, u"Email", u"ab@ab.jp"},
        {2, u"種目", u"、"},  // a parking property has two empty names
        {2, u"特選", u""},
        {2, u"諸費用名1", u"鍵"},
        {2, u"諸費用額1", u"5000"},
        {2, u"諸費用額2", u"-1"},
        {2, u"物件分類", u"3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field(l[c.line], QString::fromUtf16(c.column)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.column).toStdString();
}

// Writes with one class and reads with the other, so a change of format on one side shows here.
// The column name put in front of some values must come off again: 西暦2001/04 returns as 2001/04
// and a bare レインズ番号 as empty. The line break mark and the full-width quotes stay as written.
TEST_F(PlacementExchangeTest, TheImportReadsTheFileBack) {
    db.execute(u"UPDATE T_取扱物件 SET 住所1='\"東\"町', 特色='\"' WHERE 物件番号=7"_qs);
    const PlacementExchange::Built built = build({u"7"_qs, u"9"_qs});
    EXPECT_EQ(built.quotesReplaced, 5);  // 物件名 2, 住所1 2, 特色 1
    const PlacementFile::Result r = PlacementFile::read(built.bytes);
    ASSERT_FALSE(r.refused);
    EXPECT_TRUE(r.wrongFieldCountLines.empty());
    ASSERT_EQ(r.rows.size(), 2u);
    // Looks the column up in the headers the reader returned, so the check doesn't depend on the
    // column order of the writer.
    const auto cell = [&](size_t row, const char16_t* header) {
        return r.rows[row].cells.value(r.headers.indexOf(QString::fromUtf16(header)));
    };
    EXPECT_EQ(cell(0, u"住所2"), u"1-2-3"_qs);
    EXPECT_EQ(cell(0, u"西暦築年月"), u"2001/04"_qs);
    EXPECT_EQ(cell(0, u"レインズ番号"), QString());
    EXPECT_EQ(r.rows[0].originNo, 7);
    EXPECT_EQ(r.rows[1].originNo, 9);
    EXPECT_EQ(r.rows[0].office.name, u"A&B不動産"_qs);
    EXPECT_EQ(cell(0, u"物件名"), u"A|CRLF|B ＂x＂,y"_qs);
    EXPECT_EQ(cell(0, u"住所1"), u"＂東＂町"_qs);
}

} // namespace
