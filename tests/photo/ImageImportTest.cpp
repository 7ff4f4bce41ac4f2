// Importing dropped image files: the steps of the image controller (open, resize,
// watermark rectangle, save) and drops on the photo register's list.

#include <QDialog>
#include <QDropEvent>
#include <sqlite3.h>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <Magick++.h>

#include "PhotoFixture.h"
#include "platform/db/Connection.h"
#include "support/ForcedFailure.h"
#include "core/config/SettingsPaths.h"
#include "image/cJpegParams.h"
#include "photo/cImageCtl.h"
#include "photo/cThumsPicture.h"
#include "platform/image/JpegWriter.h"
#include "platform/ini/IniFile.h"
#include "ui/ToolBar.h"

#include <QAction>

namespace {

// A picture with structure, so that JPEG sizes follow the quality.
QImage noisy(int w, int h) {
    // Filled pixel by pixel below. RGB32 has no alpha, so the saved files and the JPEG encoder see
    // the same colours.
    QImage img(w, h, QImage::Format_RGB32);
    // The fixed seed makes two calls with the same size return the same picture, which lets a test
    // compare file bytes with a separate encoding of it.
    unsigned s = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps by definition, so the overflow here is intended and gives
            // the same sequence on each run.
            s = s * 1103515245u + 12345u;
            // The noise comes from bits 16 and up, because the low bits of such a generator repeat
            // after a few steps. Adding x and y * 3 lays a gradient under the noise, and the mask
            // keeps each channel within 0 to 255.
            img.setPixel(x, y, qRgb((x + (s >> 16)) & 255, (y * 3 + (s >> 20)) & 255, (s >> 24) & 255));
        }
    return img;
}

