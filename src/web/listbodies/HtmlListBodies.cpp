/*
 * Supplies the building blocks of list and detail pages: the display item sets, the visibility of
 * lines and stations, the update header and the company block. SetAppearString fills two
 * function-level static containers from the database, with GetDefaultItems standing in for rows
 * that are absent, and CurrentListItems later picks one set by the kind and group in the run
 * state; before that load it finds nothing. The visibility answers come either one by one for the
 * run's kind or as whole sets for all three kinds. The HTML builders collect lines, join them with
 * CR LF and return the text, writing it to a page only under their own conditions. Database
 * failures are logged where a method catches them and then raised again, so callers still see
 * them.
 */
#include "web/listbodies/HtmlListBodies.h"

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "platform/text/HtmlEscape.h"
#include "web/PageWriter.h"
#include "web/Html.h"
#include "web/Html_private.h"

namespace Html {

namespace {

// Kind 0 and every unknown kind fall to the default column, so a caller has to check the range
// first, as anyVisible does.
const char16_t* visibilityColumn(int kind) {
    switch (kind) {
    case 1: return u"HP表示J";
    case 2: return u"HP表示P";
    default: return u"HP表示";
    }
}

// Asks whether at least one station row matches where and is shown for the run's kind. The column
// name is put into the text because a name cannot be bound; the numbers in where are bound through
// params, in the order of its question marks.
bool anyVisible(const QString& where, const QVariantList& params) {
    if (Run().RunKind < 0 || Run().RunKind > 2)
        return false;  // no kind, no station shown for it
    ldb::Recordset rs = RunDatabase().openRecordset(QStringLiteral("SELECT 1 FROM 駅名マスタ WHERE ") + where + QStringLiteral(" AND ")
                                                        + QString::fromUtf16(visibilityColumn(Run().RunKind)) + QStringLiteral("=True"),
                                                    ldb::RecordsetKind::ForwardOnly, 0, params);
    RecordsetCloser closer(rs);
    return !rs.eof();
}

} // namespace

// The static is built empty on the first call and handed out by reference, so what SetAppearString
// stores is what later callers read.
std::array<AppearItems, 5>& DetailAppearItems() {
    static std::array<AppearItems, 5> sets;
    return sets;
}

// Shared in the same way as the detail sets. The inner lists vary in length, since each kind has
// its own number of featured categories.
std::array<QList<AppearItems>, 3>& ListAppearItems() {
    static std::array<QList<AppearItems>, 3> sets;
    return sets;
}

namespace {

// The first row's 表示項目名 and 項目 of a query with bound numbers, or fallback.
AppearItems storedOr(const QString& sql, const QVariantList& params, const AppearItems& fallback) {
    ldb::Recordset rs = RunDatabase().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, params);
    RecordsetCloser closer(rs);
    // The fallback counts only when no row exists. A stored row is taken as it is, even if its
    // texts are empty.
    if (rs.eof())
        return fallback;
    return AppearItems{rs[u"表示項目名"].text(), rs[u"項目"].text()};
}

} // namespace

