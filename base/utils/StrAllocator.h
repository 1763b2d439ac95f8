#pragma once
// Allocator of every string and STDvector: blocks of up to 64 bytes come from the
// process-wide small-block pool, larger ones from the global allocator.
#include <cstddef>

namespace memorypool
{
void* Allocate(std::size_t bytes);
void Deallocate(std::size_t bytes, void* p) noexcept;
} // namespace memorypool

template <class T>
class StrAllocator
{
public:
    using value_type = T;

    StrAllocator() noexcept = default;
    template <class U>
    StrAllocator(const StrAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(memorypool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { memorypool::Deallocate(n * sizeof(T), p); }

    template <class U>
    bool operator==(const StrAllocator<U>&) const noexcept
    {
        return true;
    }
};
