// The sorting-rule tab of the options window: the editor's modes and the one-shot
// ribbon revert, saving (checks, duplicate number, new rule listed first), reading by
// number and by a double click in the list, the missing-folder colour, the saved-search
// condition, the pickers, and deleting in one transaction.

#include "mail/SendFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <sqlite3.h>

#include "mail/IMailLinks.h"
#include "mail/compose/fMailAddressRequest.h"
#include "mail/fMailToolsRequests.h"
#include "mail/templates/fSignChoice.h"
#include "mail/settings/fMailRule.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Stands in for the customer windows. Only chooseCustomerSearch does any work: it notes the file
// name it was asked with and hands back whatever the test put in chosen. The other calls do
// nothing or return empty results.
struct SearchLinks : IMailLinks {
    QWidget* openCustomer(const QString&, const QString&) override { return nullptr; }
    void openAgent(QWidget*, const QString&, const QString&, bool) override {}
    QString findCustomers(QWidget*, const CustomerFind&) override { return {}; }
    CustomerSearch chooseCustomerSearch(QWidget*, const CustomerFind& find) override {
        file = find.FileName;
        return chosen;
    }
    CustomerSearch chosen;
    QString file;
};

// Each test fills the database first and calls open() after that, so the list is read with the
// rules in place. It then works the window through its child controls, found by object name, and
// checks the outcome in the controls, in the recorded boxes and in the table.
class RuleEditorTest : public SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        fMailRule::registerWindow();
        IMailLinks::setInstance(&links);
        // Rules that save to this folder have an existing target. The colour checks rely on it, as
        // they compare this folder with one that was not made.
        QDir().mkpath(AppEnv::nativePath(AppFolder() + QStringLiteral("mail\\受信フォルダ\\見積\\")));
    }
    // The window goes first, while the links and the base fixture it may use are still there. The
    // chooser and the address book factory are global and would otherwise outlast the test, and
    // the factory holds a reference to a local list of the test that registered it.
    void TearDown() override {
        if (window)
            delete window.data();
        IMailLinks::setInstance(nullptr);
        fSignChoice::setChooser({});
        WindowRegistry::unregisterFactory(QStringLiteral("fMailAddress"));
        SendFixture::TearDown();
    }
    void addRule(int no, const QString& condition, const QString& folder, const QVariant& position) {
        mail.execute(QStringLiteral("INSERT INTO 仕訳マスタ (ルールNo, 仕訳名称, 仕訳ルール, 保存フォルダ, 適用, 転送先, 実行順位) "
                                    "VALUES (?, ?, ?, ?, True, '', ?)"),
                     {no, QStringLiteral("rule%1").arg(no), condition, folder, position});
    }
    QString stored(int no, const char* field) {
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT * FROM 仕訳マスタ WHERE ルールNo=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {no});
        const QString v = rs.eof() ? QStringLiteral("<none>") : rs[QString::fromUtf8(field)].text();
        rs.close();
        return v;
    }
    // Works through a second connection to the same file, past the window and the fixture's own
    // database object. That lets a test act as another user or set a trigger.
    void raw(const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(mail.name()).constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    }
    // Opens the window as the mail window's オプション tool does, on the rule tab.
    void open() {
        QWidget* w = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &owner},
                                         fMailRuleRequest{.SysMail = AppFolder() + QStringLiteral("system\\office01SysMail.ini"),
                                                          .MailFolder = QStringLiteral("mail\\"), .OwnerVisible = true},
                                         w));
        window = qobject_cast<fMailRule*>(w);
        ASSERT_TRUE(window);
        window->findChild<QTabWidget*>(QStringLiteral("ssTab"))->setCurrentIndex(2);
        // doubleClick aims at positions taken from the grid's layout, so the size is set and the
        // pending events are run before a test begins.
        window->resize(900, 600);
        QCoreApplication::processEvents();
    }
    // The name and the type must both match; a control of another type under the same name counts
    // as not found and fails the check.
    template <class T = QWidget>
    T* find(const char* name) const {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    VbTextBox* box(const char* name) const { return find<VbTextBox>(name); }
    void click(const char* name) const { find<QPushButton>(name)->click(); }
    FlexGrid* list() const { return find<FlexGrid>("VsMailRule"); }
    // Row 0 means the header. Grid rows and columns count the fixed ones, the model does not, so
    // grid row 2 is model row 1 and the column index also drops by one.
    void doubleClick(int row, const QString& key) const {
        FlexGrid* g = list();
        const QPoint at = row == 0 ? QPoint(g->columnViewportPosition(g->ColIndex(key) - 1) + 5, 0)
                                   : g->visualRect(g->model()->index(row - 1, g->ColIndex(key) - 1)).center();
        QWidget* target = row == 0 ? static_cast<QWidget*>(g->horizontalHeader()->viewport()) : g->viewport();
        const QPoint p = row == 0 ? QPoint(at.x(), target->height() / 2) : at;
        // A plain click comes before the double click, as it does with a mouse.
        QTest::mouseClick(target, Qt::LeftButton, {}, p);
        QTest::mouseDClick(target, Qt::LeftButton, {}, p);
        QTest::mouseRelease(target, Qt::LeftButton, {}, p);
    }
    // Joins the titles of the recorded boxes in the order they were shown, so one comparison
    // checks which boxes came, how many and in what order. An empty result means that no box was
    // shown.
    QString prompts() const {
        QStringList out;
        for (const MsgBox::Request& r : boxes)
            out << r.title;
        return out.join(u'|');
    }
    // Leaves the body and the forwarding address as they are, so a test that needs them sets them
    // itself.
    void fill(const QString& name, const QString& senders, const QString& subject, const QString& folder) {
        box("txtRuleName")->setText(name);
        box("txtSendFrom")->setText(senders);
        box("txtSubject")->setText(subject);
        box("txtSaveFolder")->setText(folder);
    }

    QWidget owner;
    // A QPointer turns null when the window is deleted, so TearDown can't delete it twice.
    QPointer<fMailRule> window;
    SearchLinks links;
};

