// The mail client's options: defaults, the per-set default account, the shared
// receiving mode, what a write leaves alone, and a value too large for its key.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/shellkt/StoreTables.h"
#include "mail/cMailProperty.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "support/TempAppFolder.h"

namespace {

// Gives 0 when f runs through, so an expected error that does not come shows up as a wrong number.
// SettingsKeyError is caught separately where its file and key matter too.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

class cMailPropertyTest : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(folder.path(QStringLiteral("system"))); }
    // The selected set, the global delete mode and the ini cache outlive a single test, so each is
    // put back here. Otherwise a set number left at 3 would make the next test read another
    // account key.
    void TearDown() override {
        StoreTables::setSelectNumber(QString());
        gErrMailDeleteMode = 0;
        IniFile::clearCache();
    }
    // The user's options file carries the Windows user name in front of SysMail.ini, so each user
    // has a file of their own next to the shared one.
    QString userFile() const {
        return AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini");
    }
    void write(const QString& systemPath, const QByteArray& content) {
        QFile f(AppEnv::nativePath(systemPath));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // The file is changed behind the back of IniFile, so its cached copy is dropped. Tests
        // that write the same file twice depend on this to see the second content.
        IniFile::forget(AppEnv::nativePath(systemPath));
    }
    QString read(const QString& systemPath) {
        QFile f(AppEnv::nativePath(systemPath));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    // The object has its path but has read nothing yet, so a test can set fields first and see
    // which of them a read replaces.
    cMailProperty opened() {
        cMailProperty p;
        p.setSysMailPath(userFile());
        return p;
    }

    TempAppFolder folder;
};

} // namespace

TEST_F(cMailPropertyTest, DefaultsWithoutAnyFile) {
    cMailProperty p = opened();
    // The account, the Bcc address and the global mode start with other values, which shows that a
    // read puts the defaults in place even when there is no file.
    p.setUseAcountNo(4);
    p.setBccAddress(QStringLiteral("old@example.jp"));
    gErrMailDeleteMode = 1;
    p.MailPropertyRead();
    EXPECT_EQ(p.NonPopUpErr(), 0);
    EXPECT_EQ(p.AutoRead(), 0);
    // This 5 comes from the read and not from the constructor: an object written without a read
    // stores AutoReadMinute=0, as a later test shows.
    EXPECT_EQ(p.AutoReadMinute(), 5);
    EXPECT_EQ(p.NewMailAlarm(), 1);
    EXPECT_EQ(p.AlarmWay(), QStringLiteral("Normal"));
    EXPECT_EQ(p.OpeningMailRead(), 0);
    EXPECT_EQ(p.StopHtml(), 0);
    EXPECT_EQ(p.AutoDownLoad(), 1);
    EXPECT_EQ(p.AutoReturn(), 75);
    EXPECT_EQ(p.AutoIndent(), 1);
    EXPECT_EQ(p.IndentWay(), QStringLiteral("> "));
    EXPECT_EQ(p.TroubleAction(), 0);
    EXPECT_EQ(p.AllAcountRead(), 0);
    EXPECT_EQ(p.UseAcountNo(), 0);
    EXPECT_EQ(p.BccAddress(), QString());
    EXPECT_EQ(p.SendOpenConfirm(), 0);
    EXPECT_EQ(p.OpenConfirmRequest(), 0);
    EXPECT_EQ(p.OpenRequestNonAddress(), 0);
    EXPECT_EQ(p.ErrMailDeleteMode(), 0);
    EXPECT_EQ(p.RecipAllUser(), 0);
    EXPECT_EQ(p.RecipAllType(), 0);
    EXPECT_EQ(gErrMailDeleteMode, 0);
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(userFile()))); // reading creates nothing
}

TEST_F(cMailPropertyTest, TheDefaultAccountKeyCarriesTheDataSetNumber) {
    // The key is UseAcountNo plus the number of the selected set, and without a selection nothing
    // is appended. So this file gives 1 at first and 7 once set 3 is chosen.
    write(userFile(), "[Property]\r\nUseAcountNo=1\r\nUseAcountNo3=7\r\n");
    cMailProperty p = opened();
    p.MailPropertyRead();
    EXPECT_EQ(p.UseAcountNo(), 1);

    StoreTables::setSelectNumber(QStringLiteral("3"));
    p.MailPropertyRead();
    EXPECT_EQ(p.UseAcountNo(), 7);
    p.setUseAcountNo(9);
    p.MailPropertyWrite();
    const QString text = read(userFile());
    EXPECT_TRUE(text.contains(QStringLiteral("UseAcountNo3=9\r\n"))) << text.toStdString();
    // Writing with set 3 selected must not touch the default account of the base set.
    EXPECT_TRUE(text.contains(QStringLiteral("UseAcountNo=1\r\n"))) << text.toStdString();
}

