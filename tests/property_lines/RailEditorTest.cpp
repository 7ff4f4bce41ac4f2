/*
 * Drives the line and station editor, fEstRailEx, through its buttons, keys, mouse and tabs, and
 * checks grids, captions, message boxes and the edited tree. Most tests load the masters into the
 * fixture's after tree, show the window without blocking and call its handlers directly; the edits
 * collect in the window's working copy. The name dialog does block, so its input is queued as a
 * zero timer before the action that opens it. Message boxes take their replies from a shared queue
 * that falls back to Yes. The last two tests run the editor modally through
 * RailLineSettings::Edit, and one of them goes on to the saved database rows.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "RailLinesFixture.h"
#include "platform/os/AppEnv.h"
#include "support/RefusedSettings.h"
#include "support/WheelTurn.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsPaths.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/cPrivateProfile.h"
#include "property/dRailEdit.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Column 0 holds the row number and column 3 the REINS name; the tests write those two as plain
// numbers. Row 0 is the header.
constexpr int kName = 1, kValue = 2, kKey = 4;

class RailEditorTest : public RailLinesFixture {
protected:
    void SetUp() override {
        // The base SetUp installs its own message handler that answers OK, so it must run first or
        // it would replace the one below.
        RailLinesFixture::SetUp();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            // Replies are used up from the front of the queue. With an empty queue the answer is
            // Yes, so a deletion or a cancel goes through unless the test queued a No.
            const int answer = answers.isEmpty() ? int(MsgBox::vbYes) : answers.takeFirst();
            return answer;
        });
    }

    // Twelve stored lines "線01".."線12", the first with two stations.
    void twelveLines() {
        for (int i = 1; i <= 12; ++i)
            line(i, QStringLiteral("線%1").arg(i, 2, 10, QChar(u'0')), i - 1);
        station(1, 1, QStringLiteral("駅A"), 0);
        station(1, 2, QStringLiteral("駅B"), 1);
        setCounter(13);
    }
    // Loads the window on after and shows it as the active window (not modal).
    void open(fEstRailEx& form) {
        // The load comes before the window is shown, and a test sets words, authority or REINS
        // type before calling open() so that the load finds them.
        form.Form_Load(*after);
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
    }
    // The next name dialog gets these texts and OK (or Cancel); records that it opened.
    void answerDialog(const QString& name, const QString& code, bool ok = true) {
        // Call this before the action that opens the dialog: that action blocks, and the timer
        // then fires inside the dialog's own event loop. The texts are captured by value because
        // this method has returned by then.
        QTimer::singleShot(0, [this, name, code, ok] {
            auto* d = qobject_cast<dRailEdit*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no name dialog";
                return;
            }
            dialogs << d->windowTitle();
            d->findChild<VbTextBox*>(QStringLiteral("txtName"))->setText(name);
            d->findChild<VbTextBox*>(QStringLiteral("txtReinsNumber"))->setText(code);
            if (ok)
                d->pbOk_Click();
            // Still visible means either a planned cancel or an OK that was not accepted. The
            // dialog has to be closed in both cases, otherwise the blocked caller would not return
            // and the test would hang.
            if (d->isVisible()) {
                if (ok)
                    ADD_FAILURE() << "the name dialog refused " << name.toStdString();
                d->pbCancel_Click();
            }
        });
    }
    // Closes any name dialog that opens (it should not), recording it.
    void refuseDialogs() {
        // When no dialog opens, the timer stays queued until events are processed. The caller must
        // let it run out, or it would cancel a dialog that a later step opens on purpose.
        QTimer::singleShot(0, [this] {
            if (auto* d = qobject_cast<dRailEdit*>(QApplication::activeModalWidget())) {
                dialogs << d->windowTitle();
                d->pbCancel_Click();
            }
        });
    }
    static QStringList names(FlexGrid* grid) {
        QStringList out;
        // Starts at 1 to leave out the header, so a grid without data gives an empty list.
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, kName);
        return out;
    }
    static QString tabText(fEstRailEx& form, int index) {
        return form.findChild<VbTabWidget*>(QStringLiteral("SSActiveTabs1"))->tabText(index);
    }
    static VbTabWidget* tabs(fEstRailEx& form) { return form.findChild<VbTabWidget*>(QStringLiteral("SSActiveTabs1")); }
    static QPushButton* button(fEstRailEx& form, const char* name) {
        return form.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static void selectRow(FlexGrid* grid, int row) { grid->Select(row, 1); }
    // A double click on data row `row`, as the mouse sends it.
    static void doubleClickRow(FlexGrid* grid, int row) {
        // The model does not count the header row, so grid row 2 is model row 1.
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, 0)).center();
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        // Also runs out a timer queued by refuseDialogs() when the double click opened nothing.
        QApplication::processEvents();
    }
    QString useNewReins() {
        cPrivateProfile ini;
        ini.setFileName(SettingsPaths::sysCfgFile());
        ini.setSectionName(QStringLiteral("Area"));
        ini.setKeyName(QStringLiteral("UseNewReins"));
        // The default tells a key that was never written from a stored "0", which the tests on the
        // REINS option depend on.
        ini.setDefault(QStringLiteral("<none>"));
        return ini.GetString();
    }

    QStringList messages, titles, dialogs;
    QList<int> answers;
};

// The REINS name column of both grids is at least as wide as its header, whatever the
// office's words, and never narrower than its design width.
TEST_F(RailEditorTest, TheReinsNameColumnFitsItsHeader) {
    load();
    const struct {
        const char16_t *train, *station;
    } words[] = {{u"沿線", u"駅"}, {u"鉄道路線と私鉄の沿線", u"最寄りの駅・停留所"}};
    for (const auto& c : words) {
        fEstRailEx form;
        form.setTrainName(QString::fromUtf16(c.train));
        form.setStationName(QString::fromUtf16(c.station));
        open(form);
        for (FlexGrid* grid : {form.lineGrid(), form.stationGrid()}) {
            const QString header = grid->TextMatrix(0, 3);
            SCOPED_TRACE(header.toStdString());
            const int needed = grid->horizontalHeader()->fontMetrics().horizontalAdvance(header);
            // ColWidth is in twips while the font gives pixels, so the width is converted before
            // the comparison; the 900 below is compared in twips.
            EXPECT_GE(grid->ColWidth(3) / TwipsPerPixel, needed);
            EXPECT_GE(grid->ColWidth(3), 900);
        }
    }
}

TEST_F(RailEditorTest, OfficeWordsAndTheRefusedStationTab) {
    load();
    fEstRailEx form;
    // Only the line word is replaced; the station word keeps its default, so the captions below
    // mix 路線 with 駅.
    form.setTrainName(QStringLiteral("路線"));
    open(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("路線名・駅名設定"));
    EXPECT_EQ(form.lineGrid()->TextMatrix(0, kName), QStringLiteral("路線名"));
    EXPECT_EQ(form.lineGrid()->TextMatrix(0, 3), QStringLiteral("ﾚｲﾝｽﾞ路線名"));
    EXPECT_EQ(form.stationGrid()->TextMatrix(0, kName), QStringLiteral("駅名"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbTrain"))->text(), QStringLiteral("路線名"));
    EXPECT_EQ(tabText(form, 0), QStringLiteral("路線名設定 (0)"));

    // With no line the station tab is refused, by mouse and by keyboard.
    QTabBar* bar = tabs(form)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    // Ctrl+Tab goes to the tab widget itself, the keyboard way of changing tabs. Each of the two
    // attempts must bring its own message and leave tab 0 selected.
    QTest::keyClick(tabs(form), Qt::Key_Tab, Qt::ControlModifier);
    const QString refusal = QStringLiteral("まず路線名設定を行ってください");
    EXPECT_EQ(messages, (QStringList{refusal, refusal}));
    EXPECT_EQ(titles.value(0), QStringLiteral("路線名設定"));
    EXPECT_EQ(tabs(form)->currentIndex(), 0);
    EXPECT_EQ(tabs(form)->selectedKey(), QStringLiteral("Key"));
    // A wheel turn over the bar while the list has the focus neither switches nor asks.
    form.lineGrid()->setFocus();
    for (int notches : {-1, 1, -2})
        WheelTurn::over(bar, notches, bar->tabRect(0).center());
    // Still the two messages from the click and the key; a wheel turn that tried to switch would
    // have added a third.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(tabs(form)->currentIndex(), 0);

    // Insert does nothing on the empty grid; the add button adds the first line.
    refuseDialogs();
    QTest::keyClick(form.lineGrid(), Qt::Key_Insert);
    // Runs out the refusal timer. Left pending, it would cancel the dialog that the add button
    // opens next.
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.isEmpty());
    answerDialog(QStringLiteral("山手線"), QStringLiteral("0001"));
    QTest::mouseClick(button(form, "pbTrainAdd"), Qt::LeftButton);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("路線名追加")});
    EXPECT_EQ(names(form.lineGrid()), QStringList{QStringLiteral("山手線")});
    EXPECT_EQ(tabText(form, 0), QStringLiteral("路線名設定 (1)"));
    // With one line in the list the same click now switches, and the message count stays at two.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs(form)->selectedKey(), QStringLiteral("Code"));
    EXPECT_EQ(messages.size(), 2);
    form.pbOk_Click();
}

TEST_F(RailEditorTest, GridsCountsMarkersAndDeletions) {
    twelveLines();
    load();
    {
        fEstRailEx form;
        open(form);
        FlexGrid* grid = form.lineGrid();
        EXPECT_EQ(tabText(form, 0), QStringLiteral("沿線名設定 (12)"));
        EXPECT_EQ(tabText(form, 1), QStringLiteral("駅名設定 (2)"));
        EXPECT_EQ(grid->TextMatrix(12, 0), QStringLiteral("12"));
        EXPECT_EQ(form.findChild<VbComboBox*>(QStringLiteral("cobTrain"))->listCount(), 12);
        EXPECT_EQ(names(form.stationGrid()), (QStringList{QStringLiteral("駅A"), QStringLiteral("駅B")}));

        // Up on row 1 and down on the last row change nothing.
        const QStringList before = names(grid);
        selectRow(grid, 1);
        form.pbTrainUp_Click();
        selectRow(grid, 12);
        form.pbTrainDown_Click();
        EXPECT_EQ(names(grid), before);
        // DataModify gives 0 as long as nothing in the tree is marked as changed, so a move that
        // goes nowhere must not touch the marks either.
        EXPECT_EQ(fEstRailEx::DataModify(*form.workingCopy()), 0);

        // An added line shows the marker, also after it was edited.
        answerDialog(QStringLiteral("新線"), QStringLiteral("0100"));
        form.pbTrainAdd_Click();
        // Thirteen lines plus the header row. The new line is placed last and becomes the selected
        // row.
        ASSERT_EQ(grid->Rows(), 14);
        EXPECT_EQ(grid->Row(), 13);
        EXPECT_FALSE(grid->CellPicture(13, kName).isNull());
        EXPECT_TRUE(grid->CellPicture(12, kName).isNull());
        EXPECT_EQ(form.stationGrid()->Rows(), 1);  // the new line's empty station list
        EXPECT_EQ(tabText(form, 0), QStringLiteral("沿線名設定 (13)"));
        answerDialog(QStringLiteral("新線2"), QStringLiteral("0101"));
        form.pbTrainEdit_Click();
        EXPECT_EQ(grid->TextMatrix(13, kName), QStringLiteral("新線2"));
        EXPECT_EQ(grid->TextMatrix(13, kValue), QStringLiteral("0101"));
        EXPECT_FALSE(grid->CellPicture(13, kName).isNull());
        // Action is a set of bits: 2 for added, 1 for changed, 4 for deleted. An added line that
        // is then edited has 2 + 1 = 3, and the marker depends on the added bit staying set. The
        // first argument 1 of findItem searches by name.
        EXPECT_EQ(form.workingCopy()->GroupItems().findItem(1, QStringLiteral("新線2"))->Action(), 3);

        // Deleting a stored line hides it; the count drops.
        selectRow(grid, 2);
        // No reply is queued, so the confirmation is answered with Yes.
        form.pbTrainDel_Click();
        EXPECT_EQ(messages.value(0), QStringLiteral("沿線名 [ 線02 ] を削除します。よろしいですか？"));
        EXPECT_EQ(titles.value(0), QStringLiteral("沿線名削除"));
        // A line that exists in the database stays in the tree with the deleted bit, so that the
        // later save can still find it. Only the grid and the count leave it out: 13 - 1 = 12.
        EXPECT_EQ(form.workingCopy()->GroupItems().findItem(1, QStringLiteral("線02"))->Action(), 4);
        EXPECT_EQ(tabText(form, 0), QStringLiteral("沿線名設定 (12)"));
        // The following lines move up and are numbered again: 線03 takes row 2, and the last row
        // shows 12.
        EXPECT_EQ(grid->TextMatrix(2, kName), QStringLiteral("線03"));
        EXPECT_EQ(grid->TextMatrix(12, 0), QStringLiteral("12"));
        form.pbOk_Click();
        EXPECT_EQ(form.result(), 0);
        // ShowDlg hands the working copy back the same way.
        *after = std::move(*form.workingCopy());
    }
    // Reopened on the same tree: the added line still carries the marker.
    fEstRailEx form;
    open(form);
    FlexGrid* grid = form.lineGrid();
    // Eleven stored lines are left after the deletion of 線02, and with the added one and the
    // header that makes 13 rows.
    ASSERT_EQ(grid->Rows(), 13);
    EXPECT_EQ(grid->TextMatrix(12, kName), QStringLiteral("新線2"));
    EXPECT_FALSE(grid->CellPicture(12, kName).isNull());
    // Deleting the added line removes it from the tree at once.
    answers = {MsgBox::vbYes};
    selectRow(grid, 12);
    form.pbTrainDel_Click();
    // This line was never in the database, so there is nothing to delete there and the item goes
    // away completely, unlike 線02, which kept its place with the deleted bit.
    EXPECT_FALSE(form.workingCopy()->GroupItems().findItem(1, QStringLiteral("新線2")));
    EXPECT_EQ(tabText(form, 0), QStringLiteral("沿線名設定 (11)"));
    // No keeps a line.
    answers = {MsgBox::vbNo};
    form.pbTrainDel_Click();
    // Eleven lines and the header; the refused deletion changed nothing.
    EXPECT_EQ(grid->Rows(), 12);
    // Deleting every line empties the station grid and the line list.
    while (grid->Rows() > 1)
        form.pbTrainDel_Click();
    // The replies are used up by now, so the loop above gets Yes each time and runs down to the
    // header row.
    EXPECT_EQ(form.stationGrid()->Rows(), 1);
    EXPECT_EQ(form.findChild<VbComboBox*>(QStringLiteral("cobTrain"))->listCount(), 0);
    EXPECT_EQ(tabText(form, 1), QStringLiteral("駅名設定 (0)"));
    EXPECT_EQ(tabText(form, 0), QStringLiteral("沿線名設定 (0)"));
    form.pbCancel_Click();
}

TEST_F(RailEditorTest, StationsFollowTheChosenLine) {
    twelveLines();
    station(3, 1, QStringLiteral("駅C"), 0);
    load();
    fEstRailEx form;
    open(form);
    tabs(form)->setSelectedKey(QStringLiteral("Code"));
    auto* combo = form.findChild<VbComboBox*>(QStringLiteral("cobTrain"));
    // The list counts from 0 and the grid from 1 below its header, so index 2 is the third line,
    // 線03 in row 3. Choosing it must move the line grid and refill the station grid.
    combo->setListIndex(2);
    EXPECT_EQ(form.lineGrid()->Row(), 3);
    EXPECT_EQ(names(form.stationGrid()), QStringList{QStringLiteral("駅C")});
    answerDialog(QStringLiteral("駅D"), QStringLiteral("7"));
    QTest::keyClick(form.stationGrid(), Qt::Key_Insert);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("駅名追加")});
    EXPECT_EQ(names(form.stationGrid()), (QStringList{QStringLiteral("駅C"), QStringLiteral("駅D")}));
    EXPECT_EQ(tabText(form, 1), QStringLiteral("駅名設定 (2)"));
    auto line3 = form.workingCopy()->GroupItems().findItem(1, QStringLiteral("線03"));
    // A new station gets the next number within its own line: 駅C has 1, so 駅D has 2.
    EXPECT_EQ(line3->SubItems().findItem(1, QStringLiteral("駅D"))->Number(), 2);
    // Down moves the station; both swapped stations are marked changed.
    selectRow(form.stationGrid(), 1);
    // Moving exchanges the display orders of the two neighbours, so 駅C is marked although only its
    // place changed. It was loaded from the database, hence plain 1 without the added bit.
    form.pbStationDown_Click();
    EXPECT_EQ(names(form.stationGrid()), (QStringList{QStringLiteral("駅D"), QStringLiteral("駅C")}));
    EXPECT_EQ(line3->SubItems().findItem(1, QStringLiteral("駅C"))->Action(), 1);
    form.pbCancel_Click();
}

TEST_F(RailEditorTest, WithoutTheRightNothingChanges) {
    twelveLines();
    load();
    fEstRailEx form;
    // Set before open(), which is where the buttons are expected to take their state from.
    form.setAuthority(false);
    open(form);
    for (const char* name : {"pbTrainAdd", "pbTrainEdit", "pbTrainDel", "pbTrainUp", "pbTrainDown", "pbStationAdd",
                             "pbStationEdit", "pbStationDel", "pbStationUp", "pbStationDown", "pbOk"})
        EXPECT_FALSE(button(form, name)->isEnabled()) << name;
    EXPECT_TRUE(button(form, "pbCancel")->isEnabled());
    auto* check = form.findChild<VbCheckBox*>(QStringLiteral("chkNewReins"));
    EXPECT_TRUE(check->isEnabled());

    FlexGrid* grid = form.lineGrid();
    selectRow(grid, 2);
    for (Qt::Key key : {Qt::Key_Insert, Qt::Key_F2, Qt::Key_Delete}) {
        refuseDialogs();
        QTest::keyClick(grid, key);
        // Each key gets its own refusal timer, and it has to run out here before the next one is
        // queued.
        QApplication::processEvents();
    }
    refuseDialogs();
    doubleClickRow(grid, 2);
    EXPECT_TRUE(dialogs.isEmpty());
    // Not even the question before a deletion may appear, so Delete is stopped before it asks.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(grid->Rows(), 13);

    // Tabs, the line list and the check box still work; Cancel closes at once.
    QTabBar* bar = tabs(form)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs(form)->selectedKey(), QStringLiteral("Code"));
    form.findChild<VbComboBox*>(QStringLiteral("cobTrain"))->setListIndex(0);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(names(form.stationGrid()), (QStringList{QStringLiteral("駅A"), QStringLiteral("駅B")}));
    check->click();
    EXPECT_EQ(check->value(), 1);
    // Ticking the box changes the type at once in the window, while the settings file stays
    // untouched until OK.
    EXPECT_EQ(form.ReinsType(), QStringLiteral("2"));
    QTest::mouseClick(button(form, "pbCancel"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), -1);
    // The ticked box does not count as a pending change, so Cancel closes without a question.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(useNewReins(), QStringLiteral("<none>"));
}

TEST_F(RailEditorTest, WithTheRightKeysAndDoubleClickAct) {
    twelveLines();
    load();
    fEstRailEx form;
    open(form);
    FlexGrid* grid = form.lineGrid();
    selectRow(grid, 2);
    // Each action needs a fresh answerDialog() call, because one timer serves one dialog.
    // Cancelling is enough here, since the recorded titles already show which action was started.
    answerDialog(QString(), QString(), false);
    QTest::keyClick(grid, Qt::Key_Insert);
    answerDialog(QString(), QString(), false);
    QTest::keyClick(grid, Qt::Key_F2);
    answerDialog(QString(), QString(), false);
    doubleClickRow(grid, 2);
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("沿線名追加"), QStringLiteral("沿線名変更"), QStringLiteral("沿線名変更")}));
    answers = {MsgBox::vbNo};
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(messages, QStringList{QStringLiteral("沿線名 [ 線02 ] を削除します。よろしいですか？")});
    // Three cancelled dialogs and one refused deletion must leave no mark in the working copy.
    EXPECT_EQ(fEstRailEx::DataModify(*form.workingCopy()), 0);
    form.pbCancel_Click();
}

TEST_F(RailEditorTest, CancelAsksOnlyWithPendingChanges) {
    twelveLines();
    load();
    const QString question = QStringLiteral("変更したデータがあります。キャンセルしてもよろしいですか？");
    {
        fEstRailEx form;
        open(form);
        // The close box follows the same rule as the Cancel button: with nothing changed there is
        // no question.
        form.close();  // the close box
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(messages.isEmpty());
    }
    fEstRailEx form;
    open(form);
    selectRow(form.lineGrid(), 1);
    form.pbTrainDown_Click();
    // One reply for each attempt to leave: No to the button, No to the close box, and Yes to the
    // last close at the end of the test.
    answers = {MsgBox::vbNo, MsgBox::vbNo, MsgBox::vbYes};
    QTest::mouseClick(button(form, "pbCancel"), Qt::LeftButton);
    form.close();
    EXPECT_EQ(messages, (QStringList{question, question}));
    EXPECT_EQ(titles.value(0), QStringLiteral("沿線名・駅名設定"));
    EXPECT_TRUE(form.isVisible());
    // 線01 was moved down from row 1 and must still be in row 2 after the two refusals.
    EXPECT_EQ(form.lineGrid()->TextMatrix(2, kName), QStringLiteral("線01"));  // the edit is kept
    EXPECT_EQ(fEstRailEx::DataModify(*form.workingCopy()), -1);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), -1);
}

TEST_F(RailEditorTest, NewReinsOptionIsStoredOnlyByOk) {
    load();
    struct Case {
        const char* what;
        bool ok;
        QString stored;
    };
    for (const Case& c : {Case{"cancel", false, QStringLiteral("<none>")}, Case{"ok", true, QStringLiteral("1")}}) {
        SCOPED_TRACE(c.what);
        fEstRailEx form;
        form.setReinsType(0);
        open(form);
        auto* check = form.findChild<VbCheckBox*>(QStringLiteral("chkNewReins"));
        check->click();
        EXPECT_EQ(form.ReinsType(), QStringLiteral("2"));
        // The name dialog now works by name: an empty code becomes 9999.
        answerDialog(QStringLiteral("東西線"), QString());
        form.pbTrainAdd_Click();
        // Row 1 in both passes, because the line added in the first one stayed in that window's
        // working copy and after is still empty.
        EXPECT_EQ(form.lineGrid()->TextMatrix(1, kValue), QStringLiteral("9999"));
        if (c.ok) {
            form.pbOk_Click();
        } else {
            // The added line is a pending change, so this Cancel does ask.
            answers = {MsgBox::vbYes};
            form.pbCancel_Click();
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(useNewReins(), c.stored);
    }
    // Stored 1: the next opening starts ticked, with type 2; unticking gives the area back.
    fEstRailEx form;
    form.setReinsType(1);
    open(form);
    auto* check = form.findChild<VbCheckBox*>(QStringLiteral("chkNewReins"));
    EXPECT_EQ(check->value(), 1);
    // The stored tick overrides the area type 1 given above; the type itself is kept, which is why
    // unticking brings back "1".
    EXPECT_EQ(form.ReinsType(), QStringLiteral("2"));
    check->setValue(0);
    EXPECT_EQ(form.ReinsType(), QStringLiteral("1"));
    form.pbOk_Click();
    // Unticking is stored as "0"; the key is not removed.
    EXPECT_EQ(useNewReins(), QStringLiteral("0"));
}

TEST_F(RailEditorTest, OkOnAFileThatRefusesTheOptionSaysSoAndStaysOpen) {
    load();
    fEstRailEx form;
    form.setReinsType(0);
    open(form);
    form.findChild<VbCheckBox*>(QStringLiteral("chkNewReins"))->click();
    messages.clear();
    {
        // The file refuses writing only while this object lives, so the block around it limits the
        // refusal to the first click on OK.
        RefusedSettingsFile refused(AppEnv::nativePath(SettingsPaths::sysCfgFile()));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("pbOk")), Qt::LeftButton);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("75"))) << messages[0].toStdString();
    // A failed write must not close the window, or the tick would be lost without a second chance
    // to store it.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(useNewReins(), QStringLiteral("<none>"));
    // The refusal has ended, and the tick survived the failed attempt, so the same button now
    // stores it and closes.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("pbOk")), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(useNewReins(), QStringLiteral("1"));
}

// The editor takes the words the settings window holds, not the stored ones.
TEST_F(RailEditorTest, AddedLineAndStationAreSavedThroughTheSettingsSave) {
    // The word is global and the fixture does not restore it, so the test keeps a copy and puts it
    // back right after Edit, before an assertion could end the test early.
    const QString savedTrain = ConfigSetting.TrainNm;
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    setCounter(5);
    load();
    QString caption;
    // Queued before Edit blocks. The calls to answerDialog() inside queue further timers, which
    // fire in the name dialogs opened on top of the editor.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<fEstRailEx*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "the editor is not open";
            return;
        }
        caption = form->windowTitle();
        answerDialog(QStringLiteral("山手線"), QStringLiteral("0001"));
        form->pbTrainAdd_Click();
        tabs(*form)->setSelectedKey(QStringLiteral("Code"));
        answerDialog(QStringLiteral("渋谷"), QStringLiteral("01"));
        form->pbStationAdd_Click();
        form->pbOk_Click();
    });
    // The given word 路線 differs from the 沿線 in ConfigSetting, so the caption shows which one was
    // used. The empty station word falls back to 駅.
    EXPECT_EQ(RailLineSettings::Edit(nullptr, after, {QStringLiteral("路線"), QString()}), 0);
    ConfigSetting.TrainNm = savedTrain;
    EXPECT_EQ(caption, QStringLiteral("路線名・駅名設定"));
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("路線名追加"), QStringLiteral("駅名追加")}));
    ASSERT_TRUE(RailLineSettings::Save(*before, *after));

    // The line takes its number from the counter, which was 5 and must stand at 6 after the save.
    // Station numbers start at 1 within the line.
    EXPECT_EQ(count(QStringLiteral("SELECT 沿線番号 FROM 沿線マスタ WHERE 沿線名='山手線' AND レインズ沿線番号='0001'")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM 駅名マスタ WHERE 沿線番号=5 AND 駅番号=1 AND 駅名='渋谷' "
                                   "AND レインズ駅番号='01' AND HP表示=-1 AND HP表示J=-1")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT 沿線オートNo FROM 共通定義マスタ")), 6);
}

TEST_F(RailEditorTest, CancelledEditorDropsTheChangesSinceTheLoad) {
    twelveLines();
    load();
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<fEstRailEx*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->lineGrid()->Select(1, 1);
        // Makes a real change first, so that there is something to drop and Cancel asks its
        // question, answered with Yes.
        form->pbTrainDown_Click();
        answers = {MsgBox::vbYes};
        form->pbCancel_Click();
    });
    EXPECT_EQ(RailLineSettings::Edit(nullptr, after, RailLineSettings::Words::stored()), -1);
    // The move happened in the working copy only. The tree given to Edit must come back without
    // marks and with all twelve lines.
    EXPECT_EQ(fEstRailEx::DataModify(*after), 0);
    EXPECT_EQ(after->GroupItems().Count(), 12);
}

} // namespace
