/*
 * Keeps the account entries in an ordered list, reached by one-based position or by key. m_items
 * and m_keyed run in parallel, so whatever adds, removes or reorders entries must change both.
 * Entries are shared pointers: a change made through a returned entry shows in the list. Replace
 * reorders the list itself, while Relocate renumbers the entries and leaves their positions alone;
 * both find entries again by the Index that Add assigned.
 */
#include "core/accounts/cAccountUsers.h"

#include "ui/grid/cSorts.h"
#include "platform/vb/VbError.h"

namespace {

QString propertyText(const cAccountUser& u, int kind) {
    switch (kind) {
    case 0: return u.Key();
    case 1: return u.Name();
    case 2: return QString::number(u.Number());
    case 3: return QString::number(u.Index());
    default: return {};
    }
}

} // namespace

// Letter case is ignored, so "a1" finds "A1". Entries added without a key are skipped, otherwise
// an empty search key would match them.
int cAccountUsers::indexOfKey(const QString& key) const {
    for (int i = 0; i < m_items.size(); ++i)
        if (m_keyed[i] && m_items[i]->Key().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Looked up by key on each call, so reordering does no harm; null once no entry has that key.
cAccountUsers::Entry cAccountUsers::LastAccessItem() const {
    const int i = indexOfKey(m_lastAccessKey);
    return i < 0 ? nullptr : m_items[i];
}

cAccountUsers::Entry cAccountUsers::findItem(int kind, const QVariant& value) const {
    if (kind < 0 || kind > 3)
        return nullptr;
    // Values are compared as trimmed text, so the number 5 and the text " 5 " find the same entry.
    // Letter case counts here, and the first match wins.
    const QString want = value.toString().trimmed();
    for (const Entry& e : m_items)
        if (propertyText(*e, kind).trimmed() == want)
            return e;
    return nullptr;
}

int cAccountUsers::TotalActionCount() const {
    int n = 0;
    for (const Entry& e : m_items)
        n += e->Action() > 0;
    return n;
}

int cAccountUsers::ValidActionCount() const {
    int n = 0;
    // Action 0 counts too, so unchanged entries are included; a value with bit 4 set, such as 4 or
    // 5, is not.
    for (const Entry& e : m_items)
        n += e->Action() >= 0 && e->Action() <= 3;
    return n;
}

qint32 cAccountUsers::MaxProperty(int kind) const {
    if (m_items.isEmpty())
        return 0;
    // For kind 0 the result is never below m_baseNumber. The other kinds start at the smallest
    // integer, so a list of negative values still gives its true maximum.
    qint32 best = kind == 0 ? m_baseNumber : std::numeric_limits<qint32>::min();
    for (const Entry& e : m_items) {
        const qint32 v = kind == 0 ? e->Number() : kind == 1 ? e->Order() : e->Index();
        best = qMax(best, v);
    }
    return kind >= 0 && kind <= 2 ? best : 0;
}

void cAccountUsers::Clear() {
    m_items.clear();
    m_keyed.clear();
}

QList<std::pair<qint32, qint32>> cAccountUsers::sortedPairs(bool byOrder) const {
    cSorts::Rows rows;
    for (const Entry& e : m_items) {
        // The Index travels with the sort value, so each sorted pair leads back to its entry.
        rows[0].append(e->Index());
        rows[1].append(byOrder ? e->Order() : e->Number());
    }
    cSorts::ShellSortNumbers2Dimension(rows, 1, false);
    QList<std::pair<qint32, qint32>> out;
    for (int i = 0; i < rows[0].size(); ++i)
        out.append({rows[0][i], rows[1][i]});
    return out;
}

void cAccountUsers::Replace(bool byOrder) {
    if (m_items.isEmpty())
        return;
    const auto pairs = sortedPairs(byOrder);
    QList<Entry> items;
    QList<bool> keyed;
    for (const auto& p : pairs)
        for (int i = 0; i < m_items.size(); ++i)
            if (m_items[i]->Index() == p.first) {
                items.append(m_items[i]);
                keyed.append(m_keyed[i]);
                break;
            }
    m_items = items;
    m_keyed = keyed;
}

void cAccountUsers::Relocate(bool byOrder) {
    if (m_items.isEmpty())
        return;
    const auto pairs = sortedPairs(byOrder);
    auto byIndex = [this](qint32 index) -> Entry {
        for (const Entry& e : m_items)
            if (e->Index() == index)
                return e;
        return nullptr;
    };
    if (byOrder) {
        qint32 position = 0;
        for (const auto& p : pairs) {
            // Orders 0, 2, 5 become 0, 1, 2. Only the last two entries are marked changed, so the
            // first causes no write.
            if (Entry e = byIndex(p.first); e && e->Order() != position) {
                e->setOrder(position);
                e->setAction(e->Action() | 1);
            }
            ++position;
        }
        return;
    }
    // With base 0, Numbers 1, 3, 7 become 1, 2, 3 and the base rises to 3. Numbers at or below the
    // base are left alone, so a later call starts at 4.
    qint32 next = m_baseNumber + 1;
    for (const auto& p : pairs)
        if (Entry e = byIndex(p.first); e && e->Number() >= next) {
            e->setNumber(next);
            ++next;
        }
    m_baseNumber = next - 1;
}

cAccountUsers::Entry cAccountUsers::Add(const QString& key, const QString& name) {
    // Only a non-empty key must be unique; any number of entries may have none.
    if (!key.isEmpty() && indexOfKey(key) >= 0)
        throw VbError(457, QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"), QStringLiteral("cAccountUsers.Add"));
    auto e = std::make_shared<cAccountUser>();
    ++m_counter;
    e->setName(name);
    // The counter does not step back when an entry is removed from a longer list, so the Index of
    // a removed entry is not given out again while others remain.
    e->setIndex(m_counter);
    if (!key.isEmpty())
        e->setKey(key);
    m_items.append(e);
    m_keyed.append(!key.isEmpty());
    return e;
}

// Positions run from 1 to the size; 0 is out of range and throws error 9, whereas an unknown key
// throws error 5.
cAccountUsers::Entry cAccountUsers::Item(int position) {
    if (position < 1 || position > m_items.size())
        throw VbError(9, QStringLiteral("インデックスが有効範囲にありません。"), QStringLiteral("cAccountUsers.Item"));
    Entry e = m_items[position - 1];
    m_lastAccessKey = e->Key();
    return e;
}

cAccountUsers::Entry cAccountUsers::Item(const QString& key) {
    const int i = indexOfKey(key);
    if (i < 0)
        throw VbError(5, VbError::describe(5), QStringLiteral("cAccountUsers.Item"));
    m_lastAccessKey = m_items[i]->Key();
    return m_items[i];
}

void cAccountUsers::Remove(int position) {
    if (position < 1 || position > m_items.size())
        throw VbError(9, QStringLiteral("インデックスが有効範囲にありません。"), QStringLiteral("cAccountUsers.Remove"));
    m_items.removeAt(position - 1);
    m_keyed.removeAt(position - 1);
    // Numbering may restart here because no entry is left whose Index could clash.
    if (m_items.isEmpty())
        m_counter = 0;
}

void cAccountUsers::Remove(const QString& key) {
    const int i = indexOfKey(key);
    if (i < 0)
        throw VbError(5, VbError::describe(5), QStringLiteral("cAccountUsers.Remove"));
    // indexOfKey counts from 0 and Remove from 1, so index 0 becomes position 1. Going through the
    // other overload keeps both lists and the counter in step.
    Remove(i + 1);
}