// Fixture for two ways into the import code: loaded() gives a bare controller whose settings a
// test may override, while drop() sends real Qt drag events to the list of an open window.
// Messages shown on the way end up in boxes, so a test clears boxes before a step and then counts
// what that step added.
class ImageImportTest : public PhotoFixture {
protected:
    void SetUp() override {
        // The base setup runs first, before native() and sysDatFile() are asked for paths. The
        // system folder is made here so that set() has a place to write to.
        PhotoFixture::SetUp();
        QDir().mkpath(native(QStringLiteral("system")));
        ini = SettingsPaths::sysDatFile();
    }
    void set(const char* section, const char* key, const QString& value) {
        IniFile::writeString(AppEnv::nativePath(ini), QString::fromLatin1(section), QString::fromLatin1(key), value);
    }
    QString iniKey(const QString& file, const char* section, const QString& key) {
        IniFile::clearCache();
        return IniFile::readString(AppEnv::nativePath(file), QString::fromLatin1(section), key, QStringLiteral("<none>"));
    }
    // A source file outside the store (a path of this machine).
    QString source(const QString& name, const QImage& img) {
        const QString p = native(QStringLiteral("drop\\") + name);
        // QImage::save makes no folders, so the drop folder has to exist first. The picture format
        // follows from the suffix in the name.
        QDir().mkpath(QFileInfo(p).absolutePath());
        // An ASSERT cannot stand here, since it returns without a value and this function returns
        // a path.
        EXPECT_TRUE(img.save(p));
        return p;
    }
    cImageCtl loaded(const QImage& img) {
        cImageCtl ctl;
        // The settings are read once, at this point: keys written by a test must be in the file
        // before loaded() is called, and later changes go through Settings().
        ctl.ReadImageProperty(ini);
        ctl.setPicture(img);
        return ctl;
    }
    // Drops the files on the list as the desktop does.
    // proposed: the action the desktop proposes (a move with Shift); the answers are
    // kept in enterAction and dropAction.
    void drop(QListWidget* list, const QStringList& files, Qt::DropAction proposed = Qt::CopyAction) {
        // The events only point at the mime data and do not own it, so it has to outlive both of
        // them and is deleted at the end.
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data->setUrls(urls);
        const QPoint at = list->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        // Both copy and move are offered as possible actions; this sets which one is proposed, so
        // the value read back after the event shows whether the list changed it.
        enter.setDropAction(proposed);
        // A scroll area takes its drag events through the viewport, not through the list widget
        // itself. The enter event has to come first, because Qt hands the drop to the widget that
        // accepted the drag.
        QApplication::sendEvent(list->viewport(), &enter);
        // This is the answer to the enter event alone; for the drop that follows, just its action
        // is kept.
        accepted = enter.isAccepted();
        enterAction = enter.dropAction();
        QDropEvent event(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        event.setDropAction(proposed);
        QApplication::sendEvent(list->viewport(), &event);
        dropAction = event.dropAction();
        delete data;
    }

    QString ini;
    bool accepted = false;
    Qt::DropAction enterAction = Qt::IgnoreAction, dropAction = Qt::IgnoreAction;
};

// Sets the resize options straight on the controller, past the settings file, and compares the
// size AutoResize leaves. A refused resize must show its warning and keep the picture.
TEST_F(ImageImportTest, AutomaticResizeSizes) {
    // select chooses where the target comes from: 0 a preset, 2 the ratio. aspect 0 fits the
    // picture inside the target, 1 stretches it to the target, and notResize spares a picture that
    // already fits.
    struct Case {
        int select, preset, aspect;
        bool notResize;
        double ratio;
        QSize picture, result;
        bool warned;
    };
    // Preset 0 is 320 x 240. 640 x 200 shrinks by the smaller factor, 320 / 640 = 0.5, to 320 x
    // 100; 300 x 200 grows by 320 / 300 to 320 x 213.3, so 213. Stretching ignores notResize, as
    // the 100 x 50 row shows. The ratio row fixes the rounding of halves to the even number: 1001
    // x 0.5 = 500.5 gives 500, but 751 x 0.5 = 375.5 gives 376.
    const Case cases[] = {
        {0, 0, 0, true, 1, {300, 200}, {300, 200}, false},
        {0, 0, 0, true, 1, {640, 200}, {320, 100}, false},
        {0, 0, 0, false, 1, {300, 200}, {320, 213}, false},
        {0, 0, 1, true, 1, {100, 50}, {320, 240}, false},
        {2, 0, 0, true, 0.5, {1001, 751}, {500, 376}, false},
        {2, 0, 0, true, 0.1, {5, 5}, {5, 5}, true},   // 0.5 x 0.5: below a pixel
    };
    for (const Case& c : cases) {
        boxes.clear();
        cImageCtl ctl = loaded(QImage(c.picture, QImage::Format_RGB32));
        ctl.Settings().SelectResize = c.select;
        ctl.Settings().FixedSize = c.preset;
        ctl.Settings().AspectResize = c.aspect;
        ctl.Settings().NotResize = c.notResize;
        ctl.Settings().RatioSize = c.ratio;
        ctl.AutoResize();
        EXPECT_EQ(ctl.Picture().size(), c.result) << c.picture.width() << "x" << c.picture.height();
        // Checked for the quiet cases as well: a picture left at its size because it fits must not
        // bring up a message.
        EXPECT_EQ(!boxes.isEmpty(), c.warned);
        if (c.warned)
            EXPECT_EQ(boxes[0].prompt, QStringLiteral("1ピクセルを下回るリサイズは実行できません。"));
    }
    // Ratio 0 (read as 0.1 by the settings, given as 0 here) warns and keeps the size.
    boxes.clear();
    cImageCtl ctl = loaded(QImage(300, 200, QImage::Format_RGB32));
    ctl.Settings().SelectResize = 2;
    ctl.Settings().RatioSize = 0;
    // 300 x 0 is 0, below one pixel, so this ends in the same refusal as the 0.5 pixel case above.
    ctl.AutoResize();
    EXPECT_EQ(ctl.Picture().size(), QSize(300, 200));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("リサイズ実行エラー"));
    // Slot switches: 30 uses 28, 3 and 10 never.
    ctl.Settings().ResSet[28] = true;
    // Slot 3 gets its own switch turned on, so the false answer below comes from the slot number
    // and not from an unset flag.
    ctl.Settings().ResSet[3] = true;
    EXPECT_TRUE(ctl.ResizesSlot(30));
    EXPECT_FALSE(ctl.ResizesSlot(3));
    EXPECT_FALSE(ctl.ResizesSlot(10));
}

