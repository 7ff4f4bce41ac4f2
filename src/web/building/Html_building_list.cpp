// The building list pages Html\g_bukken<k>.html and their kana rows.
#include "web/building/HtmlBuilding.h"
#include "web/building/TouWork.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/PagePool.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// One row of the kana index. GetKanaRow() hands out value as the key of a row, findRow() turns
// that key back into the entry, and anchor and label go into the page as link target and link
// text.
struct KanaRow {
    char16_t first;  // the row's range of half-width katakana
    char16_t last;
    const char16_t* value;
    const char16_t* anchor;
    const char16_t* label;
};
// The order here is the order of the links in the index. The ranges follow each other without a
// gap from ｱ to ﾝ; small kana such as ｧ and also ｦ lie before ｱ and so count as その他. The last
// entry has no range and is reached by its value alone.
constexpr KanaRow kRows[] = {
    {u'ｱ', u'ｵ', u"ｱ", u"a", u"ア行"},  {u'ｶ', u'ｺ', u"ｶ", u"ka", u"カ行"}, {u'ｻ', u'ｿ', u"ｻ", u"sa", u"サ行"},
    {u'ﾀ', u'ﾄ', u"ﾀ", u"ta", u"タ行"}, {u'ﾅ', u'ﾉ', u"ﾅ", u"na", u"ナ行"}, {u'ﾊ', u'ﾎ', u"ﾊ", u"ha", u"ハ行"},
    {u'ﾏ', u'ﾓ', u"ﾏ", u"ma", u"マ行"}, {u'ﾔ', u'ﾖ', u"ﾔ", u"ya", u"ヤ行"}, {u'ﾗ', u'ﾛ', u"ﾗ", u"ra", u"ラ行"},
    {u'ﾜ', u'ﾝ', u"ﾜ", u"wa", u"ワ行"}, {0, 0, u"その他", u"ot", u"その他"},
};

// Compares the whole key, not a range. The result points into the static table and is nullptr for
// an unknown key, which the caller has to handle.
const KanaRow* findRow(const QString& value) {
    for (const KanaRow& r : kRows)
        if (value == QStringView(r.value))
            return &r;
    return nullptr;
}

// Gives a pending stop request the chance to be handled. The callers therefore ask OutputCancel()
// right after it; without this call a stop made in the meantime could go unseen.
void yieldToEvents() { QCoreApplication::processEvents(); }

} // namespace

