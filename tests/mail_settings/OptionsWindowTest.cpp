// The mail options window on the send installation: the [Property] keys through OK
// and キャンセル, the sound test through a scripted player, the junk-address and the
// forbidden-type tabs.

#include "mail/SendFixture.h"
#include "platform/os/AppEnv.h"
#include "support/RefusedSettings.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QClipboard>
#include <QTest>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <sqlite3.h>

#include "core/config/SettingsFile.h"
#include "mail/fMailToolsRequests.h"
#include "mail/settings/fMailRule.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/media/cMciVideo.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "support/WanderingFolder.h"

namespace {

// A player whose results and modes the test scripts.
struct ScriptedPlayer : cMciVideo {
    // These members are static because the window makes its own player through the factory, so a
    // test never holds the instance. They outlive a test, which is why SetUp resets them.
    static inline int openResult = 0;
    static inline int playResult = 0;
    // A queue of modes, where each poll takes the front entry. Once it is empty the player reports
    // "stopped", so a loop that keeps polling comes to an end.
    static inline QStringList modes;
    static inline int beeps = 0;
    // The log holds the calls in the order they were made. Being static, it can still be read
    // after the player is gone.
    static inline QStringList calls;
    int cmdOpen(const QString& file) override {
        // Only the file name is logged, not its folder, so the expected text stays fixed ("open
        // test new.wav") whatever temporary folder is used.
        calls << QStringLiteral("open ") + Alias() + u' ' + QFileInfo(file).fileName();
        return openResult;
    }
    int cmdPlay(const QString&, const QString&) override {
        calls << QStringLiteral("play");
        return playResult;
    }
    int cmdStop() override {
        calls << QStringLiteral("stop");
        return 0;
    }
    int CmdClose() override {
        calls << QStringLiteral("close");
        return 0;
    }
    QString cmdGetMode() override { return modes.isEmpty() ? QStringLiteral("stopped") : modes.takeFirst(); }
    void BeepSound() override { beeps += kBeepCount; }
};

} // namespace

// A test usually writes keys with setKey(), calls open(), works the controls by name, closes the
// window and reads the result with key(). Keys go in before open(), because the window fills its
// controls from the file as it opens.
class OptionsWindowTest : public SendFixture {
protected:
    void SetUp() override {
        // The base fixture comes first. The factory and the window registration have to be in
        // place before the first open().
        SendFixture::SetUp();
        ScriptedPlayer::openResult = ScriptedPlayer::playResult = ScriptedPlayer::beeps = 0;
        ScriptedPlayer::modes.clear();
        ScriptedPlayer::calls.clear();
        cMciVideo::setFactory([] { return std::make_unique<ScriptedPlayer>(); });
        fMailRule::registerWindow();
    }
    void TearDown() override {
        // Some tests end with the window still open after a refused close. The pointer is null if
        // the window has already been deleted, so nothing is deleted twice.
        if (window)
            delete window.data();
        cMciVideo::setFactory({});
        // Handlers set by the tests capture locals of the test body by reference. Those are gone
        // by now, so the handler must not stay installed for the next test.
        FileChooser::setHandler({});
        SendFixture::TearDown();
    }

