/*
 * Pins down the text commands that cMciVideo sends and how it turns replies and error codes into
 * results. The fixture tests put a recording device in place through MciDevice::setInstance, so a
 * call runs from cMciVideo into that device's tables and back without any media. The last test
 * sets no device and so reaches the interpreter that answers by default. Device and tone sink are
 * process-wide and have to be reset after use.
 */
#include <gtest/gtest.h>

#include "platform/media/cMciVideo.h"
#include "support/TempAppFolder.h"

#include <QFile>
#include <QWidget>

namespace {

// Notes every command and answers from a table (reply, or an error code).
class RecordingDevice : public MciDevice {
public:
    QStringList sent;
    QMap<QString, QString> replies;
    QMap<QString, int> failures;
    int send(const QString& command, QString& reply) override {
        sent << command;
        // A failure wins over a reply for the same command and leaves the reply argument
        // untouched; the command counts as sent either way.
        if (failures.contains(command))
            return failures.value(command);
        // A command without an entry succeeds with an empty reply.
        reply = replies.value(command);
        return 0;
    }
    bool errorText(int code, QString& text) override {
        // Code 999 stands for an error that has no text, which makes SendString fall back to its
        // own message.
        if (code == 999)
            return false;
        // A NUL and a tail follow the text, so a caller that does not cut at the NUL shows up with
        // "rest" in its message.
        text = QStringLiteral("text of %1").arg(code) + QChar(0) + QStringLiteral("rest");
        return true;
    }
};

class MciVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        MciDevice::setInstance(device);
        video.cmdAlias(QStringLiteral("avfile"));
    }
    void TearDown() override { MciDevice::setInstance({}); }
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    cMciVideo video;
};

} // namespace

TEST_F(MciVideoTest, CommandsAreBuiltFromTheAliasAndTheirArguments) {
    struct Case {
        std::function<void()> call;
        const char* command;
    };
    qint32 x = 0, y = 0, w = 0, h = 0;
    const Case cases[] = {
        {[&] { video.cmdOpen(QStringLiteral("/m/a b.mp4")); }, "open \"/m/a b.mp4\" alias avfile"},
        {[&] { video.CmdClose(); }, "close avfile"},
        {[&] { video.cmdPlay(QStringLiteral("10"), QStringLiteral("20")); }, "play avfile from 10 to 20"},
        {[&] { video.cmdPlay(QStringLiteral("10"), QString()); }, "play avfile from 10"},
        {[&] { video.cmdPlay(QString(), QStringLiteral("20")); }, "play avfile to 20"},
        {[&] { video.cmdPlay(); }, "play avfile"},
        {[&] { video.cmdPause(); }, "pause avfile"},
        {[&] { video.cmdResume(); }, "resume avfile"},
        {[&] { video.cmdStop(); }, "stop avfile"},
        {[&] { video.cmdSeek(QStringLiteral("0")); }, "seek avfile to 0"},
        {[&] { video.cmdSnapshot(77); }, "update avfile hdc 77"},
        {[&] { video.cmdGetMode(); }, "status avfile mode"},
        {[&] { video.cmdGetLength(); }, "status avfile length"},
        {[&] { video.cmdGetPosition(); }, "status avfile position"},
        {[&] { video.cmdGetTimeFormat(); }, "status avfile time format"},
        {[&] { video.cmdSetTimeFormat(QStringLiteral("milliseconds")); }, "set avfile time format milliseconds"},
        {[&] { video.cmdGetSpeed(); }, "status avfile speed"},
        {[&] { video.cmdSetSpeed(QStringLiteral("500")); }, "set avfile speed 500"},
        {[&] { video.cmdGetVolume(); }, "status avfile volume"},
        {[&] { video.cmdSetVolume(QStringLiteral("300")); }, "setaudio avfile volume to 300"},
        {[&] { video.cmdGetSize(QStringLiteral("source"), x, y, w, h); }, "where avfile source"},
        {[&] { video.cmdDispTargethWnd(4711); }, "window avfile handle 4711"},
        {[&] { video.cmdDispTargetRect(1, 2, 300, 400); }, "put avfile destination at 1 2 300 400"},
    };
    for (const Case& c : cases) {
        device->sent.clear();
        c.call();
        // The whole list is compared, so a call that sends a second command fails too.
        EXPECT_EQ(device->sent, QStringList{QString::fromUtf8(c.command)});
    }
}

