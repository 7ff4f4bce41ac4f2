// The sheet view: composition geometry and overlay, the image area's call-backs, the
// company keys, the outputs (JPEG, PDF, page document, metafile), the tools per style
// and type, the sheet-record question, the close, and the band scratch.
#include <QAction>
#include <QMenuBar>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include <QPrintDialog>
#include "core/config/WindowPlacement.h"
#include "support/LeastOuterSize.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QStatusBar>
#include <QtTest/QTest>
#include <QToolBar>

#include "SheetFixture.h"
#include "core/dialogs/dFontSet.h"
#include "core/log/mLogData.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "core/config/SettingsPaths.h"
#include "core/os/ProcessFiles.h"
#include "image/IImageOwner.h"
#include "image/cDrawObject.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "sheet/DrawScratch.h"
#include "sheet/ISheetOutput.h"
#include "sheet/dDrawView.h"
#include "sheet/viewer/dDrawConv.h"
#include "sheet/viewer/dDrawSetEx.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

using PD = PageDocument;

// Takes a zero-terminated UTF-16 literal, so Japanese text can be written in place as u"..." and
// compared with the view's strings.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Sheet positions are in twips, at 56.7 twips per millimetre here. The right edge of a full
// sheet's image area, for example, lies at 203.5 × 56.7 = 11538.45 twips and comes back as 203.5.
double inMm(double twips) { return twips / 56.7; }

// A calling window named as the property register, recording the call-backs of its
// IImageOwner (the register itself answers them in the property command tests).
class Register : public QWidget, public IImageOwner {
public:
    // Both the object name and the IImageOwner base mark this caller as the register.
    // SheetRecordQuestionCallsTheRegisterBack uses a plain QWidget, which has neither, as the
    // opposite case.
    Register() { setObjectName(QStringLiteral("fEstMastEx")); }
    // One string per call-back, in the order received. Opening a view can already add entries, so
    // a test that looks at a later command clears the list first.
    QStringList calls;
    // Joins the arguments with colons, so a whole call is compared as one string, such as
    // "40:3:0:0:図面レコード更新" for property 40, slot 3. The unnamed flag is left out of the record. The
    // last two texts go into one arg() call, so a percent sign in the first cannot be taken for a
    // place marker.
    void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString& bit, const QString& action,
                         bool) override {
        calls << QStringLiteral("%1:%2:%3:%4:%5").arg(number).arg(slot).arg(cls).arg(bit, action);
    }
    // Records the path under a "mail:" prefix, which keeps it apart from the image call-backs in
    // the same list, and samples both pointers while the mail command is still running. After the
    // command has returned they would be back to normal and show nothing.
    void MailMessage(const QString& path) override {
        calls << QStringLiteral("mail:") + path;
        // What the pointer shows over the mail windows the register opens, and over the view.
        appPointerWhileMailing = QApplication::overrideCursor() != nullptr;
        // The view may be gone, in which case loaded() gives null and the start value stays.
        if (QWidget* view = dDrawView::loaded())
            viewPointerWhileMailing = view->cursor().shape();
    }
    // Starts at the opposite of what DeleteAndMailCallTheOwner expects, so that test fails if
    // MailMessage is never reached.
    bool appPointerWhileMailing = true;
    // Starts as the arrow for the same reason: the test expects the wait pointer, which can only
    // come from MailMessage.
    Qt::CursorShape viewPointerWhileMailing = Qt::ArrowCursor;
    // The remaining call-backs are pure interface duty. They leave no trace in the list, so a test
    // cannot tell from it whether they were called.
    void UpdateGazouScroll_Add(qint32, qint32) override {}
    void UpdateGazouScroll_Delete(qint32, qint32, bool) override {}
    void UpdateDragAndDropScroll_Add(int, bool, const QString&) override {}
    void HenshubiUpdate(bool) override {}
    bool PlanExists(qint32, qint32, qint32, bool, qint32) override { return false; }
};

} // namespace

class DrawView : public SheetFixture {
protected:
    // The base set-up runs first because the folder used below belongs to it. The sub-folders are
    // made by hand since the tests write layouts, images and page documents straight into them.
    void SetUp() override {
        SheetFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QDir().mkpath(folder.path(QStringLiteral("Jpeg\\3")));
        QDir().mkpath(folder.path(QStringLiteral("Temp")));
        QDir().mkpath(folder.path(QStringLiteral("Draw")));
        // EmptyImageAreasShowNoImage measures this picture on the sheet, so it has to be in the
        // data folder before a view composes.
        QFile::copy(AppEnv::sharePath(QStringLiteral("Jpeg/noimage.bmp")),
                    folder.path(QStringLiteral("Jpeg\\noimage.bmp")));
        // Makes the three windows known to WindowRegistry. NoRowShowsNothing opens the view by
        // that way, and TearDown takes the same three names out again.
        dDrawView::registerWindow();
        dDrawConv::registerWindow();
        dDrawSetEx::registerWindow();
    }
    // An ASSERT that fails leaves its test before close() and flush(), and NoRowShowsNothing
    // leaves its view loaded on purpose. Such a view is deleted here at once, before the factories
    // and the fixture's folder and database go, so it cannot carry over into the next test.
    void TearDown() override {
        if (dDrawView* v = dDrawView::loaded())
            delete v;
        WindowRegistry::unregisterFactory(QStringLiteral("dDrawView"));
        WindowRegistry::unregisterFactory(QStringLiteral("dDrawConv"));
        WindowRegistry::unregisterFactory(QStringLiteral("dDrawSetEx"));
        SheetFixture::TearDown();
    }

    // Defaults to style 1, the modeless full view, and type 0, the full sheet; type 1 is the
    // per-tsubo sheet. Owner and the settings files stay unset, and a test that needs them fills
    // them in afterwards.
    dDrawViewRequest request(qint32 number, int style = 1, int type = 0) {
        dDrawViewRequest r;
        r.Number = number;
        r.Style = style;
        r.Type = type;
        r.DeadlineDate = QStringLiteral("2026/02/01");
        return r;
    }
    // Meant for the modeless styles, where ViewDlg returns with the view still open. With style 0
    // it would come back only after the view has closed. The reference is good until close() and
    // flush(), after which the view is deleted.
    dDrawView& shown(const dDrawViewRequest& r) {
        dDrawView& view = dDrawView::instance();
        view.ViewDlg(r);
        return view;
    }
    // A closed view is deleted through a deferred delete event, which an ordinary test body
    // without a running event loop would not deliver. Sending these events by hand removes the
    // view now, so loaded() is null and the next instance() makes a new one.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Collects the drawing operations of one kind from the first page, in drawing order, so a
    // later entry lies over an earlier one. The pointers lead into the document: they must not be
    // used after the view recomposes or is deleted. A document without pages gives an empty list.
    static QList<const PD::Op*> ops(const PageDocument& doc, PD::Op::Kind kind) {
        QList<const PD::Op*> out;
        if (doc.pageCount() > 0)
            for (const PD::Op& op : doc.pageOps(0))
                if (op.kind == kind)
                    out << &op;
        return out;
    }
    // Matches the start of the text only, so a caller need not know what follows on the line. Null
    // means that no text begins this way. The list walked here is temporary, but the operation
    // found belongs to the document and outlives it.
    static const PD::Op* textOp(const PageDocument& doc, const QString& start) {
        for (const PD::Op* op : ops(doc, PD::Op::Text))
            if (op->text.startsWith(start))
                return op;
        return nullptr;
    }
    // A picture file of w x h pixels.
    QString picture(const QString& relative, int w, int h) {
        // The caller gives a path relative to the data folder and gets the AppFolder() spelling
        // back, ready for setPath(). A full path from ImagePath() therefore has its AppFolder()
        // part cut off with mid() first. JPEG changes colours slightly, so tests tell these
        // pictures apart by size, not by pixel.
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString p = folder.path(relative);
        // QImage::save does not make missing folders, and a test may name one that SetUp did not
        // create, such as "work".
        QDir().mkpath(QFileInfo(p).absolutePath());
        image.save(p, "JPG");
        return AppFolder() + relative;
    }
};

