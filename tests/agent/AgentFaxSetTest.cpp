// The FAX sheet layout window offscreen: opening per kind, the item rows and the
// remaining width, the font sizes at the close, the commands and the paper template.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "agent/AgentRecordFixture.h"
#include "core/config/SettingsPaths.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "support/ForcedFailure.h"
#include "support/RefusedSettings.h"
#include "agent/fAgentFaxSet.h"
#include "core/syslib/SysLib_settings.h"
#include "platform/dialogs/FileChooser.h"
#include "support/ChoiceSteps.h"
#include "support/WanderingFolder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Fixture for a window that exists at most once at a time: loaded() gives the live instance or
// null, and the tests lean on that to tell a close that went through from one that was refused.
// Messages gather in boxes as "text|caption", and answers holds the replies the next questions
// get.
class AgentFaxSet : public AgentRecordTest {
protected:
    void SetUp() override {
        AgentRecordTest::SetUp();
        // A paper template chosen elsewhere is copied into Temp when the window closes, and
        // writing a file does not create its folder, so the folder has to exist beforehand.
        QDir().mkpath(folder.path(u"Temp"_qs));
        fAgentFaxSet::registerWindow();
        // ConfigSetting is global. The copy is taken before WalkMode is changed and put back in
        // TearDown, so that no later test inherits the change.
        saved = ConfigSetting;
        ConfigSetting.WalkMode = 0;
    }
    // Order matters here: a window still open goes first, while the settings and the base fixture
    // it may use are still in place.
    void TearDown() override {
        if (fAgentFaxSet* w = fAgentFaxSet::loaded()) {
            answers.clear();
            // A test may end with 0 or an empty font size in a box, which the window's own check
            // refuses. Plain numbers are put in both boxes before the window is destroyed.
            w->ctl<VbComboBox>(u"cboTitleFont"_qs)->setText(u"10"_qs);
            w->ctl<VbComboBox>(u"cboBukkenFont"_qs)->setText(u"8"_qs);
            delete w;
        }
        // Handlers set by the tests capture locals of the test body by reference. Those are gone
        // by now, so the handler must not outlive the test.
        FileChooser::setHandler({});
        ConfigSetting = saved;
        AgentRecordTest::TearDown();
    }
    // Opens through the registry as a real caller would, and expects success. The result is null
    // when no window came back or it is of another type, so callers assert on it before use. A
    // test that expects a refusal has to call WindowRegistry::open itself.
    fAgentFaxSet* open(const fAgentFaxSetRequest& request) {
        QWidget* window = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, request, window));
        return qobject_cast<fAgentFaxSet*>(window);
    }
    // Reads the item rows from top to bottom. isHidden() asks whether the box itself was hidden,
    // not whether it can be seen on screen, so the result does not depend on the window being
    // shown.
    static QStringList shownItems(fAgentFaxSet* w) {
        QStringList out;
        for (int i = 0; i < fAgentFaxSet::kRows; ++i)
            if (!w->ctl<VbComboBox>(u"cboField"_qs, i)->isHidden())
                out << w->ctl<VbComboBox>(u"cboField"_qs, i)->currentText();
        return out;
    }
    // Adds an item the way a user does, by choosing it in the offered list and clicking the
    // button, so that the window's duplicate and row limit checks run too. The item must be one
    // the list offers, as findText() gives -1 for any other.
    static void add(fAgentFaxSet* w, const QString& item) {
        auto* fields = w->ctl<VbComboBox>(u"cboFields"_qs);
        fields->setListIndex(fields->findText(item));
        w->ctl<QPushButton>(u"pbAdd"_qs)->click();
    }
    static QString remaining(fAgentFaxSet* w) { return w->ctl<QLabel>(u"lblMaxWidth"_qs)->text(); }
    static QColor remainingColour(fAgentFaxSet* w) {
        return w->ctl<QLabel>(u"lblMaxWidth"_qs)->palette().color(QPalette::WindowText);
    }
    // Closes through close(), so the font and paper checks run and may keep the window open. Queue
    // any answers needed before calling it.
    static void closeWindow() {
        if (fAgentFaxSet* w = fAgentFaxSet::loaded())
            w->close();
        // The closed window is deleted through a posted event, and processEvents() called from a
        // test body does not deliver deferred deletes. Without this line loaded() could still
        // return the closed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ConfigSettingType saved;
};

} // namespace

