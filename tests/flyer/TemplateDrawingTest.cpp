// Template flyer drawing: the fitting rules of text boxes, lines, rounded rectangles,
// pictures, the frames drawn over the company band, the selection mark, and a drawn
// page saved for people to look at.
#include <QCoreApplication>
#include <QFontInfo>
#include <QElapsedTimer>
#include <QPainter>
#include <cmath>
#include <iostream>

#include "FlyerFixture.h"
#include "platform/os/AppEnv.h"

namespace {

// Draws template lines in a frame at (20, 30) mm and checks the operations the page document
// records, or the pixels of the rendered page. A test passes its lines to the drawing helper,
// which writes the files, chooses the template, fills the frame and draws; expected positions are
// the line's millimetres plus the frame's corner, times kMm. A second document measures text on
// its own, so that the fitting rules can be checked against real font widths without touching the
// drawn page.
const QString kFont = QStringLiteral("ＭＳ Ｐゴシック");

// A document to measure with the renderer's font.
struct Measure {
    PageDocument d;
    // Font name and size must match those of the drawn text, or the measured widths and heights
    // say nothing about the renderer's choice.
    explicit Measure(int size) {
        d.setFontName(kFont);
        d.setFontSize(size);
    }
    // Lays the text out in a box of the given width and returns the height the document measured,
    // in twips; the box height of 1000 is just an argument and not the result.
    double height(const QString& text, double widthMm, bool wrap) {
        d.textBox(text, 0, 0, widthMm * kMm, 1000, wrap, true);
        return d.measuredTextHeight();
    }
};

// A millimetre text whose twips are exactly the given twips.
QString exactMm(double twips) {
    // Dividing by kMm and multiplying again can miss the start value by the last bit, so the two
    // neighbouring doubles are tried as well. If none of the three gives the twips back, the plain
    // quotient stays.
    double mm = twips / kMm;
    for (double candidate : {mm, std::nextafter(mm, 0.0), std::nextafter(mm, 1e9)})
        if (candidate * kMm == twips)
            mm = candidate;
    // 17 significant digits are enough for a double to survive the way through text and back
    // unchanged.
    return QString::number(mm, 'g', 17);
}

} // namespace

class TemplateDrawing : public FlyerFixture {
protected:
    // One frame at (20, 30) mm on a one-frame template; the residential template lines;
    // a residential property in the frame; the page drawn.
    void drawFrame(const QStringList& lines, const QVariantMap& columns = {}) {
        // Both files are rewritten on each call, so a test can call this repeatedly with other
        // lines. The order matters: the files before choose(), which reads the template, then the
        // property, and the drawing last.
        writeFile(QStringLiteral("d"), QStringLiteral("1"), QStringLiteral("Company.txt"), {QStringLiteral("250,180,20,30")});
        writeFile(QStringLiteral("d"), QStringLiteral("1"), QStringLiteral("Bukken_k.txt"), lines);
        choose(QStringLiteral("d"), 0);
        QVariantMap row = columns;
        // These inserts replace values the caller may have given under the same names. The 種別 of 0
        // is what leads to Bukken_k.txt, the file written above.
        row.insert(QStringLiteral("種別"), 0);
        row.insert(QStringLiteral("物件番号"), 5);
        renderer->SetDataByRecordset(0, 0, property(row));
        renderer->DocumentByTemplateEx();
    }
    // Returns the one text of page 1. opsOf() gives a temporary copy, so the result is kept in
    // m_text to make the reference outlive the call; the next call overwrites it. With no text the
    // test fails and a default operation is returned, so callers can go on reading.
    const PD::Op& onlyText() {
        static PD::Op none;
        const auto t = opsOf(PD::Op::Text);
        EXPECT_EQ(t.size(), 1u);
        m_text = t.empty() ? none : t.front();
        return m_text;
    }
    PD::Op m_text;
};

