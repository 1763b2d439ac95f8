#pragma once
// The one process-wide lock of the small-block pool: every pool allocation and release
// runs under it, so strings and containers may be built and released on any thread.
// It is constant-initialised, so it exists before any static initialiser can use the
// pool, and it is never destroyed, so strings in static objects can still be released
// at exit.
#include <atomic>

class MemoryPoolLock
{
public:
    static MemoryPoolLock& Instance() noexcept;

    // Uncontended, as nearly every pool call is, entering and leaving are one atomic
    // operation each, inline; a thread that finds the lock held sleeps on it, as it would
    // on a mutex, rather than spinning.
    void Enter() noexcept
    {
        int expected = kFree;
        if (!m_state.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed))
            EnterContended();
    }
    void Leave() noexcept
    {
        if (m_state.exchange(kFree, std::memory_order_release) == kHeldWithSleepers)
            m_state.notify_one();
    }

    // Holds the lock for one scope.
    class Scope
    {
    public:
        Scope() noexcept : m_lock(Instance()) { m_lock.Enter(); }
        ~Scope() { m_lock.Leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MemoryPoolLock& m_lock;
    };

    MemoryPoolLock(const MemoryPoolLock&) = delete;
    MemoryPoolLock& operator=(const MemoryPoolLock&) = delete;

private:
    friend union MemoryPoolLockHolder;
    constexpr MemoryPoolLock() noexcept = default;
    ~MemoryPoolLock() = default;

    void EnterContended() noexcept;

    // Not recursive: nothing under the lock calls back into the pool.
    static constexpr int kFree = 0;
    static constexpr int kHeld = 1;
    static constexpr int kHeldWithSleepers = 2;
    std::atomic<int> m_state{kFree};
};
