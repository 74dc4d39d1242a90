// Linked into every test and fuzz target of the sanitizer builds, so the
// options hold however the program is started (ctest, discovery, by hand).
// Any report fails the program; only system libraries' leaks are suppressed.
extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }

// The leak check does not read threads' TLS: its walk of the dynamic TLS of
// the libraries the GL driver loads now and then reads a stale block and
// crashes the check after a passing test. What only TLS points at is the
// loader's own (suppressed); our thread_local buffers are freed before the
// check, at exit.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" FURBEL_SOURCE_DIR "/tests/sanitizer/lsan.supp:print_suppressions=0:use_tls=0";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
