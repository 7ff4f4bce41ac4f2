#pragma once
// Header text of received mail: the header block split into fields, unfolding,
// encoded words (RFC 2047) and address lists. Everything works on the raw bytes and
// turns them into text through MailCharset, never through GMime's iconv:
//   - adjacent encoded words of one character set are joined as bytes before they
//     are converted, so a character split between two words still reads whole;
//   - blanks between two encoded words are dropped, blanks elsewhere kept;
//   - an encoded word whose encoded text a fold cut in two ("=?ISO-2022-JP?B?GyRC"
//     fold "JEobKEI=?=") is read as one word when the pieces make one valid word;
//   - raw bytes outside encoded words read as unlabelled bytes (ESC -> ISO-2022-JP,
//     else UTF-8, EUC-JP or CP932, see MailCharset); no encoded word is looked for inside a
//     JIS X 0208 run, whose byte pairs may read "=?".
// Nothing here fails: what does not decode becomes U+FFFD.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace MailHeader {

struct Field {
    QByteArray name;  // as written
    QByteArray raw;   // the value as written, folded, without the colon's line ending
    bool cut = false; // raw was cut at a bound (parseFields); the text shown says so
};

// The bounds of parseFields: one field's value, and the values of a block together.
// A hostile message may carry a header of any size; what passes a bound is left out.
inline constexpr qsizetype kFieldBytes = 1 << 20;
inline constexpr qsizetype kBlockBytes = 8 << 20;

// The mark after the text of a cut field.
inline constexpr char16_t kCutMark[] = u"…（以下省略）";

// The header block of a message or part: the bytes before the first empty line
// (all bytes when there is none). *bodyOffset receives where the body starts.
QByteArrayView headerBlock(QByteArrayView message, qsizetype* bodyOffset = nullptr);

// The fields of a header block in their order. A line that does not start a field
// (no colon) continues the field before it; leading garbage becomes a field without name.
// A value keeps at most fieldBytes, the values of the block together at most blockBytes:
// a longer value is cut at a character boundary (after the last blank of its last 4 KB,
// else after its last byte below 0x80, else before a UTF-8 lead byte) and marked `cut`;
// once the block's bound is reached no further field is kept and the last one is
// marked. The bytes past a bound are only stepped over, never copied.
QList<Field> parseFields(QByteArrayView block, qsizetype fieldBytes = kFieldBytes, qsizetype blockBytes = kBlockBytes);

// The text of a field's value for display (decodeText), with kCutMark after a cut value.
QString decodeFieldText(const Field& field);

// A folded value on one line: every line break is removed and a TAB that began a
// continuation line becomes a blank; the result is trimmed.
QByteArray unfold(QByteArrayView raw);

// The text of an unstructured value (Subject, a display name, a parameter written
// with encoded words), unfolded and with its encoded words decoded.
QString decodeText(QByteArrayView raw);

// The entries of an address list (To, Cc, Bcc), split at the commas outside quotes,
// angle brackets and comments, group names dropped; each entry decoded and trimmed.
// Empty entries are left out.
QList<QString> splitAddresses(QByteArrayView raw);

} // namespace MailHeader
