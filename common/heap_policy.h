// The heap policy of the programs that draw many frames through a software GL (the editor, the
// headless renderer, the benchmarks). Such a GL allocates each frame's binned commands afresh
// (about 33 KB for every draw call's state) and presents the frame through a fresh image of the
// whole view (3 MB at 1024 x 768); by default the C library maps blocks of that size anew and
// hands freed memory back at once, so every frame pays for page faults and zeroing again. The
// library sets no process-wide policy of its own: each program chooses this one at start-up.
#pragma once

#include <malloc.h>

constexpr int HEAP_MAP_THRESHOLD = 32 << 20;    // bytes: blocks below this come from the heap
constexpr int HEAP_TRIM_THRESHOLD = 128 << 20;  // bytes of free memory kept at the heap's top

// Keeps the frames' blocks in the heap and freed memory for the next frame.
inline void HeapPolicy_FramesSet() {
    mallopt(M_MMAP_THRESHOLD, HEAP_MAP_THRESHOLD);
    mallopt(M_TRIM_THRESHOLD, HEAP_TRIM_THRESHOLD);
}
