// The location, building, access, era and room fields of the property register as the
// user works them: the name and 住所1 candidate lists with the furigana, the postal
// lookup, floors and the structure a type proposes, the access rows' drop-downs, the
// era years, the room pairs and builder, the lazily read lists and the rent history
// button.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "FieldsFixture.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/Clock.h"
#include "property/dPostAddrEx.h"
#include "support/ModalDialogs.h"
#include "property/register/dPriceHistoryEx.h"
#include "property/register/fEstMastEx.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Drives the property register through focus changes, key presses and control signals, then reads
// back texts, tags, colours and recorded message boxes. The tests put rows into the database
// first, because a window reads its settings and master lists from what is there when it opens or
// first drops a list down. They then open a window from the menu or on one property, which sets
// the shared window pointer that the control accessors look through, so no accessor works before
// that step. Many fields convert or copy their value only when the focus goes, so a test moves the
// focus away before it checks the result.
class LocationFields : public MenuFieldsWindowTest {
protected:
    // The base set-up comes first because it opens the database the statements below write to.
    void SetUp() override {
        MenuFieldsWindowTest::SetUp();
        db.execute(u"DELETE FROM 沿線マスタ"_qs);
        db.execute(u"DELETE FROM 駅名マスタ"_qs);
        // The display order counts from 0 while a drop-down starts with an empty row, so 東線
        // becomes entry 1 and 西線 entry 2. The tests use these entry numbers as list indexes and
        // tags.
        db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (10, '東線', 0)"_qs);
        db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (20, '西線', 1)"_qs);
        const QString station =
            u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (?, ?, ?, ?)"_qs;
        // 東線 gets one station and 西線 two, so a station list that ignored the chosen line would
        // show the wrong number of rows.
        db.execute(station, {10, 101, u"東一"_qs, 0});
        db.execute(station, {20, 201, u"西一"_qs, 0});
        db.execute(station, {20, 202, u"西二"_qs, 1});
    }
    // The hook is static and outlives a test, and some hooks capture local variables by reference.
    // It is removed before the base tear-down deletes the windows, so none of them can call into a
    // finished test.
    void TearDown() override {
        dPriceHistoryEx::setShowHook({});
        MenuFieldsWindowTest::TearDown();
    }
    // Each message box recorded as "title|prompt" and answered Yes.
    int onBox(const MsgBox::Request& r) override {
        // The title comes first here, the reverse of the base fixture, so a test can cut the title
        // off with section(u'|', 0, 0). The handler set by the base calls this virtual method, so
        // no second handler is needed.
        boxes << r.title + u'|' + r.prompt;
        return MsgBox::vbYes;
    }

