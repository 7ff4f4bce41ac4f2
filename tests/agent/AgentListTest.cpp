// The agent list as a user meets it: the columns and counts of each tab, the marks of
// the 客付 tab and the select-all ribbon, header sorting with the query run again in
// the same order, the column menu, and the layout file with its frozen columns.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

#include "agent/AgentListFixture.h"
#include "core/dialogs/MessageWindow.h"
#include "shell/startup/dAboutBox.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "platform/db/Recordset.h"

namespace {

class AgentList : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        addAgentRow(0, 1, u"なし"_qs, QString());
        addAgentRow(1, 1, u"元付商事"_qs, u"03-1111"_qs, u"住所='東京都港区',業者メモ='メモ1',FAX送信日='2026/05/01'"_qs);
        addAgentRow(2, 2, u"客付不動産"_qs, u"03-2222"_qs, u"住所='東京都品川区'"_qs);
        addAgentRow(3, 6, u"客付大家"_qs, u"03-3333"_qs, u"住所='東京都港区',自宅郵便番号='105-0001',自宅住所='港区虎ノ門'"_qs);
        addAgentRow(4, 7, u"全部興業"_qs, u"03-4444"_qs, u"住所='東京都渋谷区',FAX送信日='2026/04/01'"_qs);
        addAgentRow(5, 5, u"元付大家"_qs, u"03-5555"_qs, u"住所='東京都港区'"_qs);
        // Agent 1 lists two properties and one in negotiation; agent 5 owns one contracted.
        addProperty(u"T_取扱物件"_qs, 101, 1, 0, 0);
        addProperty(u"T_取扱物件"_qs, 102, 1, 0, 5);
        db.execute(u"INSERT INTO T_不要物件 (物件番号,種別,物件分類,物件名,元付業者No,客付業者No,オーナーNo) VALUES (201,0,1,'x',1,0,0)"_qs);
        db.execute(u"INSERT INTO T_不要物件 (物件番号,種別,物件分類,物件名,元付業者No,客付業者No,オーナーNo) VALUES (202,0,2,'y',4,0,5)"_qs);
    }
};