TEST_F(MciVideoTest, RepliesCodesAndErrorTexts) {
    device->replies[QStringLiteral("status avfile mode")] = QStringLiteral("playing") + QChar(0) + QStringLiteral("junk");
    EXPECT_EQ(video.cmdGetMode(), QStringLiteral("playing"));
    // A getter returns its reply as a string, so a failure travels in the same string: 263 becomes
    // "Error:263". cmdSetTimeFormat has no reply to give and returns the bare code as text, "0" on
    // success.
    device->failures[QStringLiteral("status avfile length")] = 263;
    EXPECT_EQ(video.cmdGetLength(), QStringLiteral("Error:263"));
    EXPECT_EQ(video.cmdSetTimeFormat(QStringLiteral("ms")), QStringLiteral("0"));
    device->failures[QStringLiteral("set avfile time format frames")] = 293;
    EXPECT_EQ(video.cmdSetTimeFormat(QStringLiteral("frames")), QStringLiteral("293"));

    QString message;
    device->failures[QStringLiteral("stop x")] = 263;
    EXPECT_EQ(video.SendString(QStringLiteral("stop x"), message), 263);
    EXPECT_EQ(message, QStringLiteral("text of 263"));
    device->failures[QStringLiteral("stop y")] = 999;
    EXPECT_EQ(video.SendString(QStringLiteral("stop y"), message), 999);
    EXPECT_EQ(message, QStringLiteral("Error (文字列が取れません)"));

    // An empty command is refused with -1 before it reaches the device; the list is cleared so
    // that earlier commands do not blur this.
    device->sent.clear();
    EXPECT_EQ(video.SendString(QString(), message), -1);
    EXPECT_EQ(message, QStringLiteral("コマンド文字列が指定されていません"));
    EXPECT_TRUE(device->sent.isEmpty());
}

TEST_F(MciVideoTest, WhereSetsTheFourNumbersOnlyFromFourParts) {
    // Parts are rounded with halves going to the even neighbour, so 1.5 and 2.5 both give 2 while
    // 3.7 gives 4, and the letters of 4px are dropped. With three or five parts the 9s set before
    // the call remain.
    struct Case {
        const char* reply;
        qint32 x, y, w, h;
    } const cases[] = {
        {"0 0 640 480", 0, 0, 640, 480},
        {"1.5 2.5 3.7 4px", 2, 2, 4, 4},
        {"0 0 640", 9, 9, 9, 9},
        {"0 0 640 480 1", 9, 9, 9, 9},
    };
    for (const Case& c : cases) {
        device->replies[QStringLiteral("where avfile source")] = QString::fromUtf8(c.reply);
        qint32 x = 9, y = 9, w = 9, h = 9;
        EXPECT_EQ(video.cmdGetSize(QStringLiteral("source"), x, y, w, h), QString::fromUtf8(c.reply));
        EXPECT_EQ(QList<qint32>({x, y, w, h}), QList<qint32>({c.x, c.y, c.w, c.h})) << c.reply;
    }
    device->failures[QStringLiteral("where avfile source")] = 263;
    qint32 x = 9, y = 9, w = 9, h = 9;
    EXPECT_EQ(video.cmdGetSize(QStringLiteral("source"), x, y, w, h), QStringLiteral("Error:263"));
    EXPECT_EQ(x + y + w + h, 36);
}

TEST_F(MciVideoTest, BeepSoundSendsTenRisingTones) {
    QList<QPair<int, int>> tones;
    cMciVideo::setToneSink([&](int hz, int ms) { tones << qMakePair(hz, ms); });
    video.BeepSound();
    // The sink refers to the local list, so it is removed before a failing ASSERT can leave the
    // function.
    cMciVideo::setToneSink({});
    ASSERT_EQ(tones.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tones[i], qMakePair(50 + 100 * i, 100));
    EXPECT_TRUE(device->sent.isEmpty());
}

// The interpreter over Qt Multimedia, as far as it answers without a playable file.
TEST(MciQtDevice, AnswersForAliasesThatAreNotOpenOrFailedToOpen) {
    TempAppFolder tmp;
    cMciVideo video;
    video.cmdAlias(QStringLiteral("never"));
    EXPECT_EQ(video.cmdGetMode(), QStringLiteral("Error:263"));
    EXPECT_EQ(video.CmdClose(), 263);
    QString message;
    // The verb is judged before the alias: an unknown one gives 261 although the alias is not open
    // either.
    EXPECT_EQ(video.SendString(QStringLiteral("dance never"), message), 261);

    video.cmdAlias(QStringLiteral("avfile"));
    // A failed open still ties its code to the alias. Queries answer 275 until a close, which
    // succeeds and takes the alias back to 263.
    EXPECT_EQ(video.cmdOpen(tmp.path(QStringLiteral("missing.mp4"))), 275);
    EXPECT_EQ(video.cmdGetMode(), QStringLiteral("Error:275"));
    EXPECT_EQ(video.CmdClose(), 0);
    EXPECT_EQ(video.cmdGetMode(), QStringLiteral("Error:263"));

    QFile junk(tmp.path(QStringLiteral("junk.mp4")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // Which code a file without media gives is left open; it must be non-zero, and the alias still
    // needs its close.
    EXPECT_NE(video.cmdOpen(junk.fileName()), 0);
    EXPECT_TRUE(video.cmdGetMode().startsWith(QStringLiteral("Error:")));
    EXPECT_EQ(video.CmdClose(), 0);
}
