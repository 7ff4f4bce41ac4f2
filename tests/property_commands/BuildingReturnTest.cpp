// The building register opened from the property register and closed again: the
// property register's list comes back in the kind the building register ended in, or,
// with the kind kept, on the shown property with its building button and fields
// brought up to date.
#include <QApplication>
#include <QPushButton>

#include "CommandsFixture.h"
#include "building/fTouMast.h"
#include "platform/controls/VbControl.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

class BuildingReturn : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        fTouMast::registerWindow();
        exec(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (7, '青山ハイツ', 0)");
        exec(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 501)");
        // One more property of each kind: 501 is not the list's first row.
        exec(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名, 賃料) VALUES (401, 0, 0, 'あ荘', 50000)");
        exec(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名, 賃料) VALUES (601, 1, 0, '赤坂ビル', 300000)");
    }
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<fTouMast*>(top))
                delete t;
        WindowRegistry::unregisterFactory(u"fTouMast"_qs);
        CommandsTest::TearDown();
    }
    // The menu's register on 501, its building button pressed: the building register.
    fTouMast* buildingOf501(fEstMastEx*& w) {
        w = fEstMastEx::openFromMenu(0);
        box(w, u"txtBukkenNo"_qs)->setText(u"501"_qs);
        EXPECT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
        w->ctl<QPushButton>(u"pbOperator"_qs, 12)->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<fTouMast*>(top); t != nullptr && t->isVisible())
                return t;
        return nullptr;
    }
    static void closeBuilding(fTouMast* t) {
        QPointer<fTouMast> gone = t;
        t->close();
        QApplication::processEvents();
        delete gone.data();
        QApplication::processEvents();
    }
    static QString caption(FlexGrid* g, const QString& key) {
        const int c = g->ColIndex(key);
        return c < 0 ? u"(none)"_qs : g->TextMatrix(0, c);
    }
    static QStringList listed(FlexGrid* g) {
        QStringList out;
        const int c = g->ColIndex(u"物件番号"_qs);
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, c);
        return out;
    }
};

TEST_F(BuildingReturn, AKindChangedThereSwitchesTheRegisterToThatKindsListAndColumns) {
    fEstMastEx* w = nullptr;
    fTouMast* t = buildingOf501(w);
    ASSERT_NE(t, nullptr);
    auto* grid = w->ctl<FlexGrid>(u"VSFlexGrid1"_qs);
    ASSERT_EQ(caption(grid, u"共益費_管理費"_qs), u"共益費"_qs);
    t->ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(1);
    ASSERT_TRUE(t->SyubetuChange);
    closeBuilding(t);

    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(combo(w, u"cobSyubetu"_qs)->listIndex(), 1);
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_TRUE(box(w, u"txtBukkenNo"_qs)->text().isEmpty()) << "a new property of the kind";
    EXPECT_EQ(listed(grid), QStringList{u"601"_qs});
    EXPECT_EQ(caption(grid, u"共益費_管理費"_qs), u"管理費"_qs) << "the business kind's captions";
    EXPECT_EQ(caption(grid, u"敷引_償却"_qs), u"償却"_qs);
    EXPECT_EQ(grid->ColIndex(u"坪賃料"_qs) >= 0 && !grid->ColHidden(grid->ColIndex(u"坪賃料"_qs)), true)
        << "the business kind's layout shows the rent per tsubo";
}

TEST_F(BuildingReturn, WithTheKindKeptTheShownPropertyIsSelectedRecolouredAndReadAgain) {
    fEstMastEx* w = nullptr;
    fTouMast* t = buildingOf501(w);
    ASSERT_NE(t, nullptr);
    auto* building = w->ctl<QWidget>(u"pbOperator"_qs, 12);
    ASSERT_EQ(VbControl::backColor(building), 0xFFFF80u);
    // What the building register changed meanwhile: the property left the building and
    // took another name.
    exec(u"DELETE FROM 棟物件 WHERE 物件番号=501");
    exec(u"UPDATE T_取扱物件 SET 物件名='青山ハイツ別館' WHERE 物件番号=501");
    closeBuilding(t);

    auto* grid = w->ctl<FlexGrid>(u"VSFlexGrid1"_qs);
    EXPECT_EQ(combo(w, u"cobSyubetu"_qs)->listIndex(), 0);
    EXPECT_EQ(w->RegisterState, 2);
    ASSERT_GT(grid->Row(), 0);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), grid->ColIndex(u"物件番号"_qs)), u"501"_qs);
    EXPECT_EQ(VbControl::backColor(building), 0xE0E0E0u);
    EXPECT_EQ(box(w, u"txtBukken"_qs)->text(), u"青山ハイツ別館"_qs);
}

// After the window applied its state colours, a property in a building with a rent
// history paints 棟マスタ light blue and 履歴 yellow on the screen, not only in the palette.
TEST_F(BuildingReturn, TheBuildingAndHistoryButtonsPaintTheirColours) {
    exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額変更前, 金額, 単位, HP掲載) "
         "VALUES (501, 1, '2026/05/01', 80000, 85000, '円', -1)");
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->show();
    box(w, u"txtBukkenNo"_qs)->setText(u"501"_qs);
    ASSERT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
    QApplication::processEvents();
    const struct {
        QWidget* button;
        QColor colour;
    } cases[] = {{w->ctl<QWidget>(u"pbOperator"_qs, 12), QColor(0x80, 0xFF, 0xFF)},
                 {w->ctl<QWidget>(u"pbHistory"_qs), QColor(0xFF, 0xFF, 0x00)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        // the style may lighten the face: its hue tells the colour (grey has none)
        const QImage face = c.button->grab().toImage();
        EXPECT_EQ(face.pixelColor(4, face.height() / 2).hue(), c.colour.hue());
    }
}

} // namespace
