// The agent's input fields offscreen: the look-up by number, the key filters and
// caps against typing, pasting and committed conversions, the byte limits, the
// name's reading, the Enter moves and the web address button.
#include "agent/AgentListFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core_os/FakeLauncher.h"
#include "property/dPostAddrEx.h"
#include "support/ModalDialogs.h"

// Drives the register window through its own widgets: keys, pastes, clicks and input method events
// go in, and the tests then read the box texts, InputMode, the current tab, the source of Data1
// and the recorded messages. Messages gather in boxes as "text|title", so a test clears that list
// before a step whose messages it wants to compare exactly. The helpers differ in what they pass
// through: paste sends a key that a box can refuse, menuPaste sends none, and lookup places the
// text directly and sends just the Enter that starts the search.
class AgentInputs : public AgentListTest {
protected:
    // The register in modify mode with an empty number box (look-up by number).
    fAgentMastEx* openForLookup() {
        fAgentMastEx* w = openRegister();
        // Choosing button 1 while no agent is loaded sets InputMode 2 and opens the number box; in
        // new-entry mode that box is disabled and an Enter would not reach it.
        w->ctl<QAbstractButton>(u"RbnInpMode"_qs, 1)->click();
        return w;
    }
    static void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }
    // The text has to be on the clipboard before the key is sent. Because Ctrl+V arrives as a key
    // press, the box's key rule decides whether the paste happens at all.
    static void paste(VbTextBox* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    // The paste of the box's context menu (the item with the paste key's text).
    static void menuPaste(VbTextBox* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        // The event carries the same point twice, in the box's own coordinates and in screen
        // coordinates. The box answers it by building its menu as a child widget, which is why the
        // search below goes through the box's children.
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &open);
        // The item is recognised by the shortcut behind the tab in its text, in the platform's own
        // spelling, so the search does not depend on the language of the menu label.
        const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QMenu* menu : box->findChildren<QMenu*>()) {
            // A menu from an earlier call can still be a child of the box, so one that is not on
            // screen is passed over.
            if (!menu->isVisible())
                continue;
            for (QAction* a : menu->actions())
                if (a->text().endsWith(u'\t' + key)) {
                    a->trigger();
                    menu->close();
                    return;
                }
        }
        ADD_FAILURE() << "no paste in the context menu";
    }
    // Setting the text directly skips the key filter, so a test can look up texts such as "-3" or
    // "1.0" whatever the box accepts from the keyboard.
    static void lookup(fAgentMastEx* w, const QString& typed) {
        auto* box = text(w, u"txtGyosyaNo"_qs);
        box->setText(typed);
        enter(box);
    }
    // Tabs are counted from 1 here, while the tab bar and CurrentKind count from 0: index 2, the
    // owner tab, is returned as 3.
    static int currentTab(fAgentMastEx* w) { return w->tabGyosya()->currentIndex() + 1; }
};

