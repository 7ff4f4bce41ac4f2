// 物件検索 from the main menu opens the real counter search of the menu's kind; it
// closes only with the start-up password, and the menu comes back.
#include "MainMenuFixture.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassInp.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "property/search/fEstSrchEx.h"

namespace {

// Types entry into the password question that opens next and presses OK.
void answerPassword(const QString& entry) {
    // The entry is captured by copy, since this function has returned before the timer fires. Call
    // it before the click that opens the question. If no password question is active, the ASSERT
    // leaves only the lambda.
    QTimer::singleShot(0, [entry] {
        auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(entry);
        d->cmdOk_Click();
    });
}

TEST_F(MainMenuTest, PropertySearchOpensTheCounterSearchOfTheMenusKind) {
    mShellKt::PrepareDatabases();
    {
        // The block closes the database before the menu and the search open it themselves.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Each row is 物件番号, 種別, 賃料, and 物件分類 is 0 throughout. Two of the four rows have 種別 1
        // (numbers 2 and 3), which gives the 2件 expected below once the menu's kind is 1.
        const int rows[][3] = {{1, 0, 50000}, {2, 1, 60000}, {3, 1, 70000}, {4, 2, 10000}};
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料) VALUES (?,0,?,?)"), {r[0], r[1], r[2]});
        db.close();
    }
    writeIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("System"), QStringLiteral("PassWord"),
             StoredPassword::hash(QStringLiteral("open")));
    PassWord().ReadPassword();
    FeatureWindows::registerAll();
    loadMenu();
    menu->setSyubetu(1);
    click("pbSerch");

    fEstSrchEx* w = fEstSrchEx::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(w->ShowMode(), 0);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->conditionTabs()->isHidden());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("pnCount"))->text(), QStringLiteral("2件"));

    answerPassword(QStringLiteral("wrong"));
    w->button(QStringLiteral("pbClose"))->click();
    QApplication::processEvents();
    // A wrong password must leave the very same search open, not close it and open another.
    ASSERT_EQ(fEstSrchEx::loaded(), w);
    EXPECT_TRUE(w->isVisible());

    answerPassword(QStringLiteral("open"));
    w->button(QStringLiteral("pbClose"))->click();
    // The menu may come back a little after the click returns, so up to 2000 ms are allowed.
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 2000));
    EXPECT_EQ(fEstSrchEx::loaded(), nullptr);
}

} // namespace
