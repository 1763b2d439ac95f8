#include "base/utils/AtomicLock.h"

void AtomicLock::LockContended() noexcept
{
    // A short spin first: the holders keep the lock for a few dozen instructions.
    for (int spin = 0; spin < 64; ++spin)
    {
        int expected = kFree;
        if (m_state.load(std::memory_order_relaxed) == kFree &&
            m_state.compare_exchange_weak(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed))
            return;
    }
    // Marked as slept on, so that the holder's unlock wakes a sleeper. Whoever takes the lock
    // here keeps the mark, since other threads may still be asleep on it.
    while (m_state.exchange(kHeldWithSleepers, std::memory_order_acquire) != kFree)
        m_state.wait(kHeldWithSleepers, std::memory_order_relaxed);
}
