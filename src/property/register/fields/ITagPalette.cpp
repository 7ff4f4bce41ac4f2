/*
 * Holds one process-wide palette pointer, null until set and never deleted here.
 */
#include "property/register/fields/ITagPalette.h"

namespace {
ITagPalette* g_palette = nullptr;
}

ITagPalette* ITagPalette::instance() {
    return g_palette;
}

void ITagPalette::setInstance(ITagPalette* palette) {
    g_palette = palette;
}
