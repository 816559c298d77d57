#include "FreedMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc's allocator, not a sanitizer's in its place.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define TRAVENNIC_GLIBC_MALLOC 1

void *Touched(std::size_t bytes)
{
    void *block = std::malloc(bytes);
    static_cast<volatile char *>(block)[0] = 1;
    return block;
}
#endif

// Once a large block is freed, glibc by itself serves blocks up to its size
// from the heap; the program's setting keeps every large one mapped apart.
TEST(FreedMemoryTest, LargeBlocksStayMappedApartAfterALargerOneIsFreed)
{
#if defined(TRAVENNIC_GLIBC_MALLOC)
    travennic::MapLargeBlocksApart();
    std::free(Touched(24 << 20));
    travennic::ReturnFreedMemory(); // no room left at the heap's top
    const std::size_t mappedBefore = mallinfo2().hblks;
    void *block = Touched(16 << 20);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1) << "a 16 MB block came from the heap";
    std::free(block);
#else
    GTEST_SKIP() << "glibc's allocator only";
#endif
}

} // namespace
