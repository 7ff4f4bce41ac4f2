// The register's set-up at load: its lists, status text, input modes, typing limits,
// Enter order, tool tips and the blink of a missing mail address.

#include "RegisterWindowFixture.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/config/WindowPlacement.h"
#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Opens the register from the menu and reads its controls by name. What shapes the lists, the
// counts or the labels (clock, customers, settings, a dropped table) has to be in place before the
// window opens, because it is taken up at load; input modes and blinking are then driven by direct
// calls on the open window.
class CustLifecycle : public RegisterWindowFixture {
protected:
    // Goes through StoreTables::name, so the row lands in the table of whichever set is selected.
    // Only number and kind vary, as the status text counts by kind.
    void addKind(int no, int kind) {
        db.execute(QStringLiteral("INSERT INTO ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                       QStringLiteral(" (顧客番号,顧客種別,氏名,登録日,編集日) VALUES (?,?,'客','16/06/01','2016/06/01 09:00:00')"),
                   {no, kind});
    }
    static QStringList entries(VbComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Fires the timer's signal by hand, so no test waits for real time. The direct connection runs
    // the handler before the call returns, and it works on a stopped timer as well.
    static void tick(fCustMast* w) {
        QMetaObject::invokeMethod(w->findChild<QTimer*>(QStringLiteral("timPicUp")), "timeout", Qt::DirectConnection);
    }
};

// Colours are written blue, green, red, as in Visual Basic: 0xC0FFFF has full red and green and a
// little less blue, and 0x0000FF further down is red.
constexpr unsigned kYellow = 0xC0FFFF;
constexpr unsigned kGrey = 0xE0E0E0;

} // namespace

TEST_F(CustLifecycle, YearListsFollowTheEraOfTheirDay) {
    // Fixed before the window opens, since the year lists are filled at load from the current day.
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    const QStringList birth = entries(w->ctl<VbComboBox>(u"cobBirthY"_qs));
    EXPECT_EQ(birth.value(0), QString());
    EXPECT_EQ(birth.value(1), u"H28  | 2016"_qs);
    EXPECT_EQ(birth.last(), u"S01  | 1926"_qs);
    // 1989 belongs to two eras but may appear only once, under the later one.
    EXPECT_EQ(birth.filter(u"1989"_qs), QStringList{u"H01  | 1989"_qs});
    // One blank entry plus the years 2016 down to 1926, which are 91, makes 92.
    EXPECT_EQ(birth.size(), 1 + (2016 - 1926 + 1));
    const QStringList moveIn = entries(w->ctl<VbComboBox>(u"cmbNyuuY"_qs));
    EXPECT_EQ(moveIn.value(1), u"2016  | H28"_qs);
    // This list runs upwards, from the current year to 30 years ahead; 2046 is year 28 of an era
    // whose first year is 2019.
    EXPECT_EQ(moveIn.last(), u"2046  | R28"_qs);
    EXPECT_TRUE(moveIn.contains(u"2019  | H31"_qs)); // 10 January of 2019
    EXPECT_TRUE(moveIn.contains(u"2020  | R02"_qs));
    const QStringList ages = entries(w->ctl<VbComboBox>(u"cmbToshi"_qs));
    EXPECT_EQ(ages.value(1), u"16"_qs);
    EXPECT_EQ(ages.last(), u"120"_qs);
    EXPECT_EQ(entries(w->ctl<VbComboBox>(u"cmbJinin"_qs)).last(), u"30"_qs);

    // a chosen move-in entry leaves the western year
    auto* year = w->ctl<VbComboBox>(u"cmbNyuuY"_qs);
    // Entry 0 is blank and entry 1 is 2016, so entry 5 is 2020. Setting the index does not emit
    // activated, which Qt keeps for the user's choice, so the test emits it itself.
    year->setCurrentIndex(5);
    emit year->activated(5);
    EXPECT_EQ(year->text(), u"2020"_qs);
    // the list is 1.8 times the box and shows 16 entries
    EXPECT_EQ(year->maxVisibleItems(), 16);
    EXPECT_EQ(fCustMast::NyuuYearDropWidth(100), 180);
}

TEST_F(CustLifecycle, BirthYearsOfTheReiwaEra) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    const QStringList birth = entries(w->ctl<VbComboBox>(u"cobBirthY"_qs));
    // The clock is not set here, so the year comes from the fixture's own day: 2026 - 2018 = 8.
    EXPECT_EQ(birth.value(1), u"R08  | 2026"_qs);
    EXPECT_TRUE(birth.contains(u"H31  | 2019"_qs)) << "1 January 2019 is still 平成";
    EXPECT_TRUE(birth.contains(u"R02  | 2020"_qs));
    EXPECT_TRUE(birth.contains(u"H01  | 1989"_qs));
    EXPECT_EQ(birth.value(birth.size() - 1), u"S01  | 1926"_qs);
    EXPECT_TRUE(birth.contains(u"H30  | 2018"_qs));
}

