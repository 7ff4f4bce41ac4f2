// The bulk building deletion window as the data maintenance window opens it: the list
// per kind, the marks, and the deletion of the marked buildings one transaction each.

#include <QAbstractButton>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "BuildingFixture.h"
#include <QApplication>

#include "building/fTouDelset.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "support/ForcedFailure.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WindowFrame.h"

class BuildingDeleteSetTest : public BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        fTouDelset::registerWindow();
        db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 住所1) VALUES (9, '中野ハイツ', 0, '中野区')"_qs);
        db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (12, '駐車場A', 2)"_qs);
    }
    void TearDown() override {
        delete del.data();
        WindowRegistry::unregisterFactory(u"fTouDelset"_qs);
        BuildingTest::TearDown();
    }
    fTouDelset* openFrom(QWidget* caller) {
        QWidget* opened = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = caller}, fTouDelsetRequest{}, opened);
        del = static_cast<fTouDelset*>(opened);
        return del;
    }
    QStringList column(const QString& key) const {
        QStringList out;
        const FlexGrid* g = del->grid();
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(key));
        return out;
    }
    // A click on the row's 選択 cell.
    void mark(int row) {
        FlexGrid* g = del->grid();
        if (!del->isVisible()) {
            del->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(del.data()));
        }
        const QModelIndex at = g->model()->index(row - 1, g->ColIndex(u"選択"_qs) - 1);
        g->scrollTo(at);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    }
    QPointer<fTouDelset> del;
};

// Resized below its least size the window springs back to 842 x 519 outside, frame
// included.
TEST_F(BuildingDeleteSetTest, TheLeastSizeIsTheOuterWindows) {
    QWidget caller;
    openFrom(&caller);
    ASSERT_NE(del.data(), nullptr);
    del->show();
    QApplication::processEvents();
    del->resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(del->frameGeometry().size(), QSize(842, 519));
    del->close();
}

// The place the window was closed at is kept whatever its corner, and the opening puts a
// corner left of or above the screen at 0.
TEST_F(BuildingDeleteSetTest, ItReopensWhereItWasClosedAndACornerOffTheScreenAtZero) {
    const struct {
        QPoint closedAt, reopenedAt;
    } cases[] = {{{120, 80}, {120, 80}}, {{-25, 60}, {0, 60}}, {{40, -30}, {40, 0}}, {{-200, -200}, {0, 0}}};
    QWidget caller;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.closedAt.x()).arg(c.closedAt.y()).toStdString());
        openFrom(&caller);
        ASSERT_NE(del.data(), nullptr);
        del->show();
        QApplication::processEvents();
        WindowFrame::moveOuter(del, c.closedAt);
        QApplication::processEvents();
        del->close();
        delete del.data();
        openFrom(&caller);
        ASSERT_NE(del.data(), nullptr);
        del->show();
        QApplication::processEvents();
        EXPECT_EQ(WindowFrame::outerCorner(del), c.reopenedAt);
        del->close();
        delete del.data();
    }
}

// At any size the grid and 閉じる keep 16 px to the right edge, the grid 16 px to the
// bottom, and 削除 stands 3 px left of 閉じる.
TEST_F(BuildingDeleteSetTest, TheGridAndButtonsKeepTheirDistancesToTheEdges) {
    QWidget caller;
    openFrom(&caller);
    ASSERT_NE(del.data(), nullptr);
    del->show();
    for (const QSize size : {QSize(900, 560), QSize(1200, 800)}) {
        SCOPED_TRACE(size.width());
        del->resize(size);
        QApplication::processEvents();
        const QRect grid = del->grid()->geometry();
        const QRect close = del->findChild<QPushButton*>(u"CmdClose"_qs)->geometry();
        const QRect remove = del->findChild<QPushButton*>(u"CmdDel"_qs)->geometry();
        EXPECT_EQ(del->width() - (grid.x() + grid.width()), 16);
        EXPECT_EQ(del->height() - (grid.y() + grid.height()), 16);
        EXPECT_EQ(del->width() - (close.x() + close.width()), 16);
        EXPECT_EQ(close.x() - (remove.x() + remove.width()), 3);
    }
    del->close();
}

