/*
 * Keeps the installed IImageLinks pointer, null until setInstance and not owned here.
 */
#include "image/IImageLinks.h"

namespace {
IImageLinks* g_links = nullptr;
}

IImageLinks* IImageLinks::instance() { return g_links; }

void IImageLinks::setInstance(IImageLinks* links) { g_links = links; }
