// The price history dialog opened from the register window: the prepared row, saving
// with its questions, the stamp and the rent-change marks in one transaction, the
// rights refusal, deleting, the clearing of the marks over every sent list and the
// comment suggestions.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QAbstractItemView>
#include <QTimer>
#include <QTreeWidget>

#include "core/log/mLogData.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/SchemaRegistry.h"
#include "property/register/dPriceHistoryEx.h"
#include "property/register/fEstMastEx.h"
#include "property_record/RecordFixture.h"
#include "support/ForcedFailure.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Drives the price history dialog against the test database, mostly by pressing the history button
// of a register window opened on property 501. SetUp gives 501 a known rent and one unmarked row
// in each of four sent lists, then diverts log records and message boxes into the fixture's lists.
// fromRegister hands the test's callback to the show hook, so the callback acts as the user while
// the button's click is still running. After it returns, the tests compare the stored rows, the
// marks, the boxes and the log. Scripted answers are used up in order, and a question without one
// gets Yes.
class PriceHistoryTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        // This stored rent becomes the amount before the change: the dialog shows it as 85,000. It
        // has to be set before the register window opens on 501.
        exec(u"UPDATE T_取扱物件 SET 賃料=85000 WHERE 物件番号=501");
        // The numbered sent lists belong to data sets 1 to 3, so their stores must exist before
        // the rows below go in.
        for (const char16_t* set : {u"1", u"2", u"3"})
            ldb::SchemaRegistry::instance().ensureStore(db, ldb::SchemaRegistry::Main, QString::fromUtf16(set));
        // With every mark starting at False, a True read later can only come from the code under
        // test.
        for (const QString& t : {u"送信済みリスト"_qs, u"送信済みリスト1"_qs, u"送信済みリスト2"_qs, u"送信済みリスト3"_qs})
            db.execute(u"INSERT INTO "_qs + t + u" (顧客番号, 物件番号, 賃料変更Flg) VALUES (7, 501, False)"_qs);
        // Data set 2 is the selected one, so a rent change is expected to mark 送信済みリスト2, the third
        // value in flags().
        store.setSelectNumber(u"2"_qs);
        mLogData::LoggingOn = true;
        // Besides the text of the record, the sink counts the history rows at the moment the
        // record arrives. That ties the log to the write: a count of 1 for an added row means the
        // row was already there when it was logged.
        mLogData::setSink([this](const mLogData::Record& r) {
            log << r.action + u'|' + r.func[0] + u'|' + r.func[2];
            logRows << one(u"SELECT COUNT(*) FROM 価格履歴マスタ"_qs);
        });
        // The mask 0x70 keeps just the icon bits of the button flags, so 0 stands for a box
        // without an icon. Tests that expect Yes everywhere can leave answers empty.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            titles << r.title;
            icons << (r.buttons & 0x70);
            return answers.isEmpty() ? MsgBox::vbYes : answers.takeFirst();
        });
    }
    // The hook, the sink and the logging switch are global and would outlive the test. The sink
    // also captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override {
        dPriceHistoryEx::setShowHook({});
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        store.setSelectNumber(QString());
        RecordTest::TearDown();
    }
    // The register window on 501 with the rent typed as given, its history button
    // pressed; the dialog is driven by drive.
    fEstMastEx* fromRegister(const QString& rent, const std::function<void(dPriceHistoryEx&)>& drive) {
        fEstMastEx* w = openOn(501);
        w->ctl<VbTextBox>(u"txtChinryo"_qs)->setText(rent);
        // The hook has to be set before the click, because the click opens the dialog and runs
        // drive before it returns. For the same reason drive may capture the caller's locals by
        // reference.
        dPriceHistoryEx::setShowHook(drive);
        w->ctl<QPushButton>(u"pbHistory"_qs)->click();
        return w;
    }
    // Joins the marks of 501 in the order unnumbered list, 1, 2, 3. A mark in data set 2 alone
    // reads False,False,True,False.
    QString flags() {
        QStringList out;
        for (const QString& t : {u"送信済みリスト"_qs, u"送信済みリスト1"_qs, u"送信済みリスト2"_qs, u"送信済みリスト3"_qs})
            out << one(u"SELECT 賃料変更Flg FROM "_qs + t + u" WHERE 物件番号=501"_qs);
        return out.join(u',');
    }
    static QString input(dPriceHistoryEx& d, const char16_t* name) { return d.ctl<VbTextBox>(QString::fromUtf16(name))->text(); }

    QStringList log, logRows, titles;
    QList<int> answers, icons;
};

} // namespace

