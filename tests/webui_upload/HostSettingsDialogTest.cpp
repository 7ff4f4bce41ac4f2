// The host settings dialog: what it writes, and that the password is never shown.
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "core/config/SysFile.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "support/TempAppFolder.h"
#include "webui/upload/FtpHostSettingsDialog.h"

namespace {

// Drives the real host settings dialog through its widgets and then checks the settings file it
// leaves behind. A test passes open() a step, which is installed as the show hook and acts on the
// dialog where the user would. Each open() builds a new dialog, so a second one shows what was
// stored and not what the first still held. The checks read the file directly through stored() for
// the written form, and through FtpHosts::load for the values the upload gets. Message boxes are
// collected in boxes, so a test can also prove that none appeared.
class HostDialog : public ::testing::Test {
protected:
    TempAppFolder folder;
    QStringList boxes;
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        // The hook is static and outlives the dialog, so it is emptied here to keep one test's
        // step out of the next.
        FtpHostSettingsDialog::setShowHook({});
        MsgBox::setHandler({});
    }
    // Opens the dialog and runs the step in place of the user.
    void open(const std::function<void(FtpHostSettingsDialog&)>& step) {
        // The hook has to be in place before showModal, which otherwise has no step to run.
        FtpHostSettingsDialog::setShowHook(step);
        FtpHostSettingsDialog dialog;
        dialog.showModal();
    }
    QString stored(const QString& section, const QString& key) const {
        // The marker tells a key that was never written from one stored with an empty value.
        return IniFile::value(AppEnv::nativePath(FtpHosts::filePath()), section, key).value_or(QStringLiteral("<none>"));
    }
};

