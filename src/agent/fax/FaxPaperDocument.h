#pragma once
// The office's FAX paper filled as a word-processing document: a copy of the paper with
// the office's and the addressee's texts in its bookmarks and the export workbook's table
// at its end, for the user to print or fax. The paper is a user file kept in Temp\; only
// Office Open XML papers (.docx, .dotx, .docm, .dotm: a zip holding word/document.xml)
// can be filled here (CanFill). An older binary paper (.dot, .doc) is handed to the
// desktop's office suite first (Convert), which writes it as such a document with its
// layout and bookmarks; without the suite it cannot be filled.

#include <QList>
#include <QString>

#include "agent/fax/FaxExport.h"

namespace FaxPaperDocument {

// Whether the paper is a document this module can fill.
bool CanFill(const QString& paperPath);

// The paper written as a word-processing document by the desktop's office suite
// (soffice --headless --convert-to docx, an argument list, its own profile), into
// "paper/" of the process's work folder; the paper is only read. The suite is the
// program "soffice" beside the executable, else soffice or libreoffice of the system
// PATH, each taken only as Launcher::findProgram allows (never inside AppFolder). The
// wait serves events and holds the input, for at most the converter's time; a run that
// outlasts it is ended. Empty, with a log line, when there is no suite, it does not
// start, runs out of time or leaves no document that CanFill; the caller then draws
// its own page.
QString Convert(const QString& paperPath);
// The converter instead of the suite's lookup (tests: a program path, even one that is
// not there) and its time in milliseconds; an empty path restores the lookup and 60 s.
void setConverter(const QString& program, int msecs = 60000);

// The filled copy's path: the process's work folder "fax" (Temp\<user>\fax<pid>\) + the
// paper's base name + ".docx", so neither the paper nor another user's copy is written.
// AppError when the folder cannot be made.
QString FilledPath(const QString& paperPath);

// Writes the filled copy to target (replaced whole; the paper is only read):
// - each bookmark of the list, in its order, gets its text in place of what the bookmark
//   held (with the first replaced run's look; CR LF as a line break); a bookmark the paper
//   does not have is skipped;
// - a new paragraph at the end holds the table of the workbook's first sheet: its first
//   row a heading repeated on every page, the rows centred on the page, the cells centred
//   vertically, with the sheet's column widths, fonts, fills and alignments.
// AppError when the paper or the workbook cannot be read or the copy cannot be written.
void Fill(const QString& paperPath, const QList<FaxExport::CoverBookmark>& bookmarks, const QString& workbookPath,
          const QString& target);

} // namespace FaxPaperDocument
