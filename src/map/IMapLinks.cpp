#include "map/IMapLinks.h"

namespace {
IMapLinks* s_links = nullptr;
}

IMapLinks* IMapLinks::instance() { return s_links; }

void IMapLinks::setInstance(IMapLinks* links) { s_links = links; }
