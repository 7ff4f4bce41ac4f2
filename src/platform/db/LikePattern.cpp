/*
 * Compiles a pattern into a list of elements, with class ranges in a shared side table, and
 * matches text against it in one of two ways. Patterns made only of literals and stars are also
 * cut into UTF-8 segments, which matchUtf8() compares as bytes. Everything else goes through
 * matchGeneric(), which walks the elements over a UTF-16 or UTF-8 cursor. compile() sets m_valid
 * only at its end, and both match methods return false without it, so a malformed pattern matches
 * nothing.
 */
#include "platform/db/LikePattern.h"

#include "platform/db/TextCollation.h"
#include "platform/db/Utf8.h"

#include <cstring>

namespace ldb {

namespace {

inline char32_t foldIf(bool fold, char32_t c) { return fold ? TextCollation::foldChar(c) : c; }

// Folds UTF-8 text into buf (ASCII and full-width Latin capitals to small);
// the byte length never changes.
void foldUtf8(const char* s, std::size_t n, std::string& buf) {
    buf.assign(s, n);
    auto* p = reinterpret_cast<unsigned char*>(buf.data());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        // Bytes of a multi-byte UTF-8 sequence are all 0x80 or above, so this test cannot hit the
        // middle of a character.
        if (c >= 'A' && c <= 'Z') {
            p[i] = c + 0x20;
        } else if (c == 0xEF && i + 2 < n && p[i + 1] == 0xBC && p[i + 2] >= 0xA1 && p[i + 2] <= 0xBA) {
            // U+FF21..U+FF3A (EF BC A1..BA) -> U+FF41..U+FF5A (EF BD 81..9A)
            p[i + 1] = 0xBD;
            p[i + 2] = p[i + 2] - 0x20;
            // With the loop's own increment this passes the whole three-byte sequence: EF BC A1
            // has become EF BD 81.
            i += 2;
        }
    }
}

// Cursors for matchGeneric(): next() reads one character and advances i, and must not be called at
// the end. Here a character is one UTF-16 unit; in Utf8Text it is one decoded code point.
struct Utf16Text {
    const char16_t* s;
    std::size_t n;
    bool atEnd(std::size_t i) const { return i >= n; }
    char32_t next(std::size_t& i) const { return s[i++]; }
};

struct Utf8Text {
    const unsigned char* s;
    std::size_t n;
    bool atEnd(std::size_t i) const { return i >= n; }
    char32_t next(std::size_t& i) const { return utf8::decode(s, n, i); }
};

} // namespace

