// The process's heap as the system sees it.
#pragma once

// Hands the heap's free pages back to the system. Freed memory otherwise
// stays resident in the heap for later allocations: after a screen that
// loaded and let go of many models (the carousel's breeds) that is most of
// the process.
void ReturnFreedMemory();

// Large blocks (a decoded picture, a model file, a texture's storage) get
// pages of their own, handed back the moment they are freed, instead of
// heap the allocator would keep resident between the small blocks around
// them. Called once, before anything is loaded.
void KeepLargeBlocksApart();
