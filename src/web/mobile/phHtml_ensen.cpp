// The line pages of the mobile site (five shown stations a page) and the five station
// lists of every station of the line.
#include "web/mobile/phHtml.h"

#include <QCoreApplication>

#include "core/config/ConfigSetting.h"
#include "core/config/EnsenItem.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"

namespace phHtml {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// Both the page count and the break after a full page rest on this value, so the page numbers
// shown and the files written follow the same step.
constexpr std::int32_t kStationsPerPage = 5;

QString div(const QString& inner) { return QStringLiteral("    <div align=\"left\">") + inner + QStringLiteral("</div>"); }

// The target is escaped here, but the text goes in as markup, so callers pass stored names through
// HtmlText() first.
QString link(const QString& target, const QString& text) {
    return div(QStringLiteral("<a href=\"") + HtmlAttr(target) + QStringLiteral("\">") + text + QStringLiteral("</a>"));
}

// One object writes the pages of one line: write() walks the stations, stationList() adds their
// links, and pageBreak() swaps the writer after each full page. m_page is the page being written
// and is null once a full last page is closed. m_line is a reference, so the line must outlive the
// object. m_k is not set back, so one object serves one write().
class LinePages {
public:
    LinePages(const EnsenItem& line, const QString& nextUpdate) : m_line(line), m_next(nextUpdate) {
        m_fileName = u'e' + QString::number(line.No) + QStringLiteral(".html");
    }

    // A line that is not shown still gets its first page, with title, list link and company block,
    // but no stations; its station lists are not written either.
    void write(bool lineShown) {
        m_page = std::make_unique<PageWriter>(PhPagePath(m_fileName));
        writeTitleLines();
        m_page->writeLine(u"    <br>");
        m_page->writeLine(GetAddTag(nullptr, 1, 0, 0));
        m_page->writeLine(u"    <br>");
        m_page->writeLine(listLink());
        if (!lineShown) {
            writePageEnd(false);
            m_page->close();
            return;
        }
        std::int32_t stations = 0;
        for (const EkiItem& s : m_line.Stations)
            if (!isEmpty(s))
                ++stations;
        // The counts must be ready before the first nextLink() and pageLine(), because the page
        // total is printed at the top of the page.
        m_shown = stations - CountHiddenStations(m_line.No);
        // Rounds up: 11 shown stations give (11 + 4) / 5 = 3 pages, 10 give 14 / 5 = 2.
        m_pages = (m_shown + kStationsPerPage - 1) / kStationsPerPage;
        if (m_pages >= 2)
            m_page->writeLine(nextLink());
        m_page->writeLine(u"    <br>");
        m_page->writeLine(pageLine());
        WriteGreenRule(*m_page);

        std::int32_t onPage = 0;
        for (const EkiItem& station : m_line.Stations) {
            if (isEmpty(station))
                continue;
            // Pending events run here in the middle of the loop, so their handlers must not change
            // m_line.Stations.
            QCoreApplication::processEvents();
            // A shown station beyond the count of shown stations (the master changed
            // under the run) has no page left to stand on.
            const bool shown = IsStationVisible(m_line.No, station.No) && m_page;
            // Hidden stations pass through here too: only their lines on the line page are left
            // out, not their list files.
            for (int category = 0; category <= 4; ++category)
                stationList(station, category, shown);
            if (!shown)
                continue;
            WriteGreenRule(*m_page);
            m_page->writeLine(u"    <br>");
            if (++onPage == kStationsPerPage) {
                onPage = 0;
                pageBreak();
            }
        }
        // Still open when the last page holds fewer than five stations. With exactly 10 shown,
        // pageBreak() has closed the second page and there is nothing left to end.
        if (m_page) {
            writePageEnd(false);
            m_page->close();
        }
    }

private:
    // A cache entry without a station row (a gap in the display order).
    static bool isEmpty(const EkiItem& s) { return s.No == 0 && s.Name.isEmpty(); }

    QString pageName(std::int32_t k) const { return ListPageName(m_fileName, k); }
    QString listLink() const { return link(QStringLiteral("ph_bukken.html"), QStringLiteral("物件一覧へ")); }
    QString nextLink() const {
        return link(pageName(m_k + 1), QStringLiteral("次の") + HtmlText(ConfigSetting.TrainNm) + QStringLiteral("ページへ"));
    }
    QString previousLink() const {
        return link(pageName(m_k - 1), QStringLiteral("前の") + HtmlText(ConfigSetting.TrainNm) + QStringLiteral("ページへ"));
    }
    QString pageLine() const {
        return div(QStringLiteral("ページ") + QString::number(m_k + 1) + u'/' + QString::number(m_pages));
    }

    void writeTitleLines() {
        const QString title = HtmlText(m_line.Name) + QStringLiteral(" 物件情報");
        m_page->writeLine(QStringLiteral("<html><head><title>") + title + QStringLiteral("</title>"));
        m_page->writeLine(QStringLiteral("<meta name=\"keywords\" content=\"") + HtmlAttr(HpGeneralSetting.KeyWord) + QStringLiteral("\">"));
        m_page->writeLine(QStringLiteral("<meta name=\"description\" content=\"") + HtmlAttr(HpGeneralSetting.Title)
                          + QStringLiteral("\">"));
        m_page->writeLine(u"</head>");
        m_page->writeLine(u"<body>");
        m_page->writeLine(u"    <br>");
        m_page->writeLine(div(title));
    }