namespace TouWork {

// Returns the shared record itself, not a copy. Kind 0 and every value other than 1 and 2 end in
// the default case. The audience is used as an index without a check; MakeTouHtml() passes 1 for
// members and 0 otherwise.
HpPageSetting& kindRecord(std::int16_t kind, int audience) {
    switch (kind) {
    case 1: return HpJigyo[std::size_t(audience)];
    case 2: return HpChusya[std::size_t(audience)];
    default: return HpKyojyu[std::size_t(audience)];
    }
}

// Picks the field family of the kind: z_ for 1, p_ for 2, k_ for the rest. The values are matched
// to TouListSettings by position, so two texts swapped here would still compile and end up in the
// wrong tags.
TouListSettings listSettings(const HpPageSetting& s, std::int16_t kind) {
    switch (kind) {
    case 1: return {s.z_ToupageTitle, s.z_TouTitle, s.z_ToupageKeyword, s.z_ToupageDescription, s.z_TouPageTarget, s.z_TopTou};
    case 2: return {s.p_ToupageTitle, s.p_TouTitle, s.p_ToupageKeyword, s.p_ToupageDescription, s.p_TouPageTarget, s.p_TopTou};
    default:
        return {s.k_ToupageTitle, s.k_TouTitle, s.k_ToupageKeyword, s.k_ToupageDescription, s.k_TouPageTarget, s.k_TopTou};
    }
}

namespace {

// Outside a preview the link address is itself a tag, which the caller must replace afterwards. A
// preview gets "#" instead, so its link leads nowhere.
QString breadcrumb(const TouListSettings& s, bool preview) {
    const QString top = preview ? QStringLiteral("#") : QStringLiteral("[[ %トップページリンク% ]]");
    return QStringLiteral("    <div id=\"breadcrumb\"><a href=\"") + top + QStringLiteral("\" target=\"") + HtmlAttr(s.top.Target)
           + QStringLiteral("\">") + HtmlText(s.top.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;") + HtmlText(s.listTitle);
}

// Last step for header and footer: texts inserted from the settings pass through here too, so tags
// inside them are also replaced.
QString fixedKeys(const QString& text) { return FixedKeys().ReplaceKeyTou(ReplaceMenkyoTags(text), 0, -1, false); }

} // namespace

// The sort keys put kana readings first (0,0,0), then empty ones (0,0,3), then those starting with
// a Latin letter (0,1,0), and last those that are null or start with a digit (2,0,0).
// kanaSections() starts a new section whenever the row changes, so it depends on this order. The
// recordset can only be read once from front to end.
ldb::Recordset listedBuildings(std::int16_t k) {
    return RunDatabase().openRecordset(
        QStringLiteral("SELECT 棟マスタ.* FROM 棟マスタ WHERE 棟マスタ.HP公開 = TRUE AND 棟マスタ.種別=") + QString::number(k)
            + QStringLiteral(" ORDER BY IIF(IsNull(棟マスタ.棟物件名フリガナ) OR IsNumeric(Left(棟マスタ.棟物件名フリガナ,1)),'2','0'), "
                             "IIF(Left(棟マスタ.棟物件名フリガナ,1) LIKE '[[a-zA-Z]','1','0'), "
                             "IIF(棟マスタ.棟物件名フリガナ= '', '3','0'),棟マスタ.棟物件名フリガナ"),
        ldb::RecordsetKind::ForwardOnly);
}

// Text i always belongs to index i, whichever job is done first. A count of zero or less gives an
// empty vector.
std::vector<QString> buildingTexts(int count, const std::function<QString(int)>& render) {
    std::vector<QString> texts(std::size_t(std::max(0, count)));
    {
        // The inner block ends the lease before the plain loop below runs, which does the work
        // when there is only one worker or no pool was obtained.
        const PoolLease lease(count);
        if (PagePool::WorkersFor(count) > 1 && lease.get()) {
            // The vector already has its full size and each job writes only its own element, so no
            // lock is needed. A job for which NextRow() returns false leaves its text empty.
            for (int i = 0; i < count; ++i)
                lease.get()->add([i, &texts, render] {
                    if (PagePool::NextRow())
                        texts[std::size_t(i)] = render(i);
                });
            // The jobs hold a reference to texts, so they have to be finished before it is
            // returned.
            lease.get()->finish();
            return texts;
        }
    }
    for (int i = 0; i < count; ++i)
        texts[std::size_t(i)] = render(i);
    return texts;
}

QString listHeader(const QString& templateText, std::int16_t k, const TouListSettings& s, bool preview) {
    const QString company = ConfigSetting.Company;
    QString h = templateText;
    h.replace(QStringLiteral("[[ %一覧表名% ]]"), QStringLiteral("<div class=\"toulisttitle\">") + HtmlText(s.listTitle)
                                                      + QStringLiteral("</div>"));
    // For kind 1 the address ends in g_bukkenph1.html. In a preview the tag is not replaced here.
    if (!preview)
        h.replace(QStringLiteral("[[ %棟一覧スマートフォンリンク% ]]"),
                  HtmlAttr(AddTrailingSlash(HpGeneralSetting.Syousai) + QStringLiteral("g_bukkenph") + QString::number(k)
                           + QStringLiteral(".html")));
    // A title of its own fills both title tags. Without one only the Title tag is filled: list
    // title A and company B give "A,B", and an empty company gives just "A".
    if (!s.title.isEmpty()) {
        h.replace(QStringLiteral("[[ %タイトル% ]]"), HtmlText(s.title));
        h.replace(QStringLiteral("[[ %Title% ]]"), HtmlText(s.title));
    } else {
        h.replace(QStringLiteral("[[ %Title% ]]"),
                  HtmlText(company.isEmpty() ? s.listTitle : s.listTitle + u',' + company));
    }
    h.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
    h.replace(QStringLiteral("[[ %GoogleAnalytics% ]]"), HpGeneralSetting.GoogleAnalyticsTracking);
    // Must come before the next replacement, because the breadcrumb brings in another top page tag
    // that is filled there.
    h.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), breadcrumb(s, preview));
    h.replace(QStringLiteral("[[ %トップページリンク% ]]"), HtmlAttr(s.top.Address));
    // The general keywords are only used behind a list title; if that is empty as well, the tag
    // becomes empty.
    QString keywords = s.keyword;
    if (keywords.isEmpty())
        keywords = s.listTitle.isEmpty() ? QString() : s.listTitle + u',' + HpGeneralSetting.KeyWord;
    h.replace(QStringLiteral("[[ %KeyWords% ]]"), HtmlAttr(keywords));
    const QString description = s.description.isEmpty()
                                    ? QStringLiteral("不動産物件情報は") + company + QStringLiteral("にお任せ下さい。")
                                    : s.description;
    h.replace(QStringLiteral("[[ %Description% ]]"), HtmlAttr(description));
    return fixedKeys(h);
}

