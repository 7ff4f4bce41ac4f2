#include <gtest/gtest.h>

#include <QDir>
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
