/*
 * Fixes the clock at chosen moments and checks what now, today and the date code built on them
 * return. Clock::setFixed changes state shared by the whole process, so the fixture releases it
 * after each test. A null QDateTime means the running clock again. The era tests show that
 * formatting and dates typed without a year follow the fixed day.
 */
#include <gtest/gtest.h>

#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::setFixed(QDateTime()); }
};

TEST_F(ClockTest, HoldsAnyDateTheSystemsDatesCanHold) {
    const QDateTime moments[] = {
        QDateTime(QDate(1925, 3, 1), QTime(10, 20, 30)),   // 大正
        QDateTime(QDate(1926, 12, 25), QTime(0, 0)),       // 昭和 1
        QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(1970, 1, 1), QTime(0, 0)),
        QDateTime(QDate(100, 1, 1), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
    };
    for (const QDateTime& m : moments) {
        Clock::setFixed(m);
        EXPECT_EQ(Clock::now(), m) << m.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(Clock::today(), m.date());
    }
    Clock::setFixed(QDateTime());
    EXPECT_GE(Clock::today().year(), 2024);
}

// Today turns at the local midnight, forwards and back, as the clock moves by a second.
TEST_F(ClockTest, TodayTurnsAtTheLocalMidnight) {
    const QDateTime midnight(QDate(2026, 12, 31), QTime(0, 0));
    // The steps share one clock and run in order. The fifth jumps back from 2027-01-01 to
    // 2026-12-30, so a day kept from the step before would show up as a wrong date.
    const struct {
        qint64 seconds;  // from midnight
        QDate date;
    } steps[] = {{-1, QDate(2026, 12, 30)}, {0, QDate(2026, 12, 31)}, {86399, QDate(2026, 12, 31)},
                 {86400, QDate(2027, 1, 1)},  {-1, QDate(2026, 12, 30)}, {3600, QDate(2026, 12, 31)}};
    for (const auto& step : steps) {
        Clock::setFixed(midnight.addSecs(step.seconds));
        EXPECT_EQ(Clock::today(), step.date) << step.seconds;
    }
}

TEST_F(ClockTest, EraTextsOfTodayInTaishoAndShowa) {
    Clock::setFixed(QDateTime(QDate(1925, 3, 1), QTime(9, 0)));
    EXPECT_EQ(VbFormat::Format(Clock::today(), u"ggge年m月d日"), QStringLiteral("大正14年3月1日"));
    // The text names no year, so the fixed 1925 is used.
    EXPECT_EQ(Era::yearOf(Clock::today()), 14);
    // A date without its year takes this year.
    EXPECT_EQ(VbDate::CDate(u"5/1")->date(), QDate(1925, 5, 1));

    Clock::setFixed(QDateTime(QDate(1926, 12, 25), QTime(9, 0)));
    EXPECT_EQ(VbFormat::Format(Clock::today(), u"ggge年"), QStringLiteral("昭和1年"));
    EXPECT_EQ(Era::code(Clock::today()), QStringLiteral("S01"));
    // One minute before midnight the day still belongs to 大正15; the next day is already 昭和1.
    Clock::setFixed(QDateTime(QDate(1926, 12, 24), QTime(23, 59)));
    EXPECT_EQ(Era::text(Clock::today()), QStringLiteral("大正15"));
}

TEST_F(ClockTest, RefusesADateOutsideTheSystemsRange) {
    Clock::setFixed(QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    // These are dates Qt itself can hold, just outside years 100 to 9999, so the refusal comes
    // from the clock's range and not from an invalid QDate.
    for (const QDate d : {QDate(99, 12, 31), QDate(10000, 1, 1), QDate(-5, 1, 1)}) {
        EXPECT_THROW(Clock::setFixed(QDateTime(d, QTime(0, 0))), VbError) << d.year();
        // The clock keeps what it had.
        EXPECT_EQ(Clock::today(), QDate(2020, 1, 2));
    }
}

} // namespace