TEST_F(RuleEditorTest, TheRibbonsAskBeforeEditsAreLostAndRevertOnce) {
    open();
    auto* newRibbon = find<QPushButton>("ssRibon(0)");
    auto* editRibbon = find<QPushButton>("ssRibon(1)");
    // The window opens ready for a new rule: the number is locked because the window assigns it,
    // and the other boxes are open.
    EXPECT_TRUE(newRibbon->isChecked());
    EXPECT_FALSE(box("txtNo")->isEnabled());
    EXPECT_TRUE(box("txtRuleName")->isEnabled());
    EXPECT_FALSE(window->RuleChanged());
    box("txtRuleName")->setText(QStringLiteral("見積依頼"));
    EXPECT_TRUE(window->RuleChanged());

    // "いいえ" keeps the edits and " 新規" with its colours.
    answers = {MsgBox::vbNo};
    // The click itself moves the check to the other ribbon, so on "いいえ" the window has to move it
    // back. That way back must not ask again, which is why a single title is expected below.
    editRibbon->click();
    EXPECT_EQ(prompts(), QStringLiteral("変更内容未登録"));
    EXPECT_TRUE(newRibbon->isChecked());
    EXPECT_EQ(VbControl::backColor(newRibbon), VbControl::bgr(128, 255, 255));
    // The empty tag shows that nothing of the revert is left over; a mark that stayed would make
    // the next real press pass without the question.
    EXPECT_EQ(VbControl::tag(newRibbon), QString());
    EXPECT_EQ(box("txtRuleName")->text(), QStringLiteral("見積依頼"));
    // The next real press asks again; "はい" empties and locks the editor.
    answers = {MsgBox::vbYes};
    editRibbon->click();
    // One box for each of the two presses.
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_TRUE(editRibbon->isChecked());
    EXPECT_EQ(box("txtRuleName")->text(), QString());
    EXPECT_FALSE(box("txtRuleName")->isEnabled());
    EXPECT_TRUE(box("txtNo")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("pbDelete")->isEnabled());

    // A number without a rule: the message, the editor empty and locked.
    boxes.clear();
    // Rule 9 was not added. The number box stays open afterwards so that another number can be
    // entered.
    window->ReadRule(QStringLiteral("9"), true);
    EXPECT_EQ(prompts(), QStringLiteral("データ呼出エラー"));
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("該当番号の仕訳ルールが見つかりません。"));
    EXPECT_FALSE(box("txtRuleName")->isEnabled());
    EXPECT_TRUE(box("txtNo")->isEnabled());
}

