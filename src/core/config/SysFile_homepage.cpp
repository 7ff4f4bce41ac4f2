#include "core/config/SysFile_homepage.h"

#include "core/config/ConfigSetting.h"
#include "core/os/mLockKey.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/TextCodec.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kSource = QStringLiteral("SysFile.LoadHomepage");

// Text keys hold at most 254 CP932 bytes, the long ones 1,023.
constexpr int kTextBytes = 254;
constexpr int kLongTextBytes = 1023;

// The office values of the configuration record that the load takes as defaults
// ([Printer] Email, Company, Tel and URL of SysCfg<n>.ini). The configuration load
// fills them; until the record carries such a field its value reads as empty, as on
// the first load at start-up, which runs before the configuration load.
template <class Config>
QString configEmail(const Config& c) {
    if constexpr (requires { c.Email; })
        return c.Email;
    else
        return {};
}
template <class Config>
QString configCompany(const Config& c) {
    if constexpr (requires { c.Company; })
        return c.Company;
    else
        return {};
}
template <class Config>
QString configTel(const Config& c) {
    if constexpr (requires { c.Tel; })
        return c.Tel;
    else
        return {};
}
template <class Config>
QString configUrl(const Config& c) {
    if constexpr (requires { c.URL; })
        return c.URL;
    else
        return {};
}

[[noreturn]] void overflow() {
    throw VbError(6, VbError::describe(6), kSource);
}

// A number that must fit a 16-bit or 32-bit field.
std::int16_t toInt16(double n) {
    if (!(n >= std::numeric_limits<std::int16_t>::min() && n <= std::numeric_limits<std::int16_t>::max()))
        overflow();
    return static_cast<std::int16_t>(n);
}
std::int32_t toInt32(double n) {
    if (!(n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()))
        overflow();
    return static_cast<std::int32_t>(n);
}

// Reads the keys of one section with the settings-file rules.
class SectionReader {
public:
    SectionReader(const QString& nativePath, const QString& section) : m_path(nativePath), m_section(section) {}

    QString text(const QString& key, const QString& def, int maxBytes = kTextBytes) const {
        const std::optional<QString> v = IniFile::value(m_path, m_section, key);
        return v ? TextCodec::cp932Left(*v, maxBytes) : def;
    }
    // The whole number the value begins with (the default when missing or empty).
    int whole(const QString& key, int def) const { return IniFile::readInt(m_path, m_section, key, def); }
    std::int16_t int16(const QString& key, int def) const { return toInt16(whole(key, def)); }
    std::int32_t int32(const QString& key, int def) const { return whole(key, def); }
    bool flag(const QString& key, int def) const { return int16(key, def) != 0; }
    // The leading number of the text, rounded halves to even.
    double leading(const QString& key, const QString& def) const {
        return VbConvert::roundHalfEven(VbConvert::Val(text(key, def)));
    }
    // The whole text as a 16-bit number, halves to even (VbError 13 when not a number).
    std::int16_t wholeText(const QString& key, const QString& def) const {
        return static_cast<std::int16_t>(VbConvert::CInt(QVariant(text(key, def))));
    }
    // A text that is never blank: empty after trimming gives the default.
    QString nonBlank(const QString& key, const QString& def) const {
        const QString v = text(key, def);
        return VbString::Trim(v).isEmpty() ? def : v;
    }

private:
    QString m_path;
    QString m_section;
};

// Collects the key writes of one section in order and applies them to the file at
// once (one lock, one replace); a section that cannot be written is passed over.
class SectionWriter {
public:
    SectionWriter(const QString& nativePath, const QString& section) : m_path(nativePath), m_section(section) {}
    SectionWriter(const SectionWriter&) = delete;
    SectionWriter& operator=(const SectionWriter&) = delete;
    ~SectionWriter() { IniFile::writeKeys(m_path, m_section, m_keys); }

    // The text as one line: a line break would end the value in the file.
    void text(const QString& key, const QString& value) {
        QString v = value;
        v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        v.replace(u'\r', u' ');
        v.replace(u'\n', u' ');
        m_keys.append({key, v});
    }
    void number(const QString& key, qint64 value) { text(key, QString::number(value)); }
    void flag(const QString& key, bool value) { text(key, value ? QStringLiteral("1") : QStringLiteral("0")); }
    void remove(const QString& key) { m_keys.append({key, std::nullopt}); }

private:
    QString m_path;
    QString m_section;
    QList<std::pair<QString, std::optional<QString>>> m_keys;
};

