// The bulk deletion of past schedules driven through its window offscreen, opened by a
// stand-in of the data maintenance window: what is selected and deleted (entries and
// calendar-sync history), the checks before anything is written, the dated copy of the
// main database (also while another process writes, and when it cannot be made) and
// failures that must leave every row.
#include "schedule/ScheduleFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <optional>
#include <sys/stat.h>

#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/cStoreContext.h"
#include "core/accounts/dPassInp.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/dProgressBox.h"
#include "platform/controls/VbTextBox.h"
#include "support/IntegrityCheck.h"
#include "support/OrdinaryUser.h"
#include "platform/db/DataSource.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/db/SchemaFields.h"
#include "platform/db/Transaction.h"
#include "schedule/delete/ISchedulDeleteCaller.h"
#include "schedule/delete/SchedulDeletion.h"
#include "schedule/delete/fSchedulDelSet.h"
#include "support/ForcedFailure.h"
#include "support/ProcessRace.h"
#include "support/WheelTurn.h"

namespace {

// The login user's data-set flags, as the account would give them.
class AccessContext : public cStoreContext {
public:
    // One character per data set, where 1 refuses the deletion. The default "000" lets a test
    // through; the refusal test puts other flags in.
    QString VPNAccessNoBitGet() const override { return flags; }
    QString flags = QStringLiteral("000");
};

// Stands in for the data maintenance window: disabled while the deletion window is open.
class MaintenanceDouble : public QWidget, public ISchedulDeleteCaller {
public:
    // Called when the deletion window closes. The count lets a test check that it happens exactly
    // once.
    void SchdeulDelForm_Return() override {
        ++returned;
        setEnabled(true);
    }
    ldb::DataSource* MaintenanceData() override { return &data1; }
    ldb::DataSource data1;
    int returned = 0;
};

// Records the progress windows shown (title and maximum).
class ProgressSpy : public QObject {
public:
    // Installed on the application, so it sees the events of every window. It returns false to let
    // each event go on to its receiver, as it only listens.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<dProgressBox*>(o))
                shown << box->windowTitle();
        return false;
    }
    QStringList shown;
};

