// The SQLite side of the system's SQL dialect: the JETTEXT collation, like()
// with the system's wildcards, and the jet_* functions the translator emits.
#include "platform/db/JetSql.h"

#include "platform/db/JetDate.h"
#include "platform/db/LikePattern.h"
#include "platform/db/TextCollation.h"
#include "platform/db/Utf8.h"
#include "platform/vb/Clock.h"

#include <sqlite3.h>

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ldb {

namespace {

using JetDate::DateTime;

// ---- errors: "jet:<number>:<text>" travels through sqlite3_errmsg ----

void fail(sqlite3_context* ctx, int number, const char* text) {
    std::string msg = "jet:" + std::to_string(number) + ":" + text;
    sqlite3_result_error(ctx, msg.c_str(), int(msg.size()));
}

const char* kBadCall = "プロシージャの呼び出し、または引数が不正です。";
const char* kTypeMismatch = "抽出条件でデータ型が一致しません。";
const char* kConversion = "データ型変換エラーです。";

// ---- values as text ----

// VB's CStr of a Double: integral values without a fraction, otherwise up to 15
// significant digits ("1E+16", "0.5").
std::string cstr(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return std::to_string((long long)v);
    QByteArray b = QByteArray::number(v, 'g', 15);
    b.replace('e', 'E');
    return b.toStdString();
}

struct Text {
    const char* s = nullptr;
    std::size_t n = 0;
    std::string own;
};

// False for Null.
bool textOf(sqlite3_value* v, Text& t) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_FLOAT:
        t.own = cstr(sqlite3_value_double(v));
        t.s = t.own.data();
        t.n = t.own.size();
        return true;
    default:
        t.s = reinterpret_cast<const char*>(sqlite3_value_text(v));
        t.n = std::size_t(sqlite3_value_bytes(v));
        if (!t.s)
            t.s = "";
        return true;
    }
}

QString qtext(sqlite3_value* v) {
    Text t;
    if (!textOf(v, t))
        return {};
    return QString::fromUtf8(t.s, qsizetype(t.n));
}

// Results of FORMAT and DATEDIFF by the text of their varying argument, kept with a
// constant format or interval for the statement's run: the built year-months of a
// property list repeat over thousands of rows. DATEDIFF's results hold for one text
// of its second date (a statement's Now); another text starts them afresh.
struct CallMemo {
    static constexpr std::size_t kLimit = 4096; // entries before the memo starts afresh
    std::unordered_map<std::string, std::string> texts;
    std::string other;
    std::unordered_map<std::string, sqlite3_int64> numbers;
};

// A format or an interval argument, mostly a constant of the statement: its text is
// kept with the statement (SQLite's auxiliary data) instead of read again per row.
struct ConstText {
    QString text;
    bool dateCodes = false;
    std::shared_ptr<CallMemo> memo; // made by the first call that keeps results

    CallMemo& memoOf() {
        if (!memo)
            memo = std::make_shared<CallMemo>();
        return *memo;
    }
};

ConstText readConstText(sqlite3_value* v) {
    ConstText read{qtext(v), false, {}};
    read.dateCodes = !read.text.isEmpty() && JetDate::hasDateCodes(read.text);
    return read;
}

// The argument as kept with the statement; null when SQLite keeps nothing for it
// (an argument that is not a constant of the statement).
ConstText* keptConstText(sqlite3_context* ctx, sqlite3_value** argv, int i) {
    if (auto* kept = static_cast<ConstText*>(sqlite3_get_auxdata(ctx, i)))
        return kept;
    sqlite3_set_auxdata(ctx, i, new ConstText(readConstText(argv[i])),
                        [](void* p) { delete static_cast<ConstText*>(p); });
    return static_cast<ConstText*>(sqlite3_get_auxdata(ctx, i)); // may have been freed at once
}

ConstText constText(sqlite3_context* ctx, sqlite3_value** argv, int i) {
    if (const ConstText* kept = keptConstText(ctx, argv, i))
        return *kept;
    return readConstText(argv[i]);
}

// ---- numbers from text, as VB's IsNumeric reads them ----

