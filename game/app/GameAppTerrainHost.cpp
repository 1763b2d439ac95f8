/*
 * Forwards the terrain's requests to the undo, terraform and build systems, and passes a new water
 * level on to a running location service. The host keeps no state: each call fetches the system it
 * needs at that moment.
 */
#include "game/app/GameAppTerrainHost.h"

#include "base/Network/NetMessages/ClientUpdateLocationWater.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/LocationServiceConnectionManager.h"
#include "game/online/LocationServiceLocationManager.h"
#include "game/terrain/AppTerrainHost.h"

namespace
{
class GameAppTerrainHost : public AppTerrainHost
{
public:
    // A new or reloaded terrain leaves nothing to undo.
    void ClearUndoHistory() override { UNDOSYSTEM()->Clear(); }
    void ReadData() override { TERRAFORMSYSTEM()->ReadData(); }
    bool HasInfluenceArea(GameObjectPtr object) override { return BUILDSYSTEM()->HasInfluenceArea(object); }
    // The location service tells its clients; a client's water comes from its service.
    void SendWaterLevel(float level) override
    {
        // With no running location service the level is dropped, not queued for later. Exists is
        // tested first, so the manager is asked whether it runs only once it is there.
        if (!LocationServiceConnectionManager::Exists() || !LOCATIONSERVICECONNECTIONMANAGER()->IsRunning())
            return;
        ClientUpdateLocationWater water;
        water.m_uLocationId = LOCATIONSERVICECONNECTIONMANAGER()->m_uLocationId;
        water.m_fWaterHeight = level;
        LOCATIONSERVICELOCATIONMANAGER()->SendToClients(water, true, 0);
    }
};
} // namespace

AppTerrainHost* GetGameAppTerrainHost()
{
    // Built on the first call and kept until the program ends. Callers borrow the pointer and must
    // not delete it.
    static GameAppTerrainHost s_host;
    return &s_host;
}
