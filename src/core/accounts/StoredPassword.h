#pragma once
// The stored form of the passwords the system keeps (account, administrator and
// protected-function passwords): the Argon2id string of PasswordHash (platform/crypto),
// a random salt per value. An empty stored value means "not set". A stored value that
// is not such a string was written in clear text by an older installation: it is
// compared as text, and the caller replaces it by its hashed form after a match.
//
// Neither the typed nor the stored text is ever logged or shown.

#include <QString>

namespace StoredPassword {

// The stored form of a password; the empty text stays empty (not set).
QString hash(const QString& password);

// Whether a stored value is a hashed one (anything else non-empty is clear text).
bool isHashed(const QString& stored);

// Whether typed matches stored: a hashed value is verified with its own salt and
// settings; a clear-text value (and the empty one) is compared exactly, letter case
// counting. legacyMatch (when given) is set true when a clear-text value matched, i.e.
// when the caller should store hash(typed) in its place.
bool matches(const QString& stored, const QString& typed, bool* legacyMatch = nullptr);

} // namespace StoredPassword
