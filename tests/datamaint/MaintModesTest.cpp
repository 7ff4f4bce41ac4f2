// The maintenance window's operation modes, select all, the publication inputs of the
// property panel, the customer search's kind flags, the marked-row count and the agent
// look-up by name.
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

#include "core/accounts/dPassInp.h"
#include "support/RefusedSettings.h"
#include "core/config/SettingsPaths.h"
#include "datamaint/MaintSupport.h"
#include "datamaint/MaintWindowFixture.h"
#include "property/search/cSQLEstBuilder.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "platform/controls/VbControl.h"
#include "platform/ini/IniFile.h"
#include "ui/grid/FlexGrid.h"
#include "support/ModalDialogs.h"
#include "support/ShowHideEvents.h"
#include "support/TopLevelWindows.h"
#include "support/SplitterDrag.h"
#include "platform/dialogs/NormalPointer.h"

namespace {

using MaintModesTest = MaintWindowTest;

// The right to the maintenance forms for one test; the fixture's store comes back at its end.
struct WithRights {
    // The swap sits in the constructor body, where rights is already built, and the destructor
    // body puts the old store back before rights is destroyed, so the store context never points
    // at a dead object.
    explicit WithRights(cStoreContext& fixtureStore) : back(fixtureStore) { setStoreContext(&rights); }
    ~WithRights() { setStoreContext(&back); }
    RightsStore rights;
    // Kept by reference: the fixture's store must outlive this object, which holds as long as
    // WithRights is a local of the test body.
    cStoreContext& back;
};

TEST_F(MaintModesTest, EditModeOpensTheSetupPaneAndShowsThePublishColumns) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 登録日) VALUES (1, 0, 0, '2016/06/14')"_s);
    open(0);
    // The setup pane opens to its full height only when the window has room for it, so the window
    // is made tall before the pane's exact size is checked below.
    w->resize(1400, 1000);
    QApplication::processEvents();
    auto* grid = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    // Columns are looked up by key, so the test does not depend on their order in the grid.
    const auto hidden = [grid](const char* key) { return grid->ColHidden(grid->ColIndex(QString::fromUtf8(key))); };
    auto* split = ctl<QSplitter>(u"SSSplitter1(0)"_s);
    auto* del = ctl<QPushButton>(u"pbDel(0)"_s);
    EXPECT_TRUE(hidden("物件分類"));
    EXPECT_EQ(del->text(), u"　 削除実行"_s);
    // Icons have no comparison by content, so the icon is drawn at 16 x 16 and the images are
    // compared. The picture taken in delete mode serves twice: it must differ in edit mode and be
    // the same again after the way back.
    const auto picture = [del] { return del->icon().pixmap(16, 16).toImage(); };
    const QImage deletePicture = picture();
    EXPECT_FALSE(deletePicture.isNull());
    EXPECT_FALSE(ctl<QPushButton>(u"pbConditionReset(0)"_s)->isVisible()) << "delete mode from the opening";
    EXPECT_EQ(ctl<QPushButton>(u"rbnOperationMode(0)"_s)->text(), u"削除"_s);
    EXPECT_EQ(ctl<QPushButton>(u"rbnOperationMode(1)"_s)->text(), u"編集"_s);

    ctl<QPushButton>(u"rbnOperationMode(1)"_s)->click();
    QApplication::processEvents();
    for (const char* key : {"物件分類", "HP公開", "確認日", "物件公開"})
        EXPECT_FALSE(hidden(key)) << key;
    // Edit mode does not bring out each hidden column: the picture column stays hidden while the
    // four above appear.
    EXPECT_TRUE(hidden("画像公開"));
    EXPECT_EQ(del->text(), u"　 一括編集"_s);
    EXPECT_FALSE(picture().isNull());
    EXPECT_NE(picture(), deletePicture);
    EXPECT_TRUE(ctl<QPushButton>(u"pbConditionReset(0)"_s)->isVisible());
    auto* setup = ctl<QFrame>(u"fraSetup(0)"_s);
    EXPECT_TRUE(setup->isVisible());
    // Pane 1 of the splitter holds the setup frame. It opens to the frame's height plus 10 px, and
    // back in delete mode its size is 0.
    EXPECT_EQ(split->sizes().value(1), setup->height() + 10);

    ctl<QPushButton>(u"rbnOperationMode(0)"_s)->click();
    QApplication::processEvents();
    EXPECT_EQ(split->sizes().value(1), 0);
    EXPECT_EQ(picture(), deletePicture);
    EXPECT_TRUE(hidden("HP公開"));
    EXPECT_FALSE(ctl<QPushButton>(u"pbConditionReset(0)"_s)->isVisible());
}