LikePattern LikePattern::compile(QStringView pattern, Qt::CaseSensitivity cs) {
    LikePattern p;
    p.m_caseInsensitive = cs == Qt::CaseInsensitive;
    const bool fold = p.m_caseInsensitive;
    const char16_t* s = reinterpret_cast<const char16_t*>(pattern.utf16());
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDFFF)
            p.m_hasWide = true;
        if (c == u'*') {
            // Neighbouring stars collapse into one, so "a**b" compiles like "a*b".
            if (p.m_elements.empty() || p.m_elements.back().kind != Kind::Star)
                p.m_elements.push_back({Kind::Star});
        } else if (c == u'?') {
            p.m_elements.push_back({Kind::AnyChar});
        } else if (c == u'#') {
            p.m_elements.push_back({Kind::Digit});
        } else if (c == u'[') {
            qsizetype j = i + 1;
            bool negated = false;
            if (j < n && s[j] == u'!') {
                negated = true;
                ++j;
            }
            const qsizetype start = j;
            // The set ends at the first ']', so ']' cannot be a member, while a '[' inside is an
            // ordinary one: "[[]" is a set holding just '['.
            while (j < n && s[j] != u']')
                ++j;
            if (j >= n) {
                p.m_error = QStringLiteral("パターン文字列が不正です。'[' に対応する ']' がありません。");
                p.m_elements.clear();
                return p;
            }
            if (j == start && !negated) { // "[]" stands for nothing
                i = j;
                continue;
            }
            Element e{Kind::Class, negated};
            e.first = unsigned(p.m_ranges.size());
            for (qsizetype k = start; k < j; ++k) {
                char32_t lo = s[k], hi = s[k];
                // A hyphen makes a range only with a character on both sides. "[a-c]" gives one
                // range, "[a-]" gives 'a' and '-', and "[a-c-e]" gives a-c, '-' and 'e'.
                if (k + 2 < j && s[k + 1] == u'-') {
                    hi = s[k + 2];
                    k += 2;
                    // Bounds are compared as written, before any case folding: "[a-Z]" is an error
                    // because 'a' is 97 and 'Z' is 90.
                    if (hi < lo) {
                        p.m_error = QStringLiteral("パターン文字列が不正です。文字の範囲が逆順です。");
                        p.m_elements.clear();
                        p.m_ranges.clear();
                        return p;
                    }
                }
                p.m_ranges.push_back({lo, hi});
            }
            // The count is 0 for "[!]", which then matches any one character, since nothing is
            // excluded.
            e.count = unsigned(p.m_ranges.size()) - e.first;
            p.m_elements.push_back(e);
            i = j;
        } else {
            Element e{Kind::Literal};
            e.ch = foldIf(fold, c);
            p.m_elements.push_back(e);
        }
    }
    p.m_valid = true;
    for (const Element& e : p.m_elements)
        if (e.kind == Kind::AnyChar || e.kind == Kind::Class)
            p.m_countsUnits = true;

    // The literal-runs-and-stars shape gets the byte-level matcher.
    p.m_simple = true;
    for (const Element& e : p.m_elements)
        if (e.kind != Kind::Literal && e.kind != Kind::Star)
            p.m_simple = false;
    if (p.m_simple) {
        p.m_anchorStart = p.m_elements.empty() || p.m_elements.front().kind != Kind::Star;
        p.m_anchorEnd = p.m_elements.empty() || p.m_elements.back().kind != Kind::Star;
        QString run;
        // Each star closes a segment and one more flush follows the loop, so n stars give n + 1
        // segments: "*ab*c" becomes "", "ab", "c", and "abc" stays a single segment. Surrogate
        // pairs are rejoined in the run before it is converted to UTF-8.
        auto flush = [&] {
            p.m_segments.push_back(run.toStdString()); // toStdString is UTF-8
            run.clear();
        };
        for (const Element& e : p.m_elements) {
            if (e.kind == Kind::Star) {
                flush();
            } else {
                run.append(QChar(char16_t(e.ch)));
                // Without a foldable letter, as in "*123*", folding the text could not change the
                // result, so matchUtf8() skips the copy.
                if (fold && TextCollation::isFoldable(e.ch))
                    p.m_needsFold = true;
            }
        }
        flush();
        // Segments: [prefix, middle..., suffix]; prefix/suffix empty when unanchored.
    }
    return p;
}

bool LikePattern::matches(QStringView text, QStringView pattern, Qt::CaseSensitivity cs) {
    return compile(pattern, cs).match(text);
}

bool LikePattern::elementMatches(const Element& e, char32_t c) const {
    switch (e.kind) {
    case Kind::Literal:
        // e.ch was folded by compile() under the same flag, so only the text's character needs
        // folding here.
        return foldIf(m_caseInsensitive, c) == e.ch;
    case Kind::AnyChar:
        return true;
    case Kind::Digit:
        return c >= U'0' && c <= U'9';
    case Kind::Class: {
        bool in = false;
        // Ranges are stored unfolded, because folding the bounds of "[Z-a]" would turn them round.
        // Both cases of the character are tried instead: 'q' falls in "[A-Z]" through 'Q'.
        // Negation is applied last, so "[!A-Z]" rejects 'q' too when case is ignored.
        const char32_t lower = TextCollation::foldChar(c);
        const char32_t upper = TextCollation::upperChar(lower);
        for (unsigned k = e.first; k < e.first + e.count && !in; ++k) {
            const Range& r = m_ranges[k];
            in = (c >= r.lo && c <= r.hi) ||
                 (m_caseInsensitive && ((lower >= r.lo && lower <= r.hi) || (upper >= r.lo && upper <= r.hi)));
        }
        return in != e.negated;
    }
    case Kind::Star:
        return false;
    }
    return false;
}

