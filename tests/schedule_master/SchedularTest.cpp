// The schedule master window opened as the main menu opens it, on a fixed day
// (2016/06/14): its frame and placement, the month calendar with holidays, equinox days
// and six-day labels, the day list and its menu, the view switch with its new-rule
// guard, and what closing writes and restores.
#include "schedule/ScheduleFixture.h"
#include "core/log/cLogger2.h"
#include "platform/text/TextCodec.h"

#include <QApplication>
#include <cmath>
#include <optional>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/CustList.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextArea.h"
#include "schedule/master/fSchedular.h"
#include "support/ChoiceSteps.h"
#include "support/ClickGestures.h"
#include "schedule/mSchedul.h"
#include "schedule/print/fSchedulPrint.h"
#include "support/ModalDialogs.h"
#include "support/RowBorderDrag.h"
#include "support/SplitterDrag.h"
#include "ui/WindowRegistry.h"
#include <QCheckBox>
#include <QSplitter>
#include "ui/grid/FlexGrid.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include <QHeaderView>
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/ini/IniFile.h"
#include "ui/grid/mVSFlex.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include <QCoreApplication>
#include <QFileInfo>
#include "support/ForcedFailure.h"
#include "platform/db/SchemaFields.h"
#include "core/config/ConfigSetting.h"
#include "schedule/IScheduleLinks.h"
#include "schedule/IRuleStepmails.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "support/ClickGestures.h"
#include "support/WindowManagerRun.h"

namespace {

// Runs the schedule master window against databases in a temporary folder and checks what it
// shows, asks, logs and writes back. Controls are reached by name through ctl and either clicked
// as a user would or driven through their handler directly; message boxes get the fixture's answer
// and are collected in boxes. The clock stands on one day, so today, overdue entries and generated
// dates come out the same on every run. What the opening itself must see, such as settings,
// folders and seeded rows, has to be written before open(). The derived fixtures add day
// schedules, rules, customers and step-mail links on top.
class Schedular : public ScheduleFixture {
protected:
    // The base set-up goes first because it creates and opens the databases. The clock is fixed
    // before a window exists, so the window already opens on the test day. The system folder is
    // made here because tests put files straight into it, and opening a file for writing creates
    // no folder.
    void SetUp() override {
        ScheduleFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
        QDir().mkpath(folder.path(QStringLiteral("system")));
    }
    // The window is closed while the scripted message boxes, the fixed clock and the open database
    // are still there. The base tear-down removes them, so the other order would let a closing
    // window ask a real question or meet a closed database.
    void TearDown() override {
        close();
        ScheduleFixture::TearDown();
    }
    // Writes the label choice as the window finds it at loading, so it has to run before open().
    // "0" means labels shown; the tests use "1" to get cells with the bare day number.
    void sixDay(const QString& visible) {
        SettingsFile(SettingsPaths::sysDatFile()).write(QStringLiteral("SixDay"), QStringLiteral("Visible"), visible);
    }
    // Keeps the window in w for the helpers below. If none comes back, the last box's text is
    // added as a failure, so the report gives the reason; the caller still has to assert on the
    // result before using w.
    fSchedular* open() {
        w = fSchedular::SubLoad(nullptr, QString());
        if (!w && !boxes.isEmpty())
            ADD_FAILURE() << boxes.last().prompt.toStdString();
        return w;
    }
    // Does nothing once the window is gone, so a test may close it itself and the tear-down may
    // call this again. The events are run afterwards so that work posted by the closing is done
    // before the caller looks at files or opens anew. A close that the window refuses leaves w
    // set.
    void close() {
        if (w) {
            w->close();
            QApplication::processEvents();
        }
    }
    FlexGrid& cal() const { return *w->ctl<FlexGrid>(QStringLiteral("VsSchedul")); }
    FlexGrid& day() const { return *w->ctl<FlexGrid>(QStringLiteral("VsToday")); }
    QString caption() const { return w->ctl<QLabel>(QStringLiteral("lblToday"))->text(); }
    // The day row and grid column of a day of the shown month.
    QPoint cellOf(int d) const {
        // Each week takes a pair of rows: the odd rows 1 to 11 hold the day numbers, the row below
        // holds that day's schedules. CellOutsideMonth counts the weekdays from 0 while the grid
        // has them from 1, hence c - 1. Only the text before the first space is compared, so a
        // cell "18 海の日" is found for 18.
        for (int r = 1; r < 13; r += 2)
            for (int c = 1; c <= 7; ++c)
                if (!w->CellOutsideMonth(r, c - 1) && cal().TextMatrix(r, c).section(u' ', 0, 0) == QString::number(d))
                    return {c, r};
        // Marks a day the shown month does not have. The callers ask for existing days and use the
        // point without testing it.
        return {-1, -1};
    }
    // The point from cellOf has the column in x and the row in y, while TextMatrix takes the row
    // first.
    QString dayText(int d) const {
        const QPoint p = cellOf(d);
        return cal().TextMatrix(p.y(), p.x());
    }
    // Calls the click handler on the schedule row under the number, without a mouse event. Both
    // rows of the pair stand for the same day: for the 5th of June row 4 is passed, and the day
    // list is still tagged with its number row, 3.
    void clickDay(int d) {
        const QPoint p = cellOf(d);
        w->VsSchedul_Click(p.y() + 1, p.x());
    }
    void push(const char* name) { w->ctl<QAbstractButton>(QString::fromUtf8(name))->click(); }

    // A QPointer, so it turns null by itself when the window is deleted. Tests use that to see
    // that closing really removed the window.
    QPointer<fSchedular> w;
};

TEST_F(Schedular, OpensAtTheCornerOnTheMonthOfTodayWithTodayGreenAndTheOtherDaysGrey) {
    // With the labels off a cell holds the number alone, or the number and a holiday name, which
    // is what the July checks compare.
    sixDay(QStringLiteral("1"));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(w->windowTitle().left(9), QStringLiteral("スケジュールマスタ"));
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(w->frameGeometry().size(), QSize(1000, 700));  // the outer window
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("lbSearchYMD"))->text(), QStringLiteral("2016/06"));
    // No plug-in folder: no calendar synchronisation, the view switch at 9450 twips.
    EXPECT_TRUE(w->ctl<QWidget>(QStringLiteral("ssGoogleCalendar"))->isHidden());
    // x() is in pixels and a pixel is 15 twips, so 9450 means x = 630.
    EXPECT_EQ(w->ctl<QWidget>(QStringLiteral("pbReplace"))->x() * 15, 9450);
    EXPECT_TRUE(w->ctl<QToolButton>(QStringLiteral("pbReplace"))->isChecked());
    // Page 2 of ssAT is the schedule page, shown while pbReplace is pressed; page 0 is the rule
    // page, shown when it is released.
    EXPECT_EQ(w->ctl<VbTabWidget>(QStringLiteral("ssAT"))->currentIndex(), 2);

    // Wednesday the 1st to Thursday the 30th.
    EXPECT_EQ(cellOf(1), QPoint(4, 1));
    EXPECT_EQ(cellOf(30), QPoint(5, 9));
    for (int c = 0; c < 7; ++c)
        for (int r = 1; r < 13; ++r) {
            // With r the grid row and c the weekday from 0: the month begins on a Wednesday, so
            // columns 0 to 2 of the first pair lie before it. The 30th is a Thursday, column 4 of
            // rows 9 and 10, so columns 5 and 6 there and the whole last pair lie after it.
            const bool before = r <= 2 && c < 3;
            const bool after = (r == 9 || r == 10) ? c > 4 : r >= 11;
            EXPECT_EQ(w->CellOutsideMonth(r, c), before || after) << r << "," << c;
            if (before || after)
                EXPECT_EQ(cal().CellBackColor(r, c + 1), fSchedular::kOutsideBack) << r << "," << c;
        }
    const QPoint today = cellOf(14);
    EXPECT_EQ(cal().CellBackColor(today.y(), today.x()), fSchedular::kTodayBack);
    EXPECT_EQ(cal().CellBackColor(today.y() + 1, today.x()), fSchedular::kTodayBack);
    EXPECT_EQ(cal().CellBackColor(cellOf(15).y(), cellOf(15).x()), fSchedular::kBodyBack);
    // The 5th is a Sunday in the first day column and the 4th a Saturday in the last one, so these
    // two cells check both weekend colours.
    EXPECT_EQ(cal().CellForeColor(cellOf(5).y(), 1), fSchedular::kRed);
    EXPECT_EQ(cal().CellForeColor(cellOf(4).y(), 7), fSchedular::kBlue);
    // The day list names today's cell at once.
    EXPECT_EQ(day().property("Tag").toString(), QStringLiteral("5:2"));
    EXPECT_EQ(caption(), QStringLiteral("2016/06/14　火曜日 の全てのスケジュール 【0件】"));

    // The index picks the step: pbFor(0) and pbBack(0) move by a month, pbBack(1) by a year, so
    // 2016/07 becomes 2015/07 below.
    push("pbFor(0)");
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("lbSearchYMD"))->text(), QStringLiteral("2016/07"));
    // This holiday is the third Monday of July, so its date has to be worked out for each year:
    // the 18th in 2016 and the 20th in 2015.
    EXPECT_EQ(dayText(18), QStringLiteral("18 海の日"));
    EXPECT_EQ(cal().CellBackColor(cellOf(18).y(), cellOf(18).x()), fSchedular::kSundayBack);
    push("pbBack(1)");
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("lbSearchYMD"))->text(), QStringLiteral("2015/07"));
    EXPECT_EQ(dayText(20), QStringLiteral("20 海の日"));
}

TEST_F(Schedular, APluginFolderShowsTheSynchronisationButton) {
    // Made before open(), because the window settles its button row while loading. With the folder
    // there the synchronisation button takes its place and the view switch stands at 7920 twips, x
    // = 528, instead of 630.
    QDir().mkpath(folder.path(QStringLiteral("plugin")));
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(w->ctl<QWidget>(QStringLiteral("ssGoogleCalendar"))->isHidden());
    EXPECT_EQ(w->ctl<QWidget>(QStringLiteral("pbReplace"))->x() * 15, 7920);
}

TEST_F(Schedular, TheDetailButtonHidesAndShowsTheDetailPaneAndTheListTakesItsRoom) {
    ASSERT_NE(open(), nullptr);
    auto* pane = w->ctl<QWidget>(QStringLiteral("frmSchedul"));
    auto* list = w->ctl<QWidget>(QStringLiteral("VsCustSchedul"));
    auto* legend = w->ctl<QWidget>(QStringLiteral("VsIconHelp"));
    auto* button = w->ctl<QPushButton>(QStringLiteral("pbSchedulVisible"));
    // The starting state is read and not assumed; every expectation below is relative to it.
    const bool shown = !pane->isHidden();
    const int width = list->width();
    // Shown once, before the first press. That press has to hide it and the second must not bring
    // it back.
    legend->show();
    // the button's picture goes with its caption: one picture per state, back after two presses
    const QImage first = button->icon().pixmap(16, 16).toImage();
    EXPECT_FALSE(first.isNull());
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        button->click();
        // An odd press flips the starting state and an even one restores it. With the pane shown
        // at first, press 1 gives true != true, so hidden, and press 2 gives false != true, so
        // shown.
        const bool nowShown = (press % 2 == 1) != shown;
        const QImage picture = button->icon().pixmap(16, 16).toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_EQ(picture == first, nowShown == shown);
        EXPECT_EQ(!pane->isHidden(), nowShown);
        EXPECT_EQ(button->text(), nowShown ? QStringLiteral(" 詳細スケジュールを隠す") : QStringLiteral(" 詳細スケジュールを表示"));
        EXPECT_TRUE(legend->isHidden());
        // In the starting state the list has its old width. Otherwise it differs by exactly the
        // pane's width: narrower if the pane has just appeared, wider if it has gone.
        EXPECT_EQ(list->width(), nowShown == shown ? width : nowShown ? width - pane->width() : width + pane->width());
    }
}

// The legend hides on a Click on the window's background; a press of another button, a
// press dragged away or a release alone leaves it shown.
TEST_F(Schedular, OnlyAClickOnTheBackgroundHidesTheLegend) {
    ASSERT_NE(open(), nullptr);
    auto* legend = w->ctl<QWidget>(QStringLiteral("VsIconHelp"));
    for (const ClickGesture& g : clickGestures()) {
        SCOPED_TRACE(g.name);
        // Shown afresh for each gesture, so a gesture that hid it cannot decide the result of the
        // next one.
        legend->show();
        g.perform(w);
        QApplication::processEvents();
        EXPECT_EQ(legend->isHidden(), g.isClick);
    }
}

// Captions of the rule editor's frames and labels, the weekday headers' colours, and the
// memo box reaching down to 10 pixels above the detail pane's bottom.
TEST_F(Schedular, FramesCaptionsHeaderColoursAndTheMemosMargin) {
    ASSERT_NE(open(), nullptr);
    w->show();
    QApplication::processEvents();
    const struct {
        const char* frame;
        const char* caption;
    } frames[] = {{"ssSchedul", "ルール情報"}, {"ssfrDay", "曜日指定"}, {"ssfrTime", "時間指定"}};
    for (const auto& f : frames)
        EXPECT_EQ(w->ctl<QGroupBox>(QString::fromLatin1(f.frame))->title(), QString::fromUtf8(f.caption)) << f.frame;
    EXPECT_TRUE(w->ctl<QGroupBox>(QStringLiteral("ssfrDay"))->isAncestorOf(w->ctl<QWidget>(QStringLiteral("ChkDay(0)"))));
    EXPECT_TRUE(w->ctl<QGroupBox>(QStringLiteral("ssfrTime"))->isAncestorOf(w->ctl<QWidget>(QStringLiteral("CombHour"))));
    // The page is reached as the parent of the month-day box and its labels are searched by text,
    // so the check does not depend on the label's name.
    QWidget* monthPage = w->ctl<QWidget>(QStringLiteral("CombMonthDays"))->parentWidget();
    QStringList labels;
    for (const QLabel* l : monthPage->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("指定日")));

    FlexGrid* calendar = w->ctl<FlexGrid>(QStringLiteral("VsSchedul"));
    // Columns 2 to 6 are Monday to Friday and share one back colour, which the Sunday heading must
    // not have.
    for (int c = 2; c <= 6; ++c)
        EXPECT_EQ(calendar->CellBackColor(0, c), 14737632) << c;
    EXPECT_NE(calendar->CellBackColor(0, 1), 14737632);

    // The detail pane is seen in the customer list form, so the view is switched and the events
    // are run before it is measured; the assertion below stops the test if the pane is not on
    // screen.
    w->ctl<QToolButton>(QStringLiteral("pbChange"))->click();
    QApplication::processEvents();
    auto* pane = w->ctl<QWidget>(QStringLiteral("frmSchedul"));
    auto* memo = w->ctl<QWidget>(QStringLiteral("TxDescription"));
    ASSERT_TRUE(pane->isVisible());
    // mapTo gives the memo's top within the pane through whatever containers lie between. The
    // pane's height less the memo's bottom edge is the margin.
    EXPECT_EQ(pane->height() - (memo->mapTo(pane, QPoint(0, 0)).y() + memo->height()), 10);
}

