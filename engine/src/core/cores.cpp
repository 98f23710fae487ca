// sched_getaffinity and CPU_COUNT are GNU extensions in glibc and bionic alike.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE 1
#endif
#include "engine/cores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

// Sizes thread pools by the cores the calling thread's affinity mask allows, or the hardware count
// when the mask can't be read.
int usableCores() {
#if defined(__linux__)
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        const int n = CPU_COUNT(&mask);
        if (n > 0) return n;
    }
#endif
    // hardware_concurrency() may return 0 when unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int workerThreads(int wanted, int cap) {
    const int cores = usableCores();
    const int n = wanted <= 0 ? cores : std::min(wanted, cores);
    // The floor comes last, so a cap of 0 still gives 1.
    return std::max(1, std::min(n, cap));
}

} // namespace engine
