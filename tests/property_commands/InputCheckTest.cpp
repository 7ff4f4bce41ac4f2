// The input check before a save: date boxes, the required items of the kind asked one
// by one, the hand-over and building year-month brought into a storable form, and the
// silent mode of the duplicate check.

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CommandsFixture.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/config/ConfigSetting.h"
#include "property/inputchk/fInfoInputChk.h"
#include "platform/vb/AppError.h"
#include "support/ForcedFailure.h"
#include "platform/controls/VbCheckBox.h"
#include "ui/grid/cGridManager.h"

namespace {

// Caption expected on the refusals and questions of the check. titles gets one entry per box, so
// two questions in a row must list it twice.
const QString kTitle = u"物件情報登録"_qs;

// Fixture for the input check: the required items go straight into the table, the window is opened
// on a property, and the texts in boxes and the return value tell what the check did. Where a
// question is expected, the test puts its reply into answers beforehand.
class InputCheck : public CommandsTest {
protected:
    // ConfigSetting is global and outlives the window, and one case below switches WalkMode to 1.
    // Without the reset the walk items would stay off for whatever test runs next.
    void TearDown() override {
        ConfigSetting.WalkMode = 0;
        CommandsTest::TearDown();
    }
    // items is one string with | between the names, in the order they are to be asked. The row is
    // added, not replaced, so a test that calls this again for the same kind empties the table
    // first.
    void require(int kind, const QString& items) {
        exec(u"INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (3, ?, ?)", {kind, items});
    }
    // A text box is tried first and a combo box taken otherwise, so the name has to belong to one
    // of the two: the combo box branch uses its pointer without a test.
    void set(fEstMastEx* w, const QString& name, const QString& value) {
        if (auto* t = w->ctl<VbTextBox>(name))
            t->setText(value);
        else
            w->ctl<VbComboBox>(name)->setText(value);
    }
    // The required items are asked only while chkRequest is ticked, so it is ticked here. The
    // boxes are cleared last, so that what a test finds there comes from the check and not from
    // opening the window.
    fEstMastEx* checkedWindow(int no = 501) {
        fEstMastEx* w = openOn(no);
        w->ctl<VbCheckBox>(u"chkRequest"_qs)->setValue(1);
        clearBoxes();
        return w;
    }
    // Takes the caption shown to the user, which can differ from the stored item name: 共益費_管理費 is
    // asked as 管理費 for a property of kind 1.
    static QString missing(const QString& caption) {
        return caption + u"が未入力です。\r\nこのまま登録してもよろしいですか？"_qs;
    }
};

struct DateCase {
    const char* name;
    // Index into txtKDate: 0 is the confirmation date, 1 the planned date, 2 the contract date, 3
    // the registration date.
    int box;
    const char16_t* text;
    const char16_t* message; // empty: accepted
};

TEST_F(InputCheck, DateBoxesMustHoldDates) {
    // Registration and confirmation date differ on empty text: the first is refused, the second
    // accepted. A year and month without a day passes as a registration date, while 26/02/30 fails
    // because February has no 30th.
    const DateCase cases[] = {
        {"empty registration date", 3, u"", u"登録日が正しくありません。"},
        {"registration date of a year and month", 3, u"2026/05", u""},
        {"confirmation date out of range", 0, u"26/13/40", u"確認日が正しくありません。"},
        {"empty confirmation date", 0, u"", u""},
        {"confirmation date with a four-digit year", 0, u"2016/7/5", u""},
        {"contract date", 2, u"abc", u"成約日が正しくありません。"},
        {"planned date", 1, u"26/02/30", u"確認予定日が正しくありません。"},
    };
    fEstMastEx* w = checkedWindow();
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all cases, so each starts by putting back a state that passes:
        // 26/05/01 as registration date and the other three empty. Otherwise the bad date of the
        // case before would be refused instead of the one under test.
        for (int i = 0; i < 4; ++i)
            box(w, u"txtKDate("_qs + QString::number(i) + u')')->setText(i == 3 ? u"26/05/01"_qs : QString());
        box(w, u"txtKDate("_qs + QString::number(c.box) + u')')->setText(QString::fromUtf16(c.text));
        clearBoxes();
        // An empty message has the terminator as its first character, which marks the case as
        // accepted.
        const bool refused = c.message[0] != 0;
        EXPECT_EQ(w->CheckInputDates(-1), refused ? -1 : 0);
        EXPECT_EQ(boxes, refused ? QStringList{QString::fromUtf16(c.message)} : QStringList());
        if (refused)
            EXPECT_EQ(titles, QStringList{kTitle});
    }
}

