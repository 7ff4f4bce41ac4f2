/*
 * Exercises the item tree's group and sub item collections directly, without a grid or a window.
 * The tests build collections through Add, change them with Remove, Clear, Relocate or Replace,
 * and read the outcome back by key, by 1-based position or by iteration. Expected failures are
 * VbError exceptions, which errorOf turns into numbers for comparison. Much of what is checked is
 * state kept beside the items: the running index, the base number and order, and the last accessed
 * key. The last tests cover the tree as a whole: child collections, copying and clearing values.
 */
#include <gtest/gtest.h>

#include <QVariant>

#include "platform/vb/VbError.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/mItemStruct.h"

namespace {

// Runs f and returns the number of the VbError it throws, or 0 when it returns normally. Any other
// exception type is not caught here and fails the test.
template <typename F>
int errorOf(F&& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// A collection of sub items under the keys k1, k2, ... with the given orders or numbers.
void fill(cSubItems& items, const QList<qint32>& values, bool orders) {
    // The keys restart at k1 on each call, so filling the same collection twice would run into the
    // duplicate key error. With orders false the values go into Number and Order is left alone.
    for (int i = 0; i < values.size(); ++i) {
        auto s = items.Add(QStringLiteral("k%1").arg(i + 1), QStringLiteral("n%1").arg(i + 1));
        orders ? s->setOrder(values[i]) : s->setNumber(values[i]);
    }
}

// Reads the values by iterating, so the list shows collection order and is not sorted by Order.
QList<qint32> orders(const cSubItems& items) {
    QList<qint32> out;
    for (const auto& s : items)
        out.append(s->Order());
    return out;
}

QList<qint32> numbers(const cSubItems& items) {
    QList<qint32> out;
    for (const auto& s : items)
        out.append(s->Number());
    return out;
}

QStringList keys(const cSubItems& items) {
    QStringList out;
    for (const auto& s : items)
        out.append(s->Key());
    return out;
}

} // namespace

TEST(ItemTree, RunningIndexRestartsOnlyWhenRemoveEmptiesTheCollection) {
    cGroupItems groups;
    EXPECT_EQ(groups.Add(QStringLiteral("a"), QStringLiteral("A"))->Index(), 1);
    EXPECT_EQ(groups.Add(QStringLiteral("b"), QStringLiteral("B"))->Index(), 2);
    groups.Remove(QStringLiteral("A")); // keys without regard to case
    // After "a" is gone, "b" has moved up to position 1. Removing it empties the collection, so
    // the next Add gets Index 1 instead of 3.
    groups.Remove(1);
    EXPECT_EQ(groups.Add(QStringLiteral("c"), QString())->Index(), 1);
    groups.setBaseNumber(7);
    groups.setBaseOrder(2);
    // This access by position records "c" as LastAccessKey, which then survives Clear.
    groups.Item(1);
    groups.Clear();
    EXPECT_EQ(groups.Count(), 0);
    EXPECT_EQ(groups.BaseNumber(), 7);
    EXPECT_EQ(groups.BaseOrder(), 2);
    EXPECT_EQ(groups.LastAccessKey(), QStringLiteral("c"));
    // Clear keeps the running index, unlike a Remove that empties the collection: "c" had 1, so
    // "d" gets 2.
    EXPECT_EQ(groups.Add(QStringLiteral("d"), QString())->Index(), 2);
}

TEST(ItemTree, FailedDuplicateAddRaisesTheCounterAndStoresNothing) {
    cSubItems items;
    items.Add(QStringLiteral("Key"), QStringLiteral("first"));
    // The index advances before the duplicate is detected: "Key" took 1, the failed Add used up 2,
    // and "other" below gets 3.
    EXPECT_EQ(errorOf([&] { items.Add(QStringLiteral("KEY"), QStringLiteral("second")); }), 457);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item(QStringLiteral("key"))->Name(), QStringLiteral("first"));
    EXPECT_EQ(items.Add(QStringLiteral("other"), QString())->Index(), 3);
}

