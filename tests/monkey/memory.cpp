/*
 * Measures how much memory the process holds, by the kernel's count of resident pages or, in an
 * AddressSanitizer build, by the allocator's count of live bytes. The choice is made at compile
 * time for the figure and its label together, so the two agree.
 */
#include "memory.h"

#include <cstddef>
#include <cstdio>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VELLORA_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLORA_MONKEY_ASAN 1
#endif
#endif

#ifdef VELLORA_MONKEY_ASAN
// From the sanitizer runtime's allocator interface; declared here since gcc installs no header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vellora::monkey {

std::uint64_t residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    const int read = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    // The file counts in pages: 2560 resident pages of 4096 bytes give 10485760 bytes, or 10 MiB.
    return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

#ifdef VELLORA_MONKEY_ASAN
std::uint64_t heldBytes() {
    return __sanitizer_get_current_allocated_bytes();
}
const char* heldBytesMeasure() {
    return "live heap";
}
#else
std::uint64_t heldBytes() {
    return residentBytes();
}
const char* heldBytesMeasure() {
    return "resident";
}
#endif

} // namespace vellora::monkey