// Checks both callers. Kind 3 from the register gives paper call 7, and the calling window is
// disabled until the close. The customer call passes no kind and ends up with kind 2.
TEST_F(AgentFaxSet, OpensForTheKindWithAnEmptyEditor) {
    QWidget register_;
    register_.show();
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 3, .TargetForm = &register_});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"オーナー向けFAX用紙印刷設定"_qs);
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(w->Kubun(), 3);
    EXPECT_EQ(w->YousiCall(), 7);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(register_.isEnabled());
    EXPECT_TRUE(w->ctl(u"cmbFAX"_qs)->isHidden());
    // With no rows the label shows the whole width, 160, from which the rows' widths are then
    // taken.
    EXPECT_EQ(remaining(w), u"160"_qs);
    EXPECT_EQ(shownItems(w), QStringList{});
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtYousi"_qs)->text(), u"Fax_O.dot"_qs);
    // The offered items: lst0 columns less the never-offered ones, then the computed items.
    auto* fields = w->ctl<VbComboBox>(u"cboFields"_qs);
    EXPECT_GE(fields->findText(u"物件名"_qs), 0);
    EXPECT_EQ(fields->findText(u"メモ"_qs), -1);
    EXPECT_GE(fields->findText(u"車両制限"_qs), 0);
    EXPECT_EQ(fields->findText(u"物件状況"_qs), -1);  // listing side only
    // The first window has to be gone before the second opening, which is meant to start from
    // nothing here. The test below covers opening over a live window.
    closeWindow();
    EXPECT_EQ(fAgentFaxSet::loaded(), nullptr);
    EXPECT_TRUE(register_.isEnabled());

    // The customer kind: the items handed over, the paper chooser on 通常送信.
    fAgentFaxSet* c = open({.CallForm = 1, .PrintFields = {u"物件番号"_qs, u"種別"_qs, u"物件名"_qs, QString()},
                            .YousiCall = 5});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Kubun(), 2);
    EXPECT_EQ(c->windowTitle(), u"FAX用紙印刷設定"_qs);
    EXPECT_EQ(c->YousiCall(), 2);
    EXPECT_EQ(c->ctl<VbComboBox>(u"cmbFAX"_qs)->currentText(), u"通常送信"_qs);
    // Four entries were handed over, one of them empty, and two remain on offer.
    EXPECT_EQ(c->ctl<VbComboBox>(u"cboFields"_qs)->count(), 2);
}

// The matching window's FAX設定 while the agent register's settings window is open:
// the open window closes through its own checks and the customer kind opens afresh;
// a window that stays open (a font size refused) opens nothing.
TEST_F(AgentFaxSet, ASecondOpeningClosesTheOpenWindowAndOpensForTheNewCaller) {
    QWidget register_;
    register_.show();
    // QPointer turns null once the window is deleted, so the test can ask about the old window
    // without touching freed memory.
    QPointer<fAgentFaxSet> agent = open({.CallForm = 0, .Kubun = 1, .TargetForm = &register_});
    ASSERT_FALSE(agent.isNull());
    agent->ctl<VbComboBox>(u"cboBukkenFont"_qs)->setText(u"0"_qs);
    boxes.clear();
    QWidget* window = nullptr;
    // Called directly because open() expects success, while here the font size of 0 keeps the old
    // window open and window must stay null.
    WindowRegistry::open(FeatureRequest{}, fAgentFaxSetRequest{.CallForm = 1, .PrintFields = {u"物件名"_qs}, .YousiCall = 3},
                         window);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(fAgentFaxSet::loaded(), agent.data());
    EXPECT_EQ(boxes, QStringList{u"0以上の数字を入力してください。|フォントサイズ"_qs});

    agent->ctl<VbComboBox>(u"cboBukkenFont"_qs)->setText(u"8"_qs);
    fAgentFaxSet* customer = open({.CallForm = 1, .PrintFields = {u"物件名"_qs, u"賃料"_qs}, .YousiCall = 3});
    // The old window's posted deletion may run after the new one exists. Flushing it here means
    // the check of loaded() below also proves that the old window's end does not wipe out the
    // pointer to the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(agent.isNull());
    EXPECT_TRUE(register_.isEnabled());
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(fAgentFaxSet::loaded(), customer);
    EXPECT_EQ(customer->Kubun(), 2);
    EXPECT_EQ(customer->windowTitle(), u"FAX用紙印刷設定"_qs);
    EXPECT_EQ(customer->ctl<VbComboBox>(u"cboFields"_qs)->count(), 2);
}

