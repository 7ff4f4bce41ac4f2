// fEstMastEx: the three access rows (line, station, bus, walk, distance). Every row is
// five plain boxes; one drop-down per column (cobTrain, cobStation, cobBus, cobWalk,
// cobDistance) is laid over the box that takes the focus, takes its text and its place
// in the Enter order, and writes the text and the chosen entry's index (the box's Tag)
// back when it is left (for the line and station columns the entry's display number
// plus one, kept as the entry's ItemData, since entries without a name are left out of
// the lists). Choosing a line fills the row's station with the line's first station
// from the line and station cache; erasing it empties and disables the station.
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

namespace {

constexpr unsigned int kStationEnabledBack = 0xC0FFFF;
constexpr unsigned int kStationDisabledBack = 0xE0E0E0;

struct Column {
    const char16_t* box;
    const char16_t* combo;
};
constexpr Column kColumns[] = {{u"txtTrain", u"cobTrain"},
                               {u"txtStation", u"cobStation"},
                               {u"txtBus", u"cobBus"},
                               {u"txtWalk", u"cobWalk"},
                               {u"txtDistance", u"cobDistance"}};

// The row of an array member named "txtTrain(1)"; -1 when the name has none.
int rowOf(const QWidget* box) {
    const QString n = box->objectName();
    const qsizetype open = n.indexOf(u'(');
    if (open < 0 || !n.endsWith(u')'))
        return -1;
    bool ok = false;
    const int row = n.mid(open + 1, n.size() - open - 2).toInt(&ok);
    return ok ? row : -1;
}

// Takes w out of the layout or out of the nested layout that holds it.
bool takeOutOfLayout(QLayout* layout, QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            delete layout->takeAt(i);
            layout->invalidate();
            return true;
        }
        if (item->layout() != nullptr && takeOutOfLayout(item->layout(), w))
            return true;
    }
    return false;
}

void stationLook(VbTextBox* station, bool enabled) {
    QPalette p = station->palette();
    p.setColor(QPalette::Text, QApplication::palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                                             QPalette::Text));
    station->setPalette(p);
    VbControl::setBackColor(station, enabled ? kStationEnabledBack : kStationDisabledBack);
    station->setEnabled(enabled);
}

} // namespace

VbTextBox* fEstMastEx::OverlayOwnerFind(VbComboBox* combo) const {
    const QString owner = combo != nullptr ? combo->tag() : QString();
    return owner.isEmpty() ? nullptr : ctl<VbTextBox>(owner);
}

void fEstMastEx::OverlayShow(VbTextBox* box, VbComboBox* combo) {
    if (m_masterCallType == 2 || box == nullptr || combo == nullptr)
        return;
    m_overlayShowing = true;
    m_tabOrder.ReplaceTab(box, combo);
    // The drop-down stands where the box stands: same parent, left, top and width.
    if (combo->parentWidget() != box->parentWidget())
        combo->setParent(box->parentWidget());
    combo->setGeometry(box->x(), box->y(), box->width(), combo->height());
    combo->setTag(box->objectName());
    combo->setListIndex(mShellKt::FindComboIndex(combo, box->text(), true));
    if (combo->text() != box->text())
        combo->setText(box->text());
    combo->show();
    combo->raise();
    if (box->isEnabled())
        combo->setFocus(Qt::OtherFocusReason);
    if (combo->textBox() != nullptr)
        combo->textBox()->setImeMode(box->imeMode());
    box->hide();
    m_overlayShowing = false;
}

void fEstMastEx::OverlayHide(VbComboBox* combo) {
    if (VbTextBox* box = OverlayOwnerFind(combo)) {
        m_tabOrder.ReturnTab(box, combo);
        // A typed text that differs from the selected entry counts by its own entry
        // (0 when it is none).
        int index = combo->listIndex();
        if (index < 0 || combo->itemText(index) != combo->text())
            index = mShellKt::FindComboIndex(combo, combo->text(), false);
        const QString name = combo->objectName();
        const bool numbered = name == u"cobTrain" || name == u"cobStation";
        box->setTag(QString::number(numbered && index >= 0 ? combo->itemData(index) : index));
        box->setText(combo->text());
        box->show();
    }
    combo->hide();
}

void fEstMastEx::stationListFill(int line) {
    auto* stations = ctl<VbComboBox>(u"cobStation"_qs);
    stations->clear();
    stations->addItem(QString());
    if (line < 0)
        return;
    if (line < ConfigSetting.Ensen.size()) {
        const QList<EkiItem>& list = ConfigSetting.Ensen.at(line).Stations;
        for (int i = 0; i < list.size(); ++i)
            if (!list[i].Name.isEmpty())
                stations->addItem(list[i].Name, i + 1);
    }
    if (stations->count() > 1 && stations->isEnabled())
        stations->setListIndex(1);
}

void fEstMastEx::lineChosen() {
    auto* train = ctl<VbComboBox>(u"cobTrain"_qs);
    if (train->tag().isEmpty())
        return;
    VbTextBox* owner = OverlayOwnerFind(train);
    auto* station = owner != nullptr ? ctl<VbTextBox>(u"txtStation"_qs, rowOf(owner)) : nullptr;
    if (station == nullptr)
        return;
    if (!train->text().isEmpty()) {
        const int k = train->listIndex();
        if (k < 1)
            return;
        stationListFill(train->itemData(k) - 1);
        auto* stations = ctl<VbComboBox>(u"cobStation"_qs);
        station->setText(stations->text());
        const int s = stations->listIndex();
        station->setTag(QString::number(s > 0 ? stations->itemData(s) : 0));
        stationLook(station, true);
        return;
    }
    station->clear();
    station->setTag(u"-1"_qs);
    stationLook(station, false);
}

void fEstMastEx::connectAccessFields() {
    for (const Column& c : kColumns) {
        auto* combo = ctl<VbComboBox>(QString::fromUtf16(c.combo));
        // placed by hand over the box it stands for, never by a layout
        if (QLayout* rows = combo->parentWidget() != nullptr ? combo->parentWidget()->layout() : nullptr)
            takeOutOfLayout(rows, combo);
        combo->hide();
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