bool parseNumber(const char* s, std::size_t n, double& out) {
    std::string buf;
    buf.reserve(n);
    std::size_t i = 0;
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    auto skipSpace = [&] {
        while (i < n) {
            if (u[i] == ' ' || u[i] == '\t') {
                ++i;
            } else if (i + 2 < n && u[i] == 0xE3 && u[i + 1] == 0x80 && u[i + 2] == 0x80) { // full-width space
                i += 3;
            } else {
                break;
            }
        }
    };
    skipSpace();
    // Reads an ASCII or full-width character into c (0 when none).
    auto peek = [&](std::size_t& len) -> char {
        if (i >= n)
            return 0;
        if (u[i] < 0x80) {
            len = 1;
            return char(u[i]);
        }
        if (i + 2 < n && u[i] == 0xEF && u[i + 1] == 0xBC && u[i + 2] >= 0x90 && u[i + 2] <= 0x99) {
            len = 3; // ０-９
            return char('0' + (u[i + 2] - 0x90));
        }
        return 0;
    };
    std::size_t len = 0;
    char c = peek(len);
    if (c == '&' && i + 1 < n && (u[i + 1] == 'H' || u[i + 1] == 'h' || u[i + 1] == 'O' || u[i + 1] == 'o')) {
        const int base = (u[i + 1] == 'H' || u[i + 1] == 'h') ? 16 : 8;
        i += 2;
        long long v = 0;
        int digits = 0;
        while (i < n) {
            const char d = char(u[i]);
            int k = d >= '0' && d <= '9' ? d - '0' : (d >= 'a' && d <= 'f') ? d - 'a' + 10 : (d >= 'A' && d <= 'F') ? d - 'A' + 10 : 99;
            if (k >= base)
                break;
            v = v * base + k;
            ++digits;
            ++i;
        }
        skipSpace();
        out = double(v);
        return digits > 0 && i == n;
    }
    if (c == '+' || c == '-') {
        buf.push_back(c);
        i += len;
        skipSpace();
    }
    int digits = 0;
    bool point = false;
    while ((c = peek(len)) != 0) {
        if (c >= '0' && c <= '9') {
            buf.push_back(c);
            ++digits;
        } else if (c == ',' && !point && digits > 0) {
            // thousands separator
        } else if (c == '.' && !point) {
            buf.push_back('.');
            point = true;
        } else {
            break;
        }
        i += len;
    }
    if (!digits)
        return false;
    c = peek(len);
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
        std::size_t save = i;
        std::string exp = "e";
        i += len;
        c = peek(len);
        if (c == '+' || c == '-') {
            exp.push_back(c);
            i += len;
        }
        int ed = 0;
        while ((c = peek(len)) >= '0' && c <= '9') {
            exp.push_back(c);
            ++ed;
            i += len;
        }
        if (ed)
            buf += exp;
        else
            i = save;
    }
    skipSpace();
    if (i != n)
        return false;
    out = std::strtod(buf.c_str(), nullptr);
    return std::isfinite(out);
}

bool numberOf(sqlite3_value* v, double& out) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT: {
        Text t;
        textOf(v, t);
        return parseNumber(t.s, t.n, out);
    }
    default:
        return false;
    }
}

// ---- dates ----

enum class DateRead { Null, Ok, NotDate };

DateRead dateOf(sqlite3_value* v, DateTime& dt) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return DateRead::Null;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return JetDate::fromSerial(sqlite3_value_double(v), dt) ? DateRead::Ok : DateRead::NotDate;
    default: {
        Text t;
        textOf(v, t);
        return JetDate::parse(t.s, t.n, dt) ? DateRead::Ok : DateRead::NotDate;
    }
    }
}

void resultDate(sqlite3_context* ctx, const DateTime& dt) {
    char buf[20];
    JetDate::writeCanonical(dt, buf);
    sqlite3_result_text(ctx, buf, 19, SQLITE_TRANSIENT);
}

DateTime nowDateTime() {
    const QDateTime now = Clock::now();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

void resultQString(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// ---- the functions ----

void fnLike(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        pattern = new LikePattern(LikePattern::compile(qtext(argv[0])));
        sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0)); // may have been freed at once
        if (!pattern) {
            const LikePattern once = LikePattern::compile(qtext(argv[0]));
            if (!once.isValid())
                return fail(ctx, kJetSyntaxError, once.errorText().toUtf8().constData());
            Text t;
            textOf(argv[1], t);
            return sqlite3_result_int(ctx, once.matchUtf8(t.s, t.n) ? -1 : 0);
        }
    }
    if (!pattern->isValid())
        return fail(ctx, kJetSyntaxError, pattern->errorText().toUtf8().constData());
    Text t;
    textOf(argv[1], t);
    sqlite3_result_int(ctx, pattern->matchUtf8(t.s, t.n) ? -1 : 0);
}

