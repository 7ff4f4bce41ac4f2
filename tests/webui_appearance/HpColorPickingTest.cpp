// Colours, borders, fonts and titles picked on the previews and the design tab, the
// pointers over the previews, the image buttons and the default appearance.
#include "webui_appearance/HpColorFixture.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>

#include "core/dialogs/fRepear.h"
#include "core/os/ProcessFolders.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"

namespace HpWinTest {
namespace {

// Drives the editor's controls by name and answers its modal colour dialog from a timer. Colours
// appear here in two notations: setting texts are RRGGBB, while back() and fore() return a number
// with red in the low byte, so the text AABBCC is compared with 0xCCBBAA.
class HpColorPicking : public HpColor {
protected:
    void TearDown() override {
        // The handler is not tied to one test, and some handlers below capture test locals by
        // reference. It is cleared before the base teardown so that a chooser opened from there
        // could not reach a local that is gone.
        FileChooser::setHandler({});
        HpColor::TearDown();
    }
    // Answers the next colour dialog: the colour it opened on is kept in opened.
    void answerColour(std::optional<QColor> pick) {
        // Has to be queued before the click. The click blocks in the dialog's own event loop, and
        // the timer fires there, while the dialog is the active modal widget. pick is captured by
        // value because answerColour has returned by then.
        QTimer::singleShot(0, [this, pick] {
            auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves just this lambda and the test body goes on, so some tests
            // also check opened afterwards.
            ASSERT_NE(d, nullptr);
            // Read before the pick is applied, otherwise it would hold the pick and not the
            // starting colour.
            opened = d->currentColor();
            if (pick) {
                d->setCurrentColor(*pick);
                d->accept();
            } else {
                d->reject();
            }
        });
    }
    void click(const QString& name) { QTest::mouseClick(field(name), Qt::LeftButton); }
    qint32 back(const QString& name) { return fHpColor::backColor(field(name)); }
    qint32 fore(const QString& name) { return fHpColor::foreColor(field(name)); }
    // An unset property reads as an empty string, which the tests take as "no special pointer".
    QString pointer(const QString& name) { return field(name)->property("pointer").toString(); }
    void move(const QString& name, QPointF at) {
        QWidget* w = field(name);
        // The event is built by hand and sent straight to the widget, so the result does not
        // depend on where the real mouse stands. sendEvent returns after the handler has run, and
        // the pointer can be read at once.
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Keeps its last value until another dialog opens. A test that must prove a dialog appeared
    // resets it to the invalid QColor() first.
    QColor opened;
};

// The click is on cell 2, yet the dialog must open on the colour stored for the whole row: the
// text 112233 is QColor(0x11, 0x22, 0x33) and reads back as 0x332211. A cancel leaves it, and a
// pick goes to the line cell and the three station cells together.
TEST_F(HpColorPicking, StationCellClickStartsFromTheLineCellAndColoursTheWholeRow) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("IchiranTitle"), QStringLiteral("112233"));
    ASSERT_NE(openFromMenu(), nullptr);
    answerColour(std::nullopt);
    click(QStringLiteral("lblEkiBg(2)"));
    EXPECT_EQ(opened, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(back(QStringLiteral("lblEkiBg(0)")), 0x332211);

    answerColour(QColor(0xAA, 0xBB, 0xCC));
    click(QStringLiteral("lblEkiBg(2)"));
    for (const QString& name : {QStringLiteral("lblEnsenBg(0)"), QStringLiteral("lblEkiBg(0)"), QStringLiteral("lblEkiBg(1)"), QStringLiteral("lblEkiBg(2)")})
        EXPECT_EQ(back(name), 0xCCBBAA) << name.toStdString();
    HpPageSetting r = record(0, 0);
    // ControlsToSetting reads the controls back into the record, so this checks the way back:
    // 0xCCBBAA on the labels becomes the text AABBCC.
    editor->ControlsToSetting(r, 0, 0, false);
    EXPECT_EQ(r.IchiranTitle.BackColor, QStringLiteral("AABBCC"));
}

TEST_F(HpColorPicking, StationRowsTakeColoursOnlyInColourMode) {
    ASSERT_NE(openFromMenu(), nullptr);
    const qint32 before = back(QStringLiteral("lblEkiOddBg(3)"));
    button(QStringLiteral("ssMode(1)"))->click();
    click(QStringLiteral("lblEkiOddBg(3)"));  // no dialog opens in text mode
    EXPECT_EQ(back(QStringLiteral("lblEkiOddBg(3)")), before);
    button(QStringLiteral("ssMode(0)"))->click();
    answerColour(QColor(0, 0, 0xFF));
    click(QStringLiteral("lblEkiOddBg(3)"));
    // Cell 3 was clicked and cell 9 is checked, since one pick has to reach the other rows of the
    // array. Pure blue is 0xFF0000 in this byte order.
    EXPECT_EQ(back(QStringLiteral("lblEkiOddBg(9)")), 0xFF0000);
}

TEST_F(HpColorPicking, OnlyTheDateAndItemTitleLabelsGiveSaveTheFocusAfterACancel) {
    ASSERT_NE(openFromMenu(), nullptr);
    // Button 0 puts the station page into colour mode and button 2 the detail page, so labels of
    // both pages can be clicked in one loop.
    button(QStringLiteral("ssMode(0)"))->click();
    button(QStringLiteral("ssMode(2)"))->click();
    // A pick moves the focus to pbOK for both labels tried with one. After a cancel lblKoushinbi,
    // lblYoteibi and lblShoTtlFont still move it, while lblTitle and lblEkiTtlFont leave it on
    // pbClose.
    const struct {
        const char* label;
        bool pick, focus;
    } cases[] = {
        {"lblTitle(0)", false, false},     {"lblTitle(0)", true, true},        {"lblKoushinbi(0)", false, true},
        {"lblYoteibi(0)", false, true},    {"lblEkiTtlFont(0)", false, false}, {"lblEkiTtlFont(0)", true, true},
        {"lblShoTtlFont(0)", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.pick ? " picked" : " cancelled"));
        field(QStringLiteral("pbClose"))->setFocus();
        ASSERT_EQ(editor->focusWidget(), field(QStringLiteral("pbClose")));
        // Cleared in each round, as a colour left from the previous case would satisfy the isValid
        // check without a dialog.
        opened = QColor();
        answerColour(c.pick ? std::optional<QColor>(QColor(1, 2, 3)) : std::nullopt);
        click(QString::fromLatin1(c.label));
        // Gives a queued focus change the chance to happen before the focus is read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened.isValid());  // the dialog opened
        EXPECT_EQ(editor->focusWidget() == field(QStringLiteral("pbOK")), c.focus);
    }
}

TEST_F(HpColorPicking, PageBackgroundButtonRewritesTheWorkingColourEvenWhenCancelled) {
    ASSERT_NE(openFromMenu(), nullptr);
    // Lower case marks the untouched default. A cancelled dialog still writes the colour back, so
    // the same white turns into FFFFFF, and the change of case is what proves the rewrite.
    ASSERT_EQ(editor->ListPageValues[0][3], QStringLiteral("ffffff"));
    answerColour(std::nullopt);
    button(QStringLiteral("pbBackColor(0)"))->click();
    EXPECT_EQ(editor->ListPageValues[0][3], QStringLiteral("FFFFFF"));
    answerColour(QColor(0x12, 0x34, 0x56));
    // Button 1 belongs to the station page: the pick goes into StationPageValues, and the preview
    // and the mode frame are both repainted, 123456 showing as 0x563412.
    button(QStringLiteral("pbBackColor(1)"))->click();
    EXPECT_EQ(editor->StationPageValues[0][3], QStringLiteral("123456"));
    EXPECT_EQ(back(QStringLiteral("picEkibetu")), 0x563412);
    EXPECT_EQ(back(QStringLiteral("frmChangeMode(0)")), 0x563412);
}

TEST_F(HpColorPicking, BorderUpDownStepsFromItsBoxBetweenOneAndTen) {
    ASSERT_NE(openFromMenu(), nullptr);
    auto* upDown = field<QSpinBox>(QStringLiteral("UpDw(0)"));
    // The steps count from the text in the box, not from a value the spin box remembers. From 9
    // the first step gives 10 and the second is held at the upper limit; further down, 2 becomes 1
    // and stays there.
    setText(QStringLiteral("TxBorderWidth(0)"), QStringLiteral("9"));
    upDown->stepBy(1);
    upDown->stepBy(1);
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("TxBorderWidth(0)"))->text(), QStringLiteral("10"));
    EXPECT_EQ(field(QStringLiteral("lineBukken(7)"))->property("borderWidth").toInt(), 10);
    EXPECT_EQ(field(QStringLiteral("lineBukken(8)"))->property("borderWidth").toInt(), 1);
    setText(QStringLiteral("TxBorderWidth(0)"), QStringLiteral("2"));
    upDown->stepBy(-1);
    upDown->stepBy(-1);
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("TxBorderWidth(0)"))->text(), QStringLiteral("1"));
    HpPageSetting r = record(0, 0);
    editor->ControlsToSetting(r, 0, 0, false);
    EXPECT_EQ(r.Bukken.BorderWidth, 1);
}

