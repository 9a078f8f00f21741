#pragma once
// How the C library's allocator treats large blocks, set once at start-up.

namespace app {

// Large blocks (a photo's pixels, a bake's height fields, a whole-map geometry copy) get
// pages of their own that go back to the system when freed, however large the blocks freed
// before them were.
void ReturnLargeBlocksWhenFreed();

}  // namespace app
