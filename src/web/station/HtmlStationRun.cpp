// The classic station list site run: preparation, the index page around the station
// table, the detail pages of the first published kind, the site scripts and the
// search script's copies.
#include "web/station/HtmlStation.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/area/HtmlArea.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/maps/HtmlMaps.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// Not owned here: InstallStationIndexBlocks() stores the bare pointer, and null means the built-in
// set. The object must outlive every run that may use it, since nothing in this file deletes or
// copies it.
IStationIndexBlocks* g_blocks = nullptr;

// The events are handled before the flag is read, so a cancel set by a handler during this very
// call already takes effect. The exception unwinds the whole run up to runStationSite(), dropping
// an index page not yet closed on the way; call it only where that is acceptable.
void yieldOrStop() {
    QCoreApplication::processEvents();
    if (OutputCancel())
        throw StationRunStopped{};
}

// Tries residential, business and parking in that order. With residential hidden and business
// shown the result is 1. With nothing published it is -1, which equals no run's kind, so
// firstPublicRun() then holds for none of them.
std::int16_t firstPublishedKind() {
    for (std::int16_t k = 0; k <= 2; ++k)
        if (HpKindShown(k))
            return k;
    return -1;
}

// Kind 1 gives t_bukken.html for the public area and t_bukken2.html for members. The kind indexes
// the name table directly and must be 0 to 2.
QString indexPageName(std::int16_t kind, bool member) {
    static const char* const names[] = {"bukken", "t_bukken", "p_bukken"};
    return QString::fromLatin1(names[kind]) + (member ? QStringLiteral("2.html") : QStringLiteral(".html"));
}

// Copies a file over its target through a temporary file renamed into place.
void copyOver(const QString& from, const QString& to) {
    // A missing source is no error: the target stays as it was and the run goes on. Only a copy
    // that fails raises.
    if (!QFileInfo::exists(AppEnv::nativePath(from)))
        return;
    QString error;
    if (!ProcessFiles::copyInto(AppEnv::nativePath(from), AppEnv::nativePath(to), &error))
        throw AppError(75, error, QStringLiteral("MakeHtml"));
}

// Copies a folder tree file by file. The path relative to the source is kept, so css\a\b.css lands
// in a\b.css below the target. Only files are visited: empty subfolders are not created, and files
// found only in the target stay. The first failing copy raises and leaves the files copied before
// it in place.
void copyFolder(const QString& from, const QString& to) {
    const QString nativeFrom = AppEnv::nativePath(from);
    QDirIterator it(nativeFrom, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(nativeFrom).relativeFilePath(file);
        const QString target = QDir(AppEnv::nativePath(to)).filePath(rel);
        QDir().mkpath(QFileInfo(target).path());
        QString error;
        if (!ProcessFiles::copyInto(file, target, &error))
            throw AppError(75, error, QStringLiteral("MakeHtml"));
    }
}