// Rebuilds both shared containers in place: first the five sub-kind positions, then the featured
// categories behind them, then the detail sets. The order matters, because the list position is
// the index CurrentListItems uses. Defaults contain the station name configured at the moment of
// the call, so they do not follow a later change of it.
void SetAppearString() {
    try {
        std::array<QString, 6> listNames, listItems, detailNames, detailItems;
        mHpHelper::GetDefaultItems(listNames, listItems, detailNames, detailItems);
        auto listDefault = [&](int id) { return AppearItems{listNames[std::size_t(id)], listItems[std::size_t(id)]}; };
        std::array<QList<AppearItems>, 3>& lists = ListAppearItems();
        for (int id = 0; id < 5; ++id) {
            const AppearItems items = storedOr(QStringLiteral("SELECT 表示項目名, 項目 FROM 駅別一覧表示マスタ WHERE 種別No=? AND 特選No=-1"),
                                               {id}, listDefault(id));
            for (QList<AppearItems>& list : lists) {
                // Cutting the list to id entries before appending puts the new set exactly at
                // index id. On a repeated call the pass for id 0 empties the list, which also
                // drops the featured sets of the earlier load.
                list.resize(id);
                list.append(items);
            }
        }
        // Sub-kind whose defaults a featured category takes, by kind: a category of kind 1 without
        // a stored row gets those of sub-kind 3.
        static const int featuredDefault[3] = {0, 3, 4};
        for (int kind = 0; kind < 3; ++kind) {
            // Categories hidden from the website are not filtered out, so they take a position as
            // well. The third category by 表示順番 lands at index 7 even when the first two are
            // hidden.
            ldb::Recordset rs = RunDatabase().openRecordset(QStringLiteral("SELECT 特選No FROM 特選マスタ WHERE 切替フラグ=? ORDER BY 表示順番"),
                                                            ldb::RecordsetKind::ForwardOnly, 0, {kind});
            RecordsetCloser closer(rs);
            for (; !rs.eof(); rs.moveNext())
                lists[std::size_t(kind)].append(storedOr(
                    QStringLiteral("SELECT 表示項目名, 項目 FROM 駅別一覧表示マスタ WHERE 種別No=-1 AND 切替フラグ=? AND 特選No=?"),
                    {kind, rs[0].toLong()}, listDefault(featuredDefault[kind])));
        }
        std::array<AppearItems, 5>& details = DetailAppearItems();
        // Maps the five detail sets to three stored rows: sets 2 and 3 both read row 1. The
        // fallback still goes by the set's own id.
        static const int detailRow[5] = {0, 0, 1, 1, 2};
        for (int id = 0; id < 5; ++id)
            details[std::size_t(id)] = storedOr(QStringLiteral("SELECT 表示項目名, 項目 FROM 詳細画面表示マスタ WHERE 種別No=?"),
                                                {detailRow[id]},
                                                AppearItems{detailNames[std::size_t(id)], detailItems[std::size_t(id)]});
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("SetAppearString"), e);
        throw;
    }
}

// Both indexes are checked, so a kind outside 0 to 2 or a group beyond the loaded list gives an
// empty set instead of an access out of bounds.
AppearItems CurrentListItems() {
    const RunState& r = Run();
    const std::array<QList<AppearItems>, 3>& lists = ListAppearItems();
    if (r.RunKind < 0 || r.RunKind > 2)
        return {};
    const QList<AppearItems>& list = lists[std::size_t(r.RunKind)];
    return r.ListGroup >= 0 && r.ListGroup < list.size() ? list[r.ListGroup] : AppearItems{};
}

// Runs one query per call. For many lines TrainsShown gives the same answers in a single read.
bool Func_TrainHpUpChk(std::int32_t line) {
    try {
        return anyVisible(QStringLiteral("沿線番号=?"), {line});
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("Func_TrainHpUpChk"), e);
        throw;
    }
}

std::array<QSet<std::int32_t>, 3> TrainsShown(ldb::Database& db) {
    try {
        std::array<QSet<std::int32_t>, 3> lines;
        // True is -1: the smallest flag of a line is True when any station has it.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 沿線番号, MIN(HP表示), MIN(HP表示J), MIN(HP表示P) FROM 駅名マスタ GROUP BY 沿線番号"),
            ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        // Column 0 is the line number, so the flag of a kind stands at kind + 1. Flags 0, -1, 0 of
        // three stations have the minimum -1, which puts the line in the set; MIN is Null when all
        // flags of the line are Null, and the line stays out.
        for (; !rs.eof(); rs.moveNext())
            for (int kind = 0; kind < 3; ++kind)
                if (!rs[kind + 1].isNull() && rs[kind + 1].toLong() != 0)
                    lines[std::size_t(kind)].insert(std::int32_t(rs[0].toLong()));
        return lines;
    } catch (const std::exception& e) {
        // Logged under the name of the single-line check, so one name in the log covers both ways
        // of asking.
        HtmlPrivate::warnError(QStringLiteral("Func_TrainHpUpChk"), e);
        throw;
    }
}

bool Func_StationHpUpChk(std::int32_t line, std::int32_t station) {
    try {
        return anyVisible(QStringLiteral("沿線番号=? AND 駅番号=?"), {line, station});
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("Func_StationHpUpChk"), e);
        throw;
    }
}

std::array<QSet<QPair<std::int32_t, std::int32_t>>, 3> StationsShown(ldb::Database& db) {
    try {
        std::array<QSet<QPair<std::int32_t, std::int32_t>>, 3> stations;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 沿線番号, 駅番号, HP表示, HP表示J, HP表示P FROM 駅名マスタ"),
                                             ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        // Two key columns come first here, so the flag of a kind stands at kind + 2. The rows are
        // not grouped; a pair that occurs twice enters the set once and is shown if either row is.
        for (; !rs.eof(); rs.moveNext())
            for (int kind = 0; kind < 3; ++kind)
                if (!rs[kind + 2].isNull() && rs[kind + 2].toLong() != 0)
                    stations[std::size_t(kind)].insert({std::int32_t(rs[0].toLong()), std::int32_t(rs[1].toLong())});
        return stations;
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("Func_StationHpUpChk"), e);
        throw;
    }
}

