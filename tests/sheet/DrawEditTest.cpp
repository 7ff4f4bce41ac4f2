// The editor modes against an editor of our own: tools, first placement, picture sizes,
// status bar and the company band's default layout.
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "image/cDrawObject.h"
#include "image/cImageKit.h"
#include "sheet/cDrawEditCompany.h"
#include "sheet/cDrawEditImages.h"
#include "ui/Twips.h"

namespace {

// The picture tools come from the mode's own table, so a tool added there gets an action here by
// itself. The option and command keys are listed by hand, and a new one needs an entry before
// tool() can find it.
QStringList allToolKeys() {
    QStringList keys;
    for (const auto& t : cDrawEditImages::StandardTools())
        keys << t.key;
    keys << u"ID_Option"_qs << u"ID_Option_Bukken"_qs << u"ID_Option_Address2"_qs << u"ID_Option_Fee"_qs
         << u"ID_Option_Fee2"_qs << u"ID_Option_Fee3"_qs << u"ID_CompanyReset"_qs << u"ID_Open"_qs
         << u"ID_SaveName"_qs << u"ID_Insert"_qs << u"ID_Select_Button"_qs << u"ID_Select_Menu"_qs;
    return keys;
}

// The editor's side: toolbar with every tool, status bar, the recorded call-backs.
class FakeEditor : public QWidget, public IDrawEditOwner {
public:
    // The object names are the contract here: tool() and panel() look widgets up by them, so a
    // renamed key gives a null pointer. The actions are children of the toolbars widget, not of
    // ToolBar2, and findChild reaches them from there.
    FakeEditor() {
        toolbars = new QWidget(this);
        toolbars->setObjectName(u"SSActiveToolBars1"_qs);
        auto* bar2 = new QToolBar(toolbars);
        bar2->setObjectName(u"ToolBar2"_qs);
        for (const QString& key : allToolKeys()) {
            auto* a = new QAction(key, toolbars);
            a->setObjectName(key);
            // setChecked() has no effect on an action that is not checkable, so without this the
            // isChecked() expectations could not hold.
            a->setCheckable(true);
        }
        auto* status = new QStatusBar(this);
        status->setObjectName(u"StatusBar1"_qs);
        for (const QString& key : {u"SB_ID_Number"_qs, u"SB_ID_Draw"_qs}) {
            auto* l = new QLabel(status);
            l->setObjectName(key);
            status->addWidget(l);
        }
    }
    // Gives null for a key that allToolKeys() does not list; the tests dereference the result
    // without a check.
    QAction* tool(const QString& key) const { return toolbars->findChild<QAction*>(key); }
    QString panel(const QString& key) const { return findChild<QLabel*>(key)->text(); }

    // The call-backs share one list and differ by prefix, so a test can check the order across
    // them, as in "hdc:1", "order", "top:1". They change nothing on the item: the orders a test
    // sees are those the mode itself has set.
    void CreatePicturehDC(cDrawItem& item) override { calls << u"hdc:"_qs + item.Key(); }
    void SetItemOrder() override { calls << u"order"_qs; }
    void MosttopItemOrder(const QString& key) override { calls << u"top:"_qs + key; }
    // For a text object Path() carries the font face, not a file. Text and face are appended
    // together, so entry n of fonts belongs to the n-th "ext:" call.
    void AppendExtItem(cDrawItem& item) override {
        calls << u"ext:"_qs + item.Text();
        fonts << item.Path();
    }

    QWidget* toolbars = nullptr;
    QStringList calls;
    QStringList fonts;
};

} // namespace

class DrawEditTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        // Pins the scale so that expected values don't depend on the screen: a picture 100 pixels
        // wide is 1500 twips.
        TwipsPerPixel = 15;
    }
    // A picture of width x height pixels in a slot of property 1234 (live, unpublished).
    void picture(qint32 slot, int width, int height) {
        // ImagePath() gives the path in the program's own form; nativePath() turns it into one
        // that Qt can open. QImage::save() creates no folders, so the folder is made first.
        const QString path = ImageObject().ImagePath(1234, slot, 0, PublishFlag::No, 0);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QDir().mkpath(QFileInfo(AppEnv::nativePath(path)).absolutePath());
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on
        // without the picture.
        ASSERT_TRUE(image.save(AppEnv::nativePath(path), "JPG"));
    }
    // Connects a mode to the fixture's editor, kit and object list by address, so what the mode
    // places is seen through objects. The number 1234 must agree with the one picture() saves
    // under, or the mode looks for other files.
    void prepare(DrawEditBase& mode) {
        mode.setSourceForm(&editor);
        mode.setSourceActiveToolBars(editor.toolbars);
        mode.setSourceImageKit(&kit);
        mode.setSourceDrawObject(&objects);
        mode.setNumber(1234);
        mode.setClass(0);
        mode.setUpload(QList<qint16>(28, 0));
        mode.setImageMember(QList<qint32>(28, 0));
    }
    // Walks the tool table, so the keys come out in table order whatever the order in which the
    // pictures were saved.
    QStringList enabledTools() const {
        QStringList on;
        for (const auto& t : cDrawEditImages::StandardTools())
            if (editor.tool(t.key)->isEnabled())
                on << t.key;
        return on;
    }

    FakeEditor editor;
    cImageKit kit;
    cDrawObject objects;
};

TEST_F(DrawEditTest, WithoutPicturesNoToolIsEnabled) {
    cDrawEditImages mode;
    prepare(mode);
    // A new QAction starts enabled, so the empty list below shows that the mode has switched the
    // standard tools off.
    EXPECT_EQ(mode.FindImageSelected(), QString());
    EXPECT_TRUE(enabledTools().isEmpty());
    EXPECT_FALSE(mode.FstLocate());
    // The result reads the other way round from what one may expect: true goes with nothing
    // placed, false with an object added, as the next test shows.
    EXPECT_TRUE(mode.AppendStdItem(u"写真1"_qs, 4, QString()));
    EXPECT_EQ(objects.Count(), 0);
    EXPECT_TRUE(editor.calls.isEmpty());
}

TEST_F(DrawEditTest, FirstToolInOrderAndFirstPlacement) {
    picture(5, 100, 50);     // 写真2
    picture(12, 80, 40);     // 間取4
    picture(9, 900, 600);    // 地図
    cDrawEditImages mode;
    prepare(mode);
    // Floor plans come before photos and the map.
    EXPECT_EQ(mode.FindImageSelected(), u"ID_Select_Madori4"_qs);
    // The pictures were saved as photo, floor plan, map; the tools come back as floor plan, photo,
    // map, and the first of them is the key returned above.
    EXPECT_EQ(enabledTools(), (QStringList{u"ID_Select_Madori4"_qs, u"ID_Select_Photo2"_qs, u"ID_Select_Map"_qs}));
    EXPECT_TRUE(mode.FstLocate());

    // The first picture goes 5 mm right and down, at its size in twips.
    EXPECT_FALSE(mode.AppendStdItem(u"写真2"_qs, 5, u"ignored.jpg"_qs));
    // Item() counts from 1, so the only object is Item(1). The ASSERT stops the test before the
    // pointer would be used on an empty list.
    ASSERT_EQ(objects.Count(), 1);
    auto first = objects.Item(1);
    // 5 mm at 56.7 twips per mm is 283.5. The size is pixels times 15: 100 x 50 pixels give 1500 x
    // 750 twips.
    EXPECT_FLOAT_EQ(first->dstLeft(), 283.5f);
    EXPECT_FLOAT_EQ(first->dstTop(), 283.5f);
    EXPECT_FLOAT_EQ(first->dstWidth(), 1500.0f);
    EXPECT_FLOAT_EQ(first->dstHeight(), 750.0f);
    EXPECT_FLOAT_EQ(first->srcWidth(), 1500.0f);
    EXPECT_EQ(first->Number(), 5);
    EXPECT_EQ(first->ObjectType(), 0);
    EXPECT_EQ(first->Name(), u"写真2"_qs);
    // The path handed to AppendStdItem was "ignored.jpg"; the item has the one built from the
    // property number and slot 5 instead.
    EXPECT_EQ(first->Path(), ImageObject().ImagePath(1234, 5, 0, PublishFlag::No, 0));
    // The first placement uses up the flag, so a later picture no longer gets the 5 mm offset.
    EXPECT_FALSE(mode.FstLocate());
    // The picture is prepared under its key before the stacking calls. The fake only records
    // "top:1", so the order compared further down is not rearranged by it.
    EXPECT_EQ(editor.calls, (QStringList{u"hdc:1"_qs, u"order"_qs, u"top:1"_qs}));
    EXPECT_EQ(mode.SourceDrawItem(), nullptr);

    // A large one goes to the origin at a third of its size, with the next key and order.
    EXPECT_FALSE(mode.AppendStdItem(u"地図"_qs, 9, QString()));
    auto second = objects.Item(2);
    EXPECT_EQ(second->Key(), u"2"_qs);
    EXPECT_EQ(second->Order(), first->Order() + 1);
    EXPECT_FLOAT_EQ(second->dstLeft(), 0.0f);
    // 900 pixels are 13500 twips and a third of that is 4500; the height goes from 9000 to 3000 by
    // the same factor, so the proportions stay.
    EXPECT_FLOAT_EQ(second->dstWidth(), 900.0f * 15 / 3);
    EXPECT_FLOAT_EQ(second->dstHeight(), 600.0f * 15 / 3);
}

