// The customer register's schedule pane (detail panel, stepping, edit, delete, filter
// ribbons, layout), its mail pane (ribbons, a found mail marked read, opening mails),
// the mail to the customer with what is recorded after it, the mailer button, and
// the pane layout (size buttons, lock, drag, tab change).
#include "RegisterWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/syslib/SysLib_customers.h"
#include "mail/CustMailInfo.h"
#include "customer/register/CustPaneServices.h"
#include "customer/register/fCustHstry.h"
#include "customer/register/MailMastStart.h"
#include "mail/cMailOutlook.h"
#include "mail/mMail_history.h"
#include "mail/mMail_pictures.h"
#include "platform/os/AppEnv.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/os/Launcher.h"
#include "schedule/mSchedul.h"
#include "support/ChoiceSteps.h"
#include "support/ClickGestures.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// The background of a pressed and of a released ribbon button, which the ribbon tests compare with
// the colour of each button.
constexpr unsigned kPressed = CustColour(0x80FFFF);
constexpr unsigned kReleased = CustColour(0xFCFA9C);

// The schedule services and the mail module as the panes see them. Schedule entries
// are read from the database as the services do.
class PaneSpy : public ICustPaneServices {
public:
    // Keeps the SQL and leaves the grid untouched. A test that needs rows in the schedule list has
    // to write them itself.
    void FillSchedulGrid(const QString& sql, FlexGrid&, const ImageList&, QWidget*) override { fills << sql; }
    void LoadSelectedSchedul(QWidget* owner, const FlexGrid& grid, const QStringList& numbers,
                             QList<cSchedul>& entries) override {
        // Handed on to the real loading, so the detail panel shows what stands in the test
        // database.
        mSchedul::LoadSelectedSchedul(owner, grid, numbers, entries);
    }
    // The entry is copied before onEdit runs, so the record shows what the editor was given.
    // onEdit plays the user at the open editor: it can change the database or the grid while the
    // caller still waits. A result of 0 is an editor closed without storing.
    int EditSchedul(QWidget*, cSchedul& entry) override {
        edited << entry.SchedulNo;
        editedEntries << entry;
        if (onEdit)
            onEdit();
        return editResult;
    }
    // Recorded as schedule and customer, for example 2/7. The row is not removed here; a test that
    // wants it gone does so in onDelete, which runs before the result is returned.
    bool DeleteSchedul(std::int32_t schedulNo, std::int32_t custNo) override {
        deleted << QStringLiteral("%1/%2").arg(schedulNo).arg(custNo);
        if (onDelete)
            onDelete();
        return deleteResult;
    }
    void ReloadSchedulWindow() override { ++windowReloads; }
    // The arguments are joined with bars: 7||OR|全て|受信日時|DESC|0 is customer 7 without search words,
    // way OR, caption, sort column, direction and kind. The returned text is what the tests look
    // for in the status panel.
    QString MakeMailHistoryList(const QString& custNo, FlexGrid&, const ImageList&, const QString& words,
                                const QString& way, const QString& caption, const QString& sortKey,
                                const QString& direction, int kind) override {
        lists << QStringList{custNo, words, way, caption, sortKey, direction, QString::number(kind)}.join(u'|');
        return u"list "_qs + caption;
    }
    // The answer repeats the question, so the panel text alone shows which count was asked for.
    QString GetMailHistoryCount(const QString& custNo, const QString& words, const QString& way, int countKind,
                                int kind) override {
        const QString asked = QStringList{custNo, words, way, QString::number(countKind), QString::number(kind)}.join(u'|');
        counts << asked;
        return u"count "_qs + asked;
    }
    // Recorded as row and offset, for example 4@3. True means that the mail was still unread,
    // which a test arranges by putting the row into unread.
    bool OpenHistoryMail(FlexGrid&, const ImageList&, int row, int openCount) override {
        opened << QStringLiteral("%1@%2").arg(row).arg(openCount);
        return unread.contains(row);
    }
    void RefreshMailMast() override { ++mailMastRefreshes; }
    void ToggleMailPin(FlexGrid&, const ImageList&) override { ++pinToggles; }
    // Returns nextPath whatever the grid holds, so a path outside the mail folder reaches the
    // window and its own check has to deal with it.
    QString RequestGridMailPath(FlexGrid&, const ImageList&, int step, int& kind, bool) override {
        steps << step;
        kind = 1;
        return nextPath;
    }
    // Supplies two fixed texts that the tests later look for among the arguments of the mail
    // composer.
    void ChooseTemplateSign(int mode, QString& subject, QString& body) override {
        templates << mode;
        subject = u"ご案内"_qs;
        body = u"本文です"_qs;
    }
    // Stands in for the compose window of the built-in mailer and reports success, so that what
    // follows a sent mail takes place.
    bool OpenMailSendToCust(const CustMailInfo& customer, const QString&, const QString&, const QString&,
                            const QString&, int kind) override {
        composed << QStringLiteral("%1/%2").arg(customer.CustNo).arg(kind);
        return true;
    }
    void OpenMailSearch(QWidget*, const QString& custNo) override { searches << custNo; }
    void CloseMailSearch() override {}

    QStringList fills, edited, deleted, lists, counts, opened, composed, searches;
    QList<cSchedul> editedEntries;
    QList<int> templates, unread;
    std::function<void()> onEdit, onDelete;
    // Both defaults stand for success, an edit stored and a deletion confirmed. A test lowers them
    // to play a cancel.
    int editResult = 1;
    bool deleteResult = true;
    int windowReloads = 0;
    int mailMastRefreshes = 0;
    int pinToggles = 0;
    QList<int> steps;
    QString nextPath;
};

// Starts no process. Program and arguments are kept at the same index, and pid is the answer; 0
// plays a start that failed.
class LauncherSpy : public Launcher {
public:
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        started << program;
        args << arguments;
        // This moves the current folder of the test process itself, so a test that sets wander has
        // to return to its old folder at the end.
        if (!wander.isEmpty())
            QDir::setCurrent(wander);  // as a mail program may
        return pid;
    }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString&) override { return true; }
    QStringList started;
    QList<QStringList> args;
    qint64 pid = 4711;
    QString wander;
};

// Keeps the arguments of a call as one string, such as 0|7|山田太郎|0|最終メール送信日| with no sent numbers
// at the end.
class RuleSpy : public IScheduleRules {
public:
    bool ScheduleRuleApply(std::int16_t mode, const QString& custNo, const QString& custName, bool applyAll,
                           const QString& anchors, const QString& sentNos) override {
        calls << QStringList{QString::number(mode), custNo, custName, applyAll ? u"1"_qs : u"0"_qs, anchors, sentNos}.join(u'|');
        return false;
    }
    QStringList calls;
};

// The question asked after a mail went to the external composer, written as the fixture records a
// box: text, bar, title.
const QString kSentQuestion = u"メールを送信しましたか？\r\n「はい」を押すと送信日と接客履歴を記録します。|メール送信"_qs;

// Puts spies in place of the pane services, the program launcher and the schedule rules, and
// offers windows opened on customer 7 in the states the tests start from. The spies are members of
// the fixture, so their records begin empty in each test.
class CustPanes : public RegisterWindowFixture {
protected:
    void SetUp() override {
        RegisterWindowFixture::SetUp();
        ICustPaneServices::setInstance(&spy);
        Launcher::setInstance(&launcher);
        IScheduleRules::setInstance(&ruleSpy);
        // The mail mode is global. The old value is put back in TearDown, and the tests begin with
        // 0, where mail goes to an external composer.
        savedMode = ConfigSetting.OutlookMode;
        ConfigSetting.OutlookMode = 0;
        // A mail composer the launcher accepts: an executable file outside the program folder.
        const QString mailer = bin.path() + u"/xdg-email"_qs;
        QFile f(mailer);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        // The script is not run, because the launcher spy starts nothing. The file has to exist
        // with the execute right so that the launcher's check lets it through.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cMailOutlook::setMailProgram(mailer);
    }
    void TearDown() override {
        // The base is torn down while the pane services and the launcher still point at the spies,
        // so calls made during that still find them.
        RegisterWindowFixture::TearDown();
        cMailOutlook::setMailProgram(QString());
        ConfigSetting.OutlookMode = savedMode;
        Launcher::setInstance(nullptr);
        ICustPaneServices::setInstance(nullptr);
    }
    // An empty done day is stored as NULL, an open schedule. The time is stored empty, and tests
    // that need one update it later. The memo is the name with a suffix, so title and memo cannot
    // be mixed up unseen.
    void addSchedul(int cust, int no, const QString& name, const QString& day, const QString& done = {}) {
        db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,スケジュール名,予定日,対応日,指定時間,メモ) "
                                  "VALUES (?,?,?,?,?,'',?)"),
                   {cust, no, name, day, done.isEmpty() ? QVariant() : QVariant(done), name + u"のメモ"_qs});
    }
    // Reads position and number, for example 2/5, or データなし when the chosen day has no schedule.
    static QString counter(fCustMast* w) { return w->ctl<QLabel>(u"lblSchedulCount"_qs)->text(); }
    static QString text(fCustMast* w, const QString& name) { return w->ctl<VbTextBox>(name)->text(); }
    // The register on customer 7 whose 2026/06/14 holds schedules 1 to 5, the day's
    // detail set shown (the calendar orders the day by time, here by number).
    fCustMast* openOnDay() {
        addCustomer(7, u"山田太郎"_qs);
        for (int i = 1; i <= 5; ++i)
            addSchedul(7, i, QStringLiteral("予定%1").arg(i), u"2026/06/14"_qs);
        fCustMast* w = openOn(u"7"_qs);
        w->VsSch1_Click(14);
        return w;
    }
    // openOnDay with the schedule tab shown in a window of 1200 x 900.
    fCustMast* openOnScheduleTab() {
        fCustMast* w = openOnDay();
        // A window that did not open is passed on as null, so the caller's assertion ends the test
        // instead of a crash here.
        if (w == nullptr)
            return nullptr;
        w->resize(1200, 900);
        w->selectViewTab(u"SCHEDUL"_qs);
        QApplication::processEvents();
        return w;
    }
    // Kind 1 fills the mobile address of that index and 0 the ordinary one. The flag is the tick
    // that allows sending to it.
    void setEmail(fCustMast* w, int kind, int i, const QString& address, bool flag) {
        w->ctl<VbTextBox>(kind == 1 ? u"txtPhEmail"_qs : u"txtEmail"_qs, i)->setText(address);
        w->ctl<VbCheckBox>(kind == 1 ? u"chkPhEmailCheck"_qs : u"chkEmailCheck"_qs, i)->setValue(flag ? 1 : 0);
    }
    // The register on customer 7 with its mail tab showing a date group (row 1) and the
    // received mail g1 (row 2) and the sent mail g2 (row 3).
    fCustMast* openOnMails() {
        // The mode has to be set before the window is opened, since the mail tab shows with the
        // built-in mailer and stays hidden in the other modes.
        ConfigSetting.OutlookMode = 2;
        addCustomer(7, u"山田"_qs);
        fCustMast* w = openOn(u"7"_qs);
        w->resize(1400, 1000);
        w->selectViewTab(u"MAIL"_qs);
        QApplication::processEvents();
        auto* mails = w->ctl<FlexGrid>(u"VsMailList"_qs);
        // The spy fills no mail list, so the columns are set up and the rows written here by hand.
        mMail::SetupMailHistoryGrid(*mails, mMail::MailPictures());
        mails->setRows(4);
        mails->setTextMatrix(1, mails->ColIndex(u"差出人"_qs), u"2016/05/01"_qs);
        mails->setIsSubtotal(1, true);
        // The flag column tells the two apart: 0 is the received mail and 3 the sent one, and a
        // click on PIN treats them differently.
        const struct {
            int row;
            const char16_t* goid;
            const char16_t* flag;
        } rowsIn[] = {{2, u"g1", u"0"}, {3, u"g2", u"3"}};
        for (const auto& r : rowsIn) {
            // Level 1 places the mails under the group row, so that the group has something to
            // fold.
            mails->setRowOutlineLevel(r.row, 1);
            mails->setTextMatrix(r.row, mails->ColIndex(u"GOID"_qs), QString::fromUtf16(r.goid));
            mails->setTextMatrix(r.row, mails->ColIndex(u"フラグ"_qs), QString::fromUtf16(r.flag));
            mails->setTextMatrix(r.row, mails->ColIndex(u"件名"_qs), QString::fromUtf16(r.goid));
        }
        // Shown so that a click can land in the PIN column.
        mails->setColHidden(mails->ColIndex(u"PIN"_qs), false);
        QApplication::processEvents();
        return w;
    }
    // Grid rows and columns count the headers and the model's do not: cell (2, 5) is index (1, 4).
    // The point is in viewport coordinates, so the events have to go to the viewport.
    static QPoint cellCentre(FlexGrid* g, int row, int col) {
        return g->visualRect(g->model()->index(row - 1, col - 1)).center();
    }
    // Reads one column of customer 7. A missing row gives an empty string as well, so an expected
    // empty value alone does not prove that the customer is there.
    QString custColumn(const QString& column) {
        const QStringList r = rows(u"SELECT "_qs + column + u" FROM 顧客マスタ WHERE 顧客番号=7"_qs);
        return r.value(0);
    }

    PaneSpy spy;
    LauncherSpy launcher;
    RuleSpy ruleSpy;
    QTemporaryDir bin;
    int savedMode = 0;
};