// Kind 1 gets display position 1, so property 2 of that kind shows its image area on the right
// while property 1 keeps position 0. Both full-sheet areas measure 196 by 155 mm and the second is
// only moved 86 mm to the right. The per-tsubo area is 80 by 120 mm.
TEST_F(DrawView, ImageAreaGeometryAndMarginsPerLayout) {
    addProperty(1, 0);
    db.execute(QStringLiteral("UPDATE 図面マスタ SET 表示位置=1 WHERE 種別=1"));
    addProperty(2, 1);
    struct Case {
        qint32 number;
        int type;
        double left, top, right, bottom;
    };
    const Case cases[] = {
        {1, 0, 7.5, 10, 203.5, 165},     // full sheet, display position 0
        {2, 0, 93.5, 10, 289.5, 165},    // full sheet, image area on the right
        {1, 1, 199.5, 40, 279.5, 160},   // per-tsubo sheet
    };
    for (const Case& c : cases) {
        // Names the round in a failure message: 10, 20 and 11 for the three cases, the tens being
        // the property and the units the type.
        SCOPED_TRACE(c.number * 10 + c.type);
        dDrawView& view = shown(request(c.number, 1, c.type));
        const QRectF area = view.imageArea();
        EXPECT_NEAR(inMm(area.left()), c.left, 0.01);
        EXPECT_NEAR(inMm(area.top()), c.top, 0.01);
        EXPECT_NEAR(inMm(area.right()), c.right, 0.01);
        EXPECT_NEAR(inMm(area.bottom()), c.bottom, 0.01);
        const PageDocument& doc = view.document();
        EXPECT_EQ(doc.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(doc.paperSize(), QPageSize::A4);
        // The tolerance of 0.01 mm is about 0.57 twips, so a margin may be rounded to whole twips:
        // 5 mm is 283.5, and both 283 and 284 pass.
        EXPECT_NEAR(inMm(doc.marginLeft()), 5, 0.01);
        EXPECT_NEAR(inMm(doc.marginRight()), 5, 0.01);
        EXPECT_NEAR(inMm(doc.marginTop()), 7.5, 0.01);
        EXPECT_NEAR(inMm(doc.marginBottom()), 7.5, 0.01);
        EXPECT_EQ(doc.pageCount(), 1);
        view.close();
        // Without this the closed view would still be waiting for its deletion when the next round
        // asks for instance().
        flush();
    }
}

// Runs the four combinations of the two settings. DiscernmentView decides whether the identifier
// is drawn, and BukkenDiscernment whether it is the property number (0) or the property code (1).
// The code K-7 is given to the property so the two texts differ.
TEST_F(DrawView, IdentifierOverlayOnlyWithDiscernmentViewOne) {
    addProperty(7, 0, {{QStringLiteral("物件コード"), QStringLiteral("K-7")}});
    for (int discernmentView : {0, 1}) {
        for (int choice : {0, 1}) {
            SCOPED_TRACE(discernmentView * 10 + choice);
            // The settings have to be in place before the view is shown, because the composition
            // reads them then. Changing them afterwards would not alter the document under test.
            ConfigSetting.BCodeMode = 1;
            ConfigSetting.DiscernmentView = static_cast<std::int16_t>(discernmentView);
            ConfigSetting.BukkenDiscernment = static_cast<std::int16_t>(choice);
            dDrawView& view = shown(request(7));
            const PD::Op* overlay = nullptr;
            // The overlay has no name in the document, so it is recognised by its place at the
            // very top of the page together with its size of 20.
            for (const PD::Op* op : ops(view.document(), PD::Op::Text))
                if (op->rect.top() == 0 && op->font.size == 20)
                    overlay = op;
            if (discernmentView == 0) {
                EXPECT_EQ(overlay, nullptr);
            } else {
                ASSERT_NE(overlay, nullptr);
                EXPECT_EQ(overlay->text, choice == 0 ? U(u"物件番号：7") : U(u"物件コード：K-7"));
                // The text box ends at 289.5 mm, the same right edge as an image area placed on
                // the right. The wider tolerance of 0.5 mm leaves room for rounding of the box.
                EXPECT_NEAR(inMm(overlay->rect.right()), 289.5, 0.5);
            }
            view.close();
            flush();
        }
    }
}

// Two objects are stored, a picture that exists and then one whose file is missing. Drawing goes
// from the last object to the first, so the missing one comes out first and the first object ends
// on top. Both have an offset below 50 twips, to show the lower limit being applied.
TEST_F(DrawView, PlacedObjectsLastToFirstWithPlaceholders) {
    addProperty(3, 0);
    const QString photo = picture(QStringLiteral("work\\a.jpg"), 40, 30);
    cDrawObject layout;
    // The layout must stand under DrawPath(3) before the view opens, since the composition of
    // property 3 takes its objects from that file.
    layout.setFileName(ImageObject().DrawPath(3));
    auto first = layout.Add(QStringLiteral("k1"), QStringLiteral("写真1"));
    first->setObjectType(0);
    first->setPath(photo);
    // Left 0 and top -5 are both under the limit, so the picture is expected at 50 and 50 twips
    // from the corner of the image area.
    first->setdstLeft(0);
    first->setdstTop(-5);
    first->setdstWidth(1000);
    first->setdstHeight(800);
    auto second = layout.Add(QStringLiteral("k2"), QStringLiteral("写真2"));
    second->setObjectType(0);
    // No file is written under this name. That is what makes the composition draw a box with a
    // marker instead of a picture.
    second->setPath(AppFolder() + QStringLiteral("work\\missing.jpg"));
    second->setdstLeft(-100);
    second->setdstTop(300);
    second->setdstWidth(50);
    second->setdstHeight(50);
    layout.WriteDrawFile();

    dDrawView& view = shown(request(3));
    const QRectF area = view.imageArea();
    const QList<const PD::Op*> pictures = ops(view.document(), PD::Op::Picture);
    // More pictures than these two may be on the page, so only the first two are looked at. An
    // ASSERT is needed because both are indexed below.
    ASSERT_GE(pictures.size(), 2);
    // The missing picture (the last object) first: a box at least the marker plus 2 mm
    // wide, its marker 1 mm inside; a negative offset was raised to 50 twips.
    const QList<const PD::Op*> rects = ops(view.document(), PD::Op::Rectangle);
    const PD::Op* box = nullptr;
    // The stored top of 300 twips is above the limit and is kept, which singles this box out from
    // other rectangles. Its left offset of -100 could not be used for that, as it is changed to
    // 50.
    for (const PD::Op* r : rects)
        if (qAbs(r->rect.top() - (area.top() + 300)) < 1)
            box = r;
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->rect.left(), area.left() + 50, 1);
    // The stored width of 50 twips is too narrow for the marker. The marker is 16 pixels wide, at
    // 15 twips a pixel 240 twips, and 1 mm is added on either side of it.
    EXPECT_NEAR(box->rect.width(), 240 + sheetMm(2), 1);
    EXPECT_EQ(pictures[0]->image.width(), 16);
    EXPECT_NEAR(pictures[0]->rect.left(), box->rect.left() + sheetMm(1), 1);
    // The existing picture after it (on top), moved to 50 twips from the origin.
    EXPECT_EQ(pictures[1]->image.width(), 40);
    EXPECT_NEAR(pictures[1]->rect.left(), area.left() + 50, 1);
    EXPECT_NEAR(pictures[1]->rect.top(), area.top() + 50, 1);
    EXPECT_NEAR(pictures[1]->rect.width(), 1000, 1);
    view.close();
    flush();
}

// A placed picture with transparent parts shows the paper there, not the colour its
// hidden pixels hold.
TEST_F(DrawView, TransparentPartsOfAPlacedPictureAreWhite) {
    addProperty(3, 0);
    QImage png(40, 30, QImage::Format_ARGB32);
    png.fill(QColor(0, 0, 0, 0));
    // Only the block from x 10 to 29 and y 10 to 19 is opaque. Pixel (20, 15) lies inside it and
    // must stay red, while (2, 2) lies outside and must turn white.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            png.setPixelColor(x, y, Qt::red);
    QDir().mkpath(folder.path(QStringLiteral("work")));
    // PNG is used because JPEG cannot store transparency. The result is asserted, as a missing
    // file would draw the marker box and the test would fail for the wrong reason.
    ASSERT_TRUE(png.save(folder.path(QStringLiteral("work\\clear.png")), "PNG"));
    cDrawObject layout;
    layout.setFileName(ImageObject().DrawPath(3));
    auto placed = layout.Add(QStringLiteral("k1"), QStringLiteral("写真1"));
    placed->setObjectType(0);
    placed->setPath(AppFolder() + QStringLiteral("work\\clear.png"));
    placed->setdstLeft(100);
    placed->setdstTop(100);
    // 600 by 450 twips is 40 by 30 pixels at 15 twips each, so at 96 dpi the picture is rendered
    // one to one.
    placed->setdstWidth(600);
    placed->setdstHeight(450);
    layout.WriteDrawFile();

    dDrawView& view = shown(request(3));
    const PD::Op* picture = nullptr;
    for (const PD::Op* op : ops(view.document(), PD::Op::Picture))
        if (op->image.size() == QSize(40, 30))
            picture = op;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(picture->image.pixelColor(20, 15), QColor(Qt::red));
    // At 96 dpi a pixel is 1440 / 96 = 15 twips.
    const QImage page = view.document().renderImage(0, 96);
    const QRectF area = view.imageArea();
    // Goes to the picture's corner, 100 twips into the area, and 30 twips further, which is two
    // pixels into the clear part. Across that gives (425.25 + 130) / 15, cut to pixel 37, with the
    // picture starting at about 35.
    const QPoint corner((area.left() + 100 + 30) * 96 / 1440, (area.top() + 100 + 30) * 96 / 1440);
    EXPECT_EQ(page.pixelColor(corner), QColor(Qt::white));
    view.close();
    flush();
}

// Three sheets in turn: a full sheet with nothing placed, a per-tsubo sheet with neither image,
// and the same sheet once its second image exists. The list of operations is filled anew after
// each opening, because the old pointers go with the old view.
TEST_F(DrawView, EmptyImageAreasShowNoImage) {
    addProperty(4, 0);
    addProperty(5, 1);
    // A layout without objects: noimage.bmp at 150 %, 11 mm inside the area.
    dDrawView& full = shown(request(4));
    const QRectF area = full.imageArea();
    QList<const PD::Op*> pictures = ops(full.document(), PD::Op::Picture);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_NEAR(pictures[0]->rect.left(), area.left() + sheetMm(11), 1);
    // The bitmap is 160 pixels wide, so at 15 twips a pixel and 150 % it takes 160 × 15 × 1.5 =
    // 3600 twips.
    EXPECT_NEAR(pictures[0]->rect.width(), 160 * 15 * 1.5, 2);
    full.close();
    flush();
    // The per-tsubo sheet without either chosen image: centred at its own size.
    dDrawView& easy = shown(request(5, 1, 1));
    const QRectF easyArea = easy.imageArea();
    pictures = ops(easy.document(), PD::Op::Picture);
    ASSERT_EQ(pictures.size(), 1);
    // The centre is expected 1 mm to the right of and below the middle of the area, not exactly on
    // it.
    EXPECT_NEAR(pictures[0]->rect.center().x(), easyArea.center().x() + sheetMm(1), 2);
    EXPECT_NEAR(pictures[0]->rect.center().y(), easyArea.center().y() + sheetMm(1), 2);
    easy.close();
    flush();
    // Only the second chosen image (slot 4): it fills the whole area.
    picture(ImageObject().ImagePath(5, 4, 0, PublishFlag::No, 0).mid(AppFolder().size()), 80, 60);
    // The image has to be on disk before this view opens, because whether a slot is filled is
    // settled while composing.
    dDrawView& second = shown(request(5, 1, 1));
    pictures = ops(second.document(), PD::Op::Picture);
    ASSERT_EQ(pictures.size(), 1);
    // A second image given only its own part of the area, with room kept for the absent first one,
    // would come out lower than the area and fail here.
    EXPECT_NEAR(pictures[0]->rect.height(), second.imageArea().height(), 1);
    second.close();
    flush();
}

