/*
 * Writes lock files with a chosen age into the data folder, loads the menu and watches which files
 * its check removes. Locks six minutes old must go, a minute-old one must stay, and a fresh
 * reservelock also protects an old interlock.
 */
#include "MainMenuFixture.h"

#include "platform/text/TextCodec.h"

namespace {
void writeLock(const QString& path, const QDateTime& stamp) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first line is the time stamp and the second the holder. The age is taken from this text,
    // as the file itself is always new.
    f.write(TextCodec::toCp932(stamp.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral("\r\nsomeone\r\n")));
}
} // namespace

TEST_F(MainMenuTest, SenderLocksStampedSixMinutesAgoDisappearWithinASecond) {
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char* file;
        int minutesAgo;
    } cases[] = {{"interlock", 6}, {"reservelock", 6}, {"eachsenderlock", 6}};
    for (const auto& c : cases)
        writeLock(app.path(QString::fromLatin1(c.file)), now.addSecs(-60 * c.minutesAgo));
    loadMenu();
    EXPECT_TRUE(waitFor([&] {
        for (const auto& c : cases)
            if (QFile::exists(app.path(QString::fromLatin1(c.file))))
                return false;
        return true;
    }, 1000));
}

TEST_F(MainMenuTest, SenderLockWrittenAMinuteAgoStays) {
    const QDateTime now = QDateTime::currentDateTime();
    writeLock(app.path(QStringLiteral("interlock")), now.addSecs(-60));
    writeLock(app.path(QStringLiteral("eachsenderlock")), now.addSecs(-60));
    loadMenu();
    // Staying can only be shown by waiting the whole second in which stale locks disappear.
    QTest::qWait(1000);
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("interlock"))));
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("eachsenderlock"))));
}

TEST_F(MainMenuTest, AFreshReservationKeepsAStaleInterlock) {
    const QDateTime now = QDateTime::currentDateTime();
    // Ten minutes old, so without the 30-second-old reservelock it would be removed.
    writeLock(app.path(QStringLiteral("interlock")), now.addSecs(-600));
    writeLock(app.path(QStringLiteral("reservelock")), now.addSecs(-30));
    loadMenu();
    QTest::qWait(800);
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("interlock"))));
}
