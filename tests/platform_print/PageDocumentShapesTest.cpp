// The page document's shapes beyond lines and rectangles (four corner radii, arcs and
// sectors, polygons), text boxes with measuring, pictures placed by picture codes, the
// replacing overlay, path entries in document files and the preview's page points.
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"

namespace {

using PD = PageDocument;
constexpr double kMm = 56.7;

QStringList texts(const PageDocument& doc, int page = 0) {
    QStringList out;
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text)
            out << op.text;
    return out;
}

// Equal within a twip (a picture's size comes from its whole dots per metre).
bool nearRect(const QRectF& a, const QRectF& b) {
    return std::abs(a.left() - b.left()) < 1 && std::abs(a.top() - b.top()) < 1 && std::abs(a.width() - b.width()) < 1 &&
           std::abs(a.height() - b.height()) < 1;
}

const PD::Op& last(const PageDocument& doc) {
    return doc.pageOps(doc.currentPage()).back();
}

} // namespace

TEST(PageDocumentOverlay, AReplacingOverlayTakesAwayWhatThePreviousOneDrew) {
    PageDocument doc;
    doc.startDoc();
    doc.printText(QStringLiteral("band"));
    doc.endDoc();
    for (const char* layer : {"first", "second"}) {
        doc.startOverlay(1, true);
        doc.printText(QString::fromLatin1(layer));
        doc.endOverlay();
    }
    EXPECT_EQ(texts(doc), QStringList({QStringLiteral("band"), QStringLiteral("second")}));
    // A new document starts without a remembered overlay.
    doc.startDoc();
    doc.printText(QStringLiteral("new"));
    doc.startOverlay(1, true);
    doc.printText(QStringLiteral("top"));
    doc.endOverlay();
    EXPECT_EQ(texts(doc), QStringList({QStringLiteral("new"), QStringLiteral("top")}));
}

TEST(PageDocumentShapes, ArcsAreOpenWithoutABrushAndSectorsWithOne) {
    PageDocument doc;
    doc.startDoc();
    const QPointF centre(1000, 1000);
    // From the top of the circle counter-clockwise to its left (-pi is the direction pi).
    doc.drawArc(centre.x(), centre.y(), 500, M_PI / 2, -M_PI);
    const PD::Op arc = last(doc);
    ASSERT_EQ(arc.kind, PD::Op::Path);
    EXPECT_EQ(arc.rect, QRectF(500, 500, 1000, 1000));
    EXPECT_NEAR(arc.path.pointAtPercent(0).x(), 1000, 1);   // starts at the top
    EXPECT_NEAR(arc.path.pointAtPercent(0).y(), 500, 1);
    EXPECT_NEAR(arc.path.pointAtPercent(1).x(), 500, 1);    // ends at the left
    EXPECT_NEAR(arc.path.pointAtPercent(1).y(), 1000, 1);
    EXPECT_FALSE(arc.path.contains(QPointF(900, 900)));

    doc.setBrushStyle(PD::BrushSolid);
    doc.drawArc(centre.x(), centre.y(), 500, M_PI / 2, -M_PI);
    const PD::Op sector = last(doc);
    EXPECT_TRUE(sector.path.contains(QPointF(800, 800)));    // inside the upper-left quarter
    EXPECT_FALSE(sector.path.contains(QPointF(1200, 1200))); // not the lower-right one

    const size_t count = doc.pageOps(0).size();
    doc.drawArc(centre.x(), centre.y(), 0, 0, M_PI / 2);
    EXPECT_EQ(doc.pageOps(0).size(), count);
}

TEST(PageDocumentShapes, PolygonsFromPointsAndFromTheirText) {
    PageDocument doc;
    doc.startDoc();
    doc.setBrushStyle(PD::BrushSolid);
    doc.drawPolygon(QStringLiteral("0 0,1000 0,1000 500.5,0 500.5,junk"));
    const PD::Op polygon = last(doc);
    ASSERT_EQ(polygon.kind, PD::Op::Path);
    EXPECT_EQ(polygon.rect, QRectF(0, 0, 1000, 500.5));
    EXPECT_TRUE(polygon.path.contains(QPointF(500, 250)));
    doc.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(100, 100), QPointF(0, 100)}));
    EXPECT_TRUE(last(doc).path.contains(QPointF(20, 80)));
    EXPECT_FALSE(last(doc).path.contains(QPointF(80, 20)));
}

