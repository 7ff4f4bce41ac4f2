// fEstMastEx: the handlers of the fee pane and the area.
//
// - Money fields show their plain number while focused and the "Currency" form
//   (¥120,000) once left; a text that is no number stays as typed when left and reads 0.
// - The rent and the fee keep the per-坪 prices of 事業用 and 駐車場 in step with every
//   key; so does the area, which also takes a tsubo value marked with T.
// - Fields that feed the move-in cost or the standard rent recompute only when left
//   with a text that differs from their Tag (the value last loaded or accepted).

#include <QLabel>
#include <memory>

#include "core/syslib/SysLib_numbers.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/FeeInputs.h"
#include "property/register/fields/fEstMastEx_fields.h"

using FieldKeys::Profile;
using namespace EstFields;

namespace {

// Plain number while editing: entering shows the shortest form of the money value
// (¥120,000 -> 120000; a text that is no number -> 0); leaving shows "Currency".
void moneyOnFocus(fEstMastEx* w, VbTextBox* box) {
    onGotFocus(w, box, [box] {
        if (!box->text().isEmpty())
            box->setText(FeeInputs::shortest(FeeInputs::money(box->text())));
    });
}

void toCurrency(VbTextBox* box) {
    if (!box->text().isEmpty())
        box->setText(VbFormat::Format(QVariant(box->text()), u"Currency"));
}

// The digits of what a money field shows while edited ("120000") or after leaving
// ("¥120,000"), when the text is just that: a whole number of at most 15 digits without
// a leading zero, bare or with the yen sign and grouping in threes. Its plain number is
// these digits; any other text goes through the general reading.
bool wholeYenDigits(const QString& text, QString& digits) {
    QStringView t(text);
    const bool yen = t.startsWith(u'\u00A5');
    if (yen)
        t = t.mid(1);
    digits.clear();
    qsizetype group = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u',' && yen && group > 0 && (digits.size() == group ? group <= 3 : group == 3)) {
            group = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        digits.append(c);
        ++group;
    }
    if (digits.isEmpty() || digits.size() > 15 || (digits.size() > 1 && digits.front() == u'0'))
        return false;
    return !yen || !text.contains(u',') || group == 3;
}

// A money field's text as the plain number the per-坪 prices take, empty when empty.
QString plainValue(const VbTextBox* box) {
    const QString text = box->text();
    if (text.isEmpty())
        return {};
    QString digits;
    if (wholeYenDigits(text, digits))
        return digits;
    return FeeInputs::shortest(FeeInputs::money(text));
}

void setIfChanged(VbTextBox* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

bool perTsuboKind(const fEstMastEx* w) { return w->Syubetu() == 1 || w->Syubetu() == 2; }

// The area: the per-坪 prices of 事業用 and 駐車場 and the label in tsubo, unless a
// tsubo value is still being typed.
void areaChange(fEstMastEx* w) {
    auto* area = w->ctl<VbTextBox>(u"txtMenSeki"_qs);
    strip(area);
    if (area->text().contains(u'T'))
        return;
    if (perTsuboKind(w)) {
        w->ctl<VbTextBox>(u"txtTuboChinryo"_qs)->setText(w->GetTsuboPriceText(plainValue(w->ctl<VbTextBox>(u"txtChinryo"_qs))));
        w->ctl<VbTextBox>(u"txtTuboKanrihi"_qs)->setText(w->GetTsuboPriceText(plainValue(w->ctl<VbTextBox>(u"txtKanrihi"_qs))));
    }
    w->ctl<QLabel>(u"lab物件(59)"_qs)->setText(QStringLiteral("( ") + SysLib::SquareMeterToTsubo(area->text())
                                                + QStringLiteral("坪 )"));
}

// A tsubo value ("10T", also "1T0") into square metres: every T removed, the number
// turned into square metres (SysLib::TsuboToSquareMeters), written with 15 significant digits.
void tsuboToSquareMeters(VbTextBox* area) {
    QString text = area->text();
    if (!text.contains(u'T'))
        return;
    text.remove(u'T');
    area->setText(VbFormat::Str(SysLib::TsuboToSquareMeters(VbConvert::Val(text))));
}

} // namespace

