// The builder's thumbnails as the user adds, drops and deletes slides: the names the
// copies get in the slide store, the limit of the list, files that are no pictures,
// the numbering of the entries and what deleting does to loaded and new slides.
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QImageWriter>
#include <QScrollBar>
#include <QCursor>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "platform/dialogs/NormalPointer.h"
#include "support/ClickGestures.h"
#include "webui/flash/cLVWFlashThumb.h"
#include "webui_flash/FlashBuilderFixture.h"
#include "webui_flash/JpegMarkers.h"

namespace FlashBuilderTest {

// Each test starts with a complete, chosen player set and then opens the builder over a slide
// store in Temp/flash/images0. Saved slides have to be on disk, as pictures plus lines in
// imagelist.lst, before open(); further ones come in through the file dialog, a drop or the
// property grid. The results are read from three sides that must agree: the entries of the list
// widget, the manager's slides and the files in the store.
class FlashThumbnails : public FlashBuilderFixture {
protected:
    void SetUp() override {
        FlashBuilderFixture::SetUp();
        playerSet();
        chooseSet();
    }
    // Can return null after recording the failure, so callers assert on the result before using
    // it. The fixed size gives the tests that click or scroll by position a known layout.
    fHpFlash* open() {
        fHpFlash* w = openFromUploadWindow();
        EXPECT_NE(w, nullptr);
        if (w)
            w->resize(1200, 800);
        return w;
    }
    static QListWidget* thumbs(fHpFlash* w) { return child<QListWidget>(w, QStringLiteral("ListView1")); }
    static QStringList texts(fHpFlash* w) {
        QStringList t;
        for (int i = 0; i < thumbs(w)->count(); ++i)
            t << thumbs(w)->item(i)->text();
        return t;
    }
    // File name and display name of the shown slides, in list order.
    static QStringList slides(fHpFlash* w) {
        QStringList s;
        // Slides whose action is 4 or higher are left out, so the manager's list can hold more
        // slides than this returns. A shown slide reads like house.jpg=house.
        for (const auto& slide : w->manager()->ThumbList().GroupItems())
            if (slide->Action() < 4)
                s << slide->Tag() + u'=' + slide->Name();
        return s;
    }
    // ID_Append with the file dialog answering path.
    void appendFile(fHpFlash* w, const QString& path) {
        // The path is captured by value because the handler stays installed after this method
        // returns.
        FileChooser::setHandler([path](const FileChooser::OpenRequest&) { return path; });
        w->findChild<QAction*>(QStringLiteral("ID_Append"))->trigger();
    }
    static void dropOn(fHpFlash* w, const QStringList& paths) {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        mime->setUrls(urls);
        // As a drag does: entering, then the drop.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        // Both events are delivered directly and not queued, so the whole drop has run when the
        // method returns and callers can check its outcome at once. It is also why the mime data,
        // which the events only point to, can be deleted right after.
        QCoreApplication::sendEvent(thumbs(w)->viewport(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(thumbs(w)->viewport(), &drop);
        delete mime;
    }
    // Sources lie in photos, apart from the slide store, so a file found in the store is a copy
    // the builder made.
    void source(const QString& name, int w = 320, int h = 240) { picture(QStringLiteral("photos/") + name, w, h); }
    QString sourcePath(const QString& name) const { return folder.path(QStringLiteral("photos/") + name); }
    // The window over a saved slide old.jpg and an added one a.jpg (null when it did not open).
    fHpFlash* openWithSavedAndAdded() {
        // The picture and its line in imagelist.lst together make a saved slide. It takes row 0,
        // and a.png, appended after opening, takes row 1 as a.jpg; tests count on this order.
        picture(QStringLiteral("Temp/flash/images0/old.jpg"), 64, 48);
        touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), "old.jpg|0|0|||||\r\n");
        source(QStringLiteral("a.png"));
        fHpFlash* w = open();
        if (w)
            appendFile(w, sourcePath(QStringLiteral("a.png")));
        return w;
    }
};

TEST_F(FlashThumbnails, ARefreshKeepingThePlaceKeepsTheSelectionAndTheStripAtItsAnchor) {
    QByteArray lines;
    // Fifteen slides are meant to be wider than the strip. The scroll bar's maximum is asserted
    // below, since without anything to scroll the test would show nothing.
    for (int i = 1; i <= 15; ++i) {
        const QString name = QStringLiteral("s%1.jpg").arg(i);
        picture(QStringLiteral("Temp/flash/images0/") + name, 64, 48);
        lines += name.toLatin1() + "|0|0|||||\r\n";
    }
    touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), lines);
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    w->findChild<QToolButton*>(QStringLiteral("rbnEdit"))->setChecked(true);
    QListWidget* list = thumbs(w);
    // Lets the pending layout run first; the scroll range and the item rectangles are read after
    // it.
    QCoreApplication::processEvents();
    ASSERT_EQ(list->count(), 15);
    QScrollBar* strip = list->horizontalScrollBar();
    ASSERT_GT(strip->maximum(), 0);
    // Row 13 is the last but one of fifteen, far enough to the right that the strip has to leave
    // its start to show it. ClearAndSelect makes it both the current and the one selected item.
    list->setCurrentItem(list->item(13), QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(13));
    QCoreApplication::processEvents();
    const int place = strip->value();
    ASSERT_GT(place, 0);
    // The key is compared and not an item pointer, so the check holds even if the refresh builds
    // the items anew.
    const QString key = w->thumbnail()->selected();
    w->thumbnail()->Refresh(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->thumbnail()->selected(), key);
    // The exact scroll position is not required. The strip must not have jumped back to its start,
    // and the current thumbnail must be at least partly in view.
    EXPECT_GT(strip->value(), 0);
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(list->currentItem())));

    // A click on the empty space of the list is a click of the list too, without a thumbnail.
    int clicks = 0, thumbClicks = 0;
    QObject::connect(w->thumbnail(), &cLVWFlashThumb::Click, [&] { ++clicks; });
    QObject::connect(w->thumbnail(), &cLVWFlashThumb::ThumbClick, [&] { ++thumbClicks; });
    const QPoint empty(list->viewport()->width() - 2, list->viewport()->height() - 2);
    // Makes sure that the spot near the bottom right corner really is empty; over a thumbnail the
    // click would raise ThumbClick too and the counts below would be wrong.
    ASSERT_EQ(list->itemAt(empty), nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(thumbClicks, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->currentItem()).center());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(thumbClicks, 1);
    // A release alone, one outside the list, and a right click are no Click.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, empty);
    // Pressed inside and released outside: a press alone does not count, the release has to fall
    // in the list as well.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, empty);
    // A right click may open the command menu. It is closed here because an open popup would take
    // the input that follows.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    EXPECT_EQ(clicks, 2);
}

