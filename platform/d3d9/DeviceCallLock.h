#pragma once
// The lock a multithreaded recording device takes around each call: recursive (a call may
// make objects that enter the device again) and cheap when nobody else wants it, since a
// frame makes a thousand calls or more. The thread that holds it re-enters with a plain count;
// taking it free is one exchange and giving it back another, both inline; a thread that finds
// it taken sleeps on it until it is given back. Threads are told apart by the address of a
// per-thread variable, which no two live threads share.
#include <atomic>
#include <cstdint>

class DeviceCallLock
{
public:
    DeviceCallLock() = default;
    DeviceCallLock(const DeviceCallLock&) = delete;
    DeviceCallLock& operator=(const DeviceCallLock&) = delete;

    void lock()
    {
        const void* me = ThisThread();
        // Only this thread ever stores its own tag, so reading it back relaxed is exact.
        if (m_owner.load(std::memory_order_relaxed) == me)
        {
            ++m_depth;
            return;
        }
        std::int32_t free = kFree;
        if (!m_state.compare_exchange_strong(free, kTaken, std::memory_order_acquire))
            Wait();
        m_owner.store(me, std::memory_order_relaxed);
        m_depth = 1;
    }

    void unlock()
    {
        if (--m_depth != 0)
            return;
        m_owner.store(nullptr, std::memory_order_relaxed);
        if (m_state.exchange(kFree, std::memory_order_release) == kWaitedFor)
            WakeOne();
    }

private:
    static constexpr std::int32_t kFree = 0;
    static constexpr std::int32_t kTaken = 1;
    // Taken, and a thread may be asleep on it: giving it back wakes one.
    static constexpr std::int32_t kWaitedFor = 2;

    static const void* ThisThread()
    {
        static thread_local const char tag = 0;
        return &tag;
    }
    // Sleeps until the lock is given back, then takes it marked as waited for (another
    // sleeper may remain).
    void Wait();
    void WakeOne();

    std::atomic<std::int32_t> m_state{kFree};
    std::atomic<const void*> m_owner{nullptr};
    // Written only by the holder.
    std::uint32_t m_depth = 0;
};

// Holds a device's call lock for a scope, or nothing for a device of one thread.
class DeviceCallGuard
{
public:
    explicit DeviceCallGuard(DeviceCallLock* lock) : m_lock(lock)
    {
        if (m_lock)
            m_lock->lock();
    }
    ~DeviceCallGuard()
    {
        if (m_lock)
            m_lock->unlock();
    }
    DeviceCallGuard(const DeviceCallGuard&) = delete;
    DeviceCallGuard& operator=(const DeviceCallGuard&) = delete;

private:
    DeviceCallLock* m_lock;
};
