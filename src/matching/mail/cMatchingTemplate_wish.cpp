// The wish conditions block of a customer matching mail: one display text per condition
// of the stored wish (BuildKibouBlock) and the block template filled with them
// (ReplaceKibouKeys).
//
// A condition that is not set reads "---"; a range is lower end, "～", upper end, an
// unset end one blank, and a range with neither end "---". Line and station names come
// from the line cache addressed by the stored numbers; a number beyond the cache counts
// as a missing name. A built year-month is written with the era of its 10th day
// ("H17/04"); month 00 (no month chosen) gives the era letter and year of that year's
// January 10th alone ("H17").
#include "matching/mail/cMatchingTemplate.h"

#include <cmath>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "matching/wish/mMatchingHelper_names.h"
#include "platform/db/Recordset.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/Html.h"
#include "matching/mail/WholeNumber.h"

namespace {

const QString kDash = QStringLiteral("---");
// Also the mark by which range recognises an unset end. Functions that deliver a range end must
// return exactly this blank, or "---" would not appear for a range with neither end.
const QString kUnset = QStringLiteral(" ");
const QString kTilde = QStringLiteral("\uFF5E");

// The order is the index into m_wish and must equal the order of WishKeyNames, since KibouText and
// ReplaceKibouKeys find a text by the position of its name. A new entry needs the same place in
// both, and the step range in ReplaceKibouKeys has to grow with it.
enum WishText {
    kSyumoku, kEnsen, kEki, kBus, kWalkDistance, kAddress, kRent, kTsuboRent, kFloor, kType, kMadori,
    kArea, kBuilt, kAge, kElementary, kJunior, kWalkDistanceHeader, kKubun, kPoints, kTokusen, kTokusyoku
};

QString htmlText(const QString& value) {
    QString out = value.toHtmlEscaped();
    out.replace(u'\'', QStringLiteral("&#39;"));
    return out;
}

QString keyOf(const QString& name) { return QStringLiteral("[[ %") + name + QStringLiteral("% ]]"); }

// lower "～" upper; " ～ " (neither end set) becomes "---".
QString range(const QString& lower, const QString& upper) {
    // A lower end of "￥50,000" with no upper end gives "￥50,000～ ", keeping the blank.
    const QString out = lower + kTilde + upper;
    return out == kUnset + kTilde + kUnset ? kDash : out;
}

QString plain(const QString& text) { return text.isEmpty() ? kDash : text; }
QString plainNumber(double n) { return VbFormat::Str(n); }
// Money is shown with the full-width yen sign, as every money text of the program.
QString amount(double n) { return QStringLiteral("￥") + VbFormat::Format(n, u"###,##0"); }

// A stored whole number (kind, line, station, floor plan); beyond 32 bits it counts as unset.
qint64 whole(double n) {
    // The test for finite numbers is needed because NaN would pass the size comparison. -1 stands
    // for unset, so callers treat 0 as a real number and only negative ones as missing.
    if (!std::isfinite(n) || std::fabs(n) > 2147483647.0)
        return -1;
    return std::llround(n);
}

// A built year-month "yyyy/mm" in the era form "gee/mm" of its 10th day.
QString eraMonth(const QString& stored) {
    const QString text = Html::NullToZenSpace(stored);
    // "yyyy/00" would be no valid date once a day is added, so it is caught before the conversion
    // below.
    if (text.size() == 7 && text.mid(4, 3) == QStringLiteral("/00")) {
        bool ok = false;
        const int year = text.left(4).toInt(&ok);
        if (ok && QDate(year, 1, 10).isValid())
            return VbFormat::Format(QDate(year, 1, 10), u"gee");
    }
    // The day decides the era in a month where eras change: "1989/01" is read as 1989/01/10, which
    // lies in Heisei (from 8 January), so it gives "H01/01". The first of the month would still
    // fall in Shōwa.
    const auto date = VbDate::CDate(text + QStringLiteral("/10"));
    if (!date)
        throw VbError(13, QStringLiteral("型が一致しません。"));
    return VbFormat::Format(date->date(), u"gee/mm");
}

QString floorWish(const QString& code) {
    if (code == QStringLiteral("1")) return QStringLiteral("地下");
    if (code == QStringLiteral("2")) return QStringLiteral("１階");
    if (code == QStringLiteral("3")) return QStringLiteral("２階");
    if (code == QStringLiteral("4")) return QStringLiteral("３階以上");
    if (code == QStringLiteral("5")) return QStringLiteral("複数階");
    // An empty or unknown code reads as no wish.
    return kDash;
}


} // namespace

const QStringList& cMatchingTemplate::WishKeyNames() {
    static const QStringList names = {
        QStringLiteral("希望種目"), QStringLiteral("希望沿線名"), QStringLiteral("希望駅名"), QStringLiteral("希望バス"),
        QStringLiteral("希望徒歩距離"), QStringLiteral("希望住所"), QStringLiteral("希望賃料"), QStringLiteral("希望坪賃料"),
        QStringLiteral("希望階数"), QStringLiteral("希望タイプ"), QStringLiteral("希望間取"), QStringLiteral("希望面積"),
        QStringLiteral("希望築年月"), QStringLiteral("希望築年数"), QStringLiteral("希望小学校区"), QStringLiteral("希望中学校区"),
        QStringLiteral("希望徒歩距離ヘッダ"), QStringLiteral("希望区分"), QStringLiteral("希望評価点"), QStringLiteral("希望特選"),
        QStringLiteral("希望特色")};
    return names;
}

