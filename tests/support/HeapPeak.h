#pragma once

/// Linking this replaces the C library's allocation functions with counting ones (under AddressSanitizer
/// its allocator's hooks count instead), so only the tests that weigh a peak link it.

/// The most that the heap has held, beyond what it held when this was made, as far as this program's own
/// allocations go.
class HeapPeak
{
public:
    HeapPeak();
    double growth() const;
    /// All that has been allocated since, whether given back or not.
    double taken() const;

private:
    double m_start;
    double m_takenAtStart;
};
