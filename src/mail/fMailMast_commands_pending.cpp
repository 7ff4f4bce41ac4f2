// Commands of the mail window whose parts are not in this build yet: each does nothing.
// A part that brings its command removes the body here and defines it in its own file.

#include "mail/fMailMast.h"

// Skins and layout.
void fMailMast::ApplySkin(int) {}

void fMailMast::ShowButtonBand(int) {}

void fMailMast::ShowStatusBar(int) {}

// Customer and agent tree.
void fMailMast::SetCustTreeMode(int) {}

// Mail database compaction.
bool fMailMast::MailDbCompact() { return false; }

// Folder correction.
void fMailMast::CorrectMailFolder(ldb::Database&, const QString&) {}

// Import from the desktop mail program.
void fMailMast::MailInport() {}

// Mail assignment, schedule entry and properties.
void fMailMast::SetCustAssign() {}

void fMailMast::SetGyosyaAssign() {}

void fMailMast::ClearAssign() {}

void fMailMast::RegistSchedul() {}

void fMailMast::ShowMailProperty() {}

// Junk senders and export.
void fMailMast::RegistTroubleMail() {}

void fMailMast::ExportSelectMail() {}
