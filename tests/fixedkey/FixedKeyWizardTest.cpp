// The creation wizard of the fixed-key window driven by its controls: free-text,
// expression and search-count keys, the refused names, renaming, deleting and the
// date style of 本日.
#include <QLabel>
#include <QTextEdit>

#include "FixedKeyWindowFixture.h"
#include "support/RefusedSettings.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/TopLevelWindows.h"
#include "property/search/cSQLEstBuilder.h"

using namespace FixedKeyTest;

namespace {

// Drives the wizard through its controls and checks the message boxes, the page names the window
// reports and the rows of 固定キーマスタ. startNewKey takes the wizard from the new-key button through
// the first Next, while selectRow picks a listed key that a test then edits or deletes. keyRows
// reads the table back as text, so a whole row compares in one expectation. dropTriggers ends the
// forced write failure of the renaming test so that the same save can be tried again.
class FixedKeyWizard : public FixedKeyWindowFixture {
protected:
    // New key: name typed, the name box left, a method chosen, next.
    void startNewKey(fFixedKeyMast& w, const QString& name, int method) {
        click(w, QStringLiteral("pbMakeConstKey"));
        typeInto(w, QStringLiteral("txtKeyName"), name);
        // Enter leaves the name box for the key box, which takes the name.
        QTest::keyClick(ctl(w, QStringLiteral("txtKeyName")), Qt::Key_Return);
        EXPECT_TRUE(ctl(w, QStringLiteral("txtFixedKey"))->hasFocus());
        // The number in the control's name is also the mode stored with the key: 0 counts
        // properties through the search, 1 is an expression of other keys, 2 is free text.
        ctl<QAbstractButton>(w, QStringLiteral("opPattern(%1)").arg(method))->click();
        click(w, QStringLiteral("ssStep(1)"));
    }
    // An ASSERT that fails in here ends this helper but not the test that called it.
    void dropTriggers() {
        sqlite3* h = db.connection()->handle();
        std::vector<std::string> names;
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type='trigger'", -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        // The drops wait until the listing is finalized, so sqlite_master does not change while a
        // statement is still stepping through it.
        for (const std::string& name : names)
            ASSERT_EQ(sqlite3_exec(h, ("DROP TRIGGER \"" + name + "\"").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Gives one string per row with its columns joined by |. The order by オートNo puts the newest
    // key last and leaves an edited key in its place, which the tests rely on when they look at
    // last().
    QStringList keyRows() {
        return queryRows(db, QStringLiteral("SELECT 固定キー名称, 固定キー, モード, 固定キー定義 FROM 固定キーマスタ ORDER BY オートNo"));
    }
    void selectRow(fFixedKeyMast& w, const QString& name) {
        // rowOf answers -1 for a name that is not listed. The ASSERT below then leaves this helper
        // before a press on a missing row, though the calling test still goes on.
        const int row = rowOf(w, name);
        ASSERT_GT(row, 0) << name.toStdString();
        press(w, row, U(u"固定キー名称"));
    }
};

// The name column keeps the typed 物件%案内[1], but the key box drops %, [ and ], so the key is stored
// as [[ %物件案内1% ]] with mode 2. The [[ %会社名% ]] inside the text is stored as typed and not
// replaced by its value.
TEST_F(FixedKeyWizard, FreeTextKeyFromATypedName) {
    fFixedKeyMast& w = open(8);
    startNewKey(w, U(u"物件%案内[1]"), 2);
    EXPECT_EQ(ctl<VbTextBox>(w, QStringLiteral("txtFixedKey"))->text(), U(u"物件案内1"));
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("Free"));
    EXPECT_TRUE(ctl(w, QStringLiteral("ssStep(2)"))->isEnabled());
    // The check box goes with the list: it is hidden on this page and has to be back after the
    // save.
    EXPECT_FALSE(ctl<VbCheckBox>(w, QStringLiteral("chkAlwayZorder0"))->isVisible());
    ctl<QTextEdit>(w, QStringLiteral("rtbKey"))->setPlainText(U(u"ご案内します\n[[ %会社名% ]]"));
    click(w, QStringLiteral("ssStep(2)"));
    EXPECT_EQ(prompts(), QStringList{U(u"固定キーを生成しました。")});
    EXPECT_EQ(boxes.last().title, U(u"固定キー生成完了"));
    EXPECT_EQ(keyRows(), QStringList{U(u"物件%案内[1]|[[ %物件案内1% ]]|2|ご案内します\n[[ %会社名% ]]")});
    // A successful save leaves the wizard without a further click, and the page and the command
    // area both change back.
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("List"));
    EXPECT_EQ(w.CommandPage(), QStringLiteral("Command"));
    EXPECT_TRUE(ctl<VbCheckBox>(w, QStringLiteral("chkAlwayZorder0"))->isVisible());
    EXPECT_GT(rowOf(w, U(u"物件%案内[1]")), 0);
}

TEST_F(FixedKeyWizard, TypedForbiddenCharactersNeverEnterTheKeyBox) {
    fFixedKeyMast& w = open(8);
    click(w, QStringLiteral("pbMakeConstKey"));
    // This types straight into the key box instead of having it take over the name. The brackets,
    // signs and quotes are dropped, while the letters and the blank stay, so a blank inside a key
    // is allowed.
    typeInto(w, QStringLiteral("txtFixedKey"), QStringLiteral("a[b]%c!:;/\\\"#$&~()|`{}*<>?'^+d e"));
    EXPECT_EQ(ctl<VbTextBox>(w, QStringLiteral("txtFixedKey"))->text(), QStringLiteral("abcd e"));
}

// startNewKey cannot serve here because it types a name. A method alone does not let the wizard go
// on; it has to stay on its first step, where the name can still be entered.
TEST_F(FixedKeyWizard, NextWithoutANameAsksForIt) {
    fFixedKeyMast& w = open(8);
    click(w, QStringLiteral("pbMakeConstKey"));
    ctl<QAbstractButton>(w, QStringLiteral("opPattern(2)"))->click();
    click(w, QStringLiteral("ssStep(1)"));
    EXPECT_EQ(prompts(), QStringList{U(u"固定キー名称を入力してください。")});
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("Step1"));
}

// Only 既存 has a row in 固定キーマスタ. The other six names have none and are refused all the same,
// because they belong to keys the program provides itself.
TEST_F(FixedKeyWizard, TakenNamesAreRefused) {
    addUserKey(QStringLiteral("[[ %既存% ]]"), 2, QStringLiteral("x"));
    const char16_t* taken[] = {u"既存", u"会社名", u"全物件数", u"物件名", u"オーナー名", u"築年数", u"徒歩_停歩"};
    fFixedKeyMast& w = open(8);
    for (const char16_t* name : taken) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        // One window serves all the names, so the boxes of the turn before must go or the count of
        // one below would fail from the second name on.
        boxes.clear();
        startNewKey(w, QString::fromUtf16(name), 2);
        click(w, QStringLiteral("ssStep(2)"));
        // first() needs a list that is not empty, so a missing message has to end the test here.
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_EQ(prompts().first(), U(u"既に同じ名前の固定キーが生成されています。\r\n固定キーを変更してください。"));
        EXPECT_EQ(boxes.first().title, U(u"固定キー重複"));
        EXPECT_EQ(w.CurrentPage(), QStringLiteral("Free"));
        // Leaves the page of the refused key, so that the next turn can start again from the
        // new-key button.
        click(w, QStringLiteral("ssStep(3)"));
    }
    // The one row is the key added at the start, so none of the seven attempts has written
    // anything.
    EXPECT_EQ(keyRows().size(), 1);
}

