#pragma once

// Defines OSTRELIN_ASAN where AddressSanitizer runs, whose allocator keeps its own count of the heap.
#if defined(__SANITIZE_ADDRESS__)
#define OSTRELIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTRELIN_ASAN 1
#endif
#endif
