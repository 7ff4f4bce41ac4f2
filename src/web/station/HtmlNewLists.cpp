// The new-property and rent-changed blocks of the index pages and their list pages.
#include "web/station/HtmlStation.h"

#include <QCoreApplication>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_masters.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/Clock.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/listbodies/ListGroups.h"
#include "web/maps/HtmlMaps.h"

namespace Html {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

const HpPageSetting& kindRecord() {
    const RunState& r = Run();
    const std::size_t area = r.MemberRun ? 1 : 0;
    return HpKindRecord(r.RunKind, area);
}

class NewListBlock {
public:
    NewListBlock(PageWriter& index, std::int32_t mode, bool areaIndex)
        : m_index(index), m_mode(mode), m_area(areaIndex), m_record(kindRecord()) {}

    void run() {
        RunState& r = Run();
        const HpGeneralSettingType& g = HpGeneralSetting;
        const std::int16_t kind = r.RunKind;
        m_label = m_mode == 0 ? QStringLiteral("新着") : QStringLiteral("賃料変更");
        m_stem = (m_area ? QStringLiteral("area_") : QString()) + (m_mode == 0 ? QStringLiteral("new") : QStringLiteral("pay-change"));
        m_icon = m_mode == 0 ? r.MemberListPrefix + QStringLiteral("option/") + GetKindPrefix(r.RunAudience, kind)
                                   + QStringLiteral("pic_new") + m_record.NewMark1.Ext
                             : r.MemberListPrefix + QStringLiteral("option/pay-change") + g.PayChangeExt;
        m_folder = AppEnv::appPath(r.MemberRun ? QStringLiteral("Html\\kaiin\\") : QStringLiteral("Html\\"));
        ListGroups groups(PageWorkers());
        m_groups = &groups;
        if (m_mode == 0 ? ChkNewBukken() : ChkPayChange())
            open();

        QList<std::int16_t> ids = kind == 0 ? QList<std::int16_t>{0, 1} : kind == 1 ? QList<std::int16_t>{2, 3} : QList<std::int16_t>{4};
        static const char* const classes[] = {"single", "family", "tempo", "jimusho", "chusya"};
        static const char* const codes[] = {" AND 種目コード LIKE '1?'", " AND 種目コード LIKE '?1'", " AND 種目コード LIKE '1?'",
                                            " AND 種目コード LIKE '?1'", ""};
        for (std::int16_t id : ids) {
            const QString page = m_stem + SysLib::GetPageKindLetter(id);
            const QString name = id == 4 ? QStringLiteral("駐車場")
                                         : ConfigSetting.Syubetu[std::size_t(id / 2)].SyumokuName[std::size_t(id % 2)];
            const QString condition = StationPublishCondition(r.MemberRun, g.KaiinOnly, m_record.SeigenSet != 0 ? 1 : 0,
                                                              m_record.MailToRough != 0 ? 1 : 0);
            group(page, id, name, QStringLiteral("物件情報"), {QString::fromUtf8(classes[id]), QString::fromUtf8(classes[id])}, condition,
                  QString::fromUtf8(codes[id]), g.Visible[std::size_t(id)], m_stem, SysLib::GetPageKindLetter(id));
        }

        if ((m_mode == 0 ? g.NewUpFlgToku : g.PayChangeFlgToku) != 0) {
            ldb::Recordset cats = RunDatabase().openRecordset(
                QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind) + QStringLiteral(" ORDER BY 表示順番 ASC"),
                ldb::RecordsetKind::Snapshot);
            RecordsetCloser closer(cats);
            if (!cats.eof()) {
                QCoreApplication::processEvents();
                if (!m_open && (m_mode == 0 ? ChkNewBukkenRows(cats) : ChkPayChangeRows(cats)))
                    open();
                cats.moveFirst();
                const QString condition = StationPublishCondition(r.MemberRun, g.KaiinOnly, m_record.SeigenSet, m_record.MailToRough);
                std::int16_t counter = 0;
                static const char* const left[] = {"single", "tempo", "chusya"};
                static const char* const right[] = {"family", "jimusho", "chusya"};
                for (int n = 1; !cats.eof(); ++n, cats.moveNext()) {
                    const QString file = cats[u"ファイル名"].text();
                    const QString title = cats[u"特選名称"].text();
                    // Only a name that cannot be a page is skipped; a database error ends the run.
                    const QString unique = ListPageName(file, counter, 0, QString());
                    if (unique.isEmpty()) {
                        groups.then([no = cats[u"特選No"].text()] {
                            Logger().WarnOut(QStringLiteral("MakeSelectBukkenList: 特選No %1 のファイル名はページ名に使えません").arg(no));
                        });
                        continue;
                    }
                    const QString page = (m_area ? QStringLiteral("area_") : QString()) + unique
                                         + (m_mode == 0 ? QStringLiteral("-new") : QStringLiteral("-pay-change"));
                    group(page, std::int16_t(4 + n), title,
                          title.endsWith(QStringLiteral("物件")) ? QStringLiteral("情報") : QStringLiteral("物件情報"),
                          {QString::fromUtf8(left[kind]), QString::fromUtf8(right[kind])}, condition,
                          QStringLiteral(" AND ") + SysLib::MakeTokusenLike(n), cats[u"HP表示"].toBool(), page, QString());
                }
            }
        }
        groups.finish();
        m_groups = nullptr;
        if (m_open)
            close(kind);
    }

private:
    // The block's head, written once its groups before it are written.
    void open() {
        m_open = true;
        m_groups->then([this] { writeHead(); });
    }

