/*
 * Lets a test work the flyer print screen as a user would, reaching its controls by name and
 * index. SetUp() pins the date and the deadline and registers the window; the test then adds its
 * properties and calls open(), which stores the window in `screen`. The control helpers
 * dereference `screen`, so they need open() first, while addProperty() needs just the database.
 * TearDown() closes the screen while the message handler can still answer, and then undoes the
 * registration and the clock.
 */
#pragma once
// The flyer print screen opened through the window registry in an installation of its
// own (the main database, the settings folder, a fixed clock), the boxes it shows
// answered with `answer`.
#include <QApplication>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "FlyerFixture.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "flyer/fAdvPrint.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "ui/WindowRegistry.h"

class AdvPrint : public FlyerFixture {
protected:
    void SetUp() override {
        FlyerFixture::SetUp();
        QDir().mkpath(app.path(QStringLiteral("system")));
        Clock::setFixed(QDateTime(QDate(2016, 12, 31), QTime(10, 0)));
        ConfigSetting.DeadLine = 21;
        fAdvPrint::registerWindow();
    }
    void TearDown() override {
        if (screen) {
            // A question raised by closing is answered with No here, whatever the test had chosen.
            answer = MsgBox::vbNo;
            screen->close();
        }
        QApplication::processEvents();
        WindowRegistry::unregisterFactory(QStringLiteral("fAdvPrint"));
        Clock::setFixed(QDateTime());
        FlyerFixture::TearDown();
    }
    void open(int kind = 0) {
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            // Read at the moment a box appears, so a test may change `answer` after open().
            return answer;
        });
        QWidget* window = nullptr;
        ASSERT_TRUE(WindowRegistry::open(QStringLiteral("fAdvPrint"), FeatureRequest{.syubetu = kind}, window));
        screen = qobject_cast<fAdvPrint*>(window);
        ASSERT_NE(screen, nullptr);
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    }
    void addProperty(qint64 no, int kind, const QString& table = QStringLiteral("T_取扱物件"), const QString& code = {}) {
        ldb::Recordset rs = db.openRecordset(table, ldb::RecordsetKind::Dynaset);
        rs.addNew();
        rs[u"物件番号"] = no;
        rs[u"種別"] = kind;
        if (!code.isEmpty())
            rs[u"物件コード"] = code;
        rs.update();
        rs.close();
    }
    VbTextBox* box(const QString& name, int index) { return screen->ctl<VbTextBox>(name, index); }
    QToolButton* ribbon(int i) { return screen->ctl<QToolButton>(QStringLiteral("optCategory"), i); }
    // Types into a box as the user does and presses Enter.
    void typeEnter(VbTextBox* b, const QString& text) {
        b->setFocus();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    void showLayout(int tab, bool normal) {
        // Layouts count from 1 and tab indexes from 0: layout 2 selects index 1.
        screen->ctl<QTabBar>(QStringLiteral("TabStrip1"))->setCurrentIndex(tab - 1);
        screen->ctl<QToolButton>(QStringLiteral("optAdvMode"), normal ? 0 : 1)->click();
    }
    QString setting(const QString& key) {
        return SettingsFile(SettingsPaths::sysCfgFile()).readText(QStringLiteral("Printer"), key, QStringLiteral("<none>"));
    }

    // Becomes null when the window is deleted, so TearDown() can test it even if the test closed
    // the screen itself.
    QPointer<fAdvPrint> screen;
    int answer = MsgBox::vbYes;
};
