// The sheet display settings: extension options, the item catalogue and item names,
// and the print patterns of 図面マスタ (copy of the built-in default, add, rename,
// delete, save, reset, moving items, rights, the questions of switching and Cancel).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>

#include "SheetFixture.h"
#include "support/ForcedFailure.h"
#include "support/ListPick.h"
#include "core/accounts/cStoreContext.h"
#include "core/log/mLogData.h"
#include "platform/controls/VbComboBox.h"
#include "sheet/viewer/dDrawSetEx.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The level is read again on every call, so a test can take the right away while the dialog is
// open by assigning it. Captions come back unchanged, which lets a test compare a refusal prompt
// as an exact string.
class RightsContext : public cStoreContext {
public:
    int level = 1;
    int VPNReadAdminLevel() const override { return level; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

class DrawSetEx : public SheetFixture {
protected:
    // The base fixture is set up first. The sink turns each log record into "action/function",
    // such as "新規/図面表示設定", which the tests compare as plain strings.
    void SetUp() override {
        SheetFixture::SetUp();
        setStoreContext(&store);
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'/' + r.func[0]; });
        mLogData::LoggingOn = true;
    }
    // The dialog goes first, while the store context, the log sink and the database it may use are
    // still in place. The sink captures this fixture and the context points at one of its members,
    // so both are unhooked before the fixture dies.
    void TearDown() override {
        dialog.reset();
        mLogData::LoggingOn = false;
        mLogData::setSink({});
        setStoreContext(nullptr);
        SheetFixture::TearDown();
    }
    // Adds a user row (マスタ 0) and returns its number. In 設定項目 and 設定項目表示名 the first two "|" fields
    // belong to the big-item grid and the rest to the small-item grid, so the default "||" means
    // two empty big items and no small one.
    qint32 addPattern(int kind, const QString& name, bool isDefault, const QString& items = QStringLiteral("||"),
                      const QString& names = QStringLiteral("||")) {
        // True is stored as -1. パターン is not given here; the database assigns it.
        db.execute(QStringLiteral("INSERT INTO 図面マスタ (種別,パターン名,既定,マスタ,表示位置,項目分割,設定項目,設定項目表示名) "
                                  "VALUES (?,?,?,0,0,1,?,?)"),
                   {kind, name, isDefault ? -1 : 0, items, names});
        // The highest number is taken as the new row's, which holds as long as numbers ascend with
        // each insert.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(パターン) AS n FROM 図面マスタ"),
                                             ldb::RecordsetKind::Snapshot);
        const qint32 n = static_cast<qint32>(rs[u"n"].toLong());
        rs.close();
        return n;
    }
    // User rows of a kind as "name:default" by パターン.
    QStringList userRows(int kind) {
        QStringList out;
        // The built-in rows are left out by マスタ=False. Ordering by number gives the rows in the
        // order they were added, which the expected lists rely on.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM 図面マスタ WHERE マスタ=False AND 種別=? ORDER BY パターン"),
            ldb::RecordsetKind::Snapshot, 0, {kind});
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"パターン名"].text() + (rs[u"既定"].toBool() ? QStringLiteral(":*") : QString());
        rs.close();
        return out;
    }
    QString column(qint32 pattern, const char16_t* name) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 図面マスタ WHERE パターン=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {pattern});
        const QString v = rs.eof() ? QStringLiteral("<none>") : rs[name].text();
        rs.close();
        return v;
    }
    // Loads a new dialog without showing it, with mark "●" and alignment 3. The former dialog is
    // destroyed by the assignment, so a reference returned by an earlier call must not be used
    // afterwards.
    dDrawSetEx& open(int kind, qint32 bits = 0) {
        dialog = std::make_unique<dDrawSetEx>();
        dialog->load(bits, QStringLiteral("●"), 3, kind);
        return *dialog;
    }
    template <class T>
    T* child(const char* name) {
        // The result is null when no child has that name and type, and most callers use it without
        // a check. Array elements are found by names such as "ssDisp(1)".
        return dialog->findChild<T*>(QLatin1String(name));
    }
    // Sets a cell as the user's edit does and raises the after-edit.
    void edit(FlexGrid* grid, int row, int col, const QString& text) {
        grid->setTextMatrix(row, col, text);
        // Only the after-edit is raised. A refusal in BeforeEdit does not stop this helper, so a
        // test of that refusal has to emit BeforeEdit itself.
        emit grid->AfterEdit(row, col);
    }
    // Titles come in the order the boxes were raised, and they pile up until the test clears
    // boxes.
    QStringList titles() const {
        QStringList out;
        for (const MsgBox::Request& r : boxes)
            out << r.title;
        return out;
    }

    RightsContext store;
    std::unique_ptr<dDrawSetEx> dialog;
    QStringList log;
};

} // namespace

