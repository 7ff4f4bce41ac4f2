// The list sorts of the appearance editor: shown from the record, edited through the
// chooser over a row, read back by the window's save.

#include <QTest>

#include "HpColorFixture.h"
#include "ui/grid/FlexGrid.h"

namespace HpWinTest {

// Works the three sort grids flxSort, flxSort2 and flxSort3 the way a user does and then looks at
// the record arrays and SysHp.ini. openOnLinks has to run first, since the other helpers look up
// widgets of an open editor. clickRow raises the chooser over a row, choose picks an entry in it,
// and save sends the result to the record. The grids show office captions while the record holds
// field names, so a test writes 沿線 and expects to read 路線 on screen.
class HpColorSort : public HpColor {
protected:
    void SetUp() override {
        HpColor::SetUp();
        // Written before any test opens the editor, because the expected grid texts depend on it:
        // 沿線2 has to appear as 路線2.
        writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("TrainNm"), QStringLiteral("路線"));
    }
    // Returns nullptr when the editor did not open, so callers assert on the result before
    // touching a widget. The tab is found by its key property and not by position; if no tab
    // carried that key, the current tab would stay and the editor would still be returned.
    fHpColor* openOnLinks() {
        if (!openFromMenu())
            return nullptr;
        auto* tabs = field<QTabWidget>(QStringLiteral("ssat"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->property("key").toString() == u"Link")
                tabs->setCurrentIndex(i);
        return editor;
    }
    FlexGrid* grid(const QString& name = QStringLiteral("flxSort")) { return field<FlexGrid>(name); }
    // Reads column 1 below the heading row. The list has five strings even when fewer fields are
    // set, so an expected value must be padded with empty strings or cut with mid.
    QStringList rows(const QString& name = QStringLiteral("flxSort")) {
        QStringList cells;
        for (int r = 1; r <= 5; ++r)
            cells << grid(name)->TextMatrix(r, 1);
        return cells;
    }
    void clickRow(int row, const QString& name = QStringLiteral("flxSort")) {
        // Row 0 of the grid is the heading, which the model does not count, so row 1 of the grid
        // is model index 0.
        FlexGrid* g = grid(name);
        const QRect cell = g->visualRect(g->model()->index(row - 1, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void choose(const QString& text, const QString& name = QStringLiteral("cmbSort")) {
        auto* chooser = field<QComboBox>(name);
        const int index = chooser->findText(text);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_GE(index, 0) << text.toStdString();
        chooser->setCurrentIndex(index);
        // QComboBox emits activated for a user's choice only, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit chooser->activated(index);
    }
    void save() {
        // Queued before the click, because the message box takes its answer while click() is still
        // running.
        answers << MsgBox::vbOK;
        button(QStringLiteral("pbOK"))->click();
    }
};

TEST_F(HpColorSort, EachSortGridHasItsNarrowNumberColumnAndLowRows) {
    ASSERT_NE(openOnLinks(), nullptr);
    for (const QString& name : {QStringLiteral("flxSort"), QStringLiteral("flxSort2"), QStringLiteral("flxSort3")}) {
        SCOPED_TRACE(name.toStdString());
        FlexGrid* g = grid(name);
        // These sizes count 15 units to a pixel: 25 * 15 = 375 units stand for 25 pixels.
        EXPECT_EQ(g->ColWidth(0), 25 * 15);
        EXPECT_EQ(g->ColWidth(1), 110 * 15);
        for (int r = 0; r <= 5; ++r)
            EXPECT_EQ(g->RowHeight(r), 20 * 15) << r;
        // This accessor counts in pixels, so 20 here has to agree with the 300 units above.
        EXPECT_EQ(g->rowHeight(0), 20);
    }
}

TEST_F(HpColorSort, StoredFieldsShowUnderTheOfficeCaptionsAndSaveBackAtMostFive) {
    // Six fields for five rows: the last one, 沿線, finds no row and is therefore missing from what
    // the save writes.
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("StationSortItem"), QStringLiteral("沿線2,賃料,物件番号,共益費_管理費,間取番号,沿線"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("StationSortOrder"), QStringLiteral("DESC"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("SyuSortItem"), QString());
    ASSERT_NE(openOnLinks(), nullptr);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("路線2"), QStringLiteral("賃料"), QStringLiteral("物件番号"), QStringLiteral("共益費_管理費"),
                                   QStringLiteral("間取番号")}));
    EXPECT_TRUE(button(QStringLiteral("optSort(1)"))->isChecked());
    // An empty stored list gives five blank rows and saves back as an empty string.
    EXPECT_EQ(rows(QStringLiteral("flxSort2")), QStringList(5, QString()));
    EXPECT_EQ(grid()->TextMatrix(0, 1), QStringLiteral("項目"));
    EXPECT_EQ(grid()->TextMatrix(3, 0), QStringLiteral("3"));
    save();
    // The save turns captions back into field names, so 路線2 on screen is 沿線2 again in the record.
    EXPECT_EQ(HpKyojyu[0].StationSortItem, QStringLiteral("沿線2,賃料,物件番号,共益費_管理費,間取番号"));
    EXPECT_EQ(HpKyojyu[0].StationSortOrder, QStringLiteral("DESC"));
    EXPECT_EQ(HpKyojyu[0].SyuSortItem, QString());
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("StationSortItem")),
              QStringLiteral("沿線2,賃料,物件番号,共益費_管理費,間取番号"));
}

