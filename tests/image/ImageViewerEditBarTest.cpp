// The image dialog's edit bar: its fourteen keys read at open and written at close, the
// position kept inside the work area, annotations merged at close as one undo step, and
// the stamp panel that follows the chosen drawing tool.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include "ImageViewerFixture.h"
#include "image/viewer/cImageViewSettings.h"
#include "platform/image/AnnotationLayer.h"
#include "platform/image/EditBar.h"
#include "platform/image/ImageWorkspace.h"
#include "platform/ini/cPrivateProfile.h"

// Opens a picture file in the viewer, works its edit bar and checks the bar's settings, the merged
// picture and the stamp panel. A test writes the EditBar keys it needs, stores its steps in
// onShown and calls ExtendViewDlg; the bar reads the keys when ID_Image_Edit opens it. Drawn
// objects stay on the annotation layer until the bar closes, and become part of the picture then.
// The bar also closes when another tool starts or the dialog ends, so the stored keys are checked
// after the call returns. The stamp panel follows the chosen tool on a timer tick, which tests
// call directly to avoid waiting.
class ImageViewerEditBarTest : public ImageViewerTest {
protected:
    // The text prompt is static and outlives the test that set it, so it is cleared here before
    // the base class tears down.
    void TearDown() override {
        AnnotationLayer::setTextPrompt({});
        ImageViewerTest::TearDown();
    }
    // Makes the folder first, because QImage::save does not create one. A failed save is an
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    QString whitePicture(const QString& relative) {
        const QString p = native(relative);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QImage white(120, 80, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_TRUE(white.save(p, "PNG"));
        return p;
    }
    void setKey(const QString& key, const QString& value) {
        // The local name hides the fixture's path of the same name, hence this->ini below.
        cPrivateProfile ini;
        ini.setFileName(this->ini);
        ini.setSectionName(QStringLiteral("ImageProperty"));
        ini.setKeyName(key);
        ini.SetString(value);
    }
    // Returns the stored text as it stands, which shows how a value was written;
    // cImageViewEditBar::Read gives the converted values instead.
    QString key(const QString& name) {
        cPrivateProfile ini;
        ini.setFileName(this->ini);
        ini.setSectionName(QStringLiteral("ImageProperty"));
        ini.setKeyName(name);
        return ini.GetString();
    }
    static QRect work() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The edit bar opened and the text "済" drawn, blue on red, at the picture's corner.
    static AnnotationLayer* drawRedText(dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_Image_Edit"));
        AnnotationLayer* layer = v.annotationLayer();
        v.editBar()->chooseTool(AnnotationLayer::ToolText);
        // The colours are set before draw so that the new object takes them. Start and end are the
        // same point, and the object stays on the layer, unmerged.
        layer->setForeColor(Qt::blue);
        layer->setBackColor(Qt::red);
        layer->draw(QPointF(5, 5), QPointF(5, 5), QStringLiteral("済"));
        return layer;
    }
    // Whether the picture's corner shows the red of drawRedText.
    static bool cornerIsRed(const QImage& picture) {
        // Looks through the top-left 60 x 40 pixels and stops at the first hit. White (255, 255,
        // 255) fails on green and the blue of the text (0, 0, 255) fails on red, so the background
        // colour is what counts.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (qRed(picture.pixel(x, y)) > 200 && qGreen(picture.pixel(x, y)) < 80)
                    return true;
        return false;
    }
    // An 8 x 8 stamp picture of one colour; its top-left pixel another when given.
    QString stampPicture(const QString& relative, QColor fill, QColor corner = {}) {
        // The folder must exist already; the tests here call whitePicture first, which creates it.
        const QString p = native(relative);
        QImage s(8, 8, QImage::Format_RGB32);
        s.fill(fill);
        // A default QColor is invalid, so without a third argument the stamp stays one colour.
        if (corner.isValid())
            s.setPixel(0, 0, corner.rgb());
        EXPECT_TRUE(s.save(p, "BMP"));
        return p;
    }
};

TEST_F(ImageViewerEditBarTest, OpenAndCloseWithoutDrawingRewritesTheKeysOnly) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = whitePicture(QStringLiteral("free\\plain.png"));
    // Only the left is out of range: bottom() is y + height - 1, the last row inside the work
    // area. No green key is set, and it is expected to read as 0.
    setKey(QStringLiteral("EditBar.Left"), QStringLiteral("-1"));
    setKey(QStringLiteral("EditBar.Top"), QString::number(work().bottom()));
    setKey(QStringLiteral("EditBar.FontBold"), QStringLiteral("2"));
    setKey(QStringLiteral("EditBar.StampTransRed"), QStringLiteral("255"));
    setKey(QStringLiteral("EditBar.StampTransBlue"), QStringLiteral("128"));
    onShown = [&](dImageViewEx& v) {
        // Taken before the bar opens, to show at the end that opening and closing it without
        // drawing neither marks the picture as changed nor replaces the undo image.
        const bool modified = v.IsModified;
        const QImage undo = v.ToolUndoImage;
        v.ToolbarCommand(QStringLiteral("ID_Image_Edit"));
        ASSERT_EQ(v.ToolState, dImageViewEx::ToolEditBar);
        EXPECT_TRUE(v.editBar()->isVisible());
        EXPECT_EQ(v.editBar()->windowTitle(), QStringLiteral("編集"));
        EXPECT_EQ(v.editBar()->pos().x(), 0) << "a stored left of -1 opens at 0";
        EXPECT_TRUE(v.selFunctionTimer()->isActive());
        EXPECT_EQ(v.selFunctionTimer()->interval(), 10);
        EXPECT_FALSE(v.tool(QStringLiteral("ID_Image_Undo"))->isEnabled());
        EXPECT_TRUE(v.annotationLayer()->textFont().bold()) << "any value other than 0 is on";
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lbTransColor(0)"))->text(), QStringLiteral("R = 255"));
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lbTransColor(1)"))->text(), QStringLiteral("G = 0"));
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lbTransColor(2)"))->text(), QStringLiteral("B = 128"));
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("picTransColor"))->palette().window().color(),
                  QColor(255, 0, 128));
        // Another toolbar command ends the edit bar; there is no separate close step here.
        v.ToolbarCommand(QStringLiteral("ID_Image_Refresh"));
        EXPECT_EQ(v.ToolState, dImageViewEx::ToolNone);
        EXPECT_FALSE(v.editBar()->isVisible());
        EXPECT_FALSE(v.selFunctionTimer()->isActive());
        EXPECT_EQ(v.IsModified, modified);
        EXPECT_EQ(v.ToolUndoImage, undo);
    };
    d.ExtendViewDlg(nullptr, file, true);
    const cImageViewEditBar stored = cImageViewEditBar::Read(ini);
    // The 2 was read as on, and the close writes the normalised 1 in its place.
    EXPECT_EQ(key(QStringLiteral("EditBar.FontBold")), QStringLiteral("1")) << "written back as 1";
    EXPECT_EQ(stored.StampTransRed, 255);
    EXPECT_EQ(stored.StampTransGreen, 0);
    EXPECT_EQ(stored.StampTransBlue, 128);
    cPrivateProfile section;
    section.setFileName(ini);
    section.setSectionName(QStringLiteral("ImageProperty"));
    QStringList written;
    // GetSectionValues gives whole lines, so "EditBar.Left=0" is cut at the equals sign to
    // "EditBar.Left". The joined names are printed if the count is not 14.
    for (const QString& line : section.GetSectionValues())
        if (line.startsWith(QStringLiteral("EditBar.")))
            written << line.section(u'=', 0, 0);
    EXPECT_EQ(written.size(), 14) << written.join(u',').toStdString();
    // This test does not set the key, so the value comes from the bar: 16777215 is 0xFFFFFF,
    // white, stored as a decimal number.
    EXPECT_EQ(key(QStringLiteral("EditBar.BackColor")), QStringLiteral("16777215"));
}

