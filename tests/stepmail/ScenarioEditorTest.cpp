// The scenario editor window: modes, the scenario fields, the step list and the step
// panel, and the save and close flows with the owner's call-back.
#include "StepmailFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/config/WindowPlacement.h"
#include "mail/fMailSetRequest.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "stepmail/documents/fStpDocEdit.h"
#include "stepmail/documents/fStpDocument.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "support/ChoiceSteps.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Reads up to the literal's terminating null, so table entries that hold a null message have to be
// tested before they are passed here.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Plays the window that opened the editor and keeps what it is told. In these tests code 0 comes
// from closing without a save, 1 from a save and 2 from the delivery-list button. The codes pile
// up over several editors in one test, so the expected lists grow, as in {1, 0, 2}.
class Owner : public QWidget, public IScenarioSetOwner {
public:
    void ReturnScenarioSet(QWidget* editor, int code) override {
        codes << code;
        // The id is read during the call, while the editor still exists. It is added only when the
        // cast succeeds, so ids can be shorter than codes.
        if (auto* e = qobject_cast<fStpScenSet*>(editor))
            ids << e->scenarioId;
    }
    QList<int> codes;
    QList<std::int32_t> ids;
};

} // namespace

class ScenarioEditor : public StepmailFixture {
protected:
    // Everything an editor reads while opening has to exist before open() is called: the
    // registered windows, the message handler, two mail accounts and one document per kind. The
    // base class goes first because the inserts need its database.
    void SetUp() override {
        StepmailFixture::SetUp();
        fStpScenSet::registerWindow();
        fStpCategory::registerWindow();
        // Message boxes never wait for a user here. Each request is logged and takes the next
        // entry of answers; with none left it gets vbOK. A test that needs Yes, No or Cancel
        // therefore queues it before the click, in the order of the questions.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,Email) VALUES "
                                    "(1,0,'本店','a@example.jp')"));
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,Email) VALUES "
                                    "(2,0,'支店','b@example.jp')"));
        mShellKt::CloseObjects(mail);
        // The second argument is the kind of address the document is for, 1 for PC and 2 for
        // mobile. The document list filters on it later.
        pc = addDocument(U(u"PC案内"), 1);
        mobile = addDocument(U(u"携帯案内"), 2);
    }
    // The editor goes first, while the owner and the message handler it may call are still there.
    // The handler captures this fixture, so it is cleared before the fixture ends. The factories
    // and the window state table outlive a single test, so they are reset to keep one test from
    // affecting the next.
    void TearDown() override {
        if (editor)
            delete editor.data();
        fStpCategory::setShowHook({});
        MsgBox::setHandler({});
        for (const char16_t* w : {u"fStpScenSet", u"fStpCategory", u"fMailSet"})
            WindowRegistry::unregisterFactory(U(w));
        WindowStateTable[fStpScenSet::kWindowEntry] = {};
        StepmailFixture::TearDown();
    }

    int addDocument(const QString& title, int target) {
        exec(QStringLiteral("INSERT INTO ステップ原稿マスタ (タイトル,メール対象,分割番号) VALUES (?,?,0)"), {title, target});
        // The new row's id is taken as the highest one, which relies on ids growing with each
        // insert.
        return int(value(QStringLiteral("SELECT MAX(原稿ID) FROM ステップ原稿マスタ")));
    }
    // A stored scenario "春" for PC addresses from account 1 with steps (0 days),
    // (2 weeks), (1 month), each with the PC document.
    int storedScenario(bool running) {
        const int id = addScenario(U(u"春"), running);
        exec(QStringLiteral("UPDATE シナリオマスタ SET 配信対象=1, アカウントNo=1 WHERE シナリオID=?"), {id});
        // Each triple is interval, unit and hour, with unit 0 for days, 1 for weeks and 2 for
        // months: {2, 1, 10} is listed as "2|週間後|10:00". The three hours differ, so the hour alone
        // tells which step is in the panel.
        addSteps(id, {{0, 0, 9}, {2, 1, 10}, {1, 2, 11}});
        exec(QStringLiteral("UPDATE ステップマスタ SET PC原稿ID=? WHERE シナリオID=?"), {pc, id});
        return id;
    }
    // Opens through the registry, as the program does, with the fixture's owner as the one to call
    // back. The editor member follows the latest window opened, so ctl() and button() always look
    // in that one.
    fStpScenSet* open(int mode, int id = 0, int category = 0) {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{},
                                         fStpScenSetRequest{.screenMode = mode, .OwnerHandle = &owner,
                                                            .scenarioId = id, .categoryId = category},
                                         w));
        editor = qobject_cast<fStpScenSet*>(w);
        return editor;
    }
    // Finds a control by its object name. A wrong name or type fails the test with that name in
    // the message, and null is returned. The default type is enough for checks of visibility or
    // size.
    template <class T = QWidget>
    T* ctl(const char* name) {
        T* c = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QPushButton* button(const char* name) { return ctl<QPushButton>(name); }
    // Gives the visible list as one text per step, its cells joined by "|". Row 0 is the header,
    // so an empty list gives no texts. Columns are found by key, so their order in the grid does
    // not matter.
    QStringList listRows() {
        FlexGrid* g = ctl<FlexGrid>("fgStepList");
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (const char16_t* k : {u"No", u"ステップ名", u"配信間隔", u"間隔単位", u"配信時間"})
                cells << g->TextMatrix(r, g->ColIndex(U(k)));
            out << cells.join(u'|');
        }
        return out;
    }
    // The panel gets a PC document as the document list would hand it back.
    void choosePc() {
        // The text is only what the user sees; the tag carries the document id, which ends up in
        // the step's PC原稿ID. Both have to be set together.
        ctl<VbTextBox>("txtDocPc")->setText(U(u"PC案内"));
        ctl<VbTextBox>("txtDocPc")->setTag(QString::number(pc));
    }

    // Its address goes into every request, so it has to live longer than the editors; TearDown
    // deletes the current one before the members are destroyed.
    Owner owner;
    // Becomes null by itself when the window is deleted, so a test may delete the editor and
    // TearDown can still check the pointer.
    QPointer<fStpScenSet> editor;
    QStringList prompts, titles;
    QList<int> answers;
    int pc = 0, mobile = 0;
};