// Same order as in listHeader(): breadcrumb first, then the address its link needs.
QString listFooter(const QString& templateText, const TouListSettings& s, bool preview) {
    QString f = templateText;
    f.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
    f.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), breadcrumb(s, preview));
    f.replace(QStringLiteral("[[ %トップページリンク% ]]"), HtmlAttr(s.top.Address));
    return fixedKeys(f);
}

} // namespace TouWork

namespace {

using namespace TouWork;

// The kana sections of the kind's published buildings, in reading order.
QString kanaSections(std::int16_t k, const TouListSettings& s) {
    // Holds what is needed of a record once the recordset is gone. unnamed keeps a null name apart
    // from an empty one, which text() alone would not show.
    struct Entry {
        qint64 number = 0;
        QString row;
        QString name;
        bool unnamed = false;
    };
    std::vector<Entry> entries;
    {
        ldb::Recordset rs = listedBuildings(k);
        RecordsetCloser closer(rs);
        for (; !rs.eof(); rs.moveNext()) {
            const ldb::Field name = rs[u"棟物件名"];
            entries.push_back({rs[u"棟番号"].toLong(), GetKanaRow(rs[u"棟物件名フリガナ"].value()), name.text(), name.isNull()});
        }
    }
    QString out;
    if (entries.empty())
        return out;
    const QString& boxTemplate = TouTemplate(TouPart::BuildingBox, k);
    // A null name raises error 94, invalid use of Null, with the building number added, but only
    // when its box is rendered. An empty name goes through.
    const std::vector<QString> boxes = buildingTexts(int(entries.size()), [&entries, &boxTemplate](int i) {
        const Entry& e = entries[std::size_t(i)];
        if (e.unnamed)
            throw VbError(94, VbError::describe(94) + QStringLiteral(" (棟物件名, 棟番号 ") + QString::number(e.number) + u')',
                          QStringLiteral("Html.MakeTouHtml"));
        QString box = ReplaceTouFieldTags(boxTemplate, e.number, false);
        // A space keeps the line of an empty value from collapsing. Only a dd without attributes
        // and content matches.
        box.replace(QStringLiteral("<dd></dd>"), QStringLiteral("<dd>&nbsp;</dd>"));
        return box;
    });
    TouKanaEntries section;
    // front() is valid because an empty list has already returned.
    QString current = entries.front().row;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Writes the collected section as soon as the row changes. With the rows ｱ, ｱ, ｶ the ｱ
        // section is written at the third entry, and ｶ only after the loop.
        if (e.row != current) {
            out += MakeTouKanaSection(current, section, s.pageTarget);
            current = e.row;
            section.clear();
        }
        const QString number = QString::number(e.number);
        // Building 12 gets g/syousai/12dat.html and g/4/12p4.jpg as links. The fourth argument is
        // the same picture as a path on disk, used to check that it exists and to measure it.
        section.add(e.name, QStringLiteral("g/syousai/") + number + QStringLiteral("dat.html"),
                    QStringLiteral("g/4/") + number + QStringLiteral("p4.jpg"),
                    AppFolder() + QStringLiteral("Html\\g\\4\\") + number + QStringLiteral("p4.jpg"), boxes[i]);
    }
    // The loop writes a section only on a change of row, so the last one is still open here.
    out += MakeTouKanaSection(current, section, s.pageTarget);
    return out;
}