TEST_F(DrawSetEx, AKindWithoutUserDefaultGetsACopyOfTheBuiltInOne) {
    dDrawSetEx& d = open(2);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("設定未検出")});
    EXPECT_EQ(userRows(2), QStringList{QStringLiteral("標準:*")});
    EXPECT_EQ(child<VbComboBox>("CombPattern")->listCount(), 1);
    EXPECT_EQ(child<QLineEdit>("txPatternName")->text(), QStringLiteral("標準"));
    EXPECT_TRUE(child<QCheckBox>("chkDefault")->isChecked());
    EXPECT_EQ(d.bigGrid()->TextMatrix(2, 1), QStringLiteral("区画番号"));
    EXPECT_EQ(d.smallGrid()->TextMatrix(7, 1), QStringLiteral("車長"));
    EXPECT_EQ(d.smallGrid()->TextMatrix(7, 2), QStringLiteral("車長"));
    // Taking over the copied pattern does not count as an edit, so leaving the dialog right away
    // has nothing to ask about.
    EXPECT_FALSE(d.changed());
    // Opening again finds the copy and asks nothing.
    boxes.clear();
    // This replaces the dialog, so d is no longer valid from here on.
    open(2);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(userRows(2).size(), 1);
}

// The arrays carry their element names; the move buttons are picture buttons.
TEST_F(DrawSetEx, ArraysAreNamedByIndexAndTheMoveButtonsArePictures) {
    open(2);
    for (const char* name : {"pbCommand(0)", "pbCommand(1)", "pbCommand(2)", "ssDisp(0)", "ssDisp(1)"})
        EXPECT_NE(dialog->findChild<QAbstractButton*>(QString::fromLatin1(name)), nullptr) << name;
    const struct {
        const char* name;
        const char* key;
    } pictures[] = {{"pbUp", "UP"}, {"pbDown", "DOWN"}};
    for (const auto& p : pictures) {
        auto* b = child<QPushButton>(p.name);
        ASSERT_NE(b, nullptr) << p.name;
        EXPECT_TRUE(b->text().isEmpty()) << p.name;
        EXPECT_FALSE(b->icon().isNull()) << p.name;
        EXPECT_EQ(b->property("PictureKey").toString(), QString::fromLatin1(p.key)) << p.name;
    }
}