// On the window's least size the property settings frame is taller than both panes: the
// settings pane stops where the list keeps its buttons and five rows, and scrolls to the
// rest; on a tall window it opens to the frame + 10 px (above).
TEST_F(MaintModesTest, OnALowWindowTheSettingsPaneLeavesTheListItsButtons) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 登録日) VALUES (1, 0, 0, '2016/06/14')"_s);
    open(0);
    w->show();
    QApplication::processEvents();
    auto* split = ctl<QSplitter>(u"SSSplitter1(0)"_s);
    QTest::mouseClick(ctl<QPushButton>(u"rbnOperationMode(1)"_s), Qt::LeftButton);
    QApplication::processEvents();
    auto* setup = ctl<QFrame>(u"fraSetup(0)"_s);
    const QList<int> sizes = split->sizes();
    // The precondition of the whole test. If the frame fitted into the setup and list panes
    // together, nothing would have to be cut short and the checks below would prove nothing.
    ASSERT_GT(setup->height() + 10, sizes.value(1) + sizes.value(2)) << "the frame alone is taller than both panes";
    auto* grid = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    for (const char* name : {"pbDel(0)", "rbnSelect(0)", "pbReset(0)", "pbSearch(0)"}) {
        auto* b = ctl<QWidget>(QString::fromLatin1(name));
        ASSERT_TRUE(b->isVisible()) << name;
        // isVisible stays true for a button that lies outside its window's edge, so the button's
        // rectangle is also translated into window coordinates and must lie wholly inside the
        // window.
        const QRect shown(b->mapTo(w, QPoint()), b->size());
        EXPECT_TRUE(w->rect().contains(shown)) << name;
    }
    // Strictly greater than the header and four rows, so at least part of a fifth row is in view.
    // With a header and rows of 20 px each, the grid would have to be taller than 100 px.
    EXPECT_GT(grid->height(), grid->horizontalHeader()->height() + 4 * grid->verticalHeader()->defaultSectionSize());
    auto* pane = qobject_cast<QScrollArea*>(split->widget(1));
    ASSERT_NE(pane, nullptr);
    // A scroll bar's maximum is above 0 only when the content is taller than the viewport, which
    // shows that the frame was kept at full height and not squeezed.
    EXPECT_GT(pane->verticalScrollBar()->maximum(), 0) << "the rest of the frame is a scroll away";
    // The bulk edit runs from the button the user sees.
    EXPECT_EQ(ctl<QPushButton>(u"pbDel(0)"_s)->text(), u"　 一括編集"_s);
}

// A bar dragged down past the list pane: the pane keeps its button row (全選択, the search,
// 削除実行 or 一括編集) in sight, in either mode and by either bar.
TEST_F(MaintModesTest, TheListPaneKeepsItsButtonsUnderTheBars) {
    // Bar 1 lies between the upper pane and the settings pane, bar 2 between the settings pane and
    // the list. In delete mode the settings pane has no height, yet either bar could push the list
    // pane down, so both are tried.
    const struct {
        const char* name;
        bool edit;
        int bar;
    } cases[] = {
        {"delete mode, the lower bar", false, 2},
        {"delete mode, the upper bar", false, 1},
        {"edit mode, the lower bar", true, 2},
    };
    // Inserted once, before the loop: each case opens the window anew on the same database, and a
    // second insert of number 1 would add nothing to the test.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 登録日) VALUES (1, 0, 0, '2016/06/14')"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(0);
        w->show();
        QApplication::processEvents();
        if (c.edit)
            QTest::mouseClick(ctl<QPushButton>(u"rbnOperationMode(1)"_s), Qt::LeftButton);
        QApplication::processEvents();
        auto* split = ctl<QSplitter>(u"SSSplitter1(0)"_s);
        dragSplitterBar(split, c.bar, 2000);
        auto* del = ctl<QPushButton>(u"pbDel(0)"_s);
        // The button's y counts from the top of its parent, so y plus height is its lower edge. A
        // button at 300 with a height of 30 needs a list pane of at least 330 px.
        EXPECT_GE(split->sizes().value(2), del->y() + del->height()) << "the button row stays in sight";
        w->close();
        QApplication::processEvents();
    }
}

// 条件リセット returns every ribbon to 削除; each run button then says 削除実行 and its
// run is the delete, never a delete under the bulk-edit caption.
TEST_F(MaintModesTest, ConditionResetLowersEveryRibbonAndTheRunButtonsFollow) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 登録日) VALUES (1, 0, 0, '2016/06/14')"_s);
    // It needs a name: an unnamed temporary would be destroyed at the end of this statement and
    // the fixture's store would be back before the window opens.
    const WithRights rights(store);
    open(0);
    w->resize(1400, 1000);
    w->SelectTab(1);
    QApplication::processEvents();
    // All three lists are put into edit mode, but only the reset button of list 0 is pressed
    // afterwards. The loop over the run buttons then proves that this one button resets the other
    // two lists as well.
    for (const char* ribbon : {"rbnOperationMode(1)", "rbnOperationModeG(1)", "rbnOperationModeC(1)"})
        ctl<QPushButton>(QString::fromLatin1(ribbon))->click();
    ctl<QPushButton>(u"pbConditionReset(0)"_s)->click();
    QApplication::processEvents();
    for (int e = 0; e < 3; ++e) {
        auto* del = ctl<QPushButton>(u"pbDel("_s + QString::number(e) + u')');
        EXPECT_EQ(del->text(), u"　 削除実行"_s) << e;
        EXPECT_EQ(VbControl::backColor(del), VbControl::bgr(255, 128, 128)) << e;
    }
    EXPECT_FALSE(ctl<QPushButton>(u"pbConditionReset(0)"_s)->isVisible());

    auto* grid = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    ASSERT_EQ(grid->Rows(), 2);
    // Column 1 is the check column, with ■ for a marked row and □ for an unmarked one. Row 0 is
    // the header, so the only property is in row 1.
    grid->setTextMatrix(1, 1, u"■"_s);
    // The handler records each box and answers Cancel. The run therefore stops at its question,
    // and the property must still be counted in the table at the end.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return MsgBox::vbCancel;
    });
    // Emptied just before the click, so that the count of one box speaks only of the run itself.
    boxes.clear();
    ctl<QPushButton>(u"pbDel(0)"_s)->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"物件情報削除"_s);
    EXPECT_TRUE(boxes[0].prompt.endsWith(u"よろしいですか？"_s)) << boxes[0].prompt.toStdString();
    EXPECT_EQ(db.openRecordset(u"SELECT COUNT(*) FROM T_取扱物件"_s, ldb::RecordsetKind::Snapshot).field(0).value().toInt(), 1);
}

