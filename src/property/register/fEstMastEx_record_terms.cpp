// fEstMastEx: the last column group of the record load and save: own-company mark,
// the parking space's tax choice and size limits, the free fields, the video id and
// the inputs of the standard rent (contract type, renewal fee and period, fixed-term
// period, free rent, standard rent).
//
// A parking property stores the column defaults for the standard-rent inputs; the
// other kinds store the tax choice and sizes as their defaults. The save shows only
// the inputs of the stored contract type afterwards: it empties the others.

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"

using namespace EstRecord;

namespace {

// The position in this list is the index of the txtParking box, in the load and in the save, so
// the order must match the form.
constexpr const char16_t* kCarSizes[] = {u"車長", u"車幅", u"車高", u"重量"};
// Ordered by the index of the cobFree combo.
constexpr const char16_t* kFree[] = {u"フリー1", u"フリー2", u"フリー3"};

// "##0.##" without the trailing point a pattern without decimals left keeps.
QString upToTwoDecimals(double v) {
    // 1.5 gives "1.5" and stays as it is; 2 gives "2." and loses its point.
    QString s = VbFormat::Format(v, u"##0.##");
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// Refuses a position outside -1 to count - 1 before the combo is changed; -1 is a valid "nothing
// selected".
void setPosition(VbComboBox* combo, double stored) {
    const int position = int(VbConvert::CInt(stored));
    if (position < -1 || position >= combo->count())
        throw VbError(380, VbError::describe(380), QStringLiteral("fEstMastEx"));
    combo->setListIndex(position);
}

// Any value other than 0 counts as checked, not just 1.
bool notUnchecked(const VbCheckBox* box) { return box->value() != 0; }

} // namespace

// Several inputs keep their loaded state as Tag. It is taken from the control after it is set, so
// it matches what the control really shows; for some combos it is the list position, for others
// the text.
void fEstMastEx::readTerms(ldb::Recordset& rs) {
    ctl<VbCheckBox>(u"chkAgent"_qs)->setValue(rs[u"自社"].toBool() ? 1 : 0);

    auto* tax = ctl<VbComboBox>(u"cmbZeikin"_qs);
    const ldb::Field taxField = rs[u"消費税"];
    // Position 0 stands for a stored false; true and null both select position 1. The save does
    // the reverse with its test for "not 0".
    tax->setListIndex(!taxField.isNull() && !taxField.toBool() ? 0 : 1);
    tax->setTag(QString::number(tax->listIndex()));
    for (int i = 0; i < 4; ++i) {
        const double v = valueNumber(rs, kCarSizes[i]);
        // A size of 0 counts as not entered and shows as an empty box.
        ctl<VbTextBox>(u"txtParking"_qs, i)->setText(v == 0 ? QString() : shortNumber(v));
    }

    for (int i = 0; i < 3; ++i)
        ctl<VbComboBox>(u"cobFree"_qs, i)->setText(trim(valueText(rs, kFree[i])));
    ctl<VbTextArea>(u"txtFreeText"_qs)->setText(trim(valueText(rs, u"フリーテキスト")));
    ctl<VbTextBox>(u"txtYoutubeID"_qs)->setText(trim(valueText(rs, u"YoutubeID")));
    ctl<VbCheckBox>(u"chkMeyasu"_qs)->setValue(rs[u"めやす表示"].toBool() ? 1 : 0);

    auto* contract = ctl<VbComboBox>(u"cmbMKeiyaku"_qs);
    // Throws for a position outside the list, which leaves the inputs below unloaded.
    setPosition(contract, valueNumber(rs, u"契約タイプ"));
    contract->setTag(contract->text());

    // The renewal fee in its unit: yen grouped, months with up to two decimals.
    const QString feeUnit = valueText(rs, u"更新料金単位");
    // With a known unit a fee of 0 is a real value and shows as "0"; without one only a fee above
    // 0 shows. In yen 12000 shows as "12,000", in months 1.5 shows as "1.5".
    const double fee = valueNumber(rs, u"更新料金");
    auto* feeBox = ctl<VbTextBox>(u"txtMkosinryo"_qs);
    if (feeUnit == u"円")
        feeBox->setText(VbFormat::Format(fee, u"###,###,##0"));
    else if (feeUnit == u"ヶ月")
        feeBox->setText(upToTwoDecimals(fee));
    else
        feeBox->setText(fee > 0 ? shortNumber(fee) : QString());
    feeBox->setTag(feeBox->text());
    auto* feeUnitBox = ctl<VbComboBox>(u"cmbMtani"_qs);
    // Positions 1 and 2 must match the order of the combo's entries; any other stored unit selects
    // position 0.
    feeUnitBox->setListIndex(feeUnit == u"ヶ月" ? 1 : feeUnit == u"円" ? 2 : 0);
    feeUnitBox->setTag(QString::number(feeUnitBox->listIndex()));

    auto* period = ctl<VbComboBox>(u"cobMkikan"_qs);
    setPosition(period, valueNumber(rs, u"更新期間"));
    period->setTag(QString::number(period->listIndex()));
    // std::pair turns the literals into pointers, so both pairs have one type although the names
    // differ in length; the braced list needs that.
    for (const auto& [box, column] : {std::pair{u"txtMkikan", u"契約更新期間"}, std::pair{u"txtMkagetsu", u"契約更新期間ヶ月"}}) {
        auto* b = ctl<VbTextBox>(QString::fromUtf16(box));
        const double v = valueNumber(rs, column);
        b->setText(v > 0 ? shortNumber(v) : QString());
        b->setTag(b->text());
    }

    const QString freeUnit = valueText(rs, u"フリーレント単位");
    const double freeRent = valueNumber(rs, u"フリーレント");
    auto* freeBox = ctl<VbTextBox>(u"txtMFreeRent"_qs);
    // A stored unit makes 0 a real value, shown as "0". Without a unit 0 leaves the box empty, but
    // any other amount still shows.
    freeBox->setText(!freeUnit.isEmpty() || freeRent != 0 ? VbFormat::Format(freeRent, u"###,###,##0") : QString());
    freeBox->setTag(freeBox->text());
    auto* freeUnitBox = ctl<VbComboBox>(u"cmbMFreetani"_qs);
    freeUnitBox->setText(trim(freeUnit));
    freeUnitBox->setTag(freeUnitBox->text());

    auto* standard = ctl<VbTextBox>(u"txtMchinryo"_qs);
    const double standardRent = valueNumber(rs, u"めやす賃料");
    standard->setText(standardRent > 0 ? VbFormat::Format(standardRent, u"Currency") : QString());
    standard->setTag(standard->text());
}

// Assigns the columns of a row the caller has already put in add or edit state, and does not
// update it. It also changes the window: the inputs that do not belong to the contract type are
// cleared.
void fEstMastEx::writeTerms(ldb::Recordset& rs) {
    const int kind = m_syubetu;
    // Captures by reference, so it is only for use inside this call.
    auto byDefault = [&](const char16_t* column) { rs[column] = columnDefault(rs, QString::fromUtf16(column)); };

    rs[u"自社"] = notUnchecked(ctl<VbCheckBox>(u"chkAgent"_qs));
    for (int i = 0; i < 3; ++i)
        rs[kFree[i]] = trim(ctl<VbComboBox>(u"cobFree"_qs, i)->text());
    rs[u"フリーテキスト"] = trim(ctl<VbTextArea>(u"txtFreeText"_qs)->text());
    rs[u"YoutubeID"] = trim(ctl<VbTextBox>(u"txtYoutubeID"_qs)->text());
    if (kind == 2)
        byDefault(u"めやす表示");
    else
        rs[u"めやす表示"] = notUnchecked(ctl<VbCheckBox>(u"chkMeyasu"_qs));

    if (kind == 2) {
        byDefault(u"契約タイプ");
        byDefault(u"更新料金");
        // The unit is set to an empty text directly, not through the column default as its
        // neighbours are.
        rs[u"更新料金単位"] = QString();
        for (const char16_t* column :
             {u"更新期間", u"契約更新期間", u"契約更新期間ヶ月", u"フリーレント", u"フリーレント単位", u"めやす賃料"})
            byDefault(column);
    } else {
        rs[u"契約タイプ"] = ctl<VbComboBox>(u"cmbMKeiyaku"_qs)->listIndex();
        auto* years = ctl<VbTextBox>(u"txtMkikan"_qs);
        auto* months = ctl<VbTextBox>(u"txtMkagetsu"_qs);
        auto* fee = ctl<VbTextBox>(u"txtMkosinryo"_qs);
        auto* feeUnit = ctl<VbComboBox>(u"cmbMtani"_qs);
        auto* period = ctl<VbComboBox>(u"cobMkikan"_qs);
        // Tests the value just assigned to the row, so this assignment must come first. No
        // selection is -1, not 0, and takes the other branch.
        if (valueNumber(rs, u"契約タイプ") == 0) {
            // 普通借家: renewal terms; no fixed-term period.
            rs[u"更新料金"] = VbFormat::moneyValue(fee->text());
            rs[u"更新料金単位"] = trim(feeUnit->text());
            rs[u"更新期間"] = period->listIndex();
            rs[u"契約更新期間"] = 0;
            rs[u"契約更新期間ヶ月"] = 0;
            // The boxes are emptied to agree with the zeros just stored; otherwise the window
            // would go on showing a period the row no longer has.
            years->setText(QString());
            months->setText(QString());
        } else {
            // 定期借家 (or none chosen): a fixed-term period; no renewal fee.
            rs[u"更新料金"] = 0;
            rs[u"更新料金単位"] = QString();
            rs[u"更新期間"] = 0;
            fee->setText(QString());
            // Position 0 exists only in a filled list; an empty combo gets -1, no selection.
            feeUnit->setListIndex(feeUnit->count() > 0 ? 0 : -1);
            period->setListIndex(period->count() > 0 ? 0 : -1);
            // The two parts of the period are stored separately as typed; months are not carried
            // over into years.
            rs[u"契約更新期間"] = number(years->text());
            rs[u"契約更新期間ヶ月"] = number(months->text());
        }
        // Free rent and standard rent are stored for both contract types, so they stand after the
        // branch. moneyValue is used because the boxes can hold grouped or yen texts, such as
        // "12,000" for 12000.
        rs[u"フリーレント"] = VbFormat::moneyValue(ctl<VbTextBox>(u"txtMFreeRent"_qs)->text());
        rs[u"フリーレント単位"] = trim(ctl<VbComboBox>(u"cmbMFreetani"_qs)->text());
        rs[u"めやす賃料"] = VbFormat::moneyValue(ctl<VbTextBox>(u"txtMchinryo"_qs)->text());
    }

    if (kind == 2) {
        // Position 0 stores false. Position 1 stores true, and so does no selection (-1), in line
        // with the load, which shows null as position 1.
        rs[u"消費税"] = ctl<VbComboBox>(u"cmbZeikin"_qs)->listIndex() != 0;
        for (int i = 0; i < 4; ++i)
            rs[kCarSizes[i]] = number(ctl<VbTextBox>(u"txtParking"_qs, i)->text());
    } else {
        // For the other kinds whatever the tax combo and the size boxes hold is ignored.
        byDefault(u"消費税");
        for (const char16_t* column : kCarSizes)
            byDefault(column);
    }
}
