/*
 * Checks small data helpers against tables of input and expected output: comma-line splitting and
 * quoting, Shell sorts, a bit field, a growing string buffer and the debug switch. Each table row
 * builds a fresh object, so no state passes from one row to the next. The CSV and bit helpers keep
 * two forms of the same data, and reading one form can refresh the other, so the order of the
 * checks on them matters. Where only the sorted order counts, std::sort supplies the expected
 * result.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>

#include "core/data/cCSVL.h"
#include "core/data/cFastAddStringEx.h"
#include "core/data/cLBitOrder.h"
#include "ui/grid/cSorts.h"
#include "core/log/mDebug.h"

namespace {

// Q stands for the double quote in the table below.
QString q(const char* s) { return QString::fromUtf8(s).replace(u'Q', u'"'); }

// An empty column between commas counts, but nothing after a last comma does: "a," gives one
// column and "," gives one empty column, not two.
TEST(cCSVL, SplitsLinesTheSystemsWay) {
    const struct {
        const char* line;
        QStringList columns;
    } cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {",", {""}},
        {"", {}},
        {"Qa,bQ,QcQ", {"a,b", "c"}},
        {"x,y", {"x", "y"}},
        {"QaQQbQ,c", {q("aQQb"), "c"}},
        {"abcQ,d", {"abc", "d"}},
        {"Qabc", {"abc"}},
        {"QaQ b,c", {q("aQ b,c")}},        // a quote not followed by a comma stays inside
        {" a , b ", {" a ", " b "}},         // blanks are kept
        {"a\r\nb,c", {"a\r\nb", "c"}},       // line breaks are ordinary characters
        {"QQ,x", {"", "x"}},                 // an empty quoted column
        {"物件,\"ｶﾅ\"", {"物件", "ｶﾅ"}},
    };
    for (const auto& c : cases) {
        cCSVL csv;
        csv.setText(q(c.line));
        QStringList expected;
        // Columns already passed through q() hold no Q any more, so converting them again changes
        // nothing.
        for (const QString& col : c.columns)
            expected << q(col.toUtf8().constData());
        EXPECT_EQ(csv.Columns(), expected) << c.line;
        EXPECT_EQ(csv.Count(), expected.size()) << c.line;
        EXPECT_EQ(csv.IsColumns(), !expected.isEmpty()) << c.line;
    }
}

// Splitting leaves a doubled quote doubled, so writing it back without escaping restores it. If
// one side began to fold or double quotes, the round trip would change the data.
TEST(cCSVL, ReadingTextBackQuotesEveryColumn) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Qa,bQ,QcQ", "Qa,bQ,QcQ"},
        {"x,y", "QxQ,QyQ"},
        {"a,,b", "QaQ,QQ,QbQ"},
        {"QaQQbQ,c", "QaQQbQ,QcQ"}, // inner quotes are written as they are
        {"", ""},
    };
    for (const auto& c : cases) {
        cCSVL csv;
        csv.setText(q(c.in));
        EXPECT_EQ(csv.Text(), q(c.out)) << c.in;
        EXPECT_EQ(csv.IsText(), *c.out != 0) << c.in;
    }
}

TEST(cCSVL, ColumnsIndexesAndLookups) {
    cCSVL csv;
    EXPECT_EQ(csv.Count(), 0);
    EXPECT_EQ(csv.Column(0), QString());
    // The position comes back as text, so "not found" is the string "-1".
    EXPECT_EQ(csv.GetIndex(QStringLiteral("a")), QStringLiteral("-1"));
    EXPECT_FALSE(csv.IsText());

    csv.setText(QStringLiteral("old"));
    csv.setColumns({QStringLiteral("No"), QStringLiteral("name"), QStringLiteral("Name"), QStringLiteral("name")});
    // IsText() looks at the stored line, which Text() fills again; this check must therefore come
    // before the Text() call.
    EXPECT_FALSE(csv.IsText()); // the stored line was emptied
    for (int i : {-1, 4, 32767})
        EXPECT_EQ(csv.Column(i), QString()) << i;
    EXPECT_EQ(csv.Column(2), QStringLiteral("Name"));
    // The first of two equal columns wins, and case counts: "Name" at position 2 is a different
    // column.
    EXPECT_EQ(csv.GetIndex(QStringLiteral("name")), QStringLiteral("1"));
    EXPECT_EQ(csv.GetIndex(QStringLiteral("NAME")), QStringLiteral("-1"));
    EXPECT_EQ(csv.Text(), QStringLiteral("\"No\",\"name\",\"Name\",\"name\""));
    EXPECT_TRUE(csv.IsText()); // the rebuilt line is stored
}

TEST(cSorts, SortsTwoRowItemsTogether) {
    // The long lists hold both ends of the qint32 range, where comparing by subtraction would
    // overflow.
    const struct {
        QList<qint32> keys;
        bool descending;
    } cases[] = {
        {{5}, false},
        {{}, false},
        {{3, 1, 2}, false},
        {{3, 1, 2}, true},
        {{40, -7, 13, 0, 2147483647, -2147483647 - 1, 13, 8, 1, 99, 4, 4, 4, 17, 3}, false},
        {{40, -7, 13, 0, 2147483647, -2147483647 - 1, 13, 8, 1, 99, 4, 4, 4, 17, 3}, true},
    };
    for (const auto& c : cases) {
        cSorts::Rows items;
        for (qsizetype i = 0; i < c.keys.size(); ++i) {
            items[0] << qint32(i);
            items[1] << c.keys[i];
        }
        cSorts::ShellSortNumbers2Dimension(items, 1, c.descending);
        QList<qint32> expected = c.keys;
        if (c.descending)
            std::sort(expected.begin(), expected.end(), std::greater<>());
        else
            std::sort(expected.begin(), expected.end());
        EXPECT_EQ(items[1], expected);
        // Equal keys may change places, so row 0 has no fixed order here; each original position
        // must only still point at the key beside it.
        for (qsizetype i = 0; i < items[0].size(); ++i)
            EXPECT_EQ(c.keys[items[0][i]], items[1][i]) << "row 0 moved with its key";
    }
}

TEST(cSorts, SortsByRowZeroAndLargeArrays) {
    cSorts::Rows items{QList<qint32>{9, 2, 5}, QList<qint32>{1, 2, 3}};
    cSorts::ShellSortNumbers2Dimension(items, 0, false);
    EXPECT_EQ(items[0], (QList<qint32>{2, 5, 9}));
    EXPECT_EQ(items[1], (QList<qint32>{2, 3, 1}));

    QList<qint32> numbers;
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    QRandomGenerator rng(42);
    for (int i = 0; i < 1000; ++i)
        numbers << qint32(rng.bounded(-500, 500));
    QList<qint32> expected = numbers;
    std::sort(expected.begin(), expected.end());
    cSorts::ShellSortNumbers(numbers);
    EXPECT_EQ(numbers, expected);

    QList<qint32> one{7};
    cSorts::ShellSortNumbers(one);
    EXPECT_EQ(one, QList<qint32>{7});
}

TEST(cSorts, EqualKeysEndInTheOrderOfThePasses) {
    // Gap 4 then 1: items with equal keys are not kept in their first order.
    cSorts::Rows items{QList<qint32>{0, 1, 2, 3, 4, 5}, QList<qint32>{2, 1, 1, 1, 1, 0}};
    // Gap 4 swaps positions 0 and 4, then 1 and 5, giving keys 1 0 1 1 2 1 with ids 4 5 2 3 0 1.
    // Gap 1 then leaves the ids as 5 4 2 3 1 0.
    cSorts::ShellSortNumbers2Dimension(items);
    EXPECT_EQ(items[1], (QList<qint32>{0, 1, 1, 1, 1, 2}));
    EXPECT_EQ(items[0], (QList<qint32>{5, 4, 2, 3, 1, 0}));
}

TEST(cLBitOrder, BitsAndValue) {
    cLBitOrder b;
    EXPECT_EQ(b.MaxCount(), 30);
    b.setValue(5);
    EXPECT_EQ(b.Bit(0), 1);
    EXPECT_EQ(b.Bit(1), 0);
    EXPECT_EQ(b.Bit(2), 1);
    EXPECT_EQ(b.Bit(31), 0);
    EXPECT_EQ(b.Extract(31), 0);
    // Bits 0 to 30 are kept, so the sign bit of -1 is dropped and 2147483647 remains.
    b.setValue(-1);
    EXPECT_EQ(b.Value(), 2147483647);
    b.setValue(0x40000000);
    EXPECT_EQ(b.Bit(30), 1);
}

TEST(cLBitOrder, ASetBitReachesTheValueOnlyWhenItIsRead) {
    cLBitOrder b;
    b.setValue(0);
    b.setBit(3, 1);
    b.setBit(31, 1); // ignored
    // Extract() reads the stored value, Bit() the separate bits; Value() carries the bits over,
    // here 2^3 = 8.
    EXPECT_EQ(b.Extract(3), 0);
    EXPECT_EQ(b.Bit(3), 1);
    EXPECT_EQ(b.Value(), 8);
    EXPECT_EQ(b.Extract(3), 1);
}

TEST(cFastAddStringEx, GrowsInStepsAndReturnsOnlyTheText) {
    cFastAddStringEx s;
    EXPECT_EQ(s.BufferSize(), 128);
    EXPECT_EQ(s.capacity(), 0);
    const QString piece(300, u'あ');
    s.Append(piece);
    // 300 characters need three steps of 128.
    EXPECT_EQ(s.capacity(), 384);
    EXPECT_EQ(s.Text(), piece);
    s.AppendLine(QStringLiteral("x"));
    EXPECT_EQ(s.Text(), piece + QStringLiteral("x\r\n"));
    EXPECT_EQ(s.capacity(), 384);

    for (int size : {0, -5}) {
        s.setBufferSize(size);
        EXPECT_EQ(s.BufferSize(), 128) << size;
    }
    s.setBufferSize(10);
    s.setText(QStringLiteral("abc"));
    EXPECT_EQ(s.capacity(), 3);
    s.Append(QStringLiteral("defg"));
    // Steps are added to the present capacity, not rounded to a multiple: 7 characters do not fit
    // in 3, so 3 + 10 = 13.
    EXPECT_EQ(s.capacity(), 13);
    EXPECT_EQ(s.Text(), QStringLiteral("abcdefg"));
    // Clear() also puts the step size back from 10 to 128.
    s.Clear();
    EXPECT_EQ(s.Text(), QString());
    EXPECT_EQ(s.BufferSize(), 128);
    EXPECT_EQ(s.capacity(), 0);
}

TEST(cFastAddStringEx, ManySmallPiecesCollectExactly) {
    cFastAddStringEx s;
    QString expected;
    for (int i = 0; i < 5000; ++i) {
        const QString piece = QString::number(i) + u',';
        s.Append(piece);
        expected += piece;
    }
    EXPECT_EQ(s.Text(), expected);
}

TEST(mDebug, IsOff) { EXPECT_FALSE(mDebug::IsDebugMode()); }

} // namespace
