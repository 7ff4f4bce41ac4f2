/*
 * Checks the coloured status squares by reading pixels, and the HTML helpers by comparing text and
 * file bytes. The fixture connects the grid's DrawCell signal to phHtml::DrawStatusCell, so a
 * repaint draws the squares, and a grab of the viewport supplies the pixels. The test for cells
 * without a square calls the drawing function directly on a white image. The HTML tests need no
 * grid.
 */
#include <QFile>
#include <QImage>
#include <QPainter>

#include "GridWindow.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"
#include "ui/grid/Html.h"
#include "ui/grid/phHtml_grid.h"

namespace {

const QColor kGreen(0, 255, 0), kYellow(255, 255, 0), kCyan(0, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255),
    kBlack(0, 0, 0);

// A property list grid with the two status columns.
struct StatusCellTest : ::testing::Test {
    // Must stay declared before g: members are initialised in this order, and g is bound to the
    // grid inside w.
    GridWindow w;
    FlexGrid& g = *w.grid;
    StatusCellTest() {
        g.setRows(3);
        g.setCols(3);
        g.setColKey(1, QStringLiteral("物件分類"));
        g.setColKey(2, QStringLiteral("公開オプション"));
        for (int c = 1; c <= 2; ++c)
            g.setColWidth(c, 120 * TwipsPerPixel);
        g.setRowHeight(-1, 22 * TwipsPerPixel);
        // Turned on so that the grid raises DrawCell, the only place where this fixture draws
        // squares.
        g.setOwnerDraw(true);
        QObject::connect(&g, &FlexGrid::DrawCell, [this](QPainter* p, int row, int col, const QRect& rect) {
            phHtml::DrawStatusCell(g, *p, row, col, rect);
        });
    }
};

// The square's fill and frame, on the left or the right of a cell rectangle.
void expectSquare(const QImage& image, const QRect& cell, bool right, const QColor& fill) {
    // The square is 13 pixels wide with 3 free pixels at its side. In a cell from 0 with width 120
    // it covers 104 to 116 on the right, or 3 to 15 on the left.
    const int left = right ? cell.left() + cell.width() - 16 : cell.left() + 3;
    // For a cell at 0 with height 22, top is 2 and bottom is 19, so the last frame row is 18 and
    // the middle is 10.
    const int top = cell.top() + 2, bottom = cell.top() + cell.height() - 3;  // exclusive
    EXPECT_EQ(image.pixelColor(left + 6, (top + bottom) / 2), fill);
    EXPECT_EQ(image.pixelColor(left, (top + bottom) / 2), kBlack);          // frame, left edge
    EXPECT_EQ(image.pixelColor(left + 12, (top + bottom) / 2), kBlack);     // frame, right edge (13 wide)
    EXPECT_EQ(image.pixelColor(left + 6, top), kBlack);                     // frame, top
    EXPECT_EQ(image.pixelColor(left + 6, bottom - 1), kBlack);              // frame, bottom
    EXPECT_NE(image.pixelColor(left + 13, (top + bottom) / 2), fill);       // nothing beyond
    EXPECT_NE(image.pixelColor(left + 6, top - 1), kBlack);
}

} // namespace

