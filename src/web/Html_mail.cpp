// The mail link script with the inquiry address hidden in character codes, and the
// CP932 percent-encoding of mailto texts.
#include <QStringList>

#include "core/syslib/SysLib_input.h"
#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "platform/text/TextCodec.h"
#include "platform/text/TextConvert.h"
#include "web/Html.h"
#include "platform/text/HtmlEscape.h"

namespace Html {

namespace {

bool isUnreservedAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'
           || c == u'_' || c == u'~';
}

void appendPercent(QString& out, unsigned char byte) {
    static const char hex[] = "0123456789abcdef";
    out.append(u'%');
    out.append(QLatin1Char(hex[byte >> 4]));
    out.append(QLatin1Char(hex[byte & 15]));
}

} // namespace

QString GetMailAddressCodes() {
    // The codes are read back by String.fromCharCode, which takes UTF-16 code units
    // (the same numbers as the code page for the ASCII of an address).
    QStringList codes;
    for (const QChar c : HpGeneralSetting.ToiawaseMA)
        codes << QString::number(c.unicode());
    return codes.join(u',') + QStringLiteral(",63,115,117,98,106,101,99,116,61");
}

QString MakeMailToScript(const QString& inquiryNo, const QString& linkText) {
    // The number stands in a script string of the link's address: only letters, digits
    // and percent signs of it reach the page.
    const QString number = HtmlEscape::JsString(HtmlEscape::UrlPart(mShellKt::AddBukkenNoText(inquiryNo)));
    QString out = QStringLiteral("<script type=\"text/javascript\" language=\"javascript\">\r\n"
                                 "        <!--\r\n"
                                 "        function mail_to(i_1, i_2)\r\n"
                                 "        {eval(String.fromCharCode(108,111,99,97,116,105,111,110,46,104,114,101,102,32,61,32,"
                                 "39,109,97,105,108,116,111,58) + i_1 + String.fromCharCode(");
    out += GetMailAddressCodes();
    out += QStringLiteral(") +  i_2 + \"'\");}\r\n"
                          "        document.write(\"<div class='contact'><a href=JavaScript:mail_to('','物件番号");
    out += number;
    out += QStringLiteral("についての問い合わせ')>");
    out += HtmlEscape::JsString(HtmlEscape::HtmlText(linkText));
    out += QStringLiteral("</a></div>\");\r\n"
                          "        //-->\r\n"
                          "        </script>");
    return out;
}

QString EncodeMailText(const QString& text, bool keepJapanese) {
    if (text.isEmpty())
        return QString();
    const QString wide = keepJapanese ? text : WideHalfKana(text);
    QString out;
    out.reserve(wide.size() * 3);
    for (qsizetype i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i].unicode();
        if (c < 0x80) {
            // Every sign that could end or change the address or its script is encoded.
            if (isUnreservedAscii(c) || c == u' ')
                out.append(QChar(c));
            else
                appendPercent(out, static_cast<unsigned char>(c));
            continue;
        }
        if (keepJapanese) {
            out.append(QChar(c));
            continue;
        }
        const qsizetype len = QChar::isHighSurrogate(c) && i + 1 < wide.size() ? 2 : 1;
        const QStringView ch = QStringView(wide).mid(i, len);
        bool ok = false;
        const QByteArray bytes = TextCodec::toCp932(ch, &ok);
        if (ok && bytes.size() == 2) {
            appendPercent(out, static_cast<unsigned char>(bytes[0]));
            appendPercent(out, static_cast<unsigned char>(bytes[1]));
        } else {
            out.append(ch);  // one byte of the code page, or none: kept as it is
        }
        i += len - 1;
    }
    return out;
}

// One rule for the whole program: the input helpers' own.
QString WideHalfKana(const QString& text) { return SysLib::WideHalfKana(text); }

} // namespace Html
