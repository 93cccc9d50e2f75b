#include "large_blocks.h"

// Any header of the C library defines __GLIBC__ where glibc is used.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace brennola {

void ReturnLargeBlocksWhenFreed() noexcept {
#if defined(__GLIBC__)
    // glibc's own starting value; setting it at all stops it from growing.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace brennola
