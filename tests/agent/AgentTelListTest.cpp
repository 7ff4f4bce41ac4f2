// The telephone drop-down list (modify mode with no agent loaded), the pointer over
// the agent list's header row and the 選択 range toggle of the property lists.
#include <QMouseEvent>

#include "agent/AgentListFixture.h"

namespace {

class AgentTelList : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        const struct {
            int no, kinds;
            const char16_t* name;
            const char16_t* tel;
        } agents[] = {{1, 1, u"元付だけ", u"03-1234-0001"}, {2, 2, u"客付", u"03-1234-0002"}, {3, 3, u"両方", u"03-1299"},
                      {4, 4, u"大家", u"03-1200"},         {5, 6, u"客付大家", u"03-12"},      {6, 7, u"全部", u"03-9999"},
                      {7, 2, u"大阪", u"06-1234"},          {8, 2, u"星印", u"03*5"}};
        for (const auto& a : agents)
            addAgentRow(a.no, a.kinds, QString::fromUtf16(a.name), QString::fromUtf16(a.tel));
    }
    static FlexGrid* telList(fAgentMastEx* w) { return w->ctl<FlexGrid>(u"VsGyosyaTelList"_qs); }
    static QStringList listed(fAgentMastEx* w) {
        FlexGrid* list = telList(w);
        QStringList out;
        for (int r = 1; r < list->Rows(); ++r)
            out << list->TextMatrix(r, list->ColIndex(u"業者No"_qs)) + u':' + list->TextMatrix(r, list->ColIndex(u"業者種別"_qs));
        return out;
    }
    // The register on the 客付 tab in modify mode with no agent loaded.
    fAgentMastEx* openLookup() {
        fAgentMastEx* w = openRegister();
        selectTab(w, 2);
        w->ctl<QAbstractButton>(u"RbnInpMode"_qs, 1)->click();
        EXPECT_EQ(w->InputMode, 2);
        EXPECT_TRUE(text(w, u"txtGyosyaNo"_qs)->text().isEmpty());
        return w;
    }
    static void mouse(FlexGrid* grid, QEvent::Type type, int row, int col) {
        grid->ShowCell(row, col);
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
        QMouseEvent e(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &e);
    }
};