// An expression is built in turns of key, operator, key, and can be finished while it ends in a
// key. A counts the live properties 1 and 2, B counts the held property 3, so A ＋ B is 2 ＋ 1 and
// the list shows 3.
TEST_F(FixedKeyWizard, ExpressionKeyFromOtherKeys) {
    const qint64 a = addUserKey(QStringLiteral("[[ %A% ]]"), 0, QStringLiteral("SELECT 物件番号 FROM T_取扱物件"));
    addUserKey(QStringLiteral("[[ %B% ]]"), 0, QStringLiteral("SELECT 物件番号 FROM T_不要物件"));
    addUserKey(QStringLiteral("[[ %F% ]]"), 2, QStringLiteral("free"));
    addLive(1);
    addLive(2);
    addHeld(3, 1);
    fFixedKeyMast& w = open(8);
    auto* keys = ctl<VbComboBox>(w, QStringLiteral("cmbConstKey"));
    // Index 0 is the empty choice, 1 is A and 2 is B. That this makes three, like the number of
    // stored keys, is chance.
    ASSERT_EQ(keys->listCount(), 3);  // the free-text key is no term
    startNewKey(w, QStringLiteral("S"), 1);
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("Step2"));
    EXPECT_EQ(w.MakePage(), QStringLiteral("ConstKey"));
    EXPECT_FALSE(ctl(w, QStringLiteral("ssStep(2)"))->isEnabled());

    click(w, QStringLiteral("pbSet"));  // nothing chosen
    EXPECT_EQ(prompts(), QStringList{U(u"固定キーを指定してください。")});
    keys->setListIndex(1);
    click(w, QStringLiteral("pbSet"));
    EXPECT_EQ(w.MakePage(), QStringLiteral("Operation"));
    // A single key is already a complete expression. Adding an operator makes it incomplete, so
    // the button goes off again until another key follows.
    EXPECT_TRUE(ctl(w, QStringLiteral("ssStep(2)"))->isEnabled());
    // Operator 0 is ＋ and operator 1, used further down, is －. Both are full-width signs that are
    // stored with a full-width blank on either side.
    ctl<VbComboBox>(w, QStringLiteral("cmbOperation"))->setListIndex(0);
    click(w, QStringLiteral("pbSet"));
    EXPECT_FALSE(ctl(w, QStringLiteral("ssStep(2)"))->isEnabled());
    keys->setListIndex(2);
    click(w, QStringLiteral("pbSet"));
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlDescript"))->text(), U(u"　[[ %A% ]]　＋　[[ %B% ]]"));
    // The second label is the same expression with the present value of each key in its place; the
    // sum itself appears first in the list after saving.
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlResult"))->text(), U(u"　2　＋　1"));
    click(w, QStringLiteral("ssStep(2)"));
    // The stored definition lacks the full-width blank with which the label begins.
    EXPECT_EQ(keyRows().last(), U(u"S|[[ %S% ]]|1|[[ %A% ]]　＋　[[ %B% ]]"));
    EXPECT_EQ(cell(w, rowOf(w, QStringLiteral("S")), U(u"変換後データ")), QStringLiteral("3"));

    // Editing an expression key: it cannot name itself; the expression goes on.
    selectRow(w, QStringLiteral("S"));
    click(w, QStringLiteral("pbFixedKeyEdit"));
    EXPECT_EQ(ctl<VbTextBox>(w, QStringLiteral("txtFixedKey"))->text(), QStringLiteral("S"));
    click(w, QStringLiteral("ssStep(1)"));
    // The stored expression ends in a key, so editing goes on with the choice of an operator.
    EXPECT_EQ(w.MakePage(), QStringLiteral("Operation"));
    ctl<VbComboBox>(w, QStringLiteral("cmbOperation"))->setListIndex(1);
    click(w, QStringLiteral("pbSet"));
    // Drops the message of the first save, so that the list below holds the refusal alone.
    boxes.clear();
    // The key being edited is offered in the box but refused when it is set, since an expression
    // that contains itself could never be worked out.
    keys->setListIndex(keys->listCount() - 1);  // S itself
    click(w, QStringLiteral("pbSet"));
    EXPECT_EQ(prompts(), QStringList{U(u"選択した固定キーは使用することができません。")});
    EXPECT_EQ(boxes.first().title, U(u"使用不可"));
    // Finds A by the number that addUserKey returned, which the box keeps as item data, so the
    // test does not depend on its position.
    for (int i = 0; i < keys->listCount(); ++i)
        if (keys->itemData(i) == int(a))
            keys->setListIndex(i);
    // The refusal has kept the pending －, so setting another key is enough to complete the
    // expression.
    click(w, QStringLiteral("pbSet"));
    click(w, QStringLiteral("ssStep(2)"));
    EXPECT_EQ(keyRows().last(), U(u"S|[[ %S% ]]|1|[[ %A% ]]　＋　[[ %B% ]]　－　[[ %A% ]]"));
    EXPECT_EQ(prompts().last(), U(u"固定キーを編集しました。"));
}

