/*
 * Moves the website output settings between system\SysHp.ini and global records: HpGeneralSetting
 * plus the two-element arrays HpKyojyu, HpJigyo and HpChusya, where element 0 is the public page
 * set and element 1 the member area. LoadHomepage fills the general record first and then calls
 * LoadPageSetting for six sections, because page defaults use general values; other defaults come
 * from ConfigSetting, which therefore has to be filled earlier. Saving runs the other way through
 * SectionWriter, which gathers the keys of one section and writes them in one go. Tables of key
 * names and pointers to members let the loaders and savers loop over groups of similar fields, so
 * a row's key and member must stay paired.
 */
#include "core/config/SysFile_homepage.h"

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/os/mLockKey.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

#include <QRegularExpression>
#include <QVariant>

#include <optional>

namespace {

// Text keys hold at most 254 CP932 bytes (the reader's default capacity), the long ones 1,023.
constexpr int kLongText = 1024;

// The VB conversions some keys go through: the whole text as a 16-bit number (CInt),
// the leading number of the text (Val) held in a 16-bit or 32-bit field, and the
// comparison of the text with 1 (CDbl). They raise 13 (not a number) or 6 (too big).
std::int16_t wholeTextInt16(const QString& text) {
    // The whole text has to be a number: "3" gives 3, but "3px" raises 13. The cast to 16 bits
    // loses nothing, since a value beyond that range has already raised 6.
    return static_cast<std::int16_t>(VbConvert::CInt(QVariant(text)));
}
std::int16_t leadingInt16(const QString& text) {
    // Val stops at the first character that does not belong to the number, so "3px" gives 3 and a
    // text without a leading number gives 0 instead of an error. A leading number too big for 16
    // bits, such as 40000, still raises 6.
    return static_cast<std::int16_t>(VbConvert::CInt(QVariant(VbConvert::Val(text))));
}
std::int32_t leadingInt32(const QString& text) {
    // Used for the page widths, which may exceed 32767: "40000px" gives 40000 here, where the
    // 16-bit variant would raise 6.
    return VbConvert::CLng(QVariant(VbConvert::Val(text)));
}
bool equalsOne(const QString& text) {
    // Only the value 1 counts as on: "1" and "1.0" are true, "0" and "2" are false, and a text
    // that is not a number raises 13. SectionWriter::flag writes 1 or 0, so a saved switch reads
    // back unchanged.
    return VbConvert::CDbl(QVariant(text)) == 1.0;
}

// A text that is never blank: empty after trimming gives the default.
QString nonBlank(const SettingsFile& file, const QString& section, const QString& key, const QString& def) {
    // Trimming serves the test only; a text that is not blank is returned with its outer spaces. A
    // key that exists but holds nothing but spaces gives the default, just as a missing key does,
    // so captions and page titles read this way always have visible text as long as the default
    // has some.
    const QString v = file.readText(section, key, def);
    return VbString::Trim(v).isEmpty() ? def : v;
}

// Collects the key writes of one section in order and applies them to the file at
// once (one lock, one replace) when flushed. A writer left unflushed (an exception
// on the way) writes nothing.
class SectionWriter {
public:
    // One writer serves one section of one file; the constructor stores the names and does not
    // touch the file.
    SectionWriter(const QString& nativePath, const QString& section) : m_path(nativePath), m_section(section) {}
    // A copy would carry the same pending keys and could write them a second time, so copying is
    // ruled out and helpers take the writer by reference.
    SectionWriter(const SectionWriter&) = delete;
    SectionWriter& operator=(const SectionWriter&) = delete;
    // Writes the keys now; a file that cannot be written (read-only, held past the lock
    // wait, full disk) throws VbError 75 with the procedure as its source.
    void flush(const QString& procedure) {
        // The collected keys stay in the list after the write, so a second flush would write them
        // all again. Each saver therefore flushes its writer once, after the last key.
        IniFile::requireWritten(IniFile::writeKeys(m_path, m_section, m_keys), procedure);
    }

