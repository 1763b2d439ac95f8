#pragma once
// What the level editor asks of the game above it: the name of the location the current
// state shows and the test environment's grid switch. The game installs its host at start-up (Game::SetupGameCallbacks); the
// default knows no location state.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class EditorHost : public HostDoor<EditorHost>
{
public:
    virtual ~EditorHost() = default;
    // False outside a location state.
    virtual bool GetLocationName(WString& /*name*/) { return false; }
    // Grid-based building on or off; the default has no grid to switch.
    virtual void ToggleGridBased() {}
};
