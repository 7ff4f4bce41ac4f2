// The detail fields of the property register as the user works them: the key filters
// (typed and pasted), the forbidden-character strip, the Enter order, money fields
// shown plain while edited, the area in tsubo, per-坪 prices, and the move-in cost and
// standard rent recomputed when a changed field is left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "FieldsFixture.h"
#include "core_inputaids/InputTestHelpers.h"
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
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/Clock.h"
#include "datamaint/tax/fZeikinSet.h"
#include "property/register/fEstMastEx.h"
#include "support/ControlKey.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"

namespace {

// Tests open the register into w, from which caption() and the inherited field helpers read. The
// amounts are worked out in enter and leave handlers, so most tests set up texts directly and then
// move the focus to make the window react.
class FeeFields : public FieldsWindowTest {
protected:
    // The expected amounts rest on these settings. With 1.08 and intZeinasi_Reikin at 1, one month
    // of 礼金 on a parking rent of 10,000 comes to 10,800, while 敷金 with its 0 stays at 10,000. A
    // changed value here moves the totals of several tests.
    void beforeDatabases() override {
        ConfigSetting.ExciseTax = QStringLiteral("1.08");
        ConfigSetting.Brokerage = 100;
        ConfigSetting.ParkingMode = 0;
        ConfigSetting.SyohiyouMode = 0;
        ConfigSetting.KouzyoMode = 1;
        ConfigSetting.intZeikomi_Reikin = ConfigSetting.intZeinasi_Reikin = 1;
        ConfigSetting.intZeikomi_Sikikin = ConfigSetting.intZeinasi_Sikikin = 0;
        ConfigSetting.intZeikomi_Hosyokin = ConfigSetting.intZeinasi_Hosyokin = 0;
    }
    void TearDown() override {
        // The hook set by the tax settings test holds references to that test's local variables,
        // so it must be gone before another dialog could call it.
        fZeikinSet::setShowHook({});
        FieldsWindowTest::TearDown();
    }

    // The tests use kind 0 for homes, 1 for business and 2 for parking. The window is made active
    // because setFocus() takes effect only in an active window, and without it no enter or leave
    // handler would run.
    fEstMastEx* open(int kind) {
        w = fEstMastEx::openFromMenu(kind);
        QApplication::setActiveWindow(w);
        return w;
    }
    // Panel 0 names the parts of the move-in cost and panel 1 those of the standard rent. An empty
    // caption shows that the calculation has not run.
    QString caption(int panel) const { return w->ctl<QLabel>(u"pnCostCalc"_qs, panel)->text(); }
    // Focus to the field, then away to a field that feeds nothing.
    void enterAndLeave(QWidget* field) {
        field->setFocus();
        leave();
    }
    // The focus may sit on an unnamed widget inside a field, so the search climbs to the nearest
    // parent with a name. Without any focus the result is empty.
    static QString focusName() {
        QWidget* now = QApplication::focusWidget();
        while (now != nullptr && now->objectName().isEmpty())
            now = now->parentWidget();
        return now != nullptr ? now->objectName() : QString();
    }
    // The keys are added to what the field holds. A caller that wants to replace the text clears
    // it first.
    void typeInto(QWidget* field, const QString& keys) {
        field->setFocus();
        QTest::keyClicks(field, keys);
    }
};

// ---- the event pattern ----

struct KeyCase {
    // A number in brackets in the field name picks one control of an array. The keys are typed one
    // by one, and the last member is what the filter and the strip leave of them.
    const char* field;
    const char* keys;
    const char* shown;
};

TEST_F(FeeFields, KeyProfilesOfTheFieldsFromTheMainMenu) {
    // The windows are registered before the menu button is used, since the button is to open the
    // register by its name.
    FeatureWindows::registerAll();
    fMainMnu menu;
    menu.show();
    menu.setSyubetu(1);
    menu.ButtonClick(u"pbEstMast"_qs);
    w = fEstMastEx::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);

