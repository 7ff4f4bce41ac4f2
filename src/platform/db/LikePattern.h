#pragma once
// The system's LIKE matcher, shared by SQL (the like() function registered on
// every connection) and the code's own Like filters.
//
//   *      any run of characters (also across line breaks)
//   ?      exactly one character (one UTF-16 unit)
//   #      one digit 0-9
//   [abc]  one character of the set; ranges a-z; '[' may stand inside the set;
//          [[] [*] [?] [#] are the escapes of the wildcard characters
//   [!abc] one character not in the set
// Every other character, '%' and '_' included, stands for itself. Matching folds
// letter case as TextCollation does unless the pattern is compiled case-sensitive.
// A '[' without its ']' or a descending range makes the pattern invalid.

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string>
#include <vector>

namespace ldb {

class LikePattern {
public:
    LikePattern() = default;
    static LikePattern compile(QStringView pattern, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    // One-off match; an invalid pattern matches nothing.
    static bool matches(QStringView text, QStringView pattern, Qt::CaseSensitivity cs = Qt::CaseInsensitive);

    bool isValid() const { return m_valid; }
    const QString& errorText() const { return m_error; }

    bool match(QStringView text) const;
    // The same on UTF-8 text (SQLite hands text over as UTF-8).
    bool matchUtf8(const char* text, std::size_t bytes) const;

private:
    enum class Kind : unsigned char { Literal, AnyChar, Digit, Class, Star };
    struct Element {
        Kind kind;
        bool negated = false;
        char32_t ch = 0;          // Literal (folded unless case-sensitive)
        unsigned first = 0, count = 0; // Class: ranges [first, first+count)
    };
    struct Range {
        char32_t lo, hi;
    };

    template <class Text>
    bool matchGeneric(const Text& text) const;
    bool elementMatches(const Element& e, char32_t c) const;

    std::vector<Element> m_elements;
    std::vector<Range> m_ranges;
    bool m_valid = false;
    bool m_caseInsensitive = true;
    bool m_hasWide = false;      // pattern holds a UTF-16 surrogate
    bool m_countsUnits = false;  // '?' or a class: a character outside the BMP counts as two
    QString m_error;

    // Literal runs separated by '*' only (the common '*x*' shape): matched on
    // UTF-8 bytes without decoding.
    bool m_simple = false;
    bool m_anchorStart = false, m_anchorEnd = false;
    bool m_needsFold = false;    // some literal holds a foldable letter
    std::vector<std::string> m_segments; // folded UTF-8
};

} // namespace ldb
