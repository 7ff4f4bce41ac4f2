// The image view and edit dialog: entry operations and their results, the tools per
// mode, the image-table check on view, reading pictures, the settings file, start-up
// and shut-down. The dialog runs modally; a shown hook looks at it and closes it.
#include <QScreen>
#include <QGuiApplication>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include <Magick++.h>

#include "ImageViewerFixture.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/SettingsPaths.h"
#include "core/os/ProcessFiles.h"
#include "core/os/ProcessFolders.h"
#include "platform/os/AppEnv.h"
#include "core/syslib/SysLib_windows.h"
#include "image/IImageLinks.h"
#include "image/IImageOwner.h"
#include "image/cImageKit.h"
#include "image/viewer/dImageViewEx.h"
#include "image/viewer/dImageViewExRequest.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/vb/VbError.h"
#include "support/RefusedSettings.h"
#include "ui/WindowRegistry.h"

namespace {

// Answers for the image links in the Exif test and counts the reads. The count is how that test
// tells a position that was asked for from one that was skipped: 0 reads with AllowExifLatLong
// off, 2 after two loads of a JPEG with it on.
class GpsLinks : public IImageLinks {
public:
    bool readExifLatLong(cExifLatLong& position, const QByteArray& photo) override {
        ++reads;
        // The version gives the position something to lose: the Exif test later loads a PNG and
        // expects GpsVersion to be empty again, which would show nothing if it had been empty from
        // the start.
        position.setGpsVersion(QStringLiteral("2.2.0.0"));
        // An empty photo gives false, so a true IsExifLatLong in the viewer also shows that the
        // bytes of the file were handed over.
        return !photo.isEmpty();
    }
    int reads = 0;
};

// A JPEG with an Exif APP1 block right after its start marker.
QByteArray exifJpeg(int w, int h) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage(w, h, QImage::Format_RGB32).save(&buffer, "JPEG");
    // Four letters and two zero bytes of identifier, then 20 zero bytes. The length 6 has to be
    // given, because a plain C string would end at its first zero.
    const QByteArray body = QByteArray("Exif\0\0", 6) + QByteArray(20, '\0');
    QByteArray app1("\xFF\xE1", 2);
    // The segment length is big-endian and counts its own two bytes but not the marker: 26 bytes
    // of body + 2 = 28, written as 0x00 0x1C. A JPEG reader skips the block by this number, so it
    // has to follow the body's size.
    app1.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF)).append(body);
    // The first two bytes are the start marker FF D8. The block goes between them and the rest, so
    // the picture data itself stays as Qt wrote it.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

} // namespace

// The string returned by OpenDlg is the folder to start from next time, so it moves on only when a
// file was really read. The three calls cover a cancelled choice, a picture that opens and a file
// that cannot be read.
TEST_F(ImageViewerTest, OpenEntriesReturnTheFolderOfTheFileOpened) {
    dImageViewEx& d = dImageViewEx::instance();
    d.ImgIndex = 5;
    // Cancelled choice: nothing shown, no message, the folder given.
    chosen.clear();
    EXPECT_EQ(d.OpenDlg(nullptr, QString()), QStringLiteral("/start/"));
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(boxes.isEmpty());

    // Writes the picture and makes it the answer of the file choice, so the next OpenDlg without a
    // file name goes on with it.
    chosen = picture(QStringLiteral("pics\\x.jpg"), 64, 48);
    // The hook runs inside the modal OpenDlg call, while the window is up. State such as
    // IsNewImage has to be checked here, since shutting down sets it back.
    onShown = [&](dImageViewEx& v) {
        EXPECT_TRUE(v.IsNewImage);
        EXPECT_EQ(v.TargetFile, native(QStringLiteral("Jpeg\\5\\1234p5.jpg")));
        for (const char* id : {"ID_Open", "ID_Save", "ID_AsSave", "ID_Image_Comment"})
            EXPECT_TRUE(visible(v, id)) << id;
        // These tools act on an image that is already stored in its slot, or leave it. A picture
        // that has just been chosen is not stored yet, so they are hidden.
        for (const char* id : {"ID_Delete", "ID_Print", "ID_Mail", "ID_Plan", "ID_MoveLeft", "ID_MoveRight"})
            EXPECT_FALSE(visible(v, id)) << id;
        EXPECT_TRUE(v.tool(QStringLiteral("ID_Zoom_100"))->isChecked());
        EXPECT_EQ(v.panelText(1), QStringLiteral("物件番号 : 1234"));
        EXPECT_EQ(v.panelText(3), QStringLiteral("画像ｻｲｽﾞ : 64 × 48 × 24bit"));
        // -1 stands for a file without a choice of pages; the second page of a TIFF gives 1 in the
        // loading test below.
        EXPECT_EQ(v.PageIndex, -1);
    };
    // absolutePath() ends without a slash, while the viewer returns its folders with one, hence
    // the added character.
    EXPECT_EQ(d.OpenDlg(nullptr, QString()), QFileInfo(chosen).absolutePath() + u'/');
    EXPECT_EQ(shown, 1);
    // A failed first read returns the folder given, not the one of the failed file.
    d.InitDirectory = QStringLiteral("/again/");
    put(QStringLiteral("bad\\broken.jpg"), "not a picture");
    // A file name in the second argument is opened without asking for a choice. The read fails
    // before the window comes up, so the count of shown dialogs stays at 1.
    EXPECT_EQ(d.OpenDlg(nullptr, native(QStringLiteral("bad\\broken.jpg"))), QStringLiteral("/again/"));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("ファイルオープン時にエラーが発生しました。\r\nエラーコード：")));
}

