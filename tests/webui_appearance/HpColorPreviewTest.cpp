// The three page previews painted from a record: colours, logos, fonts, border lines
// and backgrounds.
#include "webui_appearance/HpColorFixture.h"

#include <QTest>

#include "core/os/ProcessFolders.h"
#include "platform/dialogs/FileChooser.h"

namespace HpWinTest {
namespace {

// Gives these tests a suite name of their own and adds nothing to HpColor. It has no TearDown that
// clears the file chooser, so a test that sets a handler clears it itself.
class HpColorPreview : public HpColor {};

TEST_F(HpColorPreview, SampleLabelsShowTheColoursOfTheRecord) {
    const struct {
        const char* key;
        const char* label;
        bool back;
    } cases[] = {
        {"IchiranTitle", "lblEkiBg(2)", true},        {"IchiranTitleFont", "lblEkiFont(1)", false},
        {"IchiranTokuTitle", "lblTokuTitleBg", true}, {"IchiranTokuRightTitleFont", "lblTokuRightFont(1)", false},
        {"EkiTitle", "lblEkiTtlBg(4)", true},         {"EkiOddLineFont", "lblEkiOddFont(9)", false},
        {"EkiEvenLine", "lblEkiEvenBg(0)", true},     {"Explanation", "lblNew7", false},
        {"ShousaiContents", "lblShoCntsBg(3)", true}, {"ShousaiTitleFont", "lblShoTtlFont(0)", false},
        {"StationUpdateColor", "lblKoushinbi(1)", false}, {"DescriptionTitle", "lblTitle(2)", false},
    };
    int n = 0;
    for (const auto& c : cases)
        hpSetting(QStringLiteral("Kyojyu"), QString::fromLatin1(c.key), QStringLiteral("1234%1").arg(10 + n++));
    hpSetting(QStringLiteral("HPColor"), QStringLiteral("IchiranFamily"), QStringLiteral("ABCDEF"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("StationBorderColor"), QStringLiteral("00FF00"));
    ASSERT_NE(openFromMenu(), nullptr);
    // Counting starts again so that a case gets the same number in both loops. The first text,
    // 123410, is expected on its label as 0x103412.
    n = 0;
    for (const auto& c : cases) {
        QWidget* label = field(QString::fromLatin1(c.label));
        const qint32 expected = fHpColor::ColorValue(QStringLiteral("1234%1").arg(10 + n++));
        EXPECT_EQ(c.back ? fHpColor::backColor(label) : fHpColor::foreColor(label), expected) << c.key;
    }
    // ABCDEF shows the swapped byte order, while 00FF00 on the next line reads the same either
    // way.
    EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("lblSyubetu2Bg(2)"))), 0xEFCDAB);
    EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("lineStation(7)"))), 0x00FF00);
    EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("picIchiran"))), 0xFFFFFF);
}

TEST_F(HpColorPreview, ListLogoIsShownCutToItsBoxAndAMissingOneKeepsThePicture) {
    picture(QStringLiteral("k_pic_bukenichiran.gif"), 400, 80);
    QFile::remove(folder.path(QStringLiteral("Html/option/z_pic_bukenichiran.gif")));  // the shipped one
    ASSERT_NE(openFromMenu(), nullptr);
    auto* logo = field<QLabel>(QStringLiteral("picBukkenIchiran"));
    ASSERT_FALSE(logo->pixmap().isNull());
    // Sizes are compared in twips, 15 to a pixel: 4635 x 750 is 309 x 50 pixels. The picture is
    // 400 x 80, so the box cuts it on the right and at the bottom.
    EXPECT_EQ(logo->size() * 15, QSize(4635, 750));
    EXPECT_EQ(field(QStringLiteral("PicPreViewBukken"))->size() * 15, QSize(4635, 750));
    EXPECT_EQ(field(QStringLiteral("PicPreViewArea"))->size() * 15, QSize(4635, 750));
    // Business has no logo file: the residential one stays in the boxes.
    switchBy(QStringLiteral("opSyu(1)"));
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
    // The width of 400 shows two things: the earlier picture is still there, and the pixmap itself
    // is whole, because the cutting is left to the box.
    EXPECT_EQ(logo->pixmap().width(), 400);
}