TEST_F(ScenarioEditor, ModesShowWhatTheyAllow) {
    const int id = storedScenario(true);
    // View only: pbClose is the one button left.
    open(0, id);
    for (const char* hidden : {"pbSetCustomer", "pbSave", "rbnFlag", "pbCategory", "pbMailAccount", "pbStepCopy",
                               "pbStepDelete", "frStepEdit", "labInformation"})
        EXPECT_FALSE(ctl(hidden)->isVisible()) << hidden;
    // A child counts as visible only when its window is shown, so this check also proves that the
    // buttons above are really hidden and not just part of an unshown window.
    EXPECT_TRUE(button("pbClose")->isVisible());
    EXPECT_FALSE(button("rbnTarget(0)")->isEnabled());
    // the scenario's lists are locked, not greyed: they show their entries but take no pick
    for (const char* list : {"cobCategory", "cobMailAccount"}) {
        auto* combo = ctl<VbComboBox>(list);
        EXPECT_TRUE(combo->isEnabled()) << list;
        EXPECT_TRUE(combo->locked()) << list;
        const int shown = combo->listIndex();
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->listIndex(), shown) << list;
    }
    EXPECT_TRUE(ctl<VbTextBox>("txtName")->locked());
    EXPECT_EQ(ctl<VbTextBox>("txtName")->text(), U(u"春"));
    EXPECT_EQ(listRows(), (QStringList{U(u"1|step|0|日後|9:00"), U(u"2|step|2|週間後|10:00"), U(u"3|step|1|ヵ月後|11:00")}));
    EXPECT_EQ(ctl<QLabel>("STEPCOUNT")->text(), U(u"ステップ数：3 件"));
    // The two-week step gives 14 days, which leaves 32 for the month step and any fixed part. The
    // copy test agrees: without the two weeks but with a step of 1 day, the same 32 becomes 33.
    EXPECT_EQ(ctl<QLabel>("STEPINTERVAL")->text(), U(u"配信期間(最短)：46 日間"));
    // The stored steps have a PC document and no mobile one.
    FlexGrid* list = ctl<FlexGrid>("fgStepList");
    EXPECT_EQ(list->DisplayText(1, list->ColIndex(U(u"PC配信可"))), U(u"○"));
    EXPECT_EQ(list->DisplayText(1, list->ColIndex(U(u"携帯配信可"))), U(u"×"));
    button("pbClose")->click();
    EXPECT_EQ(owner.codes, QList<int>{0});

    // Edit of a running scenario: "稼働中" on blue, asks nothing; No to the switch restores it.
    open(2, id);
    auto* flag = ctl<QLabel>("pnFlag");
    EXPECT_EQ(flag->text(), U(u"稼働中"));
    EXPECT_TRUE(flag->styleSheet().contains(U(u"rgb(0, 0, 255)")));
    EXPECT_EQ(button("rbnFlag")->text(), U(u"非稼働にする"));
    EXPECT_TRUE(prompts.isEmpty());
    answers = {MsgBox::vbNo};
    button("rbnFlag")->click();
    EXPECT_TRUE(prompts.last().startsWith(U(u"このシナリオを非稼働にしますか？")));
    EXPECT_EQ(flag->text(), U(u"稼働中"));
    EXPECT_TRUE(flag->styleSheet().contains(U(u"rgb(0, 0, 255)")));
    EXPECT_EQ(button("rbnFlag")->text(), U(u"非稼働にする"));
    // A click toggles a checkable button before its handler runs, so after No the editor has to
    // press it again itself. Checked means running.
    EXPECT_TRUE(button("rbnFlag")->isChecked());
    EXPECT_TRUE(button("pbSetCustomer")->isVisible());
    // Deleted, not closed, so this window reports nothing to the owner. The codes at the end of
    // the test are those of the view window and the new one.
    delete editor.data();

    // New: the panel waits for a target; the switch is off and disabled; no account is chosen.
    open(1);
    // With entries in the list, the index of -1 below means that none was picked for the user, not
    // that there was nothing to pick.
    EXPECT_GT(ctl<VbComboBox>("cobMailAccount")->listCount(), 0);
    EXPECT_EQ(ctl<VbComboBox>("cobMailAccount")->listIndex(), -1);
    EXPECT_FALSE(button("pbSetCustomer")->isVisible());
    EXPECT_FALSE(button("rbnFlag")->isEnabled());
    EXPECT_FALSE(button("pbStepApply")->isEnabled());
    EXPECT_FALSE(button("rbnStepEdit(0)")->isEnabled());
    EXPECT_FALSE(button("pbStepCopy")->isEnabled());
    // Target 0 is PC, 1 is mobile and 2 is both. Choosing one decides which documents a step
    // needs, and the panel stays disabled until then.
    button("rbnTarget(2)")->click();
    EXPECT_TRUE(button("pbStepApply")->isEnabled());
    EXPECT_TRUE(button("rbnStepEdit(0)")->isEnabled());
    EXPECT_TRUE(button("pbStepCopy")->isEnabled());
    EXPECT_TRUE(button("rbnTarget(2)")->styleSheet().contains(U(u"208, 255, 255")));
    // Only a target and an account chosen: closing asks nothing.
    ctl<VbComboBox>("cobMailAccount")->setListIndex(0);
    prompts.clear();
    button("pbClose")->click();
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(owner.codes, (QList<int>{0, 0}));
}