// The view switch's tip names the other form, right after a click and on every move over it.
TEST_F(Schedular, TheViewSwitchsTipFollowsItsState) {
    ASSERT_NE(open(), nullptr);
    w->show();
    QApplication::processEvents();
    auto* change = w->ctl<QToolButton>(QStringLiteral("pbChange"));
    const QString toList = QStringLiteral("クリックすると顧客一覧形式に切り替えます。");
    const QString toCalendar = QStringLiteral("クリックするとカレンダー形式に切り替えます。");
    QTest::mouseMove(change, QPoint(5, 5));
    EXPECT_EQ(change->toolTip(), toList);
    QTest::mouseClick(change, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(change->toolTip(), toCalendar);
    // Emptied so that only the next move can fill it again; otherwise the text left by the click
    // would satisfy the check.
    change->setToolTip(QString());
    QTest::mouseMove(change, QPoint(8, 6));
    EXPECT_EQ(change->toolTip(), toCalendar);
    QTest::mouseClick(change, Qt::LeftButton, {}, QPoint(8, 6));
    EXPECT_EQ(change->toolTip(), toList);
}

TEST_F(Schedular, PlacementIsKeptForTheRunAndNeverBelowTheLeastSize) {
    ASSERT_NE(open(), nullptr);
    w->move(40, 30);
    w->resize(1100, 760);
    close();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(w->pos(), QPoint(40, 30));
    EXPECT_EQ(w->size(), QSize(1100, 760));
    // Asks for less than the least size. The limit holds for the framed window, so frameGeometry()
    // is compared here, while the kept size above is the inside one.
    w->resize(800, 500);
    QApplication::processEvents();
    EXPECT_EQ(w->frameGeometry().size(), QSize(1000, 700));  // the outer window
    // A second opening brings the same window forward.
    EXPECT_EQ(fSchedular::SubLoad(nullptr, QString()), w.data());
}

// The window's own arrangement at two sizes: the lists share the height below the editor
// and span the width, the link buttons stand at the right of their page, the schedule
// grids and the memo follow the window's bottom and right edges.
TEST_F(Schedular, TheArrangementFollowsTheWindowAtEverySize) {
    ASSERT_NE(open(), nullptr);
    const auto at = [this](const char* name) { return w->ctl<QWidget>(QString::fromLatin1(name)); };
    // A control's top measured in an outer container, through the tab pages and panes between
    // them. The expected sizes below are sums of such offsets.
    const auto topIn = [](QWidget* c, QWidget* container) { return c->mapTo(container, QPoint(0, 0)).y(); };
    // Starts at 0 and then holds the list height of the size before, to prove that the lists grow
    // with the window.
    int lastListHeight = 0;
    for (const QSize size : {QSize(1000, 700), QSize(1280, 900)}) {
        SCOPED_TRACE(size.width());
        w->resize(size);
        QApplication::processEvents();
        // W and H are the framed window's size, SW is the inside width. The tab control, the
        // schedule pages and the close button follow W and H; the lists and the option pages
        // follow SW.
        const int W = w->frameGeometry().width(), H = w->frameGeometry().height(), SW = w->width();
        QWidget* at_ = at("ssAT");
        QWidget* rule = at("VsRule");
        QWidget* count = at("pnlKensakuCnt");
        // The height each of the two lists gets: half of what lies between the first list's top
        // and the window's bottom, less the counter and 15 pixels. With H = 700, the list's top at
        // 300 and a counter of 24 that is 400 / 2 - 24 - 15 = 161. lround takes a half upwards, so
        // 401 / 2 counts as 201.
        const int L = int(std::lround((H - (at_->y() + topIn(rule, at_))) / 2.0)) - count->height() - 15;
        // Both lists within their page (with a thin window frame they would otherwise hide
        // their right edge and scroll bars).
        QWidget* page = rule->parentWidget();
        const int inset = page->mapTo(at_, QPoint(0, 0)).x();
        // The room inside the page, worked out from the tab control's own size. The left inset is
        // taken for the right and bottom borders as well.
        const QRect pageArea(0, 0, at_->width() - 2 * inset, at_->height() - topIn(page, at_) - inset);
        EXPECT_EQ(rule->size(), QSize(std::min(SW - 2 * at_->x(), pageArea.width() - rule->x()), L));
        EXPECT_EQ(count->y(), rule->y() + L + 10);
        QWidget* cust = at("VsCust");
        const int custTop = count->y() + count->height() + 10;
        // The second list starts 10 pixels under the counter and gets the same height, unless the
        // page ends earlier; then it is cut to the page so that its last rows and scroll bar stay
        // reachable.
        EXPECT_EQ(cust->geometry(), QRect(cust->x(), custTop, rule->width(), std::min(L, pageArea.height() - custTop)));
        EXPECT_TRUE(pageArea.contains(rule->geometry()));
        EXPECT_TRUE(pageArea.contains(cust->geometry()));
        EXPECT_EQ(at("ssPanel")->y(), cust->y() - at("ssPanel")->height() - 10);
        // The editor and the action / link pages stand above the lists, side by side.
        const QRect editor = at("ssSchedul")->geometry(), options = at("ssatOpt")->geometry();
        EXPECT_LE(editor.bottom(), rule->y());
        EXPECT_LE(options.bottom(), rule->y());
        EXPECT_LE(editor.right(), options.left());
        EXPECT_EQ(options.width(), SW - options.x() - 20);
        // The buttons' left edge, 8 pixels short of the page's right. The link list ends before
        // them and keeps its own left margin on both sides, hence the factor 2 in its width.
        const int linkLeft = static_cast<VbTabWidget*>(at("ssatOpt"))->contentsRect().width() - at("pbRelateSel")->width() - 8;
        for (const char* name : {"pbRelateSel", "pbRelateDel", "pbScenarioDisp"})
            EXPECT_EQ(at(name)->x(), linkLeft) << name;
        EXPECT_EQ(at("fgRelateList")->width(), linkLeft - 2 * at("fgRelateList")->x());
        EXPECT_EQ(at("pbClose")->x(), W - at("pbClose")->width() - 26);
        EXPECT_EQ(at_->size(), QSize(W - at_->x() - 10, H - at_->y() - 45));
        QWidget* pages = at("ssAtvSchedul");
        EXPECT_EQ(pages->size(), QSize(W - (at_->x() + pages->mapTo(at_, QPoint(0, 0)).x() + 20),
                                       H - (at_->y() + topIn(pages, at_) + 25)));
        for (const char* grid : {"VsSchedul", "VsCustSchedul"})
            EXPECT_EQ(at(grid)->height(), H - (topIn(pages, at_) + topIn(at(grid), pages) + at_->y()) - 45) << grid;
        // What is left beside the month calendar after a gap of 10 pixels. The memo and its
        // heading share this width.
        const int memoWidth = pages->width() - at("VsSchedul")->width() - 10;
        EXPECT_EQ(at("lblSchelMemo")->width(), memoWidth);
        EXPECT_EQ(at("txSelectMemo")->width(), memoWidth);
        // The memo box reaches 23 pixels above the tabs' bottom, within its pane.
        const int memoPaneTop = topIn(at("frmMemo"), at("ssplt"));
        EXPECT_EQ(at("txSelectMemo")->height(),
                  pages->height() - memoPaneTop - at("lblSchelMemo")->height() - 23);
        EXPECT_LE(at("txSelectMemo")->geometry().bottom(), at("frmMemo")->height() - 1);
        // The bar between the day list and the memo moved up: the box grows with its pane
        // and stops 17 pixels above the pane's bottom.
        auto* split = static_cast<QSplitter*>(at("ssplt"));
        ASSERT_TRUE(split->isVisible());
        // Moves the lower bar up by 60 pixels. The memo's height is then taken from its pane and
        // no longer from the tabs, which is why the next check uses another formula than the one
        // before the drag.
        dragSplitterBar(split, 1, -60);
        EXPECT_EQ(at("txSelectMemo")->height(), at("frmMemo")->height() - at("lblSchelMemo")->height() - 17);
        EXPECT_LT(topIn(at("frmMemo"), split), memoPaneTop);
        // A larger window has to give taller lists; the first round compares with 0.
        EXPECT_GT(L, lastListHeight);
        lastListHeight = L;
    }
}

TEST_F(Schedular, HolidaysSubstitutesAndTheSeptember2009Holiday) {
    sixDay(QStringLiteral("1"));
    // A Sunday holiday followed by a Monday holiday: the Tuesday is the substitute.
    exec(QStringLiteral("INSERT INTO 祝日マスタ (番号, 祝日名称, 指定月, 指定日, 指定週, 指定曜日) VALUES "
                        "(901, '日曜祝日', 7, 3, -1, '')"));
    // With 指定週 at -1 and no 指定曜日 the row means the fixed date of 指定月 and 指定日, here 4 July, which
    // is a Monday in 2016.
    exec(QStringLiteral("INSERT INTO 祝日マスタ (番号, 祝日名称, 指定月, 指定日, 指定週, 指定曜日) VALUES "
                        "(902, '月曜祝日', 7, 4, -1, '')"));
    ASSERT_NE(open(), nullptr);
    push("pbFor(0)");
    EXPECT_EQ(dayText(3), QStringLiteral("3 日曜祝日"));
    EXPECT_EQ(dayText(4), QStringLiteral("4 月曜祝日"));
    EXPECT_EQ(dayText(5), QStringLiteral("5 振り替え休日"));
    EXPECT_EQ(cal().CellBackColor(cellOf(5).y(), cellOf(5).x()), fSchedular::kSundayBack);
    EXPECT_EQ(cal().CellForeColor(cellOf(5).y(), cellOf(5).x()), fSchedular::kRed);
    // The two holidays in a row give one substitute day, so the day after it is an ordinary one
    // again.
    EXPECT_EQ(dayText(6), QStringLiteral("6"));

    // The window keeps the shown month in this label and reads it when it reloads, so writing the
    // label is enough to jump to any month.
    w->ctl<QLabel>(QStringLiteral("lbSearchYMD"))->setText(QStringLiteral("2009/09"));
    w->ReloadSchedul();
    EXPECT_EQ(dayText(21), QStringLiteral("21 敬老の日"));
    // The 21st is the third Monday and the 23rd the equinox day, so the single day between two
    // holidays becomes one as well.
    EXPECT_EQ(dayText(22), QStringLiteral("22 国民の休日"));
    EXPECT_EQ(dayText(23), QStringLiteral("23 秋分の日"));
    w->ctl<QLabel>(QStringLiteral("lbSearchYMD"))->setText(QStringLiteral("2016/03"));
    w->ReloadSchedul();
    EXPECT_EQ(dayText(20), QStringLiteral("20 春分の日"));
    // 20 March 2016 is a Sunday, so the equinox day passes its rest on to the Monday. The date
    // comes from the equinox calculation, which shows that calculated holidays get a substitute
    // like stored ones.
    EXPECT_EQ(dayText(21), QStringLiteral("21 振り替え休日"));
    // A month without holiday rows: one empty entry, no holiday.
    exec(QStringLiteral("DELETE FROM 祝日マスタ WHERE 指定月=8"));
    w->ctl<QLabel>(QStringLiteral("lbSearchYMD"))->setText(QStringLiteral("2016/08"));
    w->ReloadSchedul();
    ASSERT_EQ(w->MonthHolidays().size(), 1);
    EXPECT_TRUE(w->MonthHolidays().first().Name.isEmpty());
    EXPECT_EQ(dayText(11), QStringLiteral("11"));
}

TEST_F(Schedular, EquinoxDaysOfTheYearsBeforeAndAfter2000) {
    struct Case {
        const char* year;
        int spring, autumn;
    };
    for (const Case& c : {Case{"2016", 20, 22}, Case{"2009", 20, 23}, Case{"2000", 20, 23}, Case{"1999", 21, 23},
                          Case{"1998", 21, 23}, Case{"1997", 20, 23}, Case{"2099", 20, 23}}) {
        // The year goes in as text and the holiday's name selects spring or autumn. The function
        // is static, so no window is opened here.
        EXPECT_EQ(fSchedular::GetEquinoxDay(QString::fromLatin1(c.year), QStringLiteral("春分の日")), c.spring) << c.year;
        EXPECT_EQ(fSchedular::GetEquinoxDay(QString::fromLatin1(c.year), QStringLiteral("秋分の日")), c.autumn) << c.year;
    }
}

TEST_F(Schedular, OldHolidayNamesAreRenamedOnceWhenTheWindowOpens) {
    // Puts the table back to the old names: 29 April is called みどりの日 again and 4 May 国民の日. The
    // extra row 903 on 4 May already has a current name and must come through unchanged.
    exec(QStringLiteral("UPDATE 祝日マスタ SET 祝日名称='みどりの日' WHERE 祝日名称='昭和の日'"));
    exec(QStringLiteral("UPDATE 祝日マスタ SET 祝日名称='国民の日' WHERE 指定月=5 AND 指定日=4"));
    exec(QStringLiteral("INSERT INTO 祝日マスタ (番号, 祝日名称, 指定月, 指定日, 指定週, 指定曜日) VALUES "
                        "(903, '国民の休日', 5, 4, -1, '')"));
    const QString sql = QStringLiteral("SELECT 祝日名称, 指定月, 指定日 FROM 祝日マスタ WHERE 指定月 IN (4, 5) "
                                       "AND 指定日 IN (29, 4) ORDER BY 番号");
    // The second opening meets the names the first one wrote. みどりの日 is now right on 4 May, so a
    // renaming by name alone would damage it; the result must be the same both times.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(rows(sql), QStringList({"昭和の日|4|29", "みどりの日|5|4", "国民の休日|5|4"})) << opening;
        close();
    }
}

TEST_F(Schedular, SixDayLabelsAndTheirSetting) {
    // No setting: labels shown; only 大安 days keep a bold number, in red.
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(w->ctl<QRadioButton>(QStringLiteral("OpSixDay(0)"))->isChecked());
    int taian = 0;
    for (int d = 1; d <= 30; ++d) {
        const QPoint p = cellOf(d);
        const QString text = dayText(d);
        // June has no national holiday, so every cell is exactly a number and a label.
        ASSERT_EQ(text.split(u' ').size(), 2) << text.toStdString();
        const bool isTaian = text.endsWith(QStringLiteral("大安"));
        taian += isTaian;
        EXPECT_EQ(cal().CellFontBold(p.y(), p.x()), isTaian) << d;
        // The Sunday column is left out because its numbers are red whatever the label says.
        if (isTaian && p.x() != 1)
            EXPECT_EQ(cal().CellForeColor(p.y(), p.x()), fSchedular::kRed) << d;
    }
    // Six labels in turn put 大安 on about five of thirty days. The turn breaks where the old
    // calendar changes its month, so only a lower bound is asked.
    EXPECT_GE(taian, 4);
    // By the usual reckoning the old month and day are added and divided by six: 5 + 10 = 15
    // leaves 3, which is 友引.
    EXPECT_EQ(dayText(14), QStringLiteral("14 友引"));  // old 2016/05/10
    // Switching the labels off renders at once; closing writes the choice.
    w->ctl<QRadioButton>(QStringLiteral("OpSixDay(1)"))->click();
    EXPECT_EQ(dayText(14), QStringLiteral("14"));
    EXPECT_TRUE(cal().CellFontBold(cellOf(14).y(), cellOf(14).x()));
    EXPECT_EQ(cal().CellFontSize(cellOf(14).y(), cellOf(14).x()), 10);  // day rows are 10 pt
    // Drawing the month again has to leave the current cell in the corner; on a day cell a later
    // click there would not count as a change.
    EXPECT_EQ(cal().Row(), 0);
    EXPECT_EQ(cal().Col(), 0);
    close();
    const SettingsFile file(SettingsPaths::sysDatFile());
    EXPECT_EQ(file.readText(QStringLiteral("SixDay"), QStringLiteral("Visible")), QStringLiteral("1"));

    struct Case {
        const char* stored;
        bool shown;
    };
    // "0" shows the labels and the other stored values hide them. Closing writes back one of the
    // two known values, so a stored "7" comes out as "1".
    for (const Case& c : {Case{"0", true}, Case{"1", false}, Case{"7", false}}) {
        sixDay(QString::fromLatin1(c.stored));
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(w->ctl<QRadioButton>(QStringLiteral("OpSixDay(0)"))->isChecked(), c.shown) << c.stored;
        close();
        EXPECT_EQ(file.readText(QStringLiteral("SixDay"), QStringLiteral("Visible")),
                  QString::fromLatin1(c.shown ? "0" : "1"));
    }
}

// Adds five schedules and opens the window on them. The 5th holds an open, a done and a nameless
// entry at three times, and the 20th two entries of different customers that look alike.
class SchedularDayList : public Schedular {
protected:
    // The rows go in before the window opens, so the first drawing already contains them. The
    // assertion at the end makes googletest skip the test body if no window came up.
    void SetUp() override {
        Schedular::SetUp();
        sixDay(QStringLiteral("1"));
        entry(1, 1, QStringLiteral("2016/06/05"), QString(), QStringLiteral("10:00"), 1, QStringLiteral("電話"));
        entry(2, 1, QStringLiteral("2016/06/05"), QStringLiteral("2016/06/05"), QStringLiteral("11:00"), 0,
              QStringLiteral("来店"));
        // No name at all: the calendar shows 名称未設定 for it.
        entry(1, 2, QStringLiteral("2016/06/05"), QString(), QStringLiteral("12:00"), 0, QString());
        // Same name and time as the next entry but another customer, so the calendar joins the two
        // into one line while the day list still has two rows.
        entry(2, 2, QStringLiteral("2016/06/20"), QString(), QStringLiteral("09:00"), 0, QStringLiteral("電話"));
        entry(1, 3, QStringLiteral("2016/06/20"), QString(), QStringLiteral("09:00"), 0, QStringLiteral("電話"));
        ASSERT_NE(open(), nullptr);
    }
    // Cells are read by column key, so the checks do not depend on the order of the columns.
    QString cell(int row, const char* key) const {
        return day().TextMatrix(row, day().ColIndex(QString::fromUtf8(key)));
    }
};

TEST_F(SchedularDayList, TheCalendarListsTheDaysSchedulesOneLinePerGroup) {
    const QPoint p = cellOf(5);
    EXPECT_EQ(cal().TextMatrix(p.y() + 1, p.x()), QStringLiteral("電話\r\n来店\r\n名称未設定"));
    // CalendarCells is indexed by the grid row and the weekday from 0. Both rows of a day carry
    // the same entries, so a click on either of them finds the day's schedules.
    ASSERT_EQ(w->CalendarCells()[p.y()][0].size(), 3);
    EXPECT_EQ(w->CalendarCells()[p.y() + 1][0].size(), 3);
    EXPECT_EQ(w->CalendarCells()[p.y()][0][1].CustNo, QStringLiteral("2"));
    // Same rule, name and time for two customers: one line, two entries.
    const QPoint q = cellOf(20);
    EXPECT_EQ(cal().TextMatrix(q.y() + 1, q.x()), QStringLiteral("電話"));
    EXPECT_EQ(w->CalendarCells()[q.y()][1].size(), 2);
    w->VsSchedul_MouseMove(p.y() + 1, p.x());
    EXPECT_EQ(cal().toolTip(), QStringLiteral("2016/06/05　日曜日 の全てのスケジュール 【3件】"));
    // Row 0 holds the weekday headings; moving there has to clear the tip of the day left behind.
    w->VsSchedul_MouseMove(0, p.x());
    EXPECT_EQ(cal().toolTip(), QString());
    // The plan filter leaves out the done entry.
    push("pbSelect(2)");
    EXPECT_EQ(w->CalendarCells()[p.y()][0].size(), 2);
}

// The print button over a day's list: the user works in the print window with the
// normal pointer, over the schedule window too; the window's button leaves none behind.
TEST_F(SchedularDayList, ThePrintWindowOpensWithTheNormalPointer) {
    clickDay(5);
    ASSERT_EQ(day().Rows(), 4);
    QStringList seen;
    // Registered before the click, because the click does not return until the modal print window
    // has closed. The callback notes both pointers while that window is up and then closes it.
    TestDialogs::whenModal<fSchedulPrint>([&](fSchedulPrint* print) {
        const QCursor* over = QApplication::overrideCursor();
        seen << (over != nullptr && over->shape() == Qt::WaitCursor ? u"program wait"_qs : u"program normal"_qs)
             << (w->cursor().shape() == Qt::WaitCursor ? u"schedule wait"_qs : u"schedule normal"_qs);
        print->close();
    });
    QTest::mouseClick(w->ctl<QPushButton>(QStringLiteral("pbIcon")), Qt::LeftButton);
    EXPECT_EQ(seen, (QStringList{u"program normal"_qs, u"schedule normal"_qs}));
    // The wait pointer has to be taken off the program's stack as well as off the window, since
    // either of them would leave it visible.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
}

TEST_F(SchedularDayList, AClickOnADayFillsTheListAndFramesTheDay) {
    clickDay(5);
    // Compared to the letter: a day with schedules is written "05" with a wide space before the
    // count, an empty day, as below, "6" with a narrow one.
    EXPECT_EQ(caption(), QStringLiteral("2016/6/05 日曜日 の全てのスケジュール　【3件】"));
    // Row 4 was clicked, yet the Tag names the number row 3 and weekday 0. The selected row and
    // column checked below follow the same rule.
    EXPECT_EQ(day().property("Tag").toString(), QStringLiteral("3:0"));
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("lblToday"))->property("Tag").toString(), QStringLiteral("5"));
    EXPECT_EQ(w->selectedDayRow(), 3);
    EXPECT_EQ(w->selectedDayCol(), 0);
    ASSERT_EQ(day().Rows(), 4);
    // Five cells read as one text: No 1, 山田, 電話, 10:00 and action 1.
    EXPECT_EQ(cell(1, "No") + cell(1, "顧客名") + cell(1, "スケジュール名") + cell(1, "指定時間") + cell(1, "アクション"),
              QStringLiteral("1山田電話10:001"));
    EXPECT_EQ(cell(2, "顧客名") + cell(2, "対応日"), QStringLiteral("佐藤2016/06/05"));
    EXPECT_FALSE(day().CellPicture(2, day().ColIndex(QStringLiteral("対応済"))).isNull());
    EXPECT_TRUE(day().CellPicture(1, day().ColIndex(QStringLiteral("対応済"))).isNull());
    // A click on a row shows its memo; not on column No.
    w->VsToday_Click(2, day().ColIndex(QStringLiteral("顧客名")));
    EXPECT_EQ(w->ctl<VbTextArea>(QStringLiteral("txSelectMemo"))->text(), QStringLiteral("memo1"));
    // The third row's memo is memo2, so memo1 still standing here proves that the click on No was
    // passed over.
    w->VsToday_Click(3, day().ColIndex(QStringLiteral("No")));
    EXPECT_EQ(w->ctl<VbTextArea>(QStringLiteral("txSelectMemo"))->text(), QStringLiteral("memo1"));

    // A day without schedules, and a day outside the month.
    clickDay(6);
    EXPECT_EQ(caption(), QStringLiteral("2016/6/6 月曜日 の全てのスケジュール 【0件】"));
    EXPECT_EQ(day().Rows(), 1);
    // The first cell lies before 1 June. A click there empties the caption and the Tag and takes
    // the chosen day back to -1, instead of keeping the day chosen before.
    w->VsSchedul_Click(1, 1);
    EXPECT_EQ(caption(), QString());
    EXPECT_EQ(day().property("Tag").toString(), QString());
    EXPECT_EQ(w->selectedDayRow(), -1);
    // The plan filter on a day without open entries.
    push("pbSelect(2)");
    clickDay(7);
    EXPECT_EQ(caption(), QStringLiteral("2016/6/7 火曜日 の予定 【0件】"));
}

