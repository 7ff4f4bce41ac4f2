// The labels of the posting text read from the property row.

#include <QDateTime>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "webui/sns/cSNSHelper.h"
#include "webui/sns/SnsRow.h"

using namespace SnsRow;

namespace {

// Turns one property row into the texts that replace the [[ %label% ]] markers of a posting.
// FillFields reads the kind of the row first, because it decides which fields apply, then takes
// the labels one after another and edits the caller's text in place. The small helpers turn a
// column, or an amount with its unit column, into display text, and give an empty string or a zero
// text when nothing is set. Filling with an empty string still matters, as it takes the marker out
// of the text. Names, page addresses and links come from the class's other methods.
QString zero(int kind) { return SysLib::GetZeroText(kind, QString()); }

// "n分" / "nm" style: the plain number and a unit while the column is set.
QString setWith(const ldb::Recordset& row, const QString& column, const QString& unit) {
    // Zero and negative numbers drop the unit as well, so a walk of 5 gives 5分 and a walk of 0
    // gives an empty string.
    const double v = number(row, column);
    return v > 0 ? plain(v) + unit : QString();
}

QString floorText(double value, const QString& unit) {
    // The test runs on the value before conversion, and floors of 0 or below give no text here.
    return value > 0 ? mShellKt::FormatFloor(VbConvert::CLng(value)) + unit : QString();
}

// Deposits and key money: the amount with its unit; the deduction knows "実費".
QString amountWithUnit(const ldb::Recordset& row, const QString& amountColumn, const QString& unitColumn,
                       int zeroKind, bool knowsActualCost) {
    // The order of the tests matters. 実費 stands without any amount, a missing unit hides even a
    // set amount, and only with a unit does an amount of 0 or less give the zero text. So 2 with
    // ヶ月 gives 2ヶ月, 0 with ヶ月 gives the zero text, and 2 without a unit gives nothing.
    const QString unit = text(row, unitColumn);
    if (knowsActualCost && unit == u"実費")
        return unit;
    if (unit.isEmpty())
        return {};
    const double amount = number(row, amountColumn);
    if (amount <= 0)
        return zero(zeroKind);
    // Only the two money units get the comma form; other units, such as months, keep the plain
    // number.
    if (unit == u"万円" || unit == u"円")
        return comma(amount) + unit;
    return plain(amount) + unit;
}

// Fees: as above without "実費", and the amount not set gives the member's own text.
QString feeWithUnit(const ldb::Recordset& row, const QString& amountColumn, const QString& unitColumn,
                    const QString& notSet) {
    const QString unit = text(row, unitColumn);
    if (unit.isEmpty())
        return {};
    const double amount = number(row, amountColumn);
    // The unit was tested first, so notSet appears only when a unit is present. 仲介手数料 and 広告料 pass
    // a zero text here, 調整費用 and フリーレント an empty string.
    if (amount <= 0)
        return notSet;
    if (unit == u"万円" || unit == u"円")
        return comma(amount) + unit;
    return plain(amount) + unit;
}

QString dateForm(const ldb::Recordset& row, const QString& column) {
    // The column may hold a real date value or a text. A date value is formatted directly, and
    // only the text has to go through CDate.
    const QVariant v = row.field(column).value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd"));
    const QString t = text(row, column);
    if (t.isEmpty())
        return {};
    const std::optional<QDateTime> d = VbDate::CDate(t);
    // Text that CDate cannot read is shown as it stands instead of being dropped.
    return d ? d->toString(QStringLiteral("yyyy/MM/dd")) : t;
}

} // namespace

