// The thumbnail list: drawing thumbnails, page choice and size limits, clicks, and
// deleting thumbnails with their files and image rows.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <Magick++.h>

#include "PhotoFixture.h"
#include "photo/IThumsOwner.h"
#include "photo/cThumsPicture.h"
#include "platform/os/AppEnv.h"
#include "support/ForcedFailure.h"
#include "ui/ChoiceView.h"

namespace {

// The rectangle of the pixels that are not the canvas grey.
QRect pictureRect(const QImage& canvas, int areaHeight) {
    // A null QRect joined with a first pixel becomes that pixel's rectangle, so no starting value
    // is needed. A canvas that is grey all over gives back the null rectangle, of width and height
    // 0. The caller passes the height of the picture area, which keeps a caption band below it out
    // of the scan.
    QRect r;
    for (int y = 0; y < areaHeight; ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if ((canvas.pixel(x, y) & 0xFFFFFF) != 0x808080)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Stands in for the form that owns the list and writes the calls it records as text, in the order
// they come, so a test can compare names, arguments and order with one string list.
struct RecordingOwner : IThumsOwner {
    QStringList calls;
    void EstForm_BukkenKoshi(qint32 slot, bool changed) override {
        calls << QStringLiteral("EstForm_BukkenKoshi(%1,%2)").arg(slot).arg(changed ? u"True" : u"False");
    }
    void UpdateDragAndDropScroll_Add(int mode, bool action, const QString& slotList) override {
        // The two-argument arg() fills %2 and %3 in one pass, so the slot list is never searched
        // for place markers itself. Slots 7 and 8 in mode 2 read
        // "UpdateDragAndDropScroll_Add(2,False,7,8)"; the last comma belongs to the slot list.
        calls << QStringLiteral("UpdateDragAndDropScroll_Add(%1,%2,%3)").arg(mode).arg(action ? u"True" : u"False", slotList);
    }
    void ThumsDragDrop_DataSet() override { calls << QStringLiteral("ThumsDragDrop_DataSet"); }
    // Agrees to whatever is asked and leaves no entry in calls, so the expected lists don't show
    // this question.
    bool ChangeingPhotoChecked() override { return true; }
};

// Wires a shown list widget, the thumbnail object and the recording owner together for each test.
// thumbs is declared after recorder and so is destroyed before it, which keeps the owner pointer
// it was given valid for its whole life.
class ThumbnailListTest : public PhotoFixture {
protected:
    void SetUp() override {
        PhotoFixture::SetUp();
        list = new ChoiceList;
        thumbs.setSourceListView(list);
        thumbs.setSourceOwnerForm(&recorder);
        // The same 150 x 120 area that the tests hand to CreateThumb themselves.
        thumbs.ThumbAreaX = 150;
        thumbs.ThumbAreaY = 120;
        thumbs.Thums_BukkenNo = 1234;
        thumbs.Thums_Mode = 2;
        // The clicks are aimed with item rectangles, so the list needs a real size and must be
        // shown before a test asks for them.
        list->resize(900, 600);
        list->show();
    }
    void TearDown() override {
        // The list has no parent and is deleted by hand. thumbs is a member of the fixture and is
        // still alive at this point, so it outlives the list it was given.
        delete list;
        PhotoFixture::TearDown();
    }
    // Photos 1..n of property 1234 in the list, files and rows.
    void fill(int n) {
        // Photo n goes into slot n + 3 and gets the key n: photo 1 is Html\4\1234p4.jpg with key
        // "1", photo 5 is Html\8\1234p8.jpg with key "5". The expected slots and keys in the tests
        // rest on this offset.
        for (int order = 1; order <= n; ++order) {
            photo(1234, 2, order);
            const qint32 slot = order + 3;
            // %2 stands twice in the pattern and one arg() fills both, the folder and the file
            // name. A failed ASSERT leaves fill but not the test that called it.
            ASSERT_TRUE(thumbs.Append(QStringLiteral("%1Html\\%2\\1234p%2.jpg").arg(AppFolder()).arg(slot), 1234, slot,
                                      QStringLiteral("写真%1").arg(order)));
        }
    }
    // row counts from 0, one less than the thumbnail's key. The point is in viewport coordinates,
    // so the mouse events have to go to list->viewport() and not to the list.
    QPoint centre(int row) { return list->visualItemRect(list->item(row)).center(); }
    // A TIFF of three pages 30, 40 and 50 pixels wide; its system path.
    QString pagesTiff() {
        Magick::InitializeMagick(nullptr);
        // Writing the image does not create its folder, so the folder has to be there first.
        QDir().mkpath(native(QStringLiteral("src")));
        std::list<Magick::Image> pages;
        // The widths differ so that the width of the drawn picture tells which page was taken.
        for (int w : {30, 40, 50}) {
            Magick::Image p(Magick::Geometry(w, 20), Magick::Color("blue"));
            p.magick("TIFF");
            pages.push_back(p);
        }
        // The last argument joins the images into one file of several pages. ImageMagick opens the
        // file itself and needs the native path, while the caller gets the application's own form
        // with the backslash.
        Magick::writeImages(pages.begin(), pages.end(), native(QStringLiteral("src\\pages.tif")).toStdString(), true);
        return AppFolder() + QStringLiteral("src\\pages.tif");
    }

    ChoiceList* list = nullptr;
    RecordingOwner recorder;
    cThumsPicture thumbs;
};

TEST_F(ThumbnailListTest, FitsAndCentresThePictureOnTheGreyCanvas) {
    struct Case {
        int w, h;
        QRect drawn;
    };
    // A picture smaller than the area keeps its size: 100 x 80 starts at (150 - 100) / 2 = 25 and
    // (120 - 80) / 2 = 20. A larger one shrinks by the tighter side: 300 x 300 is scaled by 120 /
    // 300 = 0.4 to 120 x 120 and starts at x = 15.
    const Case cases[] = {
        {100, 80, QRect(25, 20, 100, 80)},
        {300, 300, QRect(15, 0, 120, 120)},
        {150, 90, QRect(0, 15, 150, 90)},
        {4096, 10, QRect(0, 60, 150, 0)},   // 150 x 0.37 rounds to 0: nothing visible but accepted
    };
    for (const Case& c : cases) {
        const QString file = AppFolder() + picture(QStringLiteral("src\\p%1x%2.png").arg(c.w).arg(c.h), c.w, c.h);
        // The page is passed by reference and set to -1, no page given, again for each picture, so
        // one call cannot influence the next.
        int page = -1;
        ASSERT_TRUE(thumbs.CreateThumb(file, 150, 120, page, QString())) << c.w << "x" << c.h;
        EXPECT_EQ(thumbs.Canvas().size(), QSize(150, 120));
        // With nothing visible pictureRect returns a null rectangle, which is not the QRect(0, 60,
        // 150, 0) of the table, so that case is checked by the accepted call and the canvas size
        // alone.
        if (c.drawn.height() > 0)
            EXPECT_EQ(pictureRect(thumbs.Canvas(), 120), c.drawn) << c.w << "x" << c.h;
    }
    // A caption adds a band under the area.
    int page = -1;
    // Uses the file that the first case of the loop wrote, so the loop has to run before this.
    ASSERT_TRUE(thumbs.CreateThumb(AppFolder() + QStringLiteral("src\\p100x80.png"), 150, 120, page, QStringLiteral("写真1")));
    EXPECT_GT(thumbs.Canvas().height(), 120);
    // The same rectangle as without a caption: the band is added below and does not move or shrink
    // the picture.
    EXPECT_EQ(pictureRect(thumbs.Canvas(), 120), QRect(25, 20, 100, 80));
    // Holds for the whole test, so the picture of 4096 pixels was accepted without a message as
    // well.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ThumbnailListTest, RefusesPicturesBeyondTheLimitsAndAsksForThePage) {
    // One pixel more than the 4096 that the test above sees accepted.
    const QString wide = AppFolder() + picture(QStringLiteral("src\\wide.png"), 4097, 10);
    int page = -1;
    EXPECT_FALSE(thumbs.CreateThumb(wide, 150, 120, page, QString()));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"));
    // Append has to refuse what CreateThumb refuses, and must not leave an entry in the list for
    // it.
    EXPECT_FALSE(thumbs.Append(wide, 1, 4, QStringLiteral("写真1")));
    EXPECT_EQ(list->count(), 0);
    boxes.clear();

    EXPECT_FALSE(thumbs.CreateThumb(AppFolder() + QStringLiteral("none.png"), 150, 120, page, QString()));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像の読み取りに失敗しました"));
    boxes.clear();
    // every way out makes the application folder current again
    QDir::setCurrent(QDir::tempPath());
    EXPECT_FALSE(thumbs.Append(AppFolder() + QStringLiteral("none.png"), 1, 4, QString()));
    EXPECT_EQ(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(AppEnv::nativePath(AppFolder())));
    boxes.clear();

    const QString system = pagesTiff();

    bool asked = false;
    // CreateThumb blocks while the chooser is open, so the click is queued beforehand and runs in
    // the dialog's own event loop. The ASSERT leaves just the lambda; asked tells the test whether
    // the dialog was really there.
    QTimer::singleShot(0, [&asked] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        asked = true;
        dlg->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    });
    page = -1;
    // Cancelling is the user's choice: the call fails, but without the message that an unreadable
    // file brings.
    EXPECT_FALSE(thumbs.CreateThumb(system, 150, 120, page, QString()));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(boxes.isEmpty());

    page = 2;   // a given page is taken without asking
    ASSERT_TRUE(thumbs.CreateThumb(system, 150, 120, page, QString()));
    // Pages count from 0, so page 2 is the third, 50 pixels wide, and it fits the area without
    // scaling.
    EXPECT_EQ(pictureRect(thumbs.Canvas(), 120).width(), 50);
}

// Appending runs under the hourglass; the page chooser it asks is the user's and shows the
// normal pointer, and the hourglass is gone once the thumbnail is in.
TEST_F(ThumbnailListTest, ThePageChooserOfAnAppendShowsTheNormalPointer) {
    const QString tif = pagesTiff();
    bool asked = false;
    // Starts as true so that the check below also fails when the chooser never opens and the
    // lambda does not run.
    bool pointerSetInChooser = true;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        asked = true;
        // overrideCursor() gives the pointer set for the whole application, or null when none is
        // set. Null while the dialog is up means the hourglass was put aside for it.
        pointerSetInChooser = QApplication::overrideCursor() != nullptr;
        dlg->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
    });
    EXPECT_TRUE(thumbs.Append(tif, 1234, 4, QStringLiteral("写真1")));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(pointerSetInChooser);
    EXPECT_EQ(list->count(), 1);
    // Override cursors are stacked in Qt, so each one set has to be restored. One left over would
    // keep the hourglass on after the append.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ThumbnailListTest, ARightClickAloneRaisesNoClick) {
    fill(3);
    QStringList clicks;
    QObject::connect(&thumbs, &cThumsPicture::PictMastThumbClick, &thumbs,
            [&clicks](const QString& key, const QString&, const QString&) { clicks << key; });
    // This right click comes straight after fill, with no left click before it.
    // AThumbnailChosenWithTheKeysOrARightPressIsClicked covers right presses that follow a left
    // click, and those are expected to raise one.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, centre(1));
    EXPECT_TRUE(clicks.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(2));
    EXPECT_FALSE(clicks.isEmpty());
    // Compares the last click only, which leaves open how many a left click raises. Row 2 of the
    // list is key "3".
    EXPECT_EQ(clicks.last(), QStringLiteral("3"));
    EXPECT_EQ(thumbs.selected(), QStringLiteral("3"));