TEST_F(RuleEditorTest, SavingChecksTheRuleListsANewOneFirstAndRefusesATakenNumber) {
    addRule(1, QStringLiteral("(件名 Like '*a*')"), QStringLiteral("受信フォルダ\\見積\\"), 1);
    addRule(2, QStringLiteral("(件名 Like '*b*')"), QStringLiteral("受信フォルダ\\見積\\"), 2);
    open();
    // One more than the highest stored number, 2.
    ASSERT_EQ(window->NextRuleNo(), 3);
    EXPECT_EQ(list()->ColIndex(QStringLiteral("No")), 0) << "the first, fixed column";
    // Each entry breaks one check and meets those before it. A name of one blank counts as
    // missing, and a blank sender with no subject leaves the rule without a condition.
    const struct {
        QString name, senders, folder, title;
    } refused[] = {{QStringLiteral(" "), QStringLiteral("sales"), QStringLiteral("受信フォルダ\\"), QStringLiteral("名称未記入")},
                   {QStringLiteral("r"), QStringLiteral("sales"), QString(), QStringLiteral("保存先未設定")},
                   {QStringLiteral("r"), QStringLiteral(" "), QStringLiteral("受信フォルダ\\"), QStringLiteral("仕訳設定不十分")}};
    for (const auto& r : refused) {
        boxes.clear();
        fill(r.name, r.senders, QString(), r.folder);
        click("pbSave");
        EXPECT_EQ(prompts(), r.title);
        // The refusal must come before anything is written under the next number, 3.
        EXPECT_EQ(stored(3, "ルールNo"), QStringLiteral("<none>"));
    }

    boxes.clear();
    // The blanks around "sales" and the empty piece after ";" must not reach the stored condition.
    fill(QStringLiteral("見積依頼"), QStringLiteral(" sales ;"), QStringLiteral("見積"), QStringLiteral("受信フォルダ\\見積\\"));
    box("txtTransAddress")->setText(QStringLiteral("boss@example.jp"));
    click("pbSave");
    EXPECT_EQ(prompts(), QString());
    EXPECT_EQ(stored(3, "仕訳ルール"), QStringLiteral("(アドレス Like '*sales*') AND (件名 Like '*見積*')"));
    EXPECT_EQ(stored(3, "転送先"), QStringLiteral("boss@example.jp"));
    // The new rule stands in row 1, above the rules that already had positions 1 and 2. RowData
    // holds the rule number, which ties a list row to its record.
    EXPECT_EQ(list()->RowData(1).toString(), QStringLiteral("3"));
    EXPECT_EQ(list()->CellChecked(1, list()->ColIndex(QStringLiteral("適用"))), FlexGrid::Checked);
    // After saving, the editor moves to the edit mode with the saved rule loaded and no change
    // pending, so the next ribbon press asks nothing.
    EXPECT_TRUE(find<QPushButton>("ssRibon(1)")->isChecked());
    EXPECT_EQ(box("txtNo")->text(), QStringLiteral("3"));
    EXPECT_FALSE(window->RuleChanged());
    EXPECT_EQ(window->NextRuleNo(), 4);

    // Another user took the next number meanwhile: refused, nothing overwritten.
    click("ssRibon(0)");
    // The row goes in after the new rule was begun, while the window still counts 4 as the next
    // number. The doubled quotes are SQL's way to write a quote inside a text.
    raw("INSERT INTO 仕訳マスタ (ルールNo, 仕訳名称, 仕訳ルール, 保存フォルダ) VALUES (4, 'other', '(件名 Like ''*z*'')', 'x\\')");
    fill(QStringLiteral("mine"), QStringLiteral("info"), QString(), QStringLiteral("受信フォルダ\\"));
    click("pbSave");
    EXPECT_EQ(prompts(), QStringLiteral("番号重複"));
    EXPECT_EQ(stored(4, "仕訳名称"), QStringLiteral("other"));
    // The refusal also moves the count past the taken number, so that saving again can succeed
    // with 5.
    EXPECT_EQ(window->NextRuleNo(), 5);
}

