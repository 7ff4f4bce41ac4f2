/*
 * Compares and folds text through the one rule of foldChar(), for UTF-16 strings and for UTF-8
 * bytes. The two comparisons have to agree on the order, which is why the UTF-16 one corrects for
 * surrogates. fold() keeps the length, so two texts have equal folds exactly when compare()
 * returns 0.
 */
#include "platform/db/TextCollation.h"

#include "platform/db/Utf8.h"

namespace ldb {

namespace {

// UTF-16 units in code point order: surrogates sort after U+E000..U+FFFF.
inline char32_t orderUnit(char16_t u) {
    // U+E000..U+FFFF moves down to 0xD800..0xF7FF and the surrogates up to 0xF800..0xFFFF. U+FF5E
    // becomes 0xF75E and the lead surrogate 0xD83D becomes 0xF83D, so the character beyond U+FFFF
    // sorts last, as its code point does.
    if (u >= 0xE000)
        return char32_t(u) - 0x800;
    if (u >= 0xD800)
        return char32_t(u) + 0x2000;
    return u;
}

} // namespace

int TextCollation::compare(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.utf16());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const char32_t ca = foldChar(pa[i]);
        const char32_t cb = foldChar(pb[i]);
        if (ca == cb)
            continue;
        return orderUnit(char16_t(ca)) < orderUnit(char16_t(cb)) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString TextCollation::fold(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i)
        o[i] = char16_t(foldChar(p[i]));
    return out;
}

int TextCollation::compareUtf8(const char* a, std::size_t na, const char* b, std::size_t nb) {
    const auto* sa = reinterpret_cast<const unsigned char*>(a);
    const auto* sb = reinterpret_cast<const unsigned char*>(b);
    std::size_t i = 0, j = 0;
    while (i < na && j < nb) {
        const unsigned char ba = sa[i], bb = sb[j];
        // Two ASCII bytes are compared without decoding; anything else is decoded, which moves i
        // and j on by each character's own length.
        if (ba < 0x80 && bb < 0x80) {
            if (ba != bb) {
                const char32_t fa = foldChar(ba), fb = foldChar(bb);
                if (fa != fb)
                    return fa < fb ? -1 : 1;
            }
            ++i;
            ++j;
            continue;
        }
        const char32_t ca = foldChar(utf8::decode(sa, na, i));
        const char32_t cb = foldChar(utf8::decode(sb, nb, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < na)
        return 1;
    if (j < nb)
        return -1;
    return 0;
}

} // namespace ldb
