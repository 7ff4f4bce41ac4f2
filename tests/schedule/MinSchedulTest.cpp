// The compact schedule editor driven offscreen by its controls' names: new and
// existing entries, numbering against another process, times, the done toggle, the
// sent-property list and the input rules.
#include "schedule/ScheduleFixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QToolButton>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core_inputaids/InputTestHelpers.h"
#include "support/ForcedFailure.h"
#include "support/TopLevelWindows.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/CustList.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "schedule/ISchedulReload.h"
#include "schedule/SchedulCustQuery.h"
#include "schedule/fMinSchedul.h"
#include "schedule/mSchedul.h"
#include "schedule/master/fSchedular.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Plays the window that opened the editor. It is both a widget and a reload target, because
// SubLoad takes one pointer for the two roles.
class Caller : public QWidget, public ISchedulReload {
public:
    void ReloadSchedul() override { ++reloads; }
    int reloads = 0;
};

// One call of the property opener, kept so that a test can check which property was asked for, in
// which mode and by which window.
struct Opened {
    qint32 number;
    bool readOnly;
    QWidget* owner;
};

class MinSchedul : public ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        // New entries take their hour and minute from this clock, hence the 09 and 10 expected
        // below.
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 10)));
        ConfigSetting.BCodeMode = 0;
        // The query is a global. One left over from another test would replace the customer list
        // that the editor builds from the register.
        SchedulCustQuery.clear();
        // The readings decide the order of the customer list: サトウ, スズキ, ヤマダ puts customers 2, 5
        // and 1 in that order. Customer 6 has kind 1 and is there to show that the register list
        // leaves it out.
        exec(QStringLiteral("UPDATE 顧客マスタ SET 顧客種別 = 0, 氏名フリガナ = IIf(顧客番号 = 1, 'ヤマダ', 'サトウ')"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名, 氏名フリガナ) VALUES (5, 0, '鈴木', 'スズキ')"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名, 氏名フリガナ) VALUES (6, 1, '高橋', 'タカハシ')"));
        // The opener captures this fixture, so TearDown has to replace it before the fixture is
        // gone. Returning null means that no property window was created.
        fMinSchedul::setPropertyOpener([this](qint32 no, bool readOnly, QWidget* owner) -> QWidget* {
            opened << Opened{no, readOnly, owner};
            return nullptr;
        });
    }
    void TearDown() override {
        // Deleting one window may take another with it. The QPointer is then null, and deleting
        // null does nothing.
        for (const QPointer<fMinSchedul>& w : TestWindows::topLevel<fMinSchedul>())
            delete w.data();
        QApplication::processEvents();
        fMinSchedul::setPropertyOpener({});
        ConfigSetting.BCodeMode = 0;
        ScheduleFixture::TearDown();
    }
    // A new entry of customer 5 on 2026/06/20, or one without a customer.
    static cSchedul newEntry(bool withCustomer = true) {
        // No schedule number is given; the editor works it out from the customer's highest one.
        cSchedul e;
        if (withCustomer) {
            e.CustNo = QStringLiteral("5");
            e.CustName = QStringLiteral("鈴木");
        }
        e.SchedulDay = QStringLiteral("2026/06/20");
        return e;
    }
    cSchedul stored(int number, int customer = 5) {
        cSchedul e;
        // An empty text means that the record was read; anything else fails the test at this
        // point.
        EXPECT_EQ(mSchedul::ReadSchedulRecord(db, e, QString::number(number), QString::number(customer)), "");
        return e;
    }
    // The entry is taken by value, so a test can alter its own copy and open it again. The window
    // lives on the heap because it deletes itself after closing. With false as last argument
    // SubLoad does not wait for the user and returns 0 at once.
    fMinSchedul* open(cSchedul e, int mode = 0) {
        auto* w = new fMinSchedul;
        w->setInstanceMode(mode);
        EXPECT_EQ(w->SubLoad(&caller, e, false), 0);
        return w;
    }
    template <class T = QWidget>
    static T* c(fMinSchedul* w, const char* name) {
        // A misspelt name is reported here with its text, before the null pointer is used.
        T* found = w->ctl<T>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // An empty text leaves that part of the time unchosen.
    static void setTime(fMinSchedul* w, const QString& hour, const QString& minute) {
        auto* h = c<VbComboBox>(w, "CombHour");
        auto* m = c<VbComboBox>(w, "CombMinute");
        h->setListIndex(h->findText(hour));
        m->setListIndex(m->findText(minute));
    }
    // Joining prompt and title lets one comparison check the number of boxes, their order and both
    // texts.
    QStringList prompts() const {
        QStringList out;
        for (const MsgBox::Request& r : boxes)
            out << r.prompt + u'|' + r.title;
        return out;
    }
    static void doubleClickRow(FlexGrid* grid, int row) {
        // The header is row 0 of the grid but no row of the model, so grid row 2 is model row 1.
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, 0)).center();
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // TearDown deletes the editors before the members are destroyed, so the pointer given to
    // SubLoad stays valid for as long as they exist.
    Caller caller;
    QList<Opened> opened;
};

} // namespace

