// The matching hand-off: the right check, the source record taken from the shown values,
// and the register hidden while the matching window runs.

#include <QStatusBar>

#include "CommandsFixture.h"
#include "core/config/cImageObject.h"
#include "platform/controls/VbControl.h"
#include "property/commands/EstMatchSource.h"
#include "ui/WindowRegistry.h"

namespace {

class MatchingTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // MatchSource() hands out one shared record that outlives a test; without the reset,
        // values from an earlier test could satisfy a later one.
        MatchSource() = EstMatchSource{};
        WindowRegistry::registerFactory(u"fEstMatch"_qs, [this](const FeatureRequest& r) {
            loads << r.syubetu;
            // Visibility has to be sampled here, while the command is still running: the factory
            // gives back no window, so the register's state after the call says nothing about this
            // moment.
            hiddenAtLoad = r.menu && !r.menu->isVisible();
            return static_cast<QWidget*>(nullptr);
        });
    }
    void TearDown() override {
        WindowRegistry::unregisterFactory(u"fEstMatch"_qs);
        CommandsTest::TearDown();
    }
    QList<int> loads;
    bool hiddenAtLoad = false;
};

TEST_F(MatchingTest, APropertiesOnlyUserIsRefused) {
    fEstMastEx* w = openOn(501);
    store.level = 5;
    clearBoxes();
    w->BukkenMatching();
    EXPECT_EQ(boxes, QStringList{u"表示する権限がありません。"_qs});
    EXPECT_EQ(log.filter(u"マッチング"_qs), QStringList{u"マッチング|物件マスタ|権限なし"_qs});
    EXPECT_TRUE(loads.isEmpty());
}

TEST_F(MatchingTest, TheRecordTakesTheShownValues) {
    fEstMastEx* w = openOn(501);
    // Without this the register would be invisible from the start and hiddenAtLoad would hold
    // without the command hiding anything.
    w->show();
    box(w, u"txtKanrihi"_qs)->setText(QString());
    box(w, u"txtChusya"_qs)->setText(QString());
    box(w, u"txtChinryo"_qs)->setText(QString());
    clearBoxes();
    w->BukkenMatching();
    const EstMatchSource& r = MatchSource();
    EXPECT_EQ(r.BukkenNo, 501);
    // An empty box is not the same for every field: these two become -1, but an empty rent becomes
    // 0.
    EXPECT_EQ(r.Kanrihi, -1);
    EXPECT_EQ(r.Chusya, -1);
    EXPECT_EQ(r.Chinryo, 0);
    EXPECT_EQ(loads, QList<int>{w->Syubetu()});
    EXPECT_TRUE(hiddenAtLoad);
}

TEST_F(MatchingTest, TheSlotFlagsAreTheLoadedOnes) {
    // 種類 and 表示順 decide the slot: kind 2 at order 7 lands in slot 14, kind 1 at order 2 in slot 2,
    // and kind 5 in slot 10. 公開 fills KoukaiFlags and 画像公開 fills GazouKoukaiFlags.
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 2, 7, 0, 1)");
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 1, 2, 1, 0)");
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 5, 1, 1, 1)");
    fEstMastEx* w = openOn(501);
    // changed on screen but not saved: the record keeps the stored flags
    w->PhotoFlags[6] = {true, false};
    // Both pairs are the reverse of their stored rows, so a record filled from the screen would
    // fail on either. The index is the display order less one: photo 7 is at 6, floor plan 2 at 1.
    w->MadoriFlags[1] = {false, true};
    w->BukkenMatching();
    const EstMatchSource& r = MatchSource();
    struct Case { int slot; PublishFlag web; qint32 member; };
    const Case cases[] = {
        {14, PublishFlag::No, 1},   // photo 7
        {2, PublishFlag::Yes, 0},   // floor plan 2
        {10, PublishFlag::Yes, 1},  // the single image
        {0, PublishFlag::No, 0},    // slots without flags
        {3, PublishFlag::No, 0},
        {9, PublishFlag::No, 0},
    };
    // Guards the indexing below, which reads up to slot 14 in both lists.
    ASSERT_GE(r.KoukaiFlags.size(), 28);
    ASSERT_EQ(r.GazouKoukaiFlags.size(), r.KoukaiFlags.size());
    for (const Case& c : cases) {
        EXPECT_EQ(r.KoukaiFlags[c.slot], c.web) << c.slot;
        EXPECT_EQ(r.GazouKoukaiFlags[c.slot], c.member) << c.slot;
    }
}

// H20 is 1988 + 20 = 2008 and R02 is 2018 + 2 = 2020. A missing month is left out of the era text
// but written as 00 in the western form. Without a year the month is ignored: the era text is ---
// and the western one empty.
TEST_F(MatchingTest, TheBuiltDateInBothForms) {
    struct Case { QString year, month, era, western; };
    const Case cases[] = {
        {u"H20"_qs, QString(), u"平成20年"_qs, u"2008/00"_qs},
        {u"R02"_qs, u"04"_qs, u"令和02年04月"_qs, u"2020/04"_qs},
        {QString(), u"04"_qs, u"---"_qs, QString()},
    };
    fEstMastEx* w = openOn(501);
    for (const Case& c : cases) {
        combo(w, u"cobTikuY"_qs)->setText(c.year);
        combo(w, u"cobTikuM"_qs)->setText(c.month);
        w->BukkenMatching();
        EXPECT_EQ(MatchSource().WarekiText, c.era) << c.year.toStdString();
        EXPECT_EQ(MatchSource().Seireki, c.western) << c.year.toStdString();
    }
}

TEST_F(MatchingTest, LineNumbersAreTheTagLessOne) {
    fEstMastEx* w = openOn(501);
    auto* train = w->ctl<VbTextBox>(u"txtTrain"_qs, 1);
    train->setText(u"西線"_qs);
    // The line comes from the tag, not from the text: tag 3 gives 2. A box with no text gives -1.
    VbControl::setTag(train, u"3"_qs);
    w->ctl<VbTextBox>(u"txtTrain"_qs, 2)->setText(QString());
    w->BukkenMatching();
    EXPECT_EQ(MatchSource().Lines[1], 2);
    EXPECT_EQ(MatchSource().Lines[2], -1);
}

// An empty number and a malformed one get different messages, but both leave the box empty and
// never reach the matching window's factory.
TEST_F(MatchingTest, ABadNumberStopsBeforeTheHandOff) {
    struct Case { QString number, box, after; };
    const Case cases[] = {
        {QString(), u"物件番号が未設定です！！"_qs, QString()},
        {u"12/../.."_qs, u"物件番号が違います！！"_qs, QString()},
    };
    fEstMastEx* w = openOn(501);
    for (const Case& c : cases) {
        box(w, u"txtBukkenNo"_qs)->setText(c.number);
        clearBoxes();
        w->BukkenMatching();
        EXPECT_EQ(boxes, QStringList{c.box});
        EXPECT_EQ(box(w, u"txtBukkenNo"_qs)->text(), c.after);
    }
    EXPECT_TRUE(loads.isEmpty());
}

TEST_F(MatchingTest, WithoutTheMatchingWindowTheRegisterStaysVisible) {
    WindowRegistry::unregisterFactory(u"fEstMatch"_qs);
    fEstMastEx* w = openOn(501);
    w->show();
    w->BukkenMatching();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(u"マッチング"_qs));
}

} // namespace
