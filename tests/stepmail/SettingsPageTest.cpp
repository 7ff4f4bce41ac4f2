// The scheduler's delivery settings page, opened through the window registry as the
// main menu opens it, driven by control names offscreen.

#include "platform/controls/VbControl.h"
#include "platform/db/Transaction.h"
#include "ui/grid/FlexGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/input/cAsciiCode.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/cPrivateProfile.h"
#include "stepmail/DeliveryFixture.h"
#include "stepmail/fStpScheduler.h"
#include "support/ClickGestures.h"
#include "support/RefusedSettings.h"
#include "ui/WindowRegistry.h"

namespace {

// The main menu as the page sees it: the owner whose start-up decision runs after a save.
class Owner : public QWidget, public IStepmailOwner {
public:
    // Keeps a reference, so the manager must outlive this object. TearDown sees to that by
    // resetting the owner before the base fixture is torn down.
    explicit Owner(cStepmailManager& m) : manager(m) {}
    // Counts the call and then really runs the manager's start. A test can therefore check two
    // things apart: that the page asked its owner (startups) and what that start led to
    // (launcher.started).
    void StepmailStartup() override {
        ++startups;
        manager.ModuleRun();
    }
    cStepmailManager& manager;
    int startups = 0;
};

} // namespace

// Opens the page through WindowRegistry and finds its controls by object name, so a renamed
// control fails here with its name. Each test must call open() before control(), press() or
// window, as all of them dereference the window without a check.
class SettingsPage : public DeliveryFixture {
protected:
    void SetUp() override {
        DeliveryFixture::SetUp();
        owner = std::make_unique<Owner>(manager);
        fStpScheduler::registerWindow();
    }
    void TearDown() override {
        // The pointer is a QPointer: it is already null when the window deleted itself during the
        // test, as may happen after pbClose_Click, and then there is nothing left to free.
        if (window) {
            // Delete-on-close is switched off first, so that a close on the way out cannot
            // schedule a second deletion next to the explicit one below.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window;
        }
        // The order matters: the window holds a plain pointer to the owner and to the manager, so
        // the window goes first, then the factory, then the owner, and the base fixture last.
        WindowRegistry::unregisterFactory(QStringLiteral("fStpScheduler"));
        owner.reset();
        DeliveryFixture::TearDown();
    }
    // Returns null when the registry yields no window or one of another type. The checks inside
    // are EXPECT because ASSERT cannot be used in a function that returns a value, so callers stop
    // the test themselves with ASSERT_NE(open(), nullptr).
    fStpScheduler* open() {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{.menu = owner.get()},
                                         fStpSchedulerRequest{.Manager = &manager, .OwnerHandle = owner.get()}, w));
        window = qobject_cast<fStpScheduler*>(w);
        if (window) {
            // The tests compare QApplication::focusWidget(), which is set only within an active
            // window. The result of the wait is dropped; a window that failed to activate shows up
            // in those focus checks.
            QApplication::setActiveWindow(window);
            (void)QTest::qWaitForWindowActive(window);
        }
        return window;
    }
    // Looks the child up by type and object name together: a control that exists under the name
    // but has another class counts as missing. A miss is reported with the name, but null is still
    // returned and the caller will dereference it.
    template <class T = QWidget>
    T* control(const char* name) {
        T* c = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Sets the toggle's state instead of clicking it, so calling it on a page that is already open
    // changes nothing, where a click would release the toggle and close the page.
    void press() { control<QToolButton>("rbnSetting")->setChecked(true); }
    QString ini(const char* key) {
        cPrivateProfile p;
        p.setFileName(AppFolder() + QStringLiteral("system\\SysStep.ini"));
        p.setSectionName(QStringLiteral("Property"));
        p.setKeyName(QString::fromLatin1(key));
        p.setDefault(QStringLiteral("<none>"));
        return p.GetString();
    }
    // Types into a number box the way its key filter lets through.
    void type(VbTextBox* box, const QString& text) {
        box->setFocus();
        // Selecting and deleting empties the box without typing, so an empty text leaves it blank.
        // The characters then go in one by one as key events, because setText would bypass the key
        // filter. Only Latin-1 characters can be sent this way.
        box->selectAll();
        box->del();
        for (QChar c : text)
            QTest::keyClick(box, c.toLatin1());
    }

    std::unique_ptr<Owner> owner;
    // Cleared by Qt when the window is destroyed, which lets a test tell a window that closed and
    // deleted itself from one that stayed.
    QPointer<fStpScheduler> window;
};