TEST_F(HpColorPicking, BusStopTitleIsNotRenamedAndALongerStationTitleWidensItsColumn) {
    ASSERT_NE(openFromMenu(), nullptr);
    button(QStringLiteral("ssMode(3)"))->click();
    // The click decides by the caption, so it is planted on the label. A message box must come up
    // instead of the input form; no timer is queued to answer a form here.
    field<QLabel>(QStringLiteral("lblShoTtlFont(1)"))->setText(QStringLiteral("バス停最寄施設"));
    click(QStringLiteral("lblShoTtlFont(1)"));
    ASSERT_EQ(titles(), QStringList{QStringLiteral("バス停最寄施設タイトル変更")});
    EXPECT_EQ(field<QLabel>(QStringLiteral("lblShoTtlFont(1)"))->text(), QStringLiteral("バス停最寄施設"));

    button(QStringLiteral("ssMode(1)"))->click();
    const int before = field(QStringLiteral("lblEkiTtlBg(0)"))->width();
    // The input form is modal as well, so it is filled in from inside its own event loop, and the
    // timer has to be queued before the click that opens it.
    QTimer::singleShot(0, [] {
        auto* input = qobject_cast<fRepear*>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        input->findChild<VbTextBox*>(QStringLiteral("TxRepear"))->setText(QStringLiteral("物件番号と最寄り駅からの距離"));
        input->findChild<QPushButton*>(QStringLiteral("pbSet"))->click();
    });
    click(QStringLiteral("lblEkiTtlFont(0)"));
    EXPECT_EQ(field<QLabel>(QStringLiteral("lblEkiTtlFont(0)"))->text(), QStringLiteral("物件番号と最寄り駅からの距離"));
    EXPECT_GT(field(QStringLiteral("lblEkiTtlBg(0)"))->width(), before);
    // The data cells must take the width of the title above them, or the column would no longer
    // line up.
    EXPECT_EQ(field(QStringLiteral("lblEkiOddBg(0)"))->width(), field(QStringLiteral("lblEkiTtlBg(0)"))->width());
    EXPECT_TRUE(editor->IsStationItemChanged());
}

// Index 9 is tried on the title array in text mode and on the contents array in colour mode, so
// the later cells of both must react to clicks.
TEST_F(HpColorPicking, DetailCellsPastTheFourthTakeClicksAsTheFirstOnes) {
    ASSERT_NE(openFromMenu(), nullptr);
    button(QStringLiteral("ssMode(3)"))->click();
    ASSERT_NE(editor->findChild<QLabel*>(QStringLiteral("lblShoTtlFont(9)")), nullptr) << "the default layout has more than ten items";
    field<QLabel>(QStringLiteral("lblShoTtlFont(9)"))->setText(QStringLiteral("バス停最寄施設"));
    // titles() is compared as a whole list, so boxes collected by earlier steps are dropped first.
    boxes.clear();
    click(QStringLiteral("lblShoTtlFont(9)"));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("バス停最寄施設タイトル変更")});

    button(QStringLiteral("ssMode(2)"))->click();
    answerColour(QColor(0x10, 0x20, 0x30));
    click(QStringLiteral("lblShoCntsBg(9)"));
    EXPECT_TRUE(opened.isValid()) << "the colour dialog opened";
}

TEST_F(HpColorPicking, ClearButtonsPutBackTheLinkAndRentColours) {
    ASSERT_NE(openFromMenu(), nullptr);
    // Both samples get a colour that is neither default, so the checks cannot pass with buttons
    // that do nothing. The link default 0xFF0000 is blue, and the text of lblEkiToTop follows it;
    // 0x0000FF is red.
    fHpColor::setBackColor(field(QStringLiteral("PicLinkColor(0)")), 0x123456);
    fHpColor::setBackColor(field(QStringLiteral("PicBackColor(4)")), 0x123456);
    button(QStringLiteral("pbClear(3)"))->click();
    button(QStringLiteral("pbClear(6)"))->click();
    EXPECT_EQ(back(QStringLiteral("PicLinkColor(0)")), 0xFF0000);
    EXPECT_EQ(fore(QStringLiteral("lblEkiToTop")), 0xFF0000);
    EXPECT_EQ(back(QStringLiteral("PicBackColor(4)")), 0x0000FF);
}