    // Refused keys are dropped one at a time and typing goes on behind them: in 48.5.1 only the
    // second point is lost, giving 48.51, and in b1b2 only the second b, giving B12. The name
    // stands before the furigana, so the clear in the loop matters for the latter.
    const KeyCase cases[] = {
        {"txtChinryo", "9a8-b", "98"},          // digits
        {"txtKanrihi", "5.0", "50"},            // digits
        {"txtReikin", "1.5.2x", "1.52"},        // decimal: one "."
        {"txtParking(0)", "48.5.1", "48.51"},   // decimal
        {"txtKouzyo", "12a", "12"},             // decimal
        {"cobKai", "b1b2", "B12"},              // floor: b becomes B, one B
        {"cobKaimade", "3B", "3B"},             // floor
        {"txtYubin", "123-45-6x", "123-456"},   // postal: one "-"
        {"txtBukken", "a'b", "ab"},             // no apostrophe
        {"txtFuri", "a'b|c[d", "abcd"},         // Enter only; the strip removes the rest
        {"cobKyakutuki", "bunkare", "bunkare"}, // Enter only: any word
        {"txtMenSeki", "1t.5.t", "1T.5T"},      // area: t becomes T, one "."
        {"cobKaidate", "1x2", "12"},            // digits
    };
    for (const KeyCase& c : cases) {
        QWidget* field = w->ctl<QWidget>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        if (auto* t = qobject_cast<VbTextBox*>(field))
            t->clear();  // the name's typed letters also went into the furigana
        typeInto(field, QString::fromLatin1(c.keys));
        const QString shown = qobject_cast<VbComboBox*>(field) ? combo(field->objectName())->text()
                                                                 : box(field->objectName())->text();
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.field;
        // Ctrl+A selects all whatever the profile takes: in a number field, the same keys
        // again replace the number.
        if (!QRegularExpression(QStringLiteral("^[0-9]+$")).match(shown).hasMatch())
            continue;
        // Keys go to the widget with the focus, which may lie inside a combo box. If Ctrl+A were
        // swallowed by the filter, the second round would add to the number and show 9898 instead
        // of 98.
        controlKey(QApplication::focusWidget(), Qt::Key_A);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
        const QString again = qobject_cast<VbComboBox*>(field) ? combo(field->objectName())->text()
                                                                 : box(field->objectName())->text();
        EXPECT_EQ(again, QString::fromLatin1(c.shown)) << c.field << " after Ctrl+A";
    }

