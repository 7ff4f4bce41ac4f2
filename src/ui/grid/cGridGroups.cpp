#include "ui/grid/cGridGroups.h"

#include "platform/text/VbString.h"

cGridGroups::Entry cGridGroups::Find(const QString& key, int compareMode) const {
    const QString want = VbString::Trim(key);
    const Qt::CaseSensitivity cs = compareMode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const Entry& g : m_items)
        if (VbString::Trim(g->Key()).compare(want, cs) == 0)
            return g;
    return nullptr;
}

cGridGroups::Entry cGridGroups::Add(const QString& key) {
    auto g = std::make_shared<cGridGroup>();
    g->setIndex(m_items.nextIndex());
    if (!key.isEmpty())
        g->setKey(key);
    m_items.append(key, g, QStringLiteral("cGridGroups.Add"));
    return g;
}