// ---------------------------------------------------------------- schedule detail

TEST_F(CustPanes, TheDetailPanelStepsThroughTheDaysSchedules) {
    fCustMast* w = openOnDay();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(counter(w), u"1/5"_qs);
    EXPECT_FALSE(w->ctl<QWidget>(u"frmSchedul"_qs)->isHidden());
    EXPECT_EQ(w->ctl<QPushButton>(u"pbSchedulVisible"_qs)->text(), u" 詳細スケジュールを隠す"_qs);
    // The position passed counts from 0 and the counter from 1, so 1 shows as 2/5.
    w->ShowSchedulDetail(1);
    EXPECT_EQ(counter(w), u"2/5"_qs);

    struct Step {
        int from;  // 0-based position shown before
        const char* button;
        int index;
        const char* expected;
    };
    // Back 0 jumps to the first schedule and Back 1 goes one back, while For 0 goes one on and For
    // 1 jumps to the last. From position 2, Back 1 gives 2/5; from 1, For 0 gives 3/5. At both
    // ends the position is held and does not wrap round.
    const Step steps[] = {
        {0, "pbSchedulBack", 0, "1/5"}, {3, "pbSchedulBack", 0, "1/5"}, {0, "pbSchedulBack", 1, "1/5"},
        {2, "pbSchedulBack", 1, "2/5"}, {1, "pbSchedulFor", 0, "3/5"},  {4, "pbSchedulFor", 0, "5/5"},
        {0, "pbSchedulFor", 1, "5/5"},  {4, "pbSchedulFor", 1, "5/5"},
    };
    for (const Step& s : steps) {
        // Each step sets its own starting position, so the rows of the table do not depend on one
        // another.
        w->ShowSchedulDetail(s.from);
        w->ctl<QPushButton>(QString::fromLatin1(s.button), s.index)->click();
        EXPECT_EQ(counter(w), QString::fromLatin1(s.expected)) << s.button << s.index << " from " << s.from;
    }
    // the shown schedule's fields and tags
    w->ShowSchedulDetail(2);
    EXPECT_EQ(text(w, u"TxTitle"_qs), u"予定3"_qs);
    EXPECT_EQ(text(w, u"TxCustName"_qs), u"山田太郎"_qs);
    EXPECT_EQ(w->ctl<VbTextArea>(u"TxDescription"_qs)->text(), u"予定3のメモ"_qs);
    // The labels carry the keys of the shown entry in their tags: the schedule number in the first
    // and the customer number in the second.
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"lblSchedul(0)"_qs)), u"3"_qs);
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"lblSchedul(1)"_qs)), u"7"_qs);
}

TEST_F(CustPanes, DoneOverdueAndTodaysSchedulesShowTheirDateAndIcon) {
    addCustomer(7, u"山田太郎"_qs);
    addSchedul(7, 1, u"済み"_qs, u"2026/06/01"_qs, u"2026/06/03"_qs);
    addSchedul(7, 2, u"昨日"_qs, u"2026/06/13"_qs);
    addSchedul(7, 3, u"今日"_qs, u"2026/06/14"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    struct Case {
        int day;
        const char* caption;
        const char* date;
        const char* picture;
    };
    // Day 1 is done, so the caption and the date switch to the day it was done, the 3rd, not the
    // planned 1st. Day 13 is open and past. Day 14 is today, which is not overdue yet and has no
    // picture.
    const Case cases[] = {{1, "対応日", "2026/06/03", "Complete"}, {13, "予定日", "2026/06/13", "Denger"},
                          {14, "予定日", "2026/06/14", ""}};
    for (const Case& c : cases) {
        w->VsSch1_Click(c.day);
        EXPECT_EQ(w->ctl<QLabel>(u"lblSchedul(3)"_qs)->text(), QString::fromUtf8(c.caption)) << c.day;
        EXPECT_EQ(text(w, u"TxSchedulDay"_qs), QString::fromLatin1(c.date)) << c.day;
        EXPECT_EQ(w->SchedulPictureKey(), QString::fromLatin1(c.picture)) << c.day;
    }
}

TEST_F(CustPanes, AnEmptyDetailSetReadsNoDataAndTheCommandsDoNothing) {
    fCustMast* w = openOnDay();
    ASSERT_NE(w, nullptr);
    w->VsSch1_Click(20);  // a day without schedules
    EXPECT_EQ(counter(w), u"データなし"_qs);
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"lblSchedulCount"_qs)), u"0"_qs);
    EXPECT_EQ(text(w, u"TxTitle"_qs), QString());
    EXPECT_FALSE(w->ctl<QWidget>(u"pbSchedulEdit"_qs)->isEnabled());
    // The edit button is disabled here, so a click would not reach its handler. Calling the
    // handlers directly shows that they cope with the empty set themselves.
    w->pbSchedulFor_Click(0);
    w->pbSchedulFor_Click(1);
    w->pbSchedulBack_Click(0);
    w->pbSchedulEdit_Click();
    w->pbSchedulDelete_Click();
    EXPECT_EQ(counter(w), u"データなし"_qs);
    EXPECT_TRUE(spy.edited.isEmpty());
    EXPECT_TRUE(spy.deleted.isEmpty());
}

TEST_F(CustPanes, AnEditReselectsOrStepsBackWhenTheLastScheduleLeftTheDay) {
    fCustMast* w = openOnDay();
    ASSERT_NE(w, nullptr);
    // an editor closed without storing changes nothing
    w->ShowSchedulDetail(4);
    // A result of 0 is an editor closed without storing. The position must stay at 5/5.
    spy.editResult = 0;
    w->pbSchedulEdit_Click();
    EXPECT_EQ(spy.edited, QStringList{u"5"_qs});
    EXPECT_EQ(counter(w), u"5/5"_qs);

    // the last schedule of the day moved to another day: position k - 1
    spy.editResult = 1;
    spy.onEdit = [this, w] {
        db.execute(u"UPDATE スケジュールマスタ SET 予定日='2026/06/20' WHERE スケジュールNo=5"_qs);
        w->ReloadSchedul();
    };
    // onEdit runs inside this call: schedule 5 moves to the 20th and the window reloads. Position
    // 4, counted from 0, no longer exists among four entries, so the panel steps back to 4/4 and
    // shows 予定4.
    w->pbSchedulEdit_Click();
    EXPECT_EQ(counter(w), u"4/4"_qs);
    EXPECT_EQ(text(w, u"TxTitle"_qs), u"予定4"_qs);

    // a schedule picked from the list: its row is current again afterwards
    auto* list = w->ctl<FlexGrid>(u"VsSch2"_qs);
    list->setRows(4);
    // Rows 1 to 3 get the schedule numbers 2, 3 and 4 as their row data, so a click on row 2 picks
    // schedule 3. It is shown alone and the counter reads 1/1.
    for (int r = 1; r <= 3; ++r)
        list->setRowData(r, QString::number(r + 1));
    w->VsSch2_Click(2);  // schedule 3
    EXPECT_EQ(counter(w), u"1/1"_qs);
    EXPECT_EQ(w->ctl<FlexGrid>(u"VsSch1"_qs)->Row(), 1);  // the strip's day row is current
    // Moves the current row while the editor is open. Row 2, the one the schedule was picked from,
    // has to be current again afterwards.
    spy.onEdit = [list] { list->setRow(1); };
    w->pbSchedulEdit_Click();
    EXPECT_EQ(list->Row(), 2);
    EXPECT_EQ(text(w, u"TxTitle"_qs), u"予定3"_qs);
}

TEST_F(CustPanes, ADeleteReloadsCalendarListScheduleWindowAndCount) {
    fCustMast* w = openOnDay();
    ASSERT_NE(w, nullptr);
    w->ShowSchedulDetail(1);
    // a cancelled deletion changes nothing
    spy.deleteResult = false;
    w->pbSchedulDelete_Click();
    EXPECT_EQ(spy.deleted, QStringList{u"2/7"_qs});
    EXPECT_EQ(spy.windowReloads, 0);

    spy.deleteResult = true;
    // The row goes during the service call, so the reload that follows already reads four
    // schedules.
    spy.onDelete = [this] { db.execute(u"DELETE FROM スケジュールマスタ WHERE スケジュールNo=2"_qs); };
    // Opening the customer has filled the list already, so the number is compared with this one
    // and not with 0.
    const int fillsBefore = spy.fills.size();
    // Emptied, so the count found at the end must have been written by the delete.
    w->setStatusPanelText(1, QString());
    w->pbSchedulDelete_Click();
    EXPECT_EQ(spy.windowReloads, 1);
    EXPECT_GT(spy.fills.size(), fillsBefore);
    // The list counts days from 0, so index 13 is the 14th. Its numbers are split at the commas,
    // so a 2 inside a longer number would not count as schedule 2.
    EXPECT_FALSE(w->strDaySchedul[13].split(u',').contains(u"2"_qs));
    // The second entry was deleted; the panel starts again at the first of the four that remain.
    EXPECT_EQ(counter(w), u"1/4"_qs);
    EXPECT_EQ(w->statusPanelText(1), SysLib::GetScheduleCountText(u"7"_qs));
    EXPECT_FALSE(w->statusPanelText(1).isEmpty());
}

// ---------------------------------------------------------------- filter ribbons and layout

TEST_F(CustPanes, FilterRibbonsQueryTheCustomersSchedulesByNumber) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    // without a customer only the colours change
    w->ctl<QToolButton>(u"ssSelect"_qs, 0)->click();
    EXPECT_TRUE(spy.fills.isEmpty());
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"ssSelect"_qs, 0)), kPressed);
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"ssSelect"_qs, 2)), kReleased);

    addCustomer(7, u"山田太郎"_qs);
    w->ctl<QToolButton>(u"ssRibon"_qs, 1)->click();
    QTest::keyClicks(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), u"7"_qs);
    QTest::keyClick(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), Qt::Key_Return);
    // The conditions for buttons 0 to 2: done, planned but not done, and no condition. An empty
    // text and NULL both count as not set, since a day column may hold either.
    const QString filters[] = {u" AND (対応日<>'' AND 対応日 is not NULL)"_qs,
                               u" AND ((予定日<>'' AND 予定日 is not NULL) AND (対応日='' OR 対応日 is NULL))"_qs, QString()};
    for (int i = 0; i < 3; ++i) {
        // Emptied before each click, so the single statement found belongs to that button.
        spy.fills.clear();
        w->ctl<QToolButton>(u"ssSelect"_qs, i)->click();
        ASSERT_EQ(spy.fills.size(), 1) << i;
        EXPECT_EQ(spy.fills[0], u"SELECT アクションNo,スケジュールマスタ.メモ,スケジュールNo,氏名,対応日,予定日,指定時間,スケジュール名,"
                                u"スケジュールマスタ.顧客番号 FROM スケジュールマスタ,顧客マスタ WHERE スケジュールマスタ.顧客番号=7 AND "
                                u"スケジュールマスタ.顧客番号 = 顧客マスタ.顧客番号"_qs +
                                    filters[i] + u" ORDER BY 予定日 DESC, 指定時間 DESC"_qs)
            << i;
        // The button just pressed has the pressed colour and the other two the released one, so
        // the previous button has to be recoloured as well.
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"ssSelect"_qs, j)), j == i ? kPressed : kReleased);
    }
    // releasing does nothing
    spy.fills.clear();
    // False is the release of a ribbon button. Pressing one lets another go, so a query on release
    // would fill the list twice.
    w->ssSelect_Click(1, false);
    EXPECT_TRUE(spy.fills.isEmpty());
}

