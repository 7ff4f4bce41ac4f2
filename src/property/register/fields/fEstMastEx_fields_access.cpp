// fEstMastEx: the three access rows (line, station, bus, walk, distance). Every row is
// five plain boxes; one drop-down per column (cobTrain, cobStation, cobBus, cobWalk,
// cobDistance) is laid over the box that takes the focus through AccessOverlay (shared
// with the building register): it takes the text and the place in the Enter order and
// writes the text and the chosen entry's index (the box's Tag) back when it is left.
// Choosing a line fills the row's station with the line's first station from the line
// and station cache; erasing it empties and disables the station.
#include <QApplication>
#include <QLayout>
#include <algorithm>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/VbConvert.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/fEstMastEx_fields.h"
#include "property/register/fields/AccessOverlay.h"

namespace {

struct Column {
    const char16_t* box;
    const char16_t* combo;
};
constexpr Column kColumns[] = {{u"txtTrain", u"cobTrain"},
                               {u"txtStation", u"cobStation"},
                               {u"txtBus", u"cobBus"},
                               {u"txtWalk", u"cobWalk"},
                               {u"txtDistance", u"cobDistance"}};

} // namespace

VbTextBox* fEstMastEx::OverlayOwnerFind(VbComboBox* combo) const { return AccessOverlay::owner(this, combo); }

void fEstMastEx::OverlayShow(VbTextBox* box, VbComboBox* combo) {
    if (m_masterCallType == 2 || box == nullptr || combo == nullptr)
        return;
    m_overlayShowing = true;
    AccessOverlay::show(m_tabOrder, box, combo);
    m_overlayShowing = false;
}

void fEstMastEx::OverlayHide(VbComboBox* combo) { AccessOverlay::hide(m_tabOrder, this, combo); }

void fEstMastEx::stationListFill(int line) { AccessOverlay::stationListFill(ctl<VbComboBox>(u"cobStation"_qs), line); }

void fEstMastEx::lineChosen() { AccessOverlay::linePicked(this); }

void fEstMastEx::connectAccessFields() {
    for (const Column& c : kColumns) {
        auto* combo = ctl<VbComboBox>(QString::fromUtf16(c.combo));
        // placed by hand over the box it stands for, never by a layout
        AccessOverlay::detach(combo);
        // Enter and Shift+Enter walk the order from the drop-down as from its box.
        QList<QWidget*> targets = combo->findChildren<QWidget*>();
        targets.prepend(combo);
        for (QWidget* target : targets) {
            target->installEventFilter(this);
            target->setProperty("enterOrder", QVariant::fromValue<QObject*>(combo));
        }
        connect(combo, &VbComboBox::LostFocus, this, [this, combo] { OverlayHide(combo); });
        for (int r = 0; r < 3; ++r) {
            auto* box = ctl<VbTextBox>(QString::fromUtf16(c.box), r);
            // The box keeps its room while its drop-down stands in for it: the row's
            // other controls never move.
            QSizePolicy policy = box->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            box->setSizePolicy(policy);
            if (QStringView(c.box) == u"txtStation") {
                connect(box, &VbTextBox::GotFocus, this, [this, box, combo, r] {
                    if (m_masterCallType == 2)
                        return;
                    const double line = VbConvert::Val(ctl<VbTextBox>(u"txtTrain"_qs, r)->tag());
                    stationListFill(int(line) - 1);
                    OverlayShow(box, combo);
                });
            } else {
                connect(box, &VbTextBox::GotFocus, this, [this, box, combo] { OverlayShow(box, combo); });
            }
        }
    }
    auto* train = ctl<VbComboBox>(u"cobTrain"_qs);
    connect(train, &VbComboBox::Click, this, [this] {
        if (!m_overlayShowing)
            lineChosen();
    });
    connect(train, &VbComboBox::Change, this, [this, train] {
        if (!m_overlayShowing && train->text().isEmpty())
            lineChosen();
    });
}