TEST_F(PriceHistoryTest, ARentChangeIsRecordedStampedAndMarkedInTheSelectedSet) {
    bool driven = false;
    fEstMastEx* w = fromRegister(u"90000"_qs, [&](dPriceHistoryEx& d) {
        driven = true;
        EXPECT_EQ(d.windowTitle(), u"賃料変更履歴"_qs);
        EXPECT_EQ(input(d, u"txtOldPrice"), u"85,000"_qs);
        EXPECT_EQ(input(d, u"txtNewPrice"), u"90,000"_qs);
        EXPECT_EQ(d.ctl<QDateEdit>(u"dtpDate"_qs)->date(), QDate(2026, 6, 14));
        EXPECT_FALSE(d.ctl<QCheckBox>(u"chkHP"_qs)->isChecked());
        EXPECT_EQ(input(d, u"txtComment"), QString());
        d.pbSave_Click();
        EXPECT_TRUE(d.ShowResult());
        EXPECT_EQ(input(d, u"txtNewPrice"), u"90,000"_qs) << "the next prepared row starts from the saved amounts";
        // Row 0 is the heading, so two rows mean one saved change.
        EXPECT_EQ(d.ctl<FlexGrid>(u"VSFlexGrid1"_qs)->Rows(), 2);
        d.pbClose_Click();
    });
    ASSERT_TRUE(driven);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The bar at the end is followed by the empty comment. Amounts are stored as plain numbers,
    // without the commas shown in the inputs.
    EXPECT_EQ(rows(u"SELECT 物件No, 属性, 日付, 金額変更前, 金額, 単位, HP掲載, コメント FROM 価格履歴マスタ"_qs),
              QStringList{u"501|1|2026/06/14|85000|90000|円|False|"_qs});
    EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/06/14 10:00:00"_qs);
    EXPECT_EQ(flags(), u"False,False,True,False"_qs) << "only data set 2 is marked";
    EXPECT_EQ(log, QStringList{u"履歴追加|物件マスタ|物件No-501"_qs});
    EXPECT_EQ(logRows, QStringList{u"1"_qs}) << "the record follows the committed row";
    // The rent was typed as 90000, so the comma shows that the register took the amount back from
    // the dialog. The button's tag keeps the same amount unformatted.
    EXPECT_EQ(text(w, u"txtChinryo"_qs), u"90,000"_qs);
    EXPECT_EQ(VbControl::tag(w->ctl<QPushButton>(u"pbHistory"_qs)), u"90000"_qs);
}

TEST_F(PriceHistoryTest, TheSameChangeAgainAsksTheSameDayQuestion) {
    fromRegister(u"90000"_qs, [&](dPriceHistoryEx& d) {
        d.pbSave_Click();
        // Set after the first save, which asks nothing. The No goes to the second save, and the
        // third finds the list empty and gets Yes, so the first and third saves make the two rows.
        answers = {MsgBox::vbNo};
        d.pbSave_Click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first(), u"同じ賃料で登録済みのデータが存在しますがそのまま登録しますか？"_qs);
        EXPECT_EQ(titles.first(), u"登録確認"_qs);
        d.pbSave_Click();  // Yes: stored twice
    });
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 価格履歴マスタ"_qs), u"2"_qs);
}

TEST_F(PriceHistoryTest, EqualAmountsAskFirst) {
    // The typed rent equals the stored 85000. No at this first question ends the save before any
    // other question, row or log record.
    fromRegister(u"85000"_qs, [&](dPriceHistoryEx& d) {
        answers = {MsgBox::vbNo};
        d.pbSave_Click();
    });
    EXPECT_EQ(boxes, QStringList{u"変更前賃料と変更後賃料が同じですがそのまま登録しますか？"_qs});
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 価格履歴マスタ"_qs), u"0"_qs);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(PriceHistoryTest, ALevelThreeUserIsRefusedWithTheRecordAndNothingWritten) {
    store.level = 3;
    fromRegister(u"90000"_qs, [&](dPriceHistoryEx& d) { d.pbSave_Click(); });
    EXPECT_EQ(boxes, QStringList{u"登録する権限がありません。"_qs});
    EXPECT_EQ(titles, QStringList{u"賃料変更履歴登録"_qs});
    // Unlike a save that fails in the database, a refused one does leave a log record; its last
    // part is empty.
    EXPECT_EQ(log, QStringList{u"登録|賃料変更履歴|"_qs});
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 価格履歴マスタ"_qs), u"0"_qs);
    EXPECT_EQ(flags(), u"False,False,False,False"_qs);
    EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/06/01 09:00:00"_qs);
}

