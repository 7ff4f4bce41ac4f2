#pragma once
// The one record reader of the REINS data files. It decodes the file's bytes (a UTF-8
// or UTF-16 byte-order mark selects that encoding, anything else is CP932 with
// undecodable bytes replaced), cuts lines at CR LF or CR (at a bare LF only in a file
// that holds no CR at all, so a line break typed into a field stays in it), and splits each record
// into fields at commas. A field that opens with a double quote runs to the first
// double quote that is followed by a comma or by the end of the record, so a quoted
// comma stays in its field; a quote met first that closes without a comma (and is not
// half of a doubled quote, as in "abc"def) ends that field at its next comma, as an
// unquoted one. The quotes stay in the field (each reader unquotes the
// fields it means to). When a line ends inside such a quoted field, the record goes on
// with the next line (the line break kept in the field) only while the record split
// plainly has fewer fields than the reader needs; otherwise the opening quote protects
// nothing and the rest of the record splits at every comma.
//
// A line or record over 1 MiB (in the file's encoding) is a damaged file: next()
// throws VbError 6.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class ReinsRecordReader {
public:
    enum class Encoding { Cp932, Utf8, Utf16LE, Utf16BE };

    static constexpr qsizetype kMaxLineBytes = qsizetype(1) << 20;

    explicit ReinsRecordReader(QByteArrayView bytes);

    Encoding encoding() const { return m_encoding; }

    // The next record's fields; false at the end of the file. neededFields is the
    // number of fields the reader needs of a record (it decides the continuation of a
    // line that ends inside a quoted field).
    bool next(QStringList& fields, qsizetype neededFields);

private:
    bool nextLine(QStringView& line, QStringView& terminator);
    // The bytes a text takes in the file's encoding.
    qsizetype encodedLength(QStringView text) const;

    QString m_text;
    qsizetype m_pos = 0;
    Encoding m_encoding = Encoding::Cp932;
    bool m_lineFeedEnds = false;
};
