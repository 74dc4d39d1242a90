// Linked into every test and fuzz target of the sanitizer builds, so the
// options hold however the program is started (ctest, discovery, by hand).
// Any report fails the program; only system libraries' leaks are suppressed.
extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }

extern "C" const char* __lsan_default_options() {
    return "suppressions=" FURBEL_SOURCE_DIR "/tests/sanitizer/lsan.supp:print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
