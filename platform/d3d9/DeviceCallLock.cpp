#include "platform/d3d9/DeviceCallLock.h"

void DeviceCallLock::Wait()
{
    // Marking it waited for before sleeping makes the holder's release wake a sleeper; a
    // thread that finds it free here has taken it.
    while (m_state.exchange(kWaitedFor, std::memory_order_acquire) != kFree)
        m_state.wait(kWaitedFor, std::memory_order_relaxed);
}

void DeviceCallLock::WakeOne()
{
    m_state.notify_one();
}