// The dialog has no default button: Enter in the mark box, on a check box or in the
// alignment list clicks none of OK, Cancel and "デフォルトに戻す".
TEST_F(DrawSetEx, EnterInTheOptionsClicksNoButton) {
    // With a user default present, loading raises no "設定未検出" box, which would break the check for
    // empty boxes below.
    addPattern(2, QStringLiteral("A"), true);
    open(2);
    dialog->show();
    dialog->activateWindow();
    // Keyboard focus is only given inside an active window, so the key presses below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
    // The mark box takes input while the mark option is ticked.
    auto* markOption = child<QCheckBox>("chkExtend5");
    // The click goes near the left edge, onto the check mark. The centre of a wide check box can
    // lie outside the area that reacts.
    if (!markOption->isChecked())
        QTest::mouseClick(markOption, Qt::LeftButton, {}, QPoint(8, markOption->height() / 2));
    ASSERT_TRUE(child<QWidget>("txtSign")->isEnabled());
    for (const char* name : {"txtSign", "chkExtend3", "cobTokuAlign"}) {
        SCOPED_TRACE(name);
        auto* control = child<QWidget>(name);
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // The focus may sit on an inner widget of the control, so both cases are accepted and the
        // keys are sent to whatever holds the focus.
        ASSERT_TRUE(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Qt has separate key codes for Return and the keypad's Enter, and a dialog reacts to
        // both, so both are tried.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_TRUE(dialog->isVisible());
        // A rejected dialog also has result 0, so it is the visibility check above that rules out
        // Cancel.
        EXPECT_EQ(dialog->result(), 0);
    }
    // The reset button would have changed the mark to "■", so an unchanged "●" shows that it was
    // not clicked either.
    EXPECT_EQ(child<QLineEdit>("txtSign")->text(), QStringLiteral("●"));
}

// The configured names replace the stored ones in what the user sees: 沿線･駅名 is shown as TrainNm
// and StationNm joined by "･", and フリー1 to フリー3 under their configured names.
TEST_F(DrawSetEx, ItemCatalogueAndItemNames) {
    ConfigSetting.TrainNm = QStringLiteral("路線");
    ConfigSetting.StationNm = QStringLiteral("駅");
    ConfigSetting.BukkenFree1Name = QStringLiteral("鍵所在");
    ConfigSetting.BukkenFree2Name = QStringLiteral("内見方法");
    ConfigSetting.BukkenFree3Name = QStringLiteral("収入証明");
    // Each flag is indexed by the kind number, so {true, false, false} means offered for kind 0
    // alone.
    const struct {
        const char* item;
        bool kinds[3];
    } offered[] = {{"総戸数", {true, false, false}}, {"車長", {false, false, true}}, {"償却", {false, true, false}},
                   {"管理費", {false, true, true}}, {"号室", {true, true, false}}, {"所在地", {true, true, true}},
                   {"路線･駅", {true, true, true}}, {"内見方法", {true, true, true}}};
    for (int kind = 0; kind < 3; ++kind) {
        const QString list = dDrawSetEx::GetItemList(kind);
        EXPECT_TRUE(list.startsWith(QStringLiteral(" |路線･駅|タイプ|")));
        EXPECT_TRUE(list.endsWith(QStringLiteral("収入証明|フリーテキスト|")));
        for (const auto& o : offered)
            EXPECT_EQ(list.split(u'|').contains(QString::fromUtf8(o.item)), o.kinds[kind]) << o.item << " " << kind;
    }
    // 93, 91 and 82 entries, each followed by "|".
    const int counts[3] = {93, 91, 82};
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_EQ(dDrawSetEx::GetItemList(kind).count(u'|'), counts[kind]);
    const struct {
        const char* stored;
        const char* shown;
    } names[] = {{"沿線･駅名", "路線･駅"}, {"フリー1", "鍵所在"}, {"フリー2", "内見方法"},
                 {"フリー3", "収入証明"}, {"所在地", "所在地"}};
    // The two conversions must be inverses of each other, or a loaded and saved pattern would
    // change its items. A name without a configured replacement, such as 所在地, passes through both
    // ways.
    for (const auto& n : names) {
        EXPECT_EQ(dDrawSetEx::ToDisplayItem(QString::fromUtf8(n.stored)), QString::fromUtf8(n.shown));
        EXPECT_EQ(dDrawSetEx::ToStoredItem(QString::fromUtf8(n.shown)), QString::fromUtf8(n.stored));
    }
    // The big-item grid offers no line/station entry, the small-item grid does.
    dDrawSetEx& d = open(0);
    EXPECT_FALSE(d.bigGrid()->ColComboList(1).contains(QStringLiteral("路線･駅")));
    EXPECT_TRUE(d.smallGrid()->ColComboList(1).contains(QStringLiteral("路線･駅")));
    // GetItemList ends its text with "|", but the list handed to the grid does not keep that last
    // separator.
    EXPECT_FALSE(d.smallGrid()->ColComboList(1).endsWith(u'|'));
}

TEST_F(DrawSetEx, SaveStoresNamesPackedAndRoundTrips) {
    ConfigSetting.BukkenFree2Name = QStringLiteral("内見方法");
    // By position, 賃料(万円) is big row 1, big row 2 is empty, and フリー2 with the name 鍵 is small row
    // 1.
    const qint32 p = addPattern(0, QStringLiteral("A"), true, QStringLiteral("賃料(万円)||フリー2"), QStringLiteral("||鍵"));
    dDrawSetEx& d = open(0);
    FlexGrid* small = d.smallGrid();
    EXPECT_EQ(small->TextMatrix(1, 1), QStringLiteral("内見方法"));
    EXPECT_EQ(small->TextMatrix(1, 2), QStringLiteral("鍵"));
    // Rows 1 and 4: an empty name, then 面積 with a "|" typed into it.
    edit(small, 1, 2, QString());
    // Emptying a display name alone does not set changed(), though a later save still writes the
    // empty name.
    EXPECT_FALSE(d.changed());
    edit(small, 4, 1, QStringLiteral("面積㎡"));
    // Choosing an item also puts it into the display name column as the starting name.
    EXPECT_EQ(small->TextMatrix(4, 2), QStringLiteral("面積㎡"));
    edit(small, 4, 2, QStringLiteral("面|積"));
    // "|" separates the fields in the stored column, so it is taken out of typed names. Left in,
    // "面|積" would be read back as two names.
    EXPECT_EQ(small->TextMatrix(4, 2), QStringLiteral("面積"));
    EXPECT_TRUE(d.changed());
    child<QRadioButton>("ssDisp(1)")->click();
    child<VbComboBox>("comShareItem")->setListIndex(2);
    d.pbSave_Click();
    // The empty big row 2 keeps its field because position decides the grid, while the empty small
    // rows 2 and 3 are dropped. Row 4 therefore becomes the fourth field, and 内見方法 goes back to
    // its stored name フリー2.
    EXPECT_EQ(column(p, u"設定項目"), QStringLiteral("賃料(万円)||フリー2|面積㎡"));
    // Names are packed along with their items: fields one to three are empty and 面積 stays in the
    // fourth, next to 面積㎡.
    EXPECT_EQ(column(p, u"設定項目表示名"), QStringLiteral("|||面積"));
    EXPECT_EQ(column(p, u"表示位置"), QStringLiteral("1"));
    // The stored value is the list index plus one, so index 2 is saved as 3.
    EXPECT_EQ(column(p, u"項目分割"), QStringLiteral("3"));
    EXPECT_FALSE(d.changed());
    EXPECT_TRUE(d.refresh());
    // Reloaded packed, each name on its own row.
    EXPECT_EQ(small->TextMatrix(1, 1), QStringLiteral("内見方法"));
    EXPECT_EQ(small->TextMatrix(1, 2), QString());
    EXPECT_EQ(small->TextMatrix(2, 1), QStringLiteral("面積㎡"));
    EXPECT_EQ(small->TextMatrix(2, 2), QStringLiteral("面積"));
    EXPECT_EQ(small->TextMatrix(4, 1), QString());
    EXPECT_TRUE(child<QRadioButton>("ssDisp(1)")->isChecked());
    EXPECT_EQ(child<VbComboBox>("comShareItem")->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(titles().contains(QStringLiteral("印刷設定保存")));
}

TEST_F(DrawSetEx, ItemEditsRefuseDuplicatesAndEmptyNames) {
    addPattern(0, QStringLiteral("A"), true, QStringLiteral("賃料(万円)||所在地|物件名"), QStringLiteral("||所|名"));
    dDrawSetEx& d = open(0);
    // The same item twice in one grid; once in each grid is fine.
    edit(d.bigGrid(), 2, 1, QStringLiteral("賃料(万円)"));
    // A refused item leaves the cell empty, and the refusal does not count as a change.
    EXPECT_EQ(d.bigGrid()->TextMatrix(2, 1), QString());
    edit(d.smallGrid(), 3, 1, QStringLiteral("物件名"));
    EXPECT_EQ(d.smallGrid()->TextMatrix(3, 1), QString());
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("追加済"), QStringLiteral("追加済")}));
    EXPECT_FALSE(d.changed());
    // 賃料(万円) already stands in the big grid, but duplicates are looked for within one grid only,
    // so the small grid takes it.
    edit(d.smallGrid(), 3, 1, QStringLiteral("賃料(万円)"));
    EXPECT_EQ(d.smallGrid()->TextMatrix(3, 2), QStringLiteral("賃料(万円)"));
    EXPECT_TRUE(d.changed());
    // The blank entry empties the display name; a name on a row without item is refused.
    edit(d.smallGrid(), 2, 1, QStringLiteral(" "));
    EXPECT_EQ(d.smallGrid()->TextMatrix(2, 2), QString());
    bool cancel = false;
    // The handler answers through the cancel argument, so it must have run by the time emit
    // returns. Row 2 has just lost its item and is refused; row 1 still holds 所在地 and may be
    // edited.
    emit d.smallGrid()->BeforeEdit(2, 2, cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    emit d.smallGrid()->BeforeEdit(1, 2, cancel);
    EXPECT_FALSE(cancel);
}