// The base case: no settings file and no binding. The values come from the page's defaults, and
// the seconds label is already worked out from the 60 in the interval box.
TEST_F(SettingsPage, WithoutSettingsFileThePageShowsTheDefaultsAndNoDeliveryUser) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(window->OwnerHandle(), owner.get());
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("配信ユーザー：(設定されていません)"));
    press();
    EXPECT_TRUE(control("pnSetting")->isVisible());
    EXPECT_EQ(control<VbTextBox>("txtScheduleInterval")->text(), QStringLiteral("60"));
    EXPECT_EQ(control<VbTextBox>("txtSendInterval")->text(), QStringLiteral("1"));
    EXPECT_EQ(control<VbTextBox>("txtAutoReturn")->text(), QStringLiteral("75"));
    EXPECT_EQ(control<QLabel>("labTimeInterval")->text(), QStringLiteral("60秒"));
    EXPECT_EQ(control<VbCheckBox>("chkConstBcc")->value(), 0);
    EXPECT_FALSE(control("txtBccAddress")->isEnabled());
    EXPECT_EQ(control<QLabel>("labDeliver")->text(), QStringLiteral("（配信ユーザーが設定されていません）"));
    EXPECT_TRUE(control("pbDeliver")->isEnabled());
    EXPECT_FALSE(control("pbCancel")->isEnabled());
    // Filling the page with defaults must not count as a change, even though none of them is
    // stored yet; otherwise merely opening and closing the page would raise the save question.
    EXPECT_FALSE(window->IsSettingChanged());
}

