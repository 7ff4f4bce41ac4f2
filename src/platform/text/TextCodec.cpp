#include "platform/text/TextCodec.h"
#include "platform/text/Cp932Writer.h"

#include "platform/text/IcuConverter.h"
#include "platform/text/TextConvert.h"

#include <QHash>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>
#include <vector>

namespace {

using ConverterPtr = IcuConverter::Ptr;
using IcuConverter::toUnicodeReplacement;

// ICU converters are not thread-safe; each thread keeps its own.
UConverter* cp932Converter() {
    thread_local ConverterPtr conv = [] {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr c(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(ucnv_open("ibm-943_P15A-2003", &status));
        }
        if (c) {
            status = U_ZERO_ERROR;
            ucnv_setToUCallBack(c.get(), toUnicodeReplacement, nullptr, nullptr, nullptr, &status);
        }
        return c;
    }();
    return conv.get();
}

// EUC-JP reads the JIS X 0212 characters an ISO-2022-JP text may carry.
UConverter* eucJpConverter() {
    thread_local ConverterPtr conv = [] {
        UErrorCode status = U_ZERO_ERROR;
        return ConverterPtr(ucnv_open("EUC-JP", &status));
    }();
    return conv.get();
}

bool isHalfWidth(char16_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

bool isCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

constexpr char kEsc = 0x1B;

// The JIS row/cell of a CP932 two-byte code, or 0 when ISO-2022-JP cannot carry it:
// JIS X 0208 rows 1 to 84 (NEC row 13 included), nothing of the IBM or user rows.
int sjisToJis(unsigned char b1, unsigned char b2) {
    int j1 = (b1 <= 0x9F ? b1 - 0x70 : b1 - 0xB0) * 2;
    int j2;
    if (b2 >= 0x9F) {
        j2 = b2 - 0x7E;
    } else {
        j1 -= 1;
        j2 = b2 - (b2 >= 0x80 ? 0x20 : 0x1F);
    }
    if (j1 < 0x21 || j1 > 0x74 || j2 < 0x21 || j2 > 0x7E)
        return 0;
    return (j1 << 8) | j2;
}

void jisToSjis(unsigned char j1, unsigned char j2, QByteArray& out) {
    const int s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    const int s2 = j2 + ((j1 & 1) ? (j2 >= 0x60 ? 0x20 : 0x1F) : 0x7E);
    out.append(static_cast<char>(s1));
    out.append(static_cast<char>(s2));
}

// The ISO-2022-JP form of one character (one code point): ASCII as one byte, JIS X 0208
// as two; empty when the encoding cannot hold it.
QByteArray iso2022jpUnit(QStringView ch, bool* twoByte) {
    *twoByte = false;
    if (ch.size() == 1 && ch[0].unicode() < 0x80) {
        const char16_t c = ch[0].unicode();
        if (c == 0x1B || c == 0x0E || c == 0x0F)
            return {};
        return QByteArray(1, static_cast<char>(c));
    }
    bool ok = false;
    const QByteArray sjis = TextCodec::toCp932(ch, &ok);
    if (!ok || sjis.size() != 2)
        return {};
    const int jis = sjisToJis(static_cast<unsigned char>(sjis[0]), static_cast<unsigned char>(sjis[1]));
    if (!jis)
        return {};
    *twoByte = true;
    QByteArray out;
    out.append(static_cast<char>(jis >> 8));
    out.append(static_cast<char>(jis & 0xFF));
    return out;
}

// The converter of the mail form: CP932 with ICU's fallback mappings on, so that the
// characters Windows writes through its best-fit table (〜 U+301C as 81 60, ‖ − —)
// find their code.
UConverter* cp932MailConverter() {
    thread_local ConverterPtr conv = [] {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr c(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(ucnv_open("ibm-943_P15A-2003", &status));
        }
        if (c) {
            ucnv_setFallback(c.get(), true);
            status = U_ZERO_ERROR;
            ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        }
        return c;
    }();
    return conv.get();
}

// The CP932 code of one character for the mail form: empty when CP932 has none.
QByteArray cp932MailCode(QStringView ch) {
    UConverter* conv = cp932MailConverter();
    if (!conv)
        return {};
    ucnv_reset(conv);
    char buf[8];
    char* dst = buf;
    const UChar* src = reinterpret_cast<const UChar*>(ch.utf16());
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(conv, &dst, buf + sizeof buf, &src, src + ch.size(), nullptr, true, &status);
    if (U_SUCCESS(status) && dst > buf)
        return QByteArray(buf, dst - buf);
    // The Latin-1 signs that Windows' best-fit table sends to their full-width forms.
    if (ch.size() == 1) {
        switch (ch[0].unicode()) {
        case 0x00A2: return QByteArray("\x81\x91");
        case 0x00A3: return QByteArray("\x81\x92");
        case 0x00AC: return QByteArray("\x81\xCA");
        default: break;
        }
    }
    return {};
}

// Character -> NEC-selected IBM extension code (ED40..EEFC), read once from CP932 itself.
const QHash<char32_t, quint16>& necSelectedTwins() {
    thread_local const QHash<char32_t, quint16> twins = [] {
        QHash<char32_t, quint16> map;
        for (int lead = 0xED; lead <= 0xEE; ++lead) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                bool ok = false;
                const QString decoded = TextCodec::fromCp932(QByteArrayView(code, 2), &ok);
                if (!ok || decoded.isEmpty())
                    continue;
                const char32_t cp = decoded.toUcs4().value(0);
                if (!map.contains(cp))
                    map.insert(cp, static_cast<quint16>((lead << 8) | trail));
            }
        }
        return map;
    }();
    return twins;
}