// Follows the remaining width through adding and deleting, then fills all the rows. Duplicates and
// a full sheet are refused with a message.
TEST_F(AgentFaxSet, RowsAddDeleteAndTheRemainingWidth) {
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 1});
    ASSERT_NE(w, nullptr);
    const QStringList five = {u"物件名"_qs, u"号室"_qs, u"賃料"_qs, u"間取"_qs, u"駅名"_qs};
    for (const QString& item : five)
        add(w, item);
    EXPECT_EQ(shownItems(w), five);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtWidth"_qs, 0)->text(), u"35"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtPosition"_qs, 0)->text(), u"左寄せ"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtName"_qs, 4)->text(), u"駅名"_qs);
    // The figures fit five rows of 35: 160 - 175 = -15. Going below zero is allowed and turns the
    // label red; it does not block the add.
    EXPECT_EQ(remaining(w), u"-15"_qs);
    EXPECT_EQ(remainingColour(w), QColor(255, 0, 0));
    EXPECT_TRUE(w->Changed());

    // An item already shown is refused with its name.
    add(w, u"賃料"_qs);
    EXPECT_EQ(boxes.value(0), u"[ 賃料 ] は既に設定されています。追加できません。|客付業者向けFAX用紙印刷設定"_qs);

    // Deleting row 2 moves rows 3 and 4 up.
    w->ctl<QPushButton>(u"pbDelete"_qs, 2)->click();
    EXPECT_EQ(shownItems(w), (QStringList{u"物件名"_qs, u"号室"_qs, u"間取"_qs, u"駅名"_qs}));
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtName"_qs, 3)->text(), u"駅名"_qs);
    // Dropping one row gives its 35 back: -15 + 35 = 20, so the label returns to black.
    EXPECT_EQ(remaining(w), u"20"_qs);
    EXPECT_EQ(remainingColour(w), QColor(0, 0, 0));

    // Twenty items, then no more.
    auto* fields = w->ctl<VbComboBox>(u"cboFields"_qs);
    // Items already shown are skipped, since adding them again would raise the duplicate message.
    // The bound on i ends the loop if the list runs out first, and the assertion after it then
    // fails instead of the loop hanging.
    for (int i = 0; shownItems(w).size() < fAgentFaxSet::kRows && i < fields->count(); ++i)
        if (!shownItems(w).contains(fields->itemText(i)))
            add(w, fields->itemText(i));
    ASSERT_EQ(shownItems(w).size(), fAgentFaxSet::kRows);
    boxes.clear();
    add(w, fields->itemText(fields->count() - 1));
    EXPECT_EQ(boxes, QStringList{u"これ以上追加できません。|印刷項目追加数オーバー"_qs});
}

