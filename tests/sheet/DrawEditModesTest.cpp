// The sheet editor's two modes in the editor window: the property sheet (placing,
// restoring, clearing, saving, the close check) and the company band (the default band,
// the reset, rights on save, inserted pictures and their clean-up, the fee option).
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include "SheetFixture.h"
#include "core/accounts/cStoreContext.h"
#include "core/log/mLogData.h"
#include "image/IImageOwner.h"
#include "image/cDrawObject.h"
#include "platform/dialogs/FileChooser.h"
#include "sheet/DrawScratch.h"
#include "sheet/cDrawEditCompany.h"
#include "sheet/edit/dDrawEdit.h"
#include "support/ImageOwnerDouble.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"

namespace {

// Store context with an adjustable rights level. Captions are returned unchanged, so the tests can
// compare box titles as exact strings.
class RightsContext : public cStoreContext {
public:
    // Level 1 lets a company band be saved and level 3 has the save refused. A test sets it before
    // the click that depends on it.
    int level = 1;
    int VPNReadAdminLevel() const override { return level; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// Runs the editor through its show hook: a test passes a body that works on the open editor, and
// run returns what EditDlg returned. Message boxes gather in boxes, log entries in log and owner
// notifications in owner, and they add up over several runs of one test, so a test clears boxes
// before it expects an exact list.
class DrawEditModes : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        // Fixes the pixel size at 15 twips, so the expected positions and sizes do not depend on
        // the screen. A picture 667 pixels wide counts as 10005 twips.
        TwipsPerPixel = 15;
        for (const char* dir : {"system", "Draw", "Temp", "Icon"})
            QDir().mkpath(folder.path(QLatin1String(dir)));
        // Kept in the backslash form the request takes; a test that touches the file itself
        // converts it with AppEnv::nativePath first.
        colorFile = AppFolder() + QStringLiteral("system\\SysInf.ini");
        setStoreContext(&store);
        // Each record is reduced to its action and first function text, as in 保存/会社帯設定, the form
        // the tests look for.
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'/' + r.func[0]; });
        mLogData::LoggingOn = true;
    }
    // The hook, the sink and the store context all refer to this fixture or to a test's locals, so
    // they are released before the fixture goes. A leftover editor is deleted while the store
    // context is still set. With no editor loaded the delete gets null and does nothing.
    void TearDown() override {
        dDrawEdit::setShowHook({});
        delete dDrawEdit::loaded();
        FileChooser::setHandler({});
        mLogData::LoggingOn = false;
        mLogData::setSink({});
        setStoreContext(nullptr);
        SheetFixture::TearDown();
    }
    // Writes a green JPEG at the path where property 77 keeps the picture of that slot. The number
    // must match the one run puts in its request, or the editor would not find the file. It writes
    // the file alone and adds no database row.
    void image(qint32 slot, int w, int h) {
        const QString path = AppEnv::nativePath(ImageObject().ImagePath(77, slot, 0, PublishFlag::No, 0));
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(picture.save(path, "JPG"));
    }
    // Saves a plain 20 by 10 picture and returns its path. The file extension picks the format, so
    // a.jpg and a.png give different kinds of file.
    QString picture(const QString& relative, QColor color) {
        QImage p(20, 10, QImage::Format_RGB32);
        p.fill(color);
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        p.save(path);
        return path;
    }
    // Mode 0 is the property sheet; modes 1 and 2 are company bands, each with its own band file.
    // With relocate the stored layout is loaded, otherwise the editor starts new. The result is
    // true after closing an untouched new sheet and false after a save.
    bool run(int mode, bool relocate, const std::function<void(dDrawEdit&)>& body, const QString& edition = {},
             bool photoSave = false) {
        // The hook holds references to body, which may be a temporary that ends with the call to
        // run. Each run therefore sets a new hook, and TearDown clears the last one.
        dDrawEdit::setShowHook([&](dDrawEdit& e) { body(e); });
        dDrawEditRequest r;
        r.PhotoSave = photoSave;
        r.EditMode = mode;
        r.Number = 77;
        r.Edition = edition;
        r.ColorFile = colorFile;
        r.Owner = &owner;
        r.Relocate = relocate;
        return dDrawEdit::instance().EditDlg(r);
    }
    // Emits the toolbar's signal directly and so goes past the QAction. Tests that want the
    // action's own route call trigger() on the tool instead.
    static void click(dDrawEdit& e, const char* id) { emit e.toolBar()->toolClick(QLatin1String(id)); }
    // The band of mode 1 as saved: all eleven objects, the logo at its left place.
    void expectSavedBandWithLogoAt(float left) {
        // Reads the band file into a fresh object, so the check sees what is on disk and not what
        // the editor still holds in memory.
        cDrawObject saved;
        saved.setAPLSourcePath(AppFolder());
        saved.setFileName(cDrawEditCompany::BandFile(1));
        saved.ReadDrawFile(false);
        const auto kept = saved.findItem(1, QStringLiteral("ロゴ"));
        // A failed ASSERT here leaves this helper but not the calling test; it keeps the next line
        // from using a null item.
        ASSERT_TRUE(kept);
        EXPECT_FLOAT_EQ(kept->dstLeft(), left);
        EXPECT_EQ(saved.Count(), 11);
    }
    // Gives the titles in the order the boxes appeared, so comparing with a one-element list also
    // proves that no other box came up.
    QStringList titles() const {
        QStringList out;
        for (const MsgBox::Request& r : boxes)
            out << r.title;
        return out;
    }

    RightsContext store;
    ImageOwnerDouble owner;
    QString colorFile;
    QStringList log;
};

} // namespace

TEST_F(DrawEditModes, SheetSaveCloseAndTheChangeCheck) {
    image(4, 640, 480);
    // Slot 5 is the one behind ID_Select_Photo2. At 15 twips a pixel its width is 667 * 15 =
    // 10005, and a third of that is the 3335 expected below.
    image(5, 667, 500);
    // A new sheet: the opening picture at 5 mm, untouched: closing asks nothing, True.
    EXPECT_TRUE(run(0, false, [](dDrawEdit& e) {
        ASSERT_EQ(e.drawObjects().Count(), 1);
        // 5 mm at 56.7 twips per millimetre is 283.5.
        EXPECT_FLOAT_EQ(e.drawObjects().Item(1)->dstLeft(), 283.5f);
        // A second picture starts at the corner, at a third of a large size.
        e.toolBar()->setToolState(QStringLiteral("ID_Select_Photo2"), 1);
        ASSERT_EQ(e.drawObjects().Count(), 2);
        // The object added last is found at index 1, the front; the opening picture has moved back
        // to index 2.
        const auto second = e.drawObjects().Item(1);
        EXPECT_FLOAT_EQ(second->dstLeft(), 0);
        EXPECT_FLOAT_EQ(second->dstWidth(), 3335);
        // Switching the picture off removes it again, which leaves the sheet as it was opened.
        // That is why the close that follows has nothing to ask.
        e.toolBar()->setToolState(QStringLiteral("ID_Select_Photo2"), 0);
        click(e, "ID_Close");
    }));
    EXPECT_TRUE(boxes.isEmpty());
    // Moved by one twip: the question.
    run(0, false, [](dDrawEdit& e) {
        // 283.5 + 1 = 284.5, the smallest whole-twip move.
        e.drawObjects().Item(1)->setdstLeft(284.5f);
        click(e, "ID_Close");
    });
    EXPECT_EQ(titles(), QStringList{QStringLiteral("変更内容未登録")});
    // Save: the layout written, the owner told, False.
    boxes.clear();
    EXPECT_FALSE(run(0, false, [](dDrawEdit& e) {
        e.toolBar()->setToolState(QStringLiteral("ID_Select_Photo2"), 1);
        click(e, "ID_Save");
    }));
    // The list is not cleared between the runs, so the single entry also shows that the two
    // earlier closes told the owner nothing.
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("77 3 0 1 図面保存")});
    cDrawObject saved;
    saved.setAPLSourcePath(AppFolder());
    saved.setFileName(ImageObject().DrawPath(77));
    saved.ReadDrawFile(true);
    ASSERT_EQ(saved.Count(), 2);
    // Edited again: the saved layout comes back; closing asks nothing and gives False.
    EXPECT_FALSE(run(0, true, [](dDrawEdit& e) {
        ASSERT_EQ(e.drawObjects().Count(), 2);
        click(e, "ID_Close");
    }));
    EXPECT_TRUE(boxes.isEmpty());
    // A reorder alone is a change.
    run(0, true, [](dDrawEdit& e) {
        // Brings the rear object to the front. Both objects keep their places and sizes, so the
        // order is the one thing that differs from the saved layout.
        e.MosttopItemOrder(e.drawObjects().Item(2)->Key());
        click(e, "ID_Close");
    });
    EXPECT_EQ(titles(), QStringList{QStringLiteral("変更内容未登録")});
}