// The search script's data folders get the site scripts and styles the list pages load.
void copySearchScriptFiles(bool allScripts) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    const QString option = AppEnv::appPath(QStringLiteral("Html\\option\\"));
    const QString current = g.AddOptionCurrent;
    // Cuts the setting after its last backslash and puts the data folder beside what was cut off:
    // a current folder D:\x\opt gives D:\x\DaDivu\cdata\. The result ends in a backslash because
    // the paths below are appended to it without a separator.
    const QString root = current.left(current.lastIndexOf(u'\\') + 1) + QStringLiteral("DaDivu\\cdata\\");
    QStringList roots{root};
    // With member authentication on there is a second data folder inside the first, and every step
    // below runs for both roots.
    if (g.AttestMode == 1)
        roots << root + QStringLiteral("kaiin\\cdata\\");
    // The two folders are made before any copy, because copyOver() and the script writer below are
    // handed full file paths and create no folder here themselves. copyFolder() makes its own.
    for (const QString& sub : {QStringLiteral("option\\js"), QStringLiteral("option\\css")})
        for (const QString& r : roots)
            QDir().mkpath(AppEnv::nativePath(r + sub));
    const bool css = QFileInfo(AppEnv::nativePath(option + QStringLiteral("css"))).isDir();
    const bool js = QFileInfo(AppEnv::nativePath(option + QStringLiteral("js"))).isDir();
    if (css)
        for (const QString& r : roots)
            copyOver(option + QStringLiteral("css\\lightbox.css"), r + QStringLiteral("option\\css\\lightbox.css"));
    // The template design passes allScripts false and gets the moo.fx and prototype.lite scripts
    // alone; the classic design gets jquery.js and popup.js as well. A script missing from the
    // option folder is skipped by copyOver().
    if (js)
        for (const QString& r : roots)
            for (const char* f : {"js\\moo.fx.js", "js\\prototype.lite.js", "js\\jquery.js", "js\\popup.js"})
                if (allScripts || QByteArray(f).startsWith("js\\moo") || QByteArray(f).startsWith("js\\proto"))
                    copyOver(option + QString::fromLatin1(f), r + QStringLiteral("option\\") + QString::fromLatin1(f));
    for (const QString& r : roots)
        mHpHelper::MakeLiteboxJS(r + QStringLiteral("option\\js\\litebox-1.0.js"), false, false, true);
    if (css)
        for (const QString& r : roots)
            copyFolder(option + QStringLiteral("css"), r + QStringLiteral("option\\css"));
    if (QFileInfo(AppEnv::nativePath(option + QStringLiteral("images"))).isDir())
        for (const QString& r : roots)
            copyFolder(option + QStringLiteral("images"), r + QStringLiteral("option\\images"));
}

// One run for one kind and area. The constructor only stores the arguments; run() copies them into
// the shared run state, from which the page generators read them, so an object is used for a
// single run() call. The private methods write parts of the index page and rely on the state run()
// has prepared.
class StationRun {
public:
    StationRun(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly, bool templateDesign)
        : m_member(member), m_kind(kind), m_next(nextUpdate), m_updatedOnly(updatedOnly), m_template(templateDesign) {}