// The stored value picks the colour, and an empty or unknown one gives black. Alignment 1 puts the
// square on the right, 4 and 7 on the left. With 9 it goes right where the column's list
// translates the value and left where there is no list, even for the text 成約済.
TEST_F(StatusCellTest, SquaresTakeTheStateColourAndTheirSideFromTheAlignment) {
    const struct {
        const char* what;
        int col;
        const char* stored;
        const char* list;
        int alignment;
        // Fill only; the frame is black in every case, so a black fill merges with it.
        QColor color;
        bool right;
    } cases[] = {
        {"成約済 left-aligned", 1, "成約済", "", 1, kBlue, true},
        {"成約済 general", 1, "成約済", "", 9, kBlue, false},
        {"class 3 shown as a number", 1, "3", "", 9, kRed, false},
        {"class 1 shown as text, general", 1, "1", "#0;通常|#1;商談中|#2;成約済|#3;部屋止", 9, kYellow, true},
        {"empty class", 1, "", "", 4, kBlack, false},
        {"unknown class text", 1, "売止", "", 1, kBlack, true},
        {"公開 2 shown 会員公開, general", 2, "2", "#0;一般公開|#1;メール公開|#2;会員公開|#3;ラフ公開", 9, kCyan, true},
        {"公開 2 shown 会員公開, centred", 2, "2", "#0;一般公開|#1;メール公開|#2;会員公開|#3;ラフ公開", 4, kCyan, false},
        {"公開 0", 2, "0", "", 9, kGreen, false},
        {"公開 3 left-aligned", 2, "3", "", 1, kRed, true},
        {"公開 7", 2, "7", "", 7, kBlack, false},
    };
    w.showAndWait();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g.setTextMatrix(1, c.col, QString::fromUtf8(c.stored));
        g.setColComboList(c.col, QString::fromUtf8(c.list));
        g.setColAlignment(c.col, c.alignment);
        g.viewport()->repaint();
        const QImage shot = g.viewport()->grab().toImage();
        // Model index (0, col - 1) is grid row 1 of that column. The grab starts at the viewport's
        // origin, so the rectangle fits the image without shifting.
        expectSquare(shot, g.visualRect(g.gridModel()->index(0, c.col - 1)), c.right, c.color);
    }
}

TEST_F(StatusCellTest, HeaderRowAndOtherColumnsGetNoSquare) {
    g.setCols(4);
    g.setColKey(3, QStringLiteral("物件名"));
    // A value that has a colour in a status column, so a blank cell here is due to the column and
    // not to the value.
    g.setTextMatrix(1, 3, QStringLiteral("2"));
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that drawing has ended before the pixels are read.
        QPainter p(&image);
        phHtml::DrawStatusCell(g, p, 0, 1, QRect(0, 0, 100, 20));   // header row
        phHtml::DrawStatusCell(g, p, 1, 3, QRect(100, 0, 100, 20)); // another column
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

// Null, an empty string and a single half-width space become one full-width space, but two spaces
// pass unchanged. A date at midnight is written without its time.
TEST(HtmlText, NullToZenSpace) {
    const struct { QVariant value; const char* text; } cases[] = {
        {QVariant(), "　"},
        {QVariant(QMetaType(QMetaType::QString)), "　"},
        {QString(), "　"},
        {QStringLiteral(" "), "　"},
        {QStringLiteral("  "), "  "},
        {0, "0"},
        {12.5, "12.5"},
        {true, "True"},
        {QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "2024/04/01"},
        {QStringLiteral("駅徒歩5分"), "駅徒歩5分"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html::NullToZenSpace(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(HtmlText, AppendTextLineAddsCp932LinesWithCrLf) {
    TempAppFolder folder;
    const QString path = AppFolder() + QStringLiteral("page.html");
    Html::AppendTextLine(path, QStringLiteral("<p>物件一覧</p>"));
    // The second call must add to the file, not replace it. The circled digit is in CP932 but not
    // in plain JIS X 0208, so a narrower encoding would show up.
    Html::AppendTextLine(path, QStringLiteral("～①"));
    QFile f(folder.path(QStringLiteral("page.html")));
    // Opened without the Text flag, since that would turn CR LF into LF and hide the line ends
    // under test.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), TextCodec::toCp932(QStringLiteral("<p>物件一覧</p>\r\n～①\r\n")));
    f.close();
    try {
        // The folder is not created on demand: the call raises VbError 76.
        Html::AppendTextLine(AppFolder() + QStringLiteral("missing\\page.html"), QStringLiteral("x"));
        FAIL() << "no error for a missing folder";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}