TEST_F(AgentList, EachTabListsItsAgentsWithItsColumns) {
    fAgentMastEx* w = openRegister();
    FlexGrid* grid = w->gyosyaGrid();
    auto label = [w] { return w->ctl<QLabel>(u"lblSrchCnt"_qs)->text(); };
    auto shown = [grid](const QString& key) { return grid->ColIndex(key) > 0 && !grid->ColHidden(grid->ColIndex(key)); };

    // 元付: the listing kinds with their counts, no selection column, no home columns.
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"1"_qs, u"4"_qs, u"5"_qs}));
    EXPECT_EQ(column(w, u"業者種別"_qs), (QStringList{u"元付"_qs, u"元・客・オ"_qs, u"元・オ"_qs}));
    EXPECT_EQ(column(w, u"通常"_qs), (QStringList{u"2"_qs, QString(), QString()}));
    EXPECT_EQ(column(w, u"商談中"_qs), (QStringList{u"1"_qs, QString(), QString()}));
    EXPECT_EQ(column(w, u"成約済"_qs), (QStringList{QString(), u"1"_qs, QString()}));
    EXPECT_EQ(column(w, u"メモ"_qs).value(0), u"メモ1"_qs);
    EXPECT_EQ(column(w, u"Fax送信日"_qs).value(1), u"2026/04/01"_qs);
    EXPECT_EQ(grid->ColIndex(u"選択"_qs), -1);
    EXPECT_EQ(grid->Cols(), 30);
    EXPECT_TRUE(shown(u"通常"_qs));
    EXPECT_FALSE(shown(u"自宅住所"_qs));
    EXPECT_EQ(label(), u"3社"_qs);
    EXPECT_TRUE(w->data(1)->recordSource().endsWith(u" ORDER BY [業者No] ASC"_qs)) << w->data(1)->recordSource().toStdString();

    // 客付: the selection column first and centred, unmarked; no counts.
    selectTab(w, 2);
    EXPECT_EQ(grid->ColKey(1), u"選択"_qs);
    EXPECT_EQ(grid->ColAlignment(1), 4);
    EXPECT_EQ(column(w, u"選択"_qs), (QStringList(3, u"□"_qs)));
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"2"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(column(w, u"業者種別"_qs), (QStringList{u"客付"_qs, u"客・オ"_qs, u"元・客・オ"_qs}));
    EXPECT_FALSE(shown(u"通常"_qs));
    EXPECT_FALSE(shown(u"部屋止"_qs));
    EXPECT_EQ(grid->Cols(), 31);
    EXPECT_EQ(label(), u"3社"_qs);

    // オーナー: the home columns under their headers, the owner counts.
    selectTab(w, 3);
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"3"_qs, u"4"_qs, u"5"_qs}));
    const int homePost = grid->ColIndex(u"自宅郵便番号"_qs);
    EXPECT_EQ(grid->TextMatrix(0, homePost), u"自宅郵便番号"_qs);
    EXPECT_EQ(grid->TextMatrix(1, homePost), u"105-0001"_qs);
    EXPECT_EQ(grid->TextMatrix(0, grid->ColIndex(u"自宅住所"_qs)), u"自宅住所"_qs);
    EXPECT_EQ(column(w, u"自宅住所"_qs).value(0), u"港区虎ノ門"_qs);
    EXPECT_TRUE(shown(u"自宅住所"_qs));
    EXPECT_EQ(column(w, u"通常"_qs), (QStringList{QString(), QString(), u"1"_qs}));
    EXPECT_EQ(column(w, u"成約済"_qs), (QStringList{QString(), QString(), u"1"_qs}));

    // Data1 holds the list in the grid's order, on its first agent.
    ldb::Recordset rs = w->data(1)->recordset();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs[u"業者No"_qs].toLong(), 3);

    // Kind names of every value; an empty result shows the header row and "0社".
    for (const auto& [kinds, name] : std::initializer_list<std::pair<int, QString>>{
             {0, u"不明"_qs}, {1, u"元付"_qs}, {3, u"元・客"_qs}, {4, u"オーナー"_qs}, {6, u"客・オ"_qs}, {8, u"不明"_qs}})
        EXPECT_EQ(fAgentMastEx::GyosyaKindName(kinds), name);
    GyosyaListQuery = u"SELECT * FROM 業者マスタ WHERE 業者No>0"_qs;
    w->DBQuery_Search_G(GyosyaListQuery, QString(), QString());
    w->GyosyaList_Get(GyosyaListQuery);
    addAgentRow(9, 8, u"不明商会"_qs, QString());
    w->GyosyaList_Get(GyosyaListQuery);
    EXPECT_EQ(column(w, u"業者種別"_qs).last(), u"不明"_qs);
    const int none = w->DBQuery_Search_G(GyosyaListQuery + u" AND 業者No>100"_qs, QString(), QString());
    w->GyosyaList_Get(GyosyaListQuery + u" AND 業者No>100"_qs);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(label(), u"0社"_qs);
}

// The rows are written under the notice; a list without rows shows none.
TEST_F(AgentList, TheRowsAreWrittenUnderTheNotice) {
    fAgentMastEx* w = openRegister();
    QStringList notices;
    MessageWindow::install(
        [&](const QString& message, const QString& title, int icon) {
            notices << message + u'|' + title + u'|' + QString::number(icon) + u'|' +
                           QString::number(w->gyosyaGrid()->Rows());
            dAboutBox::ShowWindow(message, title, icon);
        },
        [&] {
            notices << u"close|"_qs + QString::number(w->gyosyaGrid()->Rows());
            dAboutBox::CloseWindow();
        });
    const auto reinstall = qScopeGuard([] { MessageWindow::install(&dAboutBox::ShowWindow, &dAboutBox::CloseWindow); });
    w->GyosyaList_Get(GyosyaListQuery);
    EXPECT_EQ(notices, (QStringList{u"業者一覧を更新中・・・|業者マスタ|2|1"_qs, u"close|4"_qs}));
    EXPECT_EQ(dAboutBox::current(), nullptr);

    notices.clear();
    w->GyosyaList_Get(GyosyaListQuery + u" AND 業者No=999"_qs);
    EXPECT_EQ(w->gyosyaGrid()->Rows(), 1);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
}

