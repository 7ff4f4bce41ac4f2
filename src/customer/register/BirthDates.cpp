#include "customer/register/BirthDates.h"

#include <cmath>

#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"

namespace BirthDates {

namespace {

bool allDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString yearText(int year) { return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')); }

} // namespace

QDate yearLabelDay(int year) {
    if (year == 1926)
        return QDate(1926, 12, 25);
    if (year == 1989)
        return QDate(1989, 1, 8);
    return QDate(year, 1, 1);
}

YearReading ReadYear(const QString& typed) {
    QString text = typed;
    // A chosen list entry ("H20  | 2008", its bar possibly stripped by the change
    // handler) is read by its era code; a typed year holds no blank.
    if (text.contains(u'|') || text.contains(u' '))
        text = text.left(text.indexOf(u' '));
    if (text.isEmpty())
        return {YearOutcome::Accepted, text};

    if (allDigits(text)) {
        if (text.size() > 4)
            return {YearOutcome::NoDate, typed};
        int year = text.toInt();
        if (year <= 99)
            year += 1900;
        if (year < 100)
            return {YearOutcome::NoDate, typed};
        return {YearOutcome::Accepted, yearText(year)};
    }

    const QChar letter = text.at(0).toUpper();
    if (letter != u'S' && letter != u'H' && letter != u'R')
        return {YearOutcome::NoEra, typed};
    const QString eraYear = text.mid(1);
    const Era::Entry* era = Era::fromCodeLetter(letter);
    if (era == nullptr || !allDigits(eraYear))
        return {YearOutcome::NoDate, typed};
    const int year = Era::westernYear(*era, eraYear.toInt());
    // The day the era's letter is first read for: its first day of the year.
    const QDate day(year, era->start.month(), era->start.day());
    if (!day.isValid())
        return {YearOutcome::NoDate, typed};
    const Era::Entry* own = Era::of(day);
    if (own == nullptr || !own->codeLetter)
        return {YearOutcome::OtherEra, typed};
    return {YearOutcome::Accepted, yearText(year)};
}

int DaysInMonth(const QString& year, const QString& month) {
    if (year.isEmpty() || month.isEmpty())
        return 31;
    static const QStringList kLong = {u"01"_qs, u"03"_qs, u"05"_qs, u"07"_qs, u"08"_qs, u"10"_qs, u"12"_qs};
    static const QStringList kShort = {u"04"_qs, u"06"_qs, u"09"_qs, u"11"_qs};
    if (kLong.contains(month))
        return 31;
    if (kShort.contains(month))
        return 30;
    if (month != u"02")
        return 0;
    const double y = std::nearbyint(VbConvert::Val(year));
    const bool leap = (std::fmod(y, 4) == 0 && std::fmod(y, 100) != 0) || std::fmod(y, 400) == 0;
    return leap ? 29 : 28;
}

std::optional<QDate> BirthDate(const QString& year, const QString& month, const QString& day) {
    if (!allDigits(year) || !allDigits(month) || !allDigits(day))
        return std::nullopt;
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

int CalcAge(QDate birth, QDate date) {
    int age = date.year() - birth.year();
    if (birth.month() > date.month() || (birth.month() == date.month() && birth.day() > date.day()))
        --age;
    return age;
}

} // namespace BirthDates
