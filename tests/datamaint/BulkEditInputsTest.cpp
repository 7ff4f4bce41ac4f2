// The inputs of the property bulk-edit panel: key filters, stripping, the name and agent
// look-ups by the user's settings, the reading capture, the date box, line and station,
// the days box.
#include "MaintWindowFixture.h"

#include <QApplication>
#include <QAbstractItemView>
#include <cmath>
#include <functional>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QTreeWidget>

#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Fixture for the set-up inputs, built on the maintenance window of MaintWindowTest. The tests
// open the panel, put text or keys into a box found by its control name, and read back the box,
// the list beside it or the recorded message boxes. Many of them block a box's signals while
// preparing its text, so that just the step under test starts the window's handlers.
class BulkEditInputsTest : public MaintWindowTest {
protected:
    // Opens the window and ticks the items whose inputs the tests use. The recorded messages are
    // cleared last, so that a test counts from zero whatever opening and ticking brought up.
    void openPanel() {
        open(0);
        for (int i : {2, 5, 8, 9, 10, 17})
            item(i)->setChecked(true);
        boxes.clear();
    }
    VbTextBox* box(const char16_t* name) { return ctl<VbTextBox>(QString::fromUtf16(name)); }
    QTreeWidget* names() { return ctl<QTreeWidget>(u"lvwBukken"_s); }
    // Gives each entry as name/reading; the blank first entry therefore reads "/".
    QStringList listed() {
        QStringList out;
        for (int i = 0; i < names()->topLevelItemCount(); ++i)
            out << names()->topLevelItem(i)->text(0) + u'/' + names()->topLevelItem(i)->text(1);
        return out;
    }
};

TEST_F(BulkEditInputsTest, KeyFiltersOfEachBox) {
    openPanel();
    box(u"txtDate")->setText(u"17/1"_s);
    // passed is the key after the filter: 0 means swallowed, another value may differ from the key
    // typed. In the date box 's' becomes 'S', and '-' after "17/1/" is refused because two
    // separators are already there, while '/' after "17/1" is the second and passes.
    const struct {
        const char16_t* box;
        const char16_t* text;  // the box's text before the key
        int key;
        int passed;
    } cases[] = {
        {u"txtBukken", u"", '\'', 0},     {u"txtBukken", u"", 'a', 'a'},   {u"txtBukken", u"", 13, 0},
        {u"txtBukken", u"", 22, 22},      {u"txtGyosya(1)", u"", '\'', 0}, {u"txtDate", u"17", 's', 'S'},
        {u"txtDate", u"", 'h', 'H'},      {u"txtDate", u"", 'r', 'R'},     {u"txtDate", u"17/1", '/', '/'},
        {u"txtDate", u"17/1/", '-', 0},   {u"txtDate", u"", 'x', 0},       {u"txtDate", u"17/1/", 8, 8},
        {u"txtKakunin", u"", '7', '7'},   {u"txtKakunin", u"", 'a', 0},    {u"cobTrain", u"", 'a', 0},
        {u"cobStation", u"", 22, 0},      {u"cobTrain", u"", 8, 8},        {u"txtFuri", u"", '\'', '\''},
        {u"txtFuri", u"", 13, 0},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.box);
        // The combo boxes are not found as VbTextBox and keep their text. For text boxes the
        // signals are blocked, so that no stripping or look-up changes the text before the key
        // arrives.
        if (auto* t = w->findChild<VbTextBox*>(name)) {
            QSignalBlocker quiet(t);
            t->setText(QString::fromUtf16(c.text));
        }
        int key = c.key;
        // SetupKeyPress changes the key through its reference, so it gets a copy and the table
        // entry stays as the reference for the message.
        w->SetupKeyPress(name, key);
        EXPECT_EQ(key, c.passed) << name.toStdString() << ' ' << c.key;
    }
}

TEST_F(BulkEditInputsTest, PastedForbiddenCharactersAreRemovedAndDaysArePlainNumbers) {
    openPanel();
    // The key filter cannot catch what arrives as a whole text, so the change of the text strips
    // it again: '|', the quote and '[' go, the rest closes up.
    box(u"txtBukken")->typeText(u"青|山'ハ[イツ"_s);
    EXPECT_EQ(box(u"txtBukken")->text(), u"青山ハイツ"_s);
    box(u"txtGyosya(0)")->setText(u"赤|坂["_s);
    EXPECT_EQ(box(u"txtGyosya(0)")->text(), u"赤坂"_s);
    // Leading zeros go and text that is no number turns into 0, so "07" gives 7 and "x1" gives 0.
    // An empty box stays empty and does not become 0.
    const struct {
        const char16_t* typed;
        const char16_t* kept;
    } days[] = {{u"07", u"7"}, {u"00", u"0"}, {u"x1", u"0"}, {u"", u""}, {u"12", u"12"}};
    for (const auto& d : days) {
        box(u"txtKakunin")->setText(QString::fromUtf16(d.typed));
        EXPECT_EQ(box(u"txtKakunin")->text(), QString::fromUtf16(d.kept)) << QString::fromUtf16(d.typed).toStdString();
    }
}

