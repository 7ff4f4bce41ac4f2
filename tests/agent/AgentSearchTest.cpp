// The agent search window offscreen: opened from the register and from list owners,
// its query terms, the date check, the sort rules and the hand-back at the close.

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QMouseEvent>
#include <QApplication>

#include "agent/AgentListFixture.h"
#include "agent/fAgentSrch.h"
#include "core/shellkt/AgentWindows.h"
#include "core/shellkt/CustList.h"
#include "platform/controls/VbComboBox.h"
#include "ui/WindowRegistry.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/GridColumnMenu.h"

namespace {

// A list owner (the list printing screen or the bulk edit window) by its objectName.
class ListOwnerDouble : public QWidget, public IAgentSrchOwner {
public:
    explicit ListOwnerDouble(const QString& name) { setObjectName(name); }
    void AgentSrchReturn() override {
        returned << AgentListQuery.Sql + u'|' + AgentListQuery.SortItem + u'|' + AgentListQuery.SortMode;
        show();
    }
    QStringList returned;
};

class AgentSearch : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        fAgentSrch::registerWindow();
        GyosyaSortItems.clear();
        GyosyaSortOrder.clear();
        AgentListQuery = {};
        addAgentRow(1, 1, u"元付商事"_qs, u"03-1111"_qs, u"住所='東京都港区',業者メモ='鍵あり',ランク='B'"_qs);
        addAgentRow(2, 2, u"大山不動産"_qs, u"03-2222"_qs, u"住所='東京都品川区',メール送信日='2015/03/01',契約='法人'"_qs);
        addAgentRow(3, 3, u"大川商事"_qs, u"045-333"_qs, u"住所='横浜市',メール送信日='2016/06/14'"_qs);
        addAgentRow(4, 4, u"大家一郎"_qs, u"03-4444"_qs, u"自宅住所='港区虎ノ門'"_qs);
        addAgentRow(12, 6, u"客付大家"_qs, u"03-1212"_qs, u"ランク='D'"_qs);
    }
    void TearDown() override {
        delete fAgentSrch::loaded();
        AgentListTest::TearDown();
    }
    static QStringList col(const QString& key) {
        FlexGrid* grid = fAgentSrch::loaded()->grid();
        const int c = grid->ColIndex(key);
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << (c < 0 ? u"<none>"_qs : grid->TextMatrix(r, c));
        return out;
    }
    static VbTextBox* box(const QString& name, int index = -1) {
        fAgentSrch* s = fAgentSrch::loaded();
        return index < 0 ? s->ctl<VbTextBox>(name) : s->ctl<VbTextBox>(name, index);
    }
    static VbComboBox* combo(const QString& name, int index = -1) {
        fAgentSrch* s = fAgentSrch::loaded();
        return index < 0 ? s->ctl<VbComboBox>(name) : s->ctl<VbComboBox>(name, index);
    }
    static QString count() { return fAgentSrch::loaded()->ctl<QLabel>(u"lblSrchCnt"_qs)->text(); }
    static void click(const QString& name) { fAgentSrch::loaded()->ctl<QPushButton>(name)->click(); }
    fAgentSrch* openFromRegister(fAgentMastEx* w) {
        press(w, u"pbComd"_qs, 3);
        fAgentSrch* s = fAgentSrch::loaded();
        EXPECT_NE(s, nullptr);
        return s;
    }
};

} // namespace

