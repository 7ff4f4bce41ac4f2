// The area list site runs of both designs: preparation and the index page around the
// area table.
#include "web/area/HtmlArea.h"

#include <QCoreApplication>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/area/Html_area_private.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/maps/HtmlMaps.h"
#include "web/station/HtmlStation.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

namespace {

using namespace AreaPrivate;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// Kind 1 in the member area gives "t_area2.html", on the public site "t_area.html". The kind
// indexes the table and must be 0 to 2.
QString areaIndexName(std::int16_t kind, bool member) {
    static const char* const names[] = {"area", "t_area", "p_area"};
    return QString::fromLatin1(names[kind]) + (member ? QStringLiteral("2.html") : QStringLiteral(".html"));
}

// The quote that ends the target value comes either from the title piece or from the closing
// piece, so the tag is well formed with and without a title.
QString link(const HpLinkSetting& l, bool withTitle) {
    return QStringLiteral("<a href=\"") + HtmlAttr(l.Address) + QStringLiteral("\" target=\"") + HtmlAttr(l.Target)
           + (withTitle ? QStringLiteral("\" title=\"") + HtmlAttr(l.Text) : QString()) + QStringLiteral("\">") + HtmlText(l.Text)
           + QStringLiteral("</a>");
}

// One run of either design. It keeps the arguments, and run() first fills the shared run state
// from them and the settings, then writes the index page; the list pages are made on the way,
// while the blocks of the index page are built.
class AreaRun {
public:
    AreaRun(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly, bool templateDesign)
        : m_member(member), m_kind(kind), m_next(nextUpdate), m_updatedOnly(updatedOnly), m_template(templateDesign) {}