    // Opens the register directly on one property, without the menu. The shared pointer moves to
    // the new window and the accessors follow it; an earlier window stays open until the test
    // closes it or the tear-down deletes it. The window is made active so that focus changes reach
    // its fields.
    fEstMastEx* single(int no, bool readOnly) {
        w = new fEstMastEx;
        w->ShowSingle(no, readOnly, nullptr);
        QApplication::setActiveWindow(w);
        return w;
    }
    // Table 0 is T_取扱物件 and any other value T_不要物件. The address is built from the name, so 山下 is
    // stored with 東京都山下, which is what the address candidates are checked against. Kind and class
    // are always 0.
    void property(int table, int no, const QString& name, const QString& reading) {
        db.execute((table == 0 ? u"INSERT INTO T_取扱物件"_qs : u"INSERT INTO T_不要物件"_qs) +
                       u" (物件番号,種別,物件分類,物件名,物件名フリガナ,住所1) VALUES (?,0,0,?,?,?)"_qs,
                   {no, name, reading, u"東京都"_qs + name});
    }
    static QStringList items(VbComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Opening the popup is what makes a lazily read list fetch its rows. It is hidden at once so
    // that it doesn't hold the input of the steps that follow.
    static void dropDown(VbComboBox* c) {
        c->showPopup();
        c->hidePopup();
    }
    // The named control that holds the window's focus (a combo for its text part).
    QString focusName() const {
        QWidget* now = w->focusWidget();
        // Climbs from an unnamed inner editor to the first parent with an object name. Without any
        // focus in the window the result is an empty string.
        while (now != nullptr && now->objectName().isEmpty())
            now = now->parentWidget();
        return now != nullptr ? now->objectName() : QString();
    }
    // Typed keys (ASCII) or, for other text, the characters as the input method enters them.
    void typeInto(QWidget* field, const QString& keys) {
        // Focus comes before the keys because several fields prepare themselves when they are
        // entered.
        field->setFocus();
        bool ascii = true;
        for (QChar c : keys)
            ascii = ascii && c.unicode() < 128;
        // QTest::keyClicks can only send ASCII, so one character beyond it sends the whole text
        // through typeText, one character at a time. That path exists only for VbTextBox: for a
        // combo, non-ASCII text types nothing at all.
        if (ascii)
            QTest::keyClicks(field, keys);
        else if (auto* t = qobject_cast<VbTextBox*>(field))
            for (QChar c : keys)
                t->typeText(QString(c));
    }
    // Plays one input method conversion: first the reading as preedit text, then an event that
    // commits the converted text. The order matters because the furigana is taken from the
    // reading, which the commit event no longer carries.
    static void commit(QWidget* field, const QString& preedit, const QString& committed) {
        QInputMethodEvent pre(preedit, {});
        QApplication::sendEvent(field, &pre);
        QInputMethodEvent done;
        done.setCommitString(committed);
        QApplication::sendEvent(field, &done);
    }
};

// ---- name and address candidates, furigana ----

TEST_F(LocationFields, TypingANameListsTheDistinctStoredNamesOfBothTables) {
    // Five properties carry four distinct names: 山田ハイツ stands in both tables and must be listed
    // once.
    property(0, 1, u"山田ハイツ"_qs, u"ヤマダハイツ"_qs);
    property(0, 2, u"青山荘"_qs, u"アオヤマソウ"_qs);
    property(1, 3, u"山田ハイツ"_qs, u"ヤマダハイツ"_qs);
    property(1, 4, u"山's"_qs, QString());
    property(0, 5, u"川口"_qs, u"カワグチ"_qs);
    fromMenu(0);
    auto* name = box(u"txtBukken"_qs);
    auto* candidates = list(u"lvwBukken"_qs);
    // An old furigana is put in so that the pick below proves it is replaced, not extended.
    box(u"txtFuri"_qs)->setText(u"ﾌﾙｲ"_qs);

    typeInto(name, u"山"_qs);
    ASSERT_TRUE(candidates->isVisible());
    // The match is on any part of the name, so 青山荘 is found by its second character while 川口 stays
    // out. The empty row always leads.
    EXPECT_EQ(rows(candidates), (QStringList{QString(), u"山's"_qs, u"山田ハイツ"_qs, u"青山荘"_qs}));
    // Both points are taken in window coordinates, as the list and the field need not share a
    // parent: the list hangs from the field's lower left corner.
    EXPECT_EQ(candidates->mapTo(w, QPoint(0, 0)), name->mapTo(w, QPoint(0, name->height())));
    EXPECT_EQ(QApplication::focusWidget(), name) << "the user keeps typing";

    // Down goes into the list; Enter picks, the furigana follows, the list stays shut
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), candidates);
    // The list is entered on its empty row 0, so two steps down pass 山's and reach 山田ハイツ in row 2.
    QTest::keyClick(candidates, Qt::Key_Down);
    QTest::keyClick(candidates, Qt::Key_Down);
    QTest::keyClick(candidates, Qt::Key_Return);
    EXPECT_EQ(name->text(), u"山田ハイツ"_qs);
    EXPECT_EQ(box(u"txtFuri"_qs)->text(), u"ヤマダハイツ"_qs);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->cursorPosition(), name->text().size());
    EXPECT_FALSE(candidates->isVisible());

    // the stored name with an apostrophe is taken as it is; its furigana is empty
    name->setText(u"山"_qs);
    QTest::keyClick(name, Qt::Key_Down);
    // Row 1 is 山's. Its apostrophe would end a quoted SQL string early if the name were put into
    // the statement unescaped when the furigana is looked up.
    candidates->setCurrentItem(candidates->topLevelItem(1));
    emit candidates->itemDoubleClicked(candidates->topLevelItem(1), 0);
    EXPECT_EQ(name->text(), u"山's"_qs);
    EXPECT_EQ(box(u"txtFuri"_qs)->text(), QString());

    // nothing found: typing hides the list, Down shows the empty row alone
    name->clear();
    typeInto(name, u"海"_qs);
    EXPECT_FALSE(candidates->isVisible());
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_TRUE(candidates->isVisible());
    EXPECT_EQ(rows(candidates), QStringList{QString()});
    // Up on the first row and Esc return to the field
    QTest::keyClick(candidates, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(candidates->isVisible());

    // an emptied name lists every stored name
    name->clear();
    // Four distinct names and the empty row make 5. The text is cleared from code, without a key
    // press, so the list follows the text change itself.
    EXPECT_EQ(rows(candidates).size(), 5);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(LocationFields, CandidateSettingsLimitAndHoldBackTheList) {
    // Even numbers go to T_取扱物件 and odd ones to T_不要物件, with the names 山荘00 to 山荘59. All are
    // distinct, so an unlimited list has 60 names and the empty row, 61 in all.
    for (int i = 0; i < 60; ++i)
        property(i % 2, 100 + i, QStringLiteral("山荘%1").arg(i, 2, 10, QLatin1Char('0')), QString());
    fromMenu(0);
    auto* name = box(u"txtBukken"_qs);
    auto* candidates = list(u"lvwBukken"_qs);

    // The four numbers are written to the window's fields of the same names; the two expected
    // counts include the empty row.
    struct Case {
        qint16 allowLimit, limit, inputAutoComp, keyIn;
        const char* typed;
        int shownAfterTyping; // -1: hidden
        int shownAfterDown;   // -1: nothing happens
    };
    // The last case finds 山荘00 to 山荘09, ten names, and shows 11 rows with the empty one.
    const Case cases[] = {
        {1, 50, 0, 0, "山", 51, 51},    // the limit: 50 names after the empty row
        {1, 0, 0, 0, "山", 61, 61},     // a count of 0 is no limit
        {0, 50, 0, 0, "", 61, 61},      // no limit; an empty name lists all
        {0, 50, 1, 0, "", -1, -1},      // an empty name never lists
        {0, 50, 0, 1, "山荘0", -1, 11}, // typing never opens; Down does, filtered
    };
    for (const Case& c : cases) {
        const QString label = QStringLiteral("%1/%2/%3/%4/%5")
                                  .arg(c.allowLimit)
                                  .arg(c.limit)
                                  .arg(c.inputAutoComp)
                                  .arg(c.keyIn)
                                  .arg(QString::fromUtf8(c.typed));
        // The settings go straight into the open window, before the text changes, because the
        // change is what consults them.
        w->AllowLimitAutoComp = c.allowLimit;
        w->LimitAutoCompCount = c.limit;
        w->InputAutoComp = c.inputAutoComp;
        w->KeyInAutoComp = c.keyIn;
        candidates->hide();
        name->setFocus();
        // The x guarantees that the next setText is a real change. Without it the second case,
        // which types 山 again, or a case with an empty text could leave the field as it was and
        // raise no event. The list is hidden again afterwards so that nothing the x caused is
        // counted.
        name->setText(u"x"_qs);
        candidates->hide();
        name->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(candidates->isVisible() ? candidates->topLevelItemCount() : -1, c.shownAfterTyping)
            << label.toStdString();
        candidates->hide();
        // The rows are emptied as well as hidden, so the count after Down can only come from a
        // fresh read and not from the typing before it.
        candidates->clear();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Down);
        EXPECT_EQ(candidates->isVisible() ? candidates->topLevelItemCount() : -1, c.shownAfterDown)
            << label.toStdString();
    }
}