TEST_F(AgentSearch, FromTheRegisterListsTheTabsKindSearchesAndHandsBack) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    fAgentSrch* s = openFromRegister(w);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s->windowTitle(), u"業者検索"_qs);
    EXPECT_FALSE(s->windowIcon().isNull());
    EXPECT_EQ(s->AgentKind(), 2);
    EXPECT_EQ(col(u"業者No"_qs), (QStringList{u"2"_qs, u"3"_qs, u"12"_qs}));
    EXPECT_EQ(col(u"業者種別"_qs), (QStringList{u"客付"_qs, u"元・客"_qs, u"客・オ"_qs}));
    EXPECT_EQ(count(), u"3社"_qs);

    // Reset: only the kind condition, sorted by number ascending in the shared state.
    GyosyaSortItems = u"業者名"_qs;
    click(u"pbReset"_qs);
    EXPECT_EQ(GyosyaSortItems, u"業者No"_qs);
    EXPECT_EQ(GyosyaSortOrder, u"ASC"_qs);
    EXPECT_EQ(col(u"業者No"_qs), (QStringList{u"2"_qs, u"3"_qs, u"12"_qs}));

    // "*" typed in the name stays a wildcard.
    box(u"txtGyousyaName"_qs)->setText(u"大*事"_qs);
    click(u"pbKensaku"_qs);
    EXPECT_EQ(col(u"業者No"_qs), QStringList{u"3"_qs});
    EXPECT_EQ(count(), u"1社"_qs);

    // 閉じる: the register lists the search's agents and comes back.
    click(u"pbClose"_qs);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(fAgentSrch::loaded(), s);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(column(w, u"業者No"_qs), QStringList{u"3"_qs});
    EXPECT_EQ(w->ctl<QLabel>(u"lblSrchCnt"_qs)->text(), u"1社"_qs);

    // Opened again the inputs are kept; the close box hands back like 閉じる.
    s = openFromRegister(w);
    EXPECT_EQ(box(u"txtGyousyaName"_qs)->text(), u"大*事"_qs);
    TestWindows::pressCloseBox(s);
    EXPECT_EQ(fAgentSrch::loaded(), s);
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(w->isVisible());
}

// The register's 検索リセット closes an open search from code: the search is unloaded
// without handing its list to anyone, and opens again with empty conditions.
TEST_F(AgentSearch, TheRegistersResetUnloadsTheSearchWithoutAHandBack) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    openFromRegister(w);
    box(u"txtGyousyaName"_qs)->setText(u"大*事"_qs);
    ListOwnerDouble owner(u"fEstPrnt"_qs);
    for (QWidget* caller : {static_cast<QWidget*>(w), static_cast<QWidget*>(&owner)}) {
        SCOPED_TRACE(caller->objectName().toStdString());
        if (caller == &owner) {
            owner.show();
            AgentListQuery = {u"SELECT * FROM 業者マスタ WHERE 業者No=3"_qs, u"ASC"_qs, u"業者No"_qs};
            QWidget* window = nullptr;
            ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fAgentSrchRequest{.Caller = &owner, .Kind = 2, .KindIndex = 1},
                                             window));
            box(u"txtGyousyaName"_qs)->setText(u"大*事"_qs);
        }
        w->ctl<QPushButton>(u"pbReset"_qs)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fAgentSrch::loaded(), nullptr);
        EXPECT_TRUE(owner.returned.isEmpty());
        EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"2"_qs, u"3"_qs, u"12"_qs}));
        w->show();
        openFromRegister(w);
        EXPECT_EQ(box(u"txtGyousyaName"_qs)->text(), QString());
    }
}

