#include "web/PageEncoder.h"

#include <QString>
#include <cstdint>
#include <vector>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include "platform/text/IcuConverter.h"

namespace PageEncoder {

namespace {

// CP932 with the from-Unicode callback that writes "&#x…;" (upper-case digits) for a
// character the code page cannot hold. One converter per thread.
UConverter* pageConverter() {
    thread_local IcuConverter::Ptr conv = [] {
        UErrorCode status = U_ZERO_ERROR;
        IcuConverter::Ptr c(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(ucnv_open("ibm-943_P15A-2003", &status));
        }
        if (c) {
            status = U_ZERO_ERROR;
            ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_HEX, nullptr, nullptr, &status);
        }
        return c;
    }();
    return conv.get();
}

// Whether the text holds a CR or LF that is not part of a CR LF pair.
bool hasLoneBreak(QStringView text) {
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == u'\n')
            return true;  // a pair is skipped below, so this LF stands alone
        if (p[i] == u'\r') {
            if (i + 1 >= n || p[i + 1] != u'\n')
                return true;
            ++i;
        }
    }
    return false;
}

QString withCrLf(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 16 + 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out.append(u"\r\n");
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out.append(u"\r\n");
        } else {
            out.append(c);
        }
    }
    return out;
}

void convert(QByteArray& out, QStringView text) {
    if (text.isEmpty())
        return;
    UConverter* conv = pageConverter();
    if (!conv) {
        out.append(text.toString().toLatin1());
        return;
    }
    ucnv_resetFromUnicode(conv);
    const qsizetype start = out.size();
    // CP932 takes at most two bytes a code unit; a reference takes at most ten for two.
    qsizetype capacity = text.size() * 2 + 16;
    for (;;) {
        out.resize(start + capacity);
        char* dst = out.data() + start;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t written = ucnv_fromUChars(conv, dst, int32_t(capacity), reinterpret_cast<const UChar*>(text.utf16()),
                                                int32_t(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            capacity = written + 16;
            ucnv_resetFromUnicode(conv);
            continue;
        }
        out.resize(start + (U_SUCCESS(status) ? written : 0));
        return;
    }
}

// The bytes of every code unit of the basic plane that CP932 holds in one or two
// bytes, read once from the converter: 0 for the units the converter itself writes
// (references for what CP932 has no code for, surrogates). CP932 keeps no state
// between characters, so a text converted unit by unit gives the converter's bytes.
struct UnitTable {
    std::vector<std::uint16_t> bytes = std::vector<std::uint16_t>(0x10000);
    std::vector<std::uint8_t> length = std::vector<std::uint8_t>(0x10000);
};

const UnitTable& unitTable() {
    static const UnitTable table = [] {
        UnitTable t;
        UConverter* conv = pageConverter();
        if (!conv)
            return t;
        for (char32_t u = 0; u < 0x10000; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const UChar unit = UChar(u);
            char out[16];
            UErrorCode status = U_ZERO_ERROR;
            ucnv_resetFromUnicode(conv);
            const int32_t n = ucnv_fromUChars(conv, out, int32_t(sizeof out), &unit, 1, &status);
            if (U_FAILURE(status) || n < 1 || n > 2)
                continue;
            t.length[u] = std::uint8_t(n);
            t.bytes[u] = n == 1 ? std::uint16_t(std::uint8_t(out[0]))
                                : std::uint16_t(std::uint8_t(out[0]) << 8 | std::uint8_t(out[1]));
        }
        ucnv_resetFromUnicode(conv);
        return t;
    }();
    return table;
}

// The text through the table, every line break as CR LF; the units the table leaves
// go to the converter a run at a time.
void convertByTable(QByteArray& out, QStringView text) {
    const UnitTable& table = unitTable();
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype used = out.size();
    out.resize(used + 2 * n);
    char* dst = out.data() + used;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = p[i];
        const std::uint8_t length = table.length[c];
        if (c == u'\r' || c == u'\n') {
            // CR LF stays, a lone CR or LF becomes CR LF.
            *dst++ = '\r';
            *dst++ = '\n';
            i += c == u'\r' && i + 1 < n && p[i + 1] == u'\n' ? 2 : 1;
        } else if (length == 1) {
            *dst++ = char(table.bytes[c]);
            ++i;
        } else if (length == 2) {
            *dst++ = char(table.bytes[c] >> 8);
            *dst++ = char(table.bytes[c] & 0xFF);
            ++i;
        } else {
            qsizetype end = i + 1;
            while (end < n && table.length[p[end]] == 0)
                ++end;
            out.resize(dst - out.data());
            convert(out, text.sliced(i, end - i));
            used = out.size();
            out.resize(used + 2 * (n - end));
            dst = out.data() + used;
            i = end;
        }
    }
    out.resize(dst - out.data());
}

} // namespace

void append(QByteArray& out, QStringView text) {
    if (!text.isEmpty())
        convertByTable(out, text);
}

void appendUtf8(QByteArray& out, QStringView text) {
    out.append(hasLoneBreak(text) ? withCrLf(text).toUtf8() : text.toUtf8());
}

QByteArray encode(QStringView text) {
    QByteArray out;
    append(out, text);
    return out;
}

} // namespace PageEncoder
