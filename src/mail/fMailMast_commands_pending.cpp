// Commands of the mail window whose parts are not in this build yet: each does nothing.
// A part that brings its command removes the body here and defines it in its own file.

#include "mail/fMailMast.h"

// Receive runs.
void fMailMast::MailRcvSend() {}

// List commands.
void fMailMast::DeleteSelectMail() {}

void fMailMast::MoveSelectMail() {}

void fMailMast::SetReadState(qint16) {}

// Reply and forward.
void fMailMast::MakeReplyMail(qint32, qint32) {}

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
