#pragma once
// The one process-wide lock of the small-block pool: every pool allocation and release
// runs under it, so strings and containers may be built and released on any thread.
// It is constant-initialised, so it exists before any static initialiser can use the
// pool, and it is never destroyed, so strings in static objects can still be released
// at exit.
#include "base/utils/AtomicLock.h"

class MemoryPoolLock
{
public:
    static MemoryPoolLock& Instance() noexcept;

    void Enter() noexcept { m_lock.lock(); }
    void Leave() noexcept { m_lock.unlock(); }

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

    // Not recursive: nothing under the lock calls back into the pool.
    AtomicLock m_lock;
};
