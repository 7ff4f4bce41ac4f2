// The item texts of the full sheet layout and the value functions of its composite items.
#include "sheet/cDrawDocCS.h"

#include <QDate>
#include <cmath>

#include "platform/text/VbString.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

namespace {

QString plain(double v) {
    return VbFormat::Str(v);
}

// Str output turned to half-width; GetDepositTexts uses it for its amounts.
QString narrowPlain(double v) {
    return TextConvert::toNarrow(VbFormat::Str(v));
}

// The closing 0 of the pattern keeps a zero amount visible as "0"; callers that want nothing for
// zero must test before calling.
QString grouped(double v) {
    return VbFormat::Format(v, u"###,##0");
}

QString grouped9(double v) {
    return VbFormat::Format(v, u"###,###,##0");
}

// At most `decimals` decimals ("0.##" / "0.###": the decimal form rounded, halves away from
// zero), no trailing point.
QString atMost(double v, int decimals) {
    // The pattern always holds a decimal point, so a whole number comes back with a bare one:
    // 80000 / 10000 with 3 decimals gives "8.", cut to "8" below, while 8.5 stays "8.5".
    QString s = VbFormat::Format(v, QStringLiteral("0.") + QString(decimals, u'#'));
    if (s.endsWith(u'.'))
        s.chop(1);
    // A small negative such as -0.001 rounds to a signed zero at 2 decimals; the sign is dropped.
    if (s == QStringLiteral("-0"))
        s = QStringLiteral("0");
    return s;
}

int whole(double v) {
    return VbConvert::CLng(v);
}

QString floorText(double v) {
    return mShellKt::FormatFloor(whole(v));
}

// Picks the configured zero text when its setting is on (non-zero), otherwise the fallback.
QString zeroOr(std::int16_t enabled, const QString& text, const QString& fallback) {
    return enabled != 0 ? text : fallback;
}

// The era form of a date text yyyy/mm/dd: 令和０８年０８月下旬; empty when it is no date.
QString eraDateText(const QString& date) {
    // Only the first ten characters are parsed, so a time after the date does no harm here. The
    // month is later cut out at a fixed offset, which relies on the zero-padded yyyy/MM/dd form.
    const QDate d = QDate::fromString(date.left(10), QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        return {};
    // A valid date for which Era has no text also yields an empty result, not a year without its
    // era.
    const QString era = Era::text(d);
    if (era.isEmpty())
        return {};
    // The parts are joined first and widened together, so the digits of year and month come out
    // full-width alike.
    return TextConvert::toWide(era + QStringLiteral("年") + date.mid(5, 2) + QStringLiteral("月") +
                               mShellKt::GetJunText(date.right(2)));
}

} // namespace

// ---- readings ----

QString cDrawDocCS::cellText(const QString& column) const {
    // The test for an open recordset must come first, since the others call into it. A missing
    // column or a position off the records reads as empty, so item rules can ask for any column
    // without checking.
    if (!m_recordset.isSet() || m_recordset.fieldIndex(column) < 0 || m_recordset.eof() || m_recordset.bof())
        return {};
    // Null becomes an empty text here; use cellIsNull where Null and empty must be told apart.
    const QVariant v = m_recordset.field(column).value();
    return v.isNull() ? QString() : v.toString();
}

bool cDrawDocCS::cellIsNull(const QString& column) const {
    // Same guard as cellText, but the answer is true: a missing column or record counts as Null. A
    // false result therefore means the field can be read directly.
    if (!m_recordset.isSet() || m_recordset.fieldIndex(column) < 0 || m_recordset.eof() || m_recordset.bof())
        return true;
    return m_recordset.field(column).value().isNull();
}

// ---- value functions ----

QStringList cDrawDocCS::GetBuildingLines(bool eraDates) const {
    // Builds up to three lines in fixed order: storeys, floor and facing; structure; completion
    // date. Empty lines are left out, so a position in the list does not identify its content.
    QStringList out;
    const double storeys = number(QStringLiteral("階建"));
    const double floor = number(QStringLiteral("階"));
    const QString facing = VbString::Trim(text(QStringLiteral("向き")));
    if (storeys != 0 || floor != 0 || !facing.isEmpty()) {
        QString t = storeys != 0 ? floorText(storeys) + QStringLiteral("階建") : QString();
        // A space is added only when t already holds text, so a facing of 南 on its own starts
        // without a gap. With 10 storeys, floor 3 and 南 the line is "10階建 3階 南".
        t += (t.isEmpty() ? QString() : QStringLiteral(" ")) +
             (floor != 0 ? floorText(floor) + QStringLiteral("階") : QString());
        t += (t.isEmpty() ? QString() : QStringLiteral(" ")) + facing;
        out << t;
    }
    const QString structure = VbString::Trim(text(QStringLiteral("建物構造")));
    if (!structure.isEmpty())
        out << structure;
    // The flag selects both the column and the matching converter in the next step; the two must
    // stay paired.
    const QString built = VbString::Trim(text(eraDates ? QStringLiteral("和暦築年月") : QStringLiteral("西暦築年月")));
    QString date = eraDates ? mShellKt::WarekiToText(built) : mShellKt::SeirekiToText(built);
    // The suffix depends on the stored text, so an empty column does not produce a lone 築.
    if (!built.isEmpty())
        date += QStringLiteral(" 築");
    if (!date.isEmpty())
        out << date;
    return out;
}

namespace {
// Storeys and floor range: 10階建 2階～3階部分.
QString floorRange(double storeys, double floor, double floorTo) {
    // Zero stands for "not given". With nothing given the result is empty and the caller drops the
    // line.
    if (storeys == 0 && floor == 0 && floorTo == 0)
        return {};
    QString t = storeys != 0 ? floorText(storeys) + QStringLiteral("階建") : QString();
    // The ending depends on whether an upper floor follows: 10, 2, 3 gives "10階建 2階～3階部分", while
    // 10, 2, 0 gives "10階建 2階部分".
    const QString u = floor != 0 ? floorText(floor) + (floorTo != 0 ? QStringLiteral("階～") : QStringLiteral("階部分"))
                                 : QString();
    t += (t.isEmpty() ? QString() : QStringLiteral(" ")) + u;
    if (floorTo != 0)
        t += floorText(floorTo) + QStringLiteral("階部分");
    return t;
}
} // namespace

QStringList cDrawDocCS::GetFloorRangeLines(bool eraDates) const {
    // Starts from the floor and structure lines and appends the completion date, so the date is
    // last whenever it is present.
    QStringList out = GetFloorStructureLines();
    const QString built = VbString::Trim(text(eraDates ? QStringLiteral("和暦築年月") : QStringLiteral("西暦築年月")));
    QString date = eraDates ? mShellKt::WarekiToText(built) : mShellKt::SeirekiToText(built);
    if (!built.isEmpty())
        date += QStringLiteral(" 築");
    if (!date.isEmpty())
        out << date;
    return out;
}

// Up to two lines, floor range before structure; GetFloorRangeLines builds on this order.
QStringList cDrawDocCS::GetFloorStructureLines() const {
    QStringList out;
    const QString b =
        floorRange(number(QStringLiteral("階建")), number(QStringLiteral("階")), number(QStringLiteral("階迄")));
    if (!b.isEmpty())
        out << b;
    const QString structure = VbString::Trim(text(QStringLiteral("建物構造")));
    if (!structure.isEmpty())
        out << structure;
    return out;
}

// Returns one bracketed text for each deposit kind that has a unit. The flag changes only the
// label of the last kind, 敷引 or 償却; both read the same column, unit and zero setting.
QStringList cDrawDocCS::GetDepositTexts(bool shikibiki) const {
    const ConfigSettingType& c = ConfigSetting;
    struct Kind {
        QString column, label;
        std::int16_t enabled;
        QString zero;
    };
    // Each label ends with an open bracket, which every branch of the loop has to close.
    const Kind kinds[] = {
        {QStringLiteral("敷金"), QStringLiteral("敷金("), c.intShikikinZero, c.strShikikinZero},
        {QStringLiteral("礼金"), QStringLiteral("礼金("), c.intReikinZero, c.strReikinZero},
        {QStringLiteral("保証金"), QStringLiteral("保証金("), c.intHosyoukinZero, c.strHosyoukinZero},
        {QStringLiteral("敷引_償却"), shikibiki ? QStringLiteral("敷引(") : QStringLiteral("償却("), c.intShikibkiZero,
         c.strShikibkiZero},
    };
    QStringList out;
    for (const Kind& k : kinds) {
        // A kind without a unit counts as not entered and is skipped, even if it has an amount.
        // The list can thus be shorter than the table, so identify entries by label, not by index.
        const QString unit = VbString::Trim(text(k.column + QStringLiteral("単位")));
        if (unit.isEmpty())
            continue;
        // 実費 (actual cost) carries no figure, so it must be caught before the zero test, which
        // would otherwise treat the amount 0 as a real zero.
        if (k.column == QStringLiteral("敷引_償却") && unit == QStringLiteral("実費")) {
            out << k.label + QStringLiteral("実費)");
            continue;
        }
        const double amount = number(k.column);
        // With the setting on, zero prints the configured text; with it off, the figure stays, as
        // in "敷金(0ヶ月)". An amount of 2 gives "敷金(2ヶ月)".
        if (amount == 0 && k.enabled != 0)
            out << k.label + k.zero + QStringLiteral(")");
        else
            out << k.label + narrowPlain(amount) + unit + QStringLiteral(")");
    }
    return out;
}

// Always returns four entries in table order: length, width, height, weight. The column name
// doubles as the label, so 500 in 車長 gives "車長500cm".
QStringList cDrawDocCS::GetVehicleLimitTexts() const {
    QStringList out;
    const std::pair<QString, QString> limits[] = {{QStringLiteral("車長"), QStringLiteral("cm")},
                                                  {QStringLiteral("車幅"), QStringLiteral("cm")},
                                                  {QStringLiteral("車高"), QStringLiteral("cm")},
                                                  {QStringLiteral("重量"), QStringLiteral("ｔ")}};
    for (const auto& [column, unit] : limits) {
        const double v = number(column);
        // An absent limit still adds an empty entry, which keeps the others at their positions.
        out << (v != 0 ? column + plain(v) + unit : QString());
    }
    return out;
}

QStringList cDrawDocCS::SplitFeatureNames(const QString& text) {
    // Splitting an empty text would give a list with one empty name, so it is caught here. The
    // separator is the one GetTokusenText joins with.
    if (text.isEmpty())
        return {};
    return text.split(u'･');
}

// Turns a string of flags into feature names: the nth character belongs to the nth master row of
// this kind in 表示順番 order. Flags "101" select the first and third names, joined by ･. Changing the
// sort or filtering rows in the query would shift every flag. The database is opened anew on each
// call.
QString cDrawDocCS::GetTokusenText(qint32 kind, const QString& flags) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT 特選名称 FROM 特選マスタ WHERE 切替フラグ=? ORDER BY 表示順番 ASC"),
                         ldb::RecordsetKind::Snapshot, 0, {kind});
    QString out;
    int n = 0;
    while (!rs.eof()) {
        // Every row is counted, selected or not, so that n stays in step with the flag position.
        // Rows beyond the end of the flags are treated as not selected.
        ++n;
        if (n <= flags.size() && flags.at(n - 1) == u'1') {
            if (!out.isEmpty())
                out += u'･';
            out += rs[u"特選名称"].text();
        }
        rs.moveNext();
    }
    mShellKt::CloseObjects(db, rs);
    return out;
}