TEST_F(MinSchedul, NewEntryIsNumberedSavedAndRefreshesTheScheduleWindow) {
    entry(5, 3);
    // The schedule window, loaded on the month of the entry.
    QPointer<fSchedular> schedular = fSchedular::SubLoad(nullptr, QString());
    ASSERT_FALSE(schedular.isNull());
    // A failed ASSERT returns from the test at once. The destructor closes the schedule window on
    // that path too, and the QPointer covers the case where it has already gone.
    struct Closer {
        QPointer<fSchedular>& w;
        ~Closer() {
            if (w)
                w->close();
            QApplication::processEvents();
        }
    } closer{schedular};
    // Reads the calendar anew at each call, so the same check can prove the entry absent before
    // the save and present after it.
    const auto shown = [&] {
        for (const auto& row : schedular->CalendarCells())
            for (const auto& cell : row)
                for (const fSchedular::CellSchedulEntry& e : cell)
                    if (e.CustNo == u"5" && e.SchedulNo == u"4")
                        return true;
        return false;
    };
    EXPECT_FALSE(shown());
    caller.show();
    fMinSchedul* w = open(newEntry());
    QPointer<fMinSchedul> alive(w);
    // The customer has one entry, numbered 3. The next number is the highest plus one, 4, not the
    // count plus one.
    EXPECT_EQ(c<VbTextBox>(w, "TxSchedulNo")->text(), "4");
    // The given customer is locked, not greyed: shown and in the focus chain.
    EXPECT_TRUE(c<VbComboBox>(w, "CombCust")->locked());
    EXPECT_TRUE(c<QWidget>(w, "CombCust")->isEnabled());
    EXPECT_EQ(c<VbComboBox>(w, "CombHour")->text(), "09");
    EXPECT_EQ(c<VbComboBox>(w, "CombMinute")->text(), "10");
    // An unsaved entry cannot be marked done, and this one names no sent properties, so the button
    // and the property list stay out of sight.
    EXPECT_TRUE(c<QWidget>(w, "ssCope")->isHidden());
    EXPECT_TRUE(c<QWidget>(w, "VsBukken")->isHidden());
    EXPECT_EQ(w->windowTitle(), "06/20 ");

    c<VbComboBox>(w, "CombAction")->setListIndex(2);
    setTime(w, QStringLiteral("10"), QStringLiteral("30"));
    c<VbTextBox>(w, "TxSchedulName")->setText(QStringLiteral("内見"));
    c<QPushButton>(w, "ssSave")->click();
    // Read before events are processed: the window has closed itself and is deleted once they run,
    // after which w must not be used.
    EXPECT_EQ(w->EditResult(), fMinSchedul::Added);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュールNo, スケジュール名, 予定日, 指定時間, アクションNo FROM スケジュールマスタ "
                                  "WHERE 顧客番号 = 5 ORDER BY スケジュールNo")),
              QStringList({u"3|予定|||0"_qs, u"4|内見|2026/06/20|10:30|2"_qs}));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].action, "完了");
    EXPECT_EQ(QStringList({logged[0].func[0], logged[0].func[1], logged[0].func[2], logged[0].func[3]}),
              QStringList({u"スケジュール"_qs, u"No-4"_qs, u"鈴木"_qs, u"内見"_qs}));
    // The schedule window was reloaded: its calendar holds the new entry.
    ASSERT_FALSE(schedular.isNull());
    EXPECT_TRUE(shown());
    // With the schedule window open the reload goes there, and the caller gets none although it is
    // visible. The toggle tests, with no schedule window, count one.
    EXPECT_EQ(caller.reloads, 0);
}

// Inserts entry 4 of customer 5 from another process.
TEST(MinSchedulWorker, InsertsEntryFour) {
    // Only useful as a child process of the next test. In an ordinary run the variable is not set
    // and the test skips itself, so no row is inserted into whatever database is current.
    if (qEnvironmentVariableIsEmpty("MINSCHEDUL_WORKER"))
        GTEST_SKIP();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, スケジュール名) VALUES (5, 4, '他の予定')"));
    db.close();
}

TEST_F(MinSchedul, ANumberTakenMeanwhileGivesTheNewEntryTheNextOne) {
    entry(5, 3);
    fMinSchedul* w = open(newEntry());
    // The number shown at opening is a proposal and reserves nothing, which is what makes the
    // collision possible.
    ASSERT_EQ(c<VbTextBox>(w, "TxSchedulNo")->text(), "4");
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the child at this test's temporary folder, so that both processes open the same
    // database.
    env.insert(QStringLiteral("Q5TAV_FOLDER"), folder.folder());
    env.insert(QStringLiteral("MINSCHEDUL_WORKER"), QStringLiteral("1"));
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::MergedChannels);
    // The test program starts itself, filtered to the worker test, so no separate helper program
    // is needed.
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MinSchedulWorker.*")});
    // A child that hangs fails the test after 60 seconds instead of blocking the run.
    ASSERT_TRUE(other.waitForFinished(60000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAll().toStdString();

    c<VbTextBox>(w, "TxSchedulName")->setText(QStringLiteral("自分の予定"));
    c<QPushButton>(w, "ssSave")->click();
    // The save found 4 taken and moved on to 5. The box shows the number really stored, and the
    // other process's row is kept as it was.
    EXPECT_EQ(c<VbTextBox>(w, "TxSchedulNo")->text(), "5");
    EXPECT_EQ(w->EditResult(), fMinSchedul::Added);
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュールNo, スケジュール名 FROM スケジュールマスタ WHERE 顧客番号 = 5 "
                                  "ORDER BY スケジュールNo")),
              QStringList({u"3|予定"_qs, u"4|他の予定"_qs, u"5|自分の予定"_qs}));
}