QString cMatchingTemplate::KibouText(const QString& name) const {
    const qsizetype i = WishKeyNames().indexOf(name);
    // Relies on m_wish having one entry per name. BuildKibouBlock sets it to that size before
    // anything else, so it has to run before this method and ReplaceKibouKeys.
    return i < 0 ? QString() : m_wish.at(i);
}

void cMatchingTemplate::BuildKibouBlock() {
    // Without a wish every text is empty; the header reads "距離" since its distance
    // text is not "---".
    m_wish = QStringList(kWishTexts, QString());
    m_wish[kWalkDistanceHeader] = QStringLiteral("距離");
    // The numbers reach the statement only as numbers; other texts find no wish.
    const std::optional<qint64> cust = MatchingMail::wholeNumber(CustNo);
    const std::optional<qint64> wish = MatchingMail::wholeNumber(KibouNo);
    if (!cust || !wish)
        return;

    cRoomConverter rooms;
    rooms.setDatabase(m_db);
    // The floor plan names must be read before GetMadoriText is used below. This happens only once
    // both numbers are known to be usable.
    rooms.ReadMadori();

    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客希望管理")) +
                                               QStringLiteral(" WHERE 顧客番号=? AND 希望番号=?"),
                                           ldb::RecordsetKind::Snapshot, 0, {*cust, *wish});
    // Closes the recordset on every way out, including the early return and the exceptions
    // eraMonth may throw.
    RecordsetCloser close(rs);
    if (rs.eof())
        return;

    const auto text = [&rs](const char16_t* column) { return rs.field(QString::fromUtf16(column)).text(); };
    const auto number = [&](const char16_t* column) { return VbConvert::Val(text(column)); };

    const qint64 kind = whole(number(u"物件種別"));
    // The texts are collected here and handed to m_wish only at the end. If a step throws, m_wish
    // keeps the empty texts set above and no half-filled wish is shown.
    QStringList w(kWishTexts, QString());

    w[kSyumoku] = plain(mShellKt::GetSyumokuText(static_cast<int>(kind), text(u"種目コード"), true));

    const qint64 line = whole(number(u"沿線番号"));
    // Stays null for a number beyond the cache. The line name then reads "---", and both station
    // ends are blank, which makes the station range "---" too.
    const EnsenItem* lineItem = line > -1 && line < ConfigSetting.Ensen.size() ? &ConfigSetting.Ensen.at(line) : nullptr;
    if (line > -1) {
        w[kEnsen] = plain(lineItem ? lineItem->Name : QString());
        const auto station = [&](const char16_t* column) -> QString {
            const qint64 no = whole(number(column));
            if (no <= -1 || !lineItem || no >= lineItem->Stations.size())
                return kUnset;
            const QString name = lineItem->Stations.at(no).Name;
            return name.isEmpty() ? kUnset : name;
        };
        w[kEki] = range(station(u"駅番号min"), station(u"駅番号max"));
    } else {
        w[kEnsen] = kDash;
        // Without a line the station text is empty, not "---": station numbers mean something only
        // within a line.
        w[kEki] = QString();
    }

    const auto amountEnd = [&](const char16_t* column) {
        const double n = number(column);
        // 0 counts as no limit. 50000 and 80000 give "￥50,000～￥80,000".
        return n > 0 ? amount(n) : kUnset;
    };
    w[kRent] = range(amountEnd(u"賃料min"), amountEnd(u"賃料max"));
    w[kTsuboRent] = range(amountEnd(u"坪賃料min"), amountEnd(u"坪賃料max"));

    // Kind 2 has neither a floor plan nor, further down, a building date, whatever the row holds.
    if (kind == 2) {
        w[kMadori] = kDash;
    } else {
        const auto madoriEnd = [&](const char16_t* column) {
            const qint64 code = whole(number(column));
            // Code 0 is a valid floor plan here, unlike the amounts, where 0 means unset.
            return code >= 0 ? rooms.GetMadoriText(static_cast<int>(code)) : kUnset;
        };
        w[kMadori] = range(madoriEnd(u"間取min"), madoriEnd(u"間取max"));
    }

    w[kType] = plain(text(u"タイプ"));
    w[kKubun] = plain(text(u"区分"));
    w[kBus] = plain(text(u"バス"));
    w[kAddress] = plain(text(u"住所"));
    w[kElementary] = plain(text(u"小学校区"));
    w[kJunior] = plain(text(u"中学校区"));

    const QString unit = text(u"面積単位");
    const auto areaEnd = [&](const char16_t* column) -> QString {
        const double n = number(column);
        if (n <= 0)
            return kUnset;
        // The area is stored in square metres and converted only when the wish was given in 坪. 50
        // with the unit ㎡ gives "50平米"; any other unit is appended as stored.
        const QString figure = unit == QStringLiteral("坪") ? SysLib::SquareMeterToTsubo(plainNumber(n)) : plainNumber(n);
        return figure + (unit == QStringLiteral("㎡") ? QStringLiteral("平米") : unit);
    };
    w[kArea] = range(areaEnd(u"面積min"), areaEnd(u"面積max"));

    w[kFloor] = floorWish(text(u"階数min"));

    if (kind == 2) {
        w[kBuilt] = kDash;
    } else {
        const auto builtEnd = [&](const char16_t* column) {
            const QString t = text(column);
            // Empty text must not reach eraMonth, which throws on text it cannot read as a date.
            return t.isEmpty() ? kUnset : eraMonth(t);
        };
        w[kBuilt] = range(builtEnd(u"築年月min"), builtEnd(u"築年月max"));
    }

    const double age = number(u"築年数");
    // 0 is a real wish for a building less than a year old; only a negative number means none. 5
    // gives "築5年".
    w[kAge] = age == 0 ? QStringLiteral("築1年未満") : age > 0 ? QStringLiteral("築") + plainNumber(age) + QStringLiteral("年") : kDash;

    const double walk = number(u"徒歩max");
    const double distance = number(u"距離");
    const QString walkText = walk >= 0 ? plainNumber(walk) + QStringLiteral("分以下") : kDash;
    const QString distanceText = distance >= 0 ? plainNumber(distance) + QStringLiteral("ｍ以内") : kDash;
    // A distance takes precedence over a walking time, and 0 counts as set for both. Distance 800
    // gives "800ｍ以内"; distance -1 with 10 minutes gives "10分以下".
    w[kWalkDistance] = distanceText != kDash ? distanceText : walkText;
    // Follows the same choice as the text, so caption and figure agree. With neither set it reads
    // 徒歩.
    w[kWalkDistanceHeader] = distanceText == kDash ? QStringLiteral("徒歩") : QStringLiteral("距離");

    const auto pointEnd = [&](const char16_t* column) {
        const double n = number(column);
        return n > 0 ? plainNumber(n) : kUnset;
    };
    w[kPoints] = range(pointEnd(u"評価点min"), pointEnd(u"評価点max"));

    // Cannot cut anything off, because whole returns only numbers that fit 32 bits.
    const auto kindInt = static_cast<std::int32_t>(kind);
    w[kTokusen] = plain(mMatchingHelper::GetCodeNames(kindInt, mMatchingHelper::SpecialsList,
                                                      VbString::Trim(text(u"特選コード")), m_db));
    w[kTokusyoku] = plain(mMatchingHelper::GetCodeNames(kindInt, mMatchingHelper::FeaturesList,
                                                        VbString::Trim(text(u"特色コード")), m_db));
    m_wish = w;
}

