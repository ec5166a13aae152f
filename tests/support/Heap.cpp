#include "support/Heap.h"

#include <malloc.h>

double heapBytesInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}
