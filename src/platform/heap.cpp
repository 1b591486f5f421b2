#include "heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace platform {

void returnBigBlocksAtOnce() {
#ifdef M_MMAP_THRESHOLD
    // Setting the threshold at all fixes it: glibc no longer moves it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace platform