TEST_F(AgentInputs, TheLookUpByNumberRefusesWhatIsNoAgentAndOpensOneThatIs) {
    addAgentRow(12, 1, u"元付十二"_qs, u"03-1"_qs);
    fAgentMastEx* w = openForLookup();
    auto* box = text(w, u"txtGyosyaNo"_qs);
    ASSERT_TRUE(box->isEnabled());
    const QString list = w->data(1)->recordSource();
    const QString title = u"|業者情報読込み"_qs;

    boxes.clear();
    // Enter on the empty box gives the first message. The refused Ctrl+V then leaves the box empty
    // and adds no message, and the menu paste gets "12a" in, so the next Enter gives the second
    // message, about a text that is not a number.
    lookup(w, QString());
    paste(box, u"12a"_qs);  // Ctrl+V is a key the number box drops
    EXPECT_EQ(box->text(), QString());
    menuPaste(box, u"12a"_qs);
    ASSERT_EQ(box->text(), u"12a"_qs);
    enter(box);
    EXPECT_EQ(boxes, (QStringList{u"業者番号を入力してください！！"_qs + title,
                                  u"業者番号を入力する際は、数値で入力してください"_qs + title}));
    EXPECT_EQ(buttons.value(0), int(MsgBox::vbCritical));

    // 0: refused before any query; the telephone list stays as it is.
    auto* tel = w->ctl<FlexGrid>(u"VsGyosyaTelList"_qs);
    // Three rows and a visible list give the two refusals below something to differ on: number 0
    // leaves the list as it is, while 99 hides it and cuts it back to its one header row.
    tel->setRows(3);
    tel->show();
    boxes.clear();
    lookup(w, u"0"_qs);
    EXPECT_EQ(boxes, (QStringList{u"業者番号が違います！！"_qs + title}));
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(w->data(1)->recordSource(), list);
    EXPECT_TRUE(tel->isVisible());

    // A number no agent has: Data1 back on the list, the telephone list hidden.
    boxes.clear();
    lookup(w, u"99"_qs);
    EXPECT_EQ(boxes, (QStringList{u"業者番号が違います！！"_qs + title}));
    EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(w->data(1)->recordSource().startsWith(GyosyaListQuery));
    EXPECT_FALSE(tel->isVisible());
    EXPECT_EQ(tel->Rows(), 1);

    // "0012" is agent 12, written plain, in modify mode.
    boxes.clear();
    lookup(w, u"0012"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(box->text(), u"12"_qs);
    EXPECT_EQ(text(w, u"txtGyosyaName"_qs)->text(), u"元付十二"_qs);
    EXPECT_EQ(w->InputMode, 2);
    EXPECT_TRUE(w->ctl<QAbstractButton>(u"RbnInpMode"_qs, 1)->isChecked());
    EXPECT_TRUE(w->data(1)->recordSource().startsWith(GyosyaListQuery));

    // From new-entry mode as well.
    w->ctl<QAbstractButton>(u"RbnInpMode"_qs, 0)->click();
    ASSERT_EQ(w->InputMode, 1);
    // New-entry mode has disabled the number box, so it is enabled by hand to let Enter reach it.
    // The look-up itself then has to take the window from mode 1 to mode 2.
    box->setEnabled(true);
    lookup(w, u"12"_qs);
    EXPECT_EQ(w->InputMode, 2);
    EXPECT_EQ(text(w, u"txtGyosyaName"_qs)->text(), u"元付十二"_qs);
}

// A numeric text is looked up by its value: "1.0" is agent 1, "-3" is no agent.
TEST_F(AgentInputs, TheLookUpTakesAnyNumericText) {
    addAgentRow(1, 1, u"元付一"_qs, u"03-1"_qs);
    fAgentMastEx* w = openForLookup();
    const QString title = u"|業者情報読込み"_qs;
    boxes.clear();
    lookup(w, u"-3"_qs);
    EXPECT_EQ(boxes, (QStringList{u"業者番号が違います！！"_qs + title}));
    EXPECT_EQ(text(w, u"txtGyosyaNo"_qs)->text(), QString());
    boxes.clear();
    // "1.5" passes as a number, so the answer is the wrong-number message and not the one about
    // numeric input. It is not rounded to a neighbouring agent either, although agent 1 exists.
    lookup(w, u"1.5"_qs);
    EXPECT_EQ(boxes, (QStringList{u"業者番号が違います！！"_qs + title}));
    boxes.clear();
    lookup(w, u"1.0"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(text(w, u"txtGyosyaNo"_qs)->text(), u"1"_qs);
    EXPECT_EQ(text(w, u"txtGyosyaName"_qs)->text(), u"元付一"_qs);
}

// Ctrl+V is a key to each box's rule: a full box takes no paste.
TEST_F(AgentInputs, AFullBoxTakesNoPaste) {
    fAgentMastEx* w = openRegister();
    // The second value is the length at which the box stops taking keys. At 127 characters "xyz"
    // is refused whole; at 127 - 10 = 117 it fits and gives 120. The web address box has its limit
    // one character later, at 128.
    const struct {
        const char* box;
        int full;
    } cases[] = {{"txtGyosyaName", 127}, {"txtEmail(0)", 127}, {"txtURL", 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = text(w, QString::fromUtf8(c.box));
        box->setEnabled(true);
        const QString full(c.full, u'a');
        box->setText(full);
        // The cursor stands at the end so that an accepted paste is appended, which is the result
        // the second half of the case expects.
        box->setCursorPosition(c.full);
        paste(box, u"xyz"_qs);
        EXPECT_EQ(box->text(), full);
        box->setText(full.left(c.full - 10));
        box->setCursorPosition(c.full - 10);
        paste(box, u"xyz"_qs);
        EXPECT_EQ(box->text(), full.left(c.full - 10) + u"xyz"_qs);
    }
}

TEST_F(AgentInputs, TheLookUpTurnsToTheTabOfTheAgentsKinds) {
    addAgentRow(6, 6, u"客オ六"_qs, u"03-6"_qs);
    addAgentRow(5, 5, u"元オ五"_qs, u"03-5"_qs);
    addAgentRow(7, 7, u"全部七"_qs, u"03-7"_qs);
    // Each agent's number equals its kinds value, a sum of 1, 2 and 4 for tabs 1, 2 and 3. The
    // current tab stays when the agent has its kind; otherwise the first matching tab is taken.
    // Agent 6 (2 + 4) looked up from tab 1 moves to tab 2, while agent 5 (1 + 4) looked up from
    // tab 3 stays there.
    const struct {
        int fromTab;
        int number;
        int toTab;
    } cases[] = {{1, 6, 2}, {2, 5, 1}, {1, 7, 1}, {2, 7, 2}, {3, 7, 3}, {3, 5, 3}};
    for (const auto& c : cases) {
        fAgentMastEx* w = openForLookup();
        selectTab(w, c.fromTab);
        // Modify mode is chosen again after the tab change, so that each look-up starts from an
        // empty, open number box.
        w->ctl<QAbstractButton>(u"RbnInpMode"_qs, 1)->click();
        lookup(w, QString::number(c.number));
        EXPECT_EQ(currentTab(w), c.toTab) << c.fromTab << " " << c.number;
        EXPECT_EQ(w->CurrentKind, c.toTab - 1);
        EXPECT_EQ(text(w, u"txtGyosyaNo"_qs)->text(), QString::number(c.number));
        EXPECT_EQ(w->InputMode, 2);
        closeWindow(w);
    }
}

TEST_F(AgentInputs, KeyFiltersAndCapsJudgeTypingWhileAPasteOnlyLosesForbiddenCharacters) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 3);  // the home pane's boxes open on the owner tab
    ASSERT_TRUE(text(w, u"txtFax(1)"_qs)->isEnabled());

    // Each key is judged against the text already in the box, so dropped characters do not use up
    // the length. The mail box keeps the first @ and drops the second, giving "a@bcxy"; the
    // postcode box does the same with its hyphen, giving "123-456". The fax, number and mobile
    // rows show the caps: 26 keys leave 25 characters, 10 leave 9 and 22 leave 20.
    const struct {
        const char* box;
        const char* typed;
        const char* result;
    } typing[] = {
        {"txtTel(0)", "03a-1b2", "03-12"},
        {"txtFax(1)", "12345678901234567890123456", "1234567890123456789012345"},
        {"txtEmail(0)", "a@b@c (x);y", "a@bcxy"},
        {"txtYubin(1)", "123-45-6x", "123-456"},
        {"txtGyosyaNo", "1234567890", "123456789"},
        {"txtKeitai(0)", "0901234567890123456789", "09012345678901234567"},
    };
    for (const auto& t : typing) {
        auto* box = text(w, QString::fromUtf8(t.box));
        box->setEnabled(true);
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, QString::fromUtf8(t.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(t.result)) << t.box;
    }

    // A paste skips the key filters; the e-mail box drops symbols and line ends.
    auto* mail = text(w, u"txtEmail(0)"_qs);
    mail->clear();
    paste(mail, u"a (b)<c>@x.jp"_qs);
    EXPECT_EQ(mail->text(), u"abc@x.jp"_qs);
    // Text set by the program is stripped as well, not just pasted text: the space, the carriage
    // return and the line feed all go.
    mail->setText(u"a b\r\nc@x.jp"_qs);
    EXPECT_EQ(mail->text(), u"abc@x.jp"_qs);

    // Quotes and bars vanish at once from every stripped box, typed or pasted.
    for (const char* name : {"txtGyosyaName", "txtFurigana", "txtTel(0)", "txtFax(0)", "txtYubin(0)", "txtAddress(0)",
                             "txtAddress(1)", "txtMemo", "txtKeitai(0)", "txtFree"}) {
        auto* box = text(w, QString::fromUtf8(name));
        box->clear();
        // What remains after stripping is digits, which the telephone, postcode and name boxes
        // alike can hold, so one expected text serves the whole list.
        paste(box, u"1'2|3"_qs);
        EXPECT_EQ(box->text(), u"123"_qs) << name;
    }
    auto* rank = w->ctl<VbComboBox>(u"cmbRank"_qs);
    rank->setEditText(u"A'|"_qs);
    EXPECT_EQ(rank->currentText(), u"A"_qs);
}

TEST_F(AgentInputs, EachFieldSwitchesToItsOwnInputMethod) {
    fAgentMastEx* w = openRegister();
    struct Case {
        const char16_t* name;
        int mode; // 2 off, 3 disabled, 4 hiragana, 6 half-width katakana
    };
    const Case cases[] = {
        {u"txtGyosyaNo", 2},   {u"txtGyosyaName", 4}, {u"txtFurigana", 6}, {u"txtTel(0)", 2},   {u"txtFax(0)", 2},
        {u"txtEmail(0)", 3},   {u"txtURL", 3},        {u"txtKeitai(0)", 2}, {u"txtMemo", 4},    {u"txtYubin(0)", 3},
        {u"txtAddress(0)", 4}, {u"txtYubin(1)", 3},   {u"txtAddress(1)", 4}, {u"txtTel(1)", 2}, {u"txtFax(1)", 2},
        {u"txtKeitai(1)", 2},  {u"txtEmail(1)", 3},   {u"txtKazoku", 4},   {u"txtFree", 4},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        VbTextBox* box = text(w, name);
        EXPECT_EQ(box->imeMode(), c.mode);
        // The attribute follows from the mode: 2 and 3 turn the input method off for the box, 4
        // and 6 leave it on. A mode set without its attribute, or the other way round, fails here.
        EXPECT_EQ(box->testAttribute(Qt::WA_InputMethodEnabled), c.mode > 3);
    }
}

TEST_F(AgentInputs, CapsRefuseKeysAtTheirLengthAndSomeRefuseBackspaceToo) {
    fAgentMastEx* w = openRegister();
    auto* name = text(w, u"txtGyosyaName"_qs);
    // The text is filled to the cap in code, so the first key pressed already meets a full box: X
    // is refused, while Backspace still works and leaves 126.
    name->setText(QString(127, u'n'));
    name->setFocus();
    name->end(false);
    QTest::keyClick(name, Qt::Key_X);
    EXPECT_EQ(name->text().size(), 127);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text().size(), 126);

    auto* mail = text(w, u"txtEmail(0)"_qs);
    // In the mail box a full text refuses Backspace just as it refuses a character, so 127 stay.
    // Delete takes another path and still removes one. The cursor goes home first because Delete
    // removes what follows it, and at the end there is nothing.
    mail->setText(QString(127, u'm'));
    mail->setFocus();
    mail->end(false);
    QTest::keyClick(mail, Qt::Key_Backspace);
    EXPECT_EQ(mail->text().size(), 127);
    mail->home(false);
    QTest::keyClick(mail, Qt::Key_Delete);
    EXPECT_EQ(mail->text().size(), 126);

    auto* rank = w->ctl<VbComboBox>(u"cmbRank"_qs);
    // The keys go to the combo box's inner text box, which holds the five-character cap. At
    // "ABCDE" Backspace is refused and Delete at the start leaves "BCDE", as in the mail box.
    VbTextBox* rankEdit = rank->textBox();
    ASSERT_NE(rankEdit, nullptr);
    rankEdit->setText(u"ABCDE"_qs);
    rankEdit->setFocus();
    rankEdit->end(false);
    QTest::keyClick(rankEdit, Qt::Key_Backspace);
    EXPECT_EQ(rankEdit->text(), u"ABCDE"_qs);
    rankEdit->home(false);
    QTest::keyClick(rankEdit, Qt::Key_Delete);
    EXPECT_EQ(rankEdit->text(), u"BCDE"_qs);
}