    thumbs.AllSelect();
    EXPECT_EQ(thumbs.IsMultiSelectCount(), 3);
    // A second AllSelect with everything selected goes back to the one thumbnail that was clicked
    // before.
    thumbs.AllSelect();
    EXPECT_EQ(thumbs.SelectedThumbs(), QStringList{QStringLiteral("3")});
    // Swaps selected and unselected: with 3 selected out of three, 1 and 2 remain.
    thumbs.ReverceSelect();
    EXPECT_EQ(thumbs.SelectedThumbs(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// A run disables the list (its window) and lets events in: a press, a double click or a
// right click on a thumbnail raises nothing then.
TEST_F(ThumbnailListTest, ADisabledListRaisesNoClickDoubleClickOrRelease) {
    fill(3);
    // Thumbnail 1 is chosen while the list is still enabled, so a press that got through later
    // would show as a changed selection. The signals are connected after this click to keep it out
    // of raised.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(0));
    ASSERT_EQ(thumbs.selected(), QStringLiteral("1"));
    QStringList raised;
    QObject::connect(&thumbs, &cThumsPicture::PictMastThumbClick, &thumbs,
                     [&raised](const QString& key, const QString&, const QString&) { raised << QStringLiteral("click ") + key; });
    QObject::connect(&thumbs, &cThumsPicture::DblClick, &thumbs, [&raised] { raised << QStringLiteral("double"); });
    QObject::connect(&thumbs, &cThumsPicture::MouseUp, &thumbs,
                     [&raised](int button, int, int, int) { raised << QStringLiteral("up") + QString::number(button); });
    // Event filters run before a widget's own check for being disabled, so code that watches the
    // viewport through a filter still sees the presses below and has to ignore them itself.
    list->setEnabled(false);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(2));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre(2));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, centre(1));
    EXPECT_TRUE(raised.isEmpty()) << raised.join(u' ').toStdString();
    EXPECT_EQ(thumbs.selected(), QStringLiteral("1"));
    list->setEnabled(true);
}