// Zero and an empty box are refused with different messages. Each refusal must leave the same
// window open and visible, and a good size then lets it close.
TEST_F(AgentFaxSet, FontSizesAreCheckedBeforeTheWindowCloses) {
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 0});
    ASSERT_NE(w, nullptr);
    auto* size = w->ctl<VbComboBox>(u"cboBukkenFont"_qs);
    struct Case {
        QString text;
        QString message;
    };
    for (const Case& c : {Case{u"0"_qs, u"0以上の数字を入力してください。|フォントサイズ"_qs},
                          Case{QString(), u"数字を入力してください。|フォントサイズ"_qs}}) {
        size->setText(c.text);
        boxes.clear();
        w->ctl<QPushButton>(u"pbClose"_qs)->click();
        // Flushes deferred deletes even though the close should be refused. A window wrongly
        // closed would otherwise still look loaded at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(fAgentFaxSet::loaded(), w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(boxes, QStringList{c.message});
    }
    // "10.5" takes no further digit.
    size->setText(u"10.5"_qs);
    size->setFocus();
    // Puts the caret at the end and drops any selection. Typed over a selection, the "1" would
    // replace the text instead of trying to make "10.51".
    QTest::keyClick(size->textBox(), Qt::Key_End);
    QTest::keyClicks(size->textBox(), u"1"_qs);
    EXPECT_EQ(size->text(), u"10.5"_qs);
    size->setText(u"9"_qs);
    w->ctl<QPushButton>(u"pbClose"_qs)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fAgentFaxSet::loaded(), nullptr);
}

// A refused size keeps the focus in its box: the box or list clicked hears nothing.
TEST_F(AgentFaxSet, ARefusedSizeKeepsTheFocusInItsBox) {
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 0});
    ASSERT_NE(w, nullptr);
    w->show();
    w->activateWindow();
    // Focus moves need an active window; without the wait the clicks and focus checks below would
    // depend on timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* size = w->ctl<VbComboBox>(u"cboBukkenFont"_qs);
    auto* pattern = w->ctl<VbTextBox>(u"txtPattern"_qs);
    QTest::mouseClick(size->textBox(), Qt::LeftButton);
    size->textBox()->selectAll();
    QTest::keyClicks(size->textBox(), u"0"_qs);
    boxes.clear();
    // Clicking another box makes the size box lose the focus, which sets off its check on the "0"
    // just typed.
    QTest::mouseClick(pattern, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{u"0以上の数字を入力してください。|フォントサイズ"_qs});
    EXPECT_EQ(QApplication::focusWidget(), size);
    // Typing on proves where the keys really go: the 9 lands behind the refused 0, giving "09",
    // and not in the pattern name that was clicked.
    QTest::keyClicks(QApplication::focusWidget(), u"9"_qs);
    EXPECT_EQ(size->text(), u"09"_qs);
}

// Runs one pattern through its whole life in order: stored, overwritten, reloaded, deleted. Each
// step relies on the pattern number the step before left behind.
TEST_F(AgentFaxSet, PatternsAreSavedChosenAndResetToTheFactoryLayout) {
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 1});
    ASSERT_NE(w, nullptr);
    add(w, u"物件名"_qs);
    w->ctl<VbTextBox>(u"txtPattern"_qs)->setText(u"いつもの"_qs);
    w->ctl<QCheckBox>(u"chkDefault"_qs)->setChecked(true);
    // The button index selects the action: 0 stores the editor as a new pattern, 1 overwrites the
    // current pattern, 2 deletes it.
    w->pbCommand_Click(0);
    EXPECT_EQ(w->PatternNumber(), u"1"_qs);
    EXPECT_FALSE(w->Changed());
    EXPECT_EQ(rows(u"SELECT パターン, パターン名, 既定, 設定項目, 設定項目幅 FROM 業者FAXリスト"_qs),
              QStringList{u"1|いつもの|True|物件名|35"_qs});

    // 上書登録 without a chosen pattern, after クリア keeps the number.
    w->pbClear_Click();
    EXPECT_EQ(w->PatternNumber(), u"1"_qs);

    // The factory layout replaces the editor; 上書登録 stores it under the current number.
    answers = {MsgBox::vbOK};
    w->pbDefault_Click();
    EXPECT_TRUE(w->Changed());
    EXPECT_EQ(shownItems(w).value(0), u"物件名"_qs);
    EXPECT_GT(shownItems(w).size(), 1);
    w->pbCommand_Click(1);
    // One row is still there, so the overwrite added none. The stored items are themselves joined
    // with "|", so everything after the first "1|" is a single column with nine items.
    EXPECT_EQ(rows(u"SELECT パターン, 設定項目 FROM 業者FAXリスト"_qs),
              QStringList{u"1|物件名|号室|住所1|賃料|共益費_管理費|間取|面積㎡|駅名|徒歩"_qs});

    // Choosing the row with unsaved edits answered No discards them.
    add(w, u"確認日"_qs);
    answers = {MsgBox::vbNo};
    // Row 1 is already the current pattern. Choosing it again with the answer No reloads it from
    // the table, which is what drops the added item.
    w->PatternRowChosen(1);
    EXPECT_FALSE(shownItems(w).contains(u"確認日"_qs));
    EXPECT_FALSE(w->Changed());

    // Delete asks with No as the default; Yes removes the row and empties the editor.
    answers = {MsgBox::vbYes};
    buttons.clear();
    w->pbCommand_Click(2);
    // On a Yes/No question the second button is No, so pressing Enter by reflex does not delete
    // the pattern.
    EXPECT_TRUE(buttons.value(0) & MsgBox::vbDefaultButton2);
    EXPECT_EQ(rows(u"SELECT パターン FROM 業者FAXリスト"_qs), QStringList{});
    EXPECT_EQ(w->PatternNumber(), QString());
    boxes.clear();
    // The delete cleared the pattern number, so the overwrite has no target and asks for a pattern
    // to be chosen instead of storing one.
    w->pbCommand_Click(1);
    EXPECT_EQ(boxes, QStringList{u"上書したい設定を選択してください。|上書登録"_qs});
}