TEST_F(InputCheck, RequiredItemsAreAskedInTheirOrderAndNoStopsAtOnce) {
    // Both kinds get a row, but property 501 is read as kind 0 first, so the row of kind 1 has no
    // effect until the kind is changed further down.
    require(0, u"物件名|賃料"_qs);
    require(1, u"共益費_管理費"_qs);
    fEstMastEx* w = checkedWindow();
    set(w, u"txtBukken"_qs, u"  "_qs);
    set(w, u"txtChinryo"_qs, QString());

    // One answer per expected question. Yes moves on to the next item, and the result is 0 only
    // after the last Yes. The name holding two blanks counts as not entered.
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    EXPECT_EQ(w->CheckInputDates(-1), 0);
    EXPECT_EQ(boxes, (QStringList{missing(u"物件名"_qs), missing(u"賃料"_qs)}));
    EXPECT_EQ(titles, (QStringList{kTitle, kTitle}));

    clearBoxes();
    // The rent is still empty as well, yet only the name is asked: the first No ends the check
    // with -1.
    answers = {MsgBox::vbNo};
    EXPECT_EQ(w->CheckInputDates(-1), -1);
    EXPECT_EQ(boxes, QStringList{missing(u"物件名"_qs)});

    // the check switched off asks nothing, and so does the silent mode
    clearBoxes();
    EXPECT_EQ(w->CheckInputDates(0), 0);
    w->ctl<VbCheckBox>(u"chkRequest"_qs)->setValue(0);
    // The button that opens the item settings follows the tick box.
    EXPECT_FALSE(w->ctl<QWidget>(u"pbRequest"_qs)->isEnabled());
    EXPECT_EQ(w->CheckInputDates(-1), 0);
    EXPECT_TRUE(boxes.isEmpty());

    // a business property names the fee by its kind's caption
    exec(u"UPDATE T_取扱物件 SET 種別=1, 共益費_管理費=-1 WHERE 物件番号=501");
    // The row was changed behind the open window, so the window is built anew to read kind 1 and
    // with it the other row of required items.
    delete w;
    w = checkedWindow();
    answers = {MsgBox::vbNo};
    EXPECT_EQ(w->CheckInputDates(-1), -1);
    EXPECT_EQ(boxes, QStringList{missing(u"管理費"_qs)});
}

