// The building photos: boxes that follow their files (drawn again only when a file is
// newer), the click that opens the image dialog on a photo or to pick one, the start
// folders, and the drop of a picture file on a box.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QTest>

#include <functional>

#include "BuildingFixture.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "image/viewer/dImageViewExRequest.h"

class BuildingPhotosTest : public BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        WindowRegistry::registerFactory<dImageViewExRequest>([this](const FeatureRequest&, const dImageViewExRequest& r) {
            dialogs << r;
            // The window's own pointer while its dialog is open; no program-wide hourglass.
            windowPointers << (w && w->testAttribute(Qt::WA_SetCursor) ? w->cursor().shape() : Qt::ArrowCursor);
            programPointers << (QApplication::overrideCursor() != nullptr);
            if (r.Done)
                r.Done(dImageViewExResult{.Directory = answerFolder});
            return nullptr;
        });
    }
    void TearDown() override {
        WindowRegistry::unregisterFactory(u"dImageViewEx"_qs);
        BuildingTest::TearDown();
    }
    fTouMast* openOn(qint64 touNo) {
        fTouMast* t = fTouMast::instance(true);
        qint64 bukken = 0, tou = touNo;
        t->SubLoad(nullptr, bukken, tou, 0, QString());
        w = t;
        return t;
    }
    QString photo(int slot) const {
        return AppEnv::nativePath(mShellKt::GetTouPicturePath(7, slot, w->PhotoHpFlagsLoaded[std::size_t(slot - 4)]));
    }
    void writePhoto(int slot, const QDateTime& time) {
        const QString path = photo(slot);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path, "JPG"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    QList<dImageViewExRequest> dialogs;
    QList<Qt::CursorShape> windowPointers;
    QList<bool> programPointers;
    QString answerFolder;
};

TEST_F(BuildingPhotosTest, ABoxIsDrawnAgainOnlyWhenItsFileIsNewer) {
    const QDateTime first(QDate(2026, 6, 1), QTime(9, 0));
    openOn(7);
    writePhoto(4, first);
    w->TouPhotoShow();
    const int drawn = w->photoDraws();
    EXPECT_EQ(drawn, 1);
    auto* box = w->ctl<QLabel>(u"picGazou"_qs, 4);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->pixmap().isNull());
    EXPECT_EQ(box->property("Tag").toString(), u"2026/06/01 09:00:00"_qs);
    QTest::qWait(450);  // the timer's ticks: nothing changed, nothing drawn
    EXPECT_EQ(w->photoDraws(), drawn);

    // A newer file is drawn by the next tick; a removed one empties the box.
    writePhoto(4, first.addSecs(60));
    QTest::qWait(300);
    EXPECT_EQ(w->photoDraws(), drawn + 1);
    EXPECT_EQ(box->property("Tag").toString(), u"2026/06/01 09:01:00"_qs);
    QFile::remove(photo(4));
    QTest::qWait(300);
    EXPECT_TRUE(box->property("Tag").toString().isEmpty());
    EXPECT_EQ(w->photoDraws(), drawn + 1);

    // The display mode switch draws every photo afresh.
    writePhoto(5, first);
    w->TouPhotoShow();
    const int before = w->photoDraws();
    w->ctl<QCheckBox>(u"chkButtonImage"_qs)->click();
    EXPECT_EQ(w->ctl<QCheckBox>(u"chkButtonImage"_qs)->text(), u"プレビュー"_qs);
    w->TouPhotoShow();
    EXPECT_EQ(w->photoDraws(), before + 1);
}

TEST_F(BuildingPhotosTest, AClickOpensTheDialogOnThePhotoOrToPickOneAndKeepsItsFolder) {
    // No building number: refused.
    openOn(0);
    boxes.clear();
    w->picGazou_Click(4);
    EXPECT_EQ(boxes, QStringList{u"棟番号が未設定です！！|画像呼出"_qs});
    EXPECT_TRUE(dialogs.isEmpty());
    delete fTouMast::instance(false);

    openOn(7);
    writePhoto(4, QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    w->picGazou_Click(4);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].entry, dImageViewExRequest::Entry::ExtendViewDlg);
    EXPECT_EQ(dialogs[0].FileName, photo(4));
    EXPECT_TRUE(dialogs[0].Edit);
    EXPECT_EQ(dialogs[0].Number, 7);
    EXPECT_EQ(dialogs[0].ImgIndex, 4);
    EXPECT_EQ(dialogs[0].Edition, u"C"_qs);
    EXPECT_TRUE(w->isEnabled());
    // The building window shows the hourglass over itself while the dialog is worked in,
    // and the normal pointer after it.
    EXPECT_EQ(windowPointers, QList<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(programPointers, QList<bool>{false});
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);

    // An empty slot: pick a picture saved as the photo, from the slot's folder.
    const QString env = SettingsPaths::userFile(u"SysEnv.ini"_qs);
    answerFolder = u"/pictures/"_qs;
    w->picGazou_Click(6);
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[1].entry, dImageViewExRequest::Entry::ExtendOpenDlg);
    EXPECT_EQ(dialogs[1].SaveFileName, photo(6));
    EXPECT_TRUE(dialogs[1].InitDirectory.endsWith(u"Temp/"_qs) || dialogs[1].InitDirectory.endsWith(u"Temp"_qs))
        << dialogs[1].InitDirectory.toStdString();
    EXPECT_EQ(readSetting(env, u"TouImageFolder"_qs, u"ImgFdr6"_qs), u"/pictures/"_qs);
    EXPECT_EQ(readSetting(env, u"TouImageFolder"_qs, u"ImgFdr7"_qs), u"(none)"_qs);
    w->picGazou_Click(6);
    EXPECT_EQ(dialogs[2].InitDirectory, u"/pictures/"_qs);
    // FolderRegMode: one folder for all five slots.
    w->Setting.FolderRegMode = 1;
    answerFolder = u"/shared/"_qs;
    w->picGazou_Click(7);
    for (int slot = 4; slot <= 8; ++slot)
        EXPECT_EQ(readSetting(env, u"TouImageFolder"_qs, u"ImgFdr"_qs + QString::number(slot)), u"/shared/"_qs) << slot;
}

