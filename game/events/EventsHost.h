#pragma once
// What the random events, the news and the airlines' controller ask of the game libraries
// above game/events: the user manager's airlines, their leader and their missions' routes,
// whether the order list window is assigning an order, the look of a started event on the
// event-styled objects (the location styles) and the menu bar's news button. The game
// installs its host at start-up (Game::SetupGameCallbacks); without it there is no airline,
// no user and no mission, nothing changes its look and nothing blinks.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class EventsHost : public HostDoor<EventsHost>
{
public:
    virtual ~EventsHost() = default;

    // The avatar of an airline by player number and the current user's; empty without one.
    virtual GameObjectPtr GetAvatarByPlayerNumber(int32 /*playerNumber*/) { return GameObjectPtr(); }
    virtual GameObjectPtr GetCurrentUserAvatar() { return GameObjectPtr(); }
    // Player numbers run from 0 to this less one.
    virtual int32 GetPlayerCount() { return 0; }
    // The airline ahead of all others; -1 for none.
    virtual int32 GetLeadingPlayer() { return -1; }
    // The order list window is assigning an order to an airplane (either of its two
    // assignment modes): the computer airlines take no order meanwhile.
    virtual bool IsOrderAssignmentActive() { return false; }
    // The ports of the local user's mission for that airline when the mission is one route's
    // passengers, load or image; false without such a mission.
    virtual bool GetMissionRoute(int32 /*playerNumber*/, String& /*start*/, String& /*target*/)
    {
        return false;
    }

    virtual void ShowEventLook(const String& /*eventName*/) {}
    // A new message came into the news.
    virtual void HighlightNewsButton() {}
};