// A stored time text and what the two lists should show for it.
struct TimeCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    QString stored;
    QString hour;
    QString minute;
};

class StoredTimes : public MinSchedul, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(StoredTimes, ShowInTheHourAndMinuteLists) {
    const TimeCase& t = GetParam();
    entry(5, 1, QStringLiteral("2026/06/20"), QString(), t.stored);
    fMinSchedul* w = open(stored(1));
    EXPECT_EQ(c<VbComboBox>(w, "CombHour")->text(), t.hour);
    EXPECT_EQ(c<VbComboBox>(w, "CombMinute")->text(), t.minute);
}

// The hour list runs from 01 to 24, so "00:15" leaves the hour blank but still shows minute 15.
// "9:30" lacks the leading zero and fills neither list, and neither does a text without numbers.
INSTANTIATE_TEST_SUITE_P(Times, StoredTimes,
                         ::testing::Values(TimeCase{"morning", u"09:30"_qs, u"09"_qs, u"30"_qs},
                                           TimeCase{"hourZero", u"00:15"_qs, u""_qs, u"15"_qs},
                                           TimeCase{"lastHour", u"23:59"_qs, u"23"_qs, u"59"_qs},
                                           TimeCase{"midnight", u"24:00"_qs, u"24"_qs, u"00"_qs},
                                           TimeCase{"shortText", u"9:30"_qs, u""_qs, u""_qs},
                                           TimeCase{"noNumber", u"ab:cd"_qs, u""_qs, u""_qs},
                                           TimeCase{"none", u""_qs, u""_qs, u""_qs}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinSchedul, AMemoOnlySaveKeepsAMidnightTime) {
    // The hour 00 has no list entry, so the lists show a blank hour and minute 15. A save that
    // rebuilt the time from them would lose "00:15"; an untouched time must be stored as it was.
    entry(5, 1, QStringLiteral("2026/06/20"), QString(), QStringLiteral("00:15"), 1);
    fMinSchedul* w = open(stored(1));
    c<VbTextArea>(w, "TxMessage")->setText(QStringLiteral("追記"));
    c<QPushButton>(w, "ssSave")->click();
    EXPECT_EQ(prompts(), QStringList({u"スケジュールを変更してもよろしいですか？|スケジュール変更確認"_qs}));
    EXPECT_EQ(w->EditResult(), fMinSchedul::Changed);
    EXPECT_EQ(rows(QStringLiteral("SELECT 指定時間, メモ, アクションNo, 予定日 FROM スケジュールマスタ WHERE 顧客番号 = 5")),
              QStringList({u"00:15|追記|1|2026/06/20"_qs}));
}

// An hour without its minute is refused with a message, for a new entry and for a
// stored one: the chosen hour is never dropped, a stored time never erased.
TEST_F(MinSchedul, AnHourWithoutMinuteIsRefusedAndStoresNothing) {
    const QString refused = u"指定時間の分が選択されていません。\n時間を指定する場合は分も選択してください。|指定時間未選択"_qs;
    fMinSchedul* w = open(newEntry());
    setTime(w, QStringLiteral("10"), QString());
    // Even a consenting answer must not get the entry stored: this box is a refusal, not a
    // question.
    answer = MsgBox::vbOK;
    c<QPushButton>(w, "ssSave")->click();
    EXPECT_EQ(prompts(), QStringList{refused});
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM スケジュールマスタ")).isEmpty());
    EXPECT_TRUE(w->isVisible());
    w->close();

    entry(5, 1, QStringLiteral("2026/06/20"), QString(), QStringLiteral("09:30"), 1);
    // Drops the first refusal, so that the next comparison sees only the box of the second save.
    boxes.clear();
    w = open(stored(1));
    setTime(w, QStringLiteral("10"), QString());
    c<QPushButton>(w, "ssSave")->click();
    EXPECT_EQ(prompts(), QStringList{refused});
    EXPECT_EQ(rows(QStringLiteral("SELECT 指定時間 FROM スケジュールマスタ WHERE 顧客番号 = 5")), QStringList({u"09:30"_qs}));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MinSchedul, ANewEntryOpenedJustAfterMidnightStartsWithoutAnHourAndAsks) {
    // Five past midnight has hour 00, which the list does not offer, so the default time is
    // incomplete from the start.
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(0, 5)));
    fMinSchedul* w = open(newEntry());
    EXPECT_EQ(c<VbComboBox>(w, "CombHour")->text(), "");
    EXPECT_EQ(c<VbComboBox>(w, "CombMinute")->text(), "05");
    answer = MsgBox::vbOK;
    c<QPushButton>(w, "ssSave")->click();
    // A missing hour is treated differently from a missing minute: the editor asks whether to
    // store the entry without a time, and on OK the lone minute 05 is dropped.
    EXPECT_EQ(prompts(), QStringList({u"時間指定をしないとお知らせすることができません。\n時間指定せずに登録しても宜しいですか？|時間指定無し確認"_qs}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 指定時間 FROM スケジュールマスタ")), QStringList({u""_qs}));
}

TEST_F(MinSchedul, AStoredMidnightTimeIsKeptBySavingAgain) {
    // Unlike 00, the hour 24 is in the list, so this time can be shown in full and must come back
    // unchanged.
    entry(5, 1, QStringLiteral("2026/06/20"), QString(), QStringLiteral("24:30"), 1);
    fMinSchedul* w = open(stored(1));
    c<VbTextArea>(w, "TxMessage")->setText(QStringLiteral("追記"));
    c<QPushButton>(w, "ssSave")->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT 指定時間 FROM スケジュールマスタ WHERE 顧客番号 = 5")), QStringList({u"24:30"_qs}));
}

TEST_F(MinSchedul, ADoneEntryAllowsOnlyTheMemoAndStillAsks) {
    entry(5, 2, QStringLiteral("2026/06/10"), QStringLiteral("2026/06/11"), QStringLiteral("10:00"), 1, QStringLiteral("済"));
    fMinSchedul* w = open(stored(2));
    // Greying the frame locks all inputs inside it at once. The memo lies outside, which is why it
    // can still be edited.
    EXPECT_FALSE(c<QWidget>(w, "frmInput")->isEnabled());
    EXPECT_TRUE(c<QWidget>(w, "TxMessage")->isEnabled());
    EXPECT_EQ(c<QPushButton>(w, "ssCope")->text(), "　未対応に戻す");
    EXPECT_FALSE(c<QPushButton>(w, "ssCope")->icon().isNull());
    // For a done entry the planned day is shown as plain text in place of the date picker; an open
    // entry has it the other way round.
    EXPECT_FALSE(c<QWidget>(w, "TxSchedulDay")->isHidden());
    EXPECT_TRUE(c<QWidget>(w, "dtPick")->isHidden());
    EXPECT_EQ(c<VbTextBox>(w, "TxTanou")->text(), "2026/06/11");
    c<VbTextArea>(w, "TxMessage")->setText(QStringLiteral("後日談"));
    c<QPushButton>(w, "ssSave")->click();
    EXPECT_EQ(prompts(), QStringList({u"スケジュールを変更してもよろしいですか？|スケジュール変更確認"_qs}));
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュール名, 予定日, 対応日, 指定時間, メモ FROM スケジュールマスタ")),
              QStringList({u"済|2026/06/10|2026/06/11|10:00|後日談"_qs}));
}

