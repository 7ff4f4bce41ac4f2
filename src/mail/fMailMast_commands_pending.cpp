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

// Skins and layout.
void fMailMast::ApplySkin(int) {}

void fMailMast::ShowButtonBand(int) {}

void fMailMast::ShowStatusBar(int) {}

// Customer and agent tree.
void fMailMast::SetCustTreeMode(int) {}

