#pragma once
// The text order of the databases: letter case of ASCII and full-width Latin
// letters is folded, everything else compares by code point, with no tie-break
// (texts that differ only in letter case are equal). The same folding is used by
// LIKE. Comparisons the code makes itself are exact and do not use this.

#include <QString>
#include <QStringView>
#include <cstddef>

namespace ldb {

class TextCollation {
public:
    // <0, 0, >0 as a sorts before, equal to or after b.
    static int compare(QStringView a, QStringView b);
    // The folded form (lower case of the folded letters); equal folds compare equal.
    static QString fold(QStringView text);

    // The folded code point / UTF-16 unit.
    static constexpr char32_t foldChar(char32_t c) {
        if (c >= u'A' && c <= u'Z')
            return c + 0x20;
        if (c >= 0xFF21 && c <= 0xFF3A) // full-width A-Z
            return c + 0x20;
        return c;
    }
    // The other letter case of a folded letter (for character classes).
    static constexpr char32_t upperChar(char32_t c) {
        if (c >= u'a' && c <= u'z')
            return c - 0x20;
        if (c >= 0xFF41 && c <= 0xFF5A)
            return c - 0x20;
        return c;
    }
    static constexpr bool isFoldable(char32_t c) { return foldChar(c) != c || upperChar(c) != c; }

    // Compares UTF-8 texts (as SQLite hands them to the collation).
    static int compareUtf8(const char* a, std::size_t na, const char* b, std::size_t nb);
};

} // namespace ldb
