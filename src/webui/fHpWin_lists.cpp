// The recommended lists and the copies of the office's own pages of the output run.
// Until they are written the steps do nothing.
#include "webui/fHpWin.h"

void fHpWin::FuncChangeHpProcess() {}

void fHpWin::ConfirmHpExpert(qint64, int) {}