// A thumbnail made current with the keys or a right press is clicked once for the change;
// a right press keeps a multiple selection and clicks the pressed thumbnail.
TEST_F(ThumbnailListTest, AThumbnailChosenWithTheKeysOrARightPressIsClicked) {
    fill(3);
    QStringList clicks;
    QObject::connect(&thumbs, &cThumsPicture::PictMastThumbClick, &thumbs,
                     [&clicks](const QString& key, const QString&, const QString&) { clicks << key; });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(0));
    ASSERT_EQ(thumbs.selected(), QStringLiteral("1"));
    clicks.clear();
    QTest::keyClick(list, Qt::Key_End);
    // An exact comparison: one key press that changes the thumbnail raises one click, not one for
    // the key and another for the new selection.
    EXPECT_EQ(clicks, QStringList{QStringLiteral("3")});
    EXPECT_EQ(thumbs.selected(), QStringLiteral("3"));
    clicks.clear();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("2")});

    thumbs.AllSelect();
    clicks.clear();
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, centre(0));
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, centre(0));
    ASSERT_FALSE(clicks.isEmpty());
    EXPECT_EQ(clicks.last(), QStringLiteral("1"));
    // The right press made thumbnail 1 the clicked one but left all three selected, so a command
    // given next can still act on the whole selection.
    EXPECT_EQ(thumbs.IsMultiSelectCount(), 3);
    // a right press on the current thumbnail of the selection clicks it too
    clicks.clear();
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, centre(0));
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, centre(0));
    // Thumbnail 1 is already current here, so nothing changes, and still this one press and
    // release is expected to raise two clicks for it.
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    // the keys after a right press still click what they choose
    clicks.clear();
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("3")});
    // Unlike the right press, a plain key gives up the multiple selection and leaves the one
    // thumbnail it reached.
    EXPECT_EQ(thumbs.IsMultiSelectCount(), 1);
}