    // pick only: nothing typed or pasted, Backspace still deletes
    auto* unit = combo(u"cobReikin"_qs);
    // The unit is set from code, which the filter does not stop. Only typing and pasting are
    // refused, so the text stays until Backspace takes its last character.
    unit->setText(u"ヶ月"_qs);
    typeInto(unit, u"ab1"_qs);
    EXPECT_EQ(unit->text(), u"ヶ月"_qs);
    QApplication::clipboard()->setText(u"円"_qs);
    QTest::keyClick(unit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(unit->text(), u"ヶ月"_qs);
    QTest::keyClick(unit, Qt::Key_Backspace);
    EXPECT_EQ(unit->text(), u"ヶ"_qs);

    // a paste goes through the same profile, and the strip cleans what it lets in
    auto* deposit = box(u"txtSikikin"_qs);
    deposit->setFocus();
    // The paste is filtered character by character like typing: the letter and the second point
    // fall out of 12a.3.4, which leaves 12.34.
    QApplication::clipboard()->setText(u"12a.3.4"_qs);
    QTest::keyClick(deposit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(deposit->text(), u"12.34"_qs);
    auto* room = box(u"txtRoomNo"_qs);
    room->setFocus();
    QApplication::clipboard()->setText(u"10|1'[号"_qs);
    QTest::keyClick(room, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(room->text(), u"101号"_qs);

    // Enter walks the window's order, Shift+Enter back
    auto* guarantee = box(u"txtHosyou"_qs);
    guarantee->setFocus();
    QTest::keyClick(guarantee, Qt::Key_Return);
    EXPECT_EQ(focusName(), u"cobHosyou"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), u"txtHosyou"_qs);
    EXPECT_EQ(guarantee->text(), QString());
    // No refused key, paste or move in the whole walk may have raised a message.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(FeeFields, NameAndAddressAreNotStrippedWhileTheWindowWritesThem) {
    open(0);
    // Under the lock the name and the first address line keep forbidden characters, while the
    // second address line is stripped even then. Unlocking does not strip afterwards what was
    // written in the meantime.
    w->EventLock(true);
    box(u"txtBukken"_qs)->setText(u"A'B"_qs);
    box(u"txtAddress1"_qs)->setText(u"港区|1"_qs);
    box(u"txtAddress2"_qs)->setText(u"C[D"_qs);
    w->EventLock(false);
    EXPECT_EQ(box(u"txtBukken"_qs)->text(), u"A'B"_qs);
    EXPECT_EQ(box(u"txtAddress1"_qs)->text(), u"港区|1"_qs);
    EXPECT_EQ(box(u"txtAddress2"_qs)->text(), u"CD"_qs);
    // The extra apostrophe makes this a real change of the text, so the strip runs and takes both
    // apostrophes out.
    box(u"txtBukken"_qs)->setText(u"A'B"_qs + u"'"_qs);
    EXPECT_EQ(box(u"txtBukken"_qs)->text(), u"AB"_qs);
}

TEST_F(FeeFields, SelectionListsFillOnTheirFirstDropDownByKind) {
    // Existing rows of the three lists are removed first, because the exact entries and counts are
    // compared below.
    db.execute(QStringLiteral("DELETE FROM ランクマスタ WHERE 切替フラグ IN (6,11,17)"));
    const QString insert = QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (?,?,?,?)");
    // Number and display position run in opposite directions here. 鍵交換費 has position 0 and must
    // come first, which shows that the list is ordered by position and not by number.
    db.execute(insert, {11, 1, u"仲介料"_qs, 1});
    db.execute(insert, {11, 2, u"鍵交換費"_qs, 0});
    db.execute(insert, {6, 1, u"マンション"_qs, 0});
    db.execute(insert, {17, 1, u"店舗"_qs, 0});
    auto items = [](VbComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    auto dropDown = [](VbComboBox* c) {
        c->showPopup();
        c->hidePopup();
    };

    open(0);
    auto* names = combo(u"cobSyohiyou(0)"_qs);
    EXPECT_EQ(names->count(), 0);
    dropDown(names);
    // An empty entry always leads the list, so two rows make three entries.
    EXPECT_EQ(items(names), (QStringList{QString(), u"鍵交換費"_qs, u"仲介料"_qs}));
    EXPECT_EQ(VbControl::backColor(names), 0xFFFFA0u);
    // The row added now is missing from the first box, which keeps the list of its first
    // drop-down, but is in the second box, which is filled only now: one empty entry and three
    // rows make 4.
    db.execute(insert, {11, 3, u"清掃費"_qs, 2});
    dropDown(names);
    EXPECT_EQ(names->count(), 3);
    EXPECT_EQ(combo(u"cobSyohiyou(1)"_qs)->count(), 0);
    dropDown(combo(u"cobSyohiyou(1)"_qs));
    EXPECT_EQ(combo(u"cobSyohiyou(1)"_qs)->count(), 4);
    dropDown(combo(u"cobHeyaType"_qs));
    EXPECT_EQ(items(combo(u"cobHeyaType"_qs)), (QStringList{QString(), u"マンション"_qs}));

    // The register is closed and reopened as business, where the same box reads the rows with flag
    // 17 instead of 6.
    w->close();
    QApplication::processEvents();
    open(1);
    dropDown(combo(u"cobHeyaType"_qs));
    EXPECT_EQ(items(combo(u"cobHeyaType"_qs)), (QStringList{QString(), u"店舗"_qs}));
}

// ---- money fields ----

TEST_F(FeeFields, RentShowsItsPlainNumberWhileEditedAndRecomputesOnlyWhenChanged) {
    open(0);
    auto* rent = box(u"txtChinryo"_qs);
    rent->setText(u"¥120,000"_qs);
    // The tag holds the rent the amounts were last worked out for. With text and tag equal,
    // leaving the field counts as no change, and both totals and the caption stay empty.
    rent->setTag(rent->text());

    rent->setFocus();
    EXPECT_EQ(rent->text(), u"120000"_qs);
    leave();
    EXPECT_EQ(rent->text(), u"¥120,000"_qs);
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), QString());
    EXPECT_EQ(box(u"txtMchinryo"_qs)->text(), QString());
    EXPECT_EQ(caption(0), QString());

    rent->setFocus();
    rent->clear();
    QTest::keyClicks(rent, u"98000"_qs);
    leave();
    EXPECT_EQ(rent->text(), u"¥98,000"_qs);
    // Leaving a changed rent moves the tag along, so the next leave without a change is quiet
    // again. The standard rent is 98,000 × 48 / 48, as no other part is filled in.
    EXPECT_EQ(rent->tag(), u"¥98,000"_qs);
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), u"¥98,000"_qs);
    EXPECT_EQ(caption(0), u"賃料 → "_qs);
    EXPECT_EQ(box(u"txtMchinryo"_qs)->text(), u"¥98,000"_qs);
    EXPECT_EQ(caption(1), u"(4年分の賃料) ÷ 48ヶ月 → "_qs);

    // an empty money field stays empty both ways; a text that is no number stays when
    // left and reads 0 when entered again
    auto* fee = box(u"txtKanrihi"_qs);
    enterAndLeave(fee);
    EXPECT_EQ(fee->text(), QString());
    fee->setFocus();
    fee->setText(u"abc"_qs);
    leave();
    EXPECT_EQ(fee->text(), u"abc"_qs);
    fee->setFocus();
    EXPECT_EQ(fee->text(), u"0"_qs);
}

