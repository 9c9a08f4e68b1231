#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// g++ sees our own operator new beside free() and takes them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations of the whole benchmark program; include it in
// exactly one source file of a benchmark program.
namespace AllocationCounter {
inline std::atomic<long long> count { 0 };
}

void* operator new(std::size_t size)
{
    AllocationCounter::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
