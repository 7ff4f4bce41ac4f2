#pragma once
// CP932 appended to a byte buffer, for writers of large files: the same bytes as
// TextCodec::toCp932, through a table of the codec's own code for every BMP character,
// made once per process (ASCII too: the codec swaps some control codes). What the table
// cannot say (surrogates, ill-formed UTF-8) goes to the codec.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace TextCodec {

// toCp932(text) appended to out; false when a character became '?'.
bool appendCp932(QByteArray& out, QStringView text);
// toCp932(QString::fromUtf8(utf8)) appended to out, made from the UTF-8 bytes without a
// QString; false when a character became '?'.
bool appendCp932FromUtf8(QByteArray& out, QByteArrayView utf8);

// The same bytes written at d, which has room for 2 * text.size() bytes (from UTF-16) or
// utf8.size() bytes (from UTF-8: CP932 never takes more); returns the end, or nullptr
// where only the codec can say the text (then use the append forms). mapped becomes
// false when a character became '?'.
char* writeCp932(char* d, QStringView text, bool& mapped);
char* writeCp932FromUtf8(char* d, QByteArrayView utf8, bool& mapped);
// The same; controls becomes true when the text holds a control code below 0x20 (CR and
// LF among them), so that a caller looking for line breaks need not read it again.
char* writeCp932FromUtf8(char* d, QByteArrayView utf8, bool& mapped, bool& controls);

} // namespace TextCodec
