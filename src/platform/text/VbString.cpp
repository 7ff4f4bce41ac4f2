/*
 * Implements 1-based string functions on top of 0-based Qt views, plus variants that measure text
 * in CP932 bytes. Positions are shifted by one on the way in and out, which leaves 0 free to mean
 * not found. LenB and LeftB hand the counting to TextCodec, while RightB and MidB walk the
 * characters here with isHalfWidth, so both ways of counting must agree on the widths.
 */
#include "platform/text/VbString.h"

#include "platform/text/TextCodec.h"
#include "platform/text/TextConvert.h"

namespace {

// For a surrogate pair the callers pass the high half, which lies in neither range, so the pair
// counts 2 bytes.
bool isHalfWidth(QChar c) { return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F); }

Qt::CaseSensitivity caseOf(VbString::CompareMethod compare) {
    return compare == VbString::vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Only white space or a NUL opens a new word. So "don't" gives "Don't", and "(abc" stays "(abc"
// because the bracket has already used up the word start.
QString properCase(const QString& text) {
    QString s = text.toLower();
    bool atWordStart = true;
    for (QChar& c : s) {
        if (c.isLetterOrNumber()) {
            if (atWordStart)
                c = c.toUpper();
            atWordStart = false;
        } else {
            atWordStart = c.isSpace() || c.unicode() == 0 || c == u'\t';
        }
    }
    return s;
}

} // namespace

namespace VbString {

QString StrConv(const QString& text, int conversion) {
    QString s = text;
    // The case is a two-bit value, not two flags: vbUpperCase | vbLowerCase equals vbProperCase.
    switch (conversion & 3) {
    case vbUpperCase:
        s = s.toUpper();
        break;
    case vbLowerCase:
        s = s.toLower();
        break;
    case vbProperCase:
        s = properCase(s);
        break;
    default:
        break;
    }
    // Widen before and narrow after the kana conversion, so that half-width
    // katakana take part in it.
    if (conversion & vbWide)
        s = TextConvert::toWide(s);
    if (conversion & vbKatakana)
        s = TextConvert::toKatakana(s);
    else if (conversion & vbHiragana)
        s = TextConvert::toHiragana(s);
    // vbWide wins over vbNarrow, as vbKatakana wins over vbHiragana above.
    if ((conversion & vbNarrow) && !(conversion & vbWide))
        s = TextConvert::toNarrow(s);
    return s;
}

QString Left(QStringView text, qsizetype length) {
    return text.left(qMax<qsizetype>(0, length)).toString();
}

QString Right(QStringView text, qsizetype length) {
    return text.right(qMax<qsizetype>(0, length)).toString();
}

QString Mid(QStringView text, qsizetype start, qsizetype length) {
    if (start < 1 || start > text.size())
        return {};
    if (length < 0)
        return text.sliced(start - 1).toString();
    return text.mid(start - 1, length).toString();
}

qsizetype InStr(QStringView text, QStringView what, CompareMethod compare) {
    return InStr(1, text, what, compare);
}

qsizetype InStr(qsizetype start, QStringView text, QStringView what, CompareMethod compare) {
    if (start < 1)
        start = 1;
    if (start > text.size())
        return 0;
    if (what.isEmpty())
        return start;
    const qsizetype i = text.indexOf(what, start - 1, caseOf(compare));
    return i < 0 ? 0 : i + 1;
}

qsizetype InStrRev(QStringView text, QStringView what, qsizetype start, CompareMethod compare) {
    if (start == -1)
        start = text.size();
    if (start < 1 || start > text.size())
        return 0;
    if (what.isEmpty())
        return start;
    // The last 0-based index at which a match still ends by start. For "bc" in "abcabc" with start
    // 5 it is 3, which rules out the match at index 4 and gives position 2. A negative index must
    // stop here, as Qt would count it from the end.
    const qsizetype from = start - what.size();
    if (from < 0)
        return 0;
    const qsizetype i = text.lastIndexOf(what, from, caseOf(compare));
    return i < 0 ? 0 : i + 1;
}

int LenB(QStringView text) { return TextCodec::cp932Length(text); }

QString LeftB(QStringView text, int bytes) { return TextCodec::cp932Left(text, bytes); }

QString RightB(QStringView text, int bytes) {
    int n = 0;
    qsizetype i = text.size();
    while (i > 0) {
        qsizetype len = 1;
        if (text[i - 1].isLowSurrogate() && i >= 2 && text[i - 2].isHighSurrogate())
            len = 2;
        const int w = isHalfWidth(text[i - len]) ? 1 : 2;
        // The first character that does not fit ends the walk, even if a narrower one stands
        // before it: "aあ" cut to 1 byte gives an empty text.
        if (n + w > bytes)
            break;
        n += w;
        i -= len;
    }
    return text.sliced(i).toString();
}

QString MidB(QStringView text, int start, int bytes) {
    if (start < 1)
        return {};
    int pos = 1;
    qsizetype i = 0;
    // pos may step past start: in "あい" a start of 2 leaves pos at 3, and the result begins at い
    // with bytes counted from there.
    while (i < text.size() && pos < start) {
        pos += isHalfWidth(text[i]) ? 1 : 2;
        i += (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    }
    if (i >= text.size())
        return {};
    const QStringView rest = text.sliced(i);
    return bytes < 0 ? rest.toString() : TextCodec::cp932Left(rest, bytes);
}

// The text LTrim returns lives until RTrim has made its own copy, so the view on it stays valid.
QString Trim(QStringView text) { return RTrim(LTrim(text)); }

QString LTrim(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.sliced(i).toString();
}

QString RTrim(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n).toString();
}

QString Space(qsizetype count) { return QString(qMax<qsizetype>(0, count), u' '); }

QString String(qsizetype count, QStringView ch) {
    if (ch.isEmpty() || count <= 0)
        return {};
    return QString(count, ch[0]);
}

} // namespace VbString
