/*
 * Rounds a block inward to 2 MB boundaries and advises the kernel on that range.
 */
#include "core/huge_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kbc {

void adviseHugePages(void* memory, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    // With no whole page inside (3 MB to 3.5 MB: first 4 MB, end 2 MB), end - first would wrap.
    if (end > first)
        (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE); // only a hint
#else
    (void)memory;
    (void)bytes;
#endif
}

} // namespace kbc
