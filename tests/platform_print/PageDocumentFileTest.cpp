// The page document's own file format, drawing over a finished page, cell borders and wrapping, whole rows at a page
// break, and the preview's several-page views, zoom modes and building switch.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "support/ClickGestures.h"

namespace {

using PD = PageDocument;
// Tests how page documents are saved, loaded and laid out, and how the preview widget shows them.
// The document tests draw through the public calls, then read back the recorded operations of a
// page or compare pages rendered to images. The preview tests give the widget a three-page
// document and look up its label, scroll area and button by object name, so those names are part
// of what the tests rely on. Pages are counted from 0 in pageOps, renderImage and shownPageRect,
// but from 1 in startOverlay, setPage and the signals.
constexpr double kMm = PrintUnits::kTwipsPerMm;

// Three landscape A4 pages, each with its number and a line.
void threePages(PageDocument& doc) {
    // The paper size is left alone here, so one set by the caller beforehand stays in force; the
    // save test gets its JIS B4 pages this way.
    doc.setOrientation(QPageLayout::Landscape);
    doc.setMarginLeft(QStringLiteral("10mm"));
    doc.setMarginTop(QStringLiteral("10mm"));
    doc.setMarginBottom(QStringLiteral("10mm"));
    doc.startDoc();
    for (int p = 1; p <= 3; ++p) {
        // startDoc already opens page 1, so newPage is called just for pages 2 and 3. The building
        // test counts on exactly these two page starts.
        if (p > 1)
            doc.newPage();
        doc.printText(QStringLiteral("ページ%1").arg(p));
        doc.drawLine(0, 0, 1000, 1000);
    }
    doc.endDoc();
}

// Collects texts in page order and, within a page, in drawing order, so comparing two lists checks
// order as well as content.
QStringList allTexts(const PageDocument& doc) {
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PD::Op& op : doc.pageOps(p))
            if (op.kind == PD::Op::Text)
                out << op.text;
    return out;
}

} // namespace

TEST(PageDocumentFile, SavedDocumentLoadsAndAppends) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.q5pd"));
    PageDocument doc;
    doc.setPaperSize(QPageSize::JisB4);
    threePages(doc);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Rendered before the overlay is drawn, as the reference that shows whether drawing on page 2
    // disturbed its neighbours. 30 dpi keeps the images small.
    const QImage first = doc.renderImage(0, 30), third = doc.renderImage(2, 30);
    const size_t secondOps = doc.pageOps(1).size();
    // The overlay takes page number 2, which is index 1 in pageOps.
    doc.startOverlay(2);
    doc.drawPicture(picture, 100, 100, 400, 300);
    doc.endOverlay();
    // Drawing over page 2 of 3 leaves pages 1 and 3 as they were.
    EXPECT_EQ(doc.pageOps(1).size(), secondOps + 1);
    EXPECT_EQ(doc.renderImage(0, 30), first);
    EXPECT_EQ(doc.renderImage(2, 30), third);
    QString error;
    ASSERT_TRUE(doc.saveDocument(path, &error)) << error.toStdString();

    PageDocument loaded;
    // The target had no paper size or orientation set, so the values checked next have to come
    // from the file.
    ASSERT_TRUE(loaded.loadDocument(path, false, &error)) << error.toStdString();
    EXPECT_EQ(loaded.paperSize(), QPageSize::JisB4);
    EXPECT_EQ(loaded.orientation(), QPageLayout::Landscape);
    ASSERT_EQ(loaded.pageCount(), 3);
    // Appending the same file to its own three pages gives 3 + 3 = 6, with the texts twice in the
    // same order.
    ASSERT_TRUE(loaded.loadDocument(path, true, &error));
    EXPECT_EQ(loaded.pageCount(), 6);
    EXPECT_EQ(allTexts(loaded), allTexts(doc) + allTexts(doc));
    EXPECT_EQ(loaded.renderImage(1, 30), doc.renderImage(1, 30));
    // Index 4 is the second copy of index 1 (3 + 1). That page carries the overlaid picture, so
    // equal images also show that picture data survives the file.
    EXPECT_EQ(loaded.renderImage(4, 30), doc.renderImage(1, 30));
    // Without append the file replaces what was there.
    ASSERT_TRUE(loaded.loadDocument(path, false, &error));
    EXPECT_EQ(loaded.pageCount(), 3);
}