TEST_F(CustLifecycle, TheStatusBarCountsTheCustomersByKind) {
    int no = 0;
    // Three customers of kind 0 and one each of three other kinds.
    for (int kind : {0, 0, 0, 3, 1, 4})
        addKind(++no, kind);
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    // The four named groups add up to 3+1+1+0 = 5 while the total says 6: one of the kinds counts
    // in the total without a group of its own.
    EXPECT_EQ(w->statusPanelText(1), u"総顧客：6人中　通常：3人　商談中：1人　成約済：1人　客止め：0人"_qs);
    // The list itself shows the three customers of kind 0 only.
    EXPECT_EQ(w->ctl<QLabel>(u"TxSrchCnt"_qs)->text(), u"3人"_qs);
}

TEST_F(CustLifecycle, InputModesSetColourAndEnabledByControlKind) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    auto* no = w->ctl<QWidget>(u"TxKyakuNo"_qs);
    auto* kind = w->ctl<QWidget>(u"CombMode"_qs);
    no->setEnabled(true);
    // A marker colour: if it is still there after the mode change, the mode has left the customer
    // number alone.
    VbControl::setBackColor(no, 0x123456);
    const unsigned kindColour = VbControl::backColor(kind);
    // Enabled by hand, so that finding it disabled later shows that the modes switched it off.
    w->ctl<QWidget>(u"pbCustmer(3)"_qs)->setEnabled(true);

    // Mode 1 locks the inputs, mode 0 opens them again.
    w->SetInputMode(1);
    for (const char16_t* name : {u"TxKyaku", u"txtFurigana", u"cmbRank", u"txtKakaku1", u"TxMemo"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        EXPECT_FALSE(w->ctl<QWidget>(QString::fromUtf16(name))->isEnabled());
        EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(QString::fromUtf16(name))), kGrey);
    }
    EXPECT_TRUE(no->isEnabled());
    EXPECT_EQ(VbControl::backColor(no), 0x123456u);
    EXPECT_FALSE(kind->isEnabled());
    // The kind selector is disabled like the others but keeps its colour, so the two effects have
    // to be checked apart.
    EXPECT_EQ(VbControl::backColor(kind), kindColour);
    EXPECT_FALSE(w->ctl<QWidget>(u"CheckHope(0)"_qs)->isEnabled());
    EXPECT_FALSE(w->ctl<QWidget>(u"pbRankMast(8)"_qs)->isEnabled());
    EXPECT_FALSE(w->ctl<QWidget>(u"txtSearch"_qs)->isEnabled());
    // The search box is another exception: locked, yet white in both modes.
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"txtSearch"_qs)), 0xFFFFFFu);

    w->SetInputMode(0);
    EXPECT_TRUE(w->ctl<QWidget>(u"TxKyaku"_qs)->isEnabled());
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"TxKyaku"_qs)), kYellow);
    EXPECT_TRUE(w->ctl<QWidget>(u"pbKiboCopy"_qs)->isEnabled());
    // The buttons with index 3 stay disabled even in the open mode, although their neighbours come
    // back.
    for (const char16_t* undo : {u"pbCustmer(3)", u"pbSyubetu(3)", u"pbTokusyoku(3)"})
        EXPECT_FALSE(w->ctl<QWidget>(QString::fromUtf16(undo))->isEnabled());
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"txtSearch"_qs)), 0xFFFFFFu);
    // no line: no stations
    w->ctl<VbComboBox>(u"CobEnsen"_qs)->setListIndex(0);
    // Applied again because the mode call decides what a missing line locks; the same goes for the
    // new-building box below.
    w->SetInputMode(0);
    EXPECT_FALSE(w->ctl<QWidget>(u"CobEkinm1"_qs)->isEnabled());
    // a new building keeps the age box grey
    w->ctl<VbCheckBox>(u"chkShinchiku"_qs)->setValue(1);
    w->SetInputMode(0);
    EXPECT_FALSE(w->ctl<QWidget>(u"txtChikunensu"_qs)->isEnabled());
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"txtChikunensu"_qs)), kGrey);
}

