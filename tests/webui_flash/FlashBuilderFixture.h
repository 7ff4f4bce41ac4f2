/*
 * Prepares a data folder, database and message recorder for each test and drives the slideshow
 * builder through the same menu command a user would choose. A test first writes its data with the
 * helpers, then opens the builder through the website output window and reads the results from
 * widgets, files and `boxes`. Settings and handlers are global to the process, so SetUp and
 * TearDown both reset them. Data and ini keys must be in place before the window opens if its
 * first list or player set depends on them.
 */
#pragma once
// The slideshow builder over a data folder of its own: the main database with a few
// properties, a player set made by the test (Option\tp_appli\basic01\c_basic01.pos with
// chintai\: the player, its background, param.ini-less, icons\ with the background and
// the five placeholders), recorded message boxes with scripted answers, the feature
// windows registered and the website output window opened from a menu widget.

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "support/ProfileKeys.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "web/flash/cHpFlashManager.h"
#include "webui/HpWindowRequests.h"
#include "webui/flash/fHpFlash.h"
#include "webui/flash/fHpFlashSet.h"

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// with QString. With it, failed comparisons print readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace FlashBuilderTest {

class FlashBuilderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are globals that an earlier test may have changed.
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
        MastSort = {};
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Every message is recorded as "title|prompt", and no dialog waits for input. Answers are
        // taken from the front of `answers`, one per box; once they run out, the reply is OK.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + u'|' + r.prompt;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        FeatureWindows::registerAll();
    }
    void TearDown() override {
        // The builder goes before the output window that opened it, and both go while the database
        // is still open.
        if (fHpFlash* open = fHpFlash::instance())
            delete open;
        if (upload)
            delete upload.data();
        // Objects released with deleteLater would otherwise wait for an event loop that the test
        // does not run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fHpFlashSet::setShowHook({});
        FileChooser::setHandler({});
        MsgBox::setHandler({});
        db.close();
        // The next test has another folder, so nothing read from this one's ini files may stay
        // cached.
        IniFile::clearCache();
        MastSort = {};
        ConfigSetting = ConfigSettingType{};
    }

    // ---- data ----
    void touch(const QString& relative, const QByteArray& bytes = "x") {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A fatal assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void picture(const QString& relative, int w, int h) {
        QDir().mkpath(QFileInfo(folder.path(relative)).absolutePath());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(folder.path(relative), "JPEG", 90));
    }
    static QString set() { return QStringLiteral("Option/tp_appli/basic01/"); }
    // The same place as set(), written with backslashes as the ini file stores it.
    static QString posPath() { return AppFolder() + QStringLiteral("Option\\tp_appli\\basic01\\c_basic01.pos"); }
    // The whole player set; with icons only the named placeholders and no backgrounds.
    void playerSet(const QStringList& icons = {}) {
        touch(set() + QStringLiteral("c_basic01.pos"), "pos");
        touch(set() + QStringLiteral("chintai/c_basic01.swf"), "");
        QDir().mkpath(folder.path(set() + QStringLiteral("chintai/icons")));
        // Named icons give a partial set: only those pictures are written, and the function
        // returns before the player background.
        if (!icons.isEmpty()) {
            for (const QString& icon : icons)
                picture(set() + QStringLiteral("chintai/icons/") + icon + QStringLiteral(".jpg"), 270, 200);
            return;
        }
        picture(set() + QStringLiteral("chintai/c_basic01_bg.jpg"), 630, 300);
        for (const char* icon : {"background", "nowprinting", "member", "business", "sold", "stop"})
            picture(set() + QStringLiteral("chintai/icons/") + QString::fromLatin1(icon) + QStringLiteral(".jpg"), 270, 200);
    }
    void chooseSet() { hp(QStringLiteral("FlashOptionCurrent"), posPath()); }
    void hp(const QString& key, const QString& value) {
        writeProfileKey(QStringLiteral("system\\SysHp.ini"), QStringLiteral("Homepage"), key, value);
    }
    QString hpValue(const QString& key) {
        return readProfileKey(QStringLiteral("system\\SysHp.ini"), QStringLiteral("Homepage"), key, QStringLiteral("<none>"));
    }
    // A property of T_取扱物件: its kind, website publication and publication option.
    void property(int number, int kind, bool published, int option) {
        // Published is stored as -1, not 1. The rent is 50000 plus the number, so property 7 costs
        // 50007 and every positive number passes a search for 50000 or more.
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, HP公開, 公開オプション, 賃料) VALUES (?,?,0,?,?,?)"),
                   {number, kind, published ? -1 : 0, option, 50000 + number});
    }

    // ---- windows ----
    // The website output window of a menu widget, then its menu command.
    fHpFlash* openFromUploadWindow() {
        QWidget* opened = nullptr;
        EXPECT_TRUE(WindowRegistry::open(QStringLiteral("fHpWin"), FeatureRequest{.menu = &menu}, opened));
        // Held weakly, so it turns null if the window is destroyed during a test.
        upload = opened;
        if (!upload)
            return nullptr;
        upload->show();
        upload->findChild<QAction*>(QStringLiteral("mnuKeltoFlash"))->trigger();
        return fHpFlash::instance();
    }
    template <class T = QWidget>
    static T* child(QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        // This check does not stop the test, so a missing widget is reported by name and null is
        // returned.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static FlexGrid* grid(fHpFlash* w) { return child<FlexGrid>(w, QStringLiteral("VSFlexGridD")); }
    // The texts of a column of the property grid, top to bottom.
    static QStringList column(fHpFlash* w, const QString& key) {
        FlexGrid* g = grid(w);
        QStringList texts;
        const int c = g->ColIndex(key);
        // An unknown column yields a marker text, so the comparison fails and shows the missing
        // key instead of an empty list.
        if (c < 0)
            return {QStringLiteral("<no column ") + key + u'>'};
        // Row 0 is the header.
        for (int r = 1; r < g->Rows(); ++r)
            texts << g->TextMatrix(r, c);
        return texts;
    }
    static void chooseKind(fHpFlash* w, int index) {
        auto* kinds = child<QComboBox>(w, QStringLiteral("cmbSyubetu"));
        kinds->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which stands for a choice by the user, so it is
        // emitted by hand.
        emit kinds->activated(index);
    }

    // Declared before the database, hence destroyed after it.
    TempAppFolder folder;
    ldb::Database db;
    QWidget menu;
    QPointer<QWidget> upload;
    QStringList boxes;
    QList<int> answers;
};

} // namespace FlashBuilderTest
