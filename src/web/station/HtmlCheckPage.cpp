// The check-table index page of a kind and area.
#include "web/station/HtmlStation.h"

#include <QCoreApplication>

#include "core/config/ConfigSetting.h"
#include "core/config/EnsenItem.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/listbodies/HtmlListBodies.h"

namespace Html {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

const QString kPageTop = QStringLiteral("      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>");

QString link(const HpLinkSetting& l) {
    return QStringLiteral("<a href=\"") + HtmlAttr(l.Address) + QStringLiteral("\" target=\"") + HtmlAttr(l.Target)
           + QStringLiteral("\" title=\"") + HtmlAttr(l.Text) + QStringLiteral("\">") + HtmlText(l.Text) + QStringLiteral("</a>");
}

// The saved-search block of the page ("" without a published saved search).
QString savedSearchBlock() {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const std::int16_t kind = r.RunKind;
    const bool published = HpKindShown(kind);
    const QString kindCondition = published ? QStringLiteral("(物件種別 = %1) ").arg(kind) : QString();
    ldb::Recordset rs = RunDatabase().openRecordset(
        QStringLiteral("SELECT * FROM 検索条件マスタ WHERE ページ公開 = True AND HP表示 = True AND ") + kindCondition
            + QStringLiteral("ORDER BY 物件種別 ASC, 並び順 ASC"),
        ldb::RecordsetKind::Snapshot);
    RecordsetCloser closer(rs);
    if (rs.eof())
        return {};
    const QString crlf = QStringLiteral("\r\n");
    const QString name = HtmlText(g.SearchName);
    QString out = QStringLiteral("      <div class=\"area-block\">") + crlf + QStringLiteral("        <h3><a name=\"Search\" id=\"Search\">")
                  + name + (r.MemberRun ? QStringLiteral("（会員用）") : QString()) + QStringLiteral("</a></h3>") + crlf
                  + QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"toku-table\" summary=\"") + HtmlAttr(g.SearchName)
                  + QStringLiteral("\">") + crlf + QStringLiteral("          <tbody>") + crlf;
    std::int16_t counter = 0;
    int i = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString stored = rs[u"ファイル名"].text();
        // A name that points into another folder is left out; any other failure ends the page.
        QString page;
        if (!stored.contains(u'/') && !stored.contains(u'\\'))
            page = GetUniquePageFileName(stored, counter, -1, kindCondition);
        page.remove(u'\r').remove(u'\n');
        if (!IsPlainPageName(page)) {
            Logger().WarnOut(QStringLiteral("ChkMakeHtml: 検索条件 %1 のファイル名はページ名に使えません").arg(rs[u"表示名"].text()));
            continue;
        }
        const QString target = ListHref(page);
        const QString title = rs[u"表示名"].text();
        const QString cell = QStringLiteral("\" colspan=\"1\"><a href=\"") + HtmlAttr(target) + QStringLiteral("\" target=\"_self\" title=\"")
                             + HtmlAttr(title) + QStringLiteral("\">") + HtmlText(title) + QStringLiteral("</a></td>") + crlf + crlf;
        if (i % 2 == 0)
            out += QStringLiteral("          <tr>") + crlf + crlf + QStringLiteral("            <td class=\"tokuodd") + cell;
        else
            out += QStringLiteral("            <td class=\"tokueven") + cell + QStringLiteral("          </tr>") + crlf + crlf;
        ++i;
    }
    if (i % 2 == 1)
        out += QStringLiteral("            <td colspan=\"1\" class=\"tokueven\">　</td>") + crlf + QStringLiteral("          </tr>") + crlf;
    out += QStringLiteral("          </tbody>") + crlf + QStringLiteral("        </table>") + crlf + QStringLiteral("      </div>") + crlf
           + kPageTop + crlf;
    return out;
}

