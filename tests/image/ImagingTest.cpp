// The imaging wrapper, the page pickers, JPEG save parameters and the EXIF holder,
// over picture files made here.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <Magick++.h>

#include "core/config/SettingsPaths.h"
#include "image/cImageKit.h"
#include "image/cImagingHelper.h"
#include "image/cJpegParams.h"
#include "image/dPageSel.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/JpegWriter.h"
#include "platform/image/PictureFile.h"
#include "platform/image/cExifLatLong.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"

namespace {

// A file that cannot be opened reads as an empty array, the same result as an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture with some structure, so that JPEG sizes depend on the quality.
QImage photo(int w, int h, unsigned seed = 1) {
    QImage img(w, h, QImage::Format_RGB32);
    // The noise comes from a seeded generator whose unsigned arithmetic wraps, so the same size
    // and seed give the same pixels on every run and encoded sizes can be compared between calls.
    unsigned s = seed;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            s = s * 1103515245u + 12345u;
            // Bits 16 to 20 of the state, giving 0 to 31.
            const int noise = static_cast<int>((s >> 16) & 31);
            // The mask keeps each channel in a byte by wrapping, not by clamping. At x = 63 of 64
            // the ramp is 251, and with noise 31 the sum 282 becomes 26, so the bright edges carry
            // hard dark specks that cost JPEG bytes.
            line[x] = qRgb((x * 255 / w + noise) & 255, (y * 255 / h + noise) & 255, ((x + y) + noise * 3) & 255);
        }
    }
    return img;
}

// The chroma sampling of a JPEG's frame header: (h, v) of its first component, and
// whether the frame is progressive.
struct FrameHeader {
    int h = 0, v = 0;
    bool progressive = false;
    // Stays false when the walk ends without meeting a frame header; h, v and progressive then
    // mean nothing, so test this first.
    bool found = false;
};

// Walks the marker segments one after another, starting at offset 2, behind the two-byte
// start-of-image marker. It gives up with found still false as soon as a segment does not begin
// with 0xFF.
FrameHeader frameHeader(const QByteArray& jpeg) {
    FrameHeader fh;
    for (qsizetype i = 2; i + 10 < jpeg.size();) {
        if (static_cast<unsigned char>(jpeg[i]) != 0xFF)
            return fh;
        const unsigned char marker = static_cast<unsigned char>(jpeg[i + 1]);
        // The segment length is big-endian and counts its own two bytes but not the two marker
        // bytes.
        const int len = (static_cast<unsigned char>(jpeg[i + 2]) << 8) | static_cast<unsigned char>(jpeg[i + 3]);
        // 0xC0 is a baseline frame and 0xC2 a progressive one; segments with other markers are
        // stepped over.
        if (marker == 0xC0 || marker == 0xC2) {
            // From the marker: 2 bytes marker, 2 length, 1 precision, 2 height, 2 width, 1
            // component count and 1 component id, which puts the first component's sampling byte
            // at offset 11. The high nibble is horizontal, the low one vertical: 0x41 gives h = 4
            // and v = 1.
            const unsigned char sampling = static_cast<unsigned char>(jpeg[i + 11]);
            fh.h = sampling >> 4;
            fh.v = sampling & 15;
            fh.progressive = marker == 0xC2;
            fh.found = true;
            return fh;
        }
        // Two for the marker, and len already covers the length field, so i lands on the next
        // marker.
        i += 2 + len;
    }
    return fh;
}

