// The portal tools of the output window: whether they are there, the posting-period
// reminder, the export after a run, the portal program's settings and the management
// page. The two programs are outside programs: the window finds them through its lookup
// seam and starts them through a recording launcher; running ones are real processes
// (copies of sleep under the programs' names).
#include "webui/HpWinFixture.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Engine.h"
#include "platform/db/TableDef.h"
#include "core/config/SettingsPaths.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/TextCodec.h"
#include "support/RefusedSettings.h"

namespace HpWinTest {
namespace {

// Neither path has to exist. PortalHpWin returns them from FindProgram, and RecordingLauncher only
// notes them, so nothing is run from here.
const QString kPortalProgram = QStringLiteral("/opt/q5tav/PellorinPortal.exe");
const QString kExportProgram = QStringLiteral("/opt/q5tav/q5_csvmake");
// The quote, ampersand and slash are there on purpose: each would break an HTML attribute or a URL
// path if it were copied in raw. The management page test expects them percent-encoded.
const QString kPassword = QStringLiteral("s3cret&\"/pw");

// Records every start and every opened document with the document's bytes and
// permissions at that moment; with waitFor set, a start runs "sleep <waitFor>" in place
// of the program and returns its process id.
class RecordingLauncher : public Launcher {
public:
    // Construction registers the object as the launcher in use, and destruction puts back nullptr.
    // Two of these alive at once would therefore unregister each other; the fixture holds exactly
    // one per test.
    RecordingLauncher() { Launcher::setInstance(this); }
    ~RecordingLauncher() override { Launcher::setInstance(nullptr); }
    struct Start {
        QString program;
        QStringList arguments;
        // Stays empty for a start through startProgram; filled only by
        // startProgramWithEnvironment.
        QProcessEnvironment environment;
    };
    QList<Start> started;
    QStringList documents;
    QByteArray documentBytes;
    QFileDevice::Permissions documentPermissions;
    QString waitFor;
    qint64 lastPid = 0;

