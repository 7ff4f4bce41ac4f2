// The pictures of the normal frames of the flyer print screen: the picture lists
// filled from the property's image rows and the saved choices, and the pictures drawn
// into the frames' picture boxes (found by colour on the box's canvas).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "AdvPrintFixture.h"
#include "core/config/cImageObject.h"
#include "flyer/AdvPictureBox.h"
#include "support/ClickGestures.h"
#include "platform/controls/VbComboBox.h"
#include "property/register/fEstMastEx.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Checks what the picture lists offer and what is drawn in a frame, working through the open
// screen. A typical test adds a property with image rows, writes one-colour files where
// ImageObject expects them, opens the screen, shows a layout and types the property number.
// Entering the number fills the lists and draws the pictures, so files and choices must be in
// place before it. Results are read back as list entries or as the bounding box of a colour on the
// canvas. The tests at the end cover clicks on the pictures.
class AdvPrintPictures : public AdvPrint {
protected:
    // The defaults give a published row that is not member-only. Kind 1 shows in the lists as 間取,
    // 2 as 写真 and 4 as 地図, with the order as its number: kind 2, order 7 reads 写真7.
    void addImageRow(qint64 no, int kind, int order, int published = 1, int member = 0) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, ?, ?, ?, ?)"),
                   {no, kind, order, published, member});
    }
    // A picture of one colour in a file of the image store.
    void writePicture(const QString& systemPath, QSize size, QColor colour, const char* format = "JPG") {
        const QString path = AppEnv::nativePath(systemPath);
        // QImage::save does not create folders, so the store's folder is made first.
        QDir().mkpath(QFileInfo(path).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, format));
    }
    // The slot is the code stored with a list entry, not the photo's number: the file of 写真1 has
    // slot 4, that of 写真2 slot 5.
    QString slotFile(qint32 no, int slot, bool published = true, int member = 0) {
        return ImageObject().ImagePath(no, slot, 0, publishFlag(published), member);
    }
    VbComboBox* list(const QString& name, int index) { return screen->ctl<VbComboBox>(name, index); }
    QStringList entries(VbComboBox* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->itemText(i) + u'=' + QString::number(l->itemData(i));
        return out;
    }
    // The layout is the number in the control's name, not the one showLayout() takes:
    // showLayout(3) shows picGazou4 and showLayout(4) shows picGazou9.
    AdvPictureBox* picture(int layout, int index) {
        return screen->ctl<AdvPictureBox>(QStringLiteral("picGazou") + QString::number(layout), index);
    }
    void choose(VbComboBox* l, const QString& text) {
        const int i = l->findText(text);
        // findText gives -1 for a missing text, which would clear the selection unnoticed. The
        // ASSERT leaves only this helper; the calling test runs on, marked as failed.
        ASSERT_GE(i, 0) << text.toStdString();
        l->setListIndex(i);
    }
};

// The bounding box of the canvas pixels near the colour.
QRect area(const QImage& canvas, QColor colour) {
    // Uniting a null QRect with another gives the other, so the first match sets the box and an
    // absent colour leaves it empty. Separate patches of one colour merge into one larger box.
    QRect found;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QColor c = canvas.pixelColor(x, y);
            // JPEG does not keep colours exactly, so each channel may be off by up to 39.
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                found |= QRect(x, y, 1, 1);
        }
    return found;
}

} // namespace

TEST_F(AdvPrintPictures, TheListsOfAPlacedPropertyHoldItsOwnPictures) {
    struct Case {
        qint64 no;
        QList<std::array<int, 3>> rows;   // 種類, 表示順, 公開
        QStringList upper;
    };
    // Case 103 shows that entries go by kind and then by order, not by insertion: its 間取5 row goes
    // in last and comes out on top. Codes do not simply follow the number: 写真3 is 6, 写真7 is 14 and
    // 間取5 is 0.
    const QList<Case> cases{
        {101, {}, {QStringLiteral("画像なし=999")}},
        {102,
         {{1, 1, 1}, {2, 1, 1}, {2, 2, 0}, {4, 1, 1}},
         {QStringLiteral("間取1=1"), QStringLiteral("写真1=4"), QStringLiteral("写真2(非公開)=5"), QStringLiteral("地図=9"),
          QStringLiteral("画像なし=999")}},
        {103, {{2, 3, 0}, {2, 7, 0}, {1, 5, 1}},
         {QStringLiteral("間取5=0"), QStringLiteral("写真3(非公開)=6"), QStringLiteral("写真7(非公開)=14"),
          QStringLiteral("画像なし=999")}},
    };
    for (const Case& c : cases) {
        addProperty(c.no, 0);
        for (const auto& r : c.rows)
            addImageRow(c.no, r[0], r[1], r[2]);
    }
    open();
    showLayout(2, true);
    for (const Case& c : cases) {
        typeEnter(box(QStringLiteral("txtBukken2"), 0), QString::number(c.no));
        EXPECT_EQ(entries(list(QStringLiteral("cboImageSelect2_1"), 0)), c.upper) << c.no;
        EXPECT_EQ(entries(list(QStringLiteral("cboImageSelect2_2"), 0)), c.upper) << c.no;
        box(QStringLiteral("txtBukken2"), 0)->setText(QString());
    }
}

