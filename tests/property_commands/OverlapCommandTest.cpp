// The duplicate check's hand-off: the work row written from the shown values, the typed
// dates shown again, nothing stored touched, and the duplicate window opened by name.

#include <QStatusBar>

#include "CommandsFixture.h"
#include "ui/WindowRegistry.h"

namespace {

class OverlapTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        WindowRegistry::registerFactory(u"fEstOverlap"_qs, [this](const FeatureRequest& r) {
            opened << r.syubetu;
            return static_cast<QWidget*>(nullptr);
        });
    }
    void TearDown() override {
        WindowRegistry::unregisterFactory(u"fEstOverlap"_qs);
        CommandsTest::TearDown();
    }
    QString comboText(fEstMastEx* w, const QString& name) { return combo(w, name)->text(); }
    QList<int> opened;
};

TEST_F(OverlapTest, TheWorkRowHoldsTheNormalisedDatesAndTheWindowTheTypedOnes) {
    fEstMastEx* w = openOn(501);
    const QStringList stored = rows(u"SELECT * FROM T_取扱物件 WHERE 物件番号=501"_qs);
    box(w, u"txtBukken"_qs)->setText(u"重複候補"_qs);
    combo(w, u"cobTikuY"_qs)->setText(u"H20"_qs);
    combo(w, u"cobTikuM"_qs)->setText(QString());
    combo(w, u"cobHikiY"_qs)->setText(u"2026"_qs);
    combo(w, u"cobHikiM"_qs)->setText(QString());
    box(w, u"txtChukai"_qs)->setText(u"1.5"_qs);
    const int state = w->RegisterState;

    w->OverlapCheck();

    EXPECT_EQ(rows(u"SELECT 物件名, 和暦築年月, 引渡年月 FROM 重複チェックリスト"_qs),
              QStringList{u"重複候補|H20/00|"_qs});
    EXPECT_EQ(comboText(w, u"cobTikuY"_qs), u"H20"_qs);
    EXPECT_EQ(comboText(w, u"cobTikuM"_qs), QString());
    EXPECT_EQ(comboText(w, u"cobHikiY"_qs), u"2026"_qs);
    EXPECT_EQ(rows(u"SELECT * FROM T_取扱物件 WHERE 物件番号=501"_qs), stored);
    EXPECT_EQ(w->RegisterState, state);
    EXPECT_EQ(opened, QList<int>{w->Syubetu()});
    // the work row's write, as every save, hands its units on to the next new property
    EXPECT_EQ(w->UnitChukairyo, 1.5);
}

TEST_F(OverlapTest, EachHandOffReplacesTheOneRow) {
    fEstMastEx* w = openOn(501);
    for (const QString& name : {u"一回目"_qs, u"二回目"_qs}) {
        box(w, u"txtBukken"_qs)->setText(name);
        EXPECT_EQ(w->OverlapWrite(), 0);
    }
    EXPECT_EQ(rows(u"SELECT 物件名 FROM 重複チェックリスト"_qs), QStringList{u"二回目"_qs});
    // The work table lives on this process's handle only.
    EXPECT_TRUE(db.tempTableNames().contains(u"重複チェックリスト"_qs));
}

TEST_F(OverlapTest, WithoutTheDuplicateWindowTheStatusBarSaysSo) {
    WindowRegistry::unregisterFactory(u"fEstOverlap"_qs);
    fEstMastEx* w = openOn(501);
    w->OverlapCheck();
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(u"重複チェック"_qs));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 重複チェックリスト"_qs), QStringList{u"1"_qs});
}

} // namespace
