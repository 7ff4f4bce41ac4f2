// The image print dialog opened as its callers open it: the view by the number of
// items, the captions of source sheets, the status panels of the page shown (also
// after a skipped file), saved documents appended into one PDF, the refusals during
// the build, the remembered window state and the renewed shared instance.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>

#include "agent/IAgentMailDocs.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "print/report/cImagePrints.h"
#include "print/report/dImagePrint.h"
#include "print/report/dImagePrintRequest.h"
#include "print_report/ReportFixture.h"
#include "ui/WindowRegistry.h"
#include "support/WanderingFolder.h"
#include "support/WindowManagerRun.h"
#include "ui/WindowFrame.h"
#include "ui/WaitPointer.h"

namespace {

using namespace ReportTest;

// Looks for pdftotext alone on the search path. The tests that read PDF text assert on the answer
// instead of skipping, so a machine without the tool fails there.
bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

class ImagePrint : public ReportFixture {
protected:
    // The two folders must exist before a test writes into them, because QImage::save and QFile
    // create files but not the directories above them.
    void SetUp() override {
        ReportFixture::SetUp();
        dImagePrint::registerWindow();
        QDir().mkpath(folder.path(QStringLiteral("Temp")));
        QDir().mkpath(folder.path(QStringLiteral("Jpeg")));
    }
    // The save handler goes first, since a test's handler captures that test's locals by reference
    // and would dangle if it were called later.
    void TearDown() override {
        FileChooser::setSaveHandler({});
        WindowRegistry::unregisterFactory(QStringLiteral("dImagePrint"));
        ReportFixture::TearDown();
    }

    // A 640 x 480 JPEG of `bytes` bytes (padded after its end marker); its system path.
    QString jpeg(const QString& name, qint64 bytes = 0, QSize size = QSize(640, 480)) {
        // The relative name serves twice: folder.path turns it into the file written on disk, and
        // AppFolder() in front of it makes the path handed to the dialog.
        const QString system = QStringLiteral("Jpeg\\") + name;
        const QString path = folder.path(system);
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 200));
        EXPECT_TRUE(image.save(path, "JPEG", 80));
        QFile f(path);
        // A JPEG reader stops at the end marker, so the zeros change the file size and not the
        // picture. A file already as large as asked stays as it is, as does one with bytes left at
        // 0.
        if (bytes > 0 && f.size() < bytes && f.open(QIODevice::Append))
            f.write(QByteArray(bytes - f.size(), '\0'));
        return AppFolder() + system;
    }

    // A saved print document of `pages` pages in Temp\; its system path.
    QString savedDocument(const QString& name, int pages) {
        PageDocument doc;
        doc.setOrientation(QPageLayout::Landscape);
        doc.startDoc();
        for (int p = 1; p <= pages; ++p) {
            // The first page is opened by startDoc, so newPage is called from the second page on.
            // Two pages need one call; calling it for page 1 as well would put an extra page into
            // the count.
            if (p > 1)
                doc.newPage();
            doc.setCurrentX(QStringLiteral("20mm"));
            doc.setCurrentY(QStringLiteral("20mm"));
            // Name and page number go into the text so that a test can find a given page again in
            // the exported PDF, for example "1235p3.vp page 2".
            doc.printText(name + QStringLiteral(" page %1").arg(p));
        }
        doc.endDoc();
        EXPECT_TRUE(doc.saveDocument(folder.path(QStringLiteral("Temp\\") + name)));
        return AppFolder() + QStringLiteral("Temp\\") + name;
    }

    // Opens the dialog through the registry; `inLoop` runs once its pages are built,
    // `duringBuild` at each page the build starts.
    void open(const dImagePrintRequest& request, const std::function<void(dImagePrint&)>& inLoop,
              const std::function<void(dImagePrint&)>& duringBuild = {}) {
        // The registry call further down blocks in the dialog's modal loop until the dialog
        // closes. A timer started beforehand is therefore what drives the dialog from inside that
        // loop.
        QTimer poll;
        poll.setInterval(10);
        bool hooked = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The cast gives null while no modal window is up or another one, such as a message
            // box, is in front. The tick then does nothing and the next one tries again.
            auto* d = qobject_cast<dImagePrint*>(QApplication::activeModalWidget());
            if (d == nullptr || !d->isVisible())
                return;
            // Connected once, at the first tick that finds the dialog visible, so pages started
            // before that tick are not reported. The callback is copied into the slot, and d as
            // the context object ends the connection together with the dialog.
            if (duringBuild && !hooked) {
                hooked = true;
                QObject::connect(&d->document(), &PageDocument::pageStarted, d, [d, duringBuild](int) { duringBuild(*d); });
            }
            auto* timer = d->findChild<QTimer*>(QStringLiteral("Timer1"));
            // Not busy is not enough: while Timer1 is still running the dialog also counts as
            // unfinished, so inLoop does not look at it too early.
            if (d->busy() || timer->isActive())
                return;
            // Stopped before inLoop runs, because inLoop may process events itself (processEvents,
            // qWaitFor), and a further tick would then enter this lambda again.
            poll.stop();
            if (inLoop)
                inLoop(*d);
            // inLoop may have closed the dialog already. If it has not, this ends the modal loop;
            // without it the registry call would not return and the test would hang.
            if (d->isVisible())
                d->findChild<QAction*>(QStringLiteral("ID_Close"))->trigger();
        });
        poll.start();
        QWidget* window = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, request, window));
        EXPECT_EQ(window, nullptr);
        // Delivers pending deleteLater calls at once, so that a test opening the dialog twice does
        // not meet leftovers of the first opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The codes count up from 1234 in list order, skipped files included, so the third path has
    // 1236 and the fourth 1237. Tests use this to tell which item a page belongs to.
    static dImagePrintRequest pictures(const QStringList& paths, int printType) {
        dImagePrintRequest r{.PrintType = printType};
        int code = 1234;
        for (const QString& p : paths)
            r.Items << dImagePrintRequest::Item{QString(), p, QString::number(code++), QStringLiteral("物件番号")};
        return r;
    }
};

} // namespace

