#pragma once
// What the random events ask of the game library above game/events: the look of a started
// event on the event-styled objects (the location styles). The game installs its host at
// start-up (Game::SetupGameCallbacks); without it nothing changes its look.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class EventsHost : public HostDoor<EventsHost>
{
public:
    virtual ~EventsHost() = default;

    virtual void ShowEventLook(const String& /*eventName*/) {}
};
