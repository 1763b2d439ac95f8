#pragma once
// What game/build asks of the game libraries above it: the refresh of terrain cells a
// terraform step or an undo changed (the base terrain's rebuild of a kind, the collision
// world's cell kinds, the grass and the game terrain's cells), the current user's avatar
// (whose inventory a moved item leaves), the build menu's refresh after it and the build
// menu's figure of a path being drawn. The game installs its host at start-up
// (Game::SetupGameCallbacks); without it nothing is refreshed or told and there is no avatar.
#include "base/terrain/CellSet.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class BuildHost : public HostDoor<BuildHost>
{
public:
    // How a tool's changed cells are brought up to date.
    struct CellRefresh
    {
        // The base terrain's rebuild kind: 0 surfaces, 1 heights, 4 overlay.
        int32 kind = 1;
        // The collision world recomputes its cell kinds of the cells inside its grid.
        bool collision = true;
        // The game terrain refreshes the cells.
        bool gameTerrain = true;
        friend bool operator==(const CellRefresh&, const CellRefresh&) = default;
    };

    virtual ~BuildHost() = default;
    virtual void RefreshTerrainCells(const CellRefresh& /*refresh*/, const CellSet& /*cells*/) {}
    virtual uint32 GetUserAvatarId() { return 0; }
    virtual void RefreshBuildMenu() {}
    // The path build controllers' figure of the way being drawn, for the build menu's tools.
    virtual void SetBuildInfoValue(float /*value*/) {}
};
