#pragma once
// Procedures shared by the fixed-key replacer and its callers: key names, the joins
// that property field keys need, and filling a replacer from the settings and the
// current mail recipient.

#include <QString>
#include <QStringList>
#include <cstdint>

class cFixedKey;

namespace mFixedKey {

// The name of a key text: every '[', ']' and '%' removed, then half-width blanks
// trimmed at both ends ("[[ %会社名% ]]" gives "会社名").
QString TrimKeyName(const QString& keyText);

// The extra select columns and joins the keys need: the four misc-cost queries and,
// with agents, the two agent queries, each at most once, in that order. parenPrefix
// and joinText are emptied first; selectColumns is appended to. n joins give n - 1
// opening parentheses in parenPrefix and ") " before every join but the first.
void MakeJoinSql(const QStringList& keys, QString& parenPrefix, QString& selectColumns, QString& joinText,
                 bool withAgents);

// The statement that reads property bukkenNo from T_取扱物件 with the joined columns
// the keys need: the whole row ("SELECT * FROM T_取扱物件 WHERE 物件番号=12" when they
// need no join), or only tableColumns of T_取扱物件 when they are given.
QString MakePropertySql(const QStringList& keys, qint64 bukkenNo, const QStringList& tableColumns = {});

// Sets the seven company values from the loaded settings ([Printer] of SysCfg<n>.ini);
// unless noCustomer, the five customer values, and unless noAgent the agent's name,
// from CurrentRecipient. Values not set are left as they were.
void SetFixedKeyValues(cFixedKey& fixedKey, bool noCustomer, bool noAgent);

} // namespace mFixedKey
