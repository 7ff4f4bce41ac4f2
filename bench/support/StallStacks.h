#pragma once
// Where the window's thread is while it serves no event (BENCH_STALL_STACKS set): a
// watcher thread looks every 2 ms and, once the thread has not ticked for 6 ms, has it
// take its own stack (SIGPROF, backtrace()); finish() prints the stacks taken inside each
// wait given, as library+offset and the nearest symbol. For finding a bench's long
// waits, not for figures (the sampling itself lengthens a wait a little).
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <thread>
#include <time.h>
#include <vector>

namespace StallStacks {

inline long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Sample {
    long long gapStart;
    long long at;
    int depth;
    void* frames[40];
};
constexpr int kMax = 20000;
inline Sample* g_samples = nullptr; // made by start()
inline std::atomic<int> g_count{0};
inline std::atomic<long long> g_lastTick{0};
inline std::atomic<long long> g_pendingAt{0};
inline std::atomic<bool> g_stop{false};
inline pthread_t g_main;
inline std::thread* g_watcher = nullptr;

inline void onSignal(int) {
    if (!g_samples)
        return;
    const int i = g_count.fetch_add(1);
    if (i >= kMax)
        return;
    Sample& s = g_samples[i];
    s.gapStart = g_lastTick.load();
    s.at = g_pendingAt.load();
    s.depth = backtrace(s.frames, 40);
}

inline bool enabled() { return qEnvironmentVariableIsSet("BENCH_STALL_STACKS"); }

inline void start() {
    if (!enabled())
        return;
    if (!g_samples)
        g_samples = new Sample[kMax];
    void* warm[4];
    backtrace(warm, 4); // loads the unwinder before a signal needs it
    g_main = pthread_self();
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGPROF, &sa, nullptr);
    g_count = 0;
    g_stop = false;
    g_lastTick = nowNs();
    g_watcher = new std::thread([] {
        while (!g_stop.load()) {
            timespec d{0, 2000000};
            nanosleep(&d, nullptr);
            const long long now = nowNs();
            if (now - g_lastTick.load() > 6000000LL) {
                g_pendingAt = now;
                pthread_kill(g_main, SIGPROF);
            }
        }
    });
}

inline void tick() { g_lastTick = nowNs(); }

struct Gap {
    long long start, end;
};

inline void symbol(void* a, char* out, size_t n) {
    Dl_info info{};
    if (dladdr(a, &info) && info.dli_fname) {
        const char* lib = info.dli_fname;
        for (const char* p = info.dli_fname; *p; ++p)
            if (*p == '/')
                lib = p + 1;
        int st = 0;
        char* dem = info.dli_sname ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &st) : nullptr;
        std::snprintf(out, n, "%s+0x%lx %s", lib, (unsigned long)((char*)a - (char*)info.dli_fbase),
                      dem ? dem : (info.dli_sname ? info.dli_sname : "?"));
        std::free(dem);
    } else {
        std::snprintf(out, n, "%p", a);
    }
}

// Stops the watcher and prints the stacks taken inside each of gaps (ns, CLOCK_MONOTONIC).
inline void finish(const std::vector<Gap>& gaps, long long runStart) {
    if (!enabled())
        return;
    g_stop = true;
    g_watcher->join();
    delete g_watcher;
    g_watcher = nullptr;
    signal(SIGPROF, SIG_IGN);
    const int n = std::min(int(g_count.load()), kMax);
    for (const Gap& g : gaps) {
        std::fprintf(stderr, "== gap %.1f ms at %.1f ms\n", (g.end - g.start) / 1e6, (g.start - runStart) / 1e6);
        for (int i = 0; i < n; ++i) {
            const Sample& s = g_samples[i];
            if (s.at < g.start || s.at > g.end)
                continue;
            std::fprintf(stderr, "  -- sample at +%.1f ms\n", (s.at - g.start) / 1e6);
            for (int f = 2; f < s.depth && f < 30; ++f) {
                char buf[600];
                symbol(s.frames[f], buf, sizeof buf);
                std::fprintf(stderr, "     %s\n", buf);
            }
        }
    }
}

} // namespace StallStacks
