#pragma once
// Byte tests shared by the header and parameter readers of mail.

namespace MailBytes {

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The value of a hexadecimal digit, -1 for any other byte.
inline int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace MailBytes