// Looks up the company keys through a settings file handed over in the request. The table covers a
// key in another letter case, a blank value, a key the file does not have, a key without a label,
// a text that is no key at all, and an empty key.
TEST_F(DrawView, PseudoFixedKeyTable) {
    const QString cfg = AppFolder() + QStringLiteral("system\\SysCfg1.ini");
    IniFile::writeString(AppEnv::nativePath(cfg), u"Printer", u"Tel", QStringLiteral("03-1111-2222"));
    // A blank value is stored on purpose: the label "FAX : " is still expected, with nothing
    // behind it.
    IniFile::writeString(AppEnv::nativePath(cfg), u"Printer", u"Fax", QString());
    IniFile::writeString(AppEnv::nativePath(cfg), u"Printer", u"Slogan", QStringLiteral("駅前の店"));
    addProperty(6, 0);
    dDrawViewRequest r = request(6);
    // The file must be in the request before ViewDlg, as the view takes its company data from
    // there.
    r.SystemFile = cfg;
    dDrawView& view = shown(r);
    // Tel and Fax get a label in front, and Slogan comes back bare. Company is not in the file and
    // gives an empty text, whereas a text that is not a key is returned unchanged, so free wording
    // in the band prints as written.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Tel"), QStringLiteral("TEL : 03-1111-2222")},
        {QStringLiteral("TEL"), QStringLiteral("TEL : 03-1111-2222")},
        {QStringLiteral("Fax"), QStringLiteral("FAX : ")},
        {QStringLiteral("Company"), QString()},
        {QStringLiteral("Slogan"), U(u"駅前の店")},
        {U(u"ご来店お待ちしています"), U(u"ご来店お待ちしています")},
        {QString(), QString()},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(view.PseudoFixedKey(key), expected) << key.toStdString();
    view.close();
    flush();
}

// The outputs run without a window shown by the test. ConvJPEG returns the path it wrote, or an
// empty string when nothing came of it, and the callers have only this result to go by. The fourth
// argument chooses PDF instead of JPEG.
TEST_F(DrawView, ConvJpegAndPdfOutputs) {
    addProperty(12, 0);
    const QString jpeg = ImageObject().ImagePath(12, 3, 0, PublishFlag::No, 0);
    EXPECT_TRUE(jpeg.endsWith(QStringLiteral("Jpeg\\3\\") + ImageObject().SymbolString() + QStringLiteral("12p3.jpg")));
    EXPECT_EQ(ISheetOutput::ConvJPEG(request(12), 0, 0, false, false), jpeg);
    QImage written(AppEnv::nativePath(jpeg));
    // With 0 by 0 the picture takes the page's own size. The A4 width of 297 mm is 16840 twips
    // after rounding, and the whole-number division by 15 gives 1122 pixels.
    EXPECT_EQ(written.width(), qRound(297 * 56.7) / 15);
    EXPECT_EQ(ISheetOutput::ConvJPEG(request(12), 800, 565, false, true), jpeg);
    // A width and height given explicitly are taken exactly, and the earlier file under the same
    // name is overwritten.
    EXPECT_EQ(QImage(AppEnv::nativePath(jpeg)).size(), QSize(800, 565));
    flush();
    // The output may not leave a view behind, otherwise the next sheet opened would meet one that
    // is still loaded.
    EXPECT_EQ(dDrawView::loaded(), nullptr);

    QString pdf = jpeg;
    pdf.replace(QStringLiteral(".jpg"), QStringLiteral(".pdf"));
    // The PDF goes beside the JPEG under the same base name, with only the ending changed.
    EXPECT_EQ(ISheetOutput::ConvJPEG(request(12), 0, 0, true, false), pdf);
    EXPECT_TRUE(QFileInfo(AppEnv::nativePath(pdf)).size() > 0);
    // The placement folder does not exist: the writer fails and nothing is reported.
    EXPECT_EQ(ISheetOutput::ConvJPEG(request(12), 0, 0, true, true), QString());
    // A target that cannot be replaced stays as it was.
    QDir().mkpath(folder.path(QStringLiteral("Placement\\pdf\\") + ImageObject().SymbolString() + QStringLiteral("12p3.pdf")));
    // A folder now stands at the very name of the PDF, so no file can be put in its place and the
    // empty result is expected again.
    EXPECT_EQ(ISheetOutput::ConvJPEG(request(12), 0, 0, true, true), QString());
    // No row: nothing written.
    EXPECT_EQ(ISheetOutput::ConvJPEG(request(99), 0, 0, false, false), QString());
    flush();
}

// Covers the page document first, under its default name, a given name and for a property without
// a row, and then the metafile of an open view. The page document is loaded back, which proves
// more than the mere existence of the file.
TEST_F(DrawView, SaveDocWritesAPageDocumentAndEmfHasItsSignature) {
    addProperty(21, 0);
    const QString path = ISheetOutput::SaveDoc(request(21), QString());
    // Without a target the name is built from the Windows user, the property number and "p3", as
    // in <user>_21p3.vp, so users sharing the Temp folder do not overwrite each other.
    EXPECT_EQ(path, AppFolder() + QStringLiteral("Temp\\") + WindowsUserName() + QStringLiteral("_21p3.vp"));
    PageDocument loaded;
    ASSERT_TRUE(loaded.loadDocument(AppEnv::nativePath(path), false));
    EXPECT_EQ(loaded.pageCount(), 1);
    EXPECT_EQ(loaded.orientation(), QPageLayout::Landscape);
    const QString given = AppFolder() + QStringLiteral("Temp\\user_77_21p3.vp");
    EXPECT_EQ(ISheetOutput::SaveDoc(request(21), given), given);
    // There is no property 98, so nothing is saved and the empty path says so, even though a
    // target was given.
    EXPECT_EQ(ISheetOutput::SaveDoc(request(98), given), QString());
    flush();

    dDrawView& view = shown(request(21));
    const QString emf = AppFolder() + QStringLiteral("Temp\\sheet.emf");
    EXPECT_EQ(view.SaveEMFFile(emf, 200, 141), emf);
    QFile f(AppEnv::nativePath(emf));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GT(bytes.size(), 100);
    // The metafile is checked by its record layout. The header is 88 bytes long with the signature
    // at byte 40, then comes the first drawing record, and the end record takes the last 20 bytes.
    // Numbers are little-endian, so the first byte of a record is enough to tell its type.
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
    EXPECT_EQ(static_cast<uchar>(bytes[0]), 1);
    EXPECT_EQ(bytes.mid(88, 1), QByteArray("\x51", 1));   // EMR_STRETCHDIBITS
    EXPECT_EQ(bytes.mid(bytes.size() - 20, 1), QByteArray("\x0e", 1));   // EMR_EOF
    view.close();
    flush();
}

// Opens the view in each listed style and type and compares the tools with the table. Type 0 has
// the colour tools where type 1 has the image choice. Relocating is offered in style 0 with type 0
// alone, style 3 leaves printing, and style 4 leaves none of the groups checked.
TEST_F(DrawView, ToolsPerStyleAndType) {
    addProperty(30, 0);
    struct Case {
        int style, type;
        bool print, relocate, edit, colorMenu, selectMenu, toolbar2;
    };
    const Case cases[] = {
        {0, 0, true, true, true, true, false, true},
        {0, 1, true, false, true, false, true, true},
        {1, 0, true, false, true, true, false, true},
        {1, 1, true, false, true, false, true, true},
        {3, 0, true, false, false, false, false, false},
        {4, 0, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style * 10 + c.type);
        // Shared by both ways of opening. It closes the view itself, which for style 0 is also
        // what ends the modal loop and lets ViewDlg return.
        const auto check = [&c](dDrawView& view) {
            ToolBar* t = view.toolBar();
            EXPECT_EQ(t->tool(QStringLiteral("ID_Print"))->isVisible(), c.print);
            EXPECT_EQ(t->tool(QStringLiteral("ID_Relocate"))->isVisible(), c.relocate);
            EXPECT_EQ(t->tool(QStringLiteral("ID_PatternSet"))->isVisible(), c.relocate);
            for (const char* id : {"ID_AsSave", "ID_Mail", "ID_Edit", "ID_Delete", "ID_Refresh", "ID_Font_Menu"})
                EXPECT_EQ(t->tool(QLatin1String(id))->isVisible(), c.edit) << id;
            for (const char* id : {"ID_Color_Menu", "ID_Option", "ID_DrawSet", "ID_Font_Item", "ID_Color_Rent"})
                EXPECT_EQ(t->tool(QLatin1String(id))->isVisible(), c.colorMenu) << id;
            for (const char* id : {"ID_Select_Menu1", "ID_Select_Menu2", "ID_Font_Pay", "ID_Color_Pay"})
                EXPECT_EQ(t->tool(QLatin1String(id))->isVisible(), c.selectMenu) << id;
            // isVisibleTo asks whether the bar would show within the view, so the answer does not
            // depend on the window itself being on the screen.
            EXPECT_EQ(view.findChild<QToolBar*>(QStringLiteral("ToolBar2"))->isVisibleTo(&view), c.toolbar2);
            EXPECT_FALSE(t->tool(QStringLiteral("ID_Discernment_Combo"))->isVisible());
            EXPECT_EQ(view.isModal(), c.style == 0);
            view.close();
        };
        dDrawView& view = dDrawView::instance();
        // Guards against a silent pass: if the timer never fired while the modal view was up, the
        // expectations in the lambda would simply not have run.
        bool checked = false;
        if (c.style == 0) {
            // A modal view: looked at while it is shown; it is gone when ViewDlg returns.
            QTimer::singleShot(0, &view, [&] {
                checked = true;
                check(view);
            });
            // A modal view that is just closed returns 0. RelocateReturnsTrueFromTheModalView has
            // the other result, -1.
            EXPECT_EQ(view.ViewDlg(request(30, c.style, c.type)), 0);
        } else {
            view.ViewDlg(request(30, c.style, c.type));
            EXPECT_TRUE(view.isVisible());
            checked = true;
            check(view);
        }
        EXPECT_TRUE(checked);
        flush();
        EXPECT_EQ(dDrawView::loaded(), nullptr);
    }
}

