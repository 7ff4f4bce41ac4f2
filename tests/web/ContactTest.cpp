// Contact blocks and the mail link script.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "WebFixture.h"
#include "core/config/HpLinkSetting.h"

namespace {

using namespace WebTest;

// Checks the contact block of a property page: mail link, mail script or form, and the
// registration link that can accompany it. Set-up writes the mail and form addresses into the
// shared settings, makes property 1 the current row and fills a link record; the tests that use
// the link supply its address. The Html functions take settings and property from shared state, so
// a test must set both before it calls them. Most results are compared as literal text, down to
// indentation and CR LF.
class ContactTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        HpGeneralSetting.ToiawaseMA = QStringLiteral("info@example.jp");
        // The query holds an ampersand so that the form test can see it come out as an entity in
        // the action attribute.
        HpGeneralSetting.ToiawaseURL = QStringLiteral("https://form.example.jp/inq?a=1&b=2");
        addLive(1, {{QStringLiteral("公開オプション"), 0}});
        selectRow(1);
        link.Text = QStringLiteral("希望条件登録フォームへ");
        link.Target = QStringLiteral("_blank");
    }
    // Google Test builds a new fixture object for each test, so a changed address or text does not
    // reach the next one.
    HpLinkSetting link;
};

// Toiawase picks the parts: 0 gives the block, 2 the registration link, 3 both, and 1 or an
// unknown value such as 9 neither. Within the block the form setting wins over the encode setting,
// which then decides between plain mail link and script. So 0,1,1 gives the form, and 3,0,1 the
// script plus the link.
TEST_F(ContactTest, TheSettingsChooseTheBlock) {
    link.Address = QStringLiteral("/touroku.html");
    enum Block { None, Form, Mail, Script };
    const struct {
        std::int16_t toiawase, form, encode;
        Block block;
        bool withLink;
    } cases[] = {
        {0, 0, 0, Mail, false},  {0, 0, 1, Script, false}, {0, 1, 0, Form, false}, {0, 1, 1, Form, false},
        {1, 0, 0, None, false},  {1, 1, 1, None, false},   {2, 0, 0, None, true},  {2, 1, 1, None, true},
        {3, 0, 0, Mail, true},   {3, 0, 1, Script, true},  {3, 1, 0, Form, true},  {9, 0, 0, None, false},
    };
    for (const auto& c : cases) {
        HpGeneralSetting.Toiawase = c.toiawase;
        HpGeneralSetting.ToiawaseForm = c.form;
        HpGeneralSetting.EncodeEmail = c.encode;
        const QString html = Html::MakeToiawaseHtml(QStringLiteral("件名"), QStringLiteral("12"), QStringLiteral("お問い合わせ"), link, 0);
        // A trace of 301 in a failure message means Toiawase 3, form 0, encode 1.
        const QString trace = QString::number(c.toiawase) + QString::number(c.form) + QString::number(c.encode);
        // Each marker is checked for absence as well as presence, so a row also fails when two
        // blocks come out together. For the script rows this means that the plain mailto address
        // must not appear.
        EXPECT_EQ(html.contains(QStringLiteral("name=\"forminq\"")), c.block == Form) << trace.toStdString();
        EXPECT_EQ(html.contains(QStringLiteral("mailto:info@example.jp")), c.block == Mail) << trace.toStdString();
        EXPECT_EQ(html.contains(QStringLiteral("function mail_to(i_1, i_2)")), c.block == Script) << trace.toStdString();
        EXPECT_EQ(html.contains(QStringLiteral("touroku.html")), c.withLink) << trace.toStdString();
        // Holds for row 3,0,1 too, so the script has to come before the registration link.
        if (c.block == Script) {
            EXPECT_TRUE(html.startsWith(QStringLiteral("        <script type=\"text/javascript\"")));
        }
        // The rows with Toiawase 2 have no block but still return the link, so they are kept out
        // of the empty check.
        if (c.block == None && !c.withLink) {
            EXPECT_EQ(html, QString());
        }
    }
    // Link-only with an empty address gives an empty result, not an anchor without a target.
    HpGeneralSetting.Toiawase = 2;
    link.Address.clear();
    EXPECT_EQ(Html::MakeToiawaseHtml(QString(), QStringLiteral("12"), QString(), link, 0), QString());
}