TEST_F(SchedularDayList, EveryDayTheUserMakesCurrentFillsTheListAndCodeChoosesNone) {
    FlexGrid& g = cal();
    // The steps send real mouse and key events, which need the grid on a visible page.
    showPagesOf(&g);
    const QPoint fifth = cellOf(5), sixth = cellOf(6), twentieth = cellOf(20);
    // The caption of an empty day; the two arg calls fill in the day and then the weekday.
    const QString none = QStringLiteral("2016/6/%1 %2 の全てのスケジュール 【0件】");
    // A chosen day puts the current cell back to the corner: the keys below start from a
    // cell made current by code.
    runChoiceSteps({
        {"a left press on the 5th", pressOn(&g, fifth.y() + 1, fifth.x()),
         QStringLiteral("2016/6/05 日曜日 の全てのスケジュール　【3件】")},
        {"the right arrow from the 5th to the 6th", [&] {
             // Select makes the cell current without choosing the day, as the step with the 20th
             // confirms, so the caption afterwards comes from the key alone.
             g.Select(fifth.y() + 1, fifth.x());
             QTest::keyClick(&g, Qt::Key_Right);
         }, none.arg(6).arg(QStringLiteral("月曜日"))},
        {"the down arrow from the 6th to the 13th", [&] {
             // Started on the schedule row of the 6th, the arrow has to land on the same weekday a
             // week later and choose the 13th.
             g.Select(sixth.y() + 1, sixth.x());
             QTest::keyClick(&g, Qt::Key_Down);
         }, none.arg(13).arg(QStringLiteral("月曜日"))},
        {"a right press on the 20th", pressOn(&g, twentieth.y(), twentieth.x(), Qt::RightButton),
         none.arg(13).arg(QStringLiteral("月曜日"))},
        {"the 20th made current by code", [&] { g.Select(twentieth.y(), twentieth.x()); },
         none.arg(13).arg(QStringLiteral("月曜日"))},
        {"a left click on the 20th, current already", pressOn(&g, twentieth.y(), twentieth.x()),
         QStringLiteral("2016/6/20 月曜日 の全てのスケジュール　【2件】")},
    }, [this] { return caption(); });
    // The 20th is a Monday, weekday 1. The press was on its number row, which the Tag names
    // unchanged.
    EXPECT_EQ(day().property("Tag").toString(), QStringLiteral("%1:1").arg(twentieth.y()));
}

// A chosen day puts the calendar's current cell back to the corner: a second left click on
// the same day chooses it again (the memo shown meanwhile is emptied), as does a click on the
// cell clicked last after the month was drawn again.
TEST_F(SchedularDayList, ADayClickedAgainIsChosenAgain) {
    FlexGrid& g = cal();
    showPagesOf(&g);
    auto* memo = w->ctl<VbTextArea>(QStringLiteral("txSelectMemo"));
    const QPoint fifth = cellOf(5);
    const QString chosen = QStringLiteral("2016/6/05 日曜日 の全てのスケジュール　【3件】");
    // Fills the memo from a row of the day list, so that choosing the day again has something to
    // empty. Without it an empty memo would prove nothing.
    const auto showMemo = [&] {
        pressCell(&day(), 1, day().ColIndex(QStringLiteral("顧客名")));
        QApplication::processEvents();
        ASSERT_EQ(memo->text(), QStringLiteral("memo1"));
    };
    runChoiceSteps({
        {"a left click on the 5th", pressOn(&g, fifth.y() + 1, fifth.x()), chosen + u"|(0,0)|"_qs},
        {"a list row's memo shown, then the 5th clicked again", [&] {
             showMemo();
             pressCell(&g, fifth.y() + 1, fifth.x());
         }, chosen + u"|(0,0)|"_qs},
        {"the 5th made current by code, a month on and back, then the 5th clicked again", [&] {
             showMemo();
             // The 5th is made current on purpose before the month is redrawn. If the redrawing
             // left it so, the following press would change no cell and the day would not be
             // chosen.
             g.Select(fifth.y() + 1, fifth.x());
             push("pbFor(0)");
             push("pbBack(0)");
             // Empties the caption, so the expected text can only come from the last press.
             w->ctl<QLabel>(QStringLiteral("lblToday"))->setText(QString());
             pressCell(&g, fifth.y() + 1, fifth.x());
         }, chosen + u"|(0,0)|"_qs},
    }, [&] {
        // One text for the whole state: the caption, the grid's row and column, the memo and a
        // mark if the view still has a current index. The expected end "|(0,0)|" therefore means
        // cell in the corner, memo empty and no current index.
        return caption() + QStringLiteral("|(%1,%2)|").arg(g.Row()).arg(g.Col()) + memo->text()
               + (g.currentIndex().isValid() ? u"current"_qs : QString());
    });
}

TEST_F(SchedularDayList, TheMemoFollowsEveryRowTheUserMakesCurrent) {
    clickDay(5);
    FlexGrid& g = day();
    showPagesOf(&g);
    const int name = g.ColIndex(QStringLiteral("顧客名"));
    auto* memo = w->ctl<VbTextArea>(QStringLiteral("txSelectMemo"));
    exec(QStringLiteral("UPDATE スケジュールマスタ SET メモ='x'"));  // the list keeps what it read
    // Rows 1 and 2 both read memo1, being number 1 of two customers. The second gets a text of its
    // own, so that a move between them can be seen.
    g.setTextMatrix(2, g.ColIndex(QStringLiteral("メモ")), QStringLiteral("memo of row 2"));
    runChoiceSteps({
        {"a left press on row 1", pressOn(&g, 1, name), QStringLiteral("memo1")},
        {"the down arrow", keyOn(&g, Qt::Key_Down), QStringLiteral("memo of row 2")},
        {"ctrl end", keyOn(&g, Qt::Key_End, Qt::ControlModifier), QStringLiteral("memo2")},
        {"row 1 made current by code", [&] { g.setRow(1); }, QStringLiteral("memo2")},
        {"the page down key", [&] {
             g.setRow(2);
             QTest::keyClick(&g, Qt::Key_PageDown);
         }, QStringLiteral("memo2")},
        {"the home key with ctrl", keyOn(&g, Qt::Key_Home, Qt::ControlModifier), QStringLiteral("memo1")},
    }, [memo] { return memo->text(); });
}

TEST_F(SchedularDayList, EntriesGoneSinceTheRenderLeaveTheirRowsOut) {
    // Deleted after the calendar was drawn, so the window still holds three entries for the 5th
    // and meets the gap only when it reads the rows.
    exec(QStringLiteral("DELETE FROM スケジュールマスタ WHERE 顧客番号=2 AND スケジュールNo=1"));
    clickDay(5);
    EXPECT_EQ(caption(), QStringLiteral("2016/6/05 日曜日 の全てのスケジュール　【3件】"));
    ASSERT_EQ(day().Rows(), 4);
    // The vanished entry leaves its row blank and the numbering goes on, so the next one is still
    // No 3. The caption counts what the drawing held, 3.
    EXPECT_EQ(cell(2, "No") + cell(2, "顧客名"), QString());
    EXPECT_EQ(cell(3, "No"), QStringLiteral("3"));
    exec(QStringLiteral("DELETE FROM スケジュールマスタ WHERE 顧客番号=1 AND スケジュールNo=2"));
    // The last row is made current first, so the refresh, which leaves a single entry, has to pull
    // the current row back from 3 to 1.
    day().setRow(3);
    // The arguments are the day's number row and weekday from 0, the two parts of the Tag. Unlike
    // the click, the refresh leaves no blank rows.
    w->TodayListRefresh(3, 0);
    EXPECT_EQ(day().Rows(), 2);
    EXPECT_EQ(day().Row(), 1);
}

TEST_F(SchedularDayList, TheRightButtonOffersEditOnlyForOneSelectedRow) {
    clickDay(5);
    QAction* edit = w->ctl<QAction>(QStringLiteral("menu_edit"));
    QMenu* menu = w->contextMenu();
    const int name = day().ColIndex(QStringLiteral("顧客名"));
    // Two rows selected: the commands that work on several rows stay available and editing, which
    // needs a single one, is disabled.
    day().Select(1, name, 2, name);
    w->VsToday_RightDown(1, name, {}, false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(menu->property("Tag").toString(), QStringLiteral("1"));
    for (const char* item : {"menu_add", "menu_all_edit", "menu_all_edit_non", "menu_delete"})
        EXPECT_TRUE(w->ctl<QAction>(QString::fromLatin1(item))->isEnabled()) << item;
    // Row 2 is selected but the press is on row 1. The menu's Tag names the selected row, so a
    // command acts on what is highlighted and not on the row under the pointer.
    day().Select(2, name, 2, name);
    w->VsToday_RightDown(1, name, {}, false);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(menu->property("Tag").toString(), QStringLiteral("2"));
    // The heading row, column No and below the rows: no menu, no row.
    for (const QPoint& at : {QPoint(name, 0), QPoint(day().ColIndex(QStringLiteral("No")), 1), QPoint(name, 9)}) {
        // Each place has to clear the Tag, so that no command can act on the row of an earlier
        // press.
        w->VsToday_RightDown(at.y(), at.x(), {}, false);
        EXPECT_EQ(menu->property("Tag").toString(), QString());
    }
    // A double-click runs the edit command on that row.
    int edited = 0;
    // Records the row the edit command is asked for. The slot's context object is the window, so
    // the connection ends with it.
    QObject::connect(w, &fSchedular::EditRequested, w, [&](int row) { edited = row; });
    w->VsToday_DblClick(3, name);
    EXPECT_EQ(edited, 3);
}

TEST_F(SchedularDayList, ADoubleClickOnADayOffersANewSchedule) {
    const QPoint p = cellOf(9);
    // Cancel ends the command at its question; only the question itself is looked at here.
    answer = MsgBox::vbCancel;
    w->VsSchedul_DblClick(p.y(), p.x());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("新規スケジュールを作成しますか？"));
    w->VsSchedul_DblClick(1, 1);  // outside the month
    EXPECT_EQ(boxes.size(), 1);
    // Without customers the refusal comes in place of the question: a single box is added.
    exec(QStringLiteral("DELETE FROM 顧客マスタ"));
    w->VsSchedul_DblClick(p.y(), p.x());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("スケジュールを設定する前に顧客データが必要です。"));
}

TEST_F(Schedular, LeavingAnUnfinishedNewRuleAsksFirst) {
    ASSERT_NE(open(), nullptr);
    auto* replace = w->ctl<QToolButton>(QStringLiteral("pbReplace"));
    auto* at = w->ctl<VbTabWidget>(QStringLiteral("ssAT"));
    auto* ruleButtons = w->ctl<VbTabWidget>(QStringLiteral("ssRuleBotton"));
    replace->click();
    EXPECT_FALSE(replace->isChecked());
    EXPECT_EQ(at->currentIndex(), 0);
    ruleButtons->setCurrentIndex(1);  // a new rule under way
    answer = MsgBox::vbNo;
    // The click toggles the checkable ribbon before the question is asked, so No has to release it
    // again as well as keep both tab pages.
    replace->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("新規ルール未登録"));
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("このまま操作を続行すると、新規ルールの作成は中断されます。\r\n\r\n"
                                            "操作を中止する場合は「いいえ」をクリックしてください。"));
    EXPECT_FALSE(replace->isChecked());
    EXPECT_EQ(at->currentIndex(), 0);
    EXPECT_EQ(ruleButtons->currentIndex(), 1);
    // Closing asks the same; No keeps the window open.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_TRUE(w->isVisible());
    // Yes gives the unfinished rule up, and the click then leads to the schedule page. It also
    // leaves nothing for the tear-down's close to ask about.
    answer = MsgBox::vbYes;
    replace->click();
    EXPECT_EQ(boxes.size(), 3);
    EXPECT_TRUE(replace->isChecked());
    EXPECT_EQ(at->currentIndex(), 2);
}

TEST_F(Schedular, ClosingPutsBackTheCustomerSortAndDeletesTheSearchItems) {
    // A list order as another window would have left it. The schedule window uses its own order
    // while open and has to hand this one back.
    CustListQuery = ListQuery{QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=1"), QStringLiteral("DESC"),
                              QStringLiteral("登録日")};
    // The file name begins with the user's name, so each user has a file of their own. It is made
    // empty, since only its removal is checked.
    const QString items = folder.path(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("CustSrchItems.ini"));
    QFile f(items);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(CustListQuery.SortItem, QStringLiteral("氏名フリガナ,顧客番号"));
    w->ctl<QPushButton>(QStringLiteral("pbClose"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(CustListQuery.SortItem, QStringLiteral("登録日"));
    EXPECT_EQ(CustListQuery.SortMode, QStringLiteral("DESC"));
    // Closing restores the sort item and mode but not the SQL: the customer selection is the one
    // the window made.
    EXPECT_NE(CustListQuery.Sql, QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=1"));
    EXPECT_FALSE(QFile::exists(items));
}

// ---- customer kinds and the view form

TEST_F(Schedular, KindConditionsFollowTheRibbonsAndRewriteOnlyTheKindPart) {
    using K = std::array<bool, 4>;
    struct Case { K pressed; const char* condition; };
    // The ribbon order is not the kind order: ribbons 0, 1, 2 and 3 stand for kinds 0, 3, 1 and 2,
    // so ribbons 1 and 3 give "3 OR 2". No ribbon pressed means the same as all four. A group is
    // bracketed so that a following AND applies to all of it; a single kind needs no brackets.
    for (const Case& c : {Case{{true, true, true, true}, "(顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)"},
                          Case{{false, false, false, false}, "(顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)"},
                          Case{{false, true, false, true}, "(顧客種別=3 OR 顧客種別=2)"},
                          Case{{false, false, true, false}, "顧客種別=1"}})
        EXPECT_EQ(fSchedular::KindCondition(c.pressed), QString::fromUtf8(c.condition));
    struct Replace { const char* sql; const char* condition; const char* result; };
    // The cases fix the limits of the rewriting: a bracketed group is replaced as a whole, the
    // rest of the WHERE stays, SQL without a kind condition is returned as it was, and just the
    // first condition changes. The "$1" has to come out as plain text and must not be taken for a
    // reference to a matched group.
    for (const Replace& r : {
             Replace{"SELECT * FROM 顧客マスタ WHERE 顧客種別=0", "(顧客種別=0 OR 顧客種別=1)",
                     "SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=1)"},
             Replace{"SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=1) AND 氏名 LIKE '%a%'", "顧客種別=2",
                     "SELECT * FROM 顧客マスタ WHERE 顧客種別=2 AND 氏名 LIKE '%a%'"},
             Replace{"SELECT * FROM 顧客マスタ WHERE 担当者='x'", "顧客種別=2", "SELECT * FROM 顧客マスタ WHERE 担当者='x'"},
             Replace{"SELECT * FROM 顧客マスタ WHERE 顧客種別=0 OR (顧客種別=1 AND x=1)", "顧客種別=$1",
                     "SELECT * FROM 顧客マスタ WHERE 顧客種別=$1 OR (顧客種別=1 AND x=1)"}})
        EXPECT_EQ(fSchedular::ReplaceKindCondition(QString::fromUtf8(r.sql), QString::fromUtf8(r.condition)),
                  QString::fromUtf8(r.result))
            << r.sql;
}

TEST_F(Schedular, RibbonsRewriteTheCustomerSqlAndFollowASearchResult) {
    ASSERT_NE(open(), nullptr);
    auto* find = w->ctl<QPushButton>(QStringLiteral("pbFind"));
    EXPECT_EQ(find->property("Tag").toString(), QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0"));
    // Ribbon 0 is pressed at opening. Ribbon 1 goes down before 0 is released, so there is no
    // moment without a ribbon. Ribbons 1 and 3 remain, which are kinds 3 and 2.
    w->ctl<QToolButton>(QStringLiteral("rbnSyubetu(1)"))->click();
    w->ctl<QToolButton>(QStringLiteral("rbnSyubetu(0)"))->click();
    w->ctl<QToolButton>(QStringLiteral("rbnSyubetu(3)"))->click();
    EXPECT_EQ(CustListQuery.Sql, QStringLiteral("SELECT * FROM 顧客マスタ WHERE (顧客種別=3 OR 顧客種別=2)"));
    EXPECT_EQ(find->property("Tag").toString(), CustListQuery.Sql);

    // A search result sets the ribbons without rewriting its SQL.
    CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=1) AND 担当者='x'");
    // Called the way the search window hands its result over. The ribbons are set from the SQL,
    // and setting them must not start the rewriting, which would lose nothing of the kinds but is
    // not asked for.
    w->CustSrchReturn(nullptr);
    EXPECT_EQ(find->property("Tag").toString(), CustListQuery.Sql);
    QString pressed;
    for (int i = 0; i < 4; ++i)
        pressed += w->ctl<QToolButton>(QStringLiteral("rbnSyubetu(%1)").arg(i))->isChecked() ? u'1' : u'0';
    // One digit for each ribbon: 0 and 2 are down, which are kinds 0 and 1 of the searched SQL.
    EXPECT_EQ(pressed, QStringLiteral("1010"));
    EXPECT_EQ(CustListQuery.Sql, QStringLiteral("SELECT * FROM 顧客マスタ WHERE (顧客種別=0 OR 顧客種別=1) AND 担当者='x'"));
}

TEST_F(Schedular, EachKindRibbonSaysWhichCustomersItTakes) {
    ASSERT_NE(open(), nullptr);
    // In ribbon order, so the index matches rbnSyubetu and not the kind number.
    const char16_t* const tips[] = {u"通常の顧客を抽出します。", u"商談中の顧客を抽出します。", u"成約済の顧客を抽出します。",
                                    u"客止めの顧客を抽出します。"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->ctl<QToolButton>(QStringLiteral("rbnSyubetu(%1)").arg(i))->toolTip(), QString::fromUtf16(tips[i])) << i;
}

TEST_F(Schedular, AFailingFilterSwitchIsReportedWithItsOwnWords) {
    ASSERT_NE(open(), nullptr);
    boxes.clear();
    exec(QStringLiteral("DROP TABLE スケジュールマスタ"));  // the schedules cannot be read
    push("pbSelect(1)");
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().title, QStringLiteral("スケジュール切り替えエラー"));
    // The box begins with the error number and ends with the window's own sentence. The text
    // between comes from the database engine and is left open.
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes.last().prompt.toStdString();
    EXPECT_TRUE(boxes.last().prompt.endsWith(QStringLiteral("スケジュールの切り替え中にエラーが発生しました。")))
        << boxes.last().prompt.toStdString();
}

TEST_F(Schedular, TheRulePageNamesItsTargetCustomerList) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("ssPanel"))->text(), QStringLiteral("ルール対象顧客一覧"));
    // The rule page's panes are cream; the link list centres its headers and keeps 選択.
    for (const char* name : {"ssType", "ssRuleBotton", "ssAT", "labStepmail", "frmStep"})
        EXPECT_EQ(w->ctl<QWidget>(QString::fromLatin1(name))->palette().color(QPalette::Window), QColor(254, 243, 209))
            << name;
    FlexGrid& links = *w->ctl<FlexGrid>(QStringLiteral("fgRelateList"));
    for (int c = 1; c < links.Cols(); ++c)
        EXPECT_EQ(links.FixedAlignment(c), 4) << c;
    // One frozen column keeps 選択 in sight while the list is scrolled sideways.
    EXPECT_EQ(links.FrozenCols(), 1);
    // Before any rule is loaded its columns are already as wide as their headers.
    const QFontMetrics header(links.horizontalHeader()->font());
    for (const char* key : {"選択", "配信開始時期", "シナリオ名", "稼働状況", "ステップ数", "配信者数"}) {
        const int c = links.ColIndex(QString::fromUtf8(key));
        // ColWidth is in twips and the text width in pixels, so the latter is converted before the
        // comparison.
        EXPECT_GE(links.ColWidth(c), header.horizontalAdvance(QString::fromUtf8(key)) * TwipsPerPixel) << key;
    }
}