    // The order matters: run state and database first, then style sheets, templates, sort lists
    // and map settings, then the check page, the index page and last the scripts. Each step may
    // read what an earlier one left in the run state. An error or stop before index.close() keeps
    // the old index page, while pages closed earlier in the run stay written.
    void run() {
        RunState& r = Run();
        const HpGeneralSettingType& g = HpGeneralSetting;
        r.NextUpdateText = m_next;
        r.UpdatedOnly = m_updatedOnly;
        r.RunKind = m_kind;
        r.MemberRun = m_member;
        r.RunAudience = m_member ? 1 : 0;
        const HpPageSetting& record = HpKindRecord(m_kind, m_member);
        r.SearchScriptRun = record.SearchCgi == 1;
        // The address ends in "i=", open for the value to be appended, and differs between the
        // areas only in member=1 or member=0. Without the search script both this and the data
        // prefix are emptied, so that nothing remains from an earlier run of another kind.
        r.CgiListUrl = r.SearchScriptRun ? AddTrailingSlash(g.Domain) + (m_member ? QStringLiteral("list.cgi?soft=1&member=1&i=")
                                                                                  : QStringLiteral("list.cgi?soft=1&member=0&i="))
                                         : QString();
        r.SearchDataPrefix = r.SearchScriptRun ? QStringLiteral("cdata/") : QString();

        // A handle that is set but closed is dropped first, so that the guard below finds no
        // database rather than a dead one. The guard is a local of run() and therefore lives until
        // the last script is written.
        if (r.Db.isSet() && !r.Db.isOpen())
            r.Db = {};
        OpenIfNone db(r.Db);
        const QString& area = MapSetting.Area;
        const bool product = MapTypeWithMapService(area);
        // The map setting counts only when the configured area is one with a map service;
        // otherwise it is forced to 0, and everything below that asks for map pages sees them
        // switched off.
        r.MapPagesOn = product ? g.UseGoogleMap : 0;
        r.MapInUse = r.MapPagesOn;
        FixedKeys();

        // The list sheet's name depends on page type, audience and kind, so all three are set
        // before the name is asked for. writeHead() links it only when the kind's record has its
        // extra sheet switched on.
        cCssFile listSheet;
        listSheet.PageType = 0;
        listSheet.MemberType = r.RunAudience;
        listSheet.DataType = m_kind;
        const QString listSheetName = listSheet.GetCssFileName(false);
        r.MoviesExist = ExistsMovieFiles();
        r.NoEditionWord = g.DeleteEditionName;
        const QString kindSheet = GetKindPrefix(r.RunAudience, m_kind) + QStringLiteral("bukken.css");
        // The template design's pages link their own sheets: all are written every run.
        if (m_template || !QFileInfo::exists(AppEnv::nativePath(AppEnv::appPath(QStringLiteral("Html\\") + kindSheet))))
            mHpHelper::MakeCSS(0);
        r.PayChangesExist = ComfirmYachinChangeHpUp();
        SetAppearString();
        GetShintikuNo();
        r.MemberPicturesExist = FuncConfirmMemberPicture();
        // The templates are loaded before ChkMakeHtml(), the first page this run writes, so a
        // failure here comes before any page has changed.
        if (m_template && g.Design == 1)
            LoadDesignTemplates();
        // Fills the sort lists of all three kinds, not just the run's own, from the records of the
        // run's area. StationOrderList() reads the property table's columns, so the database must
        // be open by now, and the lists must be ready before ChkMakeHtml() and the index blocks.
        for (std::int16_t k = 0; k <= 2; ++k) {
            const HpPageSetting& s = HpKindRecord(k, m_member);
            r.StationSortSql[std::size_t(k)] = StationOrderList(s.StationSortItem, s.StationSortOrder);
            r.SyuSortSql[std::size_t(k)] = StationOrderList(s.SyuSortItem, s.SyuSortOrder);
            r.SrchSortSql[std::size_t(k)] = StationOrderList(s.SrchSortItem, s.SrchSortOrder);
        }
        // Member pages lie one folder deeper, in Html\kaiin\, while the shared scripts and
        // pictures lie in Html\option\. The prefix turns option/js/menu.js into
        // ../option/js/menu.js for them.
        r.MemberListPrefix = m_member ? QStringLiteral("../") : QString();
        const QString indexPath = AppEnv::appPath((m_member ? QStringLiteral("Html\\kaiin\\") : QStringLiteral("Html\\"))
                                                  + indexPageName(m_kind, m_member));
        if (r.MapPagesOn > 0) {
            ConfirmGoogleMapScriptVersion();
            GetIconDescript();
        } else {
            // The run state outlives a run, so a legend from an earlier run with maps has to be
            // emptied here.
            r.MapLegend.clear();
        }
        // The check page is written and committed on its own before the index page is begun. It
        // sets the saved-search flags of the run state for its own blocks; writeBlocks() sets them
        // again for the index page.
        ChkMakeHtml();
        yieldOrStop();

        // The index page is committed at its end only: until then the previous one stays.
        PageWriter index(indexPath);
        if (m_template) {
            // The same breadcrumb goes into head and foot. It still holds the placeholder of the
            // top address, which fillTemplate() resolves for each of them.
            const QString crumb = breadcrumb();
            const QString head = fillTemplate(DesignTemplateFor(DesignPage::Index, true), crumb);
            yieldOrStop();
            index.writeLine(head);
            writeRegistrationCT(index, record);
            index.writeLine(QStringLiteral("  <div id=\"contents\">"));
            index.writeLine(QStringLiteral("    <div id=\"area-box\">"));
            writeBlocks(index, record);
            // The detail pages are made while the index page is still open, so a stop or error
            // among them also keeps the previous index page.
            detailPages();
            mHpHelperVersion();
            yieldOrStop();
            // breadcrumb() opens a div without closing it; the copy for the foot gets its end tag
            // here.
            index.writeLine(fillTemplate(DesignTemplateFor(DesignPage::Index, false), crumb + QStringLiteral("</div>")));
            index.close();
        } else {
            writeHead(index, kindSheet, listSheetName, record);
            writeBody(index, record);
            // As in the template branch, this comes before the commit. It also restores the run
            // fields, which matters here because AddTag() below is given the audience from the run
            // state.
            detailPages();
            yieldOrStop();
            index.writeLine(QStringLiteral("    <div class=\"description\">"));
            AddTag(&index, 0, m_kind, r.RunAudience, 1, 0);
            index.writeLine(QStringLiteral("    </div>"));
            yieldOrStop();
            if (g.CompanyOn < 1)
                index.writeLine(QStringLiteral("    <div id=\"footer\"></div>"));
            else
                MakeCompanyInfo(-1, &index, false);
            index.writeLine(QStringLiteral("  </div>"));
            index.writeLine(QStringLiteral("</div>"));
            index.writeLine(QStringLiteral("</body>"));
            index.writeLine(QStringLiteral("</html>"));
            index.close();
        }

        // From here on the new index page is already in place. A failure in the scripts is still
        // logged and raised, but no longer brings the previous page back.
        const QString js = AppEnv::appPath(QStringLiteral("Html\\option\\js\\"));
        QDir().mkpath(AppEnv::nativePath(js));
        // The four variants follow from two switches: the second argument goes with "_s" in the
        // name, the third with "-kaiin". The last argument is true only for the copies in the
        // search script's folders.
        mHpHelper::MakeLiteboxJS(js + QStringLiteral("litebox-1.0.js"), false, false, false);
        mHpHelper::MakeLiteboxJS(js + QStringLiteral("litebox-1.0_s.js"), true, false, false);
        mHpHelper::MakeLiteboxJS(js + QStringLiteral("litebox-1.0-kaiin.js"), false, true, false);
        mHpHelper::MakeLiteboxJS(js + QStringLiteral("litebox-1.0_s-kaiin.js"), true, true, false);
        mHpHelper::MakePopupJS(js + QStringLiteral("popup.js"));
        // The body of the list and detail pages loads the same script from option/.
        mHpHelper::MakePopupJS(AppEnv::appPath(QStringLiteral("Html\\option\\popup.js")));
        // Without a current folder there is no place to derive the data folders from, so the
        // copies are left out. The argument asks for the full script set in the classic design
        // only.
        if (r.SearchScriptRun && !g.AddOptionCurrent.isEmpty())
            copySearchScriptFiles(!m_template);
    }

private:
    // Singles out one run among those of all kinds and both areas, so that work shared by them is
    // done once. If residential is hidden and business published, it is the public business run; a
    // member run never qualifies.
    bool firstPublicRun() const { return !m_member && firstPublishedKind() == m_kind; }

