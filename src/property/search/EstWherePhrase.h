#pragma once
// The WHERE phrase of the property search window: the condition values
// (EstSrchConditions) turned into the Jet text that cSQLEstBuilder takes as
// WhereParts, and the class pattern it takes as ClassPattern.
//
//     cRoomConverter rooms;                 // the window's converter (B_間取マスタ)
//     const EstWherePhrase::Result r = EstWherePhrase::BuildWherePhrase(conditions, rooms);
//     if (r.refused) return;                // too complex: the user was told
//     builder.setClassPattern(r.classPattern);
//     builder.setWhereParts(r.where);
//
// The phrase is "" or " WHERE " + the first term, " AND " before each further term,
// in a fixed order of conditions; each term brings its own brackets. Tabs 1-4 read
// every condition, tab 5 only the quick-search rows (and the agent of an agent
// search), any other tab nothing.
//
// Values: every text placed between quotes goes through ldb::sqltext::quoteText
// (typed "*", "?" and "#" stay LIKE wildcards, that is the search); numbers typed
// by the user are read by readNumber and written by VbFormat::Str, never copied as
// text; era codes go through the era table. Nothing here touches a database; the
// outside calls are the layout code of the room converter, today's date from Clock
// (immediate hand-over) and, for a phrase over the limits, one warning box through
// MsgBox.

#include <QString>
#include <optional>

#include "property/search/EstSrchConditions.h"

class cRoomConverter;

namespace EstWherePhrase {

// A phrase is used only when it has at most kMaxLength characters and fewer than
// kMaxAndTerms "AND" as mShellKt::CountAndTerms counts them.
inline constexpr int kMaxLength = 30000;
inline constexpr int kMaxAndTerms = 99;

struct Result {
    QString where;            // "" or " WHERE ..."
    qint32 classPattern = 0;  // tabs 1-4: the conditions' class pattern; tab 5: 8; else 0
    // The phrase was over the limits: "検索条件が複雑すぎます！" was shown and where is "".
    // A caller must not run, store or hand on a search then: "" would select every
    // property of the kind and class.
    bool refused = false;
    // Agent type 2 (own company): the value of chkZisya, 0 or 1, for the window's
    // AgentIndex. Unset for the other agent types.
    std::optional<int> agentIndex;
};

// The phrase and class pattern of the conditions.
Result BuildWherePhrase(const EstSrchConditions& c, cRoomConverter& rooms);

// ---- term builders (each gives one term without joining keyword, "" for none) ----

// column>=from AND column<=to; each side only when its text is not empty; numbers
// read with their thousands separators removed.
QString BuildMoneyRange(const QString& column, const QString& from, const QString& to);
// The same over 面積㎡-like columns, numbers read as typed; unit 0 square metres,
// 1 tsubo (SysLib::TsuboToSquareMeters), any other unit: "".
QString BuildAreaRange(const QString& column, const QString& from, const QString& to, int unit);
// column LIKE '*word*', words split at the ideographic space and joined by the
// connector ("AND" or "OR") inside one pair of brackets.
QString BuildWordTerm(const QString& column, const QString& text, const QString& connector = QStringLiteral("AND"));
// Mode 0 (部分一致): column LIKE '*text*', several words as "((..) OR (..))";
// mode 1 (完全一致): column LIKE 'text'; other modes "".
QString BuildMatchTerm(const QString& column, const QString& text, int mode);

// ---- numbers ----

// The leading number of a text: blanks skipped, an optional sign, digits with at
// most one decimal point, up to the first other character; 0 when there is none.
// With money set, a text that reads whole as a number with thousands separators
// ("12,000") loses them first.
double readNumber(const QString& text, bool money = false);
// readNumber written back as a plain decimal (VbFormat::Str).
QString numberText(const QString& text, bool money = false);
// A quick-search property number: one to nine digits (blanks around allowed) as a
// whole number; any other entry gives nothing.
std::optional<qint32> propertyNumber(const QString& value);

} // namespace EstWherePhrase