// While the window rests (a drop of files runs with it disabled and lets events in), the
// thumbnails raise no mouse event: no slide editor, no command menu.
TEST_F(FlashThumbnails, TheThumbnailsOfARestingWindowRaiseNoMouseEvent) {
    picture(QStringLiteral("Temp/flash/images0/s1.jpg"), 64, 48);
    touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), "s1.jpg|0|0|||||\r\n");
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    w->findChild<QToolButton*>(QStringLiteral("rbnEdit"))->setChecked(true);
    QListWidget* list = thumbs(w);
    QCoreApplication::processEvents();
    ASSERT_EQ(list->count(), 1);
    QStringList raised;
    cLVWFlashThumb* thumbnail = w->thumbnail();
    QObject::connect(thumbnail, &cLVWFlashThumb::MouseDown, [&](int b, int, float, float) { raised << QStringLiteral("down%1").arg(b); });
    QObject::connect(thumbnail, &cLVWFlashThumb::MouseUp, [&](int b) { raised << QStringLiteral("up%1").arg(b); });
    QObject::connect(thumbnail, &cLVWFlashThumb::Click, [&] { raised << QStringLiteral("click"); });
    QObject::connect(thumbnail, &cLVWFlashThumb::DblClick, [&] { raised << QStringLiteral("double"); });
    const QPoint at = list->visualItemRect(list->item(0)).center();
    // Disabling the window disables its child widgets too, so the list gets these events in the
    // same state as during a drop.
    w->setEnabled(false);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(raised.isEmpty()) << raised.join(u' ').toStdString();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    w->setEnabled(true);
    // The same spot is clicked again once the window is enabled. The three signals show that the
    // position hits the thumbnail and the connections work, so the silence before came from the
    // disabled window.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(raised, (QStringList{QStringLiteral("down1"), QStringLiteral("up1"), QStringLiteral("click")}));
}

