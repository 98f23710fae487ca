// Options the sanitizer runtimes read at start-up, before the environment's (ASAN_OPTIONS,
// UBSAN_OPTIONS and LSAN_OPTIONS still override them).
//
// The one leak suppression is for fontconfig, which the art generator reaches through cairo:
// it keeps its configuration and font caches for the life of the process by design. Leaks with
// our own code on the stack are still reported.

extern "C" {

const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:"
           "detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

} // extern "C"