TEST_F(MinSchedul, AnOpenEntryEditsItsDayAndIsMarkedDone) {
    entry(5, 2, QStringLiteral("2026/06/10"), QString(), QStringLiteral("10:00"), 1, QStringLiteral("電話する"));
    // Set beforehand, so that the False read at the end can only come from marking the entry done.
    exec(QStringLiteral("UPDATE スケジュールマスタ SET アクティブ = -1"));
    caller.show();
    fMinSchedul* w = open(stored(2));
    EXPECT_TRUE(c<VbComboBox>(w, "CombCust")->locked());
    EXPECT_TRUE(c<QWidget>(w, "CombCust")->isEnabled());
    EXPECT_FALSE(c<QPushButton>(w, "ssCope")->icon().isNull());
    EXPECT_TRUE(c<QWidget>(w, "TxSchedulDay")->isHidden());
    EXPECT_EQ(c<QDateEdit>(w, "dtPick")->date(), QDate(2026, 6, 10));
    // The done date starts as the clock's today, not as the planned day, and can be moved before
    // the button is pressed.
    EXPECT_EQ(c<QDateEdit>(w, "dtpDate")->date(), QDate(2026, 6, 14));
    c<QDateEdit>(w, "dtpDate")->setDate(QDate(2026, 6, 12));
    // The tooltip follows the picker, so the user sees which date will be stored. The same
    // 2026/06/12 turns up in 対応日 below.
    EXPECT_EQ(c<QWidget>(w, "ssCope")->toolTip(), "対応日を 2026/06/12として対応済処理します。");
    c<QPushButton>(w, "ssCope")->click();
    EXPECT_EQ(prompts(), QStringList({u"選択スケジュールを対応済にしてもよろしいですか？|スケジュール対応済変更確認"_qs}));
    EXPECT_EQ(w->EditResult(), fMinSchedul::Changed);
    QApplication::processEvents();
    EXPECT_EQ(rows(QStringLiteral("SELECT 対応日, アクティブ, 予定日 FROM スケジュールマスタ")),
              QStringList({u"2026/06/12|False|2026/06/10"_qs}));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].action, "対応済");
    EXPECT_EQ(logged[0].func[1], "No-2");
    EXPECT_EQ(caller.reloads, 1);
}

TEST_F(MinSchedul, AModalCallReturnsTheResultOnceTheWindowHasClosed) {
    entry(5, 2, QStringLiteral("2026/06/10"));
    cSchedul e = stored(2);
    auto* w = new fMinSchedul;
    QPointer<fMinSchedul> alive(w);
    w->setInstanceMode(-1);
    // A modal SubLoad does not return until the window closes, so the click has to be queued
    // first; it is delivered by the event loop inside that call. Giving w as context cancels it if
    // the window is gone.
    QTimer::singleShot(0, w, [w] { w->ctl<QPushButton>(QStringLiteral("ssCope"))->click(); });
    EXPECT_EQ(w->SubLoad(&caller, e, true), fMinSchedul::Changed);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    // Nobody touched the done date, so today's date by the fixed clock is stored.
    EXPECT_EQ(rows(QStringLiteral("SELECT 対応日 FROM スケジュールマスタ")), QStringList({u"2026/06/14"_qs}));
    EXPECT_EQ(caller.reloads, 1);
}

