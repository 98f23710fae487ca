// How many processor cores this process may run on: the size of its affinity mask, which a
// phone's scheduler, a container or `taskset` narrows below the machine's core count
// (std::thread::hardware_concurrency() counts every core of the machine).
//
// Contract
// - usableCores() is at least 1: the cores in the calling thread's affinity mask where the
//   system reports one (Linux and Android: sched_getaffinity), else the hardware's count, else 1.
//   Asked afresh each call, so a mask changed while running is seen at the next call.
// - workerThreads(wanted, cap) is how many threads a pool that would like `wanted` should start:
//   `wanted` (0: one per usable core) cut to the usable cores and to `cap`, and at least 1.
#pragma once

namespace engine {

int usableCores();
int workerThreads(int wanted, int cap);

} // namespace engine
