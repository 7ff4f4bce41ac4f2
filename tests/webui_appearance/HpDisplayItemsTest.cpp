// The item catalogue, the key translation and the column form of the station-list lists.

#include <gtest/gtest.h>

#include "core/config/ConfigSetting.h"
#include "webui/appearance/HpDisplayItems.h"

namespace {

// The captions here equal the plain field words, so a test can search the lists by those words; a
// test about office captions overwrites them afterwards. The three switches arrive as int and are
// narrowed to the 16-bit fields.
ConfigSettingType settings(int bcode, int walk, int evaluation) {
    ConfigSettingType c;
    c.BCodeMode = std::int16_t(bcode);
    c.WalkMode = std::int16_t(walk);
    c.EvaluationFunction = std::int16_t(evaluation);
    c.TrainNm = QStringLiteral("沿線");
    c.StationNm = QStringLiteral("駅名");
    c.BukkenFree1Name = QStringLiteral("フリー1");
    c.BukkenFree2Name = QStringLiteral("フリー2");
    c.BukkenFree3Name = QStringLiteral("フリー3");
    return c;
}

} // namespace

TEST(HpDisplayItems, CatalogueSizesFollowKindAndSettings) {
    struct Case {
        int kind, bcode, walk, evaluation;
        qsizetype station, detail, sort;
    };
    // Each row gives kind, bcode, walk and evaluation, then the expected station, detail and sort
    // sizes. The second line of rows flips all three switches at once, which costs every kind 12
    // station and detail entries and 11 sort entries, for example 89 to 77 and 85 to 74. The blank
    // first entry is included in the sizes.
    const Case cases[] = {
        {0, 1, 0, 1, 89, 89, 85}, {1, 1, 0, 1, 83, 83, 81}, {2, 1, 0, 1, 78, 79, 76},
        {0, 0, 1, 0, 77, 77, 74}, {1, 0, 1, 0, 71, 71, 70}, {2, 0, 1, 0, 66, 67, 65},
    };
    for (const Case& c : cases) {
        // Kind and walk together are enough to tell the six rows apart in a failure message.
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " walk " << c.walk);
        const auto lists = HpDisplayItems::MakeFieldList(c.kind, settings(c.bcode, c.walk, c.evaluation));
        EXPECT_EQ(lists.station.size(), c.station);
        EXPECT_EQ(lists.detail.size(), c.detail);
        EXPECT_EQ(lists.sort.size(), c.sort);
        EXPECT_TRUE(lists.station.first().isEmpty());
        EXPECT_TRUE(lists.sort.first().isEmpty());
        // Comparing the two booleans tests both directions: the item must be present when walk is
        // 0 and absent when it is 1.
        EXPECT_EQ(lists.station.contains(QStringLiteral("交通")), c.walk == 0);
        EXPECT_EQ(lists.sort.contains(QStringLiteral("徒歩")), c.walk == 0);
    }
}

TEST(HpDisplayItems, ItemsAreOfferedWhereTheyBelong) {
    const auto residential = HpDisplayItems::MakeFieldList(0, settings(0, 0, 0));
    // The three lists are not copies of one another: this item can be sorted by but not placed in
    // a station column, and the two items in the loop below are the reverse.
    EXPECT_FALSE(residential.station.contains(QStringLiteral("火災保険料")));
    EXPECT_TRUE(residential.sort.contains(QStringLiteral("火災保険料")));
    for (const QString& item : {QStringLiteral("特色"), QStringLiteral("フリーテキスト")}) {
        EXPECT_TRUE(residential.station.contains(item));
        EXPECT_FALSE(residential.sort.contains(item));
    }
    EXPECT_TRUE(residential.detail.contains(QStringLiteral("YoutubeURL")));
    EXPECT_FALSE(residential.station.contains(QStringLiteral("YoutubeURL")));
    EXPECT_TRUE(residential.sort.contains(QStringLiteral("YoutubeID")));
    EXPECT_TRUE(residential.station.contains(QStringLiteral("共益費")));
    EXPECT_TRUE(residential.station.contains(QStringLiteral("敷引")));
    // Sort-only keys follow their field.
    const qsizetype station = residential.sort.indexOf(QStringLiteral("駅名"));
    // If the station word were not found, indexOf would give -1 and mid would start at the blank
    // first entry, so the comparison fails instead of matching by accident. The value lookup below
    // is protected in the same way.
    EXPECT_EQ(residential.sort.mid(station + 1, 2), (QStringList{QStringLiteral("沿線表示番号"), QStringLiteral("駅表示番号")}));
    EXPECT_EQ(residential.sort.value(residential.sort.indexOf(QStringLiteral("間取詳細")) + 1), QStringLiteral("間取番号"));

    const auto business = HpDisplayItems::MakeFieldList(1, settings(0, 0, 0));
    // The fee words depend on the kind: residential lists offer 共益費 and 敷引, business lists 管理費 and
    // 償却.
    EXPECT_TRUE(business.station.contains(QStringLiteral("管理費")));
    EXPECT_TRUE(business.station.contains(QStringLiteral("償却")));

    const auto parking = HpDisplayItems::MakeFieldList(2, settings(0, 0, 0));
    // Parking shows its own words in the station and detail lists, while the sort list keeps the
    // raw words checked in the next loop.
    for (const QString& shown : {QStringLiteral("区画番号"), QStringLiteral("総区画数"), QStringLiteral("構造"), QStringLiteral("管理費"), QStringLiteral("敷引")}) {
        EXPECT_TRUE(parking.station.contains(shown)) << shown.toStdString();
        EXPECT_TRUE(parking.detail.contains(shown)) << shown.toStdString();
    }
    for (const QString& raw : {QStringLiteral("号室"), QStringLiteral("総戸数"), QStringLiteral("建物構造")})
        EXPECT_TRUE(parking.sort.contains(raw)) << raw.toStdString();
    EXPECT_TRUE(parking.detail.contains(QStringLiteral("車両制限")));
    EXPECT_FALSE(parking.station.contains(QStringLiteral("車両制限")));
}

