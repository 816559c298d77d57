// Handing memory the program has freed back to the system.
#pragma once

namespace travennic {

// Once, at start-up: every large block gets a mapping of its own, which goes
// back to the system whole when the block is freed. glibc starts so, but
// each time such a block is freed it raises the size from which it maps
// blocks, up to 32 MB; from then on the buffers of large texts come from the
// heap, and the small objects made while they live (glyphs, font data)
// settle between them and keep those pages resident after the buffers are
// freed, where no trim can reach them: a program left open all day would
// grow with every large text it held. Elsewhere a no-op.
void MapLargeBlocksApart();

// After a large piece of work, gives back to the system what the allocator
// keeps of the memory freed in its heap. Elsewhere a no-op.
void ReturnFreedMemory();

} // namespace travennic
