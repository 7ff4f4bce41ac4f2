#pragma once
// Shared pieces of the shared-procedure tests: settings records back at their
// defaults and the clock fixed for each test.

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "platform/vb/Clock.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    }
    void TearDown() override {
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
        Clock::setFixed(QDateTime());
    }
};

inline QString U(const char16_t* s) { return QString::fromUtf16(s); }
