#pragma once
// The matching query: one wish turned into the Jet text of a query over T_取扱物件
// that finds the ordinary properties (物件分類 0) meeting every condition the wish
// sets. The customer list runs the number-only form and reads the property numbers;
// the matching window runs the list form, or appends " AND 物件番号=" and a number
// to test one property against the wish.
//
// Read besides the wish: ConfigSetting.WalkMode (0: bus, walk and distance count),
// ConfigSetting.EvaluationFunction (1: evaluation points count), and the master
// caches ConfigSetting.Syubetu[k].Tokusyoku (features) and ConfigSetting.Tokusen[k]
// (specials), of which only the number of entries matters.
//
// Values: whole numbers in decimal, Doubles in their shortest round-trip decimal form
// with "." (no exponent, no locale); every text between single quotes goes through
// ldb::sqltext::quoteText. The address stays a LIKE pattern: wildcards typed into
// it keep their meaning, as they do in every search field.

#include <QString>

#include "matching/wish/cCustMatch.h"

namespace mMatchingHelper {

// The refusal limits: a text is used only when it holds fewer than kMaxAndTerms
// "AND" (as mShellKt::CountAndTerms counts them) and at most kMaxQueryLength
// UTF-16 units.
inline constexpr int kMaxAndTerms = 99;
inline constexpr int kMaxQueryLength = 30000;

// Sets query to the text for the wish; fullRow selects the base query "mod0"
// (every column and the agents) instead of "mch0" (the matching list's columns);
// numberOnly selects "mchlst0" (物件番号 only) whatever fullRow says.
// A wish without any condition (the kind counting) gives "" without a message; a
// text over the limits shows "検索条件が複雑すぎます！！" / "検索条件を減らしてください"
// (exclamation icon) and gives "".
void BuildMatchingQuery(const cCustMatch& wish, QString& query, bool fullRow, bool numberOnly);
// The same text without the box, on any thread: "" for a wish without any condition,
// and "" with tooComplex set where BuildMatchingQuery shows its box.
QString MatchingQueryText(const cCustMatch& wish, bool fullRow, bool numberOnly, bool& tooComplex);

// Pieces of the text, for code that tests wishes in memory with the same meaning.
// The building age in months, counted from 西暦築年月 to now: an empty, missing or not
// 7-character value counts as January 1900, a month "00" as January.
const QString& AgeMonthsExpression();
// The LIKE pattern over a specials or features code: per entry of the list "1" where
// the code has "1", else "#", then "*". Empty when the code is not 200 characters,
// chooses nothing, or the list is empty.
QString CodePattern(const QString& code, qsizetype entries);

} // namespace mMatchingHelper