// The stamp and the marks are written through Database objects of their own: on the data
// folder's file they join the save's transaction (the save meets no lock of its own), so a
// failed stamp or mark takes the history row and the other writes back.
TEST_F(PriceHistoryTest, AFailedStampOrMarkLeavesNoHistoryRow) {
    // Each round breaks one of the two writes that go with the history row: the edit stamp on the
    // property, then the mark in the selected set's list. The condition 1=1 makes every update of
    // that list fail.
    const struct {
        const char16_t* table;
        const char16_t* condition;
    } failures[] = {{u"T_取扱物件", u"NEW.物件番号=501"}, {u"送信済みリスト2", u"1=1"}};
    for (const auto& f : failures) {
        const QString table = QString::fromUtf16(f.table);
        SCOPED_TRACE(table.toStdString());
        // The fixture's list spans both rounds, so without this the second round would count two
        // boxes.
        boxes.clear();
        failWritesWhen(db, table, "UPDATE", QString::fromUtf16(f.condition));
        fEstMastEx* w = fromRegister(u"90000"_qs, [&](dPriceHistoryEx& d) {
            d.pbSave_Click();
            EXPECT_FALSE(d.ShowResult());
            d.pbClose_Click();
        });
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes.first().startsWith(u"エラー番号："_qs)) << boxes.first().toStdString();
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM 価格履歴マスタ"_qs), u"0"_qs);
        EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/06/01 09:00:00"_qs);
        EXPECT_EQ(flags(), u"False,False,False,False"_qs);
        EXPECT_TRUE(log.isEmpty()) << "a rolled-back change leaves no log record: " << log.join(u',').toStdString();
        EXPECT_EQ(text(w, u"txtChinryo"_qs), u"90000"_qs) << "nothing saved: the rent stays as typed";
        // The forced failure must go before the next round, or the stamp would fail again and the
        // mark would never be reached.
        clearForcedFailures(db);
        delete w;
    }
}

TEST_F(PriceHistoryTest, AFailedDeleteLeavesTheRowAndNoLogRecord) {
    // HP掲載 is -1, so the row counts as shown on the website. Deleting such a row also updates the
    // property, and that update is the one made to fail.
    exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額変更前, 金額, 単位, HP掲載) "
         "VALUES (501, 1, '2026/05/01', 80000, 85000, '円', -1)");
    failWritesWhen(db, u"T_取扱物件"_qs, "UPDATE", u"NEW.物件番号=501"_qs);
    fromRegister(u"85000"_qs, [&](dPriceHistoryEx& d) {
        // A double-click loads the row for editing; pbDelete_Click refuses to work until a row has
        // been chosen this way.
        d.VSFlexGrid1_DblClick(1, 1);
        d.pbDelete_Click();
        EXPECT_TRUE(d.ctl<QPushButton>(u"pbKakakuDelete"_qs)->isHidden());
    });
    clearForcedFailures(db);
    // The first box is the delete confirmation, answered Yes by default, and the second is the
    // error report.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes.last().startsWith(u"エラー番号："_qs)) << boxes.last().toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 価格履歴マスタ"_qs), u"1"_qs);
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
}

// The confirmations are plain Yes/No boxes with No as the default, without an icon.
TEST_F(PriceHistoryTest, TheQuestionsShowNoIcon) {
    // This row has the day the dialog offers and equal amounts of 85000, so a single save meets
    // both questions: first equal amounts, then an identical row on the same day.
    exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額変更前, 金額, 単位, HP掲載) "
         "VALUES (501, 1, '2026/06/14', 85000, 85000, '円', 0)");
    fromRegister(u"85000"_qs, [&](dPriceHistoryEx& d) {
        d.pbSave_Click();  // equal amounts, then the same row of the day
        d.VSFlexGrid1_DblClick(1, 1);
        d.pbDelete_Click();
        d.pbKakakuDelete_Click();
    });
    EXPECT_EQ(titles, (QStringList{u"登録確認"_qs, u"登録確認"_qs, u"削除確認"_qs, u"賃料変更送信削除確認"_qs}));
    EXPECT_EQ(icons, (QList<int>{0, 0, 0, 0}));
}

