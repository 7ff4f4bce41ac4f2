// A window of a feature folder: an option button through the form builder's token, a spin box
// through the wrapper, a push button by value and a dial, which the contract has no rows for.
#include <QDial>
#include <QPushButton>
#include "platform/controls/VbSpin.h"
#include "ui/FormTokens.h"

void build(QWidget* parent) {
    FormTokens::makeToken(u"o:optA=A"_qs, parent);
    new VbSpin(parent);
    QPushButton ok(parent);
    auto* dial = new QDial(parent);
    (void)dial;
}