TEST_F(RuleEditorTest, TheListLoadsByDoubleClickShowsAMissingFolderAndKeepsPendingEdits) {
    addRule(1, QStringLiteral("(件名 Like '*a*')"), QStringLiteral("受信フォルダ\\見積\\"), 1);
    // Nothing creates this folder, so loading the rule must colour the folder box.
    addRule(2, QStringLiteral("(アドレス Like '*x*') AND (本文 Like '*y*')"), QStringLiteral("消えた\\"), 2);
    open();
    // The header and the "No" column load nothing and ask nothing.
    doubleClick(0, QStringLiteral("仕訳名称"));
    doubleClick(1, QStringLiteral("No"));
    EXPECT_EQ(box("txtNo")->text(), QString());
    EXPECT_TRUE(boxes.isEmpty());

    doubleClick(2, QStringLiteral("仕訳名称"));
    EXPECT_EQ(box("txtNo")->text(), QStringLiteral("2"));
    EXPECT_EQ(box("txtSendFrom")->text(), QStringLiteral("x"));
    EXPECT_EQ(box("txtBody")->text(), QStringLiteral("y"));
    // A double click while the new ribbon is down also switches the editor to the edit mode.
    EXPECT_TRUE(find<QPushButton>("ssRibon(1)")->isChecked());
    EXPECT_TRUE(find<QPushButton>("pbDelete")->isEnabled());
    EXPECT_EQ(VbControl::backColor(box("txtSaveFolder")), VbControl::bgr(255, 0, 0));
    EXPECT_FALSE(find<QTextEdit>("rtbDescription")->toPlainText().isEmpty());

    // Pending edits, "いいえ": the selection goes back to the edited rule.
    box("txtRuleName")->setText(QStringLiteral("changed"));
    answers = {MsgBox::vbNo};
    doubleClick(1, QStringLiteral("仕訳名称"));
    EXPECT_EQ(prompts(), QStringLiteral("変更内容未登録"));
    EXPECT_EQ(box("txtNo")->text(), QStringLiteral("2"));
    // The double click was on row 1, but the editor still holds rule 2. Without moving the
    // selection back, the list would point at another rule than the one that is saved or deleted.
    EXPECT_EQ(list()->Row(), 2);
    answers = {MsgBox::vbYes};
    doubleClick(1, QStringLiteral("仕訳名称"));
    EXPECT_EQ(box("txtNo")->text(), QStringLiteral("1"));
    // The folder of rule 1 exists, so the colour left by rule 2 must be taken away.
    EXPECT_EQ(VbControl::backColor(box("txtSaveFolder")), VbControl::bgr(255, 255, 255));
}