// The sheet picture's row of slot 3 comes with a written layout only: a save whose
// layout write fails leaves no row, the save that writes it registers the row.
TEST_F(DrawEditModes, TheSheetPicturesRowIsRegisteredOnlyWithAWrittenLayout) {
    image(4, 640, 480);
    // Counts the picture rows of property 77 with a new query on each call. The zero expected at
    // the start holds because image() writes no row.
    const auto slotRows = [this] {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=77"),
                                             ldb::RecordsetKind::Snapshot);
        return rs[0].toLong();
    };
    ASSERT_EQ(slotRows(), 0);
    // A folder where the layout file goes: the write fails.
    const QString layout = AppEnv::nativePath(ImageObject().DrawPath(77));
    // A directory now has the very name of the layout file, so the file cannot be created there,
    // while everything else about the save can still work.
    ASSERT_TRUE(QDir().mkpath(layout));
    run(0, false, [](dDrawEdit& e) {
        e.toolBar()->setToolState(QStringLiteral("ID_Select_Photo2"), 1);
        e.toolBar()->tool(QStringLiteral("ID_Save"))->trigger();
        click(e, "ID_Close"); // the editor stayed open: closed without the save
    }, {}, true);
    // The failed write shows itself by a box with this title. The close may add a box of its own,
    // so the title is looked for in the list and the list is not compared as a whole.
    EXPECT_TRUE(titles().contains(QStringLiteral("図面作成")));
    EXPECT_EQ(slotRows(), 0);
    // Clears the name for the second run, which repeats the same steps and differs in nothing but
    // the file now being writable.
    ASSERT_TRUE(QDir(layout).removeRecursively());
    boxes.clear();
    EXPECT_FALSE(run(0, false, [](dDrawEdit& e) {
        e.toolBar()->setToolState(QStringLiteral("ID_Select_Photo2"), 1);
        e.toolBar()->tool(QStringLiteral("ID_Save"))->trigger();
    }, {}, true));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(QFileInfo(layout).isFile());
    EXPECT_EQ(slotRows(), 1);
}