TEST_F(HostDialog, PasswordIsStoredScrambledNeverShownAndKeptWhenLeftEmpty) {
    open([](FtpHostSettingsDialog& d) {
        // The blanks around the name are deliberate: they must be gone both after switching names
        // and in the file.
        d.hostBox()->setText(QStringLiteral(" ftp.example.jp "));
        d.portBox()->setValue(2121);
        d.userBox()->setText(QStringLiteral("office"));
        d.passwordBox()->setText(QStringLiteral("Site-pw 1"));
        d.remoteDirBox()->setText(QStringLiteral("public_html"));
        // The second name, edited before saving both.
        d.nameList()->setCurrentIndex(1);
        // The new name starts empty, so the first name's host has not leaked into it.
        EXPECT_TRUE(d.hostBox()->text().isEmpty());
        d.hostBox()->setText(QStringLiteral("search.example.jp"));
        d.userBox()->setText(QStringLiteral("sorter"));
        // The entry is found by its stored value, not its row, so the order of the list may
        // change.
        d.securityList()->setCurrentIndex(d.securityList()->findData(0));
        d.nameList()->setCurrentIndex(0);
        // Coming back shows the unsaved edit: the dialog keeps the edits of each name until save()
        // writes them together.
        EXPECT_EQ(d.hostBox()->text(), QStringLiteral(" ftp.example.jp ").trimmed());
        EXPECT_TRUE(d.save());
    });
    EXPECT_EQ(stored(QStringLiteral("@kelto2000"), QStringLiteral("Host")), QStringLiteral("ftp.example.jp"));
    EXPECT_EQ(stored(QStringLiteral("@kelto2000"), QStringLiteral("Port")), QStringLiteral("2121"));
    // The step never touched this choice for the first name, so 1 is the dialog's own default.
    EXPECT_EQ(stored(QStringLiteral("@kelto2000"), QStringLiteral("Security")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("@kelto2000"), QStringLiteral("Password")), SysFile::ProtectPassword(QStringLiteral("Site-pw 1")));
    // Together with the line above, this proves that ProtectPassword really changes the text.
    EXPECT_NE(stored(QStringLiteral("@kelto2000"), QStringLiteral("Password")), QStringLiteral("Site-pw 1"));
    EXPECT_EQ(stored(QStringLiteral("kelto_search"), QStringLiteral("Security")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("kelto_search"), QStringLiteral("User")), QStringLiteral("sorter"));
    // A name nobody edited gets no Host key.
    EXPECT_EQ(stored(QStringLiteral("kelto_flash"), QStringLiteral("Host")), QStringLiteral("<none>"));
    EXPECT_EQ(FtpHosts::load(QStringLiteral("@kelto2000")).password, QStringLiteral("Site-pw 1"));

    // Reopened: the box is empty and masked; saving with it empty keeps the password.
    open([](FtpHostSettingsDialog& d) {
        EXPECT_EQ(d.hostBox()->text(), QStringLiteral("ftp.example.jp"));
        // An empty box has to mean "keep the stored password", since the user cannot see that one
        // exists.
        EXPECT_TRUE(d.passwordBox()->text().isEmpty());
        EXPECT_EQ(d.passwordBox()->echoMode(), QLineEdit::Password);
        d.remoteDirBox()->setText(QStringLiteral("www"));
        EXPECT_TRUE(d.save());
    });
    EXPECT_EQ(stored(QStringLiteral("@kelto2000"), QStringLiteral("RemoteDir")), QStringLiteral("www"));
    EXPECT_EQ(FtpHosts::load(QStringLiteral("@kelto2000")).password, QStringLiteral("Site-pw 1"));

    // A new password replaces it; cancelling writes nothing.
    open([](FtpHostSettingsDialog& d) {
        d.passwordBox()->setText(QStringLiteral("New-pw"));
        EXPECT_TRUE(d.save());
    });
    EXPECT_EQ(FtpHosts::load(QStringLiteral("@kelto2000")).password, QStringLiteral("New-pw"));
    open([](FtpHostSettingsDialog& d) {
        d.hostBox()->setText(QStringLiteral("other.example.jp"));
        d.passwordBox()->setText(QStringLiteral("Not-saved"));
        d.reject();
    });
    // Host and password were both edited before reject(), so both must still have their earlier
    // values.
    EXPECT_EQ(FtpHosts::load(QStringLiteral("@kelto2000")).host, QStringLiteral("ftp.example.jp"));
    EXPECT_EQ(FtpHosts::load(QStringLiteral("@kelto2000")).password, QStringLiteral("New-pw"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HostDialog, AHostNameThatIsNoHostIsRefused) {
    open([](FtpHostSettingsDialog& d) {
        d.nameList()->setCurrentIndex(2);
        d.hostBox()->setText(QStringLiteral("user@ftp.example.jp/dir"));
        // Moves away from the wrong entry, so save() must check names that are not on display.
        d.nameList()->setCurrentIndex(0);
        EXPECT_FALSE(d.save());
        // The dialog shows the name with the wrong value.
        EXPECT_EQ(d.nameList()->currentIndex(), 2);
    });
    EXPECT_EQ(boxes, QStringList{QStringLiteral("ホスト名が正しくありません。")});
    // The refused value did not reach the file either.
    EXPECT_EQ(stored(QStringLiteral("kelto_flash"), QStringLiteral("Host")), QStringLiteral("<none>"));
}

TEST_F(HostDialog, InquiryFormSettingIsOfferedWithItsOwnFolder) {
    open([](FtpHostSettingsDialog& d) {
        // After the run's three names and the page output's "placement".
        const int row = d.nameList()->findData(QStringLiteral("kelto_inquiry"));
        // Rows count from 0, so three names and "placement" put this one at 4. A failed ASSERT
        // leaves only the lambda; the check after open() still runs.
        ASSERT_EQ(row, 4);
        d.nameList()->setCurrentIndex(row);
        // The default folder appears as a placeholder, so the box itself stays empty until the
        // user types a folder.
        EXPECT_EQ(d.localDirBox()->placeholderText(), AppEnv::nativePath(AppFolder() + QStringLiteral("inquiry\\")));
        d.hostBox()->setText(QStringLiteral("form.example.jp"));
        d.userBox()->setText(QStringLiteral("form"));
        EXPECT_TRUE(d.save());
    });
    EXPECT_EQ(stored(QStringLiteral("kelto_inquiry"), QStringLiteral("Host")), QStringLiteral("form.example.jp"));
}

} // namespace

namespace {

TEST_F(HostDialog, ThePlacementSettingIsOfferedAndStoredWithItsFolder) {
    open([](FtpHostSettingsDialog& d) {
        const int index = d.nameList()->findData(QStringLiteral("placement"));
        // findData returns -1 for an unknown name; the exact row does not matter here.
        ASSERT_GE(index, 0);
        d.nameList()->setCurrentIndex(index);
        d.hostBox()->setText(QStringLiteral("pm.example.jp"));
        d.userBox()->setText(QStringLiteral("pm"));
        EXPECT_TRUE(d.save());
    });
    EXPECT_EQ(stored(QStringLiteral("placement"), QStringLiteral("Host")), QStringLiteral("pm.example.jp"));
    // The default keeps the application's backslash form; the dialog's placeholder is the
    // converted native path.
    EXPECT_EQ(FtpHosts::defaultLocalDir(QStringLiteral("placement")), AppFolder() + QStringLiteral("Placement\\"));
}

} // namespace