TEST_F(TemplateDrawing, ShrinkToFitOnOneLineLowersAPointAtATimeDownToFive) {
    const QString text = QStringLiteral("東京都新宿区西新宿一丁目");
    // Twelve full-width characters at 20 points take about 240 points, or 85 mm: 200 mm needs no
    // shrinking. At 5 points they still take about 21 mm, so the 3 mm box ends at the lower limit.
    const struct {
        double width;
        int expected;   // 0: the largest size whose width fits
    } cases[] = {{40, 0}, {200, 20}, {3, 5}};
    for (const auto& c : cases) {
        drawFrame({textLine(text, 0, 0, c.width, 20, {{20, QStringLiteral("20")}, {27, QStringLiteral("1")}})});
        const int size = static_cast<int>(onlyText().font.size);
        if (c.expected) {
            EXPECT_EQ(size, c.expected) << c.width;
            continue;
        }
        // The drawn size fits and one point more does not, which together make it the largest
        // fitting size without tying the test to the font's exact widths.
        Measure fits(size), larger(size + 1);
        EXPECT_LE(fits.d.textWidth(text), c.width * kMm);
        EXPECT_GT(larger.d.textWidth(text), c.width * kMm);
        // Without this, text left at 20 points could pass if the box happened to hold it, and no
        // shrinking would have been tested.
        EXPECT_LT(size, 20);
    }
}

TEST_F(TemplateDrawing, ShrinkToFitOfAWrappedTextStopsBelowTheBoxOrAtFive) {
    const QString text = QStringLiteral("駅から徒歩五分の閑静な住宅街、南向きで日当たり良好な角部屋です。");
    // Field 26 turns wrapping on and field 27 shrinking, so the height of the wrapped text decides
    // here and not its width.
    drawFrame({textLine(text, 0, 0, 30, 10, {{20, QStringLiteral("14")}, {26, QStringLiteral("1")}, {27, QStringLiteral("1")}})});
    const int size = static_cast<int>(onlyText().font.size);
    ASSERT_LT(size, 14);
    EXPECT_GE(size, 5);
    EXPECT_TRUE(onlyText().wordWrap);
    EXPECT_TRUE(size == 5 || Measure(size).height(text, 30, true) < 10 * kMm);
    // One point more must reach or pass the 10 mm, which shows that the shrinking did not go
    // further than needed.
    EXPECT_GE(Measure(size + 1).height(text, 30, true), 10 * kMm);

    // Three times the text in a box 10 mm wide takes many lines even at 5 points, far more than 2
    // mm can hold, so the size ends at the limit.
    drawFrame({textLine(text + text + text, 0, 0, 10, 2, {{20, QStringLiteral("14")}, {26, QStringLiteral("1")}, {27, QStringLiteral("1")}})});
    EXPECT_EQ(static_cast<int>(onlyText().font.size), 5);
}

TEST_F(TemplateDrawing, AMeasuredHeightEqualToTheBoxCountsAsFitting) {
    const QString text = QStringLiteral("駅から徒歩五分の閑静な住宅街、南向きで日当たり良好な角部屋です。");
    // The box height is taken from the measurement itself to hit the exact limit. exactMm() is
    // needed because an error in the last bit would turn the equality into slightly more or
    // slightly less.
    const double h = Measure(12).height(text, 30, true);
    drawFrame({textLine(text, 0, 0, 30, 10, {{6, exactMm(h)}, {20, QStringLiteral("12")}, {26, QStringLiteral("1")},
                                            {27, QStringLiteral("1")}})});
    EXPECT_EQ(static_cast<int>(onlyText().font.size), 12);
}

