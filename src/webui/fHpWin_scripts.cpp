// The website's script data files and the update-date script and slideshow steps of
// the output run. Until they are written the steps do nothing.
#include "webui/fHpWin.h"

void fHpWin::MakeKiboScriptFile() {}

void fHpWin::MakeComInfoScriptFile() {}

void fHpWin::ConfirmScriptFile() {}

bool fHpWin::MakeHpFlash() { return true; }
