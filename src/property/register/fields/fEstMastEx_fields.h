#pragma once
// The small wiring helpers the detail field editors of fEstMastEx share
// (fEstMastEx_fields*.cpp). A field is a VbTextBox or a VbComboBox of the window.

#include <QObject>
#include <QString>
#include <functional>

#include "core/input/FieldKeys.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/CandidateList.h"

class QEvent;
class QTreeWidget;
class QWidget;
namespace ldb {
class Database;
}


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

// Keys and focus of a candidate list whose Tag names the box that opened it: Up on the
// first row and Esc return to that box; leaving the list hides it. Nothing while no box
// owns the list; Enter stays with the window (fEstMastEx_fields_lookup.cpp).
class CandidateListKeys : public QObject {
public:
    CandidateListKeys(fEstMastEx* w, QTreeWidget* list);
    bool eventFilter(QObject*, QEvent* e) override;

private:
    fEstMastEx* m_window;
    QTreeWidget* m_list;
};

// How many candidates a list reads at most (0: no limit) by the window's settings.
int candidateLimit(const fEstMastEx* w);
// Opens the candidate list of a box holding text: nothing while the list's setting is off
// or the window is read-only; an empty box (with InputAutoComp) hides the list unless the
// Down key asked; typing opens it only without KeyInAutoComp. place moves the list under
// its box, fill reads it (true: nothing found, then a typed opening hides the list).
// Shown, the list's Tag names the box; with the Down key the focus goes into the list.
void openCandidateList(fEstMastEx* w, QTreeWidget* list, QWidget* box, const QString& text, bool enabled,
                       bool byDownKey, const std::function<void()>& place, const std::function<bool()>& fill);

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
