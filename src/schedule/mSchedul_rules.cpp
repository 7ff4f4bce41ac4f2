// The rule engine of mSchedul: entries generated from the schedule rules of
// ルールマスタ<n>, fixed-condition dates, timing texts, month lengths, actions by name,
// and applying the rules that react to an event to one customer.
#include "schedule/mSchedul.h"

#include <optional>

#include "core/log/DeferredMessage.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/RecordNumbers.h"
#include "core/shellkt/StoreTables.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "schedule/IRuleApplyDialog.h"
#include "schedule/IRuleStepmails.h"

namespace mSchedul {

namespace {

const QString kSeparator = QStringLiteral(" ==> ");

QString schedTable() { return StoreTables::name(QStringLiteral("スケジュールマスタ")); }
QString ruleTable() { return StoreTables::name(QStringLiteral("ルールマスタ")); }
QString actionTable() { return StoreTables::name(QStringLiteral("アクションマスタ")); }

QString dayText(QDate d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
QString todayText() { return dayText(Clock::today()); }

[[noreturn]] void typeMismatch() { throw VbError(13, VbError::describe(13), QStringLiteral("mSchedul")); }

// A whole number given as text, parsed before it reaches a statement (else 13).
qint64 wholeNumber(const QString& text) {
    const std::optional<double> n = VbConvert::parseNumber(text.trimmed());
    if (!n || *n != double(qint64(*n)))
        typeMismatch();
    return qint64(*n);
}

// The rule's target with the customer appended as a parsed number.
QString targetOf(const QString& targetSql, const QString& custNo) {
    if (custNo.isEmpty())
        return targetSql;
    return targetSql + QStringLiteral(" AND 顧客番号=") + QString::number(wholeNumber(custNo));
}

// The customer's date columns a fixed condition may start from.
bool isAnchor(const QString& name) {
    static const QStringList anchors = {
        QStringLiteral("登録日"),         QStringLiteral("売約日"),         QStringLiteral("成約日"),
        QStringLiteral("最終メール送信日"), QStringLiteral("最終帯送信日"),   QStringLiteral("最終図面送信日"),
        QStringLiteral("最終間取送信日"),   QStringLiteral("最終写真送信日"), QStringLiteral("最終原紙送信日"),
        QStringLiteral("最終地図送信日"),   QStringLiteral("最終FAX送信日")};
    return anchors.contains(name);
}

// "<count> <unit>" split at its first blank; the DateAdd interval of the unit.
struct Offset {
    QString count;
    QString interval;
};
std::optional<Offset> parseOffset(const QString& offset) {
    const qsizetype blank = offset.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    const QString unit = offset.mid(blank + 1);
    Offset o{offset.left(blank), {}};
    if (unit == QStringLiteral("日後"))
        o.interval = QStringLiteral("d");
    else if (unit == QStringLiteral("週間後"))
        o.interval = QStringLiteral("ww");
    else if (unit == QStringLiteral("ヶ月後"))
        o.interval = QStringLiteral("m");
    else if (unit == QStringLiteral("年後"))
        o.interval = QStringLiteral("yyyy");
    else
        return std::nullopt;
    return o;
}

// The anchor date (a date text, two-digit years included) plus the offset, or nothing
// for an empty anchor date or an offset of no known form. A count that is no whole
// number or an anchor text that is no date raises 13.
std::optional<QString> addOffset(const QString& anchorDate, const QString& offset) {
    const std::optional<Offset> o = parseOffset(offset);
    if (!o || anchorDate.trimmed().isEmpty())
        return std::nullopt;
    const qint64 count = wholeNumber(o->count);
    const std::optional<QDateTime> start = VbDate::CDate(anchorDate.trimmed());
    if (!start)
        typeMismatch();
    const QDate result = VbDate::DateAdd(o->interval, count, start->date());
    if (!result.isValid())
        return std::nullopt;
    return dayText(result);
}

// The date of a fixed condition for the current row of a target recordset.
std::optional<QString> fixedDate(const QString& condition, const ldb::Recordset& customer) {
    const qsizetype at = condition.indexOf(kSeparator);
    if (at < 0)
        return std::nullopt;
    const QString anchor = condition.left(at);
    if (!isAnchor(anchor))
        return std::nullopt;
    return addOffset(customer[anchor].text(), condition.mid(at + kSeparator.size()));
}

// The kind of a rule row (種別); -1 when the field is Null or no number.
int kindOf(const ldb::Recordset& rule) {
    const std::optional<double> n = VbConvert::parseNumber(rule[u"種別"].text().trimmed());
    return n ? int(*n) : -1;
}

// The dates of a weekly or monthly rule inside month (first day first) from today on.
QStringList periodicDates(const ldb::Recordset& rule, int kind, QDate first, const QString& lastText) {
    const QString today = todayText();
    QStringList candidates;
    if (kind == 0) {
        const QString days = rule[u"指定曜日"].text();
        for (int pos = 1; pos <= 7 && pos <= days.size(); ++pos) {
            if (days[pos - 1] != QLatin1Char('1'))
                continue;
            // Qt counts Monday 1 to Sunday 7; position 1 is Sunday.
            const int weekday = pos == 1 ? 7 : pos - 1;
            const QDate firstOfDay = first.addDays((weekday - first.dayOfWeek() + 7) % 7);
            for (int week = 0; week < 5; ++week)
                candidates << dayText(firstOfDay.addDays(7 * week));
        }
    } else if (kind == 1) {
        const std::optional<double> day = VbConvert::parseNumber(rule[u"指定日"].text().trimmed());
        // A day outside 1..31 names no day of any month.
        if (day && *day == double(int(*day)) && *day >= 1 && *day <= 31)
            candidates << first.toString(QStringLiteral("yyyy/MM/")) + QStringLiteral("%1").arg(int(*day), 2, 10, QLatin1Char('0'));
    }
    QStringList accepted;
    for (const QString& d : candidates)
        if (d >= today && d <= lastText)
            accepted << d;
    return accepted;
}

} // namespace

void ApplyRule(ldb::Recordset& rule, const QString& month, bool keep, const QString& custNo, const QString& sentNos) {
    if (!rule.isSet() || !rule.isOpen() || rule.eof() || rule.bof())
        return;
    const qint64 ruleNo = rule[u"ルールNo"].toLong();
    const QString target = rule[u"対象SQL"].text();
    const QString query = target.isEmpty() ? QString() : targetOf(target, custNo);
    const QVariant onlyCustomer = custNo.isEmpty() ? QVariant() : QVariant(wholeNumber(custNo));

    ldb::Database db;
    OpenIfNone own(db);
    // The write lock comes first: nobody numbers an entry between our maximum and our insert.
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    if (!keep) {
        QString sql = QStringLiteral("DELETE FROM ") + schedTable()
                      + QStringLiteral(" WHERE ルールNo = ? AND 予定日 >= ? AND (対応日 IS NULL OR 対応日 = '')");
        QVariantList params{ruleNo, todayText()};
        if (onlyCustomer.isValid()) {
            sql += QStringLiteral(" AND 顧客番号 = ?");
            params << onlyCustomer;
        }
        db.execute(sql, params);
    }
    if (query.isEmpty()) {
        tx.commit();
        return;
    }

    const int kind = kindOf(rule);
    const bool periodic = kind == 0 || kind == 1;
    // Weekly and monthly dates are the same for every customer.
    QStringList periodDates;
    if (periodic) {
        const QDate first(int(VbConvert::parseNumber(month.left(4)).value_or(0)),
                          int(VbConvert::parseNumber(month.right(2)).value_or(0)), 1);
        const std::int16_t last = GetMonthDays(month.left(4), month.right(2));
        if (first.isValid() && last > 0)
            periodDates = periodicDates(rule, kind, first,
                                        month + QStringLiteral("/") + QStringLiteral("%1").arg(last, 2, 10, QLatin1Char('0')));
    }
    const QString condition = rule[u"固定条件"].text();

    ldb::Recordset customers = db.openRecordset(query, ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(customers);
    for (; !customers.eof(); customers.moveNext()) {
        QStringList dates;
        if (periodic) {
            dates = periodDates;
        } else if (kind == 2) {
            if (const std::optional<QString> d = fixedDate(condition, customers))
                dates << *d;
        }
        if (dates.isEmpty())
            continue;
        const std::int32_t customer = std::int32_t(customers[u"顧客番号"].toLong());
        for (const QString& d : dates)
            InsertRuleSchedul(rule, db, customer, d, sentNos);
    }
    customers.close();
    tx.commit();
}

void InsertRuleSchedul(ldb::Recordset& rule, ldb::Database& db, std::int32_t custNo, const QString& date,
                       const QString& sentNos) {
    const int kind = kindOf(rule);
    const qint64 ruleNo = rule[u"ルールNo"].toLong();
    // On its own the numbering and the write hold the write lock together; inside a
    // caller's transaction (ApplyRule) that one covers them.
    std::optional<ldb::Transaction> tx;
    if (db.workspace()->depth() == 0)
        tx.emplace(db, ldb::Transaction::Start::Immediate);

    std::optional<qint64> existing;
    if (kind != 2) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT スケジュールNo, 対応日 FROM ") + schedTable()
                                                 + QStringLiteral(" WHERE 顧客番号 = ? AND ルールNo = ? AND 予定日 = ?"
                                                                  " ORDER BY スケジュールNo"),
                                             ldb::RecordsetKind::ForwardOnly, 0, {custNo, ruleNo, date});
        RecordsetCloser close(rs);
        if (!rs.eof()) {
            if (!rs[u"対応日"].text().isEmpty())
                return;  // done: stays as it is
            existing = rs[u"スケジュールNo"].toLong();
        }
    }
    qint64 number = 1;
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Max(スケジュールNo) AS 最大 FROM ") + schedTable()
                                                 + QStringLiteral(" WHERE 顧客番号 = ?"),
                                             ldb::RecordsetKind::ForwardOnly, 0, {custNo});
        RecordsetCloser close(rs);
        if (!rs.eof())
            number = rs[u"最大"].toLong(0) + 1;
    }

    const QVariantList values{ruleNo,
                              number,
                              rule[u"ルール名"].text(),
                              rule[u"指定時間"].text(),
                              rule[u"アクションNo"].toLong(0),
                              date,
                              QString(),
                              rule[u"メモ"].text(),
                              sentNos};
    if (existing) {
        QVariantList params = values;
        params << custNo << *existing;
        db.execute(QStringLiteral("UPDATE ") + schedTable()
                       + QStringLiteral(" SET ルールNo = ?, スケジュールNo = ?, スケジュール名 = ?, 指定時間 = ?, "
                                        "アクションNo = ?, 予定日 = ?, 対応日 = ?, メモ = ?, 送信物件番号 = ? "
                                        "WHERE 顧客番号 = ? AND スケジュールNo = ?"),
                   params);
    } else {
        QVariantList params{custNo};
        params << values;
        db.execute(QStringLiteral("INSERT INTO ") + schedTable()
                       + QStringLiteral(" (顧客番号, ルールNo, スケジュールNo, スケジュール名, 指定時間, アクションNo, "
                                        "予定日, 対応日, メモ, 送信物件番号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   params);
    }
    if (kind == 2) {
        const std::optional<QDateTime> start = VbDate::CDate(date);
        if (IRuleStepmails* stepmails = IRuleStepmails::instance())
            stepmails->registerRuleStepmails(db, std::int32_t(ruleNo), custNo, std::int32_t(number),
                                             start ? *start : QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    }
    if (tx)
        tx->commit();
}

bool CalcFixedRuleDate(ldb::Database& db, const QString& custNo, const QString& ruleNo, const QString& fixedCondition,
                       const QString& targetSql, QString& anchor, QString& offset, QString& date) {
    const qsizetype at = fixedCondition.indexOf(kSeparator);
    if (at < 0)
        return false;
    anchor = fixedCondition.left(at);
    offset = fixedCondition.mid(at + kSeparator.size());
    ldb::Recordset rs = db.openRecordset(targetOf(targetSql, custNo), ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    if (rs.eof())
        return false;
    date = isAnchor(anchor) ? rs[anchor].text() : QString();
    if (date.isEmpty())
        return false;
    const std::optional<QString> result = addOffset(date, offset);
    date = result.value_or(QString());
    if (!result)
        return false;
    return !RuleSchedulExists(db, custNo, ruleNo, date);
}

bool RuleSchedulExists(ldb::Database& db, const QString& custNo, const QString& ruleNo, const QString& date) {
    try {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT スケジュールNo FROM ") + schedTable()
                                                 + QStringLiteral(" WHERE 顧客番号 = ? AND ルールNo = ? AND 予定日 = ?"),
                                             ldb::RecordsetKind::ForwardOnly, 0,
                                             {wholeNumber(custNo), wholeNumber(ruleNo), date});
        RecordsetCloser close(rs);
        return !rs.eof();
    } catch (const std::exception&) {
        return false;
    }
}

bool GetRuleTimingText(ldb::Database& db, const QString& custNo, const QString& targetSql, std::int16_t kind,
                       const QString& weekdays, const QString& day, QString& timing) {
    {
        ldb::Recordset rs = db.openRecordset(targetOf(targetSql, custNo), ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        if (rs.eof())
            return false;
    }
    static const char16_t* const names[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    timing.clear();
    if (kind == 0) {
        if (weekdays.size() == 7) {
            QStringList items;
            for (int i = 0; i < 7; ++i)
                if (weekdays[i] == QLatin1Char('1'))
                    items << QString::fromUtf16(names[i]) + QStringLiteral("曜");
            timing = items.join(QStringLiteral("、"));
        }
    } else if (kind == 1) {
        timing = day + QStringLiteral("日");
    }
    return true;
}

std::int16_t GetMonthDays(const QString& year, const QString& month) {
    static const QStringList longMonths = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"),
                                           QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("10"),
                                           QStringLiteral("12")};
    static const QStringList shortMonths = {QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("09"),
                                            QStringLiteral("11")};
    if (longMonths.contains(month))
        return 31;
    if (shortMonths.contains(month))
        return 30;
    if (month == QStringLiteral("02")) {
        const std::optional<double> y = VbConvert::parseNumber(year.trimmed());
        if (!y)
            typeMismatch();
        return QDate::isLeapYear(int(*y)) ? 29 : 28;
    }
    return 0;
}

std::int16_t GetActionNo(const QString& name) {
    if (name.isEmpty())
        return 0;
    ldb::Database db;
    OpenIfNone own(db);
    // Found or added under one write lock: two users adding one name get one action.
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT アクションNo FROM ") + actionTable()
                                                 + QStringLiteral(" WHERE アクション名 = ?"),
                                             ldb::RecordsetKind::ForwardOnly, 0, {name});
        RecordsetCloser close(rs);
        if (!rs.eof()) {
            const std::int16_t found = std::int16_t(rs[u"アクションNo"].toLong());
            rs.close();
            tx.commit();
            return found;
        }
    }
    // The action counter as GetNextNo kind 2 takes it; its message about a missing
    // counter row waits until the write lock is given back.
    const qint64 taken = RecordNumbers::take(db, QStringLiteral("アクションNo"));
    const qint64 number = taken < 0 ? 0 : taken;
    if (number > 32767)
        throw VbError(6, VbError::describe(6), QStringLiteral("mSchedul"));
    constexpr qint64 kLightBlue = 0x00EEDCB0;
    db.execute(QStringLiteral("INSERT INTO ") + actionTable()
                   + QStringLiteral(" (アクションNo, アクション名, 表示色) VALUES (?, ?, ?)"),
               {number, name, kLightBlue});
    tx.commit();
    if (taken < 0)  // inside a caller's transaction: after its end
        DeferredMessage::show(DeferredMessage::workspaceOf(db), QStringLiteral("共通定義マスタが異常です！！"),
                              MsgBox::vbCritical, QStringLiteral("更新エラー"));
    return std::int16_t(number);
}

bool ScheduleRuleApply(std::int16_t mode, const QString& custNo, const QString& custName, bool applyAll,
                       const QString& anchors, const QString& sentNos) {
    // Each anchor is a literal containment test on 固定条件.
    QStringList likes;
    QVariantList params;
    if (mode == 0 || mode == 2) {
        for (const QString& a : anchors.split(QLatin1Char(','))) {
            if (a.isEmpty())
                continue;
            likes << QStringLiteral("固定条件 LIKE ?");
            params << QStringLiteral("*") + ldb::sqltext::escapeLike(a) + QStringLiteral("*");
        }
    }
    const QString anchorCondition =
        likes.isEmpty() ? QString() : QStringLiteral("(種別 = 2 AND (") + likes.join(QStringLiteral(" OR ")) + QStringLiteral("))");
    QString condition;
    if (mode == 0)
        condition = anchorCondition;
    else if (mode == 1)
        condition = QStringLiteral("種別 <= 1");
    else if (mode == 2)
        condition = anchorCondition.isEmpty() ? QStringLiteral("種別 <= 1")
                                              : anchorCondition + QStringLiteral(" OR 種別 <= 1");
    if (condition.isEmpty())
        return false;  // no anchor names no rule

    ldb::Database db;
    OpenIfNone own(db);
    QList<std::int32_t> chosen;
    {
        ldb::Recordset rules = db.openRecordset(QStringLiteral("SELECT * FROM ") + ruleTable() + QStringLiteral(" WHERE ")
                                                    + condition + QStringLiteral(" ORDER BY ルールNo"),
                                                ldb::RecordsetKind::Snapshot, 0, params);
        RecordsetCloser close(rules);
        if (rules.eof())
            return false;
        if (applyAll) {
            for (; !rules.eof(); rules.moveNext())
                chosen << std::int32_t(rules[u"ルールNo"].toLong());
        } else {
            IRuleApplyDialog* dialog = IRuleApplyDialog::instance();
            if (!dialog)
                return false;
            dialog->SetDatabase(db);
            dialog->setRuleSet(rules);
            dialog->setCustNo(custNo);
            dialog->setCustName(custName);
            if (!dialog->ShowDlg(chosen))
                return false;
        }
    }

    const QDate today = Clock::today();
    const QString thisMonth = today.toString(QStringLiteral("yyyy/MM"));
    const QString nextMonth = today.addMonths(1).toString(QStringLiteral("yyyy/MM"));
    for (const std::int32_t ruleNo : chosen) {
        ldb::Recordset rule = db.openRecordset(QStringLiteral("SELECT * FROM ") + ruleTable()
                                                   + QStringLiteral(" WHERE ルールNo = ?"),
                                               ldb::RecordsetKind::Snapshot, 0, {ruleNo});
        RecordsetCloser close(rule);
        if (rule.eof())
            continue;  // deleted meanwhile
        const QString kindText = rule[u"種別"].text().trimmed();
        const std::optional<double> kind = kindText.isEmpty() ? std::optional<double>(0) : VbConvert::parseNumber(kindText);
        if (!kind)
            typeMismatch();
        if (*kind == 0 || *kind == 1) {
            ApplyRule(rule, thisMonth, true, custNo, QString());
            ApplyRule(rule, nextMonth, true, custNo, QString());
        } else if (*kind == 2) {
            ApplyRule(rule, thisMonth, true, custNo, sentNos);
        }
    }
    return !chosen.isEmpty();
}

} // namespace mSchedul