// The rent's own menu, opened with a right click or the menu key while part of its plain
// number is selected, acts on that part: the box is not left and not rewritten under it.
TEST_F(FeeFields, TheRentsMenuActsOnTheSelectedPartOfTheNumber) {
    // Positions 1 to 3 of 120000 are selected, that is 200. Copying leaves the number whole,
    // cutting leaves 1 and 00, so 100, and pasting a 5 gives 1500. The last member is the text
    // once the field is left.
    struct Case { const char* item; const char* clipboard; const char* text; const char* left; };
    const Case cases[] = {
        {"コピー(&C)", "200", "120000", "¥120,000"},
        {"切り取り(&T)", "200", "100", "¥100"},
        {"貼り付け(&P)", "5", "1500", "¥1,500"},
    };
    open(0);
    InputTest::showActive(w);
    auto* rent = box(u"txtChinryo"_qs);
    for (bool byKey : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.item) + (byKey ? " key" : " click"));
            // The focus is taken away first, so that setFocus() below is a true entry that turns
            // the formatted rent into its plain number.
            leave();
            // The round before may have changed the rent and so filled the total on leaving. It is
            // emptied so that a recalculation while the menu is open would be seen.
            box(u"txtNyukyohi"_qs)->clear();
            rent->setText(u"¥120,000"_qs);
            rent->setTag(rent->text());
            rent->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(rent->text(), u"120000"_qs);
            rent->setSelection(1, 3);
            // For pasting this is the source. For copying and cutting it is a value that the
            // selected 200 must replace.
            QGuiApplication::clipboard()->setText(u"5"_qs);
            QMenu* menu = InputTest::openContextMenu(rent, byKey);
            ASSERT_NE(menu, nullptr);
            ASSERT_TRUE(InputTest::chooseMenuItem(menu, QString::fromUtf8(c.item)));
            EXPECT_EQ(QApplication::focusWidget(), rent);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
            EXPECT_EQ(rent->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), QString()) << "nothing recomputed under the menu";
            leave();
            EXPECT_EQ(rent->text(), QString::fromUtf8(c.left));
        }
    }
}

TEST_F(FeeFields, PerTsuboRentFollowsEveryKeyForBusinessOnly) {
    open(1);
    // 33 m² are 33 × 0.3025 = 9.9825 tsubo, and the fraction of the price is cut off, not rounded:
    // 9800 / 9.9825 = 981.7 shows ¥981. The first key gives 0.9 and so ¥0.
    box(u"txtMenSeki"_qs)->setText(u"33"_qs);
    auto* rent = box(u"txtChinryo"_qs);
    auto* perTsubo = box(u"txtTuboChinryo"_qs);
    rent->setFocus();
    QStringList seen;
    for (QChar c : u"98000"_qs) {
        QTest::keyClicks(rent, QString(c));
        seen << perTsubo->text();
    }
    EXPECT_EQ(seen, (QStringList{u"¥0"_qs, u"¥9"_qs, u"¥98"_qs, u"¥981"_qs, u"¥9,817"_qs}));
    rent->clear();
    EXPECT_EQ(perTsubo->text(), QString());

    w->close();
    QApplication::processEvents();
    open(0);
    box(u"txtMenSeki"_qs)->setText(u"33"_qs);
    // The text is a marker no calculation would produce. It must survive, since for homes typing a
    // rent leaves this field alone.
    box(u"txtTuboChinryo"_qs)->setText(u"\\1"_qs);
    typeInto(box(u"txtChinryo"_qs), u"98000"_qs);
    EXPECT_EQ(box(u"txtTuboChinryo"_qs)->text(), u"\\1"_qs);
}

