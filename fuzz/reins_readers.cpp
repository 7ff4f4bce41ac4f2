// libFuzzer target over the readers of the REINS data files: the first byte picks the
// source kind and the options, the rest is the file. Each input is read twice; the
// results must be equal and well formed (reins_readers_check.h). Built by
// scripts/fuzz-reins (clang); not part of the test run, whose replay test reads the
// seeds and the findings of this target.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "reins_readers_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = ReinsReadersCheck::check(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "reins reader: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
