// The job files, the start of the plug-ins and the video plug-in's lock file.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include "SnsHelperFixture.h"
#include "core/config/cImageObject.h"
#include "platform/vb/AppError.h"
#include "core/syslib/SysLib_settings.h"

using namespace SnsTest;

namespace {

// A start that the helper waits for passes its arguments with blanks written this way, so "yamada
// taro" goes out as "yamada|SPACE|taro". Starts that are not waited for keep the plain text.
QString spaced(QString s) { return s.replace(u' ', QStringLiteral("|SPACE|")); }
QString native(const QString& systemPath) { return AppEnv::nativePath(systemPath); }

// Creates the folders first, because QFile does not make them. Opening with WriteOnly empties a
// file that already exists, and the destructor closes it on return.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// The video plug-in as the system sees it: it takes its lock file when it starts and
// gives it up after a while (never, with keepMsecs < 0). Its process has ended at once.
class VideoPlugin : public FakeLauncher {
public:
    // The owner's visibility is read before anything else, so it shows the state at the moment of
    // the start. The lock file exists before this returns, so a caller that looks for it straight
    // away finds it. The removal runs from a timer and needs a running event loop: a caller that
    // blocked without handling events would never see the lock go.
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
        ownerVisibleAtStart = owner != nullptr && owner->isVisible();
        const QString lock = native(cSNSHelper::LockFilePath());
        touch(lock);
        if (keepMsecs >= 0)
            QTimer::singleShot(keepMsecs, [lock] { QFile::remove(lock); });
        return FakeLauncher::startProgram(program, arguments, folder);
    }
    QWidget* owner = nullptr;
    // Stays false when no owner is set, so a false value proves that the window was hidden only in
    // a test that sets owner.
    bool ownerVisibleAtStart = false;
    int keepMsecs = 300;
};

} // namespace

class PluginStart : public SnsFixture {
protected:
    // The user name is process-wide state and part of the lock file's name. Resetting it here also
    // covers a test that an ASSERT has ended early, so the next test does not inherit the name.
    void TearDown() override {
        AppEnv::setUserName(QString());
        SnsFixture::TearDown();
    }
};

class PluginStartWithoutDatabase : public PluginStart {
protected:
    // Set in the constructor because GoogleTest runs SetUp only after it. An assignment in the
    // test body would come too late.
    PluginStartWithoutDatabase() { withDatabase = false; }
};

// Property number 0 stands for no property. The expected bytes are the plug-in's own template with
// every placeholder cleared, so the test follows the template when labels are added.
TEST_F(PluginStartWithoutDatabase, NoPropertyGivesEveryLabelEmptyAndStarts) {
    for (int app : {cSNSHelper::Twitter, cSNSHelper::Blog, cSNSHelper::Facebook}) {
        // The launcher collects the starts of all rounds, so the list is emptied for the count of
        // exactly one below.
        launcher.started.clear();
        cSNSHelper sns;
        sns.setSNSApp(app);
        EXPECT_TRUE(sns.CreateData(0, 0, {}, nullptr));
        QString expected = cSNSHelper::MakeTemplate(app);
        cSNSHelper::ClearPlaceholders(expected);
        EXPECT_EQ(jobBytes(app), TextCodec::toCp932(expected)) << app;
        // A cleared block is the label, a line end, an empty value and another line end, so the
        // text ends in two line ends. A third would be a stray line after the last value.
        EXPECT_TRUE(jobBytes(app).endsWith("\r\n\r\n")) << app; // the last value line is empty
        EXPECT_FALSE(jobBytes(app).endsWith("\r\n\r\n\r\n")) << app;
        ASSERT_EQ(launcher.started.size(), 1);
        EXPECT_EQ(launcher.started[0].program, plugin);
        EXPECT_EQ(launcher.started[0].arguments, QStringList{native(cSNSHelper::TempFilePath(app))});
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    // Posting without a property must not create a database file on the way.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("db\\Q5TavDB.mdb"))));
    EXPECT_TRUE(native(cSNSHelper::TempFilePath(cSNSHelper::Twitter)).endsWith(QStringLiteral("/QXCTwiTemp.txt")));
}

TEST_F(PluginStart, TwitterComesFromTheInstallationFolder) {
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/twiatkel");
    QFile::copy(plugin, installed);
    QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    cSNSHelper::setProgram(cSNSHelper::Twitter, QString());
    // The "$1" in the name would be taken for a group reference if the value went in as a regular
    // expression replacement. It has to arrive unchanged.
    insert({{"物件番号", 501}, {"種別", 0}, {"物件名", "コーポ$1"}});
    const QMap<QString, QString> got = post(501);
    // Removed before the first ASSERT, so a failing check cannot leave the copy beside the test
    // program for later runs.
    QFile::remove(installed);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, installed);
    EXPECT_EQ(launcher.started[0].arguments, QStringList{native(cSNSHelper::TempFilePath(cSNSHelper::Twitter))});
    EXPECT_EQ(got.value(QStringLiteral("物件名")), QStringLiteral("コーポ$1"));
    EXPECT_EQ(got.value(QStringLiteral("物件番号")), QStringLiteral("501"));
}

