// Small shared page parts: free texts, extra tags, floor texts, the update block.
#include <QFile>
#include <gtest/gtest.h>

#include "WebFixture.h"
#include "core/log/cLogger2.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "web/PageEncoder.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

// The part before the slash is the floor and the part after it the storeys of the building.
// Negative floors are basements (-1 gives B1階), and storeys of zero or less read as "--". If floor
// and storeys are both unknown the text is empty instead of two dashes.
TEST(HtmlPartsTest, FloorText) {
    // Kind 1 is a range and uses floorTo; kind 0 ignores it, so {0, 3, 9, -1} gives 3階／--. A range
    // gets 迄 only where the storeys are unknown: 3階～5階／10階建 but 3階～5階迄／--. Kind 3 is outside the
    // known kinds and gives an empty text.
    const struct {
        std::int16_t kind, floor, floorTo, storeys;
        const char16_t* text;
    } cases[] = {
        {0, 3, 0, 10, u"3階／10階建"},   {0, 0, 0, 10, u"--／10階建"},      {0, -1, 0, 0, u"B1階／--"},
        {0, 0, 0, 0, u""},               {0, 3, 9, -1, u"3階／--"},
        {1, 3, 5, 10, u"3階～5階／10階建"}, {1, 3, 5, 0, u"3階～5階迄／--"},   {1, 0, 0, 10, u"--／10階建"},
        {2, 3, 0, 0, u"3階／--"},         {1, 0, 5, 0, u"階～5階迄／--"},    {2, 0, 0, 0, u""},
        {2, -2, 0, 4, u"B2階／4階建"},    {1, 0, 5, 10, u"--／10階建"},      {3, 3, 0, 10, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html::MakeFloorText(c.kind, c.floor, c.floorTo, c.storeys), QString::fromUtf16(c.text))
            << c.kind << " " << c.floor << " " << c.floorTo << " " << c.storeys;
}

// Adds rows to the extra-tag table and reads pages back as raw bytes for the tests of the shared
// page parts.
class HtmlPartsFixture : public WebFixture {
protected:
    // The order here is screen, member, kind, position, while Html::AddTag takes screen, kind,
    // member, position. Mixing them up makes the lookup miss the row and return an empty text.
    void addTag(int screen, int member, int kind, int position, const QString& text) {
        db.execute(QStringLiteral("INSERT INTO HP追加タグマスタ (番号, 画面タイプ, 会員タイプ, 物件タイプ, 配置位置, モード, 追加テキスト) "
                                  "VALUES (1,?,?,?,?,0,?)"),
                   {screen, member, kind, position, text});
    }
    // Bytes are returned instead of text so that encoding and line ends are compared too. The open
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // failed open the result is empty.
    QByteArray pageBytes(const QString& name) {
        QFile f(folder.path(QStringLiteral("Html/") + name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// The same tag is stored for screens 0, 1 and 2. The call returns the finished text for each of
// them, but for screen 1 it leaves the page alone, so a caller there has to place the returned
// text itself.
TEST_F(HtmlPartsFixture, AddTagWritesForIndexAndDetailPagesAndOnlyReturnsForLists) {
    QDir().mkpath(folder.path(QStringLiteral("Html")));
    // The ampersand here and the angle brackets in the property name show that inserted values are
    // escaped, while the markup of the tag text itself stays as it is.
    ConfigSetting.Company = QStringLiteral("A&B");
    addLive(8, {{QStringLiteral("物件名"), QStringLiteral("<コーポ>")}});
    const QString tag = QStringLiteral("<div class=\"x\">[[ %会社名% ]]\r\n[[ %物件名% ]]</div>");
    for (int screen = 0; screen <= 2; ++screen)
        addTag(screen, 0, 1, 0, tag);
    // The stored text has no line break at its end; the result gains one.
    const QString expected = QStringLiteral("<div class=\"x\">A&amp;B\r\n&lt;コーポ&gt;</div>\r\n");
    for (int screen = 0; screen <= 2; ++screen) {
        const QString name = QStringLiteral("p") + QString::number(screen) + QStringLiteral(".html");
        PageWriter page(AppFolder() + QStringLiteral("Html\\") + name);
        // Text written beforehand shows that the tag is appended to the page and does not replace
        // it.
        page.write(u"<body>\r\n");
        EXPECT_EQ(Html::AddTag(&page, std::int16_t(screen), 1, 0, 0, 8), expected) << screen;
        page.close();
        const QByteArray written = pageBytes(name);
        if (screen == 1)
            EXPECT_EQ(written, QByteArray("<body>\r\n")) << screen;
        else
            EXPECT_EQ(written, QByteArray("<body>\r\n") + PageEncoder::encode(expected)) << screen;
    }
    // another place has no row; position 1 neither
    EXPECT_EQ(Html::AddTag(nullptr, 0, 0, 0, 0, 8), QString());
    EXPECT_EQ(Html::AddTag(nullptr, 0, 1, 0, 1, 8), QString());
}

// Every line of the text gets its own line end, and the empty piece after the last break counts as
// a line. So "a" plus one break comes back with two. Property number 0 is fine here because the
// text has no placeholder to fill.
TEST_F(HtmlPartsFixture, AddTagKeepsATrailingEmptyLineAndNeedsNoProperty) {
    addTag(2, 1, 0, 1, QStringLiteral("a\r\n"));
    EXPECT_EQ(Html::AddTag(nullptr, 2, 0, 1, 1, 0), QStringLiteral("a\r\n\r\n"));
}

// The column name is checked against a fixed list before the property is read. Property 1 lies in
// the live table and property 2 in the held one, and both are found. The text is returned
// unescaped, as the <b> tags show.
TEST_F(HtmlPartsFixture, BukkenTextReadsOnlyTheFourColumns) {
    addLive(1, {{QStringLiteral("Webコメント"), QStringLiteral("<b>live</b>")}, {QStringLiteral("住所1"), QStringLiteral("x")}});
    addHeld(2, {{QStringLiteral("特色"), QStringLiteral("held")}});
    EXPECT_EQ(Html::GetBukkenText(1, QStringLiteral("Webコメント")), QStringLiteral("<b>live</b>"));
    EXPECT_EQ(Html::GetBukkenText(2, QStringLiteral("特色")), QStringLiteral("held"));
    // An allowed column without a value gives an empty text, the same result as for a property
    // that is in neither table, checked next.
    EXPECT_EQ(Html::GetBukkenText(2, QStringLiteral("フリーテキスト")), QString());
    EXPECT_EQ(Html::GetBukkenText(3, QStringLiteral("特色")), QString());
    // This column exists and holds "x", so the empty result comes from the list of allowed names
    // and not from missing data.
    EXPECT_EQ(Html::GetBukkenText(1, QStringLiteral("住所1")), QString());
    EXPECT_EQ(Html::GetBukkenText(1, QStringLiteral("住所")), QString());
    EXPECT_EQ(Html::GetBukkenText(1, QStringLiteral("物件番号 FROM T_取扱物件;--")), QString());
}

// NextUpdateText has three cases: the word "false" leaves out the line for the next update, other
// text is shown escaped, and an empty text writes a script call that fills in the date in the
// browser. DateAD switches the year from the era form (2026 is 令和8年) to the Western one.
TEST_F(HtmlPartsFixture, UpdateBlock) {
    const QString head = QStringLiteral("    <div id=\"header03\">\r\n      <div id=\"update\">\r\n        <div class=\"update-time\">");
    const QString tail = QStringLiteral("\r\n      </div>\r\n    </div>");
    Html::Run().NextUpdateText = QStringLiteral("false");
    EXPECT_EQ(Html::UpDateWriteCT(), head + QStringLiteral("令和8年6月14日 10時05分 更新</div>") + tail);
    HpGeneralSetting.DateAD = 1;
    Html::Run().NextUpdateText = QStringLiteral("6/20 <予定>");
    EXPECT_EQ(Html::UpDateWriteCT(), head + QStringLiteral("2026年6月14日 10時05分 更新</div>")
                                         + QStringLiteral("\r\n        <div class=\"update-next\">次回更新予定日：6/20 &lt;予定&gt;</div>")
                                         + tail);
    Html::Run().NextUpdateText.clear();
    EXPECT_TRUE(Html::UpDateWriteCT().contains(QStringLiteral(
        "次回更新予定日：\r\n          <script language=\"JavaScript\" type=\"text/javascript\">koushinyotei();</script></div>")));
}

// The error has to be visible in the log and still reach the caller, so the test checks both the
// exception and the log line.
TEST_F(HtmlPartsFixture, AddTagLogsADatabaseErrorAndRaisesItAgain) {
    const QString log = AppFolder() + QStringLiteral("web.log");
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    // Dropping the table is a simple way to make the lookup fail inside the database.
    db.execute(QStringLiteral("DROP TABLE HP追加タグマスタ"));
    EXPECT_THROW(Html::AddTag(nullptr, 0, 0, 0, 0, 0), AppError);
    Logger().setAllowOutput(false);
    QFile f(AppEnv::nativePath(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log file is written in code page 932, so it is decoded that way before the Japanese
    // level mark is searched for.
    const QString text = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】AddTag"))) << text.toStdString();
}

// The flag is set with -1 for true and 0 for false and read back as a bool. The test ends with 0
// because the flag is not part of the fixture and a set flag would stop later runs.
TEST_F(HtmlPartsFixture, OutputCancelFlag) {
    Html::SetOutputCancel(-1);
    EXPECT_TRUE(Html::OutputCancel());
    Html::SetOutputCancel(0);
    EXPECT_FALSE(Html::OutputCancel());
}

} // namespace
