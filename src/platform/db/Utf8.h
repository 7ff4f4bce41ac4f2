#pragma once
// Small UTF-8 helpers for the SQLite functions, which receive UTF-8 text.

#include <cstddef>

namespace ldb::utf8 {

// Decodes the sequence at s[i] and advances i; a malformed or truncated byte
// comes back as itself so that scanning always makes progress.
inline char32_t decode(const unsigned char* s, std::size_t n, std::size_t& i) {
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + std::size_t(extra) >= n + 1) {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
        cp = (cp << 6) | (s[i + k] & 0x3F);
    i += std::size_t(extra) + 1;
    return cp;
}

// Bytes of the sequence starting with lead byte c (1 for malformed bytes).
inline std::size_t sequenceLength(unsigned char c) {
    return c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

// Length in UTF-16 units, as the system's string functions count.
inline std::size_t utf16Length(const unsigned char* s, std::size_t n) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = s[i];
        if ((c & 0xC0) != 0x80)
            units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace ldb::utf8
