#include "agent/fax/FaxAgentValues.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_dates.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/db/LikePattern.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"

namespace FaxValues {

namespace {

// The "###,###" text (zeroShown false) or the "###,##0" text (true) of a column text:
// groups of three, the stored decimals of a fraction, "" (or "0") for zero; an empty
// text stays empty and a text that is no number comes back unchanged.
QString numberText(const QString& text, bool zeroShown) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok)
        return text;
    if (n == 0)
        return zeroShown ? QStringLiteral("0") : QString();
    QString decimals;
    if (n != std::trunc(n)) {
        const qsizetype point = t.indexOf(u'.');
        decimals = point < 0 ? QString() : t.mid(point + 1);
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
    }
    const qint64 whole = qint64(std::trunc(std::fabs(n)));
    QString ip = QString::number(whole);
    for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
        ip.insert(i, u',');
    if (whole == 0 && !decimals.isEmpty() && !zeroShown)
        ip.clear();
    return (n < 0 ? QStringLiteral("-") : QString()) + ip + (decimals.isEmpty() ? QString() : u'.' + decimals);
}

QString zeroRule(const QString& v, const QString& unit, int kind) {
    if (!unit.isEmpty() && NumberOf(v) == 0)
        return SysLib::GetZeroText(kind, v + unit);
    return v + unit;
}

QString signRule(const QString& v, const QString& unit) {
    const double n = NumberOf(QString(v).remove(u','));
    return n > 0 ? v + unit : n == 0 ? QStringLiteral("-") : QString();
}

QString dateText(const QVariant& value, const QString& text) {
    if (text.isEmpty())
        return QString();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy/MM/dd"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    for (const char* f : {"yyyy/M/d", "yyyy-M-d", "yyyy/M/d H:m:s", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(text.trimmed(), QString::fromLatin1(f));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyy/MM/dd"));
    }
    return text;
}