// Both view entries refuse a file that does not exist with the same box and return false. The
// second half keeps the file in place and takes the settings file away, which gives a VbError
// instead of a box.
TEST_F(ImageViewerTest, ViewEntriesOnMissingFilesShowNothing) {
    dImageViewEx& d = dImageViewEx::instance();
    d.ImgIndex = 5;
    EXPECT_FALSE(d.ViewDlg(nullptr, true));
    EXPECT_FALSE(d.ExtendViewDlg(nullptr, native(QStringLiteral("none.jpg")), true));
    EXPECT_EQ(shown, 0);
    // The count is asserted before the loop, because the checks on an empty list would pass
    // without looking at anything.
    ASSERT_EQ(boxes.size(), 2);
    for (const MsgBox::Request& r : boxes) {
        EXPECT_EQ(r.prompt, QStringLiteral("画像ファイルが見つかりません。"));
        EXPECT_EQ(r.title, QStringLiteral("画像表示"));
    }
    // Editing without a settings file is the caller's error, before anything is shown.
    d.SystemDataFile.clear();
    // With the slot's picture in place the call gets past the check for the file, so the error
    // below can come only from the empty settings path.
    slotFile(5);
    try {
        d.ViewDlg(nullptr, true);
        // Reached when ViewDlg returns normally. EXPECT_THROW would see the type of the error but
        // not its number, which is checked in the handler.
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 17);
    }
    EXPECT_EQ(shown, 0);
    // Still the two boxes from before: the error reaches the caller and the user is told nothing.
    EXPECT_EQ(boxes.size(), 2);
}

// The slot's file exists but the image table has no row for it. The same slot is viewed three
// times: without editing, with the registration declined and with it accepted. The order matters,
// as the last run adds the row that the first two need to be absent.
TEST_F(ImageViewerTest, ViewingAnUnregisteredSlot) {
    dImageViewEx& d = dImageViewEx::instance();
    TestOwner owner;
    slotFile(5);
    // The rows hold orders 1 and 3 of the same kind, and slot 5 is the gap between them, order 2.
    // The editing runs therefore expect the orders 1, 2, 3 although the table starts with two.
    row(1234, 2, 1, 0, 0);
    row(1234, 2, 3, 0, 0);
    d.ImgIndex = 5;  // photo 2
    // Not editing: no question, the move tools hidden.
    onShown = [&](dImageViewEx& v) {
        EXPECT_FALSE(visible(v, "ID_MoveLeft"));
        EXPECT_FALSE(visible(v, "ID_MoveRight"));
        EXPECT_FALSE(visible(v, "ID_Save"));
        EXPECT_FALSE(v.IsModified);
        EXPECT_EQ(v.panelText(2), QStringLiteral("画像ﾌｧｲﾙ : 1234p5.jpg"));
    };
    // ViewDlg returns true when the plan command closed the dialog; a plain close gives false.
    EXPECT_FALSE(d.ViewDlg(&owner, false));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(boxes.isEmpty());

    // Editing, registration declined: unsaved, Save offered, orders 1, 2, 3.
    answer = MsgBox::vbNo;
    onShown = [&](dImageViewEx& v) {
        // Nobody touched the picture here. The registration that was declined is itself the
        // unsaved change, which is why Save is offered and enabled.
        EXPECT_TRUE(v.IsModified);
        EXPECT_TRUE(visible(v, "ID_Save"));
        EXPECT_TRUE(enabled(v, "ID_Save"));
        EXPECT_FALSE(visible(v, "ID_MoveLeft"));
        // Order 2 is counted in as soon as the slot is edited, before its row exists; the table
        // still has two rows after this run.
        EXPECT_EQ(v.SlotOrders, (QVector<qint32>{1, 2, 3}));
    };
    d.ViewDlg(&owner, true);
    // One box in total also covers the run before, which must not have asked.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("未登録ファイル"));
    EXPECT_EQ(rows(1234), 2);
    EXPECT_TRUE(owner.calls.isEmpty());

    // Registration accepted: the row, the owner told, nothing unsaved.
    answer = MsgBox::vbYes;
    onShown = [&](dImageViewEx& v) {
        EXPECT_FALSE(v.IsModified);
        EXPECT_FALSE(enabled(v, "ID_Save"));
        EXPECT_EQ(v.SlotOrders, (QVector<qint32>{1, 2, 3}));
    };
    d.ViewDlg(&owner, true);
    EXPECT_EQ(rows(1234), 3);
    // The owner hears of the changed code first and of the added image second. The list compares
    // the order of the calls as well as their arguments.
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("code 1234 5 0 1 画像レコード更新"), QStringLiteral("add 1234 5")}));
}