// a & b: Null counts as "", but Null & Null is Null.
void fnCat(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Text a, b;
    const bool ha = textOf(argv[0], a), hb = textOf(argv[1], b);
    if (!ha && !hb)
        return sqlite3_result_null(ctx);
    std::string out;
    out.reserve(a.n + b.n);
    out.append(a.s ? a.s : "", a.n);
    out.append(b.s ? b.s : "", b.n);
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// a + b where an operand may be text: two texts concatenate, a Null gives Null.
void fnAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int ta = sqlite3_value_type(argv[0]), tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const bool textA = ta == SQLITE_TEXT || ta == SQLITE_BLOB, textB = tb == SQLITE_TEXT || tb == SQLITE_BLOB;
    if (!textA || !textB) {
        if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
            sqlite3_int64 r;
            if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
                return sqlite3_result_int64(ctx, r);
        }
        double x, y;
        if (numberOf(argv[0], x) && numberOf(argv[1], y)) {
            const double sum = x + y;
            if (sum == std::trunc(sum) && std::fabs(sum) < 9e15)
                return sqlite3_result_int64(ctx, sqlite3_int64(sum));
            return sqlite3_result_double(ctx, sum);
        }
        if (!textA && !textB)
            return fail(ctx, kJetTypeMismatch, kTypeMismatch);
    }
    Text a, b;
    textOf(argv[0], a);
    textOf(argv[1], b);
    std::string out(a.s, a.n);
    out.append(b.s, b.n);
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// Byte offset after 'units' UTF-16 units of s (a surrogate pair is not split).
std::size_t offsetOfUnits(const Text& t, long long units) {
    std::size_t i = 0;
    long long used = 0;
    const auto* u = reinterpret_cast<const unsigned char*>(t.s);
    while (i < t.n) {
        const int w = u[i] >= 0xF0 ? 2 : 1;
        if (used + w > units)
            break;
        used += w;
        i += utf8::sequenceLength(u[i]);
    }
    return std::min(i, t.n);
}

bool countArg(sqlite3_context* ctx, sqlite3_value* v, long long& out, bool& isNull) {
    isNull = sqlite3_value_type(v) == SQLITE_NULL;
    if (isNull)
        return true;
    double d;
    if (!numberOf(v, d)) {
        fail(ctx, kJetTypeMismatch, kTypeMismatch);
        return false;
    }
    out = std::llround(d);
    if (out < 0) {
        fail(ctx, kJetBadCall, kBadCall);
        return false;
    }
    return true;
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Text t;
    long long n = 0;
    bool nullN;
    if (!countArg(ctx, argv[1], n, nullN))
        return;
    if (!textOf(argv[0], t) || nullN)
        return sqlite3_result_null(ctx);
    sqlite3_result_text(ctx, t.s, int(offsetOfUnits(t, n)), SQLITE_TRANSIENT);
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Text t;
    long long n = 0;
    bool nullN;
    if (!countArg(ctx, argv[1], n, nullN))
        return;
    if (!textOf(argv[0], t) || nullN)
        return sqlite3_result_null(ctx);
    const long long total = (long long)utf8::utf16Length(reinterpret_cast<const unsigned char*>(t.s), t.n);
    const std::size_t from = n >= total ? 0 : offsetOfUnits(t, total - n);
    sqlite3_result_text(ctx, t.s + from, int(t.n - from), SQLITE_TRANSIENT);
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Text t;
    long long start = 0, len = -1;
    bool nullStart, nullLen = false;
    if (!countArg(ctx, argv[1], start, nullStart))
        return;
    if (argc > 2 && !countArg(ctx, argv[2], len, nullLen))
        return;
    if (!nullStart && start < 1)
        return fail(ctx, kJetBadCall, kBadCall);
    if (!textOf(argv[0], t) || nullStart || nullLen)
        return sqlite3_result_null(ctx);
    const std::size_t from = offsetOfUnits(t, start - 1);
    Text rest;
    rest.s = t.s + from;
    rest.n = t.n - from;
    const std::size_t bytes = len < 0 ? rest.n : offsetOfUnits(rest, len);
    sqlite3_result_text(ctx, rest.s, int(bytes), SQLITE_TRANSIENT);
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Text t;
    if (!textOf(argv[0], t))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, sqlite3_int64(utf8::utf16Length(reinterpret_cast<const unsigned char*>(t.s), t.n)));
}