TEST_F(BuildingPhotosTest, APictureDroppedOnAnOccupiedBoxAsksFirst) {
    EXPECT_FALSE(fTouMast::IsNotImageFile(u"PHOTO.JPG"_qs));
    EXPECT_FALSE(fTouMast::IsNotImageFile(u"a.tiff"_qs));
    EXPECT_TRUE(fTouMast::IsNotImageFile(u"memo.txt"_qs));
    EXPECT_TRUE(fTouMast::IsNotImageFile(u"jpg"_qs));
    openOn(7);
    writePhoto(4, QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    w->picGazou_Drop(4, u"/tmp/memo.txt"_qs);
    EXPECT_TRUE(dialogs.isEmpty());
    answers = {MsgBox::vbNo};
    boxes.clear();
    w->picGazou_Drop(4, u"/tmp/new.jpg"_qs);
    EXPECT_EQ(boxes, QStringList{u"既に画像が存在します。上書きしてよろしいですか？|画像読み込み"_qs});
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(w->isEnabled());
    answers = {MsgBox::vbYes};
    w->picGazou_Drop(4, u"/tmp/new.jpg"_qs);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].entry, dImageViewExRequest::Entry::ExtendOpenDlg);
    EXPECT_EQ(dialogs[0].FileName, u"/tmp/new.jpg"_qs);
    EXPECT_EQ(dialogs[0].SaveFileName, photo(4));
    // An empty slot takes the drop without asking.
    boxes.clear();
    w->picGazou_Drop(5, u"/tmp/other.png"_qs);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(dialogs.size(), 2);
}

// A file manager proposes a move when Shift is held; the photo box takes a copy, so the
// source keeps its file while the image dialog reads it (and when the dialog is cancelled).
TEST_F(BuildingPhotosTest, ADroppedPictureIsAlwaysTakenAsACopy) {
    openOn(7);
    w->TouPhotoShow();
    auto* box = w->ctl<QLabel>(u"picGazou"_qs, 5);
    ASSERT_TRUE(box->isEnabled());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(u"/tmp/new.jpg"_qs)});
    const QPoint at = box->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    move.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(box, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(box, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].FileName, u"/tmp/new.jpg"_qs);
    // A source that offers only a move is refused.
    QDragEnterEvent moveOnly(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());
}

TEST_F(BuildingPhotosTest, APressThatLeavesTheBoxGivesNoClickAndEveryMoveInsideShowsTheBorder) {
    openOn(7);
    writePhoto(4, QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    w->TouPhotoShow();
    auto* box = w->ctl<QLabel>(u"picGazou"_qs, 4);
    const QPoint inside = box->rect().center(), outside(box->width() + 20, inside.y());
    const auto send = [box](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    };
    // press, out, back in, release: the move outside ended the click
    send(QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(box->frameShape(), QFrame::NoFrame);
    send(QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.isEmpty());
    // the release took the border away; the next move inside brings it back
    EXPECT_EQ(box->frameShape(), QFrame::NoFrame);
    send(QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(box->frameShape(), QFrame::Box);
    // a press and release inside is a click
    send(QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.size(), 1);
}

// A box disabled (no building, a failed read, the locked look) or of a disabled window
// takes no click: no message, no image dialog.
TEST_F(BuildingPhotosTest, ADisabledBoxOrABoxOfADisabledWindowTakesNoClick) {
    const struct {
        const char* state;
        qint64 touNo;
        std::function<void(fTouMast*)> set;
    } cases[] = {
        {"no building", 0, [](fTouMast* t) { t->TouPhotoShow(); }},
        {"the read failed", 7, [](fTouMast* t) {
             t->TouReadFailed = true;
             t->TouPhotoShow();
         }},
        {"the locked look", 7, [](fTouMast* t) { t->FieldEnableSet(1); }},
        {"the window disabled", 7, [](fTouMast* t) { t->setEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        openOn(c.touNo);
        if (c.touNo > 0)
            writePhoto(4, QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        c.set(w);
        auto* box = w->ctl<QLabel>(u"picGazou"_qs, 4);
        boxes.clear();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
        EXPECT_TRUE(dialogs.isEmpty());
        delete fTouMast::instance(false);
    }
}

// A press on a photo far down the second page leaves the field panel where it is, so the
// release lands on the photo and the click opens its dialog.
TEST_F(BuildingPhotosTest, APressOnAPhotoKeepsThePanelStillAndTheClickOpensTheDialog) {
    openOn(7);
    writePhoto(5, QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    QScrollArea* panel = secondPageInALowWindow();
    QScrollBar* bar = panel->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (int slot : {5, 8}) {
        SCOPED_TRACE(slot);
        dialogs.clear();
        auto* box = w->ctl<QLabel>(u"picGazou"_qs, slot);
        panel->ensureWidgetVisible(box, 0, 0);
        QApplication::processEvents();
        const int scrolled = bar->value();
        ASSERT_GT(scrolled, 0) << "the page's top is out of view";
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, box->mapTo(w, box->rect().center()));
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), scrolled);
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].ImgIndex, slot);
    }
}