// The JIS row/cell of a CP932 code for the mail form: rows 1 to 84 and the NEC-selected
// rows 89 to 92; 0 for the IBM and user-defined areas.
int sjisToJisMail(unsigned char b1, unsigned char b2) {
    if (b1 >= 0xED && b1 <= 0xEE) {
        int j1 = (b1 - 0xB0) * 2;
        int j2;
        if (b2 >= 0x9F) {
            j2 = b2 - 0x7E;
        } else {
            j1 -= 1;
            j2 = b2 - (b2 >= 0x80 ? 0x20 : 0x1F);
        }
        if (j1 < 0x79 || j1 > 0x7C || j2 < 0x21 || j2 > 0x7E)
            return 0;
        return (j1 << 8) | j2;
    }
    return sjisToJis(b1, b2);
}

// The mail form of one character: one ASCII byte, or a JIS X 0208 pair (*twoByte);
// empty when the character cannot be carried.
QByteArray iso2022jpMailUnit(QStringView ch, bool* twoByte) {
    *twoByte = false;
    if (ch.size() == 1 && ch[0].unicode() < 0x80) {
        const char16_t c = ch[0].unicode();
        if (c == 0x1B || c == 0x0E || c == 0x0F)
            return {};
        return QByteArray(1, static_cast<char>(c));
    }
    QByteArray code = cp932MailCode(ch);
    if (code.size() == 1) {
        const auto b = static_cast<unsigned char>(code[0]);
        if (b < 0x80)
            return code; // best fit to ASCII (¥ -> \ as in CP932)
        // Half-width punctuation the kana widening leaves (｡ ｢ ｣ ､ ･).
        const QString wide = TextConvert::toWide(ch.toString());
        if (wide == ch)
            return {};
        code = cp932MailCode(wide);
    }
    if (code.size() != 2)
        return {};
    auto b1 = static_cast<unsigned char>(code[0]);
    auto b2 = static_cast<unsigned char>(code[1]);
    if (b1 >= 0xFA && b1 <= 0xFC) {
        bool ok = false;
        const QString decoded = TextCodec::fromCp932(code, &ok);
        const quint16 twin = ok && !decoded.isEmpty() ? necSelectedTwins().value(decoded.toUcs4().value(0), 0) : 0;
        if (!twin)
            return {};
        b1 = static_cast<unsigned char>(twin >> 8);
        b2 = static_cast<unsigned char>(twin & 0xFF);
    }
    const int jis = sjisToJisMail(b1, b2);
    if (!jis)
        return {};
    *twoByte = true;
    QByteArray out;
    out.append(static_cast<char>(jis >> 8));
    out.append(static_cast<char>(jis & 0xFF));
    return out;
}