QString S(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The section-dependent defaults of a page record.
struct PageDefaults {
    bool member = false;
    int kind = 0; // 0 residential, 1 business, 2 parking

    explicit PageDefaults(const QString& section) {
        member = section.contains(QStringLiteral("kaiin"));
        kind = section.contains(QStringLiteral("Kyojyu")) ? 0 : section.contains(QStringLiteral("Jigyo")) ? 1 : 2;
    }
    QString kindLabel() const {
        static const char16_t* const labels[2][3] = {{u"居住用", u"事業用", u"駐車場"},
                                                     {u"会員居住用", u"会員事業用", u"会員駐車場"}};
        return S(labels[member][kind]);
    }
    QString listPage() const {
        static const char16_t* const pages[2][3] = {{u"bukken.html", u"t_bukken.html", u"p_bukken.html"},
                                                    {u"bukken2.html", u"t_bukken2.html", u"p_bukken2.html"}};
        return S(pages[member][kind]);
    }
    QString areaPage() const {
        static const char16_t* const pages[2][3] = {{u"area.html", u"t_area.html", u"p_area.html"},
                                                    {u"area2.html", u"t_area2.html", u"p_area2.html"}};
        return S(pages[member][kind]);
    }
    QString topAddress() const { return member ? QStringLiteral("../../") : QStringLiteral("../"); }
    // Residential public, residential member, other public, other member.
    QString pick(const char16_t* resPublic, const char16_t* resMember, const char16_t* otherPublic,
                 const char16_t* otherMember) const {
        if (kind == 0)
            return S(member ? resMember : resPublic);
        return S(member ? otherMember : otherPublic);
    }
};

struct BuildingPrefix {
    const char16_t* prefix;
    HpLinkSetting HpPageSetting::*top;
    HpLinkSetting HpPageSetting::*ichiran;
    QString HpPageSetting::*pageTarget;
    QString HpPageSetting::*sortItem;
    QString HpPageSetting::*sortOrder;
    const char16_t* listAddress;
    const char16_t* listText;
    QString HpPageSetting::*pageTitle;
    std::int16_t HpPageSetting::*includeHeyadome;
    QString HpPageSetting::*touTitle;
    QString HpPageSetting::*keyword;
    QString HpPageSetting::*description;
};

const BuildingPrefix kBuildingPrefixes[3] = {
    {u"k_", &HpPageSetting::k_TopTou, &HpPageSetting::k_IchiranTou, &HpPageSetting::k_TouPageTarget,
     &HpPageSetting::k_TouBukkenSortItem, &HpPageSetting::k_TouBukkenSortOrder, u"../../g_bukken0.html",
     u"居住用物件一覧へ", &HpPageSetting::k_ToupageTitle, &HpPageSetting::k_IncludeHeyadome,
     &HpPageSetting::k_TouTitle, &HpPageSetting::k_ToupageKeyword, &HpPageSetting::k_ToupageDescription},
    {u"z_", &HpPageSetting::z_TopTou, &HpPageSetting::z_IchiranTou, &HpPageSetting::z_TouPageTarget,
     &HpPageSetting::z_TouBukkenSortItem, &HpPageSetting::z_TouBukkenSortOrder, u"../../g_bukken1.html",
     u"事業用物件一覧へ", &HpPageSetting::z_ToupageTitle, &HpPageSetting::z_IncludeHeyadome,
     &HpPageSetting::z_TouTitle, &HpPageSetting::z_ToupageKeyword, &HpPageSetting::z_ToupageDescription},
    {u"p_", &HpPageSetting::p_TopTou, &HpPageSetting::p_IchiranTou, &HpPageSetting::p_TouPageTarget,
     &HpPageSetting::p_TouBukkenSortItem, &HpPageSetting::p_TouBukkenSortOrder, u"../../g_bukken2.html",
     u"駐車場物件一覧へ", &HpPageSetting::p_ToupageTitle, &HpPageSetting::p_IncludeHeyadome,
     &HpPageSetting::p_TouTitle, &HpPageSetting::p_ToupageKeyword, &HpPageSetting::p_ToupageDescription},
};

// The list and detail page styles: prefix and member.
struct StyleKey {
    const char16_t* prefix;
    HpStyleSetting HpPageSetting::*style;
    bool wholeTextBorder; // the border width is read as a whole text, not its leading number
};
const StyleKey kPageStyles[3] = {{u"Bukken", &HpPageSetting::Bukken, false},
                                 {u"Station", &HpPageSetting::Station, true},
                                 {u"Description", &HpPageSetting::Description, true}};

struct ColorKey {
    const char16_t* key;
    HpColorPair HpPageSetting::*pair;
    const char16_t* back[4]; // residential public, residential member, other public, other member
    const char16_t* font;
};
const ColorKey kColorPairs[9] = {
    {u"IchiranTitle", &HpPageSetting::IchiranTitle, {u"FF962D", u"008000", u"B78000", u"004080"}, u"FFFFFF"},
    {u"IchiranTokuTitle", &HpPageSetting::IchiranTokuTitle, {u"FF962D", u"008000", u"B78000", u"004080"}, u"FFFFFF"},
    {u"IchiranTokuLeftTitle", &HpPageSetting::IchiranTokuLeftTitle, {u"FFDCB9", u"FFFFFF", u"FFFFFF", u"FFFFFF"},
     u"000000"},
    {u"IchiranTokuRightTitle", &HpPageSetting::IchiranTokuRightTitle, {u"FFFFFF", u"E6E6E6", u"F2EAE3", u"DDEEFF"},
     u"000000"},
    {u"EkiTitle", &HpPageSetting::EkiTitle, {u"FF962D", u"008000", u"B78000", u"004080"}, u"FFFFFF"},
    {u"EkiOddLine", &HpPageSetting::EkiOddLine, {u"FFFFFF", u"FFFFFF", u"FFFFFF", u"FFFFFF"}, u"000000"},
    {u"EkiEvenLine", &HpPageSetting::EkiEvenLine, {u"E6E6E6", u"E8FEE0", u"F2EAE3", u"DDEEFF"}, u"000000"},
    {u"ShousaiTitle", &HpPageSetting::ShousaiTitle, {u"FF962D", u"008000", u"B78000", u"004080"}, u"FFFFFF"},
    {u"ShousaiContents", &HpPageSetting::ShousaiContents, {u"FFFFFF", u"FFFFFF", u"FFFFFF", u"FFFFFF"}, u"000000"},
};

// The list colour arrays of the general record, with their public / member defaults.
struct ListColorKey {
    const char16_t* key;
    std::array<HpColorPair, 2> HpGeneralSettingType::*pairs;
    const char16_t* back[2];
};
const ListColorKey kListColors[5] = {
    {u"IchiranSingle", &HpGeneralSettingType::IchiranSingle, {u"FFDCB9", u"FFFFFF"}},
    {u"IchiranFamily", &HpGeneralSettingType::IchiranFamily, {u"FFFFFF", u"E6E6E6"}},
    {u"IchiranTempo", &HpGeneralSettingType::IchiranTempo, {u"E6E6E6", u"E8FEE0"}},
    {u"IchiranJimusho", &HpGeneralSettingType::IchiranJimusho, {u"FFFFFF", u"FFFFFF"}},
    {u"IchiranChusya", &HpGeneralSettingType::IchiranChusya, {u"FFFFFF", u"FFFFFF"}},
};

QString key(const char16_t* a, const char16_t* b) {
    return S(a) + S(b);
}

void loadStyleCommon(const SectionReader& r, HpStyleSetting& s, const char16_t* prefix) {
    s.Font = r.text(key(prefix, u"Font"), S(u"ＭＳ Ｐゴシック"));
    s.FontSize = QString::number(r.whole(key(prefix, u"FontSize"), 12));
    s.FontBold = r.flag(key(prefix, u"FontBold"), 0);
    s.FontItalic = r.flag(key(prefix, u"FontItalic"), 0);
}

// The general key that a mismatch in Visible<i> reports as a type mismatch.
bool visibleFlag(const SectionReader& r, int i) {
    const QString v = r.text(QStringLiteral("Visible") + QString::number(i), QStringLiteral("0"));
    return VbConvert::CDbl(QVariant(v)) == 1.0;
}

QString defaultToiawaseUrl() {
    QString url = configUrl(ConfigSetting);
    url.remove(QStringLiteral("http://"));
    const qsizetype slash = url.indexOf(u'/');
    if (slash >= 0)
        url = url.left(slash + 1);
    if (!url.endsWith(u'/'))
        url += u'/';
    return SysFile::SecureFormAddress() + url + QStringLiteral("secure/inquiryform/c/inquiryform.php");
}

} // namespace