// Compares whole lists, so an entry that is missing, extra or moved fails, as does a separator in
// the wrong place.
TEST_F(DrawView, TheMenusHoldTheirEntriesAndSeparatorsInOrder) {
    addProperty(30, 0);
    dDrawView& view = dDrawView::instance();
    view.ViewDlg(request(30, 1, 0));
    ASSERT_TRUE(view.isVisible());
    // Gives the object names of a popup's actions with "-" for a separator. Names are used instead
    // of captions, because the tools are addressed by them throughout.
    const auto entries = [&view](const char* popup) {
        QStringList out;
        for (const QAction* a : view.toolBar()->popup(QString::fromLatin1(popup))->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return out;
    };
    QStringList headings;
    for (const QAction* a : view.toolBar()->menuBar()->actions())
        headings << a->text();
    EXPECT_EQ(headings, (QStringList{u"ﾌｧｲﾙ(&F)"_qs, u"編集(&E)"_qs, u"表示(&V)"_qs}));
    EXPECT_EQ(entries("ID_View"), QStringList{u"ID_Zoom_Menu"_qs});
    EXPECT_EQ(entries("ID_Zoom_Menu"), (QStringList{u"ID_Zoom_Page"_qs, u"ID_Zoom_Width"_qs, u"-"_qs, u"ID_Zoom_150"_qs,
                                                    u"ID_Zoom_100"_qs, u"ID_Zoom_75"_qs, u"ID_Zoom_50"_qs, u"ID_Zoom_25"_qs}));
    EXPECT_EQ(entries("ID_Color_Menu"),
              (QStringList{u"ID_Color_BigContents"_qs, u"ID_Color_ContentsName"_qs, u"ID_Color_ContentsBody"_qs,
                           u"ID_Color_Company"_qs, u"ID_Color_Frame"_qs, u"-"_qs, u"ID_Color_General"_qs, u"-"_qs,
                           u"ID_Color_Clear"_qs}));
    EXPECT_EQ(entries("ID_Font_Menu"), (QStringList{u"ID_FontContents_Menu"_qs, u"-"_qs, u"ID_Font_Company"_qs}));
    EXPECT_EQ(entries("ID_FontContents_Menu"), (QStringList{u"ID_Font_Rent"_qs, u"ID_Font_Item"_qs, u"ID_Font_Pay"_qs,
                                                            u"ID_Font_Contents"_qs, u"-"_qs, u"ID_Font_General"_qs}));
    EXPECT_EQ(view.windowTitle(), u"図面表示"_qs);
    view.close();
    flush();
}

// A click anywhere on a menu tool of the bars opens its list; the check pictures are
// the flat 16 x 16 boxes.
TEST_F(DrawView, AClickOnAMenuToolOpensItsList) {
    addProperty(32, 0);
    dDrawView& view = shown(request(32));
    for (const char* id : {"ID_Select_Menu1", "ID_Select_Menu2", "ID_Color_Menu", "ID_FontColor_Menu", "ID_Font_Menu",
                           "ID_DiscernmentView"}) {
        SCOPED_TRACE(id);
        QAction* tool = view.toolBar()->tool(QLatin1String(id));
        ASSERT_TRUE(tool && tool->menu());
        QWidget* button = nullptr;
        // A tool can sit on any of the view's bars, and widgetForAction gives null for a bar that
        // does not hold it.
        for (auto* bar : view.findChildren<QToolBar*>())
            if (QWidget* w = bar->widgetForAction(tool))
                button = w;
        ASSERT_NE(button, nullptr);
        if (!button->isVisible() || !button->isEnabled())
            continue;   // a tool this style or kind hides
        bool opened = false;
        // Set before the click, because an opening menu may run its own event loop and hold up the
        // click until it closes. The call then arrives inside that loop, notes that the menu is
        // visible and closes it.
        QTimer::singleShot(0, tool->menu(), [&opened, menu = tool->menu()] {
            opened = menu->isVisible();
            menu->close();
        });
        // Four pixels from the left edge is away from a drop-down arrow at the right, so the click
        // lands on the body of the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        // Lets the timer run when the click returns without waiting for the menu. Otherwise the
        // flag would be read too early.
        QTest::qWait(20);
        EXPECT_TRUE(opened);
    }
    for (const char* picture : {":/sheetview/ID_CHK_ENABLE_FLAT", ":/sheetview/ID_NOCHK_ENABLE_FLAT", ":/sheetview/ID_CHK_DISABLE_FLAT"}) {
        const QImage check(QString::fromLatin1(picture));
        EXPECT_EQ(check.size(), QSize(16, 16)) << picture;
        // The corner pixel belongs to the frame, which is grey for the partly checked picture and
        // black for the other two. Pixel (2, 2) lies within the frame and is white in all three.
        EXPECT_EQ(check.pixelColor(0, 0), QString::fromLatin1(picture).contains(u"DISABLE") ? QColor(0x80, 0x80, 0x80)
                                                                                            : QColor(Qt::black))
            << picture;
        EXPECT_EQ(check.pixelColor(2, 2), QColor(Qt::white)) << picture;
    }
    view.close();
    flush();
}

// The helper shrinks the window and reports the outer size it settles at. The least height of 480
// is met again in TheStoredSizeIsKeptAndAnyLessTakesTheLeast.
TEST_F(DrawView, ASmallerViewSpringsBackToItsLeastOuterSize) {
    addProperty(33, 0);
    dDrawView& view = shown(request(33));
    EXPECT_EQ(outerSizeAfterShrinking(&view), QSize(500, 480));
    view.close();
    flush();
}

// The option tool shows one of three pictures according to the option bits read from the layout:
// none, all five, or some. The pattern list is checked along with it and must open on the pattern
// marked as default.
TEST_F(DrawView, OptionPictureChecksAndPatternChoice) {
    addProperty(31, 0);
    // The yes/no column is written as 0 and -1. The second pattern carries the default, so a list
    // that merely showed its first entry would be found out.
    for (const auto& [name, isDefault] : {std::pair{U(u"店頭用"), 0}, std::pair{U(u"FAX用"), -1}})
        db.execute(QStringLiteral("INSERT INTO 図面マスタ (種別, パターン名, 既定, マスタ, 表示位置, 項目分割, 設定項目, "
                                  "設定項目表示名) VALUES (0, ?, ?, 0, 0, 1, ?, '')"),
                   {name, isDefault, U(u"賃料(万円)||所在地")});
    // 31 is 1 + 2 + 4 + 8 + 16, all five options, and 5 is 1 + 4, which turns on Bukken and Fee.
    // The 0 case comes first because it runs without a layout file, and the files written by later
    // rounds stay in the folder.
    const std::pair<qint32, QString> cases[] = {
        {0, QStringLiteral("ID_NOCHK_ENABLE_FLAT")},
        {31, QStringLiteral("ID_CHK_ENABLE_FLAT")},
        {5, QStringLiteral("ID_CHK_DISABLE_FLAT")},
    };
    for (const auto& [bits, pictureId] : cases) {
        SCOPED_TRACE(bits);
        if (bits != 0) {
            cDrawObject layout;
            layout.setFileName(ImageObject().DrawPath(31));
            layout.setOptions(bits);
            layout.setFeeExtension(1);
            layout.WriteDrawFile();
        }
        dDrawView& view = shown(request(31));
        ToolBar* t = view.toolBar();
        // The name of the current picture is kept as the action's data, which spares a comparison
        // of pixels.
        EXPECT_EQ(t->tool(QStringLiteral("ID_Option"))->data().toString(), pictureId);
        EXPECT_EQ(t->tool(QStringLiteral("ID_Option_Bukken"))->isChecked(), (bits & 1) != 0);
        EXPECT_EQ(t->tool(QStringLiteral("ID_Option_Fee"))->isChecked(), (bits & 4) != 0);
        auto* combo = qobject_cast<QComboBox*>(t->toolWidget(QStringLiteral("ID_PatternSet")));
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentText(), QStringLiteral("FAX用"));
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("SB_ID_Number"))->text(), U(u"物件番号 : 31"));
        view.close();
        flush();
    }
}

