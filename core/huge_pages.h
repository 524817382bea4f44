#pragma once

// Large pages for a large block of memory, where the system gives them only when asked.

#include <cstddef>

namespace kbc {

// A hint that the whole large pages (2 MB) within [memory, memory + bytes) be given as
// such when first written (Linux): 100 MB then take a few dozen page faults rather than
// 25,000, and are given back as fast. Elsewhere, or refused, nothing changes.
void adviseHugePages(void* memory, std::size_t bytes);

} // namespace kbc
