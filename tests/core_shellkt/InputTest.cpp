/*
 * Checks the form, window, wait and text helpers by calling them on real Qt widgets, threads and
 * files. The plain cases compare a helper's result with fixed input. The wait cases arm timers
 * first and then block in WaitSeconds or RunServed; the timer callbacks look at the widgets during
 * the wait, and what they stored is judged after the call returns. Two of them send real input
 * through xdotool, so their window must be exposed and focused beforehand. Callbacks capture
 * locals by reference, so a timer has to fire before its test's scope ends.
 */
#include "Support.h"

#include "core/syslib/SysLib_input.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"
#include "support/WindowManagerRun.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <functional>
#include <chrono>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The combo gets a blank first entry and then the days of the month, so count() is days + 1:
// February 2024 gives 30 entries. 1900 and 2100 are divisible by 100 but not by 400 and have no
// 29th, 2000 has one. Months 0 and 13 leave just the blank entry.
TEST(Input, DayCombo) {
    QComboBox box;
    struct Case {
        int year, month, days;
    } cases[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2100, 2, 28},
                 {2024, 4, 30}, {2024, 12, 31}, {2024, 13, 0}, {2024, 0, 0}};
    for (const auto& c : cases) {
        SysLib::FillDayCombo(c.year, c.month, &box);
        ASSERT_EQ(box.count(), c.days + 1) << c.year << "/" << c.month;
        EXPECT_EQ(box.itemText(0), u"");
        if (c.days) {
            EXPECT_EQ(box.itemText(1), u"01");
        }
        // The blank takes index 0, so day 28 sits at index 28. With days 0 this looks at the blank
        // entry again.
        EXPECT_EQ(box.itemText(c.days), c.days ? QString::number(c.days) : QString());
    }
    // A refill keeps the chosen day by its text: 31 survives the step from January to March.
    // February 2024 stops at 29, so nothing is selected afterwards (-1), not the nearest day.
    SysLib::FillDayCombo(2024, 1, &box);
    box.setCurrentIndex(box.findText(QStringLiteral("31")));
    SysLib::FillDayCombo(2024, 3, &box);
    EXPECT_EQ(box.currentText(), u"31");
    SysLib::FillDayCombo(2024, 2, &box);
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST(Input, ComboAndListIndexes) {
    QComboBox combo;
    combo.addItems({"a", "b", "B"});
    // The match respects case: "B" passes over "b" at 1 and is found at 2. The last argument picks
    // the answer for a miss, -1 with true and 0 with false.
    EXPECT_EQ(mShellKt::FindComboIndex(&combo, QStringLiteral("B"), true), 2);
    EXPECT_EQ(mShellKt::FindComboIndex(&combo, QStringLiteral("x"), true), -1);
    EXPECT_EQ(mShellKt::FindComboIndex(&combo, QStringLiteral("x"), false), 0);
    QListWidget list;
    list.addItems({"a", "b"});
    EXPECT_EQ(mShellKt::FindListIndex(&list, QStringLiteral("b")), 1);
    // A miss gives 0, the same as a hit on the first row, so the result alone does not tell them
    // apart.
    EXPECT_EQ(mShellKt::FindListIndex(&list, QStringLiteral("x")), 0);
}

TEST(Input, LoadedWindows) {
    auto* w = new QPlainTextEdit; // a top-level window of a class no other test leaves open
    EXPECT_TRUE(mShellKt::IsFormLoaded(QStringLiteral("QPlainTextEdit")));
    EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("qplaintextedit")));
    QWidget* found = nullptr;
    EXPECT_TRUE(mShellKt::FindLoadedForm(QStringLiteral("QPlainTextEdit"), found));
    EXPECT_EQ(found, w);
    QWidget* untouched = w;
    // On a miss the out parameter keeps what it held, so a caller must go by the return value and
    // not by the pointer.
    EXPECT_FALSE(mShellKt::FindLoadedForm(QStringLiteral("fNone"), untouched));
    EXPECT_EQ(untouched, w);
    // winId() makes Qt create the native window if there is none yet, which gives this widget a
    // handle although it was never shown. Handle 0 stands for no window.
    EXPECT_EQ(mShellKt::GetFormByHwnd(w->winId()), w);
    EXPECT_EQ(mShellKt::GetFormByHwnd(0), nullptr);
    delete w;
    EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("QPlainTextEdit")));
}