TEST_F(ThumbnailListTest, DeletingTheLastTwoSelectsTheThirdAndTellsTheOwner) {
    fill(5);
    answer = MsgBox::vbYes;
    // ClearAndSelect drops any earlier selection, so it has to come before the second item is
    // added. Rows 3 and 4 are photos 4 and 5, in slots 7 and 8.
    list->setCurrentItem(list->item(3), QItemSelectionModel::ClearAndSelect);
    list->item(4)->setSelected(true);
    // With false the user is asked first, which is the one box expected below. The tests that pass
    // true expect no question.
    ASSERT_TRUE(thumbs.Delete(false));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("画像データ削除"));
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(thumbs.SelectedThumbs(), QStringList{QStringLiteral("3")});
    EXPECT_FALSE(exists(QStringLiteral("Html\\7\\1234p7.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Html\\8\\1234p8.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Html\\6\\1234p6.jpg")));
    EXPECT_EQ(rows(1234), 3);
    // One deletion of two photos makes one call of each kind: the first names the last slot
    // deleted, 8, and the second lists both.
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("EstForm_BukkenKoshi(8,True)"),
                                           QStringLiteral("UpdateDragAndDropScroll_Add(2,False,7,8)")}));

    // No: nothing changes.
    boxes.clear();
    answer = MsgBox::vbNo;
    EXPECT_FALSE(thumbs.Delete(false));
    EXPECT_EQ(list->count(), 3);

    // The Delete key does nothing in read-only mode.
    thumbs.ThumsMast_EstOpenMode = 2;
    boxes.clear();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    // The answer is still No, so the count would stay at 3 even if the key worked. That no
    // question came up is what proves the key was ignored.
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(list->count(), 3);
}

