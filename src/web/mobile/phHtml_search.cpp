// The saved-search block of the index page and one list per published saved search.
#include "web/mobile/phHtml.h"

#include <QCoreApplication>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/log/cLogger2.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/area/HtmlArea.h"
#include "web/area/StoredCondition.h"
#include "web/detail/HtmlDetail.h"

namespace phHtml {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

} // namespace

// Returns an empty string when the stored condition cannot be used, with the reason in refusal
// unless that is null. Otherwise it builds the list query, joining further sources just when the
// condition or the order mentions their columns. kind indexes SearchOrder, so it must be a valid
// position there.
QString SavedSearchListQuery(int kind, const QString& storedSql, QString* refusal) {
    const Html::StoredCondition stored = Html::ReadStoredCondition(storedSql);
    if (!stored.Usable) {
        if (refusal)
            *refusal = stored.Reason;
        return {};
    }
    const QString& order = Html::PhRun().SearchOrder[std::size_t(kind)];
    QString source = QStringLiteral("T_取扱物件");
    if (stored.Condition.contains(QStringLiteral("業者名")))
        source = QStringLiteral("((T_取扱物件 left outer join Q_元付業者 on Q_元付業者.元付業者番号 = T_取扱物件.元付業者No) "
                                "left outer join Q_客付業者 on Q_客付業者.客付業者番号 = T_取扱物件.客付業者No)");
    // This wraps whatever source was chosen above, so both groups of joins can be present
    // together. Either branch ends in a space because WHERE is appended directly afterwards.
    if (order.contains(QStringLiteral("諸費用")))
        source = QStringLiteral("(((") + source
                 + QStringLiteral(" left join Q_取扱物件諸費用1 on Q_取扱物件諸費用1.諸費用物件番号1 = T_取扱物件.物件番号) "
                                  "left join Q_取扱物件諸費用2 on Q_取扱物件諸費用2.諸費用物件番号2 = T_取扱物件.物件番号) "
                                  "left join Q_取扱物件諸費用3 on Q_取扱物件諸費用3.諸費用物件番号3 = T_取扱物件.物件番号) "
                                  "left join Q_取扱物件諸費用4 on Q_取扱物件諸費用4.諸費用物件番号4 = T_取扱物件.物件番号 ");
    else
        source += u' ';
    // The stored condition stays inside its parentheses, before the publication terms.
    QString sql = QStringLiteral("SELECT ") + ListColumns() + SortColumns(HpKindRecord(kind).SrchSortItem) + QStringLiteral(" FROM ") + source
                  + QStringLiteral("WHERE ") + (stored.Condition.isEmpty() ? QString() : stored.Condition + QStringLiteral(" AND "))
                  + QStringLiteral("(種別=") + QString::number(kind)
                  + QStringLiteral(") AND 物件分類<>3 AND 公開オプション=0 AND HP公開=True ORDER BY ") + order;
    // The swap runs on the finished text so that it reaches the columns, joins, condition and
    // order alike: T_取扱物件 becomes T_不要物件 and Q_取扱物件諸費用1 becomes Q_不要物件諸費用1. Done earlier, it would
    // miss the parts added later.
    if (!stored.LiveTable)
        sql.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
    return sql;
}