// The form itself is hidden; the visible link presses its submit button through
// document.forminq.request. That path and the name attributes of form and button must change
// together.
TEST_F(ContactTest, FormEscapesItsValuesAndLinkOnlyIsTheDiv) {
    const QString form = Html::MakeToiawaseForm(QStringLiteral("A\"><script>"), QStringLiteral("<お問い合わせ>"), 0);
    EXPECT_EQ(form,
              QStringLiteral("<form method=\"post\" action=\"https://form.example.jp/inq?a=1&amp;b=2\" name=\"forminq\" "
                             "accept-charset=\"utf-8\" target=\"_blank\" style=\"display:none;\">\r\n"
                             "  <input type=\"hidden\" name=\"number\" value=\"A&quot;&gt;&lt;script&gt;\">\r\n"
                             "  <input type=\"submit\" name=\"request\" value=\"\" style=\"visibility:hidden\">\r\n"
                             "</form>\r\n"
                             "<div class=\"contact\">\r\n"
                             "<a href=\"#\" onClick=\"document.forminq.request.click();\">&lt;お問い合わせ&gt;</a>\r\n"
                             "</div>\r\n"));
    // With -1 instead of 0 the form is left out, so the click depends on a forminq form being
    // elsewhere on the page.
    EXPECT_EQ(Html::MakeToiawaseForm(QStringLiteral("1"), QStringLiteral("問"), -1),
              QStringLiteral("<div class=\"contact\">\r\n<a href=\"#\" onClick=\"document.forminq.request.click();\">問</a>\r\n</div>\r\n"));
}

// Three levels up need audience 1, a property with option 0, and not the pair attest 1 with
// kaiinOnly 0. Row 1,1,1,0 therefore drops to two levels, and setting kaiinOnly to 1 brings back
// three. Property 2 has option 2 and stays at two.
TEST_F(ContactTest, RegistrationLinks) {
    addLive(2, {{QStringLiteral("公開オプション"), 2}});
    link.Address = QStringLiteral("/form/touroku.html");
    const QString rel2 = QStringLiteral("        <div class=\"contact\"><a href=\"../../form/touroku.html\" target=\"_blank\">"
                                        "希望条件登録フォームへ</a></div>\r\n");
    const QString rel3 = QStringLiteral("        <div class=\"contact\"><a href=\"../../../form/touroku.html\" target=\"_blank\">"
                                        "希望条件登録フォームへ</a></div>\r\n");
    const struct {
        qint64 row;
        std::int16_t audience, attest, kaiinOnly;
        bool three;
    } cases[] = {{1, 1, 0, 0, true}, {1, 0, 0, 0, false}, {1, 1, 1, 0, false}, {1, 1, 1, 1, true}, {2, 1, 0, 0, false}};
    for (const auto& c : cases) {
        // The property is not an argument of either function, so its row must be selected before
        // both calls.
        selectRow(c.row);
        HpGeneralSetting.AttestMode = c.attest;
        HpGeneralSetting.KaiinOnly = c.kaiinOnly;
        EXPECT_EQ(Html::MakeToiawaseLink(link, c.audience), c.three ? rel3 : rel2) << c.row << c.audience << c.attest << c.kaiinOnly;
        EXPECT_EQ(Html::MakeToiawaseLinkCT(link, c.audience), c.three ? rel3 : rel2);
    }
    // A full address gets no ../ prefix, but its ampersand and quotes are still escaped for the
    // attribute.
    link.Address = QStringLiteral("https://example.jp/a?x=1&y=\"2\"");
    link.Text = QStringLiteral("登録<する>");
    EXPECT_EQ(Html::MakeToiawaseLink(link, 0),
              QStringLiteral("        <div class=\"contact\"><a href=\"https://example.jp/a?x=1&amp;y=&quot;2&quot;\" "
                             "target=\"_blank\">登録&lt;する&gt;</a></div>\r\n"));
    // For a full address this variant returns a bare anchor without div, indentation or line end,
    // and repeats the text as title. For the site paths above it matched the other function.
    EXPECT_EQ(Html::MakeToiawaseLinkCT(link, 0),
              QStringLiteral("<a href=\"https://example.jp/a?x=1&amp;y=&quot;2&quot;\" target=\"_blank\" title=\"登録&lt;する&gt;\">"
                             "登録&lt;する&gt;</a>"));
}