// ---- item texts ----

QString cDrawDocCS::GetItemText(const QString& name) const {
    // The rules write into v by reference instead of returning a text; that is what lets a partly
    // built text survive an exception.
    QString v;
    try {
        itemRule(name, v);
    } catch (...) {
        // A step that fails is skipped: the text built so far stands.
    }
    return v;
}

QString cDrawDocCS::feeAmountText(const QString& amountText) const {
    // A text that is no number counts as 0 (its zero text); -1 prints nothing.
    const std::optional<double> parsed = VbConvert::parseNumber(amountText);
    const int amount = parsed ? whole(*parsed) : 0;
    if (amount == -1)
        return {};
    // Without a configured zero text the amount prints as "-". Other amounts are grouped, so
    // "12000" becomes "12,000円".
    if (amount == 0)
        return zeroOr(ConfigSetting.intSyohiyouZero, ConfigSetting.strSyohiyouZero, QStringLiteral("-"));
    return grouped(amount) + QStringLiteral("円");
}

// Always returns four entries, one for each fee number.
QStringList cDrawDocCS::GetFeeLines() const {
    QStringList out;
    for (int n = 1; n <= 4; ++n) {
        const QString name = text(QStringLiteral("諸費用名") + QString::number(n));
        if (name.isEmpty()) {
            // An unnamed fee keeps its place as an empty entry, and its amount is ignored.
            out << QString();
            continue;
        }
        QString amount = text(QStringLiteral("諸費用額") + QString::number(n));
        // Passing the empty text on would count as 0 and print the zero text. The -1 makes
        // feeAmountText return nothing, leaving the name and the separator.
        if (amount.isEmpty())
            amount = QStringLiteral("-1");
        out << name + QStringLiteral(" ： ") + feeAmountText(amount);
    }
    return out;
}