TEST_F(ImageViewerEditBarTest, PositionKeptOnlyInsideTheWorkArea) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = whitePicture(QStringLiteral("free\\pos.png"));
    struct Case {
        int left, top;
        int wantLeft, wantTop;
    };
    const QRect w = work();
    // The limit is x + width, one more than QRect::right(). With a work area 1920 wide starting at
    // 0, a left of 1920 stays and 1921 goes to 0.
    const Case cases[] = {
        {-1, -1, 0, 0},
        {w.x() + w.width() + 1, w.y() + w.height() + 1, 0, 0},
        {10, 20, 10, 20},
        {w.x() + w.width(), w.y() + w.height(), w.x() + w.width(), w.y() + w.height()},  // the edge itself stays
    };
    for (const Case& c : cases) {
        setKey(QStringLiteral("EditBar.Left"), QString::number(c.left));
        setKey(QStringLiteral("EditBar.Top"), QString::number(c.top));
        onShown = [&](dImageViewEx& v) {
            v.ToolbarCommand(QStringLiteral("ID_Image_Edit"));
            EXPECT_EQ(v.editBar()->pos(), QPoint(c.wantLeft, c.wantTop)) << c.left << "," << c.top;
        };
        d.ExtendViewDlg(nullptr, file, true);
        const cImageViewEditBar stored = cImageViewEditBar::Read(ini);
        // The handler leaves the bar open, so ending the dialog has to write the keys. A position
        // that was out of range is stored as 0, 0, not as it was read.
        EXPECT_EQ(QPoint(stored.Left, stored.Top), QPoint(c.wantLeft, c.wantTop)) << "written at the forced close";
    }
}