// The settings frame keeps its width however wide the window is; the step frame takes
// the rest. The buttons stand at their designed sizes, 保存 16 px left of 閉じる, and the
// step list's delete button is a picture with its caption.
TEST_F(ScenarioEditor, TheFramesAndButtonsKeepTheirDesignedSizes) {
    open(1, storedScenario(false));
    editor->show();
    QWidget* settings = ctl("frScenario");
    QWidget* steps = ctl("frStep");
    for (int width : {1000, 1400, 1800}) {
        SCOPED_TRACE(width);
        editor->resize(width, 700);
        // The new size reaches the frames through queued layout events, so they have to be
        // processed before anything is measured.
        QApplication::processEvents();
        // That is 455 pixels at each of the three window widths.
        EXPECT_EQ(settings->width(), 6825 / 15);
        // The 40 pixels leave room for gaps and margins. With the settings frame at x = 0 its
        // right() is 454, so a window 1000 wide needs a step frame of at least 506.
        EXPECT_GE(steps->width(), width - settings->geometry().right() - 40);
    }
    const struct {
        const char* name;
        int width, height;
    } buttons[] = {{"pbSetCustomer", 169, 41}, {"pbSave", 97, 41}, {"pbClose", 101, 41}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(button(b.name)->size(), QSize(b.width, b.height));
    }
    // right() is the last pixel inside the button, x + width - 1, hence the extra 1. A save button
    // at x = 100 ends at 196, and a close button at 213 then gives 213 - 196 - 1 = 16.
    EXPECT_EQ(button("pbClose")->x() - button("pbSave")->geometry().right() - 1, 16);
    QPushButton* del = button("pbStepDelete");
    EXPECT_EQ(del->text(), U(u" 削除"));
    EXPECT_FALSE(del->icon().isNull());
}