TEST_F(MaintModesTest, ConditionResetPutsTheClassBoxOnNormalAndTheListFollows) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (1, 0, 0)"_s);
    // The second property is in the other table with class 2, so each setting of the class box
    // lists exactly one property and the number tells which table was read.
    db.execute(u"INSERT INTO T_不要物件 (物件番号, 物件分類, 種別) VALUES (2, 2, 0)"_s);
    const WithRights rights(store);
    open(0);
    w->SelectTab(1);
    auto* grid = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    const auto listed = [grid] {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, grid->ColIndex(u"物件番号"_s));
        return out;
    };
    ctl<VbComboBox>(u"cmbClass"_s)->setListIndex(1);  // 通常以外
    // Asserted before the reset: only if the list has really left 通常 does its return to property 1
    // show that the reset ran the query again.
    ASSERT_EQ(listed(), QStringList{u"2"_s});
    ctl<QPushButton>(u"rbnOperationMode(1)"_s)->click();
    ctl<QPushButton>(u"pbConditionReset(0)"_s)->click();
    EXPECT_EQ(ctl<VbComboBox>(u"cmbClass"_s)->text(), u"通常"_s);
    EXPECT_EQ(w->Builder().ClassPattern(), 0);
    EXPECT_EQ(listed(), QStringList{u"1"_s});
}

TEST_F(MaintModesTest, ThePropertySearchOpensOnTheListsClassWithItsLastConditions) {
    open(0);
    w->SelectTab(1);
    // The window is looked up afresh at each use, since the search is closed and opened again in
    // between and a pointer from the first time might no longer be valid. Only a visible window
    // counts, so a closed one that still exists is not found.
    const auto search = []() -> QWidget* {
        for (const auto& t : TestWindows::topLevel<QWidget>())
            if (t && t->objectName() == u"fEstSrchEx" && t->isVisible())
                return t.data();
        return nullptr;
    };
    ctl<VbComboBox>(u"cmbClass"_s)->setListIndex(1);  // 通常以外
    ctl<QPushButton>(u"pbSearch(0)"_s)->click();
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(search()->findChild<VbComboBox*>(u"cobClass"_s)->currentText(), u"通常以外"_s);
    search()->findChild<VbComboBox*>(u"cobHpUp"_s)->setListIndex(1);  // 公開
    search()->findChild<QPushButton*>(u"pbSearch"_s)->click();
    search()->findChild<QPushButton*>(u"pbClose"_s)->click();
    // The second opening must bring back both kinds of state: the class, which the form took from
    // the list's box the first time, and the publication condition, which was set only in the
    // search itself.
    ctl<QPushButton>(u"pbSearch(0)"_s)->click();
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(search()->findChild<VbComboBox*>(u"cobClass"_s)->currentText(), u"通常以外"_s);
    EXPECT_EQ(search()->findChild<VbComboBox*>(u"cobHpUp"_s)->currentText(), u"公開"_s);
}

// The search reset drops the last search's conditions, also when it has to put the class
// box back on 通常 first (whose own click runs the list).
TEST_F(MaintModesTest, SearchResetFromAnotherClassDropsTheSearchConditions) {
    for (int no : {1, 2, 3})
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (?, 0, 0)"_s, {no});
    open(0);
    FlexGrid* list = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    ASSERT_EQ(list->Rows(), 4);
    // With 0 the class box already stands on 通常 and the reset does not change it. With 1 the reset
    // has to move it, which runs the list on its own. Both ways must end with the same empty
    // conditions.
    for (int cls : {0, 1}) {
        ctl<VbComboBox>(u"cmbClass"_s)->setListIndex(cls);
        // Set after the class box, whose change runs the list. A condition that survived the reset
        // would list property 2 alone and give 2 rows, header included, in place of 4.
        w->Builder().setWhereParts(u"物件番号=2"_s);  // what a property search leaves
        ctl<QPushButton>(u"pbReset(0)"_s)->click();
        EXPECT_EQ(ctl<VbComboBox>(u"cmbClass"_s)->listIndex(), 0) << cls;
        EXPECT_TRUE(w->Builder().WhereParts().isEmpty()) << cls;
        EXPECT_EQ(list->Rows(), 4) << "all three properties listed again, class " << cls;
    }
}

TEST_F(MaintModesTest, SelectAllMarksAndUnmarksEveryRowAndSpringsBackOnAnEmptyList) {
    for (int no : {1, 2, 3})
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (?, 0, 0)"_s, {no});
    open(0);
    auto* grid = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    auto* select = ctl<QPushButton>(u"rbnSelect(0)"_s);
    ASSERT_EQ(grid->Rows(), 4);
    const auto marks = [grid] {
        QString out;
        for (int r = 1; r < grid->Rows(); ++r)
            out += grid->TextMatrix(r, 1);
        return out;
    };
    select->click();
    EXPECT_EQ(marks(), u"■■■"_s);
    EXPECT_EQ(select->text(), u"全解除"_s);
    bool owner = false;
    // CountSelectRows leaves the number of marked rows in the window's SelectCount and reports
    // owners through its second argument. It counts what the grid shows at that moment, so it has
    // to be called again after every change of the marks.
    w->CountSelectRows(0, owner);
    EXPECT_EQ(w->SelectCount, 3);
    select->click();
    EXPECT_EQ(marks(), u"□□□"_s);
    EXPECT_EQ(select->text(), u"全選択"_s);
    w->CountSelectRows(0, owner);
    EXPECT_EQ(w->SelectCount, 0);

    auto* agents = ctl<QPushButton>(u"rbnSelect(1)"_s);  // the agent list is empty
    // With no row to mark, the button must not stay pressed under the caption 全解除: it comes up
    // again by itself and keeps the caption 全選択.
    agents->click();
    EXPECT_FALSE(agents->isChecked());
    EXPECT_EQ(agents->text(), u"全選択"_s);
}

