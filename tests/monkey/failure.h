// Names the seed and the event when the monkey dies, whatever kills it: a sanitizer report, a
// failed assertion, a fatal signal. The line is written before the process goes, with the
// command that replays the run up to that event:
//   monkey: FAILED at seed 3, event 14071 (drag)
//   monkey: replay with: vellora_monkey --seed 3 --replay-to 14071
#pragma once

#include <cstdint>

namespace vellora::monkey {

// Installs the handlers once; `program` is argv[0], quoted in the replay command.
void installFailureReport(const char* program);

// Called before every event; cheap (no allocation), since it runs a million times.
void noteEvent(std::uint64_t seed, std::int64_t index, const char* kind);

// Writes the failure line now (for failures the monkey finds itself).
void reportFailure(const char* why);

// Makes a fault of `kind` on purpose: "ubsan" (signed overflow), "asan" (a write past a heap
// block), "segv" (a null write), "leak" (96 MiB kept, written and reachable, until the process
// ends). False for an unknown kind. Used to check the reporting itself.
bool injectFault(const char* kind);

} // namespace vellora::monkey