// The two properties have the same guide rent and differ only in the display flag, so the text
// "85,000円" can be missing from the second sheet only because of the flag.
TEST_F(DrawView, AGuideRentIsShownOnlyWhileItsDisplayFlagIsOn) {
    db.execute(QStringLiteral("INSERT INTO 図面マスタ (種別, パターン名, 既定, マスタ, 表示位置, 項目分割, 設定項目, "
                              "設定項目表示名) VALUES (0, ?, -1, 0, 0, 1, ?, '')"),
               {U(u"めやす"), U(u"めやす賃料||所在地")});
    addProperty(41, 0, {{U(u"めやす賃料"), 85000}, {U(u"めやす表示"), true}});
    addProperty(42, 0, {{U(u"めやす賃料"), 85000}, {U(u"めやす表示"), false}});
    for (const auto& [number, shownText] : {std::pair{41, true}, std::pair{42, false}}) {
        SCOPED_TRACE(number);
        dDrawView& view = shown(request(number));
        EXPECT_EQ(textOp(view.document(), U(u"85,000円")) != nullptr, shownText);
        view.close();
        flush();
    }
}

// Follows one row through its related tables: the agent's name is found by number 5, and the fee
// lines by property number 51. The sheet must hold the looked-up texts, and no message box may
// come up on the way.
TEST_F(DrawView, TheRowComesFromTheListQueryWithItsFeesAndAgents) {
    // The kind's pattern shows the fee lines and the listing agent; the row and its fee
    // and agent rows are what a new data folder's tables hold after a register's save.
    db.execute(QStringLiteral("UPDATE 図面マスタ SET 既定=0 WHERE 種別=0"));
    // Being the one pattern of this kind left as default, this is the one the sheet is composed
    // with.
    db.execute(QStringLiteral("INSERT INTO 図面マスタ (種別, パターン名, 既定, マスタ, 表示位置, 項目分割, 設定項目, "
                              "設定項目表示名) VALUES (0, ?, -1, 0, 0, 1, ?, ?)"),
               {U(u"費用"), U(u"賃料(万円)||諸費用|元付業者名"), U(u"||諸費用|元付")});
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者種別) VALUES (5, ?, 1)"), {U(u"東都不動産")});
    addProperty(51, 0, {{U(u"賃料"), 85000}, {U(u"元付業者No"), 5}});
    db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (51, 0, ?, 15000)"),
               {U(u"鍵交換費")});
    // The second fee has an amount of 0. Its name is still expected on the sheet, so a line may
    // not be dropped for a zero amount.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (51, 1, ?, 0)"),
               {U(u"消毒料")});
    boxes.clear();
    dDrawView& view = shown(request(51));
    // The text streamed here is evaluated only when the check fails, so first() is not called on
    // an empty list.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.first().prompt.toStdString();
    QStringList texts;
    for (const PD::Op* op : ops(view.document(), PD::Op::Text))
        texts << op->text;
    // A slash between the texts keeps a match from running across two neighbouring operations.
    const QString all = texts.join(u'/');
    EXPECT_TRUE(all.contains(U(u"鍵交換費 ： 15,000円"))) << all.toStdString();
    EXPECT_TRUE(all.contains(U(u"消毒料"))) << all.toStdString();
    EXPECT_TRUE(all.contains(U(u"東都不動産"))) << all.toStdString();
    view.close();
    flush();
    // the page document of the same sheet
    EXPECT_FALSE(ISheetOutput::SaveDoc(request(51), QString()).isEmpty());
    flush();
}

// A property without a row counts as handled but gives no window: open() returns true and sets the
// pointer to null. The view object itself stays loaded and hidden, and TearDown deletes it.
TEST_F(DrawView, NoRowShowsNothing) {
    // A made-up non-null value, never followed, that shows whether open() really writes null into
    // the pointer.
    QWidget* opened = reinterpret_cast<QWidget*>(1);
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, request(404, 3), opened));
    EXPECT_EQ(opened, nullptr);
    ASSERT_NE(dDrawView::loaded(), nullptr);
    EXPECT_FALSE(dDrawView::loaded()->isVisible());
    EXPECT_EQ(dDrawView::instance().ViewDlg(request(404, 1)), 0);
}

// A sheet picture is on disk for property 40 when the view opens in style 3. The answer Yes must
// reach the register as an UpdateGazouCode call for slot 3.
TEST_F(DrawView, SheetRecordQuestionCallsTheRegisterBack) {
    addProperty(40, 0);
    const QString sheet = ImageObject().ImagePath(40, 3, 0, PublishFlag::No, 0);
    picture(sheet.mid(AppFolder().size()), 20, 20);
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return int(MsgBox::vbYes);
    });
    // Declared before the view is shown and alive until after the flush, since the view calls back
    // into it.
    Register owner;
    dDrawViewRequest r = request(40, 3);
    r.Owner = &owner;
    dDrawView& view = shown(r);
    EXPECT_EQ(owner.calls, QStringList{U(u"40:3:0:0:図面レコード更新")});
    view.close();
    flush();
    // Another caller gets no question.
    boxes.clear();
    QWidget other;
    r.Owner = &other;
    // Empties the image table, so the missing question can only come from the different caller and
    // not from a stored record.
    db.execute(QStringLiteral("DELETE FROM 画像マスタ"));
    shown(r).close();
    flush();
    EXPECT_TRUE(boxes.isEmpty());
}

// Closing writes two things: the option bits into the property's layout file and the identifier
// choice into the system settings. The later parts check when the layout file must not be written.
TEST_F(DrawView, CloseWritesOptionBitsAndIdentifierChoice) {
    addProperty(50, 0);
    ConfigSetting.BCodeMode = 1;
    ConfigSetting.BukkenDiscernment = 1;
    dDrawView& view = shown(request(50));
    view.setOptionBits(3);
    view.close();
    flush();
    cDrawObject layout;
    layout.setFileName(ImageObject().DrawPath(50));
    layout.ReadDrawFile(false);
    EXPECT_EQ(layout.Options(), 3);
    // Drops what IniFile holds in memory, so the value below is read from the file on disk.
    IniFile::clearCache();
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(SettingsPaths::sysCfgFile()), u"Option", u"BukkenDiscernment",
                                  QString()),
              QStringLiteral("1"));
    // Unchanged bits write nothing; a deleted sheet is not written back.
    QFile::remove(AppEnv::nativePath(ImageObject().DrawPath(50)));
    // The layout file was removed just before. If closing wrote without a change, the file would
    // be back.
    dDrawView& again = shown(request(50));
    again.close();
    flush();
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(ImageObject().DrawPath(50))));
    dDrawView& deleted = shown(request(50));
    // The bits do differ here, so closing would normally write them. The deleted mark has to win,
    // or the layout of a deleted sheet would reappear.
    deleted.setOptionBits(7);
    deleted.setSheetDeleted(true);
    deleted.close();
    flush();
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(ImageObject().DrawPath(50))));
}

// The scratch holds a copy of the company band from before a change. Answering No on closing must
// put that copy back and remove the scratch, without touching a scratch that carries another name.
TEST_F(DrawView, BandScratchIsThisProcessesAndNoRestoresIt) {
    addProperty(60, 0);
    EXPECT_TRUE(DrawScratch::path().contains(ProcessFiles::tag()));
    const QString band = put(QStringLiteral("Draw\\DrawCompany.dcf"), "[Global]\r\nCount=0\r\n");
    // Another process's scratch in the same folder is never taken.
    put(QStringLiteral("Draw\\dmy_other_pc_1.txt"), "other");
    ASSERT_TRUE(DrawScratch::backupBand());
    // Stands for a change made to the band after the backup. The restored content can then be told
    // from content that was never altered.
    put(QStringLiteral("Draw\\DrawCompany.dcf"), "changed");
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return int(MsgBox::vbNo);
    });
    dDrawView& view = shown(request(60));
    // Closing asks the save question only for a view marked as changed, and the restore hangs on
    // the answer.
    view.setChanged(true);
    view.close();
    flush();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, U(u"色、フォントまたは表示設定が変更されています。保存しますか？"));
    QFile f(band);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte by byte, so the band is proved to be copied back and not written anew from its
    // parsed form.
    EXPECT_EQ(f.readAll(), QByteArray("[Global]\r\nCount=0\r\n"));
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(DrawScratch::path())));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Draw\\dmy_other_pc_1.txt"))));
}

// A folder stands where the colour file belongs (a read-only file does not stop a test
// run as root): Yes to the save question reports the error.
TEST_F(DrawView, ASaveTheColourFileDoesNotTakeIsReported) {
    addProperty(61, 0);
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return int(MsgBox::vbYes);
    });
    dDrawView& view = shown(request(61));
    view.setChanged(true);
    const QString native = AppEnv::nativePath(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    // The file is exchanged for a folder only after the view has opened, so opening still finds
    // its settings and just the save fails.
    QFile::remove(native);
    ASSERT_TRUE(QDir().mkpath(native));
    view.close();
    flush();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, U(u"色、フォントまたは表示設定が変更されています。保存しますか？"));
    EXPECT_TRUE(boxes[1].prompt.startsWith(U(u"エラー番号：75"))) << boxes[1].prompt.toStdString();
    // Takes the folder away again, so the place of the settings file is free before the fixture
    // clears up.
    ASSERT_TRUE(QDir(native).removeRecursively());
}

