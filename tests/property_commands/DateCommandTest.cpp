// The date buttons (confirmation written at once, planned confirmation, contract and
// registration dates) and the input check of the date boxes.

#include <QPushButton>

#include "CommandsFixture.h"

namespace {

// The property is stored in class 2 while the class combo shows index 0, so the two disagree. The
// confirm button has to find the row by the class it is stored in; going by the combo it would
// look in T_取扱物件 and miss it.
TEST_F(CommandsTest, ConfirmNowWritesTheRowOfTheStoredClass) {
    storeInClass(501, 2);
    fEstMastEx* w = openOn(501);
    // the combo shows 通常 without a save: the row is still in T_不要物件
    answers = {MsgBox::vbYes};
    combo(w, u"cobClass"_qs)->setListIndex(0);
    box(w, u"txtBukken"_qs)->setText(u"未保存の名前"_qs);
    clearBoxes();
    // Days from the confirmation to the planned confirmation. The test clock stands at 2026/06/14,
    // so 14 days give 2026/06/28.
    w->KakuninYotei = 14;
    w->ctl<QPushButton>(u"pbDate(0)"_qs)->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The two dates are stored in different shapes: 確認日 with a two-digit year, 確認予定日 with four
    // digits. 物件名 still holds the old name, which shows that the command writes its own columns
    // and not the whole form.
    EXPECT_EQ(one(u"SELECT 確認日, 確認予定日, 編集日, 物件名 FROM T_不要物件 WHERE 物件番号=501"_qs),
              u"26/06/14|2026/06/28|2026/06/14 10:00:00|青山ハイツ"_qs);
    // Box 4 is the edit date, which must follow the 編集日 just written to the row.
    EXPECT_EQ(text(w, u"txtKDate(0)"_qs) + u'|' + text(w, u"txtKDate(1)"_qs) + u'|' + text(w, u"txtKDate(4)"_qs),
              u"26/06/14|26/06/28|26/06/14"_qs);
    // A planned date needs a confirmation date, so its button has to be usable once one has been
    // written.
    EXPECT_TRUE(w->ctl<QWidget>(u"pbDate(1)"_qs)->isEnabled());
    EXPECT_EQ(log, QStringList{u"確認日|物件マスタ|物件No-501"_qs});
    // the other unsaved edits stay
    EXPECT_EQ(text(w, u"txtBukken"_qs), u"未保存の名前"_qs);
}

// The base is the date in the box, not today: 26/06/01 plus 14 days is 26/06/15. The second half
// shows the fallback: text that is no date makes the command count from today, 26/06/14, which
// gives 26/06/28.
TEST_F(CommandsTest, ThePlannedDateCountsFromTheConfirmationBox) {
    fEstMastEx* w = openOn(501);
    box(w, u"txtKDate(0)"_qs)->setText(u"26/06/01"_qs);
    w->pbDate_Click(1);
    EXPECT_EQ(one(u"SELECT 確認日, 確認予定日 FROM T_取扱物件"_qs), u"26/06/01|2026/06/15"_qs);
    EXPECT_EQ(text(w, u"txtKDate(1)"_qs), u"26/06/15"_qs);
    EXPECT_EQ(log, QStringList{u"確認予定日|物件マスタ|物件No-501"_qs});
    box(w, u"txtKDate(0)"_qs)->setText(u"no date"_qs);
    w->pbDate_Click(1);
    EXPECT_EQ(text(w, u"txtKDate(1)"_qs), u"26/06/28"_qs);
}

// The right is asked before anything is written or shown, so row, edit date and box all keep
// 26/06/01. Each refused click leaves one message and one log entry whose last field is empty.
TEST_F(CommandsTest, ALevelThreeUserIsRefusedAndNothingIsWritten) {
    fEstMastEx* w = openOn(501);
    store.level = 3;
    clearBoxes();
    // Both commands that write to the database are tried, confirmation (0) and planned
    // confirmation (1).
    for (int i : {0, 1})
        w->pbDate_Click(i);
    EXPECT_EQ(boxes, (QStringList{u"登録する権限がありません。"_qs, u"登録する権限がありません。"_qs}));
    EXPECT_EQ(log, (QStringList{u"登録|物件マスタ|"_qs, u"登録|物件マスタ|"_qs}));
    EXPECT_EQ(one(u"SELECT 確認日, 編集日 FROM T_取扱物件"_qs), u"26/06/01|2026/06/01 09:00:00"_qs);
    EXPECT_EQ(text(w, u"txtKDate(0)"_qs), u"26/06/01"_qs);
}

// The outcome without a property number depends on RegisterState: state 1, a new property, gets
// its boxes filled for a later save, while another state gets the message about the missing
// number.
TEST_F(CommandsTest, WithoutANumberOnlyANewPropertyFillsTheBoxes) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    box(w, u"txtKDate(0)"_qs)->setText(u"26/01/01"_qs);
    w->pbDate_Click(1);
    // The typed 26/01/01 is not the base here: it would give 26/01/15. For a new property the
    // planned date counts from today, 26/06/14 plus 14 days.
    EXPECT_EQ(text(w, u"txtKDate(1)"_qs), u"26/06/28"_qs);
    w->pbDate_Click(0);
    EXPECT_EQ(text(w, u"txtKDate(0)"_qs), u"26/06/14"_qs);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 確認日='26/06/14'"_qs), u"0"_qs);