TEST(ItemTree, ItemWithoutKeyAndAccessErrors) {
    cSubItems items;
    items.Add(QStringLiteral("a"), QStringLiteral("A"));
    auto plain = items.Add(QString(), QStringLiteral("plain"));
    EXPECT_TRUE(plain->Key().isEmpty());
    // An item without a key can be reached by position but not by key. Fetching it leaves
    // LastAccessKey empty, so LastAccessItem has nothing to look up and raises 5.
    EXPECT_EQ(items.Item(2), plain);
    EXPECT_EQ(items.LastAccessKey(), QString());
    EXPECT_EQ(errorOf([&] { items.LastAccessItem(); }), 5);
    EXPECT_EQ(errorOf([&] { items.Item(QString()); }), 5);

    EXPECT_EQ(items.Item(1)->Name(), QStringLiteral("A"));
    EXPECT_EQ(items.LastAccessKey(), QStringLiteral("a"));
    EXPECT_EQ(items.LastAccessItem(), items.Item(1));
    // Failed look-ups leave LastAccessKey alone.
    EXPECT_EQ(errorOf([&] { items.Item(QStringLiteral("missing")); }), 5);
    // A position outside 1 to Count raises 9, while an unknown key raises 5. Remove follows the
    // same split.
    EXPECT_EQ(errorOf([&] { items.Item(3); }), 9);
    EXPECT_EQ(errorOf([&] { items.Item(0); }), 9);
    EXPECT_EQ(items.LastAccessKey(), QStringLiteral("a"));
    EXPECT_EQ(errorOf([&] { items.Remove(QStringLiteral("missing")); }), 5);
    EXPECT_EQ(errorOf([&] { items.Remove(5); }), 9);

    // A removed item stays valid for whoever holds it.
    auto held = items.Item(QStringLiteral("a"));
    items.Remove(QStringLiteral("a"));
    EXPECT_EQ(held->Name(), QStringLiteral("A"));
    // Takes out the item without a key, now at position 1. LastAccessKey no longer leads to an
    // item, so LastAccessItem raises 5 again.
    items.Remove(1);
    EXPECT_EQ(errorOf([&] { items.LastAccessItem(); }), 5);
}

