#pragma once
// The engine's recursive lock: a mutex with the owning thread and a lock count, so
// code can ask who holds it and how deeply.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

class NiCriticalSection
{
public:
    void Lock();
    void Unlock();

    // The owning thread (a default id when free) and the nesting depth; only
    // meaningful to the owner or for diagnostics.
    std::thread::id GetOwner() const { return m_kOwner.load(); }
    std::uint32_t GetCount() const { return m_uiCount; }

    // Holds the lock for a scope.
    class Scoped
    {
    public:
        explicit Scoped(NiCriticalSection& lock) : m_kLock(lock) { m_kLock.Lock(); }
        ~Scoped() { m_kLock.Unlock(); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        NiCriticalSection& m_kLock;
    };

private:
    std::recursive_mutex m_kMutex;
    std::atomic<std::thread::id> m_kOwner{};
    std::uint32_t m_uiCount = 0;
};