// With several windows of one name the one loaded first is found, shown or hidden,
// whatever order the application keeps its windows in.
TEST(Input, TheFirstLoadedWindowOfANameIsFound) {
    std::vector<std::unique_ptr<QPlainTextEdit>> windows;
    for (int i = 0; i < 12; ++i) {
        windows.push_back(std::make_unique<QPlainTextEdit>());
        // Windows 0, 2, 4 and so on are shown and the others stay hidden, so an order that depends
        // on visibility would fail below.
        if (i % 2 == 0)
            windows.back()->show();
    }
    for (auto& w : windows) {
        QWidget* found = nullptr;
        ASSERT_TRUE(mShellKt::FindLoadedForm(QStringLiteral("QPlainTextEdit"), found));
        EXPECT_EQ(found, w.get());
        // Destroying the window just found makes the next one the oldest still loaded, so the
        // following round must find that one.
        w.reset();
    }
    EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("QPlainTextEdit")));
}

TEST(Input, WaitSecondsRunsEventsAndEnds) {
    QElapsedTimer t;
    t.start();
    bool ran = false;
    QTimer::singleShot(10, [&] { ran = true; });
    mShellKt::WaitSeconds(0.05f);
    // The wait is 50 ms; the bound of 45 leaves a little room for coarse timers.
    EXPECT_GE(t.elapsed(), 45);
    EXPECT_TRUE(ran);
    bool early = false;
    QTimer::singleShot(0, [&] { early = true; });
    mShellKt::WaitSeconds(0);
    EXPECT_FALSE(early); // 0 returns at once without processing events
    // Runs the zero timer while early still exists. Left pending, it would fire in a later event
    // loop and write to a local that is gone.
    QCoreApplication::processEvents();
}

// Work on a thread of its own: the events run until it has ended (here the work waits
// for a timer of this thread), then the wait returns at once; its exception comes back.
TEST(Input, RunServedRunsEventsWhileTheWorkRunsAndGivesBackItsException) {
    for (const bool holdInput : {false, true}) {
        // Set by a timer on the calling thread and read by the work on its own thread, hence
        // atomic. sawTick is read after RunServed has returned, when the work is over, so a plain
        // bool is enough.
        std::atomic<bool> ticked = false;
        bool sawTick = false;
        QTimer::singleShot(10, [&] { ticked = true; });
        mShellKt::RunServed(
            [&] {
                QElapsedTimer t;
                t.start();
                // The limit of 10 s ends the work even if no timer runs, so a broken wait shows up
                // as a failed check and not as a hang.
                while (!ticked && t.elapsed() < 10000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                sawTick = ticked;
            },
            holdInput);
        EXPECT_TRUE(sawTick) << "no timer ran while the work ran, holdInput " << holdInput;
        // The throw happens on the worker's thread, where an exception leaving a bare std::thread
        // function would end the program. It has to reach the caller with its type intact, with
        // the input held or not.
        EXPECT_THROW(mShellKt::RunServed([] { throw VbError(57, VbError::describe(57), QString()); }, holdInput),
                     VbError);
    }
}

// A key the X server delivers in the middle of a wait that holds the input: the paints
// and timers of the wait run, the key reaches its box only once the wait has returned,
// without another event of the window system to fetch it.
TEST(Input, WaitHoldingInputRunsPaintsAndTimersAndHandsTheKeyOutAfterwards) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    // Counts paint events, so that the number before a repaint request can be compared with the
    // number later in the same wait.
    struct PaintCount : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    QWidget window;
    auto* box = new QLineEdit(&window);
    // Made without a parent; the layout set on window adopts it below, and window then deletes it.
    auto* picture = new PaintCount;
    picture->setMinimumSize(40, 40);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(picture);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    // The X server gives a typed key to whatever has the focus, so the window and then the box
    // must hold it before the wait begins.
    WindowManagerRun::waitForTheFocus(&window);
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 30000));

    bool typed = false;
    // These start values cannot pass the checks: if the second timer never runs, the text is not
    // empty and -1 is not greater than the earlier count.
    QString textInside = QStringLiteral("<no look>");
    int paintsBefore = -1;
    int paintsInside = -1;
    // The order matters: the key is sent, then the paint count is taken, then update() asks for a
    // repaint. A paint that ran earlier is already in paintsBefore and cannot pass for a later
    // one.
    QTimer::singleShot(100, [&] {
        typed = WindowManagerRun::xdotoolWithoutEvents(tools.xdotool, {QStringLiteral("key"), QStringLiteral("a")});
        paintsBefore = picture->paints;
        picture->update();
    });
    // Fires about 800 ms after the key was sent and 300 ms before the wait of 1.2 s ends, so it
    // sees the box while the input is still held.
    QTimer::singleShot(900, [&] {
        textInside = box->text();
        paintsInside = picture->paints;
    });
    QElapsedTimer t;
    t.start();
    mShellKt::WaitSeconds(1.2f, true);
    EXPECT_GE(t.elapsed(), 1190);
    ASSERT_TRUE(typed);
    EXPECT_EQ(textInside, QString()) << "the key was handled inside the wait";
    EXPECT_GT(paintsInside, paintsBefore) << "no paint ran inside the wait";
    // Still empty directly after the return, because the event loop has not run again. The next
    // check runs it, and the key arrives.
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(WindowManagerRun::textAfterTheEventLoop(box, 1000), QStringLiteral("a"))
        << "the held key was not handed out after the wait";
}