    // The text as one line: a line break would end the value in the file.
    void text(const QString& key, const QString& value) {
        // The pair is replaced before the single characters so that one line break becomes one
        // space: "A\r\nB" turns into "A B". With the single replacements first it would become "A"
        // and "B" with two spaces between them. The work is done on a copy, so the record in
        // memory keeps its line breaks.
        QString v = value;
        v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        v.replace(u'\r', u' ');
        v.replace(u'\n', u' ');
        m_keys.append({key, v});
    }
    // The 64-bit parameter takes the 16-bit and 32-bit fields of the records alike without
    // narrowing.
    void number(const QString& key, qint64 value) { text(key, QString::number(value)); }
    // The digits 1 and 0 suit both ways the loaders read a switch: the test for not zero and
    // equalsOne.
    void flag(const QString& key, bool value) { text(key, value ? QStringLiteral("1") : QStringLiteral("0")); }
    // An entry without a value asks for the key to be deleted, which differs from text(key, "")
    // storing an empty value. After a deletion the next load uses the key's default.
    void remove(const QString& key) { m_keys.append({key, std::nullopt}); }

private:
    QString m_path;
    QString m_section;
    // Pending writes in call order. The optional keeps the two cases apart: a string, even an
    // empty one, is a value to store, and nullopt is a deletion.
    QList<std::pair<QString, std::optional<QString>>> m_keys;
};

// Short form for the UTF-16 literals in the tables and key names. It reads up to the terminating
// zero, so the pointer must refer to a terminated string.
QString S(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The section-dependent defaults of a page record.
struct PageDefaults {
    // Holds the two facts that the page defaults depend on, both taken from the section name. The
    // functions below only look up a table row by member and a column by kind, so a new page set
    // needs entries in each table.
    bool member = false;
    int kind = 0; // 0 residential, 1 business, 2 parking

    explicit PageDefaults(const QString& section) {
        // The name is searched for case-sensitive parts, so the spelling of the sections matters.
        // "Jigyo-kaiin" gives member true and kind 1; a name with neither "Kyojyu" nor "Jigyo"
        // falls through to kind 2, parking.
        member = section.contains(QStringLiteral("kaiin"));
        kind = section.contains(QStringLiteral("Kyojyu")) ? 0 : section.contains(QStringLiteral("Jigyo")) ? 1 : 2;
    }
    QString kindLabel() const {
        static const char16_t* const labels[2][3] = {{u"居住用", u"事業用", u"駐車場"},
                                                     {u"会員居住用", u"会員事業用", u"会員駐車場"}};
        // The bool serves as the row index, false being 0 and true 1. Section "Jigyo-kaiin" picks
        // row 1, column 1, which is the member label for business property.
        return S(labels[member][kind]);
    }
    QString listPage() const {
        static const char16_t* const pages[2][3] = {{u"bukken.html", u"t_bukken.html", u"p_bukken.html"},
                                                    {u"bukken2.html", u"t_bukken2.html", u"p_bukken2.html"}};
        // Same row and column scheme as the labels: a business page gets t_bukken.html in the
        // public set and t_bukken2.html in the member set.
        return S(pages[member][kind]);
    }
    QString areaPage() const {
        static const char16_t* const pages[2][3] = {{u"area.html", u"t_area.html", u"p_area.html"},
                                                    {u"area2.html", u"t_area2.html", u"p_area2.html"}};
        return S(pages[member][kind]);
    }
    // Member pages climb two folder levels to reach the top page and public ones climb one; the
    // default inquiry form address in LoadPageSetting follows the same depth.
    QString topAddress() const { return member ? QStringLiteral("../../") : QStringLiteral("../"); }
    // Residential public, residential member, other public, other member.
    QString pick(const char16_t* resPublic, const char16_t* resMember, const char16_t* otherPublic,
                 const char16_t* otherMember) const {
        // Business and parking share one pair of values, so four arguments cover the six page
        // sets. Section "Chusya-kaiin" has kind 2 and member true and so gets otherMember.
        if (kind == 0)
            return S(member ? resMember : resPublic);
        return S(member ? otherMember : otherPublic);
    }
};

// One row for each kind of building list page. The key names of the three kinds differ only in
// their prefix, so pointers to members let one piece of code serve k_, z_ and p_ fields. The loop
// in LoadPageSetting uses the fields up to listText; savePage also needs the ones from pageTitle
// on, which the loader reads by name.
struct BuildingPrefix {
    const char16_t* prefix;
    HpLinkSetting HpPageSetting::*top;
    HpLinkSetting HpPageSetting::*ichiran;
    QString HpPageSetting::*pageTarget;
    QString HpPageSetting::*sortItem;
    QString HpPageSetting::*sortOrder;
    // Default address and caption of the link back to the property list, used by the loader when
    // the file has no such key.
    const char16_t* listAddress;
    const char16_t* listText;
    QString HpPageSetting::*pageTitle;
    std::int16_t HpPageSetting::*includeHeyadome;
    QString HpPageSetting::*touTitle;
    QString HpPageSetting::*keyword;
    QString HpPageSetting::*description;
};

// The order must stay residential, business, parking: SaveHomepage indexes this table with the
// same number as its record arrays and section names. Swapping two rows would write one kind's
// prefix and fields into another kind's section.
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
// Bukken accepts a border width with text behind the number, such as "3px", while the same text
// for Station or Description raises 13 and ends the load. The saver goes through the same rows and
// writes plain digits, which both readings accept.
const StyleKey kPageStyles[3] = {{u"Bukken", &HpPageSetting::Bukken, false},
                                 {u"Station", &HpPageSetting::Station, true},
                                 {u"Description", &HpPageSetting::Description, true}};

// One table cell colour pair. The background is stored under the bare key and the text colour
// under the key plus "Font", for example EkiTitle and EkiTitleFont. The text colour default is the
// same for all page sets, so it needs no columns.
struct ColorKey {
    const char16_t* key;
    HpColorPair HpPageSetting::*pair;
    const char16_t* back[4]; // residential public, residential member, other public, other member
    const char16_t* font;
};
// The background columns have to keep the order of PageDefaults::pick, because the loader computes
// the column number instead of calling pick. The saver uses only the key and the member pointer of
// a row.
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
    // Points to an array of two pairs inside the general record; the index, 0 for public and 1 for
    // member, also selects the default in back and the section HPColor or HPColor-kaiin.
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

// Joins a prefix and a key name without a separator: u"k_" and u"TopTou" give "k_TopTou". A prefix
// therefore has to bring its own underscore where the key has one.
QString key(const char16_t* a, const char16_t* b) {
    return S(a) + S(b);
}

// Reads the four font keys that all five styles of a page record share. Colours, borders and
// widths are left to the caller, since TouList and TouDetail have few or none of those keys; their
// other members keep the values they had.
void loadStyleCommon(const SettingsFile& hp, const QString& section, HpStyleSetting& s,
                     const char16_t* prefix) {
    s.Font = hp.readText(section, key(prefix, u"Font"), S(u"ＭＳ Ｐゴシック"));
    // The size keeps its fraction (10.5).
    s.FontSize = hp.readConverted(section, key(prefix, u"FontSize"), S(u"12"), [](const QString& text) {
        // A blank text must be caught here, because FontSizeText would turn it into "0". A text
        // such as "10.5pt" becomes "10.5", and the field stays a string to hold the fraction.
        return text.trimmed().isEmpty() ? S(u"12") : SysFile::FontSizeText(text);
    });
    // Every value other than 0 switches bold on, unlike the Visible switches, where only 1 does.
    s.FontBold = hp.readInteger(section, key(prefix, u"FontBold"), 0) != 0;
    s.FontItalic = hp.readInteger(section, key(prefix, u"FontItalic"), 0) != 0;
}

QString defaultToiawaseUrl() {
    QString url = ConfigSetting.URL;
    // The scheme has to go before the search for a slash, since its own slashes would be found
    // first. After that "host/rent/index.html" is cut to "host/", keeping the slash.
    url.remove(QStringLiteral("http://"));
    const qsizetype slash = url.indexOf(u'/');
    if (slash >= 0)
        url = url.left(slash + 1);
    // A host without a path has no slash to cut at, so one is added to separate it from the fixed
    // path that follows.
    if (!url.endsWith(u'/'))
        url += u'/';
    // The host is appended straight to the form address, so that address must end with its own
    // separator.
    return SysFile::SecureFormAddress() + url + QStringLiteral("secure/inquiryform/c/inquiryform.php");
}

} // namespace

namespace SysFile {

QString HomepageFileName() {
    // The folder is joined without a separator, so AppFolder has to end with one. The savers pass
    // this path through AppEnv::nativePath first, while the loaders hand it to SettingsFile as it
    // is.
    return AppFolder() + QStringLiteral("system\\SysHp.ini");
}

QString FontSizeText(const QString& text) {
    // Accepts leading blanks, a sign, and digits with an optional fraction, or a fraction alone
    // such as ".5". An exponent is not part of the match, so "1e3" gives "1". Being static, the
    // expression is built once.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    // Going through a double normalises the text: "10.50pt" matches "10.50" and comes out as
    // "10.5". Both conversions use the C locale, so the decimal point stays a point whatever the
    // system's regional settings are. A text without a leading number gives "0".
    return m.hasMatch() ? QString::number(m.captured(0).trimmed().toDouble(), 'g', 15) : S(u"0");
}

QString SecureFormAddress() {
    const std::optional<QString> v = RegistryStore::readValue(
        RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Q5Tav\\Homepage"), QStringLiteral("SecureFormAddress"));
    // The machine-wide registry value takes precedence, but a blank one counts as missing. It is
    // returned untrimmed, so blanks around it would end up in the inquiry address built from it.
    if (v && !v->trimmed().isEmpty())
        return *v;
    return QString::fromUtf16(kDefaultSecureFormAddress);
}

// Fills one page record from one section. The section name does double duty: it says where to read
// and, through PageDefaults, which defaults apply. Nothing is caught here, so a conversion that
// raises an error leaves the record with its earlier fields new and the later ones old.
void LoadPageSetting(const QString& fileName, HpPageSetting& p, const QString& section) {
    const SettingsFile hp(fileName);
    const PageDefaults d(section);
    const QString top = S(u"_top");
    const QString toTop = S(u"トップページへ");

    // Links of the list, area and detail pages.
    p.Top.Address = hp.readText(section, S(u"Top"), d.topAddress());
    // The key names of the links follow no single pattern: the top link's target is plain "Target"
    // and the area link's is "AreaTarget". They have to match the names savePage passes to
    // saveLink.
    p.Top.Target = hp.readText(section, S(u"Target"), top);
    p.Top.Text = hp.readText(section, S(u"TopLinkTitle"), toTop);
    p.Ichiran.Address = hp.readText(section, S(u"Ichiran"), d.listPage());
    p.Ichiran.Target = hp.readText(section, S(u"IchiranTarget"), top);
    p.Ichiran.Text = hp.readText(section, S(u"IchiranLinkTitle"), d.kindLabel() + S(u"物件一覧へ"));
    p.AreaIchiran.Address = hp.readText(section, S(u"AreaIchiran"), d.areaPage());
    p.AreaIchiran.Target = hp.readText(section, S(u"AreaTarget"), top);
    // The default joins the kind label with the general record's AreaName, so that field must be
    // loaded before the page records. With AreaName "エリア別一覧", section "Kyojyu" gives "居住用エリア別一覧".
    p.AreaIchiran.Text =
        hp.readText(section, S(u"AreaIchiranLinkTitle"), d.kindLabel() + HpGeneralSetting.AreaName);
    p.GoTopArea.Address = hp.readText(section, S(u"GoTopArea"), S(u"../index.htm"));
    p.GoTopArea.Target = hp.readText(section, S(u"GoTopAreaTarget"), top);
    p.GoTopArea.Text = hp.readText(section, S(u"GoTopAreaLinkTitle"), toTop);
    p.Touroku.Address = hp.readText(section, S(u"Touroku"), QString());
    p.Touroku.Target = hp.readText(section, S(u"TourokuTarget"), S(u"_blank"));
    p.Touroku.Text = hp.readText(section, S(u"TourokuLinkTitle"), S(u"希望条件登録フォームへ"));
    // The inquiry link has a stored caption only; its address and target are not read here and are
    // left as they were.
    p.Request.Text = hp.readText(section, S(u"RequestLinkTitle"), S(u"お問い合わせ"));
    p.DescriptionLinkTarget = hp.readText(section, S(u"DescriptionLinkTarget"), S(u"_blank"));
    p.RelationLink = hp.readInteger(section, S(u"RelationLink"), 0);
    p.SearchCgi = hp.readInteger(section, S(u"SearchCgi"), 0);
    p.LinkMode = hp.readInteger(section, S(u"LinkMode"), 0);
    p.LinkColor = hp.readText(section, S(u"LinkColor"), S(u"0000FF"));
    p.LinkVisited = hp.readText(section, S(u"LinkVisited"), S(u"800080"));
    p.LinkPop = hp.readInteger(section, S(u"LinkPop"), 0);
    // The array counts from 0 and the keys from 1, so element 0 is stored as LinkTitle1. The
    // Visible and ChangePage keys of the general record count from 0 instead.
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        p.LinkTitle[i] = hp.readText(section, S(u"LinkTitle") + n, QString());
        p.LinkAddress[i] = hp.readText(section, S(u"LinkAddress") + n, QString());
        p.LinkComents[i] = hp.readText(section, S(u"LinkComents") + n, QString());
        p.LinkTarget[i] = hp.readInteger(section, S(u"LinkTarget") + n, 3);
    }
    p.TokuPosition = hp.readInteger(section, S(u"TokuPosition"), 0);
    p.PageCut = hp.readInteger(section, S(u"PageCut"), 20);
    p.PageCutFlg = hp.readInteger(section, S(u"PageCutFlg"), 0);
    p.WebComentNonApear = hp.readInteger(section, S(u"WebComentNonApear"), 0);
    p.WebCommentLeft = hp.readInteger(section, S(u"WebCommentLeft"), 0);
    p.BukkenNoHide = hp.readInteger(section, S(u"BukkenNoHide"), 0);
    p.NewIconbr = hp.readInteger(section, S(u"NewIconbr"), 0);
    p.TopLinkHide = hp.readInteger(section, S(u"TopLinkHide"), 0);
    p.IconHide = hp.readInteger(section, S(u"IconHide"), 0);
    p.PicMake = hp.readInteger(section, S(u"PicMake"), 0);
    p.Nowrap = hp.readInteger(section, S(u"Nowrap"), 0);
    p.DetailPos = hp.readInteger(section, S(u"DetailPos"), 0);
    p.PicField = hp.readInteger(section, S(u"PicField"), 0);
    p.StationLinkMode = hp.readInteger(section, S(u"StationLinkMode"), 0);
    p.StationLinkName = hp.readText(section, S(u"StationLinkName"), S(u"物件情報"));
    p.LayoutLinkName = hp.readText(section, S(u"LayoutLinkName"), S(u"間取一覧"));
    p.PictureLinkName = hp.readText(section, S(u"PictureLinkName"), S(u"写真一覧"));
    p.MapLinkName = hp.readText(section, S(u"MapLinkName"), S(u"地図一覧"));
    p.LocalLinkName = hp.readText(section, S(u"LocalLinkName"), S(u"地域一覧"));
    p.Explanation = hp.readText(section, S(u"Explanation"), S(u"000000"));
    p.NewMark1.Idx = hp.readInteger(section, S(u"NewMark1Idx"), 0);
    p.NewMark1.Dates = hp.readInteger(section, S(u"NewMark1Dates"), 1);
    p.NewMark1.Ext = hp.readText(section, S(u"NewMark1Ext"), S(u".gif"));
    p.NewMark1.Explanatory = hp.readText(section, S(u"NewMark1Explanatory"), S(u"本日入荷およびデータ更新"));
    p.NewMark2.Idx = hp.readInteger(section, S(u"NewMark2Idx"), 0);
    // The default of 7 days belongs to the default caption below, which says "within one week of
    // arrival"; changing one default calls for changing the other.
    p.NewMark2.Dates = hp.readInteger(section, S(u"NewMark2Dates"), 7);
    p.NewMark2.Ext = hp.readText(section, S(u"NewMark2Ext"), S(u".gif"));
    p.NewMark2.Explanatory = hp.readText(section, S(u"NewMark2Explanatory"), S(u"入荷後1週間以内"));
    p.BukkenExt = hp.readText(section, S(u"BukkenExt"), S(u".gif"));
    p.SyodanExt = hp.readText(section, S(u"SyodanExt"), S(u".gif"));
    p.ReachExt = hp.readText(section, S(u"ReachExt"), S(u".gif"));
    p.AddTagCssB = hp.readInteger(section, S(u"AddTagCssB"), 0);
    p.AddTagCssC = hp.readInteger(section, S(u"AddTagCssC"), 0);
    p.AddTagCssS = hp.readInteger(section, S(u"AddTagCssS"), 0);
    p.AreaExt = hp.readText(section, S(u"AreaExt"), S(u".gif"));
    // A sort key holds field names separated by commas, here rent and then property number. The
    // station, Syu and Srch lists and the three building lists share this default.
    const QString sortItem = S(u"賃料,物件番号");
    const QString asc = S(u"ASC");
    p.StationSortItem = hp.readText(section, S(u"StationSortItem"), sortItem);
    p.StationSortOrder = hp.readText(section, S(u"StationSortOrder"), asc);
    p.SyuSortItem = hp.readText(section, S(u"SyuSortItem"), sortItem);
    p.SyuSortOrder = hp.readText(section, S(u"SyuSortOrder"), asc);
    p.SrchSortItem = hp.readText(section, S(u"SrchSortItem"), sortItem);
    p.SrchSortOrder = hp.readText(section, S(u"SrchSortOrder"), asc);
    p.YachinColor[0] = hp.readText(section, S(u"YachinColor1"), S(u"ff0000"));
    p.YachinColor[1] = hp.readText(section, S(u"YachinColor2"), S(u"ff0000"));
    p.GoogleMapField = hp.readText(section, S(u"GoogleMapField"), S(u"物件名"));
    p.LimitFontSize = hp.readInteger(section, S(u"LimitFontSize"), 10);
    p.LocalLinkArea = hp.readInteger(section, S(u"LocalLinkArea"), 0);
    p.ImageLinkTarget = hp.readInteger(section, S(u"ImageLinkTarget"), 0);
    // Every section is searched for all three prefixes, although savePage writes only the
    // section's own one, and only for the public set. Fields whose keys are missing get the
    // defaults of the table row. The parentheses around p.*b.top are needed, because the plain dot
    // binds tighter than .* and would look for Address in the member pointer.
    for (const BuildingPrefix& b : kBuildingPrefixes) {
        (p.*b.top).Address = hp.readText(section, key(b.prefix, u"TopTou"), S(u"../index.html"));
        (p.*b.top).Target = hp.readText(section, key(b.prefix, u"TargetTou"), top);
        (p.*b.top).Text = hp.readText(section, key(b.prefix, u"TopLinkTitleTou"), toTop);
        (p.*b.ichiran).Address = hp.readText(section, key(b.prefix, u"IchiranTou"), S(b.listAddress));
        (p.*b.ichiran).Target = hp.readText(section, key(b.prefix, u"IchiranTargetTou"), top);
        (p.*b.ichiran).Text = hp.readText(section, key(b.prefix, u"IchiranLinkTitleTou"), S(b.listText));
        p.*b.pageTarget = hp.readText(section, key(b.prefix, u"TouPageTarget"), top);
        p.*b.sortItem = hp.readText(section, key(b.prefix, u"TouBukkenSortItem"), sortItem);
        p.*b.sortOrder = hp.readText(section, key(b.prefix, u"TouBukkenSortOrder"), asc);
    }
    p.PreviewBrowse = hp.readInteger(section, S(u"PreviewBrowse"), 0);
    p.PreviewBrowseTou = hp.readInteger(section, S(u"PreviewBrowseTou"), 0);

    // Page styles.
    const QString borderColor = d.pick(u"A0A0A0", u"004000", u"B78000", u"004080");
    // The three styles differ in key prefix and in how strictly the border width is read. The
    // default border colour was picked once for the page set and is the same for all three.
    for (const StyleKey& k : kPageStyles) {
        HpStyleSetting& s = p.*k.style;
        loadStyleCommon(hp, section, s, k.prefix);
        s.bc = hp.readText(section, key(k.prefix, u"bc"), S(u"ffffff"));
        s.bg = hp.readText(section, key(k.prefix, u"bg"), QString());
        s.UpdateColor = hp.readText(section, key(k.prefix, u"UpdateColor"), S(u"ff0000"));
        s.NextUpdateColor = hp.readText(section, key(k.prefix, u"NextUpdateColor"), S(u"0000ff"));
        s.Title = hp.readText(section, key(k.prefix, u"Title"), S(u"000000"));
        // Both converters have the same signature, so the table's flag can choose between them.
        // The width below uses the 32-bit reader and always takes just the leading number.
        s.BorderWidth = hp.readConverted(section, key(k.prefix, u"BorderWidth"), S(u"3"),
                                         k.wholeTextBorder ? wholeTextInt16 : leadingInt16);
        s.BorderColor = hp.readText(section, key(k.prefix, u"BorderColor"), borderColor);
        s.Width = hp.readConverted(section, key(k.prefix, u"Width"), S(u"640"), leadingInt32);
    }

    // Table cell colours.
    const int column = (d.kind == 0 ? 0 : 2) + (d.member ? 1 : 0);
    // The column is 0 or 1 for residential and 2 or 3 for business and parking, the odd one being
    // the member area. Section "Jigyo-kaiin" gives 2 + 1 = 3, so the default background of
    // EkiEvenLine is DDEEFF.
    for (const ColorKey& c : kColorPairs) {
        (p.*c.pair).BackColor = hp.readText(section, S(c.key), S(c.back[column]));
        (p.*c.pair).FontColor = hp.readText(section, key(c.key, u"Font"), S(c.font));
    }

    // Rough publication.
    p.SeigenSet = hp.readInteger(section, S(u"SeigenSet"), 0);
    p.SeigenHyojiSet = hp.readInteger(section, S(u"SeigenHyojiSet"), 0);
    p.SeigenHyojiLinkOrMail = hp.readInteger(section, S(u"SeigenHyojiLinkOrMail"), 0);
    p.SeigenHyojiMoji = hp.readText(section, S(u"SeigenHyojiMoji"), S(u"お問い合わせ"));
    // SeigenHyojiLinkOrMail must already be read, since it decides the kind of default: 0 means
    // the company's e-mail address from ConfigSetting, anything else the inquiry form page, one
    // folder level further up for the member area.
    const QString inquiryAddress = p.SeigenHyojiLinkOrMail == 0 ? ConfigSetting.Email
                                   : d.member                   ? S(u"../../cf_cgi2/toiawase.htm")
                                                                : S(u"../cf_cgi2/toiawase.htm");
    // The computed address applies only while the key is missing. Once a save has stored it,
    // switching between mail and link no longer changes the address by itself.
    p.SeigenHyojiAdress = hp.readText(section, S(u"SeigenHyojiAdress"), inquiryAddress);
    p.MailToRough = hp.readInteger(section, S(u"MailToRough"), 0);
    p.SeigenHyojiTarget = hp.readInteger(section, S(u"SeigenHyojiTarget"), 0);
    p.SeigenHyojiMongon = hp.readText(section, S(u"SeigenHyojiMongon"), QString(), kLongText);
    p.strSeigenExt = hp.readText(section, S(u"strSeigenExt"), S(u".gif"));

    // Breadcrumbs.
    p.BreadcrumbBukkenText = nonBlank(hp, section, S(u"BreadcrumbBukkenText"), S(u"物件一覧"));
    p.BreadcrumbAreaText = nonBlank(hp, section, S(u"BreadcrumbAreaText"), S(u"エリア別一覧"));
    p.BreadcrumbStation = hp.readInteger(section, S(u"BreadcrumbStation"), 0);
    p.BreadcrumbStationText = nonBlank(hp, section, S(u"BreadcrumbStationText"), S(u"物件情報"));
    p.BreadcrumbDescription = hp.readInteger(section, S(u"BreadcrumbDescription"), 0);
    p.BreadcrumbDescriptionText = nonBlank(hp, section, S(u"BreadcrumbDescriptionText"), S(u"物件詳細"));

    // Building list pages.
    p.k_ToupageTitle = nonBlank(hp, section, S(u"k_ToupageTitle"), S(u"居住用物件一覧"));
    // Page titles fall back to a default when blank, whereas the headings, keywords and
    // descriptions further down may stay empty and are given the longer text limit.
    p.z_ToupageTitle = nonBlank(hp, section, S(u"z_ToupageTitle"), S(u"事業用物件一覧"));
    p.p_ToupageTitle = nonBlank(hp, section, S(u"p_ToupageTitle"), S(u"駐車場物件一覧"));
    p.strTouHeadExt = hp.readText(section, S(u"strTouHeadExt"), S(u".gif"));
    p.TouShoudanExt = hp.readText(section, S(u"TouShoudanExt"), S(u".gif"));
    p.TouSeiyakuExt = hp.readText(section, S(u"TouSeiyakuExt"), S(u".gif"));
    p.TouHeyadomeExt = hp.readText(section, S(u"TouHeyadomeExt"), S(u".gif"));
    p.k_IncludeHeyadome = hp.readInteger(section, S(u"k_IncludeHeyadome"), 0);
    p.z_IncludeHeyadome = hp.readInteger(section, S(u"z_IncludeHeyadome"), 0);
    p.p_IncludeHeyadome = hp.readInteger(section, S(u"p_IncludeHeyadome"), 0);
    p.k_TouTitle = hp.readText(section, S(u"k_TouTitle"), QString(), kLongText);
    p.z_TouTitle = hp.readText(section, S(u"z_TouTitle"), QString(), kLongText);
    p.p_TouTitle = hp.readText(section, S(u"p_TouTitle"), QString(), kLongText);
    p.k_ToupageKeyword = hp.readText(section, S(u"k_ToupageKeyword"), QString(), kLongText);
    p.z_ToupageKeyword = hp.readText(section, S(u"z_ToupageKeyword"), QString(), kLongText);
    p.p_ToupageKeyword = hp.readText(section, S(u"p_ToupageKeyword"), QString(), kLongText);
    p.k_ToupageDescription = hp.readText(section, S(u"k_ToupageDescription"), QString(), kLongText);
    p.z_ToupageDescription = hp.readText(section, S(u"z_ToupageDescription"), QString(), kLongText);
    p.p_ToupageDescription = hp.readText(section, S(u"p_ToupageDescription"), QString(), kLongText);

    // Building list and building detail styles (only these members have keys).
    loadStyleCommon(hp, section, p.TouList, u"TouList");
    p.TouList.BorderWidth = hp.readConverted(section, S(u"TouListBorderWidth"), S(u"2"), leadingInt16);
    // This compares the whole section name, not a part of it as PageDefaults does. "Kyojyu" gets
    // 2870E6, while "Kyojyu-kaiin" matches none of the three and gets an empty default.
    const QString touListColor = section == S(u"Kyojyu")  ? S(u"2870E6")
                                 : section == S(u"Jigyo")  ? S(u"1C910F")
                                 : section == S(u"Chusya") ? S(u"0080FF")
                                                           : QString();
    p.TouList.BorderColor = hp.readText(section, S(u"TouListBorderColor"), touListColor);
    loadStyleCommon(hp, section, p.TouDetail, u"TouDetail");
}

// Reads the general record, the list colours and then the six page records, straight into the
// globals. An error raised by a general key ends the load before the page records are reached, so
// those keep all their old values.
void LoadHomepage() {
    const QString fileName = HomepageFileName();
    const SettingsFile hp(fileName);
    const QString section = S(u"Homepage");
    HpGeneralSettingType& g = HpGeneralSetting;

    g.ConvMax = hp.readInteger(section, S(u"ConvMax"), 120);
    g.EnsenList = hp.readInteger(section, S(u"EnsenList"), 0);
    g.AreaList = hp.readInteger(section, S(u"AreaList"), 0);
    g.SearchList = hp.readInteger(section, S(u"SearchList"), 0);
    g.Cellular = hp.readInteger(section, S(u"Cellular"), 0);
    g.CompanyOn = hp.readInteger(section, S(u"CompanyOn"), 0);
    g.Toiawase = hp.readInteger(section, S(u"Toiawase"), 0);
    // Must be read before the page records at the end, which build the default caption of their
    // area link from it.
    g.AreaName = hp.readText(section, S(u"AreaName"), S(u"エリア別一覧"));
    g.TokuName = hp.readText(section, S(u"TokuName"), S(u"各種物件"));
    g.MeyasuLink = hp.readText(section, S(u"MeyasuLink"), QString());
    g.TxtAppearMeyasu = hp.readText(section, S(u"TxtAppearMeyasu"), S(u"めやす賃料について"));
    g.AppearMeyasu = hp.readLong(section, S(u"AppearMeyasu"), 0);
    g.SearchName = hp.readText(section, S(u"SearchName"), S(u"検索条件物件"));
    g.SrchGrName = hp.readText(section, S(u"SrchGrName"), S(u"検索条件物件"));
    g.NewID = hp.readText(section, S(u"NewID"), S(u"New"));
    g.PriceChangeID = hp.readText(section, S(u"PriceChangeID"), S(u"New"));
    g.TokuID = hp.readText(section, S(u"TokuID"), S(u"Toku"));
    g.Design = hp.readInteger(section, S(u"Design"), 0);
    g.Title = hp.readText(section, S(u"Title"), QString());
    g.Syousai = hp.readText(section, S(u"Syousai"), QString());
    g.GoogleMapAPIKey = hp.readText(section, S(u"GoogleMapAPIKey"), QString());
    g.UseGoogleMap = hp.readInteger(section, S(u"UseGoogleMap"), 0);
    g.DescriptionComents = hp.readText(section, S(u"DescriptionComents"), QString());
    g.Domain = hp.readText(section, S(u"Domain"), QString());
    g.AddOptionCurrent = hp.readText(section, S(u"AddOptionCurrent"), QString());
    g.ReDirect = hp.readInteger(section, S(u"ReDirect"), 0);
    g.PayPause = hp.readInteger(section, S(u"PayPause"), 500);
    // Not read from the file: each load sets it to 1, and SaveHomepage writes the field as it then
    // stands.
    g.PerlPath = 1;
    g.MemberID = hp.readText(section, S(u"MemberID"), QString());
    // The file holds the password in the form mLockKey::EncodeText produces, and the record holds
    // the decoded text. SaveHomepage does the reverse, so code that changes the field sets the
    // plain password.
    g.PassWord = mLockKey::DecodeText(hp.readText(section, S(u"PassWord"), QString()));
    g.RealStation = hp.readInteger(section, S(u"RealStation"), 0);
    g.DateAD = hp.readInteger(section, S(u"DateAD"), 0);
    g.MapBacklink = hp.readText(section, S(u"MapBacklink"), S(u"この物件の場所を確認"));
    g.MapAttension =
        hp.readText(section, S(u"MapAttension"),
                    S(u"位置情報に関するご注意：現在位置情報は精査中の為、正確ではない場合があります。"
                      u"あくまで参考程度の情報となります。"));
    g.GoogleMapNotBus = hp.readInteger(section, S(u"GoogleMapNotBus"), 0);
    g.ShowDetailsMap = hp.readInteger(section, S(u"ShowDetailsMap"), 0);
    g.ZoomDetailsMap = hp.readInteger(section, S(u"ZoomDetailsMap"), 16);
    g.HeightDetailsMap = hp.readInteger(section, S(u"HeightDetailsMap"), 400);
    g.WidthDetailsMap = hp.readInteger(section, S(u"WidthDetailsMap"), 400);
    g.ShowDetailsMapPin = hp.readInteger(section, S(u"ShowDetailsMapPin"), 0);
    g.AddOverView = hp.readInteger(section, S(u"AddOverView"), 0);
    g.ShowDetailsMapPh = hp.readInteger(section, S(u"ShowDetailsMapPh"), 0);
    g.ZoomDetailsMapPh = hp.readInteger(section, S(u"ZoomDetailsMapPh"), 16);
    g.HeightDetailsMapPh = hp.readInteger(section, S(u"HeightDetailsMapPh"), 200);
    g.WidthDetailsMapPh = hp.readInteger(section, S(u"WidthDetailsMapPh"), 200);
    g.ShowDetailsMapPinPh = hp.readInteger(section, S(u"ShowDetailsMapPinPh"), 0);
    g.ShowStreetView = hp.readInteger(section, S(u"ShowStreetView"), 0);
    g.PosStreetView = hp.readInteger(section, S(u"PosStreetView"), 3);
    g.HeightStreetView = hp.readInteger(section, S(u"HeightStreetView"), 400);
    g.WidthStreetView = hp.readInteger(section, S(u"WidthStreetView"), 300);
    g.HideStreetView = hp.readInteger(section, S(u"HideStreetView"), 0);
    g.ShowRoute = hp.readInteger(section, S(u"ShowRoute"), 0);
    g.PosRoute = hp.readInteger(section, S(u"PosRoute"), 3);
    g.HeightRoute = hp.readInteger(section, S(u"HeightRoute"), 390);
    g.WidthRoute = hp.readInteger(section, S(u"WidthRoute"), 250);
    g.GoogleAnalyticsTracking = hp.readText(section, S(u"GoogleAnalyticsTracking"), QString(), kLongText);
    g.DeleteEditionName = hp.readInteger(section, S(u"DeleteEditionName"), 0);
    g.UseFlashPage = hp.readInteger(section, S(u"UseFlashPage"), 0);
    g.ListNoMake = hp.readInteger(section, S(u"ListNoMake"), 0);
    g.KiboEnsenSynchronization = hp.readInteger(section, S(u"KiboEnsenSynchronization"), 0);
    g.VisiblePhotoComment = hp.readInteger(section, S(u"VisiblePhotoComment"), 0);
    g.EncodeEmail = hp.readInteger(section, S(u"EncodeEmail"), 0);
    g.DescriptionTrain = hp.readInteger(section, S(u"DescriptionTrain"), 0);
    g.ToiawaseForm = hp.readInteger(section, S(u"ToiawaseForm"), 0);
    g.PhTop = hp.readText(section, S(u"PhTop"), S(u"ph_Top.html"));
    g.NewUpDate = hp.readInteger(section, S(u"NewUpDate"), 1);
    g.NewUpFlg = hp.readInteger(section, S(u"NewUpFlg"), 0);
    g.NewUpFlgToku = hp.readInteger(section, S(u"NewUpFlgToku"), 0);
    g.PayChangeFlg = hp.readInteger(section, S(u"PayChangeFlg"), 0);
    g.PayChangeListing = hp.readInteger(section, S(u"PayChangeListing"), 6);
    g.PayChangeFlgToku = hp.readInteger(section, S(u"PayChangeFlgToku"), 0);
    g.PayAppear = hp.readInteger(section, S(u"PayAppear"), 0);
    g.PayAppearBr = hp.readInteger(section, S(u"PayAppearBr"), 0);
    g.KeyWord = hp.readText(section, S(u"KeyWord"), QString());
    g.PhotoIdx = hp.readInteger(section, S(u"PhotoIdx"), 0);
    g.PhotoExt = hp.readText(section, S(u"PhotoExt"), S(u".gif"));
    g.PhotoExplanatory = hp.readText(section, S(u"PhotoExplanatory"), QString());
    g.MovieIdx = hp.readInteger(section, S(u"MovieIdx"), 0);
    g.MovieExt = hp.readText(section, S(u"MovieExt"), S(u".gif"));
    g.MovieExplanatory = hp.readText(section, S(u"MovieExplanatory"), QString());
    g.MadoriIdx = hp.readInteger(section, S(u"MadoriIdx"), 0);
    g.MadoriExt = hp.readText(section, S(u"MadoriExt"), S(u".gif"));
    g.MadoriExplanatory = hp.readText(section, S(u"MadoriExplanatory"), QString());
    g.PayChangeIdx = hp.readInteger(section, S(u"PayChangeIdx"), 0);
    // Goes with the default caption below, which speaks of rent changes within one month; the two
    // defaults should be changed together.
    g.PayChangeDates = hp.readInteger(section, S(u"PayChangeDates"), 30);
    g.PayChangeExt = hp.readText(section, S(u"PayChangeExt"), S(u".gif"));
    g.PayChangeExplanatory =
        hp.readText(section, S(u"PayChangeExplanatory"), S(u"1ヶ月以内に賃料変更した物件"));
    g.MemberIdx = hp.readInteger(section, S(u"MemberIdx"), 0);
    g.MemberExt = hp.readText(section, S(u"MemberExt"), S(u".gif"));
    g.MemberExplanatory = hp.readText(section, S(u"MemberExplanatory"), QString());
    g.BukkenPointExplanatory = hp.readText(section, S(u"BukkenPointExplanatory"), QString());
    g.PhTopComents1 = hp.readText(section, S(u"PhTopComents1"), QString());
    g.PhTopComents2 = hp.readText(section, S(u"PhTopComents2"), QString());
    g.PhPageCut = hp.readInteger(section, S(u"PhPageCut"), 5);
    g.PicCount = hp.readInteger(section, S(u"PicCount"), 2);
    g.MadoriCount = hp.readInteger(section, S(u"MadoriCount"), 2);
    g.TopPageLink = hp.readInteger(section, S(u"TopPageLink"), 0);
    g.ReachAlt = hp.readText(section, S(u"ReachAlt"), S(u"御成約頂きました。"));
    g.SyodanAlt = hp.readText(section, S(u"SyodanAlt"), S(u"只今商談中の物件です。"));
    // The field is a string but the key is read as a number, so after a load it holds plain
    // digits, "0" when the key is missing. The saver writes it as text for the same reason.
    g.PhDescriptionPageMake = QString::number(hp.readInteger(section, S(u"PhDescriptionPageMake"), 0));
    g.AttestMode = hp.readInteger(section, S(u"AttestMode"), 0);
    g.RegStrMode = hp.readInteger(section, S(u"RegStrMode"), 0);
    g.KaiinOnly = hp.readInteger(section, S(u"KaiinOnly"), 0);
    g.UTM = hp.readInteger(section, S(u"UTM"), 0);
    for (int i = 0; i < 5; ++i)
        g.Visible[i] = hp.readConverted(section, S(u"Visible") + QString::number(i), S(u"0"), equalsOne);
    g.MakeChange = hp.readInteger(section, S(u"MakeChange"), 0);
    g.MakeMode = hp.readInteger(section, S(u"MakeMode"), 1);
    g.AddText = hp.readText(section, S(u"AddText"), QString());
    // A missing key gives an empty string, and the saver removes the key of an empty entry, so the
    // two states are the same after a round trip.
    for (int i = 0; i < 5; ++i)
        g.ChangePage[i] = hp.readText(section, S(u"ChangePage") + QString::number(i), QString());
    // The default is an argument and thus built on every load, including the registry lookup, even
    // when the key exists.
    g.ToiawaseURL = hp.readText(section, S(u"ToiawaseURL"), defaultToiawaseUrl());
    g.ToiawaseNo = hp.readInteger(section, S(u"ToiawaseNo"), 0);
    // Address, company name and telephone number follow ConfigSetting only while their keys are
    // missing. A save writes the current texts into the file, and from then on the stored values
    // win over later changes to the company data.
    g.ToiawaseMA = hp.readText(section, S(u"ToiawaseMA"), ConfigSetting.Email);
    g.ToiawaseCN = hp.readText(section, S(u"ToiawaseCN"), ConfigSetting.Company);
    g.ToiawaseTel = hp.readText(section, S(u"ToiawaseTel"), ConfigSetting.Tel);
    g.ToiawaseReply = hp.readText(section, S(u"ToiawaseReply"), QString(), kLongText);
    g.MakeTouPage = hp.readInteger(section, S(u"MakeTouPage"), 0);
    g.ToukaiinAdd = hp.readInteger(section, S(u"ToukaiinAdd"), 0);
    g.ShinchikuIcon = hp.readInteger(section, S(u"ShinchikuIcon"), 0);
    g.Shinchiku = hp.readText(section, S(u"Shinchiku"), S(u"新築"));

    // List colours: element 0 public, element 1 member area.
    for (int e = 0; e < 2; ++e) {
        const QString colors = e == 0 ? S(u"HPColor") : S(u"HPColor-kaiin");
        for (const ListColorKey& k : kListColors) {
            // The member pointer is applied first and the index second, hence the parentheses;
            // without them the index would apply to the pointer in the table row.
            HpColorPair& pair = (g.*k.pairs)[e];
            pair.BackColor = hp.readText(colors, S(k.key), S(k.back[e]));
            pair.FontColor = hp.readText(colors, key(k.key, u"Font"), S(u"000000"));
        }
    }

    g.MobileAddTag = hp.readInteger(section, S(u"MobileAddTag"), 0);
    g.YoutubeUse = hp.readInteger(section, S(u"YoutubeUse"), 0);
    g.YoutubeRel = hp.readInteger(section, S(u"YoutubeRel"), 0);
    // Height and width of the video are read with readLong instead of readInteger, so they are not
    // held to the 16-bit range of the other sizes.
    g.YoutubeHeight = hp.readLong(section, S(u"YoutubeHeight"), 315);
    g.YoutubeWidth = hp.readLong(section, S(u"YoutubeWidth"), 420);
    g.ZipUpload = hp.readInteger(section, S(u"ZipUpload"), 0);

    // Page records: public pages, then the member area.
    for (int e = 0; e < 2; ++e) {
        const QString suffix = e == 0 ? QString() : S(u"-kaiin");
        // AreaName is in place by now, as the page defaults require. The order is the three public
        // sections first, then the same three names with "-kaiin", which PageDefaults recognises
        // as the member area.
        LoadPageSetting(fileName, HpKyojyu[e], S(u"Kyojyu") + suffix);
        LoadPageSetting(fileName, HpJigyo[e], S(u"Jigyo") + suffix);
        LoadPageSetting(fileName, HpChusya[e], S(u"Chusya") + suffix);
    }
}

} // namespace SysFile

namespace {

// Writes the full set of style keys and is used for the three styles in kPageStyles, whose loader
// reads the same twelve fields.
void saveStyle(SectionWriter& w, const HpStyleSetting& s, const char16_t* prefix) {
    w.text(key(prefix, u"Font"), s.Font);
    // Stored as text, since the size may have a fraction such as 10.5.
    w.text(key(prefix, u"FontSize"), s.FontSize);
    w.flag(key(prefix, u"FontBold"), s.FontBold);
    w.flag(key(prefix, u"FontItalic"), s.FontItalic);
    w.text(key(prefix, u"bc"), s.bc);
    w.text(key(prefix, u"bg"), s.bg);
    w.text(key(prefix, u"UpdateColor"), s.UpdateColor);
    w.text(key(prefix, u"NextUpdateColor"), s.NextUpdateColor);
    w.text(key(prefix, u"Title"), s.Title);
    w.text(key(prefix, u"BorderColor"), s.BorderColor);
    // Written as bare digits, which matters for Station and Description: their border width is
    // read as a whole text and would raise 13 with anything behind the number.
    w.number(key(prefix, u"BorderWidth"), s.BorderWidth);
    w.number(key(prefix, u"Width"), s.Width);
}

// The three key names are passed in because they cannot be derived from one another. Their order
// is address, caption, target; all are strings, so swapped arguments would compile and store the
// values under the wrong keys.
void saveLink(SectionWriter& w, const HpLinkSetting& l, const QString& address, const QString& text,
              const QString& target) {
    w.text(address, l.Address);
    w.text(text, l.Text);
    w.text(target, l.Target);
}

// One page record into its section; building-page keys only for element 0 and only
// those of the array's own prefix (buildingPrefix null: none).
void savePage(SectionWriter& w, const HpPageSetting& p, const BuildingPrefix* building) {
    // This only adds keys to the writer; nothing reaches the file until the caller flushes. Fields
    // are written even when they equal their default, so after a save the defaults in
    // LoadPageSetting no longer apply to these keys.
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

    // The two marks differ only in the digit of their keys: index 0 writes NewMark1Dates,
    // NewMark1Idx and so on, and index 1 the NewMark2 keys.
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
    // The building detail style has font keys only, the four that loadStyleCommon reads. saveStyle
    // is not used for it, as it would add colour, border and width keys that the loader does not
    // read.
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

    // The member area passes null and stops here. Keys meant for both page sets have to be added
    // above this line, or they would be missing from the "-kaiin" sections.
    if (!building)
        return;
    const BuildingPrefix& b = *building;
    // The prefix goes in front of each name, so the residential row writes k_TopTou,
    // k_TopLinkTitleTou and k_TargetTou.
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

// Writes nine sections, each with its own flush: two for list colours, six for pages and the
// general one last. A refused write raises the error at once and is not undone: if the third flush
// fails, both colour sections are already new while the pages and general keys are still old. The
// records in memory are only read.
void SaveHomepage() {
    const QString kSaveHomepage = QStringLiteral("SysFile.SaveHomepage");
    const QString path = AppEnv::nativePath(HomepageFileName());
    const HpGeneralSettingType& g = HpGeneralSetting;

    // List colours.
    for (int e = 0; e < 2; ++e) {
        // A writer belongs to one section, so each pass of the loop makes a new one and flushes it
        // before the next.
        SectionWriter c(path, e == 0 ? S(u"HPColor") : S(u"HPColor-kaiin"));
        for (const ListColorKey& k : kListColors) {
            const HpColorPair& pair = (g.*k.pairs)[e];
            c.text(S(k.key), pair.BackColor);
            c.text(key(k.key, u"Font"), pair.FontColor);
        }
        c.flush(kSaveHomepage);
    }

    // Page records; building-page keys only from element 0, with the array's prefix.
    const std::array<HpPageSetting, 2>* arrays[3] = {&HpKyojyu, &HpJigyo, &HpChusya};
    // Section names, record arrays and kBuildingPrefixes share the index kind; the three orders
    // have to be changed together.
    const char16_t* const sections[3] = {u"Kyojyu", u"Jigyo", u"Chusya"};
    for (int e = 0; e < 2; ++e) {
        for (int kind = 0; kind < 3; ++kind) {
            SectionWriter w(path, S(sections[kind]) + (e == 0 ? QString() : S(u"-kaiin")));
            // Only element 0 gets a building row, chosen by the same index, so "Kyojyu" receives
            // the k_ keys and "Kyojyu-kaiin" none.
            savePage(w, (*arrays[kind])[e], e == 0 ? &kBuildingPrefixes[kind] : nullptr);
            w.flush(kSaveHomepage);
        }
    }

    // General keys.
    SectionWriter w(path, S(u"HomePage"));
    // From here on the keys gather in one writer until the flush at the end, so an error on the
    // way leaves the general section of the file unchanged.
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
    // An empty password is not encoded at all. Both an empty password and an empty result of the
    // encoding lead to the removal of the key, so an old password does not remain in the file
    // after the user has cleared it.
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
    // Keys run from Visible0 to Visible4 and hold 1 or 0, matching the loader, which takes only 1
    // as on.
    for (int i = 0; i < 5; ++i)
        w.flag(S(u"Visible") + QString::number(i), g.Visible[i]);
    w.number(S(u"MakeChange"), g.MakeChange);
    w.number(S(u"MakeMode"), g.MakeMode);
    w.text(S(u"AddText"), g.AddText);
    for (int i = 0; i < 5; ++i) {
        const QString k = S(u"ChangePage") + QString::number(i);
        // An empty page entry deletes its key, so clearing an entry also takes the earlier name
        // out of the file.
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
    // The reply may be typed on several lines, but SectionWriter::text stores it as one. The line
    // breaks remain in the record for this run and are spaces after the next load.
    w.text(S(u"ToiawaseReply"), g.ToiawaseReply);
    w.number(S(u"MakeTouPage"), g.MakeTouPage);
    w.number(S(u"ToukaiinAdd"), g.ToukaiinAdd);
    w.number(S(u"ShinchikuIcon"), g.ShinchikuIcon);
    w.text(S(u"Shinchiku"), g.Shinchiku);
    w.number(S(u"YoutubeUse"), g.YoutubeUse);
    w.number(S(u"YoutubeRel"), g.YoutubeRel);
    w.number(S(u"YoutubeHeight"), g.YoutubeHeight);
    w.number(S(u"YoutubeWidth"), g.YoutubeWidth);
    w.flush(kSaveHomepage);
}

// Stores the six inquiry fields alone, in the same section SaveHomepage uses for the general keys.
// Other changes pending in HpGeneralSetting do not reach the file this way. A new inquiry field
// has to be added both here and in SaveHomepage.
void SaveInquirySettings() {
    const HpGeneralSettingType& g = HpGeneralSetting;
    SectionWriter w(AppEnv::nativePath(HomepageFileName()), S(u"HomePage"));
    w.text(S(u"ToiawaseURL"), g.ToiawaseURL);
    w.number(S(u"ToiawaseNo"), g.ToiawaseNo);
    w.text(S(u"ToiawaseMA"), g.ToiawaseMA);
    w.text(S(u"ToiawaseCN"), g.ToiawaseCN);
    w.text(S(u"ToiawaseTel"), g.ToiawaseTel);
    w.text(S(u"ToiawaseReply"), g.ToiawaseReply);
    // Gives its own procedure name as the error source, so a refused write can be told apart from
    // one in SaveHomepage.
    w.flush(QStringLiteral("SysFile.SaveInquirySettings"));
}

} // namespace SysFile
