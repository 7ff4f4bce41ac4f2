#pragma once
// The CSV import file as the import reads it, without window or database: CP932 text
// (an undecodable byte becomes U+FFFD and its line is listed in undecodableLines; NUL
// characters are dropped from the values), a line ending at CR LF or a lone CR (a lone LF
// stays inside its value), a header row of field names that decides the target, then
// one record per line. Quoted values holding commas are joined again without them;
// "|CRLF|", "|CR|", "|LF|" are decoded from the second column on; some columns lose
// their marker words or get their dates normalised (previewValue).
//
// Reading stops at the first error with the rows read so far and the message the
// window shows; it stops after ReinsReader::kMaxRows data rows with error 30006.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace CsvImportReader {

// CsvTargetKind values.
constexpr int kProperties = 0, kNoFile = 1, kCustomers = 3, kAgents = 4;

// The target of a header line: kProperties, kCustomers or kAgents; nullopt when refused.
std::optional<int> targetOfHeader(const QString& headerLine);

struct Message {
    QString text;
    int icon = 0; // MsgBox icon flag
    bool operator==(const Message&) const = default;
};

struct Result {
    bool refused = false;   // the header was refused: nothing was read
    int targetKind = kNoFile;
    QStringList headers;    // field names, quotes stripped
    // One entry per accepted data line: the n values, converted (the first without
    // line-break decoding).
    std::vector<QStringList> rows;
    std::optional<Message> message;
    // The lines of the file (the header is 1) holding bytes that are no CP932, each once.
    std::vector<int> undecodableLines;
};

// Reads a whole file's bytes.
Result read(QByteArrayView bytes);

// The value of a header's column as the preview shows it; throws VbError for a slash
// date that cannot be normalised.
QString previewValue(const QString& header, const QString& value);
// 2016/6/1 -> 16/06/01; throws VbError when a non-empty text has fewer than two "/".
QString normalizeSlashDate(const QString& text);
// A value holding a double quote anywhere loses its first and last character.
QString stripQuotes(const QString& value);
// Joins the quoted values of a line split into more pieces than there are names.
QStringList rejoin(QStringList pieces, int names);

} // namespace CsvImportReader
