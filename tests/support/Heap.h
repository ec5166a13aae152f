#pragma once

/// Bytes that the program holds on its heap now, small blocks and large ones alike.
double heapBytesInUse();

/// The most that the heap has held, beyond what it held when this was made, as far as this program's own
/// allocations go.
class HeapPeak
{
public:
    HeapPeak();
    double growth() const;

private:
    double m_start;
};