    static QString sysMail() { return AppFolder() + QStringLiteral("system\\office01SysMail.ini"); }
    static void setKey(const QString& key, const QString& value) {
        SettingsFile(sysMail()).write(QStringLiteral("Property"), key, value);
    }
    static QString key(const QString& name) {
        // Reads back through a different class from the one setKey() writes with, so a stored
        // value has to be readable by the profile reader as well.
        cPrivateProfile ini;
        ini.setFileName(sysMail());
        ini.setSectionName(QStringLiteral("Property"));
        ini.setKeyName(name);
        return ini.GetStrValue();
    }
    // Opens the window as the mail window's オプション tool does.
    void open() {
        QWidget* w = nullptr;
        // A failed ASSERT here returns from open() only. The calling test would carry on with
        // `window` null or stale.
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &owner},
                                         fMailRuleRequest{.SysMail = sysMail(), .MailFolder = QStringLiteral("mail\\"),
                                                          .OwnerVisible = false},
                                         w));
        // The registry hands back a plain QWidget. The cast gives null for another type of window,
        // which the next check reports.
        window = qobject_cast<fMailRule*>(w);
        ASSERT_TRUE(window);
    }
    // Matches both the type and the object name, so the right name on another kind of control also
    // counts as missing. A miss is recorded with EXPECT because ASSERT needs a void function, and
    // null is returned. The window must be open.
    template <class T = QWidget>
    T* find(const char* name) const {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    VbTextBox* box(const char* name) const { return find<VbTextBox>(name); }
    VbCheckBox* check(const char* name) const { return find<VbCheckBox>(name); }
    // QPushButton::click() does nothing on a disabled button, so a step that seems to have no
    // effect may mean that the button was not enabled.
    void click(const char* name) const { find<QPushButton>(name)->click(); }
    // The user types into a box (the edit marks the entry changed).
    static void type(VbTextBox* b, const QString& text) {
        b->setText(text);
        // setText() does not emit textEdited, so the signal is sent by hand. Tests that call
        // setText() alone change the text without this sign of a user edit.
        emit b->textEdited(text);
    }
    // Titles in the order the boxes appeared. Comparing the whole list also proves that no other
    // box was shown; tests clear `boxes` first to look at one stretch only.
    QStringList titles() const {
        QStringList t;
        for (const MsgBox::Request& r : boxes)
            t << r.title;
        return t;
    }
    // A real double click on a cell of a list (row 0: its header), its tab brought forward.
    void doubleClick(FlexGrid* g, int row, int col) const {
        // Each tab widget is visited, so with nested tabs every page that contains the grid is
        // made current. Cells on a hidden page may have no usable position yet, and the events
        // processed below let the layout settle.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(g))
                    tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // Grid rows and columns count from 1 with row 0 as the header, while the model counts from
        // 0: cell (1, 2) is model index (0, 1). For the header only the x position comes from the
        // column; y is set below.
        const QPoint at = row == 0 ? QPoint(g->columnViewportPosition(col - 1) + 5, 0)
                                   : g->visualRect(g->model()->index(row - 1, col - 1)).center();
        // The header is a widget of its own with its own viewport. A click sent to the grid's
        // viewport would never reach it.
        QWidget* target = row == 0 ? static_cast<QWidget*>(g->horizontalHeader()->viewport()) : g->viewport();
        const QPoint p = row == 0 ? QPoint(at.x(), target->height() / 2) : at;
        QTest::mouseClick(target, Qt::LeftButton, {}, p);
        QTest::mouseDClick(target, Qt::LeftButton, {}, p);
        QTest::mouseRelease(target, Qt::LeftButton, {}, p);
    }
    QStringList listed(const char* grid) const {
        QStringList rows;
        FlexGrid* g = find<FlexGrid>(grid);
        // Rows() includes the header, so a list without entries has Rows() == 1 and gives an empty
        // result. Column 0 is left out too. Entry 24 with extension iso, no description and level
        // 低 reads "24|iso||低".
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < g->Cols(); ++c)
                cells << g->TextMatrix(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
    bool closed() const {
        // Not a pure query: it delivers the pending deferred deletions, which no event loop would
        // do here, and the window is destroyed in this call. After a refused close nothing is
        // pending and the pointer stays set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    // Stands in for the menu window that opens the options. It is disabled while they are open and
    // enabled again once they close.
    QWidget owner;
    QPointer<fMailRule> window;
};

TEST_F(OptionsWindowTest, OkWritesEveryKeyFromTheControls) {
    // Values chosen so that the controls show something other than an empty file would give.
    // AutoIndent is 0 here to check that a disabled prefix box still keeps its "|>" through OK.
    const QList<std::pair<QString, QString>> stored = {
        {QStringLiteral("NonPopUpErr"), QStringLiteral("1")},     {QStringLiteral("AutoRead"), QStringLiteral("1")},
        {QStringLiteral("AutoReadMinute"), QStringLiteral("20")}, {QStringLiteral("NewMailAlarm"), QStringLiteral("1")},
        {QStringLiteral("AlarmWay"), QStringLiteral("/tmp/x.wav")}, {QStringLiteral("UseAcountNo"), QStringLiteral("3")},
        {QStringLiteral("BccAddress"), QStringLiteral("boss@example.jp")},
        {QStringLiteral("OpenConfirmRequest"), QStringLiteral("2")},
        {QStringLiteral("OpenRequestNonAddress"), QStringLiteral("1")}, {QStringLiteral("IndentWay"), QStringLiteral("|>")},
        {QStringLiteral("AutoIndent"), QStringLiteral("0")},      {QStringLiteral("TroubleAction"), QStringLiteral("1")}};
    for (const auto& [k, v] : stored)
        setKey(k, v);
    open();
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(check("chkAutoRead")->value(), 1);
    EXPECT_EQ(box("txtAutoRead")->text(), u"20");
    EXPECT_TRUE(find<QRadioButton>("opnSelectSound(1)")->isChecked());
    EXPECT_EQ(box("txtSoundFile")->text(), u"/tmp/x.wav");
    // No key is set for the tick itself: a Bcc address that is not empty is what ticks the box at
    // opening.
    EXPECT_EQ(check("chkConstBcc")->value(), 1);
    EXPECT_TRUE(find<QRadioButton>("opRequest(2)")->isChecked());
    EXPECT_TRUE(check("chkConfirm")->isEnabled());
    EXPECT_FALSE(box("txtIndent")->isEnabled());
    EXPECT_EQ(find<QComboBox>("cmbTroubleAction")->currentIndex(), 1);

    // The alarm off keeps the chosen sound file (OK then never asks for it), the
    // minutes emptied, the Bcc box unticked.
    check("chkAlarm")->click();
    // An emptied minutes box is stored as "0", not as an empty value.
    box("txtAutoRead")->clear();
    check("chkConstBcc")->click();
    find<QRadioButton>("opRequest(0)")->click();
    click("pbOK");
    EXPECT_TRUE(boxes.isEmpty()) << titles().join(u',').toStdString();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(owner.isEnabled());
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("NonPopUpErr"), QStringLiteral("0")},  {QStringLiteral("AutoRead"), QStringLiteral("1")},
        {QStringLiteral("AutoReadMinute"), QStringLiteral("0")}, {QStringLiteral("NewMailAlarm"), QStringLiteral("0")},
        {QStringLiteral("AlarmWay"), QStringLiteral("/tmp/x.wav")}, {QStringLiteral("UseAcountNo"), QStringLiteral("3")},
        {QStringLiteral("BccAddress"), QString()},              {QStringLiteral("OpenConfirmRequest"), QStringLiteral("0")},
        {QStringLiteral("OpenRequestNonAddress"), QStringLiteral("1")}, {QStringLiteral("IndentWay"), QStringLiteral("|>")},
        {QStringLiteral("AutoIndent"), QStringLiteral("0")},   {QStringLiteral("TroubleAction"), QStringLiteral("1")}};
    for (const auto& [k, v] : expected)
        EXPECT_EQ(key(k), v) << k.toStdString();
}

