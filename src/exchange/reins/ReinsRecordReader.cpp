#include "exchange/reins/ReinsRecordReader.h"

#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

#include <QStringDecoder>

namespace {

constexpr qsizetype kStrayQuote = -2;

// The first double quote after `from` that is followed by a comma or the record's end; -1 when
// none. With strayEnds, a quote followed by another character that is not half of a doubled
// quote ("abc"def) ends the search first with kStrayQuote: the field was never quoted whole.
qsizetype findCloser(QStringView rec, qsizetype from, bool strayEnds) {
    const qsizetype n = rec.size();
    for (qsizetype j = rec.indexOf(u'"', from); j >= 0; j = rec.indexOf(u'"', j + 1)) {
        if (j + 1 == n || rec[j + 1] == u',')
            return j;
        if (strayEnds && rec[j + 1] != u'"' && rec[j - 1] != u'"')
            return kStrayQuote;
    }
    return -1;
}

// Splits rec from `from` into fields appended to out. Returns -1 when the record is
// split to its end, or the position of a quoted field that the record ends inside
// (its field and the rest of the record are then not appended).
qsizetype splitFrom(QStringView rec, qsizetype from, QStringList& out) {
    const qsizetype n = rec.size();
    qsizetype i = from;
    for (;;) {
        const qsizetype j = i < n && rec[i] == u'"' ? findCloser(rec, i + 1, true) : kStrayQuote;
        if (j != kStrayQuote) {
            if (j < 0)
                return i;
            out.append(rec.mid(i, j + 1 - i).toString());
            if (j + 1 == n)
                return -1;
            i = j + 2; // past the comma
            if (i == n) {
                out.append(QString());
                return -1;
            }
            continue;
        }
        const qsizetype c = rec.indexOf(u',', i);
        if (c < 0) {
            out.append(rec.mid(i).toString());
            return -1;
        }
        out.append(rec.mid(i, c - i).toString());
        i = c + 1;
        if (i == n) {
            out.append(QString());
            return -1;
        }
    }
}

// Every comma cuts, from `from` to the end.
void splitPlain(QStringView rec, qsizetype from, QStringList& out) {
    qsizetype i = from;
    for (;;) {
        const qsizetype c = rec.indexOf(u',', i);
        if (c < 0) {
            out.append(rec.mid(i).toString());
            return;
        }
        out.append(rec.mid(i, c - i).toString());
        i = c + 1;
    }
}

} // namespace

ReinsRecordReader::ReinsRecordReader(QIODevice& file) : m_file(&file) {
    start();
}

ReinsRecordReader::ReinsRecordReader(QByteArrayView bytes)
    : m_raw(bytes.toByteArray()), m_buffer(std::make_unique<QBuffer>(&m_raw)) {
    m_buffer->open(QIODevice::ReadOnly);
    m_file = m_buffer.get();
    start();
}

void ReinsRecordReader::start() {
    const QByteArray head = m_file->peek(3);
    const auto starts = [&](std::initializer_list<unsigned char> bom) {
        if (head.size() < qsizetype(bom.size()))
            return false;
        qsizetype k = 0;
        for (unsigned char b : bom)
            if (static_cast<unsigned char>(head[k++]) != b)
                return false;
        return true;
    };
    if (starts({0xEF, 0xBB, 0xBF})) {
        m_encoding = Encoding::Utf8;
        m_file->skip(3);
        m_decoder = QStringDecoder(QStringDecoder::Utf8);
    } else if (starts({0xFF, 0xFE})) {
        m_encoding = Encoding::Utf16LE;
        m_file->skip(2);
        m_decoder = QStringDecoder(QStringDecoder::Utf16LE);
    } else if (starts({0xFE, 0xFF})) {
        m_encoding = Encoding::Utf16BE;
        m_file->skip(2);
        m_decoder = QStringDecoder(QStringDecoder::Utf16BE);
    }
    m_lineFeedEnds = !holdsCarriageReturn();
}

bool ReinsRecordReader::holdsCarriageReturn() {
    const qint64 from = m_file->pos();
    const bool wide = m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf16BE;
    const int low = m_encoding == Encoding::Utf16BE ? 1 : 0;
    bool found = false;
    for (QByteArray block = m_file->read(kReadBytes); !found && !block.isEmpty(); block = m_file->read(kReadBytes)) {
        if (!wide) {
            found = block.contains('\r');
            continue;
        }
        for (qsizetype i = 0; i + 1 < block.size() && !found; i += 2)
            found = block[i + low] == '\r' && block[i + 1 - low] == '\0';
    }
    m_file->seek(from);
    return found;
}

void ReinsRecordReader::fill() {
    const QByteArray block = m_file->read(kReadBytes);
    m_bytesRead += block.size();
    QString text;
    if (m_encoding != Encoding::Cp932) {
        text = m_decoder.decode(block);
        // A UTF-16 unit the file ends inside is an undecodable character.
        if (block.isEmpty() && m_encoding != Encoding::Utf8 && m_bytesRead % 2 != 0)
            text += QChar::ReplacementCharacter;
    } else {
        // CR and LF are never the second byte of a CP932 character: a block cut after its
        // last one never splits a character.
        m_pending += block;
        qsizetype cut = m_pending.size();
        if (!block.isEmpty()) {
            cut = std::max(m_pending.lastIndexOf('\n'), m_pending.lastIndexOf('\r')) + 1;
            if (cut == 0 && m_pending.size() > kMaxLineBytes)
                throw VbError(6, VbError::describe(6));
        }
        text = TextCodec::fromCp932(QByteArrayView(m_pending).first(cut));
        m_pending.remove(0, cut);
    }
    if (block.isEmpty())
        m_atEnd = true;
    if (!text.isEmpty())
        m_lastChar = text.back();
    m_text += text;
}

qsizetype ReinsRecordReader::encodedLength(QStringView text) const {
    switch (m_encoding) {
    case Encoding::Cp932:
        return TextCodec::cp932Length(text);
    case Encoding::Utf8: {
        qsizetype bytes = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;
        }
        return bytes;
    }
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        break;
    }
    return text.size() * 2;
}

bool ReinsRecordReader::nextLine(QStringView& line, QString& terminator) {
    qsizetype e = m_pos;
    for (;;) {
        const qsizetype n = m_text.size();
        const QChar* d = m_text.constData();
        while (e < n && d[e] != u'\r' && (d[e] != u'\n' || !m_lineFeedEnds))
            ++e;
        // A CR at the text's end may be the first half of a CR LF.
        if (m_atEnd || (e < n && (d[e] != u'\r' || e + 1 < n)))
            break;
        if (e - m_pos > kMaxLineBytes)
            throw VbError(6, VbError::describe(6));
        m_text.remove(0, m_pos);
        e -= m_pos;
        m_pos = 0;
        fill();
    }
    const qsizetype n = m_text.size();
    if (m_pos >= n)
        return false;
    const QChar* d = m_text.constData();
    line = QStringView(d + m_pos, e - m_pos);
    qsizetype after = e;
    if (e < n) {
        after = (d[e] == u'\r' && e + 1 < n && d[e + 1] == u'\n') ? e + 2 : e + 1;
    }
    terminator = QStringView(d + e, after - e).toString();
    m_pos = after;
    // No encoding takes more than three bytes a unit: short lines need no count.
    if (line.size() > kMaxLineBytes / 3 && encodedLength(line) > kMaxLineBytes)
        throw VbError(6, VbError::describe(6));
    return true;
}

bool ReinsRecordReader::next(QStringList& fields, qsizetype neededFields) {
    QStringView line;
    QString terminator;
    if (!nextLine(line, terminator))
        return false;
    fields.clear();
    qsizetype open = splitFrom(line, 0, fields);
    if (open < 0)
        return true;

    // The line ends inside a quoted field: the record may go on with the next lines.
    QString rec = line.toString();
    qsizetype recordBytes = encodedLength(line);
    qsizetype commas = QStringView(rec).mid(open).count(u',');
    for (;;) {
        const qsizetype alone = fields.size() + 1 + commas;
        QStringView more;
        QString moreTerminator;
        if (alone >= neededFields || !nextLine(more, moreTerminator)) {
            splitPlain(rec, open, fields);
            return true;
        }
        const qsizetype oldLength = rec.size();
        recordBytes += encodedLength(terminator) + encodedLength(more);
        if (recordBytes > kMaxLineBytes)
            throw VbError(6, VbError::describe(6));
        rec += terminator;
        rec += more;
        terminator = moreTerminator;
        const qsizetype closer = findCloser(rec, std::max(open + 1, oldLength), false);
        if (closer < 0) {
            commas += more.count(u',');
            continue;
        }
        fields.append(rec.mid(open, closer + 1 - open));
        if (closer + 1 == rec.size())
            return true;
        if (closer + 2 == rec.size()) {
            fields.append(QString());
            return true;
        }
        open = splitFrom(rec, closer + 2, fields);
        if (open < 0)
            return true;
        commas = QStringView(rec).mid(open).count(u',');
    }
}
