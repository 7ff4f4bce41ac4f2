/*
 * Turns the bytes of mail into text, going by the label where it helps and by the bytes where it
 * does not. decode strips the label to a bare name, sorts it into a family and picks the decoder:
 * TextCodec for the Japanese sets, Qt for UTF-8, an ICU converter for other names. What a label
 * leaves open falls to decodeUnlabelled, which tries the encodings with the strictest form first.
 * The one state kept between calls is a cache of ICU converters for each thread.
 */
#include "platform/mail/MailCharset.h"

#include "platform/text/IcuConverter.h"
#include "platform/text/TextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString fromAscii(QByteArrayView bytes) { return QString::fromLatin1(bytes.data(), bytes.size()); }

QString fromUtf8(QByteArrayView bytes) { return QString::fromUtf8(bytes.data(), bytes.size()); }

// Other means a name left to ICU, which may turn out not to know it either.
enum class Family { Unlabelled, Iso2022jp, Cp932, Utf8, Ascii, Other };

bool same(QByteArrayView name, const char* known) { return name.compare(known, Qt::CaseInsensitive) == 0; }

// The label without blanks, quotes and an RFC 2231 language ("utf-8*ja").
QByteArrayView bareLabel(QByteArrayView label) {
    // The result is a view into the caller's bytes, so those must outlive it.
    QByteArrayView name = label.trimmed();
    if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
        name = name.sliced(1, name.size() - 2).trimmed();
    // The star is looked for after the quotes are gone, so a quoted "utf-8*ja" also comes out as
    // utf-8.
    const qsizetype star = name.indexOf('*');
    if (star >= 0)
        name = name.first(star);
    return name;
}

Family familyOf(QByteArrayView name) {
    if (name.isEmpty())
        return Family::Unlabelled;
    if (same(name, "iso-2022-jp") || same(name, "iso-2022-jp-ms") || same(name, "csiso2022jp"))
        return Family::Iso2022jp;
    for (const char* cp932 : {"shift_jis", "x-sjis", "cp932", "windows-31j", "sjis", "shift-jis", "ms_kanji",
                              "csshiftjis", "x-ms-cp932", "ms932"})
        if (same(name, cp932))
            return Family::Cp932;
    if (same(name, "utf-8") || same(name, "utf8"))
        return Family::Utf8;
    if (same(name, "us-ascii") || same(name, "ascii"))
        return Family::Ascii;
    return Family::Other;
}

using ConverterPtr = IcuConverter::Ptr;
using IcuConverter::toUnicodeReplacement;

// ICU converters by label, kept per thread; a label ICU does not know maps to null.
UConverter* icuConverter(const QByteArray& name) {
    // A converter carries conversion state and must not be used by two threads at once, hence one
    // cache per thread.
    thread_local std::map<std::string, ConverterPtr> cache;
    const std::string key(name.constData(), static_cast<size_t>(name.size()));
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();
    // Labels come from the mail itself, so their number has no bound; once more than 64 are held,
    // all are dropped. That closes converters handed out before, so a returned pointer holds only
    // until the next call on this thread.
    if (cache.size() > 64)
        cache.clear();
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr conv(ucnv_open(key.c_str(), &status));
    if (U_FAILURE(status))
        conv.reset();
    if (conv) {
        status = U_ZERO_ERROR;
        ucnv_setToUCallBack(conv.get(), toUnicodeReplacement, nullptr, nullptr, nullptr, &status);
    }
    UConverter* raw = conv.get();
    // A null is stored as well, so an unknown label is not opened again for each text. The raw
    // pointer is taken first because the move empties conv.
    cache.emplace(key, std::move(conv));
    return raw;
}

bool decodeWithIcu(UConverter* conv, QByteArrayView bytes, QString& out) {
    ucnv_reset(conv);
    // Two UTF-16 units per byte and 16 to spare: 10 bytes get room for 36. If a text needed more,
    // ICU would report an overflow and the function would return false.
    const int32_t capacity = static_cast<int32_t>(bytes.size()) * 2 + 16;
    std::vector<UChar> buf(static_cast<size_t>(capacity));
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv, buf.data(), capacity, bytes.data(), static_cast<int32_t>(bytes.size()),
                                    &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return false;
    out = QString(reinterpret_cast<const QChar*>(buf.data()), n);
    return true;
}