TEST(ImagePrintItems, CollectionKeepsOrderKeysAndCounter) {
    cImagePrints items;
    EXPECT_EQ(items.Add(QString(), QStringLiteral("a.jpg"), QStringLiteral("1"), QStringLiteral("物件番号")).Index, 1);
    const cPrintItem& b = items.Add(QStringLiteral("K"), QStringLiteral("b.jpg"), QStringLiteral("2"), QStringLiteral("物件コード"));
    EXPECT_EQ(b.Index, 2);
    EXPECT_EQ(b.Flags, 0);
    EXPECT_EQ(b.Order, -1);
    EXPECT_EQ(items.Count(), 2);
    // Keys are compared without regard to case: the item added as "K" is found as "k". A number,
    // as in the next line, is a position counted from 1.
    EXPECT_EQ(items.Item(QStringLiteral("k")).Path, QStringLiteral("b.jpg"));
    EXPECT_EQ(items.Item(1).Path, QStringLiteral("a.jpg"));
    // A key in use is refused with AppError, as are a position past the end and an unknown key
    // below. Empty keys are exempt, since several items are added with one here.
    EXPECT_THROW(items.Add(QStringLiteral("K"), {}, {}, {}), AppError);
    EXPECT_THROW(items.Item(3), AppError);
    EXPECT_THROW(items.Item(QStringLiteral("none")), AppError);
    QStringList order;
    for (const cPrintItem& i : items)
        order << i.Path;
    EXPECT_EQ(order, QStringList({"a.jpg", "b.jpg"}));
    items.Remove(QStringLiteral("K"));
    // An index is not given out again while items remain: with 1 and 2 used and the second item
    // removed, the next one gets 3 although it is the second in the list.
    EXPECT_EQ(items.Add(QString(), {}, {}, {}).Index, 3);
    // Remove with a number goes by position and not by Index. After the first call the item with
    // Index 3 has moved up to position 1, so the same call takes it too.
    items.Remove(1);
    items.Remove(1);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.Add(QString(), {}, {}, {}).Index, 1);   // emptied: counted again from 1
}

