/*
 * Turns coded or loosely written fields into display texts, mostly by scanning small constant
 * tables, and reads dates and numbers through the VB-style helpers. The table conversions share
 * one linear search that answers an empty text for an unknown code; the conversion then keeps it
 * empty, puts a default in its place or hands the input back. Date conversions build an era or a
 * Western form from a calendar date, and number reading checks for a finite value before it rounds
 * and narrows. Input that cannot be read mostly leaves as an exception carrying a VB error number.
 */
#include "exchange/reins/ReinsConvert.h"

#include "platform/text/TextConvert.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

#include <cmath>

namespace ReinsConvert {

namespace {

// Being noreturn, it lets callers use an optional date straight after their check without an else
// branch.
[[noreturn]] void raise(int number) { throw VbError(number, VbError::describe(number)); }

bool isBlank(QChar c) { return c == u' ' || c == u'\u3000'; }

// A code looked up in a table of (code, text) pairs; "" when it is not there.
struct Pair {
    const char16_t* code;
    const char16_t* text;
};

// The first matching row wins. No table here holds an empty text, so callers can take an empty
// result as "not found".
template <std::size_t N>
QString lookUp(const Pair (&table)[N], QStringView code) {
    for (const Pair& p : table)
        if (code == QStringView(p.code))
            return QString::fromUtf16(p.text);
    return {};
}

// Era letter, two-digit era year, "/", two-digit month of a day. Before 昭和 (whose
// letters are no codes of the system) the older rule stands: "S" and the two last
// digits of (year - 25).
QString eraYearMonth(QDate day) {
    const Era::Entry* era = Era::of(day);
    QString head;
    // Both conditions matter: a day may have no era entry, or an entry without a code letter. Such
    // a day takes the fallback, where 1920 gives 1895 and so the head "S95".
    if (era && era->codeLetter) {
        head = Era::code(day);
    } else {
        const QString y = QString::number(day.year() - 25);
        head = QStringLiteral("S") + y.right(2);
    }
    return head + u'/' + QStringLiteral("%1").arg(day.month(), 2, 10, QChar(u'0'));
}

} // namespace

// The result points into the caller's text and must not outlive it; Trim makes the copy for
// callers that keep the value. For a text of blanks only, b runs up to e, the second loop stops at
// once and the view is empty.
QStringView TrimView(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

QString Trim(QStringView text) { return TrimView(text).toString(); }

QString ConvOldKind(QStringView useClass, QStringView kindCode) {
    static const Pair residential[] = {
        {u"01", u"MS"}, {u"02", u"AP"}, {u"03", u"戸建"}, {u"04", u"TH"}, {u"05", u"Town"},
    };
    static const Pair business[] = {
        {u"01", u"戸建"}, {u"02", u"店舗(一部)"}, {u"03", u"事務所"}, {u"04", u"店・事"},
        {u"05", u"工場"}, {u"06", u"倉庫"},       {u"07", u"貸家"},   {u"08", u"マンション"},
        {u"09", u"旅館"}, {u"10", u"寮"},         {u"11", u"別荘"},   {u"12", u"土地"},
        {u"13", u"ビル"}, {u"14", u"店舗"},       {u"15", u"店舗"},
    };
    QString r;
    if (useClass == u"1")
        r = lookUp(residential, kindCode);
    else if (useClass == u"2")
        r = lookUp(business, kindCode);
    else
        return {};
    // An unknown kind code becomes その他 only under a known use class: class "1" with "06" gives
    // その他, while a class other than "1" or "2" has already returned an empty text.
    return r.isEmpty() ? QStringLiteral("その他") : r;
}

QString ConvFloorPlan(QStringView text, int reinsArea) {
    static const char16_t* const types[] = {u"R", u"K", u"DK", u"LK", u"LDK", u"SK", u"SDK", u"SLK", u"SLDK"};
    // East and Central deliver a two-digit code that maps to a bare type without a room count, so
    // "05" gives "LDK". The higher kinds deliver the plan as written text and are handled below.
    if (reinsArea <= Central) {
        static const Pair codes[] = {
            {u"01", u"R"},  {u"02", u"K"},   {u"03", u"DK"},  {u"04", u"LK"},   {u"05", u"LDK"},
            {u"06", u"SK"}, {u"07", u"SDK"}, {u"08", u"SLK"}, {u"09", u"SLDK"},
        };
        return lookUp(codes, text);
    }
    QString value;
    if (reinsArea == Kinki) {
        if (TextConvert::toNarrow(Trim(text)) == u"1ﾜﾝﾙｰﾑ")
            value = QStringLiteral("1R");
        else
            value = TextConvert::toNarrow(text.toString());
    } else if (reinsArea == Friends || reinsArea == West) {
        value = TextConvert::toNarrow(text.toString());
        // This must follow the narrowing, since the comparison texts are half-width. Both
        // spellings of a one-room flat become "1R", which then passes the type check below; "0"
        // counts as no plan.
        if (value == u"1ﾜﾝﾙｰﾑ" || value == u"ﾜﾝﾙｰﾑ")
            value = QStringLiteral("1R");
        else if (value == u"0")
            value.clear();
    } else {
        return {};
    }
    if (value.isEmpty())
        return {};
    // One character is taken as the room count and the rest must be a known type: "3LDK" leaves
    // "LDK" and is returned whole, while "3XY" gives an empty text.
    const QStringView rest = QStringView(value).mid(1);
    for (const char16_t* t : types)
        if (rest == QStringView(t))
            return value;
    return {};
}

QString ConvPresentState(QStringView code) {
    static const Pair t[] = {{u"1", u"居住中"}, {u"2", u"空家"}, {u"3", u"未完成"}};
    return lookUp(t, code);
}

QString ConvMoveIn(QStringView code) {
    static const Pair t[] = {{u"1", u"即入居"}, {u"2", u"相談"}, {u"3", u"期日指定"}};
    return lookUp(t, code);
}

QString ConvTenDays(QStringView code) {
    static const Pair t[] = {{u"1", u"上旬"}, {u"2", u"中旬"}, {u"3", u"下旬"}};
    return lookUp(t, code);
}

QString ConvParking(QStringView code) {
    static const Pair t[] = {{u"1", u"空有"}, {u"2", u"空無"}, {u"3", u"近隣"}, {u"4", u"無"}};
    return lookUp(t, code);
}

QString ConvEraYearMonth(QStringView text) {
    if (text.isEmpty())
        return {};
    // The first character as a number: anything but a digit is a type mismatch.
    const double first = VbConvert::CDbl(QVariant(text.left(1).toString()));
    // The leading digit alone picks the era: 0 to 2 gives H, 3 to 9 gives S. So "1004" becomes
    // "H10/04" and "6304" becomes "S63/04".
    const QString letter = first > 2 ? QStringLiteral("S") : QStringLiteral("H");
    // Two characters are a year without a month, and the month is written as "00": "63" gives
    // "S63/00".
    if (text.size() == 2)
        return letter + text.toString() + QStringLiteral("/00");
    return letter + text.left(2).toString() + u'/' + text.right(2).toString();
}

QString ConvUseClass(QStringView text) {
    if (text == u"居住" || text == u"1")
        return QStringLiteral("居住用");
    if (text == u"事業" || text == u"2")
        return QStringLiteral("事業用");
    return QStringLiteral("不明");
}

void AddRoomDetail(QString& detail, QStringView roomCode, QStringView sizeText, QStringView countText) {
    const QString code = Trim(roomCode);
    int repeats = WholeNumber(countText);
    if (repeats == 0)
        repeats = 1;
    // A group without a room code adds nothing (its count was read above).
    if (code.isEmpty())
        return;
    const QString name = ConvRoomKind(code);
    // Each repeat is a separate entry: code "1", size "6" and count "2" add "和6、和6" to an empty
    // detail. A negative count runs the loop zero times and adds nothing.
    for (int i = 0; i < repeats; ++i) {
        if (!detail.isEmpty())
            detail += u'、';
        detail += name;
        if (sizeText != u"0")
            detail += sizeText;
    }
}

QString CutQuote(const QString& field) {
    if (!field.contains(u'"'))
        return field;
    // A lone double quote has no inside to cut: the file is damaged (error 5).
    if (field.size() < 2)
        raise(5);
    // The size check above keeps this length from going negative. For one character it would be
    // -1, which mid reads as "up to the end", and the damage would pass as an empty field.
    return field.mid(1, field.size() - 2);
}

QString CutFirstSpace(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isBlank(text[i]))
            return text.left(i) + text.mid(i + 1);
    return text;
}

QString ConvDirection(QStringView code) {
    static const Pair t[] = {{u"1", u"北"}, {u"2", u"北東"}, {u"3", u"東"}, {u"4", u"南東"},
                             {u"5", u"南"}, {u"6", u"南西"}, {u"7", u"西"}, {u"8", u"北西"}};
    return lookUp(t, code);
}

QString ConvRoomKind(QStringView code) {
    static const Pair t[] = {{u"1", u"和"}, {u"2", u"洋"}, {u"3", u"DK"}, {u"4", u"LDK"},
                             {u"5", u"L"},  {u"6", u"D"},  {u"7", u"K"},  {u"9", u"他"}};
    return lookUp(t, code);
}

QString ConvStructure(const QString& code) {
    static const Pair t[] = {
        {u"1", u"木造"},
        {u"2", u"ブロック造"},           {u"ブロック", u"ブロック造"},
        {u"3", u"鉄骨造"},
        {u"4", u"鉄筋ｺﾝｸﾘｰﾄ造"},         {u"ＲＣ", u"鉄筋ｺﾝｸﾘｰﾄ造"},
        {u"5", u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},     {u"ＳＲＣ", u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"}, {u"鉄骨", u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {u"6", u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},      {u"ＰＣ", u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {u"7", u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},  {u"ＨＰＣ", u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {u"ＡＬＣ", u"気泡ｺﾝｸﾘｰﾄ造"},
        {u"9", u"その他"},
    };
    // Digit codes and full-width abbreviations share one table, so either spelling gives the same
    // name. The fallback keeps free text readable instead of losing it.
    const QString r = lookUp(t, code);
    return r.isEmpty() ? code : r;
}

QString ConvReinsDate(QStringView text) {
    const QString t = Trim(text);
    if (t.isEmpty())
        return {};
    const qsizetype hyphen = t.indexOf(u'-');
    if (hyphen >= 0) {
        // A hyphen among the first two characters leaves neither month nor year.
        if (hyphen < 2)
            return {};
        static const Pair months[] = {
            {u"Jan", u"01"}, {u"Feb", u"02"}, {u"Mar", u"03"}, {u"Apr", u"04"}, {u"May", u"05"}, {u"Jun", u"06"},
            {u"Jul", u"07"}, {u"Aug", u"08"}, {u"Sep", u"09"}, {u"Oct", u"10"}, {u"Nov", u"11"}, {u"Dec", u"12"},
        };
        QString month = t.left(hyphen);
        const QString mapped = lookUp(months, month);
        // A month that is no English abbreviation stays as it is, so "04-98" reads the same as
        // "Apr-98".
        if (!mapped.isEmpty())
            month = mapped;
        const QString yearText = t.mid(hyphen + 1);
        const double year = VbConvert::CDbl(QVariant(yearText));
        // The century pivot is 30: "05" becomes 2005, "29" becomes 2029 and "30" becomes 1930. The
        // digits are joined as text, so "98" and "Apr" make "1998/04" for the date reading.
        const QString fullYear = (year < 30 ? QStringLiteral("20") : QStringLiteral("19")) + yearText;
        const auto day = VbDate::CDate(fullYear + u'/' + month);
        if (!day)
            raise(13);
        // The era of the first day of that month.
        return eraYearMonth(QDate(day->date().year(), day->date().month(), 1));
    }
    const auto day = VbDate::CDate(t);
    if (!day)
        raise(13);
    // The month as a whole: its era is the one in force at its end, so 1989/01 is
    // H01/01, 2019/04 H31/04 and 2019/05 R01/05.
    const QDate d = day->date();
    return eraYearMonth(QDate(d.year(), d.month(), d.daysInMonth()));
}

QString ConvYearMonth(const QString& text) {
    if (text.isEmpty())
        return {};
    if (text.contains(QStringLiteral("00"))) {
        QString readable = text;
        readable.replace(QStringLiteral("00"), QStringLiteral("01"));
        const auto day = VbDate::CDate(readable);
        return day ? QStringLiteral("%1/00").arg(day->date().year(), 4, 10, QChar(u'0')) : QString();
    }
    // A text that reads as no date gives an empty result here, where ConvReinsDate would throw.
    const auto day = VbDate::CDate(text);
    if (!day)
        return {};
    return QStringLiteral("%1/%2").arg(day->date().year(), 4, 10, QChar(u'0')).arg(day->date().month(), 2, 10, QChar(u'0'));
}

namespace {

// A run of ASCII digits as a number; VbError 13 for anything else.
int digits(QStringView text) {
    if (text.isEmpty())
        raise(13);
    // The callers pass at most four characters, so the sum stays far inside the int range.
    int v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            raise(13);
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

} // namespace

// With the older format, "2803" gives 28 + 1988 = 2016 and month "03"; an empty part of the month
// then leads to 2016/03/31.
QString ConvDeliveryDate(const QString& yearMonth, const QString& partOfMonth, bool isNewReins) {
    QString yearText;
    if (isNewReins && yearMonth.size() == 7)
        yearText = yearMonth.left(4);
    else if (!isNewReins && yearMonth.size() == 4)
        yearText = QString::number(digits(QStringView(yearMonth).left(2)) + 1988);
    else
        return {};
    const QString monthText = yearMonth.right(2);
    const QString part = partOfMonth.isEmpty() ? QStringLiteral("下旬") : partOfMonth;
    // The 10th and the 20th are written with the cell's own year and month texts.
    if (part == u"上旬")
        return yearText + u'/' + monthText + QStringLiteral("/10");
    if (part == u"中旬")
        return yearText + u'/' + monthText + QStringLiteral("/20");
    // The last day needs a real year and month: anything else fails the row (13), never
    // a wrong date.
    const int year = digits(yearText);
    const int month = digits(monthText);
    // This check has to come before the date is built: an invalid QDate formats as an empty text,
    // so a bad month would end as a blank cell instead of an error.
    if (year < 100 || year > 9999 || month < 1 || month > 12)
        raise(13);
    // Stepping to the first of the next month and back one day finds the month's length, leap
    // years included: 2024/02 goes to 2024/03/01 and then 2024/02/29.
    return QDate(year, month, 1).addMonths(1).addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
}

double Number(QStringView field) {
    const double v = VbConvert::Val(field);
    // An infinite or NaN value stops here, before the integer conversions below can meet it.
    if (!std::isfinite(v))
        raise(6);
    return v;
}

int WholeNumber(QStringView field) { return VbConvert::CInt(Number(field)); }

int LongWholeNumber(QStringView field) { return VbConvert::CLng(Number(field)); }

QString NumberText(double value) { return VbFormat::Str(value); }

} // namespace ReinsConvert
