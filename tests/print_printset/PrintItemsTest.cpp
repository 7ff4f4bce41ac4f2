// The printable items per format and kind, from a small field list that holds one field
// of every rule, and the field list of the real sources.
#include <gtest/gtest.h>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "print/printset/PrintItems.h"
#include "support/TempAppFolder.h"

namespace {

using PrintItems::offer;

// Index 0 of both free-label arrays belongs to the same field, フリー1. The two texts differ so that
// a case can tell whether the customer or the property label was used.
PrintItems::Labels labels() {
    PrintItems::Labels l;
    l.trainNm = QStringLiteral("路線");
    l.stationNm = QStringLiteral("駅");
    l.customerFree[0] = QStringLiteral("ペット");
    l.propertyFree[0] = QStringLiteral("鍵所在");
    return l;
}

// These are names as the sources give them, before any label is applied. 沿線番号 starts like 沿線 but
// must not be offered, and 通し番号 is left out because offer adds it itself.
const QStringList kFields = {
    QStringLiteral("物件番号"), QStringLiteral("物件コード"), QStringLiteral("Expr1001"), QStringLiteral("沿線"),
    QStringLiteral("沿線2"), QStringLiteral("駅名3"), QStringLiteral("バス"), QStringLiteral("徒歩3"),
    QStringLiteral("種別"), QStringLiteral("号室"), QStringLiteral("建物構造"), QStringLiteral("総戸数"),
    QStringLiteral("坪賃料"), QStringLiteral("間取"), QStringLiteral("火災保険"), QStringLiteral("小学校区"),
    QStringLiteral("中学校距離"), QStringLiteral("車長"), QStringLiteral("消費税"), QStringLiteral("特色"),
    QStringLiteral("フリー1"), QStringLiteral("沿線番号"), QStringLiteral("賃料")};

TEST(PrintItems, RulesByFormatKindAndSettings) {
    struct Case {
        const char* what;
        int format, kind, bCode, walk;
        QStringList present, absent;
    };
    // A case checks only the names it lists, so an item in neither list may change unnoticed. In
    // "kind 0", 沿線2 must come out as 路線2, 駅名3 as 駅3 and フリー1 as 鍵所在, while the raw 沿線 must be
    // gone. 物件コード is absent with bCode 0 and present with 1.
    const Case cases[] = {
        {"kind 0", 0, 0, 0, 0, {"路線", "路線2", "駅3", "種目名", "号室", "建物構造", "総戸数", "間取", "バス", "鍵所在", "通し番号"},
         {"物件コード", "坪賃料", "車長", "消費税", "区画番号", "Expr1001", "沿線番号", "沿線", "種別"}},
        {"kind 1", 0, 1, 1, 0, {"物件コード", "坪賃料", "火災保険"}, {"総戸数", "小学校区", "中学校距離", "間取"}},
        {"kind 1 sent list", 4, 1, 0, 0, {"小学校区"}, {"中学校距離", "原紙有無"}},
        {"kind 2", 0, 2, 0, 0, {"区画番号", "構造", "総区画数", "車長", "消費税"},
         {"種別", "種目名", "号室", "建物構造", "総戸数", "間取", "火災保険"}},
        {"walk mode", 0, 0, 0, 1, {"路線"}, {"バス", "徒歩3"}},
        {"guide sheet", 5, 0, 0, 0, {"特色"}, {"通し番号"}},
        {"customers", 3, 0, 0, 0, {"ペット"}, {"鍵所在"}},
    };
    for (const Case& c : cases) {
        PrintItems::Labels l = labels();
        l.bCodeMode = c.bCode;
        l.walkMode = c.walk;
        const QStringList got = offer(kFields, c.format, c.kind, l);
        for (const QString& p : c.present)
            EXPECT_TRUE(got.contains(p)) << c.what << ": " << p.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(got.contains(a)) << c.what << ": " << a.toStdString();
    }
}

TEST(PrintItems, OrderAndPairs) {
    const QStringList all = offer(kFields, 0, 3, labels());
    // A name that is missing gives indexOf -1, so the helper returns the first item; one at the
    // end gives an empty string. Either way the comparison fails without reading outside the list.
    const auto next = [&](const char* a) { return all.value(all.indexOf(QString::fromUtf8(a)) + 1); };
    EXPECT_EQ(next("号室"), QStringLiteral("区画番号"));
    EXPECT_EQ(next("建物構造"), QStringLiteral("構造"));
    EXPECT_EQ(next("総戸数"), QStringLiteral("総区画数"));
    EXPECT_EQ(next("特色"), QStringLiteral("原紙有無"));
    EXPECT_EQ(next("写真20有無"), QStringLiteral("地図有無"));
    EXPECT_EQ(all.last(), QStringLiteral("通し番号"));
    // If 特色 stands at position n, 動画有無 must stand at n + 28, which leaves 27 items between them.
    // Adding or dropping one item in that run changes the number.
    const qsizetype presence = all.indexOf(QStringLiteral("動画有無")) - all.indexOf(QStringLiteral("特色"));
    EXPECT_EQ(presence, 28);
}

TEST(PrintItems, SourcesListTheirFieldsWithoutRows) {
    TempAppFolder app;
    mShellKt::PrepareDatabases();
    for (int format = 0; format <= 7; ++format) {
        // Kind 3 is passed for every format, including those that have no kind. The tables hold no
        // rows here, so the names must come from the fields alone.
        const QStringList got = PrintItems::fill(format, 3, labels());
        EXPECT_GT(got.size(), 3) << format;
        EXPECT_EQ(got.contains(QStringLiteral("通し番号")), format != 5) << format;
        for (const QString& g : got)
            EXPECT_FALSE(g.contains(u"Expr")) << format;
    }
}

} // namespace