// Mouse presses with either button and the arrow keys must load the pattern they land on. A row
// made current by code must not.
TEST_F(AgentFaxSet, EveryPatternTheUserMakesCurrentIsLoaded) {
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 1});
    ASSERT_NE(w, nullptr);
    add(w, u"物件名"_qs);
    for (const QString& name : {u"一"_qs, u"二"_qs, u"三"_qs}) {
        w->ctl<VbTextBox>(u"txtPattern"_qs)->setText(name);
        w->pbCommand_Click(0);
    }
    ASSERT_EQ(rows(u"SELECT パターン FROM 業者FAXリスト"_qs), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    w->show();
    QApplication::processEvents();
    auto* grid = w->ctl<FlexGrid>(u"VSFlexGrid1"_qs);
    // One heading row and three patterns, so grid row n holds pattern n in the steps below.
    ASSERT_EQ(grid->Rows(), 4);
    const int name = grid->ColIndex(u"パターン名"_qs);
    ASSERT_GT(name, 0);
    // Each step names an action and the pattern name expected in the editor after it. In the
    // fourth step the grid goes to row 1 while the editor stays on 三; the down arrow then starts
    // from row 1 and loads 二.
    runChoiceSteps({
        {"a left press on pattern 1", pressOn(grid, 1, name), u"一"_qs},
        {"the down arrow", keyOn(grid, Qt::Key_Down), u"二"_qs},
        {"a right press on pattern 3", pressOn(grid, 3, name, Qt::RightButton), u"三"_qs},
        {"pattern 1 made current by code", [grid] { grid->setRow(1); }, u"三"_qs},
        {"the down arrow from it", keyOn(grid, Qt::Key_Down), u"二"_qs},
    }, [w] { return w->ctl<VbTextBox>(u"txtPattern"_qs)->text(); });
    // No question about unsaved edits came up on the way, so loading a pattern does not itself
    // count as an edit.
    EXPECT_TRUE(boxes.isEmpty());
}

// Choosing the item a row already has must leave the pattern unchanged, while another item counts
// as an edit and replaces the heading as well.
TEST_F(AgentFaxSet, PickingARowsItemAgainChangesNothing) {
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 1});
    ASSERT_NE(w, nullptr);
    add(w, u"物件名"_qs);
    w->ctl<VbTextBox>(u"txtPattern"_qs)->setText(u"いつもの"_qs);
    w->pbCommand_Click(0);
    ASSERT_FALSE(w->Changed());
    auto* item = w->ctl<VbComboBox>(u"cboField"_qs, 0);
    const auto pick = [item](const QString& text) {
        const int i = item->findText(text);
        item->setCurrentIndex(i);
        // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the
        // signal is raised by hand.
        emit item->activated(i);
    };
    pick(u"物件名"_qs);
    EXPECT_FALSE(w->Changed());
    pick(u"号室"_qs);
    EXPECT_TRUE(w->Changed());
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtName"_qs, 0)->text(), u"号室"_qs);
}

