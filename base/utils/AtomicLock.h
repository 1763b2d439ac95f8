#pragma once
// A lock of one atomic word. Uncontended, as the pool's and the key maps' nearly always are,
// taking and leaving it are one atomic operation each, inline, where a mutex took a library
// call for each; a thread that finds it held spins briefly, then sleeps on it as on a mutex.
// Not recursive. Constant-initialised and trivially destroyed, so it can live in objects
// that exist before any static initialiser and are never destroyed.
#include <atomic>

class AtomicLock
{
public:
    constexpr AtomicLock() noexcept = default;
    AtomicLock(const AtomicLock&) = delete;
    AtomicLock& operator=(const AtomicLock&) = delete;

    void lock() noexcept
    {
        int expected = kFree;
        if (!m_state.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed))
            LockContended();
    }
    void unlock() noexcept
    {
        if (m_state.exchange(kFree, std::memory_order_release) == kHeldWithSleepers)
            m_state.notify_one();
    }

private:
    void LockContended() noexcept;

    static constexpr int kFree = 0;
    static constexpr int kHeld = 1;
    static constexpr int kHeldWithSleepers = 2;
    std::atomic<int> m_state{kFree};
};