TEST_F(PriceHistoryTest, EditingOnlyTheCommentStampsWithoutMarks) {
    exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額変更前, 金額, 単位, HP掲載, コメント) "
         "VALUES (501, 1, '2026/05/01', 80000, 85000, '円', 0, '')");
    // Starts at 0 so that the 1 read after the save must come from the save itself.
    exec(u"UPDATE T_取扱物件 SET 物件情報更新=0 WHERE 物件番号=501");
    fromRegister(u"85000"_qs, [&](dPriceHistoryEx& d) {
        auto* grid = d.ctl<FlexGrid>(u"VSFlexGrid1"_qs);
        d.VSFlexGrid1_DblClick(0, 2);
        // An empty tag on the save button means no stored row is loaded, so a save would add a row
        // instead of changing one.
        EXPECT_TRUE(VbControl::tag(d.ctl<QPushButton>(u"pbSave"_qs)).isEmpty()) << "the heading row loads nothing";
        d.VSFlexGrid1_DblClick(1, 2);
        EXPECT_EQ(input(d, u"txtOldPrice"), u"80,000"_qs);
        EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(u"HP"_qs)), u"False"_qs);
        d.ctl<QCheckBox>(u"chkHP"_qs)->setChecked(true);
        d.ctl<VbTextBox>(u"txtComment"_qs)->setText(u"値上げ"_qs);
        d.pbSave_Click();
    });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // Still one row with the old amounts: the loaded row was updated in place. As the amounts did
    // not change, no list is marked, and the log says 履歴編集, not 履歴追加.
    EXPECT_EQ(rows(u"SELECT 金額変更前, 金額, HP掲載, コメント FROM 価格履歴マスタ"_qs), QStringList{u"80000|85000|True|値上げ"_qs});
    EXPECT_EQ(one(u"SELECT 物件情報更新, 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1|2026/06/14 10:00:00"_qs);
    EXPECT_EQ(flags(), u"False,False,False,False"_qs);
    EXPECT_EQ(log, QStringList{u"履歴編集|物件マスタ|物件No-501"_qs});
}

TEST_F(PriceHistoryTest, DeletingShowsTheClearingCommandWhichClearsEverySentListThatExists) {
    exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額変更前, 金額, 単位, HP掲載) "
         "VALUES (501, 1, '2026/05/01', 80000, 85000, '円', -1)");
    // Data sets 1 and 3 present, 2 missing.
    db.execute(u"DROP TABLE 送信済みリスト2"_qs);
    // Both marks are set so that the final False|True shows the command clearing 賃料変更Flg and
    // leaving 価格変更Flg as it was.
    for (const QString& t : {u"送信済みリスト"_qs, u"送信済みリスト1"_qs, u"送信済みリスト3"_qs})
        db.execute(u"UPDATE "_qs + t + u" SET 賃料変更Flg=True, 価格変更Flg=True"_qs);
    fromRegister(u"85000"_qs, [&](dPriceHistoryEx& d) {
        auto* clear = d.ctl<QPushButton>(u"pbKakakuDelete"_qs);
        d.pbDelete_Click();
        EXPECT_EQ(boxes.takeFirst(), u"削除する履歴を選択してください。"_qs);
        d.VSFlexGrid1_DblClick(1, 1);
        d.pbDelete_Click();
        EXPECT_EQ(boxes.takeFirst(), u"選択履歴を削除します。\n\nよろしいですか？"_qs);
        EXPECT_FALSE(clear->isHidden());
        d.pbKakakuDelete_Click();
        EXPECT_TRUE(clear->isHidden());
        // The second argument holds the shift keys as bits, with Alt as 4: 7 includes it, 3 does
        // not. Each right click with Alt toggles the button, so it goes from hidden to shown and
        // back.
        d.lbl物件番号_MouseUp(2, 7);
        EXPECT_FALSE(clear->isHidden());
        d.lbl物件番号_MouseUp(2, 3);
        EXPECT_FALSE(clear->isHidden()) << "without Alt nothing happens";
        d.lbl物件番号_MouseUp(2, 7);
        EXPECT_TRUE(clear->isHidden());
    });
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 価格履歴マスタ"_qs), u"0"_qs);
    EXPECT_EQ(one(u"SELECT 物件情報更新 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1"_qs) << "the deleted row was on the website";
    for (const QString& t : {u"送信済みリスト"_qs, u"送信済みリスト1"_qs, u"送信済みリスト3"_qs})
        EXPECT_EQ(one(u"SELECT 賃料変更Flg, 価格変更Flg FROM "_qs + t), u"False|True"_qs) << t.toStdString();
}