TEST_F(FlashThumbnails, PicturesAddedTwiceGetNumberedCopies) {
    source(QStringLiteral("house.png"));
    source(QStringLiteral("house(1).png"));
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    appendFile(w, sourcePath(QStringLiteral("house.png")));
    appendFile(w, sourcePath(QStringLiteral("house.png")));
    appendFile(w, sourcePath(QStringLiteral("house(1).png")));
    // The first copy is house.jpg and the second house(1).jpg. The third source is itself called
    // house(1), a name already taken, and becomes house(2) and not house(1)(1): the number in the
    // name is counted on. The display name follows the copy, not the source.
    EXPECT_EQ(slides(w), (QStringList{QStringLiteral("house.jpg=house"), QStringLiteral("house(1).jpg=house(1)"),
                                      QStringLiteral("house(2).jpg=house(2)")}));
    // The entries are numbered by their place in the list, with full-width digits, so texts in
    // comparisons need these characters.
    EXPECT_EQ(texts(w), (QStringList{QStringLiteral("No.１"), QStringLiteral("No.２"), QStringLiteral("No.３")}));
    for (const char* f : {"house.jpg", "house(1).jpg", "house(2).jpg"})
        EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/") + QString::fromLatin1(f)))) << f;
    // The limit of 20 applies here without FlashMaxCount being set by the test.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("ID_Count"))->text(), u"画像数 3 / 20");
}

// Adding a picture asks nothing about the player files, and the slide list's columns
// fit their contents after the list is rebuilt.
TEST_F(FlashThumbnails, APictureIsAddedWithoutThePlayerFilesAndTheListFitsItsName) {
    source(QStringLiteral("a-very-long-picture-name-for-the-list.png"));
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    // The player files go after the window has opened, and the boxes are cleared after that, so
    // any box found later comes from adding the picture.
    QDir(folder.path(set())).removeRecursively();
    boxes.clear();
    appendFile(w, sourcePath(QStringLiteral("a-very-long-picture-name-for-the-list.png")));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    ASSERT_EQ(slides(w).size(), 1);
    FlexGrid* list = child<FlexGrid>(w, QStringLiteral("VSFlexGridL"));
    // Rows() counts the header, so one slide gives two rows and its data stands in row 1.
    ASSERT_EQ(list->Rows(), 2);
    const QString name = list->TextMatrix(1, 2);
    // TextMatrix counts one column more on the left than the view does, so column 2 there is
    // column 1 for columnWidth. Mixing the two would compare the name with its neighbour's width.
    EXPECT_GE(list->columnWidth(1), list->fontMetrics().horizontalAdvance(name));
}

