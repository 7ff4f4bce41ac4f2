// The breakdown window offscreen: caption, rows and colours, the panels, the
// clipboard report, and descriptions holding a comma.
#include "EvaluationFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "property/evaluation/fEvaluationPrev.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB order.
constexpr int kBlue = 0x00FF0000, kRed = 0x000000FF;

class BreakdownWindow : public EvaluationFixture {
public:
    // The parameters are written before a test builds its window, because a cEvaluation takes them
    // over when it is built. The third digit marks the floor plan category for the three kinds,
    // and the room point of 3 is what gives two rooms +6.
    void SetUp() override {
        EvaluationFixture::SetUp();
        cEvaluation writer;
        writer.setRoomPoint(3);
        const QString floorPlanOnly = QStringLiteral("001000000000");
        writer.setEvaluationItemCode({floorPlanOnly, floorPlanOnly, floorPlanOnly});
        writer.WriteEvaluationParameter();
        addItem(2, -1, QStringLiteral("2LDK"), 5);
        addKeyword(QStringLiteral("要修繕"), -3);
        addKeyword(QStringLiteral("a,b"), -3);
    }

    // Number, kind and points are set before show, since the shown window already holds the
    // breakdown. The 0 passed as points does not decide the total: a test below reads 8 from the
    // panel.
    std::unique_ptr<fEvaluationPrev> open(qint32 no, std::int16_t kind) {
        auto w = std::make_unique<fEvaluationPrev>();
        w->setBukkenNo(no);
        w->setSyubetu(kind);
        w->setEvaluationPoint(0);
        w->show();
        return w;
    }
    static QString panel(QWidget* w, const char* name) { return w->findChild<QLabel*>(QLatin1String(name))->text(); }
};

// Property 123 earns 5 for its floor plan, 2 rooms × 3 = 6 and -3 for the keyword, so the total is
// 8. The average comes from the stored points of both properties: (8 + 17) / 2 = 12.5.
TEST_F(BreakdownWindow, ShowsLinesTotalsAndCopiesTheReport) {
    addProperty(123, 0, {{QStringLiteral("間取"), QStringLiteral("2LDK")}, {QStringLiteral("部屋数"), 2},
                         {QStringLiteral("メモ"), QStringLiteral("要修繕あり")}, {QStringLiteral("評価点"), 8}});
    addProperty(124, 0, {{QStringLiteral("評価点"), 17}});
    auto w = open(123, 0);

    EXPECT_EQ(w->windowTitle(), QStringLiteral("物件番号:123の評価点内訳"));
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"));
    ASSERT_TRUE(grid);
    // The header counts as a row, so three breakdown lines make 4.
    ASSERT_EQ(grid->Rows(), 4);
    const int desc = grid->ColIndex(QStringLiteral("評価概要")), pts = grid->ColIndex(QStringLiteral("評価点"));
    EXPECT_EQ(grid->TextMatrix(1, desc), QStringLiteral("間取が「2LDK」と一致します"));
    EXPECT_EQ(grid->TextMatrix(1, pts), QStringLiteral("+5"));
    EXPECT_EQ(grid->TextMatrix(2, pts), QStringLiteral("+6"));
    EXPECT_EQ(grid->TextMatrix(3, pts), QStringLiteral("-3"));
    EXPECT_EQ(grid->CellForeColor(1, desc), kBlue);
    EXPECT_EQ(grid->CellForeColor(3, desc), kRed);
    EXPECT_EQ(grid->CellForeColor(3, pts), kRed);
    EXPECT_TRUE(grid->ColHidden(grid->ColIndex(QStringLiteral("平均"))));
    EXPECT_EQ(panel(w.get(), "pnEvaluation(0)"), QStringLiteral("8"));
    EXPECT_EQ(panel(w.get(), "pnAvg(0)"), QStringLiteral("12.5"));

    // Known text goes in first, so the comparison below cannot pass on what an earlier test left
    // in the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("【物件番号:123の評価点内訳】\n\n"
                             "+5　…　間取が「2LDK」と一致します\n"
                             "+6　…　部屋数×1部屋毎の加点\n"
                             "-3　…　メモに「要修繕」が含まれています\n"
                             "\n【総評価点】\n8\n\n【評価点平均】\n12.5"));

    // Closing by the button hides the window without a message box.
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SSCommand1")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(boxes.isEmpty());
}

// Each breakdown line reaches the grid as text, comma and points, so a comma inside the text must
// not be taken for the separator. The sum of -3 is shown as 0, while the average still uses the
// stored 12 and not the computed sum.
TEST_F(BreakdownWindow, NegativeTotalShowsZeroAndKeepsCommasInDescriptions) {
    addProperty(200, 1, {{QStringLiteral("メモ"), QStringLiteral("a,b")}, {QStringLiteral("評価点"), 12}});
    auto w = open(200, 1);
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"));
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(QStringLiteral("評価概要"))), QStringLiteral("メモに「a,b」が含まれています"));
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(QStringLiteral("評価点"))), QStringLiteral("-3"));
    EXPECT_EQ(panel(w.get(), "pnEvaluation(0)"), QStringLiteral("0"));
    EXPECT_EQ(panel(w.get(), "pnAvg(0)"), QStringLiteral("12"));
}

// OK is no default button: Enter in the list leaves the window open, Enter on a focused
// button presses it.
TEST_F(BreakdownWindow, EnterPressesOnlyTheFocusedButton) {
    addProperty(124, 0, {{QStringLiteral("評価点"), 17}});
    auto w = open(124, 0);
    // Key focus belongs to the active window, so the window is activated before setFocus.
    QApplication::setActiveWindow(w.get());
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible()) << "Enter in the list pressed OK";
    auto* ok = w->findChild<QPushButton*>(QStringLiteral("SSCommand1"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BreakdownWindow, ZeroPointsAreBlueWithoutSign) {
    fEvaluationPrev w;
    // Entries have the form "text,points", and the empty one adds no row: three lines and the
    // header make 4. Filled directly, without a property or show, the window reports the lines
    // alone, with no caption or totals.
    w.FillBreakdown({QStringLiteral("A,5"), QStringLiteral("B,0"), QStringLiteral("C,-3"), QString()});
    auto* grid = w.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"));
    ASSERT_EQ(grid->Rows(), 4);
    const int pts = grid->ColIndex(QStringLiteral("評価点"));
    EXPECT_EQ(grid->TextMatrix(2, pts), QStringLiteral("0"));
    EXPECT_EQ(grid->CellForeColor(2, pts), kBlue);
    EXPECT_EQ(w.reportText(), QStringLiteral("+5　…　A\n0　…　B\n-3　…　C\n"));
}

TEST_F(BreakdownWindow, UnknownPropertyShowsNothing) {
    // Property 555 was not added, and no other property is stored either. The grid keeps its
    // header row, and total and average are both 0 instead of failing on a mean of nothing.
    auto w = open(555, 2);
    EXPECT_EQ(w->findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"))->Rows(), 1);
    EXPECT_EQ(panel(w.get(), "pnEvaluation(0)"), QStringLiteral("0"));
    EXPECT_EQ(panel(w.get(), "pnAvg(0)"), QStringLiteral("0"));
    EXPECT_EQ(w->reportText(), QStringLiteral("【物件番号:555の評価点内訳】\n\n\n【総評価点】\n0\n\n【評価点平均】\n0"));
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
