/*
 * Prepares the entries of a group for writing: those marked deleted go, and the rest get orders
 * without gaps. removeDeleted has to come before renumber, or deleted entries take up orders.
 */
#include "settings/environment/MasterTrees.h"

#include <QList>
#include <algorithm>
#include <memory>

#include "ui/grid/cItemStruct.h"

namespace MasterTrees {

void removeDeleted(cSubItems& items) {
    // The keys are gathered first because removing entries inside the loop would change the
    // collection being walked.
    QStringList keys;
    for (const auto& e : items)
        if (e->Action() == 4 || e->Action() == 5)
            keys << e->Key();
    for (const QString& key : keys)
        items.Remove(key);
}

void renumber(cSubItems& items) {
    QList<std::shared_ptr<cSubItem>> entries(items.begin(), items.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    for (int i = 0; i < entries.size(); ++i) {
        // Orders 0, 2, 2, 5 become 0, 1, 2, 3, which marks the second and fourth entries. An added
        // entry (2) becomes 3 and still shows as added.
        if (entries[i]->Order() != i) {
            entries[i]->setOrder(i);
            entries[i]->setAction(entries[i]->Action() | 1);
        }
    }
    // The orders are distinct now, so sorting by them gives exactly this order.
    items.Replace(true);
}

bool changed(cItemStruct& tree, bool withUsing) {
    for (const auto& group : tree.GroupItems())
        for (const auto& e : group->SubItems())
            if (e->Action() != 0 || (withUsing && e->Using() != 0))
                return true;
    return false;
}

QString featureIconName(int kind, int number) {
    static const char* const kLetters[] = {"k", "z", "p"};
    // A kind outside 0 to 2 falls back to k.
    const QString letter = kind >= 0 && kind <= 2 ? QLatin1String(kLetters[kind]) : QStringLiteral("k");
    return letter + QString::number(number) + QStringLiteral(".ico");
}

} // namespace MasterTrees
