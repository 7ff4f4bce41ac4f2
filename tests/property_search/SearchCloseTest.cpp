// Closing the main menu's property search from a new data folder: the password box
// says which password it wants (the one of the main menu's tools), and only that
// password closes the window; an empty entry only while that password is not set.
#include "firstday/FirstDayFixture.h"

#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "property/search/fEstSrchEx.h"

namespace {

using SearchClose = FirstDay;

TEST_F(SearchClose, OnlyTheToolsPasswordClosesTheSearch) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    struct Case {
        const char* stored;  // the general password set in the tools ("" = not set)
        const char* typed;
        bool closes;
    };
    for (const Case& c : {Case{"", "", true}, Case{"Gen-123", "", false}, Case{"Gen-123", "Abc-123", false},
                          Case{"Gen-123", "Gen-123", true}}) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.typed);
        writeProfileKey(QStringLiteral("system\\SysDat.ini"), QStringLiteral("System"), QStringLiteral("PassWord"),
                        StoredPassword::hash(QString::fromLatin1(c.stored)));
        PassWord().ReadPassword();
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbSerch")));
        const auto searches = TestWindows::topLevel<fEstSrchEx>();
        ASSERT_EQ(searches.size(), 1) << "the property search did not open";
        QPointer<fEstSrchEx> search = searches.front().data();
        QString prompt, title;
        const auto asked = whenModal<dPassInp>([&](dPassInp* d) {
            prompt = d->findChild<QLabel*>(QStringLiteral("lbMessage"))->text();
            title = d->windowTitle();
            QTest::keyClicks(d->findChild<VbTextBox*>(QStringLiteral("txtInputText")), QString::fromLatin1(c.typed));
            d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        search->findChild<QAbstractButton*>(QStringLiteral("pbClose"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(title, QStringLiteral("パスワード入力"));
        EXPECT_EQ(prompt, QStringLiteral("メインメニューの［ツール］→［パスワード］で設定したパスワードを入力してください"));
        EXPECT_EQ(!search || !search->isVisible(), c.closes) << boxes.join(u'/').toStdString();
        if (search)
            delete search.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menu->show();
    }
}

} // namespace
