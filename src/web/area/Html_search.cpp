// The saved-search pages, their link table and the saved-search group block.
#include "web/area/HtmlArea.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/area/Html_area_private.h"
#include "web/area/StoredCondition.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/listbodies/ListGroups.h"
#include "web/maps/HtmlMaps.h"

namespace Html {

namespace {

using namespace AreaPrivate;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

const QString kCrLf = QStringLiteral("\r\n");

// The display-item entry of a saved search: the sub-kind list its 物件種目コード names.
std::int32_t searchEntry(std::int16_t kind, const QString& code) {
    // Kind 2 has one entry whatever its code: with code "01" the formula below would give 5
    // instead of 4. The other kinds take two neighbouring entries, so kind 1 gives 2, or 3 for
    // "01", and kind 3 gives 6 or 7.
    if (kind == 2)
        return 4;
    return kind * 2 + (code == u"01" ? 1 : 0);
}

// Reads the column as a double and rounds to the nearest whole number, halves away from zero, so a
// value held as 1.9999 becomes 2 instead of being cut down to 1.
std::int32_t wholeNumber(const ldb::Field& field) { return std::int32_t(std::lround(field.toDouble())); }

} // namespace

// Turns the class bits into SQL terms by subtracting from the highest down: 4 stands for class 2,
// 2 for class 1 and 1 for class 0. With 5, the first test adds 物件分類=2 and leaves 1, the second is
// passed over, and the third adds 物件分類=0. The terms come back joined by OR without outer
// parentheses, so a caller that adds AND terms must bracket the result, as MakeSCsAll does.
QString SearchClassCondition(std::int32_t classes) {
    QStringList terms;
    if (classes >= 4) {
        terms << QStringLiteral("物件分類=2");
        classes -= 4;
    }
    if (classes >= 2) {
        terms << QStringLiteral("物件分類=1");
        classes -= 2;
    }
    if (classes >= 1)
        terms << QStringLiteral("物件分類=0");
    // Zero or a negative value sets no bit. The answer is then a condition that shuts out classes
    // 0, 1 and 2, not an empty string, which would leave empty brackets in the caller's WHERE
    // clause.
    if (terms.isEmpty())
        return QStringLiteral("物件分類<>0 AND 物件分類<>1 AND 物件分類<>2");
    return terms.join(QStringLiteral(" OR "));
}

// Builds the list pages of each usable saved search of the current kind and returns the HTML that
// links to them. The loop hands closures to ListGroups; one of them fills cells, groups and
// ungrouped, and the block is put together from these after finish(). The result is empty when
// there is no search to show or the run is stopped; other standard exceptions are logged and
// passed on.
QString MakeSCsAll(std::int16_t mode) {
    RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    try {
        const std::int16_t kind = r.RunKind;
        const HpPageSetting& record = HpKindRecord(kind, r.MemberRun);
        // The same kind number filters two tables under different column names: 種別 goes into the
        // property query, 物件種別 into the query on the saved searches.
        const QString kindTerm = QStringLiteral("(種別 = ") + QString::number(kind) + QStringLiteral(") ");
        const QString searchKindTerm = QStringLiteral("(物件種別 = ") + QString::number(kind) + QStringLiteral(") ");
        const QString order = r.SrchSortSql[std::size_t(kind)];
        const QString folder = pageFolder(r.MemberRun);
        ldb::Database& db = RunDatabase();
        ldb::Recordset searches = db.openRecordset(QStringLiteral("SELECT * FROM 検索条件マスタ WHERE ページ公開 = True AND HP表示 = True AND ")
                                                       + searchKindTerm + QStringLiteral("ORDER BY 物件種別 ASC, 並び順 ASC"),
                                                   ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
        RecordsetCloser closer(searches);
        if (searches.eof())
            return {};
        // Handlers of pending events run inside this call, in the middle of the method and before
        // the list work starts.
        QCoreApplication::processEvents();
        // These three are declared outside the inner try because the cell closure holds references
        // to them: they must outlive the ListGroups object and still be readable after it is gone.
        QList<SearchGroupEntry> groups;
        QString cells;
        int ungrouped = 0;
        std::int16_t counter = 0;
        // A public run takes option 0 only. A member run takes option 2 alone when KaiinOnly is 1,
        // otherwise 0 and 2. The OR form carries its own parentheses because the term is joined to
        // others with AND.
        const QString publication = r.MemberRun ? (g.KaiinOnly == 1 ? QStringLiteral("公開オプション=2") : QStringLiteral("(公開オプション=0 or 公開オプション=2)"))
                                                : QStringLiteral("公開オプション=0");
        try {
            ListGroups lists(PageWorkers());
            for (; !searches.eof(); searches.moveNext()) {
                // Reached once per saved search, before its row is read, so a stop takes effect
                // between searches; the handler for Stopped below ends the method.
                lists.stopPoint();
                const QString number = searches[u"番号"].text();
                const QString name = searches[u"表示名"].text();
                // The report goes through lists like the other work of the loop. Number, name and
                // reason are copied into the closure, so it doesn't depend on the recordset still
                // standing on this row.
                auto skip = [&lists, number, name](const QString& reason) {
                    lists.then([number, name, reason] { SkipSavedSearch(QStringLiteral("MakeSCsAll"), number, name, reason); });
                };
                const QString file = searches[u"ファイル名"].text();
                QString page = ListPageName(file, counter, 1, searchKindTerm);
                // Tested before the prefix is added: with "area_" in front, an unusable name would
                // no longer be empty and would pass as a page name.
                if (page.isEmpty()) {
                    skip(QStringLiteral("ファイル名がページ名に使えません"));
                    continue;
                }
                if (mode == 0)
                    page.prepend(QStringLiteral("area_"));
                lists.then([page] { ShowRunFileText(page + QStringLiteral(".htmlファイル処理中・・・")); });

                // The stored SQL text is not used as it stands. ReadStoredCondition yields a
                // condition, a choice of table and a usable flag; an unusable one skips this
                // search only, and its reason goes into the report.
                const StoredCondition stored = ReadStoredCondition(searches[u"検索SQL"].text());
                if (!stored.Usable) {
                    skip(QStringLiteral("検索条件を使えません（") + stored.Reason + u'）');
                    continue;
                }
                const QString classes = SearchClassCondition(wholeNumber(searches[u"分類"]));
                // Works on the text built by SearchClassCondition, so the wording there and here
                // must stay the same. Class bits 1 give only 物件分類=0 and no archive; bits 3 also
                // give 物件分類=1 and so need it. The form for no bits uses <> and doesn't match.
                const bool archive = classes.contains(QStringLiteral("物件分類=2")) || classes.contains(QStringLiteral("物件分類=1"));
                // The stored condition stays inside its parentheses: a top-level OR of it
                // cannot escape the publication terms.
                const QString condition = (stored.Condition.isEmpty() ? QString() : stored.Condition + QStringLiteral(" AND "))
                                          + u'(' + classes + u')';
                // The entry number does two jobs: it picks the display fields for the SELECT here
                // and becomes ListGroup when the pages are made.
                const std::int32_t entry = searchEntry(kind, searches[u"物件種目コード"].text());
                const QString fields = FuncChangeFields(record, ListAppearItems()[std::size_t(kind)].value(entry).Fields);
                const QString table = stored.LiveTable ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
                // The sort order counts as well as the shown fields: a list may sort by 諸費用
                // without displaying it, and the join is needed in both cases.
                const bool fees = fields.contains(QStringLiteral("諸費用"), Qt::CaseInsensitive) || order.contains(QStringLiteral("諸費用"), Qt::CaseInsensitive);
                QString from = listJoin(table, fees);
                // The agent tables are joined only when the condition names 業者名. They are left
                // outer joins, so a property without a matching agent stays in the result. Both
                // branches leave a space at the end, since WHERE is appended directly.
                if (condition.contains(QStringLiteral("業者名")))
                    from = QStringLiteral("((") + from + QStringLiteral(") left outer join Q_元付業者 on Q_元付業者.元付業者番号 = ") + table
                           + QStringLiteral(".元付業者No) left outer join Q_客付業者 on Q_客付業者.客付業者番号 = ") + table + QStringLiteral(".客付業者No ");
                else
                    from += u' ';
                // Held rooms (物件分類 3) are never published, whatever the class bits say.
                const QString where = r.MemberRun ? QStringLiteral("WHERE ") + publication + QStringLiteral(" AND ") + kindTerm
                                                        + QStringLiteral(" AND HP公開=True AND 物件分類<>3 AND ") + condition
                                                  : QStringLiteral("WHERE ") + publication + QStringLiteral(" AND HP公開=True AND ") + kindTerm
                                                        + QStringLiteral(" AND 物件分類<>3 AND ") + condition;
                QString sql = QStringLiteral("SELECT 緯度経度マスタ.*,") + fields + QStringLiteral(" FROM ") + from + where;
                // The list's query for the search box's choices: always the live table, only the
                // agent joins the condition needs, no UNION and no order.
                const QString liveQuery = QStringLiteral("SELECT 緯度経度マスタ.*,") + fields + QStringLiteral(" FROM ")
                                          + (condition.contains(QStringLiteral("業者名"))
                                                 ? QStringLiteral("(T_取扱物件 left outer join Q_元付業者 on Q_元付業者.元付業者番号 = "
                                                                  "T_取扱物件.元付業者No) left outer join Q_客付業者 on "
                                                                  "Q_客付業者.客付業者番号 = T_取扱物件.客付業者No ")
                                                 : QStringLiteral("T_取扱物件 "))
                                          + where;
                if (archive) {
                    QString copy = sql;
                    // The replacement runs over the whole statement, so fields, joins and
                    // conditions that name the live table move to T_不要物件 together with FROM. This
                    // has to happen on a copy taken before ORDER BY is added.
                    copy.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
                    // Plain UNION, not UNION ALL, drops rows that are identical in both halves.
                    sql += QStringLiteral(" UNION ") + copy;
                }
                // Added after the UNION so that it sorts the combined result; placed earlier it
                // would also have been copied into the second half.
                sql += QStringLiteral(" ORDER BY ") + order;
                QString refusal;
                // The check gets the finished statement, with the UNION and the order in it, so
                // later additions to sql belong above this line. A refusal skips this search and
                // leaves the others running.
                if (!IsReadOnlyListStatement(db, sql, &refusal)) {
                    skip(QStringLiteral("検索条件を使えません（") + refusal + u'）');
                    continue;
                }
                r.LiveTableSql = liveQuery;
                // Group number 0 means the search belongs to no group and gets a cell of its own
                // in the table.
                const std::int32_t groupNo = wholeNumber(searches[u"グループ番号"]);
                const std::int32_t searchNo = std::int32_t(searches[u"番号"].toLong());
                // Takes the row count of one search and places its link. Page, numbers and name
                // are copied because the loop moves on to other rows, while the three collectors
                // are references so that the results reach the method.
                auto cell = [&cells, &ungrouped, &groups, page, groupNo, searchNo, name](std::int32_t count) {
                    // A search without rows gets no link. Leaving before ++ungrouped also keeps
                    // the pairing of cells intact.
                    if (count <= 0)
                        return;
                    const QString target = listLink(page);
                    if (groupNo != 0) {
                        groups << SearchGroupEntry{groupNo, target, searchNo, name};
                        return;
                    }
                    // Cells go two to a row: the odd one opens the row, the even one closes it.
                    // With three cells the third opens a row that is still open after the loop;
                    // the filler cell below completes it.
                    ++ungrouped;
                    const bool odd = ungrouped % 2 == 1;
                    if (odd)
                        cells += QStringLiteral("          <tr>") + kCrLf;
                    cells += (odd ? QStringLiteral("            <td class=\"tokuodd\" colspan=\"1\"><a href=\"")
                                  : QStringLiteral("            <td class=\"tokueven\" colspan=\"1\"><a href=\""))
                             + HtmlAttr(target) + QStringLiteral("\" target=\"_self\" title=\"") + HtmlAttr(name) + QStringLiteral("\">")
                             + HtmlText(name) + QStringLiteral("</a> (") + QString::number(count) + QStringLiteral("件)</td>") + kCrLf;
                    if (!odd)
                        cells += QStringLiteral("          </tr>") + kCrLf;
                };
                const QString title = searches[u"Title"].text();
                // Sets up the shared run state for one search and then writes its pages. It calls
                // Run() itself when it executes. The record is held by reference and must stay
                // alive until the lists are finished; the texts are copies.
                auto pages = [&record, folder, page, title, name, entry, mode, groupNo, keywords = searches[u"Keywords"].text(),
                              description = searches[u"Description"].text()](std::int32_t count) {
                    RunState& r = Run();
                    r.PagePathBase = folder + page;
                    r.PageFileBase = page;
                    r.ListFileBase = page;
                    // The stored title wins. Otherwise one is made from the name without doubling
                    // 物件: both "駅近" and "駅近物件" become "駅近物件情報".
                    r.PageTitle = !title.isEmpty() ? title
                                                   : name + (name.endsWith(QStringLiteral("物件")) ? QStringLiteral("情報") : QStringLiteral("物件情報"));
                    r.PageKeyword.clear();
                    r.ListGroup = entry;
                    r.ListShown = true;
                    r.StationRun = mode;
                    // The station, line, new-arrival and price-change fields are set explicitly,
                    // because the run state is shared and could still hold values from another
                    // kind of list.
                    r.LineIndex = r.StationIndex = -1;
                    r.TrainNo = -1;
                    r.NewList = r.PriceChangeList = false;
                    r.SearchList = true;
                    r.SearchGroupList = groupNo != 0;
                    r.PageKeywords = keywords;
                    r.PageDescription = description;
                    MakeListGroupPages(record, 2, count, false, page, QString(), folder + page, page, 4);
                    // Cleared after use so that pages made later don't take over this search's
                    // keywords and description.
                    r.PageKeywords.clear();
                    r.PageDescription.clear();
                };
                lists.group([sql] { return OpenListGroupRows(sql); }, cell, pages);
            }
            // Must come before groups, cells and ungrouped are read below, since they are filled
            // by closures given to lists.
            lists.finish();
        } catch (const ListGroups::Stopped&) {
            // A stop discards the links gathered so far: the caller gets an empty string, not half
            // a table.
            r.Row = {};
            return {};
        }
        const QString groupBlock = groups.isEmpty() ? QString() : MakeSearchGroupHtml(groups);
        // Without single cells there is no table to frame, so only the group block is returned,
        // which may itself be empty.
        if (ungrouped == 0)
            return groupBlock;
        QString out = QStringLiteral("      <div class=\"area-block\">") + QStringLiteral("        <h3><a name=\"Search\" id=\"Search\">")
                      + HtmlText(g.SearchName) + (r.MemberRun ? QStringLiteral("（会員用）") : QString()) + QStringLiteral("</a></h3>")
                      + QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"toku-table\" summary=\"")
                      + HtmlAttr(g.SearchName) + QStringLiteral("\">") + QStringLiteral("          <tbody>") + cells;
        // Closes the row left open by an odd number of cells, for example the third of three.
        if (ungrouped % 2 == 1)
            out += QStringLiteral("            <td colspan=\"1\" class=\"tokueven\">　</td>") + QStringLiteral("          </tr>");
        out += QStringLiteral("          </tbody>") + QStringLiteral("        </table>") + QStringLiteral("      </div>")
               + QStringLiteral("      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>") + groupBlock;
        return out;
    } catch (const std::exception& e) {
        // The row is reset here as on a stop, then the error is logged and rethrown, so the caller
        // still learns that the block failed.
        r.Row = {};
        HtmlPrivate::warnError(QStringLiteral("MakeSCsAll"), e);
        throw;
    }
}

// Builds a table with two groups to a row, each cell holding a hidden menu of links to that
// group's searches. Entries carry the links gathered by MakeSCsAll and keep their order inside a
// group; the groups themselves follow 表示順. The result is empty when no group has anything to show.
QString MakeSearchGroupHtml(const QList<SearchGroupEntry>& entries) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const std::int16_t kind = r.RunKind;
    const HpPageSetting& record = HpKindRecord(kind, r.MemberRun);
    const QString prefix = r.MemberListPrefix;
    ldb::Database& db = RunDatabase();
    ldb::Recordset groups = db.openRecordset(QStringLiteral("SELECT * FROM 検索条件グループマスタ WHERE 種別=") + QString::number(kind)
                                                 + QStringLiteral(" AND HP表示=TRUE ORDER BY 表示順 ASC"),
                                             ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    RecordsetCloser closer(groups);
    if (groups.eof())
        return {};
    ShowRunFileText(QStringLiteral("検索条件グループ作成中・・・"));
    // Looks for the picture in the local Html\option\srch folder, while the img tags below address
    // it through the list prefix. A picture that is absent is left out of the page instead of
    // giving a broken image.
    auto exists = [](const QString& relative) {
        return QFileInfo::exists(AppEnv::nativePath(AppEnv::appPath(QStringLiteral("Html\\option\\srch\\") + relative)));
    };
    QString text;
    int c = 0;
    for (; !groups.eof(); groups.moveNext()) {
        const std::int32_t groupNo = std::int32_t(groups[u"グループ番号"].toLong());
        {
            // The inner block limits the life of this recordset, so it ends before the cell's HTML
            // is built, also when continue leaves early.
            ldb::Recordset members = db.openRecordset(
                QStringLiteral("SELECT 番号 FROM 検索条件マスタ WHERE HP表示=True AND 物件種別=? AND グループ番号=? AND HP表示=TRUE"),
                ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {int(kind), groupNo});
            RecordsetCloser memberCloser(members);
            if (members.eof())
                continue;
        }
        // Stricter than the query above: entries holds only searches that found rows, so a group
        // whose searches all came up empty is dropped. Both tests come before ++c, so a dropped
        // group leaves no gap in the two-column layout.
        if (std::none_of(entries.begin(), entries.end(), [&](const SearchGroupEntry& e) { return e.GroupNo == groupNo; }))
            continue;
        const QString no = QString::number(groupNo);
        const QString title = groups[u"タイトル"].text();
        const QString description = groups[u"説明"].text();
        // c counts the cells written, not the groups read. Cell 0 opens a row with class sgr1,
        // cell 1 closes it with sgr2, cell 2 opens the next.
        const bool even = c % 2 == 0;
        if (even)
            text += QStringLiteral("              <tr>") + kCrLf;
        // The cell id gr_parent and the menu id gr_menu further down end in the same group number,
        // which is what ties a cell to its menu.
        text += QStringLiteral("                <td class=\"") + (even ? QStringLiteral("sgr1") : QStringLiteral("sgr2"))
                + QStringLiteral("\" id=\"gr_parent") + no + QStringLiteral("\" style=\"white-space: normal;\" title=\"")
                + HtmlAttr(groups[u"表示名"].text()) + QStringLiteral("\">") + kCrLf;
        text += QStringLiteral("                  <div class=\"searchBox searchBoxLeft\">") + kCrLf;
        text += QStringLiteral("                    <div class=\"searchBoxImg\">") + kCrLf;
        if (exists(QStringLiteral("searchgr") + no + QStringLiteral(".jpg")))
            text += QStringLiteral("                        <img src=\"") + HtmlAttr(prefix + QStringLiteral("option/srch/searchgr") + no + QStringLiteral(".jpg"))
                    + QStringLiteral("\" alt=\"") + HtmlAttr(title) + QStringLiteral("\" width=\"72\" height=\"72\" border=\"0\">") + kCrLf;
        text += QStringLiteral("                    </div>") + kCrLf;
        text += QStringLiteral("                    <h4 style=\"font-weight: bold;color: #") + HtmlAttr(record.LinkColor) + QStringLiteral(";\">") + kCrLf;
        // LinkMode 0 underlines the title. The closing tag depends on the same test below, so the
        // two must change together.
        if (record.LinkMode == 0)
            text += QStringLiteral("                      <u>");
        // The &nbsp; placeholder bypasses HtmlText, which would escape its ampersand and show the
        // characters as text.
        text += QString(24, u' ') + (title.isEmpty() ? QStringLiteral("&nbsp;") : HtmlText(title)) + kCrLf;
        if (record.LinkMode == 0)
            text += QStringLiteral("                      </u>");
        text += QStringLiteral("                    </h4>") + kCrLf;
        text += QString(22, u' ') + (description.isEmpty() ? QStringLiteral("&nbsp;") : HtmlText(description)) + kCrLf;
        text += QStringLiteral("                  </div>") + kCrLf;
        text += QStringLiteral("                  <div id=\"gr_menu") + no + QStringLiteral("\" style=\"display: none;\">") + kCrLf;
        int j = 0;
        for (const SearchGroupEntry& e : entries) {
            if (e.GroupNo != groupNo)
                continue;
            const QString searchNo = QString::number(e.SearchNo);
            text += QStringLiteral("                    <a href=\"") + HtmlAttr(e.LinkTarget) + QStringLiteral("\" style=\"text-decoration: none;\">");
            text += QStringLiteral("                      <div class=\"submenu01\" id=\"submenu") + QString::number(j++) + QStringLiteral("\">");
            // Search pictures are named by the search number alone with .png, group pictures by
            // searchgr and the group number with .jpg, so equal numbers don't collide.
            if (exists(searchNo + QStringLiteral(".png")))
                text += QStringLiteral("                        <img src=\"") + HtmlAttr(prefix + QStringLiteral("option/srch/") + searchNo + QStringLiteral(".png"))
                        + QStringLiteral("\" align=\"left\" width=\"32\" height=\"32\">");
            text += QString(22, u' ') + HtmlText(e.DisplayName);
            text += QStringLiteral("                      </div>");
            text += QStringLiteral("                    </a>");
        }
        text += QStringLiteral("                  </div>") + kCrLf;
        text += QStringLiteral("                </td>") + kCrLf;
        if (!even)
            text += QStringLiteral("              </tr>") + kCrLf;
        ++c;
    }
    // Groups were read but each one was skipped, so the heading and the empty table are left out
    // too.
    if (text.isEmpty())
        return {};
    // With an odd count, say three groups, the last row has one cell and is still open; an empty
    // second cell fills it and the row is closed.
    if (c % 2 == 1)
        text += QStringLiteral("                <td class=\"sgr2\">") + kCrLf + QStringLiteral("                </td>") + kCrLf
                + QStringLiteral("              </tr>") + kCrLf;
    text += QStringLiteral("              <div id=\"srchgr\" style=\"display: none; position: absolute; width: 220px; max-height: 320px; "
                           "overflow-x:hidden; top: 608.3636474609375px; left: 333.6363525390625px; \"></div>")
            + kCrLf;
    return QStringLiteral("      <div class=\"area-block\">") + QStringLiteral("        <h2><a name=\"searchgr\" id=\"searchgr\">")
           + HtmlText(g.SrchGrName) + QStringLiteral("</a></h2>") + kCrLf
           + QStringLiteral("          <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-table\">") + kCrLf
           + QStringLiteral("            <tbody>") + kCrLf + text + QStringLiteral("  </table>") + kCrLf + QStringLiteral("      </div>") + kCrLf
           + QStringLiteral("       <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>");
}

} // namespace Html
