/*
 * Holds one unowned pointer; installing again replaces it and nullptr removes it.
 */
#include "schedule/IRuleStepmails.h"

namespace {
IRuleStepmails* g_stepmails = nullptr;
}

IRuleStepmails* IRuleStepmails::instance() { return g_stepmails; }

void IRuleStepmails::setInstance(IRuleStepmails* stepmails) { g_stepmails = stepmails; }
