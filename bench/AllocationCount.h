#pragma once
// Replaces the global operator new and delete with ones that count every allocation of
// the process. Include it in the one source of a benchmark executable.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace benchsupport
{
inline std::atomic<std::uint64_t> g_allocations{0};

inline std::uint64_t AllocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}
} // namespace benchsupport

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    benchsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// The nothrow form too: a sanitizer's own would hand its blocks to the free below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    benchsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop
