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

ReinsRecordReader::ReinsRecordReader(QByteArrayView bytes) {
    const auto starts = [&](std::initializer_list<unsigned char> bom) {
        if (bytes.size() < qsizetype(bom.size()))
            return false;
        qsizetype k = 0;
        for (unsigned char b : bom)
            if (static_cast<unsigned char>(bytes[k++]) != b)
                return false;
        return true;
    };
    if (starts({0xEF, 0xBB, 0xBF})) {
        m_encoding = Encoding::Utf8;
        m_text = QString::fromUtf8(bytes.sliced(3));
    } else if (starts({0xFF, 0xFE})) {
        m_encoding = Encoding::Utf16LE;
        QStringDecoder dec(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        m_text = dec.decode(bytes.sliced(2));
    } else if (starts({0xFE, 0xFF})) {
        m_encoding = Encoding::Utf16BE;
        QStringDecoder dec(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        m_text = dec.decode(bytes.sliced(2));
    } else {
        m_text = TextCodec::fromCp932(bytes);
    }
    m_lineFeedEnds = !m_text.contains(u'\r');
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

bool ReinsRecordReader::nextLine(QStringView& line, QStringView& terminator) {
    const qsizetype n = m_text.size();
    if (m_pos >= n)
        return false;
    const QChar* d = m_text.constData();
    qsizetype e = m_pos;
    while (e < n && d[e] != u'\r' && (d[e] != u'\n' || !m_lineFeedEnds))
        ++e;
    line = QStringView(d + m_pos, e - m_pos);
    qsizetype after = e;
    if (e < n) {
        after = (d[e] == u'\r' && e + 1 < n && d[e + 1] == u'\n') ? e + 2 : e + 1;
    }
    terminator = QStringView(d + e, after - e);
    m_pos = after;
    // No encoding takes more than three bytes a unit: short lines need no count.
    if (line.size() > kMaxLineBytes / 3 && encodedLength(line) > kMaxLineBytes)
        throw VbError(6, VbError::describe(6));
    return true;
}

bool ReinsRecordReader::next(QStringList& fields, qsizetype neededFields) {
    QStringView line, terminator;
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
        QStringView more, moreTerminator;
        if (alone >= neededFields || m_pos >= m_text.size() || !nextLine(more, moreTerminator)) {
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