namespace SysFile {

QString HomepageFileName() {
    return AppFolder() + QStringLiteral("system\\SysHp.ini");
}

QString SecureFormAddress() {
    const std::optional<QString> v = RegistryStore::readValue(
        RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Q5Tav\\Homepage"), QStringLiteral("SecureFormAddress"));
    if (v && !v->trimmed().isEmpty())
        return *v;
    return QString::fromUtf16(kDefaultSecureFormAddress);
}

void LoadPageSetting(const QString& fileName, HpPageSetting& p, const QString& section) {
    const SectionReader r(AppEnv::nativePath(fileName), section);
    const PageDefaults d(section);
    const QString top = S(u"_top");
    const QString toTop = S(u"トップページへ");

    // Links of the list, area and detail pages.
    p.Top.Address = r.text(S(u"Top"), d.topAddress());
    p.Top.Target = r.text(S(u"Target"), top);
    p.Top.Text = r.text(S(u"TopLinkTitle"), toTop);
    p.Ichiran.Address = r.text(S(u"Ichiran"), d.listPage());
    p.Ichiran.Target = r.text(S(u"IchiranTarget"), top);
    p.Ichiran.Text = r.text(S(u"IchiranLinkTitle"), d.kindLabel() + S(u"物件一覧へ"));
    p.AreaIchiran.Address = r.text(S(u"AreaIchiran"), d.areaPage());
    p.AreaIchiran.Target = r.text(S(u"AreaTarget"), top);
    p.AreaIchiran.Text = r.text(S(u"AreaIchiranLinkTitle"), d.kindLabel() + HpGeneralSetting.AreaName);
    p.GoTopArea.Address = r.text(S(u"GoTopArea"), S(u"../index.htm"));
    p.GoTopArea.Target = r.text(S(u"GoTopAreaTarget"), top);
    p.GoTopArea.Text = r.text(S(u"GoTopAreaLinkTitle"), toTop);
    p.Touroku.Address = r.text(S(u"Touroku"), QString());
    p.Touroku.Target = r.text(S(u"TourokuTarget"), S(u"_blank"));
    p.Touroku.Text = r.text(S(u"TourokuLinkTitle"), S(u"希望条件登録フォームへ"));
    p.Request.Text = r.text(S(u"RequestLinkTitle"), S(u"お問い合わせ"));
    p.DescriptionLinkTarget = r.text(S(u"DescriptionLinkTarget"), S(u"_blank"));
    p.RelationLink = r.int16(S(u"RelationLink"), 0);
    p.SearchCgi = r.int16(S(u"SearchCgi"), 0);
    p.LinkMode = r.int16(S(u"LinkMode"), 0);
    p.LinkColor = r.text(S(u"LinkColor"), S(u"0000FF"));
    p.LinkVisited = r.text(S(u"LinkVisited"), S(u"800080"));
    p.LinkPop = r.int16(S(u"LinkPop"), 0);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        p.LinkTitle[i] = r.text(S(u"LinkTitle") + n, QString());
        p.LinkAddress[i] = r.text(S(u"LinkAddress") + n, QString());
        p.LinkComents[i] = r.text(S(u"LinkComents") + n, QString());
        p.LinkTarget[i] = r.int16(S(u"LinkTarget") + n, 3);
    }
    p.TokuPosition = r.int16(S(u"TokuPosition"), 0);
    p.PageCut = r.int16(S(u"PageCut"), 20);
    p.PageCutFlg = r.int16(S(u"PageCutFlg"), 0);
    p.WebComentNonApear = r.int16(S(u"WebComentNonApear"), 0);
    p.WebCommentLeft = r.int16(S(u"WebCommentLeft"), 0);
    p.BukkenNoHide = r.int16(S(u"BukkenNoHide"), 0);
    p.NewIconbr = r.int16(S(u"NewIconbr"), 0);
    p.TopLinkHide = r.int16(S(u"TopLinkHide"), 0);
    p.IconHide = r.int16(S(u"IconHide"), 0);
    p.PicMake = r.int16(S(u"PicMake"), 0);
    p.Nowrap = r.int16(S(u"Nowrap"), 0);
    p.DetailPos = r.int16(S(u"DetailPos"), 0);
    p.PicField = r.int16(S(u"PicField"), 0);
    p.StationLinkMode = r.int16(S(u"StationLinkMode"), 0);
    p.StationLinkName = r.text(S(u"StationLinkName"), S(u"物件情報"));
    p.LayoutLinkName = r.text(S(u"LayoutLinkName"), S(u"間取一覧"));
    p.PictureLinkName = r.text(S(u"PictureLinkName"), S(u"写真一覧"));
    p.MapLinkName = r.text(S(u"MapLinkName"), S(u"地図一覧"));
    p.LocalLinkName = r.text(S(u"LocalLinkName"), S(u"地域一覧"));
    p.Explanation = r.text(S(u"Explanation"), S(u"000000"));
    p.NewMark1.Idx = r.int16(S(u"NewMark1Idx"), 0);
    p.NewMark1.Dates = r.int16(S(u"NewMark1Dates"), 1);
    p.NewMark1.Ext = r.text(S(u"NewMark1Ext"), S(u".gif"));
    p.NewMark1.Explanatory = r.text(S(u"NewMark1Explanatory"), S(u"本日入荷およびデータ更新"));
    p.NewMark2.Idx = r.int16(S(u"NewMark2Idx"), 0);
    p.NewMark2.Dates = r.int16(S(u"NewMark2Dates"), 7);
    p.NewMark2.Ext = r.text(S(u"NewMark2Ext"), S(u".gif"));
    p.NewMark2.Explanatory = r.text(S(u"NewMark2Explanatory"), S(u"入荷後1週間以内"));
    p.BukkenExt = r.text(S(u"BukkenExt"), S(u".gif"));
    p.SyodanExt = r.text(S(u"SyodanExt"), S(u".gif"));
    p.ReachExt = r.text(S(u"ReachExt"), S(u".gif"));
    p.AddTagCssB = r.int16(S(u"AddTagCssB"), 0);
    p.AddTagCssC = r.int16(S(u"AddTagCssC"), 0);
    p.AddTagCssS = r.int16(S(u"AddTagCssS"), 0);
    p.AreaExt = r.text(S(u"AreaExt"), S(u".gif"));
    const QString sortItem = S(u"賃料,物件番号");
    const QString asc = S(u"ASC");
    p.StationSortItem = r.text(S(u"StationSortItem"), sortItem);
    p.StationSortOrder = r.text(S(u"StationSortOrder"), asc);
    p.SyuSortItem = r.text(S(u"SyuSortItem"), sortItem);
    p.SyuSortOrder = r.text(S(u"SyuSortOrder"), asc);
    p.SrchSortItem = r.text(S(u"SrchSortItem"), sortItem);
    p.SrchSortOrder = r.text(S(u"SrchSortOrder"), asc);
    p.YachinColor[0] = r.text(S(u"YachinColor1"), S(u"ff0000"));
    p.YachinColor[1] = r.text(S(u"YachinColor2"), S(u"ff0000"));
    p.GoogleMapField = r.text(S(u"GoogleMapField"), S(u"物件名"));
    p.LimitFontSize = r.int16(S(u"LimitFontSize"), 10);
    p.LocalLinkArea = r.int16(S(u"LocalLinkArea"), 0);
    p.ImageLinkTarget = r.int16(S(u"ImageLinkTarget"), 0);
    for (const BuildingPrefix& b : kBuildingPrefixes) {
        (p.*b.top).Address = r.text(key(b.prefix, u"TopTou"), S(u"../index.html"));
        (p.*b.top).Target = r.text(key(b.prefix, u"TargetTou"), top);
        (p.*b.top).Text = r.text(key(b.prefix, u"TopLinkTitleTou"), toTop);
        (p.*b.ichiran).Address = r.text(key(b.prefix, u"IchiranTou"), S(b.listAddress));
        (p.*b.ichiran).Target = r.text(key(b.prefix, u"IchiranTargetTou"), top);
        (p.*b.ichiran).Text = r.text(key(b.prefix, u"IchiranLinkTitleTou"), S(b.listText));
        p.*b.pageTarget = r.text(key(b.prefix, u"TouPageTarget"), top);
        p.*b.sortItem = r.text(key(b.prefix, u"TouBukkenSortItem"), sortItem);
        p.*b.sortOrder = r.text(key(b.prefix, u"TouBukkenSortOrder"), asc);
    }
    p.PreviewBrowse = r.int16(S(u"PreviewBrowse"), 0);
    p.PreviewBrowseTou = r.int16(S(u"PreviewBrowseTou"), 0);

    // Page styles.
    const QString borderColor = d.pick(u"A0A0A0", u"004000", u"B78000", u"004080");
    for (const StyleKey& k : kPageStyles) {
        HpStyleSetting& s = p.*k.style;
        loadStyleCommon(r, s, k.prefix);
        s.bc = r.text(key(k.prefix, u"bc"), S(u"ffffff"));
        s.bg = r.text(key(k.prefix, u"bg"), QString());
        s.UpdateColor = r.text(key(k.prefix, u"UpdateColor"), S(u"ff0000"));
        s.NextUpdateColor = r.text(key(k.prefix, u"NextUpdateColor"), S(u"0000ff"));
        s.Title = r.text(key(k.prefix, u"Title"), S(u"000000"));
        s.BorderWidth = k.wholeTextBorder ? r.wholeText(key(k.prefix, u"BorderWidth"), S(u"3"))
                                          : toInt16(r.leading(key(k.prefix, u"BorderWidth"), S(u"3")));
        s.BorderColor = r.text(key(k.prefix, u"BorderColor"), borderColor);
        s.Width = toInt32(r.leading(key(k.prefix, u"Width"), S(u"640")));
    }

    // Table cell colours.
    const int column = (d.kind == 0 ? 0 : 2) + (d.member ? 1 : 0);
    for (const ColorKey& c : kColorPairs) {
        (p.*c.pair).BackColor = r.text(S(c.key), S(c.back[column]));
        (p.*c.pair).FontColor = r.text(key(c.key, u"Font"), S(c.font));
    }

    // Rough publication.
    p.SeigenSet = r.int16(S(u"SeigenSet"), 0);
    p.SeigenHyojiSet = r.int16(S(u"SeigenHyojiSet"), 0);
    p.SeigenHyojiLinkOrMail = r.int16(S(u"SeigenHyojiLinkOrMail"), 0);
    p.SeigenHyojiMoji = r.text(S(u"SeigenHyojiMoji"), S(u"お問い合わせ"));
    const QString inquiryAddress = p.SeigenHyojiLinkOrMail == 0 ? configEmail(ConfigSetting)
                                   : d.member                    ? S(u"../../cf_cgi2/toiawase.htm")
                                                                 : S(u"../cf_cgi2/toiawase.htm");
    p.SeigenHyojiAdress = r.text(S(u"SeigenHyojiAdress"), inquiryAddress);
    p.MailToRough = r.int16(S(u"MailToRough"), 0);
    p.SeigenHyojiTarget = r.int16(S(u"SeigenHyojiTarget"), 0);
    p.SeigenHyojiMongon = r.text(S(u"SeigenHyojiMongon"), QString(), kLongTextBytes);
    p.strSeigenExt = r.text(S(u"strSeigenExt"), S(u".gif"));

    // Breadcrumbs.
    p.BreadcrumbBukkenText = r.nonBlank(S(u"BreadcrumbBukkenText"), S(u"物件一覧"));
    p.BreadcrumbAreaText = r.nonBlank(S(u"BreadcrumbAreaText"), S(u"エリア別一覧"));
    p.BreadcrumbStation = r.int16(S(u"BreadcrumbStation"), 0);
    p.BreadcrumbStationText = r.nonBlank(S(u"BreadcrumbStationText"), S(u"物件情報"));
    p.BreadcrumbDescription = r.int16(S(u"BreadcrumbDescription"), 0);
    p.BreadcrumbDescriptionText = r.nonBlank(S(u"BreadcrumbDescriptionText"), S(u"物件詳細"));

    // Building list pages.
    p.k_ToupageTitle = r.nonBlank(S(u"k_ToupageTitle"), S(u"居住用物件一覧"));
    p.z_ToupageTitle = r.nonBlank(S(u"z_ToupageTitle"), S(u"事業用物件一覧"));
    p.p_ToupageTitle = r.nonBlank(S(u"p_ToupageTitle"), S(u"駐車場物件一覧"));
    p.strTouHeadExt = r.text(S(u"strTouHeadExt"), S(u".gif"));
    p.TouShoudanExt = r.text(S(u"TouShoudanExt"), S(u".gif"));
    p.TouSeiyakuExt = r.text(S(u"TouSeiyakuExt"), S(u".gif"));
    p.TouHeyadomeExt = r.text(S(u"TouHeyadomeExt"), S(u".gif"));
    p.k_IncludeHeyadome = r.int16(S(u"k_IncludeHeyadome"), 0);
    p.z_IncludeHeyadome = r.int16(S(u"z_IncludeHeyadome"), 0);
    p.p_IncludeHeyadome = r.int16(S(u"p_IncludeHeyadome"), 0);
    p.k_TouTitle = r.text(S(u"k_TouTitle"), QString(), kLongTextBytes);
    p.z_TouTitle = r.text(S(u"z_TouTitle"), QString(), kLongTextBytes);
    p.p_TouTitle = r.text(S(u"p_TouTitle"), QString(), kLongTextBytes);
    p.k_ToupageKeyword = r.text(S(u"k_ToupageKeyword"), QString(), kLongTextBytes);
    p.z_ToupageKeyword = r.text(S(u"z_ToupageKeyword"), QString(), kLongTextBytes);
    p.p_ToupageKeyword = r.text(S(u"p_ToupageKeyword"), QString(), kLongTextBytes);
    p.k_ToupageDescription = r.text(S(u"k_ToupageDescription"), QString(), kLongTextBytes);
    p.z_ToupageDescription = r.text(S(u"z_ToupageDescription"), QString(), kLongTextBytes);
    p.p_ToupageDescription = r.text(S(u"p_ToupageDescription"), QString(), kLongTextBytes);

    // Building list and building detail styles (only these members have keys).
    loadStyleCommon(r, p.TouList, u"TouList");
    p.TouList.BorderWidth = toInt16(r.leading(S(u"TouListBorderWidth"), S(u"2")));
    const QString touListColor = section == S(u"Kyojyu")  ? S(u"2870E6")
                                 : section == S(u"Jigyo")  ? S(u"1C910F")
                                 : section == S(u"Chusya") ? S(u"0080FF")
                                                           : QString();
    p.TouList.BorderColor = r.text(S(u"TouListBorderColor"), touListColor);
    loadStyleCommon(r, p.TouDetail, u"TouDetail");
}

void LoadHomepage() {
    const QString fileName = HomepageFileName();
    const QString path = AppEnv::nativePath(fileName);
    const SectionReader r(path, S(u"Homepage"));
    HpGeneralSettingType& g = HpGeneralSetting;

    g.ConvMax = r.int16(S(u"ConvMax"), 120);
    g.EnsenList = r.int16(S(u"EnsenList"), 0);
    g.AreaList = r.int16(S(u"AreaList"), 0);
    g.SearchList = r.int16(S(u"SearchList"), 0);
    g.Cellular = r.int16(S(u"Cellular"), 0);
    g.CompanyOn = r.int16(S(u"CompanyOn"), 0);
    g.Toiawase = r.int16(S(u"Toiawase"), 0);
    g.AreaName = r.text(S(u"AreaName"), S(u"エリア別一覧"));
    g.TokuName = r.text(S(u"TokuName"), S(u"各種物件"));
    g.MeyasuLink = r.text(S(u"MeyasuLink"), QString());
    g.TxtAppearMeyasu = r.text(S(u"TxtAppearMeyasu"), S(u"めやす賃料について"));
    g.AppearMeyasu = r.int32(S(u"AppearMeyasu"), 0);
    g.SearchName = r.text(S(u"SearchName"), S(u"検索条件物件"));
    g.SrchGrName = r.text(S(u"SrchGrName"), S(u"検索条件物件"));
    g.NewID = r.text(S(u"NewID"), S(u"New"));
    g.PriceChangeID = r.text(S(u"PriceChangeID"), S(u"New"));
    g.TokuID = r.text(S(u"TokuID"), S(u"Toku"));
    g.Design = r.int16(S(u"Design"), 0);
    g.Title = r.text(S(u"Title"), QString());
    g.Syousai = r.text(S(u"Syousai"), QString());
    g.GoogleMapAPIKey = r.text(S(u"GoogleMapAPIKey"), QString());
    g.UseGoogleMap = r.int16(S(u"UseGoogleMap"), 0);
    g.DescriptionComents = r.text(S(u"DescriptionComents"), QString());
    g.Domain = r.text(S(u"Domain"), QString());
    g.AddOptionCurrent = r.text(S(u"AddOptionCurrent"), QString());
    g.ReDirect = r.int16(S(u"ReDirect"), 0);
    g.PayPause = r.int16(S(u"PayPause"), 500);
    g.PerlPath = 1;
    g.MemberID = r.text(S(u"MemberID"), QString());
    g.PassWord = mLockKey::DecodeText(r.text(S(u"PassWord"), QString()));
    g.RealStation = r.int16(S(u"RealStation"), 0);
    g.DateAD = r.int16(S(u"DateAD"), 0);
    g.MapBacklink = r.text(S(u"MapBacklink"), S(u"この物件の場所を確認"));
    g.MapAttension = r.text(S(u"MapAttension"),
                            S(u"位置情報に関するご注意：現在位置情報は精査中の為、正確ではない場合があります。"
                              u"あくまで参考程度の情報となります。"));
    g.GoogleMapNotBus = r.int16(S(u"GoogleMapNotBus"), 0);
    g.ShowDetailsMap = r.int16(S(u"ShowDetailsMap"), 0);
    g.ZoomDetailsMap = r.int16(S(u"ZoomDetailsMap"), 16);
    g.HeightDetailsMap = r.int16(S(u"HeightDetailsMap"), 400);
    g.WidthDetailsMap = r.int16(S(u"WidthDetailsMap"), 400);
    g.ShowDetailsMapPin = r.int16(S(u"ShowDetailsMapPin"), 0);
    g.AddOverView = r.int16(S(u"AddOverView"), 0);
    g.ShowDetailsMapPh = r.int16(S(u"ShowDetailsMapPh"), 0);
    g.ZoomDetailsMapPh = r.int16(S(u"ZoomDetailsMapPh"), 16);
    g.HeightDetailsMapPh = r.int16(S(u"HeightDetailsMapPh"), 200);
    g.WidthDetailsMapPh = r.int16(S(u"WidthDetailsMapPh"), 200);
    g.ShowDetailsMapPinPh = r.int16(S(u"ShowDetailsMapPinPh"), 0);
    g.ShowStreetView = r.int16(S(u"ShowStreetView"), 0);
    g.PosStreetView = r.int16(S(u"PosStreetView"), 3);
    g.HeightStreetView = r.int16(S(u"HeightStreetView"), 400);
    g.WidthStreetView = r.int16(S(u"WidthStreetView"), 300);
    g.HideStreetView = r.int16(S(u"HideStreetView"), 0);
    g.ShowRoute = r.int16(S(u"ShowRoute"), 0);
    g.PosRoute = r.int16(S(u"PosRoute"), 3);
    g.HeightRoute = r.int16(S(u"HeightRoute"), 390);
    g.WidthRoute = r.int16(S(u"WidthRoute"), 250);
    g.GoogleAnalyticsTracking = r.text(S(u"GoogleAnalyticsTracking"), QString(), kLongTextBytes);
    g.DeleteEditionName = r.int16(S(u"DeleteEditionName"), 0);
    g.UseFlashPage = r.int16(S(u"UseFlashPage"), 0);
    g.ListNoMake = r.int16(S(u"ListNoMake"), 0);
    g.KiboEnsenSynchronization = r.int16(S(u"KiboEnsenSynchronization"), 0);
    g.VisiblePhotoComment = r.int16(S(u"VisiblePhotoComment"), 0);
    g.EncodeEmail = r.int16(S(u"EncodeEmail"), 0);
    g.DescriptionTrain = r.int16(S(u"DescriptionTrain"), 0);
    g.ToiawaseForm = r.int16(S(u"ToiawaseForm"), 0);
    g.PhTop = r.text(S(u"PhTop"), S(u"ph_Top.html"));
    g.NewUpDate = r.int16(S(u"NewUpDate"), 1);
    g.NewUpFlg = r.int16(S(u"NewUpFlg"), 0);
    g.NewUpFlgToku = r.int16(S(u"NewUpFlgToku"), 0);
    g.PayChangeFlg = r.int16(S(u"PayChangeFlg"), 0);
    g.PayChangeListing = r.int16(S(u"PayChangeListing"), 6);
    g.PayChangeFlgToku = r.int16(S(u"PayChangeFlgToku"), 0);
    g.PayAppear = r.int16(S(u"PayAppear"), 0);
    g.PayAppearBr = r.int16(S(u"PayAppearBr"), 0);
    g.KeyWord = r.text(S(u"KeyWord"), QString());
    g.PhotoIdx = r.int16(S(u"PhotoIdx"), 0);
    g.PhotoExt = r.text(S(u"PhotoExt"), S(u".gif"));
    g.PhotoExplanatory = r.text(S(u"PhotoExplanatory"), QString());
    g.MovieIdx = r.int16(S(u"MovieIdx"), 0);
    g.MovieExt = r.text(S(u"MovieExt"), S(u".gif"));
    g.MovieExplanatory = r.text(S(u"MovieExplanatory"), QString());
    g.MadoriIdx = r.int16(S(u"MadoriIdx"), 0);
    g.MadoriExt = r.text(S(u"MadoriExt"), S(u".gif"));
    g.MadoriExplanatory = r.text(S(u"MadoriExplanatory"), QString());
    g.PayChangeIdx = r.int16(S(u"PayChangeIdx"), 0);
    g.PayChangeDates = r.int16(S(u"PayChangeDates"), 30);
    g.PayChangeExt = r.text(S(u"PayChangeExt"), S(u".gif"));
    g.PayChangeExplanatory = r.text(S(u"PayChangeExplanatory"), S(u"1ヶ月以内に賃料変更した物件"));
    g.MemberIdx = r.int16(S(u"MemberIdx"), 0);
    g.MemberExt = r.text(S(u"MemberExt"), S(u".gif"));
    g.MemberExplanatory = r.text(S(u"MemberExplanatory"), QString());
    g.BukkenPointExplanatory = r.text(S(u"BukkenPointExplanatory"), QString());
    g.PhTopComents1 = r.text(S(u"PhTopComents1"), QString());
    g.PhTopComents2 = r.text(S(u"PhTopComents2"), QString());
    g.PhPageCut = r.int16(S(u"PhPageCut"), 5);
    g.PicCount = r.int16(S(u"PicCount"), 2);
    g.MadoriCount = r.int16(S(u"MadoriCount"), 2);
    g.TopPageLink = r.int16(S(u"TopPageLink"), 0);
    g.ReachAlt = r.text(S(u"ReachAlt"), S(u"御成約頂きました。"));
    g.SyodanAlt = r.text(S(u"SyodanAlt"), S(u"只今商談中の物件です。"));
    g.PhDescriptionPageMake = QString::number(r.int16(S(u"PhDescriptionPageMake"), 0));
    g.AttestMode = r.int16(S(u"AttestMode"), 0);
    g.RegStrMode = r.int16(S(u"RegStrMode"), 0);
    g.KaiinOnly = r.int16(S(u"KaiinOnly"), 0);
    g.UTM = r.int16(S(u"UTM"), 0);
    for (int i = 0; i < 5; ++i)
        g.Visible[i] = visibleFlag(r, i);
    g.MakeChange = r.int16(S(u"MakeChange"), 0);
    g.MakeMode = r.int16(S(u"MakeMode"), 1);
    g.AddText = r.text(S(u"AddText"), QString());
    for (int i = 0; i < 5; ++i)
        g.ChangePage[i] = r.text(S(u"ChangePage") + QString::number(i), QString());
    g.ToiawaseURL = r.text(S(u"ToiawaseURL"), defaultToiawaseUrl());
    g.ToiawaseNo = r.int16(S(u"ToiawaseNo"), 0);
    g.ToiawaseMA = r.text(S(u"ToiawaseMA"), configEmail(ConfigSetting));
    g.ToiawaseCN = r.text(S(u"ToiawaseCN"), configCompany(ConfigSetting));
    g.ToiawaseTel = r.text(S(u"ToiawaseTel"), configTel(ConfigSetting));
    g.ToiawaseReply = r.text(S(u"ToiawaseReply"), QString(), kLongTextBytes);
    g.MakeTouPage = r.int16(S(u"MakeTouPage"), 0);
    g.ToukaiinAdd = r.int16(S(u"ToukaiinAdd"), 0);
    g.ShinchikuIcon = r.int16(S(u"ShinchikuIcon"), 0);
    g.Shinchiku = r.text(S(u"Shinchiku"), S(u"新築"));

    // List colours: element 0 public, element 1 member area.
    for (int e = 0; e < 2; ++e) {
        const SectionReader c(path, e == 0 ? S(u"HPColor") : S(u"HPColor-kaiin"));
        for (const ListColorKey& k : kListColors) {
            HpColorPair& pair = (g.*k.pairs)[e];
            pair.BackColor = c.text(S(k.key), S(k.back[e]));
            pair.FontColor = c.text(key(k.key, u"Font"), S(u"000000"));
        }
    }

    g.MobileAddTag = r.int16(S(u"MobileAddTag"), 0);
    g.YoutubeUse = r.int16(S(u"YoutubeUse"), 0);
    g.YoutubeRel = r.int16(S(u"YoutubeRel"), 0);
    g.YoutubeHeight = r.int32(S(u"YoutubeHeight"), 315);
    g.YoutubeWidth = r.int32(S(u"YoutubeWidth"), 420);
    g.ZipUpload = r.int16(S(u"ZipUpload"), 0);

    // Page records: public pages, then the member area.
    for (int e = 0; e < 2; ++e) {
        const QString suffix = e == 0 ? QString() : S(u"-kaiin");
        LoadPageSetting(fileName, HpKyojyu[e], S(u"Kyojyu") + suffix);
        LoadPageSetting(fileName, HpJigyo[e], S(u"Jigyo") + suffix);
        LoadPageSetting(fileName, HpChusya[e], S(u"Chusya") + suffix);
    }
}

} // namespace SysFile