TEST_F(MinSchedul, TogglingAnEntryDeletedMeanwhileChangesNothing) {
    entry(5, 2, QStringLiteral("2026/06/10"));
    caller.show();
    fMinSchedul* w = open(stored(2));
    // Removes the row behind the editor's back, while the window still shows it.
    exec(QStringLiteral("DELETE FROM スケジュールマスタ"));
    QPointer<fMinSchedul> alive(w);
    c<QPushButton>(w, "ssCope")->click();
    // Nothing is written or logged, yet the result is Changed and the caller is reloaded: its list
    // would otherwise go on showing an entry that no longer exists.
    EXPECT_EQ(w->EditResult(), fMinSchedul::Changed);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM スケジュールマスタ")).isEmpty());
    EXPECT_EQ(caller.reloads, 1);
}

TEST_F(MinSchedul, AnEntryDeletedBeforeTheSaveIsKeptAsANewOne) {
    entry(5, 2, QStringLiteral("2026/06/10"), QString(), QStringLiteral("11:00"));
    fMinSchedul* w = open(stored(2));
    exec(QStringLiteral("DELETE FROM スケジュールマスタ"));
    // Leaves 1 as the highest number, so the rescued entry is numbered 2 as a new one. That it had
    // the same number before is a result of this row, not something the save preserves.
    entry(5, 1);
    c<VbTextBox>(w, "TxSchedulName")->setText(QStringLiteral("残す"));
    c<QPushButton>(w, "ssSave")->click();
    EXPECT_TRUE(boxes.isEmpty());  // a time is set: nothing to ask
    // With its row gone the edit counts as an addition: no question about changing an entry is
    // asked, and the result is Added.
    EXPECT_EQ(w->EditResult(), fMinSchedul::Added);
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュールNo, スケジュール名, 指定時間 FROM スケジュールマスタ ORDER BY スケジュールNo")),
              QStringList({u"1|予定|"_qs, u"2|残す|11:00"_qs}));
}

TEST_F(MinSchedul, ADatabaseErrorRollsBackAndKeepsTheWindow) {
    entry(5, 2, QStringLiteral("2026/06/10"));
    fMinSchedul* w = open(stored(2));
    c<VbTextBox>(w, "TxSchedulName")->setText(QStringLiteral("変更"));
    // A text that no action has makes the save add it to アクションマスタ before the entry itself is
    // written.
    c<VbComboBox>(w, "CombAction")->setEditText(QStringLiteral("新しいアクション"));
    // The write fails after the action was added: both are undone.
    failWritesWhen(db, QStringLiteral("スケジュールマスタ"), "UPDATE", QStringLiteral("1"));
    c<QPushButton>(w, "ssSave")->click();
    // The first box is the usual question before a change; the second reports the failure.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, "スケジュール更新エラー");
    EXPECT_TRUE(boxes[1].prompt.startsWith(u"スケジュール更新中にエラーが発生しました。\nErrNumber："_qs));
    // The caller must not believe that anything was stored, and the typed text stays in the window
    // so that the user can try again.
    EXPECT_EQ(w->EditResult(), fMinSchedul::NoChange);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(c<VbTextBox>(w, "TxSchedulName")->text(), "変更");
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュール名 FROM スケジュールマスタ")), QStringList({u"予定"_qs}));
    // Still the two actions from before: the new one was added in the same transaction and went
    // with the rollback.
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM アクションマスタ")), QStringList({u"2"_qs}));
}