TEST_F(CustPanes, TheDetailPanelNarrowsTheGridsAndKeepsTheMemoBoxUsable) {
    fCustMast* w = openOnScheduleTab();
    ASSERT_NE(w, nullptr);
    auto* list = w->ctl<QWidget>(u"VsSch2"_qs);
    auto* cal = w->ctl<QWidget>(u"VsSch1"_qs);
    // The grids leave 10 pixels of the tab free, and 10 more beside the panel when it is shown. A
    // tab of 1100 with a panel of 300 gives 1090 without the panel and 780 with it.
    const int full = w->ctl<QWidget>(u"SCHEDUL"_qs)->width() - 10;
    const int panel = w->ctl<QWidget>(u"frmSchedul"_qs)->width();
    ASSERT_FALSE(w->ctl<QWidget>(u"frmSchedul"_qs)->isHidden());
    EXPECT_EQ(list->width(), full - panel - 10);
    EXPECT_EQ(cal->width(), list->width());

    w->ctl<QPushButton>(u"pbSchedulVisible"_qs)->click();
    EXPECT_TRUE(w->ctl<QWidget>(u"frmSchedul"_qs)->isHidden());
    EXPECT_EQ(w->ctl<QPushButton>(u"pbSchedulVisible"_qs)->text(), u" 詳細スケジュールを表示"_qs);
    EXPECT_EQ(list->width(), full);
    EXPECT_EQ(cal->width(), full);

    w->ctl<QPushButton>(u"pbSchedulVisible"_qs)->click();
    EXPECT_EQ(list->width(), full - panel - 10);
    // a low view pane: the memo box keeps 315 twips
    w->ArrangeViewPane(QSize(w->ctl<QWidget>(u"frmView"_qs)->width(), 90));
    // The least height is laid down in twips and the widget measures in pixels, hence the
    // division.
    EXPECT_GE(w->ctl<QWidget>(u"TxDescription"_qs)->height(), 315 / TwipsPerPixel);
}

TEST_F(CustPanes, TheMonthFrameStaysCentredOverTheCalendarAsThePanelNarrowsIt) {
    fCustMast* w = openOnScheduleTab();
    ASSERT_NE(w, nullptr);
    auto* cal = w->ctl<QWidget>(u"VsSch1"_qs);
    auto* move = w->ctl<QWidget>(u"frmMove"_qs);
    // The calendar and the month frame may have different parents, so both centres are taken in
    // window coordinates. One pixel of difference is allowed below for the halving of odd widths.
    const auto centreOf = [](QWidget* c) { return c->mapTo(c->window(), QPoint(c->width() / 2, 0)).x(); };
    // The click at the end of each round switches the panel, so 1, 0, 1 are the states expected at
    // the start of the three rounds.
    for (int shown : {1, 0, 1}) {
        SCOPED_TRACE(shown);
        ASSERT_EQ(w->ctl<QWidget>(u"frmSchedul"_qs)->isHidden(), shown == 0);
        EXPECT_LE(std::abs(centreOf(move) - centreOf(cal)), 1);
        EXPECT_TRUE(move->isVisible());
        w->ctl<QPushButton>(u"pbSchedulVisible"_qs)->click();
    }
}

// ---------------------------------------------------------------- mail pane

TEST_F(CustPanes, MailRibbonsFillTheListOfTheCustomer) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    auto* mails = w->ctl<FlexGrid>(u"VsMailList"_qs);
    // no customer: colours and the PIN column only
    w->ctl<QToolButton>(u"ssSelectMail"_qs, 2)->click();
    EXPECT_TRUE(spy.lists.isEmpty());
    // Button 2 lists sent mails, for which the PIN column is hidden, and that already holds
    // without a customer.
    EXPECT_TRUE(mails->ColHidden(mails->ColIndex(u"PIN"_qs)));
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"ssSelectMail"_qs, 2)), kPressed);

    addCustomer(7, u"山田太郎"_qs);
    w->ctl<QToolButton>(u"ssRibon"_qs, 1)->click();
    QTest::keyClicks(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), u"7"_qs);
    QTest::keyClick(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), Qt::Key_Return);
    w->ctl<VbTextBox>(u"txtSearch"_qs)->setText(u"内見 予約"_qs);
    // Index 1 is the AND search, as the recorded call shows. The clear button has to bring back
    // OR.
    w->ctl<VbComboBox>(u"cmbSearchWay"_qs)->setListIndex(1);
    struct Case {
        int index;
        const char* caption;
        bool pinHidden;
    };
    // Taken in the order 1, 2, 0, so the PIN column has to be shown, hidden and shown again.
    for (const Case& c : {Case{1, "受信", false}, Case{2, "送信", true}, Case{0, "全て", false}}) {
        spy.lists.clear();
        w->ctl<QToolButton>(u"ssSelectMail"_qs, c.index)->click();
        ASSERT_EQ(spy.lists.size(), 1);
        EXPECT_EQ(spy.lists[0], u"7|内見 予約|AND|"_qs + QString::fromUtf8(c.caption) + u"|受信日時|DESC|0"_qs);
        EXPECT_EQ(mails->ColHidden(mails->ColIndex(u"PIN"_qs)), c.pinHidden) << c.index;
        // The text returned by the service is what has to stand in the panel.
        EXPECT_EQ(w->statusPanelText(1), u"list "_qs + QString::fromUtf8(c.caption));
    }
    // the clear button: ribbon 0, no words, OR
    w->ctl<QToolButton>(u"ssSelectMail"_qs, 2)->click();
    // The click before this one took the ribbon away from button 0, so the clear button has a
    // ribbon to set back. Its own request must be the one recorded.
    spy.lists.clear();
    w->ctl<QPushButton>(u"pbMailSearchClear"_qs)->click();
    EXPECT_EQ(spy.lists, QStringList{u"7||OR|全て|受信日時|DESC|0"_qs});
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssSelectMail"_qs, 0)->isChecked());
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtSearch"_qs)->text(), QString());
}

TEST_F(CustPanes, AResetEmptiesTheMailSearchWords) {
    addCustomer(7, u"山田太郎"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    w->ctl<VbTextBox>(u"txtSearch"_qs)->setText(u"内見"_qs);
    // Index 1 is not the start value, so the return to 0 can be seen.
    w->ctl<VbComboBox>(u"cmbSearchWay"_qs)->setListIndex(1);
    // a new entry resets every input, the mail pane's search words too
    w->ctl<QToolButton>(u"ssRibon"_qs, 0)->click();
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtSearch"_qs)->text(), QString());
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbSearchWay"_qs)->listIndex(), 0);
}

TEST_F(CustPanes, AFoundMailMarkedReadIsShownReadWithTheRibbonsCount) {
    addCustomer(7, u"山田太郎"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    w->ctl<QToolButton>(u"ssSelectMail"_qs, 1)->click();
    auto* mails = w->ctl<FlexGrid>(u"VsMailList"_qs);
    // Nothing fills the list, so row 2 gets the key G-2 by hand and bold cells, the look of an
    // unread mail.
    mails->setRows(3);
    mails->setRowData(2, u"G-2"_qs);
    for (int c = 0; c < mails->Cols(); ++c)
        mails->setCellFontBold(2, c, true);
    spy.counts.clear();
    // A key that is not in the list gives an invalid QVariant and asks for no count. An empty but
    // valid answer would not tell the caller that nothing was found.
    EXPECT_FALSE(w->SrchForm_change(u"G-9"_qs, u"7"_qs, QString()).isValid());
    EXPECT_TRUE(spy.counts.isEmpty());

    // the mail search window calls it by name
    QVariant found;
    // The method is looked up by name and argument types at run time. Renaming it or changing a
    // parameter still compiles and fails here.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "SrchForm_change", Q_RETURN_ARG(QVariant, found), Q_ARG(QString, u"G-2"_qs),
                                          Q_ARG(QString, u"7"_qs), Q_ARG(QString, QString())));
    EXPECT_TRUE(found.toBool());
    for (int c = 0; c < mails->Cols(); ++c)
        EXPECT_FALSE(mails->CellFontBold(2, c)) << c;
    // Equal cache keys mean that the cell holds a copy of the very picture from MailPictures, so
    // no pixels need comparing.
    EXPECT_EQ(mails->CellPicture(2, mails->ColIndex(u"No"_qs)).cacheKey(),
              mMail::MailPictures().picture(u"OPEN_MAIL"_qs).cacheKey());
    // The first 1 is the pressed ribbon, received mails; no words and OR are the untouched search
    // inputs.
    EXPECT_EQ(spy.counts, QStringList{u"7||OR|1|0"_qs});
    EXPECT_EQ(w->statusPanelText(1), u"count 7||OR|1|0"_qs);
}

