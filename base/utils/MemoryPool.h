#pragma once
// The process-wide small-block pool behind StrAllocator: blocks of up to 64 bytes in 16
// size classes of 4 bytes each; larger requests go to the global allocator. The caller
// gives the size back on release, so blocks carry no header.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/utils/SizeClassAllocator.h"

class MemoryPool
{
public:
    static constexpr std::uint32_t kPageSize = 4096;
    static constexpr std::uint32_t kMaxSmallObject = 64;
    static constexpr std::uint32_t kGranularity = 4;
    static constexpr std::uint32_t kClassCount = kMaxSmallObject / kGranularity;

    // Created with malloc on first use and never destroyed: strings in static objects
    // are still released through it at exit.
    static MemoryPool* GetInstance();

    // The process uses GetInstance; separate pools exist only for inspection in tests.
    MemoryPool() noexcept : MemoryPool(std::make_index_sequence<kClassCount>()) {}
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // A block of at least size bytes, or null when memory is exhausted.
    void* Allocate(std::size_t size) noexcept;
    // size must be the size given at allocation. Null and pointers the pool does not
    // hold are ignored.
    void Deallocate(std::size_t size, void* p) noexcept;
    // Gives every class's wholly free chunk back and shrinks the chunk arrays; true when
    // that freed anything.
    bool TrimExcessMemory() noexcept;

    // The class that serves requests of size bytes (at most 64).
    const SizeClassAllocator& SizeClass(std::size_t size) const noexcept
    {
        return m_classes[ClassIndex(size)];
    }

private:
    template <std::size_t... I>
    explicit MemoryPool(std::index_sequence<I...>) noexcept
        : m_classes{SizeClassAllocator((I + 1) * kGranularity, kPageSize)...}
    {
    }

    static std::size_t ClassIndex(std::size_t size) noexcept
    {
        // A size of 0 counts as 1.
        return size == 0 ? 0 : (size + kGranularity - 1) / kGranularity - 1;
    }
    bool TrimLocked() noexcept;

    SizeClassAllocator m_classes[kClassCount];
};