TEST_F(MinSchedul, SentPropertiesShowDeletedOnesAndOpenOnlyHomesAndOffices) {
    exec(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件コード, 種別, 物件名) VALUES (12, 'A-12', 0, '赤坂コーポ')"));
    // Property 30 sits in the other property table and has kind 2, which the editor lists but does
    // not open.
    exec(QStringLiteral("INSERT INTO T_不要物件 (物件番号, 物件コード, 種別, 物件名) VALUES (30, 'P-30', 2, '月極駐車場')"));
    cSchedul e = newEntry();
    // The numbers arrive as one comma-separated text. 99 exists in neither table and "abc" is no
    // number; both get a row marked as deleted instead of being skipped.
    e.BukkenNo = QStringLiteral("12,99,abc");
    fMinSchedul* w = open(e);
    auto* grid = c<FlexGrid>(w, "VsBukken");
    // The header and one row for each of the three parts.
    ASSERT_EQ(grid->Rows(), 4);
    QStringList shown;
    for (int r = 1; r < grid->Rows(); ++r)
        shown << grid->TextMatrix(r, 1) + u'|' + grid->TextMatrix(r, 2);
    EXPECT_EQ(shown, QStringList({u"12|赤坂コーポ"_qs, u"99|削除済"_qs, u"abc|削除済"_qs}));
    doubleClickRow(grid, 2);
    EXPECT_EQ(prompts(), QStringList({u"選択物件は既に削除されています。|削除済み"_qs}));
    EXPECT_TRUE(opened.isEmpty());
    doubleClickRow(grid, 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].number, 12);
    EXPECT_TRUE(opened[0].readOnly);
    EXPECT_EQ(opened[0].owner, w);
    // The opener returned null, so there is no window to wait for and the editor must not stay
    // disabled.
    EXPECT_TRUE(w->isEnabled());

    // In this mode the first column shows the property's code instead of its number, so 30 appears
    // as P-30. The order stays that of the list in the entry.
    ConfigSetting.BCodeMode = 1;
    e.BukkenNo = QStringLiteral("30,12");
    fMinSchedul* codes = open(e);
    auto* grid2 = c<FlexGrid>(codes, "VsBukken");
    EXPECT_EQ(grid2->TextMatrix(1, 1), "P-30");
    EXPECT_EQ(grid2->TextMatrix(2, 1), "A-12");
    boxes.clear();
    doubleClickRow(grid2, 1);
    EXPECT_EQ(prompts(), QStringList({u"選択データが不正なデータで表示することができません。|不正データ検出"_qs}));
    // Still the single call from before: the refused property never reached the opener.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(MinSchedul, CustomersComeFromTheScheduleWindowsQueryOrTheRegister) {
    fMinSchedul* w = open(newEntry(false));
    auto* cust = c<VbComboBox>(w, "CombCust");
    EXPECT_TRUE(cust->isEnabled());
    QStringList names;
    for (int i = 0; i < cust->count(); ++i)
        names << cust->itemText(i);
    EXPECT_EQ(names, QStringList({QString(), u"佐藤"_qs, u"鈴木"_qs, u"山田"_qs}));
    // Numbers are counted per customer, so there is none to show until a customer is chosen.
    EXPECT_EQ(c<VbTextBox>(w, "TxSchedulNo")->text(), "");
    c<QPushButton>(w, "ssSave")->click();
    EXPECT_EQ(prompts(), QStringList({u"顧客が選択されていません。|顧客未選択"_qs}));
    // Added after the window was opened. The number is worked out when the customer is picked, so
    // it already takes this row into account and becomes 8.
    entry(5, 7);
    cust->setListIndex(cust->findText(u"鈴木"_qs));
    EXPECT_EQ(c<VbTextBox>(w, "TxSchedulNo")->text(), "8");
    EXPECT_EQ(cust->tag(), "5");

    // Once a query is set it decides the list by itself, and customer 6 appears although its kind
    // keeps it out of the register list.
    SchedulCustQuery = QStringLiteral("SELECT 顧客番号, 氏名 FROM 顧客マスタ WHERE 顧客番号 IN (2, 6) ORDER BY 顧客番号");
    fMinSchedul* fromQuery = open(newEntry(false));
    auto* cust2 = c<VbComboBox>(fromQuery, "CombCust");
    ASSERT_EQ(cust2->count(), 3);
    EXPECT_EQ(cust2->itemText(1), "佐藤");
    EXPECT_EQ(cust2->itemText(2), "高橋");
    // Each list entry carries its customer number as data, so the choice does not depend on the
    // name being unique.
    EXPECT_EQ(cust2->itemData(2), 6);
}

TEST_F(MinSchedul, InputRulesOfTheBoxesAndCombos) {
    fMinSchedul* w = open(newEntry(false));
    InputTest::showActive(w);
    auto* name = c<VbTextBox>(w, "TxSchedulName");
    // The characters |, ' and [ are dropped one by one while the rest goes in. Pasted text passes
    // the same filter.
    InputTest::typeKeys(name, QStringLiteral("a|b'c[d"));
    EXPECT_EQ(name->text(), "abcd");
    name->clear();
    InputTest::paste(name, QStringLiteral("x|y'z[w"));
    EXPECT_EQ(name->text(), "xyzw");
    name->clear();
    // The limit counts characters, not bytes: of 51 kana 50 remain.
    InputTest::typeKeys(name, QString(51, QChar(0x3042)));
    EXPECT_EQ(name->text(), QString(50, QChar(0x3042)));

    auto* action = c<VbComboBox>(w, "CombAction");
    // Typing, pasting and input method text are tried separately because they reach the box by
    // different routes. None may put in text; the user can only choose from the list.
    InputTest::typeKeys(action->textBox(), QStringLiteral("abc"));
    InputTest::paste(action->textBox(), QStringLiteral("貼り付け"));
    InputTest::commit(action->textBox(), QStringLiteral("確定"));
    EXPECT_EQ(action->text(), "");
    auto* cust = c<VbComboBox>(w, "CombCust");
    InputTest::typeKeys(cust->textBox(), QStringLiteral("鈴"));
    InputTest::paste(cust->textBox(), QStringLiteral("鈴木"));
    EXPECT_EQ(cust->text(), "");
    EXPECT_EQ(cust->maxVisibleItems(), 16);

    auto* say = c<VbTextBox>(w, "TxCustSay");
    InputTest::typeKeys(say, QStringLiteral("a|b'c"));
    EXPECT_EQ(say->text(), "abc");

    // Enter walks the order; the hidden date picker is passed over.
    name->setFocus();
    const char* order[] = {"CombCust", "CombAction", "CombHour", "CombMinute", "TxCustSay", "TxMeSay", "TxActionPlan",
                           "TxMessage"};
    // Each key goes to the control that really has the focus, so a wrong step shows up at the
    // first stop that differs.
    QWidget* at = name;
    for (const char* next : order) {
        QTest::keyClick(at, Qt::Key_Return);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The focus may be in the text box inside a combo. Its parent then carries the name that
        // the order uses.
        QWidget* owner = qobject_cast<VbComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
        EXPECT_EQ(owner->objectName(), QString::fromUtf8(next));
        at = focus;
        if (QString::fromUtf8(next) == u"TxMessage")
            break;
    }
}

