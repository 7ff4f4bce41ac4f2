#pragma once
// A free text typed into a search box as one parenthesised condition over one text
// column, for a caller to join into its WHERE: the customer search (氏名, 接客履歴, メモ,
// the e-mail columns) and the mail sorting rules (アドレス).
//
//     cSearchMemo::SearchMemo(u"山田　太郎"_qs, u"氏名"_qs, cSearchMemo::AllWords, cSearchMemo::Contains)
//         == "(氏名 like '*山田*' and 氏名 like '*太郎*')"
//
// Words are split at blanks (a full-width blank counts as one); empty pieces add nothing,
// and a text without a word gives an empty result. Each word is one quoted literal
// (quotes doubled); the LIKE wildcards a user types ("*", "?", "#") keep their meaning, as
// the search boxes offer, and a typed "[" is a character. The column name is one of the callers' fixed names:
// it is written as given and must be a plain column name (DbError 3075 otherwise).

#include <QString>

namespace cSearchMemo {

// How the words are joined: 2 every word must match (" and "), any other value one is enough (" or ").
enum SearchType { AnyWord = 1, AllWords = 2 };
// How a word is compared: 1 contains, 2 begins with, 3 equals, any other value differs.
enum SearchCompType { Contains = 1, BeginsWith = 2, Equals = 3, Differs = 4 };

QString SearchMemo(const QString& strData, const QString& strFieldName, long enmSearchType, long enmSearchCompType);

} // namespace cSearchMemo