namespace {

void saveStyle(SectionWriter& w, const HpStyleSetting& s, const char16_t* prefix) {
    w.text(key(prefix, u"Font"), s.Font);
    w.text(key(prefix, u"FontSize"), s.FontSize);
    w.flag(key(prefix, u"FontBold"), s.FontBold);
    w.flag(key(prefix, u"FontItalic"), s.FontItalic);
    w.text(key(prefix, u"bc"), s.bc);
    w.text(key(prefix, u"bg"), s.bg);
    w.text(key(prefix, u"UpdateColor"), s.UpdateColor);
    w.text(key(prefix, u"NextUpdateColor"), s.NextUpdateColor);
    w.text(key(prefix, u"Title"), s.Title);
    w.text(key(prefix, u"BorderColor"), s.BorderColor);
    w.number(key(prefix, u"BorderWidth"), s.BorderWidth);
    w.number(key(prefix, u"Width"), s.Width);
}

void saveLink(SectionWriter& w, const HpLinkSetting& l, const QString& address, const QString& text,
              const QString& target) {
    w.text(address, l.Address);
    w.text(text, l.Text);
    w.text(target, l.Target);
}

// One page record into its section; building-page keys only for element 0 and only
// those of the array's own prefix (buildingPrefix null: none).
void savePage(SectionWriter& w, const HpPageSetting& p, const BuildingPrefix* building) {
    w.number(S(u"LinkMode"), p.LinkMode);
    w.number(S(u"LinkPop"), p.LinkPop);
    w.text(S(u"LinkColor"), p.LinkColor);
    w.text(S(u"LinkVisited"), p.LinkVisited);
    w.number(S(u"TokuPosition"), p.TokuPosition);
    w.number(S(u"RelationLink"), p.RelationLink);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        w.text(S(u"LinkTitle") + n, p.LinkTitle[i]);
        w.text(S(u"LinkAddress") + n, p.LinkAddress[i]);
        w.text(S(u"LinkComents") + n, p.LinkComents[i]);
        w.number(S(u"LinkTarget") + n, p.LinkTarget[i]);
    }
    w.number(S(u"PicMake"), p.PicMake);
    w.number(S(u"Nowrap"), p.Nowrap);
    w.number(S(u"DetailPos"), p.DetailPos);
    w.number(S(u"PicField"), p.PicField);
    w.number(S(u"WebComentNonApear"), p.WebComentNonApear);
    w.number(S(u"WebCommentLeft"), p.WebCommentLeft);
    w.number(S(u"BukkenNoHide"), p.BukkenNoHide);
    w.number(S(u"NewIconbr"), p.NewIconbr);
    w.number(S(u"TopLinkHide"), p.TopLinkHide);
    w.number(S(u"IconHide"), p.IconHide);
    w.number(S(u"SearchCgi"), p.SearchCgi);
    w.number(S(u"StationLinkMode"), p.StationLinkMode);
    w.text(S(u"StationLinkName"), p.StationLinkName);
    w.text(S(u"LayoutLinkName"), p.LayoutLinkName);
    w.text(S(u"PictureLinkName"), p.PictureLinkName);
    w.text(S(u"MapLinkName"), p.MapLinkName);
    w.text(S(u"LocalLinkName"), p.LocalLinkName);
    w.text(S(u"YachinColor1"), p.YachinColor[0]);
    w.text(S(u"YachinColor2"), p.YachinColor[1]);
    w.text(S(u"GoogleMapField"), p.GoogleMapField);
    w.number(S(u"PageCut"), p.PageCut);
    w.number(S(u"PageCutFlg"), p.PageCutFlg);
    w.number(S(u"LimitFontSize"), p.LimitFontSize);
    w.number(S(u"LocalLinkArea"), p.LocalLinkArea);
    w.number(S(u"ImageLinkTarget"), p.ImageLinkTarget);