// JIS X 0208 row/cell (0x21..0x7E each) -> the character CP932 gives the pair's
// Shift_JIS form, read once from CP932 itself; U+FFFD where CP932 has none.
const char16_t* jis0208Table() {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(94 * 94, 0xFFFD);
        for (int j1 = 0x21; j1 <= 0x7E; ++j1) {
            for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
                QByteArray sjis;
                jisToSjis(static_cast<unsigned char>(j1), static_cast<unsigned char>(j2), sjis);
                const QString decoded = TextCodec::fromCp932(sjis);
                if (decoded.size() == 1)
                    t[static_cast<size_t>((j1 - 0x21) * 94 + (j2 - 0x21))] = decoded[0].unicode();
            }
        }
        return t;
    }();
    return table.data();
}

qsizetype codePointLength(QStringView text, qsizetype i) {
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
}

// The CP932 code of every BMP character as the codec writes it (ASCII included: the codec
// swaps some control codes, U+001A is 7F): a byte (0..0xFF), a
// two-byte code (lead byte 0x81 and above, so 0x8140 and above), kUnmapped for '?', or
// kByCodec where the codec's answer is of another length (none is known).
constexpr quint16 kUnmapped = 0xFFFF;
constexpr quint16 kByCodec = 0xFFFE;

const quint16* cp932Codes() {
    static const std::vector<quint16> table = [] {
        std::vector<quint16> t(0x10000, kByCodec);
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const char16_t unit = char16_t(c);
            bool ok = false;
            const QByteArray code = TextCodec::toCp932(QStringView(&unit, 1), &ok);
            if (!ok)
                t[c] = kUnmapped;
            else if (code.size() == 1)
                t[c] = quint8(code[0]);
            else if (code.size() == 2 && quint8(code[0]) >= 0x81)
                t[c] = quint16((quint8(code[0]) << 8) | quint8(code[1]));
        }
        return t;
    }();
    return table.data();
}

// Writes the code of c at d; false when the codec must say it.
inline bool putCp932(const quint16* codes, char32_t c, char*& d, bool& mapped) {
    const quint16 code = codes[c];
    if (code <= 0xFF) {
        *d++ = char(code);
    } else if (code == kUnmapped) {
        *d++ = '?';
        mapped = false;
    } else if (code == kByCodec) {
        return false;
    } else {
        *d++ = char(code >> 8);
        *d++ = char(code & 0xFF);
    }
    return true;
}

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

char* writeCp932(char* d, QStringView text, bool& mapped) {
    const char16_t* s = text.utf16();
    const char16_t* const end = s + text.size();
    const quint16* const codes = cp932Codes();
    for (; s != end; ++s)
        if (!putCp932(codes, *s, d, mapped))
            return nullptr;
    return d;
}

namespace {

// writeCp932FromUtf8; with Controls, controls becomes true where a byte below 0x20 (CR
// and LF among them) is written.
template <bool Controls>
char* cp932FromUtf8(char* d, QByteArrayView utf8, bool& mapped, bool& controls) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = s + utf8.size();
    const quint16* const codes = cp932Codes();
    // kept apart from controls, which the bytes written could alias
    bool seen = false;
    while (s != end) {
        const unsigned char b = *s;
        char32_t c = 0;
        bool good = false;
        if (b < 0x80) {
            c = b;
            ++s;
            good = true;
        } else if (b >= 0xC2 && b <= 0xDF && end - s >= 2 && (s[1] & 0xC0) == 0x80) {
            c = char32_t((b & 0x1F) << 6 | (s[1] & 0x3F));
            s += 2;
            good = true;
        } else if (b >= 0xE0 && b <= 0xEF && end - s >= 3 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80) {
            c = char32_t((b & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F));
            s += 3;
            // overlong forms and surrogates are not well formed
            good = c >= 0x800 && (c < 0xD800 || c > 0xDFFF);
        }
        // anything else (characters beyond the BMP, ill-formed bytes) as the codec reads it
        if (!good || !putCp932(codes, c, d, mapped))
            return nullptr;
        if constexpr (Controls)
            seen |= codes[c] < 0x20;
    }
    if constexpr (Controls)
        controls |= seen;
    return d;
}

} // namespace

char* writeCp932FromUtf8(char* d, QByteArrayView utf8, bool& mapped) {
    bool unused = false;
    return cp932FromUtf8<false>(d, utf8, mapped, unused);
}

char* writeCp932FromUtf8(char* d, QByteArrayView utf8, bool& mapped, bool& controls) {
    return cp932FromUtf8<true>(d, utf8, mapped, controls);
}