// The text must already hold the markers, since a label without one changes nothing. Each fill
// takes effect at once, so an error thrown on the way, for example from GetDynamicLinks, leaves
// the earlier labels filled and the later ones untouched.
void cSNSHelper::FillFields(ldb::Database& db, const ldb::Recordset& row, QString& out) {
    const int kind = int(number(row, QStringLiteral("種別")));
    auto fill = [&out](const QString& label, const QString& value) { FillPlaceholder(out, label, value); };
    auto t = [&row](const char16_t* column) { return text(row, QString::fromUtf16(column)); };
    auto n = [&row](const char16_t* column) { return number(row, QString::fromUtf16(column)); };
    auto minutes = [&row](const char16_t* column) { return setWith(row, QString::fromUtf16(column), QStringLiteral("分")); };
    auto metres = [&row](const char16_t* column) { return setWith(row, QString::fromUtf16(column), QStringLiteral("m")); };
    // An amount of 0 or less gives the zero text of its kind here, while yenOrEmpty leaves the
    // field blank.
    auto yenOrZero = [&row](const char16_t* column, int zeroKind) {
        const double v = number(row, QString::fromUtf16(column));
        return v > 0 ? yen(v) : zero(zeroKind);
    };
    auto yenOrEmpty = [&row](const char16_t* column) {
        const double v = number(row, QString::fromUtf16(column));
        return v > 0 ? yen(v) : QString();
    };
    // A kind outside 0 to 2 leaves all three false. Fields that ask for a kind are then empty, but
    // those that only exclude one, such as 管理費 and the school districts, are still filled.
    const bool k0 = kind == 0, k1 = kind == 1, k2 = kind == 2;

    fill(QStringLiteral("物件番号"), plain(n(u"物件番号")));
    fill(QStringLiteral("物件コード"), t(u"物件コード"));
    fill(QStringLiteral("種目"), GetKindNames(db, row.field(QStringLiteral("種目コード")).text(), std::int16_t(kind)));
    fill(QStringLiteral("区分"), t(u"区分"));
    {
        QString access;
        // Line and station are both required; without either of them the bus and walk times are
        // dropped too. A walk of 5 alone adds 徒歩5分, a bus of 10 alone adds バス10分, and both
        // together give バス10分 停歩5分, where the walk is counted from the stop.
        if (!t(u"沿線").isEmpty() && !t(u"駅名").isEmpty()) {
            access = t(u"沿線") + u' ' + t(u"駅名");
            const double bus = n(u"バス"), walk = n(u"徒歩");
            if (walk > 0 && bus <= 0)
                access += QStringLiteral(" 徒歩") + plain(walk) + QStringLiteral("分");
            else if (bus > 0 && walk <= 0)
                access += QStringLiteral(" バス") + plain(bus) + QStringLiteral("分");
            else if (bus > 0 && walk > 0)
                access += QStringLiteral(" バス") + plain(bus) + QStringLiteral("分 停歩") + plain(walk) + QStringLiteral("分");
        }
        fill(QStringLiteral("交通"), access);
    }
    fill(QStringLiteral("沿線"), t(u"沿線"));
    fill(QStringLiteral("駅名"), t(u"駅名"));
    fill(QStringLiteral("バス"), minutes(u"バス"));
    fill(QStringLiteral("徒歩"), minutes(u"徒歩"));
    fill(QStringLiteral("距離"), metres(u"距離"));
    {
        QString stop;
        // Each part depends on the one before it: the stop name needs its type, the travel time
        // needs its means, and the distance is added only after a travel time.
        if (!t(u"バス停名").isEmpty() && !t(u"バス停種別").isEmpty()) {
            stop = t(u"バス停名");
            if (n(u"バス停時間") > 0 && !t(u"バス停手段").isEmpty()) {
                stop += u' ' + t(u"バス停手段") + plain(n(u"バス停時間")) + QStringLiteral("分");
                if (n(u"最寄施設距離") > 0)
                    stop += u' ' + plain(n(u"最寄施設距離")) + u'm';
            }
        }
        fill(QStringLiteral("最寄施設、バス停"), stop);
    }
    fill(QStringLiteral("タイプ"), t(u"タイプ"));
    fill(QStringLiteral("賃料"), yenOrZero(u"賃料", SysLib::kChinryo));
    fill(QStringLiteral("坪賃料"), k1 || k2 ? yenOrZero(u"坪賃料", SysLib::kTsuboChinryo) : QString());
    fill(QStringLiteral("坪管理費"), k1 || k2 ? yenOrZero(u"坪管理費", SysLib::kTsuboKanrihi) : QString());
    {
        // One column serves two labels. Kind 0 shows it as 共益費 and the other kinds as 管理費, and the
        // label not used is emptied so that its marker disappears.
        const QString costs = yenOrZero(u"共益費_管理費", SysLib::kKanrihi);
        fill(QStringLiteral("共益費"), k0 ? costs : QString());
        fill(QStringLiteral("管理費"), k0 ? QString() : costs);
    }
    fill(QStringLiteral("広告可"), flag(row, QStringLiteral("広告可")) ? QStringLiteral("広告可") : QStringLiteral("広告不可"));
    fill(QStringLiteral("HP公開"), flag(row, QStringLiteral("HP公開")) ? QStringLiteral("HP公開可") : QStringLiteral("HP公開不可"));
    {
        static const char16_t* const options[] = {u"一般公開", u"メール公開", u"会員公開", u"ラフ公開"};
        static const char16_t* const classes[] = {u"通常", u"商談中", u"成約済", u"部屋止"};
        const double o = n(u"公開オプション"), c = n(u"物件分類");
        // Comparing with each whole number keeps the index inside the four names; a value such as
        // 4 or 1.5 gives an empty text instead of reading past the table.
        fill(QStringLiteral("公開オプション"), o == 0 || o == 1 || o == 2 || o == 3 ? QString::fromUtf16(options[int(o)]) : QString());
        fill(QStringLiteral("物件分類"), c == 0 || c == 1 || c == 2 || c == 3 ? QString::fromUtf16(classes[int(c)]) : QString());
    }
    fill(QStringLiteral("向き"), k0 ? t(u"向き") : QString());
    fill(QStringLiteral("面積"), setWith(row, QStringLiteral("面積㎡"), QStringLiteral("㎡")));
    {
        QString plan;
        if (k0) {
            // With 2 rooms, LDK and an extra S the result is 2LDK＋S. If the room count or 間取 is
            // missing, the extra stands alone without the plus sign.
            if (n(u"部屋数") > 0 && !t(u"間取").isEmpty())
                plan = plain(n(u"部屋数")) + t(u"間取");
            if (!t(u"間取予備").isEmpty())
                plan += (plan.isEmpty() ? QString() : QStringLiteral("＋")) + t(u"間取予備");
        }
        fill(QStringLiteral("間取"), plan);
    }
    fill(QStringLiteral("間取詳細"), k0 ? t(u"間取詳細") : QString());
    fill(QStringLiteral("間取予備"), k0 ? t(u"間取予備") : QString());
    fill(QStringLiteral("物件名"), t(u"物件名"));
    fill(QStringLiteral("物件名フリガナ"), t(u"物件名フリガナ"));
    fill(QStringLiteral("号室"), t(u"号室"));
    fill(QStringLiteral("郵便番号"), t(u"郵便番号"));
    fill(QStringLiteral("住所"), t(u"住所1"));
    // JoinAddress runs only when there is a second part, so a lone 住所1 goes out without the width
    // conversion and hyphen handling.
    fill(QStringLiteral("住所詳細"), t(u"住所2").isEmpty() ? t(u"住所1") : JoinAddress(t(u"住所1"), t(u"住所2"), true));
    // For kind 1 these two labels are not filled at all, so their markers stay in the text after
    // this method.
    if (!k1) {
        for (const auto& [label, column, distance] :
             {std::tuple{u"小学校区", u"小学校区", u"小学校距離"}, std::tuple{u"中学校区", u"中学校区", u"中学校距離"}}) {
            QString v = t(column);
            if (!v.isEmpty() && n(distance) > 0)
                v += u' ' + plain(n(distance)) + u'm';
            fill(QString::fromUtf16(label), v);
        }
    }
    fill(QStringLiteral("現況"), t(u"現況"));
    fill(QStringLiteral("引渡時期"), t(u"引渡時期"));
    {
        QString handover = t(u"引渡年月");
        if (!handover.isEmpty()) {
            const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
            // Both sides are compared as strings, which follows calendar order as long as the
            // column uses the same zero-padded year-first form. A value with only year and month
            // counts as passed from the first day of that month, because the longer of two strings
            // with the same start sorts higher.
            if (QString::compare(today, handover, Qt::CaseSensitive) > 0) {
                const QString when = stored(row, QStringLiteral("引渡時期"));
                // Once the day has passed, it is replaced by 即時 if 引渡時期 is empty or 期日指定. With
                // another 引渡時期 the old date is just removed, as that label already carries the
                // timing.
                handover = when.isEmpty() || when == u"期日指定" ? QStringLiteral("即時") : QString();
            }
        }
        fill(QStringLiteral("引渡年月"), handover);
    }
    fill(QStringLiteral("礼金"), amountWithUnit(row, QStringLiteral("礼金"), QStringLiteral("礼金単位"), SysLib::kReikin, false));
    fill(QStringLiteral("敷金"), amountWithUnit(row, QStringLiteral("敷金"), QStringLiteral("敷金単位"), SysLib::kShikikin, false));
    fill(QStringLiteral("保証金"),
         amountWithUnit(row, QStringLiteral("保証金"), QStringLiteral("保証金単位"), SysLib::kHosyoukin, false));
    fill(QStringLiteral("敷引_償却"),
         amountWithUnit(row, QStringLiteral("敷引_償却"), QStringLiteral("敷引_償却単位"), SysLib::kShikibiki, true));
    fill(QStringLiteral("入居費用"), yenOrEmpty(u"入居費用"));
    fill(QStringLiteral("建物構造"), t(u"建物構造"));
    for (const char16_t* column : {u"和暦築年月", u"西暦築年月"}) {
        const QString v = t(column);
        // A value shorter than six characters is treated as no building date and left out.
        fill(QString::fromUtf16(column), (k0 || k1) && v.size() >= 6 ? v : QString());
    }
    fill(QStringLiteral("階建"), setWith(row, QStringLiteral("階建"), QStringLiteral("階建")));
    fill(QStringLiteral("階"), floorText(n(u"階"), QStringLiteral("階")));
    fill(QStringLiteral("階迄"), k1 || k2 ? floorText(n(u"階迄"), QStringLiteral("階迄")) : QString());
    // Unlike the two labels before it, this one hands over all three numbers unfiltered, zero and
    // negative floors included, and leaves the choice of wording to MakeFloorText.
    fill(QStringLiteral("階/階建"),
         Html::MakeFloorText(std::int16_t(kind), std::int16_t(VbConvert::CInt(n(u"階"))),
                             std::int16_t(VbConvert::CInt(n(u"階迄"))), std::int16_t(VbConvert::CInt(n(u"階建")))));
    fill(QStringLiteral("火災保険"), k0 || k1 ? t(u"火災保険") : QString());
    fill(QStringLiteral("火災保険料"), k0 || k1 ? yenOrEmpty(u"火災保険料") : QString());
    fill(QStringLiteral("保険期間"), k0 || k1 ? t(u"保険期間") : QString());

    // ---- contract, dates, parking, links and guarantees ----
    for (const char16_t* column : {u"特色", u"契約期間", u"更新", u"更新料"})
        fill(QString::fromUtf16(column), t(column));
    fill(QStringLiteral("駐車場料金"), k0 || k1 ? yenOrZero(u"駐車場料金", SysLib::kTyuusya) : QString());
    fill(QStringLiteral("駐車場在否"), k0 || k1 ? t(u"駐車場在否") : QString());
    fill(QStringLiteral("取引態様"), t(u"取引態様"));
    fill(QStringLiteral("仲介手数料"),
         feeWithUnit(row, QStringLiteral("仲介手数料"), QStringLiteral("仲介手数料単位"), zero(SysLib::kTyuukai)));
    fill(QStringLiteral("調整費用"), feeWithUnit(row, QStringLiteral("調整費用"), QStringLiteral("調整費用単位"), QString()));
    // The second and third station repeat the columns of the first with a digit at the end, so
    // label and column name are built from the same string.
    for (const QString suffix : {QStringLiteral("2"), QStringLiteral("3")}) {
        fill(QStringLiteral("沿線") + suffix, text(row, QStringLiteral("沿線") + suffix));
        fill(QStringLiteral("駅名") + suffix, text(row, QStringLiteral("駅名") + suffix));
        fill(QStringLiteral("バス") + suffix, setWith(row, QStringLiteral("バス") + suffix, QStringLiteral("分")));
        fill(QStringLiteral("徒歩") + suffix, setWith(row, QStringLiteral("徒歩") + suffix, QStringLiteral("分")));
        fill(QStringLiteral("距離") + suffix, setWith(row, QStringLiteral("距離") + suffix, QStringLiteral("m")));
    }
    for (const char16_t* column : {u"Webコメント", u"携帯Webコメント", u"メモ"})
        fill(QString::fromUtf16(column), t(column));
    // The same count is units in a building for kind 0 and parking spaces for kind 2, hence the
    // different unit words; other kinds show nothing.
    fill(QStringLiteral("総戸数"), k0 ? setWith(row, QStringLiteral("総戸数"), QStringLiteral("戸"))
                                 : k2 ? setWith(row, QStringLiteral("総戸数"), QStringLiteral("区画"))
                                      : QString());
    for (const char16_t* column : {u"登録日", u"確認日", u"確認予定日", u"編集日", u"成約日"})
        fill(QString::fromUtf16(column), dateForm(row, QString::fromUtf16(column)));
    fill(QStringLiteral("評価点"), ConfigSetting.EvaluationFunction == 1 ? plain(n(u"評価点")) : QString());
    fill(QStringLiteral("契約タイプ"),
         k0 || k1 ? (n(u"契約タイプ") != 0 ? QStringLiteral("定期借家") : QStringLiteral("普通借家")) : QString());
    fill(QStringLiteral("フリーレント"),
         k0 || k1 ? feeWithUnit(row, QStringLiteral("フリーレント"), QStringLiteral("フリーレント単位"), QString()) : QString());
    // Needs the row's own display flag besides the kind, so a stored amount can stay hidden.
    fill(QStringLiteral("めやす賃料"),
         (k0 || k1) && flag(row, QStringLiteral("めやす表示")) ? yenOrEmpty(u"めやす賃料") : QString());
    fill(QStringLiteral("物件担当者"), t(u"物件担当者"));
    fill(QStringLiteral("特選項目"), GetSpecialNames(db, stored(row, QStringLiteral("特選コード")), std::int16_t(kind)));
    {
        struct Limit {
            const char16_t* label;
            const char16_t* unit;
        };
        static const Limit limits[] = {{u"車長", u"cm"}, {u"車幅", u"cm"}, {u"車高", u"cm"}, {u"重量", u"t"}};
        QStringList texts;
        QString own[4];
        // Size limits belong to kind 2 only. For other kinds the texts stay empty, and the fills
        // after the loop still run to remove the five markers.
        if (k2) {
            for (int i = 0; i < 4; ++i) {
                const QString label = QString::fromUtf16(limits[i].label);
                own[i] = setWith(row, label, QString::fromUtf16(limits[i].unit));
                if (!own[i].isEmpty()) {
                    // The label becomes part of the value, both in the joined list and in the
                    // single field. A length of 500 and a height of 210 with no width give 車長500cm
                    // 車高210cm.
                    own[i].prepend(label);
                    texts << own[i];
                }
            }
        }
        fill(QStringLiteral("車両制限"), texts.join(u' '));
        for (int i = 0; i < 4; ++i)
            fill(QString::fromUtf16(limits[i].label), own[i]);
    }
    {
        QString tax;
        if (k2) {
            const QVariant v = row.field(QStringLiteral("消費税")).value();
            // Only a value that is present and false gives 税無; a column without a valid value
            // counts as 税込.
            tax = v.isValid() && !flag(row, QStringLiteral("消費税")) ? QStringLiteral("税無") : QStringLiteral("税込");
        }
        fill(QStringLiteral("消費税"), tax);
    }
    for (int i = 1; i <= 4; ++i) {
        const QString nameColumn = QStringLiteral("諸費用名") + QString::number(i);
        const QString amountColumn = QStringLiteral("諸費用額") + QString::number(i);
        QString v;
        const QString name = text(row, nameColumn);
        const double amount = number(row, amountColumn);
        // The stored text is checked because a blank amount and an entered 0 must differ: blank
        // gives nothing, 0 gives the zero text without the name, and 15000 gives the name followed
        // by the yen amount. An amount of -1 or less also gives nothing.
        if (!name.isEmpty() && !stored(row, amountColumn).isEmpty() && amount > -1)
            v = amount > 0 ? name + yen(amount) : zero(SysLib::kSyohiyou);
        fill(QStringLiteral("諸費用") + QString::number(i), v);
    }
    fill(QStringLiteral("URL"), GetPageAddress(row));
    {
        // GetDynamicLinks leaves both strings untouched when the row has no link, so they have to
        // start empty for the markers to be cleared.
        QString page, phone;
        GetDynamicLinks(row, page, phone);
        fill(QStringLiteral("動的リンク"), page);
        fill(QStringLiteral("スマートフォンリンク"), phone);
    }
    for (const char16_t* side : {u"元付業者", u"客付業者"})
        for (const char16_t* part : {u"名", u"Tel", u"Fax", u"Email", u"URL"}) {
            const QString column = QString::fromUtf16(side) + QString::fromUtf16(part);
            fill(column, text(row, column));
        }
    {
        const QString unitText = t(u"客付単位");
        const double amount = n(u"客付");
        QString v;
        // With a unit, 0 is a real value and is shown as 0 and the unit. Without a unit, 0 cannot
        // be told from an unset column and is hidden. Negative amounts are hidden in both cases.
        if (!unitText.isEmpty())
            v = amount >= 0 ? plain(amount) + unitText : QString();
        else
            v = amount > 0 ? plain(amount) : QString();
        fill(QStringLiteral("客付"), v);
    }
    fill(QStringLiteral("広告料"), feeWithUnit(row, QStringLiteral("広告料"), QStringLiteral("広告単位"), zero(SysLib::kKoukoku)));
    fill(QStringLiteral("担当者"), t(u"担当者"));
    fill(QStringLiteral("レインズ番号"), t(u"レインズ番号"));
    {
        const double use = n(u"保証会社利用");
        QString v;
        // Only 1 and 3 produce text, and the company name and fee appear only behind one of them.
        // Each part that is set follows a full-width space, so a missing name leaves no double
        // gap.
        if (use == 1 || use == 3) {
            v = use == 1 ? QStringLiteral("可") : QStringLiteral("必須");
            for (const char16_t* column : {u"保証会社名", u"保証会社利用料"}) {
                const QString s = stored(row, QString::fromUtf16(column));
                if (!s.isEmpty())
                    v += u'\u3000' + s;
            }
        }
        fill(QStringLiteral("保証会社詳細"), v);
    }
    // The text has to be exactly 1 to count as public; this column is not read through flag as 広告可
    // and HP公開 are.
    fill(QStringLiteral("ポータル公開"), t(u"ポータル公開") == u"1" ? QStringLiteral("ポータル公開可") : QStringLiteral("ポータル公開不可"));
    for (const char16_t* column : {u"フリー1", u"フリー2", u"フリー3", u"フリーテキスト"})
        fill(QString::fromUtf16(column), t(column));
    {
        static const QString watch = QStringLiteral("https://www.youtube.com/watch?v=");
        const QString id = t(u"YoutubeID");
        // Without an ID the field is emptied, so that no bare address without a video is posted.
        fill(QStringLiteral("YoutubeURL"), id.isEmpty() ? QString() : watch + id);
    }
}