    const HpIconSetting* marks[2] = {&p.NewMark1, &p.NewMark2};
    for (int i = 0; i < 2; ++i) {
        const QString name = S(u"NewMark") + QString::number(i + 1);
        w.number(name + S(u"Dates"), marks[i]->Dates);
        w.number(name + S(u"Idx"), marks[i]->Idx);
        w.text(name + S(u"Ext"), marks[i]->Ext);
        w.text(name + S(u"Explanatory"), marks[i]->Explanatory);
    }
    w.text(S(u"Explanation"), p.Explanation);
    w.text(S(u"BukkenExt"), p.BukkenExt);
    w.text(S(u"SyodanExt"), p.SyodanExt);
    w.text(S(u"ReachExt"), p.ReachExt);
    w.number(S(u"AddTagCssB"), p.AddTagCssB);
    w.number(S(u"AddTagCssC"), p.AddTagCssC);
    w.number(S(u"AddTagCssS"), p.AddTagCssS);
    w.text(S(u"AreaExt"), p.AreaExt);

    w.text(S(u"StationSortItem"), p.StationSortItem);
    w.text(S(u"StationSortOrder"), p.StationSortOrder);
    w.text(S(u"SyuSortItem"), p.SyuSortItem);
    w.text(S(u"SyuSortOrder"), p.SyuSortOrder);
    w.text(S(u"SrchSortItem"), p.SrchSortItem);
    w.text(S(u"SrchSortOrder"), p.SrchSortOrder);