// The stored RatioSize as the resize applies it: its leading number, unclamped; 0
// warns and keeps the picture as it is.
TEST_F(ImageImportTest, TheStoredRatioIsAppliedByItsLeadingNumber) {
    set("ImageProperty", "SelectResize", QStringLiteral("2"));
    set("ImageProperty", "NotResize", QStringLiteral("0"));
    // "0.5倍" counts as 0.5 and halves 300 x 200 to 150 x 100. "abc" has no leading number, counts
    // as 0 and so ends like the stored "0".
    const struct {
        const char16_t* stored;
        QSize result;
        bool warned;
    } cases[] = {{u"0", {300, 200}, true}, {u"0.5倍", {150, 100}, false}, {u"abc", {300, 200}, true}};
    for (const auto& c : cases) {
        set("ImageProperty", "RatioSize", QString::fromUtf16(c.stored));
        // The next controller has to read the value just written, not one cached from the case
        // before.
        IniFile::clearCache();
        boxes.clear();
        cImageCtl ctl = loaded(QImage(300, 200, QImage::Format_RGB32));
        ctl.AutoResize();
        EXPECT_EQ(ctl.Picture().size(), c.result) << QString::fromUtf16(c.stored).toStdString();
        // An ASSERT, because the next check indexes boxes[0] and would read past the end of an
        // empty list.
        ASSERT_EQ(boxes.size(), c.warned ? 1 : 0) << QString::fromUtf16(c.stored).toStdString();
        if (c.warned)
            EXPECT_EQ(boxes[0].prompt, QStringLiteral("1ピクセルを下回るリサイズは実行できません。"));
    }
}

// The resize keys as stored: a size over 4096 or a choice without a size is refused with
// its warning, a preset outside the seven makes no size, NotResize keeps a small picture only
// at 1; the slot flags act only at 1.
TEST_F(ImageImportTest, TheStoredResizeKeysAndSlotFlagsAreAppliedAsStored) {
    const QString over = QStringLiteral("4096ピクセルを超えるリサイズは実行できません。");
    const QString below = QStringLiteral("1ピクセルを下回るリサイズは実行できません。");
    // The numbers are strings because they go into the file as they stand. In the row with
    // NotResize 2 the factor is the smaller of 640 / 300 and 640 / 200, about 2.133, so 200
    // becomes 426.7 and rounds to 427. Preset 7 leaves the picture alone without a word, whereas
    // SelectResize 3 leads to a target of 0 x 0 and the warning.
    const struct {
        const char *aspect, *notResize, *select, *fixed, *width, *height;
        QSize picture, result;
        QString warning;
    } cases[] = {
        {"1", "1", "1", "0", "5000", "5000", {300, 200}, {300, 200}, over},   // no clamp to 4096
        {"0", "1", "0", "7", "640", "640", {640, 480}, {640, 480}, {}},       // no eighth preset
        {"0", "1", "0", "-1", "640", "640", {640, 480}, {320, 240}, {}},      // negative: preset 0
        {"0", "2", "1", "0", "640", "640", {300, 200}, {640, 427}, {}},       // NotResize 2 enlarges
        {"2", "1", "1", "0", "100", "100", {300, 200}, {100, 100}, {}},       // AspectResize 2 stretches
        {"0", "1", "3", "0", "640", "640", {300, 200}, {300, 200}, below},    // no such choice: 0 x 0
    };
    for (const auto& c : cases) {
        set("ImageProperty", "AspectResize", QString::fromLatin1(c.aspect));
        set("ImageProperty", "NotResize", QString::fromLatin1(c.notResize));
        set("ImageProperty", "SelectResize", QString::fromLatin1(c.select));
        set("ImageProperty", "FixedSize", QString::fromLatin1(c.fixed));
        set("ImageProperty", "SpecWidth", QString::fromLatin1(c.width));
        set("ImageProperty", "SpecHeight", QString::fromLatin1(c.height));
        IniFile::clearCache();
        boxes.clear();
        cImageCtl ctl = loaded(QImage(c.picture, QImage::Format_RGB32));
        ctl.AutoResize();
        // The joined key values name the failing row, as several rows share the same picture size.
        SCOPED_TRACE(std::string(c.aspect) + c.notResize + c.select + c.fixed + c.width);
        EXPECT_EQ(ctl.Picture().size(), c.result);
        ASSERT_EQ(boxes.size(), c.warning.isEmpty() ? 0 : 1);
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(boxes[0].prompt, c.warning);
        }
    }
    // Just the exact value 1 switches a slot on; 2 and -1, which a plain test for non-zero would
    // take as true, count as off.
    const struct {
        const char* stored;
        bool on;
    } flags[] = {{"1", true}, {"2", false}, {"-1", false}, {"0", false}};
    for (const auto& f : flags) {
        set("ResizeSet", "ResSet4", QString::fromLatin1(f.stored));
        set("SecretSet", "Set4", QString::fromLatin1(f.stored));
        IniFile::clearCache();
        // A new controller for each value, since the flags come in with the settings when loaded()
        // reads the file. The picture plays no part in the answer.
        cImageCtl ctl = loaded(QImage(10, 10, QImage::Format_RGB32));
        EXPECT_EQ(ctl.ResizesSlot(4), f.on) << f.stored;
        EXPECT_EQ(ctl.WatermarksSlot(4), f.on) << f.stored;
    }
}