// Goes through the kinds in order and, for each saved search, checks it, counts its rows, adds the
// index entry and then writes the list page. With no published search the index is left untouched.
void phMakeSCsAll(PageWriter& index, const QString& nextUpdate) {
    ldb::Database& db = RunDb();
    {
        ldb::Recordset any = db.openRecordset(QStringLiteral("SELECT 番号 FROM 検索条件マスタ WHERE ページ公開 = True AND HP表示 = True"),
                                              ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
        if (any.eof())
            return;
    }
    Html::IDetailRunStatus* status = Html::DetailRunStatus();
    if (status)
        status->setRunText(QStringLiteral("携帯用検索条件一覧表　変換中・・・"));
    static const char16_t* const kindWords[] = {u"居住用", u"事業用", u"駐車場"};
    // Set once for the whole block, while kindHeading starts again for every kind. Both headings
    // wait for the first search with rows, so neither appears above nothing.
    bool blockHeading = false;
    for (int kind = 0; kind <= 2; ++kind) {
        // A stop ends this function by a plain return, leaving what was already written to the
        // index in place.
        if (RunStopped())
            return;
        // A kind that is not shown gets neither index entries nor list pages.
        if (!HpKindShown(kind))
            continue;
        ldb::Recordset searches = db.openRecordset(QStringLiteral("SELECT * FROM 検索条件マスタ WHERE ページ公開 = True AND HP表示 = True AND (物件種別=")
                                                       + QString::number(kind) + QStringLiteral(") ORDER BY 物件種別 ASC, 並び順 ASC"),
                                                   ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
        bool kindHeading = false;
        for (; !searches.eof(); searches.moveNext()) {
            if (RunStopped())
                return;
            const QString file = searches[u"ファイル名"].text();
            // The stored name becomes both a file path and a link, so it is checked before either
            // is built. A rejected search is reported and the rest go on.
            if (!Html::IsPlainPageName(file)) {
                Html::SkipSavedSearch(QStringLiteral("phMakeSCsAll"), searches, QStringLiteral("ファイル名がページ名に使えません"));
                continue;
            }
            const QString fileName = file + QStringLiteral(".html");
            if (status)
                status->setFileText(fileName + QStringLiteral("ファイル処理中・・・"));
            QString refusal;
            const QString sql = SavedSearchListQuery(kind, searches[u"検索SQL"].text(), &refusal);
            // An empty query is caught first, so the statement check receives real text. Both
            // steps fill the same refusal string, which ends up in the message.
            if (sql.isEmpty() || !Html::IsReadOnlyListStatement(db, sql, &refusal)) {
                Html::SkipSavedSearch(QStringLiteral("phMakeSCsAll"), searches, QStringLiteral("検索条件を使えません（") + refusal + u'）');
                continue;
            }
            // The rows are counted ahead because the index entry and the page frame need the
            // number before any row is written. The inner scope ends this cursor before
            // phMakeListHtml runs the same query again.
            std::int32_t count = 0;
            {
                ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
                for (; !rs.eof(); rs.moveNext())
                    ++count;
            }
            const QString name = searches[u"表示名"].text();
            // A search without rows gets no index entry, but its page is still written below,
            // through the empty-list branch of phMakeListHtml.
            if (count > 0) {
                if (!blockHeading) {
                    blockHeading = true;
                    index.writeLine(u"    <br>");
                    WriteGreenRule(index);
                    index.writeLine(QStringLiteral("    <div align=\"left\">") + HtmlText(HpGeneralSetting.SearchName) + QStringLiteral("</div>"));
                }
                if (!kindHeading) {
                    kindHeading = true;
                    index.writeLine(u"    <br>");
                    index.writeLine(QStringLiteral("    <div align=\"left\">■■■ ") + QString::fromUtf16(kindWords[kind]) + QStringLiteral(" ■■■</div>"));
                }
                // The name is encoded twice for two purposes: first as part of a URL, then as an
                // attribute value.
                index.writeLine(QStringLiteral("    <div align=\"left\"><a href=\"") + HtmlAttr(HtmlEscape::UrlPart(file) + QStringLiteral(".html"))
                                + QStringLiteral("\" target=\"_self\">") + HtmlText(name) + QStringLiteral("</a>（") + QString::number(count)
                                + QStringLiteral("件）</div>"));
            }
            // Avoids a doubled 物件: 駅近物件 and 駅近 both give 駅近物件情報.
            const QString title = name.endsWith(u"物件") ? name + QStringLiteral("情報") : name + QStringLiteral("物件情報");
            // The condition is already part of the text, so there are no parameters. The empty
            // station keeps writeRow on the first station slot, and 2 leaves repeat skipping off.
            phMakeListHtml(PhPagePath(fileName), sql, {}, true, title, fileName, count, nextUpdate, searches[u"HP表示"].toBool(), QString(), 2);
        }
    }
}

} // namespace phHtml
