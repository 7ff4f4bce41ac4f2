// Published rent changes on the website: the run flag, the price-change badge with
// its hover text and the history icon of the 賃料履歴 field.
//
// The hover text H is HTML built from escaped values (date, comment, unit, the zero
// text); it lands in a script string of an attribute, so it is written as
// HtmlAttr(JsString(H)): no quote, '<' or character reference of a value survives.
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html_private.h"

namespace Html {

namespace {

using HtmlEscape::HtmlText;

// The published changes of a property within the last days (today and days - 1 before), newest first.
ldb::Recordset historyQuery(std::int32_t bukkenNo, std::int32_t days) {
    const QString from = VbFormat::Format(Clock::today().addDays(1 - qint64(days)), u"yyyy/mm/dd");
    static const QString sql = QStringLiteral(
        "select 物件番号,公開オプション,価格履歴マスタ.* from T_取扱物件 inner join 価格履歴マスタ on "
        "T_取扱物件.物件番号=価格履歴マスタ.物件No where 物件番号=? and HP掲載=true and 日付>=?"
        " union "
        "select 物件番号,公開オプション,価格履歴マスタ.* from T_不要物件 inner join 価格履歴マスタ on "
        "T_不要物件.物件番号=価格履歴マスタ.物件No where 物件番号=? and HP掲載=true and 日付>=?"
        " order by 日付 desc");
    return RunDatabase().openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, {bukkenNo, from, bukkenNo, from});
}

// Whether the property may have a published change within the last days: the output run
// reads the numbers with one from a date once, and asks historyQuery only for those.
bool mayHaveChange(std::int32_t bukkenNo, std::int32_t days) {
    RunState& r = Run();
    if (!r.SiteRun)
        return true;
    const QString from = VbFormat::Format(Clock::today().addDays(1 - qint64(days)), u"yyyy/mm/dd");
    auto it = r.PriceChangeNumbers.find(from);
    if (it == r.PriceChangeNumbers.end()) {
        QSet<std::int32_t> numbers;
        ldb::Recordset rs = RunDatabase().openRecordset(
            QStringLiteral("select distinct 物件No from 価格履歴マスタ where HP掲載=true and 日付>=?"), ldb::RecordsetKind::ForwardOnly, 0,
            {from});
        RecordsetCloser closer(rs);
        for (; !rs.eof(); rs.moveNext())
            numbers.insert(std::int32_t(rs[0].toLong()));
        it = r.PriceChangeNumbers.insert(from, numbers);
    }
    return it->contains(bukkenNo);
}

// The prefix of the option pictures on list pages.
QString listPrefix() {
    const RunState& r = Run();
    return RunPageSetting().SearchCgi != 0 ? r.SearchDataPrefix : r.MemberListPrefix;
}

// "../" when the detail page lies one folder deeper (mail folder or member area).
QString detailDepthExtra(const ldb::Recordset& history, std::int16_t audience) {
    if (VbConvert::Val(history[u"公開オプション"].text()) == 2 || audience == 1)
        return QStringLiteral("../");
    if (audience == 0 && VbConvert::Val(Run().Row[u"公開オプション"].text()) == 1)
        return QStringLiteral("../");
    return QString();
}

QString detailPrefix(const ldb::Recordset& history, std::int16_t audience) {
    return QStringLiteral("../../") + detailDepthExtra(history, audience);
}

// An amount with its unit, or the zero text.
QString amountText(const ldb::Field& amount, const QString& unit) {
    const QString text = amount.text();
    const double value = VbConvert::Val(text);
    if (text.isEmpty() || value <= 0)
        return HtmlText(ConfigSetting.ChangingChinryo);
    return mShellKt::FormatComma(text, 4) + HtmlText(unit);
}

// The hover text of the rows, newest first.
QString historyText(ldb::Recordset& rs) {
    QString h;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString date = HtmlText(rs[u"日付"].text());
        const QString comment = rs[u"コメント"].text();
        if (HpGeneralSetting.PayAppear != 0) {
            const QString unit = rs[u"単位"].text();
            h += QStringLiteral("<div>") + date + QStringLiteral("&nbsp;") + amountText(rs[u"金額変更前"], unit)
                 + QStringLiteral("&nbsp;→&nbsp;") + amountText(rs[u"金額"], unit);
            if (!comment.isEmpty())
                h += QStringLiteral("&nbsp;『") + HtmlText(comment) + QStringLiteral("』");
            h += QStringLiteral("</div>");
        } else if (!comment.isEmpty()) {
            h += QStringLiteral("<div>") + date + QStringLiteral("&nbsp;『") + HtmlText(comment) + QStringLiteral("』</div>");
        }
    }
    return h;
}