bool appendCp932(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + 2 * text.size());
    bool mapped = true;
    if (char* end = writeCp932(out.data() + start, text, mapped)) {
        out.truncate(end - out.constData());
        return mapped;
    }
    out.truncate(start);
    bool ok = true;
    out += toCp932(text, &ok);
    return ok;
}

bool appendCp932FromUtf8(QByteArray& out, QByteArrayView utf8) {
    const qsizetype start = out.size();
    out.resize(start + utf8.size());
    bool mapped = true;
    if (char* end = writeCp932FromUtf8(out.data() + start, utf8, mapped)) {
        out.truncate(end - out.constData());
        return mapped;
    }
    out.truncate(start);
    bool ok = true;
    out += toCp932(QString::fromUtf8(utf8), &ok);
    return ok;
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

QString cp932Left(QStringView text, int maxBytes) {
    int n = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = codePointLength(text, i);
        const int w = isHalfWidth(text[i].unicode()) ? 1 : 2;
        if (n + w > maxBytes)
            break;
        n += w;
        i += len;
    }
    return text.left(i).toString();
}

qsizetype cp932CutLength(QByteArrayView bytes, qsizetype maxBytes) {
    if (maxBytes <= 0)
        return 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype w = (isCp932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
        if (i + w > maxBytes)
            break;
        i += w;
    }
    return i;
}

QByteArray toIso2022jp(QStringView text, bool* ok, QString* unholdable) {
    if (ok)
        *ok = true;
    QByteArray out;
    out.reserve(text.size() * 2 + 8);
    bool inJis = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = codePointLength(text, i);
        const QStringView ch = text.mid(i, len);
        i += len;
        bool twoByte = false;
        QByteArray unit = iso2022jpUnit(ch, &twoByte);
        if (unit.isEmpty()) {
            if (ok)
                *ok = false;
            if (unholdable && !unholdable->contains(ch))
                unholdable->append(ch);
            unit = "?";
        }
        if (twoByte != inJis) {
            out.append(twoByte ? "\x1b$B" : "\x1b(B");
            inJis = twoByte;
        }
        out.append(unit);
    }
    if (inJis)
        out.append("\x1b(B");
    return out;
}

QString iso2022jpUnholdable(QStringView text) {
    QString result;
    toIso2022jp(text, nullptr, &result);
    return result;
}

QByteArray toIso2022jpMail(QStringView text, QString* replaced) {
    const QString wide = TextConvert::toWideKatakana(text.toString());
    const QStringView view(wide);
    QByteArray out;
    out.reserve(view.size() * 2 + 8);
    bool inJis = false;
    qsizetype i = 0;
    while (i < view.size()) {
        const qsizetype len = codePointLength(view, i);
        const QStringView ch = view.mid(i, len);
        i += len;
        bool twoByte = false;
        QByteArray unit = iso2022jpMailUnit(ch, &twoByte);
        if (unit.isEmpty()) {
            if (replaced && !replaced->contains(ch))
                replaced->append(ch);
            unit = "?";
        }
        if (twoByte != inJis) {
            out.append(twoByte ? "\x1b$B" : "\x1b(B");
            inJis = twoByte;
        }
        out.append(unit);
    }
    if (inJis)
        out.append("\x1b(B");
    return out;
}