// Runs the real window with scripted answers. Main database, history database, caller and login
// context belong to the fixture; boxes, log records and progress titles are collected for the
// checks.
class SchedulDelete : public ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 30)));
        // Takes the place of a user: each box is recorded along with the pointer shape, then
        // answered from the list. When the list is empty the answer is OK, so a test that wants a
        // run to stop has to supply vbCancel.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            const QCursor* pointer = QApplication::overrideCursor();
            pointers << (pointer != nullptr && pointer->shape() == Qt::WaitCursor);
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        PassWord().ReadPassword();
        makeHistory();
        // The caller holds an open recordset on the main database, as its window would. The copy
        // tests check that it is open again after the run.
        caller.data1.setRecordSource(QStringLiteral("SELECT * FROM スケジュールマスタ"));
        mShellKt::ConnectDataControl(caller.data1);
        caller.data1.refresh();
        qApp->installEventFilter(&progress);
    }
    // The window goes first, while its caller and the databases still exist. The event filter and
    // the store context are members of this object and have to be taken out of the application and
    // the global setting before they are destroyed.
    void TearDown() override {
        qApp->removeEventFilter(&progress);
        if (fSchedulDelSet* w = fSchedulDelSet::instance())
            delete w;
        caller.data1.close();
        history.close();
        ScheduleFixture::TearDown();
        setStoreContext(nullptr);
        // Read again so that a password stored by one test does not reach the next.
        PassWord().ReadPassword();
    }
    // The calendar-sync history is a database file of its own with its own password. A deletion
    // therefore spans two files, which the failure tests rely on.
    void makeHistory() {
        QDir().mkpath(folder.path(QStringLiteral("plugin\\data")));
        const QString password = mShellKt::DbPassword(QStringLiteral("GdataHistoryDbPassword"));
        using namespace SchemaFields;
        history = ldb::Engine::instance().createDatabase(SchedulDeletion::HistoryDatabasePath(),
                                                         QStringLiteral(";pwd=") + password, QStringLiteral("ja-JP"));
        history.createTable(T(u"ScheduleHistory", {F(u"AccountID", S, 50), F(u"DelFg", B), F(u"RuleNo", L),
                                                   F(u"ScheduleDate", S, 10), F(u"ScheduleTime", S, 5),
                                                   F(u"DivideNo", S, 3)}));
    }
    // The set is the data-set number, empty for the main one.
    void historyRow(const QString& date, const QString& set, int rule = 1) {
        history.execute(QStringLiteral("INSERT INTO ScheduleHistory (AccountID, DelFg, RuleNo, ScheduleDate, ScheduleTime, "
                                       "DivideNo) VALUES ('acc', 0, ?, ?, '10:00', ?)"),
                        {rule, date, set});
    }
    QStringList historyRows() {
        return queryRows(history, QStringLiteral("SELECT ScheduleDate, DivideNo FROM ScheduleHistory ORDER BY ScheduleDate, DivideNo"));
    }
    // The default is the table of the main data set; data set 2 has its own, with the number added
    // to the name.
    QStringList entries(const QString& table = QStringLiteral("スケジュールマスタ")) {
        return rows(QStringLiteral("SELECT スケジュールNo FROM ") + table + QStringLiteral(" ORDER BY スケジュールNo"));
    }
    fSchedulDelSet* open() { return fSchedulDelSet::SchdeulDelForm_Show(&caller); }
    static FormattedDateEdit* picker(fSchedulDelSet* w) { return w->findChild<FormattedDateEdit*>(QStringLiteral("dtpOutput")); }
    // Types entry into the start-up password question when it opens.
    void answerPassword(QWidget* context, const QString& entry) {
        // The click on the delete button does not return until the run is over, so the answer has
        // to be queued before it. The timer fires in the event loop of the modal password
        // question. If the run is refused earlier, it fires later, finds no such window and does
        // nothing.
        QTimer::singleShot(0, context, [this, entry] {
            auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
            if (d == nullptr)
                return;
            ++passwordQuestions;
            d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(entry);
            d->cmdOk_Click();
        });
    }
    // One run: option, date, open entries only; answers to the boxes in their order.
    void run(int option, QDate date, bool openOnly, QList<int> boxAnswers, const QString& password = {}) {
        // The window may still be open from an earlier run, so every setting is given anew. When
        // the click returns, the run has ended and its results can be checked.
        fSchedulDelSet* w = open();
        w->findChild<QRadioButton*>(QStringLiteral("OpUpDate(%1)").arg(option))->setChecked(true);
        w->findChild<QCheckBox*>(QStringLiteral("chkSchedul"))->setChecked(openOnly);
        picker(w)->setDate(date);
        answers = boxAnswers;
        answerPassword(w, password);
        w->findChild<QPushButton*>(QStringLiteral("pbDelete"))->click();
    }
    QStringList titles() const {
        QStringList out;
        for (const MsgBox::Request& r : boxes)
            out << r.title;
        return out;
    }
    // Action and three details joined with |, in the order the records were written.
    QStringList logLines() const {
        QStringList out;
        for (const mLogData::Record& r : logged)
            out << QStringList({r.action, r.func[0], r.func[1], r.func[2]}).join(u'|');
        return out;
    }

    AccessContext store;
    MaintenanceDouble caller;
    ldb::Database history;
    // Taken from the front, one for each box, so the order must match that of the questions.
    QList<int> answers;
    QList<bool> pointers;  // the hourglass stood while each box was asked
    ProgressSpy progress;
    int passwordQuestions = 0;
};

const QString kCopyQuestion = QStringLiteral("データベース保存");

