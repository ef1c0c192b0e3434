#pragma once
#include <cstddef>

// Bytes the program holds in every heap of the process, large blocks
// included: what the allocator handed out and has not been given back.
size_t heapBytesInUse();

// The process's committed private memory (its commit charge).
size_t committedBytes();
