#include "platform/Memory.h"

#include <malloc.h>

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