TEST_F(CustPanes, OpeningSelectedMailsStopsAtTenAndOffsetsEachWindow) {
    addCustomer(7, u"山田太郎"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    auto* mails = w->ctl<FlexGrid>(u"VsMailList"_qs);
    w->ctl<QToolButton>(u"ssSelectMail"_qs, 0)->click();
    // Twelve rows are the header and 11 mails, one more than can be opened at once.
    mails->setRows(12);
    mails->setSelectionMode(FlexGrid::SelListBox);
    mails->Select(1, 1, 11, 1);
    ASSERT_EQ(mails->SelectedRows().size(), 11);
    boxes.clear();
    w->mnu_mail_open_Click();
    EXPECT_EQ(boxes, QStringList{u"選択しているメールの数が多過ぎます。\r\n10個以下にしてください。|複数Open限界"_qs});
    // The limit is checked before the first mail is opened, so it is not the case that ten open
    // and the eleventh is refused.
    EXPECT_TRUE(spy.opened.isEmpty());

    // only read mails: nothing to refresh
    mails->Select(1, 1, 10, 1);
    // A marker text: if it still stands after the call, no new count was written.
    w->setStatusPanelText(1, u"before"_qs);
    w->mnu_mail_open_Click();
    QStringList expected;
    // Each window gets the number opened before it as its offset, so the records run from 1@0 to
    // 10@9.
    for (int i = 0; i < 10; ++i)
        expected << QStringLiteral("%1@%2").arg(i + 1).arg(i);
    EXPECT_EQ(spy.opened, expected);
    EXPECT_EQ(spy.mailMastRefreshes, 0);
    EXPECT_EQ(w->statusPanelText(1), u"before"_qs);

    // one unread mail among them
    spy.unread = {4};
    w->mnu_mail_open_Click();
    // The unread mail in row 4 is enough for one refresh of the mail window and one new count; the
    // nine read mails add none.
    EXPECT_EQ(spy.mailMastRefreshes, 1);
    EXPECT_EQ(w->statusPanelText(1), u"count 7||OR|0|0"_qs);
}

// ---------------------------------------------------------------- mail to the customer

TEST_F(CustPanes, WithoutAUsableAddressTheMessageShowsAndAnInputBlinks) {
    addCustomer(7, u"山田太郎"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    // all three empty: the address selector
    w->ctl<QPushButton>(u"pbMailSend"_qs)->click();
    EXPECT_EQ(boxes.last(), u"メールアドレスが空又は送信可のチェックが付いていません|メール送信"_qs);
    // The blinking input points at what is missing: the address selector when the addresses are
    // empty, the tick box when an address lacks its permission, and the mobile selector for a
    // mobile mail.
    EXPECT_EQ(w->blinkingInput(), w->ctl<QWidget>(u"cmbEmail"_qs));
    // The send button is locked while something blinks, so the next two attempts call the handler
    // directly.
    EXPECT_FALSE(w->ctl<QWidget>(u"pbMailSend"_qs)->isEnabled());
    // filled but unflagged: the send-flag box
    setEmail(w, 0, 1, u"a@x.jp"_qs, false);
    w->pbMailSend_Click(0);
    EXPECT_EQ(w->blinkingInput(), w->ctl<QWidget>(u"chkEmail"_qs));
    // a mobile mail with only a usable PC address still fails
    setEmail(w, 0, 1, u"a@x.jp"_qs, true);
    w->pbMailSend_Click(1);
    EXPECT_EQ(boxes.last(), u"携帯用メールアドレスが空又は送信可のチェックが付いていません|携帯メール送信"_qs);
    EXPECT_EQ(w->blinkingInput(), w->ctl<QWidget>(u"cmbPhEmail"_qs));
    // None of the three attempts got as far as choosing a template, starting a program or storing
    // a date.
    EXPECT_TRUE(spy.templates.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_EQ(custColumn(u"最終メール送信日"_qs), QString());
    // the blinking ends with the input's own colour and the send buttons back
    const unsigned before = VbControl::backColor(w->ctl<QWidget>(u"txtEmail"_qs, 0));
    // The blinking runs on its own time, so events are processed for up to 5 seconds until it has
    // ended.
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->blinkingInput() == nullptr; }, 5000));
    EXPECT_TRUE(w->ctl<QWidget>(u"pbMailSend"_qs)->isEnabled());
    EXPECT_TRUE(w->ctl<QWidget>(u"pbPhMailSend"_qs)->isEnabled());
    // Compared with an address box that did not blink in this test, so a colour left over from the
    // blinking would differ.
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"cmbPhEmail"_qs)), before);
}

TEST_F(CustPanes, AHandedOverMailIsRecordedWithTheDateTheHistoryAndTheRules) {
    // This moment has to turn up in the stored send date and at the front of the new history line.
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 30)));
    addCustomer(7, u"山田太郎"_qs);
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴='16/06/01 10:00 来店' WHERE 顧客番号=7"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    // The ordinary addresses stand in places 0 and 2 with an empty one between, so a search that
    // stops at the first gap would lose the second.
    setEmail(w, 0, 0, u"a@x.jp"_qs, true);
    setEmail(w, 0, 2, u"b@y.jp"_qs, true);
    setEmail(w, 1, 0, u"m@x.jp"_qs, true);
    // The composer cannot report a cancel: the user says whether the mail went out, and
    // a mail not sent (PC or mobile) leaves the customer as it was.
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        boxes.clear();
        // No is the user's word that the mail was not sent. Date, history and rules must then stay
        // untouched for both kinds of mail.
        answers << MsgBox::vbNo;
        w->pbMailSend_Click(kind);
        EXPECT_EQ(boxes, QStringList{kSentQuestion});
        EXPECT_EQ(custColumn(u"最終メール送信日"_qs), QString());
        EXPECT_EQ(custColumn(u"接客履歴"_qs), u"16/06/01 10:00 来店"_qs);
        EXPECT_TRUE(ruleSpy.calls.isEmpty());
    }
    // Both mails had reached the composer before the question came, so the answer decides about
    // the record and not about the hand-over.
    EXPECT_EQ(launcher.started.size(), 2);
    // The records of the refused mails are emptied, so the numbers below belong to the mail that
    // went out.
    launcher.started.clear();
    launcher.args.clear();
    spy.templates.clear();
    boxes.clear();
    answers << MsgBox::vbYes;  // the mail went out
    ASSERT_TRUE(w->ctl<QPushButton>(u"pbMailSend"_qs)->isEnabled());
    w->ctl<QPushButton>(u"pbMailSend"_qs)->click();
    // Ordinary mail chooses its template with mode 1; the mobile mail in a later test uses 2.
    EXPECT_EQ(spy.templates, QList<int>{1});
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_TRUE(launcher.started[0].endsWith(u"/xdg-email"_qs));
    const QStringList args = launcher.args[0];
    EXPECT_TRUE(args.contains(u"a@x.jp"_qs));
    EXPECT_TRUE(args.contains(u"b@y.jp"_qs));
    EXPECT_TRUE(args.contains(u"ご案内"_qs));
    EXPECT_TRUE(args.contains(u"本文です"_qs));
    EXPECT_EQ(boxes, QStringList{kSentQuestion}) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(custColumn(u"最終メール送信日"_qs), u"2016/06/14"_qs);
    // The new line goes in front of the old entry and is joined to it with CR LF. The time stamp
    // has a two-digit year, unlike the send date.
    EXPECT_TRUE(custColumn(u"接客履歴"_qs).startsWith(u"16/06/14 09:30 メール送信\r\n16/06/01 10:00 来店"_qs));
    // The rules get the customer and the name of the changed date column, so that schedules
    // hanging on that date can follow it.
    EXPECT_EQ(ruleSpy.calls, QStringList{u"0|7|山田太郎|0|最終メール送信日|"_qs});
    EXPECT_TRUE(gblnCustListReload);
}

TEST_F(CustPanes, TheApplicationFolderIsCurrentAgainAfterAMail) {
    addCustomer(7, u"山田太郎"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    setEmail(w, 0, 0, u"a@x.jp"_qs, true);
    const QString started = QDir::currentPath();
    QTemporaryDir elsewhere;
    launcher.wander = elsewhere.path();
    // Canonical paths are compared, because a folder reached through a symbolic link can be
    // reported under another name.
    const QString home = QDir(AppEnv::nativePath(AppFolder())).canonicalPath();
    // handed over, and a hand-over that fails
    for (const qint64 pid : {qint64(4711), qint64(0)}) {
        SCOPED_TRACE(pid);
        launcher.pid = pid;
        // The folder is wrong before the click, and the spy moves it away again during the start.
        // Finding the application folder afterwards therefore shows that it was set after the
        // hand-over, also for a pid of 0.
        QDir::setCurrent(elsewhere.path());
        w->ctl<QPushButton>(u"pbMailSend"_qs)->click();
        EXPECT_EQ(QDir::current().canonicalPath(), home);
    }
    // The current folder belongs to the whole test process, so it goes back for the tests that
    // follow, and before the temporary folder is removed.
    QDir::setCurrent(started);
}

TEST_F(CustPanes, OnlyPlainAddressesReachTheMailComposer) {
    struct Case {
        const char* address;
        bool plain;
    };
    // Refused are characters with a meaning of their own in a mail link, such as ? & and %, a list
    // by comma, a blank or a line break, a leading - that a program would take for an option, a
    // mailto: in front, and an @ that is missing or doubled.
    const Case cases[] = {{"a@x.jp", true},          {"a.b-c_d@x.co.jp", true}, {"a@x.jp?bcc=b@y.jp", false},
                          {"-x@y.jp", false},        {"mailto:a@x.jp", false},  {"a b@x.jp", false},
                          {"a@x.jp,b@y.jp", false},  {"a&b@x.jp", false},       {"a%40@x.jp", false},
                          {"ax.jp", false},          {"a@@x.jp", false},        {"a@x.jp\n", false}};
    for (const Case& c : cases)
        EXPECT_EQ(fCustMast::IsPlainMailAddress(QString::fromLatin1(c.address)), c.plain) << c.address;

    addCustomer(7, u"山田太郎"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    // Two of the three ticked addresses are not plain. The mail must still go out, to the
    // remaining one alone.
    setEmail(w, 0, 0, u"a@x.jp?bcc=b@y.jp"_qs, true);
    setEmail(w, 0, 1, u"-x@y.jp"_qs, true);
    setEmail(w, 0, 2, u"c@z.jp"_qs, true);
    answers << MsgBox::vbYes;
    w->pbMailSend_Click(0);
    ASSERT_EQ(launcher.args.size(), 1);
    EXPECT_TRUE(launcher.args[0].contains(u"c@z.jp"_qs));
    for (const QString& a : launcher.args[0])
        EXPECT_FALSE(a.contains(u"bcc"_qs) || a == u"-x@y.jp"_qs) << a.toStdString();

    // none left: nothing is handed over and nothing recorded
    setEmail(w, 0, 2, QString(), false);
    boxes.clear();
    w->pbMailSend_Click(0);
    // The first two addresses are still filled and ticked, but none is plain. The numbers stay at
    // the one hand-over and the one rule call from before, and a single message appears.
    EXPECT_EQ(launcher.args.size(), 1);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(ruleSpy.calls.size(), 1);
}

TEST_F(CustPanes, AFailedStartOrNoRouteRecordsNothing) {
    addCustomer(7, u"山田太郎"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    setEmail(w, 1, 0, u"m@x.jp"_qs, true);
    // A pid of 0 is a program that did not start.
    launcher.pid = 0;
    boxes.clear();
    w->pbMailSend_Click(1);
    // The template is chosen before the start, so mode 2 is recorded although no mail came about.
    EXPECT_EQ(spy.templates, QList<int>{2});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"メール送信エラー"_qs));
    EXPECT_TRUE(boxes[0].endsWith(u"|メール送信"_qs));
    EXPECT_EQ(custColumn(u"最終メール送信日"_qs), QString());
    EXPECT_TRUE(ruleSpy.calls.isEmpty());

    // Mode 3 has no route for this mail. The pid would now be a good one, and the template is
    // chosen a second time, yet the number of starts stays at the failed one.
    ConfigSetting.OutlookMode = 3;
    launcher.pid = 4711;
    w->pbMailSend_Click(1);
    EXPECT_EQ(spy.templates, (QList<int>{2, 2}));
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(custColumn(u"最終メール送信日"_qs), QString());
    EXPECT_TRUE(ruleSpy.calls.isEmpty());

    // the built-in mailer's compose windows
    ConfigSetting.OutlookMode = 2;
    w->pbMailSend_Click(1);
    // Recorded as customer 7 and kind 1, the mobile mail. Here the date is stored without a
    // composer being started.
    EXPECT_EQ(spy.composed, QStringList{u"7/1"_qs});
    EXPECT_EQ(custColumn(u"最終メール送信日"_qs), u"2026/06/14"_qs);

    // no customer
    w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->setText(QString());
    // Emptying the number box is enough to count as no customer, although customer 7 was loaded
    // before.
    w->pbMailSend_Click(0);
    EXPECT_EQ(boxes.last(), u"顧客が選択されていません！！|顧客未選択"_qs);
}

TEST_F(CustPanes, OnlyTheBuiltInMailerShowsTheMailTabAndTheMailerButton) {
    for (const int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        // Set before each window is opened, because the check is made on a window just built.
        ConfigSetting.OutlookMode = mode;
        fCustMast* w = openFromMenu();
        ASSERT_NE(w, nullptr);
        int mailTab = -1;
        // The tab is found by its data and not by position or caption, so it may be moved or
        // renamed.
        for (int i = 0; i < w->viewTabs()->count(); ++i)
            if (w->viewTabs()->tabBar()->tabData(i).toString() == u"MAIL"_qs)
                mailTab = i;
        ASSERT_GE(mailTab, 0);
        EXPECT_EQ(w->viewTabs()->isTabVisible(mailTab), mode == 2);
        // isVisibleTo asks whether the button would show if the window did, so the answer does not
        // depend on the window being on the screen.
        EXPECT_EQ(w->ctl<QPushButton>(u"pbReceveMail"_qs)->isVisibleTo(w), mode == 2);
        EXPECT_EQ(w->ctl<QPushButton>(u"pbReceveMail"_qs)->text(), u" KeltoMailer起動"_qs);
        w->pCallFormhWnd = 1;
        delete w;
        QApplication::processEvents();
    }
}

TEST_F(CustPanes, TheMailerButtonOpensTheMailWindowAsTheMainMenuDoes) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    QList<fMailMastRequest> opened;
    // Records the request and builds no window. The window's button and the main menu both end
    // here, so their requests can be compared.
    WindowRegistry::registerFactory<fMailMastRequest>([&opened](const FeatureRequest&, const fMailMastRequest& r) {
        opened << r;
        return static_cast<QWidget*>(nullptr);
    });
    w->ctl<QPushButton>(u"pbReceveMail"_qs)->click();
    menu.ButtonClick(u"pbKeltoMailer"_qs);
    // The factory refers to the local list above, so it is replaced by an empty one before that
    // list goes out of scope.
    WindowRegistry::registerFactory<fMailMastRequest>({});
    ASSERT_EQ(opened.size(), 2);
    // Both requests are measured against the same start values, so a difference between the two
    // ways of opening shows.
    const fMailMastRequest expected = MailMastStartValues();
    for (const fMailMastRequest& r : opened) {
        EXPECT_EQ(r.SysMail, expected.SysMail);
        EXPECT_EQ(r.MailFolder, u"mail\\"_qs);
        EXPECT_EQ(r.CustSQL, CustListQuery.Sql);
        EXPECT_EQ(r.HelpPage, 430);
        EXPECT_EQ(r.OrderMode, expected.OrderMode);
        EXPECT_TRUE(r.HelpFile.endsWith(u"help\\UsersManualQ5.pdf"_qs));
    }
}