TEST_F(TemplateDrawing, BreakingAtSpacesPutsWordsOnLinesAndLowersDownToEight) {
    const QString text = QStringLiteral("新宿区　西新宿　一丁目");
    Measure m(10);
    // The widest of the three words sets the box, so that none of them is too wide for a line at
    // 10 points; the extra 20 twips are about 0.35 mm of room.
    const double word = std::max({m.d.textWidth(QStringLiteral("新宿区")), m.d.textWidth(QStringLiteral("西新宿")),
                                  m.d.textWidth(QStringLiteral("一丁目"))});
    const QString width = QString::number((word + 20) / kMm, 'f', 3);   // one word fits, two do not
    // Field 5 replaces the width of 0 passed to textLine(), because the given fields are applied
    // last. Field 28 asks for breaking at spaces.
    const QMap<int, QString> fields{{5, width}, {20, QStringLiteral("10")}, {26, QStringLiteral("1")}, {28, QStringLiteral("1")}};
    drawFrame({textLine(text, 0, 0, 0, 50, fields)});
    // The full-width spaces are gone from the drawn text: a CR LF stands in the place of each.
    EXPECT_EQ(onlyText().text, QStringLiteral("新宿区\r\n西新宿\r\n一丁目"));
    EXPECT_EQ(static_cast<int>(onlyText().font.size), 10);

    QMap<int, QString> low = fields;
    low[6] = QStringLiteral("2");
    // One line of 8 points is already about 2.8 mm high, so three can't fit in 2 mm. The size
    // stops at 8 in this mode, not at the 5 of plain wrapping.
    drawFrame({textLine(text, 0, 0, 0, 2, low)});
    EXPECT_EQ(static_cast<int>(onlyText().font.size), 8);
}

TEST_F(TemplateDrawing, ALineIsHorizontalAtItsTopWhateverItsBottom) {
    drawFrame({templateLine(QStringLiteral("LIN"), {{1, QStringLiteral("0")}, {2, QStringLiteral("10")}, {3, QStringLiteral("40")},
                                                    {4, QStringLiteral("50")}, {14, QStringLiteral("20")},
                                                    {15, QStringLiteral("&HFF")}})});
    const auto lines = opsOf(PD::Op::Line);
    ASSERT_EQ(lines.size(), 1u);
    // Top 10 mm plus the frame's 30 mm gives 40 mm at both ends; the bottom field of 50 would have
    // put the right end at 80 mm.
    EXPECT_EQ(lines[0].line, QLineF(20 * kMm, 40 * kMm, 60 * kMm, 40 * kMm));
    // Shape colours have red in the lowest byte, so &HFF is pure red.
    EXPECT_EQ(lines[0].penColor, QColor(255, 0, 0));
    EXPECT_EQ(lines[0].penWidth, 20);
    EXPECT_EQ(doc.textColor(), QColor(Qt::black));   // colours back to black after the line
}

