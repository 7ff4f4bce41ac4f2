// fAgentMastEx: one agent in the input fields (showing and saving the row of
// 業者マスタ) and the buttons that depend on it.

#include "agent/fAgentMastEx.h"

void fAgentMastEx::ShowGyosya() {}

void fAgentMastEx::MarkDocumentButton() {}