TEST_F(ImagePrint, ViewByItemCountAndPickingAThumbnail) {
    const QString one = jpeg(QStringLiteral("a.jpg"));
    // The counts sit on both sides of each change of view: 1 shows the whole page, 2 and 10 show
    // two pages, 11 shows thumbnails.
    const struct {
        int items;
        QString zoom;
    } cases[] = {{1, QStringLiteral("ﾍﾟｰｼﾞ全体")}, {2, QStringLiteral("2ﾍﾟｰｼﾞ")}, {10, QStringLiteral("2ﾍﾟｰｼﾞ")},
                 {11, QStringLiteral("ｻﾑﾈｲﾙ")}};
    for (const auto& c : cases) {
        QString zoom, picked, panel1;
        int pages = 0;
        open(pictures(QStringList(c.items, one), 3), [&](dImagePrint& d) {
            zoom = d.panelText(3);
            pages = d.document().pageCount();
            panel1 = d.panelText(1);
            if (c.items == 11) {
                // Kept beside the test program for looking at; no check depends on it.
                d.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("image_print_thumbs.png")));
                auto* picture = d.preview()->findChild<QLabel*>(QStringLiteral("lblPicture"));
                ASSERT_NE(picture, nullptr);
                // shownPageRect counts pages from 0, so 1 is the second page, whose code is 1235.
                // Its rectangle lies in the page image, which the label shows centred, so half the
                // spare room is added to reach label coordinates: a label 800 wide with an image
                // 600 wide gives 100.
                const QRect second = d.preview()->shownPageRect(1);
                const QPoint offset((picture->width() - d.preview()->pageImage().width()) / 2,
                                    (picture->height() - d.preview()->pageImage().height()) / 2);
                QTest::mouseClick(picture, Qt::LeftButton, {}, second.center() + offset);
                // Picking a thumbnail does two things, both checked below: the zoom goes to 75%
                // and the page clicked becomes the one the panels describe.
                picked = d.panelText(3);
                panel1 = d.panelText(1);
            }
        });
        EXPECT_EQ(zoom, c.zoom) << c.items;
        EXPECT_EQ(pages, c.items);
        if (c.items == 1)
            EXPECT_EQ(panel1, QStringLiteral("物件番号 ： 1234"));
        if (c.items == 11) {
            EXPECT_EQ(picked, QStringLiteral("75%"));
            EXPECT_EQ(panel1, QStringLiteral("物件番号 ： 1235"));   // the second page picked
        }
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(ImagePrint, SourceSheetsCarryTheirCaptionAndPanelsDescribeTheItemDrawn) {
    // The exact size makes the size panel predictable: 12636 / 1024 = 12.339, shown as 12.34 KB
    // beside the full byte count.
    const QString a = jpeg(QStringLiteral("a.jpg"), 12636);
    const QString b = jpeg(QStringLiteral("b.jpg"), 0, QSize(300, 600));
    const QString missing = AppFolder() + QStringLiteral("Jpeg\\none.jpg");
    // This file exists but holds no picture, whereas none.jpg does not exist at all. Both ways of
    // failing must leave the item without a page.
    QFile bad(folder.path(QStringLiteral("Jpeg\\bad.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    bad.close();
    const QString pdf = folder.path(QStringLiteral("Temp\\source.pdf"));
    // Stands in for the printer and writes the pages to a PDF. It runs when ID_Print is triggered
    // inside the open dialog, so the file is there once open returns.
    PrintJob::setHandler([&](const PageDocument& doc, QString*) {
        doc.savePdf(pdf);
        return PrintJob::Result::Printed;
    });
    QStringList page1, page2;
    // Starts as the opposite of what is expected, so the check also fails if the callback never
    // ran.
    bool saveVisible = true;
    int pages = 0;
    std::vector<PD::Op> ops;
    QSizeF pageSize;
    // Four items give two pages, so page number and item number part ways: page 2 is item 4 with
    // code 1237. Panels that took the page number as the item number would show 1235.
    const dImagePrintRequest request = pictures({a, missing, AppFolder() + QStringLiteral("Jpeg\\bad.jpg"), b}, 0);
    open(request, [&](dImagePrint& d) {
        pages = d.document().pageCount();
        saveVisible = d.findChild<QAction*>(QStringLiteral("ID_Save"))->isVisible();
        d.preview()->setZoom(50);
        d.preview()->setPage(1);
        // Panel 3 is left out because it holds the zoom and not a property of the item.
        for (int p : {1, 2, 4, 5})
            page1 << d.panelText(p);
        d.preview()->setPage(2);
        for (int p : {1, 2, 4, 5})
            page2 << d.panelText(p);
        // pageOps counts from 0 while setPage counts from 1, so this is the page just selected.
        // The list is copied out because the pointers taken from it below are used after the
        // dialog has closed.
        ops = d.document().pageOps(1);
        pageSize = QSizeF(d.document().pageWidth(), d.document().pageHeight());
        d.findChild<QAction*>(QStringLiteral("ID_Print"))->trigger();
    });
    EXPECT_EQ(pages, 2);
    EXPECT_FALSE(saveVisible);
    EXPECT_EQ(page1, QStringList({"物件番号 ： 1234", "画像ﾌｧｲﾙ ： a.jpg", "画像ｻｲｽﾞ : 640 × 480 × 24bit",
                                  "ﾌｧｲﾙｻｲｽﾞ : 12.34 KB ( 12,636 バイト )"}));
    // Page 2 shows the fourth item (the second and third have no page).
    ASSERT_EQ(page2.size(), 4);
    EXPECT_EQ(page2[0], QStringLiteral("物件番号 ： 1237"));
    EXPECT_EQ(page2[1], QStringLiteral("画像ﾌｧｲﾙ ： b.jpg"));
    EXPECT_EQ(page2[2], QStringLiteral("画像ｻｲｽﾞ : 300 × 600 × 24bit"));

    // The portrait picture fitted into the page inside the margins, centred; the caption
    // 2.5 mm above the bottom margin.
    const PD::Op* picture = nullptr;
    const PD::Op* caption = nullptr;
    for (const PD::Op& op : ops) {
        if (op.kind == PD::Op::Picture)
            picture = &op;
        if (op.kind == PD::Op::Text)
            caption = &op;
    }
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(caption, nullptr);
    const double pageW = pageSize.width(), pageH = pageSize.height();
    EXPECT_NEAR(picture->rect.top(), 7.5 * kMm, 2);
    EXPECT_NEAR(picture->rect.bottom(), pageH - 5 * kMm, 2);
    // The source is 300 × 600, so a picture fitted without distortion is half as wide as it is
    // high.
    EXPECT_NEAR(picture->rect.width(), picture->rect.height() / 2, 2);
    EXPECT_NEAR(picture->rect.center().x(), pageW / 2, 2);
    // The printed caption has a plain colon, the status panel a full-width one, so the two texts
    // are not interchangeable.
    EXPECT_EQ(caption->text, QStringLiteral("物件番号 : 1237"));
    EXPECT_NEAR(caption->rect.left(), 10 * kMm, 1);
    EXPECT_NEAR(caption->rect.bottom(), pageH - (5 + 2.5) * kMm, 1);
    EXPECT_EQ(caption->font.size, 16);

    ASSERT_TRUE(QFile::exists(pdf));
    // QFile::copy does not overwrite an existing file, so the copy of an earlier run has to be
    // removed first.
    const QString kept = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("image_print_source.pdf"));
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    ASSERT_TRUE(havePoppler()) << "poppler-utils missing (scripts/setup installs it)";
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // With -bbox pdftotext lists words with their boxes in points, measured from the top of the
    // page. The spaces in the caption make 1237 a word of its own, and the second capture is its
    // lower edge.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">1237</word>"));
    const auto m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    // The glyphs end a little above the text line's bottom (202.5 mm = 574 pt).
    EXPECT_NEAR(m.captured(2).toDouble(), 574.0, 4.0);
}

// Differs from the source sheets in its print type, 3 instead of 0, which is what drops the
// caption. ZumenType is left unset, and the save tool stays hidden.
TEST_F(ImagePrint, PropertySheetsHaveNoCaptionAndNoPdfTool) {
    std::vector<PD::Op> ops;
    bool saveVisible = true;
    open(pictures({jpeg(QStringLiteral("z.jpg"))}, 3), [&](dImagePrint& d) {
        ops = d.document().pageOps(0);
        saveVisible = d.findChild<QAction*>(QStringLiteral("ID_Save"))->isVisible();
    });
    EXPECT_FALSE(saveVisible);
    // Without this check a page with no operations at all would pass the loop below.
    ASSERT_FALSE(ops.empty());
    for (const PD::Op& op : ops)
        EXPECT_NE(op.kind, PD::Op::Text) << op.text.toStdString();
}

TEST_F(ImagePrint, SavedDocumentsMakeOnePdfAndShowTheirNameWithoutTheUserPrefix) {
    // User name and process id come before the document's own name in Temp. The file panel must
    // show the name without them: 1234p3.vp.
    const QString prefix = WindowsUserName() + u'_' + QString::number(QCoreApplication::applicationPid()) + u'_';
    const QString first = savedDocument(prefix + QStringLiteral("1234p3.vp"), 1);
    const QString second = savedDocument(prefix + QStringLiteral("1235p3.vp"), 2);
    // 64 bytes that are no saved document. The item must add no page and raise no message, which
    // leaves 1 + 2 = 3 pages.
    QFile damaged(folder.path(QStringLiteral("Temp\\") + prefix + QStringLiteral("1236p3.vp")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(64, 'x'));
    damaged.close();
    const QString pdf = folder.path(QStringLiteral("Temp\\sheets.pdf"));
    WanderingFolder here;
    // Answers in place of the save dialog with the target path. It also moves the current folder
    // away, so that the check after open can tell whether the dialog brought it back.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("PDFファイルを保存"));
        here.wander();  // as the dialog may leave it
        return pdf;
    });
    // The damaged item still uses up code 1235, so the last document has code 1236 although its
    // file is called 1235p3.vp.
    dImagePrintRequest request = pictures({first, AppFolder() + QStringLiteral("Temp\\") + prefix + QStringLiteral("1236p3.vp"), second}, 3);
    // Set together with print type 3, this is the combination in which the save tool is expected
    // to be visible.
    request.ZumenType = 1;
    int pages = 0;
    bool saveVisible = false;
    QStringList panels;
    QString page3;
    open(request, [&](dImagePrint& d) {
        pages = d.document().pageCount();
        saveVisible = d.findChild<QAction*>(QStringLiteral("ID_Save"))->isVisible();
        d.preview()->setZoom(50);
        d.preview()->setPage(1);
        for (int p = 1; p <= 5; ++p)
            panels << d.panelText(p);
        d.preview()->setPage(3);
        page3 = d.panelText(1);
        d.findChild<QAction*>(QStringLiteral("ID_Save"))->trigger();
    });
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(WanderingFolder::atAppFolder()) << "the data folder current again after the dialog";
    EXPECT_TRUE(saveVisible);
    ASSERT_EQ(panels.size(), 5);
    EXPECT_EQ(panels[1], QStringLiteral("画像ﾌｧｲﾙ ： 1234p3.vp"));
    EXPECT_EQ(panels[2], QStringLiteral("50%"));
    // The picture size panel stays empty for a saved document, while the file size panel is still
    // filled.
    EXPECT_EQ(panels[3], QString());
    EXPECT_TRUE(panels[4].startsWith(QStringLiteral("ﾌｧｲﾙｻｲｽﾞ : "))) << panels[4].toStdString();
    EXPECT_EQ(page3, QStringLiteral("物件番号 ： 1236"));   // the third item's second page
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    ASSERT_TRUE(havePoppler()) << "poppler-utils missing (scripts/setup installs it)";
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("1235p3.vp page 2")));
}