// Renaming A to C must change its own row, both places in the expression E and the mention in the
// text T. [[ %a% ]] in T stays because the comparison heeds case, U has no mention at all, and the
// name column does not change because only the key box was edited.
TEST_F(FixedKeyWizard, RenamingRewritesEveryDefinitionInOneStep) {
    const qint64 a = addUserKey(QStringLiteral("[[ %A% ]]"), 0, QStringLiteral("SELECT 物件番号 FROM T_取扱物件"));
    addUserKey(QStringLiteral("[[ %E% ]]"), 1, U(u"[[ %A% ]]　＋　[[ %A% ]]"));
    addUserKey(QStringLiteral("[[ %T% ]]"), 2, U(u"数は[[ %A% ]]件、[[ %a% ]]は別"));
    addUserKey(QStringLiteral("[[ %U% ]]"), 2, U(u"関係なし"));
    const QStringList before = keyRows();

    // A failure in the rewrite leaves every row as it was.
    failWritesWhen(db, U(u"固定キーマスタ"), "UPDATE", U(u"NEW.固定キー = '[[ %T% ]]'"));
    fFixedKeyMast& w = open(8);
    selectRow(w, QStringLiteral("[[ %A% ]]"));
    click(w, QStringLiteral("pbFixedKeyEdit"));
    typeInto(w, QStringLiteral("txtFixedKey"), QStringLiteral("C"));
    // This button saves straight from the first step, so a rename need not pass through the pages
    // of the definition.
    click(w, QStringLiteral("ssStep(2)"));
    EXPECT_EQ(prompts(), QStringList{U(u"固定キーの生成に失敗しました。")});
    EXPECT_EQ(boxes.first().title, U(u"固定キー生成失敗"));
    // The refused UPDATE is the one for T, just one of the rows a rename touches. Equal rows
    // before and after mean that no part of the rename outlives the failure.
    EXPECT_EQ(keyRows(), before);
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("Step1"));

    dropTriggers();
    boxes.clear();
    // The wizard has stayed on its first step with C still in the key box, so pressing the same
    // button repeats the whole save.
    click(w, QStringLiteral("ssStep(2)"));
    EXPECT_EQ(prompts(), QStringList{U(u"固定キーを編集しました。")});
    EXPECT_EQ(keyRows(), (QStringList{QStringLiteral("[[ %A% ]]|[[ %C% ]]|0|SELECT 物件番号 FROM T_取扱物件"),
                                      U(u"[[ %E% ]]|[[ %E% ]]|1|[[ %C% ]]　＋　[[ %C% ]]"),
                                      U(u"[[ %T% ]]|[[ %T% ]]|2|数は[[ %C% ]]件、[[ %a% ]]は別"),
                                      U(u"[[ %U% ]]|[[ %U% ]]|2|関係なし")}));
    (void)a;
}

