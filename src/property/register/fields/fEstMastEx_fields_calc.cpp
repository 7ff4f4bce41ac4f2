// fEstMastEx: the move-in cost and the standard rent on the window: the fee fields are
// gathered into the inputs of the plain calculations (MoveInCost, StandardRent), and
// the results are shown: the total in its field and, when the shown total changed, the
// breakdown on its panel, highlighted (red, bold) until the first tick of tmrDelay.
// The parking tax settings window is opened from here as well.

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "property/maintenance/fZeikinSetRequest.h"
#include "ui/WindowRegistry.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/MoveInCost.h"
#include "property/register/fields/StandardRent.h"
#include "property/register/fields/fEstMastEx_fields.h"

namespace {

constexpr int kHighlightMs = 1500;

FeeInputs::AmountWithUnit pair(const VbTextBox* amount, const VbComboBox* unit) {
    return {amount->text(), unit->text()};
}

MoveInCost::Inputs moveInInputs(const fEstMastEx::FeeFields& f, int kind) {
    MoveInCost::Inputs in;
    in.kind = kind;
    in.rent = f.rent->text();
    in.tax = f.tax->text();
    in.fee = f.fee->text();
    in.reikin = pair(f.reikin, f.reikinUnit);
    in.sikikin = pair(f.sikikin, f.sikikinUnit);
    in.hosyou = pair(f.hosyou, f.hosyouUnit);
    in.chukai = pair(f.chukai, f.chukaiUnit);
    in.kouzyo = pair(f.kouzyo, f.kouzyoUnit);
    in.insurance = f.insurance->text();
    in.parking = f.parking->text();
    for (const VbTextBox* row : f.misc)
        in.misc << row->text();
    return in;
}

StandardRent::Inputs standardInputs(const fEstMastEx::FeeFields& f, int kind) {
    StandardRent::Inputs in;
    in.kind = kind;
    in.rent = f.rent->text();
    in.fee = f.fee->text();
    in.freeRent = pair(f.freeRent, f.freeRentUnit);
    in.reikin = pair(f.reikin, f.reikinUnit);
    in.sikibiki = pair(f.sikibiki, f.sikibikiUnit);
    in.sikikin = pair(f.sikikin, f.sikikinUnit);
    in.contract = f.contract->listIndex();
    in.renewalFee = pair(f.renewalFee, f.renewalUnit);
    in.renewalPeriod = f.renewalPeriod->listIndex();
    in.years = f.years->text();
    in.months = f.months->text();
    return in;
}

// A calculation panel shows a new caption in red and bold until tmrDelay ends it.
void setHighlight(QLabel* panel, bool on) {
    // A panel already in the state keeps its palette and font (no restyling).
    if (panel->font().bold() == on)
        return;
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, on ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::WindowText));
    panel->setPalette(p);
    QFont f = panel->font();
    f.setBold(on);
    panel->setFont(f);
}

void highlight(const fEstMastEx::FeeFields& f, int panel) {
    setHighlight(f.panel[panel], true);
    f.timer->setInterval(kHighlightMs);
    f.timer->start();
}

void showMoveInCost(const fEstMastEx::FeeFields& f, int kind) {
    const MoveInCost::Result r = MoveInCost::calculate(moveInInputs(f, kind), MoveInCost::Settings::fromConfig());
    VbTextBox* total = f.total;
    if (r.write)
        total->setText(r.text);
    if (total->text() != total->tag()) {
        if (!r.caption.isEmpty())
            highlight(f, 0);
        f.panel[0]->setText(r.caption);
        total->setTag(total->text());
    }
}

} // namespace

void fEstMastEx::NyukyohiCalcKyozyu() { showMoveInCost(*m_feeFields, 0); }
void fEstMastEx::NyukyohiCalcZigyou() { showMoveInCost(*m_feeFields, 1); }
void fEstMastEx::NyukyohiCalcChusya() { showMoveInCost(*m_feeFields, 2); }

fEstMastEx::FeeFields::FeeFields(const fEstMastEx& w) {
    auto box = [&w](const char16_t* name) { return w.ctl<VbTextBox>(QString::fromUtf16(name)); };
    auto combo = [&w](const char16_t* name) { return w.ctl<VbComboBox>(QString::fromUtf16(name)); };
    area = box(u"txtMenSeki");
    rent = box(u"txtChinryo");
    fee = box(u"txtKanrihi");
    tuboRent = box(u"txtTuboChinryo");
    tuboFee = box(u"txtTuboKanrihi");
    tax = combo(u"cmbZeikin");
    reikin = box(u"txtReikin");
    sikikin = box(u"txtSikikin");
    hosyou = box(u"txtHosyou");
    sikibiki = box(u"txtSikibiki");
    chukai = box(u"txtChukai");
    kouzyo = box(u"txtKouzyo");
    reikinUnit = combo(u"cobReikin");
    sikikinUnit = combo(u"cobSikikin");
    hosyouUnit = combo(u"cobHosyou");
    sikibikiUnit = combo(u"cobSikibiki");
    chukaiUnit = combo(u"cobChukai");
    kouzyoUnit = combo(u"cobKouzyo");
    insurance = box(u"txtHokenryo");
    parking = box(u"txtChusya");
    total = box(u"txtNyukyohi");
    for (int i = 0; i < 4; ++i)
        misc[i] = w.ctl<VbTextBox>(u"txtSyohiyou"_qs, i);
    contract = combo(u"cmbMKeiyaku");
    freeRent = box(u"txtMFreeRent");
    freeRentUnit = combo(u"cmbMFreetani");
    renewalFee = box(u"txtMkosinryo");
    renewalUnit = combo(u"cmbMtani");
    renewalPeriod = combo(u"cobMkikan");
    years = box(u"txtMkikan");
    months = box(u"txtMkagetsu");
    standard = box(u"txtMchinryo");
    for (int i = 0; i < 2; ++i)
        panel[i] = w.ctl<QLabel>(u"pnCostCalc"_qs, i);
    timer = w.ctl<QTimer>(u"tmrDelay"_qs);
}

void fEstMastEx::NyukyohiCalc() {
    if (m_syubetu == 0)
        NyukyohiCalcKyozyu();
    else if (m_syubetu == 1)
        NyukyohiCalcZigyou();
    else
        NyukyohiCalcChusya();
}

void fEstMastEx::MeyasuChinryoCalc() {
    const FeeFields& f = *m_feeFields;
    const StandardRent::Result r = StandardRent::calculate(standardInputs(f, m_syubetu));
    if (f.standard->text() != r.text)
        f.standard->setText(r.text);
    if (!r.ran)
        return;
    if (!r.caption.isEmpty())
        highlight(f, 1);
    if (f.standard->tag() != r.text)
        f.standard->setTag(r.text);
    f.panel[1]->setText(r.caption);
}

void fEstMastEx::tmrDelay_Timer() {
    m_feeFields->timer->stop();
    for (QLabel* panel : m_feeFields->panel)
        setHighlight(panel, false);
}

void fEstMastEx::pbZeikinSet_Click() {
    // The register takes no input while the settings window is open; the settings
    // window has no owner, so it stays usable.
    setEnabled(false);
    bool recalculate = false;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fZeikinSetRequest{.Mode = 0, .Recalculate = &recalculate}, window);
    if (recalculate)
        NyukyohiCalcChusya();
    setEnabled(true);
}
