// The send and start date change of a registration: the allowed periods, the shift
// of the later sends, the questions, refusals, and a failed change rolled back.
#include "StepmailFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/dialogs/MessageService.h"
#include "stepmail/presend/fStpDateChg.h"
#include "support/ForcedFailure.h"

namespace {

QString U(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Text that does not fit the pattern gives an invalid QDateTime rather than an error, so callers
// must pass the full form, such as "2011/09/14 15:00".
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy/MM/dd HH:mm"));
}

} // namespace

// Gives each test one registration with a sent step and three planned ones, and drives the real
// dialog against it. Tests pass their clicks to run(), which executes them inside ShowDlg; message
// boxes are recorded in boxes instead of being shown. Afterwards planned() and registration() read
// the database back, including the update stamps, so a test can tell a rewritten row from an
// untouched one.
class DateChange : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        // Replies are taken from answers in order, and once it is empty the reply is Yes. With
        // answers = {vbNo} the first question gets No and a second one would get Yes.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answers.isEmpty() ? int(MsgBox::vbYes) : answers.takeFirst();
        });
        // Start 2011/09/01; step 1 sent, steps 2 to 4 planned, each at its own hour.
        listId = addRegistration(7, addScenario(U(u"秋の案内")), 1);
        exec(QStringLiteral("UPDATE 配信顧客リスト SET 開始日時='2011/09/01 00:00:00' WHERE 顧客リストID=?"),
             {listId});
        addSent(listId, 1, QStringLiteral("2011/09/04 09:00:00"));
        // The differing hours let the shift tests see that a moved step keeps its own time of day
        // instead of taking over that of the chosen step.
        addPlanned(listId, 2, QStringLiteral("2011/09/11 10:00:00"));
        addPlanned(listId, 3, QStringLiteral("2011/09/18 11:00:00"));
        addPlanned(listId, 4, QStringLiteral("2011/09/25 12:00:00"));
    }
    // Both hooks are static and outlive the test, while their lambdas refer to this fixture, so
    // they are cleared before it goes away.
    void TearDown() override {
        fStpDateChg::setShowHook({});
        MsgBox::setHandler({});
        StepmailFixture::TearDown();
    }

    // Opens the dialog; during it, act works on the loaded dialog.
    bool run(int mode, int serial, const std::function<void(fStpDateChg&)>& act = {}) {
        // shown is set just when ShowDlg gets as far as the hook, which is how the refusal test
        // knows that no dialog appeared. It is not reset here, so a test that runs several cases
        // has to clear it between them.
        fStpDateChg::setShowHook([&](fStpDateChg& d) {
            shown = true;
            if (act)
                act(d);
        });
        fStpDateChg dlg;
        // The mode is set before ShowDlg, which loads the dialog for it: 0 changes the send date
        // of the step given by serial, 1 changes the start date of the registration.
        dlg.setChangeMode(mode);
        return dlg.ShowDlg(listId, serial);
    }
    // Looks a control up by object name and type. A wrong name or type is reported with the name,
    // as the failure would otherwise not say which control was meant.
    template <class T> static T* ctl(fStpDateChg& d, const char* name) {
        T* c = d.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void pick(fStpDateChg& d, const QDateTime& when) {
        ctl<QDateEdit>(d, "dtpSendDate")->setDate(when.date());
        auto* hour = ctl<QDateTimeEdit>(d, "dtpTime");
        // Minutes are dropped, so 15:30 would be picked as 15:00. The hour picker keeps its own
        // date, because its range covers a single day and another date would be forced back into
        // it.
        hour->setDateTime(QDateTime(hour->date(), QTime(when.time().hour(), 0)));
    }
    // The stamp columns are read along with the times: a row the dialog rewrote ends in
    // "2016/06/14|tanaka", one it left alone in "~|".
    QStringList planned() {
        return rows(QStringLiteral(
                        "SELECT シリアルNo,送信日時,更新日時,更新者 FROM 配信予定リスト WHERE 顧客リストID=? "
                        "ORDER BY シリアルNo"),
                    {listId});
    }
    // A start at midnight comes back as the bare date, so the expected text is "2011/09/01"
    // although the column was set with a time.
    QStringList registration() {
        return rows(
            QStringLiteral("SELECT 開始日時,更新日時,更新者 FROM 配信顧客リスト WHERE 顧客リストID=?"),
            {listId});
    }

    int listId = 0;
    bool shown = false;
    QList<MsgBox::Request> boxes;
    QList<int> answers;
};

