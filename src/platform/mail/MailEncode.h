#pragma once
// The header and body forms of outgoing mail, written by this folder itself (GMime's
// encoders convert through iconv, which cannot write NEC row 13 in ISO-2022-JP).
// Text goes out in the ISO-2022-JP mail form of TextCodec (half-width katakana
// widened, NEC row 13, IBM extensions as their NEC-selected twins) or, for a message
// whose text that form cannot carry (carries() false), in UTF-8: encoded words
// "=?UTF-8?B?", the body in base64. In ISO-2022-JP what CP932 cannot hold becomes '?'
// and is collected into *replaced.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace MailEncode {

// The longest encoded word (RFC 2047).
constexpr int kMaxEncodedWord = 75;
// Header lines are folded before this many characters.
constexpr int kFoldWidth = 76;
// The longest body line in bytes (SMTP allows 998 before CR LF).
constexpr int kMaxBodyLine = 998;

// The charset of a message's texts, chosen once for the whole message.
enum class Charset { Iso2022jp, Utf8 };

// True when the ISO-2022-JP mail form holds every character of the text (the control
// characters ESC, SO and SI, which it drops, do not count).
bool carries(QStringView text);

// True when the text may stand in a header as it is: printable ASCII and blanks.
bool isPlainHeaderText(QStringView text);

// The text as B-encoded words of the charset. Each word is self-contained (an
// ISO-2022-JP word returns to ASCII before its end), never splits a character and is
// at most 75 characters long.
QList<QByteArray> encodedWords(QStringView text, QString* replaced = nullptr, Charset charset = Charset::Iso2022jp);

// The body in the mail form: lines end in CR LF (CR, LF and CR LF in the text all
// count as line breaks); a text that does not end with a line break gets none. In
// ISO-2022-JP a line longer than 998 bytes is broken at a character; in UTF-8 the
// bytes are written in base64 lines of 76 characters.
QByteArray body(QStringView text, QString* replaced = nullptr, Charset charset = Charset::Iso2022jp);

// A header field "Name: tokens" with the tokens separated by blanks, folded before
// 76 characters at those blanks; ends in CR LF.
QByteArray fold(QByteArrayView name, const QList<QByteArray>& tokens);

// The tokens of an unstructured value: plain text split at its blanks, other text as
// encoded words. Line breaks in the value become blanks.
QList<QByteArray> textTokens(QStringView value, QString* replaced = nullptr, Charset charset = Charset::Iso2022jp);

// The tokens of one address entry: "name<address>", "name <address>", "<address>"
// or a bare address. A display name that is not plain ASCII is written as encoded
// words (its surrounding quotes dropped); a plain one with special characters is
// quoted. Line breaks become blanks.
QList<QByteArray> addressTokens(QStringView entry, QString* replaced = nullptr, Charset charset = Charset::Iso2022jp);

// The address of an entry: the text between the first '<' and the next '>', else the
// whole entry; trimmed.
QString addressOf(QStringView entry);

// name="value" as tokens: plain values quoted as they are, others as encoded words
// inside the quotes (as Japanese mail clients write file names).
QList<QByteArray> parameterTokens(QByteArrayView name, QStringView value, QString* replaced = nullptr,
                                  Charset charset = Charset::Iso2022jp);

} // namespace MailEncode