TEST_F(TemplateDrawing, ARectangleWithOneCornerSizeHasOneRoundedCorner) {
    // Fields 1 to 4 are left, top, right and bottom. Field 7 gives the top-left corner a size of
    // 10 mm, a diameter, while the other corner sizes stay 0. Field 11 set to 0 turns the fill on,
    // in the colour of field 12; field 15 colours the outline.
    drawFrame({templateLine(QStringLiteral("Rec"),
                            {{1, QStringLiteral("0")}, {2, QStringLiteral("0")}, {3, QStringLiteral("100")},
                             {4, QStringLiteral("50")}, {7, QStringLiteral("10")}, {11, QStringLiteral("0")},
                             {12, QStringLiteral("&HFFFF")}, {15, QStringLiteral("&HFF0000")}, {14, QStringLiteral("10")}})});
    const double L = 20 * kMm, T = 30 * kMm, R = 120 * kMm, B = 80 * kMm;
    std::vector<PD::Op> arcs, fills;
    for (const PD::Op& op : opsOf(PD::Op::Path)) {
        if (op.brushStyle == PD::BrushSolid)
            fills.push_back(op);
        // A curve takes more than two path elements, so points and single segments are left out,
        // and the size limit of 11 mm leaves out the large fill pieces. The corner's fill sector
        // lands in both lists.
        if (op.rect.width() == op.rect.height() && op.path.elementCount() > 2 && op.rect.width() < 11 * kMm)
            arcs.push_back(op);
    }
    // The only arcs are the top-left corner's, of radius 5 mm: its fill sector and its outline.
    ASSERT_EQ(arcs.size(), 2u);
    for (const PD::Op& arc : arcs)
        EXPECT_EQ(arc.rect, QRectF(L, T, 10 * kMm, 10 * kMm));
    // Operations keep their drawing order, so the second arc is the outline, drawn over the fill
    // sector.
    EXPECT_EQ(arcs[1].penColor, QColor(0, 0, 255));
    // The fill: yellow, covering the rounded corner's inside and not its outer point.
    const auto filled = [&fills](QPointF p) {
        // The fill is made of several pieces, so a point counts as filled as soon as one of them
        // contains it.
        for (const PD::Op& f : fills)
            if (f.path.contains(p))
                return true;
        return false;
    };
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].brushColor, QColor(255, 255, 0));
    // The fill pieces are edged in the line's style with the black pen.
    for (const PD::Op& f : fills) {
        EXPECT_EQ(f.penStyle, PD::PenSolid);
        EXPECT_EQ(f.penColor, QColor(Qt::black));
    }
    // The arc's centre is 5 mm in from both edges. The point at 0.3 mm is 4.7 * 1.414 = 6.6 mm
    // from it, outside the radius of 5; the point at 2 mm is 4.2 mm away and inside.
    EXPECT_FALSE(filled(QPointF(L + 0.3 * kMm, T + 0.3 * kMm)));
    EXPECT_TRUE(filled(QPointF(L + 2 * kMm, T + 2 * kMm)));
    EXPECT_TRUE(filled(QPointF(R - 0.3 * kMm, T + 0.3 * kMm)));
    EXPECT_TRUE(filled(QPointF(L + 0.3 * kMm, B - 0.3 * kMm)));
    EXPECT_TRUE(filled(QPointF(R - 0.3 * kMm, B - 0.3 * kMm)));
    // The outline's straight edges meet the arc where it ends.
    const auto lines = opsOf(PD::Op::Line);
    ASSERT_EQ(lines.size(), 4u);
    // The left edge starts 5 mm below the corner and the top edge 5 mm to its right, exactly one
    // radius, so no gap or overlap is left at the arc.
    EXPECT_EQ(lines[0].line, QLineF(L, T + 5 * kMm, L, B));
    EXPECT_EQ(lines[3].line, QLineF(L + 5 * kMm, T, R, T));
}

TEST_F(TemplateDrawing, MissingPictureFilesDrawNothingAndShowNothing) {
    const QString file = app.path(QStringLiteral("Jpeg\\flyer.png"));
    QDir().mkpath(QFileInfo(file).path());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(file));
    const auto img = [](const QString& path) {
        // An IMG line takes its path from field 17, a PIC line from field 25.
        return templateLine(QStringLiteral("IMG"), {{5, QStringLiteral("40")}, {6, QStringLiteral("20")}, {16, QStringLiteral("9")},
                                                    {17, path}});
    };
    const auto pic = [](const QString& path) {
        return templateLine(QStringLiteral("PIC"), {{5, QStringLiteral("40")}, {6, QStringLiteral("20")}, {25, path}});
    };
    for (bool debug : {false, true}) {
        renderer->setDebugMode(debug);
        // The last line names a 背景 the property row has no column for. Debug mode must stay silent
        // too: a missing picture gets neither a box on screen nor a shaded area on the page.
        drawFrame({img(file + QStringLiteral(".none")), pic(file + QStringLiteral(".none")), pic(QStringLiteral("[[ %背景% ]]"))});
        EXPECT_TRUE(doc.pageOps(0).empty()) << debug;
        EXPECT_TRUE(boxes.isEmpty()) << debug;
    }
    renderer->setDebugMode(false);
    // The same line with an existing file does draw, which proves that the empty pages above came
    // from the missing file and not from a line that was refused.
    drawFrame({img(file)});
    ASSERT_EQ(opsOf(PD::Op::Picture).size(), 1u);
    EXPECT_TRUE(nearRect(opsOf(PD::Op::Picture)[0].rect, QRectF(20 * kMm, 30 * kMm, 40 * kMm, 20 * kMm)));
}