TEST_F(RuleEditorTest, ASavedSearchConditionReadsItsTitleAndThePickersFillTheBoxes) {
    // Only search 12 exists. Rule 2 refers to 13, which is the case of a saved search that has
    // been deleted.
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, タイトル, 検索SQL, 物件モード) VALUES (12, '上客', 'SELECT 1', 0)"));
    addRule(1, QStringLiteral("検索条件12"), QStringLiteral("受信フォルダ\\"), 1);
    addRule(2, QStringLiteral("検索条件13"), QStringLiteral("受信フォルダ\\"), 2);
    open();
    window->ReadRule(QStringLiteral("1"), true);
    EXPECT_EQ(box("txtSendFrom")->text(), QStringLiteral("上客"));
    // The box shows the title while its tag keeps the number. Saving needs the number, as the
    // stored text is 検索条件 followed by it.
    EXPECT_EQ(VbControl::tag(box("txtSendFrom")), QStringLiteral("12"));
    EXPECT_FALSE(find<QGroupBox>("frmDelete")->isVisibleTo(window));
    EXPECT_EQ(find<QPushButton>("pbSelectCust")->text(), QStringLiteral("検索条件"));
    window->ReadRule(QStringLiteral("2"), true);
    // A reference that leads nowhere empties the box, so the title of rule 1 doesn't stay behind,
    // and it is not reported as an error.
    EXPECT_EQ(box("txtSendFrom")->text(), QString());
    EXPECT_TRUE(boxes.isEmpty());

    // The saved-search list: the chosen title and number; the rule stores its number.
    links.chosen = {QStringLiteral("SELECT 2"), QStringLiteral("新規客"), 7};
    click("pbSelectCust");
    EXPECT_TRUE(links.file.endsWith(QStringLiteral("CustSrchItems.ini")));
    EXPECT_EQ(box("txtSendFrom")->text(), QStringLiteral("新規客"));
    click("pbSave");
    EXPECT_EQ(stored(2, "仕訳ルール"), QStringLiteral("検索条件7"));

    // A "[" in a title is a character of it: the rule is stored with its number.
    links.chosen = {QStringLiteral("SELECT 3"), QStringLiteral("[上客"), 8};
    click("pbSelectCust");
    boxes.clear();
    click("pbSave");
    EXPECT_EQ(prompts(), QString());
    EXPECT_EQ(stored(2, "仕訳ルール"), QStringLiteral("検索条件8"));

    // Back to senders: the boxes are emptied (marked changed only when they held text).
    click("ssRibon(0)");
    click("pbChange");
    // The boxes were empty before the switch, so nothing was lost and nothing counts as changed.
    EXPECT_FALSE(window->RuleChanged());
    EXPECT_TRUE(find<QGroupBox>("frmDelete")->isVisibleTo(window));
    // The subject box drops "'", "|" and "[" even from text set by code: "a'b|c[d" becomes "abcd".
    box("txtSubject")->setText(QStringLiteral("a'b|c[d"));
    EXPECT_EQ(box("txtSubject")->text(), QStringLiteral("abcd"));
    EXPECT_TRUE(window->RuleChanged());
    click("pbChange");  // to a saved search: the subject is emptied
    EXPECT_EQ(box("txtSubject")->text(), QString());
    // Back to senders, since pbSelectCust opens the address book in that mode and the saved
    // searches in the other.
    click("pbChange");

    // The address book in call-back mode: the sender list goes in without blanks, the
    // returned one comes back joined by "; ", its kinds held for the next pick.
    QList<fMailAddressRequest> asked;
    // Answers the request at once, before the click returns. The reply starts as a copy of the
    // request, so whatever the window put in to recognise its own call comes back with the new
    // addresses.
    WindowRegistry::registerFactory<fMailAddressRequest>([&asked](const FeatureRequest& from, const fMailAddressRequest& r) -> QWidget* {
        asked << r;
        fMailAddressRequest back = r;
        back.ToList = QStringLiteral("c@x.jp;d@x.jp");
        back.ToListMode = QStringLiteral("0;1");
        dynamic_cast<IMailAddressOwner*>(from.menu)->AddressBookClosed(back);
        return nullptr;
    });
    box("txtSendFrom")->setText(QStringLiteral(" a@x.jp ;　b@x.jp"));
    click("pbSelectCust");
    ASSERT_EQ(asked.size(), 1);
    // The half-width blanks and the full-width one after ";" are gone.
    EXPECT_EQ(asked[0].ToList, QStringLiteral("a@x.jp;b@x.jp"));
    EXPECT_EQ(asked[0].CallBackMode, 1);
    EXPECT_TRUE(asked[0].OwnerVisibleMode);
    EXPECT_EQ(box("txtSendFrom")->text(), QStringLiteral("c@x.jp; d@x.jp"));
    click("pbSelectCust");
    // The second pick carries the kinds "0;1" that came back with the first.
    EXPECT_EQ(asked[1].ToListMode, QStringLiteral("0;1"));
    click("pbTransAddress");
    // The forwarding address starts without kinds: those held for the senders must not leak into
    // this list, although both boxes use the same address book.
    EXPECT_EQ(asked[2].ToListMode, QString());
    EXPECT_FALSE(asked[2].OwnerVisibleMode);
    EXPECT_EQ(box("txtTransAddress")->text(), QStringLiteral("c@x.jp; d@x.jp"));

    // The reply's template and signature.
    fSignChoice::setChooser([](fSignChoice& c, bool, bool) {
        EXPECT_EQ(c.ActionNo, 9);
        c.TemplateNo = 4;
        c.SignNo = 5;
        return QString();
    });
    // The template button opens up only with the automatic reply switched on, so this comes before
    // the click.
    find<VbCheckBox>("chkAutoReturn")->setValue(1);
    EXPECT_TRUE(find<QPushButton>("pbUseTemplate")->isEnabled());
    click("pbUseTemplate");
    EXPECT_EQ(box("txtTemplateNo")->text(), QStringLiteral("4"));
    EXPECT_EQ(box("txtSignNo")->text(), QStringLiteral("5"));
}