TEST_F(LocationFields, AddressListsItsOwnColumnAndReadOnlyNeverLists) {
    // One property in each table, with the addresses 東京都山田ハイツ and 東京都山下. Both contain 東京都山, so the
    // list must draw on both tables here too.
    property(0, 1, u"山田ハイツ"_qs, QString());
    property(1, 2, u"山下"_qs, QString());
    fromMenu(0);
    auto* address = box(u"txtAddress1"_qs);
    typeInto(address, u"東京都山"_qs);
    EXPECT_EQ(rows(list(u"lvwAddress"_qs)),
              (QStringList{QString(), u"東京都山下"_qs, u"東京都山田ハイツ"_qs}));
    // Esc is pressed in the field, not in the list, and must still close it.
    QTest::keyClick(address, Qt::Key_Escape);
    EXPECT_FALSE(list(u"lvwAddress"_qs)->isVisible());

    // From here on the accessors look into the read-only window, not the one the menu opened.
    single(1, true);
    for (const char16_t* n : {u"txtBukken", u"txtAddress1"}) {
        box(QString::fromUtf16(n))->setFocus();
        QTest::keyClick(box(QString::fromUtf16(n)), Qt::Key_Down);
    }
    EXPECT_FALSE(list(u"lvwBukken"_qs)->isVisible());
    EXPECT_FALSE(list(u"lvwAddress"_qs)->isVisible());
}

TEST_F(LocationFields, FuriganaTakesTheReadingOfEachCommitAndTypedCharacters) {
    fromMenu(0);
    auto* name = box(u"txtBukken"_qs);
    auto* furi = box(u"txtFuri"_qs);
    name->setFocus();
    // The hiragana reading is stored as half-width katakana, where a voiced sound takes two
    // characters: やまだ has three, ﾔﾏﾀﾞ four.
    commit(name, u"やまだ"_qs, u"山田"_qs);
    EXPECT_EQ(name->text(), u"山田"_qs);
    EXPECT_EQ(furi->text(), u"ﾔﾏﾀﾞ"_qs);
    // A second commit adds its reading to the end. Counting the preedit event as well as the
    // commit would write ﾊｲﾂ twice.
    commit(name, u"はいつ"_qs, u"ハイツ"_qs);
    EXPECT_EQ(furi->text(), u"ﾔﾏﾀﾞﾊｲﾂ"_qs) << "once per commit";

    // a key typed straight (no input method composing, whatever the box's mode): each
    // character as typed; a paste adds nothing
    QTest::keyClicks(name, u"abc"_qs);
    EXPECT_EQ(furi->text(), u"ﾔﾏﾀﾞﾊｲﾂabc"_qs);
    QApplication::clipboard()->setText(u"xy"_qs);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), u"山田ハイツabcxy"_qs);
    EXPECT_EQ(furi->text(), u"ﾔﾏﾀﾞﾊｲﾂabc"_qs);

    // a reading that would overflow the furigana's limit is left out
    furi->setText(QString(127, u'ア'));
    commit(name, u"あ"_qs, u"亜"_qs);
    EXPECT_EQ(furi->text().size(), 127);

    // Backspace down to an empty name clears the furigana
    name->setText(u"山"_qs);
    // Backspace deletes to the left of the caret, so the caret is put behind the single character.
    // The furigana is then cleared as a whole, all 127 characters, not by one.
    name->setCursorPosition(1);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(furi->text(), QString());
}

// ---- postal code ----

TEST_F(LocationFields, PostalCodeLosesItsHyphenAndTheLookupFillsTheAddress) {
    db.execute(u"INSERT INTO 郵便番号 (郵便番号, 住所) VALUES ('1000001', '東京都千代田区千代田')"_qs);
    property(0, 1, u"千代田ハイツ"_qs, QString());
    fromMenu(0);
    auto* postal = box(u"txtYubin"_qs);
    auto* address = box(u"txtAddress1"_qs);
    // Only the first hyphen is removed: 12-34-5 loses the one after 12 and keeps the other, which
    // gives 1234-5. A trailing hyphen goes too.
    const QPair<QString, QString> codes[] = {
        {u"123-4567"_qs, u"1234567"_qs}, {u"123-"_qs, u"123"_qs}, {u"12-34-5"_qs, u"1234-5"_qs}};
    for (const auto& [typed, kept] : codes) {
        postal->setFocus();
        postal->setText(typed);
        // The hyphen is taken out when the focus leaves, so the check has to follow this step.
        leave();
        EXPECT_EQ(postal->text(), kept) << typed.toStdString();
    }

    // Enter normalises and looks up; closing leaves both and returns to the code
    postal->setText(u"100-"_qs);
    postal->setFocus();
    // Starting at -1 tells a dialog that never opened from one that listed no rows.
    int listed = -1;
    // The handler is registered before the key press, because a modal dialog holds up the press
    // until it is closed. 100- is cut to 100 first and then finds 1000001 by its beginning, hence
    // one row.
    TestDialogs::whenModal<dPostAddrEx>([&](dPostAddrEx* d) {
        listed = d->RowCount();
        d->reject();
    });
    QTest::keyClick(postal, Qt::Key_Return);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(postal->text(), u"100"_qs);
    EXPECT_EQ(address->text(), QString());
    EXPECT_EQ(w->focusWidget(), postal);

    // a chosen row replaces both; the caret ends 住所1; its list stays shut
    TestDialogs::whenModal<dPostAddrEx>([](dPostAddrEx* d) {
        auto* grid = d->findChild<FlexGrid*>(u"VsPost"_qs);
        // The selection must be made before pbSel_Click, which takes over the current row.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        d->pbSel_Click();
    });
    // This time the button starts the lookup instead of Enter. The code field still holds 100 from
    // the step before, and the full code of the chosen row replaces it.
    w->ctl<QPushButton>(u"pbYubin"_qs)->click();
    EXPECT_EQ(postal->text(), u"1000001"_qs);
    EXPECT_EQ(address->text(), u"東京都千代田区千代田"_qs);
    EXPECT_EQ(w->focusWidget(), address);
    EXPECT_EQ(address->cursorPosition(), address->text().size());
    // The address was written by the lookup and not by the user, so it must not raise the
    // candidates.
    EXPECT_FALSE(list(u"lvwAddress"_qs)->isVisible());
    EXPECT_TRUE(postal->isEnabled());
    // The flag must not stay set after the lookup has ended.
    EXPECT_FALSE(w->LockAddressEvent);
}

// ---- access rows ----

