/*
 * Drives the register window's MailMessage command with its outer ends replaced by recorders. A
 * template chooser supplies the subject and body, then ConfigSetting.OutlookMode picks the route:
 * 0 and 1 start the mail program, which FakeLauncher records, and 2 sends an fMailSendRequest to
 * the compose window's factory. The tests set the mode before the call and then look in
 * launcher.started or composed, checking in places that the other list stayed empty. The chooser,
 * mail program, factory and mode are shared by the whole process, so the fixture puts them back
 * after each test.
 */
#include <QDir>
// Mailing a file from the property window: the template choice, then the user's mail
// route: the system's compose window, or the desktop's mail composer with the file.

#include <QTemporaryDir>

#include "image/IImageOwner.h"
#include "CommandsFixture.h"
#include "core/config/ConfigSetting.h"
#include "core_os/FakeLauncher.h"
#include "mail/cMailOutlook.h"
#include "mail/fMailSendRequest.h"
#include "mail/templates/fSignChoice.h"
#include "platform/os/AppEnv.h"
#include "ui/WindowRegistry.h"

namespace {

class MailMessageTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        QFile f(mailer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cMailOutlook::setMailProgram(mailer);
        // Notes which form the command asked for, with the last field 1 if any of the three flags
        // is set, and answers with the text in choice instead of showing a dialog.
        fSignChoice::setChooser([this](const fSignChoice& c, bool, bool) {
            chosen << QStringLiteral("%1|%2|%3|%4|%5").arg(c.ActionNo).arg(c.PhMode).arg(c.TemplateNo).arg(c.SignNo)
                          .arg(c.CustMode || c.AgentMode || c.RegulationOnly);
            return choice;
        });
        // Returning null means no window is built; the request is only kept for the test to read.
        WindowRegistry::registerFactory<fMailSendRequest>([this](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
            composed << r;
            return nullptr;
        });
    }
    void TearDown() override {
        // The factory and the chooser hold this fixture's pointer, so they have to go before the
        // fixture does.
        WindowRegistry::unregisterFactory(u"fMailSend"_qs);
        fSignChoice::setChooser({});
        cMailOutlook::setMailProgram(QString());
        ConfigSetting.OutlookMode = 0;
        CommandsTest::TearDown();
    }
    // Must stay declared above mailer, whose initialiser calls bin.path(); members are initialised
    // in declaration order.
    QTemporaryDir bin;
    QString mailer = bin.path() + u"/xdg-email"_qs;
    FakeLauncher launcher;
    // Subject and body are parted by ||||. The blanks and line end around the subject are there to
    // show which route trims it.
    QString choice = u" 物件のご案内\r\n ||||本文です\r\n"_qs;
    QStringList chosen;
    QList<fMailSendRequest> composed;
};

TEST_F(MailMessageTest, TheDefaultMailProgramGetsTheFileAndTheChosenTexts) {
    for (int route : {0, 1}) {
        ConfigSetting.OutlookMode = qint16(route);
        launcher.started.clear();
        fEstMastEx* w = openOn(501);
        w->MailMessage(u"/tmp/図面 501.pdf"_qs);
        ASSERT_EQ(launcher.started.size(), 1);
        EXPECT_EQ(launcher.started[0].program, mailer);
        // The subject arrives trimmed while the body keeps its line end, and the path with a blank
        // in it stays one argument.
        EXPECT_EQ(launcher.started[0].arguments,
                  (QStringList{u"--utf8"_qs, u"--subject"_qs, u"物件のご案内"_qs, u"--body"_qs, u"本文です\r\n"_qs, u"--attach"_qs,
                               u"/tmp/図面 501.pdf"_qs}));
        EXPECT_TRUE(composed.isEmpty());
    }
    EXPECT_EQ(chosen, (QStringList{u"1|1|-1|-1|0"_qs, u"1|1|-1|-1|0"_qs}));
}

TEST_F(MailMessageTest, TheOwnRouteKeepsTheSubjectAndTheMailProgramLeavesTheDataFolderCurrent) {
    fEstMastEx* w = openOn(501);
    ConfigSetting.OutlookMode = 2;
    w->MailMessage(u"/tmp/a.jpg"_qs);
    ASSERT_EQ(composed.size(), 1);
    EXPECT_EQ(composed[0].Subject, u" 物件のご案内\r\n "_qs);  // as chosen: only the program route trims it
    ConfigSetting.OutlookMode = 0;
    // Moves away from the data folder first, so the check below sees a change that MailMessage
    // itself made.
    QDir::setCurrent(bin.path());
    w->MailMessage(u"/tmp/a.jpg"_qs);
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(AppEnv::appPath(QString())).canonicalPath());
}

TEST_F(MailMessageTest, TheOwnRouteOpensTheComposeWindowWithTheFile) {
    ConfigSetting.OutlookMode = 2;
    choice.clear(); // the choice was cancelled: empty texts, the mail still opens
    fEstMastEx* w = openOn(501);
    // a viewer reaches it through its owner window's image-owner interface
    IImageOwner* owner = IImageOwner::of(w);
    ASSERT_NE(owner, nullptr);
    owner->MailMessage(u"/tmp/a.jpg"_qs);
    ASSERT_EQ(composed.size(), 1);
    EXPECT_EQ(composed[0].Mode, 0);
    EXPECT_EQ(composed[0].Attachments, u"/tmp/a.jpg"_qs);
    EXPECT_EQ(composed[0].ToList, QString());
    EXPECT_EQ(composed[0].Subject + composed[0].Body, QString());
    EXPECT_TRUE(composed[0].Modal);
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(MailMessageTest, AMailProgramThatCannotStartIsReported) {
    launcher.succeed = false;
    fEstMastEx* w = openOn(501);
    clearBoxes();
    w->MailMessage(u"/tmp/a.jpg"_qs);
    EXPECT_EQ(boxes, QStringList{u"メール送信エラー\r\nErrNo : 53 メールソフトを起動できません。"_qs});
    EXPECT_EQ(titles, QStringList{u"メール送信"_qs});
}

} // namespace