TEST_F(TemplateDrawing, ASecondDrawingAfterAFrameWasEmptiedShowsItEmpty) {
    writeFile(QStringLiteral("e"), QStringLiteral("2"), QStringLiteral("Company.txt"),
              {QStringLiteral("100,80,0,0,150,0"), textLine(QStringLiteral("[[ %会社名% ]]"), 0, 190, 100, 10)});
    writeFile(QStringLiteral("e"), QStringLiteral("2"), QStringLiteral("Bukken_k.txt"),
              {textLine(QStringLiteral("[[ %物件名% ]]"), 0, 0, 100, 10)});
    // Must be set before choose(), because the company band is filled and drawn there.
    ConfigSetting.Company = QStringLiteral("青葉不動産");
    choose(QStringLiteral("e"), 1);
    renderer->SetDataByRecordset(1, 0, property({{QStringLiteral("種別"), 0}, {QStringLiteral("物件名"), QStringLiteral("青葉荘")}}));
    renderer->SetDataByRecordset(1, 1, property({{QStringLiteral("種別"), 0}, {QStringLiteral("物件名"), QStringLiteral("緑館")}}));
    renderer->DocumentByTemplateEx();
    EXPECT_EQ(texts(), QStringList({QStringLiteral("青葉不動産"), QStringLiteral("青葉荘"), QStringLiteral("緑館")}));
    renderer->ClearBukkenData(1, 0);
    // The band is not reloaded here, yet the company name must still be on the page, and the new
    // drawing must replace the old one instead of adding a second page.
    renderer->DocumentByTemplateEx();
    EXPECT_EQ(texts(), QStringList({QStringLiteral("青葉不動産"), QStringLiteral("緑館")}));
    EXPECT_EQ(doc.pageCount(), 1);
}

TEST_F(TemplateDrawing, TheSelectedFrameIsMarkedOnlyWhenItIsAFrameOfTheLayout) {
    writeFile(QStringLiteral("m"), QStringLiteral("4"), QStringLiteral("Company.txt"),
              {QStringLiteral("60,40,0,0,70,0,0,50,70,50")});
    choose(QStringLiteral("m"), 2);
    renderer->setSelectMode(true);
    // With four frames the valid indexes are 0 to 3. The case that marks comes first, so the later
    // ones also show that an earlier mark does not stay on the page.
    const struct {
        qint16 index;
        bool marked;
    } cases[] = {{1, true}, {-1, false}, {5, false}};
    for (const auto& c : cases) {
        renderer->setSelectIndex(c.index);
        renderer->DocumentByTemplateEx();
        // No frame is filled and the band is empty, so a rectangle found here can be nothing but
        // the selection mark.
        const auto rects = opsOf(PD::Op::Rectangle);
        ASSERT_EQ(rects.size(), c.marked ? 1u : 0u) << c.index;
        if (c.marked) {
            EXPECT_TRUE(nearRect(rects[0].rect, QRectF(70 * kMm, 0, 60 * kMm, 40 * kMm)));
            EXPECT_EQ(rects[0].penColor, QColor(0, 0, 255));
            EXPECT_DOUBLE_EQ(rects[0].penWidth, kMm);
            EXPECT_EQ(rects[0].brushStyle, PD::BrushTransparent);
        }
    }
}

TEST_F(TemplateDrawing, ANewRendererDrawsAnEmptyPage) {
    renderer->setVsPreview(&doc);
    // No template name and no frame type were set, so this covers the renderer's starting state:
    // no content, but already one landscape A4 page.
    renderer->ReloadBackImage();
    renderer->DocumentByTemplateEx();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pageOps(0).empty());
    EXPECT_EQ(doc.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(doc.paperSize(), QPageSize::A4);
}

TEST_F(TemplateDrawing, StoredJapaneseFontNamesDrawInTheShippedFonts) {
    drawFrame({textLine(QStringLiteral("青葉荘"), 0, 0, 50, 10)});
    // The recorded operation keeps the name as the template has it; the replacement happens when
    // the font is resolved, through the aliases installed in SetUp().
    EXPECT_EQ(onlyText().font.name, kFont);
    EXPECT_TRUE(QFontInfo(onlyText().font.font()).family().startsWith(QStringLiteral("IPAex")))
        << QFontInfo(onlyText().font.font()).family().toStdString();
}

