#include "statements/export_memory.h"

#include "core/huge_pages.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kbc::statements {

// A block of at least `bytes` (which it sets to the size given). A large one in huge
// pages where the system gives them when asked (Linux): 300 MB of export are then a
// few hundred page faults rather than seventy thousand, and are given back as fast.
char* newBlock(std::size_t& bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    if (bytes >= kHugePage) {
        bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* const block = std::aligned_alloc(kHugePage, bytes);
        if (!block)
            throw std::bad_alloc();
        adviseHugePages(block, bytes);
        return static_cast<char*>(block);
    }
#endif
    void* const block = std::malloc(bytes);
    if (!block)
        throw std::bad_alloc();
    return static_cast<char*>(block);
}

} // namespace kbc::statements