TEST_F(AgentList, MarksToggleByClickAndTheRibbonMarksAllOrSpringsBack) {
    fAgentMastEx* w = openRegister();
    FlexGrid* grid = w->gyosyaGrid();
    auto* all = w->ctl<QToolButton>(u"RbnAllGyousya"_qs);

    // 元付: a click selects the whole row and marks nothing.
    clickCell(grid, 2, grid->ColIndex(u"業者名"_qs));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->ColSel(), grid->Cols() - 1);

    selectTab(w, 2);
    clickCell(grid, 2, 1);
    EXPECT_EQ(column(w, u"選択"_qs), (QStringList{u"□"_qs, u"■"_qs, u"□"_qs}));
    EXPECT_EQ(w->GyosyaListRow, 2);
    clickCell(grid, 2, 1);
    EXPECT_EQ(column(w, u"選択"_qs), (QStringList(3, u"□"_qs)));
    clickCell(grid, 3, grid->ColIndex(u"住所"_qs));
    EXPECT_EQ(column(w, u"選択"_qs), (QStringList(3, u"□"_qs)));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->ColSel(), grid->Cols() - 1);

    all->click();
    EXPECT_EQ(column(w, u"選択"_qs), (QStringList(3, u"■"_qs)));
    EXPECT_EQ(all->text(), u"全解除"_qs);
    all->click();
    EXPECT_EQ(column(w, u"選択"_qs), (QStringList(3, u"□"_qs)));
    EXPECT_EQ(all->text(), u"全選択"_qs);

    // A fill releases the ribbon; on an empty list it springs back.
    all->click();
    w->GyosyaList_Get(GyosyaListQuery);
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(column(w, u"選択"_qs), (QStringList(3, u"□"_qs)));
    w->GyosyaList_Get(GyosyaListQuery + u" AND 業者No>100"_qs);
    all->click();
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(all->text(), u"全選択"_qs);
}

TEST_F(AgentList, HeaderSortsTheRowsAndRunsTheQueryInTheSameOrder) {
    fAgentMastEx* w = openRegister();
    FlexGrid* grid = w->gyosyaGrid();
    auto source = [w] {
        const QString s = w->data(1)->recordSource();
        return s.mid(s.lastIndexOf(u" ORDER BY "_qs));
    };
    clickHeader(grid, grid->ColIndex(u"住所"_qs));
    EXPECT_EQ(source(), u" ORDER BY [住所] ASC,[業者No] ASC"_qs);
    clickHeader(grid, grid->ColIndex(u"住所"_qs));
    EXPECT_EQ(source(), u" ORDER BY [住所] DESC,[業者No] DESC"_qs);
    EXPECT_EQ(GyosyaSortItems, u"住所"_qs);
    EXPECT_EQ(GyosyaSortOrder, u"DESC"_qs);
    // Equal addresses keep the numbers in the query's direction.
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"5"_qs, u"1"_qs, u"4"_qs}));
    ldb::Recordset rs = w->data(1)->recordset();
    QStringList queried;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        queried << rs[u"業者No"_qs].text();
    EXPECT_EQ(queried, column(w, u"業者No"_qs));

    // The memo column never sorts; Fax作成日 sorts by FAX送信日.
    clickHeader(grid, grid->ColIndex(u"メモ"_qs));
    EXPECT_EQ(source(), u" ORDER BY [住所] DESC,[業者No] DESC"_qs);
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"5"_qs, u"1"_qs, u"4"_qs}));
    clickHeader(grid, grid->ColIndex(u"Fax送信日"_qs));
    EXPECT_EQ(source(), u" ORDER BY [FAX送信日] ASC,[業者No] ASC"_qs);
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"5"_qs, u"4"_qs, u"1"_qs}));

    // The sort lists of the query: 業者No appended, a count on the 客付 tab replaced.
    const struct {
        int tab;
        const char16_t* items;
        const char16_t* order;
        const char16_t* expected;
    } cases[] = {{1, u"", u"", u" ORDER BY [業者No] ASC"},        {1, u"住所", u"DESC", u" ORDER BY [住所] DESC,[業者No] DESC"},
                 {2, u"通常", u"", u" ORDER BY [業者No] ASC"},     {1, u"通常", u"", u" ORDER BY [通常] ASC,[業者No] ASC"},
                 {2, u"業者No", u"DESC", u" ORDER BY [業者No] DESC"},
                 // a forged column or order reaches no statement
                 {1, u"住所;DELETE FROM 業者マスタ", u"DESC; DELETE FROM 業者マスタ", u" ORDER BY [業者No] ASC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.expected).toStdString());
        selectTab(w, c.tab);
        w->DBQuery_Search_G(GyosyaListQuery, QString::fromUtf16(c.items), QString::fromUtf16(c.order));
        EXPECT_EQ(source(), QString::fromUtf16(c.expected));
    }
    // The 客付 tab: the marks column changes no sort; an empty list does not sort.
    selectTab(w, 2);
    QString before = source();
    clickHeader(grid, 1);
    EXPECT_EQ(source(), before);
    w->GyosyaList_Get(GyosyaListQuery + u" AND 業者No>100"_qs);
    before = source();
    clickHeader(grid, grid->ColIndex(u"住所"_qs));
    EXPECT_EQ(source(), before);
}

