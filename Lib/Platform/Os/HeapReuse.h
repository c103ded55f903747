#pragma once
// Tunes the C heap of a process that builds and drops large buffers over and over (a print job makes and frees
// the page buffers and the compressor's state for every page), so that freed memory is kept for the next one.

namespace HeapReuse {

// Freed memory stays with the process up to a bound instead of going back to the system at every page, and
// buffers below the bound come from the heap rather than from a mapping of their own. The peak stays that of
// one page's buffers; it does not grow with the pages.
void keepFreedMemory();

}  // namespace HeapReuse