TEST_F(PluginStart, AMissingProgramIsToldAfterTheFileIsWritten) {
    insert({{"物件番号", 501}, {"種別", 0}});
    // a job file left read-only by an earlier posting is replaced as well
    touch(native(cSNSHelper::TempFilePath(cSNSHelper::Blog)));
    QFile::setPermissions(native(cSNSHelper::TempFilePath(cSNSHelper::Blog)), QFile::ReadOwner);
    cSNSHelper::setProgram(cSNSHelper::Blog, bin.path() + QStringLiteral("/none"));
    const QMap<QString, QString> got = post(501, cSNSHelper::Blog);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("実行ファイルがありません！")});
    EXPECT_EQ(got.value(QStringLiteral("物件番号")), QStringLiteral("501"));
    // 120 common labels and 25 for the pictures: the file is complete although the program is
    // missing, so the text is written before the program is looked for.
    EXPECT_EQ(got.size(), 145);
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(PluginStart, AnUnknownPropertyKeepsTheLastJobFile) {
    insert({{"物件番号", 501}, {"種別", 0}});
    // A successful posting first, so that there is a job file which the two failing calls could
    // damage.
    post(501, cSNSHelper::Facebook);
    const QByteArray before = jobBytes(cSNSHelper::Facebook);
    launcher.started.clear();
    cSNSHelper sns;
    sns.setSNSApp(cSNSHelper::Facebook);
    EXPECT_FALSE(sns.CreateData(502, 0, {}, nullptr));
    // the class picks the table: 501 is not among the unwanted properties
    EXPECT_FALSE(sns.CreateData(501, 2, {}, nullptr));
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("物件データがありません！"), QStringLiteral("物件データがありません！")}));
    EXPECT_EQ(titles[0], QStringLiteral("＠kelto"));
    EXPECT_EQ(jobBytes(cSNSHelper::Facebook), before);
    EXPECT_TRUE(launcher.started.isEmpty());
}