    void writeHead() {
        const QString anchor = HtmlAttr(m_mode == 0 ? HpGeneralSetting.NewID : HpGeneralSetting.PriceChangeID);
        m_index.writeLine(QStringLiteral("      <div class=\"area-block\">"));
        m_index.writeLine(QStringLiteral("      <h2><a name=\"") + anchor + QStringLiteral("\" id=\"") + anchor + QStringLiteral("\">")
                          + m_label + QStringLiteral("物件") + (Run().MemberRun ? QStringLiteral("（会員用）") : QString())
                          + QStringLiteral("</a></h2>"));
        m_index.writeLine(QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-navi-table\" summary=\"")
                          + m_label + QStringLiteral("一覧\">"));
        m_index.writeLine(QStringLiteral("          <tbody>"));
    }

    void close(std::int16_t kind) {
        static const char* const filler[] = {"family", "jimusho", "chusya"};
        if (m_cells % 2 == 1) {
            if (m_cells > 1)
                m_index.writeLine(QStringLiteral("              <td class=\"") + QString::fromUtf8(filler[kind])
                                  + QStringLiteral("\">&nbsp;</td>"));
            m_index.writeLine(QStringLiteral("            </tr>"));
        }
        m_index.writeLine(QStringLiteral("          </tbody>"));
        m_index.writeLine(QStringLiteral("        </table>"));
        m_index.writeLine(QStringLiteral("      </div>"));
        m_index.writeLine(QStringLiteral("      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>"));
    }

    // classes: the cell's class while the cells before it are even, and odd.
    void group(const QString& page, std::int16_t listGroup, const QString& name, const QString& titleEnd,
               const std::array<QString, 2>& classes, const QString& condition, const QString& groupCondition, bool listed,
               const QString& layoutStem, const QString& layoutSuffix) {
        RunState& r = Run();
        const std::int16_t kind = r.RunKind;
        m_groups->then([page] { ShowRunFileText(page + QStringLiteral(".html ファイル処理中・・・")); });
        const QString fields = FuncChangeFields(m_record, ListAppearItems()[std::size_t(kind)].value(listGroup).Fields);
        const QString order = r.SyuSortSql[std::size_t(kind)];
        const bool fees = fields.contains(QStringLiteral("諸費用")) || order.contains(QStringLiteral("諸費用"));
        const QString latlng = QStringLiteral("left outer join 緯度経度マスタ on 緯度経度マスタ.物件ID=T_取扱物件.物件番号");
        const QString history = QStringLiteral("inner join 価格履歴マスタ on 価格履歴マスタ.物件No=T_取扱物件.物件番号");
        QString from;
        if (!fees) {
            from = m_mode == 0 ? QStringLiteral("T_取扱物件 ") + latlng + u' '
                               : QStringLiteral("(T_取扱物件 ") + latlng + QStringLiteral(") ") + history + u' ';
        } else {
            from = m_mode == 0 ? QStringLiteral("((((T_取扱物件 ") + latlng + QStringLiteral(") ")
                               : QStringLiteral("(((((T_取扱物件 ") + latlng + QStringLiteral(") ") + history + QStringLiteral(") ");
            for (int n = 1; n <= 4; ++n)
                from += QStringLiteral("left join Q_取扱物件諸費用%1 on Q_取扱物件諸費用%1.諸費用物件番号%1 = T_取扱物件.物件番号").arg(n)
                        + (n < 4 ? QStringLiteral(") ") : QStringLiteral(" "));
        }
        QString archived = from;
        archived.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
        const QDate today = Clock::today();
        QVariantList dates;
        QString dateCondition;
        if (m_mode == 0) {
            dateCondition = QStringLiteral(" AND 登録日>=? AND 登録日<=?");
            dates << today.addDays(1 - HpGeneralSetting.NewUpDate).toString(QStringLiteral("yy/MM/dd"))
                  << today.toString(QStringLiteral("yy/MM/dd"));
        } else {
            dateCondition = QStringLiteral(" AND 日付>=?");
            dates << today.addDays(1 - HpGeneralSetting.PayChangeListing).toString(QStringLiteral("yyyy/MM/dd"));
        }
        const QString conditions = (m_mode == 0 ? QStringLiteral("WHERE 物件分類<>3 AND HP公開=True AND ")
                                                : QStringLiteral("WHERE 物件分類<>3 AND HP公開=True AND HP掲載=True AND "))
                                   + condition + QStringLiteral(" AND 種別=") + QString::number(kind) + groupCondition;
        const QString where = conditions + dateCondition;
        // The group's query on the live table alone, its dates written in.
        using ldb::sqltext::quoteText;
        r.LiveTableSql = QStringLiteral("SELECT * FROM T_取扱物件 ") + (m_mode == 0 ? QString() : history + u' ') + conditions
                         + (m_mode == 0 ? QStringLiteral(" AND 登録日>=") + quoteText(dates[0].toString()) + QStringLiteral(" AND 登録日<=")
                                              + quoteText(dates[1].toString())
                                        : QStringLiteral(" AND 日付>=") + quoteText(dates[0].toString()));
        const QString head = QStringLiteral("SELECT ") + fields
                             + (m_mode == 0 ? QStringLiteral(",緯度経度マスタ.* FROM ") : QStringLiteral(",緯度経度マスタ.*,価格履歴マスタ.* FROM "));
        const QString sql = head + from + where + QStringLiteral(" UNION ") + head + archived + where + QStringLiteral(" ORDER BY ") + order;
        const QVariantList params = dates + dates;
        auto rows = [sql, params, mode = m_mode] {
            std::int32_t count = OpenListGroupRows(sql, params);
            if (count > 0 && mode == 1)
                count -= GetDuplicateBukkenCount(sql, params);
            return count;
        };
        auto cell = [this, listed, classes, page, name, titleEnd](std::int32_t count) {
            if (!listed || count <= 0)
                return;
            if (m_cells % 2 == 0)
                m_index.writeLine(QStringLiteral("            <tr>"));
            const QString href = ListHref(page);
            m_index.writeLine(QStringLiteral("              <td class=\"") + classes[std::size_t(m_cells % 2)] + QStringLiteral("\"><img src=\"")
                              + HtmlAttr(m_icon) + QStringLiteral("\" alt=\"") + m_label + QStringLiteral("物件\" /><a href=\"")
                              + HtmlAttr(href) + QStringLiteral("\" title=\"") + m_label + u' ' + HtmlAttr(name) + titleEnd
                              + QStringLiteral("\" target=\"_self\">") + HtmlText(name) + QStringLiteral("</a> (")
                              + QString::number(count) + QStringLiteral("件)</td>"));
            if (m_cells % 2 == 1)
                m_index.writeLine(QStringLiteral("            </tr>"));
            ++m_cells;
        };
        auto pages = [record = &m_record, folder = m_folder, page, name, titleEnd, label = m_label, listGroup, area = m_area,
                      listed, mode = m_mode, layoutStem, layoutSuffix](std::int32_t count) {
            RunState& r = Run();
            r.PagePathBase = folder + page;
            r.PageFileBase = page;
            r.ListFileBase = page;
            r.LineIndex = -1;
            r.StationIndex = -1;
            r.TrainNo = -1;
            r.PageTitle = label + name + titleEnd;
            r.ListGroup = listGroup;
            r.StationRun = area ? 0 : 1;
            r.ListShown = listed;
            r.NewList = mode == 0;
            r.PriceChangeList = mode == 1;
            r.SearchList = r.SearchGroupList = false;
            r.PageKeywords.clear();
            r.PageDescription.clear();
            MakeListGroupPages(*record, std::int16_t(mode), count, false, layoutStem, layoutSuffix, folder + page, page,
                               std::int16_t(mode + 1));
        };
        m_groups->group(rows, cell, pages);
    }

    PageWriter& m_index;
    std::int32_t m_mode;
    bool m_area;
    const HpPageSetting& m_record;
    QString m_label, m_stem, m_icon, m_folder;
    bool m_open = false;
    std::int32_t m_cells = 0;
    ListGroups* m_groups = nullptr;
};

} // namespace

std::int32_t GetDuplicateBukkenCount(const QString& sql, const QVariantList& params) {
    ldb::Recordset rs = RunDatabase().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, params);
    RecordsetCloser closer(rs);
    std::int32_t count = 0;
    qint64 previous = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 number = rs[u"物件番号"].toLong();
        if (number == previous)
            ++count;
        previous = number;
    }
    return count;
}

void MakeSelectBukkenList(PageWriter& index, std::int32_t listMode, bool areaIndex) {
    try {
        NewListBlock(index, listMode, areaIndex).run();
    } catch (const std::exception& e) {
        Run().Row = {};
        HtmlPrivate::warnError(QStringLiteral("MakeSelectBukkenList"), e);
        throw;
    }
}

} // namespace Html