// The paper dialog leaves the data folder current, whether a file was chosen or not.
TEST_F(AgentFaxSet, ThePaperDialogMakesTheDataFolderCurrentAgain) {
    const QString chosen = folder.path(u"elsewhere/Fax_Mine.dot"_qs);
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 3});
    ASSERT_NE(w, nullptr);
    // The empty string stands for a cancelled dialog. It comes second, so the check after the loop
    // also shows that cancelling keeps the template chosen before.
    for (const QString& answer : {chosen, QString()}) {
        WanderingFolder here;
        // The handler refers to here and answer, which last for one pass, so it is set anew in
        // each pass before the click.
        FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
            here.wander();  // as the dialog may leave it
            return answer;
        });
        w->cmdYousi_Click();
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << answer.toStdString();
    }
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtYousi"_qs)->text(), u"Fax_Mine.dot"_qs);
}

// Three closes in a row, each answered Yes to saving the paper: a good file, a typed path, and a
// settings file that refuses the write. After the last two the name stored by the first must still
// stand.
TEST_F(AgentFaxSet, APaperTemplateChosenElsewhereIsCopiedAndATypedPathIsRefused) {
    const QString outside = folder.path(u"elsewhere"_qs);
    QDir().mkpath(outside);
    QFile file(outside + u"/Fax_Mine.dot"_qs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("cover");
    file.close();
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return file.fileName(); });

    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 3});
    ASSERT_NE(w, nullptr);
    w->cmdYousi_Click();
    // The box holds the bare file name, not the path it came from. The copy into Temp is checked
    // after the close.
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtYousi"_qs)->text(), u"Fax_Mine.dot"_qs);
    answers = {MsgBox::vbYes};
    closeWindow();
    EXPECT_TRUE(QFile::exists(folder.path(u"Temp/Fax_Mine.dot"_qs)));
    // Kind 3 keeps its template under paper call 7, the number the opening test reads from
    // YousiCall().
    EXPECT_EQ(SysLib::GetFaxTemplate(7), u"Fax_Mine.dot"_qs);

    w = open({.CallForm = 0, .Kubun = 3});
    ASSERT_NE(w, nullptr);
    w->ctl<VbTextBox>(u"txtYousi"_qs)->setText(u"../x.dot"_qs);
    answers = {MsgBox::vbYes};
    boxes.clear();
    closeWindow();
    EXPECT_EQ(boxes.value(0), u"Fax用紙が変更されていますが、保存しますか？|用紙変更チェック"_qs);
    EXPECT_TRUE(boxes.value(1).startsWith(u"FAX用紙のファイル名が正しくありません。"_qs)) << boxes.value(1).toStdString();
    EXPECT_EQ(SysLib::GetFaxTemplate(7), u"Fax_Mine.dot"_qs);
    // Seen from Temp, "../x.dot" would be x.dot in the folder above, so that is where a name taken
    // as a path would have left a file.
    EXPECT_FALSE(QFile::exists(folder.path(u"x.dot"_qs)));

    // A settings file that refuses the name is told as what it is, not as a wrong name.
    w = open({.CallForm = 0, .Kubun = 3});
    ASSERT_NE(w, nullptr);
    w->ctl<VbTextBox>(u"txtYousi"_qs)->setText(u"Fax_Two.dot"_qs);
    answers = {MsgBox::vbYes};
    boxes.clear();
    {
        // The refusal lasts for this block, around the close. It has to be lifted before the
        // stored name is read again below.
        RefusedSettingsFile refused(AppEnv::nativePath(SettingsPaths::sysDatFile()));
        closeWindow();
    }
    // Exactly two messages: the question whether to save, then the failure. This also guards the
    // boxes[1] accesses that follow.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].contains(u"75"_qs)) << boxes[1].toStdString();
    EXPECT_FALSE(boxes[1].contains(u"ファイル名が正しくありません"_qs));
    EXPECT_EQ(SysLib::GetFaxTemplate(7), u"Fax_Mine.dot"_qs);
}

