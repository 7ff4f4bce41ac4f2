#pragma once
// The parts of a mail search run that need no window: the word test of one stored
// message file and the batched look-up of the found files in the message index
// メールフォルダ<n>. The search window (fMailSrch) reads its controls into these
// structs once per run.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class MimeMessage;

namespace ldb {
class Database;
class Recordset;
} // namespace ldb

namespace MailSearch {

// The word fields of a run: 0 sender, 1 subject, 2 body.
struct WordTerms {
    bool ticked[3] = {false, false, false};
    QString words[3];
    // cmbTextSelect "OR": one word of a field is enough; otherwise every word.
    bool anyWord = false;
    // optAddOr(1) "いずれかを含む": one given field is enough; otherwise every given field.
    bool anyField = false;
};

// Whether the words (full-width blanks read as blanks, split at every blank, so two
// blanks in a row give an empty word, found in every text) occur in text, letter
// case ignored: any of them (anyWord) or all of them.
bool MatchWords(const QString& text, const QString& words, bool anyWord);

// The text the body words are tested on: the body of a message without parts;
// otherwise the last part, in order, whose first header line (lower case) names
// text/plain (not empty), else text/html (not blank), else content-description:
// notification (not empty), each without "name=".
QString SearchBody(const MimeMessage& message);

// Whether the message file passes the word fields; a file that cannot be read or
// parsed does not. With no field ticked every readable file passes.
bool MatchMailFile(const QString& nativePath, const WordTerms& terms);

// The word test of one folder's files, worked out ahead on up to eight worker threads
// and taken in the files' order. result(i) gives file i's test, testing it on the
// calling thread when no worker has taken it yet; while a worker is on it, it waits at
// most waitMs and leaves ready false. Destroying the matcher stops the workers before
// their next file.
class FileMatcher {
public:
    FileMatcher(const QStringList& nativePaths, const WordTerms& terms);
    ~FileMatcher();
    FileMatcher(const FileMatcher&) = delete;
    FileMatcher& operator=(const FileMatcher&) = delete;
    bool result(int i, int waitMs, bool& ready);

private:
    struct Shared;
    std::shared_ptr<Shared> d;
};

// The conditions tested in the index. Each date row is its year, month and day texts
// as the window accepted them (year four digits, month and day two, or empty).
struct IndexConditions {
    QString custNumber;  // none when empty or 0
    int attachments = 0; // 0 全て, 1 有り, 2 無し
    int importance = 0;  // 0 全て, 1 重要, 2 通常, 3 軽度
    int callType = 0;    // 1 customers' mails (分類 1), 2 agents' (分類 2), else none
    QString fromYear, fromMonth, fromDay;
    QString toYear, toMonth, toDay;
};

// Identifiers per index query.
constexpr int kBatchSize = 11;

// The query of one batch of count identifiers over table, every value bound: the
// identifiers first, then the conditions' values (appended to params).
QString BatchQuery(const QString& table, int count, const IndexConditions& conditions, QVariantList& params);

// Looks the identifiers up, kBatchSize per query, in their order: each query's open
// result goes to batch (every query, also an empty result); batch returns false to
// stop before the next query. Errors reach the caller; the result is closed after
// each call.
void LookUpMails(ldb::Database& db, const QString& table, const QStringList& goids, const IndexConditions& conditions,
                 const std::function<bool(ldb::Recordset&)>& batch);

} // namespace MailSearch
