/*
 * Serves the management windows from the world map state, the game, the camera and the editor's
 * dialogs. World map flags are read and written directly in the state, so nothing is cached here.
 * The state, location and mode queries answer with an empty string or false when there is no game.
 */
#include "game/app/GameManagementHost.h"

#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/PortController.h"
#include "game/app/Game.h"
#include "game/app/GameStates.h"
#include "game/app/StateWorldMap.h"
#include "game/editor/DialogSystem.h"
#include "game/management/ManagementHost.h"

namespace
{
class GameManagementHost : public ManagementHost
{
public:
    uint32 GetWorldMapFlags() override { return STATEWORLDMAP()->m_uFlags; }
    void SetWorldMapFlags(uint32 flags) override { STATEWORLDMAP()->m_uFlags = flags; }
    void RefreshWorldMapDisplay(uint32 changed) override { ::RefreshWorldMapDisplay(changed); }
    void ShowRoutePath(uint32 networkIndex) override { ::ShowRoutePath(networkIndex); }
    void JumpCameraToAirport(const String& port) override
    {
        // The world map's camera looks down on the whole map, every airport and line in view;
        // moved over an airport, the ground left by the last location covers most of the map.
        if (GetStateName() == "worldmap")
            return;
        // An unknown airport gets id 0, the same value that stands for no object, so one test
        // below covers both cases.
        const uint32 id = PortController::HasPort(port) ? PortController::GetPortId(port) : 0;
        if (!id || !DirectCameraControllerImpl::Exists())
            return;
        DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
        camera->JumpToObject(id);
        // The jump comes first and the zoom works from the new place. In free flight the zoom is
        // left as it is.
        if (!camera->IsFreeFlight())
            camera->ZoomOutFully();
    }

    String GetStateName() override
    {
        const Game* game = GetGame();
        // Also used by JumpCameraToAirport: without a game the empty name differs from "worldmap",
        // so the jump is not held back.
        return game ? game->GetCurrentState() : String();
    }
    bool GetLocationName(WString& name) override
    {
        const Game* game = GetGame();
        return game && game->GetLocationName(name);
    }
    bool IsDeveloperMode() override
    {
        Game* game = GetGame();
        return game && game->IsDeveloperMode();
    }
    bool IsEditorMode() override { return DialogSystem::Exists() && DIALOGSYSTEM()->IsAnyDialogOpen(); }
};
} // namespace

ManagementHost* GetGameManagementHost()
{
    static GameManagementHost s_host;
    return &s_host;
}
