#include "game/app/GameAppTerrainHost.h"

#include "game/build/BuildSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "game/online/ClientConnectionManager.h"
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
    // Only over a live client connection, which no transport makes yet.
    void SendWaterLevel(float level) override
    {
        if (ClientConnectionManager::Exists() && CLIENTCONNECTIONMANAGER()->IsConnected())
            CLIENTCONNECTIONMANAGER()->SendWaterLevel(level);
    }
};
} // namespace

AppTerrainHost* GetGameAppTerrainHost()
{
    static GameAppTerrainHost s_host;
    return &s_host;
}
