// The kind change: the property saved under the new kind, the window on the new kind's
// list in the edit state, the property out of its building; a failed save changes
// nothing; the dialog's own answers.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <functional>
#include <QTimer>
#include <QPushButton>
#include <QTest>

#include "CommandsFixture.h"
#include "property/commands/fEstKindChg.h"
#include "support/ForcedFailure.h"
#include "support/ModalDialogs.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kDone = u"種別を変更しました。\r\n物件情報は以前の種別のデータになっていますので修正を行ってください。"_qs;

// Each test starts with property 501 of kind 0 linked to building 7. The modal kind dialog is
// replaced by a callback that records the kind it was given and returns `answer`, so a test picks
// the outcome without an event loop of its own.
class KindChangeTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // 棟情報更新 starts at 0, so a completed change shows as 1 and a failed one as an unchanged 0.
        exec(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (7, '青山ハイツ', 0, 0)");
        exec(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 501)");
        // The callback is set on the class, not on one window, and it captures this fixture.
        // TearDown has to remove it, or a later test would call into a destroyed object.
        fEstMastEx::setKindDialog([this](QWidget*, int shown) {
            asked << shown;
            return answer;
        });
    }
    void TearDown() override {
        fEstMastEx::setKindDialog({});
        CommandsTest::TearDown();
    }
    // Opens a window and reads 501 through the key field. The boxes are cleared last, so what a
    // test finds there comes from the kind change alone. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    fEstMastEx* menuWindowOn501() {
        fEstMastEx* w = fEstMastEx::openFromMenu(0);
        box(w, u"txtBukkenNo"_qs)->setText(u"501"_qs);
        EXPECT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
        clearBoxes();
        return w;
    }
    // The kind the callback picks. -1 is a cancelled dialog, and 0 is the kind 501 already has.
    int answer = 1;
    QList<int> asked;
};

TEST_F(KindChangeTest, ResidentialToBusinessMovesTheWindowAndLeavesTheBuilding) {
    fEstMastEx* w = menuWindowOn501();
    w->ctl<QPushButton>(u"pbKindChg"_qs)->click();
    // One entry means the dialog was opened once, and its value is the old kind, not the new one.
    EXPECT_EQ(asked, QList<int>{0});
    EXPECT_EQ(one(u"SELECT 種別 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1"_qs);
    EXPECT_EQ(w->Syubetu(), 1);
    EXPECT_EQ(combo(w, u"cobSyubetu"_qs)->listIndex(), 1);
    EXPECT_EQ(w->RegisterState, 2);
    EXPECT_EQ(box(w, u"txtBukkenNo"_qs)->text(), u"501"_qs);
    FlexGrid* grid = w->listGrid();
    // The current row is used as an index just below, so the test stops here if no row is
    // selected.
    ASSERT_GT(grid->Row(), 0);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), grid->ColIndex(u"物件番号"_qs)), u"501"_qs);
    // The link row goes and the building is marked for an update. Both belong to the same change
    // as the new kind.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 棟物件 WHERE 物件番号=501"_qs), u"0"_qs);
    EXPECT_EQ(one(u"SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=7"_qs), u"1"_qs);
    EXPECT_EQ(boxes, QStringList{kDone});
    EXPECT_EQ(titles, QStringList{u"種別変更完了"_qs});
    // the kind-dependent codes start empty under the new kind
    EXPECT_EQ(one(u"SELECT 特選コード FROM T_取扱物件 WHERE 物件番号=501"_qs), QString(200, u'0'));
    // The columns come back joined by '|'. The expected text is therefore 種目コード 00, then 200 zeros
    // of 特色コード, then an empty 特色 after the last bar.
    EXPECT_EQ(one(u"SELECT 種目コード, 特色コード, 特色 FROM T_取扱物件 WHERE 物件番号=501"_qs),
              u"00|"_qs + QString(200, u'0') + u'|');
    // the old row's codes are kept as a rebuild record; the log names the kind change
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 削除履歴マスタ"_qs), u"1"_qs);
    EXPECT_EQ(log, QStringList{u"種別変更|物件マスタ|物件No-501"_qs});
}

