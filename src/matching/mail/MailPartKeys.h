#pragma once
// Key names and the joined fee columns of a property part: the bare name of a key
// written between "[[ %" and "% ]]", and the LEFT JOINs of the fee queries
// Q_取扱物件諸費用1 to 4 that the fee keys of a part need.

#include <QString>
#include <QStringList>

namespace MailPartKeys {

// The key text without any "[", "]" and "%" and without the half-width blanks around
// it: "[[ %賃料% ]]" gives 賃料. It does not fail.
QString TrimKeyName(const QString& key);

// The pieces a property statement over T_取扱物件 needs for the fee keys of a key list
// (keys compared by their names): for each number 1 to 4 named by a key 諸費用名<n> or
// 諸費用額<n>, in number order, the columns gain ",諸費用名<n>,諸費用額<n>" and the joins
// gain "LEFT JOIN Q_取扱物件諸費用<n> ON T_取扱物件.物件番号=Q_取扱物件諸費用<n>.諸費用物件番号<n>";
// each join after the first adds one "(" to the prefix and closes the joins before it
// with ") ". The prefix and the joins start empty; the columns are appended to.
void MakeJoinSql(const QStringList& keys, QString& prefix, QString& columns, QString& joins);

} // namespace MailPartKeys
