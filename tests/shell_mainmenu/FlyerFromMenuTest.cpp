// チラシ印刷 from the main menu opens the flyer print screen with its defaults in the
// menu's kind; the menu hides while it is open and comes back when it closes.
#include "MainMenuFixture.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/shellkt/mShellKt_db.h"
#include "flyer/fAdvPrint.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "ui/WindowFrame.h"

namespace {

// Returns the first visible flyer screen, or null. A screen hidden behind one of its own windows
// is not found, so callers keep the pointer they got on opening.
fAdvPrint* shownFlyerScreen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<fAdvPrint*>(w); a && a->isVisible())
            return a;
    return nullptr;
}

// Adds to the menu fixture what the flyer screen needs: databases, the registered feature windows,
// and a fixed date and deadline setting that make the default deadline predictable.
class FlyerFromMenu : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        mShellKt::PrepareDatabases();
        // With the deadline setting of 21, this last day of the year leads to the expected
        // 2017/01/21, so the default has to cross both a month and a year.
        Clock::setFixed(QDateTime(QDate(2016, 12, 31), QTime(10, 0)));
        ConfigSetting.DeadLine = 21;
        FeatureWindows::registerAll();
    }
    void TearDown() override {
        // The fixed time is kept outside the fixture, so it is replaced by an invalid QDateTime
        // here. Otherwise later tests in the same process would still run in 2016.
        Clock::setFixed(QDateTime());
        MainMenuTest::TearDown();
    }
};

TEST_F(FlyerFromMenu, OpensInTheMenusKindWithTheDefaultsAndGivesTheMenuBack) {
    // Has to be written before loadMenu, because the menu takes its starting kind from this key
    // while loading.
    writeIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("Initial"), QStringLiteral("IniSyu"), QStringLiteral("2"));
    loadMenu();
    ASSERT_EQ(menu->Syubetu(), 2);
    // A mouse click on a disabled button does nothing, so this check tells a disabled button apart
    // from a screen that failed to open.
    ASSERT_TRUE(menu->button(QStringLiteral("pbChirashi"))->isEnabled());
    click("pbChirashi");
    fAdvPrint* w = shownFlyerScreen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(boxes.isEmpty());   // parking opens 居住用 without a word
    EXPECT_FALSE(menu->isVisible());
    // The menu's kind 2 becomes 0 here silently, unlike kind 5 in the next test, which brings up a
    // message.
    EXPECT_EQ(w->CurrentSyubetu(), 0);
    EXPECT_TRUE(w->ctl<QToolButton>(QStringLiteral("optCategory"), 0)->isChecked());
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text(), QStringLiteral("おすすめ一覧[居住用]"));
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("txtDeadlineDate"))->text(), QStringLiteral("2017/01/21"));
    // Each row names a list control and its index, as ctl takes them, with the choice it must show
    // on opening.
    const struct {
        const char* list;
        int index;
        const char* shown;
    } pictures[] = {
        {"cboImageSelect2_1", 0, "間取1"}, {"cboImageSelect2_2", 1, "写真1"}, {"cboImageSelect4_1", 3, "間取1"},
        {"cboImageSelect4_2", 2, "画像なし"}, {"cboImageSelect9", 7, "間取1"},
    };
    for (const auto& p : pictures)
        EXPECT_EQ(w->ctl<VbComboBox>(QString::fromLatin1(p.list), p.index)->text(), QString::fromUtf8(p.shown)) << p.list;
    // The least size is the outer window's: 1000 x 700 with the frame.
    EXPECT_EQ(w->minimumWidth() + WindowFrame::extra(w).width(), 1000);
    EXPECT_EQ(w->minimumHeight() + WindowFrame::extra(w).height(), 700);

    w->close();
    // The menu may return only after further events have run, so the test gives it up to two
    // seconds.
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 2000));
    EXPECT_TRUE(boxes.isEmpty());   // an unchanged title asks nothing
    // The picture choices were kept for the next opening.
    EXPECT_EQ(readIni(QStringLiteral("system\\SysInf.ini"), QStringLiteral("IMAGE"), QStringLiteral("AgentSelect4_2d")),
              QStringLiteral("999"));
}

// Opens the screen through the registry instead of the menu button, so that a kind of 5 can be
// passed in directly.
TEST_F(FlyerFromMenu, AKindOutsideTheKnownOnesOpensResidentialAfterAMessage) {
    loadMenu();
    QWidget* window = nullptr;
    ASSERT_TRUE(WindowRegistry::open(QStringLiteral("fAdvPrint"), FeatureRequest{.menu = menu, .syubetu = 5}, window));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("種別データが異常です。『居住用』で表示します。"));
    // buttons is a set of flags, so only the information bits are compared and the rest may be
    // anything.
    EXPECT_EQ(boxes[0].buttons & MsgBox::vbInformation, MsgBox::vbInformation);
    auto* w = qobject_cast<fAdvPrint*>(window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentSyubetu(), 0);
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text(), QStringLiteral("おすすめ一覧[居住用]"));
    w->close();
}

} // namespace

namespace {

// Commands 1 and 2 open windows that hide the print screen, while command 4 opens a modal one over
// it. After each is closed the print screen must be visible again, which the next pass also needs
// in order to click.
TEST_F(FlyerFromMenu, ThePrintScreensWindowsOpenFromItsButtonsAndGiveItBack) {
    loadMenu();
    click("pbChirashi");
    fAdvPrint* w = shownFlyerScreen();
    ASSERT_NE(w, nullptr);
    const struct {
        int command;
        const char* window;
        bool modal;
    } cases[] = {{1, "fAdvView", false}, {2, "fAdvColor", false}, {4, "fAdvIconEx", true}};
    for (const auto& c : cases) {
        auto* button = w->ctl<QPushButton>(QStringLiteral("pbCommand"), c.command);
        ASSERT_TRUE(button->isEnabled()) << c.window;
        bool seen = false;
        if (c.modal) {
            // The click on a modal command does not return until its window closes, so the check
            // is queued beforehand and runs inside that window's event loop.
            QTimer::singleShot(0, [&seen, &c] {
                QWidget* modal = QApplication::activeModalWidget();
                seen = modal != nullptr && modal->objectName() == QString::fromLatin1(c.window);
                // Closes whatever modal window is up, even one with the wrong name, so that a
                // mismatch fails the test instead of leaving the click blocked.
                if (modal)
                    modal->close();
            });
            button->click();
            EXPECT_TRUE(w->isVisible()) << c.window;   // modal over the visible screen
        } else {
            button->click();
            // topLevelWidgets returns a list of its own, so closing a window inside the loop does
            // not disturb the iteration.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == QString::fromLatin1(c.window) && t->isVisible()) {
                    seen = true;
                    EXPECT_FALSE(w->isVisible()) << c.window;
                    t->close();
                }
        }
        // Lets pending events run so that the print screen can be shown again before its
        // visibility is checked.
        QApplication::processEvents();
        EXPECT_TRUE(seen) << c.window;
        EXPECT_TRUE(w->isVisible()) << c.window;
    }
    w->close();
}

} // namespace
