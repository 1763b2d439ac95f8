#include "base/utils/MemoryPoolLock.h"

// A union keeps the lock from ever being destroyed.
union MemoryPoolLockHolder
{
    constexpr MemoryPoolLockHolder() noexcept : lock() {}
    ~MemoryPoolLockHolder() {}
    MemoryPoolLock lock;
};

namespace
{
constinit MemoryPoolLockHolder s_holder;
}

MemoryPoolLock& MemoryPoolLock::Instance() noexcept
{
    return s_holder.lock;
}

void MemoryPoolLock::EnterContended() noexcept
{
    // A short spin first: the holder keeps the lock for a few dozen instructions.
    for (int spin = 0; spin < 64; ++spin)
    {
        int expected = kFree;
        if (m_state.load(std::memory_order_relaxed) == kFree &&
            m_state.compare_exchange_weak(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed))
            return;
    }
    // Marked as slept on, so that the holder's Leave wakes a sleeper. Whoever takes the lock
    // here keeps the mark, since other threads may still be asleep on it.
    while (m_state.exchange(kHeldWithSleepers, std::memory_order_acquire) != kFree)
        m_state.wait(kHeldWithSleepers, std::memory_order_relaxed);
}
