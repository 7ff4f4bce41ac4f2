// fEstMastEx: the free items and free text, the video id with its watch page, and the
// inputs of the standard rent (contract type, free rent, renewal fee and period,
// fixed-term period, the standard rent itself).
//
// The standard-rent inputs recalculate (MeyasuChinryoCalc) only when they are left
// with a value that differs from their Tag, the value last loaded or accepted. The
// free rent and the renewal fee are shown in their value form first, so entering and
// leaving a box without a change recalculates nothing. The contract type shows the
// renewal inputs for 普通借家 and the contract-period inputs otherwise, on every Click
// (also when a load sets it).
#include <QLayout>
#include <QPushButton>
#include <QToolButton>
#include <QPointer>
#include <functional>

#include "core/log/cLogger2.h"
#include "property/register/fields/fYoutubeHistoryRequest.h"
#include "ui/WindowRegistry.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/AgentFieldTexts.h"
#include "property/register/fields/FeeInputs.h"
#include "property/register/fields/fEstMastEx_fields.h"
#include "ui/FormTokens.h"

using namespace EstFields;

namespace {

using FormTokens::beside;

void setVisibleWithLabels(QWidget* w, std::initializer_list<int> labelOffsets, bool visible) {
    for (int offset : labelOffsets)
        if (QWidget* label = beside(w, offset))
            label->setVisible(visible);
    w->setVisible(visible);
}

// The plain number while a value box is edited (1,500 -> 1500; no number -> 0).
void plainOnFocus(fEstMastEx* w, VbTextBox* box) {
    onGotFocus(w, box, [box] {
        if (!box->text().isEmpty())
            box->setText(FeeInputs::shortest(FeeInputs::money(box->text())));
    });
}

void termKeys(fEstMastEx* w, VbTextBox* box, bool minus, bool dot) {
    QObject::connect(box, &VbTextBox::KeyPress, w, [box, minus, dot](int& key) {
        if (!AgentFieldTexts::acceptTermKey(key, box->text(), minus, dot))
            key = 0;
    });
}

// A list whose Tag keeps its position: true when the position changed (the Tag takes it).
bool acceptPosition(VbComboBox* combo) {
    if (int(VbConvert::Val(combo->tag())) == combo->listIndex())  // an empty Tag reads 0
        return false;
    combo->setTag(QString::number(combo->listIndex()));
    return true;
}

} // namespace

void fEstMastEx::MeyasuKosinVisible(bool visible) {
    setVisibleWithLabels(ctl<QWidget>(u"txtMkosinryo"_qs), {-1}, visible);
    setVisibleWithLabels(ctl<QWidget>(u"cmbMtani"_qs), {}, visible);
    setVisibleWithLabels(ctl<QWidget>(u"cobMkikan"_qs), {-1, 1}, visible);
}

void fEstMastEx::MeyasuKikanVisible(bool visible) {
    setVisibleWithLabels(ctl<QWidget>(u"txtMkikan"_qs), {-1, 1}, visible);
    setVisibleWithLabels(ctl<QWidget>(u"txtMkagetsu"_qs), {1}, visible);
}

void fEstMastEx::pbYoutubeID_Click(int index) {
    auto* video = ctl<VbTextBox>(u"txtYoutubeID"_qs);
    if (index == 1) {
        const qint32 no = GetBukkenNo();
        if (no <= 0)
            return;
        QPointer<VbTextBox> field(video);
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                             fYoutubeHistoryRequest{.SetBukkenNo = no,
                                                    .SetYoutubeID = video->text(),
                                                    .SetReadOnly = m_masterCallType,
                                                    .Result =
                                                        [field](const QString& id) {
                                                            if (field && id != field->text())
                                                                field->setText(id);
                                                        }},
                             window);
        return;
    }
    if (index != 0)
        return;
    const QString id = ctl<VbTextBox>(u"txtYoutubeID"_qs)->text();
    const QUrl page = AgentFieldTexts::watchPage(id);
    if (page.isEmpty())
        return;
    if (!Launcher::instance().openUrl(page))
        Logger().WarnOut(QStringLiteral("fEstMastEx.pbYoutubeID_Click: the browser could not be started"));
}

