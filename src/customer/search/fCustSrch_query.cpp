// fCustSrch: the customer statement (MakeCustSQL) in the Jet dialect, its date checks
// (CheckSrchInput) and the birthday and date-range fragments. Every typed text reaches
// the statement only as a quoted literal (quoteText); the LIKE wildcards a user types
// ("*", "?", "#") keep their meaning, which is the search feature. Numbers typed into
// editable boxes reach it only as numbers.

#include <QDate>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/data/cSearchMemo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_dates.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/cVFCheckGrid.h"

using ldb::sqltext::quoteText;

namespace {

// 顧客種別 of the kind boxes 1..4.
constexpr int kKindCode[] = {0, 0, 3, 1, 2};

// The number a box holds: the whole trimmed text as a plain decimal number, else none.
std::optional<QString> plainNumber(const QString& text) {
    // Signs, exponents and separators do not match, so "-3" and "1e5" give none, while " 025 "
    // gives "25". At most 9 + 6 digits are accepted, which the 15 significant digits of the result
    // can hold.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,6})?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return QString::number(t.toDouble(), 'g', 15);
}

// A number as text: an integer without decimals, else up to 15 significant digits.
QString numberText(double v) {
    // 12.0 becomes "12" and 12.5 stays "12.5". The 1e15 limit keeps the conversion to qint64 in
    // range.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// Year, month and day texts of a bound as a date; nothing unless they form one.
std::optional<QDate> boundDate(const QString& y, const QString& m, const QString& d) {
    // All three texts must be whole numbers and form a real day: 2024, 02, 29 is a date, 2023, 02,
    // 29 is not.
    bool okY = false, okM = false, okD = false;
    const int year = y.trimmed().toInt(&okY), month = m.trimmed().toInt(&okM), day = d.trimmed().toInt(&okD);
    if (!okY || !okM || !okD || year < 1 || year > 9999)
        return std::nullopt;
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A birthday part as digits of the width, or empty: a picked year entry ("H04  | 1992")
// counts by its western year.
QString birthPart(QString text, int width) {
    // "H04  | 1992" leaves "1992"; a typed "1992" has no bar and is used as it stands.
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0)
        text = text.mid(bar + 1);
    text = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(text).hasMatch())
        return QString();
    // Padding matters because the value is compared as text with FORMAT output: month "4" must
    // become "04" to sort before "12".
    return QStringLiteral("%1").arg(text.toInt(), width, 10, QLatin1Char('0'));
}

} // namespace

// True only when box 1 is ticked and the other four are not, the state SetConditionLists sets at
// load. MakeCustSQL uses it to tell an untouched search from a chosen one.
bool fCustSrch::IsDefaultCustType() const {
    for (int i = 0; i < 5; ++i)
        if ((ctl<VbCheckBox>(QStringLiteral("chkType"), i)->value() == 1) != (i == 1))
            return false;
    return true;
}

// op 3 gives "=", any other value "<>": an empty value with Email and 4 gives (Email <> ""). The
// outer parentheses are part of the contract, since MakeCustSQL cuts off the first and last
// character before it joins the pieces.
QString fCustSrch::MakeBlankSQL(const QString& value, const QString& field, int op) {
    return u'(' + field + (op == 3 ? QStringLiteral(" = ") : QStringLiteral(" <> ")) +
           (value.isEmpty() ? QStringLiteral("\"\"") : quoteText(value)) + u')';
}

