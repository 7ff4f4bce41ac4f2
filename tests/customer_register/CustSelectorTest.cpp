// The register's e-mail and address selectors as a user meets them (one box per group
// over the hidden stores, the entry it edits, the prompts, the send flags and what may
// be typed), the move-in year, the line and station lists and the input pane's scrolling.

#include "RegisterWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"

namespace {

class CustSelector : public RegisterWindowFixture {
protected:
    void addMails(int no, const QString& name, const QString& mail1, const QString& mail2, const QString& mail3,
                  bool flag2) {
        db.execute(QStringLiteral("INSERT INTO ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                       QStringLiteral(" (顧客番号,顧客種別,氏名,Email,Email2,Email3,Email送信2,住所,旧住所,登録日,編集日) "
                                      "VALUES (?,0,?,?,?,?,?,'東京都港区1','大阪市北区2','16/06/01','2016/06/01 09:00:00')"),
                   {no, name, mail1, mail2, mail3, flag2});
    }
    static QStringList entries(VbComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    static void choose(VbComboBox* c, int i) { c->setListIndex(i); }
};

} // namespace

TEST_F(CustSelector, TheEmailSelectorEditsTheChosenEntryAndItsFlag) {
    addMails(5, u"山田"_qs, QString(), u"second@example.jp"_qs, QString(), true);
    fCustMast* w = openOn(u"5"_qs);
    auto* mail = w->ctl<VbComboBox>(u"cmbEmail"_qs);
    auto* flag = w->ctl<VbCheckBox>(u"chkEmail"_qs);
    EXPECT_EQ(entries(mail), (QStringList{u"１つ目のEmailを入力してください。"_qs, u"second@example.jp"_qs,
                                          u"３つ目のEmailを入力してください。"_qs}));
    EXPECT_EQ(mail->listIndex(), 0);
    EXPECT_EQ(mail->tag(), u"0"_qs);
    EXPECT_TRUE(mail->text().isEmpty());
    EXPECT_EQ(flag->text(), u"Email"_qs);
    EXPECT_EQ(flag->value(), 0);

    choose(mail, 1);
    EXPECT_EQ(flag->text(), u"Email2"_qs);
    EXPECT_EQ(flag->value(), 1);
    flag->click();
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkEmailCheck"_qs, 1)->value(), 0);
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkEmailCheck"_qs, 0)->value(), 0);

    // typing into entry 2 stores the third address; the list shows it when it opens
    choose(mail, 2);
    EXPECT_TRUE(mail->text().isEmpty());
    mail->lineEdit()->setFocus();
    QTest::keyClicks(mail->lineEdit(), u"third@example.jp"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtEmail"_qs, 2)->text(), u"third@example.jp"_qs);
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

TEST_F(CustSelector, AnEmailSelectorRefusesWhatNoAddressHolds) {
    addMails(5, u"山田"_qs, QString(), QString(), QString(), false);
    fCustMast* w = openOn(u"5"_qs);
    auto* mail = w->ctl<VbComboBox>(u"cmbEmail"_qs);
    choose(mail, 0);
    mail->lineEdit()->setFocus();
    QTest::keyClicks(mail->lineEdit(), u"a@b@c d'e,f"_qs);
    EXPECT_EQ(mail->text(), u"a@bcdef"_qs);
    mail->setEditText(QString(253, u'x'));
    mail->lineEdit()->end(false);
    QTest::keyClicks(mail->lineEdit(), u"yz"_qs);
    EXPECT_EQ(mail->text().size(), 254);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtEmail"_qs, 0)->text().size(), 254);
}

TEST_F(CustSelector, TheAddressSelectorAndTheNextCustomerStartFromTheFirstEntry) {
    addMails(5, u"山田"_qs, QString(), u"second@example.jp"_qs, QString(), false);
    addMails(6, u"佐藤"_qs, u"first@example.jp"_qs, QString(), QString(), false);
    fCustMast* w = openOn(u"5"_qs);
    auto* address = w->ctl<VbComboBox>(u"cmbAddressCust"_qs);
    auto* caption = w->ctl<QLabel>(u"lblAddress"_qs);
    EXPECT_EQ(caption->text(), u"住所"_qs);
    choose(address, 1);
    EXPECT_EQ(caption->text(), u"旧住所"_qs);
    EXPECT_TRUE(w->ctl<QWidget>(u"lblEstName"_qs)->isHidden());
    EXPECT_TRUE(w->ctl<QWidget>(u"pbEstNameCopy"_qs)->isHidden());
    address->setEditText(u"大阪市北区3"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtAddressCust"_qs, 1)->text(), u"大阪市北区3"_qs);
    address->showPopup();
    address->hidePopup();
    EXPECT_EQ(address->itemText(1), u"大阪市北区3"_qs);
    choose(w->ctl<VbComboBox>(u"cmbEmail"_qs), 2);

    // the next customer: both selectors edit their first entry again
    answers = {MsgBox::vbYes};
    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    w->KnoRecSrch(u"6"_qs, QString());
    ASSERT_EQ(no->tag(), u"6"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbEmail"_qs)->tag(), u"0"_qs);
    EXPECT_EQ(address->tag(), u"0"_qs);
    EXPECT_EQ(caption->text(), u"住所"_qs);
    address->setEditText(u"東京都港区9"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtAddressCust"_qs, 0)->text(), u"東京都港区9"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtAddressCust"_qs, 1)->text(), u"大阪市北区2"_qs);
    auto* mail = w->ctl<VbComboBox>(u"cmbEmail"_qs);
    EXPECT_EQ(mail->text(), u"first@example.jp"_qs);
    mail->setEditText(u"new@example.jp"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtEmail"_qs, 0)->text(), u"new@example.jp"_qs);
    EXPECT_TRUE(w->ctl<VbTextBox>(u"txtEmail"_qs, 2)->text().isEmpty());
}

TEST_F(CustSelector, TheMoveInYearTakesWesternAndEraYears) {
    fCustMast* w = openFromMenu();
    auto* year = w->ctl<VbComboBox>(u"cmbNyuuY"_qs);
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
        boxes.clear();
        year->setEditText(QString());
        year->lineEdit()->setFocus();
        QTest::keyClicks(year->lineEdit(), QString::fromUtf16(c.typed));
        QTest::keyClick(year->lineEdit(), Qt::Key_Return);
        if (c.shown != nullptr) {
            EXPECT_EQ(year->text(), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.typed).toStdString();
            EXPECT_TRUE(boxes.isEmpty()) << QString::fromUtf16(c.typed).toStdString();
        } else {
            EXPECT_EQ(boxes, QStringList{u"入力した文字が日付として認識できません\r\n"_qs + QString::fromUtf16(c.detail) +
                                         u"|入力エラー"_qs})
                << QString::fromUtf16(c.typed).toStdString();
            EXPECT_EQ(year->text(), QString::fromUtf16(c.typed)) << QString::fromUtf16(c.typed).toStdString();
            // leaving the box is refused as well
            bool cancel = false;
            emit year->Validate(cancel);
            EXPECT_TRUE(cancel) << QString::fromUtf16(c.typed).toStdString();
        }
    }
    // a second era letter cannot be typed; a chosen list entry becomes its year
    year->setEditText(QString());
    QTest::keyClicks(year->lineEdit(), u"HS1"_qs);
    EXPECT_EQ(year->text(), u"H1"_qs);
    year->setEditText(year->itemText(1));
    EXPECT_FALSE(w->CheckNyuuYear());
    EXPECT_EQ(year->text(), QString::number(Clock::today().year()));
    year->setEditText(QString());
    EXPECT_FALSE(w->CheckNyuuYear());
}

TEST_F(CustSelector, StationsFollowTheChosenLineOfACacheWithGaps) {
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
    EXPECT_EQ(wish.lngTrainNo, 3);
    EXPECT_EQ(wish.strTrainName, u"C線"_qs);
    EXPECT_EQ(wish.lngStationNo1, 0);
    EXPECT_EQ(wish.lngStationNo2, 2);
    EXPECT_EQ(wish.strStationName2, u"c3"_qs);

    // the wish back into the inputs, and an empty line
    choose(lines, 0);
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(to->isEnabled());
    w->CustMatchToInput(wish);
    EXPECT_EQ(lines->text(), u"C線"_qs);
    EXPECT_EQ(to->text(), u"c3"_qs);
    ConfigSetting.Ensen = saved;
}

TEST_F(CustSelector, TheInputPaneShowsTheFocusedInputAndAScrollHidesTheSimilarList) {
    fCustMast* w = openFromMenu();
    w->resize(1000, 600);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* port = w->findChild<QScrollArea*>(u"Input"_qs);
    ASSERT_NE(port, nullptr);
    for (VbCheckBox* k : w->findChildren<VbCheckBox*>())
        EXPECT_FALSE(k->testAttribute(Qt::WA_InputMethodEnabled)) << k->objectName().toStdString();
    port->verticalScrollBar()->setValue(0);
    auto* far = w->ctl<VbComboBox>(u"cmbNyuuY"_qs);
    far->setFocus();
    QApplication::processEvents();
    const QPoint top = far->mapTo(port->viewport(), QPoint(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + far->height(), port->viewport()->height());

    auto* list = w->ctl<QWidget>(u"VsCustList"_qs);
    list->show();
    port->verticalScrollBar()->setValue(port->verticalScrollBar()->value() == 0 ? 10 : 0);
    EXPECT_FALSE(list->isVisible());
}
