#include "FreedMemory.h"

// A C library header first: it is what defines __GLIBC__, and without it
// both functions below would quietly do nothing.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace travennic {

void MapLargeBlocksApart()
{
#if defined(__GLIBC__)
    // glibc's own starting threshold; setting it keeps it there.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace travennic