void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double d;
    sqlite3_result_int(ctx, numberOf(argv[0], d) ? -1 : 0);
}

QString formatNumber(double v, QStringView fmt) {
    // The first section only: literal text around one run of 0 # , . placeholders.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == u'0' || c == u'#' || ((c == u',' || c == u'.') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        } else if (c == u';') {
            break;
        } else if (first >= 0) {
            break;
        }
    }
    if (first < 0)
        return QString::fromStdString(cstr(v));
    const QStringView spec = fmt.mid(first, last - first + 1);
    const qsizetype dot = spec.indexOf(u'.');
    const QStringView intPart = dot < 0 ? spec : spec.left(dot);
    const QStringView fracPart = dot < 0 ? QStringView() : spec.mid(dot + 1);
    const bool group = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));
    QString num = QString::number(std::fabs(v), 'f', maxFrac);
    QString ip = num, fp;
    if (const qsizetype p = num.indexOf(u'.'); p >= 0) {
        ip = num.left(p);
        fp = num.mid(p + 1);
    }
    while (fp.size() > minFrac && fp.endsWith(u'0'))
        fp.chop(1);
    if (ip == u"0" && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    if (group)
        for (qsizetype k = ip.size() - 3; k > 0; k -= 3)
            ip.insert(k, u',');
    QString out = fmt.left(first).toString();
    const auto nonZero = [](const QString& digits) {
        for (QChar c : digits)
            if (c >= u'1' && c <= u'9')
                return true;
        return false;
    };
    if (v < 0 && (nonZero(ip) || nonZero(fp)))
        out.append(u'-');
    out += ip;
    if (!fp.isEmpty() || (dot >= 0 && minFrac > 0))
        out += u'.' + fp;
    qsizetype tail = last + 1;
    const qsizetype semi = fmt.indexOf(u';', tail);
    out += fmt.mid(tail, semi < 0 ? -1 : semi - tail);
    return out;
}

// FORMAT of a text: a date in the format's date codes, a number in its number
// placeholders, anything else unchanged.
QByteArray formatText(const Text& t, const ConstText& format) {
    const QString& fmt = format.text;
    DateTime dt;
    if (format.dateCodes && JetDate::parse(t.s, t.n, dt))
        return JetDate::format(dt, fmt).toUtf8();
    double d;
    if (!fmt.isEmpty() && !format.dateCodes && parseNumber(t.s, t.n, d))
        return formatNumber(d, fmt).toUtf8();
    return QByteArray(t.s, qsizetype(t.n)); // not a date: unchanged
}

void resultBytes(sqlite3_context* ctx, const char* s, std::size_t n) {
    sqlite3_result_text(ctx, s, int(n), SQLITE_TRANSIENT);
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    ConstText* kept = argc > 1 ? keptConstText(ctx, argv, 1) : nullptr;
    const ConstText format = kept ? ConstText{kept->text, kept->dateCodes, {}}
                             : argc > 1 ? readConstText(argv[1])
                                        : ConstText();
    const QString& fmt = format.text;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const double v = sqlite3_value_double(argv[0]);
        if (fmt.isEmpty()) {
            const std::string s = cstr(v);
            return sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
        }
        DateTime dt;
        if (format.dateCodes && JetDate::fromSerial(v, dt))
            return resultQString(ctx, JetDate::format(dt, fmt));
        return resultQString(ctx, formatNumber(v, fmt));
    }
    Text t;
    textOf(argv[0], t);
    if (!kept || type != SQLITE_TEXT) {
        const QByteArray out = formatText(t, format);
        return resultBytes(ctx, out.constData(), std::size_t(out.size()));
    }
    CallMemo& memo = kept->memoOf();
    std::string key(t.s, t.n);
    if (const auto it = memo.texts.find(key); it != memo.texts.end())
        return resultBytes(ctx, it->second.data(), it->second.size());
    const QByteArray out = formatText(t, format);
    if (memo.texts.size() >= CallMemo::kLimit)
        memo.texts.clear();
    const auto& stored = memo.texts.emplace(std::move(key), out.toStdString()).first->second;
    resultBytes(ctx, stored.data(), stored.size());
}