// Gives each test its own application folder with a pics folder inside, and records message boxes
// in place of showing them. The make... helpers write their source pictures into dir and return
// the full path.
class ImagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every box is answered with OK at once, so no test waits for a user; tests read boxes to
        // see what would have been shown. The handler captures this and must be gone before the
        // fixture is.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
        // Keeps its trailing slash, because the tests append file names directly and compare it
        // with InitPath, which ends in a separator too.
        dir = app.folder() + QStringLiteral("pics/");
        QDir().mkpath(dir);
        // Has to run before the Magick images in makePcx and makeTiff are created.
        Magick::InitializeMagick(nullptr);
    }
    // The handlers and the INI cache are static and outlive the fixture. Left in place, the
    // handlers would refer to destroyed objects, and cached INI content could reach the next test,
    // which has another folder.
    void TearDown() override {
        MsgBox::setHandler({});
        FileChooser::setHandler({});
        IniFile::clearCache();
    }

    QString makeJpeg() {
        const QString p = dir + QStringLiteral("src.jpg");
        // EXPECT and not ASSERT here and in the other helpers: gtest's ASSERT macros return
        // without a value and so work only in void functions.
        EXPECT_TRUE(photo(64, 48).save(p, "JPG", 80));
        return p;
    }
    QString makeIndexedPng() {
        // An indexed image keeps its palette when saved, which yields a source of 8 bits per
        // pixel. The left ten columns are red, the right ten blue.
        QImage img(20, 10, QImage::Format_Indexed8);
        img.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                img.setPixel(x, y, x < 10 ? 0 : 1);
        const QString p = dir + QStringLiteral("pal.png");
        EXPECT_TRUE(img.save(p, "PNG"));
        return p;
    }
    QString makeMonoBmp() {
        QImage img(16, 8, QImage::Format_Mono);
        img.fill(0);
        const QString p = dir + QStringLiteral("mono.bmp");
        EXPECT_TRUE(img.save(p, "BMP"));
        return p;
    }
    QString makePcx() {
        const QString p = dir + QStringLiteral("red.pcx");
        Magick::Image img(Magick::Geometry(40, 30), Magick::Color("red"));
        // Sets the format the image is encoded in when it is written.
        img.magick("PCX");
        img.write(p.toStdString());
        return p;
    }
    // Three pages of 30, 40 and 50 pixels' width.
    QString makeTiff() {
        const QString p = dir + QStringLiteral("pages.tif");
        std::list<Magick::Image> pages;
        // The widths differ so that a test can tell from a converted picture's width which page
        // was taken.
        for (int w : {30, 40, 50}) {
            Magick::Image page(Magick::Geometry(w, 20), Magick::Color("blue"));
            page.magick("TIFF");
            pages.push_back(page);
        }
        // The last argument joins the pages into one file; without it each page could end up in a
        // file of its own.
        Magick::writeImages(pages.begin(), pages.end(), p.toStdString(), true);
        return p;
    }

    TempAppFolder app;
    QString dir;
    // Boxes in the order they were raised. Tests that provoke several failures clear it between
    // steps so that index 0 is always the latest one.
    QList<MsgBox::Request> boxes;
};

// Drives the next modal page picker: fn receives it once it is shown.
void whenPickerShows(std::function<void(QDialog*)> fn) {
    // The zero timer fires once an event loop runs, which is the picker's own modal loop. So call
    // whenPickerShows before the call that opens the picker, and let fn end the dialog, or that
    // call never returns. The lambda holds fn by value because it runs after this function has
    // returned.
    QTimer::singleShot(0, [fn] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        fn(dlg);
    });
}

QString panelText(QDialog* dlg) {
    // The label is dereferenced unchecked, so a dialog without a child of that name crashes the
    // test.
    return dlg->findChild<QLabel*>(QStringLiteral("SSPanel1"))->text();
}

} // namespace