    void run() {
        RunState& r = Run();
        const HpGeneralSettingType& g = HpGeneralSetting;
        // A handle that is set but no longer open is dropped first, so that OpenIfNone finds none
        // and does not take the dead one for a usable connection.
        if (r.Db.isSet() && !r.Db.isOpen())
            r.Db = {};
        OpenIfNone db(r.Db);
        SetAppearString();
        r.NextUpdateText = m_next;
        r.UpdatedOnly = m_updatedOnly;
        // Kind and audience must stand in the run state before any block is written: the area
        // table and the list pages read them from there and not from this object.
        r.RunKind = m_kind;
        r.MemberRun = m_member;
        r.RunAudience = m_member ? 1 : 0;
        const HpPageSetting& record = HpKindRecord(m_kind, m_member);
        r.SearchScriptRun = record.SearchCgi == 1;
        // In a search-script run this is the address that page names are appended to: the domain
        // with its closing slash, then list.cgi with member=1 or member=0. Otherwise it is
        // emptied, so that no address of an earlier run remains.
        r.CgiListUrl = r.SearchScriptRun ? AddTrailingSlash(g.Domain) + (m_member ? QStringLiteral("list.cgi?soft=1&member=1&i=")
                                                                                  : QStringLiteral("list.cgi?soft=1&member=0&i="))
                                         : QString();
        r.SearchDataPrefix = r.SearchScriptRun ? QStringLiteral("cdata/") : QString();
        const QString& area = MapSetting.Area;
        const bool product = MapTypeWithMapService(area, Qt::CaseInsensitive);
        // Map pages depend on two settings: the map type must be one with a map service, and only
        // then does UseGoogleMap decide. With another type the value is 0 whatever that switch
        // says.
        r.MapPagesOn = product ? g.UseGoogleMap : 0;
        r.MapInUse = r.MapPagesOn;
        ReleaseFixedKeys();
        FixedKeys();
        cCssFile listSheet;
        listSheet.PageType = 0;
        listSheet.MemberType = r.RunAudience;
        listSheet.DataType = m_kind;
        const QString listSheetName = listSheet.GetCssFileName(false);
        // The saved-search order too comes from this run's own settings.
        for (std::int16_t k = 0; k <= 2; ++k) {
            const HpPageSetting& s = HpKindRecord(k, m_member);
            // produce() takes the entry of the run's kind as the ORDER BY of its list query, so
            // these texts have to be set before the area table is written.
            r.StationSortSql[std::size_t(k)] = StationOrderList(s.StationSortItem, s.StationSortOrder);
            r.SyuSortSql[std::size_t(k)] = StationOrderList(s.SyuSortItem, s.SyuSortOrder);
            r.SrchSortSql[std::size_t(k)] = StationOrderList(s.SrchSortItem, s.SrchSortOrder);
        }
        // Member pages lie one folder deeper, in Html\kaiin\, so their references to the shared
        // option folder have to climb one level.
        r.MemberListPrefix = m_member ? QStringLiteral("../") : QString();
        r.MoviesExist = ExistsMovieFiles();
        r.NoEditionWord = g.DeleteEditionName;
        r.PayChangesExist = ComfirmYachinChangeHpUp();
        r.MemberPicturesExist = FuncConfirmMemberPicture();
        const QString indexPath = pageFolder(m_member) + areaIndexName(m_kind, m_member);
        const QString kindSheet = GetKindPrefix(r.RunAudience, m_kind) + QStringLiteral("bukken.css");
        if (r.MapPagesOn > 0) {
            ConfirmGoogleMapScriptVersion();
            GetIconDescript();
        } else {
            // Without map pages the legend is emptied, or the text of an earlier run would stay in
            // the shared state.
            r.MapLegend.clear();
        }
        GetShintikuNo();
        // A stop during the preparation ends here, before a writer for the index page exists.
        yieldOrStop();

        // The index page is committed at its end only: until then the previous one stays.
        PageWriter index(indexPath);
        if (m_template) {
            // Built once and used for the head and the foot template alike.
            const QString crumb = breadcrumb(record);
            const QString head = fillTemplate(DesignTemplateFor(DesignPage::Index, true), crumb, record);
            yieldOrStop();
            index.writeLine(head);
            writeRegistrationCT(index, record);
            index.writeLine(u"  <div id=\"contents\">");
            index.writeLine(u"    <div id=\"area-box\">");
            // In this design the box tag opened above is closed by the line after this call;
            // writeBlocks must not close it, which is what the true tells it.
            writeBlocks(index, record, true);
            index.writeLine(u"    </div>");
            // breadcrumb() opens a div without ending it; the copy for the foot gets its end tag
            // here.
            index.writeLine(fillTemplate(DesignTemplateFor(DesignPage::Index, false), crumb + QStringLiteral("</div>"), record));
        } else {
            writeHead(index, kindSheet, listSheetName, record);
            writeNavigation(index, record);
            // With false, writeBlocks itself ends the area box that writeNavigation opened.
            writeBlocks(index, record, false);
            yieldOrStop();
            index.writeLine(u"    </div>");
            index.writeLine(u"    <div class=\"description\">");
            AddTag(&index, 0, m_kind, r.RunAudience, 1, 0);
            index.writeLine(u"    </div>");
            if (g.CompanyOn > 0)
                MakeCompanyInfo(-1, &index, false);
            index.writeLine(u"  </div>");
            index.writeLine(u"</div>");
            index.writeLine(u"</body>");
            index.writeLine(u"</html>");
        }
        index.close();
    }

private:
    // The template design passes 0 for both restriction values, so SeigenSet and MailToRough of
    // the record count in the classic design only.
    QString publishCondition(const HpPageSetting& record) const {
        const HpGeneralSettingType& g = HpGeneralSetting;
        if (m_template)
            return StationPublishCondition(m_member, g.KaiinOnly, 0, 0);
        return StationPublishCondition(m_member, g.KaiinOnly, record.SeigenSet, record.MailToRough);
    }

    // The blocks around the area table and the table itself; the classic page closes
    // the area box before its saved-search block when the featured block follows the table.
    void writeBlocks(PageWriter& p, const HpPageSetting& record, bool searchInsideBox) {
        const HpGeneralSettingType& g = HpGeneralSetting;
        QString searchBlock;
        // The saved-search pages are made first and their block is held back as text, since its
        // place in the page depends on TokuPosition. With the switch off the text stays empty.
        if (g.SearchList == 1)
            searchBlock = MakeSCsAll(0);
        // MakeSCsAll returns an empty text on a stop instead of throwing, so the flag is checked
        // here before the empty block could pass for a result.
        yieldOrStop();
        if (g.NewUpFlg == 1)
            MakeSelectBukkenList(p, 0, true);
        yieldOrStop();
        if (g.PayChangeFlg == 1)
            MakeSelectBukkenList(p, 1, true);
        yieldOrStop();
        // The saved-search block is one text, ended like every other line.
        auto writeSearchBlock = [&] {
            // An empty block is skipped, as writing it would still leave a blank line in the page.
            if (!searchBlock.isEmpty())
                p.writeLine(searchBlock);
        };
        // With 1 the order is featured categories, saved searches, area table; with 0 it is area
        // table, featured categories, saved searches. Any other value writes the table without
        // these two blocks.
        if (record.TokuPosition == 1) {
            TokuMakeTbl(p, 0);
            writeSearchBlock();
        }
        yieldOrStop();
        WriteAreaTable(p, publishCondition(record));
        if (record.TokuPosition == 0) {
            TokuMakeTbl(p, 0);
            if (searchInsideBox) {
                // The template page keeps the saved searches within the area box; its end tag
                // follows in run().
                writeSearchBlock();
            } else {
                p.writeLine(u"    </div>");
                writeSearchBlock();
            }
        } else if (!searchInsideBox) {
            // Here the area table was the last block of the box, so the classic page ends the box
            // now. The template page is left open for run() to close.
            p.writeLine(u"    </div>");
        }
        yieldOrStop();
    }