// Deleting takes one click and a confirmation. In a box with OK and Cancel, the second button is
// Cancel, so vbDefaultButton2 keeps a hasty Enter from deleting the key.
TEST_F(FixedKeyWizard, DeleteAsksWithCancelAsTheDefault) {
    addUserKey(QStringLiteral("[[ %D% ]]"), 2, QStringLiteral("x"));
    fFixedKeyMast& w = open(8);
    selectRow(w, QStringLiteral("[[ %D% ]]"));
    // This answer serves the first box only. The second delete below has none queued and is
    // carried out.
    answers << MsgBox::vbCancel;
    click(w, QStringLiteral("pbFixedKeyDelete"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, U(u"選択固定キーを削除します。\r\nよろしいですか？"));
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
    EXPECT_EQ(keyRows().size(), 1);
    EXPECT_GT(rowOf(w, QStringLiteral("[[ %D% ]]")), 0);

    click(w, QStringLiteral("pbFixedKeyDelete"));
    EXPECT_TRUE(keyRows().isEmpty());
    EXPECT_EQ(rowOf(w, QStringLiteral("[[ %D% ]]")), -1);
    // With its last key gone, the group of generated keys must be empty too, not just lack this
    // name.
    EXPECT_EQ(group(w, U(u"生成した固定キー")), QStringList{});
}

// The style of 本日 is a number in SysDat.ini, and the date page is the only step of editing it, so
// the Next button is hidden. The clock is fixed because the captions show the current date in each
// style.
TEST_F(FixedKeyWizard, TodayOffersSevenStylesAndStoresTheChoice) {
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 0)));
    fFixedKeyMast& w = open(8);
    selectRow(w, U(u"本日"));
    click(w, QStringLiteral("pbFixedKeyEdit"));
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("Date"));
    EXPECT_FALSE(ctl(w, QStringLiteral("ssStep(1)"))->isVisible());
    const char16_t* captions[] = {u"06/14", u"26/06/14", u"2026/06/14", u"06月14日", u"26年06月14日", u"2026年06月14日",
                                  u"R8年06月14日"};
    // The button index is the style number that gets saved. Index 6 counts by era: Reiwa 1 is
    // 2019, so 2026 is R8.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ctl<QRadioButton>(w, QStringLiteral("optPattern(%1)").arg(i))->text(), QString::fromUtf16(captions[i]));
    // No style has been saved yet, and style 0 is then the one in force.
    EXPECT_TRUE(ctl<QRadioButton>(w, QStringLiteral("optPattern(0)"))->isChecked());
    ctl<QRadioButton>(w, QStringLiteral("optPattern(6)"))->click();
    click(w, QStringLiteral("ssStep(2)"));
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("CustomFixedProperty"), QStringLiteral("TodayStyle")),
              QStringLiteral("6"));
    EXPECT_EQ(cell(w, rowOf(w, U(u"本日")), U(u"変換後データ")), U(u"R8年06月14日"));
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("List"));
}

