#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/os/cOSVersion.h"
#include "core/os/cRegMSOffice.h"
#include "core/os/cRegistry.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/ini/IniFile.h"
#include "support/TempAppFolder.h"

using namespace RegistryStore;

namespace {

struct Registry : ::testing::Test {
    TempAppFolder app;
    void SetUp() override {
        IniFile::clearCache();
        QDir().mkpath(app.path("system"));
        QFile f(app.path("system\\registry.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Export]\r\n"
                "InstallPath=/opt/maker/export\r\n"
                "@=default text\r\n"
                "Interval=dword:0000000c\r\n"
                "Count=42\r\n"
                "Long=" + QByteArray(1024, 'x') + "\r\n"
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Viewer\\Settings]\r\n"
                "Zoom=dword:ffffffff\r\n"
                "[HKEY_CLASSES_ROOT\\Excel.Application\\CurVer]\r\n"
                "@=Excel.Application.16\r\n");
    }
    cRegistry reg(const QString& subKey, const QString& value) {
        cRegistry r;
        r.setRegKey(HKEY_LOCAL_MACHINE);
        r.setSubKey(subKey);
        r.setValueName(value);
        return r;
    }
};

} // namespace

TEST_F(Registry, ReadsValuesAndGivesTheDefaultWhenMissing) {
    const QString key = QStringLiteral("SOFTWARE\\Maker\\Export");
    EXPECT_EQ(reg(key, "InstallPath").GetString(), QStringLiteral("/opt/maker/export"));
    EXPECT_EQ(reg(QStringLiteral("software\\maker\\export"), "installpath").GetString(),
              QStringLiteral("/opt/maker/export"));
    EXPECT_EQ(reg(key, "").GetString(), QStringLiteral("default text"));
    EXPECT_EQ(reg(key, "Interval").GetDWORD(), 12);
    EXPECT_EQ(reg(key, "Count").GetDWORD(), 42);
    EXPECT_EQ(reg(QStringLiteral("SOFTWARE\\Maker\\Viewer\\Settings"), "Zoom").GetDWORD(), -1);

    cRegistry missing = reg(key, "Nothing");
    EXPECT_EQ(missing.GetString(), QString());
    EXPECT_EQ(missing.GetDWORD(), 0);
    missing.setDefault(QStringLiteral("12"));
    EXPECT_EQ(missing.GetString(), QStringLiteral("12"));
    EXPECT_EQ(missing.GetDWORD(), 12);
    cRegistry noKey = reg(QStringLiteral("SOFTWARE\\Other"), "InstallPath");
    noKey.setDefault(QStringLiteral("none"));
    EXPECT_EQ(noKey.GetString(), QStringLiteral("none"));
    cRegistry tooLong = reg(key, "Long");
    tooLong.setDefault(QStringLiteral("d"));
    EXPECT_EQ(tooLong.GetString(), QStringLiteral("d"));
}

TEST_F(Registry, EnumeratesDirectSubKeysOnly) {
    cRegistry r;
    EXPECT_EQ(r.GetRegEnumKeys(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Maker")),
              (QStringList{"Export", "Viewer"}));
    EXPECT_EQ(r.GetRegEnumKeys(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE")), QStringList{"Maker"});
    EXPECT_TRUE(r.GetRegEnumKeys(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Maker\\Export")).isEmpty());
    EXPECT_TRUE(r.GetRegEnumKeys(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Nothing")).isEmpty());
    EXPECT_TRUE(r.GetRegEnumKeys(0x1234, QStringLiteral("SOFTWARE")).isEmpty());
}

TEST_F(Registry, WritesOnlyIntoExistingKeysAndCreatesKeys) {
    cRegistry r = reg(QStringLiteral("SOFTWARE\\New\\Deep"), "Path");
    r.setSetValue(QStringLiteral("/opt/新しい"));
    EXPECT_NE(r.SetString(), 0);
    EXPECT_EQ(r.GetString(), QString());
    r.SetSubKey();
    EXPECT_EQ(r.SetString(), 0);
    EXPECT_EQ(r.GetString(), QStringLiteral("/opt/新しい"));
    EXPECT_EQ(r.GetRegEnumKeys(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\New")), QStringList{"Deep"});
    // Creating an existing key keeps its values.
    r.SetSubKey();
    EXPECT_EQ(r.GetString(), QStringLiteral("/opt/新しい"));
    cRegistry other = reg(QStringLiteral("SOFTWARE\\Maker\\Export"), "InstallPath");
    EXPECT_EQ(other.GetString(), QStringLiteral("/opt/maker/export"));
}

TEST_F(Registry, OfficeNeedsBothProgramsButKeepsTheOneFound) {
    cRegMSOffice office;
    EXPECT_FALSE(office.IsMSOffice());
    EXPECT_EQ(office.ExcelApplication(), QStringLiteral("Excel.Application.16"));
    EXPECT_TRUE(office.WordApplication().isEmpty());
    cRegistry word;
    word.setRegKey(HKEY_CLASSES_ROOT);
    word.setSubKey(QStringLiteral("Word.Application\\CurVer"));
    word.SetSubKey();
    word.setSetValue(QStringLiteral("Word.Application.16"));
    ASSERT_EQ(word.SetString(), 0);
    EXPECT_TRUE(office.IsMSOffice());
}

TEST(OSVersion, ReportsACurrentSystem) {
    const cOSVersion& v = cOSVersion::instance();
    EXPECT_GE(v.VersionNumber(), 6);
    EXPECT_TRUE(v.VersionName().contains(QStringLiteral(" Build: ")));
    EXPECT_EQ(&v, &cOSVersion::instance());
}

TEST_F(Registry, PdfCommandAndAppPathsComeFromTheRegistryOrAreEmpty) {
    EXPECT_EQ(mShellKt::GetPdfOpenCommand(), QString());
    EXPECT_EQ(mShellKt::GetAppPath(QStringLiteral("viewer")), QString());

    ASSERT_EQ(writeValue(HKEY_CLASSES_ROOT, QStringLiteral(".pdf"), {}, QStringLiteral("PdfFile")), FileNotFound);
    createKey(HKEY_CLASSES_ROOT, QStringLiteral(".pdf"));
    createKey(HKEY_CLASSES_ROOT, QStringLiteral("PdfFile\\shell\\open\\command"));
    const QString appKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\viewer");
    createKey(HKEY_LOCAL_MACHINE, appKey);
    ASSERT_EQ(writeValue(HKEY_CLASSES_ROOT, QStringLiteral(".pdf"), {}, QStringLiteral("PdfFile")), Ok);
    EXPECT_EQ(mShellKt::GetPdfOpenCommand(), QString());
    ASSERT_EQ(writeValue(HKEY_CLASSES_ROOT, QStringLiteral("PdfFile\\shell\\open\\command"), {},
                         QStringLiteral("/usr/bin/viewer \"%1\"")),
              Ok);
    ASSERT_EQ(writeValue(HKEY_LOCAL_MACHINE, appKey, {}, QStringLiteral("/usr/bin/viewer")), Ok);
    EXPECT_EQ(mShellKt::GetPdfOpenCommand(), QStringLiteral("/usr/bin/viewer \"%1\""));
    EXPECT_EQ(mShellKt::GetAppPath(QStringLiteral("viewer")), QStringLiteral("/usr/bin/viewer"));
}