// The button moves one step per click and goes from the seventh back to the first. Each click must
// agree in four places: the checked menu tool, the status panel, the preview's mode and, for
// percentages, its zoom.
TEST_F(DrawView, ZoomButtonStepsThroughSevenZoomsAndStartsAgain) {
    addProperty(80, 0);
    dDrawView& view = shown(request(80));
    auto* panel = view.findChild<QLabel*>(QStringLiteral("SB_ID_Zoom"));
    // Step 1 is the whole page, 2 the page width, and 3 to 7 the percentages from 150 down to 25.
    EXPECT_EQ(view.zoomStep(), 1);
    EXPECT_EQ(panel->text(), U(u"ﾍﾟｰｼﾞ全体"));
    const struct {
        const char* tool;
        const char16_t* text;
        PrintPreview::ZoomMode mode;
        int zoom;
    } steps[] = {
        {"ID_Zoom_Width", u"ﾍﾟｰｼﾞ幅", PrintPreview::ZoomMode::PageWidth, 0},
        {"ID_Zoom_150", u"150% ", PrintPreview::ZoomMode::Percent, 150},
        {"ID_Zoom_100", u"100% ", PrintPreview::ZoomMode::Percent, 100},
        {"ID_Zoom_75", u"75% ", PrintPreview::ZoomMode::Percent, 75},
        {"ID_Zoom_50", u"50% ", PrintPreview::ZoomMode::Percent, 50},
        {"ID_Zoom_25", u"25% ", PrintPreview::ZoomMode::Percent, 25},
        {"ID_Zoom_Page", u"ﾍﾟｰｼﾞ全体", PrintPreview::ZoomMode::WholePage, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tool);
        view.toolBar()->tool(QStringLiteral("ID_Zoom_Button"))->trigger();
        EXPECT_TRUE(view.toolBar()->tool(QLatin1String(step.tool))->isChecked());
        EXPECT_EQ(panel->text(), QString::fromUtf16(step.text));
        EXPECT_EQ(view.preview()->zoomMode(), step.mode);
        // In the whole-page and page-width modes the zoom follows from the window size, so the
        // table has 0 there and no number is compared.
        if (step.zoom > 0)
            EXPECT_EQ(view.preview()->zoom(), step.zoom);
    }
    // A zoom tool chosen from the menu sets the step the button goes on from.
    view.toolBar()->tool(QStringLiteral("ID_Zoom_75"))->trigger();
    // The 75 % tool is step 5, and the button would go on from there to 50 %.
    EXPECT_EQ(view.zoomStep(), 5);
    // The preview zoomed by itself shows its percentage.
    view.preview()->setZoom(120);
    // No blank follows this text, whereas the fixed steps show "75% " with one.
    EXPECT_EQ(panel->text(), QStringLiteral("120%"));
    view.close();
    flush();
}

// Closing with Yes must write to the files named in the request, drop the band scratch and log the
// save once. The values are set on the sheet document first, to be found again under their keys.
TEST_F(DrawView, SaveSettingsWritesTheHandedFilesAndLogs) {
    addProperty(81, 0);
    const QString inf = AppFolder() + QStringLiteral("system\\SysInf.ini");
    const QString dat = AppFolder() + QStringLiteral("system\\SysDat7.ini");
    dDrawViewRequest r = request(81);
    r.ColorFile = inf;
    r.SearchSettingFile = dat;
    QList<mLogData::Record> records;
    mLogData::LoggingOn = true;
    // The sink and the records list live in this test, so the sink is removed again before the
    // list goes out of scope.
    mLogData::setSink([&](const mLogData::Record& rec) { records << rec; });
    put(QStringLiteral("Draw\\DrawCompany.dcf"), "band");
    ASSERT_TRUE(DrawScratch::backupBand());
    MsgBox::setHandler([this](const MsgBox::Request& b) {
        boxes << b;
        return int(MsgBox::vbYes);
    });
    dDrawView& view = shown(r);
    // The sum is taken apart when saving: the 3 is expected as ContentsStyle and the 4 as
    // ForceNotDeadline = 1, each in a different file.
    view.sheetDocument()->setExtend(4 + 3);
    view.sheetDocument()->setFrameColor(0x123456);
    view.setChanged(true);
    view.close();
    flush();
    mLogData::setSink({});
    IniFile::clearCache();
    const QString infNative = AppEnv::nativePath(inf), datNative = AppEnv::nativePath(dat);
    EXPECT_EQ(IniFile::readString(datNative, u"SrchSetting-0", u"ForceNotDeadline"), QStringLiteral("1"));
    EXPECT_EQ(IniFile::readString(infNative, u"EXTEND", u"ContentsStyle"), QStringLiteral("3"));
    // Colours are stored as decimal numbers, so 0x123456 is found as 1193046.
    EXPECT_EQ(IniFile::readString(infNative, u"COLOR", u"DrawBack"), QString::number(0x123456));
    EXPECT_EQ(IniFile::readString(infNative, u"IMAGE", u"EasySelect1"), QStringLiteral("1"));
    EXPECT_EQ(IniFile::readString(infNative, u"IMAGE", u"EasySelect2"), QStringLiteral("4"));
    // After Yes the changed band is the valid one, so the copy for undoing it has to go just as it
    // does after No.
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(DrawScratch::path())));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].action, U(u"保存"));
    EXPECT_EQ(records[0].func[2], U(u"色およびフォント"));
    mLogData::LoggingOn = false;
}

// SaveAsDlg returns true when the user cancels and false when a file was chosen. Path and
// extension come back through the first two arguments, the extension in the letter case the user
// gave.
TEST_F(DrawView, SaveAsDialogGivesThePathAndItsExtension) {
    addProperty(82, 0);
    dDrawView& view = shown(request(82));
    QList<FileChooser::SaveRequest> asked;
    QString answer = QStringLiteral("/tmp/A.JPG");
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& rq) {
        asked << rq;
        return answer;
    });
    // A recognisable start value shows whether the dialog wrote to the arguments or left them
    // alone.
    QString path = QStringLiteral("kept"), ext = QStringLiteral("kept");
    EXPECT_FALSE(view.SaveAsDlg(path, ext, true));
    EXPECT_EQ(path, QStringLiteral("/tmp/A.JPG"));
    EXPECT_EQ(ext, QStringLiteral("JPG"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, U(u"ファイル名を指定してください"));
    EXPECT_TRUE(asked[0].filter.contains(QStringLiteral("*.emf")));
    EXPECT_TRUE(asked[0].folder.endsWith(QStringLiteral("Temp/")));
    // With false as the last argument only JPEG is offered, which is what a sized save needs.
    EXPECT_FALSE(view.SaveAsDlg(path, ext, false));
    EXPECT_EQ(asked[1].filter, U(u"JPEGファイル(*.jpg)"));
    // An empty answer from the handler plays the part of a cancelled dialog. The path must then
    // keep its earlier value.
    answer.clear();
    path = QStringLiteral("kept");
    EXPECT_TRUE(view.SaveAsDlg(path, ext, true));
    EXPECT_EQ(path, QStringLiteral("kept"));
    FileChooser::setSaveHandler({});
    view.close();
    flush();
}

// The main option tool switches all five entries on unless they are all on already, and only then
// switches them off. Single entries move its picture between the three states.
TEST_F(DrawView, OptionToolsAllNoneAndSingleEntries) {
    addProperty(90, 0);
    dDrawView& view = shown(request(90));
    ToolBar* t = view.toolBar();
    const auto picture = [t] { return t->tool(QStringLiteral("ID_Option"))->data().toString(); };
    t->tool(QStringLiteral("ID_Option"))->trigger();
    EXPECT_EQ(view.OptionBits(), 31);
    EXPECT_EQ(picture(), QStringLiteral("ID_CHK_ENABLE_FLAT"));
    EXPECT_TRUE(t->tool(QStringLiteral("ID_Option_Fee3"))->isChecked());
    t->tool(QStringLiteral("ID_Option"))->trigger();
    EXPECT_EQ(view.OptionBits(), 0);
    EXPECT_EQ(picture(), QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
    // One entry on while the others are off: some; then all five on.
    const QStringList ids = {QStringLiteral("ID_Option_Bukken"), QStringLiteral("ID_Option_Address2"),
                             QStringLiteral("ID_Option_Fee"), QStringLiteral("ID_Option_Fee2"),
                             QStringLiteral("ID_Option_Fee3")};
    for (int i = 0; i < ids.size(); ++i) {
        // An action that is disabled ignores trigger(), and some entries are not open to the user
        // in this state, so each is enabled first.
        t->tool(ids[i])->setEnabled(true);
        t->tool(ids[i])->trigger();
        // After four of the five entries the state is still partial, and the fifth makes it
        // complete.
        EXPECT_EQ(picture(), i < 4 ? QStringLiteral("ID_CHK_DISABLE_FLAT") : QStringLiteral("ID_CHK_ENABLE_FLAT"));
    }
    EXPECT_EQ(view.OptionBits(), 31);
    // From the partial state 5 the tool must go to 31 and not to 0.
    view.setOptionBits(5);
    t->tool(QStringLiteral("ID_Option"))->trigger();
    EXPECT_EQ(view.OptionBits(), 31);
    // Option bits do not count as a change to colours or fonts, so closing asks nothing. They are
    // written to the layout file instead.
    EXPECT_FALSE(view.changed());
    view.close();
    flush();
}

// Three commands of the per-tsubo view in one run. The changed mark is cleared between the steps,
// so each one is judged by what it sets itself.
TEST_F(DrawView, SaveAsByExtensionAndImageChoiceAndColourClear) {
    addProperty(91, 1);
    dDrawView& view = shown(request(91, 1, 1));
    const QString jpg = folder.path(QStringLiteral("Temp\\A.JPG")), bmp = folder.path(QStringLiteral("Temp\\b.bmp"));
    QString answer = jpg;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return answer; });
    view.toolBar()->tool(QStringLiteral("ID_AsSave"))->trigger();
    EXPECT_FALSE(QImage(jpg, "JPG").isNull());
    answer = bmp;
    view.toolBar()->tool(QStringLiteral("ID_AsSave"))->trigger();
    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The name ends in .bmp, yet the content is a metafile: the four bytes at position 40 are its
    // signature.
    EXPECT_EQ(f.read(44).mid(40, 4), QByteArray(" EMF"));
    FileChooser::setSaveHandler({});
    // The chosen image again changes nothing; another one recomposes and marks the change.
    view.toolBar()->tool(QStringLiteral("ID_Select_Madori1_1"))->trigger();
    EXPECT_FALSE(view.changed());
    view.toolBar()->tool(QStringLiteral("ID_Select_Photo3_1"))->trigger();
    EXPECT_TRUE(view.changed());
    view.setChanged(false);
    view.sheetDocument()->setFrameColor(0x102030);
    view.toolBar()->tool(QStringLiteral("ID_Color_Clear"))->trigger();
    // Clearing puts the colours back to white, 0xFFFFFF. The frame was coloured just before, so
    // the reset is visible there.
    EXPECT_EQ(view.sheetDocument()->FrameColor(), 0xFFFFFF);
    EXPECT_EQ(view.sheetDocument()->CompanyColor(), 0xFFFFFF);
    EXPECT_TRUE(view.changed());
    view.setChanged(false);
    view.close();
    flush();
}