TEST_F(BuildingDeleteSetTest, ListsEachKindAndMarksRows) {
    QWidget caller;
    openFrom(&caller);
    ASSERT_NE(del.data(), nullptr);
    EXPECT_EQ(del->windowTitle(), u"棟データ削除"_qs);
    EXPECT_FALSE(caller.isEnabled());
    EXPECT_EQ(del->grid()->TextMatrix(0, 1), u"選択"_qs);
    EXPECT_EQ(column(u"棟番号"_qs), (QStringList{u"7"_qs, u"9"_qs}));
    EXPECT_EQ(column(u"住所1"_qs), (QStringList{QString(), u"中野区"_qs}));
    EXPECT_EQ(column(u"選択"_qs), (QStringList{u"□"_qs, u"□"_qs}));
    // one mark, then all, then none
    mark(2);
    EXPECT_EQ(column(u"選択"_qs), (QStringList{u"□"_qs, u"■"_qs}));
    // a click on the fixed corner or on the 選択 caption is on no building
    auto* corner = del->grid()->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QTest::mouseClick(corner, Qt::LeftButton, {}, corner->rect().center());
    QHeaderView* captions = del->grid()->horizontalHeader();
    const int pick = del->grid()->ColIndex(u"選択"_qs) - 1;
    QTest::mouseClick(captions->viewport(), Qt::LeftButton, {},
                      QPoint(captions->sectionViewportPosition(pick) + captions->sectionSize(pick) / 2, captions->height() / 2));
    EXPECT_EQ(column(u"選択"_qs), (QStringList{u"□"_qs, u"■"_qs}));
    del->allMarks()->click();
    EXPECT_EQ(del->allMarks()->text(), u"全解除"_qs);
    EXPECT_EQ(column(u"選択"_qs), (QStringList{u"■"_qs, u"■"_qs}));
    // another kind: new rows unmarked, the toggle as it was; a kind without buildings
    del->kinds()->setListIndex(2);
    EXPECT_EQ(column(u"棟番号"_qs), QStringList{u"12"_qs});
    EXPECT_EQ(column(u"選択"_qs), QStringList{u"□"_qs});
    EXPECT_TRUE(del->allMarks()->isChecked());
    db.execute(u"DELETE FROM 棟マスタ WHERE 種別=1"_qs);
    del->kinds()->setListIndex(1);
    EXPECT_EQ(del->grid()->Rows(), 1);
    EXPECT_FALSE(del->deleteButton()->isEnabled());
    EXPECT_FALSE(del->allMarks()->isChecked());
    del->close();
    EXPECT_TRUE(caller.isEnabled());
}

TEST_F(BuildingDeleteSetTest, DeletesTheMarkedBuildingsEachWholeOrNotAtAll) {
    db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (10, '三番目', 0)"_qs);
    db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (10, 610)"_qs);
    openFrom(nullptr);
    // No deletes nothing
    mark(1);
    mark(2);
    answers = {MsgBox::vbNo};
    del->CmdDel_Click();
    EXPECT_TRUE(del->deleteButton()->isEnabled());
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 棟マスタ"_qs), QStringList{u"5"_qs});
    // Yes: 7 (four links) and 9 (none) go with two history rows; 10 stays unmarked
    answers = {MsgBox::vbYes};
    del->CmdDel_Click();
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟マスタ WHERE 種別=0"_qs), QStringList{u"10"_qs});
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号=7"_qs).isEmpty());
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟削除履歴 ORDER BY 棟番号"_qs), (QStringList{u"7"_qs, u"9"_qs}));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号 IN (501, 502)"_qs), QStringList{u"2"_qs});
    EXPECT_EQ(column(u"棟番号"_qs), QStringList{u"10"_qs});

    // a failure at the second marked building keeps that one whole and says so
    db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (11, '四番目', 0)"_qs);
    db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (11, 611)"_qs);
    del->TouListShow(0);
    failWritesWhen(db, u"棟削除履歴"_qs, "INSERT", u"NEW.棟番号=11"_qs);
    mark(1);
    mark(2);
    answers = {MsgBox::vbYes};
    boxes.clear();
    del->CmdDel_Click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].endsWith(u"|エラー情報"_qs)) << boxes[1].toStdString();
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟マスタ WHERE 種別=0"_qs), QStringList{u"11"_qs});
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号=11"_qs), QStringList{u"611"_qs});
    EXPECT_EQ(column(u"棟番号"_qs), QStringList{u"11"_qs});

    // without the right nothing goes
    class NoRight : public BuildingStore {
    public:
        bool CheckFormAccessAuthority() const override { return false; }
    } none;
    setStoreContext(&none);
    boxes.clear();
    del->CmdDel_Click();
    EXPECT_EQ(boxes, QStringList{u"削除する権限がありません。|棟データ削除"_qs});
    setStoreContext(&store);
}