TEST_F(SettingsPage, NumberBoxRefusesToBeLeftWithAValueItCannotHold) {
    cPrivateProfile p;
    p.setFileName(AppFolder() + QStringLiteral("system\\SysStep.ini"));
    p.setSectionName(QStringLiteral("Property"));
    p.setKeyName(QStringLiteral("ScheduleInterval"));
    p.SetString(QStringLiteral("5000"));  // out of range: held as the maximum
    ASSERT_NE(open(), nullptr);
    press();
    auto* box = control<VbTextBox>("txtScheduleInterval");
    EXPECT_EQ(box->text(), QStringLiteral("600"));
    auto* other = control<VbTextBox>("txtSendInterval");
    // The cases run in this order on the same box, so each starts from what the one before left. 5
    // is refused but stays to be corrected, 0 is replaced by 600 (here both the loaded value and
    // the maximum), an empty box stays empty, and 90 is taken.
    const struct {
        const char* typed;
        const char* message;  // nullptr: taken
        const char* shownAfter;
    } cases[] = {
        {"5", "入力した値が入力可能範囲を超えています。\n10 ～ 600 の範囲で入力してください。", "5"},
        {"0", "0は入力できません。", "600"},
        {"", "数字を入力してください", ""},
        {"90", nullptr, "90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        type(box, QString::fromLatin1(c.typed));
        // Moving the focus away is what triggers the check. Events are processed afterwards, so
        // that a focus change the refusal has queued is done before the focus is compared.
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (c.message != nullptr) {
            // ASSERT, because the next lines index the first box. Exactly one is expected: handing
            // the focus back must not start the check again and ask twice.
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes[0].title, QStringLiteral("スケジュール監視間隔"));
            EXPECT_EQ(QApplication::focusWidget(), box);
        } else {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), other);
        }
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shownAfter));
    }
    // The label follows the last accepted value: 90 seconds are shown as 1 minute 30 seconds. None
    // of the refused entries has left a trace in it.
    EXPECT_EQ(control<QLabel>("labTimeInterval")->text(), QStringLiteral("1分30秒"));
    // Letters never reach the box.
    type(box, QStringLiteral("1a2"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
}

TEST_F(SettingsPage, SavingTheDeliveryUserBindsThisPcAsksForNewSettingsAndStartsTheProgram) {
    realClock();
    ASSERT_NE(open(), nullptr);
    press();
    QTest::mouseClick(control<QPushButton>("pbDeliver"), Qt::LeftButton);
    // Three boxes come up in a row; the first asks and the last says that the choice becomes final
    // on saving. The count is asserted because boxes[2] is read below.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("配信するユーザーを tanaka に設定します。よろしいですか？"));
    EXPECT_EQ(boxes[2].prompt, QStringLiteral("配信するユーザーを tanaka に設定しました。設定を保存すると確定します。"));
    EXPECT_EQ(control<QLabel>("labDeliver")->text(), QStringLiteral("tanaka"));
    // Up to here the choice lives in the page only, which is why it counts as an unsaved change.
    // The table row checked below appears with the save.
    EXPECT_TRUE(window->IsSettingChanged());
    QTest::mouseClick(control<QPushButton>("pbSettingSave"), Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT 認証ユーザー,認証コード,認証タイプ FROM ステップ認証マスタ")),
              QStringList{QStringLiteral("tanaka|PC-1|0")});
    // The save writes every setting, not just the changed one: the three numbers were never
    // touched, yet their defaults are now in the file. The delivery user goes into the table, and
    // its key in the file is left empty.
    EXPECT_EQ(ini("ScheduleInterval"), QStringLiteral("60"));
    EXPECT_EQ(ini("SendInterval"), QStringLiteral("1"));
    EXPECT_EQ(ini("AutoReturn"), QStringLiteral("75"));
    EXPECT_EQ(ini("BccAddress"), QString());
    EXPECT_EQ(ini("StepmailDeliver"), QString());
    EXPECT_TRUE(read(QStringLiteral("stepmail_appmsg")).contains("mod refresh param request."));
    // The page called its owner once, and the start made by Owner::StepmailStartup launched one
    // program. A successful save also closes the page and releases its toggle.
    EXPECT_EQ(owner->startups, 1);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_FALSE(control("pnSetting")->isVisible());
    EXPECT_FALSE(control<QToolButton>("rbnSetting")->isChecked());
    ASSERT_TRUE(waitUntil([&] { return manager.ModfileArraival(0); }));
    // The timer's handler is called directly instead of waiting for its interval, so the status
    // text is brought up to date at a known moment.
    window->tmrStepmailLock_Timer();
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("配信ユーザー：tanaka (稼働中)"));
}

TEST_F(SettingsPage, ASaveTheFileRefusesIsShownKeepsThePageOpenAndAsksForNoRefresh) {
    // Each way the user saves: 保存 and Yes, キャンセル and Yes to the question, the toggle
    // released and Yes to the question.
    const struct {
        // Object name of the control that starts the save. The number beside it counts the
        // questions shown before the error box, so the error is expected as box number two in each
        // way.
        const char* button;
        int boxesBeforeTheError;
    } ways[] = {{"pbSettingSave", 1}, {"pbSettingCancel", 1}, {"rbnSetting", 1}};
    ASSERT_NE(open(), nullptr);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.button);
        // Needed in the first round only, as a refused save leaves the page open. The check keeps
        // the loop independent of the order of the ways.
        if (!control<QToolButton>("rbnSetting")->isChecked())
            press();
        type(control<VbTextBox>("txtScheduleInterval"), QStringLiteral("90"));
        // Leaving the box makes it take the 90 before the save is started; the boxes are cleared
        // after that, so that only those of the save are counted.
        control<VbTextBox>("txtSendInterval")->setFocus(Qt::TabFocusReason);
        boxes.clear();
        {
            // The file refuses writing just for the click. It is released at the end of the block,
            // so that the reads below see the real file and can prove that nothing was stored.
            RefusedSettingsFile refused(AppFolder() + QStringLiteral("system/SysStep.ini"));
            // Wrapped in QByteArray to compare the text; comparing two const char pointers would
            // compare addresses. The toggle is a QToolButton and the others are QPushButton, hence
            // the two lookups.
            if (QByteArray(way.button) == "rbnSetting")
                QTest::mouseClick(control<QToolButton>("rbnSetting"), Qt::LeftButton);
            else
                QTest::mouseClick(control<QPushButton>(way.button), Qt::LeftButton);
        }
        ASSERT_EQ(boxes.size(), way.boxesBeforeTheError + 1);
        EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("75"))) << boxes.last().prompt.toStdString();
        EXPECT_TRUE(control("pnSetting")->isVisible());
        EXPECT_TRUE(control<QToolButton>("rbnSetting")->isChecked());
        // After a refusal the entry must survive: the page stays open, still counts as changed and
        // still shows 90. The program is not told to reload settings that were not stored, and the
        // owner is not called.
        EXPECT_TRUE(window->IsSettingChanged());
        EXPECT_EQ(control<VbTextBox>("txtScheduleInterval")->text(), QStringLiteral("90"));
        EXPECT_EQ(ini("ScheduleInterval"), QStringLiteral("<none>"));
        EXPECT_FALSE(read(QStringLiteral("stepmail_appmsg")).contains("mod refresh param request."));
        EXPECT_EQ(owner->startups, 0);
    }
    // The file takes the keys again: 保存 stores them and asks for the new settings.
    boxes.clear();
    // Nothing is typed again: the 90 stored now is the one that survived the three refused saves.
    QTest::mouseClick(control<QPushButton>("pbSettingSave"), Qt::LeftButton);
    EXPECT_EQ(ini("ScheduleInterval"), QStringLiteral("90"));
    EXPECT_TRUE(read(QStringLiteral("stepmail_appmsg")).contains("mod refresh param request."));
    EXPECT_FALSE(control("pnSetting")->isVisible());
}

