// The month navigator on its own controls: steps within the range, typed months and
// the key filter of the month box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "stepmail/cCalendarNavigator.h"
#include "support/ClickGestures.h"

namespace {

class Navigator : public ::testing::Test {
protected:
    void SetUp() override {
        label = new QLabel(&form);
        box = new VbTextBox(QStringLiteral("txtDate"), &form);
        for (auto*& b : buttons)
            b = new QToolButton(&form);
        nav.setSourceDateLabel(label);
        nav.setSourceDateTextBox(box);
        nav.setSourceYearPreviousButton(buttons[0]);
        nav.setSourceMonthPreviousButton(buttons[1]);
        nav.setSourceMonthNextButton(buttons[2]);
        nav.setSourceYearNextButton(buttons[3]);
        nav.setSourceMoveTodayButton(buttons[4]);
        nav.setMinValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        nav.setMaxValue(QDateTime(QDate(2999, 12, 31), QTime(23, 59, 59)));
        QObject::connect(&nav, &cCalendarNavigator::NavigateChange,
                         [this](const QDateTime& d) { events << d; });
    }
    void TearDown() override { Clock::setFixed(QDateTime()); }
    void at(const QDate& d, const QTime& t = QTime(0, 0)) {
        nav.setCurrentValue(QDateTime(d, t));
        nav.Refresh(QDateTime());
        events.clear();
    }
    void openBox() {
        QTest::mouseClick(label, Qt::LeftButton);
        box->setCursorPosition(int(box->text().size()));
    }

    QWidget form;
    QLabel* label = nullptr;
    VbTextBox* box = nullptr;
    QToolButton* buttons[5] = {};
    cCalendarNavigator nav;
    QList<QDateTime> events;
};

} // namespace

// Of every gesture on the month label, only a Click opens the month box.
TEST_F(Navigator, OnlyAClickOnTheLabelOpensTheMonthBox) {
    form.show();
    at(QDate(2016, 6, 15));
    for (const ClickGesture& g : clickGestures()) {
        SCOPED_TRACE(g.name);
        box->hide();
        label->show();
        g.perform(label);
        EXPECT_EQ(box->isVisible(), g.isClick);
        EXPECT_EQ(label->isVisible(), !g.isClick);
    }
}

TEST_F(Navigator, StepsFollowTheCalendarAndStayInTheRange) {
    struct Case {
        QDate from;
        int button;
        QDateTime expected;
    };
    const Case cases[] = {
        {QDate(2016, 1, 31), 2, QDateTime(QDate(2016, 2, 29), QTime(0, 0))}, // month end of a leap year
        {QDate(2016, 2, 29), 0, QDateTime(QDate(2015, 2, 28), QTime(0, 0))},
        {QDate(2016, 3, 31), 1, QDateTime(QDate(2016, 2, 29), QTime(0, 0))},
        {QDate(2016, 6, 14), 3, QDateTime(QDate(2017, 6, 14), QTime(0, 0))},
        {QDate(2000, 6, 1), 0, QDateTime(QDate(2000, 6, 1), QTime(0, 0))}, // 1999/06 is out of range
        {QDate(2000, 1, 15), 1, QDateTime(QDate(2000, 1, 15), QTime(0, 0))},
    };
    for (const Case& c : cases) {
        at(c.from);
        buttons[c.button]->click();
        EXPECT_EQ(nav.CurrentValue(), c.expected) << c.from.toString().toStdString();
        ASSERT_EQ(events.size(), 1) << "the event is raised also when the date is refused";
        EXPECT_EQ(events[0], c.expected);
    }
    EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("1年前に移動"));
    EXPECT_EQ(buttons[4]->toolTip(), QStringLiteral("本日に移動"));
}

TEST_F(Navigator, TodayKeepsTheTimeOfDayAndTheNextStepDropsIt) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 34, 56)));
    at(QDate(2010, 3, 1));
    buttons[4]->click();
    EXPECT_EQ(nav.CurrentValue(), QDateTime(QDate(2016, 6, 14), QTime(12, 34, 56)));
    EXPECT_EQ(label->text(), QStringLiteral("2016年06月"));
    EXPECT_EQ(box->text(), QStringLiteral("2016/06"));
    buttons[2]->click();
    EXPECT_EQ(nav.CurrentValue(), QDateTime(QDate(2016, 7, 14), QTime(0, 0)));
    // A value set directly shows and raises nothing until the next Refresh.
    events.clear();
    nav.setCurrentValue(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    EXPECT_EQ(label->text(), QStringLiteral("2016年07月"));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Navigator, TypedMonthMovesOnlyWhenItIsADate) {
    at(QDate(2010, 3, 5));
    EXPECT_TRUE(box->isHidden());
    openBox();
    EXPECT_FALSE(box->isHidden());
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(box->text(), QStringLiteral("2010/03"));

    box->clear();
    QTest::keyClicks(box, QStringLiteral("2016"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isHidden()) << "a year alone leaves the box open";
    EXPECT_TRUE(events.isEmpty());

    QTest::keyClicks(box, QStringLiteral("/6"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(nav.CurrentValue(), QDateTime(QDate(2016, 6, 1), QTime(0, 0)));
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("2016年06月"));
    ASSERT_EQ(events.size(), 1);

    EXPECT_EQ(cCalendarNavigator::ParseTypedDate(QStringLiteral("2016-06")),
              QDateTime(QDate(2016, 6, 1), QTime(0, 0)));
    EXPECT_EQ(cCalendarNavigator::ParseTypedDate(QStringLiteral("2016/06/15")),
              QDateTime(QDate(2016, 6, 15), QTime(0, 0)));
    EXPECT_FALSE(cCalendarNavigator::ParseTypedDate(QStringLiteral("2016/13")).isValid());
}

TEST_F(Navigator, TypedDatesAreReadAsTheSystemsDateReaderReadsThem) {
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
    const struct {
        const char* typed;
        QDate month;
    } cases[] = {{"16/6", QDate(2016, 6, 1)}, {"6/15", QDate(2026, 6, 15)}, {"2016-06", QDate(2016, 6, 1)}};
    for (const auto& c : cases) {
        at(QDate(2010, 3, 5));
        openBox();
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(box->isHidden()) << c.typed;
        EXPECT_EQ(nav.CurrentValue(), QDateTime(c.month, QTime(0, 0))) << c.typed;
    }
}

TEST_F(Navigator, MonthBoxTakesDigitsAndOneSeparatorAndRefusesTheClipboard) {
    at(QDate(2010, 3, 5));
    openBox();
    QTest::keyClicks(box, QStringLiteral("/a-"));
    EXPECT_EQ(box->text(), QStringLiteral("2010/03")) << "the shown month already holds its one separator";
    box->clear();
    QTest::keyClicks(box, QStringLiteral("20x16-0/5"));
    EXPECT_EQ(box->text(), QStringLiteral("2016-05"));

    QApplication::clipboard()->setText(QStringLiteral("2016/07"));
    box->clear();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
    box->setText(QStringLiteral("2016/05"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2016/07"));
    EXPECT_EQ(box->text(), QStringLiteral("2016/05"));
    EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(Navigator, DisablingItDisablesEveryBoundControl) {
    nav.setEnabled(false);
    EXPECT_FALSE(nav.Enabled());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(box->isEnabled());
    for (QToolButton* b : buttons)
        EXPECT_FALSE(b->isEnabled());
    nav.setEnabled(true);
    EXPECT_TRUE(buttons[4]->isEnabled());
}
