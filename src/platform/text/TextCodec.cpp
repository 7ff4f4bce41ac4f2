#include "platform/text/TextCodec.h"

#include <unicode/ucnv.h>

#include <memory>
#include <vector>

namespace {

struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterDeleter>;

// ICU converters are not thread-safe; each thread keeps its own.
UConverter* cp932Converter() {
    thread_local ConverterPtr conv = [] {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr c(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(ucnv_open("ibm-943_P15A-2003", &status));
        }
        return c;
    }();
    return conv.get();
}

bool isHalfWidth(char16_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

} // namespace

namespace TextCodec {

QByteArray toCp932(QStringView text, bool* ok) {
    if (ok)
        *ok = true;
    if (text.isEmpty())
        return {};
    UConverter* conv = cp932Converter();
    ucnv_reset(conv);
    UErrorCode status = U_ZERO_ERROR;
    // Report unmappable characters instead of substituting silently.
    ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    QByteArray out;
    out.reserve(text.size() * 2);
    const char16_t* src = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = src + text.size();
    char buf[1024];
    while (src < end) {
        char* dst = buf;
        status = U_ZERO_ERROR;
        const UChar* s = reinterpret_cast<const UChar*>(src);
        ucnv_fromUnicode(conv, &dst, buf + sizeof buf, &s, reinterpret_cast<const UChar*>(end), nullptr, true,
                         &status);
        out.append(buf, dst - buf);
        src = reinterpret_cast<const char16_t*>(s);
        if (status == U_BUFFER_OVERFLOW_ERROR)
            continue;
        if (U_FAILURE(status)) {
            // The failing character has been consumed; skip any pending state and mark it.
            if (ok)
                *ok = false;
            out.append('?');
            ucnv_reset(conv);
            continue;
        }
    }
    return out;
}

QString fromCp932(QByteArrayView bytes, bool* ok) {
    if (ok)
        *ok = true;
    if (bytes.isEmpty())
        return {};
    UConverter* conv = cp932Converter();
    ucnv_reset(conv);
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> buf(static_cast<size_t>(bytes.size()) + 1);
    const int32_t n = ucnv_toUChars(conv, buf.data(), static_cast<int32_t>(buf.size()), bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
        if (ok)
            *ok = false;
        return QString::fromLatin1(bytes.data(), bytes.size());
    }
    QString out(reinterpret_cast<const QChar*>(buf.data()), n);
    if (ok && out.contains(QChar(0xFFFD)))
        *ok = false;
    return out;
}

int cp932Length(QStringView text) {
    int n = 0;
    for (QChar c : text) {
        if (c.isLowSurrogate())
            continue;
        n += isHalfWidth(c.unicode()) ? 1 : 2;
    }
    return n;
}

} // namespace TextCodec