TEST_F(HpColorPicking, PointersTellWhatAClickDoes) {
    ASSERT_NE(openFromMenu(), nullptr);
    // The moves come first and the checks after them, because moving on to another label must not
    // take the pointer off the previous one.
    move(QStringLiteral("lblSyubetu1Bg(1)"), {3, 3});
    move(QStringLiteral("lblTokuTitleBg"), {3, 3});
    move(QStringLiteral("lblEnsenFont(0)"), {3, 3});
    EXPECT_EQ(pointer(QStringLiteral("lblSyubetu1Bg(1)")), QStringLiteral("bottle"));
    EXPECT_EQ(pointer(QStringLiteral("lblEnsenFont(0)")), QStringLiteral("pen"));
    // The pointer property is just a name; the cursor's pixmap shows that the widget really
    // received the picture.
    EXPECT_FALSE(field(QStringLiteral("lblEnsenFont(0)"))->cursor().pixmap().isNull());

    // Text mode on the station list: the edit icon over a captioned title only.
    button(QStringLiteral("ssMode(1)"))->click();
    move(QStringLiteral("lblEkiTtlFont(0)"), {2, 2});
    move(QStringLiteral("lblEkiTtlFont(5)"), {2, 2});
    move(QStringLiteral("lblTitle(1)"), {2, 2});
    EXPECT_EQ(pointer(QStringLiteral("lblEkiTtlFont(0)")), QStringLiteral("edit"));
    EXPECT_EQ(pointer(QStringLiteral("lblEkiTtlFont(5)")), QString());
    EXPECT_EQ(pointer(QStringLiteral("lblTitle(1)")), QString());

    // The right edge counts as inside; beyond it nothing changes.
    QWidget* odd = field(QStringLiteral("lblEkiOddBg(0)"));
    button(QStringLiteral("ssMode(0)"))->click();
    // Called directly to pass a point beyond the label. For a width w, w + 1 is refused and w is
    // accepted, although the last pixel column is w - 1.
    editor->PreviewLabel_MouseMove(odd, QPointF(odd->width() + 1, 1));
    EXPECT_EQ(pointer(QStringLiteral("lblEkiOddBg(0)")), QString());
    editor->PreviewLabel_MouseMove(odd, QPointF(odd->width(), odd->height()));
    EXPECT_EQ(pointer(QStringLiteral("lblEkiOddBg(0)")), QStringLiteral("bottle"));

    // Over the list picture itself the twelve arrays go back; the featured title stays.
    move(QStringLiteral("picIchiran"), {1, 1});
    EXPECT_EQ(pointer(QStringLiteral("lblSyubetu1Bg(1)")), QString());
    EXPECT_EQ(pointer(QStringLiteral("lblEnsenFont(0)")), QString());
    EXPECT_TRUE(field(QStringLiteral("lblEnsenFont(0)"))->cursor().pixmap().isNull());
    EXPECT_EQ(pointer(QStringLiteral("lblTokuTitleBg")), QStringLiteral("bottle"));
}

