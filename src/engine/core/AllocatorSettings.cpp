#include "engine/core/AllocatorSettings.h"

#include <cstdlib>  // defines __GLIBC__ with glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// Pictures, labels and resized copies are mostly 16 KB to a few MB and come and go with the screens and
// the pops. Left to itself, once a mapped block is freed glibc raises its mapping threshold to that
// block's size and serves later ones from its heap, where the holes they leave keep the heap grown.
// Fixed, the threshold keeps every block of a picture's size in a mapping of its own, given back when
// freed; at 256 KB rather than lower, the many labels and small pictures of a screen come from the heap
// and reuse its pages, instead of faulting fresh pages in for every one (a third of start-up's faults).
void TuneAllocator() {
#if defined(__GLIBC__)
    static const bool done = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)done;
#endif
}

}  // namespace engine