    // With waitFor empty, the returned 4242 is a made-up id with no process started for it. With
    // waitFor set, the real sleep is started through m_desktop, so that start does not show up in
    // the recorded list, and its id is kept in lastPid for the test to look up afterwards.
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
        started.append({program, arguments, {}});
        if (waitFor.isEmpty())
            return 4242;
        lastPid = m_desktop.startProgram(QStringLiteral("sleep"), {waitFor}, folder);
        return lastPid;
    }
    qint64 startProgramWithEnvironment(const QString& program, const QStringList& arguments, const QString&,
                                       const QProcessEnvironment& environment) override {
        // waitFor has no effect here: a start with an environment is only recorded.
        started.append({program, arguments, environment});
        return 4242;
    }
    bool openUrl(const QUrl&) override { return false; }
    // The file is read during the call because the window deletes it later, on a failed open or
    // when it closes; a test that looked afterwards could find nothing. The path is recorded even
    // when the call then reports failure.
    bool openDocument(const QString& path) override {
        documents << path;
        QFile f(path);
        documentPermissions = f.permissions();
        documentBytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return opens;
    }
    // Set to false to make openDocument report that the document could not be opened.
    bool opens = true;

private:
    DesktopLauncher m_desktop;
};

// The window with the real portal members; the installed programs are set by the test.
class PortalHpWin : public RecordingHpWin {
public:
    using RecordingHpWin::RecordingHpWin;
    QHash<QString, QString> programs;  // name -> path; a missing name is not installed
    // These wrappers name fHpWin explicitly, so they run the window's own code even where
    // RecordingHpWin or this class overrides the method. startExport thus skips the recording that
    // the override of StartPellorinCsvMake adds.
    bool funcCsv() { return fHpWin::FuncCsv(); }
    void startExport() { fHpWin::StartPellorinCsvMake(); }
    void portalSettings() { fHpWin::mnuPellorinSet_Click(); }
    void adminPage() { fHpWin::mnuPellorinAdmin_Click(); }

protected:
    // A name not in the hash gives an empty path. The hash is read on every call, so a test can
    // remove a program after the window is open and the next lookup misses it.
    QString FindProgram(const QString& name) const override { return programs.value(name); }
    bool PortalToolsPresent() const override { return fHpWin::PortalToolsPresent(); }
    // Notes the call as RecordingHpWin does, then runs the real export start as well.
    void StartPellorinCsvMake() override {
        RecordingHpWin::StartPellorinCsvMake();
        fHpWin::StartPellorinCsvMake();
    }
};

// A running process under the given program name, ended with the test.
class NamedProcess {
public:
    // The process table shows a program by its file name, so sleep is copied under the wanted name
    // and started from there. The 30 seconds are only an upper bound, as the destructor ends it
    // sooner. A failed copy or start is not reported here; tests assert running() first.
    explicit NamedProcess(const QString& name) {
        const QString copy = m_dir.filePath(name);
        QFile::copy(QStringLiteral("/bin/sleep"), copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_process.start(copy, {QStringLiteral("30")});
        m_process.waitForStarted();
    }
    // Waits for the process to be gone before the members are destroyed, so that the temporary
    // folder is removed only after the program in it has ended.
    ~NamedProcess() {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

// A test first prepares database, settings and clock, then calls openPortal, since the window
// evaluates its portal tools and the reminder while it is being displayed. The launcher is a
// member, so it is registered before SetUp and catches every start of the test.
class HpWinPortal : public HpWinFixture {
protected:
    // The log file lies in the test's own folder, so warnLines counts only lines of this test.
    // Debug level lets the password check in the management page test see the detailed lines too.
    void SetUp() override {
        HpWinFixture::SetUp();
        logFile = folder.path(QStringLiteral("test.log"));
        Logger().setOutputPath(logFile);
        Logger().setOutputLevel(cLogger2::Debug);
        Logger().setAllowOutput(true);
    }
    // Logging goes off before the base class tears down, the reverse of the order in SetUp.
    void TearDown() override {
        Logger().setAllowOutput(false);
        HpWinFixture::TearDown();
    }

    // The portal database; account adds the login row, uploads are (date, SOFT_ID).
    void portalDatabase(bool account, const QList<QPair<QString, int>>& uploads = {}, bool recordTable = true) {
        QDir().mkpath(folder.path(QStringLiteral("pellorin/db")));
        ldb::Database p = ldb::Engine::instance().createDatabase(
            folder.path(QStringLiteral("pellorin/db/PellorinPortalDB.mdb")),
            QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("PellorinDbPassword")));
        p.createTable(ldb::TableDef{QStringLiteral("MST_LOGIN_ACCOUNT"),
                                    {ldb::FieldDef{QStringLiteral("USER_NAME")}, ldb::FieldDef{QStringLiteral("USER_PASSWORD")}},
                                    {}});
        // Without the account the login table still exists but is empty, so reading it gives no
        // row instead of a missing-table error.
        if (account)
            p.execute(QStringLiteral("INSERT INTO MST_LOGIN_ACCOUNT (USER_NAME, USER_PASSWORD) VALUES (?, ?)"),
                      {QStringLiteral("office 1"), kPassword});
        // Leaving the table out is how a test makes the reminder's query fail on a database that
        // otherwise opens.
        if (recordTable) {
            p.createTable(ldb::TableDef{QStringLiteral("RECORD_TABLE"),
                                        {ldb::FieldDef{QStringLiteral("RECORD_DATE"), ldb::FieldType::Date},
                                         ldb::FieldDef{QStringLiteral("SOFT_ID"), ldb::FieldType::Long}},
                                        {}});
            for (const auto& [date, soft] : uploads)
                p.execute(QStringLiteral("INSERT INTO RECORD_TABLE (RECORD_DATE, SOFT_ID) VALUES (?, ?)"), {date, soft});
        }
        mShellKt::CloseObjects(p);
    }
    void portalSetting(const QString& key, const QString& value) {
        writeSetting(QStringLiteral("SysDat.ini"), QStringLiteral("PellorinSet"), key, value);
    }
    // May be called again while a window is open: the management page reads the value at each use.
    void manageHost(const QString& value) {
        RegistryStore::createKey(RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Brannock\\PellorinPortal"));
        RegistryStore::writeValue(RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Brannock\\PellorinPortal"),
                                  QStringLiteral("ManageHost"), value);
    }
    // Opens the window with the given programs installed.
    PortalHpWin* openPortal(bool portalProgram = true, bool exportProgram = true) {
        // The programs have to be entered before Form_Disp, which decides on the visibility of the
        // portal tools. Form_Disp may also show the reminder, so any answers must be set before
        // this call.
        auto* w = new PortalHpWin(calls);
        if (portalProgram)
            w->programs.insert(QStringLiteral("PellorinPortal.exe"), kPortalProgram);
        if (exportProgram)
            w->programs.insert(QStringLiteral("q5_csvmake"), kExportProgram);
        window = w;
        w->Form_Disp();
        return w;
    }
    QString log() const {
        // The log is written in code page 932 and has to be decoded before Japanese text can be
        // compared. A log that cannot be opened reads as empty, which counts as no warnings.
        QFile f(logFile);
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    // The line end is part of the pattern, so the source must be the last thing on its line:
    // FuncCsv does not match a line that goes on after that name.
    int warnLines(const QString& source) const { return int(log().count(QStringLiteral("【WARN】") + source + QStringLiteral("\r\n"))); }

    RecordingLauncher launcher;
    QString logFile;
};

TEST_F(HpWinPortal, ToolsAreThereWithBothProgramsAndAnAccount) {
    const struct {
        bool portalProgram, exportProgram, account, brokenDb;
        bool enabled;
        int boxes;
    } cases[] = {
        {true, true, true, false, true, 0},
        {false, true, true, false, false, 0},
        {true, false, true, false, false, 0},
        {true, true, false, false, false, 0},
        // The database is asked only when both programs are there.
        {false, true, true, true, false, 0},
        {true, true, true, true, false, 1},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh database, as creating one where the previous case left its file
        // would mix the two.
        QDir(folder.path(QStringLiteral("pellorin"))).removeRecursively();
        if (c.brokenDb) {
            QDir().mkpath(folder.path(QStringLiteral("pellorin/db")));
            // A file that exists but is no database separates the last two cases. With a program
            // missing, no box appears, which shows the file was not opened; with both there, the
            // failed open gives one box and the tools stay hidden.
            touch(QStringLiteral("pellorin/db/PellorinPortalDB.mdb"), "not a database");
        } else {
            portalDatabase(c.account);
        }
        boxes.clear();
        PortalHpWin* w = openPortal(c.portalProgram, c.exportProgram);
        const auto label = QStringLiteral("%1%2%3%4").arg(c.portalProgram).arg(c.exportProgram).arg(c.account).arg(c.brokenDb).toStdString();
        EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mnuPellorinSet"))->isVisible(), c.enabled) << label;
        EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mnuPellorinAdmin"))->isVisible(), c.enabled) << label;
        EXPECT_EQ(child<QGroupBox>(QStringLiteral("frmPellorin"))->isVisible(), c.enabled) << label;
        EXPECT_EQ(boxes.size(), c.boxes) << label;
        // Deleted directly, not closed, so the next case starts with no earlier window and no
        // pending deletion.
        delete window.data();
    }
}

TEST_F(HpWinPortal, ReminderIsDueFromTheWarningDaysBeforeThePeriodEnds) {
    // With uploads up to June 1 the period ends on the 15th, and the reminder is due from 15 minus
    // the warning days: 4 days give the 11th, 0 days the 15th itself. It stays due afterwards, as
    // on July 30. PellorinDispMsg 0 switches it off, and uploads with SOFT_ID 2 do not count, so
    // the 20th is not due with those alone.
    const struct {
        const char* today;
        const char* warningDays;
        const char* dispMsg;
        int softId;
        bool due;
    } cases[] = {
        {"2016-06-10", "4", "1", 1, false}, {"2016-06-11", "4", "1", 1, true},  {"2016-07-30", "4", "1", 1, true},
        {"2016-06-14", "0", "1", 1, false}, {"2016-06-15", "0", "1", 1, true},  {"2016-06-11", "4", "0", 1, false},
        {"2016-06-20", "4", "1", 2, false},
    };
    for (const auto& c : cases) {
        QDir(folder.path(QStringLiteral("pellorin"))).removeRecursively();
        // No login row is added: the check needs only the upload table. One date carries a time of
        // day, which must not shift the result.
        portalDatabase(false, {{QStringLiteral("2016/05/20"), c.softId}, {QStringLiteral("2016/06/01 18:30:00"), c.softId}});
        portalSetting(QStringLiteral("PellorinIntervalMsg"), QString::fromLatin1(c.warningDays));
        portalSetting(QStringLiteral("PellorinDispMsg"), QString::fromLatin1(c.dispMsg));
        // One minute before midnight is the strictest moment for the days that are not yet due:
        // June 10 at 23:59 must still count as the 10th.
        Clock::setFixed(QDateTime(QDate::fromString(QString::fromLatin1(c.today), Qt::ISODate), QTime(23, 59)));
        PortalHpWin* w = openPortal(false, false);  // no reminder at display: the check alone
        EXPECT_EQ(w->funcCsv(), c.due) << c.today << " days " << c.warningDays << " msg " << c.dispMsg << " soft " << c.softId;
        delete window.data();
    }
    // FuncCsv only answers whether the reminder is due; asking the user is left to its caller.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HpWinPortal, ReminderIsNotDueWithoutAPortalDatabase) {
    // The date is one on which the reminder would be due with a June 1 upload, so the false comes
    // from the missing database, which is also no error: no box is shown.
    Clock::setFixed(QDateTime(QDate(2016, 7, 1), QTime(9, 0)));
    PortalHpWin* w = openPortal(false, false);
    EXPECT_FALSE(w->funcCsv());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HpWinPortal, ReminderCheckErrorIsShownLoggedAndNotDue) {
    portalDatabase(true, {}, false);  // no upload table
    PortalHpWin* w = openPortal(false, false);
    EXPECT_FALSE(w->funcCsv());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：3011\nErrDescription："))) << boxes[0].prompt.toStdString();
    // The mask keeps the icon part of the Visual Basic style value and drops the button set in the
    // low four bits.
    EXPECT_EQ(boxes[0].buttons & 0xF0, int(MsgBox::vbCritical));
    EXPECT_EQ(warnLines(QStringLiteral("FuncCsv")), 1);
}

TEST_F(HpWinPortal, DueReminderShowsAtDisplayUntilAnsweredNo) {
    portalDatabase(true, {{QStringLiteral("2016/06/01"), 1}});
    Clock::setFixed(QDateTime(QDate(2016, 6, 12), QTime(9, 0)));
    // Answers are positions in the box's captions: 0 is はい and 1 is いいえ. This test stores no
    // warning days, so the window's default has to reach from the 12th to the 15th.
    answers = {0};  // はい: remind again
    openPortal();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"ペロリン.Portal");
    EXPECT_EQ(boxes[0].captions, (QStringList{QStringLiteral("はい"), QStringLiteral("いいえ")}));
    window->close();
    // No event loop runs between the two windows, so a deletion posted by close has to be carried
    // out by hand; otherwise the old window would live on beside the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    answers = {1};  // いいえ
    openPortal();
    // The boxes add up over the whole test: the second opening brings the second box, and the
    // third opening below must leave the count at 2.
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("PellorinSet"), QStringLiteral("PellorinDispMsg")), u"0");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    openPortal();
    EXPECT_EQ(boxes.size(), 2);
}

// いいえ to the reminder while the settings file refuses it: the answer is told as not
// stored, and the next opening asks again.
TEST_F(HpWinPortal, ARefusedNoToTheReminderIsToldAndAskedAgain) {
    portalDatabase(true, {{QStringLiteral("2016/06/01"), 1}});
    Clock::setFixed(QDateTime(QDate(2016, 6, 12), QTime(9, 0)));
    const QString dat = AppEnv::nativePath(SettingsPaths::sysDatFile());
    // The setting is stored as 1 beforehand, so the reminder is switched on by a real entry that
    // the refused write must leave as it is.
    IniFile::writeString(dat, u"PellorinSet", u"PellorinDispMsg", QStringLiteral("1"));
    {
        // The refusal lasts as long as this object, so the window is closed and deleted inside the
        // block and the next one opens with a writable file.
        const RefusedSettingsFile refused(dat);
        answers = {1};  // いいえ
        openPortal();
        // The first box is the reminder and the second the error about the write. The third, after
        // the block, is the reminder again because the 0 was not stored.
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("ErrNumber：75"))) << boxes[1].prompt.toStdString();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    answers = {0};
    openPortal();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2].title, u"ペロリン.Portal");
}

