// The placeholders of template texts and their values: company and document keys
// (compared exactly) and the property fields of the frame being drawn (names trimmed).
#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_numbers.h"
#include "core/syslib/SysLib_settings.h"
#include "flyer/cAdvTemplate.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

namespace {

// Text without a leading number, the empty cell included, counts as 0, so the zero branches below
// also handle columns that were never filled.
double number(const QString& text) {
    return VbConvert::Val(text);
}

// A number as its shortest decimal text.
QString asText(double v) {
    return VbFormat::Str(v);
}

// 85000 with the unit "円" gives "85,000円". A negative value shows nothing, and 0 takes the
// configured zero text without the unit.
QString priceText(double value, int kind, const QString& unit) {
    if (value < 0)
        return QString();
    if (value == 0)
        return SysLib::GetZeroText(kind, QStringLiteral("-"));
    return VbFormat::Format(value, u"###,##0") + unit;
}

// Without a unit nothing is shown, even if there is a value. "2" with "ヶ月" gives "2ヶ月", the value
// staying as it was stored; a zero goes through the zero text setting of its kind.
QString depositText(const QString& value, const QString& unit, int kind) {
    if (unit.isEmpty())
        return QString();
    if (number(value) != 0)
        return value + unit;
    return SysLib::GetZeroText(kind, value + unit);
}

QString tsuboText(const QString& area) {
    const double v = number(area);
    if (!(v > 0))
        return QString();
    // The register's factor: an area typed in tsubo shows the same tsubo again.
    return asText(mShellKt::TruncateDecimal(SysLib::SquareMetersToTsubo(v), 2));
}

// Builds "floor/storeys" with "-" for an unknown side. Floor 0 counts as unknown: 0 of 10 storeys
// gives "-" before the slash, and both unknown give "-/-". With floorTo set, the left side is a
// range joined by "～".
QString floorsText(int storeys, int floor, int floorTo) {
    QString part;
    if (floor == 0)
        part = storeys != 0 ? QStringLiteral("-") : QString();
    else if (floorTo == 0)
        part = mShellKt::FormatFloor(floor);
    else
        part = mShellKt::FormatFloor(floor) + QStringLiteral("～") + mShellKt::FormatFloor(floorTo);
    if (storeys != 0)
        return part + u'/' + mShellKt::FormatFloor(storeys);
    return part.isEmpty() ? QStringLiteral("-/-") : part + QStringLiteral("/-");
}

// Any entry other than "要" is shown as it is and hides the fee. Otherwise a fee of 15000 with the
// period "2年" gives "15,000円/2年"; "要" without a fee gives "要加入", and an empty entry without a fee
// gives nothing.
QString insuranceText(const QString& need, const QString& fee, const QString& period) {
    if (need != u"要" && !need.isEmpty())
        return need;
    if (number(fee) > 0)
        return VbFormat::Format(number(fee), u"###,##0") + QStringLiteral("円") +
               (period.isEmpty() ? QString() : u'/' + period);
    return need == u"要" ? QStringLiteral("要加入") : QString();
}

QString parkingText(const QString& fee, const QString& availability) {
    if (fee.isEmpty())
        return availability;
    // An availability that contains "台" (a number of cars) replaces the fee; any other one follows
    // it in brackets, as in "10,000（有）".
    if (!availability.isEmpty() && !availability.contains(u'台'))
        return fee + QStringLiteral("（") + availability + QStringLiteral("）");
    if (availability.contains(u'台'))
        return availability;
    return fee;
}

QString handoverText(const QString& kind, const QString& date) {
    // The date counts only if the kind is empty or "期日指定"; any other kind is shown alone.
    if (date.isEmpty() || (!kind.isEmpty() && kind != u"期日指定"))
        return kind;
    // Compares texts, which sorts like dates only while both are zero-padded yyyy/MM/dd. The
    // current day itself is not yet past and still shows as a date.
    if (Clock::today().toString(QStringLiteral("yyyy/MM/dd")) > date)
        return QStringLiteral("即時");
    const QDate d = QDate::fromString(date.left(10), QStringLiteral("yyyy/MM/dd"));
    const QString era = d.isValid() ? VbFormat::Format(d, u"gggee") : date;
    // The month and the day are cut from fixed places in the text, characters 6 and 7 and the last
    // two, so they rely on the same yyyy/MM/dd form.
    return era + QStringLiteral("年") + date.mid(5, 2) + QStringLiteral("月") + mShellKt::GetJunText(date.right(2));
}

// Zero and negative numbers give an empty text, so callers can use isEmpty() as the test for "no
// value".
QString positive(double v, const QString& unit = {}) {
    return v > 0 ? asText(v) + unit : QString();
}

} // namespace

