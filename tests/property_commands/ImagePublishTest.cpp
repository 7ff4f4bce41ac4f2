// The image publish ribbons, the publish-all buttons and the floor-plan pages under
// the publish options: what the ribbons show and what the flag tables hold afterwards.

#include <QPushButton>

#include "CommandsFixture.h"
#include "platform/controls/VbControl.h"

namespace {

// Character i is ribbon i, for the slots 0 to 10 of the strip: 1 and 2 floor plans, 4 to 8 photos,
// 9 the map, 10 the movie.
QString bits(fEstMastEx* w, const QString& name) {
    QString s;
    for (int i = 0; i <= 10; ++i)
        s += w->ctl<QToolButton>(name, i)->isChecked() ? u'1' : u'0';
    return s;
}

// Floor plans, photos and the movie: website flags "/" member flags.
QString flags(const fEstMastEx* w) {
    // The groups are 4 floor plans, 20 photos and 1 movie, separated by blanks. The tables cover
    // all pages, while the ribbons show only the current one, so a change to a hidden page is seen
    // here and not in bits.
    QString publish, member;
    for (const auto& f : w->MadoriFlags) {
        publish += f.publish ? u'1' : u'0';
        member += f.member ? u'1' : u'0';
    }
    publish += u' ';
    member += u' ';
    for (const auto& f : w->PhotoFlags) {
        publish += f.publish ? u'1' : u'0';
        member += f.member ? u'1' : u'0';
    }
    publish += u' ' + QString(w->SingleFlag.publish ? u'1' : u'0');
    member += u' ' + QString(w->SingleFlag.member ? u'1' : u'0');
    return publish + u'/' + member;
}

// An empty text means "as before", so a case that expects everything withdrawn has to spell out
// its zeros.
struct PublishCase {
    const char* name;
    int option; // 公開オプション of the stored property
    std::function<void(fEstMastEx*)> act;
    const char16_t* web;    // spHP pressed afterwards ("" unchanged)
    const char16_t* member; // spKaiin pressed afterwards ("" unchanged)
    const char16_t* flags;  // flag tables afterwards ("" unchanged)
};

class Publish : public CommandsTest, public ::testing::WithParamInterface<PublishCase> {};

TEST_P(Publish, FollowsTheOption) {
    const PublishCase& c = GetParam();
    // The option has to be stored before the window opens, because the starting flags are derived
    // from it on loading.
    exec(u"UPDATE T_取扱物件 SET 公開オプション=? WHERE 物件番号=501", {c.option});
    fEstMastEx* w = openOn(501);
    // Taken before the action, as the expected value for whatever the case leaves empty.
    const QString web = bits(w, u"spHP"_qs), member = bits(w, u"spKaiin"_qs), before = flags(w);
    c.act(w);
    auto expect = [](const char16_t* wanted, const QString& unchanged) {
        const QString s = QString::fromUtf16(wanted);
        return s.isEmpty() ? unchanged : s;
    };
    EXPECT_EQ(bits(w, u"spHP"_qs), expect(c.web, web));
    EXPECT_EQ(bits(w, u"spKaiin"_qs), expect(c.member, member));
    EXPECT_EQ(flags(w), expect(c.flags, before));
}

// Presses the real button, so the toggling of a checkable ribbon and its handler both run. A
// ribbon that the option refuses has to be turned back by the handler to compare as unchanged.
void click(fEstMastEx* w, const QString& name, int index) { w->ctl<QAbstractButton>(name, index)->click(); }

// Ribbon and flag table have to change together. Ribbon 2 is the second floor plan, so withdrawing
// it gives 1011; ribbon 6 is the third photo, so its member flag is the third of twenty.
// Withdrawing everything clears the website flags but leaves the member flags, as the case under
// option 2 shows. The map ribbon has no entry in these tables.
INSTANTIATE_TEST_SUITE_P(
    Ribbons, Publish,
    ::testing::Values(
        // as loaded: option 0 publishes every slot for everybody, 2 for members, 3 nothing
        PublishCase{"RoughRefusesAWebsiteRibbon", 3, [](fEstMastEx* w) { click(w, u"spHP"_qs, 4); }, u"", u"", u""},
        PublishCase{"RoughRefusesAMemberRibbon", 3, [](fEstMastEx* w) { click(w, u"spKaiin"_qs, 4); }, u"", u"", u""},
        PublishCase{"MemberKeepsAMemberRibbon", 2, [](fEstMastEx* w) { click(w, u"spKaiin"_qs, 5); }, u"", u"", u""},
        PublishCase{"GeneralWithdrawsOneFloorPlan", 0, [](fEstMastEx* w) { click(w, u"spHP"_qs, 2); }, u"01001111101",
                    u"", u"1011 11111111111111111111 1/0000 00000000000000000000 0"},
        PublishCase{"GeneralMakesOnePhotoMembersOnly", 0, [](fEstMastEx* w) { click(w, u"spKaiin"_qs, 6); }, u"",
                    u"00000010000", u"1111 11111111111111111111 1/0000 00100000000000000000 0"},
        PublishCase{"TheMapRibbonChangesNoImageFlag", 0, [](fEstMastEx* w) { click(w, u"spKaiin"_qs, 9); }, u"",
                    u"00000000010", u""},
        // publish-all buttons
        PublishCase{"WithdrawAllKeepsSlotsZeroThreeAndNine", 0, [](fEstMastEx* w) { click(w, u"pbGazouKokai"_qs, 1); },
                    u"00000000000", u"", u"0000 00000000000000000000 0/0000 00000000000000000000 0"},
        PublishCase{"PublishAllUnderRoughChangesNothing", 3, [](fEstMastEx* w) { click(w, u"pbGazouKokai"_qs, 0); }, u"",
                    u"", u""},
        PublishCase{"MembersAllUnderRoughChangesNothing", 3, [](fEstMastEx* w) { click(w, u"pbGazouKokai"_qs, 3); }, u"",
                    u"", u""},
        PublishCase{"GeneralAllUnderMemberChangesNothing", 2, [](fEstMastEx* w) { click(w, u"pbGazouKokai"_qs, 2); }, u"",
                    u"", u""},
        PublishCase{"WithdrawAllUnderMemberStillWorks", 2, [](fEstMastEx* w) { click(w, u"pbGazouKokai"_qs, 1); },
                    u"00000000000", u"", u"0000 00000000000000000000 0/1111 11111111111111111111 1"},
        PublishCase{"MembersAllUnderGeneral", 0, [](fEstMastEx* w) { click(w, u"pbGazouKokai"_qs, 3); }, u"",
                    u"01101111101", u"1111 11111111111111111111 1/1111 11111111111111111111 1"},
        // the image menu runs the same
        PublishCase{"MenuWithdrawAll", 0,
                    [](fEstMastEx* w) {
                        // Triggers the menu entry without opening the menu; the expected result
                        // equals that of pbGazouKokai(1).
                        w->findChild<QAction*>(u"popMenu_AllHikokai"_qs)->trigger();
                    },
                    u"00000000000", u"", u"0000 00000000000000000000 0/0000 00000000000000000000 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// These three ribbons are not pressed after loading, so the table above cannot show whether they
// are left alone. Here they are pressed by hand first.
TEST_F(CommandsTest, SlotsZeroThreeAndNineKeepTheirRibbonsThroughWithdrawAll) {
    exec(u"UPDATE T_取扱物件 SET 公開オプション=0 WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    for (int slot : {0, 3, 9})
        w->ctl<QToolButton>(u"spHP"_qs, slot)->setChecked(true);
    w->pbGazouKokai_Click(1);
    // Only positions 0, 3 and 9 are still set; floor plans, photos and the movie have been
    // withdrawn.
    EXPECT_EQ(bits(w, u"spHP"_qs), u"10010000010"_qs);
    EXPECT_EQ(w->ctl<QToolButton>(u"spHP"_qs, 4)->text(), u"非公開"_qs);
}

TEST_F(CommandsTest, RibbonLooksFollowTheirValues) {
    exec(u"UPDATE T_取扱物件 SET 公開オプション=0 WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    auto* map = w->ctl<QToolButton>(u"spKaiin"_qs, 9);
    // The map ribbon starts unpressed. Each click has to move caption, colour and GoogleMapKaiin
    // together, so a second click is tried as well.
    map->click();
    EXPECT_EQ(map->text(), u"Gマップ会員"_qs);
    EXPECT_EQ(VbControl::backColor(map), 0xFFFF00u);
    EXPECT_TRUE(w->GoogleMapKaiin());
    map->click();
    EXPECT_EQ(map->text(), u"Gマップ一般"_qs);
    EXPECT_FALSE(w->GoogleMapKaiin());
    auto* hp = w->ctl<QToolButton>(u"spHP"_qs, 5);
    // Under option 0 the ribbon is loaded pressed, so the first click withdraws the photo and the
    // second publishes it again.
    hp->click();
    EXPECT_EQ(hp->text(), u"非公開"_qs);
    EXPECT_EQ(VbControl::backColor(hp), 0x80FF80u);
    hp->click();
    EXPECT_EQ(hp->text(), u"公開"_qs);
    EXPECT_EQ(VbControl::backColor(hp), 0xC0C0FFu);
    auto* member = w->ctl<QToolButton>(u"spKaiin"_qs, 5);
    member->click();
    EXPECT_EQ(member->text(), u"会員"_qs);
    // a window opened by another shows the option again in the status bar
    EXPECT_EQ(w->statusPanelText(u"INFOPUBS"_qs), u"物件公開：【一般公開】"_qs);
}

// Two floor plans share ribbons 1 and 2, page by page. The stored row is plan 3, withdrawn and
// members only, so it can be seen only on the second page; plan 4 keeps the defaults.
TEST_F(CommandsTest, FloorPlanPagesShowTheirOwnFlags) {
    exec(u"UPDATE T_取扱物件 SET 公開オプション=0 WHERE 物件番号=501");
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 1, 3, 0, 1)");
    fEstMastEx* w = openOn(501);
    // Index 0 goes forward and index 1 back. The tag of the forward button holds the current page,
    // counted from 0.
    auto* next = w->ctl<QPushButton>(u"pbMadoriSlide"_qs, 0);
    auto* back = w->ctl<QPushButton>(u"pbMadoriSlide"_qs, 1);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // Page 0 shows plans 1 and 2, which have no rows and are published by default.
    EXPECT_EQ(bits(w, u"spHP"_qs).mid(1, 2), u"11"_qs);
    next->click();
    EXPECT_EQ(VbControl::tag(next), u"1"_qs);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(back->isEnabled());
    // Plan 3 comes from its row and plan 4 from the defaults: "01" for the website and, below,
    // "10" for members.
    EXPECT_EQ(bits(w, u"spHP"_qs).mid(1, 2), u"01"_qs);
    EXPECT_EQ(bits(w, u"spKaiin"_qs).mid(1, 2), u"10"_qs);
    // the ribbons now address the second page
    w->ctl<QToolButton>(u"spHP"_qs, 1)->click();
    // Ribbon 1 on page 1 is index 1 * 2 + 0 = 2 of the table. Entry 0, the same ribbon on the
    // first page, must not be touched.
    EXPECT_TRUE(w->MadoriFlags[2].publish);
    EXPECT_TRUE(w->MadoriFlags[0].publish);
    back->click();
    EXPECT_EQ(VbControl::tag(next), u"0"_qs);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(next->isEnabled());
}

} // namespace
