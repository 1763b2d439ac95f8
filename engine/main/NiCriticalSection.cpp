/*
 * Keeps owner and depth beside a recursive mutex, changing both only while it is held.
 */
#include "engine/main/NiCriticalSection.h"

void NiCriticalSection::Lock()
{
    m_kMutex.lock();
    m_kOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++m_uiCount;
}

void NiCriticalSection::Unlock()
{
    // Only the outermost unlock clears the owner, and before releasing the mutex, or it could wipe
    // the next owner's id.
    if (--m_uiCount == 0)
        m_kOwner.store(std::thread::id(), std::memory_order_relaxed);
    m_kMutex.unlock();
}