QString cMatchingTemplate::ReplaceKibouKeys(const QString& text) {
    const bool html = !textmode;
    // Colours are filled in only for style 2 in HTML mode. Otherwise their keys are replaced by
    // empty text, so no key mark stays in the mail.
    const bool colours = TempStyle == 2 && !textmode;
    const HpPageSetting& hp = HpKyojyu[0];
    const auto value = [html](const QString& v) { return html ? htmlText(v) : v; };
    const auto colour = [&](const QString& c) { return colours ? htmlText(c) : QString(); };

    QString out = text;
    // Each step handles one key, and numbers without a case leave the key empty and change
    // nothing. The loop ends early once HasFixedKey finds no key left in the text.
    for (int step = 5; step <= 51; ++step) {
        if (!HasFixedKey(out))
            break;
        QString key;
        QString v;
        switch (step) {
        case 5: key = QStringLiteral("希望条件ヘッダ背景色"); v = colour(hp.EkiTitle.BackColor); break;
        case 6: key = QStringLiteral("希望条件背景色"); v = colour(hp.EkiOddLine.BackColor); break;
        case 9: key = QStringLiteral("希望条件ヘッダ文字色"); v = colour(hp.EkiTitle.FontColor); break;
        case 10: key = QStringLiteral("希望条件文字色"); v = colour(hp.EkiOddLine.FontColor); break;
        case 11: key = QStringLiteral("自メールアドレス"); v = value(ConfigSetting.Email); break;
        case 15: key = QStringLiteral("沿線名ヘッダ"); v = value(ConfigSetting.TrainNm); break;
        case 16: key = QStringLiteral("駅名ヘッダ"); v = value(ConfigSetting.StationNm); break;
        case 17:
            key = QStringLiteral("物件番号ヘッダ");
            v = ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
            break;
        default:
            // Steps 30 to 50 are the 21 wish texts: step 30 is index 0 (希望種目), step 50 index 20
            // (希望特色).
            if (step >= 30 && step <= 50) {
                key = WishKeyNames().at(step - 30);
                v = value(m_wish.at(step - 30));
            }
        }
        if (!key.isEmpty())
            out.replace(keyOf(key), v, Qt::CaseSensitive);
    }
    // Has to come last, so that it meets only the keys no step has replaced.
    return ClearFixedKeys(out);
}
