// The process's heap as the system sees it.
#pragma once

// Hands the heap's free pages back to the system. Freed memory otherwise
// stays resident in the heap for later allocations: after a screen that
// loaded and let go of many models (the carousel's breeds) that is most of
// the process.
void ReturnFreedMemory();
