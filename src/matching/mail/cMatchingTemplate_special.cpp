// The special keys of a property part: values that are no single column of the row.
//
// Links to the property's web pages (static detail page, mobile-phone page, dynamic and
// smartphone pages, building page) with their captions, the video link, the reply-form
// label of the agent mails, column captions from the settings, the alternating row
// colours, and texts composed from several columns (nearest facility, floor plan,
// floors, access, area in tsubo, building age, delivery time, vehicle limits, guarantee
// company, previous rent).
//
// Every key is looked up whole in one table. A key may throw (a missing column, a floor
// beyond 16 bits, an unreadable dyn_srv.ini account value); BuildBukkenPart then drops it.
//
// In HTML mode a value is escaped as HTML text here, because the part renderer puts a
// special value in as it is; the link cells are built from escaped addresses. Property
// numbers go into addresses as numbers only.
#include "matching/mail/cMatchingTemplate.h"

#include <QHash>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_dates.h"
#include "core/syslib/SysLib_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

namespace {

// Stands for a composed value with nothing to show. The link keys don't use it: they give empty
// text, or an empty cell in HTML mode.
const QString kDash = QStringLiteral("---");
// Takes the place of a link cell when the link's condition fails in HTML mode, so a table row
// keeps the same number of cells for each property.
const QString kEmptyCell = QStringLiteral("<TD align=\"middle\">\u3000</TD>");
// The video service's watch page; the id goes into the query value "v".
const QString kWatchPage = QStringLiteral("https://www.youtube.com/watch");

// A value as HTML text (also safe inside a quoted attribute).
QString htmlText(const QString& value) {
    // toHtmlEscaped covers &, <, > and the double quote but not the apostrophe. The apostrophe is
    // replaced afterwards because the & of "&#39;" would otherwise be escaped a second time.
    QString out = value.toHtmlEscaped();
    out.replace(u'\'', QStringLiteral("&#39;"));
    return out;
}

// The href stands without quotes here, so the address goes through the escaping for unquoted
// attributes. htmlText alone would let a blank in the address end the attribute.
QString plainLinkCell(const QString& address) {
    return QStringLiteral("<TD align=\"middle\"><FONT size=\"2\"><A href=") + HtmlEscape::UnquotedAttr(address) +
           QStringLiteral(" target=\"_blank\">詳細</A></FONT></TD>");
}
// The same cell with a quoted href, used for the addresses taken from dyn_srv.ini; inside quotes
// htmlText is enough. Quoting and escaping have to be changed together.
QString quotedLinkCell(const QString& address) {
    return QStringLiteral("<TD align=\"middle\"><FONT size=\"2\"><A href=\"") + htmlText(address) +
           QStringLiteral("\" target=\"_blank\">詳細</A></FONT></TD>");
}

// The folder of a property's detail pages under "syousai": the number divided by 5000.
QString pageFolder(std::int32_t bukkenNo) { return QString::number(bukkenNo / 5000); }

// One value of dyn_srv.ini in the program folder, read anew each time: at most 254 CP932
// bytes (never half a character), blanks around it removed.
QString dynServerValue(const QString& section, const QString& key, const QString& fallback) {
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + QStringLiteral("dyn_srv.ini"));
    ini.setSectionName(section);
    ini.setKeyName(key);
    ini.setDefault(fallback);
    QString value = ini.GetString();
    // The limit counts CP932 bytes while chop removes one UTF-16 unit, so the length is measured
    // again after each cut. 200 two-byte characters (400 bytes) shrink to 127 characters, which
    // are 254 bytes. Trimming comes after the cut.
    while (TextCodec::toCp932(value).size() > 254)
        value.chop(1);
    return value.trimmed();
}

// [account] account as yes/no: "True" / "False" (any letter case) or a number.
bool dynAccountAllowed() {
    // Without an entry the fallback "True" applies, so a missing setting allows the account pages.
    const QString v = dynServerValue(QStringLiteral("account"), QStringLiteral("account"), QStringLiteral("True"));
    if (v.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number other than 0 means yes: "1" and "-1" allow, "0" refuses. Text that is neither a
    // word above nor a number ends in the throw, which leaves through dynamicCondition and drops
    // the key being built.
    if (const auto n = VbConvert::parseNumber(v))
        return *n != 0;
    throw VbError(13, QStringLiteral("型が一致しません。"));
}

// Plain decimal text without trailing zeros (20.0 gives "20").
QString numberText(double n) { return VbFormat::Str(n); }

// Shifts ASCII digits to the full-width block, where U+FF10 is zero: "5" becomes U+FF15. The
// decimal point is mapped too, and other characters such as a minus sign stay as they are.
QString fullWidthNumber(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            out += QChar(0xFF10 + (c.unicode() - u'0'));
        else if (c == u'.')
            out += QChar(0xFF0E);
        else
            out += c;
    }
    return out;
}

// Everything a key function may look at for one property. It holds references to the template and
// the row, so it must not outlive the GetBukkenSpecialKey call that builds it. The functions take
// it as an argument because their table is shared by all templates.
struct Ctx {
    const cMatchingTemplate& t;
    const ldb::Recordset& row;
    int position;
    bool detail;

    bool html() const { return !t.textmode; }
    int style() const { return t.TempStyle; }
    // In these styles the detail, dynamic and smartphone links and their captions are empty, even
    // in HTML mode, where other styles get at least an empty cell. The label key 物件番号チェック works
    // the other way round and has text only here.
    bool agentReplyStyle() const { return style() == 4 || style() == 6; }

    QString text(const QString& column) const { return row.field(column).text(); }
    QString trimmed(const QString& column) const { return text(column).trimmed(); }
    // Val gives 0 for empty text, so the callers' tests against 0 treat an empty column and a
    // stored 0 alike.
    double number(const QString& column) const { return VbConvert::Val(text(column)); }

    std::int32_t bukkenNo() const { return VbConvert::CLng(row.field(QStringLiteral("物件番号")).value()); }
    // Null counts as no value.
    std::optional<std::int32_t> option() const {
        // No value is kept apart from 0 because the conditions differ on it: detailCondition and
        // dynamicCondition refuse a property without an option, mobileCondition accepts it.
        const ldb::Field f = row.field(QStringLiteral("公開オプション"));
        if (f.isNull())
            return std::nullopt;
        return VbConvert::CLng(f.value());
    }
    bool published() const {
        // Null counts as not published.
        const ldb::Field f = row.field(QStringLiteral("HP公開"));
        return !f.isNull() && f.toBool();
    }

    // Decides whether the static detail page may be linked. Options 0 and 1 pass, 2 passes only
    // with AttestMode 1, and another value such as 3 fails, as does a missing one.
    bool detailCondition() const {
        if (!published() || !detail)
            return false;
        const auto o = option();
        return o && (*o == 0 || *o == 1 || (*o == 2 && HpGeneralSetting.AttestMode == 1));
    }
    // Covers only the mobile side: the Cellular switch must be 1, and option 2 is held back when
    // PhDescriptionPageMake is not 0. It doesn't look at publication, so detailLink and
    // detailCaption combine it with detailCondition.
    bool mobileCondition() const {
        if (HpGeneralSetting.Cellular != 1)
            return false;
        const auto o = option();
        return !o || *o != 2 || VbConvert::Val(HpGeneralSetting.PhDescriptionPageMake) == 0;
    }
    bool dynamicCondition() const {
        if (!published() || !detail)
            return false;
        const auto o = option();
        if (!o)
            return false;
        // Option 0 is answered before dyn_srv.ini is touched. Only options 1 and 2 read the
        // account setting, so an unreadable account value can make the key throw for these two and
        // no others.
        if (*o == 0)
            return true;
        return (*o == 1 || *o == 2) && dynAccountAllowed();
    }

