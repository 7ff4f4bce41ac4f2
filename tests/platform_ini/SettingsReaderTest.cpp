// Typed reads of a settings file: texts cut to their capacity, 16-bit and 32-bit
// integers, converted texts, and errors that name the file, the section and the key.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/ini/IniFile.h"
#include "platform/ini/SettingsReader.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "support/TempAppFolder.h"

namespace {

class SettingsReaderTest : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(app.path("system")); }

    // system\Test.ini holds [S] key=value (CP932); returns the reader on it.
    SettingsReader withValue(const QString& value) {
        QFile f(app.path("system/Test.ini"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(QStringLiteral("[S]\r\nkey=") + value + QStringLiteral("\r\n")));
        f.close();
        IniFile::forget(app.path("system/Test.ini"));
        return SettingsReader(app.folder() + QStringLiteral("system\\Test.ini"));
    }

    // The error number a read raises (0 when none); a SettingsKeyError must name its key.
    template <class Read> int errorOf(Read&& read) {
        try {
            read();
        } catch (const SettingsKeyError& e) {
            EXPECT_TRUE(e.file().endsWith(QStringLiteral("system\\Test.ini"))) << e.file().toStdString();
            EXPECT_EQ(e.section(), "S");
            EXPECT_EQ(e.key(), "key");
            return e.number();
        }
        return 0;
    }

    TempAppFolder app;
};

} // namespace

TEST_F(SettingsReaderTest, IntegersMustFitTheirField) {
    const struct {
        const char* value;
        int int16; // expected readInteger, or the error number when error16
        bool error16;
        int int32;
        bool error32;
    } cases[] = {
        {"32767", 32767, false, 32767, false},
        {"-32768", -32768, false, -32768, false},
        {"32768", 6, true, 32768, false},
        {"2147483647", 6, true, 2147483647, false},
        {"-2147483648", 6, true, -2147483647 - 1, false},
        {"2147483648", 6, true, 6, true},
        {"-99999999999", 6, true, 6, true},
        {" 12abc ", 12, false, 12, false},
        {"abc", 0, false, 0, false},
        {"", 7, false, 7, false}, // an empty value reads as the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const SettingsReader file = withValue(QString::fromLatin1(c.value));
        std::int16_t v16 = 0;
        std::int32_t v32 = 0;
        const int e16 = errorOf([&] { v16 = file.readInteger("S", "key", 7); });
        const int e32 = errorOf([&] { v32 = file.readLong("S", "key", 7); });
        EXPECT_EQ(c.error16 ? e16 : v16, c.int16);
        EXPECT_EQ(c.error32 ? e32 : v32, c.int32);
        EXPECT_EQ(e16 != 0, c.error16);
        EXPECT_EQ(e32 != 0, c.error32);
    }
}

TEST_F(SettingsReaderTest, TextsAndDefaultsAreCutToTheCapacityWithoutSplittingACharacter) {
    const SettingsReader file = withValue(QString(300, u'x'));
    EXPECT_EQ(file.readText("S", "key"), QString(254, u'x'));
    EXPECT_EQ(file.readText("S", "key", {}, 11), QString(10, u'x'));
    EXPECT_EQ(file.readText("S", "missing", QString(6, QChar(u'あ')), 6), QString(2, QChar(u'あ')));
    EXPECT_EQ(file.readText("S", "missing", QStringLiteral("def")), "def");
    EXPECT_EQ(SettingsReader(app.folder() + QStringLiteral("system\\None.ini")).readLong("S", "key", 42), 42);
}

TEST_F(SettingsReaderTest, ConversionErrorsComeOutNamingTheKey) {
    const auto cint = [](const QString& t) { return VbConvert::CInt(QVariant(t)); };
    const struct {
        const char* value;
        int expected; // the value, or the error number
        bool error;
    } cases[] = {{"2.5", 2, false}, {"3.5", 4, false}, {"x", 13, true}, {"", 13, true}, {"40000", 6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const SettingsReader file = withValue(QString::fromLatin1(c.value));
        int value = 0;
        const int error = errorOf([&] { value = file.readConverted("S", "key", "3", cint); });
        EXPECT_EQ(c.error ? error : value, c.expected);
        EXPECT_EQ(error != 0, c.error);
    }
    // A missing key converts its default.
    EXPECT_EQ(withValue("1").readConverted("S", "other", "9", cint), 9);
}
