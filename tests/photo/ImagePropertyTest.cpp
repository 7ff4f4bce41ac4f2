// The image property settings of SysDat<n>.ini as the photo register reads and
// writes them.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>

#include "PhotoFixture.h"
#include "core/config/SettingsPaths.h"
#include "core/input/cSpinBox.h"
#include "image/cJpegParams.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/IniFile.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Most tests here go the whole way round: write keys with set(), open the window, close it so that
// it writes its settings back, and read the file with key(). Others call cJpegParams or
// cImageProperty on the same file without a window.
class ImagePropertyTest : public PhotoFixture {
protected:
    void SetUp() override {
        PhotoFixture::SetUp();
        QDir().mkpath(native(QStringLiteral("system")));
        ini = SettingsPaths::sysDatFile();
    }
    QString key(const char* section, const char* name) {
        IniFile::clearCache();
        return IniFile::readString(AppEnv::nativePath(ini), QString::fromLatin1(section), QString::fromUtf8(name),
                                   QStringLiteral("<none>"));
    }
    void set(const char* section, const char* name, const QString& value) {
        IniFile::writeString(AppEnv::nativePath(ini), QString::fromLatin1(section), QString::fromUtf8(name), value);
    }
    // The number in a name such as optSavePriority(1) is the stored value the button stands for,
    // so a pressed button shows which value was read.
    bool pressed(fPictMast* w, const QString& name) { return w->findChild<QAbstractButton*>(name)->isChecked(); }

    QString ini;
};

// Opens the window with no settings written by the test and checks three stages: the values shown,
// the keys written by the first read, and those added when the window closes.
TEST_F(ImagePropertyTest, AFreshFileGivesThePanelDefaults) {
    fPictMast* w = open(1);
    EXPECT_EQ(w->findChild<QSlider*>(QStringLiteral("slidJpegQuantum"))->value(), 75);
    EXPECT_EQ(w->findChild<VbTextBox*>(QStringLiteral("txtJpegFileSize"))->text(), QStringLiteral("100"));
    EXPECT_TRUE(pressed(w, QStringLiteral("optSavePriority(1)")));
    EXPECT_TRUE(pressed(w, QStringLiteral("optJpegSubsamp(2)")));
    EXPECT_TRUE(pressed(w, QStringLiteral("rbtnSaveCategory(2)")));
    EXPECT_TRUE(pressed(w, QStringLiteral("optAspectResize(0)")));
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("chkNotResize"))->isChecked());
    EXPECT_TRUE(pressed(w, QStringLiteral("optSelectResize(1)")));
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("cobFixedSize"))->currentText(), QStringLiteral("320 × 240"));
    EXPECT_EQ(w->oSpecWidth->Value(), 640);
    EXPECT_EQ(w->oSpecHeight->Value(), 640);
    EXPECT_EQ(w->oRatioSize->Value(), 1.0);
    EXPECT_EQ(w->findChild<VbTextBox*>(QStringLiteral("txtRatioSize"))->text(), QStringLiteral("1.0"));
    EXPECT_EQ(w->SecretFont.family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(w->SecretFont.pointSizeF(), 9);
    EXPECT_EQ(w->oSecretOpacity->Value(), 30);
    EXPECT_TRUE(pressed(w, QStringLiteral("optSecretBorder(0)")));
    EXPECT_TRUE(pressed(w, QStringLiteral("optSecretAlign(0)")));
    EXPECT_TRUE(pressed(w, QStringLiteral("optSecretAlignPos(0)")));
    EXPECT_EQ(w->oSecretAlignWidth->Value(), 100);
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("SSActiveTabs1"))->isVisible());
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
    // One header row, four plans and 21 photos make 26 rows, numbered 0 to 25. The last one serves
    // photo 21 and those after it.
    ASSERT_EQ(grid->Rows(), 1 + 4 + 21);
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("間取1"));
    EXPECT_EQ(grid->TextMatrix(3, 2), QStringLiteral("間取3"));
    EXPECT_EQ(grid->TextMatrix(25, 2), QStringLiteral("写真21以降"));
    // The mark says that a numbered set has its own values. It is looked at before the window
    // closes, since the first read has to write it.
    EXPECT_EQ(key("ImageProperty", "JpegParamsApplied1"), QStringLiteral("1"));
    EXPECT_EQ(key("ImageProperty", "JpegParamsApplied2"), QStringLiteral("1"));
    // The sets' own keys are there right after the first read, with the master values.
    EXPECT_EQ(key("ImageProperty", "SavePriority1"), QStringLiteral("1"));
    EXPECT_EQ(key("ImageProperty", "JpegQuantum2"), QStringLiteral("75"));
    // Closing writes the settings back, so the keys below appear now. Slot 3 has no resize switch
    // and gets no key, while its comment key is written empty; the two results differ on purpose.
    w->close();
    EXPECT_EQ(key("ResizeSet", "ResSet0"), QStringLiteral("0"));
    EXPECT_EQ(key("ResizeSet", "ResSet3"), QStringLiteral("<none>"));
    EXPECT_EQ(key("DefaultEasyComment", "ImageDef_k_3"), QString());
}