TEST_F(LocationFields, AccessRowsShareOneDropDownPerColumn) {
    // Each column has a single combo that is laid over the box of the row being edited, while the
    // box itself is hidden. The boxes keep text and tag; the combo is only the editor on top.
    fromMenu(0);
    auto* line = box(u"txtTrain(0)"_qs);
    auto* station = box(u"txtStation(0)"_qs);
    auto* lines = combo(u"cobTrain"_qs);
    auto* stations = combo(u"cobStation"_qs);
    EXPECT_FALSE(lines->isVisible());

    line->setFocus();
    ASSERT_TRUE(lines->isVisible());
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(lines->mapTo(w, QPoint(0, 0)), line->mapTo(w, QPoint(0, 0)));
    EXPECT_EQ(lines->width(), line->width());
    EXPECT_EQ(focusName(), u"cobTrain"_qs);

    // choosing a line writes its first station, enabled, with its entry index
    lines->setListIndex(2);
    EXPECT_EQ(station->text(), u"西一"_qs);
    EXPECT_EQ(station->tag(), u"1"_qs);
    EXPECT_TRUE(station->isEnabled());
    EXPECT_EQ(VbControl::backColor(station), 0xC0FFFFu);

    // Enter moves on as from the box: the station's drop-down lists the row's line
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), u"西線"_qs);
    EXPECT_EQ(line->tag(), u"2"_qs);
    EXPECT_FALSE(lines->isVisible());
    ASSERT_TRUE(stations->isVisible());
    EXPECT_EQ(items(stations), (QStringList{QString(), u"西一"_qs, u"西二"_qs}));
    stations->setListIndex(2);
    leave();
    EXPECT_EQ(station->text(), u"西二"_qs);
    EXPECT_EQ(station->tag(), u"2"_qs);

    // erasing the line empties and disables the station
    line->setFocus();
    // Laying the combo over the box sets its text again. That must not count as a new choice, or
    // the station would fall back to 西一.
    EXPECT_EQ(lines->text(), u"西線"_qs);
    EXPECT_EQ(station->text(), u"西二"_qs) << "showing the line keeps the station";
    QTest::keyClicks(QApplication::focusWidget(), u"x"_qs);
    EXPECT_EQ(lines->text(), u"西線"_qs) << "nothing can be typed";
    // The caret goes to the end so that two Backspaces remove the two characters of 西線.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(lines->text(), QString());
    EXPECT_EQ(station->text(), QString());
    // A station without a line has tag -1, whereas the emptied line itself gets 0 once it is left,
    // the index of the empty row.
    EXPECT_EQ(station->tag(), u"-1"_qs);
    EXPECT_FALSE(station->isEnabled());
    EXPECT_EQ(VbControl::backColor(station), 0xE0E0E0u);
    leave();
    EXPECT_EQ(line->tag(), u"0"_qs);

    // a typed distance that is no entry keeps its text with Tag 0; letters are refused
    auto* distance = box(u"txtDistance(1)"_qs);
    // The letter is dropped from 7a5 and 75 remains. It matches no list entry, so the tag is 0
    // although the text isn't empty. This is the second row, served by the same shared combo.
    distance->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), u"7a5"_qs);
    leave();
    EXPECT_EQ(distance->text(), u"75"_qs);
    EXPECT_EQ(distance->tag(), u"0"_qs);
    distance->setFocus();
    combo(u"cobDistance"_qs)->setListIndex(2);
    leave();
    EXPECT_EQ(distance->text(), u"100"_qs);
    EXPECT_EQ(distance->tag(), u"2"_qs);
}

// Lines and stations without a name are left out of the lists, not out of the
// numbering: the chosen entry finds its own line's stations and codes.
TEST_F(LocationFields, AnUnnamedLineOrStationShiftsNoLaterEntry) {
    db.execute(u"DELETE FROM 沿線マスタ"_qs);
    db.execute(u"DELETE FROM 駅名マスタ"_qs);
    const QString line = u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (?, ?, ?)"_qs;
    db.execute(line, {10, u"A線"_qs, 0});
    // The unnamed line sits between the two named ones, with display number 1, so list position
    // and display number differ for C線.
    db.execute(line, {15, QString(), 1});
    db.execute(line, {20, u"C線"_qs, 2});
    const QString station = u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (?, ?, ?, ?)"_qs;
    db.execute(station, {10, 101, u"A一"_qs, 0});
    db.execute(station, {15, 151, u"無名線の駅"_qs, 0});
    db.execute(station, {20, 201, u"C一"_qs, 0});
    // The same gap among the stations of C線: C三 has display number 2 but is the second name
    // listed.
    db.execute(station, {20, 202, QString(), 1});
    db.execute(station, {20, 203, u"C三"_qs, 2});
    fromMenu(0);
    auto* lines = combo(u"cobTrain"_qs);
    auto* stations = combo(u"cobStation"_qs);
    auto* lineBox = box(u"txtTrain(1)"_qs);
    auto* stationBox = box(u"txtStation(1)"_qs);

    lineBox->setFocus();
    ASSERT_EQ(items(lines), (QStringList{QString(), u"A線"_qs, u"C線"_qs}));
    // List position 2 is C線. Its first station C一 has display number 0 and so tag 1.
    lines->setListIndex(2);
    EXPECT_EQ(stationBox->text(), u"C一"_qs);
    EXPECT_EQ(stationBox->tag(), u"1"_qs);
    stationBox->setFocus();
    EXPECT_EQ(lineBox->tag(), u"3"_qs) << "display number 2 plus one";
    ASSERT_TRUE(stations->isVisible());
    EXPECT_EQ(items(stations), (QStringList{QString(), u"C一"_qs, u"C三"_qs}));
    stations->setListIndex(2);
    leave();
    EXPECT_EQ(stationBox->text(), u"C三"_qs);
    // C三 is at list position 2 as well, yet its tag is 3, from display number 2 plus one.
    EXPECT_EQ(stationBox->tag(), u"3"_qs);

    // The name is set so that the saved row can be found again by the query below.
    box(u"txtBukken"_qs)->setText(u"駅テスト"_qs);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    ldb::Recordset rs = db.openRecordset(u"SELECT 沿線2, 沿線表示番号2, 沿線番号2, 駅名2, 駅表示番号2, 駅番号2 "
                                         "FROM T_取扱物件 WHERE 物件名='駅テスト'"_qs,
                                         ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).text(), u"C線"_qs);
    // The saved display number is the tag less one: 3 becomes 2, for line and station alike.
    // Working from list position 2 would give 1 and so the unnamed entries, codes 15 and 202
    // instead of 20 and 203. The columns ending in 2 belong to the second access row, index 1.
    EXPECT_EQ(rs.field(1).value().toInt(), 2);
    EXPECT_EQ(rs.field(2).value().toInt(), 20);
    EXPECT_EQ(rs.field(3).text(), u"C三"_qs);
    EXPECT_EQ(rs.field(4).value().toInt(), 2);
    EXPECT_EQ(rs.field(5).value().toInt(), 203);
    rs.close();
}

