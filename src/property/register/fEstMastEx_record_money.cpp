// fEstMastEx: the money columns of the record load and save (rent, fees, the one-off
// moneys with their units, parking, insurance, commission, terms, move-in cost) and
// the four misc-cost rows kept beside the property row.
//
// Money shows in the yen form ("Currency": ¥85,000) and is read back through
// VbFormat::moneyValue, which takes every text the display writes. Not-entered is -1
// in 共益費_管理費, 坪管理費, 駐車場料金 and a misc-cost amount, 0 in the others. A unit
// amount is a plain number; with a unit 0 is a real value, without one it is empty.

#include <QApplication>
#include <QPushButton>

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "maintenance/mDbUtilities.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbFormat.h"
#include "property/register/dPriceHistoryEx.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"
#include "property/search/cSQLEstBuilder.h"

using namespace EstRecord;

namespace {

constexpr unsigned int kHasHistory = 0x00FFFF;  // RGB FFFF00

// L1: shown when above 0; L2: shown when 0 or more.
QString money(double v) { return v > 0 ? VbFormat::Format(v, u"Currency") : QString(); }
QString moneyOrZero(double v) { return v >= 0 ? VbFormat::Format(v, u"Currency") : QString(); }

// L3: an amount in its unit; with a unit 0 shows, without one it is empty.
QString unitAmount(double v, const QString& unit) {
    const bool hasUnit = !trim(unit).isEmpty();
    return (hasUnit ? v >= 0 : v > 0) ? shortNumber(v) : QString();
}

// S2: an empty box is not entered (-1).
double moneyOrNone(const QString& text) { return trim(text).isEmpty() ? -1.0 : VbFormat::moneyValue(text); }

struct UnitPair {
    const char16_t* amount;  // column of the amount
    const char16_t* unit;    // column of the unit
    const char16_t* box;     // amount box
    const char16_t* combo;   // unit combo
    bool tagged;             // the load keeps the shown texts as Tag
};
constexpr UnitPair kUnitPairs[] = {
    {u"礼金", u"礼金単位", u"txtReikin", u"cobReikin", true},
    {u"敷金", u"敷金単位", u"txtSikikin", u"cobSikikin", true},
    {u"保証金", u"保証金単位", u"txtHosyou", u"cobHosyou", true},
    {u"敷引_償却", u"敷引_償却単位", u"txtSikibiki", u"cobSikibiki", false},
    {u"仲介手数料", u"仲介手数料単位", u"txtChukai", u"cobChukai", true},
    {u"調整費用", u"調整費用単位", u"txtKouzyo", u"cobKouzyo", true},
};

// Texts stored as typed: 客付, 広告料 and the term combos.
struct TextColumn {
    const char16_t* column;
    const char16_t* control;
};
constexpr TextColumn kTermTexts[] = {
    {u"客付", u"txtKyakutuki"},     {u"客付単位", u"cobKyakutuki"}, {u"広告料", u"txtKoukokuryo"},
    {u"広告単位", u"cobKoukokuryo"}, {u"取引態様", u"cobTorihiki"},  {u"契約期間", u"cobKeiyakuKikan"},
    {u"更新", u"cobKoushin"},       {u"更新料", u"cmbKoushinryo"},
};

} // namespace

QString fEstMastEx::controlText(const QString& name) const {
    QWidget* w = ctl<QWidget>(name);
    if (auto* t = qobject_cast<VbTextBox*>(w))
        return t->text();
    if (auto* c = qobject_cast<VbComboBox*>(w))
        return c->text();
    throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx"));
}

void fEstMastEx::setControlText(const QString& name, const QString& text, bool tag) {
    QWidget* w = ctl<QWidget>(name);
    if (auto* t = qobject_cast<VbTextBox*>(w)) {
        t->setText(text);
        if (tag)
            t->setTag(t->text());
    } else if (auto* c = qobject_cast<VbComboBox*>(w)) {
        c->setText(text);
        if (tag)
            c->setTag(c->text());
    } else {
        throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx"));
    }
}