TEST_F(SettingsPage, StatusNamesTheDeliveryUserAndAMessageRebuildsTheListOnce) {
    // The clock stands at 12:00:30, so the lock time written below, 12:00:10, is 20 seconds old
    // and counts as running. Before the lock is written the same user is shown as not running.
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0, 30)));
    bind(QStringLiteral("suzuki"), QStringLiteral("PC-9"));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("配信ユーザー：suzuki (稼働していません)"));
    writeControl(QStringLiteral("stepmail_locked"), QStringLiteral("2016/06/14 12:00:10"), QStringLiteral("suzuki"));
    writeControl(QStringLiteral("stepmail_modmsg"), QStringLiteral("2016/06/14 12:00:20"), QStringLiteral("suzuki"),
                 QStringLiteral("app stepmail refresh."));
    const int before = window->ScheduleListRefreshes();
    window->tmrStepmailLock_Timer();
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("配信ユーザー：suzuki (稼働中)"));
    // The same message with the same time is written a second time. The window has already dealt
    // with it, so the list count rises by one over both timer calls, not by two.
    writeControl(QStringLiteral("stepmail_modmsg"), QStringLiteral("2016/06/14 12:00:20"), QStringLiteral("suzuki"),
                 QStringLiteral("app stepmail refresh."));
    window->tmrStepmailLock_Timer();
    EXPECT_EQ(window->ScheduleListRefreshes(), before + 1);
    // Another user is bound: shown in black, this user may take it over.
    press();
    EXPECT_EQ(control<QLabel>("labDeliver")->text(), QStringLiteral("suzuki"));
    EXPECT_TRUE(control("pbDeliver")->isEnabled());
    EXPECT_FALSE(control("pbCancel")->isEnabled());
}

