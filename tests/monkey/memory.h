// The memory the monkey's growth check watches.
#pragma once

#include <cstdint>

namespace vellora::monkey {

// Resident set size in bytes (Linux /proc/self/statm); 0 where it cannot be read.
std::uint64_t residentBytes();

// What the growth check measures, in bytes. Normally the resident set. Under AddressSanitizer
// the resident set also holds the quarantine of freed blocks and the shadow of every address the
// allocator has handed out, which creeps up by 30 to 70 MiB over a million events while the game
// holds no more (the plain build on the same seeds stays flat); there it is the allocator's own
// count of bytes in live blocks, which is what a leak adds to.
std::uint64_t heldBytes();

// What heldBytes counts, for the report: "resident" or "live heap".
const char* heldBytesMeasure();

} // namespace vellora::monkey
