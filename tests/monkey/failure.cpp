/*
 * Keeps the current seed, event number and event name in globals, so that whatever ends the
 * process can print a report and a replay command without asking the run for anything. noteEvent
 * refreshes those globals, and a fatal signal, a sanitizer's death callback or reportFailure then
 * goes through writeReport, where the first to arrive prints and later ones return at once.
 * injectFault makes real faults that exercise these paths.
 */
#include "failure.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VELLORA_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLORA_MONKEY_SANITIZED 1
#endif
#endif
#if defined(VELLORA_MONKEY_SANITIZED) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define VELLORA_MONKEY_DEATH_CALLBACK 1
#endif

namespace vellora::monkey {
namespace {

const char* g_program = "vellora_monkey";
std::uint64_t g_seed = 0;
std::int64_t g_index = -1;
const char* g_kind = "start";
volatile std::sig_atomic_t g_reported = 0; // a sanitizer's death is followed by its abort

// Async-signal-safe formatting: no stdio, no allocation.
struct Line {
    char text[512];
    std::size_t used = 0;

    void add(const char* s) {
        while (*s && used + 1 < sizeof text) text[used++] = *s++;
    }
    // Digits come out last first, so 407 is stored as 7, 0, 4 and copied backwards. The do-while
    // lets 0 print as "0", and the 20 digits of the largest 64-bit value fit.
    void add(std::uint64_t v) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && n < 24);
        while (n && used + 1 < sizeof text) text[used++] = digits[--n];
    }
    void flush() { [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, text, used); }
};

void writeReport(const char* why) {
    if (g_reported) return;
    g_reported = 1;
    Line line;
    line.add("\nmonkey: FAILED at seed ");
    line.add(g_seed);
    line.add(", event ");
    // Before the first event the index is -1, which would print as a 20-digit number once cast to
    // unsigned.
    line.add(static_cast<std::uint64_t>(g_index < 0 ? 0 : g_index));
    line.add(" (");
    line.add(g_kind);
    line.add("): ");
    line.add(why);
    line.add("\nmonkey: replay with: ");
    line.add(g_program);
    line.add(" --seed ");
    line.add(g_seed);
    line.add(" --replay-to ");
    line.add(static_cast<std::uint64_t>(g_index < 0 ? 0 : g_index));
    line.add("\n");
    line.flush();
}

void onSignal(int sig) {
    writeReport(sig == SIGSEGV   ? "segmentation fault"
                : sig == SIGABRT ? "abort"
                : sig == SIGFPE  ? "arithmetic fault"
                : sig == SIGBUS  ? "bus error"
                                 : "fatal signal");
    // Raising the signal again under its default action makes the process end by that signal, so
    // whoever waits for it sees the true cause.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#ifdef VELLORA_MONKEY_DEATH_CALLBACK
void onSanitizerDeath() {
    writeReport("sanitizer report above");
}
#endif

} // namespace

void installFailureReport(const char* program) {
    g_program = program;
    // The sanitizers install their own SEGV handling; their death callback reports for them.
#ifdef VELLORA_MONKEY_DEATH_CALLBACK
    __sanitizer_set_death_callback(onSanitizerDeath);
#endif
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        // SA_NODEFER keeps the signal unblocked in its own handler, so the raise there acts at
        // once. SA_RESETHAND makes a second fault inside the handler fatal instead of a loop.
        sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        struct sigaction old;
        // Leave a handler a sanitizer put in place.
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_DFL) continue;
        sigaction(sig, &sa, nullptr);
    }
}

// Stores the pointer `kind`, not a copy, so the text must outlive the report that may use it.
void noteEvent(std::uint64_t seed, std::int64_t index, const char* kind) {
    g_seed = seed;
    g_index = index;
    g_kind = kind;
}

void reportFailure(const char* why) {
    writeReport(why);
}

bool injectFault(const char* kind) {
    const std::string_view k(kind);
    if (k == "ubsan") {
        // Volatile keeps the compiler from working out the overflow ahead of time.
        volatile int most = std::numeric_limits<int>::max();
        volatile int over = most + 1;
        (void)over;
    } else if (k == "asan") {
        volatile char* block = new char[4];
        volatile int past = 4;
        block[past] = 1;
        delete[] block;
    } else if (k == "leak") {
        // Reachable, so the leak checker at exit stays quiet: only the growth check can see it.
        static std::vector<std::vector<char>> kept;
        // 96 << 20 is 100663296 bytes. Filling them with a nonzero value touches the pages, so
        // they count as resident too.
        kept.emplace_back(std::size_t{96} << 20, '\1');
    } else if (k == "segv") {
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    } else {
        return false;
    }
    return true;
}

} // namespace vellora::monkey
