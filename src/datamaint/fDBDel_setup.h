/*
 * Gathers the widgets of three set-up panels (property, agent, customer) and their working state
 * in one struct. The widget pointers start null and are raw, so destroying the struct deletes none
 * of those widgets; the four cVFCheckGrid objects, by contrast, belong to it and go with it. Two
 * helpers return groups of the property panel's inputs, so that code handling them as a set needs
 * no list of its own.
 */
#pragma once
// The controls and state of fDBDel's set-up panels (fDBDel_setup.cpp builds and runs them).

#include <QCheckBox>
#include <QFrame>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>
#include <memory>

#include "core/input/cAsciiCode.h"
#include "datamaint/fDBDel.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

// The controls of the three panels.
struct fDBDel::SetupPanel {
    // property
    std::array<QCheckBox*, 21> chkSetup{};
    VbComboBox* cmbHide = nullptr;
    QPushButton* rbnHpUp = nullptr;
    VbComboBox* cboDay = nullptr;
    VbTextBox* txtDate = nullptr;
    FlexGrid* fgSyubetu = nullptr;
    FlexGrid* fgTokusyoku = nullptr;
    FlexGrid* fgSyumoku = nullptr;
    std::array<QRadioButton*, 3> optSyubetu{}, optTokusyoku{}, optSyumoku{};
    VbComboBox* cboTrainClass = nullptr;
    VbComboBox* cobTrain = nullptr;
    VbComboBox* cobStation = nullptr;
    VbComboBox* cboBukkenKokai = nullptr;
    VbComboBox* cboGazoKokai = nullptr;
    VbTextBox* txtBukken = nullptr;
    VbTextBox* txtFuri = nullptr;
    std::array<VbTextBox*, 2> txtGyosya{};
    VbComboBox* cmbSyubetu = nullptr;
    VbComboBox* cobHeyaType = nullptr;
    VbComboBox* cobSyougaku = nullptr;
    VbComboBox* cobChuugaku = nullptr;
    std::array<QRadioButton*, 2> rbnJisya{};
    VbTextBox* txtKakunin = nullptr;
    VbComboBox* cobTantousha = nullptr;
    QFrame* frYoutube = nullptr;
    std::array<QRadioButton*, 3> optYoutube{};
    QPushButton* rbnPortalUp = nullptr;
    QTreeWidget* lvwBukken = nullptr;
    FlexGrid* VsGyosyaList = nullptr;
    int gyosyaServed = 0;
    // agent
    QCheckBox* chkSetupG = nullptr;
    std::array<QCheckBox*, 3> chkSyubetuG{};
    // customer
    std::array<QCheckBox*, 11> chkSetupC{};
    std::array<VbComboBox*, 10> custCombos{}; // cboCustRiyuu .. cboFree3 in item order
    FlexGrid* fgCustomer = nullptr;
    std::array<QRadioButton*, 3> optCustomerC{};
    // state
    std::unique_ptr<cVFCheckGrid> syumoku, tokusen, tokusyoku, sekkyaku;
    bool resetting = false;
    bool nameChosen = false;
    cAsciiCode keys;

    // Lists the twelve single combo members of the property panel; custCombos is not included. The
    // list is built from the pointers at each call, so calling it before the controls are assigned
    // gives null entries. A new property combo has to be added here by hand.
    QList<VbComboBox*> propertyCombos() const {
        return {cmbHide,      cboDay,     cboTrainClass, cobTrain,    cobStation,  cboBukkenKokai,
                cboGazoKokai, cmbSyubetu, cobHeyaType,   cobSyougaku, cobChuugaku, cobTantousha};
    }
    // Mixes text boxes and combos, hence the QWidget pointers. The date box and the combos
    // cmbHide, cboDay, cboTrainClass, cboBukkenKokai and cboGazoKokai are left out.
    QList<QWidget*> colouredInputs() const {
        return {cobTrain,   cobStation,  txtBukken,   txtFuri,    txtGyosya[0], txtGyosya[1], cmbSyubetu,
                cobHeyaType, cobSyougaku, cobChuugaku, txtKakunin, cobTantousha};
    }
};