// The two kinds of plug-in find their pictures differently. For the blog the flags give the path
// and the file has to exist; for the video plug-in the rows of 画像マスタ decide and no file is needed.
TEST_F(PluginStart, PicturesOfBlogAndVideoPlugins) {
    insert({{"物件番号", 501}, {"種別", 0}});
    const cImageObject& images = ImageObject();
    // The arrays count from 0, so index 6 is 写真7. Set flags hold -1, the value of True in VB. The
    // member flag shows up as the last argument of ImagePath, 1 instead of 0.
    cSNSHelper::PictureFlags flags;
    flags.photoPublished[0] = -1;                       // 写真1 public
    flags.photoPublished[6] = -1, flags.photoMember[6] = -1; // 写真7 member site
    for (const QString& path : {images.ImagePath(501, 4, 0, PublishFlag::Yes, 0),
                                images.ImagePath(501, 14, 0, PublishFlag::Yes, 1),
                                images.ImagePath(501, 2, 0, PublishFlag::No, 0), SysLib::GetLogoPath(true)})
        touch(native(path));
    QMap<QString, QString> got = post(501, cSNSHelper::Blog, 0, flags);
    // The second argument of ImagePath is not the number in the label: 写真1 has 4, 写真7 has 14, 間取2
    // has 2 and, further down, 写真21 has 28.
    EXPECT_EQ(got.value(QStringLiteral("写真1")), images.ImagePath(501, 4, 0, PublishFlag::Yes, 0));
    EXPECT_EQ(got.value(QStringLiteral("写真7")), images.ImagePath(501, 14, 0, PublishFlag::Yes, 1));
    EXPECT_EQ(got.value(QStringLiteral("間取2")), images.ImagePath(501, 2, 0, PublishFlag::No, 0));
    EXPECT_EQ(got.value(QStringLiteral("ロゴ")), SysLib::GetLogoPath(true));
    EXPECT_EQ(got.value(QStringLiteral("写真2")), QString()); // no file

    // the video plug-in lists 画像マスタ, missing files included; a 21st photo gets its block
    for (const auto& [kind, order, open] : {std::tuple{2, 1, 1}, {2, 21, 0}, {1, 3, 1}, {5, 2, 1}, {5, 1, 0}, {0, 1, 0}})
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, ?, ?, ?, 0)"),
                   {kind, order, open});
    // Posts first and then reads the blocks as a list. The order counts here, since the added
    // block has to come last, and a QMap would sort it away.
    const QList<std::pair<QString, QString>> list = [&] {
        post(501, cSNSHelper::Youtube);
        return blocks(cSNSHelper::Youtube);
    }();
    // The 145 blocks of the template and one more for the row with 表示順 21, which is beyond the
    // template's 写真20.
    ASSERT_EQ(list.size(), 146);
    EXPECT_EQ(list.last().first, QStringLiteral("写真21"));
    EXPECT_EQ(list.last().second, images.ImagePath(501, 28, 0, PublishFlag::No, 0));
    got = values(cSNSHelper::Youtube);
    EXPECT_EQ(got.value(QStringLiteral("写真1")), images.ImagePath(501, 4, 0, PublishFlag::Yes, 0));
    EXPECT_EQ(got.value(QStringLiteral("間取3")), images.ImagePath(501, 11, 0, PublishFlag::Yes, 0));
    // Two rows have kind 5. The expected path carries the unpublished flag of the one with 表示順 1,
    // although the one with 表示順 2 was inserted first.
    EXPECT_EQ(got.value(QStringLiteral("動画")), images.MoviePath(501, 0, PublishFlag::No, 0));
    EXPECT_FALSE(got.contains(QStringLiteral("原紙")));
}