TEST_F(Schedular, TheViewSwitchShowsTheCustomerListForm) {
    ASSERT_NE(open(), nullptr);
    auto* change = w->ctl<QToolButton>(QStringLiteral("pbChange"));
    EXPECT_EQ(change->text(), QStringLiteral(" カレンダー式"));
    // Its picture goes with the form: "Cleander" released, "Cust" pressed.
    const QImage calendar = change->icon().pixmap(16).toImage();
    EXPECT_FALSE(calendar.isNull());
    change->click();
    EXPECT_EQ(change->text(), QStringLiteral(" 顧客一覧式"));
    EXPECT_EQ(w->ctl<VbTabWidget>(QStringLiteral("ssAtvSchedul"))->currentIndex(), 1);
    EXPECT_FALSE(change->icon().pixmap(16).toImage().isNull());
    EXPECT_NE(change->icon().pixmap(16).toImage(), calendar);
    // The picture button shows the legend here, and its press leaves the focus on the
    // hidden box, not on the button.
    QApplication::setActiveWindow(w);
    auto* icon = w->ctl<QPushButton>(QStringLiteral("pbIcon"));
    // The button gets the focus first, so finding it on dmy afterwards proves that the press moved
    // it there.
    icon->setFocus();
    icon->click();
    EXPECT_FALSE(w->ctl<QWidget>(QStringLiteral("VsIconHelp"))->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->ctl<QWidget>(QStringLiteral("dmy")));
    change->click();
    EXPECT_EQ(w->ctl<VbTabWidget>(QStringLiteral("ssAtvSchedul"))->currentIndex(), 0);
    EXPECT_EQ(change->icon().pixmap(16).toImage(), calendar);
    // The rule view ribbon: "Rule" released, "Schedul" pressed.
    auto* replace = w->ctl<QToolButton>(QStringLiteral("pbReplace"));
    const QImage before = replace->icon().pixmap(16).toImage();
    EXPECT_FALSE(before.isNull());
    replace->click();
    EXPECT_NE(replace->icon().pixmap(16).toImage(), before);
    replace->click();
    EXPECT_EQ(replace->icon().pixmap(16).toImage(), before);
    // The button has to be as wide as its hint for the caption in its present state to show whole.
    EXPECT_GE(replace->width(), replace->sizeHint().width());
}

// ---- entry commands

class SchedularCommands : public SchedularDayList {
protected:
    // Finds a row by customer and schedule number, because the position in the list changes with
    // deletions. The schedule number alone is not enough: customers 1 and 2 both have a number 1.
    int rowOf(int cust, int no) const {
        for (int r = 1; r < day().Rows(); ++r)
            if (cell(r, "顧客番号") == QString::number(cust) && cell(r, "スケジュールNo") == QString::number(no))
                return r;
        return -1;
    }
    // Selects whole spans through one column, as the commands work on the selected rows.
    void selectRows(int first, int last) {
        const int name = day().ColIndex(QStringLiteral("顧客名"));
        day().Select(first, name, last, name);
    }
    // The three entries of the 5th with their done dates, as one value that can be compared before
    // and after a command.
    QStringList states() {
        return rows(QStringLiteral("SELECT 顧客番号, スケジュールNo, 対応日 FROM スケジュールマスタ WHERE 予定日='2016/06/05' "
                                   "ORDER BY 顧客番号, スケジュールNo"));
    }
};

TEST_F(SchedularCommands, BulkDoneChangesAllSelectedRowsOrNone) {
    clickDay(5);
    // The rows stand in order of time: 1|1 at 10:00, 2|1 at 11:00 and 1|2 at 12:00. The failure is
    // forced at schedule number 2, the last of them, so the rows before it have to come out
    // unchanged too.
    selectRows(1, 3);
    const QStringList before = states();
    // a failure at one row changes none
    failWritesWhen(db, QStringLiteral("スケジュールマスタ"), "UPDATE", QStringLiteral("NEW.スケジュールNo = 2"));
    w->BulkSchedulState(0);
    EXPECT_EQ(states(), before);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().title, QStringLiteral("スケジュール一括対応済"));
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("ErrNumber"))) << boxes.last().prompt.toStdString();
    clearForcedFailures(db);

    boxes.clear();
    w->BulkSchedulState(0);
    ASSERT_EQ(boxes.size(), 2) << (boxes.isEmpty() ? std::string() : boxes.last().prompt.toStdString());
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択されているスケジュールを一括で対応済にします。\nよろしいですか？"));
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("3件のスケジュールを対応済にしました。"));
    EXPECT_EQ(boxes[1].title, QStringLiteral("スケジュール一括対応済"));
    // The entry already done on 5 June keeps its date, although the message counts all three
    // selected rows.
    EXPECT_EQ(states(), (QStringList{"1|1|2016/06/14", "1|2|2016/06/14", "2|1|2016/06/05"}));

    boxes.clear();
    selectRows(rowOf(2, 1), rowOf(2, 1));
    // The argument 1 takes the done mark back: the done date is emptied and アクティブ becomes False.
    // With 0 the entries are marked done.
    w->BulkSchedulState(1);
    EXPECT_EQ(rows(QStringLiteral("SELECT 対応日, アクティブ FROM スケジュールマスタ WHERE 顧客番号=2 AND スケジュールNo=1")),
              QStringList{"|False"});
    answer = MsgBox::vbCancel;
    selectRows(1, 3);
    const QStringList kept = states();
    w->BulkSchedulState(0);
    EXPECT_EQ(states(), kept);
}

TEST_F(SchedularCommands, DeletingTheLastScheduleOfARuleFlagsItsSyncHistory) {
    // Both entries of the 20th now belong to rule 4, with the same date and time as the one
    // history row.
    exec(QStringLiteral("UPDATE スケジュールマスタ SET ルールNo=4 WHERE 予定日='2016/06/20'"));
    QDir().mkpath(folder.path(QStringLiteral("plugin\\data")));
    using namespace SchemaFields;
    // The history database is made by the test itself with the password the program uses for it.
    // It stays open during the commands so that the flag can be read after each one.
    ldb::Database history = ldb::Engine::instance().createDatabase(
        folder.path(QStringLiteral("plugin\\data\\GdataHistory.mdb")),
        QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("GdataHistoryDbPassword")), QStringLiteral("ja-JP"));
    history.createTable(T(u"ScheduleHistory", {F(u"AccountID", S, 50), F(u"DelFg", B), F(u"RuleNo", L),
                                               F(u"ScheduleDate", S, 10), F(u"ScheduleTime", S, 5), F(u"DivideNo", S, 3)}));
    history.execute(QStringLiteral("INSERT INTO ScheduleHistory VALUES ('acc', 0, 4, '2016/06/20', '09:00', '')"));
    // Reads the flag afresh at each call.
    const auto flag = [&] { return queryRows(history, QStringLiteral("SELECT DelFg FROM ScheduleHistory")); };
    clickDay(20);
    ASSERT_EQ(day().Rows(), 3);
    const int second = rowOf(2, 2);
    selectRows(second, second);
    // One entry of the rule is left at this date and time, so the history row must not be flagged
    // yet. It is flagged when the second deletion takes the last one.
    w->menu_delete_Click();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("1件のスケジュールを削除しました。"));
    EXPECT_EQ(flag(), QStringList{"False"});
    ASSERT_EQ(day().Rows(), 2);
    // The list has been refilled, so the remaining entry is now in row 1.
    selectRows(1, 1);
    w->menu_delete_Click();
    EXPECT_EQ(flag(), QStringList{"True"});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ WHERE 予定日='2016/06/20'")), QStringList{"0"});
    history.close();
}

// ---- calendar synchronisation

class SyncLauncher : public Launcher {
public:
    // Starts nothing; it notes the program and its words and answers with a number as for a
    // started process, so the caller goes on as after a success.
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        started << program;
        args = arguments;
        return 42;
    }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString&) override { return true; }
    QStringList started;
    QStringList args;
};

TEST_F(Schedular, TheSyncProgramGetsItsSevenWordsOrIsReportedMissing) {
    SyncLauncher launcher;
    Launcher::setInstance(&launcher);
    ASSERT_NE(open(), nullptr);
    // The program is looked for beside the running executable. It is removed first so that the
    // first click surely finds none.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/GoogleCalendar.exe");
    QFile::remove(program);
    w->ssGoogleCalendar_Click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("実行ファイルがありません！"));
    EXPECT_TRUE(launcher.started.isEmpty());

    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // The file is given the right to execute, so it passes for a program; the launcher installed
    // above keeps it from being run.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    w->ssGoogleCalendar_Click();
    // Removed before the checks, so a failing one does not leave the file beside the executable
    // for other tests.
    QFile::remove(program);
    Launcher::setInstance(nullptr);
    ASSERT_EQ(launcher.started.size(), 1);
    ASSERT_EQ(launcher.args.size(), 7);
    EXPECT_EQ(launcher.args[0], QStringLiteral("Q5TavDB.mdb"));
    EXPECT_EQ(launcher.args[1], mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    // Words 2 to 5 together. The third of these is the month shown in the window, which is June of
    // the fixed clock.
    EXPECT_EQ(launcher.args.mid(2, 4), (QStringList{"db\\", "0", "2016/06", "0"}));
    // The last word is the bare name of the installation folder, without its path.
    EXPECT_EQ(launcher.args[6], QDir(AppEnv::nativePath(AppFolder())).dirName());
    // Still the one box of the first click: a successful start says nothing.
    EXPECT_EQ(boxes.size(), 1);
}

// 閉じる compacts the sync program's working database; where it cannot (the program holds
// it open, or the file is no database of this system) the user is told and the file stays
// as it was; the window closes in every case.
TEST_F(Schedular, ClosingCompactsTheSyncDatabaseOrTellsWhyNot) {
    const QString path = folder.path(QStringLiteral("db\\GoogleCalenderDB.mdb"));
    const QString connect = QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("GdataHistoryDbPassword"));
    {
        ldb::Database made = ldb::Engine::instance().createDatabase(path, connect, QStringLiteral("ja-JP"));
        made.createTable(SchemaFields::T(u"t", {SchemaFields::F(u"x", SchemaFields::M)}));
        // 200 rows of 500 characters, about 100,000 in all, are written and then deleted. The file
        // keeps the space, so compacting has something to give back and the size shows whether it
        // ran.
        for (int i = 0; i < 200; ++i)
            made.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QString(500, u'x')});
        made.execute(QStringLiteral("DELETE FROM t"));
        made.close();
    }
    const qint64 before = QFileInfo(path).size();
    // Hands over the boxes so far as "prompt|title" and empties the list, so each part of the test
    // sees only its own messages.
    const auto told = [this] {
        QStringList out;
        for (const MsgBox::Request& r : boxes)
            out << r.prompt + u'|' + r.title;
        boxes.clear();
        return out;
    };
    const QStringList failure{u"最適化に失敗しました。|データベース最適化"_qs};
    // held open: told, nothing deleted
    {
        // A second open handle on the file, as the synchronisation program would hold it; it keeps
        // the compacting from getting the file to itself.
        ldb::Database held = ldb::Engine::instance().defaultWorkspace().openDatabase(path, false, false, connect);
        ASSERT_NE(open(), nullptr);
        push("pbClose");
        QApplication::processEvents();
        EXPECT_EQ(told(), failure);
        // The window may already be deleted or just hidden; either way the failed compacting did
        // not keep it open.
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(QFileInfo(path).size(), before);
        held.close();
    }
    // closed by the program (as at shut-down): not compacted
    ASSERT_NE(open(), nullptr);
    close();
    EXPECT_EQ(QFileInfo(path).size(), before);
    EXPECT_TRUE(told().isEmpty());
    ASSERT_NE(open(), nullptr);
    push("pbClose");
    QApplication::processEvents();
    EXPECT_LT(QFileInfo(path).size(), before);
    EXPECT_TRUE(told().isEmpty());
    // Opened again with the same password, to show that the compacted file is still a complete
    // database and not merely a smaller one.
    ldb::Database reopened = ldb::Engine::instance().defaultWorkspace().openDatabase(path, false, false, connect);
    EXPECT_EQ(queryRows(reopened, QStringLiteral("SELECT COUNT(*) FROM t")), QStringList{"0"});
    reopened.close();

    // a file of another program under the name: told, its bytes stay
    ASSERT_TRUE(QFile::remove(path));
    {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("Standard Jet DB of another program");
    }
    ASSERT_NE(open(), nullptr);
    push("pbClose");
    QApplication::processEvents();
    EXPECT_EQ(told(), failure);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Compared byte for byte: a file that could not be opened as a database must not be replaced
    // or emptied.
    EXPECT_EQ(kept.readAll(), QByteArray("Standard Jet DB of another program"));
}

// ---- action master

// A left click on an action fills the boxes; the keys, a right press and the code moving
// the current row leave them (a name typed for a new action stays).
TEST_F(Schedular, TheActionBoxesFollowAClickOnAnActionOnly) {
    // Number 7 lands in row 3, so a check that mixed up the row with the action number would fail.
    exec(QStringLiteral("INSERT INTO アクションマスタ (アクションNo, アクション名, 表示色) VALUES (7, '内見', 255)"));
    ASSERT_NE(open(), nullptr);
    FlexGrid& list = *w->ctl<FlexGrid>(QStringLiteral("VsAction"));
    ASSERT_EQ(list.Rows(), 4);
    showPagesOf(&list);
    const int name = list.ColIndex(QStringLiteral("アクション名"));
    auto* number = w->ctl<QLineEdit>(QStringLiteral("TxActionNo"));
    // The expected number is read from the list's own row, so the steps need not know in which
    // order the actions are listed.
    const auto no = [&](int row) { return list.TextMatrix(row, list.ColIndex(QStringLiteral("アクションNo"))); };
    // After each step the number box is compared. The left presses on rows 1 and 3 change it; the
    // steps between them must keep the number clicked last, although the current row has moved.
    runChoiceSteps({
        {"a click on row 1", pressOn(&list, 1, name), no(1)},
        {"the down arrow", keyOn(&list, Qt::Key_Down), no(1)},
        {"ctrl end", keyOn(&list, Qt::Key_End, Qt::ControlModifier), no(1)},
        {"a click on row 3", pressOn(&list, 3, name), no(3)},
        {"a right press on row 2", pressOn(&list, 2, name, Qt::RightButton), no(3)},
        {"row 2 made current by code", [&] { list.setRow(2); }, no(3)},
        {"the up arrow", keyOn(&list, Qt::Key_Up), no(3)},
    }, [number] { return number->text(); });
    EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("TxActionName"))->text(), list.TextMatrix(3, name));
}

// The colour sample acts on a click only (here: no action yet, so its message).
TEST_F(Schedular, TheColourSampleActsOnAClickOnly) {
    ASSERT_NE(open(), nullptr);
    w->show();
    // Both boxes are emptied so that a recognised click ends in the message. With an action in
    // them it would open the colour dialog, which waits for an answer.
    w->ctl<QLineEdit>(QStringLiteral("TxActionNo"))->clear();
    w->ctl<QLineEdit>(QStringLiteral("TxActionName"))->clear();
    auto* sample = w->ctl<QLabel>(QStringLiteral("PicColor"));
    for (const ClickGesture& g : clickGestures()) {
        SCOPED_TRACE(g.name);
        boxes.clear();
        g.perform(sample);
        QStringList prompts;
        for (const MsgBox::Request& r : boxes)
            prompts << r.prompt;
        EXPECT_EQ(prompts, g.isClick ? QStringList{QStringLiteral("アクションNo又はアクション名が設定されていません。")}
                                     : QStringList{});
    }
}

TEST_F(Schedular, ActionsAreAddedEditedAndDeletedAndListedEverywhere) {
    // The counter is set to a number that the table already uses, 2, so the first try to add has
    // to run into it.
    exec(QStringLiteral("UPDATE 共通定義マスタ SET アクションNo=2"));
    ASSERT_NE(open(), nullptr);
    auto* name = w->ctl<QLineEdit>(QStringLiteral("TxActionName"));
    auto* number = w->ctl<QLineEdit>(QStringLiteral("TxActionNo"));
    FlexGrid& list = *w->ctl<FlexGrid>(QStringLiteral("VsAction"));
    auto* combo = w->ctl<QComboBox>(QStringLiteral("CombAction"));
    // The heading row and the two actions of the fixture. The combo box also counts one more than
    // the actions, so the third action is found at index 3 below.
    EXPECT_EQ(list.Rows(), 3);
    EXPECT_EQ(combo->count(), 3);
    // The colour sample opens light blue, so an action added at once gets that colour.
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("PicColor"))->property("BackColor").toInt(), 15654064);

    // "追加" without a name; then a name with a counter behind the table, then again
    push("pbAddNew");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("アクション名が設定されていません。"));
    push("pbActionNew");
    EXPECT_EQ(VbControl::backColor(number), 14737632u);
    EXPECT_EQ(VbControl::backColor(name), 12648447u);
    // A refused character typed inside the name leaves the caret where it was typed.
    name->setText(QStringLiteral("内見"));
    name->setCursorPosition(1);
    // The bar is typed between the two characters. Refusing it by writing the text anew would send
    // the caret to the end, so its position is checked as well as the text.
    QTest::keyClick(name, Qt::Key_Bar);
    EXPECT_EQ(name->text(), QStringLiteral("内見"));
    EXPECT_EQ(name->cursorPosition(), 1);
    // Refused characters are also removed from text that is set in one go, not just from typed
    // keys.
    name->setText(QStringLiteral("内見|'"));
    EXPECT_EQ(name->text(), QStringLiteral("内見"));
    // Queued before PicColor_Click, which does not return while the colour dialog is open. The
    // dialog's own event loop runs this, and it picks the colour and accepts.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QColorDialog*>(top)) {
                d->setCurrentColor(QColor(0, 128, 255));
                d->accept();
            }
    });
    w->PicColor_Click();
    // The counter gives 2, which 来店 has, so the first press just reports it. The counter has moved
    // on by then, and the second press succeeds with 3.
    push("pbAddNew");
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("同じアクションNoが存在します。違う番号で設定してください。"));
    push("pbAddNew");
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("アクションNo=3を新規追加しました。"));
    EXPECT_EQ(number->text(), QStringLiteral("3"));
    // The colour is stored with blue in the high byte: red 0, green 128 and blue 255 give
    // 0xFF8000.
    EXPECT_EQ(rows(QStringLiteral("SELECT アクション名, 表示色 FROM アクションマスタ WHERE アクションNo=3")),
              QStringList{QStringLiteral("内見|%1").arg(0xFF8000)});
    ASSERT_EQ(list.Rows(), 4);
    EXPECT_EQ(list.TextMatrix(3, list.ColIndex(QStringLiteral("アクション名"))), QStringLiteral("内見"));
    EXPECT_EQ(combo->findText(QStringLiteral("内見")), 3);
    EXPECT_EQ(w->ctl<FlexGrid>(QStringLiteral("VsIconHelp"))->Rows(), 7);

    // edit the first one; then delete it (rules keep the number)
    w->VsAction_Click(1, list.ColIndex(QStringLiteral("アクション名")));
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    name->setText(QStringLiteral("電話連絡"));
    push("pbEdit");
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("アクションNo=1を編集しました。"));
    // Read through the static lookup, which shows that the new name reached the table and not only
    // the list.
    EXPECT_EQ(fSchedular::GetActionName(1), QStringLiteral("電話連絡"));
    push("pbDelete");
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("アクションNo=1を削除しました。"));
    EXPECT_EQ(fSchedular::GetActionName(1), QString());
    EXPECT_EQ(list.Rows(), 3);
    // No other action was chosen after the deletion, so the edit meets a number that is no longer
    // in the table.
    push("pbEdit");
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("指定のアクションNoが存在しません"));
}

// ---- rule register

class SearchDouble : public QWidget, public ICustSrchDialog {
public:
    QList<int> CustSyuType() const override { return {}; }
    bool IsLoaded() const override { return true; }
    // The count the summary page shows, as "12人". No customers are behind it, so it is easily told
    // from a count taken from the database.
    qint32 RecordCount() const override { return 12; }
};

