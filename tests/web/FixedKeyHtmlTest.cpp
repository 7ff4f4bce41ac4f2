// The fixed-key replacer in HTML mode: values escaped, the HTML columns and the
// program's markup raw, free texts escaped once.
#include <gtest/gtest.h>

#include "WebFixture.h"
#include "fixedkey/cFixedKey.h"

namespace {

using namespace WebTest;

// Fills keys of the form [[ %name% ]] through cFixedKey and checks what is escaped in HTML mode.
// SetUp stores property 7 with markup characters in its values, turns HTML mode on and selects
// that property, so the tests only pass in texts. Keys of the user's own are rows that addUserKey
// adds.
class FixedKeyHtmlTest : public WebFixture {
protected:
    void SetUp() override {
        // Runs first, as the row below needs the database the base class provides.
        WebFixture::SetUp();
        addLive(7, {{QStringLiteral("物件名"), QStringLiteral("<b>&\"")},
                    {QStringLiteral("Webコメント"), QStringLiteral("<b>駅近</b>")},
                    {QStringLiteral("フリーテキスト"), QStringLiteral("<i>x</i>")},
                    {QStringLiteral("徒歩"), 0}});
        fk.setHtmlMode(true);
        fk.setSelectBukkenNo(QStringLiteral("7"));
    }
    void addUserKey(const QString& keyText, int mode, const QString& definition) {
        db.execute(QStringLiteral("INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, モード, 固定キー定義) VALUES (?,?,?,?)"),
                   {keyText, keyText, mode, definition});
    }
    cFixedKey fk;
};

TEST_F(FixedKeyHtmlTest, PropertyValuesAreEscapedExceptHtmlColumnsAndMarkup) {
    const struct {
        const char16_t* text;
        const char16_t* html;
        const char16_t* plain;
    } cases[] = {
        {u"[[ %物件名% ]]", u"&lt;b&gt;&amp;&quot;", u"<b>&\""},
        {u"[[ %Webコメント% ]]", u"<b>駅近</b>", u"<b>駅近</b>"},
        {u"[[ %フリーテキスト% ]]", u"<i>x</i>", u"<i>x</i>"},
        {u"[[ %徒歩_停歩% ]]", u"&nbsp;", u"&nbsp;"},
    };
    for (const auto& c : cases) {
        // Set on every pass, since the end of the previous one left the mode off.
        fk.setHtmlMode(true);
        EXPECT_EQ(fk.ReplaceKey(QString::fromUtf16(c.text)), QString::fromUtf16(c.html));
        fk.setHtmlMode(false);
        EXPECT_EQ(fk.ReplaceKey(QString::fromUtf16(c.text)), QString::fromUtf16(c.plain));
    }
}

TEST_F(FixedKeyHtmlTest, CompanyValuesAreEscaped) {
    fk.setCompany(QStringLiteral("A&B <商事>"));
    EXPECT_EQ(fk.ReplaceKey(QStringLiteral("<p>[[ %会社名% ]]</p>")), QStringLiteral("<p>A&amp;B &lt;商事&gt;</p>"));
}

TEST_F(FixedKeyHtmlTest, FreeTextKeyIsFilledPlainThenEscapedOnce) {
    ConfigSetting.Company = QStringLiteral("A&B");
    addUserKey(QStringLiteral("[[ %挨拶% ]]"), 2, QStringLiteral("<b>[[ %会社名% ]]"));
    addUserKey(QStringLiteral("[[ %名前% ]]"), 2, QStringLiteral("名:[[ %物件名% ]]"));
    // Filling comes before escaping: the & of the company name becomes &amp; once and is not
    // escaped again, and the definition's own tag is escaped with it.
    EXPECT_EQ(fk.ReplaceKey(QStringLiteral("[[ %挨拶% ]]")), QStringLiteral("&lt;b&gt;A&amp;B"));
    // a property key left in a free text is filled and escaped by the property pass
    EXPECT_EQ(fk.ReplaceKey(QStringLiteral("[[ %名前% ]]")), QStringLiteral("名:&lt;b&gt;&amp;&quot;"));
}

TEST_F(FixedKeyHtmlTest, BuildingValuesAreEscapedExceptHtmlColumns) {
    db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, Webコメント) VALUES (3, 'A&B <棟>', '<b>棟</b>')"));
    // A key that names no column, 無い, is removed and leaves nothing after the last bar.
    EXPECT_EQ(fk.ReplaceKeyTou(QStringLiteral("[[ %棟物件名% ]]|[[ %Webコメント% ]]|[[ %無い% ]]"), 3),
              QStringLiteral("A&amp;B &lt;棟&gt;|<b>棟</b>|"));
}

} // namespace
