#include "base/application/audio/AudioHost.h"

#include <chrono>

uint32 AudioHost::GetMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
