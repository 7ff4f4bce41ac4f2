// The station table of a station index page and the pages of every station and 種目.
#include "web/station/HtmlStation.h"

#include <QCoreApplication>

#include "core/config/ConfigSetting.h"
#include "core/config/EnsenItem.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/syslib/SysLib_input.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/listbodies/ListGroups.h"
#include "web/maps/HtmlMaps.h"

namespace Html {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// Also handed to the group queue as a step of its own, so a stop can surface from inside the queue
// as well as from the loop.
void yieldOrStop() {
    QCoreApplication::processEvents();
    if (OutputCancel())
        throw StationRunStopped{};
}


// The settings record for the run's kind and area, taken from the run state; RunKind and MemberRun
// must therefore be set before.
const HpPageSetting& kindRecord() {
    const RunState& r = Run();
    const std::size_t area = r.MemberRun ? 1 : 0;
    return HpKindRecord(r.RunKind, area);
}

} // namespace

// Collects the option values to show. Value 0 is left out only for members under KaiinOnly 1, and
// members always get 2, so the list is never empty. Public with SeigenSet and MailToRough both 1
// gives (公開オプション=0 OR 公開オプション=1 OR 公開オプション=3); members with KaiinOnly 1 and SeigenSet 0 get
// 公開オプション=2.
QString StationPublishCondition(bool memberArea, std::int16_t kaiinOnly, std::int16_t seigenSet,
                                std::int16_t mailToRough) {
    QStringList options;
    if (!memberArea || kaiinOnly != 1)
        options << QStringLiteral("0");
    if (seigenSet == 1 && mailToRough == 1)
        options << QStringLiteral("1");
    if (memberArea)
        options << QStringLiteral("2");
    if (seigenSet == 1)
        options << QStringLiteral("3");
    if (options.size() == 1)
        return QStringLiteral("公開オプション=") + options.front();
    // The brackets keep the ORs together, because callers join further conditions with AND, which
    // binds tighter.
    return u'(' + QStringLiteral("公開オプション=") + options.join(QStringLiteral(" OR 公開オプション=")) + u')';
}

QString StationOrderList(const QString& sortItems, const QString& direction) {
    // The columns a sort item may name: those of the property table and of the fee queries.
    QStringList known;
    for (const ldb::FieldDef& f : RunDatabase().tableDef(QStringLiteral("T_取扱物件")).fields)
        known << f.name;
    // The fee columns 諸費用名1 to 諸費用名4 and 諸費用額1 to 諸費用額4 are not taken from the property table's
    // definition, so they are added by hand to be accepted as sort items.
    for (int n = 1; n <= 4; ++n)
        known << QStringLiteral("諸費用名") + QString::number(n) << QStringLiteral("諸費用額") + QString::number(n);
    QString text = SysLib::MakeOrderBy(sortItems, QStringLiteral("賃料,物件番号"), direction, known);
    // Cuts off the leading keyword, ten characters with its blanks, since callers write ORDER BY
    // themselves, behind a UNION for instance. This relies on the text always beginning that way.
    text.remove(0, QStringLiteral(" ORDER BY ").size());
    return text;
}

// Either value is enough: an entry with number 0 but a name still counts as filled.
bool IsCacheLine(const EnsenItem& line) { return line.No != 0 || !line.Name.isEmpty(); }
bool IsCacheStation(const EkiItem& station) { return station.No != 0 || !station.Name.isEmpty(); }

