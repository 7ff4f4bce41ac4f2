#include "mail/ISignMast.h"

#include "mail/templates/fSignMast.h"

ISignMast::Choice ISignMast::choose(QWidget* owner, int signMode) {
    fSignMast& sign = fSignMast::instance();
    sign.Mode = 1;
    sign.SignMode = signMode;
    sign.showModal(owner);
    return {sign.Body, sign.Subject};
}