TEST_F(OptionsWindowTest, OkKeepsTheBlankOfTheReplyPrefix) {
    setKey(QStringLiteral("IndentWay"), QStringLiteral("> "));
    // The second round opens on the value the window itself wrote, so a blank lost in the window's
    // own write or read would show there.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        open();
        EXPECT_EQ(box("txtIndent")->text(), QStringLiteral("> "));
        click("pbOK");
        EXPECT_EQ(key(QStringLiteral("IndentWay")), QStringLiteral("> "));
    }
}

TEST_F(OptionsWindowTest, BccIsStoredTrimmedOnlyWhenTickedAndNotBlank) {
    // The first case loses its outer blanks but keeps the separator between the addresses. The
    // second is ticked but holds only blanks, and the third is typed but not ticked; both store an
    // empty value.
    const struct {
        bool ticked;
        QString text, stored;
    } cases[] = {{true, QStringLiteral("  a@example.jp;b@example.jp "), QStringLiteral("a@example.jp;b@example.jp")},
                 {true, QStringLiteral("   "), QString()},
                 {false, QStringLiteral("a@example.jp"), QString()}};
    for (const auto& c : cases) {
        // The key is emptied each round because an address left from the round before would tick
        // the box at opening, and the click below would then untick it.
        setKey(QStringLiteral("BccAddress"), QString());
        open();
        if (c.ticked)
            check("chkConstBcc")->click();
        box("txtBccAddress")->setText(c.text);
        click("pbOK");
        EXPECT_EQ(key(QStringLiteral("BccAddress")), c.stored) << c.text.toStdString();
    }
    // Pasted text loses the refused characters; an at sign past the tenth cannot be typed.
    EXPECT_EQ(fMailRule::StripBccChars(QStringLiteral("a\\b:c@d.jp;<e>@f.jp")), u"abc@d.jp;e@f.jp");
    open();
    check("chkConstBcc")->click();
    VbTextBox* bcc = box("txtBccAddress");
    bcc->setText(QStringLiteral("x\\y@z.jp"));
    EXPECT_EQ(bcc->text(), u"xy@z.jp");
    // The text set had 8 characters and the backslash is taken out, leaving 7. The cursor must
    // still stand at the end after the box rewrites its text.
    EXPECT_EQ(bcc->cursorPosition(), 7);
    // Ten times "a@b;" holds ten at signs, the most the box accepts, so the next one typed is the
    // eleventh.
    bcc->setText(QString(QStringLiteral("a@b;")).repeated(10));
    // KeyPress takes the key by reference, and a handler swallows it by setting it to 0. That is
    // why a variable is passed and checked afterwards.
    int at = '@';
    emit bcc->KeyPress(at);
    EXPECT_EQ(at, 0);
}

// The mail program reads the fixed Bcc list at most 1,023 bytes long: a paste past that
// keeps what fits, and OK stores it whole for the next opening.
TEST_F(OptionsWindowTest, TheBccListTakesWhatTheMailProgramReadsBack) {
    setKey(QStringLiteral("BccAddress"), QString());
    open();
    check("chkConstBcc")->click();
    VbTextBox* bcc = box("txtBccAddress");
    bcc->setFocus();
    QStringList addresses;
    for (int i = 0; i < 10; ++i)
        addresses << QString(100, QChar(u'a' + i)) + QStringLiteral("@ex.jp");
    // The text is 1,069 characters, all ASCII, so characters and bytes agree. Nine addresses with
    // their separators take 9 x 107 = 963, which leaves 60 for the tenth: it is cut inside its run
    // of letters, before its at sign.
    QGuiApplication::clipboard()->setText(addresses.join(u';')); // 10 x 106 + 9 bytes
    // A real Ctrl+V goes through the box's own paste handling, which setText() would pass by.
    QTest::keyClick(bcc, Qt::Key_V, Qt::ControlModifier);
    const QString kept = bcc->text();
    EXPECT_EQ(kept, addresses.join(u';').left(1023));
    click("pbOK");
    EXPECT_EQ(key(QStringLiteral("BccAddress")), kept);
    // Opening again checks that the window's own read is long enough for the full 1,023 bytes, not
    // just the reader used by key().
    open();
    EXPECT_EQ(box("txtBccAddress")->text(), kept);
}

