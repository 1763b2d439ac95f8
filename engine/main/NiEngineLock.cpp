#include "engine/main/NiEngineLock.h"

#include "engine/main/NiCriticalSection.h"

NiEngineLock::NiEngineLock()
{
    Get().Lock();
}

NiEngineLock::~NiEngineLock()
{
    Get().Unlock();
}

NiCriticalSection& NiEngineLock::Get()
{
    static NiCriticalSection s_lock;
    return s_lock;
}
