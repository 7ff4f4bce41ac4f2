// The register's SNS menu: the shown property posted through the plug-ins and the id
// of a posted video taken over.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "CommandsFixture.h"
#include "core_os/FakeLauncher.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "webui/sns/cSNSHelper.h"

namespace {

// The video plug-in: takes its lock, leaves the new video's id and gives the lock up.
class VideoPlugin : public FakeLauncher {
public:
    // Order matters here: the lock exists before the id file is written and goes 200 ms after the
    // start. The caller therefore gets its process id while the lock is still held, and its wait
    // must let events run or the timer never removes the file.
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
        const QString lock = AppEnv::nativePath(cSNSHelper::LockFilePath());
        QDir().mkpath(QFileInfo(lock).path());
        QFile(lock).open(QIODevice::WriteOnly);
        QFile id(QFileInfo(lock).path() + u'/' + WindowsUserName() + u"YoutubeID"_qs);
        id.open(QIODevice::WriteOnly);
        id.write(newId);
        id.close();
        // The path is captured by value because this function has returned long before the timer
        // fires.
        QTimer::singleShot(200, [lock] { QFile::remove(lock); });
        return FakeLauncher::startProgram(program, arguments, folder);
    }
    // Two ids on two lines; the test expects the second, new7, to be the one taken over.
    QByteArray newId = "old1\r\nnew7\r\n";
};

} // namespace

// All four services share one empty executable file. It only has to exist and be startable, as the
// fake launcher records the start instead of running it.
class SnsMenu : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        QFile f(plugin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        QFile::setPermissions(plugin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // On Unix a folder needs the execute bit too, or the file inside cannot be reached.
        QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (int app = 0; app < 4; ++app)
            cSNSHelper::setProgram(app, plugin);
        launcher.nextPid = 0x7FFFFFF0;
    }
    void TearDown() override {
        // The program paths are static and outlive the test, so they are emptied for the tests
        // that follow.
        for (int app = 0; app < 4; ++app)
            cSNSHelper::setProgram(app, QString());
        CommandsTest::TearDown();
    }
    QAction* item(fEstMastEx* w, const QString& name) {
        return w->ctl<QMenu>(u"mnuSNS"_qs)->findChild<QAction*>(name);
    }
    // A missing job file gives a readable marker, so a failed comparison shows that nothing was
    // written.
    QString jobText(int app) {
        QFile f(AppEnv::nativePath(cSNSHelper::TempFilePath(app)));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : u"(none)"_qs;
    }
    QTemporaryDir bin;
    // Built from bin, which must therefore stay declared above it: members are initialised in
    // order of declaration.
    QString plugin = bin.path() + u"/plugin"_qs;
    VideoPlugin launcher;
};

TEST_F(SnsMenu, EachItemPostsTheShownProperty) {
    fEstMastEx* w = openOn(501);
    clearBoxes();
    // The position in this list is also the service number used for the job file, so the order
    // must not change.
    const QStringList items = {u"popTwitter"_qs, u"popBlog"_qs, u"popfacebook"_qs};
    for (int app = 0; app < 3; ++app) {
        item(w, items[app])->trigger();
        ASSERT_EQ(launcher.started.size(), app + 1);
        EXPECT_EQ(launcher.started[app].arguments, QStringList{AppEnv::nativePath(cSNSHelper::TempFilePath(app))});
        // Names and values alternate line by line in the job, so the number's heading is followed
        // by 501.
        EXPECT_TRUE(jobText(app).startsWith(u"物件番号\r\n501\r\n物件コード\r\nK-501\r\n"_qs)) << app;
        EXPECT_TRUE(jobText(app).contains(u"物件名\r\n青山ハイツ\r\n"_qs)) << app;
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
}

TEST_F(SnsMenu, YoutubeTakesOverTheNewVideoId) {
    fEstMastEx* w = openOn(501);
    clearBoxes();
    item(w, u"popYoutube"_qs)->trigger();
    ASSERT_EQ(launcher.started.size(), 1);
    // Unlike the other services, which get the job file alone, this one gets a second argument.
    EXPECT_EQ(launcher.started[0].arguments.size(), 2);
    EXPECT_TRUE(w->isVisible());
    // Checked right after the trigger: the waiting, the reading of the id and the storing all
    // happen inside it. The id must reach the field and the database row, and the id file must be
    // gone so that it is not read again.
    EXPECT_EQ(text(w, u"txtYoutubeID"_qs), u"new7"_qs);
    EXPECT_TRUE(w->ctl<QToolButton>(u"rbnSelect"_qs, 1)->isChecked());
    EXPECT_EQ(one(u"SELECT YoutubeID FROM T_取扱物件 WHERE 物件番号=501"_qs), u"new7"_qs);
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(AppFolder() + u"Plugin\\"_qs + WindowsUserName() + u"YoutubeID"_qs)));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
}

TEST_F(SnsMenu, TheVideoItemNeedsItsPlugin) {
    fEstMastEx* w = openOn(501);
    w->YoutubePost();
    EXPECT_TRUE(item(w, u"popYoutube"_qs)->isVisible());
    w->ctl<QMenu>(u"mnuSNS"_qs)->hide();
    // The path now names a file that does not exist, which hides the item the next time the menu
    // is built. The menu is hidden between the calls because each call shows it.
    cSNSHelper::setProgram(cSNSHelper::Youtube, bin.path() + u"/none"_qs);
    w->YoutubePost();
    EXPECT_FALSE(item(w, u"popYoutube"_qs)->isVisible());
    w->ctl<QMenu>(u"mnuSNS"_qs)->hide();
}