// "Before the date" compares the stored texts: an empty 予定日 sorts before any date and goes, while
// Null matches no comparison and stays. With open entries only, a 対応日 of Null or an empty text
// counts as open.
TEST_F(SchedulDelete, BeforeTheDateDeletesOpenEntriesAndTheHistoryOfEveryDataSet) {
    entry(1, 1, QStringLiteral("2026/03/09"));                             // goes
    entry(1, 2, QStringLiteral("2026/03/09"), QStringLiteral("2026/03/09")); // done: stays
    entry(1, 3, QStringLiteral("2026/03/10"));                             // on the date: stays
    entry(1, 4, QStringLiteral(""));                                       // empty 予定日: goes
    entry(1, 5, QVariant());                                               // Null 予定日: stays
    entry(2, 6, QStringLiteral("2025/01/01"), QVariant());                  // Null 対応日: goes
    entry(1, 7, QStringLiteral("2026/01/01"), QString(), QString(), 0, QStringLiteral("別"),
          QStringLiteral("スケジュールマスタ2"));                             // another data set: stays
    historyRow(QStringLiteral("2026/03/09"), QString());
    historyRow(QStringLiteral("2026/03/09"), QStringLiteral("2"));
    historyRow(QStringLiteral("2026/03/10"), QString());
    historyRow(QStringLiteral("2025/12/31"), QString());

    // The first answer confirms the deletion and the second declines the copy. Declining the copy
    // does not stop the deletion.
    run(0, QDate(2026, 3, 10), true, {MsgBox::vbOK, MsgBox::vbCancel});
    EXPECT_EQ(entries(), QStringList({"2", "3", "5"}));
    EXPECT_EQ(entries(QStringLiteral("スケジュールマスタ2")), QStringList{"7"});
    EXPECT_EQ(historyRows(), QStringList({"2026/03/10|"})); // another data set's row of the dates goes too
    EXPECT_EQ(passwordQuestions, 1);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("指定された日付未満のスケジュールデータを削除します。\r\n\r\nよろしいですか？"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("顧客情報削除"));
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
    EXPECT_EQ(boxes[1].title, kCopyQuestion);
    EXPECT_EQ(progress.shown, QStringList({"スケジュール削除", "カレンダー履歴削除"}));
    EXPECT_EQ(logLines(), QStringList{"一括削除|データメンテ|スケジュール|3件"});
    EXPECT_FALSE(QFileInfo::exists(SchedulDeletion::DatedCopyPath(Clock::today())));
    // The window stays open and usable after a run, so another date can be chosen.
    fSchedulDelSet* w = fSchedulDelSet::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->isVisible());
}

// The open-only box is off here, so entry 2 goes although it is done. The days on either side
// stay, in the entries and in the history.
TEST_F(SchedulDelete, OnTheDateDeletesThatDaysEntriesDoneOrNot) {
    entry(1, 1, QStringLiteral("2026/03/09"));
    entry(1, 2, QStringLiteral("2026/03/10"), QStringLiteral("2026/03/10"));
    entry(1, 3, QStringLiteral("2026/03/10"));
    entry(1, 4, QStringLiteral("2026/03/11"));
    historyRow(QStringLiteral("2026/03/10"), QString());
    historyRow(QStringLiteral("2026/03/09"), QString());
    run(1, QDate(2026, 3, 10), false, {MsgBox::vbOK, MsgBox::vbCancel});
    EXPECT_EQ(entries(), QStringList({"1", "4"}));
    EXPECT_EQ(historyRows(), QStringList{"2026/03/09|"});
    EXPECT_EQ(boxes.value(0).prompt, QStringLiteral("指定された日付のスケジュールデータを削除します。\r\n\r\nよろしいですか？"));
    // The logged number counts schedule entries only: two went here, and the one history row is
    // not added.
    EXPECT_EQ(logLines(), QStringList{"一括削除|データメンテ|スケジュール|2件"});
}

// A run that finds nothing is still logged, with 0件, but opens neither of the two progress
// windows.
TEST_F(SchedulDelete, NothingMatchingShowsNoProgressAndLogsNone) {
    entry(1, 1, QStringLiteral("2026/05/01"));
    run(0, QDate(2026, 3, 10), false, {MsgBox::vbOK, MsgBox::vbCancel});
    EXPECT_EQ(entries(), QStringList{"1"});
    EXPECT_TRUE(progress.shown.isEmpty());
    EXPECT_EQ(logLines(), QStringList{"一括削除|データメンテ|スケジュール|0件"});
}

