// The list-page options of fHpColor: the page size box and its up-down, the new-icon
// day counts, the map list's dependent option and the colours of the mode buttons.

#include <QAbstractButton>
#include <QLineEdit>
#include <QSpinBox>

#include "platform/dialogs/MessageService.h"
#include "webui/appearance/fHpColor.h"

#include "platform/controls/OtherKeys.h"
#include "webui/appearance/BoxUpDown.h"

namespace {

QString nm(const QString& array, int index) { return array + u'(' + QString::number(index) + u')'; }

// The leading number of a text (0 when it does not start with a digit).
int leadingNumber(const QString& text) {
    int value = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        value = std::min(value * 10 + c.digitValue(), 1000000);
    }
    return value;
}

} // namespace

void fHpColor::TxPageCutCnt_Change() {
    auto* box = ctl<QLineEdit>(QStringLiteral("TxPageCutCnt"));
    if (box->text().isEmpty() || leadingNumber(box->text()) > 0)
        return;
    MsgBox::show(QStringLiteral("０は設定できません。"), MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("設定エラー"), this);
    box->setText(QStringLiteral("1"));
}

void fHpColor::txtNewDate_Change(int index) {
    auto* box = ctl<QLineEdit>(nm(QStringLiteral("txtNewDate"), index));
    if (!box->text().isEmpty() && leadingNumber(box->text()) == 0)
        box->setText(QString::number(ctl<QSpinBox>(nm(QStringLiteral("UpDwDate"), index))->minimum()));
}

void fHpColor::chkMakeMap_Click() {
    control(QStringLiteral("chkLocalLinkArea"))->setEnabled(ctl<QAbstractButton>(QStringLiteral("chkMakeMap"))->isChecked());
}

void fHpColor::ssMode_Click(int index) {
    auto* b = ctl<QAbstractButton>(nm(QStringLiteral("ssMode"), index));
    setBackColor(b, b->isChecked() ? 0xFFFF00 : 0xC0FFFF);
}

void fHpColor::connectOptions() {
    auto* pageCut = ctl<QLineEdit>(QStringLiteral("TxPageCutCnt"));
    // Any change of the box, also one the load makes, is checked.
    connect(pageCut, &QLineEdit::textChanged, this, [this] { TxPageCutCnt_Change(); });
    // Each up-down steps from the number in its box.
    const auto pairUp = [](QSpinBox* built, QLineEdit* box) {
        auto* upDown = dynamic_cast<BoxUpDown*>(built);
        if (!upDown)
            return;
        upDown->current = [box] { return box->text().toInt(); };
        upDown->changed = [box, upDown] { box->setText(QString::number(upDown->value())); };
        OtherKeys::setUpDownBox(*upDown, *box);
    };
    pairUp(ctl<QSpinBox>(QStringLiteral("PageCutUpDw")), pageCut);
    for (int i = 0; i < 2; ++i) {
        auto* days = ctl<QLineEdit>(nm(QStringLiteral("txtNewDate"), i));
        connect(days, &QLineEdit::textChanged, this, [this, i] { txtNewDate_Change(i); });
        pairUp(ctl<QSpinBox>(nm(QStringLiteral("UpDwDate"), i)), days);
    }
    connect(ctl<QAbstractButton>(QStringLiteral("chkMakeMap")), &QAbstractButton::toggled, this, [this] { chkMakeMap_Click(); });
    chkMakeMap_Click();
    for (int i = 0; i < 4; ++i) {
        auto* mode = ctl<QAbstractButton>(nm(QStringLiteral("ssMode"), i));
        connect(mode, &QAbstractButton::toggled, this, [this, i] { ssMode_Click(i); });
        ssMode_Click(i);
    }
}