TEST_F(PriceHistoryTest, TypedCommentsListTheStoredOnesThatContainThem) {
    for (const char16_t* c : {u"値上げ", u"大家の値上げ", u"据え置き", u"オーナー's 判断"})
        exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, コメント) VALUES (9, 1, '2026/01/01', ?)", {QString::fromUtf16(c)});
    // Repeats a text already stored under another property and 属性, so the full list below must
    // show it once.
    exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, コメント) VALUES (8, 2, '2026/01/01', '値上げ')");
    fromRegister(u"90000"_qs, [&](dPriceHistoryEx& d) {
        auto* list = d.ctl<QTreeWidget>(u"lvwComment"_qs);
        auto* box = d.ctl<VbTextBox>(u"txtComment"_qs);
        auto items = [&] {
            QStringList out;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                out << list->topLevelItem(i)->text(0);
            return out;
        };
        box->setText(u"値上"_qs);
        EXPECT_FALSE(list->isHidden());
        // The first item is always blank, and the matches follow it. 据え置き does not contain the
        // typed text and stays out.
        EXPECT_EQ(items(), (QStringList{QString(), u"値上げ"_qs, u"大家の値上げ"_qs}));
        box->setText(u"該当なし"_qs);
        EXPECT_TRUE(list->isHidden());
        box->typeText(u"'\""_qs);
        EXPECT_EQ(box->text(), u"該当なし"_qs) << "quotes leave no trace";
        box->setText(QString());
        int key = 40, shift = 0;  // Down in an empty box: every distinct comment
        d.txtComment_KeyDown(key, shift);
        EXPECT_FALSE(list->isHidden());
        // Five items are the blank one plus four distinct comments.
        EXPECT_EQ(items().size(), 5);
        d.lvwComment_KeyDown(38);  // Up on the first item goes back
        EXPECT_TRUE(list->isHidden());
        box->setText(u"s 判"_qs);
        ASSERT_EQ(items(), (QStringList{QString(), u"オーナー's 判断"_qs}));
        list->setCurrentItem(list->topLevelItem(1));
        d.lvwComment_DblClick();
        EXPECT_EQ(box->text(), u"オーナーs 判断"_qs) << "a picked comment loses its forbidden characters too";
        EXPECT_TRUE(list->isHidden());
        // The text is compared as plain characters, so the star and the quote match nothing, and
        // the table is still there for the save below. Finding nothing still returns true and
        // leaves just the blank item.
        EXPECT_TRUE(d.FillCommentList(u"*'; DROP TABLE 価格履歴マスタ; --"_qs)) << "no comment holds it";
        EXPECT_EQ(items(), QStringList{QString()});
        d.pbSave_Click();
    });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(u"SELECT コメント FROM 価格履歴マスタ WHERE 物件No=501"_qs), u"オーナーs 判断"_qs);
}