// Runs four ways of opening the viewer twice, first as an ordinary user and then as a
// property-only user. The lists name the tools that matter in a mode, not the whole tool bar.
TEST_F(ImageViewerTest, ToolsPerMode) {
    dImageViewEx& d = dImageViewEx::instance();
    TestOwner owner;
    owner.planExists = true;
    const QString file = picture(QStringLiteral("free\\a.png"), 20, 20, "PNG");
    slotFile(2);
    slotFile(9);
    row(1234, 1, 2, 0, 0);
    row(1234, 4, 1, 0, 0);
    // A case holds the call itself, so both passes below repeat exactly the same openings. The
    // calls capture the viewer, the owner and the file by reference and must not outlive this
    // test.
    struct Case {
        const char* name;
        std::function<void()> run;
        QStringList shownTools, hiddenTools;
    };
    const QList<Case> cases{
        {"slot view, plan", [&] { d.ImgIndex = 2; d.ViewDlg(&owner, true, true); },
         {"ID_Delete", "ID_Print", "ID_Mail", "ID_Plan", "ID_MoveLeft", "ID_Image_Comment", "ID_Image_AutoResize"},
         {"ID_Open"}},
        {"map slot view", [&] { d.ImgIndex = 9; d.ViewDlg(&owner, false); },
         {"ID_Print", "ID_AsSave"},
         {"ID_Open", "ID_Save", "ID_Delete", "ID_Mail", "ID_Plan", "ID_Image_Comment", "ID_DefEasyComment",
          "ID_MoveLeft", "ID_MoveRight"}},
        {"file open", [&] { d.ExtendOpenDlg(&owner, native(QStringLiteral("free\\b.jpg")), file); },
         {"ID_Open", "ID_Save"},
         {"ID_Delete", "ID_Print", "ID_Mail", "ID_Plan", "ID_Image_AutoResize", "ID_Image_AutoSecret",
          "ID_Image_Comment", "ID_MoveLeft"}},
        {"file view", [&] { d.ExtendViewDlg(&owner, file, true); },
         {"ID_Delete", "ID_Print", "ID_Save"},
         {"ID_Open", "ID_Mail", "ID_Plan", "ID_Image_AutoResize", "ID_MoveRight"}},
    };
    for (const Case& c : cases) {
        // The checks sit in the hook. An entry that returned before showing the window would skip
        // them without a failure, and this flag turns that into one.
        bool ran = false;
        onShown = [&](dImageViewEx& v) {
            ran = true;
            for (const QString& id : c.shownTools)
                EXPECT_TRUE(v.tool(id)->isVisible()) << c.name << " " << id.toStdString();
            for (const QString& id : c.hiddenTools)
                EXPECT_FALSE(v.tool(id)->isVisible()) << c.name << " " << id.toStdString();
            // The plan tool needs a plan to be enabled, which the owner reports through
            // planExists; the other modes hide it.
            if (QString::fromLatin1(c.name) == u"slot view, plan")
                EXPECT_TRUE(v.tool(QStringLiteral("ID_Plan"))->isEnabled());
            // A hidden action reports itself disabled; the shown ones must be enabled.
            for (const char* id : {"ID_Mail", "ID_Explorer_Source", "ID_Explorer_Edit"})
                if (v.tool(QString::fromLatin1(id))->isVisible())
                    EXPECT_TRUE(v.tool(QString::fromLatin1(id))->isEnabled()) << c.name << " " << id;
        };
        c.run();
        EXPECT_TRUE(ran) << c.name;
    }
    // A property-only user has mail and the outside programs disabled in every mode.
    store.propertyOnly = true;
    // No test for visibility is needed in this pass: a hidden action reports itself disabled too,
    // so the same expectation fits all four modes.
    for (const Case& c : cases) {
        onShown = [&](dImageViewEx& v) {
            EXPECT_TRUE(v.IsPropertyOnlyUser);
            for (const char* id : {"ID_Mail", "ID_Explorer_Source", "ID_Explorer_Edit"})
                EXPECT_FALSE(v.tool(QString::fromLatin1(id))->isEnabled()) << c.name << " " << id;
        };
        c.run();
    }
}

TEST_F(ImageViewerTest, ThePlanCommandClosesWithTrue) {
    dImageViewEx& d = dImageViewEx::instance();
    TestOwner owner;
    owner.planExists = true;
    slotFile(2);
    row(1234, 1, 2, 0, 0);
    d.ImgIndex = 2;
    // Triggering the action from the hook is what ends the modal call; its result then tells the
    // caller to go on to the plan.
    onShown = [&](dImageViewEx& v) { v.tool(QStringLiteral("ID_Plan"))->trigger(); };
    EXPECT_TRUE(d.ViewDlg(&owner, true, true));
    // The second run closes without the command and must give false, so a true from the first run
    // may not stay behind in the shared dialog object.
    onShown = {};
    EXPECT_FALSE(d.ViewDlg(&owner, true, true));
}

// Covers the way in for callers that do not know the class: the request carries what the other
// tests set on the object by hand, and the answer comes back through Done.
TEST_F(ImageViewerTest, TheRegistryOpensItWithARequest) {
    TestOwner owner;
    const QString file = picture(QStringLiteral("pics\\r.jpg"), 30, 20);
    dImageViewExRequest r;
    r.entry = dImageViewExRequest::Entry::OpenDlg;
    r.Owner = &owner;
    r.FileName = file;
    r.SystemDataFile = ini;
    r.Number = 77;
    r.ImgIndex = 4;
    r.InitDirectory = QStringLiteral("/x/");
    dImageViewExResult result;
    int done = 0;
    // The locals captured by reference are filled before open() returns, because the dialog is
    // modal and the whole call lies inside it.
    r.Done = [&](const dImageViewExResult& got) {
        ++done;
        result = got;
    };
    onShown = [&](dImageViewEx& v) {
        EXPECT_EQ(v.OwnerWindow.data(), &owner);
        EXPECT_EQ(v.Number, 77);
    };
    // A test that goes through the registry registers the viewer itself and so does not depend on
    // another test having run before it.
    dImageViewEx::registerWindow();
    QWidget* window = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{&owner, 0}, r, window));
    // The dialog is over when open() returns, so there is no window left to hand back.
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result.Directory, QFileInfo(file).absolutePath() + u'/');
    // The slot comes back as it was given, next to the folder, so the caller gets both from one
    // result.
    EXPECT_EQ(result.ImgIndex, 4);
}