// The refresh message comes while another window's run holds its write transaction
// open: the list is rebuilt only once that transaction has ended, so it never shows the
// run's rows that were rolled back.
TEST_F(SettingsPage, TheRefreshMessageWaitsForAnOpenWriteTransaction) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0, 30)));
    bind(QStringLiteral("suzuki"), QStringLiteral("PC-9"));
    ASSERT_NE(open(), nullptr);
    // Searches every cell below the header row for a part of the text, so it finds the scenario
    // name in whatever column or combined cell the list shows it.
    const auto shows = [this](const QString& text) {
        FlexGrid* g = window->ScheduleGrid();
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c).contains(text))
                    return true;
        return false;
    };
    const int before = window->ScheduleListRefreshes();
    {
        // Opened on the fixture's own connection, before the scenario is added, so that the row
        // exists only inside the transaction and disappears with the rollback.
        ldb::Transaction run(db);
        addScenario(QStringLiteral("取り消される配信"));
        writeControl(QStringLiteral("stepmail_locked"), QStringLiteral("2016/06/14 12:00:10"), QStringLiteral("suzuki"));
        writeControl(QStringLiteral("stepmail_modmsg"), QStringLiteral("2016/06/14 12:00:20"), QStringLiteral("suzuki"),
                     QStringLiteral("app stepmail refresh."));
        window->tmrStepmailLock_Timer();
        // Gives a rebuild that was merely queued the chance to run too early; without this the
        // unchanged count would prove little.
        QApplication::processEvents();
        EXPECT_EQ(window->ScheduleListRefreshes(), before);
        EXPECT_FALSE(shows(QStringLiteral("取り消される配信")));
        run.rollback();
    }
    // The rebuild comes some time after the rollback, so it is waited for, up to 5 seconds. The
    // events processed afterwards show that the waiting message is used up and causes no second
    // rebuild.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->ScheduleListRefreshes() == before + 1; }, 5000));
    EXPECT_FALSE(shows(QStringLiteral("取り消される配信")));
    QApplication::processEvents();
    EXPECT_EQ(window->ScheduleListRefreshes(), before + 1);
}

// The user here is tanaka on PC-1, so a binding of the same name to PC-2 does not count as set on
// this page. A binding of another user, as with suzuki above, is shown by name.
TEST_F(SettingsPage, UserBoundOnAnotherPcIsShownUnsetAndSavingClearsTheBinding) {
    bind(QStringLiteral("tanaka"), QStringLiteral("PC-2"));
    ASSERT_NE(open(), nullptr);
    press();
    EXPECT_EQ(control<QLabel>("labDeliver")->text(), QStringLiteral("（配信ユーザーが設定されていません）"));
    window->SaveSettingPanel();
    // The row stays in the table, but user and code are emptied: the two blank fields joined by
    // the bar give "|".
    EXPECT_EQ(rows(QStringLiteral("SELECT 認証ユーザー,認証コード FROM ステップ認証マスタ")), QStringList{QStringLiteral("|")});
    EXPECT_FALSE(window->IsSettingChanged());
}

TEST_F(SettingsPage, CancelOnTheUnsavedChangesQuestionKeepsPageAndWindowOpen) {
    ASSERT_NE(open(), nullptr);
    press();
    QTest::mouseClick(control<QPushButton>("pbDeliver"), Qt::LeftButton);
    boxes.clear();
    // One queued answer for the one question expected. After Cancel the page must still hold the
    // unsaved user, not fall back to the stored state.
    answers = {MsgBox::vbCancel};
    window->pbClose_Click();
    QApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ステップメール配信設定パラメータが変更されました。保存しますか？"));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(control("pnSetting")->isVisible());
    EXPECT_EQ(control<QLabel>("labDeliver")->text(), QStringLiteral("tanaka"));
    // No on the question: the window closes without writing the binding.
    answers = {MsgBox::vbNo};
    window->pbClose_Click();
    QApplication::processEvents();
    // Both outcomes are accepted: a window that has deleted itself, which empties the QPointer,
    // and one that is closed but not yet deleted.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_FALSE(manager.CheckDeliveryAuth() == 5);
}

// The Bcc list is read back (by the page and by the delivery) at 1,023 bytes: the box
// takes no more, pasted or typed; a stored list is shown whole.
TEST_F(SettingsPage, TheBccListTakesWhatTheSettingsFileGivesBack) {
    const QString address = QStringLiteral("staff00@example.jp;");  // 19 bytes
    const QString stored = address.repeated(53);                    // 1,007 bytes
    cPrivateProfile p;
    p.setFileName(AppFolder() + QStringLiteral("system\\SysStep.ini"));
    p.setSectionName(QStringLiteral("Property"));
    p.setKeyName(QStringLiteral("BccAddress"));
    p.SetString(stored);
    ASSERT_NE(open(), nullptr);
    press();
    auto* box = control<VbTextBox>("txtBccAddress");
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(box->text(), stored);
    box->setFocus();
    // The caret has to stand at the end, or the paste would go in front of the stored list and the
    // expected text would not match.
    QTest::keyClick(box, Qt::Key_End);
    QGuiApplication::clipboard()->setText(address);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // 1,023 minus 1,007 leaves 16 bytes, so the 19-byte address is cut to "staff00@example.". The
    // text is plain ASCII, which makes characters and bytes the same count. The typed x then finds
    // the box full.
    EXPECT_EQ(box->text(), stored + address.left(1023 - 1007));
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->text().size(), 1023);
}

