/*
 * Builds the bytes of outgoing mail, both header lines and bodies, in ISO-2022-JP or UTF-8.
 * textTokens, addressTokens and parameterTokens turn a value into tokens, and fold joins these
 * into lines, breaking only between them. Long text is first cut into pieces that each decode on
 * their own, so no character or escape sequence spans two encoded words or body lines. On the
 * ISO-2022-JP path katakana is widened before anything is measured, and replaced is handed down to
 * TextCodec.
 */
#include "platform/mail/MailEncode.h"

#include "platform/text/TextCodec.h"
#include "platform/text/TextConvert.h"

namespace {

// Counts a surrogate pair as 2 units and anything else, a lone surrogate included, as 1. The index
// must lie inside the text.
qsizetype codePointLength(QStringView text, qsizetype i) {
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
}

// Splits a (widened) text into pieces whose mail form takes at most maxBytes bytes,
// never inside a character.
QList<QString> pieces(QStringView text, qsizetype maxBytes) {
    QList<QString> out;
    qsizetype start = 0;
    qsizetype bytes = 0; // of the piece so far, without the final return to ASCII
    bool inJis = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = codePointLength(text, i);
        const QStringView ch = text.mid(i, len);
        const bool twoByte = TextCodec::toIso2022jpMail(ch).size() > 1;
        qsizetype add = twoByte ? 2 : 1;
        // Each switch of character set costs a 3-byte escape sequence, and a piece that ends in
        // JIS needs 3 more to return to ASCII. With a limit of 42 bytes, 18 kanji fit: 3 + 36 + 3
        // = 42.
        if (twoByte != inJis)
            add += 3;
        const qsizetype closing = twoByte ? 3 : 0;
        // After a cut the same character is measured again, because in a new piece it may need its
        // own escape sequence. The test i > start gives each piece at least one character, even
        // one over the limit; without it the loop would never advance.
        if (i > start && bytes + add + closing > maxBytes) {
            out.append(text.sliced(start, i - start).toString());
            start = i;
            bytes = 0;
            inJis = false;
            continue;
        }
        bytes += add;
        inJis = twoByte;
        i += len;
    }
    // An empty text gives one empty piece, which encodedWords skips.
    if (i > start || out.isEmpty())
        out.append(text.sliced(start, i - start).toString());
    return out;
}

// Splits a text into pieces of at most maxBytes bytes of UTF-8, never inside a character.
QList<QString> utf8Pieces(QStringView text, qsizetype maxBytes) {
    QList<QString> out;
    qsizetype start = 0;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = codePointLength(text, i);
        const qsizetype add = text.mid(i, len).toUtf8().size();
        // The size of a character in UTF-8 does not depend on its neighbours, so after a cut it is
        // counted straight into the new piece.
        if (i > start && bytes + add > maxBytes) {
            out.append(text.sliced(start, i - start).toString());
            start = i;
            bytes = 0;
        }
        bytes += add;
        i += len;
    }
    if (i > start || out.isEmpty())
        out.append(text.sliced(start, i - start).toString());
    return out;
}

// The text with every line break (CR, LF or CR LF) as CR LF.
QString withCrLf(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 32 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out.append(QStringLiteral("\r\n"));
            // The LF of a CR LF is skipped so that the pair makes one break; LF followed by CR
            // still makes two.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

// The characters that make addressTokens put a display name in quotes.
bool isSpecial(QChar c) {
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    return specials.contains(c);
}

QString withoutLineBreaks(QStringView text) {
    QString s = text.toString();
    // The pair is replaced first so that CR LF leaves one space, not two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

// Takes only text that passed isPlainHeaderText, since the cast keeps just the low byte of each
// character. A quote or backslash inside gets a backslash before it.
QByteArray quoted(QStringView plain) {
    QByteArray out("\"");
    for (QChar c : plain) {
        if (c == u'"' || c == u'\\')
            out.append('\\');
        out.append(static_cast<char>(c.unicode()));
    }
    out.append('"');
    return out;
}

} // namespace

namespace MailEncode {

bool carries(QStringView text) {
    QString replaced;
    // The encoded bytes are dropped; only what lands in replaced counts. ESC, SO and SI there do
    // not make the answer false.
    TextCodec::toIso2022jpMail(text, &replaced);
    for (QChar c : replaced)
        if (c != QChar(0x1B) && c != QChar(0x0E) && c != QChar(0x0F))
            return false;
    return true;
}

// Control characters other than the tab, and DEL, make a text not plain, so it gets encoded. An
// empty text is plain.
bool isPlainHeaderText(QStringView text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u != u'\t' && (u < 0x20 || u > 0x7E))
            return false;
    }
    return true;
}

