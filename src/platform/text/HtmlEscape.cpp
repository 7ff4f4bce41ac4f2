/*
 * Turns text into forms that can stand in HTML, in script strings and in addresses. The HTML
 * functions all rest on one routine that replaces five characters; the ones for line breaks and
 * unquoted attributes then rework its result. The script escaper and the CP932 query share one
 * bitmap, built from an ICU converter at first use and only read afterwards. Nothing here detects
 * earlier escaping, so text passed through the same function twice has its escapes escaped again.
 */
#include "platform/text/HtmlEscape.h"

#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/text/IcuConverter.h"

namespace HtmlEscape {

namespace {

// The BMP characters CP932 maps both ways, one bit each, read once from the converter.
class Cp932Set {
public:
    Cp932Set() {
        UErrorCode status = U_ZERO_ERROR;
        IcuConverter::Ptr conv(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status) || !conv) {
            // ICU calls return at once when handed a failed status, so it must be cleared before
            // the second open.
            status = U_ZERO_ERROR;
            conv.reset(ucnv_open("ibm-943_P15A-2003", &status));
        }
        for (char16_t c = 0; c < 0x80; ++c)
            set(c);
        if (!conv)
            return;
        status = U_ZERO_ERROR;
        USet* s = uset_openEmpty();
        ucnv_getUnicodeSet(conv.get(), s, UCNV_ROUNDTRIP_SET, &status);
        if (U_SUCCESS(status)) {
            const int32_t ranges = uset_getItemCount(s);
            for (int32_t i = 0; i < ranges; ++i) {
                UChar32 start = 0, end = 0;
                UErrorCode e = U_ZERO_ERROR;
                if (uset_getItem(s, i, &start, &end, nullptr, 0, &e) != 0)
                    continue;  // a string item
                // The bitmap ends at U+FFFF; without the second bound a range reaching further
                // would wrap in the char16_t cast and mark unrelated characters.
                for (UChar32 c = start; c <= end && c <= 0xFFFF; ++c)
                    set(char16_t(c));
            }
        }
        uset_close(s);
    }
    bool has(char16_t c) const { return (m_bits[c >> 6] >> (c & 63)) & 1u; }

private:
    void set(char16_t c) { m_bits[c >> 6] |= std::uint64_t(1) << (c & 63); }
    // 1024 words of 64 bits cover all 65536 UTF-16 units, so no index needs a range check. U+3042
    // is word 193 (0x3042 >> 6), bit 2.
    std::array<std::uint64_t, 1024> m_bits{};
};

// The static is initialised once even when threads race for it, and the converter is closed by
// then, so threads can share the result.
const Cp932Set& cp932Set() {
    static const Cp932Set s;
    return s;
}

// The reference of one of the five characters; nullptr for any other.
inline const char16_t* htmlReference(char16_t c) {
    switch (c) {
    case u'&': return u"&amp;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'"': return u"&quot;";
    case u'\'': return u"&#39;";
    default: return nullptr;
    }
}

// Must accept the same characters as htmlReference: one accepted here but unknown there would give
// a null reference and vanish from the output. The first comparison dismisses letters and
// everything beyond ASCII at once.
inline bool needsHtmlEscape(char16_t c) {
    // '"' 0x22, '&' 0x26, '\'' 0x27, '<' 0x3C, '>' 0x3E
    return c <= u'>' && (c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'');
}

// Copies unescaped runs whole instead of character by character. For "a<b" the first scan stops at
// 1 and "a" is copied; the loop adds "&lt;" and sets from to 2; the final append brings "b".
QString escapeHtml(QStringView text) {
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !needsHtmlEscape(p[i]))
        ++i;
    if (i == n)
        return text.toString();
    QString out;
    out.reserve(n + n / 8 + 16);
    out.append(QStringView(p, i));
    qsizetype from = i;
    for (; i < n; ++i) {
        if (!needsHtmlEscape(p[i]))
            continue;
        out.append(QStringView(p + from, i - from));
        out.append(QStringView(htmlReference(p[i])));
        from = i + 1;
    }
    out.append(QStringView(p + from, n - from));
    return out;
}

void appendUnicodeEscape(QString& out, char16_t c) {
    static const char16_t hex[] = u"0123456789ABCDEF";
    out.append(u"\\u");
    out.append(QChar(hex[(c >> 12) & 15]));
    out.append(QChar(hex[(c >> 8) & 15]));
    out.append(QChar(hex[(c >> 4) & 15]));
    out.append(QChar(hex[c & 15]));
}

} // namespace

bool inCp932(char16_t c) { return cp932Set().has(c); }

QString HtmlText(QStringView text) { return escapeHtml(text); }

// The breaks are put in after escaping; the other way round, the "<br>" tags would themselves be
// escaped.
QString HtmlLines(QStringView text) {
    // CR LF first, so that a pair makes one break; then a lone LF (a multi-line box's
    // text) and a lone CR.
    return escapeHtml(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))
        .replace(u'\n', QStringLiteral("<br>"))
        .replace(u'\r', QStringLiteral("<br>"));
}

QString HtmlAttr(QStringView text) { return escapeHtml(text); }

// The HTML escaping has to come first, or the '&' of the references added here would be escaped
// too. Its own references contain none of the characters handled below, so they pass through
// intact: "a b&" becomes "a&#32;b&amp;".
QString UnquotedAttr(QStringView text) {
    QString out;
    const QString escaped = escapeHtml(text);
    out.reserve(escaped.size() + 8);
    for (const QChar c : escaped) {
        switch (c.unicode()) {
        case u' ': out.append(u"&#32;"); break;
        case u'\t': out.append(u"&#9;"); break;
        case u'\n': out.append(u"&#10;"); break;
        case u'\r': out.append(u"&#13;"); break;
        case u'\f': out.append(u"&#12;"); break;
        case u'=': out.append(u"&#61;"); break;
        case u'`': out.append(u"&#96;"); break;
        default: out.append(c);
        }
    }
    return out;
}

QString JsString(QStringView text) {
    const Cp932Set& cp = cp932Set();
    QString out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\': out.append(u"\\\\"); continue;
        // Quotes become hex escapes rather than a backslash and the quote, so the result holds no
        // raw quote that could end an attribute around the script.
        case u'"': out.append(u"\\x22"); continue;
        case u'\'': out.append(u"\\x27"); continue;
        case u'\r': out.append(u"\\r"); continue;
        case u'\n': out.append(u"\\n"); continue;
        case u'\t': out.append(u"\\t"); continue;
        case u'/':
            // "</" would end the script element the string stands in.
            out.append(i > 0 && text[i - 1] == u'<' ? u"\\/" : u"/");
            continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029 || (c >= 0x80 && !cp.has(c)))
            appendUnicodeEscape(out, c);
        else
            out.append(QChar(c));
    }
    return out;
}

QString UrlPart(QStringView text) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool keep = c >= 0x80 || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                          || c == u'-' || c == u'.' || c == u'_' || c == u'~';
        if (keep) {
            out.append(ch);
        } else {
            // Only ASCII gets here, so two hex digits are enough: a blank gives %20. '%' itself
            // becomes %25, so a part that is already encoded would be encoded twice.
            out.append(u'%');
            out.append(QLatin1Char(hex[(c >> 4) & 15]));
            out.append(QLatin1Char(hex[c & 15]));
        }
    }
    return out;
}

} // namespace HtmlEscape
