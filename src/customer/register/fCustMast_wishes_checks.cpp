// fCustMast: the check lists of the register (service status 接客状況 on tab 11,
// and the wish's 種目, 特選 and 特色): focus and Enter leaving a list, a checked
// item, the four buttons beside three of them (column count, enlarged window, clear
// or check all, undo) and the one enlarged check-list window dVFCheckWin2.
//
// Column counts are kept in section CheckCols-5 of system\SysDat<N>.ini under
// "Custmer", "Tokusen<kind>" and "Tokusyoku<kind>" (kind: the position of cmbSyubetu).

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>

#include "core/config/SettingsPaths.h"
#include "core/dialogs/dColumnsSet.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_forms.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/PaneFollow.h"

namespace {

const QString kSection = QStringLiteral("CheckCols-5");

bool checkWinLoaded() { return dVFCheckWin2::loaded(); }

// Worked out anew at each call, so the file follows the store number that is selected at that
// moment.
QString sysDatFile() { return SettingsPaths::sysDatFile(StoreTables::SelectNumber()); }

} // namespace

// The service status list has one column count for all kinds, so its key stays bare. The other
// lists get the list position appended: base "Tokusen" with cmbSyubetu at position 2 gives
// "Tokusen2". A negative position is raised to 0 and shares the key of the first kind, "Tokusen0".
QString fCustMast::checkColumnsKey(const QString& base) const {
    if (base == u"Custmer")
        return base;
    return base + QString::number(std::max(0, ctl<VbComboBox>(QStringLiteral("cmbSyubetu"))->listIndex()));
}

void fCustMast::CloseCheckWin() {
    if (checkWinLoaded())
        dVFCheckWin2::unload();
}

void fCustMast::SetCheckUndoEnabled(bool enabled, QAbstractButton* button) {
    dVFCheckWin2::SetBackEnabled(enabled, button);
}

void fCustMast::SetCheckColumns(cVFCheckGrid* list, const QString& key) {
    dVFCheckWin2::AskColumnCount(this, list, sysDatFile(), kSection, key);
}

// Receives the same ini file, section and key as SetCheckColumns, so a list and its enlarged view
// share one stored column count. The undo button goes along because the window works on the checks
// of the list behind it.
void fCustMast::ShowCheckWin(cVFCheckGrid* list, const QString& title, const QString& key, QWidget* frame,
                             QAbstractButton* undo, VbTextBox* box) {
    dVFCheckWin2::ShowFor(this, list, title, sysDatFile(), kSection, key, frame, undo, box);
}

// Common end of every check change in the three lists with buttons. An empty name marks a bulk
// change or an undo; a filled one is the item that was checked.
void fCustMast::checkListChanged(cVFCheckGrid* list, const QString& name, QAbstractButton* undo) {
    if (checkWinLoaded()) {
        dVFCheckWin2& w = dVFCheckWin2::instance();
        // While the window is loaded, a change in a list that is not its source ends here: neither
        // the window nor the undo button is touched.
        if (w.SourceCheckGrid() == nullptr || w.SourceCheckGrid() != list)
            return;
        w.RefreshChecked();
    }
    // A check by the user disables undo; a bulk change enables it.
    SetCheckUndoEnabled(name.isEmpty(), undo);
}

// Besides serving the grid's signal, this handler is passed as a member pointer to bulkCheck and
// undoCheck, so its signature must stay the same as that of the other two. Index 3 of the button
// array is undo.
void fCustMast::ofgCustmer_ItemChecked(const QString& name, bool) {
    checkListChanged(ofgCustmer, name, ctl<QAbstractButton>(QStringLiteral("pbCustmer"), 3));
}

void fCustMast::ofgTokusen_ItemChecked(const QString& name, bool) {
    checkListChanged(ofgTokusen, name, ctl<QAbstractButton>(QStringLiteral("pbSyubetu"), 3));
}

void fCustMast::ofgTokusyoku_ItemChecked(const QString& name, bool) {
    checkListChanged(ofgTokusyoku, name, ctl<QAbstractButton>(QStringLiteral("pbTokusyoku"), 3));
}

// One button both clears and checks. A single '1' in the short code is enough to choose clearing:
// "0100" asks and then clears, while "0000" checks everything without a question.
void fCustMast::bulkCheck(cVFCheckGrid* list, const QString& what,
                          void (fCustMast::*itemChecked)(const QString&, bool)) {
    const QString code = list->ShortCheckCode();
    if (code.contains(u'1')) {
        // The second button, No, is the default, so pressing Enter by habit keeps the checks.
        const int answer = MsgBox::show(what + QStringLiteral("チェックをクリアします。\n操作を中止する場合は「いいえ」をクリックしてください。"),
                                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                        what + QStringLiteral("一括クリア"), this);
        if (answer != MsgBox::vbYes)
            return;
        // Only a mixed state such as "0110" is stored here for undo; "1111" is not. The code has
        // to be taken before UncheckAll, since afterwards it would describe the cleared list.
        if (code.contains(u'0'))
            list->setUndoCheckCode(list->CheckCode());
        list->UncheckAll();
    } else {
        list->CheckAll();
    }
    (this->*itemChecked)(QString(), false);
}