TEST_F(ImagePropertyTest, ASetReadFromTheMasterKeysGetsThemAtOnce) {
    set("ImageProperty", "JpegQuantum", QStringLiteral("60"));
    set("ImageProperty", "SavePriority", QStringLiteral("0"));
    set("ImageProperty", "JpegFileSize", QStringLiteral("250"));
    // Set 1 has no mark yet, so it is filled from the keys without a number, which are then copied
    // to the numbered keys along with the mark.
    const cJpegParams first = cJpegParams::ReadSet(1, ini);
    EXPECT_EQ(first.JpegQuantum(), 60);
    // A reader after the mark (another window, or after a crash) sees the same values.
    EXPECT_EQ(key("ImageProperty", "JpegParamsApplied1"), QStringLiteral("1"));
    EXPECT_EQ(key("ImageProperty", "JpegQuantum1"), QStringLiteral("60"));
    EXPECT_EQ(key("ImageProperty", "SavePriority1"), QStringLiteral("0"));
    EXPECT_EQ(key("ImageProperty", "JpegFileSize1"), QStringLiteral("250"));
    const cJpegParams second = cJpegParams::ReadSet(1, ini);
    EXPECT_EQ(std::tuple(second.SavePriority(), second.JpegQuantum(), second.JpegFileSize()), std::tuple(0, 60, 250));
    // Changing the master afterwards no longer reaches the set.
    set("ImageProperty", "JpegQuantum", QStringLiteral("90"));
    // The master now says 90, but set 1 is marked and answers from JpegQuantum1, still 60.
    EXPECT_EQ(cJpegParams::ReadSet(1, ini).JpegQuantum(), 60);
}

// Opens and closes the window without touching anything, so what is in the file afterwards is the
// value as it was read. The import controller differs: it applies a stored RatioSize of 0 as it is
// and warns, where the panel makes it 0.1.
TEST_F(ImagePropertyTest, ValuesOutsideTheirRangesReadAsTheNearestOrTheDefault) {
    struct Case {
        const char* key;
        const char* stored;
        const char* written;
    };
    // Sizes and amounts go to the nearest limit: 9000 becomes 4096 and an opacity of 150 becomes
    // 100. Choices fall back to their default: SelectResize 7 becomes 1 and JpegSubsamp 0 becomes
    // 2. The font size loses its fraction, 10.5 to 10, while a ratio of 1.5 is within range and
    // stays.
    const Case cases[] = {
        {"JpegSubsamp", "0", "2"},  {"RatioSize", "0", "0.1"},      {"RatioSize", "abc", "0.1"},
        {"RatioSize", "1.5", "1.5"}, {"SpecWidth", "9000", "4096"}, {"FontSize", "10.5", "10"},
        {"SelectResize", "7", "1"}, {"SecretAlignPos", "9", "0"},   {"AspectResize", "-1", "0"},
        {"FixedSize", "-3", "0"},   {"FixedSize", "8", "0"},        {"SecretOpacity", "150", "100"},
    };
    for (const Case& c : cases) {
        set("ImageProperty", c.key, QString::fromLatin1(c.stored));
        fPictMast* w = open(1);
        w->close();
        EXPECT_EQ(key("ImageProperty", c.key), QString::fromLatin1(c.written)) << c.key << "=" << c.stored;
    }
    // A comment of a slot without one is dropped; the others come back.
    set("DefaultEasyComment", "ImageDef_k_3", QStringLiteral("図面"));
    set("DefaultEasyComment", "ImageDef_z_5", QStringLiteral("外観"));
    const cImageProperty p = cImageProperty::Read(ini);
    // The first index is 0 for the k keys and 1 for the z keys, the second is the slot.
    EXPECT_EQ(p.DefaultEasyComment[0][3], QString());
    EXPECT_EQ(p.DefaultEasyComment[1][5], QStringLiteral("外観"));
    // Writing back clears the stored text of slot 3 in the file as well, leaving the key present
    // but empty.
    p.Write(ini);
    EXPECT_EQ(key("DefaultEasyComment", "ImageDef_k_3"), QString());
    EXPECT_EQ(key("DefaultEasyComment", "ImageDef_z_5"), QStringLiteral("外観"));
}

} // namespace

// The resize options stand in the order with the check box between them: with either option
// chosen, Tab and Shift+Tab reach the check box and the chosen option in the order shown.
TEST_F(ImagePropertyTest, TabWalksTheResizeOptionsAndTheirCheckBoxInTheirOrder) {
    fPictMast* w = open(1);
    w->show();
    w->activateWindow();
    // Qt gives keyboard focus only within an active window; without this wait the focus checks
    // below could fail for reasons outside the tab order.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The settings panel is hidden when the window opens. The resize tool brings it up, and hidden
    // controls would be passed over by Tab.
    w->ssBar_ToolClick(QStringLiteral("ID_Resize"));
    QApplication::processEvents();
    auto* notResize = w->findChild<QCheckBox*>(QStringLiteral("chkNotResize"));
    ASSERT_TRUE(notResize->isVisible());
    // The order shown is option 0, check box, option 1. From option 1 the check box is reached
    // with Shift+Tab and left with Tab; from option 0 it is the other way round.
    const struct {
        int chosen;
        bool checkBoxFirst;  // the check box stands before the chosen option
    } cases[] = {{1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        auto* option = w->findChild<QRadioButton*>(QStringLiteral("optAspectResize(%1)").arg(c.chosen));
        // The click lands near the left edge, on the round mark, because a click to the right of
        // the label would not press the button.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        ASSERT_TRUE(option->isChecked());
        ASSERT_EQ(QApplication::focusWidget(), option);
        // Tab stops at the chosen button of a radio group and passes over the others, so each
        // option is tested while it is the chosen one.
        QTest::keyClick(option, Qt::Key_Tab, c.checkBoxFirst ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), notResize);
        QTest::keyClick(notResize, Qt::Key_Tab, c.checkBoxFirst ? Qt::NoModifier : Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), option);
    }
}
