#include "app/LargeBlocks.h"

#include <cstdlib>  // brings in __GLIBC__ where it is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

namespace {

// glibc raises its mmap threshold to the size of each mapped block freed (up to 32 MiB) and
// its trim threshold to twice that, so after the first bake a 3.5 MB photo buffer came from a
// thread's arena and stayed resident once freed. Fixed values stop that drift.
constexpr int kMappedFrom = 1 << 20;     // blocks of 1 MiB and more get their own pages
constexpr int kTrimAbove = 4 << 20;      // a heap's free top beyond 4 MiB goes back at once

}  // namespace

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}

}  // namespace app
