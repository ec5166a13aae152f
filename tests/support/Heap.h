#pragma once

/// Bytes that the program holds on its heap now, small blocks and large ones alike.
double heapBytesInUse();
