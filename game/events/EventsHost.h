#pragma once
// What the random events and the news ask of the game library above game/events: the look
// of a started event on the event-styled objects (the location styles) and the menu bar's
// news button. The game installs its host at start-up (Game::SetupGameCallbacks); without
// it nothing changes its look and nothing blinks.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class EventsHost : public HostDoor<EventsHost>
{
public:
    virtual ~EventsHost() = default;

    virtual void ShowEventLook(const String& /*eventName*/) {}
    // A new message came into the news.
    virtual void HighlightNewsButton() {}
};
