/*
 * Stores one unowned pointer, which must stay valid until it is replaced.
 */
#include "schedule/IScheduleLinks.h"

namespace {
IScheduleLinks* g_links = nullptr;
}

IScheduleLinks* IScheduleLinks::instance() { return g_links; }

void IScheduleLinks::setInstance(IScheduleLinks* links) { g_links = links; }