// A drop-down laid over an access box leaves every other control of the row where it
// stood; the first row carries its captions, the office's own words when it set them.
TEST_F(LocationFields, AccessRowsKeepTheirPlacesAndCaptionsWhileADropDownIsOpen) {
    for (const QString& word : {QString(), u"路線"_qs}) {
        SCOPED_TRACE(word.toStdString());
        // The captions are set before the window opens, because it takes them from the settings at
        // that point. The base tear-down puts the old settings back.
        ConfigSetting.TrainNm = word;
        ConfigSetting.StationNm = word.isEmpty() ? QString() : u"最寄駅"_qs;
        fromMenu(0);
        w->show();
        QApplication::processEvents();
        auto* row = box(u"txtTrain(0)"_qs)->parentWidget();
        EXPECT_EQ(w->ctl<QLabel>(u"lab物件(89)"_qs)->text(), word);  // empty when the office set none
        EXPECT_EQ(w->ctl<QLabel>(u"lab物件(95)"_qs)->text(), word.isEmpty() ? QString() : u"最寄駅"_qs);
        // Notes name, position and width of each visible direct child of the row. Combos are left
        // out because the drop-down comes and goes by design; any other difference means that the
        // layout has moved.
        auto places = [row] {
            QStringList out;
            for (QWidget* c : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c->isVisible() && !qobject_cast<QComboBox*>(c))
                    out << c->objectName() + u'@' + QString::number(c->x()) + u',' + QString::number(c->y()) +
                               u'/' + QString::number(c->width());
            return out;
        };
        for (const QString& name : {u"txtTrain(0)"_qs, u"txtBus(0)"_qs, u"txtWalk(1)"_qs, u"txtDistance(2)"_qs}) {
            SCOPED_TRACE(name.toStdString());
            QStringList before = places();
            auto* b = box(name);
            b->setFocus();
            QApplication::processEvents();
            ASSERT_FALSE(b->isVisible());
            // The box under the drop-down is hidden and so missing from the second reading; its
            // entry is taken out of the first. The @ after the name keeps the prefix from matching
            // a longer name.
            before.removeIf([&](const QString& p) { return p.startsWith(name + u'@'); });
            EXPECT_EQ(places(), before);
            // The focus may sit in the combo's inner editor, so the search climbs until it meets
            // the VbComboBox itself.
            auto* list = qobject_cast<QWidget*>(QApplication::focusWidget());
            while (list != nullptr && !qobject_cast<VbComboBox*>(list))
                list = list->parentWidget();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->geometry().topLeft(), b->geometry().topLeft());
            // Leaving brings the box back, so the next field starts again from a complete row.
            leave();
            QApplication::processEvents();
            EXPECT_TRUE(b->isVisible());
        }
        // The second round needs a window built with the other captions. The pointer is cleared so
        // that it doesn't keep pointing at the deleted one.
        delete w;
        w = nullptr;
    }
}

TEST_F(LocationFields, ReadOnlyAccessRowsOpenNoDropDown) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,沿線,沿線表示番号,駅名,駅表示番号) "
               "VALUES (7,0,0,'x','西線',1,'西一',0)"_qs);
    single(7, true);
    auto* line = box(u"txtTrain(0)"_qs);
    // In an editable window this focus would hide the box and show the combo over it.
    line->setFocus();
    EXPECT_TRUE(line->isVisible());
    EXPECT_FALSE(combo(u"cobTrain"_qs)->isVisible());
    EXPECT_EQ(line->text(), u"西線"_qs);
}

// ---- era years ----