// Enter goes forward and Shift+Enter back. Two rows are added because Enter in the width box of
// row 0 leads to the item box of row 1.
TEST_F(AgentFaxSet, EnterMovesTheFocusAlongTheLayoutOrder) {
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 1});
    ASSERT_NE(w, nullptr);
    add(w, u"物件名"_qs);
    add(w, u"号室"_qs);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    struct Case {
        const char* from;
        int index;
        Qt::KeyboardModifiers mods;
        const char* to;
    } cases[] = {
        {"cboFields", -1, Qt::NoModifier, "pbAdd"},
        {"cboTitleFont", -1, Qt::NoModifier, "pbBukkenFont"},
        {"cboField", 0, Qt::NoModifier, "txtName(0)"},
        {"txtName", 0, Qt::ShiftModifier, "cboField(0)"},
        {"txtWidth", 0, Qt::NoModifier, "cboField(1)"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.from);
        // An index of -1 marks a control that stands alone; others are looked up by name and
        // index, and their object names read like "txtName(0)".
        QWidget* from = t.index < 0 ? w->ctl<QWidget>(QString::fromLatin1(t.from))
                                    : w->ctl<QWidget>(QString::fromLatin1(t.from), t.index);
        from->setFocus();
        // The width box hands the focus to its editor laid over it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, t.mods);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(t.to));
    }
}

// Walking through the rows of a stored pattern with Enter lays the alignment chooser and
// the width editor over each box in turn: nothing counts as an edit, and an alignment
// that is none of the chooser's entries stays as stored. Only a real pick changes it.
TEST_F(AgentFaxSet, EnteringTheAlignmentAndWidthBoxesIsNoEdit) {
    // The stored row is of kind 1, the kind opened below, and is marked as the default with -1, so
    // the window starts with it loaded. 右 is on purpose an alignment the chooser does not list.
    db.execute(u"INSERT INTO 業者FAXリスト (区分, パターン, パターン名, 既定, 設定項目, 設定項目名, 設定項目位置, 設定項目幅,"
               " タイトルフォント, タイトルフォントサイズ, 物件フォント, 物件フォントサイズ)"
               " VALUES (1, 1, '混在', -1, '物件名|号室|賃料', '物件名|号室|賃料', '中央寄せ|右|右寄せ', '30|10|16',"
               " 'ＭＳ Ｐゴシック', '10', 'ＭＳ Ｐゴシック', '8')"_qs);
    fAgentFaxSet* w = open({.CallForm = 0, .Kubun = 1});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->PatternNumber(), u"1"_qs);
    ASSERT_EQ(shownItems(w), (QStringList{u"物件名"_qs, u"号室"_qs, u"賃料"_qs}));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->ctl<QWidget>(u"cboField"_qs, 0)->setFocus();
    QApplication::processEvents();
    // item, heading, alignment, width of rows 0 to 2, and on to row 3's item box
    for (int press = 0; press < 12; ++press) {
        SCOPED_TRACE(press);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Lets any focus change still waiting take effect, so that the next key goes to the editor
        // laid over the box and not to the box beneath.
        QApplication::processEvents();
        EXPECT_FALSE(w->Changed()) << QApplication::focusWidget()->objectName().toStdString();
    }
    const QStringList aligned{w->ctl<VbTextBox>(u"txtPosition"_qs, 0)->text(), w->ctl<VbTextBox>(u"txtPosition"_qs, 1)->text(),
                              w->ctl<VbTextBox>(u"txtPosition"_qs, 2)->text()};
    EXPECT_EQ(aligned, (QStringList{u"中央寄せ"_qs, u"右"_qs, u"右寄せ"_qs}));
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtWidth"_qs, 1)->text(), u"10"_qs);

    // The up arrow in the chooser picks the entry above: that is an edit.
    w->ctl<VbTextBox>(u"txtPosition"_qs, 0)->setFocus();
    QApplication::processEvents();
    auto* chooser = w->ctl<VbComboBox>(u"cboPosition"_qs);
    // The box passed the focus on to the chooser laid over it; the keys below are meant for that
    // chooser.
    ASSERT_EQ(QApplication::focusWidget(), chooser);
    // One entry up from 中央寄せ is 左寄せ. The edit counts at once, before Enter moves on.
    QTest::keyClick(chooser, Qt::Key_Up);
    EXPECT_TRUE(w->Changed());
    QTest::keyClick(chooser, Qt::Key_Return);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtPosition"_qs, 0)->text(), u"左寄せ"_qs);
}