TEST_F(DrawEditModes, SheetRestoreOptionsAndClear) {
    image(5, 100, 80);
    cDrawObject layout;
    layout.setAPLSourcePath(AppFolder());
    layout.setFileName(ImageObject().DrawPath(77));
    // 7 sets the three lowest option bits. The toolbar states checked in the editor must come from
    // these stored values, not from the editor's defaults.
    layout.setOptions(7);
    layout.setFeeExtension(1);
    const auto text = layout.Add(QString(), QString());
    text->setObjectType(1);
    text->setText(QStringLiteral("駅徒歩5分"));
    // The flag is what lets this text survive ID_Clear. The free text and the photo below do not
    // set it and are removed, so three objects become one.
    text->setFlags(true);
    text->setdstLeft(30);
    text->setdstTop(45);
    const auto free = layout.Add(QString(), QString());
    free->setObjectType(1);
    free->setText(QStringLiteral("自由"));
    free->setdstLeft(600);
    const auto photo = layout.Add(QString(), QStringLiteral("写真2"));
    photo->setObjectType(0);
    photo->setNumber(5);
    // The same arguments as in image(), so the stored path leads to the picture written at the
    // start of the test.
    photo->setPath(ImageObject().ImagePath(77, 5, 0, PublishFlag::No, 0));
    photo->setdstLeft(1000);
    photo->setdstTop(1200);
    // 900 by 600 is not the shape of the 100 by 80 picture, so a size worked out afresh from the
    // file would not pass for the stored one.
    photo->setdstWidth(900);
    photo->setdstHeight(600);
    // The layout has to be on disk before the editor starts, since the run with relocate reads it
    // from there.
    layout.WriteDrawFile();
    run(0, true, [](dDrawEdit& e) {
        ToolBar* t = e.toolBar();
        EXPECT_EQ(t->toolState(QStringLiteral("ID_Option_Bukken")), 1);
        EXPECT_EQ(t->toolState(QStringLiteral("ID_Option_Address2")), 1);
        EXPECT_EQ(t->toolState(QStringLiteral("ID_Option_Fee")), 1);
        EXPECT_EQ(t->toolState(QStringLiteral("ID_Option_Fee2")), 0);
        EXPECT_EQ(t->tool(QStringLiteral("ID_Option"))->data().toString(), QStringLiteral("ID_CHK_DISABLE_FLAT"));
        ASSERT_EQ(e.drawObjects().Count(), 3);
        // Objects are told apart by type and text, which keeps the position checks independent of
        // the order in which the layout is restored.
        for (const auto& item : e.drawObjects()) {
            if (item->ObjectType() == 0) {
                EXPECT_FLOAT_EQ(item->dstLeft(), 1000);
                EXPECT_FLOAT_EQ(item->dstWidth(), 900);
            } else if (item->Text() == u"駅徒歩5分") {
                EXPECT_FLOAT_EQ(item->dstLeft(), 30);
            }
        }
        // The first saved object ends in front.
        EXPECT_EQ(e.drawObjects().Item(1)->Text(), QStringLiteral("駅徒歩5分"));
        click(e, "ID_Clear");
        ASSERT_EQ(e.drawObjects().Count(), 1);
        EXPECT_EQ(e.drawObjects().Item(1)->Text(), QStringLiteral("駅徒歩5分"));
        e.close();
    });
}

TEST_F(DrawEditModes, BandDefaultsResetAndStandardObjectsStay) {
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The default band takes its logo from this file when the editor opens. With it there are ten
    // texts and one logo, eleven objects; without it ten.
    ASSERT_TRUE(logo.save(folder.path(QStringLiteral("Icon/Logo.bmp")), "BMP"));
    const QString band = cDrawEditCompany::BandFile(1);
    // The reset asks first and does its work on Yes, so this handler answers that one title with
    // Yes and others with OK. It still records each box, and it stays in force for the rest of the
    // test.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return int(r.title == u"初期化確認" ? MsgBox::vbYes : MsgBox::vbOK);
    });
    EXPECT_TRUE(run(1, false, [this](dDrawEdit& e) {
        ASSERT_EQ(e.drawObjects().Count(), 11);
        const auto logoItem = e.drawObjects().findItem(1, QStringLiteral("ロゴ"));
        ASSERT_TRUE(logoItem);
        EXPECT_FLOAT_EQ(logoItem->dstLeft(), 150);
        EXPECT_FLOAT_EQ(logoItem->dstTop(), 228.45f);
        EXPECT_FLOAT_EQ(logoItem->dstWidth(), 2010);
        EXPECT_FLOAT_EQ(logoItem->dstHeight(), 1206);
        // Standard objects stay on remove and clear.
        e.canvasPress(Qt::LeftButton, {}, 200, 300);
        // The press at 200, 300 falls inside the logo, which reaches from 150 to 2160 across and
        // from 228.45 to 1434.45 down.
        ASSERT_EQ(e.selectedItem(), logoItem.get());
        click(e, "ID_Cancel");
        click(e, "ID_Clear");
        EXPECT_EQ(e.drawObjects().Count(), 11);
        // The reset twice gives the same band: default places, ＭＳ Ｐゴシック, colour 0.
        logoItem->setdstLeft(999);
        for (int i = 0; i < 2; ++i)
            click(e, "ID_CompanyReset");
        // The item was fetched before the resets and shows the default place afterwards, so the
        // reset moves the existing logo object instead of putting a new one in the band.
        EXPECT_FLOAT_EQ(logoItem->dstLeft(), 150);
        for (const auto& item : e.drawObjects())
            if (item->ObjectType() == 1) {
                EXPECT_EQ(item->Path(), QStringLiteral("ＭＳ Ｐゴシック"));
                EXPECT_EQ(item->Color(), 0);
            }
    }));
    // Neither the resets nor the close may write the band file; that is left to ID_Save.
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(band)));
    // A missing logo leaves the ten texts.
    QFile::remove(folder.path(QStringLiteral("Icon/Logo.bmp")));
    run(1, false, [](dDrawEdit& e) {
        EXPECT_EQ(e.drawObjects().Count(), 10);
        EXPECT_EQ(e.drawObjects().TextObjectCount(), 10);
        e.close();
    });
    // A new band is compared with the default band only while it holds its eleven
    // objects: without the logo any band with objects asks.
    boxes.clear();
    run(1, false, [](dDrawEdit& e) { click(e, "ID_Close"); });
    EXPECT_EQ(titles(), QStringList{QStringLiteral("変更内容未登録")});
    // An untouched new band of eleven closes without a question; a one-twip move asks.
    ASSERT_TRUE(logo.save(folder.path(QStringLiteral("Icon/Logo.bmp")), "BMP"));
    boxes.clear();
    run(1, false, [](dDrawEdit& e) {
        EXPECT_EQ(e.drawObjects().Count(), 11);
        click(e, "ID_Close");
    });
    EXPECT_TRUE(boxes.isEmpty());
    run(1, false, [](dDrawEdit& e) {
        // Item 1 is nudged relative to its own place, so the check does not rest on which object
        // is in front.
        e.drawObjects().Item(1)->setdstTop(e.drawObjects().Item(1)->dstTop() + 1);
        click(e, "ID_Close");
    });
    EXPECT_EQ(titles(), QStringList{QStringLiteral("変更内容未登録")});
}

