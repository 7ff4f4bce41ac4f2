/*
 * Checks the column and group collections on their own, with no manager, ini file or window. Each
 * test builds its collection through Add, changes fields on the returned shared objects and then
 * looks at the result by key, by position or by iteration. Iteration shows the stored sequence,
 * which is kept apart from the Order numbers until RebuildOrder or ChangeOrder brings the two
 * together.
 */
#include <gtest/gtest.h>

#include "platform/vb/VbError.h"
#include "ui/grid/cGridGroups.h"

namespace {

// Gives the number of a thrown VbError, or 0 when f returns normally. Another exception type
// passes through and fails the test in gtest.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

QStringList keysOf(const cGridColumns& columns) {
    QStringList out;
    for (const auto& c : columns)
        out.append(c->Key());
    return out;
}

QList<qint32> ordersOf(const cGridColumns& columns) {
    QList<qint32> out;
    for (const auto& c : columns)
        out.append(c->Order());
    return out;
}

// Columns A, B, C ... with the given Orders.
void fill(cGridColumns& columns, const QList<qint32>& orders) {
    // Keys follow the position in the list: {3, 1, 2} gives A=3, B=1, C=2. Setting an Order moves
    // nothing by itself.
    for (int i = 0; i < orders.size(); ++i)
        columns.Add(QString(QChar(u'A' + i)))->setOrder(orders[i]);
}

} // namespace

TEST(GridColumns, AddGivesIndexAndOrderFromTheCounter) {
    cGridColumns columns;
    auto a = columns.Add(QStringLiteral("賃料"), QStringLiteral("cap"));
    EXPECT_EQ(a->Index(), 1);
    EXPECT_EQ(a->Order(), 1);
    EXPECT_EQ(a->Name(), QStringLiteral("cap"));
    EXPECT_EQ(a->Align(), 9);
    EXPECT_EQ(a->Width(), 1005);
    EXPECT_EQ(errorOf([&] { columns.Add(QStringLiteral("賃料")); }), 457);
    EXPECT_EQ(columns.Add(QStringLiteral("間取"))->Index(), 3); // the failed Add counted
    // Emptying by Remove and emptying by Clear differ: after these two removals the next column
    // gets 1 again, while the one added after Clear gets 2.
    columns.Remove(1);
    columns.Remove(QStringLiteral("間取"));
    auto again = columns.Add(QStringLiteral("x"));
    EXPECT_EQ(again->Index(), 1);
    EXPECT_EQ(again->Order(), 1);
    columns.Clear();
    EXPECT_EQ(columns.Add(QStringLiteral("y"))->Index(), 2);
    EXPECT_EQ(errorOf([&] { columns.Item(QStringLiteral("x")); }), 5);
    // A number passed to Item is a position from 1, not the Index: the only column left has Index
    // 2, yet Item(2) raises 9. A missing key raises 5 instead.
    EXPECT_EQ(errorOf([&] { columns.Item(2); }), 9);
}

TEST(GridColumns, FindIgnoresBlanksAroundBothKeys) {
    cGridColumns columns;
    auto rent = columns.Add(QStringLiteral("賃料"));
    auto web = columns.Add(QStringLiteral("Webコメント"));
    EXPECT_EQ(columns.Find(QStringLiteral(" 賃料 ")), rent);
    // The second argument selects the comparison: 1 ignores case, 0 does not. A miss gives
    // nullptr, where Item would raise an error.
    EXPECT_EQ(columns.Find(QStringLiteral("WEBコメント"), 1), web);
    EXPECT_EQ(columns.Find(QStringLiteral("WEBコメント"), 0), nullptr);
    EXPECT_EQ(columns.Find(QStringLiteral("間取")), nullptr);
}

TEST(GridColumns, GetColumnsListsShownColumnsAndHiddenOnesOnRequest) {
    cGridColumns columns;
    struct Col {
        const char16_t* key;
        int valid;
        int validAll;
        bool hidden;
    };
    // The first argument of GetColumns picks ValidAll instead of Valid, and only the value 1
    // counts as shown. The second adds the columns marked Hidden, even C with its -1; D is neither
    // shown nor marked and stays out.
    const Col cols[] = {{u"A", 1, 0, false}, {u"B", 0, 1, true}, {u"C", -1, -1, true}, {u"D", 0, 0, false}};
    for (const Col& c : cols) {
        auto col = columns.Add(QString::fromUtf16(c.key));
        col->setValid(c.valid);
        col->setValidAll(c.validAll);
        col->setHidden(c.hidden);
    }
    EXPECT_EQ(columns.GetColumns(false, false), QStringLiteral("A"));
    EXPECT_EQ(columns.GetColumns(true, false), QStringLiteral("B"));
    EXPECT_EQ(columns.GetColumns(false, true), QStringLiteral("A,B,C"));
    EXPECT_EQ(columns.ValidCount(false), 1);
    columns.ResetHidden();
    EXPECT_EQ(columns.GetColumns(true, true), QStringLiteral("B"));
    columns.Item(2)->setValidAll(0);
    EXPECT_EQ(columns.GetColumns(true, true), QString());
}