TEST_F(LocationFields, EraYearsConvertAndRefuse) {
    fromMenu(0);
    struct Case {
        const char16_t* field;
        const char16_t* typed;
        const char16_t* shown;
        const char16_t* message; // title of the refusal, empty when accepted
    };
    // The building year turns western years into era years: 1926 - 1925 = 1 gives S01, 1989 - 1988
    // = 1 gives H01 and 2020 - 2018 = 2 gives R02. 2019 is written H31, though a typed r01 is
    // accepted, and S64 becomes H01 as both are 1989. The handover year goes the other way: H28 is
    // 1988 + 28 = 2016 and R08 is 2018 + 8 = 2026. 1925 lies before S01, so only the building year
    // refuses it; T10 is refused by both.
    const Case cases[] = {
        {u"cobTikuY", u"1986", u"S61", u""},
        {u"cobTikuY", u"1926", u"S01", u""},
        {u"cobTikuY", u"1988", u"S63", u""},
        {u"cobTikuY", u"1989", u"H01", u""},
        {u"cobTikuY", u"2019", u"H31", u""},
        {u"cobTikuY", u"2020", u"R02", u""},
        {u"cobTikuY", u"r01", u"R01", u""},
        {u"cobTikuY", u"s61", u"S61", u""},
        {u"cobTikuY", u"S1", u"S01", u""},
        {u"cobTikuY", u"S64", u"H01", u""},
        {u"cobTikuY", u"H28", u"H28", u""},
        {u"cobTikuY", u"", u"", u""},
        {u"cobTikuY", u"1925", u"1925", u"和暦変換エラー"},
        {u"cobTikuY", u"T10", u"T10", u"入力エラー"},
        {u"cobHikiY", u"H28", u"2016", u""},
        {u"cobHikiY", u"R08", u"2026", u""},
        {u"cobHikiY", u"S61", u"1986", u""},
        {u"cobHikiY", u"1925", u"1925", u""},
        {u"cobHikiY", u"T10", u"T10", u"入力エラー"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        auto* year = combo(QString::fromUtf16(c.field));
        year->setText(QString::fromUtf16(c.typed));
        // A refused year keeps the text as typed, so the user can correct it.
        const bool accepted = w->EraYearCheck(year);
        const QString label = QString::fromUtf16(c.field) + u' ' + QString::fromUtf16(c.typed);
        EXPECT_EQ(year->text(), QString::fromUtf16(c.shown)) << label.toStdString();
        EXPECT_EQ(accepted, QStringView(c.message).isEmpty()) << label.toStdString();
        // Only the title is compared; it comes before the first bar of the recorded entry.
        EXPECT_EQ(boxes.isEmpty() ? QString() : boxes.first().section(u'|', 0, 0),
                  QString::fromUtf16(c.message))
            << label.toStdString();
    }

    // a picked list item shows whole while the field keeps the focus; leaving keeps its
    // first part: the era text of the building year, the western year of the handover year
    for (const char16_t* name : {u"cobTikuY", u"cobHikiY"}) {
        auto* year = combo(QString::fromUtf16(name));
        year->setText(QString());
        year->setFocus();
        QTest::keyClick(year, Qt::Key_Down);  // opens the list
        // The popup needs the event loop before it shows, so the test waits for it; a click sent
        // too early would miss the row.
        ASSERT_TRUE(QTest::qWaitFor([year] { return year->view()->isVisible(); }, 5000));
        QAbstractItemView* list = year->view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        const QString item = year->itemText(1);
        ASSERT_TRUE(item.contains(u'|')) << item.toStdString();
        EXPECT_EQ(year->text(), item);
        leave();
        // The first part ends at the first space of the item.
        EXPECT_EQ(year->text(), item.section(u' ', 0, 0)) << item.toStdString();
    }

    // message 1 names today's era
    boxes.clear();
    combo(u"cobTikuY"_qs)->setText(u"T10"_qs);
    w->EraYearCheck(combo(u"cobTikuY"_qs));
    ASSERT_EQ(boxes.size(), 1);
    // The fixture's clock stands in 2026, and 2026 - 2018 = 8 gives R08. The example is in the
    // second line of the prompt.
    EXPECT_EQ(boxes.first().section(u'|', 1).split(u"\r\n"_qs).value(1),
              u"R08 のように、元号を先頭に付けてください。"_qs);

    // typing: the era letters upper case, other letters refused; Enter on a refused
    // year stays, on an accepted one moves on
    auto* year = combo(u"cobTikuY"_qs);
    year->setText(QString());
    // The r becomes R, the x is refused and the digits stay, which leaves R01.
    typeInto(year, u"r0x1"_qs);
    EXPECT_EQ(year->text(), u"R01"_qs);
    year->setText(u"1925"_qs);
    boxes.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(year->text(), u"1925"_qs);
    // The focus may be on the combo or on its inner editor, so both count as staying in the field.
    EXPECT_TRUE(year->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == year);
    year->setText(u"1986"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(year->text(), u"S61"_qs);
    EXPECT_FALSE(year->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == year);

    // months get two digits; 即時 empties the handover date
    auto* month = combo(u"cobTikuM"_qs);
    typeInto(month, u"4"_qs);
    leave();
    EXPECT_EQ(month->text(), u"04"_qs);
    // All three parts of the date are filled first; their joined texts can only be empty if each
    // one was cleared.
    combo(u"cobHikiY"_qs)->setText(u"2027"_qs);
    combo(u"cobHikiM"_qs)->setText(u"03"_qs);
    combo(u"cobHiki"_qs)->setText(u"上旬"_qs);
    combo(u"cobHikijiki"_qs)->setFocus();
    combo(u"cobHikijiki"_qs)->setText(u"即時"_qs);
    leave();
    EXPECT_EQ(combo(u"cobHikiY"_qs)->text() + combo(u"cobHikiM"_qs)->text() + combo(u"cobHiki"_qs)->text(),
              QString());
}

// ---- type, structure, floors ----

TEST_F(LocationFields, FloorsAndTheStructureATypeProposes) {
    fromMenu(1);
    auto* type = combo(u"cobHeyaType"_qs);
    auto* structure = combo(u"cobKouzou"_qs);
    // The type has to match exactly, including case: ap proposes nothing, and neither does TH.
    const QPair<QString, QString> proposals[] = {{u"AP"_qs, u"木造"_qs},
                                                 {u"MS"_qs, u"鉄筋ｺﾝｸﾘｰﾄ造"_qs},
                                                 {u"ハイツ"_qs, u"重量鉄骨造"_qs},
                                                 {u"TH"_qs, QString()},
                                                 {u"ap"_qs, QString()}};
    for (const auto& [t, s] : proposals) {
        // A proposal is only written into an empty structure, so it is cleared for each type. The
        // ＲＣ below survives choosing AP for the same reason.
        structure->setText(QString());
        type->setFocus();
        type->setText(t);
        leave();
        EXPECT_EQ(structure->text(), s) << t.toStdString();
    }
    structure->setText(u"ＲＣ"_qs);
    type->setFocus();
    type->setText(u"AP"_qs);
    leave();
    EXPECT_EQ(structure->text(), u"ＲＣ"_qs);

    auto* floor = combo(u"cobKai"_qs);
    auto* last = combo(u"cobKaimade"_qs);
    // A floor can't begin with 0, so the field stays empty and the last floor stays locked.
    typeInto(floor, u"0"_qs);
    EXPECT_EQ(floor->text(), QString());
    EXPECT_FALSE(last->isEnabled());
    // The first b becomes B, the second is refused because B may only lead, and the result B1
    // unlocks the last floor.
    typeInto(floor, u"b1b"_qs);
    EXPECT_EQ(floor->text(), u"B1"_qs);
    EXPECT_TRUE(last->isEnabled());
    last->setText(u"3"_qs);
    // Emptying the floor also empties the last floor, as a range without a start has no meaning.
    floor->setText(QString());
    EXPECT_FALSE(last->isEnabled());
    EXPECT_EQ(last->text(), QString());
    floor->setListIndex(5);
    EXPECT_TRUE(last->isEnabled());
    // A lone B is accepted while typing, since a number may follow, but it is dropped on leaving.
    typeInto(last, u"B"_qs);
    leave();
    EXPECT_EQ(last->text(), QString());

    // a home never touches the last floor
    w->setSyubetu(0);
    // The field is enabled and filled by hand, so that clearing the floor would show up here as it
    // did above for the other kind.
    last->setEnabled(true);
    last->setText(u"2"_qs);
    floor->setText(QString());
    EXPECT_TRUE(last->isEnabled());
    EXPECT_EQ(last->text(), u"2"_qs);
}

// ---- rooms ----

TEST_F(LocationFields, RoomBuilderPlacesTheEntryByTheCaret) {
    fromMenu(0);
    w->rbnSelect_Click(1, true);
    auto* details = box(u"txtSyousai"_qs);
    auto* set = w->ctl<QPushButton>(u"pbMadoSet"_qs);
    // Sets only the two combos; the entry itself is composed when the set button is pressed.
    auto room = [this](const QString& type, const QString& size) {
        combo(u"cobType"_qs)->setText(type);
        combo(u"cobSize"_qs)->setText(size);
    };
    // Moving the caret from code is no click, so the signal is emitted by hand after the caret is
    // in place.
    auto clickAt = [details](int caret) {
        details->setCursorPosition(caret);
        emit details->Click();
    };

    room(u"洋"_qs, u"6"_qs);
    set->click();
    EXPECT_EQ(details->text(), u"洋6"_qs);
    room(u"和"_qs, u"6"_qs);
    // Without a click in the text, a new entry goes to the end, joined by 、.
    set->click();
    EXPECT_EQ(details->text(), u"洋6、和6"_qs);
    clickAt(1); // into 洋6
    room(u"ＤＫ"_qs, u"8"_qs);
    set->click();
    EXPECT_EQ(details->text(), u"洋6、ＤＫ8、和6"_qs);
    // 洋6、 takes three characters and ＤＫ8 three more, so the caret stands at 6, right behind the
    // new entry. A further entry would follow it.
    EXPECT_EQ(details->cursorPosition(), 6);
    EXPECT_EQ(focusName(), u"cobType"_qs);
    clickAt(0); // before the first character
    room(u"Ｋ"_qs, u"3"_qs);
    set->click();
    EXPECT_EQ(details->text(), u"Ｋ3、洋6、ＤＫ8、和6"_qs);
    // With the caret at 0 the entry goes in front, and the caret ends behind Ｋ3, at 2.
    EXPECT_EQ(details->cursorPosition(), 2);

    // Floor and unit become a prefix in brackets. The details are emptied so that the entry stands
    // alone.
    combo(u"cobHeyaKai"_qs)->setText(u"2"_qs);
    combo(u"cobHeyaKaiUnit"_qs)->setText(u"階"_qs);
    details->setText(QString());
    room(u"洋"_qs, u"6"_qs);
    set->click();
    EXPECT_EQ(details->text(), u"(2階)洋6"_qs);

    // A size without a type is refused: one message appears and the details stay untouched.
    room(QString(), u"6"_qs);
    set->click();
    EXPECT_EQ(boxes, QStringList{u"間取詳細設定|部屋タイプが未設定です。"_qs});
    EXPECT_EQ(details->text(), u"(2階)洋6"_qs);

    // Clearing removes the last entry together with its separator, and an ASCII comma counts as a
    // separator as well as 、. With one entry left the text becomes empty.
    details->setText(u"洋6,和6"_qs);
    w->ctl<QPushButton>(u"pbMadoClr"_qs)->click();
    EXPECT_EQ(details->text(), u"洋6"_qs);
    w->ctl<QPushButton>(u"pbMadoClr"_qs)->click();
    EXPECT_EQ(details->text(), QString());

    // the pairs show one value
    typeInto(combo(u"cobHeyasuu(1)"_qs), u"3"_qs);
    leave();
    EXPECT_EQ(combo(u"cobHeyasuu(0)"_qs)->text(), u"3"_qs);
    combo(u"cmbMadoriYobi(1)"_qs)->setFocus();
    combo(u"cmbMadoriYobi(1)"_qs)->setText(u"ロフト付"_qs);
    leave();
    EXPECT_EQ(combo(u"cmbMadoriYobi(0)"_qs)->text(), u"ロフト付"_qs);
    // Index 1 below needs at least one entry after the first, so the test stops here if the list
    // has none.
    ASSERT_GT(combo(u"cobMadori(1)"_qs)->count(), 1);
    combo(u"cobMadori(1)"_qs)->setFocus();
    combo(u"cobMadori(1)"_qs)->setListIndex(1);
    leave();
    EXPECT_EQ(combo(u"cobMadori(0)"_qs)->listIndex(), 1);
}

TEST_F(LocationFields, DetailCombosOfferTheirFixedLists) {
    fromMenu(0);
    // The two contract lists have no empty row, so a contract is always one of the two kinds.
    const QPair<QString, QStringList> lists[] = {
        {u"cobType"_qs, {QString(), u"和"_qs, u"洋"_qs, u"Ｋ"_qs, u"ＤＫ"_qs, u"ＬＫ"_qs, u"ＬＤ"_qs, u"LDK"_qs, u"Ｓ"_qs, u"ﾛﾌﾄ"_qs}},
        {u"cobHeyaKaiUnit"_qs, {QString(), u"Ｆ"_qs, u"階"_qs}},
        {u"cobBusStp"_qs, {QString(), u"停歩"_qs, u"徒歩"_qs, u"車"_qs}},
        {u"cmbMKeiyaku"_qs, {u"普通借家"_qs, u"定期借家"_qs}},
        {u"cmbReadMKeiyaku"_qs, {u"普通借家"_qs, u"定期借家"_qs}}};
    for (const auto& [name, entries] : lists)
        EXPECT_EQ(items(combo(name)), entries) << name.toStdString();
    QStringList months{QString()};
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    for (const QString& name : {u"cobTikuM"_qs, u"cobHikiM"_qs})
        EXPECT_EQ(items(combo(name)), months) << name.toStdString();
    const QStringList sizes = items(combo(u"cobSize"_qs));
    // The empty row and the steps of 0.5 from 0.5 to 25, which are 50, make 51.
    ASSERT_EQ(sizes.size(), 51);
    EXPECT_EQ(sizes.mid(0, 4), (QStringList{QString(), u"0.5"_qs, u"1"_qs, u"1.5"_qs}));
    EXPECT_EQ(sizes.last(), u"25"_qs);

    // a property shown starts the builder on the empty type and unit
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名) VALUES (502,0,0,'x')"_qs);
    w->close();
    QApplication::processEvents();
    single(502, false);
    EXPECT_EQ(combo(u"cobType"_qs)->listIndex(), 0);
    EXPECT_EQ(combo(u"cobHeyaKaiUnit"_qs)->listIndex(), 0);
}

// ---- lazily read lists ----

TEST_F(LocationFields, DetailListsAreReadOnTheirFirstDropDown) {
    // Only the list groups used here are emptied, so that each list holds exactly the one entry
    // added below.
    db.execute(u"DELETE FROM ランクマスタ WHERE 切替フラグ IN (8,12,13,14,24,29)"_qs);
    const QString insert =
        u"INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (?,?,?,?)"_qs;
    db.execute(insert, {8, 1, u"南"_qs, 0});
    db.execute(insert, {12, 1, u"空室"_qs, 0});
    db.execute(insert, {24, 1, u"空車"_qs, 0});
    db.execute(insert, {13, 1, u"第一小"_qs, 0});
    db.execute(insert, {14, 1, u"第二中"_qs, 0});
    db.execute(insert, {29, 1, u"＋S"_qs, 0});
    // The same control reads a different group by kind: on kind 2 it takes 空車 from group 24, on
    // kind 0 further down 空室 from group 12.
    fromMenu(2);
    dropDown(combo(u"cobGenkyo"_qs));
    EXPECT_EQ(items(combo(u"cobGenkyo"_qs)), (QStringList{QString(), u"空車"_qs}));
    w->close();
    QApplication::processEvents();

    w = fEstMastEx::openFromMenu(0);
    QApplication::setActiveWindow(w);
    w->rbnSelect_Click(1, true);
    const QPair<QString, QString> lists[] = {{u"cobMuki"_qs, u"南"_qs},
                                             {u"cobGenkyo"_qs, u"空室"_qs},
                                             {u"cobGakku(0)"_qs, u"第一小"_qs},
                                             {u"cobGakku(1)"_qs, u"第二中"_qs},
                                             {u"cmbMadoriYobi(1)"_qs, u"＋S"_qs}};
    for (const auto& [name, entry] : lists) {
        dropDown(combo(name));
        EXPECT_EQ(items(combo(name)), (QStringList{QString(), entry})) << name.toStdString();
    }
    // The second direction is added after the first drop-down. The count stays at the empty row
    // and 南, which shows that the list isn't read again.
    db.execute(insert, {8, 2, u"北"_qs, 1});
    dropDown(combo(u"cobMuki"_qs));
    EXPECT_EQ(combo(u"cobMuki"_qs)->count(), 2) << "read once";

    // the direction takes no typing but a paste
    auto* direction = combo(u"cobMuki"_qs);
    direction->setText(QString());
    typeInto(direction, u"x"_qs);
    EXPECT_EQ(direction->text(), QString());
    // The paste passes where the typed x didn't, but the bar is removed: 南|東 arrives as 南東.
    QApplication::clipboard()->setText(u"南|東"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(direction->text(), u"南東"_qs);
    // These fields take digits only. They are of two control classes, so the text is read through
    // the matching cast; a field of a third class in this list would make the static_cast invalid.
    for (const char16_t* digits : {u"cobBusStpTm", u"txtBusStpDs", u"txtSokosu", u"txtGakkuKyori(0)"}) {
        QWidget* field = w->ctl<QWidget>(QString::fromUtf16(digits));
        typeInto(field, u"1a2"_qs);
        const QString shown = qobject_cast<VbComboBox*>(field) ? static_cast<VbComboBox*>(field)->text()
                                                               : static_cast<VbTextBox*>(field)->text();
        EXPECT_EQ(shown, u"12"_qs) << QString::fromUtf16(digits).toStdString();
    }
}

// ---- rent history ----

TEST_F(LocationFields, RentHistoryTakesTheSavedRentBack) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,賃料) VALUES (501,0,0,'x',80000)"_qs);
    single(501, false);
    auto* rent = box(u"txtChinryo"_qs);
    auto* history = w->ctl<QPushButton>(u"pbHistory"_qs);
    // The starting colour is kept for comparison, since 0xFFFF is expected only once a rent change
    // has been saved.
    const unsigned int face = VbControl::backColor(history);
    EXPECT_NE(face, 0xFFFFu);

    // The hook closes the dialog at once, so nothing is saved: the button's tag takes the current
    // rent, but its colour stays.
    dPriceHistoryEx::setShowHook([](dPriceHistoryEx& d) { d.close(); });
    history->click();
    EXPECT_EQ(VbControl::tag(history), u"80000"_qs);
    EXPECT_EQ(VbControl::backColor(history), face);

    double offered = -1;
    dPriceHistoryEx::setShowHook([&offered](dPriceHistoryEx& d) {
        // The price offered is read before the new one is saved, so it must still be the stored
        // 80000.
        offered = d.OldPrice;
        d.ctl<VbTextBox>(u"txtNewPrice"_qs)->setText(u"85000"_qs);
        d.pbSave_Click();
        d.close();
    });
    history->click();
    EXPECT_EQ(offered, 80000);
    EXPECT_EQ(VbControl::tag(history), u"85000"_qs);
    EXPECT_EQ(VbControl::backColor(history), 0xFFFFu);
    // The amount is written, then the focus comes: the rent is edited as a plain number.
    EXPECT_EQ(QApplication::focusWidget(), rent);
    EXPECT_EQ(rent->text(), u"85000"_qs);
    leave();
    EXPECT_EQ(rent->text(), u"¥85,000"_qs);

    // The next opening starts from 85000, the amount just brought back, not from the rent the
    // property was opened with. Closing without saving leaves rent and tag alone.
    dPriceHistoryEx::setShowHook([&offered](dPriceHistoryEx& d) {
        offered = d.OldPrice;
        d.close();
    });
    history->click();
    EXPECT_EQ(offered, 85000);
    EXPECT_EQ(rent->text(), u"¥85,000"_qs);
    EXPECT_EQ(VbControl::tag(history), u"85000"_qs);

    // a read-only window browses (its button is locked with the fields): nothing comes
    // back, the colour is counted again
    fEstMastEx* browsing = single(501, true);
    int mode = -1;
    dPriceHistoryEx::setShowHook([&mode](dPriceHistoryEx& d) {
        mode = d.ShowMode;
        d.close();
    });
    // Called directly because the button is locked in this window and a click on it would do
    // nothing.
    browsing->PriceHistoryShow();
    EXPECT_EQ(mode, 1);
    // This window saved nothing itself; the colour comes from the change stored for property 501
    // by the window before.
    EXPECT_EQ(VbControl::backColor(browsing->ctl<QPushButton>(u"pbHistory"_qs)), 0xFFFFu);
}

} // namespace