TEST(PageDocumentFile, CutOrForeignFilesAreRefusedAndChangeNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.q5pd"));
    PageDocument doc;
    threePages(doc);
    ASSERT_TRUE(doc.saveDocument(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    // Four kinds of damage: the last three bytes missing, half the file missing, a different
    // format's header, and one byte too many after a complete document. The last one means that a
    // valid beginning is not enough for a file to be accepted.
    const QByteArray cases[] = {whole.left(whole.size() - 3), whole.left(whole.size() / 2), QByteArray("%PDF-1.4"),
                                whole + "x"};
    for (const QByteArray& bytes : cases) {
        const QString bad = dir.filePath(QStringLiteral("bad.q5pd"));
        QFile b(bad);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
        b.write(bytes);
        b.close();
        PageDocument target;
        // The target holds one page with a known text before the load. Since the load appends, any
        // page taken over before the damage is noticed would raise the count above 1.
        target.startDoc();
        target.printText(QStringLiteral("残る"));
        QString error;
        EXPECT_FALSE(target.loadDocument(bad, true, &error)) << bytes.size();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(target.pageCount(), 1);
        EXPECT_EQ(allTexts(target), QStringList{QStringLiteral("残る")});
    }
    PageDocument target;
    // A missing file is reported by the return value alone; the error argument may be left out.
    EXPECT_FALSE(target.loadDocument(dir.filePath(QStringLiteral("none.q5pd")), false));
}

TEST(PageDocumentCells, SideBordersColourAndWrap) {
    PageDocument doc;
    doc.setOrientation(QPageLayout::Landscape);
    doc.startDoc();
    // With no table border, any line found on the page must come from a side set on a single cell.
    doc.setTableBorder(PD::BorderNone);
    doc.setFontSize(9);
    doc.startTable();
    // A bar separates columns and cells. The empty second argument means no heading row, so the
    // body text is row 1.
    doc.addTable(QStringLiteral("20mm|20mm"), {}, QStringLiteral("とても長い文字列が折り返される|とても長い文字列が折り返されない"));
    doc.setTableCell(PD::TcWordWrap, false, 1, 2);
    doc.setTableCell(PD::TcBorderBelow, QStringLiteral("0.5mm"), 1, 1);
    // A plain number is a length in twips, while the side above is given as text: 0.5mm is 28.35
    // twips.
    doc.setTableCell(PD::TcBorderLeft, 30, 1, 2);
    doc.setTableCell(PD::TcBorderColor, QColor(Qt::red), 1, 2);
    // Cell 1,1 was never given a wrap setting, so this checks that wrapping is the default.
    EXPECT_EQ(doc.tableCell(PD::TcWordWrap, 1, 1).toBool(), true);
    EXPECT_EQ(doc.tableCell(PD::TcWordWrap, 1, 2).toBool(), false);
    EXPECT_NEAR(doc.tableCell(PD::TcBorderBelow, 1, 1).toDouble(), 0.5 * kMm, 0.01);
    doc.endTable();
    // These pointers lead into the page's own list and are used up before the second table below
    // adds to it.
    std::vector<const PD::Op*> lines, textOps;
    for (const PD::Op& op : doc.pageOps(0)) {
        EXPECT_NE(op.kind, PD::Op::Rectangle);   // "no lines": only the cells' own sides
        if (op.kind == PD::Op::Line)
            lines.push_back(&op);
        if (op.kind == PD::Op::Text)
            textOps.push_back(&op);
    }
    ASSERT_EQ(lines.size(), 2u);
    const QRectF c1 = doc.lastTableCellRect(1, 1), c2 = doc.lastTableCellRect(1, 2);
    // Lines come in cell order: the lower side of cell 1 first, then the left side of cell 2,
    // drawn from top to bottom.
    EXPECT_EQ(lines[0]->line, QLineF(c1.bottomLeft(), c1.bottomRight()));
    EXPECT_NEAR(lines[0]->penWidth, 0.5 * kMm, 0.01);
    EXPECT_EQ(lines[1]->line, QLineF(c2.topLeft(), c2.bottomLeft()));
    EXPECT_EQ(lines[1]->penColor, QColor(Qt::red));
    ASSERT_EQ(textOps.size(), 2u);
    EXPECT_TRUE(textOps[0]->wordWrap);
    EXPECT_FALSE(textOps[1]->wordWrap);
    // The wrapped cell makes the row taller than one line.
    EXPECT_GT(c1.height(), 2 * doc.textHeight(QStringLiteral("字")));

    // All lines: every cell boxed in its border colour.
    doc.setTableBorder(PD::BorderAll);
    // Drawn on the same page as the first table. That one left no rectangles, as checked above, so
    // the two boxes counted below both belong to this table.
    doc.startTable();
    doc.addTable(QStringLiteral("20mm|20mm"), {}, QStringLiteral("a|b"));
    doc.setTableCell(PD::TcBorderColor, QColor(Qt::blue), 1, 1);
    doc.endTable();
    int boxes = 0, blue = 0;
    for (const PD::Op& op : doc.pageOps(0))
        if (op.kind == PD::Op::Rectangle) {
            ++boxes;
            blue += op.penColor == QColor(Qt::blue);
        }
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(blue, 1);
}

TEST(PageDocumentCells, ARowThatWouldCrossTheBottomMarginStartsTheNextPageWhole) {
    PageDocument doc;
    doc.setOrientation(QPageLayout::Landscape);
    doc.setMarginTop(QStringLiteral("10mm"));
    doc.setMarginBottom(QStringLiteral("10mm"));
    doc.startDoc();
    // Attached after startDoc, so it records just the page turn that the table causes.
    QSignalSpy started(&doc, &PageDocument::pageStarted);
    // Puts the table 5 mm above the bottom margin. On a 210 mm high page that is 195 mm: the 4 mm
    // row ends at 199 mm and fits, the 8 mm row would end at 207 mm, past the limit of 200 mm.
    doc.setCurrentY(doc.pageHeight() - 10 * kMm - 5 * kMm);
    doc.startTable();
    doc.addTable(QStringLiteral("50mm"), {}, QStringLiteral("一行目;二行目"));
    doc.setTableCell(PD::TcRowHeight, QStringLiteral("4mm"), 1);
    doc.setTableCell(PD::TcRowHeight, QStringLiteral("8mm"), 2);
    doc.endTable();
    ASSERT_EQ(doc.pageCount(), 2);
    ASSERT_EQ(started.size(), 1);
    // The signal carries the page number from 1, whereas lastTableCellPage below answers with an
    // index from 0.
    EXPECT_EQ(started[0][0].toInt(), 2);
    EXPECT_EQ(doc.lastTableCellPage(1, 1), 0);
    EXPECT_EQ(doc.lastTableCellPage(2, 1), 1);
    EXPECT_NEAR(doc.lastTableCellRect(2, 1).top(), 10 * kMm, 0.01);
    for (int p = 0; p < 2; ++p)
        for (const PD::Op& op : doc.pageOps(p))
            EXPECT_LE(op.rect.bottom(), doc.pageHeight() - 10 * kMm + 0.01);
}

// A preview of three pages, shown.
struct ShownPreview {
    ShownPreview() {
        threePages(doc);
        preview.resize(900, 700);
        preview.show();
        preview.setDocument(&doc);
    }
    // Declared before the preview, so it is destroyed after it; the preview holds a pointer to
    // this document.
    PageDocument doc;
    PrintPreview preview;
};

// Of every gesture on the picture or on the view beside it, only a Click is a click.
TEST(PrintPreviewViews, OnlyAClickOnThePictureOrBesideItIsAClick) {
    ShownPreview shown;
    PrintPreview& preview = shown.preview;
    preview.setZoomMode(PrintPreview::ZoomMode::WholePage);
    QSignalSpy clicked(&preview, &PrintPreview::pictureClicked);
    // The gestures go to the viewport and not to the scroll area itself, because the viewport is
    // the widget that receives the mouse in a QScrollArea.
    const std::pair<const char*, QWidget*> places[] = {
        {"the picture", preview.findChild<QLabel*>(QStringLiteral("lblPicture"))},
        {"the view", preview.findChild<QScrollArea*>(QStringLiteral("scrPage"))->viewport()},
    };
    for (const auto& [name, place] : places)
        for (const ClickGesture& g : clickGestures()) {
            SCOPED_TRACE(std::string(name) + ": " + g.name);
            // Cleared before each gesture, so the count belongs to that gesture alone.
            clicked.clear();
            g.perform(place);
            EXPECT_EQ(clicked.size(), g.isClick ? 1 : 0);
        }
}

TEST(PrintPreviewViews, TwoPagesWholePageWidthAndPagesPerView) {
    ShownPreview shown;
    PrintPreview& preview = shown.preview;
    QSignalSpy zoom(&preview, &PrintPreview::zoomChanged);
    QSignalSpy clicked(&preview, &PrintPreview::pageClicked);
    QSignalSpy changed(&preview, &PrintPreview::pageChanged);

    preview.setZoomMode(PrintPreview::ZoomMode::TwoPages);
    EXPECT_EQ(preview.pagesPerView(), 2);
    EXPECT_FALSE(preview.shownPageRect(1).isEmpty());
    EXPECT_FALSE(zoom.isEmpty());
    auto* picture = preview.findChild<QLabel*>(QStringLiteral("lblPicture"));
    // shownPageRect is relative to the page image, but mouse positions are relative to the label,
    // which centres the image. Half the difference in size converts one into the other: a label
    // 900 wide around an image 700 wide gives 100.
    const QPoint offset((picture->width() - preview.pageImage().width()) / 2,
                        (picture->height() - preview.pageImage().height()) / 2);
    const QPoint at = preview.shownPageRect(1).center() + offset;
    // The press alone is no click yet; its release inside the picture is.
    QTest::mousePress(picture, Qt::LeftButton, {}, at);
    EXPECT_TRUE(clicked.isEmpty());
    QTest::mouseRelease(picture, Qt::LeftButton, {}, at);
    ASSERT_EQ(clicked.size(), 1);
    // The rectangle clicked had index 1, which is page 2; the click also makes it the current
    // page.
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    EXPECT_EQ(preview.page(), 2);
    EXPECT_FALSE(changed.isEmpty());

    const QSize view = preview.findChild<QScrollArea*>(QStringLiteral("scrPage"))->viewport()->size();
    preview.setZoomMode(PrintPreview::ZoomMode::WholePage);
    EXPECT_EQ(preview.pagesPerView(), 1);
    EXPECT_LE(preview.pageImage().width(), view.width());
    EXPECT_LE(preview.pageImage().height(), view.height());
    const int whole = preview.zoom();
    preview.setZoomMode(PrintPreview::ZoomMode::PageWidth);
    // Fitting the width alone drops the limit set by the height, so the zoom can stay equal or
    // grow but not shrink.
    EXPECT_GE(preview.zoom(), whole);
    preview.setZoomMode(PrintPreview::ZoomMode::Thumbnails);
    EXPECT_EQ(preview.pagesPerView(), 12);
    // Setting a zoom by number leaves the fitted modes, otherwise the next resize would replace
    // the chosen value.
    preview.setZoom(100);
    EXPECT_EQ(preview.zoomMode(), PrintPreview::ZoomMode::Percent);
    // Zero pages per view is raised to 1.
    preview.setPagesPerView(0);
    EXPECT_EQ(preview.pagesPerView(), 1);
    preview.setPagesPerView(3);
    preview.setPage(1);
    EXPECT_FALSE(preview.shownPageRect(2).isEmpty());

    // The menu entries of the view.
    QStringList entries;
    for (QAction* a : preview.findChild<QScrollArea*>(QStringLiteral("scrPage"))->actions())
        entries << a->text();
    EXPECT_EQ(entries, QStringList({QStringLiteral("ﾍﾟｰｼﾞ全体(&P)"), QStringLiteral("ﾍﾟｰｼﾞ幅(&W)"),
                                    QStringLiteral("2ﾍﾟｰｼﾞ(&T)"), QStringLiteral("ｻﾑﾈｲﾙ(&N)")}));
    // The last two choose their views.
    auto* scroll = preview.findChild<QScrollArea*>(QStringLiteral("scrPage"));
    // Picks the action by position, which relies on the menu order just checked.
    scroll->actions()[2]->trigger();
    EXPECT_EQ(preview.zoomMode(), PrintPreview::ZoomMode::TwoPages);
    scroll->actions()[3]->trigger();
    EXPECT_EQ(preview.zoomMode(), PrintPreview::ZoomMode::Thumbnails);
}

// A fitted view set up before its window is shown fills the view the window then gives
// it, and follows a later change of the view alone (the row above it growing).
TEST(PrintPreviewViews, AFittedViewFollowsTheSizeOfItsView) {
    // Stands before the window so that it outlives the preview, which the window owns and deletes
    // as its child.
    PageDocument doc;
    threePages(doc);
    QWidget window;
    auto* preview = new PrintPreview(&window);
    (new QVBoxLayout(&window))->addWidget(preview);
    preview->setDocument(&doc);
    preview->setZoomMode(PrintPreview::ZoomMode::WholePage);
    window.resize(1200, 950);
    window.show();
    // Layout and resize events are delivered here; before that the viewport does not have its
    // final size.
    QApplication::processEvents();
    auto* scroll = preview->findChild<QScrollArea*>(QStringLiteral("scrPage"));
    // A fitted page touches the view on one side at most points of its shape, so one side reaching
    // nine tenths is enough, while neither may exceed the view. In a view of 1000 x 700, a page of
    // 985 x 696 passes and one of 600 x 424 does not.
    const auto fills = [&] {
        const QSize view = scroll->viewport()->size();
        const QSize page = preview->pageImage().size();
        return page.width() <= view.width() && page.height() <= view.height()
               && (page.width() >= view.width() * 9 / 10 || page.height() >= view.height() * 9 / 10);
    };
    EXPECT_TRUE(fills()) << preview->pageImage().width() << "x" << preview->pageImage().height() << " in "
                         << scroll->viewport()->width() << "x" << scroll->viewport()->height();
    const QSize page = preview->pageImage().size();
    const QSize outer = preview->size();
    // Makes the button row taller, which takes height from the scroll area while the preview
    // itself keeps its size. A preview that reacted just to its own resizing would miss this.
    preview->findChild<QPushButton*>(QStringLiteral("pbPrevPage"))->setFixedHeight(300);
    // Run twice because handling the new layout can post further events.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(preview->size(), outer);
    EXPECT_TRUE(fills()) << preview->pageImage().width() << "x" << preview->pageImage().height() << " in "
                         << scroll->viewport()->width() << "x" << scroll->viewport()->height();
    EXPECT_LT(preview->pageImage().height(), page.height());
}

TEST(PrintPreviewViews, WaitsForTheBuildingSwitchAndPassesPageStarts) {
    PageDocument doc;
    PrintPreview preview;
    preview.setDocument(&doc);
    QSignalSpy started(&preview, &PrintPreview::pageStarted);
    // Switched on before any page exists, so the preview sees the whole build in this state.
    doc.setBuilding(true);
    threePages(doc);
    preview.refresh();
    EXPECT_TRUE(preview.pageImage().isNull());   // nothing drawn while building
    // Pages 2 and 3 are announced even though nothing is drawn yet.
    EXPECT_EQ(started.size(), 2);
    // Ending the build is enough to make the preview draw; no refresh call follows.
    doc.setBuilding(false);
    EXPECT_FALSE(preview.pageImage().isNull());
}