// A disk wait on a thread (RunServed, its default): what comes in meanwhile. A timer
// runs inside the wait; a key the X server delivers to the focused box and a click on a
// button are held until the wait has returned, then handed out. The work ends once the
// X server has sent the window a move made after the input (a window event, not input),
// so the input has reached the program inside the wait.
TEST(Input, RunServedHoldsAClickAndAKeyAndRunsATimer) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    struct Case {
        const char* name;
        std::function<QStringList()> input;  // xdotool's arguments before the move; none: a timer
    };
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("出力"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(button);
    window.resize(300, 120);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&window));
    WindowManagerRun::waitForTheFocus(&window);
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 30000));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // Worked out when the click is sent, not when the table is built: the row before has moved the
    // window by then.
    const auto centre = [&] {
        const QPoint p = button->mapToGlobal(button->rect().center());
        return QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                           QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")};
    };
    const Case cases[] = {{"key", [] { return QStringList{QStringLiteral("key"), QStringLiteral("a")}; }},
                          {"click", centre},
                          {"timer", [] { return QStringList(); }}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->clear();
        clicks = 0;
        const QPoint before = window.pos();
        // The target must differ from the present place, or the move could not be noticed. Row 1
        // goes 40 to the right, row 2 back to the left and row 3 to the right again, so the window
        // stays near its start.
        const QPoint to = before + QPoint(++row % 2 == 0 ? -40 : 40, 0);
        std::atomic<bool> released = false;
        bool sent = false;
        bool timerInside = false;
        QString textInside = QStringLiteral("<no look>");
        int clicksInside = -1;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            // Nothing has come in yet, so look again at the next timeout. The text and the clicks
            // are tested too, so that input handled too early ends the polling as well and is
            // recorded for the checks below.
            if (window.pos() == before && box->text().isEmpty() && clicks == 0)
                return;
            textInside = box->text();
            clicksInside = clicks;
            // Lets the work on the other thread end, and with it the wait.
            released = true;
            check.stop();
        });
        QTimer::singleShot(0, [&] {
            timerInside = true;
            // One xdotool call sends the input first and the move after it, so once the move is
            // seen the input has been sent as well. The timer row has no input and sends just the
            // move.
            sent = WindowManagerRun::xdotoolWithoutEvents(
                tools.xdotool, c.input() + QStringList{QStringLiteral("windowmove"), QString::number(window.winId()),
                                                     QString::number(to.x()), QString::number(to.y())});
            check.start(10);
        });
        mShellKt::RunServed([&] {
            QElapsedTimer t;
            t.start();
            // Gives up after 30 s, so a move that never arrives ends in failed checks and not in a
            // hang.
            while (!released && t.elapsed() < 30000)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ASSERT_TRUE(sent);
        EXPECT_TRUE(timerInside) << "no timer ran inside the wait";
        EXPECT_EQ(textInside, QString()) << "the key was handled inside the wait";
        EXPECT_EQ(clicksInside, 0) << "the click was handled inside the wait";
        // name is a char pointer; the string_view makes this compare the characters and not the
        // addresses.
        if (c.name == std::string_view("key")) {
            EXPECT_EQ(WindowManagerRun::textAfterTheEventLoop(box, 5000), QStringLiteral("a"))
                << "the held key was not handed out after the wait";
        }
        if (c.name == std::string_view("click")) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 5000)) << "the held click was not handed out";
            // The click gave the focus to the button. The box takes it back, so that the next row
            // starts from the same state.
            box->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000));
        }
    }
}

