// The binding between the six website settings records and the editor's controls,
// and the colour texts it converts with.
#include "webui_appearance/HpColorFixture.h"

namespace HpWinTest {
namespace {

// The order matters: a record's place is kind * 2 + area, with area 1 for the members. Kind 1 in
// area 1 gives 3, which is Jigyo-kaiin. The tests and the editor's picture tables use the same
// index.
const QStringList kSections{QStringLiteral("Kyojyu"), QStringLiteral("Kyojyu-kaiin"), QStringLiteral("Jigyo"),
                            QStringLiteral("Jigyo-kaiin"), QStringLiteral("Chusya"), QStringLiteral("Chusya-kaiin")};

class HpColorBinding : public HpColor {
protected:
    // The base class sets up first, then the values are stored before any test opens the editor,
    // which shows what it finds at opening.
    void SetUp() override {
        HpColor::SetUp();
        // Switches the member pages on, as three of the six records belong to them.
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("AttestMode"), QStringLiteral("1"));
        // Colour texts the editor writes back in upper case are stored that way here,
        // so that an unchanged record reads back equal.
        for (int r = 0; r < 6; ++r) {
            const QString& s = kSections[r];
            for (const QString& key : {QStringLiteral("YachinColor1"), QStringLiteral("YachinColor2"), QStringLiteral("BukkenUpdateColor"), QStringLiteral("StationUpdateColor"), QStringLiteral("DescriptionUpdateColor")})
                hpSetting(s, key, QStringLiteral("FF0000"));
            for (const QString& key : {QStringLiteral("BukkenNextUpdateColor"), QStringLiteral("StationNextUpdateColor"), QStringLiteral("DescriptionNextUpdateColor")})
                hpSetting(s, key, QStringLiteral("0000FF"));
            // One value per record, to see that the record shown is the right one.
            hpSetting(s, QStringLiteral("EkiTitle"), QStringLiteral("1%1A2B3").arg(r));
            // PicMake stays between 0 and 5, values that come back unchanged. A larger one need
            // not: 20 reads back as 8 in a test below.
            hpSetting(s, QStringLiteral("PicMake"), QString::number(r));
            hpSetting(s, QStringLiteral("StationBorderWidth"), QString::number(r + 1));
        }
    }
    // Shows (kind, area) as the user does: the area option, then the kind ribbon.
    void show(int kind, int area) {
        // The two switches go through the controls, so the editor's own handlers change the
        // record; the checks after them make sure that both arrived.
        switchBy(QStringLiteral("OpMode(%1)").arg(area));
        switchBy(QStringLiteral("opSyu(%1)").arg(kind));
        ASSERT_EQ(editor->CurrentKind, kind);
        ASSERT_EQ(editor->CurrentMode, area);
    }
    // Starts from a copy of the stored record, so whatever the controls don't write keeps its
    // stored value. The last argument, false, means a save and not a preview. Besides filling the
    // record, the call can change HpGeneralSetting and picture files.
    HpPageSetting readBack(int kind, int area) {
        HpPageSetting r = record(kind, area);
        editor->ControlsToSetting(r, kind, area, false);
        return r;
    }
};

TEST_F(HpColorBinding, EveryRecordReadsBackAsStored) {
    ASSERT_NE(openFromMenu(), nullptr);
    // Begins away from kind 0, area 0, the record other tests read straight after opening, and
    // returns to it last, so that record too is shown by a real switch.
    for (int kind : {1, 2, 0})
        for (int area : {1, 0}) {
            SCOPED_TRACE(kSections[kind * 2 + area].toStdString());
            show(kind, area);
            // Record 3, for example, holds 13A2B3. ColorValue puts red in the lowest byte, so the
            // label must have the colour number 0xB3A213.
            EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("lblEkiTtlBg(9)"))),
                      fHpColor::ColorValue(QStringLiteral("1%1A2B3").arg(kind * 2 + area)));
            EXPECT_EQ(field<QLineEdit>(QStringLiteral("TxBorderWidth(1)"))->text(), QString::number(kind * 2 + area + 1));
            // Reading the controls also writes list colour pairs into the shared HpGeneralSetting,
            // so a copy is taken first to show that an unchanged record leaves them alone.
            const HpGeneralSettingType pairs = HpGeneralSetting;
            const HpPageSetting back = readBack(kind, area);
            EXPECT_TRUE(back == record(kind, area));
            EXPECT_EQ(back.EkiTitle.BackColor, record(kind, area).EkiTitle.BackColor);
            EXPECT_EQ(back.PicMake, record(kind, area).PicMake);
            EXPECT_TRUE(HpGeneralSetting == pairs);
        }
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(HpColorBinding, StoredValuesShowAndReadBackByTheirRules) {
    // PicMake is a sum of flags: 5 ticks the layout and map boxes and leaves the picture box
    // clear. Some values are brought into line on the way: 20 ticks only chkLocalMap and returns
    // as 8, and LinkMode 2 shows as unticked and returns as 0.
    const struct {
        const char* key;
        const char* stored;
        QStringList ticked;   // boxes ticked after the record is shown
        QStringList cleared;
        std::function<bool(const HpPageSetting&)> readBack;
    } cases[] = {
        {"PicMake", "5", {QStringLiteral("ChkMakeLayOut"), QStringLiteral("chkMakeMap")}, {QStringLiteral("ChkMakePicture"), QStringLiteral("chkLocalMap")},
         [](const HpPageSetting& r) { return r.PicMake == 5; }},
        {"PicMake", "20", {QStringLiteral("chkLocalMap")}, {QStringLiteral("ChkMakeLayOut"), QStringLiteral("ChkMakePicture"), QStringLiteral("chkMakeMap")},
         [](const HpPageSetting& r) { return r.PicMake == 8; }},
        {"LinkMode", "2", {}, {QStringLiteral("ChkLink")}, [](const HpPageSetting& r) { return r.LinkMode == 0; }},
        {"LinkMode", "1", {QStringLiteral("ChkLink")}, {}, [](const HpPageSetting& r) { return r.LinkMode == 1; }},
        {"PageCutFlg", "1", {QStringLiteral("ChkPageCut")}, {}, [](const HpPageSetting& r) { return r.PageCutFlg == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        hpSetting(QStringLiteral("Kyojyu"), QString::fromLatin1(c.key), QString::fromLatin1(c.stored));
        ASSERT_NE(openFromMenu(), nullptr);
        for (const QString& name : c.ticked)
            EXPECT_TRUE(button(name)->isChecked()) << name.toStdString();
        for (const QString& name : c.cleared)
            EXPECT_FALSE(button(name)->isChecked()) << name.toStdString();
        // Two different things share a name here: the inner call is the fixture's method that
        // reads the controls, the outer one is the check kept in the table row.
        EXPECT_TRUE(c.readBack(readBack(0, 0)));
        // The editor has to go so that the next case opens a new one with its own stored value.
        // The key then returns to 0, or this case's value would still be there when the next key
        // is tried.
        delete editor.data();
        hpSetting(QStringLiteral("Kyojyu"), QString::fromLatin1(c.key), QStringLiteral("0"));
    }
}

TEST_F(HpColorBinding, LinkLabelsAreUnderlinedUnlessTheUnderlineIsSwitchedOff) {
    // Only LinkMode 1 takes the underline away. The editor is opened afresh for each mode, because
    // the setting is stored before opening.
    for (const char* mode : {"2", "1"}) {
        hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("LinkMode"), QString::fromLatin1(mode));
        ASSERT_NE(openFromMenu(), nullptr);
        // The mode is wrapped in a QByteArray so that its characters are compared and not two
        // pointers.
        for (const QString& name : {QStringLiteral("lblIchiToTop"), QStringLiteral("lblEkiToIchiran"), QStringLiteral("lblEkiToTop")})
            EXPECT_EQ(field(name)->font().underline(), QByteArray(mode) != "1") << mode;
        delete editor.data();
    }
}

TEST_F(HpColorBinding, TypedBoxesReadBackAsNumbersAndFontParts) {
    ASSERT_NE(openFromMenu(), nullptr);
    setText(QStringLiteral("TxPageCutCnt"), QString());
    // The font text is name, size, bold and italic, parted by commas. Boxes 0, 1 and 2 belong to
    // Bukken, Station and Description.
    setText(QStringLiteral("txtFont(0)"), QStringLiteral("ＭＳ Ｐゴシック,12,True,False"));
    setText(QStringLiteral("txtFont(1)"), QStringLiteral("IPAexゴシック"));
    setText(QStringLiteral("txtFont(2)"), QString());
    // These values are set by hand so that a part missing from the text can be told from one that
    // was overwritten: Station gets a name only and must keep size 10 and bold, while the empty
    // third box must leave Description's font alone.
    HpPageSetting before = record(0, 0);
    before.Station.FontSize = QStringLiteral("10");
    before.Station.FontBold = true;
    before.Description.Font = QStringLiteral("untouched");
    HpPageSetting r = before;
    r.PageCut = 25;
    editor->ControlsToSetting(r, 0, 0, false);
    EXPECT_EQ(r.PageCut, 25);  // an empty count keeps the stored page size
    EXPECT_EQ(r.Bukken.Font, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(r.Bukken.FontSize, QStringLiteral("12"));
    EXPECT_TRUE(r.Bukken.FontBold);
    EXPECT_FALSE(r.Bukken.FontItalic);
    // Only the parts present are read back.
    EXPECT_EQ(r.Station.Font, QStringLiteral("IPAexゴシック"));
    EXPECT_EQ(r.Station.FontSize, QStringLiteral("10"));
    EXPECT_TRUE(r.Station.FontBold);
    EXPECT_EQ(r.Description.Font, QStringLiteral("untouched"));

    // A day count without a number becomes 1 on any change, so it reads back as 1.
    setText(QStringLiteral("txtNewDate(0)"), QStringLiteral("x"));
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtNewDate(0)"))->text(), QStringLiteral("1"));
    editor->ControlsToSetting(r, 0, 0, false);
    EXPECT_EQ(r.NewMark1.Dates, 1);
    // The box holds two characters at most: a pasted "123" keeps "12".
    setText(QStringLiteral("txtNewDate(0)"), QStringLiteral("123"));
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtNewDate(0)"))->text(), QStringLiteral("12"));
    editor->ControlsToSetting(r, 0, 0, false);
    EXPECT_EQ(r.NewMark1.Dates, 12);
}

TEST_F(HpColorBinding, ParkingWritesOnlyItsOwnListColourPair) {
    ASSERT_NE(openFromMenu(), nullptr);
    show(2, 0);
    fHpColor::setBackColor(field(QStringLiteral("lblSyubetu1Bg(0)")), 0x0000FF);
    fHpColor::setForeColor(field(QStringLiteral("lblSyubetu1Font(0)")), 0x00FF00);
    // This second pair is coloured as well, to show that it does not reach the general settings
    // when parking is read.
    fHpColor::setBackColor(field(QStringLiteral("lblSyubetu2Bg(0)")), 0x123456);
    const HpGeneralSettingType before = HpGeneralSetting;
    HpPageSetting r = record(2, 0);
    editor->ControlsToSetting(r, 2, 0, false);
    EXPECT_EQ(HpGeneralSetting.IchiranChusya[0].BackColor, QStringLiteral("FF0000"));
    EXPECT_EQ(HpGeneralSetting.IchiranChusya[0].FontColor, QStringLiteral("00FF00"));
    // Puts the old parking pairs back into a copy of the new settings. If that copy equals the
    // earlier state, nothing but IchiranChusya was changed.
    HpGeneralSettingType others = HpGeneralSetting;
    others.IchiranChusya = before.IchiranChusya;
    EXPECT_TRUE(others == before);
}

TEST_F(HpColorBinding, InquiryLinkWithoutAddressGetsTheFormOfItsArea) {
    hpSetting(QStringLiteral("HomePage"), QStringLiteral("ToiawaseForm"), QStringLiteral("1"));
    ASSERT_NE(openFromMenu(), nullptr);
    for (int area : {1, 0}) {
        SCOPED_TRACE(area);
        show(0, area);
        // Each area has its own record, so the display is switched on again after each change of
        // area. Real clicks are used because they also enable and disable the rows checked next.
        button(QStringLiteral("chkSeigenSet"))->click();  // the rough-public display on
        button(QStringLiteral("opLinkOrMail(1)"))->click();
        EXPECT_FALSE(field(QStringLiteral("txtLinkOrMail(0)"))->isEnabled());
        EXPECT_TRUE(field(QStringLiteral("CombTarget(12)"))->isEnabled());
        // With text and address both empty, reading back fills in the defaults. The address
        // depends on the area: member pages climb two folders to reach cf_cgi2, the others one.
        setText(QStringLiteral("txtHyojiMoji(1)"), QString());
        setText(QStringLiteral("txtLinkOrMail(1)"), QString());
        const HpPageSetting r = readBack(0, area);
        EXPECT_EQ(r.SeigenHyojiLinkOrMail, 1);
        EXPECT_EQ(r.SeigenHyojiMoji, QStringLiteral("お問い合わせ"));
        EXPECT_EQ(r.SeigenHyojiAdress, area == 1 ? QStringLiteral("../../cf_cgi2/toiawase.htm") : QStringLiteral("../cf_cgi2/toiawase.htm"));
    }
    // The inquiry form needs neither text nor address; every row is disabled.
    button(QStringLiteral("opLinkOrMail(2)"))->click();
    for (const QString& name : {QStringLiteral("txtHyojiMoji(0)"), QStringLiteral("txtLinkOrMail(0)"), QStringLiteral("txtHyojiMoji(1)"), QStringLiteral("txtLinkOrMail(1)"), QStringLiteral("CombTarget(12)"), QStringLiteral("pbLinkClear(10)")})
        EXPECT_FALSE(field(name)->isEnabled()) << name.toStdString();
    // The loop ended with area 0, so that is still the record on show.
    const HpPageSetting form = readBack(0, 0);
    EXPECT_EQ(form.SeigenHyojiLinkOrMail, 2);
    EXPECT_TRUE(form.SeigenHyojiAdress.isEmpty());
}

TEST_F(HpColorBinding, ChosenIconIsPublishedOnSaveButNotForThePreview) {
    ASSERT_NE(openFromMenu(), nullptr);
    // The two pictures differ in width, 3 and 5, so the width of an installed file tells which one
    // was copied there.
    picture(QStringLiteral("chosen_logo.gif"), 3, 3);
    picture(QStringLiteral("chosen_new.gif"), 5, 5);
    const QString option = folder.path(QStringLiteral("Html\\option\\"));
    // Entries go in pairs, the extension and after it the path of the chosen file: 4 and 5 for the
    // list title, 0 and 1 for the new mark. show() isn't needed, as the kind and area passed to
    // ControlsToSetting pick the table.
    auto& images = editor->ImageFileTable[1];  // residential, member area
    images[4] = QStringLiteral(".gif");
    images[5] = option + QStringLiteral("chosen_logo.gif");
    images[0] = QStringLiteral(".gif");
    images[1] = option + QStringLiteral("chosen_new.gif");
    // A missing picture would give an empty size, and the later comparison could then match
    // without any file, so the shipped icon must be there first.
    const QSize shipped = QImage(option + QStringLiteral("k_kaiin_pic_new.gif")).size();
    ASSERT_FALSE(shipped.isEmpty());
    HpPageSetting r = record(0, 1);
    // Even for the preview the title picture is installed, but the new mark keeps its shipped file
    // until the call with false.
    editor->ControlsToSetting(r, 0, 1, true);
    EXPECT_EQ(QImage(option + QStringLiteral("k_kaiin_pic_bukenichiran.gif")).width(), 3);
    EXPECT_EQ(QImage(option + QStringLiteral("k_kaiin_pic_new.gif")).size(), shipped);
    editor->ControlsToSetting(r, 0, 1, false);
    EXPECT_EQ(QImage(option + QStringLiteral("k_kaiin_pic_new.gif")).width(), 5);
    EXPECT_TRUE(QFile::exists(option + QStringLiteral("chosen_new.gif")));
}

TEST_F(HpColorBinding, BackgroundKeepsOneFilePerPageAndARemovedOneLeavesNone) {
    ASSERT_NE(openFromMenu(), nullptr);
    const QString option = folder.path(QStringLiteral("Html\\option\\"));
    picture(QStringLiteral("k_bukken_bg.gif"));
    picture(QStringLiteral("k_bukken_bg.png"));
    picture(QStringLiteral("wall.jpg"), 4, 4);
    // The extension and the source path lie in two tables and are set together. Saving copies
    // wall.jpg to k_bukken_bg.jpg and removes the .gif and .png of the same name, so that one
    // background remains.
    editor->ListPageValues[0][4] = QStringLiteral(".jpg");
    editor->ImageFileTable[0][8] = option + QStringLiteral("wall.jpg");
    HpPageSetting r = record(0, 0);
    editor->ControlsToSetting(r, 0, 0, false);
    EXPECT_EQ(r.Bukken.bg, QStringLiteral(".jpg"));
    EXPECT_EQ(QDir(option).entryList({QStringLiteral("k_bukken_bg*")}), QStringList{QStringLiteral("k_bukken_bg.jpg")});
    EXPECT_TRUE(QFile::exists(option + QStringLiteral("wall.jpg")));

    // The installed file chosen again stays; then a removed background deletes it.
    editor->ImageFileTable[0][8] = option + QStringLiteral("k_bukken_bg.jpg");
    // Source and target are now the same file, so clearing out old backgrounds must spare it, or
    // there would be nothing left to copy.
    editor->ControlsToSetting(r, 0, 0, false);
    EXPECT_TRUE(QFile::exists(option + QStringLiteral("k_bukken_bg.jpg")));
    editor->ListPageValues[0][4].clear();
    editor->ImageFileTable[0][8].clear();
    editor->ControlsToSetting(r, 0, 0, false);
    EXPECT_TRUE(QDir(option).entryList({QStringLiteral("k_bukken_bg*")}).isEmpty());
}

// Needs no window or fixture, as the functions are static. Unusable text is met in two ways:
// SwapColorText returns an empty text unless there are exactly six characters, while ColorValue
// throws AppError.
TEST(HpColorTexts, ColourTextsSwapAndConvert) {
    const struct {
        const char* text;
        const char* swapped;
    } swaps[] = {{"ff0000", "0000ff"}, {"A0B0C0", "C0B0A0"}, {"fff", ""}, {"", ""}, {"1234567", ""}};
    for (const auto& s : swaps)
        EXPECT_EQ(fHpColor::SwapColorText(QString::fromLatin1(s.text)), QString::fromLatin1(s.swapped)) << s.text;
    EXPECT_EQ(fHpColor::ColorValue(QStringLiteral("ff0000")), 255);
    EXPECT_EQ(fHpColor::ColorValue(QStringLiteral("FFFFFF")), 16777215);
    for (const char* bad : {"fff", "gg0000", ""})
        EXPECT_THROW(fHpColor::ColorValue(QString::fromLatin1(bad)), AppError) << bad;
    // Red is the lowest byte and comes first, so 0x123456 gives 563412. The last row has four
    // bytes: the text ends with the top one, 80, and not the third, which gives 0F0080. Its value
    // doesn't fit a signed 32-bit number, hence qint64.
    const struct {
        qint64 value;
        const char* text;
    } colours[] = {{0, "000000"}, {255, "FF0000"}, {16777215, "FFFFFF"}, {0x123456, "563412"}, {qint64(0x8000000F), "0F0080"}};
    for (const auto& c : colours)
        EXPECT_EQ(fHpColor::ColorToText(c.value), QString::fromLatin1(c.text)) << c.value;
}

} // namespace
} // namespace HpWinTest