TEST_F(CustLifecycle, TypingLimitsCountShiftJisBytes) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    auto* name = w->ctl<VbTextBox>(u"TxKyaku"_qs);
    name->setText(QString());
    name->setFocus();
    // Each 山 takes two bytes in Shift-JIS: 26 typed characters would need 52, the limit is 50, so
    // 25 remain.
    InputTest::typeKeys(name, QString(26, QChar(0x5C71))); // 山
    EXPECT_EQ(name->text(), QString(25, QChar(0x5C71)));
    auto* age = w->ctl<VbTextBox>(u"txtChikunensu"_qs);
    struct Limit {
        const char16_t* box;
        int bytes;
    };
    // An odd limit is possible because bytes are counted: 9 hold four full-width characters and
    // one half-width one.
    for (const Limit& l : {Limit{u"txtSBukken", 9}, Limit{u"txtAddressCust(1)", 254}, Limit{u"txtAddressEst", 126},
                           Limit{u"txtChikunensu", 2}, Limit{u"txTel", 0}})
        EXPECT_EQ(w->ctl<VbTextBox>(QString::fromUtf16(l.box))->maxByteLength(), l.bytes)
            << QString::fromUtf16(l.box).toStdString();
    Q_UNUSED(age);
    // For a combo the limit sits on its inner text box.
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbSelect"_qs)->textBox()->maxByteLength(), 50);
}

TEST_F(CustLifecycle, EnterWalksTheOrderSkippingDisabledControls) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    w->SetInputMode(0);
    // focusWidget() reports a control only while its window is active, so the window is shown and
    // activated first.
    InputTest::showActive(w);
    cTabOrder& order = w->TabOrder();
    // NextSetFocus takes the control being left and moves the focus to the one after it.
    order.NextSetFocus(w->ctl<QWidget>(u"TxKyaku"_qs));
    EXPECT_EQ(QApplication::focusWidget(), w->ctl<QWidget>(u"txtFurigana"_qs));
    // With the reading disabled, the same step from TxKyaku goes one further and lands on the
    // birth year.
    w->ctl<QWidget>(u"txtFurigana"_qs)->setEnabled(false);
    order.NextSetFocus(w->ctl<QWidget>(u"TxKyaku"_qs));
    EXPECT_EQ(QApplication::focusWidget(), w->ctl<QWidget>(u"cobBirthY"_qs));
    // the wish inputs follow the customer's
    order.NextSetFocus(w->ctl<QWidget>(u"CobHistory"_qs));
    EXPECT_EQ(QApplication::focusWidget(), w->ctl<QWidget>(u"cmbSyubetu"_qs));
}

TEST_F(CustLifecycle, ToolTipsNameTheCommands) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ctl<QWidget>(u"ssRibon(0)"_qs)->toolTip(), u"新規顧客を入力します。"_qs);
    EXPECT_EQ(w->ctl<QWidget>(u"pbRankMast(0)"_qs)->toolTip(), u"理由のコンボリストをカスタマイズします。"_qs);
    auto* free1 = w->ctl<QPushButton>(u"pbRankMast(6)"_qs);
    // Compared with the button's own caption, so the check holds whatever name the free item
    // bears.
    EXPECT_EQ(free1->toolTip(), free1->text() + u"のコンボリストをカスタマイズします。"_qs);
}

TEST_F(CustLifecycle, OnlyAPlainTypedNumberLooksAPropertyUp) {
    struct Case {
        const char16_t* typed;
        qint32 number;
    };
    // Only plain ASCII digits count, without blanks or full-width forms. Nine digits pass and
    // leading zeros drop out; ten give 0, though 1234567890 would still fit a qint32. An empty box
    // also gives 0.
    for (const Case& c : {Case{u"12", 12}, Case{u"000000012", 12}, Case{u"12a", 0}, Case{u"１２", 0},
                          Case{u"1234567890", 0}, Case{u"", 0}, Case{u" 12", 0}})
        EXPECT_EQ(fCustMast::TypedBukkenNo(QString::fromUtf16(c.typed)), c.number)
            << QString::fromUtf16(c.typed).toStdString();
}