void fEstMastEx::readMoney(ldb::Recordset& rs) {
    const double rent = valueNumber(rs, u"賃料");
    setControlText(u"txtChinryo"_qs, money(rent), true);
    auto* history = ctl<QPushButton>(u"pbHistory"_qs);
    VbControl::setTag(history, rent > 0 ? shortNumber(rent) : QString());
    ldb::Database none;
    const bool hasHistory = mDbUtilities::CountPriceHistory(GetBukkenNo(), 1, none) > 0;
    const QColor face = QApplication::palette().color(QPalette::Button);
    VbControl::setBackColor(history, hasHistory ? kHasHistory : VbControl::bgr(face.red(), face.green(), face.blue()));

    setControlText(u"txtTuboChinryo"_qs, money(valueNumber(rs, u"坪賃料")), false);
    setControlText(u"txtKanrihi"_qs, moneyOrZero(valueNumber(rs, u"共益費_管理費")), true);
    setControlText(u"txtTuboKanrihi"_qs, moneyOrZero(valueNumber(rs, u"坪管理費")), false);

    for (const UnitPair& p : kUnitPairs) {
        const QString unit = valueText(rs, p.unit);
        setControlText(QString::fromUtf16(p.combo), trim(unit), p.tagged);
        // The deduction's "実費" needs no amount: it counts as no unit.
        const bool actualCost = QStringView(p.unit) == u"敷引_償却単位" && trim(unit) == u"実費";
        setControlText(QString::fromUtf16(p.box), unitAmount(valueNumber(rs, p.amount), actualCost ? QString() : unit),
                       p.tagged);
    }

    // A parking property has no parking fee or availability of its own.
    auto* parking = ctl<VbTextBox>(u"txtChusya"_qs);
    parking->setText(m_syubetu == 2 ? QString() : moneyOrZero(valueNumber(rs, u"駐車場料金")));
    parking->setTag(parking->text());
    ctl<VbComboBox>(u"cobChusya"_qs)->setText(m_syubetu == 2 ? QString() : trim(valueText(rs, u"駐車場在否")));

    setControlText(u"cobHoken"_qs, trim(valueText(rs, u"火災保険")), false);
    setControlText(u"txtHokenryo"_qs, money(valueNumber(rs, u"火災保険料")), true);
    setControlText(u"cobKikan"_qs, trim(valueText(rs, u"保険期間")), false);
    for (const TextColumn& t : kTermTexts)
        setControlText(QString::fromUtf16(t.control), trim(valueText(rs, t.column)), false);
    setControlText(u"txtNyukyohi"_qs, money(valueNumber(rs, u"入居費用")), true);

    readSyohiyou(rs);
}

void fEstMastEx::readSyohiyou(ldb::Recordset& rs) {
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto* name = ctl<VbComboBox>(u"cobSyohiyou"_qs, i);
        auto* amount = ctl<VbTextBox>(u"txtSyohiyou"_qs, i);
        name->setText(QString());
        amount->setText(QString());
        name->setText(trim(valueText(rs, u"諸費用名"_qs + n)));
        const ldb::Field f = rs[u"諸費用額"_qs + n];
        if (!f.isNull() && number(f.text()) > -1)
            amount->setText(VbFormat::Format(number(f.text()), u"Currency"));
        amount->setTag(amount->text());
    }
}

void fEstMastEx::writeMoney(ldb::Recordset& rs) {
    rs[u"賃料"] = VbFormat::moneyValue(controlText(u"txtChinryo"_qs));
    rs[u"共益費_管理費"] = moneyOrNone(controlText(u"txtKanrihi"_qs));
    if (m_syubetu == 1 || m_syubetu == 2) {
        rs[u"坪賃料"] = VbFormat::moneyValue(controlText(u"txtTuboChinryo"_qs));
        rs[u"坪管理費"] = moneyOrNone(controlText(u"txtTuboKanrihi"_qs));
    } else {
        rs[u"坪賃料"] = columnDefault(rs, u"坪賃料"_qs);
        rs[u"坪管理費"] = -1.0;
    }

    for (const UnitPair& p : kUnitPairs) {
        rs[p.amount] = number(controlText(QString::fromUtf16(p.box)));
        rs[p.unit] = trim(controlText(QString::fromUtf16(p.combo)));
    }

    Database_SyohiyouWrite(GetBukkenNo(), ctl<VbComboBox>(u"cobClass"_qs)->listIndex());

    if (m_syubetu == 2) {
        rs[u"駐車場料金"] = -1.0;
        rs[u"駐車場在否"] = QString();
        for (const char16_t* column : {u"火災保険", u"火災保険料", u"保険期間"})
            rs[column] = columnDefault(rs, QString::fromUtf16(column));
    } else {
        rs[u"駐車場料金"] = moneyOrNone(controlText(u"txtChusya"_qs));
        rs[u"駐車場在否"] = trim(controlText(u"cobChusya"_qs));
        rs[u"火災保険"] = trim(controlText(u"cobHoken"_qs));
        rs[u"火災保険料"] = VbFormat::moneyValue(controlText(u"txtHokenryo"_qs));
        rs[u"保険期間"] = trim(controlText(u"cobKikan"_qs));
    }
    for (const TextColumn& t : kTermTexts)
        rs[t.column] = trim(controlText(QString::fromUtf16(t.control)));
    rs[u"入居費用"] = VbFormat::moneyValue(controlText(u"txtNyukyohi"_qs));
}