void writeCheckPage() {
    RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const std::int16_t kind = r.RunKind;
    const bool member = r.MemberRun;
    static const char* const names[] = {"bukken_chk", "t_bukken_chk", "p_bukken_chk"};
    const QString path = AppEnv::appPath((member ? QStringLiteral("Html\\kaiin\\") : QStringLiteral("Html\\"))
                                         + QString::fromLatin1(names[kind]) + (member ? QStringLiteral("2.html") : QStringLiteral(".html")));
    const HpPageSetting& pub = HpKindRecord(kind);
    const HpPageSetting& own = HpKindRecord(kind, member ? 1 : 0);
    const QString prefix = GetKindPrefix(r.RunAudience, kind);
    const QString scriptPrefix = member ? QStringLiteral("../") : QString();

    // The link table's saved-search rows follow this page's own block.
    const QString searchBlock = savedSearchBlock();
    r.ShowSearchLink = !searchBlock.isEmpty();
    r.ShowSearchGroupLink = false;

    PageWriter p(path);
    p.writeLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>"));
    p.writeLine(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"));
    p.writeLine(QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\">"));
    p.writeLine(QStringLiteral("<head>"));
    p.writeLine(QStringLiteral("<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />"));
    p.writeLine(QStringLiteral("<meta http-equiv=\"Content-Style-Type\" content=\"text/css\" />"));
    p.writeLine(QStringLiteral("<meta name=\"keywords\" content=\"") + HtmlAttr(g.KeyWord) + QStringLiteral("\" />"));
    p.writeLine(QStringLiteral("<meta name=\"description\" content=\"") + HtmlAttr(g.Title) + QStringLiteral("\" />"));
    p.writeLine(QStringLiteral("<meta name=\"generator\" content=\"") + HtmlAttr(SysLib::GetProductName())
                + QStringLiteral(" 賃貸版 Version7.25 QX\" />"));
    p.writeLine(QStringLiteral("<meta http-equiv=\"Content-Script-Type\" content=\"text/javascript\" />"));
    p.writeLine(QStringLiteral("<link href=\"") + prefix + QStringLiteral("bukken.css\" rel=\"stylesheet\" type=\"text/css\" />"));
    if (r.NextUpdateText.isEmpty())
        p.writeLine(QStringLiteral("<script type=\"text/javascript\" src=\"") + scriptPrefix + QStringLiteral("option/koushinyotei.js\"></script>"));
    p.writeLine(QStringLiteral("<title>物件一覧表 ") + HtmlText(g.Title) + QStringLiteral("</title>"));
    p.writeLine(QStringLiteral("</head>"));
    p.writeLine(QStringLiteral("<body>"));
    UpDateWrite(&p, true);
    p.writeLine(QStringLiteral("    <div id=\"navi\">"));
    p.writeLine(QStringLiteral("      <h1><img src=\"") + HtmlAttr(r.MemberListPrefix + QStringLiteral("option/") + prefix
                                                                 + QStringLiteral("pic_bukenichiran") + own.BukkenExt)
                + QStringLiteral("\" alt=\"物件一覧表\" /></h1>"));
    p.writeLine(QStringLiteral("      <div class=\"description\">"));
    p.writeLine(QStringLiteral("        <p>ご希望の欄をクリックしてください。　　　　") + (g.AreaList == 1 ? link(pub.AreaIchiran) : QString())
                + QStringLiteral("&nbsp;") + link(pub.Top) + QStringLiteral("</p>"));
    if (g.Cellular == 1)
        p.writeLine(QStringLiteral("        <p><a href=\"mailto:?Subject=携帯用ＨＰアドレス&amp;body=")
                    + HtmlAttr(HtmlEscape::UrlPart(ConfigSetting.PhURL)) + QStringLiteral("\">携帯用ＨＰアドレスを携帯に送信</a></p>"));
    if (g.AttestMode == 1 && g.RegStrMode == 1 && !member) {
        static const char* const memberIndex[] = {"kaiin/bukken2.html", "kaiin/t_bukken2.html", "kaiin/p_bukken2.html"};
        p.writeLine(QStringLiteral("        <br />"));
        p.writeLine(QStringLiteral("        <p>"));
        for (int i = 0; i <= 9; ++i) {
            const QString& text = ConfigSetting.MemberText[std::size_t(i)];
            if (!text.isEmpty())
                p.writeLine(QStringLiteral("        ") + MemberTextHtml(text) + QStringLiteral("<br />"));
        }
        p.writeLine(QStringLiteral("          登録はこちらから ⇒ <a href=\"") + HtmlAttr(pub.Touroku.Address) + QStringLiteral("\" target=\"")
                    + HtmlAttr(pub.Touroku.Target) + QStringLiteral("\">クリック</a><br />"));
        p.writeLine(QStringLiteral("        <br />"));
        p.writeLine(QStringLiteral("        既に会員登録がお済の方はこちらから ⇒ <a href=\"") + QString::fromLatin1(memberIndex[kind])
                    + QStringLiteral("\">クリック</a><br />"));
        p.writeLine(QStringLiteral("        </p>"));
    }
    p.writeLine(QStringLiteral("      </div>"));
    p.writeLine(QStringLiteral("    </div>"));
    p.writeLine(QStringLiteral("  </div>"));
    p.writeLine(QStringLiteral("  <div id=\"contents\">"));
    p.writeLine(QStringLiteral("    <div id=\"area-box\">"));
    HeadMake(p, true);

    struct Cell {
        const char* cls;
        QChar letter;
        QString text;
    };
    QList<Cell> cells;
    if (kind == 0)
        cells = {{"single", u's', ConfigSetting.Syubetu[0].SyumokuName[0]}, {"family", u'f', ConfigSetting.Syubetu[0].SyumokuName[1]}};
    else if (kind == 1)
        cells = {{"tempo", u't', ConfigSetting.Syubetu[1].SyumokuName[0]}, {"jimusho", u'j', ConfigSetting.Syubetu[1].SyumokuName[1]}};
    else
        cells = {{"chusya", u'p', QStringLiteral("駐車場")}};
    const QList<EnsenItem>& lines = ConfigSetting.Ensen;
    if (!lines.isEmpty()) {
        QCoreApplication::processEvents();
        // Gap entries of the cache are left out as the station run leaves them out, so that
        // every link names a page the run writes.
        bool blockWritten = false;
        for (const EnsenItem& line : lines) {
            if (!IsCacheLine(line))
                continue;
            const QString no = QString::number(line.No);
            if (blockWritten)
                p.writeLine(kPageTop);
            blockWritten = true;
            p.writeLine(QStringLiteral("      <div class=\"area-block\"><a name=\"Train%1\" id=\"Train%1\"></a>").arg(no));
            p.writeLine(QStringLiteral("        <h2>") + HtmlText(line.Name) + QStringLiteral("</h2>"));
            p.writeLine(QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-table\">"));
            p.writeLine(QStringLiteral("          <tbody>"));
            for (const EkiItem& station : line.Stations) {
                if (!IsCacheStation(station))
                    continue;
                QCoreApplication::processEvents();
                const QString base = no + u'-' + QString::number(station.No);
                p.writeLine(QStringLiteral("          <tr>"));
                p.writeLine(QStringLiteral("            <td class=\"ichititle\"><a name=\"Train%1\" id=\"Train%1\"></a><strong>").arg(base)
                            + HtmlText(station.Name) + QStringLiteral("</strong></td>"));
                for (const Cell& c : cells)
                    p.writeLine(QStringLiteral("            <td class=\"") + QString::fromLatin1(c.cls) + QStringLiteral("\"><a href=\"") + base
                                + c.letter + QStringLiteral(".html\" title=\"") + HtmlAttr(line.Name + u' ' + station.Name + u' ' + c.text)
                                + QStringLiteral("\" target=\"_self\">") + HtmlText(c.text) + QStringLiteral("</a></td>"));
                p.writeLine(QStringLiteral("          </tr>"));
            }
            p.writeLine(QStringLiteral("          </tbody>"));
            p.writeLine(QStringLiteral("        </table>"));
            p.writeLine(QStringLiteral("      </div>"));
        }
    }
    const QList<TokuItem>& featured = ConfigSetting.Tokusen[std::size_t(kind)].Items;
    if (!featured.isEmpty()) {
        const QString id = HtmlAttr(g.TokuID);
        p.writeLine(kPageTop);
        p.writeLine(QStringLiteral("      <div class=\"area-block\"><a name=\"") + id + QStringLiteral("\" id=\"") + id + QStringLiteral("\"></a>"));
        p.writeLine(QStringLiteral("        <h3>") + HtmlText(g.TokuName) + QStringLiteral("</h3>"));
        p.writeLine(QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"toku-table\">"));
        p.writeLine(QStringLiteral("          <tbody>"));
        int n = 0;
        // Each category links the page the featured lists write for it: the same names in
        // the same order (names several rows share and an empty name take "tokusen" names).
        const QStringList pageNames = FeaturedPageNames(std::int16_t(kind));
        for (qsizetype k = 0; k < featured.size(); ++k) {
            const TokuItem& t = featured[k];
            const QString pageName = pageNames.value(k);
            if (pageName.isEmpty()) {
                Logger().WarnOut(QStringLiteral("ChkMakeHtml: 特選No %1 のファイル名はページ名に使えません").arg(t.No));
                continue;
            }
            ++n;
            const QString cell = QStringLiteral("<a href=\"") + HtmlAttr(PageHref(pageName))
                                 + QStringLiteral("\" target=\"_self\">") + HtmlText(t.Name) + QStringLiteral("</a></td>");
            if (n % 2 == 1) {
                p.writeLine(QStringLiteral("          <tr>"));
                p.writeLine(QStringLiteral("            <td colspan=\"1\" class=\"tokuodd\">") + cell);
            } else {
                p.writeLine(QStringLiteral("            <td class=\"tokueven\" colspan=\"1\">") + cell);
                p.writeLine(QStringLiteral("          </tr>"));
            }
        }
        if (n % 2 == 1) {
            if (n >= 3)
                p.writeLine(QStringLiteral("            <td class=\"tokueven\" colspan=\"1\">　</td>"));
            p.writeLine(QStringLiteral("          </tr>"));
        }
        p.writeLine(QStringLiteral("          </tbody>"));
        p.writeLine(QStringLiteral("        </table>"));
        p.writeLine(QStringLiteral("      </div>"));
    }
    p.writeLine(kPageTop);
    p.write(searchBlock);
    p.writeLine(QStringLiteral("    </div>"));
    MakeCompanyInfo(-1, &p, false);
    p.writeLine(QStringLiteral("  </div>"));
    p.writeLine(QStringLiteral("</div>"));
    p.writeLine(QStringLiteral("</body>"));
    p.writeLine(QStringLiteral("</html>"));
    p.close();
}

} // namespace

void ChkMakeHtml() {
    try {
        writeCheckPage();
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("ChkMakeHtml"), e);
        throw;
    }
}

} // namespace Html