TEST_F(DrawEditTest, TheNextPictureCommandsTakePhoto6BeforeTheMap) {
    // Photo 6 sits in slot 13, behind the map in slot 9. A search in slot order would reach the
    // map first, which is what this test rules out.
    for (qint32 slot : {4, 5, 6, 7, 8, 9, 13})  // 写真1-5, 地図, 写真6
        picture(slot, 40, 30);
    cDrawEditImages mode;
    prepare(mode);
    mode.FindImageSelected();
    for (const QString& key : {u"ID_Insert"_qs, u"ID_Select_Button"_qs}) {
        for (int i = 1; i <= 5; ++i)
            editor.tool(u"ID_Select_Photo"_qs + QString::number(i))->setChecked(true);
        // Both have to be cleared in each round: the first key leaves photo 6 checked, and the
        // second key would then have nothing to prove.
        editor.tool(u"ID_Select_Photo6"_qs)->setChecked(false);
        editor.tool(u"ID_Select_Map"_qs)->setChecked(false);
        mode.ToolClick(key);
        EXPECT_TRUE(editor.tool(u"ID_Select_Photo6"_qs)->isChecked()) << key.toStdString();
        EXPECT_FALSE(editor.tool(u"ID_Select_Map"_qs)->isChecked()) << key.toStdString();
    }
    QStringList menu;
    for (const auto& t : cDrawEditImages::MenuTools())
        menu << t.key;
    EXPECT_EQ(menu.indexOf(u"ID_Select_Map"_qs), menu.size() - 1);
    // indexOf() counts from 0, so photo 6 is the tenth entry of the menu, with the map closing the
    // list.
    EXPECT_EQ(menu.indexOf(u"ID_Select_Photo6"_qs), 9);
}

TEST_F(DrawEditTest, MembersAndStatusBar) {
    cDrawEditImages mode;
    prepare(mode);
    mode.setSaveReturn(true);
    // Unlike Relocate and RefreshEvent below, this flag does not read back as true after the
    // setter.
    EXPECT_FALSE(mode.SaveReturn());
    mode.setRelocate(true);
    mode.setRefreshEvent(true);
    EXPECT_TRUE(mode.Relocate());
    EXPECT_TRUE(mode.RefreshEvent());
    EXPECT_EQ(mode.DefaultCharaSet(), ImageObject().programFolder() + u"Draw\\DefaultCSN.ems"_qs);
    mode.ViewControls();
    EXPECT_EQ(editor.panel(u"SB_ID_Number"_qs), u"物件番号 : 1234"_qs);
    EXPECT_EQ(editor.panel(u"SB_ID_Draw"_qs), u"図面ﾌｧｲﾙ : "_qs + ImageObject().DrawName(1234));
    // QAction keeps its own visible flag, so this can be tested although the editor window is
    // never shown.
    for (const QString& key : {u"ID_CompanyReset"_qs, u"ID_Open"_qs, u"ID_SaveName"_qs, u"ID_Insert"_qs})
        EXPECT_FALSE(editor.tool(key)->isVisible()) << key.toStdString();
    EXPECT_TRUE(editor.tool(u"ID_Select_Photo1"_qs)->isVisible());
    // Once a display code is set, it takes the place of the number in the panel and the label in
    // front changes with it.
    mode.setDispCode(u"AB-7"_qs);
    mode.ViewControls();
    EXPECT_EQ(editor.panel(u"SB_ID_Number"_qs), u"物件ｺｰﾄﾞ : AB-7"_qs);
}

