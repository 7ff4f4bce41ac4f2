// The featured block of the index page and one list per featured category.
#include "web/mobile/phHtml.h"

#include <QCoreApplication>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/log/cLogger2.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"

namespace phHtml {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

} // namespace

QString FeaturedListQuery(int kind, int position) {
    const QString& order = Html::PhRun().KindOrder[std::size_t(kind)];
    const QString pattern = QString(std::max(0, position - 1), u'#') + QStringLiteral("1*");
    const QString half = QStringLiteral("SELECT ") + ListColumns() + SortColumns(HpKindRecord(kind).SyuSortItem)
                         + QStringLiteral(" FROM %1WHERE 特選コード Like '") + pattern + QStringLiteral("' AND (種別=")
                         + QString::number(kind) + QStringLiteral(") AND 物件分類<>3 AND 公開オプション=0 AND HP公開=True");
    return half.arg(ListSource(order, false)) + QStringLiteral(" UNION ALL ") + half.arg(ListSource(order, true))
           + QStringLiteral(" ORDER BY ") + order;
}

void phTokuMakeTbl(PageWriter& index, const QString& nextUpdate) {
    const auto& lists = ConfigSetting.Tokusen;
    if (std::all_of(lists.begin(), lists.end(), [](const TokusenList& l) { return l.Items.isEmpty(); }))
        return;
    Html::IDetailRunStatus* status = Html::DetailRunStatus();
    if (status)
        status->setRunText(QStringLiteral("携帯用特選一覧表　変換中・・・"));
    bool blockHeading = false;
    static const char16_t* const kindWords[] = {u"居住用", u"事業用", u"駐車場"};
    for (int kind = 0; kind <= 2; ++kind) {
        if (RunStopped())
            return;
        const QList<TokuItem>& items = lists[std::size_t(kind)].Items;
        if (!HpKindShown(kind) || items.isEmpty())
            continue;
        bool kindHeading = false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (RunStopped())
                return;
            const TokuItem& item = items[i];
            const int position = int(i) + 1;
            const QString fileName = QStringLiteral("ph_") + item.FileName + QStringLiteral(".html");
            QString path;
            try {
                path = PhPagePath(fileName);
            } catch (const std::exception&) {
                // A stored name that is not one plain file name: no page and no link.
                Logger().WarnOut(QStringLiteral("phTokuMakeTbl"), 0,
                                 QStringLiteral("特選のファイル名がファイル名ではありません: ") + item.Name + QStringLiteral(" / ")
                                     + item.FileName);
                continue;
            }
            if (status)
                status->setFileText(fileName + QStringLiteral("ファイル処理中・・・"));
            const bool unchanged = Html::PhRun().UpdatedOnly && IsTokusenUnchanged(std::int16_t(position));
            const QString sql = FeaturedListQuery(kind, position);
            std::int32_t count = 0;
            {
                ldb::Recordset rs = RunDb().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
                for (; !rs.eof(); rs.moveNext())
                    ++count;
                rs.close();
            }
            if (count > 0 && item.Flag) {
                if (!blockHeading) {
                    blockHeading = true;
                    index.writeLine(u"    <br>");
                    WriteGreenRule(index);
                    index.writeLine(QStringLiteral("    <div align=\"left\">") + HtmlText(HpGeneralSetting.TokuName) + QStringLiteral("</div>"));
                }
                if (!kindHeading) {
                    kindHeading = true;
                    index.writeLine(u"    <br>");
                    index.writeLine(QStringLiteral("    <div align=\"left\">■■■ ") + QString::fromUtf16(kindWords[kind])
                                    + QStringLiteral(" ■■■</div>"));
                }
                index.writeLine(QStringLiteral("    <div align=\"left\"><a href=\"") + HtmlAttr(QStringLiteral("ph_") + HtmlEscape::UrlPart(item.FileName) + QStringLiteral(".html"))
                                + QStringLiteral("\" target=\"_self\">") + HtmlText(item.Name) + QStringLiteral("</a>（")
                                + QString::number(count) + QStringLiteral("件）</div>"));
            }
            if (!unchanged) {
                const QString title = item.Name.endsWith(u"物件") ? item.Name + QStringLiteral("情報") : item.Name + QStringLiteral("物件情報");
                phMakeListHtml(path, sql, {}, true, title, fileName, count, nextUpdate, item.Flag, QString(), 2);
            }
        }
    }
}

} // namespace phHtml
