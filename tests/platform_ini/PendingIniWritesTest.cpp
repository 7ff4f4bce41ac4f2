#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ini/IniFile.h"
#include "platform/ini/PendingIniWrites.h"

TEST(PendingIniWrites, WritesNothingUntilAppliedThenEveryFile) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.ini"));
    const QString b = dir.filePath(QStringLiteral("b.ini"));
    const QString unwritable = dir.filePath(QStringLiteral("missing/c.ini"));
    ASSERT_TRUE(IniFile::writeString(a, u"Items", u"Ensen", QStringLiteral("5")));

    PendingIniWrites pending;
    pending.add(a, QStringLiteral("Items"), QStringLiteral("Ensen"), QStringLiteral("4"));
    pending.add(unwritable, QStringLiteral("Items"), QStringLiteral("K"), QStringLiteral("1"));
    pending.add(b, QStringLiteral("Items"), QStringLiteral("Eki1"), QStringLiteral("0"));
    pending.add(a, QStringLiteral("Other"), QStringLiteral("X"), QStringLiteral("x"));
    pending.add(a, QStringLiteral("Items"), QStringLiteral("Eki1"), QStringLiteral("2"));
    EXPECT_EQ(pending.paths(), (QStringList{a, unwritable, b}));
    EXPECT_EQ(pending.writesOf(a).size(), 3);
    EXPECT_EQ(IniFile::readString(a, u"Items", u"Ensen"), QStringLiteral("5"));

    // A file that cannot be written is reported; the others are still written.
    EXPECT_FALSE(pending.apply());
    EXPECT_TRUE(pending.isEmpty());
    EXPECT_EQ(IniFile::readString(a, u"Items", u"Ensen"), QStringLiteral("4"));
    EXPECT_EQ(IniFile::readString(a, u"Items", u"Eki1"), QStringLiteral("2"));
    EXPECT_EQ(IniFile::readString(a, u"Other", u"X"), QStringLiteral("x"));
    EXPECT_EQ(IniFile::readString(b, u"Items", u"Eki1"), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(unwritable));
}

// The queued writes of a save as callers give them: each row's writes go to one file
// that already holds [Items] K=1 and [Other] X=x; the section's keys read as given,
// the file's sections stay one each, and a file holding every value is not replaced.
TEST(PendingIniWrites, EachSectionIsWrittenOnceAndAHeldFileIsLeftAlone) {
    struct Row {
        const char* what;
        QList<std::array<QString, 3>> writes; // section, key, value
        QList<std::array<QString, 3>> reads;  // section, key, value read afterwards
        bool replaced;
    };
    const QList<Row> rows = {
        {"every value held", {{"Items", "K", "1"}, {"Other", "X", "x"}}, {{"Items", "K", "1"}, {"Other", "X", "x"}}, false},
        {"one value changed", {{"Items", "K", "1"}, {"Other", "X", "y"}}, {{"Items", "K", "1"}, {"Other", "X", "y"}}, true},
        {"a section between two writes of another",
         {{"Items", "K", "2"}, {"Other", "X", "y"}, {"Items", "K", "3"}},
         {{"Items", "K", "3"}, {"Other", "X", "y"}},
         true},
        {"the section named in other letter case and with blanks",
         {{"items", "L", "4"}, {" ITEMS ", "M", "5"}},
         {{"Items", "K", "1"}, {"Items", "L", "4"}, {"Items", "M", "5"}},
         true},
        {"a new section", {{"New", "N", "6"}}, {{"New", "N", "6"}, {"Items", "K", "1"}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ini"));
        ASSERT_TRUE(IniFile::writeKeys(path, u"Items", {{QStringLiteral("K"), QStringLiteral("1")}}));
        ASSERT_TRUE(IniFile::writeKeys(path, u"Other", {{QStringLiteral("X"), QStringLiteral("x")}}));
        // A second name holds the file as it was: a replacement puts another file under the
        // path, and the one held cannot be freed and its number given to the new one meanwhile.
        const QString held = dir.filePath(QStringLiteral("held.ini"));
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(held).constData()), 0);
        const auto replaced = [&] {
            struct stat now {}, was {};
            if (::stat(QFile::encodeName(path).constData(), &now) != 0 || ::stat(QFile::encodeName(held).constData(), &was) != 0)
                return true;
            return now.st_dev != was.st_dev || now.st_ino != was.st_ino || was.st_nlink < 2;
        };
        PendingIniWrites pending;
        for (const auto& [section, key, value] : row.writes)
            pending.add(path, section, key, value);
        EXPECT_TRUE(pending.apply());
        EXPECT_EQ(replaced(), row.replaced);
        for (const auto& [section, key, value] : row.reads)
            EXPECT_EQ(IniFile::readString(path, section, key), value) << section.toStdString() << " " << key.toStdString();
        const QStringList sections = IniFile::sectionNames(path);
        EXPECT_EQ(sections.count(QStringLiteral("Items")), 1) << sections.join(u',').toStdString();
    }
}
