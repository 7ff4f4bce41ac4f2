// What the condition inputs take while the user types, the switches of the customer
// page and the derived inputs of the wish panel.

#include "CustSrchFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "property/dPostAddrEx.h"
#include "support/ModalDialogs.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Shows and activates a real window for each test, because key events, focus moves and the
// handlers on leaving a box depend on it. The caller is a member, so it still exists while the
// base TearDown unloads the window that refers to it.
class CustSrchInput : public CustSrchFixture {
protected:
    void SetUp() override {
        CustSrchFixture::SetUp();
        // Replaces the base fixture's 2024 clock before the window is opened, so that everything
        // the window derives from today counts from December 2026.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        w = open(&caller);
        w->show();
        w->activateWindow();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // window that cannot take the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Types into a box (a combo box's text part) as the user does.
    void type(const QString& name, const QString& keys) {
        // In a combo box the inner line edit receives the keys and applies the key filter, so the
        // keys are sent there and not to the combo box itself.
        QWidget* target = w->ctl(name);
        if (auto* c = qobject_cast<VbComboBox*>(target))
            target = c->lineEdit();
        QTest::keyClicks(target, keys);
    }
    QString textOf(const QString& name) {
        if (auto* c = w->ctl<VbComboBox>(name))
            return c->text();
        return w->ctl<VbTextBox>(name)->text();
    }
    CallerStub caller{u"fNobody"_qs};
    fCustSrch* w = nullptr;
};

// Typing and setting text pass through different handlers, a key filter and a strip on change, and
// a box may have either or both. The table therefore gives the two inputs separately.
TEST_F(CustSrchInput, KeyFiltersAndStrips) {
    struct Case {
        const char16_t* box;
        const char16_t* typed;
        const char16_t* pasted;  // set as text (nullptr: typed only)
        const char16_t* result;
    };
    // Filters differ from box to box. The phone number drops the third hyphen and the letter, so
    // 03-1234-5678-9x becomes 03-1234-56789; the area drops the second point and raises t to T, so
    // 1.2.3t becomes 1.23T. In the cobBus row 可| is set first and stripped to 可, then the typed x
    // is refused.
    const Case cases[] = {
        {u"TxMemo", nullptr, u"a'b|c;d［e", u"abcde"},
        {u"TxMemo", u"x'y|z", nullptr, u"xyz"},
        {u"txtScenarioName", nullptr, u"a;b[c", u"a;bc"},
        {u"txtEvaluate1", nullptr, u"1;2[", u"1;2"},
        {u"cobCome", u"a|b'c", nullptr, u"a|b'c"},
        {u"CobRiyu", nullptr, u"x|'y", u"x|'y"},
        {u"txtTel", u"03-1234-5678-9x", nullptr, u"03-1234-56789"},
        {u"TxMensekiMin", u"1.2.3t", nullptr, u"1.23T"},
        {u"cmbWalkDisctance", u"123", nullptr, u"12"},
        {u"CobJinin(0)", u"1004", nullptr, u"100"},
        {u"TxKyakuNo1", u"12ab3", nullptr, u"123"},
        {u"txtChinryo", u"8.5.1", nullptr, u"8.51"},
        {u"cmbSelect", u"abc", nullptr, u""},
        {u"CobTikuWa1", nullptr, u"H;'", u"H"},
        {u"CobTikuY1", nullptr, u"1|2", u"12"},
        {u"cobHeyasuu1", u"213", nullptr, u"21"},
        {u"cobHeyasuu1", nullptr, u"2|'", u"2"},
        {u"CobEnsen", u"abc", nullptr, u""},
        {u"CobEkinm1", nullptr, u"駅;", u"駅"},
        {u"CobMenTan1", nullptr, u"坪［", u"坪"},
        {u"cobBus", u"x", u"可|", u"可"},
        {u"CobFloor1", u"1", u"地下'", u"地下"},
    };
    for (const Case& c : cases) {
        const QString box = QString::fromUtf16(c.box);
        SCOPED_TRACE(box.toStdString());
        // Setting comes before typing, so a row with both shows that typed keys are refused while
        // the box already holds text.
        if (c.pasted)
            text(w, box, QString::fromUtf16(c.pasted));
        if (c.typed)
            type(box, QString::fromUtf16(c.typed));
        EXPECT_EQ(textOf(box), QString::fromUtf16(c.result));
        // Some boxes appear in more than one row, so each is emptied to keep its text out of a
        // later case.
        text(w, box, QString());
    }
    // At 25 characters an up-to-25 list drops Backspace too; Delete still works.
    auto* rank = w->ctl<VbComboBox>(u"cobIndstryTyp"_qs);
    rank->setText(QString(25, u'a'));
    QTest::keyClick(rank->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(rank->text().size(), 25);
    // With the cursor at the end Delete would have nothing to remove; at position 0 it takes the
    // first character, and 25 becomes 24.
    rank->lineEdit()->setCursorPosition(0);
    QTest::keyClick(rank->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(rank->text().size(), 24);
}

// Checks the switches that change other inputs: the customer kinds, the form of the customer
// number, name against reading, and the mail choice.
TEST_F(CustSrchInput, CustomerPageSwitches) {
    // Element 0 is 全て and elements 1 to 4 are the single kinds. Ticking 0 ticks the other four,
    // but ticking all four by hand does not tick 0.
    auto kind = [&](int i) { return w->ctl<VbCheckBox>(u"chkType"_qs, i); };
    kind(0)->setValue(1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kind(i)->value(), 1) << i;
    kind(1)->setValue(0);
    EXPECT_EQ(kind(0)->value(), 0);
    EXPECT_EQ(kind(2)->value(), 1) << "unticking 通常 unticks 全て only";
    // 全て was already off after 通常 was unticked, so it is ticked again first; setting it to 0 is
    // then a real change, and that change clears the other four.
    kind(0)->setValue(1);
    kind(0)->setValue(0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kind(i)->value(), 0) << i;
    for (int i = 1; i <= 4; ++i)
        kind(i)->setValue(1);
    EXPECT_EQ(kind(0)->value(), 0) << "the four kinds leave 全て unticked";

    ConfigSetting.CCodeMode = 1;
    auto* code = w->ctl<VbComboBox>(u"cmbCustNoCode"_qs);
    code->setListIndex(1);
    // Going from choice 1 to choice 0 keeps the leading number of the text: AB12 has none and
    // becomes empty, 0012 loses its zeros, 12AB keeps 12, and thirteen digits are cut to the first
    // nine.
    const std::pair<const char16_t*, const char16_t*> numbers[] = {
        {u"AB12", u""}, {u"0012", u"12"}, {u"1234567890123", u"123456789"}, {u"12AB", u"12"}, {u"1.5", u"1.5"}};
    for (const auto& [typed, result] : numbers) {
        // Choice 1 has to be set again in each round, otherwise the switch to 0 below would be no
        // change and the text would not be converted.
        code->setListIndex(1);
        text(w, u"TxKyakuNo1"_qs, QString::fromUtf16(typed));
        code->setListIndex(0);
        EXPECT_EQ(textOf(u"TxKyakuNo1"_qs), QString::fromUtf16(result)) << QString::fromUtf16(typed).toStdString();
    }
    ConfigSetting.CCodeMode = 0;

    text(w, u"TxSimei1"_qs, u"ア"_qs);
    text(w, u"TxSimei2"_qs, u"カ"_qs);
    auto* first = w->ctl<VbTextBox>(u"TxSimei1"_qs);
    // Choice 1 works with a single box, so the second one is hidden. After the switch there and
    // back neither box may keep its old text, since ア and カ were entered for the other meaning.
    w->ctl<VbComboBox>(u"cobKanzi"_qs)->setListIndex(1);
    EXPECT_TRUE(w->ctl(u"TxSimei2"_qs)->isHidden());
    EXPECT_EQ(first->imeMode(), 4);  // the name: hiragana
    w->ctl<VbComboBox>(u"cobKanzi"_qs)->setListIndex(0);
    EXPECT_EQ(first->imeMode(), 6);  // the reading: half-width katakana
    EXPECT_EQ(textOf(u"TxSimei1"_qs), QString());
    EXPECT_EQ(textOf(u"TxSimei2"_qs), QString());
    // the query build sets the mode of the shown choice again
    first->setImeMode(0);
    w->MakeCustSQL();
    EXPECT_EQ(first->imeMode(), 6);

    text(w, u"txtEmail"_qs, u"a@x"_qs);
    // Button 1 hides and empties the address box and preselects optChkMail(0). Going back to
    // button 0 leaves neither optChkMail button checked, so the earlier choice does not linger.
    w->ctl<QRadioButton>(u"optMailSelect(1)"_qs)->click();
    EXPECT_TRUE(w->ctl<QRadioButton>(u"optChkMail(0)"_qs)->isChecked());
    EXPECT_TRUE(w->ctl(u"txtEmail"_qs)->isHidden());
    EXPECT_EQ(textOf(u"txtEmail"_qs), QString());
    w->ctl<QRadioButton>(u"optMailSelect(0)"_qs)->click();
    EXPECT_FALSE(w->ctl<QRadioButton>(u"optChkMail(0)"_qs)->isChecked());
    EXPECT_FALSE(w->ctl<QRadioButton>(u"optChkMail(1)"_qs)->isChecked());
}

TEST_F(CustSrchInput, AKindChangeHidesTheMailOptionsAndKeepsTheirValues) {
    w->ctl<QRadioButton>(u"optMailSelect(1)"_qs)->click();
    // Button 1 is chosen because optMailSelect(1) preselects button 0; a reset to that
    // preselection would therefore show up in the last check.
    w->ctl<QRadioButton>(u"optChkMail(1)"_qs)->click();
    ASSERT_FALSE(w->ctl(u"frmMailchk"_qs)->isHidden());
    w->ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(1);
    EXPECT_TRUE(w->ctl(u"frmMailchk"_qs)->isHidden());
    EXPECT_TRUE(w->ctl<QRadioButton>(u"optChkMail(1)"_qs)->isChecked());
}

TEST_F(CustSrchInput, DerivedInputsOfTheWishPanel) {
    // The label follows the building age and the fixed clock: December 2026 less 3 years reads
    // 2023年12月. An age of 0 is emptied and clears the label. Ticking chkShinchiku writes its own
    // month and locks the age box until it is unticked.
    auto* label = w->ctl<QLabel>(u"labChikunen"_qs);
    text(w, u"txtChikunensu"_qs, u"3"_qs);
    EXPECT_EQ(label->text(), u"2023年12月 ～ "_qs);
    text(w, u"txtChikunensu"_qs, u"0"_qs);
    EXPECT_EQ(textOf(u"txtChikunensu"_qs), QString());
    EXPECT_EQ(label->text(), QString());
    tick(w, u"chkShinchiku"_qs, -1, 1);
    EXPECT_EQ(label->text(), u"2026年01月 ～ "_qs);
    EXPECT_FALSE(w->ctl(u"txtChikunensu"_qs)->isEnabled());
    tick(w, u"chkShinchiku"_qs, -1, 0);
    EXPECT_TRUE(w->ctl(u"txtChikunensu"_qs)->isEnabled());

    // Tsubo in square metres through the one factor, on leaving and on Enter.
    auto* area = w->ctl<VbTextBox>(u"TxMensekiMin"_qs);
    area->setFocus();
    // The t marks the number as tsubo: 10 × 3.30578512 gives 33.0578512, exactly ten characters.
    // The second round gives 66.1157024 for 20, so leaving the box and pressing Enter agree.
    type(u"TxMensekiMin"_qs, u"10t"_qs);
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(area->text(), u"33.0578512"_qs);  // the box holds 10 characters
    text(w, u"TxMensekiMin"_qs, u"20T"_qs);
    // The box must hold the focus before it can lose it, and losing it is what starts the
    // conversion this time.
    area->setFocus();
    w->ctl(u"txtChinryo"_qs)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(area->text(), u"66.1157024"_qs);

    // Enter in the line list without a chosen entry leaves the station list off.
    auto* line = w->ctl<VbComboBox>(u"CobEnsen"_qs);
    line->setFocus();
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_FALSE(w->ctl(u"CobEkinm1"_qs)->isEnabled());

    // Walk or distance.
    auto* kind = w->ctl<VbComboBox>(u"cmbType"_qs);
    auto* walk = w->ctl<VbComboBox>(u"cmbWalkDisctance"_qs);
    EXPECT_EQ(walk->count(), 62);
    // The text is set before the switch to show that it is emptied together with the change of
    // list. Otherwise 15 would stay behind and be read in metres.
    walk->setText(u"15"_qs);
    kind->setListIndex(1);
    EXPECT_EQ(walk->count(), 21);
    EXPECT_EQ(walk->text(), QString());
    EXPECT_EQ(w->ctl<QLabel>(u"lblCustSrch(20)"_qs)->text(), u"ｍ以内"_qs);
}

// The name of the window's control holding the focus (a combo box for its text part).
QString focusedName(QWidget* window) {
    // focusWidget() names the child that has or would get the focus in this window. For a combo
    // box that is the unnamed line edit inside, so the parent is taken for its object name. The
    // result is empty when no child has the focus.
    QWidget* f = window->focusWidget();
    if (f && qobject_cast<VbComboBox*>(f->parentWidget()))
        f = f->parentWidget();
    return f ? f->objectName() : QString();
}

TEST_F(CustSrchInput, EnterWalksThePageShownThenTheWishArea) {
    auto* pages = w->ctl<QTabWidget>(u"ssFind"_qs);
    // Gives the named control the focus, presses Enter in it and returns the name of the control
    // that holds the focus afterwards. Pending events run first, so handlers started by the focus
    // change do not mix with the key.
    auto press = [&](const QString& name, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* box = w->ctl(name);
        box->setFocus();
        QApplication::processEvents();
        if (auto* c = qobject_cast<VbComboBox*>(box); c && c->lineEdit())
            box = c->lineEdit();
        QTest::keyClick(box, Qt::Key_Return, mods);
        return focusedName(w);
    };
    struct Case {
        int page;
        const char16_t* from;
        const char16_t* to;
    };
    const Case cases[] = {
        {0, u"TxAddr", u"CobNyuY(0)"},
        {0, u"cobAge(1)", u"cmbSyubetu"},     // the other pages are passed over
        {1, u"txtAddressCust", u"cmbSyubetu"},
        {3, u"cobIndstryTyp", u"cmbSyubetu"},
        {0, u"txtChinryo", u"ChkKyoeki"},
        {2, u"fgCustmer", u"ComFree1min"},   // the check lists hand Enter on
        {0, u"CombKibo", u"fgSyumoku"},
        {0, u"fgTokusen", u"txtChinryo"},
        {0, u"fgTokusyoku", u"chkType(0)"},  // from the last one back to the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.from).toStdString());
        // The page is shown before the key is pressed, because a control on a hidden page cannot
        // take the focus and the walk depends on the page shown.
        pages->setCurrentIndex(c.page);
        EXPECT_EQ(press(QString::fromUtf16(c.from)), QString::fromUtf16(c.to));
    }

    // Shift+Enter goes back from 新築 and the building age only.
    EXPECT_EQ(press(u"chkShinchiku"_qs, Qt::ShiftModifier), u"CobTikuM1"_qs);
    EXPECT_EQ(press(u"txtChikunensu"_qs, Qt::ShiftModifier), u"chkShinchiku"_qs);
    EXPECT_EQ(press(u"ChkKyoeki"_qs, Qt::ShiftModifier), u"ChkParking"_qs);
    EXPECT_EQ(press(u"fgTokusen"_qs, Qt::ShiftModifier), u"fgSyumoku"_qs);
    pages->setCurrentIndex(0);
    EXPECT_EQ(press(u"TxMemo"_qs, Qt::ShiftModifier), u"TxYubin"_qs);
}

TEST_F(CustSrchInput, PostalLookupsSearchTheirOwnTables) {
    // Both post codes begin with 160 but stand in different tables. A look-up in the wrong table
    // would list the other address, so the listed text tells which table was searched.
    db.execute(u"INSERT INTO 郵便番号_顧客 (郵便番号, 住所) VALUES ('1600022', '東京都新宿区新宿')"_qs);
    db.execute(u"INSERT INTO 郵便番号 (郵便番号, 住所) VALUES ('1600023', '東京都新宿区西新宿')"_qs);
    // Answers the look-up window: what it listed, then a choice of its first row or a cancel.
    QStringList listed;
    // Prepares the reply to the next look-up window. It collects the listed addresses into listed,
    // which has to outlive the dialog because it is captured by reference, then cancels or
    // chooses.
    auto answer = [&listed](bool choose) {
        TestDialogs::whenModal<dPostAddrEx>([&listed, choose](dPostAddrEx* d) {
            auto* grid = d->findChild<FlexGrid*>(u"VsPost"_qs);
            for (int r = 1; r < grid->Rows(); ++r)
                listed << grid->TextMatrix(r, grid->ColIndex(u"住所"_qs));
            if (!choose) {
                d->reject();
                return;
            }
            // The model does not count the heading row, so its row 0 is grid row 1, the first
            // address listed above.
            grid->setCurrentIndex(grid->model()->index(0, 0));
            d->pbSel_Click();
        });
    };

    // The customer's own address: 郵便番号_顧客; a choice fills both boxes.
    text(w, u"TxYubin"_qs, u"160"_qs);
    // The reply is set up before the click, because a modal window keeps the click from returning
    // until it is closed.
    answer(true);
    click(w, u"pbYubinSrch"_qs);
    EXPECT_EQ(listed, QStringList{u"東京都新宿区新宿"_qs});
    EXPECT_EQ(textOf(u"TxYubin"_qs), u"1600022"_qs);
    EXPECT_EQ(textOf(u"TxAddr"_qs), u"東京都新宿区新宿"_qs);
    // After a choice the focus goes on to the address; after a cancel, further down, it stays with
    // the post code. In both cases the button has to be usable again.
    EXPECT_EQ(focusedName(w), u"TxAddr"_qs);
    EXPECT_TRUE(w->ctl(u"pbYubinSrch"_qs)->isEnabled());

    // The wish's address: 郵便番号, opened by Enter too; a cancel keeps the boxes.
    listed.clear();
    auto* post = w->ctl<VbTextBox>(u"TxYubin2"_qs);
    text(w, u"TxYubin2"_qs, u"160"_qs);
    post->setFocus();
    // Set up before Enter for the same reason as before the click: the key press returns after the
    // window has closed.
    answer(false);
    QTest::keyClick(post, Qt::Key_Return);
    EXPECT_EQ(listed, QStringList{u"東京都新宿区西新宿"_qs});
    EXPECT_EQ(textOf(u"TxYubin2"_qs), u"160"_qs);
    EXPECT_EQ(textOf(u"TxAddr2"_qs), QString());
    EXPECT_EQ(focusedName(w), u"TxYubin2"_qs);
    EXPECT_TRUE(w->ctl(u"pbPostEst"_qs)->isEnabled());
    EXPECT_TRUE(post->isEnabled());
}

TEST_F(CustSrchInput, RankEnterCopiesTheLowerRank) {
    auto* min = w->ctl<VbComboBox>(u"CombSchRankMin"_qs);
    auto* max = w->ctl<VbComboBox>(u"CombSchRankMax"_qs);
    max->setText(u"C"_qs);
    min->setFocus();
    QTest::keyClick(min, Qt::Key_Return);
    EXPECT_EQ(max->text(), QString()) << "an empty lower schedule rank empties the upper one";
    // With B in the lower box and the upper one empty, Enter leaves the upper one empty.
    min->setText(u"B"_qs);
    min->setFocus();
    QTest::keyClick(min, Qt::Key_Return);
    EXPECT_EQ(max->text(), QString());
}

} // namespace

namespace {

// Gives the date tests a suite name of their own; the shown window, the caller and the 2026 clock
// come from CustSrchInput.
class CustSrchDates : public CustSrchInput {};

TEST_F(CustSrchDates, DayListsFollowAPickedYearAndMonth) {
    auto year = w->ctl<VbComboBox>(u"CobNyukyoY"_qs, 0);
    auto month = w->ctl<VbComboBox>(u"CobNyukyoM"_qs, 0);
    auto day = w->ctl<VbComboBox>(u"CobNyukyoD"_qs, 0);
    // The list index is not the year: entry 25 is 2024 and entry 24 is 2023. In the month list the
    // index equals the month, as entry 0 is empty. February 2024 gives 29 days plus the empty
    // entry, 30 in all, and 2023 gives 29.
    year->setListIndex(25);  // 2024
    month->setListIndex(2);
    EXPECT_EQ(day->count(), 30) << "01-29 after the empty entry";
    year->setListIndex(24);  // 2023
    EXPECT_EQ(day->count(), 29);
    month->setListIndex(1);
    day->setText(u"31"_qs);
    // Goes from January straight to March, since both have 31 days and the chosen day stays. April
    // has 30, so the day 31 is emptied there.
    month->setListIndex(3);
    EXPECT_EQ(day->text(), u"31"_qs);
    month->setListIndex(4);
    EXPECT_EQ(day->text(), QString());
    // A typed month leaves the list as it is.
    const int before = day->count();
    // Two backspaces remove the month text before 02 is typed. The list still has April's entries,
    // so the refill comes from picking a month and not from its text.
    type(u"CobNyukyoM(0)"_qs, u"\b\b02"_qs);
    EXPECT_EQ(day->count(), before);

    struct Case {
        const char* y;
        const char* m;
        int days;
    };
    // Covers the leap year rule: 2000 divides by 400 and has 29 days in February, 1900 divides by
    // 100 only and has 28. Without a year the answer is 31 even for April, and month 13 gives 0.
    for (const Case& c : {Case{"2000", "02", 29}, Case{"1900", "02", 28}, Case{"2024", "02", 29}, Case{"2023", "02", 28},
                          Case{"", "04", 31}, Case{"2024", "13", 0}, Case{"2024", "11", 30}}) {
        text(w, u"cobBirthY(1)"_qs, QString::fromLatin1(c.y));
        text(w, u"cobBirthM(1)"_qs, QString::fromLatin1(c.m));
        EXPECT_EQ(w->GetDateLast(1), c.days) << c.y << "/" << c.m;
    }
}

// The mail, obi and gazo date groups refill their day list on a key press in the year or month
// box, even when the key changes no text. The other two groups keep the list as it is.
TEST_F(CustSrchDates, SendDateDayListsRefreshOnEveryKey) {
    struct Case {
        const char* group;
        bool refreshes;
    };
    for (const Case& c : {Case{"cmbMail", true}, Case{"cmbObi", true}, Case{"cmbGazo", true}, Case{"CobNyukyo", false},
                          Case{"CobTroku", false}}) {
        const QString g = QString::fromLatin1(c.group);
        auto year = w->ctl<VbComboBox>(g + u'Y', 1);
        auto month = w->ctl<VbComboBox>(g + u'M', 1);
        auto day = w->ctl<VbComboBox>(g + u'D', 1);
        year->setListIndex(25);  // 2024
        month->setListIndex(2);
        ASSERT_EQ(day->count(), 30) << c.group;
        // The day list is emptied by hand so that a refill can be seen: 30 entries again means the
        // key rebuilt it, 0 means it did nothing.
        day->clear();
        // The Right key moves the cursor without changing the year, so a refill can only come from
        // the key press itself.
        QTest::keyClick(year->lineEdit(), Qt::Key_Right);
        EXPECT_EQ(day->count(), c.refreshes ? 30 : 0) << c.group << " year key";
        day->clear();
        QTest::keyClick(month->lineEdit(), Qt::Key_Right);
        EXPECT_EQ(day->count(), c.refreshes ? 30 : 0) << c.group << " month key";
    }
}

TEST_F(CustSrchDates, BirthYearListDropsWider) {
    // The drop-down is 1.8 times as wide as the box, with the fraction dropped.
    EXPECT_EQ(fCustSrch::BirthYearDropWidth(100), 180);
    EXPECT_EQ(fCustSrch::BirthYearDropWidth(101), 181) << "181.8 cut to whole pixels";
    auto year = w->ctl<VbComboBox>(u"cobBirthY"_qs, 0);
    // The signal is sent by hand, so the width is set as on opening without a popup taking the
    // focus.
    emit year->DropDown();
    EXPECT_EQ(year->dropDownWidth(), fCustSrch::BirthYearDropWidth(year->width()));
    EXPECT_GT(year->dropDownWidth(), year->width());
}

TEST_F(CustSrchDates, BirthYearsAreReadWesternOrByEra) {
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        const char16_t* message;  // title of the box, empty when none
        bool focusKept;
    };
    // Two digits are read as 19xx, and an era letter adds its base year: H4 is 1988 + 4 = 1992, R2
    // is 2018 + 2 = 2020, S63 is 1925 + 63 = 1988. Rejected text stays as typed apart from the
    // message, and a message does not always hold the focus: HS releases it, while 12S, M40 and t5
    // keep it.
    const Case cases[] = {
        {u"92", u"1992", u"", false},         {u"h4", u"1992", u"", false},
        {u"R2", u"2020", u"", false},         {u"S63", u"1988", u"", false},
        {u"HS", u"HS", u"入力エラー", false}, {u"12S", u"12S", u"入力エラー", true},
        {u"M40", u"M40", u"入力エラー", true},    {u"t5", u"t5", u"入力エラー", true},
        {u"H04  | 1992", u"H04", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        boxes.clear();
        text(w, u"cobBirthY(0)"_qs, QString::fromUtf16(c.typed));
        // The check is called directly, so no focus move takes part. It returns true when the box
        // may be left, the opposite of focusKept.
        const bool released = w->cobBirthY_Validate(0);
        const QString title = QString::fromUtf16(c.message);
        EXPECT_EQ(released, !c.focusKept);
        EXPECT_EQ(boxes.size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty())
            EXPECT_TRUE(boxes.value(0).endsWith(u'|' + title)) << boxes.value(0).toStdString();
        // For the row in list form, H04 with its western year, just the acceptance and the absence
        // of a message are checked, not the text left in the box.
        if (QString::fromUtf16(c.shown) != u"H04")
            EXPECT_EQ(textOf(u"cobBirthY(0)"_qs), QString::fromUtf16(c.shown));
    }
    // Typing takes digits and era letters only, four at most.
    text(w, u"cobBirthY(0)"_qs, QString());
    // The h is raised to H and the x is refused, which leaves H045.
    type(u"cobBirthY(0)"_qs, u"h0x45"_qs);
    EXPECT_EQ(textOf(u"cobBirthY(0)"_qs), u"H045"_qs);
}

// One act, one check: Enter checks the year and moves on, and the move does not check
// it again; Tab leaves through the one check of the box's Validate.
TEST_F(CustSrchDates, EnterOrTabShowsAYearsBoxOnce) {
    struct Case {
        const char16_t* typed;
        int key;
        int boxes;
        bool focusKept;
    };
    // Each rejected year must give exactly one box, whichever key leaves the field; a second check
    // during the focus move would make it two. The focus moves on in all of these cases, even
    // after a message.
    const Case cases[] = {
        {u"hs", Qt::Key_Return, 1, false}, {u"hs", Qt::Key_Tab, 1, false},   // no date
        {u"s0", Qt::Key_Return, 1, false}, {u"s0", Qt::Key_Tab, 1, false},   // before 昭和
        {u"h4", Qt::Key_Return, 0, false}, {u"h4", Qt::Key_Tab, 0, false},   // accepted
        {u"r", Qt::Key_Return, 1, false},                                     // no date
    };
    auto* year = w->ctl<VbComboBox>(u"cobBirthY"_qs, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString() + (c.key == Qt::Key_Tab ? " Tab" : " Enter"));
        // Emptied before the box takes the focus, so the text of the previous case is not checked
        // again or added to.
        text(w, u"cobBirthY(0)"_qs, QString());
        year->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return year->lineEdit()->hasFocus(); }, 5000));
        type(u"cobBirthY(0)"_qs, QString::fromUtf16(c.typed));
        // Cleared after typing, so the count covers what the Enter or Tab key brings up.
        boxes.clear();
        QTest::keyClick(year->lineEdit(), Qt::Key(c.key));
        // Runs what the key has queued, so a late second message would still be counted.
        QApplication::processEvents();
        EXPECT_EQ(boxes.size(), c.boxes) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(year->lineEdit()->hasFocus(), c.focusKept);
    }
}

} // namespace