    // The detail pages of both tables, in the public run of the first published kind.
    void detailPages() {
        if (!firstPublicRun())
            return;
        RunState& r = Run();
        for (std::int16_t table = 0; table <= 1; ++table)
            MakeDat(table, QString(), false);
        // The run state is shared with MakeDat(), so kind, area and audience are put back to this
        // run's values before the rest of the index page is written from them.
        r.RunKind = m_kind;
        r.MemberRun = m_member;
        r.RunAudience = m_member ? 1 : 0;
    }

    // Called from the template branch alone, after the detail pages and before the index page is
    // committed.
    void mHpHelperVersion() {
        if (firstPublicRun())
            mHpHelper::MakeVersionFile(AppEnv::appPath(QStringLiteral("Html\\Version")));
    }

    // A full URL in the setting is used as it is. Anything else, such as a bare file name, is
    // replaced by the configured site URL when the kind uses the search script, and otherwise kept
    // as a relative address.
    QString topAddress(const HpPageSetting& record) const {
        if (SysLib::IsUrl(record.Top.Address))
            return record.Top.Address;
        return record.SearchCgi == 1 ? ConfigSetting.URL : record.Top.Address;
    }

    // The breadcrumb of the index page; its top link keeps the placeholder of the address.
    QString breadcrumb() const {
        const HpPageSetting& record = HpKindRecord(m_kind, m_member);
        const QString topKey = QStringLiteral("[[ %トップページリンク% ]]");
        QString text = QStringLiteral("    <div id=\"breadcrumb\">") + topKey + HtmlText(record.BreadcrumbBukkenText);
        // The key is swapped for a link that carries the same key as its href. QString::replace()
        // does not search the text it has just inserted, so this ends after one pass and the key
        // remains for fillTemplate() to fill with the address.
        text.replace(topKey, QStringLiteral("<a href=\"") + topKey + QStringLiteral("\" target=\"") + HtmlAttr(record.Top.Target)
                                 + QStringLiteral("\">") + HtmlText(record.Top.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;"));
        auto crumbLink = [](const HpLinkSetting& l) {
            return QStringLiteral("<br>&nbsp ->&nbsp<a href=\"") + HtmlAttr(l.Address) + QStringLiteral("\" target=\"") + HtmlAttr(l.Target)
                   + QStringLiteral("\" title=\"") + HtmlAttr(l.Text) + QStringLiteral("\">") + HtmlText(l.Text) + QStringLiteral("</a>");
        };
        if (HpGeneralSetting.AreaList == 1)
            text += crumbLink(record.AreaIchiran);
        // Row k lists the two kinds other than k: for parking (2) these are 0 and 1. Only
        // published ones get a link, taken from their record for the same area.
        static const std::int16_t others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
        for (std::int16_t other : others[m_kind])
            if (HpKindShown(other))
                text += crumbLink(HpKindRecord(other, m_member).Ichiran);
        return text;
    }

    // Fills one half of the index template. The order counts: the breadcrumb goes in before the
    // top address because it brings that address's placeholder with it. The fixed keys come last,
    // so they are also replaced in the texts inserted before.
    QString fillTemplate(QString text, const QString& crumb) const {
        const HpPageSetting& record = HpKindRecord(m_kind, m_member);
        text.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
        text.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), crumb);
        text.replace(QStringLiteral("[[ %トップページリンク% ]]"), HtmlAttr(topAddress(record)));
        text = ReplaceMenkyoTags(text);
        return FixedKeys().ReplaceKey(text);
    }