TEST_F(DrawSetEx, MovingSmallItems) {
    addPattern(0, QStringLiteral("A"), true, QStringLiteral("||a|b"), QStringLiteral("||x|y"));
    dDrawSetEx& d = open(0);
    FlexGrid* small = d.smallGrid();
    // The arguments are the row and the step. Row 0 stands for no selected item and brings up the
    // message.
    d.MoveSmallItem(0, 1);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("移動項目未選択")});
    // Moves beyond either end leave the rows as they are: up from row 1, and down from row 20.
    d.MoveSmallItem(1, -1);
    d.MoveSmallItem(20, 1);
    EXPECT_EQ(small->TextMatrix(1, 1), QStringLiteral("a"));
    d.MoveSmallItem(1, 1);
    EXPECT_EQ(small->TextMatrix(1, 1), QStringLiteral("b"));
    EXPECT_EQ(small->TextMatrix(2, 1), QStringLiteral("a"));
    EXPECT_EQ(small->TextMatrix(2, 2), QStringLiteral("x"));
    // The selection follows the moved item, so pressing the button again moves the same item
    // further.
    EXPECT_EQ(small->Row(), 2);
    // A move alone does not set changed(), which is why switching patterns after one asks nothing.
    EXPECT_FALSE(d.changed());
}

