#include "support/Heap.h"

#include "support/AddressSanitizer.h"

// The C library knows nothing of what AddressSanitizer's own allocator holds.
#ifdef OSTRELIN_ASAN

#include <sanitizer/allocator_interface.h>

double heapBytesInUse()
{
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
}

#else

#include <malloc.h>

double heapBytesInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

#endif