    // Ends the markup but leaves the writer open for the caller to close. The links are built from
    // m_k, so this must run before m_k moves on to the next page.
    void writePageEnd(bool more) {
        PageWriter& p = *m_page;
        p.writeLine(u"    <br>");
        p.writeLine(listLink());
        if (more)
            p.writeLine(nextLink());
        if (m_k >= 1)
            p.writeLine(previousLink());
        p.writeLine(u"    <br>");
        p.writeLine(GetCompanyBlock(GetAddTag(nullptr, 1, 1, 0)));
        p.writeLine(u"    <br>");
        WriteUpdateLines(p, m_next);
        p.writeLine(u"</body>");
        p.writeLine(u"</html>");
    }

    void pageBreak() {
        // With 12 shown stations the break after the 10th has 2 * 5 < 12 and opens a third page;
        // with 10 it has 10 < 10, so m_page stays null.
        const bool more = (m_k + 1) * kStationsPerPage < m_shown;
        writePageEnd(more);
        m_page->close();
        m_page.reset();
        if (!more)
            return;
        ++m_k;
        m_page = std::make_unique<PageWriter>(PhPagePath(pageName(m_k)));
        writeTitleLines();
        m_page->writeLine(u"    <br>");
        m_page->writeLine(u"    <br>");
        m_page->writeLine(listLink());
        // The same test as above, now for the new page: with 11 shown, index 1 has 10 < 11 and
        // gets the link, index 2 has 15 < 11 and does not.
        if (m_k * kStationsPerPage + kStationsPerPage < m_shown)
            m_page->writeLine(nextLink());
        m_page->writeLine(previousLink());
        m_page->writeLine(u"    <br>");
        m_page->writeLine(pageLine());
        WriteGreenRule(*m_page);
    }

    void stationList(const EkiItem& station, int category, bool shown) {
        static const char16_t letters[] = u"sftjp";
        const QString fileName = QString::number(m_line.No) + u'-' + QString::number(station.No) + QChar(letters[category])
                                 + QStringLiteral(".html");
        if (Html::IDetailRunStatus* status = Html::DetailRunStatus())
            status->setFileText(fileName + QStringLiteral("ファイル処理中・・・"));
        // The name heads the links of all five categories, so it is written with the first one
        // only.
        if (category == 0 && shown)
            m_page->writeLine(div(HtmlText(station.Name)));
        // IsStationPageUnchanged() is asked only in a run limited to updates; in other runs each
        // list is written again.
        const bool unchanged =
            Html::PhRun().UpdatedOnly && IsStationPageUnchanged(m_line.No, station.No, station.Name, category);

        const QString sql = StationListQuery(category);
        // Three place marks for the three station columns, in each of the two halves of the query.
        const QVariantList params{station.Name, station.Name, station.Name, station.Name, station.Name, station.Name};
        std::int32_t count = 0;
        {
            // The count is needed for the link even when the list file is left as it is. The block
            // ends this recordset before phMakeListHtml() is given the same query.
            ldb::Recordset rs = RunDb().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, params);
            for (; !rs.eof(); rs.moveNext())
                ++count;
            rs.close();
        }
        const QString name = CategoryName(category);
        // A category without rows gets no link, yet its list file is still written below unless it
        // is unchanged.
        if (count > 0 && CategoryShown(category) && shown)
            m_page->writeLine(QStringLiteral("    <div align=\"left\"><a href=\"") + fileName + QStringLiteral("\">")
                              + HtmlText(name) + QStringLiteral("</a>（") + QString::number(count) + QStringLiteral("件）</div>"));
        if (!unchanged)
            phMakeListHtml(PhPagePath(fileName), sql, params, false, name + QStringLiteral("・") + station.Name + QStringLiteral("物件情報"),
                           fileName, count, m_next, CategoryShown(category), station.Name, 2);
    }

    const EnsenItem& m_line;
    QString m_next;
    QString m_fileName;
    std::unique_ptr<PageWriter> m_page;
    // Counts from 0: index 0 is page 1 in the file without a number, index 1 is page 2 in
    // "e12_1.html".
    std::int32_t m_k = 0;
    std::int32_t m_shown = 0;
    std::int32_t m_pages = 0;
};

} // namespace

QString StationListQuery(int category) {
    const int kind = CategoryKind(category);
    const QString& order = Html::PhRun().StationOrder[std::size_t(kind)];
    // There is no blank between %1 and WHERE, so the text from ListSource() must end with its own
    // separator. The OR over three columns takes a row once, even if it names the station twice.
    const QString half = QStringLiteral("SELECT ") + ListColumns() + SortColumns(HpKindRecord(kind).StationSortItem)
                         + QStringLiteral(" FROM %1WHERE 物件分類<>3 AND (駅名=? OR 駅名2=? OR 駅名3=?) AND HP公開=True AND 種別=")
                         + QString::number(kind) + CategoryCondition(category) + QStringLiteral(" AND 公開オプション=0");
    // Both halves have the same columns, as UNION ALL needs, and it removes no duplicates. The
    // ORDER BY stands after the second half and sorts the joined result.
    return half.arg(ListSource(order, false)) + QStringLiteral(" UNION ALL ") + half.arg(ListSource(order, true))
           + QStringLiteral(" ORDER BY ") + order;
}

void phMakeEnsenHtml(const EnsenItem& line, const QString& nextUpdate, bool lineShown) {
    LinePages(line, nextUpdate).write(lineShown);
}

} // namespace phHtml