TEST_F(PriceHistoryTest, BrowseOnlyListsWithoutInputs) {
    exec(u"INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額変更前, 金額, 単位) VALUES (501, 1, '2026/05/01', 80000, 85000, '円')");
    // Built directly, without the register, so the property and the browse mode have to be set
    // before Form_Load reads them.
    dPriceHistoryEx d;
    d.BukkenNo = 501;
    d.ShowMode = 1;
    d.Form_Load();
    EXPECT_FALSE(d.ctl<QWidget>(u"SSFrame1"_qs)->isEnabled());
    for (const char16_t* b : {u"pbAdd", u"pbSave", u"pbDelete", u"pbKakakuDelete"})
        EXPECT_TRUE(d.ctl<QPushButton>(QString::fromUtf16(b))->isHidden()) << QString::fromUtf16(b).toStdString();
    auto* unit = d.ctl<VbComboBox>(u"cboUnit"_qs);
    EXPECT_EQ(input(d, u"txtNewPrice"), QString());
    EXPECT_EQ(unit->listIndex(), -1) << "no unit beside the empty amounts";
    EXPECT_EQ(unit->currentText(), QString());
    d.VSFlexGrid1_DblClick(1, 2);
    EXPECT_EQ(input(d, u"txtNewPrice"), u"85,000"_qs);
    EXPECT_EQ(unit->currentText(), u"円"_qs);
    EXPECT_TRUE(d.ctl<QPushButton>(u"pbDelete"_qs)->isHidden());
    // Zeroed so that the 85000 checked next can only have been read by the close.
    d.OldPrice = d.NewPrice = 0;
    d.pbClose_Click();
    EXPECT_EQ(d.NewPrice, 85000) << "the close reads the newest row";
    EXPECT_FALSE(d.ShowResult());
}

TEST_F(PriceHistoryTest, TheLabelsCarryTheirControlNames) {
    dPriceHistoryEx d;
    d.BukkenNo = 501;
    d.Form_Load();
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"lbl物件番号", u"物件番号"}, {u"lbl変更前", u"変更前"}, {u"lbl変更後", u"変更後"},
        {u"Label1", u"単位"},         {u"lbl日付", u"日付"},     {u"lblコメント", u"コメント"}};
    for (const auto& [name, caption] : labels) {
        auto* label = d.findChild<QLabel*>(QString::fromUtf16(name));
        ASSERT_NE(label, nullptr) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(label->text(), QString::fromUtf16(caption));
    }
}

TEST_F(PriceHistoryTest, TheModalWindowWorksByKeyboardAndButtons) {
    // Without a hook the button opens the real modal dialog, and its click returns only once that
    // dialog closes.
    dPriceHistoryEx::setShowHook({});
    fEstMastEx* w = openOn(501);
    w->show();
    w->ctl<VbTextBox>(u"txtChinryo"_qs)->setText(u"¥88,000"_qs);
    bool seen = false;
    // Queued before the click, because the modal loop started by the click is what runs it. The
    // click on pbClose at its end lets the outer click return.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<dPriceHistoryEx*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seen = true;
        auto* comment = d->ctl<VbTextBox>(u"txtComment"_qs);
        comment->setFocus();
        QTest::keyClicks(comment, "renew");
        EXPECT_EQ(comment->text(), u"renew"_qs);
        QTest::keyClick(comment, Qt::Key_Escape);
        ASSERT_TRUE(d->isVisible()) << "Esc in the comment box closes nothing";
        EXPECT_EQ(comment->text(), u"renew"_qs);
        auto* unit = d->ctl<VbComboBox>(u"cboUnit"_qs);
        unit->setFocus();
        QTest::keyClick(unit, Qt::Key_Down);
        EXPECT_TRUE(unit->view()->isVisible()) << "the down arrow opens the unit list";
        // The open unit list would take the next mouse click, so it is closed before the buttons
        // are pressed.
        unit->hidePopup();
        QTest::mouseClick(d->ctl<QPushButton>(u"pbSave"_qs), Qt::LeftButton);
        QTest::mouseClick(d->ctl<QPushButton>(u"pbClose"_qs), Qt::LeftButton);
    });
    w->ctl<QPushButton>(u"pbHistory"_qs)->click();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The typed ¥88,000 was read as 88000: the yen sign and the comma are dropped for storing, and
    // the register then shows 88,000.
    EXPECT_EQ(rows(u"SELECT 金額変更前, 金額, コメント FROM 価格履歴マスタ"_qs), QStringList{u"85000|88000|renew"_qs});
    EXPECT_EQ(text(w, u"txtChinryo"_qs), u"88,000"_qs);
}

TEST_F(PriceHistoryTest, TheRegisterShowsTheEditDateTheSavedChangeStamped) {
    fEstMastEx* w = fromRegister(u"90000"_qs, [](dPriceHistoryEx& d) {
        d.pbSave_Click();
        d.pbClose_Click();
    });
    // The stamp 2026/06/14 10:00:00 appears as a two-digit year, month and day, without reopening
    // the register window.
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtKDate"_qs, 4)->text(), u"26/06/14"_qs);
}
