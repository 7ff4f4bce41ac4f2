// The flyer preview's company band, its toolbar (zoom, fonts, colours, print) and its
// export and mail, on the real preview window.
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "AdvPrintFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/dialogs/dFontSet.h"
#include "core/os/mWin32Api.h"
#include "core/syslib/SysLib_settings.h"
#include "flyer/fAdvView.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "mail/cMailOutlook.h"
#include "mail/fMailSendRequest.h"
#include "mail/templates/fSignChoice.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "sheet/edit/dDrawEdit.h"
#include "sheet/edit/dDrawEditRequest.h"
#include "ui/ToolBar.h"

namespace {

using PD = PageDocument;
// Positions in these tests are written in millimetres and multiplied by this to get page units:
// 5.5 mm is 311.85 units. The usual tolerance of 1 unit is therefore well under a tenth of a
// millimetre.
constexpr double kMm = 56.7;

// Takes the place of the real launcher so that no program is started. Both lists grow together in
// startProgram, so args[i] holds the arguments of started[i]. URLs and documents are reported as
// opened but not recorded.
class LauncherSpy : public Launcher {
public:
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        started << program;
        args << arguments;
        return 4711;
    }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString&) override { return true; }
    QStringList started;
    QList<QStringList> args;
};

// Each test builds one real preview window through preview() and then reads the drawing operations
// of its first page instead of comparing pixels. The message box handler logs each question in
// boxes and replies with answer, so set answer before the action that asks.
class AdvViewTools : public AdvPrint {
protected:
    void SetUp() override {
        AdvPrint::SetUp();
        QDir().mkpath(app.path(QStringLiteral("Draw")));
        QDir().mkpath(app.path(QStringLiteral("Temp")));
        // The settings are global to the process, so they are copied before the first change and
        // put back in TearDown. A test may therefore overwrite ConfigSetting freely.
        saved = ConfigSetting;
        ConfigSetting.Company = QStringLiteral("青葉不動産");
        ConfigSetting.Address = QStringLiteral("東京都港区1-2-3");
        ConfigSetting.Tel = QStringLiteral("03-1111-2222");
        ConfigSetting.Fax = QStringLiteral("03-1111-3333");
        ConfigSetting.URL = QStringLiteral("https://aoba.example.jp");
        ConfigSetting.Email = QStringLiteral("info@aoba.example.jp");
        ConfigSetting.License = QStringLiteral("東京都知事(1)第12345号");
        // The second, fourth and fifth association lines are left empty on purpose: the band tests
        // check that a gap between two filled lines is handled.
        ConfigSetting.Member = {QStringLiteral("協会A"), QString(), QStringLiteral("協会C"), QString(), QString()};
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answer;
        });
    }
    // The window is closed while the message handler still answers, and with No, so a pending save
    // question neither blocks the run nor keeps the changes. Handlers, chooser, launcher and
    // window factory are reset afterwards because tests install ones that refer to their own local
    // variables.
    void TearDown() override {
        if (view) {
            answer = MsgBox::vbNo;
            view->close();
        }
        // Lets work queued by the closing window run before the handlers it might still use are
        // taken away.
        QApplication::processEvents();
        PrintJob::setHandler({});
        FileChooser::setSaveHandler({});
        fSignChoice::setChooser({});
        cMailOutlook::setMailProgram(QString());
        Launcher::setInstance(nullptr);
        WindowRegistry::unregisterFactory(QStringLiteral("fMailSend"));
        ConfigSetting = saved;
        AdvPrint::TearDown();
    }
    // A normal preview of the layout (1 two, 2 four, 3 eight frames).
    fAdvView& preview(int frameType, const QString& deadline = QStringLiteral("2016/09/30")) {
        // The window is held only through a QPointer, which turns null when the window is
        // destroyed; the print test relies on this. Calling preview() again replaces the pointer,
        // so a test that needs a second window closes the first one itself.
        view = new fAdvView(nullptr);
        // The stored colours and fonts are read before the page is drawn, since the drawing works
        // from them.
        view->ReadParameter();
        view->Document_Print(frameType, 0, {}, QStringLiteral("今月のおすすめ"), deadline, 0, 1, true);
        return *view;
    }
    const std::vector<PD::Op>& ops() const { return view->Document().pageOps(0); }
    // Gives the first text operation that matches exactly, or null, so callers assert on it before
    // use. The pointer leads into the page's own list: fetch it again after anything that draws.
    const PD::Op* text(const QString& t) const {
        for (const PD::Op& op : ops())
            if (op.kind == PD::Op::Text && op.text == t)
                return &op;
        return nullptr;
    }
    // The index is the drawing order: a text with a higher index is painted later and so lies on
    // top of earlier ones. When a text occurs twice the earlier one counts, and -1 means it was
    // not drawn.
    int indexOfText(const QString& t) const {
        for (size_t i = 0; i < ops().size(); ++i)
            if (ops()[i].kind == PD::Op::Text && ops()[i].text == t)
                return int(i);
        return -1;
    }
    // Returns copies in drawing order, so the result stays usable after a redraw and last() is the
    // operation painted last.
    QList<PD::Op> kind(PD::Op::Kind k) const {
        QList<PD::Op> found;
        for (const PD::Op& op : ops())
            if (op.kind == k)
                found << op;
        return found;
    }
    // A line no drawing makes: gone once the page is drawn again.
    void mark() { const_cast<PD&>(view->Document()).drawLine(1, 1, 2, 2); }
    // Means something only after mark(): without the marker line it is true even if nothing was
    // drawn. The marker survives until a redraw, so one mark() can serve several checks that
    // expect no redraw.
    bool redrawn() const {
        for (const PD::Op& op : ops())
            if (op.kind == PD::Op::Line && op.line == QLineF(1, 1, 2, 2))
                return false;
        return true;
    }
    // The argument is the number of frames (2, 4 or 8), while preview() takes the layout number
    // (1, 2 or 3): the band of preview(3) is written with writeBandItems(8, ...). Write the file
    // before calling preview(), which draws the band from it.
    void writeBandItems(int frames, const std::function<void(cDrawObject&)>& fill) {
        cDrawObject band;
        band.setFileName(fAdvView::BandFilePath(frames));
        fill(band);
        band.WriteDrawFile();
    }
    static cDrawObject::Item_t textItem(cDrawObject& band, const QString& key, const QString& text, float left, float top) {
        auto item = band.Add(key, key);
        // Type 1 is a text item and type 0 a picture. For a text item the path field holds the
        // font face, for a picture it holds the image file.
        item->setObjectType(1);
        item->setText(text);
        item->setPath(QStringLiteral("ＭＳ Ｐゴシック"));
        item->setSize(10);
        item->setdstLeft(left);
        item->setdstTop(top);
        return item;
    }
    void tool(const QString& id) { view->Tools().tool(id)->trigger(); }
    // The next font dialog picks face (nothing: cancelled).
    void nextFont(std::optional<QString> face) {
        // The dialog is modal, so tool() does not return until it closes. The zero timer is queued
        // beforehand and fires inside the dialog's own event loop, which is why nextFont() has to
        // come before tool().
        QTimer::singleShot(0, [face] {
            dFontSet& d = dFontSet::instance();
            if (!face) {
                d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
                return;
            }
            auto* list = d.findChild<QTreeWidget*>();
            // The face is looked up without regard to case. If it is not in the list the selection
            // stays as it was and OK is still pressed, so tests check with FontExists first.
            for (int i = 0; list && i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0).compare(*face, Qt::CaseInsensitive) == 0)
                    list->setCurrentItem(list->topLevelItem(i));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
    }
    // The next colour dialog is answered with the colour; the colour it started on is kept.
    void nextColour(qint32 colour) {
        // Queued before the tool is triggered, for the same reason as in nextFont(): only the
        // dialog's event loop can run it while tool() is waiting.
        QTimer::singleShot(0, [this, colour] {
            auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // Has to be read before setCurrentColor replaces it. Tests compare it to learn which
            // colour the tool offered first.
            started = d->currentColor();
            d->setCurrentColor(PrintUnits::fromRgbValue(colour));
            d->accept();
        });
    }

    QPointer<fAdvView> view;
    ConfigSettingType saved;
    QColor started;
};

