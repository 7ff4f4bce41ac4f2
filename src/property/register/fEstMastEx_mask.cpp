// fEstMastEx: the contact mask. A masked field keeps its value and stays editable; its
// text is drawn in its own background colour, so a customer at the desk cannot read it.

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "platform/controls/VbControl.h"
#include "property/register/fEstMastEx.h"

namespace {

// Text in the field's background colour when masked, else the window-text colour.
void textColour(QWidget* w, const QColor& text) {
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(g, r, text);
    w->setPalette(p);
}

QColor fromVb(unsigned int vb) { return QColor(int(vb & 0xFF), int((vb >> 8) & 0xFF), int((vb >> 16) & 0xFF)); }

void maskText(QWidget* w, bool masked) {
    if (w == nullptr)
        return;
    textColour(w, masked ? fromVb(VbControl::backColor(w)) : QApplication::palette().color(QPalette::Text));
}

struct MaskGroup {
    const char16_t* button;
    const char16_t* caption;
    QList<const char16_t*> fields;
};

// Flags 1 to 5.
const QList<MaskGroup>& maskGroups() {
    static const QList<MaskGroup> groups = {
        {u"pbChukai", u"仲介手数料", {u"txtChukai", u"cobChukai"}},
        {u"pbKyaku", u"客付", {u"txtKyakutuki", u"cobKyakutuki"}},
        {u"pbKoukoku", u"広告", {u"txtKoukokuryo", u"cobKoukokuryo"}},
        {u"pbTorihiki", u"取引", {u"cobTorihiki"}},
        {u"pbMemo", u"メモ", {u"txtMemo"}},
    };
    return groups;
}

} // namespace

void fEstMastEx::GyosyaMaskSet() {
    const QString cross = QStringLiteral("×");
    const bool agents = GyosyaMaskState[0];
    if (auto* b = ctl<QAbstractButton>(QStringLiteral("pbGyousya")))
        b->setText(agents ? cross : QStringLiteral("業者名"));
    for (int row = 0; row < 3; ++row)
        for (const char16_t* f : {u"txtGyousya", u"txtGyouTel", u"txtGyouFax", u"txtGyouEmail", u"txtGyouKeitaiTel"})
            maskText(ctl<QWidget>(QString::fromUtf16(f), row), agents);
    for (int i = 60; i <= 66; ++i)
        if (auto* label = ctl<QWidget>(QStringLiteral("lab物件"), i))
            label->setVisible(!agents);
    for (int row = 0; row < 3; ++row)
        for (const char16_t* b : {u"pbURL", u"pbDisp"})
            if (auto* w = ctl<QWidget>(QString::fromUtf16(b), row))
                w->setVisible(!agents);
    for (int i = 0; i < maskGroups().size(); ++i) {
        const MaskGroup& g = maskGroups()[i];
        const bool masked = GyosyaMaskState[std::size_t(i + 1)];
        if (auto* b = ctl<QAbstractButton>(QString::fromUtf16(g.button)))
            b->setText(masked ? cross : QString::fromUtf16(g.caption));
        for (const char16_t* f : g.fields)
            maskText(ctl<QWidget>(QString::fromUtf16(f)), masked);
    }
    // A long memo opens in its overflow box, masked with the memo.
    maskText(ctl<QWidget>(QStringLiteral("txtOverFlow"), 0), GyosyaMaskState[5]);
    EvaluationVisible(ConfigSetting.EvaluationFunction == 1 && !agents);
    const bool staff = GyosyaMaskState[6];
    if (auto* label = ctl<QWidget>(QStringLiteral("lab物件"), 115))
        label->setVisible(!staff);
    maskText(ctl<QWidget>(QStringLiteral("txtTantousya")), staff);
}

void fEstMastEx::rbnService_Click(bool value) {
    GyosyaMaskState.fill(value);
    GyosyaMaskSet();
    // The sheet picture follows: the drawing-view ribbon runs its own click handling
    // when its value changes.
    if (auto* view = ctl<QToolButton>(QStringLiteral("rbnDrawView")); view != nullptr && view->isChecked() != value) {
        view->setChecked(value);
        rbnDrawView_Click();
    }
    if (auto* ribbon = ctl<QWidget>(QStringLiteral("rbnService")))
        VbControl::setBackColor(ribbon, value ? 0xFFDFBF : 0xE0E0E0);
}

void fEstMastEx::connectMaskButtons() {
    const QStringList toggles = {QStringLiteral("pbGyousya"), QStringLiteral("pbChukai"), QStringLiteral("pbKyaku"),
                                 QStringLiteral("pbKoukoku"), QStringLiteral("pbTorihiki"), QStringLiteral("pbMemo")};
    for (int i = 0; i < toggles.size(); ++i)
        if (auto* b = ctl<QAbstractButton>(toggles[i]))
            connect(b, &QAbstractButton::clicked, this, [this, i] {
                GyosyaMaskState[std::size_t(i)] = !GyosyaMaskState[std::size_t(i)];
                GyosyaMaskSet();
            });
    if (auto* ribbon = ctl<QAbstractButton>(QStringLiteral("rbnService")))
        connect(ribbon, &QAbstractButton::clicked, this, [this](bool checked) { rbnService_Click(checked); });
    // A field changes its background for the focus; a masked one follows with its text.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        const bool any = std::find(GyosyaMaskState.begin(), GyosyaMaskState.end(), true) != GyosyaMaskState.end();
        if (any && ((before != nullptr && isAncestorOf(before)) || (now != nullptr && isAncestorOf(now))))
            GyosyaMaskSet();
    });
}

// The memo's overflow box under the mask: its text takes the box's own background of the
// focused (&HFFFFA0) and the unfocused (&HC0FFFF) state; without the mask window text.
void fEstMastEx::MemoOverFlowGotColor(QWidget* box, bool mask) {
    if (box != nullptr)
        textColour(box, mask ? fromVb(0xFFFFA0) : QApplication::palette().color(QPalette::Text));
}

void fEstMastEx::MemoOverFlowLostColor(QWidget* box, bool mask) {
    if (box != nullptr)
        textColour(box, mask ? fromVb(0xC0FFFF) : QApplication::palette().color(QPalette::Text));
}