// The copy an added picture gets in the slide store is a quality 100 JPEG, progressive
// exactly when the source is a progressive JPEG.
TEST_F(FlashThumbnails, AddedPicturesAreStoredAtFullQualityAndKeepAProgressiveForm) {
    const struct {
        const char* file;
        bool progressive;
        // The JPEG frame marker expected in the copy: C2 for a progressive picture, C0 for a
        // baseline one. The PNG has no scan form to keep and expects the baseline marker.
        int frame;
    } cases[] = {{"scan.jpg", true, 0xC2}, {"plain.jpg", false, 0xC0}, {"drawn.png", false, 0xC0}};
    // The image writer does not create missing folders, so this has to come before the first
    // write.
    QDir().mkpath(folder.path(QStringLiteral("photos")));
    for (const auto& c : cases) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        QImageWriter writer(sourcePath(QString::fromLatin1(c.file)));
        // The source is written well below 100, so full quality in the stored file cannot come
        // from copying the JPEG unchanged.
        writer.setQuality(70);
        writer.setProgressiveScanWrite(c.progressive);
        ASSERT_TRUE(writer.write(image)) << c.file;
    }
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    for (const auto& c : cases) {
        appendFile(w, sourcePath(QString::fromLatin1(c.file)));
        // Takes the name up to the first dot and adds .jpg, so drawn.png is looked for as
        // drawn.jpg.
        const QString stored = folder.path(QStringLiteral("Temp/flash/images0/") + QString::fromLatin1(c.file).section(u'.', 0, 0)
                                           + QStringLiteral(".jpg"));
        const JpegMarkers::Facts facts = JpegMarkers::read(stored);
        EXPECT_EQ(facts.frame, c.frame) << c.file;
        EXPECT_TRUE(facts.quality100) << c.file;
    }
}

TEST_F(FlashThumbnails, ADoubleClickedPropertyBecomesASlideNamedAfterItsNumber) {
    property(123, 0, true, 0);
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = grid(w);
    ASSERT_EQ(g->Rows(), 2);
    // The view's model leaves out the header row and the first column: data row 1 is index 0
    // there, and ColIndex is reduced by one.
    const QRect cell = g->visualRect(g->model()->index(0, g->ColIndex(QStringLiteral("物件番号")) - 1));
    for (int i = 0; i < 2; ++i) {
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The same property added twice gets a numbered file, 123(1).jpg, but the same display name.
    // This differs from files added from disk, whose display name takes the number too.
    EXPECT_EQ(slides(w), (QStringList{QStringLiteral("123.jpg=物件:123-写真1"), QStringLiteral("123(1).jpg=物件:123-写真1")}));
}

// Space in the grid adds the current row's property only while the mouse pointer rests
// over a data row, not after it left the grid over one.
TEST_F(FlashThumbnails, SpaceAddsThePropertyOnlyWithThePointerOverADataRow) {
    property(123, 0, true, 0);
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    FlexGrid* g = grid(w);
    ASSERT_EQ(g->Rows(), 2);
    const QRect cell = g->visualRect(g->model()->index(0, g->ColIndex(QStringLiteral("物件番号")) - 1));
    // Makes the property's row current before both cases, so the pointer's place is the one thing
    // that differs between them.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    const struct {
        bool pointerOver;
        QStringList slides;
    } cases[] = {{false, {}}, {true, {QStringLiteral("123.jpg=物件:123-写真1")}}};
    // The order matters because slides add up. The case without the pointer runs first and has to
    // leave the list empty, or the second case would find more than its one slide.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointerOver);
        // Both cases first bring the pointer over the data row. The first one then leaves again,
        // so the grid has to forget a row it already knew.
        QCursor::setPos(g->viewport()->mapToGlobal(cell.center()));
        QTest::mouseMove(g->viewport(), cell.center());
        if (!c.pointerOver) {
            // Out through the grid's right edge.
            QCursor::setPos(g->mapToGlobal(QPoint(g->width() + 40, g->height() / 2)));
            // Tells the viewport directly that the pointer is gone, so the test does not depend on
            // the window system reporting the cursor's jump.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(g->viewport(), &leave);
        }
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Space);
        EXPECT_EQ(slides(w), c.slides);
    }
}

