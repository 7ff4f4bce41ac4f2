/*
 * Checks the path, size and duration texts, folder creation, GUIDs, special folders, file search
 * and the small information file with its date, text, GUID and note. The text functions run from
 * tables and need no disk, and several are called through both the class and the module so that
 * the two stay equal. Tests that touch files work in a temporary application folder. Message
 * boxes, the clock and the global logger are process-wide, so the tests replace or configure them
 * first and reset the message handler and the clock when done.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "core/os/cFileOperation.h"
#include "core/log/cLogger2.h"
#include "core/os/cModfileInfo.h"
#include "core/os/cShlwVB.h"
#include "core/os/cSpecialFolder.h"
#include "core/os/mGuid.h"
#include "core/os/mShlwVB.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"

namespace {

// One row for a text function. Functions with a second argument are wrapped in a lambda that fixes
// it, so that all rows share one signature; name only labels a failure.
struct PathCase {
    const char* name;
    std::function<QString(const QString&)> op;
    const char* in;
    const char* out;
};

QString u8(const char* s) { return QString::fromUtf8(s); }

TEST(cShlwVB, PathTexts) {
    using S = cShlwVB;
    // The extension functions look for the last dot in the whole path, folders included:
    // "C:\my.data\readme" has the extension ".data\readme" and is cut to "C:\my". FindFileName
    // drops the folder first and so gives "readme". When no separator or dot is found,
    // FindPathName and FindExtension return the input unchanged, not an empty text.
    // RemoveBackslash takes away one backslash at most.
    const PathCase cases[] = {
        {"AddBackslash", S::VBAddBackslash, "C:\\data", "C:\\data\\"},
        {"AddBackslash", S::VBAddBackslash, "C:\\data\\", "C:\\data\\"},
        {"AddBackslash", S::VBAddBackslash, "", "\\"},
        {"AddBackslash", S::VBAddBackslash, "/home/q5tav/", "/home/q5tav/"},
        {"RemoveBackslash", S::VBRemoveBackslash, "C:\\data\\\\", "C:\\data\\"},
        {"RemoveBackslash", S::VBRemoveBackslash, "C:\\data", "C:\\data"},
        {"RemoveBackslash", S::VBRemoveBackslash, "", ""},
        {"FindPathName+", [](const QString& p) { return S::VBFindPathName(p, true); }, "C:\\data\\a.txt", "C:\\data\\"},
        {"FindPathName-", [](const QString& p) { return S::VBFindPathName(p, false); }, "C:\\data\\a.txt", "C:\\data"},
        {"FindPathName-", [](const QString& p) { return S::VBFindPathName(p, false); }, "a.txt", "a.txt"},
        {"FindPathName-", [](const QString& p) { return S::VBFindPathName(p, false); }, "C:\\", "C:"},
        {"FindPathName+", [](const QString& p) { return S::VBFindPathName(p, true); }, "C:\\", "C:\\"},
        {"FindPathName-", [](const QString& p) { return S::VBFindPathName(p, false); }, "\\\\server\\share", "\\\\server"},
        {"FindPathName-", [](const QString& p) { return S::VBFindPathName(p, false); }, "/srv/q5tav/a.txt", "/srv/q5tav"},
        {"FindFileName", S::VBFindFileName, "C:\\data\\a.b.txt", "a.b"},
        {"FindFileName", S::VBFindFileName, "a.txt", "a"},
        {"FindFileName", S::VBFindFileName, "C:\\data\\readme", "readme"},
        {"FindFileName", S::VBFindFileName, "C:\\my.data\\readme", "readme"},
        {"FindFileName", S::VBFindFileName, "C:\\data\\", ""},
        {"FindExtension+", [](const QString& p) { return S::VBFindExtension(p, true); }, "C:\\data\\a.txt", ".txt"},
        {"FindExtension-", [](const QString& p) { return S::VBFindExtension(p, false); }, "C:\\data\\a.txt", "txt"},
        {"FindExtension-", [](const QString& p) { return S::VBFindExtension(p, false); }, "C:\\data\\readme", "C:\\data\\readme"},
        {"FindExtension+", [](const QString& p) { return S::VBFindExtension(p, true); }, "C:\\my.data\\readme", ".data\\readme"},
        {"RemoveExtension", S::VBRemoveExtension, "C:\\data\\a.txt", "C:\\data\\a"},
        {"RemoveExtension", S::VBRemoveExtension, "C:\\my.data\\readme", "C:\\my"},
        {"RemoveExtension", S::VBRemoveExtension, "readme", "readme"},
        {"RenameExtension", [](const QString& p) { return S::VBRenameExtension(p, QStringLiteral("bak")); }, "C:\\data\\a.txt", "C:\\data\\a.bak"},
        {"RenameExtension", [](const QString& p) { return S::VBRenameExtension(p, QStringLiteral("bak")); }, "readme", "readme.bak"},
        {"StripPath", S::VBStripPath, "C:\\data\\a.txt", "a.txt"},
        {"StripPath", S::VBStripPath, "a.txt", "a.txt"},
        {"StripPath", S::VBStripPath, "C:\\data\\", ""},
        {"FindFolderName", S::VBFindFolderName, "C:\\data\\sub\\", "sub"},
        {"FindFolderName", S::VBFindFolderName, "C:\\data\\sub", "sub"},
        {"FindFolderName", S::VBFindFolderName, "C:\\", "C:"},
        {"FindFolderName", S::VBFindFolderName, "", ""},
        {"FindFolderName", S::VBFindFolderName, "C:\\data\\a.txt", "a.txt"},
        {"StrStr", [](const QString& t) { return S::VBStrStr(t, QStringLiteral("ABC"), true); }, "xxabcABCyy", "ABCyy"},
        {"StrStr", [](const QString& t) { return S::VBStrStr(t, QStringLiteral("ABC"), false); }, "xxabcABCyy", "abcABCyy"},
        {"StrStr", [](const QString& t) { return S::VBStrStr(t, QStringLiteral("q"), false); }, "xxabc", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(c.op(u8(c.in)), u8(c.out)) << c.name << " of " << c.in;
}

TEST(cShlwVB, UncAndUrl) {
    // Two leading backslashes are enough; no server name has to follow.
    EXPECT_TRUE(cShlwVB::VBIsUNC(QStringLiteral("\\\\")));
    EXPECT_TRUE(cShlwVB::VBIsUNC(QStringLiteral("\\\\server\\share")));
    EXPECT_FALSE(cShlwVB::VBIsUNC(QStringLiteral("\\server")));
    EXPECT_FALSE(cShlwVB::VBIsUNC(QString()));
    EXPECT_TRUE(cShlwVB::VBIsURL(QStringLiteral("http://example.jp/")));
    EXPECT_FALSE(cShlwVB::VBIsURL(QStringLiteral("C:\\data")));
}

// The change to the next unit comes early: 512 is still shown in bytes, while 513 becomes 513 /
// 1024 = 0.5 KB. At most two decimals are shown, and the decimal point stays when none are left,
// as in "1. KB". TB is the largest unit here, so 1500 TB is grouped with a comma instead of moving
// on.
TEST(cShlwVB, SizeTexts) {
    const struct {
        double size;
        const char* text;
    } cases[] = {
        {0, "0 ﾊﾞｲﾄ"},
        {512, "512 ﾊﾞｲﾄ"},
        {513, "0.5 KB"},
        {600, "0.59 KB"},
        {1024, "1. KB"},
        {1536, "1.5 KB"},
        {1048576, "1. MB"},
        {1234567890, "1.15 GB"},
        {1024.0 * 1024 * 1024 * 1024 * 1500, "1,500. TB"},
        {1024.0 * 1024 * 1024 * 1024 * 2.5, "2.5 TB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cShlwVB::VBFormatKBSize(c.size), u8(c.text)) << c.size;
        EXPECT_EQ(mShlwVB::FormatKBSize(c.size), u8(c.text)) << c.size;
    }
}

// Up to 60000 ms the text is in seconds alone, and up to 3600000 ms in minutes, hence "60秒" and
// "60分". Halves go to the even number: 59.5 becomes 60 but 58.5 becomes 58. Parts that come to
// zero are left out, so 60400 ms is "1分", and from an hour on seconds are dropped: 3661000 ms
// reads the same as 3660000 ms.
TEST(cShlwVB, DurationTexts) {
    const struct {
        qint32 ms;
        const char* text;
    } cases[] = {
        {45000, "45秒"},     {60000, "60秒"},  {59500, "60秒"},     {58500, "58秒"},
        {90000, "1分30秒"},  {120000, "2分"},  {60400, "1分"},      {3600000, "60分"},
        {3660000, "1時間1分"}, {7230000, "2時間"}, {3661000, "1時間1分"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cShlwVB::VBFromTimeInterval(c.ms), u8(c.text)) << c.ms;
        EXPECT_EQ(mShlwVB::FromTimeInterval(c.ms), u8(c.text)) << c.ms;
    }
}

TEST(mShlwVB, SameResultsAsTheClass) {
    const QString p = QStringLiteral("C:\\my.data\\a.b.txt");
    EXPECT_EQ(mShlwVB::AddBackslash(p), cShlwVB::VBAddBackslash(p));
    // Exactly one backslash is removed, so adding one first gives back the same path.
    EXPECT_EQ(mShlwVB::RemoveBackslash(p + u'\\'), p);
    EXPECT_EQ(mShlwVB::FindPathName(p, true), QStringLiteral("C:\\my.data\\"));
    EXPECT_EQ(mShlwVB::FindFileName(p), QStringLiteral("a.b"));
    EXPECT_EQ(mShlwVB::FindExtension(p, false), QStringLiteral("txt"));
    EXPECT_EQ(mShlwVB::RemoveExtension(p), QStringLiteral("C:\\my.data\\a.b"));
    // Only the last extension is replaced; the ".b" before it belongs to the name.
    EXPECT_EQ(mShlwVB::RenameExtension(p, QStringLiteral("csv")), QStringLiteral("C:\\my.data\\a.b.csv"));
    EXPECT_EQ(mShlwVB::StripPath(p), QStringLiteral("a.b.txt"));
}

class FolderChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Records each message and answers OK at once, so no dialog waits for a user and a test
        // can count what would have been shown.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            shown << r;
            return int(MsgBox::vbOK);
        });
    }
    // The handler points into this fixture and must not outlive it.
    void TearDown() override { MsgBox::setHandler({}); }
    TempAppFolder tmp;
    QList<MsgBox::Request> shown;
};

TEST_F(FolderChainTest, CreatesEveryMissingFolderOfASystemPath) {
    // A doubled backslash counts as one separator and makes no folder with an empty name.
    const QString path = tmp.folder() + QStringLiteral("Html\\kaiin\\\\sub");
    EXPECT_EQ(mShlwVB::MakeSureDirectoryPathExists(path), 0);
    EXPECT_TRUE(QFileInfo(tmp.folder() + QStringLiteral("Html/kaiin/sub")).isDir());
    EXPECT_EQ(cShlwVB::VBMakeSureDirectoryPathExists(path + u'\\'), 0); // existing chain
    // A relative path is placed below the application folder, not below the current directory of
    // the process.
    EXPECT_EQ(cShlwVB::VBMakeSureDirectoryPathExists(QStringLiteral("Temp\\x")), 0); // below AppFolder
    EXPECT_TRUE(QFileInfo(tmp.folder() + QStringLiteral("Temp/x")).isDir());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FolderChainTest, AFileInTheWayStopsWithAStopMessage) {
    QDir(tmp.folder()).mkdir(QStringLiteral("a"));
    QFile f(tmp.folder() + QStringLiteral("a/b"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // "b" is a file, so "c" cannot be created below it. The caller gets -1 and the user sees one
    // critical message that begins with the number 58 on its own line.
    EXPECT_EQ(cShlwVB::VBMakeSureDirectoryPathExists(tmp.folder() + QStringLiteral("a\\b\\c")), -1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].buttons, int(MsgBox::vbCritical));
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral("58\r\n"))) << shown[0].prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tmp.folder() + QStringLiteral("a/b/c")));
}

TEST(mGuid, FormatAndUniqueness) {
    // Capital hex digits and the braces are part of the form; 32 digits, 4 hyphens and 2 braces
    // make the 38 characters checked below.
    const QRegularExpression form(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString a = mGuid::CreateGuidString();
    const QString b = mGuid::CreateGuidString();
    EXPECT_EQ(a.size(), 38);
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

TEST(cSpecialFolder, KnownIdsGiveFoldersWithoutTrailingSeparator) {
    for (int id : {37, 38, 39}) {
        const QString p = cSpecialFolder::GetSpecialFolder(id);
        // Needed beside the next check, because an empty text would pass that one as well.
        EXPECT_FALSE(p.isEmpty()) << id;
        EXPECT_FALSE(p.endsWith(u'/')) << id;
    }
    // An unknown id gives an empty text instead of an error.
    EXPECT_EQ(cSpecialFolder::GetSpecialFolder(5000), QString());
}

TEST(cFileOperation, FindsTheFirstMatchAndTouchesTheTime) {
    TempAppFolder tmp;
    for (const char* name : {"12pa.mpg", "readme"}) {
        QFile f(tmp.folder() + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    cFileOperation op;
    op.setFilePath(tmp.folder() + QStringLiteral("12pa.*"));
    // Find() returns the bare file name without its folder.
    EXPECT_EQ(op.Find(), QStringLiteral("12pa.mpg"));
    // "?" stands for one character and case is ignored, yet the result has the spelling found on
    // disk.
    op.setFilePath(tmp.folder() + QStringLiteral("1?PA.MPG"));
    EXPECT_EQ(op.Find(), QStringLiteral("12pa.mpg"));
    op.setFilePath(tmp.folder() + QStringLiteral("13pa.*"));
    EXPECT_EQ(op.Find(), QString());
    // A missing folder is treated like a search without a match.
    op.setFilePath(tmp.folder() + QStringLiteral("nofolder\\*.*"));
    EXPECT_EQ(op.Find(), QString());

    // Whole seconds, so the comparison below does not depend on how finely the file system stores
    // times.
    const QDateTime moment(QDate(2020, 1, 2), QTime(3, 4, 5));
    Clock::setFixed(moment);
    op.setFilePath(tmp.folder() + QStringLiteral("readme"));
    op.TimeStumpChange();
    // There is no fixture here to reset the clock, so the test does it as soon as the time has
    // been set.
    Clock::setFixed(QDateTime());
    EXPECT_EQ(QFileInfo(tmp.folder() + QStringLiteral("readme")).lastModified(), moment);
    QFile f(tmp.folder() + QStringLiteral("readme"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("x")); // content untouched
    op.setFilePath(tmp.folder() + QStringLiteral("missing"));
    // Touching a missing file neither throws nor creates it.
    op.TimeStumpChange();
    EXPECT_FALSE(QFile::exists(tmp.folder() + QStringLiteral("missing")));
}

class ModfileInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5, 3)));
        // Must come after the clock is fixed, because the log file name takes its day from the
        // clock at this moment; log() looks for that very name.
        ConfigureGlobalLogger();
    }
    void TearDown() override { Clock::setFixed(QDateTime()); }
    QString log() const {
        QFile f(tmp.folder() + QStringLiteral("kelto20160614.log"));
        // Empty when no log file exists, which lets a test state that nothing was logged.
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    TempAppFolder tmp;
    cModfileInfo info;
};

TEST_F(ModfileInfoTest, WritesFourCp932LinesAndReadsThemBack) {
    const QString path = tmp.folder() + QStringLiteral("stepmail_appmsg");
    ASSERT_TRUE(info.Writefile(path, QStringLiteral("taro"), QStringLiteral("配信停止")));
    QFile f(AppEnv::nativePath(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The GUID differs on every write, so only the bytes before and after it can be compared.
    EXPECT_TRUE(bytes.startsWith("2016/06/14 09:05:03\r\ntaro\r\n{"));
    EXPECT_TRUE(bytes.endsWith(TextCodec::toCp932(QStringLiteral("}\r\n配信停止\r\n"))));

    QString content;
    ASSERT_TRUE(info.Readfile(path, content));
    QDateTime when;
    ASSERT_TRUE(cModfileInfo::GetInfoDate(content, when));
    EXPECT_EQ(when, QDateTime(QDate(2016, 6, 14), QTime(9, 5, 3)));
    EXPECT_EQ(cModfileInfo::GetInfoText(content), QStringLiteral("taro"));
    EXPECT_EQ(cModfileInfo::GetInfoGuid(content).size(), 38);
    EXPECT_EQ(cModfileInfo::GetInfoNote(content), QStringLiteral("配信停止"));

    // Without a note the fourth line is missing; a new write gives a new GUID.
    const QString firstGuid = cModfileInfo::GetInfoGuid(content);
    // Writing again replaces the old file; were the text appended, the count of line ends below
    // would be higher than 3.
    ASSERT_TRUE(info.Writefile(path, QStringLiteral("taro"), QString()));
    ASSERT_TRUE(info.Readfile(path, content));
    // Date, text and GUID each end with a line break; an empty note adds no line at all, not even
    // a blank one.
    EXPECT_EQ(content.count(QStringLiteral("\r\n")), 3);
    EXPECT_EQ(cModfileInfo::GetInfoNote(content), QString());
    EXPECT_NE(cModfileInfo::GetInfoGuid(content), firstGuid);
}

// Empty text is an error of the caller, so it is thrown instead of being logged and returned as
// false like a file failure. It is raised before the file is created.
TEST_F(ModfileInfoTest, EmptyTextRaisesError17AndWritesNothing) {
    const QString path = tmp.folder() + QStringLiteral("stepmail_appmsg");
    try {
        info.Writefile(path, QString(), QStringLiteral("n"));
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 17);
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(log(), QString());
}

// A missing file counts as success for reading and for deleting. A caller can notice it only
// because the text it passed in stays as it was.
TEST_F(ModfileInfoTest, MissingFileReadsTrueAndKeepsText) {
    QString content = QStringLiteral("before");
    EXPECT_TRUE(info.Readfile(tmp.folder() + QStringLiteral("stepmail_locked"), content));
    EXPECT_EQ(content, QStringLiteral("before"));
    EXPECT_TRUE(info.Deletefile(tmp.folder() + QStringLiteral("stepmail_locked")));
}

TEST_F(ModfileInfoTest, FailuresAreLoggedAsErrors) {
    const QString empty = tmp.folder() + QStringLiteral("stepmail_modmsg");
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString content = QStringLiteral("before");
    // Unlike a missing file, an existing empty one is a failure; the text passed in still stays
    // unchanged.
    EXPECT_FALSE(info.Readfile(empty, content));
    EXPECT_EQ(content, QStringLiteral("before"));
    EXPECT_FALSE(info.Writefile(tmp.folder() + QStringLiteral("nofolder\\x"), QStringLiteral("t"), QString()));
    // Read after both failures: the first entry must stand at the start of the file, the second
    // may follow anywhere.
    const QString text = log();
    EXPECT_TRUE(text.startsWith(QStringLiteral("2016/06/14 09:05:03【ERROR】Readfile\r\n【Err.Number】62\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("【ERROR】Writefile\r\n【Err.Number】76\r\n"))) << text.toStdString();
}

TEST_F(ModfileInfoTest, DeletesReadOnlyFiles) {
    const QString path = tmp.folder() + QStringLiteral("stepmail_locked");
    ASSERT_TRUE(info.Writefile(path, QStringLiteral("x"), QString()));
    // Windows refuses to delete a file marked read-only, so Deletefile() has to cope with the mark
    // itself.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_TRUE(info.Deletefile(path));
    EXPECT_FALSE(QFile::exists(path));
}

// Each part is found by its line number alone, so a first line that is no date does not hide the
// text after it, and lines that do not exist give an empty text. The last row shows that month,
// day and hour are accepted without a leading zero.
TEST(ModfileInfoParts, SplitAtCrLf) {
    const struct {
        const char* content;
        bool hasDate;
        const char* text;
        const char* guid;
        const char* note;
    } cases[] = {
        {"", false, "", "", ""},
        {"not a date\r\nt\r\n", false, "t", "", ""},
        {"2016/06/14 09:05:03\r\nt", true, "t", "", ""},
        {"2016/06/14 09:05:03\r\nt\r\n{G}\r\n", true, "t", "{G}", ""},
        {"2016/6/4 9:05:03\r\nt\r\n{G}\r\nnote\r\n", true, "t", "{G}", "note"},
    };
    for (const auto& c : cases) {
        const QString content = QString::fromLatin1(c.content);
        QDateTime when;
        // Only the date has a success flag; for the other parts an absent line and an empty one
        // look the same.
        EXPECT_EQ(cModfileInfo::GetInfoDate(content, when), c.hasDate) << c.content;
        EXPECT_EQ(cModfileInfo::GetInfoText(content), QString::fromLatin1(c.text)) << c.content;
        EXPECT_EQ(cModfileInfo::GetInfoGuid(content), QString::fromLatin1(c.guid)) << c.content;
        EXPECT_EQ(cModfileInfo::GetInfoNote(content), QString::fromLatin1(c.note)) << c.content;
    }
}

} // namespace