// Exactly one pattern may be the default. Choosing a name that no longer exists must leave the old
// default standing, although moving it means clearing one row and setting another.
TEST_F(DrawView, PatternChoiceInOneTransaction) {
    addProperty(92, 0);
    for (const auto& [name, isDefault] : {std::pair{U(u"店頭用"), -1}, std::pair{U(u"FAX用"), 0}})
        db.execute(QStringLiteral("INSERT INTO 図面マスタ (種別, パターン名, 既定, マスタ, 表示位置, 項目分割, 設定項目, "
                                  "設定項目表示名) VALUES (0, ?, ?, 0, 0, 1, '', '')"),
                   {name, isDefault});
    const auto defaults = [this] {
        QStringList out;
        // The default flag is stored as -1 for yes, so the query asks for a value other than 0.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT パターン名 FROM 図面マスタ WHERE マスタ=0 AND 既定<>0 AND 種別=0"),
            ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"パターン名"].value().toString();
        return out;
    };
    dDrawView& view = shown(request(92));
    view.PatternChosen(U(u"なくなった名前"));
    EXPECT_EQ(defaults(), QStringList{U(u"店頭用")});
    view.PatternChosen(U(u"FAX用"));
    EXPECT_EQ(defaults(), QStringList{U(u"FAX用")});
    view.close();
    flush();
}

// Mails the sheet and then deletes it, both through the toolbar. The register must hear of each,
// and its files must be there for the mail and gone after the deletion.
TEST_F(DrawView, DeleteAndMailCallTheOwner) {
    addProperty(93, 0);
    Register owner;
    const QString sheet = ImageObject().ImagePath(93, 3, 0, PublishFlag::No, 0);
    MsgBox::setHandler([this](const MsgBox::Request& b) {
        boxes << b;
        return int(MsgBox::vbOK);
    });
    ConfigSetting.SendDrawType = 1;
    dDrawViewRequest r = request(93);
    r.Owner = &owner;
    dDrawView& view = shown(r);
    // Opening the view may have called the register already, and those entries would disturb the
    // comparison.
    owner.calls.clear();
    view.toolBar()->tool(QStringLiteral("ID_Mail"))->trigger();
    QString pdf = sheet;
    pdf.replace(QStringLiteral(".jpg"), QStringLiteral(".pdf"));
    // With SendDrawType 1 the sheet goes out as a PDF under the sheet's own name. It is handed
    // over by path, so the file must exist when the register is called.
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("mail:") + pdf});
    EXPECT_TRUE(QFileInfo::exists(AppEnv::nativePath(pdf)));
    // The hourglass is the view's own: the register's mail windows show the normal pointer.
    EXPECT_FALSE(owner.appPointerWhileMailing);
    EXPECT_EQ(owner.viewPointerWhileMailing, Qt::WaitCursor);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(view.toolBar()->tool(QStringLiteral("ID_Mail"))->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ConfigSetting.SendDrawType = 0;
    // Gives the deletion both of its targets, the sheet picture and the layout file. Without them
    // the checks for their absence would pass without proving anything.
    picture(sheet.mid(AppFolder().size()), 20, 20);
    cDrawObject layout;
    layout.setFileName(ImageObject().DrawPath(93));
    layout.WriteDrawFile();
    owner.calls.clear();
    boxes.clear();
    view.toolBar()->tool(QStringLiteral("ID_Delete"))->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, U(u"図面ファイル削除"));
    EXPECT_EQ(owner.calls, QStringList{U(u"93:3:0:0:図面削除")});
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(sheet)));
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(ImageObject().DrawPath(93))));
    // The delete command closes the view by itself, so no close() is needed, just the delivery of
    // the deferred deletion.
    flush();
    EXPECT_EQ(dDrawView::loaded(), nullptr);
    // Closed after the delete: the layout file is not written back.
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(ImageObject().DrawPath(93))));
}