// ---------------------------------------------------------------- pane layout

TEST_F(CustPanes, SizeButtonsLockAndDragKeepTheNormalHeight) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    QSplitter* s = w->splitter();
    // the default normal height; a window of the least height lowers it for the list
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"pbSizeButton"_qs, 0)).toInt(), 7480);
    // The normal height is kept in twips in the tag of size button 0, while the splitter counts in
    // pixels. In the small window the pane is lower than that, but the tag still holds the full
    // 7480.
    EXPECT_LT(s->sizes()[1], 7480 / TwipsPerPixel);
    // a window resize gives or takes the view pane's height
    w->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_EQ(s->sizes()[1], 7480 / TwipsPerPixel);
    w->ctl<QToolButton>(u"ssRibon"_qs, 1)->click();    // edit mode restores it
    EXPECT_EQ(s->sizes()[1], 7480 / TwipsPerPixel);
    auto* legend = w->ctl<QWidget>(u"VsIconHelp"_qs);
    // A real click on one of the size buttons; 0 goes back to the normal height.
    auto sizeButton = [w](int i) { w->ctl<QPushButton>(u"pbSizeButton"_qs, i)->click(); };

    sizeButton(2);
    EXPECT_EQ(s->sizes()[1], s->widget(1)->minimumHeight());
    // The Tag of the button frame remembers the last size button used.
    EXPECT_EQ(w->ctl<QWidget>(u"frmMinMaxButton"_qs)->property("Tag").toString(), u"2"_qs);

    // locked: the buttons only hide the legend
    w->ctl<QToolButton>(u"rbnSizeLock"_qs)->click();
    // Read after the lock is set, as the sizes that the three clicks must leave alone.
    const QList<int> locked = s->sizes();
    for (int i : {0, 1, 2}) {
        // Shown again before each click, so that its hiding is the work of that click.
        legend->show();
        sizeButton(i);
        EXPECT_TRUE(legend->isHidden()) << i;
        EXPECT_EQ(s->sizes(), locked) << i;
    }
    w->ctl<QToolButton>(u"rbnSizeLock"_qs)->click();

    // restore with a normal height of 0 does nothing
    VbControl::setTag(w->ctl<QWidget>(u"pbSizeButton"_qs, 0), u"0"_qs);
    // With a normal height of 0 there is nothing to go back to, so the pane keeps its least
    // height.
    sizeButton(0);
    EXPECT_EQ(s->sizes(), locked);

    // a dragged bar becomes the normal height, written at close
    QSplitterHandle* bar = s->handle(2);
    const QPoint from(bar->width() / 2, bar->height() / 2);
    const QPoint to = from + QPoint(0, 150);
    // Press, move and release are built by hand and sent to the splitter bar. The bar is pressed
    // at its centre and let go 150 pixels lower; the release reports no button held, as a real one
    // does.
    for (auto [type, at, buttons] : {std::tuple{QEvent::MouseButtonPress, from, Qt::MouseButtons(Qt::LeftButton)},
                                     std::tuple{QEvent::MouseMove, to, Qt::MouseButtons(Qt::LeftButton)},
                                     std::tuple{QEvent::MouseButtonRelease, to, Qt::MouseButtons(Qt::NoButton)}}) {
        QMouseEvent e(type, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    }
    QApplication::processEvents();
    const int dragged = s->sizes()[1];
    EXPECT_GT(dragged, s->widget(1)->minimumHeight());
    // The drag replaces the 0 set above with the new height in twips, so the tag and the splitter
    // agree again.
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"pbSizeButton"_qs, 0)).toInt(), dragged * TwipsPerPixel);
    // The height no longer comes from a size button, so the remembered button is forgotten.
    EXPECT_EQ(w->ctl<QWidget>(u"frmMinMaxButton"_qs)->property("Tag").toString(), QString());
    // Away with one button and back with another: the height that returns is the dragged one, no
    // longer 7480.
    sizeButton(1);
    sizeButton(0);
    EXPECT_EQ(s->sizes()[1], dragged);
    w->close();
    QApplication::processEvents();
    // Read from the settings file after the window is closed, again in twips.
    const SettingsFile dat(SettingsPaths::sysDatFile(QString()));
    EXPECT_EQ(dat.readLong(u"Panel-5"_qs, u"Height"_qs, 0), dragged * TwipsPerPixel);
}

TEST_F(CustPanes, TabsColourTheirCaptionAndWriteTheirCountText) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    auto* tabs = w->viewTabs();
    // without a customer: the customer counts and two empty texts
    w->selectViewTab(u"SCHEDUL"_qs);
    EXPECT_EQ(w->statusPanelText(1), QString());
    // The chosen tab turns blue and the first one goes back to black.
    EXPECT_EQ(tabs->tabBar()->tabTextColor(1), QColor(0, 0, 255));
    EXPECT_EQ(tabs->tabBar()->tabTextColor(0), QColor(Qt::black));
    // The selector tabs follow the view tabs: 1 goes with the schedules and 2 with the mails.
    EXPECT_EQ(w->selecterTabs()->currentIndex(), 1);
    w->selectViewTab(u"MAIL"_qs);
    EXPECT_EQ(w->statusPanelText(1), QString());
    w->selectViewTab(u"LIST"_qs);
    EXPECT_EQ(w->statusPanelText(1), w->SetCustMemberCount());

    addCustomer(7, u"山田太郎"_qs);
    addSchedul(7, 1, u"予定1"_qs, u"2026/06/20"_qs);
    w->ctl<QToolButton>(u"ssRibon"_qs, 1)->click();
    QTest::keyClicks(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), u"7"_qs);
    QTest::keyClick(w->ctl<VbTextBox>(u"TxKyakuNo"_qs), Qt::Key_Return);
    w->selectViewTab(u"SCHEDUL"_qs);
    EXPECT_EQ(w->statusPanelText(1), SysLib::GetScheduleCountText(u"7"_qs));
    // Two empty texts would pass the comparison above, so the text is also checked to be there.
    EXPECT_FALSE(w->statusPanelText(1).isEmpty());
    w->selectViewTab(u"MAIL"_qs);
    EXPECT_FALSE(w->statusPanelText(1).isEmpty());
    EXPECT_EQ(w->selecterTabs()->currentIndex(), 2);
}

TEST_F(CustPanes, LowViewPanesGiveTheListsNoHeight) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    w->resize(1200, 900);
    QApplication::processEvents();
    auto* view = w->ctl<QWidget>(u"frmView"_qs);
    // The heights below are counted from the top of the tabs, so they hold whatever stands above.
    // With 59 pixels there is no room for the lists, with 400 there is.
    const int top = w->viewTabs()->y();
    w->ArrangeViewPane(QSize(view->width(), top + 59));
    EXPECT_EQ(w->custList()->maximumHeight(), 0);
    EXPECT_EQ(w->ctl<QWidget>(u"VsMailList"_qs)->maximumHeight(), 0);
    EXPECT_EQ(w->ctl<QWidget>(u"VsSch2"_qs)->height(), 0);
    w->ArrangeViewPane(QSize(view->width(), top + 400));
    // QWIDGETSIZE_MAX is Qt's value for no limit. The limit set for the low pane has to be lifted
    // again, or the lists would stay shut in a larger window.
    EXPECT_EQ(w->custList()->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_GT(w->ctl<QWidget>(u"VsSch2"_qs)->height(), 0);
}

// ---------------------------------------------------------------- month strip

TEST_F(CustPanes, TheDayPaneFollowsEveryDayTheUserMakesCurrentOnTheStrip) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    addCustomer(7, u"山田太郎"_qs);
    // Two schedules on the 20th and one on the 21st let the counter tell the days apart: 1/2, 1/1,
    // and データなし for an empty day.
    addSchedul(7, 1, u"朝"_qs, u"2016/06/20"_qs);
    addSchedul(7, 2, u"夕"_qs, u"2016/06/20"_qs);
    addSchedul(7, 3, u"翌日"_qs, u"2016/06/21"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    auto* cal = w->ctl<FlexGrid>(u"VsSch1"_qs);
    showPagesOf(cal);
    // The steps come from the strip itself, and the lambda supplies the counter by which they are
    // judged.
    runChoiceSteps(monthStripSteps(cal), [w] { return counter(w); });
}

// The month drawn again (on and back) puts the current cell to the corner: a left click on the
// day chosen last chooses it again.
TEST_F(CustPanes, AfterTheMonthIsDrawnAgainAClickOnTheDayChosenLastChoosesIt) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    addCustomer(7, u"山田太郎"_qs);
    addSchedul(7, 1, u"朝"_qs, u"2016/06/20"_qs);
    addSchedul(7, 2, u"夕"_qs, u"2016/06/20"_qs);
    fCustMast* w = openOn(u"7"_qs);
    ASSERT_NE(w, nullptr);
    auto* cal = w->ctl<FlexGrid>(u"VsSch1"_qs);
    showPagesOf(cal);
    // A step is a name, an action and the counter expected after it. The second step moves on to
    // 2/2, so the 1/2 at the end cannot be left over from the first press: the day must have been
    // chosen anew.
    runChoiceSteps({
        {"a left press on the 20th", pressOn(cal, 1, 20), u"1/2"_qs},
        {"the second entry shown", [w] { w->ShowSchedulDetail(1); }, u"2/2"_qs},
        {"a month on and back, then a left press on the 20th", [w, cal] {
             w->ctl<QPushButton>(u"pbFor"_qs, 0)->click();
             // One month on and one back shows June again, with the strip drawn twice in between.
             w->ctl<QPushButton>(u"pbBack"_qs, 0)->click();
             pressCell(cal, 1, 20);
         }, u"1/2"_qs},
    }, [w] { return counter(w); });
}