// Resolves an item name in three stages: the single-item branches here, then compositeRule, then
// the column of that name as stored. The first matching branch wins, so a name listed here never
// reaches compositeRule. Expects v to be empty on entry, as some branches leave it untouched or
// append to it.
void cDrawDocCS::itemRule(const QString& name, QString& v) const {
    const ConfigSettingType& c = ConfigSetting;
    auto t = [this](const QString& column) { return cellText(column); };
    auto tt = [this](const QString& column) { return VbString::Trim(cellText(column)); };
    auto n = [this](const QString& column) { return VbConvert::Val(cellText(column)); };
    auto unitOf = [&](const QString& item) { return tt(item + QStringLiteral("単位")); };
    // Zero or less gives an empty text instead of "0円", so the branches below can put the
    // ChangingChinryo setting in its place.
    auto rentYen = [&] {
        const double r = n(QStringLiteral("賃料"));
        return r > 0 ? grouped(r) + QStringLiteral("円") : QString();
    };
    auto rentMan = [&] {
        const double r = n(QStringLiteral("賃料"));
        // The rent in units of 10,000 yen with up to three decimals: 83250 gives "8.325万円" and
        // 80000 gives "8万円".
        return r > 0 ? atMost(r / 10000.0, 3) + QStringLiteral("万円") : QString();
    };
    auto is = [&name](std::initializer_list<const char16_t*> names) {
        for (const char16_t* s : names)
            if (name == QStringView(s))
                return true;
        return false;
    };

    if (is({u"駐車場料金"})) {
        v = SysLib::FormatYenAmount(whole(n(name)), false, SysLib::kTyuusya);
    } else if (is({u"種目名"})) {
        v = mShellKt::GetParkingText(whole(n(QStringLiteral("種別"))), t(QStringLiteral("種目コード")), false);
    } else if (is({u"区画番号"})) {
        // The number only decides whether to print; the stored text is what prints, so a 012 keeps
        // its leading zero.
        v = n(QStringLiteral("号室")) > 0 ? t(QStringLiteral("号室")) : QString();
    } else if (is({u"構造"})) {
        v = t(QStringLiteral("建物構造"));
    } else if (is({u"総区画数"})) {
        const double x = n(QStringLiteral("総戸数"));
        v = x > 0 ? plain(x) + QStringLiteral("区画") : QString();
    } else if (is({u"車長", u"車幅", u"車高"})) {
        v = n(name) > 0 ? t(name) + QStringLiteral("cm") : QString();
    } else if (is({u"重量"})) {
        v = n(name) > 0 ? t(name) + QStringLiteral("ｔ") : QString();
    } else if (is({u"賃料(万円)"})) {
        v = rentMan();
        if (v.isEmpty())
            v = c.ChangingChinryo;
    } else if (is({u"賃料(円)", u"賃料"})) {
        v = rentYen();
        if (v.isEmpty())
            v = c.ChangingChinryo;
    } else if (is({u"管理費(円)"})) {
        v = SysLib::FormatYenAmount(whole(n(QStringLiteral("共益費_管理費"))), false, SysLib::kKanrihi);
    } else if (is({u"管理費(坪)"})) {
        v = SysLib::FormatYenAmount(whole(n(QStringLiteral("坪管理費"))), false, SysLib::kTsuboKanrihi);
    } else if (is({u"敷金", u"礼金", u"保証金"})) {
        // The unit decides whether the item was entered at all; without one the text stays empty
        // and no zero text appears.
        const QString unit = unitOf(name);
        if (unit.isEmpty())
            return;
        // Narrowed before parsing so that full-width digits are read as a number, and so that the
        // printed amount is half-width.
        const QString amount = TextConvert::toNarrow(t(name));
        const std::optional<double> value = VbConvert::parseNumber(amount);
        // An amount that is empty or no number takes the zero case as well.
        if (!value || *value == 0) {
            // Flag and text have to come from the same deposit kind; this choice and the next one
            // mirror each other.
            const std::int16_t enabled = name == QStringLiteral("敷金")   ? c.intShikikinZero
                                         : name == QStringLiteral("礼金") ? c.intReikinZero
                                                                          : c.intHosyoukinZero;
            const QString zero = name == QStringLiteral("敷金")   ? c.strShikikinZero
                                 : name == QStringLiteral("礼金") ? c.strReikinZero
                                                                  : c.strHosyoukinZero;
            v = enabled != 0 ? zero : amount + unit;
        } else {
            v = amount + unit;
        }
    } else if (is({u"手数料"})) {
        const QString unit = unitOf(name);
        v = unit.isEmpty() ? QString() : TextConvert::toNarrow(t(name)) + unit;
    } else if (is({u"仲介手数料"})) {
        const QString unit = unitOf(name);
        const QString amount = TextConvert::toNarrow(t(name));
        // The test is on the text, so only a literal "0" takes this path. Here the setting has no
        // separate switch: a strTyuukaiZero of "0" means no replacement, and the amount prints
        // with its unit.
        if (amount == QStringLiteral("0") && !unit.isEmpty())
            v = c.strTyuukaiZero != QStringLiteral("0") ? c.strTyuukaiZero : amount + unit;
        else
            v = unit.isEmpty() ? QString() : amount + unit;
    } else if (is({u"償却", u"敷引"})) {
        // Both names share one stored value; which one applies is not checked here. 実費 is tested
        // first because it stands without an amount.
        const double amount = n(QStringLiteral("敷引_償却"));
        const QString unit = tt(QStringLiteral("敷引_償却単位"));
        if (unit == QStringLiteral("実費"))
            v = unit;
        else if (amount == 0 && !unit.isEmpty())
            v = c.intShikibkiZero != 0 ? c.strShikibkiZero : plain(amount) + unit;
        else
            v = unit.isEmpty() ? QString() : plain(amount) + unit;
    } else if (is({u"契約タイプ"})) {
        // An empty or missing value reads as 0 and therefore shows as 普通借家.
        v = n(name) == 0 ? QStringLiteral("普通借家") : QStringLiteral("定期借家");
    } else if (is({u"更新料金"})) {
        // Yen amounts are grouped whole numbers, months keep up to two decimals ("1.5ヶ月"). Any
        // other unit leaves the text empty, unlike 調整費用 below, which accepts every unit.
        const QString unit = unitOf(name);
        if (unit == QStringLiteral("円"))
            v = grouped9(n(name)) + QStringLiteral("円");
        else if (unit == QStringLiteral("ヶ月"))
            v = atMost(n(name), 2) + QStringLiteral("ヶ月");
    } else if (is({u"更新期間"})) {
        v = n(name) > 0 ? plain(n(name)) + QStringLiteral("年") : QString();
    } else if (is({u"めやす賃料"})) {
        // The Null check runs before the direct field read, which is therefore reached only with a
        // current record and an existing column.
        const double x = n(name);
        // A Yes/No column: True, -1 or "True" shows the rent (a Null does not).
        const bool on = !cellIsNull(QStringLiteral("めやす表示")) && m_recordset.field(u"めやす表示").toBool();
        v = x > 0 && on ? grouped9(x) + QStringLiteral("円") : QString();
    } else if (is({u"調整費用"})) {
        const QString unit = unitOf(name);
        if (unit == QStringLiteral("円"))
            v = grouped9(n(name)) + QStringLiteral("円");
        else if (!unit.isEmpty())
            v = atMost(n(name), 2) + unit;
    } else if (is({u"引渡年月"})) {
        const QString d = tt(name);
        if (!d.isEmpty())
            v = eraDateText(d);
    } else if (is({u"所在地"})) {
        v = tt(QStringLiteral("住所1"));
    } else if (is({u"和暦築年月", u"西暦築年月"})) {
        const QString d = tt(name);
        const bool era = name == QStringLiteral("和暦築年月");
        v = era ? mShellKt::WarekiToText(d) : mShellKt::SeirekiToText(d);
        if (!d.isEmpty())
            v += QStringLiteral(" 築");
    } else if (is({u"特選"})) {
        v = GetTokusenText(whole(n(QStringLiteral("種別"))), t(QStringLiteral("特選コード")));
    } else if (is({u"総戸数"})) {
        v = n(name) > 0 ? plain(n(name)) + QStringLiteral("戸") : QString();
    } else if (is({u"更新"})) {
        v = tt(name);
        // A bare 可 or 不可 says too little on its own and becomes 更新可 or 更新不可; other wording is
        // printed as entered.
        if (v == QStringLiteral("可") || v == QStringLiteral("不可"))
            v = QStringLiteral("更新") + v;
    } else if (is({u"火災保険料", u"入居費用"})) {
        v = n(name) > 0 ? grouped(n(name)) + QStringLiteral("円") : QString();
    } else if (is({u"タイプ"})) {
        v = mShellKt::ExpandTypeName(tt(name));
    } else if (is({u"階建", u"階"})) {
        // The item name doubles as the suffix, giving "10階建" or "3階". The test is for non-zero,
        // not above zero, so negative floors are passed to floorText as well.
        v = n(name) != 0 ? floorText(n(name)) + name : QString();
    } else if (is({u"Webコメント", u"携帯Webコメント", u"フリーテキスト"})) {
        v = mShellKt::RemoveHtmlTags(t(name));
    } else if (is({u"車両制限", u"諸費用", u"敷金/礼金/保証金/敷引", u"敷金/礼金/保証金/償却",
                   u"階建/階/向き/建物構造/和暦築年月", u"階建/階/向き/建物構造/西暦築年月",
                   u"階建/階/階迄/建物構造/和暦築年月", u"階建/階/階迄/建物構造/西暦築年月", u"階建/階/階迄/構造",
                   u"階建/階"})) {
        // These names have no single text and stay empty here. List functions such as
        // GetDepositTexts, GetFeeLines and GetVehicleLimitTexts build separate texts from such
        // columns.
        v.clear();
    } else {
        bool handled = false;
        compositeRule(name, v, handled);
        // Names that no rule knows are taken as plain column names; if there is no such column,
        // cellText gives an empty text.
        if (!handled)
            v = t(name);
    }
}

