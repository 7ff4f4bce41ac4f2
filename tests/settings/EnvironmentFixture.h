/*
 * Gives each test its own application folder, database and process-wide state, and puts that state
 * back afterwards. SetUp does the preparation but shows no window, so a test inserts its rows
 * first and then calls open(), which loads the form. From there the helpers drive the window's own
 * widgets, while the message box handler records prompts and takes replies from a shared queue.
 * Replies for boxes and name dialogs must therefore be set before the click that raises them.
 */
#pragma once
// The environment window over an installation with the main database (base set and
// sets 1 and 2), a user with the edit right, a fixed clock and scripted message boxes
// and name dialogs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/MapSetting.h"
#include "core/dialogs/dItemsEdit.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/Clock.h"
#include "settings/environment/fInfoWinEx.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/ViewPress.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"


// Stands in for the store context: both rights are fixed, and captions come back unchanged.
class MasterStore : public cStoreContext {
public:
    int sets = 0;
    int DataSetCount() const override { return sets; }
    bool CheckFormAccessAuthority() const override { return true; }
    bool CheckBukkenOnlyAuthority() const override { return false; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

class EnvironmentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(app.path(QStringLiteral("system")));
        QDir().mkpath(app.path(QStringLiteral("Icon")));
        QDir().mkpath(app.path(QStringLiteral("Temp")));
        setStoreContext(&store);
        saved = ConfigSetting;
        savedMap = MapSetting;
        savedHp = HpGeneralSetting;
        // Replies are taken from the front of the queue; once it is empty every box gets Yes, so a
        // test expecting a No must queue it. The handler captures this fixture, which is why
        // TearDown has to replace it.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbYes) : answers.takeFirst();
        });
        mShellKt::PrepareDatabases({QString(), QStringLiteral("1"), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(db);
        // Tests expect this instant, written as fourteen digits, in front of the names of icon
        // copies in Temp.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 30, 5)));
    }
    void TearDown() override {
        // The window goes first, while the database and store context still exist. It is null if
        // the test never opened one or deleted it itself.
        delete window;
        db.close();
        Clock::setFixed(QDateTime());
        MsgBox::setHandler({});
        FileChooser::setHandler({});
        setStoreContext(nullptr);
        ConfigSetting = saved;
        MapSetting = savedMap;
        HpGeneralSetting = savedHp;
        IniFile::clearCache();
    }
    void exec(const QString& sql) { db.execute(sql); }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    fInfoWinEx& open() {
        window = new fInfoWinEx;
        // Closing must not free the window: tests check isVisible() after a save, and TearDown
        // deletes it. A test that opens a second window deletes the first and nulls the pointer
        // beforehand.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(window->Form_Load(&owner));
        window->show();
        return *window;
    }
    void save() {
        // Replaces replies left over from earlier steps.
        answers = {MsgBox::vbYes};
        window->pbOK_Click();
    }
    // The node pressed in the tree, as a user chooses it.
    void select(const QString& key) { pressItem(window->tree(), window->node(key)); }
    FlexGrid* grid(const char* name) { return window->findChild<FlexGrid*>(QLatin1String(name)); }
    void click(const char* name) { window->findChild<QPushButton*>(QLatin1String(name))->click(); }
    // The next name dialog gets the text and is confirmed (or cancelled with an empty text).
    void answerName(const QString& typed) {
        // The dialog blocks the click that opens it, so the timer is queued beforehand and fires
        // inside the dialog's event loop.
        QTimer::singleShot(0, [typed] {
            auto* dlg = qobject_cast<dItemsEdit*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            if (typed.isEmpty()) {
                dlg->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
                return;
            }
            auto* box = dlg->findChild<VbTextBox*>(QStringLiteral("txtName"));
            // Typing then replaces a name already in the box, as when renaming.
            box->selectAll();
            box->typeText(typed);
            dlg->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
        });
    }
    QString icon(const QString& name) const { return app.path(QStringLiteral("Icon\\") + name); }
    // A real icon of one colour, or (text) a text file under an icon name.
    void makeIcon(const QString& path, QColor colour, bool text = false) {
        if (text) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not an icon");
            return;
        }
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "ICO"));
    }
    QColor colourOf(const QString& path) {
        QImage image(path);
        // An unreadable file gives an invalid colour, which equals none of the expected ones.
        return image.isNull() ? QColor() : image.pixelColor(0, 0);
    }
    void addFeature(int kind, int no, const char* name, bool flyer = false) {
        // %2 appears twice, so the number is also the display order: kind 1, number 3 is stored
        // with order 3.
        exec(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (%1, %2, '%3', %4, %2)")
                 .arg(kind)
                 .arg(no)
                 .arg(QString::fromUtf8(name))
                 .arg(flyer ? -1 : 0));
    }

    // Declared first and so destroyed last, after the database member.
    TempAppFolder app;
    MasterStore store;
    QWidget owner;
    ldb::Database db;
    fInfoWinEx* window = nullptr;
    QStringList messages;
    QStringList titles;
    QList<int> answers;
    ConfigSettingType saved;
    MapSettingType savedMap;
    HpGeneralSettingType savedHp;
};