TEST_F(ImageViewerEditBarTest, DrawnTextIsMergedAtCloseAndUndoneInOneStep) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = whitePicture(QStringLiteral("free\\text.png"));
    AnnotationLayer::setTextPrompt([](QWidget*) { return QStringLiteral("済"); });
    onShown = [&](dImageViewEx& v) {
        // QImage shares its data until one side is changed, so this copy keeps the old pixels when
        // the text is merged into the picture.
        const QImage before = v.picture();
        AnnotationLayer* layer = drawRedText(v);
        EXPECT_TRUE(v.HasUnsavedChanges()) << "drawn objects count as unsaved";
        v.RefreshTools();
        EXPECT_TRUE(v.tool(QStringLiteral("ID_Save"))->isEnabled());
        EXPECT_EQ(v.picture(), before) << "not merged while the bar is open";
        // Starting another tool closes the edit bar, and that close merges the text, empties the
        // layer and sets IsModified.
        v.ToolbarCommand(QStringLiteral("ID_Image_Resize"));
        EXPECT_EQ(v.ToolState, dImageViewEx::ToolResize);
        EXPECT_FALSE(layer->holdsObjects());
        EXPECT_TRUE(v.IsModified);
        EXPECT_NE(v.picture(), before) << "the text is part of the picture";
        EXPECT_TRUE(cornerIsRed(v.picture()));
        v.ToolbarCommand(QStringLiteral("ID_Image_Undo"));
        // QImage comparison also looks at the format, which merging and undoing may change. Both
        // sides are brought to RGB32, so that just the colours are compared.
        EXPECT_EQ(v.picture().convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32))
            << "one undo returns to the picture before the edit bar";
        // A changed picture makes the viewer ask at its close; clearing the flag leaves it nothing
        // to ask.
        v.IsModified = false;
    };
    d.ExtendViewDlg(nullptr, file, true);
}

