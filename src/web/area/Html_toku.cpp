// The featured-category block of an index page and the pages of every category.
#include "web/area/HtmlArea.h"

#include <QCoreApplication>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_masters.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/area/Html_area_private.h"
#include "web/area/StoredCondition.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/listbodies/ListGroups.h"
#include "web/maps/HtmlMaps.h"
#include "web/station/HtmlStation.h"

namespace Html {

namespace {

using namespace AreaPrivate;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

} // namespace

// Writes the featured-category table of an index page and the list pages its cells link to. The
// rows of the category master are walked in display order, and each hands ListGroups a query, a
// cell callback and a pages callback, so the count in the cell and the pages rest on the same
// statement. Values of one page travel to MakeListGroupPages through the run state, which the
// pages callback sets just before the call. A stop leaves quietly; an error is logged and thrown
// on.
void TokuMakeTbl(PageWriter& index, std::int16_t callingRun) {
    RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    try {
        const std::int16_t kind = r.RunKind;
        const HpPageSetting& record = HpKindRecord(kind, r.MemberRun);
        // The same answer governs the closing markup below, so the table is not closed without
        // having been opened.
        const bool head = CheckTokusenBukken();
        if (head) {
            index.writeLine(u"      <div class=\"area-block\">");
            index.writeLine(QStringLiteral("        <h3><a name=\"Toku\" id=\"") + HtmlAttr(g.TokuID) + QStringLiteral("\">") + HtmlText(g.TokuName)
                            + (r.MemberRun ? QStringLiteral("（会員用）") : QString()) + QStringLiteral("</a></h3>"));
            index.writeLine(QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"toku-table\" summary=\"")
                            + HtmlAttr(g.TokuName) + QStringLiteral("\">"));
            index.writeLine(u"          <tbody>");
        }
        ldb::Database& db = RunDatabase();
        ldb::Recordset cats = db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind)
                                                   + QStringLiteral(" ORDER BY 表示順番 ASC"),
                                               ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
        RecordsetCloser closer(cats);
        const QString condition = StationPublishCondition(r.MemberRun, g.KaiinOnly, record.SeigenSet, record.MailToRough);
        const QString kindCondition = QStringLiteral("(種別 = ") + QString::number(kind) + u')';
        const QString order = r.SyuSortSql[std::size_t(kind)];
        const QString folder = pageFolder(r.MemberRun);
        int listed = 0;
        std::int16_t counter = 0;
        if (!cats.eof())
            QCoreApplication::processEvents();
        try {
            ListGroups groups(cats.eof() ? 1 : PageWorkers());
            // n counts the rows, skipped ones included, because it is the category's place in the
            // display order. The first row gets pattern 1, update flag 1 and list group 5, the
            // third gets 3, 3 and 7. If a skipped row held n back, the later categories would take
            // the settings of their neighbours.
            for (int n = 0; !cats.eof(); ++n, cats.moveNext()) {
                groups.stopPoint();
                const QString file = cats[u"ファイル名"].text();
                const QString title = cats[u"特選名称"].text();
                const bool shown = cats[u"HP表示"].toBool();
                QString page = ListPageName(file, counter, 0, QString());
                if (page.isEmpty()) {
                    // The note goes through groups like the other output and takes copies of the
                    // row's values, since cats may have moved on by the time it runs.
                    groups.then([no = cats[u"特選No"].text(), title, shown] { SkipFeatured(QStringLiteral("TokuMakeTbl"), {no, title}, shown); });
                    continue;
                }
                // With callingRun 0 a page "x" becomes "area_x", so the same category called with
                // another number writes a different file.
                if (callingRun == 0)
                    page.prepend(QStringLiteral("area_"));
                groups.then([page] { ShowRunFileText(page + QStringLiteral(".htmlファイル処理中・・・")); });
                const QString pattern = SysLib::MakeTokusenLike(n + 1);
                // Outside an updated-only run the flag is not asked for and no category counts as
                // unchanged.
                const bool unchanged = r.UpdatedOnly && GetTokuNewUpLoadFlg(std::int16_t(n + 1));
                const QString fields = FuncChangeFields(record, ListAppearItems()[std::size_t(kind)].value(5 + n).Fields);
                // The sort order counts as well as the columns: an order by 諸費用 needs the fee
                // joins even when no listed column does.
                const bool fees = fields.contains(QStringLiteral("諸費用"), Qt::CaseInsensitive) || order.contains(QStringLiteral("諸費用"), Qt::CaseInsensitive);
                // Both forms hold the same terms and differ only in the order of the public flag
                // and the kind. Classification 3 is left out of either.
                const QString where = r.MemberRun ? QStringLiteral("物件分類<>3 AND ") + condition + QStringLiteral(" AND ") + kindCondition
                                                        + QStringLiteral(" AND HP公開=True AND ") + pattern
                                                  : QStringLiteral("物件分類<>3 AND ") + condition + QStringLiteral(" AND HP公開=True AND ")
                                                        + kindCondition + QStringLiteral(" AND ") + pattern;
                // The UNION puts the rows of both property tables into one list, and the single
                // ORDER BY at the end sorts that whole list.
                const QString sql = QStringLiteral("SELECT ") + fields + QStringLiteral(",緯度経度マスタ.* FROM ")
                                    + listJoin(QStringLiteral("T_取扱物件"), fees) + QStringLiteral(" WHERE ") + where
                                    + QStringLiteral(" UNION SELECT ") + fields + QStringLiteral(",緯度経度マスタ.* FROM ")
                                    + listJoin(QStringLiteral("T_不要物件"), fees) + QStringLiteral(" WHERE ") + where
                                    + QStringLiteral(" ORDER BY ") + order;
                r.LiveTableSql = QStringLiteral("SELECT * FROM T_取扱物件 WHERE ") + where;
                // index and listed are captured by reference and outlive groups; page and title
                // belong to one pass of the loop and are copied.
                auto cell = [&index, &listed, shown, page, title](std::int32_t rows) {
                    if (rows <= 0 || !shown)
                        return;
                    ++listed;
                    // Two cells make a table row. listed counts only cells really written, so the
                    // 1st and 3rd open a row, the 2nd and 4th close it, and a hidden or empty
                    // category does not disturb the pairs.
                    const bool odd = listed % 2 == 1;
                    if (odd)
                        index.writeLine(u"          <tr>");
                    index.writeLine(QStringLiteral("            <td class=\"") + (odd ? QStringLiteral("tokuodd") : QStringLiteral("tokueven"))
                                    + QStringLiteral("\" colspan=\"1\"><a href=\"") + HtmlAttr(listLink(page))
                                    + QStringLiteral("\" target=\"_self\" title=\"") + HtmlAttr(title) + QStringLiteral("\">") + HtmlText(title)
                                    + QStringLiteral("</a> (") + QString::number(rows) + QStringLiteral("件)</td>"));
                    if (!odd)
                        index.writeLine(u"          </tr>");
                };
                auto pages = [&record, folder, page, title, shown, callingRun, unchanged, n,
                              noMake = g.ListNoMake == 1](std::int32_t rows) {
                    const std::int32_t count = rows > 0 && shown ? rows : 0;
                    // A hidden category gets no page at all under ListNoMake 1; otherwise its
                    // pages are made with count 0, as for a shown category without rows.
                    if (!shown && noMake)
                        return;
                    RunState& r = Run();
                    r.PagePathBase = folder + page;
                    r.PageFileBase = page;
                    r.ListFileBase = page;
                    // A title that already ends in 物件 takes only 情報: 新築物件 becomes 新築物件情報, and 駅近
                    // becomes 駅近物件情報.
                    r.PageTitle = title + (title.endsWith(QStringLiteral("物件")) ? QStringLiteral("情報") : QStringLiteral("物件情報"));
                    r.PageKeyword.clear();
                    // The same 5 + n that chose the column list above; the two must stay in step.
                    r.ListGroup = 5 + n;
                    r.ListShown = shown;
                    r.StationRun = callingRun;
                    // No line, station or train belongs to these pages, so values left by an
                    // earlier list are reset here.
                    r.LineIndex = r.StationIndex = -1;
                    r.TrainNo = -1;
                    r.NewList = r.PriceChangeList = r.SearchList = r.SearchGroupList = false;
                    r.PageKeywords.clear();
                    r.PageDescription.clear();
                    MakeListGroupPages(record, 2, count, unchanged, page, QString(), folder + page, page, 3);
                };
                groups.group([sql] { return OpenListGroupRows(sql); }, cell, pages);
            }
            // listed is final only after this call, so the check for an odd last cell has to come
            // later.
            groups.finish();
        } catch (const ListGroups::Stopped&) {
            r.Row = {};
            return;
        }
        if (head) {
            // An odd count leaves a row open: of three cells the third opened a second row, which
            // this blank cell fills and closes.
            if (listed % 2 == 1) {
                index.writeLine(u"            <td colspan=\"1\" class=\"tokueven\">　</td>");
                index.writeLine(u"          </tr>");
            }
            index.writeLine(u"          </tbody>");
            index.writeLine(u"        </table>");
            index.writeLine(u"      </div>");
            index.writeLine(u"      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>");
        }
    } catch (const std::exception& e) {
        r.Row = {};
        HtmlPrivate::warnError(QStringLiteral("TokuMakeTbl"), e);
        throw;
    }
}

} // namespace Html