namespace {

QString updateTime() {
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = Clock::now();
    // DateAD 0 writes the year by Japanese era, any other value the four-digit western year. In
    // these VB patterns m is the month and n the minute.
    return VbFormat::Format(now.date(), HpGeneralSetting.DateAD == 0 ? u"ggge年m月d日" : u"yyyy年m月d日") + u' '
           + VbFormat::Format(now, u"hh時nn分") + QStringLiteral(" 更新");
}

// The "update" block from its opening line to its closing line.
QStringList updateBlock() {
    QStringList lines{QStringLiteral("    <div id=\"update\">"),
                      QStringLiteral("      <a name=\"IchiTop\" id=\"IchiTop\"></a><div class=\"update-time\">") + updateTime()
                          + QStringLiteral("</div>")};
    // The text has three meanings: empty leaves the date to the page's koushinyotei() script, the
    // word "false" drops the next-update part altogether, and anything else is escaped and
    // printed.
    const QString& next = Run().NextUpdateText;
    if (next.isEmpty()) {
        lines << QStringLiteral("      <div class=\"update-next\">次回更新予定日：")
              << QStringLiteral("        <script language=\"JavaScript\" type=\"text/javascript\">koushinyotei();</script>")
              << QStringLiteral("      </div>");
    } else if (next != u"false") {
        lines << QStringLiteral("      <div class=\"update-next\">次回更新予定日：") + HtmlEscape::HtmlText(next)
              << QStringLiteral("      </div>");
    }
    lines << QStringLiteral("    </div>");
    return lines;
}

} // namespace

QString UpDateWrite(PageWriter* page, bool print) {
    try {
        // These two div elements stay open on purpose; only the inner "update" block is closed,
        // and the page that takes the text has to close the others.
        QStringList lines{QStringLiteral("<div id=\"container\">"), QStringLiteral("  <div id=\"header\">")};
        lines << updateBlock();
        const QString block = lines.join(QStringLiteral("\r\n"));
        // The text is returned in every case, so a caller can pass no page and place the block
        // itself.
        if (print && page)
            page->writeLine(block);
        return block;
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("UpDateWrite"), e);
        throw;
    }
}

void UpDateWrite(PageWriter& stream, bool cell) {
    try {
        // The block form reuses updateBlock without the container and header lines of the other
        // overload. The cell form repeats the same three cases of the next-update text with span
        // markup.
        if (!cell) {
            for (const QString& line : updateBlock())
                stream.writeLine(line);
            return;
        }
        stream.writeLine(u"        <td class=\"update-block\">");
        stream.writeLine(QStringLiteral("          <span class=\"update-time\">") + updateTime() + QStringLiteral("</span><br />"));
        const QString& next = Run().NextUpdateText;
        if (next.isEmpty()) {
            stream.writeLine(u"          <span class=\"update-next\">次回更新予定日：");
            stream.writeLine(u"          <script language=\"JavaScript\" type=\"text/javascript\">koushinyotei();</script></span>");
        } else if (next != u"false") {
            stream.writeLine(QStringLiteral("          <span class=\"update-next\">次回更新予定日：") + HtmlEscape::HtmlText(next)
                             + QStringLiteral("</span>"));
        }
        stream.writeLine(u"        </td>");
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("UpDateWrite"), e);
        throw;
    }
}

