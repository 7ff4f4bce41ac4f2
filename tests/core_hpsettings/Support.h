/*
 * A test fixture puts an application folder with a system subfolder in place, then empties the ini
 * cache and returns the global settings records to their defaults, both before and after a test.
 * Tests reach the ini file through the fixture's write and read helpers, which share one path.
 */
#pragma once
// Shared pieces of the website settings tests: a fresh installation with a system
// folder, the records back at their defaults, and small file helpers.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <ostream>

#include "support/TempAppFolder.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "platform/ini/IniFile.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

inline QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Sets the configuration record's office values.
inline void setConfigOffice(ConfigSettingType& c, const QString& email, const QString& company, const QString& tel,
                            const QString& url) {
    c.Email = email;
    c.Company = company;
    c.Tel = tel;
    c.URL = url;
}

inline void resetRecords() {
    HpGeneralSetting = HpGeneralSettingType{};
    HpKyojyu = {};
    HpJigyo = {};
    HpChusya = {};
    ConfigSetting = ConfigSettingType{};
}

class HpTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(app.folder()).mkpath(QStringLiteral("system"));
        IniFile::clearCache();
        resetRecords();
    }
    void TearDown() override {
        resetRecords();
        IniFile::clearCache();
    }

    QString file() const { return app.path(QStringLiteral("system\\SysHp.ini")); }
    // The assertion returns from this helper alone: a failed write is recorded, but the calling
    // test runs on.
    void put(const QString& section, const QString& key, const QString& value) const {
        ASSERT_TRUE(IniFile::writeString(file(), section, key, value));
    }
    std::optional<QString> get(const QString& section, const QString& key) const {
        return IniFile::value(file(), section, key);
    }

    // As a member it exists before SetUp runs and is destroyed after TearDown, so both can use the
    // folder.
    TempAppFolder app;
};
