#include "platform/mail/MailHeader.h"

#include "platform/mail/MailBytes.h"
#include "platform/mail/MailCharset.h"

#include <algorithm>
#include <array>

namespace {

using MailBytes::isBlank;
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

using MailBytes::hexValue;

// Base64 of an encoded word; characters outside the alphabet are skipped, '=' ends it.
QByteArray decodeB(QByteArrayView text) {
    static const auto table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        return t;
    }();
    QByteArray out(text.size() * 3 / 4 + 3, Qt::Uninitialized);
    char* w = out.data();
    unsigned int buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int v = table[static_cast<unsigned char>(c)];
        if (v < 0)
            continue;
        buffer = (buffer << 6) | static_cast<unsigned int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *w++ = static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    out.truncate(w - out.data());
    return out;
}

QByteArray decodeQ(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            out.append(' ');
        } else if (c == '=' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.append(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return out;
}

// An encoded word found in a text: its length there, its charset and its bytes.
struct EncodedWord {
    qsizetype length = 0;
    QByteArray charset;
    QByteArray bytes;
};

// Whole Base64: the alphabet, padding only at the end, a multiple of four characters.
bool isBase64Text(QByteArrayView data) {
    qsizetype padding = 0;
    for (char c : data) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                            c == '/';
        if (c == '=')
            ++padding;
        else if (!letter || padding > 0)
            return false;
    }
    return padding <= 2 && data.size() % 4 == 0;
}

// The head of an encoded word at text[pos], "=?charset?B?" or "=?charset?Q?": false
// when there is none; else the charset and the encoding letter, and *dataStart where
// the encoded text begins.
bool parseWordHead(QByteArrayView text, qsizetype pos, QByteArrayView& charset, char& enc, qsizetype& dataStart) {
    const qsizetype n = text.size();
    if (pos + 1 >= n || text[pos] != '=' || text[pos + 1] != '?')
        return false;
    qsizetype i = pos + 2;
    const qsizetype csStart = i;
    while (i < n && text[i] != '?' && !isSpace(text[i]))
        ++i;
    if (i >= n || text[i] != '?' || i == csStart)
        return false;
    charset = text.sliced(csStart, i - csStart);
    ++i;
    if (i + 1 >= n || text[i + 1] != '?')
        return false;
    enc = text[i];
    if (enc != 'B' && enc != 'b' && enc != 'Q' && enc != 'q')
        return false;
    dataStart = i + 2;
    return true;
}

void finishWord(EncodedWord& word, qsizetype length, QByteArrayView charset, char enc, QByteArrayView data) {
    word.length = length;
    word.charset = charset.toByteArray().toLower();
    const qsizetype star = word.charset.indexOf('*');
    if (star >= 0)
        word.charset.truncate(star);
    if (enc == 'B' || enc == 'b')
        word.bytes = decodeB(data);
    else
        word.bytes = decodeQ(data);
}

// One encoded word at text[pos] ("=?charset?B|Q?text?="); its length and parts.
bool parseEncodedWord(QByteArrayView text, qsizetype pos, EncodedWord& word) {
    QByteArrayView charset;
    char enc = 0;
    qsizetype i = 0;
    if (!parseWordHead(text, pos, charset, enc, i))
        return false;
    const qsizetype n = text.size();
    const qsizetype dataStart = i;
    while (i < n && text[i] != '?' && !isSpace(text[i]))
        ++i;
    if (i + 1 >= n || text[i] != '?' || text[i + 1] != '=')
        return false;
    finishWord(word, i + 2 - pos, charset, enc, text.sliced(dataStart, i - dataStart));
    return true;
}

// An encoded word whose encoded text is cut by blanks (a fold that a mail program put
// in the middle of the word): the pieces are joined when together they end in "?=",
// no piece starts another word, and B text joined is whole Base64.
bool parseFoldedEncodedWord(QByteArrayView text, qsizetype pos, EncodedWord& word) {
    QByteArrayView charset;
    char enc = 0;
    qsizetype i = 0;
    if (!parseWordHead(text, pos, charset, enc, i))
        return false;
    const qsizetype n = text.size();
    qsizetype pieceStart = i;
    QByteArray joined;
    for (;;) {
        while (i < n && text[i] != '?' && !isSpace(text[i]))
            ++i;
        if (i >= n || !isSpace(text[i]) || i == pieceStart)
            break;
        joined.append(text.sliced(pieceStart, i - pieceStart));
        while (i < n && isSpace(text[i]))
            ++i;
        if (i + 1 < n && text[i] == '=' && text[i + 1] == '?')
            return false;
        pieceStart = i;
    }
    if (joined.isEmpty() || i + 1 >= n || text[i] != '?' || text[i + 1] != '=')
        return false;
    joined.append(text.sliced(pieceStart, i - pieceStart));
    if ((enc == 'B' || enc == 'b') && !isBase64Text(joined))
        return false;
    finishWord(word, i + 2 - pos, charset, enc, joined);
    return true;
}