TEST_F(ImageViewerEditBarTest, StampPanelFollowsTheToolAndAMissingFileIsAskedFor) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = whitePicture(QStringLiteral("free\\stamp.png"));
    const QString stamp = stampPicture(QStringLiteral("free\\stamp.bmp"), Qt::black, QColor(0, 0, 255));
    // This file is not created, so the stored stamp name points to nothing.
    setKey(QStringLiteral("EditBar.StampBmpFile"), native(QStringLiteral("free\\gone.bmp")));
    QStringList asked, preset;
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        asked << r.title;
        preset << r.fileName;
        // The title is appended first, so the size is 1 during the first call: that one returns an
        // empty name, as a cancelled dialog does, and later calls return the real stamp.
        return asked.size() == 1 ? QString() : stamp;
    });
    onShown = [&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_Image_Edit"));
        v.editBar()->chooseTool(AnnotationLayer::ToolStamp);
        // Choosing the tool does not itself bring up the panel; the tick notices the change, shows
        // panel 5 and checks the stamp file.
        v.selFunctionTick();
        EXPECT_EQ(v.shownPanel(), 5);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("スタンプ画像が見つかりません。ファイルを選択してください"));
        EXPECT_EQ(boxes[0].title, QStringLiteral("画像編集"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], QStringLiteral("スタンプする画像ファイルを選択してください"));
        EXPECT_EQ(preset.value(0), QStringLiteral("gone.bmp")) << "the current stamp is the preset name";
        EXPECT_EQ(v.annotationLayer()->stampFile(), native(QStringLiteral("free\\gone.bmp")))
            << "a cancelled choice keeps the missing name";
        v.selFunctionTick();
        EXPECT_EQ(boxes.size(), 1) << "one message per choice of the stamp";
        v.editBar()->chooseTool(AnnotationLayer::ToolLine);
        v.selFunctionTick();
        EXPECT_EQ(v.shownPanel(), -1) << "another tool hides the panel";
        // Leaving the stamp tool and coming back counts as a new choice, so the file is checked
        // again, and this time the chooser returns the existing stamp.
        v.editBar()->chooseTool(AnnotationLayer::ToolStamp);
        v.selFunctionTick();
        EXPECT_EQ(v.shownPanel(), 5);
        EXPECT_EQ(boxes.size(), 2) << "the missing file is reported again";
        EXPECT_EQ(v.annotationLayer()->stampFile(), stamp);
        EXPECT_EQ(QDir::currentPath(), QDir(AppEnv::appPath(QString())).absolutePath());
        // The stamp is drawn with its transparent colour masked (black here).
        const QImage& masked = v.annotationLayer()->stampImage();
        // No StampTrans keys are set, so the transparent colour is 0, 0, 0. Pixel (3, 3) is black
        // and becomes clear; the blue corner pixel stays opaque.
        ASSERT_FALSE(masked.isNull());
        EXPECT_EQ(qAlpha(masked.pixel(3, 3)), 0);
        EXPECT_EQ(qAlpha(masked.pixel(0, 0)), 255);
        v.IsModified = false;
    };
    d.ExtendViewDlg(nullptr, file, true);
    // The stamp picked in the dialog replaces gone.bmp in the settings when the bar closes.
    EXPECT_EQ(cImageViewEditBar::Read(ini).StampBmpFile, stamp);
}

