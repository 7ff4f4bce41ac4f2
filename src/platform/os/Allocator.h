#pragma once

// The process's memory allocator, set once at start (the program, its tests and benches).
namespace Allocator {

// Small freed blocks go back to the allocator at once instead of being kept in its
// fast lists. Kept ones are tidied up in one stretch by a later large allocation:
// after a run that freed many of them, a pause of 20-50 ms on the window's thread.
void returnSmallBlocksAtOnce();

} // namespace Allocator
