// The portal export and its tools. Until the export is written nothing is
// exported and no expiry reminder is due.
#include "webui/fHpWin.h"

void fHpWin::StartPellorinCsvMake() {}

bool fHpWin::FuncCsv() { return false; }

void fHpWin::mnuPellorinSet_Click() {}

void fHpWin::mnuPellorinAdmin_Click() {}