// The list is hidden while the run counts its marks, and shown again afterwards.
TEST_F(MaintModesTest, TheListIsHiddenWhileItsMarksAreCounted) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (1, 0, 0)"_s);
    const WithRights rights(store);
    open(0);
    w->SelectTab(1);
    w->show();
    QApplication::processEvents();
    auto* grid = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(grid->Rows(), 2);
    grid->setTextMatrix(1, 1, u"■"_s);
    // The watch starts after the window is on screen, so the showing of the grid at opening is not
    // recorded, and it stops before the checks.
    ShowHideEvents watch(grid);
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return MsgBox::vbCancel;
    });
    ctl<QPushButton>(u"pbDel(0)"_s)->click();
    watch.stop();
    // Exactly one hide and one show, in this order. The list comes back although the run is
    // cancelled at its question, so a cancelled run must not leave it hidden.
    EXPECT_EQ(watch.seen, (QList<QEvent::Type>{QEvent::Hide, QEvent::Show}));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(w->SelectCount, 1);
}

TEST_F(MaintModesTest, MarkedOwnersSetTheOwnerFlag) {
    // All are listed under 元付 (bit 1); 5 and 7 are owners too.
    const std::pair<int, int> agents[] = {{1, 1}, {2, 3}, {3, 5}, {4, 7}};
    // The roles are added bits, and the owner bit is 4: 5 is 4 + 1 and 7 is 4 + 2 + 1, while 3 is
    // 2 + 1 and no owner. Each value contains 1, so all four agents appear in the 元付 list.
    for (const auto& [no, roles] : agents)
        db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?, ?, ?)"_s, {no, roles, u"業者"_s + QString::number(no)});
    open(0);
    // The tab numbers are not the list numbers. Tab 1 shows the properties (list 0), tab 2 the
    // customers (list 2) and tab 3 the agents (list 1), which is why CountSelectRows is called
    // with 1 below.
    w->SelectTab(3);
    auto* grid = ctl<FlexGrid>(u"VSFlexGrid3"_s);
    ASSERT_GE(grid->Rows(), 2);
    const int noCol = grid->ColIndex(u"業者No"_s);
    // Writes a mark or an empty box into every row, so nothing remains from the case before. Rows
    // are matched by agent number, which makes the order of the list irrelevant.
    const auto markOnly = [&](const QList<int>& numbers) {
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setTextMatrix(r, 1, numbers.contains(grid->TextMatrix(r, noCol).toInt()) ? u"■"_s : u"□"_s);
    };
    // One owner among the marked agents is enough: 1 and 4 give true through agent 4 alone. No
    // marks at all give a count of 0 and no flag.
    const struct {
        QList<int> marked;
        bool owner;
    } cases[] = {{{1, 2}, false}, {{3}, true}, {{1, 4}, true}, {{}, false}};
    for (const auto& c : cases) {
        markOnly(c.marked);
        bool owner = false;
        w->CountSelectRows(1, owner);
        EXPECT_EQ(w->SelectCount, c.marked.size());
        EXPECT_EQ(owner, c.owner);
    }
    // A marked agent deleted meanwhile sets no flag.
    markOnly({3});
    // The grid still shows agent 3 as marked, but its record is gone. The flag stays false, so the
    // roles are taken from the table and not from the row on screen.
    db.execute(u"DELETE FROM 業者マスタ WHERE 業者No=3"_s);
    bool owner = false;
    w->CountSelectRows(1, owner);
    EXPECT_FALSE(owner);
}

