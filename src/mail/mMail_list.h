#pragma once
// Helpers of the mail lists that need no list control: date-group captions, word
// conditions, size texts and the counts of stored mails.

#include <QString>

#include "core/shellkt/StoreTables.h"

namespace mMail {

// The date-group caption of a list row: weekday is today's (Sunday 1 .. Saturday 7),
// days the whole days from the mail's date to today (negative: a future date). "今日",
// "昨日", "一昨日", "今週", "先週", "２週間前", "３週間前" or "それ以前"; "" when it is
// the caption returned last (no new group). first (the list's first row) forgets that
// caption. The caption is shared by all lists, which are built one after another.
QString GetDateGroupName(int weekday, int days, bool first);

// "(" + field Like '*word*' joined by way ("AND"/"OR") + ")": the words split at blanks
// and full-width spaces, empty words dropped ("" when no word is left); each word is
// written as a quoted text, so its apostrophes stay part of the search and its
// wildcards stay live, a typed '[' matched as itself.
QString MakeLikeCondition(const QString& field, const QString& words, const QString& way);

// "1.5 KB", "1.0 MB", "2.1 GB": base 1000, one decimal place rounded half away from zero.
QString FormatMailSize(qint32 bytes);

// The count text of a customer's (kind 0) or agent's (kind 1) stored mails outside the
// deleted-mail folder, with the words condition of the history list: modeCode 0 all
// ("総件数： n件 " and, when there are any, the received and sent counts), 1 received, 2
// sent (the total alone). An empty number gives "" without opening anything; number
// must be digits (error 13 otherwise). set: the data set counted (none: the selected one).
QString GetMailHistoryCount(const QString& number, const QString& words, const QString& way, int modeCode,
                            int kind, const StoreTables::DataSet& set = std::nullopt);

// The stored mails of the current data set (every folder) whose account belongs to it;
// 0 without touching the database when defaultAccount is 0 or less.
qint64 GetMailCount(int defaultAccount);

} // namespace mMail
