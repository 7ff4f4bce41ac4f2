/*
 * Turns the search window's plain condition values into one WHERE phrase for the property query.
 * BuildWherePhrase picks the condition tabs or the quick search by the tab number, and both feed a
 * Phrase, which supplies WHERE and AND. The term helpers return an empty text for an unused
 * condition, and Phrase drops it. Typed amounts are read by readNumber and typed words are quoted
 * by quoteText before they enter the SQL. A phrase that grows past the limits is reported to the
 * user, emptied and marked as refused.
 */
#include "property/search/EstWherePhrase.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "core/data/cRoomConverter.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "platform/text/VbString.h"

namespace EstWherePhrase {

namespace {

using ldb::sqltext::quoteText;

// The ideographic space U+3000 separates the words of a text condition. An ordinary blank does not
// split, so two words with a plain blank between them are searched as one.
const QChar kWideSpace(0x3000);

// Joins terms: " WHERE " before the first, " AND " before the others.
class Phrase {
public:
    // Empty means the condition is unused, so a helper's result can be added without a test at the
    // call. Terms are joined by AND, which binds tighter than OR, so a term containing OR has to
    // bring its own parentheses.
    void add(const QString& term) {
        if (term.isEmpty())
            return;
        m_text += m_text.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        m_text += term;
    }
    // A term that brings its own leading blank, written after " WHERE" or " AND".
    void addBlankLed(const QString& term) {
        // There is no check for an empty term here: it would leave a bare keyword in the phrase,
        // so the caller tests its value first.
        m_text += m_text.isEmpty() ? QStringLiteral(" WHERE") : QStringLiteral(" AND");
        m_text += term;
    }
    // Appended as it is, no keyword.
    void append(const QString& text) { m_text += text; }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

bool blankAfterTrim(const QString& text) { return VbString::Trim(text).isEmpty(); }

// The words of a text split at ideographic spaces, empty words dropped.
QStringList words(const QString& text) { return text.split(kWideSpace, Qt::SkipEmptyParts); }

// (first OP second OP ...) of one term per word; "" when there is no word.
QString joinWords(const QString& text, const QString& op, const std::function<QString(const QString&)>& termOf) {
    // Two words A and B with the operator " AND " become (termA AND termB). A single word gets the
    // parentheses too, so the result can stand beside other terms whatever the operator is.
    QString out;
    for (const QString& w : words(text))
        out += (out.isEmpty() ? QStringLiteral("(") : op) + termOf(w);
    if (!out.isEmpty())
        out += u')';
    return out;
}

// In an Access LIKE pattern * stands for any run of characters, so the word may occur anywhere in
// the column. Brackets are escaped because [ would open a character class.
QString contains(const QString& column, const QString& word) {
    return column + QStringLiteral(" LIKE ") + quoteText(QStringLiteral("*") + ldb::sqltext::escapeLikeBracket(word) + QStringLiteral("*"));
}

// The table a correlated subquery names for a class pattern.
QString tableOf(int classPattern) {
    // The name has to be the table the outer statement reads, because the subqueries tie their
    // rows to it by 物件番号. Patterns 0 and 8 share one table and all other patterns use the second.
    return classPattern == 0 || classPattern == 8 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
}

QString buildingTerm(const QString& table) {
    // Keeps the properties that have no row in 棟物件, so one already tied to a building is left out.
    return QStringLiteral("(NOT EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=") + table + QStringLiteral(".物件番号))");
}

// ---- check lists ----

QString codeTerm(const QString& column, const QString& shortCode, bool negate, const QString& ending) {
    // In an Access LIKE pattern # stands for any one digit, so an unticked position does not
    // matter: "0101" becomes "#1#1" and asks for a 1 at both places. Negated it becomes "#0#0", a
    // 0 at both places. The 0s are replaced before the 1s turn into 0, otherwise the negated
    // places would become wildcards as well. A code without a 1 chooses nothing and gives no term.
    QString code = shortCode;
    code.replace(u'0', u'#');
    if (!code.contains(u'1'))
        return {};
    if (negate)
        code.replace(u'1', u'0');
    // With the ending * a stored code may be longer than the pattern; without it the lengths have
    // to agree.
    return column + QStringLiteral(" LIKE ") + quoteText(code + ending);
}

// ---- line and stations ----

// " AND 徒歩n<=w AND 徒歩n IS NOT NULL" or the 距離 form.
QString walkPart(const EstSrchConditions& c, const QString& n) {
    // n is the slot suffix, so 10 in slot 2 gives 徒歩2<=10. The second test of each form keeps out
    // rows without a usable value: NULL for 徒歩, -1 and below for 距離, which would otherwise pass as
    // very near.
    const QString w = numberText(c.walk);
    if (c.range == u"徒歩")
        return QStringLiteral(" AND 徒歩") + n + QStringLiteral("<=") + w + QStringLiteral(" AND 徒歩") + n
               + QStringLiteral(" IS NOT NULL");
    // The other entry of cobRange is 距離; its text names the column.
    return QStringLiteral(" AND 距離") + n + QStringLiteral("<=") + w + QStringLiteral(" AND 距離") + n
           + QStringLiteral(">-1");
}

// Zero, negative and NULL all count as no bus ride. The parentheses keep the OR apart from the
// ANDs around it.
QString noBus(const QString& n) {
    return QStringLiteral("(バス") + n + QStringLiteral("<=0 OR バス") + n + QStringLiteral(" IS NULL)");
}

QString slotBlock(const std::array<QString, 3>& slotTerms) {
    return QStringLiteral("((") + slotTerms[0] + QStringLiteral(") OR (") + slotTerms[1] + QStringLiteral(") OR (") + slotTerms[2]
           + QStringLiteral("))");
}

// Column suffixes of the three station slots of a property: 沿線表示番号, 沿線表示番号2 and 沿線表示番号3.
const std::array<QString, 3> kSlots = {QString(), QStringLiteral("2"), QStringLiteral("3")};

void addLineTerms(Phrase& p, const EstSrchConditions& c) {
    if (c.trainIndex >= 1) {
        const int s1 = c.station1Index, s2 = c.station2Index;
        // Station bounds as display numbers, one less than the combo index. Indexes 5 and 2 give 1
        // to 4 whichever was picked first. The second station alone runs from the start of the
        // line (0); the first alone has no upper bound.
        std::optional<int> from, to;
        if (s1 >= 1 && s2 >= 1) {
            from = std::min(s1, s2) - 1;
            to = std::max(s1, s2) - 1;
        } else if (s2 >= 1) {
            from = 0;
            to = s2 - 1;
        } else if (s1 >= 1) {
            from = s1 - 1;
        }
        std::array<QString, 3> slotTerms;
        // Line, stations, bus and walk are tested together within one slot, and the slots are then
        // joined by OR. One and the same station therefore has to meet them all: the line of slot
        // 1 cannot pair with the walk of slot 2.
        for (size_t i = 0; i < 3; ++i) {
            const QString& n = kSlots[i];
            QString s = QStringLiteral("沿線表示番号") + n + u'=' + QString::number(c.trainIndex - 1);
            if (from)
                s += QStringLiteral(" AND 駅表示番号") + n + QStringLiteral(">=") + QString::number(*from);
            if (to)
                s += QStringLiteral(" AND 駅表示番号") + n + QStringLiteral("<=") + QString::number(*to);
            if (c.bus == u"不可")
                s += QStringLiteral(" AND ") + noBus(n);
            if (!c.walk.isEmpty())
                s += walkPart(c, n);
            slotTerms[i] = s;
        }
        p.add(slotBlock(slotTerms));
        return;
    }

    // Without a chosen line the zone query stands in its place, and the bus and walk conditions
    // apply to any slot that holds a line, tested by 沿線表示番号>-1.
    p.add(c.zoneQuery);
    std::array<QString, 3> slotTerms;
    for (size_t i = 0; i < 3; ++i) {
        const QString& n = kSlots[i];
        const QString line = QStringLiteral("沿線表示番号") + n + QStringLiteral(">-1");
        QString s;
        if (c.bus == u"不可")
            s = line + QStringLiteral(" AND ") + noBus(n);
        else if (c.bus == u"可")
            s = line;
        // With 不可 and a walk limit the line test appears twice in the slot, which does not change
        // the rows found.
        if (!c.walk.isEmpty()) {
            if (!s.isEmpty())
                s += QStringLiteral(" AND ");
            s += line + walkPart(c, n);
        }
        slotTerms[i] = s;
    }
    // The three slot terms differ in the column suffix alone, so an empty first one means that all
    // are empty.
    if (!slotTerms[0].isEmpty())
        p.add(slotBlock(slotTerms));
}

// ---- money, layout, size, floor ----

QString rentTerm(const EstSrchConditions& c) {
    // Charges and parking are added inside the SQL, so the bounds test the total. An amount of -1
    // or below counts as 0: rent 50000, charges 3000 and parking -1 are compared as 53000. The
    // parentheses go on only when there is a sum.
    QString column = QStringLiteral("賃料");
    if (c.includeCharges)
        column += QStringLiteral("+IIF(共益費_管理費>-1,共益費_管理費,0)");
    if (c.includeParking)
        column += QStringLiteral("+IIF(駐車場料金>-1,駐車場料金,0)");
    if (column.contains(u'+'))
        column = u'(' + column + u')';
    return BuildMoneyRange(column, c.rentFrom, c.rentTo);
}

// A half goes to the even neighbour, as in VB: 2.5 gives 2 and 3.5 gives 4. An empty text gives 0.
int roomsOf(const QString& text) { return int(VbConvert::roundHalfEven(readNumber(text))); }

void addLayoutTerms(Phrase& p, const EstSrchConditions& c, cRoomConverter& rooms) {
    // A code below 1 means that end was not chosen. Codes 7 and 4 give the range 4 to 7. The first
    // alone has no upper bound; the second alone starts at 1, which leaves out rows whose 間取番号 is
    // 0.
    const int c1 = rooms.GetMadoriCode(roomsOf(c.rooms1), c.madori1);
    const int c2 = rooms.GetMadoriCode(roomsOf(c.rooms2), c.madori2);
    int from = 0, to = 0;
    if (c1 >= 1 && c2 >= 1) {
        from = std::min(c1, c2);
        to = std::max(c1, c2);
    } else if (c1 >= 1) {
        from = c1;
    } else if (c2 >= 1) {
        from = 1;
        to = c2;
    }
    if (from > 0)
        p.addBlankLed(QStringLiteral(" 間取番号>=") + QString::number(from));
    if (to > 0)
        p.addBlankLed(QStringLiteral(" 間取番号<=") + QString::number(to));
}

// A filled box sets a bound even when it reads as 0, unlike addNumberBound. The money flag decides
// whether "1,200" is read as 1200 or as 1.
void addBound(Phrase& p, const QString& term, const QString& text, bool money) {
    if (!text.isEmpty())
        p.add(term + numberText(text, money));
}

// Where 階迄 is 0 the property is tested by 階 alone, otherwise by the range from 階 to 階迄. Index 3
// (second floor) thus finds 階=2 with 階迄=0 as well as a property running from 1 to 4.
QString floorTerm(int index) {
    switch (index) {
    case 1: return QStringLiteral("(階<0 OR 階迄<0)");
    case 2: return QStringLiteral("((階=1 AND 階迄=0) OR (階<=1 AND 階迄>=1))");
    case 3: return QStringLiteral("((階=2 AND 階迄=0) OR (階<=2 AND 階迄>=2))");
    case 4: return QStringLiteral("((階>=3 AND 階迄=0) OR (階<>0 AND 階迄>=3))");
    case 5: return QStringLiteral("(階<>0 AND 階迄<>0)");
    default: return {};
    }
}

QString unitTerm(const QString& column, const QString& amount, const QString& unit) {
    // Amount and unit work as a pair, since the same number means different things in different
    // units. If either is empty the condition is dropped.
    if (amount.isEmpty() || unit.isEmpty())
        return {};
    return column + u'=' + numberText(amount) + QStringLiteral(" AND ") + column + QStringLiteral("単位=") + quoteText(unit);
}

// ---- dates ----

// The western year of an era code: S, H, R by the era table; other letters as H.
int eraCodeYear(const QString& code) {
    // Up to two digits after the letter are read: "H20" gives 20, which is 2008 in the Heisei era.
    // Missing digits read as 0.
    const int n = int(readNumber(code.mid(1, 2)));
    const Era::Entry* era = code.isEmpty() ? nullptr : Era::fromCodeLetter(code.at(0));
    if (!era)
        era = Era::fromCodeLetter(u'H');
    return Era::westernYear(*era, n);
}

void addBuiltTerms(Phrase& p, const EstSrchConditions& c) {
    // 西暦築年月 is compared as yyyy/mm text, which sorts like the date. Without a month the lower
    // bound ends in 00, below January, so rows stored with month 00 are found too; the upper bound
    // ends in 12 and covers the whole year.
    if (!c.tikuYearFrom.isEmpty()) {
        const QString month = c.tikuMonthFrom.isEmpty() ? QStringLiteral("00") : c.tikuMonthFrom;
        p.add(QStringLiteral("西暦築年月>=")
              + quoteText(QString::number(eraCodeYear(c.tikuYearFrom)) + u'/' + month));
    }
    if (!c.tikuYearTo.isEmpty()) {
        const QString month = c.tikuMonthTo.isEmpty() ? QStringLiteral("12") : c.tikuMonthTo;
        p.add(QStringLiteral("西暦築年月<=") + quoteText(QString::number(eraCodeYear(c.tikuYearTo)) + u'/' + month));
    }
}

QString nyukyoTerm() {
    // The date is compared as text, so today is written year first with padded parts. Empty dates
    // are shut out explicitly because an empty text sorts before any date; rows marked 即時 need no
    // date at all.
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    return QStringLiteral("(((引渡時期='' OR 引渡時期='期日指定') AND 引渡年月<>'' AND 引渡年月<") + quoteText(today)
           + QStringLiteral(") OR (引渡時期='即時'))");
}

QString kakuninTerm(const EstSrchConditions& c) {
    // A number added to NOW counts days in Access: 7 asks for a date after this moment and at most
    // seven days ahead. Without a number any date from now on will do.
    switch (c.kakuninOption) {
    case 1: return QStringLiteral("確認予定日<NOW");
    case 2:
        if (c.kakuninDays.isEmpty())
            return QStringLiteral("確認予定日>=NOW");
        return QStringLiteral("確認予定日<=NOW+") + numberText(c.kakuninDays) + QStringLiteral(" AND 確認予定日>NOW");
    default: return {};
    }
}

// Counts the months from the built month to now. A missing text, or one that is not seven
// characters long, is replaced by 1900/01, so such a building counts as very old instead of
// upsetting the date functions. Month 00 is taken as January.
const QString kAgeMonths = QStringLiteral(
    "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '' , '1900/01', IIF(LEN(西暦築年月) <> 7 ,'1900/01' ,"
    "IIF(RIGHT(西暦築年月, 2) = '00', LEFT(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now)");

QString ageTerm(const EstSrchConditions& c) {
    // The tick for new buildings wins over a number of years. 2.5 years become a limit of 30
    // months; an empty, zero or negative number gives no term.
    if (c.shinchiku)
        return kAgeMonths + QStringLiteral(" < 12");
    const double years = readNumber(c.chikunensu);
    if (years > 0)
        return kAgeMonths + QStringLiteral(" <= ") + VbFormat::Str(years * 12);
    return {};
}

// A date box as the window formats it: the year in four digits, month and day in two;
// an empty box stays empty, a text that is no number stays as it is (it is quoted).
QString boxText(const QString& text, const char16_t* pattern) {
    if (text.isEmpty())
        return text;
    // The padding matters because the parts are later compared as text: "5" becomes "05", which
    // sorts before "10".
    return VbFormat::Format(QVariant(text), QStringView(pattern));
}

struct DateForms {
    QString year, month, dayFrom, dayTo, suffixFrom, suffixTo, closing;
};

QString dateForm(const QString& column, const char* pattern) {
    return QStringLiteral("FORMAT(") + column + QStringLiteral(",\"") + QString::fromLatin1(pattern) + QStringLiteral("\")");
}

DateForms formsOf(const QString& column, bool editDate, bool closing) {
    DateForms f;
    f.year = dateForm(column, "yyyy");
    f.month = dateForm(column, "yyyy/mm");
    // The edit date carries a time. A lower bound of 2024/05/10 is compared with "2024/05/10
    // 00:00:00". For the upper bound the column is cut to the day, and "2024/05/10" sorts before
    // "2024/05/10 23:59:59", so the whole last day is included.
    f.dayFrom = dateForm(column, editDate ? "yyyy/mm/dd hh:mm:ss" : "yyyy/mm/dd");
    f.dayTo = dateForm(column, "yyyy/mm/dd");
    if (editDate) {
        f.suffixFrom = QStringLiteral(" 00:00:00");
        f.suffixTo = QStringLiteral(" 23:59:59");
    }
    // Shuts out rows whose date text is empty. Such a text sorts below every date and could slip
    // under an upper bound given alone.
    if (closing)
        f.closing = QStringLiteral(" AND ") + column + QStringLiteral("<>''");
    return f;
}

void addDateRange(Phrase& p, const EstSrchConditions::DateRange& range, const DateForms& f) {
    bool added = false;
    for (int i = 0; i < 2; ++i) {
        const QString op = i == 0 ? QStringLiteral(">=") : QStringLiteral("<=");
        const QString y = boxText(range[size_t(i)].year, u"0000");
        const QString m = boxText(range[size_t(i)].month, u"00");
        const QString d = boxText(range[size_t(i)].day, u"00");
        // The year decides: without it this bound is skipped even when month and day are filled. A
        // day without a month is ignored, and the year alone is compared.
        if (y.isEmpty())
            continue;
        QString term;
        if (!m.isEmpty() && !d.isEmpty())
            term = (i == 0 ? f.dayFrom : f.dayTo) + op
                   + quoteText(y + u'/' + m + u'/' + d + (i == 0 ? f.suffixFrom : f.suffixTo));
        else if (!m.isEmpty())
            term = f.month + op + quoteText(y + u'/' + m);
        else
            term = f.year + op + quoteText(y);
        p.add(term);
        added = true;
    }
    // The closing part brings its own AND, so it may follow only when a bound was written;
    // otherwise it could stand with no term before it.
    if (added)
        p.append(f.closing);
}

QString moneyTerm(const EstSrchConditions& c) {
    // The text stops inside the EXISTS subquery, so date tests can still be put into it. Each
    // return that uses it closes both the subquery and the outer parenthesis.
    const QString head = QStringLiteral("EXISTS (SELECT * FROM 価格履歴マスタ WHERE 価格履歴マスタ.物件No=")
                         + tableOf(c.classPattern) + QStringLiteral(".物件番号");
    if (c.moneyIndex == 2)
        return QStringLiteral("(NOT ") + head + QStringLiteral("))");
    if (c.moneyIndex != 1)
        return {};
    QString term = u'(' + head;
    // With no year on either side, having any price history row is enough. When both bounds are
    // given they sit in one subquery, so a single history row has to meet both.
    if (!c.money[0].year.isEmpty() || !c.money[1].year.isEmpty()) {
        const QString notNull = QStringLiteral(" AND 日付 IS NOT NULL");
        for (int i = 0; i < 2; ++i) {
            const QString op = i == 0 ? QStringLiteral(">=") : QStringLiteral("<=");
            const QString y = boxText(c.money[size_t(i)].year, u"0000");
            const QString m = boxText(c.money[size_t(i)].month, u"00");
            const QString d = boxText(c.money[size_t(i)].day, u"00");
            // One NULL test serves both bounds, which is why the text built so far is searched for
            // it before adding.
            if ((!y.isEmpty() || !m.isEmpty() || !d.isEmpty()) && !term.contains(notNull))
                term += notNull;
            if (y.isEmpty())
                continue;
            if (!m.isEmpty() && !d.isEmpty())
                term += QStringLiteral(" AND FORMAT(日付,\"yyyy/mm/dd\")") + op + quoteText(y + u'/' + m + u'/' + d);
            else if (!m.isEmpty())
                term += QStringLiteral(" AND FORMAT(日付,\"yyyy/mm\")") + op + quoteText(y + u'/' + m);
            else
                term += QStringLiteral(" AND FORMAT(日付,\"yyyy\")") + op + quoteText(y);
        }
    }
    return term + QStringLiteral("))");
}

// ---- publication, flags, lists, texts ----

QString choice(int index, const QString& first, const QString& second) {
    // Combo indexes other than 1 and 2 give an empty text, which Phrase::add drops as no
    // condition.
    return index == 1 ? first : index == 2 ? second : QString();
}

QString kokaiTerm(int itemData) {
    switch (itemData) {
    case 1: return QStringLiteral("公開オプション=0");
    case 2: return QStringLiteral("公開オプション=1");
    case 3: return QStringLiteral("公開オプション=2");
    case 4: return QStringLiteral("(公開オプション=0 OR 公開オプション=2)");
    case 5: return QStringLiteral("(公開オプション=0 OR 公開オプション=1)");
    case 6: return QStringLiteral("(公開オプション=1 OR 公開オプション=2)");
    case 7: return QStringLiteral("公開オプション=3");
    default: return {};
    }
}

// Compares the whole value without wildcards, so the entry has to equal what the column stores.
QString listTerm(const QString& column, const QString& text) {
    return text.isEmpty() ? QString() : column + u'=' + quoteText(text);
}

QString webCommentTerm(const EstSrchConditions& c) {
    const auto both = [](const QString& w) {
        return u'(' + contains(QStringLiteral("Webコメント"), w) + QStringLiteral(" OR ")
               + contains(QStringLiteral("携帯Webコメント"), w) + u')';
    };
    // A word counts when either of the two comment columns has it. Several words joined by AND may
    // therefore be spread over both columns.
    if (blankAfterTrim(c.webComment))
        return {};
    if (c.webComment.contains(kWideSpace))
        return joinWords(c.webComment, u' ' + c.connect3 + u' ', both);
    return both(c.webComment);
}

QString googleMapTerm(int index, const QString& table) {
    const QString sub = QStringLiteral("EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=") + table
                        + QStringLiteral(".物件番号");
    // Choice 1 needs a position row that is published. Choice 2 takes an unpublished row and also
    // a property with no row in 緯度経度マスタ. The shared text ends inside its subquery, so each use
    // adds the closing parenthesis.
    if (index == 1)
        return u'(' + sub + QStringLiteral(" AND GoogleMap公開=TRUE))");
    if (index == 2)
        return QStringLiteral("((") + sub + QStringLiteral(" AND GoogleMap公開=FALSE))") + QStringLiteral(" OR ")
               + QStringLiteral("(NOT ") + sub + QStringLiteral(")))");
    return {};
}

QString youtubeTerm(int option) {
    // An id can be absent as NULL or as an empty text, and a comparison with '' does not catch
    // NULL, so both are tested.
    if (option == 1)
        return QStringLiteral("(YoutubeID IS NULL OR YoutubeID='')");
    if (option == 2)
        return QStringLiteral("(YoutubeID IS NOT NULL AND YoutubeID<>'')");
    return {};
}

// ---- address, name, agent, number ----

QString addressTerm(const QString& text) {
    if (blankAfterTrim(text))
        return {};
    // The two address columns are joined before the comparison, so a word running across their
    // border is found. Several words must all occur, in any order.
    const auto one = [](const QString& w) { return contains(QStringLiteral("住所1&住所2"), w); };
    if (text.contains(kWideSpace))
        return joinWords(text, QStringLiteral(" AND "), one);
    return one(text);
}

QString nameTerm(const QString& text) {
    if (blankAfterTrim(text))
        return {};
    // Name and reading are tested per word, so one word may match 物件名 while the next matches
    // 物件名フリガナ.
    const auto one = [](const QString& w) {
        return u'(' + contains(QStringLiteral("物件名"), w) + QStringLiteral(" OR ") + contains(QStringLiteral("物件名フリガナ"), w)
               + u')';
    };
    if (text.contains(kWideSpace))
        return joinWords(text, QStringLiteral(" AND "), one);
    return one(text);
}

QString agentTerm(const EstSrchConditions& c) {
    // Types 1 and 3 search by the held number and ignore the typed name; without a number they
    // give no term. The other types look for the typed words in both agent name columns, joined by
    // connect2.
    if (c.agentType == 1 || c.agentType == 3) {
        if (c.agentNumber <= 0)
            return {};
        return (c.agentType == 1 ? QStringLiteral("元付業者No=") : QStringLiteral("オーナーNo="))
               + QString::number(c.agentNumber);
    }
    if (blankAfterTrim(c.gyousya))
        return {};
    const auto one = [](const QString& w) {
        return u'(' + contains(QStringLiteral("元付業者名"), w) + QStringLiteral(" OR ") + contains(QStringLiteral("客付業者名"), w)
               + u')';
    };
    if (c.gyousya.contains(kWideSpace))
        return joinWords(c.gyousya, u' ' + c.connect2 + u' ', one);
    return one(c.gyousya);
}

void addNumberBound(Phrase& p, const QString& term, const QString& text) {
    // Empty, zero, negative and unreadable texts set no bound here.
    if (readNumber(text) > 0)
        p.add(term + numberText(text));
}

// ---- the two tabs ----

void buildConditionTabs(Phrase& p, const EstSrchConditions& c, cRoomConverter& rooms) {
    // The trailing numbers are the condition rows that EstSrchConditions refers to. AND joins the
    // terms, so their order shapes the text of the phrase but not the set of rows found.
    const QString table = tableOf(c.classPattern);
    p.add(codeTerm(QStringLiteral("種目コード"), c.syumokuCode, c.syumokuNot, QString()));           // 1
    p.add(codeTerm(QStringLiteral("特選コード"), c.tokusenCode, c.tokusenNot, QStringLiteral("*"))); // 2
    addLineTerms(p, c);                                                                              // 3
    p.add(rentTerm(c));                                                                              // 4
    addLayoutTerms(p, c, rooms);                                                                     // 5
    addBound(p, QStringLiteral("坪賃料>="), c.tuboChinFrom, true);                                    // 6
    addBound(p, QStringLiteral("坪賃料<="), c.tuboChinTo, true);
    addBound(p, QStringLiteral("入居費用>="), c.nyukyohiFrom, true);                                  // 7
    addBound(p, QStringLiteral("入居費用<="), c.nyukyohiTo, true);
    p.add(BuildAreaRange(QStringLiteral("面積㎡"), c.areaFrom, c.areaTo, c.areaUnit));                // 8
    addBuiltTerms(p, c);                                                                             // 9
    if (c.nyukyo)                                                                                    // 10
        p.add(nyukyoTerm());
    p.add(floorTerm(c.floorIndex));                                                                  // 11
    p.add(unitTerm(QStringLiteral("礼金"), c.reikin, c.reikinUnit));                                  // 12
    p.add(unitTerm(QStringLiteral("敷金"), c.sikikin, c.sikikinUnit));
    p.add(unitTerm(QStringLiteral("保証金"), c.hosyou, c.hosyouUnit));
    p.add(addressTerm(c.address));                                                                   // 13
    if (!blankAfterTrim(c.yubin))                                                                    // 14
        p.add(contains(QStringLiteral("郵便番号"), c.yubin));
    p.add(codeTerm(QStringLiteral("特色コード"), c.tokusyokuCode, c.tokusyokuNot, QStringLiteral("*"))); // 15
    p.add(BuildWordTerm(QStringLiteral("特色"), c.tokusyokuWords, c.connect1));                       // 16
    p.add(BuildMatchTerm(QStringLiteral("小学校区"), c.syougaku, c.schoolMatchIndex));                // 17
    p.add(BuildMatchTerm(QStringLiteral("中学校区"), c.chuugaku, c.schoolMatchIndex));
    addBound(p, QStringLiteral("車長>="), c.syatyo, false);                                           // 18
    addBound(p, QStringLiteral("車幅>="), c.syahaba, false);
    addBound(p, QStringLiteral("車高>="), c.syako, false);
    addBound(p, QStringLiteral("重量>="), c.zyuryo, false);
    p.add(choice(c.hpUpIndex, QStringLiteral("HP公開=True"), QStringLiteral("HP公開=False")));         // 19
    p.add(kokaiTerm(c.bukkenKokai));                                                                  // 20
    p.add(listTerm(QStringLiteral("区分"), c.rank));                                                  // 21
    p.add(choice(c.adPermitIndex, QStringLiteral("広告可=True"), QStringLiteral("広告可=False")));     // 22
    p.add(choice(c.portalIndex, QStringLiteral("ポータル公開='1'"), QStringLiteral("ポータル公開='0'"))); // 23
    p.add(listTerm(QStringLiteral("タイプ"), c.heyaType));                                            // 24
    p.add(listTerm(QStringLiteral("建物構造"), c.kouzou));                                            // 25
    p.add(listTerm(QStringLiteral("物件担当者"), c.tantousha));                                       // 26
    if (!c.chukai.isEmpty())                                                                          // 27
        p.add(QStringLiteral("仲介手数料 =") + numberText(c.chukai) + QStringLiteral(" AND 仲介手数料単位 = ")
              + quoteText(c.chukaiUnit));
    p.add(choice(c.meyasuIndex, QStringLiteral("めやす表示=True"), QStringLiteral("めやす表示=False")));  // 28
    p.add(nameTerm(c.bukken));                                                                        // 29
    p.add(agentTerm(c));                                                                              // 30
    p.add(BuildWordTerm(QStringLiteral("メモ"), c.memo, c.connect));                                  // 31
    addNumberBound(p, QStringLiteral("物件番号>="), c.bukkenNoFrom);                                  // 32
    addNumberBound(p, QStringLiteral("物件番号<="), c.bukkenNoTo);
    if (!c.bukkenCode.isEmpty())                                                                      // 33
        p.add(contains(QStringLiteral("物件コード"), c.bukkenCode));
    p.add(kakuninTerm(c));                                                                            // 34
    p.add(ageTerm(c));                                                                                // 35
    // The search for empty confirmation dates replaces the 確認日 range, since no row could satisfy
    // both.
    if (c.kakuEmpty)                                                                                  // 36
        p.add(QStringLiteral(" (確認日 IS NULL or 確認日='' )"));
    else
        addDateRange(p, c.kaku, formsOf(QStringLiteral("確認日"), false, true));
    addDateRange(p, c.tou, formsOf(QStringLiteral("登録日"), false, true));                          // 37
    // Only this column is compared with a time of day, hence the first flag. Like 成約日 below, it
    // goes without the closing test for empty text.
    addDateRange(p, c.hen, formsOf(QStringLiteral("編集日"), true, false));                          // 38
    addDateRange(p, c.sei, formsOf(QStringLiteral("成約日"), false, false));                         // 39
    p.add(googleMapTerm(c.googleMapIndex, table));                                                    // 40
    p.add(moneyTerm(c));                                                                              // 41
    p.add(webCommentTerm(c));                                                                         // 42
    if (c.commentEmpty)                                                                               // 43
        p.add(QStringLiteral("(Webコメント = '' OR Webコメント IS NULL OR 携帯Webコメント = '' OR 携帯Webコメント IS NULL)"));
    if (!blankAfterTrim(c.genkyo))                                                                    // 44
        p.add(QStringLiteral("現況=") + quoteText(c.genkyo));
    addBound(p, QStringLiteral("評価点>="), c.evaluationFrom, true);                                  // 45
    addBound(p, QStringLiteral("評価点<="), c.evaluationTo, true);
    if (c.zisya)                                                                                      // 46
        p.add(QStringLiteral("自社=True"));
    // Index 0 (なし) negates the chosen image codes: the ticked places must then hold 0 instead of
    // 1.
    p.add(codeTerm(QStringLiteral("画像有無コード"), c.gazouCode, c.gazouIndex == 0, QString()));     // 47
    // A 画像公開方式 of 3 satisfies either choice.
    p.add(choice(c.gazoKokaiIndex, QStringLiteral("(画像公開方式=1 OR 画像公開方式=3)"),              // 48
                 QStringLiteral("(画像公開方式=2 OR 画像公開方式=3)")));
    for (size_t i = 0; i < 3; ++i)                                                                    // 49
        p.add(BuildMatchTerm(QStringLiteral("フリー") + QString::number(i + 1), c.free[i], c.freeMatchIndex[i]));
    p.add(BuildWordTerm(QStringLiteral("フリーテキスト"), c.freeText, c.connect4));                   // 50
    p.add(youtubeTerm(c.youtubeOption));                                                              // 51
    if (c.buildingMode)                                                                               // 52
        p.add(buildingTerm(table));
    // Patterns 1 to 3 stand for one class and 4 to 6 for a pair; pattern 5, for example, takes
    // classes 1 and 3. Other values add no class term.
    switch (c.classPattern) {                                                                          // 53
    case 1: case 2: case 3: p.add(QStringLiteral("物件分類=") + QString::number(c.classPattern)); break;
    case 4: p.add(QStringLiteral("(物件分類=1 OR 物件分類=2)")); break;
    case 5: p.add(QStringLiteral("(物件分類=1 OR 物件分類=3)")); break;
    case 6: p.add(QStringLiteral("(物件分類=2 OR 物件分類=3)")); break;
    default: break;
    }
}

void buildQuickTab(Phrase& p, const EstSrchConditions& c) {
    // A held agent number narrows the quick search as well, joined by AND to the entered values.
    if ((c.agentType == 1 || c.agentType == 3) && c.agentNumber > 0)
        p.add((c.agentType == 1 ? QStringLiteral(" 元付業者No=") : QStringLiteral(" オーナーNo="))
              + QString::number(c.agentNumber));
    QString rows;
    for (const QString& v : c.quickValues) {
        // For kind 0 the values "12", "x" and "15" give (物件番号=12 OR 物件番号=15). The skip comes
        // before the parenthesis or OR is written, so a dropped entry leaves no loose operator.
        // Kind 1 compares the whole code, and the remaining kind matches the beginning of レインズ番号.
        const std::optional<qint32> number = c.quickKind == 0 ? propertyNumber(v) : std::nullopt;
        if (c.quickKind == 0 && !number)
            continue;
        rows += rows.isEmpty() ? QStringLiteral("(") : QStringLiteral(" OR ");
        switch (c.quickKind) {
        case 0: rows += QStringLiteral("物件番号=") + QString::number(*number); break;
        case 1: rows += QStringLiteral("物件コード= ") + quoteText(v); break;
        default: rows += QStringLiteral("レインズ番号 LIKE ") + quoteText(ldb::sqltext::escapeLikeBracket(v) + u'*'); break;
        }
    }
    if (!rows.isEmpty())
        p.add(rows + u')');
    // The quick search reports class pattern 8, for which tableOf gives this same table, so the
    // two have to be changed together.
    if (c.buildingMode)
        p.add(buildingTerm(QStringLiteral("T_取扱物件")));
}

} // namespace

double readNumber(const QString& text, bool money) {
    QString t = text;
    // Commas are removed only for money, and only when the whole text is accepted as a number.
    // "1,200" then gives 1200; without the money flag reading stops at the comma and gives 1.
    if (money && t.contains(u',') && VbConvert::parseNumber(t))
        t.remove(u',');
    qsizetype i = 0;
    while (i < t.size() && (t.at(i) == u' ' || t.at(i) == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    bool point = false, digits = false;
    // Reads the leading number and ignores what follows, much like Val in VB: "12.5万" gives 12.5.
    // A second point ends the number, so "1.2.3" gives 1.2.
    for (; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch >= u'0' && ch <= u'9')
            digits = true;
        else if (ch == u'.' && !point)
            point = true;
        else
            break;
    }
    // A sign or a point without any digit reads as 0, just as an empty text does.
    if (!digits)
        return 0;
    bool ok = false;
    const double v = t.mid(start, i - start).toDouble(&ok);  // C locale: '.' is the point
    // A number too large for a double also becomes 0, so no infinity is written into the
    // statement.
    return ok && std::isfinite(v) ? v : 0;
}

// The SQL receives the number that was read, not the text of the box: "10分" leaves just 10.
QString numberText(const QString& text, bool money) { return VbFormat::Str(readNumber(text, money)); }

QString BuildMoneyRange(const QString& column, const QString& from, const QString& to) {
    // "50,000" and "80,000" on 賃料 ask for 賃料 from 50000 to 80000, both ends included. The ends are
    // not swapped, so a lower end above the upper one finds nothing.
    QString term;
    if (!from.isEmpty())
        term = column + QStringLiteral(">=") + numberText(from, true);
    if (!to.isEmpty()) {
        if (!term.isEmpty())
            term += QStringLiteral(" AND ");
        term += column + QStringLiteral("<=") + numberText(to, true);
    }
    return term;
}

QString BuildAreaRange(const QString& column, const QString& from, const QString& to, int unit) {
    // With neither unit selected (-1) it is unclear what the numbers measure, so the whole
    // condition is dropped.
    if (unit != 0 && unit != 1)
        return {};
    // Tsubo to square metres by the program's one factor, the one the register stores
    // areas with, so that a bound of 10 tsubo finds a property entered as 10 tsubo.
    const auto value = [&](const QString& text) {
        const double v = readNumber(text);
        return VbFormat::Str(unit == 1 ? SysLib::TsuboToSquareMeters(v) : v);
    };
    QString term;
    if (!from.isEmpty())
        term = column + QStringLiteral(">=") + value(from);
    if (!to.isEmpty()) {
        if (!term.isEmpty())
            term += QStringLiteral(" AND ");
        term += column + QStringLiteral("<=") + value(to);
    }
    return term;
}

QString BuildWordTerm(const QString& column, const QString& text, const QString& connector) {
    if (blankAfterTrim(text))
        return {};
    // The connector is written between the words only when an ideographic space occurs; a single
    // word needs neither connector nor parentheses.
    if (text.contains(kWideSpace))
        return joinWords(text, u' ' + connector + u' ', [&](const QString& w) { return contains(column, w); });
    return contains(column, text);
}

QString BuildMatchTerm(const QString& column, const QString& text, int mode) {
    if (blankAfterTrim(text))
        return {};
    // Mode 0 finds a part of the column, and several words are alternatives (OR), unlike the AND
    // used for address and name. Mode 1 compares the entire text: no * is added, and an
    // ideographic space stays part of it.
    if (mode == 0) {
        if (text.contains(kWideSpace))
            return joinWords(text, QStringLiteral(" OR "),
                             [&](const QString& w) { return u'(' + contains(column, w) + u')'; });
        return contains(column, text);
    }
    if (mode == 1)
        return column + QStringLiteral(" LIKE ") + quoteText(ldb::sqltext::escapeLikeBracket(text));
    return {};
}

Result BuildWherePhrase(const EstSrchConditions& c, cRoomConverter& rooms) {
    Result r;
    Phrase p;
    // A tab number outside 1 to 5 builds no condition, so the phrase stays empty and classPattern
    // keeps the start value of Result.
    if (c.tab >= 1 && c.tab <= 4) {
        buildConditionTabs(p, c, rooms);
        r.classPattern = c.classPattern;
    } else if (c.tab == 5) {
        buildQuickTab(p, c);
        r.classPattern = 8;
    }
    // For agent type 2 the own-company tick is also passed on as an index; the other types leave
    // agentIndex as it was.
    if (c.agentType == 2)
        r.agentIndex = c.zisya ? 1 : 0;

    r.where = p.text();
    // A phrase of exactly kMaxLength characters still passes, while a count equal to kMaxAndTerms
    // is refused. The refused flag lets the caller tell this emptied phrase from a search without
    // conditions, which is also empty.
    if (r.where.size() > kMaxLength || mShellKt::CountAndTerms(r.where) >= kMaxAndTerms) {
        MsgBox::show(QStringLiteral("検索条件が複雑すぎます！\n検索条件を減らしてください"), MsgBox::vbOKOnly | MsgBox::vbExclamation);
        r.where.clear();
        r.refused = true;
    }
    return r;
}

// Any entry that is not a number gives no term: nothing of it may reach the statement.
std::optional<qint32> propertyNumber(const QString& value) {
    const QString t = value.trimmed();
    // Nine digits reach at most 999999999, which fits a qint32, so toInt cannot overflow. Signs,
    // points and full-width digits fail the check below; "007" gives 7.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    return t.toInt();
}

} // namespace EstWherePhrase
