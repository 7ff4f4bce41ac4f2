// Writes change only their own lines: every other byte of a settings file stays as it
// was, also lines that are not CP932 (saved as UTF-8 by an editor, stray bytes).

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "platform/ini/IniFile.h"
#include "support/TempAppFolder.h"

namespace {

// The helpers reach the file through QFile and not through IniFile, so what a test compares is the
// bytes on disk and not IniFile's own view of them.
class IniRawLinesTest : public ::testing::Test {
protected:
    TempAppFolder app;
    // Built from app, so app must stay declared above it: members are initialised in the order of
    // their declaration.
    QString file = app.path(QStringLiteral("system\\SysCfg.ini"));

    void SetUp() override { QDir().mkpath(app.path(QStringLiteral("system"))); }
    // A failed ASSERT_TRUE in here ends only this helper, and the calling test goes on. IniFile
    // takes no part in this write, so it is told to forget the path once the file is closed.
    void writeRaw(const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        IniFile::forget(file);
    }
    // A file that cannot be opened gives the same empty result as an empty one. The tests here
    // expect non-empty bytes, so a lost file still fails the comparison.
    QByteArray readRaw() {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// "山田不動産" and "メモ" in UTF-8: not valid CP932 text.
const QByteArray kUtf8Company = QStringLiteral("Company=山田不動産").toUtf8();
const QByteArray kUtf8Comment = QStringLiteral("; メモ：UTF-8 で保存").toUtf8();
// 0x81 opens a two-byte character in CP932 but is the last byte here, so decoding the file as one
// text could take the following line end for its second half.
const QByteArray kJunk("Junk=\xFF\xFE\x80\xA0\x81");

TEST_F(IniRawLinesTest, AUtf8LineElsewhereSurvivesAKeyWriteByteForByte) {
    const QByteArray head = "[Printer]\r\n" + kUtf8Company + "\r\n" + kUtf8Comment + "\r\n" + kJunk + "\r\n\r\n[Option]\r\n";
    const QByteArray tail = "\r\nTableName=\x96\x7B\x93\x58\r\n";  // 本店 in CP932
    writeRaw(head + "Startup=0" + tail);
    ASSERT_TRUE(IniFile::writeString(file, u"Option", u"Startup", QStringLiteral("1")));
    EXPECT_EQ(readRaw(), head + "Startup=1" + tail);
    // The CP932 line still reads as before.
    EXPECT_EQ(IniFile::readString(file, u"Option", u"TableName"), QStringLiteral("本店"));
}

TEST_F(IniRawLinesTest, EachKindOfWriteChangesOnlyItsOwnLines) {
    using Write = std::function<bool(const QString&)>;
    struct Case {
        const char* what;
        QByteArray before;
        Write write;
        QByteArray after;
    };
    const QByteArray utf8 = kUtf8Company;
    // New lines take the line end already used in the file: the [C] row has only \n and gets \n,
    // the first row gets \r\n. In that first row the new value is written as CP932 (82 A0) right
    // below a UTF-8 line that stays as it was.
    const Case cases[] = {
        {"new key after the section's last line",
         "[A]\r\n" + utf8 + "\r\n\r\n[B]\r\n" + kJunk + "\r\n",
         [](const QString& f) { return IniFile::writeString(f, u"A", u"New", QStringLiteral("あ")); },
         "[A]\r\n" + utf8 + "\r\nNew=\x82\xA0\r\n\r\n[B]\r\n" + kJunk + "\r\n"},
        {"new section at the end",
         utf8 + "\n[A]\nx=1\n",
         [](const QString& f) { return IniFile::writeString(f, u"C", u"k", QStringLiteral("v")); },
         utf8 + "\n[A]\nx=1\n\n[C]\nk=v\n"},
        {"key removed",
         "[A]\r\n" + kJunk + "\r\nk=1\r\n" + utf8 + "\r\n",
         [](const QString& f) { return IniFile::deleteKey(f, u"A", u"k"); },
         "[A]\r\n" + kJunk + "\r\n" + utf8 + "\r\n"},
        {"several keys at once",
         "[A]\r\n" + utf8 + "\r\na=1\r\nb=2\r\n",
         [](const QString& f) {
             // All three outcomes in one call: a is replaced in its place, b has no value and
             // loses its line, c is unknown and goes after the section's last line.
             return IniFile::writeKeys(f, u"A", {{QStringLiteral("a"), QStringLiteral("9")}, {QStringLiteral("b"), std::nullopt},
                                                {QStringLiteral("c"), QStringLiteral("3")}});
         },
         "[A]\r\n" + utf8 + "\r\na=9\r\nc=3\r\n"},
        {"section rewritten",
         "[A]\r\nx=1\r\n\r\n[B]\r\n" + utf8 + "\r\n",
         [](const QString& f) { return IniFile::writeSection(f, u"A", {QStringLiteral("y=2"), QStringLiteral("z=3")}); },
         "[A]\r\ny=2\r\nz=3\r\n\r\n[B]\r\n" + utf8 + "\r\n"},
        {"section removed",
         utf8 + "\r\n[A]\r\nx=1\r\n[B]\r\ny=2\r\n",
         [](const QString& f) { return IniFile::deleteSection(f, u"A"); },
         utf8 + "\r\n[B]\r\ny=2\r\n"},
        {"mixed line ends and blanks around other keys stay",
         "[A]\n  k1 = 1 \r\nk2=2\n",
         [](const QString& f) { return IniFile::writeString(f, u"A", u"k2", QStringLiteral("two")); },
         "[A]\n  k1 = 1 \r\nk2=two\n"},
        {"a last line without line end gets one only when a line follows it",
         "[A]\r\nk=1",
         [](const QString& f) { return IniFile::writeString(f, u"A", u"k", QStringLiteral("2")); },
         "[A]\r\nk=2"},
        {"a key added after a last line without line end",
         "[A]\r\n" + utf8,
         [](const QString& f) { return IniFile::writeString(f, u"A", u"k", QStringLiteral("2")); },
         "[A]\r\n" + utf8 + "\r\nk=2\r\n"},
        {"an unchanged value leaves the file as it is",
         "[A]\r\nk=1\r\n" + kJunk,
         [](const QString& f) { return IniFile::writeString(f, u"A", u"k", QStringLiteral("1")); },
         "[A]\r\nk=1\r\n" + kJunk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw(c.before);
        // The write must report success even where nothing changes. A failure ends the whole test,
        // while a wrong result below lets the remaining rows run.
        ASSERT_TRUE(c.write(file));
        EXPECT_EQ(readRaw(), c.after);
    }
}

} // namespace