// Icons and logos are shown as their files are, from the top left corner of their boxes,
// never stretched over them: the stored ones at opening and the ones chosen with 参照.
TEST_F(HpColorPreview, LogosAndIconsAreShownUnscaledInTheirBoxes) {
    // Works for solid red pictures. The pixel at 2, 2 must be red and the one 4 pixels past the
    // lower right corner must not: for 30 x 12 that is 34, 16. A picture stretched over the box
    // would colour that point too.
    const auto drawnOnlyAtItsSize = [](QLabel* box, QSize picture) {
        const QImage shown = box->grab().toImage();
        EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::red)) << box->objectName().toStdString();
        const QPoint outside(picture.width() + 4, picture.height() + 4);
        // The comparison means nothing for a point outside the box, so the box has to be larger
        // than the picture by more than 4 pixels. A failure here leaves the lambda, not the test.
        ASSERT_TRUE(shown.rect().contains(outside)) << box->objectName().toStdString();
        EXPECT_NE(shown.pixelColor(outside), QColor(Qt::red)) << box->objectName().toStdString();
    };
    picture(QStringLiteral("k_pic_bukenichiran.gif"), 100, 20);
    picture(QStringLiteral("k_pic_areaichiran.gif"), 120, 24);
    ASSERT_NE(openFromMenu(), nullptr);
    drawnOnlyAtItsSize(field<QLabel>(QStringLiteral("PicPreViewBukken")), {100, 20});
    drawnOnlyAtItsSize(field<QLabel>(QStringLiteral("PicPreViewArea")), {120, 24});

    const QString chosen = folder.path(QStringLiteral("pictures/small.png"));
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    QImage image(30, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(chosen, "PNG"));
    // The destructor clears the handler when the test ends, also when an ASSERT returns early, so
    // a later test is not answered with this file. The handler holds its own copy of the path.
    struct Chooser {
        explicit Chooser(const QString& file) {
            FileChooser::setHandler([file](const FileChooser::OpenRequest&) { return file; });
        }
        ~Chooser() { FileChooser::setHandler({}); }
    } chooser(chosen);
    // The icon boxes of 840 x 375 twips are 56 x 25 pixels, so the point 34, 16 checked for the 30
    // x 12 picture still lies inside them.
    const struct {
        const char* button;
        const char* box;
        QSize twips;
    } cases[] = {
        {"pbSansyo(5)", "PicPreViewBukken", {4635, 750}},
        {"pbSansyo(8)", "PicPreViewArea", {4635, 750}},
        {"pbSansyo(3)", "ImgNew(0)", {840, 375}},
        {"pbSansyo(4)", "ImgNew(1)", {840, 375}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QTest::mouseClick(button(QString::fromLatin1(c.button)), Qt::LeftButton);
        EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
        auto* box = field<QLabel>(QString::fromLatin1(c.box));
        // These boxes keep their size around a smaller picture, unlike picBukkenIchiran, which
        // shrinks to it.
        EXPECT_EQ(box->size() * 15, c.twips);
        drawnOnlyAtItsSize(box, {30, 12});
    }
}

TEST_F(HpColorPreview, FeaturedHeadingTakesTheWidthOfItsNameCentredOnItsBar) {
    const QString name = QStringLiteral("各種物件のうち当社がおすすめする特選物件とその他の物件");
    hpSetting(QStringLiteral("Homepage"), QStringLiteral("TokuName"), name);
    ASSERT_NE(openFromMenu(), nullptr);
    auto* heading = field<QLabel>(QStringLiteral("lblTokuTitleFont"));
    const QWidget* bar = field(QStringLiteral("lblTokuTitleBg"));
    EXPECT_EQ(heading->text(), name);
    // sizeHint is the room the text asks for, so a heading at least that wide does not cut the
    // name.
    EXPECT_GE(heading->width(), heading->sizeHint().width());
    // One pixel of difference is allowed because QRect::center gives whole pixels, and an odd and
    // an even width cannot share a centre exactly.
    EXPECT_LE(std::abs(heading->geometry().center().x() - bar->geometry().center().x()), 1);
}

TEST_F(HpColorPreview, SmallLogoKeepsItsOwnSize) {
    picture(QStringLiteral("k_pic_bukenichiran.gif"), 100, 20);
    ASSERT_NE(openFromMenu(), nullptr);
    // 100 x 20 fits into the 309 x 50 box, so the label takes the size of the picture; a larger
    // one is held to the box.
    EXPECT_EQ(field(QStringLiteral("picBukkenIchiran"))->size(), QSize(100, 20));
}

