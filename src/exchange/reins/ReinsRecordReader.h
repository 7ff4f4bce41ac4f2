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
//
// The reader takes the file from its device a block at a time and holds only the text of
// the current record and the block it came from; it looks through the file once first
// (block by block) to learn whether it holds a CR.

#include <QBuffer>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <memory>

class ReinsRecordReader {
public:
    enum class Encoding { Cp932, Utf8, Utf16LE, Utf16BE };

    static constexpr qsizetype kMaxLineBytes = qsizetype(1) << 20;

    // The bytes one read from the device takes (even, so a UTF-16 unit is never cut).
    static constexpr qsizetype kReadBytes = qsizetype(1) << 16;

    // Reads the device from its current position to its end; the device must be open
    // for reading and allow seeking.
    explicit ReinsRecordReader(QIODevice& file);
    // A copy of the bytes, read the same way.
    explicit ReinsRecordReader(QByteArrayView bytes);

    Encoding encoding() const { return m_encoding; }

    // The next record's fields; false at the end of the file. neededFields is the
    // number of fields the reader needs of a record (it decides the continuation of a
    // line that ends inside a quoted field).
    bool next(QStringList& fields, qsizetype neededFields);

    // Whether the text read so far ends with a CR or LF (once next() returned false: whether
    // the file's last line has its line break).
    bool endsWithLineBreak() const { return m_lastChar == u'\n' || m_lastChar == u'\r'; }

private:
    void start();
    bool holdsCarriageReturn();
    // Appends the next block's text to m_text; sets m_atEnd at the file's end.
    void fill();
    bool nextLine(QStringView& line, QString& terminator);
    // The bytes a text takes in the file's encoding.
    qsizetype encodedLength(QStringView text) const;

    QByteArray m_raw;
    std::unique_ptr<QBuffer> m_buffer;
    QIODevice* m_file = nullptr;
    QStringDecoder m_decoder;
    QByteArray m_pending; // CP932 bytes after the block's last CR or LF
    qint64 m_bytesRead = 0;
    bool m_atEnd = false;
    QChar m_lastChar;
    QString m_text;
    qsizetype m_pos = 0;
    Encoding m_encoding = Encoding::Cp932;
    bool m_lineFeedEnds = false;
};