TEST_F(ScenarioEditor, PanelChecksItsInput) {
    open(1);
    button("rbnTarget(0)")->click();
    auto* span = ctl<VbTextBox>("txtSpan");
    auto* unit = ctl<VbComboBox>("cobSpanUnit");
    auto* hour = ctl<VbTextBox>("txtTime");
    EXPECT_EQ(ctl<QLabel>("labStepNo")->text(), U(u"ステップNo：1"));
    EXPECT_EQ(ctl<QLabel>("labStart")->text(), U(u"配信開始から"));
    EXPECT_FALSE(editor->IsEditStepChanged(0, false));  // a fresh panel
    struct Case {
        const char16_t* text;
        int unit;
        bool accepted;
        const char16_t* message;
    };
    // The table holds both ends of the range and the special case of 0, which passes for the first
    // step in days but not in weeks. Empty text counts as not a number, not as 0.
    const Case spans[] = {
        {u"0", 0, true, nullptr},
        {u"0", 1, false, u"「0」を入力できるのは初回ステップかつ、配信単位が「日後」の場合のみです。"},
        {u"1000", 1, false, u"入力した値が入力可能範囲を超えています。\r\n1 ～ 999 の範囲で入力してください。"},
        {u"", 0, false, u"数字を入力してください"},
        {u"999", 0, true, nullptr},
    };
    for (const Case& c : spans) {
        prompts.clear();
        // The unit has to be set before the text. Changing it turns a 0 already in the box into 1,
        // so in the other order the case of 0 weeks would reach the validator as 1 and pass.
        unit->setListIndex(c.unit);
        span->setText(U(c.text));
        EXPECT_EQ(editor->txtSpan_Validate(), c.accepted) << U(c.text).toStdString();
        if (c.message)
            EXPECT_TRUE(!prompts.isEmpty() && prompts.last().startsWith(U(c.message))) << U(c.text).toStdString();
        else
            EXPECT_TRUE(prompts.isEmpty());
    }
    // The unit after the first: a 0 becomes 1.
    unit->setListIndex(0);
    span->setText(U(u"0"));
    ASSERT_TRUE(editor->txtSpan_Validate());
    unit->setListIndex(1);
    EXPECT_EQ(span->text(), U(u"1"));
    // Here 0 is an ordinary value, midnight, and 24 is already out of range. The unit column is
    // not used for hours. Unlike the interval messages, these are compared whole, together with
    // the title.
    const Case hours[] = {{u"24", 0, false, u"入力した値が入力可能範囲を超えています。\r\n0 ～ 23 の範囲で入力してください。"},
                          {u"x", 0, false, u"数字を入力してください"},
                          {u"0", 0, true, nullptr},
                          {u"23", 0, true, nullptr}};
    for (const Case& c : hours) {
        prompts.clear();
        titles.clear();
        hour->setText(U(c.text));
        EXPECT_EQ(editor->txtTime_Validate(), c.accepted) << U(c.text).toStdString();
        if (c.message)
            EXPECT_TRUE(!prompts.isEmpty() && prompts.last() == U(c.message) && titles.last() == U(u"配信時間"));
    }
    // A missing document per target.
    const std::pair<const char*, const char16_t*> targets[] = {
        {"rbnTarget(0)", u"このシナリオではPC配信用の原稿が必要です。"},
        {"rbnTarget(1)", u"このシナリオでは携帯配信用の原稿が必要です。"},
        {"rbnTarget(2)", u"このシナリオではPC、携帯配信用の原稿が必要です。"}};
    // The whole prompt list is compared, so a missing document gives exactly one message, also
    // when both are missing for target 2.
    for (const auto& [target, line] : targets) {
        button(target)->click();
        prompts.clear();
        button("pbStepApply")->click();
        EXPECT_EQ(prompts, QStringList{U(u"配信内容が未設定です。\r\n") + U(line)});
    }
    // None of the three refused attempts may have left a row behind.
    EXPECT_EQ(editor->data().fgStepTbl.rows(), 0);
    // Add mode appends the step and prepares the next number with the defaults.
    button("rbnTarget(0)")->click();
    unit->setListIndex(0);
    span->setText(U(u"0"));
    ASSERT_TRUE(editor->txtSpan_Validate());
    choosePc();
    EXPECT_TRUE(editor->IsEditStepChanged(0, false));
    button("pbStepApply")->click();
    // This is the editor's own table, not a copy, so the later checks through this reference see
    // each change. Its rows count from 1. It also keeps deleted steps, which the visible list
    // leaves out.
    const HiddenGrid& steps = editor->data().fgStepTbl;
    ASSERT_EQ(steps.rows(), 1);
    EXPECT_EQ(steps.number(1, U(u"Action")), HiddenGrid::New);
    EXPECT_EQ(steps.number(1, U(u"PC原稿ID")), pc);
    EXPECT_EQ(ctl<QLabel>("labStepNo")->text(), U(u"ステップNo：2"));
    // The default interval is 1 because 0 is allowed only for the first step.
    EXPECT_EQ(span->text(), U(u"1"));
    EXPECT_EQ(hour->text(), U(u"12"));
    EXPECT_TRUE(ctl<VbTextBox>("txtDocPc")->text().isEmpty());
    // Row 0 means that no step is current, which goes with the add mode.
    EXPECT_EQ(ctl<FlexGrid>("fgStepList")->Row(), 0);
    // Change mode: applying without changes still marks the row changed.
    FlexGrid* list = ctl<FlexGrid>("fgStepList");
    list->Select(1, 1);
    // Making a row current by code does not load it, as the next test shows for setRow, so the
    // click handler is called to bring step 1 into the panel and switch to change mode.
    editor->fgStepList_Click();
    EXPECT_TRUE(button("rbnStepEdit(1)")->isChecked());
    EXPECT_EQ(button("pbStepApply")->text(), U(u" ステップ更新"));
    EXPECT_EQ(ctl<VbTextBox>("txtDocPc")->text(), U(u"PC案内"));
    button("pbStepApply")->click();
    // The action is a set of flags. New stays beside Changed because the step has not been stored
    // yet and still has to be inserted.
    EXPECT_EQ(steps.number(1, U(u"Action")), HiddenGrid::New | HiddenGrid::Changed);
    // Leaving the edit mode with an unapplied change asks first; Cancel keeps mode and input.
    hour->setText(U(u"8"));
    ASSERT_TRUE(editor->txtTime_Validate());
    prompts.clear();
    answers = {MsgBox::vbCancel};
    button("rbnStepEdit(0)")->click();
    EXPECT_EQ(prompts, QStringList{U(u"ステップ内容が変更されています。更新しますか？")});
    EXPECT_TRUE(button("rbnStepEdit(1)")->isChecked());
    EXPECT_FALSE(button("rbnStepEdit(0)")->isChecked());
    // the change ribbon is pressed again with its pressed colour, the add ribbon without it
    EXPECT_TRUE(button("rbnStepEdit(1)")->styleSheet().contains(QStringLiteral("rgb(208, 255, 255)")));
    EXPECT_FALSE(button("rbnStepEdit(0)")->styleSheet().contains(QStringLiteral("rgb(208, 255, 255)")));
    EXPECT_EQ(button("pbStepApply")->text(), U(u" ステップ更新"));
    EXPECT_EQ(hour->text(), U(u"8"));
    // Yes applies it, then the panel is ready for step 2.
    answers = {MsgBox::vbYes};
    button("rbnStepEdit(0)")->click();
    EXPECT_EQ(steps.number(1, U(u"配信時間")), 8);
    EXPECT_TRUE(button("rbnStepEdit(0)")->isChecked());
    EXPECT_EQ(ctl<QLabel>("labStepNo")->text(), U(u"ステップNo：2"));
}