TEST_F(ImagingTest, JpegSourceIsCopiedByteForByteWithAFreshTimeStamp) {
    const QString src = makeJpeg();
    QFile old(src);
    // QFile can change the time stamp only while the file is open.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // The old date makes the later check meaningful: a copy that took over the source's time would
    // show 2010 and not the last minute.
    ASSERT_TRUE(old.setFileTime(QDateTime(QDate(2010, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    old.close();

    cImageKit kit;
    kit.setDispErr(true);
    const QString dst = app.folder() + QStringLiteral("out.jpg");
    // On success the source path is returned, not the target; an empty string stands for failure
    // or cancelling.
    EXPECT_EQ(kit.ConvertFromFile(dst, src, false), src);
    EXPECT_EQ(readAll(dst), readAll(src));
    EXPECT_GT(QFileInfo(dst).lastModified(), QDateTime::currentDateTime().addSecs(-60));
    // A source passed in directly moves InitPath to its folder, just as one chosen in the dialog
    // does.
    EXPECT_EQ(kit.InitPath(), dir);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ImagingTest, OtherFormatsBecome24BitJpegsAtQuality100) {
    struct Case {
        QString src;
        int bits;
    };
    // Each source comes with the bit count it must be examined as, which confirms that the helper
    // really made a palette, monochrome or PCX file before the conversion is judged.
    const QList<Case> cases{{makeIndexedPng(), 8}, {makeMonoBmp(), 1}, {makePcx(), 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src.toStdString());
        PictureFile::Info in;
        ASSERT_TRUE(PictureFile::examine(c.src, 0, in));
        EXPECT_EQ(in.bitCount, c.bits);

        cImageKit kit;
        const QString dst = app.folder() + QStringLiteral("out.jpg");
        // All cases write to the same name, so a leftover from the case before could pass for this
        // one's result.
        QFile::remove(dst);
        EXPECT_EQ(kit.ConvertFromFile(dst, c.src), c.src);

        PictureFile::Info out;
        ASSERT_TRUE(PictureFile::examine(dst, 0, out));
        EXPECT_EQ(out.type, PictureFile::Jpeg);
        EXPECT_EQ(out.bitCount, 24);
        EXPECT_EQ(QSize(out.width, out.height), QSize(in.width, in.height));
        QImage source;
        ASSERT_TRUE(PictureFile::read(c.src, 0, source));
        // Compares bytes with a direct encoding of the same pixels. The settings are quality 100,
        // sampling 2 (4:4:4) and not progressive; any other setting, or another way of reading the
        // source, changes the bytes.
        EXPECT_EQ(readAll(dst), JpegWriter::encode(source.convertToFormat(QImage::Format_RGB888), {100, 2, false}));
    }
    // out.jpg still holds the last case, the red PCX, so the order of the cases matters here. The
    // limits leave room for JPEG loss.
    QImage pcx;
    ASSERT_TRUE(PictureFile::read(app.folder() + QStringLiteral("out.jpg"), 0, pcx));
    EXPECT_GT(qRed(pcx.pixel(5, 5)), 240);
    EXPECT_LT(qGreen(pcx.pixel(5, 5)), 15);
}

TEST_F(ImagingTest, ConversionFailuresAndMessages) {
    const QString dst = app.folder() + QStringLiteral("out.jpg");
    cImageKit kit;
    kit.setDispErr(true);
    // Failed and cancelled conversions must leave InitPath as it was; this value is compared again
    // below.
    const QString before = kit.InitPath();

    // A FlashPix file has no reader.
    const QString fpx = dir + QStringLiteral("x.fpx");
    QFile f(fpx);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    f.close();
    EXPECT_EQ(kit.ConvertFromFile(dst, fpx), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像の読み取りに失敗しました"));
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKOnly | MsgBox::vbCritical);
    EXPECT_FALSE(QFile::exists(dst));

    // The target folder does not exist: the type and bit count of the source.
    boxes.clear();
    // An indexed PNG goes through reading and encoding, so its failure is a conversion error. The
    // JPEG further down is copied and fails with another message for the same missing folder.
    EXPECT_EQ(kit.ConvertFromFile(app.folder() + QStringLiteral("none/out.jpg"), makeIndexedPng()), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像の変換に失敗しました\r\n\r\nFileType=7／FileBitCount=8"));
    EXPECT_EQ(kit.InitPath(), before);

    // A JPEG source whose copy fails takes the run-time error path.
    boxes.clear();
    EXPECT_EQ(kit.ConvertFromFile(app.folder() + QStringLiteral("none/out.jpg"), makeJpeg()), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("Error : 76\r\n")));

    // A cancelled open dialog: nothing, not even with DispErr.
    boxes.clear();
    FileChooser::OpenRequest asked;
    // An empty return value from the handler stands for a cancelled dialog. The request is kept so
    // that its filter can be examined afterwards.
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        asked = r;
        return QString();
    });
    // An empty source path is what makes ConvertFromFile ask for a file.
    EXPECT_EQ(kit.ConvertFromFile(dst, QString()), QString());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(asked.filter.contains(QStringLiteral("*.pcx")));
    EXPECT_TRUE(asked.filter.contains(QStringLiteral("*.fpx")));
    EXPECT_EQ(kit.InitPath(), before);

    // Without DispErr nothing is ever shown.
    kit.setDispErr(false);
    EXPECT_EQ(kit.ConvertFromFile(dst, fpx), QString());
    // Arbitrary distinct values: a failing GetPropFromFile must leave all three untouched, which
    // is checked below after two failed calls.
    std::int32_t w = 7, h = 8, bits = 9;
    EXPECT_EQ(kit.GetPropFromFile(dir + QStringLiteral("missing.png"), w, h, bits), -1);
    EXPECT_TRUE(boxes.isEmpty());

    // The same call again with messages on: the result stays -1 and only the box is new.
    kit.setDispErr(true);
    EXPECT_EQ(kit.GetPropFromFile(dir + QStringLiteral("missing.png"), w, h, bits), -1);
    EXPECT_EQ(std::tuple(w, h, bits), std::tuple(7, 8, 9));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像の読み取りに失敗しました"));
}

TEST_F(ImagingTest, TheProgramFolderIsCurrentAfterTheSourceIsKnown) {
    // Chosen in the dialog (which may leave the process in the chosen folder) or given.
    const QString png = makeIndexedPng();
    // The current folder belongs to the whole process, so it is put back at the end; otherwise
    // later tests would start in a temporary folder that has been removed.
    const QString started = QDir::currentPath();
    QTemporaryDir elsewhere;
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        QDir::setCurrent(elsewhere.path());
        return png;
    });
    // Canonical on both sides, so that symbolic links or another spelling of the same folder do
    // not make the comparison fail.
    const QString home = QDir(AppEnv::nativePath(AppFolder())).canonicalPath();
    // The empty text goes through the dialog handler, the second value skips it.
    for (const QString& given : {QString(), png}) {
        SCOPED_TRACE(given.toStdString());
        // Needed in each pass, since the conversion before has left the process in the program
        // folder and the check would then pass by itself.
        QDir::setCurrent(elsewhere.path());
        cImageKit kit;
        EXPECT_EQ(kit.ConvertFromFile(app.folder() + QStringLiteral("out.jpg"), given), png);
        EXPECT_EQ(QDir::current().canonicalPath(), home);
    }
    // The handler refers to local variables and must not outlive them.
    FileChooser::setHandler({});
    QDir::setCurrent(started);
}

