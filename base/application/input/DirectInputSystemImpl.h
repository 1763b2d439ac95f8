#pragma once
// Relative mouse motion, polled once per pass of the main loop and posted as events: the
// engine's DirectInput system with its mouse, and the switch that lets polling run.
#include "base/utils/Singleton.h"
#include "engine/main/NiRefPtr.h"

class NiInputSystem;
class NiRenderer;

class DirectInputSystemImpl : public Singleton<DirectInputSystemImpl>
{
public:
    DirectInputSystemImpl();
    ~DirectInputSystemImpl() override;

    // Creates the engine's input system (replacing an earlier one) and opens the mouse. False
    // when the system cannot be created or its devices were not enumerated.
    bool Initialize(void* window, void* instance, NiRenderer* renderer);
    // Reads the devices and posts the mouse's x, y and wheel motion; true when it posted at
    // least one event. Does nothing while disabled.
    bool Poll();
    // Drops the engine's input system.
    void ReleaseInputSystem();

    NiInputSystem* GetInputSystem() const { return m_spInputSystem; }
    // Polling runs once the game is up; shutdown stops it first.
    void SetEnabled(bool on) { m_bEnabled = on; }

    bool m_bEnabled = false;

private:
    NiRefPtr<NiInputSystem> m_spInputSystem;
};

DirectInputSystemImpl* DIRECTINPUTSYSTEM();
