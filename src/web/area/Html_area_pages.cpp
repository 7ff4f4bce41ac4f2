// The area query and the area table of the index page with the pages of every area and
// sub-kind.
#include "web/area/HtmlArea.h"

#include <QCoreApplication>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/area/Html_area_private.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/listbodies/ListGroups.h"
#include "web/maps/HtmlMaps.h"
#include "web/station/HtmlStation.h"

namespace Html {

namespace AreaPrivate {

void yieldOrStop() {
    // Events are handled before the flag is read, so a stop requested by one of them takes effect
    // at this very check.
    QCoreApplication::processEvents();
    if (OutputCancel())
        throw AreaRunStopped{};
}

QString pageFolder(bool member) {
    return AppEnv::appPath(member ? QStringLiteral("Html\\kaiin\\") : QStringLiteral("Html\\"));
}

QString listLink(const QString& pageName) {
    return ListHref(pageName);
}

QString listJoin(const QString& table, bool fees) {
    QString join = table + QStringLiteral(" left outer join 緯度経度マスタ on 緯度経度マスタ.物件ID=") + table + QStringLiteral(".物件番号");
    if (!fees)
        return join;
    // The fee queries are named after the table: T_不要物件 gives Q_不要物件, and the loop below joins
    // Q_不要物件諸費用1 to Q_不要物件諸費用4.
    QString fee = table;
    fee.replace(QStringLiteral("T_"), QStringLiteral("Q_"));
    // Four parentheses open here; one closes after the base join and one after each of the fee
    // joins 1 to 3. The fourth join stays outside them, so the text ends without a parenthesis.
    join = QStringLiteral("((((") + join + QStringLiteral(") ");
    for (int n = 1; n <= 4; ++n)
        join += QStringLiteral("left join %1諸費用%2 on %1諸費用%2.諸費用物件番号%2 = %3.物件番号").arg(fee).arg(n).arg(table)
                + (n < 4 ? QStringLiteral(") ") : QString());
    return join;
}


namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;


// The pages of one area and sub-kind, and its cell when the area row is written.
void produce(ListGroups& groups, PageWriter& index, std::int32_t areaNo, const QString& areaName, bool shown, const ListSubKind& s,
             const QString& condition) {
    // The steps are handed to groups as closures that may run after this call has returned. They
    // therefore copy the texts and numbers they use; only the index writer and the settings
    // record, which outlive the call, are held by reference.
    RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const std::int16_t kind = r.RunKind;
    const HpPageSetting& record = HpKindRecord(kind, r.MemberRun);
    // Area 12 with the letter s gives "area-12s", which serves as page name, link and file base.
    const QString page = QStringLiteral("area-") + QString::number(areaNo) + s.letter;
    groups.then([page] {
        yieldOrStop();
        ShowRunFileText(page + QStringLiteral(".htmlファイル処理中・・・"));
    });
    // The update check is asked only in an updated-only run; otherwise unchanged is false.
    const bool unchanged = r.UpdatedOnly && GetAreaNewUpLoadFlg(QString::number(areaNo), s.id);
    const QString fields = FuncChangeFields(record, ListAppearItems()[std::size_t(kind)].value(s.id).Fields);
    const QString order = r.StationSortSql[std::size_t(kind)];
    // The area number is left out on purpose: MakeAreaSql repeats this text in several places and
    // adds the bound area condition where it belongs.
    const QString where = condition + QStringLiteral(" AND 種別=") + QString::number(kind) + QString::fromUtf8(s.codeCondition)
                          + QStringLiteral(" AND 物件分類<>3 AND HP公開=True ");
    // A property belongs to the area when one of its three line/station pairs is among the area's
    // stations. This text is kept without parameters, so the area number stands in it as digits.
    r.LiveTableSql = QStringLiteral("SELECT * FROM T_取扱物件 INNER JOIN エリア駅 ON (エリア駅.沿線番号 = T_取扱物件.沿線番号 AND エリア駅.駅番号 = "
                                    "T_取扱物件.駅番号) OR (エリア駅.沿線番号 = T_取扱物件.沿線番号2 AND エリア駅.駅番号 = T_取扱物件.駅番号2) OR "
                                    "(エリア駅.沿線番号 = T_取扱物件.沿線番号3 AND エリア駅.駅番号 = T_取扱物件.駅番号3) WHERE ")
                     + condition + QStringLiteral(" AND 種別=") + QString::number(kind) + QString::fromUtf8(s.codeCondition)
                     + QStringLiteral(" AND エリア番号=") + QString::number(areaNo) + QStringLiteral(" AND 物件分類<>3 AND HP公開=True");
    QVariantList params;
    // The order is added to the finished union and so sorts current and archived properties
    // together.
    const QString sql = MakeAreaSql(where, areaNo, fields, order, params) + QStringLiteral(" ORDER BY ") + order;
    const bool published = g.Visible[std::size_t(s.id)];
    const QString name = ListSubKindName(s.id);
    // A cell needs both switches: the area shown for this kind and the sub-kind published. Both
    // are fixed now, while the count arrives only when the cell is written.
    auto cell = [&index, written = shown && published, kind, cls = QString::fromUtf8(s.cellClass), name, page,
                 areaName](std::int32_t count) {
        if (!written)
            return;
        // Without properties the cell holds the bare name, with neither link nor count.
        if (count == 0) {
            index.writeLine(QStringLiteral("              <td class=\"") + cls + QStringLiteral("\">") + HtmlText(name) + QStringLiteral("</td>"));
            return;
        }
        const QString separator = kind == 0 ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
        index.writeLine(QStringLiteral("              <td class=\"") + cls + QStringLiteral("\"><a href=\"") + HtmlAttr(listLink(page))
                        + QStringLiteral("\" target=\"_self\" title=\"") + HtmlAttr(areaName) + separator + HtmlAttr(name)
                        + QStringLiteral("\">") + HtmlText(name) + QStringLiteral("</a>（") + QString::number(count)
                        + QStringLiteral("件）</td>"));
    };
    // An area that is not shown still gets its list pages unless ListNoMake is 1; it only lacks
    // the row in the index page.
    auto pages = [&record, made = shown || g.ListNoMake != 1, unchanged, page, name, areaName, published, shown, areaNo,
                  id = s.id, letter = QString(s.letter)](std::int32_t count) {
        if (!made)
            return;
        // The run state describes one page set at a time, so it is filled right before
        // MakeListGroupPages and not while the work is being queued.
        RunState& r = Run();
        const QString folder = pageFolder(r.MemberRun);
        r.PagePathBase = folder + page;
        r.PageFileBase = page;
        r.ListFileBase = page;
        r.PageTitle = name + QStringLiteral("・") + areaName + QStringLiteral("物件情報");
        r.PageKeyword = areaName;
        r.ListGroup = id;
        r.ListShown = published && shown;
        r.StationRun = 0;
        // The same state serves station, new-list, price-change and search pages; their marks are
        // reset so that nothing of theirs carries over into an area page.
        r.LineIndex = r.StationIndex = -1;
        r.TrainNo = -1;
        r.NewList = r.PriceChangeList = r.SearchList = r.SearchGroupList = false;
        r.PageKeywords.clear();
        r.PageDescription.clear();
        MakeListGroupPages(record, 2, count, unchanged, QStringLiteral("area-") + QString::number(areaNo), letter, folder + page, page, 0);
        r.PageKeyword.clear();
    };
    groups.group([sql, params] { return OpenListGroupRows(sql, params); }, cell, pages);
}

} // namespace

// Queues, area by area, the row start, one group per sub-kind and the row end, then waits for the
// queue before closing the table. Without area records it writes no markup.
void WriteAreaTable(PageWriter& index, const QString& condition) {
    RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const std::int16_t kind = r.RunKind;
    // Indexed by the run's kind, which must therefore be 0, 1 or 2.
    static const char16_t* const shownColumns[] = {u"HP表示", u"HP表示J", u"HP表示P"};
    ldb::Recordset areas = RunDatabase().openRecordset(QStringLiteral("SELECT * FROM エリアマスタ ORDER BY エリア番号"),
                                                       ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    RecordsetCloser closer(areas);
    // Remembered here because the recordset stands at its end when the closing tags are due, and
    // those must match the opening ones.
    const bool rows = !areas.eof();
    if (rows) {
        index.writeLine(u"      <div class=\"area-block\">");
        index.writeLine(QStringLiteral("        <h2>") + HtmlText(g.AreaName) + (r.MemberRun ? QStringLiteral("（会員用）") : QString())
                        + QStringLiteral("</h2>"));
        index.writeLine(u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-table\">");
        index.writeLine(u"          <tbody>");
    }
    // The areas are not counted ahead: a pool of every worker serves them.
    ListGroups groups(PageWorkers());
    for (; !areas.eof(); areas.moveNext()) {
        groups.then([] {
            yieldOrStop();
            QCoreApplication::processEvents();
        });
        const QString numberText = areas[u"エリア番号"].text().trimmed();
        bool ok = false;
        const std::int32_t areaNo = numberText.toInt(&ok);
        // A number such as "12a" or an empty one drops the whole area, row and pages alike; the
        // remaining areas go on.
        if (!ok) {
            groups.then([numberText] {
                Logger().WarnOut(QStringLiteral("MakeAreaHtml"), 0, QStringLiteral("エリア番号が整数ではありません: ") + numberText);
            });
            continue;
        }
        const QString areaName = areas[u"エリア名"].text().trimmed();
        const bool shown = areas[QString::fromUtf16(shownColumns[kind])].toBool();
        if (shown)
            groups.then([&index, areaName] {
                index.writeLine(u"            <tr>");
                index.writeLine(QStringLiteral("              <td class=\"ichititle\"><strong>") + HtmlText(areaName)
                                + QStringLiteral("</strong></td>"));
            });
        // This runs for areas that are not shown too, since their pages may still be wanted;
        // produce() then leaves out the cells.
        for (const ListSubKind& s : ListSubKindsOf(kind))
            produce(groups, index, areaNo, areaName, shown, s, condition);
        if (shown)
            groups.then([&index] { index.writeLine(u"          </tr>"); });
    }
    // Every queued row must be in the index page before the table is closed, and the closures
    // still refer to the writer.
    groups.finish();
    yieldOrStop();
    if (rows) {
        index.writeLine(u"          </tbody>");
        index.writeLine(u"        </table>");
        index.writeLine(u"      </div>");
        index.writeLine(u"      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>");
    }
}

} // namespace AreaPrivate

// Builds an inner view of three branches, one for each line/station pair of a property, and joins
// the property table to it. A property whose pairs 2 and 3 both lie in the area comes from branch
// 2 alone, because branch 3 excludes whatever pair 1 or pair 2 already matched.
QString MakeAreaSql(const QString& where, std::int32_t areaNo, const QString& fields, const QString& order,
                    QVariantList& params) {
    const bool fees = fields.contains(QStringLiteral("諸費用"), Qt::CaseInsensitive)
                      || order.contains(QStringLiteral("諸費用"), Qt::CaseInsensitive);
    const QString inArea = QStringLiteral(" AND エリア番号=? ");
    auto pair = [](const QString& suffix) {
        return QStringLiteral("inner join エリア駅 on (エリア駅.沿線番号 = T_取扱物件.沿線番号") + suffix
               + QStringLiteral(" AND エリア駅.駅番号 = T_取扱物件.駅番号") + suffix + QStringLiteral(") ");
    };
    const QString j1 = pair(QString()), j2 = pair(QStringLiteral("2")), j3 = pair(QStringLiteral("3"));
    auto access = [](const QString& suffix) {
        return QStringLiteral("SELECT T_取扱物件.物件番号 as エリア駅物件番号, T_取扱物件.沿線%1 as 対象沿線, T_取扱物件.駅名%1 as 対象駅, "
                              "T_取扱物件.バス%1 as 対象バス, T_取扱物件.徒歩%1 as 対象徒歩, T_取扱物件.距離%1 as 対象距離 FROM T_取扱物件 ")
            .arg(suffix);
    };
    // The exclusion repeats the where terms and the area number, so each use adds one more
    // placeholder to the statement.
    auto notIn = [&](const QString& join) {
        return QStringLiteral("AND T_取扱物件.物件番号 NOT IN (SELECT T_取扱物件.物件番号 FROM T_取扱物件 ") + join + QStringLiteral("WHERE ")
               + where + QStringLiteral(" AND エリア番号=?) ");
    };
    QString x = QStringLiteral("SELECT ") + fields
                + QStringLiteral(", 緯度経度マスタ.*, inview.対象沿線, inview.対象駅, inview.対象バス, inview.対象徒歩, inview.対象距離 ");
    if (fees) {
        // Five parentheses open: one closes after the base join and one after each of the four fee
        // joins. Unlike in listJoin the last fee join is enclosed too, because the inner join with
        // the view follows it.
        x += QStringLiteral("FROM (((((T_取扱物件 left outer join 緯度経度マスタ on 緯度経度マスタ.物件ID=T_取扱物件.物件番号) ");
        for (int n = 1; n <= 4; ++n)
            x += QStringLiteral("left join Q_取扱物件諸費用%1 on Q_取扱物件諸費用%1.諸費用物件番号%1 = T_取扱物件.物件番号) ").arg(n);
    } else {
        x += QStringLiteral("FROM (T_取扱物件 left outer join 緯度経度マスタ on 緯度経度マスタ.物件ID=T_取扱物件.物件番号) ");
    }
    x += QStringLiteral("inner join (");
    // Placeholders per branch: one here, two in the second branch with its one exclusion, three in
    // the third with its two, six in all.
    x += access(QString()) + j1 + QStringLiteral("WHERE ") + where + inArea;
    x += QStringLiteral("UNION ALL ") + access(QStringLiteral("2")) + j2 + QStringLiteral("WHERE ") + where + inArea + notIn(j1);
    x += QStringLiteral("UNION ALL ") + access(QStringLiteral("3")) + j3 + QStringLiteral("WHERE ") + where + inArea + notIn(j1)
         + notIn(j2);
    x += QStringLiteral(") as inview on T_取扱物件.物件番号 = inview.エリア駅物件番号 WHERE ") + where;
    // The replacement renames the property table and its fee queries throughout, in the fields and
    // where terms as well; the names エリア駅 and 緯度経度マスタ do not contain the replaced text.
    QString archived = x;
    archived.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
    params.clear();
    // Six placeholders in each half of the union make twelve, all for the same area number. A
    // change to the branches or exclusions has to change this count too.
    for (int i = 0; i < 12; ++i)
        params << areaNo;
    // UNION without ALL also merges identical rows within a half, as when a station is entered
    // twice for the area.
    return x + QStringLiteral(" UNION ") + archived;
}

} // namespace Html
