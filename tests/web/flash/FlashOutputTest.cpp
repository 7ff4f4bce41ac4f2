// The slideshow output: the output list and slide XML, the preview page, the player
// check and the slide pictures.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "BuildFolders.h"
#include "web/flash/FlashFixture.h"
#include "webui/flash/cLVWFlashThumb.h"

namespace WebTest {
namespace {

// Runs the output steps on a complete player set. MakeXMLList() turns the slides of ThumbList()
// into the entries of OutputItems(), WriteXML() writes the slide XML and clears the picture
// folder, and cLVWFlashThumb draws the pictures after that. The output names contain the current
// time, so the clock is fixed for each test. No test here calls setPosPath(); the manager gets its
// player set through the FlashOptionCurrent setting.
class FlashOutput : public FlashFixture {
protected:
    void SetUp() override {
        FlashFixture::SetUp();
        // This time appears in the output names as 160614130509, so it has to be fixed before a
        // test calls MakeXMLList().
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(13, 5, 9)));
        playerSet();
        // Has to be in the settings file before prepare(), the step that brings the settings into
        // the manager.
        writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Homepage"), QStringLiteral("FlashOptionCurrent"), posPath());
        prepare();
    }
    // Names of the output entries in their order. A placeholder has an empty name and is returned
    // as ph, so that a whole order can be compared as one string.
    QStringList outputNames() {
        QStringList names;
        for (const auto& e : manager.OutputItems().GroupItems())
            names << (e->Name().isEmpty() ? QStringLiteral("ph") : e->Name());
        return names;
    }
    // The result is relative to the test folder and uses forward slashes. exists(), touch() and
    // bytes() take it as it is, while direct Qt file calls need folder.path() around it.
    QString out(const QString& name) const { return set() + QStringLiteral("chintai/") + name; }
};

// The list has at least five entries and is turned by two places: slide 1 stands third and the
// last two places of the row wrap round to the front. With N entries, slide i stands at (i + 1)
// mod N + 1. For six slides, s5 gives 6 mod 6 + 1 = 1 and s4 gives 6. With four slides N is still
// 5, so s4 comes first and the placeholder second.
TEST_F(FlashOutput, SlidesStandInThePlayersOrder) {
    const std::pair<int, QString> cases[] = {{1, QStringLiteral("ph ph s1 ph ph")},
                                             {3, QStringLiteral("ph ph s1 s2 s3")},
                                             {4, QStringLiteral("s4 ph s1 s2 s3")},
                                             {5, QStringLiteral("s4 s5 s1 s2 s3")},
                                             {6, QStringLiteral("s5 s6 s1 s2 s3 s4")},
                                             {7, QStringLiteral("s6 s7 s1 s2 s3 s4 s5")}};
    for (const auto& [count, order] : cases) {
        // All counts run on the same manager, so the slides of the previous count have to go
        // first.
        manager.ThumbList().GroupItems().Clear();
        for (int i = 1; i <= count; ++i)
            addSlide(QStringLiteral("s%1.jpg").arg(i));
        // Action 4 marks a slide as removed. It is added last, where it would take the next
        // position if it were counted: with one live slide, position 4 must still be a
        // placeholder.
        addSlide(QStringLiteral("gone.jpg")).setAction(4);
        ASSERT_TRUE(manager.MakeXMLList());
        EXPECT_EQ(outputNames().join(u' '), order) << count;
        const auto first = manager.OutputItems().GroupItems().Item(1);
        // Below four slides the first entry is a placeholder, and its value must be the
        // nowprinting picture of the player set. From four slides on, a real slide stands there.
        if (count < 4)
            EXPECT_EQ(first->Value().toString(), manager.OutIconsPath() + QStringLiteral("nowprinting.jpg"));
    }
}