TEST_F(CustLifecycle, AMissingAddressBlinksThreeTimesThenTheSendButtonsReturn) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    auto* flag = w->ctl<QWidget>(u"chkEmail"_qs);
    auto* send = w->ctl<QWidget>(u"pbMailSend"_qs);
    auto* phone = w->ctl<QWidget>(u"pbPhMailSend"_qs);
    // Both are enabled first, otherwise the blocking during the blink could not be told from their
    // initial state.
    send->setEnabled(true);
    phone->setEnabled(true);
    w->StartPicUp(flag);
    EXPECT_EQ(w->findChild<QTimer*>(u"timPicUp"_qs)->interval(), 350);
    EXPECT_FALSE(send->isEnabled());
    EXPECT_FALSE(phone->isEnabled());
    // Six ticks are three pairs of red and the flag's resting colour. The buttons stay locked
    // through all of them.
    const unsigned expected[] = {0x0000FF, 0xFADCCD, 0x0000FF, 0xFADCCD, 0x0000FF, 0xFADCCD};
    for (unsigned colour : expected) {
        tick(w);
        EXPECT_EQ(VbControl::backColor(flag), colour);
        EXPECT_FALSE(send->isEnabled());
    }
    // The seventh tick changes no colour: it ends the blink, frees both buttons, forgets the
    // control and stops the timer.
    tick(w);
    EXPECT_EQ(VbControl::backColor(flag), 0xFADCCDu);
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(phone->isEnabled());
    EXPECT_EQ(w->blinkingInput(), nullptr);
    EXPECT_FALSE(w->findChild<QTimer*>(u"timPicUp"_qs)->isActive());

    // a combo starts red again and returns to the input colour
    auto* combo = w->ctl<QWidget>(u"cmbPhEmail"_qs);
    w->StartPicUp(combo);
    tick(w);
    EXPECT_EQ(VbControl::backColor(combo), 0x0000FFu);
    // With the tick above this makes seven again, so the blink is over. A combo ends in the input
    // yellow, not in the colour of the flag.
    for (int i = 0; i < 6; ++i)
        tick(w);
    EXPECT_EQ(VbControl::backColor(combo), kYellow);
}

TEST_F(CustLifecycle, AMasterThatCannotBeReadLeavesTheListsEmptyAndTheWindowOpen) {
    // Dropped before the window opens, so that filling the lists fails during load.
    db.execute(QStringLiteral("DROP TABLE 接客状況マスタ"));
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes[0].endsWith(u"|エラー情報"_qs)) << boxes[0].toStdString();
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbRank"_qs)->count(), 0);
    // the typing limits are set all the same
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->maxByteLength(), 50);
}

TEST_F(CustLifecycle, OpenRegistersAreFoundByTheirInterface) {
    addCustomer(7, u"山田太郎"_qs);
    fCustMast* main = openFromMenu();
    ASSERT_NE(main, nullptr);
    fCustMast* called = fCustMast::CallInstanceMode(u"7"_qs, u"山田様 情報表示"_qs);
    ASSERT_NE(called, nullptr);
    QList<ICustomerRegister*> found = ICustomerRegister::visibleRegisters();
    EXPECT_EQ(found.size(), 2);
    // The cast gives the interface pointer the list holds; the window and its interface part may
    // have different addresses, so the types must match before comparing.
    EXPECT_TRUE(found.contains(static_cast<ICustomerRegister*>(main)));
    EXPECT_TRUE(found.contains(static_cast<ICustomerRegister*>(called)));
    // Hiding is enough to leave the result, even though the window still exists.
    called->hide();
    EXPECT_EQ(ICustomerRegister::visibleRegisters(), QList<ICustomerRegister*>{main});
    EXPECT_FALSE(main->ReadingCustomer());
}