TEST_F(BulkEditInputsTest, TheNameLookUpFollowsTheUsersSettings) {
    // Names are gathered from both tables, and the same name with the same reading counts once.
    // The four rows thus give three entries: ハイツ青葉 once, and コーポ緑 twice because its readings
    // differ.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (1, 0, 0, 'ハイツ青葉', 'ﾊｲﾂｱｵﾊﾞ')"_s);
    db.execute(u"INSERT INTO T_不要物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (2, 0, 1, 'ハイツ青葉', 'ﾊｲﾂｱｵﾊﾞ')"_s);
    db.execute(u"INSERT INTO T_不要物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (3, 0, 1, 'コーポ緑', 'ｺｰﾎﾟﾐﾄﾞﾘ')"_s);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (4, 0, 0, 'コーポ緑', 'ｺｰﾎﾟﾐﾄﾞﾘ2')"_s);
    openPanel();
    // Read off the cases, the five settings are: look-up on, close on an empty box, limit on, the
    // limit, and open by the Down key alone. The limit counts without the blank entry, so a limit
    // of 1 gives two rows in the list.
    const struct {
        const char* name;
        fDBDel::AutoComp settings;
        const char16_t* text;
        int shown;  // entries after the blank one; -1 hidden
    } cases[] = {
        {"an empty box lists every name", {1, 0, 0, 50, 0}, u"", 3},
        {"an empty box with InputAutoComp closes", {1, 1, 0, 50, 0}, u"", -1},
        {"look-up off", {0, 0, 0, 50, 0}, u"ハイツ", -1},
        {"only the Down key", {1, 0, 0, 50, 1}, u"ハイツ", -1},
        {"limited", {1, 0, 1, 1, 0}, u"", 1},
        {"a limit of 0 is none", {1, 0, 1, 0, 0}, u"", 3},
        {"a wildcard stays one", {1, 0, 0, 50, 0}, u"コ*緑", 2},
        {"nothing matches", {1, 0, 0, 50, 0}, u"ゼ", -1},
    };
    auto* name = box(u"txtBukken");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        names()->hide();
        w->AutoCompSettings = c.settings;
        {
            // A text box signals a change only when its text differs. Going through "x" unheard
            // makes the following setText a real change, also in the cases that set an empty text
            // on an empty box.
            QSignalBlocker quiet(name);
            name->setText(u"x"_s);
        }
        name->setText(QString::fromUtf16(c.text));
        if (c.shown < 0) {
            EXPECT_TRUE(names()->isHidden());
        } else {
            EXPECT_FALSE(names()->isHidden());
            EXPECT_EQ(names()->topLevelItemCount(), c.shown + 1) << listed().join(u' ').toStdString();
        }
    }
    // Down opens the list also when nothing matches: the blank entry alone.
    w->AutoCompSettings = {1, 0, 0, 50, 1};
    // The box still holds "ゼ" from the last case, which matches no name.
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_FALSE(names()->isHidden());
    EXPECT_EQ(listed(), QStringList{u"/"_s});
    // With the look-up off, Down does not open the list either.
    w->AutoCompSettings = {0, 0, 0, 50, 0};
    names()->hide();
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_TRUE(names()->isHidden());
}

TEST_F(BulkEditInputsTest, TheReadingFollowsTheNameAndEmptiesWithIt) {
    openPanel();
    auto* name = box(u"txtBukken");
    auto* reading = box(u"txtFuri");
    name->setFocus();
    // The reading exists only while the input method composes: the preedit text carries あおば, the
    // commit carries just 青葉. The window has to remember the first to fill the reading box on the
    // second.
    QInputMethodEvent pre(u"あおば"_s, {});
    QApplication::sendEvent(name, &pre);
    QInputMethodEvent done;
    done.setCommitString(u"青葉"_s);
    QApplication::sendEvent(name, &done);
    EXPECT_EQ(name->text(), u"青葉"_s);
    EXPECT_EQ(reading->text(), u"ｱｵﾊﾞ"_s);  // handed on in half-width katakana
    // A reading of 50 characters takes no more.
    {
        // Filled without signals to put the box exactly at its limit. The same composition is then
        // sent again and must leave the 50 characters as they are, with no part of ｱｵﾊﾞ added.
        QSignalBlocker quiet(reading);
        reading->setText(QString(50, u'ｱ'));
    }
    QApplication::sendEvent(name, &pre);
    QApplication::sendEvent(name, &done);
    EXPECT_EQ(reading->text(), QString(50, u'ｱ'));
    // Emptying the name by a real key press must empty the reading too, otherwise an old reading
    // would stay behind for the next name.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(reading->text().isEmpty());
}