// Opens the window in the rule view and answers its customer search at once, so a new rule can be
// taken through its steps without the real search window. The requests are kept for checking.
// Rules are seeded after the opening, so tests call RefreshRuleList or LoadRule to get them on
// screen.
class SchedularRules : public Schedular {
protected:
    void SetUp() override {
        Schedular::SetUp();
        // Called for each customer search the window asks for. It keeps the request, puts an SQL
        // for customers of kind 0 where a search leaves its result, and returns the prepared
        // widget.
        WindowRegistry::registerFactory<fCustSrchRequest>([this](const FeatureRequest&, const fCustSrchRequest& r) -> QWidget* {
            EXPECT_TRUE(r.ConditionMode);
            requests << r;
            CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0");
            // The answer is queued and not given here, because the window is still inside its
            // request; a result in the middle of it would reach a window that has not finished
            // opening the search. Tests therefore run the events after ssStep(1).
            QTimer::singleShot(0, [owner = r.Owner, this] { dynamic_cast<ICustSrchOwner*>(owner)->CustSrchReturn(&search); });
            return &search;
        });
        ASSERT_NE(open(), nullptr);
        w->ctl<QToolButton>(QStringLiteral("pbReplace"))->click();  // the rule view
    }
    // The factory is removed first, as its function refers to this fixture and would outlive it.
    void TearDown() override {
        WindowRegistry::registerFactory<fCustSrchRequest>({});
        Schedular::TearDown();
    }
    template <class T>
    T* field(const char* name) const { return w->ctl<T>(QString::fromLatin1(name)); }
    // The stored rules, one text each: number, kind, weekdays, day of the month, time and fixed
    // condition. An empty list means that nothing was saved.
    QStringList rule() {
        return rows(QStringLiteral("SELECT ルールNo, 種別, 指定曜日, 指定日, 指定時間, 固定条件 FROM ルールマスタ"));
    }
    // A new weekly rule taken to the summary page of its steps.
    void toTheSummary() {
        push("ssNew");
        field<QLineEdit>("TxSchedulName")->setText(QStringLiteral("定期連絡"));
        // The box has an empty item at index 0, so its index is one more than the stored 種別: 1 is
        // weekly, stored as 0; 2 monthly, stored as 1; 3 a fixed condition, stored as 2.
        field<QComboBox>("CombType")->setCurrentIndex(1);
        field<QCheckBox>("ChkDay(1)")->setChecked(true);
        // Of the step buttons, (1) goes to the summary, (0) back from it, (2) saves and (3)
        // cancels. The search's queued answer arrives while the events run.
        push("ssStep(1)");
        QApplication::processEvents();
    }
    // Entries of the rule: count, first and last date.
    QStringList entriesOf(const QString& rule) {
        return rows(QStringLiteral("SELECT COUNT(*), MIN(予定日), MAX(予定日) FROM スケジュールマスタ WHERE ルールNo=") + rule);
    }
    SearchDouble search;
    QList<fCustSrchRequest> requests;
};

// 新規ルール with the counter row missing from 共通定義マスタ: its box comes once the
// number's transaction has ended, never while it holds the write lock (the tests' main
// fails a box shown inside one).
TEST_F(SchedularRules, AMissingCounterRowIsReportedAfterTheNumbersTransaction) {
    // Removes the row that hands out the next numbers, so taking a number for the new rule has to
    // fail.
    exec(QStringLiteral("DELETE FROM 共通定義マスタ"));
    boxes.clear();
    push("ssNew");
    QStringList prompts;
    for (const auto& b : boxes)
        prompts << b.title + u'|' + b.prompt;
    EXPECT_TRUE(prompts.contains(QStringLiteral("更新エラー|共通定義マスタが異常です！！"))) << prompts.join(u'/').toStdString();
}

TEST_F(SchedularRules, ANewWeeklyRuleTakesItsNumberAtOnceAndMakesThisAndNextMonth) {
    exec(QStringLiteral("UPDATE 共通定義マスタ SET ルールNo=5"));
    push("ssNew");
    EXPECT_EQ(field<QLineEdit>("TxNo")->text(), QStringLiteral("5"));
    // another user starting a rule now gets the next number
    EXPECT_EQ(mSchedul::GetNextNo(false, 1), 6);
    field<QLineEdit>("TxSchedulName")->setText(QStringLiteral("定期連絡"));
    field<QComboBox>("CombType")->setCurrentIndex(1);
    // The weekday boxes are counted from Sunday as 0, so 1 and 4 are Monday and Thursday. The
    // summary writes them 月木 and the table as "0100100", one digit for each day.
    field<QCheckBox>("ChkDay(1)")->setChecked(true);
    field<QCheckBox>("ChkDay(4)")->setChecked(true);
    field<QComboBox>("CombHour")->setCurrentIndex(9);
    push("ssStep(1)");
    QApplication::processEvents();
    EXPECT_EQ(field<QLabel>("TxDay")->text(), QStringLiteral("月木"));
    EXPECT_EQ(field<QLabel>("TxCount")->text(), QStringLiteral("12人"));
    EXPECT_EQ(field<QLineEdit>("TxSchedulName1")->text(), QStringLiteral("定期連絡"));
    EXPECT_EQ(field<QLineEdit>("TxType")->text(), QStringLiteral("毎週"));
    // No minute was chosen, so the summary has just the hour; the stored rule gets "09:00" all the
    // same.
    EXPECT_EQ(field<QLineEdit>("TxTime")->text(), QStringLiteral("09"));
    {
        // The empty cycle item changes nothing: the page stays on the weekdays.
        auto* type = field<QComboBox>("CombType");
        auto* pages = field<QTabWidget>("ssType");
        ASSERT_EQ(pages->currentIndex(), 0);
        // Takes the page away from the weekdays first. Only then can the empty item show that it
        // keeps the page where it is.
        type->setCurrentIndex(2);
        EXPECT_EQ(pages->currentIndex(), 1);
        type->setCurrentIndex(0);
        EXPECT_EQ(pages->currentIndex(), 1);
        type->setCurrentIndex(1);
        EXPECT_EQ(pages->currentIndex(), 0);
    }
    push("ssStep(2)");
    // Rule 5, kind 0, Monday and Thursday, no day of the month, 09:00 and no fixed condition.
    EXPECT_EQ(rule(), QStringList{"5|0|0100100||09:00|"});
    const QStringList made = entriesOf(QStringLiteral("5"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_NE(made[0].section(u'|', 0, 0), QStringLiteral("0"));
    // Dates written as year, month and day with leading zeros sort as text like dates, so the
    // texts can be compared. Nothing may lie before today, and the last entry has to fall in the
    // next month.
    EXPECT_GE(made[0].section(u'|', 1, 1), QStringLiteral("2016/06/14"));
    EXPECT_TRUE(made[0].section(u'|', 2, 2).startsWith(QStringLiteral("2016/07/"))) << made[0].toStdString();
    bool saved = false;
    // Looks through the whole log, since other actions of the window are recorded too.
    for (const mLogData::Record& r : logged)
        saved = saved || r.action == QStringLiteral("ルール保存");
    EXPECT_TRUE(saved);
}

TEST_F(SchedularRules, CancelOnTheSummaryBringsTheTargetChangeAndTheViewRibbonBack) {
    toTheSummary();
    auto* replace = field<QWidget>("pbReplace");
    ASSERT_TRUE(replace->isHidden()) << "the summary hides the view ribbon";
    // Cancel gives up the new rule: the number box is emptied and no row has been written.
    push("ssStep(3)");
    EXPECT_FALSE(replace->isHidden());
    EXPECT_FALSE(field<QWidget>("ssChangeSQL")->isHidden());
    EXPECT_TRUE(field<QWidget>("frmStep")->isHidden());
    EXPECT_EQ(field<QLineEdit>("TxNo")->text(), QString());
    EXPECT_TRUE(rule().isEmpty());
}

TEST_F(SchedularRules, TheRuleListsColumnPlacesAndWidthsAreKeptAtClose) {
    FlexGrid* list = field<FlexGrid>("VsRule");
    ASSERT_GT(list->Cols(), 3);
    // The column is remembered by its key, because its number changes with the move.
    const QString moved = list->ColKey(1);
    list->setColPosition(1, 3);
    list->setColWidth(list->ColIndex(moved), 2345);
    close();
    ASSERT_TRUE(w.isNull() || !w->isVisible());
    // Without this the reopened window could be served from memory, and the test would not show
    // that the layout reached the file.
    IniFile::clearCache();
    ASSERT_NE(open(), nullptr);
    list = field<FlexGrid>("VsRule");
    EXPECT_EQ(list->ColIndex(moved), 3);
    EXPECT_EQ(list->ColWidth(list->ColIndex(moved)), 2345);
}

// A rule's row dragged taller in the rule list's captions makes every rule row as tall.
TEST_F(SchedularRules, ARowResizedInTheRuleListGivesEveryRowItsHeight) {
    for (const char* values : {"3, '月例A', 1, '1'", "5, '月例B', 1, '2'", "7, '月例C', 1, '3'"})
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日) VALUES (") + QString::fromUtf8(values) + u')');
    w->RefreshRuleList();
    FlexGrid* list = field<FlexGrid>("VsRule");
    ASSERT_EQ(list->Rows(), 4);
    // The drag works on what is drawn, so the list has to be on screen first.
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    // rowHeight counts the data rows from 0 without the heading and gives pixels, so row 0 here is
    // grid row 1, the one that is dragged.
    const int before = list->rowHeight(0);
    ASSERT_TRUE(dragRowBorder(*list, 1, 12));
    EXPECT_GT(list->rowHeight(0), before);
    for (int r = 2; r < list->Rows(); ++r)
        EXPECT_EQ(list->rowHeight(r - 1), list->rowHeight(0)) << r;
}

TEST_F(SchedularRules, TheTargetListsColumnsMoveAndItsRowsResize) {
    FlexGrid* cust = field<FlexGrid>("VsCust");
    // The rule list's behaviour for this grid is checked by its settings alone: the first for
    // moving columns by the header, the second for resizing both rows and columns.
    EXPECT_NE(cust->ExplorerBar() & FlexGrid::ExMove, 0);
    EXPECT_EQ(cust->AllowUserResizing(), int(FlexGrid::ResizeBoth));
}

TEST_F(SchedularRules, AColumnMovedInTheRuleListStaysMovedAfterASaveAndADelete) {
    for (const char* values : {"3, '月例A', 1, '1'", "5, '月例B', 1, '2'"})
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日) VALUES (") + QString::fromUtf8(values) + u')');
    w->RefreshRuleList();
    FlexGrid* list = field<FlexGrid>("VsRule");
    ASSERT_GT(list->Cols(), 3);
    const QString moved = list->ColKey(1);
    list->setColPosition(1, 3);
    // LoadRule fills the editor and leaves it locked; UnlockRuleEditor makes the fields take
    // changes. Saving then refills the list, which must not put the moved column back.
    w->LoadRule(QStringLiteral("5"));
    w->UnlockRuleEditor();
    field<QLineEdit>("TxSchedulName")->setText(QStringLiteral("月例B2"));
    ASSERT_TRUE(w->ssSave_Click());
    EXPECT_EQ(list->ColIndex(moved), 3) << "after the save";

    // Another column is moved after the save, so the refill after the deletion is tested by
    // itself.
    const QString second = list->ColKey(1);
    list->setColPosition(1, 2);
    w->LoadRule(QStringLiteral("3"));
    answer = MsgBox::vbOK;
    push("ssDelete");
    EXPECT_EQ(list->ColIndex(second), 2) << "after the delete";
}

TEST_F(SchedularRules, TheRuleListKeepsTheSavedRuleAndTheDeletedRulesPlace) {
    for (const char* values : {"3, '月例A', 1, '1'", "5, '月例B', 1, '2'", "7, '月例C', 1, '3'"})
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日) VALUES (") + QString::fromUtf8(values) + u')');
    w->RefreshRuleList();
    FlexGrid* list = field<FlexGrid>("VsRule");
    ASSERT_EQ(list->Rows(), 4);
    const auto current = [list] { return list->TextMatrix(list->Row(), list->ColIndex(QStringLiteral("ルールNo"))); };
    // Row 1 is rule 3, while the editor works on rule 5. After the save the list has to follow the
    // editor.
    list->setRow(1);
    w->LoadRule(QStringLiteral("5"));
    w->UnlockRuleEditor();
    field<QLineEdit>("TxSchedulName")->setText(QStringLiteral("月例B2"));
    ASSERT_TRUE(w->ssSave_Click());
    EXPECT_EQ(current(), QStringLiteral("5"));

    // deleting the last row's rule leaves the new last row current
    list->setRow(3);
    w->LoadRule(QStringLiteral("7"));
    answer = MsgBox::vbOK;
    push("ssDelete");
    ASSERT_EQ(list->Rows(), 3);
    EXPECT_EQ(list->Row(), 2);
}

// A double click on a rule while a new rule is being made asks first; Yes gives the rule
// page its own buttons back with the clicked rule loaded.
TEST_F(SchedularRules, ADoubleClickedRuleDuringTheNewRuleStepsAsksAndBringsTheRulePageBack) {
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日) VALUES (3, '月例A', 1, '1')"));
    w->RefreshRuleList();
    w->show();
    QApplication::processEvents();
    FlexGrid* list = field<FlexGrid>("VsRule");
    ASSERT_EQ(list->Rows(), 2);
    auto* ruleButtons = field<VbTabWidget>("ssRuleBotton");
    // A double click as Qt delivers it: a press, the double-click event and the release. The model
    // has no heading row and no fixed column, so grid row 1 is model row 0 and the column is one
    // less.
    const auto doubleClick = [list] {
        const int col = list->ColIndex(QStringLiteral("ルールNo"));
        const QRect cell = list->visualRect(list->model()->index(0, col - 1));
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    };
    push("ssNew");
    ASSERT_EQ(ruleButtons->currentIndex(), 1);
    // The number taken for the new rule, which has to stand there still after No.
    const QString started = field<QLineEdit>("TxNo")->text();
    boxes.clear();
    answer = MsgBox::vbNo;
    doubleClick();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("新規ルール未登録"));
    EXPECT_EQ(ruleButtons->currentIndex(), 1);
    EXPECT_EQ(field<QLineEdit>("TxNo")->text(), started);
    answer = MsgBox::vbYes;
    doubleClick();
    EXPECT_EQ(boxes.size(), 2);
    // Page 0 holds the buttons for an existing rule, page 1 those for a new one. The clicked rule
    // must not be left with the step buttons.
    EXPECT_EQ(ruleButtons->currentIndex(), 0);
    EXPECT_EQ(field<QLineEdit>("TxNo")->text(), QStringLiteral("3"));
    EXPECT_TRUE(field<QWidget>("frmStep")->isHidden());
}

// Back from the summary, then a double-clicked rule abandons the steps: the view ribbon
// the summary hid is there again, with the rule in the editor.
TEST_F(SchedularRules, AbandoningTheStepsAfterTheSummaryShowsTheViewRibbonAgain) {
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日) VALUES (3, '月例A', 1, '1')"));
    w->RefreshRuleList();
    w->show();
    QApplication::processEvents();
    toTheSummary();
    auto* replace = field<QWidget>("pbReplace");
    ASSERT_TRUE(replace->isHidden());
    // Back to the first step, where the rule list can be clicked again while the new rule is still
    // under way.
    push("ssStep(0)");
    QApplication::processEvents();
    FlexGrid* list = field<FlexGrid>("VsRule");
    ASSERT_TRUE(list->isVisible());
    const QRect cell = list->visualRect(list->model()->index(0, list->ColIndex(QStringLiteral("ルールNo")) - 1));
    answer = MsgBox::vbYes;
    boxes.clear();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    // A single question although the click sends both a press and a double-click event.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("新規ルール未登録"));
    EXPECT_EQ(field<QLineEdit>("TxNo")->text(), QStringLiteral("3"));
    EXPECT_FALSE(replace->isHidden());
    EXPECT_EQ(field<VbTabWidget>("ssAT")->currentIndex(), 0);
    EXPECT_EQ(field<VbTabWidget>("ssRuleBotton")->currentIndex(), 0);
}

TEST_F(SchedularRules, SavingARuleDeletedMeanwhileTellsAndReloadsTheList) {
    for (const char* values : {"3, '月例A', 1, '1'", "5, '月例B', 1, '2'"})
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日) VALUES (") + QString::fromUtf8(values) + u')');
    w->RefreshRuleList();
    FlexGrid* list = field<FlexGrid>("VsRule");
    ASSERT_EQ(list->Rows(), 3);
    w->LoadRule(QStringLiteral("3"));
    w->UnlockRuleEditor();
    exec(QStringLiteral("DELETE FROM ルールマスタ WHERE ルールNo=3"));  // another user
    logged.clear();
    // The rule is in the editor but no longer in the table. The save has to notice that no row was
    // there to change and must not write the rule anew.
    EXPECT_FALSE(w->ssSave_Click());
    EXPECT_EQ(boxes.last().title, QStringLiteral("スケジュールNo未検出"));
    EXPECT_EQ(list->Rows(), 2) << "the list no longer shows the vanished rule";
    // A save that did not happen leaves no entry in the operation log.
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_TRUE(field<QPushButton>("ssSave")->isEnabled());
    // The other rule is untouched: number 5, monthly, on day 2.
    EXPECT_TRUE(rule() == QStringList{"5|1||2||"});
}

