#pragma once
// What the management windows ask of the game library above game/management: the world map's
// route flag word and its redraws, the camera's jump to an airport, and the application's state,
// location and modes. The game installs its host at start-up (Game::SetupGameCallbacks); every
// default answers as if there were no game: no world map, no state, no modes.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class ManagementHost : public HostDoor<ManagementHost>
{
public:
    virtual ~ManagementHost() = default;

    // The world map's flag word (route bits 0x3F, 0x2000 the world map location itself).
    virtual uint32 GetWorldMapFlags() { return 0; }
    virtual void SetWorldMapFlags(uint32 /*flags*/) {}
    // The world map draws what the newly set bits ask for.
    virtual void RefreshWorldMapDisplay(uint32 /*changed*/) {}
    // The world map draws the network pair's line again.
    virtual void ShowRoutePath(uint32 /*networkIndex*/) {}
    // The camera over the airport object of that name, zoomed out unless in free flight; the
    // world map keeps its view of the whole map.
    virtual void JumpCameraToAirport(const String& /*port*/) {}

    // The application's current state ("worldmap", "adagency", ...); empty without one.
    virtual String GetStateName() { return String(); }
    virtual bool GetLocationName(WString& /*name*/) { return false; }
    virtual bool IsDeveloperMode() { return false; }
    // The level editor's dialogs exist.
    virtual bool IsEditorMode() { return false; }
};