TEST_F(AdvPrintPictures, AChoiceTheLaterPropertyHasIsKeptAndOneItLacksLeavesNoSelection) {
    addProperty(201, 0);
    // The photo goes in before the floor plan, so the defaults checked below cannot come from the
    // order of insertion.
    addImageRow(201, 2, 1);
    addImageRow(201, 1, 1);
    open();
    showLayout(2, true);
    typeEnter(box(QStringLiteral("txtBukken2"), 0), QStringLiteral("201"));
    // The emptied frame's defaults: 間取1 above, 写真1 below; both are the property's.
    EXPECT_EQ(list(QStringLiteral("cboImageSelect2_1"), 0)->currentText(), QStringLiteral("間取1"));
    EXPECT_EQ(list(QStringLiteral("cboImageSelect2_2"), 0)->currentText(), QStringLiteral("写真1"));
    showLayout(3, true);
    typeEnter(box(QStringLiteral("txtBukken4"), 0), QStringLiteral("201"));
    // ４コマ right: 画像なし kept; its left 間取1.
    EXPECT_EQ(list(QStringLiteral("cboImageSelect4_2"), 0)->currentText(), QStringLiteral("画像なし"));
    // Property 202 has no image rows, so its lists hold 画像なし alone. 写真3 is picked while frame 1 is
    // still empty; entering 202 removes that entry, and the list ends at -1 instead of moving to
    // 画像なし.
    addProperty(202, 0);
    choose(list(QStringLiteral("cboImageSelect4_1"), 1), QStringLiteral("写真3"));
    typeEnter(box(QStringLiteral("txtBukken4"), 1), QStringLiteral("202"));
    EXPECT_EQ(list(QStringLiteral("cboImageSelect4_1"), 1)->currentIndex(), -1);
}

