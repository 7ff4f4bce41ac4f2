// The flyer preview window: opened from the flyer print screen for a preview or a print,
// the tools it hides by layout and mode, its appearance settings, and the company band
// copy that a No at closing puts back.
#include <QApplication>
#include <QPushButton>

#include "AdvPrintFixture.h"
#include "core/log/cLogger2.h"
#include "flyer/AdvParameter.h"
#include "platform/text/TextCodec.h"
#include "flyer/fAdvView.h"
#include "flyer/fAdvViewRequest.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "platform/print/PrintJob.h"
#include "sheet/DrawScratch.h"
#include "core/os/ProcessFiles.h"

namespace {

// The tests share the print screen, database, message box records and temporary folder of
// AdvPrint. This class adds the registered preview window and helpers for the band files in the
// Draw folder.
class AdvView : public AdvPrint {
protected:
    // The base set-up must run first, because the folder and settings paths below depend on the
    // application folder it prepares.
    void SetUp() override {
        AdvPrint::SetUp();
        fAdvView::registerWindow();
        QDir().mkpath(app.path(QStringLiteral("Draw")));
        inf = AppEnv::nativePath(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
        // The handler records every request and returns the current value of answer at the moment
        // of the call. A test therefore sets answer just before the action that raises the box.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answer;
        });
    }
    // Views left open by a failed test are closed here, hidden ones included, before the window
    // factory and the base fixture go away.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<fAdvView*>(w)) {
                // A view still marked as changed asks whether to save. Answering No lets it close
                // without writing settings.
                answer = MsgBox::vbNo;
                v->close();
            }
        QApplication::processEvents();
        // Tests install lambdas that hold references to their own local variables, so the print
        // handler must not outlive the test.
        PrintJob::setHandler({});
        WindowRegistry::unregisterFactory(QStringLiteral("fAdvView"));
        AdvPrint::TearDown();
    }
    // Only a visible view counts. A view that exists but was never shown gives nullptr, which is
    // how the print tests tell a silent run from a preview.
    fAdvView* shownView() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<fAdvView*>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    // The return type has to be void because ASSERT_TRUE returns from the function it stands in. A
    // failure here leaves only this helper, not the calling test.
    void writeBand(const QString& name, const QByteArray& bytes) {
        QFile f(app.path(QStringLiteral("Draw\\") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A band file with no items, told apart by its note.
    static QByteArray bandText(const char* note) {
        // The text is built with fixed line ends, so tests can compare the whole file byte for
        // byte after a copy and restore.
        return QByteArray("[Global]\r\nOption=0\r\nFeeExtension=1\r\nCount=0\r\n[Note]\r\nText=") + note + "\r\n";
    }
    QByteArray band(const QString& name) {
        QFile f(app.path(QStringLiteral("Draw\\") + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    QString inf;
};

TEST_F(AdvView, PreviewFromThePrintScreenShowsItAgainWhenItCloses) {
    open();
    // Layout 3 on the screen reaches the view as frame type 2, the one with four frames. The two
    // numberings differ, so they must not be swapped in these tests.
    showLayout(3, true);
    screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 1)->click();
    fAdvView* view = shownView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(view->FrameType(), 2);
    EXPECT_EQ(view->Contents().size(), 4);
    EXPECT_EQ(view->Document().pageCount(), 1);
    view->close();
    // Closing the view brings the print screen back only after pending events have run, so the
    // visibility check has to follow this call.
    QApplication::processEvents();
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(AdvView, APrintGoesToThePrinterAsOneA4LandscapePageAndTheWindowNeverShows) {
    int pages = 0;
    // The starting values are all wrong on purpose. The checks can pass only if the handler ran
    // and read the real page set-up.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    bool viewShown = true;
    PrintJob::setHandler([&](const PageDocument& doc, QString*) {
        pages = doc.pageCount();
        orientation = doc.orientation();
        paper = doc.paperSize();
        // Visibility is sampled while the job is being handed over, since a check after the click
        // would miss a window that had flashed up and closed again.
        viewShown = shownView() != nullptr;
        return PrintJob::Result::Printed;
    });
    open();
    showLayout(2, true);
    screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 0)->click();
    QApplication::processEvents();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_EQ(paper, QPageSize::A4);
    EXPECT_FALSE(viewShown);
    EXPECT_EQ(shownView(), nullptr);
    EXPECT_TRUE(screen->isVisible());
}

// Frame types 1, 2 and 3 keep the tools for 2, 4 and 8 and use the band file with the same number.
// Type 5 hides none of the listed tools and has no band file. With mode 1 the menus and the edit
// tool go as well, yet ID_Font4_Title still counts as visible, and no band file is used.
TEST_F(AdvView, EachLayoutHidesTheToolsOfTheOthersAndTemplatesHideTheMenus) {
    const struct {
        int frameType;
        int advMode;
        QStringList hidden;
        QStringList shown;
        const char* band;
    } cases[] = {
        {1, 0, {"ID_Color4_Menu", "ID_Font8C_Title", "ID_DrawSet_Company4"}, {"ID_Color2_Menu", "ID_Font2_Item", "ID_Edit"}, "DrawADV2.dcf"},
        {2, 0, {"ID_Color2_Menu", "ID_Font2C_Price", "ID_DrawSet_Company8"}, {"ID_Color4_Menu", "ID_Font4_Title"}, "DrawADV4.dcf"},
        {3, 0, {"ID_Color4_Menu", "ID_Font4C_Title", "ID_DrawSet_Company2"}, {"ID_Color8_Menu", "ID_Font8_Title"}, "DrawADV8.dcf"},
        {5, 0, {}, {"ID_Color2_Menu", "ID_Color4_Menu", "ID_Color8_Menu", "ID_Font_Menu", "ID_Edit"}, ""},
        {2, 1, {"ID_Font_Menu", "ID_Color2_Menu", "ID_Color4_Menu", "ID_Color8_Menu", "ID_Edit"}, {"ID_Font4_Title"}, ""},
    };
    for (const auto& c : cases) {
        // The renderer lives on the stack for one pass, and in mode 0 the view still points to it
        // after drawing. The view must therefore be closed before the pass ends.
        cAdvTemplate renderer;
        auto* view = new fAdvView(nullptr);
        // Mode and template are set before Document_Print, because that call draws with them and
        // settles which tools are hidden.
        view->setAdvMode(c.advMode);
        view->setAdvTemplate(&renderer);
        view->ReadParameter();
        view->Document_Print(c.frameType, 0, {QString(), QString()}, QString(), QStringLiteral("2017/01/21"), 0, 1, true);
        for (const QString& id : c.hidden)
            EXPECT_FALSE(view->ToolVisible(id)) << c.frameType << ' ' << id.toStdString();
        for (const QString& id : c.shown)
            EXPECT_TRUE(view->ToolVisible(id)) << c.frameType << ' ' << id.toStdString();
        EXPECT_EQ(QFileInfo(AppEnv::nativePath(view->BandFile())).fileName(), QString::fromLatin1(c.band)) << c.frameType;
        if (c.advMode == 1)
            EXPECT_EQ(view->AdvTemplate(), nullptr);   // released after drawing
        else
            EXPECT_EQ(view->AdvTemplate(), &renderer);
        view->close();
        QApplication::processEvents();
    }
}

// The last argument of Document_Print decides whether the band file is first copied to a scratch
// file. A No at closing writes that copy back over the band and deletes it, leaving the sheet's
// own band file alone.
TEST_F(AdvView, NoAtClosingPutsTheBandBackAndARedrawWithoutViewFlagKeepsTheFirstCopy) {
    writeBand(QStringLiteral("DrawADV4.dcf"), bandText("original band"));
    writeBand(QStringLiteral("DrawCompany.dcf"), bandText("sheet band"));
    auto* view = new fAdvView(nullptr);
    view->ReadParameter();
    view->Document_Print(2, 0, {}, QString(), QString(), 0, 1, true);
    // The scratch path is derived from the band file in use, so it can be asked for only after
    // Document_Print has chosen that file.
    const QString scratch = AppEnv::nativePath(DrawScratch::path(view->BandFile()));
    EXPECT_NE(scratch, AppEnv::nativePath(DrawScratch::path()));   // never the sheet view's copy
    EXPECT_TRUE(scratch.contains(ProcessFiles::tag()));               // nor another process's
    EXPECT_TRUE(QFileInfo::exists(scratch));
    // This stands for an edit made while the preview is open. The scratch copy still holds the
    // original text.
    writeBand(QStringLiteral("DrawADV4.dcf"), bandText("edited band"));
    // If this call copied again, the scratch file would hold "edited band" and No could no longer
    // bring the original back.
    view->Document_Print(2, 0, {}, QString(), QString(), 0, 1, false);   // a redraw takes no copy
    // Without this mark the window closes without a question, and the band would keep its edit.
    view->setParameterChanged(true);
    answer = MsgBox::vbNo;
    boxes.clear();
    view->close();
    QApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("色またはフォントが変更されています。保存しますか？"));
    EXPECT_EQ(band(QStringLiteral("DrawADV4.dcf")), bandText("original band"));
    EXPECT_EQ(band(QStringLiteral("DrawCompany.dcf")), bandText("sheet band"));
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_FALSE(QFileInfo::exists(inf));   // No writes no settings
}

// With the flag false there is no scratch copy to restore from. An unchanged view must then close
// without a question and leave the band file as it finds it.
TEST_F(AdvView, WithoutViewFlagNoCopyIsTakenAndAnUnchangedCloseKeepsTheEditedBand) {
    writeBand(QStringLiteral("DrawADV8.dcf"), bandText("original band"));
    auto* view = new fAdvView(nullptr);
    view->Document_Print(3, 0, {}, QString(), QString(), 0, 1, false);
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(DrawScratch::path(view->BandFile()))));
    writeBand(QStringLiteral("DrawADV8.dcf"), bandText("edited band"));
    boxes.clear();
    view->close();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(band(QStringLiteral("DrawADV8.dcf")), bandText("edited band"));
}

// Yes writes the complete set of appearance keys, not just the one that changed. Values that were
// never set are written with their defaults, such as 管理費 for MaintenanceFee2.
TEST_F(AdvView, YesAtClosingRewritesEveryAppearanceKey) {
    auto* view = new fAdvView(nullptr);
    view->ReadParameter();
    view->Document_Print(1, 0, {}, QString(), QString(), 0, 1, true);
    // Array indexes start at 0 while the colour keys start at 1, so element 8 is read back below
    // as the key Title9.
    view->Parameter().Title9[8] = QStringLiteral("255");
    view->setParameterChanged(true);
    answer = MsgBox::vbYes;
    boxes.clear();
    view->close();
    QApplication::processEvents();
    // The settings file does not exist beforehand, so these are exact totals. Adding or removing
    // an appearance key means changing them.
    EXPECT_EQ(IniFile::sectionEntries(inf, u"FONT").size(), 37);
    EXPECT_EQ(IniFile::sectionEntries(inf, u"COLOR").size(), 33);
    EXPECT_EQ(IniFile::readString(inf, u"COLOR", u"Title9"), QStringLiteral("255"));
    EXPECT_EQ(IniFile::readString(inf, u"COLOR", u"Detail9"), QStringLiteral("16777215"));
    EXPECT_EQ(IniFile::readString(inf, u"FONT", u"AdvTitle9C_8"), QStringLiteral("0"));
    EXPECT_EQ(IniFile::readString(inf, u"DisplayName", u"MaintenanceFee2"), QStringLiteral("管理費"));
}

TEST_F(AdvView, WithoutSettingsTheAppearanceIsWhiteOnBlackAndUnknownFacesReadAsTheDefault) {
    // Reading works without a settings file: colours fall back to 16777215 (all 24 bits set,
    // white) and 0 (black), and fonts to the face passed as the second argument.
    AdvParameter p = AdvParameter::read(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(p.Detail9[8], QStringLiteral("16777215"));
    EXPECT_EQ(p.AdvTitle4C[3], QStringLiteral("0"));
    EXPECT_EQ(p.MaintenanceFee1, QStringLiteral("管理費等"));
    EXPECT_EQ(p.MaintenanceFee2, QStringLiteral("管理費"));
    EXPECT_EQ(p.Contents, QStringLiteral("ＭＳ Ｐゴシック"));
    // The folder has to exist before the settings file can be written into it.
    QDir().mkpath(app.path(QStringLiteral("system")));
    IniFile::writeString(inf, u"FONT", u"AdvTitle4_2", QStringLiteral("存在しない書体"));
    IniFile::writeString(inf, u"FONT", u"AdvTitle4_1", QStringLiteral("ＭＳ 明朝"));
    // The first result is a finished set of values, so the file must be read again to see the new
    // entries. The unknown face is replaced by the default, while the known one is kept.
    p = AdvParameter::read(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(p.AdvTitle4[2], QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(p.AdvTitle4[1], QStringLiteral("ＭＳ 明朝"));
}

TEST_F(AdvView, TheDrawingHelpersMeasureFillAndPlacePicturesOnThePage) {
    auto* view = new fAdvView(nullptr);
    view->Document_Print(1, 0, {}, QString(), QString(), 0, 1, false);
    // The view hands out its document as const. The test drops that to open a page itself, so it
    // can call the drawing helpers outside a normal run.
    PageDocument& page = const_cast<PageDocument&>(view->Document());
    page.startDoc();
    page.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    page.setFontSize(9);
    const QString text = QStringLiteral("南向き角部屋");
    // Size 10 is expected to wrap exactly where the text is as wide as at 10.5 points, so the
    // limit is measured at that size and the page then goes back to 9.
    page.setFontSize(10.5);
    const double at105 = page.textWidth(text);
    page.setFontSize(9);
    // The height is the line height of 300 times the lines needed, capped by the line limit. At
    // exactly at105 the text fits one line (300). One unit less needs two (600), unless the limit
    // is 1, which keeps it at 300.
    const struct {
        double width;
        qint32 size;
        qint16 lines;
        qint32 height;
    } cases[] = {{at105, 10, 2, 300}, {at105 - 1, 10, 2, 600}, {at105 - 1, 10, 1, 300}, {at105 * 1.5, 20, 3, 900}};
    for (const auto& c : cases)
        EXPECT_EQ(view->MeasureTextHeight(text, c.width, 300, QStringLiteral("ＭＳ Ｐゴシック"), c.size, c.lines), c.height)
            << c.width << ' ' << c.size;
    EXPECT_EQ(page.fontSize(), 9);   // the page's font is kept
    // Colour 0 means no fill, so a black box fill cannot be asked for this way. Another value such
    // as 255 gives a solid brush.
    view->SetBoxFill(0);
    EXPECT_EQ(page.brushStyle(), PageDocument::BrushTransparent);
    view->SetBoxFill(255);
    EXPECT_EQ(page.brushStyle(), PageDocument::BrushSolid);

    // The number of page operations shows whether something was drawn. An empty path must add
    // none, and a real picture exactly one.
    const size_t before = page.pageOps(0).size();
    view->DrawPictureInBox(QString(), 0, 0, 227, 227);
    EXPECT_EQ(page.pageOps(0).size(), before);
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(app.path(QStringLiteral("Temp_icon.png"))));
    view->DrawPictureInBox(app.path(QStringLiteral("Temp_icon.png")), 0, 0, 227, 227);
    EXPECT_EQ(page.pageOps(0).size(), before + 1);
    // A path that names a missing file is an error, unlike the empty path above, which means that
    // there is no picture.
    EXPECT_THROW(view->DrawPictureInBox(app.path(QStringLiteral("none.png")), 0, 0, 227, 227), AppError);
    page.endDoc();
    view->close();
    QApplication::processEvents();
}

// A band picture with transparent parts shows the paper there, not the colour its hidden
// pixels hold; a logo keeps its own picture.
TEST_F(AdvView, TransparentPartsOfABandPictureAreWhite) {
    auto* view = new fAdvView(nullptr);
    view->Document_Print(1, 0, {}, QString(), QString(), 0, 1, false);
    PageDocument& page = const_cast<PageDocument&>(view->Document());
    page.startDoc();
    QImage png(40, 30, QImage::Format_ARGB32);
    // The hidden pixels are black with zero alpha. If the alpha were simply dropped they would
    // show as black, so the white checks below would fail.
    png.fill(QColor(0, 0, 0, 0));
    // The red block covers x 10 to 29 and y 10 to 19. The probe at (20, 15) falls inside it and
    // the one at (2, 2) in the transparent border.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            png.setPixelColor(x, y, Qt::red);
    ASSERT_TRUE(png.save(app.path(QStringLiteral("Temp_band.png")), "PNG"));
    const size_t before = page.pageOps(0).size();
    view->DrawImageStdLocate(0, 0, app.path(QStringLiteral("Temp_band.png")), 1440, 1440, 1440, 1080, false);
    ASSERT_EQ(page.pageOps(0).size(), before + 1);
    // This refers to the picture stored in the page's last operation, so it is read before the
    // next draw adds to that list.
    const QImage& drawn = page.pageOps(0).back().image;
    EXPECT_EQ(drawn.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(20, 15), QColor(Qt::red));
    const QImage rendered = page.renderImage(0, 96);
    // The picture starts 1440 twips, one inch, from the page edge, which is pixel 96 at 96 dpi.
    // Four pixels further in is still its transparent border.
    EXPECT_EQ(rendered.pixelColor(96 + 4, 96 + 4), QColor(Qt::white));
    // The last argument marks a logo. Its picture must keep the alpha channel and not be flattened
    // onto white.
    view->DrawImageStdLocate(0, 0, app.path(QStringLiteral("Temp_band.png")), 1440, 1440, 1440, 1080, true);
    EXPECT_TRUE(page.pageOps(0).back().image.hasAlphaChannel());
    page.endDoc();
    view->close();
    QApplication::processEvents();
}

TEST_F(AdvView, ADamagedIconEndsTheFlyerRunWithItsErrorAndNothingIsPrinted) {
    // The table is reduced to features 0 and 1, whose icons are k0.ico and k1.ico. Only k0 is
    // damaged below, so the error can be traced to one file.
    db.execute(QStringLiteral("DELETE FROM 特色マスタ"));
    for (int no : {0, 1})
        db.execute(QStringLiteral("INSERT INTO 特色マスタ (特色No, 特色名称, 種別番号, 表示順番, チラシ表示) VALUES (?, ?, 0, ?, -1)"),
                   {no, no == 0 ? QStringLiteral("南向き") : QStringLiteral("角部屋"), no});
    QDir().mkpath(app.path(QStringLiteral("Icon")));
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(app.path(QStringLiteral("Icon\\k1.ico")), "ICO"));
    int printed = 0;
    PrintJob::setHandler([&printed](const PageDocument&, QString*) {
        ++printed;
        return PrintJob::Result::Printed;
    });
    open();
    // The legends of the four- and eight-frame layouts show every feature's icon: a
    // good icon prints, a file that exists but is no picture ends the run.
    for (const int layout : {3, 4}) {
        // The damaged run comes first and the good one follows on the same screen, which also
        // proves that a failed run leaves the screen able to print.
        for (const bool damaged : {true, false}) {
            QFile k0(app.path(QStringLiteral("Icon\\k0.ico")));
            if (damaged) {
                ASSERT_TRUE(k0.open(QIODevice::WriteOnly));
                k0.write(QByteArray(64, 'x'));
                // Closing writes the buffered bytes to disk before the flyer run opens the icon.
                k0.close();
            } else {
                ASSERT_TRUE(red.save(k0.fileName(), "ICO"));
            }
            showLayout(layout, true);
            boxes.clear();
            // The counter is shared by all four runs through the handler's reference, so it starts
            // again at zero for each.
            printed = 0;
            screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 0)->click();
            QApplication::processEvents();
            EXPECT_EQ(printed, damaged ? 0 : 1) << layout;
            if (!damaged) {
                EXPECT_TRUE(boxes.isEmpty()) << layout;
                continue;
            }
            // The count is asserted, not just expected, because the lines below read the first
            // box.
            ASSERT_EQ(boxes.size(), 1) << layout;
            EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
            EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("481"))) << boxes[0].prompt.toStdString();
            EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("k0.ico"))) << boxes[0].prompt.toStdString();
            EXPECT_TRUE(screen->isVisible());
        }
    }
}

