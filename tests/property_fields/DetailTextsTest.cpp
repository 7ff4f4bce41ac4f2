// The text rules of the location and room fields: the candidate statement, the room
// entries placed by the caret and removed from the end.
#include <gtest/gtest.h>

#include "property/register/fields/DetailTexts.h"

namespace {

// The statement doubles an apostrophe and leaves an asterisk alone: a'b* becomes a''b*, and the
// search adds its own asterisk at both ends, giving '*a''b**'. A limit of 0 writes no TOP.
TEST(DetailTexts, CandidateStatementQuotesTheTextAndKeepsItsWildcards) {
    EXPECT_EQ(DetailTexts::candidateSql(u"物件名"_qs, u"物件名フリガナ"_qs, u"a'b*"_qs, 0),
              u"SELECT 物件名,物件名フリガナ FROM T_取扱物件 WHERE 物件名 LIKE '*a''b**' UNION "
              "SELECT 物件名,物件名フリガナ FROM T_不要物件 WHERE 物件名 LIKE '*a''b**' ORDER BY 物件名"_qs);
    // With an empty text the WHERE is left out. The limit stands outside the bracketed UNION, so
    // the 50 rows are counted over both tables together, after equal values are merged.
    EXPECT_EQ(DetailTexts::candidateSql(u"住所1"_qs, QString(), QString(), 50),
              u"SELECT TOP 50 住所1 FROM (SELECT 住所1 FROM T_取扱物件 UNION SELECT 住所1 FROM T_不要物件) "
              "ORDER BY 住所1"_qs);
}

TEST(DetailTexts, RoomEntriesFollowTheCaret) {
    struct Case {
        const char16_t* details;
        int caret;
        bool clicked;
        const char16_t* result;
        int caretAfter;
    };
    // In 洋6、和6 the separator is at position 2 and the length is 5. The new caret stands right
    // behind the placed entry: 3 + 3 = 6 in the middle, 5 + 1 + 3 = 9 at the end.
    const Case cases[] = {
        {u"", 0, false, u"ＤＫ8", 3},
        {u"洋6、和6", 0, false, u"洋6、和6、ＤＫ8", 9}, // never clicked
        {u"洋6、和6", 1, true, u"洋6、ＤＫ8、和6", 6},  // in the first entry
        {u"洋6、和6", 2, true, u"洋6、ＤＫ8、和6", 6},  // right before the separator
        {u"洋6、和6", 0, true, u"ＤＫ8、洋6、和6", 3},  // before the first character
        {u"洋6、和6", 4, true, u"洋6、和6、ＤＫ8", 9},  // in the last entry
        {u"洋6、和6", 40, true, u"洋6、和6、ＤＫ8", 9}, // beyond the end
    };
    for (const Case& c : cases) {
        const auto placed =
            DetailTexts::addRoomEntry(QString::fromUtf16(c.details), u"ＤＫ8"_qs, c.caret, c.clicked);
        EXPECT_EQ(placed.text, QString::fromUtf16(c.result)) << c.caret;
        EXPECT_EQ(placed.caret, c.caretAfter) << c.caret;
    }
    // The floor goes in front in brackets only when its unit is given, so the 2 without a unit is
    // dropped. An empty size adds nothing.
    EXPECT_EQ(DetailTexts::roomEntry(u"2"_qs, QString(), u"洋"_qs, u"6"_qs), u"洋6"_qs);
    EXPECT_EQ(DetailTexts::roomEntry(u"B1"_qs, u"Ｆ"_qs, u"和"_qs, QString()), u"(B1Ｆ)和"_qs);

    // The cut is made at the last separator of either kind, and earlier ones stay as written. A
    // single entry leaves an empty text.
    const QPair<QString, QString> removals[] = {
        {u"洋6、和6"_qs, u"洋6"_qs},          {u"洋6,和6"_qs, u"洋6"_qs}, {u"洋6,和6、Ｋ3"_qs, u"洋6,和6"_qs},
        {u"洋6、和6,Ｋ3"_qs, u"洋6、和6"_qs}, {u"洋6"_qs, QString()},     {QString(), QString()}};
    for (const auto& [before, after] : removals)
        EXPECT_EQ(DetailTexts::removeLastRoomEntry(before), after) << before.toStdString();
}

TEST(DetailTexts, FloorTexts) {
    for (const char16_t* refused : {u"0", u"00", u"x"})
        EXPECT_TRUE(DetailTexts::floorRefused(QString::fromUtf16(refused)));
    for (const char16_t* kept : {u"", u"B", u"b", u"B1", u"12"})
        EXPECT_FALSE(DetailTexts::floorRefused(QString::fromUtf16(kept)));
    // A lone b is accepted while typing, as B1 starts with it, but counts as incomplete.
    EXPECT_TRUE(DetailTexts::floorIncomplete(u"b"_qs));
    EXPECT_FALSE(DetailTexts::floorIncomplete(u"B1"_qs));
}

} // namespace
