#pragma once
// What the graphics system needs of the running application: the event system's tick length
// and timer callbacks and the network role. The application installs
// its host at start-up and removes it at shutdown; tests install fakes.
//
// Without a host a tick is 0.02 s of game time, there is no mouse position, timer callbacks
// are not registered (the callback is freed), there is no network role and the GUI holds no
// texture bytes.
#include "base/utils/EventData.h"
#include "base/utils/Types.h"

class GraphicSystemHost
{
public:
    virtual ~GraphicSystemHost() = default;

    // Game seconds of one timer tick.
    virtual float GetSecondsPerTick() const = 0;
    // Registers callback (taking it) under name for every interval-th timer event.
    virtual bool RegisterTimerCallback(const String& name, EventCallback* callback, int32 interval) = 0;
    virtual void UnregisterTimerCallback(const String& name) = 0;
    // mask 2 client, 4 location service.
    virtual bool HasNetworkMode(uint32 mask) const = 0;
    // The event system's current mouse position in window pixels; false (0, 0) without one.
    virtual bool GetMousePosition(int32& x, int32& y) const
    {
        x = y = 0;
        return false;
    }
    // The byte total of the GUI's textures, for the statistics.
    virtual uint32 GetGuiTextureBytes() const { return 0; }
};

void SetGraphicSystemHost(GraphicSystemHost* host);
GraphicSystemHost* GetGraphicSystemHost();

// The host's answers, or those without a host.
float GraphicSecondsPerTick();
bool GraphicRegisterTimerCallback(const String& name, EventCallback* callback, int32 interval);
void GraphicUnregisterTimerCallback(const String& name);
bool GraphicHasNetworkMode(uint32 mask);
bool GraphicMousePosition(int32& x, int32& y);
uint32 GraphicGuiTextureBytes();
