#include "ui/grid/cGridColumns.h"

#include <QHash>
#include <QList>

#include "platform/text/VbString.h"
#include "ui/grid/cSorts.h"

namespace {

bool sameKey(const QString& have, const QString& want, int compareMode) {
    return VbString::Trim(have).compare(want, compareMode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

} // namespace

cGridColumns::Entry cGridColumns::Find(const QString& key, int compareMode) const {
    const QString want = VbString::Trim(key);
    for (const Entry& c : m_items)
        if (sameKey(c->Key(), want, compareMode))
            return c;
    return nullptr;
}

cGridColumns::Entry cGridColumns::Add(const QString& key, const QString& name) {
    auto c = std::make_shared<cGridColumn>();
    const qint32 n = m_items.nextIndex();
    c->setName(name);
    c->setIndex(n);
    c->setOrder(n);
    if (!key.isEmpty())
        c->setKey(key);
    m_items.append(key, c, QStringLiteral("cGridColumns.Add"));
    return c;
}

void cGridColumns::Clear() { m_items.clear(); }

QString cGridColumns::GetColumns(bool allClasses, bool includeHidden) const {
    QStringList keys;
    for (const Entry& c : m_items)
        if ((allClasses ? c->ValidAll() : c->Valid()) == 1 || (includeHidden && c->Hidden()))
            keys.append(c->Key());
    return keys.join(u',');
}

void cGridColumns::ResetHidden() {
    for (const Entry& c : m_items)
        c->setHidden(false);
}

int cGridColumns::ValidCount(bool allClasses) const {
    int n = 0;
    for (const Entry& c : m_items)
        n += (allClasses ? c->ValidAll() : c->Valid()) == 1;
    return n;
}

int cGridColumns::ActionCountAll() const {
    int n = 0;
    for (const Entry& c : m_items)
        n += c->Action() > 0;
    return n;
}

int cGridColumns::ActionCount() const {
    int n = 0;
    for (const Entry& c : m_items)
        n += c->Action() >= 0 && c->Action() <= 3;
    return n;
}

void cGridColumns::RebuildOrder() {
    if (m_items.isEmpty())
        return;
    cSorts::Rows rows;
    QHash<qint32, QList<int>> positions; // Index -> positions in list order
    int p = 0;
    for (const Entry& c : m_items) {
        rows[0].append(c->Index());
        rows[1].append(c->Order());
        positions[c->Index()].append(p++);
    }
    cSorts::ShellSortNumbers2Dimension(rows, 1, false);
    QList<int> order;
    order.reserve(rows[0].size());
    for (qint32 index : std::as_const(rows[0]))
        order.append(positions[index].takeFirst());
    m_items.reorder(order);
    qint32 next = 1;
    for (const Entry& c : m_items)
        c->setOrder(next++);
}

void cGridColumns::ChangeOrder(const QString& movedKey, const QString& targetKey, bool before) {
    if (m_items.isEmpty())
        return;
    RebuildOrder();
    const Entry moved = Find(movedKey, 1);
    if (!moved)
        return;
    const Entry target = Find(targetKey, 1);
    if (!target || target == moved)
        return;
    auto copy = std::make_shared<cGridColumn>(*moved);
    copy->setHidden(false);
    const int from = int(m_items.items().indexOf(moved));
    const QString storedKey = m_items.keyAt(from);
    m_items.removeAt(from + 1, QStringLiteral("cGridColumns.ChangeOrder"));
    const int at = int(m_items.items().indexOf(target));
    m_items.insert(before ? at : at + 1, storedKey, copy, QStringLiteral("cGridColumns.ChangeOrder"));
    qint32 next = 1;
    for (const Entry& c : m_items)
        c->setOrder(next++);
}