    void writeHead(PageWriter& p, const QString& kindSheet, const QString& listSheet, const HpPageSetting& record) {
        const HpGeneralSettingType& g = HpGeneralSetting;
        // "../" in the member area and empty on the public site; the scripts below are shared by
        // both.
        const QString prefix = Run().MemberListPrefix;
        auto script = [&](const QString& src) {
            p.writeLine(QStringLiteral("<script type=\"text/javascript\" src=\"") + HtmlAttr(src) + QStringLiteral("\"></script>"));
        };
        // The encoding is declared here and again in the content-type line below; both have to
        // agree with the bytes the writer puts out.
        p.writeLine(u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
        p.writeLine(u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                    u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
        p.writeLine(u"<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\">");
        p.writeLine(u"<head>");
        p.writeLine(u"<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />");
        p.writeLine(u"<meta http-equiv=\"Content-Style-Type\" content=\"text/css\" />");
        p.writeLine(QStringLiteral("<meta name=\"keywords\" content=\"") + HtmlAttr(g.KeyWord) + QStringLiteral("\" />"));
        p.writeLine(QStringLiteral("<meta name=\"description\" content=\"") + HtmlAttr(g.Title) + QStringLiteral("\" />"));
        p.writeLine(QStringLiteral("<meta name=\"generator\" content=\"") + HtmlAttr(SysLib::GetProductName())
                    + QStringLiteral(" 賃貸版 Version7.25 QX\" />"));
        p.writeLine(u"<meta http-equiv=\"Content-Script-Type\" content=\"text/javascript\" />");
        p.writeLine(QStringLiteral("<link href=\"") + HtmlAttr(kindSheet) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />"));
        // The second style sheet comes after the kind's own one, so its rules win where both are
        // equally specific.
        if (record.AddTagCssB == 1)
            p.writeLine(QStringLiteral("<link href=\"") + HtmlAttr(listSheet) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />"));
        // The script is loaded only when the run was given no next-update text.
        if (m_next.isEmpty())
            script(prefix + QStringLiteral("option/koushinyotei.js"));
        script(prefix + QStringLiteral("option/js/jquery.js"));
        script(prefix + QStringLiteral("option/js/menu.js"));
        if (g.UTM == 1)
            p.writeLine(u"<script src=\"/__utm.js\" type=\"text/javascript\"></script>");
        p.writeLine(QStringLiteral("<title>") + HtmlText(g.Title + u' ' + g.AreaName) + QStringLiteral("</title>"));
        // The tracking text is markup of its own and goes out unescaped; escaping it would show it
        // as text.
        if (!g.GoogleAnalyticsTracking.isEmpty())
            p.writeLine(g.GoogleAnalyticsTracking);
        p.writeLine(u"</head>");
        p.writeLine(u"<body>");
    }

    // Writes the update block, the heading and the links, and leaves two tags open at its end: the
    // contents div and the area box. writeBlocks ends the box, run() the rest of the page.
    void writeNavigation(PageWriter& p, const HpPageSetting& record) {
        RunState& r = Run();
        const HpGeneralSettingType& g = HpGeneralSetting;
        UpDateWrite(&p, true);
        p.writeLine(u"    <div id=\"navi\">");
        p.writeLine(QStringLiteral("      <h1><img src=\"")
                    + HtmlAttr(r.MemberListPrefix + QStringLiteral("option/") + GetKindPrefix(r.RunAudience, m_kind)
                               + QStringLiteral("pic_areaichiran") + record.AreaExt)
                    + QStringLiteral("\" alt=\"物件一覧表\" /></h1>"));
        p.writeLine(u"      <div class=\"description\">");
        p.writeLine(QStringLiteral("        <p>ご希望の欄をクリックしてください。　　　　") + link(record.Ichiran, true) + QStringLiteral("&nbsp;")
                    + link(record.GoTopArea, true) + QStringLiteral("</p>"));
        // The address is encoded twice, in this order: first as part of a URL for the mail body,
        // then as an attribute value for the href.
        if (g.Cellular == 1)
            p.writeLine(QStringLiteral("        <p><a href=\"mailto:?Subject=携帯用ＨＰアドレス&amp;body=")
                        + HtmlAttr(HtmlEscape::UrlPart(ConfigSetting.PhURL))
                        + QStringLiteral("\" title=\"携帯用ＨＰアドレスを携帯に送信\">携帯用ＨＰアドレスを携帯に送信</a></p>"));
        for (std::int16_t other = 0; other <= 2; ++other) {
            // A run of kind 0 with kinds 1 and 2 shown writes two links; the page's own kind and
            // kinds that are not shown get none.
            if (other == m_kind || !HpKindShown(other))
                continue;
            p.writeLine(u"        <p>");
            // The link comes from the other kind's record, but for the same audience, so a member
            // page leads to member settings.
            p.writeLine(QStringLiteral("        ") + link(HpKindRecord(other, m_member).AreaIchiran, false));
            p.writeLine(u"        </p>");
        }
        // The invitation to register appears on the public page alone, and only while both
        // settings are 1.
        if (g.AttestMode == 1 && g.RegStrMode == 1 && !m_member) {
            p.writeLine(u"        <br />");
            p.writeLine(u"        <p>");
            for (int i = 0; i <= 9; ++i) {
                const QString& text = ConfigSetting.MemberText[std::size_t(i)];
                // Unused entries among the ten text lines are skipped, so they leave no empty line
                // breaks.
                if (!text.isEmpty())
                    p.writeLine(QStringLiteral("        ") + MemberTextHtml(text) + QStringLiteral("<br />"));
            }
            p.writeLine(QStringLiteral("          登録はこちらから ⇒ <a href=\"") + HtmlAttr(record.Touroku.Address) + QStringLiteral("\" target=\"")
                        + HtmlAttr(record.Touroku.Target) + QStringLiteral("\">クリック</a><br />"));
            p.writeLine(u"        <br />");
            // The link is relative to the public page in Html\; for kind 2 it is
            // "kaiin/p_area2.html".
            p.writeLine(QStringLiteral("        既に会員登録がお済の方はこちらから ⇒ <a href=\"kaiin/") + areaIndexName(m_kind, true)
                        + QStringLiteral("\">クリック</a><br />"));
            p.writeLine(u"        </p>");
        }
        yieldOrStop();
        AddTag(&p, 0, m_kind, r.RunAudience, 0, 0);
        yieldOrStop();
        p.writeLine(u"      </div>");
        p.writeLine(u"    </div>");
        p.writeLine(u"  </div>");
        p.writeLine(u"  <div id=\"contents\">");
        p.writeLine(u"    <div id=\"area-box\">");
    }

    // A full URL is used as it is. Any other address gives way to ConfigSetting.URL in a
    // search-script setup and is kept as entered without one.
    QString topAddress(const HpPageSetting& record) const {
        if (SysLib::IsUrl(record.GoTopArea.Address))
            return record.GoTopArea.Address;
        return record.SearchCgi == 1 ? ConfigSetting.URL : record.GoTopArea.Address;
    }

    // The breadcrumb of the index page; its top link keeps the placeholder of the address.
    QString breadcrumb(const HpPageSetting& record) const {
        const QString topKey = QStringLiteral("[[ %トップページリンク% ]]");
        QString text = QStringLiteral("    <div id=\"breadcrumb\">") + topKey + HtmlText(record.BreadcrumbAreaText);
        // The key is replaced by a link that holds the same key as its address. replace() does not
        // search the text it has just inserted, so that inner key survives for fillTemplate. A key
        // inside the configured breadcrumb text is covered by this replacement too.
        text.replace(topKey, QStringLiteral("<a href=\"") + topKey + QStringLiteral("\" target=\"") + HtmlAttr(record.GoTopArea.Target)
                                 + QStringLiteral("\">") + HtmlText(record.GoTopArea.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;"));
        text += QStringLiteral("<br>&nbsp ->&nbsp") + link(record.Ichiran, false);
        // Same selection as in the classic navigation: other kinds only, and only those shown.
        for (std::int16_t other = 0; other <= 2; ++other)
            if (other != m_kind && HpKindShown(other))
                text += QStringLiteral("<br>&nbsp ->&nbsp") + link(HpKindRecord(other, m_member).Ichiran, true);
        return text;
    }

    QString fillTemplate(QString text, const QString& crumb, const HpPageSetting& record) const {
        text.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
        // The breadcrumb has to go in before the top-page key is filled, because it brings that
        // key with it; in the opposite order the link would keep the placeholder as its address.
        text.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), crumb);
        text.replace(QStringLiteral("[[ %トップページリンク% ]]"), HtmlAttr(topAddress(record)));
        text = ReplaceMenkyoTags(text);
        // Fixed keys come last and therefore also apply to text inserted by the steps above.
        return FixedKeys().ReplaceKey(text);
    }

    void writeRegistrationCT(PageWriter& p, const HpPageSetting& record) {
        const HpGeneralSettingType& g = HpGeneralSetting;
        // These are the conditions of the classic registration block, negated; a change to one
        // design's rule belongs in the other as well.
        if (g.AttestMode != 1 || g.RegStrMode != 1 || m_member)
            return;
        p.writeLine(u"    <br />");
        p.writeLine(u"    <div id=\"contents\">");
        p.writeLine(u"      <dd>");
        for (int i = 0; i <= 9; ++i) {
            const QString& text = ConfigSetting.MemberText[std::size_t(i)];
            if (!text.isEmpty())
                p.writeLine(QStringLiteral("      ") + MemberTextHtml(text) + QStringLiteral("<br />"));
        }
        p.writeLine(QStringLiteral("        登録はこちらから ⇒ <a href=\"") + HtmlAttr(record.Touroku.Address) + QStringLiteral("\" target=\"")
                    + HtmlAttr(record.Touroku.Target) + QStringLiteral("\">クリック</a><br />"));
        p.writeLine(u"      <br />");
        p.writeLine(QStringLiteral("        既に会員登録がお済の方はこちらから ⇒ <a href=\"kaiin/") + areaIndexName(m_kind, true)
                    + QStringLiteral("\">クリック</a><br />"));
        p.writeLine(u"      </dd>");
        p.writeLine(u"    </div>");
        p.writeLine(u"    <br />");
    }

    bool m_member;
    std::int16_t m_kind;
    QString m_next;
    bool m_updatedOnly;
    bool m_template;
};

void runAreaSite(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly, bool templateDesign) {
    RunState& r = Run();
    // Drops the current row, the list page and the fixed keys from the shared state, so that they
    // do not outlive the run. It is called on success, after a stop and after a failure.
    auto release = [&r] {
        r.Row = {};
        r.ListPage.reset();
        ReleaseFixedKeys();
    };
    try {
        // The page writer and the database guard are locals of run(), so stack unwinding has
        // already destroyed them when a handler below is entered.
        AreaRun(memberArea, kind, nextUpdate, updatedOnly, templateDesign).run();
    } catch (const AreaRunStopped&) {
        // A stop: the index page is dropped (its previous version stays), the pages
        // written so far stay.
    } catch (const StationRunStopped&) {
        // The same stop, met inside a block the station runs share.
    } catch (const std::exception& e) {
        // The state is released before the warning is logged, so it is cleared even if logging
        // itself throws.
        release();
        HtmlPrivate::warnError(templateDesign ? QStringLiteral("MakeAreaHtmlCT") : QStringLiteral("MakeAreaHtml"), e);
        // A bare throw passes on the original exception with its own type, so the caller can still
        // tell a VbError from others.
        throw;
    }
    // Reached after a normal end and after both kinds of stop, which therefore look the same to
    // the caller.
    release();
}

} // namespace

// Differs from the template entry point below only in the last flag, which also selects the name
// used in the log.
void MakeAreaHtml(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {
    runAreaSite(memberArea, kind, nextUpdate, updatedOnly, false);
}

void MakeAreaHtmlCT(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {
    runAreaSite(memberArea, kind, nextUpdate, updatedOnly, true);
}

} // namespace Html
