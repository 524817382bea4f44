#pragma once

// The memory an export is written into.

#include <cstddef>

namespace kbc::statements {

// A block of at least `bytes` (which it sets to the size given), freed with std::free.
char* newBlock(std::size_t& bytes);

} // namespace kbc::statements