QString fromIso2022jp(QByteArrayView bytes, bool* ok) {
    if (ok)
        *ok = true;
    enum class Mode { Ascii, Jis0208, Kana, Jis0212 };
    Mode mode = Mode::Ascii;
    bool shiftedOut = false; // SO/SI selects half-width katakana in some old senders
    // The text grows in place: every byte gives at most one UTF-16 unit.
    QString text(bytes.size() + 2, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    qsizetype used = 0;
    auto put = [&](char16_t c) {
        if (used == text.size()) {
            text.resize(text.size() * 2);
            units = reinterpret_cast<char16_t*>(text.data());
        }
        units[used++] = c;
    };
    auto putText = [&](const QString& t) {
        for (QChar c : t)
            put(c.unicode());
    };
    QByteArray pending; // CP932 bytes not yet decoded
    auto flush = [&] {
        if (pending.isEmpty())
            return;
        bool good = true;
        putText(fromCp932(pending, &good));
        if (!good && ok)
            *ok = false;
        pending.clear();
    };
    auto bad = [&] {
        flush();
        put(0xFFFD);
        if (ok)
            *ok = false;
    };
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1B) {
            // ESC ( B, ESC ( J: ASCII; ESC $ B, ESC $ @, ESC $ ( B, ESC & @ ESC $ B: JIS X 0208;
            // ESC ( I: JIS X 0201 katakana; ESC $ ( D: JIS X 0212.
            auto at = [&](qsizetype k) { return i + k < n ? bytes[i + k] : '\0'; };
            const char c1 = at(1);
            const char c2 = at(2);
            qsizetype length = 0;
            if (c1 == '(' && (c2 == 'B' || c2 == 'J')) {
                mode = Mode::Ascii;
                length = 3;
            } else if (c1 == '$' && (c2 == 'B' || c2 == '@')) {
                mode = Mode::Jis0208;
                length = 3;
            } else if (c1 == '(' && c2 == 'I') {
                mode = Mode::Kana;
                length = 3;
            } else if (c1 == '$' && c2 == '(' && at(3) == 'D') {
                mode = Mode::Jis0212;
                length = 4;
            } else if (c1 == '$' && c2 == '(' && at(3) == 'B') {
                mode = Mode::Jis0208;
                length = 4;
            } else if (c1 == '&' && c2 == '@' && at(3) == '\x1b' && at(4) == '$' && at(5) == 'B') {
                mode = Mode::Jis0208;
                length = 6;
            }
            if (length == 0) {
                bad();
                ++i;
            } else {
                i += length;
            }
            continue;
        }
        if (b == 0x0E || b == 0x0F) {
            shiftedOut = b == 0x0E;
            ++i;
            continue;
        }
        if (b == '\r' || b == '\n') {
            // A line break always returns to ASCII; senders that forget to switch back
            // before it still read as intended.
            if (pending.isEmpty())
                put(b);
            else
                pending.append(static_cast<char>(b));
            ++i;
            continue;
        }
        if (b >= 0x80) {
            // Raw 8-bit bytes: some senders put Shift_JIS into a mail labelled
            // ISO-2022-JP; read them as CP932.
            pending.append(static_cast<char>(b));
            ++i;
            continue;
        }
        if (shiftedOut || mode == Mode::Kana) {
            if (b >= 0x21 && b <= 0x5F)
                pending.append(static_cast<char>(b | 0x80));
            else
                pending.append(static_cast<char>(b));
            ++i;
            continue;
        }
        if (mode == Mode::Ascii) {
            // Printable ASCII reads as itself; what follows raw 8-bit bytes stays with
            // them (it may be the trail byte of a Shift_JIS pair).
            if (pending.isEmpty() && ((b >= 0x20 && b < 0x7F) || b == '\t'))
                put(b);
            else
                pending.append(static_cast<char>(b));
            ++i;
            continue;
        }
        // Two-byte modes.
        if (i + 1 >= n || b < 0x21 || b > 0x7E || static_cast<unsigned char>(bytes[i + 1]) < 0x21 ||
            static_cast<unsigned char>(bytes[i + 1]) > 0x7E) {
            if (b == ' ' || b == '\t') {
                pending.append(static_cast<char>(b));
            } else {
                bad();
            }
            ++i;
            continue;
        }
        const auto b2 = static_cast<unsigned char>(bytes[i + 1]);
        i += 2;
        if (mode == Mode::Jis0208) {
            if (pending.isEmpty()) {
                const char16_t c = jis0208Table()[(b - 0x21) * 94 + (b2 - 0x21)];
                put(c);
                if (c == 0xFFFD && ok)
                    *ok = false;
            } else {
                jisToSjis(b, b2, pending);
            }
            continue;
        }
        // JIS X 0212 through EUC-JP.
        flush();
        UConverter* conv = eucJpConverter();
        const char euc[3] = {static_cast<char>(0x8F), static_cast<char>(b | 0x80), static_cast<char>(b2 | 0x80)};
        UChar buf[4];
        UErrorCode status = U_ZERO_ERROR;
        int32_t len = 0;
        if (conv) {
            ucnv_reset(conv);
            len = ucnv_toUChars(conv, buf, 4, euc, 3, &status);
        }
        if (!conv || U_FAILURE(status) || len <= 0 || buf[0] == 0xFFFD || buf[0] == 0x1A) {
            bad();
            continue;
        }
        for (int32_t k = 0; k < len; ++k)
            put(buf[k]);
    }
    flush();
    text.truncate(used);
    return text;
}

} // namespace TextCodec
