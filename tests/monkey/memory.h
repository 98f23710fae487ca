// The process's resident memory, for the monkey's growth check.
#pragma once

#include <cstdint>

namespace vellora::monkey {

// Resident set size in bytes (Linux /proc/self/statm); 0 where it cannot be read.
std::uint64_t residentBytes();

} // namespace vellora::monkey