TEST_F(DrawSetEx, AddRenameAndDeleteKeepTheRules) {
    const qint32 a = addPattern(1, QStringLiteral("A"), true);
    dDrawSetEx& d = open(1);
    auto* name = child<QLineEdit>("txPatternName");
    // Deleting the last pattern, then the default one, is refused.
    d.pbCommand_Click(2);
    EXPECT_EQ(titles().last(), QStringLiteral("全パターン削除不可"));
    name->setText(QString());
    d.pbCommand_Click(0);
    EXPECT_EQ(titles().last(), QStringLiteral("パターン名未入力"));
    // Add an apostrophe name (not default), then the same name again.
    name->setText(QStringLiteral("B'社"));
    child<QCheckBox>("chkDefault")->setChecked(false);
    d.pbCommand_Click(0);
    EXPECT_EQ(userRows(1), (QStringList{QStringLiteral("A:*"), QStringLiteral("B'社")}));
    EXPECT_EQ(child<VbComboBox>("CombPattern")->currentText(), QStringLiteral("B'社"));
    EXPECT_NE(d.loadedPattern(), a);
    name->setText(QStringLiteral("A"));
    d.pbCommand_Click(0);
    EXPECT_EQ(titles().last(), QStringLiteral("パターン名重複"));
    EXPECT_EQ(userRows(1).size(), 2);
    EXPECT_EQ(d.loadedPattern(), a);   // the existing pattern of that name is loaded
    // The refused add has loaded A, so this delete is aimed at the default pattern. With two
    // patterns present, the rule about the last one no longer applies.
    d.pbCommand_Click(2);
    EXPECT_EQ(titles().last(), QStringLiteral("既定パターン削除不可"));
    // Rename accepts a used name; delete of the non-default pattern goes.
    child<VbComboBox>("CombPattern")->setListIndex(1);
    name->setText(QStringLiteral("A"));
    d.pbCommand_Click(1);
    EXPECT_EQ(userRows(1), (QStringList{QStringLiteral("A:*"), QStringLiteral("A")}));
    // The second row is picked explicitly before the delete, because both patterns are now called
    // A and only the position tells them apart.
    child<VbComboBox>("CombPattern")->setListIndex(1);
    d.pbCommand_Click(2);
    EXPECT_EQ(userRows(1), QStringList{QStringLiteral("A:*")});
    // The two refused deletes leave no entry; the only 削除 comes after the rename.
    EXPECT_EQ(log, (QStringList{QStringLiteral("新規/図面表示設定"), QStringLiteral("新規/図面表示設定"),
                                QStringLiteral("編集/図面表示設定"), QStringLiteral("削除/図面表示設定")}));
}