TEST_F(SchedulDelete, RefusalsDeleteNothing) {
    entry(1, 1, QStringLiteral("2026/01/01"));
    entry(1, 2, QStringLiteral("2026/01/01"), QString(), QString(), 0, QStringLiteral("x"), QStringLiteral("スケジュールマスタ2"));
    // The data-set number is the position in the flags, counted from 0. Set 2 reads the third
    // character: "110" has 0 there and is allowed, "001" has 1 and is refused, and "00" has no
    // third character and is refused too. The main set reads the first.
    const struct {
        const char* set;
        const char* flags;
        bool allowed;
    } cases[] = {{"", "1", false}, {"", "100", false}, {"2", "001", false}, {"2", "00", false}, {"2", "110", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + "/" + c.flags);
        boxes.clear();
        logged.clear();
        passwordQuestions = 0;
        StoreTables::setSelectNumber(QString::fromUtf8(c.set));
        store.flags = QString::fromUtf8(c.flags);
        run(0, QDate(2026, 3, 10), false, {MsgBox::vbCancel});
        // A refused run never opens the password question, so the queued answer is still waiting.
        // It is used up here, or it could answer the question of the next case.
        QApplication::processEvents();
        if (c.allowed) {
            EXPECT_EQ(passwordQuestions, 1);
            EXPECT_EQ(titles(), QStringList{"顧客情報削除"});  // cancelled at the confirmation
        } else {
            EXPECT_EQ(passwordQuestions, 0);
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, QStringLiteral("削除する権限がありません。"));
            EXPECT_EQ(boxes[0].title, QStringLiteral("顧客情報削除"));
            EXPECT_EQ(boxes[0].buttons, MsgBox::vbCritical);
        }
        EXPECT_TRUE(logged.isEmpty());
    }
    // Back to the main data set, on which the password part below works.
    StoreTables::setSelectNumber(QString());
    EXPECT_EQ(entries(), QStringList{"1"});
    EXPECT_EQ(entries(QStringLiteral("スケジュールマスタ2")), QStringList{"2"});

    // A wrong start-up password.
    SettingsFile(SettingsPaths::sysDatFile(QString()))
        .write(QStringLiteral("System"), QStringLiteral("PassWord"), StoredPassword::hash(QStringLiteral("open")));
    // The password is held in memory after reading, so the changed settings file counts only once
    // it is read again.
    PassWord().ReadPassword();
    boxes.clear();
    store.flags = QStringLiteral("0");
    run(0, QDate(2026, 3, 10), false, {}, QStringLiteral("wrong"));
    // Only the password error appears: the question comes before the confirmation, and a wrong
    // entry ends the run there.
    EXPECT_EQ(titles(), QStringList{"パスワードエラー"});
    EXPECT_EQ(entries(), QStringList{"1"});
    EXPECT_TRUE(logged.isEmpty());
}

// Today's date brings a warning of its own ahead of the usual confirmation, and its text depends
// on the option. Cancelling there ends the run with a single box.
TEST_F(SchedulDelete, TodaysDateWarnsWhatTheOptionWouldRemove) {
    entry(1, 1, QStringLiteral("2026/06/13"));
    entry(1, 2, QStringLiteral("2026/06/14"));
    const struct {
        int option;
        const char* warning;
    } cases[] = {{0, "このまま続けると昨日までのデータが消えてしまいますが、続けますか？"},
                 {1, "このまま続けると本日のデータが消えてしまいますが、続けますか？"}};
    for (const auto& c : cases) {
        boxes.clear();
        run(c.option, Clock::today(), false, {MsgBox::vbCancel});
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("本日の日付が指定されています！\r\n\r\n") + QString::fromUtf8(c.warning));
        EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
        EXPECT_EQ(entries(), QStringList({"1", "2"}));
    }
    // Going on with option 0 removes yesterday's entry, not today's.
    boxes.clear();
    // Three answers are needed on today's date: the warning, the confirmation and the copy, which
    // is declined.
    run(0, Clock::today(), false, {MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbCancel});
    EXPECT_EQ(titles(), QStringList({"顧客情報削除", "顧客情報削除", "データベース保存"}));
    EXPECT_EQ(entries(), QStringList{"2"});
}