TEST_F(FeeFields, PerTsuboPriceReadsEveryFormOfTheRent) {
    open(2);
    // 10 m² are 3.025 tsubo, so 1,234,567 gives 408,121.3 and shows ¥408,121. Kind 2 works the
    // price out as kind 1 does. The yen sign may be any of three characters, commas may stand
    // anywhere, and a rent of zero or no number empties the price.
    box(u"txtMenSeki"_qs)->setText(u"10"_qs);
    const QPair<QString, QString> cases[] = {
        {u"¥1,234,567"_qs, u"¥408,121"_qs}, {u"1234567"_qs, u"¥408,121"_qs}, {u"¥1234567"_qs, u"¥408,121"_qs},
        {u"¥12,34"_qs, u"¥407"_qs},          {u"0100"_qs, u"¥33"_qs},         {u"\\302,500"_qs, u"¥100,000"_qs},
        {u"￥302,500"_qs, u"¥100,000"_qs},   {u"¥0"_qs, QString()},               {u"abc"_qs, QString()},
    };
    for (const auto& [rent, price] : cases) {
        box(u"txtChinryo"_qs)->setText(rent);
        EXPECT_EQ(box(u"txtTuboChinryo"_qs)->text(), price) << rent.toStdString();
    }
}

TEST_F(FeeFields, AreaTakesTsuboValuesAndKeepsThePerTsuboPrices) {
    open(1);
    auto* area = box(u"txtMenSeki"_qs);
    auto* label = w->ctl<QLabel>(u"lab物件(59)"_qs);
    ASSERT_NE(label, nullptr);
    box(u"txtChinryo"_qs)->setText(u"¥100,000"_qs);
    // The T marks the number as tsubo. On leaving, 10 / 0.3025 is written back as
    // 33.0578512396694, and although that is rounded to 15 digits, the price must still come out
    // as exactly 100,000 / 10.
    typeInto(area, u"10t"_qs);
    EXPECT_EQ(area->text(), u"10T"_qs);
    leave();
    EXPECT_EQ(area->text(), u"33.0578512396694"_qs);
    EXPECT_EQ(label->text(), u"( 10坪 )"_qs);
    EXPECT_EQ(box(u"txtTuboChinryo"_qs)->text(), u"¥10,000"_qs);
    EXPECT_EQ(box(u"txtTuboKanrihi"_qs)->text(), QString());

    area->setText(u"100"_qs);
    EXPECT_EQ(label->text(), u"( 30.25坪 )"_qs);
    area->setText(u"10"_qs);
    // The division has to come out whole: as fractions are cut, a quotient a hair below 100,000
    // would show ¥99,999.
    box(u"txtChinryo"_qs)->setText(u"302500"_qs);
    EXPECT_EQ(box(u"txtTuboChinryo"_qs)->text(), u"¥100,000"_qs);  // exactly 3.025 tsubo
    // An area of zero empties the price instead of dividing by it, while the label still shows 0坪.
    area->setText(u"0"_qs);
    EXPECT_EQ(box(u"txtTuboChinryo"_qs)->text(), QString());
    EXPECT_EQ(label->text(), u"( 0坪 )"_qs);

    // Enter converts a tsubo value in place; the next Enter moves on
    area->clear();
    // The T may stand between digits. It is taken out and the rest read as one number, so 2T0 is
    // 20 tsubo, and 20 / 0.3025 = 66.1157024793388.
    typeInto(area, u"2t0"_qs);
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(area->text(), u"66.1157024793388"_qs);
    EXPECT_EQ(QApplication::focusWidget(), area);
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(u"txtChinryo"_qs));
}