// The limits follow from the neighbouring sends. For step 2 the previous send of 09/04 09:00 plus
// one day gives 09/05 09:00, and the next one of 09/18 11:00 less one day gives 09/17 11:00. Step
// 1 has no previous send, so the start date takes that place.
TEST_F(DateChange, PeriodOfTheSendDate) {
    struct Case {
        int serial;
        bool keep;
        const char* lower;
        const char* upper;
        const char* period;
    };
    const Case cases[] = {
        // The sent first step starts at the start date.
        {1, false, "2011/09/01 00:00", "2011/09/10 10:00", "2011/09/01～2011/09/10"},
        // A middle step: one day after the previous send to one day before the next.
        {2, false, "2011/09/05 09:00", "2011/09/17 11:00", "2011/09/05～2011/09/17"},
        {3, false, "2011/09/12 10:00", "2011/09/24 12:00", "2011/09/12～2011/09/24"},
        // Keeping the later intervals lifts the upper limit; the last step has none.
        {2, true, "2011/09/05 09:00", "2999/12/31 23:59", "2011/09/05～2999/12/31"},
        {4, false, "2011/09/19 11:00", "2999/12/31 23:59", "2011/09/19～2999/12/31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        run(0, c.serial, [&](fStpDateChg& d) {
            EXPECT_TRUE(ctl<QCheckBox>(d, "chkSendKeep")->isChecked());
            if (!c.keep) {
                ctl<QCheckBox>(d, "chkSendKeep")->setChecked(false);
                // setChecked() emits no clicked signal, so the click handler is called by hand to
                // make the dialog work out its limits again.
                d.chkSendKeep_Click();
            }
            EXPECT_EQ(d.windowTitle(), U(u"配信日時変更 - ステップメール"));
            EXPECT_EQ(d.LowerBound().toString("yyyy/MM/dd HH:mm"), QString::fromLatin1(c.lower));
            EXPECT_EQ(d.UpperBound().toString("yyyy/MM/dd HH:mm"), QString::fromLatin1(c.upper));
            EXPECT_EQ(ctl<QLabel>(d, "labCanSendDate")->text(), QString::fromUtf8(c.period));
            EXPECT_EQ(ctl<QLabel>(d, "labStepNo")->text(), QString::number(c.serial));
            auto* date = ctl<QDateEdit>(d, "dtpSendDate");
            // The bounds carry a time of day but the picker is limited by their dates alone, so
            // the first and last day can both be chosen.
            EXPECT_EQ(date->minimumDate(), d.LowerBound().date());
            EXPECT_EQ(date->maximumDate(), d.UpperBound().date());
            EXPECT_EQ(date->date(), d.CurrentSendTime().date());
            // The hour picker limits the day, not the hour.
            auto* hour = ctl<QDateTimeEdit>(d, "dtpTime");
            EXPECT_EQ(hour->minimumTime(), QTime(0, 0));
            EXPECT_EQ(hour->maximumTime(), QTime(23, 59, 59));
            EXPECT_EQ(hour->time(), QTime(d.CurrentSendTime().time().hour(), 0));
        });
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// Step 2 goes from 09/11 to 09/14, a shift of three days, so step 3 moves from 09/18 to 09/21 and
// step 4 from 09/25 to 09/28. The new hour, 15:00, applies to step 2 alone.
TEST_F(DateChange, SendDateMovesTheLaterStepsByWholeDays) {
    const bool ok = run(0, 2, [&](fStpDateChg& d) {
        EXPECT_EQ(ctl<QLabel>(d, "labSendDate")->text(), QStringLiteral("2011/09/11 10:00"));
        pick(d, at("2011/09/14 15:00"));
        d.pbOk_Click();
    });
    EXPECT_TRUE(ok);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt,
              U(u"ステップNo 2 の配信日時を 2011/09/11 から 2011/09/14 に変更します。\r\nよろしいですか？"
                u"\r\n（指定ステップ以降の配信間隔は維持されます。）"));
    EXPECT_EQ(boxes[0].title, U(u"配信日時変更"));
    // The second button, No, is the default, so a hasty Enter on the question changes nothing.
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbYesNo | MsgBox::vbDefaultButton2 | MsgBox::vbQuestion);
    EXPECT_EQ(planned(), QStringList({U(u"2|2011/09/14 15:00:00|2016/06/14|tanaka"),
                                      U(u"3|2011/09/21 11:00:00|2016/06/14|tanaka"),
                                      U(u"4|2011/09/28 12:00:00|2016/06/14|tanaka")}));
}

