#pragma once
// Translations by statement text. The layer keeps one per database (the
// translation depends on its schema) and clears it when the schema changes.

#include "platform/db/JetSql.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace ldb {

class TranslationCache {
public:
    explicit TranslationCache(std::size_t capacity = 4096) : m_capacity(capacity) {}

    // The cached translation of jetSql, translating it on a miss; throws as
    // translateJetSql does (failures are not cached).
    Translation get(QStringView jetSql, const SchemaLookup& schema);
    void clear();
    std::size_t size() const;

private:
    struct Entry {
        QString text;
        Translation translation;
    };
    mutable std::mutex m_mutex;
    std::unordered_map<std::size_t, std::vector<Entry>> m_entries;
    std::size_t m_count = 0;
    std::size_t m_capacity;
};

} // namespace ldb