// The database refuses the save of the unsaved edits as the user picks another pattern of
// the list or closes the window: the refusal is told, the list stays on the pattern the
// editor holds, the window stays with its edits (the register still disabled behind it),
// and the next 上書登録 stores them into that pattern.
TEST_F(AgentFaxSet, ARefusedSaveOfTheEditsKeepsThePatternTheEditorHolds) {
    // Both ways of leaving a pattern run the same checks, so the pass differs in a single action:
    // the close or the press on row 2.
    for (const bool atTheClose : {false, true}) {
        SCOPED_TRACE(atTheClose ? "the close" : "another pattern");
        QWidget register_;
        register_.show();
        QPointer<fAgentFaxSet> w = open({.CallForm = 0, .Kubun = 1, .TargetForm = &register_});
        ASSERT_FALSE(w.isNull());
        add(w, u"物件名"_qs);
        for (const QString& name : {u"一"_qs, u"二"_qs}) {
            w->ctl<VbTextBox>(u"txtPattern"_qs)->setText(name);
            w->pbCommand_Click(0);
        }
        w->show();
        QApplication::processEvents();
        auto* grid = w->ctl<FlexGrid>(u"VSFlexGrid1"_qs);
        const int name = grid->ColIndex(u"パターン名"_qs);
        pressCell(grid, 1, name);
        ASSERT_EQ(w->PatternNumber(), u"1"_qs);
        add(w, u"確認日"_qs);
        ASSERT_TRUE(w->Changed());
        // The condition "1" is always true, so every write of that type to the table fails. Both
        // UPDATE and INSERT are blocked, so it does not matter which of them the save uses.
        failWritesWhen(db, u"業者FAXリスト"_qs, "UPDATE", u"1"_qs);
        failWritesWhen(db, u"業者FAXリスト"_qs, "INSERT", u"1"_qs);
        boxes.clear();
        answers = {MsgBox::vbYes};
        if (atTheClose)
            w->close();
        else
            pressCell(grid, 2, name);
        QApplication::processEvents();

        // Checked first because at the close a wrongly accepted save or a lost refusal would have
        // deleted the window.
        ASSERT_FALSE(w.isNull());
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0], u"設定が変更されています。保存しますか。|"_qs + w->windowTitle());
        EXPECT_TRUE(boxes[1].contains(u"forced failure"_qs)) << boxes[1].toStdString();
        EXPECT_TRUE(boxes[1].endsWith(u'|' + w->windowTitle())) << boxes[1].toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(register_.isEnabled());
        // In the pass that pressed row 2 the grid has to be back on row 1. Otherwise the list
        // would point at one pattern while the editor held another, and the next overwrite would
        // be misleading.
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(w->PatternNumber(), u"1"_qs);
        EXPECT_TRUE(shownItems(w).contains(u"確認日"_qs));
        EXPECT_TRUE(w->Changed());

        clearForcedFailures(db);
        QTest::mouseClick(w->ctl<QPushButton>(u"pbCommand"_qs, 1), Qt::LeftButton);
        // The added item went into pattern 1, and pattern 2 still has its single item, so the
        // refused change of pattern did not redirect the edits.
        EXPECT_EQ(rows(u"SELECT パターン, 設定項目 FROM 業者FAXリスト ORDER BY パターン"_qs),
                  (QStringList{u"1|物件名|確認日"_qs, u"2|物件名"_qs}));
        // No answer is queued: the edits are stored by now, so the close has nothing to ask about.
        closeWindow();
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(register_.isEnabled());
        // Empties the table so the second pass gets the pattern numbers 1 and 2 again, which its
        // checks count on.
        db.execute(u"DELETE FROM 業者FAXリスト"_qs);
    }
}