TEST_F(HpColorPicking, ChosenBackgroundIsPublishedUnderItsKindAreaAndOwnExtension) {
    hpSetting(QStringLiteral("HomePage"), QStringLiteral("AttestMode"), QStringLiteral("1"));
    QDir().mkpath(folder.path(QStringLiteral("pictures")));
    const QString wall = folder.path(QStringLiteral("pictures\\wall.JPG"));
    QImage(640, 480, QImage::Format_RGB32).save(wall, "JPEG");
    picture(QStringLiteral("z_kaiin_bukken_bg.gif"));
    picture(QStringLiteral("z_kaiin_bukken_bg2.png"));
    ASSERT_NE(openFromMenu(), nullptr);
    // OpMode picks the area and opSyu the kind. The page arrays are indexed by kind * 2 + area, so
    // kind 1 with area 1 is entry 3 below.
    switchBy(QStringLiteral("OpMode(1)"));
    switchBy(QStringLiteral("opSyu(1)"));
    QString startFolder, filter;
    // Notes the folder and filter the editor asks for and gives the same file at both calls, so
    // startFolder always describes the latest chooser.
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        startFolder = r.folder;
        filter = r.filter;
        return wall;
    });
    button(QStringLiteral("pbSansyo(0)"))->click();
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
    // The dialog opens on every file (a .png is listed at once).
    EXPECT_EQ(filter.section(QStringLiteral(";;"), 0, 0), QStringLiteral("すべてのファイル (*)"));
    EXPECT_EQ(QDir(startFolder), QDir(folder.path(QStringLiteral("Html\\option"))));
    // Field 4 of a page holds the background's extension, with its dot and in the case of the
    // chosen file; field 3 holds the background colour.
    EXPECT_EQ(editor->ListPageValues[3][4], QStringLiteral(".JPG"));
    // 640 x 480 is brought to a width of 619: 480 * 619 / 640 = 464.25, so 464. The thumbnail is
    // brought to 77: 480 * 77 / 640 = 57.75, so 58.
    EXPECT_EQ(field<QLabel>(QStringLiteral("PicPreView(0)"))->pixmap().size(), QSize(619, 464));
    auto* thumb = field(QStringLiteral("ImgBackGround(0)"));
    EXPECT_EQ(thumb->size(), QSize(77, 58));
    EXPECT_FALSE(QFile::exists(ProcessFolders::path(QStringLiteral("hpcolor")) + QStringLiteral("remake.jpg")));

    HpPageSetting r = record(1, 1);
    // Collecting the controls also publishes the chosen file, so this call changes the option
    // folder besides filling r.
    editor->ControlsToSetting(r, 1, 1, false);
    const QDir option(folder.path(QStringLiteral("Html\\option")));
    // The wildcard would list a z_kaiin_bukken_bg.gif and the bg2.png too. A single name means
    // that no older background is left beside the new one, which keeps its upper case extension.
    EXPECT_EQ(option.entryList({QStringLiteral("z_kaiin_bukken_bg*")}), QStringList{QStringLiteral("z_kaiin_bukken_bg.JPG")});
    // Publishing copies the file, so the picture the user chose stays where it was.
    EXPECT_TRUE(QFile::exists(wall));
    // The next chooser opens where the last file came from.
    button(QStringLiteral("pbSansyo(3)"))->click();
    EXPECT_EQ(QDir(startFolder), QDir(folder.path(QStringLiteral("pictures"))));
}

TEST_F(HpColorPicking, FileWithoutItsOwnExtensionIsRefused) {
    // The dot sits in the folder name. A search for the last dot in the whole path would find that
    // one and take part of the path for an extension.
    QDir().mkpath(folder.path(QStringLiteral("a.b")));
    const QString noSuffix = folder.path(QStringLiteral("a.b\\wall"));
    // The format is named because QImage::save would otherwise derive it from the extension, which
    // is missing here.
    QImage(10, 10, QImage::Format_RGB32).save(noSuffix, "PNG");
    ASSERT_NE(openFromMenu(), nullptr);
    for (const QString& chosen : {noSuffix, folder.path(QStringLiteral("wall.toolong"))}) {
        SCOPED_TRACE(chosen.toStdString());
        boxes.clear();
        FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return chosen; });
        button(QStringLiteral("pbSansyo(0)"))->click();
        ASSERT_EQ(titles(), QStringList{QStringLiteral("エラー情報")});
        EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNo："))) << boxes[0].prompt.toStdString();
        // A refusal must not leave the page half changed: neither the extension nor the entry in
        // ImageFileTable may be filled.
        EXPECT_TRUE(editor->ListPageValues[0][4].isEmpty());
        EXPECT_TRUE(editor->ImageFileTable[0][8].isEmpty());
    }
}