TEST_F(cMailPropertyTest, SharedReceivingModeComesFromTheSharedFile) {
    const QString shared = AppFolder() + QStringLiteral("system\\SysMailCfg.ini");
    write(shared, "[Property]\r\nRecipAllType=1\r\n");
    cMailProperty p = opened();
    p.MailPropertyRead(); // no file of the user's own
    EXPECT_EQ(p.RecipAllType(), 1);
    EXPECT_EQ(p.RecipAllUser(), 0);

    // The user's file now says RecipAllType=0, yet 1 is expected: this key is taken from the
    // shared file only, whereas RecipAllUser comes from the user's own.
    write(userFile(), "[Property]\r\nRecipAllUser=1\r\nRecipAllType=0\r\nErrMailDeleteMode=1\r\n");
    p.MailPropertyRead();
    EXPECT_EQ(p.RecipAllType(), 1);
    EXPECT_EQ(p.RecipAllUser(), 1);
    EXPECT_EQ(p.ErrMailDeleteMode(), 1);
    // The read also copies the delete mode into the global variable, so both have to agree after
    // it.
    EXPECT_EQ(gErrMailDeleteMode, 1);

    p.MailPropertyWrite(); // the shared file is only read
    EXPECT_EQ(read(shared), QStringLiteral("[Property]\r\nRecipAllType=1\r\n"));
}

TEST_F(cMailPropertyTest, ReceivingRolesFollowTypeAndUser) {
    const struct Case {
        qint16 type;
        qint16 user;
        bool isUser;
        bool isNonUser;
    } cases[] = {{1, 1, true, false},
                 {1, 0, false, true},
                 {0, 1, false, false},
                 {0, 0, false, false},
                 {2, 1, false, false}};
    for (const Case& c : cases) {
        cMailProperty p;
        p.setRecipAllType(c.type);
        p.setRecipAllUser(c.user);
        EXPECT_EQ(p.IsRecipUser(), c.isUser) << c.type << "/" << c.user;
        EXPECT_EQ(p.IsRecipNonUser(), c.isNonUser) << c.type << "/" << c.user;
    }
}

TEST_F(cMailPropertyTest, AWriteTouchesOnlyItsOwnKeys) {
    // The first three keys are ones that a write leaves out, and the second section belongs to
    // something else. AutoRead is there to show that an existing key is changed in its place.
    const QByteArray before =
        "[Property]\r\nErrMailDeleteMode=1\r\nRecipAllUser=1\r\nMessageContents=1\r\nAutoRead=1\r\n"
        "[MailMast]\r\nSplitter=120\r\n";
    write(userFile(), before);
    cMailProperty p = opened();
    p.setAutoRead(0);
    p.setTroubleAction(-1);
    // Too large for 16 bits, whose limit is 32767, so this value checks that the key is written
    // and read back with its full width.
    p.setOpenConfirmRequest(70000);
    p.setAlarmWay(QStringLiteral("/usr/share/sounds/着信.wav"));
    // Set on purpose although it must not appear in the file, because the receiving type is not
    // among the written keys.
    p.setRecipAllType(1);
    p.MailPropertyWrite();
    // The whole file is compared, so order counts too: new keys go to the end of their section,
    // before [MailMast]. Fields never set are written as 0 or as empty text, since this object did
    // not read the file first.
    EXPECT_EQ(
        read(userFile()),
        QStringLiteral(
            "[Property]\r\nErrMailDeleteMode=1\r\nRecipAllUser=1\r\nMessageContents=1\r\nAutoRead=0\r\n"
            "NonPopUpErr=0\r\nAutoReadMinute=0\r\nNewMailAlarm=0\r\nAlarmWay=/usr/share/sounds/着信.wav\r\n"
            "OpeningMailRead=0\r\nStopHtml=0\r\nAutoDownLoad=0\r\nAutoReturn=0\r\nAutoIndent=0\r\nIndentWay="
            "\r\n"
            "TroubleAction=-1\r\nAllAcountRead=0\r\nUseAcountNo=0\r\nBccAddress=\r\nSendOpenConfirm=0\r\n"
            "OpenConfirmRequest=70000\r\nOpenRequestNonAddress=0\r\n"
            "[MailMast]\r\nSplitter=120\r\n"));

    // A new file gets the written keys only.
    QFile::remove(AppEnv::nativePath(userFile()));
    // The file was removed directly, so the cache is emptied too; old content held there could
    // otherwise bring the left-out keys back.
    IniFile::clearCache();
    p.MailPropertyWrite();
    const QString text = read(userFile());
    for (const char* key : {"ErrMailDeleteMode", "RecipAllUser", "RecipAllType", "MessageContents"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(key))) << key;
    cMailProperty back = opened();
    back.MailPropertyRead();
    EXPECT_EQ(back.TroubleAction(), -1);
    EXPECT_EQ(back.OpenConfirmRequest(), 70000);
    EXPECT_EQ(back.AlarmWay(), QStringLiteral("/usr/share/sounds/着信.wav"));
}