// H for an attribute's script string.
QString scriptArgument(const QString& h) { return HtmlEscape::HtmlAttr(HtmlEscape::JsString(h)); }

} // namespace

bool ComfirmYachinChangeHpUp() {
    try {
        ldb::Recordset rs = RunDatabase().openRecordset(
            QStringLiteral("select 物件番号,価格履歴マスタ.* from T_取扱物件 inner join 価格履歴マスタ on "
                           "T_取扱物件.物件番号=価格履歴マスタ.物件No where HP掲載=true"
                           " union "
                           "select 物件番号,価格履歴マスタ.* from T_不要物件 inner join 価格履歴マスタ on "
                           "T_不要物件.物件番号=価格履歴マスタ.物件No where HP掲載=true"
                           " order by 日付 desc"),
            ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        return !rs.eof();
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("ComfirmYachinChangeHpUp"), e);
        throw;
    }
}

QString MakePayChangeIcon(std::int32_t bukkenNo, std::int16_t listCell, std::int16_t audience) {
    if (!mayHaveChange(bukkenNo, HpGeneralSetting.PayChangeDates))
        return QString();
    ldb::Recordset rs = historyQuery(bukkenNo, HpGeneralSetting.PayChangeDates);
    RecordsetCloser closer(rs);
    if (rs.eof())
        return QString();
    const QString list = Run().BuildingPageRun ? QStringLiteral("../../") : listPrefix();
    // The hover text of the same rows (MakeRentHistory with forBadge -1 reads them again).
    const QString h = historyText(rs);
    rs.moveFirst();
    QString prefix;
    QString tail;
    if (HpGeneralSetting.PayAppearBr == 1 && listCell == -1) {
        prefix = list;
        tail = QStringLiteral(" /><br>");
    } else {
        prefix = listCell == 0 && !Run().MapListCells ? detailPrefix(rs, audience) : list;
        tail = QStringLiteral(" />");
    }
    QString out = QStringLiteral("<img src=\"") + prefix + QStringLiteral("option/pay-change")
                  + HtmlEscape::HtmlAttr(HpGeneralSetting.PayChangeExt) + QStringLiteral("\" ");
    if (!h.isEmpty()) {
        const QString arg = scriptArgument(h);
        out += QStringLiteral("onmouseover=\"opentext('") + arg + QStringLiteral("')\" onmousedown=\"opentext('") + arg
               + QStringLiteral("')\" onmouseout=\"opentext('')\"");
    }
    return out + tail;
}

QString MakeRentHistory(std::int32_t bukkenNo, std::int16_t listCell, std::int16_t audience, std::int16_t forBadge) {
    const std::int32_t days = forBadge == -1 ? HpGeneralSetting.PayChangeDates : HpGeneralSetting.PayChangeListing;
    if (!mayHaveChange(bukkenNo, days))
        return QString();
    ldb::Recordset rs = historyQuery(bukkenNo, days);
    RecordsetCloser closer(rs);
    if (rs.eof())
        return QString();
    const QString depthPrefix = detailPrefix(rs, audience);
    const QString h = historyText(rs);
    if (forBadge != 0)
        return h;
    const QString p = listCell == 0 && !Run().MapListCells ? depthPrefix : listPrefix();
    const QString arg = scriptArgument(h);
    return QStringLiteral("<img src=\"") + p + QStringLiteral("option/rent.gif\" onmouseover=\"opentext('") + arg
           + QStringLiteral("'); this.src='") + p + QStringLiteral("option/rent2.gif'\" onmousedown=\"opentext('") + arg
           + QStringLiteral("')\" onmouseout=\"opentext(''); this.src='") + p + QStringLiteral("option/rent.gif'\" />");
}

} // namespace Html
