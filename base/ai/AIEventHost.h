#pragma once
// What the AI needs of the application's event system: the length of a timer tick, the
// action lines of the event log and the registration of input handlers. The application
// installs its host at start-up and removes it at shutdown; tests install recording fakes.
//
// Without a host a tick is 0.02 s of game time, action lines are dropped and handlers are
// not registered (the callback is freed).
#include "base/utils/EventData.h"
#include "base/utils/Types.h"

class AIEventHost
{
public:
    virtual ~AIEventHost() = default;

    // Game seconds of one timer tick.
    virtual float GetSecondsPerTick() const = 0;
    // Writes "action:" + text to the event log when one is open.
    virtual void LogAction(const String& text) = 0;
    // Registers callback (taking it) under name, as the event system's RegisterCallback.
    virtual bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key,
                                  int32 modifier, uint16 interval, uint16 level) = 0;
    // Removes the handlers of that name and type; a host that registers nothing has none.
    virtual bool UnregisterCallback(int32 /*type*/, const String& /*name*/) { return false; }
};

void SetAIEventHost(AIEventHost* host);
AIEventHost* GetAIEventHost();

// The host's answers, or those without a host.
float AISecondsPerTick();
void AILogAction(const String& text);
bool AIRegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                        uint16 interval, uint16 level);
bool AIUnregisterCallback(int32 type, const String& name);
