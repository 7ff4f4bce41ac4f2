#pragma once
// The one password hash of the program: libsodium's Argon2id string
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), a random salt per hash. The stored
// passwords of the accounts and the password verifier of a database file both use it.
//
// New hashes cost libsodium's interactive limits. Tests lower the cost once for the
// whole run with setCost (tests/support does it for every test program); a hash keeps
// the cost it was made with, so verifying always uses the hash's own settings.

#include <QString>

#include <cstddef>
#include <optional>

namespace PasswordHash {

// The Argon2id string of a password; nothing when the hash could not be made (no memory).
std::optional<QString> hash(const QString& password);

// Whether a text is an Argon2id string of this kind.
bool isHash(const QString& text);

// Whether password matches the hash string (false for a text that is no hash).
bool verify(const QString& hash, const QString& password);

// Cost of new hashes (operations, memory in bytes); 0, 0 restores the interactive limits.
void setCost(unsigned long long opsLimit, std::size_t memLimit);

} // namespace PasswordHash