TEST_F(ImagePrint, TheBuildRefusesToolsAndClosingAndTheWindowStateIsRemembered) {
    const QString a = jpeg(QStringLiteral("a.jpg"));
    int printed = 0, refusedWhileBuilding = 0;
    PrintJob::setHandler([&](const PageDocument&, QString*) {
        ++printed;
        return PrintJob::Result::Printed;
    });
    open(
        pictures({a, a, a}, 3),
        [&](dImagePrint& d) {
            // Sized before it is maximised, so that 700 × 520 is the normal size the next opening
            // has to bring back.
            d.resize(700, 520);
            d.showMaximized();
            // Lets the change of state reach the window before open closes it.
            QCoreApplication::processEvents();
        },
        [&](dImagePrint& d) {
            // Print, the close action and a direct close must all be ignored during the build. The
            // dialog counts as having refused if it is still visible after the three.
            d.findChild<QAction*>(QStringLiteral("ID_Print"))->trigger();
            d.findChild<QAction*>(QStringLiteral("ID_Close"))->trigger();
            d.close();
            refusedWhileBuilding += d.isVisible() ? 1 : 0;
        });
    EXPECT_EQ(refusedWhileBuilding, 2);   // pages 2 and 3 started while building
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(dImagePrint::hasSharedInstance());

    bool maximized = false;
    QSize normal;
    int count = -1;
    open(pictures({a}, 3), [&](dImagePrint& d) {
        // Read before anything changes the window, so the values come from the state the first
        // opening left. normalGeometry gives the size to return to even while the window is
        // maximised.
        maximized = d.isMaximized();
        normal = d.normalGeometry().size();
        count = d.ImageItems().Count();
    });
    EXPECT_TRUE(maximized);
    EXPECT_EQ(normal, QSize(700, 520));
    EXPECT_EQ(count, 1);   // a new dialog: the first opening's three items are gone
}