TEST_F(CustPanes, TheMonthStripShowsEachDaysStateColourAndCount) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    addCustomer(7, u"山田太郎"_qs);
    db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名,表示色) VALUES (1,'内見',65535)"_qs);
    // As a signed number this has the same bits as 0x80000005, the value that plain day cells
    // carry further down. Such an action gives the day no colour of its own.
    db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名,表示色) VALUES (2,'電話',-2147483643)"_qs);
    db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名,表示色) VALUES (3,'来店',NULL)"_qs);
    addSchedul(7, 1, u"済み"_qs, u"2016/06/03"_qs, u"2016/06/03"_qs);
    addSchedul(7, 2, u"超過"_qs, u"2016/06/10"_qs);
    addSchedul(7, 3, u"色"_qs, u"2016/06/20"_qs);
    addSchedul(7, 4, u"無色"_qs, u"2016/06/21"_qs);
    addSchedul(7, 5, u"朝"_qs, u"2016/06/25"_qs);
    addSchedul(7, 6, u"夕"_qs, u"2016/06/25"_qs);
    addSchedul(7, 7, u"消えた区分"_qs, u"2016/06/22"_qs);
    addSchedul(7, 8, u"色のない区分"_qs, u"2016/06/23"_qs);
    // addSchedul writes no action, so the links are made afterwards. Action 3 exists without a
    // colour, and the 9 given to schedule 7 below is not in the master at all.
    db.execute(u"UPDATE スケジュールマスタ SET アクションNo=3 WHERE スケジュールNo=8"_qs);
    db.execute(u"UPDATE スケジュールマスタ SET アクションNo=1 WHERE スケジュールNo=3"_qs);
    db.execute(u"UPDATE スケジュールマスタ SET アクションNo=2 WHERE スケジュールNo=4"_qs);
    db.execute(u"UPDATE スケジュールマスタ SET アクションNo=9 WHERE スケジュールNo=7"_qs);
    db.execute(u"UPDATE スケジュールマスタ SET 指定時間='09:00' WHERE スケジュールNo=5"_qs);
    db.execute(u"UPDATE スケジュールマスタ SET 指定時間='17:30' WHERE スケジュールNo=6"_qs);
    fCustMast* w = openOn(u"7"_qs);
    auto* cal = w->ctl<FlexGrid>(u"VsSch1"_qs);
    // Column 0 is the corner of the strip, so the number of a day is also its column.
    ASSERT_EQ(cal->Cols() - 1, 30);
    EXPECT_EQ(cal->Rows(), 2);
    // A header cell holds the day, a line break and the weekday; 1 June 2016 was a Wednesday.
    EXPECT_EQ(cal->TextMatrix(0, 1), u"1\r\n水"_qs);
    // The 14th is the fixed today and has a header colour of its own; the 13th shows the ordinary
    // one.
    EXPECT_EQ(cal->CellBackColor(0, 14), 0xC0FFC0);
    EXPECT_EQ(cal->CellBackColor(0, 13), 0xE0E0E0);
    EXPECT_EQ(cal->CellForeColor(0, 5), 255);        // Sunday
    EXPECT_EQ(cal->CellForeColor(0, 4), 0xFF0000);   // Saturday
    EXPECT_EQ(cal->RowData(1).toString(), u"7"_qs);
    const auto picture = [cal](int day) { return cal->CellPicture(1, day).toImage(); };
    // Picture 1 marks a done day, 2 an overdue one, and 3 a schedule without an action colour.
    EXPECT_EQ(picture(3), fCustMast::SchedulPicture(1).toImage());
    EXPECT_EQ(picture(10), fCustMast::SchedulPicture(2).toImage());
    // An action with a colour fills the cell, and the picture is left out.
    EXPECT_TRUE(cal->CellPicture(1, 20).isNull());
    EXPECT_EQ(cal->CellBackColor(1, 20), 65535);
    EXPECT_EQ(picture(21), fCustMast::SchedulPicture(3).toImage());
    EXPECT_EQ(picture(22), fCustMast::SchedulPicture(3).toImage());  // an action no longer in the master
    EXPECT_EQ(cal->CellBackColor(1, 22), int(0x80000005));
    EXPECT_EQ(cal->CellBackColor(1, 23), cal->CellBackColor(1, 24));  // an action without a colour: not black
    EXPECT_EQ(picture(23), fCustMast::SchedulPicture(3).toImage());
    // More than one schedule on a day shows a bold plus sign of size 12.
    EXPECT_EQ(cal->TextMatrix(1, 25), u"＋"_qs);
    EXPECT_TRUE(cal->CellFontBold(1, 25));
    EXPECT_EQ(cal->CellFontSize(1, 25), 12);
    EXPECT_TRUE(cal->TextMatrix(1, 20).isEmpty());
    // Index 24 is the 25th. The order matters, because the first number is the one the detail
    // panel starts with: 17:30 below.
    EXPECT_EQ(w->strDaySchedul.value(24), u"6,5"_qs);  // the later time first
    w->VsSch1_Click(25);
    EXPECT_EQ(counter(w), u"1/2"_qs);
    EXPECT_EQ(text(w, u"TxTime"_qs), u"17:30"_qs);

    // February 2016: 29 days
    w->MakeSchedulDisp(u"2016"_qs, u"02"_qs);
    EXPECT_EQ(cal->Cols() - 1, 29);
    EXPECT_EQ(cal->TextMatrix(0, 1), u"1\r\n月"_qs);
    // The strip drawn anew puts the current cell back on the header row, so no day is chosen.
    EXPECT_EQ(cal->Row(), 0);
    // the day columns are kept from June: nothing of June's cells stays on them
    for (int day : {3, 10, 20, 25}) {
        // These four days carried a done mark, an overdue mark, a colour and the plus sign in
        // June, one of each kind that could stay behind.
        SCOPED_TRACE(day);
        EXPECT_TRUE(cal->CellPicture(1, day).isNull());
        EXPECT_EQ(cal->CellBackColor(1, day), int(0x80000005));
        EXPECT_TRUE(cal->TextMatrix(1, day).isEmpty());
        EXPECT_FALSE(cal->CellFontBold(1, day));
        EXPECT_EQ(cal->CellFontSize(1, day), 0);
    }
    // The 14th is an ordinary day in February, so the colour for today has to go with the month.
    EXPECT_EQ(cal->CellBackColor(0, 14), 0xE0E0E0);
    // back in June with a changed action colour: the strip reads the new one
    db.execute(u"UPDATE アクションマスタ SET 表示色=255 WHERE アクションNo=1"_qs);
    w->MakeSchedulDisp(u"2016"_qs, u"06"_qs);
    EXPECT_EQ(cal->Cols() - 1, 30);
    // The colour was 65535 when the window was opened. Finding 255 shows that the strip reads the
    // action master again when it is drawn and keeps no colours from before.
    EXPECT_EQ(cal->CellBackColor(1, 20), 255);
    EXPECT_EQ(cal->TextMatrix(1, 25), u"＋"_qs);
    EXPECT_TRUE(cal->CellFontBold(1, 25));
    EXPECT_EQ(cal->CellBackColor(0, 14), 0xC0FFC0);

    // the month and year buttons stop before 1900
    auto* month = w->ctl<QLabel>(u"lbSearchYMD"_qs);
    month->setText(u"2016/06"_qs);
    // Index 1 of the two button pairs moves a year and index 0 a month: 2016/06 becomes 2017/06
    // and then 2017/05.
    w->ctl<QPushButton>(u"pbFor"_qs, 1)->click();
    EXPECT_EQ(month->text(), u"2017/06"_qs);
    w->ctl<QPushButton>(u"pbBack"_qs, 0)->click();
    EXPECT_EQ(month->text(), u"2017/05"_qs);
    EXPECT_TRUE(boxes.isEmpty());
    for (const char16_t* from : {u"1900/01", u"1900/05"}) {
        month->setText(QString::fromUtf16(from));
        // One month back from 1900/01 and one year back from 1900/05 both lead into 1899. The
        // label must stay as it is, with one message for each attempt.
        w->ctl<QPushButton>(u"pbBack"_qs, month->text() == u"1900/01" ? 0 : 1)->click();
        EXPECT_EQ(month->text(), QString::fromUtf16(from));
    }
    EXPECT_EQ(boxes, QStringList(2, u"これ以上は表示できません。|表示限界"_qs));
}

TEST_F(CustPanes, ADoubleClickOnADayMakesANewScheduleForANamedCustomer) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    addCustomer(7, u"山田太郎"_qs);
    // Customer 8 has no name, which is the case that is refused.
    addCustomer(8, QString());
    fCustMast* w = openOn(u"8"_qs);
    w->VsSch1_DblClick(1, 20);
    EXPECT_EQ(boxes, QStringList{u"氏名が未入力の顧客に対して、新規スケジュールを作成することはできません。|新規スケジュール作成不可"_qs});
    EXPECT_TRUE(spy.editedEntries.isEmpty());

    boxes.clear();
    w->pCallFormhWnd = 1;
    delete w;
    w = openOn(u"7"_qs);
    spy.editResult = 2;
    // Plays the user storing the new schedule in the editor. The strip can show number 9
    // afterwards only if it is read again after the editor returns.
    spy.onEdit = [this] { addSchedul(7, 9, u"新規"_qs, u"2016/06/20"_qs); };
    answers = {MsgBox::vbOK};
    // Row 1 and column 20 are the cell of the 20th in the month shown.
    w->VsSch1_DblClick(1, 20);
    ASSERT_EQ(spy.editedEntries.size(), 1);
    // The editor receives an entry that already carries the day, the customer's number and the
    // name.
    EXPECT_EQ(spy.editedEntries[0].SchedulDay, u"2016/06/20"_qs);
    EXPECT_EQ(spy.editedEntries[0].CustNo, u"7"_qs);
    EXPECT_EQ(spy.editedEntries[0].CustName, u"山田太郎"_qs);
    auto* cal = w->ctl<FlexGrid>(u"VsSch1"_qs);
    EXPECT_EQ(w->strDaySchedul.value(19), u"9"_qs);   // the strip was rebuilt
    EXPECT_EQ(counter(w), u"1/1"_qs);
    EXPECT_EQ(cal->Row(), 1);
    EXPECT_EQ(cal->Col(), 20);
    EXPECT_TRUE(spy.fills.last().contains(u"顧客番号=7"_qs));  // the list too

    // a cancelled question asks the editor nothing
    answers = {MsgBox::vbCancel};
    w->VsSch1_DblClick(1, 21);
    // Still the one entry from before, so the question comes ahead of the editor.
    EXPECT_EQ(spy.editedEntries.size(), 1);
}

TEST_F(CustPanes, TodaysMarksGoToCustomersWithAnOpenScheduleToday) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    addCustomer(7, u"山田"_qs);
    addCustomer(8, u"佐藤"_qs);
    addCustomer(9, u"鈴木"_qs);
    // Customer 7 has two open schedules today, 8 has one that is already done, and 9 has one for
    // tomorrow. Just 7 is due, and two schedules must not disturb its mark.
    addSchedul(7, 1, u"今日"_qs, u"2016/06/14"_qs);
    addSchedul(7, 2, u"今日2"_qs, u"2016/06/14"_qs);
    addSchedul(8, 1, u"済み"_qs, u"2016/06/14"_qs, u"2016/06/14"_qs);
    addSchedul(9, 1, u"明日"_qs, u"2016/06/15"_qs);
    fCustMast* w = openFromMenu();
    FlexGrid* g = w->custList();
    const int col = g->ColIndex(u"顧客番号"_qs);
    for (int r = 1; r < g->Rows(); ++r) {
        const bool due = g->TextMatrix(r, col) == u"7";
        // The mark sits in the number cell. Other rows must have no picture there.
        EXPECT_EQ(!g->CellPicture(r, col).isNull(), due) << g->TextMatrix(r, col).toStdString();
        if (due)
            EXPECT_EQ(g->CellPicture(r, col).toImage(), fCustMast::SchedulPicture(4).toImage());
    }
    // a reload through the register interface keeps the marks and the list
    ICustomerRegister* reg = w;
    // Puts the current row on customer 8, so the reload through the interface has a position to
    // keep.
    w->KnoRecSrch(u"8"_qs, QString());
    reg->ReloadSchedul();
    EXPECT_EQ(g->TextMatrix(g->Row(), col), u"8"_qs);
    EXPECT_TRUE(gblnCustListReload);
}