TEST_F(ContactTest, MailScriptLines) {
    // The subject arrives percent-encoded and is copied as it stands; encoding it again would turn
    // %95 into %2595.
    const QString script = Html::MakeToiawaseMail(QStringLiteral("%95%a8%8c%8f"), QStringLiteral("12"), QStringLiteral("問合せ"));
    const QStringList lines = script.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 50);  // 49 lines, each ended by CR LF
    EXPECT_EQ(lines[3], QStringLiteral("        document.write(\"<div class=\\\"contact\\\"><a href=\\\"mailto:info@example.jp?Subject="
                                       "%95%a8%8c%8f12%82%cc%96%e2%82%a2%8d%87%82%ed%82%b9&amp;body=\");"));
    EXPECT_EQ(lines[46], QStringLiteral("        document.write(\"\\\">問合せ</a></div>\");"));
    EXPECT_EQ(lines[48], QStringLiteral("        </script>"));
    EXPECT_EQ(lines[49], QString());
    // Takes no values: [[ ]] marks stand where address, subject and property number go, and the
    // link text is fixed.
    const QString ct = Html::MakeToiawaseMailCT();
    EXPECT_TRUE(ct.contains(QStringLiteral("document.write(\"<a href=\\\"mailto:[[ %Email% ]]?Subject=[[ %問合せ件名% ]] "
                                           "[[ %問合せ物件番号% ]]%82%cc")));
    EXPECT_TRUE(ct.contains(QStringLiteral("        document.write(\"\\\">お問い合わせ</a>\");\r\n")));
}

// A raw quote would end the JavaScript string, and a raw </script> would end the script element
// even inside a string. The code is therefore percent-encoded and the link text written with
// entities. The hex case differs between the two functions: the semicolon is %3b in the first and
// %3B in the second.
TEST_F(ContactTest, HostilePropertyCodesReachTheScriptsOnlyPercentEncoded) {
    const QString hostile = QStringLiteral("A1');alert(\"x\");//");
    const QString linkText = QStringLiteral("</script><b>");
    const QString mail = Html::MakeToiawaseMail(QString(), hostile, linkText);
    EXPECT_TRUE(mail.contains(QStringLiteral("Subject=A1%27%29%3balert%28%22x%22%29%3b%2f%2f%82%cc"))) << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("document.write(\"\\\">&lt;/script&gt;&lt;b&gt;</a></div>\");")));
    // AddText goes between the label 物件番号 and the code, which is why 号 stands twice in the
    // expected text.
    ConfigSetting.AddText = QStringLiteral("号");
    const QString script = Html::MakeMailToScript(hostile, linkText);
    EXPECT_TRUE(script.contains(QStringLiteral("mail_to('','物件番号号A1%27%29%3Balert%28%22x%22%29%3B%2F%2Fについての問い合わせ')>"
                                               "&lt;/script&gt;&lt;b&gt;</a></div>\");")))
        << script.toStdString();
    // Nothing of the code brings a quote, parenthesis or semicolon of its own.
    for (const QString& s : {mail, script})
        EXPECT_FALSE(s.contains(QStringLiteral("alert(")));
}

// The list holds the character codes of the address followed by those of ?subject=, so a@b gives
// 97,64,98 and then 63 onwards.
TEST_F(ContactTest, AddressCodes) {
    HpGeneralSetting.ToiawaseMA = QStringLiteral("a@b");
    EXPECT_EQ(Html::GetMailAddressCodes(), QStringLiteral("97,64,98,63,115,117,98,106,101,99,116,61"));
    HpGeneralSetting.ToiawaseMA.clear();
    EXPECT_EQ(Html::GetMailAddressCodes(), QStringLiteral(",63,115,117,98,106,101,99,116,61"));
    HpGeneralSetting.ToiawaseMA = QStringLiteral("a@b");
    // The script carries the same list and appends i_2, the subject argument of mail_to, when the
    // function runs.
    const QString script = Html::MakeMailToScript(QStringLiteral("12"), QStringLiteral("問"));
    EXPECT_TRUE(script.startsWith(QStringLiteral("<script type=\"text/javascript\" language=\"javascript\">\r\n        <!--\r\n")));
    EXPECT_TRUE(script.contains(QStringLiteral("String.fromCharCode(97,64,98,63,115,117,98,106,101,99,116,61) +  i_2 + \"'\");}\r\n")));
    EXPECT_TRUE(script.endsWith(QStringLiteral("        //-->\r\n        </script>")));
}

} // namespace
