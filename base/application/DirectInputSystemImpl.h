#pragma once
// Relative mouse motion, polled once per pass of the main loop and posted as events.
#include "base/utils/Singleton.h"

class NiRenderer;

class DirectInputSystemImpl : public Singleton<DirectInputSystemImpl>
{
public:
    bool Initialize(void* /*window*/, void* /*instance*/, NiRenderer* /*renderer*/) { return true; }
    // True when it posted at least one event.
    bool Poll() { return false; }
    // Drops the engine's input system.
    void ReleaseInputSystem() {}

    bool m_bEnabled = false;
};

DirectInputSystemImpl* DIRECTINPUTSYSTEM();
