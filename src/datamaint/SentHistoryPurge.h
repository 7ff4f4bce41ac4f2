#pragma once
// The purge of sent history whose property is gone: for the base data set and each
// numbered one ("送信済みリスト", "送信済みリスト1", ...) the rows whose 物件番号 is in
// neither property table are deleted, all sets in one transaction (an error in any set
// leaves every table as it was). Throws the database error.

#include <functional>

namespace ldb { class Database; }

namespace SentHistoryPurge {

// numberedSets: the numbered data sets besides the base set. progress(done) after each
// set. Returns the number of data sets visited.
int Run(ldb::Database& db, int numberedSets, const std::function<void(int)>& progress = {});

} // namespace SentHistoryPurge
