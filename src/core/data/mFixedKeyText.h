#pragma once
// The fixed keys' text procedures that need no replacer: key names and the joins that
// property field keys need (the property, web, step-mail and matching texts share them).

#include <QString>
#include <QStringList>
#include <cstdint>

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

} // namespace mFixedKey