TEST_F(DrawEditModes, AStoredBandKeepsItsLogoWhileTheLogoFileIsMissing) {
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(folder.path(QStringLiteral("Icon/Logo.bmp")), "BMP"));
    // the band saved with its logo moved
    EXPECT_FALSE(run(1, false, [](dDrawEdit& e) {
        const auto item = e.drawObjects().findItem(1, QStringLiteral("ロゴ"));
        ASSERT_TRUE(item);
        // 600 differs from the default 150, so a logo rebuilt from the default band could not be
        // mistaken for the stored one.
        item->setdstLeft(600);
        click(e, "ID_Save");
    }));
    // the logo file gone for a while: the band read again and saved keeps the logo's place
    QFile::remove(folder.path(QStringLiteral("Icon/Logo.bmp")));
    EXPECT_FALSE(run(1, true, [](dDrawEdit& e) {
        const auto item = e.drawObjects().findItem(1, QStringLiteral("ロゴ"));
        ASSERT_TRUE(item);
        EXPECT_FLOAT_EQ(item->dstLeft(), 600);
        // Ten texts plus the logo found above make up the eleven objects that the next save must
        // keep.
        EXPECT_EQ(e.drawObjects().TextObjectCount(), 10);
        click(e, "ID_Save");
    }));
    // This file was written while the logo picture was missing, so the logo's entry must have gone
    // through both the load and the save.
    expectSavedBandWithLogoAt(600);

    // opened and closed without an edit: the band is unchanged, nothing is asked
    boxes.clear();
    run(1, true, [](dDrawEdit& e) { e.close(); });
    EXPECT_FALSE(titles().contains(QStringLiteral("変更内容未登録"))) << titles().join(u',').toStdString();
}

