#pragma once
// Dates as the SQL functions and the translator see them. A Date value is stored
// as the text "YYYY/MM/DD HH:MM:SS"; date-like texts are read in year/month/day
// order (two-digit years 00-29 are 20yy, 30-99 are 19yy; "1900/01" is 1900/01/01).
// Numbers are day serials counted from 1899/12/30 (the zero date).

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string>

namespace ldb::JetDate {

struct DateTime {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// Reads a date-like text; false when it is not a valid date or time.
bool parse(const char* text, std::size_t bytes, DateTime& out);
bool parse(QStringView text, DateTime& out);

// Day serial (days since 1899/12/30, time as the fraction) and back.
double toSerial(const DateTime& dt);
bool fromSerial(double serial, DateTime& out);

// "YYYY/MM/DD HH:MM:SS" into out (19 characters plus a terminating zero).
void writeCanonical(const DateTime& dt, char out[20]);
QString canonical(const DateTime& dt);

// DateAdd / DateDiff intervals: yyyy q m y d w ww h n s (any letter case).
// False for an unknown interval or a result outside years 100-9999.
bool add(QStringView interval, double number, DateTime& dt);
bool diff(QStringView interval, const DateTime& a, const DateTime& b, long long& out);

// Format with the codes yyyy yy m mm d dd h hh n nn s ss aaa aaaa (letter case
// ignored; m/mm right after an hour code are minutes); "..." and \x are literal.
QString format(const DateTime& dt, QStringView fmt);
// True when fmt holds any date or time code.
bool hasDateCodes(QStringView fmt);

} // namespace ldb::JetDate