TEST_F(AdvViewTools, WithoutABandFileTheTwoFrameBandShowsTheBuiltInCompanyBlock) {
    // A logo of 40 by 20 pixels has a ratio of 2, which the last check looks for again on the
    // page. The file must be in place before preview(1) draws the band.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QDir().mkpath(app.path(QStringLiteral("Icon")));
    ASSERT_TRUE(logo.save(AppEnv::nativePath(SysLib::GetLogoPath(true)), "BMP"));
    preview(1);
    // The box: rounded, white, black outline, 5.5-291.5 mm across and 174-204 mm down.
    const QList<PD::Op> boxes = kind(PD::Op::Rectangle);
    ASSERT_FALSE(boxes.isEmpty());
    // The band is drawn after the property frames, so its outline is the last rectangle on the
    // page. The other band tests find the box in the same way.
    const PD::Op& box = boxes.last();
    EXPECT_NEAR(box.rect.left(), 5.5 * kMm, 1);
    EXPECT_NEAR(box.rect.top(), 174 * kMm, 1);
    EXPECT_NEAR(box.rect.right(), 291.5 * kMm, 1);
    EXPECT_NEAR(box.rect.bottom(), 204 * kMm, 1);
    EXPECT_GT(box.corner.width(), 0);
    EXPECT_EQ(box.brushColor, QColor(Qt::white));
    EXPECT_EQ(box.brushStyle, PD::BrushSolid);
    EXPECT_EQ(box.penColor, QColor(Qt::black));

    const PD::Op* name = text(QStringLiteral("青葉不動産"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->font.size, 26);
    const PD::Op* deadline = text(QStringLiteral("広告有効期限 : 2016/09/30"));
    ASSERT_NE(deadline, nullptr);
    EXPECT_EQ(deadline->align, PD::RightMiddle);
    EXPECT_GT(deadline->rect.left(), 230 * kMm);
    // In this layout phone and fax are two separate texts, whereas the four and eight frame bands
    // join them into one. The spaces before the colons belong to the drawn text and are compared
    // exactly.
    for (const char* t : {"TEL : 03-1111-2222", "FAX : 03-1111-3333", "URL    : https://aoba.example.jp",
                          "E-mail : info@aoba.example.jp", "協会A", "協会C"})
        EXPECT_NE(text(QString::fromUtf8(t)), nullptr) << t;
    // The logo fitted into the 35 mm cell that spans the five rows.
    const QList<PD::Op> pictures = kind(PD::Op::Picture);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_GE(pictures[0].rect.left(), 8.5 * kMm - 1);
    EXPECT_LE(pictures[0].rect.right(), 43.5 * kMm + 1);
    // Width divided by height must still be 40 / 20 = 2, so a logo stretched to fill its cell
    // would fail here even though it lies within the side limits.
    EXPECT_NEAR(pictures[0].rect.width() / pictures[0].rect.height(), 2.0, 0.05);
}

TEST_F(AdvViewTools, WithoutALogoOrADeadlineTheirCellsStayEmpty) {
    preview(1, QString());
    EXPECT_TRUE(kind(PD::Op::Picture).isEmpty());
    for (const PD::Op& op : ops())
        EXPECT_FALSE(op.text.startsWith(QStringLiteral("広告有効期限"))) << op.text.toStdString();
    // Shows that the band itself was drawn; without this the two checks above would also pass on
    // an empty page.
    EXPECT_NE(text(QStringLiteral("青葉不動産")), nullptr);
}

TEST_F(AdvViewTools, ABandFileReplacesTheBuiltInBlockWithItsItemsTheFirstOnTop) {
    const QString cfg = AppEnv::nativePath(SettingsPaths::sysCfgFile());
    // With a band file the values come from the Printer section of this ini file and not from
    // ConfigSetting. They differ from those of SetUp, so each text on the page reveals its source.
    // Fax is left out on purpose.
    IniFile::writeString(cfg, u"Printer", u"Tel", QStringLiteral("03-9999-0000"));
    IniFile::writeString(cfg, u"Printer", u"Email", QStringLiteral("desk@aoba.example.jp"));
    IniFile::writeString(cfg, u"Printer", u"Company", QStringLiteral("青葉不動産 本店"));
    // A text equal to a key is replaced by that key's value, whatever its case: Tel and tel both
    // become TEL : 03-9999-0000. A text that is no key, such as the greeting, is drawn as it
    // stands.
    writeBandItems(2, [](cDrawObject& band) {
        textItem(band, QStringLiteral("a"), QStringLiteral("Tel"), 100, 100);
        textItem(band, QStringLiteral("b"), QStringLiteral("tel"), 100, 400);
        textItem(band, QStringLiteral("c"), QStringLiteral("Email"), 100, 700);
        textItem(band, QStringLiteral("d"), QStringLiteral("Company"), 3000, 100);
        textItem(band, QStringLiteral("e"), QStringLiteral("Fax"), 3000, 400);   // no such key: empty
        textItem(band, QStringLiteral("f"), QStringLiteral("ご来店お待ちしております"), 3000, 700);
        auto picture = band.Add(QStringLiteral("g"), QStringLiteral("写真"));
        picture->setObjectType(0);
        picture->setPath(QStringLiteral("C:\\none\\missing.jpg"));
        picture->setdstLeft(-200);
        picture->setdstTop(300);
        picture->setdstWidth(56.7f);
        picture->setdstHeight(56.7f);
    });
    preview(1);
    EXPECT_EQ(text(QStringLiteral("青葉不動産")), nullptr);   // no built-in texts
    EXPECT_EQ(text(QStringLiteral("TEL : 03-1111-2222")), nullptr);
    EXPECT_NE(text(QStringLiteral("広告有効期限 : 2016/09/30")), nullptr);
    const struct {
        const char* shown;
        int count;
    } cases[] = {{"TEL : 03-9999-0000", 2}, {"Email : desk@aoba.example.jp", 1}, {"青葉不動産 本店", 1},
                 {"ご来店お待ちしております", 1}, {"FAX : ", 0}, {"Fax", 0}};
    // Counting shows duplicates as well as absences. Tel is expected twice, from items a and b.
    // Neither the label FAX : nor the bare word Fax may appear, so a key without a value leaves no
    // trace.
    for (const auto& c : cases) {
        int n = 0;
        for (const PD::Op& op : ops())
            n += op.kind == PD::Op::Text && op.text == QString::fromUtf8(c.shown);
        EXPECT_EQ(n, c.count) << c.shown;
    }
    // Items are drawn from the last: the first item of the file comes last on the page.
    EXPECT_GT(indexOfText(QStringLiteral("TEL : 03-9999-0000")), indexOfText(QStringLiteral("ご来店お待ちしております")));
    // The missing picture: a white box at the base point, 2 mm larger than the placeholder.
    const QList<PD::Op> pictures = kind(PD::Op::Picture);
    ASSERT_EQ(pictures.size(), 1);
    const QList<PD::Op> rects = kind(PD::Op::Rectangle);
    // The picture is the last item of the file and so is drawn first, with the six texts after it.
    // The last rectangle is still its box because texts add no rectangles.
    const PD::Op& placeholder = rects.last();
    EXPECT_NEAR(placeholder.rect.left(), 5.5 * kMm, 1);        // a negative offset starts at the base
    // The vertical offset is positive and is added to the base: 175 mm is 9922.5 units, plus 300
    // gives 10222.5. Only the negative left offset falls back to the base.
    EXPECT_NEAR(placeholder.rect.top(), 175 * kMm + 300, 1);
    // The size comes from the substitute image and not from the 56.7 units stored in the item. The
    // 2 mm extra are 113.4 units, half of them on each side, so the picture starts one kMm further
    // in.
    EXPECT_NEAR(placeholder.rect.width(), PD::pictureSize(pictures[0].image).width() + 2 * kMm, 1);
    EXPECT_EQ(placeholder.brushColor, QColor(Qt::white));
    EXPECT_NEAR(pictures[0].rect.left(), placeholder.rect.left() + kMm, 1);
}

TEST_F(AdvViewTools, TheEightFrameBandDropsOnlyTheRowsOfEmptyAssociationLines) {
    preview(3);
    const QStringList order = {QStringLiteral("東京都知事(1)第12345号"), QStringLiteral("協会A"), QStringLiteral("協会C"),
                               QStringLiteral("青葉不動産"), QStringLiteral("東京都港区1-2-3"),
                               QStringLiteral("TEL : 03-1111-2222    FAX : 03-1111-3333"),
                               QStringLiteral("URL : https://aoba.example.jp"), QStringLiteral("E-mail : info@aoba.example.jp")};
    // Each text must start no higher than the one before it, so the loop checks the order of the
    // rows from top to bottom without fixing their heights.
    double top = 0;
    for (const QString& t : order) {
        const PD::Op* op = text(t);
        ASSERT_NE(op, nullptr) << t.toStdString();
        EXPECT_GE(op->rect.top(), top) << t.toStdString();
        EXPECT_GE(op->rect.left(), 196.5 * kMm) << t.toStdString();
        top = op->rect.top();
    }
    // The row of Member1 sits directly on the licence row; the empty Member2 takes no room.
    EXPECT_LT(text(QStringLiteral("協会C"))->rect.top() - text(QStringLiteral("協会A"))->rect.top(), 6 * kMm);
    const PD::Op& box = kind(PD::Op::Rectangle).last();
    EXPECT_NEAR(box.rect.left(), 196.5 * kMm, 1);
    EXPECT_NEAR(box.rect.top(), 134.5 * kMm, 1);
    EXPECT_NEAR(box.rect.bottom(), 186 * kMm, 1);
}

TEST_F(AdvViewTools, TheFourFrameBandLiesBelowTheLowerRightFrame) {
    preview(2);
    // Only the box and a few texts are checked here, because this layout differs in position and
    // wording: phone and fax share one text and the address of the web site has no label.
    const PD::Op& box = kind(PD::Op::Rectangle).last();
    EXPECT_NEAR(box.rect.left(), 148.5 * kMm, 1);
    EXPECT_NEAR(box.rect.top(), 173.5 * kMm, 1);
    EXPECT_NEAR(box.rect.right(), 291.5 * kMm, 1);
    EXPECT_NEAR(box.rect.bottom(), 203 * kMm, 1);
    EXPECT_NE(text(QStringLiteral("TEL : 03-1111-2222    FAX : 03-1111-3333")), nullptr);
    EXPECT_NE(text(QStringLiteral("https://aoba.example.jp")), nullptr);   // the URL alone
    // The expiry line is the heading's, above the frames, not the band's.
    const PD::Op* expiry = text(QStringLiteral("広告有効期限 : 2016/09/30"));
    ASSERT_NE(expiry, nullptr);
    // The heading ends above 14 mm, or 793.8 units, while the band starts at 173.5 mm, so this
    // check tells the two possible places apart.
    EXPECT_LT(expiry->rect.bottom(), 14 * kMm);
}

TEST_F(AdvViewTools, TheZoomButtonCyclesThroughTheZoomToolsAndTheToolsSetTheZoom) {
    preview(1);
    // After eight presses the choice has to be the whole page. Tool state, choice number and
    // preview mode are checked together because they must change as one, and the 25 percent tool
    // shows that no other tool stays pressed.
    for (int press = 1; press <= 8; ++press)
        tool(QStringLiteral("ID_Zoom_Button"));
    EXPECT_EQ(view->Tools().toolState(QStringLiteral("ID_Zoom_Page")), 1);
    EXPECT_EQ(view->Tools().toolState(QStringLiteral("ID_Zoom_25")), 0);
    EXPECT_EQ(view->ZoomChoice(), 1);
    EXPECT_EQ(view->Preview().zoomMode(), PrintPreview::ZoomMode::WholePage);
    const struct {
        const char* id;
        PrintPreview::ZoomMode mode;
        int percent;
        int choice;
    } cases[] = {{"ID_Zoom_100", PrintPreview::ZoomMode::Percent, 100, 4},
                 {"ID_Zoom_25", PrintPreview::ZoomMode::Percent, 25, 7},
                 {"ID_Zoom_Width", PrintPreview::ZoomMode::PageWidth, -1, 2}};
    for (const auto& c : cases) {
        // Changing the state of a tool is enough to set the zoom; it does not have to be triggered
        // as the zoom button is.
        view->Tools().setToolState(QString::fromLatin1(c.id), 1);
        EXPECT_EQ(view->Preview().zoomMode(), c.mode) << c.id;
        // The page width case carries -1 because its percentage depends on the size of the window,
        // so only mode and choice are compared.
        if (c.percent > 0)
            EXPECT_EQ(view->Preview().zoom(), c.percent) << c.id;
        EXPECT_EQ(view->ZoomChoice(), c.choice) << c.id;
    }
}

TEST_F(AdvViewTools, AFontOfTheSameFaceInOtherCaseChangesNothingAndANewFaceRedraws) {
    if (!mWin32Api::FontExists(QStringLiteral("IPAexGothic")) || !mWin32Api::FontExists(QStringLiteral("IPAexMincho")))
        GTEST_SKIP() << "the IPAex faces are not installed";
    preview(1);
    // Written straight into the parameters, which neither redraws nor sets the changed flag. The
    // lower case spelling must still be there after the same face is picked.
    view->Parameter().Contents = QStringLiteral("ipaexgothic");
    nextFont(QStringLiteral("IPAexGothic"));
    mark();
    tool(QStringLiteral("ID_Font_Contents"));
    EXPECT_FALSE(redrawn());
    EXPECT_FALSE(view->ParameterChanged());
    EXPECT_EQ(view->Parameter().Contents, QStringLiteral("ipaexgothic"));
    // A cancelled dialog is tested with the marker from above still on the page. Only the third
    // dialog, with a really different face, may remove it.
    nextFont(std::nullopt);
    tool(QStringLiteral("ID_Font_Contents"));
    EXPECT_FALSE(redrawn());
    EXPECT_FALSE(view->ParameterChanged());
    nextFont(QStringLiteral("IPAexMincho"));
    tool(QStringLiteral("ID_Font_Contents"));
    EXPECT_EQ(view->Parameter().Contents, QStringLiteral("IPAexMincho"));
    EXPECT_TRUE(redrawn());
    EXPECT_TRUE(view->ParameterChanged());
}

TEST_F(AdvViewTools, TheCompanyFontIsWrittenIntoTheBandFilesTextItems) {
    writeBandItems(4, [](cDrawObject& band) {
        textItem(band, QStringLiteral("a"), QStringLiteral("Company"), 0, 0);
        auto picture = band.Add(QStringLiteral("b"), QStringLiteral("ロゴ"));
        picture->setObjectType(0);
        picture->setPath(QStringLiteral("C:\\logo.bmp"));
    });
    if (!mWin32Api::FontExists(QStringLiteral("IPAexMincho")))
        GTEST_SKIP() << "the IPAex faces are not installed";
    // The band is read once before the change so that the picture's path is later compared with
    // what reading the file yields, not with the literal written above.
    cDrawObject before;
    before.setFileName(fAdvView::BandFilePath(4));
    before.ReadDrawFile(false);
    preview(2);
    nextFont(QStringLiteral("IPAexMincho"));
    tool(QStringLiteral("ID_Font_Company"));
    EXPECT_EQ(view->Parameter().Company, QStringLiteral("IPAexMincho"));
    // The tool writes the face into the file at once, while the preview is still open; the file is
    // therefore read again from disk here. Items count from 1: the text is Item(1), the picture
    // Item(2).
    cDrawObject after;
    after.setFileName(fAdvView::BandFilePath(4));
    after.ReadDrawFile(false);
    ASSERT_EQ(after.Count(), 2);
    EXPECT_EQ(after.Item(1)->Path(), view->Parameter().Company);
    EXPECT_EQ(after.Item(2)->Path(), before.Item(2)->Path());   // pictures keep their file
    // No at closing puts the band back as it was before this preview.
    answer = MsgBox::vbNo;
    view->close();
    QApplication::processEvents();
    cDrawObject restored;
    restored.setFileName(fAdvView::BandFilePath(4));
    restored.ReadDrawFile(false);
    // The face given by textItem() is back although the tool had already written another one, so
    // answering No undoes changes on disk as well as those in the window.
    EXPECT_EQ(restored.Item(1)->Path(), QStringLiteral("ＭＳ Ｐゴシック"));
}

TEST_F(AdvViewTools, ClearToolsWriteWhiteWithoutADialogAndFlagOnlyARealChange) {
    preview(1);
    // The pointers lead into the parameters of the open preview, so each value can be changed
    // behind the tool's back and read again after it has run.
    const struct {
        const char* id;
        QString* value;
    } cases[] = {{"ID_Color2_Item_Clear", &view->Parameter().ItemRight},
                 {"ID_Color2_Clear", &view->Parameter().CompanyColor},
                 {"ID_Color2_Back_Clear", &view->Parameter().BackLeft}};
    for (const auto& c : cases) {
        view->setParameterChanged(false);
        mark();
        // No colour dialog is prepared, because a clear tool must not open one. Unlike the font
        // tools it draws the page even when the value stays the same.
        tool(QString::fromLatin1(c.id));   // already white: redrawn, not flagged
        EXPECT_TRUE(redrawn()) << c.id;
        EXPECT_FALSE(view->ParameterChanged()) << c.id;
        *c.value = QStringLiteral("255");
        tool(QString::fromLatin1(c.id));
        // White is stored as decimal text: 255 + 255 * 256 + 255 * 65536 = 16777215.
        EXPECT_EQ(*c.value, QStringLiteral("16777215")) << c.id;
        EXPECT_TRUE(view->ParameterChanged()) << c.id;
    }
    // A single tool whose colour text is empty acts as its clear.
    view->Parameter().PriceLeft.clear();
    // The flag is reset so that going from an empty colour to white is seen to count as a change,
    // although the user picks nothing in a dialog.
    view->setParameterChanged(false);
    tool(QStringLiteral("ID_Color2_Price_Left"));
    EXPECT_EQ(view->Parameter().PriceLeft, QStringLiteral("16777215"));
    EXPECT_TRUE(view->ParameterChanged());
}

TEST_F(AdvViewTools, BothOpensOnBlackAndColoursBothBoxesLeftOpensOnTheLeftColour) {
    preview(1);
    view->Parameter().ItemLeft = QStringLiteral("65280");
    nextColour(255);
    tool(QStringLiteral("ID_Color2_Item_Both"));
    // The left box already holds 65280, yet the dialog starts on black: with two boxes to colour,
    // neither existing colour is offered.
    EXPECT_EQ(started, QColor(Qt::black));
    EXPECT_EQ(view->Parameter().ItemLeft, QStringLiteral("255"));
    EXPECT_EQ(view->Parameter().ItemRight, QStringLiteral("255"));
    EXPECT_TRUE(view->ParameterChanged());
    // The left colour is set again so that it differs from the right one. After the Left tool the
    // right box must still hold the 255 from the step before, which shows that only one side is
    // written.
    view->Parameter().ItemLeft = QStringLiteral("65280");
    nextColour(16711680);
    tool(QStringLiteral("ID_Color2_Item_Left"));
    EXPECT_EQ(started, PrintUnits::fromRgbValue(65280));
    EXPECT_EQ(view->Parameter().ItemLeft, QStringLiteral("16711680"));
    EXPECT_EQ(view->Parameter().ItemRight, QStringLiteral("255"));
}

TEST_F(AdvViewTools, EightFrameAllColoursEveryCellAndTheCompanyAndTheSameFontColourDoesNotRedraw) {
    preview(3);
    nextColour(12345);
    tool(QStringLiteral("ID_Color8_All"));
    // Both arrays have nine entries although the layout has eight frames, and the tool must fill
    // them all, the ninth included.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(view->Parameter().Title9[size_t(i)], QStringLiteral("12345")) << i;
        EXPECT_EQ(view->Parameter().Detail9[size_t(i)], QStringLiteral("12345")) << i;
    }
    EXPECT_EQ(view->Parameter().CompanyColor, QStringLiteral("12345"));
    view->setParameterChanged(false);
    nextColour(0);   // every title text is black already
    // Placed after the first tool has drawn the page, and shared by the two font colour checks
    // below. Choosing the colour that is already set leaves page and flag alone, in contrast to
    // the clear tools.
    mark();
    tool(QStringLiteral("ID_Font8C_Title_All"));
    EXPECT_FALSE(redrawn());
    EXPECT_FALSE(view->ParameterChanged());
    nextColour(0);
    tool(QStringLiteral("ID_Font8C_Title_3"));
    EXPECT_FALSE(redrawn());
}