TEST_F(FlashThumbnails, AFullListRefusesMoreAfterThePictureWasRead) {
    // The limit equals the number of saved slides written below, so the list opens exactly full
    // and the next picture is the first one too many.
    hp(QStringLiteral("FlashMaxCount"), QStringLiteral("30"));
    QByteArray list;
    for (int i = 1; i <= 30; ++i) {
        const QString name = QStringLiteral("s%1.jpg").arg(i);
        picture(QStringLiteral("Temp/flash/images0/") + name, 64, 48);
        list += name.toLatin1() + "|0|0|||||\r\n";
    }
    touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), list);
    source(QStringLiteral("house.png"));
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(thumbs(w)->count(), 30);
    boxes.clear();
    appendFile(w, sourcePath(QStringLiteral("house.png")));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("|登録できるファイル数は30 までです。　これ以上は登録できません")});
    boxes.clear();
    // Two files are dropped but one box is expected: the refusal ends the drop and is not repeated
    // for each remaining file.
    dropOn(w, {sourcePath(QStringLiteral("house.png")), sourcePath(QStringLiteral("house.png"))});
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(thumbs(w)->count(), 30);
    // A refused picture must leave no copy behind in the store, where it would belong to no slide.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/house.jpg"))));
}

TEST_F(FlashThumbnails, DroppedFilesAreTakenOnlyWhenTheyArePictures) {
    touch(QStringLiteral("docs/notes.txt"), "a note");
    // Same name and content as the note in docs; only the folder differs, and with it the outcome.
    // The one in docs is passed over in silence, while this one is tried as a picture and reported
    // as unreadable. The folder part of the path therefore counts when files are picked out.
    touch(QStringLiteral("gifs/notes.txt"), "a note");
    source(QStringLiteral("garden.jpg"));
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    boxes.clear();
    dropOn(w, {folder.path(QStringLiteral("docs/notes.txt"))});
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(thumbs(w)->count(), 0);
    // The unreadable file comes first on purpose: its box must not end the drop, and garden.jpg
    // after it still becomes a slide.
    dropOn(w, {folder.path(QStringLiteral("gifs/notes.txt")), sourcePath(QStringLiteral("garden.jpg"))});
    EXPECT_EQ(boxes, QStringList{QStringLiteral("|画像の読み取りに失敗しました")});
    EXPECT_EQ(slides(w), QStringList{QStringLiteral("garden.jpg=garden")});
}

