/*
 * Holds the program-wide IMailLinks pointer, null until setInstance; nothing here deletes it.
 */
#include "mail/IMailLinks.h"

namespace {
IMailLinks* g_links = nullptr;
}

IMailLinks* IMailLinks::instance() { return g_links; }

void IMailLinks::setInstance(IMailLinks* links) { g_links = links; }
