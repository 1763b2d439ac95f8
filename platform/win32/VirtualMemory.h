#pragma once
// Memory straight from the system, in whole pages: zero when handed out and not backed
// until first touched.
#include <cstddef>

namespace win32
{
// A zeroed block of at least bytes (nullptr when the system refuses); its pages cost
// nothing until they are read or written.
void* VirtualAlloc(std::size_t bytes);
// Gives back a block from VirtualAlloc of the same size.
void VirtualFree(void* block, std::size_t bytes);
// Backs the pages of a VirtualAlloc block that is about to be written all at once, which
// costs far less than a fault on each; where the system cannot, they fault in as before.
void PrefaultPages(void* block, std::size_t bytes);

// Sets the process heap up for a program that builds most of its data at start: the heap
// reserves room up front, backed by large pages where the system offers them, so that
// filling it costs a fault every 2 MB rather than every 4 KB. Call once, before the
// program's own allocations; every allocation behaves as before. True when the reserve is
// backed by large pages (false in checked builds, whose heap is their own).
bool PrepareProcessHeap();
// Backs the heap's next bytes past the blocks it has handed out, so that the blocks taken
// from there later find their pages ready: for a thread that has nothing else to do while
// another goes on allocating, or before a large block of the caller's own, whose first page
// would otherwise be faulted in under the heap's lock. Other threads' allocations and
// mappings go on meanwhile; contents and allocations are left as they are. Does nothing
// where PrepareProcessHeap did not set the heap up.
void PrefaultHeapAhead(std::size_t bytes);
// PrefaultHeapAhead on a thread of its own, for a stretch where one thread goes on
// allocating while the other processors have nothing left to do; waited for at the
// program's exit.
void BackHeapAheadBeside(std::size_t bytes);

// Maps in the read-only pages (code and constants) of the program and the libraries loaded
// with it, a few requests each: a fault on each page as the code first runs costs many times
// more on a virtual machine. Advice only: where the system cannot, the pages fault in as
// before.
void MapInProgramCode();
// MapInProgramCode on a thread of its own, once per run; waited for at the program's exit.
void MapInProgramCodeBeside();
// The same for one library opened since (a handle from dlopen); its own dependencies are left
// to fault in, as most of them barely run.
void MapInLibraryCode(void* library);
} // namespace win32