TEST(Input, LogPrefix) {
    AppEnv::setUserName(QStringLiteral("staff1"));
    EXPECT_EQ(mShellKt::GetLogPrefix(), QStringLiteral("staff1(%1)").arg(QCoreApplication::applicationPid()));
    // The user name outlives this test, so it is cleared for the tests that follow.
    AppEnv::setUserName(QString());
}

TEST(Input, AddressAtCaretAndQuotes) {
    QLineEdit box;
    // The semicolons are at 1 and 4. Caret 3 lies between the two b's and selects "bb" without its
    // separators.
    box.setText(QStringLiteral("a;bb;ccc"));
    box.setCursorPosition(3);
    SysLib::SelectAddressAtCaret(&box);
    EXPECT_EQ(box.selectedText(), u"bb");
    box.setCursorPosition(0);
    SysLib::SelectAddressAtCaret(&box);
    EXPECT_EQ(box.selectedText(), u"a");
    box.setCursorPosition(2); // just behind the first ";"... inside bb's start
    SysLib::SelectAddressAtCaret(&box);
    EXPECT_EQ(box.selectedText(), u"bb");

    // The prefix goes before both lines and the CRLF is kept. Empty text still counts as one line
    // and gives a lone prefix.
    EXPECT_EQ(SysLib::QuoteLines(QStringLiteral("ab\r\ncd"), QStringLiteral("> ")), u"> ab\r\n> cd");
    EXPECT_EQ(SysLib::QuoteLines(QString(), QStringLiteral("> ")), u"> ");
    // The scheme may stand in the middle of the text and in capitals; another scheme or empty text
    // does not count.
    EXPECT_TRUE(SysLib::IsUrl(QStringLiteral("see https://example.jp")));
    EXPECT_TRUE(SysLib::IsUrl(QStringLiteral("HTTP://X")));
    EXPECT_FALSE(SysLib::IsUrl(QStringLiteral("ftp://x")));
    EXPECT_FALSE(SysLib::IsUrl(QString()));
}

TEST(Input, ColoursLettersAndNames) {
    // The first and last pair of digits change places and the middle one stays: FF 80 00 becomes
    // 00 80 FF. Five digits cannot be split into three pairs and give an empty text.
    EXPECT_EQ(SysLib::SwapColorHex(QStringLiteral("FF8000")), u"0080FF");
    EXPECT_EQ(SysLib::SwapColorHex(QStringLiteral("FF800")), u"");
    // The number carries red in its lowest byte while HTML writes red first, so 0xFF becomes
    // FF0000. The negative value has no colour text.
    EXPECT_EQ(SysLib::ColorToHtml(0xFF), u"FF0000");
    EXPECT_EQ(SysLib::ColorToHtml(0xFF0000), u"0000FF");
    EXPECT_EQ(SysLib::ColorToHtml(0), u"000000");
    EXPECT_EQ(SysLib::ColorToHtml(-1), u"");
    EXPECT_EQ(SysLib::GetSyubetuLetter(0), u"k");
    EXPECT_EQ(SysLib::GetSyubetuLetter(1), u"z");
    EXPECT_EQ(SysLib::GetSyubetuLetter(2), u"");
    const char16_t* pages[] = {u"s", u"f", u"t", u"j", u"p", u""};
    // Index 5 is the first one past the five letters and gives an empty text, as -1 does below.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(SysLib::GetPageKindLetter(i), U(pages[i]));
    EXPECT_EQ(SysLib::GetPageKindLetter(-1), u"");
    EXPECT_EQ(SysLib::GetProductName(), u"＠kelto-Tavlen");
}