TEST_F(AgentSearch, EachInputNarrowsByItsTerm) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    openFromRegister(w);
    struct Case {
        const char16_t* name;
        int index;
        QString value;
        QStringList numbers;
    };
    const Case cases[] = {
        {u"txtGyoNo", 0, u"0012"_qs, {u"12"_qs}},
        {u"txtGyoNo", 1, u"3"_qs, {u"2"_qs, u"3"_qs}},
        {u"txtGyousyaName", -1, u"大"_qs, {u"2"_qs, u"3"_qs, u"12"_qs}},
        {u"txtTel", -1, u"03-"_qs, {u"2"_qs, u"12"_qs}},
        {u"txtTel", -1, u"2222"_qs, {}},  // begins with, not contains
        {u"txtAddress", -1, u"品川"_qs, {u"2"_qs}},
        {u"cmbRank", 0, u"C"_qs, {u"12"_qs}},
        {u"cmbKeiyaku", -1, u"法人"_qs, {u"2"_qs}},
        // A typed "[" never opens a character list: the name, telephone and address boxes
        // drop it on change, the postal code and memo search for it as a character.
        {u"txtGyousyaName", -1, u"[大"_qs, {u"2"_qs, u"3"_qs, u"12"_qs}},
        {u"txtTel", -1, u"[03"_qs, {u"2"_qs, u"12"_qs}},
        {u"txtAddress", -1, u"[品川"_qs, {u"2"_qs}},
        {u"txtYubin", -1, u"[1"_qs, {}},
        {u"txtMemo", -1, u"[x"_qs, {}},
    };
    for (const Case& c : cases) {
        click(u"pbReset"_qs);
        boxes.clear();
        const QString name = QString::fromUtf16(c.name);
        if (name.startsWith(u"cmb"))
            combo(name, c.index)->setText(c.value);
        else
            box(name, c.index)->setText(c.value);
        click(u"pbKensaku"_qs);
        EXPECT_EQ(col(u"業者No"_qs), c.numbers) << name.toStdString() << " " << c.value.toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << name.toStdString() << " " << boxes.join(u'/').toStdString();
    }

    // The mail date range, compared as text.
    click(u"pbReset"_qs);
    for (const auto& [part, value] : {std::pair{u"YY", u"2016"}, std::pair{u"MM", u"01"}, std::pair{u"DD", u"01"}})
        combo(u"cboMail"_qs + QString::fromUtf16(part), 0)->setText(QString::fromUtf16(value));
    click(u"pbKensaku"_qs);
    EXPECT_EQ(col(u"業者No"_qs), QStringList{u"3"_qs});

    // A quote cannot reach the SQL: it is stripped on change, the list still answers.
    click(u"pbReset"_qs);
    box(u"txtGyousyaName"_qs)->setText(u"大' OR '1'='1"_qs);
    EXPECT_EQ(box(u"txtGyousyaName"_qs)->text(), u"大 OR 1=1"_qs);
    click(u"pbKensaku"_qs);
    EXPECT_EQ(col(u"業者No"_qs), QStringList{});
    EXPECT_EQ(count(), u"0社"_qs);
}

TEST_F(AgentSearch, IncompleteOrImpossibleDatesStopTheSearch) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    openFromRegister(w);
    struct Case {
        const char16_t* group;
        int side;
        QString y, m, d;
        QString message;
    };
    const Case cases[] = {
        {u"cboMail", 0, u""_qs, u"02"_qs, u""_qs, u"メール送信日の年を入力してください。|業者検索"_qs},
        {u"cboMail", 1, u"2015"_qs, u""_qs, u"01"_qs, u"メール送信日の月を入力してください。|業者検索"_qs},
        {u"cboFax", 0, u"2015"_qs, u"02"_qs, u""_qs, u"FAX作成日の日を入力してください。|業者検索"_qs},
        {u"cboMail", 0, u"2015"_qs, u"02"_qs, u"30"_qs, u"メール送信日が間違っています。|業者検索"_qs},
    };
    for (const Case& c : cases) {
        click(u"pbReset"_qs);
        box(u"txtGyousyaName"_qs)->setText(u"大山"_qs);
        const QString g = QString::fromUtf16(c.group);
        combo(g + u"YY"_qs, c.side)->setText(c.y);
        combo(g + u"MM"_qs, c.side)->setText(c.m);
        combo(g + u"DD"_qs, c.side)->setText(c.d);
        boxes.clear();
        click(u"pbKensaku"_qs);
        EXPECT_EQ(boxes, QStringList{c.message});
        // No query ran: the grid keeps the reset's rows.
        EXPECT_EQ(col(u"業者No"_qs).size(), 3) << c.message.toStdString();
    }
}

