#include "exchange/reins/IReinsImportParts.h"

namespace {
IReinsImportRun* g_run = nullptr;
IReinsRepeatSettings* g_repeat = nullptr;
IReinsOverwriteSettings* g_overwrite = nullptr;
} // namespace

IReinsImportRun* IReinsImportRun::instance() { return g_run; }
void IReinsImportRun::setInstance(IReinsImportRun* run) { g_run = run; }
IReinsRepeatSettings* IReinsRepeatSettings::instance() { return g_repeat; }
void IReinsRepeatSettings::setInstance(IReinsRepeatSettings* settings) { g_repeat = settings; }
IReinsOverwriteSettings* IReinsOverwriteSettings::instance() { return g_overwrite; }
void IReinsOverwriteSettings::setInstance(IReinsOverwriteSettings* settings) { g_overwrite = settings; }