// Walks lines, stations and 種目 and hands every piece of output to the group queue, so that markup,
// cells and pages come in page order. The steps copy the loop values they need, as they may run
// after the loop has moved on; index and record are held by reference and have to live until
// finish() returns.
void MakeStationTable(PageWriter& index) {
    RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const HpPageSetting& record = kindRecord();
    const std::int16_t kind = r.RunKind;
    const QString memberMark = r.MemberRun ? QStringLiteral("（会員用）") : QString();
    const QString pageFolder = AppEnv::appPath(r.MemberRun ? QStringLiteral("Html\\kaiin\\") : QStringLiteral("Html\\"));
    const QString condition = StationPublishCondition(r.MemberRun, g.KaiinOnly, record.SeigenSet, record.MailToRough);
    const QString order = r.StationSortSql[std::size_t(kind)];

    const QList<EnsenItem>& lines = ConfigSetting.Ensen;
    // An upper bound for the queue: gaps are counted here but skipped below. A line with 3
    // stations gives 6 for residential and 3 for parking.
    int groupCount = 0;
    for (const EnsenItem& line : lines)
        groupCount += int(line.Stations.size() * ListSubKindsOf(kind).size());
    ListGroups groups(groupCount);
    for (qsizetype li = 0; li < lines.size(); ++li) {
        const EnsenItem& line = lines[li];
        if (!IsCacheLine(line))
            continue;
        groups.then(yieldOrStop);
        // Decides only about the markup of the block. The stations of a hidden line are still
        // walked, because their pages may have to be made.
        const bool lineShown = Func_TrainHpUpChk(line.No);
        const QString lineNo = QString::number(line.No);
        const QString lineName = HtmlText(line.Name);
        if (lineShown)
            groups.then([&index, lineNo, lineName, memberMark, summary = HtmlAttr(line.Name)] {
                index.writeLine(QStringLiteral("      <div class=\"area-block\">"));
                index.writeLine(QStringLiteral("        <h2><a name=\"Train%1\" id=\"Train%1\">").arg(lineNo) + lineName + memberMark
                                + QStringLiteral("</a></h2>"));
                index.writeLine(QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-table\" summary=\"")
                                + summary + QStringLiteral("一覧\">"));
                index.writeLine(QStringLiteral("          <tbody>"));
            });
        for (qsizetype si = 0; si < line.Stations.size(); ++si) {
            const EkiItem& station = line.Stations[si];
            if (!IsCacheStation(station))
                continue;
            groups.then(yieldOrStop);
            const bool stationShown = Func_StationHpUpChk(line.No, station.No);
            // A row needs both line and station shown, while the pages below depend on the station
            // alone. A shown station on a hidden line therefore gets pages but no row.
            const bool rowShown = lineShown && stationShown;
            const QString base = lineNo + u'-' + QString::number(station.No);
            if (rowShown)
                groups.then([&index, base, stationName = HtmlText(station.Name)] {
                    index.writeLine(QStringLiteral("          <tr>"));
                    index.writeLine(QStringLiteral("            <td class=\"ichititle\"><a name=\"Train%1\" id=\"Train%1\"><strong>").arg(base)
                                    + stationName + QStringLiteral("</strong></a></td>"));
                });
            for (const ListSubKind& s : ListSubKindsOf(kind)) {
                const QString group = base + s.letter;
                groups.then([group] {
                    yieldOrStop();
                    ShowRunFileText(group + QStringLiteral(".htmlファイル処理中・・・"));
                });
                const bool unchanged = r.UpdatedOnly && GetNewUpLoadFlg(line.No, station.No, station.Name, s.id);
                const QString fields = FuncChangeFields(record, ListAppearItems()[std::size_t(kind)].value(s.id).Fields);
                QString join = QStringLiteral("T_取扱物件 left outer join 緯度経度マスタ on 緯度経度マスタ.物件ID=T_取扱物件.物件番号 ");
                // The four fee queries are joined only when a selected field or the sort order
                // names a fee column; other lists keep the plain join.
                if (fields.contains(QStringLiteral("諸費用")) || order.contains(QStringLiteral("諸費用"))) {
                    // Nested joins need their brackets: four are opened here, one is closed after
                    // the map table and one after each of the first three fee queries. The fourth
                    // closes none.
                    join = QStringLiteral("((((T_取扱物件 left outer join 緯度経度マスタ on 緯度経度マスタ.物件ID=T_取扱物件.物件番号) ");
                    for (int n = 1; n <= 4; ++n)
                        join += QStringLiteral("left join Q_取扱物件諸費用%1 on Q_取扱物件諸費用%1.諸費用物件番号%1 = T_取扱物件.物件番号")
                                    .arg(n)
                                + (n < 4 ? QStringLiteral(") ") : QStringLiteral(" "));
                }
                QString archivedJoin = join;
                // Turns the live half into the archive half by name alone: T_取扱物件 becomes T_不要物件,
                // and each Q_取扱物件諸費用 query its Q_不要物件諸費用 counterpart. The map table has no such
                // part in its name and stays shared.
                archivedJoin.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
                // A station matches in any of the three station columns, which takes three
                // placeholders. The text is used in both halves of the UNION, so its conditions
                // must hold for both tables.
                const QString where = QStringLiteral("WHERE 物件分類<>3 AND ") + condition
                                      + QStringLiteral(" AND (駅名=? or 駅名2=? or 駅名3=?) AND 種別=") + QString::number(kind)
                                      + QString::fromUtf8(s.codeCondition) + QStringLiteral(" AND HP公開=True");
                const QString select = QStringLiteral("SELECT ") + fields + QStringLiteral(",緯度経度マスタ.* FROM ");
                // The sort comes after the second half and so orders the whole result. UNION also
                // drops rows that are equal in all columns.
                const QString sql = select + join + where + QStringLiteral(" UNION ") + select + archivedJoin + where
                                    + QStringLiteral(" ORDER BY ") + order;
                // Three placeholders in each of two halves make six values, all of them the same
                // station name.
                const QVariantList names(6, station.Name);
                // The group's query on the live table alone, the station name written in.
                const QString quotedName = ldb::sqltext::quoteText(station.Name);
                r.LiveTableSql = QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件分類<>3 AND ") + condition + QStringLiteral(" AND (駅名=")
                                 + quotedName + QStringLiteral(" or 駅名2=") + quotedName + QStringLiteral(" or 駅名3=") + quotedName
                                 + QStringLiteral(") AND 種別=") + QString::number(kind) + QString::fromUtf8(s.codeCondition)
                                 + QStringLiteral(" AND HP公開=True");
                // The switch is per 種目, not per kind: ids 0 to 4 index it directly.
                const bool published = g.Visible[std::size_t(s.id)];
                const QString name = ListSubKindName(s.id);
                const bool cell = published && rowShown;
                // Pages are left out only for a station not shown and with ListNoMake 1. A 種目 that
                // is merely unpublished still gets its pages at a shown station.
                const bool skipPages = !cell && !stationShown && g.ListNoMake == 1;
                // The name parts are joined with U+00A0, which becomes &nbsp; only after escaping;
                // written as an entity from the start, its & would be escaped too.
                auto writeCell = [&index, cell, cls = QString::fromUtf8(s.cellClass), name, group,
                                  title = HtmlAttr(line.Name + u'\u00a0' + station.Name + u'\u00a0' + name)
                                              .replace(QChar(u'\u00a0'), QStringLiteral("&nbsp;"))](std::int32_t count) {
                    if (!cell)
                        return;
                    // An empty group shows its bare name without link or count, so the row keeps
                    // its number of cells.
                    if (count == 0) {
                        index.writeLine(QStringLiteral("            <td class=\"") + cls + QStringLiteral("\">") + HtmlText(name)
                                        + QStringLiteral("</td>"));
                        return;
                    }
                    index.writeLine(QStringLiteral("            <td class=\"") + cls + QStringLiteral("\"><a href=\"")
                                    + HtmlAttr(ListHref(group)) + QStringLiteral("\" target=\"_self\" title=\"") + title
                                    + QStringLiteral("\">") + HtmlText(name) + QStringLiteral("</a>（") + QString::number(count)
                                    + QStringLiteral("件）</td>"));
                };
                // Fills the run state for one group and then makes its pages. A count of 0 does
                // not stop it, so empty groups get pages too. The fields are set inside the step
                // because all groups share one state, and each has to find its own values when its
                // turn comes.
                auto pages = [&record, skipPages, unchanged, pageFolder, group, base, name, published, stationShown,
                              stationName = station.Name, li, si, trainNo = line.No, id = s.id,
                              letter = QString(s.letter)](std::int32_t count) {
                    if (skipPages)
                        return;
                    RunState& r = Run();
                    r.PagePathBase = pageFolder + group;
                    r.PageFileBase = group;
                    r.ListFileBase = group;
                    r.PageTitle = name + QStringLiteral("・") + stationName + QStringLiteral("物件情報");
                    r.ListGroup = id;
                    r.ListShown = published && stationShown;
                    r.StationRun = 1;
                    // These two are positions in the cached lists, not line or station numbers;
                    // gaps make the two differ.
                    r.LineIndex = std::int32_t(li);
                    r.StationIndex = std::int32_t(si);
                    r.TrainNo = trainNo;
                    // The list kinds share these flags, so all four are cleared to mark this as a
                    // plain station list.
                    r.NewList = r.PriceChangeList = r.SearchList = r.SearchGroupList = false;
                    r.PageKeywords.clear();
                    r.PageDescription.clear();
                    MakeListGroupPages(record, 2, count, unchanged, base, letter, pageFolder + group, group, 0);
                };
                // The group gets the query, then the cell writer, then the page maker; the last
                // two both take the row count.
                groups.group([sql, names] { return OpenListGroupRows(sql, names); }, writeCell, pages);
            }
            if (rowShown)
                groups.then([&index] { index.writeLine(QStringLiteral("          </tr>")); });
        }
        if (lineShown)
            groups.then([&index] {
                index.writeLine(QStringLiteral("          </tbody>"));
                index.writeLine(QStringLiteral("        </table>"));
                index.writeLine(QStringLiteral("      </div>"));
                index.writeLine(QStringLiteral("      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>"));
            });
    }
    // Completes the queued steps. It has to come before the return, since the caller goes on
    // writing to the same index page and the steps refer to locals of this function.
    groups.finish();
}

// The conditions test one digit of the two-character 種目コード each, with ? standing for any one
// character. Code 10 falls under the first 種目, 01 under the second, and 11 under both, so one
// property can be listed twice. Any kind other than 0 and 1 is treated as parking.
QList<ListSubKind> ListSubKindsOf(std::int16_t kind) {
    if (kind == 0)
        return {{0, u's', "single", " AND 種目コード LIKE '1?'"}, {1, u'f', "family", " AND 種目コード LIKE '?1'"}};
    if (kind == 1)
        return {{2, u't', "tempo", " AND 種目コード LIKE '1?'"}, {3, u'j', "jimusho", " AND 種目コード LIKE '?1'"}};
    return {{4, u'p', "chusya", ""}};
}

// Two names per kind: id 3 is the second name of entry 1, by 3 / 2 and 3 % 2. Parking is answered
// first because its name is fixed and not read from the settings.
QString ListSubKindName(std::int16_t id) {
    if (id == 4)
        return QStringLiteral("駐車場");
    return ConfigSetting.Syubetu[std::size_t(id / 2)].SyumokuName[std::size_t(id % 2)];
}

} // namespace Html