TEST_F(HpColorPicking, DefaultsResetOnlyTheShownPageOfTheShownRecord) {
    hpSetting(QStringLiteral("HomePage"), QStringLiteral("AttestMode"), QStringLiteral("1"));
    ASSERT_NE(openFromMenu(), nullptr);
    auto* tabs = field<QTabWidget>(QStringLiteral("ssat"));
    tabs->setCurrentIndex(2);
    // A colour unlike either default, so that the Cancel below can be seen to change nothing.
    fHpColor::setBackColor(field(QStringLiteral("lblShoTtlBg(0)")), 0x010203);

    answers = {MsgBox::vbCancel};
    button(QStringLiteral("pbShokika"))->click();
    EXPECT_EQ(back(QStringLiteral("lblShoTtlBg(0)")), 0x010203);
    ASSERT_EQ(titles(), QStringList{QStringLiteral("ホームページ色編集")});
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("物件詳細情報を初期の色に戻します。\r\nよろしいですか？"));

    // The default title colour differs by area. 0xC1BFFF of area 1 is the text FFBFC1 expected
    // from the record at the end.
    const struct {
        int area;
        qint32 title;
    } cases[] = {{0, 0xFFEEDD}, {1, 0xC1BFFF}};
    for (const auto& c : cases) {
        switchBy(QStringLiteral("OpMode(%1)").arg(c.area));
        switchBy(QStringLiteral("opSyu(2)"));
        // The button resets the page in front, so the detail tab is selected again after the
        // switches.
        tabs->setCurrentIndex(2);
        // Planted so that the reset has a background to remove. The index is kind 2 * 2 + area, so
        // 4 or 5.
        editor->DetailPageValues[4 + c.area][4] = QStringLiteral(".gif");
        // The second round starts from a page that already has the defaults and must give the same
        // result.
        for (int round = 0; round < 2; ++round) {
            answers = {MsgBox::vbOK};
            button(QStringLiteral("pbShokika"))->click();
            EXPECT_EQ(back(QStringLiteral("lblShoTtlBg(3)")), c.title) << c.area;
            EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtFont(2)"))->text(), QStringLiteral("ＭＳ Ｐゴシック,12,False,False"));
            EXPECT_EQ(field<QLineEdit>(QStringLiteral("TxBorderWidth(2)"))->text(), QStringLiteral("2"));
            EXPECT_EQ(editor->DetailPageValues[4 + c.area][3], QStringLiteral("FFFFFF"));
            EXPECT_TRUE(editor->DetailPageValues[4 + c.area][4].isEmpty());
        }
    }
    // The list page of the record shown and the detail values of the others stay.
    EXPECT_EQ(back(QStringLiteral("lblEnsenBg(0)")), fHpColor::ColorValue(record(2, 1).IchiranTitle.BackColor));
    // The case of the letters tells the records apart: a reset writes FFFFFF, an untouched record
    // still has ffffff.
    EXPECT_EQ(editor->DetailPageValues[0][3], QStringLiteral("ffffff"));
    HpPageSetting r = record(2, 1);
    editor->ControlsToSetting(r, 2, 1, false);
    EXPECT_EQ(r.ShousaiTitle.BackColor, QStringLiteral("FFBFC1"));
    EXPECT_EQ(r.Description.BorderColor, QStringLiteral("C00000"));
    EXPECT_EQ(r.Description.BorderWidth, 2);
    EXPECT_EQ(r.Description.bc, QStringLiteral("FFFFFF"));
}

} // namespace
} // namespace HpWinTest