TEST_F(AgentList, ColumnMenuAlignsFreezesAndFitsAndIsOnlyOnHeaders) {
    fAgentMastEx* w = openRegister();
    FlexGrid* grid = w->gyosyaGrid();
    QMenu* menu = w->menu(u"mnu_Gyosya_align"_qs);
    auto action = [w](const char16_t* name) { return w->findChild<QAction*>(QString::fromUtf16(name)); };

    // Before the menu was opened for a column its items do nothing.
    action(u"mnu_Gyosya_RightAlign")->trigger();
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"住所Align"_qs), u"<none>"_qs);

    // A right click on a data row is refused; on a header it opens the menu for that column.
    clickCell(grid, 1, grid->ColIndex(u"住所"_qs), Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());
    const int address = grid->ColIndex(u"住所"_qs);
    grid->setColAlignment(address, 7);
    pressHeader(grid, address, Qt::RightButton);  // the press opens it, before any release
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    clickHeader(grid, address, Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->property("Tag").toString(), QString::number(address));
    EXPECT_TRUE(action(u"mnu_Gyosya_RightAlign")->isChecked());
    EXPECT_FALSE(action(u"mnu_Gyosya_LeftAlign")->isChecked());
    menu->hide();

    action(u"mnu_Gyosya_CenterAlign")->trigger();
    EXPECT_EQ(grid->ColAlignment(address), 4);
    EXPECT_EQ(grid->FixedAlignment(address), 4);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"住所Align"_qs), u"4"_qs);

    const int width = grid->ColWidth(address);
    grid->setColWidth(address, 3000);
    action(u"mnu_Gyosya_ColAutoSize")->trigger();
    EXPECT_EQ(grid->ColWidth(address), width);
    EXPECT_EQ(w->GyosyaLayoutChanged, 1);

    action(u"mnu_Gyosya_FrozonCol")->trigger();
    EXPECT_EQ(grid->FrozenCols(), address);
    EXPECT_TRUE(w->GyosyaFrozenChanged);
}

