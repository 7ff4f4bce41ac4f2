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

// The default lists of a kind (0 residential, 1 business, 2 parking).
AppearItems defaultItems(int kind) {
    const QString code = ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号,") : QStringLiteral("物件コード,");
    QString lineCaption = QStringLiteral("交通,");
    QString lineField = QStringLiteral("交通,");
    if (ConfigSetting.WalkMode != 0) {
        lineCaption = QString(ConfigSetting.StationNm).replace(u',', u'，') + u',';
        lineField = QStringLiteral("駅名,");
    }
    AppearItems items;
    switch (kind) {
    case 0:
        items.Captions = code + lineCaption + QStringLiteral("住所,タイプ,階／階建,賃料,共益費,礼金,敷金,保証金,敷引,")
                         + QStringLiteral("面積㎡,取引態様,構造,火災保険,間取,間取詳細,築年月,向き,契約期間,駐車場料金,バス停最寄施設,入居時期,特色");
        items.Fields = code + lineField + QStringLiteral("住所1,タイプ,階／階建,賃料,共益費_管理費,礼金,敷金,保証金,敷引_償却,")
                       + QStringLiteral("面積㎡,取引態様,建物構造,火災保険,間取,間取詳細,和暦築年月,向き,契約期間,駐車場料金,バス停最寄施設,引渡時期,特色");
        break;
    case 1:
        items.Captions = code + lineCaption + QStringLiteral("住所,階／階建,賃料,管理費,坪賃料,更新料,礼金,敷金,保証金,償却,")
                         + QStringLiteral("面積㎡,契約期間,建物構造,取引態様,築年月,現況,引渡時期,バス停最寄施設,,特色");
        items.Fields = code + lineField + QStringLiteral("住所1,階／階建,賃料,共益費_管理費,坪賃料,更新料,礼金,敷金,保証金,敷引_償却,")
                       + QStringLiteral("面積㎡,契約期間,建物構造,取引態様,和暦築年月,現況,引渡時期,バス停最寄施設,,特色");
        break;
    default:
        items.Captions = code + lineCaption + QStringLiteral("住所,区画,タイプ,車両制限,,賃料,管理費,礼金,敷金,保証金,敷引,")
                         + QStringLiteral("取引態様,構造,契約期間,引渡,バス停最寄施設,,特色");
        items.Fields = code + lineField + QStringLiteral("住所1,号室,タイプ,車両制限,,賃料,共益費_管理費,礼金,敷金,保証金,敷引_償却,")
                       + QStringLiteral("取引態様,構造,契約期間,引渡時期,バス停最寄施設,,特色");
        break;
    }
    return items;
}

const char16_t* visibilityColumn(int kind) {
    switch (kind) {
    case 1: return u"HP表示J";
    case 2: return u"HP表示P";
    default: return u"HP表示";
    }
}

bool anyVisible(const QString& where, const QVariantList& params) {
    ldb::Recordset rs = RunDatabase().openRecordset(QStringLiteral("SELECT 1 FROM 駅名マスタ WHERE ") + where + QStringLiteral(" AND ")
                                                        + QString::fromUtf16(visibilityColumn(Run().RunKind)) + QStringLiteral("=True"),
                                                    ldb::RecordsetKind::ForwardOnly, 0, params);
    RecordsetCloser closer(rs);
    return !rs.eof();
}

} // namespace

std::array<AppearItems, 5>& DetailAppearItems() {
    static std::array<AppearItems, 5> sets;
    return sets;
}

void SetAppearString() {
    std::array<AppearItems, 5>& sets = DetailAppearItems();
    static const int kindOfSet[5] = {0, 0, 1, 1, 2};
    for (int kind = 0; kind < 3; ++kind) {
        AppearItems items = defaultItems(kind);
        ldb::Recordset rs = RunDatabase().openRecordset(QStringLiteral("SELECT 表示項目名, 項目 FROM 詳細画面表示マスタ WHERE 種別No=?"),
                                                        ldb::RecordsetKind::ForwardOnly, 0, {kind});
        RecordsetCloser closer(rs);
        if (!rs.eof())
            items = AppearItems{rs[0].text(), rs[1].text()};
        for (int set = 0; set < 5; ++set)
            if (kindOfSet[set] == kind)
                sets[std::size_t(set)] = items;
    }
}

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
        for (; !rs.eof(); rs.moveNext())
            for (int kind = 0; kind < 3; ++kind)
                if (!rs[kind + 1].isNull() && rs[kind + 1].toLong() != 0)
                    lines[std::size_t(kind)].insert(std::int32_t(rs[0].toLong()));
        return lines;
    } catch (const std::exception& e) {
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

QString UpDateWrite(PageWriter* page, bool print) {
    const QDateTime now = Clock::now();
    QStringList lines{QStringLiteral("<div id=\"container\">"), QStringLiteral("  <div id=\"header\">"),
                      QStringLiteral("    <div id=\"update\">")};
    lines << QStringLiteral("      <a name=\"IchiTop\" id=\"IchiTop\"></a><div class=\"update-time\">")
                 + VbFormat::Format(now.date(), HpGeneralSetting.DateAD == 0 ? u"ggge年m月d日" : u"yyyy年m月d日") + u' '
                 + VbFormat::Format(now, u"hh時nn分") + QStringLiteral(" 更新</div>");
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
    const QString block = lines.join(QStringLiteral("\r\n"));
    if (print && page)
        page->writeLine(block);
    return block;
}

QString MakeCompanyInfo(std::int16_t, PageWriter* page, bool detailPage) {
    const ConfigSettingType& c = ConfigSetting;
    auto row = [](const QString& caption, const QString& value) {
        return QStringLiteral("      <tr><th>") + caption + QStringLiteral("</th><td>") + HtmlEscape::HtmlText(value)
               + QStringLiteral("</td></tr>");
    };
    QStringList lines{QStringLiteral("<div id=\"footer\">"),
                      QStringLiteral("  <table class=\"") + (detailPage ? QStringLiteral("company-syousai-table") : QStringLiteral("company-table"))
                          + QStringLiteral("\" summary=\"会社情報\">"),
                      QStringLiteral("    <tbody>")};
    lines << row(QStringLiteral("会社名"), c.Company);
    if (HpGeneralSetting.CompanyOn != 2) {
        lines << row(QStringLiteral("免許番号"), c.License);
        for (std::size_t i = 0; i < c.Member.size(); ++i)
            if (!c.Member[i].isEmpty())
                lines << row(QStringLiteral("会員") + QString::number(i + 1), c.Member[i]);
    }
    lines << row(QStringLiteral("住所"), c.Address) << row(QStringLiteral("ＴＥＬ"), c.Tel) << row(QStringLiteral("ＦＡＸ"), c.Fax);
    lines << QStringLiteral("    </tbody>") << QStringLiteral("  </table>") << QStringLiteral("</div>");
    const QString block = lines.join(QStringLiteral("\r\n"));
    if (page)
        page->writeLine(block);
    return block;
}

} // namespace Html

namespace mHpHelper {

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