    // Option 1 and option 2 pages lie in folders of their own; any other option, or none, adds
    // nothing to the path. The static and the mobile address share this part.
    QString areaFolder() const {
        const auto o = option();
        if (o && *o == 1)
            return QStringLiteral("mail/");
        if (o && *o == 2)
            return QStringLiteral("kaiin/");
        return QString();
    }
    // Property 12345 with option 1 and 種別 0 gives the base address followed by
    // "mail/syousai/2/12345ssi.html", since 12345 / 5000 is 2 in whole numbers. Any other 種別 ends
    // in "dat.html". The path has to match the place where the pages are stored.
    QString detailAddress() const {
        const std::int32_t no = bukkenNo();
        const QString page = QString::number(no) +
                             (number(QStringLiteral("種別")) == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
        return HpGeneralSetting.Syousai + areaFolder() + QStringLiteral("syousai/") + pageFolder(no) + u'/' + page;
    }
    // Same folder rule as the static page under "PhHtml/", with one ending for every 種別: 12345
    // with option 1 gives "mail/PhHtml/syousai/2/12345.html".
    QString mobileAddress() const {
        const std::int32_t no = bukkenNo();
        return HpGeneralSetting.Syousai + areaFolder() + QStringLiteral("PhHtml/syousai/") + pageFolder(no) + u'/' +
               QString::number(no) + QStringLiteral(".html");
    }
    // The section ("pc" or "smf") chooses the address. The property number is appended directly,
    // with no separator, so the ini value must already end with whatever has to stand before the
    // number.
    QString dynamicAddress(const QString& section) const {
        return dynServerValue(section, QStringLiteral("detail"), QString()) + QString::number(bukkenNo());
    }
    QString buildingAddress() const {
        ldb::Database none;
        return mShellKt::GetTouPageURL(bukkenNo(), none);
    }

    // BukkenAddMode 0 puts the configured text in front, any other value behind: with "A" and
    // property 100 the result is "A100" or "100A".
    QString numberDecorated() const {
        const QString no = text(QStringLiteral("物件番号"));
        return ConfigSetting.BukkenAddMode == 0 ? ConfigSetting.AddText + no : no + ConfigSetting.AddText;
    }
};

// One key of the table. Set markup only for a function that escapes its own parts in HTML mode,
// because GetBukkenSpecialKey then passes the result on without escaping it.
struct Entry {
    std::function<QString(const Ctx&)> value;
    bool markup = false; // the value is finished HTML (link cells), not text to escape
};

// ---- links ----

QString detailLink(const Ctx& c) {
    if (c.agentReplyStyle())
        return QString();
    // HTML mode gives a cell whatever the style, filled or empty. Below, text mode gives the bare
    // address or nothing.
    if (c.html())
        return c.detailCondition() ? plainLinkCell(c.detailAddress()) : kEmptyCell;
    const int s = c.style();
    if ((s == 1 || s == 2 || s == 5) && c.detailCondition())
        return c.detailAddress();
    // Style 3 links the mobile page instead of the static one, and needs both conditions: the
    // property must qualify for a detail page at all, and mobile pages must be available for its
    // option.
    if (s == 3 && c.detailCondition() && c.mobileCondition())
        return c.mobileAddress();
    return QString();
}

QString detailCaption(const Ctx& c) {
    if (c.agentReplyStyle() || c.html())
        return QString();
    // The extra mobile test for style 3 mirrors detailLink, so that the caption doesn't appear in
    // that style when the address is held back. Change the two together.
    if (c.detailCondition() && (c.style() != 3 || c.mobileCondition()))
        return QStringLiteral("詳細 : ");
    return QString();
}

QString dynamicLink(const Ctx& c) {
    if (c.agentReplyStyle())
        return QString();
    if (c.html())
        return c.dynamicCondition() ? quotedLinkCell(c.dynamicAddress(QStringLiteral("pc"))) : kEmptyCell;
    const int s = c.style();
    // In text mode style 3 gets no address from this key; smartphoneLink has no such limit and
    // serves it through the "smf" section.
    if ((s == 1 || s == 2 || s == 5) && c.dynamicCondition())
        return c.dynamicAddress(QStringLiteral("pc"));
    return QString();
}

QString smartphoneLink(const Ctx& c) {
    if (c.agentReplyStyle())
        return QString();
    if (c.html())
        return c.dynamicCondition() ? quotedLinkCell(c.dynamicAddress(QStringLiteral("smf"))) : kEmptyCell;
    return c.dynamicCondition() ? c.dynamicAddress(QStringLiteral("smf")) : QString();
}

// Text mode only, since the captions lead a line of plain text. Both dynamic keys share it and
// differ only in the caption handed in.
QString dynamicCaption(const Ctx& c, const QString& caption) {
    if (c.agentReplyStyle() || c.html())
        return QString();
    return c.dynamicCondition() ? caption : QString();
}

// The style test comes first, so the address is looked up only for styles 1 and 2. Other styles
// get empty text even in HTML mode, not an empty cell. An empty address means there is no building
// page to link.
QString buildingLink(const Ctx& c) {
    if (c.style() != 1 && c.style() != 2)
        return QString();
    const QString address = c.buildingAddress();
    if (c.html())
        return address.isEmpty() ? kEmptyCell : plainLinkCell(address);
    return address;
}

QString buildingCaption(const Ctx& c) {
    if (c.style() != 1 && c.style() != 2)
        return QString();
    // Asks for the address again just to learn whether there is one, so a template with both the
    // link and the caption key does the lookup twice per property.
    return c.buildingAddress().isEmpty() ? QString() : QStringLiteral("関連物件 : ");
}

// ---- composed values ----

QString nearestFacility(const Ctx& c) {
    QString name = c.trimmed(QStringLiteral("バス停名"));
    QString means = c.trimmed(QStringLiteral("バス停手段"));
    const double minutes = c.number(QStringLiteral("バス停時間"));
    // Name, means and time count only together. 市役所, 徒歩, 5 minutes and a distance of 400 give
    // "市役所より徒歩５分 400m".
    if (!name.isEmpty() && !means.isEmpty() && minutes > 0) {
        name += QStringLiteral("より");
        means += fullWidthNumber(numberText(minutes)) + QStringLiteral("分");
    } else {
        // With one of the three missing the means is dropped and the bare name remains: "市役所", or
        // "市役所 400m" with a distance.
        means.clear();
    }
    QString out = name + means;
    const double distance = c.number(QStringLiteral("最寄施設距離"));
    // A distance never stands alone. Without a name or means to attach it to, the result is "---".
    if (distance != 0 && !out.isEmpty())
        out += u' ' + numberText(distance) + u'm';
    return out.isEmpty() ? kDash : out;
}

QString floorPlan(const Ctx& c) {
    const QString plan = c.text(QStringLiteral("間取"));
    // Both the plan and a room count other than 0 are needed. 3 rooms, LDK and the extra text S
    // give "3LDK＋S".
    if (plan.isEmpty() || c.number(QStringLiteral("部屋数")) == 0)
        return kDash;
    QString out = c.text(QStringLiteral("部屋数")) + plan;
    const QString extra = c.text(QStringLiteral("間取予備"));
    if (!extra.isEmpty())
        out += QChar(0xFF0B) + extra;
    return out;
}

// The delivery time: a period text as it is; none or "期日指定" with a date "即時" once
// today is past the date, else the era year, month and third of the month of the date.
// A date that reads as none, or whose day is no number, throws.
QString delivery(const Ctx& c) {
    QString period = c.trimmed(QStringLiteral("引渡時期"));
    const QString ym = c.trimmed(QStringLiteral("引渡年月"));
    if ((period.isEmpty() || period == QStringLiteral("期日指定")) && !ym.isEmpty()) {
        // Compares texts, not dates. That works because year, month and day have fixed widths with
        // leading zeros: "2024/05/01" sorts after "2024/04/30". On the date itself the comparison
        // is false, so the date is still written out.
        if (VbFormat::Format(Clock::today(), u"yyyy/mm/dd") > ym) {
            period = QStringLiteral("即時");
        } else {
            const auto date = VbDate::CDate(ym);
            if (!date)
                throw VbError(13, QStringLiteral("型が一致しません。"));
            const QString era = Era::text(date->date());
            if (era.isEmpty())
                throw VbError(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
            // Month and day are cut from the text by position, which again relies on "yyyy/mm/dd".
            // For "2024/04/25" the month is "04", shown with its zero, and GetJunText receives
            // "25".
            period = era + QStringLiteral("年") + ym.mid(5, 2) + QStringLiteral("月") + mShellKt::GetJunText(ym.right(2));
        }
    }
    return period.isEmpty() ? kDash : period;
}

// The column name doubles as the label, and a limit of 0 or less is left out. 車長 480 and 車高 155
// with the others empty give "車長480cm 車高155cm".
QString vehicleLimits(const Ctx& c) {
    struct Item { const char16_t* column; const char16_t* unit; };
    static const Item items[] = {{u"車長", u"cm"}, {u"車幅", u"cm"}, {u"車高", u"cm"}, {u"重量", u"\uFF54"}};
    QString out;
    for (const Item& i : items) {
        const QString column = QString::fromUtf16(i.column);
        const double n = c.number(column);
        if (n > 0) {
            if (!out.isEmpty())
                out += u' ';
            out += column + numberText(n) + QString::fromUtf16(i.unit);
        }
    }
    return out.isEmpty() ? kDash : out;
}

QString floors(const Ctx& c) {
    const auto floor16 = [&c](const char16_t* column) {
        // CInt checks the 16-bit range and throws beyond it, so the cast that follows cannot cut
        // off a number.
        return static_cast<std::int16_t>(VbConvert::CInt(QVariant(c.number(QString::fromUtf16(column)))));
    };
    // FormatFloorText answers with a single full-width blank when there is no floor to show; it is
    // turned into the usual placeholder here.
    const QString out = SysLib::FormatFloorText(floor16(u"階"), floor16(u"階迄"), floor16(u"階建"));
    return out == QStringLiteral("\u3000") ? kDash : out;
}

// The suffix selects the station: none for the first, "2" or "3" for the others. A distance wins
// over a walking time, so 800 in 距離2 gives "800ｍ" even when 徒歩2 is filled.
QString access(const Ctx& c, const QString& suffix) {
    const double distance = c.number(QStringLiteral("距離") + suffix);
    if (distance > 0)
        return numberText(distance) + QChar(0xFF4D);
    const double walk = c.number(QStringLiteral("徒歩") + suffix);
    if (walk > 0)
        return numberText(walk) + QStringLiteral("分");
    return kDash;
}

// Uses the same distance test as access, so the caption names the figure shown. With neither
// figure set it reads 徒歩, next to a "---".
QString accessCaption(const Ctx& c, const QString& suffix) {
    return c.number(QStringLiteral("距離") + suffix) > 0 ? QStringLiteral("距離") + suffix : QStringLiteral("徒歩") + suffix;
}

QString tsubo(const Ctx& c) {
    const QString area = c.text(QStringLiteral("面積㎡"));
    // The number serves only for the test; the conversion receives the column's text.
    if (VbConvert::Val(area) == 0)
        return kDash;
    return SysLib::SquareMeterToTsubo(area) + QStringLiteral("坪");
}

QString guarantee(const Ctx& c) {
    // 1 is 可, 2 is 不可 and 3 is 必須; anything else counts as not set. 2 returns early, so a company
    // name or fee still stored in the row isn't shown with it.
    const double use = c.number(QStringLiteral("保証会社利用"));
    if (use == 2)
        return QStringLiteral("不可");
    if (use != 1 && use != 3)
        return kDash;
    QString out = use == 1 ? QStringLiteral("可") : QStringLiteral("必須");
    // Name first, then fee, each after a blank and only when filled: 3 with A社 and 50% gives "必須
    // A社 50%".
    for (const QString& column : {QStringLiteral("保証会社名"), QStringLiteral("保証会社利用料")}) {
        const QString v = c.text(column);
        if (!v.isEmpty())
            out += u' ' + v;
    }
    return out;
}

QString ageText(const QString& built, const QString& prefix, const QString& suffix) {
    return SysLib::GetBuildingAgeText(built, prefix, suffix, false);
}

QString buildingAge(const Ctx& c) {
    const QString built = c.text(QStringLiteral("西暦築年月"));
    const QString age = built.isEmpty() ? QString() : ageText(built, QString(), QString());
    return age.isEmpty() ? kDash : age;
}

QString eraBuilt(const Ctx& c) {
    QString era = mShellKt::WarekiToText(c.text(QStringLiteral("和暦築年月")));
    if (era.isEmpty())
        return kDash;
    const QString built = c.text(QStringLiteral("西暦築年月"));
    // The age comes from the western column, the text before it from the era column. With an empty
    // western column the era date stands without an age.
    if (!built.isEmpty())
        era += ageText(built, QStringLiteral(" ( "), QStringLiteral(" )"));
    return era;
}

QString westernBuilt(const Ctx& c) {
    const QString built = c.text(QStringLiteral("西暦築年月"));
    if (built.isEmpty()) {
        const QString none = mShellKt::WarekiToText(QString());
        return none.isEmpty() ? kDash : none;
    }
    QString out;
    // Month 00 means that only the year is known and is no date CDate could read, so it is handled
    // first: "2005/00" gives "2005年", while "2005/04" gives "2005年04月".
    if (built.size() == 7 && built.endsWith(QStringLiteral("00"))) {
        out = built.left(4) + QStringLiteral("年");
    } else {
        const auto date = VbDate::CDate(built);
        if (!date)
            throw VbError(13, QStringLiteral("型が一致しません。"));
        out = VbFormat::Format(date->date(), u"yyyy年mm月");
    }
    return out + ageText(built, QStringLiteral(" ( "), QStringLiteral(" )"));
}

const QHash<QString, Entry>& keyTable() {
    // Filled on the first call and kept for the whole run, so the functions must take everything
    // that varies from their Ctx or from the settings at call time, and capture nothing of a
    // template.
    static const QHash<QString, Entry> table = [] {
        QHash<QString, Entry> t;
        const auto key = [](const char16_t* name) {
            return QStringLiteral("[[ %") + QString::fromUtf16(name) + QStringLiteral("% ]]");
        };
        const auto add = [&t, &key](const char16_t* name, std::function<QString(const Ctx&)> fn, bool markup = false) {
            // The stored key includes the marks, as in "[[ %Number% ]]", and callers must pass it
            // in that form. insert replaces an entry of the same name without notice, so a name
            // used twice keeps the later function.
            t.insert(key(name), Entry{std::move(fn), markup});
        };
        // links and their captions
        add(u"詳細リンク", detailLink, true);
        add(u"詳細リンクヘッダ", detailCaption);
        add(u"動的リンク", dynamicLink, true);
        add(u"動的リンクヘッダ", [](const Ctx& c) { return dynamicCaption(c, QStringLiteral("詳細 : ")); });
        add(u"スマートフォンリンク", smartphoneLink, true);
        add(u"スマートフォンリンクヘッダ", [](const Ctx& c) { return dynamicCaption(c, QStringLiteral("スマートフォン : ")); });
        add(u"棟詳細リンク", buildingLink, true);
        add(u"棟詳細リンクヘッダ", buildingCaption);
        // Not marked as markup: this is a bare address, and GetBukkenSpecialKey escapes it in HTML
        // mode.
        add(u"YoutubeURL", [](const Ctx& c) {
            const QString id = c.text(QStringLiteral("YoutubeID"));
            return id.isEmpty() ? kDash : cMatchingTemplate::YoutubeWatchUrl(id);
        });
        add(u"物件番号チェック", [](const Ctx& c) -> QString {
            if (!c.html() || !c.agentReplyStyle())
                return QString();
            if (ConfigSetting.BCodeMode == 0)
                return QStringLiteral("物件番号:") + QString::number(c.bukkenNo());
            return QStringLiteral("物件コード") + c.text(QStringLiteral("物件コード"));
        });
        // captions and settings
        add(u"物件番号ヘッダ", [](const Ctx&) {
            return ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
        });
        add(u"沿線名ヘッダ", [](const Ctx&) { return ConfigSetting.TrainNm; });
        add(u"駅名ヘッダ", [](const Ctx&) { return ConfigSetting.StationNm; });
        add(u"フリー1ヘッダ", [](const Ctx&) { return ConfigSetting.BukkenFree1Name; });
        add(u"フリー2ヘッダ", [](const Ctx&) { return ConfigSetting.BukkenFree2Name; });
        add(u"フリー3ヘッダ", [](const Ctx&) { return ConfigSetting.BukkenFree3Name; });
        add(u"物件情報文字色", [](const Ctx& c) -> QString {
            if (!c.html())
                return QString();
            const HpPageSetting& s = HpKyojyu[0];
            // Odd positions take the odd-line colours. The background key below uses the same
            // test, and the two have to agree or a row would mix the font colour of one line kind
            // with the background of the other.
            return c.position % 2 != 0 ? s.EkiOddLine.FontColor : s.EkiEvenLine.FontColor;
        });
        add(u"物件情報背景色", [](const Ctx& c) -> QString {
            if (!c.html())
                return QString();
            const HpPageSetting& s = HpKyojyu[0];
            return c.position % 2 != 0 ? s.EkiOddLine.BackColor : s.EkiEvenLine.BackColor;
        });
        add(u"自メールアドレス", [](const Ctx&) { return ConfigSetting.Email; });
        add(u"Number", [](const Ctx& c) { return c.numberDecorated(); });
        add(u"Code", [](const Ctx& c) { return c.text(QStringLiteral("物件コード")); });
        // composed values
        add(u"最寄施設ヘッダ", [](const Ctx& c) -> QString {
            if (c.html())
                return QString();
            const QString kind = c.text(QStringLiteral("バス停種別"));
            return kind.isEmpty() ? QStringLiteral("最寄") : kind;
        });
        add(u"最寄施設", nearestFacility);
        add(u"住所1+2", [](const Ctx& c) {
            const QString out = c.text(QStringLiteral("住所1")) + c.text(QStringLiteral("住所2"));
            return out.isEmpty() ? kDash : out;
        });
        // Opens the main database for each property that uses this key.
        add(u"変更前賃料", [](const Ctx& c) { return cMatchingTemplate::GetPreviousPrice(c.text(QStringLiteral("物件番号"))); });
        add(u"間取内容", floorPlan);
        add(u"引渡時期年月", delivery);
        add(u"車両制限", vehicleLimits);
        add(u"階/階迄/階建", floors);
        add(u"徒歩距離", [](const Ctx& c) { return access(c, QString()); });
        add(u"徒歩距離2", [](const Ctx& c) { return access(c, QStringLiteral("2")); });
        add(u"徒歩距離3", [](const Ctx& c) { return access(c, QStringLiteral("3")); });
        add(u"徒歩距離ヘッダ", [](const Ctx& c) { return accessCaption(c, QString()); });
        add(u"徒歩距離ヘッダ2", [](const Ctx& c) { return accessCaption(c, QStringLiteral("2")); });
        add(u"徒歩距離ヘッダ3", [](const Ctx& c) { return accessCaption(c, QStringLiteral("3")); });
        add(u"種目", [](const Ctx& c) {
            const QString out = mShellKt::GetSyumokuText(VbConvert::CLng(QVariant(c.number(QStringLiteral("種別")))),
                                                         c.text(QStringLiteral("種目コード")), true);
            return out.isEmpty() ? kDash : out;
        });
        add(u"面積(坪)", tsubo);
        add(u"保証会社詳細", guarantee);
        add(u"築年数", buildingAge);
        add(u"和暦築年月(築年数)", eraBuilt);
        add(u"西暦築年月(築年数)", westernBuilt);
        return t;
    }();
    return table;
}

} // namespace

QString cMatchingTemplate::YoutubeWatchUrl(const QString& id) {
    // Percent-encoding leaves only ASCII, so fromLatin1 loses nothing. A & in the id becomes %26
    // and cannot start another query value.
    return kWatchPage + QStringLiteral("?v=") + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString cMatchingTemplate::GetBukkenSpecialKey(const QString& key, const ldb::Recordset& row, int position,
                                               bool detail) {
    const auto& table = keyTable();
    const auto it = table.constFind(key);
    // An unknown key gives empty text, the same as a known key without a value; the caller can't
    // tell them apart here.
    if (it == table.constEnd())
        return QString();
    const Ctx ctx{*this, row, position, detail};
    const QString value = it->value(ctx);
    if (textmode || it->markup)
        return value;
    return htmlText(value);
}

QString cMatchingTemplate::GetPreviousPrice(const QString& bukkenNo) {
    bool ok = false;
    // The trimmed text must be a number as a whole, or there is no previous price. The number is
    // then bound as a parameter and doesn't become part of the statement's text.
    const qint64 no = bukkenNo.trimmed().toLongLong(&ok);
    if (!ok)
        return kDash;
    ldb::Database db;
    // Stands outside the try block, so a failure to open the database goes to the caller, while a
    // failing query or read below only yields "---".
    mShellKt::OpenMainDatabase(db);
    // Declared before the try block so that CloseObjects can reach the recordset after a failure
    // as well.
    ldb::Recordset rs;
    QString out = kDash;
    try {
        // The highest ID comes first and only that row is read, so the result is the price before
        // the latest recorded change. 85000 with the unit 円 gives "85,000円".
        rs = db.openRecordset(QStringLiteral("SELECT * FROM 価格履歴マスタ WHERE 物件No=? ORDER BY ID DESC"),
                              ldb::RecordsetKind::Snapshot, 0, {no});
        if (!rs.eof()) {
            const double amount = VbConvert::Val(rs.field(QStringLiteral("金額変更前")).text());
            out = VbFormat::Format(amount, u"###,##0") + rs.field(QStringLiteral("単位")).text();
        }
    } catch (const std::exception&) {
        out = kDash;
    }
    mShellKt::CloseObjects(rs, db);
    return out;
}
