/*
 * Maps Gregorian dates to Japanese eras and back from one static table. The date functions find
 * the era of a day through of and count the year from that era's base year, while westernYearMonth
 * goes the other way from a stored code. Returned pointers lead into the static table, so callers
 * must not free them.
 */
#include "platform/vb/Era.h"

#include <array>

#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

namespace Era {

namespace {

const std::array<Entry, 5>& entries() {
    static const std::array<Entry, 5> t{{
        {QStringLiteral("明治"), QStringLiteral("明"), QChar(u'M'), QDate(1868, 1, 1), false},
        {QStringLiteral("大正"), QStringLiteral("大"), QChar(u'T'), QDate(1912, 7, 30), false},
        {QStringLiteral("昭和"), QStringLiteral("昭"), QChar(u'S'), QDate(1926, 12, 25), true},
        {QStringLiteral("平成"), QStringLiteral("平"), QChar(u'H'), QDate(1989, 1, 8), true},
        {QStringLiteral("令和"), QStringLiteral("令"), QChar(u'R'), QDate(2019, 5, 1), true},
    }};
    return t;
}

QString twoDigits(int n) {
    return n < 10 && n >= 0 ? QString(QChar(u'0')) + QString::number(n) : QString::number(n);
}

} // namespace

std::span<const Entry> table() { return entries(); }

const Entry* of(QDate date) {
    if (!date.isValid())
        return nullptr;
    // The table runs from oldest to newest, so in a backward walk the first start not after the
    // date marks the right era: 1989/01/07 passes over 平成 and lands on 昭和, year 1989 - 1925 = 64.
    const auto& t = entries();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (date >= it->start)
            return &*it;
    return nullptr;
}

int yearOf(QDate date) {
    const Entry* e = of(date);
    return e ? date.year() - e->yearBase() : 0;
}

const Entry* fromCodeLetter(QChar letter) {
    for (const Entry& e : entries())
        if (e.codeLetter && e.letter == letter)
            return &e;
    return nullptr;
}

const Entry* fromName(QStringView name) {
    for (const Entry& e : entries())
        if (name == e.name || name == e.abbreviation)
            return &e;
    return nullptr;
}

QString code(QDate date) {
    const Entry* e = of(date);
    return e ? QString(e->letter) + twoDigits(date.year() - e->yearBase()) : QString();
}

QString text(QDate date) {
    const Entry* e = of(date);
    return e ? e->name + twoDigits(date.year() - e->yearBase()) : QString();
}

QString westernYearMonth(const QString& code) {
    if (code.isEmpty())
        return {};
    // For "H10/04" this reads "10", giving 1988 + 10 = 1998 before "/04". A lone letter leaves
    // nothing to read and raises the error.
    const std::optional<double> n = VbConvert::parseNumber(code.mid(1, 2));
    if (!n)
        throw VbError(13, VbError::describe(13), QStringLiteral("Era.westernYearMonth"));
    const Entry* era = fromCodeLetter(code.at(0));
    // H is in the table as a code letter, so era is not null after this; "M10/04" also reads as
    // 1998/04.
    if (era == nullptr)
        era = fromCodeLetter(u'H');
    return QString::number(westernYear(*era, int(*n))) + code.mid(3);
}

} // namespace Era