// First the rectangle for a fixed position and for the whole picture, then the two refusals of
// SecretExecute, which must leave the picture as it was.
TEST_F(ImageImportTest, WatermarkRectangleAndBlankText) {
    cImageCtl ctl = loaded(QImage(101, 100, QImage::Format_RGB32));
    ctl.Settings().SecretAlign = 1;
    // Position 4 centres the area and 8 puts it at the bottom right. With a width of 101 the
    // centre is (101 - 50) / 2 = 25.5, rounded to 26; the height gives (100 - 50) / 2 = 25
    // exactly.
    ctl.Settings().SecretAlignPos = 4;
    ctl.Settings().SecretAlignWidth = 50;
    ctl.Settings().SecretAlignHeight = 50;
    const QRect r = ctl.SecretAreaSet();
    // The far edges are computed as x + width because QRect::right() and bottom() give the last
    // pixel inside, one less than the edge: 26 + 50 = 76.
    EXPECT_EQ(std::tuple(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()), std::tuple(26, 25, 76, 75));
    ctl.Settings().SecretAlignPos = 8;
    EXPECT_EQ(ctl.SecretAreaSet(), QRect(51, 50, 50, 50));
    ctl.Settings().SecretAlign = 0;
    EXPECT_EQ(ctl.SecretAreaSet(), QRect(0, 0, 101, 100));

    // Blanks alone count as no text, so the call is refused although the string is not empty.
    ctl.Settings().SecretString = QStringLiteral("  ");
    const QImage before = ctl.Picture();
    EXPECT_FALSE(ctl.SecretExecute(ctl.SecretAreaSet()));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("透かし文字を入力してください。"));
    EXPECT_EQ(ctl.Picture(), before);
    ctl.Settings().SecretAlign = 1;
    // The text is still blank here, yet the message expected first is the one about the area: the
    // area is checked before the text.
    ctl.Settings().SecretAlignWidth = 0;
    boxes.clear();
    EXPECT_FALSE(ctl.SecretExecute(ctl.SecretAreaSet()));
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("電子透かしを実行する為の領域が選択されていません。"));
}

// Saves one picture by fixed quality, then by target size, and compares the file byte for byte
// with a direct JpegWriter encoding. Each save goes to the same path, so the later failures can
// show that the last good file survives.
TEST_F(ImageImportTest, SavingByQualityOrBySize) {
    const QImage picture = noisy(320, 240);
    cImageCtl ctl = loaded(picture);
    const QString path = AppFolder() + QStringLiteral("Html\\4\\1234p4.jpg");
    cJpegParams quality;
    // Priority 0 saves at the given quality, 1 searches for a quality that meets the file size.
    // The subsampling is not set here, so the 2 in the expected encoding also relies on the
    // default of cJpegParams.
    quality.setSavePriority(0);
    quality.setJpegQuantum(60);
    ASSERT_TRUE(ctl.SaveJpegFile(path, quality));
    EXPECT_EQ(bytes(QStringLiteral("Html\\4\\1234p4.jpg")), JpegWriter::encode(picture, {60, 2, false}));

    // Size first: the highest quality whose file fits.
    const qint64 at80 = JpegWriter::encode(picture, {80, 2, false}).size();
    cJpegParams size;
    size.setSavePriority(1);
    // Targets count in units of 1000 bytes. Dividing and adding 1 lifts the limit above the size
    // at quality 80: 45300 bytes would give 46, a limit of 46000. So quality 80 is sure to fit and
    // the search has an answer.
    size.setJpegFileSize(std::int16_t(at80 / 1000 + 1));
    ASSERT_TRUE(ctl.SaveJpegFile(path, size));
    // The expected quality is found by walking down from 100 one step at a time, independent of
    // how the controller searches. A file of exactly the limit still fits, as the loop goes on
    // only while the size is greater.
    int expected = 100;
    while (JpegWriter::encode(picture, {expected, 2, false}).size() > size.JpegFileSize() * 1000)
        --expected;
    EXPECT_GE(expected, 80);
    EXPECT_EQ(bytes(QStringLiteral("Html\\4\\1234p4.jpg")), JpegWriter::encode(picture, {expected, 2, false}));

    // Unreachable: the message, the old file as it was.
    const QByteArray old = bytes(QStringLiteral("Html\\4\\1234p4.jpg"));
    // A limit of 1000 bytes is out of reach for 320 x 240 pixels of noise at any quality.
    size.setJpegFileSize(1);
    boxes.clear();
    EXPECT_FALSE(ctl.SaveJpegFile(path, size));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ファイルセーブエラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("指定のファイルサイズに保存できません。")));
    EXPECT_EQ(bytes(QStringLiteral("Html\\4\\1234p4.jpg")), old);
    // A stored target of 0 is searched as it is: the same message, not a 100 KB save.
    size.setJpegFileSize(0);
    boxes.clear();
    EXPECT_FALSE(ctl.SaveJpegFile(path, size));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("指定のファイルサイズに保存できません。")));
    EXPECT_EQ(bytes(QStringLiteral("Html\\4\\1234p4.jpg")), old);
}

