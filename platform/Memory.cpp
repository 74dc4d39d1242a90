#include "platform/Memory.h"

#include <malloc.h>

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc's own rises to the largest block freed, after
    // which every picture and model lands in the heap and stays there.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Fixing it fixes the heap top's trim at its small default too, and a
    // frame's passing blocks would then be given back and faulted in again
    // every frame. The software renderer takes some 3 MB of such blocks a
    // frame for the commands it bins, all freed as the frame is shown: the
    // top keeps room for them.
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
}