TEST_F(FeeFields, HomeAreaChangesTheLabelOnly) {
    open(0);
    // A marker again: neither the rent nor the area may touch it for a home. The label follows
    // with 20 × 0.3025 = 6.05.
    box(u"txtTuboChinryo"_qs)->setText(u"\\5"_qs);
    box(u"txtChinryo"_qs)->setText(u"100000"_qs);
    box(u"txtMenSeki"_qs)->setText(u"20"_qs);
    EXPECT_EQ(box(u"txtTuboChinryo"_qs)->text(), u"\\5"_qs);
    EXPECT_EQ(w->ctl<QLabel>(u"lab物件(59)"_qs)->text(), u"( 6.05坪 )"_qs);
}

// ---- move-in cost and standard rent on the window ----

TEST_F(FeeFields, ParkingMoveInCostIsHighlightedUntilTheTimersFirstTick) {
    open(2);
    // Choice 0 is the rent without tax. The total is 10,000 rent, 10,800 礼金 on the taxed rent and
    // 10,000 敷金 on the plain one, together 30,800.
    combo(u"cmbZeikin"_qs)->setListIndex(0);
    box(u"txtReikin"_qs)->setText(u"1"_qs);
    combo(u"cobReikin"_qs)->setText(u"ヶ月"_qs);
    box(u"txtSikikin"_qs)->setText(u"1"_qs);
    combo(u"cobSikikin"_qs)->setText(u"ヶ月"_qs);
    typeInto(box(u"txtChinryo"_qs), u"10000"_qs);
    leave();
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), u"¥30,800"_qs);
    auto* panel = w->ctl<QLabel>(u"pnCostCalc"_qs, 0);
    EXPECT_EQ(panel->text(), u"賃料 ＋ 礼金 ＋ 敷金 → "_qs);
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(panel->font().bold());
    auto* timer = w->ctl<QTimer>(u"tmrDelay"_qs);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1500);

    // The wait allows twice the interval. The timer must stop itself on its first tick, which
    // takes back the colour and the bold type but leaves the caption's text.
    EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 3000));
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
    EXPECT_FALSE(panel->font().bold());
    EXPECT_EQ(panel->text(), u"賃料 ＋ 礼金 ＋ 敷金 → "_qs);
}

TEST_F(FeeFields, ParkingTaxChoiceRecomputesOnceWhenChanged) {
    open(2);
    auto* rent = box(u"txtChinryo"_qs);
    rent->setText(u"¥10,000"_qs);
    // Setting both tags makes the present rent and tax choice count as already worked out, so only
    // the change of the choice below can start the calculation.
    rent->setTag(rent->text());
    auto* tax = combo(u"cmbZeikin"_qs);
    tax->setListIndex(1);
    tax->setTag(u"1"_qs);
    box(u"txtReikin"_qs)->setText(u"1"_qs);
    combo(u"cobReikin"_qs)->setText(u"ヶ月"_qs);

    tax->setFocus();
    // Index 0 differs from the tag of 1, so leaving recomputes: 10,000 rent and 10,800 礼金.
    tax->setListIndex(0);
    leave();
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), u"¥20,800"_qs);
    auto* total = box(u"txtNyukyohi"_qs);
    // The ¥1 would be overwritten by any recalculation. It stays, as the choice was taken over on
    // the first leave and has not changed since.
    total->setText(u"¥1"_qs);
    enterAndLeave(tax);
    EXPECT_EQ(total->text(), u"¥1"_qs);
}

TEST_F(FeeFields, TaxChoiceOfOtherKindsRecomputesNothing) {
    open(1);
    // The rent is there, so a recalculation would fill the total. For business, changing the tax
    // choice must not start one.
    box(u"txtChinryo"_qs)->setText(u"¥10,000"_qs);
    auto* tax = combo(u"cmbZeikin"_qs);
    tax->setFocus();
    tax->setListIndex(0);
    leave();
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), QString());
}