QString columnItem(const FaxRecord& r, const QString& key, bool office) {
    const auto t = [&r](const QString& name) { return r.text(name); };
    const auto n = [&r](const QString& name) { return NumberOf(r.text(name)); };
    const auto in = [&key](std::initializer_list<const char16_t*> keys) {
        for (const char16_t* k : keys)
            if (key == QStringView(k))
                return true;
        return false;
    };
    const QString text = t(key);
    const double number = NumberOf(text);
    const bool parking = int(n(u"種別"_qs)) == 2;
    // V and U, joined as "V then U" unless a rule says otherwise.
    QString v, u;
    const auto joined = [&v, &u] { return v.isEmpty() ? QString() : v + u; };

    if (key == u"物件番号")
        return office ? mShellKt::AddMoneyUnit(text) : text;
    if (key == u"賃料" || key == u"坪賃料") {
        const QString hashed = numberText(text, false);
        if (!office) {
            v = hashed;
        } else if (key == u"坪賃料" && parking) {
            v.clear();
        } else {
            v = mShellKt::FormatAmountText(NumberOf(QString(hashed).remove(u',')), QString(), QString(),
                                           QStringLiteral("###,##0"), key == u"坪賃料");
        }
        if (v.isEmpty())
            return QString();
        const bool zeroText = office && ldb::LikePattern::matches(v, ConfigSetting.ChangingChinryo, Qt::CaseSensitive);
        return v == u"-" || zeroText ? v : v + u'円';
    }
    if (in({u"徒歩", u"徒歩2", u"徒歩3", u"バス", u"バス2", u"バス3"})) {
        v = number <= 0 ? QString() : numberText(text, false);
        u = QStringLiteral("分");
        return joined();
    }
    if (in({u"車", u"車2", u"車3", u"距離", u"距離2", u"距離3"})) {
        v = number <= -1 ? QString() : numberText(text, false);
        u = key.startsWith(u"車") ? QStringLiteral("分") : QStringLiteral("ｍ");
        return joined();
    }
    if (key == u"物件分類")
        return GetBunruiName(int(number));
    const struct {
        std::initializer_list<const char16_t*> keys;
        const char16_t* unit;
    } hashedUnits[] = {{{u"面積㎡", u"土地面積", u"建物面積", u"バルコニ面積"}, u"㎡"},
                       {{u"年間収入"}, u"万円"},
                       {{u"建ぺい率1", u"建ぺい率2", u"容積率1", u"容積率2"}, u"％"},
                       {{u"借地期間年"}, u"年"},
                       {{u"借地期間月"}, u"ヶ月"},
                       {{u"地上階", u"地下階", u"階建"}, u""}};
    for (const auto& h : hashedUnits)
        for (const char16_t* k : h.keys)
            if (key == QStringView(k)) {
                v = numberText(text, false);
                u = QString::fromUtf16(h.unit);
                return joined();
            }
    if (key == u"入居費用" || key == u"火災保険料") {
        v = key == u"火災保険料" && parking ? QString() : numberText(text, false);
        return v.isEmpty() ? QString() : v == u"-" ? v : v + u'円';
    }
    if (key == u"総戸数") {
        v = numberText(text, false);
        u = parking ? QStringLiteral("区画") : QStringLiteral("戸");
        return joined();
    }
    if (in({u"幅員1", u"幅員2", u"幅員3", u"幅員4", u"接面1", u"接面2", u"接面3", u"接面4"})) {
        v = numberText(text, false);
        return v.isEmpty() ? QString() : signRule(v, QStringLiteral("ｍ"));
    }
    const struct {
        const char16_t* key;
        const char16_t* unitColumn;
        int zeroKind;
    } units[] = {{u"礼金", u"礼金単位", 1},     {u"敷金", u"敷金単位", 0},         {u"保証金", u"保証金単位", 2},
                 {u"敷引_償却", u"敷引_償却単位", 3}, {u"手数料", u"手数料単位", -1}, {u"調整費用", u"調整費用単位", -1}};
    for (const auto& e : units)
        if (key == QStringView(e.key)) {
            v = numberText(text, true);
            u = t(QString::fromUtf16(e.unitColumn));
            // No amount stored: nothing, not even the unit 実費.
            if (v.isEmpty())
                return QString();
            if (key == u"敷引_償却" && u == u"実費")
                return u;
            return e.zeroKind < 0 ? v + u : zeroRule(v, u, e.zeroKind);
        }
    if (key == u"更新料")
        return numberText(text, true);
    if (in({u"修繕積立費", u"駐車場月額", u"借地料", u"私道面積"})) {
        v = numberText(text, true);
        return v.isEmpty() ? QString() : signRule(v, key == u"私道面積" ? QStringLiteral("㎡") : QStringLiteral("円"));
    }
    if (key == u"階" || key == u"階迄") {
        if (number > 0)
            return text;
        if (number == 0)
            return QString();
        return u'B' + text.mid(text.indexOf(u'-') + 1, 1);
    }
    if (key == u"共益費_管理費")
        return SysLib::FormatYenAmount(VbConvert::CLng(number), false, SysLib::kKanrihi);
    if (key == u"坪管理費")
        return SysLib::FormatYenAmount(VbConvert::CLng(number), false, SysLib::kTsuboKanrihi);
    if (key == u"駐車場料金")
        return parking ? QString() : SysLib::FormatYenAmount(VbConvert::CLng(number), false, SysLib::kTyuusya);
    if (key.startsWith(u"諸費用額") && key.size() == 5)
        return text.isEmpty() || number < 0 ? QString()
                                            : SysLib::FormatYenAmount(VbConvert::CLng(number), false, SysLib::kSyohiyou);
    if (key == u"住所2" || key == u"レインズ番号")
        return u'\'' + text;
    if (key == u"引渡時期")
        return SysLib::FormatHandoverDate(text, t(u"引渡年月"_qs));
    if (key == u"画像公開")
        return number == 0 ? QStringLiteral("一般") : QStringLiteral("会員");
    if (key == u"間取") {
        if (parking || n(u"部屋数"_qs) <= 0 || text.isEmpty())
            return QString();
        QString plan = Plain(n(u"部屋数"_qs)) + text;
        if (const QString extra = t(u"間取予備"_qs); !extra.isEmpty())
            plan += u'＋' + extra;
        return plan;
    }
    if (key == u"契約タイプ")
        return parking ? QString() : number == 0 ? QStringLiteral("普通借家") : QStringLiteral("定期借家");
    if (key == u"フリーレント") {
        v = parking || number <= 0 ? QString() : Plain(number);
        u = t(u"フリーレント単位"_qs);
        return v.isEmpty() ? QString() : v == u"-" ? v : v + u;
    }
    if (key == u"契約更新期間") {
        if (parking || n(u"契約タイプ"_qs) != 1)
            return QString();
        QString out;
        if (number > 0)
            out = Plain(number) + u'年';
        if (const double m = n(u"契約更新期間ヶ月"_qs); m > 0)
            out += Plain(m) + QStringLiteral("ヶ月");
        return out;
    }
    if (key == u"更新料金") {
        if (parking || n(u"契約タイプ"_qs) != 0)
            return QString();
        v = Plain(number);
        u = t(u"更新料金単位"_qs);
        return number >= 0 && !u.isEmpty() ? v + u : v;
    }
    if (key == u"確認日" || key == u"成約日")
        return dateText(r.value(key), text);
    if (key == u"広告料") {
        u = t(u"広告単位"_qs);
        if (u == u"分かれ")
            return u;
        return text.isEmpty() ? QString() : zeroRule(text, u, SysLib::kKoukoku);
    }
    if (key == u"仲介手数料") {
        u = t(u"仲介手数料単位"_qs);
        return text.isEmpty() ? QString() : zeroRule(text, u, SysLib::kTyuukai);
    }
    if (key == u"客付")
        return text.isEmpty() ? QString() : text + t(u"客付単位"_qs);
    if (key == u"消費税") {
        if (!parking)
            return QString();
        const QVariant b = r.value(key);
        const bool yes = b.typeId() == QMetaType::Bool ? b.toBool() : (text.compare(u"True", Qt::CaseInsensitive) == 0 || number != 0);
        return yes ? QStringLiteral("税込") : QStringLiteral("税無");
    }
    if (in({u"車長", u"車幅", u"車高", u"重量"})) {
        v = parking && number > 0 ? text : QString();
        u = key == u"重量" ? QStringLiteral("ｔ") : QStringLiteral("cm");
        return joined();
    }
    if (in({u"向き", u"間取詳細", u"和暦築年月", u"駐車場在否", u"西暦築年月"}))
        return parking ? QString() : text;
    if (in({u"Webコメント", u"携帯Webコメント", u"フリーテキスト"}))
        return mShellKt::RemoveHtmlTags(text);
    v = text;
    if (key == u"価格" || key == u"坪単価")
        u = QStringLiteral("万円");
    else if (key == u"利回り")
        u = QStringLiteral("％");
    else if (key == u"めやす賃料")
        return v.isEmpty() ? QString() : v == u"-" ? v : v + u'円';
    else if (key.startsWith(u"位置指定") && key.size() == 5)
        return v.isEmpty() ? QString() : QStringLiteral("位置指定") + v;
    return joined();
}