TEST_F(DateChange, WithoutKeepOnlyTheChosenStepMoves) {
    run(0, 2, [&](fStpDateChg& d) {
        ctl<QCheckBox>(d, "chkSendKeep")->setChecked(false);
        d.chkSendKeep_Click();
        // Without keep the next send sets a limit: 09/13 is inside the period ending 09/17, so the
        // picker takes the date as it is.
        pick(d, at("2011/09/13 08:00"));
        d.pbOk_Click();
    });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(boxes[0].prompt.contains(U(u"維持")));
    EXPECT_EQ(planned(), QStringList({U(u"2|2011/09/13 08:00:00|2016/06/14|tanaka"),
                                      U(u"3|2011/09/18 11:00:00|~|"), U(u"4|2011/09/25 12:00:00|~|")}));
}

TEST_F(DateChange, HourOnlyChangeMovesNoOtherStep) {
    run(0, 2, [&](fStpDateChg& d) {
        // Same day, five hours later: the shift is counted in calendar days and comes to zero, yet
        // this still counts as a change that is asked about and saved.
        pick(d, at("2011/09/11 15:00"));
        d.pbOk_Click();
    });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(
        U(u"ステップNo 2 の配信日時を 2011/09/11 から 2011/09/11 に変更します。")));
    // The later steps are rewritten at their own times with new stamps.
    EXPECT_EQ(planned(), QStringList({U(u"2|2011/09/11 15:00:00|2016/06/14|tanaka"),
                                      U(u"3|2011/09/18 11:00:00|2016/06/14|tanaka"),
                                      U(u"4|2011/09/25 12:00:00|2016/06/14|tanaka")}));
}

TEST_F(DateChange, UnchangedDateReturnsTrueAndWritesNothing) {
    const QStringList before = planned();
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // True here means that OK was accepted, not that something was written: with nothing
        // changed the dialog closes without a question.
        EXPECT_TRUE(run(mode, mode == 0 ? 3 : 1, [](fStpDateChg& d) { d.pbOk_Click(); }));
    }
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(planned(), before);
    EXPECT_EQ(registration(), QStringList({QStringLiteral("2011/09/01|~|")}));
}

TEST_F(DateChange, NoAndCancelLeaveEverything) {
    const QStringList before = planned();
    answers = {MsgBox::vbNo};
    bool stillOpen = false;
    EXPECT_FALSE(run(0, 2, [&](fStpDateChg& d) {
        pick(d, at("2011/09/14 10:00"));
        d.pbOk_Click();
        // Read before pbCancel_Click, because a cancelled dialog reports the same values. Rejected
        // is also the result of a QDialog that nothing has closed yet, so here it shows that
        // answering No did not end the dialog.
        stillOpen = d.result() == QDialog::Rejected && !d.Result();
        d.pbCancel_Click();
    }));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(planned(), before);
}