TEST_F(HpColorSort, EditsCloseGapsAndRefuseDuplicates) {
    hpSetting(QStringLiteral("Jigyo"), QStringLiteral("SrchSortItem"), QStringLiteral("賃料,物件番号,礼金"));
    ASSERT_NE(openOnLinks(), nullptr);
    answers << MsgBox::vbYes;
    switchBy(QStringLiteral("opSyu(1)"));
    // Starts the count of boxes afresh, so that the single box expected below can only come from
    // the refused duplicate.
    boxes.clear();
    ASSERT_EQ(rows(QStringLiteral("flxSort3")).mid(0, 3), (QStringList{QStringLiteral("賃料"), QStringLiteral("物件番号"), QStringLiteral("礼金")}));

    // A click below an empty row does nothing.
    clickRow(5, QStringLiteral("flxSort3"));
    // Rows 1 to 3 are filled and row 4 is the next free one. Row 5 has an empty row above it, so
    // the chooser stays hidden.
    EXPECT_TRUE(field(QStringLiteral("cmbSort3"))->isHidden());

    // The same field in its own row is silent; in another row it is refused.
    clickRow(1, QStringLiteral("flxSort3"));
    EXPECT_FALSE(field(QStringLiteral("cmbSort3"))->isHidden());
    choose(QStringLiteral("賃料"), QStringLiteral("cmbSort3"));
    EXPECT_TRUE(boxes.isEmpty());
    clickRow(3, QStringLiteral("flxSort3"));
    choose(QStringLiteral("賃料"), QStringLiteral("cmbSort3"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"));
    EXPECT_EQ(boxes[0].title, editor->windowTitle());
    // The list counts from 0, so value(2) is row 3, which keeps 礼金 after the refusal.
    EXPECT_EQ(rows(QStringLiteral("flxSort3")).value(2), QStringLiteral("礼金"));

    // Emptying row 2 moves row 3 up.
    clickRow(2, QStringLiteral("flxSort3"));
    choose(QString(), QStringLiteral("cmbSort3"));
    EXPECT_EQ(rows(QStringLiteral("flxSort3")), (QStringList{QStringLiteral("賃料"), QStringLiteral("礼金"), QString(), QString(), QString()}));

    // Closing the gap made row 3 the first empty row, so it now accepts a field.
    clickRow(3, QStringLiteral("flxSort3"));
    choose(QStringLiteral("路線"), QStringLiteral("cmbSort3"));
    button(QStringLiteral("optSort3(1)"))->click();
    save();
    EXPECT_EQ(HpJigyo[0].SrchSortItem, QStringLiteral("賃料,礼金,沿線"));
    EXPECT_EQ(HpJigyo[0].SrchSortOrder, QStringLiteral("DESC"));
    // The other records keep what they held.
    EXPECT_EQ(HpJigyo[1].SrchSortItem, QStringLiteral("賃料,物件番号"));
}

TEST_F(HpColorSort, UnsavedEditsGoWithAKindSwitch) {
    ASSERT_NE(openOnLinks(), nullptr);
    clickRow(3);
    choose(QStringLiteral("向き"));
    EXPECT_EQ(rows().value(2), QStringLiteral("向き"));
    answers << MsgBox::vbYes << MsgBox::vbYes;
    switchBy(QStringLiteral("opSyu(1)"));
    switchBy(QStringLiteral("opSyu(0)"));
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
    // Coming back to kind 0 fills the grid from the record again, and 向き was never saved there.
    EXPECT_EQ(rows().value(2), QString());
}

} // namespace HpWinTest

namespace HpWinTest {

TEST_F(HpColorSort, EveryRecordsSortsReadBackUnchanged) {
    const QStringList sections{QStringLiteral("Kyojyu"), QStringLiteral("Kyojyu-kaiin"), QStringLiteral("Jigyo"),
                               QStringLiteral("Jigyo-kaiin"), QStringLiteral("Chusya"), QStringLiteral("Chusya-kaiin")};
    hpSetting(QStringLiteral("HomePage"), QStringLiteral("AttestMode"), QStringLiteral("1"));
    for (int i = 0; i < 6; ++i) {
        // Each list differs by record so that a mix-up shows: index 0 gets 駅名, index 1 gets 駅名3 (2
        // + 1 % 2) and index 2 gets 駅名2.
        hpSetting(sections[i], QStringLiteral("StationSortItem"), QStringLiteral("沿線,駅名%1,賃料").arg(i == 0 ? QString() : QString::number(2 + i % 2)));
        hpSetting(sections[i], QStringLiteral("SyuSortItem"), i % 2 ? QString() : QStringLiteral("フリー1,物件番号"));
        hpSetting(sections[i], QStringLiteral("SrchSortOrder"), i % 2 ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    }
    ASSERT_NE(openFromMenu(), nullptr);
    // The editor opens on kind 0, area 0. Leaving that pair until last means that it too is
    // reached by a switch, like the other five.
    for (int kind : {1, 2, 0})
        for (int area : {1, 0}) {
            SCOPED_TRACE(sections[kind * 2 + area].toStdString());
            switchBy(QStringLiteral("OpMode(%1)").arg(area));
            switchBy(QStringLiteral("opSyu(%1)").arg(kind));
            // A copy and not a reference: the three calls below write the controls into the
            // record, and a reference would compare the record with itself.
            const HpPageSetting before = record(kind, area);
            editor->GetStationSort();
            editor->GetSyuSort();
            editor->GetSrchSort();
            EXPECT_TRUE(record(kind, area) == before);
        }
}

} // namespace HpWinTest