// A picture the encoder refuses (wider than a JPEG may be): the size search reports the
// failed write, then the size message, and writes nothing.
TEST_F(ImageImportTest, AFailedTrialWriteOfTheSizeSearchIsReportedBeforeTheSizeMessage) {
    // JPEG stores the width in 16 bits, so 70000 cannot be written. The picture is set directly,
    // because OpenImageFile turns away pictures over 4096 pixels.
    QImage wide(70000, 1, QImage::Format_RGB888);
    wide.fill(Qt::gray);
    cImageCtl ctl;
    ctl.setPicture(wide);
    cJpegParams size;
    size.setSavePriority(1);
    size.setJpegFileSize(100);
    EXPECT_FALSE(ctl.SaveJpegFile(AppFolder() + QStringLiteral("Html\\4\\1234p4.jpg"), size));
    // Both messages have to come, in this order: the write error from the trial first, then the
    // one saying that the size cannot be met.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ファイルセーブエラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：")));
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("指定のファイルサイズに保存できません。")));
    EXPECT_FALSE(exists(QStringLiteral("Html\\4\\1234p4.jpg")));
}

// Runs through the refusals of OpenImageFile, from size and file type to a cancelled page choice,
// and ends with a page opened by its number.
TEST_F(ImageImportTest, OpeningRefusesAndThePickerCancels) {
    cImageCtl ctl;
    ctl.ReadImageProperty(ini);
    // 4097 is one pixel over the limit, and on one side only: the width alone is enough for the
    // refusal.
    EXPECT_FALSE(ctl.OpenImageFile(source(QStringLiteral("wide.png"), QImage(4097, 8, QImage::Format_RGB32)), -1));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("ファイルオープンエラー"));
    boxes.clear();
    // notes.txt is not created by this test, yet the answer is the message about unsupported
    // files, not one about a failed read.
    EXPECT_FALSE(ctl.OpenImageFile(native(QStringLiteral("drop\\notes.txt")), -1));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("このファイルは読み込み対象外です。\r\n")));
    boxes.clear();

    Magick::InitializeMagick(nullptr);
    const QString tif = native(QStringLiteral("drop\\pages.tif"));
    std::list<Magick::Image> pages;
    // The two pages differ in width, so the width of the opened picture tells which page was
    // taken.
    for (int w : {30, 40}) {
        Magick::Image p(Magick::Geometry(w, 20), Magick::Color("blue"));
        p.magick("TIFF");
        pages.push_back(p);
    }
    // The last argument joins the pages into a single file; otherwise each image would go to a
    // file of its own.
    Magick::writeImages(pages.begin(), pages.end(), tif.toStdString(), true);
    // OpenImageFile blocks while the page dialog is open, so the click must be queued before the
    // call. The timer then fires inside the event loop of the dialog.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    });
    // With -1 the user is asked for the page. Cancelling is no error: the call returns false and
    // shows no message.
    EXPECT_FALSE(ctl.OpenImageFile(tif, -1));
    EXPECT_TRUE(boxes.isEmpty());
    // A page number of 0 or more skips the dialog. Counting starts at 0, so 1 is the second page,
    // 40 pixels wide.
    EXPECT_TRUE(ctl.OpenImageFile(tif, 1));
    EXPECT_EQ(ctl.Picture().width(), 40);
}