// Another PC adds customers while the list is shown: the marks still go to the rows of
// the due customers (one ahead of the list in either order shifts a second reading).
TEST_F(CustPanes, TodaysMarksStayOnTheirCustomersWhenAnotherPcAddsOne) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    for (const int no : {7, 8, 9})
        addCustomer(no, u"客"_qs + QString::number(no));
    addSchedul(8, 1, u"今日"_qs, u"2016/06/14"_qs);
    fCustMast* w = openFromMenu();
    FlexGrid* g = w->custList();
    const int col = g->ColIndex(u"顧客番号"_qs);
    ASSERT_EQ(g->Rows(), 4);
    // Number 1 sorts ahead of the listed customers and 100 behind them, while the list on the
    // screen still has its three. A second reading matched by position would be one row off in one
    // order or the other.
    addCustomer(1, u"先頭"_qs);
    addCustomer(100, u"末尾"_qs);
    // The marks set at opening are wiped, so those found below come from the call that follows.
    for (int r = 1; r < g->Rows(); ++r)
        g->setCellPicture(r, col, QPixmap(), 7);
    w->ConfimTodaySchedul();
    for (int r = 1; r < g->Rows(); ++r)
        EXPECT_EQ(!g->CellPicture(r, col).isNull(), g->TextMatrix(r, col) == u"8") << g->TextMatrix(r, col).toStdString();
}

TEST_F(CustPanes, TheLastSendSummaryListsTheSetDatesInOrder) {
    addCustomer(7, u"山田"_qs);
    // Two of the dates are set and only those two are listed. The mail stands first although its
    // date is the later one, so the order goes by kind and not by day.
    db.execute(u"UPDATE 顧客マスタ SET 最終メール送信日='2016/05/01', 最終帯送信日='2016/04/28' WHERE 顧客番号=7"_qs);
    fCustMast* w = openFromMenu();
    EXPECT_EQ(w->MakeLastSendText(u"7"_qs), u"最終メール：【2016/05/01】 最終帯：【2016/04/28】 "_qs);
    EXPECT_EQ(w->MakeLastSendText(u"99"_qs), QString());
}

// ---------------------------------------------------------------- history editor

TEST_F(CustPanes, TheHistoryEditorEditsTheListAndWritesItBackOnClose) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    addCustomer(7, u"山田"_qs);
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴=? WHERE 顧客番号=7"_qs, {u"a\r\n\r\n b \r\nc"_qs});
    // Reads the history afresh from the table at each call, after the editor has written it.
    const auto stored = [this] { return rows(u"SELECT 接客履歴 FROM 顧客マスタ WHERE 顧客番号=7"_qs).value(0); };
    // Each case names itself, works on the open editor and gives the text expected in the table.
    // The usual history yields the entries a, b with its blanks, and c; each is written back with
    // CR LF behind it, so the empty line is gone even if nothing was edited.
    const struct {
        const char* what;
        std::function<void(fCustHstry&)> steps;
        const char16_t* written;
        const char16_t* history = u"a\r\n\r\n b \r\nc";
    } cases[] = {
        // an entry keeps its own blanks; only the whole text is trimmed
        {"untouched", [](fCustHstry& e) { EXPECT_EQ(e.entries(), (QStringList{u"a"_qs, u" b "_qs, u"c"_qs})); },
         u"a\r\n b \r\nc\r\n"},
        {"add, edit the new entry",
         [](fCustHstry& e) {
             // The text box starts with the present time, ready for a new entry.
             EXPECT_EQ(e.textBox()->text(), u"16/06/14 09:05 "_qs);
             e.textBox()->setText(u"16/06/14 09:05 来店\r\n"_qs);
             e.pbSave_Click();
             // A new entry goes to the top, and its row is remembered. The second save therefore
             // overwrites it with x instead of adding another entry.
             EXPECT_EQ(e.rememberedRow(), 1);
             EXPECT_FALSE(e.findChild<QPushButton*>(u"pbClose"_qs)->isEnabled());
             EXPECT_EQ(e.timer()->interval(), 1500);
             e.textBox()->setText(u"x"_qs);
             e.pbSave_Click();
         },
         u"x\r\na\r\n b \r\nc\r\n"},
        {"delete confirmed",
         [this](fCustHstry& e) {
             // The double click brings row 2 into the text box and makes it the one to delete.
             e.VsHistory_DblClick(2, 1);
             EXPECT_EQ(e.textBox()->text(), u" b "_qs);
             EXPECT_EQ(e.timer()->interval(), 500);
             answers = {MsgBox::vbOK};
             e.pbDelete_Click();
         },
         u"a\r\nc\r\n"},
        {"move up and down",
         [](fCustHstry& e) {
             e.VsHistory_DblClick(3, 1);
             e.list()->setRow(3);
             // 1 moves up and -1 moves down. From a, b, c the c goes up to row 2 and is remembered
             // there, so the text C lands on it: a, C, b. Moving row 1 down then gives C, a, b.
             e.MoveHistoryEntry(1);
             EXPECT_EQ(e.rememberedRow(), 2);
             e.textBox()->setText(u"C"_qs);
             e.pbSave_Click();
             e.list()->setRow(1);
             e.MoveHistoryEntry(-1);
         },
         u"C\r\na\r\n b \r\n"},
        {"emptied",
         [this](fCustHstry& e) {
             // Row 1 is deleted three times, because the entries behind it move up. An emptied
             // list is written as a single CR LF.
             for (int i = 0; i < 3; ++i) {
                 e.VsHistory_DblClick(1, 1);
                 answers = {MsgBox::vbOK};
                 e.pbDelete_Click();
             }
         },
         u"\r\n"},
        // the whole text loses its half-width blanks only: a full-width blank or a tab
        // at its ends is an entry's own
        {"other blanks",
         [](fCustHstry& e) { EXPECT_EQ(e.entries(), (QStringList{u"\u3000a"_qs, u"b\t"_qs})); }, u"\u3000a\r\nb\t\r\n",
         u" \u3000a\r\nb\t "},
    };
    for (const auto& c : cases) {
        // The case before has rewritten the history, so each one puts its own start text back
        // before the window opens.
        db.execute(u"UPDATE 顧客マスタ SET 接客履歴=? WHERE 顧客番号=7"_qs, {QString::fromUtf16(c.history)});
        fCustMast* w = openOn(u"7"_qs);
        bool shown = false;
        // The hook gets the open editor and does the user's part. It refers to variables of this
        // round, so the next round sets a new one and it is removed after the loop.
        fCustHstry::setShowHook([&](fCustHstry& e) {
            shown = true;
            c.steps(e);
        });
        w->ctl<QPushButton>(u"pbHtyEdit"_qs)->click();
        // Without this a hook that was not called would leave the checks inside the steps
        // unnoticed.
        EXPECT_TRUE(shown) << c.what;
        EXPECT_EQ(stored(), QString::fromUtf16(c.written)) << c.what;
        w->pCallFormhWnd = 1;
        delete w;
    }
    fCustHstry::setShowHook({});
}

TEST_F(CustPanes, TheRegisterShowsTheHourglassWhileTheHistoryEditorIsOpen) {
    addCustomer(7, u"山田"_qs);
    fCustMast* w = openOn(u"7"_qs);
    // Starts as the arrow, so the test also fails if the hook is not run.
    Qt::CursorShape during = Qt::ArrowCursor;
    // The cursor has to be read inside the hook; after the click it is the arrow again.
    fCustHstry::setShowHook([&](fCustHstry&) { during = w->cursor().shape(); });
    w->ctl<QPushButton>(u"pbHtyEdit"_qs)->click();
    fCustHstry::setShowHook({});
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    w->pCallFormhWnd = 1;
    delete w;
}

TEST_F(CustPanes, TheHistoryEditorsMessagesLogAndCloseBox) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    addCustomer(7, u"山田"_qs);
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴='a' WHERE 顧客番号=7"_qs);
    // The editor is used on its own here, without the register, so its number is set and its list
    // loaded by hand.
    fCustHstry e;
    e.CustNo = u"7"_qs;
    e.LoadHistoryList();
    // Blanks and a line break count as no input.
    e.textBox()->setText(u" \r\n "_qs);
    e.pbSave_Click();
    EXPECT_EQ(boxes, QStringList{u"履歴を入力してください。|接客履歴追加"_qs});
    boxes.clear();
    e.pbDelete_Click();
    EXPECT_EQ(boxes, QStringList{u"履歴を選択してください。|接客履歴削除"_qs});
    boxes.clear();
    // With a single entry row 1 is both the top and the bottom, so each direction gives its own
    // message.
    e.list()->setRow(1);
    e.MoveHistoryEntry(1);
    e.MoveHistoryEntry(-1);
    EXPECT_EQ(boxes, (QStringList{u"最上位です。|表示順位変更"_qs, u"最下位です。|表示順位変更"_qs}));
    e.textBox()->setText(u"b"_qs);
    log.clear();
    e.pbSave_Click();
    EXPECT_EQ(log, QStringList{u"履歴追加|顧客カルテ|接客履歴|顧客No-7|7"_qs});
    EXPECT_EQ(rows(u"SELECT 編集日 FROM 顧客マスタ WHERE 顧客番号=7"_qs), QStringList{u"2016/06/14 09:05:00"_qs});
    EXPECT_EQ(e.info()->text(), u"接客履歴を追加しました。"_qs);
    // The timeout is raised directly, so the test need not wait for the interval. It takes the
    // message away and unlocks the close button.
    QMetaObject::invokeMethod(e.timer(), "timeout", Qt::DirectConnection);
    EXPECT_TRUE(e.info()->isHidden());
    EXPECT_TRUE(e.findChild<QPushButton*>(u"pbClose"_qs)->isEnabled());

    // another writer puts a line in front meanwhile; the close box writes the list back
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴=? WHERE 顧客番号=7"_qs, {u"z\r\na"_qs});
    e.show();
    e.close();
    // The line z, added by the other writer in front, is kept, followed by the editor's own b and
    // a. Writing the editor's list alone would lose z.
    EXPECT_EQ(rows(u"SELECT 接客履歴 FROM 顧客マスタ WHERE 顧客番号=7"_qs), QStringList{u"z\r\nb\r\na\r\n"_qs});
}