TEST_F(AgentInputs, ByteLimitsCutPastesAndTypingButNotListPicksOrTheMailSearch) {
    fAgentMastEx* w = openRegister();
    auto* name = text(w, u"txtGyosyaName"_qs);
    // The box is empty when Ctrl+V arrives, so the key cap of 127 does not stop the paste; the
    // byte limit of 255 cuts it instead. One byte per "a" leaves 255 characters. Two bytes per "あ"
    // leave 127, or 254 bytes, since one more would make 256.
    paste(name, QString(300, u'a'));
    EXPECT_EQ(name->text().size(), 255);
    name->clear();
    paste(name, QString(300, u'あ'));
    EXPECT_EQ(name->text().size(), 127);

    auto* contract = w->ctl<VbComboBox>(u"cmbKeiyaku"_qs);
    ASSERT_NE(contract->textBox(), nullptr);
    contract->textBox()->clear();
    // The four characters take two bytes each and just the first one fits. The pick from the list
    // below puts in the two characters of 個人 uncut, so the limit must not be applied to list
    // entries.
    contract->textBox()->typeText(u"法人個人"_qs);
    EXPECT_EQ(contract->textBox()->text(), u"法"_qs);
    contract->setListIndex(1);
    EXPECT_EQ(contract->currentText(), u"個人"_qs);

    auto* search = text(w, u"txtSearch"_qs);
    search->typeText(QString(300, u's'));
    EXPECT_EQ(search->text().size(), 300);

    // Every combo box opens its sixteen-line list with the down arrow.
    auto* way = w->ctl<VbComboBox>(u"cmbMailType"_qs);
    EXPECT_EQ(way->maxVisibleItems(), 16);
    QTest::keyClick(way, Qt::Key_Down);
    EXPECT_TRUE(way->view()->isVisible());
    way->hidePopup();

    for (VbCheckBox* check : w->findChildren<VbCheckBox*>())
        EXPECT_FALSE(check->testAttribute(Qt::WA_InputMethodEnabled)) << check->objectName().toStdString();
}