TEST_F(SettingsPage, BccAddressIsKeptOnlyWhileTheBoxIsTicked) {
    cPrivateProfile p;
    p.setFileName(AppFolder() + QStringLiteral("system\\SysStep.ini"));
    p.setSectionName(QStringLiteral("Property"));
    p.setKeyName(QStringLiteral("BccAddress"));
    p.SetString(QStringLiteral("a@example.jp;b@example.jp"));
    ASSERT_NE(open(), nullptr);
    press();
    // The tick is not stored by itself: it follows from the address in the file, and a save with
    // the box unticked writes the address empty.
    EXPECT_EQ(control<VbCheckBox>("chkConstBcc")->value(), 1);
    EXPECT_TRUE(control("txtBccAddress")->isEnabled());
    // the box shows an entry's background while it takes input, the button face while not
    EXPECT_EQ(VbControl::backColor(control("txtBccAddress")), VbControl::windowBackground());
    QTest::mouseClick(control<VbCheckBox>("chkConstBcc"), Qt::LeftButton);
    EXPECT_EQ(control<VbCheckBox>("chkConstBcc")->value(), 0);
    EXPECT_FALSE(control("txtBccAddress")->isEnabled());
    EXPECT_EQ(VbControl::backColor(control("txtBccAddress")), VbControl::buttonFace());
    // Guards the two colour checks above: if both colours were the same, they would pass whatever
    // the box did.
    ASSERT_NE(VbControl::windowBackground(), VbControl::buttonFace());
    window->SaveSettingPanel();
    EXPECT_EQ(ini("BccAddress"), QString());
}

// Only a Click on an information box, on the tabs or on the window itself releases the
// toggle and so closes the page (a right press on the tabs is none); a press on a splitter bar does too, unless the window takes no input.
TEST_F(SettingsPage, OnlyAClickOnABoxOrTheWindowClosesThePage) {
    ASSERT_NE(open(), nullptr);
    auto* setting = control<QToolButton>("rbnSetting");
    // For the memo and the tabs the place is the child that receives the mouse, the viewport and
    // the tab bar, and not the surrounding widget.
    const std::pair<const char*, QWidget*> places[] = {
        {"txtCustName", control("txtCustName")},
        {"txtScenarioName", control("txtScenarioName")},
        {"txtStepName", control("txtStepName")},
        {"txtMemo", control<QPlainTextEdit>("txtMemo")->viewport()},
        {"the tabs of SSActiveTabs1", control<QTabWidget>("SSActiveTabs1")->tabBar()},
        {"the window", window},
    };
    for (const auto& [name, place] : places)
        for (const ClickGesture& g : clickGestures()) {
            SCOPED_TRACE(std::string(name) + ": " + g.name);
            press();
            g.perform(place);
            // The gesture itself says whether it makes a Click. The toggle is pressed again before
            // each one, since the one before may have released it.
            EXPECT_EQ(setting->isChecked(), !g.isClick);
        }
    QSplitter* splitter = window->findChildren<QSplitter*>().value(0);
    ASSERT_NE(splitter, nullptr);
    // Handle 0 of a QSplitter is hidden; handle 1 is the first bar the user can grab, between the
    // first two panes.
    QWidget* bar = splitter->handle(1);
    press();
    // The same press and release is sent twice, first to the disabled window and then to the
    // enabled one, so the second pass shows that the first did nothing because of the disabling
    // and not because the bar was missed.
    window->setEnabled(false);
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->rect().center());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->rect().center());
    window->setEnabled(true);
    EXPECT_TRUE(setting->isChecked());
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->rect().center());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->rect().center());
    EXPECT_FALSE(setting->isChecked());
}