void fnDateDiff(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Two texts under a kept interval: the result may be known from an earlier row.
    ConstText* kept = nullptr;
    std::string key;
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_type(argv[1]) == SQLITE_TEXT
        && sqlite3_value_type(argv[2]) == SQLITE_TEXT && (kept = keptConstText(ctx, argv, 0))) {
        CallMemo& memo = kept->memoOf();
        const std::string_view other(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])),
                                     std::size_t(sqlite3_value_bytes(argv[2])));
        if (memo.other != other) {
            memo.other = other;
            memo.numbers.clear();
        }
        key.assign(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])), std::size_t(sqlite3_value_bytes(argv[1])));
        if (const auto it = memo.numbers.find(key); it != memo.numbers.end())
            return sqlite3_result_int64(ctx, it->second);
    }
    DateTime a, b;
    const DateRead ra = dateOf(argv[1], a), rb = dateOf(argv[2], b);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return fail(ctx, kJetBadCall, kBadCall);
    if (ra == DateRead::Null || rb == DateRead::Null)
        return sqlite3_result_null(ctx);
    if (ra != DateRead::Ok || rb != DateRead::Ok)
        return fail(ctx, kJetTypeMismatch, kTypeMismatch);
    long long out;
    if (!JetDate::diff(kept ? kept->text : constText(ctx, argv, 0).text, a, b, out))
        return fail(ctx, kJetBadCall, kBadCall);
    if (kept) {
        CallMemo& memo = kept->memoOf();
        if (memo.numbers.size() >= CallMemo::kLimit)
            memo.numbers.clear();
        memo.numbers.emplace(std::move(key), out);
    }
    sqlite3_result_int64(ctx, out);
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    DateTime dt;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return fail(ctx, kJetBadCall, kBadCall);
    const DateRead r = dateOf(argv[2], dt);
    if (r == DateRead::Null || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    double n;
    if (r != DateRead::Ok || !numberOf(argv[1], n))
        return fail(ctx, kJetTypeMismatch, kTypeMismatch);
    if (!JetDate::add(constText(ctx, argv, 0).text, n, dt))
        return fail(ctx, kJetBadCall, kBadCall);
    resultDate(ctx, dt);
}

// jet_memo(sql, value, now, date): the result of the statement part sql (a SELECT of
// one expression, ?1 the column's value, ?2 and ?3 the statement's Now and Date), kept
// by the value. The translation writes it around a part that reads one text column and
// constants only (JetSqlTranslator::seal), so a result depends on the part's text, the
// value, Now and Date alone: the connection keeps the results of its recent parts for
// the next runs, which use them while their Now and Date are the same (the statements
// of a matching run that start within one second).
struct MemoResults {
    struct Result {
        int type = SQLITE_NULL;
        sqlite3_int64 i = 0;
        double d = 0;
        std::string s;
    };
    // Keys are looked up by their bytes without making a string first.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const noexcept { return std::hash<std::string_view>{}(k); }
    };
    static constexpr std::size_t kLimit = 4096; // entries before the results start afresh
    std::string constants[2]; // the Now and Date (type and bytes) the kept results hold for
    std::unordered_map<std::string, Result, Hash, std::equal_to<>> results;
};

// The parts a connection keeps results for, by their text (the function's user data).
struct MemoStore {
    static constexpr std::size_t kParts = 32; // parts before the store starts afresh
    std::unordered_map<std::string, std::shared_ptr<MemoResults>, MemoResults::Hash, std::equal_to<>> parts;

    std::shared_ptr<MemoResults> take(std::string_view sql) {
        if (const auto it = parts.find(sql); it != parts.end())
            return it->second;
        if (parts.size() >= kParts)
            parts.clear(); // a run still holding its part keeps it through its own pointer
        return parts.emplace(std::string(sql), std::make_shared<MemoResults>()).first->second;
    }
};