TEST_F(DrawSetEx, SaveRefusalsAndTheDefaultMovesInOneStep) {
    const qint32 a = addPattern(0, QStringLiteral("A"), true);
    const qint32 b = addPattern(0, QStringLiteral("B"), false);
    addPattern(1, QStringLiteral("other kind"), true);
    dDrawSetEx& d = open(0);
    ASSERT_EQ(d.loadedPattern(), a);
    auto* name = child<QLineEdit>("txPatternName");
    auto* isDefault = child<QCheckBox>("chkDefault");
    // The spaces are trimmed before names are compared, so "  B " clashes with the existing B.
    name->setText(QStringLiteral("  B "));
    d.pbSave_Click();
    EXPECT_EQ(titles().last(), QStringLiteral("重複パターン名検出"));
    name->setText(QStringLiteral("A"));   // its own name
    isDefault->setChecked(false);
    // Clearing the check box on the only default would leave the kind without one, so the save is
    // refused and A stays the default.
    d.pbSave_Click();
    EXPECT_EQ(titles().last(), QStringLiteral("既定パターン未検出"));
    EXPECT_EQ(userRows(0), (QStringList{QStringLiteral("A:*"), QStringLiteral("B")}));
    // B saved as the default: A loses it, the other kind keeps its own.
    child<VbComboBox>("CombPattern")->setListIndex(1);
    ASSERT_EQ(d.loadedPattern(), b);
    isDefault->setChecked(true);
    d.pbSave_Click();
    EXPECT_EQ(userRows(0), (QStringList{QStringLiteral("A"), QStringLiteral("B:*")}));
    EXPECT_EQ(userRows(1), QStringList{QStringLiteral("other kind:*")});
    // Without the right nothing is written and the refusal is logged.
    store.level = 3;
    name->setText(QStringLiteral("C"));
    d.pbSave_Click();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("　印刷設定保存する権限がありません。"));
    // The logged action keeps the leading full-width space that the prompt has.
    EXPECT_EQ(log.last(), QStringLiteral("　印刷設定保存/図面表示設定"));
    EXPECT_EQ(userRows(0), (QStringList{QStringLiteral("A"), QStringLiteral("B:*")}));
}

