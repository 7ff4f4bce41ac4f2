/*
 * Sets the instance mode on a new editor, then hands the entry to SubLoad.
 */
#include "schedule/IMinSchedul.h"

#include "schedule/fMinSchedul.h"

int IMinSchedul::EditEntry(QWidget* caller, cSchedul& entry, bool modal) {
    auto* editor = new fMinSchedul;
    editor->setInstanceMode(-1);
    return editor->SubLoad(caller, entry, modal);
}
