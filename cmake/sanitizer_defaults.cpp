// Options the sanitizer runtimes read at start-up, before the environment's (ASAN_OPTIONS,
// UBSAN_OPTIONS and LSAN_OPTIONS still override them).
//
// abort_on_error: a finding ends the process with SIGABRT rather than a plain exit, so a program
// that names what it was doing when it died (the monkey's seed and event) hears of every finding.
// With gcc the UBSan runtime is a library of its own and never calls the death callback the
// program registered with ASan's; the abort reaches the program's signal handler either way.
//
// The one leak suppression is for fontconfig, which the art generator reaches through cairo:
// it keeps its configuration and font caches for the life of the process by design. Leaks with
// our own code on the stack are still reported.

extern "C" {

const char* __asan_default_options() {
    return "halt_on_error=1:abort_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:"
           "detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:abort_on_error=1:print_stacktrace=1";
}

const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

} // extern "C"