// A required item whose word the office emptied (a free field, 沿線) is never asked:
// its caption is empty, and the question skips empty captions.
TEST_F(InputCheck, RequiredItemsWithAnEmptiedCaptionAreNotAsked) {
    // TearDown puts back only WalkMode, so this test has to save and restore the two words itself.
    const QString keepFree = ConfigSetting.BukkenFree1Name, keepTrain = ConfigSetting.TrainNm;
    const struct {
        const char* name;
        const char16_t* free1;
        const char16_t* train;
        QStringList asked;
    } cases[] = {
        {"both words emptied", u"", u"", {}},
        {"the office's words", u"駐車場", u"路線", {missing(u"駐車場"_qs), missing(u"路線"_qs)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM 重複処理マスタ");
        require(0, u"フリー1|沿線"_qs);
        ConfigSetting.BukkenFree1Name = QString::fromUtf16(c.free1);
        ConfigSetting.TrainNm = QString::fromUtf16(c.train);
        fEstMastEx* w = checkedWindow();
        set(w, u"cobFree(0)"_qs, QString());
        set(w, u"txtTrain(0)"_qs, QString());
        // Both cases get two answers. With the words emptied none is used, and the empty boxes
        // show that the items were passed over, not answered with Yes.
        answers = {MsgBox::vbYes, MsgBox::vbYes};
        EXPECT_EQ(w->CheckInputDates(-1), 0);
        EXPECT_EQ(boxes, c.asked);
        delete w;
    }
    ConfigSetting.BukkenFree1Name = keepFree;
    ConfigSetting.TrainNm = keepTrain;
}

// Items, the window's state, and what CheckRequiredItems reports.
struct RequiredCase {
    const char* name;
    const char16_t* items;
    // Runs after the window has read the property, so it overrides the loaded values.
    std::function<void(fEstMastEx*)> edit;
    // Captions in the order of items. An empty list means that nothing is missing and that the
    // result is 0.
    QStringList expected;
};

TEST_F(InputCheck, RequiredItemsFollowTheirControlsAndConditions) {
    const RequiredCase cases[] = {
        {"bus while the walk items are off", u"バス|徒歩",
         [](fEstMastEx* w) {
             // Set when the window is already open, so the check has to look at WalkMode when it
             // is called and not when the window is built.
             ConfigSetting.WalkMode = 1;
             w->ctl<VbTextBox>(u"txtBus(0)"_qs)->setText(QString());
         },
         {}},
        {"bus while they are on", u"バス", [](fEstMastEx* w) { w->ctl<VbTextBox>(u"txtBus(0)"_qs)->setText(QString()); },
         {u"バス"_qs}},
        {"tax without a choice", u"消費税",
         [](fEstMastEx* w) {
             // -1 means no entry is selected. The parking length is filled in on purpose: it must
             // not make up for the missing choice.
             w->ctl<VbComboBox>(u"cmbZeikin"_qs)->setListIndex(-1);
             w->ctl<VbTextBox>(u"txtParking(0)"_qs)->setText(u"4.5"_qs);
         },
         {u"消費税"_qs}},
        {"tax chosen, car length empty", u"消費税",
         [](fEstMastEx* w) {
             // The reverse of the case before: with a choice made, the empty length does not
             // matter.
             w->ctl<VbComboBox>(u"cmbZeikin"_qs)->setListIndex(0);
             w->ctl<VbTextBox>(u"txtParking(0)"_qs)->setText(QString());
         },
         {}},
        {"building year-month both empty", u"和暦築年月|区分",
         [](fEstMastEx* w) {
             // Year and month are two boxes but one item, so leaving both empty is reported once.
             w->ctl<VbComboBox>(u"cobTikuY"_qs)->setText(QString());
             w->ctl<VbComboBox>(u"cobTikuM"_qs)->setText(QString());
         },
         {u"和暦築年月"_qs}},
        {"unknown names and an empty one", u"|無い項目||物件名", [](fEstMastEx*) {}, {}},
        {"the same name twice", u"号室|号室", [](fEstMastEx* w) { w->ctl<VbTextBox>(u"txtRoomNo"_qs)->setText(QString()); },
         {u"号室"_qs, u"号室"_qs}},
    };
    for (const RequiredCase& c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM 重複処理マスタ");
        require(0, QString::fromUtf16(c.items));
        ConfigSetting.WalkMode = 0;
        fEstMastEx* w = checkedWindow();
        c.edit(w);
        // The marker tells two things apart: with nothing missing the list must come back as it
        // was, and with something missing it must be replaced, not added to.
        QStringList out{u"untouched"_qs};
        EXPECT_EQ(w->CheckRequiredItems(out), c.expected.isEmpty() ? 0 : -1);
        EXPECT_EQ(out, c.expected.isEmpty() ? QStringList{u"untouched"_qs} : c.expected);
        delete w;
    }
}

TEST_F(InputCheck, APastHandOverAsksToBecomeImmediate) {
    fEstMastEx* w = checkedWindow();
    // Sets all four boxes each time, because a Yes in the step before may have rewritten the
    // timing or emptied the date. The boxes are cleared last so that only the next check fills
    // them.
    auto handOver = [&](const QString& y, const QString& m, const QString& third, const QString& timing) {
        set(w, u"cobHikiY"_qs, y);
        set(w, u"cobHikiM"_qs, m);
        set(w, u"cobHiki"_qs, third);
        set(w, u"cobHikijiki"_qs, timing);
        clearBoxes();
    };
    const QString question = u"引渡年月日が現在の日付より古い日付で入力されています。\r\n引渡時期を【即時】に変更しますがよろしいですか？"_qs;
    handOver(u"2020"_qs, u"04"_qs, u"上旬"_qs, u"期日指定"_qs);
    answers = {MsgBox::vbYes};
    EXPECT_EQ(w->CheckInputDates(-1), 0);
    EXPECT_EQ(boxes, QStringList{question});
    // Yes does not merely let the save go on: the check itself writes the new timing into the
    // window.
    EXPECT_EQ(comboText(w, u"cobHikijiki"_qs), u"即時"_qs);

    handOver(u"2020"_qs, u"04"_qs, u"上旬"_qs, u"期日指定"_qs);
    answers = {MsgBox::vbNo};
    EXPECT_EQ(w->CheckInputDates(-1), -1);
    // No stops the save and leaves the timing as the user entered it.
    EXPECT_EQ(comboText(w, u"cobHikijiki"_qs), u"期日指定"_qs);

    // the silent mode asks this one question too
    handOver(u"2020"_qs, u"04"_qs, u"上旬"_qs, u"期日指定"_qs);
    answers = {MsgBox::vbYes};
    EXPECT_EQ(w->CheckInputDates(0), 0);
    EXPECT_EQ(boxes, QStringList{question});

    // a later date, or a timing of its own, asks nothing
    handOver(u"2026"_qs, u"07"_qs, u"下旬"_qs, u"期日指定"_qs);
    // Holds as long as the date the check takes for today is not past the end of July 2026.
    EXPECT_EQ(w->CheckInputDates(-1), 0);
    handOver(u"2020"_qs, u"04"_qs, u"上旬"_qs, u"相談"_qs);
    // The same past date as in the first step, but the timing is not 期日指定, so the date is not held
    // against today.
    EXPECT_EQ(w->CheckInputDates(-1), 0);
    EXPECT_TRUE(boxes.isEmpty());

    handOver(u"2020"_qs, u"13"_qs, u"上旬"_qs, u"期日指定"_qs);
    // Month 13 is refused outright: there is no question to answer, and the result is -1.
    EXPECT_EQ(w->CheckInputDates(-1), -1);
    EXPECT_EQ(boxes, QStringList{u"引渡年月が日付として認められません\r\n正しい引渡年月を指定してください"_qs});

    // partly given: Yes clears the three, the silent mode clears them without asking
    handOver(u"2026"_qs, QString(), QString(), u"期日指定"_qs);
    answers = {MsgBox::vbYes};
    EXPECT_EQ(w->CheckInputDates(-1), 0);
    EXPECT_EQ(boxes, QStringList{u"引渡年月日が全て入力されていません。\r\n引渡年月日を登録できませんがよろしいですか？"_qs});
    EXPECT_EQ(comboText(w, u"cobHikiY"_qs), QString());
    handOver(u"2026"_qs, QString(), QString(), u"期日指定"_qs);
    answers = {MsgBox::vbNo};
    EXPECT_EQ(w->CheckInputDates(-1), -1);
    // After No the year stays, so the user can complete the date instead of entering it again.
    EXPECT_EQ(comboText(w, u"cobHikiY"_qs), u"2026"_qs);
    handOver(u"2026"_qs, QString(), QString(), u"期日指定"_qs);
    EXPECT_EQ(w->CheckInputDates(0), 0);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(comboText(w, u"cobHikiY"_qs), QString());
}

struct BuiltCase {
    const char16_t* year;
    const char16_t* month;
    int result;
    // Text of the month box after the check, which may write to it.
    const char16_t* monthAfter;
};

TEST_F(InputCheck, TheBuildingYearMonthIsReadThroughTheEraTable) {
    // H28 is 2016, R02 is 2020 and S61 is 1986; a western year such as 1998 passes as well. 00 is
    // accepted as a month, and H28 with an empty month is completed to 00. Month 13 is refused
    // under both ways of writing the year and stays in the box.
    const BuiltCase cases[] = {
        {u"H28", u"05", 0, u"05"},  {u"R02", u"05", 0, u"05"}, {u"S61", u"00", 0, u"00"},
        {u"H28", u"13", -1, u"13"}, {u"1998", u"13", -1, u"13"}, {u"H28", u"", 0, u"00"},
        {u"1998", u"03", 0, u"03"},
    };
    fEstMastEx* w = checkedWindow();
    for (const BuiltCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.year).toStdString() + "/" + QString::fromUtf16(c.month).toStdString());
        set(w, u"cobTikuY"_qs, QString::fromUtf16(c.year));
        set(w, u"cobTikuM"_qs, QString::fromUtf16(c.month));
        clearBoxes();
        EXPECT_EQ(w->CheckInputDates(-1), c.result);
        EXPECT_EQ(comboText(w, u"cobTikuM"_qs), QString::fromUtf16(c.monthAfter));
        EXPECT_EQ(boxes, c.result == 0 ? QStringList()
                                        : QStringList{u"築年月が日付として認められません\r\n正しい築年月を指定してください"_qs});
    }
    set(w, u"cobTikuY"_qs, QString());
    set(w, u"cobTikuM"_qs, u"03"_qs);
    clearBoxes();
    // A month without a year cannot be completed the way a year without a month is, so the user is
    // asked, and Yes empties the month.
    answers = {MsgBox::vbYes};
    EXPECT_EQ(w->CheckInputDates(-1), 0);
    EXPECT_EQ(boxes, QStringList{u"築年月が全て入力されていません。\r\n築年月を登録できませんがよろしいですか？"_qs});
    EXPECT_EQ(comboText(w, u"cobTikuM"_qs), QString());
}