TEST_F(KindChangeTest, TheRealDialogAsksAndNoKeepsItOpen) {
    // With the callback removed, the button opens the real dialog.
    fEstMastEx::setKindDialog({});
    fEstMastEx* w = menuWindowOn501();
    int shown = 0;
    // The click on the kind button blocks until the dialog closes, so the dialog has to be worked
    // from a timer queued beforehand. If the dialog is not visible yet, the function queues itself
    // again after 10 ms. The queued copy refers to this variable, which stays alive because the
    // click does not return before the dialog ends.
    std::function<void()> press = [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<fEstKindChg*>(top);
            if (dialog == nullptr || !dialog->isVisible())
                continue;
            ++shown;
            EXPECT_EQ(dialog->findChild<QLabel*>(u"labBefore"_qs)->text(), u"【居住用】から変更したい種別を選択してください"_qs);
            // Each press of OK takes the next entry of `answers`: the first gets vbNo, the second
            // vbYes.
            dialog->findChild<QPushButton*>(u"cmdOk"_qs)->click(); // No: still open
            EXPECT_TRUE(dialog->isVisible());
            dialog->findChild<QPushButton*>(u"cmdOk"_qs)->click(); // Yes
            return;
        }
        QTimer::singleShot(10, press);
    };
    QTimer::singleShot(0, press);
    answers = {MsgBox::vbNo, MsgBox::vbYes};
    w->ctl<QPushButton>(u"pbKindChg"_qs)->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(titles.mid(0, 2), (QStringList{u"種別変更確認"_qs, u"種別変更確認"_qs}));
    // The test never touches the kind list, so kind 1 is the entry preselected for a property of
    // kind 0.
    EXPECT_EQ(one(u"SELECT 種別 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1"_qs);
    EXPECT_EQ(titles.last(), u"種別変更完了"_qs);
}

