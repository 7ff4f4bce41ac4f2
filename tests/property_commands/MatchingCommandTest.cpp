// The matching hand-off: the right check, the source record taken from the shown values,
// and the register hidden while the matching window runs.

#include <QStatusBar>

#include "CommandsFixture.h"
#include "platform/controls/VbControl.h"
#include "property/commands/EstMatchSource.h"
#include "ui/WindowRegistry.h"

namespace {

class MatchingTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        MatchSource() = EstMatchSource{};
        WindowRegistry::registerFactory(u"fEstMatch"_qs, [this](const FeatureRequest& r) {
            loads << r.syubetu;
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
    w->show();
    box(w, u"txtKanrihi"_qs)->setText(QString());
    box(w, u"txtChusya"_qs)->setText(QString());
    box(w, u"txtChinryo"_qs)->setText(QString());
    clearBoxes();
    w->BukkenMatching();
    const EstMatchSource& r = MatchSource();
    EXPECT_EQ(r.BukkenNo, 501);
    EXPECT_EQ(r.Kanrihi, -1);
    EXPECT_EQ(r.Chusya, -1);
    EXPECT_EQ(r.Chinryo, 0);
    EXPECT_EQ(loads, QList<int>{w->Syubetu()});
    EXPECT_TRUE(hiddenAtLoad);
}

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
    VbControl::setTag(train, u"3"_qs);
    w->ctl<VbTextBox>(u"txtTrain"_qs, 2)->setText(QString());
    w->BukkenMatching();
    EXPECT_EQ(MatchSource().Lines[1], 2);
    EXPECT_EQ(MatchSource().Lines[2], -1);
}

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
