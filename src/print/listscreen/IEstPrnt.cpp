#include "print/listscreen/IEstPrnt.h"

namespace {

IEstPrnt* g_screen = nullptr;

} // namespace

IEstPrnt* IEstPrnt::loaded() { return g_screen; }

void IEstPrnt::install(IEstPrnt* screen) { g_screen = screen; }

void IEstPrnt::uninstall(IEstPrnt* screen) {
    if (g_screen == screen)
        g_screen = nullptr;
}