TEST(MaintAgentLookup, FindsOnlyTheAgentOfTheRoleByItsExactName) {
    // Declared first and therefore destroyed last, after the database object that works in it.
    TempAppFolder folder;
    mShellKt::PrepareDatabases();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const struct {
        int no;
        int roles;
        const char* name;
    } agents[] = {{1, 1, "青葉不動産"}, {2, 2, "緑商事"}, {3, 3, "O'Brien"}, {4, 5, "山田"}};
    for (const auto& a : agents)
        db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?, ?, ?)"_s, {a.no, a.roles, QString::fromUtf8(a.name)});
    // GetGyosyaNo is given no database and reaches the data on its own, so the connection used for
    // the preparation is closed first.
    mShellKt::CloseObjects(db);
    // The expected number is 0 when no agent fits. A name needs the right role (青葉不動産 has 1, so it
    // is not found as 客付) and must match in full (青葉 finds nothing). Agent 3 has both roles and an
    // apostrophe in its name, which must not break the query. Agent 4 with 5 = 4 + 1 is still
    // found as 元付.
    const struct {
        const char* name;
        const char* role;
        qint64 no;
    } cases[] = {{"青葉不動産", "元付", 1}, {"青葉不動産", "客付", 0}, {"緑商事", "客付", 2}, {"緑商事", "元付", 0},
                 {"O'Brien", "元付", 3},   {"O'Brien", "客付", 3},   {"山田", "元付", 4},     {"青葉", "元付", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(fDBDel::GetGyosyaNo(QString::fromUtf8(c.name), QString::fromUtf8(c.role)), c.no) << c.name << c.role;
}

TEST_F(MaintModesTest, PublishInputsColourAndCoupleAndTellWhatTheyDo) {
    open(0);
    auto* hp = ctl<QPushButton>(u"rbnHpUp"_s);
    boxes.clear();
    hp->setChecked(true);
    EXPECT_EQ(hp->text(), u"ＨＰ公開"_s);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"ＨＰ公開に設定すると画像の公開チェックが動画を含めて公開に設定されます。"_s);
    // A reset sets it up again without a word.
    boxes.clear();
    // The reset lifts the button by changing its state, the same way the notice was triggered
    // above, so the empty box list shows that the reset keeps the notice back.
    ctl<QPushButton>(u"pbConditionReset(0)"_s)->click();
    EXPECT_FALSE(hp->isChecked());
    EXPECT_TRUE(boxes.isEmpty());

    auto* property = ctl<VbComboBox>(u"cboBukkenKokai"_s);
    auto* pictures = ctl<VbComboBox>(u"cboGazoKokai"_s);
    property->setEnabled(true);
    pictures->setEnabled(true);
    // Property setting 2 raises the pictures from 0 to 1, and 3 lowers them from 1 to 0. Settings
    // 1 and 0 leave the pictures as they were.
    const struct {
        int property;
        int picturesBefore;
        int picturesAfter;
    } cases[] = {{2, 0, 1}, {3, 1, 0}, {1, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        // The property goes to 0 before the pictures are set. Were it still at 2 from the case
        // before, the pictures would be held at 1 and the starting value 0 could not be set.
        property->setListIndex(0);
        pictures->setListIndex(c.picturesBefore);
        property->setListIndex(c.property);
        EXPECT_EQ(pictures->listIndex(), c.picturesAfter) << c.property;
    }
    property->setListIndex(2);
    pictures->setListIndex(0);  // held at 会員公開 while the property is 会員公開
    EXPECT_EQ(pictures->listIndex(), 1);
}

TEST_F(MaintModesTest, TheCustomerSearchFileGetsTheKindFlagsOnlyWhenItExists) {
    FeatureWindows::registerAll();  // the customer search, also when this test runs alone
    open(0);
    const QString items = AppEnv::nativePath(SettingsPaths::systemFile(u"ta-roCustSrchItems.ini"_s));
    w->SelectTab(2);
    ASSERT_FALSE(QFile::exists(items));
    QList<QWidget*> opened;
    ctl<QPushButton>(u"pbSearch(2)"_s)->click();
    EXPECT_FALSE(QFile::exists(items));  // no file is made
    EXPECT_FALSE(w->isVisible()) << "the window hides while the customer search is open";
    // The search is closed through its close box, as a user would do it, because the return of the
    // maintenance window hangs on that closing. Whatever dialog is open is taken, whether found by
    // class or by name.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != w && top->isVisible() && (top->inherits("QDialog") || top->objectName() == u"fCustSrch"))
            TestWindows::pressCloseBox(top);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible()) << "closing the search shows the window again";
    w->show();

    // Creates the file with a value that the search button has to replace. After the click chkType
    // must read 0, so the 9 shows that the flag was really written.
    ASSERT_TRUE(IniFile::writeString(items, u"Items", u"chkType", u"9"_s));
    ctl<QPushButton>(u"rbnSyubetu(1)"_s)->setChecked(false);
    ctl<QPushButton>(u"pbSearch(2)"_s)->click();
    // The next reads must come from the file and not from values remembered before the click.
    IniFile::clearCache();
    QStringList flags;
    // The default ? cannot be mistaken for a flag, so a key that was not written shows up as such.
    // Ribbons 0 to 3 go to chkType2 to chkType5 in order, and with ribbon 1 up only chkType3 is 0
    // among them.
    for (const char* key : {"chkType", "chkType2", "chkType3", "chkType4", "chkType5"})
        flags << IniFile::readString(items, u"Items"_s, QString::fromLatin1(key), u"?"_s);
    EXPECT_EQ(flags, QStringList({u"0"_s, u"1"_s, u"0"_s, u"1"_s, u"1"_s}));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != w && top->isVisible() && (top->inherits("QDialog") || top->objectName() == u"fCustSrch"))
            TestWindows::pressCloseBox(top);
    QApplication::processEvents();
    w->show();

    // A file that refuses the kinds: told, and the search does not open with other ones.
    ctl<QPushButton>(u"rbnSyubetu(1)"_s)->setChecked(true);
    boxes.clear();
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return MsgBox::vbOK;
    });
    {
        // The refusal lasts only for this block, so the file can be read normally again in the
        // last check.
        RefusedSettingsFile refused(items);
        QTest::mouseClick(ctl<QPushButton>(u"pbSearch(2)"_s), Qt::LeftButton);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(u"75"_s)) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(w->isVisible());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->objectName() == u"fCustSrch");
    EXPECT_EQ(IniFile::readString(items, u"Items"_s, u"chkType2"_s, u"?"_s), u"1"_s);
}

} // namespace