// Changing the font twice must not make a second backup over the first. The copy would then hold
// FontA, and answering No would bring that back instead of the original band.
TEST_F(DrawView, CompanyFontTwiceThenNoLeavesTheBandAsItWas) {
    addProperty(94, 0);
    cDrawObject band;
    band.setFileName(DrawScratch::bandPath());
    auto text = band.Add(QStringLiteral("t1"), QStringLiteral("Text1"));
    text->setObjectType(1);
    text->setText(QStringLiteral("Tel"));
    text->setPath(QStringLiteral("IPAexGothic"));
    band.WriteDrawFile();
    MsgBox::setHandler([this](const MsgBox::Request& b) {
        boxes << b;
        return int(MsgBox::vbNo);
    });
    dDrawView& view = shown(request(94));
    // As the composition left it (reading an old band marks it extended).
    QFile f(AppEnv::nativePath(DrawScratch::bandPath()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read after the view has opened and not before, because opening may itself rewrite the band
    // file.
    const QByteArray before = f.readAll();
    f.close();
    view.SetCompanyBandFont(QStringLiteral("FontA"));
    view.SetCompanyBandFont(QStringLiteral("FontB"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("FontB"));
    f.close();
    view.setChanged(true);
    view.close();
    flush();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// The relocate tool ends the modal view with -1, and the caller tells it by that from a plain
// close, which gives 0.
TEST_F(DrawView, RelocateReturnsTrueFromTheModalView) {
    addProperty(95, 0);
    dDrawView& view = dDrawView::instance();
    // Queued before ViewDlg, since that call does not return while the view is open. The timer
    // fires inside the view's own event loop.
    QTimer::singleShot(0, &view, [&view] { view.toolBar()->tool(QStringLiteral("ID_Relocate"))->trigger(); });
    EXPECT_EQ(view.ViewDlg(request(95, 0)), -1);
    flush();
}

// Opened inside a caller's run, the modal view waits with the normal pointer; the run keeps
// its hourglass after it.
TEST_F(DrawView, TheModalViewShowsTheNormalPointerInsideACallersRun) {
    addProperty(95, 0);
    dDrawView& view = dDrawView::instance();
    // Begins as true, so the final check fails if the timer's code never ran.
    bool pointerSetInView = true;
    QTimer::singleShot(0, &view, [&] {
        pointerSetInView = QApplication::overrideCursor() != nullptr;
        view.toolBar()->tool(QStringLiteral("ID_Close"))->trigger();
    });
    {
        // Sets the hourglass for this block and takes it away at its end. The view must lift it
        // while it is open and put it back before ViewDlg returns, which the two checks inside the
        // block show.
        WaitPointer run;
        view.ViewDlg(request(95, 2));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_FALSE(pointerSetInView);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    flush();
}

// Runs the font command through its dialog. The chosen font must arrive in the sheet document and
// in the band's text object, and the band as it was must be kept in the scratch.
TEST_F(DrawView, CompanyFontCommandMarksTheChangeAndWritesTheBand) {
    addProperty(96, 0);
    cDrawObject band;
    band.setFileName(DrawScratch::bandPath());
    auto text = band.Add(QStringLiteral("t1"), QStringLiteral("Text1"));
    text->setObjectType(1);
    text->setText(QStringLiteral("Tel"));
    // A name that no installed font should have, so the path found afterwards can be told from the
    // old one.
    text->setPath(QStringLiteral("NoSuchFont"));
    band.WriteDrawFile();
    dDrawView& view = shown(request(96));
    QString chosen;
    // The font dialog holds the command until it is answered. This call runs in the dialog's loop,
    // notes the preselected font and presses OK.
    QTimer::singleShot(0, [&chosen] {
        dFontSet& d = dFontSet::instance();
        chosen = d.selectedFont();
        d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    view.toolBar()->tool(QStringLiteral("ID_Font_Company"))->trigger();
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(view.sheetDocument()->CompanyFont(), chosen);
    EXPECT_TRUE(view.changed());
    cDrawObject after;
    after.setFileName(DrawScratch::bandPath());
    after.ReadDrawFile(false);
    // Items are counted from 1, so this is the text object added above.
    EXPECT_EQ(after.Item(1)->Path(), chosen);
    EXPECT_TRUE(QFileInfo::exists(AppEnv::nativePath(DrawScratch::path())));
    // Prevents the save question, which has no part in this test.
    view.setChanged(false);
    view.close();
    flush();
}

// A right-button release on the status bar uncovers hidden tools: the debug tool with Shift, Ctrl
// and Alt held, and the save-as menu with Shift alone. In style 1 the same gestures must do
// nothing.
TEST_F(DrawView, HiddenGestureOnlyInTheFullModalView) {
    addProperty(97, 0);
    for (int style : {1, 0}) {
        SCOPED_TRACE(style);
        dDrawView& view = dDrawView::instance();
        bool seen = false;
        const auto gesture = [&view, style, &seen] {
            auto* bar = view.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
            const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
            QTest::mouseRelease(bar, Qt::RightButton, all, QPoint(5, 5));
            EXPECT_EQ(view.toolBar()->tool(QStringLiteral("ID_Debug"))->isVisible(), style == 0);
            QTest::mouseRelease(bar, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
            EXPECT_EQ(view.toolBar()->tool(QStringLiteral("ID_AsSave_Menu"))->isVisible(), style == 0);
            seen = true;
            view.close();
        };
        // The modal view is handled from a timer inside its own loop, while the modeless one is
        // still open after ViewDlg and can be handled directly.
        if (style == 0) {
            QTimer::singleShot(0, &view, gesture);
            view.ViewDlg(request(97, 0));
        } else {
            view.ViewDlg(request(97, 1));
            gesture();
        }
        EXPECT_TRUE(seen);
        flush();
    }
}

// The command asks for the size first and the file after it. The size picked in the dialog must be
// that of the picture written, not the page's own.
TEST_F(DrawView, SizedSaveTakesTheConvertDialogsSize) {
    addProperty(98, 0);
    dDrawView& view = shown(request(98));
    const QString jpg = folder.path(QStringLiteral("Temp\\sized.jpg"));
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        EXPECT_EQ(r.filter, U(u"JPEGファイル(*.jpg)"));
        return jpg;
    });
    // Works the conversion dialog from within: the fixed-size option is taken, and the entry at
    // index 5 of its list is 1280 by 1024.
    QTimer::singleShot(0, [] {
        auto* conv = qobject_cast<dDrawConv*>(QApplication::activeModalWidget());
        ASSERT_NE(conv, nullptr);
        conv->chooseOption(4);
        conv->findChild<QComboBox*>(QStringLiteral("cobFixedSize"))->setCurrentIndex(5);
        conv->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    view.toolBar()->tool(QStringLiteral("ID_Strech"))->trigger();
    FileChooser::setSaveHandler({});
    EXPECT_EQ(QImage(jpg, "JPG").size(), QSize(1280, 1024));
    view.close();
    flush();
}

// A save-as that cannot write its file shows the error report instead of passing as
// done; nothing is left at the target.
TEST_F(DrawView, SaveAsFailuresShowTheErrorReport) {
    addProperty(99, 0);
    dDrawView& view = shown(request(99));
    struct Case {
        const char* tool;
        const char16_t* file;
    };
    for (const Case& c : {Case{"ID_AsSave", u"Gone\\a.jpg"}, Case{"ID_AsSave", u"Gone\\a.pdf"},
                          Case{"ID_Genesis", u"Gone\\a.emf"}, Case{"ID_Strech", u"Gone\\b.jpg"}}) {
        const QString target = folder.path(U(c.file));
        // The handler refers to this round's target, so it is set anew in each round and removed
        // after the loop.
        FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return target; });
        // The sized save alone opens the conversion dialog first, and its OK has to be pressed
        // before the file is asked for.
        if (QByteArray(c.tool) == "ID_Strech")
            QTimer::singleShot(0, [] {
                if (auto* conv = qobject_cast<dDrawConv*>(QApplication::activeModalWidget()))
                    conv->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
        boxes.clear();
        view.toolBar()->tool(QString::fromLatin1(c.tool))->trigger();
        ASSERT_EQ(boxes.size(), 1) << c.tool << " " << target.toStdString();
        EXPECT_TRUE(boxes[0].prompt.startsWith(U(u"エラー番号：76"))) << boxes[0].prompt.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    FileChooser::setSaveHandler({});
    view.close();
    flush();
}

// The handler stands in for the printer, so nothing reaches paper. One command must hand over one
// document of one page.
TEST_F(DrawView, PrintRecomposesAndPrintsTheSheet) {
    addProperty(99, 0);
    dDrawView& view = shown(request(99));
    int printed = 0, pages = 0;
    PrintJob::setHandler([&](const PageDocument& doc, QString*) {
        ++printed;
        pages = doc.pageCount();
        return PrintJob::Result::Printed;
    });
    view.toolBar()->tool(QStringLiteral("ID_Print"))->trigger();
    PrintJob::setHandler({});
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(pages, 1);
    view.close();
    flush();
}

// The print runs under the hourglass; the printer dialog on the way is the user's and shows
// the normal pointer. Cancelled, nothing is printed and no hourglass is left.
TEST_F(DrawView, ThePrinterDialogOfAPrintShowsTheNormalPointer) {
    addProperty(99, 0);
    dDrawView& view = shown(request(99));
    // With no handler set the print takes its real way through the printer dialog.
    PrintJob::setHandler({});
    // Both flags begin at the value that fails, so a dialog that never appears cannot pass
    // unnoticed.
    bool asked = false, pointerSetInDialog = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        asked = true;
        pointerSetInDialog = QApplication::overrideCursor() != nullptr;
        dialog->reject();
    });
    view.toolBar()->tool(QStringLiteral("ID_Print"))->trigger();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(pointerSetInDialog);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    view.close();
    flush();
}

// Goes through the display settings twice, first with Cancel and then with OK, on the same open
// view. Settings apply only after OK, while the pattern list is filled again either way because
// patterns can be added in the dialog.
TEST_F(DrawView, DisplaySettingsApplyAfterOkAndRefillThePatterns) {
    addProperty(100, 0);
    db.execute(QStringLiteral("INSERT INTO 図面マスタ (種別, パターン名, 既定, マスタ, 表示位置, 項目分割, 設定項目, "
                              "設定項目表示名) VALUES (0, ?, -1, 0, 0, 1, '||', '||')"),
               {U(u"店頭用")});
    dDrawView& view = shown(request(100));
    ToolBar* t = view.toolBar();
    auto* combo = qobject_cast<QComboBox*>(t->toolWidget(QStringLiteral("ID_PatternSet")));
    // Read once before the loop. That works because Cancel comes first and must leave the value
    // alone.
    const qint32 before = view.sheetDocument()->Extend();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        int kind = -1;
        // The hook is given the dialog when it is shown, so it can be filled in and answered
        // without a user.
        dDrawSetEx::setShowHook([&](dDrawSetEx& d) {
            kind = d.loadedKind();
            d.findChild<QCheckBox*>(QStringLiteral("chkExtend2"))->setChecked(true);
            d.findChild<QLineEdit*>(QStringLiteral("txtSign"))->setText(QStringLiteral("◆"));
            // A pattern added meanwhile shows in the view's list afterwards.
            db.execute(QStringLiteral("INSERT INTO 図面マスタ (種別, パターン名, 既定, マスタ, 表示位置, 項目分割, 設定項目, "
                                      "設定項目表示名) VALUES (0, ?, 0, 0, 0, 1, '||', '||')"),
                       {ok ? U(u"FAX用") : U(u"控え")});
            ok ? d.cmdOk_Click() : d.cmdCancel_Click();
        });
        t->tool(QStringLiteral("ID_DrawSet"))->trigger();
        EXPECT_EQ(kind, 0);
        // One pattern at the start and one more in each round: 2 after Cancel, 3 after OK.
        EXPECT_EQ(combo->count(), ok ? 3 : 2);
        EXPECT_EQ(combo->currentText(), U(u"店頭用"));
        EXPECT_EQ(view.changed(), ok);
        // The second extend box is the bit of value 2, added to whatever was set before.
        EXPECT_EQ(view.sheetDocument()->Extend(), ok ? (before | 2) : before);
        EXPECT_EQ(view.sheetDocument()->ToksyokSign(), ok ? QStringLiteral("◆") : QStringLiteral("■"));
        EXPECT_EQ(t->tool(QStringLiteral("ID_Option_Fee"))->isEnabled(), ok);
    }
    dDrawSetEx::setShowHook({});
    view.setChanged(false);
    view.close();
    flush();
}


// A stored size is used if it is large enough, and each dimension below the least is raised by
// itself. An entry that was never stored, or holds the default of 500 by 350, gives 1200 by 950
// instead.
TEST_F(DrawView, TheStoredSizeIsKeptAndAnyLessTakesTheLeast) {
    addProperty(30, 0);
    struct Case {
        WindowPlacement stored;
        QSize expected;
    };
    // Sizes are stored in twips at 15 to the pixel. In the third case the width of 520 is kept
    // while the height of 400 is raised to 480; in the last both are kept.
    const Case cases[] = {
        // never stored (or the table's default): the landscape page at a readable size
        {WindowPlacement{}, {1200, 950}},
        {WindowPlacement{0, 0, 500 * 15, 350 * 15, 0}, {1200, 950}},
        {WindowPlacement{0, 0, 520 * 15, 400 * 15, 0}, {520, 480}},
        {WindowPlacement{15 * 20, 15 * 10, 640 * 15, 520 * 15, 0}, {640, 520}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.Width);
        // The view's own entry in the table of window places. It must be set before opening, as
        // the size is taken from it then.
        WindowStateTable[45] = c.stored;
        dDrawView& view = shown(request(30, 1));
        ASSERT_TRUE(view.isVisible());
        EXPECT_EQ(view.size(), c.expected);
        view.close();
        flush();
    }
}
