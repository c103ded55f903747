#include "Platform/Os/HeapReuse.h"

#include <malloc.h>

namespace HeapReuse {

namespace {

// Enough for a page's buffers and the compressor's state many times over.
constexpr int kTrimThreshold = 64 * 1024 * 1024;
// The largest threshold the allocator accepts on a 64-bit system.
constexpr int kMmapThreshold = 32 * 1024 * 1024;

}  // namespace

void keepFreedMemory() {
  // A refused setting leaves the allocator's defaults: slower, never wrong.
  (void)mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  (void)mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
}

}  // namespace HeapReuse
