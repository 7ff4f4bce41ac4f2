// 一覧表印刷 from the main menu opens the list printing screen with the menu's kind; the
// menu comes back when it closes.
#include "MainMenuFixture.h"

#include <QLabel>
#include <QPushButton>

#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Database.h"
#include "print/listscreen/fEstPrnt.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Puts four properties in the database and an awkward stored placement in the table, opens the
// screen from the menu and checks its starting state, then closes it and expects the menu back.
TEST_F(MainMenuTest, ListPrintingOpensWithTheMenusKindEveryRowMarkedAndTheStoredPlacementChecked) {
    mShellKt::PrepareDatabases();
    {
        // The block ends the use of this connection before the menu and the print screen open the
        // data themselves.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // no % 3 gives the kinds 1, 2, 0 and 1, so the rows are spread over three kinds and a
        // screen that filtered by one of them would show fewer than four.
        for (int no : {1, 2, 3, 4})
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 賃料) VALUES (?,0,?,50000)"), {no, no % 3});
        db.close();
    }
    // a left of -300 twips and a width of 0 stay as designed; minimised opens normal
    WindowStateTable[fEstPrnt::kWindowEntry] = WindowPlacement{-300, 1500, 0, 9000, 1};
    FeatureWindows::registerAll();
    loadMenu();
    // Set before the click because the screen takes its kind from the menu on opening. Kind 3 is
    // shown as 全て, so all four rows must be listed.
    menu->setSyubetu(3);
    click("pbPrint");

    fEstPrnt* w = fEstPrnt::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(w->isMinimized());
    // The stored left of -300 twips would be -20 pixels at 15 twips each.
    EXPECT_NE(w->x(), -20);
    EXPECT_EQ(w->width(), 1000);
    EXPECT_EQ(w->Syubetu(), 3);
    const auto* kind = w->findChild<VbComboBox*>(QStringLiteral("cobSyubetu"));
    EXPECT_EQ(kind->text(), QStringLiteral("全て"));
    EXPECT_EQ(VbControl::backColor(kind), VbControl::bgr(255, 255, 192));
    FlexGrid* grid = w->listGrid();
    // One caption row and four properties. The loop below starts at 1 to pass over the caption
    // row.
    ASSERT_EQ(grid->Rows(), 5);
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->TextMatrix(r, grid->ColIndex(QStringLiteral("選択"))), QStringLiteral("■"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("pnlCount"))->text(), QStringLiteral("4件"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("SSPanel2"))->text(), QStringLiteral("4件"));
    EXPECT_EQ(w->findChild<VbComboBox*>(QStringLiteral("ComNuki"))->text(), QStringLiteral("1"));
    EXPECT_EQ(w->findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->text(), QStringLiteral("Ａ４"));
    EXPECT_EQ(w->findChild<VbComboBox*>(QStringLiteral("ComGyosya"))->text(), QStringLiteral("業者TEL"));
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("OptPrint(0)"))->isChecked());
    // no portal: the all-properties box sits under the search button, at the print settings' left
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("pbPellorin"))->isVisible());
    const QWidget* box = w->findChild<QWidget*>(QStringLiteral("chkAllPreview"));
    const QWidget* search = w->findChild<QWidget*>(QStringLiteral("pbKensaku"));
    const QWidget* settings = w->findChild<QWidget*>(QStringLiteral("pbPrintSet"));
    EXPECT_TRUE(box->isVisible());
    // The controls may have different parents, so their corners are converted to the window's
    // coordinates: the left edge of the settings button and the bottom edge of the search button.
    EXPECT_EQ(box->mapTo(w, QPoint()), QPoint(settings->mapTo(w, QPoint()).x(), search->mapTo(w, QPoint(0, search->height())).y()));
    // The table name carries the user's name without hyphens and spaces, so a user "a-b c" would
    // get tmpdbwk_abc.
    EXPECT_EQ(w->WorkTable(), QStringLiteral("tmpdbwk_") + WindowsUserName().remove(u'-').remove(u' '));
    EXPECT_TRUE(boxes.isEmpty());

    w->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 2000));
    // The instance must be gone, not just hidden.
    EXPECT_EQ(fEstPrnt::instance(), nullptr);
}

} // namespace