// While dropped files are taken in, the builder stays in front of the other windows and
// takes no input, under the hourglass; a box meanwhile comes with the normal pointer.
// However the drop ends, the window is the same shown window as before (not made anew,
// hidden or moved), enabled again and no longer on top.
TEST_F(FlashThumbnails, ADropKeepsTheWindowInFrontAndDisabledUntilItEnds) {
    // The cases share one window and add up to this limit: the first adds one slide, the second
    // none, the third adds house.png as number two and is refused on garden.jpg. Changing their
    // order or number changes what the later ones see.
    hp(QStringLiteral("FlashMaxCount"), QStringLiteral("2"));
    touch(QStringLiteral("gifs/notes.txt"), "a note");
    source(QStringLiteral("garden.jpg"));
    source(QStringLiteral("house.png"));
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    ASSERT_NE(w->windowHandle(), nullptr);
    // Changing window flags through QWidget hides the window and can create a new native one. The
    // id, the visibility and the geometry are compared at each look to catch that.
    const WId id = w->winId();
    const QRect geometry = w->geometry();
    QStringList seen;
    // Notes the state as one line of text, such as "added top disabled hourglass", so a case can
    // compare the whole sequence of looks. The caller works out the hourglass, because a box has
    // to judge it differently from a signal.
    const auto look = [&](const QString& when, bool hourglass) {
        QWindow* handle = w->windowHandle();
        seen << when + (handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint) ? QStringLiteral(" top") : QString()) +
                    (w->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled")) +
                    (hourglass ? QStringLiteral(" hourglass") : QString());
        EXPECT_EQ(w->winId(), id) << when.toStdString();
        EXPECT_TRUE(w->isVisible()) << when.toStdString();
        EXPECT_EQ(w->geometry(), geometry) << when.toStdString();
    };
    // The signal for a changed count comes while the drop is still running, which gives the test a
    // look at the window in the middle of it.
    QObject::connect(w->thumbnail(), &cLVWFlashThumb::ThumbChangeCount, w, [&] {
        look(QStringLiteral("added"), QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        // A box shows the normal pointer, so the override cursor may already be lifted when the
        // handler runs. The box's own note that it came during a wait stands in for it.
        look(r.prompt, MsgBox::cameDuringWait() || QApplication::overrideCursor() != nullptr);
        return int(MsgBox::vbOK);
    });
    const struct {
        const char* name;
        QStringList files;
        QStringList seen;
    } cases[] = {
        {"a picture", {sourcePath(QStringLiteral("garden.jpg"))}, {QStringLiteral("added top disabled hourglass")}},
        {"a file that is no picture",
         {folder.path(QStringLiteral("gifs/notes.txt"))},
         {QStringLiteral("画像の読み取りに失敗しました top disabled hourglass")}},
        {"the list filled up on the way",
         {sourcePath(QStringLiteral("house.png")), sourcePath(QStringLiteral("garden.jpg"))},
         {QStringLiteral("added top disabled hourglass"),
          QStringLiteral("登録できるファイル数は2 までです。　これ以上は登録できません top disabled hourglass")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        dropOn(w, c.files);
        EXPECT_EQ(seen, c.seen);
        // Taken with the drop finished: the text has to be just "after enabled", with no trace of
        // top, disabled or hourglass, also after the drops that ended with a box.
        look(QStringLiteral("after"), QApplication::overrideCursor() != nullptr);
        EXPECT_EQ(seen.last(), u"after enabled");
    }
    EXPECT_EQ(thumbs(w)->count(), 2);
}

TEST_F(FlashThumbnails, DeletingRenumbersAndPutsLoadedPicturesAside) {
    picture(QStringLiteral("Temp/flash/images0/old.jpg"), 64, 48);
    touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), "old.jpg|0|0|||||\r\n");
    source(QStringLiteral("a.png"));
    source(QStringLiteral("b.png"));
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    appendFile(w, sourcePath(QStringLiteral("a.png")));
    appendFile(w, sourcePath(QStringLiteral("b.png")));
    ASSERT_EQ(thumbs(w)->count(), 3);
    // The answer has to be in place before the action is triggered, because the question is asked
    // and answered within that call.
    const auto deleteRow = [&](int row, int answer) {
        thumbs(w)->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        answers = {answer};
        w->findChild<QAction*>(QStringLiteral("ID_Delete"))->trigger();
    };
    // Answering No must leave all three slides, which also keeps the row numbers of the next step
    // right.
    deleteRow(0, MsgBox::vbNo);
    EXPECT_EQ(thumbs(w)->count(), 3);
    deleteRow(0, MsgBox::vbYes);   // loaded from the list: put aside until the save
    EXPECT_EQ(texts(w), (QStringList{QStringLiteral("No.１"), QStringLiteral("No.２")}));
    // Put aside means renamed with three underscores in front, so the picture can still be given
    // back if the changes are discarded.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/___old.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/old.jpg"))));
    deleteRow(1, MsgBox::vbYes);   // added since: gone at once
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/b.jpg"))));
    EXPECT_EQ(slides(w), QStringList{QStringLiteral("a.jpg=a")});
    // The last row was deleted, so the selection moves to the row that is left and does not get
    // lost.
    EXPECT_EQ(thumbs(w)->currentRow(), 0);
    // Closing without saving gives the loaded picture its name back.
    answers = {MsgBox::vbNo};
    w->close();
    // Runs the deletions that Qt has put off, so a window closed with deleteLater is really gone
    // before the files are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/old.jpg"))));
    // Discarding works both ways: the loaded picture returns, and the copy of the added slide is
    // removed.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/a.jpg"))));
}

// Discarding the changes gives a deleted saved slide its picture back, also when a slide
// added since took the same name.
TEST_F(FlashThumbnails, DiscardingBringsBackASavedSlideWhoseNameANewSlideTook) {
    // The saved picture is 64 by 48 while the new source is 320 by 240, so the size tells later
    // which of the two holds the name a.jpg.
    picture(QStringLiteral("Temp/flash/images0/a.jpg"), 64, 48);
    touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), "a.jpg|0|0|||||\r\n");
    source(QStringLiteral("a.png"));
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    thumbs(w)->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    answers = {MsgBox::vbYes};
    w->findChild<QAction*>(QStringLiteral("ID_Delete"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/___a.jpg"))));
    // The saved picture now lies under ___a.jpg, which leaves a.jpg free: the new slide takes that
    // very name and not a(1).jpg. Closing then has to remove the new file before it can rename the
    // old one back.
    appendFile(w, sourcePath(QStringLiteral("a.png")));
    ASSERT_EQ(slides(w), QStringList{QStringLiteral("a.jpg=a")});
    boxes.clear();
    answers = {MsgBox::vbNo};
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QImage(folder.path(QStringLiteral("Temp/flash/images0/a.jpg"))).size(), QSize(64, 48));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/___a.jpg"))));
    EXPECT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();  // only the question
}

