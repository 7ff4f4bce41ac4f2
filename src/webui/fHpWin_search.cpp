// The search script and its data of the output run. Until its part of the website
// output is built the step does nothing.
#include "webui/fHpWin.h"

void fHpWin::MakeSearchCGIData() {}
