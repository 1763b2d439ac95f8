#pragma once
// The root of the application class: the run flag the main loop tests and the quit
// request that clears it.
#include <cstdint>

class BaseApplication
{
public:
    enum NetworkMode : uint32_t
    {
        kNoNetwork = 1,
        kClient = 2,
        kLocationService = 4,
    };

    virtual ~BaseApplication() = default;
    virtual bool Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual void Tick() = 0;
    // Handles one pending message; false when nothing was pending.
    virtual bool PumpOneMessage() { return false; }
    // With ask while running, asks "Really want to quit?" and keeps running on No.
    virtual void Quit(bool ask);

    bool m_bRunning = false;
    uint32_t m_uNetworkMode = kNoNetwork;
};

// The process-wide application object (set by the entry function), or null.
BaseApplication* GetBaseApplication();
void SetBaseApplication(BaseApplication* application);

using ApplicationFactory = BaseApplication* (*)();
// The entry function's work: create the application, start it, run the loop, shut it
// down, delete it and tear the singletons down newest first; the shutdown, the delete and
// the teardown also follow a failed start and an exception that escaped. Returns 0 on a
// clean run, 1 when the start-up failed and 2 when an exception escaped.
int RunApplication(ApplicationFactory createApplication);