// The list page of kind k; false when a stop was asked for (the previous page stays).
bool writeListPage(std::int16_t k, int audience) {
    const TouListSettings s = listSettings(kindRecord(k, audience), k);
    ShowRunFileText(QStringLiteral("g_bukken") + QString::number(k) + QStringLiteral(".html ファイル処理中・・・"));
    PageWriter page(AppFolder() + QStringLiteral("Html\\g_bukken") + QString::number(k) + QStringLiteral(".html"));
    const QString header = listHeader(TouTemplate(TouPart::ListHeader, k), k, s, false);
    yieldToEvents();
    if (OutputCancel())
        return false;
    page.writeLine(header);
    page.writeLine(QStringLiteral("<div id=\"contents\">"));
    page.writeLine(MakeTouKanaIndex());
    page.writeLine(QStringLiteral("    　<div id=\"area-box\">"));
    page.writeLine(kanaSections(k, s));
    // A stop requested while the sections were being built is noticed here, before the page is
    // closed.
    yieldToEvents();
    if (OutputCancel())
        return false;
    // Every kind shares the footer template of number 0; only the settings differ.
    page.writeLine(listFooter(TouTemplate(TouPart::ListFooter, 0), s, false));
    // The early returns skip this call, which is how the previous page survives a stop. Everything
    // has to be written before it.
    page.close();
    return true;
}

} // namespace

void TouKanaEntries::clear() {
    names.clear();
    links.clear();
    pictureLinks.clear();
    pictureFiles.clear();
    boxes.clear();
}

// The five lists run in parallel, and one index means the same building in all of them. Add to
// them only through this method, or names, links and boxes no longer match.
void TouKanaEntries::add(const QString& name, const QString& link, const QString& pictureLink, const QString& pictureFile,
                         const QString& box) {
    names << name;
    links << link;
    pictureLinks << pictureLink;
    pictureFiles << pictureFile;
    boxes << box;
}

// With all set, both flags of kinds 0 and 1 are required, otherwise one is enough. If only v[0] is
// on, kind 0 counts as shown for the detail pages but gets no list page. Kind 2 has a single flag
// and ignores all.
bool TouKindShown(std::int16_t kind, bool all) {
    const auto& v = HpGeneralSetting.Visible;
    switch (kind) {
    case 0: return all ? v[0] && v[1] : v[0] || v[1];
    case 1: return all ? v[2] && v[3] : v[2] || v[3];
    case 2: return v[4];
    default: return false;
    }
}

// Hiragana has no half-width form, so the reading is turned into katakana first and narrowed
// second. が becomes ガ, then ｶ followed by a separate voicing mark, and its first character falls
// into the ｶ row. Null, empty, Latin and numeric readings give その他.
QString GetKanaRow(const QVariant& reading) {
    if (reading.isNull() || !reading.isValid())
        return QStringLiteral("その他");
    const QString narrow =
        VbString::StrConv(VbString::StrConv(reading.toString(), VbString::vbKatakana), VbString::vbNarrow);
    if (!narrow.isEmpty()) {
        const char16_t c = narrow[0].unicode();
        for (const KanaRow& r : kRows)
            if (r.first != 0 && c >= r.first && c <= r.last)
                return QString::fromUtf16(r.value);
    }
    return QStringLiteral("その他");
}

// Links every row of the table, whether or not the page has a section for it. The anchors are
// those that MakeTouKanaSection() writes as ids.
QString MakeTouKanaIndex() {
    QString out = QStringLiteral("<div class=\"T-kanaLink\">");
    bool first = true;
    for (const KanaRow& r : kRows) {
        if (!first)
            out += QStringLiteral("/ ");
        first = false;
        out += QStringLiteral("<a href=\"#") + QString::fromUtf16(r.anchor) + QStringLiteral("\">")
               + QString::fromUtf16(r.label) + QStringLiteral("</a>");
    }
    return out + QStringLiteral("</div>");
}