void fEstMastEx::Database_SyohiyouWrite(qint32 bukkenNo, qint32 bunrui) {
    ldb::Database db = windowDatabase();
    cSQLEstBuilder builder;
    const QString base = builder.Utilities().GetQueryCollection(bunrui == 0 ? u"std0-諸費用"_qs : u"std1-諸費用"_qs);
    for (int i = 0; i < 4; ++i) {
        ldb::Recordset rs;
        try {
            rs = db.openRecordset(base + QStringLiteral(" WHERE 物件番号=") + QString::number(bukkenNo)
                                      + QStringLiteral(" AND 表示順=") + QString::number(i),
                                  ldb::RecordsetKind::Dynaset);
            RecordsetCloser close(rs);
            const QString name = trim(ctl<VbComboBox>(u"cobSyohiyou"_qs, i)->text());
            const QString amount = ctl<VbTextBox>(u"txtSyohiyou"_qs, i)->text();
            if (name.isEmpty() && trim(amount).isEmpty()) {
                if (!rs.eof())
                    rs.deleteCurrent();
                continue;
            }
            if (rs.eof()) {
                rs.addNew();
                rs[u"物件番号"] = bukkenNo;
            } else {
                rs.edit();
            }
            rs[u"表示順"] = i;
            rs[u"諸費用名"] = name;
            if (trim(amount).isEmpty()) {
                rs[u"諸費用額"] = -1.0;
            } else {
                // The amount as a number; a text that is none is refused by the column.
                const QString plain = VbFormat::Format(QVariant(amount), u"General Number");
                const std::optional<double> v = VbConvert::parseNumber(plain);
                if (!v)
                    throw VbError(13, VbError::describe(13), QStringLiteral("fEstMastEx.Database_SyohiyouWrite"));
                rs[u"諸費用額"] = *v;
            }
            rs[u"単位"] = QStringLiteral("円");
            rs.update();
        } catch (const AppError&) {
            if (rs.isSet() && rs.isOpen() && rs.editMode() != ldb::EditNone)
                rs.cancelUpdate();
            throw;
        }
    }
}

void fEstMastEx::PriceHistoryShow() {
    if (ctl<VbTextBox>(u"txtBukkenNo"_qs)->text().isEmpty()) {
        MsgBox::show(QStringLiteral("物件番号が未設定です！！"), MsgBox::vbExclamation, QStringLiteral("物件マスタ"), this);
        return;
    }
    auto* history = ctl<QPushButton>(u"pbHistory"_qs);
    auto* rent = ctl<VbTextBox>(u"txtChinryo"_qs);
    dPriceHistoryEx dialog(this);
    dialog.BukkenNo = GetBukkenNo();
    dialog.PriceAttribute = 1;
    dialog.OldPrice = VbFormat::moneyValue(VbControl::tag(history));
    dialog.NewPrice = VbFormat::moneyValue(rent->text());
    dialog.ShowMode = m_masterCallType == 2 ? 1 : 0;
    dialog.showModal();
    if (dialog.ShowResult()) {
        rent->setText(dialog.NewPrice > 0 ? mShellKt::FormatComma(dialog.NewPrice, 4) : QString());
        // The Tag stays a plain number: it is the next showing's rent before the change.
        VbControl::setTag(history, dialog.NewPrice > 0 ? shortNumber(dialog.NewPrice) : QString());
        // The focus last: the rent box takes it as any field does (its plain number while
        // it is edited).
        rent->setFocus(Qt::OtherFocusReason);
    }
    // Yellow while the property has any rent history (counted again, whatever happened).
    ldb::Database none;
    const bool hasHistory = mDbUtilities::CountPriceHistory(GetBukkenNo(), 1, none) > 0;
    const QColor face = QApplication::palette().color(QPalette::Button);
    VbControl::setBackColor(history, hasHistory ? kHasHistory : VbControl::bgr(face.red(), face.green(), face.blue()));
    // The edit date shown and the list follow (the dialog wrote what it changed).
    HenshubiUpdate(false);
}