QString fEstMastEx::GetTsuboPriceText(const QString& price) const {
    const QString area = m_feeFields->area->text();
    if (area.isEmpty() || price.isEmpty())
        return {};
    const double value = FeeInputs::money(price);
    if (value == 0 || VbConvert::Val(area) == 0)
        return {};
    // The per-坪 boxes show the yen sign the pattern's backslash stands for, as they do
    // once the text is in its "Currency" form.
    return VbFormat::yenShown(SysLib::GetTsuboPriceText(FeeInputs::shortest(value), area));
}

bool fEstMastEx::fieldEnterKey(QObject* watched) {
    if (locationEnterKey(watched) || agentEnterKey(watched))
        return true;
    VbTextBox* area = m_feeFields->area;
    if (watched != area || !area->text().contains(u'T'))
        return false;
    tsuboToSquareMeters(area);
    return true;
}

namespace EstFields {

void connectMoneyFields(fEstMastEx* w) {
    auto box = [w](const char16_t* name) { return w->ctl<VbTextBox>(QString::fromUtf16(name)); };
    auto combo = [w](const char16_t* name) { return w->ctl<VbComboBox>(QString::fromUtf16(name)); };

    // area
    auto* area = box(u"txtMenSeki");
    onKeyPress(w, area, Profile::Area);
    onChange(w, area, [w] { areaChange(w); });
    onLostFocus(w, area, [area] { tsuboToSquareMeters(area); });

    // rent and fee: per-坪 prices on every change; move-in cost and standard rent when
    // left changed
    const std::pair<const char16_t*, const char16_t*> fees[] = {{u"txtChinryo", u"txtTuboChinryo"},
                                                                {u"txtKanrihi", u"txtTuboKanrihi"}};
    for (const auto& [name, perTsubo] : fees) {
        auto* field = box(name);
        auto* target = box(perTsubo);
        moneyOnFocus(w, field);
        onKeyPress(w, field, Profile::Digits);
        // The price last worked out, for the value and area it came from: the change to
        // the "Currency" form on leaving keeps the value, and the price is not worked
        // out again for it.
        struct Worked {
            bool done = false;
            QString value, area, price;
        };
        auto last = std::make_shared<Worked>();
        onChange(w, field, [w, field, target, area, last] {
            strip(field);
            if (w->MasterCallType() == 2 || !perTsuboKind(w))
                return;
            const QString value = plainValue(field);
            Worked& worked = *last;
            if (!worked.done || worked.value != value || worked.area != area->text())
                worked = {true, value, area->text(), w->GetTsuboPriceText(value)};
            setIfChanged(target, worked.price);
        });
        onLostFocus(w, field, [w, field] {
            toCurrency(field);
            if (acceptChange(field)) {
                w->NyukyohiCalc();
                w->MeyasuChinryoCalc();
            }
        });
        // the per-坪 field: typed freely, recomputes nothing
        moneyOnFocus(w, target);
        plain(w, target, Profile::Digits);
        onLostFocus(w, target, [target] { toCurrency(target); });
    }

    // the parking rent's tax choice
    auto* tax = combo(u"cmbZeikin");
    onLostFocus(w, tax, [w, tax] {
        if (w->Syubetu() != 2)
            return;
        if (tax->tag().isEmpty() || VbConvert::Val(tax->tag()) != tax->listIndex()) {
            tax->setTag(QString::number(tax->listIndex()));
            w->NyukyohiCalcChusya();
        }
    });

    // amounts with units
    enum class Feeds { Both, BothIfPercentDeduction, MoveIn, StandardAlways, Nothing };
    const struct {
        const char16_t* amount;
        const char16_t* unit;
        Profile unitProfile;
        Feeds feeds;
    } pairs[] = {
        {u"txtReikin", u"cobReikin", Profile::PickOnly, Feeds::Both},
        {u"txtSikikin", u"cobSikikin", Profile::PickOnly, Feeds::BothIfPercentDeduction},
        {u"txtHosyou", u"cobHosyou", Profile::PickOnly, Feeds::MoveIn},
        {u"txtSikibiki", u"cobSikibiki", Profile::PickOnly, Feeds::StandardAlways},
        {u"txtChukai", u"cobChukai", Profile::PickOnly, Feeds::MoveIn},
        {u"txtKyakutuki", u"cobKyakutuki", Profile::EnterOnly, Feeds::Nothing},
        {u"txtKoukokuryo", u"cobKoukokuryo", Profile::EnterOnly, Feeds::Nothing},
        {u"txtKouzyo", u"cobKouzyo", Profile::PickOnly, Feeds::MoveIn},
    };
    for (const auto& p : pairs) {
        QWidget* fields[] = {box(p.amount), combo(p.unit)};
        plain(w, fields[0], Profile::Decimal);
        plain(w, fields[1], p.unitProfile);
        for (QWidget* field : fields) {
            switch (p.feeds) {
            case Feeds::Both:
                onLostFocus(w, field, [w, field] {
                    if (acceptChange(field)) {
                        w->NyukyohiCalc();
                        w->MeyasuChinryoCalc();
                    }
                });
                break;
            case Feeds::BothIfPercentDeduction:
                onLostFocus(w, field, [w, field] {
                    if (acceptChange(field)) {
                        w->NyukyohiCalc();
                        if (w->ctl<VbComboBox>(u"cobSikibiki"_qs)->text() == u"％")
                            w->MeyasuChinryoCalc();
                    }
                });
                break;
            case Feeds::MoveIn:
                onLostFocus(w, field, [w, field] {
                    if (acceptChange(field))
                        w->NyukyohiCalc();
                });
                break;
            case Feeds::StandardAlways:
                onLostFocus(w, field, [w] { w->MeyasuChinryoCalc(); });
                break;
            case Feeds::Nothing:
                break;
            }
        }
    }
    combo(u"cobKouzyo")->setToolTip(QStringLiteral("「%」は賃料の何%となります。「ヶ月」は賃料の何ヶ月となります。"));

    // money fields that feed the move-in cost only: misc-cost amounts, parking fee,
    // insurance premium
    QList<VbTextBox*> moveInMoney = {box(u"txtChusya"), box(u"txtHokenryo")};
    for (int i = 0; i < 4; ++i)
        moveInMoney << w->ctl<VbTextBox>(u"txtSyohiyou"_qs, i);
    for (VbTextBox* field : moveInMoney) {
        moneyOnFocus(w, field);
        plain(w, field, Profile::Digits);
        onLostFocus(w, field, [w, field] {
            toCurrency(field);
            if (acceptChange(field))
                w->NyukyohiCalc();
        });
    }

    // the move-in cost itself: typed freely, worked out again on a double-click
    auto* total = box(u"txtNyukyohi");
    moneyOnFocus(w, total);
    plain(w, total, Profile::Digits);
    onLostFocus(w, total, [total] { toCurrency(total); });
    QObject::connect(total, &VbTextBox::DblClick, w, [w] {
        if (w->MasterCallType() != 2)
            w->NyukyohiCalc();
    });
    total->setToolTip(QStringLiteral("ダブルクリックすると入居費を自動計算します"));

    // parking, insurance and contract terms
    for (const char16_t* name : {u"cobChusya", u"cobHoken", u"cobKikan", u"cobTorihiki", u"cobKeiyakuKikan",
                                 u"cobKoushin", u"cmbKoushinryo"})
        plain(w, combo(name), Profile::EnterOnly);
    for (int i = 0; i < 4; ++i)
        plain(w, w->ctl<VbTextBox>(u"txtParking"_qs, i), Profile::Decimal);
    auto* trade = combo(u"cobTorihiki");
    onLostFocus(w, trade, [trade] {
        if (trade->text() == u"一般" || trade->text() == u"専任")
            trade->setText(trade->text() + QStringLiteral("媒介"));
    });
}

} // namespace EstFields
