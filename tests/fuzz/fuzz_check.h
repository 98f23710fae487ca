// What a fuzz target does when an input breaks a promise of the code under test: say which
// promise and abort, so libFuzzer (or the replay driver) stops on that input and keeps it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace vellora::fuzz {

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

} // namespace vellora::fuzz

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) ::vellora::fuzz::fail(#cond, __FILE__, __LINE__);                                       \
    } while (false)