TEST_F(FeeFields, MiscRowsAdjustmentAndTypedTotal) {
    // The mode is switched before the register opens. The misc rows then count towards the move-in
    // cost and appear in its caption.
    ConfigSetting.SyohiyouMode = 1;
    open(0);
    auto* rent = box(u"txtChinryo"_qs);
    rent->setText(u"¥100,000"_qs);
    rent->setTag(rent->text());
    // The rows add up with the rent to 100,000 + 10,000 + 5,000 + 0 = 115,000. The background
    // shows the focus: one colour while typing, the other once the field is left.
    const char16_t* amounts[] = {u"10000", u"5000", u"0"};
    for (int i = 0; i < 3; ++i) {
        auto* row = w->ctl<VbTextBox>(u"txtSyohiyou"_qs, i);
        typeInto(row, QString::fromUtf16(amounts[i]));
        EXPECT_EQ(VbControl::backColor(row), 0xFFFFA0u);
        leave();
        EXPECT_EQ(VbControl::backColor(row), 0xC0FFFFu);
    }
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtSyohiyou"_qs, 0)->text(), u"¥10,000"_qs);
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), u"¥115,000"_qs);
    EXPECT_EQ(caption(0), u"賃料 + 諸費用額 → "_qs);

    // The unit is set before the amount, because leaving the amount starts the calculation:
    // 115,000 less 20,000 is 95,000.
    combo(u"cobKouzyo"_qs)->setText(u"円"_qs);
    typeInto(box(u"txtKouzyo"_qs), u"20000"_qs);
    leave();
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), u"¥95,000"_qs);
    EXPECT_EQ(caption(0), u"賃料 + 諸費用額 - 調整費用 → "_qs);
    // unchanged: nothing runs
    w->ctl<QLabel>(u"pnCostCalc"_qs, 0)->setText(u"x"_qs);
    enterAndLeave(box(u"txtKouzyo"_qs));
    EXPECT_EQ(caption(0), u"x"_qs);

    // a typed total stands until a double-click works it out again
    auto* total = box(u"txtNyukyohi"_qs);
    // Leaving a typed total formats it but works nothing out, so the caption keeps its marker. The
    // double-click goes back to the fields and finds 95,000 again.
    total->setFocus();
    total->clear();
    QTest::keyClicks(total, u"5000"_qs);
    leave();
    EXPECT_EQ(total->text(), u"¥5,000"_qs);
    EXPECT_EQ(caption(0), u"x"_qs);
    QTest::mouseDClick(total, Qt::LeftButton);
    EXPECT_EQ(total->text(), u"¥95,000"_qs);
    EXPECT_EQ(total->toolTip(), u"ダブルクリックすると入居費を自動計算します"_qs);
}

TEST_F(FeeFields, DepositFeedsTheStandardRentOnlyThroughAPercentDeduction) {
    open(0);
    auto* rent = box(u"txtChinryo"_qs);
    rent->setText(u"¥100,000"_qs);
    rent->setTag(rent->text());
    // A deduction given in months does not depend on the deposit, so changing the deposit moves
    // only the move-in cost: 100,000 rent and two months, 300,000.
    box(u"txtSikibiki"_qs)->setText(u"30"_qs);
    combo(u"cobSikibiki"_qs)->setText(u"ヶ月"_qs);
    combo(u"cobSikikin"_qs)->setText(u"ヶ月"_qs);
    typeInto(box(u"txtSikikin"_qs), u"2"_qs);
    leave();
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), u"¥300,000"_qs);
    EXPECT_EQ(box(u"txtMchinryo"_qs)->text(), QString());

    // As a percentage the deduction is taken from the deposit: 20 months are 2,000,000, and 30 %
    // of that is 600,000.
    combo(u"cobSikibiki"_qs)->setText(u"％"_qs);
    box(u"txtSikikin"_qs)->clear();
    typeInto(box(u"txtSikikin"_qs), u"20"_qs);
    leave();
    EXPECT_EQ(box(u"txtMchinryo"_qs)->text(), u"¥112,500"_qs);  // (4,800,000 + 600,000) / 48
    EXPECT_EQ(caption(1), u"(4年分の賃料 ＋ 敷引) ÷ 48ヶ月 → "_qs);

    // the deduction re-runs the standard rent on every leave, changed or not
    for (const char16_t* name : {u"txtSikibiki", u"cobSikibiki"}) {
        // The marker is put back for each field, so that each leave has to rewrite the caption by
        // itself.
        w->ctl<QLabel>(u"pnCostCalc"_qs, 1)->setText(u"x"_qs);
        enterAndLeave(w->ctl<QWidget>(QString::fromUtf16(name)));
        EXPECT_EQ(caption(1), u"(4年分の賃料 ＋ 敷引) ÷ 48ヶ月 → "_qs);
    }
}

