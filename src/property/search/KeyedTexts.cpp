/*
 * Keeps the pairs in a plain list in the order they were added and finds a key by a linear scan in
 * indexOf, which gives -1 for a missing key; add, remove and item turn that answer into their
 * errors.
 */
#include "property/search/KeyedTexts.h"

#include "platform/vb/VbError.h"

void KeyedTexts::add(const QString& key, const QString& text) {
    // Once "lst0" is stored, "LST0" is refused too.
    if (indexOf(key) >= 0)
        throw VbError(457, QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"), m_source);
    m_items.append({key, text});
}

void KeyedTexts::remove(const QString& key) {
    const qsizetype i = indexOf(key);
    if (i < 0)
        throw VbError(5, VbError::describe(5), m_source);
    m_items.removeAt(i);
}

QString KeyedTexts::item(const QString& key) const {
    const qsizetype i = indexOf(key);
    if (i < 0)
        throw VbError(5, VbError::describe(5), m_source);
    return m_items[i].second;
}

QStringList KeyedTexts::keys() const {
    QStringList out;
    out.reserve(m_items.size());
    for (const auto& e : m_items)
        out << e.first;
    return out;
}

qsizetype KeyedTexts::indexOf(const QString& key) const {
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