// The two-byte ISO-2022-JP designations (ESC $ @, ESC $ B, ESC $ ( D ...) and the
// one-byte ones (ESC ( B, ESC ( J, ESC ( I): where a JIS X 0208 run starts and ends.
void trackEscape(QByteArrayView text, qsizetype pos, bool& twoByte) {
    if (pos + 1 < text.size()) {
        if (text[pos + 1] == '$')
            twoByte = true;
        else if (text[pos + 1] == '(')
            twoByte = false;
    }
}

} // namespace

namespace MailHeader {

QByteArrayView headerBlock(QByteArrayView message, qsizetype* bodyOffset) {
    const qsizetype n = message.size();
    qsizetype lineStart = 0;
    while (lineStart < n) {
        // An empty line ends the block.
        if (message[lineStart] == '\n') {
            if (bodyOffset)
                *bodyOffset = lineStart + 1;
            return message.first(lineStart);
        }
        if (message[lineStart] == '\r' && lineStart + 1 < n && message[lineStart + 1] == '\n') {
            if (bodyOffset)
                *bodyOffset = lineStart + 2;
            return message.first(lineStart);
        }
        const qsizetype nl = message.indexOf('\n', lineStart);
        if (nl < 0)
            break;
        lineStart = nl + 1;
    }
    if (bodyOffset)
        *bodyOffset = n;
    return message;
}

namespace {

// How many bytes of text (at most limit) can be kept without splitting a character.
qsizetype boundaryBefore(QByteArrayView text, qsizetype limit) {
    if (text.size() <= limit)
        return text.size();
    constexpr qsizetype kWindow = 4096;
    const qsizetype floor = std::max<qsizetype>(0, limit - kWindow);
    for (qsizetype i = limit; i > floor; --i)
        if (isBlank(text[i - 1]) || text[i - 1] == '\r' || text[i - 1] == '\n')
            return i;
    for (qsizetype i = limit; i > floor; --i)
        if (static_cast<unsigned char>(text[i - 1]) < 0x80)
            return i;
    qsizetype i = limit;
    while (i > floor && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

} // namespace

QList<Field> parseFields(QByteArrayView block, qsizetype fieldBytes, qsizetype blockBytes) {
    QList<Field> fields;
    const qsizetype n = block.size();
    qsizetype pos = 0;
    qsizetype kept = 0;  // value bytes of the block kept so far
    // Appends bytes to a value within both bounds; true when all of them fit.
    auto append = [&](Field& f, QByteArrayView bytes) {
        if (f.cut)
            return false;
        const qsizetype room = std::min(fieldBytes - f.raw.size(), blockBytes - kept);
        if (bytes.size() <= room) {
            f.raw.append(bytes.data(), bytes.size());
            kept += bytes.size();
            return true;
        }
        const qsizetype take = boundaryBefore(bytes, std::max<qsizetype>(0, room));
        f.raw.append(bytes.data(), take);
        kept += take;
        f.cut = true;
        return false;
    };
    while (pos < n) {
        qsizetype nl = block.indexOf('\n', pos);
        const qsizetype lineEnd = nl < 0 ? n : nl + 1;
        QByteArrayView line = block.sliced(pos, lineEnd - pos);
        pos = lineEnd;
        if (line.isEmpty())
            continue;
        const bool continuation = isBlank(line[0]);
        const qsizetype colon = continuation ? -1 : line.indexOf(':');
        if (continuation || colon <= 0) {
            if (fields.isEmpty())
                fields.append(Field{});
            // A continuation keeps its line break before it so that unfold() sees it.
            Field& last = fields.last();
            if (!continuation && !last.raw.isEmpty() && !last.raw.endsWith('\n'))
                append(last, "\r\n");
            append(last, line);
            continue;
        }
        if (kept >= blockBytes) {
            if (!fields.isEmpty())
                fields.last().cut = true;
            break;
        }
        Field f;
        f.name = line.first(std::min<qsizetype>(colon, 998)).trimmed().toByteArray();
        append(f, line.sliced(colon + 1));
        fields.append(std::move(f));
    }
    // The last line break of each value belongs to the field's end, not its text.
    for (Field& f : fields) {
        while (f.raw.endsWith('\n') || f.raw.endsWith('\r'))
            f.raw.chop(1);
    }
    return fields;
}

QString decodeFieldText(const Field& field) {
    QString text = decodeText(field.raw);
    if (field.cut)
        text += QString::fromUtf16(kCutMark);
    return text;
}

QByteArray unfold(QByteArrayView raw) {
    if (!raw.contains('\n') && !raw.contains('\r'))
        return raw.trimmed().toByteArray();
    QByteArray out;
    out.reserve(raw.size());
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = raw[i];
        if (c == '\r' || c == '\n') {
            // A TAB that begins the continuation line reads as a blank.
            if (c == '\n' && i + 1 < n && raw[i + 1] == '\t') {
                out.append(' ');
                ++i;
            }
            continue;
        }
        out.append(c);
    }
    return out.trimmed();
}

QString decodeText(QByteArrayView rawValue) {
    const QByteArray text = unfold(rawValue);
    if (!text.contains("=?"))
        return MailCharset::decodeUnlabelled(text);
    QString out;
    QByteArray wordBytes; // the bytes of adjacent encoded words of one charset
    QByteArray wordCharset;
    bool haveWords = false;
    auto flushWords = [&] {
        if (haveWords)
            out += MailCharset::decode(wordBytes, wordCharset);
        wordBytes.clear();
        haveWords = false;
    };
    auto onlyBlanks = [](QByteArrayView bytes) {
        for (char c : bytes)
            if (!isBlank(c))
                return false;
        return true;
    };
    bool twoByte = false;
    const qsizetype n = text.size();
    qsizetype plainStart = 0; // raw bytes since the last encoded word start here
    qsizetype i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\x1b')
            trackEscape(text, i, twoByte);
        EncodedWord word;
        if (!twoByte && c == '=' && (parseEncodedWord(text, i, word) || parseFoldedEncodedWord(text, i, word))) {
            const QByteArrayView plain = QByteArrayView(text).sliced(plainStart, i - plainStart);
            if (haveWords && onlyBlanks(plain)) {
                // Blanks between two encoded words are not part of the text.
                if (wordCharset != word.charset)
                    flushWords();
            } else {
                flushWords();
                out += MailCharset::decodeUnlabelled(plain);
            }
            if (!haveWords) {
                wordCharset = word.charset;
                haveWords = true;
            }
            wordBytes.append(word.bytes);
            i += word.length;
            plainStart = i;
            continue;
        }
        ++i;
    }
    flushWords();
    out += MailCharset::decodeUnlabelled(QByteArrayView(text).sliced(plainStart));
    return out;
}

QList<QString> splitAddresses(QByteArrayView raw) {
    const QByteArray text = unfold(raw);
    QList<QString> entries;
    QByteArray current;
    bool quoted = false;
    int angle = 0;
    int comment = 0;
    bool twoByte = false;
    auto finish = [&] {
        const QString entry = decodeText(current).trimmed();
        if (!entry.isEmpty())
            entries.append(entry);
        current.clear();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\x1b')
            trackEscape(text, i, twoByte);
        if (twoByte) {
            current.append(c);
            continue;
        }
        if (quoted) {
            current.append(c);
            if (c == '\\' && i + 1 < n)
                current.append(text[++i]);
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (comment > 0) {
            current.append(c);
            if (c == '\\' && i + 1 < n)
                current.append(text[++i]);
            else if (c == '(')
                ++comment;
            else if (c == ')')
                --comment;
            continue;
        }
        switch (c) {
        case '"':
            quoted = true;
            break;
        case '(':
            comment = 1;
            break;
        case '<':
            ++angle;
            break;
        case '>':
            if (angle > 0)
                --angle;
            break;
        case ',':
            if (angle == 0) {
                finish();
                continue;
            }
            break;
        case ':':
            // "group: a, b;" - the group's name is no entry.
            if (angle == 0) {
                current.clear();
                continue;
            }
            break;
        case ';':
            if (angle == 0) {
                finish();
                continue;
            }
            break;
        default:
            break;
        }
        current.append(c);
    }
    finish();
    return entries;
}

} // namespace MailHeader
