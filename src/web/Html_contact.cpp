// The contact blocks of detail pages: the hidden inquiry form, the mailto scripts,
// the link to the wish-condition registration form and the CP932 URL encoder.
//
// Escaping: the property identifier reaches the scripts only percent-encoded (its
// signs as %XX), link texts are HTML text inside script strings, the form's value and
// the configured addresses are attribute values.
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpLinkSetting.h"
#include "core/syslib/SysLib_input.h"
#include "platform/db/Recordset.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "web/Html.h"
#include "platform/text/HtmlEscape.h"

namespace Html {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;
using HtmlEscape::JsString;

// A value inside a script string that writes an attribute: attribute first, then script.
QString scriptAttr(const QString& value) { return JsString(HtmlAttr(value)); }

// Script lines that add one line break to the mail body. The choice between the two forms is made
// in the visitor's browser through the variable Mac, which mailScript declares before any of these
// blocks run.
const QString& breakBlock() {
    static const QString s = QStringLiteral("        if(Mac){\r\n"
                                            "           document.write(\"%0D\");\r\n"
                                            "        } else {\r\n"
                                            "           document.write(\"%0D%0A\");\r\n"
                                            "        }\r\n");
    return s;
}

// As breakBlock with two breaks, which leaves a blank line before the closing row of stars.
const QString& doubleBreakBlock() {
    static const QString s = QStringLiteral("        if(Mac){\r\n"
                                            "           document.write(\"%0D%0D\");\r\n"
                                            "        } else {\r\n"
                                            "           document.write(\"%0D%0A%0D%0A\");\r\n"
                                            "        }\r\n");
    return s;
}

// The body lines shared by the classic and the template mail scripts.
QString mailBody() {
    const QString stars = QStringLiteral("        document.write(\"*****************************\");\r\n");
    QString out;
    out += breakBlock();
    out += stars;
    out += breakBlock();
    // The labels are written here already percent-encoded, so they must not go through
    // EncodeMailText again: its output would encode the percent signs.
    out += QStringLiteral("        document.write(\"%81y%20%8e%81%96%bc%20%81z\");\r\n");
    out += breakBlock();
    out += QStringLiteral("        document.write(\"%81y%20Email%20%81z\");\r\n");
    out += breakBlock();
    out += QStringLiteral("        document.write(\"%81y%20%82%b2%8fZ%8f%8a%20%81z\");\r\n");
    out += breakBlock();
    out += QStringLiteral("        document.write(\"%81y%20%82%a8%93d%98b%94%d4%8d%86%20%81z\");\r\n");
    out += breakBlock();
    out += QStringLiteral("        document.write(\"%81y%20%83R%83%81%83%93%83g%20%81z\");\r\n");
    out += doubleBreakBlock();
    out += stars;
    return out;
}

// Puts the script together in a fixed order. The mailto line opens the link and leaves its href
// attribute open, the body lines add to that address, and the closing line ends the attribute and
// writes the link text. A caller's two lines must therefore fit each other.
QString mailScript(const QString& mailtoLine, const QString& closingLine) {
    return QStringLiteral("        <script language=\"Javascript\">\r\n"
                          "        <!--\r\n"
                          "        var Mac = navigator.userAgent.indexOf(\"Mac\") != -1 ? true : false;\r\n")
           + mailtoLine + mailBody() + closingLine
           + QStringLiteral("        //-->\r\n"
                            "        </script>\r\n");
}

const QString& crlf() {
    static const QString s = QStringLiteral("\r\n");
    return s;
}

// The registration link of a site-relative address.
QString relativeLink(const HpLinkSetting& touroku, std::int16_t audience) {
    bool memberOnly = false;
    try {
        memberOnly = VbConvert::Val(Run().Row[u"公開オプション"].text()) == 2;
    } catch (...) {
        memberOnly = false;  // no current row: a public property
    }
    // A public property's page in the member area lies one folder deeper under these settings, so
    // its link climbs three levels, "../../../". A property with 公開オプション 2 keeps two levels, as
    // does every page whose audience is not 1.
    const bool extraStep = !memberOnly && audience == 1
                           && (HpGeneralSetting.AttestMode == 0 || HpGeneralSetting.KaiinOnly == 1);
    // The address follows a "../" that already ends in a slash, so its own leading one goes:
    // "/form.html" becomes "../../form.html".
    return QStringLiteral("        <div class=\"contact\"><a href=\"../../") + (extraStep ? QStringLiteral("../") : QString())
           + HtmlAttr(TrimLeadingSlash(touroku.Address)) + QStringLiteral("\" target=\"") + HtmlAttr(touroku.Target)
           + QStringLiteral("\">") + HtmlText(touroku.Text) + QStringLiteral("</a></div>") + crlf();
}

} // namespace

