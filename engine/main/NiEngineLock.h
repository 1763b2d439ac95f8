#pragma once
// The process-wide engine lock: held while a scene stream empties its tables and while
// textures are precached, so loading and drawing may run on different threads.
class NiCriticalSection;

class NiEngineLock
{
public:
    // Takes the engine lock for the scope of this object.
    NiEngineLock();
    ~NiEngineLock();
    NiEngineLock(const NiEngineLock&) = delete;
    NiEngineLock& operator=(const NiEngineLock&) = delete;

    static NiCriticalSection& Get();
};
