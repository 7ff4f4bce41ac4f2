#include "web/PageEncoder.h"

#include <QString>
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

} // namespace

void append(QByteArray& out, QStringView text) {
    if (hasLoneBreak(text)) {
        const QString fixed = withCrLf(text);
        convert(out, fixed);
    } else {
        convert(out, text);
    }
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
