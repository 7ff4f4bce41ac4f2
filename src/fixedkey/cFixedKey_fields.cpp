// The last pass of the replacer: keys that name a field of the property SelectBukkenNo
// (ReplaceKey, ReplaceKeyAllSendMailer) or of building touNo (ReplaceKeyTou).
//
// A property key gives the column's text as stored, except the keys of propertyValue
// below, which format amounts, floors, building ages, contract terms and walking times.
// A name that is no column, or a value that cannot be worked out, leaves its key.
#include <QHash>
#include <QSet>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_dates.h"
#include "core/syslib/SysLib_numbers.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/cFixedKey_private.h"
#include "fixedkey/mFixedKey.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

using namespace FixedKeyPrivate;

namespace {

class PropertyRow {
public:
    explicit PropertyRow(ldb::Recordset& rs) : m_rs(rs) {}
    // The column as text (Null as ""); an unknown column raises 3265.
    QString text(QStringView name) const { return m_rs[name].text(); }
    double val(QStringView name) const { return VbConvert::Val(text(name)); }
    ldb::Field field(QStringView name) const { return m_rs[name]; }

private:
    ldb::Recordset& m_rs;
};

// A whole number as the shortest decimal text.
QString str(double v) { return VbFormat::Str(v); }

// "##0.##": at most two decimals, no trailing point.
QString upToTwoDecimals(double v) {
    QString s = VbFormat::Format(v, u"##0.##");
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// The building age of 西暦築年月 with the built date in front: "1998/05 ( 築18年 )".
QString dateWithAge(const PropertyRow& row, QStringView dateColumn) {
    const QString date = row.text(dateColumn);
    if (date.isEmpty())
        return QString();
    return date + SysLib::GetBuildingAgeText(row.text(u"西暦築年月"), QStringLiteral(" ( "), QStringLiteral(" )"), false);
}

// Amounts stored as they are unless 0, which shows the kind's zero text.
const QHash<QString, int>& storedAmountKinds() {
    static const QHash<QString, int> kinds = {
        {QStringLiteral("敷金"), SysLib::kShikikin},     {QStringLiteral("礼金"), SysLib::kReikin},
        {QStringLiteral("保証金"), SysLib::kHosyoukin},  {QStringLiteral("敷引_償却"), SysLib::kShikibiki},
        {QStringLiteral("仲介手数料"), SysLib::kTyuukai}, {QStringLiteral("広告料"), SysLib::kKoukoku}};
    return kinds;
}

// Amounts written as yen texts ("12,000円"; below 0 nothing, 0 the zero text).
const QHash<QString, int>& yenAmountKinds() {
    static const QHash<QString, int> kinds = {
        {QStringLiteral("駐車場料金"), SysLib::kTyuusya}, {QStringLiteral("共益費_管理費"), SysLib::kKanrihi},
        {QStringLiteral("坪管理費"), SysLib::kTsuboKanrihi}, {QStringLiteral("諸費用額1"), SysLib::kSyohiyou},
        {QStringLiteral("諸費用額2"), SysLib::kSyohiyou},   {QStringLiteral("諸費用額3"), SysLib::kSyohiyou},
        {QStringLiteral("諸費用額4"), SysLib::kSyohiyou}};
    return kinds;
}

// The columns a key's value reads besides the column it names.
const QHash<QString, QStringList>& readsBesides() {
    static const QHash<QString, QStringList> reads = {
        {QStringLiteral("面積(坪)"), {QStringLiteral("面積㎡")}},
        {QStringLiteral("築年数"), {QStringLiteral("西暦築年月")}},
        {QStringLiteral("和暦築年月(築年数)"), {QStringLiteral("和暦築年月"), QStringLiteral("西暦築年月")}},
        {QStringLiteral("西暦築年月(築年数)"), {QStringLiteral("西暦築年月")}},
        {QStringLiteral("更新期間"), {QStringLiteral("契約タイプ")}},
        {QStringLiteral("更新料金"), {QStringLiteral("契約タイプ"), QStringLiteral("更新料金単位")}},
        {QStringLiteral("更新料金単位"), {QStringLiteral("契約タイプ")}},
        {QStringLiteral("契約更新期間"), {QStringLiteral("契約タイプ")}},
        {QStringLiteral("契約更新期間ヶ月"), {QStringLiteral("契約タイプ")}},
        {QStringLiteral("フリーレント単位"), {QStringLiteral("フリーレント")}},
        {QStringLiteral("めやす賃料"), {QStringLiteral("めやす表示")}},
        {QStringLiteral("Number"), {QStringLiteral("物件番号")}},
        {QStringLiteral("Price"), {QStringLiteral("賃料")}},
        {QStringLiteral("徒歩_停歩"), {QStringLiteral("徒歩"), QStringLiteral("バス")}}};
    return reads;
}

// The value of a property key; raises an error when the key must stay (no such
// column, a rent that is no number, an amount beyond 32 bits).
QString propertyValue(const PropertyRow& row, const QString& name) {
    if (name == u"物件番号")
        return mShellKt::AddBukkenNoText(row.text(u"物件番号"));
    if (name == u"賃料" || name == u"坪賃料")
        return mShellKt::FormatAmountText(VbConvert::CDbl(row.field(name).value()), QString(), QString(),
                                          QStringLiteral("###,##0"), name == u"坪賃料");
    if (name == u"部屋数") {
        const QString rooms = row.text(name);
        return rooms == u"0" ? QString() : rooms;
    }
    if (name == u"階" || name == u"階迄") {
        const double floor = row.val(name);
        return floor >= 0 ? row.text(name) : QStringLiteral("B") + str(-floor);
    }
    if (name == u"面積(坪)")
        return SysLib::SquareMeterToTsubo(row.text(u"面積㎡")) + QStringLiteral("坪");
    if (name == u"築年数")
        return SysLib::GetBuildingAgeText(row.text(u"西暦築年月"), QString(), QString(), false);
    if (name == u"和暦築年月(築年数)")
        return dateWithAge(row, u"和暦築年月");
    if (name == u"西暦築年月(築年数)")
        return dateWithAge(row, u"西暦築年月");

    if (name == u"契約タイプ")
        return row.val(u"契約タイプ") == 0 ? QStringLiteral("普通借家") : QStringLiteral("定期借家");
    if (name == u"更新期間" || name == u"更新料金" || name == u"更新料金単位") {
        if (row.val(u"契約タイプ") != 0)
            return QString();
        const double v = row.val(name);
        if (name == u"更新期間")
            return v <= 0 ? QString() : str(v) + QStringLiteral("年");
        if (name == u"更新料金単位")
            return row.text(name);
        const QString unit = row.text(u"更新料金単位");
        if (v < 0)
            return QString();
        if (unit == u"円")
            return VbFormat::Format(v, u"###,###,##0");
        if (unit == u"ヶ月")
            return upToTwoDecimals(v);
        return QString();  // no other unit is shown
    }
    if (name == u"契約更新期間" || name == u"契約更新期間ヶ月") {
        if (row.val(u"契約タイプ") != 1)
            return QString();
        const double v = row.val(name);
        if (name == u"契約更新期間")
            return v < 0 ? QString() : str(v) + QStringLiteral("年");
        return v <= 0 ? QString() : str(v) + QStringLiteral("ヶ月");
    }
    if (name == u"フリーレント" || name == u"フリーレント単位")
        return row.val(u"フリーレント") > 0 ? row.text(name) : QString();
    if (name == u"めやす賃料") {
        if (!row.field(u"めやす表示").toBool())
            return QString();
        const double v = row.val(name);
        return v == 0 ? QString() : VbFormat::Format(v, u"###,###,##0") + QStringLiteral("円");
    }
    if (const auto k = storedAmountKinds().constFind(name); k != storedAmountKinds().constEnd()) {
        const QString stored = row.text(name);
        return row.val(name) == 0 ? SysLib::GetZeroText(*k, stored) : stored;
    }
    if (const auto k = yenAmountKinds().constFind(name); k != yenAmountKinds().constEnd())
        return SysLib::FormatYenAmount(std::int32_t(VbConvert::CLng(QVariant(row.val(name)))), false, *k);
    if (name == u"Number")
        return str(row.val(u"物件番号"));
    if (name == u"Price")
        return mShellKt::FormatAmountText(row.val(u"賃料"), QStringLiteral("￥"), QString(), QStringLiteral("###,##0"), false);
    if (name == u"徒歩_停歩") {
        static const QString none = QStringLiteral("&nbsp;");
        if (ConfigSetting.WalkMode != 0)
            return none;
        const double walk = row.val(u"徒歩");
        if (walk <= 0)
            return none;
        return (row.val(u"バス") > 0 ? QStringLiteral(" 停歩") : QStringLiteral(" 徒歩")) + str(walk) + QStringLiteral("分");
    }
    return row.text(name);
}

} // namespace

void cFixedKey::replacePropertyKeys(QString& text, bool keepRecipientKeys) {
    if (m_selectBukkenNo.isEmpty())
        return;
    // Only a whole number reaches the statement; any other text selects no property.
    bool isNumber = false;
    const qint64 number = m_selectBukkenNo.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return;

    const QStringList keys = m_foundKeys;
    ldb::Database& db = database();
    // Only the columns the keys read: a row of every column costs the database layer
    // far more to describe than the rest of a replacement.
    if (m_propertyColumns.isEmpty())
        for (const ldb::FieldDef& f : db.tableDef(QStringLiteral("T_取扱物件")).fields)
            m_propertyColumns.insert(f.name.toCaseFolded(), f.name);
    QStringList columns{QStringLiteral("物件番号")};
    QSet<QString> chosen{QStringLiteral("物件番号")};
    const auto choose = [&](const QString& name) {
        const auto it = m_propertyColumns.constFind(name.toCaseFolded());
        if (it != m_propertyColumns.constEnd() && !chosen.contains(it.key())) {
            chosen.insert(it.key());
            columns << *it;
        }
    };
    for (const QString& key : keys) {
        const QString name = mFixedKey::TrimKeyName(key);
        choose(name);
        for (const QString& other : readsBesides().value(name))
            choose(other);
    }
    QString sql = mFixedKey::MakePropertySql(keys, number, columns);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser closer(rs);
    if (rs.eof()) {
        rs.close();
        // A property under negotiation, contracted or held: its own table and its own costs.
        sql.replace(QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件"));
        sql.replace(QStringLiteral("Q_取扱物件諸費用"), QStringLiteral("Q_不要物件諸費用"));
        rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
        if (rs.eof())
            return;
    }

    const PropertyRow row(rs);
    QStringList recipientKeys;
    if (keepRecipientKeys)
        for (int i = 7; i <= 14; ++i)
            recipientKeys << GetFixedKey(i);
    std::vector<std::pair<QString, QString>> values;
    QSet<QString> done;
    for (const QString& key : keys) {
        // A bulk mail's recipient keys reach the sending unchanged (担当者 is also a column).
        if (done.contains(key) || recipientKeys.contains(key))
            continue;
        done.insert(key);
        try {
            const QString name = mFixedKey::TrimKeyName(key);
            const QString value = propertyValue(row, name);
            // 徒歩_停歩 is the program's own text ("&nbsp;" for none).
            const bool raw = !m_htmlMode || (HtmlColumn(name) && !m_attributeMode) || name == u"徒歩_停歩";
            values.emplace_back(key, raw ? value : forMode(value));
        } catch (...) {
            // the key stays
        }
    }
    putValues(text, values);
}

void cFixedKey::replaceBuildingKeys(QString& text, std::int32_t touNo) {
    ldb::Recordset rs;
    RecordsetCloser closer(rs);
    bool found = false;
    bool columns = false;
    try {
        rs = database().openRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=?"), ldb::RecordsetKind::ForwardOnly,
                                      0, {touNo});
        found = !rs.eof();
        columns = true;
    } catch (...) {
        logSkippedStep(QStringLiteral("cFixedKey.ReplaceBuildingKeys"));
    }
    // On a building page every key left is replaced: by its column, else by nothing
    // (or, keeping unknown keys, left as written).
    std::vector<std::pair<QString, QString>> values;
    QSet<QString> done;
    for (const QString& key : std::as_const(m_foundKeys)) {
        if (done.contains(key))
            continue;
        done.insert(key);
        if (m_keepUnknownBuildingKeys && (!columns || rs.fieldIndex(mFixedKey::TrimKeyName(key)) < 0))
            continue;
        QString value;
        if (found) {
            try {
                const QString name = mFixedKey::TrimKeyName(key);
                const int at = rs.fieldIndex(name);
                if (at >= 0)
                    value = HtmlColumn(name) && !m_attributeMode ? rs[at].text() : forMode(rs[at].text());
            } catch (...) {
                value.clear();
            }
        }
        values.emplace_back(key, value);
    }
    putValues(text, values);
}