// Leaving the subject or body box rewrites its full-width blanks as half-width ones (not
// trimmed), as the description reads the words.
TEST_F(RuleEditorTest, LeavingAWordBoxRewritesItsFullWidthBlanks) {
    open();
    window->show();
    // Focus events reach the boxes only in an active window, and the rewriting hangs on leaving
    // the box.
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
    const struct {
        const char* box;
        const char* next;
        // The blanks are replaced one for one: the leading blank of the subject and the trailing
        // one of the body remain.
        QString typed, shown;
    } cases[] = {{"txtSubject", "txtBody", QStringLiteral(" 見積　至急"), QStringLiteral(" 見積 至急")},
                 {"txtBody", "txtSaveFolder", QStringLiteral("駐車場　あり　"), QStringLiteral("駐車場 あり ")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        box(c.box)->setFocus();
        box(c.box)->setText(c.typed);
        QTest::keyClick(box(c.box), Qt::Key_Tab);
        // Moves the focus explicitly, so the check doesn't depend on where Tab leads.
        box(c.next)->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(box(c.box)->text(), c.shown);
    }
    EXPECT_TRUE(find<QTextEdit>("rtbDescription")->toPlainText().contains(QStringLiteral("至急")));
}

TEST_F(RuleEditorTest, DeletingAsksFirstAndWritesInOneTransaction) {
    addRule(1, QStringLiteral("(件名 Like '*a*')"), QStringLiteral("受信フォルダ\\"), 1);
    // The gap between 1 and 5 makes the number expected after the deletion telling: it follows the
    // highest rule left, not the deleted one.
    addRule(5, QStringLiteral("(件名 Like '*b*')"), QStringLiteral("受信フォルダ\\"), 2);
    open();
    // In the new mode the button can be pressed with no rule loaded, and the answer is a message
    // and no question.
    click("pbDelete");
    EXPECT_EQ(prompts(), QStringLiteral("データ未選択"));
    window->ReadRule(QStringLiteral("5"), true);
    boxes.clear();
    answers = {MsgBox::vbCancel};
    click("pbDelete");
    EXPECT_EQ(prompts(), QStringLiteral("仕訳ルール削除確認"));
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("指定の仕訳ルール『 rule5 』を削除します。\r\n削除してもよろしいですか？"));
    // The second button is the default, so pressing Enter without reading doesn't delete.
    EXPECT_TRUE(boxes[0].buttons & MsgBox::vbDefaultButton2);
    EXPECT_EQ(stored(5, "ルールNo"), QStringLiteral("5"));

    // Makes the database itself refuse the deletion, after the user has agreed. The rule must
    // still be there afterwards and the error must be told.
    raw("CREATE TRIGGER refuse BEFORE DELETE ON 仕訳マスタ BEGIN SELECT RAISE(ABORT, 'refused'); END");
    boxes.clear();
    click("pbDelete");
    // No answer is queued here, and the fixture then lets the question pass as agreed; the second
    // box is the error of the failed deletion.
    EXPECT_EQ(prompts(), QStringLiteral("仕訳ルール削除確認|仕訳ルール削除エラー"));
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[1].prompt.toStdString();
    EXPECT_EQ(stored(5, "ルールNo"), QStringLiteral("5"));
    raw("DROP TRIGGER refuse");

    boxes.clear();
    click("pbDelete");
    EXPECT_EQ(stored(5, "ルールNo"), QStringLiteral("<none>"));
    // Rule 1 is the only one left, so the next number falls back to 2.
    EXPECT_EQ(window->NextRuleNo(), 2);
    // With its rule gone, the editor returns to the new mode, empty.
    EXPECT_TRUE(find<QPushButton>("ssRibon(0)")->isChecked());
    EXPECT_EQ(box("txtRuleName")->text(), QString());
}

} // namespace