// The × of the stamp settings closes the edit bar with its drawings merged: 保存 then
// writes them into the file.
TEST_F(ImageViewerEditBarTest, ClosingTheStampPanelKeepsTheDrawingsForTheSave) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = whitePicture(QStringLiteral("free\\stamped.png"));
    const QString stamp = stampPicture(QStringLiteral("free\\mark.bmp"), Qt::red);
    setKey(QStringLiteral("EditBar.StampBmpFile"), stamp);
    AnnotationLayer::setTextPrompt([](QWidget*) { return QStringLiteral("済"); });
    onShown = [&](dImageViewEx& v) {
        AnnotationLayer* layer = drawRedText(v);
        v.editBar()->chooseTool(AnnotationLayer::ToolStamp);
        v.selFunctionTick();
        ASSERT_EQ(v.shownPanel(), 5);
        // The number in the button's name is the panel number, 5 for the stamp settings.
        auto* close = v.findChild<QAbstractButton*>(QStringLiteral("pbToolsClose(5)"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        // An empty layer means that the text is already in the picture, which the save needs: it
        // is triggered after the bar has closed.
        EXPECT_FALSE(layer->holdsObjects());
        v.RefreshTools();
        v.tool(QStringLiteral("ID_Save"))->trigger();
    };
    d.ExtendViewDlg(nullptr, file, true);
    // Loaded from disk after the dialog has ended, so the check does not rest on the viewer's own
    // image. The red comes from the text's background, as no stamp was placed.
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_TRUE(cornerIsRed(saved)) << "the drawing is in the saved file";
}

TEST_F(ImageViewerEditBarTest, ADrawnObjectIsSelectedAndMovedWithTheSelectionToolBeforeItIsMerged) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = whitePicture(QStringLiteral("free\\move.png"));
    onShown = [&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_Image_Edit"));
        AnnotationLayer* layer = v.annotationLayer();
        auto* ws = v.findChild<ImageWorkspace*>();
        ASSERT_NE(ws, nullptr);
        v.editBar()->chooseTool(AnnotationLayer::ToolRectangle);
        layer->setForeColor(Qt::red);
        // Maps picture coordinates to the layer's view coordinates, which the mouse events need.
        // The transform is copied once, so the zoom must not change during the test.
        const QTransform toView = ws->transform();
        auto view = [&](QPointF image) { return toView.map(image).toPoint(); };
        QTest::mousePress(layer, Qt::LeftButton, {}, view({10, 10}));
        QTest::mouseMove(layer, view({30, 30}));
        QTest::mouseRelease(layer, Qt::LeftButton, {}, view({30, 30}));
        ASSERT_EQ(layer->objects().size(), 1);

        QTest::mouseClick(v.editBar()->toolButton(AnnotationLayer::ToolSelect), Qt::LeftButton);
        QTest::mousePress(layer, Qt::LeftButton, {}, view({50, 50}));  // beside it: nothing selected
        QTest::mouseRelease(layer, Qt::LeftButton, {}, view({50, 50}));
        EXPECT_EQ(layer->selectedObject(), -1);
        QTest::mousePress(layer, Qt::LeftButton, {}, view({10, 20}));  // on its left edge
        EXPECT_EQ(layer->selectedObject(), 0);
        // The release point decides, not the last move: from (10, 20) to (70, 50) is a shift of
        // 60, 30. The box goes from (10, 10) to (70, 40) and keeps its width of 20. The tolerance
        // allows for rounding to whole view pixels.
        QTest::mouseMove(layer, view({50, 40}));
        QTest::mouseRelease(layer, Qt::LeftButton, {}, view({70, 50}));
        const QRectF moved = AnnotationLayer::objectBox(layer->objects()[0]);
        EXPECT_NEAR(moved.left(), 70, 1.5);
        EXPECT_NEAR(moved.top(), 40, 1.5);
        EXPECT_NEAR(moved.width(), 20, 0.5);

        v.ToolbarCommand(QStringLiteral("ID_Image_Resize"));  // closes the bar: merged where it lies now
        const QImage merged = v.picture().convertToFormat(QImage::Format_RGB32);
        // The old left edge is white again, so the rectangle was merged once, at its new place.
        // The next checks read the new left edge at half height, about (70, 50).
        EXPECT_EQ(merged.pixel(10, 20), qRgb(255, 255, 255));
        EXPECT_EQ(qRed(merged.pixel(int(moved.left()), int(moved.center().y()))), 255);
        EXPECT_LT(qGreen(merged.pixel(int(moved.left()), int(moved.center().y()))), 80);
        v.IsModified = false;
    };
    d.ExtendViewDlg(nullptr, file, true);
}

// Without a stamp file the stamp dialog opens in the program folder's Temp\.
TEST_F(ImageViewerEditBarTest, TheStampDialogStartsInTempWithoutAStampFile) {
    dImageViewEx& d = dImageViewEx::instance();
    const QString file = whitePicture(QStringLiteral("free\\nostamp.png"));
    setKey(QStringLiteral("EditBar.StampBmpFile"), QString());
    QStringList folders;
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        folders << r.folder;
        return QString();
    });
    onShown = [&](dImageViewEx& v) {
        v.ToolbarCommand(QStringLiteral("ID_Image_Edit"));
        v.editBar()->chooseTool(AnnotationLayer::ToolStamp);
        v.selFunctionTick();
        ASSERT_EQ(v.shownPanel(), 5);
        ASSERT_TRUE(v.annotationLayer()->stampFile().isEmpty());
        auto* preview = v.findChild<QLabel*>(QStringLiteral("ImageKit3"));
        ASSERT_NE(preview, nullptr);
        QTest::mouseDClick(preview, Qt::LeftButton);
        // Exactly one request: the tick that showed the panel opened no dialog, unlike with a
        // stored name whose file is missing. The double click on the preview did.
        ASSERT_EQ(folders.size(), 1);
        // absolutePath on both sides evens out separators and the trailing one before comparing.
        EXPECT_EQ(QDir(folders[0]).absolutePath(), QDir(AppEnv::appPath(QStringLiteral("Temp\\"))).absolutePath());
        v.IsModified = false;
    };
    d.ExtendViewDlg(nullptr, file, true);
    // The handler refers to the local folders list, so it is dropped before that list goes out of
    // scope.
    FileChooser::setHandler({});
}