TEST_F(AdvViewTools, TheBandToolOpensTheBandEditorOfTheLayoutAndDrawsThePageAgain) {
    // The tool opens the editor through the window registry, so it has to be registered first. It
    // is taken out again in the test because TearDown does not do so.
    dDrawEdit::registerWindow();
    writeBandItems(8, [](cDrawObject& band) { textItem(band, QStringLiteral("a"), QStringLiteral("Company"), 0, 0); });
    int mode = -1;
    QString title;
    // The hook notes how the editor was opened and closes it at once, so that the tool can go on
    // and draw the page. It refers to local variables and is therefore removed right after the
    // tool has run.
    dDrawEdit::setShowHook([&](dDrawEdit& e) {
        mode = e.EditMode();
        title = e.windowTitle();
        e.close();
    });
    preview(3);
    mark();
    tool(QStringLiteral("ID_DrawSet_Company8"));
    dDrawEdit::setShowHook({});
    WindowRegistry::unregisterFactory(QStringLiteral("dDrawEdit"));
    EXPECT_EQ(mode, 4);
    EXPECT_EQ(title, QStringLiteral("会社帯設定"));
    EXPECT_TRUE(redrawn());
    EXPECT_FALSE(view->ParameterChanged());   // a band edit asks nothing at closing
    // Drawing again must replace the page and not add a second one behind it.
    EXPECT_EQ(view->Document().pageCount(), 1);
}