TEST_F(AdvPrintPictures, SavedChoicesOpenWithTheirPhotosAboveTwentyAndUnknownCodesUnselected) {
    // The codes must be in the file before open(), when the lists take their saved choices. The
    // key ends in u for the upper list and d for the lower.
    const SettingsFile inf(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    inf.write(QStringLiteral("IMAGE"), QStringLiteral("AgentSelect2_0u"), QStringLiteral("32"));
    inf.write(QStringLiteral("IMAGE"), QStringLiteral("AgentSelect2_0d"), QStringLiteral("0"));
    open();
    VbComboBox* upper = list(QStringLiteral("cboImageSelect2_1"), 0);
    const QStringList all = entries(upper);
    // Without a property the list is complete: 24 entries ahead of 写真21, five photos from there,
    // then 地図 and 画像なし.
    ASSERT_EQ(all.size(), 31);
    EXPECT_EQ(all.mid(24, 7), QStringList({QStringLiteral("写真21=28"), QStringLiteral("写真22=29"), QStringLiteral("写真23=30"),
                                            QStringLiteral("写真24=31"), QStringLiteral("写真25=32"), QStringLiteral("地図=9"),
                                            QStringLiteral("画像なし=999")}));
    EXPECT_EQ(upper->currentText(), QStringLiteral("写真25"));
    // Code 0 stands for 間取5 in the list of property 103 above, but selects nothing in this one.
    EXPECT_EQ(list(QStringLiteral("cboImageSelect2_2"), 0)->currentIndex(), -1);
    screen->close();
    QApplication::processEvents();
    // Read again after closing: a list without a selection must not replace the code it was opened
    // with.
    EXPECT_EQ(inf.readText(QStringLiteral("IMAGE"), QStringLiteral("AgentSelect2_0u")), QStringLiteral("32"));
    EXPECT_EQ(inf.readText(QStringLiteral("IMAGE"), QStringLiteral("AgentSelect2_0d")), QStringLiteral("0"));
}

TEST_F(AdvPrintPictures, ATwoFrameUpperPictureAloneIsCentredInThePictureArea) {
    addProperty(301, 0);
    addImageRow(301, 2, 1);
    writePicture(slotFile(301, 4), QSize(400, 300), Qt::red);
    open();
    showLayout(2, true);
    // The choices are made while the frame is empty and its lists are complete. 写真1 survives the
    // typed number because 301 has that row, and 画像なし because it stays in the list of a placed
    // property.
    choose(list(QStringLiteral("cboImageSelect2_1"), 0), QStringLiteral("写真1"));
    choose(list(QStringLiteral("cboImageSelect2_2"), 0), QStringLiteral("写真20"));
    choose(list(QStringLiteral("cboImageSelect2_2"), 0), QStringLiteral("画像なし"));
    typeEnter(box(QStringLiteral("txtBukken2"), 0), QStringLiteral("301"));
    ASSERT_EQ(list(QStringLiteral("cboImageSelect2_2"), 0)->currentText(), QStringLiteral("画像なし"));
    // The box is 300 x 220: the picture area below the text lines runs from 50 to 218,
    // one picture as large as the upper half, centred between the halves.
    const QRect red = area(picture(2, 0)->canvas(), Qt::red);
    ASSERT_FALSE(red.isEmpty());
    // The area is 168 high, so its middle is near 134. A picture left in the upper half would have
    // its centre near 92, far outside the tolerance.
    EXPECT_NEAR(red.center().y(), 136, 2);
    EXPECT_NEAR(red.center().x(), 149, 2);
    EXPECT_NEAR(red.height(), 85, 2);   // fitted by height: 4:3 kept
    EXPECT_NEAR(red.width(), 113, 2);
}

TEST_F(AdvPrintPictures, PicturesWithoutFilesShowTheNoImagePictureOnce) {
    addProperty(302, 0);
    addImageRow(302, 2, 1);
    addImageRow(302, 1, 1);
    // Only the substitute is written; the two pictures of 302 get no files. It is 4:3 like the
    // picture of the test before, so the same height of 85 applies.
    writePicture(fAdvPrint::NoPicturePath(), QSize(160, 120), Qt::blue, "BMP");
    open();
    showLayout(2, true);
    typeEnter(box(QStringLiteral("txtBukken2"), 0), QStringLiteral("302"));
    ASSERT_EQ(list(QStringLiteral("cboImageSelect2_1"), 0)->currentText(), QStringLiteral("間取1"));
    ASSERT_EQ(list(QStringLiteral("cboImageSelect2_2"), 0)->currentText(), QStringLiteral("写真1"));
    // A picture in each half would merge in area() into one box about 168 high.
    const QRect blue = area(picture(2, 0)->canvas(), Qt::blue);
    ASSERT_FALSE(blue.isEmpty());
    EXPECT_NEAR(blue.height(), 85, 2);   // one picture, not one in each half
    EXPECT_NEAR(blue.center().y(), 136, 2);
}

TEST_F(AdvPrintPictures, ATallPictureIsFittedByHeightThenNarrowedToTheWidth) {
    addProperty(303, 0);
    addImageRow(303, 2, 1);
    addImageRow(303, 2, 2);
    writePicture(slotFile(303, 4), QSize(90, 100), Qt::red);
    writePicture(slotFile(303, 5), QSize(100, 100), Qt::green);
    open();
    showLayout(3, true);
    choose(list(QStringLiteral("cboImageSelect4_1"), 0), QStringLiteral("写真1"));
    choose(list(QStringLiteral("cboImageSelect4_2"), 0), QStringLiteral("写真2"));
    typeEnter(box(QStringLiteral("txtBukken4"), 0), QStringLiteral("303"));
    // The left picture area of the 200 x 130 box is 97 x 126 pixels: by height the
    // picture would be 113 wide, so it is narrowed to 97 and keeps its 9:10.
    const QRect red = area(picture(4, 0)->canvas(), Qt::red);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_NEAR(red.width(), 97, 2);
    // The height follows from the narrowed width: 97 x 100 / 90 = 107.
    EXPECT_NEAR(red.height(), 107, 2);
    EXPECT_FALSE(area(picture(4, 0)->canvas(), Qt::green).isEmpty());
}

TEST_F(AdvPrintPictures, UnpublishedPhotosComeFromTheMasterFolderMemberOnlyOnesFromTheMemberFolder) {
    struct Case {
        qint64 no;
        int published;
        int member;
        bool fromPublished;   // the folder the drawn file is in
        int fromMember;
    };
    const Case cases[] = {{401, 0, 0, false, 0}, {402, 1, 1, true, 1}, {403, 1, 0, true, 0}};
    for (const Case& c : cases) {
        addProperty(c.no, 0);
        addImageRow(c.no, 2, 1, c.published, c.member);
        // Each property gets a file in all three places, red where its row points and green in the
        // other two. For 402 the pair (true, 1) is red, while (false, 0) and (true, 0) are green.
        // Red without green proves which file was drawn.
        for (const auto& [published, member] : {std::pair{false, 0}, std::pair{true, 1}, std::pair{true, 0}})
            writePicture(slotFile(static_cast<qint32>(c.no), 4, published, member), QSize(100, 100),
                         published == c.fromPublished && member == c.fromMember ? Qt::red : Qt::green);
    }
    open();
    showLayout(4, true);
    for (const Case& c : cases) {
        choose(list(QStringLiteral("cboImageSelect9"), 0), QStringLiteral("写真1"));
        typeEnter(box(QStringLiteral("txtBukken9"), 0), QString::number(c.no));
        EXPECT_FALSE(area(picture(9, 0)->canvas(), Qt::red).isEmpty()) << c.no;
        EXPECT_TRUE(area(picture(9, 0)->canvas(), Qt::green).isEmpty()) << c.no;
        box(QStringLiteral("txtBukken9"), 0)->setText(QString());
    }
}

TEST_F(AdvPrintPictures, AFileThatDoesNotLoadLeavesTheFrameWithoutThatPicture) {
    addProperty(304, 0);
    addImageRow(304, 2, 1);
    // The file exists and only its content is unreadable, unlike the missing files of 302, which
    // bring up the substitute picture.
    QDir().mkpath(QFileInfo(AppEnv::nativePath(slotFile(304, 4))).path());
    QFile broken(AppEnv::nativePath(slotFile(304, 4)));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    open();
    showLayout(4, true);
    choose(list(QStringLiteral("cboImageSelect9"), 0), QStringLiteral("写真1"));
    typeEnter(box(QStringLiteral("txtBukken9"), 0), QStringLiteral("304"));
    // The property still takes the frame: the tag holds its category and number.
    EXPECT_EQ(box(QStringLiteral("txtBukken9"), 0)->tag(), QStringLiteral("0,304"));
    EXPECT_TRUE(screen->isEnabled());
}

TEST_F(AdvPrintPictures, ADoubleClickOpensTheFramesPropertyAndTheScreenComesBackWhenItCloses) {
    addProperty(305, 0);
    open();
    showLayout(2, true);
    QTest::mouseDClick(picture(2, 1), Qt::LeftButton);
    EXPECT_TRUE(screen->isVisible());   // an empty frame opens nothing
    typeEnter(box(QStringLiteral("txtBukken2"), 1), QStringLiteral("305"));
    // topLevelWidgets() also lists hidden windows, so the snapshot lets the loop accept only a
    // window that was not there before the double click.
    const QWidgetList before = QApplication::topLevelWidgets();
    QTest::mouseDClick(picture(2, 1), Qt::LeftButton);
    fEstMastEx* property = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<fEstMastEx*>(w); p && p->isVisible() && !before.contains(w))
            property = p;
    ASSERT_NE(property, nullptr);
    EXPECT_FALSE(screen->isVisible());
    property->close();
    QApplication::processEvents();
    EXPECT_TRUE(screen->isVisible());
}