TEST_F(DrawEditModes, ABandOpenedFromAFileKeepsItsLogoWhileTheLogoFileIsMissing) {
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(folder.path(QStringLiteral("Icon/Logo.bmp")), "BMP"));
    const QString named = folder.path(QStringLiteral("Output/office.dcf"));
    QDir().mkpath(QFileInfo(named).absolutePath());
    // The handler refers to the local path and TearDown resets the open handler alone, so a test
    // that sets a save handler clears it itself once the run is over.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return named; });
    run(1, false, [](dDrawEdit& e) {
        e.drawObjects().findItem(1, QStringLiteral("ロゴ"))->setdstLeft(700);
        // Writes the band under the chosen name. The band file of mode 1 is not yet written; that
        // happens with ID_Save in the second run.
        click(e, "ID_SaveName");
        e.close();
    });
    FileChooser::setSaveHandler({});
    QFile::remove(folder.path(QStringLiteral("Icon/Logo.bmp")));
    // 開く from the file menu, driven with the mouse, then 保存.
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return named; });
    run(1, true, [](dDrawEdit& e) {
        QMenuBar* bar = e.toolBar()->menuBar();
        QAction* heading = e.toolBar()->tool(QStringLiteral("ID_File"));
        ASSERT_TRUE(bar && heading);
        e.show();
        // The window has to be on screen before the click, because the place of the menu heading
        // is taken from the laid-out menu bar.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(heading).center());
        QMenu* menu = e.toolBar()->popup(QStringLiteral("ID_File"));
        // Waits for the popup, since its entries can be hit by a mouse click once it is visible.
        // ID_Open then asks FileChooser, which answers with the named band.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QAction* open = e.toolBar()->tool(QStringLiteral("ID_Open"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(open).center());
        const auto item = e.drawObjects().findItem(1, QStringLiteral("ロゴ"));
        ASSERT_TRUE(item);
        EXPECT_FLOAT_EQ(item->dstLeft(), 700);
        click(e, "ID_Save");
    });
    // The opened band is now the one saved for mode 1, with the logo at 700 although its picture
    // file is gone.
    expectSavedBandWithLogoAt(700);
}

TEST_F(DrawEditModes, BandSaveNeedsTheRight) {
    const QString band = AppEnv::nativePath(cDrawEditCompany::BandFile(2));
    // Set before the editor runs; the refused save must leave no band file but is logged all the
    // same.
    store.level = 3;
    run(2, false, [](dDrawEdit& e) {
        click(e, "ID_Save");
        e.close();
    });
    EXPECT_FALSE(QFileInfo::exists(band));
    EXPECT_TRUE(log.contains(QStringLiteral("保存/会社帯設定")));
    ASSERT_FALSE(boxes.isEmpty());
    // The refusal is checked as the first box because the close that follows may ask about the
    // unsaved band.
    EXPECT_EQ(boxes.first().prompt, QStringLiteral("保存する権限がありません。"));
    store.level = 1;
    EXPECT_FALSE(run(2, false, [](dDrawEdit& e) { click(e, "ID_Save"); }));
    ASSERT_TRUE(QFileInfo::exists(band));
    // The flyer band's own scratch follows the saved band; the sheet's company band
    // scratch is not touched.
    QFile written(band), scratch(AppEnv::nativePath(DrawScratch::path(cDrawEditCompany::BandFile(2))));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(scratch.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), scratch.readAll());
    scratch.close();
    // The path without an argument is the sheet's scratch, separate from the one named after band
    // 2. A save in mode 2 must not create it.
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(DrawScratch::path())));
    // The scratch is discarded by the test itself, as the tear-down of this class does not remove
    // it. The handle is closed first because Windows will not delete a file that is open.
    DrawScratch::discard(cDrawEditCompany::BandFile(2));
}