// Blocks the slot folder, imports over an existing picture and expects three things: the result
// NotSaved, the old bytes in place and no row in the table.
TEST_F(ImageImportTest, AFailedWriteKeepsTheOldFileAndAddsNoRow) {
    picture(QStringLiteral("Html\\4\\1234p4.jpg"), 20, 20);
    const QByteArray old = bytes(QStringLiteral("Html\\4\\1234p4.jpg"));
    // The slot folder takes no new file (immutable for root, read-only otherwise).
    const QString dir = native(QStringLiteral("Html\\4"));
    // Root ignores permission bits, hence the immutable flag first. Where chattr is missing or not
    // permitted, the exit code is not 0 and the permissions are taken away instead.
    const bool immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir}) == 0;
    if (!immutable)
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        QFile probe(dir + QStringLiteral("/probe"));
        // If a file can still be created, neither way took effect and the import would succeed, so
        // the test is skipped instead of failing.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            GTEST_SKIP() << "the folder cannot be made unwritable here";
        }
    }
    cImageCtl ctl;
    ctl.ReadImageProperty(ini);
    const cImageCtl::Import result = ctl.PictureDataDragAndDrop(
        source(QStringLiteral("new.png"), noisy(64, 48)), 1234, 0, true, 0, 4, 0);
    // The folder is unlocked before the checks, because a failing ASSERT leaves the test at once
    // and would leave the folder locked.
    if (immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir});
    else
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result, cImageCtl::Import::NotSaved);
    EXPECT_EQ(bytes(QStringLiteral("Html\\4\\1234p4.jpg")), old);
    EXPECT_EQ(rows(1234), 0);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。")));
}

// Follows a window through four drops: three good files, a broken one, a plan when the plans are
// full, and one on a read-only register.
TEST_F(ImageImportTest, DroppedFilesGoToTheNextSlotsAndTheOwnerHears) {
    for (int order = 1; order <= 4; ++order)
        photo(1234, 2, order);
    set("DefaultEasyComment", "ImageDef_k_8", QStringLiteral("外観"));
    set("DefaultEasyComment", "ImageDef_k_13", QStringLiteral("室内"));
    fPictMast* w = open(1234);
    auto* list = w->findChild<QListWidget*>(QStringLiteral("listpict"));
    ASSERT_EQ(list->count(), 4);
    const QStringList files{source(QStringLiteral("a.png"), noisy(64, 48)), source(QStringLiteral("b.bmp"), noisy(80, 60)),
                            source(QStringLiteral("c.jpg"), noisy(50, 50))};
    drop(list, files, Qt::MoveAction);   // dragged with Shift: the desktop proposes a move
    EXPECT_TRUE(accepted);
    EXPECT_EQ(enterAction, Qt::CopyAction);
    EXPECT_EQ(dropAction, Qt::CopyAction) << "a move would let the desktop delete the files";
    // FF D8 opens a JPEG file, so the PNG and the BMP were converted and not just copied under a
    // new name.
    for (const char* file : {"Html\\8\\1234p8.jpg", "Html\\13\\1234p13.jpg", "Html\\14\\1234p14.jpg"})
        EXPECT_TRUE(bytes(QString::fromLatin1(file)).startsWith("\xFF\xD8")) << file;
    EXPECT_EQ(rows(1234), 7);
    // The default comment goes by slot, the row by order: slot 8 is order 5 and slot 13 is order
    // 6.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234 AND 表示順=5 AND 簡易コメント='外観'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234 AND 表示順=6 AND 簡易コメント='室内'")), 1);
    EXPECT_EQ(list->count(), 7);
    EXPECT_TRUE(w->isEnabled());
    // The owner gets one update for the whole drop, naming the last slot filled, 14, and then the
    // call to scroll.
    EXPECT_EQ(owner->calls, (QStringList{QStringLiteral("UpdateGazouCode(1234,14,0,1,画像保存,False)"),
                                         QStringLiteral("UpdateDragAndDropScroll_Add(2,False)")}));
    const QString env = SettingsPaths::userFile(QStringLiteral("SysEnv.ini"));
    QString folder = QFileInfo(files[0]).absolutePath().replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\');
    // Each filled slot remembers the source folder, written with backslashes and one at the end.
    // Slot 4 got no file in this drop, so its key must not appear.
    EXPECT_EQ(iniKey(env, "ImageFolder", QStringLiteral("ImgFdr8")), folder);
    EXPECT_EQ(iniKey(env, "ImageFolder", QStringLiteral("ImgFdr14")), folder);
    EXPECT_EQ(iniKey(env, "ImageFolder", QStringLiteral("ImgFdr4")), QStringLiteral("<none>"));

    // A file that cannot be read is not listed, so nobody is told of its slot.
    {
        const QString bad = native(QStringLiteral("drop\\bad.png"));
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The suffix is a supported one, so the file passes the type check and fails only when its
        // content is read.
        f.write("not a picture");
        f.close();
        owner->calls.clear();
        boxes.clear();
        drop(list, {bad});
        EXPECT_EQ(rows(1234), 7);
        EXPECT_FALSE(exists(QStringLiteral("Html\\15\\1234p15.jpg")));
        EXPECT_TRUE(owner->calls.isEmpty());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, QStringLiteral("ファイルオープンエラー"));
    }

    // Plans: four are there already, nothing comes in and nobody is told.
    for (int order = 1; order <= 4; ++order)
        photo(1234, 1, order);
    // Switches the list to the plans, so the next drop goes to the kind that has its four places
    // taken. The row count stays at 7 photos plus 4 plans, 11.
    w->ssBar()->tool(QStringLiteral("ID_Madori"))->trigger();
    owner->calls.clear();
    boxes.clear();
    drop(list, {source(QStringLiteral("plan.png"), noisy(40, 40))});
    EXPECT_EQ(rows(1234), 11);
    EXPECT_TRUE(owner->calls.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("画像保存"));
    EXPECT_TRUE(w->isEnabled());

    // Read-only: the drop is refused.
    w->close();
    fPictMast* ro = open(1234, 2);
    drop(list, {source(QStringLiteral("d.png"), noisy(40, 40))});
    EXPECT_FALSE(accepted);
    EXPECT_EQ(rows(1234), 11);
    ro->close();
}