// Tab and Shift+Tab walk the memo like every box of the order: no tab goes into メモ.
TEST_F(MinSchedul, TabMovesOnFromTheMemo) {
    fMinSchedul* w = open(newEntry(false));
    InputTest::showActive(w);
    auto* memo = c<VbTextArea>(w, "TxMessage");
    const struct {
        const char* from;
        Qt::Key key;
        const char* to;
    } cases[] = {{"TxActionPlan", Qt::Key_Tab, "TxMessage"}, {"TxMessage", Qt::Key_Tab, "ssSave"},
                 {"TxMessage", Qt::Key_Backtab, "TxActionPlan"}, {"ssSave", Qt::Key_Backtab, "TxMessage"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(int(c.key)));
        // Starts each pass from a memo without tabs, so that a tab found later belongs to this
        // case.
        memo->setText(QStringLiteral("メモ"));
        // Inside the loop c is the current case and hides the helper of that name, so the control
        // is fetched through ctl.
        auto* from = w->ctl<QWidget>(QString::fromUtf8(c.from));
        from->setFocus();
        InputTest::typeKeys(from, QStringLiteral("x"));
        // Qt reports Shift+Tab as the key Backtab with Shift held, so both have to be sent.
        QTest::keyClick(from, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.to));
        EXPECT_FALSE(memo->text().contains(u'\t'));
    }
}

// The planned-date picker is one stop of the order: Tab and Shift+Tab leave it at once,
// whichever part of the date the caret is in.
TEST_F(MinSchedul, TabLeavesThePlannedDatePickerAtOnce) {
    // The picker is only visible for a stored entry that is still open, so one is needed here.
    entry(5, 2, QStringLiteral("2026/06/10"));
    fMinSchedul* w = open(stored(2));
    InputTest::showActive(w);
    auto* pick = c<QDateEdit>(w, "dtPick");
    ASSERT_TRUE(pick->isVisible());
    const struct {
        const char* from;
        Qt::Key key;
        QDateTimeEdit::Section section;  // where the caret stands in the picker
        const char* to;
    } cases[] = {{"dtPick", Qt::Key_Tab, QDateTimeEdit::YearSection, "CombHour"},
                 {"dtPick", Qt::Key_Tab, QDateTimeEdit::MonthSection, "CombHour"},
                 {"dtPick", Qt::Key_Backtab, QDateTimeEdit::DaySection, "CombAction"},
                 {"dtPick", Qt::Key_Backtab, QDateTimeEdit::YearSection, "CombAction"},
                 {"CombAction", Qt::Key_Tab, QDateTimeEdit::NoSection, "dtPick"},
                 {"CombHour", Qt::Key_Backtab, QDateTimeEdit::NoSection, "dtPick"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " " + std::to_string(int(k.key)) + " " + std::to_string(int(k.section)));
        auto* from = w->ctl<QWidget>(QString::fromUtf8(k.from));
        from->setFocus();
        if (k.section != QDateTimeEdit::NoSection)
            pick->setCurrentSection(k.section);
        // For a combo the focus may lie in its inner text box, so the key is sent to whatever
        // holds the focus, as a real keystroke would be.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k.key, k.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QWidget* owner = qobject_cast<VbComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
        EXPECT_EQ(owner->objectName(), QString::fromUtf8(k.to));
        // Leaving or entering the picker must not alter the date in passing.
        EXPECT_EQ(pick->date(), QDate(2026, 6, 10));
    }
}

