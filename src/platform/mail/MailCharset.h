#pragma once
// The character sets of received mail. GMime gives the structure and the transfer
// decoding; every byte that becomes text goes through here, so that Japanese mail
// reads as Japanese mail clients read it:
//   - iso-2022-jp, iso-2022-jp-ms and csISO2022JP read JIS X 0208 as the CP932
//     superset (NEC row 13 and the IBM rows included); such text without any ESC
//     but with 8-bit bytes is read like unlabelled bytes (below);
//   - shift_jis, x-sjis, cp932 (and the other names of Windows-31J) read as CP932,
//     so 81 60 is ～ (U+FF5E);
//   - utf-8 and us-ascii as such (8-bit bytes labelled us-ascii read like unlabelled);
//   - any other label through ICU; a label ICU does not know reads like unlabelled.
// Unlabelled bytes: an ESC makes them ISO-2022-JP; otherwise UTF-8 when they are
// valid UTF-8, else EUC-JP when they are EUC-JP in form and every character exists,
// else CP932. Bytes that do not decode become U+FFFD; nothing here fails.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace MailCharset {

// The text of bytes written in the character set named by label (case ignored,
// surrounding blanks and quotes ignored; an empty label means unlabelled).
QString decode(QByteArrayView bytes, QByteArrayView label);

// The text of bytes that carry no label (raw header bytes, unlabelled bodies).
QString decodeUnlabelled(QByteArrayView bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(QByteArrayView bytes);

} // namespace MailCharset