TEST_F(ThumbnailListTest, AFileThatCannotBeRemovedStillReportsTheSlotsDeletedBeforeIt) {
    fill(3);   // slots 4, 5, 6
    list->setCurrentItem(list->item(0), QItemSelectionModel::ClearAndSelect);
    list->item(1)->setSelected(true);
    // The second photo's folder refuses the removal.
    const QString held = native(QStringLiteral("Html\\5"));
    // A folder marked immutable refuses removals even to root, whom ordinary permissions would not
    // stop. Setting the mark needs privileges and a file system that knows it, so the test is
    // skipped where chattr fails or is not there.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), held}) != 0)
        GTEST_SKIP() << "no way to hold a folder here";
    answer = MsgBox::vbYes;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    // The mark is taken off before the checks, so that the folder can be cleaned up whatever they
    // find.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), held});
    EXPECT_FALSE(exists(QStringLiteral("Html\\4\\1234p4.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Html\\5\\1234p5.jpg")));
    // Photo 1 lost both its file and its row; photo 2 kept its file and so keeps its row too,
    // which leaves 2 of 3.
    EXPECT_EQ(rows(1234), 2);
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("EstForm_BukkenKoshi(4,True)"),
                                           QStringLiteral("UpdateDragAndDropScroll_Add(2,False,4)")}));
    EXPECT_EQ(list->count(), 2) << "the list is rebuilt";
    // The first box is the question the Delete key asks, the second the error.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("Error : ")));
}

// The list arrangement: down the first column, then on to the next, scrolling sideways.
TEST_F(ThumbnailListTest, ThumbnailsRunDownAColumnThenOnToTheNext) {
    list->resize(900, 300);   // room for two thumbnails in a column
    fill(5);
    // Lets the pending layout run before the item rectangles are read.
    QApplication::processEvents();
    const QRect first = list->visualItemRect(list->item(0)), second = list->visualItemRect(list->item(1));
    EXPECT_EQ(second.left(), first.left());
    EXPECT_GT(second.top(), first.top());
    // Finds the first thumbnail that stands further right than the first one. It stays -1 when all
    // of them are in one column, which the ASSERT below then reports.
    int columnStart = -1;
    for (int i = 1; i < list->count() && columnStart < 0; ++i)
        if (list->visualItemRect(list->item(i)).left() > first.left())
            columnStart = i;
    ASSERT_GT(columnStart, 1) << "a second column";
    EXPECT_EQ(list->visualItemRect(list->item(columnStart)).top(), first.top());
}

TEST_F(ThumbnailListTest, AMissingFileLosesItsRowAsWellInOneTransaction) {
    fill(2);
    // The first selected thumbnail's file is gone already.
    QFile::remove(native(QStringLiteral("Html\\4\\1234p4.jpg")));
    list->selectAll();
    // The Select flag makes the first thumbnail current without dropping the rest of the
    // selection.
    list->setCurrentItem(list->item(0), QItemSelectionModel::Select);

    // A row that cannot be deleted keeps both rows.
    failWritesWhen(db, QStringLiteral("画像マスタ"), "DELETE", QStringLiteral("OLD.表示順=2"));
    EXPECT_FALSE(thumbs.Delete(true));
    EXPECT_EQ(rows(1234), 2);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("Error : ")));
}

TEST_F(ThumbnailListTest, AMissingFileLosesItsRowAndSlotToo) {
    fill(2);
    QFile::remove(native(QStringLiteral("Html\\4\\1234p4.jpg")));
    // Without a flag setCurrentItem replaces the selection, so selectAll has to come after it.
    list->setCurrentItem(list->item(1));
    list->selectAll();
    ASSERT_TRUE(thumbs.Delete(true));
    EXPECT_EQ(rows(1234), 0);
    EXPECT_EQ(list->count(), 0);
    // Slot 4 is reported although there was no file left to remove in it.
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("EstForm_BukkenKoshi(5,True)"),
                                           QStringLiteral("UpdateDragAndDropScroll_Add(2,False,4,5)")}));
    // The record of the missing file stays, no longer shown.
    const auto record = thumbs.ThumbList().GroupItems().findItem(0, QStringLiteral("1"));
    ASSERT_TRUE(record);
    EXPECT_GE(record->Action(), 4);
}

} // namespace