TEST_F(AdvViewTools, PrintSendsThePagesToThePrinterLeavesNoFileAndClosesAfterTheQuestion) {
    int pages = 0;
    // Stands in for the printer and reports success, so the test needs no print device. The page
    // count is taken here because the preview is gone by the time it is checked.
    PrintJob::setHandler([&pages](const PageDocument& doc, QString*) {
        pages = doc.pageCount();
        return PrintJob::Result::Printed;
    });
    preview(2);
    view->setParameterChanged(true);
    answer = MsgBox::vbNo;
    // Earlier boxes are dropped so that the count of 1 below can only be the closing question,
    // which the changed flag set above provokes.
    boxes.clear();
    tool(QStringLiteral("ID_Print"));
    // The window goes away only when the queued events have run, so view is checked after this
    // call.
    QApplication::processEvents();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(QDir(app.path(QStringLiteral("Temp"))).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(view.isNull());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("色またはフォントが変更されています。保存しますか？"));
}

TEST_F(AdvViewTools, ExportChoosesTheFormatByTheNameAndStartsInTheLastFolder) {
    preview(2);
    const QString out = app.path(QStringLiteral("out"));
    QDir().mkpath(out);
    QStringList folders, filters;
    QString answerName;
    // The handler reads answerName by reference, so each case only has to change the variable. The
    // folder offered by every call is kept, to compare the first export with the second.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        folders << r.folder;
        filters << r.filter;
        return answerName;
    });
    // A name without extension gets .jpg, and case is ignored, as A.PDF shows. With a.jpg.pdf the
    // .jpg decides: the name is kept but the content is a JPEG. The first bytes prove the format;
    // the metafile carries its signature at byte 40.
    const struct {
        const char* typed;
        const char* written;
        QByteArray magic;
        int at;
    } cases[] = {{"a", "a.jpg", QByteArray("\xFF\xD8\xFF"), 0},
                 {"A.PDF", "A.PDF", QByteArray("%PDF"), 0},
                 {"a.jpg.pdf", "a.jpg.pdf", QByteArray("\xFF\xD8\xFF"), 0},
                 {"a.emf", "a.emf", QByteArray(" EMF"), 40}};
    for (const auto& c : cases) {
        answerName = out + u'/' + QLatin1String(c.typed);
        tool(QStringLiteral("ID_Export"));
        QFile f(out + u'/' + QLatin1String(c.written));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.written;
        EXPECT_EQ(f.readAll().mid(c.at, c.magic.size()), c.magic) << c.typed;
    }
    EXPECT_TRUE(folders[0].endsWith(QStringLiteral("Temp/")) || folders[0].endsWith(QStringLiteral("Temp"))) << folders[0].toStdString();
    // The second request starts in the folder used by the first export, while the first one
    // started in Temp.
    EXPECT_EQ(folders[1], out + u'/');
    EXPECT_EQ(filters[0], u"JPEGファイル(*.jpg);;Adobe PDFファイル(*.pdf);;拡張メタファイル(*.emf)"_qs);
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {out + QStringLiteral("/A.PDF")});
    // If the pdffonts tool is not installed the wait fails and the font check is skipped, so the
    // test does not depend on it.
    if (fonts.waitForFinished(10000))
        EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("IPAex")));
    // Neither extension: nothing is written.
    answerName = out + QStringLiteral("/b.txt");
    tool(QStringLiteral("ID_Export"));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/b.txt")));
}