TEST(HpDisplayItems, OfficeCaptionsReplaceTheFieldWordsEverywhere) {
    ConfigSettingType c = settings(0, 0, 0);
    c.TrainNm = QStringLiteral("路線");
    c.StationNm = QStringLiteral("最寄");
    c.BukkenFree2Name = QStringLiteral("内見方法");
    const auto lists = HpDisplayItems::MakeFieldList(0, c);
    // Pointers let one loop cover all three lists without copying them.
    for (const QStringList* list : {&lists.station, &lists.detail, &lists.sort}) {
        for (const QString& shown : {QStringLiteral("路線"), QStringLiteral("路線2"), QStringLiteral("路線3"), QStringLiteral("最寄2"), QStringLiteral("内見方法")})
            EXPECT_TRUE(list->contains(shown)) << shown.toStdString();
        // The numbered variants must be renamed as well; replacing just the bare word would leave
        // this one behind.
        EXPECT_FALSE(list->contains(QStringLiteral("沿線2")));
    }
    struct Case {
        const char16_t* key;
        const char16_t* shown;
    };
    // A numbered key keeps its number behind the office caption, so 駅名3 becomes 最寄3, while フリー2 is
    // replaced as a whole. A word without an office caption and the empty string pass through
    // unchanged.
    const Case cases[] = {{u"沿線", u"路線"},       {u"沿線2", u"路線2"}, {u"駅名3", u"最寄3"},
                          {u"フリー2", u"内見方法"}, {u"賃料", u"賃料"},   {u"", u""}};
    for (const Case& k : cases) {
        const QString key = QString::fromUtf16(k.key);
        EXPECT_EQ(HpDisplayItems::KeyToShown(key, c), QString::fromUtf16(k.shown));
        // The translation has to be reversible, since the shown text is turned back into the key.
        EXPECT_EQ(HpDisplayItems::ShownToKey(QString::fromUtf16(k.shown), c), key);
    }
}

TEST(HpDisplayItems, StoredListsBecomeColumnsAndBack) {
    // Pairs split at their first "/", a caption missing shows its key, empty entries skipped.
    auto columns = HpDisplayItems::SplitStationItems(QStringLiteral("番号,,賃料/共益費,,階／階建"), QStringLiteral("物件番号,,賃料/共益費,,階／階建"), false);
    // Two of the five entries are empty, which leaves three columns. The count is asserted because
    // the lines below index into the list.
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[1].lowerKey, QStringLiteral("共益費"));
    EXPECT_EQ(columns[1].lowerCaption, QStringLiteral("共益費"));
    // The full-width ／ in 階／階建 is not a separator, so the whole text stays one upper item.
    EXPECT_TRUE(columns[2].lowerKey.isEmpty());
    // The first caption is empty but its key is not, so the column survives; an entry is dropped
    // only if there is no key either.
    columns = HpDisplayItems::SplitStationItems(QStringLiteral(",賃料"), QStringLiteral("物件番号,賃料"), false);
    EXPECT_EQ(columns[0].upperCaption, QStringLiteral("物件番号"));

    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("項目%1").arg(i);
    // Twelve entries go in and the first ten come out; 項目11 and 項目12 are cut off without an error.
    columns = HpDisplayItems::SplitStationItems(twelve.join(u','), twelve.join(u','), false);
    ASSERT_EQ(columns.size(), 10);
    EXPECT_EQ(columns.last().upperKey, QStringLiteral("項目10"));

    // Hidden walking data drops bus / walk items and columns left empty.
    columns = HpDisplayItems::SplitStationItems(QStringLiteral("番号,バス/徒歩,駅名/距離"), QStringLiteral("物件番号,バス/徒歩,駅名/距離"), true);
    // Of three entries, バス/徒歩 loses both halves and disappears, while 駅名/距離 loses its lower half
    // and remains as a single item.
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[1].upperKey, QStringLiteral("駅名"));
    EXPECT_TRUE(columns[1].lowerKey.isEmpty());

    // A lower item alone is written as a single item; writing stops at an empty column.
    QList<HpDisplayItems::StationColumn> back{{QStringLiteral("物件番号"), QString(), QStringLiteral("番号"), QString()},
                                              {QString(), QStringLiteral("賃料"), QString(), QStringLiteral("家賃")},
                                              {QStringLiteral("間取"), QStringLiteral("面積㎡"), QStringLiteral("間取"), QStringLiteral("面積")},
                                              {},
                                              {QStringLiteral("向き"), QString(), QStringLiteral("向き"), QString()}};
    // Each column above lists upper key, lower key, upper caption, lower caption, but the result
    // has the captions first. The second column has just a lower item and is written as 賃料 without
    // a slash. The fourth is empty and ends the output, so 向き behind it is not written.
    const auto [captions, keys] = HpDisplayItems::JoinStationItems(back);
    EXPECT_EQ(keys, QStringLiteral("物件番号,賃料,間取/面積㎡"));
    EXPECT_EQ(captions, QStringLiteral("番号,家賃,間取/面積"));
}
