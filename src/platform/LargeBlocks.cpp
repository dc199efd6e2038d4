#include "platform/LargeBlocks.h"

#include <malloc.h>

namespace pcorn {

void GiveLargeBlocksBack() {
    // A fixed threshold also ends the allocator's own raising of it (to the
    // size of each large block freed, up to 32 MB), which is what keeps
    // freed transients in the heap. Two megabytes: above the scratch of
    // laying out a line of a few hundred kilobytes, which is made anew at
    // every change of that line and is quicker reused from the heap.
    mallopt(M_MMAP_THRESHOLD, 2 << 20);
}

} // namespace pcorn