// The questions of a run are asked under the hourglass, which goes once the run ends or
// a question is cancelled.
TEST_F(SchedulDelete, TheQuestionsOfARunAreAskedUnderTheHourglass) {
    entry(1, 1, QStringLiteral("2026/06/13"));
    // One run is cancelled at the first question, the other answers all three, so both ways out of
    // a run are covered.
    for (const QList<int>& answered : {QList<int>{MsgBox::vbCancel}, QList<int>{MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbCancel}}) {
        boxes.clear();
        pointers.clear();
        run(0, Clock::today(), false, answered);
        // The lists are equal only if there were exactly as many boxes as answers and the
        // hourglass stood at each.
        EXPECT_EQ(pointers, QList<bool>(answered.size(), true));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A year back from 29 February falls on the 28th, as 2023 has no leap day. 30 April and 1 May 2019
// lie on the two sides of the change of era, and the first year is written 令和1年.
TEST_F(SchedulDelete, PickerShowsTheEraFormAndIsPresetOneYearBack) {
    const struct {
        QDate today, preset;
        const char* shown;
    } cases[] = {
        {QDate(2026, 6, 14), QDate(2025, 6, 14), "令和7年6月14日"},
        {QDate(2024, 2, 29), QDate(2023, 2, 28), "令和5年2月28日"},
        {QDate(2020, 4, 30), QDate(2019, 4, 30), "平成31年4月30日"},
        {QDate(2020, 5, 1), QDate(2019, 5, 1), "令和1年5月1日"},
    };
    for (const auto& c : cases) {
        Clock::setFixed(QDateTime(c.today, QTime(9, 0)));
        // Called again without closing the window: each call presets the date anew from the clock.
        fSchedulDelSet* w = open();
        EXPECT_EQ(picker(w)->date(), c.preset);
        EXPECT_EQ(picker(w)->text(), QString::fromUtf8(c.shown));
    }
    fSchedulDelSet* w = open();
    picker(w)->setDate(QDate(2026, 1, 5));
    EXPECT_EQ(picker(w)->text(), QStringLiteral("令和8年1月5日"));
    EXPECT_EQ(w->findChild<QRadioButton*>(QStringLiteral("OpUpDate(0)"))->isChecked(), true);
    EXPECT_EQ(w->findChild<QCheckBox*>(QStringLiteral("chkSchedul"))->isChecked(), false);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("スケジュール削除"));
}

// A wheel turn over the date while the focus is on another control leaves the date the
// user chose, so the run deletes the schedules before it.
TEST_F(SchedulDelete, AWheelTurnOverTheUnfocusedDateLeavesIt) {
    fSchedulDelSet* w = open();
    w->show();
    QApplication::setActiveWindow(w);
    // Focus can only be given in an active window, so the test waits for that before moving it to
    // the check box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    picker(w)->setDate(QDate(2026, 1, 5));
    w->findChild<QCheckBox*>(QStringLiteral("chkSchedul"))->setFocus();
    QApplication::processEvents();
    // The turns add up to +2, so a picker that followed them all would not end on the chosen date
    // by chance.
    for (int notches : {-1, -1, 1, 3})
        WheelTurn::over(picker(w), notches);
    EXPECT_EQ(picker(w)->date(), QDate(2026, 1, 5));
    EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("chkSchedul"))->hasFocus());
}