TEST_F(FixedKeyWizard, ATodayStyleTheFileRefusesIsToldAndThePageStays) {
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 0)));
    fFixedKeyMast& w = open(8);
    selectRow(w, U(u"本日"));
    QTest::mouseClick(ctl<QAbstractButton>(w, QStringLiteral("pbFixedKeyEdit")), Qt::LeftButton);
    ASSERT_EQ(w.CurrentPage(), QStringLiteral("Date"));
    QTest::mouseClick(ctl<QRadioButton>(w, QStringLiteral("optPattern(6)")), Qt::LeftButton);
    // Empties the list so that the single box expected below can only come from the save.
    boxes.clear();
    {
        // The object lives for the one click that saves, so the refusal is over before the setting
        // is read back.
        RefusedSettingsFile refused(folder.path(QStringLiteral("system\\SysDat.ini")));
        QTest::mouseClick(ctl<QAbstractButton>(w, QStringLiteral("ssStep(2)")), Qt::LeftButton);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(u"75")) << boxes[0].prompt.toStdString();
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("Date"));
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("CustomFixedProperty"), QStringLiteral("TodayStyle")),
              QStringLiteral("<missing>"));
    // The list goes on showing style 0, so the refused choice has not taken effect in memory
    // either.
    EXPECT_EQ(cell(w, rowOf(w, U(u"本日")), U(u"変換後データ")), U(u"06/14"));
}

// ---------------------------------------------------------------- search-count keys