namespace {

TEST(MaintCustomerKinds, RibbonsGiveTheirKindCondition) {
    // The ribbons do not stand in the order of the kind values: from left to right they mean 0, 3,
    // 1 and 2. Terms follow the ribbons, so the first three down give 0, 3, 1. All four down give
    // the full condition in numeric order, and so does none, which means that no ribbon filters
    // nothing out. A single kind comes without parentheses.
    const struct {
        std::array<bool, 4> down;  // 通常, 商談中, 成約済, 客止め
        const char* condition;
    } cases[] = {
        {{true, true, true, true}, "(顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)"},
        {{false, false, false, false}, "(顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)"},
        {{false, false, true, false}, "顧客種別=1"},
        {{true, false, true, false}, "(顧客種別=0 OR 顧客種別=1)"},
        {{true, true, true, false}, "(顧客種別=0 OR 顧客種別=3 OR 顧客種別=1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fDBDel::CustKindCondition(c.down), QString::fromUtf8(c.condition)) << c.condition;
}

TEST(MaintCustomerKinds, TheOldConditionIsFoundByItsTermsAndTheRestSurvives) {
    // Raising 成約済, then 客止め, then 商談中, then the last ribbon, after a reset.
    QString sql = u"SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3) AND 担当者='佐藤'"_s;
    const struct {
        std::array<bool, 4> down;
        const char* where;
    } steps[] = {
        {{true, true, false, true}, "(顧客種別=0 OR 顧客種別=3 OR 顧客種別=2)"},
        {{true, true, false, false}, "(顧客種別=0 OR 顧客種別=3)"},
        {{true, false, false, false}, "顧客種別=0"},
        {{false, false, false, false}, "(顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)"},
    };
    for (const auto& s : steps) {
        // Each step works on the query the step before left, so the replacement must recognise
        // every form CustKindCondition can write: four terms, three, two, and the single 顧客種別=0
        // without parentheses that the last step finds. The condition on 担当者 behind it must come
        // through each time.
        sql = fDBDel::ReplaceCustKindCondition(sql, fDBDel::CustKindCondition(s.down));
        EXPECT_EQ(sql, u"SELECT * FROM 顧客マスタ WHERE "_s + QString::fromUtf8(s.where) + u" AND 担当者='佐藤'"_s);
    }
    // A query without a kind condition stays as it is.
    EXPECT_EQ(fDBDel::ReplaceCustKindCondition(u"SELECT * FROM 顧客マスタ"_s, u"顧客種別=1"_s), u"SELECT * FROM 顧客マスタ"_s);
}

TEST_F(MaintModesTest, RibbonsFollowTheQueryAndAClickRefilters) {
    open(0);
    w->SelectTab(2);
    CustListQuery.Sql = u"SELECT * FROM 顧客マスタ WHERE 顧客種別=1"_s;
    // The ribbons are set from the query here, the reverse of a click. Kind 1 belongs to ribbon 2,
    // so that one alone goes down. Setting the ribbons must not count as clicking them, or the
    // query would be rewritten; the check after it holds this.
    w->rbnSyubetuRefresh();
    QStringList down;
    for (int i = 0; i < 4; ++i)
        if (ctl<QPushButton>(u"rbnSyubetu("_s + QString::number(i) + u')')->isChecked())
            down << QString::number(i);
    EXPECT_EQ(down, QStringList({u"2"_s}));  // 成約済
    EXPECT_EQ(CustListQuery.Sql, u"SELECT * FROM 顧客マスタ WHERE 顧客種別=1"_s);
    // Ribbon 0 joins ribbon 2, which is still down, so the new condition has kinds 0 and 1.
    ctl<QPushButton>(u"rbnSyubetu(0)"_s)->click();
    EXPECT_EQ(CustListQuery.Sql, u"SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=1)"_s);
}

} // namespace

namespace {

class MaintListsTest : public MaintWindowTest {
protected:
    // Presses the mouse on one cell of the grid and releases it on another (grid rows and
    // columns count the header row and the number column).
    static void drag(FlexGrid* g, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers mods = {}) {
        // The point holds the column in x and the row in y. The model counts neither the header
        // row nor the number column, so cell (1, 3) becomes model row 2, column 0.
        const auto at = [g](QPoint cell) { return g->visualRect(g->model()->index(cell.y() - 1, cell.x() - 1)).center(); };
        QTest::mousePress(g->viewport(), button, mods, at(from));
        QTest::mouseMove(g->viewport(), at(to));
        QTest::mouseRelease(g->viewport(), button, mods, at(to));
    }
    // One character for each data row from the top, so a whole state of the list can be compared
    // as one string.
    static QString marks(FlexGrid* g) {
        QString out;
        for (int r = 1; r < g->Rows(); ++r)
            out += g->TextMatrix(r, 1);
        return out;
    }
    void properties(int count) {
        for (int no = 1; no <= count; ++no)
            db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (?, 0, 0)"_s, {no});
    }
    // The property list of count properties in a window large enough to show every row.
    FlexGrid* propertyList(int count) {
        // The rows go in before the window opens, because its list is filled at the opening.
        properties(count);
        open(0);
        w->resize(1400, 1000);
        QApplication::processEvents();
        return ctl<FlexGrid>(u"VSFlexGrid1"_s);
    }
};

TEST_F(MaintListsTest, PressAndReleaseInvertTheRowsBetweenThem) {
    FlexGrid* g = propertyList(8);
    ASSERT_EQ(g->Rows(), 9);
    g->setTextMatrix(5, 1, u"■"_s);
    // Every row from 3 to 7 is inverted, not just marked: 3, 4, 6 and 7 gain a mark, and row 5,
    // marked beforehand, loses it.
    drag(g, {1, 3}, {1, 7});
    EXPECT_EQ(marks(g), u"□□■■□■■□"_s);
    drag(g, {1, 7}, {1, 3});  // the other way inverts them back
    EXPECT_EQ(marks(g), u"□□□□■□□□"_s);
    drag(g, {1, 2}, {1, 2}, Qt::RightButton);  // the property list ignores the right button
    EXPECT_EQ(marks(g), u"□□□□■□□□"_s);
    // Space marks only in the check column.
    g->setFocus();
    g->setRow(1);
    g->setCol(1);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->TextMatrix(1, 1), u"■"_s);
    g->setCol(2);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->TextMatrix(1, 1), u"■"_s);
}

// A 選択 cell ticked by a click, and so the current cell, shows its mark as a ticked cell of
// another row does; Space then unticks it, seen.
TEST_F(MaintListsTest, TheCurrentCellShowsItsMarkAsTheOtherRows) {
    FlexGrid* g = propertyList(5);
    ASSERT_EQ(g->Rows(), 6);
    // The current cell can be drawn differently in an active window, so the pictures are compared
    // only once the window is active.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    g->setTextMatrix(3, 1, u"■"_s);
    drag(g, {1, 1}, {1, 1});
    ASSERT_EQ(g->TextMatrix(1, 1), u"■"_s);
    ASSERT_EQ(g->Row(), 1);
    ASSERT_EQ(g->Col(), 1);
    // rows 1, 3 and 5 in the same colour (every other row is coloured)
    const auto drawn = [g](int row) {
        const QRect cell = g->visualRect(g->model()->index(row - 1, 0));
        // Three pixels are cut off on each side, so that lines and frames at the cell's edge do
        // not count, only its mark and background. The common format makes the images comparable
        // pixel by pixel.
        return g->viewport()->grab(cell.adjusted(3, 3, -3, -3)).toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(drawn(1), drawn(3)) << "ticked, as the ticked row 3";
    EXPECT_NE(drawn(1), drawn(5));
    QTest::keyClick(g, Qt::Key_Space);
    ASSERT_EQ(g->TextMatrix(1, 1), u"□"_s);
    EXPECT_EQ(drawn(1), drawn(5)) << "unticked, as the unticked row 5";
    // the coloured rows: row 2 current
    g->setTextMatrix(4, 1, u"■"_s);
    // The click marks row 2 and makes it current. It is compared with row 4, which has the same
    // background and was marked without being current.
    drag(g, {1, 2}, {1, 2});
    ASSERT_EQ(g->TextMatrix(2, 1), u"■"_s);
    EXPECT_EQ(drawn(2), drawn(4));
}

// A release with Shift writes the released row's new mark into every row of the
// selection the Shift+click made, from the row clicked before.
TEST_F(MaintListsTest, AShiftClickMarksEveryRowOfTheSelection) {
    FlexGrid* g = propertyList(8);
    ASSERT_EQ(g->Rows(), 9);
    drag(g, {1, 3}, {1, 3});
    EXPECT_EQ(marks(g), u"□□■□□□□□"_s);
    // Row 6 was empty and becomes marked, and this new mark goes into rows 3 to 6. Inverting them
    // one by one would instead have cleared row 3.
    drag(g, {1, 6}, {1, 6}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(std::min(g->Row(), g->RowSel()), 3);
    EXPECT_EQ(marks(g), u"□□■■■■□□"_s);
    // Released on a marked row, the rows of the selection lose their marks.
    drag(g, {1, 4}, {1, 4}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(marks(g), u"□□□□■■□□"_s);
}

TEST_F(MaintListsTest, TheSortOfAColumnIsKeptForTheNextQuery) {
    // The key of the line column is a configured name, so it has to be set before the lookup can
    // translate 路線 into the field 沿線.
    ConfigSetting.TrainNm = u"路線"_s;
    // Some grid keys differ from the field behind them and are translated, others such as 賃料 pass
    // unchanged. An empty result means that no sort is kept for the column, as for メモ and 特色.
    const struct {
        const char* key;
        const char* column;
    } cases[] = {{"路線", "沿線"}, {"物件公開", "公開オプション"}, {"管理費", "共益費_管理費"}, {"償却単位", "敷引_償却単位"},
                 {"メモ", ""},     {"特色", ""},             {"賃料", "賃料"}};
    for (const auto& c : cases)
        EXPECT_EQ(fDBDel::PropertySortColumn(QString::fromUtf8(c.key)), QString::fromUtf8(c.column)) << c.key;
}

TEST_F(MaintListsTest, AHeaderSortOrdersTheRowsAndBreaksTiesByNumber) {
    // Both names occur twice and the numbers are entered out of order. A holds 9 and 30, B holds 2
    // and 10, which gives 9, 30, 2, 10. Ties compared as text would put 30 before 9 and 10 before
    // 2.
    for (const auto& [no, name] : {std::pair{10, "B"}, std::pair{9, "A"}, std::pair{2, "B"}, std::pair{30, "A"}})
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 物件名) VALUES (?, 0, 0, ?)"_s, {no, QString::fromUtf8(name)});
    open(0);
    auto* g = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    const int nameCol = g->ColIndex(u"物件名"_s);
    const int noCol = g->ColIndex(u"物件番号"_s);
    w->ListSortKept(0, *g, nameCol, 1);
    QStringList order;
    for (int r = 1; r < g->Rows(); ++r)
        order << g->TextMatrix(r, noCol);
    EXPECT_EQ(order, QStringList({u"9"_s, u"30"_s, u"2"_s, u"10"_s}));
    // Only the clicked column is kept for the next query; the tie-break by number is not part of
    // it.
    EXPECT_EQ(w->Builder().SortParts(), u"物件名"_s);
}

TEST_F(MaintListsTest, ARegisterThatClosedBringsItsRowUpToDate) {
    properties(3);
    open(0);
    auto* g = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    ASSERT_EQ(g->Rows(), 4);
    const int noCol = g->ColIndex(u"物件番号"_s);
    // FindRow gives -1 when no row fits, and row 0 is the header, so a found property is always
    // above 0.
    const int row = g->FindRow(u"2"_s, 1, noCol);
    ASSERT_GT(row, 0);
    g->setRow(row);
    w->SelectedBukkenNo = 2;
    // Renamed: the row shows the new name.
    db.execute(u"UPDATE T_取扱物件 SET 物件名='新名称' WHERE 物件番号=2"_s);
    w->Check_Est_Status();
    EXPECT_EQ(g->TextMatrix(row, g->ColIndex(u"物件名"_s)), u"新名称"_s);
    // Contracted: no longer 通常, so the row goes; the others stay.
    db.execute(u"INSERT INTO T_不要物件 SELECT * FROM T_取扱物件 WHERE 物件番号=2"_s);
    // The property moves to the other table and gets class 2 there. Its record still exists, but
    // it no longer belongs to a list of 通常, so the row must go rather than be refreshed.
    db.execute(u"DELETE FROM T_取扱物件 WHERE 物件番号=2"_s);
    db.execute(u"UPDATE T_不要物件 SET 物件分類=2 WHERE 物件番号=2"_s);
    w->Check_Est_Status();
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->FindRow(u"2"_s, 1, noCol), -1);
    // A deleted property leaves the list alone.
    db.execute(u"DELETE FROM T_不要物件 WHERE 物件番号=2"_s);
    w->SelectedBukkenNo = 2;
    w->Check_Est_Status();
    EXPECT_EQ(g->Rows(), 3);
}

TEST_F(MaintListsTest, ADoubleClickOpensOnlyFromAKeyColumnOfAnExistingProperty) {
    properties(1);
    open(0);
    auto* g = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    // Deleted after the opening, so the row is still on screen while the record is gone.
    db.execute(u"DELETE FROM T_取扱物件 WHERE 物件番号=1"_s);  // deleted by another user meanwhile
    boxes.clear();
    g->setRow(1);
    g->setCol(g->ColIndex(u"登録日"_s));
    w->ListDblClick(0);
    // An attempt to open the missing property would have raised the message, so its absence shows
    // that the double click on 登録日 tried nothing.
    EXPECT_TRUE(boxes.isEmpty());  // not a key column
    w->OpenPropertyFromList(1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"物件番号：1は「削除」されています！！"_s);
    EXPECT_EQ(boxes[0].title, u"物件データチェック"_s);
    EXPECT_TRUE(w->isVisible());
}

// An owner agent opened from its list: the hourglass is on from the start, the owner
// notice and the password come with the normal pointer, and a refused password leaves
// no hourglass and nothing opened.
TEST_F(MaintListsTest, AnOwnerAgentsPasswordComesUnderTheHourglassAndARefusalEndsIt) {
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (4, 7, '渋谷オーナー')"_s);
    open(0);
    w->SelectTab(3);
    auto* g = ctl<FlexGrid>(u"VSFlexGrid3"_s);
    ASSERT_GE(g->Rows(), 2);
    g->setRow(1);
    g->setCol(g->ColIndex(u"業者No"_s));
    QStringList seen;
    // Each entry records whether the box came during a wait and whether an override cursor was
    // showing at that moment. Both handlers write to the same list, so the order of notice and
    // password is tested too.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        seen << r.title + (MsgBox::cameDuringWait() ? u"|during the wait"_s : QString())
                    + (QApplication::overrideCursor() ? u"|hourglass shown"_s : QString());
        return int(MsgBox::vbOK);
    });
    // Arranged before the double click, because a modal dialog does not return control to the test
    // until it is closed.
    TestDialogs::whenModal<dPassInp>([&](dPassInp* d) {
        seen << u"password"_s + (MsgBox::cameDuringWait() ? u"|during the wait"_s : QString())
                    + (QApplication::overrideCursor() ? u"|hourglass shown"_s : QString());
        d->cmdCancel_Click();
    });
    w->ListDblClick(1);
    // Both entries say that a wait was on, and neither ends in the hourglass: the pointer was
    // normal while the user had to answer.
    EXPECT_EQ(seen, (QStringList{u"業者表示|during the wait"_s, u"password|during the wait"_s}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->isVisible());
}

} // namespace