QString MakeToiawaseHtml(const QString& subject, const QString& inquiryNo, const QString& linkText,
                         const HpLinkSetting& touroku, std::int16_t audience) {
    // Run only by the cases that need it. The form setting wins over both mail forms, and of the
    // three only MakeToiawaseMail uses the subject.
    const auto contactBlock = [&] {
        if (HpGeneralSetting.ToiawaseForm == 1)
            return MakeToiawaseForm(inquiryNo, linkText, 0);
        if (HpGeneralSetting.EncodeEmail == 0)
            return MakeToiawaseMail(subject, inquiryNo, linkText);
        return QStringLiteral("        ") + MakeMailToScript(inquiryNo, linkText);
    };
    // 0 gives the contact block, 2 the registration link, 3 both in that order; any other value, 1
    // included, gives no contact part at all.
    switch (HpGeneralSetting.Toiawase) {
    case 0: return contactBlock();
    case 2: return MakeToiawaseLink(touroku, audience);
    case 3: return contactBlock() + MakeToiawaseLink(touroku, audience);
    default: return QString();
    }
}

// The plain text is escaped here, once; MakeToiawaseFormHtml writes what it gets unchanged.
QString MakeToiawaseForm(const QString& inquiryNo, const QString& linkText, std::int16_t linkOnly) {
    return MakeToiawaseFormHtml(inquiryNo, HtmlText(linkText), linkOnly);
}

QString MakeToiawaseFormHtml(const QString& inquiryNo, const QString& linkHtml, std::int16_t linkOnly) {
    QString out;
    // The form belongs on a page once. The link finds it by its name, and with two forms of that
    // name document.forminq would be a collection without the button, so further links on the same
    // page pass a linkOnly other than 0.
    if (linkOnly == 0) {
        out += QStringLiteral("<form method=\"post\" action=\"") + HtmlAttr(HpGeneralSetting.ToiawaseURL)
               + QStringLiteral("\" name=\"forminq\" accept-charset=\"utf-8\" target=\"_blank\" style=\"display:none;\">")
               + crlf();
        out += QStringLiteral("  <input type=\"hidden\" name=\"number\" value=\"") + HtmlAttr(inquiryNo) + QStringLiteral("\">")
               + crlf();
        // The link clicks this button by its name "request" to post the form; renaming the button
        // or the form means changing the onClick below as well.
        out += QStringLiteral("  <input type=\"submit\" name=\"request\" value=\"\" style=\"visibility:hidden\">") + crlf();
        out += QStringLiteral("</form>") + crlf();
    }
    out += QStringLiteral("<div class=\"contact\">") + crlf();
    out += QStringLiteral("<a href=\"#\" onClick=\"document.forminq.request.click();\">") + linkHtml
           + QStringLiteral("</a>") + crlf();
    out += QStringLiteral("</div>") + crlf();
    return out;
}

QString MakeToiawaseMail(const QString& subject, const QString& inquiryNo, const QString& linkText) {
    // The inquiry number is percent-encoded first and escaped for the script after that. The fixed
    // text behind it is already encoded, and "&amp;" stands for "&" because the script writes it
    // into an attribute.
    const QString mailto = QStringLiteral("        document.write(\"<div class=\\\"contact\\\"><a href=\\\"mailto:")
                           + scriptAttr(HpGeneralSetting.ToiawaseMA) + QStringLiteral("?Subject=") + scriptAttr(subject)
                           + JsString(EncodeMailText(inquiryNo))
                           + QStringLiteral("%82%cc%96%e2%82%a2%8d%87%82%ed%82%b9&amp;body=\");\r\n");
    // Starts with the quote and bracket that end the href left open above. The link text is
    // escaped as HTML first and for the script string second, the reverse of the order in which
    // the browser undoes them.
    const QString closing = QStringLiteral("        document.write(\"\\\">") + JsString(HtmlText(linkText))
                            + QStringLiteral("</a></div>\");\r\n");
    return mailScript(mailto, closing);
}