TEST_F(OptionsWindowTest, OutOfRangeChoicesSelectNothingAndAreKept) {
    // The three radio buttons cover 0 to 2, so 7 matches none of them, and 5 has no entry in the
    // list. OK must write the old values back rather than -1 or 0.
    setKey(QStringLiteral("OpenConfirmRequest"), QStringLiteral("7"));
    setKey(QStringLiteral("TroubleAction"), QStringLiteral("5"));
    open();
    for (const char* name : {"opRequest(0)", "opRequest(1)", "opRequest(2)"})
        EXPECT_FALSE(find<QRadioButton>(name)->isChecked()) << name;
    EXPECT_EQ(find<QComboBox>("cmbTroubleAction")->currentIndex(), -1);
    click("pbOK");
    EXPECT_EQ(key(QStringLiteral("OpenConfirmRequest")), u"7");
    EXPECT_EQ(key(QStringLiteral("TroubleAction")), u"5");
}

TEST_F(OptionsWindowTest, OkRefusesAMissingSoundFileAndCancelAsksOnlyAfterAChange) {
    // The alarm has to be on, since with it off OK does not ask for a sound file.
    setKey(QStringLiteral("NewMailAlarm"), QStringLiteral("1"));
    open();
    find<QRadioButton>("opnSelectSound(1)")->click();
    EXPECT_FALSE(find<QPushButton>("pbTestSound")->isEnabled());
    click("pbOK");
    box("txtSoundFile")->setText(QStringLiteral("/nowhere/none.wav"));
    click("pbOK");
    // One box per refused OK: the first for an empty file name, the second for a name that does
    // not exist.
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("音源ファイル未設定"), QStringLiteral("音源ファイル未検出")}));
    EXPECT_FALSE(closed());
    EXPECT_TRUE(key(QStringLiteral("AlarmWay")).isEmpty());

    // The sound file box changed (a tracked control): キャンセル asks, "いいえ" stays.
    answers = {MsgBox::vbNo, MsgBox::vbYes};
    // The queued answers are used in order: the first キャンセル gets "いいえ" and stays, the second gets
    // "はい" and closes without storing the file name.
    click("pbCancel");
    EXPECT_EQ(titles().last(), u"変更確認");
    EXPECT_FALSE(closed());
    click("pbCancel");
    EXPECT_TRUE(closed());
    EXPECT_TRUE(key(QStringLiteral("AlarmWay")).isEmpty());

    // An options file that cannot be written: the error shows and the window stays.
    boxes.clear();
    open();
    // The path treats the options file as if it were a folder, so no file can be created there and
    // the write fails.
    window->SysMail = sysMail() + QStringLiteral("\\under-a-file.ini");
    click("pbOK");
    EXPECT_EQ(titles(), QStringList{QStringLiteral("エラー情報")});
    EXPECT_FALSE(closed());
    // The refused OK left this window open, so it is removed before the next one is opened.
    delete window.data();

    // Only an untracked choice changed: no question, on キャンセル or the close box.
    boxes.clear();
    open();
    find<QRadioButton>("opRequest(1)")->click();
    click("pbCancel");
    EXPECT_TRUE(closed());
    open();
    // Two clicks bring the box back to its first state, yet the question still comes: what counts
    // is that the control was touched, not that its value differs.
    check("chkStopHtml")->click();
    check("chkStopHtml")->click();
    answers = {MsgBox::vbNo};
    window->close();
    // `boxes` was last cleared before the previous window, so this single title also proves that
    // キャンセル after the request choice asked nothing.
    EXPECT_EQ(titles(), QStringList{QStringLiteral("変更確認")});
    EXPECT_FALSE(closed());
}

// However the window closes after its sound-file dialog, the data folder is current again.
TEST_F(OptionsWindowTest, ClosingAfterTheSoundDialogMakesTheDataFolderCurrentAgain) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("new.wav"));
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    WanderingFolder here;
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        here.wander();  // as the dialog may leave it
        return wav;
    });
    // OK asks nothing, so it has no answer queued. The other two need a "はい", because the file
    // picked through the dialog counts as a change.
    const struct {
        const char* how;
        QList<int> answers;
    } closings[] = {{"pbOK", {}}, {"pbCancel", {MsgBox::vbYes}}, {"close box", {MsgBox::vbYes}}};
    for (const auto& c : closings) {
        open();
        click("pbCall");
        answers = c.answers;
        // "close box" is not the name of a control; it selects closing the window itself.
        if (QString::fromLatin1(c.how) == u"close box")
            window->close();
        else
            click(c.how);
        // closed() also runs the pending deletion, so the folder is checked after the window is
        // really gone. A window left open would spoil the next round, hence ASSERT.
        ASSERT_TRUE(closed()) << c.how;
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << c.how;
    }
}