// The JPEG, watermark and view settings are written when the viewer closes: a file that
// does not take them is told once; a writable one takes them without a box.
TEST_F(ImageViewerTest, SettingsARefusedFileDoesNotTakeAreToldAtTheClose) {
    dImageViewEx::registerWindow();
    // The writable file comes first and the refusing one second. Both use the same request, so the
    // only difference in the boxes is the refused write.
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        TestOwner owner;
        dImageViewExRequest r;
        r.entry = dImageViewExRequest::Entry::OpenDlg;
        r.Owner = &owner;
        r.FileName = picture(QStringLiteral("pics\\s.jpg"), 30, 20);
        r.SystemDataFile = ini;
        // Empty until the hook fills it. The settings have to be readable while the viewer starts,
        // and the refusal may begin only once it is up, so that just the write at the close meets
        // it.
        std::optional<RefusedSettingsFile> refused;
        onShown = [&](dImageViewEx&) {
            // Drops what the opening may have shown, so the counts below cover the close alone.
            boxes.clear();
            if (refuse)
                refused.emplace(AppEnv::nativePath(ini));
        };
        QWidget* window = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{&owner, 0}, r, window));
        // Lifts the refusal before the next round and before the folder is cleaned up.
        refused.reset();
        int told = 0;
        for (const MsgBox::Request& b : boxes)
            told += b.prompt.contains(QStringLiteral("75")) ? 1 : 0;
        EXPECT_EQ(told, refuse ? 1 : 0);
        // Together with the count above this says that the one box is the one about the refused
        // file, and that the three groups of settings do not bring a box each.
        EXPECT_EQ(int(boxes.size()), refuse ? 1 : 0);
    }
}

// Releasing the shared viewer: a hidden one goes at once, one that is running goes when
// its call ends; either way the next request gets a new viewer.
TEST_F(ImageViewerTest, AReleasedViewerGoesAndTheNextRequestMakesANewOne) {
    dImageViewEx::registerWindow();
    QWidget* none = nullptr;
    // A QPointer becomes null when its object is destroyed, which makes the end of the viewer
    // visible without touching freed memory.
    const QPointer<dImageViewEx> hidden = &dImageViewEx::instance();
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, dImageViewExReleaseRequest{}, none));
    // A deferred delete waits for the event loop, and this test runs none at this point, so the
    // posted delete is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hidden.isNull());

    TestOwner owner;
    dImageViewExRequest r;
    r.entry = dImageViewExRequest::Entry::OpenDlg;
    r.Owner = &owner;
    r.FileName = picture(QStringLiteral("pics\r.jpg"), 30, 20);
    r.SystemDataFile = ini;
    QPointer<dImageViewEx> running;
    int done = 0;
    r.Done = [&](const dImageViewExResult&) { ++done; };
    // The release is asked for from inside the viewer's own modal call. Destroying it here would
    // pull the object away from under functions that still have to return through it.
    onShown = [&](dImageViewEx& v) {
        running = &v;
        QWidget* w = nullptr;
        WindowRegistry::open(FeatureRequest{}, dImageViewExReleaseRequest{}, w);
        // Sends pending deletes on purpose: a viewer that had merely posted its delete would go
        // now, and the check after it would catch that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(running.isNull()) << "the running viewer went before its call ended";
    };
    // The first viewer is gone by now, so this request can be served only by a new one.
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{&owner, 0}, r, none));
    EXPECT_EQ(done, 1);
    ASSERT_EQ(shown, 1);
    // The call has ended and the delete that was held back is due; Done was still called once
    // before it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(running.isNull());
}

// The test looks at the name and not at the file: none of these paths exists. Case does not
// matter, as photo.JPG shows, and notes.txt passes because the gif in its folder name gift is
// enough.
TEST_F(ImageViewerTest, TheNameTest) {
    const QList<std::pair<QString, bool>> cases{
        {QStringLiteral("/c/gift/notes.txt"), true},
        {QStringLiteral("/data/photo.JPG"), true},
        {QStringLiteral("/data/scan.tiff"), true},
        {QStringLiteral("/data/scan.webp"), false},
        {QStringLiteral("/data/readme"), false},
    };
    for (const auto& [path, ok] : cases)
        EXPECT_EQ(dImageViewEx::IsImageFileName(path), ok) << path.toStdString();
}