TEST_F(DrawEditModes, InsertedPicturesKeepTheirNamesInsideTheFolderAndOnlyOwnOnesArePurged) {
    const QString first = picture(QStringLiteral("in1/a.jpg"), Qt::red);
    // Same base name as the first picture but another extension. Inserted pictures are stored as
    // .jpg, so the two would collide and the second becomes a_2.jpg.
    const QString second = picture(QStringLiteral("in2/a.png"), Qt::blue);
    // A name holding a backslash.
    QDir().mkpath(folder.path(QStringLiteral("in3")));
    // Where the backslash counts as a separator this name would step out of the folder. The insert
    // turns it into an underscore, so ..\x.png is stored as .._x.jpg inside Jpeg\Drw.
    const QString tricky = folder.path(QStringLiteral("in3")) + QStringLiteral("/..\\x.png");
    QImage yellow(20, 10, QImage::Format_RGB32);
    yellow.fill(Qt::yellow);
    ASSERT_TRUE(yellow.save(tricky, "PNG"));
    // A picture another editor has just inserted.
    const QString other = picture(QStringLiteral("Jpeg/Drw/other.jpg"), Qt::black);
    QByteArray firstBytes;
    run(1, false, [&](dDrawEdit& e) {
        auto* mode = dynamic_cast<cDrawEditCompany*>(e.modeObject());
        ASSERT_NE(mode, nullptr);
        const QString a = mode->InsertBandImage(first);
        EXPECT_TRUE(a.endsWith(QStringLiteral("Jpeg\\Drw\\a.jpg")));
        QFile f(AppEnv::nativePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are taken before the second insert, so the comparison after the run shows that
        // neither the name clash nor the clean-up changed the first picture.
        firstBytes = f.readAll();
        EXPECT_TRUE(mode->InsertBandImage(second).endsWith(QStringLiteral("Jpeg\\Drw\\a_2.jpg")));
        const QString inside = mode->InsertBandImage(tricky);
        EXPECT_TRUE(inside.endsWith(QStringLiteral("Jpeg\\Drw\\.._x.jpg")));
        int added = 0;
        for (const auto& item : e.drawObjects())
            added += item->ObjectType() == 0 && !item->Flags() ? 1 : 0;
        EXPECT_EQ(added, 3);
        // a.jpg stays on the saved band; the other two are removed again.
        e.RemoveStdItem(QStringLiteral("画像2"), 0);
        e.RemoveStdItem(QStringLiteral("画像3"), 0);
        click(e, "ID_Save");
    });
    QFile kept(folder.path(QStringLiteral("Jpeg/Drw/a.jpg")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), firstBytes);
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Jpeg/Drw/a_2.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Jpeg/Drw/.._x.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(other));
}

// A picture the imaging wrapper cannot read: its own box, nothing added or written.
TEST_F(DrawEditModes, AnUnreadablePictureShowsTheImagingWrappersBox) {
    QDir().mkpath(folder.path(QStringLiteral("in")));
    const QString bad = folder.path(QStringLiteral("in/broken.png"));
    {
        // The inner block closes the file, so its text is on disk before the editor tries to read
        // it as a picture.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    run(1, false, [&](dDrawEdit& e) {
        auto* mode = dynamic_cast<cDrawEditCompany*>(e.modeObject());
        ASSERT_NE(mode, nullptr);
        const int before = e.drawObjects().Count();
        boxes.clear();
        // An empty path is how the insert reports failure. The box is counted from a cleared list,
        // so exactly one message may appear.
        EXPECT_TRUE(mode->InsertBandImage(bad).isEmpty());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像の読み取りに失敗しました"));
        EXPECT_EQ(e.drawObjects().Count(), before);
    });
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Jpeg/Drw/broken.jpg"))));
    // The failed read must not leave its temporary files behind either.
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("Temp"))).entryList({QStringLiteral("commtemp*")}, QDir::Files).isEmpty());
}

TEST_F(DrawEditModes, FeeOptionFollowsContentsStyle) {
    for (const int style : {0, 2}) {
        // The style is written before the editor opens, into the file the request names as
        // ColorFile. Style 0 leaves the fee option disabled and style 2 enables it.
        IniFile::writeString(AppEnv::nativePath(colorFile), u"EXTEND", u"ContentsStyle", QString::number(style));
        run(0, false, [style](dDrawEdit& e) {
            EXPECT_EQ(e.toolBar()->tool(QStringLiteral("ID_Option_Fee"))->isEnabled(), style == 2);
            e.close();
        });
    }
    // Style 2 from the last pass is still in the file. This run adds an edition name and checks
    // that the option stays visible.
    run(0, false, [](dDrawEdit& e) {
        EXPECT_TRUE(e.toolBar()->tool(QStringLiteral("ID_Option_Fee"))->isVisible());
        e.close();
    }, QStringLiteral("2026年春"));
}

