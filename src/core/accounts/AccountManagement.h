#pragma once
// How the main menu's user management command reaches the window: the administrator
// password check (with the first password set on a new installation) and the opening
// of fAccountManage under the edit lock "Management".

#include <QString>

class QWidget;
class fAccountManage;

namespace AccountManagement {

// The password question before the window opens. With a stored administrator
// password: dSVPassInp (an old clear-text value that matches is stored hashed). With
// none yet: FirstAdminPasswordDialog, and the new password is stored hashed. 0 when
// confirmed, -1 when cancelled or the new password could not be stored.
int ConfirmAdminPassword(QWidget* owner = nullptr);

// Opens the window for owner (disabled while it is open). The caller has taken the
// lock "Management"; the window keeps it while open and gives it back when it closes,
// and also when it cannot open (then nullptr).
fAccountManage* OpenWindow(QWidget* owner);

// Registers the window "fAccountManage" with the window registry (the factory calls
// OpenWindow with the request's menu). Done once automatically when this module is
// linked; calling it again replaces the factory with the same one.
void registerWindow();

} // namespace AccountManagement