TEST_F(FixedKeyWizard, CountKeyThroughThePropertySearch) {
    addLive(1, {{QStringLiteral("種別"), 0}});
    addLive(2, {{QStringLiteral("種別"), 1}});
    addLive(3, {{QStringLiteral("種別"), 1}});
    fFixedKeyMast& w = open(8);
    // The kind chosen in this window is handed to the search. Index 1 stands for 種別 1, which
    // properties 2 and 3 have, hence the count of 2 below.
    ctl<VbComboBox>(w, QStringLiteral("cmbSyubetu"))->setListIndex(1);
    startNewKey(w, U(u"事業用件数"), 0);
    fEstSrchEx* search = fEstSrchEx::loaded();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->ShowMode(), 2);
    EXPECT_EQ(search->Syubetu(), 1);
    EXPECT_FALSE(search->TabVisible);
    EXPECT_EQ(search->SearchFilePath(), w.TemporarySearchFile());
    EXPECT_TRUE(search->isVisible());
    // The fixed-key window and its owner both hide while the search is open, and both come back
    // when it closes.
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(owner.isVisible());
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("BukkenSearch"));

    // The search stores its conditions and is closed by its close box.
    {
        // The test writes the conditions itself, so that the save has a file to keep for the key.
        QFile items(AppEnv::nativePath(w.TemporarySearchFile()));
        ASSERT_TRUE(items.open(QIODevice::WriteOnly));
        items.write("[Items]\r\ncobClass=0\r\n");
    }
    TestWindows::pressCloseBox(search);
    flush();
    // The pointer search must not be used from here on; a search opened later has to be fetched
    // through loaded() again.
    EXPECT_EQ(fEstSrchEx::loaded(), nullptr);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(owner.isVisible());
    EXPECT_EQ(ctl<VbTextBox>(w, QStringLiteral("txtSearchCount"))->text(), U(u"2件"));
    EXPECT_EQ(w.SearchCount(), 2);
    EXPECT_FALSE(w.SearchSQL().contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive));
    EXPECT_TRUE(w.SearchSQL().contains(U(u"種別=1")));

    click(w, QStringLiteral("ssStep(2)"));
    EXPECT_EQ(prompts().last(), U(u"固定キーを生成しました。"));
    const QStringList rows = queryRows(db, QStringLiteral("SELECT オートNo, モード, 固定キー定義 FROM 固定キーマスタ"));
    ASSERT_EQ(rows.size(), 1);
    // The row's own number names the conditions file, so row 1 has 1.ini under system/fixedkey.
    const QString autoNo = rows[0].section(u'|', 0, 0);
    EXPECT_EQ(rows[0].section(u'|', 1, 1), QStringLiteral("0"));
    // Without an end index, section takes the whole rest, so a | inside the statement would not
    // cut it short.
    EXPECT_EQ(rows[0].section(u'|', 2), w.SearchSQL());
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("system/fixedkey/") + autoNo + QStringLiteral(".ini"))));
    EXPECT_EQ(cell(w, rowOf(w, U(u"事業用件数")), U(u"変換後データ")), QStringLiteral("2"));

    // Reopening it: the kind comes from its statement, the conditions file from its number.
    ctl<VbComboBox>(w, QStringLiteral("cmbSyubetu"))->setListIndex(0);
    selectRow(w, U(u"事業用件数"));
    click(w, QStringLiteral("pbFixedKeyEdit"));
    // The box was set to 0 just before, so the 1 can only come from 種別=1 in the stored statement.
    EXPECT_EQ(ctl<VbComboBox>(w, QStringLiteral("cmbSyubetu"))->listIndex(), 1);
    EXPECT_EQ(w.KindIndex(), QStringLiteral("1"));
    EXPECT_TRUE(ctl<QRadioButton>(w, QStringLiteral("opPattern(0)"))->isChecked());
    // Removed so that finding it after Next shows that it was put back and not merely left over.
    QFile::remove(AppEnv::nativePath(w.TemporarySearchFile()));
    click(w, QStringLiteral("ssStep(1)"));
    ASSERT_NE(fEstSrchEx::loaded(), nullptr);
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(w.TemporarySearchFile())));
    EXPECT_EQ(fEstSrchEx::loaded()->Syubetu(), 1);
    // Closing the fixed-key window closes the search too and removes the temporary file.
    const QString temp = AppEnv::nativePath(w.TemporarySearchFile());
    // The path was copied beforehand, because w must not be asked for it once the window is
    // unloaded.
    w.Unload();
    flush();
    EXPECT_EQ(fEstSrchEx::loaded(), nullptr);
    EXPECT_FALSE(QFile::exists(temp));
}

// The property search of another window stays that window's: the wizard says so and
// leaves it, and closing the fixed-key window leaves it open.
TEST_F(FixedKeyWizard, CountKeyLeavesAnotherWindowsPropertySearchAlone) {
    // This widget plays the other window that owns the search, opened in mode 0 where the wizard
    // uses mode 2.
    QWidget menu;
    fEstSrchEx& search = fEstSrchEx::instance();
    search.setSyubetu(0);
    search.ShowUserSearch(&menu, 0);
    ASSERT_TRUE(search.isVisible());
    fFixedKeyMast& w = open(8);
    startNewKey(w, U(u"居住用件数"), 0);
    EXPECT_EQ(fEstSrchEx::loaded(), &search);
    EXPECT_EQ(search.ShowMode(), 0);
    EXPECT_EQ(search.Owner(), &menu);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("Step1"));
    // The refusal appears in the status text. Next stays enabled, so the user can close the search
    // elsewhere and press it again.
    EXPECT_EQ(w.StatusText(), U(u"物件検索は他の画面で使用中です。閉じてから操作してください。"));
    EXPECT_TRUE(ctl(w, QStringLiteral("ssStep(1)"))->isEnabled());
    w.Unload();
    flush();
    EXPECT_EQ(fEstSrchEx::loaded(), &search);
    EXPECT_TRUE(search.isVisible());
}