TEST_F(AgentInputs, TheNamesReadingFollowsTypingAndConversions) {
    fAgentMastEx* w = openRegister();
    auto* name = text(w, u"txtGyosyaName"_qs);
    auto* reading = text(w, u"txtFurigana"_qs);
    name->setFocus();
    QTest::keyClicks(name, u"abc"_qs);
    EXPECT_EQ(reading->text(), u"abc"_qs);

    // The composing text carries the reading and the commit carries the converted text, so the two
    // events must come in this order. "やまだ" goes to the reading box as half-width katakana, where
    // the voiced mark is a character of its own, and is appended to "abc"; the name box gets "山田".
    QInputMethodEvent preedit(u"やまだ"_qs, {});
    QCoreApplication::sendEvent(name, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(u"山田"_qs);
    QCoreApplication::sendEvent(name, &commit);
    EXPECT_EQ(name->text(), u"abc山田"_qs);
    EXPECT_EQ(reading->text(), u"abcﾔﾏﾀﾞ"_qs);

    // A paste is no reading.
    paste(name, u"xyz"_qs);
    EXPECT_EQ(reading->text(), u"abcﾔﾏﾀﾞ"_qs);

    // The name is replaced in code while the reading still holds the earlier text. Deleting the
    // last character then empties the whole reading, not just one character of it.
    name->setText(u"a"_qs);
    name->end(false);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(reading->text(), QString());
}

TEST_F(AgentInputs, TheWebButtonOpensOnlyWebAddresses) {
    FakeLauncher launcher;
    fAgentMastEx* w = openRegister();
    auto* url = text(w, u"txtURL"_qs);
    const struct {
        const char* typed;
        const char* opened;
    } cases[] = {{"https://example.jp", "https://example.jp"},
                 {" www.example.jp ", "http://www.example.jp"},
                 {"file:///etc/passwd", nullptr},
                 {"javascript:x", nullptr},
                 {"/etc/passwd", nullptr},
                 {"   ", nullptr}};
    for (const auto& c : cases) {
        launcher.urls.clear();
        url->setText(QString::fromUtf8(c.typed));
        w->ctl<QAbstractButton>(u"pbWeb"_qs)->click();
        if (c.opened == nullptr) {
            EXPECT_TRUE(launcher.urls.isEmpty()) << c.typed;
        } else {
            // The size is asserted before the first entry is read, since an empty list has no
            // entry 0.
            ASSERT_EQ(launcher.urls.size(), 1) << c.typed;
            EXPECT_EQ(launcher.urls[0].toString(), QString::fromUtf8(c.opened));
        }
    }
    // Checked once after the loop: in none of the cases may the button have started a program
    // instead of opening an address.
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(AgentInputs, EnterInTheMemoAndPostcodeBoxesHasItsOwnMoves) {
    db.execute(u"INSERT INTO 郵便番号 (郵便番号, 住所) VALUES ('1600022', '東京都新宿区新宿')"_qs);
    fAgentMastEx* w = openRegister();
    auto* memo = text(w, u"txtMemo"_qs);
    // The target of Enter in the memo depends on the home postcode box. While that box is
    // disabled, as here, the focus goes back to the name; on the owner tab, where it is enabled,
    // the focus goes on to it.
    ASSERT_FALSE(w->ctl<QWidget>(u"txtYubin"_qs, 1)->isEnabled());
    memo->setFocus();
    enter(memo);
    EXPECT_EQ(w->focusWidget(), text(w, u"txtGyosyaName"_qs));

    selectTab(w, 3);
    ASSERT_TRUE(w->ctl<QWidget>(u"txtYubin"_qs, 1)->isEnabled());
    memo->setFocus();
    enter(memo);
    EXPECT_EQ(w->focusWidget(), w->ctl<QWidget>(u"txtYubin"_qs, 1));

    auto* postcode = text(w, u"txtYubin(1)"_qs);
    postcode->setText(u"160"_qs);
    bool searched = false;
    // The handler has to be in place before Enter is sent, because the key press does not return
    // until the modal dialog has closed. For the same reason it can hold the local flag by
    // reference.
    TestDialogs::whenModal<dPostAddrEx>([&searched](dPostAddrEx* d) {
        searched = true;
        auto* grid = d->findChild<FlexGrid*>(u"VsPost"_qs);
        // The current cell is cleared first, so that choosing row 0 is a change even when the
        // dialog opened with that row current; choosing the current cell again would signal
        // nothing.
        grid->setCurrentIndex(QModelIndex());
        grid->setCurrentIndex(grid->model()->index(0, 0));
        d->pbSel_Click();
    });
    enter(postcode);
    EXPECT_TRUE(searched);
    EXPECT_EQ(text(w, u"txtAddress(1)"_qs)->text(), u"東京都新宿区新宿"_qs);
}

TEST_F(AgentInputs, FromTheMainMenuAnAgentIsLookedUpByItsTypedNumber) {
    addAgentRow(12, 2, u"客付十二"_qs, u"03-1"_qs);
    fMainMnu menu;
    // The feature windows have to be registered before the button is pressed, since the menu finds
    // the window to open through that registration.
    FeatureWindows::registerAll();
    menu.show();
    menu.ButtonClick(u"pbAgent"_qs);
    fAgentMastEx* w = fAgentMastEx::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    w->ctl<QAbstractButton>(u"RbnInpMode"_qs, 1)->click();
    auto* box = text(w, u"txtGyosyaNo"_qs);
    box->setFocus();
    // Here the number is really typed, so the key filter takes part: the x is dropped and "0012"
    // remains. Enter looks it up as 12, and that agent's kinds value 2 moves the window to tab 2.
    QTest::keyClicks(box, u"0x012"_qs);
    EXPECT_EQ(box->text(), u"0012"_qs);
    enter(box);
    EXPECT_EQ(currentTab(w), 2);
    EXPECT_EQ(box->text(), u"12"_qs);
    EXPECT_EQ(text(w, u"txtGyosyaName"_qs)->text(), u"客付十二"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    w->close();
}

TEST_F(AgentInputs, AnOwnerLookedUpWithoutTheOwnerPasswordIsNotShown) {
    addAgentRow(4, 4, u"大家四"_qs, u"03-4"_qs);
    // The password is stored before the window opens, and agent 4 has the owner kind alone, so no
    // other tab can show it.
    setOwnerPassword(u"own"_qs);
    fAgentMastEx* w = fAgentMastEx::open(fAgentMastExRequest{.Mode = 0});
    ASSERT_NE(w, nullptr);
    w->ctl<QAbstractButton>(u"RbnInpMode"_qs, 1)->click();
    // The answer is set before the look-up, which asks for it on the way. A wrong one is asked for
    // once; the window then stays on tab 1 with empty fields and Data1 back on the list. The right
    // one lets the same look-up go on to tab 3.
    answerPassword(u"wrong"_qs);
    lookup(w, u"4"_qs);
    EXPECT_EQ(passwordQuestions, 1);
    EXPECT_EQ(currentTab(w), 1);
    EXPECT_EQ(text(w, u"txtGyosyaName"_qs)->text(), QString());
    EXPECT_TRUE(w->data(1)->recordSource().startsWith(GyosyaListQuery));

    answerPassword(u"own"_qs);
    lookup(w, u"4"_qs);
    EXPECT_EQ(currentTab(w), 3);
    EXPECT_EQ(text(w, u"txtGyosyaName"_qs)->text(), u"大家四"_qs);
}
