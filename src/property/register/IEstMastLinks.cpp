/*
 * Holds the single process-wide links pointer, null until setInstance runs and never deleted here.
 */
#include "property/register/IEstMastLinks.h"

namespace {
IEstMastLinks* g_links = nullptr;
}

IEstMastLinks* IEstMastLinks::instance() { return g_links; }

void IEstMastLinks::setInstance(IEstMastLinks* links) { g_links = links; }
