#pragma once
// What the game terrain asks of the libraries above it: the build mode's undo history that a
// new or reloaded terrain empties (and whose terraform tool reads its limits again), whether an object's influence area is shown while it is
// placed, and the water level that a client sends to its location service. The game installs
// its host at start-up (Game::SetupGameCallbacks); without it nothing is cleared or sent and
// only staff homes, heat radiators and cooling units show an influence area.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"

class AppTerrainHost : public HostDoor<AppTerrainHost>
{
public:
    virtual ~AppTerrainHost() = default;

    virtual void ClearUndoHistory() {}
    // The terraform tool reads its limits again for the new terrain's extent.
    virtual void ReadData() {}
    virtual bool HasInfluenceArea(GameObjectPtr object);
    virtual void SendWaterLevel(float /*level*/) {}
};
