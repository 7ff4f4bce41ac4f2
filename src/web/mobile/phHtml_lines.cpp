// The property lines of a mobile detail page, the rent history block and the check
// dates.
#include "web/mobile/phHtml.h"

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_dates.h"
#include "core/syslib/SysLib_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "platform/vb/VbConvert.h"

namespace phHtml {

namespace {

using HtmlEscape::HtmlText;

QString div(const QString& inner) { return QStringLiteral("    <div align=\"left\">") + inner + QStringLiteral("</div>"); }

// The leading number of a text (empty or not a number: 0).
double numberOf(const QString& text) {
    // Reads as far as digits, points and a leading minus go: "12.5万" gives 12.5. A run that is no
    // number as a whole, such as "1.2.3" or a lone "-", gives 0.
    const QString t = text.trimmed();
    qsizetype end = 0;
    while (end < t.size() && (t[end].isDigit() || (end == 0 && t[end] == u'-') || t[end] == u'.'))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0;
}

QString amountWithSeparators(double value) { return VbFormat::Format(value, u"#,##0"); }

// "\85,000": the backslash the pages' code page shows as the yen sign.
QString backslashAmount(double value) { return QStringLiteral("\\") + amountWithSeparators(value); }

// The amount X with its unit U: an empty text below 0, without a value or without a unit.
QString unitAmount(const ldb::Recordset& row, QStringView column, QStringView unitColumn, int kind) {
    // The column is text, so an empty value can be told from a stored 0: the first leaves the line
    // blank, the second gets a wording of its own.
    const QString x = row[column].text();
    const QString unit = row[unitColumn].text();
    if (x.trimmed().isEmpty() || numberOf(x) < 0 || unit.trimmed().isEmpty())
        return QString();
    // A text without a leading number also counts as 0 and takes this way. The kind only selects
    // the wording in GetZeroText().
    if (numberOf(x) == 0)
        return HtmlText(SysLib::GetZeroText(kind, x + unit));
    return HtmlText(x + unit);
}

// A fixed wording goes before a date: the year and month are read only if the wording is empty or
// says that a date is given. The result is finished markup, so callers add it without HtmlText().
QString handover(const ldb::Recordset& row) {
    const QString t = row[u"引渡時期"].text().trimmed();
    if (!t.isEmpty() && t != u"期日指定")
        return HtmlText(t);
    const QString y = row[u"引渡年月"].text().trimmed();
    if (y.isEmpty())
        return HtmlText(t);
    // Compared as text, which gives the order of dates as long as both are written yyyy/mm/dd with
    // leading zeros. Today itself already counts as immediate.
    if (y <= VbFormat::Format(Clock::today(), u"yyyy/mm/dd"))
        return QStringLiteral("即時");
    // The first of the month serves only to find the era and its year. The month is taken from the
    // text, and the last two characters go to GetJunText() for the part of the month.
    const auto date = VbDate::CDateDay(y.left(7) + QStringLiteral("/01"));
    if (!date)
        return HtmlText(t);
    return VbFormat::Format(*date, u"ggge") + QStringLiteral("年") + y.mid(5, 2) + QStringLiteral("月")
           + mShellKt::GetJunText(y.right(2));
}

} // namespace

// Collects the price changes of a property, newest first, as finished markup. It is empty only
// when no row falls in the period, and the caller then leaves out the whole line.
QString GetPriceHistoryText(std::int32_t bukkenNo) {
    // The period includes today: with a setting of 30 the first day is today minus 29.
    const QString from = VbFormat::Format(Clock::today().addDays(1 - qint64(HpGeneralSetting.PayChangeListing)), u"yyyy/mm/dd");
    // arg() replaces each %1, so one call sets the table name in both the join and its condition.
    // Each half takes the property number and the first day, hence the two values passed twice.
    const QString half = QStringLiteral(
        "select 物件番号,価格履歴マスタ.* from %1 inner join 価格履歴マスタ on %1.物件番号=価格履歴マスタ.物件No "
        "where 物件番号=? and HP掲載=true and 日付>=?");
    ldb::Recordset rs = RunDb().openRecordset(half.arg(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ALL ")
                                                  + half.arg(QStringLiteral("T_不要物件")) + QStringLiteral(" order by 日付 desc"),
                                              ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {bukkenNo, from, bukkenNo, from});
    if (rs.eof())
        return QString();
    const QString zero = HtmlText(ConfigSetting.ChangingChinryo);
    // Reads from the row rs stands on at the time of the call, so it serves each turn of the loop.
    // An amount of 0 or less is replaced by the configured wording.
    auto amount = [&](QStringView column) {
        const double v = rs[column].toDouble();
        return v > 0 ? amountWithSeparators(v) + HtmlText(rs[u"単位"].text()) : zero;
    };
    QString h;
    for (; !rs.eof(); rs.moveNext()) {
        const QString comment = rs[u"コメント"].text();
        const QString date = HtmlText(rs[u"日付"].text());
        if (HpGeneralSetting.PayAppear != 0) {
            // The caller's label stands before the first entry, so one break is enough there;
            // later entries get two, which leaves an empty line between them.
            h += (h.isEmpty() ? QStringLiteral("<br>") : QStringLiteral("<br><br>")) + date + QStringLiteral("<br>")
                 + amount(u"金額変更前") + QStringLiteral("&nbsp;→&nbsp;") + amount(u"金額")
                 + (comment.isEmpty() ? QString() : QStringLiteral("<br>『") + HtmlText(comment) + QStringLiteral("』"));
        } else if (!comment.isEmpty()) {
            // With the amounts switched off, only rows with a comment are listed; the others add
            // nothing.
            h += QStringLiteral("<br>") + date + QStringLiteral("&nbsp;『") + HtmlText(comment) + QStringLiteral("』");
        }
    }
    rs.close();
    return h + QStringLiteral("<br><br>");
}

// Writes the lines in a fixed order from the row the recordset stands on and does not move it.
// Most labels are written even without a value, while some lines, such as bus stop, history and
// guarantor, drop out. Stored texts go through HtmlText() or a helper that returns finished
// markup.
void WritePropertyLines(PageWriter& page, const ldb::Recordset& row, cRoomConverter& rooms) {
    const ConfigSettingType& c = ConfigSetting;
    // Decides labels and lines further down: 0 gets the residential lines, 1 its own wording for
    // the deduction, 2 the vehicle limits and no built date.
    const qint64 kind = row[u"種別"].toLong();

    // 1. Stations.
    for (int i = 1; i <= 3; ++i) {
        // The first station's columns have no number, the others end in 2 and 3.
        const QString n = i == 1 ? QString() : QString::number(i);
        const QString name = row[QStringLiteral("駅名") + n].text();
        // A gap does not renumber the rest: if only stations 1 and 3 are filled, they are labelled
        // 1 and 3.
        if (name.trimmed().isEmpty())
            continue;
        const QString access =
            c.WalkMode == 1 ? QString()
                            : SysLib::GetAccessText(std::int32_t(numberOf(row[QStringLiteral("バス") + n].text())),
                                                    std::int32_t(numberOf(row[QStringLiteral("徒歩") + n].text())),
                                                    std::int32_t(numberOf(row[QStringLiteral("距離") + n].text())));
        page.writeLine(div(HtmlText(c.StationNm) + QString::number(i) + QStringLiteral("：") + HtmlText(name) + HtmlText(access)));
    }
    // 2. Address, 3. bus stop, 4. type, 5. rent, 6. rent history.
    page.writeLine(div(QStringLiteral("住所：") + HtmlText(row[u"住所1"].text())));
    const QString stop = row[u"バス停名"].text();
    const QString stopKind = row[u"バス停種別"].text();
    // Needs both the name and the kind, as the kind serves as the label. The ride is added only
    // with a means of transport and a time above 0.
    if (!stop.trimmed().isEmpty() && !stopKind.trimmed().isEmpty()) {
        const QString means = row[u"バス停手段"].text();
        const QString ride = !means.isEmpty() && numberOf(row[u"バス停時間"].text()) > 0
                                 ? means + row[u"バス停時間"].text() + QStringLiteral("分")
                                 : QString();
        page.writeLine(div(HtmlText(stopKind) + QStringLiteral("：") + HtmlText(stop) + u' ' + HtmlText(ride)));
    }
    page.writeLine(div(QStringLiteral("タイプ：") + HtmlText(SysLib::ExpandTypeName(row[u"タイプ"].text().trimmed()))));
    const double rent = row[u"賃料"].toDouble();
    // The yen amount is built from a number, so only the configured wording needs escaping.
    page.writeLine(div(QStringLiteral("賃料：<font color=\"#ff0000\">") + (rent > 0 ? backslashAmount(rent) : HtmlText(c.ChangingChinryo))
                       + QStringLiteral("</font>")));
    const QString history = GetPriceHistoryText(std::int32_t(row[u"物件番号"].toLong()));
    // The history is already markup with its own breaks; escaping it here would show the tags as
    // text.
    if (!history.isEmpty())
        page.writeLine(div(QStringLiteral("【賃料履歴】") + history));

    // 7. - 12. Charges and deposits.
    const QString chargeLabel = kind == 0 ? QStringLiteral("共益費") : QStringLiteral("管理費");
    const QString charge = row[u"共益費_管理費"].text();
    const double chargeValue = numberOf(charge);
    // Three cases: empty or negative leaves only the label, 0 takes the zero wording, and more is
    // shown as a yen amount. A text that does not start with a number counts as 0.
    page.writeLine(div(chargeLabel + QStringLiteral("：")
                       + (charge.trimmed().isEmpty() || chargeValue < 0 ? QString()
                          : chargeValue == 0                             ? HtmlText(SysLib::GetZeroText(7, QStringLiteral("-")))
                                                                         : backslashAmount(chargeValue))));
    page.writeLine(div(QStringLiteral("礼金：") + unitAmount(row, u"礼金", u"礼金単位", 1)));
    page.writeLine(div(QStringLiteral("敷金：") + unitAmount(row, u"敷金", u"敷金単位", 0)));
    page.writeLine(div(QStringLiteral("保証金：") + unitAmount(row, u"保証金", u"保証金単位", 2)));
    // The unit for actual cost stands alone without an amount. It is tested first, because
    // unitAmount() would return nothing when the amount column is empty.
    page.writeLine(div((kind == 1 ? QStringLiteral("償却") : QStringLiteral("敷引")) + QStringLiteral("：")
                       + (row[u"敷引_償却単位"].text().trimmed() == u"実費" ? QStringLiteral("実費")
                                                                          : unitAmount(row, u"敷引_償却", u"敷引_償却単位", 3))));
    page.writeLine(div(QStringLiteral("仲介手数料：") + unitAmount(row, u"仲介手数料", u"仲介手数料単位", 4)));

    // 13. / 14. Residential lines or the handover.
    if (kind == 0) {
        const double parking = row[u"駐車場料金"].toDouble();
        // Both formatters return plain text, so one HtmlText() covers the two. An amount of 0 or
        // less goes to FormatYenAmount(), which receives the value itself.
        page.writeLine(div(QStringLiteral("駐車場料金：")
                           + HtmlText(parking > 0 ? mShellKt::FormatYen(parking, 2)
                                                  : SysLib::FormatYenAmount(std::int32_t(parking), true, 6))));
        const QString insurance = row[u"火災保険"].text().trimmed();
        QString insuranceText;
        // An empty entry is treated like a required insurance as long as there is a premium.
        // Without one, only the explicit entry gives a wording and the empty one leaves the label
        // alone.
        if (insurance == u"要" || insurance.isEmpty()) {
            const double premium = numberOf(row[u"火災保険料"].text());
            const QString period = row[u"保険期間"].text().trimmed();
            // The period follows after a slash, as in "\20,000/2年", and is left out together with
            // its slash when empty.
            if (premium > 0)
                insuranceText = backslashAmount(premium) + (period.isEmpty() ? QString() : u'/' + HtmlText(period));
            else if (insurance == u"要")
                insuranceText = QStringLiteral("要加入");
        } else {
            insuranceText = HtmlText(insurance);
        }
        page.writeLine(div(QStringLiteral("火災保険：") + insuranceText));
        page.writeLine(div(QStringLiteral("入居時期：") + handover(row)));
        page.writeLine(div(QStringLiteral("向き：") + HtmlText(row[u"向き"].text())));
        const QString layout = rooms.GetMadoriText(int(numberOf(row[u"間取番号"].text())));
        const QString spare = row[u"間取予備"].text();
        // The spare room text is an addition to the layout, so without a layout it is not shown.
        page.writeLine(div(QStringLiteral("間取：") + HtmlText(layout)
                           + (!spare.isEmpty() && !layout.isEmpty() ? QStringLiteral("＋") + HtmlText(spare) : QString())));
        page.writeLine(div(QStringLiteral("間取詳細：") + HtmlText(row[u"間取詳細"].text())));
    } else {
        page.writeLine(div(QStringLiteral("引渡時期：") + handover(row)));
    }
    // 15. Vehicle limits of parking.
    if (kind == 2) {
        QStringList parts;
        const struct {
            const char16_t* column;
            const char16_t* unit;
        } limits[] = {{u"車長", u"cm"}, {u"車幅", u"cm"}, {u"車高", u"cm"}, {u"重量", u"t"}};
        // The column name is also the label: a length of 480 gives "車長480cm". Limits that are 0,
        // empty or not a number are skipped, and the others are joined by a blank.
        for (const auto& l : limits)
            if (numberOf(row[l.column].text()) != 0)
                parts << QString::fromUtf16(l.column) + HtmlText(row[l.column].text()) + QString::fromUtf16(l.unit);
        page.writeLine(div(QStringLiteral("車両制限：") + parts.join(u' ')));
    }
    // 16. - 20. Area, structure, built date, floors, units.
    const QString area = row[u"面積㎡"].text();
    // The square metres are shown only above 0, while the brackets are written in each case with
    // whatever SquareMeterToTsubo() returns.
    page.writeLine(div(QStringLiteral("面積：") + (numberOf(area) > 0 ? HtmlText(area) + QStringLiteral("平米") : QString())
                       + QStringLiteral(" ( ") + HtmlText(SysLib::SquareMeterToTsubo(area)) + QStringLiteral("坪 )")));
    page.writeLine(div(QStringLiteral("構造：") + HtmlText(row[u"建物構造"].text())));
    if (kind != 2) {
        const QString built = row[u"西暦築年月"].text().trimmed();
        // Two columns work together: the date shown comes from the Japanese-era column, the age in
        // brackets from the western one, and it is left out when that is empty.
        page.writeLine(div(QStringLiteral("築年月：") + HtmlText(mShellKt::WarekiToText(row[u"和暦築年月"].text().trimmed()))
                           + (built.isEmpty() ? QString()
                                              : HtmlText(SysLib::GetBuildingAgeText(built, QStringLiteral(" ( "),
                                                                                    QStringLiteral(" )"), true)))));
    }
    page.writeLine(div(QStringLiteral("階／階建：")
                       + HtmlText(Html::MakeFloorText(std::int16_t(kind), std::int16_t(numberOf(row[u"階"].text())),
                                                      std::int16_t(numberOf(row[u"階迄"].text())),
                                                      std::int16_t(numberOf(row[u"階建"].text()))))));
    // Kinds 0 and 2 share this column but differ in label and unit; other kinds get no line.
    if (kind == 0 || kind == 2) {
        const QString units = row[u"総戸数"].text();
        page.writeLine(div((kind == 0 ? QStringLiteral("総戸数：") : QStringLiteral("総区画数："))
                           + (numberOf(units) > 0 ? HtmlText(units) + (kind == 0 ? QStringLiteral("戸") : QStringLiteral("区画"))
                                                  : QString())));
    }
    // 21. Other fees.
    for (int k = 1; k <= 4; ++k) {
        const QString name = row[QStringLiteral("諸費用名") + QString::number(k)].text();
        const QString amount = row[QStringLiteral("諸費用額") + QString::number(k)].text();
        QString fee;
        // The name carries the fee: an amount without a name is not shown.
        if (!name.trimmed().isEmpty())
            fee = HtmlText(name)
                  + (amount.trimmed().isEmpty()
                         ? QString()
                         : u' ' + HtmlText(SysLib::FormatYenAmount(VbConvert::CLng(numberOf(amount)), true, 9)));
        // The first line is written even when empty, because it holds the label. Later fees appear
        // only when filled, indented by four wide spaces, the width of the label.
        if (k == 1)
            page.writeLine(div(QStringLiteral("諸費用：") + fee));
        else if (!fee.isEmpty())
            page.writeLine(div(QStringLiteral("　　　　") + fee));
    }
    // 22. - 27. Dealing, guarantor, check dates, features, comment.
    page.writeLine(div(QStringLiteral("取引態様：") + HtmlText(row[u"取引態様"].text())));
    const int guarantor = int(numberOf(row[u"保証会社利用"].text()));
    // Only 1 (possible) and 3 (required) give a line; other values, and an empty column read as 0,
    // give none.
    if (guarantor == 1 || guarantor == 3) {
        const QString company = row[u"保証会社名"].text();
        const QString fee = row[u"保証会社利用料"].text();
        page.writeLine(div(QStringLiteral("保証会社利用：") + (guarantor == 1 ? QStringLiteral("可") : QStringLiteral("必須"))
                           + (company.isEmpty() ? QString() : QStringLiteral("　") + HtmlText(company))
                           + (fee.isEmpty() ? QString() : QStringLiteral("　") + HtmlText(fee))));
    }
    // Both dates come from shared functions and not from the row.
    page.writeLine(div(QStringLiteral("確認日：") + VbFormat::Format(Html::GetKakuninDate(), u"yyyy/mm/dd")));
    page.writeLine(div(QStringLiteral("次回確認予定日：") + VbFormat::Format(Html::GetKakuninYoteiDate(), u"yyyy/mm/dd")));
    page.writeLine(div(QStringLiteral("特色：") + HtmlText(row[u"特色"].text())));
    const QString comment = row[u"携帯Webコメント"].text();
    if (!comment.isEmpty())
        page.writeLine(div(QStringLiteral("コメント：") + comment));
}

} // namespace phHtml
