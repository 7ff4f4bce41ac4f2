#pragma once
// The building register over a small installation of its own: a fixed clock, a store
// context whose caption adds a suffix, default window placement and sorts, the main
// database open, message boxes answered from a queue (OK when it is empty) and
// recorded as "prompt|title". Buildings 7 (kind 0) and 8 (kind 1) with members.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <QPointer>
#include <QScrollArea>

#include "building/fTouMast.h"
#include "core_inputaids/InputTestHelpers.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

class BuildingStore : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c + QStringLiteral(" - 本店"); }
};

// Puts the fixture's buildings and properties into an open main database.
inline void addBuildingFixture(ldb::Database& db) {
    db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (7, '青山ハイツ', 0)"));
    db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (8, '赤坂ビル', 1)"));
    // 7: two free properties (one published to members), one closed in T_不要物件,
    // 504, of another kind, belongs to no building.
    const struct {
        int no, kind, cls;
        bool hp;
        int option;
        const char16_t* table;
        int building;
    } rows[] = {{501, 0, 0, true, 2, u"T_取扱物件", 7}, {502, 0, 0, false, 0, u"T_取扱物件", 7},
                {503, 0, 2, true, 0, u"T_不要物件", 7},  {504, 1, 0, false, 0, u"T_取扱物件", 0},
                {601, 1, 0, false, 0, u"T_取扱物件", 8}};
    for (const auto& r : rows) {
        db.execute(QStringLiteral("INSERT INTO ") + QString::fromUtf16(r.table)
                       + QStringLiteral(" (物件番号, 物件コード, 種別, 物件分類, HP公開, 公開オプション, 物件名) VALUES (?,?,?,?,?,?,?)"),
                   {r.no, QStringLiteral("K-") + QString::number(r.no), r.kind, r.cls, r.hp, r.option,
                    QStringLiteral("物件") + QString::number(r.no)});
        if (r.building != 0)
            db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"), {r.building, r.no});
    }
}

// The text-log lines written while run runs (the program's logger pointed at a file of
// the test's folder for that time).
inline QString textLogDuring(const std::function<void()>& run) {
    const QString path = AppFolder() + QStringLiteral("building.log");
    Logger().setOutputPath(path);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    run();
    Logger().setAllowOutput(false);
    QFile f(AppEnv::nativePath(path));
    return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
}

class BuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        TwipsPerPixel = 15;
        WindowStateTable = {};
        TouSort = {};
        TouBukkenSort = {};
        saved = ConfigSetting;
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        addBuildingFixture(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        fTouMast::registerWindow();
    }
    void TearDown() override {
        delete fTouMast::instance(false);
        WindowRegistry::unregisterFactory(QStringLiteral("fTouMast"));
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed({});
        ConfigSetting = saved;
        IniFile::clearCache();
        setStoreContext(nullptr);
    }

    // The window as an opener without a kind of its own (the main menu) opens it.
    // The open window made low and active on its second page, whose field panel then
    // scrolls: the panel.
    QScrollArea* secondPageInALowWindow() {
        w->resize(w->width(), 420);
        InputTest::showActive(w);
        w->PageSelect(1);
        QApplication::processEvents();
        return w->ctl<QScrollArea>(u"VSViewPort1"_qs);
    }
    fTouMast* open(qint64 touNo = 0, qint64 bukkenNo = 0, int mode = 0, QWidget* owner = nullptr,
                   const QString& sql = {}) {
        QWidget* opened = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = owner},
                             fTouMastRequest{.BukkenNo = bukkenNo, .TouNo = touNo, .Mode = mode, .SQL = sql}, opened);
        w = static_cast<fTouMast*>(opened);
        return w;
    }
    void closeWindow() {
        QPointer<fTouMast> gone = w;
        w->close();
        QApplication::processEvents();
        delete gone.data();
        w = nullptr;
    }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    VbTextBox* box(const QString& name) const { return w->ctl<VbTextBox>(name); }
    VbComboBox* combo(const QString& name) const { return w->ctl<VbComboBox>(name); }
    static void writeSetting(const QString& file, const QString& section, const QString& key, const QString& value) {
        SettingsFile(file).write(section, key, value);
        IniFile::clearCache();
    }
    static QString readSetting(const QString& file, const QString& section, const QString& key) {
        IniFile::clearCache();
        return SettingsFile(file).readText(section, key, QStringLiteral("(none)"));
    }

    TempAppFolder folder;
    BuildingStore store;
    ldb::Database db;
    ConfigSettingType saved;
    QStringList boxes;
    QList<int> answers;
    fTouMast* w = nullptr;
};

// A building window test with a store whose form right can be taken away and the
// operation log collected, each record as its action and non-empty texts joined by spaces.
class BuildingLoggedTest : public BuildingTest {
protected:
    class LimitedStore : public BuildingStore {
    public:
        bool CheckFormAccessAuthority() const override { return allowed; }
        bool allowed = true;
    };

    void SetUp() override {
        BuildingTest::SetUp();
        setStoreContext(&limited);
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) {
            QStringList parts{r.action};
            for (const QString& f : r.func)
                if (!f.isEmpty())
                    parts << f;
            log << parts.join(u' ');
        });
    }
    void TearDown() override {
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        BuildingTest::TearDown();
    }
    // The window opened through its own SubLoad on a building.
    fTouMast* openOn(qint64 touNo) {
        fTouMast* t = fTouMast::instance(true);
        qint64 bukken = 0, tou = touNo;
        t->SubLoad(nullptr, bukken, tou, 0, QString());
        w = t;
        return t;
    }

    LimitedStore limited;
    QStringList log;
};