// The copy is made and logged before the first row is deleted, so it holds what the deletion
// removes. Its name starts with the date as yymmdd, here 260614.
TEST_F(SchedulDelete, CopyBeforeDeletingIsMadeLoggedAndReplacedTheSameDay) {
    entry(1, 1, QStringLiteral("2026/01/01"));
    entry(1, 2, QStringLiteral("2026/12/01"));
    const QString copy = SchedulDeletion::DatedCopyPath(Clock::today());
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/db/260614-Q5TavDB.mdb"))) << copy.toStdString();
    // Disabled as the real window would be, so that the check at the end shows closing enables it
    // again.
    caller.setEnabled(false);
    run(0, QDate(2026, 3, 10), false, {MsgBox::vbOK, MsgBox::vbOK});
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(logLines(), QStringList({"保存|データメンテ|データベース|" + folder.folder() + "db\\260614-",
                                       "一括削除|データメンテ|スケジュール|1件"}));
    EXPECT_EQ(entries(), QStringList{"2"});
    // The maintenance window's data control is on the main database again.
    EXPECT_TRUE(caller.data1.recordset().isOpen());

    // The copy holds the entries as they were before the deletion.
    const auto copiedEntries = [&] {
        ldb::Database c = ldb::Engine::instance().defaultWorkspace().openDatabase(
            copy, false, true, QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        const QStringList r = queryRows(c, QStringLiteral("SELECT スケジュールNo FROM スケジュールマスタ ORDER BY スケジュールNo"));
        c.close();
        return r;
    };
    EXPECT_EQ(copiedEntries(), QStringList({"1", "2"}));
    // A second run the same day replaces it; no temporary file is left in db\.
    logged.clear();
    // This run removes the entry of 2026/12/01. The new copy holds only entry 2: it replaced the
    // first copy and was again taken before the deletion.
    run(1, QDate(2026, 12, 1), false, {MsgBox::vbOK, MsgBox::vbOK});
    EXPECT_EQ(copiedEntries(), QStringList{"2"});
    EXPECT_EQ(entries(), QStringList{});
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("db"))).entryList(QStringList{QStringLiteral("*.tmp*")}, QDir::Files).isEmpty());

    // Closing the window gives the maintenance window back.
    fSchedulDelSet::instance()->close();
    EXPECT_EQ(caller.returned, 1);
    EXPECT_TRUE(caller.isEnabled());
}

// The folder made unwritable for this process: the write bits taken away and, for
// root (whom they do not stop), the process an ordinary user.
class UnwritableFolder {
public:
    // The modes are changed first, while the process still has its rights, and only then does it
    // become an ordinary user. The root folder is opened to 0755 so that this user can still get
    // into it.
    UnwritableFolder(const QString& root, const QString& folder) : m_root(root), m_folder(folder) {
        ::chmod(QFile::encodeName(m_root).constData(), 0755);
        ::chmod(QFile::encodeName(m_folder).constData(), 0555);
        m_user.emplace();
    }
    // The reverse order: the former user must be back before the modes can be restored.
    ~UnwritableFolder() {
        m_user.reset();
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
        ::chmod(QFile::encodeName(m_root).constData(), 0700);
    }

private:
    QString m_root, m_folder;
    // Optional so that the constructor and destructor bodies decide when the change of user starts
    // and ends; a plain member would be destroyed only after the destructor body.
    std::optional<OrdinaryUser> m_user;
};

// Both questions are answered with OK, so the failed copy alone stops the run. No entry and no
// history row may go, and nothing is logged.
TEST_F(SchedulDelete, AFailedCopyIsReportedAndNothingIsDeleted) {
    entry(1, 1, QStringLiteral("2026/01/01"));
    historyRow(QStringLiteral("2026/01/01"), QString());
    {
        // Ends with the run, so the folder is writable again for the checks and the TearDown.
        UnwritableFolder readOnly(folder.folder(), folder.path(QStringLiteral("db")));
        run(0, QDate(2026, 3, 10), false, {MsgBox::vbOK, MsgBox::vbOK});
    }
    ASSERT_EQ(titles(), QStringList({"顧客情報削除", "データベース保存", "データベース保存"}));
    EXPECT_TRUE(boxes[2].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[2].prompt.toStdString();
    EXPECT_TRUE(boxes[2].prompt.contains(QStringLiteral("\r\nErrDescription：")));
    EXPECT_EQ(entries(), QStringList{"1"});
    EXPECT_EQ(historyRows(), QStringList{"2026/01/01|"});
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SchedulDeletion::DatedCopyPath(Clock::today())));
    // The caller's recordset has to come back after a failed copy too, not just after a good one.
    EXPECT_TRUE(caller.data1.recordset().isOpen());
    EXPECT_TRUE(fSchedulDelSet::instance()->isEnabled());
}

