#include "mail/ISignMast.h"

#include "mail/templates/fSignMast.h"

ISignMast::Choice ISignMast::choose(QWidget* owner, int signMode) {
    fSignMast& sign = fSignMast::instance();
    // The master open as the editor closes first, by its own close: its unsaved edits
    // are asked about (No keeps them and chooses nothing) and its caller is enabled again.
    if (sign.isVisible() && !sign.close())
        return {};
    sign.Mode = 1;
    sign.SignMode = signMode;
    sign.showModal(owner);
    return {sign.Body, sign.Subject};
}