TEST_F(ImagePrint, TheAgentRegistersPicturePrintOpensTheDialog) {
    const QString a = jpeg(QStringLiteral("a.jpg"));
    int pages = 0;
    QString panel1;
    // The register's print buttons call it under their hourglass: the dialog shows the
    // normal pointer while it is open, the hourglass comes back after it.
    const WaitPointer wait;
    // Starts true, so the check cannot pass unless the callback has looked at the pointer.
    bool hourglassInside = true;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The same waiting as in open, repeated here because PrintImages opens the dialog itself
        // and does not return before it is closed.
        auto* d = qobject_cast<dImagePrint*>(QApplication::activeModalWidget());
        if (d == nullptr || d->busy() || d->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive())
            return;
        poll.stop();
        pages = d->document().pageCount();
        panel1 = d->panelText(1);
        hourglassInside = QApplication::overrideCursor() != nullptr;
        d->findChild<QAction*>(QStringLiteral("ID_Close"))->trigger();
    });
    poll.start();
    IAgentMailDocs::instance().PrintImages(nullptr, {{QString(), a, QStringLiteral("A-1"), QStringLiteral("物件コード")}}, 0, 0);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(panel1, QStringLiteral("物件コード ： A-1"));
    EXPECT_FALSE(hourglassInside);
    // Asserted before the shape is read, as a null cursor would crash the next line. The
    // WaitPointer above is still alive here, so its hourglass must be the one in force.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// Under a window manager, closed while maximised: the dialog keeps the frame corner and the
