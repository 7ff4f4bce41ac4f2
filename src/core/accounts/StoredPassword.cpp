#include "core/accounts/StoredPassword.h"

#include <sodium.h>
#include <stdexcept>

namespace StoredPassword {

namespace {

unsigned long long g_ops = 0;
size_t g_mem = 0;

void init() {
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

void setCost(unsigned long long opsLimit, size_t memLimit) {
    g_ops = opsLimit;
    g_mem = memLimit;
}

QString hash(const QString& password) {
    if (password.isEmpty())
        return {};
    init();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = g_ops ? g_ops : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = g_mem ? g_mem : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(out, bytes.constData(), size_t(bytes.size()), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(out);
}

bool isHashed(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool matches(const QString& stored, const QString& typed, bool* legacyMatch) {
    if (legacyMatch)
        *legacyMatch = false;
    if (isHashed(stored)) {
        init();
        const QByteArray s = stored.toLatin1();
        const QByteArray t = typed.toUtf8();
        return crypto_pwhash_str_verify(s.constData(), t.constData(), size_t(t.size())) == 0;
    }
    const bool same = stored == typed;
    if (same && legacyMatch && !stored.isEmpty())
        *legacyMatch = true;
    return same;
}

} // namespace StoredPassword
