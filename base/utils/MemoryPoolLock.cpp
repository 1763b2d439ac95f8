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
