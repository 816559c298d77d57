// Handing memory the program has freed back to the system.
#pragma once

namespace travennic {

// After a large piece of work, gives back to the system what the allocator
// keeps of the memory freed. glibc keeps freed blocks in its heap for reuse
// and raises the size above which it maps blocks of their own each time such
// a block is freed, so that after some large runs even the largest buffers
// come from the heap and stay resident once freed: a program left open all
// day would grow with the largest texts it ever held. Elsewhere a no-op.
void ReturnFreedMemory();

} // namespace travennic