TEST_F(DrawEditTest, RelocateSetsTheToolsFromTheSheetFile) {
    picture(12, 80, 40);
    cDrawObject sheet;
    sheet.setFileName(ImageObject().DrawPath(1234));
    // 1 | 4 is 5, which leaves bit 2 clear. With fee extension 1 the sheet gives Bukken and Fee
    // checked and Address2 unchecked.
    sheet.setOptions(1 | 4);
    sheet.setFeeExtension(1);
    auto item = sheet.Add(QString(), u"間取4"_qs);
    item->setObjectType(0);
    item->setNumber(12);
    item->setPath(ImageObject().ImagePath(1234, 12, 0, PublishFlag::No, 0));
    QDir().mkpath(QFileInfo(AppEnv::nativePath(ImageObject().DrawPath(1234))).absolutePath());
    // The sheet is written through a cDrawObject of its own, so the mode's list stays empty and
    // the tool states can come from the file alone.
    sheet.WriteDrawFile();

    cDrawEditImages mode;
    prepare(mode);
    mode.RelocateImageSelected(QString());
    EXPECT_TRUE(editor.tool(u"ID_Option_Bukken"_qs)->isChecked());
    EXPECT_FALSE(editor.tool(u"ID_Option_Address2"_qs)->isChecked());
    EXPECT_TRUE(editor.tool(u"ID_Option_Fee"_qs)->isChecked());
    EXPECT_EQ(editor.tool(u"ID_Option"_qs)->data().toString(), u"ID_CHK_DISABLE_FLAT"_qs);
    EXPECT_TRUE(editor.tool(u"ID_Select_Madori4"_qs)->isChecked());
    EXPECT_FALSE(editor.tool(u"ID_Select_Madori1"_qs)->isChecked());
}