    // The registration block of the template design. It appears only on public pages, with member
    // authentication and the registration text both switched on; members have no use for it.
    // writeBody() holds the classic counterpart under the same condition, so a change to one
    // usually concerns the other.
    void writeRegistrationCT(PageWriter& p, const HpPageSetting& record) {
        const HpGeneralSettingType& g = HpGeneralSetting;
        if (g.AttestMode != 1 || g.RegStrMode != 1 || m_member)
            return;
        p.writeLine(QStringLiteral("    <br />"));
        p.writeLine(QStringLiteral("    <div id=\"contents\">"));
        p.writeLine(QStringLiteral("      <dd>"));
        // The ten text lines are independent: an empty one is skipped without leaving a blank
        // line, and the ones after it still appear.
        for (int i = 0; i <= 9; ++i) {
            const QString& text = ConfigSetting.MemberText[std::size_t(i)];
            if (!text.isEmpty())
                p.writeLine(QStringLiteral("      ") + MemberTextHtml(text) + QStringLiteral("<br />"));
        }
        p.writeLine(QStringLiteral("        登録はこちらから ⇒ <a href=\"") + HtmlAttr(record.Touroku.Address) + QStringLiteral("\" target=\"")
                    + HtmlAttr(record.Touroku.Target) + QStringLiteral("\">クリック</a><br />"));
        p.writeLine(QStringLiteral("      <br />"));
        // The link is relative to the public page in Html\, so it names the kaiin folder. For
        // parking it becomes kaiin/p_bukken2.html, the member index of the same kind.
        p.writeLine(QStringLiteral("        既に会員登録がお済の方はこちらから ⇒ <a href=\"kaiin/") + indexPageName(m_kind, true)
                    + QStringLiteral("\">クリック</a><br />"));
        p.writeLine(QStringLiteral("      </dd>"));
        p.writeLine(QStringLiteral("    </div>"));
        p.writeLine(QStringLiteral("    <br />"));
    }

