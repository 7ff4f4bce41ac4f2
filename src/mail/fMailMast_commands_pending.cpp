// Commands of the mail window whose parts are not in this build yet: each does nothing.
// A part that brings its command removes the body here and defines it in its own file.

#include "mail/fMailMast.h"

// Skins and layout.
void fMailMast::ApplySkin(int) {}

void fMailMast::ShowButtonBand(int) {}

void fMailMast::ShowStatusBar(int) {}

// Customer and agent tree.
void fMailMast::SetCustTreeMode(int) {}