// A frame's picture raises Click for a Click only, and for a double click one Click and
// then one DblClick.
TEST_F(AdvPrintPictures, APictureRaisesOneClickAndThenOneDblClickForADoubleClick) {
    open();
    showLayout(3, true);
    AdvPictureBox* box = picture(4, 2);
    QStringList raised;
    // Both signals add to one list, so the comparison checks their order as well as their number.
    QObject::connect(box, &AdvPictureBox::Click, [&] { raised << QStringLiteral("Click"); });
    QObject::connect(box, &AdvPictureBox::DblClick, [&] { raised << QStringLiteral("DblClick"); });
    for (const ClickGesture& g : clickGestures()) {
        SCOPED_TRACE(g.name);
        raised.clear();
        g.perform(box);
        QStringList expected;
        if (g.isClick)
            expected << QStringLiteral("Click");
        if (g.isDblClick)
            expected << QStringLiteral("DblClick");
        EXPECT_EQ(raised, expected);
    }
}

TEST_F(AdvPrintPictures, AClickedPictureChoosesTheFrameTheListFillsNext) {
    addProperty(501, 0);
    open();
    showLayout(3, true);
    QTest::mouseClick(picture(4, 2), Qt::LeftButton);
    EXPECT_TRUE(picture(4, 2)->isSelected());
    EXPECT_FALSE(picture(4, 0)->isSelected());
    auto* grid = screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1"));
    ASSERT_EQ(grid->Rows(), 2);
    // The grid counts two rows for one property, but the model's row 0 is already the property's,
    // and model columns lie one below those of ColIndex().
    const QRect cell = grid->visualRect(grid->model()->index(0, grid->ColIndex(QStringLiteral("物件番号")) - 1));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(box(QStringLiteral("txtBukken4"), 2)->tag(), QStringLiteral("0,501"));
    // Frame 0 is free as well, so the clicked picture decided the target, not the first empty
    // frame.
    EXPECT_TRUE(box(QStringLiteral("txtBukken4"), 0)->tag().isEmpty());
}