TEST_F(KindChangeTest, AFailedSaveChangesNothing) {
    // the row itself, or the building link inside the same transaction, cannot be written
    const QList<std::tuple<QString, const char*, QString>> failures = {{u"T_取扱物件"_qs, "UPDATE", u"NEW.種別=1"_qs},
                                                                      {u"棟物件"_qs, "DELETE", u"1"_qs}};
    // The first case refuses only an update that writes kind 1. The second refuses every delete of
    // a building link, which shows that the property row does not keep its new kind when a later
    // part of the change fails.
    for (const auto& [table, event, condition] : failures) {
        failWritesWhen(db, table, event, condition);
        fEstMastEx* w = menuWindowOn501();
        w->pbKindChg_Click();
        EXPECT_EQ(one(u"SELECT 種別 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"0"_qs) << table.toStdString();
        EXPECT_EQ(w->Syubetu(), 0);
        EXPECT_EQ(combo(w, u"cobSyubetu"_qs)->listIndex(), 0);
        EXPECT_EQ(one(u"SELECT 棟番号 FROM 棟物件 WHERE 物件番号=501"_qs), u"7"_qs);
        EXPECT_EQ(one(u"SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=7"_qs), u"0"_qs);
        EXPECT_FALSE(titles.contains(u"種別変更完了"_qs)) << boxes.join(u'\n').toStdString();
        EXPECT_FALSE(boxes.isEmpty()); // the save's error report
        // the list still shows the old kind
        EXPECT_EQ(w->listGrid()->TextMatrix(1, w->listGrid()->ColIndex(u"物件番号"_qs)), u"501"_qs);
        w->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(KindChangeTest, CancelTheSameKindOrNoRightChangeNothing) {
    fEstMastEx* w = menuWindowOn501();
    // Neither a cancel nor the same kind may report anything, so the boxes are checked once after
    // both.
    for (int a : {-1, 0}) {
        answer = a;
        w->pbKindChg_Click();
    }
    EXPECT_TRUE(boxes.isEmpty());
    store.level = 3; // no right to save
    answer = 2;
    w->pbKindChg_Click();
    EXPECT_EQ(boxes, QStringList{u"登録する権限がありません。"_qs});
    // Opening the window logs nothing that remains here, so the three calls together account for
    // this single entry.
    EXPECT_EQ(log.size(), 1);
    EXPECT_EQ(one(u"SELECT 種別 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"0"_qs);
    EXPECT_EQ(w->Syubetu(), 0);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 棟物件 WHERE 物件番号=501"_qs), u"1"_qs);
}

TEST_F(KindChangeTest, AClassOnePropertyIsFoundInTheOtherTable) {
    // The row now lies in T_不要物件. The change has to update it there, as an update of T_取扱物件 would
    // find no row.
    storeInClass(501, 1);
    fEstMastEx* w = menuWindowOn501();
    answer = 2;
    w->pbKindChg_Click();
    EXPECT_EQ(one(u"SELECT 種別 FROM T_不要物件 WHERE 物件番号=501"_qs), u"2"_qs);
    EXPECT_EQ(w->Syubetu(), 2);
    EXPECT_EQ(boxes, QStringList{kDone});
}

TEST_F(CommandsTest, TheKindDialogOffersTheOtherKinds) {
    QStringList offered;
    bool okEnabled = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<fEstKindChg*>(top);
            if (dialog == nullptr || !dialog->isVisible())
                continue;
            auto* kinds = dialog->findChild<QComboBox*>(u"cmbSyubetu"_qs);
            for (int i = 0; i < kinds->count(); ++i)
                offered << kinds->itemText(i);
            okEnabled = dialog->findChild<QPushButton*>(u"cmdOk"_qs)->isEnabled();
            // The list leaves out the current kind, so its index is not the kind number. For kind
            // 1 it holds 居住用 and 駐車場; index 1 is therefore 駐車場, and ShowDlg returns 2.
            kinds->setCurrentIndex(1);
            dialog->cmdOk_Click();
        }
    });
    answers = {MsgBox::vbYes}; // the confirmation
    EXPECT_EQ(fEstKindChg::ShowDlg(1), 2);
    EXPECT_EQ(offered, (QStringList{u"居住用"_qs, u"駐車場"_qs}));
    EXPECT_TRUE(okEnabled);
}

TEST_F(CommandsTest, EnterInTheKindListChangesNothingTheFocusedButtonAnswersEnter) {
    // `result` is the kind ShowDlg returns, or -1 after a cancel, and `questions` is the number of
    // message boxes. An Enter in the list that pressed OK by itself would close the dialog too
    // early and change one of them.
    const struct {
        QStringList keys; // "<control>:<key>" on the shown dialog, in order
        int result;
        int questions;
    } cases[] = {
        // Esc does nothing (the dialog has no cancel key): OK after it still asks and changes.
        {{"cmbSyubetu:Return", "cmbSyubetu:Enter", "cmbSyubetu:Escape", "cmdOk:Return"}, 0, 1},
        {{"cmbSyubetu:Return", "cmdOk:Return"}, 0, 1}, // the first kind offered: 居住用
        {{"cmbSyubetu:Return", "cmdCancel:Enter"}, -1, 0},
    };
    for (const auto& c : cases) {
        boxes.clear();
        answers = {MsgBox::vbYes};
        TestDialogs::whenModal<fEstKindChg>([&](fEstKindChg* d) {
            d->activateWindow();
            // Focus and key presses reach the controls reliably only in an active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            for (const QString& step : c.keys) {
                auto* target = d->findChild<QWidget*>(step.section(u':', 0, 0));
                target->setFocus();
                const QString key = step.section(u':', 1);
                QTest::keyClick(target, key == u"Return"_qs ? Qt::Key_Return : key == u"Enter"_qs ? Qt::Key_Enter : Qt::Key_Escape);
                // Once the dialog has closed, the remaining steps are dropped. If it is still open
                // after the last step, the test fails and rejects it, because ShowDlg would
                // otherwise never return.
                if (!d->isVisible())
                    return;
            }
            ADD_FAILURE() << "still open after " << c.keys.join(u' ').toStdString();
            d->reject();
        });
        EXPECT_EQ(fEstKindChg::ShowDlg(1), c.result) << c.keys.join(u' ').toStdString();
        EXPECT_EQ(boxes.size(), c.questions) << c.keys.join(u' ').toStdString();
    }
}

} // namespace