TEST_F(TemplateDrawing, LayoutDebugShadesTextAndPictureBoxes) {
    renderer->setDebugMode(true);
    drawFrame({textLine(QStringLiteral("青葉荘"), 0, 0, 50, 10)});
    const auto& ops = doc.pageOps(0);
    // The shading comes first so that the text lies on top of it; the count is asserted because
    // both entries are read by index.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, PD::Op::Rectangle);
    EXPECT_EQ(ops[0].brushStyle, PD::BrushCross);
    EXPECT_EQ(ops[0].brushColor, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(ops[0].penStyle, PD::PenDashDot);
    EXPECT_TRUE(nearRect(ops[0].rect, QRectF(20 * kMm, 30 * kMm, 50 * kMm, 10 * kMm)));
    EXPECT_EQ(ops[1].kind, PD::Op::Text);
}

// The alignment codes of text and picture lines: 0 left-top, 1 centre-top, 2 right-top,
// 3 left-bottom, 4 centre-bottom, 5 right-bottom.
TEST_F(TemplateDrawing, AlignmentCodesPlaceTextAndPicturesAsNumbered) {
    const QString file = app.path(QStringLiteral("Jpeg\\align.png"));
    QDir().mkpath(QFileInfo(file).path());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(file));
    // At 100 dots per inch this is about 3.94 dots per millimetre, so the box of 100 mm is about
    // 394 pixels wide.
    const double dpi = 100, px = dpi / 25.4;   // dots per millimetre
    const struct {
        int code;
        int horizontal;   // 0 left, 1 centre, 2 right
        bool bottom;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 0, true}, {4, 1, true}, {5, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A short text in a box 100 x 20 mm at the frame's origin (20, 30) mm.
        drawFrame({textLine(QStringLiteral("■■"), 0, 0, 100, 20, {{24, QString::number(c.code)}})});
        const QImage page = doc.renderImage(0, dpi);
        // The limits start crossed over, so the first dark pixel sets all four. If there is none,
        // right stays at -1 and the assertion after the loops stops the test before the gaps are
        // used.
        int left = page.width(), right = -1, top = page.height(), bottom = -1;
        for (int y = int(30 * px); y < int(50 * px); ++y)
            for (int x = int(20 * px); x < int(120 * px); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0);
        const double gapLeft = left - 20 * px, gapRight = 120 * px - right;
        const double gapTop = top - 30 * px, gapBottom = 50 * px - bottom;
        switch (c.horizontal) {
        // The tolerances of 2 and 3 mm leave room for margins inside the box and for the blank
        // edge around the glyphs.
        case 0: EXPECT_LT(gapLeft, 3 * px); break;
        case 1: EXPECT_NEAR(gapLeft, gapRight, 2 * px); break;
        case 2: EXPECT_LT(gapRight, 3 * px); break;
        }
        // Comparing the two gaps is enough to tell top from bottom, since the text is much lower
        // than the 20 mm box.
        EXPECT_EQ(gapBottom < gapTop, c.bottom);

        // A picture of 40 x 20 mm in a box of 100 x 60 mm placed by the same codes.
        drawFrame({templateLine(QStringLiteral("PIC"), {{5, QStringLiteral("100")}, {6, QStringLiteral("60")},
                                                        {16, QString::number(c.code)}, {25, file}})});
        const auto pictures = opsOf(PD::Op::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        const QRectF r = pictures[0].rect, box(20 * kMm, 30 * kMm, 100 * kMm, 60 * kMm);
        // The free width is shared out by the code: with 60 mm free, left, centre and right give
        // 0, 30 and 60 mm. Using the drawn width keeps this right whatever size the picture was
        // scaled to.
        const double expectedLeft = box.left() + c.horizontal * (box.width() - r.width()) / 2;
        EXPECT_NEAR(r.left(), expectedLeft, 1);
        EXPECT_NEAR(c.bottom ? box.bottom() - r.bottom() : r.top() - box.top(), 0, 1);
    }
}