TEST_F(AgentSearch, SortColumnsAreFieldsOfTheResultOnly) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    // A forged sort column or order in the shared state reaches no statement, neither the
    // search's nor the register's; the state itself is the callers'.
    const QString forgedItems = u"業者名;DELETE FROM 業者マスタ"_qs;
    GyosyaSortItems = forgedItems;
    GyosyaSortOrder = u"DESC"_qs;
    fAgentSrch* s = openFromRegister(w);
    EXPECT_EQ(col(u"業者No"_qs), (QStringList{u"12"_qs, u"3"_qs, u"2"_qs}));
    EXPECT_EQ(GyosyaSortItems, forgedItems);
    click(u"pbClose"_qs);
    EXPECT_EQ(w->gyosyaGrid()->Rows(), 4);
    EXPECT_EQ(db.openRecordset(u"SELECT * FROM 業者マスタ"_qs).recordCount(), 5);
    GyosyaSortItems = u"業者No"_qs;
    const QString forgedOrder = u"DESC; DELETE FROM 業者マスタ"_qs;
    GyosyaSortOrder = forgedOrder;
    s = openFromRegister(w);
    EXPECT_EQ(GyosyaSortOrder, forgedOrder);
    EXPECT_EQ(col(u"業者No"_qs), (QStringList{u"2"_qs, u"3"_qs, u"12"_qs}));
    click(u"pbClose"_qs);
    EXPECT_EQ(w->gyosyaGrid()->Rows(), 4);
    EXPECT_EQ(db.openRecordset(u"SELECT * FROM 業者マスタ"_qs).recordCount(), 5);
    GyosyaSortOrder = u"ASC"_qs;
    s = openFromRegister(w);

    // A header click sorts by that field; 業者メモ clears the sort and runs nothing.
    FlexGrid* grid = s->grid();
    s->SortByHeader(grid->ColIndex(u"業者名"_qs), FlexGrid::SortAscending);
    EXPECT_EQ(GyosyaSortItems, u"業者名"_qs);
    EXPECT_EQ(GyosyaSortOrder, u"ASC"_qs);
    EXPECT_EQ(col(u"業者名"_qs), (QStringList{u"大山不動産"_qs, u"大川商事"_qs, u"客付大家"_qs}));
    s->SortByHeader(grid->ColIndex(u"メモ"_qs), FlexGrid::SortDescending);
    EXPECT_EQ(GyosyaSortItems, QString());
    EXPECT_EQ(col(u"業者名"_qs), (QStringList{u"大山不動産"_qs, u"大川商事"_qs, u"客付大家"_qs}));

    // A count column is no sort of the tenant side, but stays the shared sort: the
    // listing side's register still sorts by it.
    GyosyaSortItems = u"通常"_qs;
    click(u"pbKensaku"_qs);
    EXPECT_EQ(col(u"業者No"_qs), (QStringList{u"2"_qs, u"3"_qs, u"12"_qs}));
    EXPECT_EQ(GyosyaSortItems, u"通常"_qs);
    EXPECT_EQ(GyosyaSortOrder, u"ASC"_qs);
}

// The column menu opens below the right-clicked header cell, moved right by the input
// frame's left and 6 pixels back.
TEST_F(AgentSearch, TheColumnMenuStandsBelowTheHeaderCellByTheFramesLeft) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    fAgentSrch* s = openFromRegister(w);
    FlexGrid* grid = s->grid();
    auto* menu = s->findChild<QMenu*>(u"mnu_GyosyaSend_align"_qs);
    ASSERT_NE(menu, nullptr);
    const int col = grid->ColIndex(u"業者名"_qs);
    clickHeader(grid, col, Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->property("Tag").toString(), QString::number(col));
    const int frameLeft = s->findChild<QWidget*>(u"frGyousya"_qs)->x();
    EXPECT_GT(frameLeft, 0);
    EXPECT_EQ(menu->pos(), GridColumnMenu::underHeader(*grid, col, {frameLeft - 6, 1}));
    menu->hide();
}

