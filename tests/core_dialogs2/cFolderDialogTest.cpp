/*
 * Tests the folder dialog on a real temporary folder tree, both through its properties and through
 * the FolderBrowser window it opens. A root, given by ID or by path, limits what can be picked,
 * and the folder path serves as the starting point and as the result. FolderBrowse blocks while
 * the browser is open, so the script is handed to whenOpen beforehand and ends by clicking OK or
 * Cancel.
 */
#include "core/dialogs/cFolderDialog.h"
#include "core/dialogs/mFolderDialog.h"

#include "core_dialogs2/DialogTestHelpers.h"
#include "platform/dialogs/FolderBrowser.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace DialogTest;

namespace {

struct FolderDialogTest : ::testing::Test {
    QTemporaryDir dir;
    // The cleaned path has forward slashes and no trailing one, so it can be compared as text with
    // the paths the dialog returns. It is read from dir, which must be declared first.
    QString base = QDir::cleanPath(dir.path());
    void SetUp() override {
        QDir(base).mkpath(QStringLiteral("backup/daily"));
        QDir(base).mkpath(QStringLiteral("other"));
    }
};

} // namespace

TEST_F(FolderDialogTest, PathsThatDoNotResolveChangeNothing) {
    cFolderDialog d;
    EXPECT_EQ(d.RootFolderID(), 0);
    EXPECT_TRUE(d.FolderPath().isEmpty()); // the desktop has no path of its own
    d.setFolderPath(base + QStringLiteral("/backup"));
    EXPECT_EQ(d.FolderPath(), base + QStringLiteral("/backup"));
    // A folder that does not exist is ignored without an error, and the last valid path stays.
    d.setFolderPath(base + QStringLiteral("/missing"));
    EXPECT_EQ(d.FolderPath(), base + QStringLiteral("/backup"));
    // An unknown ID is reported by the return value and leaves the path alone as well.
    EXPECT_FALSE(d.FolderIDSet(9999));
    EXPECT_EQ(d.FolderPath(), base + QStringLiteral("/backup"));

    d.setRootFolderPath(base);
    // A root set by path has no ID of its own and reports -1. An unknown ID leaves that state,
    // while ID 0 returns to the desktop and clears the root path.
    EXPECT_EQ(d.RootFolderID(), -1);
    EXPECT_EQ(d.RootFolderPath(), base);
    d.setRootFolderID(9999);
    EXPECT_EQ(d.RootFolderID(), -1);
    d.setRootFolderID(0);
    EXPECT_EQ(d.RootFolderID(), 0);
    EXPECT_TRUE(d.RootFolderPath().isEmpty());
}

TEST_F(FolderDialogTest, BrowseShowsPathInStatusLineAndTakesTheChoice) {
    cFolderDialog d;
    d.setRootFolderPath(base);
    d.setFolderPath(base + QStringLiteral("/backup"));
    d.setDialogTitle(QStringLiteral("保存先のフォルダを選択してください"));
    d.setDialogCaption(QStringLiteral("バックアップ"));
    d.setDialogStyle(mFolderDialog::GetWindowsVersion() >= 5 ? 772 : 4);
    whenOpen<FolderBrowser>([this](FolderBrowser& b) {
        EXPECT_EQ(b.windowTitle(), QStringLiteral("バックアップ"));
        EXPECT_EQ(child<QLabel>(b, QStringLiteral("lblTitle"))->text(), QStringLiteral("保存先のフォルダを選択してください"));
        auto* status = child<QLabel>(b, QStringLiteral("lblStatus"));
        EXPECT_FALSE(status->isHidden());
        EXPECT_EQ(status->text(), base + QStringLiteral("/backup")); // the start folder is preselected
        // The temporary folder's parent lies above base, so the browser has to refuse it although
        // the folder exists.
        EXPECT_FALSE(b.selectFolder(QDir::tempPath() + QStringLiteral("/../"))); // outside the root
        EXPECT_TRUE(b.selectFolder(base + QStringLiteral("/backup/daily")));
        EXPECT_EQ(status->text(), base + QStringLiteral("/backup/daily"));
        EXPECT_TRUE(child<QPushButton>(b, QStringLiteral("pbOk"))->isEnabled());
        // The click ends the modal loop, and with it the FolderBrowse call waiting below.
        child<QPushButton>(b, QStringLiteral("pbOk"))->click();
    });
    EXPECT_TRUE(d.FolderBrowse());
    EXPECT_EQ(d.FolderPath(), base + QStringLiteral("/backup/daily"));
    EXPECT_EQ(d.FolderDisplayName(), QStringLiteral("daily"));

    // The browser really has another folder selected when Cancel is clicked, so the unchanged path
    // and display name show that the selection was discarded.
    whenOpen<FolderBrowser>([this](FolderBrowser& b) {
        EXPECT_TRUE(b.selectFolder(base + QStringLiteral("/other")));
        child<QPushButton>(b, QStringLiteral("pbCancel"))->click();
    });
    EXPECT_FALSE(d.FolderBrowse());
    EXPECT_EQ(d.FolderPath(), base + QStringLiteral("/backup/daily"));
    EXPECT_EQ(d.FolderDisplayName(), QStringLiteral("daily"));
}

TEST(FolderBrowserTest, OkNeedsAPathLongerThanTwoCharacters) {
    FolderBrowser b;
    EXPECT_FALSE(child<QPushButton>(b, QStringLiteral("pbOk"))->isEnabled());
    // Selecting the root folder succeeds, but its path is a single character, so OK stays
    // disabled.
    EXPECT_TRUE(b.selectFolder(QStringLiteral("/")));
    EXPECT_FALSE(child<QPushButton>(b, QStringLiteral("pbOk"))->isEnabled());
    EXPECT_TRUE(b.selectFolder(QDir::tempPath()));
    EXPECT_TRUE(child<QPushButton>(b, QStringLiteral("pbOk"))->isEnabled());
}

TEST(FolderDialogVersion, VersionIsMajorPlusMinorHundredths) {
    const float v = mFolderDialog::GetWindowsVersion();
    EXPECT_GE(v, 6.0f);
    EXPECT_EQ(v, mFolderDialog::GetWindowsVersion());
    // The minor version sits in the hundredths, so 6.1 would be 6.01 and give 0.01 * 100 = 1. A
    // float holds such a fraction inexactly, hence the comparison with the nearest whole number
    // within 0.01.
    const float hundredths = (v - float(int(v))) * 100.0f;
    EXPECT_NEAR(hundredths, float(int(hundredths + 0.5f)), 0.01f);
}
