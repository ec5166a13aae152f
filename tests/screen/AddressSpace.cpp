/*
 * Reads the process's virtual size from /proc and sets RLIMIT_AS that size plus `room`, so that
 * larger allocations fail.
 */
#include "screen/AddressSpace.h"

#include <unistd.h>

#include <fstream>

rlim_t addressSpace()
{
    std::ifstream status("/proc/self/statm");
    rlim_t pages = 0;
    status >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

void limitAddressSpace(rlim_t room)
{
    const rlimit limit{addressSpace() + room, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}