QList<QByteArray> encodedWords(QStringView text, QString* replaced, Charset charset) {
    if (charset == Charset::Utf8) {
        // "=?UTF-8?B?" + base64 + "?=": 12 characters around at most 60 of base64,
        // which carry 45 bytes.
        static const QByteArray utf8Prefix("=?UTF-8?B?");
        constexpr qsizetype maxBytes = (kMaxEncodedWord - 12) / 4 * 3;
        QList<QByteArray> words;
        for (const QString& piece : utf8Pieces(text, maxBytes))
            if (!piece.isEmpty())
                words.append(utf8Prefix + piece.toUtf8().toBase64() + "?=");
        return words;
    }
    const QString wide = TextConvert::toWideKatakana(text.toString());
    // "=?ISO-2022-JP?B?" + base64 + "?=": 18 characters around at most 56 of base64,
    // which carry 42 bytes.
    static const QByteArray prefix("=?ISO-2022-JP?B?");
    // Dividing before multiplying rounds down to whole base64 groups of four characters, each
    // carrying 3 bytes.
    constexpr qsizetype maxBase64 = (kMaxEncodedWord - 18) / 4 * 4;
    constexpr qsizetype maxBytes = maxBase64 / 4 * 3;
    QList<QByteArray> words;
    for (const QString& piece : pieces(wide, maxBytes)) {
        if (piece.isEmpty())
            continue;
        // Every piece is encoded by itself, so each word starts in ASCII and can be decoded
        // without the one before it.
        const QByteArray bytes = TextCodec::toIso2022jpMail(piece, replaced);
        words.append(prefix + bytes.toBase64() + "?=");
    }
    return words;
}

QByteArray body(QStringView text, QString* replaced, Charset charset) {
    if (charset == Charset::Utf8) {
        // Line breaks must be made CR LF before the base64 step; afterwards they are part of the
        // data, and the breaks added every 76 characters only divide the encoded text.
        const QByteArray encoded = withCrLf(text).toUtf8().toBase64();
        QByteArray lines;
        lines.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
        for (qsizetype i = 0; i < encoded.size(); i += 76) {
            lines.append(encoded.constData() + i, std::min<qsizetype>(76, encoded.size() - i));
            lines.append("\r\n");
        }
        return lines;
    }
    const QString wide = TextConvert::toWideKatakana(text.toString());
    QByteArray out;
    out.reserve(wide.size() * 2 + 16);
    qsizetype lineStart = 0;
    const qsizetype n = wide.size();
    // Writes a line without its final break, which the caller adds. A line over kMaxBodyLine bytes
    // goes out as several lines, with breaks the text did not have.
    auto emitLine = [&](QStringView line) {
        QByteArray encoded = TextCodec::toIso2022jpMail(line, replaced);
        if (encoded.size() <= kMaxBodyLine) {
            out.append(encoded);
            return;
        }
        const QList<QString> parts = pieces(line, kMaxBodyLine);
        for (qsizetype k = 0; k < parts.size(); ++k) {
            if (k > 0)
                out.append("\r\n");
            out.append(TextCodec::toIso2022jpMail(parts[k], replaced));
        }
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = wide[i];
        if (c == u'\r' || c == u'\n') {
            emitLine(QStringView(wide).sliced(lineStart, i - lineStart));
            out.append("\r\n");
            if (c == u'\r' && i + 1 < n && wide[i + 1] == u'\n')
                ++i;
            ++i;
            lineStart = i;
            continue;
        }
        ++i;
    }
    // Text after the last break goes out without a break of its own, and a text that ends in a
    // break gets no extra empty line.
    if (lineStart < n)
        emitLine(QStringView(wide).sliced(lineStart));
    return out;
}

