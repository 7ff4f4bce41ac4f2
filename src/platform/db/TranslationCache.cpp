/*
 * Serves translations from a map keyed by the hash of the statement, with a mutex round each
 * access. Each entry holds its full text, so statements whose hashes collide are told apart.
 */
#include "platform/db/TranslationCache.h"

#include <QHashFunctions>

namespace ldb {

Translation TranslationCache::get(QStringView jetSql, const SchemaLookup& schema) {
    const std::size_t h = qHash(jetSql);
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_entries.find(h);
        if (it != m_entries.end())
            for (const Entry& e : it->second)
                if (e.text == jetSql)
                    return e.translation;
    }
    // Translated with the mutex released, so other threads are not held up; a throw leaves the
    // cache unchanged.
    Translation t = translateJetSql(jetSql, schema);
    std::lock_guard lock(m_mutex);
    if (m_count >= m_capacity) { // a simple bound: statements built from typed values vary without end
        m_entries.clear();
        m_count = 0;
    }
    m_entries[h].push_back({jetSql.toString(), t});
    ++m_count;
    return t;
}

void TranslationCache::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_count = 0;
}

std::size_t TranslationCache::size() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

} // namespace ldb
