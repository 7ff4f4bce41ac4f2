/*
 * Lays a drop-down over the plain text box being edited and carries the value both ways. detach()
 * frees the drop-down from its layout, show() notes the box's name in the drop-down's tag and
 * copies the text over, and hide() finds the box again through owner() and writes text and number
 * back. linePicked() relies on the same tag to reach the station box of the same row. The pairing
 * lives in the widgets' tags, not in variables here.
 */
#include "property/register/fields/AccessOverlay.h"

#include <QApplication>
#include <QLayout>

#include "core/config/ConfigSetting.h"
#include "core/input/cTabOrder.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"

namespace {

// The high byte is blue and the low byte red: 0xC0FFFF is full red and green with less blue, which
// gives the pale yellow.
constexpr unsigned int kStationEnabledBack = 0xC0FFFF;
constexpr unsigned int kStationDisabledBack = 0xE0E0E0;

// Takes w out of the layout or out of the nested layout that holds it.
bool takeOutOfLayout(QLayout* layout, QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            // Deleting the layout item leaves the widget alive. The loop ends at once because the
            // indexes after i have shifted.
            delete layout->takeAt(i);
            layout->invalidate();
            return true;
        }
        if (item->layout() != nullptr && takeOutOfLayout(item->layout(), w))
            return true;
    }
    return false;
}

} // namespace

namespace AccessOverlay {

int rowOf(const QWidget* box) {
    const QString n = box->objectName();
    const qsizetype open = n.indexOf(u'(');
    if (open < 0 || !n.endsWith(u')'))
        return -1;
    bool ok = false;
    // txtTrain(1) has 11 characters with the bracket at 8, so mid(9, 1) gives 1.
    const int row = n.mid(open + 1, n.size() - open - 2).toInt(&ok);
    return ok ? row : -1;
}

void detach(VbComboBox* combo) {
    if (QLayout* rows = combo->parentWidget() != nullptr ? combo->parentWidget()->layout() : nullptr)
        takeOutOfLayout(rows, combo);
    combo->hide();
}

VbTextBox* owner(const QWidget* window, const VbComboBox* combo) {
    const QString name = combo != nullptr ? combo->tag() : QString();
    return name.isEmpty() || window == nullptr ? nullptr : window->findChild<VbTextBox*>(name);
}

void show(cTabOrder& order, VbTextBox* box, VbComboBox* combo) {
    order.ReplaceTab(box, combo);
    if (combo->parentWidget() != box->parentWidget())
        combo->setParent(box->parentWidget());
    combo->setGeometry(box->x(), box->y(), box->width(), combo->height());
    combo->setTag(box->objectName());
    combo->setListIndex(mShellKt::FindComboIndex(combo, box->text(), true));
    // A text that matches no entry would be lost by the selection alone, so it is written back as
    // typed text.
    if (combo->text() != box->text())
        combo->setText(box->text());
    combo->show();
    combo->raise();
    if (box->isEnabled())
        combo->setFocus(Qt::OtherFocusReason);
    if (combo->textBox() != nullptr)
        combo->textBox()->setImeMode(box->imeMode());
    // Last, because hiding a widget that has the focus makes Qt pass the focus on; by now an
    // enabled box has handed it to the drop-down.
    box->hide();
}

void hide(cTabOrder& order, const QWidget* window, VbComboBox* combo) {
    if (VbTextBox* box = owner(window, combo)) {
        order.ReturnTab(box, combo);
        // A typed text that differs from the selected entry counts by its own entry
        // (0 when it is none).
        int index = combo->listIndex();
        if (index < 0 || combo->itemText(index) != combo->text())
            index = mShellKt::FindComboIndex(combo, combo->text(), false);
        const QString name = combo->objectName();
        const bool numbered = name == u"cobTrain" || name == u"cobStation";
        // Lines and stations store their entry's number, other lists the list index. With stations
        // A, an unnamed one and C, C stands at index 2 but carries 3, so the tag becomes 3.
        box->setTag(QString::number(numbered && index >= 0 ? combo->itemData(index) : index));
        box->setText(combo->text());
        box->show();
    }
    combo->hide();
}

void stationListFill(VbComboBox* stations, int line) {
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

void stationLook(VbTextBox* station, bool enabled) {
    QPalette p = station->palette();
    p.setColor(QPalette::Text, QApplication::palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                                             QPalette::Text));
    station->setPalette(p);
    VbControl::setBackColor(station, enabled ? kStationEnabledBack : kStationDisabledBack);
    station->setEnabled(enabled);
}

void linePicked(const QWidget* window) {
    auto* train = window->findChild<VbComboBox*>(QStringLiteral("cobTrain"));
    if (train == nullptr || train->tag().isEmpty())
        return;
    VbTextBox* box = owner(window, train);
    auto* station = box != nullptr ? window->findChild<VbTextBox*>(QStringLiteral("txtStation(%1)").arg(rowOf(box)))
                                   : nullptr;
    if (station == nullptr)
        return;
    if (!train->text().isEmpty()) {
        const int k = train->listIndex();
        // A typed text for which no entry is selected leaves the station box as it is.
        if (k < 1)
            return;
        auto* stations = window->findChild<VbComboBox*>(QStringLiteral("cobStation"));
        // Entries carry their position plus one, so a line with 3 opens the cache at position 2.
        stationListFill(stations, train->itemData(k) - 1);
        station->setText(stations->text());
        const int s = stations->listIndex();
        station->setTag(QString::number(s > 0 ? stations->itemData(s) : 0));
        stationLook(station, true);
        return;
    }
    station->clear();
    station->setTag(QStringLiteral("-1"));
    stationLook(station, false);
}

} // namespace AccessOverlay