// With an owner the call hides the window, starts the plug-in, waits for its process and then for
// its lock file, and shows the window again before it returns.
TEST_F(PluginStart, TheVideoPluginRunsWithTheOwnerHiddenUntilItsLockGoes) {
    // The blank in the name tests two rules at once: it is replaced in the program argument but
    // stays as it is in the name of the lock file.
    AppEnv::setUserName(QStringLiteral("yamada taro"));
    VideoPlugin video;
    // The process counts as ended from the beginning, so only the lock file can hold the call up.
    video.nextPid = kEndedPid;
    QWidget owner;
    owner.show();
    video.owner = &owner;
    insert({{"物件番号", 501}, {"種別", 0}});
    cSNSHelper sns;
    sns.setSNSApp(cSNSHelper::Youtube);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(sns.CreateData(501, 0, {}, &owner));
    // The fake keeps its lock for 300 ms and the clock started before it. The upper bound lies
    // well under the ten seconds after which a remaining lock brings up a question.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(video.started.size(), 1);
    EXPECT_FALSE(video.ownerVisibleAtStart);
    EXPECT_TRUE(owner.isVisible());
    EXPECT_EQ(video.started[0].arguments,
              (QStringList{spaced(native(cSNSHelper::TempFilePath(cSNSHelper::Youtube))), QStringLiteral("yamada|SPACE|taro")}));
    EXPECT_TRUE(native(cSNSHelper::LockFilePath()).endsWith(QStringLiteral("/Plugin/yamada taroYoutubeLock")));
    EXPECT_TRUE(boxes.isEmpty());

    // without an owner it starts like the others and is not waited for
    video.keepMsecs = 200;
    sns.CreateData(501, 0, {}, nullptr);
    ASSERT_EQ(video.started.size(), 2);
    // Just the path of the job file, with no user name and no replaced blanks.
    EXPECT_EQ(video.started[1].arguments, QStringList{native(cSNSHelper::TempFilePath(cSNSHelper::Youtube))});
    // The lock is still there because the call returned without waiting, and its timer has had no
    // event loop to fire in.
    EXPECT_TRUE(QFile::exists(native(cSNSHelper::LockFilePath())));
}

// The lock is checked before anything is written. Abort gives up with no job file and no start,
// Retry looks again, and Ignore deletes the lock and carries on.
TEST_F(PluginStart, ALockAtTheStartIsAskedAbout) {
    const QString lock = native(cSNSHelper::LockFilePath());
    touch(lock);
    insert({{"物件番号", 501}, {"種別", 0}});
    cSNSHelper sns;
    sns.setSNSApp(cSNSHelper::Youtube);
    // Each box takes the next answer from the front of the list, so there must be one for every
    // box expected.
    answers = {MsgBox::vbAbort};
    EXPECT_FALSE(sns.CreateData(501, 0, {}, nullptr));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Youtube投稿機能が起動しています")});
    EXPECT_EQ(jobBytes(cSNSHelper::Youtube), QByteArray("(none)"));
    EXPECT_TRUE(launcher.started.isEmpty());

    answers = {MsgBox::vbRetry, MsgBox::vbIgnore};
    EXPECT_TRUE(sns.CreateData(501, 0, {}, nullptr));
    // One box from the aborted call and two from this one: the lock is still there after Retry, so
    // the question comes back and gets Ignore.
    EXPECT_EQ(titles.size(), 3);
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_EQ(launcher.started.size(), 1);
}

// Runs for at least twenty seconds, because the ten second limit is really waited out twice.
TEST_F(PluginStart, ALockLeftBehindIsAskedAboutAfterTenSeconds) {
    VideoPlugin video;
    video.nextPid = kEndedPid;
    video.keepMsecs = -1;
    QWidget owner;
    owner.show();
    insert({{"物件番号", 501}, {"種別", 0}});
    cSNSHelper sns;
    sns.setSNSApp(cSNSHelper::Youtube);
    answers = {MsgBox::vbRetry, MsgBox::vbIgnore};
    QElapsedTimer clock;
    clock.start();
    QList<qint64> askedAt;
    // Takes the place of the fixture's handler to note when each box appears. It still has to
    // record the title and use up the answers itself.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        askedAt << clock.elapsed();
        titles << r.title;
        return answers.takeFirst();
    });
    EXPECT_TRUE(sns.CreateData(501, 0, {}, &owner));
    ASSERT_EQ(askedAt.size(), 2);
    EXPECT_GE(askedAt[0], 10000);
    EXPECT_GE(askedAt[1] - askedAt[0], 10000); // Retry waits again
    // The fake never removes its lock here, so it is the Ignore answer that makes the helper
    // delete it.
    EXPECT_FALSE(QFile::exists(native(cSNSHelper::LockFilePath())));
    EXPECT_TRUE(owner.isVisible());
}