TEST_F(SchedularRules, TheFocusedWeekdayIsWrittenRed) {
    w->UnlockRuleEditor();
    w->activateWindow();
    QApplication::processEvents();
    // The text colours of the seven weekday boxes, so that a colour left behind on another box is
    // noticed too.
    const auto colours = [this] {
        QStringList out;
        for (int i = 0; i < 7; ++i)
            out << w->ctl<QCheckBox>(QStringLiteral("ChkDay(%1)").arg(i))->palette().color(QPalette::WindowText).name();
        return out;
    };
    const QString red = QStringLiteral("#ff0000"), black = QStringLiteral("#000000");
    field<QCheckBox>("ChkDay(2)")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(colours().at(2), red);
    EXPECT_EQ(colours().count(red), 1);
    field<QCheckBox>("ChkDay(3)")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(colours().at(2), black);
    EXPECT_EQ(colours().at(3), red);
    // Another window taking the focus is no leaving: the weekday stays red, there and back.
    {
        // The block ends the life of the other window before the last checks, so the schedule
        // window has the focus to itself again.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(colours().at(3), red);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    EXPECT_EQ(colours().at(3), red);
    EXPECT_EQ(colours().count(red), 1);
}

TEST_F(SchedularRules, AResizedRuleRowGivesEveryRowItsHeight) {
    for (const char* values : {"3, '月例A', 1, '1'", "5, '月例B', 1, '2'"})
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日) VALUES (") + QString::fromUtf8(values) + u')');
    w->RefreshRuleList();
    FlexGrid* list = field<FlexGrid>("VsRule");
    ASSERT_EQ(list->Rows(), 3);
    list->setRowHeight(1, 600);
    // The -1 for the column says that a row was resized. Setting a height in code does not send
    // this, so the signal is given by hand.
    emit list->AfterUserResize(1, -1);  // what the grid tells after the user dragged row 1
    EXPECT_EQ(list->RowHeight(2), 600);
}

TEST_F(SchedularRules, EditingRegeneratesOpenFutureEntriesAndAFailedSaveChangesNothing) {
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 指定時間, 固定条件, 対象SQL, アクションNo) "
                        "VALUES (7, '週', 0, '0100100', '09:00', '成約日 ==> 30 日後', 'SELECT * FROM 顧客マスタ WHERE 顧客種別=0', 0)"));
    // One entry of each sort: 50 is open but past, 51 lies ahead but is done, 52 is open and
    // ahead. A change to the rule may replace only the last.
    for (const char* values : {"1, 50, '2016/06/02', '', 7", "1, 51, '2016/06/20', '2016/06/13', 7", "1, 52, '2016/06/23', '', 7"})
        exec(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日, 対応日, ルールNo) VALUES (") +
             QString::fromUtf8(values) + u')');
    w->LoadRule(QStringLiteral("7"));
    w->UnlockRuleEditor();
    field<QComboBox>("CombType")->setCurrentIndex(2);
    // The list starts with the 1st at index 0, so index 14 is the 15th.
    field<QComboBox>("CombMonthDays")->setCurrentIndex(14);

    // Fails when the first new entry is written. Whatever the save did to the rule and the old
    // entries by then has to be undone with it.
    failWritesWhen(db, QStringLiteral("スケジュールマスタ"), "INSERT", QStringLiteral("NEW.ルールNo = 7"));
    const QStringList before = rows(QStringLiteral("SELECT スケジュールNo, 予定日 FROM スケジュールマスタ ORDER BY スケジュールNo"));
    EXPECT_FALSE(w->ssSave_Click());
    EXPECT_EQ(boxes.last().title, QStringLiteral("スケジュール保存エラー"));
    EXPECT_EQ(rule(), QStringList{"7|0|0100100||09:00|成約日 ==> 30 日後"});
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュールNo, 予定日 FROM スケジュールマスタ ORDER BY スケジュールNo")), before);

    clearForcedFailures(db);
    EXPECT_TRUE(w->ssSave_Click());
    // Now monthly on day 15 with the weekdays emptied. The text of the fixed condition is kept,
    // though a monthly rule does not use it.
    EXPECT_EQ(rule(), QStringList{"7|1||15|09:00|成約日 ==> 30 日後"});
    // the past open entry and the done one stay; the open future one is regenerated
    const QStringList kept = rows(QStringLiteral("SELECT スケジュールNo, 予定日 FROM スケジュールマスタ WHERE 予定日 IN "
                                                 "('2016/06/02', '2016/06/20', '2016/06/23') ORDER BY スケジュールNo"));
    EXPECT_EQ(kept, (QStringList{"50|2016/06/02", "51|2016/06/20"}));
    // Two customers get an entry on the 15th of this month and of the next, so 2 x 2 = 4. The 15th
    // of June counts because today is the 14th.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ WHERE ルールNo=7 AND 予定日 IN ('2016/06/15', '2016/07/15')")),
              QStringList{"4"});
}

// The kind fields show no entry until a rule gives them one: at the window's load (the
// editor locked) and for a weekly rule changed to another kind.
TEST_F(SchedularRules, TheKindFieldsChooseNothingUntilARuleOrTheUserDoes) {
    const char* kindFields[] = {"CombMonthDays", "CombField", "CombFollowDay", "CombFollowUnit"};
    for (const char* name : kindFields) {
        EXPECT_EQ(field<QComboBox>(name)->currentIndex(), -1) << name;
        EXPECT_EQ(field<QComboBox>(name)->currentText(), QString()) << name;
        EXPECT_FALSE(field<QComboBox>(name)->isEnabled()) << name;
    }
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 対象SQL, アクションNo) "
                        "VALUES (7, '週', 0, '0100100', '', 0)"));
    w->LoadRule(QStringLiteral("7"));
    w->UnlockRuleEditor();
    for (const char* name : kindFields)
        EXPECT_EQ(field<QComboBox>(name)->currentText(), QString()) << name;
    // Index 3 is the fixed condition. It needs a date field, and as none is chosen by default the
    // save is refused and the stored rule stays weekly.
    field<QComboBox>("CombType")->setCurrentIndex(3);
    EXPECT_FALSE(w->ssSave_Click());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("固定条件を選択してください。"));
    EXPECT_EQ(rule(), QStringList{"7|0|0100100|||"});
    // Choosing the field must not fill the follow-up day and unit by itself.
    field<QComboBox>("CombField")->setCurrentIndex(1);
    EXPECT_EQ(field<QComboBox>("CombFollowDay")->currentText(), QString());
    EXPECT_EQ(field<QComboBox>("CombFollowUnit")->currentText(), QString());
    field<QComboBox>("CombType")->setCurrentIndex(2);
    EXPECT_EQ(field<QComboBox>("CombMonthDays")->currentText(), QString());
    // Saved without a day (the month day is not checked there), the rule loads without one.
    EXPECT_TRUE(w->ssSave_Click());
    // No day chosen is stored as 0. Day 15 goes with index 14, so 0 goes with index -1, which is
    // the empty choice the reload has to show.
    EXPECT_EQ(rule(), QStringList{"7|1||0||"});
    w->LoadRule(QStringLiteral("7"));
    EXPECT_EQ(field<QComboBox>("CombMonthDays")->currentIndex(), -1);
}

TEST_F(SchedularRules, DeletingARuleRemovesItsOpenEntriesOfAnyDateAndItsConditionFile) {
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 対象SQL, アクションNo) VALUES (8, '固定', 2, '', 0)"));
    // An open entry may have an empty or a Null done date, so there is one of each, one past and
    // one ahead. Number 62 is done and has to stay as history.
    for (const char* values : {"1, 60, '2015/01/01', '', 8", "1, 61, '2016/08/01', NULL, 8", "1, 62, '2016/05/01', '2016/05/01', 8"})
        exec(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日, 対応日, ルールNo) VALUES (") +
             QString::fromUtf8(values) + u')');
    exec(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo, シナリオID, 開始時期, 分割番号) VALUES (8, 3, 0, 0)"));
    // The condition file is named after the rule number, so a later rule with the same number
    // would pick up a file left behind.
    const QString condition = folder.path(QStringLiteral("system\\schedul\\c8.ini"));
    QDir().mkpath(QFileInfo(condition).absolutePath());
    QFile(condition).open(QIODevice::WriteOnly);
    w->LoadRule(QStringLiteral("8"));
    // Cancel first: the rule has to be there still before the second press deletes it.
    answer = MsgBox::vbCancel;
    push("ssDelete");
    EXPECT_EQ(rule().size(), 1);
    answer = MsgBox::vbOK;
    push("ssDelete");
    EXPECT_TRUE(rule().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュールNo FROM スケジュールマスタ WHERE ルールNo=8")), QStringList{"62"});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ルールシナリオ WHERE ルールNo=8")), QStringList{"0"});
    EXPECT_FALSE(QFile::exists(condition));
    EXPECT_TRUE(field<QLineEdit>("TxNo")->text().isEmpty());
}

TEST_F(SchedularRules, ATargetChangeIsReportedOnlyWhenSavedAndNumbersPass32767) {
    // 40000 does not fit a signed 16-bit number, whose limit is 32767, so a narrowing anywhere on
    // the way would show.
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 対象SQL, アクションNo) "
                        "VALUES (40000, '大', 0, '0100000', '', 0)"));
    w->LoadRule(QStringLiteral("40000"));
    EXPECT_EQ(field<QLineEdit>("TxNo")->text(), QStringLiteral("40000"));
    w->UnlockRuleEditor();
    CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=1");
    // The condition 1 always holds, so each update of a rule fails until it is cleared.
    failWritesWhen(db, QStringLiteral("ルールマスタ"), "UPDATE", QStringLiteral("1"));
    boxes.clear();
    // Takes the new target from the shared customer SQL, as after a search. The message of success
    // may come only when the write went through.
    w->NewSchedulSet(nullptr);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().title, QStringLiteral("スケジュール保存エラー"));
    clearForcedFailures(db);
    w->NewSchedulSet(nullptr);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("対象顧客を変更しました。"));
    EXPECT_EQ(rows(QStringLiteral("SELECT 対象SQL FROM ルールマスタ WHERE ルールNo=40000")),
              QStringList{"SELECT * FROM 顧客マスタ WHERE 顧客種別=1"});

    exec(QStringLiteral("UPDATE 共通定義マスタ SET アクションNo=40000"));
    // The same limit for action numbers, from the counter through the table to the lookup.
    push("pbActionNew");
    field<QLineEdit>("TxActionName")->setText(QStringLiteral("大番号"));
    push("pbAddNew");
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("アクションNo=40000を新規追加しました。"));
    EXPECT_EQ(fSchedular::GetActionName(40000), QStringLiteral("大番号"));
}

// ---- customer-list view and detail pane

class SchedularCustView : public Schedular {
protected:
    // Makes customers 1 and 2 kind 0 with the codes C1 and C2, adds a nameless one of kind 0 and
    // one of kind 1, which the opening selection leaves out. The window is not opened here, so
    // each test can add its schedules first.
    void SetUp() override {
        Schedular::SetUp();
        exec(QStringLiteral("UPDATE 顧客マスタ SET 顧客種別=0, 顧客コード='C' & 顧客番号"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 顧客種別) VALUES (3, '', 0)"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 顧客種別) VALUES (4, '外', 1)"));
    }
    FlexGrid& grid() const { return *w->ctl<FlexGrid>(QStringLiteral("VsCustSchedul")); }
    // The grid row of a customer number.
    int rowOf(int customer) const {
        // The customer number is kept as the row's data and not shown as text, so rows are found
        // through it whatever the sort order or the names.
        for (int r = 1; r < grid().Rows(); ++r)
            if (grid().RowData(r).toString() == QString::number(customer))
                return r;
        return -1;
    }
    QString counter() const { return w->ctl<QLabel>(QStringLiteral("lblSchedulCount"))->text(); }
    QString box(const char* name) const { return w->ctl<QLineEdit>(QString::fromLatin1(name))->text(); }
};

// The month calendar and the customer view show no selection: a click, a Shift+click and a
// drag over their cells light none (the calendar frames the chosen day itself).
TEST_F(SchedularCustView, TheCalendarAndTheCustomerViewLightNoCellUnderTheMouse) {
    ASSERT_NE(open(), nullptr);
    // Counts the pixels of the palette's highlight colour in what is really drawn. An empty
    // selection model alone would not show a cell that is painted as selected.
    const auto lit = [](FlexGrid& g) {
        const QImage shown = g.viewport()->grab().toImage();
        const QRgb highlight = g.palette().color(QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixel(x, y) == highlight ? 1 : 0;
        return count;
    };
    // Runs the gestures in turn on one grid. A shift click and a drag are the ones that would
    // stretch a selection from the first cell to the second.
    const auto drive = [&](FlexGrid& g, QPoint from, QPoint to) {
        const struct {
            const char* name;
            std::function<void()> act;
        } gestures[] = {
            {"a click", [&] { QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, from); }},
            {"a shift click", [&] { QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, to); }},
            {"a drag", [&] {
                 QTest::mousePress(g.viewport(), Qt::LeftButton, {}, from);
                 QTest::mouseMove(g.viewport(), (from + to) / 2);
                 QTest::mouseMove(g.viewport(), to);
                 QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, to);
             }},
        };
        for (const auto& gesture : gestures) {
            SCOPED_TRACE(gesture.name);
            gesture.act();
            QApplication::processEvents();
            EXPECT_TRUE(g.selectionModel()->selectedIndexes().isEmpty());
            EXPECT_EQ(lit(g), 0);
        }
    };
    {
        SCOPED_TRACE("VsSchedul");
        FlexGrid& g = cal();
        ASSERT_TRUE(g.isVisible());
        const QPoint a = cellOf(8), b = cellOf(17);
        // The grid rows and columns are one more than the model's, hence the minus one on both.
        drive(g, g.visualRect(g.model()->index(a.y() - 1, a.x() - 1)).center(),
              g.visualRect(g.model()->index(b.y() - 1, b.x() - 1)).center());
    }
    push("pbChange");
    {
        SCOPED_TRACE("VsCustSchedul");
        FlexGrid& g = grid();
        // The customer form is filled after the switch, so the test waits until two customers can
        // be aimed at.
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.isVisible() && g.Rows() > 2; }, 5000));
        drive(g, g.visualRect(g.model()->index(0, 3)).center(), g.visualRect(g.model()->index(1, 6)).center());
    }
}

TEST_F(SchedularCustView, CellsShowTheStateOfTheirSchedulesForTheSelectedCustomers) {
    entry(1, 1, QStringLiteral("2016/06/20"), QStringLiteral("2016/06/13"), QStringLiteral("09:00"), 1);
    entry(1, 2, QStringLiteral("2016/06/20"), QString(), QStringLiteral("10:00"), 1);   // open, red action
    entry(1, 3, QStringLiteral("2016/06/10"), QString(), QString(), 2);                   // overdue
    entry(2, 4, QStringLiteral("2016/06/15"), QString(), QString(), 2);                   // no colour
    entry(2, 5, QStringLiteral("2016/06/16"), QString(), QString(), 9);                   // no such action
    entry(4, 6, QStringLiteral("2016/06/15"));                                            // outside the selection
    ASSERT_NE(open(), nullptr);
    push("pbChange");
    FlexGrid& g = grid();
    ASSERT_EQ(g.Rows(), 4);  // the three customers of kind 0
    // The name column, 30 days and a hidden last column for the customer code: 1 + 30 + 1. A day's
    // number is therefore also its column, and July has 33.
    ASSERT_EQ(g.Cols(), 32);
    // A row the user resized gives every customer row its height.
    g.setRowHeight(2, 700);
    emit g.AfterUserResize(2, -1);
    EXPECT_EQ(g.RowHeight(1), 700);
    EXPECT_EQ(g.RowHeight(3), 700);
    EXPECT_TRUE(g.ColHidden(31));
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("顧客名"));
    EXPECT_EQ(g.TextMatrix(0, 5), QStringLiteral("5\r\n日"));
    EXPECT_EQ(g.CellForeColor(0, 5), 255);
    // The Tag holds the column of today, the 14th. It is empty in a month that does not contain
    // today.
    EXPECT_EQ(g.property("Tag").toString(), QStringLiteral("14"));
    EXPECT_EQ(g.CellBackColor(0, 14), 12648384);
    const int yamada = rowOf(1), sato = rowOf(2);
    ASSERT_GT(yamada, 0);
    ASSERT_GT(sato, 0);
    EXPECT_EQ(g.TextMatrix(yamada, 0), QStringLiteral("山田"));
    EXPECT_EQ(g.TextMatrix(yamada, 31), QStringLiteral("C1"));

    struct Case {
        int row, day;
        const char* picture;
        int back;  // 0: not looked at
        const char* text;
        int count;
    };
    // The 20th of 山田 has a done and an open entry: the picture comes from the done one, which is
    // first by time, the red from its action, and "＋" says there are more. An action without a
    // colour and an action that does not exist look the same.
    const Case cases[] = {
        {yamada, 20, "FINISH", 255, "＋", 2},
        {yamada, 10, "STOP", 0, "", 1},
        {sato, 15, "NON_SCHEDUL", int(0x80000005), "", 1},
        {sato, 16, "NON_SCHEDUL", int(0x80000005), "", 1},
        {sato, 20, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(w->CustCellPicture(c.row, c.day), QString::fromUtf8(c.picture));
        if (c.back != 0)
            EXPECT_EQ(g.CellBackColor(c.row, c.day), c.back);
        EXPECT_EQ(g.TextMatrix(c.row, c.day), QString::fromUtf8(c.text));
        EXPECT_EQ(w->CustCells()[c.row][c.day].size(), c.count);
    }
    EXPECT_TRUE(g.CellFontBold(yamada, 20));
    EXPECT_EQ(g.CellFontSize(yamada, 20), 12);  // the "＋" of a day with several
    EXPECT_EQ(w->CustCells()[yamada][20][0].SchedulNo, QStringLiteral("1"));

    // the history filter shows only the done one; another month has no today
    push("pbSelect(1)");
    EXPECT_EQ(w->CustCellPicture(yamada, 20), QStringLiteral("FINISH"));
    EXPECT_TRUE(g.TextMatrix(yamada, 20).isEmpty());
    EXPECT_TRUE(w->CustCells()[sato][15].isEmpty());
    push("pbSelect(0)");
    push("pbFor(0)");
    EXPECT_TRUE(g.property("Tag").toString().isEmpty());
    EXPECT_EQ(g.Cols(), 33);

    // tool tips by number or by code
    w->VsCustSchedul_MouseMove(yamada, 3);
    EXPECT_EQ(g.toolTip(), QStringLiteral("顧客番号：1 山田様"));
    EXPECT_EQ(g.CellBackColor(yamada, 0), 16777088);
    // The setting is shared by the whole program, so it is put back right after the one call that
    // needs it.
    ConfigSetting.CCodeMode = 1;
    w->VsCustSchedul_MouseMove(sato, 3);
    ConfigSetting.CCodeMode = 0;
    EXPECT_EQ(g.toolTip(), QStringLiteral("顧客コード：C2 佐藤様"));
    EXPECT_EQ(g.CellBackColor(yamada, 0), 12648447);

    // a nameless customer gets no new schedule
    w->VsCustSchedul_DblClick(rowOf(3), 4);
    EXPECT_EQ(boxes.last().title, QStringLiteral("新規スケジュール作成不可"));

    // 1900 is the first year shown
    auto* ymd = w->ctl<QLabel>(QStringLiteral("lbSearchYMD"));
    ymd->setText(QStringLiteral("1900/02"));
    push("pbBack(0)");
    EXPECT_EQ(ymd->text(), QStringLiteral("1900/01"));
    // A second step back stays on January 1900 and says so.
    push("pbBack(0)");
    EXPECT_EQ(ymd->text(), QStringLiteral("1900/01"));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("これ以上は表示できません。"));
}

// A right click's release clears its mark: the next left click on a day is the user's.
TEST_F(SchedularCustView, ALeftClickAfterARightClickShowsTheDay) {
    entry(1, 1, QStringLiteral("2016/06/03"), QString(), QString(), 1);
    ASSERT_NE(open(), nullptr);
    push("pbChange");
    QApplication::processEvents();
    const int yamada = rowOf(1);
    FlexGrid& g = grid();
    // Scrolls the row and day into view, so the points taken next lie inside the visible part.
    g.ShowCell(yamada, 3);
    QApplication::processEvents();
    const QPoint other = g.visualRect(g.model()->index(yamada - 1, 5 - 1)).center();
    const QPoint day = g.visualRect(g.model()->index(yamada - 1, 3 - 1)).center();
    // A whole right click on another day, press and release. The press marks the next click as not
    // the user's, and the release has to lift that mark again.
    QTest::mousePress(g.viewport(), Qt::RightButton, {}, other);
    QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, other);
    QApplication::processEvents();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, day);
    QApplication::processEvents();
    EXPECT_EQ(box("TxSchedulDay"), QStringLiteral("2016/06/03"));
    EXPECT_EQ(counter(), QStringLiteral("1/1"));
}

TEST_F(SchedularCustView, ThePaneFollowsEveryCellTheUserMakesCurrent) {
    entry(1, 1, QStringLiteral("2016/06/03"), QString(), QString(), 1);
    entry(1, 2, QStringLiteral("2016/06/04"), QString(), QString(), 1);
    ASSERT_NE(open(), nullptr);
    push("pbChange");
    QApplication::processEvents();
    const int yamada = rowOf(1);
    FlexGrid& g = grid();
    // The pane's date is compared after each step. The right press and the move by code leave it
    // on the 4th although the current cell has changed.
    runChoiceSteps({
        {"a left press on the 3rd", pressOn(&g, yamada, 3), QStringLiteral("2016/06/03")},
        {"the right arrow", keyOn(&g, Qt::Key_Right), QStringLiteral("2016/06/04")},
        {"a right press on the 3rd", pressOn(&g, yamada, 3, Qt::RightButton), QStringLiteral("2016/06/04")},
        {"the 4th made current by code", [&] { g.Select(yamada, 4); }, QStringLiteral("2016/06/04")},
        {"the left arrow", keyOn(&g, Qt::Key_Left), QStringLiteral("2016/06/03")},
    }, [this] { return box("TxSchedulDay"); });
    // From the 3rd to the 2nd, which has no schedule: an empty cell clears the pane instead of
    // keeping the last entry.
    QTest::keyClick(&g, Qt::Key_Left);
    EXPECT_EQ(counter(), QStringLiteral("データなし"));
}