// A new picture that cannot be copied leaves the slide it was to replace as it was:
// a saved one not put aside, a new one still listed with its file.
TEST_F(FlashThumbnails, AChangeWhoseCopyFailsKeepsTheOldSlide) {
    fHpFlash* w = openWithSavedAndAdded();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(thumbs(w)->count(), 2);
    const QStringList before = slides(w);
    // Row 0 is the saved slide and row 1 the added one. The two are removed in different ways,
    // renamed or deleted, so both have to survive the failed change.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        thumbs(w)->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        boxes.clear();
        // The source was never created, so the copy fails. The call has to return false and show
        // one box, with names, order and count of the slides unchanged.
        EXPECT_FALSE(w->thumbnail()->Change(sourcePath(QStringLiteral("missing.png")), 0, 0, QStringLiteral("x")));
        EXPECT_EQ(boxes.size(), 1) << "the error is shown";
        EXPECT_EQ(slides(w), before);
        EXPECT_EQ(thumbs(w)->count(), 2);
    }
    // The old picture may be put aside or deleted only after the new copy has succeeded. Done the
    // other way round, old.jpg would be found as ___old.jpg here, or a.jpg would be gone.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/old.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/___old.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/a.jpg"))));
}

TEST_F(FlashThumbnails, ClearingAsksThenDropsEverySlide) {
    fHpFlash* w = openWithSavedAndAdded();
    ASSERT_NE(w, nullptr);
    cLVWFlashThumb* list = w->thumbnail();
    ASSERT_NE(list, nullptr);
    answers = {MsgBox::vbNo};
    // Clear() returns whether the slides were dropped, so a No gives false and both entries stay.
    EXPECT_FALSE(list->Clear());
    EXPECT_EQ(thumbs(w)->count(), 2);
    answers = {MsgBox::vbYes};
    EXPECT_TRUE(list->Clear());
    EXPECT_EQ(thumbs(w)->count(), 0);
    // Clearing treats the files as single deletions do: the saved picture is put aside under its
    // underscore name, the added one is deleted at once.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/___old.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/a.jpg"))));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("ID_Count"))->text(), u"画像数 0 / 20");
}

} // namespace FlashBuilderTest