// Builds texts that combine several columns or depend on 種別. The caller reads handled to decide
// whether the plain column should be used instead.
void cDrawDocCS::compositeRule(const QString& name, QString& v, bool& handled) const {
    const ConfigSettingType& c = ConfigSetting;
    auto t = [this](const QString& column) { return cellText(column); };
    auto tt = [this](const QString& column) { return VbString::Trim(cellText(column)); };
    auto n = [this](const QString& column) { return VbConvert::Val(cellText(column)); };
    const int kind = whole(n(QStringLiteral("種別")));
    // Set up front and withdrawn only in the last branch, so a branch may return early and still
    // count as handled, even with an empty text.
    handled = true;

    if (name == QStringLiteral("種目名+特選名")) {
        const QString type = mShellKt::GetParkingText(kind, t(QStringLiteral("種目コード")), false);
        // Stored before the feature lookup, which reads the database: if that fails, GetItemText
        // still returns the type.
        v = type;
        const QString feature = GetTokusenText(kind, t(QStringLiteral("特選コード")));
        if (!type.isEmpty() && !feature.isEmpty())
            v = type + QStringLiteral("･") + feature;
        else
            v = type.isEmpty() ? feature : type;
    } else if (name == QStringLiteral("賃料(万円)/坪賃料(円)") || name == QStringLiteral("賃料(円)/坪賃料(円)")) {
        const double r = n(QStringLiteral("賃料"));
        QString rent;
        if (r > 0)
            rent = name.startsWith(QStringLiteral("賃料(万円)")) ? atMost(r / 10000.0, 3) + QStringLiteral("万円")
                                                                : grouped(r) + QStringLiteral("円");
        const double tr = n(QStringLiteral("坪賃料"));
        QString tsubo = tr > 0 ? QStringLiteral("(") + grouped(tr) + QStringLiteral("円/坪)") : QString();
        // The replacements come after formatting, so the joining step below sees either a computed
        // price or a configured text.
        if (rent.isEmpty())
            rent = c.ChangingChinryo;
        if (tsubo.isEmpty())
            tsubo = c.ChangingTuboChinryo;
        // If both prices fall back to the same wording, it prints once. A computed unit price
        // already has brackets and is attached directly, "8.5万円(5,000円/坪)"; a configured text is
        // set off with " / ". If one side is empty, the other stands alone.
        if (rent == tsubo)
            v = rent;
        else if (!rent.isEmpty() && !tsubo.isEmpty() && !tsubo.endsWith(QStringLiteral("円/坪)")))
            v = rent + QStringLiteral(" / ") + tsubo;
        else
            v = rent + tsubo;
    } else if (name == QStringLiteral("共益費") || name == QStringLiteral("管理費")) {
        v = SysLib::FormatYenAmount(whole(n(QStringLiteral("共益費_管理費"))), false, SysLib::kKanrihi);
        // Only kinds 1 and 2 add the fee per tsubo to the monthly one.
        if (kind == 1 || kind == 2) {
            const double tf = n(QStringLiteral("坪管理費"));
            QString part;
            if (tf == 0) {
                // The zero text comes from the formatter. A "-" is rewritten as "(-/坪)" and
                // attached directly; any other wording gets " / " in front when a fee precedes it.
                // A negative value adds nothing.
                part = SysLib::FormatYenAmount(0, false, SysLib::kTsuboKanrihi);
                if (part == QStringLiteral("-"))
                    part = QStringLiteral("(-/坪)");
                if (!v.isEmpty() && !part.isEmpty() && part != QStringLiteral("(-/坪)"))
                    part = QStringLiteral(" / ") + part;
            } else if (tf > 0) {
                part = QStringLiteral(" (") + grouped(tf) + QStringLiteral("円/坪)");
            }
            v += part;
        }
    } else if (name == QStringLiteral("面積㎡")) {
        const double area = n(name);
        // Cut to two decimals, not rounded, so the tsubo figure is never overstated: 15.129 prints
        // as 15.12.
        const double tsubo = mShellKt::RoundDown(SysLib::SquareMetersToTsubo(area), 2);
        v = area > 0 ? plain(area) + QStringLiteral("㎡") : QString();
        if ((kind == 1 || kind == 2) && !v.isEmpty())
            v += QStringLiteral("(") + plain(tsubo) + QStringLiteral("坪)");
    } else if (name == QStringLiteral("契約更新期間")) {
        const double years = n(name);
        const double months = n(QStringLiteral("契約更新期間ヶ月"));
        // Each part is appended on its own, so 2 and 6 give "2年6ヶ月" and either can stand alone.
        if (years > 0)
            v += plain(years) + QStringLiteral("年");
        if (months > 0)
            v += plain(months) + QStringLiteral("ヶ月");
    } else if (name == QStringLiteral("階/階迄")) {
        QString floor = tt(QStringLiteral("階"));
        QString top = tt(QStringLiteral("階迄"));
        // Empty and "0" both mean no floor; mapping one to the other leaves a single case to test.
        if (floor.isEmpty())
            floor = QStringLiteral("0");
        if (top.isEmpty())
            top = QStringLiteral("0");
        const bool hasTop = top != QStringLiteral("0");
        // Floors 2 and 3 give "2階～3階部分", 2 alone gives "2階部分", and an upper floor alone gives
        // "3階部分".
        if (floor != QStringLiteral("0"))
            v = floorText(VbConvert::Val(floor)) + (hasTop ? QStringLiteral("階～") : QStringLiteral("階部分"));
        if (hasTop)
            v += floorText(VbConvert::Val(top)) + QStringLiteral("階部分");
    } else if (name == QStringLiteral("施設･バス停名")) {
        const QString stop = tt(QStringLiteral("バス停名"));
        const QString means = tt(QStringLiteral("バス停手段"));
        const double minutes = n(QStringLiteral("バス停時間"));
        const double distance = n(QStringLiteral("最寄施設距離"));
        // The phrase needs stop, means and minutes together; if one is missing only the stop name
        // prints, and the distance is dropped too. Minutes are full-width, the distance
        // half-width.
        if (!stop.isEmpty() && !means.isEmpty() && minutes > 0) {
            v = stop + QStringLiteral("より") + means + TextConvert::toWide(plain(minutes)) + QStringLiteral("分");
            if (distance > 0)
                v += QStringLiteral(" ") + plain(distance) + QStringLiteral("m");
        } else {
            v = stop;
        }
    } else if (name == QStringLiteral("引渡時期/引渡年月")) {
        const QString timing = tt(QStringLiteral("引渡時期"));
        const QString date = tt(QStringLiteral("引渡年月"));
        // The date counts only when no timing is given or the timing says a date was set; any
        // other timing wins over it.
        if ((timing.isEmpty() || timing == QStringLiteral("期日指定")) && !date.isEmpty()) {
            const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
            // Comparing texts works because year, month and day are zero-padded in that order. A
            // date before today reads 即時; today itself still prints as a date.
            v = today > date ? QStringLiteral("即時") : eraDateText(date);
        } else {
            v = t(QStringLiteral("引渡時期"));
        }
        v = TextConvert::toWide(v);
    } else if (name == QStringLiteral("駐車場料金(駐車場在否)")) {
        const QString fee = SysLib::FormatYenAmount(whole(n(QStringLiteral("駐車場料金"))), false, SysLib::kTyuusya);
        const QString presence = tt(QStringLiteral("駐車場在否"));
        // With a fee, the presence text is added in brackets unless it mentions 台. Without a fee
        // it stands alone in either case.
        if (!fee.isEmpty())
            v = !presence.isEmpty() && !presence.contains(u'台') ? fee + QStringLiteral("(") + presence + QStringLiteral(")")
                                                                : fee;
        else
            v = presence;
        v = TextConvert::toNarrow(v);
    } else if (name == QStringLiteral("特色")) {
        const QString features = tt(QStringLiteral("特色"));
        const QString mark = m_toksyokSign;
        // Two independent options: one puts each feature on its own line, the other puts the mark
        // before each. For "A、B" and a mark ■ both give ■A and ■B on two lines, marks alone give
        // "■A■B".
        const bool lines = m_extend->Extract(3) == 1;
        const bool marks = m_extend->Extract(4) == 1;
        const QString crlf = QStringLiteral("\r\n");
        if (lines && marks) {
            // The first feature has no 、 before it, so its mark is added by hand; the empty check
            // avoids printing a lone mark. The copy is needed because replace changes the string
            // in place.
            v = features.isEmpty() ? QString() : mark + QString(features).replace(QStringLiteral("、"), crlf + mark);
        } else if (lines) {
            v = QString(features).replace(QStringLiteral("、"), crlf);
        } else if (marks) {
            v = QString(features).replace(QStringLiteral("、"), mark);
            if (!v.isEmpty())
                v = mark + v;
        } else {
            v = features;
        }
    } else if (name == QStringLiteral("契約期間(更新/更新料)")) {
        const QString contract = tt(QStringLiteral("契約期間"));
        QString renewal = tt(QStringLiteral("更新"));
        const QString fee = tt(QStringLiteral("更新料"));
        // Returning here avoids empty brackets after the contract period.
        if (renewal.isEmpty() && fee.isEmpty()) {
            v = contract;
            return;
        }
        const QString separator = !renewal.isEmpty() && !fee.isEmpty() ? QStringLiteral("　") : QString();
        if (renewal == QStringLiteral("可") || renewal == QStringLiteral("不可"))
            renewal = QStringLiteral("更新") + renewal;
        const bool brackets = !contract.isEmpty();
        v = contract + (brackets ? QStringLiteral("（") : QString()) + renewal + separator + fee +
            (brackets ? QStringLiteral("）") : QString());
    } else if (name == QStringLiteral("契約期間(更新料)")) {
        const QString contract = tt(QStringLiteral("契約期間"));
        const QString fee = tt(QStringLiteral("更新料"));
        if (fee.isEmpty())
            v = contract;
        else if (contract.isEmpty())
            v = fee;
        else
            v = contract + QStringLiteral("（") + fee + QStringLiteral("）");
    } else if (name == QStringLiteral("間取") || name == QStringLiteral("間取(面積㎡)")) {
        const QString plan = tt(QStringLiteral("間取"));
        const double rooms = n(QStringLiteral("部屋数"));
        const bool narrowForm = name == QStringLiteral("間取");
        // Room count and plan print only together, as in "2LDK"; if either is missing, both are
        // left out.
        QString roomsText = !plan.isEmpty() && rooms > 0 ? plain(rooms) : QString();
        if (narrowForm)
            roomsText = TextConvert::toNarrow(roomsText);
        const QString planText = !roomsText.isEmpty() && !plan.isEmpty()
                                     ? (narrowForm ? TextConvert::toNarrow(plan) : plan)
                                     : QString();
        if (narrowForm) {
            v = roomsText + planText;
            // The extra room text is added only behind a plan, never alone: "2LDK＋S".
            if (!v.isEmpty() && !t(QStringLiteral("間取予備")).isEmpty())
                v += QStringLiteral("＋") + t(QStringLiteral("間取予備"));
        } else {
            const QString value = roomsText + planText;
            const double area = n(QStringLiteral("面積㎡"));
            // With both parts the area goes in brackets, "2LDK (55.5㎡)"; an area alone prints
            // without them.
            if (!value.isEmpty() && area > 0)
                v = TextConvert::toNarrow(value) + QStringLiteral(" (") + plain(area) + QStringLiteral("㎡)");
            else if (value.isEmpty() && area > 0)
                v = plain(area) + QStringLiteral("㎡");
            else
                v = value;
        }
    } else if (name == QStringLiteral("火災保険料/保険期間")) {
        const double premium = n(QStringLiteral("火災保険料"));
        const QString term = tt(QStringLiteral("保険期間"));
        const QString need = tt(QStringLiteral("火災保険"));
        const QString premiumText = premium > 0 ? grouped(premium) + QStringLiteral("円") : QString();
        // An empty requirement is treated like 要 as long as there is a premium; without one, only
        // an explicit 要 prints 要加入. The term appears only behind a premium, "20,000円/2年". Other
        // wordings replace the whole text.
        if (need == QStringLiteral("要") || need.isEmpty()) {
            if (!premiumText.isEmpty())
                v = premiumText + (term.isEmpty() ? QString() : QStringLiteral("/") + term);
            else
                v = need == QStringLiteral("要") ? QStringLiteral("要加入") : QString();
        } else {
            v = need;
        }
        v = TextConvert::toNarrow(v);
    } else if (name == QStringLiteral("小学校区") || name == QStringLiteral("中学校区")) {
        v = t(name);
        const double distance =
            n(name == QStringLiteral("小学校区") ? QStringLiteral("小学校距離") : QStringLiteral("中学校距離"));
        // The distance is shown only behind a school name.
        if (!v.isEmpty() && distance > 0)
            v += QStringLiteral(" ") + plain(distance) + QStringLiteral("m");
    } else if (name == QStringLiteral("保証会社詳細")) {
        const int use = whole(n(QStringLiteral("保証会社利用")));
        v = use == 3 ? QStringLiteral("必須") : use == 2 ? QStringLiteral("不可") : use == 1 ? QStringLiteral("可") : QString();
        // Company and fee follow only where a guarantor can be used, codes 3 and 1; for 不可 they
        // are left out even if filled in.
        if (use == 3 || use == 1) {
            if (!t(QStringLiteral("保証会社名")).isEmpty())
                v += QStringLiteral(" ") + t(QStringLiteral("保証会社名"));
            if (!t(QStringLiteral("保証会社利用料")).isEmpty())
                v += QStringLiteral(" ") + t(QStringLiteral("保証会社利用料"));
        }
    } else if (name.size() == 4 && name.startsWith(QStringLiteral("諸費用")) && name.at(3) >= u'1' &&
               name.at(3) <= u'4') {
        const QChar d = name.at(3);
        const QString feeName = t(QStringLiteral("諸費用名") + d);
        const QString amount = t(QStringLiteral("諸費用額") + d);
        // The bar stays even without data, so the text keeps its two-part form. Unlike
        // GetFeeLines, a name without an amount is not shown: both must be filled.
        v = QStringLiteral("|");
        if (!feeName.isEmpty() && !amount.isEmpty())
            v = feeName + QStringLiteral("|") + feeAmountText(amount);
    } else if (name.size() == 5 && name.startsWith(QStringLiteral("諸費用額")) && name.at(4) >= u'1' &&
               name.at(4) <= u'4') {
        // Null stays empty. A text that is empty but not Null goes on to feeAmountText and gets
        // the zero text.
        if (!cellIsNull(name))
            v = feeAmountText(t(name));
    } else {
        // Hands the name back to itemRule, which then reads it as a plain column; v has not been
        // touched.
        handled = false;
    }
}
