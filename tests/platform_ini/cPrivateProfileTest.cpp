/*
 * Checks cPrivateProfile, an object that holds a file name, section, key and default and reads or
 * writes a settings file with them, together with the IniFile engine it works through. A test
 * typically puts bytes on disk with writeRaw, runs operations on an object made by profile, then
 * compares the file through readRaw or the value through GetString. The raw helpers go past the
 * engine, so a raw change is followed by IniFile::forget; the last test leaves that out on purpose
 * to see outside changes noticed. Writes answer non-zero on success and 0 on failure, while an
 * empty name raises a VbError.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"

namespace {

class PrivateProfileTest : public ::testing::Test {
protected:
    TempAppFolder app;
    // Joined without a separator, so this counts on app.folder() ending in one.
    QString sysPath(const QString& relative) const { return app.folder() + relative; } // system text
    QString path(const QString& relative) const { return app.path(relative); }

    // Makes the parent folder too, which the class under test does not do; a test about a missing
    // folder therefore must not prepare its file with this.
    void writeRaw(const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        IniFile::forget(path(relative));
    }
    // A missing file reads as empty bytes here, so tests that care about the difference ask
    // QFile::exists.
    QByteArray readRaw(const QString& relative) {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Each call gives a new object with no default set, so nothing set in one check carries over
    // to the next. A read that finds no key then gives an empty text.
    cPrivateProfile profile(const QString& relative, const QString& section, const QString& key = {}) {
        cPrivateProfile p;
        p.setFileName(sysPath(relative));
        p.setSectionName(section);
        p.setKeyName(key);
        return p;
    }
};

} // namespace

TEST_F(PrivateProfileTest, WritesCp932AndCreatesFileFolderPathsWithBackslashes) {
    // The write creates the file but not its folder, so the folder has to be there first.
    QDir().mkpath(path("system"));
    cPrivateProfile p = profile("system\\SysCfg.ini", "Option", "TableName");
    // The last two characters tell CP932 from plain Shift_JIS: the full-width tilde is stored as
    // 81 60, and the circled one, 87 40, has no code in plain Shift_JIS.
    EXPECT_NE(p.SetString(QStringLiteral("あ～①")), 0);
    EXPECT_EQ(readRaw("system/SysCfg.ini"), QByteArray("[Option]\r\nTableName=\x82\xA0\x81\x60\x87\x40\r\n"));
    EXPECT_EQ(p.GetString(), QStringLiteral("あ～①"));
    EXPECT_FALSE(QFile::exists(path("system/SysCfg.ini.lock")));
}

TEST_F(PrivateProfileTest, NamesCompareWithoutRegardToCase) {
    writeRaw("a.ini", "[Option]\r\nTableName=x\r\n");
    EXPECT_EQ(profile("a.ini", "OPTION", "tablename").GetString(), "x");
    // Only letter case is ignored, not width: full-width letters name another section, so nothing
    // is found.
    EXPECT_EQ(profile("a.ini", "ｏｐｔｉｏｎ", "TABLENAME").GetString(), QString());
    EXPECT_NE(profile("a.ini", "option", "TABLENAME").SetString("y"), 0);
    // The line keeps the key as the file spells it, not as the caller does.
    EXPECT_EQ(readRaw("a.ini"), QByteArray("[Option]\r\nTableName=y\r\n"));
}

TEST_F(PrivateProfileTest, ReadingDropsBlanksAndOnePairOfQuotes) {
    struct Case {
        const char* raw;
        const char* read;
    };
    // Outer blanks go first, then one pair of equal quotes, and blanks inside that pair stay: the
    // row with a b between quotes keeps its inner blanks. A single quote mark is no pair and
    // remains, as do two marks of different kinds.
    const Case cases[] = {
        {"  abc  ", "abc"},   {"\"abc\"", "abc"},     {"'abc'", "abc"},     {"\"\"abc\"\"", "\"abc\""},
        {"\"abc", "\"abc"},   {"\"abc'", "\"abc'"},   {"\"", "\""},          {" \" a b \" ", " a b "},
        {"a=b", "a=b"},       {"", ""},
    };
    for (const Case& c : cases) {
        writeRaw("q.ini", QByteArray("[S]\r\nK =") + c.raw + "\r\n");
        EXPECT_EQ(profile("q.ini", "S", "K").GetString(), QString::fromLatin1(c.read)) << c.raw;
    }
    // Writing keeps the value as given; blanks around it are kept by quotes.
    cPrivateProfile p = profile("w.ini", "S", "K");
    // The value begins with blanks, so it is wrapped in quotes although it has quotes of its own.
    // Reading takes off just the outer pair and gives the value back unchanged.
    p.SetString("  \"quoted\"");
    EXPECT_EQ(readRaw("w.ini"), QByteArray("[S]\r\nK=\"  \"quoted\"\"\r\n"));
    EXPECT_EQ(p.GetString(), "  \"quoted\"");
}

TEST_F(PrivateProfileTest, ValuesWithBlanksAtAnEndReadBackAsWritten) {
    struct Case {
        QString value;
        QByteArray line;
    };
    // A tab and the full-width space U+3000 count as blanks here as well, and one at either end is
    // enough for quotes. A blank in the middle needs none, and an empty value is written bare.
    const Case cases[] = {
        {QStringLiteral("> "), "K=\"> \""},
        {QStringLiteral(" >"), "K=\" >\""},
        {QStringLiteral("\t| "), "K=\"\t| \""},
        {QStringLiteral("\u3000様"), "K=\"\x81\x40\x97\x6C\""},
        {QStringLiteral("a b"), "K=a b"},
        {QStringLiteral(">"), "K=>"},
        {QString(), "K="},
    };
    for (const Case& c : cases) {
        cPrivateProfile p = profile("b.ini", "S", "K");
        ASSERT_NE(p.SetString(c.value), 0);
        EXPECT_EQ(readRaw("b.ini"), QByteArray("[S]\r\n") + c.line + "\r\n") << c.value.toStdString();
        EXPECT_EQ(p.GetString(), c.value) << c.value.toStdString();
        // Writing the same value by the other route must form the same line, so both writers have
        // to agree on when quotes are added.
        ASSERT_TRUE(IniFile::writeKeys(path("b.ini"), u"S", {{QStringLiteral("K"), c.value}}));
        EXPECT_EQ(readRaw("b.ini"), QByteArray("[S]\r\n") + c.line + "\r\n") << "writeKeys " << c.value.toStdString();
        // Without the removal the next row would change an existing line, and SetString would no
        // longer be tested on creating the file.
        QFile::remove(path("b.ini"));
        IniFile::forget(path("b.ini"));
    }
}

// Reads are limited to 1023 CP932 bytes, not characters. Two-byte characters alone stop at 511,
// which is 1022 bytes, because one more would need 1024. With a one-byte letter in front, 1 + 511
// * 2 fills the 1023 exactly, giving 512 characters.
TEST_F(PrivateProfileTest, LongValuesAreCutInBytesWithoutSplittingACharacter) {
    cPrivateProfile p = profile("long.ini", "S", "K");
    p.SetString(QString(1100, u'x'));
    EXPECT_EQ(p.GetString(), QString(1023, u'x'));
    p.SetString(QString(550, u'あ'));
    EXPECT_EQ(p.GetString(), QString(511, u'あ'));
    p.SetString(u'a' + QString(550, u'あ'));
    EXPECT_EQ(p.GetString(), u'a' + QString(511, u'あ'));
    EXPECT_EQ(p.GetString().size(), 512);
    // The file keeps the whole value.
    EXPECT_EQ(IniFile::value(path("long.ini"), u"S", u"K")->size(), 551);
}

TEST_F(PrivateProfileTest, DefaultsForMissingFileSectionOrKey) {
    writeRaw("d.ini", "[S]\r\nText=abc\r\nNum=12abc\r\nMinus=-7\r\nEmpty=\r\n");
    struct Case {
        const char* file;
        const char* section;
        const char* key;
        QVariant def;
        qint32 integer;
        QString text;
    };
    // A default is rounded as a number, halves to the even side: 2.5 gives 2, 3.5x gives 4, -1.5
    // gives -2. A stored value is read by its leading digits, so 12abc gives 12, and abc gives 0
    // and not the default. An empty stored value counts as missing for the integer but as an empty
    // text for the string.
    const Case cases[] = {
        {"d.ini", "S", "Missing", 5, 5, "5"},
        {"d.ini", "Nope", "Text", 5, 5, "5"},
        {"none.ini", "S", "Text", QStringLiteral("dflt"), 0, "dflt"},
        {"d.ini", "S", "Missing", QVariant(), 0, ""},
        {"d.ini", "S", "Missing", QStringLiteral("2.5"), 2, "2.5"},
        {"d.ini", "S", "Missing", QStringLiteral("3.5x"), 4, "3.5x"},
        {"d.ini", "S", "Missing", QStringLiteral("-1.5"), -2, "-1.5"},
        {"d.ini", "S", "Text", 5, 0, "abc"},
        {"d.ini", "S", "Num", 5, 12, "12abc"},
        {"d.ini", "S", "Minus", 5, -7, "-7"},
        {"d.ini", "S", "Empty", 5, 5, ""},
    };
    for (const Case& c : cases) {
        cPrivateProfile p = profile(c.file, c.section, c.key);
        p.setDefault(c.def);
        EXPECT_EQ(p.GetInteger(), c.integer) << c.key << " " << c.def.toString().toStdString();
        EXPECT_EQ(p.GetIntValue(), c.integer);
        EXPECT_EQ(p.GetString(), c.text) << c.key;
        EXPECT_EQ(p.GetStrValue(), c.text);
    }
    // Reading from a file that is not there must not create it.
    EXPECT_FALSE(QFile::exists(path("none.ini")));
}

TEST_F(PrivateProfileTest, WritesChangeTheirLineInPlace) {
    const QByteArray before = "; settings\r\n[A]\r\nk1=1\r\n  K2 = 2\r\nk3=3\r\n\r\n[B]\r\nx=1\r\n";
    writeRaw("p.ini", before);
    cPrivateProfile p = profile("p.ini", "a", "k2");
    EXPECT_NE(p.SetStrValue("two"), 0);
    // The rewritten line loses its indent and the blanks around the equals sign but keeps the
    // file's capital K2. The lines around it stay as they were.
    EXPECT_EQ(readRaw("p.ini"), QByteArray("; settings\r\n[A]\r\nk1=1\r\nK2=two\r\nk3=3\r\n\r\n[B]\r\nx=1\r\n"));
    p.setKeyName("k4");
    p.SetString("4");
    EXPECT_EQ(readRaw("p.ini"),
              QByteArray("; settings\r\n[A]\r\nk1=1\r\nK2=two\r\nk3=3\r\nk4=4\r\n\r\n[B]\r\nx=1\r\n"));
    // The object keeps its key when the section changes, so the next write puts k4 into [C]. A new
    // section is set off from the text before it by an empty line.
    p.setSectionName("C");
    p.SetString("new");
    EXPECT_TRUE(readRaw("p.ini").endsWith("x=1\r\n\r\n[C]\r\nk4=new\r\n"));
    EXPECT_EQ(IniFile::sectionNames(path("p.ini")), QStringList({"A", "B", "C"}));
}

TEST_F(PrivateProfileTest, BlanksAroundNamesAreDroppedForReadsAndWrites) {
    const QByteArray before = "[S]\r\nK=1\r\n[T]\r\nx=9\r\n";
    struct Case {
        const char* section;
        const char* key;
    };
    const Case cases[] = {{" S ", " K "}, {"S", "K  "}, {"  S", "K"}, {"\tS\t", " K"}};
    for (const Case& c : cases) {
        writeRaw("b.ini", before);
        cPrivateProfile p = profile("b.ini", c.section, c.key);
        EXPECT_EQ(p.GetString(), "1") << c.section << "|" << c.key;
        EXPECT_NE(p.SetString("2"), 0);
        EXPECT_EQ(readRaw("b.ini"), QByteArray("[S]\r\nK=2\r\n[T]\r\nx=9\r\n")) << c.section << "|" << c.key;
        EXPECT_EQ(p.GetString(), "2");
        EXPECT_EQ(profile("b.ini", "S", "K").GetString(), "2");
        EXPECT_EQ(p.GetInteger(), 2);
        // The key goes first, since deleting the section would take the key with it. An emptied
        // section keeps its header until it is deleted itself.
        p.DeleteKeyName();
        EXPECT_EQ(readRaw("b.ini"), QByteArray("[S]\r\n[T]\r\nx=9\r\n"));
        p.DeleteSectionName();
        EXPECT_EQ(readRaw("b.ini"), QByteArray("[T]\r\nx=9\r\n"));
    }
    // A new section and key are written without the blanks.
    writeRaw("c.ini", "[T]\r\nx=9\r\n");
    cPrivateProfile p = profile("c.ini", " New ", " Key ");
    EXPECT_NE(p.SetString("v"), 0);
    EXPECT_EQ(readRaw("c.ini"), QByteArray("[T]\r\nx=9\r\n\r\n[New]\r\nKey=v\r\n"));
    // The key set on the object plays no part in reading a whole section.
    EXPECT_EQ(profile("c.ini", " new", "key ").GetSectionValues(), QStringList{"Key=v"});
    // The given lines replace the section's whole content, so Key=v is gone afterwards.
    EXPECT_NE(profile("c.ini", " New ").SetSectionValues({"a=1"}), 0);
    EXPECT_EQ(readRaw("c.ini"), QByteArray("[T]\r\nx=9\r\n\r\n[New]\r\na=1\r\n"));
    // Through the engine's own entry points too.
    EXPECT_EQ(IniFile::readString(path("c.ini"), u" New ", u" a "), "1");
    EXPECT_TRUE(IniFile::writeKeys(path("c.ini"), u" New ", {{QStringLiteral(" a "), QStringLiteral("3")}}));
    EXPECT_EQ(IniFile::sectionEntries(path("c.ini"), u" new "), (QList<std::pair<QString, QString>>{{"a", "3"}}));
}

TEST_F(PrivateProfileTest, TrailingBlanksOfADefaultAreDropped) {
    writeRaw("t.ini", "[S]\r\nK=1\r\n");
    // Only the end of a default is trimmed; its leading blanks stay, whereas a value from the file
    // loses them on both sides unless quoted.
    const struct {
        const char* def;
        const char* read;
    } cases[] = {{"abc   ", "abc"}, {"  abc", "  abc"}, {"a b ", "a b"}, {"   ", ""}};
    for (const auto& c : cases) {
        cPrivateProfile p = profile("t.ini", "S", "Missing");
        p.setDefault(QString::fromLatin1(c.def));
        EXPECT_EQ(p.GetString(), QString::fromLatin1(c.read)) << "[" << c.def << "]";
        EXPECT_EQ(IniFile::readString(path("t.ini"), u"S", u"Missing", QString::fromLatin1(c.def)), QString::fromLatin1(c.read));
    }
}

TEST_F(PrivateProfileTest, NullWriteAndDeleteRemoveTheKeyLine) {
    writeRaw("n.ini", "[A]\nk1=1\nk2=2\nk3=3\n");
    cPrivateProfile p = profile("n.ini", "A", "K2");
    // No value at all means delete the line, and K2 finds k2 because case is ignored.
    EXPECT_NE(p.SetString(std::nullopt), 0);
    EXPECT_EQ(readRaw("n.ini"), QByteArray("[A]\nk1=1\nk3=3\n"));
    // With the key gone, the default comes through; that is how a deleted key differs from an
    // empty one.
    p.setDefault("gone");
    EXPECT_EQ(p.GetString(), "gone");
    p.setKeyName("k3");
    p.DeleteKeyName();
    EXPECT_EQ(readRaw("n.ini"), QByteArray("[A]\nk1=1\n"));
    // An empty text is a value, not a deletion.
    p.SetString(QString());
    // The new line ends in \n alone, like the rest of this file.
    EXPECT_EQ(readRaw("n.ini"), QByteArray("[A]\nk1=1\nk3=\n"));
    // Deleting from a missing file creates nothing.
    profile("missing.ini", "A", "k").DeleteKeyName();
    profile("missing.ini", "A").DeleteSectionName();
    EXPECT_FALSE(QFile::exists(path("missing.ini")));
}

TEST_F(PrivateProfileTest, EmptyNamesRaiseError17BeforeTouchingTheFile) {
    using Op = std::function<void(cPrivateProfile&)>;
    struct Case {
        const char* what;
        // False for operations on a whole section, which must accept an empty key.
        bool needsKey;
        Op op;
    };
    const Case cases[] = {
        {"GetInteger", true, [](cPrivateProfile& p) { p.GetInteger(); }},
        {"GetString", true, [](cPrivateProfile& p) { p.GetString(); }},
        {"SetString", true, [](cPrivateProfile& p) { p.SetString("v"); }},
        {"SetString null", true, [](cPrivateProfile& p) { p.SetString(std::nullopt); }},
        {"DeleteKeyName", true, [](cPrivateProfile& p) { p.DeleteKeyName(); }},
        {"DeleteSectionName", false, [](cPrivateProfile& p) { p.DeleteSectionName(); }},
        {"GetSectionValues", false, [](cPrivateProfile& p) { p.GetSectionValues(); }},
        {"SetSectionValues", false, [](cPrivateProfile& p) { p.SetSectionValues({"a=1"}); }},
    };
    writeRaw("e.ini", "[S]\r\nK=1\r\n");
    for (const Case& c : cases) {
        // The counter picks the one name left empty: 0 the file, 1 the section, 2 the key.
        for (int missing = 0; missing < 3; ++missing) {
            cPrivateProfile p = profile(missing == 0 ? QString() : "e.ini", missing == 1 ? QString() : "S",
                                        missing == 2 ? QString() : "K");
            // profile puts the application folder in front of the name, so an empty relative name
            // still gives a non-empty file name. It has to be cleared by hand.
            if (missing == 0)
                p.setFileName(QString());
            const bool shouldThrow = missing < 2 || c.needsKey;
            try {
                c.op(p);
                // Reached only when the operation did not throw.
                EXPECT_FALSE(shouldThrow) << c.what << " missing " << missing;
            } catch (const VbError& e) {
                EXPECT_TRUE(shouldThrow) << c.what << " missing " << missing;
                EXPECT_EQ(e.number(), 17);
            }
            if (shouldThrow) {
                EXPECT_EQ(readRaw("e.ini"), QByteArray("[S]\r\nK=1\r\n")) << c.what;
            }
            // Operations that are allowed to run may change or empty the file, so it is put back
            // before the next round.
            writeRaw("e.ini", "[S]\r\nK=1\r\n");
        }
    }
    // A name of blanks passes.
    EXPECT_NO_THROW(profile("e.ini", " ", " ").GetString());
}

TEST_F(PrivateProfileTest, SectionValuesCopyASectionInFileOrder) {
    writeRaw("src.ini", "[Colors]\r\nCustColor(0)=1\r\n b = \"two\" \r\n; note\r\nc=3\r\n[Other]\r\nz=9\r\n");
    const QStringList lines = profile("src.ini", "COLORS").GetSectionValues();
    // Comment lines are left out and blanks around names and values go, but quotes stay. That way
    // a copied section still reads as before: b gives two from the copy as well.
    EXPECT_EQ(lines, QStringList({"CustColor(0)=1", "b=\"two\"", "c=3"}));
    EXPECT_TRUE(profile("src.ini", "None").GetSectionValues().isEmpty());
    EXPECT_TRUE(profile("nofile.ini", "Colors").GetSectionValues().isEmpty());

    writeRaw("dst.ini", "[Colors]\r\nold=1\r\n\r\n[Keep]\r\nk=1\r\n");
    EXPECT_NE(profile("dst.ini", "Colors").SetSectionValues(lines), 0);
    EXPECT_EQ(readRaw("dst.ini"),
              QByteArray("[Colors]\r\nCustColor(0)=1\r\nb=\"two\"\r\nc=3\r\n\r\n[Keep]\r\nk=1\r\n"));
    EXPECT_EQ(profile("dst.ini", "Colors", "b").GetString(), "two");
    EXPECT_NE(profile("new.ini", "Colors").SetSectionValues(lines), 0);
    EXPECT_EQ(profile("new.ini", "Colors").GetSectionValues(), lines);

    // Deleting also takes the empty line that closed the section, so [Keep] moves to the top of
    // the file.
    profile("dst.ini", "colors", "").DeleteSectionName();
    EXPECT_EQ(readRaw("dst.ini"), QByteArray("[Keep]\r\nk=1\r\n"));
}

TEST_F(PrivateProfileTest, LongSectionIsCutAtTheBufferLimit) {
    QStringList lines;
    // Each line is 8 bytes of key and equals sign plus 10 of value. With one byte to end it that
    // makes 19, so 2000 lines come to about 38000 bytes.
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("key%1=%2").arg(i, 4, 10, QChar(u'0')).arg(QString(10, u'v')); // 18 bytes
    profile("big.ini", "S").SetSectionValues(lines);
    const QStringList read = profile("big.ini", "S").GetSectionValues();
    // Counts as a list of ended texts does: one byte after each line and one more that closes the
    // list.
    int bytes = 1;
    for (const QString& l : read)
        bytes += TextCodec::cp932Length(l) + 1;
    EXPECT_LE(bytes, cPrivateProfile::kSectionLimit);
    // One more line would take 19 bytes, so a list filled as far as it goes leaves fewer than 20
    // unused. This catches a read that stops too early.
    EXPECT_GT(bytes, cPrivateProfile::kSectionLimit - 20);
    EXPECT_EQ(read.first(), lines.first());
}

TEST_F(PrivateProfileTest, FailedWritesReturnZero) {
    // A missing folder is not created, and the write reports this by its result and not by an
    // error.
    EXPECT_EQ(profile("nofolder\\x.ini", "S", "K").SetString("v"), 0);
    EXPECT_EQ(profile("nofolder\\x.ini", "S").SetSectionValues({"a=1"}), 0);
    EXPECT_NO_THROW(profile("nofolder\\x.ini", "S", "K").DeleteKeyName());
    // Root may write to read-only files, so the rest would fail for no good reason. The folder
    // checks above have already run by then.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    writeRaw("ro.ini", "[S]\r\nK=1\r\n");
    // Only the file loses its write permission. The folder stays writable, so putting a new file
    // in its place would still be possible; the write has to be refused all the same.
    QFile::setPermissions(path("ro.ini"), QFile::ReadOwner);
    EXPECT_EQ(profile("ro.ini", "S", "K").SetString("2"), 0);
    EXPECT_EQ(profile("ro.ini", "S", "K").GetString(), "1");
}

TEST_F(PrivateProfileTest, ChangesBehindTheCacheAreSeen) {
    cPrivateProfile p = profile("c.ini", "S", "K");
    // The engine is not told of these changes: no forget follows, and the size is the same each
    // time, so it has to notice them by itself.
    for (char v = '1'; v <= '4'; ++v) {
        // Same size, written in place, possibly within one tick of the file system's clock.
        QFile f(path("c.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[S]\r\nK=") + v + "\r\n");
        f.close();
        QThread::usleep(2000);
        EXPECT_EQ(p.GetString(), QString(QChar(v)));
    }
    writeRaw("c.ini", "[S]\r\nK=5\r\n");
    IniFile::forget(path("c.ini"));
    EXPECT_EQ(p.GetString(), "5");
    // A write through the engine is seen at once.
    p.SetString("6");
    EXPECT_EQ(p.GetString(), "6");
    QFile::remove(path("c.ini"));
    QThread::usleep(2000);
    // A removed file must be noticed too, and not answered from what was read earlier.
    EXPECT_EQ(p.GetString(), QString());
}