TEST_F(BulkEditInputsTest, TheShownAgentListFollowsTheSetUpFrameWidth) {
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 1, '青葉不動産')"_s);
    openPanel();
    // The window must be shown, because the layout gives the frame and the box their real sizes
    // only then.
    w->show();
    auto* list = ctl<FlexGrid>(u"VsGyosyaList"_s);
    box(u"txtGyosya(0)")->setText(u"青葉"_s);
    ASSERT_FALSE(list->isHidden());
    QWidget* frame = ctl<QWidget>(u"fraSetup(0)"_s);
    // The widenings add up, so the second round is 650 wider than the start. The list has to
    // follow while it is open, not just when it opens.
    for (int wider : {400, 250}) {
        w->resize(w->width() + wider, w->height());
        QApplication::processEvents();
        // The list runs from the left edge of its box to the right edge of the frame: with a frame
        // 900 wide and the box at 120, it is 780 wide.
        EXPECT_EQ(list->width(), frame->width() - box(u"txtGyosya(0)")->mapTo(frame, QPoint()).x()) << wider;
    }
}

// The name list is sized from the name box as the shown panel lays it out (the box has
// its width only once the panel is shown), by typing and by Down; the type list drops
// 1.7 times its box's width.
TEST_F(BulkEditInputsTest, TheNameAndTypeListsTakeTheWidthOfTheirShownBoxes) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (1, 0, 0, 'Aoba Heights', 'ｱｵﾊﾞ')"_s);
    openPanel();
    w->show();
    // Brings up the page with the set-up frame, so that the boxes are laid out and visible before
    // their widths are compared.
    QTest::mouseClick(ctl<QPushButton>(u"rbnOperationMode(1)"_s), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(ctl<QWidget>(u"fraSetup(0)"_s)->isVisible());
    w->AutoCompSettings = {1, 0, 0, 50, 0};
    VbTextBox* name = box(u"txtBukken");
    // The cases build on each other's text: "A" is typed, Down works on that "A", and the last
    // case makes it "Ao". Each still matches Aoba Heights, so the list has something to show.
    const struct {
        const char* what;
        int widen;  // the window grows by this much first
        std::function<void()> act;
    } cases[] = {
        {"typed", 0, [&] { QTest::keyClicks(name, u"A"_s); }},
        {"Down", 0, [&] { QTest::keyClick(name, Qt::Key_Down); }},
        {"typed in a wider window", 300, [&] { QTest::keyClicks(name, u"o"_s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each case, so that the size checked is one worked out on this opening.
        names()->hide();
        w->resize(w->width() + c.widen, w->height());
        QApplication::processEvents();
        name->setFocus();
        c.act();
        QApplication::processEvents();
        ASSERT_FALSE(names()->isHidden());
        EXPECT_EQ(names()->width(), name->width() + 20);
        EXPECT_EQ(names()->height(), 120);
        EXPECT_EQ(names()->columnWidth(0), name->width());
        // Compared in screen coordinates, since the list and the box need not have the same
        // parent. The list's top left corner sits on the box's bottom left corner.
        EXPECT_EQ(names()->mapToGlobal(QPoint()), name->mapToGlobal(QPoint(0, name->height())));
    }
    names()->hide();

    auto* type = ctl<VbComboBox>(u"cobHeyaType"_s);
    // A click near the left edge hits the tick mark of the item; ticking it enables the type list,
    // which could not be opened otherwise.
    QTest::mouseClick(item(13), Qt::LeftButton, {}, QPoint(4, item(13)->height() / 2));
    ASSERT_TRUE(type->isEnabled());
    QTest::mouseClick(type, Qt::LeftButton);
    QApplication::processEvents();
    // Repeats the calculation in its own steps, because rounding happens before the whole-number
    // division: a box 104 wide gives 1560, times 1.7 is 2652, divided by 15 is 176, where rounding
    // 176.8 directly would give 177.
    EXPECT_EQ(type->dropDownWidth(), int(std::lround(type->width() * 15 * 1.7)) / 15);
    // The opened view may be wider than asked for, but not narrower.
    EXPECT_GE(type->view()->width(), type->dropDownWidth());
    type->hidePopup();
}

// The shown agent list stays under its box while the settings pane scrolls either way.
TEST_F(BulkEditInputsTest, TheShownAgentListScrollsWithItsBox) {
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 1, '青葉不動産')"_s);
    openPanel();
    w->show();
    ctl<QPushButton>(u"rbnOperationMode(1)"_s)->click();
    QApplication::processEvents();
    // The scrolling pane that holds the property set-up frame.
    QScrollArea* pane = nullptr;
    // Climbs from the frame through its parents to the nearest scroll area; pane stays null when
    // there is none, which the next check reports.
    for (QWidget* up = ctl<QWidget>(u"fraSetup(0)"_s); up != nullptr && pane == nullptr; up = up->parentWidget())
        pane = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->isVisible());
    auto* list = ctl<FlexGrid>(u"VsGyosyaList"_s);
    VbTextBox* agent = box(u"txtGyosya(0)");
    agent->setText(u"青葉"_s);
    ASSERT_FALSE(list->isHidden());
    QScrollBar* bar = pane->verticalScrollBar();
    // Without room to scroll the wheel would move nothing and the position check below would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    // The mouse wheel over the pane scrolls it down twice and up once.
    for (int y : {-120, -120, 120}) {
        const int before = bar->value();
        const QPoint at(10, 10);
        QWheelEvent wheel(at, pane->viewport()->mapToGlobal(at), QPoint(), QPoint(0, y), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the viewport, because that is the widget through which a scroll area receives
        // its wheel events.
        QApplication::sendEvent(pane->viewport(), &wheel);
        QApplication::processEvents();
        // The bar must really have moved; otherwise a list that never follows would pass the next
        // check.
        EXPECT_NE(bar->value(), before) << y;
        EXPECT_FALSE(list->isHidden());
        EXPECT_EQ(list->mapToGlobal(QPoint()), agent->mapToGlobal(QPoint(0, agent->height()))) << y;
    }
}

TEST_F(BulkEditInputsTest, AgentLookUpsListOnlyTheirRole) {
    // The kinds work as sums of 1 (元付), 2 (客付) and 4 (オ), so kind 5 is 元+オ. Box 0 lists the kinds
    // containing 1, box 1 those containing 2, and kind 4 appears in neither.
    for (int kind = 1; kind <= 7; ++kind)
        db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?, ?, ?)"_s,
                   {kind, kind, u"青葉不動産"_s + QString::number(kind)});
    // Has a kind that box 0 accepts but 青葉 in the middle of its name. It must not be listed, so
    // the look-up compares from the beginning of the name.
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (8, 1, '大青葉')"_s);
    openPanel();
    auto* list = ctl<FlexGrid>(u"VsGyosyaList"_s);
    const struct {
        const char16_t* box;
        const char16_t* kinds;
        const char16_t* labels;
    } cases[] = {{u"txtGyosya(0)", u"1 3 5 7", u"元付 元+客 元+オ 元+客+オ"}, {u"txtGyosya(1)", u"2 3 6 7", u"客付 元+客 客+オ 元+客+オ"}};
    for (const auto& c : cases) {
        box(c.box)->setText(u"青葉"_s);
        ASSERT_FALSE(list->isHidden());
        QStringList numbers, labels;
        // Row 0 is the heading, so the agents start at 1.
        for (int r = 1; r < list->Rows(); ++r) {
            numbers << list->TextMatrix(r, list->ColIndex(u"業者No"_s));
            labels << list->TextMatrix(r, list->ColIndex(u"業者種別"_s));
        }
        numbers.sort();
        EXPECT_EQ(numbers.join(u' '), QString::fromUtf16(c.kinds));
        QStringList expected = QString::fromUtf16(c.labels).split(u' ');
        expected.sort();
        labels.sort();
        EXPECT_EQ(labels, expected);
        box(c.box)->setText(u"赤坂"_s);
        EXPECT_FALSE(list->isHidden());
        // When nothing matches the list stays open with its heading row alone, unlike the name
        // list, which closes.
        EXPECT_EQ(list->Rows(), 1);
    }
    // A missing kind and one outside 1 to 7 both get the label for unknown.
    EXPECT_EQ(fDBDel::GyosyaRoleLabel(QVariant()), u"不明"_s);
    EXPECT_EQ(fDBDel::GyosyaRoleLabel(9), u"不明"_s);
}