    // Leaves the new-property state while the number is still empty, which is the one combination
    // that brings up the message.
    w->RegisterState = 2;
    clearBoxes();
    w->pbDate_Click(0);
    EXPECT_EQ(boxes, QStringList{u"物件番号が未設定です！！"_qs});
    EXPECT_EQ(titles, QStringList{u"物件情報登録"_qs});

    // Buttons 2 and 3 only put today into their own box. They need neither a number nor state 1,
    // so they still work in the state that has just refused button 0.
    box(w, u"txtKDate(2)"_qs)->setText(QString());
    w->pbDate_Click(2);
    w->pbDate_Click(3);
    EXPECT_EQ(text(w, u"txtKDate(2)"_qs) + u'|' + text(w, u"txtKDate(3)"_qs), u"26/06/14|26/06/14"_qs);
}

// Without a number the commands write nothing, so the right to write is not asked: a
// user without it gets a new property's boxes filled, or the missing number told.
TEST_F(CommandsTest, WithoutANumberTheRightToWriteIsNotAsked) {
    const struct {
        const char* name;
        int state;
        QStringList boxes;
        const char16_t* confirmed;  // txtKDate(0) afterwards
        const char16_t* planned;    // txtKDate(1) afterwards
    } cases[] = {
        {"a new property", 1, {}, u"26/06/14", u"26/06/28"},
        {"no number outside a new property", 2, {u"物件番号が未設定です！！"_qs}, u"", u""},
    };
    // One window serves both cases, so everything a case depends on (state, day count, both boxes,
    // recorded messages) is set again inside the loop.
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    store.level = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->RegisterState = c.state;
        w->KakuninYotei = 14;
        box(w, u"txtKDate(0)"_qs)->setText(QString());
        box(w, u"txtKDate(1)"_qs)->setText(QString());
        clearBoxes();
        // A confirmation also fills the planned date, which is why one click on button 0 is
        // expected to change both boxes.
        w->ctl<QPushButton>(u"pbDate(0)"_qs)->click();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(text(w, u"txtKDate(0)"_qs), QString::fromUtf16(c.confirmed));
        EXPECT_EQ(text(w, u"txtKDate(1)"_qs), QString::fromUtf16(c.planned));
        EXPECT_TRUE(log.isEmpty());
    }
}

// The message has three meanings: nullptr stands for the long text that the entry is no date, an
// empty string for an accepted entry, and other text for the exact hint about the missing part.
struct DateCase {
    const char16_t* typed;
    const char16_t* shown;    // the box afterwards
    const char16_t* message;  // "" when accepted
};