// Number 50 lies in the middle, so rows have been deleted before the failure whether the run
// starts from the low or the high end. All 100 must come back.
TEST_F(SchedulDelete, AnErrorHalfWayLeavesEveryRowOfBothFiles) {
    {
        ldb::Transaction tx(db);
        for (int n = 1; n <= 100; ++n)
            entry(1, n, QStringLiteral("2026/01/01"));
        tx.commit();
    }
    historyRow(QStringLiteral("2026/01/01"), QString());
    failWritesWhen(db, QStringLiteral("スケジュールマスタ"), "DELETE", QStringLiteral("OLD.スケジュールNo = 50"));
    run(0, QDate(2026, 3, 10), false, {MsgBox::vbOK, MsgBox::vbCancel});
    ASSERT_EQ(titles(), QStringList({"顧客情報削除", "データベース保存", "エラー情報"}));
    EXPECT_TRUE(boxes[2].prompt.startsWith(QStringLiteral("ErrNo："))) << boxes[2].prompt.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ")), QStringList{"100"});
    EXPECT_EQ(historyRows(), QStringList{"2026/01/01|"});
    EXPECT_TRUE(logged.isEmpty());
    // The progress window must not be left standing after the error.
    EXPECT_FALSE(dProgressBox::isLoaded());
}