// A picture inserted into a band saved with 名前を付けて保存 outside Draw\ stays when the
// editor ends without 保存: the saved band refers to it.
TEST_F(DrawEditModes, APictureOfABandSavedElsewhereIsKept) {
    const QString source = picture(QStringLiteral("in1/logo.jpg"), Qt::red);
    const QString named = folder.path(QStringLiteral("Output/mine.dcf"));
    QDir().mkpath(QFileInfo(named).absolutePath());
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return named; });
    run(1, false, [&](dDrawEdit& e) {
        auto* mode = dynamic_cast<cDrawEditCompany*>(e.modeObject());
        ASSERT_NE(mode, nullptr);
        EXPECT_TRUE(mode->InsertBandImage(source).endsWith(QStringLiteral("Jpeg\\Drw\\logo.jpg")));
        click(e, "ID_SaveName");
        e.close();
    });
    FileChooser::setSaveHandler({});
    ASSERT_TRUE(QFileInfo::exists(named));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Jpeg/Drw/logo.jpg"))));
}

// 名前を付けて保存 takes no read-only band file: the dialog says so and opens again on that
// file; the read-only band stays as it was and the band is written under the next name.
TEST_F(DrawEditModes, BandSaveAsRefusesAReadOnlyFileInTheDialog) {
    const QString readOnly = folder.path(QStringLiteral("Output/ro.dcf"));
    const QString named = folder.path(QStringLiteral("Output/mine.dcf"));
    QDir().mkpath(QFileInfo(named).absolutePath());
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old band");
    }
    // Taking away the write permission is what makes the dialog's first answer unacceptable.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    QList<FileChooser::SaveRequest> asked;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        asked << r;
        // The request is recorded before the answer is chosen, so the size is 1 on the first call.
        // That call gets the read-only file, the next one the writable name.
        return asked.size() == 1 ? readOnly : named;
    });
    boxes.clear();
    run(1, false, [&](dDrawEdit& e) {
        e.toolBar()->tool(QStringLiteral("ID_SaveName"))->trigger();
        e.close();
    });
    FileChooser::setSaveHandler({});
    ASSERT_EQ(asked.size(), 2);
    // The second request must open on the refused file, so its folder and name are joined and
    // compared with that path in absolute form.
    EXPECT_EQ(QFileInfo(asked[1].folder + QLatin1Char('/') + asked[1].fileName).absoluteFilePath(),
              QFileInfo(readOnly).absoluteFilePath());
    // the refusal comes first (the close may ask about the band afterwards)
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("このファイルは読み取り専用です。"))) << boxes[0].prompt.toStdString();
    // Exactly one box may mention the read-only file: the second name is accepted without another
    // refusal.
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [](const MsgBox::Request& r) { return r.prompt.contains(QStringLiteral("読み取り専用")); }),
              1);
    QFile f(readOnly);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old band"));
    EXPECT_TRUE(QFileInfo::exists(named));
    EXPECT_TRUE(log.contains(QStringLiteral("保存/会社帯設定")));
}

TEST_F(DrawEditModes, BandSaveAsLogsAndOpenLoadsTheChosenBand) {
    const QString named = folder.path(QStringLiteral("Output/my.dcf"));
    QDir().mkpath(QFileInfo(named).absolutePath());
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        EXPECT_EQ(r.filter, QStringLiteral("会社帯設定ファイル(*.dcf)"));
        return named;
    });
    run(1, false, [](dDrawEdit& e) {
        // One text of its own on the default band.
        const auto first = e.drawObjects().Item(1);
        first->setdstLeft(first->dstLeft() + 30);
        click(e, "ID_SaveName");
        e.close();
    });
    FileChooser::setSaveHandler({});
    ASSERT_TRUE(QFileInfo::exists(named));
    EXPECT_TRUE(log.contains(QStringLiteral("保存/会社帯設定")));
    // Saving under another name leaves the band file of mode 1 unwritten, so the next run starts
    // from the default band again.
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(cDrawEditCompany::BandFile(1))));
    // Opening it replaces the canvas with the chosen band.
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return named; });
    run(1, false, [&](dDrawEdit& e) {
        // Taken from the default band before the open, as the base for the moved text: the named
        // band has it 30 twips further right.
        const float before = e.drawObjects().Item(1)->dstLeft();
        click(e, "ID_Open");
        EXPECT_EQ(e.drawObjects().TextObjectCount(), 10);
        float moved = 0;
        for (const auto& item : e.drawObjects())
            if (item->Text() == e.drawObjects().Item(1)->Text())
                moved = item->dstLeft();
        EXPECT_FLOAT_EQ(moved, before + 30);
        e.close();
    });
}