namespace {

TEST(MaintMerges, CheckCodesAndNamesMergeByMode) {
    // Pads the given start with zeros to full length: code("01") is 01 followed by 198 zeros.
    const auto code = [](const char* lead, int length = 200) { return QString::fromLatin1(lead).leftJustified(length, u'0'); };
    // Each position is one check. An empty stored code counts as all zeros. Removing 01 from 0110
    // clears the second position and leaves 001. A long code comes out at 200 characters, also
    // from 300 stored ones. A short one comes out at two: 0010 with the first position added gives
    // 10, and the third is dropped.
    const struct {
        QString stored, added;
        bool add, longCode;
        QString merged;
    } codes[] = {
        {QString(), code("01"), true, true, code("01")},
        {u"0110"_s, code("01"), false, true, code("001")},
        {u"0010"_s, code("1"), true, false, u"10"_s},
        {code("1", 300), code("0"), true, true, code("1")},
    };
    for (const auto& c : codes)
        EXPECT_EQ(fDBDel::MergeCheckCode(c.stored, c.added, c.add, c.longCode), c.merged) << c.stored.left(8).toStdString();
    // Whole names are compared, so ペット does not touch ペット可. Adding skips names already there: A、B
    // with B、C gives A、B、C. Removing takes out one occurrence for one name, so A、B、A without A
    // leaves B、A. Empty entries survive an addition, but a removal drops them.
    const struct {
        const char* stored;
        const char* other;
        const char* added;
        const char* removed;
    } names[] = {
        {"", "A、B", "A、B", ""},      {"A、B", "B、C", "A、B、C", "A"}, {"A", "", "A", "A"},
        {"ペット可", "ペット", "ペット可", "ペット可"}, {"A、B、A", "A", "A、B、A", "B、A"}, {"a、B", "A", "a、B、A", "B"},  // added with case, removed without
        {"A、、B", "", "A、、B", "A、B"},
    };
    for (const auto& n : names) {
        EXPECT_EQ(fDBDel::AddCheckNames(QString::fromUtf8(n.stored), QString::fromUtf8(n.other)), QString::fromUtf8(n.added)) << n.stored;
        EXPECT_EQ(fDBDel::RemoveCheckNames(QString::fromUtf8(n.stored), QString::fromUtf8(n.other)), QString::fromUtf8(n.removed)) << n.stored;
    }
}

} // namespace