    for (const StyleKey& k : kPageStyles)
        saveStyle(w, p.*k.style, k.prefix);
    w.text(S(u"DescriptionLinkTarget"), p.DescriptionLinkTarget);

    w.text(S(u"ToulistFont"), p.TouList.Font);
    w.text(S(u"ToulistFontSize"), p.TouList.FontSize);
    w.flag(S(u"ToulistFontBold"), p.TouList.FontBold);
    w.flag(S(u"ToulistFontItalic"), p.TouList.FontItalic);
    w.text(S(u"ToulistBorderColor"), p.TouList.BorderColor);
    w.number(S(u"ToulistBorderWidth"), p.TouList.BorderWidth);
    w.text(S(u"TouDetailFont"), p.TouDetail.Font);
    w.text(S(u"TouDetailFontSize"), p.TouDetail.FontSize);
    w.flag(S(u"TouDetailFontBold"), p.TouDetail.FontBold);
    w.flag(S(u"TouDetailFontItalic"), p.TouDetail.FontItalic);

    saveLink(w, p.Top, S(u"Top"), S(u"TopLinkTitle"), S(u"Target"));
    saveLink(w, p.GoTopArea, S(u"GoTopArea"), S(u"GoTopAreaLinkTitle"), S(u"GoTopAreaTarget"));
    saveLink(w, p.Ichiran, S(u"Ichiran"), S(u"IchiranLinkTitle"), S(u"IchiranTarget"));
    saveLink(w, p.AreaIchiran, S(u"AreaIchiran"), S(u"AreaIchiranLinkTitle"), S(u"AreaTarget"));
    saveLink(w, p.Touroku, S(u"Touroku"), S(u"TourokuLinkTitle"), S(u"TourokuTarget"));
    w.text(S(u"RequestLinkTitle"), p.Request.Text);