TEST_F(AgentList, FrozenColumnsOfThe客付TabAreStoredWithoutTheSelectionColumn) {
    fAgentMastEx* w = openRegister();
    FlexGrid* grid = w->gyosyaGrid();
    selectTab(w, 2);
    EXPECT_EQ(grid->FrozenCols(), 1);
    w->PopupGyosyaAlignMenu(3, 0, 0);
    w->menu(u"mnu_Gyosya_align"_qs)->hide();
    w->findChild<QAction*>(u"mnu_Gyosya_FrozonCol"_qs)->trigger();
    EXPECT_EQ(grid->FrozenCols(), 3);
    closeWindow(w);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"FrozenCol"_qs), u"2"_qs);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"選択"_qs), u"<none>"_qs);

    w = openRegister();
    grid = w->gyosyaGrid();
    EXPECT_EQ(grid->FrozenCols(), 2);
    selectTab(w, 2);
    EXPECT_EQ(grid->FrozenCols(), 3);

    // A command refused for its rights saves the layout on its way; the close after it
    // stores the same count.
    w->PopupGyosyaAlignMenu(3, 0, 0);  // the same three columns again
    w->menu(u"mnu_Gyosya_align"_qs)->hide();
    w->findChild<QAction*>(u"mnu_Gyosya_FrozonCol"_qs)->trigger();
    listStore.level = 3;
    press(w, u"pbComd"_qs, 2);
    EXPECT_EQ(boxes.value(0), u"登録する権限がありません。|業者情報登録"_qs);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"FrozenCol"_qs), u"2"_qs);
    EXPECT_EQ(grid->FrozenCols(), 3);
    w->pbComd_Click(0);
    EXPECT_EQ(boxes.value(1), u"削除する権限がありません。|業者情報削除"_qs);
    closeWindow(w);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"FrozenCol"_qs), u"2"_qs);

    // Moving a column on the 客付 tab and closing leaves the count; the selection column
    // and the place before it never move.
    w = openRegister();
    grid = w->gyosyaGrid();
    selectTab(w, 2);
    int position = 1;
    bool cancel = false;
    emit grid->BeforeMoveColumn(1, position = 5, cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    emit grid->BeforeMoveColumn(4, position = 1, cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    emit grid->BeforeMoveColumn(4, position = 6, cancel);
    ASSERT_FALSE(cancel);
    const QString moved = grid->ColKey(4);
    grid->setColPosition(4, 6);
    emit grid->AfterMoveColumn(4, position);
    EXPECT_EQ(w->GyosyaLayoutChanged, 1);
    closeWindow(w);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"FrozenCol"_qs), u"2"_qs);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, moved), u"5"_qs);

    // The reset puts the designed layout back and stores it.
    w = openRegister();
    grid = w->gyosyaGrid();
    selectTab(w, 2);
    answers = {MsgBox::vbNo};
    press(w, u"pbInitialize"_qs, 0);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"FrozenCol"_qs), u"2"_qs);
    boxes.clear();
    answers = {MsgBox::vbYes};
    press(w, u"pbInitialize"_qs, 0);
    EXPECT_EQ(boxes, QStringList{u"業者一覧の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？|業者一覧初期化"_qs});
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"FrozenCol"_qs), u"0"_qs);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, moved), u"3"_qs);
    EXPECT_EQ(grid->ColKey(1), u"選択"_qs);
    EXPECT_EQ(grid->ColWidth(1), 600);
    EXPECT_EQ(grid->FrozenCols(), 1);
    EXPECT_EQ(column(w, u"選択"_qs), (QStringList(3, u"□"_qs)));
    closeWindow(w);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"FrozenCol"_qs), u"0"_qs);
    w = openRegister();
    EXPECT_EQ(w->gyosyaGrid()->FrozenCols(), 0);
    EXPECT_EQ(w->gyosyaGrid()->ColKey(1), u"業者No"_qs);
}

TEST_F(AgentList, ResizingARowGivesEveryRowItsHeightAndTheCloseStoresIt) {
    fAgentMastEx* w = openRegister();
    FlexGrid* grid = w->gyosyaGrid();
    grid->setRowHeight(2, 600);
    emit grid->AfterUserResize(2, -1);
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->RowHeight(r), 600);
    closeWindow(w);
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"RowHeight"_qs), u"600"_qs);
    w = openRegister();
    EXPECT_EQ(w->gyosyaGrid()->RowHeight(1), 600);
}

} // namespace

namespace {

TEST_F(AgentList, FromTheMainMenuTheListIsFilledSortedAndAnAgentOpened) {
    fMainMnu menu;
    FeatureWindows::registerAll();
    menu.show();
    menu.ButtonClick(u"pbAgent"_qs);
    fAgentMastEx* w = fAgentMastEx::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    FlexGrid* grid = w->gyosyaGrid();
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"1"_qs, u"4"_qs, u"5"_qs}));
    EXPECT_EQ(w->ctl<QLabel>(u"lblSrchCnt"_qs)->text(), u"3社"_qs);
    clickHeader(grid, grid->ColIndex(u"業者名"_qs));
    EXPECT_EQ(column(w, u"業者名"_qs), (QStringList{u"元付商事"_qs, u"元付大家"_qs, u"全部興業"_qs}));
    const QRect cell = grid->visualRect(grid->model()->index(2, grid->ColIndex(u"業者名"_qs) - 1));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(text(w, u"txtGyosyaName"_qs)->text(), u"全部興業"_qs);
    EXPECT_EQ(w->InputMode, 2);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    w->close();
}

} // namespace