// OK is no default button: Enter in a picker or on the check box saves nothing, asks
// nothing and leaves the dialog open.
TEST_F(DateChange, EnterInAPickerOrOnTheCheckBoxLeavesTheDialogOpen) {
    const struct {
        int mode;
        const char* control;
    } cases[] = {{0, "dtpSendDate"}, {0, "dtpTime"}, {0, "chkSendKeep"}, {1, "dtpStartDate"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.control);
        const QStringList before = planned();
        const QStringList started = registration();
        bool stayed = false;
        bool keep = false;
        EXPECT_FALSE(run(k.mode, k.mode == 1 ? 1 : 2, [&](fStpDateChg& d) {
            // The dialog has to be visible for the isVisible() check below to mean anything.
            d.show();
            // A change is left pending first. With unchanged dates OK would write and ask nothing,
            // and an Enter that pressed it would leave fewer traces.
            if (k.mode == 1)
                ctl<QDateEdit>(d, "dtpStartDate")->setDate(QDate(2011, 9, 3));
            else
                pick(d, at("2011/09/14 10:00"));
            auto* control = ctl<QWidget>(d, k.control);
            control->setFocus();
            // Return and the keypad's Enter are separate key codes in Qt, so both are tried.
            QTest::keyClick(control, Qt::Key_Return);
            QTest::keyClick(control, Qt::Key_Enter);
            stayed = d.isVisible();
            keep = ctl<QCheckBox>(d, "chkSendKeep")->isChecked();
            QTest::mouseClick(ctl<QPushButton>(d, "pbCancel"), Qt::LeftButton);
        }));
        EXPECT_TRUE(stayed) << "Enter pressed OK";
        EXPECT_TRUE(keep) << "Enter changed the check box";
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(planned(), before);
        EXPECT_EQ(registration(), started);
    }
}

