#pragma once
// Counts heap allocations made by this program, so a benchmark can show a frame makes none.
#include <cstddef>

namespace bench {
std::size_t AllocationCount();
}