// A part during one run of its statement: the kept results and, once a value is missing,
// the part as a small statement of its own.
struct MemoPart {
    using Result = MemoResults::Result;
    std::shared_ptr<MemoResults> kept;
    sqlite3_stmt* stmt = nullptr;

    MemoPart() = default;
    MemoPart(const MemoPart&) = delete;
    MemoPart& operator=(const MemoPart&) = delete;
    ~MemoPart() { sqlite3_finalize(stmt); }
};

void resultOf(sqlite3_context* ctx, const MemoPart::Result& r) {
    switch (r.type) {
    case SQLITE_INTEGER: return sqlite3_result_int64(ctx, r.i);
    case SQLITE_FLOAT: return sqlite3_result_double(ctx, r.d);
    case SQLITE_TEXT: return sqlite3_result_text(ctx, r.s.data(), int(r.s.size()), SQLITE_TRANSIENT);
    case SQLITE_BLOB: return sqlite3_result_blob(ctx, r.s.data(), int(r.s.size()), SQLITE_TRANSIENT);
    default: return sqlite3_result_null(ctx);
    }
}

// The type and bytes of v as one key, in buf when it fits, else in spill.
std::string_view keyOf(sqlite3_value* v, char (&buf)[256], std::string& spill) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return "N";
    const auto* bytes = static_cast<const char*>(type == SQLITE_BLOB ? sqlite3_value_blob(v) : sqlite3_value_text(v));
    const std::size_t n = std::size_t(sqlite3_value_bytes(v));
    const char tag = char('0' + type);
    if (n + 1 <= sizeof buf) {
        buf[0] = tag;
        if (n)
            std::memcpy(buf + 1, bytes, n);
        return {buf, n + 1};
    }
    spill.assign(1, tag);
    spill.append(bytes, n);
    return spill;
}

// Runs the part once for the row's value; false (and the error given) when it fails.
bool runPart(sqlite3_context* ctx, MemoPart& part, sqlite3_value** argv, MemoPart::Result& out) {
    sqlite3* db = sqlite3_context_db_handle(ctx);
    if (!part.stmt) {
        const auto* sql = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        if (!sql || sqlite3_prepare_v2(db, sql, sqlite3_value_bytes(argv[0]), &part.stmt, nullptr) != SQLITE_OK) {
            sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
            return false;
        }
    }
    sqlite3_stmt* st = part.stmt;
    const int params = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= std::min(params, 3); ++i)
        sqlite3_bind_value(st, i, argv[i]);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_reset(st);
        sqlite3_result_error(ctx, message.c_str(), -1);
        return false;
    }
    out.type = sqlite3_column_type(st, 0);
    switch (out.type) {
    case SQLITE_INTEGER: out.i = sqlite3_column_int64(st, 0); break;
    case SQLITE_FLOAT: out.d = sqlite3_column_double(st, 0); break;
    case SQLITE_TEXT:
        out.s.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), std::size_t(sqlite3_column_bytes(st, 0)));
        break;
    case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(sqlite3_column_blob(st, 0));
        out.s.assign(b ? b : "", std::size_t(sqlite3_column_bytes(st, 0)));
        break;
    }
    default: break;
    }
    sqlite3_reset(st);
    return true;
}

void fnMemo(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* part = static_cast<MemoPart*>(sqlite3_get_auxdata(ctx, 0));
    if (!part) {
        auto made = std::make_unique<MemoPart>();
        auto* store = static_cast<MemoStore*>(sqlite3_user_data(ctx));
        made->kept = store && sqlite3_value_type(argv[0]) == SQLITE_TEXT
                         ? store->take({reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                        std::size_t(sqlite3_value_bytes(argv[0]))})
                         : std::make_shared<MemoResults>();
        sqlite3_set_auxdata(ctx, 0, made.release(), [](void* p) { delete static_cast<MemoPart*>(p); });
        part = static_cast<MemoPart*>(sqlite3_get_auxdata(ctx, 0));
        if (!part) { // SQLite keeps nothing for this call: run the part on its own
            MemoPart once;
            MemoPart::Result r;
            if (runPart(ctx, once, argv, r))
                resultOf(ctx, r);
            return;
        }
    }
    MemoResults& kept = *part->kept;
    char buf[256];
    std::string spill;
    for (int c = 0; c < 2; ++c) {
        const std::string_view now = keyOf(argv[2 + c], buf, spill);
        if (now != kept.constants[c]) {
            kept.constants[c].assign(now);
            kept.results.clear();
        }
    }
    const std::string_view key = keyOf(argv[1], buf, spill);
    if (const auto it = kept.results.find(key); it != kept.results.end())
        return resultOf(ctx, it->second);
    std::string stored(key);
    MemoPart::Result r;
    if (!runPart(ctx, *part, argv, r))
        return;
    if (kept.results.size() >= MemoResults::kLimit)
        kept.results.clear();
    resultOf(ctx, kept.results.emplace(std::move(stored), std::move(r)).first->second);
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, nowDateTime()); }

