#pragma once

#include <sys/resource.h>

/// The address space that the process holds now.
rlim_t addressSpace();

/// Lets the process hold only `room` more address space than it does now.
void limitAddressSpace(rlim_t room);