TEST(PageDocumentShapes, EachCornerOfARectangleHasItsOwnRadius) {
    PageDocument doc;
    doc.startDoc();
    doc.setBrushStyle(PD::BrushSolid);
    doc.drawRectangle(0, 0, 100 * kMm, 50 * kMm, PD::CornerRadii{.topLeft = QStringLiteral("5mm")});
    const PD::Op r = last(doc);
    ASSERT_EQ(r.kind, PD::Op::Path);
    const double in = 0.3 * kMm;
    EXPECT_FALSE(r.path.contains(QPointF(in, in)));                          // rounded top left
    EXPECT_TRUE(r.path.contains(QPointF(100 * kMm - in, in)));               // square top right
    EXPECT_TRUE(r.path.contains(QPointF(in, 50 * kMm - in)));                // square bottom left
    EXPECT_TRUE(r.path.contains(QPointF(100 * kMm - in, 50 * kMm - in)));    // square bottom right
    EXPECT_TRUE(r.path.contains(QPointF(5 * kMm, 5 * kMm)));
}

TEST(PageDocumentTextBox, MeasuresWithoutDrawingAndWrapsAtTheBoxWidth) {
    PageDocument doc;
    doc.startDoc();
    doc.setFontSize(10);
    const QString text = QStringLiteral("東京都新宿区西新宿一丁目二番三号");
    const double line = doc.textHeight(QStringLiteral("あ"));
    doc.textBox(text, 0, 0, 200 * kMm, 10 * kMm, false, true);
    EXPECT_TRUE(doc.pageOps(0).empty());
    EXPECT_DOUBLE_EQ(doc.measuredTextHeight(), line);
    doc.textBox(QStringLiteral("一行目\r\n二行目"), 0, 0, 200 * kMm, 10 * kMm, false, true);
    EXPECT_DOUBLE_EQ(doc.measuredTextHeight(), 2 * line);
    doc.textBox(text, 0, 0, 20 * kMm, 10 * kMm, true, true);
    EXPECT_GT(doc.measuredTextHeight(), 2.5 * line);
    EXPECT_TRUE(doc.pageOps(0).empty());

    doc.setTextAlign(PD::CenterMiddle);
    doc.setBrushStyle(PD::BrushSolid);
    doc.textBox(text, 10 * kMm, 20 * kMm, 20 * kMm, 30 * kMm, true, false, true);
    ASSERT_EQ(doc.pageOps(0).size(), 2u);
    EXPECT_EQ(doc.pageOps(0)[0].kind, PD::Op::Rectangle);   // the shade first
    const PD::Op& op = doc.pageOps(0)[1];
    EXPECT_EQ(op.kind, PD::Op::Text);
    EXPECT_EQ(op.rect, QRectF(10 * kMm, 20 * kMm, 20 * kMm, 30 * kMm));
    EXPECT_EQ(op.align, PD::CenterMiddle);
    EXPECT_TRUE(op.wordWrap);
}

TEST(PageDocumentPicture, PictureCodesPlaceThePictureInItsBox) {
    QImage picture(96, 48, QImage::Format_RGB32);   // 1 x 0.5 inch at 96 dpi
    picture.fill(Qt::red);
    const QRectF box(0, 0, 2880, 2880);
    const struct {
        int code;
        QRectF placed;
    } cases[] = {
        {PD::LeftTop, QRectF(0, 0, 1440, 720)},
        {PD::RightBottom, QRectF(1440, 2160, 1440, 720)},
        {PD::CenterMiddle, QRectF(720, 1080, 1440, 720)},
        {PD::StretchPicture, box},
        {PD::FitPicture, QRectF(0, 720, 2880, 1440)},
    };
    for (const auto& c : cases) {
        PageDocument doc;
        doc.startDoc();
        doc.drawPicture(picture, box.left(), box.top(), box.width(), box.height(), c.code, false);
        ASSERT_EQ(doc.pageOps(0).size(), 1u) << c.code;
        EXPECT_TRUE(nearRect(doc.pageOps(0)[0].rect, c.placed)) << c.code;
    }
    PageDocument shaded;
    shaded.startDoc();
    shaded.drawPicture(picture, 0, 0, 2880, 2880, PD::FitPicture, true);
    ASSERT_EQ(shaded.pageOps(0).size(), 2u);
    EXPECT_EQ(shaded.pageOps(0)[0].kind, PD::Op::Rectangle);
    EXPECT_EQ(shaded.pageOps(0)[0].rect, box);
}

