#pragma once
// The clearing of the Message-ID ledger's error rows (module mMail): the failed
// messages of every account of the selected data set become new again, and what was
// cleared is kept in the month's log <yyyymm>_DeleteErrMailLog.txt of AppFolder
// (CP932, CR LF, appended to; one block per clearing).

namespace ldb {
class Database;
}

namespace mMail {

// Writes the log block and deletes every error row of メッセージIDマスタ<n>, in one
// transaction: rows are deleted only when the block was written. True on success,
// also when there was nothing to clear (then nothing is written); false on any error.
bool DeleteErrMailID();

// Appends the block of the error rows to the month's log; `written` tells whether
// there were rows. True unless an error occurred.
bool WriteDeleteErrMailLog(ldb::Database& mailDb, bool& written);

} // namespace mMail