// size of its normal state, so that restored after the next maximised opening it stands where
// it stood at its size, however often it is closed maximised (the maximised frame may lack
// borders).
TEST_F(ImagePrint, UnderAWindowManagerClosedMaximisedItKeepsItsNormalPlace) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    const QString a = jpeg(QStringLiteral("a.jpg"));
    const QPoint place(200, 150);
    const QSize normal(700, 520);
    // A failed ASSERT in here leaves only this lambda; the failure is recorded and the caller goes
    // on. The frame has to be present before the outer corner is read.
    const auto framed = [](dImagePrint& d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 30000));
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&d));
    };
    // The window manager answers in its own time: each step waits for its answer (the
    // frame over the whole screen, or back at the normal place and size). A restore may
    // come in parts (the normal frame and corner before the normal size): maximised again
    // before its last part, the window's normal geometry would be the half-restored one,
    // where a user maximises a window seen back at its normal place and size.
    constexpr int kBound = 30000;
    const auto maximised = [](dImagePrint& d) {
        return QTest::qWaitFor([&] { return WindowManagerRun::isMaximisedByTheManager(&d); }, kBound);
    };
    // The cases build on one another and must run in this order: the first sets the place and
    // size, the later two check that closing maximised has not shifted them.
    const struct {
        const char* name;
        std::function<void(dImagePrint&)> beforeClose;
    } cases[] = {
        {"moved in the normal state, then maximised",
         [&](dImagePrint& d) {
             // The dialog may open maximised from a remembered state, and moving or resizing it
             // then would not set its normal place.
             d.showNormal();
             framed(d);
             d.move(place);
             ASSERT_TRUE(QTest::qWaitFor([&] { return WindowFrame::outerCorner(&d) == place; }, kBound));
             d.resize(normal);
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] { return d.size() == normal && WindowFrame::outerCorner(&d) == place; }, kBound));
             d.showMaximized();
             ASSERT_TRUE(maximised(d));
         }},
        {"opened maximised, closed so", [&](dImagePrint& d) { EXPECT_TRUE(maximised(d)); }},
        {"opened maximised again, closed so", [&](dImagePrint& d) { EXPECT_TRUE(maximised(d)); }},
    };
    // A round opens the dialog twice: the first time to close it maximised, the second to restore
    // it and measure where it stands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(pictures({a}, 3), [&](dImagePrint& d) {
            framed(d);
            c.beforeClose(d);
        });
        QPoint restored;
        QSize restoredSize;
        open(pictures({a}, 3), [&](dImagePrint& d) {
            framed(d);
            EXPECT_TRUE(maximised(d));
            d.showNormal();
            // The result of the wait is not used: after a timeout the corner and size are read
            // anyway, and the comparisons below then report the values actually reached.
            QTest::qWaitFor(
                [&] { return !d.isMaximized() && WindowFrame::outerCorner(&d) == place && d.size() == normal; },
                kBound);
            restored = WindowFrame::outerCorner(&d);
            restoredSize = d.size();
            // Maximised again so that this opening also closes maximised, which is the state the
            // next case starts from.
            d.showMaximized();
            EXPECT_TRUE(maximised(d));
        });
        EXPECT_EQ(restored, place);
        EXPECT_EQ(restoredSize, normal);
    }
}
