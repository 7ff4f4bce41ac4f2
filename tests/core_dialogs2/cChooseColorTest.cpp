/*
 * Checks how cChooseColor passes a chosen colour and sixteen custom colours between itself, Qt's
 * colour dialog and the ChooseColor section of SysInf.ini. ShowColor blocks while its dialog is
 * open, so a test hands its script to whenOpen first, and the script must end with accept or
 * reject. Qt keeps the custom colours in one set for the whole process, so what one dialog leaves
 * there is still present for the next.
 */
#include "core/dialogs/cChooseColor.h"

#include "core_dialogs2/DialogTestHelpers.h"
#include "support/TempAppFolder.h"
#include "platform/ini/IniFile.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>

using namespace DialogTest;

namespace {

// Packs a colour with red in the lowest byte: bgr(255, 0, 0) is 255 and bgr(0, 0, 255) is
// 16711680. Each part must lie between 0 and 255, or it spills into the next one.
constexpr qint32 bgr(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct ChooseColorTest : ::testing::Test {
    TempAppFolder app;
    // Both strings name the same file: this form goes to the ini classes, iniPath to QFile. They
    // are built from app, which therefore has to be declared before them.
    QString iniText = app.folder() + QStringLiteral("system\\SysInf.ini");
    QString iniPath = app.path(QStringLiteral("system\\SysInf.ini"));

    void SetUp() override { QDir().mkpath(app.path(QStringLiteral("system"))); }

    void writeFileBehindEngine(const QByteArray& content) {
        QFile f(iniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Drops what the ini engine remembers of this file, so that the next read sees the new
        // bytes. It has to come after the close.
        IniFile::forget(iniPath);
    }

    QString readKey(int i) {
        cPrivateProfile ini;
        ini.setFileName(iniText);
        ini.setSectionName(QStringLiteral("ChooseColor"));
        ini.setKeyName(cChooseColor::custColorKey(i));
        // The default tells a key that is absent from one that is stored.
        ini.setDefault(QStringLiteral("missing"));
        return ini.GetString();
    }
};

} // namespace

TEST(ChooseColorDefaults, NewObjectHasGreyRampAndNeedsAFile) {
    cChooseColor c;
    EXPECT_EQ(c.FileSection(), QStringLiteral("ChooseColor"));
    EXPECT_TRUE(c.FileName().isEmpty());
    EXPECT_EQ(c.Color(), 0);
    EXPECT_EQ(c.CustColors()[0], bgr(255, 255, 255));
    // The ramp falls by 16 per entry: 255 - 16 * 1 = 239, and 255 - 16 * 15 = 15 for the last.
    EXPECT_EQ(c.CustColors()[1], bgr(239, 239, 239));
    EXPECT_EQ(c.CustColors()[15], bgr(15, 15, 15));
    EXPECT_EQ(cChooseColor::custColorKey(12), QStringLiteral("CustColor(12)"));

    MessageLog log;
    // With the second argument false a file is required, and none has been set, so the call stops
    // with an error box and returns false.
    EXPECT_FALSE(c.ShowColor(nullptr, false)); // no dialog opens: no handler needed
    ASSERT_EQ(log.requests.size(), 1);
    EXPECT_EQ(log.requests[0].prompt, QStringLiteral("パラメータが不足しています"));
    EXPECT_EQ(log.requests[0].buttons & 0xF0, int(MsgBox::vbCritical));
}

TEST_F(ChooseColorTest, CustomColoursPersistAcrossObjects) {
    // The file holds entry 3 alone; the other fifteen must come from the grey ramp, such as 255 -
    // 16 * 4 = 191 for entry 4.
    writeFileBehindEngine("[ChooseColor]\r\nCustColor(3)=12345\r\n");

    cChooseColor first;
    first.setFileName(iniText);
    first.setFlags(3);
    first.setColor(bgr(255, 0, 0)); // red in the system's order
    whenOpen<QColorDialog>([](QColorDialog& d) {
        EXPECT_EQ(d.currentColor(), QColor(255, 0, 0));
        EXPECT_EQ(QColorDialog::customColor(3), QColor(0x39, 0x30, 0x00)); // 12345 = 0x003039
        EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 255, 255));
        EXPECT_EQ(QColorDialog::customColor(4), QColor(191, 191, 191));
        QColorDialog::setCustomColor(5, QColor(10, 20, 30));
        d.setCurrentColor(QColor(0, 128, 255));
        d.accept();
    });
    EXPECT_TRUE(first.ShowColor(nullptr, false));
    EXPECT_EQ(first.Color(), bgr(0, 128, 255));
    // All sixteen entries are stored, including those that were never in the file and that nobody
    // changed.
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(readKey(i), QStringLiteral("missing")) << i;
    // 10 + 256 * 20 + 65536 * 30 = 1971210, stored as decimal text.
    EXPECT_EQ(readKey(5), QString::number(bgr(10, 20, 30)));
    EXPECT_EQ(readKey(3), QStringLiteral("12345"));

    // Another user's colour dialog in between changes the shared set of the dialog.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, Qt::black);

    // A new object has to load the stored colours into Qt's shared set before its dialog opens;
    // otherwise the script would find the black ones from the loop above.
    cChooseColor second;
    second.setFileName(iniText);
    second.setColor(bgr(1, 2, 3));
    whenOpen<QColorDialog>([](QColorDialog& d) {
        EXPECT_EQ(QColorDialog::customColor(5), QColor(10, 20, 30));
        EXPECT_EQ(QColorDialog::customColor(3), QColor(0x39, 0x30, 0x00));
        QColorDialog::setCustomColor(6, QColor(1, 1, 1));
        d.reject();
    });
    EXPECT_FALSE(second.ShowColor(nullptr, false));
    EXPECT_EQ(second.Color(), bgr(1, 2, 3));              // unchanged after Cancel
    EXPECT_EQ(readKey(6), QString::number(bgr(1, 1, 1))); // written after Cancel too
    EXPECT_EQ(second.CustColors()[5], bgr(10, 20, 30));
}

TEST_F(ChooseColorTest, NoFileFlagNeitherReadsNorWrites) {
    cChooseColor c;
    cChooseColor::Colors colours = cChooseColor::defaultCustColors();
    // Entry 2 of the ramp would be 223 grey, so the script can tell that the object's own colours
    // reached the dialog.
    colours[2] = bgr(9, 8, 7);
    c.setCustColors(colours);
    whenOpen<QColorDialog>([](QColorDialog& d) {
        EXPECT_EQ(QColorDialog::customColor(2), QColor(9, 8, 7));
        d.accept();
    });
    MessageLog log;
    EXPECT_TRUE(c.ShowColor(nullptr, true));
    // No file name is set here either, yet with the second argument true this is no error.
    EXPECT_TRUE(log.requests.isEmpty());
    EXPECT_FALSE(QFile::exists(iniPath));
    EXPECT_EQ(c.CustColors()[2], bgr(9, 8, 7));
}