// Greedy matching with back-tracking to the last '*'; every other element
// consumes exactly one character, which keeps this linear in practice.
template <class Text>
bool LikePattern::matchGeneric(const Text& text) const {
    const std::size_t m = m_elements.size();
    std::size_t e = 0, p = 0;
    // The value -1 means no star has been passed yet, so a mismatch is final. Otherwise starE is
    // the last star and starP the text position up to which it has consumed.
    std::size_t starE = std::size_t(-1), starP = 0;
    while (!text.atEnd(p)) {
        if (e < m && m_elements[e].kind == Kind::Star) {
            if (e + 1 == m) // a closing '*' takes whatever is left
                return true;
            starE = e++;
            starP = p;
            continue;
        }
        std::size_t q = p;
        const char32_t c = text.next(q);
        // When the pattern is used up but text remains, e equals m and this fails, leading to the
        // last star or to a mismatch.
        if (e < m && elementMatches(m_elements[e], c)) {
            ++e;
            p = q;
        } else if (starE != std::size_t(-1)) {
            // The last star takes one more character and matching resumes after it. For "*ab" on
            // "aab", 'b' fails on the second 'a', starP moves from 0 to 1, and "ab" then matches
            // from there. Earlier stars need no retry, as the last one can absorb anything they
            // could.
            e = starE + 1;
            text.next(starP);
            p = starP;
        } else {
            return false;
        }
    }
    // Text is exhausted, and a star left over may stand for nothing: "a*" matches "a".
    while (e < m && m_elements[e].kind == Kind::Star)
        ++e;
    return e == m;
}

bool LikePattern::match(QStringView text) const {
    if (!m_valid)
        return false;
    return matchGeneric(Utf16Text{reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())});
}

bool LikePattern::matchUtf8(const char* text, std::size_t bytes) const {
    if (!m_valid)
        return false;
    if (m_simple) {
        const char* s = text;
        if (m_needsFold) {
            // Reused by each call on the thread, so s is valid only until the next fold. Folding
            // keeps the byte length, so bytes also describes the folded copy.
            thread_local std::string folded;
            foldUtf8(text, bytes, folded);
            s = folded.data();
        }
        const std::size_t nseg = m_segments.size();
        if (nseg == 1) { // no star at all
            const std::string& only = m_segments[0];
            return only.size() == bytes && std::memcmp(s, only.data(), bytes) == 0;
        }
        std::size_t from = 0, to = bytes;
        const std::string& prefix = m_segments.front();
        const std::string& suffix = m_segments.back();
        // Keeps prefix and suffix from sharing characters: "ab*ba" must not match "aba", where 4 >
        // 3. It also guarantees from <= to, without which the unsigned to - from below would wrap
        // round.
        if (prefix.size() + suffix.size() > bytes)
            return false;
        if (!prefix.empty()) {
            if (std::memcmp(s, prefix.data(), prefix.size()) != 0)
                return false;
            from = prefix.size();
        }
        if (!suffix.empty()) {
            if (std::memcmp(s + bytes - suffix.size(), suffix.data(), suffix.size()) != 0)
                return false;
            to = bytes - suffix.size();
        }
        for (std::size_t k = 1; k + 1 < nseg; ++k) {
            const std::string& seg = m_segments[k];
            if (seg.empty())
                continue;
            if (to - from < seg.size())
                return false;
            // Taking the leftmost hit leaves the most text for the segments that follow, so no
            // back-tracking is needed. The search stops at to, which keeps the suffix out of it.
            const void* hit = memmem(s + from, to - from, seg.data(), seg.size());
            if (!hit)
                return false;
            from = std::size_t(static_cast<const char*>(hit) - s) + seg.size();
        }
        return true;
    }
    // A character outside the BMP is two UTF-16 units to '?' and classes:
    // such texts go through the UTF-16 matcher (a digit, a letter or '*' sees
    // the character alike either way).
    const auto* u = reinterpret_cast<const unsigned char*>(text);
    bool wide = m_hasWide;
    for (std::size_t i = 0; m_countsUnits && i < bytes && !wide; ++i)
        wide = u[i] >= 0xF0;
    if (wide)
        return match(QString::fromUtf8(text, qsizetype(bytes)));
    return matchGeneric(Utf8Text{u, bytes});
}

} // namespace ldb
