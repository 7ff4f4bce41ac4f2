// The new-arrival and rent-change blocks of the index page and their category lists.
#include "web/mobile/phHtml.h"

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"

namespace phHtml {

namespace {

void setFileText(const QString& text) {
    if (Html::IDetailRunStatus* status = Html::DetailRunStatus())
        status->setFileText(text);
}

void setRunText(const QString& text) {
    if (Html::IDetailRunStatus* status = Html::DetailRunStatus())
        status->setRunText(text);
}

// params must follow the order of the question marks in sql, including those of the second half of
// the union.
struct ListQuery {
    QString sql;
    QVariantList params;
};

} // namespace

// Builds one query over the current and the archive table and returns the values for its
// placeholders through params. Kind 0 selects by registration date, any other value by the price
// history.
QString CategoryListQuery(int listKind, int category, QVariantList& params) {
    const int kind = CategoryKind(category);
    const QString order = Html::PhRun().KindOrder[std::size_t(kind)];
    const QString columns = ListColumns() + SortColumns(HpKindRecord(kind).SyuSortItem);
    const QString where = QStringLiteral("WHERE 物件分類<>3 AND HP公開=True AND 公開オプション=0 AND 種別=") + QString::number(kind)
                          + CategoryCondition(category);
    ListQuery q;
    if (listKind == 0) {
        const QDate today = Clock::today();
        const QString last = VbFormat::Format(today, u"yy/mm/dd");
        // The window includes today: a NewUpDate of 7 on 10 May starts on 4 May. Two placeholders
        // in each half explain why the pair of dates is passed twice.
        const QString first = VbFormat::Format(today.addDays(-(qint64(HpGeneralSetting.NewUpDate) - 1)), u"yy/mm/dd");
        // The WHERE text follows %1 directly, so the source put in its place has to end with a
        // space.
        const QString half = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM %1") + where
                             + QStringLiteral(" AND 登録日>=? AND 登録日<=?");
        q.sql = half.arg(ListSource(order, false)) + QStringLiteral(" UNION ALL ") + half.arg(ListSource(order, true));
        q.params = {first, last, first, last};
    } else {
        // One row per price change: ordered by the kind's order (it ends with 物件番号),
        // so that the rows of one property stand together and count once.
        const QString from =
            VbFormat::Format(Clock::today().addDays(1 - qint64(HpGeneralSetting.PayChangeListing)), u"yyyy/mm/dd");
        auto half = [&](bool archive) {
            const QString table = archive ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件");
            return QStringLiteral("SELECT ") + columns + QStringLiteral(",価格履歴マスタ.* FROM ") + ListSource(order, archive)
                   + QStringLiteral("inner join 価格履歴マスタ on 価格履歴マスタ.物件No=") + table
                   + QStringLiteral(".物件番号 ") + where + QStringLiteral(" AND HP掲載=True AND 日付>=?");
        };
        q.sql = half(false) + QStringLiteral(" UNION ALL ") + half(true);
        q.params = {from, from};
    }
    // The order is added after both halves and so sorts the whole union, not just the archive
    // part.
    q.sql += QStringLiteral(" ORDER BY ") + order;
    params = q.params;
    return q.sql;
}

// Counts rows whose number equals the one just before: 5, 5, 7, 7, 7, 9 gives 3, leaving three
// properties from six rows. It follows the same rule as phMakeListHtml with skipRepeats at 1,
// starting value 0 included, so the count and the written rows agree.
std::int32_t CountRepeatedBukken(const QString& query, const QVariantList& params) {
    ldb::Recordset rs = RunDb().openRecordset(query, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, params);
    std::int32_t repeats = 0;
    qint64 previous = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 number = rs[u"物件番号"].toLong();
        if (number == previous)
            ++repeats;
        previous = number;
    }
    rs.close();
    return repeats;
}

// Writes the heading and then, for each of five categories, counts the rows, adds a link with the
// count and produces the list page. It returns before writing anything when there are no new
// arrivals or rent changes at all.
void MakeSelectBukkenList(PageWriter& index, int listKind, const QString& nextUpdate) {
    try {
        if (!(listKind == 1 ? HasRentChanges() : HasNewArrivals()))
            return;
        const QString prefix = listKind == 1 ? QStringLiteral("pay-change") : QStringLiteral("new");
        const QString word = listKind == 1 ? QStringLiteral("賃料変更") : QStringLiteral("新着");
        WriteGreenRule(index);
        index.writeLine(QStringLiteral("    <div align=\"left\">") + word + QStringLiteral("物件情報</div>"));
        index.writeLine(u"    <br>");
        setRunText(QStringLiteral("携帯用") + word + QStringLiteral("物件一覧表　変換中・・・"));
        // Indexed by category, so its order must match the category numbers: category 0 of the new
        // arrivals becomes news.html, category 4 newp.html.
        static const char16_t letters[] = u"sftjp";
        for (int category = 0; category <= 4; ++category) {
            const QString fileName = prefix + QChar(letters[category]) + QStringLiteral(".html");
            setFileText(fileName + QStringLiteral(" ファイル処理中・・・"));
            ListQuery q;
            q.sql = CategoryListQuery(listKind, category, q.params);
            std::int32_t count = 0;
            {
                ldb::Recordset rs = RunDb().openRecordset(q.sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, q.params);
                for (; !rs.eof(); rs.moveNext())
                    ++count;
                rs.close();
            }
            // The join yields a row per price change, so repeats are taken off to show properties
            // instead of changes.
            if (listKind == 1)
                count -= CountRepeatedBukken(q.sql, q.params);
            // A hidden or empty category gets neither a link nor a newly written page.
            if (!CategoryShown(category) || count <= 0)
                continue;
            const QString name = CategoryName(category);
            index.writeLine(QStringLiteral("    <div align=\"left\"><a href=\"") + fileName + QStringLiteral("\">")
                            + HtmlEscape::HtmlText(name) + QStringLiteral("</a>（") + QString::number(count)
                            + QStringLiteral("件）</div>"));
            // Category 4 has a fixed title. For the others 物件 is added unless the name already
            // ends with it, so the word does not appear twice.
            const QString title = category == 4              ? word + QStringLiteral("駐車場物件情報")
                                  : name.endsWith(u"物件") ? word + name + QStringLiteral("情報")
                                                           : word + name + QStringLiteral("物件情報");
            // listKind doubles as skipRepeats: rent changes (1) show a property once, new arrivals
            // (0) keep every row. That matches how count was worked out above.
            phMakeListHtml(PhPagePath(fileName), q.sql, q.params, true, title, fileName, count, nextUpdate, true, QString(),
                           listKind);
        }
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("MakeSelectBukkenList"), e);
        // Passed on after the warning so that phMakeHtml can close the run state and end the run.
        throw;
    }
}

} // namespace phHtml
