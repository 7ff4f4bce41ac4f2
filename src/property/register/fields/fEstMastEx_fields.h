#pragma once
// The small wiring helpers the detail field editors of fEstMastEx share
// (fEstMastEx_fields*.cpp). A field is a VbTextBox or a VbComboBox of the window.

#include <QString>
#include <functional>

#include "property/register/fEstMastEx.h"
#include "property/register/fields/FieldKeys.h"

class QWidget;


namespace EstFields {

// The text a field shows (a combo's edit text or chosen entry).
QString text(const QWidget* field);
// Recompute on leave: true when the text differs from the field's Tag, which then takes it.
bool acceptChange(QWidget* field);
// Strip "|", "'" and "[" from the field's text (the caret stays).
void strip(QWidget* field);

// The field's KeyPress filtered by the window's one character filter with the profile.
void onKeyPress(fEstMastEx* w, QWidget* field, FieldKeys::Profile profile);
void onChange(fEstMastEx* w, QWidget* field, std::function<void()> handler);
void onGotFocus(fEstMastEx* w, QWidget* field, std::function<void()> handler);
void onLostFocus(fEstMastEx* w, QWidget* field, std::function<void()> handler);
// The plain pattern: the profile's filter and the strip on every change.
void plain(fEstMastEx* w, QWidget* field, FieldKeys::Profile profile);
// The selection list of a combo, read on its first drop-down (an emptied list, after a
// kind switch, is read again for the new kind); a list number below 0 reads nothing.
void lazyList(fEstMastEx* w, const QString& name, std::function<int()> list);

// The fee pane: area and per-坪 prices, rent and fees, amounts with units, misc costs,
// parking, insurance, contract terms and the adjustment (fEstMastEx_fields_money.cpp).
void connectMoneyFields(fEstMastEx* w);

} // namespace EstFields

class QLabel;
class QTimer;
class VbComboBox;
class VbTextBox;

// The fee pane's controls, looked up by name once when the window is built.
struct fEstMastEx::FeeFields {
    explicit FeeFields(const fEstMastEx& w);

    VbTextBox* area;
    VbTextBox *rent, *fee, *tuboRent, *tuboFee;
    VbComboBox* tax;
    VbTextBox *reikin, *sikikin, *hosyou, *sikibiki, *chukai, *kouzyo;
    VbComboBox *reikinUnit, *sikikinUnit, *hosyouUnit, *sikibikiUnit, *chukaiUnit, *kouzyoUnit;
    VbTextBox *insurance, *parking, *total;
    VbTextBox* misc[4];
    VbComboBox* contract;
    VbTextBox *freeRent, *renewalFee, *years, *months, *standard;
    VbComboBox *freeRentUnit, *renewalUnit, *renewalPeriod;
    QLabel* panel[2];
    QTimer* timer;
};