TEST(ItemTree, FindItemCases) {
    cSubItems items;
    auto beta = items.Add(QStringLiteral("Key1"), QStringLiteral("Beta"));
    beta->setNumber(7);
    auto twelve = items.Add(QStringLiteral("Key2"), QStringLiteral("Twelve"));
    twelve->setNumber(12);
    struct Case {
        int selector;
        QVariant value;
        int mode;
        std::shared_ptr<cSubItem> expected;
    };
    // Selector 0 searches by key, 1 by name, 2 by number and 3 by index. For key and name, mode 1
    // ignores case, and for " beta " the surrounding blanks too, while mode 0 needs the exact
    // text. By number, " 12 " and 12.0 match 12 in mode 0, but "007" does not match 7 in mode 1.
    // Unknown selectors and an invalid QVariant give a null pointer, not an error.
    const Case cases[] = {
        {1, QStringLiteral(" beta "), 1, beta},
        {1, QStringLiteral(" beta "), 0, nullptr},
        {1, QStringLiteral("Beta"), 0, beta},
        {0, QStringLiteral("KEY2"), 1, twelve},
        {0, QStringLiteral("KEY2"), 0, nullptr},
        {2, 7, 0, beta},
        {2, QStringLiteral("007"), 1, nullptr},
        {2, QStringLiteral(" 12 "), 0, twelve},
        {2, 12.0, 0, twelve},
        {3, 2, 0, twelve},
        {9, QStringLiteral("Beta"), 1, nullptr},
        {-1, QStringLiteral("Beta"), 1, nullptr},
        {1, QVariant(), 1, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items.findItem(c.selector, c.value, c.mode), c.expected)
            << c.selector << " " << c.value.toString().toStdString() << " " << c.mode;
}

TEST(ItemTree, MaxPropertyAndActionCounts) {
    cSubItems items;
    items.setBaseNumber(15);
    // With no items the base number itself is the maximum. It stays a lower limit once items
    // exist: the numbers 0, 10, 40, 60 and 30 beat 15 and give 60.
    EXPECT_EQ(items.MaxProperty(0), 15);
    EXPECT_EQ(items.MaxProperty(1), 0);
    const qint32 actions[] = {0, 1, 4, 6, 3};
    for (qint32 a : actions) {
        // Empty keys do not count as duplicates, so all five items are stored and the highest
        // index is 5.
        auto s = items.Add(QString(), QString());
        s->setAction(a);
        s->setOrder(-5);
        s->setNumber(a * 10);
    }
    EXPECT_EQ(items.MaxProperty(1), 0); // all orders negative
    EXPECT_EQ(items.MaxProperty(0), 60);
    EXPECT_EQ(items.MaxProperty(2), 5);
    EXPECT_EQ(items.MaxProperty(3), 0);
    // Four of the five actions are nonzero. ValidActionCount leaves one of those out as well.
    EXPECT_EQ(items.TotalActionCount(), 4);
    EXPECT_EQ(items.ValidActionCount(), 3);
}

TEST(ItemTree, RelocateByOrderRenumbersFromBaseOrderAndMarksChanges) {
    struct Case {
        QList<qint32> before;
        qint32 baseOrder;
        QList<qint32> after;
        QList<qint32> actions;
    };
    // Each item gets its rank by Order plus the base order. For 5, 2, 9 with base 0, 2 becomes 0,
    // 5 becomes 1 and 9 becomes 2. Action turns to 1 where the order really changed, so 1, 3, 2
    // with base 1 stays unmarked.
    const Case cases[] = {
        {{5, 2, 9}, 0, {1, 0, 2}, {1, 1, 1}},
        {{0, 1, 2}, 0, {0, 1, 2}, {0, 0, 0}},
        {{0, 1, 2}, 1, {1, 2, 3}, {1, 1, 1}},
        {{1, 3, 2}, 1, {1, 3, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        cSubItems items;
        fill(items, c.before, true);
        items.setBaseOrder(c.baseOrder);
        items.Relocate(true);
        EXPECT_EQ(orders(items), c.after);
        QList<qint32> actions;
        for (const auto& s : items)
            actions.append(s->Action());
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(keys(items), (QStringList{"k1", "k2", "k3"})); // collection order stays
        EXPECT_EQ(items.BaseOrder(), c.baseOrder);
    }
}

TEST(ItemTree, RelocateByNumberKeepsStoredNumbersAndNumbersTheNewOnesAbove) {
    struct Case {
        QList<qint32> before;
        qint32 baseNumber;
        QList<qint32> after;
        qint32 baseAfter;
    };
    // Numbers up to the base stay. Those above it are closed up in ascending order from base + 1,
    // and the base moves to the highest number given. With base 10, 3 stays, 12 becomes 11 and 15
    // becomes 12, so the base ends at 12. Equal numbers stay equal: 11, 11 share 11.
    const Case cases[] = {
        {{3, 12, 15}, 10, {3, 11, 12}, 12},
        {{11, 11}, 10, {11, 11}, 11},
        {{3, 1, 2}, 10, {3, 1, 2}, 10},
        {{9, 4, 7, 2}, 0, {4, 2, 3, 1}, 4},
    };
    for (const Case& c : cases) {
        cSubItems items;
        fill(items, c.before, false);
        items.setBaseNumber(c.baseNumber);
        items.Relocate(false);
        EXPECT_EQ(numbers(items), c.after);
        EXPECT_EQ(items.BaseNumber(), c.baseAfter);
        // Unlike relocating by order, renumbering does not mark the items as changed.
        for (const auto& s : items)
            EXPECT_EQ(s->Action(), 0);
    }
}

TEST(ItemTree, ReplaceSortsUnderTheSameKeysAndFollowsTheShellSortForEqualOrders) {
    struct Case {
        QList<qint32> orders;
        QStringList keysAfter;
    };
    // With five items the gap-4 pass compares k1 with k5 and swaps them, since 1 is above 0. The
    // following pass finds the orders already ascending and leaves k5 in front.
    const Case cases[] = {
        {{3, 1, 2}, {"k2", "k3", "k1"}},
        // Four equal orders keep collection order ...
        {{1, 0, 0, 0}, {"k2", "k3", "k4", "k1"}},
        // ... five go through the gap-4 pass first, which moves k5 before k2.
        {{1, 0, 0, 0, 0}, {"k5", "k2", "k3", "k4", "k1"}},
    };
    for (const Case& c : cases) {
        cSubItems items;
        fill(items, c.orders, true);
        items.Replace(true);
        EXPECT_EQ(keys(items), c.keysAfter);
        // Looking items up by key must still work after the items have changed position.
        for (const QString& k : c.keysAfter)
            EXPECT_EQ(items.Item(k)->Key(), k);
        QList<qint32> sorted = c.orders;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(orders(items), sorted);
    }
}

TEST(ItemTree, ChildCollectionsAreCreatedOnFirstAccessAndReplaceable) {
    cItemStruct root;
    auto group = root.GroupItems().Add(QStringLiteral("1"), QStringLiteral("g"));
    EXPECT_EQ(group->SubItems().Count(), 0);
    group->SubItems().Add(QStringLiteral("s"), QString());
    auto shared = std::make_shared<cSubItems>();
    group->setSubItems(shared);
    EXPECT_EQ(&group->SubItems(), shared.get());
    // Setting null drops the shared collection, and the next access creates a new empty one.
    group->setSubItems(nullptr);
    EXPECT_EQ(group->SubItems().Count(), 0);
    EXPECT_EQ(group->Value(), QVariant(QString()));
    EXPECT_FALSE(group->Visible());
}

TEST(ItemTree, CopyItemStructCopiesTheTreeWithItsIndexesButNotItsCounters) {
    cItemStruct source;
    source.GroupItems().setBaseNumber(4);
    source.GroupItems().setBaseOrder(9);
    auto g = source.GroupItems().Add(QStringLiteral("2"), QStringLiteral("店舗"));
    g->setNumber(5);
    g->setOrder(6);
    g->setAction(1);
    g->setVisible(true);
    g->setValue(true);
    g->setTag(QStringLiteral("t"));
    g->setFlags(-1);
    g->setUsing(8);
    cSubItems& subs = g->SubItems();
    subs.setBaseNumber(3);
    for (int i = 1; i <= 3; ++i) {
        auto s = subs.Add(QString::number(i), QStringLiteral("店%1").arg(i));
        s->setNumber(i * 10);
        s->setOrder(i);
        s->setAttrib(100 + i);
        s->setBeforeName(QStringLiteral("old"));
        s->setAction(i == 3 ? 2 : 0);
    }
    // Leaves indexes 1 and 3, a gap that shows whether the copy takes over the indexes or numbers
    // the items afresh.
    subs.Remove(QStringLiteral("2"));

    std::unique_ptr<cItemStruct> copy;
    mItemStruct::CopyItemStruct(source, copy);
    ASSERT_TRUE(copy);
    cGroupItems& cg = copy->GroupItems();
    EXPECT_EQ(cg.BaseNumber(), 4);
    // The base number is copied but the base order is not: the source has 9, the copy starts at 0.
    // BeforeName is likewise left empty in the copied sub items.
    EXPECT_EQ(cg.BaseOrder(), 0);
    auto c = cg.Item(QStringLiteral("2"));
    EXPECT_NE(c, g);
    EXPECT_EQ(c->Name(), QStringLiteral("店舗"));
    EXPECT_EQ(c->Number(), 5);
    EXPECT_EQ(c->Order(), 6);
    EXPECT_EQ(c->Action(), 1);
    EXPECT_TRUE(c->Visible());
    EXPECT_EQ(c->Value(), QVariant(true));
    EXPECT_EQ(c->Tag(), QStringLiteral("t"));
    EXPECT_EQ(c->Flags(), -1);
    EXPECT_EQ(c->Using(), 8);
    cSubItems& cs = c->SubItems();
    EXPECT_EQ(cs.BaseNumber(), 3);
    ASSERT_EQ(cs.Count(), 2);
    EXPECT_EQ(cs.Item(1)->Index(), 1);
    EXPECT_EQ(cs.Item(2)->Index(), 3);
    EXPECT_EQ(cs.Item(QStringLiteral("3"))->Name(), QStringLiteral("店3"));
    EXPECT_EQ(cs.Item(QStringLiteral("3"))->Number(), 30);
    EXPECT_EQ(cs.Item(QStringLiteral("3"))->attrib(), 103);
    EXPECT_EQ(cs.Item(QStringLiteral("3"))->Action(), 2);
    EXPECT_TRUE(cs.Item(QStringLiteral("3"))->BeforeName().isEmpty());
    // The copy's counter equals its count: the next Add repeats Index 3.
    EXPECT_EQ(cs.Add(QStringLiteral("4"), QString())->Index(), 3);
    EXPECT_EQ(cs.MaxProperty(2), 3);
    // The copy shares nothing with the source.
    cs.Item(QStringLiteral("1"))->setName(QStringLiteral("changed"));
    EXPECT_EQ(subs.Item(QStringLiteral("1"))->Name(), QStringLiteral("店1"));
}

TEST(ItemTree, ClearSubValuesClearsSubItemsOnly) {
    cItemStruct root;
    auto g = root.GroupItems().Add(QStringLiteral("1"), QString());
    g->setValue(true);
    auto a = g->SubItems().Add(QStringLiteral("a"), QString());
    a->setValue(true);
    auto deleted = g->SubItems().Add(QStringLiteral("b"), QString());
    deleted->setValue(true);
    // An item with a nonzero action is cleared like the others; the group's own Value stays true.
    deleted->setAction(4);
    mItemStruct::ClearSubValues(root);
    EXPECT_EQ(g->Value(), QVariant(true));
    EXPECT_EQ(a->Value(), QVariant(false));
    EXPECT_EQ(deleted->Value(), QVariant(false));
}
