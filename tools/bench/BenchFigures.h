// Figures the game benchmarks read about themselves: the main thread's CPU
// time, and the resident memory now and at its peak since the last reset.
#pragma once

#include <time.h>

#include <fstream>
#include <string>

inline double cpuClockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

inline double threadCpuMs() { return cpuClockMs(CLOCK_THREAD_CPUTIME_ID); }
// Every thread's: the software renderer draws on threads of its own.
inline double processCpuMs() { return cpuClockMs(CLOCK_PROCESS_CPUTIME_ID); }

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in KiB.
inline long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == field) return (in >> value, value);
        in.ignore(4096, '\n');
    }
    return 0;
}

inline long residentKb() { return statusKb("VmRSS:"); }
inline long peakResidentKb() { return statusKb("VmHWM:"); }

// Starts a new peak from the resident memory of now (Linux 4.0 and later);
// false where the kernel does not allow it, and the peak is then the run's.
inline bool resetPeakResident() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return bool(out);
}