TEST_F(OptionsWindowTest, SoundTestFollowsThePlayerStates) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("new.wav"));
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content does not matter, as the scripted player never reads the file; it only has to
    // exist under the chosen name.
    f.write("RIFF");
    f.close();
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        EXPECT_EQ(r.defaultSuffix, u"wav");
        return wav;
    });
    setKey(QStringLiteral("NewMailAlarm"), QStringLiteral("1"));
    open();
    QLabel* panel = find<QLabel>("pnlSounding");
    QTimer* timer = find<QTimer>("timSound");

    // The fixed beep: ten tones, then stopped.
    click("pbTestSound");
    // BeepSound() adds the whole count at once, so a single click on the test button is enough to
    // reach ten.
    EXPECT_EQ(ScriptedPlayer::beeps, 10);
    EXPECT_EQ(panel->text(), u"演奏停止");

    find<QRadioButton>("opnSelectSound(1)")->click();
    click("pbCall");
    ASSERT_EQ(box("txtSoundFile")->text(), wav);
    // In the first case the player reports playing, then stopped, and the test ends normally. In
    // the second the open result is not 0, so no playing starts and the text is the same before
    // and after. In the third a mode that is neither playing nor stopped ends in the error text.
    const struct {
        int open, play;
        QStringList modes;
        QString during, after;
    } cases[] = {
        {0, 0, {QStringLiteral("playing"), QStringLiteral("stopped")}, QStringLiteral("演奏中・・・"), QStringLiteral("演奏停止")},
        {277, 0, {}, QStringLiteral("使用できません"), QStringLiteral("使用できません")},
        {0, 0, {QStringLiteral("paused")}, QStringLiteral("演奏中・・・"), QStringLiteral("演奏エラー")},
    };
    for (const auto& c : cases) {
        ScriptedPlayer::openResult = c.open;
        ScriptedPlayer::playResult = c.play;
        ScriptedPlayer::modes = c.modes;
        ScriptedPlayer::calls.clear();
        click("pbTestSound");
        EXPECT_EQ(panel->text(), c.during);
        // The test button is locked exactly as long as the timer runs; after a failed open it is
        // free at once.
        EXPECT_EQ(find<QPushButton>("pbTestSound")->isEnabled(), !timer->isActive());
        // The polls are made by hand instead of waiting for the timer. The loop ends because the
        // mode queue runs dry and then reports "stopped".
        while (timer->isActive())
            window->UpdateSoundState(false);
        EXPECT_EQ(panel->text(), c.after) << c.after.toStdString();
        EXPECT_TRUE(find<QPushButton>("pbTestSound")->isEnabled());
        // value(0) gives an empty string if nothing was logged, where an index would be out of
        // range.
        EXPECT_EQ(ScriptedPlayer::calls.value(0), u"open test new.wav");
        // The player is closed in every case, the failed open included.
        EXPECT_EQ(ScriptedPlayer::calls.last(), u"close");
    }
    // Closing while a file plays stops it.
    ScriptedPlayer::modes = {QStringLiteral("playing")};
    ScriptedPlayer::calls.clear();
    click("pbTestSound");
    // The file chosen earlier counts as a change, so closing asks first.
    answers = {MsgBox::vbYes};
    window->close();
    EXPECT_TRUE(ScriptedPlayer::calls.contains(QStringLiteral("stop")));
}