TEST_F(ScenarioEditor, EveryStepTheUserMakesCurrentIsLoadedAfterTheQuestionForAnEditedStep) {
    open(2, storedScenario(false));
    editor->show();
    QApplication::processEvents();
    FlexGrid* list = ctl<FlexGrid>("fgStepList");
    auto* hour = ctl<VbTextBox>("txtTime");
    // Each entry is a label, an action and the hour expected afterwards. When code makes step 1
    // current the panel keeps 11 from step 3. The right arrow then changes only the column; if it
    // loaded the current step, the hour would be 9.
    runChoiceSteps({
        {"a left press on step 1", pressOn(list, 1, 1), U(u"9")},
        {"the down arrow", keyOn(list, Qt::Key_Down), U(u"10")},
        {"a right press on step 3", pressOn(list, 3, 1, Qt::RightButton), U(u"11")},
        {"step 1 made current by code", [list] { list->setRow(1); }, U(u"11")},
        {"the right arrow stays on the step", keyOn(list, Qt::Key_Right), U(u"11")},
    }, [hour] { return hour->text(); });
    EXPECT_TRUE(prompts.isEmpty());

    // An edited step asks once per move: Cancel keeps the input with no step current, No
    // drops it and loads the step.
    list->setRow(3);
    hour->setText(U(u"8"));
    ASSERT_TRUE(editor->txtTime_Validate());
    // One answer per move. If a single move asked twice, it would use up the No meant for the
    // press, and the count of prompts below would be wrong.
    answers = {MsgBox::vbCancel, MsgBox::vbNo};
    runChoiceSteps({
        {"the up arrow, cancelled", keyOn(list, Qt::Key_Up), U(u"8")},
        {"a press on step 1, answered No", pressOn(list, 1, 1), U(u"9")},
    }, [hour] { return hour->text(); });
    EXPECT_EQ(prompts, QStringList(2, U(u"ステップ内容が変更されています。更新しますか？")));
    EXPECT_EQ(list->Row(), 1);
}

