// The detail preview with the real page generator: the page it writes is handed to the
// desktop as a file of this machine, so the browser finds it.

#include <QFileInfo>

#include "CommandsFixture.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core_os/FakeLauncher.h"

namespace {

class PreviewPage : public CommandsTest {
protected:
    // The website settings as the program's start loads them (the page's style sheets
    // take their sizes from them).
    void SetUp() override {
        CommandsTest::SetUp();
        SysFile::LoadHomepage();
    }
    void TearDown() override {
        HpGeneralSetting = HpGeneralSettingType{};
        HpKyojyu = {};
        HpJigyo = {};
        HpChusya = {};
        CommandsTest::TearDown();
    }
    FakeLauncher launcher;
};

TEST_F(PreviewPage, TheWrittenPageReachesTheDesktopAsAnExistingFile) {
    fEstMastEx* w = openOn(501);
    clearBoxes();
    w->DetailPreview();
    ASSERT_EQ(launcher.documents.size(), 1) << boxes.join(u'/').toStdString();
    const QString handed = launcher.documents.first();
    EXPECT_FALSE(handed.contains(u'\\')) << handed.toStdString();
    EXPECT_TRUE(QFileInfo(handed).isFile()) << handed.toStdString();
    EXPECT_TRUE(handed.contains(QStringLiteral("/syousai/")) && handed.endsWith(QStringLiteral("/HpUpTest.html")))
        << handed.toStdString();
}

} // namespace