    for (const ColorKey& c : kColorPairs) {
        w.text(S(c.key), (p.*c.pair).BackColor);
        w.text(key(c.key, u"Font"), (p.*c.pair).FontColor);
    }

    w.number(S(u"SeigenSet"), p.SeigenSet);
    w.number(S(u"SeigenHyojiSet"), p.SeigenHyojiSet);
    w.number(S(u"SeigenHyojiLinkOrMail"), p.SeigenHyojiLinkOrMail);
    w.text(S(u"SeigenHyojiMoji"), p.SeigenHyojiMoji);
    w.text(S(u"SeigenHyojiAdress"), p.SeigenHyojiAdress);
    w.number(S(u"SeigenHyojiTarget"), p.SeigenHyojiTarget);
    w.text(S(u"SeigenHyojiMongon"), p.SeigenHyojiMongon);
    w.text(S(u"strSeigenExt"), p.strSeigenExt);
    w.number(S(u"MailToRough"), p.MailToRough);

    w.text(S(u"BreadcrumbBukkenText"), p.BreadcrumbBukkenText);
    w.text(S(u"BreadcrumbAreaText"), p.BreadcrumbAreaText);
    w.number(S(u"BreadcrumbStation"), p.BreadcrumbStation);
    w.text(S(u"BreadcrumbStationText"), p.BreadcrumbStationText);
    w.number(S(u"BreadcrumbDescription"), p.BreadcrumbDescription);
    w.text(S(u"BreadcrumbDescriptionText"), p.BreadcrumbDescriptionText);

    w.text(S(u"strTouHeadExt"), p.strTouHeadExt);
    w.text(S(u"TouShoudanExt"), p.TouShoudanExt);
    w.text(S(u"TouSeiyakuExt"), p.TouSeiyakuExt);
    w.text(S(u"TouHeyadomeExt"), p.TouHeyadomeExt);
    w.number(S(u"PreviewBrowse"), p.PreviewBrowse);
    w.number(S(u"PreviewBrowseTou"), p.PreviewBrowseTou);

    if (!building)
        return;
    const BuildingPrefix& b = *building;
    saveLink(w, p.*b.top, key(b.prefix, u"TopTou"), key(b.prefix, u"TopLinkTitleTou"),
             key(b.prefix, u"TargetTou"));
    saveLink(w, p.*b.ichiran, key(b.prefix, u"IchiranTou"), key(b.prefix, u"IchiranLinkTitleTou"),
             key(b.prefix, u"IchiranTargetTou"));
    w.text(key(b.prefix, u"ToupageTitle"), p.*b.pageTitle);
    w.text(key(b.prefix, u"TouPageTarget"), p.*b.pageTarget);
    w.text(key(b.prefix, u"TouBukkenSortItem"), p.*b.sortItem);
    w.text(key(b.prefix, u"TouBukkenSortOrder"), p.*b.sortOrder);
    w.number(key(b.prefix, u"IncludeHeyadome"), p.*b.includeHeyadome);
    w.text(key(b.prefix, u"TouTitle"), p.*b.touTitle);
    w.text(key(b.prefix, u"ToupageKeyword"), p.*b.keyword);
    w.text(key(b.prefix, u"ToupageDescription"), p.*b.description);
}

} // namespace