// Builds one of three forms: detail page, index page or list page. place is only looked at when
// detailPage is false. Errors are not caught here and reach the caller unlogged.
QString MakeCompanyInfo(std::int16_t place, PageWriter* page, bool detailPage) {
    const ConfigSettingType& c = ConfigSetting;
    const bool licenceLines = HpGeneralSetting.CompanyOn != 2;
    auto text = [](const QString& value) { return HtmlEscape::HtmlText(value); };
    QStringList lines;
    if (detailPage) {
        lines << QStringLiteral("  <div id=\"footer\">")
              << QStringLiteral("    <table cellpadding=\"5\" cellspacing=\"0\" class=\"company-syousai-table\" summary=\"会社情報\">")
              << QStringLiteral("    <tbody>") << QStringLiteral("      <tr>") << QStringLiteral("        <td class=\"icom1\">会社情報</td>")
              << QStringLiteral("        <td class=\"icom2\">") + text(c.Company) + QStringLiteral("<br />");
        if (licenceLines) {
            if (!c.License.trimmed().isEmpty())
                lines << QStringLiteral("        免許番号：") + text(c.License) + QStringLiteral("<br />");
            // Counts only the members written, so the labels have no gaps: with "A", "" and "C"
            // the lines read 会員1 and 会員2.
            int label = 0;
            for (const QString& member : c.Member)
                if (!member.trimmed().isEmpty())
                    lines << QStringLiteral("会員") + QString::number(++label) + u'：' + text(member) + QStringLiteral("<br />");
        }
        lines << QStringLiteral("        住所：") + text(c.Address) + QStringLiteral("<br />")
              << QStringLiteral("        ＴＥＬ：") + text(c.Tel) + QStringLiteral("<br />")
              << QStringLiteral("        ＦＡＸ：") + text(c.Fax) + QStringLiteral("</td>")
              << QStringLiteral("      </tr>") << QStringLiteral("    </tbody>") << QStringLiteral("    </table>") << QStringLiteral("  </div>");
    } else {
        // Escapes the value but not the caption, so captions must be fixed text and values must
        // not carry markup.
        auto row = [&lines, &text](const QString& caption, const QString& value) {
            lines << QStringLiteral("        <tr>") << QStringLiteral("          <td class=\"icom2\">") + caption + QStringLiteral("</td>")
                  << QStringLiteral("          <td class=\"icom3\">") + text(value) + QStringLiteral("</td>")
                  << QStringLiteral("        </tr>");
        };
        const bool index = place == -1;
        lines << QStringLiteral("    <div id=\"footer\">")
              << QStringLiteral("    <table cellpadding=\"5\" cellspacing=\"0\" class=\"")
                     + (index ? QStringLiteral("company-table") : QStringLiteral("company-station-table"))
                     + QStringLiteral("\" summary=\"会社情報\">")
              << QStringLiteral("      <tbody>") << QStringLiteral("        <tr>")
              << QStringLiteral("          <td class=\"icom1\" colspan=\"2\">会社情報</td>") << QStringLiteral("        </tr>");
        row(QStringLiteral("会社名"), c.Company);
        if (licenceLines) {
            if (!c.License.trimmed().isEmpty())
                row(QStringLiteral("免許番号"), c.License);
            QStringList members;
            for (const QString& member : c.Member)
                if (!member.isEmpty())
                    members << text(member);
            const QString joined = members.join(QStringLiteral("<br />"));
            if (!joined.trimmed().isEmpty()) {
                lines << QStringLiteral("        <tr>") << QStringLiteral("          <td class=\"icom2\">会員</td>")
                      << QStringLiteral("          <td class=\"icom3\">") + joined + QStringLiteral("</td>") << QStringLiteral("        </tr>");
            }
        }
        row(QStringLiteral("住所"), c.Address);
        row(QStringLiteral("電話番号"), c.Tel);
        row(QStringLiteral("FAX番号"), c.Fax);
        lines << QStringLiteral("      </tbody>") << QStringLiteral("    </table>")
              << (index ? QStringLiteral("   </div>") : QStringLiteral("    </div>"));
        // Only the local pointer is cleared, which skips the write at the end; the caller's page
        // is not touched.
        if (!index)
            page = nullptr; // the list-page form is only returned
    }
    const QString block = lines.join(QStringLiteral("\r\n"));
    if (page)
        page->writeLine(block);
    return block;
}

} // namespace Html