TEST_F(FeeFields, TradeFormIsCompletedOnLeaving) {
    open(0);
    auto* trade = combo(u"cobTorihiki"_qs);
    // Only the exact short forms are completed. 専任契約 begins with one of them but stays as typed,
    // and a complete form is not extended again.
    const QPair<QString, QString> cases[] = {{u"一般"_qs, u"一般媒介"_qs},
                                             {u"専任"_qs, u"専任媒介"_qs},
                                             {u"一般媒介"_qs, u"一般媒介"_qs},
                                             {u"専任契約"_qs, u"専任契約"_qs}};
    for (const auto& [typed, shown] : cases) {
        trade->setText(typed);
        enterAndLeave(trade);
        EXPECT_EQ(trade->text(), shown) << typed.toStdString();
    }
}

TEST_F(FeeFields, LoadedPropertyKeepsItsFiguresAndReadOnlyDoubleClickDoesNothing) {
    // The stored move-in cost of 1 does not match the stored rent and fees. It must be shown as
    // saved, which proves that loading works nothing out.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,賃料,共益費_管理費,入居費用,"
                              "礼金,礼金単位) VALUES (?,?,?,?,?,?,?,?,?)"),
               {301, 0, 0, u"青山ハイツ"_qs, 100000, 5000, 1, 1, u"ヶ月"_qs});
    QWidget owner;
    w = new fEstMastEx;
    ASSERT_GT(w->ShowSingle(301, true, &owner), 0);
    QApplication::setActiveWindow(w);
    EXPECT_EQ(box(u"txtChinryo"_qs)->text(), u"¥100,000"_qs);
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), u"¥1"_qs);
    // The same double-click recomputes in a register open for editing. Here the property is shown
    // read-only, so neither the amount nor the caption may change.
    QTest::mouseDClick(box(u"txtNyukyohi"_qs), Qt::LeftButton);
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), u"¥1"_qs);
    EXPECT_EQ(caption(0), QString());
}

TEST_F(FeeFields, TaxSettingsButtonRecomputesParkingWhenAsked) {
    open(2);
    combo(u"cmbZeikin"_qs)->setListIndex(0);
    box(u"txtChinryo"_qs)->setText(u"10000"_qs);
    box(u"txtReikin"_qs)->setText(u"1"_qs);
    combo(u"cobReikin"_qs)->setText(u"ヶ月"_qs);
    // Both flags are captured by reference: the hook reports the register's state through the
    // first and reads the second anew on each call, so one hook serves both rounds.
    bool registerDisabled = false;
    bool tick = false;
    // The hook works the dialog while it is shown and ends it with the save button. The register
    // must be disabled during that time and enabled again when click() returns.
    fZeikinSet::setShowHook([&](fZeikinSet& d) {
        registerDisabled = !w->isEnabled();
        // 礼金 on the tax-free rent from now on
        d.findChild<VbComboBox*>(u"cmbZeikin(5)"_qs)->setListIndex(0);
        d.findChild<QCheckBox*>(u"chkNyukyoUpdate"_qs)->setChecked(tick);
        d.findChild<QPushButton*>(u"pbSave"_qs)->click();
    });

    auto* button = w->ctl<QPushButton>(u"pbZeikinSet"_qs);
    button->click();
    EXPECT_TRUE(registerDisabled);
    EXPECT_TRUE(w->isEnabled());
    // Without the tick the new settings are saved but the open register is left alone. The rent
    // was set from code and never left, so the total is still empty.
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), QString());

    tick = true;
    button->click();
    // With 礼金 now on the plain rent the total is 10,000 + 10,000. Under the starting settings it
    // would have been 20,800.
    EXPECT_EQ(box(u"txtNyukyohi"_qs)->text(), u"¥20,000"_qs);
    EXPECT_EQ(ConfigSetting.intZeinasi_Reikin, 0);
}

} // namespace