// EUC-JP as the CP932 bytes of the same JIS X 0208 characters (so NEC row 13 and the
// vendor rows read as in CP932): A1-FE pairs become Shift_JIS pairs and 8E xx the
// half-width katakana byte. False for bytes that are not EUC-JP in form; text with
// JIS X 0212 (8F) characters goes to ICU instead.
bool eucJpAsCp932(QByteArrayView bytes, QByteArray& out, bool& supplementary) {
    out.clear();
    out.reserve(bytes.size());
    supplementary = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    auto inRange = [](unsigned char c) { return c >= 0xA1 && c <= 0xFE; };
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.append(static_cast<char>(b));
            ++i;
        } else if (b == 0x8E) {
            // The second byte, A1 to DF, is already the CP932 byte of the same half-width
            // katakana, so only the 8E is dropped.
            if (i + 1 >= n || p[i + 1] < 0xA1 || p[i + 1] > 0xDF)
                return false;
            out.append(static_cast<char>(p[i + 1]));
            i += 2;
        } else if (b == 0x8F) {
            if (i + 2 >= n || !inRange(p[i + 1]) || !inRange(p[i + 2]))
                return false;
            // Nothing is appended for a three-byte character, so out is incomplete once this flag
            // is set and the caller must decode the original bytes instead.
            supplementary = true;
            i += 3;
        } else if (inRange(b)) {
            if (i + 1 >= n || !inRange(p[i + 1]))
                return false;
            // Two JIS rows share one Shift_JIS lead byte, and the lead bytes jump from 9F to E0
            // after row byte 5E. For A4 A2 (あ), j1 is 24 and j2 is 22, so s1 = 12 + 70 = 82 and s2
            // = 22 + 7E = A0, all in hexadecimal.
            const int j1 = b - 0x80;
            const int j2 = p[i + 1] - 0x80;
            const int s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
            int s2 = (j1 & 1) ? j2 + 0x1F : j2 + 0x7E;
            // Shift_JIS has no trail byte 7F, so odd rows step over it: j2 = 60 gives 7F and
            // becomes 80.
            if ((j1 & 1) && s2 >= 0x7F)
                ++s2;
            out.append(static_cast<char>(s1));
            out.append(static_cast<char>(s2));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

// The text of bytes that are EUC-JP in form and whose every character exists; false
// (out untouched) otherwise.
bool decodeEucJp(QByteArrayView bytes, QString& out) {
    QByteArray sjis;
    bool supplementary = false;
    if (!eucJpAsCp932(bytes, sjis, supplementary))
        return false;
    if (supplementary) {
        UConverter* conv = icuConverter(QByteArrayLiteral("euc-jp"));
        QString text;
        // U+FFFD marks a character the converter could not map. Refusing the text here lets
        // decodeUnlabelled go on to CP932.
        if (!conv || !decodeWithIcu(conv, bytes, text) || text.contains(QChar(0xFFFD)))
            return false;
        out = text;
        return true;
    }
    bool ok = false;
    QString text = TextCodec::fromCp932(sjis, &ok);
    if (!ok || text.contains(QChar(0xFFFD)))
        return false;
    out = text;
    return true;
}

} // namespace

namespace MailCharset {

bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        // C0 and C1 could only begin overlong forms, and F5 and above would pass 10FFFF, so none
        // of them is taken as a lead byte.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        // A sequence cut off at the end is invalid; testing it here also keeps the loop below from
        // reading past the bytes.
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            const unsigned char c = p[i + k];
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Catches what the lead byte alone does not show. E0 80 AF, for example, has the right
        // form but yields 2F, an overlong slash, and is refused.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

QString decodeUnlabelled(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return {};
    // ISO-2022-JP is made of 7-bit bytes, so this test must come before the ASCII one, which would
    // let the escape sequences through as text.
    if (bytes.contains('\x1b'))
        return TextCodec::fromIso2022jp(bytes);
    if (isAscii(bytes))
        return fromAscii(bytes);
    // UTF-8 has a strict form that other Japanese encodings rarely meet by chance: the CP932 bytes
    // 82 A0 already fail at the first byte.
    if (isValidUtf8(bytes))
        return fromUtf8(bytes);
    // EUC-JP before CP932: EUC-JP text is mostly valid CP932 too (as half-width
    // katakana), while CP932 kana and kanji lead bytes are no EUC-JP.
    QString euc;
    if (decodeEucJp(bytes, euc))
        return euc;
    return TextCodec::fromCp932(bytes);
}

QString decode(QByteArrayView bytes, QByteArrayView label) {
    if (bytes.isEmpty())
        return {};
    const QByteArrayView name = bareLabel(label);
    switch (familyOf(name)) {
    case Family::Unlabelled:
        return decodeUnlabelled(bytes);
    case Family::Iso2022jp:
        if (!bytes.contains('\x1b'))
            return decodeUnlabelled(bytes);
        return TextCodec::fromIso2022jp(bytes);
    // A CP932 or UTF-8 label is believed: bytes that do not fit it are not tried in another
    // encoding.
    case Family::Cp932:
        return TextCodec::fromCp932(bytes);
    case Family::Utf8:
        return fromUtf8(bytes);
    case Family::Ascii:
        return isAscii(bytes) ? fromAscii(bytes) : decodeUnlabelled(bytes);
    case Family::Other:
        break;
    }
    // The lower-case name lets "ISO-8859-1" and "iso-8859-1" share one cached converter.
    if (UConverter* conv = icuConverter(name.toByteArray().toLower())) {
        QString out;
        if (decodeWithIcu(conv, bytes, out))
            return out;
    }
    return decodeUnlabelled(bytes);
}

} // namespace MailCharset
