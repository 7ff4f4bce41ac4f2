/*
 * Sets glibc's fast-list size limit to 0, or does nothing where M_MXFAST is undefined.
 */
#include "platform/os/Allocator.h"

#include <malloc.h>

namespace Allocator {

void returnSmallBlocksAtOnce() {
#ifdef M_MXFAST
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace Allocator