TEST_F(HpColorPreview, UninstalledFaceIsReplacedByTheFontBoxFace) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("BukkenFont"), QStringLiteral("どこにもない書体"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("BukkenFontSize"), QStringLiteral("14"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("BukkenFontBold"), QStringLiteral("1"));
    ASSERT_NE(openFromMenu(), nullptr);
    auto* box = field<QLineEdit>(QStringLiteral("txtFont(0)"));
    // The replacement depends on the fonts of the machine, so the face is read from the box and
    // not written out. Just the face is replaced: the stored size 14 and the bold flag must
    // survive.
    const QString face = box->font().family();
    EXPECT_EQ(box->text(), face + QStringLiteral(",14,True,False"));
    EXPECT_EQ(field(QStringLiteral("lblEnsenFont(0)"))->font().family(), face);
}

TEST_F(HpColorPreview, StationRightEdgeIsTheLastShownColumnLine) {
    // The widths 4 and 5 differ from each other and from the inner width 1, so a line that takes
    // the wrong setting is noticed.
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("StationBorderWidth"), QStringLiteral("4"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("DescriptionBorderWidth"), QStringLiteral("5"));
    storeStationItems(0, -1, 0, QStringLiteral("物件番号,賃料"), QStringLiteral("物件番号,賃料"));  // two columns
    ASSERT_NE(openFromMenu(), nullptr);
    const auto width = [this](const QString& name) { return field(name)->property("borderWidth").toInt(); };
    ASSERT_TRUE(field(QStringLiteral("lineStation(14)"))->isHidden());
    EXPECT_EQ(width(QStringLiteral("lineStation(13)")), 4);
    EXPECT_EQ(width(QStringLiteral("lineStation(0)")), 4);
    EXPECT_EQ(width(QStringLiteral("lineStation(1)")), 1);
    EXPECT_EQ(width(QStringLiteral("lineDescription(3)")), 5);
    EXPECT_EQ(width(QStringLiteral("lineDescription(4)")), 1);
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("TxBorderWidth(1)"))->text(), QStringLiteral("4"));
}

// Every rule of the list and station previews lies on an edge of the sample cells: none
// runs through a row, in both kinds (the business record draws its rules in another colour).
TEST_F(HpColorPreview, ListAndStationRulesLieOnTheEdgesOfTheirCells) {
    ASSERT_NE(openFromMenu(), nullptr);
    const struct {
        const char* lines;
        int count;
        QStringList cells;
    } pages[] = {
        {"lineBukken", 16,
         {QStringLiteral("lblEnsenBg(0)"), QStringLiteral("lblEkiBg(0)"), QStringLiteral("lblEkiBg(1)"), QStringLiteral("lblEkiBg(2)"),
          QStringLiteral("lblSyubetu2Bg(0)"), QStringLiteral("lblTokuTitleBg"), QStringLiteral("lblTokuLeftBg(0)"),
          QStringLiteral("lblTokuLeftBg(1)")}},
        {"lineStation", 6, {QStringLiteral("lblEkiTtlBg(0)"), QStringLiteral("lblEkiOddBg(0)"), QStringLiteral("lblEkiEvenBg(0)")}},
    };
    for (int kind : {0, 1}) {
        switchBy(QStringLiteral("opSyu(%1)").arg(kind));
        for (const auto& page : pages) {
            QList<int> xs, ys;
            // geometry() is relative to the parent widget, so comparing cells with lines is
            // meaningful as long as they share one parent.
            for (const QString& cell : page.cells) {
                const QRect r = field(cell)->geometry();
                // QRect::right is the last pixel inside, so the edge lies one further: a cell at
                // 10 with width 20 has right 29 and its edge at 30, where an adjoining cell would
                // begin. bottom works the same way.
                xs << r.left() << r.right() + 1;
                ys << r.top() << r.bottom() + 1;
            }
            for (int i = 0; i < page.count; ++i) {
                const QString name = QStringLiteral("%1(%2)").arg(QString::fromLatin1(page.lines)).arg(i);
                SCOPED_TRACE(name.toStdString() + " kind " + std::to_string(kind));
                QWidget* line = field(name);
                // isHidden reports a line that was hidden itself. isVisible would also be false
                // for lines on a tab that is not in front, and they would be skipped unchecked.
                if (line->isHidden())
                    continue;
                const QRect r = line->geometry();
                // The shape tells the direction: a line at least as wide as it is tall is checked
                // by its top, another one by its left. The length check catches a rule that has
                // shrunk to a single pixel.
                if (r.width() >= r.height()) {
                    EXPECT_GT(r.width(), 1);
                    EXPECT_TRUE(ys.contains(r.top())) << "a rule across a row at y " << r.top();
                } else {
                    EXPECT_GT(r.height(), 1);
                    EXPECT_TRUE(xs.contains(r.left())) << "a rule through a cell at x " << r.left();
                }
            }
        }
    }
}

