/*
 * Keeps one plain pointer to the installed dialog and never deletes it.
 */
#include "schedule/IRuleApplyDialog.h"

namespace {
IRuleApplyDialog* g_dialog = nullptr;
}

IRuleApplyDialog* IRuleApplyDialog::instance() { return g_dialog; }

void IRuleApplyDialog::setInstance(IRuleApplyDialog* dialog) { g_dialog = dialog; }