TEST_F(ScenarioEditor, CopyDeleteAndSaveKeepTheNumbersWithoutGaps) {
    const int id = storedScenario(false);
    exec(QStringLiteral("UPDATE ステップマスタ SET ステップ名='初回' WHERE ステップNo=1"));
    open(2, id);
    FlexGrid* list = ctl<FlexGrid>("fgStepList");
    const HiddenGrid& steps = editor->data().fgStepTbl;
    // Copying the first step (0 days) gives a last step of 1 day, new.
    list->Select(1, 0);
    answers = {MsgBox::vbYes};
    button("pbStepCopy")->click();
    ASSERT_EQ(steps.rows(), 4);
    // The copy takes over the name with a prefix, the hour and the unit, but 0 days becomes 1
    // because the copy is not the first step.
    EXPECT_EQ(listRows().last(), U(u"4|コピー 初回|1|日後|9:00"));
    EXPECT_EQ(steps.number(4, U(u"Action")), HiddenGrid::New);
    EXPECT_EQ(list->Row(), 0);  // the panel is ready for a new step
    // Deleting stored step 2: flagged, the later steps move up and are marked changed.
    list->Select(2, 0);
    answers = {MsgBox::vbYes};
    button("pbStepDelete")->click();
    EXPECT_TRUE(prompts.last().startsWith(U(u"No 2 を削除しますか？")));
    EXPECT_TRUE(steps.value(2, U(u"ステップ削除フラグ")).toBool());
    // A stored step stays in the table with its flag so that the save can still reach its record.
    // From here on table rows and list rows differ: table row 3 is list row 2.
    EXPECT_EQ(steps.number(2, U(u"Action")), HiddenGrid::Deleted);
    EXPECT_EQ(steps.number(3, U(u"Action")), HiddenGrid::Changed);
    // The copy moves from number 4 to 3 as well but stays plain New: it has no stored record to
    // update.
    EXPECT_EQ(steps.number(4, U(u"Action")), HiddenGrid::New);
    EXPECT_EQ(listRows(), (QStringList{U(u"1|初回|0|日後|9:00"), U(u"2|step|1|ヵ月後|11:00"), U(u"3|コピー 初回|1|日後|9:00")}));
    EXPECT_EQ(ctl<QLabel>("STEPCOUNT")->text(), U(u"ステップ数：3 件"));
    EXPECT_EQ(ctl<QLabel>("STEPINTERVAL")->text(), U(u"配信期間(最短)：33 日間"));
    // Saved: the stored numbers are 1..n without a gap.
    answers = {MsgBox::vbYes};
    button("pbSave")->click();
    // Only records not flagged as deleted are read, so the former step 2 does not show up beside
    // the step that took its number.
    EXPECT_EQ(rows(QStringLiteral("SELECT ステップNo, ステップ名 FROM ステップマスタ WHERE シナリオID=? AND 削除フラグ=False "
                                  "ORDER BY ステップNo"),
                   {id}),
              (QStringList{U(u"1|初回"), U(u"2|step"), U(u"3|コピー 初回")}));
    EXPECT_EQ(owner.codes, QList<int>{1});
}