TEST_F(SchedularCustView, AClickOnALateDayScrollsItFirstAndFillsThePane) {
    entry(1, 1, QStringLiteral("2016/06/19"), QString(), QString(), 1);
    entry(1, 2, QStringLiteral("2016/06/03"), QString(), QString(), 1);
    ASSERT_NE(open(), nullptr);
    // The least size is lifted in the frame and in the widget, as either would keep the window too
    // wide for any scrolling to be needed.
    WindowFrame::setLeastOuterSize(w, 0, 0);
    w->setMinimumSize(0, 0);
    w->resize(560, 500);  // a few day columns in view
    push("pbChange");
    QApplication::processEvents();
    const int yamada = rowOf(1);
    // The 3rd is in view from the start, so nothing scrolls. The 19th is not, and its column
    // becomes the first one shown.
    w->VsCustSchedul_Click(yamada, 3);
    QApplication::processEvents();
    EXPECT_EQ(grid().LeftCol(), 1);
    EXPECT_EQ(counter(), QStringLiteral("1/1"));
    w->VsCustSchedul_Click(yamada, 19);
    EXPECT_EQ(grid().LeftCol(), 19);
    EXPECT_EQ(box("TxSchedulDay"), QStringLiteral("2016/06/19"));
    // a right press makes the next click do nothing; an empty cell empties the pane
    bool cancel = false;
    // Button 2 is the right one. Its press is taken as the start of a right click, so the next
    // call is passed over and the one after it empties the pane.
    emit grid().BeforeMouseDown(2, 0, 0, 0, cancel);
    w->VsCustSchedul_Click(yamada, 5);
    EXPECT_EQ(counter(), QStringLiteral("1/1"));
    w->VsCustSchedul_Click(yamada, 5);
    EXPECT_EQ(counter(), QStringLiteral("データなし"));
    EXPECT_FALSE(w->ctl<QPushButton>(QStringLiteral("pbSchedulEdit"))->isEnabled());
}

// Notes which customer is to be opened, as "number|caption", and opens nothing.
struct CustomerLinks : IScheduleLinks {
    QWidget* openProperty(qint32, bool, QWidget*) override { return nullptr; }
    void openCustomer(const QString& custNo, const QString& caption) override { opened << custNo + u'|' + caption; }
    bool reloadCustomerSchedul(QWidget*) override { return false; }
    bool loadIntoMainRegister(const QString&) override { return false; }
    QStringList opened;
};

TEST_F(SchedularCustView, ThePaneStepsEditsDeletesAndOpensTheShownCustomerByNumber) {
    // With two customers of the same name, a lookup by name could open number 1; the right one
    // here is 2.
    exec(QStringLiteral("UPDATE 顧客マスタ SET 氏名='山田' WHERE 顧客番号=2"));  // two of one name
    entry(2, 1, QStringLiteral("2016/06/20"), QStringLiteral("2016/06/19"), QStringLiteral("09:00"), 1, QStringLiteral("一"));
    entry(2, 2, QStringLiteral("2016/06/20"), QString(), QStringLiteral("10:00"), 1, QStringLiteral("二"));
    entry(2, 3, QStringLiteral("2016/06/20"), QString(), QStringLiteral("11:00"), 2, QStringLiteral("三"));
    entry(2, 4, QStringLiteral("2016/06/02"), QString(), QString(), 2, QStringLiteral("過"));
    ASSERT_NE(open(), nullptr);
    push("pbChange");
    const int row = rowOf(2);
    // The 20th has three entries. The first by time is done, so the pane shows the done date, the
    // 19th, under the label 対応日 and not the planned day.
    w->VsCustSchedul_Click(row, 20);
    EXPECT_EQ(counter(), QStringLiteral("1/3"));
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("lblSchedul(3)"))->text(), QStringLiteral("対応日"));
    EXPECT_EQ(box("TxSchedulDay"), QStringLiteral("2016/06/19"));
    EXPECT_EQ(w->DetailPicture(), QStringLiteral("Complete"));
    push("pbSchedulFor(0)");
    EXPECT_EQ(counter(), QStringLiteral("2/3"));
    EXPECT_EQ(box("TxTitle"), QStringLiteral("二"));
    EXPECT_EQ(box("txtAction"), QStringLiteral("電話"));
    EXPECT_EQ(w->DetailPicture(), QString());
    struct Step {
        const char* button;
        const char* shown;
    };
    // pbSchedulFor(0) and pbSchedulBack(1) go one entry on or back, pbSchedulFor(1) goes to the
    // last. A press at either end stays there and does not wrap round.
    for (const Step& s : {Step{"pbSchedulBack(0)", "1/3"}, Step{"pbSchedulBack(1)", "1/3"}, Step{"pbSchedulFor(1)", "3/3"},
                          Step{"pbSchedulFor(0)", "3/3"}, Step{"pbSchedulBack(1)", "2/3"}}) {
        push(s.button);
        EXPECT_EQ(counter(), QString::fromUtf8(s.shown)) << s.button;
    }

    // an edit saved keeps the position; one that moves the last item away shows the new last
    QString edited;
    // Takes the place of the edit dialog. The 1 it returns stands for a saved edit, after which
    // the pane is filled anew.
    fSchedular::setDetailEditor([&](QWidget*, cSchedul& item) {
        edited = item.SchedulNo;
        return 1;
    });
    push("pbSchedulEdit");
    EXPECT_EQ(edited, QStringLiteral("2"));
    EXPECT_EQ(counter(), QStringLiteral("2/3"));
    push("pbSchedulFor(1)");
    // This edit moves the shown third entry to the next day and reloads, so position 3 of the cell
    // no longer exists. The pane has to fall back to the new last one, "2/2".
    fSchedular::setDetailEditor([&](QWidget*, cSchedul& item) {
        exec(QStringLiteral("UPDATE スケジュールマスタ SET 予定日='2016/06/21' WHERE スケジュールNo=") + item.SchedulNo);
        w->ReloadSchedul();
        return 1;
    });
    push("pbSchedulEdit");
    fSchedular::setDetailEditor({});
    EXPECT_EQ(counter(), QStringLiteral("2/2"));

    // the register opens with the shown schedule's number, not by its name
    CustomerLinks links;
    IScheduleLinks::setInstance(&links);
    push("pbCustDisp");
    IScheduleLinks::setInstance(nullptr);
    EXPECT_EQ(links.opened, QStringList{QStringLiteral("2|山田様 情報表示")});

    // an overdue open one shows the danger picture; deleting the cell's last schedule empties the pane
    w->VsCustSchedul_Click(row, 2);
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("lblSchedul(3)"))->text(), QStringLiteral("予定日"));
    EXPECT_EQ(w->DetailPicture(), QStringLiteral("Denger"));
    answer = MsgBox::vbCancel;
    push("pbSchedulDelete");
    EXPECT_EQ(counter(), QStringLiteral("1/1"));
    answer = MsgBox::vbOK;
    push("pbSchedulDelete");
    EXPECT_EQ(counter(), QStringLiteral("データなし"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ WHERE スケジュールNo=4")), QStringList{"0"});
    boxes.clear();
    // Nothing is shown any more, so there is no customer to open and a message comes instead.
    push("pbCustDisp");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("顧客未選択"));
}

// ---- step-mail links, target list, summary, sort and Enter order of the rule page

class StepmailsDouble : public IRuleStepmails {
public:
    void registerRuleStepmails(ldb::Database&, std::int32_t, std::int32_t, std::int32_t, const QDateTime&) override {}
    // Both deletions go on to the real helper, so the tests can look at the delivery rows in the
    // database after a save.
    void deleteRuleStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo) override {
        mStepmailHelper::DeleteRuleStepmailData(db, ruleNo, custNo);
    }
    void deleteRuleScenarioStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t scenarioId) override {
        mStepmailHelper::DeleteRuleStepmailDataForSceanrio(db, ruleNo, scenarioId);
    }
    QString stepSummaryText(ldb::Database&, std::int32_t, std::int32_t steps) override {
        return QString::number(steps) + QStringLiteral(" ステップ\r\n(最短 1 日間)");
    }
    QString listCountText(ldb::Database&, std::int32_t) override { return QStringLiteral("n"); }
    // Notes which scenarios the window wants left out and hands over those the test has set. No
    // choice counts as cancelled.
    bool chooseScenarios(QWidget*, const QList<std::int32_t>& leaveOut, QList<std::int32_t>& chosen) override {
        left = leaveOut;
        chosen = choice;
        return !choice.isEmpty();
    }
    // Keeps the callback instead of opening an editor; the test calls it to play the editor's
    // closing.
    bool showScenarioEditor(QWidget*, std::int32_t id, std::function<void(int)> returned) override {
        shown << id;
        back = std::move(returned);
        return true;
    }
    QList<std::int32_t> choice, left, shown;
    std::function<void(int)> back;
};

// Adds rule 9 with a fixed condition, linked to scenario 1, and one customer already listed for
// delivery through it. Scenarios 2 and 3 are free to be linked. Links have two states here:
// listed() is what the editor shows, stored() what the last save wrote.
class SchedularLinks : public SchedularRules {
protected:
    // The setting and the step-mail interface come before the base set-up, because that one opens
    // the window, which builds its link page by them.
    void SetUp() override {
        ConfigSetting.UseStepmail = 1;
        IRuleStepmails::setInstance(&stepmails);
        SchedularRules::SetUp();
        for (const char* v : {"1, 'A', 0, 1", "2, 'B', -1, 2", "3, 'C', 0, 3"})
            exec(QStringLiteral("INSERT INTO シナリオマスタ (シナリオID, シナリオ名, 配信フラグ, 表示順) VALUES (") +
                 QString::fromUtf8(v) + u')');
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 固定条件, 対象SQL, アクションNo) "
                            "VALUES (9, '成約後', 2, '成約日 ==> 30 日後', 'SELECT * FROM 顧客マスタ WHERE 顧客種別=0', 0)"));
        exec(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo, シナリオID, 開始時期, 分割番号) VALUES (9, 1, 0, 0)"));
        exec(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, シナリオID, 登録フラグ, ルールNo, 削除フラグ, 分割番号) "
                            "VALUES (1, 1, 1, 9, 0, 0)"));
    }
    void TearDown() override {
        IRuleStepmails::setInstance(nullptr);
        ConfigSetting.UseStepmail = 0;
        SchedularRules::TearDown();
    }
    FlexGrid& links() const { return *w->ctl<FlexGrid>(QStringLiteral("fgRelateList")); }
    // The shown links as "scenario|timing", in the order of the list.
    QStringList listed() const {
        QStringList out;
        const FlexGrid& g = links();
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, g.ColIndex(QStringLiteral("シナリオ名"))) + u'|' +
                       g.TextMatrix(r, g.ColIndex(QStringLiteral("配信開始時期")));
        return out;
    }
    int rowNamed(const QString& name) const {
        for (int r = 1; r < links().Rows(); ++r)
            if (links().TextMatrix(r, links().ColIndex(QStringLiteral("シナリオ名"))) == name)
                return r;
        return -1;
    }
    QStringList stored() {
        return rows(QStringLiteral("SELECT シナリオID, 開始時期 FROM ルールシナリオ WHERE ルールNo=9 ORDER BY シナリオID"));
    }
    QStringList delivery() { return rows(QStringLiteral("SELECT シナリオID FROM 配信顧客リスト WHERE ルールNo=9")); }
    StepmailsDouble stepmails;
};

TEST_F(SchedularLinks, LinksAreChosenTimedAndReleasedAndWrittenOnlyBySuccessfulSave) {
    w->LoadRule(QStringLiteral("9"));
    w->UnlockRuleEditor();
    auto* pages = field<VbTabWidget>("ssatOpt");
    EXPECT_EQ(field<QComboBox>("CombField")->currentText(), QStringLiteral("成約日"));
    // Page 1 of ssatOpt is the link page. It is usable and in front because rule 9 has a fixed
    // condition.
    EXPECT_TRUE(pages->isTabVisible(1));
    EXPECT_TRUE(pages->isTabEnabled(1));
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_FALSE(field<QLabel>("labStepmail")->isHidden());
    EXPECT_EQ(listed(), QStringList{"A|0"});
    EXPECT_EQ(w->GetCountRelate(), 1);

    stepmails.choice = {2, 3};
    push("pbRelateSel");
    // Scenario 1 is linked already and has to be kept out of the choice, or it could be linked
    // twice.
    EXPECT_EQ(stepmails.left, QList<std::int32_t>{1});
    EXPECT_EQ(listed(), (QStringList{"A|0", "B|0", "C|0"}));
    const FlexGrid& g = links();
    EXPECT_EQ(g.TextMatrix(rowNamed(QStringLiteral("B")), g.ColIndex(QStringLiteral("稼働状況"))), QStringLiteral("稼働中"));
    // RowHeight is in twips, so the height of two text lines in pixels is multiplied by 15.
    EXPECT_GE(g.RowHeight(1), 2 * QFontMetrics(g.font()).height() * 15);  // two-line summaries fit
    // Gives B another timing than the default 0, so the save below has to carry the changed value,
    // "2|1".
    w->SetRelateTiming(rowNamed(QStringLiteral("B")), 1);

    // release C (added: gone at once) and A (stored, with a delivery customer: warned)
    const int select = g.ColIndex(QStringLiteral("選択"));
    links().setCellChecked(rowNamed(QStringLiteral("A")), select, FlexGrid::Checked);
    links().setCellChecked(rowNamed(QStringLiteral("C")), select, FlexGrid::Checked);
    links().setRow(1);
    answer = MsgBox::vbYes;
    boxes.clear();
    push("pbRelateDel");
    // A second question comes because A has a delivery customer who would be dropped with the
    // link.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("このルールのステップメール連動対象から選択したシナリオ 2 件を解除しますか？")));
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("配信顧客も除外します。")));
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("本当によろしいですか？"));
    EXPECT_EQ(listed(), QStringList{"B|1"});
    // Counts the links that remain in effect: A is released but still stored until the save.
    EXPECT_EQ(w->GetCountRelate(), 1);
    EXPECT_EQ(stored(), QStringList{"1|0"});  // nothing written yet

    // a failing save leaves rule, links and delivery rows; the next one writes them
    failWritesWhen(db, QStringLiteral("ルールシナリオ"), "INSERT", QStringLiteral("1"));
    EXPECT_FALSE(w->ssSave_Click());
    EXPECT_EQ(stored(), QStringList{"1|0"});
    // The delivery customer is part of the same save, so a failure at the new link has to bring
    // the row back too.
    EXPECT_EQ(delivery(), QStringList{"1"});
    clearForcedFailures(db);
    EXPECT_TRUE(w->ssSave_Click());
    EXPECT_EQ(stored(), QStringList{"2|1"});
    EXPECT_TRUE(delivery().isEmpty());
    EXPECT_EQ(listed(), QStringList{"B|1"});

    // the scenario editor disables the window until it answers
    links().setRow(1);
    push("pbScenarioDisp");
    EXPECT_EQ(stepmails.shown, QList<std::int32_t>{2});
    EXPECT_FALSE(w->isEnabled());
    // Any answer of the editor has to enable the window again.
    stepmails.back(0);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(SchedularLinks, APickedTimingIsTheLinksAtOnceBeforeTheEditorCloses) {
    w->LoadRule(QStringLiteral("9"));
    w->UnlockRuleEditor();
    FlexGrid& g = links();
    const int col = g.ColIndex(QStringLiteral("配信開始時期"));
    const QRect cellRect = g.visualRect(g.model()->index(0, col - 1));
    ASSERT_TRUE(cellRect.isValid());
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cellRect.center());
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, cellRect.center());
    g.edit(g.model()->index(0, col - 1));
    // The cell's editor is a combo box that lives in the grid's viewport while it is open.
    auto* editor = g.viewport()->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Down);  // ルール適用時, the editor still open
    ASSERT_TRUE(editor->isVisible());
    // Checked with the editor still open: a pick that waited for it to close would be missed by a
    // save started straight from here.
    EXPECT_EQ(g.TextMatrix(1, col), QStringLiteral("1"));
    EXPECT_EQ(listed(), QStringList{"A|1"});
    EXPECT_TRUE(w->ssSave_Click());
    EXPECT_EQ(stored(), QStringList{"1|1"});
}

// Opening a timing cell's list and leaving it without a pick changes nothing of the link.
TEST_F(SchedularLinks, ATimingCellLeftWithoutAPickChangesNothing) {
    w->LoadRule(QStringLiteral("9"));
    w->UnlockRuleEditor();
    FlexGrid& g = links();
    // The table behind the link list. Its Action column says what a save has to do with the link;
    // 0 means that nothing has changed.
    FlexGrid& table = *w->ctl<FlexGrid>(QStringLiteral("fgRelateTbl"));
    const int col = g.ColIndex(QStringLiteral("配信開始時期"));
    const QRect cellRect = g.visualRect(g.model()->index(0, col - 1));
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, cellRect.center());
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, cellRect.center());
    g.edit(g.model()->index(0, col - 1));
    auto* editor = g.viewport()->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    // Return closes the editor and gives its value back to the cell. The same value must not mark
    // the link as changed.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(table.TextMatrix(1, table.ColIndex(QStringLiteral("Action"))).toInt(), 0);
    EXPECT_EQ(listed(), QStringList{"A|0"});
}

TEST_F(SchedularLinks, AFailedLinkReadShowsItsBoxAndLogsOneWarningWithTheSource) {
    const QString logPath = AppFolder() + QStringLiteral("links.log");
    // The log goes to a file of its own inside the temporary installation, and output is switched
    // on only around the failing read.
    Logger().setOutputPath(logPath);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    exec(QStringLiteral("DROP TABLE ルールシナリオ"));
    boxes.clear();
    EXPECT_FALSE(w->ReadStepmailData(9));
    Logger().setAllowOutput(false);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[0].prompt.toStdString();
    QFile f(AppEnv::nativePath(logPath));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is written in code page 932, so it is decoded before the Japanese marks are
    // searched.
    const QString log = TextCodec::fromCp932(f.readAll());
    EXPECT_EQ(log.count(QStringLiteral("【WARN】ReadStepmailData")), 1) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("【ERROR】")), 0) << log.toStdString();
    const int source = log.indexOf(QStringLiteral("【Err.Source】"));
    ASSERT_GE(source, 0) << log.toStdString();
    // The mark 【Err.Source】 is 12 characters long, so the text after it up to the line end is the
    // source, and it must not be empty.
    EXPECT_FALSE(log.mid(source + 12).section(QStringLiteral("\r\n"), 0, 0).isEmpty()) << log.toStdString();
}

TEST_F(SchedularLinks, LeavingTheLinkableKindAsksAndDeletingWarnsOfDeliveryCustomers) {
    w->LoadRule(QStringLiteral("9"));
    w->UnlockRuleEditor();
    auto* type = field<QComboBox>("CombType");
    answer = MsgBox::vbNo;
    // The monthly kind cannot carry links. After No the box has to jump back to 3 and the link
    // page stay usable.
    type->setCurrentIndex(1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("ステップメール連動クリア確認"));
    EXPECT_EQ(type->currentIndex(), 3);
    EXPECT_TRUE(field<VbTabWidget>("ssatOpt")->isTabEnabled(1));

    answer = MsgBox::vbOK;
    push("ssDelete");
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("同時にこのルール適用でリストに登録された配信顧客も除外します。")));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(delivery().isEmpty());
    // Just the heading is left: the links shown in the editor go with the rule.
    EXPECT_EQ(links().Rows(), 1);
}