TEST_F(PluginStart, DeletionsAreAppendedAndWaitedFor) {
    VideoPlugin video;
    video.nextPid = kEndedPid;
    // Makes the folder as well, without which the open below would fail.
    touch(native(cSNSHelper::DeleteListPath()));
    {
        // The inner block closes the file, so the old line is on disk before DeleteData appends to
        // it.
        QFile f(native(cSNSHelper::DeleteListPath()));
        f.open(QIODevice::WriteOnly);
        f.write("400 old\r\n");
    }
    cSNSHelper sns;
    sns.setSNSApp(cSNSHelper::Twitter); // deletions always go to the video plug-in
    EXPECT_TRUE(sns.DeleteData(QStringLiteral("501 abc\r\n502 動画x")));
    QFile f(native(cSNSHelper::DeleteListPath()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The text passed in has no line end after "502 動画x". The helper adds one, so the next
    // deletion starts on a line of its own. The list is kept in CP932 like the job files.
    EXPECT_EQ(f.readAll(), QByteArray("400 old\r\n") + TextCodec::toCp932(u"501 abc\r\n502 動画x\r\n"));
    ASSERT_EQ(video.started.size(), 1);
    EXPECT_EQ(video.started[0].arguments,
              (QStringList{spaced(native(cSNSHelper::DeleteListPath())), spaced(WindowsUserName())}));
    // The fake held its lock for 300 ms, so its absence shows that DeleteData waited, although it
    // is given no owner window.
    EXPECT_FALSE(QFile::exists(native(cSNSHelper::LockFilePath())));
}

// An installed plug-in that does not start is an error of the deletion, not a missing
// program; the lines wait in the list all the same.
TEST_F(PluginStart, APluginThatDoesNotStartFailsTheDeletion) {
    launcher.succeed = false;
    cSNSHelper sns;
    sns.setSNSApp(cSNSHelper::Youtube);
    // DeleteData lets the error out to its caller, whereas CreateData catches the same number 53
    // and shows it in a box.
    try {
        sns.DeleteData(QStringLiteral("501 abc"));
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    QFile f(native(cSNSHelper::DeleteListPath()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The line is in the list although the start failed, so it is written before the start is
    // tried and a later run can still pick it up.
    EXPECT_EQ(f.readAll(), QByteArray("501 abc\r\n"));
}

TEST_F(PluginStart, TheVideoPluginsProcessIsWaitedForFirst) {
    // A real child process is needed because the helper watches the process number itself; the
    // fake only passes that number on.
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("1")});
    ASSERT_TRUE(running.waitForStarted());
    VideoPlugin video;
    video.nextPid = running.processId();
    video.keepMsecs = 100; // the lock goes long before the process ends
    QWidget owner;
    owner.show();
    insert({{"物件番号", 501}, {"種別", 0}});
    cSNSHelper sns;
    sns.setSNSApp(cSNSHelper::Youtube);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(sns.CreateData(501, 0, {}, &owner));
    // Waiting for the lock alone would end after about 100 ms. The limit is a little under the
    // full second because the process was already running when the clock started.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_TRUE(owner.isVisible());
    running.waitForFinished();
}

TEST_F(PluginStart, AFailedStartShowsTheOwnerBeforeTheError) {
    launcher.succeed = false;
    QWidget owner;
    owner.show();
    bool visibleAtBox = false;
    // Visibility is noted inside the handler, while the box is up. A check after the call would
    // also pass if the window were shown only after the box.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.prompt;
        visibleAtBox = owner.isVisible();
        return int(MsgBox::vbOK);
    });
    cSNSHelper sns;
    sns.setSNSApp(cSNSHelper::Youtube);
    EXPECT_FALSE(sns.CreateData(0, 0, {}, &owner));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("エラー番号：53\r\nエラー詳細："))) << boxes[0].toStdString();
    EXPECT_TRUE(visibleAtBox);
}