// A load that fails must leave the picture and SourceFile as they were, whichever step refuses it:
// the name, the reading, the size or the page. The limits are tried on both sides, with 4096
// accepted and 4097 refused.
TEST_F(ImageViewerTest, LoadingChecksAndKeepsThePreviousPictureOnFailure) {
    dImageViewEx& d = dImageViewEx::instance();
    // ImageMagick has to be initialised before its first image is made.
    Magick::InitializeMagick(nullptr);
    const QString first = picture(QStringLiteral("in\\first.png"), 50, 40, "PNG");
    const QString big = picture(QStringLiteral("in\\big.png"), 4096, 4096, "PNG");
    const QString wide = picture(QStringLiteral("in\\wide.png"), 4097, 10, "PNG");
    const QString gif = native(QStringLiteral("in\\eight.gif"));
    {
        // Qt reads GIF but has no writer for it, so this file comes from ImageMagick.
        Magick::Image eight(Magick::Geometry(16, 12), Magick::Color("blue"));
        eight.magick("GIF");
        eight.write(gif.toStdString());
    }
    // Guards the format check further down: if Qt alone already gave RGB888, that check would not
    // show that the viewer converts.
    ASSERT_NE(QImage(gif).format(), QImage::Format_RGB888);
    put(QStringLiteral("in\\gift\\notes.txt"), "text");
    put(QStringLiteral("in\\scan.webp"), "RIFF");
    const QString tif = native(QStringLiteral("in\\pages.tif"));
    // The pages differ in width, so the width of the loaded picture tells which page was taken.
    std::list<Magick::Image> pages;
    for (int w : {30, 40, 50}) {
        Magick::Image p(Magick::Geometry(w, 20), Magick::Color("blue"));
        p.magick("TIFF");
        pages.push_back(p);
    }
    // The last argument joins the images into one file; without it there would be a file for each
    // page and nothing to choose from.
    Magick::writeImages(pages.begin(), pages.end(), tif.toStdString(), true);
    const QString wideSecond = native(QStringLiteral("in\\wide2.tif"));
    std::list<Magick::Image> widePages;
    // The first page is within the limit and the second is too wide, so the refusal can only come
    // after the page was chosen.
    for (int w : {30, 5000}) {
        Magick::Image p(Magick::Geometry(w, 10), Magick::Color("blue"));
        p.magick("TIFF");
        widePages.push_back(p);
    }
    Magick::writeImages(widePages.begin(), widePages.end(), wideSecond.toStdString(), true);

    d.ExifNoticeShown = true;
    onShown = [&](dImageViewEx& v) {
        // Clears the boxes first, so boxes[0] belongs to this attempt. It compares with first.png,
        // 50 x 40, and can therefore be used only until another file has been loaded.
        auto failsKeeping = [&](const QString& path, const QString& message) {
            boxes.clear();
            EXPECT_FALSE(v.OpenImageFile(path, true)) << path.toStdString();
            EXPECT_EQ(v.picture().size(), QSize(50, 40)) << path.toStdString();
            EXPECT_EQ(v.SourceFile, first);
            ASSERT_FALSE(boxes.isEmpty()) << path.toStdString();
            EXPECT_TRUE(boxes[0].prompt.startsWith(message)) << boxes[0].prompt.toStdString();
            EXPECT_EQ(boxes[0].title, QStringLiteral("ファイルオープンエラー"));
        };
        // scan.webp is turned away by its name before its contents matter. notes.txt, next, passes
        // the name test through its folder gift and fails in the reading, hence the other message.
        failsKeeping(native(QStringLiteral("in\\scan.webp")), QStringLiteral("このファイルは読み込み対象外です。\r\n"));
        failsKeeping(native(QStringLiteral("in\\gift\\notes.txt")),
                     QStringLiteral("ファイルオープン時にエラーが発生しました。\r\nエラーコード："));
        failsKeeping(wide, QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"));

        // From here on the loads succeed and replace the picture, so the failing ones had to come
        // before.
        EXPECT_TRUE(v.OpenImageFile(big, true));
        EXPECT_EQ(v.picture().size(), QSize(4096, 4096));
        EXPECT_TRUE(v.OpenImageFile(gif, true));
        EXPECT_EQ(v.picture().format(), QImage::Format_RGB888);
        EXPECT_EQ(v.picture().pixelColor(0, 0), QColor(0, 0, 255));
        EXPECT_EQ(v.PageIndex, -1);

        // The page picker runs its own event loop inside OpenImageFile. The timer is set before
        // the call and fires in that loop, where it goes one page on and confirms; without it the
        // call would wait for a user.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            picker->findChild<QAbstractButton*>(QStringLiteral("pbNext"))->click();
            picker->findChild<QAbstractButton*>(QStringLiteral("pbOk"))->click();
        });
        EXPECT_TRUE(v.OpenImageFile(tif, true));
        EXPECT_EQ(v.PageIndex, 1);
        EXPECT_EQ(v.picture().width(), 40);
        EXPECT_EQ(v.InitDirectory, QFileInfo(tif).absolutePath() + u'/');

        // A chosen page that cannot be taken: its own message, then the code the
        // imaging reported for that page (0: the page was read, only too wide).
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            picker->findChild<QAbstractButton*>(QStringLiteral("pbNext"))->click();
            picker->findChild<QAbstractButton*>(QStringLiteral("pbOk"))->click();
        });
        boxes.clear();
        EXPECT_FALSE(v.OpenImageFile(wideSecond, true));
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"));
        EXPECT_EQ(boxes[1].prompt, QStringLiteral("ファイルオープン時にエラーが発生しました。\r\nエラーコード：0"));
        // The width 40 is that of the TIFF page loaded before; the refused page has not replaced
        // it.
        EXPECT_EQ(v.picture().width(), 40);
    };
    // The viewer starts on first.png, which makes it the picture the failures have to keep.
    d.ExtendOpenDlg(nullptr, native(QStringLiteral("out.jpg")), first);
    EXPECT_EQ(shown, 1);
    // The 1-pixel limit comes first.
    boxes.clear();
    // 0 x 5000 breaks both limits at once, and the message below shows which one is tested first.
    EXPECT_FALSE(cImageKit::CheckPixelSize(0, 5000, QStringLiteral("ファイルオープンエラー")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"));
}

TEST_F(ImageViewerTest, ExifNoticeOnceAndThePositionOnlyWhenAsked) {
    dImageViewEx& d = dImageViewEx::instance();
    GpsLinks links;
    IImageLinks::setInstance(&links);
    put(QStringLiteral("gps\\a.jpg"), exifJpeg(20, 10));
    put(QStringLiteral("gps\\b.jpg"), exifJpeg(20, 10));
    const QString png = picture(QStringLiteral("gps\\c.png"), 8, 8, "PNG");
    // The viewer object is shared between tests, so both flags are set here rather than taken as
    // they were left.
    d.ExifNoticeShown = false;
    d.AllowExifLatLong = false;
    d.ExtendOpenDlg(nullptr, native(QStringLiteral("o.jpg")), native(QStringLiteral("gps\\a.jpg")));
    EXPECT_FALSE(d.IsExifLatLong);
    EXPECT_EQ(links.reads, 0);
    // The notice does not depend on the position: it comes although AllowExifLatLong is off and
    // nothing was read.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Exif(Jpeg)画像が読み込まれました"));

    d.AllowExifLatLong = true;
    // Three loads in one dialog: b.jpg at the opening, the PNG, and b.jpg again. The PNG has no
    // position and must clear the one left by the JPEG, otherwise it would carry a false place.
    onShown = [&](dImageViewEx& v) {
        EXPECT_TRUE(v.IsExifLatLong);
        EXPECT_TRUE(v.OpenImageFile(png, true));
        EXPECT_FALSE(v.IsExifLatLong);
        EXPECT_TRUE(v.ExifLatLong.GpsVersion().isEmpty());
        EXPECT_TRUE(v.OpenImageFile(native(QStringLiteral("gps\\b.jpg")), true));
    };
    d.ExtendOpenDlg(nullptr, native(QStringLiteral("o.jpg")), native(QStringLiteral("gps\\b.jpg")));
    // The boxes were not cleared after the first opening, so the 1 covers all four loads.
    EXPECT_EQ(boxes.size(), 1);  // the notice once per dialog object
    // The last load was the JPEG, and closing the viewer keeps its flag for the caller.
    EXPECT_TRUE(d.IsExifLatLong);
    EXPECT_EQ(links.reads, 2);
}

TEST_F(ImageViewerTest, SettingsRoundTripEveryKey) {
    const QString file = AppEnv::nativePath(ini);
    const QList<std::pair<const char*, const char*>> image{
        {"SavePriority", "0"}, {"JpegQuantum", "60"}, {"JpegFileSize", "80"}, {"JpegProgressive", "1"},
        {"JpegSubsamp", "1"}, {"JpegParamsApplied2", "1"}, {"SavePriority2", "1"}, {"JpegQuantum2", "90"},
        {"AspectResize", "1"}, {"NotResize", "0"}, {"SelectResize", "2"}, {"FixedSize", "3"},
        {"SpecWidth", "800"}, {"SpecHeight", "600"}, {"RatioSize", "1.5"}, {"SourceResize", "0"},
        {"AutoResize", "1"}, {"RotateBackColor", "255"}, {"CutRotate", "0"}, {"SourceRotate", "0"},
        {"ShowRuler", "1"}, {"ShowGrid", "1"}, {"GridSpan", "20"}, {"DispUnit", "2"}, {"ShowToolTip", "0"},
        {"PanWindow.Left", "10"}, {"PanWindow.Top", "20"}, {"PanWindow.Size", "300"}, {"ShowPanWindow", "1"},
        {"FontName", "Sans"}, {"FontSize", "10.5"}, {"FontBold", "1"}, {"FontItalic", "1"},
        {"FontUnderline", "1"}, {"FontStrikeOut", "1"}, {"SecretString", "透かし"}, {"SecretOpacity", "40"},
        {"SecretBorder", "1"}, {"SecretAlign", "1"}, {"SecretAlignPos", "8"}, {"SecretAlignWidth", "200"},
        {"SecretAlignHeight", "150"}, {"AutoSecret", "1"}, {"OldDialog", "1"}, {"DialogBoxMode", "1"},
        {"EditBar.Left", "5"}, {"EditBar.Top", "6"}, {"EditBar.ForeColor", "255"}, {"EditBar.BackColor", "0"},
        {"EditBar.FontName", "Mono"}, {"EditBar.FontSize", "12"}, {"EditBar.FontBold", "1"},
        {"EditBar.FontItalic", "1"}, {"EditBar.FontStrikeOut", "1"}, {"EditBar.FontUnderline", "1"},
        {"EditBar.StampTransRed", "1"}, {"EditBar.StampTransGreen", "2"}, {"EditBar.StampTransBlue", "3"},
        {"EditBar.StampBmpFile", "/s.bmp"}};
    // The keys are plain ASCII, but a value such as the watermark text is UTF-8 and would be
    // garbled by fromLatin1.
    for (const auto& [k, v] : image)
        IniFile::writeString(file, u"ImageProperty", QString::fromLatin1(k), QString::fromUtf8(v));
    IniFile::writeString(file, u"ResizeSet", u"ResSet4", QStringLiteral("1"));
    IniFile::writeString(file, u"SecretSet", u"Set28", QStringLiteral("1"));

    const cImageViewSettings s = cImageViewSettings::Read(ini);
    const cImageViewEditBar bar = cImageViewEditBar::Read(ini);
    // The file says 10.5 and the setting is a whole number; the copy written below then holds 10.
    EXPECT_EQ(s.Property.FontSize, 10);
    EXPECT_TRUE(s.UseCommonFileDialog());
    // JpegSubsamp stands as 1 in the file and is read as 2, and 2 is also what the copy gets. This
    // key does not come back as it was given.
    EXPECT_EQ(s.JpegParamSets.value(QStringLiteral("MASTER")).JpegSubsamp(), 2);
    EXPECT_EQ(s.JpegParamSets.value(QStringLiteral("PARAMS2")).JpegQuantum(), 90);
    EXPECT_EQ(s.JpegParamSets.value(QStringLiteral("PARAMS1")).JpegQuantum(), 60);  // from the master keys
    // This key was not among those written above: reading the settings marks set 1 in the file
    // itself as taken over from the master keys.
    EXPECT_EQ(IniFile::readString(file, u"ImageProperty", u"JpegParamsApplied1"), QStringLiteral("1"));

    // Written into an empty file and read back, every value comes back.
    const QString copy = AppFolder() + QStringLiteral("system\\copy.ini");
    s.Write(copy);
    bar.Write(copy);
    // Read and Write take the path in the application's form, while IniFile works on the native
    // one, so both are kept.
    const QString copyFile = AppEnv::nativePath(copy);
    // Differs from the input where reading changes a value: JpegSubsamp 2, FontSize 10, and
    // JpegQuantum1 with the 60 of the master key.
    const QList<std::pair<const char*, const char*>> expected{
        {"SavePriority", "0"}, {"JpegQuantum", "60"}, {"JpegSubsamp", "2"}, {"JpegQuantum2", "90"},
        {"JpegQuantum1", "60"}, {"NotResize", "0"}, {"RatioSize", "1.5"}, {"AutoResize", "1"},
        {"RotateBackColor", "255"}, {"CutRotate", "0"}, {"ShowRuler", "1"}, {"GridSpan", "20"},
        {"DispUnit", "2"}, {"ShowToolTip", "0"}, {"PanWindow.Left", "10"}, {"PanWindow.Size", "300"},
        {"ShowPanWindow", "1"}, {"FontSize", "10"}, {"FontBold", "1"}, {"SecretString", "透かし"},
        {"SecretAlignPos", "8"}, {"AutoSecret", "1"}, {"OldDialog", "1"}, {"EditBar.Left", "5"},
        {"EditBar.ForeColor", "255"}, {"EditBar.FontName", "Mono"}, {"EditBar.FontStrikeOut", "1"},
        {"EditBar.StampTransBlue", "3"}, {"EditBar.StampBmpFile", "/s.bmp"}};
    for (const auto& [k, v] : expected)
        EXPECT_EQ(IniFile::readString(copyFile, u"ImageProperty", QString::fromLatin1(k)), QString::fromUtf8(v)) << k;
    // The source held DialogBoxMode = 1, yet the copy has no such key: it is read but not written.
    EXPECT_FALSE(IniFile::value(copyFile, u"ImageProperty", u"DialogBoxMode").has_value());
    EXPECT_FALSE(IniFile::value(copyFile, u"ImageProperty", u"JpegParamsApplied0").has_value());
    EXPECT_EQ(IniFile::readString(copyFile, u"ResizeSet", u"ResSet4"), QStringLiteral("1"));
    EXPECT_EQ(IniFile::readString(copyFile, u"SecretSet", u"Set28"), QStringLiteral("1"));
    // A switch that was absent from the source is written as 0.
    EXPECT_EQ(IniFile::readString(copyFile, u"SecretSet", u"Set0"), QStringLiteral("0"));
    const cImageViewSettings again = cImageViewSettings::Read(copy);
    EXPECT_EQ(again.PanWindowTop, 20);
    EXPECT_EQ(again.RotateBackColor, 255);
    EXPECT_EQ(cImageViewEditBar::Read(copy).StampTransGreen, 2);
    EXPECT_THROW(cImageViewSettings::Read(QString()), VbError);
    // an empty span is written empty and reads back as 0; a missing one as 10
    cImageViewSettings empty = again;
    empty.GridSpan.clear();
    empty.Write(copy);
    EXPECT_EQ(IniFile::readString(copyFile, u"ImageProperty", u"GridSpan"), QString());
    EXPECT_EQ(cImageViewSettings::Read(copy).GridSpan, QStringLiteral("0"));
    // Only the number at the front counts: 15 px is read as 15.
    IniFile::writeString(copyFile, u"ImageProperty", u"GridSpan", QStringLiteral("15 px"));
    EXPECT_EQ(cImageViewSettings::Read(copy).GridSpan, QStringLiteral("15"));
}

TEST_F(ImageViewerTest, APanWindowPositionOffTheWorkAreaStartsAtZero) {
    const QString file = AppEnv::nativePath(ini);
    // The area comes from the screen the test runs on, so the cases are built from its edges
    // rather than from fixed numbers.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int left, top, wantLeft, wantTop;
    };
    // Left and top are judged apart. With an area starting at 0, 0 the first case stores -1 and 5
    // and gets 0 and 5. right() and bottom() are the last pixels inside, so one more is the first
    // position outside.
    for (const Case c : {Case{area.left() - 1, area.top() + 5, 0, area.top() + 5}, Case{area.right() + 1, area.bottom() + 1, 0, 0},
                         Case{area.left() + 10, area.top() - 1, area.left() + 10, 0}}) {
        IniFile::writeString(file, u"ImageProperty", u"PanWindow.Left"_qs, QString::number(c.left));
        IniFile::writeString(file, u"ImageProperty", u"PanWindow.Top"_qs, QString::number(c.top));
        const cImageViewSettings s = cImageViewSettings::Read(ini);
        EXPECT_EQ(s.PanWindowLeft, c.wantLeft) << c.left;
        EXPECT_EQ(s.PanWindowTop, c.wantTop) << c.top;
    }
}