TEST(GridColumns, ActionCounts) {
    cGridColumns columns;
    // Three of the five values are above zero. Counting everything that is not zero would give 4,
    // so the expected 3 tells the two rules apart. Adding 10 only makes distinct keys.
    for (int a : {0, 1, 3, 4, -1})
        columns.Add(QString::number(a + 10))->setAction(a);
    EXPECT_EQ(columns.ActionCountAll(), 3);
    EXPECT_EQ(columns.ActionCount(), 3);
}

TEST(GridColumns, RebuildOrderSortsByOrderAndNumbersFromOne) {
    struct Case {
        QList<qint32> orders;
        QStringList keys;
    };
    // In the first case A=3, B=1, C=2 sorts to B, C, A. In the last, a stable sort would give B,
    // C, D, E, A, so replacing the algorithm changes the layout of columns with equal Orders.
    const Case cases[] = {
        {{3, 1, 2}, {"B", "C", "A"}},
        {{256, 3, 257, 1}, {"D", "B", "A", "C"}},
        // Five equal Orders: the gap-4 pass of the shell sort moves E before B.
        {{1, 0, 0, 0, 0}, {"E", "B", "C", "D", "A"}},
    };
    for (const Case& c : cases) {
        cGridColumns columns;
        fill(columns, c.orders);
        columns.RebuildOrder();
        EXPECT_EQ(keysOf(columns), c.keys);
        QList<qint32> expected;
        for (int i = 1; i <= c.orders.size(); ++i)
            expected.append(i);
        EXPECT_EQ(ordersOf(columns), expected);
        EXPECT_EQ(columns.Item(c.keys.first())->Key(), c.keys.first()); // still stored under its key
    }
}

TEST(GridColumns, ChangeOrderCases) {
    struct Case {
        const char* moved;
        const char* target;
        bool before;
        QStringList keys;
    };
    // The flag picks the side of the target on which the column lands: b before D gives A, C, B,
    // D. Keys match without regard to case, and an unknown name on either side leaves the list
    // alone.
    const Case cases[] = {
        {"A", "D", false, {"B", "C", "D", "A"}},
        {"D", "A", true, {"D", "A", "B", "C"}},
        {"b", "D", true, {"A", "C", "B", "D"}},
        {"XYZ", "A", true, {"A", "B", "C", "D"}},
        {"A", "XYZ", true, {"A", "B", "C", "D"}}, // the moved column is never lost
        {"A", "A", false, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        cGridColumns columns;
        fill(columns, {1, 2, 3, 4});
        for (const auto& col : columns) {
            col->setHidden(true);
            col->setWidth(2000 + col->Index());
        }
        columns.ChangeOrder(QString::fromLatin1(c.moved), QString::fromLatin1(c.target), c.before);
        EXPECT_EQ(keysOf(columns), c.keys) << c.moved << " " << c.target;
        EXPECT_EQ(ordersOf(columns), (QList<qint32>{1, 2, 3, 4}));
        EXPECT_EQ(columns.Count(), 4);
    }
    // The moved column is a new object with the same fields and Hidden false.
    cGridColumns columns;
    // A=2, B=1, C=3, so the stored sequence and the Orders disagree before the move.
    fill(columns, {2, 1, 3});
    auto old = columns.Item(QStringLiteral("A"));
    old->setHidden(true);
    old->setAlign(7);
    old->setValid(1);
    old->setValidAll(-1);
    old->setAction(2);
    columns.ChangeOrder(QStringLiteral("A"), QStringLiteral("C"), false);
    auto moved = columns.Item(QStringLiteral("a"));
    // A pointer taken before ChangeOrder no longer refers to the column in the collection and has
    // to be fetched again.
    EXPECT_NE(moved, old);
    EXPECT_EQ(keysOf(columns), (QStringList{"B", "C", "A"}));
    EXPECT_FALSE(moved->Hidden());
    // Index stays as the first Add gave it, while Order becomes the new position, 3.
    EXPECT_EQ(moved->Index(), 1);
    EXPECT_EQ(moved->Align(), 7);
    EXPECT_EQ(moved->Valid(), 1);
    EXPECT_EQ(moved->ValidAll(), -1);
    EXPECT_EQ(moved->Action(), 2);
    EXPECT_EQ(moved->Order(), 3);
}

TEST(GridGroups, KeyedWithoutRegardToCaseAndCounted) {
    cGridGroups groups;
    auto g = groups.Add(QStringLiteral("staff01SysGridB0.ini"));
    EXPECT_EQ(g->Index(), 1);
    EXPECT_EQ(g->RowHeight(), 255);
    EXPECT_EQ(g->FrozenCol(), 0);
    EXPECT_EQ(groups.Find(QStringLiteral(" STAFF01SYSGRIDB0.INI ")), g);
    EXPECT_EQ(groups.Item(QStringLiteral("staff01sysgridb0.ini")), g);
    EXPECT_EQ(errorOf([&] { groups.Add(QStringLiteral("STAFF01SysGridB0.ini")); }), 457);
    // The refused duplicate used up 2.
    EXPECT_EQ(groups.Add(QStringLiteral("other"))->Index(), 3);
    EXPECT_EQ(g->Columns().Count(), 0);
}
