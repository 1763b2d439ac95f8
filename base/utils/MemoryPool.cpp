/*
 * Picks a size class and works on it under the pool lock; larger requests bypass both. MemoryPool
 * reports exhaustion with null, which memorypool::Allocate turns into an exception.
 */
#include "base/utils/MemoryPool.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "base/utils/BadAllocation.h"
#include "base/utils/MemoryPoolLock.h"
#include "base/utils/StrAllocator.h"

namespace
{
constinit std::atomic<MemoryPool*> s_instance{nullptr};
}

namespace
{
// The first use: made under the pool's lock, so that two threads make one pool.
[[gnu::noinline]] MemoryPool* MakePool()
{
    MemoryPoolLock::Scope lock;
    // Another thread may have made the pool while this one waited for the lock.
    MemoryPool* pool = s_instance.load(std::memory_order_relaxed);
    if (!pool)
    {
        void* memory = std::malloc(sizeof(MemoryPool));
        if (!memory)
            ThrowBadAllocation();
        pool = new (memory) MemoryPool();
        // Pairs with the acquire load in Pool, so a thread that sees the pointer sees the finished
        // pool.
        s_instance.store(pool, std::memory_order_release);
    }
    return pool;
}

// Inline for the allocation calls below, which every pooled string and container makes.
inline MemoryPool* Pool()
{
    MemoryPool* pool = s_instance.load(std::memory_order_acquire);
    return pool ? pool : MakePool();
}
} // namespace

MemoryPool* MemoryPool::GetInstance()
{
    return Pool();
}

void* MemoryPool::Allocate(std::size_t size) noexcept
{
    if (size > kMaxSmallObject)
        return ::operator new(size, std::nothrow);
    SizeClassAllocator& sizeClass = m_classes[ClassIndex(size)];
    MemoryPoolLock::Scope lock;
    void* block = sizeClass.Allocate();
    // Other classes may hold free chunks whose memory this class can use, so a trim earns a second
    // try.
    if (!block && TrimLocked())
        block = sizeClass.Allocate();
    return block;
}

void MemoryPool::Deallocate(std::size_t size, void* p) noexcept
{
    if (!p)
        return;
    if (size > kMaxSmallObject)
    {
        ::operator delete(p);
        return;
    }
    MemoryPoolLock::Scope lock;
    m_classes[ClassIndex(size)].Deallocate(p);
}

bool MemoryPool::TrimExcessMemory() noexcept
{
    MemoryPoolLock::Scope lock;
    return TrimLocked();
}

// The caller must hold the lock, which is not recursive. The calls stand left of || so that each
// class is visited even after one has freed something.
bool MemoryPool::TrimLocked() noexcept
{
    bool freed = false;
    for (auto& sizeClass : m_classes)
        freed = sizeClass.ReleaseEmptyChunk() || freed;
    for (auto& sizeClass : m_classes)
        freed = sizeClass.ShrinkToFit() || freed;
    return freed;
}

void* memorypool::Allocate(std::size_t bytes)
{
    void* p = Pool()->Allocate(bytes);
    if (!p)
        ThrowBadAllocation();
    return p;
}

void memorypool::Deallocate(std::size_t bytes, void* p) noexcept
{
    // Testing here keeps the release of a null pointer from creating the pool.
    if (p)
        Pool()->Deallocate(bytes, p);
}