namespace SysFile {

void SaveHomepage() {
    const QString path = AppEnv::nativePath(HomepageFileName());
    const HpGeneralSettingType& g = HpGeneralSetting;

    // List colours.
    for (int e = 0; e < 2; ++e) {
        SectionWriter c(path, e == 0 ? S(u"HPColor") : S(u"HPColor-kaiin"));
        for (const ListColorKey& k : kListColors) {
            const HpColorPair& pair = (g.*k.pairs)[e];
            c.text(S(k.key), pair.BackColor);
            c.text(key(k.key, u"Font"), pair.FontColor);
        }
    }

    // Page records; building-page keys only from element 0, with the array's prefix.
    const std::array<HpPageSetting, 2>* arrays[3] = {&HpKyojyu, &HpJigyo, &HpChusya};
    const char16_t* const sections[3] = {u"Kyojyu", u"Jigyo", u"Chusya"};
    for (int e = 0; e < 2; ++e) {
        for (int kind = 0; kind < 3; ++kind) {
            SectionWriter w(path, S(sections[kind]) + (e == 0 ? QString() : S(u"-kaiin")));
            savePage(w, (*arrays[kind])[e], e == 0 ? &kBuildingPrefixes[kind] : nullptr);
        }
    }

    // General keys.
    SectionWriter w(path, S(u"HomePage"));
    w.number(S(u"ConvMax"), g.ConvMax);
    w.number(S(u"EnsenList"), g.EnsenList);
    w.number(S(u"AreaList"), g.AreaList);
    w.number(S(u"SearchList"), g.SearchList);
    w.number(S(u"Cellular"), g.Cellular);
    w.number(S(u"CompanyOn"), g.CompanyOn);
    w.number(S(u"Toiawase"), g.Toiawase);
    w.text(S(u"AreaName"), g.AreaName);
    w.text(S(u"TokuName"), g.TokuName);
    w.text(S(u"MeyasuLink"), g.MeyasuLink);
    w.text(S(u"TxtAppearMeyasu"), g.TxtAppearMeyasu);
    w.number(S(u"AppearMeyasu"), g.AppearMeyasu);
    w.text(S(u"SearchName"), g.SearchName);
    w.text(S(u"SrchGrName"), g.SrchGrName);
    w.text(S(u"NewID"), g.NewID);
    w.text(S(u"PriceChangeID"), g.PriceChangeID);
    w.text(S(u"TokuID"), g.TokuID);
    w.number(S(u"Design"), g.Design);
    w.text(S(u"Title"), g.Title);
    w.text(S(u"GoogleMapAPIKey"), g.GoogleMapAPIKey);
    w.number(S(u"UseGoogleMap"), g.UseGoogleMap);
    w.text(S(u"DescriptionComents"), g.DescriptionComents);
    w.text(S(u"Domain"), g.Domain);
    w.text(S(u"AddOptionCurrent"), g.AddOptionCurrent);
    w.number(S(u"ReDirect"), g.ReDirect);
    w.number(S(u"PayPause"), g.PayPause);
    w.text(S(u"MemberID"), g.MemberID);
    const QString scrambled = g.PassWord.isEmpty() ? QString() : mLockKey::EncodeText(g.PassWord);
    if (scrambled.isEmpty())
        w.remove(S(u"PassWord"));
    else
        w.text(S(u"PassWord"), scrambled);
    w.number(S(u"PerlPath"), g.PerlPath);
    w.number(S(u"RealStation"), g.RealStation);
    w.number(S(u"DateAD"), g.DateAD);
    w.text(S(u"MapBackLink"), g.MapBacklink);
    w.text(S(u"MapAttension"), g.MapAttension);
    w.number(S(u"GoogleMapNotBus"), g.GoogleMapNotBus);
    w.number(S(u"ShowDetailsMap"), g.ShowDetailsMap);
    w.number(S(u"ZoomDetailsMap"), g.ZoomDetailsMap);
    w.number(S(u"HeightDetailsMap"), g.HeightDetailsMap);
    w.number(S(u"WidthDetailsMap"), g.WidthDetailsMap);
    w.number(S(u"ShowDetailsMapPin"), g.ShowDetailsMapPin);
    w.number(S(u"AddOverView"), g.AddOverView);
    w.number(S(u"ShowDetailsMapPh"), g.ShowDetailsMapPh);
    w.number(S(u"ZoomDetailsMapPh"), g.ZoomDetailsMapPh);
    w.number(S(u"HeightDetailsMapPh"), g.HeightDetailsMapPh);
    w.number(S(u"WidthDetailsMapPh"), g.WidthDetailsMapPh);
    w.number(S(u"ShowDetailsMapPinPh"), g.ShowDetailsMapPinPh);
    w.number(S(u"ShowStreetView"), g.ShowStreetView);
    w.number(S(u"PosStreetView"), g.PosStreetView);
    w.number(S(u"HeightStreetView"), g.HeightStreetView);
    w.number(S(u"WidthStreetView"), g.WidthStreetView);
    w.number(S(u"HideStreetView"), g.HideStreetView);
    w.number(S(u"ShowRoute"), g.ShowRoute);
    w.number(S(u"PosRoute"), g.PosRoute);
    w.number(S(u"HeightRoute"), g.HeightRoute);
    w.number(S(u"WidthRoute"), g.WidthRoute);
    w.text(S(u"GoogleAnalyticsTracking"), g.GoogleAnalyticsTracking);
    w.number(S(u"DeleteEditionName"), g.DeleteEditionName);
    w.number(S(u"UseFlashPage"), g.UseFlashPage);
    w.number(S(u"ListNoMake"), g.ListNoMake);
    w.number(S(u"KiboEnsenSynchronization"), g.KiboEnsenSynchronization);
    w.number(S(u"VisiblePhotoComment"), g.VisiblePhotoComment);
    w.number(S(u"EncodeEmail"), g.EncodeEmail);
    w.number(S(u"DescriptionTrain"), g.DescriptionTrain);
    w.number(S(u"ToiawaseForm"), g.ToiawaseForm);
    w.text(S(u"PhTop"), g.PhTop);
    w.number(S(u"NewUpDate"), g.NewUpDate);
    w.number(S(u"NewUpFlg"), g.NewUpFlg);
    w.number(S(u"NewUpFlgToku"), g.NewUpFlgToku);
    w.number(S(u"PayChangeFlg"), g.PayChangeFlg);
    w.number(S(u"PayChangeListing"), g.PayChangeListing);
    w.number(S(u"PayChangeFlgToku"), g.PayChangeFlgToku);
    w.number(S(u"PayAppear"), g.PayAppear);
    w.number(S(u"PayAppearBr"), g.PayAppearBr);
    w.text(S(u"KeyWord"), g.KeyWord);
    w.number(S(u"PhotoIdx"), g.PhotoIdx);
    w.text(S(u"PhotoExt"), g.PhotoExt);
    w.text(S(u"PhotoExplanatory"), g.PhotoExplanatory);
    w.number(S(u"MovieIdx"), g.MovieIdx);
    w.text(S(u"MovieExt"), g.MovieExt);
    w.text(S(u"MovieExplanatory"), g.MovieExplanatory);
    w.number(S(u"MadoriIdx"), g.MadoriIdx);
    w.text(S(u"MadoriExt"), g.MadoriExt);
    w.text(S(u"MadoriExplanatory"), g.MadoriExplanatory);
    w.number(S(u"PayChangeIdx"), g.PayChangeIdx);
    w.number(S(u"PayChangeDates"), g.PayChangeDates);
    w.text(S(u"PayChangeExt"), g.PayChangeExt);
    w.text(S(u"PayChangeExplanatory"), g.PayChangeExplanatory);
    w.number(S(u"MemberIdx"), g.MemberIdx);
    w.text(S(u"MemberExt"), g.MemberExt);
    w.text(S(u"MemberExplanatory"), g.MemberExplanatory);
    w.text(S(u"BukkenPointExplanatory"), g.BukkenPointExplanatory);
    w.text(S(u"PhTopComents1"), g.PhTopComents1);
    w.text(S(u"PhTopComents2"), g.PhTopComents2);
    w.number(S(u"PhPageCut"), g.PhPageCut);
    w.number(S(u"PicCount"), g.PicCount);
    w.number(S(u"MadoriCount"), g.MadoriCount);
    w.number(S(u"TopPageLink"), g.TopPageLink);
    w.text(S(u"ReachAlt"), g.ReachAlt);
    w.text(S(u"SyodanAlt"), g.SyodanAlt);
    w.text(S(u"PhDescriptionPageMake"), g.PhDescriptionPageMake);
    w.number(S(u"AttestMode"), g.AttestMode);
    w.number(S(u"RegStrMode"), g.RegStrMode);
    w.number(S(u"KaiinOnly"), g.KaiinOnly);
    w.number(S(u"UTM"), g.UTM);
    for (int i = 0; i < 5; ++i)
        w.flag(S(u"Visible") + QString::number(i), g.Visible[i]);
    w.number(S(u"MakeChange"), g.MakeChange);
    w.number(S(u"MakeMode"), g.MakeMode);
    w.text(S(u"AddText"), g.AddText);
    for (int i = 0; i < 5; ++i) {
        const QString k = S(u"ChangePage") + QString::number(i);
        if (g.ChangePage[i].isEmpty())
            w.remove(k);
        else
            w.text(k, g.ChangePage[i]);
    }
    w.number(S(u"MobileAddTag"), g.MobileAddTag);
    w.text(S(u"ToiawaseURL"), g.ToiawaseURL);
    w.number(S(u"ToiawaseNo"), g.ToiawaseNo);
    w.text(S(u"ToiawaseMA"), g.ToiawaseMA);
    w.text(S(u"ToiawaseCN"), g.ToiawaseCN);
    w.text(S(u"ToiawaseTel"), g.ToiawaseTel);
    w.text(S(u"ToiawaseReply"), g.ToiawaseReply);
    w.number(S(u"MakeTouPage"), g.MakeTouPage);
    w.number(S(u"ToukaiinAdd"), g.ToukaiinAdd);
    w.number(S(u"ShinchikuIcon"), g.ShinchikuIcon);
    w.text(S(u"Shinchiku"), g.Shinchiku);
    w.number(S(u"YoutubeUse"), g.YoutubeUse);
    w.number(S(u"YoutubeRel"), g.YoutubeRel);
    w.number(S(u"YoutubeHeight"), g.YoutubeHeight);
    w.number(S(u"YoutubeWidth"), g.YoutubeWidth);
}

} // namespace SysFile
