#include "core/os/mLockKey.h"

#include <QHash>
#include <QList>

#include "platform/text/TextCodec.h"

namespace mLockKey {

namespace {

// Every character moves this many places along its ring.
constexpr int Offset = 5;

// Ring of single-byte characters: printable ASCII, then half-width katakana.
// Ring of double-byte characters: every CP932 double-byte code that decodes to
// one character and encodes back to the same code (user-defined area excluded).
//
// After the shift, two ranges of printable ASCII (blank ! " and ') are swapped
// with half-width katakana, so that a scrambled password only starts or ends
// with a blank or a quote (which settings files would strip) when its clear
// text holds half-width katakana.
struct Swap {
    uchar from;
    uchar to;
    int length;
};
constexpr Swap Swaps[] = {{0x20, 0xD0, 3}, {0x27, 0xD8, 1}};

uchar relocate(uchar code) {
    for (const Swap& s : Swaps) {
        if (code >= s.from && code < s.from + s.length)
            return uchar(s.to + (code - s.from));
        if (code >= s.to && code < s.to + s.length)
            return uchar(s.from + (code - s.to));
    }
    return code;
}

struct Ring {
    QList<char32_t> chars;
    QHash<char32_t, int> index;
    void add(const QString& s) {
        const QList<uint> cps = s.toUcs4();
        if (cps.size() != 1 || cps.at(0) == 0xFFFD || index.contains(cps.at(0)))
            return;
        index.insert(cps.at(0), int(chars.size()));
        chars.append(cps.at(0));
    }
};

struct Tables {
    Ring single;
    Ring dbcs;
    QHash<char32_t, uchar> singleCode; // character -> its CP932 byte
    QHash<uchar, char32_t> singleChar;

    Tables() {
        auto addByte = [&](int b) {
            const char c = char(b);
            const QString s = TextCodec::fromCp932(QByteArrayView(&c, 1));
            const QList<uint> cps = s.toUcs4();
            if (cps.size() != 1 || cps.at(0) == 0xFFFD)
                return;
            single.add(s);
            singleCode.insert(cps.at(0), uchar(b));
            singleChar.insert(uchar(b), cps.at(0));
        };
        for (int b = 0x20; b <= 0x7E; ++b)
            addByte(b);
        for (int b = 0xA1; b <= 0xDF; ++b)
            addByte(b);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if ((lead > 0x9F && lead < 0xE0) || (lead >= 0xF0 && lead <= 0xF9))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char bytes[2] = {char(lead), char(trail)};
                bool ok = true;
                const QString s = TextCodec::fromCp932(QByteArrayView(bytes, 2), &ok);
                if (!ok || s.isEmpty())
                    continue;
                bool back = true;
                if (TextCodec::toCp932(s, &back) != QByteArray(bytes, 2) || !back)
                    continue;
                dbcs.add(s);
            }
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

char32_t shift(const Ring& ring, char32_t c, int by) {
    const int n = int(ring.chars.size());
    const int i = ring.index.value(c);
    return ring.chars.at(((i + by) % n + n) % n);
}

char32_t encodeChar(char32_t c) {
    const Tables& t = tables();
    if (t.single.index.contains(c))
        return t.singleChar.value(relocate(t.singleCode.value(shift(t.single, c, Offset))));
    if (t.dbcs.index.contains(c))
        return shift(t.dbcs, c, Offset);
    return c; // outside CP932 or a control character: unchanged
}

char32_t decodeChar(char32_t c) {
    const Tables& t = tables();
    if (t.single.index.contains(c))
        return shift(t.single, t.singleChar.value(relocate(t.singleCode.value(c))), -Offset);
    if (t.dbcs.index.contains(c))
        return shift(t.dbcs, c, -Offset);
    return c;
}

QString mapReversed(const QString& text, char32_t (*map)(char32_t)) {
    const QList<uint> cps = text.toUcs4();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = cps.size() - 1; i >= 0; --i) {
        const char32_t c = map(cps.at(i));
        out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

} // namespace

QString EncodeText(const QString& text) { return mapReversed(text, encodeChar); }

QString DecodeText(const QString& text) { return mapReversed(text, decodeChar); }

} // namespace mLockKey