void fEstMastEx::connectTermFields() {
    // free items, free text and video id
    for (int i = 0; i < 3; ++i) {
        const QString name = u"cobFree("_qs + QString::number(i) + u')';
        plain(this, ctl<QWidget>(name), FieldKeys::Profile::EnterOnly);
        lazyList(this, name, [i] { return 32 + i; });
    }
    auto* freeText = ctl<VbTextArea>(u"txtFreeText"_qs);
    plain(this, freeText, FieldKeys::Profile::EnterOnly);
    // Enter moves on; Ctrl+Enter (KeyPress 10) breaks the line, within the box's byte limit.
    auto* video = ctl<VbTextBox>(u"txtYoutubeID"_qs);
    video->setImeMode(2);  // a video id is typed with the input method off
    plain(this, video, FieldKeys::Profile::EnterOnly);
    onLostFocus(this, video, [video] { video->setText(AgentFieldTexts::videoId(video->text())); });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QPushButton>(u"pbYoutubeID"_qs, i), &QPushButton::clicked, this,
                [this, i] { pbYoutubeID_Click(i); });

    // standard-rent inputs
    auto* contract = ctl<VbComboBox>(u"cmbMKeiyaku"_qs);
    onGotFocus(this, contract, [this] {
        auto* ribbon = ctl<QToolButton>(u"rbnSelect"_qs, 2);
        if ((m_syubetu == 0 || m_syubetu == 1) && ribbon != nullptr && !ribbon->isChecked())
            rbnSelect_Click(2, true);
    });
    connect(contract, &VbComboBox::Click, this, [this, contract] {
        const bool ordinary = contract->listIndex() == 0;
        MeyasuKosinVisible(ordinary);
        MeyasuKikanVisible(!ordinary);
    });
    onLostFocus(this, contract, [this, contract] {
        if (acceptChange(contract))
            MeyasuChinryoCalc();
    });

    const struct {
        const char16_t* name;
        bool minus;
    } values[] = {{u"txtMFreeRent", true}, {u"txtMkosinryo", false}};
    for (const auto& v : values) {
        auto* box = ctl<VbTextBox>(QString::fromUtf16(v.name));
        plainOnFocus(this, box);
        termKeys(this, box, v.minus, true);
        // The typed text against the Tag: a difference (the entry shows the plain number,
        // so passing through counts) formats the value, takes it as the Tag and
        // recalculates.
        onLostFocus(this, box, [this, box] {
            if (box->text() == VbControl::tag(box))
                return;
            const QString shown = AgentFieldTexts::termValueFormat(box->text());
            if (shown != box->text())
                box->setText(shown);
            VbControl::setTag(box, box->text());
            MeyasuChinryoCalc();
        });
    }

    auto* freeUnit = ctl<VbComboBox>(u"cmbMFreetani"_qs);
    onKeyPress(this, freeUnit, FieldKeys::Profile::PickOnly);
    onLostFocus(this, freeUnit, [this, freeUnit] {
        if (acceptChange(freeUnit))
            MeyasuChinryoCalc();
    });

    auto* feeUnit = ctl<VbComboBox>(u"cmbMtani"_qs);
    onLostFocus(this, feeUnit, [this, feeUnit] {
        if (acceptPosition(feeUnit))
            MeyasuChinryoCalc();
        // the renewal fee in the unit's form; its Tag stays, so leaving the fee next
        // time recalculates once more
        auto* fee = ctl<VbTextBox>(u"txtMkosinryo"_qs);
        fee->setText(AgentFieldTexts::renewalFeeFormat(fee->text(), feeUnit->text()));
    });
    auto* period = ctl<VbComboBox>(u"cobMkikan"_qs);
    onLostFocus(this, period, [this, period] {
        if (acceptPosition(period))
            MeyasuChinryoCalc();
    });

    for (const char16_t* name : {u"txtMkikan", u"txtMkagetsu"}) {
        auto* box = ctl<VbTextBox>(QString::fromUtf16(name));
        termKeys(this, box, false, false);
        onLostFocus(this, box, [this, box] {
            if (acceptChange(box))
                MeyasuChinryoCalc();
        });
    }

    auto* standard = ctl<VbTextBox>(u"txtMchinryo"_qs);
    plainOnFocus(this, standard);
    onKeyPress(this, standard, FieldKeys::Profile::Digits);
    onLostFocus(this, standard, [standard] {
        if (!standard->text().isEmpty())
            standard->setText(VbFormat::Format(QVariant(standard->text()), u"Currency"));
    });
}