// Over the captions the grid shows its down arrow; over the rows the normal pointer.
TEST_F(AgentSearch, ThePointerIsTheDownArrowOverTheCaptionsOnly) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    fAgentSrch* s = openFromRegister(w);
    FlexGrid* grid = s->grid();
    ASSERT_GT(grid->Rows(), 1);
    const auto move = [](QWidget* target, const QPoint& at) {
        QMouseEvent e(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    QWidget* captions = grid->horizontalHeader()->viewport();
    const int col = grid->ColIndex(u"業者名"_qs);
    move(captions, QPoint(grid->horizontalHeader()->sectionViewportPosition(col - 1) + 5, captions->height() / 2));
    EXPECT_EQ(captions->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::ArrowCursor);
    move(grid->viewport(), grid->visualRect(grid->model()->index(0, col - 1)).center());
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AgentSearch, KindsShowTheirColumnsAndNames) {
    fAgentMastEx* w = openRegister();
    struct Case {
        int tab;
        QStringList numbers;
        bool home;
    };
    const Case cases[] = {{1, {u"1"_qs, u"3"_qs}, false}, {3, {u"4"_qs, u"12"_qs}, true}};
    for (const Case& c : cases) {
        selectTab(w, c.tab);
        fAgentSrch* s = openFromRegister(w);
        click(u"pbReset"_qs);
        EXPECT_EQ(col(u"業者No"_qs), c.numbers) << c.tab;
        FlexGrid* grid = s->grid();
        EXPECT_EQ(!grid->ColHidden(grid->ColIndex(u"自宅住所"_qs)), c.home) << c.tab;
        EXPECT_GE(grid->ColIndex(u"通常"_qs), 1) << c.tab;
        EXPECT_GE(grid->ColIndex(u"Fax送信日"_qs), 1);
        click(u"pbClose"_qs);
    }
}

TEST_F(AgentSearch, TypingRules) {
    fAgentMastEx* w = openRegister();
    openFromRegister(w);
    VbTextBox* tel = box(u"txtTel"_qs);
    tel->setFocus();
    QTest::keyClicks(tel, u"03-12a34"_qs);
    EXPECT_EQ(tel->text(), u"03-1234"_qs);
    tel->setText(QString(25, u'1'));
    QTest::keyClick(tel, Qt::Key_End);
    QTest::keyClick(tel, Qt::Key_Backspace);
    EXPECT_EQ(tel->text().size(), 25);

    VbTextBox* no = box(u"txtGyoNo"_qs, 0);
    no->setFocus();
    QTest::keyClicks(no, u"1x2"_qs);
    EXPECT_EQ(no->text(), u"12"_qs);

    // A day keeps two digits after the box is left; the year stays as typed.
    VbComboBox* day = combo(u"cboFaxDD"_qs, 0);
    day->setText(u"3"_qs);
    emit day->LostFocus();
    EXPECT_EQ(day->text(), u"03"_qs);
    EXPECT_EQ(combo(u"cboFaxYY"_qs, 0)->itemText(1), u"2000"_qs);
    EXPECT_EQ(combo(u"cmbKeiyaku"_qs)->count(), 3);
}

TEST_F(AgentSearch, ListOwnersGetTheQueryThroughTheSharedListState) {
    struct Case {
        QString name;
        bool unloads;
    };
    for (const Case& c : {Case{u"fEstPrnt"_qs, false}, Case{u"fDBDel"_qs, true}}) {
        ListOwnerDouble owner(c.name);
        owner.show();
        AgentListQuery = {u"SELECT * FROM 業者マスタ WHERE 業者No=3"_qs, u"DESC"_qs, u"業者Tel"_qs};
        GyosyaSortItems = u"業者名"_qs;
        GyosyaSortOrder = u"ASC"_qs;
        QWidget* window = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fAgentSrchRequest{.Caller = &owner, .Kind = 2, .KindIndex = 1},
                                         window));
        fAgentSrch* s = fAgentSrch::loaded();
        ASSERT_EQ(window, s);
        EXPECT_EQ(s->CallerName(), c.name);
        EXPECT_FALSE(owner.isVisible());
        EXPECT_EQ(col(u"業者No"_qs), QStringList{u"3"_qs});
        // The list printing screen keeps the agent state's sort; the bulk edit window
        // hands over its own.
        EXPECT_EQ(GyosyaSortItems, c.unloads ? u"業者Tel"_qs : u"業者名"_qs);
        click(u"pbReset"_qs);
        click(u"pbClose"_qs);
        ASSERT_EQ(owner.returned.size(), 1);
        EXPECT_TRUE(owner.returned[0].endsWith(u"|業者No|ASC"_qs)) << owner.returned[0].toStdString();
        EXPECT_TRUE(AgentListQuery.Sql.contains(u"業者種別=2"_qs));
        EXPECT_TRUE(owner.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fAgentSrch::loaded() == nullptr, c.unloads) << c.name.toStdString();
    }
}
