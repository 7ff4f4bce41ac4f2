#pragma once
// The binary spreadsheet workbook (.xls): BIFF8 records in the "Workbook" stream of an
// OLE compound file, read into the same model as an Office Open XML template
// (XlsTemplateReport::Book).
//
// The container: the header, the sector allocation table with its extension chain
// (DIFAT), the directory, the mini stream for small streams. The records: the sheets
// (BOUNDSHEET and each sheet's own records), the shared strings (SST with its CONTINUE
// records), fonts, cell formats (XF, PALETTE), cell values (texts, numbers of every
// stored form, booleans and errors, formulas' stored results), merged cells, column
// widths, row heights, the paper, orientation and margins. Like the .xlsx reader it
// ignores number formats, print areas, pictures and everything else.
//
// The file comes from outside: every length, offset and sector number is checked, and a
// sector chain that runs in a loop or out of the file makes the file damaged, as do more
// than a million cells. A damaged file, an encrypted one (FILEPASS) and one of BIFF5 or
// older (Excel 95 and before) are not read.

#include <QByteArray>
#include <QString>

#include "platform/print/XlsTemplateReport.h"

namespace XlsBinaryBook {

// Larger files are not taken as templates.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// Fills book from the file's bytes; an empty text when it was read, else why not
// ("damaged sector chain", "encrypted", "BIFF5 or older" ...), book then unchanged.
QString read(const QByteArray& file, XlsTemplateReport::Book& book);

} // namespace XlsBinaryBook