void fCustMast::undoCheck(cVFCheckGrid* list, QAbstractButton* undo,
                          void (fCustMast::*itemChecked)(const QString&, bool)) {
    list->Undo();
    (this->*itemChecked)(QString(), false);
    // Must come after the handler call: the empty name given there enables the undo button, and
    // this turns it off again until the next bulk change.
    SetCheckUndoEnabled(false, undo);
}

// Controls are found by name, so buttons must name an array whose index 1 opens the window and
// index 3 is undo. The title also becomes part of the question that bulkCheck asks.
void fCustMast::checkButtonsClick(int index, cVFCheckGrid* list, const QString& buttons, const QString& title,
                                  const QString& base, const QString& frame,
                                  void (fCustMast::*itemChecked)(const QString&, bool)) {
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    auto* undo = ctl<QAbstractButton>(buttons, 3);
    switch (index) {
    case 0:
        SetCheckColumns(list, checkColumnsKey(base));
        // the list's SetFocus only scrolls: the grid takes the keyboard focus as well
        VbControl::setFocus(list->SourceVSFlexGridL());
        list->SetFocus();
        break;
    case 1: {
        QWidget* open = ctl<QWidget>(buttons, 1);
        // The button stays disabled while ShowCheckWin runs, so a second click in that time cannot
        // open the window again.
        open->setEnabled(false);
        ShowCheckWin(list, title, checkColumnsKey(base), ctl<QWidget>(frame), undo, nullptr);
        open->setEnabled(true);
        break;
    }
    case 2:
        bulkCheck(list, title, itemChecked);
        break;
    case 3:
        undoCheck(list, undo, itemChecked);
        break;
    default:
        break;
    }
}

void fCustMast::pbCustmer_Click(int index) {
    checkButtonsClick(index, ofgCustmer, u"pbCustmer"_qs, u"接客状況"_qs, u"Custmer"_qs, u"frCustmer"_qs,
                      &fCustMast::ofgCustmer_ItemChecked);
}

// These buttons are called pbSyubetu but act on the list ofgTokusen; ofgSyumoku has no buttons of
// its own.
void fCustMast::pbSyubetu_Click(int index) {
    checkButtonsClick(index, ofgTokusen, u"pbSyubetu"_qs, u"特選"_qs, u"Tokusen"_qs, u"frTokusen"_qs,
                      &fCustMast::ofgTokusen_ItemChecked);
}

void fCustMast::pbTokusyoku_Click(int index) {
    checkButtonsClick(index, ofgTokusyoku, u"pbTokusyoku"_qs, u"特色"_qs, u"Tokusyoku"_qs, u"frTokusyoku"_qs,
                      &fCustMast::ofgTokusyoku_ItemChecked);
}

// Reads the key that SetCheckColumns is given, for the kind now selected in cmbSyubetu. The
// default of 0 tells the caller that no count is stored, so 0 is not a usable number of columns.
int fCustMast::storedCheckColumns(const QString& base) const {
    cPrivateProfile ini;
    ini.setFileName(sysDatFile());
    ini.setSectionName(kSection);
    ini.setKeyName(checkColumnsKey(base));
    ini.setDefault(0);
    return ini.GetIntValue();
}

// The four lists must exist before this runs. Key and shift pass through the lambdas by reference,
// so a handler that changes them changes the sender's values too.
void fCustMast::connectCheckLists() {
    connect(ofgCustmer, &cVFCheckGrid::GotFocus, this, [this] { ofgCustmer_GotFocus(); });
    connect(ofgSyumoku, &cVFCheckGrid::GotFocus, this, [this] { ofgSyumoku_GotFocus(); });
    connect(ofgTokusen, &cVFCheckGrid::GotFocus, this, [this] { ofgTokusen_GotFocus(); });
    connect(ofgTokusyoku, &cVFCheckGrid::GotFocus, this, [this] { ofgTokusyoku_GotFocus(); });
    connect(ofgCustmer, &cVFCheckGrid::ExitFocus, this, [this](int& k, int& s) { ofgCustmer_ExitFocus(k, s); });
    connect(ofgSyumoku, &cVFCheckGrid::ExitFocus, this, [this](int& k, int& s) { ofgSyumoku_ExitFocus(k, s); });
    connect(ofgTokusen, &cVFCheckGrid::ExitFocus, this, [this](int& k, int& s) { ofgTokusen_ExitFocus(k, s); });
    connect(ofgTokusyoku, &cVFCheckGrid::ExitFocus, this, [this](int& k, int& s) { ofgTokusyoku_ExitFocus(k, s); });
    // ofgSyumoku is left out here because it has neither an undo button nor an enlarged window to
    // keep in step.
    connect(ofgCustmer, &cVFCheckGrid::ItemChecked, this, [this](QString& n, bool& v) { ofgCustmer_ItemChecked(n, v); });
    connect(ofgTokusen, &cVFCheckGrid::ItemChecked, this, [this](QString& n, bool& v) { ofgTokusen_ItemChecked(n, v); });
    connect(ofgTokusyoku, &cVFCheckGrid::ItemChecked, this,
            [this](QString& n, bool& v) { ofgTokusyoku_ItemChecked(n, v); });
}

// ---------------------------------------------------------------- focus and Enter

void fCustMast::ofgCustmer_GotFocus() { PaneFollow::bringIntoView(*m_port, ctl<QWidget>(QStringLiteral("fgCustmer"))); }
// m_port is dereferenced in these handlers, so it has to be set before a list can receive the
// focus.
void fCustMast::ofgSyumoku_GotFocus() { PaneFollow::bringIntoView(*m_port, ctl<QWidget>(QStringLiteral("fgSyumoku"))); }
void fCustMast::ofgTokusen_GotFocus() { PaneFollow::bringIntoView(*m_port, ctl<QWidget>(QStringLiteral("fgTokusen"))); }
void fCustMast::ofgTokusyoku_GotFocus() { PaneFollow::bringIntoView(*m_port, ctl<QWidget>(QStringLiteral("fgTokusyoku"))); }

void fCustMast::ofgSyumoku_ExitFocus(int& keyCode, int& shift) {
    m_tabOrder.EnterFocus(ctl<QWidget>(QStringLiteral("fgSyumoku")), keyCode, shift);
}

void fCustMast::ofgTokusen_ExitFocus(int& keyCode, int& shift) {
    m_tabOrder.EnterFocus(ctl<QWidget>(QStringLiteral("fgTokusen")), keyCode, shift);
}

void fCustMast::ofgCustmer_ExitFocus(int& keyCode, int& shift) {
    // Judged before EnterFocus, which is handed the same variables. Only bit 1 of shift matters:
    // 13 with shift 2 still counts as Enter, 13 with shift 1 or 3 does not.
    const bool enter = keyCode == 13 && (shift & 1) == 0;
    m_tabOrder.EnterFocus(ctl<QWidget>(QStringLiteral("fgCustmer")), keyCode, shift);
    if (!enter)
        return;
    // Enter leaves the service status for the first tab: its frame is hidden, and TxKyaku gets the
    // focus if it is enabled.
    selectHopeTab(1);
    ctl<QWidget>(QStringLiteral("frCustmerAdmin"))->hide();
    if (QWidget* name = ctl<QWidget>(QStringLiteral("TxKyaku")); name->isEnabled())
        VbControl::setFocus(name);
}

// Plain Enter on the features goes on to the service status on tab 11. Unlike the other lists this
// one never asks m_tabOrder, so any other key does nothing here.
void fCustMast::ofgTokusyoku_ExitFocus(int& keyCode, int& shift) {
    if (keyCode != 13 || (shift & 1) != 0)
        return;
    selectHopeTab(11);
    // Shown before the focus is set, because a control inside a hidden frame cannot hold the
    // keyboard focus.
    ctl<QWidget>(QStringLiteral("frCustmerAdmin"))->show();
    VbControl::setFocus(ctl<QWidget>(QStringLiteral("fgCustmer")));
}

// Each lambda keeps its own copy of i, and it reads the list pointers through this only when
// clicked, so the buttons can be wired before the lists are made.
void fCustMast::wireCheckHandlers() {
    // The lists are made when the window loads; their events are connected then.
    for (int i = 0; i < 4; ++i) {
        connect(ctl<QPushButton>(QStringLiteral("pbCustmer"), i), &QPushButton::clicked, this, [this, i] { pbCustmer_Click(i); });
        connect(ctl<QPushButton>(QStringLiteral("pbSyubetu"), i), &QPushButton::clicked, this, [this, i] { pbSyubetu_Click(i); });
        connect(ctl<QPushButton>(QStringLiteral("pbTokusyoku"), i), &QPushButton::clicked, this,
                [this, i] { pbTokusyoku_Click(i); });
    }
}