TEST_F(SchedularLinks, ANewFixedRuleIsSavedWithItsLinks) {
    exec(QStringLiteral("UPDATE 共通定義マスタ SET ルールNo=20"));
    push("ssNew");
    field<QLineEdit>("TxSchedulName")->setText(QStringLiteral("登録後"));
    field<QComboBox>("CombType")->setCurrentIndex(3);
    // Choosing the fixed condition brings the link page to the front.
    EXPECT_EQ(field<VbTabWidget>("ssatOpt")->currentIndex(), 1);
    stepmails.choice = {2};
    push("pbRelateSel");
    EXPECT_EQ(listed(), QStringList{"B|0"});
    push("ssStep(1)");
    QApplication::processEvents();
    push("ssStep(2)");
    // Nothing is stored for the new rule until the last step; then its link is written with the
    // rule's number 20.
    EXPECT_EQ(rows(QStringLiteral("SELECT シナリオID, 開始時期, 分割番号 FROM ルールシナリオ WHERE ルールNo=20")),
              QStringList{"2|0|0"});
}

TEST_F(SchedularLinks, AWeeklySaveDropsEveryLink) {
    w->LoadRule(QStringLiteral("9"));
    w->UnlockRuleEditor();
    stepmails.choice = {2};
    push("pbRelateSel");
    // Yes to the question that the change to a weekly rule brings up. The links, both the stored A
    // and the B just added, are dropped, and the delivery customer with them.
    answer = MsgBox::vbYes;
    field<QComboBox>("CombType")->setCurrentIndex(1);
    field<QCheckBox>("ChkDay(2)")->setChecked(true);
    EXPECT_FALSE(field<VbTabWidget>("ssatOpt")->isTabEnabled(1));
    EXPECT_TRUE(w->ssSave_Click());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(delivery().isEmpty());
}

TEST_F(SchedularRules, TheTargetSearchGetsItsModeAndTitlesAndOnlyACustomerTargetIsChanged) {
    // Starts without any customer order, so the order found after the search was opened has been
    // set by the window.
    CustListQuery = ListQuery{};
    push("ssNew");
    field<QComboBox>("CombType")->setCurrentIndex(3);
    field<QComboBox>("CombField")->setCurrentIndex(1);  // 成約日
    push("ssStep(1)");
    QApplication::processEvents();
    ASSERT_EQ(requests.size(), 1);
    // The contract date is the chosen field, so the search is told to work in that mode. The name
    // and memo were left empty, and the search gets the texts for "not set" in their place.
    EXPECT_TRUE(requests[0].ContractMode);
    EXPECT_EQ(requests[0].RuleTitle, QStringLiteral("ルール名称未設定"));
    EXPECT_EQ(requests[0].RuleMemo, QStringLiteral("ルールメモ未設定"));
    EXPECT_EQ(CustListQuery.SortItem, QStringLiteral("氏名フリガナ,顧客番号"));
    // No follow-up day or unit was chosen, and the summary then counts as one day after.
    EXPECT_EQ(field<QLabel>("TxJyoken")->text(), QStringLiteral("成約日から1日後"));
    push("ssStep(3)");

    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 固定条件, 対象SQL, アクションNo) "
                        "VALUES (5, 'x', 2, '成約日 ==> 3 日後', 'SELECT 1', 0)"));
    w->LoadRule(QStringLiteral("5"));
    w->UnlockRuleEditor();
    push("ssChangeSQL");
    // The target "SELECT 1" is no customer list, so the search has nothing to start from and the
    // count stays at 1.
    EXPECT_EQ(requests.size(), 1);  // not a customer target: nothing opens
    EXPECT_TRUE(w->isVisible());
    // The window reads the target from this box, so writing it is enough to make the same rule
    // changeable.
    field<QLineEdit>("TxSQL")->setText(QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=1"));
    push("ssChangeSQL");
    QApplication::processEvents();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_FALSE(requests[1].ContractMode);
    EXPECT_TRUE(requests[1].RuleTitle.isEmpty());
}

TEST_F(SchedularRules, TheRuleListHidesColumnsByDisplayMode) {
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 固定条件, 対象SQL, アクションNo) "
                        "VALUES (3, 'b', 0, True, '', 2)"));
    // The display mode is shared by the whole program, so the old value is kept and put back at
    // the end.
    const int saved = ConfigSetting.DispMode;
    const struct {
        int dispMode;
        bool fixedShown, actionShown;
    } cases[] = {{0, false, false}, {1, true, true}};
    FlexGrid& list = *w->ctl<FlexGrid>(QStringLiteral("VsRule"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dispMode);
        ConfigSetting.DispMode = c.dispMode;
        w->RefreshRuleList();
        ASSERT_EQ(list.Rows(), 2);
        EXPECT_EQ(list.TextMatrix(1, list.ColIndex(QStringLiteral("ルール名"))), QStringLiteral("b"));
        // The third column, the target SQL, stays hidden in both modes; the other two follow the
        // mode.
        for (const auto& [key, shown] : {std::pair{u"固定条件", c.fixedShown}, std::pair{u"アクションNo", c.actionShown},
                                         std::pair{u"対象SQL", false}}) {
            const int col = list.ColIndex(QString::fromUtf16(key));
            ASSERT_GE(col, 0) << QString::fromUtf16(key).toStdString();
            EXPECT_EQ(!list.ColHidden(col), shown) << QString::fromUtf16(key).toStdString();
        }
    }
    ConfigSetting.DispMode = saved;
}

TEST_F(SchedularRules, TheRuleListTakesTheStoredRuleLayout) {
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 対象SQL, アクションNo) VALUES (3, 'b', 0, '', 0)"));
    // A layout entry is the column's key with its position: ルール名 is sent to column 1, and the next
    // refill has to place it there.
    ASSERT_TRUE(IniFile::writeString(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(QStringLiteral("R"))), u"Rule", u"ルール名",
                                     QStringLiteral("1")));
    w->RefreshRuleList();
    FlexGrid& list = *w->ctl<FlexGrid>(QStringLiteral("VsRule"));
    EXPECT_EQ(list.TextMatrix(0, 1), QStringLiteral("ルール名"));
}

// A header click on either list of the rule page sorts it through the grid.
TEST_F(SchedularRules, HeaderClicksSortTheRuleListAndItsCustomerList) {
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 対象SQL, アクションNo) "
                        "VALUES (3, 'b', 0, '0100000', 'SELECT * FROM 顧客マスタ', 0)"));
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 対象SQL, アクションNo) "
                        "VALUES (4, 'a', 0, '0100000', '', 0)"));
    w->RefreshRuleList();
    FlexGrid& list = *w->ctl<FlexGrid>(QStringLiteral("VsRule"));
    const int name = list.ColIndex(QStringLiteral("ルール名"));
    ASSERT_GT(name, 0);
    // Header sections count from 0 without the fixed column, so the section is one less than the
    // grid column.
    emit list.horizontalHeader()->sectionClicked(name - 1);
    EXPECT_EQ(list.TextMatrix(1, name), QStringLiteral("a"));
    emit list.horizontalHeader()->sectionClicked(name - 1);
    EXPECT_EQ(list.TextMatrix(1, name), QStringLiteral("b"));

    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 顧客種別) VALUES (7, '七', 0)"));
    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 顧客種別) VALUES (8, '八', 0)"));
    w->LoadRule(QStringLiteral("3"));
    FlexGrid& customers = *w->ctl<FlexGrid>(QStringLiteral("VsCust"));
    ASSERT_GE(customers.Rows(), 3);
    const int number = customers.ColIndex(QStringLiteral("顧客番号"));
    ASSERT_GT(number, 0);
    // Other windows use this order too, so sorting the rule's own list must not write to it.
    const QString sharedItem = CustListQuery.SortItem, sharedMode = CustListQuery.SortMode;
    emit customers.horizontalHeader()->sectionClicked(number - 1);
    const QString first = customers.TextMatrix(1, number);
    emit customers.horizontalHeader()->sectionClicked(number - 1);
    // The second click turns the order round: the number that came first is now last.
    EXPECT_EQ(customers.TextMatrix(customers.Rows() - 1, number), first);
    EXPECT_GT(customers.TextMatrix(1, number).toInt(), first.toInt());
    EXPECT_EQ(CustListQuery.SortItem, sharedItem);   // the shared customer order is left alone
    EXPECT_EQ(CustListQuery.SortMode, sharedMode);
}

// The rule's customer list sorts by any header it is clicked on, メモ too, and the next
// rule loaded lists its customers in the shared customer order again.
TEST_F(SchedularRules, TheRuleCustomersSortByAnyHeaderAndTheNextRuleComesInTheSharedOrder) {
    for (int no : {3, 5})
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 対象SQL, アクションNo) "
                            "VALUES (%1, 'r', 0, '0100000', 'SELECT * FROM 顧客マスタ WHERE 顧客番号>=7', 0)")
                 .arg(no));
    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 氏名フリガナ, メモ, 顧客種別) VALUES (7, '七', 'ア', 'b', 0)"));
    exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 氏名フリガナ, メモ, 顧客種別) VALUES (8, '八', 'イ', 'a', 0)"));
    w->show();
    w->LoadRule(QStringLiteral("3"));
    QApplication::processEvents();
    FlexGrid& customers = *w->ctl<FlexGrid>(QStringLiteral("VsCust"));
    const int number = customers.ColIndex(QStringLiteral("顧客番号"));
    ASSERT_GT(number, 0);
    const auto numbers = [&] {
        QStringList out;
        for (int r = 1; r < customers.Rows(); ++r)
            out << customers.TextMatrix(r, number);
        return out;
    };
    ASSERT_EQ(numbers(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    // Customer 7 has the reading ア and memo b, customer 8 イ and a, so the two headers sort them in
    // opposite ways. The last click leaves 8 before 7, which the next rule must not take over.
    const struct {
        const char16_t* header;
        QStringList shown;
    } clicks[] = {
        {u"メモ", {QStringLiteral("8"), QStringLiteral("7")}},
        {u"メモ", {QStringLiteral("7"), QStringLiteral("8")}},
        {u"氏名フリガナ", {QStringLiteral("7"), QStringLiteral("8")}},
        {u"氏名フリガナ", {QStringLiteral("8"), QStringLiteral("7")}},
    };
    QHeaderView* h = customers.horizontalHeader();
    for (const auto& c : clicks) {
        SCOPED_TRACE(QString::fromUtf16(c.header).toStdString());
        const int col = customers.ColIndex(QString::fromUtf16(c.header));
        ASSERT_GT(col, 0);
        // Scrolls the column into view; a header section outside the window cannot be clicked.
        customers.ShowCell(1, col);
        QApplication::processEvents();
        // The middle of the header section, in the header's own coordinates, away from the borders
        // where a press would resize.
        const QPoint at(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(numbers(), c.shown);
    }
    w->LoadRule(QStringLiteral("5"));
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
}

// メモ is not recorded as the list's sort, yet a click on its header sorts the shown
// rules, a second click the other way.
TEST_F(SchedularRules, AHeaderClickOnMemoSortsTheShownRules) {
    // The memos b, c, a are in neither order at first, so both the first and the second click have
    // to move rows.
    for (const auto& [no, memo] : {std::pair{3, "b"}, std::pair{4, "c"}, std::pair{5, "a"}})
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, メモ, 対象SQL, アクションNo) "
                            "VALUES (%1, 'r', 0, '%2', '', 0)")
                 .arg(no)
                 .arg(QLatin1String(memo)));
    w->RefreshRuleList();
    w->show();
    QApplication::processEvents();
    FlexGrid& list = *w->ctl<FlexGrid>(QStringLiteral("VsRule"));
    const int memo = list.ColIndex(QStringLiteral("メモ"));
    ASSERT_GT(memo, 0);
    const auto memos = [&] {
        QStringList out;
        for (int r = 1; r < list.Rows(); ++r)
            out << list.TextMatrix(r, memo);
        return out;
    };
    ASSERT_EQ(memos(), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
    list.ShowCell(1, memo);
    QApplication::processEvents();
    QHeaderView* h = list.horizontalHeader();
    const QPoint at(h->sectionViewportPosition(memo - 1) + h->sectionSize(memo - 1) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(memos(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(memos(), (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
}

TEST_F(SchedularRules, TheRulePageListsTargetsSortsByHeaderAndMovesOnWithEnter) {
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 対象SQL, アクションNo) "
                        "VALUES (3, 'b', 0, '0100000', 'SELECT * FROM 顧客マスタ WHERE 顧客番号=1', 0)"));
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 対象SQL, アクションNo) "
                        "VALUES (4, 'a', 0, '0100000', '', 0)"));
    w->LoadRule(QStringLiteral("3"));
    EXPECT_EQ(field<QLabel>("pnlKensakuCnt")->text(), QStringLiteral("1人"));
    EXPECT_EQ(w->ctl<FlexGrid>(QStringLiteral("VsCust"))->Rows(), 2);
    // the same target again: nothing saved, nothing said
    boxes.clear();
    logged.clear();
    // The same SQL as the loaded rule has. An unchanged target is neither saved nor logged nor
    // announced.
    CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客番号=1");
    w->NewSchedulSet(nullptr);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(logged.isEmpty());

    // header sort: ASC, DESC, ASC on the same header, applied at the next refill
    FlexGrid& list = *w->ctl<FlexGrid>(QStringLiteral("VsRule"));
    const int name = list.ColIndex(QStringLiteral("ルール名"));
    // The handler only records the sort, and the refill applies it. Two calls on the same header
    // make it descending, so b comes first; the third makes it ascending again.
    w->VsRule_BeforeSort(name);
    w->VsRule_BeforeSort(name);
    w->RefreshRuleList();
    EXPECT_EQ(list.TextMatrix(1, name), QStringLiteral("b"));
    w->VsRule_BeforeSort(name);
    w->RefreshRuleList();
    EXPECT_EQ(list.TextMatrix(1, name), QStringLiteral("a"));
    // メモ is not a field the list can be read by, so the order by name has to remain.
    w->VsRule_BeforeSort(list.ColIndex(QStringLiteral("メモ")));  // not a sort field
    w->RefreshRuleList();
    EXPECT_EQ(list.TextMatrix(1, name), QStringLiteral("a"));

    // Enter moves to the next field that can take the focus
    w->UnlockRuleEditor();
    // The bar, the quote and the bracket are refused while typing, the letters around them are
    // kept.
    QTest::keyClicks(field<QComboBox>("CombAction")->lineEdit(), QStringLiteral("a|b'c[d"));
    EXPECT_EQ(field<QComboBox>("CombAction")->currentText(), QStringLiteral("abcd"));
    QApplication::setActiveWindow(w);
    auto* title = field<QLineEdit>("TxSchedulName");
    title->setFocus();
    QApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the field, so the move to the next one comes from the window's own handling
    // of Enter.
    QApplication::sendEvent(title, &enter);
    auto* action = field<QComboBox>("CombAction");
    // An editable combo box may hand its focus to the line edit inside it, so either counts.
    EXPECT_TRUE(QApplication::focusWidget() == action || QApplication::focusWidget() == action->lineEdit());
    // from the last field back to the first
    field<QComboBox>("CombMinute")->setFocus();
    QApplication::sendEvent(field<QComboBox>("CombMinute"), &enter);
    EXPECT_EQ(QApplication::focusWidget(), title);
}

} // namespace

TEST_F(Schedular, TheScheduleBarFitsTheLeastWindowWithEveryCaptionWhole) {
    ASSERT_NE(open(), nullptr);
    // The least size of the window, where the bar has the least room.
    w->resize(1000, 700);
    w->ctl<QTabWidget>(u"ssAT"_qs)->setCurrentIndex(2);
    QApplication::processEvents();
    QWidget* page = w->ctl<QWidget>(u"ssSixProperty"_qs)->parentWidget();
    ASSERT_TRUE(page->isVisible());
    for (const char* name : {"rbnSyubetu(1)", "pbFind", "pbChange", "pbSelect(2)", "lbSearchYMD", "pbFor(1)",
                             "OpSixDay(0)", "OpSixDay(1)", "pbIcon"}) {
        SCOPED_TRACE(name);
        QWidget* c = w->ctl<QWidget>(QString::fromLatin1(name));
        // The control's place measured on the page, since some of them sit in panes of their own.
        const QRect r(c->mapTo(page, QPoint(0, 0)), c->size());
        EXPECT_TRUE(page->rect().contains(r)) << r.x() << "+" << r.width() << " of " << page->width();
        // A control may lie on the page and still cut its caption, so buttons are also compared
        // with the width of their text.
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            EXPECT_GE(c->width(), c->fontMetrics().horizontalAdvance(b->text()));
    }
    EXPECT_GE(w->ctl<QWidget>(u"OpSixDay(1)"_qs)->width(), w->ctl<QWidget>(u"OpSixDay(1)"_qs)->sizeHint().width());
}

// Under a window manager: the first opening of a run is 1000 x 700 pixels with the real
// frame, and at every opening the tab control follows the rule with the framed window's
// height and width (H - top - 45, W - left - 10), also once the frame is known only after
// the show. A size kept from the close before holds also when the manager answers the
// showing late (held back, as on a busy machine).
TEST_F(Schedular, UnderAWindowManagerEveryOpeningIsLaidOutWithItsFrame) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    const struct {
        const char* name;
        QSize outer;  // the framed window expected, else the inside kept from the close before
        QSize leave;  // the inside the user leaves it at, if he resizes it
        bool heldBack;  // the manager held back while the window opens
    } cases[] = {
        {"first opening", QSize(1000, 700), QSize(), false},
        {"opened again at the least size", QSize(1000, 700), QSize(1100, 760), false},
        {"opened again at a larger size", QSize(), QSize(), false},
        {"opened again at a larger size, the manager late", QSize(), QSize(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Holds the window manager back while it exists. It ends with this block, before the
            // waits below, which need the manager to answer.
            std::optional<WindowManagerRun::HeldManager> held;
            if (c.heldBack) {
                ASSERT_TRUE(held.emplace().held());
            }
            ASSERT_NE(open(), nullptr);
            // The wait runs the event loop, so the window can lay itself out once without its
            // frame before the frame arrives.
            if (c.heldBack)
                QTest::qWait(1000);  // the program runs on while the manager does not answer
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 30000));
        // Being on screen is not enough: the frame's size is part of every expectation below, so
        // the test waits until it is known.
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(w));
        const QRect outer = w->frameGeometry();
        // An invalid size in the case means the inside size kept from the close before. The second
        // case leaves the window at 1100 x 760, and both later ones have to open with it.
        if (c.outer.isValid())
            EXPECT_EQ(outer.size(), c.outer) << "inside " << w->width() << " x " << w->height();
        else
            EXPECT_EQ(w->size(), QSize(1100, 760));
        QWidget* tabs = w->ctl<QWidget>(QStringLiteral("ssAT"));
        // The rule is taken with the frame that is really there. With an outer height of 700 and
        // the tabs at 60 that makes 700 - 60 - 45 = 595.
        EXPECT_EQ(tabs->height(), outer.height() - tabs->y() - 45);
        EXPECT_EQ(tabs->width(), outer.width() - tabs->x() - 10);
        if (c.leave.isValid()) {
            w->resize(c.leave);
            // The manager decides on the new size, so the window is closed only after it has taken
            // it; otherwise the old size would be kept for the next opening.
            ASSERT_TRUE(WindowManagerRun::waitForTheManagersSize(tools.xdotool, w, c.leave));
        }
        close();
    }
}