TEST_F(DrawSetEx, SwitchingAndCancelAskAboutItemEditsOkDoesNot) {
    const qint32 a = addPattern(0, QStringLiteral("A"), true, QStringLiteral("||所在地"), QStringLiteral("||所"));
    addPattern(0, QStringLiteral("B"), false);
    dDrawSetEx& d = open(0);
    // Moving items does not ask.
    d.MoveSmallItem(1, 1);
    child<VbComboBox>("CombPattern")->setListIndex(1);
    EXPECT_TRUE(boxes.isEmpty());
    // Going back reloads A from the database. The move was never saved, so 所在地 is in small row 1
    // again and row 2 is free for the next edit.
    child<VbComboBox>("CombPattern")->setListIndex(0);
    // An item edit asks on the switch and saves into the pattern loaded before it.
    edit(d.smallGrid(), 2, 1, QStringLiteral("物件名"));
    child<VbComboBox>("CombPattern")->setListIndex(1);
    // The question is the only box: a save that succeeds during a switch is not announced, unlike
    // one made with the save button.
    EXPECT_EQ(titles(), QStringList{QStringLiteral("変更保存確認")});
    EXPECT_EQ(column(a, u"設定項目"), QStringLiteral("||所在地|物件名"));
    // OK drops edits without a question.
    boxes.clear();
    edit(d.smallGrid(), 1, 1, QStringLiteral("階"));
    d.cmdOk_Click();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(d.cancelled());
    // Cancel asks.
    dDrawSetEx& again = open(0);
    // The new dialog has loaded the default pattern A, which now holds two small items, so row 3
    // is the next free one.
    edit(again.smallGrid(), 3, 1, QStringLiteral("階"));
    dialog->cmdCancel_Click();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("変更保存確認")});
    EXPECT_TRUE(dialog->cancelled());
    // Cancelling does not undo the save made through the question, so the caller is still told to
    // refresh.
    EXPECT_TRUE(dialog->refresh());
}

TEST_F(DrawSetEx, OptionsDefaultsAndTheBitsPassedThrough) {
    addPattern(0, QStringLiteral("A"), true);
    // Bits 1 and 16 belong to chkExtend1 and chkExtend5. Bits 5 and 30 have no control in the
    // dialog and must come out unchanged.
    const qint32 bits = (1 << 5) | (1 << 30) | 1 | 16;
    dDrawSetEx& d = open(0, bits);
    EXPECT_TRUE(child<QCheckBox>("chkExtend1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkExtend5")->isChecked());
    EXPECT_TRUE(child<QLineEdit>("txtSign")->isEnabled());
    EXPECT_EQ(child<VbComboBox>("cobTokuAlign")->currentText(), QStringLiteral("左下"));
    d.cmdDefault_Click();
    EXPECT_FALSE(child<QLineEdit>("txtSign")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("txtSign")->text(), QStringLiteral("■"));
    EXPECT_EQ(child<VbComboBox>("cobTokuAlign")->currentText(), QStringLiteral("左中"));
    child<QCheckBox>("chkExtend2")->setChecked(true);
    d.cmdOk_Click();
    // The reset has cleared 1 and 16 and set 4 (chkExtend3), and ticking chkExtend2 adds 2. The
    // two bits without a control survive both the reset and OK.
    EXPECT_EQ(d.bitsValue(), (1 << 5) | (1 << 30) | 2 | 4);
}

TEST_F(DrawSetEx, OpenDlgHandsBackOnlyAfterOk) {
    addPattern(0, QStringLiteral("A"), true);
    for (const bool ok : {true, false}) {
        // The hook runs in place of the user while OpenDlg has the dialog up, so the changes and
        // the closing click have to happen inside it.
        dDrawSetEx::setShowHook([ok](dDrawSetEx& d) {
            d.findChild<QCheckBox*>(QStringLiteral("chkExtend3"))->setChecked(true);
            d.findChild<QLineEdit*>(QStringLiteral("txtSign"))->setText(QStringLiteral("◆"));
            ok ? d.cmdOk_Click() : d.cmdCancel_Click();
        });
        qint32 bits = 1;
        // The flag starts as the opposite of the expected result, so the final check proves that
        // OpenDlg writes it after OK and after Cancel alike.
        bool refresh = !ok;
        QString sign = QStringLiteral("■");
        qint32 align = 0;
        dDrawSetEx dlg;
        // The return value is true for a cancelled dialog. After OK, bits goes from 1 to 5 because
        // chkExtend3 adds 4.
        EXPECT_EQ(dlg.OpenDlg(bits, refresh, sign, align, 0), !ok);
        EXPECT_EQ(bits, ok ? 5 : 1);
        EXPECT_EQ(sign, ok ? QStringLiteral("◆") : QStringLiteral("■"));
        EXPECT_EQ(refresh, ok);
    }
    // The hook is static and would otherwise stay in force for later tests that open the dialog.
    dDrawSetEx::setShowHook({});
}