TEST_F(BulkEditInputsTest, TheDateBoxReadsWesternTwoDigitAndEraYears) {
    // Result 0 is a valid date, 1 a text without separators, 2 a missing day and 3 an impossible
    // date such as month 13. Era years are turned into western ones before they are cut to two
    // digits: H17 is 2005 and gives 05, R07 is 2025 and gives 25, S64 is 1989 and gives 89.
    const struct {
        const char16_t* typed;
        int result;
        const char16_t* kept;
    } cases[] = {
        {u"20050101", 1, u"20050101"},  {u"2005/01", 2, u"2005/01"},     {u"2005/13/01", 3, u"2005/13/01"},
        {u"2005/1/1", 0, u"05/01/01"},  {u"2005-01-01", 0, u"05/01/01"}, {u"H17/1/1", 0, u"05/01/01"},
        {u"R07/1/1", 0, u"25/01/01"},   {u"16/6/1", 0, u"16/06/01"},     {u"S64/1/7", 0, u"89/01/07"},
    };
    for (const auto& c : cases) {
        // ReadDateText writes the normal form back into its argument, so it works on a copy. With
        // a result other than 0 the text stays as typed.
        QString text = QString::fromUtf16(c.typed);
        EXPECT_EQ(fDBDel::ReadDateText(text), c.result) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(text, QString::fromUtf16(c.kept));
    }
    openPanel();
    auto* date = box(u"txtDate");
    date->setText(QString());
    // An empty date is accepted without a message, so the count of one below belongs to the
    // incomplete date.
    EXPECT_TRUE(w->txtDate_Validate());
    date->setText(u"2005/01"_s);
    EXPECT_FALSE(w->txtDate_Validate());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"日を入力してください"_s);
    EXPECT_EQ(boxes[0].title, u"入力エラー"_s);
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbCritical);
    // The refused text stays in the box, so the user can complete it instead of typing it again.
    EXPECT_EQ(date->text(), u"2005/01"_s);
    // setText does not pass the key filter, which turns a typed 'h' into 'H', so the test does
    // that step itself.
    date->setText(u"h17/1/1"_s.toUpper());
    EXPECT_TRUE(w->txtDate_Validate());
    EXPECT_EQ(date->text(), u"05/01/01"_s);
}

