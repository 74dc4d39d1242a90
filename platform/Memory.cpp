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
#endif
}