// An opener of the open window only brings it forward; a window opened anew counts afresh.
TEST_F(FixedKeyWizard, PropertyCountsAreCountedAfreshWhenTheWindowOpensAnew) {
    addLive(1);
    {
        fFixedKeyMast& w = open(8);
        EXPECT_EQ(cell(w, rowOf(w, U(u"全物件数")), U(u"変換後データ")), QStringLiteral("1"));
        addLive(2);
        // The second call meets a window that is already open, so the count stays 1 although
        // property 2 is in the table by now.
        open(8);
        EXPECT_EQ(cell(w, rowOf(w, U(u"全物件数")), U(u"変換後データ")), QStringLiteral("1"));
        w.Unload();
        flush();
    }
    fFixedKeyMast& w = open(8);
    EXPECT_EQ(cell(w, rowOf(w, U(u"全物件数")), U(u"変換後データ")), QStringLiteral("2"));
}

// The name is taken, which is noticed at the save and not before the search opens. The conditions
// file is named after the number of the new row, so a refused key must leave the directory empty.
TEST_F(FixedKeyWizard, RefusedCountKeyWritesNoConditionsFile) {
    addUserKey(QStringLiteral("[[ %件数% ]]"), 2, QStringLiteral("x"));
    fFixedKeyMast& w = open(8);
    startNewKey(w, U(u"件数"), 0);
    ASSERT_NE(fEstSrchEx::loaded(), nullptr);
    {
        QFile items(AppEnv::nativePath(w.TemporarySearchFile()));
        ASSERT_TRUE(items.open(QIODevice::WriteOnly));
        items.write("[Items]\r\ncobClass=0\r\n");
    }
    TestWindows::pressCloseBox(fEstSrchEx::loaded());
    flush();
    EXPECT_EQ(ctl<VbTextBox>(w, QStringLiteral("txtSearchCount"))->text(), U(u"0件"));  // no property yet
    click(w, QStringLiteral("ssStep(2)"));
    EXPECT_EQ(prompts(), QStringList{U(u"既に同じ名前の固定キーが生成されています。\r\n固定キーを変更してください。")});
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("BukkenSearch"));
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("system/fixedkey"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(keyRows().size(), 1);
}

// Held property 5 and live property 6 meet both conditions, kind 2 and a rent of at least 50000.
// Property 7 is too cheap and 8 is of another kind, so the count is 2.
TEST_F(FixedKeyWizard, HandedOverStatementIsRebuiltWithoutSort) {
    addHeld(5, 1, {{QStringLiteral("種別"), 2}, {QStringLiteral("賃料"), 70000}});
    addLive(6, {{QStringLiteral("種別"), 2}, {QStringLiteral("賃料"), 80000}});
    addLive(7, {{QStringLiteral("種別"), 2}, {QStringLiteral("賃料"), 40000}});
    addLive(8, {{QStringLiteral("種別"), 0}, {QStringLiteral("賃料"), 90000}});
    // The statement as the search window builds it: its layout's columns, both tables, sorted.
    cSQLEstBuilder search;
    search.setSelectParts(QStringLiteral("物件番号,物件名,賃料,元付業者名"));
    search.setSyubetu(2);
    search.setClassPattern(8);
    search.setWhereParts(QStringLiteral("賃料>=50000"));
    const QString handed = search.Build(true, false, QString());
    // If the statement handed over had no sort, the check for a missing ORDER BY below would prove
    // nothing.
    ASSERT_TRUE(handed.contains(QStringLiteral("ORDER BY")));

    fFixedKeyMast& w = open(8);
    click(w, QStringLiteral("pbMakeConstKey"));
    // Hands the statement over directly, with no search window open. The call alone brings the
    // wizard to the search page.
    w.DBQuery_Search(handed, true);
    EXPECT_EQ(w.SearchCount(), 2);
    EXPECT_EQ(ctl<VbTextBox>(w, QStringLiteral("txtSearchCount"))->text(), U(u"2件"));
    EXPECT_FALSE(w.SearchSQL().contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive)) << w.SearchSQL().toStdString();
    // The columns of the search layout are replaced by the key's own, so 元付業者名 disappears along
    // with them.
    EXPECT_TRUE(w.SearchSQL().startsWith(U(u"SELECT 物件番号,物件分類"))) << w.SearchSQL().toStdString();
    EXPECT_FALSE(w.SearchSQL().contains(U(u"元付業者名")));
    // The kind must still be readable from the rebuilt statement, as reopening a count key depends
    // on it.
    EXPECT_EQ(fFixedKeyMast::GetSyubetuFromSQL(w.SearchSQL()), 2) << w.SearchSQL().toStdString();
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("BukkenSearch"));
}

} // namespace