void fnDate(sqlite3_context* ctx, int, sqlite3_value**) {
    DateTime dt = nowDateTime();
    dt.hour = dt.minute = dt.second = 0;
    resultDate(ctx, dt);
}

// A value bound for a Date column: canonical text, or the conversion error.
void fnToDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    DateTime dt;
    switch (dateOf(argv[0], dt)) {
    case DateRead::Null: return sqlite3_result_null(ctx);
    case DateRead::Ok: return resultDate(ctx, dt);
    case DateRead::NotDate: return fail(ctx, kJetConversionError, kConversion);
    }
}

// A value bound for a Boolean column: -1 for any non-zero value, 0 for zero.
void fnToBool(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    double d;
    if (numberOf(argv[0], d))
        return sqlite3_result_int(ctx, d != 0 ? -1 : 0);
    const QString s = qtext(argv[0]).trimmed();
    for (const char* t : {"true", "yes", "on"})
        if (s.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return sqlite3_result_int(ctx, -1);
    for (const char* f : {"false", "no", "off"})
        if (s.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return sqlite3_result_int(ctx, 0);
    fail(ctx, kJetConversionError, kConversion);
}

int collate(void*, int na, const void* a, int nb, const void* b) {
    return TextCollation::compareUtf8(static_cast<const char*>(a), std::size_t(na), static_cast<const char*>(b),
                                      std::size_t(nb));
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

struct FunctionDef {
    const char* name;
    int args;
    Fn fn;
    bool deterministic;
};

const FunctionDef kFunctions[] = {
    {"like", 2, fnLike, true},
    {"jet_cat", 2, fnCat, true},
    {"jet_add", 2, fnAdd, true},
    {"jet_left", 2, fnLeft, true},
    {"jet_right", 2, fnRight, true},
    {"jet_mid", 2, fnMid, true},
    {"jet_mid", 3, fnMid, true},
    {"jet_len", 1, fnLen, true},
    {"jet_isnumeric", 1, fnIsNumeric, true},
    {"jet_format", 1, fnFormat, true},
    {"jet_format", 2, fnFormat, true},
    {"jet_datediff", 3, fnDateDiff, true},
    {"jet_dateadd", 3, fnDateAdd, true},
    // Deterministic for SQLite: worked out once per run of a statement (Jet reads the
    // clock once per query), never once per row.
    {"jet_now", 0, fnNow, true},
    {"jet_date", 0, fnDate, true},
    {"jet_todate", 1, fnToDate, true},
    {"jet_tobool", 1, fnToBool, true},
    {"jet_memo", 4, fnMemo, false},
};

} // namespace

void registerJetFunctions(sqlite3* db) {
    int rc = sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, collate, nullptr);
    for (const FunctionDef& f : kFunctions) {
        if (rc != SQLITE_OK)
            break;
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (f.fn == fnMemo) // its store lives as long as the connection (freed also when this fails)
            rc = sqlite3_create_function_v2(db, f.name, f.args, flags, new MemoStore, f.fn, nullptr, nullptr,
                                            [](void* p) { delete static_cast<MemoStore*>(p); });
        else
            rc = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        throw DbError(3000, QStringLiteral("SQL 関数を登録できませんでした。"), QStringLiteral("registerJetFunctions"), rc);
}

std::optional<FunctionError> parseFunctionError(const char* message) {
    if (!message || std::strncmp(message, "jet:", 4) != 0)
        return std::nullopt;
    char* end = nullptr;
    const long number = std::strtol(message + 4, &end, 10);
    if (!end || *end != ':' || number <= 0)
        return std::nullopt;
    return FunctionError{int(number), QString::fromUtf8(end + 1)};
}

} // namespace ldb