TEST_F(cMailPropertyTest, TextsWithBlanksAtAnEndReadBackAsWritten) {
    const struct {
        const char16_t* indent;
        const char16_t* bcc;
    } cases[] = {{u"> ", u" bcc@example.jp"}, {u"|\u3000", u"b@example.jp "}, {u">>", u"b@example.jp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.indent).toStdString());
        cMailProperty p = opened();
        p.MailPropertyRead();
        p.setIndentWay(QString::fromUtf16(c.indent));
        p.setBccAddress(QString::fromUtf16(c.bcc));
        p.MailPropertyWrite();
        // Read back through a second object, so the values must come from the file and not from
        // the fields just set.
        cMailProperty back = opened();
        back.MailPropertyRead();
        EXPECT_EQ(back.IndentWay(), QString::fromUtf16(c.indent));
        EXPECT_EQ(back.BccAddress(), QString::fromUtf16(c.bcc));
    }
}

TEST_F(cMailPropertyTest, ANumberTooLargeForItsKeyStopsTheReadThere) {
    // 40000 is above 32767, the limit of a 16-bit key, so the read stops at AutoReturn.
    write(userFile(), "[Property]\r\nAutoRead=1\r\nAutoDownLoad=0\r\nAutoReturn=40000\r\nAutoIndent="
                      "0\r\nErrMailDeleteMode=1\r\n"
                      "OpenConfirmRequest=40000\r\n");
    cMailProperty p = opened();
    // Both values differ from the file and from the defaults, so a read that went on past the
    // failing key would change them.
    p.setAutoIndent(9);
    p.setIndentWay(QStringLiteral("| "));
    // Caught here and not through errorOf, because the error also has to name the file, the
    // section and the key.
    try {
        p.MailPropertyRead();
        FAIL() << "no error";
    } catch (const SettingsKeyError& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.file(), userFile());
        EXPECT_EQ(e.section(), QStringLiteral("Property"));
        EXPECT_EQ(e.key(), QStringLiteral("AutoReturn"));
    }
    EXPECT_EQ(p.AutoRead(), 1); // read before the key
    EXPECT_EQ(p.AutoDownLoad(), 0);
    EXPECT_EQ(p.AutoIndent(), 9); // after it: as they were
    EXPECT_EQ(p.IndentWay(), QStringLiteral("| "));
    // The file asks for mode 1, but the read ended before that key, so the global variable still
    // has its old value.
    EXPECT_EQ(gErrMailDeleteMode, 0);

    write(userFile(), "[Property]\r\nOpenConfirmRequest=40000\r\n"); // a 32-bit key holds it
    p.MailPropertyRead();
    EXPECT_EQ(p.OpenConfirmRequest(), 40000);
}

TEST_F(cMailPropertyTest, AnEmptyPathIsRefusedAndAFailedWriteIsReported) {
    cMailProperty p;
    // Without a path both calls raise 17 and do not fall back to some default file.
    EXPECT_EQ(errorOf([&] { p.MailPropertyRead(); }), 17);
    EXPECT_EQ(errorOf([&] { p.MailPropertyWrite(); }), 17);
    // A write does not create the missing folder: it raises 70, so the caller learns that the
    // options were not saved.
    p.setSysMailPath(AppFolder() + QStringLiteral("missing\\SysMail.ini")); // its folder does not exist
    EXPECT_EQ(errorOf([&] { p.MailPropertyWrite(); }), 70);
}
