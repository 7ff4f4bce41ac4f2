/*
 * Turns passwords into their stored form and compares typed text with it, for hashed values as
 * well as older clear-text ones.
 */
#include "core/accounts/StoredPassword.h"

#include "platform/crypto/PasswordHash.h"

#include <stdexcept>

namespace StoredPassword {

QString hash(const QString& password) {
    if (password.isEmpty())
        return {};
    const std::optional<QString> h = PasswordHash::hash(password);
    // A failure must throw: an empty result would be stored as "not set".
    if (!h)
        throw std::runtime_error("password hashing ran out of memory");
    return *h;
}

bool isHashed(const QString& stored) {
    return PasswordHash::isHash(stored);
}

bool matches(const QString& stored, const QString& typed, bool* legacyMatch) {
    if (legacyMatch)
        *legacyMatch = false;
    // A hashed value never reaches the text comparison, so typing the hash string itself does not
    // match it.
    if (isHashed(stored))
        return PasswordHash::verify(stored, typed);
    const bool same = stored == typed;
    if (same && legacyMatch && !stored.isEmpty())
        *legacyMatch = true;
    return same;
}

} // namespace StoredPassword
