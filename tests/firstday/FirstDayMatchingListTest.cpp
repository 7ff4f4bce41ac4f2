// The customer matching list made from the main menu's customer search: the feature goes
// on in the list, with the menu hidden, until the search that comes back after it closes.
#include "firstday/FirstDayFixture.h"

namespace {

TEST_F(FirstDay, TheMatchingListMadeFromTheSearchKeepsTheMenuHiddenUntilTheSearchCloses) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QString customerNo;
    ASSERT_NO_FATAL_FAILURE(addCustomerWithAWish(QStringLiteral("山田太郎"), QStringLiteral("yamada@example.jp"),
                                                 QStringLiteral("5"), QStringLiteral("10"), customerNo));
    QPointer<fCustSrch> search;
    QPointer<fCustList> list;
    ASSERT_NO_FATAL_FAILURE(makeTheMatchingListFromTheMenu(search, list));
    const auto searchShown = [] {
        for (const auto& w : TestWindows::topLevel<fCustSrch>())
            if (w && w->isVisible())
                return w.data();
        return static_cast<fCustSrch*>(nullptr);
    };
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(searchShown(), nullptr);
    EXPECT_FALSE(menu->isVisible()) << "the menu came back over the list";

    // 閉じる of the list: the search again, the menu still hidden.
    list->findChild<QPushButton*>(QStringLiteral("pbBack"))->click();
    QTest::qWait(50);
    search = searchShown();
    ASSERT_FALSE(search.isNull()) << "the search did not come back";
    EXPECT_FALSE(menu->isVisible()) << "the menu came back with the search";

    // 閉じる of the search: the menu.
    search->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    QTest::qWait(50);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
}

} // namespace