// The database refuses the save of the unsaved item edits as the user picks another kind
// or pattern, or cancels: the refusal is told, the lists stay on the loaded pattern, the
// dialog stays with its edits, and the next save stores them into that pattern.
TEST_F(DrawSetEx, ARefusedSaveOfTheEditsKeepsTheLoadedPatternShown) {
    struct Case {
        const char* what;
        const char* list;  // the list picked from, none for Cancel
        int chosen;
    };
    const Case cases[] = {{"another kind", "CombSyubetu", 1}, {"another pattern", "CombPattern", 1}, {"Cancel", nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 a = addPattern(0, QStringLiteral("A"), true, QStringLiteral("||所在地"), QStringLiteral("||所"));
        const qint32 b = addPattern(0, QStringLiteral("B"), false);
        // Kind 1 has its own default, so switching to it would not bring up a "設定未検出" box among
        // the expected titles.
        const qint32 other = addPattern(1, QStringLiteral("C"), true);
        dDrawSetEx& d = open(0);
        // The dialog has to be on screen, since the picks and clicks below go through real widgets
        // and its visibility is checked afterwards.
        d.show();
        edit(d.smallGrid(), 2, 1, QStringLiteral("物件名"));
        // The condition "1" holds for every row, so each UPDATE of the table fails, and the next
        // line does the same for each INSERT.
        failWritesWhen(db, QStringLiteral("図面マスタ"), "UPDATE", QStringLiteral("1"));
        failWritesWhen(db, QStringLiteral("図面マスタ"), "INSERT", QStringLiteral("1"));
        boxes.clear();
        if (c.list)
            pickListEntry(child<VbComboBox>(c.list), c.chosen);
        else
            QTest::mouseClick(child<QPushButton>("cmdCancel"), Qt::LeftButton);

        // The question comes first, then the refusal. The refusal has the same title as the
        // message of a successful save, so only the checks of the stored columns below prove that
        // a save went through.
        EXPECT_EQ(titles(), (QStringList{QStringLiteral("変更保存確認"), QStringLiteral("印刷設定保存")}));
        EXPECT_TRUE(d.isVisible());
        // The list had already moved to the picked entry, so it must be set back. Otherwise it
        // would name one pattern while the grids show another.
        EXPECT_EQ(child<VbComboBox>("CombSyubetu")->listIndex(), 0);
        EXPECT_EQ(child<VbComboBox>("CombPattern")->currentText(), QStringLiteral("A"));
        EXPECT_EQ(d.loadedPattern(), a);
        EXPECT_EQ(d.smallGrid()->TextMatrix(2, 1), QStringLiteral("物件名"));
        EXPECT_TRUE(d.changed());

        clearForcedFailures(db);
        boxes.clear();
        // Nothing is typed again before this click, so the stored items come from the edits kept
        // since the refusal.
        QTest::mouseClick(child<QPushButton>("pbSave"), Qt::LeftButton);
        EXPECT_EQ(titles(), QStringList{QStringLiteral("印刷設定保存")});
        EXPECT_EQ(column(a, u"設定項目"), QStringLiteral("||所在地|物件名"));
        // The pattern and the kind that were picked in vain must not receive the edits.
        EXPECT_EQ(column(b, u"設定項目"), QStringLiteral("||"));
        EXPECT_EQ(column(other, u"設定項目"), QStringLiteral("||"));
        // The dialog is destroyed before its rows are deleted. Each case then adds its patterns to
        // a table without user rows, so no second default A is left over from the one before.
        dialog.reset();
        db.execute(QStringLiteral("DELETE FROM 図面マスタ WHERE マスタ=False"));
    }
}