// Each picker is one stop: Tab and Shift+Tab leave it at once, from whichever part of the
// date the caret is in, and the value stays.
TEST_F(DateChange, TabLeavesAPickerAtOnce) {
    const struct {
        int mode;
        const char* from;
        Qt::Key key;
        QDateTimeEdit::Section section;
        const char* to;
    } cases[] = {{0, "dtpSendDate", Qt::Key_Tab, QDateTimeEdit::YearSection, "dtpTime"},
                 {0, "dtpSendDate", Qt::Key_Tab, QDateTimeEdit::MonthSection, "dtpTime"},
                 {0, "dtpTime", Qt::Key_Tab, QDateTimeEdit::HourSection, "chkSendKeep"},
                 {0, "dtpTime", Qt::Key_Backtab, QDateTimeEdit::HourSection, "dtpSendDate"},
                 {0, "chkSendKeep", Qt::Key_Backtab, QDateTimeEdit::NoSection, "dtpTime"},
                 {1, "dtpStartDate", Qt::Key_Tab, QDateTimeEdit::MonthSection, "pbOk"},
                 {1, "dtpStartDate", Qt::Key_Backtab, QDateTimeEdit::DaySection, "pbCancel"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " " + std::to_string(int(k.key)) + " " + std::to_string(int(k.section)));
        QString reached;
        QString sendDay;
        QString startDay;
        run(k.mode, k.mode == 1 ? 1 : 2, [&](fStpDateChg& d) {
            d.show();
            d.activateWindow();
            // Keyboard focus belongs to the active window, so focusWidget() can be relied on only
            // once this one has become active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            auto* from = ctl<QWidget>(d, k.from);
            from->setFocus();
            // The check box is no QDateTimeEdit, so the cast gives null and no section is set for
            // it.
            if (auto* date = qobject_cast<QDateTimeEdit*>(from); date && k.section != QDateTimeEdit::NoSection)
                date->setCurrentSection(k.section);
            // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
            QTest::keyClick(from, k.key, k.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            // With no focus widget reached stays empty, and the comparison below fails instead of
            // a null pointer being used.
            if (QWidget* focus = QApplication::focusWidget())
                reached = focus->objectName();
            sendDay = ctl<QDateEdit>(d, "dtpSendDate")->date().toString(Qt::ISODate);
            startDay = ctl<QDateEdit>(d, "dtpStartDate")->date().toString(Qt::ISODate);
            d.pbCancel_Click();
        });
        EXPECT_EQ(reached, QString::fromUtf8(k.to));
        if (k.mode == 1)
            EXPECT_EQ(startDay, QStringLiteral("2011-09-01"));
        else
            EXPECT_EQ(sendDay, QStringLiteral("2011-09-11"));
    }
}

TEST_F(DateChange, GapInTheSerialNumbersEndsTheShift) {
    // Step 4 becomes 5, leaving the serials 2, 3, 5. The shift goes from 2 to 3, finds no 4 and
    // stops, so 5 keeps its time and its empty stamps although it is sent later.
    exec(QStringLiteral("UPDATE 配信予定リスト SET シリアルNo=5 WHERE 顧客リストID=? AND シリアルNo=4"),
         {listId});
    run(0, 2, [&](fStpDateChg& d) {
        pick(d, at("2011/09/12 10:00"));
        d.pbOk_Click();
    });
    EXPECT_EQ(planned(),
              QStringList({U(u"2|2011/09/12 10:00:00|2016/06/14|tanaka"),
                           U(u"3|2011/09/19 11:00:00|2016/06/14|tanaka"), U(u"5|2011/09/25 12:00:00|~|")}));
}

TEST_F(DateChange, LowerBoundAfterTheCurrentSendOpensClamped) {
    // Step 2 lies on the day of step 3 but earlier: step 3's period begins the day after.
    exec(QStringLiteral("UPDATE 配信予定リスト SET 送信日時='2011/09/18 08:00:00' WHERE シリアルNo=2"));
    EXPECT_TRUE(run(0, 3, [&](fStpDateChg& d) {
        // Step 2 at 09/18 08:00 plus one day gives this bound, which lies after step 3's own send
        // at 09/18 11:00. The date is pushed up to 09/19 while the hour stays at 11.
        EXPECT_EQ(d.LowerBound(), at("2011/09/19 08:00"));
        EXPECT_EQ(ctl<QDateEdit>(d, "dtpSendDate")->date(), QDate(2011, 9, 19));
        EXPECT_EQ(ctl<QDateTimeEdit>(d, "dtpTime")->time(), QTime(11, 0));
        // Nothing was picked, but the clamped date already differs from the stored one, so OK asks
        // and saves. The one-day shift carries step 4 from 09/25 to 09/26.
        d.pbOk_Click();
    }));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(planned().value(1), U(u"3|2011/09/19 11:00:00|2016/06/14|tanaka"));
    EXPECT_EQ(planned().value(2), U(u"4|2011/09/26 12:00:00|2016/06/14|tanaka"));
}

TEST_F(DateChange, StartDateMovesEveryPlannedSend) {
    EXPECT_TRUE(run(1, 1, [&](fStpDateChg& d) {
        EXPECT_EQ(d.windowTitle(), U(u"開始日時変更 - ステップメール"));
        EXPECT_EQ(ctl<QLabel>(d, "labStartDate")->text(), QStringLiteral("2011/09/01"));
        EXPECT_EQ(ctl<QLabel>(d, "labCanStartDate")->text(), U(u"2000/01/01～2999/12/31"));
        // isVisibleTo() tells whether the box would show along with the dialog; isVisible() would
        // be false for any control while the dialog itself is not shown.
        EXPECT_FALSE(ctl<QCheckBox>(d, "chkStartKeep")->isVisibleTo(&d));
        // Moving the start from 09/01 to 09/05 is a shift of four days, so the planned sends go
        // from 09/11, 09/18 and 09/25 to 09/15, 09/22 and 09/29 at their own hours.
        ctl<QDateEdit>(d, "dtpStartDate")->setDate(QDate(2011, 9, 5));
        d.pbOk_Click();
    }));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, U(u"開始日時を 2011/09/01 から 2011/09/05 に変更します。\r\nよろしいですか？"
                                 u"\r\n（各ステップの配信間隔は維持されます。）"));
    EXPECT_EQ(boxes[0].title, U(u"開始日時変更"));
    EXPECT_EQ(registration(), QStringList({QStringLiteral("2011/09/05|2016/06/14|tanaka")}));
    EXPECT_EQ(planned(), QStringList({U(u"2|2011/09/15 10:00:00|2016/06/14|tanaka"),
                                      U(u"3|2011/09/22 11:00:00|2016/06/14|tanaka"),
                                      U(u"4|2011/09/29 12:00:00|2016/06/14|tanaka")}));
    // The send already made keeps its time.
    EXPECT_EQ(rows(QStringLiteral("SELECT 送信日時 FROM 配信履歴リスト")),
              QStringList({"2011/09/04 09:00:00"}));
}

