// fReinsGet: the column conversions of the older REINS formats (kinds 0 to 4) into the
// open property record, each guarded by its overwrite rule, and the move-in cost.
//
// Texts "written as text" reach numeric columns through the database layer's checked
// conversion: a cell that is no number fails the row (3421), and the whole row's
// transaction is rolled back.

#include <QDate>
#include <cmath>
#include <limits>

#include "core/config/ConfigSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/syslib/SysLib_numbers.h"
#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/fReinsGet.h"
#include "maintenance/mDbUtilities.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"

namespace {

// A delivery year-month of another form than "YYYY/MM" joined with the day of its 旬 (上旬
// 10, 中旬 20, 下旬 30): the date it reads as, "yyyy/MM/dd"; a 下旬 of a month without a 30th
// its last day. Empty when the joined text is no date or longer than the field's 10
// characters, or for another 旬 text.
QString joinedDeliveryDate(const QString& yearMonth, const QString& partOfMonth) {
    // The day picked here also tells the fallback below that the text was 下旬. For example "2016/4"
    // with 上旬 joins to "2016/4/10" and comes back as "2016/04/10".
    const QString day = partOfMonth == u"上旬"   ? QStringLiteral("10")
                        : partOfMonth == u"中旬" ? QStringLiteral("20")
                        : partOfMonth == u"下旬" ? QStringLiteral("30")
                                                 : QString();
    if (day.isEmpty() || !yearMonth.contains(u'/'))
        return {};
    const QString joined = yearMonth + u'/' + day;
    if (joined.size() > 10)
        return {};
    // CDateDay accepts forms without leading zeros, and toString pads them again, so the stored
    // text has the same shape as the dates of the regular path.
    if (const std::optional<QDate> date = VbDate::CDateDay(joined))
        return date->toString(QStringLiteral("yyyy/MM/dd"));
    // Only 30 can be a day the month lacks. The first of the month plus one month minus one day
    // gives its last day: "2016/2" goes from 2016/02/01 to 2016/03/01 and back to 2016/02/29. If
    // that first day is no date either, the year-month itself is unreadable and the result is
    // empty.
    if (day == u"30")
        if (const std::optional<QDate> first = VbDate::CDateDay(yearMonth + QStringLiteral("/1")))
            return first->addMonths(1).addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
    return {};
}


// The result is a double, so a column written through num gets a number and does not meet the
// checked text conversion that can fail the row.
double num(const QString& text) { return ReinsConvert::Number(text); }

// Mostly used with the source number (area) to tell which lists have a column or how they write
// it.
bool among(int kind, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

// Errors leave as a VbError, which ends the row's conversion at once. Being noreturn, it can stand
// as a guard directly before a value is used, as in raw below.
[[noreturn]] void vbFail(int number) { throw VbError(number, VbError::describe(number)); }

} // namespace

// Writes the blocks in a fixed order, because later ones use what earlier ones left: the per-tsubo
// prices need the rent, feeText and areaText, and the type judging needs areaText. Here kind 1 is
// business and kind 0 residential, while area is the list's source. The record must already be
// open for writing and carry its 物件番号. A column whose rule refuses it keeps its stored value.
void fReinsGet::ConvertReinsColumns(ldb::Recordset& rs, int row, bool overwrite, int group, int kind, bool closedRow,
                                    const QString& typeCode) {
    const int area = ReinsArea();
    // Asked before the cells are read wherever the two stand in one condition, so a column that
    // the rule excludes is not looked up there and cannot fail the row by being absent.
    auto rule = [&](const QString& name) { return IsOverwritable(name, group, kind); };
    // The cell text as it stands, untrimmed; cell below is the trimmed form that most blocks use.
    auto raw = [&](const QString& key) {
        const int col = m_grid->ColIndex(key);
        if (col < 0)
            vbFail(5);  // a list column the conversion reads is missing
        return m_grid->TextMatrix(row, col);
    };
    auto cell = [&](const QString& key) { return ReinsConvert::Trim(raw(key)); };
    // Names the property in the price history, so the number must be on the record before this
    // method runs, for a new record too.
    const qint32 number = qint32(rs[u"物件番号"].toLong());
    ldb::Database none;

    // 1 rent, with its price history on an overwrite
    if (rule(QStringLiteral("賃料"))) {
        // The old rent has to be read before the next line replaces it. A new record counts as 0
        // and gets no history.
        const double oldRent = overwrite ? rs[u"賃料"].toDouble() : 0;
        // Areas 3 and 4 are scaled by 10000, so a cell of 8.5 is stored as 85000; in the other
        // areas the number is taken as it is.
        rs[u"賃料"] = num(cell(QStringLiteral("賃料"))) * (among(area, {3, 4}) ? 10000 : 1);
        // Read back from the record, so that the comparison and the history use the rent as the
        // field holds it.
        const double newRent = rs[u"賃料"].toDouble();
        // The history is written last in the condition, only for an overwrite with a positive rent
        // that differs: 80000 to 80000 adds nothing, 80000 to 78000 adds one entry. A true result
        // is taken as failure.
        if (overwrite && newRent > 0 && newRent != oldRent && mDbUtilities::AddPriceHistory(number, 1, oldRent, newRent, false, m_db))
            vbFail(5);  // the history could not be written: the row fails (its box follows the rollback)
    }
    // 2 fee, 3 area
    QString feeText;
    if (rule(QStringLiteral("共益費_管理費"))) {
        const QString t = cell(QStringLiteral("共益費_管理費"));
        // A fee of 0 or less leaves the stored fee alone. feeText takes the cell's text, not the
        // number, and serves the per-tsubo fee in block 5.
        if (num(t) > 0) {
            rs[u"共益費_管理費"] = num(t);
            feeText = t;
        }
    } else {
        feeText = rs[u"共益費_管理費"].text();
    }
    QString areaText;
    if (rule(QStringLiteral("面積㎡"))) {
        // Written as text, so a cell that is no number fails the row here. areaText is kept for
        // blocks 5 and 14; when the rule refuses the column, the stored area stands in for it.
        areaText = cell(QStringLiteral("面積㎡"));
        rs[u"面積㎡"] = areaText;
    } else {
        areaText = rs[u"面積㎡"].text();
    }
    // 4 type
    if (rule(QStringLiteral("タイプ")) && !cell(QStringLiteral("タイプ")).isEmpty())
        rs[u"タイプ"] = GetCellText(row, QStringLiteral("タイプ"));
    // 5 business: per-tsubo prices; 6 residential
    if (kind == 1) {
        // Areas 3 and 4 bring the per-tsubo price in the list. For the others it is worked out
        // from the rent on the record, which is the new rent if block 1 wrote it and the stored
        // one if its rule refused.
        if (rule(QStringLiteral("坪賃料"))) {
            if (among(area, {3, 4}))
                rs[u"坪賃料"] = num(raw(QStringLiteral("坪賃料")));
            else
                rs[u"坪賃料"] = SysLib::GetTsuboPriceText(rs[u"賃料"].text(), areaText);
        }
        if (rule(QStringLiteral("坪管理費")))
            rs[u"坪管理費"] = SysLib::GetTsuboPriceText(feeText, areaText);
    } else {
        // In area 2 a blank cell keeps the stored direction; in the other areas a blank cell
        // clears it.
        if (rule(QStringLiteral("向き"))) {
            const QString t = cell(QStringLiteral("向き"));
            if (area != 2 || !t.isEmpty())
                rs[u"向き"] = t;
        }
        if (rule(QStringLiteral("総戸数")))
            rs[u"総戸数"] = num(raw(QStringLiteral("総戸数")));
        // Set for each record that is not business, without asking a rule, since the per-tsubo fee
        // is calculated only in the branch above.
        rs[u"坪管理費"] = -1;
        // School districts are only filled in, not replaced: even where the rule allows the
        // column, a text already on the record wins over the list.
        if (among(area, {3, 4}))
            for (const char16_t* c : {u"小学校区", u"中学校区"})
                if (rule(QString::fromUtf16(c)) && rs[QStringView(c)].text().isEmpty())
                    rs[QStringView(c)] = GetCellText(row, QString::fromUtf16(c));
    }
    // 7 to 9
    if (among(area, {3, 4}) && rule(QStringLiteral("契約期間")))
        rs[u"契約期間"] = cell(QStringLiteral("契約期間"));
    // A blank address cell keeps the stored address, here and for 住所2, which is not read for area
    // 2.
    if (rule(QStringLiteral("住所1")) && !cell(QStringLiteral("住所1")).isEmpty())
        rs[u"住所1"] = ReinsConvert::CutFirstSpace(cell(QStringLiteral("住所1")));
    if (area != 2 && rule(QStringLiteral("住所2")) && !cell(QStringLiteral("住所2")).isEmpty())
        rs[u"住所2"] = ReinsConvert::CutFirstSpace(cell(QStringLiteral("住所2")));
    // 10 to 12: a new record only
    if (!overwrite) {
        // Blank or negative minutes are stored as null, so that "not given" stays apart from a
        // real 0, which is stored as 0. The walk below follows the same rule with the test turned
        // round. An overwrite touches none of these fields.
        if (among(area, {0, 1, 2})) {
            const QString t = cell(QStringLiteral("バス"));
            rs[u"バス"] = t.isEmpty() || num(t) < 0 ? QVariant() : QVariant(num(t));
        }
        const QString walk = cell(QStringLiteral("徒歩"));
        rs[u"徒歩"] = !walk.isEmpty() && num(walk) >= 0 ? QVariant(num(walk)) : QVariant();
        rs[u"距離"] = num(cell(QStringLiteral("距離")));
    }
    // 13 bus stop
    if (among(area, {3, 4}) && rule(QStringLiteral("バス停"))) {
        // The kind is a fixed text, and the stop's name is written even when blank. The means and
        // minutes are set as a pair, only for minutes other than 0, so otherwise both keep what
        // they had.
        rs[u"バス停種別"] = QStringLiteral("バス停名");
        rs[u"バス停名"] = cell(QStringLiteral("最寄バス停名"));
        if (num(cell(QStringLiteral("停歩(分)"))) != 0) {
            rs[u"バス停手段"] = QStringLiteral("停歩");
            rs[u"バス停時間"] = num(cell(QStringLiteral("停歩(分)")));
        }
        if (num(cell(QStringLiteral("バス停距離"))) > 0)
            rs[u"最寄施設距離"] = num(cell(QStringLiteral("バス停距離")));
    }
    // 14 floor plan and the automatic type judging
    if (rule(QStringLiteral("間取"))) {
        const QString t = cell(QStringLiteral("間取"));
        // All three plan fields are reset first. A blank cell, a "0" or a business record
        // therefore ends with no plan (-1, 0, empty) instead of parts of the old one.
        rs[u"間取番号"] = -1;
        rs[u"部屋数"] = 0;
        rs[u"間取"] = QString();
        if (kind == 0 && !t.isEmpty() && t != u"0") {
            // The cell is split into room count and layout. When the number read from "2LDK" is 2,
            // removing "2" leaves "LDK". The removal takes out each occurrence of the count,
            // wherever it stands in the text.
            const int rooms = int(VbConvert::CInt(num(t)));
            QString layout = t;
            layout.remove(QString::number(rooms));
            // Looks up the code for the pair. A result of -1 means no code was found, and the -1
            // written above then stays.
            const int code = RoomConverter().GetMadoriCode(rooms, layout);
            if (rooms != 0)
                rs[u"部屋数"] = rooms;
            if (!layout.isEmpty())
                rs[u"間取"] = layout;
            if (code != -1)
                rs[u"間取番号"] = code;
            // The type code is judged from the plan and the area, so block 3 must have filled
            // areaText before. It is written under the 間取 rule and asks for none of its own.
            rs[u"種目コード"] = JudgeSyumoku(rooms, layout, VbConvert::CDbl(QVariant(areaText)), typeCode);
            if (area != 2 && !cell(QStringLiteral("間取詳細")).isEmpty())
                rs[u"間取詳細"] = cell(QStringLiteral("間取詳細"));
        }
    }
    // 15 built, 16 dealing, 17 name, 18 agent, 19 staff, 20 state
    if (rule(QStringLiteral("築年月")) && !cell(QStringLiteral("和暦築年月")).isEmpty()) {
        // The list gives the year and month in the Japanese era form. The western form is derived
        // from the value just stored, so the two fields change together or not at all.
        rs[u"和暦築年月"] = cell(QStringLiteral("和暦築年月"));
        rs[u"西暦築年月"] = ReinsConvert::ConvYearMonth(rs[u"和暦築年月"].text());
    }
    if (rule(QStringLiteral("取引態様")))
        rs[u"取引態様"] = QStringLiteral("仲介");
    if (among(area, {3, 4}) && rule(QStringLiteral("物件名")))
        rs[u"物件名"] = cell(QStringLiteral("物件名"));
    // A closed row leaves the agent on the record untouched, whatever the rule says.
    if (rule(QStringLiteral("元付業者")) && !closedRow) {
        const QString name = cell(QStringLiteral("業者名"));
        const QString tel = cell(QStringLiteral("業者電話番号"));
        // Only area 2 has its mail, fax and address columns read. The others pass empty texts,
        // because reading a column their list lacks would fail the row through raw.
        rs[u"元付業者No"] = area == 2 ? GetGyosyaNo(name, tel, cell(QStringLiteral("業者EMAIL")), QString(),
                                                    cell(QStringLiteral("業者FAX")), cell(QStringLiteral("業者住所")))
                                      : GetGyosyaNo(name, tel, QString(), QString(), QString(), QString());
    }
    if (area == 2 && rule(QStringLiteral("担当者")))
        rs[u"担当者"] = cell(QStringLiteral("業者担当者"));
    if (among(area, {0, 1, 2}) && rule(QStringLiteral("現況")))
        rs[u"現況"] = cell(QStringLiteral("現況"));
    // 21 delivery
    if (rule(QStringLiteral("引渡"))) {
        // The timing text goes in untrimmed and even when blank. The date below needs both the
        // year-month and the 旬; if either is blank the stored date stays.
        rs[u"引渡時期"] = raw(QStringLiteral("引渡時期"));
        const QString ym = cell(QStringLiteral("引渡年月"));
        const QString jun = cell(QStringLiteral("引渡旬"));
        if (!ym.isEmpty() && !jun.isEmpty()) {
            if (area == 2) {
                // The list gives "YYYY/MM": 上旬 the 10th, 中旬 the 20th, 下旬 the 30th, or
                // the month's last day where the month has no 30th (February); other texts
                // take the last day too. A year-month in another form is joined with its
                // day ("2016/4" + "/10") and taken as the date it reads as, stored
                // yyyy/MM/dd; one that makes no date so (no "/", letters, past the field's
                // 10 characters) keeps the stored date and the row is written all the same.
                QString date;
                try {
                    // Only a zero-padded "YYYY/MM" passes this test: "2016/04" does, while
                    // "2016/4" does not and leaves date empty for the joined form below.
                    if (QDate::fromString(ym + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd")).isValid())
                        date = ReinsConvert::ConvDeliveryDate(ym, jun, true);
                } catch (const VbError&) {
                }
                // Moves a 下旬 date to the 30th: the first eight characters "2016/04/" plus "30"
                // give 2016/04/30. "2016/02/30" is no date, so for February the converted date
                // stays.
                if (jun == u"下旬" && !date.isEmpty()) {
                    const QString thirtieth = date.left(8) + QStringLiteral("30");
                    if (QDate::fromString(thirtieth, QStringLiteral("yyyy/MM/dd")).isValid())
                        date = thirtieth;
                }
                // Reached when the padded form did not fit or its conversion threw. An empty
                // result here too leaves the stored date as it is.
                if (date.isEmpty())
                    date = joinedDeliveryDate(ym, jun);
                if (!date.isEmpty())
                    rs[u"引渡年月"] = date;
            } else
                rs[u"引渡年月"] = ConvDeliveryDate(row, m_grid->ColIndex(QStringLiteral("引渡年月")),
                                                   m_grid->ColIndex(QStringLiteral("引渡旬")), false);
        }
    }
    // 22 parking, 23 parking fee
    if (rule(QStringLiteral("駐車場在否")) && !cell(QStringLiteral("駐車場在否")).isEmpty())
        rs[u"駐車場在否"] = cell(QStringLiteral("駐車場在否"));
    // A fee of 0 or less is not written, so an overwrite keeps the stored parking fee.
    if (area != 2 && rule(QStringLiteral("駐車場料金")) && num(raw(QStringLiteral("駐車場料金"))) > 0)
        rs[u"駐車場料金"] = num(raw(QStringLiteral("駐車場料金")));
    // 24 floors
    if (rule(QStringLiteral("階"))) {
        const QString total = cell(QStringLiteral("階建"));
        const QString floor = cell(QStringLiteral("階"));
        // Basement floors are stored as negative numbers: "B1" drops its first character and
        // becomes -1, which relies on the B standing first. A count or floor of 0 is skipped and
        // keeps the stored value.
        if (among(area, {0, 1})) {
            if (num(total) != 0)
                rs[u"階建"] = num(total);
            if (floor.contains(u'B'))
                rs[u"階"] = -num(floor.mid(1));
            else if (num(floor) != 0)
                rs[u"階"] = num(floor);
        } else if (area == 2) {
            // Area 2 passes its floors on as text, so a floor that is no number fails the row.
            // Blank cells are held back before that.
            if (!total.isEmpty())
                rs[u"階建"] = total;
            if (!floor.isEmpty())
                rs[u"階"] = floor;
        } else {
            // In areas 3 and 4 only the exact text "0" is skipped; anything else, a blank
            // included, goes through num.
            if (total != u"0")
                rs[u"階建"] = num(total);
            if (floor != u"0")
                rs[u"階"] = num(floor);
        }
    }
    if (rule(QStringLiteral("建物構造")))
        rs[u"建物構造"] = cell(QStringLiteral("建物構造"));
    // 26 to 29 deposits
    auto deposit = [&](const QString& column) {
        const QString m = cell(column);
        const QString unitColumn = column + QStringLiteral("単位");
        if (area == 2) {
            if (m != u"0") {
                rs[column] = m;
                rs[unitColumn] = QStringLiteral("万円");
            }
            return;
        }
        // The 万円 column is looked up directly and not through raw, because a list may do without
        // it; a missing one counts as blank.
        const int yc = m_grid->ColIndex(column + QStringLiteral("(万円)"));
        const QString y = yc < 0 ? QString() : ReinsConvert::Trim(m_grid->TextMatrix(row, yc));
        // In areas 0 and 1 a "0" means not given; in areas 3 and 4 it is a value. With "0" months
        // and "15" in the 万円 column, areas 0 and 1 store 15 万円, while areas 3 and 4 store 0 ヶ月.
        const bool strict = among(area, {0, 1});
        auto given = [strict](const QString& t) { return !t.isEmpty() && (!strict || t != u"0"); };
        // Months win when both cells are given. When neither is, the amount and unit on the record
        // stay.
        if (given(m)) {
            rs[column] = m;
            rs[unitColumn] = QStringLiteral("ヶ月");
        } else if (given(y)) {
            rs[column] = y;
            rs[unitColumn] = QStringLiteral("万円");
        }
    };
    // The area test stands before each deposit call because the helper reads its column through
    // cell: calling it for a list without that column would fail the row. 敷金 and 保証金 are read in
    // all areas.
    if (among(area, {0, 1, 2, 3}) && rule(QStringLiteral("礼金")))
        deposit(QStringLiteral("礼金"));
    if (rule(QStringLiteral("敷金")))
        deposit(QStringLiteral("敷金"));
    if (rule(QStringLiteral("保証金")))
        deposit(QStringLiteral("保証金"));
    if (among(area, {2, 3, 4}) && rule(QStringLiteral("敷引_償却")))
        deposit(QStringLiteral("敷引_償却"));
    // 30 to 32
    if (among(area, {3, 4})) {
        if (rule(QStringLiteral("号室")))
            rs[u"号室"] = cell(QStringLiteral("号室"));
        if (rule(QStringLiteral("火災保険"))) {
            if (!cell(QStringLiteral("火災保険")).isEmpty())
                rs[u"火災保険"] = cell(QStringLiteral("火災保険"));
            // An empty amount cell means none given (writing it would fail the row).
            const QString fee = cell(QStringLiteral("火災保険料"));
            if (fee != u"0" && !fee.isEmpty())
                rs[u"火災保険料"] = fee;
        }
        // Only the exact text "0" is skipped. The amount is written as text, and its unit is
        // always ％.
        if (rule(QStringLiteral("客付")) && cell(QStringLiteral("客付(％)")) != u"0") {
            rs[u"客付"] = cell(QStringLiteral("客付(％)"));
            rs[u"客付単位"] = QStringLiteral("％");
        }
    }
    // 33 memo of a new record: the texts, the last first, joined by a full-width blank
    if (!overwrite) {
        QStringList texts;
        // The traffic text is read only when EkiCheck is 1.
        if (among(area, {0, 1}) && EkiCheck == 1)
            texts << cell(QStringLiteral("交通状況"));
        texts << cell(QStringLiteral("取引態様")) << cell(QStringLiteral("メモ"));
        if (among(area, {0, 1, 2}))
            texts << cell(QStringLiteral("設備"));
        if (area == 2)
            texts << cell(QStringLiteral("業者電話番号"));
        QString memo;
        // Each text is put in front of what was gathered, so the list ends up reversed. Area 0
        // with EkiCheck 1 gives 設備, メモ, 取引態様, 交通状況 in that order.
        for (const QString& t : texts)
            memo = ReinsConvert::Trim(t + QStringLiteral("　") + memo);
        // When all the texts are blank, the memo field is not touched.
        if (!memo.isEmpty())
            rs[u"メモ"] = memo;
    }
}

// ---- move-in cost ----

void fReinsGet::SetNyukyohiKyojyu(ldb::Recordset& rs, int inFuyou, bool isOverwrite) { nyukyohi(rs, inFuyou, isOverwrite, false); }

// The business variant differs in one point: deposits and brokerage are based on the rent with the
// tax taken out.
void fReinsGet::SetNyukyohiJigyou(ldb::Recordset& rs, int inFuyou, bool isOverwrite) { nyukyohi(rs, inFuyou, isOverwrite, true); }

// Adds up the move-in cost from the amounts and units on the record, so it must run after the
// columns are converted. inFuyou picks the table the extra costs are read from. For a new record
// it also fills in the brokerage from the form. The result goes to 入居費用, and the caller still has
// to save the record.
void fReinsGet::nyukyohi(ldb::Recordset& rs, int inFuyou, bool isOverwrite, bool business) {
    auto value = [&rs](const char16_t* c) { return ReinsConvert::Number(rs[QStringView(c)].text()); };
    auto unit = [&rs](const char16_t* c) { return rs[QStringView(c)].text(); };
    const int previous = VbConvert::CLng(rs[u"入居費用"].value());
    const double tax = VbConvert::CDbl(QVariant(ConfigSetting.ExciseTax));
    const double r = value(u"賃料");
    double r0 = r;
    // The tax setting is used as a factor: at 1.1 a rent of 110000 gives a base r0 of 100000. A
    // factor of 0 is stopped with error 11 before the division. For residential records r0 stays
    // equal to the rent.
    if (business) {
        if (tax == 0)
            vbFail(11);
        r0 = VbConvert::CLng(r / tax);
    }
    // An amount in its unit as yen (0 for a unit that adds nothing).
    auto yen = [](double amount, const QString& u, double base, bool percent) {
        // Examples: 15 in 万円 gives 150000, and 2 in ヶ月 on a base of 80000 gives 160000.
        if (u == u"万円")
            return amount * 10000;
        if (u == u"円")
            return amount;
        // Both spellings of the month unit occur as literals here, and missing one would count
        // such an amount as 0.
        if (u == u"ヶ月" || u == u"ヵ月")
            return amount * base;
        // Percent counts only where the caller allows it, which is the adjustment further down.
        // The brokerage works out its percentage itself.
        if (percent && u == u"％")
            return amount / 100 * base;
        return 0.0;
    };
    double s = 0;
    if (value(u"共益費_管理費") > 0)
        s += value(u"共益費_管理費");
    // Key money in months is taken on the full rent r, while the two deposits below use r0. For a
    // business record these differ by the tax.
    if (value(u"礼金") > 0 && !unit(u"礼金単位").isEmpty())
        s += yen(value(u"礼金"), unit(u"礼金単位"), r, false);
    for (const auto& [column, unitColumn] : {std::pair{u"敷金", u"敷金単位"}, std::pair{u"保証金", u"保証金単位"}})
        if (value(column) > 0 && !unit(unitColumn).isEmpty())
            s += yen(value(column), unit(unitColumn), r0, false);
    const QString fee = ctl<VbTextBox>(QStringLiteral("txTesuryo"))->text();
    // The form's brokerage is written to the record first, so that the lines below read it back
    // like a stored one. An overwrite keeps the brokerage it has.
    if (!isOverwrite && !fee.isEmpty()) {
        rs[u"仲介手数料"] = VbConvert::CDbl(QVariant(fee));
        rs[u"仲介手数料単位"] = QStringLiteral("ヶ月");
    }
    const double f = value(u"仲介手数料");
    // With r0 100000 and a tax factor of 1.1, 100 ％ adds 110000. One ヶ月 adds the same when the
    // Brokerage setting is 100 and 55000 when it is 50. The setting scales the other units but not
    // the percentage.
    if (f > 0 && !unit(u"仲介手数料単位").isEmpty()) {
        const QString u = unit(u"仲介手数料単位");
        if (u == u"％")
            s += tax * (f / 100 * r0);
        else
            s += tax * (ConfigSetting.Brokerage / 100.0 * yen(f, u, r0, false));
    }
    if (value(u"火災保険料") > 0)
        s += value(u"火災保険料");
    if (ConfigSetting.ParkingMode == 1 && value(u"駐車場料金") > 0)
        s += value(u"駐車場料金");
    if (ConfigSetting.SyohiyouMode == 1) {
        // Refills SyohiyouGaku for this property, which the loop then sums; blank, zero and
        // negative entries add nothing.
        ReadSyohiyou(qint32(rs[u"物件番号"].toLong()), inFuyou);
        for (const QString& g : SyohiyouGaku)
            if (!g.isEmpty() && ReinsConvert::Number(g) > 0)
                s += ReinsConvert::Number(g);
    }
    // The sign is turned round: an adjustment of 1 万円 lowers the cost by 10000, and a negative one
    // raises it. Percent and months are taken on the full rent. It counts only with KouzyoMode 1.
    double adjust = 0;
    const double d = value(u"調整費用");
    if (ConfigSetting.KouzyoMode == 1 && d != 0 && !unit(u"調整費用単位").isEmpty())
        adjust = -yen(d, unit(u"調整費用単位"), r, true);
    const double x = ConfigSetting.KouzyoMode == 1 ? s + r + adjust : s + r;
    // With KouzyoMode 1 a total of 0 or less counts as no result; otherwise only exactly 0 does.
    // In that case the cost read at the start is written back.
    const bool total = ConfigSetting.KouzyoMode == 1 ? x > 0 : x != 0;
    if (!total) {
        rs[u"入居費用"] = previous;
        return;
    }
    // Halves round away from zero, so 99999.5 becomes 100000. The range is checked before the
    // cast, because converting a double outside the qint32 range is undefined in C++.
    const double rounded = std::round(x);
    if (rounded > std::numeric_limits<qint32>::max() || rounded < std::numeric_limits<qint32>::min())
        vbFail(6);
    rs[u"入居費用"] = qint32(rounded);
}

// Reads the extra cost amounts of one property into SyohiyouGaku in 表示順 order.
void fReinsGet::ReadSyohiyou(qint32 bukkenNo, int inFuyou) {
    static const cSQLUtilities queries;
    // A query from the collection is preferred, with a plain SELECT on the matching table as the
    // fallback. The WHERE and ORDER BY are appended to either, so a stored query must end before
    // such clauses.
    QString base = queries.GetQueryCollection(inFuyou != 0 ? QStringLiteral("std1-諸費用") : QStringLiteral("std0-諸費用"));
    if (base.isEmpty())
        base = QStringLiteral("SELECT * FROM ") + (inFuyou != 0 ? QStringLiteral("T_不要物件諸費用") : QStringLiteral("T_取扱物件諸費用"));
    // The array is a member and keeps the previous property's amounts. Without clearing it, a
    // property with fewer rows would add them to its cost.
    SyohiyouGaku.fill(QString());
    ldb::Recordset rs = m_db.openRecordset(base + QStringLiteral(" WHERE 物件番号=") + QString::number(bukkenNo)
                                               + QStringLiteral(" ORDER BY 表示順"),
                                           ldb::RecordsetKind::Snapshot);
    std::size_t i = 0;
    for (; !rs.eof(); rs.moveNext(), ++i) {
        // Checked before the write, so an extra row raises an error instead of running past the
        // array.
        if (i >= SyohiyouGaku.size()) {
            rs.close();
            vbFail(9);  // a property has at most four cost rows
        }
        SyohiyouGaku[i] = rs[u"諸費用額"].text();
    }
    rs.close();
}

// ---- the new REINS format (kind 5) ----

void fReinsGet::ConvertNewReinsColumns(ldb::Recordset& rs, int row, bool overwrite, int group, int kind, bool closedRow,
                                       const QString& typeCode) {
    // Works like the older conversion, with its own column names and units. kind again tells
    // residential (0) from the rest, and there is no split by area. The order of blocks matters
    // here too: the area must come before the floor plan.
    auto rule = [&](const QString& name) { return IsOverwritable(name, group, kind); };
    auto raw = [&](const QString& key) {
        const int col = m_grid->ColIndex(key);
        if (col < 0)
            vbFail(5);  // a list column the conversion reads is missing
        return m_grid->TextMatrix(row, col);
    };
    auto cell = [&](const QString& key) { return ReinsConvert::Trim(raw(key)); };
    const qint32 number = qint32(rs[u"物件番号"].toLong());

    if (rule(QStringLiteral("賃料"))) {
        const double oldRent = overwrite ? rs[u"賃料"].toDouble() : 0;
        // The rent is taken without scaling. The history rules are those of the older formats.
        rs[u"賃料"] = num(cell(QStringLiteral("賃料")));
        const double newRent = rs[u"賃料"].toDouble();
        if (overwrite && newRent > 0 && newRent != oldRent && mDbUtilities::AddPriceHistory(number, 1, oldRent, newRent, false, m_db))
            vbFail(5);  // the history could not be written: the row fails (its box follows the rollback)
    }
    QString feeText;
    if (rule(QStringLiteral("共益費_管理費"))) {
        // The fee is stored as text, so a cell that is no number fails the row. A blank cell keeps
        // the stored fee but counts as "0" for the per-tsubo fee below.
        feeText = cell(QStringLiteral("共益費_管理費"));
        if (!feeText.isEmpty())
            rs[u"共益費_管理費"] = feeText;
        else
            feeText = QStringLiteral("0");
    }
    if (rule(QStringLiteral("タイプ")) && !cell(QStringLiteral("タイプ")).isEmpty())
        rs[u"タイプ"] = GetCellText(row, QStringLiteral("タイプ"));
    if (kind == 0) {
        if (rule(QStringLiteral("向き")))
            rs[u"向き"] = cell(QStringLiteral("向き"));
        if (rule(QStringLiteral("総戸数")))
            rs[u"総戸数"] = num(raw(QStringLiteral("総戸数")));
        rs[u"坪管理費"] = -1;
    } else {
        if (rule(QStringLiteral("坪賃料")))
            rs[u"坪賃料"] = num(raw(QStringLiteral("坪賃料")));
        // The area cell is read directly, because areaText is filled only further down.
        if (rule(QStringLiteral("坪管理費")))
            rs[u"坪管理費"] = SysLib::GetTsuboPriceText(feeText, cell(QStringLiteral("面積㎡")));
    }
    QString areaText;
    if (rule(QStringLiteral("面積㎡"))) {
        // The area passes through a number first, so the record and the later type judging get the
        // same plain number text.
        areaText = ReinsConvert::NumberText(num(raw(QStringLiteral("面積㎡"))));
        rs[u"面積㎡"] = areaText;
    } else {
        areaText = rs[u"面積㎡"].text();
    }
    // Unlike in the older formats, a blank address cell is written too and clears the stored
    // address.
    for (const char16_t* c : {u"住所1", u"住所2"})
        if (rule(QString::fromUtf16(c)))
            rs[QStringView(c)] = cell(QString::fromUtf16(c));
    if (!overwrite) {
        const QString bus = cell(QStringLiteral("バス"));
        rs[u"バス"] = bus.isEmpty() || num(bus) < 0 ? QVariant() : QVariant(num(bus));
        const QString walk = cell(QStringLiteral("徒歩"));
        rs[u"徒歩"] = !walk.isEmpty() && num(walk) >= 0 ? QVariant(num(walk)) : QVariant();
    }
    if (rule(QStringLiteral("間取"))) {
        const QString t = cell(QStringLiteral("間取"));
        // Reset first, for the same reason as in the older conversion: without a usable plan cell
        // no part of the old plan may remain.
        rs[u"間取番号"] = -1;
        rs[u"部屋数"] = 0;
        rs[u"間取"] = QString();
        if (kind == 0 && !t.isEmpty() && t != u"0") {
            const int rooms = int(VbConvert::CInt(num(t)));
            QString layout = t;
            layout.remove(QString::number(rooms));
            const int code = RoomConverter().GetMadoriCode(rooms, layout);
            if (rooms != 0)
                rs[u"部屋数"] = rooms;
            // Written even when nothing is left after the room count is removed.
            rs[u"間取"] = layout;
            if (code != -1)
                rs[u"間取番号"] = code;
            rs[u"種目コード"] = JudgeSyumoku(rooms, layout, VbConvert::CDbl(QVariant(areaText)), typeCode);
            if (!cell(QStringLiteral("間取詳細")).isEmpty())
                rs[u"間取詳細"] = cell(QStringLiteral("間取詳細"));
        }
    }
    if (rule(QStringLiteral("築年月")) && !cell(QStringLiteral("西暦築年月")).isEmpty()) {
        // Here the western form is the source and the era form is derived from it, the reverse of
        // the older formats.
        rs[u"西暦築年月"] = cell(QStringLiteral("西暦築年月"));
        rs[u"和暦築年月"] = ReinsConvert::ConvReinsDate(cell(QStringLiteral("西暦築年月")));
    }
    if (rule(QStringLiteral("物件名")))
        rs[u"物件名"] = cell(QStringLiteral("物件名"));
    if (rule(QStringLiteral("建物構造")))
        rs[u"建物構造"] = cell(QStringLiteral("建物構造"));
    if (!overwrite && rule(QStringLiteral("取引態様")))
        rs[u"取引態様"] = QStringLiteral("仲介");
    if (rule(QStringLiteral("元付業者")) && !closedRow)
        rs[u"元付業者No"] = GetGyosyaNo(cell(QStringLiteral("業者名")), cell(QStringLiteral("業者TEL")),
                                        cell(QStringLiteral("業者Email")), cell(QStringLiteral("業者メモ")), QString(), QString());
    auto deposit = [&](const QString& column) {
        // The first given form wins: months, then the 万円 column, then, for 敷引_償却 only, the rate.
        // If none is given, the stored amount and unit stay.
        const double months = num(cell(column));
        const QString yen = cell(column + QStringLiteral("(万円)"));
        if (months != 0) {
            rs[column] = months;
            rs[column + QStringLiteral("単位")] = QStringLiteral("ヶ月");
        } else if (!yen.isEmpty() && yen != u"0") {
            // The cell is divided by 10000 to fit the unit stored with it: 150000 becomes 15 with
            // 万円.
            rs[column] = num(yen) / 10000;
            rs[column + QStringLiteral("単位")] = QStringLiteral("万円");
        } else if (column == u"敷引_償却") {
            const QString rate = cell(QStringLiteral("敷引_償却(率)"));
            if (!rate.isEmpty() && rate != u"0") {
                rs[column] = num(rate);
                rs[column + QStringLiteral("単位")] = QStringLiteral("％");
            }
        }
    };
    for (const char16_t* c : {u"礼金", u"敷金", u"敷引_償却", u"保証金"})
        if (rule(QString::fromUtf16(c)))
            deposit(QString::fromUtf16(c));
    if (rule(QStringLiteral("現況")))
        rs[u"現況"] = cell(QStringLiteral("現況"));
    if (rule(QStringLiteral("引渡"))) {
        rs[u"引渡時期"] = raw(QStringLiteral("引渡時期"));
        // Not held back for blank cells, so the conversion's result replaces the stored date
        // whenever the rule allows.
        rs[u"引渡年月"] = ConvDeliveryDate(row, m_grid->ColIndex(QStringLiteral("引渡年月")), m_grid->ColIndex(QStringLiteral("引渡旬")), true);
    }
    if (rule(QStringLiteral("駐車場在否")))
        rs[u"駐車場在否"] = cell(QStringLiteral("駐車場在否"));
    if (rule(QStringLiteral("駐車場料金")) && num(cell(QStringLiteral("駐車場料金"))) != 0)
        rs[u"駐車場料金"] = num(cell(QStringLiteral("駐車場料金")));
    if (rule(QStringLiteral("階"))) {
        if (num(cell(QStringLiteral("階建"))) != 0)
            rs[u"階建"] = num(cell(QStringLiteral("階建")));
        const QString f = cell(QStringLiteral("階"));
        // The same basement rule as above: "B2" is stored as -2.
        if (f.contains(u'B'))
            rs[u"階"] = -num(f.mid(1));
        else if (num(f) != 0)
            rs[u"階"] = num(f);
    }
    if (rule(QStringLiteral("号室")))
        rs[u"号室"] = cell(QStringLiteral("号室"));
    if (rule(QStringLiteral("火災保険"))) {
        if (!cell(QStringLiteral("火災保険")).isEmpty())
            rs[u"火災保険"] = cell(QStringLiteral("火災保険"));
        // Only a positive number is written, so a blank cell does not reach the numeric column as
        // text.
        if (num(cell(QStringLiteral("火災保険料"))) > 0)
            rs[u"火災保険料"] = num(cell(QStringLiteral("火災保険料")));
    }
    // Settings stored before the field was named 更新料 carry "更新".
    if ((rule(QStringLiteral("更新料")) || rule(QStringLiteral("更新"))) && !cell(QStringLiteral("更新")).isEmpty()) {
        // A filled 更新 cell marks renewal as possible. The fee text is that cell followed directly
        // by the 更新料 cell, with no blank between.
        rs[u"更新"] = QStringLiteral("可");
        rs[u"更新料"] = cell(QStringLiteral("更新")) + cell(QStringLiteral("更新料"));
    }
    if (!overwrite) {
        QStringList texts;
        // The memo keeps this order, unlike the older formats. Blank texts are left out before
        // joining, so no separator stands alone.
        for (const char16_t* c : {u"業者メモ", u"特記事項", u"取引態様"})
            if (!cell(QString::fromUtf16(c)).isEmpty())
                texts << cell(QString::fromUtf16(c));
        if (!texts.isEmpty())
            rs[u"メモ"] = texts.join(QStringLiteral("　"));
    }
}
