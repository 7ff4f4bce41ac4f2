// fAgentMastEx: the input mode (new agent or modification of the shown one) and the
// editable state of the input fields. The ribbons RbnInpMode(0) and RbnInpMode(1) form
// one exclusive group; pressing one (by the user or by code) runs RbnInpMode_Click.

#include "agent/fAgentMastEx.h"

void fAgentMastEx::RbnInpMode_Click(int index, bool value) {
    if (!value || (index != 0 && index != 1))
        return;
    const bool switching = TabSwitching;
    TabSwitching = true;
    FocusSwitchLock = true;
    InputMode = qint16(index + 1);
    ApplyInputMode();
    SelectedMailGOID.clear();
    TabSwitching = switching;
    FocusSwitchLock = false;
}

void fAgentMastEx::ApplyInputMode() {
    // The fields' editable state and the commands of the mode are set by the input-mode
    // work of the agent fields.
}

void fAgentMastEx::UnlockLoadedAgent() {}

void fAgentMastEx::ClearGyosyaFields() {}