// Half-width kana become full-width, and a following sound mark is merged into its letter: the two
// characters ｶﾞ turn into the single ガ. Latin letters, half-width punctuation and text that is
// already full-width stay as they are.
TEST(Input, WideHalfKana) {
    EXPECT_EQ(SysLib::WideHalfKana(QStringLiteral("ｱｲｳabcｶﾞ")), u"アイウabcガ");
    EXPECT_EQ(SysLib::WideHalfKana(QStringLiteral("｡｢ﾃｽﾄ｣､･")), u"｡｢テスト｣､･");
    EXPECT_EQ(SysLib::WideHalfKana(QStringLiteral("全角テキスト")), u"全角テキスト");
    EXPECT_EQ(SysLib::WideHalfKana(QStringLiteral("ﾊﾟﾝ")), u"パン");
}

TEST(Input, OrderByChecksItemsAndDirection) {
    const QStringList fields{"顧客番号", "氏名フリガナ", "登録日"};
    EXPECT_EQ(SysLib::MakeOrderBy(QStringLiteral("氏名フリガナ"), QStringLiteral("顧客番号"), QStringLiteral("ASC"), fields),
              u" ORDER BY [氏名フリガナ] ASC,[顧客番号] ASC");
    // The direction is accepted in small letters, written in capitals and applied to the items and
    // the key alike. The key 顧客番号 is already among the items, so it is not added a second time.
    EXPECT_EQ(SysLib::MakeOrderBy(QStringLiteral("登録日,顧客番号"), QStringLiteral("顧客番号"), QStringLiteral("desc"), fields),
              u" ORDER BY [登録日] DESC,[顧客番号] DESC");
    // Items and directions that are not field names or ASC/DESC never reach the SQL.
    EXPECT_EQ(SysLib::MakeOrderBy(QStringLiteral("1;DROP TABLE x,登録日"), QStringLiteral("顧客番号"),
                                  QStringLiteral("ASC; DELETE"), fields),
              u" ORDER BY [登録日] ASC,[顧客番号] ASC");
    EXPECT_EQ(SysLib::MakeOrderBy(QStringLiteral("(SELECT MAX(顧客番号) FROM 顧客マスタ) - 顧客マスタ.顧客番号"),
                                  QString(), QStringLiteral("ASC"), fields),
              u" ORDER BY ");
}

TEST(Input, DeleteFiles) {
    TempAppFolder folder;
    const QString a = folder.path(QStringLiteral("a.txt"));
    const QString ro = folder.path(QStringLiteral("ro.txt"));
    for (const QString& p : {a, ro}) {
        QFile f(p);
        // Opening for writing creates the file; f closes it at the end of the round, before the
        // permissions change.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(ro, QFileDevice::ReadOwner);
    // The read-only file stands last, so its removal also shows that the empty name and the
    // missing file before it did not stop the run.
    SysLib::DeleteFiles({a, QString(), folder.path(QStringLiteral("missing.txt")), AppFolder() + QStringLiteral("ro.txt")});
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(ro));
    SysLib::DeleteFiles({});
}

// Passing false does not give the box back its former palette; it sets a second fixed colour, so
// both states replace the Base colour.
TEST(Input, HighlightColours) {
    QLineEdit box;
    SysLib::SetHighlightBackColor(&box, true);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0xA0, 0xFF, 0xFF));
    SysLib::SetHighlightBackColor(&box, false);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
}

} // namespace

