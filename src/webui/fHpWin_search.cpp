// The search script and its data of the output run. Until it is written the step
// does nothing.
#include "webui/fHpWin.h"

void fHpWin::MakeSearchCGIData() {}
