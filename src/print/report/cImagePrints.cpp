/*
 * Keeps the files of an image print in order of adding and finds them by position or key. The key
 * overloads get a position from positionOf and hand over to the position overloads, which subtract
 * 1 for the vector. A position of 0 stands for not found.
 */
#include "print/report/cImagePrints.h"

#include "platform/vb/VbError.h"

cPrintItem& cImagePrints::Add(const QString& key, const QString& path, const QString& code, const QString& name) {
    if (!key.isEmpty() && positionOf(key) > 0)
        throw VbError(457, VbError::describe(457), QStringLiteral("cImagePrints.Add"));
    auto item = std::make_unique<cPrintItem>();
    item->Path = path;
    item->Code = code;
    item->Name = name;
    // Counts additions, not positions: after items 1, 2, 3 lose item 2, the next one gets Index 4
    // at position 3.
    item->Index = ++m_counter;
    item->Key = key;
    m_items.push_back(std::move(item));
    // The item lives on the heap, so this reference survives growth of the vector, until the item
    // is removed.
    return *m_items.back();
}

int cImagePrints::positionOf(const QString& key) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->Key.isEmpty() && m_items[i]->Key.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

const cPrintItem& cImagePrints::Item(int position) const {
    if (position < 1 || position > Count())
        throw VbError(9, VbError::describe(9), QStringLiteral("cImagePrints.Item"));
    return *m_items[static_cast<size_t>(position - 1)];
}

const cPrintItem& cImagePrints::Item(const QString& key) const {
    const int at = positionOf(key);
    if (at < 1)
        throw VbError(5, VbError::describe(5), QStringLiteral("cImagePrints.Item"));
    return Item(at);
}

void cImagePrints::Remove(int position) {
    if (position < 1 || position > Count())
        throw VbError(9, VbError::describe(9), QStringLiteral("cImagePrints.Remove"));
    m_items.erase(m_items.begin() + (position - 1));
    if (m_items.empty())
        m_counter = 0;
}

void cImagePrints::Remove(const QString& key) {
    const int at = positionOf(key);
    if (at < 1)
        throw VbError(5, VbError::describe(5), QStringLiteral("cImagePrints.Remove"));
    Remove(at);
}