QByteArray fold(QByteArrayView name, const QList<QByteArray>& tokens) {
    QByteArray out;
    QByteArray line = name.toByteArray() + ':';
    bool first = true;
    for (const QByteArray& token : tokens) {
        if (token.isEmpty())
            continue;
        // The 1 is the space before the token. The first token stays beside the name whatever its
        // length, and a later one wider than kFoldWidth gets a line to itself, since tokens are
        // not cut here.
        if (!first && line.size() + 1 + token.size() > kFoldWidth) {
            out.append(line);
            out.append("\r\n");
            // The leading space marks the line as a continuation of the same header.
            line = " " + token;
        } else {
            line.append(' ');
            line.append(token);
        }
        first = false;
    }
    out.append(line);
    out.append("\r\n");
    return out;
}

QList<QByteArray> textTokens(QStringView value, QString* replaced, Charset charset) {
    const QString text = withoutLineBreaks(value);
    if (!isPlainHeaderText(text))
        return encodedWords(text, replaced, charset);
    QList<QByteArray> tokens;
    // Runs of spaces shrink to one, because fold puts a single space between tokens. In encoded
    // words the spaces are kept.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        tokens.append(word.toLatin1());
    return tokens;
}

QString addressOf(QStringView entry) {
    const qsizetype lt = entry.indexOf(u'<');
    // The search starts at the '<', so a '>' earlier in the entry is not taken for its partner.
    // Without a pair the whole entry is the address.
    const qsizetype gt = lt < 0 ? -1 : entry.indexOf(u'>', lt);
    if (lt >= 0 && gt > lt)
        return entry.sliced(lt + 1, gt - lt - 1).trimmed().toString();
    return entry.trimmed().toString();
}

QList<QByteArray> addressTokens(QStringView entryView, QString* replaced, Charset charset) {
    const QString entry = withoutLineBreaks(entryView).trimmed();
    const qsizetype lt = entry.indexOf(u'<');
    const qsizetype gt = lt < 0 ? -1 : entry.indexOf(u'>', lt);
    if (lt < 0 || gt < lt)
        return textTokens(entry, replaced, charset);
    QString phrase = entry.left(lt).trimmed();
    const QString address = entry.mid(lt + 1, gt - lt - 1).trimmed();
    QList<QByteArray> tokens;
    if (!phrase.isEmpty()) {
        if (isPlainHeaderText(phrase)) {
            const bool isQuoted = phrase.size() >= 2 && phrase.startsWith(u'"') && phrase.endsWith(u'"');
            bool needsQuotes = false;
            for (QChar c : phrase)
                needsQuotes = needsQuotes || isSpecial(c);
            // The phrase stays one token, so it is not folded inside. Sales Tokyo goes out bare,
            // Sales, Tokyo gains quotes, and a phrase that already has them is left alone.
            tokens.append(isQuoted || !needsQuotes ? phrase.toLatin1() : quoted(phrase));
        } else {
            // Quotes are only header syntax; encoded along with the name they would show up as
            // part of it, so they and their escapes are undone first.
            if (phrase.size() >= 2 && phrase.startsWith(u'"') && phrase.endsWith(u'"')) {
                phrase = phrase.mid(1, phrase.size() - 2);
                phrase.replace(QStringLiteral("\\\""), QStringLiteral("\""));
                phrase.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            }
            tokens += encodedWords(phrase, replaced, charset);
        }
    }
    // An encoded word may not stand for an address, so one with other characters goes out as raw
    // UTF-8 under either charset.
    if (isPlainHeaderText(address))
        tokens.append('<' + address.toLatin1() + '>');
    else
        tokens.append('<' + address.toUtf8() + '>');
    return tokens;
}

QList<QByteArray> parameterTokens(QByteArrayView name, QStringView valueView, QString* replaced, Charset charset) {
    const QString value = withoutLineBreaks(valueView);
    if (isPlainHeaderText(value))
        return {name.toByteArray() + '=' + quoted(value)};
    QList<QByteArray> words = encodedWords(value, replaced, charset);
    // first and last below need a list that is not empty.
    if (words.isEmpty())
        return {name.toByteArray() + "=\"\""};
    // One pair of quotes encloses all the words: the opening one joins the first token and the
    // closing one the last, which leaves fold free to break between words.
    words.first().prepend(name.toByteArray() + "=\"");
    words.last().append('"');
    return words;
}

} // namespace MailEncode