// The template form of the mail script: it reads neither settings nor the current row, and leaves
// its three placeholders in the text to be filled later. They stand inside a script string within
// an attribute, so the values put in must suit both.
QString MakeToiawaseMailCT() {
    const QString mailto = QStringLiteral("        document.write(\"<a href=\\\"mailto:[[ %Email% ]]?Subject=[[ %問合せ件名% ]] "
                                          "[[ %問合せ物件番号% ]]%82%cc%96%e2%82%a2%8d%87%82%ed%82%b9&amp;body=\");\r\n");
    const QString closing = QStringLiteral("        document.write(\"\\\">お問い合わせ</a>\");\r\n");
    return mailScript(mailto, closing);
}

QString MakeToiawaseLink(const HpLinkSetting& touroku, std::int16_t audience) {
    if (touroku.Address.isEmpty())
        return QString();
    // An address that is not a full URL is taken as a path below the site root and gets its "../"
    // steps from relativeLink.
    if (!SysLib::IsUrl(touroku.Address))
        return relativeLink(touroku, audience);
    return QStringLiteral("        <div class=\"contact\"><a href=\"") + HtmlAttr(touroku.Address) + QStringLiteral("\" target=\"")
           + HtmlAttr(touroku.Target) + QStringLiteral("\">") + HtmlText(touroku.Text) + QStringLiteral("</a></div>") + crlf();
}

// Differs from MakeToiawaseLink only for a full URL, which comes without the surrounding div and
// with a title. A site-relative address gives the same block in both.
QString MakeToiawaseLinkCT(const HpLinkSetting& touroku, std::int16_t audience) {
    if (touroku.Address.isEmpty())
        return QString();
    if (!SysLib::IsUrl(touroku.Address))
        return relativeLink(touroku, audience);
    return QStringLiteral("<a href=\"") + HtmlAttr(touroku.Address) + QStringLiteral("\" target=\"") + HtmlAttr(touroku.Target)
           + QStringLiteral("\" title=\"") + HtmlAttr(touroku.Text) + QStringLiteral("\">") + HtmlText(touroku.Text)
           + QStringLiteral("</a>");
}

// Works on the CP932 bytes, not on characters, and writes form encoding: a blank becomes "+",
// while a real plus sign becomes "%2B", so the two stay apart.
QString UrlEncodeSjis(const QString& text) {
    const QByteArray bytes = TextCodec::toCp932(text);
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(bytes.size() * 3);
    const auto percent = [&](unsigned char b) {
        out.append(u'%');
        out.append(QLatin1Char(hex[b >> 4]));
        out.append(QLatin1Char(hex[b & 15]));
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // A lead byte takes its second byte along, and both are always written as %XX even when
        // the second one is an ASCII letter: "ア" (83 41) gives "%83%41", not "%83A". Half-width
        // katakana are single bytes outside these ranges and end in the last branch.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) {
            percent(b);
            // A lead byte with nothing after it is still written, then the loop ends without
            // reading past the bytes.
            if (i + 1 >= bytes.size())
                break;
            percent(static_cast<unsigned char>(bytes[++i]));
        } else if (b == 0x20) {
            // EncodeMailText keeps the blank instead, so the two encoders cannot be swapped.
            out.append(u'+');
        } else if ((b >= 'a' && b <= 'z') || (b >= 0x40 && b <= 0x5A) || (b >= '0' && b <= '9') || b == '*' || b == '-'
                   || b == '.' || b == '_') {
            out.append(QLatin1Char(char(b)));
        } else {
            percent(b);
        }
    }
    return out;
}

QString TelLinkNumber(const QString& tel) {
    QString out;
    for (QChar c : tel) {
        // The digit keeps its distance from the full-width zero: U+FF13 lies 3 above U+FF10 and
        // becomes "3".
        if (c >= u'\uFF10' && c <= u'\uFF19')
            c = QChar(c.unicode() - 0xFF10 + u'0');
        else if (c == u'\uFF0B')
            c = u'+';
        else if (c == u'\uFF0D' || c == u'\u2212')
            c = u'-';
        // Tested after the conversions, so full-width signs pass in their new form. "０３（１２３４）５６７８"
        // gives "0312345678"; a text without digits or signs gives an empty string.
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-')
            out += c;
    }
    return out;
}

} // namespace Html
