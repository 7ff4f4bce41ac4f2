/*
 * Makes receivers through one replaceable factory, held in a function-local static so that it
 * exists at its first use.
 */
#include "schedule/ITaskReceiver.h"

namespace {
ITaskReceiver::Factory& factory() {
    static ITaskReceiver::Factory f;
    return f;
}
} // namespace

std::unique_ptr<ITaskReceiver> ITaskReceiver::create() {
    return factory() ? factory()() : nullptr;
}

void ITaskReceiver::setFactory(Factory f) { factory() = std::move(f); }
