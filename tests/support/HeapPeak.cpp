#include "support/HeapPeak.h"

#include "support/AddressSanitizer.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

// Under AddressSanitizer its allocator's hooks count; otherwise the C library's functions are wrapped here.

namespace {

std::atomic<long long> peakBytes{0};
std::atomic<long long> takenBytes{0};

void notePeak(long long inUse)
{
    long long peak = peakBytes.load(std::memory_order_relaxed);
    while (inUse > peak && !peakBytes.compare_exchange_weak(peak, inUse, std::memory_order_relaxed)) {
    }
}

} // namespace

#ifdef OSTRELIN_ASAN

#include <sanitizer/allocator_interface.h>

namespace {

// The sanitizer's own count of the bytes in use can miss, for a moment, what a thread that is ending has
// freed: the two full frames that an earlier input's screen let go of showed as held by a later one. So the
// hooks count.
std::atomic<long long> inUseBytes{0};

long long bytesInUse()
{
    return inUseBytes.load(std::memory_order_relaxed);
}

void watchAllocation(const volatile void * /*pointer*/, size_t size)
{
    takenBytes += static_cast<long long>(size);
    notePeak(inUseBytes += static_cast<long long>(size));
}

void watchRelease(const volatile void *pointer)
{
    // What was allocated before the hooks came is taken off as it is given back, as the heap shrinks then.
    inUseBytes -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void *>(pointer)));
}

void resetPeak()
{
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(watchAllocation, watchRelease) != 0;
    if (!installed) {
        std::abort(); // A count that cannot count would pass every check.
    }
    peakBytes = bytesInUse();
}

} // namespace

#else

#include <malloc.h>

#include <cerrno>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void *__libc_valloc(size_t size);
void *__libc_pvalloc(size_t size);
void __libc_free(void *pointer);
}

namespace {

std::atomic<long long> inUseBytes{0};

long long bytesInUse()
{
    return inUseBytes.load(std::memory_order_relaxed);
}

void *taken(void *pointer)
{
    if (pointer) {
        const auto size = static_cast<long long>(malloc_usable_size(pointer));
        takenBytes += size;
        notePeak(inUseBytes += size);
    }
    return pointer;
}

void given(void *pointer)
{
    if (pointer) {
        inUseBytes -= static_cast<long long>(malloc_usable_size(pointer));
    }
}

void resetPeak()
{
    peakBytes = bytesInUse();
}

} // namespace

extern "C" {

void *malloc(size_t size)
{
    return taken(__libc_malloc(size));
}

void *calloc(size_t count, size_t size)
{
    return taken(__libc_calloc(count, size));
}

void *realloc(void *pointer, size_t size)
{
    const auto before = static_cast<long long>(pointer ? malloc_usable_size(pointer) : 0);
    void *moved = __libc_realloc(pointer, size);
    if (moved || size == 0) {
        inUseBytes -= before;
        taken(moved);
    }
    return moved;
}

void *memalign(size_t alignment, size_t size)
{
    return taken(__libc_memalign(alignment, size));
}

void *aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void **result, size_t alignment, size_t size)
{
    *result = memalign(alignment, size);
    return *result || size == 0 ? 0 : ENOMEM;
}

void *valloc(size_t size)
{
    return taken(__libc_valloc(size));
}

void *pvalloc(size_t size)
{
    return taken(__libc_pvalloc(size));
}

void free(void *pointer)
{
    given(pointer);
    __libc_free(pointer);
}

} // extern "C"

#endif

HeapPeak::HeapPeak()
    : m_start(static_cast<double>(bytesInUse()))
    , m_takenAtStart(static_cast<double>(takenBytes.load()))
{
    resetPeak();
}

double HeapPeak::growth() const
{
    return static_cast<double>(peakBytes.load()) - m_start;
}

double HeapPeak::taken() const
{
    return static_cast<double>(takenBytes.load()) - m_takenAtStart;
}