TEST_F(AdvViewTools, MailHandsSubjectBodyAndTheProcessCopyOfTheFlyerToTheMailProgram) {
    LauncherSpy launcher;
    Launcher::setInstance(&launcher);
    cMailOutlook::setMailProgram(QStringLiteral("/usr/bin/true"));
    for (int mode : {0, 1}) {
        ConfigSetting.OutlookMode = std::int16_t(mode);
        // The chooser returns subject and body in one string, parted by four bars. The checks
        // below expect the two halves as separate arguments.
        fSignChoice::setChooser([](fSignChoice&, bool, bool) { return QStringLiteral("ご案内||||チラシを添付します"); });
        // The launcher is shared by both rounds, so the list is emptied to let the size of 1 count
        // only this round's call.
        launcher.args.clear();
        preview(2);
        tool(QStringLiteral("ID_Mail"));
        ASSERT_EQ(launcher.args.size(), 1) << mode;
        const QStringList& a = launcher.args[0];
        EXPECT_TRUE(a.contains(QStringLiteral("ご案内"))) << mode;
        EXPECT_TRUE(a.contains(QStringLiteral("チラシを添付します"))) << mode;
        const qsizetype attach = a.indexOf(QStringLiteral("--attach"));
        ASSERT_GE(attach, 0);
        EXPECT_EQ(QFileInfo(a[attach + 1]).fileName(), QStringLiteral("チラシ４.jpg"));
        // The process id is part of the attachment path, but not of the file name handed to the
        // mail program, which is exactly the name expected above.
        EXPECT_TRUE(view->MailAttachmentPath().contains(QString::number(QCoreApplication::applicationPid())));
        EXPECT_TRUE(QFile::exists(view->MailAttachmentPath()));
        answer = MsgBox::vbNo;
        // Each round opens its own window and preview() overwrites the pointer, so this one is
        // closed here while TearDown would only reach the last.
        view->close();
        QApplication::processEvents();
    }
}

TEST_F(AdvViewTools, MailModeTwoOpensTheComposeWindowAndACancelledChoiceStillMails) {
    ConfigSetting.OutlookMode = 2;
    fMailSendRequest got;
    int opened = 0;
    // In this mode the mail goes to a registered window and not to an outside program. The factory
    // only copies the request and returns no window; TearDown removes it.
    WindowRegistry::registerFactory<fMailSendRequest>([&](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
        got = r;
        ++opened;
        return nullptr;
    });
    // An empty string is what a cancelled choice yields. The request is still sent, with empty
    // subject and body but with the flyer attached, and no message box appears.
    fSignChoice::setChooser([](fSignChoice&, bool, bool) { return QString(); });
    preview(3);
    tool(QStringLiteral("ID_Mail"));
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(got.Mode, 0);
    EXPECT_TRUE(got.Subject.isEmpty());
    EXPECT_TRUE(got.Body.isEmpty());
    EXPECT_EQ(QFileInfo(got.Attachments).fileName(), QStringLiteral("チラシ８.jpg"));
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
