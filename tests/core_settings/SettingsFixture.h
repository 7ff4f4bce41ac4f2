/*
 * Gives each settings test a clean start, since the code under test keeps its state in globals:
 * the records, the user name, the store number, the INI cache and the message box handler. SetUp
 * puts these into a known state and TearDown clears them again, while the helpers write and read
 * files in the temporary system folder.
 */
#pragma once
// A fresh installation per test: its own AppFolder with system\, the user staff1,
// the base data set selected, the settings records cleared, message boxes recorded.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <ostream>

#include "support/TempAppFolder.h"
#include "core/config/ConfigSetting.h"
#include "core/accounts/IStoreContext.h"
#include "ui/Twips.h"
#include "core/config/ListSortSetting.h"
#include "core/config/MapSetting.h"
#include "core/config/WindowPlacement.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"

// GoogleTest finds this by argument-dependent lookup and prints failed QString comparisons as
// readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(app.path(QStringLiteral("system")));
        AppEnv::setUserName(QStringLiteral("staff1"));
        StoreContext().setSelectNumber(QString());
        TwipsPerPixel = 15;
        reset();
        IniFile::clearCache();
        // The handler captures this fixture, so TearDown must remove it before the object goes. It
        // reads answer at each call, so a test can change the reply between two boxes.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answer;
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        AppEnv::setUserName(QString());
        StoreContext().setSelectNumber(QString());
        reset();
        IniFile::clearCache();
    }
    // Clears memory only, neither files nor the store number, so tests also call it between saving
    // and loading.
    static void reset() {
        ConfigSetting = ConfigSettingType{};
        MapSetting = MapSettingType{};
        MastSort = {};
        TouBukkenSort = {};
        TouSort = {};
        CustSortItem.clear();
        CustSortMode.clear();
        ForceZOrder = 0;
        WindowStateTable = {};
    }

    // Writes a file under system\ in CP932.
    void write(const QString& name, const QString& text) {
        const QString path = app.path(QStringLiteral("system\\") + name);
        QFile f(path);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(text));
        f.close();
        // Without this a later lookup could be answered from the cached older content.
        IniFile::forget(path);
    }
    QString read(const QString& name) {
        QFile f(app.path(QStringLiteral("system\\") + name));
        // A file that cannot be opened reads as an empty string.
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return TextCodec::fromCp932(f.readAll());
    }
    QString value(const QString& name, const QString& section, const QString& key) {
        // The fallback tells a missing key from one with an empty value.
        return IniFile::readString(app.path(QStringLiteral("system\\") + name), section, key, QStringLiteral("<none>"));
    }
    bool exists(const QString& name) { return QFile::exists(app.path(QStringLiteral("system\\") + name)); }

    TempAppFolder app;
    QList<MsgBox::Request> boxes;
    int answer = MsgBox::vbOK;
};

inline QString U(const char16_t* s) { return QString::fromUtf16(s); }