    // Writes everything up to the opening body tag, which run() closes after the foot. The
    // Shift_JIS named in the declaration and the meta tag has to agree with the encoding the page
    // is really written in.
    void writeHead(PageWriter& p, const QString& kindSheet, const QString& listSheet, const HpPageSetting& record) {
        const HpGeneralSettingType& g = HpGeneralSetting;
        const QString prefix = Run().MemberListPrefix;
        auto script = [&](const QString& src) {
            p.writeLine(QStringLiteral("<script type=\"text/javascript\" src=\"") + HtmlAttr(src) + QStringLiteral("\"></script>"));
        };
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
        p.writeLine(QStringLiteral("<link href=\"") + HtmlAttr(kindSheet) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />"));
        if (record.AddTagCssB == 1)
            p.writeLine(QStringLiteral("<link href=\"") + HtmlAttr(listSheet) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />"));
        // The script for the next update is loaded only when no text was passed for it.
        if (m_next.isEmpty())
            script(prefix + QStringLiteral("option/koushinyotei.js"));
        script(prefix + QStringLiteral("option/js/jquery.js"));
        script(prefix + QStringLiteral("option/js/menu.js"));
        if (g.UTM == 1)
            p.writeLine(QStringLiteral("<script src=\"/__utm.js\" type=\"text/javascript\"></script>"));
        p.writeLine(QStringLiteral("<title>") + HtmlText(g.Title) + QStringLiteral(" 物件一覧表</title>"));
        if (!g.GoogleAnalyticsTracking.isEmpty())
            p.writeLine(g.GoogleAnalyticsTracking);
        p.writeLine(QStringLiteral("</head>"));
        p.writeLine(QStringLiteral("<body>"));
    }

    // Builds a link from a setting with every part escaped. The optional title piece starts with
    // the quote that ends the target attribute, so the shared end of the tag closes whichever
    // attribute came last.
    static QString link(const HpLinkSetting& l, bool withTitle) {
        return QStringLiteral("<a href=\"") + HtmlAttr(l.Address) + QStringLiteral("\" target=\"") + HtmlAttr(l.Target)
               + (withTitle ? QStringLiteral("\" title=\"") + HtmlAttr(l.Text) : QString()) + QStringLiteral("\">")
               + HtmlText(l.Text) + QStringLiteral("</a>");
    }

    // Writes the navigation part and then the blocks. It leaves the contents div open:
    // writeBlocks() ends only the area-box, and run() closes contents after the foot's tags and
    // the company block.
    void writeBody(PageWriter& p, const HpPageSetting& record) {
        RunState& r = Run();
        const HpGeneralSettingType& g = HpGeneralSetting;
        UpDateWrite(&p, true);
        p.writeLine(QStringLiteral("    <div id=\"navi\">"));
        p.writeLine(QStringLiteral("      <h1><img src=\"") + HtmlAttr(r.MemberListPrefix + QStringLiteral("option/")
                                                                     + GetKindPrefix(r.RunAudience, m_kind)
                                                                     + QStringLiteral("pic_bukenichiran") + record.BukkenExt)
                    + QStringLiteral("\" alt=\"物件一覧表\" /></h1>"));
        p.writeLine(QStringLiteral("      <div class=\"description\">"));
        p.writeLine(QStringLiteral("        <p>ご希望の欄をクリックしてください。　　　　")
                    + (g.AreaList == 1 ? link(record.AreaIchiran, true) : QString()) + QStringLiteral("&nbsp;")
                    + link(record.Top, true) + QStringLiteral("</p>"));
        static const std::int16_t others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
        for (std::int16_t other : others[m_kind]) {
            if (!HpKindShown(other))
                continue;
            p.writeLine(QStringLiteral("        <p>"));
            p.writeLine(QStringLiteral("        ") + link(HpKindRecord(other, m_member).Ichiran, false));
            p.writeLine(QStringLiteral("        </p>"));
        }
        // The address is encoded twice on purpose: first as part of the mailto URL, so that its
        // own & or ? does not end the body, then as an HTML attribute value.
        if (g.Cellular == 1)
            p.writeLine(QStringLiteral("        <p><a href=\"mailto:?Subject=携帯用ＨＰアドレス&amp;body=")
                        + HtmlAttr(HtmlEscape::UrlPart(ConfigSetting.PhURL))
                        + QStringLiteral("\" title=\"携帯用ＨＰアドレスを携帯に送信\">携帯用ＨＰアドレスを携帯に送信</a></p>"));
        if (g.AttestMode == 1 && g.RegStrMode == 1 && !m_member) {
            p.writeLine(QStringLiteral("        <br />"));
            p.writeLine(QStringLiteral("        <p>"));
            for (int i = 0; i <= 9; ++i) {
                const QString& text = ConfigSetting.MemberText[std::size_t(i)];
                if (!text.isEmpty())
                    p.writeLine(QStringLiteral("        ") + MemberTextHtml(text) + QStringLiteral("<br />"));
            }
            p.writeLine(QStringLiteral("          登録はこちらから ⇒ <a href=\"") + HtmlAttr(record.Touroku.Address)
                        + QStringLiteral("\" target=\"") + HtmlAttr(record.Touroku.Target) + QStringLiteral("\">クリック</a><br />"));
            p.writeLine(QStringLiteral("        <br />"));
            p.writeLine(QStringLiteral("        既に会員登録がお済の方はこちらから ⇒ <a href=\"kaiin/") + indexPageName(m_kind, true)
                        + QStringLiteral("\">クリック</a><br />"));
            p.writeLine(QStringLiteral("        </p>"));
        }
        // Yields on both sides of the tag block; a stop here drops the index page, which is still
        // uncommitted.
        yieldOrStop();
        AddTag(&p, 0, m_kind, r.RunAudience, 0, 0);
        yieldOrStop();
        p.writeLine(QStringLiteral("      </div>"));
        p.writeLine(QStringLiteral("    </div>"));
        p.writeLine(QStringLiteral("  </div>"));
        p.writeLine(QStringLiteral("  <div id=\"contents\">"));
        p.writeLine(QStringLiteral("    <div id=\"area-box\">"));
        writeBlocks(p, record);
    }

    // The blocks around the station table and the table itself, then the area-box end.
    void writeBlocks(PageWriter& p, const HpPageSetting& record) {
        RunState& r = Run();
        const HpGeneralSettingType& g = HpGeneralSetting;
        // The reference is held for all blocks while the event loop runs in between. Installing
        // another set meanwhile does not change this page, but the set in use has to stay alive
        // until the page is done.
        IStationIndexBlocks& blocks = CurrentStationIndexBlocks();
        QString searchBlock;
        // The search block is built first although it is written much later: the two flags derived
        // from it must be set before HeadMake() writes the in-page link table.
        if (g.SearchList == 1)
            searchBlock = blocks.MakeSCsAll(1);
        // At most one flag is true. A block holding the "Search" anchor sets the first, any other
        // text the second, and an empty block clears both, which also removes the values left by
        // the check page. The anchor is compared literally, so the generator's markup has to keep
        // exactly this form.
        r.ShowSearchLink = !searchBlock.isEmpty() && searchBlock.contains(QStringLiteral("<a name=\"Search\" id=\"Search\">"));
        r.ShowSearchGroupLink = !searchBlock.isEmpty() && !r.ShowSearchLink;
        yieldOrStop();
        if (g.EnsenList == 1)
            HeadMake(p, false);
        yieldOrStop();
        if (g.NewUpFlg == 1)
            MakeSelectBukkenList(p, 0, false);
        yieldOrStop();
        if (g.PayChangeFlg == 1)
            MakeSelectBukkenList(p, 1, false);
        yieldOrStop();
        // Writes the featured categories with the search block right behind them. The flags are
        // false for an empty block, so no blank line is written for it.
        auto featured = [&] {
            blocks.TokuMakeTbl(p, 1, 0);
            if (r.ShowSearchLink || r.ShowSearchGroupLink)
                p.writeLine(searchBlock);
        };
        // Position 1 puts the featured part before the station table, position 0 behind it; the
        // two tests exclude each other, so it is written at most once.
        if (record.TokuPosition == 1)
            featured();
        yieldOrStop();
        if (!ConfigSetting.Ensen.isEmpty())
            MakeStationTable(p);
        yieldOrStop();
        if (record.TokuPosition == 0)
            featured();
        yieldOrStop();
        p.writeLine(QStringLiteral("    </div>"));
    }

    bool m_member;
    std::int16_t m_kind;
    QString m_next;
    bool m_updatedOnly;
    bool m_template;
};

} // namespace

namespace {

// The featured-category table and the saved-search block of the station runs' kind.
class BuiltInIndexBlocks : public IStationIndexBlocks {
public:
    // The Html:: qualifier is needed because the members hide the free functions of the same name:
    // without it MakeSCsAll() would call itself endlessly. The list kind is dropped, as the free
    // function does not take one.
    void TokuMakeTbl(PageWriter& index, std::int16_t place, std::int16_t) override { Html::TokuMakeTbl(index, place); }
    QString MakeSCsAll(std::int16_t place) override { return Html::MakeSCsAll(place); }
};

} // namespace

// The built-in set is created on the first call and lives until the program ends, so the returned
// reference stays valid for it. An installed set lives only as long as its owner keeps it.
IStationIndexBlocks& CurrentStationIndexBlocks() {
    static BuiltInIndexBlocks builtIn;
    return g_blocks != nullptr ? *g_blocks : builtIn;
}

void InstallStationIndexBlocks(IStationIndexBlocks* blocks) { g_blocks = blocks; }

namespace {

// The common frame of both designs. A stop ends quietly and looks to the caller like a finished
// run; an error is logged under the design's name and rethrown unchanged. The stop type does not
// derive from std::exception, so it needs its own handler.
void runStationSite(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly, bool templateDesign) {
    RunState& r = Run();
    // Drops what the run leaves in the shared state: the current row, an open list page and the
    // fixed keys. It runs on all three ways out, finished, stopped and failed, so the next run
    // does not begin with leftovers. The remaining run fields are kept and are set anew by run().
    auto release = [&r] {
        r.Row = {};
        r.ListPage.reset();
        ReleaseFixedKeys();
    };
    try {
        StationRun(memberArea, kind, nextUpdate, updatedOnly, templateDesign).run();
    } catch (const StationRunStopped&) {
        // A stop: the open pages are dropped (their previous versions stay), the pages
        // written so far stay.
    } catch (const std::exception& e) {
        // Cleans up before logging, and the bare throw then passes on the original exception with
        // its type intact.
        release();
        HtmlPrivate::warnError(templateDesign ? QStringLiteral("MakeHtmlCT") : QStringLiteral("MakeHtml"), e);
        throw;
    }
    release();
}

} // namespace

void MakeHtml(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {
    runStationSite(memberArea, kind, nextUpdate, updatedOnly, false);
}

void MakeHtmlCT(bool memberArea, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {
    runStationSite(memberArea, kind, nextUpdate, updatedOnly, true);
}

} // namespace Html
