#pragma once
// Completes a new or incomplete installation before the start-up proper: the data
// folders, the default settings files shipped in the program's share/ folder (copied
// only where missing), and the databases from the schema registry with the rows a new
// database starts with. A main database created here also gets the marker tables of
// the one-time data fixes, so that a new database counts as already fixed. Running it
// again changes nothing.

#include <QString>
#include <QStringList>

namespace Installation {

// The folders every installation has (system path texts, relative to AppFolder).
QStringList folders();
// The program's folder of default files (share/).
QString shareFolder();
// Copies every file of share/ that AppFolder lacks (same relative path).
void copyDefaultFiles();
// The first of the data folder and its system, db and log folders in which no file
// can be made (native path); "" when all can be written.
QString UnwritableFolder();
// The whole step. A data folder that cannot be written ends it with one message. Before
// any database is opened, a swap a killed restore or compaction recorded is finished
// and ended processes' temporary files in db\ go; a swap that cannot be ended is named
// in a box (try again, go on as the files are, or end the start) and its files stay.
// A missing or empty (0-byte) main database is not made anew while data is about: the
// copies found (compaction backup, a file a restore replaced, a daily backup; each
// that cannot be used with the reason) and the mail database are listed, the newest
// usable copy is offered back (No ends the start; it is put back under the files'
// exclusive locks only while still missing, else another PC's is used), and with none
// usable a new database is made only when the office answers Yes to that question.
// A damaged main database is offered for repair first. False when the start must end
// (folder not writable, repair declined or failed, no database chosen): the program
// then ends.
bool Run();

} // namespace Installation