TEST_F(DateChange, SendsWithoutASendTimeAreRefused) {
    struct Case {
        const char* label;
        int mode;
        int serial;
        QString change;
    };
    // The changes add up: each case runs on the data the earlier ones left behind, so the order of
    // the rows matters.
    const Case cases[] = {
        {"unknown serial", 0, 9, QString()},
        {"start date mode without a start", 1, 1, QStringLiteral("UPDATE 配信顧客リスト SET 開始日時=Null")},
        {"send date mode", 0, 2, QStringLiteral("UPDATE 配信予定リスト SET 送信日時=Null")},
        {"start date mode", 1, 1, QStringLiteral("UPDATE 配信履歴リスト SET 送信日時=Null")},
        {"no sends at all", 1, 1, QStringLiteral("DELETE FROM 配信履歴リスト")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        boxes.clear();
        shown = false;
        if (!c.change.isEmpty())
            exec(c.change);
        EXPECT_FALSE(run(c.mode, c.serial, [](fStpDateChg& d) { d.pbOk_Click(); }));
        // The refusal comes before the dialog is shown, so the OK click passed to run() is never
        // reached.
        EXPECT_FALSE(shown);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, U(u"配信データが見つかりません。"));
        // The title is the one for the send date in both modes, unlike the questions, which have a
        // title for each mode.
        EXPECT_EQ(boxes[0].title, U(u"配信日時変更"));
        EXPECT_EQ(boxes[0].buttons, MsgBox::vbExclamation | MsgBox::vbOKOnly);
    }
}

TEST_F(DateChange, FailureAtTheSecondUpdateRollsBackAndKeepsTheDialog) {
    // The forced failure hits the update of step 3. In send date mode step 2 comes before it, so
    // there is already a write to undo. It stays in force for both modes.
    failWritesWhen(db, QStringLiteral("配信予定リスト"), "UPDATE", QStringLiteral("NEW.シリアルNo=3"));
    const QStringList before = planned();
    const QStringList beforeStart = registration();
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        boxes.clear();
        bool stayed = false;
        EXPECT_FALSE(run(mode, mode == 0 ? 2 : 1, [&](fStpDateChg& d) {
            if (mode == 0)
                pick(d, at("2011/09/14 10:00"));
            else
                ctl<QDateEdit>(d, "dtpStartDate")->setDate(QDate(2011, 9, 5));
            d.pbOk_Click();
            stayed = !d.Result() && d.result() == QDialog::Rejected;
        }));
        EXPECT_TRUE(stayed);
        // The first box is the question, answered Yes by default; the second reports the failed
        // save.
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[1].title, U(u"保存失敗"));
        EXPECT_TRUE(boxes[1].prompt.startsWith(U(u"ErrNumber："))) << boxes[1].prompt.toStdString();
        EXPECT_TRUE(boxes[1].prompt.contains(U(u"\r\nErrDescription：")));
        EXPECT_EQ(boxes[1].buttons & MsgBox::vbCritical, MsgBox::vbCritical);
        // The rows are compared with their stamps, so an update that survived the rollback would
        // show even if its send time were unchanged.
        EXPECT_EQ(planned(), before);
        EXPECT_EQ(registration(), beforeStart);
    }
}