// The window shows the portal's logo above its options, and the reminder is the program's
// own box with that logo (the mascot) in place of an icon; いいえ answers it.
TEST_F(HpWinPortal, WindowAndReminderShowThePortalLogo) {
    portalDatabase(true, {{QStringLiteral("2016/06/01"), 1}});
    Clock::setFixed(QDateTime(QDate(2016, 6, 12), QTime(9, 0)));
    // With no handler the real box is shown and blocks openPortal until a button is clicked, so
    // the answer has to come from a timer.
    MsgBox::setHandler({});
    struct Seen {
        // icon starts as true so that a box that was not found fails this check too, instead of
        // passing as one without an icon.
        bool shown = false, mascot = false, icon = true;
        QSize logo;
        QString title;
    } seen;
    // Kept in a std::function because it schedules itself again by name. It and seen are captured
    // by reference and must outlive the box, which holds as openPortal returns only after the
    // answer.
    std::function<void()> answer = [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != u"dMsgBoxEx" || !top->isVisible())
                continue;
            seen.shown = true;
            seen.title = top->windowTitle();
            auto* mascot = top->findChild<QLabel*>(QStringLiteral("imgPellorin"));
            seen.mascot = mascot && mascot->isVisible() && !mascot->pixmap().isNull();
            seen.logo = mascot ? mascot->pixmap().size() : QSize();
            seen.icon = false;
            // Any other visible label with a picture counts as an icon, whatever its name.
            for (QLabel* l : top->findChildren<QLabel*>())
                if (l != mascot && l->isVisible() && !l->pixmap().isNull())
                    seen.icon = true;
            for (QPushButton* b : top->findChildren<QPushButton*>())
                if (b->text() == u"いいえ" && b->isVisible()) {
                    // The click ends the box; returning at once skips the timer below, so the
                    // polling stops here.
                    b->click();
                    return;
                }
        }
        // The box is not up yet or has no visible いいえ, so look again in 20 ms.
        QTimer::singleShot(20, answer);
    };
    // Has to be scheduled before openPortal, which does not return while the box is open; the
    // box's own event loop then runs the timer.
    QTimer::singleShot(0, answer);
    PortalHpWin* w = openPortal();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, u"ペロリン.Portal");
    EXPECT_TRUE(seen.mascot);
    EXPECT_EQ(seen.logo, QSize(64, 51));
    EXPECT_FALSE(seen.icon) << "no information icon beside the logo";
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("PellorinSet"), QStringLiteral("PellorinDispMsg")), u"0");
    auto* logo = w->findChild<QLabel*>(QStringLiteral("imgPellorin"));
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->isVisibleTo(w));
    EXPECT_EQ(logo->pixmap().size(), QSize(64, 51));
}