TEST_F(CustPanes, TheHistoryEditorHasAFixedSizeAndNoMinimiseOrMaximiseBox) {
    fCustHstry e;
    // Equal least and greatest sizes are what keeps a Qt window from being resized.
    EXPECT_EQ(e.minimumSize(), e.maximumSize());
    EXPECT_EQ(e.size(), QSize(560, 380));
    EXPECT_FALSE(e.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(e.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// ---------------------------------------------------------------- mail list

TEST_F(CustPanes, TheMailListShowsNoSelectionOnAGroupRowAndItsMenuNeedsASelectedMail) {
    fCustMast* w = openOnMails();
    auto* mails = w->ctl<FlexGrid>(u"VsMailList"_qs);
    auto* menu = w->findChild<QMenu*>(u"mnu_mail"_qs);
    const int subject = mails->ColIndex(u"件名"_qs);
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, cellCentre(mails, 1, subject));
    EXPECT_EQ(mails->HighLight(), 0) << "a pressed group row shows no selection";
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, cellCentre(mails, 2, subject));
    EXPECT_EQ(mails->HighLight(), 1);

    // The rows selected beforehand, the row pressed with the right button and whether the menu
    // opens. The press has to be on a mail, and the selection has to hold at least one mail: the
    // group row alone is not enough, the group together with mail 3 is.
    const struct {
        QList<int> selected;
        int pressed;
        bool opens;
    } cases[] = {{{2}, 2, true}, {{2}, 1, false}, {{}, 2, false}, {{1}, 3, false}, {{1, 3}, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        mails->clearSelection();
        QItemSelection selection;
        // Selected through the model, so rows 1 and 3 can be chosen without the one between. Cols
        // counts the row header, so Cols - 2 is the last column of the model.
        for (int r : c.selected)
            selection.select(mails->model()->index(r - 1, 0), mails->model()->index(r - 1, mails->Cols() - 2));
        mails->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        QTest::mouseClick(mails->viewport(), Qt::RightButton, {}, cellCentre(mails, c.pressed, subject));
        EXPECT_EQ(menu->isVisible(), c.opens);
        menu->hide();
    }
}

TEST_F(CustPanes, TheCaptionNamesTheUserAndTheIconButtonShowsTheFilledLegend) {
    // Set before a window is opened, so both captions below can take it up.
    store.suffix = u" ＜ユーザー名 [事務]＞"_qs;
    addCustomer(7, u"山田"_qs);
    fCustMast* w = openOn(u"7"_qs);
    EXPECT_EQ(w->windowTitle(), u"顧客カルテ ＜ユーザー名 [事務]＞"_qs);
    auto* legend = w->ctl<FlexGrid>(u"VsIconHelp"_qs);
    w->ctl<QPushButton>(u"pbIcon"_qs)->click();
    ASSERT_TRUE(legend->isVisible());
    const int text = legend->ColIndex(u"説明"_qs);
    ASSERT_GE(text, 0);
    ASSERT_GE(legend->Rows(), 4);
    EXPECT_EQ(legend->TextMatrix(1, text), u"対応済"_qs);
    EXPECT_EQ(legend->TextMatrix(3, text), u"アクション無しの予定"_qs);
    w->close();
    // The pointer turns null if the window is deleted in the meantime, and deleting null at the
    // end does nothing.
    QPointer<fCustMast> called = fCustMast::CallInstanceMode(u"7"_qs, u"山田様 情報表示"_qs);
    ASSERT_FALSE(called.isNull());
    EXPECT_EQ(called->windowTitle(), u"山田様 情報表示 ＜ユーザー名 [事務]＞"_qs);  // the caption given, then the login suffix
    delete called.data();
}

// Of every gesture on the frames, the input panel or the selector tabs, only a Click
// hides the icon legend.
TEST_F(CustPanes, OnlyAClickOnTheFramesOrTheSelectorHidesTheLegend) {
    addCustomer(7, u"山田"_qs);
    fCustMast* w = openOn(u"7"_qs);
    auto* legend = w->ctl<FlexGrid>(u"VsIconHelp"_qs);
    for (const char16_t* name : {u"frmCommand", u"frmKomoku", u"frmView", u"VsPortInput", u"ssSelecter"}) {
        QWidget* place = w->ctl<QWidget>(QString::fromUtf16(name));
        ASSERT_NE(place, nullptr) << QString::fromUtf16(name).toStdString();
        for (const ClickGesture& g : clickGestures()) {
            if (g.disables == ClickGesture::Disables::Control)
                continue;  // a disabled part hands its input on to its container
            SCOPED_TRACE(QString::fromUtf16(name).toStdString() + ": " + g.name);
            // A Click in the round before has hidden the legend, so it is called up again. The
            // next gesture needs it visible to show whether it hides it.
            if (legend->isHidden())
                w->ctl<QPushButton>(u"pbIcon"_qs)->click();
            ASSERT_TRUE(legend->isVisible());
            g.perform(place);
            // Checked in both directions: a Click must hide the legend, and a gesture that is not
            // one must leave it.
            EXPECT_EQ(legend->isHidden(), g.isClick);
        }
    }
}

TEST_F(CustPanes, TheCloseButtonHidesTheLegendAlsoWhenTheClosingIsRefused) {
    addCustomer(7, u"山田"_qs);
    fCustMast* w = openOn(u"7"_qs);
    auto* legend = w->ctl<FlexGrid>(u"VsIconHelp"_qs);
    w->ctl<QPushButton>(u"pbIcon"_qs)->click();
    ASSERT_TRUE(legend->isVisible());
    // The changed name makes the closing ask, and the No below refuses it.
    w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(u"山田 変更"_qs);
    answers = {MsgBox::vbNo};  // keep the changed input
    w->ctl<QPushButton>(u"pbClose"_qs)->click();
    // The window is still there, so the hidden legend is the work of the button and not of a
    // closed window.
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(legend->isHidden());
}

// A customer found by its number in edit mode comes with 「全て」 pressed: the mail row
// pressed before (under the filter 「予定」) steers no sort of the new list.
TEST_F(CustPanes, ACustomerFoundInEditModeForgetsTheMailRowPressedBefore) {
    addCustomer(8, u"佐藤"_qs);
    fCustMast* w = openOnMails();
    auto* mails = w->ctl<FlexGrid>(u"VsMailList"_qs);
    QTest::mouseClick(w->ctl<QToolButton>(u"ssSelect"_qs, 1), Qt::LeftButton);
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, cellCentre(mails, 3, mails->ColIndex(u"件名"_qs)));
    // The press on row 3 has remembered the sent mail, which is the state that the new customer
    // has to clear.
    ASSERT_EQ(w->strSelectGOID, u"g2"_qs);
    // edit mode again, then another customer's number and Enter
    QTest::mouseClick(w->ctl<QToolButton>(u"ssRibon"_qs, 0), Qt::LeftButton);
    QTest::mouseClick(w->ctl<QToolButton>(u"ssRibon"_qs, 1), Qt::LeftButton);
    auto* box = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    // A loaded customer locks the number box; after the change of mode it must take a number
    // again.
    ASSERT_TRUE(box->isEnabled());
    box->setText(QString());
    QTest::keyClicks(box, u"8"_qs);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(text(w, u"TxKyakuNo"_qs), u"8"_qs);
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssSelect"_qs, 2)->isChecked());
    EXPECT_EQ(w->strSelectGOID, QString());
}

TEST_F(CustPanes, TheMailListSortsFlagsFoldsAndStepsForTheReadingWindow) {
    fCustMast* w = openOnMails();
    auto* mails = w->ctl<FlexGrid>(u"VsMailList"_qs);
    const int pin = mails->ColIndex(u"PIN"_qs);
    // Looked up at each use, because a sort or a fold can move the cells.
    const auto at = [mails](int row, int col) { return cellCentre(mails, row, col); };
    QHeaderView* h = mails->horizontalHeader();
    const int date = mails->ColIndex(u"受信日時"_qs);
    // with no mail pressed yet, the sort selects no row
    mails->setHighLight(0);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(date - 1) + 3, h->height() / 2));
    // No mail is remembered yet, so the sort must not switch the selection on.
    EXPECT_EQ(mails->HighLight(), 0);
    // a press remembers the mail; the header sort reselects it, descending first
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, at(3, mails->ColIndex(u"件名"_qs)));
    // The key of the mail is remembered and not its row, since a sort can move the mail to another
    // one.
    EXPECT_EQ(w->strSelectGOID, u"g2"_qs);
    // the press acts on the cell it is made on, not on the one it is released over
    QTest::mousePress(mails->viewport(), Qt::LeftButton, {}, at(2, mails->ColIndex(u"件名"_qs)));
    EXPECT_EQ(w->strSelectGOID, u"g1"_qs);
    // Dragged on to row 3 with the button held and let go there; the remembered mail must stay g1
    // from the press.
    QTest::mouseMove(mails->viewport(), at(3, mails->ColIndex(u"件名"_qs)));
    QTest::mouseRelease(mails->viewport(), Qt::LeftButton, {}, at(3, mails->ColIndex(u"件名"_qs)));
    EXPECT_EQ(w->strSelectGOID, u"g1"_qs);
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, at(3, mails->ColIndex(u"件名"_qs)));
    EXPECT_EQ(w->strSelectGOID, u"g2"_qs);
    spy.lists.clear();
    // The header click further up has already sorted by this column. With the key emptied the next
    // click counts as the first one, so the pair runs DESC, then ASC.
    w->m_mailSortKey.clear();
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(date - 1) + 3, h->height() / 2));
    EXPECT_EQ(spy.lists, (QStringList{u"7||OR||受信日時|DESC|0"_qs, u"7||OR||受信日時|ASC|0"_qs}));
    // The remembered mail g2 is current again after the sort.
    EXPECT_EQ(mails->Row(), 3);
    EXPECT_TRUE(mails->isEnabled());

    // PIN flips received mails only
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, at(2, pin));
    EXPECT_EQ(spy.pinToggles, 1);
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, at(3, pin));
    // The count stays at 1, so the click on the sent mail changed nothing.
    EXPECT_EQ(spy.pinToggles, 1);

    // a group row folds on a double click
    const QPoint group = at(1, mails->ColIndex(u"件名"_qs));
    // The double click is sent between a press and its release, as a user's hand gives it.
    QTest::mousePress(mails->viewport(), Qt::LeftButton, {}, group);
    QTest::mouseDClick(mails->viewport(), Qt::LeftButton, {}, group);
    QTest::mouseRelease(mails->viewport(), Qt::LeftButton, {}, group);
    EXPECT_TRUE(mails->IsCollapsed(1));
    EXPECT_TRUE(spy.opened.isEmpty());

    // the reading window's step: the end, a file of the mail folder, a path leaving it
    int kind = 0;
    spy.nextPath.clear();
    // An empty path from the service is the end of the list and is passed on as it is.
    EXPECT_EQ(w->RequestMailDataPath(1, kind), QString());
    spy.nextPath = AppFolder() + u"mail\\受信\\g1.eml"_qs;
    EXPECT_EQ(w->RequestMailDataPath(1, kind), spy.nextPath);
    EXPECT_EQ(kind, 1);
    spy.nextPath = AppFolder() + u"mail\\..\\..\\x.eml"_qs;
    // The two steps up lead out of the mail folder, so the path is refused with an empty answer
    // although the service named it.
    EXPECT_EQ(w->RequestMailDataPath(-1, kind), QString());
    // The direction goes to the service unchanged, also for the request whose path was refused.
    EXPECT_EQ(spy.steps, (QList<int>{1, 1, -1}));

    // a column width changed by hand is written when the window closes
    emit mails->AfterUserResize(-1, date);
    // The layout is looked for after the close, which is when a changed width is written.
    w->close();
    QApplication::processEvents();
    QFile layout(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(u"ML"_qs)));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    // The section for the mail columns is enough as proof; its widths depend on fonts and screen.
    EXPECT_TRUE(layout.readAll().contains("[Cust-MailWidth]"));
}

} // namespace

// In a low window the input pane gives way and the list keeps at least five rows. The normal
// height in the tag stays at 7480 throughout, so the pane can grow back and a small screen does
// not wear down the stored height.
TEST_F(CustPanes, ALowWindowKeepsListRowsAndTheNormalHeightComesBackWhenItGrows) {
    fCustMast* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    auto* list = w->ctl<FlexGrid>(u"VsCust"_qs);
    QSplitter* s = w->splitter();
    const int normal = 7480 / TwipsPerPixel;
    struct Case {
        QSize window;
        bool fullInput;
    };
    // 1366 x 768 (a 40-pixel task bar and the title bar), 1024 x 768, then a tall window
    for (const Case& c : {Case{{1366, 698}, false}, Case{{1085, 700}, false}, Case{{1366, 1000}, true}}) {
        SCOPED_TRACE(c.window.height());
        w->resize(c.window);
        QApplication::processEvents();
        // Whole division counts full rows: a viewport of 130 pixels with rows of 24 gives 5.
        EXPECT_GE(list->viewport()->height() / list->verticalHeader()->defaultSectionSize(), 5);
        if (c.fullInput)
            EXPECT_EQ(s->sizes()[1], normal);
        else
            EXPECT_LT(s->sizes()[1], normal);
        // Checked after each size, since a resize that wrote the lowered height here would make it
        // the new normal one.
        EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"pbSizeButton"_qs, 0)).toInt(), 7480);
    }
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile(QString())).readLong(u"Panel-5"_qs, u"Height"_qs, 0), 7480);
}