TEST_F(ScenarioEditor, SaveAndCloseFlowsReachTheOwner) {
    // pbSave checks before it asks about the step still in the panel.
    open(1);
    ctl<VbTextBox>("txtName")->setText(U(u"夏"));
    button("rbnTarget(0)")->click();
    // The second entry is account number 2, the value expected in the stored record below.
    ctl<VbComboBox>("cobMailAccount")->setListIndex(1);
    choosePc();
    button("pbSave")->click();
    EXPECT_EQ(prompts, QStringList{U(u"配信ステップが未設定です。\r\n最低１ステップは設定する必要があります。")});
    button("pbStepApply")->click();
    // Closing after the applied step asks to save; Yes saves and reports code 1 with the new id.
    prompts.clear();
    answers = {MsgBox::vbYes};
    button("pbClose")->click();
    EXPECT_EQ(prompts, QStringList{U(u"シナリオデータが変更されています。保存しますか？")});
    const qint64 id = value(QStringLiteral("SELECT シナリオID FROM シナリオマスタ WHERE シナリオ名='夏'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(owner.codes, QList<int>{1});
    EXPECT_EQ(owner.ids, QList<std::int32_t>{std::int32_t(id)});
    // Target button 0 is stored as 1, one more than its index. The flag is False because the
    // running switch is disabled for a new scenario.
    EXPECT_EQ(rows(QStringLiteral("SELECT 配信対象, アカウントNo, 配信フラグ FROM シナリオマスタ WHERE シナリオID=?"), {id}),
              QStringList{U(u"1|2|False")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ステップマスタ WHERE シナリオID=?"), {id}), 1);
    // Edit, nothing changed: closing asks nothing (code 0); the delivery-list button gives 2,
    // also after No to a change.
    delete editor.data();
    open(2, int(id));
    prompts.clear();
    button("pbClose")->click();
    EXPECT_TRUE(prompts.isEmpty());
    open(2, int(id));
    ctl<QPlainTextEdit>("txtMemo")->setPlainText(U(u"メモ"));
    // No drops the memo but does not stop the move to the delivery list: the owner still gets code
    // 2, and the last check finds no scenario with that memo.
    answers = {MsgBox::vbNo};
    button("pbSetCustomer")->click();
    EXPECT_EQ(owner.codes, (QList<int>{1, 0, 2}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM シナリオマスタ WHERE メモ='メモ'")), 0);
}

TEST_F(ScenarioEditor, CategoryAndAccountButtonsRefillTheirLists) {
    exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順,分割番号) VALUES ('既存',1,0)"));
    const int kept = int(value(QStringLiteral("SELECT MAX(区分ID) FROM ステップメール区分マスタ")));
    open(1, 0, kept);
    auto* category = ctl<VbComboBox>("cobCategory");
    EXPECT_EQ(category->text(), U(u"既存"));
    // The hook acts for the user in the category window: it supplies the name, adds the category
    // and confirms. The name editor has to be set before pbAppend_Click, and its result 0 lets the
    // new name through.
    fStpCategory::setShowHook([](fStpCategory& d) {
        d.setNameEditor([](QString& name, cSubItems&, const QString&) {
            name = U(u"新規");
            return short(0);
        });
        d.pbAppend_Click();
        d.pbOk_Click();
    });
    button("pbCategory")->click();
    EXPECT_EQ(category->listCount(), 3);
    EXPECT_EQ(category->list(2), U(u"新規"));
    // The list has been rebuilt with the new entry, yet the category chosen before is still the
    // one shown.
    EXPECT_EQ(category->text(), U(u"既存"));
    // The account window is modal; the list is read again when it returns.
    int shown = 0;
    // Takes the place of the account window and adds a third account before it returns, as a user
    // would. It holds references to locals of this test, so it must not run after the test ends;
    // TearDown removes it.
    WindowRegistry::registerFactory<fMailSetRequest>([&](const FeatureRequest&, const fMailSetRequest& r) -> QWidget* {
        ++shown;
        EXPECT_TRUE(r.SysMail.endsWith(U(u"tanakaSysMail.ini")));
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,Email) VALUES (3,0,'新','c@example.jp')"));
        mShellKt::CloseObjects(mail);
        return nullptr;
    });
    auto* accounts = ctl<VbComboBox>("cobMailAccount");
    accounts->setListIndex(1);
    button("pbMailAccount")->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(accounts->listCount(), 3);
    EXPECT_EQ(accounts->list(2), U(u"新 (c@example.jp)"));
    // The choice made before the button was pressed survives the refill.
    EXPECT_EQ(accounts->listIndex(), 1);
}

TEST_F(ScenarioEditor, DocumentChoiceFillsTheBoxOnlyWhenChosen) {
    fStpDocument::registerWindow();
    open(1);
    button("rbnTarget(2)")->click();
    button("pbDocMobileSel")->click();
    fStpDocument* list = fStpDocument::existing();
    ASSERT_NE(list, nullptr);
    // The editor is disabled while the document list is open, so the user cannot change the target
    // or the step during the choice.
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_EQ(list->DocumentTarget, 2);
    auto* docs = list->findChild<FlexGrid*>(QStringLiteral("fgDocumentList"));
    // The header and one document: the PC document is left out because the list was opened for
    // target 2.
    ASSERT_EQ(docs->Rows(), 2);
    docs->Select(1, docs->ColIndex(U(u"タイトル")));
    list->findChild<QPushButton*>(QStringLiteral("pbSelect"))->click();
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_EQ(ctl<VbTextBox>("txtDocMobile")->text(), U(u"携帯案内"));
    EXPECT_EQ(ctl<VbTextBox>("txtDocMobile")->tag(), QString::number(mobile));
    // Closed without a choice: only the window comes back.
    button("pbDocPcSel")->click();
    EXPECT_FALSE(editor->isEnabled());
    // The pointer from the first choice is used again, so the second button has to bring back the
    // same list window. Closing it has to enable the editor too, or the user would be locked out.
    list->close();
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(ctl<VbTextBox>("txtDocPc")->text().isEmpty());
    // Released with Yes.
    answers = {MsgBox::vbYes};
    button("pbDocMobileDel")->click();
    EXPECT_EQ(titles.last(), U(u"携帯原稿解除"));
    EXPECT_TRUE(ctl<VbTextBox>("txtDocMobile")->tag().isEmpty());
    delete list;
    // This window is registered by this test alone and TearDown does not know it, so its factory
    // and saved window state are cleared here.
    WindowRegistry::unregisterFactory(QStringLiteral("fStpDocument"));
    WindowStateTable[fStpDocument::kWindowEntry] = {};

    // A document editor with this window as its owner hands back the document it saved.
    QPointer<fStpDocEdit> doc = new fStpDocEdit;
    doc->screenMode = 2;
    doc->documentId = mobile;
    doc->DocumentTarget = 2;
    // With the editor as its owner, the document window reports there when it saves. The fields
    // are set before Show so that it opens with the right document.
    doc->OwnerHandle = editor.data();
    doc->Show();
    QApplication::processEvents();
    doc->findChild<VbTextBox*>(QStringLiteral("txtTitle"))->setText(U(u"携帯案内2"));
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    doc->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    // The box was emptied by the release above, so both title and id can only come from the
    // document window. The title is the new one, the id is unchanged.
    EXPECT_EQ(ctl<VbTextBox>("txtDocMobile")->text(), U(u"携帯案内2"));
    EXPECT_EQ(ctl<VbTextBox>("txtDocMobile")->tag(), QString::number(mobile));
    delete doc.data();
    WindowStateTable[fStpDocEdit::kWindowEntry] = {};
}