TEST_F(HpWinPortal, ExportStartsOnlyWithThePortalChosenAndTheToolsThere) {
    portalDatabase(true);
    const struct {
        bool tools, checked, toPc;
        int mode;
        QStringList arguments;  // empty: nothing started
    } cases[] = {
        {true, true, false, 1, {QStringLiteral("1"), QStringLiteral("Version7.25"), QStringLiteral("QX")}},
        {true, true, false, 0, {QStringLiteral("0"), QStringLiteral("Version7.25"), QStringLiteral("QX")}},
        {true, true, true, 1, {}},
        {true, false, false, 1, {}},
        {false, true, false, 1, {}},
    };
    for (const auto& c : cases) {
        launcher.started.clear();
        // The export program is present in every case; tools false means that the portal program
        // alone is missing, which is enough to take the tools away.
        PortalHpWin* w = openPortal(c.tools, true);
        // This works on a hidden check box as well. In the last case the option is checked
        // although its group is not shown, so the export must look at the tools and not at the
        // check box alone.
        child<QCheckBox>(QStringLiteral("chkPellorin"))->setChecked(c.checked);
        check(QStringLiteral("OpPortalMode(%1)").arg(c.mode));
        check(c.toPc ? QStringLiteral("opPc") : QStringLiteral("opHp"));
        // Calls the window's own method, so no run is needed before the export.
        w->startExport();
        const auto label = QStringLiteral("%1%2%3%4").arg(c.tools).arg(c.checked).arg(c.toPc).arg(c.mode).toStdString();
        if (c.arguments.isEmpty()) {
            EXPECT_TRUE(launcher.started.isEmpty()) << label;
        } else {
            ASSERT_EQ(launcher.started.size(), 1) << label;
            EXPECT_EQ(launcher.started[0].program, kExportProgram);
            EXPECT_EQ(launcher.started[0].arguments, c.arguments);
            // The export program learns the application folder from its environment; it is not
            // among the three arguments.
            EXPECT_EQ(launcher.started[0].environment.value(QStringLiteral("Q5TAV_FOLDER")), AppEnv::nativePath(AppFolder()));
        }
        delete window.data();
    }
}