TEST_F(AgentTelList, TypingAPrefixListsTheTabsAgentsWhoseTelephoneBeginsWithIt) {
    fAgentMastEx* w = openLookup();
    FlexGrid* list = telList(w);
    text(w, u"txtTel(0)"_qs)->setText(u"03-12"_qs);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(listed(w), (QStringList{u"2:客付"_qs, u"3:元+客"_qs, u"5:客+オ"_qs}));
    EXPECT_EQ(list->TextMatrix(0, list->ColIndex(u"業者Tel"_qs)), u"業者Tel"_qs);
    EXPECT_EQ(list->ColWidth(list->ColIndex(u"業者名"_qs)), 4200);

    // Removing the digits leaves the list as it was.
    text(w, u"txtTel(0)"_qs)->setText(QString());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(listed(w).size(), 3);

    // The typed text is matched literally: no wildcard, no quote breaks out.
    for (const auto& [typed, expected] : std::initializer_list<std::pair<QString, QStringList>>{
             {u"03*"_qs, {u"8:客付"_qs}}, {u"0?-"_qs, {}}, {u"03' OR '1'='1"_qs, {}}, {u"[0]3"_qs, {}}}) {
        SCOPED_TRACE(typed.toStdString());
        text(w, u"txtTel(0)"_qs)->setText(typed);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(listed(w), expected);
    }
    // The home box searches the business telephone too.
    text(w, u"txtTel(1)"_qs)->setText(u"03-9"_qs);
    EXPECT_EQ(listed(w), QStringList{u"6:元+客+オ"_qs});

    // In new entry the boxes never open the list.
    w->ctl<QAbstractButton>(u"RbnInpMode"_qs, 0)->click();
    text(w, u"txtTel(0)"_qs)->setText(u"03"_qs);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(AgentTelList, APickLoadsTheAgentAndSelectsItsListRow) {
    fAgentMastEx* w = openLookup();
    FlexGrid* list = telList(w);
    text(w, u"txtTel(0)"_qs)->setText(u"03-12"_qs);
    ASSERT_EQ(listed(w).size(), 3);

    // The header row picks nothing.
    w->PickTelListRow(0);
    EXPECT_TRUE(text(w, u"txtGyosyaNo"_qs)->text().isEmpty());

    // Enter on the current row picks it.
    list->setFocus();
    list->Select(2, 1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(text(w, u"txtGyosyaNo"_qs)->text(), u"3"_qs);
    EXPECT_EQ(text(w, u"txtGyosyaName"_qs)->text(), u"両方"_qs);
    EXPECT_EQ(w->InputMode, 2);
    EXPECT_FALSE(text(w, u"txtGyosyaNo"_qs)->isEnabled());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(currentNumber(w), u"3"_qs);
    EXPECT_EQ(w->gyosyaGrid()->ColSel(), w->gyosyaGrid()->Cols() - 1);
    // Data1 holds the list again.
    EXPECT_TRUE(w->data(1)->recordSource().startsWith(GyosyaListQuery));

    // An agent deleted meanwhile: reported, the number box emptied.
    text(w, u"txtGyosyaNo"_qs)->setText(QString());
    w->RbnInpMode_Click(1, true);
    text(w, u"txtTel(0)"_qs)->setText(u"03-12"_qs);
    db.execute(u"DELETE FROM 業者マスタ WHERE 業者No=5"_qs);
    w->PickTelListRow(3);
    EXPECT_EQ(boxes, QStringList{u"業者Noが見つかりませんでした！！|業者情報読み込み"_qs});
    EXPECT_EQ(buttons.value(0), int(MsgBox::vbCritical));
    EXPECT_TRUE(text(w, u"txtGyosyaNo"_qs)->text().isEmpty());
    EXPECT_TRUE(w->data(1)->recordSource().startsWith(GyosyaListQuery));
}

TEST_F(AgentTelList, TheHeaderRowShowsTheDownArrow) {
    fAgentMastEx* w = openRegister();
    FlexGrid* grid = w->gyosyaGrid();
    QHeaderView* header = grid->horizontalHeader();
    auto move = [](QWidget* target, const QPoint& at) {
        QMouseEvent e(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    move(header->viewport(), QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(header->viewport()->cursor().shape(), Qt::BitmapCursor);
    move(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AgentTelList, ADragInTheSelectionColumnFlipsTheRangeFromTheAnchorRow) {
    fAgentMastEx* w = openRegister();
    w->resize(1000, 1200);
    FlexGrid* grid = w->bukkenGrid(0);
    grid->setMinimumHeight(300);
    grid->setRows(8);
    grid->setCols(3);
    grid->setColKey(1, u"選択"_qs);
    grid->setColKey(2, u"物件番号"_qs);
    for (int r = 1; r < 8; ++r) {
        grid->setTextMatrix(r, 1, r == 3 ? u"-1"_qs : u"0"_qs);
        grid->setTextMatrix(r, 2, QString::number(100 + r));
    }
    QApplication::processEvents();
    auto marks = [grid] {
        QString s;
        for (int r = 1; r < grid->Rows(); ++r)
            s += grid->TextMatrix(r, 1) == u"-1" ? u'1' : u'0';
        return s;
    };
    mouse(grid, QEvent::MouseButtonPress, 5, 1);
    mouse(grid, QEvent::MouseButtonRelease, 2, 1);
    EXPECT_EQ(marks(), u"0101100"_qs);
    // A press elsewhere keeps the anchor; the release in the column flips from it.
    mouse(grid, QEvent::MouseButtonPress, 7, 2);
    mouse(grid, QEvent::MouseButtonRelease, 7, 1);
    EXPECT_EQ(marks(), u"0101011"_qs);
    // A release outside the column changes nothing; one press and release flips one row.
    mouse(grid, QEvent::MouseButtonPress, 1, 1);
    mouse(grid, QEvent::MouseButtonRelease, 1, 2);
    EXPECT_EQ(marks(), u"0101011"_qs);
    mouse(grid, QEvent::MouseButtonPress, 1, 1);
    mouse(grid, QEvent::MouseButtonRelease, 1, 1);
    EXPECT_EQ(marks(), u"1101011"_qs);
    // Each grid keeps its own anchor.
    EXPECT_EQ(grid->property("Tag").toString(), u"1"_qs);
    EXPECT_TRUE(w->bukkenGrid(1)->property("Tag").toString().isEmpty());
}

} // namespace