// row is a key from GetKanaRow(); an unknown one gives a heading with empty id and text. The
// number of names decides how many boxes are written, and value(i) yields an empty text where
// another list is shorter. Names and links are escaped here, while the boxes are finished HTML and
// go in unchanged.
QString MakeTouKanaSection(const QString& row, const TouKanaEntries& e, const QString& target) {
    const KanaRow* r = findRow(row);
    const QString crlf = QStringLiteral("\r\n");
    QString out = QStringLiteral("<div class=\"T-kanaLinkRow\">") + crlf;
    out += QStringLiteral(" 　<a id=\"") + (r ? QString::fromUtf16(r->anchor) : QString())
           + QStringLiteral("\" style=\"font-size:15px;font-weight:bold\" >") + (r ? QString::fromUtf16(r->label) : QString())
           + QStringLiteral("</a></div>") + crlf;
    out += QStringLiteral("    <div class=\"section\">") + crlf;
    for (qsizetype i = 0; i < e.names.size(); ++i) {
        const QString link = HtmlAttr(e.links.value(i));
        out += QStringLiteral("    <div class=\"buildingbox\">") + crlf + QStringLiteral("        <h3>") + crlf;
        out += QStringLiteral("            <a href=\"") + link + QStringLiteral("\" target=\"") + HtmlAttr(target)
               + QStringLiteral("\">") + HtmlText(e.names[i]) + QStringLiteral("</a>") + crlf;
        out += QStringLiteral("        </h3>") + crlf + QStringLiteral("        <div class=\"buildingsum-mix\">") + crlf;
        const QString file = e.pictureFiles.value(i);
        // Without a picture file the whole left block is dropped and the description still
        // follows.
        if (!file.isEmpty() && QFile::exists(AppEnv::nativePath(file))) {
            std::int32_t height = 0;
            std::int32_t width = 0;
            // Height comes before width in this call, the reverse of the order in the img tag
            // below.
            GetPicFitSize(file, 90, 90, height, width);
            out += QStringLiteral("            <div class=\"buildingsum-l\">") + crlf;
            out += QStringLiteral("                <a href=\"") + link + QStringLiteral("\">") + crlf;
            out += QStringLiteral("                  <img src=\"") + HtmlAttr(e.pictureLinks.value(i)) + QStringLiteral("\" alt=\"")
                   + HtmlAttr(e.names[i]) + QStringLiteral("\" title=\"") + HtmlAttr(e.names[i]) + QStringLiteral("\" width=\"")
                   + QString::number(width) + QStringLiteral("\" height=\"") + QString::number(height) + QStringLiteral("\">")
                   + crlf;
            out += QStringLiteral("                </a>") + crlf + QStringLiteral("            </div>") + crlf;
        }
        out += QStringLiteral("            <dl class=\"buildingsum-r\">") + crlf + e.boxes.value(i)
               + QStringLiteral("            </dl>") + crlf + QStringLiteral("        </div>") + crlf
               + QStringLiteral("    </div>") + crlf;
    }
    out += QStringLiteral("</div>") + QStringLiteral("      <div class=\"tou-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>");
    return out;
}

void MakeTouHtml(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {
    // The run state is filled before any step that builds pages; RunAudience later selects the
    // settings record in writeListPage().
    RunState& r = Run();
    r.RunKind = kind;
    r.MemberRun = member;
    r.RunAudience = member ? 1 : 0;
    r.NextUpdateText = nextUpdate;
    listNextUpdate() = nextUpdate;
    r.UpdatedOnly = updatedOnly;
    r.NoEditionWord = HpGeneralSetting.DeleteEditionName;
    r.MemberListPrefix.clear();
    RunDatabase();
    ReleaseFixedKeys();
    // The destructor releases the keys on every way out, including the early returns on a stop and
    // a thrown error.
    struct Release {
        ~Release() { ReleaseFixedKeys(); }
    } release;
    FixedKeys();
    mHpHelper::MakeCSS(0);
    LoadTouTemplates();
    yieldToEvents();
    if (OutputCancel())
        return;
    // The detail pages come with the call of the first kind shown.
    const bool trigger = (kind == 0 && TouKindShown(0, false)) || (kind == 1 && TouKindShown(1, false) && !TouKindShown(0, false))
                         || (kind == 2 && !TouKindShown(0, false) && !TouKindShown(1, false));
    // With kind 0 hidden and kind 1 shown, only the call for kind 1 gets here, so calls for 0, 1
    // and 2 in turn build the detail pages once.
    if (trigger) {
        const bool buildingPages = r.BuildingPageRun;
        MakeTouDat(QString());
        // Restored before the stop is checked, so that a stopped run gets its old value back as
        // well.
        r.BuildingPageRun = buildingPages;  // the output run keeps it on around its building steps
        if (OutputCancel())
            return;
    }
    // Covers the given kind and all later ones: kind 1 writes lists 1 and 2. A stop ends the loop,
    // and lists already closed remain.
    for (std::int16_t k = kind; k <= 2; ++k) {
        if (!TouKindShown(k, true))
            continue;
        if (!writeListPage(k, r.RunAudience))
            return;
    }
}

} // namespace Html