TEST(PageDocumentFile, PathsSurviveAndFilesOfTheFirstVersionStillLoad) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.q5pd"));
    PageDocument doc;
    doc.startDoc();
    doc.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(0, 100)}));
    ASSERT_TRUE(doc.saveDocument(path));
    PageDocument loaded;
    ASSERT_TRUE(loaded.loadDocument(path, false));
    ASSERT_EQ(loaded.pageOps(0).size(), 1u);
    EXPECT_EQ(loaded.pageOps(0)[0].path, doc.pageOps(0)[0].path);

    // A file as the first version wrote it: one page with one line.
    const QString old = dir.filePath(QStringLiteral("old.q5pd"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDataStream out(&file);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(0x51355044) << quint16(1) << qint32(QPageSize::A4) << qint32(QPageLayout::Portrait) << quint32(1)
            << quint32(1);
        out << qint32(PD::Op::Line) << QLineF(0, 0, 10, 10) << QRectF() << QSizeF() << QColor(Qt::black) << 1.0
            << qint32(0) << QColor(Qt::white) << qint32(1) << QString() << PD::FontSpec().name << 10.0 << false
            << false << false << false << QColor(Qt::black) << qint32(0) << true << QImage();
        out << quint32(0x51355044);
    }
    PageDocument first;
    QString error;
    ASSERT_TRUE(first.loadDocument(old, false, &error)) << error.toStdString();
    ASSERT_EQ(first.pageOps(0).size(), 1u);
    EXPECT_EQ(first.pageOps(0)[0].line, QLineF(0, 0, 10, 10));
}

TEST(PrintPreviewPoints, APointOfThePictureIsAPointOnItsPage) {
    PageDocument doc;
    doc.setOrientation(QPageLayout::Landscape);
    doc.startDoc();
    doc.endDoc();
    PrintPreview preview;
    preview.resize(800, 600);
    preview.setDocument(&doc);
    preview.setZoom(50);
    preview.refresh();
    auto* picture = preview.findChild<QLabel*>(QStringLiteral("lblPicture"));
    ASSERT_NE(picture, nullptr);
    const QRect shown = preview.shownPageRect(0);
    const QPoint offset((picture->width() - preview.pageImage().width()) / 2,
                        (picture->height() - preview.pageImage().height()) / 2);
    int page = 0;
    QPointF twips;
    ASSERT_TRUE(preview.pagePointAt(offset + shown.center(), page, twips));
    EXPECT_EQ(page, 1);
    EXPECT_NEAR(twips.x(), doc.pageWidth() / 2, doc.pageWidth() / shown.width() * 2);
    EXPECT_NEAR(twips.y(), doc.pageHeight() / 2, doc.pageHeight() / shown.height() * 2);
    EXPECT_FALSE(preview.pagePointAt(offset + shown.bottomRight() + QPoint(5, 5), page, twips));
}

// A floor plan shrunk about ten times on a raster page keeps its thin walls: each
// picture is averaged down to its size on the image, not sampled. The PDF keeps the
// picture itself.
TEST(PageDocumentPictures, ARasterPageKeepsTheThinLinesOfAShrunkPlan) {
    QImage plan(1600, 1200, QImage::Format_RGB32);
    plan.fill(Qt::white);
    {
        QPainter p(&plan);
        // Four walls of 4 pixels, each between the points a ten-times shrink samples.
        p.fillRect(800, 0, 4, 1200, Qt::black);
        p.fillRect(1200, 0, 4, 1200, Qt::black);
        p.fillRect(0, 300, 1600, 4, Qt::black);
        p.fillRect(0, 900, 1600, 4, Qt::black);
    }
    PageDocument doc;
    doc.startDoc();
    // At 30 dpi a pixel is 48 twips: the plan's box is 160 x 120 pixels at (30, 30).
    doc.drawPicture(plan, 1440, 1440, 7680, 5760, PD::StretchPicture, false);
    const QImage page = doc.renderImage(0, 30);
    struct Wall {
        const char* name;
        bool vertical;
        int at;   // the page's column or row the wall falls in
    };
    const Wall walls[] = {{"x 800", true, 30 + 80}, {"x 1200", true, 30 + 120},
                          {"y 300", false, 30 + 30}, {"y 900", false, 30 + 90}};
    for (const Wall& w : walls) {
        int dark = 0;
        for (int i = 0; i < (w.vertical ? 120 : 160); ++i) {
            const QPoint at = w.vertical ? QPoint(w.at, 30 + i) : QPoint(30 + i, w.at);
            dark += qGray(page.pixel(at)) < 200 ? 1 : 0;
        }
        EXPECT_GE(dark, (w.vertical ? 120 : 160) / 2) << w.name;
    }
    // The display list keeps the picture at its own size for the PDF and paper.
    EXPECT_EQ(doc.pageOps(0).back().image.size(), plan.size());
}
