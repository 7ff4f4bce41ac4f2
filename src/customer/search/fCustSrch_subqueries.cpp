// fCustSrch: the sub-queries of the wish panel, the schedule page and the step-mail
// page, each a statement of customer numbers (empty: no condition). Typed texts go in
// only as quoted literals with their wildcards; numbers only as numbers.

#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_numbers.h"
#include "customer/register/wishes/WishTexts.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/SqlText.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/cVFCheckGrid.h"

using ldb::sqltext::quoteText;

namespace {

// A number in its shortest decimal form (up to 15 significant digits).
QString decimal(double v) { return QString::number(v, 'g', 15); }

// The leading number of a text (0 when it begins with none); nothing beyond a double.
std::optional<double> leadingNumber(const QString& text) {
    const double v = VbConvert::Val(text);
    // An infinite value would print as "inf" and stand in the statement as a bare word. With
    // nullopt the callers leave the condition out instead.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// A date part as digits of the width, or empty.
QString datePart(const QString& text, int width) {
    // One to four plain digits, so toInt cannot overflow and the result can stand between quotes
    // without escaping. Anything else comes back empty, which the callers read as "not chosen".
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return QString();
    // The zeros matter because dates are compared as text: "05" sorts before "12", while "5" would
    // sort after it.
    return QStringLiteral("%1").arg(t.toInt(), width, 10, QLatin1Char('0'));
}

// The open-ended range test of a wish column pair for the value v; "unset" is how an
// unset bound reads (" <0" or "=-1").
QString rangeTest(const QString& column, const QString& v, const QString& unset) {
    // v goes into the text as it is, so it must already be a formatted number. The leading space
    // lets callers append the result straight after " AND".
    const QString lo = column + QStringLiteral("min"), hi = column + QStringLiteral("max");
    // Three ways to match, shown for 80000: bounds 50000 to 100000; min 50000 with max unset; max
    // 100000 with min unset. The ">=0" tests keep an unset bound from passing as a real one in the
    // open-ended parts. The outer brackets keep the ORs inside the caller's chain of ANDs.
    return QStringLiteral(" ((") + lo + QStringLiteral("<=") + v + QStringLiteral(" AND ") + hi + QStringLiteral(">=") + v +
           QStringLiteral(") OR (") + lo + QStringLiteral("<=") + v + QStringLiteral(" AND ") + lo + QStringLiteral(">=0 AND ") +
           hi + unset + QStringLiteral(") OR (") + hi + QStringLiteral(">=") + v + QStringLiteral(" AND ") + hi +
           QStringLiteral(">=0 AND ") + lo + unset + QStringLiteral("))");
}

// The search pattern of a check code: "#" for each unticked item; NOT turns the ticks to "0".
QString checkPattern(const QString& code, bool notSearch) {
    // In LIKE, "#" stands for any one digit, so unticked items may be either. "0100" becomes
    // "#1##", or "#0##" with NOT, which asks that every ticked item be absent. The zeros must be
    // replaced first: in the other order the ticks turned to "0" would become "#" as well.
    QString p = QString(code).replace(u'0', u'#');
    if (notSearch)
        p.replace(u'1', u'0');
    return p;
}

} // namespace

QString fCustSrch::WarekiToSeireki(const QString& text) { return WishTexts::WarekiToSeireki(text); }

// Builds one statement over the wish table, adding a condition for each filled control. It never
// returns an empty text, unlike the two builders below: the kind is tested from the start, so each
// later part can simply begin with AND.
QString fCustSrch::MakeKibouSQL() const {
    auto cob = [this](const QString& n) { return ctl<VbComboBox>(n); };
    auto txt = [this](const QString& n) { return ctl<VbTextBox>(n); };
    auto ticked = [this](const QString& n) { return ctl<VbCheckBox>(n)->value() == 1; };
    // A NOT box that does not exist counts as not ticked.
    auto notBox = [this](int i) {
        const auto* box = ctl<VbCheckBox>(QStringLiteral("chkNot"), i);
        return box != nullptr && box->value() == 1;
    };
    // No selection (-1) is searched as kind 0.
    const int kind = std::max(0, cob(QStringLiteral("cmbSyubetu"))->listIndex());
    QString sql = QStringLiteral("SELECT 顧客番号 FROM ") + StoreTables::name(QStringLiteral("顧客希望管理")) +
                  QStringLiteral(" WHERE 物件種別=") + QString::number(kind);
    // The position in the list is itself the wish number, so entry 3 gives 希望番号=3 and the order of
    // the entries must not change. Entry 0 sets no condition.
    if (const int k = cob(QStringLiteral("CombKibo"))->listIndex(); k > 0)
        sql += QStringLiteral(" AND 希望番号=") + QString::number(k);
    // The code of a list of 200 items with none ticked. It is compared as a whole text, so a row
    // of zeros of another length would count as a set condition.
    const QString emptyCode(200, u'0');
    // Finds wishes with at least one condition of their own. It returns at once, so beyond kind
    // and wish number nothing else on the panel has an effect.
    if (ticked(QStringLiteral("chkOnly")))
        return sql + QStringLiteral(" AND (種目コード<>'00' OR 賃料min>-1 OR 賃料max>-1 OR 坪賃料min>-1 OR 坪賃料max>-1"
                                    " OR 間取min>0 OR 間取max>0 OR 面積min>-1 OR 面積max>-1 OR 沿線番号>-1"
                                    " OR 駅番号min>-1 OR 駅番号max>-1 OR バス<>'' OR 住所<>'' OR 特選コード<>'") +
               emptyCode + QStringLiteral("' OR 特色コード<>'") + emptyCode +
               QStringLiteral("' OR 築年月min<>'' OR 築年月max<>'' OR 築年数>-1)");

    // A list that is absent or has no items gives an empty code, which the callers treat as no
    // condition. The cast allows CheckCode to be called through the const pointer.
    auto code = [](const cVFCheckGrid* list) {
        return list && list->CheckItems() && list->CheckItems()->Count() > 0 ? const_cast<cVFCheckGrid*>(list)->CheckCode()
                                                                               : QString();
    };
    // "00" means that neither of the two items is ticked. "10" searches for "1#", or with NOT box
    // 5 for "0#".
    if (const QString c = code(m_ofgSyumoku.get()); !c.isEmpty() && c != u"00")
        sql += QStringLiteral(" AND 種目コード LIKE ") + quoteText(checkPattern(c, notBox(5)));
    // Line and station as the register stores them: the positions in the line cache
    // that the entries carry (the lists skip unnamed positions).
    if (const VbComboBox* line = cob(QStringLiteral("CobEnsen")); shownEntry(line) > 0)
        sql += QStringLiteral(" AND 沿線番号=") + QString::number(line->itemData(line->listIndex()));
    // A wish holds a stretch of stations, so the chosen one is tested against both ends: station 5
    // matches a wish from 3 to 7.
    if (const VbComboBox* station = cob(QStringLiteral("CobEkinm1")); shownEntry(station) >= 1)
        sql += QStringLiteral(" AND") + rangeTest(QStringLiteral("駅番号"), QString::number(station->itemData(station->listIndex())),
                                                QStringLiteral("<0"));
    // Rent is typed in units of 10,000: "7.5" is searched as 75000. The 15 digits of decimal()
    // round off the noise that the multiplication can leave.
    if (!txt(QStringLiteral("txtChinryo"))->text().isEmpty())
        if (const auto v = leadingNumber(txt(QStringLiteral("txtChinryo"))->text()))
            sql += QStringLiteral(" AND") + rangeTest(QStringLiteral("賃料"), decimal(*v * 10000), QStringLiteral("<0"));
    // Unlike the rent above, this amount is compared as typed, without a factor.
    if (!txt(QStringLiteral("txtTuboPay"))->text().isEmpty())
        if (const auto v = leadingNumber(txt(QStringLiteral("txtTuboPay"))->text()))
            sql += QStringLiteral(" AND") + rangeTest(QStringLiteral("坪賃料"), decimal(*v), QStringLiteral("<0"));
    if (const QString t = cob(QStringLiteral("CobKindroom"))->text(); !t.isEmpty())
        sql += QStringLiteral(" AND タイプ=") + quoteText(t);
    // As t is not empty here, an empty m_tsuboAreaShown can never be taken for a converted text.
    if (const QString t = txt(QStringLiteral("TxMensekiMin"))->text(); !t.isEmpty()) {
        // Tsubo through the program's one factor, as the wishes are stored, written out
        // in full; a converted "T" text stands for its whole quotient, not the cut text.
        if (const auto v = t == m_tsuboAreaShown ? std::optional<double>(m_tsuboArea) : leadingNumber(t)) {
            // 17 significant digits carry a double without loss, so a wish whose bound equals the
            // searched area still passes "<=" and ">=". The 15 digits of decimal() could move the
            // value just past that bound.
            const double m2 = WishTexts::areaFromText(QString::number(*v, 'g', 17), cob(QStringLiteral("CobMenTan1"))->text());
            sql += QStringLiteral(" AND") + rangeTest(QStringLiteral("面積"), QString::number(m2, 'g', 17), QStringLiteral("<0"));
        }
    }
    {
        // Era and year are both needed; the month may be missing. The year is padded, so "5"
        // becomes "05".
        const QString era = cob(QStringLiteral("CobTikuWa1"))->text(), year = datePart(cob(QStringLiteral("CobTikuY1"))->text(), 2);
        // Any era letter: S and R through the era table, every other letter as 平成.
        if (!era.isEmpty() && !year.isEmpty()) {
            QString month = datePart(cob(QStringLiteral("CobTikuM1"))->text(), 2);
            // The text to convert keeps its full form without a month too, such as "H20/00".
            if (month.isEmpty())
                month = QStringLiteral("00");
            const QString v = quoteText(WarekiToSeireki(era + year + u'/' + month));
            // The wish's own range holds the build month; an unset bound leaves that side open.
            const QString set = QStringLiteral(" IS NOT NULL AND ");
            // rangeTest does not fit here: these bounds are texts, and an unset one is NULL or
            // empty rather than negative. A wish with both sides unset meets neither of the
            // open-ended parts.
            sql += QStringLiteral(" AND ((築年月min<=") + v + QStringLiteral(" AND 築年月max>=") + v +
                   QStringLiteral(") OR (築年月min<=") + v + QStringLiteral(" AND 築年月min") + set +
                   QStringLiteral("築年月min<>'' AND (築年月max IS NULL OR 築年月max='')) OR (築年月max>=") + v +
                   QStringLiteral(" AND 築年月max") + set + QStringLiteral("築年月max<>'' AND (築年月min IS NULL OR 築年月min='')))");
        }
    }
    // The tick wins over the typed number of years, which is then not read.
    if (ticked(QStringLiteral("chkShinchiku"))) {
        sql += QStringLiteral(" AND 築年数=0");
    } else if (const QString t = txt(QStringLiteral("txtChikunensu"))->text(); !t.trimmed().isEmpty()) {
        // A typed 0 sets no condition; age 0 is searched only through the tick above.
        if (const auto v = leadingNumber(t); v && *v > 0)
            sql += QStringLiteral(" AND 築年数=") + decimal(*v);
    }
    // Room count and layout are searched only together, as one code made from both. Without a
    // chosen layout or without m_rooms the count is ignored.
    if (const QString rooms = cob(QStringLiteral("cobHeyasuu1"))->text();
        !rooms.isEmpty() && cob(QStringLiteral("cobMadori1"))->listIndex() > 0 && m_rooms) {
        const double n = VbConvert::Val(rooms);
        // In this block code is a number and hides the list helper of the same name, which is used
        // again further down.
        const int code = n > 0 ? m_rooms->GetMadoriCode(int(std::lround(n)), cob(QStringLiteral("cobMadori1"))->text()) : -1;
        sql += QStringLiteral(" AND") + rangeTest(QStringLiteral("間取"), QString::number(code), QStringLiteral("=-1"));
    }
    if (const QString t = cob(QStringLiteral("cmbWalkDisctance"))->text(); !t.isEmpty()) {
        if (const auto v = t == m_tsuboAreaShown ? std::optional<double>(m_tsuboArea) : leadingNumber(t)) {
            // The typed number is a ceiling for the wish's own limit: 10 finds a wish of 5 but not
            // one of 15. No selection in cmbType means 徒歩max. An unset 徒歩max is left out by ">=0",
            // while 距離 must be above 0.
            if (cob(QStringLiteral("cmbType"))->listIndex() <= 0)
                sql += QStringLiteral(" AND (徒歩max<=") + decimal(*v) + QStringLiteral(" AND 徒歩max>=0)");
            else
                sql += QStringLiteral(" AND (距離<=") + decimal(*v) + QStringLiteral(" AND 距離>0)");
        }
    }
    if (const QString t = cob(QStringLiteral("cobBus"))->text(); !t.isEmpty())
        sql += QStringLiteral(" AND バス=") + quoteText(t);
    // An unticked box asks nothing; it does not search for False. The same holds for the parking
    // box.
    if (ticked(QStringLiteral("ChkKyoeki")))
        sql += QStringLiteral(" AND 共益費_管理費込み=True");
    if (ticked(QStringLiteral("ChkParking")))
        sql += QStringLiteral(" AND 駐車場料金込み=True");
    // The number from shownEntry is compared directly, not through itemData as for line and
    // station, so the order of this list carries meaning.
    if (const int f = shownEntry(cob(QStringLiteral("CobFloor1"))); f > 0)
        sql += QStringLiteral(" AND 階数min=") + QString::number(f);
    if (const QString t = cob(QStringLiteral("cmbSelect"))->text(); !t.isEmpty())
        sql += QStringLiteral(" AND 区分=") + quoteText(t);
    // The part may stand anywhere in the address. The brackets are escaped before the outer "*"
    // are added, and quoting comes last so that it covers the whole pattern.
    if (const QString t = txt(QStringLiteral("TxAddr2"))->text(); !t.isEmpty())
        sql += QStringLiteral(" AND 住所 LIKE ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(t) + u'*');
    if (const QString t = cob(QStringLiteral("cmbSyougaku"))->text(); !t.isEmpty())
        sql += QStringLiteral(" AND 小学校区 = ") + quoteText(t);
    if (const QString t = cob(QStringLiteral("cmbChuugaku"))->text(); !t.isEmpty())
        sql += QStringLiteral(" AND 中学校区 = ") + quoteText(t);
    // The score counts only while the setting is 1; a text without a leading number, or 0, adds
    // nothing.
    if (ConfigSetting.EvaluationFunction == 1)
        if (const auto v = leadingNumber(txt(QStringLiteral("txtEvaluate1"))->text()); v && *v > 0)
            sql += QStringLiteral(" AND") + rangeTest(QStringLiteral("評価点"), decimal(*v), QStringLiteral("=-1"));
    // Each check list has its own NOT box: 0 here, 1 for the next list, 5 for 種目コード.
    if (const QString c = code(m_ofgTokusen.get()); !c.isEmpty() && c != emptyCode)
        sql += QStringLiteral(" AND 特選コード LIKE ") + quoteText(checkPattern(c, notBox(0)));
    if (const QString c = code(m_ofgTokusyoku.get()); !c.isEmpty() && c != emptyCode)
        sql += QStringLiteral(" AND 特色コード LIKE ") + quoteText(checkPattern(c, notBox(1)));
    return sql;
}

QString fCustSrch::MakeSchedulSQL() const {
    const QString base = QStringLiteral("SELECT 顧客番号 FROM ") + StoreTables::name(QStringLiteral("スケジュールマスタ"));
    QString sql = base;
    // Chooses WHERE for the first condition and AND afterwards by comparing sql with base. It must
    // therefore be called before the new condition is appended.
    auto join = [&] { return sql == base ? QStringLiteral(" WHERE") : QStringLiteral(" AND"); };
    auto txt = [this](const QString& n) { return ctl<VbTextBox>(n)->text(); };
    const std::pair<const char16_t*, const char16_t*> likes[] = {{u"txtSchedulName", u"スケジュール名"},
                                                                 {u"txtSchedulMemo", u"メモ"}};
    for (const auto& [box, column] : likes)
        if (const QString t = txt(QString::fromUtf16(box)); !t.isEmpty())
            sql += join() + u' ' + QString::fromUtf16(column) + QStringLiteral(" Like ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(t) + u'*');
    // The chosen entry's own action number (a deleted action leaves no gap in the list).
    auto* action = ctl<VbComboBox>(QStringLiteral("cmbAction"));
    if (const int i = action->listIndex(); i > 0)
        sql += join() + QStringLiteral(" アクションNo=") + QString::number(action->itemData(i));
    const std::pair<const char16_t*, const char16_t*> says[] = {
        {u"txtCustSay", u"要求事項"}, {u"txtMeSay", u"発言内容"}, {u"txtActionPlan", u"対応予定"}};
    for (const auto& [box, column] : says)
        if (const QString t = txt(QString::fromUtf16(box)); !t.isEmpty())
            sql += join() + u' ' + QString::fromUtf16(column) + QStringLiteral(" Like ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(t) + u'*');
    // Ranks are compared as texts, and either end may be given alone.
    if (const QString t = ctl<VbComboBox>(QStringLiteral("CombSchRankMin"))->text(); !t.isEmpty())
        sql += join() + QStringLiteral(" スケジュールランク>=") + quoteText(t);
    if (const QString t = ctl<VbComboBox>(QStringLiteral("CombSchRankMax"))->text(); !t.isEmpty())
        sql += join() + QStringLiteral(" スケジュールランク<=") + quoteText(t);
    for (const auto& [group, column] : {std::pair{u"cmbYotei", u"予定日"}, std::pair{u"cmbTaiou", u"対応日"}})
        for (int side = 0; side < 2; ++side) {
            // The side is part of the control name here, as in "cmbYoteiY(0)": 0 is the start, 1
            // the end, both inclusive.
            const QString g = QString::fromUtf16(group), s = u'(' + QString::number(side) + u')';
            const QString y = datePart(ctl<VbComboBox>(g + u'Y' + s)->text(), 4);
            const QString m = datePart(ctl<VbComboBox>(g + u'M' + s)->text(), 2);
            const QString d = datePart(ctl<VbComboBox>(g + u'D' + s)->text(), 2);
            // A date with a part missing is dropped whole; the step-mail page below accepts a year
            // or a year and month.
            if (y.isEmpty() || m.isEmpty() || d.isEmpty())
                continue;
            sql += join() + u' ' + QString::fromUtf16(column) + (side == 0 ? QStringLiteral(">=") : QStringLiteral("<=")) +
                   u'\'' + y + u'/' + m + u'/' + d + u'\'';
        }
    // With no condition the plain SELECT is not returned, as it would list the customer of every
    // schedule entry.
    return sql == base ? QString() : sql;
}

// Searches mails already sent (history) or still planned. The two queries join the steps
// differently, by ステップID and by ステップNo, and the plan leaves out deleted customers from the start.
QString fCustSrch::MakeStepMailSQL(bool history) const {
    // Passing through an integer lets only a number into the statement. The queries have fixed
    // names, so this number is what limits them to the selected store set.
    const QString set = QString::number(StoreTables::SelectNumber().toInt());
    const QString head =
        history ? QStringLiteral("SELECT 顧客番号 FROM Q_配信顧客履歴 INNER JOIN Q_シナリオステップ ON "
                                 "(Q_配信顧客履歴.ステップID=Q_シナリオステップ.ステップID) AND "
                                 "(Q_配信顧客履歴.シナリオID=Q_シナリオステップ.シナリオID) WHERE Q_配信顧客履歴.分割番号=") +
                      set
                : QStringLiteral("SELECT 顧客番号 FROM Q_配信顧客予定 INNER JOIN Q_シナリオステップ ON "
                                 "(Q_配信顧客予定.ステップNo=Q_シナリオステップ.ステップNo) AND "
                                 "(Q_配信顧客予定.シナリオID=Q_シナリオステップ.シナリオID) WHERE Q_配信顧客予定.分割番号=") +
                      set + QStringLiteral(" AND Q_配信顧客予定.顧客削除フラグ=False");
    // Conditions are collected apart from the head, so that the end can tell whether the page
    // asked for anything. As the head has its own WHERE, each one starts with AND.
    QString more;
    // Blanks alone are no condition, but blanks around a word stay part of the search.
    if (const QString t = ctl<VbTextBox>(QStringLiteral("txtScenarioName"))->text(); !t.trimmed().isEmpty())
        more += QStringLiteral(" AND シナリオ名 LIKE ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(t) + u'*');
    // In the order of the chkStep boxes 0 to 4; moving an entry would attach it to another box.
    static const char16_t* const states[] = {
        u"(顧客削除フラグ=False AND シナリオ配信フラグ=True AND 顧客配信フラグ=1)",
        u"(顧客削除フラグ=False AND シナリオ配信フラグ=True AND 顧客配信フラグ=0)",
        u"(顧客削除フラグ=False AND シナリオ配信フラグ=True AND 顧客配信フラグ=2)",
        u"(顧客削除フラグ=False AND シナリオ配信フラグ=False)", u"顧客削除フラグ=True"};
    QStringList picked;
    for (int i = 0; i < 5; ++i)
        if (ctl<VbCheckBox>(QStringLiteral("chkStep"), i)->value() == 1)
            picked << QString::fromUtf16(states[i]);
    // AND binds tighter than OR, so several states need the brackets; without them the later ones
    // would escape the test of 分割番号.
    if (picked.size() > 1)
        more += QStringLiteral(" AND (") + picked.join(QStringLiteral(" OR ")) + u')';
    else if (picked.size() == 1)
        more += QStringLiteral(" AND ") + picked.first();
    for (int side = 0; side < 2; ++side) {
        const QString op = side == 0 ? QStringLiteral(">=") : QStringLiteral("<=");
        const QString y = datePart(ctl<VbComboBox>(QStringLiteral("cobStepY"), side)->text(), 4);
        const QString m = datePart(ctl<VbComboBox>(QStringLiteral("cobStepM"), side)->text(), 2);
        const QString d = datePart(ctl<VbComboBox>(QStringLiteral("cobStepD"), side)->text(), 2);
        // Without a year this side is skipped, even if month or day is chosen.
        if (y.isEmpty())
            continue;
        // FORMAT cuts the sending time to the precision of the chosen date, so an upper end takes
        // in its whole period: "2024/05" still includes a mail sent on the evening of 31 May. A
        // day without a month is ignored and the year alone is compared.
        if (!m.isEmpty() && !d.isEmpty())
            more += QStringLiteral(" AND FORMAT(送信日時,\"yyyy/mm/dd\")") + op + u'\'' + y + u'/' + m + u'/' + d + u'\'';
        else if (!m.isEmpty())
            more += QStringLiteral(" AND FORMAT(送信日時,\"yyyy/mm\")") + op + u'\'' + y + u'/' + m + u'\'';
        else
            more += QStringLiteral(" AND FORMAT(送信日時,\"yyyy\")") + op + u'\'' + y + u'\'';
    }
    for (const auto& [box, column] : {std::pair{u"txtStepPcTitle", u"PCタイトル"}, std::pair{u"txtStepMobileTitle", u"携帯タイトル"}})
        if (const QString t = ctl<VbTextBox>(QString::fromUtf16(box))->text(); !t.trimmed().isEmpty())
            more += QStringLiteral(" AND ") + QString::fromUtf16(column) + QStringLiteral(" LIKE ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(t) + u'*');
    // The head's own tests do not count as a condition, so an untouched page gives an empty text.
    return more.isEmpty() ? QString() : head + more;
}
