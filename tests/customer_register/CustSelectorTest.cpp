// The register's e-mail and address selectors as a user meets them (one box per group
// over the hidden stores, the entry it edits, the prompts, the send flags and what may
// be typed), the move-in year, the line and station lists and the input pane's scrolling.

#include "RegisterWindowFixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QPushButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"

namespace {

// Seeds customers and drives the combo boxes for the tests below. A test changes the visible
// selector and then reads the hidden store controls, such as txtEmail with indexes 0 to 2, to see
// which stored value took the change. Entry numbers and store indexes are both zero-based, so
// entry 2 of the e-mail box belongs to txtEmail index 2.
class CustSelector : public RegisterWindowFixture {
protected:
    // Inserts a customer of kind 0 with the given e-mails. The current and the former address are
    // fixed and differ from each other, so a test can tell from the text alone which of the two a
    // control shows. Of the send flags, the statement sets just the second.
    void addMails(int no, const QString& name, const QString& mail1, const QString& mail2, const QString& mail3,
                  bool flag2) {
        // The values are bound by position: number, name, three e-mails, flag. A new placeholder
        // has to be added at the same place in the column list, the VALUES list and the braces.
        db.execute(QStringLiteral("INSERT INTO ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                       QStringLiteral(" (顧客番号,顧客種別,氏名,Email,Email2,Email3,Email送信2,住所,旧住所,登録日,編集日) "
                                      "VALUES (?,0,?,?,?,?,?,'東京都港区1','大阪市北区2','16/06/01','2016/06/01 09:00:00')"),
                   {no, name, mail1, mail2, mail3, flag2});
    }
    // Returns the list texts in order, blank entries included, so a comparison also proves the
    // position of a prompt or an empty line.
    static QStringList entries(VbComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Sets the entry from code, without a popup or key events. Tests that depend on the way a user
    // chooses go through pick() instead.
    static void choose(VbComboBox* c, int i) { c->setListIndex(i); }
    // Picks entry i as the user does: the list drops down, the arrow keys move to the
    // entry and Enter takes it.
    static void pick(VbComboBox* c, int i) {
        // The popup has to be open before the keys are sent, because they go to its view and not
        // to the box.
        c->showPopup();
        QAbstractItemView* v = c->view();
        // currentIndex() is -1 when nothing is chosen; max() then starts the walk at row 0. The
        // view's row is set to the same start, so the number of arrow keys below matches the
        // distance.
        v->setCurrentIndex(v->model()->index(std::max(0, c->currentIndex()), 0));
        // Steps one row for each key: from 0 to 2 sends Down twice, from 1 to 0 sends Up once.
        // When i is already the current row no arrow is sent and Enter alone confirms it.
        for (int at = std::max(0, c->currentIndex()); at != i; at += i > at ? 1 : -1)
            QTest::keyClick(v, i > at ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(v, Qt::Key_Return);
    }
};

} // namespace

// Customer 5 has a second address with its flag set and nothing in the first and third, so prompts
// and a real address stand side by side in one list.
TEST_F(CustSelector, TheEmailSelectorEditsTheChosenEntryAndItsFlag) {
    addMails(5, u"山田"_qs, QString(), u"second@example.jp"_qs, QString(), true);
    fCustMast* w = openOn(u"5"_qs);
    auto* mail = w->ctl<VbComboBox>(u"cmbEmail"_qs);
    auto* flag = w->ctl<VbCheckBox>(u"chkEmail"_qs);
    EXPECT_EQ(entries(mail), (QStringList{u"１つ目のEmailを入力してください。"_qs, u"second@example.jp"_qs,
                                          u"３つ目のEmailを入力してください。"_qs}));
    // The first entry is chosen (Tag); its empty text is not the entry's: ListIndex is none.
    EXPECT_EQ(mail->currentIndex(), 0);
    EXPECT_EQ(mail->listIndex(), -1);
    EXPECT_EQ(mail->tag(), u"0"_qs);
    EXPECT_TRUE(mail->text().isEmpty());
    EXPECT_EQ(flag->text(), u"Email"_qs);
    EXPECT_EQ(flag->value(), 0);

    // The single visible check box is shared by the entries: choosing entry 1 changes its caption
    // to Email2 and loads that entry's flag, which was seeded as true.
    choose(mail, 1);
    EXPECT_EQ(flag->text(), u"Email2"_qs);
    EXPECT_EQ(flag->value(), 1);
    // The click must clear the flag at index 1. Index 0 was already 0, so a click that landed on
    // the wrong entry would turn it to 1 and fail the second check.
    flag->click();
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkEmailCheck"_qs, 1)->value(), 0);
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkEmailCheck"_qs, 0)->value(), 0);

    // typing into entry 2 stores the third address; the list shows it when it opens
    choose(mail, 2);
    EXPECT_TRUE(mail->text().isEmpty());
    mail->lineEdit()->setFocus();
    QTest::keyClicks(mail->lineEdit(), u"third@example.jp"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtEmail"_qs, 2)->text(), u"third@example.jp"_qs);
    // Opening the popup is what brings the list text up to date with the typed address; it is
    // closed at once because just the item text matters here.
    mail->showPopup();
    mail->hidePopup();
    EXPECT_EQ(mail->itemText(2), u"third@example.jp"_qs);
    // emptied again: the prompt comes back in the list, the box stays empty
    mail->setEditText(QString());
    mail->showPopup();
    mail->hidePopup();
    EXPECT_EQ(mail->itemText(2), u"３つ目のEmailを入力してください。"_qs);
    EXPECT_TRUE(mail->text().isEmpty());
    EXPECT_TRUE(w->ctl<VbTextBox>(u"txtEmail"_qs, 2)->text().isEmpty());
}

// Covers the character filter and the length limit of the e-mail box, both applied while typing.
TEST_F(CustSelector, AnEmailSelectorRefusesWhatNoAddressHolds) {
    addMails(5, u"山田"_qs, QString(), QString(), QString(), false);
    fCustMast* w = openOn(u"5"_qs);
    auto* mail = w->ctl<VbComboBox>(u"cmbEmail"_qs);
    choose(mail, 0);
    mail->lineEdit()->setFocus();
    // The second @, the space, the apostrophe and the comma are dropped one by one while the
    // letters around them stay, which leaves a@bcdef.
    QTest::keyClicks(mail->lineEdit(), u"a@b@c d'e,f"_qs);
    EXPECT_EQ(mail->text(), u"a@bcdef"_qs);
    // Fills the box to one short of its limit of 254. The caret goes to the end, then y is taken
    // as character 254 and z is refused; the hidden store has to hold the same 254.
    mail->setEditText(QString(253, u'x'));
    mail->lineEdit()->end(false);
    QTest::keyClicks(mail->lineEdit(), u"yz"_qs);
    EXPECT_EQ(mail->text().size(), 254);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtEmail"_qs, 0)->text().size(), 254);
}

// Moves both selectors away from their first entry on customer 5, then loads customer 6 and checks
// that edits go to the first entries again. A selector that kept its old entry would write
// customer 6's text into the wrong store.
TEST_F(CustSelector, TheAddressSelectorAndTheNextCustomerStartFromTheFirstEntry) {
    addMails(5, u"山田"_qs, QString(), u"second@example.jp"_qs, QString(), false);
    addMails(6, u"佐藤"_qs, u"first@example.jp"_qs, QString(), QString(), false);
    fCustMast* w = openOn(u"5"_qs);
    auto* address = w->ctl<VbComboBox>(u"cmbAddressCust"_qs);
    auto* caption = w->ctl<QLabel>(u"lblCustInfo(6)"_qs);
    EXPECT_EQ(caption->text(), u"住所"_qs);
    choose(address, 1);
    EXPECT_EQ(caption->text(), u"旧住所"_qs);
    // These three controls are hidden while the former address is the one being edited.
    EXPECT_TRUE(w->ctl<QWidget>(u"lblCustInfo(85)"_qs)->isHidden());
    EXPECT_TRUE(w->ctl<QWidget>(u"lblCustInfo(70)"_qs)->isHidden());
    EXPECT_TRUE(w->ctl<QWidget>(u"pbEstNameCopy"_qs)->isHidden());
    address->setEditText(u"大阪市北区3"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtAddressCust"_qs, 1)->text(), u"大阪市北区3"_qs);
    address->showPopup();
    address->hidePopup();
    EXPECT_EQ(address->itemText(1), u"大阪市北区3"_qs);
    // Leaves the e-mail box on its third entry, so that the return to entry 0 after the next load
    // is a real change.
    choose(w->ctl<VbComboBox>(u"cmbEmail"_qs), 2);

    // the next customer: both selectors edit their first entry again
    answers = {MsgBox::vbYes};
    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    w->KnoRecSrch(u"6"_qs, QString());
    // The number box's tag shows that customer 6 was really loaded. Without this stop, the checks
    // below could be reading customer 5.
    ASSERT_EQ(no->tag(), u"6"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbEmail"_qs)->tag(), u"0"_qs);
    EXPECT_EQ(address->tag(), u"0"_qs);
    EXPECT_EQ(caption->text(), u"住所"_qs);
    address->setEditText(u"東京都港区9"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtAddressCust"_qs, 0)->text(), u"東京都港区9"_qs);
    // Index 1 must hold customer 6's own former address, ending in 2. An ending of 3 would be the
    // text typed for customer 5, carried over.
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtAddressCust"_qs, 1)->text(), u"大阪市北区2"_qs);
    auto* mail = w->ctl<VbComboBox>(u"cmbEmail"_qs);
    EXPECT_EQ(mail->text(), u"first@example.jp"_qs);
    mail->setEditText(u"new@example.jp"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtEmail"_qs, 0)->text(), u"new@example.jp"_qs);
    // Entry 2 was the chosen one for customer 5, so text appearing here would mean the selector
    // still pointed at it.
    EXPECT_TRUE(w->ctl<VbTextBox>(u"txtEmail"_qs, 2)->text().isEmpty());
}

// Typing into the former address the text of the current one, and leaving the box, is no
// pick: the selector stays on the former address.
TEST_F(CustSelector, AnAddressTypedEqualToTheOtherEntryPicksNothing) {
    addMails(5, u"山田"_qs, QString(), u"second@example.jp"_qs, QString(), false);
    fCustMast* w = openOn(u"5"_qs);
    // Focus changes and the Tab key below need an active window, so the test waits for it before
    // touching the box.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* address = w->ctl<VbComboBox>(u"cmbAddressCust"_qs);
    auto* caption = w->ctl<QLabel>(u"lblCustInfo(6)"_qs);
    // The current address is read while entry 0 is still chosen. It must not be empty, or typing
    // it would prove nothing about equal texts.
    const QString current = address->itemText(0);
    ASSERT_FALSE(current.isEmpty());
    choose(address, 1);
    ASSERT_EQ(caption->text(), u"旧住所"_qs);
    QTest::mouseClick(address->lineEdit(), Qt::LeftButton);
    // With the old text selected, the committed string replaces it instead of being inserted into
    // it.
    address->lineEdit()->selectAll();
    // typed through the input method, as Japanese text is
    QInputMethodEvent typed;
    typed.setCommitString(current);
    QApplication::sendEvent(address->lineEdit(), &typed);
    ASSERT_EQ(address->lineEdit()->text(), current);
    // Tab ends the edit. An editable QComboBox looks up the finished text in its list at this
    // point and may switch to the matching entry, here entry 0; the checks below require that this
    // does not happen.
    QTest::keyClick(address->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(caption->text(), u"旧住所"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtAddressCust"_qs, 1)->text(), current);
    EXPECT_EQ(address->currentIndex(), 1) << "the entry stays chosen";
    EXPECT_EQ(address->listIndex(), -1) << "typed text is no entry's";
}

TEST_F(CustSelector, TheMoveInYearTakesWesternAndEraYears) {
    fCustMast* w = openFromMenu();
    auto* year = w->ctl<VbComboBox>(u"cmbNyuuY"_qs);
    // A row with a shown year must be accepted without a message. A row with nullptr there must be
    // refused with the given detail. The era years count from 1: H1 is 1989, so H17 is 1989 + 16 =
    // 2005, and S50 is 1926 + 49 = 1975. A lower-case era letter counts too.
    const struct {
        const char16_t* typed;
        const char16_t* shown;  // after the check; nullptr: refused, the text kept
        const char16_t* detail;
    } cases[] = {
        {u"h17", u"2005", nullptr},  {u"S1", u"1926", nullptr},  {u"R1", u"2019", nullptr},
        {u"H1", u"1989", nullptr},   {u"S50", u"1975", nullptr}, {u"2005", u"2005", nullptr},
        {u"17H", nullptr, u"H17 のように、元号を先頭に付けてください。"},
        {u"20051", nullptr, u"西暦で入力する場合は 2005 、和暦で入力する場合は H17 としてください。"},
    };
    for (const auto& c : cases) {
        // Messages pile up in boxes, so it is emptied for each row; otherwise the refusal of 17H
        // would still be there when 20051 is compared.
        boxes.clear();
        year->setEditText(QString());
        year->lineEdit()->setFocus();
        QTest::keyClicks(year->lineEdit(), QString::fromUtf16(c.typed));
        QTest::keyClick(year->lineEdit(), Qt::Key_Return);
        if (c.shown != nullptr) {
            EXPECT_EQ(year->text(), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.typed).toStdString();
            EXPECT_TRUE(boxes.isEmpty()) << QString::fromUtf16(c.typed).toStdString();
        } else {
            // Comparing with a list of one string also proves that the message came up once. The
            // text has the common first line, the detail after a line break, and the title after
            // the bar.
            EXPECT_EQ(boxes, QStringList{u"入力した文字が日付として認識できません\r\n"_qs + QString::fromUtf16(c.detail) +
                                         u"|入力エラー"_qs})
                << QString::fromUtf16(c.typed).toStdString();
            EXPECT_EQ(year->text(), QString::fromUtf16(c.typed)) << QString::fromUtf16(c.typed).toStdString();
            // leaving the box is refused as well
            bool cancel = false;
            // The signal carries cancel by reference, so the connected check can turn it to true
            // before emit returns.
            emit year->Validate(cancel);
            EXPECT_TRUE(cancel) << QString::fromUtf16(c.typed).toStdString();
        }
    }
    // a second era letter cannot be typed; a chosen list entry becomes its year
    year->setEditText(QString());
    // H is taken, S is dropped as a second era letter, and 1 is taken, which gives H1.
    QTest::keyClicks(year->lineEdit(), u"HS1"_qs);
    EXPECT_EQ(year->text(), u"H1"_qs);
    // CheckNyuuYear() returns false when the input is accepted. List entry 1 stands for the
    // current year and is replaced by the plain number; an empty box is accepted as well.
    year->setEditText(year->itemText(1));
    EXPECT_FALSE(w->CheckNyuuYear());
    EXPECT_EQ(year->text(), QString::number(Clock::today().year()));
    year->setEditText(QString());
    EXPECT_FALSE(w->CheckNyuuYear());
    // Enter goes on to the next input in every shift state
    InputTest::showActive(w);
    // Both rounds compare the key under test with a plain Enter from the same box. In the second
    // round this shows that Shift+Enter goes forward to the same input and not back.
    for (const Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::ShiftModifier}) {
        year->setEditText(u"2005"_qs);
        year->lineEdit()->setFocus();
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(year->lineEdit(), Qt::Key_Return, shift);
        QWidget* after = QApplication::focusWidget();
        ASSERT_NE(after, before);
        year->lineEdit()->setFocus();
        QTest::keyClick(year->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), after) << int(shift);
    }
}

// Lines and stations with empty names are left out of the lists, so a list position is not the
// cache index plus one. The test checks that a wish stores cache indexes and that they find their
// way back to the right entries.
TEST_F(CustSelector, StationsFollowTheChosenLineOfACacheWithGaps) {
    // The line cache is global, so it is kept here and put back at the end. The test's own lines
    // have to be in place before the window opens, because its line list is filled from them.
    const QList<EnsenItem> saved = ConfigSetting.Ensen;
    const auto line = [](const QString& name, const QStringList& stations) {
        EnsenItem l;
        l.Name = name;
        for (const QString& s : stations) {
            EkiItem e;
            e.Name = s;
            l.Stations << e;
        }
        return l;
    };
    // The third line is the gap among the lines, and C線 has a gap between its two stations.
    ConfigSetting.Ensen = {line(u"A線"_qs, {u"a1"_qs, u"a2"_qs}), line(u"B線"_qs, {u"b1"_qs}), line(QString(), {}),
                           line(u"C線"_qs, {u"c1"_qs, QString(), u"c3"_qs})};
    fCustMast* w = openFromMenu();
    auto* lines = w->ctl<VbComboBox>(u"CobEnsen"_qs);
    auto* from = w->ctl<VbComboBox>(u"CobEkinm1"_qs);
    auto* to = w->ctl<VbComboBox>(u"CobEkinm2"_qs);
    ASSERT_EQ(entries(lines), (QStringList{QString(), u"A線"_qs, u"B線"_qs, u"C線"_qs}));
    choose(lines, 3);
    EXPECT_EQ(entries(from), (QStringList{QString(), u"c1"_qs, u"c3"_qs}));
    EXPECT_EQ(from->text(), u"c1"_qs);  // the first station
    EXPECT_TRUE(to->isEnabled());
    choose(to, 2);
    cCustMatch wish;
    w->InputToCustMatch(wish);
    // C線 is list entry 3 and cache index 3, since the empty line at index 2 is skipped and the
    // blank entry takes position 0. Likewise c1 is entry 1 with index 0, and c3 is entry 2 with
    // index 2. Taking one off the list position would give 2 for the line and 1 for c3.
    EXPECT_EQ(wish.lngTrainNo, 3);
    EXPECT_EQ(wish.strTrainName, u"C線"_qs);
    EXPECT_EQ(wish.lngStationNo1, 0);
    EXPECT_EQ(wish.lngStationNo2, 2);
    EXPECT_EQ(wish.strStationName2, u"c3"_qs);

    // the wish back into the inputs, and an empty line
    choose(lines, 0);
    // The blank line has no stations, so both station boxes are disabled. This also clears the way
    // for the next step, where the wish has to bring line and station back by itself.
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(to->isEnabled());
    w->CustMatchToInput(wish);
    EXPECT_EQ(lines->text(), u"C線"_qs);
    EXPECT_EQ(to->text(), u"c3"_qs);
    ConfigSetting.Ensen = saved;
}

// Two rules of the scrolling pane: an input that gets the focus is scrolled into view, and a
// scroll hides the list of similar customers.
TEST_F(CustSelector, TheInputPaneShowsTheFocusedInputAndAScrollHidesTheSimilarList) {
    fCustMast* w = openFromMenu();
    w->resize(1000, 600);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* port = w->findChild<QScrollArea*>(u"Input"_qs);
    ASSERT_NE(port, nullptr);
    for (VbCheckBox* k : w->findChildren<VbCheckBox*>())
        EXPECT_FALSE(k->testAttribute(Qt::WA_InputMethodEnabled)) << k->objectName().toStdString();
    // Starts from the top, so that the position found afterwards is the result of the focus
    // change.
    port->verticalScrollBar()->setValue(0);
    auto* far = w->ctl<VbComboBox>(u"cmbNyuuY"_qs);
    far->setFocus();
    QApplication::processEvents();
    // Mapped into the viewport, the box must start at 0 or lower down and end within the
    // viewport's height, which means it is visible from top to bottom.
    const QPoint top = far->mapTo(port->viewport(), QPoint(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + far->height(), port->viewport()->height());

    auto* list = w->ctl<QWidget>(u"VsCustList"_qs);
    list->show();
    // A scroll bar reports a change just when its value differs, so the new value is chosen to be
    // unlike the present one: 10 from the top, otherwise 0.
    port->verticalScrollBar()->setValue(port->verticalScrollBar()->value() == 0 ? 10 : 0);
    EXPECT_FALSE(list->isVisible());
}

// Types text with unwanted characters or too much length into the fields and compares what is
// kept. The refusal happens key by key, so the characters after a refused one still count.
TEST_F(CustSelector, CustomerFieldsRefuseWhatTheyCannotHold) {
    fCustMast* w = openFromMenu();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Keys for an editable combo box have to go to its line edit; other controls take them
    // directly.
    const auto input = [w](const QString& name) -> QWidget* {
        if (auto* c = w->ctl<VbComboBox>(name); c != nullptr && c->lineEdit() != nullptr)
            return c->lineEdit();
        return w->ctl<QWidget>(name);
    };
    const auto text = [w](const QString& name) {
        if (auto* c = w->ctl<VbComboBox>(name))
            return c->text();
        return w->ctl<VbTextBox>(name)->text();
    };
    // Filter and length act together: in 12a05 the letter is dropped and the third digit fills
    // cmbToshi, leaving 120. The date fields differ: txtDate(0) keeps the slashes and stops at ten
    // characters, while txtDate(3) keeps just the digits of a16.06.14.
    const struct {
        const char16_t* name;
        QString typed;
        QString kept;
    } cases[] = {
        {u"txTel", u"03-1234x5678"_qs, u"03-12345678"_qs},
        {u"txTel", QString(25, u'1'), QString(20, u'1')},
        {u"txFax", u"0a3-9"_qs, u"03-9"_qs},
        {u"TxHandy", u"090-1234-5678abc"_qs, u"090-1234-5678"_qs},
        {u"txtPostCust", u"100-0001a"_qs, u"100-0001"_qs},
        {u"txtDate(0)", u"06/10/10x123"_qs, u"06/10/1012"_qs},
        {u"txtDate(3)", u"a16.06.14"_qs, u"160614"_qs},
        {u"cmbToshi", u"12a05"_qs, u"120"_qs},
        {u"cmbNyuuM", u"123"_qs, u"12"_qs},
        {u"cmbJinin", u"1a23"_qs, u"12"_qs},
        {u"cmbRaiten", QString(55, u'x'), QString(50, u'x')},
        {u"TxOffice", QString(55, u'y'), QString(50, u'y')},
        {u"txtFurigana", QString(26, u'z'), QString(25, u'z')},
        // wish fields
        {u"txtKakaku1", u"5.5a0"_qs, u"5.50"_qs},
        {u"txtKakaku2", u"1234567890"_qs, u"123456789"_qs},
        {u"txtEvaluate1", u"12a3"_qs, u"123"_qs},
        {u"txtPostEst", u"100-0001x99"_qs, u"100-000199"_qs},
        {u"txtAddressEst", u"a|b'c"_qs, u"abc"_qs},
        {u"cmbWalkDisctance", u"123"_qs, u"12"_qs},
        {u"cmbBuildY(0)", u"1a23"_qs, u"12"_qs},
        {u"cmbSyougaku", QString(105, u's'), QString(100, u's')},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        // Fields can occur twice in the table, as txTel does, so the box is emptied before typing;
        // leftover text would use up part of the length.
        if (auto* combo = w->ctl<VbComboBox>(name))
            combo->setEditText(QString());
        else
            w->ctl<VbTextBox>(name)->setText(QString());
        QWidget* box = input(name);
        box->setFocus();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(text(name), c.kept);
    }
    // a rent is shown as a plain number when entered again
    auto* rent = w->ctl<VbTextBox>(u"txtKakaku1"_qs);
    // The focus goes to another box first, so that the next line is a real entry into the rent.
    // The 5.50 typed in the table then reads 5.5.
    w->ctl<QWidget>(u"txtKakaku2"_qs)->setFocus();
    rent->setFocus();
    EXPECT_EQ(rent->text(), u"5.5"_qs);
    // a full reading box takes Backspace, but no paste
    auto* reading = w->ctl<VbTextBox>(u"txtFurigana"_qs);
    // Relies on the table above having left txtFurigana full with 25 characters; Backspace must
    // still work and leaves 24.
    QTest::keyClick(reading, Qt::Key_Backspace);
    EXPECT_EQ(reading->text().size(), 24);
    reading->setText(QString(25, u'z'));
    // The box is full again at 25, so the pasted character has no room and the text must stay as
    // it was.
    QApplication::clipboard()->setText(u"ア"_qs);
    QTest::keyClick(reading, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(reading->text(), QString(25, u'z'));
    // the sex selector is not changed by typing
    auto* sex = w->ctl<VbComboBox>(u"cmbSeibetu"_qs);
    sex->setListIndex(1);
    sex->setFocus();
    // A combo box that cannot be edited normally searches its list for typed characters. Here the
    // keys must leave entry 1 chosen.
    QTest::keyClicks(sex, u"xz1"_qs);
    EXPECT_EQ(sex->listIndex(), 1);
}

// The reading is built from what the input method shows before conversion, since the committed
// text holds just the finished characters. Typed letters that pass through no conversion are
// copied as they are.
TEST_F(CustSelector, TheReadingFollowsTheNameAsItIsTypedOrConverted) {
    fCustMast* w = openFromMenu();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* name = w->ctl<VbTextBox>(u"TxKyaku"_qs);
    auto* reading = w->ctl<VbTextBox>(u"txtFurigana"_qs);
    name->setFocus();
    QTest::keyClicks(name, u"ab"_qs);  // no conversion: the characters are copied
    EXPECT_EQ(reading->text(), u"ab"_qs);
    // Plays one conversion as an input method sends it: first the kana as preedit text, then the
    // result as a commit. The order matters, because the reading has to be caught from the first
    // event before the second one replaces it.
    const auto convert = [name](const QString& kana, const QString& result) {
        QInputMethodEvent pre(kana, {});
        QApplication::sendEvent(name, &pre);
        QInputMethodEvent commit;
        commit.setCommitString(result);
        QApplication::sendEvent(name, &commit);
    };
    convert(u"やまだ"_qs, u"山田"_qs);
    EXPECT_EQ(name->text(), u"ab山田"_qs);
    // The voiced mark is a character of its own in half-width katakana, so three kana become four
    // characters and the reading grows from 2 to 6.
    EXPECT_EQ(reading->text(), u"abﾔﾏﾀﾞ"_qs);  // half-width katakana, as stored readings
    // no room left: reading and name together reach 50
    reading->setText(QString(46, u'ア'));
    convert(u"た"_qs, u"田"_qs);
    EXPECT_EQ(reading->text(), QString(46, u'ア'));
    // Backspace in an empty name empties the reading
    name->setText(QString());
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_TRUE(reading->text().isEmpty());

    // the search form: Enter stays in the name, no reading comes from a conversion
    answers = {MsgBox::vbYes};
    w->ctl<QToolButton>(u"ssRibon(1)"_qs)->click();
    // Confirms the switch to the search form; the same conversion and Enter behave differently in
    // the register form.
    ASSERT_TRUE(w->SimilarListActive());
    name->setFocus();
    convert(u"かわ"_qs, u"川"_qs);
    EXPECT_TRUE(reading->text().isEmpty());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), name);
}

// Follows the large memo box through opening, writing back and closing. It opens on focus when the
// memo has a line break, or when typing outgrows the small box; a short memo is edited in place.
TEST_F(CustSelector, TheLargeMemoBoxOpensForALongOrBrokenMemo) {
    addMails(5, u"山田"_qs, QString(), QString(), QString(), false);
    // The memo is written before the window opens, so the register loads it like any stored text,
    // with its CR and LF.
    db.execute(QStringLiteral("UPDATE ") + StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" SET メモ=? WHERE 顧客番号=5"),
               {u"一行目\r\n二行目"_qs});
    fCustMast* w = openOn(u"5"_qs);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* memo = w->ctl<VbTextArea>(u"TxMemo"_qs);
    auto* large = w->ctl<VbTextArea>(u"TxMemoL"_qs);
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(memo->text(), u"一行目\r\n二行目"_qs);
    EXPECT_FALSE(large->isVisible());  // loading opens nothing
    memo->setFocus();
    // Lets pending events run after the focus change before the large box is checked.
    QApplication::processEvents();
    ASSERT_TRUE(large->isVisible());  // the focus does
    EXPECT_EQ(large->text(), memo->text());
    // The caret starts behind the last character: 3 + 2 for the line break + 3 = 8.
    EXPECT_EQ(large->selStart(), int(memo->text().size()));
    // The large box sits 5 pixels in from the memo's left edge and 5 below its bottom, in window
    // coordinates, with the memo's width.
    const QPoint below = memo->mapTo(w, QPoint(5, memo->height() + 5));
    EXPECT_EQ(large->geometry().topLeft(), below);
    EXPECT_EQ(large->width(), memo->width());
    // leaving the large box writes it back without opening it again
    large->setText(u"短い"_qs);
    // Moving the focus to another input is what closes the large box and copies its text back to
    // the memo.
    w->ctl<QWidget>(u"TxKyaku"_qs)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(large->isVisible());
    EXPECT_EQ(memo->text(), u"短い"_qs);

    // a memo that fits stays put; Enter moves on, Ctrl+Enter breaks the line at the caret
    memo->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(large->isVisible());
    // The caret stands between the two characters. Ctrl+Enter puts CR and LF there, which makes
    // the memo a broken one and opens the large box with the caret after the break, at 1 + 2 = 3.
    memo->setSelStart(1);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(memo->text(), u"短\r\nい"_qs);
    ASSERT_TRUE(large->isVisible());
    EXPECT_EQ(large->selStart(), 3);
    // The large box is left before the memo is reset, because leaving it writes its text back and
    // would overwrite the new value.
    w->ctl<QWidget>(u"TxKyaku"_qs)->setFocus();
    QApplication::processEvents();
    memo->setText(u"短い"_qs);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->text(), u"短い"_qs);
    EXPECT_NE(QApplication::focusWidget(), memo);
    // typing past the box's width opens the large box
    memo->setFocus();
    QTest::keyClicks(memo, QString(160, u'x'));
    EXPECT_TRUE(large->isVisible());
}

// Checks the month labels beside new build and age, and that Enter on the line box puts the
// station back to the first one.
TEST_F(CustSelector, NewBuildAndAgeShowTheirMonthAndEnterOnALineStartsItsStations) {
    // The labels are counted from today, so the clock is fixed at June 2016 before the window
    // opens; otherwise the expected months would move with the date.
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    const QList<EnsenItem> saved = ConfigSetting.Ensen;
    EnsenItem line;
    line.Name = u"A線"_qs;
    for (const char16_t* name : {u"a1", u"a2"}) {
        EkiItem e;
        e.Name = QString::fromUtf16(name);
        line.Stations << e;
    }
    ConfigSetting.Ensen = {line};
    fCustMast* w = openFromMenu();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* newBuild = w->ctl<VbCheckBox>(u"chkShinchiku"_qs);
    auto* age = w->ctl<VbTextBox>(u"txtChikunensu"_qs);
    auto* label = w->ctl<QLabel>(u"labChikunen"_qs);
    // New build reaches back eleven months from June 2016, to July 2015. An age of 2 below goes
    // back the full 24 months, to June 2014. While new build is set, the age box is disabled and
    // grey.
    newBuild->setValue(1);
    EXPECT_EQ(label->text(), u"2015年07月 ～ "_qs);
    EXPECT_FALSE(age->isEnabled());
    EXPECT_EQ(VbControl::backColor(age), 0xE0E0E0u);
    newBuild->setValue(0);
    EXPECT_TRUE(age->isEnabled());
    EXPECT_TRUE(label->text().isEmpty());
    age->setText(u"2"_qs);
    EXPECT_EQ(label->text(), u"2014年06月 ～ "_qs);
    age->setText(u"0"_qs);  // no age: box and label empty
    EXPECT_TRUE(age->text().isEmpty());
    EXPECT_TRUE(label->text().isEmpty());

    auto* lines = w->ctl<VbComboBox>(u"CobEnsen"_qs);
    auto* from = w->ctl<VbComboBox>(u"CobEkinm1"_qs);
    choose(lines, 1);
    // Chooses the second station first, so that the return to a1 after Enter is visible as a
    // change.
    choose(from, 2);
    ASSERT_EQ(from->text(), u"a2"_qs);
    lines->setFocus();
    QTest::keyClick(lines, Qt::Key_Return);
    EXPECT_EQ(from->text(), u"a1"_qs);
    EXPECT_NE(QApplication::focusWidget(), lines);
    ConfigSetting.Ensen = saved;
}

// Choosing another entry changes only which stored value the box edits: neither a pick
// nor the register's own refresh after a save writes the shown text into the entry left
// behind.
TEST_F(CustSelector, PickingAnEntryKeepsTheStoredValuesOfTheOthers) {
    // One round: the entries to pick in order, and how often to save afterwards. A second save
    // starts from what the refresh after the first one left in the boxes.
    struct Case {
        const char* name;
        const char16_t* selector;
        QList<int> picks;
        int saves;
    };
    const Case cases[] = {
        {"second then third e-mail", u"cmbEmail", {1, 2}, 1},
        {"former address, saved twice", u"cmbAddressCust", {1}, 2},
        {"former address and back", u"cmbAddressCust", {1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds reuse customer number 5, so the table is emptied and the row seeded afresh.
        db.execute(u"DELETE FROM 顧客マスタ"_qs);
        addMails(5, u"山田"_qs, u"a@example.jp"_qs, u"b@example.jp"_qs, QString(), false);
        fCustMast* w = openOn(u"5"_qs);
        ASSERT_NE(w, nullptr);
        auto* box = w->ctl<VbComboBox>(QString::fromUtf16(c.selector));
        for (int i : c.picks) {
            // Picked through the popup, as the shown text changes on this path while the entry
            // being edited changes too.
            pick(box, i);
            ASSERT_EQ(box->currentIndex(), i);  // the entry's text gives way to the stored value
        }
        for (int n = 0; n < c.saves; ++n)
            w->ctl<QPushButton>(u"pbToroku"_qs)->click();
        // The four stored values must be exactly the seeded ones. An entry left behind that took
        // over the shown text would appear here as a repeated address.
        EXPECT_EQ(rows(u"SELECT Email, Email2, 住所, 旧住所 FROM 顧客マスタ WHERE 顧客番号=5"_qs),
                  QStringList{u"a@example.jp|b@example.jp|東京都港区1|大阪市北区2"_qs});
        w->pCallFormhWnd = 1;
        // The window is removed within the round and its remaining events are run, before the next
        // round opens a new one for the same customer.
        delete w;
        QApplication::processEvents();
    }
}