TEST_F(ImagingTest, ChosenFileMovesInitPathToItsFolder) {
    const QString png = makeIndexedPng();
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return png; });
    cImageKit kit;
    EXPECT_EQ(kit.ConvertFromFile(app.folder() + QStringLiteral("out.jpg"), QString()), png);
    EXPECT_EQ(kit.InitPath(), dir);

    // Setting rules of the two texts.
    kit.setInitPath(QStringLiteral("C:\\pics"));
    EXPECT_EQ(kit.InitPath(), QStringLiteral("C:\\pics\\"));
    kit.setInitPath(QString());
    EXPECT_EQ(kit.InitPath(), QStringLiteral("C:\\pics\\"));
    // An empty list does not take effect either: the full set of extensions is still read back.
    kit.setOpenExt(QString());
    EXPECT_EQ(kit.OpenExt(), QStringLiteral("jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif"));
}

TEST_F(ImagingTest, MultiPageFileIsConvertedAtThePickedPage) {
    const QString tif = makeTiff();
    PictureFile::Info info;
    ASSERT_TRUE(PictureFile::examine(tif, 0, info));
    ASSERT_EQ(info.imageCount, 3);

    // The picker opens on the first page, so two clicks lead from 1 to 3. The button that would
    // leave the range is disabled at either end, and the width label follows the page shown.
    whenPickerShows([](QDialog* dlg) {
        EXPECT_EQ(dlg->objectName(), QStringLiteral("dIKPageSel"));
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("複数イメージの選択"));
        EXPECT_TRUE(dlg->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(panelText(dlg), QStringLiteral("1 / 3"));
        auto* prev = dlg->findChild<QToolButton*>(QStringLiteral("pbPrev"));
        auto* next = dlg->findChild<QToolButton*>(QStringLiteral("pbNext"));
        EXPECT_FALSE(prev->isEnabled());
        next->click();
        next->click();
        EXPECT_EQ(panelText(dlg), QStringLiteral("3 / 3"));
        EXPECT_FALSE(next->isEnabled());
        EXPECT_TRUE(prev->isEnabled());
        EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("labWidth"))->text(), QStringLiteral("50"));
        dlg->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
    });
    cImageKit kit;
    const QString dst = app.folder() + QStringLiteral("out.jpg");
    EXPECT_EQ(kit.ConvertFromFile(dst, tif), tif);
    ASSERT_TRUE(PictureFile::examine(dst, 0, info));
    // 50 is the width of the third page alone, so the page picked is the one converted.
    EXPECT_EQ(info.width, 50);

    // Cancelled: nothing written, no message.
    QFile::remove(dst);
    whenPickerShows([](QDialog* dlg) { dlg->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click(); });
    // Messages are switched on so that the empty box list proves cancelling is silent, not merely
    // that messages were off.
    kit.setDispErr(true);
    EXPECT_EQ(kit.ConvertFromFile(dst, tif), QString());
    EXPECT_FALSE(QFile::exists(dst));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ImagingTest, PagePickerResultsAndErrorCode) {
    const QString tif = makeTiff();
    // One picker serves all the calls, so results and error code have to be right for each call
    // and not left over from the one before.
    dMultiPageSel picker;

    // OK without turning a page gives 0 for the first page. Cancel, the close box, an empty path
    // and an unreadable file all give -1, and only ErrorCode tells the last from the others.
    whenPickerShows([](QDialog* dlg) { dlg->findChild<QPushButton*>(QStringLiteral("pbOk"))->click(); });
    EXPECT_EQ(picker.ShowDlg(tif), 0);

    // No default button: Enter on the page buttons chooses nothing.
    whenPickerShows([](QDialog* dlg) {
        auto* next = dlg->findChild<QToolButton*>(QStringLiteral("pbNext"));
        next->setFocus();
        QTest::keyClick(next, Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible()) << "Enter chose the page";
        // Ends the dialog after the check. Had Enter accepted the page, ShowDlg would have
        // returned 0 and not -1.
        dlg->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    });
    EXPECT_EQ(picker.ShowDlg(tif), -1);

    whenPickerShows([](QDialog* dlg) { dlg->close(); });   // the close box
    EXPECT_EQ(picker.ShowDlg(tif), -1);
    EXPECT_EQ(picker.ErrorCode(), 0);

    EXPECT_EQ(picker.ShowDlg(QString()), -1);
    EXPECT_EQ(picker.ErrorCode(), 0);
    // No driver is scheduled here: the picker must return by itself, without entering its modal
    // loop.
    EXPECT_EQ(picker.ShowDlg(dir + QStringLiteral("gone.tif")), -1);
    EXPECT_NE(picker.ErrorCode(), 0);
    EXPECT_FALSE(picker.isVisible());
}

// Needs no fixture, since both sizing functions are static and touch no files.
TEST(ImagingFit, FitTables) {
    // Source w and h, box W and H, whether to keep the proportions, then the expected width and
    // height.
    struct Case {
        int w, h, W, H;
        bool adjust;
        int ew, eh;
    };
    // With adjust the tighter side decides: 400x300 in 100x100 gives 100 wide and 300 * 100 / 400
    // = 75 high. Small pictures are enlarged too (50x50 becomes 80x80), and 10x5 in 5x5 gives 2
    // for a height of 2.5. Without adjust the box size is returned unchanged.
    const Case fit[] = {
        {400, 300, 100, 100, true, 100, 75}, {300, 400, 150, 100, true, 75, 100}, {10, 5, 5, 5, true, 5, 2},
        {50, 50, 100, 80, true, 80, 80},     {800, 600, 400, 400, true, 400, 300}, {400, 300, 90, 70, false, 90, 70},
    };
    for (const Case& c : fit) {
        std::int32_t w = 0, h = 0;
        cImageKit::FitImageSize(c.w, c.h, c.W, c.H, c.adjust, w, h);
        EXPECT_EQ(std::pair(w, h), std::pair(c.ew, c.eh)) << c.w << "x" << c.h << " in " << c.W << "x" << c.H;
    }
    // The same rule for the helper's function. A very flat picture can lose a side altogether: 5x1
    // in 1x1 has a height of 0.2, which becomes 0, so callers must be ready for a zero size.
    const Case enlarge[] = {
        {800, 600, 400, 400, true, 400, 300}, {800, 600, 1600, 1600, true, 1600, 1200},
        {800, 600, 400, 400, false, 400, 400}, {3, 3, 1, 1, true, 1, 1}, {5, 1, 1, 1, true, 1, 0},
    };
    for (const Case& c : enlarge) {
        std::int32_t w = 0, h = 0;
        cImagingHelper::EnlargeSizeAdjust(c.w, c.h, c.W, c.H, w, h, c.adjust);
        EXPECT_EQ(std::pair(w, h), std::pair(c.ew, c.eh)) << c.w << "x" << c.h << " in " << c.W << "x" << c.H;
    }
    std::int32_t w = 0, h = 0;
    // Caught by hand because the number matters as well: a zero source width has to surface as the
    // run-time error for division by zero, 11.
    try {
        cImagingHelper::EnlargeSizeAdjust(0, 600, 400, 400, w, h, true);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 11);
    }
    EXPECT_THROW(cImageKit::FitImageSize(0, 0, 10, 10, true, w, h), VbError);
}

TEST_F(ImagingTest, StretchedDrawingIsFittedAtTheBoxCorner) {
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString src = dir + QStringLiteral("red.png");
    ASSERT_TRUE(red.save(src));

    QImage box(200, 200, QImage::Format_RGB32);
    box.fill(Qt::white);
    cImageKit kit;
    kit.setDispErr(true);
    // 400x300 fitted into 100x100 is 100x75. Drawn from (10, 20) it covers columns 10 to 109 and
    // rows 20 to 94, so (109, 94) is its last pixel.
    ASSERT_EQ(kit.StrechFromFile(src, &box, 100, 100, 10, 20, true), 0);
    EXPECT_EQ(box.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(box.pixel(109, 94), qRgb(255, 0, 0));
    EXPECT_EQ(box.pixel(60, 96), qRgb(255, 255, 255));   // below the fitted 75 rows: not centred
    EXPECT_EQ(box.pixel(111, 50), qRgb(255, 255, 255));

    // Without adjusting it fills the box; a zero-width box side is no fault of the draw.
    box.fill(Qt::white);
    ASSERT_EQ(kit.StrechFromFile(src, &box, 100, 100, 10, 20, false), 0);
    // The full 100 rows are now covered, 20 to 119, so row 118 is red where the fitted drawing
    // left white.
    EXPECT_EQ(box.pixel(60, 118), qRgb(255, 0, 0));

    // The picture of one device into another.
    QImage copy(200, 200, QImage::Format_RGB32);
    copy.fill(Qt::white);
    // Fitted to 40x30, hence the last red pixel at (39, 29) and white from row 30 on.
    ASSERT_EQ(kit.StrechFromhDC(&red, 400, 300, &copy, 40, 40, 0, 0, true), 0);
    EXPECT_EQ(copy.pixel(39, 29), qRgb(255, 0, 0));
    EXPECT_EQ(copy.pixel(20, 31), qRgb(255, 255, 255));

    // An edge beyond 32 bits is a run-time error.
    EXPECT_EQ(kit.OpenFromFile(src, &box, 400, 300, 2147483600, 0), -1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("Error : 6\r\n")));

    // A device that cannot be drawn on.
    boxes.clear();
    EXPECT_EQ(kit.OpenFromFile(src, nullptr, 400, 300, 0, 0), -1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像の転送に失敗しました"));
    // With null devices this call answers 0, not the -1 of OpenFromFile, so a 0 from it does not
    // prove that something was drawn.
    EXPECT_EQ(kit.StretchBltFromhDC(nullptr, 1, 1, nullptr, 1, 1, 0, 0), 0);
}

TEST_F(ImagingTest, CapturedDeviceAndClipboardBecomeJpegs) {
    QImage canvas(64, 32, QImage::Format_RGB32);
    canvas.fill(Qt::green);
    cImageKit kit;
    kit.setDispErr(true);
    const QString dst = app.folder() + QStringLiteral("cap.jpg");
    // Takes a 30x20 part of the 64x32 canvas. Here success returns the target path, as there is no
    // source file to name.
    EXPECT_EQ(kit.ConvertFromhDC(&canvas, 30, 20, dst), dst);
    PictureFile::Info info;
    ASSERT_TRUE(PictureFile::examine(dst, 0, info));
    EXPECT_EQ(QSize(info.width, info.height), QSize(30, 20));

    EXPECT_EQ(kit.ConvertFromhDC(nullptr, 30, 20, dst), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像の変換に失敗しました"));
}

TEST_F(ImagingTest, JpegParamsReadAndWrite) {
    // The folder of the INI file has to exist before the first read, because reading a set also
    // writes to the file.
    QDir().mkpath(app.path(QStringLiteral("system")));
    const QString ini = SettingsPaths::sysDatFile(QStringLiteral("2"));
    // Nothing is stored yet, so each set comes back with the default values.
    for (int set : {1, 2, 4}) {
        const cJpegParams p = cJpegParams::ReadSet(set, ini);
        EXPECT_EQ(p.Key(), QStringLiteral("PARAMS") + QString::number(set));
        EXPECT_EQ(std::tuple(p.SavePriority(), p.JpegQuantum(), p.JpegFileSize(), p.JpegProgressive(), p.JpegSubsamp()),
                  std::tuple(1, 75, 100, 0, 2));
    }
    const cJpegParams master = cJpegParams::ReadMaster(ini);
    EXPECT_EQ(master.Key(), QStringLiteral("MASTER"));
    // Read from disk, not through the INI cache: the reads above must have left their applied
    // marks in the file.
    const QString text = QString::fromLatin1(readAll(AppEnv::nativePath(ini)));
    EXPECT_TRUE(text.contains(QStringLiteral("JpegParamsApplied1=1")));
    EXPECT_TRUE(text.contains(QStringLiteral("JpegParamsApplied4=1")));

    // Set 1 now has keys of its own.
    cJpegParams one = cJpegParams::ReadSet(1, ini);
    // Zero is no usable quality or size, so the written file holds the defaults 75 and 100 for
    // them. For the sampling and the priority zero is a real value and is written as it is.
    one.setJpegQuantum(0);
    one.setJpegFileSize(0);
    one.setJpegSubsamp(0);
    one.setSavePriority(0);
    one.Write(ini);
    // Forces the next ReadSet to take its values from the file and not from memory.
    IniFile::clearCache();
    const QString written = QString::fromLatin1(readAll(AppEnv::nativePath(ini)));
    EXPECT_TRUE(written.contains(QStringLiteral("JpegQuantum1=75")));
    EXPECT_TRUE(written.contains(QStringLiteral("JpegFileSize1=100")));
    EXPECT_TRUE(written.contains(QStringLiteral("JpegSubsamp1=0")));
    const cJpegParams again = cJpegParams::ReadSet(1, ini);
    EXPECT_EQ(again.SavePriority(), 0);
    EXPECT_EQ(again.JpegSubsamp(), 2);   // only 4:4:4 is read back
    // The master's values are untouched.
    EXPECT_EQ(cJpegParams::ReadMaster(ini).SavePriority(), 1);
}

TEST_F(ImagingTest, SizeFirstSaveTakesTheFirstQualityThatFits) {
    const QImage picture = photo(320, 240);
    const QByteArray q100 = JpegWriter::encode(picture, {100, 2, false});
    const QByteArray q60 = JpegWriter::encode(picture, {60, 0, true});
    // Makes sure the size limit derived from q60 really rules something out.
    ASSERT_GT(q100.size(), q60.size());

    cJpegParams p;
    p.setJpegSubsamp(0);
    p.setJpegProgressive(1);
    // The limit counts in units of 1000 bytes. Dividing and adding 1 rounds up, so 25400 bytes
    // would give 26, a limit of 26000, and quality 60 is certain to fit.
    p.setJpegFileSize(static_cast<std::int16_t>(q60.size() / 1000 + 1));
    const QString path = app.folder() + QStringLiteral("fit.jpg");
    ASSERT_TRUE(p.SaveJpeg(picture, path));
    const QByteArray saved = readAll(path);
    EXPECT_LE(saved.size(), p.JpegFileSize() * 1000);
    // Searched with the same sampling and progressive setting as p, since both change the size.
    // Quality 60 fits, so the answer may not be lower, and one step higher must already exceed the
    // limit.
    const int quality = cJpegParams::FindQualityForSize(picture, p.JpegFileSize(), 0, true);
    EXPECT_GE(quality, 60);
    EXPECT_GT(JpegWriter::encode(picture, {quality + 1, 0, true}).size(), p.JpegFileSize() * 1000);
    const FrameHeader fh = frameHeader(saved);
    ASSERT_TRUE(fh.found);
    EXPECT_TRUE(fh.progressive);
    EXPECT_EQ(std::pair(fh.h, fh.v), std::pair(4, 1));   // luma 4x1 against chroma 1x1: 4:1:1

    // Room for the best quality: quality 100, baseline 4:4:4.
    cJpegParams roomy;
    roomy.setJpegSubsamp(2);
    // 100 units above the size at quality 100, so the limit cannot hold the quality down.
    roomy.setJpegFileSize(static_cast<std::int16_t>(q100.size() / 1000 + 100));
    ASSERT_TRUE(roomy.SaveJpeg(picture, path));
    EXPECT_EQ(readAll(path), JpegWriter::encode(picture, {100, 2, false}));
    EXPECT_EQ(std::pair(frameHeader(readAll(path)).h, frameHeader(readAll(path)).v), std::pair(1, 1));

    // Unreachable: the box, nothing written.
    cJpegParams tiny;
    // 1000 bytes are too few for an 800x600 picture at any quality, so the search finds nothing
    // and SaveJpeg returns false after its box.
    tiny.setJpegFileSize(1);
    const QString none = app.folder() + QStringLiteral("none.jpg");
    EXPECT_FALSE(tiny.SaveJpeg(photo(800, 600), none));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("指定のファイルサイズに保存できません。\r\n")));
    EXPECT_EQ(boxes[0].title, QStringLiteral("ファイルセーブエラー"));
    EXPECT_FALSE(QFile::exists(none));
}

TEST(ExifLatLong, InformationQuotientsAndDatum) {
    cExifLatLong exif;
    const QStringList fresh = exif.GetInformation().split(QStringLiteral("\r\n"));
    // Asserted because the lines are indexed up to 21 below. The text is joined by line breaks
    // with none at the end, otherwise the split would give one more, empty part.
    ASSERT_EQ(fresh.size(), 22);
    EXPECT_EQ(fresh[1], QStringLiteral("ISOSpeedRatings：0"));
    EXPECT_EQ(fresh[3], QStringLiteral("LatitudeD：0"));
    EXPECT_EQ(fresh[21], QStringLiteral("Version："));
    EXPECT_FALSE(exif.GetInformation().endsWith(QStringLiteral("\n")));

    // Each value is a numerator (0) and a denominator (1), as EXIF stores them: 3030 / 100 gives
    // 30.3 minutes and 1234 / 100 gives 12.34 seconds.
    exif.setLatitudeD0(35);
    exif.setLatitudeD1(1);
    exif.setLatitudeM0(3030);
    exif.setLatitudeM1(100);
    exif.setLatitudeS0(1234);
    exif.setLatitudeS1(100);
    exif.setLongitudeD0(7);
    // 7 / -1 must read as 7: the sign of the quotient is dropped.
    exif.setLongitudeD1(-1);
    EXPECT_DOUBLE_EQ(exif.GetLatitudeSec(), 12.34);
    EXPECT_DOUBLE_EQ(exif.GetLongitudeDeg(), 7);
    const QStringList lines = exif.GetInformation().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[3], QStringLiteral("LatitudeD：35"));
    EXPECT_EQ(lines[4], QStringLiteral("LatitudeM：30.3"));
    EXPECT_EQ(lines[5], QStringLiteral("LatitudeS：12.34"));

    // Known names are reduced to one lower-case form, whatever their case or hyphen; an empty name
    // counts as wgs84 and an unknown one such as ED50 is kept as given. Where a text names both
    // WGS and Tokyo, WGS wins.
    const std::pair<QString, QString> datums[] = {
        {QStringLiteral("WGS-84"), QStringLiteral("wgs84")}, {QStringLiteral("wgs84"), QStringLiteral("wgs84")},
        {QString(), QStringLiteral("wgs84")},                {QStringLiteral("Tokyo"), QStringLiteral("tokyo")},
        {QStringLiteral("JGD2000"), QStringLiteral("jgd2000")}, {QStringLiteral("ED50"), QStringLiteral("ED50")},
        {QStringLiteral("TOKYO/WGS"), QStringLiteral("wgs84")},
    };
    for (const auto& [in, out] : datums) {
        exif.setMapDatum(in);
        EXPECT_EQ(exif.MapDatum(), out) << in.toStdString();
    }
    // Clear leaves the datum truly empty, unlike setting an empty text, which gives wgs84. The
    // quotients are reset as well, so the whole text equals that of a new object.
    exif.Clear();
    EXPECT_EQ(exif.MapDatum(), QString());
    EXPECT_EQ(exif.GetInformation().split(QStringLiteral("\r\n")), fresh);
}