QString compositeItem(const FaxRecord& r, const QString& key, const QString& lineFeed) {
    const auto t = [&r](const QString& name) { return r.text(name); };
    const auto n = [&r](const QString& name) { return NumberOf(r.text(name)); };
    const bool parking = int(n(u"種別"_qs)) == 2;
    if (key == u"施設・バス停名") {
        if (t(u"バス停名"_qs).isEmpty() || t(u"バス停手段"_qs).isEmpty())
            return QString();
        return MoyoriConv(t(u"バス停名"_qs), t(u"バス停手段"_qs), qint16(n(u"バス停時間"_qs)));
    }
    if (key == u"物件状況")
        return QStringLiteral("有・終了");
    if (key == u"物件状況(+)")
        return QStringLiteral("有・終了・商談中");
    if (key == u"広告チラシ掲載" || key == u"ホームページ掲載" || key == u"自社ホームページ掲載" || key == u"ポータルサイト掲載")
        return QStringLiteral("ＯＫ・ＮＧ");
    if (key == u"賃料変更" || key == u"価格変更")
        return QStringLiteral("無・有（　　　　）");
    if (key == u"諸費用(全て)") {
        QStringList lines;
        for (int i = 1; i <= 4; ++i) {
            const QString amount = t(QStringLiteral("諸費用額%1").arg(i));
            lines << FormatFeeLine(t(QStringLiteral("諸費用名%1").arg(i)),
                                   amount.isEmpty() ? -1 : VbConvert::CLng(NumberOf(amount)));
        }
        return JoinLines(lines, lineFeed);
    }
    if (key == u"接道(全て)") {
        QStringList lines;
        for (int i = 1; i <= 4; ++i)
            lines << FormatRoadLine(t(QStringLiteral("接道方向%1").arg(i)), t(QStringLiteral("幅員%1").arg(i)),
                                    t(QStringLiteral("接道種別%1").arg(i)), t(QStringLiteral("位置指定%1").arg(i)),
                                    t(QStringLiteral("接面%1").arg(i)));
        return JoinLines(lines, lineFeed);
    }
    if (key == u"借地期間") {
        QString v;
        if (n(u"借地期間年"_qs) != 0)
            v = t(u"借地期間年"_qs) + u'年';
        if (n(u"借地期間月"_qs) != 0)
            v += t(u"借地期間月"_qs) + QStringLiteral("ヶ月");
        return v;
    }
    if (key == u"借地期限") {
        if (n(u"借地期限年"_qs) == 0 || n(u"借地期限月"_qs) == 0)
            return QString();
        return t(u"借地期限年"_qs) + u'年' + t(u"借地期限月"_qs) + u'月';
    }
    if (key == u"種目名")
        return parking ? QString() : GetSyumokuNames(int(n(u"種別"_qs)), t(u"種目コード"_qs));
    if (key == u"面積(坪)")
        return n(u"面積㎡"_qs) > 0 ? SysLib::SquareMeterToTsubo(t(u"面積㎡"_qs)) + u'坪' : QString();
    if (key == u"車両制限") {
        if (!parking)
            return QString();
        return FormatVehicleLimits(t);
    }
    return QString();
}

} // namespace

QString GetBunruiName(int bunrui) {
    switch (bunrui) {
    case 0: return QStringLiteral("通常");
    case 1: return QStringLiteral("商談中");
    case 2: return QStringLiteral("成約済");
    case 3: return QStringLiteral("部屋止");
    default: return QString::number(bunrui);
    }
}

QString GetDataBaseValue(const FaxRecord& record, const QStringList& splitItem, int col, bool office,
                         const QString& lineFeed) {
    if (col < 0 || col >= splitItem.size())
        throw AppError(9, QStringLiteral("インデックスが有効範囲にありません。"));
    QString key = splitItem[col];
    if (key == u"管理費" || key == u"共益費")
        key = QStringLiteral("共益費_管理費");
    else if (key == u"償却" || key == u"敷引")
        key = QStringLiteral("敷引_償却");
    else if (!ConfigSetting.TrainNm.isEmpty() && key == ConfigSetting.TrainNm)
        key = QStringLiteral("沿線");
    else if (!ConfigSetting.StationNm.isEmpty() && key == ConfigSetting.StationNm)
        key = QStringLiteral("駅名");
    return record.Names.contains(key) ? columnItem(record, key, office) : compositeItem(record, key, lineFeed);
}

} // namespace FaxValues