TEST_F(DrawEditTest, CompanyModeLoadsADefaultBandFromATemporaryFile) {
    // Has to exist before FindImageSelected(), which builds the band: the face named here is the
    // one expected on the ten texts.
    put(u"system/SysInf.ini"_qs, QByteArray("[FONT]\r\nCompany=IPAexMincho\r\n"));
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QDir().mkpath(folder.path(u"Icon"_qs));
    ASSERT_TRUE(logo.save(folder.path(u"Icon/Logo.bmp"_qs), "BMP"));

    cDrawEditCompany mode(1);
    prepare(mode);
    mode.setColorFile(ImageObject().programFolder() + u"system\\SysInf.ini"_qs);
    EXPECT_EQ(mode.DefaultCharaSet(), ImageObject().programFolder() + u"Draw\\DefaultCSC.ems"_qs);
    // An empty key is returned although the band has been loaded; in this mode the result says
    // nothing about whether objects were placed.
    EXPECT_EQ(mode.FindImageSelected(), QString());
    // The logo at the band's default rectangle, marked; the ten company keys handed to the
    // editor in the band's font, last to first.
    ASSERT_EQ(objects.Count(), 1);
    auto placed = objects.Item(1);
    EXPECT_EQ(placed->Name(), u"ロゴ"_qs);
    EXPECT_TRUE(placed->Flags());
    EXPECT_FLOAT_EQ(placed->dstLeft(), 150.0f);
    EXPECT_FLOAT_EQ(placed->dstTop(), 228.45f);
    // 2010 x 1206 is 5:3 while the logo is 3:2, so the band's rectangle decides the size and not
    // the picture's proportions. The source width remains the logo's own 30 pixels, 450 twips.
    EXPECT_FLOAT_EQ(placed->dstWidth(), 2010.0f);
    EXPECT_FLOAT_EQ(placed->dstHeight(), 1206.0f);
    EXPECT_FLOAT_EQ(placed->srcWidth(), 30.0f * 15);
    // Its source rectangle starts where it was first placed, 2.5 mm right and 3.5 mm down.
    EXPECT_FLOAT_EQ(placed->srcLeft(), 141.75f);
    EXPECT_FLOAT_EQ(placed->srcTop(), 198.45f);
    QStringList texts;
    // The other call-backs are in the same list, so the texts are picked by prefix and mid(4) cuts
    // "ext:" off.
    for (const QString& c : editor.calls)
        if (c.startsWith(u"ext:"_qs))
            texts << c.mid(4);
    EXPECT_EQ(texts, (QStringList{u"Fax"_qs, u"Tel"_qs, u"Address"_qs, u"Company"_qs, u"Email"_qs, u"URL"_qs,
                                  u"Member3"_qs, u"Member2"_qs, u"Member1"_qs, u"License"_qs}));
    EXPECT_EQ(editor.fonts, QStringList(10, u"IPAexMincho"_qs));
    // The temporary band is gone and nothing was written under its old shared name.
    EXPECT_TRUE(QDir(folder.path(u"Temp"_qs)).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"Draw/dmy.txt"_qs)));

    // The default band itself: eleven objects, the logo first.
    const QString file = ImageObject().programFolder() + u"Temp\\band.txt"_qs;
    mode.WriteDefaultBand(file);
    cDrawObject band;
    band.setFileName(file);
    band.ReadDrawFile(false);
    // One logo and ten texts. Object type 0 is the picture, and TextObjectCount() leaves it out.
    EXPECT_EQ(band.Count(), 11);
    EXPECT_EQ(band.Options(), 0);
    EXPECT_EQ(band.Item(1)->ObjectType(), 0);
    EXPECT_EQ(band.TextObjectCount(), 10);

    // Hidden tools of the band editor.
    mode.ViewControls();
    EXPECT_FALSE(editor.tool(u"ID_Select_Button"_qs)->isVisible());
    EXPECT_FALSE(editor.tool(u"ID_Select_Menu"_qs)->isVisible());
    EXPECT_FALSE(editor.toolbars->findChild<QToolBar*>(u"ToolBar2"_qs)->isVisible());

    // An added picture: 5 mm in while FstLocate holds, then at the corner; both rectangles
    // start at that place.
    picture(4, 20, 10);
    // The path counts in this mode, in contrast to the sheet mode: the key passed is 1 while the
    // file belongs to slot 4, and the source width below is that file's 20 pixels.
    const QString added = ImageObject().ImagePath(1234, 4, 0, PublishFlag::No, 0);
    mode.setFstLocate(true);
    // The two rounds depend on each other: the flag set above gives 283.5 to the first picture,
    // whose placement clears it, and the second then lands at 0.
    for (const float at : {283.5f, 0.0f}) {
        SCOPED_TRACE(at);
        ASSERT_FALSE(mode.AppendStdItem(u"画像1"_qs, 1, added));
        auto item = objects.Item(objects.Count());
        EXPECT_FLOAT_EQ(item->srcLeft(), at);
        EXPECT_FLOAT_EQ(item->srcTop(), at);
        EXPECT_FLOAT_EQ(item->dstLeft(), at);
        EXPECT_FLOAT_EQ(item->dstTop(), at);
        EXPECT_FLOAT_EQ(item->srcWidth(), 20.0f * 15);
    }
}

TEST_F(DrawEditTest, CompanyModeWithRelocateLoadsTheModesBandFile) {
    cDrawObject band;
    // BandFile() is static, so the file can be put where mode 2 will look before any mode object
    // exists.
    band.setFileName(cDrawEditCompany::BandFile(2));
    auto text = band.Add(QString(), u"Company"_qs);
    text->setObjectType(1);
    text->setText(u"Company"_qs);
    auto missing = band.Add(QString(), u"写真"_qs);
    missing->setObjectType(0);
    missing->setNumber(4);
    missing->setPath(ImageObject().programFolder() + u"Jpeg\\none.jpg"_qs);
    QDir().mkpath(folder.path(u"Draw"_qs));
    band.WriteDrawFile();
    EXPECT_TRUE(cDrawEditCompany::BandFile(2).endsWith(u"Draw\\DrawADV2.dcf"_qs));

    cDrawEditCompany mode(2);
    prepare(mode);
    mode.setRelocate(true);
    // With Relocate set no default band is built here; the empty call list shows that loading
    // waits for RelocateImageSelected().
    EXPECT_EQ(mode.FindImageSelected(), QString());
    EXPECT_TRUE(editor.calls.isEmpty());
    EXPECT_TRUE(QDir(folder.path(u"Temp"_qs)).entryList(QDir::Files).isEmpty());
    mode.RelocateImageSelected(QString());
    // The text is handed over; the picture whose file is missing is not placed.
    EXPECT_EQ(editor.calls, QStringList{u"ext:Company"_qs});
    EXPECT_EQ(objects.Count(), 0);
}