TEST_F(HpColorPreview, StoredBackgroundIsTiledFromTheWorkFolderScratchPicture) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("Stationbg"), QStringLiteral(".jpg"));
    picture(QStringLiteral("k_station_bg.jpg"), 1000, 300);
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_TRUE(field(QStringLiteral("picEkibetu"))->property("tiled").toBool());
    // 300 * 619 / 1000 = 185.7, so the height is 186.
    EXPECT_EQ(field<QLabel>(QStringLiteral("PicPreView(1)"))->pixmap().size(), QSize(619, 186));
    // The thumbnail is centred in its square: 77 x 23 at 240, 645 twips.
    auto* thumb = field(QStringLiteral("ImgBackGround(1)"));
    // The position is in twips and the size in pixels. 240 / 15 = 16 and 645 / 15 = 43: of the
    // square's 77 pixels 54 are free, half of that is 27, and 16 + 27 = 43.
    EXPECT_EQ(QRect(thumb->x() * 15, thumb->y() * 15, thumb->width(), thumb->height()), QRect(240, 645, 77, 23));
    // The scratch picture exists while the window is open and is removed by close(). It belongs in
    // the editor's work folder, so none may turn up under Temp.
    const QString scratch = ProcessFolders::path(QStringLiteral("hpcolor")) + QStringLiteral("remake.jpg");
    EXPECT_TRUE(QFile::exists(scratch));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Temp\\remake.jpg"))));
    // The list page has none: its empty state.
    EXPECT_FALSE(field(QStringLiteral("picIchiran"))->property("tiled").toBool());
    EXPECT_TRUE(field<QLabel>(QStringLiteral("PicPreView(0)"))->pixmap().isNull());
    EXPECT_EQ(field<QLabel>(QStringLiteral("ImgBackGround(0)"))->pixmap().size(), QSize(32, 32));  // the placeholder
    editor->close();
    EXPECT_FALSE(QFile::exists(scratch));
}

// A plain TEST is enough, because PreviewImageSize is called without a window.
TEST(HpColorPictures, PreviewSizesFollowTheScalingTable) {
    const struct {
        // A larger picture is scaled by its longer side: 300 x 800 gives 300 * 619 / 800 = 232.1,
        // so 232 x 619. A side of exactly 619 stays. The half in 50 * 77 / 100 = 38.5 goes to 38.
        // For 5000 x 4 the height would come to 0.495, which rounds to nothing, and the size is
        // left as it is.
        int w, h, preview_w, preview_h, thumb_w, thumb_h;
    } cases[] = {
        {1000, 300, 619, 186, 77, 23}, {640, 480, 619, 464, 77, 58}, {600, 480, 600, 480, 77, 62}, {619, 485, 619, 485, 77, 60},
        {300, 800, 232, 619, 29, 77},  {100, 50, 100, 50, 77, 38},   {5000, 4, 5000, 4, 5000, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fHpColor::PreviewImageSize(c.w, c.h, 619), QSize(c.preview_w, c.preview_h)) << c.w << "x" << c.h;
        // A limit of 0 asks for the thumbnail, whose longer side is 77. That is why 100 x 50 is
        // reduced here but not by the call above.
        EXPECT_EQ(fHpColor::PreviewImageSize(c.w, c.h, 0), QSize(c.thumb_w, c.thumb_h)) << c.w << "x" << c.h;
    }
}

} // namespace
} // namespace HpWinTest
