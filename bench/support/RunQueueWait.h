#pragma once
// How long the calling thread has stood ready to run without a processor (Linux
// schedstat), for telling a wait a busy machine made from the program's own: a gap
// between two turns of the event loop less the growth of this figure over it.

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace BenchSupport {

// Milliseconds this thread has stood ready to run without a processor, 0 when unknown.
// Read into a buffer on the stack: the sampler runs in the timer that measures the
// gaps, and a large allocation there (QFile::readAll of a /proc file) can set off the
// allocator's housekeeping of every chunk the run freed, counted in the next gap.
inline double runQueueWaitMs() {
    const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return 0;
    text[n] = 0;
    unsigned long long onCpu = 0, waiting = 0; // nanoseconds
    return std::sscanf(text, "%llu %llu", &onCpu, &waiting) == 2 ? double(waiting) / 1e6 : 0;
}

} // namespace BenchSupport