// Esc closes nothing: whatever was typed stays in the window, whichever control has the
// focus; only 閉じる and the close box close it.
TEST_F(MinSchedul, EscKeepsTheEditorOpenWithWhatWasTyped) {
    entry(5, 2, QStringLiteral("2026/06/10"));
    fMinSchedul* w = open(stored(2));
    QPointer<fMinSchedul> alive(w);
    InputTest::showActive(w);
    auto* name = c<VbTextBox>(w, "TxSchedulName");
    auto* memo = c<VbTextArea>(w, "TxMessage");
    name->setFocus();
    InputTest::typeKeys(name, QStringLiteral("再訪問"));
    memo->setFocus();
    InputTest::typeKeys(memo, QStringLiteral("鍵を持参"));
    // The texts are read back after typing, so the comparison does not depend on how the boxes
    // treated the keys.
    const QString typedName = name->text();
    const QString typedMemo = memo->text();
    for (const char* control : {"TxSchedulName", "CombAction", "dtPick", "CombHour", "TxCustSay", "TxMessage",
                                "ssSave", "ssCancel"}) {
        SCOPED_TRACE(control);
        auto* at = w->ctl<QWidget>(QString::fromUtf8(control));
        at->setFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape);
        QApplication::processEvents();
        // Must stop the test here: the lines after it use the window and its controls.
        ASSERT_FALSE(alive.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(name->text(), typedName);
        EXPECT_EQ(memo->text(), typedMemo);
    }
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(w->EditResult(), fMinSchedul::NoChange);
    // Closing with 閉じる throws the typed text away, and the row in the database keeps its old name.
    QTest::mouseClick(c<QPushButton>(w, "ssCancel"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュール名 FROM スケジュールマスタ")), QStringList({u"予定"_qs}));
}

TEST_F(MinSchedul, TheHourListOffersTheHoursOfADay) {
    fMinSchedul* w = open(newEntry());
    auto* hour = c<VbComboBox>(w, "CombHour");
    QStringList entries;
    for (int i = 0; i < hour->count(); ++i)
        entries << hour->itemText(i);
    QStringList expected{QString()};
    // The hours are two digits wide and padded with zeros, from 01 to 24. With the blank first
    // entry that makes 25, and 00 is not among them.
    for (int h = 1; h <= 24; ++h)
        expected << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(entries, expected);
}

// The captions beside the input fields, in the order of the fields.
TEST_F(MinSchedul, TheInputFieldsCarryTheirCaptions) {
    fMinSchedul* w = open(newEntry());
    QStringList captions;
    for (const char* frame : {"frmInput", "frmMemo"})
        for (const QLabel* l : c(w, frame)->findChildren<QLabel*>())
            captions << l->text();
    // Only the presence of each caption is checked; further labels or another order would not fail
    // the test.
    for (const char* expected : {"Number", "ランク", "名称", "顧客名", "アクション", "予定日", "指定時間", "：", "対応日",
                                 "お客様の言った事", "自分の言った事", "やろうと思った事", "メモ"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(expected))) << expected << " in " << captions.join(u'|').toStdString();
}

TEST_F(MinSchedul, TheDownArrowOpensACombosList) {
    fMinSchedul* w = open(newEntry());
    InputTest::showActive(w);
    auto* hour = c<VbComboBox>(w, "CombHour");
    const QString before = hour->text();
    hour->setFocus();
    // The key must open the list, not step to the next entry, so the text has to be the same
    // afterwards.
    QTest::keyClick(hour, Qt::Key_Down);
    EXPECT_TRUE(hour->view()->isVisible());
    EXPECT_EQ(hour->text(), before);
    // The open list is a window of its own and is closed before the test ends.
    hour->hidePopup();
}

namespace {

// Gives the register a fixed admin level and returns captions unchanged, so that window titles can
// be compared exactly.
class AdminContext : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// The editor opened from a customer register, as the register's schedule pane opens it.
class FromCustomerRegister : public MinSchedul {
protected:
    void SetUp() override {
        MinSchedul::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("system")));
        // Only a pointer to the member is handed over. TearDown sets it back to null before the
        // store is destroyed.
        setStoreContext(&store);
        ConfigSetting.WalkMode = 0;
        ConfigSetting.CCodeMode = 0;
        ConfigSetting.OutlookMode = 0;
        fCustMast::setMailHistory(nullptr);
        CustListQuery = {};
    }
    void TearDown() override {
        // Deleting one register may remove another, so each pointer is tested before use. The
        // registers go before the base class takes down the rest of the set-up.
        for (const QPointer<fCustMast>& r : TestWindows::topLevel<fCustMast>())
            if (r) {
                r->pCallFormhWnd = 1;
                delete r.data();
            }
        QApplication::processEvents();
        setStoreContext(nullptr);
        MinSchedul::TearDown();
    }
    AdminContext store;
};

} // namespace

TEST_F(FromCustomerRegister, ANewEntryReloadsTheRegistersScheduleList) {
    fCustMast* reg = fCustMast::CallInstanceMode(QStringLiteral("5"), QStringLiteral("鈴木様 情報表示"));
    ASSERT_NE(reg, nullptr);
    auto* list = reg->ctl<FlexGrid>(QStringLiteral("VsSch2"));
    EXPECT_EQ(list->Rows(), 1);
    // Cleared after the register has loaded, so that a true value later can only come from the
    // save.
    gblnCustListReload = false;

    // As the register's schedule pane opens it: the day, its customer, modal.
    cSchedul e = newEntry();
    auto* w = new fMinSchedul;
    w->setInstanceMode(-1);
    // Runs inside the modal call, so its checks see the editor while it is open. The customer
    // button is hidden because the register that opened it already shows the customer.
    QTimer::singleShot(0, w, [w] {
        EXPECT_TRUE(w->ctl<QWidget>(QStringLiteral("pbCustDisp"))->isHidden());
        w->ctl<VbTextBox>(QStringLiteral("TxSchedulName"))->setText(QStringLiteral("内見"));
        w->ctl<QPushButton>(QStringLiteral("ssSave"))->click();
    });
    EXPECT_EQ(w->SubLoad(reg, e, true), fMinSchedul::Added);
    // One row more than the header alone: by the time SubLoad returns the register has already
    // reread its list.
    EXPECT_EQ(list->Rows(), 2);
    EXPECT_TRUE(gblnCustListReload);
    EXPECT_TRUE(reg->isVisible());
}

TEST_F(FromCustomerRegister, TheCustomerButtonOpensTheCustomer) {
    fMinSchedul* w = open(newEntry());
    EXPECT_FALSE(c<QWidget>(w, "pbCustDisp")->isHidden());
    c<QToolButton>(w, "pbCustDisp")->click();
    fCustMast* shown = nullptr;
    // The button gives no handle to the window it opens, so the register is searched for among the
    // top-level windows.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<fCustMast*>(top))
            shown = r;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), "鈴木様 情報表示");
    EXPECT_EQ(shown->ctl<VbTextBox>(QStringLiteral("TxKyaku"))->text(), "鈴木");

    // A customer name that is not one of the list's entries is refused.
    fMinSchedul* other = open(newEntry(false));
    // Set by code, because the combo takes no typed text. It leaves a name on screen that belongs
    // to no list entry and so to no customer number.
    c<VbComboBox>(other, "CombCust")->setEditText(QStringLiteral("誰か"));
    boxes.clear();
    c<QToolButton>(other, "pbCustDisp")->click();
    EXPECT_EQ(prompts(), QStringList({u"顧客を選択してください。|顧客未選択"_qs}));
}