namespace mHpHelper {

// Builds a table of three groups by four texts and copies it to the five sub-kinds. Captions and
// field keys are matched by their position between the commas, so an item added to or removed from
// one text needs the same change in its partner. Position 5 of each array is left untouched.
void GetDefaultItems(std::array<QString, 6>& listNames, std::array<QString, 6>& listItems,
                     std::array<QString, 6>& detailNames, std::array<QString, 6>& detailItems) {
    const ConfigSettingType& c = ConfigSetting;
    const bool walk = c.WalkMode == 0;
    // Each of these pieces carries its own trailing comma. An item that is left out, such as b
    // without walk, therefore disappears completely and leaves no empty column.
    const QString n = c.BCodeMode == 0 ? QStringLiteral("物件番号,") : QStringLiteral("物件コード,");
    const QString b = walk ? QStringLiteral("バス/徒歩,") : QString();
    // Comma separates items and "/" splits one item into two, so both are replaced by full-width
    // forms in the station name: "A/B,C" becomes "A／B，C" and stays a single caption.
    const QString st = QString(c.StationNm).replace(u'/', u'／').replace(u',', u'，') + u',';
    const QString t = walk ? QStringLiteral("交通,") : QString(c.StationNm).replace(u',', u'，') + u',';
    const QString u = walk ? QStringLiteral("交通,") : QStringLiteral("駅名,");
    // The columns are list captions, list keys, detail captions and detail keys. Two commas in a
    // row are an empty item that keeps its place; it stands in both the caption and the key text
    // so that the later items still line up.
    const QString lines[3][4] = {
        {n + st + QStringLiteral("住所,") + b + QStringLiteral("タイプ,賃料/共益費,向き,間取/面積㎡,築年月,階／階建"),
         n + QStringLiteral("駅名,住所1,") + b + QStringLiteral("タイプ,賃料/共益費_管理費,向き,間取/面積㎡,和暦築年月,階／階建"),
         n + t + QStringLiteral("住所,タイプ,階／階建,賃料,共益費,礼金,敷金,保証金,敷引,")
             + QStringLiteral("面積㎡,取引態様,構造,火災保険,間取,間取詳細,築年月,向き,契約期間,駐車場料金,バス停最寄施設,入居時期,特色"),
         n + u + QStringLiteral("住所1,タイプ,階／階建,賃料,共益費_管理費,礼金,敷金,保証金,敷引_償却,")
             + QStringLiteral("面積㎡,取引態様,建物構造,火災保険,間取,間取詳細,和暦築年月,向き,契約期間,駐車場料金,バス停最寄施設,引渡時期,特色")},
        {n + st + QStringLiteral("住所,") + b + QStringLiteral("賃料/坪賃料,礼金/敷金,保証金/償却,面積㎡,階／階建"),
         n + QStringLiteral("駅名,住所1,") + b + QStringLiteral("賃料/坪賃料,礼金/敷金,保証金/敷引_償却,面積㎡,階／階建"),
         n + t + QStringLiteral("住所,階／階建,賃料,管理費,坪賃料,更新料,礼金,敷金,保証金,償却,")
             + QStringLiteral("面積㎡,契約期間,建物構造,取引態様,築年月,現況,引渡時期,バス停最寄施設,,特色"),
         n + u + QStringLiteral("住所1,階／階建,賃料,共益費_管理費,坪賃料,更新料,礼金,敷金,保証金,敷引_償却,")
             + QStringLiteral("面積㎡,契約期間,建物構造,取引態様,和暦築年月,現況,引渡時期,バス停最寄施設,,特色")},
        {n + st + QStringLiteral("住所,区画,タイプ,") + b + QStringLiteral("賃料/管理費"),
         n + QStringLiteral("駅名,住所1,号室,タイプ,") + b + QStringLiteral("賃料/共益費_管理費"),
         n + t + QStringLiteral("住所,区画,タイプ,車両制限,,賃料,管理費,礼金,敷金,保証金,敷引,")
             + QStringLiteral("取引態様,構造,契約期間,引渡,バス停最寄施設,,特色"),
         n + u + QStringLiteral("住所1,号室,タイプ,車両制限,,賃料,共益費_管理費,礼金,敷金,保証金,敷引_償却,")
             + QStringLiteral("取引態様,構造,契約期間,引渡時期,バス停最寄施設,,特色")},
    };
    // Sub-kinds 0 and 1 share the first group, 2 and 3 the second, and 4 has the third to itself.
    static const int group[5] = {0, 0, 1, 1, 2};
    for (std::size_t id = 0; id < 5; ++id) {
        const QString* g = lines[group[id]];
        listNames[id] = g[0];
        listItems[id] = g[1];
        detailNames[id] = g[2];
        detailItems[id] = g[3];
    }
}

// Flags 5 answer true for bits 1 and 4 and false for bit 2. The three named bits are false for
// flags outside 0 to 15, but the default case has no upper limit: flags 16 fail bit 1 and still
// pass there.
bool ConfirmPicMake(std::int32_t flags, std::int32_t bit) {
    const bool inRange = flags >= 0 && flags <= 15;
    switch (bit) {
    case 1: return inRange && (flags & 1) != 0;
    case 2: return inRange && (flags & 2) != 0;
    case 4: return inRange && (flags & 4) != 0;
    default: return flags > 7;
    }
}

} // namespace mHpHelper