// Returns 2 when the date check fails, with UsingSQL and the result list untouched; 1 when no
// condition was added and the kind boxes are at their default; 0 otherwise. Both 1 and 0 have set
// UsingSQL and called listResult. It also changes the window on the way: the name boxes and the
// number boxes.
int fCustSrch::MakeCustSQL() {
    if (CheckSrchInput())
        return 2;
    // Read before anything is rebuilt and handed to listResult at the end.
    const int leftCol = resultLeftCol();
    auto txt = [this](const QString& n) { return ctl<VbTextBox>(n); };
    auto cob = [this](const QString& n) { return ctl<VbComboBox>(n); };
    auto chk = [this](const QString& n, int i) { return ctl<VbCheckBox>(n, i)->value() == 1; };

    // WHERE is always followed by a condition on 顧客種別, so each later fragment can simply start
    // with AND.
    QString sql = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" WHERE ");
    QString kinds;
    bool all = false;
    m_custSyuType = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5 && !all; ++i) {
        if (!chk(QStringLiteral("chkType"), i))
            continue;
        // Box 0 stands for all kinds and ends the loop; the other boxes then do not matter.
        if (i == 0) {
            all = true;
            break;
        }
        m_custSyuType[i] = 1;
        // Boxes 1 and 3 ticked give 顧客種別=0 OR 顧客種別=1, as the code comes from kKindCode and not
        // from the box index.
        kinds += (kinds.isEmpty() ? QStringLiteral("顧客種別=") : QStringLiteral(" OR 顧客種別=")) + QString::number(kKindCode[i]);
    }
    // No box ticked means the same as box 0: all four codes, and all five flags set.
    if (all || kinds.isEmpty()) {
        m_custSyuType = {1, 1, 1, 1, 1};
        kinds = QStringLiteral("顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3");
    }
    // AND binds tighter than OR, so without the parentheses the later conditions would apply to
    // the last kind alone.
    if (kinds.contains(QStringLiteral("OR")))
        kinds = u'(' + kinds + u')';
    sql += kinds;
    // Kept to see at the end whether any condition was added.
    const QString base = sql;

    // A typed "[" is a character of the pattern; "*", "?" and "#" keep their meaning.
    auto like = [](const QString& column, const QString& pattern) {
        return QStringLiteral(" AND ") + column + QStringLiteral(" Like ") + quoteText(ldb::sqltext::escapeLikeBracket(pattern));
    };
    auto compare = [](const QString& column, const QString& op, const QString& text) {
        return QStringLiteral(" AND ") + column + op + quoteText(text);
    };
    // 1 staff
    if (const QString t = cob(QStringLiteral("cmbTanto"))->text(); !t.isEmpty())
        sql += like(QStringLiteral("担当者"), u'*' + t + u'*');
    // 2-4 name or reading
    const bool byName = cob(QStringLiteral("cobKanzi"))->text() == u"氏名";
    // The search also brings the name boxes into line with the selected mode: the input method of
    // the first box, and whether the second box and its label show.
    txt(QStringLiteral("TxSimei1"))->setImeMode(byName ? kImeHiragana : kImeKatakanaHalf);
    ctl(QStringLiteral("TxSimei2"))->setVisible(!byName);
    ctl(QStringLiteral("Lab氏名"))->setVisible(!byName);
    const QString name1 = txt(QStringLiteral("TxSimei1"))->text(), name2 = txt(QStringLiteral("TxSimei2"))->text();
    if (byName) {
        if (!name1.trimmed().isEmpty())
            sql += QStringLiteral(" AND ") + cSearchMemo::SearchMemo(name1.trimmed(), QStringLiteral("氏名"), 2, 1);
    } else {
        // A reading is searched as a text range from the first box to the second; either bound may
        // be missing.
        if (!name1.isEmpty())
            sql += compare(QStringLiteral("氏名フリガナ"), QStringLiteral(" >="), name1);
        if (!name2.isEmpty())
            sql += compare(QStringLiteral("氏名フリガナ"), QStringLiteral(" <="), name2);
    }
    // 5-8 customer number or code
    const bool codeMode = cob(QStringLiteral("cmbCustNoCode"))->text() != u"顧客番号" && ConfigSetting.CCodeMode != 0;
    // Side 0 is the lower bound, side 1 the upper. Codes are compared as quoted text, numbers as
    // bare numbers.
    for (int side = 0; side < 2; ++side) {
        VbTextBox* box = txt(side == 0 ? QStringLiteral("TxKyakuNo1") : QStringLiteral("TxKyakuNo2"));
        const QString op = side == 0 ? QStringLiteral(">=") : QStringLiteral("<=");
        if (box->text().isEmpty())
            continue;
        if (codeMode) {
            sql += compare(QStringLiteral("顧客コード"), op, box->text());
        } else {
            // Val reads leading digits, so "12abc" counts as 12. The box is then rewritten to
            // "12", which shows the user the number searched for. Text without a number gives 0
            // and adds no condition.
            const double v = VbConvert::Val(box->text());
            if (v > 0 && v < 1e15) {
                box->setText(numberText(v));
                sql += QStringLiteral(" AND 顧客番号") + op + numberText(v);
            }
        }
    }
    // 9-13 rank and free items
    const std::pair<const char16_t*, const char16_t*> ranges[] = {{u"CobRankMin", u"ランク>="}, {u"CobRankMax", u"ランク<="},
                                                                  {u"ComFree1min", u"フリー1>="}, {u"ComFree1max", u"フリー1<="},
                                                                  {u"ComFree2min", u"フリー2>="}, {u"ComFree2max", u"フリー2<="},
                                                                  {u"ComFree3min", u"フリー3>="}, {u"ComFree3max", u"フリー3<="}};
    // The bounds are quoted texts, so they follow text order: B and D in the rank boxes find ranks
    // B to D. An empty box leaves its side open.
    for (const auto& [box, term] : ranges)
        if (const QString t = cob(QString::fromUtf16(box))->text(); !t.isEmpty())
            sql += QStringLiteral(" AND ") + QString::fromUtf16(term) + quoteText(t);
    // 14 mail addresses
    {
        QStringList columns;
        const QString list = cob(QStringLiteral("cmbMailList"))->text();
        // "PCmail" passes this test alone, "携帯Email" the next one alone, and "Email" both, which
        // gives six columns.
        if (list != u"携帯Email")
            columns << QStringLiteral("Email") << QStringLiteral("Email2") << QStringLiteral("Email3");
        if (list != u"PCmail")
            columns << QStringLiteral("携帯Email") << QStringLiteral("携帯Email2") << QStringLiteral("携帯Email3");
        QStringList pieces;
        QString join;
        // Three exclusive ways: words found in some column (OR), an address present in some column
        // (OR), or the selected columns all blank, which needs AND. If none of the three buttons
        // is on, no pieces arise and no condition is added.
        if (ctl<QRadioButton>(QStringLiteral("optMailSelect(0)"))->isChecked()) {
            const QString words = txt(QStringLiteral("txtEmail"))->text().trimmed();
            if (!words.isEmpty())
                for (const QString& c : columns)
                    pieces << cSearchMemo::SearchMemo(words, c, 1, 1);
            join = QStringLiteral(" OR ");
        } else if (ctl<QRadioButton>(QStringLiteral("optChkMail(0)"))->isChecked()) {
            for (const QString& c : columns)
                pieces << MakeBlankSQL(QString(), c, 4);
            join = QStringLiteral(" OR ");
        } else if (ctl<QRadioButton>(QStringLiteral("optChkMail(1)"))->isChecked()) {
            for (const QString& c : columns)
                pieces << MakeBlankSQL(QString(), c, 3);
            join = QStringLiteral(" AND ");
        }
        // One group: the pieces without their own parentheses, joined.
        QStringList inner;
        // Relies on each piece being wrapped in one outer pair of parentheses. For "PCmail" with
        // optChkMail(0) the outcome is AND (Email <> "" OR Email2 <> "" OR Email3 <> "").
        for (const QString& p : pieces)
            if (p.size() >= 2)
                inner << p.mid(1, p.size() - 2);
        if (!inner.isEmpty())
            sql += QStringLiteral(" AND (") + inner.join(join) + u')';
    }
    // 15, 16 history and memo words
    for (const auto& [box, column] : {std::pair{u"TxRireki", u"接客履歴"}, std::pair{u"TxMemo", u"メモ"}})
        if (const QString t = txt(QString::fromUtf16(box))->text().trimmed(); !t.isEmpty())
            sql += QStringLiteral(" AND ") + cSearchMemo::SearchMemo(t, QString::fromUtf16(column), 2, 1);
    // 17 age
    for (int side = 0; side < 2; ++side)
        if (const auto n = plainNumber(ctl<VbComboBox>(QStringLiteral("cobAge"), side)->text()))
            sql += (side == 0 ? QStringLiteral(" AND 年齢>=") : QStringLiteral(" AND 年齢<=")) + *n;
    // 18 birthday
    sql += MakeBirthdaySQL();
    // 19, 20 reason and visit
    if (const QString t = cob(QStringLiteral("CobRiyu"))->text(); !t.isEmpty())
        sql += like(QStringLiteral("理由"), u'*' + t + u'*');
    if (const QString t = cob(QStringLiteral("cobCome"))->text(); !t.isEmpty())
        sql += like(QStringLiteral("来店"), u'*' + t.trimmed() + u'*');
    // 21 persons
    for (int side = 0; side < 2; ++side)
        if (const auto n = plainNumber(ctl<VbComboBox>(QStringLiteral("CobJinin"), side)->text()))
            sql += (side == 0 ? QStringLiteral(" AND 人員>=") : QStringLiteral(" AND 人員<=")) + *n;
    // 22 company or school
    if (const QString t = txt(QStringLiteral("txtAddressCust"))->text(); !t.trimmed().isEmpty())
        sql += QStringLiteral(" AND 会社_学校名 LIKE ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(t) + u'*');
    // 23 date ranges
    sql += MakeDateSQL(5, QStringLiteral("入居年月"));
    // The text selected in cmbDate is itself the column name.
    sql += MakeDateSQL(0, cob(QStringLiteral("cmbDate"))->text());
    sql += MakeDateSQL(1, QStringLiteral("入居日"));
    sql += MakeDateSQL(2, QStringLiteral("最終メール送信日"));
    sql += MakeDateSQL(3, QStringLiteral("最終帯送信日"));
    // The column is 最終 plus the selected text, so the entries of cmbMailField must stay in step
    // with the table's columns.
    sql += MakeDateSQL(4, QStringLiteral("最終") + cob(QStringLiteral("cmbMailField"))->text());
    // 24 address
    if (const QString t = txt(QStringLiteral("TxAddr"))->text(); !t.isEmpty())
        sql += QStringLiteral(" AND 住所 LIKE ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(t) + u'*');
    // 25 contact statuses: "1" at each ticked item (NOT: "0" there), any digit elsewhere
    if (m_ofgCustmer && m_ofgCustmer->CheckItems() && m_ofgCustmer->CheckItems()->Count() > 0) {
        const QString code = m_ofgCustmer->CheckCode();
        // 200 zeros mean that nothing is ticked; the condition is then left out.
        if (code != QString(200, u'0')) {
            // "#" matches exactly one digit, so a code starting 0100 gives #1##, and a customer
            // matches with "1" in second place. With chkNot(6) it becomes #0##. The zeros must be
            // replaced first; in the other order the new zeros would turn into "#" too.
            QString pattern = QString(code).replace(u'0', u'#');
            if (ctl<VbCheckBox>(QStringLiteral("chkNot"), 6)->value() == 1)
                pattern.replace(u'1', u'0');
            sql += QStringLiteral(" AND 接客状況コード like ") + quoteText(pattern);
        }
    }
    // 26, 27 telephone prefixes
    if (const QString t = txt(QStringLiteral("txtTel"))->text(); !t.isEmpty())
        sql += QStringLiteral(" AND TEL LIKE ") + quoteText(ldb::sqltext::escapeLikeBracket(t) + u'*');
    // No leading "*", so the typed digits must stand at the start of the number.
    if (const QString t = txt(QStringLiteral("txtHandyTel"))->text(); !t.isEmpty())
        sql += QStringLiteral(" AND 携帯電話 LIKE ") + quoteText(ldb::sqltext::escapeLikeBracket(t) + u'*');
    // 28 industry
    if (QString t = cob(QStringLiteral("cobIndstryTyp"))->text(); !t.isEmpty()) {
        // Leading blanks are removed because this condition is an exact comparison, not a pattern.
        while (!t.isEmpty() && t.front() == u' ')
            t.remove(0, 1);
        sql += QStringLiteral(" AND 業種 = ") + quoteText(t);
    }

    // Sub-queries of wishes, schedules and step mail.
    const QString wish = MakeKibouSQL();
    // What the wish statement looks like when it holds nothing but the property kind. It must
    // match the text of MakeKibouSQL character for character; otherwise an empty wish page would
    // limit the result to customers who have a wish row.
    const QString wishBase = QStringLiteral("SELECT 顧客番号 FROM ") + StoreTables::name(QStringLiteral("顧客希望管理")) +
                             QStringLiteral(" WHERE 物件種別=") +
                             QString::number(std::max(0, cob(QStringLiteral("cmbSyubetu"))->listIndex()));
    if (!wish.isEmpty() && wish != wishBase)
        sql += QStringLiteral(" AND 顧客番号 IN ((") + wish + QStringLiteral("))");
    if (const QString s = MakeSchedulSQL(); !s.isEmpty())
        sql += QStringLiteral(" AND 顧客番号 IN ((") + s + QStringLiteral("))");
    // Planned and done step mails are alternatives, so the two sub-queries are joined with OR
    // inside one pair of parentheses. The group is added when both texts are present.
    const QString planned = MakeStepMailSQL(false), done = MakeStepMailSQL(true);
    if (!planned.isEmpty() && !done.isEmpty())
        sql += QStringLiteral(" AND (顧客番号 IN ((") + planned + QStringLiteral(")) OR 顧客番号 IN ((") + done +
               QStringLiteral(")))");

    // AddSQL goes into UsingSQL but not into sql, so the comparison with base below looks at the
    // user's own conditions alone.
    UsingSQL = AddSQL.isEmpty() ? sql : sql + QStringLiteral(" AND ") + AddSQL;
    listResult(leftCol);
    return sql == base && IsDefaultCustType() ? 1 : 0;
}

// ---------------------------------------------------------------- checks

bool fCustSrch::CheckSrchInput() {
    // One row for each date group on the pages. third has two jobs: it names the missing part in
    // the message, and the value 期間 switches the date check to year and month.
    struct Group {
        const char16_t* y;
        const char16_t* m;
        const char16_t* d;
        const char16_t* name;   // the group's message prefix
        const char16_t* third;  // 日 or 期間
        const char16_t* dateMessage;  // nullptr: no date check
    };
    // The order of the rows decides which message comes first, as the check stops at the first
    // failure. 予定日 and 対応日 have no date message, so they are tested for completeness alone.
    const Group groups[] = {
        {u"CobNyuY", u"CobNyuM", u"CobNyu", u"入居年月", u"期間", u"入居年月が正しくありません。"},
        {u"CobTrokuY", u"CobTrokuM", u"CobTrokuD", u"登録日(編集日・成約日)", u"日", u"登録日(成約日)が正しくありません。"},
        {u"cmbYoteiY", u"cmbYoteiM", u"cmbYoteiD", u"予定日", u"日", nullptr},
        {u"cmbTaiouY", u"cmbTaiouM", u"cmbTaiouD", u"対応日", u"日", nullptr},
        {u"cmbMailY", u"cmbMailM", u"cmbMailD", u"メール送信日", u"日", u"メール送信日が正しくありません。"},
        {u"cmbObiY", u"cmbObiM", u"cmbObiD", u"帯送信日", u"日", u"帯送信日が正しくありません。"},
        {u"cmbGazoY", u"cmbGazoM", u"cmbGazoD", u"画像送信日", u"日", u"画像送信日が正しくありません。"},
    };
    // Returns true so that a caller can show the message and leave in one statement; true from
    // CheckSrchInput makes MakeCustSQL stop with 2.
    auto fail = [this](const QString& message) {
        MsgBox::show(message, MsgBox::vbCritical | MsgBox::vbOKOnly, QStringLiteral("顧客情報検索"), this);
        return true;
    };
    for (const Group& g : groups) {
        for (int side = 0; side < 2; ++side) {
            const QString y = ctl<VbComboBox>(QString::fromUtf16(g.y), side)->text();
            const QString m = ctl<VbComboBox>(QString::fromUtf16(g.m), side)->text();
            const QString d = ctl<VbComboBox>(QString::fromUtf16(g.d), side)->text();
            // A wholly empty bound is allowed; once one part is filled, all three are required.
            // The two bounds are not compared with each other here; MakeDateSQL deals with their
            // order.
            if (y.isEmpty() && m.isEmpty() && d.isEmpty())
                continue;
            const QString name = QString::fromUtf16(g.name);
            if (y.isEmpty())
                return fail(name + QStringLiteral("／年を入力してください。"));
            if (m.isEmpty())
                return fail(name + QStringLiteral("／月を入力してください。"));
            if (d.isEmpty())
                return fail(name + u'／' + QString::fromUtf16(g.third) + QStringLiteral("を入力してください。"));
            if (g.dateMessage == nullptr)
                continue;
            // The move-in month stands for a day of its ten-day period (always a day of the month).
            const bool valid = std::u16string_view(g.third) == u"期間" ? boundDate(y, m, QStringLiteral("01")).has_value()
                                                                      : boundDate(y, m, d).has_value();
            if (!valid)
                return fail(QString::fromUtf16(g.dateMessage));
        }
    }
    return false;
}

// ---------------------------------------------------------------- dates

QString fCustSrch::MakeBirthdaySQL() const {
    // Each bound is compared at the precision of the parts filled in. Month 04 and day 01 without
    // a year give FORMAT(生年月日,"mm/dd")>='04/01', which ignores the birth year.
    QString out;
    for (int side = 0; side < 2; ++side) {
        const QString op = side == 0 ? QStringLiteral(">=") : QStringLiteral("<=");
        const QString y = birthPart(ctl<VbComboBox>(QStringLiteral("cobBirthY"), side)->text(), 4);
        const QString m = birthPart(ctl<VbComboBox>(QStringLiteral("cobBirthM"), side)->text(), 2);
        const QString d = birthPart(ctl<VbComboBox>(QStringLiteral("cobBirthD"), side)->text(), 2);
        // The value goes in without quoteText: birthPart has let through digits alone, and the
        // slashes are added here.
        auto term = [&](const char* pattern, const QString& value) {
            out += QStringLiteral(" AND FORMAT(生年月日,\"") + QString::fromLatin1(pattern) + QStringLiteral("\")") + op + u'\'' +
                   value + u'\'';
        };
        // The tests cover six combinations of parts. Year and day without a month match none of
        // them and add nothing.
        if (!y.isEmpty() && !m.isEmpty() && !d.isEmpty())
            term("yyyy/mm/dd", y + u'/' + m + u'/' + d);
        else if (!y.isEmpty() && !m.isEmpty())
            term("yyyy/mm", y + u'/' + m);
        else if (y.isEmpty() && !m.isEmpty() && !d.isEmpty())
            term("mm/dd", m + u'/' + d);
        else if (!y.isEmpty() && m.isEmpty() && d.isEmpty())
            term("yyyy", y);
        else if (y.isEmpty() && !m.isEmpty() && d.isEmpty())
            term("mm", m);
        else if (y.isEmpty() && m.isEmpty() && !d.isEmpty())
            term("dd", d);
    }
    // An empty birthday sorts below any upper bound, so a search with an upper bound alone would
    // find customers without one. The test is added only when there is a bound.
    if (!out.isEmpty())
        out += QStringLiteral(" AND 生年月日<>''");
    return out;
}

// Returns a fragment that starts with " AND", or an empty text. kind is the index into bases and
// must lie between 0 and 5. Kinds 2 to 4 can be negated: the range is then wrapped in a "not" that
// also admits rows where the field is NULL.
QString fCustSrch::MakeDateSQL(int kind, const QString& field) const {
    static const char16_t* const bases[] = {u"CobTroku", u"CobNyukyo", u"cmbMail", u"cmbObi", u"cmbGazo", u"CobNyu"};
    const QString base = QString::fromUtf16(bases[kind]);
    auto box = [&](QChar part, int side) {
        // For kind 5 the year and month boxes are CobNyuY and CobNyuM, but the period box is plain
        // CobNyu without a letter.
        if (kind == 5)
            return ctl<VbComboBox>(part == u'D' ? QStringLiteral("CobNyu") : base + part, side);
        return ctl<VbComboBox>(base + part, side);
    };
    const bool notForm = kind >= 2 && kind <= 4 && ctl<VbCheckBox>(QStringLiteral("chkNot"), kind)->value() == 1;
    // Leaves before the "not" wrapping is opened, since a ticked NOT box without any date must add
    // nothing.
    if (kind >= 2 && kind <= 4) {
        bool empty = true;
        for (int side = 0; side < 2; ++side)
            for (QChar p : {u'Y', u'M', u'D'})
                empty = empty && box(p, side)->text().isEmpty();
        if (empty)
            return QString();
    }
    QString out, closing, from;
    // Set when the "not" wrapping was opened without a lower bound; the upper bound then follows
    // directly, without an AND in front.
    bool afterLoneNot = false;
    for (int side = 0; side < 2; ++side) {
        const QString op = side == 0 ? QStringLiteral(">=") : QStringLiteral("<=");
        // The opening belongs to the lower side and the closing to the upper. Negated, 2024/01/05
        // to 2024/01/31 gives (not(f>='2024/01/05' AND f<='2024/01/31') or f is NULL), with f for
        // the field.
        const QString prefix = notForm && side == 0 ? QStringLiteral("(not(") : QString();
        if (notForm && side == 1)
            closing = QStringLiteral(") or ") + field + QStringLiteral(" is NULL)");
        const QString y = box(u'Y', side)->text(), m = box(u'M', side)->text(), third = box(u'D', side)->text();
        std::optional<QDate> date;
        if (!y.isEmpty() && !m.isEmpty() && !third.isEmpty()) {
            if (kind == 5) {
                // Day "01" only proves year and month; the date itself comes from the period text.
                // A result that is not in the yyyy/MM/dd form gives an invalid date, and the bound
                // is dropped below.
                if (const auto first = boundDate(y, m, QStringLiteral("01")))
                    date = QDate::fromString(mShellKt::GetJunEndDate(first->year(), first->month(), third),
                                             QStringLiteral("yyyy/MM/dd"));
            } else {
                date = boundDate(y, m, third);
            }
        }
        if (!date || !date->isValid()) {
            // An incomplete (or, for the move-in date, impossible) bound adds nothing.
            if (!prefix.isEmpty()) {
                // With an upper bound alone the wrapping must still open here, or the closing part
                // would have no partner: (not( f<='2024/01/31') or f is NULL).
                out += QStringLiteral(" AND ") + prefix;
                afterLoneNot = true;
            }
            continue;
        }
        if (!afterLoneNot)
            out += QStringLiteral(" AND");
        afterLoneNot = false;
        if (kind == 0 && field == u"編集日") {
            // This column is compared down to the second, so the upper bound ends at 23:59:59 to
            // take in the whole last day.
            out += u' ' + prefix + QStringLiteral("FORMAT(編集日,\"yyyy/mm/dd hh:mm:ss\")") + op + u'\'' +
                   date->toString(QStringLiteral("yyyy/MM/dd")) +
                   (side == 0 ? QStringLiteral(" 00:00:00'") : QStringLiteral(" 23:59:59'"));
            continue;
        }
        // Kinds 0 and 1 write 24/01/05, the others 2024/01/05. Both bounds of one call have the
        // same form, so they can be compared as text below.
        const QString d = date->toString(kind == 0 || kind == 1 ? QStringLiteral("yy/MM/dd") : QStringLiteral("yyyy/MM/dd"));
        QString useOp = op;
        // Bounds entered in reverse still work: from 2024/03/01 to 2024/01/01 becomes
        // f<='2024/03/01' AND f>='2024/01/01'. The replacement looks for the field name followed
        // directly by ">=", so the lower term must keep that spelling. Equal dates take this way
        // too and still mean that one day.
        if (side == 1 && !from.isEmpty() && !(from < d)) {
            out.replace(field + QStringLiteral(">="), field + QStringLiteral("<="));
            useOp = QStringLiteral(">=");
        }
        out += u' ' + prefix + field + useOp + u'\'' + d + u'\'';
        // Remembers the lower bound for the comparison on the next pass; it stays empty when there
        // was none, and then nothing is turned round.
        from = d;
    }
    // closing is empty unless the negated form was used.
    return out + closing;
}