TEST_F(OptionsWindowTest, JunkAddressesSearchSaveAndRevert) {
    for (int i = 1; i <= 3; ++i)
        mail.execute(QStringLiteral("INSERT INTO 迷惑メールマスタ (番号, アドレス) VALUES (?, ?)"),
                     {i, QStringList{QStringLiteral("spam@ads.example"), QStringLiteral("news@ads.example"),
                                     QStringLiteral("spam@other.example")}[i - 1]});
    open();
    // The next number is one above the highest in the table, here 3 + 1.
    EXPECT_EQ(window->NextTroubleNo(), 4);
    VbTextBox* search = box("txtSearchEmail");
    QComboBox* way = find<QComboBox>("cmbSearchWay");
    const struct {
        QString words;
        int way;
        int rows;
    } searches[] = {{QStringLiteral("spam　news"), 0, 3}, {QStringLiteral("spam　ads"), 1, 1},
                    {QStringLiteral("s*m@o"), 0, 1},      {QStringLiteral("   "), 0, 3},
                    {QStringLiteral("nothing"), 0, 0}};
    for (const auto& s : searches) {
        search->setText(s.words);
        way->setCurrentIndex(s.way);
        click("pbSearch");
        EXPECT_EQ(listed("VsTrouble").size(), s.rows) << s.words.toStdString();
    }
    // The last search left the list empty, so the next number cannot come from the rows on show.
    EXPECT_EQ(window->NextTroubleNo(), 4);
    search->setText(QStringLiteral("a|b'c[d"));
    EXPECT_EQ(search->text(), u"abcd");
    click("pbSearchClear");

    // Another user takes number 4: the first save is refused, the second gets 5.
    mShellKt::closeAndClear(mail);
    {
        // The second connection is opened and closed while the fixture's own is closed. The open
        // window still expects 4 to be free.
        ldb::Database other;
        mShellKt::OpenMainDatabase(other, true);
        other.execute(QStringLiteral("INSERT INTO 迷惑メールマスタ (番号, アドレス) VALUES (4, 'x@y.example')"));
        other.close();
    }
    type(box("txtEmail"), QStringLiteral("new@bad.example"));
    click("pbTroubleSave");
    EXPECT_EQ(titles(), QStringList{QStringLiteral("番号重複")});
    // After the refusal the window stands in edit mode with the number box open, so 新規 has to be
    // pressed again to be given a fresh number.
    EXPECT_TRUE(find<QPushButton>("ssTrouble(1)")->isChecked());
    EXPECT_TRUE(box("txtTroubleNo")->isEnabled());
    find<QPushButton>("ssTrouble(0)")->click();
    type(box("txtEmail"), QStringLiteral("new@bad.example"));
    click("pbTroubleSave");
    EXPECT_EQ(box("txtTroubleNo")->text(), u"5");
    EXPECT_TRUE(listed("VsTrouble").contains(QStringLiteral("5|new@bad.example")));

    // An edited entry: " 新規" asks; "いいえ" keeps edit mode and the text.
    type(box("txtEmail"), QStringLiteral("changed@bad.example"));
    answers = {MsgBox::vbNo};
    find<QPushButton>("ssTrouble(0)")->click();
    EXPECT_EQ(titles().last(), u"変更内容未登録");
    // A click checks the 新規 button before the question is answered, so refusing has to set the
    // mode buttons back to 編集.
    EXPECT_TRUE(find<QPushButton>("ssTrouble(1)")->isChecked());
    EXPECT_EQ(box("txtEmail")->text(), u"changed@bad.example");
    answers = {MsgBox::vbYes};
    find<QPushButton>("ssTrouble(0)")->click();
    EXPECT_TRUE(box("txtEmail")->text().isEmpty());

    // Enter with an unknown number warns and keeps the focus there.
    find<QPushButton>("ssTrouble(1)")->click();
    box("txtTroubleNo")->setText(QStringLiteral("99"));
    // The key and shift state are passed by reference, so both need variables.
    int enter = Qt::Key_Return, shift = 0;
    emit box("txtTroubleNo")->KeyDown(enter, shift);
    EXPECT_EQ(titles().last(), u"データ呼出エラー");

    // The junk action is stored at once and survives キャンセル.
    QComboBox* action = find<QComboBox>("cmbTroubleAction");
    action->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated, which stands for a pick by the user, so it is
    // sent by hand.
    emit action->activated(2);
    // A pick the file refuses is told.
    boxes.clear();
    action->setFocus();
    {
        // Writes to the options file are refused only while this object lives, so the block must
        // end before the file is expected to work again.
        RefusedSettingsFile refused(AppEnv::nativePath(sysMail()));
        // The up key moves the choice from 2 to 1 as a user would, and the combo box emits
        // activated by itself.
        QTest::keyClick(action, Qt::Key_Up);
    }
    ASSERT_EQ(action->currentIndex(), 1);
    EXPECT_EQ(titles(), QStringList{window->windowTitle()});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(u"75")) << boxes[0].prompt.toStdString();
    EXPECT_EQ(key(QStringLiteral("TroubleAction")), u"2");
    // The box still shows 1 from the refused pick. キャンセル must neither store that nor bring back a
    // value from before the window opened.
    click("pbCancel");
    EXPECT_EQ(key(QStringLiteral("TroubleAction")), u"2");
}