// Each of the three entries made here would bring up a box in the asking mode: an empty
// registration date, an empty required name and a building month without a year. With 0 none does,
// yet the lone month is still emptied.
TEST_F(InputCheck, TheSilentModeOnlyNormalises) {
    require(0, u"物件名"_qs);
    fEstMastEx* w = checkedWindow();
    box(w, u"txtKDate(3)"_qs)->setText(QString());
    set(w, u"txtBukken"_qs, QString());
    set(w, u"cobTikuY"_qs, QString());
    set(w, u"cobTikuM"_qs, u"03"_qs);
    EXPECT_EQ(w->CheckInputDates(0), 0);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(comboText(w, u"cobTikuM"_qs), QString());
}

TEST_F(InputCheck, TheSaveStopsOnARefusal) {
    fEstMastEx* w = checkedWindow();
    // The name is changed along with the bad date, so the old name in the table shows that the
    // refusal came before anything was written.
    box(w, u"txtKDate(3)"_qs)->setText(QString());
    box(w, u"txtBukken"_qs)->setText(u"新しい名前"_qs);
    EXPECT_FALSE(w->BukkenTouroku());
    EXPECT_EQ(boxes, QStringList{u"登録日が正しくありません。"_qs});
    EXPECT_EQ(one(u"SELECT 物件名 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"青山ハイツ"_qs);
}

TEST_F(InputCheck, TheRequiredItemSettingsKeepTheirOrderPerKind) {
    // A kind without a stored row gives an empty list.
    EXPECT_TRUE(fInfoInputChk::ReadItems(0).isEmpty());
    fInfoInputChk::WriteItems(0, {u"賃料"_qs, u"物件名"_qs});
    fInfoInputChk::WriteItems(1, {u"号室"_qs});
    // The second write for kind 0 replaces its whole list, order included, and leaves the row of
    // kind 1 alone.
    fInfoInputChk::WriteItems(0, {u"物件名"_qs, u"賃料"_qs, u"種目"_qs});
    EXPECT_EQ(fInfoInputChk::ReadItems(0), (QStringList{u"物件名"_qs, u"賃料"_qs, u"種目"_qs}));
    EXPECT_EQ(rows(u"SELECT 種別, 重複項目 FROM 重複処理マスタ WHERE モード=3 ORDER BY 種別"_qs),
              (QStringList{u"0|物件名|賃料|種目"_qs, u"1|号室"_qs}));
    // A failure between the delete and the add leaves the former row.
    failWritesWhen(db, u"重複処理マスタ"_qs, "INSERT", u"NEW.モード=3"_qs);
    EXPECT_THROW(fInfoInputChk::WriteItems(0, {u"号室"_qs}), AppError);
    // The forced failure has to go before the dialog below writes to the same table.
    clearForcedFailures(db);
    EXPECT_EQ(fInfoInputChk::ReadItems(0), (QStringList{u"物件名"_qs, u"賃料"_qs, u"種目"_qs}));

    fEstMastEx* w = openOn(501);
    // What is offered depends on the kind: 種目 is there for kind 0 and not for kind 2.
    const fInfoInputChk::Offered offered = fInfoInputChk::Candidates(w->GridManager(), 0);
    EXPECT_TRUE(offered.keys.contains(u"物件名"_qs));
    EXPECT_TRUE(offered.keys.contains(u"種目"_qs));
    EXPECT_FALSE(offered.keys.contains(u"物件番号"_qs));
    EXPECT_FALSE(offered.keys.contains(u"沿線番号2"_qs));
    EXPECT_FALSE(fInfoInputChk::Candidates(w->GridManager(), 2).keys.contains(u"種目"_qs));
    // Every candidate has a caption, the columns of words the office left empty too.
    EXPECT_FALSE(offered.captions.contains(QString()));

    // 項目設定 opens the window on the kind with the stored items in order; a removal
    // is saved on closing; eight boxes are the most.
    fInfoInputChk::registerWindow();
    w->ctl<VbCheckBox>(u"chkRequest"_qs)->setValue(1);
    QStringList shown;
    QString caption;
    // The hook acts in place of the user while the dialog is open. It fills locals of this test by
    // reference, so it must be taken out again before the test ends.
    fInfoInputChk::setShowHook([&](fInfoInputChk& dialog) {
        caption = dialog.windowTitle();
        shown = dialog.ShownCaptions();
        answers = {MsgBox::vbYes, MsgBox::vbYes};
        // The index counts from 0, so 1 removes 賃料, the second of the three, and 物件名 and 種目
        // remain.
        dialog.pbDel_Click(1);
        dialog.pbClose_Click();
    });
    w->ctl<QPushButton>(u"pbRequest"_qs)->click();
    EXPECT_EQ(caption, u"未入力チェック項目設定"_qs);
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.last(), u"種目"_qs);
    EXPECT_EQ(fInfoInputChk::ReadItems(0), (QStringList{u"物件名"_qs, u"種目"_qs}));

    fInfoInputChk::setShowHook([&](fInfoInputChk& dialog) {
        auto* fields = dialog.findChild<QComboBox*>(u"cmbFields"_qs);
        // Starts from the two items left above. The number shown is read anew on each pass instead
        // of counting the clicks, so an add that puts in nothing does no harm.
        for (int i = 0; dialog.ShownCaptions().size() < 8 && i < fields->count(); ++i) {
            fields->setCurrentIndex(i);
            dialog.pbAdd_Click();
        }
        // Drops whatever the adds brought up, so that the first box is the answer to the ninth
        // item.
        boxes.clear();
        fields->setCurrentIndex(fields->count() - 1);
        dialog.pbAdd_Click();
        // Saved twice on purpose: the table must still hold a single row for the kind afterwards.
        answers = {MsgBox::vbYes};
        dialog.pbSave_Click();
        answers = {MsgBox::vbYes};
        dialog.pbSave_Click();
        dialog.pbClose_Click();
    });
    w->ctl<QPushButton>(u"pbRequest"_qs)->click();
    fInfoInputChk::setShowHook({});
    EXPECT_EQ(boxes.first(), u"これ以上項目を追加できません。"_qs);
    EXPECT_EQ(fInfoInputChk::ReadItems(0).size(), 8);
    EXPECT_EQ(rows(u"SELECT 種別 FROM 重複処理マスタ WHERE モード=3 AND 種別=0"_qs), QStringList{u"0"_qs});
}

// The field boxes and their delete buttons go by their indexed names: a click on
// pbDel(1) takes the second item out.
TEST_F(InputCheck, TheFieldBoxesAndDeleteButtonsCarryTheirIndexedNames) {
    fInfoInputChk::WriteItems(0, {u"物件名"_qs, u"賃料"_qs, u"種目"_qs});
    fEstMastEx* w = openOn(501);
    fInfoInputChk::registerWindow();
    w->ctl<VbCheckBox>(u"chkRequest"_qs)->setValue(1);
    QStringList named, shown;
    fInfoInputChk::setShowHook([&](fInfoInputChk& dialog) {
        // All eight pairs must exist although only three items are stored, which makes 16 names.
        for (int i = 0; i < 8; ++i) {
            if (dialog.findChild<QComboBox*>(QStringLiteral("cmbField(%1)").arg(i)))
                named << QStringLiteral("cmbField(%1)").arg(i);
            if (dialog.findChild<QPushButton*>(QStringLiteral("pbDel(%1)").arg(i)))
                named << QStringLiteral("pbDel(%1)").arg(i);
        }
        answers = {MsgBox::vbYes, MsgBox::vbYes};
        // A real click instead of a call to pbDel_Click, so the link from the button to its index
        // is tested too.
        QTest::mouseClick(dialog.findChild<QPushButton*>(u"pbDel(1)"_qs), Qt::LeftButton);
        // Read after the removal but before closing; the stored list is compared separately at the
        // end to show that closing saved it.
        shown = dialog.ShownCaptions();
        dialog.pbClose_Click();
    });
    w->ctl<QPushButton>(u"pbRequest"_qs)->click();
    fInfoInputChk::setShowHook({});
    EXPECT_EQ(named.size(), 16) << named.join(u' ').toStdString();
    EXPECT_EQ(shown, (QStringList{u"物件名"_qs, u"種目"_qs}));
    EXPECT_EQ(fInfoInputChk::ReadItems(0), (QStringList{u"物件名"_qs, u"種目"_qs}));
}

// As a user works: the register opened from the main menu, a property read by its
// number, an unsaved rent kept by "いいえ", a refused save, then a save that leaves
// nothing unsaved.
TEST_F(InputCheck, FromTheMainMenuChangesAreAskedAboutAndTheSaveIsChecked) {
    // The windows are registered before the menu is used, since its button opens the register
    // through them.
    FeatureWindows::registerAll();
    fMainMnu menu;
    menu.show();
    menu.setSyubetu(0);
    menu.ButtonClick(u"pbEstMast"_qs);
    fEstMastEx* w = fEstMastEx::sharedInstance(false);
    // Stops the test here, because everything below works on this pointer.
    ASSERT_NE(w, nullptr);
    box(w, u"txtBukkenNo"_qs)->setText(u"501"_qs);
    ASSERT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
    // The tick box is not touched in this test, so the button is compared with whatever state the
    // box came up in.
    EXPECT_TRUE(w->ctl<QWidget>(u"pbRequest"_qs)->isEnabled() == (w->ctl<VbCheckBox>(u"chkRequest"_qs)->value() == 1));
    clearBoxes();

    // Typed the way the box shows it; the table must later hold the plain number 90000.
    box(w, u"txtChinryo"_qs)->setText(u"¥90,000"_qs);
    answers = {MsgBox::vbNo};
    // Leaving the property with an unsaved rent brings up the question. No keeps the window in
    // state 2 with the typed rent in place.
    w->pbOperator_Click(0);
    EXPECT_EQ(titles, QStringList{u"変更内容未登録"_qs});
    EXPECT_EQ(w->RegisterState, 2);
    EXPECT_EQ(text(w, u"txtChinryo"_qs), u"¥90,000"_qs);

    clearBoxes();
    box(w, u"txtKDate(3)"_qs)->setText(QString());
    w->pbOperator_Click(4);
    EXPECT_EQ(boxes, QStringList{u"登録日が正しくありません。"_qs});
    // The rent is still the stored 0: the refused date held back the whole save, not just the
    // date.
    EXPECT_EQ(one(u"SELECT 賃料 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"0"_qs);

    clearBoxes();
    box(w, u"txtKDate(3)"_qs)->setText(u"26/05/01"_qs);
    w->pbOperator_Click(4);
    EXPECT_EQ(one(u"SELECT 賃料 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"90000"_qs);
    // 0 means nothing is unsaved, so the save has also renewed the state the window compares with.
    EXPECT_EQ(w->CheckModified(w->RegisterState), 0);
    // The same click that asked before the save now goes through to state 1 without a box.
    w->pbOperator_Click(0);
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_EQ(w->CheckModified(1), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace
