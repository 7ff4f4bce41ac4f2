#pragma once
// The scrambled form of passwords that must be handed on in clear text (mail
// accounts, website upload). Not encryption: it only keeps the passwords from
// standing readable in settings files and the mail database.

#include <QString>

namespace mLockKey {

// The scrambled text: same number of characters, in reverse order, each
// replaced through one fixed one-to-one mapping of CP932 characters.
QString EncodeText(const QString& text);

// The clear text of a scrambled text: DecodeText(EncodeText(x)) == x.
QString DecodeText(const QString& text);

} // namespace mLockKey
