/*
 * Makes and checks password strings with libsodium, which hash() and verify() each initialise
 * through init() first; the cost settings shared by the process affect only new hashes.
 */
#include "platform/crypto/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace PasswordHash {

namespace {

// Zero means unset, judged for each value alone: after setCost(3, 0) a hash uses 3 operations and
// the interactive memory limit.
unsigned long long g_ops = 0;
std::size_t g_mem = 0;

void init() {
    // sodium_init() returns 1 when already initialised, so only a negative result fails, and that
    // result is kept for later calls.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

void setCost(unsigned long long opsLimit, std::size_t memLimit) {
    g_ops = opsLimit;
    g_mem = memLimit;
}

std::optional<QString> hash(const QString& password) {
    init();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = g_ops ? g_ops : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const std::size_t mem = g_mem ? g_mem : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(out, bytes.constData(), std::size_t(bytes.size()), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool isHash(const QString& text) {
    return text.startsWith(QLatin1String("$argon2id$"));
}

bool verify(const QString& hash, const QString& password) {
    init();
    const QByteArray h = hash.toLatin1();
    const QByteArray p = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), p.constData(), std::size_t(p.size())) == 0;
}

} // namespace PasswordHash