// Breaks the database between two files of one drop. What was saved before the error must still be
// reported to the owner, and the error must be shown once.
TEST_F(ImageImportTest, ADropThatFailsOnItsSecondFileReportsTheFirstAndSaysSo) {
    for (int order = 1; order <= 4; ++order)
        photo(1234, 2, order);
    fPictMast* w = open(1234);
    auto* list = w->findChild<QListWidget*>(QStringLiteral("listpict"));
    // Once the first file is in, the image table cannot be read any more (a table of
    // this connection stands in its way), so the second file's slot search fails.
    sqlite3* handle = db.connection()->handle();
    bool broken = false;
    QTimer breaker;
    // Runs from the event loop while the drop is being worked on. Five rows mean that the first
    // file is in. Once broken is set, rows() is no longer called, so it does not run into the
    // table that now stands in the way.
    QObject::connect(&breaker, &QTimer::timeout, [&] {
        // SQLite looks up an unqualified name among the temporary tables first, so this one hides
        // the real table. It has just the column x, and queries for other columns fail.
        if (!broken && rows(1234) == 5)
            broken = sqlite3_exec(handle, "CREATE TEMP TABLE 画像マスタ(x)", nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    breaker.start(0);
    owner->calls.clear();
    boxes.clear();
    drop(list, {source(QStringLiteral("a.png"), noisy(64, 48)), source(QStringLiteral("b.png"), noisy(64, 48))});
    breaker.stop();
    // Without this the test could pass with the table never hidden, and so without the failure it
    // is about.
    ASSERT_TRUE(broken);
    // The prefix temp. makes sure that the hiding table is dropped and not the real one. This has
    // to happen before the rows are counted.
    sqlite3_exec(handle, "DROP TABLE temp.画像マスタ", nullptr, nullptr, nullptr);
    EXPECT_EQ(rows(1234), 5);
    EXPECT_EQ(owner->calls, (QStringList{QStringLiteral("UpdateGazouCode(1234,8,0,1,画像保存,False)"),
                                         QStringLiteral("UpdateDragAndDropScroll_Add(2,False)")}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("Error : ")));
    EXPECT_TRUE(w->isEnabled());
}

// A slot whose row cannot be written is no saved slot: the drop stops there, the owner
// hears only of the slots before it and the next file does not go into the same slot.
TEST_F(ImageImportTest, ADropWhoseRowWriteFailsStopsAndCountsThatSlotAsNotSaved) {
    for (int order = 1; order <= 4; ++order)
        photo(1234, 2, order);
    fPictMast* w = open(1234);
    auto* list = w->findChild<QListWidget*>(QStringLiteral("listpict"));
    // Order 6 is the second of the three files. The first is stored as order 5, so the owner
    // should hear of slot 8 and of no other.
    failWritesWhen(db, QStringLiteral("画像マスタ"), "INSERT", QStringLiteral("NEW.物件番号=1234 AND NEW.表示順=6"));
    owner->calls.clear();
    boxes.clear();
    drop(list, {source(QStringLiteral("a.png"), noisy(64, 48)), source(QStringLiteral("b.png"), noisy(64, 48)),
                source(QStringLiteral("c.png"), noisy(64, 48))});
    clearForcedFailures(db);
    EXPECT_EQ(rows(1234), 5);
    // The third file would have gone to slot 14 had the drop carried on after the error.
    EXPECT_FALSE(exists(QStringLiteral("Html\\14\\1234p14.jpg")));
    EXPECT_EQ(owner->calls, (QStringList{QStringLiteral("UpdateGazouCode(1234,8,0,1,画像保存,False)"),
                                         QStringLiteral("UpdateDragAndDropScroll_Add(2,False)")}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("forced failure"))) << qPrintable(boxes[0].prompt);
    EXPECT_TRUE(w->isEnabled());
}

// Saves a folder under each FolderRegMode and collects the slots whose key was written. Mode 0
// writes the given slots, 1 the whole group a slot belongs to, 2 all slots from 0 to 28, and 3
// nothing.
TEST_F(ImageImportTest, FolderMemoryByFolderRegMode) {
    const QString cfg = SettingsPaths::sysCfgFile();
    const QString env = SettingsPaths::userFile(QStringLiteral("SysEnv.ini"));
    struct Case {
        int mode;
        QList<qint32> slotList;
        QList<int> written;
    };
    // The photo group has a gap: 4 to 8 and 13 to 28, because 11 and 12 belong with 1 and 2, and 9
    // stands alone.
    QList<int> photoKeys;
    for (int s = 4; s <= 8; ++s)
        photoKeys << s;
    for (int s = 13; s <= 28; ++s)
        photoKeys << s;
    QList<int> all;
    for (int s = 0; s <= 28; ++s)
        all << s;
    // Slot 31 is stored under 28, the last key, which later slots share.
    const Case cases[] = {
        {0, {8, 13, 14}, {8, 13, 14}}, {0, {28}, {28}},       {0, {31}, {28}},
        {1, {8, 13, 14}, photoKeys},   {1, {11}, {1, 2, 11, 12}}, {1, {9}, {9}},
        {2, {8}, all},                 {3, {8}, {}},
    };
    for (const Case& c : cases) {
        // Starting without the file keeps keys of the previous case from being counted as written
        // by this one.
        QFile::remove(AppEnv::nativePath(env));
        IniFile::clearCache();
        IniFile::writeString(AppEnv::nativePath(cfg), u"Option", u"FolderRegMode", QString::number(c.mode));
        cThumsPicture::SaveImageFolder(c.slotList, QStringLiteral("\\pics\\"));
        QList<int> written;
        // Looks beyond 28, so that a key written for a slot number that was not brought down to 28
        // would show up too.
        for (int s = 0; s <= 40; ++s)
            if (iniKey(env, "ImageFolder", QStringLiteral("ImgFdr") + QString::number(s)) == u"\\pics\\")
                written << s;
        EXPECT_EQ(written, c.written) << "mode " << c.mode;
    }
    EXPECT_EQ(cThumsPicture::SlideImageIndex(0, 7), 7);
    // The values fit pages of five slots that go on at 13: 13 + 5 + (6 - 4) = 20 and, one page
    // later, 13 + 10 + (8 - 4) = 27. On page 0 the slot keeps its number.
    EXPECT_EQ(cThumsPicture::SlideImageIndex(2, 6), 20);
    EXPECT_EQ(cThumsPicture::SlideImageIndex(3, 8), 27);
}

// The arrays start at the first photo, so slot 4 reads element 0 and slot 5 element 1. Slots
// beyond the end take the value of the property.
TEST_F(ImageImportTest, PublishValuesOfANewImage) {
    cThumsPicture thumbs;
    thumbs.Thums_Mode = 2;
    thumbs.Thums_HpOpenSet = {false, true};
    thumbs.Thums_PhotoOpenSet = {0, 1};
    thumbs.Thums_HpKokai = 1;
    thumbs.Thums_Kokai = 2;
    EXPECT_FALSE(thumbs.GetHpOpenFlag(4));
    EXPECT_TRUE(thumbs.GetHpOpenFlag(5));
    EXPECT_TRUE(thumbs.GetHpOpenFlag(6));      // beyond the array: the property's flag
    EXPECT_EQ(thumbs.GetMemberOpenValue(5), 1);
    // Slot 13 has no element in the array, so Thums_Kokai decides: 2 comes out as -1, and 0,
    // tested next, stays 0.
    EXPECT_EQ(thumbs.GetMemberOpenValue(13), -1);
    thumbs.Thums_Kokai = 0;
    EXPECT_EQ(thumbs.GetMemberOpenValue(13), 0);
}

} // namespace