TEST_F(AdvView, ADrawingFailureIsShownAndNothingIsPrinted) {
    int printed = 0;
    PrintJob::setHandler([&printed](const PageDocument&, QString*) {
        ++printed;
        return PrintJob::Result::Printed;
    });
    open();
    showLayout(2, true);
    // The table is dropped only after the screen and layout are ready, so the failure comes up in
    // the drawing and not while the screen opens.
    db.execute(QStringLiteral("DROP TABLE 特色マスタ"));   // the feature lists cannot be read
    // Both commands report the error, but they leave different windows: a failed print shows no
    // view, while a failed preview still opens one.
    const struct {
        int command;
        bool previewShown;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        boxes.clear();
        screen->ctl<QPushButton>(QStringLiteral("pbCommand"), c.command)->click();
        QApplication::processEvents();
        ASSERT_FALSE(boxes.isEmpty()) << c.command;
        EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報")) << c.command;
        EXPECT_EQ(shownView() != nullptr, c.previewShown) << c.command;
        // The preview has to be closed before the screen is checked and the next pass begins,
        // since the print screen comes back only when the view goes.
        if (fAdvView* v = shownView())
            v->close();
        QApplication::processEvents();
        EXPECT_TRUE(screen->isVisible()) << c.command;
    }
    EXPECT_EQ(printed, 0);
}

} // namespace