namespace {

// The register opens where it was left (entry 5 of the window-state table, at least
// 1000 x 700 pixels) and its closing keeps where the user left it.
TEST_F(CustLifecycle, TheRegisterKeepsItsPlaceInTheWindowStateTable) {
    const int t = TwipsPerPixel;
    // The table holds twips, so pixels are multiplied going in and divided coming out. 1200 x 800
    // lies above the minimum size, so the window must open with exactly these values.
    WindowStateTable[5] = {.Left = 60 * t, .Top = 40 * t, .Width = 1200 * t, .Height = 800 * t, .State = 0};
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QRect(w->pos(), w->size()), QRect(60, 40, 1200, 800));
    w->move(100, 70);
    w->resize(1300, 850);
    // Closing writes the moved and resized place back to entry 5, which is why the entry is read
    // only afterwards.
    w->close();
    QApplication::processEvents();
    const WindowPlacement& kept = WindowStateTable[5];
    EXPECT_EQ(QRect(kept.Left / t, kept.Top / t, kept.Width / t, kept.Height / t), QRect(100, 70, 1300, 850));
    EXPECT_EQ(kept.State, 0);
}

// The wish's line and station labels take the office's words; without bus routes the
// bus and access inputs give way.
TEST_F(CustLifecycle, TheLineWordsAndTheWalkModeReachTheWish) {
    const QString train = ConfigSetting.TrainNm, station = ConfigSetting.StationNm;
    // Set before the window opens, because the labels take the words at load.
    ConfigSetting.TrainNm = u"路線"_qs;
    ConfigSetting.StationNm = u"最寄駅"_qs;
    const struct {
        int walkMode;
        bool shown;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        ConfigSetting.WalkMode = c.walkMode;
        fCustMast* w = openFromMenu();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ctl<QLabel>(u"lab沿線"_qs)->text(), u"路線"_qs);
        EXPECT_EQ(w->ctl<QLabel>(u"lab駅名"_qs)->text(), u"最寄駅"_qs);
        // isHidden() tells whether the control itself was hidden; isVisible() would also be false
        // merely because a parent is not showing.
        for (const char16_t* name : {u"Labバス", u"cobBus", u"cmbType", u"cmbWalkDisctance", u"labType"})
            EXPECT_EQ(!w->ctl<QWidget>(QString::fromUtf16(name))->isHidden(), c.shown)
                << QString::fromUtf16(name).toStdString() << " " << c.walkMode;
        // Each walk mode gets a window of its own, as the inputs are shown or hidden when it
        // opens.
        w->close();
        QApplication::processEvents();
    }
    ConfigSetting.TrainNm = train;
    ConfigSetting.StationNm = station;
}

} // namespace

// What the main register shows without a customer: the close caption and the schedule
// pane's two grids.
TEST_F(CustLifecycle, TheMainRegistersCloseCaptionAndScheduleGrids) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbClose"_qs)->text(), u"閉じる"_qs);
    EXPECT_TRUE(w->ctl<FlexGrid>(u"VsSch1"_qs)->ColHidden(0)) << "the strip has no fixed column";
    auto* list = w->ctl<FlexGrid>(u"VsSch2"_qs);
    // Expected columns in grid order. An alignment of -1 means it is not checked, as for the
    // hidden number column.
    const struct {
        const char16_t* key;
        int width, alignment;
        bool hidden;
    } columns[] = {{u"スケジュール名", 2505, 1, false}, {u"予定日", 1455, 4, false}, {u"対応日", 1455, 4, false},
                   {u"指定時間", 960, 4, false},      {u"アクション", 960, 4, false}, {u"メモ", 6105, 1, false},
                   {u"スケジュールNo", 900, -1, true}};
    EXPECT_EQ(list->ColWidth(0), 435);
    for (int i = 0; i < int(std::size(columns)); ++i) {
        const auto& c = columns[i];
        const int col = list->ColIndex(QString::fromUtf16(c.key));
        // Column 0 is the narrow leading one checked above, so the keyed columns start at 1:
        // スケジュール名 is 1 and スケジュールNo is 7.
        EXPECT_EQ(col, i + 1) << QString::fromUtf16(c.key).toStdString();
        EXPECT_EQ(list->ColWidth(col), c.width) << QString::fromUtf16(c.key).toStdString();
        EXPECT_EQ(list->ColHidden(col), c.hidden) << QString::fromUtf16(c.key).toStdString();
        if (c.alignment >= 0)
            EXPECT_EQ(list->ColAlignment(col), c.alignment) << QString::fromUtf16(c.key).toStdString();
    }
}