// Every deletion in the history fails. The entries are deleted before the history, so their
// transaction must still be open at that point for them to come back.
TEST_F(SchedulDelete, AFailingHistoryRowLeavesTheEntriesToo) {
    for (int n = 1; n <= 3; ++n)
        entry(1, n, QStringLiteral("2026/01/01"));
    historyRow(QStringLiteral("2026/01/01"), QString());
    failWritesWhen(history, QStringLiteral("ScheduleHistory"), "DELETE", QStringLiteral("1"));
    run(0, QDate(2026, 3, 10), false, {MsgBox::vbOK, MsgBox::vbCancel});
    EXPECT_EQ(titles().value(2), QStringLiteral("エラー情報"));
    EXPECT_EQ(entries(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(historyRows(), QStringList{"2026/01/01|"});
    EXPECT_TRUE(logged.isEmpty());
}

// A command given in another window while the deletion holds its transaction never
// becomes part of it: refused while the run lasts, or done for good, never undone with
// a run that rolls back while its "削除" record stays in the operation log.
TEST_F(SchedulDelete, AnotherWindowsCommandIsNotUndoneWithARunThatRollsBack) {
    {
        ldb::Transaction tx(db);
        for (int n = 1; n <= 20; ++n)
            entry(1, n, QStringLiteral("2026/01/01"));
        tx.commit();
    }
    // Dated after the chosen day, so the run itself never touches it. If it is gone at the end,
    // only the other window's command can have removed it.
    entry(2, 5, QStringLiteral("2026/12/01"));
    // The row deleted last fails: every row before it was deleted inside the transaction.
    failWritesWhen(db, QStringLiteral("スケジュールマスタ"), "DELETE", QStringLiteral("OLD.顧客番号 = 1 AND OLD.スケジュールNo = 1"));

    QWidget other;
    other.setWindowTitle(QStringLiteral("顧客情報登録"));
    other.resize(240, 120);
    auto* remove = new QPushButton(QStringLiteral("削除"), &other);
    remove->setGeometry(20, 20, 120, 40);
    int commands = 0;
    // Works like a command of a separate window: its own connection, its own committed
    // transaction, and the log record only after that.
    QObject::connect(remove, &QPushButton::clicked, [&] {
        ++commands;
        ldb::Database own;
        mShellKt::OpenMainDatabase(own);
        {
            ldb::Transaction tx(own);
            own.execute(QStringLiteral("DELETE FROM スケジュールマスタ WHERE 顧客番号 = 2"));
            tx.commit();
        }
        own.close();
        mLogData::Write(QStringLiteral("削除"), QStringLiteral("スケジュール"), QStringLiteral("No-5"));
    });
    other.show();
    // The user clicks the other window once the progress window is up.
    int clicks = 0;
    QTimer poll;
    // Fires whenever the run lets events through. It waits for the progress window, which marks
    // the deletion as under way, and clicks just once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clicks > 0 || !dProgressBox::isLoaded())
            return;
        ++clicks;
        // Sent to the window rather than straight to the button, so a window that is blocked
        // during the run can swallow it as it would a real click.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, remove->geometry().center());
    });
    poll.start(0);

    run(0, QDate(2026, 3, 10), false, {MsgBox::vbOK, MsgBox::vbCancel});
    poll.stop();
    // A click or timer event still queued is handled now, before the outcome is judged.
    QCoreApplication::processEvents();
    ASSERT_EQ(clicks, 1);
    ASSERT_EQ(titles().value(2), QStringLiteral("エラー情報"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ WHERE 顧客番号 = 1")), QStringList{"20"});
    // Both outcomes are allowed, command refused or command carried out, but row, command count
    // and log record must agree. A row that came back although its deletion was logged would fail
    // here.
    const bool gone = rows(QStringLiteral("SELECT スケジュールNo FROM スケジュールマスタ WHERE 顧客番号 = 2")).isEmpty();
    EXPECT_EQ(gone, commands == 1);
    EXPECT_EQ(logLines().contains(QStringLiteral("削除|スケジュール|No-5|")), gone) << logLines().join(u'\n').toStdString();
    EXPECT_FALSE(logLines().join(u'\n').contains(QStringLiteral("一括削除")));
}

// The divisor is count / 32768 + 1 in whole numbers. 65535 / 2 gives 32767, which just fits; 65536
// / 2 would give 32768, so the divisor becomes 3.
TEST(SchedulDeleteParts, ProgressDivisorBringsTheMaximumTo32767) {
    const struct {
        int count, divisor;
    } cases[] = {{0, 1}, {1, 1}, {32767, 1}, {32768, 2}, {65535, 2}, {65536, 3}, {100000, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(SchedulDeletion::ProgressDivisor(c.count), c.divisor) << c.count;
}

TEST_F(SchedulDelete, CopyWhileAnotherProcessWritesIsConsistent) {
    // Every connection of this process to the two files is closed first, so that only the writer
    // and the copy itself use the main database.
    caller.data1.close();
    history.close();
    mShellKt::CloseObjects(db);
    const QString out = folder.path(QStringLiteral("writer"));
    const auto workers = ProcessRace::start(folder.folder(), QStringLiteral("SCHEDULE_COPY_WRITER"), {out},
                                            QStringLiteral("SchedulCopyWriter.*"));
    // Gives the writer time to commit some rows, as the copy must not be empty for the checks
    // below.
    QThread::msleep(300);
    ASSERT_TRUE(SchedulDeletion::CopyMainDatabase(Clock::today()));
    // The mere existence of this file ends the writer's loop.
    QFile stop(out + QStringLiteral(".stop"));
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    stop.close();
    for (const auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // The copy read through the database layer, whose collations its indexes use.
    ldb::Database copy = ldb::Engine::instance().defaultWorkspace().openDatabase(
        SchedulDeletion::DatedCopyPath(Clock::today()), false, true,
        QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    EXPECT_EQ(integrityOf(copy), QStringLiteral("ok"));
    const int copied = queryRows(copy, QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ")).value(0).toInt();
    EXPECT_GT(copied, 0);
    // The writer commits ten rows at a time, so any other remainder would mean the copy caught
    // part of a transaction.
    EXPECT_EQ(copied % 10, 0) << copied;  // whole transactions only
    copy.close();
    // The fixture's connection is opened again for the TearDown.
    mShellKt::OpenMainDatabase(db);
}

// Runs only as the writer of the test above: ten entries per transaction until told to stop.
TEST(SchedulCopyWriter, Writes) {
    const QString out = qEnvironmentVariable("SCHEDULE_COPY_WRITER");
    if (out.isEmpty())
        GTEST_SKIP();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ProcessRace::waitForStart(out);
    QElapsedTimer time;
    time.start();
    // Ends at the stop file, or after 30 seconds if that never comes, which is well within the 60
    // seconds the test waits.
    for (int n = 0; !QFile::exists(out + QStringLiteral(".stop")) && time.elapsed() < 30000; ++n) {
        ldb::Transaction tx(db);
        // Numbers run on without a gap or repeat: round 0 writes 1 to 10, round 1 writes 11 to 20.
        for (int i = 0; i < 10; ++i)
            db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日) VALUES (900, ?, '2026/01/01')"),
                       {n * 10 + i + 1});
        tx.commit();
        // A short pause between transactions leaves the copy a chance to get in.
        QThread::msleep(2);
    }
    db.close();
}

} // namespace