TEST_F(BulkEditInputsTest, TheStationListFollowsTheChosenLine) {
    db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (11, '山手線', 0)"_s);
    db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (12, '中央線', 1)"_s);
    db.execute(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (12, 120, '新宿', 0)"_s);
    db.execute(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (12, 121, '中野', 1)"_s);
    openPanel();
    auto* line = ctl<VbComboBox>(u"cobTrain"_s);
    auto* station = ctl<VbComboBox>(u"cobStation"_s);
    // Index 0 is the blank entry and the lines follow by 表示順位, so 2 is 中央線. Its list holds the
    // blank entry and two stations, with the first station chosen at once.
    line->setListIndex(2);
    EXPECT_TRUE(station->isEnabled());
    EXPECT_EQ(station->count(), 3);
    EXPECT_EQ(station->currentText(), u"新宿"_s);
    line->setListIndex(1);  // a line without stations: the blank entry alone
    EXPECT_TRUE(station->isEnabled());
    EXPECT_EQ(station->count(), 1);
    // Going back to the blank line must also clear the station, or a station would remain chosen
    // without its line.
    line->setListIndex(0);
    EXPECT_FALSE(station->isEnabled());
    EXPECT_TRUE(station->currentText().isEmpty());
    EXPECT_EQ(VbControl::backColor(station), VbControl::bgr(224, 224, 224));
}

// The kind list takes the colours of the coloured inputs with its item's tick.
TEST_F(BulkEditInputsTest, TheKindListIsColouredWhileItsItemIsTicked) {
    openPanel();
    auto* kind = ctl<VbComboBox>(u"cmbSyubetu"_s);
    // Ticked comes first, so that the second round is a real change back and shows that both the
    // enabled state and the colour are undone.
    for (const bool ticked : {true, false}) {
        item(12)->setChecked(ticked);
        EXPECT_EQ(kind->isEnabled(), ticked);
        EXPECT_EQ(VbControl::backColor(kind), ticked ? VbControl::bgr(255, 255, 192) : VbControl::bgr(224, 224, 224));
    }
}

} // namespace
