#include "ui/BandAccessKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QToolBar>

namespace BandAccessKeys {

void show(QToolBar* band) {
    if (band == nullptr)
        return;
    for (QAction* action : band->actions()) {
        if (action->isSeparator() || QKeySequence::mnemonic(action->text()).isEmpty())
            continue;
        // the button's caption is the command's icon text, which Qt gives without the "&"
        if (!action->iconText().contains(u'&'))
            action->setIconText(action->text());
    }
}

} // namespace BandAccessKeys