TEST_F(HpWinPortal, ExportIsNotStartedWhileAnExportRuns) {
    portalDatabase(true);
    // The running copy is upper case with .EXE while the installed path ends in q5_csvmake, so the
    // window's check has to match across letter case and extension.
    NamedProcess running(QStringLiteral("Q5_CSVMAKE.EXE"));
    ASSERT_TRUE(running.running());
    PortalHpWin* w = openPortal();
    child<QCheckBox>(QStringLiteral("chkPellorin"))->setChecked(true);
    w->startExport();
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(HpWinPortal, PortalSettingsAreRefusedWhileThePortalProgramRuns) {
    portalDatabase(true);
    // Here the running name lacks the .exe that the installed program has; it must still be taken
    // for the same program.
    NamedProcess running(QStringLiteral("PellorinPortal"));
    ASSERT_TRUE(running.running());
    PortalHpWin* w = openPortal();
    // trigger runs the menu handler before it returns, so the box can be checked right after it.
    w->findChild<QAction*>(QStringLiteral("mnuPellorinSet"))->trigger();
    EXPECT_TRUE(launcher.started.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"既にペロリン連携ソフトが起動中のため設定を変更できません。");
    EXPECT_EQ(boxes[0].title, u"ペロリン出力設定");
}

TEST_F(HpWinPortal, PortalSettingsRunTheProgramAndWaitWhileTheWindowRepaints) {
    portalDatabase(true);
    PortalHpWin* w = openPortal();
    // Makes the portal program a real process of 0.6 seconds, long enough to see whether the
    // window stays alive during the wait.
    launcher.waitFor = QStringLiteral("0.6");
    // Paints of the window while the menu item waits.
    struct PaintCounter : QObject {
        int paints = 0;
        // Returning false lets the event go on to the window, so counting does not change the
        // painting.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    w->installEventFilter(&counter);
    QTimer ask;
    // A repaint is asked for every 50 ms, about twelve times in 0.6 seconds. These timeouts and
    // paints come through only if the waiting handler processes events; the check below asks for 3
    // so that a slow machine still passes.
    QObject::connect(&ask, &QTimer::timeout, w, [w] { w->update(); });
    ask.start(50);
    w->findChild<QAction*>(QStringLiteral("mnuPellorinSet"))->trigger();
    ask.stop();
    w->removeEventFilter(&counter);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, kPortalProgram);
    EXPECT_EQ(launcher.started[0].arguments,
              (QStringList{QStringLiteral("cs"), AppEnv::nativePath(AppFolder() + QStringLiteral("pellorin\\C_PellorinPortal.csv"))}));
    EXPECT_FALSE(ProcessTable::isRunning(launcher.lastPid));  // returned only after the program ended
    EXPECT_GE(counter.paints, 3);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HpWinPortal, PortalSettingsStartFailureIsLoggedWithoutABox) {
    portalDatabase(true);
    PortalHpWin* w = openPortal();
    // The program disappears after the window has opened, so the menu item was enabled rightly and
    // the failure comes at the start itself.
    w->programs.remove(QStringLiteral("PellorinPortal.exe"));
    w->portalSettings();
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(warnLines(QStringLiteral("mnuPellorinSet_Click")), 1);
}

TEST_F(HpWinPortal, ManagementPageOpensThroughAPrivateRedirectPage) {
    portalDatabase(true);
    manageHost(QStringLiteral("manage.example.jp"));
    PortalHpWin* w = openPortal();
    // The handler reads the login row, writes a small HTML page that redirects to the address with
    // user and password, and hands only the path of that page to the launcher. The address itself
    // thus appears on no command line.
    w->findChild<QAction*>(QStringLiteral("mnuPellorinAdmin"))->trigger();
    EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? std::string() : boxes[0].prompt.toStdString());
    ASSERT_EQ(launcher.documents.size(), 1);
    const QString page = launcher.documents[0];
    EXPECT_TRUE(page.startsWith(AppEnv::appPath(QStringLiteral("Temp\\")))) << page.toStdString();
    // For a file owned by the current user Qt reports both the Owner and the User flags, so 0600
    // comes back as these four. Group or other access would add flags and fail the comparison.
    EXPECT_EQ(launcher.documentPermissions,  // 0600
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The capture ends at the first double quote, so a quote left raw in the password would cut
    // the address short and fail the comparison below.
    const QRegularExpressionMatch target =
        QRegularExpression(QStringLiteral("http-equiv=\"refresh\" content=\"0;url=([^\"]*)\"")).match(QString::fromUtf8(launcher.documentBytes));
    ASSERT_TRUE(target.hasMatch()) << launcher.documentBytes.toStdString();
    // The space in "office 1" becomes %20, and the password's ampersand, quote and slash become
    // %26, %22 and %2F. The encoded slash keeps the password a single path segment.
    EXPECT_EQ(target.captured(1), u"https://manage.example.jp/rent/manage/office%201/s3cret%26%22%2Fpw");
    // The password reaches no command line, log line or message.
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(log().contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(logRows.join(u'\n').contains(QStringLiteral("s3cret")));
    // The page has to stay while the window is open, since the browser may read it after
    // openDocument has returned; closing the window removes it.
    ASSERT_TRUE(QFile::exists(page));
    window->close();
    EXPECT_FALSE(QFile::exists(page));
}

TEST_F(HpWinPortal, ManagementPageIsOnlyAnHttpAddress) {
    portalDatabase(true);
    // A full address keeps its scheme and port but loses its own path and query, and the host
    // comes out in lower case. Schemes other than http and https are refused, and so is an empty
    // setting. A bare host name, as in the test above, gets https.
    const struct {
        const char* setting;
        const char* address;  // "": refused
    } cases[] = {
        {"http://manage.example.jp:8080/ignored?x=1", "http://manage.example.jp:8080/rent/manage/"},
        {"HTTPS://Manage.Example.jp", "https://manage.example.jp/rent/manage/"},
        {"ftp://manage.example.jp", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
    };
    PortalHpWin* w = openPortal();
    for (const auto& c : cases) {
        // One window serves all cases, which also shows that a changed host takes effect without
        // reopening.
        manageHost(QString::fromLatin1(c.setting));
        launcher.documents.clear();
        boxes.clear();
        w->adminPage();
        if (*c.address == 0) {
            EXPECT_TRUE(launcher.documents.isEmpty()) << c.setting;
            ASSERT_EQ(boxes.size(), 1) << c.setting;
            EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("エラー番号："))) << c.setting;
        } else {
            ASSERT_EQ(launcher.documents.size(), 1) << c.setting;
            // Only the beginning of the target is compared; user name and password follow it.
            EXPECT_TRUE(QString::fromUtf8(launcher.documentBytes).contains(QStringLiteral("url=") + QString::fromLatin1(c.address)))
                << c.setting << " " << launcher.documentBytes.toStdString();
        }
    }
}

TEST_F(HpWinPortal, ManagementPageWithoutAnAccountShowsTheErrorAndWarns) {
    portalDatabase(false);
    manageHost(QStringLiteral("manage.example.jp"));
    PortalHpWin* w = openPortal();
    // Called directly, because without an account the menu item is hidden.
    w->adminPage();
    EXPECT_TRUE(launcher.documents.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("エラー番号：3021"))) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("エラー詳細：")));
    // A failure here is shown as a warning, unlike the reminder check, whose error box is
    // critical.
    EXPECT_EQ(boxes[0].buttons & 0xF0, int(MsgBox::vbExclamation));
    EXPECT_EQ(warnLines(QStringLiteral("mnuPellorinAdmin_Click")), 1);
}

TEST_F(HpWinPortal, ManagementPageThatCannotBeOpenedIsRemoved) {
    portalDatabase(true);
    manageHost(QStringLiteral("manage.example.jp"));
    // The page is still written and handed over, and only the opening fails. It must then be
    // deleted at once, without waiting for the window to close, because it holds the password.
    launcher.opens = false;
    PortalHpWin* w = openPortal();
    w->adminPage();
    ASSERT_EQ(launcher.documents.size(), 1);
    EXPECT_FALSE(QFile::exists(launcher.documents[0]));
    // The failed opening is told to the user in one box and logged once, like the other errors of
    // this menu item.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(warnLines(QStringLiteral("mnuPellorinAdmin_Click")), 1);
}

} // namespace
} // namespace HpWinTest