TEST_F(CommandsTest, DateBoxesAcceptDatesOnly) {
    fEstMastEx* w = openOn(501);
    const QString notADate = u"入力した文字が日付として認識できません\r\n西暦で入力する場合は 2026/01/01 、和暦で入力する場合は "
                             u"R08/01/01 としてください。"_qs;
    // Accepted dates come back as yy/mm/dd with leading zeros, whatever the separator. Era years
    // are converted: H28 is 1988 + 28 = 2016, R02 is 2018 + 2 = 2020, S64 is 1925 + 64 = 1989. A
    // refused entry stays as typed so that the user can correct it; 16/02/30 is no calendar day
    // and an era has no year 0.
    const DateCase cases[] = {
        {u"0614", u"0614", u"月、日を入力してください"},
        {u"6/14", u"6/14", u"日を入力してください"},
        {u"2016-6-14", u"16/06/14", u""},
        {u"16/6/14", u"16/06/14", u""},
        {u"h28/6/14", u"16/06/14", u""},
        {u"R02/4/1", u"20/04/01", u""},
        {u"S64/1/7", u"89/01/07", u""},
        {u"95/1/17", u"95/01/17", u""},
        {u"16/02/30", u"16/02/30", nullptr},
        {u"H0/1/1", u"H0/1/1", nullptr},
        {u"", u"", u""},
    };
    auto* date = box(w, u"txtKDate(0)"_qs);
    for (const DateCase& c : cases) {
        date->setText(QString::fromUtf16(c.typed));
        clearBoxes();
        bool cancel = false;
        // Validate hands its verdict back through the reference, so cancel must start as false for
        // each case. True keeps the user in the box and has to go together with a message.
        emit date->Validate(cancel);
        const QString message = c.message == nullptr ? notADate : QString::fromUtf16(c.message);
        EXPECT_EQ(cancel, !message.isEmpty()) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(boxes, message.isEmpty() ? QStringList() : QStringList{message});
        EXPECT_EQ(date->text(), QString::fromUtf16(c.shown));
        if (!message.isEmpty())
            EXPECT_EQ(titles, QStringList{u"入力エラー"_qs});
    }
}

TEST_F(CommandsTest, DateBoxesTakeDigitsSeparatorsAndEraLetters) {
    fEstMastEx* w = openOn(501);
    auto* date = box(w, u"txtKDate(2)"_qs);
    date->setText(QString());
    // The x and the a are dropped, and so is the third slash because a date has only two
    // separators; the 1 and the 4 around it therefore join to day 14. The era letter is turned
    // into a capital.
    date->typeText(u"h28/6x/1/4a"_qs);
    EXPECT_EQ(date->text(), u"H28/6/14"_qs);
    date->setText(QString());
    // Hyphens pass as separators and stay as typed; they only become slashes when the whole date
    // is validated.
    date->typeText(u"r2-4-1"_qs);
    EXPECT_EQ(date->text(), u"R2-4-1"_qs);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CommandsTest, ThePlannedBoxFollowsTheConfirmationBox) {
    fEstMastEx* w = openOn(501);
    box(w, u"txtKDate(0)"_qs)->setText(QString());
    // The method reads the confirmation box at the moment it is called. It is called by hand after
    // each setText, so the test does not depend on a text change triggering it.
    w->KakuninDateEnable();
    EXPECT_FALSE(w->ctl<QWidget>(u"txtKDate(1)"_qs)->isEnabled());
    EXPECT_FALSE(w->ctl<QWidget>(u"pbDate(1)"_qs)->isEnabled());
    box(w, u"txtKDate(0)"_qs)->setText(u"26/06/01"_qs);
    w->KakuninDateEnable();
    EXPECT_TRUE(w->ctl<QWidget>(u"txtKDate(1)"_qs)->isEnabled());
}

// ReadDateText is static and needs no window, hence a plain TEST. An era year counts only inside
// its era: Showa starts on 1926/12/25 and ends on 1989/01/07, Heisei starts the day after.
// S01/01/01 is therefore refused although year and month look well formed.
TEST(EstDateText, EraDatesStartOnTheEraFirstDay) {
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {{"S01/12/25", QDate(1926, 12, 25)}, {"S01/12/24", QDate()}, {"S01/01/01", QDate()},
                 {"H01/01/08", QDate(1989, 1, 8)},  {"H01/01/07", QDate()}, {"S64/01/07", QDate(1989, 1, 7)},
                 {"H02/01/01", QDate(1990, 1, 1)},  {"2024/02/30", QDate()}};
    for (const auto& c : cases) {
        const std::optional<QDate> d = fEstMastEx::ReadDateText(QString::fromLatin1(c.typed));
        // A refused text gives an empty optional; value_or turns it into the null QDate that the
        // table uses for "no date".
        EXPECT_EQ(d.value_or(QDate()), c.date) << c.typed;
    }
}

} // namespace