TEST_F(FlashOutput, OutputFileNamesCarryPositionAndTime) {
    addSlide(QStringLiteral("a.jpg"));
    manager.MakeXMLList();
    // The only slide stands third, so its tag is built from 003 and the fixed time. The
    // placeholder at position 1 gets a tag by the same pattern.
    EXPECT_EQ(manager.OutputItems().GroupItems().Item(3)->Tag(), QStringLiteral("img003_160614130509.jpg"));
    EXPECT_EQ(manager.OutputItems().GroupItems().Item(1)->Tag(), QStringLiteral("img001_160614130509.jpg"));
}

// Compares the whole XML file, so a change in order, line breaks or escaping shows up. One slide
// among four placeholders covers both kinds of entry. Its first text is trimmed and escaped, the
// second and third are also widened to full-width characters, and the link is only escaped.
TEST_F(FlashOutput, SlideXmlIsWrittenWholeWithEscapedTexts) {
    manager.DispNullString = QStringLiteral("-");
    cGroupItem& s = addSlide(QStringLiteral("a.jpg"));
    s.SubItems().Item(1)->setValue(QStringLiteral(" A&B<1 "));
    s.SubItems().Item(2)->setValue(QStringLiteral("￥65,000"));
    // An empty text on a real slide is replaced by DispNullString before widening, so the
    // half-width hyphen set above comes out as the full-width one in MADORI.
    s.SubItems().Item(3)->setValue(QString());
    s.SubItems().Item(4)->setValue(QStringLiteral("https://ex.jp/?a=1&b=2"));
    manager.MakeXMLList();
    manager.WriteXML(false);
    // Builds the expected node of one entry. An empty link gives the short form LINK/ and not an
    // empty pair of tags; texts must be passed in already escaped and widened.
    const auto slide = [](const QString& tag, const QString& link, const QString& eki, const QString& chinryo, const QString& madori) {
        return QStringLiteral("\r\n<slideNode>\r\n<IMAGES>\r\n<imageL>tp_appli/basic01/chintai/images/") + tag + QStringLiteral("</imageL>\r\n")
               + (link.isEmpty() ? QStringLiteral("<LINK/>") : QStringLiteral("<LINK>") + link + QStringLiteral("</LINK>")) + QStringLiteral("\r\n</IMAGES>\r\n<TXT>\r\n<EKI>")
               + eki + QStringLiteral("</EKI>\r\n<CHINRYO>") + chinryo + QStringLiteral("</CHINRYO>\r\n<MADORI>") + madori
               + QStringLiteral("</MADORI>\r\n</TXT>\r\n</slideNode>\r\n");
    };
    const QString ph = QStringLiteral("－");
    QString expected = QStringLiteral("<Slides bgURL=\"tp_appli/basic01/chintai/c_basic01_bg.jpg\">");
    // Placeholders show DispNullString unchanged in all three texts: here the hyphen stays
    // half-width, unlike on the real slide.
    expected += slide(QStringLiteral("img001_160614130509.jpg"), QString(), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"));
    expected += slide(QStringLiteral("img002_160614130509.jpg"), QString(), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"));
    expected += slide(QStringLiteral("img003_160614130509.jpg"), QStringLiteral("https://ex.jp/?a=1&amp;b=2"), QStringLiteral("A&amp;B&lt;1"),
                      QStringLiteral("￥６５，０００"), ph);
    expected += slide(QStringLiteral("img004_160614130509.jpg"), QString(), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"));
    expected += slide(QStringLiteral("img005_160614130509.jpg"), QString(), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"));
    expected += QStringLiteral("</Slides>");
    EXPECT_EQ(QString::fromUtf8(bytes(out(QStringLiteral("basic01.xml")))), expected);
}

// WriteXML() clears the picture folder, but spares the plain names img001 and img005, whatever
// their case. Any other picture goes, including one the program did not name itself, such as
// mine.png.
TEST_F(FlashOutput, ClearingThePictureFolderKeepsTheFirstFiveNames) {
    for (const char* f : {"img001.jpg", "IMG005.JPG", "img006.jpg", "mine.png"})
        touch(out(QStringLiteral("images/")) + QString::fromLatin1(f));
    manager.MakeXMLList();
    manager.WriteXML(false);
    EXPECT_TRUE(exists(out(QStringLiteral("images/img001.jpg"))));
    EXPECT_TRUE(exists(out(QStringLiteral("images/IMG005.JPG"))));
    EXPECT_FALSE(exists(out(QStringLiteral("images/img006.jpg"))));
    EXPECT_FALSE(exists(out(QStringLiteral("images/mine.png"))));
}

// A picture that cannot be deleted ends the clean-up with an error; the files after it
// stay. The file is made undeletable with the immutable flag (root deletes read-only
// files and files in read-only folders alike).
TEST_F(FlashOutput, APictureThatCannotBeDeletedIsReported) {
    for (const char* f : {"a.jpg", "b.jpg", "c.jpg"})
        touch(out(QStringLiteral("images/")) + QString::fromLatin1(f));
    const QByteArray stuck = QFile::encodeName(folder.path(out(QStringLiteral("images/b.jpg"))));
    // Switches the immutable flag of b.jpg on or off and returns whether that worked. The current
    // flags are read first so that the others are kept. Opening read-only is enough for the ioctl
    // calls, and it still works while the flag is on, when opening for writing would be refused.
    const auto setImmutable = [&stuck](bool on) {
        const int fd = ::open(stuck.constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    };
    if (!setImmutable(true))
        GTEST_SKIP() << "this file system keeps no immutable flag";
    manager.MakeXMLList();
    bool reported = false;
    // The error is caught here and not by EXPECT_THROW, so that its number and source can be
    // checked and the flag can be taken off afterwards.
    try {
        manager.WriteXML(false);
    } catch (const VbError& e) {
        reported = e.number() == 75 && e.source() == u"cHpFlashManager.WriteXML";
    }
    // Comes before the checks and before the test folder is removed, because an immutable file
    // cannot be deleted.
    setImmutable(false);
    EXPECT_TRUE(reported);
    // The files are taken in name order: a.jpg is gone, b.jpg stops the run and c.jpg is not
    // reached.
    EXPECT_FALSE(exists(out(QStringLiteral("images/a.jpg"))));
    EXPECT_TRUE(exists(out(QStringLiteral("images/b.jpg"))));
    EXPECT_TRUE(exists(out(QStringLiteral("images/c.jpg"))));
}

// A manager without a player set has no output folder, and an empty path would resolve to the
// current folder. The test therefore moves into a folder with one file, where a stray write or
// delete would be seen.
TEST_F(FlashOutput, WithoutAPlayerSetNothingIsWrittenOrDeleted) {
    touch(QStringLiteral("here/keep.txt"));
    const QString start = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path(QStringLiteral("here"))));
    cHpFlashManager none;
    none.MakeXMLList();
    EXPECT_THROW(none.WriteXML(false), VbError);
    // The current folder belongs to the whole process, so it is put back before the checks, which
    // no longer depend on it.
    QDir::setCurrent(start);
    EXPECT_TRUE(exists(QStringLiteral("here/keep.txt")));
    EXPECT_EQ(QDir(folder.path(QStringLiteral("here"))).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

// The argument true sends the XML to the work folder instead of the player set.
TEST_F(FlashOutput, PreviewWritesOnlyBelowThisProcesssWorkFolder) {
    manager.MakeXMLList();
    manager.WriteXML(true);
    EXPECT_FALSE(exists(out(QStringLiteral("basic01.xml"))));
    const QString xml = manager.WorkSwfPath() + QStringLiteral("/basic01.xml");
    EXPECT_TRUE(QFileInfo::exists(xml));
    EXPECT_TRUE(manager.WorkSwfPath().startsWith(manager.PreviewRoot()));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Without slides the list consists of five placeholders. In the preview their link is #, where
    // the real output has an empty LINK element.
    EXPECT_EQ(f.readAll().count("<LINK>#</LINK>"), 5);
}

// Takes away one file at a time and puts it back, so each file is shown to be required by itself.
// PresetExists() has to look at the disk on each call for this to work. The position file goes
// last because it is not restored.
TEST_F(FlashOutput, IncompletePlayerSetIsNoPreset) {
    EXPECT_TRUE(manager.PresetExists());
    for (const char* missing : {"c_basic01.swf", "icons/nowprinting.jpg", "icons/member.jpg", "icons/business.jpg", "icons/sold.jpg", "icons/stop.jpg"}) {
        const QString path = folder.path(out(QString::fromLatin1(missing)));
        ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".off")));
        EXPECT_FALSE(manager.PresetExists()) << missing;
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".off"), path));
    }
    QFile::remove(folder.path(set() + QStringLiteral("c_basic01.pos")));
    EXPECT_FALSE(manager.PresetExists());
    EXPECT_FALSE(cHpFlashManager().PresetExists());
}

TEST_F(FlashOutput, PreviewPageIsWrittenAsTheGoldenFile) {
    manager.MakePreview();
    QFile page(manager.PreviewRoot() + QStringLiteral("index.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    QFile golden(QStringLiteral(Q5TAV_TESTS_DIR "/web/golden/flash_preview.html"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The golden file is compared byte for byte. The checks below on the byte order mark, the 51
    // line ends and the size 630 x 300 would still fail if the golden file were regenerated
    // without them.
    EXPECT_EQ(text, golden.readAll());
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(text.count("\r\n"), 51);
    EXPECT_TRUE(text.contains("width=\"630\" height=\"300\" align=\"middle\">\r\n"));
    EXPECT_TRUE(QFileInfo::exists(manager.WorkSwfPath() + QStringLiteral("/c_basic01.swf")));
    EXPECT_TRUE(QFileInfo::exists(manager.WorkSwfPath() + QStringLiteral("/c_basic01_bg.jpg")));
}

// A picture is scaled down to fit 270 x 200 with its proportions kept, centred, and not enlarged.
// For 1024 x 768 the height decides: 200 / 768 gives a width of 267 and a left edge of 1. For 480
// x 640 the width is 150 and the left edge 60. 100 x 50 keeps its size, at (270 - 100) / 2 = 85
// and (200 - 50) / 2 = 75.
TEST_F(FlashOutput, SlidePicturesAreFittedAndCentred) {
    struct Case {
        int w, h;
        QRect drawn;
    };
    const Case cases[] = {{1024, 768, QRect(1, 0, 267, 200)}, {480, 640, QRect(60, 0, 150, 200)}, {100, 50, QRect(85, 75, 100, 50)}};
    cLVWFlashThumb thumb;
    for (const Case& c : cases) {
        picture(QStringLiteral("src.jpg"), c.w, c.h, Qt::red);
        QImage slide;
        ASSERT_TRUE(thumb.CreateThumb(AppFolder() + QStringLiteral("src.jpg"), QSize(270, 200), slide));
        // The folders out and deep do not exist before the first case, so saving has to create
        // them, and it has to accept backslashes.
        thumb.SaveJpegFromPicture(slide, AppFolder() + QStringLiteral("out\\deep\\s.jpg"));
        QImage saved(folder.path(QStringLiteral("out/deep/s.jpg")));
        EXPECT_EQ(saved.size(), QSize(270, 200)) << c.w;
        // Three pixels inside the edge, to stay clear of colours blended by scaling and JPEG
        // compression.
        const QRect inner = c.drawn.adjusted(3, 3, -3, -3);
        EXPECT_GT(qRed(slide.pixel(inner.topLeft())), 200) << c.w;
        EXPECT_GT(qRed(slide.pixel(inner.bottomRight())), 200) << c.w;
        // The first case has a margin of one pixel, too narrow to probe. Row 100 crosses the
        // picture in the other two, and with no BackgroundFile set the margin must be pure black.
        // The pixels come from the image in memory, so JPEG loss cannot shift them.
        if (c.drawn.left() > 3) {
            EXPECT_EQ(slide.pixel(c.drawn.left() - 3, 100), qRgb(0, 0, 0)) << c.w;
            EXPECT_EQ(slide.pixel(c.drawn.right() + 3, 100), qRgb(0, 0, 0)) << c.w;
        }
    }
}

TEST_F(FlashOutput, BackgroundIsStretchedUnderThePicture) {
    cLVWFlashThumb thumb;
    thumb.BackgroundFile = manager.OutIconsPath() + QStringLiteral("background.jpg");
    picture(QStringLiteral("src.jpg"), 100, 50, Qt::red);
    QImage slide;
    ASSERT_TRUE(thumb.CreateThumb(AppFolder() + QStringLiteral("src.jpg"), QSize(270, 200), slide));
    // Near the corner the background must show, so it was stretched to the full slide. The small
    // picture covers only columns 85 to 184 and rows 75 to 124, which includes the centre.
    EXPECT_GT(qBlue(slide.pixel(5, 5)), 200);
    EXPECT_GT(qRed(slide.pixel(135, 100)), 200);
    EXPECT_FALSE(thumb.CreateThumb(AppFolder() + QStringLiteral("none.jpg"), QSize(270, 200), slide));
}

// 20 slides through the output steps: one slide picture of exactly 270 x 200 per entry
// of the output list, each drawn from its own source (the timings: bench/bench_flash.cpp).
TEST_F(FlashOutput, TwentySlidesGiveOneFittedPictureEach) {
    for (int i = 1; i <= 20; ++i) {
        addSlide(QStringLiteral("s%1.jpg").arg(i));
        // The red value is the slide number times ten, from 10 up to 200, so that a finished
        // picture can be compared with its source.
        picture(QStringLiteral("Temp/flash/images0/s%1.jpg").arg(i), 1024, 768, QColor(i * 10, 80, 120));
    }
    cLVWFlashThumb thumb;
    thumb.BackgroundFile = manager.OutIconsPath() + QStringLiteral("background.jpg");
    ASSERT_TRUE(manager.MakeXMLList());
    // Has to run before the pictures are saved, because it clears the folder they go into.
    manager.WriteXML(false);
    const QList<cHpFlashManager::OutputItem> items = manager.OutputList();
    ASSERT_EQ(items.size(), 20);
    for (const cHpFlashManager::OutputItem& item : items) {
        QImage slide;
        ASSERT_TRUE(thumb.CreateThumb(item.Value, QSize(270, 200), slide)) << item.Value.toStdString();
        thumb.SaveJpegFromPicture(slide, manager.OutImagesPath() + item.Tag);
    }
    const QStringList written = QDir(AppEnv::nativePath(manager.OutImagesPath())).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    EXPECT_EQ(written.size(), 20);
    for (const cHpFlashManager::OutputItem& item : items) {
        const QImage out(AppEnv::nativePath(manager.OutImagesPath() + item.Tag));
        EXPECT_EQ(out.size(), QSize(270, 200)) << item.Tag.toStdString();
        // The centre shows the slide's own colour: a 1024 x 768 picture fills the middle.
        const QString number = item.Value.section(u'\\', -1).section(u'.', 0, 0).mid(1);
        const QColor centre = out.pixelColor(135, 100);
        // The number comes from the source name, since the tag holds the position and the list is
        // turned by two places: a value ending in s7.jpg gives 7, so red should be about 70. The
        // tolerance allows for scaling and JPEG loss.
        EXPECT_NEAR(centre.red(), number.toInt() * 10, 12) << item.Tag.toStdString();
    }
}

} // namespace
} // namespace WebTest
