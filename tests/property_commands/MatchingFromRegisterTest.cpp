// The register's matching command with the real matching window behind it: the shown
// values reach the matching run, which lists the customers whose wishes they meet.

#include <QPushButton>

#include "CommandsFixture.h"
#include "matching/property/fEstMatch.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"

namespace {

class MatchingFromRegister : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        fEstMatch::registerWindow();
        exec(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名, 賃料) VALUES (601, 0, 0, '桜荘', 80000)");
        // a customer who wishes 7 to 10 万円
        exec(u"INSERT INTO 顧客マスタ (顧客番号, 氏名, 顧客種別, Email, Email送信) VALUES (31, '山田太郎', 0, 'y@example.jp', -1)");
        exec(u"INSERT INTO 顧客希望管理 (顧客番号, 希望番号, 物件種別, 賃料min, 賃料max) VALUES (31, 1, 0, 70000, 100000)");
    }
    void TearDown() override {
        for (const auto& w : TestWindows::topLevel<fEstMatch>())
            if (w)
                delete w.data();
        WindowRegistry::unregisterFactory(u"fEstMatch"_qs);
        CommandsTest::TearDown();
    }
    // The customer numbers of the matching window's matched list.
    static QStringList matched(fEstMatch* w) {
        FlexGrid* m = w->matchedList();
        QStringList out;
        for (int r = 1; r < m->Rows(); ++r)
            out << m->TextMatrix(r, m->ColIndex(u"顧客番号"_qs));
        return out;
    }
};

TEST_F(MatchingFromRegister, ARentShownInYenFindsTheCustomerWhoseWishHoldsIt) {
    fEstMastEx* w = openOn(601);
    w->show();
    ASSERT_EQ(box(w, u"txtChinryo"_qs)->text(), u"¥80,000"_qs);
    w->ctl<QPushButton>(u"pbOperator(5)"_qs)->click();
    const auto windows = TestWindows::topLevel<fEstMatch>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(matched(windows.front()), QStringList{u"31"_qs});
}

} // namespace