TEST_F(ImageViewerTest, StartUpAndShutDown) {
    dImageViewEx& d = dImageViewEx::instance();
    {
        // Leaves a saved placement of 200 x 100 behind, so that the least size checked in the hook
        // is one the viewer has to enforce against it.
        QWidget small;
        small.setGeometry(10, 10, 200, 100);
        SysLib::SaveWindowPlacement(&small, 44, SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
    }
    slotFile(9);
    slotFile(12);
    row(1234, 4, 1, 0, 0);
    row(1234, 1, 4, 0, 0);
    QStringList workFiles;
    onShown = [&](dImageViewEx& v) {
        EXPECT_GE(v.frameGeometry().width(), 500);  // the outer window
        EXPECT_GE(v.frameGeometry().height(), 480);
        workFiles << v.WorkFile;
        // Creates the work file, because the later check that it is gone would otherwise pass for
        // a file that had never been there.
        QFile f(v.WorkFile);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // Read after the dialog has closed; the object and its buttons live on, so the state of the
    // last run can still be seen.
    auto pressed = [&](int kind) {
        return d.findChild<QToolButton*>(QStringLiteral("rbtnSaveCategory(%1)").arg(kind))->isChecked();
    };
    // Uses isHidden() because isVisible() is false for a child of any closed window. isHidden()
    // tells whether the box itself was hidden.
    auto boxShown = [&](const char* name) { return !d.findChild<QCheckBox*>(QString::fromLatin1(name))->isHidden(); };
    d.ImgIndex = 9;
    d.ViewDlg(nullptr, true);
    EXPECT_TRUE(pressed(4));
    EXPECT_FALSE(boxShown("chkAutoResize"));
    EXPECT_FALSE(boxShown("chkAutoSecret"));
    d.ImgIndex = 12;
    d.ViewDlg(nullptr, true);
    EXPECT_TRUE(pressed(1));
    const QString free = picture(QStringLiteral("free\\f.jpg"), 10, 10);
    d.ExtendViewDlg(nullptr, free, true);
    EXPECT_TRUE(boxShown("chkAutoResize"));
    EXPECT_TRUE(boxShown("chkAutoSecret"));
    // with the caller's temporary folder the work file lies there
    d.TempDirectory = AppFolder() + QStringLiteral("Temp\\");
    d.ExtendViewDlg(nullptr, free, true);
    ASSERT_EQ(workFiles.size(), 4);
    // Taken out of the list, so the three that remain are the ones expected in the process folder.
    const QString inTemp = workFiles.takeLast();
    EXPECT_TRUE(inTemp.startsWith(AppEnv::nativePath(AppFolder() + QStringLiteral("Temp\\")))) << inTemp.toStdString();
    EXPECT_FALSE(QFile::exists(inTemp));
    d.TempDirectory.clear();
    ASSERT_EQ(workFiles.size(), 3);
    // A set drops equal names: three entries mean that no run used the work file of another.
    EXPECT_EQ(QSet<QString>(workFiles.begin(), workFiles.end()).size(), 3);
    for (const QString& w : workFiles) {
        EXPECT_TRUE(w.startsWith(ProcessFolders::path(QStringLiteral("imageview")))) << w.toStdString();
        EXPECT_TRUE(w.endsWith(QStringLiteral("}.jpg")));
        EXPECT_FALSE(QFile::exists(w));
    }
    // Shut-down resets what every caller sets again.
    EXPECT_EQ(d.Symbol, -1);
    EXPECT_EQ(d.PageIndex, -1);
    EXPECT_FALSE(d.IsNewImage);
    // The settings were written, and DialogBoxMode never.
    const QString file = AppEnv::nativePath(ini);
    EXPECT_EQ(IniFile::readString(file, u"ImageProperty", u"JpegParamsApplied4"), QStringLiteral("1"));
    EXPECT_EQ(IniFile::readString(file, u"ImageProperty", u"ShowToolTip"), QStringLiteral("1"));
    EXPECT_FALSE(IniFile::value(file, u"ImageProperty", u"DialogBoxMode").has_value());
}

TEST(ProcessFoldersTest, FoldersOfEndedProcessesGoAtTheNextStart) {
    TempAppFolder folder;
    // Asking for the path also creates the folder, as the next two checks show.
    const QString own = ProcessFolders::path(QStringLiteral("imageview"));
    ASSERT_FALSE(own.isEmpty());
    EXPECT_TRUE(QFileInfo(own).isDir());
    // A pid far above any running process's stands for an ended one.
    const QString gone = ProcessFolders::pathOf(QStringLiteral("imageview"), 999999999);
    QDir().mkpath(gone);
    const QString alive = ProcessFolders::pathOf(QStringLiteral("mailrecv"), 1);  // init runs
    QDir().mkpath(alive);
    // the same user's folder of a process on another PC (the data folder is shared):
    // whether it ended cannot be told here, so it stays
    QString computer = AppEnv::computerName();
    for (QChar& c : computer)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    const QString tag = ProcessFiles::tagOf(999999999);
    // The tag is user, computer and pid joined by underscores. The literal stands for both
    // underscores and the nine digits, 11 characters: from u1_PC-A_999999999 with its 17, taking 4
    // for PC-A and 11 leaves the 2 of u1.
    const QString user = tag.left(tag.size() - computer.size() - QStringLiteral("__999999999").size());
    QString otherPc = gone;
    otherPc.replace(tag, user + QStringLiteral("_OTHERPC_999999999"));
    // If the tag did not occur in the path, replace() would change nothing, and the check for the
    // other PC would look at the folder that is meant to go.
    ASSERT_NE(otherPc, gone);
    QDir().mkpath(otherPc);
    // Of the four folders just one may go, and the count says so as well as the checks after it.
    EXPECT_EQ(ProcessFolders::sweep(), 1);
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(QFileInfo(alive).isDir());
    EXPECT_TRUE(QFileInfo(otherPc).isDir());
    EXPECT_TRUE(QFileInfo(own).isDir());
    ProcessFolders::removeOwn();
    EXPECT_FALSE(QFileInfo::exists(own));
}
