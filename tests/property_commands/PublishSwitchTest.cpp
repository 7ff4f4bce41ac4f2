// The publication switches: 広告可, ＨＰ公開 and ポータル公開 with their questions and the
// image publish buttons and flags they move, and the four publication options.

#include "CommandsFixture.h"
#include "platform/controls/VbControl.h"

namespace {

// True when the floor plan flags, photo flags, remaining slots and the single flag all hold value.
// Slots 0, 3 and 9 are left out; they are also the zeros in the button pattern 01101111101 that
// the tests expect after publishing everything.
bool allPublish(const fEstMastEx* w, bool value) {
    for (const auto& f : w->MadoriFlags)
        if (f.publish != value)
            return false;
    for (const auto& f : w->PhotoFlags)
        if (f.publish != value)
            return false;
    for (size_t slot = 0; slot < w->GetKoukaiFlags().size(); ++slot)
        if (slot != 0 && slot != 3 && slot != 9 && w->GetKoukaiFlags()[slot] != value)
            return false;
    return w->SingleFlag.publish == value;
}

// The member counterpart of allPublish, with the same three slots left out. The slot table holds
// numbers here, so value is compared as 1 or 0 and another non-zero number would not pass as true.
bool allMember(const fEstMastEx* w, bool value) {
    for (const auto& f : w->MadoriFlags)
        if (f.member != value)
            return false;
    for (const auto& f : w->PhotoFlags)
        if (f.member != value)
            return false;
    for (size_t slot = 0; slot < w->GetGazouKoukaiFlags().size(); ++slot)
        if (slot != 0 && slot != 3 && slot != 9 && w->GetGazouKoukaiFlags()[slot] != (value ? 1 : 0))
            return false;
    return w->SingleFlag.member == value;
}

// "1" per pressed button of a control array, "0" per released one.
QString pressed(fEstMastEx* w, const QString& name) {
    // The character position is the button index: 01101111101 means that buttons 0, 3 and 9 of the
    // eleven are released and the others pressed.
    QString s;
    for (int i = 0; i <= 10; ++i)
        s += w->ctl<QToolButton>(name, i)->isChecked() ? u'1' : u'0';
    return s;
}

// The click under test. It also decides the stored state the case starts from: PressHp needs a
// property that is not yet published.
enum class Act { ReleaseAd, ReleaseHp, PressHp };

// One click with its answer and the state expected afterwards. An empty images text means that the
// buttons must look as they did before the click.
struct SwitchCase {
    const char* name;
    int portalInterlock;
    Act act;
    int answer;
    const char16_t* question;   // "" when nothing is asked
    bool hp, portal, ad;        // afterwards
    const char16_t* images;     // spHP pressed afterwards
    int publishFlags;           // 1 all set, 0 all clear, -1 as loaded
};

class Switches : public CommandsTest, public ::testing::WithParamInterface<SwitchCase> {};

const QString kReleaseQuestion = u"この物件をＨＰ未公開にしますか？\r\n\r\n※未公開にすると画像も未公開に設定されます。"_qs;
const QString kPressQuestion = u"この物件の全ての画像が未公開に設定されています。\r\n全ての画像を公開に設定しますか？"_qs;

TEST_P(Switches, FollowTheirRules) {
    const SwitchCase& c = GetParam();
    // HP公開 is stored as true for both release cases and false for PressHp, so the click always
    // turns the website switch the other way. The portal starts published in each case.
    exec(u"UPDATE T_取扱物件 SET HP公開=?, ポータル公開='1', 公開オプション=0 WHERE 物件番号=501", {c.act != Act::PressHp});
    fEstMastEx* w = openOn(501);
    w->PortalInterlock = qint16(c.portalInterlock);
    // Read before the click, because the cases answered No compare against it instead of a fixed
    // pattern.
    const QString imagesBefore = pressed(w, u"spHP"_qs);
    clearBoxes();
    // One answer is enough, since each case expects exactly one question.
    answers = {c.answer};
    switch (c.act) {
    case Act::ReleaseAd:
        ribbon(w, u"rbnAdPermit"_qs)->click();
        break;
    case Act::ReleaseHp:
    case Act::PressHp:
        ribbon(w, u"rbnHpUp"_qs)->click();
        break;
    }
    const QString question = QString::fromUtf16(c.question);
    EXPECT_EQ(boxes, question.isEmpty() ? QStringList() : QStringList{question});
    EXPECT_EQ(ribbon(w, u"rbnHpUp"_qs)->isChecked(), c.hp);
    EXPECT_EQ(ribbon(w, u"rbnHpUp"_qs)->text(), c.hp ? u"ＨＰ公開"_qs : u"ＨＰ未公開"_qs);
    EXPECT_EQ(ribbon(w, u"rbnPortalUp"_qs)->isChecked(), c.portal);
    EXPECT_EQ(ribbon(w, u"rbnAdPermit"_qs)->isChecked(), c.ad);
    const QString images = QString::fromUtf16(c.images);
    EXPECT_EQ(pressed(w, u"spHP"_qs), images.isEmpty() ? imagesBefore : images);
    // With -1 the flags are not checked: after a No they keep what was loaded, which need not be
    // all set or all clear.
    if (c.publishFlags >= 0)
        EXPECT_TRUE(allPublish(w, c.publishFlags == 1));
}

// Releasing the advertising switch carries on to the website switch, which asks. On Yes website,
// portal and images go too; on No only the advertising stays released. The third case shows the
// interlock: with 0 the portal stays published while the website is released.
INSTANTIATE_TEST_SUITE_P(
    Publish, Switches,
    ::testing::Values(
        SwitchCase{"ReleasingAdvertisingReleasesTheWebsiteAndAsks", 1, Act::ReleaseAd, MsgBox::vbYes,
                   u"この物件をＨＰ未公開にしますか？\r\n\r\n※未公開にすると画像も未公開に設定されます。", false, false,
                   false, u"00000000000", 0},
        SwitchCase{"NoKeepsTheWebsiteAndThePortal", 1, Act::ReleaseAd, MsgBox::vbNo,
                   u"この物件をＨＰ未公開にしますか？\r\n\r\n※未公開にすると画像も未公開に設定されます。", true, true,
                   false, u"", -1},
        SwitchCase{"WithoutInterlockThePortalStays", 0, Act::ReleaseHp, MsgBox::vbYes,
                   u"この物件をＨＰ未公開にしますか？\r\n\r\n※未公開にすると画像も未公開に設定されます。", false, true,
                   true, u"00000000000", 0},
        SwitchCase{"PressingWithoutPublishedImagesAsksAndPublishes", 1, Act::PressHp, MsgBox::vbYes,
                   u"この物件の全ての画像が未公開に設定されています。\r\n全ての画像を公開に設定しますか？", true, true,
                   true, u"01101111101", 1},
        SwitchCase{"PressingAnsweredNoLeavesTheImages", 0, Act::PressHp, MsgBox::vbNo,
                   u"この物件の全ての画像が未公開に設定されています。\r\n全ての画像を公開に設定しますか？", true, true,
                   true, u"", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the PressHp cases: one image row with 公開 set is enough to press the website
// switch without the question that all images are unpublished.
TEST_F(CommandsTest, APublishedStoredImageMeansNoQuestion) {
    exec(u"UPDATE T_取扱物件 SET HP公開=0 WHERE 物件番号=501");
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 2, 2, 1, 0)");
    fEstMastEx* w = openOn(501);
    clearBoxes();
    ribbon(w, u"rbnHpUp"_qs)->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(ribbon(w, u"rbnPortalUp"_qs)->isChecked());
    // the image exists only where the table says so
    ldb::Database main;
    mShellKt::OpenMainDatabase(main);
    // Index (0, 1) becomes image index 5, which the inserted row with 表示順 2 provides; (0, 2)
    // becomes 6 and has no row. A number that is not numeric is answered with false.
    EXPECT_TRUE(w->GazouExists(main, fEstMastEx::FlagIndexToGazouIndex2(0, 1), u"501"_qs));
    EXPECT_FALSE(w->GazouExists(main, fEstMastEx::FlagIndexToGazouIndex2(0, 2), u"501"_qs));
    EXPECT_FALSE(w->GazouExists(main, 5, u"x"_qs));
}

// A new property has no stored images to look up, so the question comes, and Yes sets every
// publish flag that allPublish covers.
TEST_F(CommandsTest, ANewPropertyAlwaysAsksBeforePublishing) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    clearBoxes();
    answers = {MsgBox::vbYes};
    ribbon(w, u"rbnHpUp"_qs)->click();
    EXPECT_EQ(boxes, QStringList{kPressQuestion});
    // the movie's ribbon shows its default (published) from the start
    EXPECT_EQ(pressed(w, u"spHP"_qs), u"01101111101"_qs);
    EXPECT_TRUE(allPublish(w, true));
}

// Loading sets the same switches that ask when clicked. The three stored combinations make sure
// that filling the window from the table does not run their questions.
TEST_F(CommandsTest, LoadingNeverAsks) {
    for (const char16_t* sql : {u"UPDATE T_取扱物件 SET 広告可=0, HP公開=0, 公開オプション=3 WHERE 物件番号=501",
                                u"UPDATE T_取扱物件 SET 広告可=0, HP公開=-1, 公開オプション=2 WHERE 物件番号=501",
                                u"UPDATE T_取扱物件 SET 広告可=-1, HP公開=-1, 公開オプション=0 WHERE 物件番号=501"}) {
        exec(sql);
        clearBoxes();
        fEstMastEx* w = openOn(501);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        // The stored switch, whether written as 0 or -1, is read back as False or True text, so
        // one comparison serves the three rows.
        EXPECT_EQ(ribbon(w, u"rbnHpUp"_qs)->isChecked(), one(u"SELECT HP公開 FROM T_取扱物件"_qs) == u"True");
        EXPECT_EQ(w->GetKoukaiOption(), one(u"SELECT 公開オプション FROM T_取扱物件"_qs).toInt());
        delete w;
    }
}

// Goes from option 3 to option 2 and checks that each click moves the whole set: member buttons,
// image buttons, flags, option colours and the status panel.
TEST_F(CommandsTest, OptionsMoveTheMemberAndImageButtons) {
    fEstMastEx* w = openOn(501);
    auto* rough = ribbon(w, u"rbnBukkenKoukai(3)"_qs);
    rough->click();
    EXPECT_EQ(w->GetKoukaiOption(), 3);
    EXPECT_EQ(w->KoukaiOptionShown, 3);
    EXPECT_EQ(pressed(w, u"spKaiin"_qs), u"00000000000"_qs);
    EXPECT_EQ(ribbon(w, u"spKaiin(9)"_qs)->text(), u"Gマップ一般"_qs);
    EXPECT_FALSE(w->GoogleMapKaiin());
    EXPECT_EQ(pressed(w, u"spHP"_qs), u"00000000000"_qs);
    EXPECT_TRUE(allPublish(w, false));
    EXPECT_TRUE(allMember(w, false));
    // Colours are numbers in blue, green, red order: 0x0000FF is red for the chosen option, and
    // 0xFFDFBF is the light blue it returns to when another one is chosen.
    EXPECT_EQ(VbControl::backColor(rough), 0x0000FFu);
    EXPECT_TRUE(rough->font().bold());
    EXPECT_EQ(w->statusPanelText(u"INFOPUBS"_qs), u"物件公開：【ラフ公開】"_qs);

    ribbon(w, u"rbnBukkenKoukai(2)"_qs)->click();
    // The options exclude each other: pressing option 2 releases option 3 and takes back its bold
    // font and colour.
    EXPECT_FALSE(rough->isChecked());
    EXPECT_FALSE(rough->font().bold());
    EXPECT_EQ(VbControl::backColor(rough), 0xFFDFBFu);
    EXPECT_EQ(pressed(w, u"spKaiin"_qs), u"11111111111"_qs);
    // the map slot runs its own handling: its caption and the map member value
    EXPECT_EQ(ribbon(w, u"spKaiin(9)"_qs)->text(), u"Gマップ会員"_qs);
    EXPECT_EQ(ribbon(w, u"spKaiin(0)"_qs)->text(), u"会員"_qs);
    EXPECT_TRUE(w->GoogleMapKaiin());
    EXPECT_TRUE(allMember(w, true));
    EXPECT_EQ(w->statusPanelText(u"INFOPUBS"_qs), u"物件公開：【会員公開】"_qs);
    // a click on the pressed option keeps it
    ribbon(w, u"rbnBukkenKoukai(2)"_qs)->click();
    EXPECT_EQ(w->GetKoukaiOption(), 2);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// Pins the two index formulas. For the photos, row 0 gives 4 to 8, and the later rows go on from
// 13 with five each, so (2, 4) is 13 + 5 + 4 = 22. The other table uses 1, 2, 11 and 12, so the
// two do not collide.
TEST_F(CommandsTest, ImageIndexesOfTheFlagTables) {
    const std::pair<std::pair<int, int>, int> block[] = {{{0, 0}, 1}, {{0, 1}, 2}, {{1, 0}, 11}, {{1, 1}, 12}};
    for (const auto& [at, index] : block)
        EXPECT_EQ(fEstMastEx::FlagIndexToGazouIndex1(at.first, at.second), index);
    const std::pair<std::pair<int, int>, int> photos[] = {{{0, 0}, 4}, {{0, 4}, 8}, {{1, 0}, 13}, {{2, 4}, 22}};
    for (const auto& [at, index] : photos)
        EXPECT_EQ(fEstMastEx::FlagIndexToGazouIndex2(at.first, at.second), index);
}

} // namespace
