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
    // Never destroyed: streams in static objects may empty their tables at exit.
    static NiCriticalSection* s_lock = new NiCriticalSection;
    return *s_lock;
}