TEST_F(OptionsWindowTest, ForbiddenTypesShipWithLevelsAndKeepDescriptions) {
    open();
    const QStringList shipped = listed("VsSecurity");
    // Fatal on a wrong count, because first() and last() below need a list that is not empty.
    ASSERT_EQ(shipped.size(), 23);
    EXPECT_TRUE(shipped.first().startsWith(QStringLiteral("1|exe|")));
    EXPECT_TRUE(shipped.first().endsWith(QStringLiteral("|高")));
    EXPECT_TRUE(shipped.last().startsWith(QStringLiteral("23|zip|")));
    EXPECT_TRUE(shipped.last().endsWith(QStringLiteral("|中")));
    FlexGrid* grid = find<FlexGrid>("VsSecurity");
    // Column 4 holds the level and its background follows it: red for 高, green for 中 and, further
    // down, blue for 低.
    EXPECT_EQ(grid->CellBackColor(1, 4), int(VbControl::bgr(255, 0, 0)));
    EXPECT_EQ(grid->CellForeColor(23, 4), int(VbControl::bgr(0, 0, 0)));
    EXPECT_EQ(grid->CellBackColor(23, 4), int(VbControl::bgr(0, 255, 0)));

    // Levels and their rules: 高 with both rules at opening, then each chosen level.
    QComboBox* level = find<QComboBox>("cmbLevel");
    EXPECT_EQ(find<QGroupBox>("frmLebel")->title(), u"レベル　--　高");
    EXPECT_EQ(find<QLabel>("pnlDesciption(0)")->text(), u"-- 添付ファイルを開くことを許可しません。");
    EXPECT_EQ(find<QLabel>("pnlDesciption(1)")->text(), u"-- ファイルの保存を許可しません。");
    EXPECT_EQ(find<QLabel>("pnlDesciption(1)")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Here the change of index alone updates the title and the rules. Red marks a rule that
    // forbids, blue one that permits.
    level->setCurrentIndex(1);
    EXPECT_EQ(find<QGroupBox>("frmLebel")->title(), u"レベル　--　中");
    EXPECT_EQ(find<QLabel>("pnlDesciption(0)")->text(), u"-- 添付ファイルを開くことを許可しません。");
    EXPECT_EQ(find<QLabel>("pnlDesciption(0)")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(find<QLabel>("pnlDesciption(1)")->text(), u"-- ファイルの保存を許可。");
    EXPECT_EQ(find<QLabel>("pnlDesciption(1)")->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    // A new entry at level 低 with an empty description.
    find<QPushButton>("ssSecurity(0)")->click();
    type(box("txtExt"), QStringLiteral("iso"));
    level->setCurrentIndex(2);
    click("pbSecuritySave");
    // The new entry takes 24, one above the 23 shipped ones. The empty description leaves two bars
    // side by side.
    EXPECT_TRUE(listed("VsSecurity").contains(QStringLiteral("24|iso||低")));
    EXPECT_EQ(grid->CellBackColor(24, 4), int(VbControl::bgr(0, 0, 255)));

    // Only a double click on a data cell right of "No" loads an entry; the header and
    // the "No" cell leave the saved entry 24 in the editor.
    const struct {
        int row, col;
        const char* number;
    } clicks[] = {{0, 2, "24"}, {1, 1, "24"}, {1, 2, "1"}};
    for (const auto& c : clicks) {
        doubleClick(grid, c.row, c.col);
        EXPECT_EQ(box("txtSecurityNo")->text(), QString::fromLatin1(c.number)) << c.row << ',' << c.col;
    }
    // Editing a shipped entry keeps its description.
    const QString description = find<QLabel>("pnlFileDescription")->text();
    // An empty description would let the comparison below pass without proving that it was kept.
    EXPECT_FALSE(description.isEmpty());
    type(box("txtExt"), QStringLiteral("EXE"));
    click("pbSecuritySave");
    EXPECT_EQ(listed("VsSecurity").first(), QStringLiteral("1|EXE|") + description + QStringLiteral("|高"));

    // The number box takes digits only.
    int letter = 'a';
    emit box("txtSecurityNo")->KeyPress(letter);
    EXPECT_EQ(letter, 0);
    EXPECT_TRUE(boxes.isEmpty()) << titles().join(u',').toStdString();
}

TEST_F(OptionsWindowTest, RuleListOrderIsStoredHoweverTheWindowCloses) {
    auto addRule = [this](int no, const QVariant& position) {
        mail.execute(QStringLiteral("INSERT INTO 仕訳マスタ (ルールNo, 仕訳名称, 仕訳ルール, 保存フォルダ, 適用, 実行順位) "
                                    "VALUES (?, ?, '(件名 Like ''*x*'')', '受信フォルダ\\', True, ?)"),
                     {no, QStringLiteral("rule%1").arg(no), position});
    };
    // Gives the table as "rule=position" pairs in order of rule number, so "2=3" means that rule 2
    // is third in the list.
    auto positions = [this] {
        QStringList out;
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT ルールNo, 実行順位 FROM 仕訳マスタ ORDER BY ルールNo"),
                                               ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"ルールNo"].text() + u'=' + rs[u"実行順位"].text();
        rs.close();
        return out.join(u' ');
    };
    open();
    EXPECT_EQ(window->NextRuleNo(), 1);
    // The one row is the header, so the list is empty.
    EXPECT_EQ(find<FlexGrid>("VsMailRule")->Rows(), 1);
    click("pbCancel");
    ASSERT_TRUE(closed());

    addRule(1, 2);
    // Number 4 is left free on purpose: the next number must be 6, one above the highest, and not
    // the gap.
    addRule(2, 3);
    addRule(5, 4);
    addRule(3, 0); // saved new: no position yet
    open();
    EXPECT_EQ(window->NextRuleNo(), 6);
    FlexGrid* list = find<FlexGrid>("VsMailRule");
    ASSERT_EQ(list->Rows(), 5);
    // Position 0 sorts before the stored positions, so the new rule 3 stands first and the list
    // runs 3, 1, 2, 5.
    EXPECT_EQ(list->TextMatrix(1, list->ColIndex(QStringLiteral("No"))), QStringLiteral("3"));

    // The ends refuse to move; the second rule moves up, and キャンセル stores the order.
    const struct {
        int row;
        const char* button;
        QString refusal;
    } ends[] = {{1, "pbUp", QStringLiteral("最上位です。")}, {4, "pbDown", QStringLiteral("最下位です。")}};
    for (const auto& e : ends) {
        list->setRow(e.row);
        click(e.button);
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last().prompt, e.refusal);
        EXPECT_EQ(boxes.last().title, QStringLiteral("表示順位変更"));
    }
    // Row 2 is rule 1. Moved up, it gives the order 1, 3, 2, 5, and the positions are numbered
    // afresh from 1: rule 3 gets 2, rule 2 gets 3 and rule 5 gets 4. The selection moves along
    // with the rule.
    list->setRow(2);
    click("pbUp");
    EXPECT_EQ(list->Row(), 1);
    EXPECT_EQ(list->RowData(1).toString(), QStringLiteral("1"));
    click("pbCancel");
    ASSERT_TRUE(closed());
    EXPECT_EQ(positions(), QStringLiteral("1=1 2=3 3=2 5=4"));

    mail.execute(QStringLiteral("DELETE FROM 仕訳マスタ WHERE ルールNo=5"));
    open();
    // With rule 5 deleted the highest number is 3, so 4 comes next: the number follows the rows
    // that exist, not those that once did.
    EXPECT_EQ(window->NextRuleNo(), 4);
    // A failed write stores no position at all and is reported.
    auto raw = [this](const char* sql) {
        // The statement goes straight to SQLite on a connection of its own to the same file,
        // closed again before the window writes.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(mail.name()).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    // Only the update of rule 2 is refused. Updates of other rules could go through first, so the
    // test shows whether they are undone as well.
    raw("CREATE TRIGGER refuse BEFORE UPDATE ON 仕訳マスタ WHEN NEW.ルールNo=2 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    FlexGrid* again = find<FlexGrid>("VsMailRule");
    // The list now runs 1, 3, 2, so row 3 is rule 2. Moving it up would store 2=2 and 3=3, but the
    // positions checked below must still be the old 2=3 and 3=2.
    again->setRow(3);
    click("pbUp");
    boxes.clear();
    EXPECT_FALSE(window->SaveRuleOrder());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("仕訳ルール保存エラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[0].prompt.toStdString();
    EXPECT_EQ(positions(), QStringLiteral("1=1 2=3 3=2"));
    raw("DROP TRIGGER refuse");
}

// Members of a control array are named "name(index)"; each carries its own caption.
TEST_F(OptionsWindowTest, EveryArrayMemberIsFoundByItsIndexedName) {
    open();
    const struct {
        const char* name;
        const char16_t* text;
    } members[] = {
        {"opnSelectSound(0)", u"固定音"},
        {"opnSelectSound(1)", u"指定音"},
        {"opRequest(0)", u"開封確認メッセージを送信しない"},
        {"opRequest(1)", u"開封確認メッセージの要求を通知する"},
        {"opRequest(2)", u"開封確認メッセージを送信する"},
        {"ssRibon(0)", u" 新規"},
        {"ssRibon(1)", u" 編集"},
        {"ssTrouble(0)", u" 新規"},
        {"ssTrouble(1)", u" 編集"},
        {"ssSecurity(0)", u" 新規"},
        {"ssSecurity(1)", u" 編集"},
        {"pnlDesciption(0)", u"-- 添付ファイルを開くことを許可しません。"},
        {"pnlDesciption(1)", u"-- ファイルの保存を許可しません。"},
    };
    for (const auto& m : members) {
        const QString name = QString::fromLatin1(m.name);
        // findChildren() is used so that a second control with the same name is noticed too;
        // findChild() would just return one of them. The count also guards found[0] below.
        const QList<QWidget*> found = window->findChildren<QWidget*>(name);
        ASSERT_EQ(found.size(), 1) << m.name;
        // Radio and push buttons share the button base class. The description panels are labels,
        // so their text is read another way.
        if (auto* b = qobject_cast<QAbstractButton*>(found[0]))
            EXPECT_EQ(b->text(), QString::fromUtf16(m.text)) << m.name;
        else
            EXPECT_EQ(qobject_cast<QLabel*>(found[0])->text(), QString::fromUtf16(m.text)) << m.name;
        // The bare "name0" form is gone.
        QString bare = name;
        // Turns "opRequest(2)" into "opRequest2", the name that must find nothing.
        bare.remove(u'(').remove(u')');
        EXPECT_EQ(window->findChild<QWidget*>(bare), nullptr) << m.name;
    }
}