bool cAdvTemplate::GetFixedKeyFromText(const QString& text, QStringList& keys) const {
    // The match is lazy, so "[[ %a% ]][[ %b% ]]" gives two keys and not one long one. The captured
    // text keeps its brackets, which keyValue needs for its exact lookup.
    static const QRegularExpression kKey(QStringLiteral("\\[\\[ %.*?% \\]\\]"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::MultilineOption);
    keys.clear();
    for (auto it = kKey.globalMatch(text); it.hasNext();)
        keys << it.next().captured(0);
    return !keys.isEmpty();
}

QString cAdvTemplate::ResolveContent(const QString& text) const {
    QString out = text;
    QStringList keys;
    if (GetFixedKeyFromText(text, keys)) {
        for (const QString& key : keys)
            if (out.contains(key))
                out.replace(key, keyValue(key));
    }
    // Drops one closing line break, so a text ending in "[[ %改行% ]]" does not gain an empty last
    // line.
    if (out.endsWith(QStringLiteral("\r\n")))
        out.chop(2);
    return out;
}

// Tries the fixed keys first, on the whole text with brackets and blanks. "[[ %会社名 % ]]" with an
// extra blank misses there, is trimmed and tried as a property name, and gives "".
QString cAdvTemplate::keyValue(const QString& key) const {
    enum Fixed { Company, Address, Tel, Fax, Email, Url, License, Member1, Member2, Member3, Deadline, DeadlineHeader,
                 Title, Logo, Back, DebugPhoto, DebugPlan };
    static const QHash<QString, int> kFixed = {
        {QStringLiteral("[[ %会社名% ]]"), Company},         {QStringLiteral("[[ %会社住所% ]]"), Address},
        {QStringLiteral("[[ %会社TEL% ]]"), Tel},            {QStringLiteral("[[ %会社FAX% ]]"), Fax},
        {QStringLiteral("[[ %会社EMAIL% ]]"), Email},        {QStringLiteral("[[ %会社URL% ]]"), Url},
        {QStringLiteral("[[ %免許% ]]"), License},           {QStringLiteral("[[ %会員1% ]]"), Member1},
        {QStringLiteral("[[ %会員2% ]]"), Member2},          {QStringLiteral("[[ %会員3% ]]"), Member3},
        {QStringLiteral("[[ %有効期限% ]]"), Deadline},      {QStringLiteral("[[ %有効期限ヘッダ% ]]"), DeadlineHeader},
        {QStringLiteral("[[ %タイトル% ]]"), Title},         {QStringLiteral("[[ %ロゴ% ]]"), Logo},
        {QStringLiteral("[[ %背景% ]]"), Back},              {QStringLiteral("[[ %デバッグ写真% ]]"), DebugPhoto},
        {QStringLiteral("[[ %デバッグ間取% ]]"), DebugPlan},
    };
    const ConfigSettingType& c = ConfigSetting;
    switch (kFixed.value(key, -1)) {
    case Company: return c.Company;
    case Address: return c.Address;
    case Tel: return c.Tel;
    case Fax: return c.Fax;
    case Email: return c.Email;
    case Url: return c.URL;
    case License: return c.License;
    case Member1: return c.Member[0];
    case Member2: return c.Member[1];
    case Member3: return c.Member[2];
    case Deadline: return m_deadlineDate;
    case DeadlineHeader: return m_deadlineDate.isEmpty() ? QString() : QStringLiteral("有効期限：");
    case Title: return m_titleCaption;
    case Logo: return SysLib::GetLogoPath(true);
    case Back: return m_folder + QStringLiteral("BackImage.jpg");
    case DebugPhoto: return m_folder + QStringLiteral("DPicture.jpg");
    case DebugPlan: return m_folder + QStringLiteral("DMadori.jpg");
    default: break;
    }
    // Without a current frame row property keys give "", while the company and document keys above
    // still work.
    if (m_currentRow < 0)
        return QString();
    QString name = key;
    name.remove(u'[').remove(u']').remove(u'%');
    // Blanks only (as the stored templates were trimmed), not the ideographic space.
    while (name.startsWith(u' '))
        name.remove(0, 1);
    while (name.endsWith(u' '))
        name.chop(1);
    return propertyValue(name);
}

QString cAdvTemplate::cell(const QString& columnName) const {
    const FrameTable& t = m_frames[static_cast<size_t>(m_frameType)];
    // Row 0 holds the column headers, so the first usable row is 1. A row outside the table reads
    // as empty instead of failing.
    if (m_currentRow < 1 || m_currentRow >= static_cast<int>(t.rows.size()))
        return QString();
    return t.rows[static_cast<size_t>(m_currentRow)].value(column(columnName));
}

// Tests the names one after another and returns at the first match; a name that matches nothing
// gives "". Several names are computed from other columns, so a placeholder need not be a column
// itself.
QString cAdvTemplate::propertyValue(const QString& name) const {
    const auto n = [this](const QString& c) { return number(cell(c)); };
    const auto whole = [&n](const QString& c) { return static_cast<int>(VbConvert::roundHalfEven(n(c))); };
    const bool yen = name.endsWith(QStringLiteral("(円)"));
    // "賃料(円)" becomes the base "賃料" with the unit "円". Just the price list below uses the base;
    // the later tests compare the full name.
    const QString base = yen ? name.chopped(3) : name;
    const QString unit = yen ? QStringLiteral("円") : QString();
    const struct {
        const char16_t* name;
        int kind;
    } prices[] = {{u"賃料", SysLib::kChinryo}, {u"坪賃料", SysLib::kTsuboChinryo},
                  {u"坪管理費", SysLib::kTsuboKanrihi}, {u"共益費_管理費", SysLib::kKanrihi}};
    for (const auto& p : prices)
        if (base == QStringView(p.name))
            return priceText(n(base), p.kind, unit);
    const struct {
        const char16_t* name;
        int kind;
    } deposits[] = {{u"敷金", SysLib::kShikikin}, {u"礼金", SysLib::kReikin}, {u"保証金", SysLib::kHosyoukin}};
    for (const auto& d : deposits)
        if (name == QStringView(d.name))
            return depositText(cell(name), cell(name + QStringLiteral("単位")), d.kind);
    if (name == u"敷引_償却") {
        // "実費" stands in the unit column and replaces the amount, so it has to be tested before
        // depositText would append it to the value.
        if (cell(QStringLiteral("敷引_償却単位")) == u"実費")
            return QStringLiteral("実費");
        return depositText(cell(name), cell(QStringLiteral("敷引_償却単位")), SysLib::kShikibiki);
    }
    const QString area = QStringLiteral("面積㎡");
    if (name == area)
        return n(area) > 0 ? cell(area) : QString();
    if (name == u"面積㎡(㎡)")
        return n(area) > 0 ? cell(area) + QStringLiteral("㎡") : QString();
    if (name == u"面積㎡(坪)")
        return n(area) > 0 ? tsuboText(cell(area)) + QStringLiteral("坪") : QString();
    if (name == u"階建詳細")
        return floorsText(whole(QStringLiteral("階建")), whole(QStringLiteral("階")), whole(QStringLiteral("階迄")));
    if (name == u"保険料")
        return insuranceText(cell(QStringLiteral("火災保険")), cell(QStringLiteral("火災保険料")),
                             cell(QStringLiteral("保険期間")).trimmed());
    if (name == u"タイプ")
        return mShellKt::ExpandTypeName(cell(name));
    if (name == u"種目名")
        return mShellKt::GetParkingText(static_cast<int>(VbConvert::Fix(n(QStringLiteral("種別")))),
                                        cell(QStringLiteral("種目コード")), false);
    if (name == u"築年月") {
        const QString built = cell(QStringLiteral("和暦築年月"));
        // "築" is added only when a date exists, so an empty one does not leave the suffix standing
        // alone.
        return built.isEmpty() ? mShellKt::WarekiToText(QString()) : mShellKt::WarekiToText(built) + QStringLiteral("築");
    }
    if (name == u"引渡詳細")
        return handoverText(cell(QStringLiteral("引渡時期")).trimmed(), cell(QStringLiteral("引渡年月")).trimmed());
    if (name == u"部屋数間取")
        return n(QStringLiteral("部屋数")) > 0 && !cell(QStringLiteral("間取")).isEmpty()
                   ? cell(QStringLiteral("部屋数")) + cell(QStringLiteral("間取"))
                   : QString();
    for (const char16_t* word : {u"バス", u"徒歩", u"距離"}) {
        const QString w = QString::fromUtf16(word);
        // Gives the bare label word, and only when its number is above 0, so a label placed apart
        // from its number disappears together with it.
        if (name == w + QStringLiteral("テキスト"))
            return n(w) > 0 ? w : QString();
    }
    for (const char16_t* c : {u"バス", u"バス2", u"バス3", u"徒歩", u"徒歩2", u"徒歩3", u"距離", u"距離2", u"距離3"}) {
        const QString col = QString::fromUtf16(c);
        if (name == col)
            return positive(n(col));
        // The unit must suit the column: "徒歩(分)" with 7 gives "7分", while "距離(分)" matches nothing
        // and ends as "". Distances use "(ｍ)" with the full-width letter.
        if (name == col + QStringLiteral("(分)") && !col.startsWith(QStringLiteral("距離")))
            return positive(n(col), QStringLiteral("分"));
        if (name == col + QStringLiteral("(ｍ)") && col.startsWith(QStringLiteral("距離")))
            return positive(n(col), QStringLiteral("ｍ"));
    }
    if (name == u"物件番号")
        return mShellKt::AddBukkenNoText(cell(name));
    if (name == u"物件コード")
        return cell(name);
    if (name == u"建物構造")
        return TextConvert::toNarrow(cell(name));
    if (name == u"駐車場情報")
        return parkingText(priceText(n(QStringLiteral("駐車場料金")), SysLib::kTyuusya, QString()),
                           cell(QStringLiteral("駐車場在否")));
    if (name == u"特色") {
        const QString v = cell(name);
        return v.isEmpty() ? QString() : QStringLiteral("■") + QString(v).replace(u'、', QStringLiteral("　■"));
    }
    for (const char16_t* c : {u"沿線", u"駅名", u"住所1", u"取引態様", u"向き", u"現況", u"号室", u"契約期間", u"更新料"})
        if (name == QStringView(c))
            return cell(name);
    if (name == u"最寄種別")
        return cell(QStringLiteral("バス停種別")).trimmed();
    if (name == u"最寄情報") {
        const QString text = cell(QStringLiteral("バス停名")).trimmed() + QStringLiteral("より") +
                             cell(QStringLiteral("バス停手段")).trimmed();
        // With neither a stop nor a means of travel only the joining word is left, and that counts
        // as empty. Otherwise "駅前", "徒歩" and "5" give "駅前より徒歩5分".
        if (text == u"より")
            return QString();
        const QString minutes = cell(QStringLiteral("バス停時間")).trimmed();
        return number(minutes) > 0 ? text + (minutes + QStringLiteral("分")).trimmed() : text;
    }
    if (name == u"物件名")
        return cell(name).trimmed();
    if (name == u"バス徒歩距離") {
        const QString bus = positive(n(QStringLiteral("バス"))), walk = positive(n(QStringLiteral("徒歩"))),
                      distance = positive(n(QStringLiteral("距離")));
        // Bus and walk together read as "バス10分 停歩3分", the walk being the one from the stop. The
        // distance is used only when both of them are missing.
        if (!bus.isEmpty() && !walk.isEmpty())
            return QStringLiteral("バス") + bus + QStringLiteral("分 停歩") + walk + QStringLiteral("分");
        if (!bus.isEmpty())
            return QStringLiteral("バス") + bus + QStringLiteral("分");
        if (!walk.isEmpty())
            return QStringLiteral("徒歩") + walk + QStringLiteral("分");
        return distance.isEmpty() ? QString() : QStringLiteral("距離") + distance + QStringLiteral("ｍ");
    }
    if (name == u"改行")
        return QStringLiteral("\r\n");
    // Matches by prefix, so any name starting with "写真" or "間取" arrives in pictureValue, where a
    // number without a slot raises an error instead of giving "".
    if (name.startsWith(QStringLiteral("写真")) || name.startsWith(QStringLiteral("間取")) || name == u"地図")
        return pictureValue(name);
    return QString();
}

QString cAdvTemplate::pictureValue(const QString& name) const {
    // The no-image picture under the name it is shipped with (file names are case-sensitive here).
    const QString noImage = ImageObject().programFolder() + ImageObject().JPEGSourcePath() + QStringLiteral("noimage.bmp");
    if (!m_pictureData)
        return noImage;
    int slot = -1;
    // Maps the name to an index of the flag lists: 地図 is 9, 写真1-5 are 4-8, 写真6-20 are 13-27, 間取1-2
    // are 1-2 and 間取3-4 are 11-12. For example, 写真6 gives 6 + 7 = 13.
    if (name == u"地図") {
        slot = 9;
    } else {
        const double v = number(name.mid(2));
        const int k = static_cast<int>(v);
        const bool photo = name.startsWith(QStringLiteral("写真"));
        // The test v == k refuses fractions such as "写真1.5". A name without a number reads as 0,
        // which no range accepts, so the slot stays -1.
        if (v == k && photo && k >= 1 && k <= 5)
            slot = k + 3;
        else if (v == k && photo && k >= 6 && k <= 20)
            slot = k + 7;
        else if (v == k && !photo && k >= 1 && k <= 2)
            slot = k;
        else if (v == k && !photo && k >= 3 && k <= 4)
            slot = k + 8;
    }
    // Both lists are indexed by the slot, so both must reach it; 写真20 needs 28 entries in each.
    if (slot < 0 || slot >= m_publish.size() || slot >= m_member.size())
        throw VbError(9, VbError::describe(9), QStringLiteral("cAdvTemplate"));
    const PublishFlag publish = slot == 9 ? PublishFlag::No : m_publish[slot];
    // From here on this local hides the helper number(), which is why the next line calls
    // VbConvert::Val directly.
    const qint32 number = static_cast<qint32>(VbConvert::Fix(VbConvert::Val(cell(QStringLiteral("物件番号")))));
    const qint32 cls = static_cast<qint32>(VbConvert::Fix(VbConvert::Val(cell(QStringLiteral("物件分類")))));
    const QString path = ImageObject().ImagePath(number, slot, cls, publish, m_member[slot]);
    // The native form serves only for the test; the path is returned unconverted because
    // drawPictureFile converts it itself.
    if (QFileInfo(AppEnv::nativePath(path)).isFile())
        return path;
    // If the substitute picture is missing as well, the empty result makes drawPictureFile draw
    // nothing.
    return QFileInfo(AppEnv::nativePath(noImage)).isFile() ? noImage : QString();
}
