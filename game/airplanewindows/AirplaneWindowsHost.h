#pragma once
// What the airplane windows ask of the game library above game/airplanewindows: the airplane
// list tells of the airplane it selects (the cabin editor shows its cabin). The game installs
// its host at start-up (Game::SetupGameCallbacks); without it nobody is told.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class AirplaneWindowsHost : public HostDoor<AirplaneWindowsHost>
{
public:
    virtual ~AirplaneWindowsHost() = default;

    virtual void OnAirplaneSelected(uint32 /*airplaneId*/) {}
};
